/*
 * Walks a content folder, builds what it finds into scratch worlds and gathers the problems as
 * lines in a ContentReport. Other modules register validators, scene name fields, settings checks
 * and the tile sprite type beforehand; these live in function-local statics shared by the whole
 * process. CheckAllContent then swaps the global asset root, runs one Checker and compares the
 * member names the code declares with the registry. Within Checker the files are listed first,
 * then settings are read and scene names gathered, because the checks on built objects look things
 * up in those results.
 */
#include "Engine/Content/ContentCheck.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <optional>

#include "Engine/Content/DataAsset.hpp"
#include "Engine/Content/LayerSettings.hpp"
#include "Engine/Content/ProjectSettings.hpp"
#include "Engine/Content/SceneFile.hpp"
#include "Engine/Content/TileLayer.hpp"
#include "Engine/Content/TiledImport.hpp"
#include "Engine/Content/TiledMap.hpp"
#include "Engine/Core/Asset.hpp"
#include "Engine/Core/ContentFile.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/JsonRead.hpp"
#include "Engine/Core/Layers.hpp"
#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/Object.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Built on the first call, so a module can register from a static initialiser, whatever order the
// source files are initialised in. The other registries below work the same way.
std::vector<ContentValidator>& Validators() {
  static std::vector<ContentValidator> v;
  return v;
}
std::vector<std::pair<std::string, std::string>>& SceneNameFields() {
  static std::vector<std::pair<std::string, std::string>> v;
  return v;
}
std::vector<std::pair<std::string, SettingsCheck>>& SettingsChecks() {
  static std::vector<std::pair<std::string, SettingsCheck>> v;
  return v;
}
// Empty until SetTileSpriteAssetType is called; TileSprites picks its way of checking by whether
// this holds a type.
std::optional<std::type_index>& TileSpriteType() {
  static std::optional<std::type_index> type;
  return type;
}
constexpr const char* kSortingLayersFile = "Settings/SortingLayers.json";

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Puts the asset root and the layer names back however the check ends.
class RestoreGlobals {
 public:
  // Copies the root and the names, so this must be constructed before anything changes them.
  RestoreGlobals() : root_(Assets().contentRoot()) {
    for (int i = 0; i < kLayerCount; ++i) layers_[i] = LayerToName(i);
  }
  ~RestoreGlobals() {
    Assets().SetContentRoot(root_);
    for (int i = 0; i < kLayerCount; ++i) SetLayerName(i, layers_[i]);
  }

 private:
  std::string root_;
  std::array<std::string, kLayerCount> layers_;
};

class Checker {
 public:
  Checker(const std::string& root, ContentReport& report) : root_(root), report_(report) {}

  // Order matters: ListFiles fills files_, Settings fills project_ and the allowed tags and
  // sorting layers, and sceneNames_ is complete before the first scene is built, so a scene may
  // name one that sorts after it.
  void Run() {
    ListFiles();
    Settings();
    // Cuts "Scenes/" (7 characters) and ".scene.json" (11) off the path:
    // "Scenes/MainMenu.scene.json" has 26 characters, so substr(7, 8) gives "MainMenu".
    for (const auto& f : files_)
      if (IsSceneFile(f)) sceneNames_.insert(f.substr(7, f.size() - 7 - 11));
    if (!sceneNames_.count(project_.openingScene))
      report_.Add("Settings/Project.json", "the opening scene '" + project_.openingScene + "' has no scene file");

    // Scenes run before the file loop to fill this set; a map that a scene already used is then
    // not built a second time on its own.
    std::set<std::string> mapsInScenes;
    for (const auto& name : sceneNames_) Scene(name, mapsInScenes);
    for (const auto& f : files_) {
      if (EndsWith(f, ".template.json"))
        TemplateFile(f);
      else if ((EndsWith(f, ".tmj") || EndsWith(f, ".tmx")) && !mapsInScenes.count(f))
        MapFile(f);
      else if (EndsWith(f, ".tsj") || EndsWith(f, ".tsx") || EndsWith(f, ".tj") || EndsWith(f, ".tx"))
        TiledFile(f);
      else if (EndsWith(f, ".asset.json"))
        DataAssetFile(f);
    }
  }

