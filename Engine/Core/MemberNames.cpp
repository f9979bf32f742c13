#include "Engine/Core/MemberNames.hpp"

namespace eng {
namespace {
// Constants of other files register while static objects are built, in no
// known order: the list is made on first use.
std::vector<MemberName>& Declared() {
  static std::vector<MemberName> declared;
  return declared;
}

std::vector<std::string>& RegisteredLater() {
  static std::vector<std::string> kinds;
  return kinds;
}
}  // namespace

const std::vector<MemberName>& DeclaredMemberNames() { return Declared(); }

void SetKindsRegisteredLater(std::vector<std::string> kinds) { RegisteredLater() = std::move(kinds); }
const std::vector<std::string>& KindsRegisteredLater() { return RegisteredLater(); }

namespace member_names_detail {
const std::string& Declare(MemberName member) {
  Declared().push_back(std::move(member));
  return Declared().back().name;
}
}  // namespace member_names_detail

}  // namespace eng
