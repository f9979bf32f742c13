// The map editor's XML files and compressed layers read into the same model
// as their JSON twins, and bad files refused with the file and layer named.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/Content/ContentCheck.hpp"
#include "Engine/Content/TiledFormat.hpp"
#include "Engine/Content/TiledImport.hpp"
#include "Engine/Content/TiledMap.hpp"
#include "Engine/Core/Json.hpp"
#include "Tests/Engine/ContentTestSupport.hpp"

using namespace eng;
using contenttest::ContentRootGuard;
using contenttest::RealContentRoot;
using contenttest::TempContent;

namespace {

// ---- The model, as one value to compare ----

std::string WithoutExtension(const std::string& path) { return path.substr(0, path.find_last_of('.')); }

// Each property becomes [name, type, value] in a list, not a keyed object, so two models are equal
// only if their properties also come in the same order, and a duplicate name would show.
Json PropertiesJson(const TiledProperties& props) {
  Json list = Json::array();
  for (const auto& p : props.list) list.push_back({p.name, p.type, p.value});
  return list;
}

// Everything the reader hands the importer. Files are named without their extension, since a
// .tmx's twin is a .tmj.
Json ModelJson(const TiledMap& m) {
  // Two maps count as equal when these values are, so a field left out here can differ between
  // twins without failing a test. A field added to TiledMap needs a place here to be covered.
  // Lists compare in order, which makes the order of tilesets, layers, cells and objects part of
  // the comparison.
  Json j = {{"file", WithoutExtension(m.file)}, {"size", {m.width, m.height, m.tileWidth, m.tileHeight}},
            {"infinite", m.infinite},           {"properties", PropertiesJson(m.properties)},
            {"tilesets", Json::array()},        {"tileLayers", Json::array()},
            {"objectLayers", Json::array()}};
  for (const auto& ts : m.tilesets) {
    // An embedded tileset carries the path of its map. It is written as "(embedded)" so that maps
    // of different names, such as B.tmj and M.tmj, still compare equal, while an embedded tileset
    // never equals an external one.
    Json t = {{"firstGid", ts.firstGid},
              {"name", ts.name},
              {"file", ts.file == m.file ? "(embedded)" : WithoutExtension(ts.file)},
              {"grid", {ts.tileWidth, ts.tileHeight, ts.tileCount, ts.columns, ts.margin, ts.spacing}},
              {"properties", PropertiesJson(ts.properties)},
              {"tiles", Json::array()}};
    for (const auto& tile : ts.tiles) t["tiles"].push_back({tile.id, tile.type, PropertiesJson(tile.properties)});
    j["tilesets"].push_back(t);
  }
  for (const auto& l : m.tileLayers) {
    Json cells = Json::array();
    // The gid is compared apart from its flip flags, so a reader that left a flag bit inside the
    // gid would differ from one that took it out.
    for (const auto& c : l.cells) cells.push_back({c.x, c.y, c.gid, c.flipX, c.flipY, c.flipDiagonal});
    // There is no entry for groups: a layer inside one has to arrive with the group's offset,
    // parallax and visibility already worked into its own values.
    j["tileLayers"].push_back({{"name", l.name},
                               {"visible", l.visible},
                               {"opacity", l.opacity},
                               {"offset", {l.offset.x, l.offset.y}},
                               {"parallax", {l.parallax.x, l.parallax.y}},
                               {"tint", l.tint},
                               {"properties", PropertiesJson(l.properties)},
                               {"cells", cells}});
  }
  for (const auto& l : m.objectLayers) {
    Json objects = Json::array();
    // Of an object's shape only `point` is compared. Text, capsule and polygon objects are told
    // apart by nothing but their name and box.
    for (const auto& o : l.objects)
      objects.push_back({{"id", o.id},
                         {"name", o.name},
                         {"type", o.type},
                         {"box", {o.x, o.y, o.width, o.height, o.rotation}},
                         {"point", o.point},
                         {"gid", {o.gid, o.flipX, o.flipY}},
                         {"visible", o.visible},
                         {"properties", PropertiesJson(o.properties)}});
    j["objectLayers"].push_back({{"name", l.name},
                                 {"visible", l.visible},
                                 {"offset", {l.offset.x, l.offset.y}},
                                 {"parallax", {l.parallax.x, l.parallax.y}},
                                 {"properties", PropertiesJson(l.properties)},
                                 {"objects", objects}});
  }
  return j;
}

// ---- Fixtures of our own: a 4x2 map over a 4-tile tileset ----

// Row by row: 1 2 0 3 / 1(flipped across) 0 0 4.
const std::vector<uint32_t> kGids = {1, 2, 0, 3, 0x80000001u, 0, 0, 4};
// The same, written by other tools than ours (Python's base64, zlib and gzip; the zstd command).
const char* kBase64 = "AQAAAAIAAAAAAAAAAwAAAAEAAIAAAAAAAAAAAAQAAAA=";
// The truncation case below keeps the first 20 characters of this. Base64 goes in groups of four,
// so those still decode, to 15 whole bytes, and it is the zlib stream that ends early rather than
// the base64 that is malformed.
const char* kZlib = "eJxjZGBgYGKAAGYgZmRgaIByGViAGAAHVACM";
const char* kGzip = "H4sIAAAAAAACA2NkYGBgYoAAZiBmZGBogHIZWIAYACbEcsUgAAAA";
// One twin case wraps this text in line breaks and spaces, which the reader has to skip before it
// decodes.
const char* kZstd = "KLUv/QRY3QAAmAEAAAACAAMAAAABAACAAAQAAAACACCfARQBfALlCw==";

// The tileset as a file of its own, which is why it has a "type" and no "firstgid": the map that
// uses it decides where its gids start. TmjWith turns it into an embedded one. Tile 0 has only a
// "collision"; tile 1 also has a class and a dotted property, which the import test relies on.
Json TilesetJson() {
  return {{"type", "tileset"},
          {"name", "Tiles"},
          {"tilewidth", 32},
          {"tileheight", 32},
          {"tilecount", 4},
          {"columns", 4},
          {"image", "Sheet.png"},
          {"properties", {{{"name", "sheet"}, {"type", "file"}, {"value", "Sheet.sheet.json"}}}},
          {"tiles",
           {{{"id", 0}, {"properties", {{{"name", "collision"}, {"type", "string"}, {"value", "ground"}}}}},
            {{"id", 1},
             {"type", "Enemies/Eye"},
             {"properties",
              {{{"name", "EnemyHealth.maxHealth"}, {"type", "int"}, {"value", 5}},
               {{"name", "collision"}, {"type", "string"}, {"value", "none"}}}}}}}};
}

// The twin of TilesetJson's image, properties and tiles, shared by the external and the embedded
// form. "collision" has no type here but is a "string" in the JSON, so the twins agree only if a
// missing type reads as string. The image's width and height have no JSON counterpart and are not
// part of the compared model.
const char* kTilesetBodyXml = R"(
  <properties>
   <property name="sheet" type="file" value="Sheet.sheet.json"/>
  </properties>
  <image source="Sheet.png" width="128" height="32"/>
  <tile id="0"><properties><property name="collision" value="ground"/></properties></tile>
  <tile id="1" type="Enemies/Eye">
   <properties>
    <property name="EnemyHealth.maxHealth" type="int" value="5"/>
    <property name="collision" value="none"/>
   </properties>
  </tile>)";

