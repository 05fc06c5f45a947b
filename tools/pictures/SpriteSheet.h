#pragma once
// A sprite sheet: plain frames packed row by row into one RGBA texture, and the property list
// (format 2) that names each frame's rectangle in it, as the engine's sprite-frame cache reads.
#include <string>
#include <vector>

#include "Panel.h"

class SpriteSheet {
public:
    SpriteSheet(std::string plist, std::string texture) : plist_(std::move(plist)), texture_(std::move(texture)) {}

    // Frame names may hold ranges, "wait{1..4}{1..8}.png", one frame per name they spell.
    static std::vector<std::string> expandRanges(const std::string& pattern);
    void add(const Panel& frame) { frames_.push_back(frame); }
    bool empty() const { return frames_.empty(); }
    // Writes the texture and the plist below `folder`; false when a file cannot be written.
    bool write(const std::string& folder) const;

private:
    struct Placed {
        const Panel* frame;
        int x, y;
    };
    static constexpr int kTextureWidth = 2048;  // the widest row
    static constexpr int kGap = 2;

    std::vector<Placed> pack(int* width, int* height) const;
    std::string plistText(const std::vector<Placed>& placed, int width, int height) const;

    std::string plist_;
    std::string texture_;
    std::vector<Panel> frames_;
};
