#pragma once
// Fields and operations that code reaches by name instead of through C++: a
// late-bound read of a kind from an area that has no code yet, a delayed call
// (`Invoke`), a call on an object whose components are not known here
// (`CallOperation`). Declared once as a constant, such a name is checked by the
// content check against the registry, so a typo fails the check instead of
// quietly reading false or calling nothing.
//
//   const eng::OperationName kNextScene{"LoadScene", "NextScene"};
//   Invoke(kNextScene, nextSceneAfter);
//   const eng::FieldName kNightWave{"VillageModeManager", "villageNightWave", eng::kKindMayBeAbsent};
//
// A kind of a later area may be absent: its names are checked once it registers.
//
// A kind that code finds by name (`GetComponent(kind)` on an object) is
// declared the same way, and must be registered, or else be one the game
// awaits from a later piece (SetKindsRegisteredLater):
//
//   const eng::KindName kGhostTrail{"EnemyGhostEffect"};
//   ghost = object().GetComponent(kGhostTrail);
#include <string>
#include <string_view>
#include <vector>

namespace eng {

inline constexpr bool kKindMayBeAbsent = true;

struct MemberName {
  enum class Of { Field, Operation, Kind };
  Of of;
  std::string kind;
  std::string name;  // empty for a kind
  bool kindMayBeAbsent;
};

// Every name declared so far, in declaration order.
const std::vector<MemberName>& DeclaredMemberNames();

// The kinds the game names before any area registers them, each awaited from
// a later piece: the content check lets these be absent, and reports one that
// is registered by now, so that its entry goes when the piece lands.
void SetKindsRegisteredLater(std::vector<std::string> kinds);
const std::vector<std::string>& KindsRegisteredLater();

namespace member_names_detail {
const std::string& Declare(MemberName member);
}

class OperationName {
 public:
  OperationName(std::string_view kind, std::string_view operation, bool kindMayBeAbsent = false)
      : name_(member_names_detail::Declare(
            MemberName{MemberName::Of::Operation, std::string(kind), std::string(operation), kindMayBeAbsent})) {}
  operator const std::string&() const { return name_; }
  operator std::string_view() const { return name_; }
  const std::string& str() const { return name_; }

 private:
  std::string name_;
};

class FieldName {
 public:
  FieldName(std::string_view kind, std::string_view field, bool kindMayBeAbsent = false)
      : name_(member_names_detail::Declare(
            MemberName{MemberName::Of::Field, std::string(kind), std::string(field), kindMayBeAbsent})) {}
  operator std::string_view() const { return name_; }
  const std::string& str() const { return name_; }

 private:
  std::string name_;
};

class KindName {
 public:
  explicit KindName(std::string_view kind) : name_(kind) {
    member_names_detail::Declare(MemberName{MemberName::Of::Kind, name_, std::string(), false});
  }
  operator std::string_view() const { return name_; }
  const std::string& str() const { return name_; }

 private:
  std::string name_;
};

}  // namespace eng
