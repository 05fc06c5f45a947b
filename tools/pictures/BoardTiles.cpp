/*
 * Draws the board as separate tile pictures with the road's squares on them. parse comes first, as
 * it sets the name pattern and grass colours and loads the squares; addKind then adds colours by
 * type, and write draws and saves one tile after another. Every tile goes through the whole list
 * of squares and keeps those that reach into it, so a diamond on a border appears partly on each
 * tile it touches.
 */
#include "BoardTiles.h"

#include <cjson/cJSON.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Artwork.h"
#include "Map/BoardGeometry.h"
#include "Panel.h"
#include "PngWriter.h"

namespace {
// The square's diamond around the point the touch inverse reads as its centre, a little inside
// the grid's cell so that neighbours stay apart.
constexpr double kCentreRight = 27.5;
constexpr double kCentreUp = 21.5;
constexpr double kHalfWidth = 52;
constexpr double kHalfHeight = 29;
constexpr unsigned kUnknownKind = 0x909090;

// Table values may be numbers or numbers in quotes; a missing or other value counts as 0.
int intOf(const cJSON* item) {
    if (cJSON_IsNumber(item)) return item->valueint;
    if (cJSON_IsString(item)) return std::atoi(item->valuestring);
    return 0;
}
}  // namespace

bool BoardTiles::parse(const std::string& line, const std::string& tableFolder, std::string* error) {
    std::istringstream words(line);
    std::string kind, table, first, second;
    int alpha = -1;
    // The name is a format: it holds "%d" once and no other "%".
    const auto onlyNumber = [](const std::string& name) {
        // write hands the name to snprintf as its format with a single int, so exactly one "%d"
        // may stand in it: "a%d.png" passes, "a%d%s.png" and "a%%.png" do not.
        const std::size_t at = name.find('%');
        return at != std::string::npos && name.compare(at, 2, "%d") == 0 && name.find('%', at + 1) == std::string::npos;
    };
    if (!(words >> kind >> pattern_ >> table >> first >> second) || !onlyNumber(pattern_) ||
        pattern_.find("..") != std::string::npos || pattern_[0] == '/' || table.find("..") != std::string::npos ||
        !Panel::parseColour(first, &grass_[0], &alpha) || !Panel::parseColour(second, &grass_[1], &alpha)) {
        *error = "\"board <tile name with %d> <squares table> <grass rrggbb> <grass rrggbb>\"";
        return false;
    }
    return readSquares(tableFolder + "/" + table, error);
}

bool BoardTiles::readSquares(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    cJSON* root = cJSON_Parse(text.str().c_str());
    // A file that cannot be opened gives empty text, which parses to null and ends here with the
    // same error as bad JSON. cJSON_Delete accepts null.
    if (!cJSON_IsArray(root)) {
        cJSON_Delete(root);
        *error = "a squares table (a JSON list) at " + path;
        return false;
    }
    const cJSON* row = nullptr;
    cJSON_ArrayForEach(row, root) {
        Square square;
        square.position = intOf(cJSON_GetObjectItemCaseSensitive(row, "id"));
        square.type = intOf(cJSON_GetObjectItemCaseSensitive(row, "type"));
        const cJSON* name = cJSON_GetObjectItemCaseSensitive(row, "name");
        if (cJSON_IsString(name)) square.name = name->valuestring;
        // Rows whose position is not on the board are skipped without an error. The name was
        // copied into the square, so it outlives the tree deleted below.
        if (BoardGeometry::isOnBoard(square.position)) squares_.push_back(square);
    }
    cJSON_Delete(root);
    return true;
}

// The first word is read only to step over it. A second line for the same type replaces its
// colour, and a line that fails changes nothing.
bool BoardTiles::addKind(const std::string& line) {
    std::istringstream words(line);
    std::string kind, colour;
    int type = 0, alpha = -1;
    unsigned value = 0;
    if (!(words >> kind >> type >> colour) || !Panel::parseColour(colour, &value, &alpha)) return false;
    kinds_[type] = value;
    return true;
}

std::vector<std::uint8_t> BoardTiles::drawTile(int tile) const {
    const double size = BoardGeometry::kTileSize;
    artwork::Canvas canvas(static_cast<int>(size), static_cast<int>(size));
    cairo_t* cr = canvas.cr();
    // Tiles count from 1, so odd ones take the first grass colour and even ones the second.
    const artwork::Rgb grass = artwork::Rgb::of(grass_[(tile - 1) % 2]);
    artwork::setColour(cr, grass);
    cairo_paint(cr);
    // The board's points (y up) as this tile's pixels (y down).
    const eng::Point corner = BoardGeometry::posTransformPoint(tile);
    const auto pixelX = [&](double x) { return x - corner.x; };
    // A point at the height of the tile's corner lands on the bottom edge, at size, and one a full
    // tile higher lands at 0.
    const auto pixelY = [&](double y) { return size - (y - corner.y); };
    for (const Square& square : squares_) {
        const eng::Point reference = BoardGeometry::roadPosTransformPoint(square.position);
        const double cx = pixelX(reference.x + kCentreRight), cy = pixelY(reference.y + kCentreUp);
        // The centre may lie outside the tile by up to half a diamond and the square still be
        // drawn; cairo cuts off what falls outside.
        if (cx < -kHalfWidth || cy < -kHalfHeight || cx > size + kHalfWidth || cy > size + kHalfHeight) continue;
        const auto found = kinds_.find(square.type);
        const artwork::Rgb colour = artwork::Rgb::of(found == kinds_.end() ? kUnknownKind : found->second);
        cairo_move_to(cr, cx, cy - kHalfHeight);
        cairo_line_to(cr, cx + kHalfWidth, cy);
        cairo_line_to(cr, cx, cy + kHalfHeight);
        cairo_line_to(cr, cx - kHalfWidth, cy);
        cairo_close_path(cr);
        artwork::setColour(cr, colour);
        cairo_fill_preserve(cr);
        artwork::setColour(cr, artwork::Rgb::of(0xfff4d8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        artwork::centredText(cr, square.name, cx, cy, 17, kHalfWidth * 1.3, artwork::Rgb::of(0xfff4d8),
                             colour.scaled(0.4));
    }
    // The grass covers the whole canvas opaquely, so three channels lose nothing.
    return canvas.pixels(3);
}

bool BoardTiles::write(const std::string& folder) const {
    for (int tile = 1; tile <= BoardGeometry::kTileCount; ++tile) {
        char name[512];
        std::snprintf(name, sizeof name, pattern_.c_str(), tile);
        const std::string path = folder + "/" + name;
        // The pattern may itself contain folders, so they are made from the full path before the
        // picture is written.
        makeFolders(path);
        const int size = static_cast<int>(BoardGeometry::kTileSize);
        // Stops at the first tile that fails; those written before it stay on disk.
        if (!PngWriter::write(path, size, size, 3, drawTile(tile))) return false;
    }
    return true;
}
