/*
 * Turns engine state into JSON for the runner's report: objects with their components,
 * preferences, frame times, and sections supplied by other modules. Modules register a producer
 * under a key, and nothing is computed until CollectReportSections calls the producers. ReportText
 * then turns the finished value into text.
 */
#include "Engine/App/Report.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "Engine/App/FrameTimes.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Layers.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"

namespace eng {
namespace {
// A local static is built on first use, so a module may register a section during static
// initialization, whatever the order of the source files.
std::map<std::string, std::function<Json()>>& Sections() {
  static std::map<std::string, std::function<Json()>> sections;
  return sections;
}

// JSON has no way to write NaN or infinity, so a broken coordinate shows as null and the rest of
// the dump stays readable.
Json Finite(float v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }
}  // namespace

Json DumpObject(const Object& object) {
  Json o;
  o["name"] = object.name();
  o["tag"] = object.tag();
  o["layer"] = object.layer();
  o["layerName"] = LayerToName(object.layer());
  o["activeSelf"] = object.activeSelf();
  o["active"] = object.activeInHierarchy();
  Vec3 p = object.transform().position();
  Vec3 r = object.transform().eulerAngles();
  o["position"] = Json::array({Finite(p.x), Finite(p.y), Finite(p.z)});
  o["rotation"] = Json::array({Finite(r.x), Finite(r.y), Finite(r.z)});
  o["parent"] = object.parent() ? Json(object.parent()->name()) : Json(nullptr);
  Json components = Json::array();
  for (const auto& c : object.components()) {
    Json cj;
    cj["type"] = c->Type().name;
    cj["enabled"] = c->enabled();
    cj["fields"] = WriteComponentFields(*c);
    components.push_back(std::move(cj));
  }
  o["components"] = std::move(components);
  return o;
}

Json DumpObjects(const World& world, const std::vector<std::string>& names) {
  Json out = Json::array();
  for (const auto& object : world.objects()) {
    // The outer loop runs over objects, so one that matches by both name and tag, or matches
    // several names, is still listed once. An empty `names` gives an empty array.
    bool wanted = std::any_of(names.begin(), names.end(),
                              [&](const std::string& n) { return object->name() == n || object->tag() == n; });
    if (wanted) out.push_back(DumpObject(*object));
  }
  return out;
}

Json PreferencesToJson(const PreferenceStore& store) {
  Json out = Json::object();
  for (const auto& entry : store.Entries()) {
    // The visit assigns the value in its stored type, so a number stays a number in the report
    // instead of becoming text.
    std::visit([&](const auto& v) { out[entry.key] = v; }, entry.value);
  }
  return out;
}

Json FrameTimeSummary(const FrameTimes& ms) {
  return {{"mean", ms.mean()}, {"p50", ms.Quantile(0.5)}, {"p99", ms.Quantile(0.99)}, {"max", ms.max()}};
}

// The default error handler would throw on bytes that are not UTF-8 and lose the whole report.
std::string ReportText(const Json& report) { return report.dump(2, ' ', false, Json::error_handler_t::replace); }

// Registering a key again replaces its earlier producer. The producer must not be empty, since
// calling an empty std::function throws.
void SetReportSection(const std::string& key, std::function<Json()> producer) { Sections()[key] = std::move(producer); }

Json CollectReportSections() {
  Json out = Json::object();
  for (auto& [key, fn] : Sections()) out[key] = fn();
  return out;
}

}  // namespace eng
