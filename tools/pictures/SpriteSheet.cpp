/*
 * Lays out a sheet's frames, draws each into a shared RGBA texture and describes their places in a
 * property list. Packing comes first, because both the pixel copy and the list use its positions
 * and total size. The placements point into the sheet's own frame list, so they hold only while
 * that list is unchanged.
 */
#include "SpriteSheet.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "PngWriter.h"

// Expands the first range and recurses on the text after it, so the leftmost number changes
// slowest: "w{1..2}{3..4}" gives w13, w14, w23, w24. Text without a complete range comes back as
// it is, and a range whose start exceeds its end gives no names. Numbers are written without
// leading zeros.
std::vector<std::string> SpriteSheet::expandRanges(const std::string& pattern) {
    const std::size_t open = pattern.find('{');
    const std::size_t dots = pattern.find("..", open);
    const std::size_t close = pattern.find('}', open);
    if (open == std::string::npos || dots == std::string::npos || close == std::string::npos || dots > close)
        return {pattern};
    const int first = std::atoi(pattern.substr(open + 1, dots - open - 1).c_str());
    const int last = std::atoi(pattern.substr(dots + 2, close - dots - 2).c_str());
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) {
        for (const std::string& rest : expandRanges(pattern.substr(close + 1)))
            names.push_back(pattern.substr(0, open) + std::to_string(n) + rest);
    }
    return names;
}

// Fills rows left to right in the order the frames were added, without sorting them. With no
// frames both sizes come out as zero, which the writer refuses.
std::vector<SpriteSheet::Placed> SpriteSheet::pack(int* width, int* height) const {
    std::vector<Placed> placed;
    int x = 0, y = 0, rowHeight = 0;
    *width = 0;
    for (const Panel& frame : frames_) {
        // Three frames 1000 wide start at 0, 1002 and, as 2004 + 1000 exceeds 2048, at 0 in the
        // next row. Testing x > 0 keeps a frame wider than the limit from opening an empty row
        // first; it widens the texture instead.
        if (x > 0 && x + frame.width > kTextureWidth) {
            x = 0;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        placed.push_back({&frame, x, y});
        *width = std::max(*width, x + frame.width);
        x += frame.width + kGap;
        rowHeight = std::max(rowHeight, frame.height);
    }
    *height = y + rowHeight;
    return placed;
}

std::string SpriteSheet::plistText(const std::vector<Placed>& placed, int width, int height) const {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (const Placed& p : placed) {
        const Panel& f = *p.frame;
        out << "<key>" << f.name << "</key>\n<dict>"
            << "<key>frame</key><string>{{" << p.x << "," << p.y << "},{" << f.width << "," << f.height << "}}</string>"
            << "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
            << "<key>sourceSize</key><string>{" << f.width << "," << f.height << "}</string></dict>\n";
    }
    // Only the part after the last slash is recorded, so "ui/cards.png" is listed as "cards.png".
    const std::size_t slash = texture_.rfind('/');
    const std::string textureName = slash == std::string::npos ? texture_ : texture_.substr(slash + 1);
    out << "</dict>\n<key>metadata</key>\n<dict><key>format</key><integer>2</integer>"
        << "<key>textureFileName</key><string>" << textureName << "</string>"
        << "<key>size</key><string>{" << width << "," << height << "}</string></dict>\n</dict>\n</plist>\n";
    return out.str();
}

bool SpriteSheet::write(const std::string& folder) const {
    int width = 0, height = 0;
    const std::vector<Placed> placed = pack(&width, &height);
    if (width <= 0 || height <= 0) return false;
    // Starts fully transparent, which is what the gaps and unused row ends remain.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    for (const Placed& p : placed) {
        const Panel& f = *p.frame;
        const std::vector<std::uint8_t> drawn = f.draw();
        // Must be the count the frame was drawn with, since it sets the source stride.
        // Three-channel frames gain an alpha of 255 below.
        const int channels = f.channels();
        for (int row = 0; row < f.height; ++row) {
            for (int column = 0; column < f.width; ++column) {
                const std::uint8_t* from = &drawn[(static_cast<std::size_t>(row) * f.width + column) * channels];
                std::uint8_t* to = &pixels[(static_cast<std::size_t>(p.y + row) * width + p.x + column) * 4];
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
                to[3] = channels == 4 ? from[3] : 255;
            }
        }
    }
    const std::string texturePath = folder + "/" + texture_;
    const std::string plistPath = folder + "/" + plist_;
    makeFolders(texturePath);
    makeFolders(plistPath);
    // The texture goes first, so if it fails no property list is written for it.
    if (!PngWriter::write(texturePath, width, height, 4, pixels)) return false;
    std::ofstream plist(plistPath, std::ios::binary);
    plist << plistText(placed, width, height);
    return static_cast<bool>(plist);
}