 private:
  // Only files directly in Scenes/ count: the search for '/' starts behind the prefix, so
  // "Scenes/Old/A.scene.json" is no scene. The length test refuses "Scenes/.scene.json", whose
  // name would be empty.
  static bool IsSceneFile(const std::string& f) {
    return f.rfind("Scenes/", 0) == 0 && f.find('/', 7) == std::string::npos && EndsWith(f, ".scene.json") &&
           f.size() > 7 + 11;
  }

  void ListFiles() {
    std::error_code ec;
    // The error_code overloads keep the walk from throwing. An error in ec ends the walk and is
    // reported below it, while entryError belongs to a single entry and lets the walk go on.
    for (fs::recursive_directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code entryError;
      if (!it->is_regular_file(entryError)) continue;
      std::string relative = fs::relative(it->path(), root_, entryError).generic_string();
      if (entryError || NormalContentPath(relative) != relative)
        report_.Add(it->path().generic_string(), "not a name the game can read as a content path");
      else
        files_.push_back(relative);
    }
    if (ec) report_.Add(root_, "cannot list the content folder: " + ec.message());
    // Directory order is unspecified; sorting gives the report the same order on each run.
    std::sort(files_.begin(), files_.end());
  }

  void Settings() {
    std::vector<std::string> errors;
    // This sets the process-wide layer names, which Unit reads back through LayerToName;
    // RestoreGlobals undoes it. The project settings go into the checker's own project_ instead.
    LoadLayerSettings("Settings/Layers.json", errors);
    ReadProjectSettings("Settings/Project.json", project_, errors);
    std::error_code ec;
    // This file is optional. When it is absent or has a problem, sortingLayers_ stays empty and
    // SortingLayerField checks nothing, so one bad file does not add a problem for each component
    // that names a layer.
    if (fs::exists(Assets().FullPath(kSortingLayersFile), ec)) {
      std::vector<std::string> names;
      if (CheckSortingLayerSettings(kSortingLayersFile, errors, &names))
        sortingLayers_.insert(names.begin(), names.end());
      ++report_.filesChecked;
    }
    for (const auto& [path, check] : SettingsChecks()) {
      check(path, errors);
      ++report_.filesChecked;
    }
    Json tags;
    std::string tagsError;
    ReadContentJson("Settings/Tags.json", tags, tagsError);
    // With the wrong shape allowedTags_ stays empty and Unit skips its tag test, giving one
    // problem here instead of one per object.
    if (!tags.is_object() || !tags.contains("tags") || !tags["tags"].is_array()) {
      errors.push_back("Settings/Tags.json: expected {\"tags\": [...]}");
    } else {
      for (const auto& t : tags["tags"])
        if (t.is_string()) allowedTags_.insert(t.get<std::string>());
      if (!allowedTags_.count("Untagged")) errors.push_back("Settings/Tags.json: \"Untagged\" must be listed");
    }
    for (auto& e : errors) report_.problems.push_back(e);
    // Counts Layers.json, Project.json and Tags.json, whether or not they could be read; the other
    // settings files were counted above.
    report_.filesChecked += 3;
  }

  void Scene(const std::string& name, std::set<std::string>& mapsInScenes) {
    // Each scene gets its own world, so nothing built from one scene is seen while checking the
    // next. The staged list is declared after the world and is therefore released before it.
    World world;
    std::vector<std::shared_ptr<Object>> staged;
    std::vector<std::string> errors, maps;
    ++report_.filesChecked;
    bool ok = BuildSceneObjects(world, name, staged, errors, &maps);
    // Maps are noted even when the build failed, so a map named by a broken scene is not built
    // again by itself.
    for (auto& m : maps) mapsInScenes.insert(m);
    if (!ok) {
      for (auto& e : errors) report_.problems.push_back(e);
      return;
    }
    Unit(SceneFilePath(name), world, staged);
  }

