/*
 * One counter numbers the voices of both devices, starting at 1.
 */
#include "Engine/Audio/AudioDevice.hpp"

namespace eng {

VoiceId AudioDevice::NextVoiceId() {
  static VoiceId last = 0;
  return ++last;
}

}  // namespace eng
