#include "Scripts/Crystal/CrystalRegistration.hpp"

#include <string>
#include <string_view>

#include "Engine/Content/ContentCheck.hpp"
#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Object.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Engine/Core/Template.hpp"
#include "Scripts/Crystal/CrystalArenaBlocker.hpp"
#include "Scripts/Crystal/CrystalPieces.hpp"
#include "Scripts/Crystal/CrystalPortal.hpp"
#include "Scripts/Crystal/CrystalPortalBosses.hpp"
#include "Scripts/Crystal/CrystalPortalSaveLastScene.hpp"
#include "Scripts/Crystal/CrystalSplatter.hpp"
#include "Scripts/Crystal/CrystalTotemAuras.hpp"
#include "Scripts/Enemy/EnemyStatus.hpp"

namespace game {
namespace {

constexpr std::string_view kEnemyTemplates = "Templates/Enemies/";
constexpr std::string_view kTemplateSuffix = ".template.json";
constexpr int kMaxTemplateNesting = 8;

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Whether the root of a content object (a template's root, or a copy of one)
// carries the boss flag that boss deaths report to the portal
// (EnemyStatus.enemiesBoss): a copy's own field settings win over its template's.
bool RootCarriesBossFlag(const eng::Json& object, int depth) {
  if (const auto fields = object.find("fields"); fields != object.end() && fields->is_object())
    if (const auto status = fields->find("EnemyStatus"); status != fields->end() && status->is_object())
      if (const auto flag = status->find("enemiesBoss"); flag != status->end() && flag->is_boolean())
        return flag->get<bool>();
  if (const auto components = object.find("components"); components != object.end() && components->is_array())
    for (const eng::Json& component : *components)
      if (component.value("type", "") == "EnemyStatus")
        if (const auto fields = component.find("fields"); fields != component.end() && fields->is_object())
          if (const auto flag = fields->find("enemiesBoss"); flag != fields->end() && flag->is_boolean())
            return flag->get<bool>();
  const auto base = object.find("template");
  if (base == object.end() || !base->is_string() || depth >= kMaxTemplateNesting) return false;
  std::string error;
  const auto tmpl = eng::Assets().Load<eng::Template>(base->get<std::string>(), error);
  return tmpl && RootCarriesBossFlag(tmpl->json(), depth + 1);
}

bool IsBossTemplate(const std::string& path) {
  if (!StartsWith(path, kEnemyTemplates) || !EndsWith(path, kTemplateSuffix)) return false;
  std::string error;
  const auto tmpl = eng::Assets().Load<eng::Template>(path, error);
  return tmpl && RootCarriesBossFlag(tmpl->json(), 0);
}

// Only the game's own kinds create enemies; the engine's (tiles, sprites,
// colliders, particles, UI) are skipped, and with them the bulk of the fields.
bool IsEngineKind(const eng::ComponentType& type) {
  static constexpr std::string_view kEngineAreas[] = {"Content", "Physics", "Render", "Animation", "Audio", "UI"};
  const std::string_view area = eng::Registry::Global().AreaOf(type);
  for (std::string_view engineArea : kEngineAreas)
    if (area == engineArea) return true;
  return false;
}

void CollectTemplatePaths(const eng::Json& value, std::vector<std::string>& out) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (EndsWith(text, kTemplateSuffix)) out.push_back(text);
  } else if (value.is_array() || value.is_object()) {
    for (const eng::Json& item : value) CollectTemplatePaths(item, out);
  }
}

// A boss death counts down the portal's fight (found by name: one portal a
// scene), so only the fight's own bosses
// may carry the flag: none placed in a scene or map or inside another
// template, and no component but the portal's fight names a boss template to
// create (a spawner's boss would count down a fight it was never part of).
void CheckBossesComeFromPortals(const eng::ContentUnit& unit, eng::ContentReport& report) {
  const bool templateFile = StartsWith(unit.file, "Templates/");
  int portals = 0;
  for (std::size_t i = 0; i < unit.objects.size(); ++i) {
    const eng::Object* object = unit.objects[i];
    const EnemyStatus* status = object->GetComponent<EnemyStatus>();
    const bool templateRoot = templateFile && i == 0;
    if (status && status->enemiesBoss && !templateRoot)
      report.Add(unit.file, eng::DescribeObject(*object) +
                                ": carries the boss flag (EnemyStatus.enemiesBoss); only a crystal portal's fight "
                                "creates bosses (CrystalPortalBosses' lists), none is placed");
    if (object->GetComponent<CrystalPortal>() && ++portals == 2)
      report.Add(unit.file, eng::DescribeObject(*object) +
                                ": a second crystal portal; boss deaths and the player's interaction find the "
                                "scene's one portal by its name");
    for (const auto& component : object->components()) {
      if (dynamic_cast<const CrystalPortalBosses*>(component.get()) || IsEngineKind(component->Type())) continue;
      std::vector<std::string> paths;
      CollectTemplatePaths(eng::WriteComponentFields(*component), paths);
      for (const std::string& path : paths)
        if (IsBossTemplate(path))
          report.Add(unit.file, eng::DescribeObject(*object) + ": " + component->Type().name + " names the boss '" +
                                    path + "'; only a crystal portal's fight (CrystalPortalBosses) creates bosses");
    }
  }
}

}  // namespace

void RegisterCrystalComponents() {
  eng::Registry::Global().RegisterArea("Crystal", [](eng::Registry& registry) {
    registry.Register<CrystalPortal>();
    registry.Register<CrystalPortalBosses>();
    registry.Register<CrystalPortalSaveLastScene>();
    registry.Register<CrystalArenaBlocker>();
    registry.Register<CrystalPieces>();
    registry.Register<CrystalSplatter>();
    registry.Register<CrystalTotemAuras>();
    eng::RegisterSceneNameField("CrystalPortal", "sceneNextStage");
    eng::RegisterContentValidator(CheckBossesComeFromPortals);
  });
}

}  // namespace game