// Has no firstgid, for the same reason as TilesetJson: the map's own <tileset> element gives it.
std::string TsxFile() {
  return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="Tiles" tilewidth="32" tileheight="32" tilecount="4" columns="4">)") +
         kTilesetBodyXml + "\n</tileset>\n";
}

// The same tileset written inside a map. With firstgid 1 and four tiles it takes gids 1 to 4, so
// gid 2 is the tile with id 1.
std::string EmbeddedTsx() {
  return std::string(
             R"(<tileset firstgid="1" name="Tiles" tilewidth="32" tileheight="32" tilecount="4" columns="4">)") +
         kTilesetBodyXml + "\n </tileset>";
}

// A whole .tmj around `layers`, with the tileset embedded. `extra` is merged last and replaces
// top-level keys whole: {"infinite": true} overrides the false below, and "properties" adds a key
// the map does not have otherwise.
Json TmjWith(Json layers, Json extra = Json::object()) {
  Json tileset = TilesetJson();
  tileset.erase("type");
  tileset["firstgid"] = 1;
  Json j = {{"type", "map"},     {"orientation", "orthogonal"},
            {"width", 4},        {"height", 2},
            {"tilewidth", 32},   {"tileheight", 32},
            {"infinite", false}, {"tilesets", {tileset}},
            {"layers", layers}};
  j.update(extra);
  return j;
}

// `data` may be a list of gids or a base64 string; for the string, `extra` has to bring the
// "encoding" and any "compression". The layer is 4x2, so good data holds 8 tiles, which is 32
// bytes once unpacked.
Json TileLayer(Json data, Json extra = Json::object()) {
  Json j = {{"type", "tilelayer"}, {"id", 1}, {"name", "L"}, {"width", 4}, {"height", 2}, {"data", data}};
  j.update(extra);
  return j;
}

// The XML counterpart of TmjWith. Width and height come in through `attributes` so that a case can
// spoil them, and `tileset` can be replaced by a reference to an external file. The text has
// infinite="0" fixed in it; the infinite case patches that afterwards. An empty `body` gives a map
// without layers.
std::string TmxWith(const std::string& body, const std::string& attributes = R"(width="4" height="2")",
                    const std::string& tileset = EmbeddedTsx()) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" )" +
         attributes + R"( tilewidth="32" tileheight="32" infinite="0" nextlayerid="9" nextobjectid="9">
 )" + tileset +
         "\n" + body + "\n</map>\n";
}

// `dataAttributes` goes inside the <data> tag as it is. Left empty, it gives the form without an
// encoding, where `data` is a run of <tile> elements.
std::string TmxLayer(const std::string& dataAttributes, const std::string& data) {
  return R"( <layer id="1" name="L" width="4" height="2">
  <data )" +
         dataAttributes + ">" + data + "</data>\n </layer>";
}

using Files = std::vector<std::pair<std::string, std::string>>;

// Files go into a temporary content folder that is the content root while a test runs. The fixture
// is built anew for each test but not for each case in a test's loop, so files written by one case
// are still there for the next.
class MapFormats : public ::testing::Test {
 protected:
  // Writes `files` and reads `map`; the model, or the problems joined.
  std::string Load(const Files& files, const std::string& map, Json* model = nullptr) {
    // Paths are relative to the content folder, in the same form as `map`. An empty `files` reads
    // what an earlier call or the test itself has written.
    for (const auto& [path, text] : files) content.Write(path, text);
    TiledMap parsed;
    std::vector<std::string> errors;
    bool ok = LoadTiledMap(map, parsed, errors);
    // Filled in even when the load failed, so a caller has to check the returned text before it
    // uses the model.
    if (model) *model = ModelJson(parsed);
    std::string joined;
    for (auto& e : errors) joined += e + "\n";
    // A load that succeeds and still reports problems is marked. The refusal test looks for this
    // mark, so a bad file that was merely complained about does not pass as refused.
    if (ok && !joined.empty()) joined = "(read, yet) " + joined;
    return joined;
  }

  // Declared before the guard on purpose: members are built in this order and destroyed in
  // reverse, so the guard gets the root of an existing folder and lets go of it before the folder
  // object is gone.
  TempContent content{"mapformats"};
  ContentRootGuard guard{content.root()};
};

// Both sets of files are written to the same folder. Where the file under test and its twin are
// both .tmj they need different names, which is why some cases use B.tmj or D.tmj beside M.tmj.
struct Twins {
  const char* what;
  Files files;  // the file under test and what it names
  std::string map;
  Files twinFiles;  // its JSON twin
  std::string twin;
};

