#pragma once

namespace game {
// The sound tables, with the content check that every cue has a clip to play.
void RegisterAudiosComponents();
}  // namespace game
