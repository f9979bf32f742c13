#pragma once
// A count of every change that can alter what a walk of the active hierarchy
// finds: an object activated, deactivated, reparented, created into or
// destroyed out of a world, a component attached, destroyed, enabled or
// disabled. It counts across all worlds, so it is conservative: a reader that
// finds it where it left it knows that no object or component it recorded
// has gone, moved or changed its active or enabled state since, and may keep
// following the raw pointers it kept. (The UI layout uses it to skip its
// check of the tree on frames when nothing of the kind happened.)
#include <cstdint>

namespace eng::detail {

uint64_t HierarchyChanges();
void NoteHierarchyChange();

}  // namespace eng::detail