TEST_F(MapFormats, EachFeatureLoadsIntoTheModelOfItsJsonTwin) {
  // The layout of kGids with line breaks around the rows and a comma at the end of the first one.
  // 2147483649 is 0x80000001: gid 1 with the top bit set for a flip across.
  const std::string csv = "\n1,2,0,3,\n2147483649,0,0,4\n";
  const Json plain = TmjWith({TileLayer(kGids)});
  // An empty `compression` leaves the key out altogether, which is how plain base64 is written.
  auto base64Tmj = [](const char* data, const char* compression) {
    Json extra = {{"encoding", "base64"}};
    if (*compression) extra["compression"] = compression;
    return TmjWith({TileLayer(data, extra)}).dump(1);
  };
  std::string tileElements;
  // An empty cell still gets its element, only without a gid. Leaving it out would shift the tiles
  // after it and make the layer shorter than 8.
  for (uint32_t g : kGids) tileElements += g ? "<tile gid=\"" + std::to_string(g) + "\"/>" : "<tile/>";

  // An infinite map: chunks either side of the origin.
  Json chunks = {{{"x", -4}, {"y", -2}, {"width", 4}, {"height", 2}, {"data", kGids}},
                 {{"x", 0}, {"y", 0}, {"width", 4}, {"height", 1}, {"data", {0, 0, 3, 0}}}};
  // The first chunk covers x -4 to -1 and y -2 to -1, so its cells must come out with negative
  // coordinates. The second is a single row from the origin, whose gid 3 lands at (2, 0). The JSON
  // layer has no width or height, and the 4x2 on the XML layer must not clip the chunks.
  Json infiniteTmj = TmjWith({{{"type", "tilelayer"}, {"name", "L"}, {"chunks", chunks}}}, {{"infinite", true}});
  std::string infiniteTmx = TmxWith(R"( <layer id="1" name="L" width="4" height="2">
  <data encoding="base64" compression="zlib">
   <chunk x="-4" y="-2" width="4" height="2">)" +
                                    std::string(kZlib) + R"(</chunk>
   <chunk x="0" y="0" width="4" height="1">)" +
                                    EncodeBase64Tiles({0, 0, 3, 0}, TileCompression::Zlib) + R"(</chunk>
  </data>
 </layer>)");
  // TmxWith writes infinite="0", and the 12 is the length of that text. If its wording changes,
  // find() gives npos and replace() throws, so the case cannot quietly turn into a finite map.
  infiniteTmx.replace(infiniteTmx.find("infinite=\"0\""), 12, "infinite=\"1\"");

  // External tilesets, in either format, named by maps in either format.
  Json externalTmj = TmjWith({TileLayer(kGids)});
  // Replaces the embedded tileset. The source is relative to the folder of the map, so it means
  // Maps/Tiles.tsj.
  externalTmj["tilesets"] = {{{"firstgid", 1}, {"source", "Tiles.tsj"}}};
  Json externalTsxFromTmj = externalTmj;
  externalTsxFromTmj["tilesets"][0]["source"] = "Tiles.tsx";
  // This names the .tsx where its JSON twin names the .tsj. They compare equal because the model
  // drops the extension of a tileset's file too.
  const std::string externalTmx = TmxWith(TmxLayer(R"(encoding="csv")", csv), R"(width="4" height="2")",
                                          R"(<tileset firstgid="1" source="Tiles.tsx"/>)");
  // The cases pick from this list by position: 0 is the .tsx and 1 the .tsj.
  const Files tilesets = {{"Maps/Tiles.tsx", TsxFile()}, {"Maps/Tiles.tsj", TilesetJson().dump(1)}};

  // An object template with a tile of its own tileset, and an instance that overrides some of it.
  Json templateObject = {{"name", "Thing"},
                         {"type", "Props/Thing"},
                         {"gid", 2},
                         {"width", 32},
                         {"height", 32},
                         {"properties",
                          {{{"name", "Health.max"}, {"type", "int"}, {"value", 10}},
                           {{"name", "Health.title"}, {"type", "string"}, {"value", "plain"}}}}};
  // The gid inside a template counts from the template's own tileset, not the map's: gid 2 with
  // firstgid 1 is the tile with id 1.
  Json tj = {{"type", "template"}, {"tileset", {{"firstgid", 1}, {"source", "Tiles.tsj"}}}, {"object", templateObject}};
  const std::string tx = R"(<?xml version="1.0" encoding="UTF-8"?>
<template>
 <tileset firstgid="1" source="Tiles.tsx"/>
 <object name="Thing" type="Props/Thing" gid="2" width="32" height="32">
  <properties>
   <property name="Health.max" type="int" value="10"/>
   <property name="Health.title" value="plain"/>
  </properties>
 </object>