  void TemplateFile(const std::string& path) {
    ++report_.filesChecked;
    std::string error;
    auto tmpl = Assets().Load<Template>(path, error);
    if (!tmpl) {
      report_.Add(path, error);
      return;
    }
    // BuildObjects works on a list of objects, so the template's single JSON value is wrapped in
    // an array of one.
    Build(path, Json::array({tmpl->json()}));
  }

  void MapFile(const std::string& path) {
    ++report_.filesChecked;
    std::vector<std::string> errors;
    TiledMap map;
    ImportedMap imported;
    MapPlacement placement;
    // No scene places this map, so apart from the project's scale the placement keeps its
    // defaults.
    placement.pixelsPerUnit = project_.pixelsPerUnit;
    if (!LoadTiledMap(path, map, errors) || !ImportTiledMap(map, placement, imported, errors)) {
      for (auto& e : errors) report_.problems.push_back(e);
      return;
    }
    Build(path, imported.objects);
  }

  // Tilesets and templates a map names are read with it; this catches the ones no map uses yet.
  void TiledFile(const std::string& path) {
    ++report_.filesChecked;
    std::vector<std::string> errors;
    if (!CheckTiledFile(path, errors))
      for (auto& e : errors) report_.problems.push_back(e);
  }

  void Build(const std::string& path, const Json& objects) {
    World world;
    std::vector<std::shared_ptr<Object>> staged;
    std::vector<std::string> errors;
    BuildObjects(world, objects, path, staged, errors);
    // Objects from a failed build are not examined further, which keeps one mistake from causing a
    // string of follow-up problems.
    if (!errors.empty()) {
      for (auto& e : errors) report_.problems.push_back(e);
      return;
    }
    Unit(path, world, staged);
  }

  void DataAssetFile(const std::string& path) {
    ++report_.filesChecked;
    std::string error;
    // typeid(void) accepts any registered type, so the "type" in the file decides how it is read.
    if (!LoadDataAssetFile(path, typeid(void), error)) report_.Add(path, error);
  }

  // The checks on built objects.
  void Unit(const std::string& file, World& world, const std::vector<std::shared_ptr<Object>>& staged) {
    // The unit only borrows: its object pointers are kept alive by `staged` and its references by
    // the caller and this checker. A validator must not hold on to them after it returns.
    ContentUnit unit{file, world, {}, sceneNames_};
    for (const auto& o : staged) unit.objects.push_back(o.get());
    for (Object* o : unit.objects) {
      if (!allowedTags_.empty() && !allowedTags_.count(o->tag()))
        report_.Add(file, DescribeObject(*o) + ": tag '" + o->tag() + "' is not listed in Settings/Tags.json");
      if (LayerToName(o->layer()).empty())
        report_.Add(file, DescribeObject(*o) + ": layer " + std::to_string(o->layer()) + " has no name");
      for (const auto& c : o->components()) {
        if (auto* tiles = dynamic_cast<const TileLayer*>(c.get())) TileSprites(file, *o, *tiles);
        SceneNames(file, *o, *c);
        SortingLayerField(file, *o, *c);
      }
    }
    std::vector<std::string> thrown;
    // Each validator gets a guard of its own, so what one throws is collected as a problem and the
    // next ones still run.
    for (const auto& v : Validators()) GuardContentReads(file, thrown, [&] { v(unit, report_); });
    for (auto& e : thrown) report_.problems.push_back(std::move(e));
  }

