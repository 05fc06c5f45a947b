// saga-pictures: draws the sample content's pictures of a table into a folder.
//
//   saga-pictures <table> <output folder>
//
// Table lines ('#' starts a comment):
//   <picture name> <width> <height> <rrggbb or rrggbbaa> [<style> [<words>...]]
//       a picture, written as a PNG under the name given (whatever its extension: the engine
//       reads pictures by header): without a style that colour with a darker border (aa: the
//       fill's opacity); the styles (frame, button, text, card, head, dice) are in Artwork.h;
//   sheet <plist name> <texture name>
//       starts a sprite sheet; the frame lines after it belong to it until the next sheet or
//       plain picture line;
//   frame <frame name> <width> <height> <rrggbb[aa]> [<style> [<words>...]]
//       a frame of the current sheet, drawn as a picture is; "{1..8}" in the name makes one
//       frame per number;
//   board <tile name with %d> <squares table> <grass rrggbb> <grass rrggbb>, then square lines
//       the board's tiles with their road squares (see BoardTiles.h);
//   charmap <picture name> <cell width> <cell height> <characters> <rrggbb>
//       a char map of the characters drawn in a dot font, one cell each, in one row.
// Folders are created as needed.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "BoardTiles.h"
#include "CharMap.h"
#include "Panel.h"
#include "PngWriter.h"
#include "SpriteSheet.h"

namespace {
std::string firstWord(const std::string& line) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    return word;
}

class TableDrawer {
public:
    TableDrawer(std::string table, std::string folder) : table_(std::move(table)), folder_(std::move(folder)) {}

    int run() {
        std::ifstream in(table_);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", table_.c_str());
            return 1;
        }
        std::string line;
        while (std::getline(in, line)) {
            ++number_;
            const std::size_t start = line.find_first_not_of(" \t\r");
            if (start == std::string::npos || line[start] == '#') continue;
            if (!drawLine(line)) return 1;
        }
        return finishSheet() && finishBoard() ? 0 : 1;
    }

private:
    bool fail(const char* expected) const {
        std::fprintf(stderr, "%s:%d: expected %s\n", table_.c_str(), number_, expected);
        return false;
    }

    bool drawLine(const std::string& line) {
        const std::string kind = firstWord(line);
        if (kind == "sheet") return finishBoard() && startSheet(line);
        if (kind == "frame") return addFrame(line);
        if (kind == "square") return addSquareKind(line);
        if (!finishSheet() || !finishBoard()) return false;
        if (kind == "board") return startBoard(line);
        if (kind == "charmap") return drawCharMap(line);
        return drawPanel(line);
    }

    bool startSheet(const std::string& line) {
        if (!finishSheet()) return false;
        std::istringstream words(line);
        std::string kind, plist, texture;
        if (!(words >> kind >> plist >> texture) || plist.find("..") != std::string::npos ||
            texture.find("..") != std::string::npos || plist[0] == '/' || texture[0] == '/')
            return fail("\"sheet <plist> <texture>\"");
        sheet_ = std::make_unique<SpriteSheet>(plist, texture);
        return true;
    }

    bool addFrame(const std::string& line) {
        std::istringstream words(line);
        std::string kind, pattern, size;
        if (!sheet_ || !(words >> kind >> pattern)) return fail("\"frame <name> <width> <height> <rrggbb[aa]>\" after a sheet line");
        const std::string rest = line.substr(line.find(pattern) + pattern.size());
        for (const std::string& name : SpriteSheet::expandRanges(pattern)) {
            Panel frame;
            if (!Panel::parse(name + rest, &frame)) return fail("\"frame <name> <width> <height> <rrggbb[aa]>\"");
            sheet_->add(frame);
        }
        return true;
    }

    bool finishSheet() {
        if (!sheet_) return true;
        const bool written = !sheet_->empty() && sheet_->write(folder_);
        sheet_.reset();
        if (!written) std::fprintf(stderr, "%s:%d: a sheet without frames or not writable\n", table_.c_str(), number_);
        return written;
    }

    bool startBoard(const std::string& line) {
        board_ = std::make_unique<BoardTiles>();
        std::string error;
        const std::size_t slash = table_.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : table_.substr(0, slash);
        if (!board_->parse(line, folder, &error)) return fail(error.c_str());
        return true;
    }

    bool addSquareKind(const std::string& line) {
        if (!board_ || !board_->addKind(line)) return fail("\"square <type> <rrggbb>\" after a board line");
        return true;
    }

    bool finishBoard() {
        if (!board_) return true;
        const bool written = board_->write(folder_);
        board_.reset();
        return written || fail("writable board tiles");
    }

    bool drawCharMap(const std::string& line) {
        CharMap map;
        if (!CharMap::parse(line, &map)) return fail("\"charmap <name> <cell width> <cell height> <characters> <rrggbb>\"");
        const std::string path = folder_ + "/" + map.name;
        makeFolders(path);
        return PngWriter::write(path, map.width(), map.cellHeight, 4, map.draw()) || fail("a writable char map");
    }

    bool drawPanel(const std::string& line) {
        Panel panel;
        if (!Panel::parse(line, &panel)) return fail("\"<name> <width> <height> <rrggbb[aa]>\"");
        const std::string path = folder_ + "/" + panel.name;
        makeFolders(path);
        return PngWriter::write(path, panel.width, panel.height, panel.channels(), panel.draw()) ||
               fail("a writable picture");
    }

    std::string table_;
    std::string folder_;
    int number_ = 0;
    std::unique_ptr<SpriteSheet> sheet_;
    std::unique_ptr<BoardTiles> board_;
};
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <table> <output folder>\n", argv[0]);
        return 2;
    }
    return TableDrawer(argv[1], argv[2]).run();
}