</template>
)";
  // Wraps a list of objects in an object layer called "O".
  auto objectsTmj = [](Json objects) {
    return Json{{"type", "objectgroup"}, {"id", 2}, {"name", "O"}, {"objects", objects}};
  };
  // Overrides the name and Health.max and adds a place. The class, gid, size and Health.title are
  // left out and have to come from the template.
  Json instance = {
      {"id", 3}, {"template", "Thing.tj"}, {"x", 64},
      {"y", 32}, {"name", "Big Thing"},    {"properties", {{{"name", "Health.max"}, {"type", "int"}, {"value", 99}}}}};
  Json templateMap = TmjWith({objectsTmj({instance})});
  // The same file the template names, so both count gids alike and the template's gid 2 stays 2 in
  // this map.
  templateMap["tilesets"] = {{{"firstgid", 1}, {"source", "Tiles.tsj"}}};
  // Detached by hand: what the instance means.
  Json detached = templateObject;
  // update() replaces the template's name and adds the id and position; everything else is kept
  // from the template.
  detached.update({{"id", 3}, {"x", 64}, {"y", 32}, {"name", "Big Thing"}});
  // Index 0 is Health.max in templateObject. The override is expected in that same place, with
  // Health.title still after it, since properties compare in order.
  detached["properties"][0]["value"] = 99;
  Json detachedMap = templateMap;
  detachedMap["layers"][0]["objects"] = {detached};
  // Refers to Thing.tx, whose tileset is Tiles.tsx like the map's. The expected result is still
  // detachedMap, which is all JSON.
  const std::string templateTmx = TmxWith(R"( <objectgroup id="2" name="O">
  <object id="3" template="Thing.tx" name="Big Thing" x="64" y="32">
   <properties><property name="Health.max" type="int" value="99"/></properties>
  </object>
 </objectgroup>)",
                                          R"(width="4" height="2")", R"(<tileset firstgid="1" source="Tiles.tsx"/>)");
  // A map that lacks the template's tileset gets it after its own.
  Json templateOnlyMap = TmjWith({objectsTmj({instance})});
  // TmjWith's embedded tileset stays in this map. It has the same tiles as Tiles.tsj but is not
  // that file, so the template's tileset counts as one the map lacks.
  Json templateOnlyDetached = TmjWith({objectsTmj({detached})});
  // The map's own four tiles take gids 1 to 4, so the added tileset starts at 5.
  templateOnlyDetached["tilesets"].push_back({{"firstgid", 5}, {"source", "Tiles.tsj"}});
  // The template's gid 2 is the second tile of its tileset, which in this map becomes 5 + 1 = 6.
  templateOnlyDetached["layers"][0]["objects"][0]["gid"] = 6;

  // Groups: offsets add up, parallax factors multiply, a hidden group hides what it holds.
  Json hiddenGroup = {{"type", "group"},
                      {"name", "Hidden"},
                      {"visible", false},
                      {"layers", {objectsTmj({{{"id", 1}, {"name", "P"}, {"point", true}, {"x", 1}, {"y", 2}}})}}};
  // 0x40000002 is gid 2 flipped down; 0xA0000003 is gid 3 with two flags at once, across
  // (0x80000000) and diagonal (0x20000000). The CSV of the XML twin has the same numbers in
  // decimal, 1073741826 and 2684354563.
  Json flipped = TileLayer({0x40000002u, 0, 0, 0xA0000003u, 0, 0, 0, 0},
                           {{"offsetx", 4}, {"parallaxx", 0.5}, {"parallaxy", 2}, {"tintcolor", "#80ff0000"}});
  // With the layer's own values the offset must come out as 16 + 4 = 20 and -8 + 0 = -8, and the
  // parallax as 0.5 * 0.5 = 0.25 across and 2 down, since the group gives no vertical factor and
  // so counts as 1.
  Json groupTmj = TmjWith({{{"type", "group"},
                            {"name", "G"},
                            {"offsetx", 16},
                            {"offsety", -8},
                            {"parallaxx", 0.5},
                            {"layers", {flipped, hiddenGroup}}}});
  // The hidden group sits inside G, so its object layer also inherits G's offset and parallax,
  // besides being hidden by its own parent.
  const std::string groupTmx = TmxWith(R"( <group id="5" name="G" offsetx="16" offsety="-8" parallaxx="0.5">
  <layer id="1" name="L" width="4" height="2" offsetx="4" parallaxx="0.5" parallaxy="2" tintcolor="#80ff0000">
   <data encoding="csv">1073741826,0,0,2684354563,0,0,0,0</data>
  </layer>
  <group id="6" name="Hidden" visible="0">
   <objectgroup id="2" name="O">
    <object id="1" name="P" x="1" y="2"><point/></object>
   </objectgroup>
  </group>
 </group>)");

  // Properties of every type, on the map.
  Json everyType = TmjWith(Json::array(),
                           {{"properties",
                             {{{"name", "s"}, {"type", "string"}, {"value", "two\nlines"}},
                              {{"name", "i"}, {"type", "int"}, {"value", -7}},
                              {{"name", "f"}, {"type", "float"}, {"value", 0.25}},
                              {{"name", "b"}, {"type", "bool"}, {"value", true}},
                              {{"name", "c"}, {"type", "color"}, {"value", "#80ff0000"}},
                              {{"name", "file"}, {"type", "file"}, {"value", "../Templates/A.template.json"}},
                              {{"name", "o"}, {"type", "object"}, {"value", 12}},
                              {{"name", "k"},
                               {"type", "class"},
                               {"propertytype", "Stats"},
                               {"value", {{"hp", 3}, {"inner", {{"on", false}}}}}},
                              {{"name", "l"},
                               {"type", "list"},
                               {"value", {{{"type", "int"}, {"value", 1}}, {{"type", "string"}, {"value", "a"}}}}}}}});
  // The string with a line break is written as element text, because an XML parser turns a line
  // break inside an attribute into a space. The class property is nested <properties> here and a
  // plain object in JSON; the inner one's propertytype, "Inner", has no JSON counterpart and is
  // not compared. List items keep a type and value each.
  const std::string everyTypeTmx = TmxWith(R"( <properties>
  <property name="s">two
lines</property>
  <property name="i" type="int" value="-7"/>
  <property name="f" type="float" value="0.25"/>
  <property name="b" type="bool" value="true"/>
  <property name="c" type="color" value="#80ff0000"/>
  <property name="file" type="file" value="../Templates/A.template.json"/>
  <property name="o" type="object" value="12"/>
  <property name="k" type="class" propertytype="Stats">
   <properties>
    <property name="hp" type="int" value="3"/>
    <property name="inner" type="class" propertytype="Inner">
     <properties><property name="on" type="bool" value="false"/></properties>
    </property>
   </properties>
  </property>
  <property name="l" type="list"><item type="int" value="1"/><item type="string" value="a"/></property>
 </properties>)");

  // Objects that draw something of their own stand as their box.
  Json shapesTmj = TmjWith({objectsTmj(
      {{{"id", 1}, {"name", "Note"}, {"x", 8}, {"y", 8}, {"width", 64}, {"height", 16}, {"text", {{"text", "Hi"}}}},
       {{"id", 2}, {"name", "Pill"}, {"x", 8}, {"y", 8}, {"width", 16}, {"height", 32}, {"capsule", true}},
       {{"id", 3}, {"name", "Hill"}, {"x", 8}, {"y", 8}, {"polygon", {{{"x", 0}, {"y", 0}}, {{"x", 8}, {"y", -8}}}}},
       {{"id", 4}, {"name", "Spot"}, {"x", 8}, {"y", 8}, {"point", true}},
       {{"id", 5},
        {"name", "Tile"},
        {"x", 8},
        {"y", 40},
        {"width", 32},
        {"height", 32},
        {"gid", 0x80000002u},
        {"rotation", 90},
        {"visible", false}}})});
  // 2147483650 is 0x80000002, gid 2 flipped across. The polygon has no width or height in either
  // format, so its box is compared without its points giving it a size.
  const std::string shapesTmx = TmxWith(R"( <objectgroup id="2" name="O">
  <object id="1" name="Note" x="8" y="8" width="64" height="16"><text wrap="1">Hi</text></object>
  <object id="2" name="Pill" x="8" y="8" width="16" height="32"><capsule/></object>
  <object id="3" name="Hill" x="8" y="8"><polygon points="0,0 8,-8"/></object>
  <object id="4" name="Spot" x="8" y="8"><point/></object>
  <object id="5" name="Tile" gid="2147483650" x="8" y="40" width="32" height="32" rotation="90" visible="0"/>
 </objectgroup>)");

  // Entries follow the order of Twins: what, files, map, twin files, twin. The first ten all
  // describe the tiles of kGids in different encodings and share `plain` as their twin. The
  // template cases compare with a map whose object was detached by hand, so they check what the
  // overrides mean and not merely that two formats agree.
  const std::vector<Twins> cases = {
      {"CSV",
       {{"Maps/M.tmx", TmxWith(TmxLayer(R"(encoding="csv")", csv))}},
       "Maps/M.tmx",
       {{"Maps/M.tmj", plain.dump(1)}},
       "Maps/M.tmj"},
      {"base64",
       {{"Maps/M.tmx", TmxWith(TmxLayer(R"(encoding="base64")", kBase64))}},
       "Maps/M.tmx",
       {{"Maps/M.tmj", plain.dump(1)}},
       "Maps/M.tmj"},
      {"base64 zlib",
       {{"Maps/M.tmx", TmxWith(TmxLayer(R"(encoding="base64" compression="zlib")", kZlib))}},
       "Maps/M.tmx",
       {{"Maps/M.tmj", plain.dump(1)}},
       "Maps/M.tmj"},
      {"base64 gzip",
       {{"Maps/M.tmx", TmxWith(TmxLayer(R"(encoding="base64" compression="gzip")", kGzip))}},
       "Maps/M.tmx",
       {{"Maps/M.tmj", plain.dump(1)}},
       "Maps/M.tmj"},
      {"base64 zstd",
       {{"Maps/M.tmx",
         TmxWith(TmxLayer(R"(encoding="base64" compression="zstd")", "\n   " + std::string(kZstd) + "\n  "))}},
       "Maps/M.tmx",
       {{"Maps/M.tmj", plain.dump(1)}},
       "Maps/M.tmj"},
      {"one element per tile",
       {{"Maps/M.tmx", TmxWith(TmxLayer("", tileElements))}},
       "Maps/M.tmx",
       {{"Maps/M.tmj", plain.dump(1)}},
       "Maps/M.tmj"},
      {"a .tmj in base64",
       {{"Maps/B.tmj", base64Tmj(kBase64, "")}},
       "Maps/B.tmj",
       {{"Maps/M.tmj", plain.dump(1)}},
       "Maps/M.tmj"},
      {"a .tmj with zlib",
       {{"Maps/B.tmj", base64Tmj(kZlib, "zlib")}},
       "Maps/B.tmj",
       {{"Maps/M.tmj", plain.dump(1)}},
       "Maps/M.tmj"},
      {"a .tmj with gzip",
       {{"Maps/B.tmj", base64Tmj(kGzip, "gzip")}},
       "Maps/B.tmj",
       {{"Maps/M.tmj", plain.dump(1)}},
       "Maps/M.tmj"},
      {"a .tmj with zstd",
       {{"Maps/B.tmj", base64Tmj(kZstd, "zstd")}},
       "Maps/B.tmj",
       {{"Maps/M.tmj", plain.dump(1)}},
       "Maps/M.tmj"},
      {"an infinite map",
       {{"Maps/M.tmx", infiniteTmx}},
       "Maps/M.tmx",
       {{"Maps/M.tmj", infiniteTmj.dump(1)}},
       "Maps/M.tmj"},
      {"an external .tsx",
       {tilesets[0], tilesets[1], {"Maps/M.tmx", externalTmx}},
       "Maps/M.tmx",
       {{"Maps/M.tmj", externalTmj.dump(1)}},
       "Maps/M.tmj"},
      {"a .tmj naming a .tsx", tilesets, "Maps/M.tmj", {{"Maps/M.tmj", externalTsxFromTmj.dump(1)}}, "Maps/M.tmj"},
      {"a .tx template with overrides",
       {tilesets[0], tilesets[1], {"Maps/Thing.tx", tx}, {"Maps/M.tmx", templateTmx}},
       "Maps/M.tmx",
       {{"Maps/D.tmj", detachedMap.dump(1)}},
       "Maps/D.tmj"},
      {"a .tj template with overrides",
       {tilesets[0], tilesets[1], {"Maps/Thing.tj", tj.dump(1)}, {"Maps/M.tmj", templateMap.dump(1)}},
       "Maps/M.tmj",
       {{"Maps/D.tmj", detachedMap.dump(1)}},
       "Maps/D.tmj"},
      {"a template whose tileset the map lacks",
       {tilesets[1], {"Maps/Thing.tj", tj.dump(1)}, {"Maps/M.tmj", templateOnlyMap.dump(1)}},
       "Maps/M.tmj",
       {{"Maps/D.tmj", templateOnlyDetached.dump(1)}},
       "Maps/D.tmj"},
      {"groups with a flipped tile",
       {{"Maps/M.tmx", groupTmx}},
       "Maps/M.tmx",
       {{"Maps/M.tmj", groupTmj.dump(1)}},
       "Maps/M.tmj"},
      {"properties of every type",
       {{"Maps/M.tmx", everyTypeTmx}},
       "Maps/M.tmx",
       {{"Maps/M.tmj", everyType.dump(1)}},
       "Maps/M.tmj"},
      {"text, capsule and polygon objects",
       {{"Maps/M.tmx", shapesTmx}},
       "Maps/M.tmx",
       {{"Maps/M.tmj", shapesTmj.dump(1)}},
       "Maps/M.tmj"},
  };
  // The cases share one folder and mostly the same names, so each writes the map it reads again
  // instead of relying on an earlier case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Json model, twinModel;
    for (const auto& [path, text] : c.twinFiles) content.Write(path, text);
    // An assertion rather than an expectation: after a failed load there is no model worth
    // comparing, and the test stops at that case.
    ASSERT_EQ(Load(c.files, c.map, &model), "");
    // No files are passed, since the twin's were written above.
    ASSERT_EQ(Load({}, c.twin, &twinModel), "");
    twinModel["file"] = model["file"];  // a twin may have a name of its own
    EXPECT_EQ(model, twinModel);
  }
}