  void SceneNames(const std::string& file, const Object& o, const Component& c) {
    for (const auto& [kind, fieldName] : SceneNameFields()) {
      if (c.Type().name != kind) continue;
      const FieldInfo* field = c.Type().FindField(fieldName);
      // A registration whose field does not exist is itself a problem; otherwise renaming the
      // field would silently end the check of its scene names.
      if (!field) {
        report_.Add(file, DescribeObject(o) + " component '" + kind + "': has no field '" + fieldName +
                              "' (registered as holding a scene name)");
        continue;
      }
      // Going through the field's JSON form lets one piece of code read any component kind. A
      // string gives one name, an array gives its string entries, and other values give none.
      Json value = field->write(&c);
      std::vector<std::string> names;
      if (value.is_string())
        names.push_back(value);
      else if (value.is_array())
        for (const auto& v : value)
          if (v.is_string()) names.push_back(v);
      // An empty name counts as no scene chosen and passes.
      for (const auto& n : names)
        if (!n.empty() && !sceneNames_.count(n))
          report_.Add(file, DescribeObject(o) + " component '" + kind + "' field '" + fieldName +
                                "': no scene named '" + n + "'");
    }
  }

  // Drawing puts an unknown sorting layer on "Default" with an error: the check refuses it.
  void SortingLayerField(const std::string& file, const Object& o, const Component& c) {
    if (sortingLayers_.empty()) return;
    // The field is found by name alone, so any component kind with a "sortingLayer" is covered
    // without registering.
    const FieldInfo* field = c.Type().FindField("sortingLayer");
    if (!field) return;
    Json value = field->write(&c);
    if (value.is_string() && !sortingLayers_.count(value.get<std::string>()))
      report_.Add(file, DescribeObject(o) + " component '" + c.Type().name +
                            "' field 'sortingLayer': no sorting layer '" + value.get<std::string>() + "' in " +
                            kSortingLayersFile);
  }

  // The frames of a sprite sheet, read once per check; empty with `error` set when unusable.
  const std::set<std::string>& SheetFrames(const std::string& sheet, std::string& error) {
    // try_emplace leaves an existing entry alone, so only the first request reads the file, and a
    // failure is remembered like a success. The returned reference stays valid as more sheets are
    // added, since map nodes do not move.
    auto [it, fresh] = sheets_.try_emplace(sheet);
    if (fresh) {
      Json j;
      std::string readError;
      bool read = ReadContentJson(sheet, j, readError);
      if (!read)
        it->second.error = readError.rfind("file not found", 0) == 0 ? "no such sprite sheet" : readError;
      else if (!j.is_object() || !j.contains("frames"))
        it->second.error = "not a sprite sheet";
      else {
        // Two layouts are accepted: {"frames": {"grass": {}}} and {"frames": [{"name": "grass"}]}
        // both yield the frame "grass".
        const Json& frames = j["frames"];
        if (frames.is_object())
          for (auto f = frames.begin(); f != frames.end(); ++f) it->second.frames.insert(f.key());
        else if (frames.is_array())
          for (const auto& f : frames)
            if (f.is_object() && f.contains("name") && f["name"].is_string()) it->second.frames.insert(f["name"]);
        std::string image = j.contains("image") && j["image"].is_string() ? j["image"].get<std::string>() : "";
        // A missing or non-string "image" leaves the path empty, which is reported just like a
        // path with no regular file behind it.
        std::string imagePath = image.empty() ? "" : ResolveContentPath(sheet, image);
        std::error_code ec;
        if (imagePath.empty() || !fs::is_regular_file(Assets().FullPath(imagePath), ec))
          it->second.error = "its image '" + image + "' is missing";
      }
    }
    // Assigned on every call, so a good sheet also clears whatever text the caller passed in.
    error = it->second.error;
    return it->second.frames;
  }

