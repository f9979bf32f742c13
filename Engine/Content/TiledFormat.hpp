#pragma once
// The map editor's file formats, brought to one form before the map reader
// sees them.
//
// The editor saves maps, tilesets and object templates either as XML (.tmx,
// .tsx, .tx) or as JSON (.tmj, .tsj, .tj; .json too). Both describe the same
// things, so an XML file is turned here into the JSON the editor would have
// written for it, and the reader (TiledMap.hpp) has one set of rules for
// both: whatever it accepts, refuses or reports for a .tmj holds for the
// .tmx twin, with the same messages naming the same file.
//
// What an XML file may be, on top of the limits every content file has (a
// regular file of at most 32 MB under the content root):
//   - well-formed XML with no document type declaration: the editor never
//     writes one, and refusing it keeps out entity expansion ("XML bombs");
//   - nested at most kMaxContentJsonDepth elements deep.
// XML attributes are text; each one the reader reads is turned into the
// JSON type the editor's JSON export uses for it (a number, true/false), and
// left as text when it does not read as one, so the reader's typed reads
// report it as they would in a .tmj ("'width': expected a whole number, not
// text"). Tile data stays as the file holds it (CSV text, base64 text, or a
// list for the old one-element-per-tile form) and is decoded by the reader,
// whose messages name the layer.
//
// Tile data: a list of gids (JSON), CSV text, or base64 of little-endian
// 32-bit gids, uncompressed or compressed with zlib, gzip or Zstandard. A
// layer's data decodes to exactly the gids its size calls for: the
// decompressors never produce more than that many bytes, so no small file
// can unpack into a large one ("zip bombs"), and a stream that stops short,
// runs on past the layer or is not valid data is refused with what was wrong.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Json.hpp"

namespace eng {

// By the file's extension: .tmx, .tsx and .tx are XML; anything else is JSON.
bool IsTiledXmlFile(std::string_view path);

// Reads a map, tileset or template file at content path `path` in either
// format into its JSON form. False with `error` set (the path not repeated):
// "not well-formed XML at line 3: ...", "nests more than 128 ...".
bool ReadTiledDocument(const std::string& path, Json& out, std::string& error);

// The JSON form of an XML map, tileset or template held in `text`.
bool TiledXmlToJson(std::string_view text, Json& out, std::string& error);

enum class TileCompression { None, Zlib, Gzip, Zstd };

// "" → None, "zlib", "gzip", "zstd"; false for another word.
bool ParseTileCompression(std::string_view word, TileCompression& out);
const char* TileCompressionName(TileCompression c);  // "", "zlib", ...

// Base64 tile data (whitespace allowed, as the XML form indents it),
// decompressed as `compression` says, into exactly `count` gids. False with
// `error` set ("zlib data is truncated", "decompresses to more than the 64
// tiles of this block").
bool DecodeBase64Tiles(std::string_view text, TileCompression compression, std::size_t count,
                       std::vector<uint32_t>& out, std::string& error);
// CSV tile data ("1,2,0,\n3,4,0"): whole numbers from 0 to 2^32-1.
bool DecodeCsvTiles(std::string_view text, std::size_t count, std::vector<uint32_t>& out, std::string& error);

// The other way, for the converter and for tests: base64 of the gids
// compressed as asked, and CSV with one row of `width` gids a line.
std::string EncodeBase64Tiles(const std::vector<uint32_t>& gids, TileCompression compression);
std::string EncodeCsvTiles(const std::vector<uint32_t>& gids, int width);

}  // namespace eng