TEST_F(MapFormats, ReadValuesAreWhatTheEditorMeant) {
  // The twins agree; this pins down what they agree on.
  const Files files = {{"Maps/Tiles.tsx", TsxFile()},
                       {"Maps/M.tmx", TmxWith(TmxLayer(R"(encoding="base64" compression="zstd")", kZstd))}};
  // Writes the files and proves they load without a message. The second load below is needed
  // because Load hands back JSON, while this test looks into the TiledMap itself.
  ASSERT_EQ(Load(files, "Maps/M.tmx"), "");
  TiledMap map;
  std::vector<std::string> errors;
  ASSERT_TRUE(LoadTiledMap("Maps/M.tmx", map, errors));
  ASSERT_EQ(map.tileLayers.size(), 1u);
  const auto& cells = map.tileLayers[0].cells;
  // Five of the eight gids are not zero, and empty tiles make no cell.
  ASSERT_EQ(cells.size(), 5u);
  // Cells come row by row: (0,0), (1,0), (3,0), then (0,1) and (3,1). Index 3 is therefore the
  // first tile of the second row, written as 0x80000001: gid 1 with flipX set and the flag gone
  // from the gid.
  EXPECT_EQ(cells[3].x, 0);
  EXPECT_EQ(cells[3].y, 1);
  EXPECT_EQ(cells[3].gid, 1u);
  EXPECT_TRUE(cells[3].flipX);
  EXPECT_EQ(cells[4].gid, 4u);
  ASSERT_EQ(map.tilesets.size(), 1u);
  // Tile() takes the id inside the tileset, not a gid: the eye is id 1 here and gid 2 in the map.
  EXPECT_EQ(map.tilesets[0].Tile(1)->type, "Enemies/Eye");
  EXPECT_EQ(map.tilesets[0].Tile(1)->properties.Find("EnemyHealth.maxHealth")->value, 5);
}

