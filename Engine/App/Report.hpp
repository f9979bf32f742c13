#pragma once
// The runner's JSON report and the state dump of chosen objects.
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Reflection.hpp"

namespace eng {

class World;
class PreferenceStore;

// One object as the dump shows it: name, tag, layer, active flags, world
// position and rotation, and every registered field of every component.
Json DumpObject(const Object& object);
// Every object whose name or tag is one of `names`, in creation order.
Json DumpObjects(const World& world, const std::vector<std::string>& names);

Json PreferencesToJson(const PreferenceStore& store);

class FrameTimes;
// Mean, p50, p99 and max of per-frame CPU times in milliseconds.
Json FrameTimeSummary(const FrameTimes& frameMs);

// The report as text: bytes that are not UTF-8 (a name from an input script
// or the command line, a text already in the store) are written as U+FFFD.
std::string ReportText(const Json& report);

// Other modules add report sections ("audio", "analytics", ...) by name.
void SetReportSection(const std::string& key, std::function<Json()> producer);
Json CollectReportSections();

}  // namespace eng
