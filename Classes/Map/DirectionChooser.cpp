/*
 * Reads the ways out of a board square and turns them into tappable arrow buttons. waysOf gives a
 * list in the form addArrows takes, and addArrows looks each way up in kArrows for its two sprite
 * frames and its place beside the piece. The frames are fetched by name from the shared
 * SpriteFrameCache, so they have to be loaded beforehand.
 */
#include "Map/DirectionChooser.h"

#include "Frame/Globals.h"
#include "Map/BoardSquares.h"
#include "engine/base/Values.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/platform/SpriteFrameCache.h"

namespace {
struct Arrow {
    int direction;
    const char* normal;
    const char* selected;
    eng::Point fromPiece;
};
const Arrow kArrows[] = {
    {1, "selectDir1.png", "selectDir1a.png", {95, 55}},
    {2, "selectDir2.png", "selectDir2a.png", {-15, 55}},
    {3, "selectDir3.png", "selectDir3a.png", {100, -10}},
    {4, "selectDir4.png", "selectDir4a.png", {-20, -10}},
};
}  // namespace

namespace DirectionChooser {

std::vector<int> waysOf(int position) {
    std::vector<int> ways;
    const eng::Dictionary* square = BoardSquares(posGlobal_array.get()).squareAt(position);
    const eng::Array* way = square ? square->get<eng::Array>("way") : nullptr;
    if (!way) return ways;
    for (const auto& object : *way) ways.push_back(eng::readInt(object.get()));
    return ways;
}

void addArrows(eng::Menu* menu, const std::vector<int>& ways, int leftOut, const eng::Point& piece,
               const eng::MenuItem::Callback& onChoose) {
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    for (const int way : ways) {
        if (way == leftOut) continue;
        for (const Arrow& arrow : kArrows) {
            // A way with no row in kArrows adds no button. With ways {1, 3} and leftOut 1, one
            // arrow is added, at the piece's point plus (100, -10).
            if (arrow.direction != way) continue;
            eng::MenuItemImage* item = eng::MenuItemImage::create();
            item->setNormalSpriteFrame(frames.spriteFrameByName(arrow.normal));
            item->setSelectedSpriteFrame(frames.spriteFrameByName(arrow.selected));
            item->setCallback(onChoose);
            item->setTag(way);
            item->setPosition(piece + arrow.fromPiece);
            menu->addChild(item);
        }
    }
}

}  // namespace DirectionChooser