TEST_F(MapFormats, BadFilesAreRefusedNamingTheFileAndTheLayer) {
  // Keeps encoding and compression right, so that only the bytes given as `data` can be at fault.
  auto zlibLayer = [](const std::string& data) {
    return TmxWith(TmxLayer(R"(encoding="base64" compression="zlib")", data));
  };
  std::string zlib(kZlib);
  // 32 bytes for 8 tiles, but 1 MB of zeros packed into a few hundred bytes.
  std::vector<uint32_t> huge(256 * 1024, 0);
  // The layer in the middle is a good one, so the nesting is the one thing to object to.
  std::string deepGroups = "<layer id=\"1\" name=\"L\" width=\"4\" height=\"2\"><data encoding=\"csv\">" +
                           EncodeCsvTiles(kGids, 4) + "</data></layer>";
  // Each turn wraps another group around the last, so G39 ends up outermost and G0 innermost. Read
  // from outside, G39 down to G8 are the 32 allowed, and G7 is the 33rd, the one the expected
  // message names.
  for (int i = 0; i < 40; ++i) deepGroups = "<group name=\"G" + std::to_string(i) + "\">" + deepGroups + "</group>";
  std::string deepElements;
  // Never closed, so this alone is malformed XML; one case adds the closing tags to get past that
  // and reach the depth limit.
  for (int i = 0; i < 5000; ++i) deepElements += "<x>";
  // Each entity repeats the one before it, so a short file would grow many times over if they were
  // expanded. The expected refusal is for the DOCTYPE itself. The rest is a plain map, which
  // leaves the declaration as the only thing wrong. The tileset case reuses the same text and
  // expects the same message, not "not a tileset".
  const std::string bomb = R"(<?xml version="1.0"?>
<!DOCTYPE map [
 <!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa">
 <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
 <!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
]>
<map orientation="orthogonal" width="4" height="2" tilewidth="32" tileheight="32">
 <properties><property name="p" value="&c;&c;&c;"/></properties>
</map>
)";
  // Seen from Maps/, the first ".." reaches the content folder and the second leaves it.
  Json outsideTemplate = TmjWith(
      {{{"type", "objectgroup"}, {"name", "O"}, {"objects", {{{"id", 4}, {"template", "../../Elsewhere.tx"}}}}}});
  // The start of a gzip stream and nothing after it. It is valid base64, so the error has to come
  // from unpacking.
  Json truncatedChunk = {{"x", 0}, {"y", 0}, {"width", 4}, {"height", 2}, {"data", "H4sIAAAAAAAC"}};
  // Encoding and compression stand on the layer and apply to its chunks. The expected message
  // names the layer and the chunk's index, since a chunk has no name.
  Json chunkTmj = TmjWith({{{"type", "tilelayer"},
                            {"name", "Far"},
                            {"encoding", "base64"},
                            {"compression", "gzip"},
                            {"chunks", {truncatedChunk}}}});

  // Chunks that each unpack within bounds, but together past what any file holds written out.
  Json emptyChunk = {{"x", 0},
                     {"y", 0},
                     {"width", 2000},
                     {"height", 2000},
                     {"data", EncodeBase64Tiles(std::vector<uint32_t>(2000 * 2000, 0), TileCompression::Zlib)}};
  // Each chunk is 2000 * 2000 = 4,000,000 tiles. Four make exactly the 16,000,000 allowed and the
  // fifth goes over, which is why chunks[4] is named. All the tiles are empty, so the limit counts
  // the tiles unpacked and not the cells kept.
  Json manyChunks = TmjWith({{{"type", "tilelayer"},
                              {"name", "Deep"},
                              {"encoding", "base64"},
                              {"compression", "zlib"},
                              {"chunks", {emptyChunk, emptyChunk, emptyChunk, emptyChunk, emptyChunk}}}},
                            {{"infinite", true}});

  // `expected` is a part of the message, not all of it: some leave out the file name in front or
  // the end of the sentence.
  struct Case {
    const char* what;
    Files files;
    std::string map;
    std::string expected;
  };
  // Some cases come in pairs that differ in one step. Three tiles unpack to 12 bytes where 8 tiles
  // take 32, while a megabyte must be refused for being more than the block, with zlib and zstd
  // alike. 5000 open elements are malformed XML; the same closed are well-formed and too deep.
  // Where the fault lies in a tileset or template, the message names that file and not the map.
  // "Nowhere.tx" must stay a name that no other case writes.
  const Case cases[] = {
      {"chunks that unpack into 20,000,000 tiles",
       {{"Maps/M.tmj", manyChunks.dump()}},
       "Maps/M.tmj",
       "Maps/M.tmj: layer 'Deep' chunks[4]: the map's tile layers hold more than 16000000 tiles in all"},
      {"truncated zlib data",
       {{"Maps/M.tmx", zlibLayer(zlib.substr(0, 20))}},
       "Maps/M.tmx",
       "Maps/M.tmx: layer 'L' 'data': zlib data is truncated"},
      {"truncated gzip data in a chunk",
       {{"Maps/M.tmj", chunkTmj.dump()}},
       "Maps/M.tmj",
       "Maps/M.tmj: layer 'Far' chunks[0] 'data': gzip data is truncated"},
      {"truncated zstd data",
       {{"Maps/M.tmx", TmxWith(TmxLayer(R"(encoding="base64" compression="zstd")", "KLUv/QRY3QAAmAEA"))}},
       "Maps/M.tmx",
       "Maps/M.tmx: layer 'L' 'data': zstd data is truncated"},
      {"a layer that unpacks short",
       {{"Maps/M.tmx", zlibLayer(EncodeBase64Tiles({1, 2, 3}, TileCompression::Zlib))}},
       "Maps/M.tmx",
       "Maps/M.tmx: layer 'L' 'data': tile data holds 12 bytes; the 8 tiles of this block take 32"},
      {"a layer that unpacks into a megabyte",
       {{"Maps/M.tmx", zlibLayer(EncodeBase64Tiles(huge, TileCompression::Zlib))}},
       "Maps/M.tmx",
       "Maps/M.tmx: layer 'L' 'data': zlib data decompresses to more than the 8 tiles of this block"},
      {"zstd that unpacks into a megabyte",
       {{"Maps/M.tmx",
         TmxWith(TmxLayer(R"(encoding="base64" compression="zstd")", EncodeBase64Tiles(huge, TileCompression::Zstd)))}},
       "Maps/M.tmx",
       "layer 'L' 'data': zstd data decompresses to more than the 8 tiles of this block"},
      {"base64 that is not zlib",
       {{"Maps/M.tmx", zlibLayer(kBase64)}},
       "Maps/M.tmx",
       "Maps/M.tmx: layer 'L' 'data': not valid zlib data"},
      {"not base64",
       {{"Maps/M.tmx", TmxWith(TmxLayer(R"(encoding="base64")", "AQAA*AAA"))}},
       "Maps/M.tmx",
       "layer 'L' 'data': tile data is not valid base64"},
      {"an unknown compression",
       {{"Maps/M.tmx", TmxWith(TmxLayer(R"(encoding="base64" compression="lzma")", kZlib))}},
       "Maps/M.tmx",
       "Maps/M.tmx: layer 'L' 'compression': tile data is compressed with zlib, gzip or zstd, not 'lzma'"},
      {"CSV with a word in it",
       {{"Maps/M.tmx", TmxWith(TmxLayer(R"(encoding="csv")", "1,2,three,4,0,0,0,0"))}},
       "Maps/M.tmx",
       "layer 'L' 'data': CSV tile data must be whole numbers"},
      {"CSV one tile short",
       {{"Maps/M.tmx", TmxWith(TmxLayer(R"(encoding="csv")", "1,2,3,4,0,0,0"))}},
       "Maps/M.tmx",
       "layer 'L' 'data': CSV tile data has 7 entries for the 8 tiles of this block"},
      {"a tileset outside the content folder",
       {{"Maps/M.tmx", TmxWith("", R"(width="4" height="2")", R"(<tileset firstgid="1" source="../../Tiles.tsx"/>)")}},
       "Maps/M.tmx",
       "Maps/M.tmx: tilesets[0] 'source': '../../Tiles.tsx' is not a file under the content folder"},
      {"a template outside the content folder",
       {{"Maps/M.tmj", outsideTemplate.dump()}},
       "Maps/M.tmj",
       "Maps/M.tmj: layer 'O' object 4 'template': '../../Elsewhere.tx' is not a file under the content folder"},
      {"a missing template",
       {{"Maps/M.tmj",
         TmjWith({{{"type", "objectgroup"}, {"name", "O"}, {"objects", {{{"id", 4}, {"template", "Nowhere.tx"}}}}}})
             .dump()}},
       "Maps/M.tmj",
       "Maps/Nowhere.tx: file not found"},
      {"a template file that is a map",
       {{"Maps/T.tx", TmxWith("")},
        {"Maps/M.tmj",
         TmjWith({{{"type", "objectgroup"}, {"name", "O"}, {"objects", {{{"id", 4}, {"template", "T.tx"}}}}}}).dump()}},
       "Maps/M.tmj",
       "Maps/T.tx: template: not an object template"},
      {"a tileset file that is a map",
       {{"Maps/T.tsx", TmxWith("")},
        {"Maps/M.tmx", TmxWith("", R"(width="4" height="2")", R"(<tileset firstgid="1" source="T.tsx"/>)")}},
       "Maps/M.tmx",
       "Maps/T.tsx: not a tileset"},
      {"entities declared (an XML bomb)",
       {{"Maps/M.tmx", bomb}},
       "Maps/M.tmx",
       "Maps/M.tmx: declares a document type (<!DOCTYPE>)"},
      {"an XML bomb in a tileset",
       {{"Maps/T.tsx", bomb},
        {"Maps/M.tmx", TmxWith("", R"(width="4" height="2")", R"(<tileset firstgid="1" source="T.tsx"/>)")}},
       "Maps/M.tmx",
       "Maps/T.tsx: declares a document type"},
      {"groups nested 40 deep",
       {{"Maps/M.tmx", TmxWith(deepGroups)}},
       "Maps/M.tmx",
       "Maps/M.tmx: layer 'G7': groups nest more than 32 deep"},
      {"elements nested 5000 deep",
       {{"Maps/M.tmx", TmxWith(deepElements)}},
       "Maps/M.tmx",
       "Maps/M.tmx: not well-formed XML"},
      {"elements nested 5000 deep and closed",
       {{"Maps/M.tmx", TmxWith(deepElements +
                               [] {
                                 // One closing tag for each element of deepElements, so the XML is
                                 // well-formed and only its depth is left to refuse. The two
                                 // counts have to stay the same.
                                 std::string close;
                                 for (int i = 0; i < 5000; ++i) close += "</x>";
                                 return close;
                               }())}},
       "Maps/M.tmx",
       "Maps/M.tmx: nests more than 128 elements deep"},
      {"a truncated file",
       {{"Maps/M.tmx", TmxWith(TmxLayer(R"(encoding="csv")", "1,2")).substr(0, 300)}},
       "Maps/M.tmx",
       "Maps/M.tmx: not well-formed XML at line"},
      {"a size that is a word",
       {{"Maps/M.tmx", TmxWith("", R"(width="wide" height="2")")}},
       "Maps/M.tmx",
       "Maps/M.tmx: 'width': expected a number, not text"},
      {"a hidden flag that is a word",
       {{"Maps/M.tmx", TmxWith(R"(<layer id="1" name="L" width="4" height="2" visible="no"><data encoding="csv">)" +
                               EncodeCsvTiles(kGids, 4) + "</data></layer>")}},
       "Maps/M.tmx",
       "Maps/M.tmx: layer 'L' 'visible': expected true or false, not text"},
      {"a property without a name",
       {{"Maps/M.tmx", TmxWith("<properties><property value=\"1\"/></properties>")}},
       "Maps/M.tmx",
       "Maps/M.tmx: a property without a name"},
      {"a JSON file named .tmx",
       {{"Maps/M.tmx", TmjWith(Json::array()).dump()}},
       "Maps/M.tmx",
       "Maps/M.tmx: not well-formed XML at line 1"},
      {"an empty file", {{"Maps/M.tmx", ""}}, "Maps/M.tmx", "Maps/M.tmx: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string problems = Load(c.files, c.map);
    // Expectations, unlike the assertions of the twins test, so one wrong message does not hide
    // the cases after it. The full text is printed, since the search itself only tells that
    // something is missing.
    EXPECT_NE(problems.find(c.expected), std::string::npos) << problems;
    // The message alone is not enough: the load must also have failed.
    EXPECT_EQ(problems.find("(read, yet)"), std::string::npos);
  }
}

