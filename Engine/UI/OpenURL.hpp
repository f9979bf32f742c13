#pragma once
// Opening a web page in the system browser (a menu's "visit us" button).
// Only http:// and https:// addresses are opened: content or a tampered
// file must not be able to launch other handlers (file:, intent:, custom
// schemes). A headless run, or any run without a real display, opens
// nothing: it logs and records the address instead.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// False when the address was refused (logged) or the system could not open it.
bool OpenURL(std::string_view url);
// Whether the address is one OpenURL accepts.
bool IsOpenableURL(std::string_view url);

// Record instead of opening (the app sets this for headless runs; it is
// also on while no display is in use).
void SetOpenURLRecordOnly(bool recordOnly);
// Every address accepted since start, in order (opened or recorded).
const std::vector<std::string>& OpenedURLs();
void ClearOpenedURLs();

}  // namespace eng
