// Reading and importing a map in each of the editor's formats and layer
// encodings: Stage1-1 as shipped (JSON, gids as a list) and as its XML copy
// re-encoded every way, and a map far larger than any stage (2000 x 400
// tiles, two layers) to show what decompression and parsing cost at scale.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Content/TiledFormat.hpp"
#include "Engine/Content/TiledImport.hpp"
#include "Engine/Content/TiledMap.hpp"
#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Json.hpp"

namespace {

namespace fs = std::filesystem;

// Slurps the file through its stream buffer, in binary so that no byte is translated. A file that
// can't be opened gives an empty string and no error.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Creates the parent folders when needed and overwrites a file already there. The stream is a
// temporary, so it is flushed and closed at the end of the statement and the file can be read once
// this returns.
void WriteAll(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Every <data encoding="base64" compression="zlib"> block of `tmx` re-encoded.
std::string Reencode(std::string tmx, const std::string& encoding, eng::TileCompression compression) {
  // Matched literally: a data tag with its attributes in another order, or with another encoding,
  // is left as it stands.
  const std::string open = "<data encoding=\"base64\" compression=\"zlib\">";
  size_t at = 0;
  while ((at = tmx.find(open, at)) != std::string::npos) {
    // The payload runs from just after the opening tag to just before the closing one, and the
    // closing tag itself is kept.
    size_t start = at + open.size(), end = tmx.find("</data>", start);
    std::vector<uint32_t> gids;
    std::string error;
    size_t count = 0;
    // The layer's size is on its <layer> element just before.
    size_t layer = tmx.rfind("<layer ", at);
    // Reads a numeric attribute of the current layer. The search starts at the layer's own tag, so
    // the map's width further up is not picked up, and stoul stops at the closing quote.
    auto number = [&](const char* key) {
      size_t k = tmx.find(key, layer);
      return std::stoul(tmx.substr(k + std::string(key).size()));
    };
    // The number of tiles the decoder is told to expect: a layer 10 wide and 4 high gives 40.
    count = number("width=\"") * number("height=\"");
    eng::DecodeBase64Tiles(tmx.substr(start, end - start), eng::TileCompression::Zlib, count, gids, error);
    // Without compression the attribute is left out altogether, not written with an empty value.
    std::string head = "<data encoding=\"" + encoding + "\"" +
                       (compression == eng::TileCompression::None
                            ? std::string()
                            : std::string(" compression=\"") + eng::TileCompressionName(compression) + "\"") +
                       ">";
    // CSV ignores `compression` and needs the layer's width instead. `number` searches the text by
    // offset, so it must run before the replacement below moves things.
    std::string body = encoding == "csv" ? eng::EncodeCsvTiles(gids, static_cast<int>(number("width=\"")))
                                         : eng::EncodeBase64Tiles(gids, compression);
    // Text before `at` is untouched, so `at` still marks the tag afterwards, while `end` is stale
    // as soon as the body's length changes.
    tmx.replace(at, end - at, head + "\n" + body + "\n");
    // Steps past the new tag, so that a block written with the same opening tag is not found and
    // encoded again.
    at += head.size();
  }
  return tmx;
}

// A scratch content folder: the shipped sprites and templates, and the maps to read.
struct MapsToRead {
  // Owned by this object: made in the constructor, deleted with its contents in the destructor.
  fs::path root;
  MapsToRead() {
    // mkdtemp replaces the six X's in place with a unique suffix, so it needs a writable buffer;
    // `pattern` then holds the real path.
    std::string pattern = (fs::temp_directory_path() / "shardfall-mapbench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    const fs::path shipped = fs::path(SHARDFALL_SOURCE_DIR) / "Content";
    // Links are enough for folders that are only read. Maps is copied instead, because the
    // generated files go into Maps/Test and through a link would land in the shipped content.
    for (const char* folder : {"Sprites", "Templates", "Settings"}) fs::create_symlink(shipped / folder, root / folder);
    fs::copy(shipped / "Maps", root / "Maps", fs::copy_options::recursive);
    const std::string tmx = ReadAll(shipped / "Maps/Test/Stage1-1.tmx");
    WriteAll(root / "Maps/Test/Stage-csv.tmx", Reencode(tmx, "csv", eng::TileCompression::None));
    WriteAll(root / "Maps/Test/Stage-base64.tmx", Reencode(tmx, "base64", eng::TileCompression::None));
    WriteAll(root / "Maps/Test/Stage-gzip.tmx", Reencode(tmx, "base64", eng::TileCompression::Gzip));
    WriteAll(root / "Maps/Test/Stage-zstd.tmx", Reencode(tmx, "base64", eng::TileCompression::Zstd));
    Large();
  }
  ~MapsToRead() {
    std::error_code ec;
    // Removes the links themselves, not the folders they point to. The error code overload keeps a
    // failed removal from throwing out of a destructor.
    fs::remove_all(root, ec);
  }

  // 2000 x 400 tiles: a floor band and scattered platforms on one layer, a full backdrop on another.
  void Large() {
    const int w = 2000, h = 400;
    std::vector<uint32_t> terrain(size_t(w) * h, 0), backdrop(size_t(w) * h, 25);
    // Solid rows are 381 to 399, plus the first 12 columns of every 50 on each 37th row, row 0
    // included. Gids cycle through 1 to 5: at x = 11, y = 37 it is 1 + 48 % 5 = 4, while x = 12 on
    // that row stays 0, empty.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (y > h - 20 || (y % 37 == 0 && x % 50 < 12)) terrain[size_t(y) * w + size_t(x)] = 1 + (x + y) % 5;
    // Builds the JSON map around either form of layer data: a list of gids with an empty `extra`,
    // or an encoded string with `extra` naming its encoding and compression, merged into both
    // layers.
    auto tmj = [&](const eng::Json& a, const eng::Json& b, const eng::Json& extra) {
      eng::Json layerA = {
          {"type", "tilelayer"}, {"name", "Backdrop"},
          {"width", w},          {"height", h},
          {"data", a},           {"properties", {{{"name", "collision"}, {"type", "string"}, {"value", "none"}}}}};
      eng::Json layerB = {{"type", "tilelayer"}, {"name", "Terrain"}, {"width", w}, {"height", h}, {"data", b}};
      layerA.update(extra);
      layerB.update(extra);
      return eng::Json{{"type", "map"},
                       {"orientation", "orthogonal"},
                       {"width", w},
                       {"height", h},
                       {"tilewidth", 32},
                       {"tileheight", 32},
                       {"tilesets", {{{"firstgid", 1}, {"source", "../../Sprites/Tiles/Jungle.tsj"}}}},
                       {"layers", {layerA, layerB}}}
          .dump();
    };
    WriteAll(root / "Maps/Test/Large.tmj", tmj(backdrop, terrain, eng::Json::object()));
    WriteAll(root / "Maps/Test/Large-zlib.tmj", tmj(eng::EncodeBase64Tiles(backdrop, eng::TileCompression::Zlib),
                                                    eng::EncodeBase64Tiles(terrain, eng::TileCompression::Zlib),
                                                    {{"encoding", "base64"}, {"compression", "zlib"}}));
    // The XML twin of the JSON layers; `none` gives the backdrop the same collision property it
    // has there.
    auto layerXml = [&](const char* name, const std::string& attrs, const std::string& data, bool none) {
      return std::string(" <layer name=\"") + name + "\" width=\"" + std::to_string(w) + "\" height=\"" +
             std::to_string(h) + "\">" +
             (none ? "<properties><property name=\"collision\" value=\"none\"/></properties>" : "") + "<data " + attrs +
             ">\n" + data + "\n</data></layer>\n";
    };
    // The tileset path is relative to the map's folder, Maps/Test, as in the JSON form, but names
    // a file beside the map.
    auto tmx = [&](const std::string& attrs, const std::string& a, const std::string& b) {
      return "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" width=\"" + std::to_string(w) + "\" height=\"" +
             std::to_string(h) +
             "\" tilewidth=\"32\" tileheight=\"32\">\n <tileset firstgid=\"1\" source=\"Jungle.tsx\"/>\n" +
             layerXml("Backdrop", attrs, a, true) + layerXml("Terrain", attrs, b, false) + "</map>\n";
    };
    WriteAll(root / "Maps/Test/Large-csv.tmx",
             tmx("encoding=\"csv\"", eng::EncodeCsvTiles(backdrop, w), eng::EncodeCsvTiles(terrain, w)));
    // The file names come from the compression's name, and the benchmarks registered below open
    // them by those names.
    for (auto c : {eng::TileCompression::Zlib, eng::TileCompression::Zstd})
      WriteAll(root / ("Maps/Test/Large-" + std::string(eng::TileCompressionName(c)) + ".tmx"),
               tmx("encoding=\"base64\" compression=\"" + std::string(eng::TileCompressionName(c)) + "\"",
                   eng::EncodeBase64Tiles(backdrop, c), eng::EncodeBase64Tiles(terrain, c)));
  }
};

// Built on the first call and kept until exit, since the library may call a benchmark function
// several times while it settles the iteration count.
MapsToRead& Maps() {
  static MapsToRead maps;
  return maps;
}

void ReadAndImport(benchmark::State& state, const char* path) {
  // Builds the scratch folder before the timed loop, so that writing the maps is not measured.
  Maps();
  eng::Assets().SetContentRoot(Maps().root.string());
  size_t cells = 0;
  for (auto _ : state) {
    // Declared inside the loop so each pass starts empty; freeing them is therefore part of the
    // measured time.
    eng::TiledMap map;
    eng::ImportedMap imported;
    std::vector<std::string> errors;
    if (!eng::LoadTiledMap(path, map, errors) || !eng::ImportTiledMap(map, eng::MapPlacement{}, imported, errors)) {
      state.SkipWithError(errors.empty() ? "no map" : errors.front().c_str());
      // The loop has to be left by hand after SkipWithError, and returning also passes over the
      // counters.
      return;
    }
    // Reset each pass, so the counter gives one map's cells and not the sum over the iterations.
    cells = 0;
    for (const auto& l : map.tileLayers) cells += l.cells.size();
    benchmark::DoNotOptimize(imported.objects.size());
  }
  state.counters["tiles"] = static_cast<double>(cells);
  state.counters["fileKB"] = static_cast<double>(fs::file_size(Maps().root / path)) / 1024.0;
}

// The reading alone, where the formats differ: the import that follows is the same for all.
void ReadOnly(benchmark::State& state, const char* path) {
  Maps();
  eng::Assets().SetContentRoot(Maps().root.string());
  for (auto _ : state) {
    eng::TiledMap map;
    std::vector<std::string> errors;
    if (!eng::LoadTiledMap(path, map, errors)) {
      state.SkipWithError(errors.empty() ? "no map" : errors.front().c_str());
      return;
    }
    benchmark::DoNotOptimize(map.tileLayers.size());
  }
}

}  // namespace

// Paths are relative to the scratch root. The zlib case reads the copied Stage1-1.tmx directly, as
// that is the encoding the other variants are made from.
BENCHMARK_CAPTURE(ReadOnly, Stage1_1_tmj_as_shipped, "Maps/Stage1-1.tmj")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOnly, Stage1_1_tmx_csv, "Maps/Test/Stage-csv.tmx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOnly, Stage1_1_tmx_zlib, "Maps/Test/Stage1-1.tmx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOnly, Stage1_1_tmx_zstd, "Maps/Test/Stage-zstd.tmx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOnly, Large_tmj_list, "Maps/Test/Large.tmj")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOnly, Large_tmx_csv, "Maps/Test/Large-csv.tmx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOnly, Large_tmx_zlib, "Maps/Test/Large-zlib.tmx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOnly, Large_tmx_zstd, "Maps/Test/Large-zstd.tmx")->Unit(benchmark::kMillisecond);
// The same files with the import added, so the difference from the matching case above is the
// import's share. Plain base64, gzip and the large zlib JSON map are measured only here.
BENCHMARK_CAPTURE(ReadAndImport, Stage1_1_tmj_as_shipped, "Maps/Stage1-1.tmj")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadAndImport, Stage1_1_tmx_csv, "Maps/Test/Stage-csv.tmx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadAndImport, Stage1_1_tmx_base64, "Maps/Test/Stage-base64.tmx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadAndImport, Stage1_1_tmx_zlib, "Maps/Test/Stage1-1.tmx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadAndImport, Stage1_1_tmx_gzip, "Maps/Test/Stage-gzip.tmx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadAndImport, Stage1_1_tmx_zstd, "Maps/Test/Stage-zstd.tmx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadAndImport, Large_tmj_list, "Maps/Test/Large.tmj")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadAndImport, Large_tmj_zlib, "Maps/Test/Large-zlib.tmj")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadAndImport, Large_tmx_csv, "Maps/Test/Large-csv.tmx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadAndImport, Large_tmx_zlib, "Maps/Test/Large-zlib.tmx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadAndImport, Large_tmx_zstd, "Maps/Test/Large-zstd.tmx")->Unit(benchmark::kMillisecond);