TEST_F(MapFormats, TileObjectsTakeTheirTilesClassAndObjectSettings) {
  // The file named by the tileset's "sheet" property. Frame b starts at x 32, where the tile with
  // id 1 lies in a grid of 32-pixel tiles.
  content.Write("Sheet.sheet.json",
                Json{{"image", "Sheet.png"},
                     {"frames", {{"a", {{"rect", {0, 0, 32, 32}}}}, {"b", {{"rect", {32, 0, 32, 32}}}}}}});
  // Both objects use gid 2, the tile with id 1, and neither has a type, so their class can only
  // come from the tile. The second gives a maxHealth of its own, and no width or height.
  Json objects = {{"type", "objectgroup"},
                  {"name", "O"},
                  {"objects",
                   {{{"id", 1}, {"name", "Eye"}, {"gid", 2}, {"x", 0}, {"y", 32}, {"width", 32}, {"height", 32}},
                    {{"id", 2},
                     {"name", "Tough Eye"},
                     {"gid", 2},
                     {"x", 32},
                     {"y", 32},
                     {"properties", {{{"name", "EnemyHealth.maxHealth"}, {"type", "int"}, {"value", 50}}}}}}}};
  Json map = TmjWith({objects});
  content.Write("Maps/M.tmj", map);
  TiledMap parsed;
  ImportedMap imported;
  std::vector<std::string> errors;
  ASSERT_TRUE(LoadTiledMap("Maps/M.tmj", parsed, errors));
  // errors.front() is evaluated only when the import fails, and then counts on at least one
  // message being there.
  ASSERT_TRUE(ImportTiledMap(parsed, MapPlacement{}, imported, errors)) << errors.front();
  // Three imported for two placed: the two eyes are at 1 and 2, and this assertion keeps the
  // indexes below in range.
  ASSERT_EQ(imported.objects.size(), 3u);
  // The tile's class names the template; its "collision" describes the tile and is left with it.
  EXPECT_EQ(imported.objects[1]["template"], "Templates/Enemies/Eye.template.json");
  // The dot in "EnemyHealth.maxHealth" splits the name into an outer and an inner key. The first
  // eye takes the tile's 5.
  EXPECT_EQ(imported.objects[1]["fields"]["EnemyHealth"]["maxHealth"], 5);
  // The object's own 50 wins over the tile's 5.
  EXPECT_EQ(imported.objects[2]["fields"]["EnemyHealth"]["maxHealth"], 50);
}