  void TileSprites(const std::string& file, const Object& o, const TileLayer& tiles) {
    // Holds the sprites already dealt with, so a sprite used by a thousand cells is reported once
    // per layer.
    std::set<std::string> reported;
    if (TileSpriteType()) {
      // Loaded as drawing loads them: what fails here fails on screen.
      for (const auto& cell : tiles.cells) {
        if (cell.sprite.empty() || !reported.insert(cell.sprite).second) continue;
        // Set beforehand for paths that IsContentPath refuses, because Load is then never called
        // to supply a reason.
        std::string error = "not a path under the content folder";
        if (!IsContentPath(cell.sprite) || !Assets().Load(*TileSpriteType(), cell.sprite, error))
          report_.Add(file, DescribeObject(o) + " component 'TileLayer': sprite '" + cell.sprite + "': " + error);
      }
      return;
    }
    for (const auto& cell : tiles.cells) {
      // "Art/a.json#grass" has its '#' at index 10, giving the sheet "Art/a.json" and the frame
      // "grass". Without a '#', substr(0, npos) takes the whole text as the sheet and the frame is
      // empty.
      size_t hash = cell.sprite.find('#');
      std::string sheet = cell.sprite.substr(0, hash);
      std::string frame = hash == std::string::npos ? "" : cell.sprite.substr(hash + 1);
      std::string error;
      const auto& frames = SheetFrames(sheet, error);
      if (error.empty() && !frames.count(frame)) error = "the sheet has no frame '" + frame + "'";
      if (!error.empty() && reported.insert(cell.sprite).second)
        report_.Add(file, DescribeObject(o) + " component 'TileLayer': sprite '" + cell.sprite + "': " + error);
    }
  }

  // One cached sheet. A non-empty error makes it unusable even if frames were read, as when only
  // its image is missing, so test the error first.
  struct Sheet {
    std::set<std::string> frames;
    std::string error;
  };

  std::string root_;
  ContentReport& report_;
  std::vector<std::string> files_;
  std::set<std::string> sceneNames_;
  std::set<std::string> allowedTags_;
  std::set<std::string> sortingLayers_;
  ProjectSettings project_;
  std::map<std::string, Sheet> sheets_;
};

}  // namespace

std::string ContentReport::Text() const {
  std::string out;
  for (const auto& p : problems) out += p + "\n";
  return out;
}

std::string DescribeObject(const Object& object) {
  std::string path = object.name();
  // Climbs to the root, putting each parent in front: "Resume", then "Pause Menu/Resume", then
  // "Canvas/Pause Menu/Resume".
  for (const Object* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return "object '" + path + "'";
}

// Nothing is compared here, so a validator registered twice runs twice on each unit.
void RegisterContentValidator(ContentValidator validator) { Validators().push_back(std::move(validator)); }

void RegisterSettingsCheck(std::string path, SettingsCheck check) {
  // Registering a known path again replaces its check in place, so the file is neither checked nor
  // counted twice.
  for (auto& [known, existing] : SettingsChecks())
    if (known == path) {
      existing = std::move(check);
      return;
    }
  SettingsChecks().emplace_back(std::move(path), std::move(check));
}

void SetTileSpriteAssetType(std::type_index type) { TileSpriteType() = type; }

bool CheckSortingLayerSettings(const std::string& path, std::vector<std::string>& errors,
                               std::vector<std::string>* names) {
  // The list may already hold problems from other files; comparing with this count makes the
  // result speak for this file alone.
  size_t before = errors.size();
  Json j;
  if (!ReadContentJson(path, j, errors)) return false;
  if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) {
    errors.push_back(path + ": expected {\"layers\": [names]}");
    return false;
  }
  // Bad entries are reported and the scan goes on, so one pass finds them all. `names` may be
  // partly filled when the result is false, so callers must look at the result first.
  std::set<std::string> seen;
  for (const auto& n : j["layers"]) {
    if (!n.is_string() || n.get<std::string>().empty()) {
      errors.push_back(path + ": every sorting layer is a name, not " + std::string(JsonTypeName(n)));
      continue;
    }
    if (!seen.insert(n.get<std::string>()).second)
      errors.push_back(path + ": sorting layer '" + n.get<std::string>() + "' is listed twice");
    if (names) names->push_back(n.get<std::string>());
  }
  if (!seen.count("Default")) errors.push_back(path + ": \"Default\" must be one of the sorting layers");
  return errors.size() == before;
}

