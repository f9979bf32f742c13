/*
 * Checks an address, records it, then hands it to SDL unless the run is record-only or has no real
 * display. The record and the flag are process-wide and kept without a lock.
 */
#include "Engine/UI/OpenURL.hpp"

#include <SDL.h>

#include <cctype>
#include <cstring>

#include "Engine/Util/Log.hpp"

namespace eng {

namespace {

bool g_recordOnly = false;

std::vector<std::string>& Opened() {
  static std::vector<std::string> urls;
  return urls;
}

// Lower-cases s but not the prefix, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Without a window system there is nothing to open a browser on.
bool DisplayAvailable() {
  // SDL's dummy and offscreen drivers do initialise video, so the driver's name is checked as
  // well.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

}  // namespace

bool IsOpenableURL(std::string_view url) {
  std::size_t rest = 0;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  if (url.size() == rest) return false;  // no host
  // Unsigned bytes keep UTF-8 bytes from 0x80 up out of the control range; as signed chars they
  // would be negative and refused.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // spaces and control characters have no place in an address
  return true;
}

bool OpenURL(std::string_view url) {
  if (!IsOpenableURL(url)) {
    LogError("Refused to open '{}': only http and https addresses are opened", url);
    return false;
  }
  // SDL needs a terminated string, which a string_view does not promise.
  std::string address(url);
  // Recorded before the attempt, so an address SDL fails to open stays in the list.
  Opened().push_back(address);
  if (g_recordOnly || !DisplayAvailable()) {
    Log("Open URL (not opened in this run): {}", address);
    return true;
  }
  if (SDL_OpenURL(address.c_str()) != 0) {
    LogError("Could not open '{}': {}", address, SDL_GetError());
    return false;
  }
  return true;
}

void SetOpenURLRecordOnly(bool recordOnly) { g_recordOnly = recordOnly; }
const std::vector<std::string>& OpenedURLs() { return Opened(); }
void ClearOpenedURLs() { Opened().clear(); }

}  // namespace eng