TEST_F(MapFormats, TheContentCheckReadsTilesetsAndTemplatesNoMapUses) {
  TempContent loose{"loose-tiled"};
  // The broken files are added to a copy, so the real content folder is not touched. Without the
  // recursive option the contents of subfolders such as Maps would not come along.
  std::filesystem::copy(RealContentRoot(), loose.root(), std::filesystem::copy_options::recursive);
  // The start tag is never finished, so the file fails as XML before it can be judged as a
  // tileset.
  loose.Write("Maps/Broken.tsx", std::string("<tileset name=\"B\" tilewidth=\"32\""));
  loose.Write("Maps/Broken.tx", std::string(R"(<template><object width="wide"/></template>)"));
  // Four base64 characters are three bytes: enough to decode, far too few to unpack.
  loose.Write("Maps/Broken.tmx", TmxWith(TmxLayer(R"(encoding="base64" compression="zlib")", "eJxj")));
  ContentReport report;
  // The check gets the folder directly and must find the files by walking it, as no map refers to
  // the broken tileset or template.
  CheckAllContent(loose.root(), report);
  std::string text = report.Text();
  // Each message is looked for on its own, so the order of the report and whatever else it says do
  // not matter.
  EXPECT_NE(text.find("Maps/Broken.tsx: not well-formed XML at line 1"), std::string::npos) << text;
  EXPECT_NE(text.find("Maps/Broken.tx: template object 0 'width': expected a number"), std::string::npos) << text;
  EXPECT_NE(text.find("Maps/Broken.tmx: layer 'L' 'data': zlib data is truncated"), std::string::npos) << text;
}

TEST(ShippedMapFormats, Stage1_1SavedAsTmxWithZlibLayersImportsAsItsTmj) {
  ContentRootGuard guard{RealContentRoot()};
  // Results go out through parameters because ASSERT_TRUE needs a function that returns nothing. A
  // failed assertion ends only this lambda, not the test, so the test goes on with whatever was
  // filled in.
  auto import = [](const std::string& path, ImportedMap& out, TiledMap& map) {
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadTiledMap(path, map, errors)) << errors.front();
    ASSERT_TRUE(ImportTiledMap(map, MapPlacement{}, out, errors)) << errors.front();
  };
  ImportedMap json, xml;
  TiledMap jsonMap, xmlMap;
  // A copy of the stage kept for this (the stage itself changes as it is tuned), in both formats.
  import("Maps/Test/Stage1-1.tmj", json, jsonMap);
  import("Maps/Test/Stage1-1.tmx", xml, xmlMap);
  // Its layers are zlib in the XML copy: the check would pass on a copy that had none.
  ASSERT_EQ(xmlMap.tileLayers.size(), 2u);
  // The layers are compared as read, before the import; what the importer makes of the maps is
  // compared below.
  EXPECT_EQ(ModelJson(xmlMap)["tileLayers"], ModelJson(jsonMap)["tileLayers"]);
  // After an edit to the .tmj copy, write the .tmx again:
  //   shardfall_mapconv Content/Maps/Test/Stage1-1.tmj Content/Maps/Test/Stage1-1.tmx --layers zlib --with-externals
  EXPECT_EQ(xml.objects, json.objects) << "Maps/Test/Stage1-1.tmx is not a copy of Maps/Test/Stage1-1.tmj any more";
  // Has to stop the test when the counts differ, since the loop uses the same index for both
  // lists. Equal colliders must also come in the same order.
  ASSERT_EQ(xml.colliders.size(), json.colliders.size());
  for (size_t i = 0; i < json.colliders.size(); ++i) {
    EXPECT_EQ(xml.colliders[i].min, json.colliders[i].min);
    EXPECT_EQ(xml.colliders[i].size, json.colliders[i].size);
  }
}

}  // namespace