void CheckSettingsNumbers(const std::string& path, std::vector<std::string>& errors) {
  Json j;
  std::string error;
  if (!ReadContentJson(path, j, error)) return;  // the file's own reader reports it
  // Depth-first without recursion: the file is small, but nothing read from content recurses.
  std::vector<std::pair<const Json*, std::string>> pending{{&j, ""}};
  while (!pending.empty()) {
    // A copy, not a reference: pop_back and the pushes below would invalidate a reference into the
    // vector. The Json pointers stay good because j is not changed during the walk.
    auto [value, where] = pending.back();
    pending.pop_back();
    if (value->is_number()) {
      float unused = 0;
      if (!JsonToFloat(*value, kLargestContentFloat, unused))
        errors.push_back(path + ": " + (where.empty() ? "a number" : where) + ": must be within -1000000 to 1000000");
    } else if (value->is_object()) {
      // A key replaces the outer location while an index is appended to it: in {"a": {"b": [1,
      // 2e9]}} the second number is reported as 'b'[1].
      for (auto it = value->begin(); it != value->end(); ++it) pending.push_back({&*it, "'" + it.key() + "'"});
    } else if (value->is_array()) {
      for (size_t i = 0; i < value->size(); ++i)
        pending.push_back({&(*value)[i], where + "[" + std::to_string(i) + "]"});
    }
  }
}

void RegisterSceneNameField(std::string kind, std::string field) {
  // A repeated pair is dropped, since it would report each wrong scene name twice.
  for (const auto& f : SceneNameFields())
    if (f.first == kind && f.second == field) return;
  SceneNameFields().emplace_back(std::move(kind), std::move(field));
}

namespace {
// Names that code reaches by name must name what the registry holds, or what
// the game awaits from a later piece.
void CheckDeclaredMemberNames(ContentReport& report) {
  const std::vector<std::string>& kindsLater = KindsRegisteredLater();
  const auto awaited = [&](const std::string& kind) {
    return std::find(kindsLater.begin(), kindsLater.end(), kind) != kindsLater.end();
  };
  for (const MemberName& m : DeclaredMemberNames()) {
    const ComponentType* type = Registry::Global().Find(m.kind);
    if (m.of == MemberName::Of::Kind) {
      if (!type && !awaited(m.kind))
        report.Add("code", "kind '" + m.kind + "': no component kind of that name is registered, nor awaited");
      continue;
    }
    const bool operation = m.of == MemberName::Of::Operation;
    const std::string what = std::string(operation ? "operation '" : "field '") + m.name + "' of '" + m.kind + "'";
    if (!type) {
      // kindMayBeAbsent excuses only a missing kind; once the kind is registered, its member is
      // checked like the others.
      if (!m.kindMayBeAbsent && !awaited(m.kind))
        report.Add("code", what + ": no component kind of that name is registered");
      continue;
    }
    // An operation also passes when it is listed as answered later; a field has no such exception.
    const bool found = operation ? type->FindOperation(m.name) != nullptr || IsOperationAnsweredLater(m.name)
                                 : type->FindField(m.name) != nullptr;
    if (!found) report.Add("code", what + ": the kind has no " + (operation ? "operation" : "field") + " of that name");
  }
  // The reverse test keeps the awaited list short: an entry left there after its kind arrived
  // would hide the loss of that kind later.
  for (const std::string& kind : kindsLater)
    if (Registry::Global().Find(kind))
      report.Add("code", "kind '" + kind + "' is registered now: take it off the kinds registered later");
}
}  // namespace

bool CheckAllContent(const std::string& contentRoot, ContentReport& report) {
  // Must come before SetContentRoot so that it saves the old root; its destructor runs on the
  // early return too.
  RestoreGlobals restore;
  size_t before = report.problems.size();
  std::error_code ec;
  if (!fs::is_directory(contentRoot, ec)) {
    report.Add(contentRoot, "no such content folder");
    return false;
  }
  Assets().SetContentRoot(contentRoot);
  RegisterTemplateLoader();
  Checker(contentRoot, report).Run();
  CheckDeclaredMemberNames(report);
  return report.problems.size() == before;
}

}  // namespace eng
