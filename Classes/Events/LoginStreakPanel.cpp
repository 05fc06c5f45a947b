/*
 * Draws the login days on a board, one cell per entry of "activities", placed by the entry's
 * position in the list. build sets up the board, one menu for the claim buttons and the hint
 * animation's frames, then addDay draws a cell by its status with its first award. A claimable
 * cell has two separate nodes, a button in the menu and a looping hint on the board; their tags
 * differ by kHintTagOffset. awardClaimed uses that offset to remove the hint and mark the cell
 * without rebuilding the panel.
 */
#include "Events/LoginStreakPanel.h"

#include "Events/ActivityLayer.h"
#include "Events/ActivityRules.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "engine/base/Log.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/ui/LabelTTF.h"

namespace {
using panelparts::cornerPicture;
using panelparts::picture;
using panelparts::top;
const char* const kTitle = "InterfaceUI/ActivityPic/ContinuousLoginTitel.png";
const char* const kBoard = "InterfaceUI/ActivityPic/qrzyDT.png";
const char* const kBoardMark = "InterfaceUI/ActivityPic/qrzySZ.png";
const char* const kCountdown = "InterfaceUI/ActivityPic/LoginCountdown.png";
const char* const kCell[] = {"InterfaceUI/ActivityPic/qrzyAN0.png", "InterfaceUI/ActivityPic/qrzyAN1.png"};
const char* const kNotYet = "InterfaceUI/ActivityPic/qrddl.png";
const char* const kClaimed = "InterfaceUI/ActivityPic/ylq.png";
const char* const kHintSheet = "WorldUI/tiXing.plist";
// Bottom left corners of seven cells, in day order; addDay offsets everything in a cell from its
// corner.
const eng::Point kCells[] = {{165, 440}, {304, 424}, {440, 440}, {578, 460}, {208, 133}, {379, 116}, {538, 145}};
constexpr int kCardReward = 40;
const eng::Color3B kDayColour{139, 0, 0};
enum Row { kTitleRow, kBoardRow, kCountdownRow };
std::vector<layout::Row> rows() {
    return {
        layout::picture(kTitle, {80, 28}).fromTopLeft(),
        layout::picture(kBoard, panelparts::topCentre(0, 230), 0, layout::kNoTag, {0.5f, 1}),
        layout::picture(kCountdown, panelparts::topCentre(0, 244)),
    };
}
}  // namespace

LoginStreakPanel* LoginStreakPanel::create(ActivityLayer* screen) {
    return eng::makeAutoreleased<LoginStreakPanel>(screen);
}

eng::Point LoginStreakPanel::cellCorner(std::size_t day) {
    // last is 6 here, so day 2 gives {440, 440} and day 9 gives {538, 145}; the index never leaves
    // the table.
    constexpr std::size_t last = sizeof kCells / sizeof kCells[0] - 1;
    return kCells[day < last ? day : last];
}

void LoginStreakPanel::build(eng::Dictionary* reply) {
    eng::Node* board = layout::place(this, rows()).at(kBoardRow);
    if (!board) return;
    picture(kBoardMark, {435, 530}, board, 99);
    MyMenu* claims = MyMenu::create();
    layout::menuAtOrigin(claims);
    board->addChild(claims);
    // Loaded before the days, because addDay may start the hint loop at once.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kHintSheet);
    const eng::Array* days = reply->get<eng::Array>("activities");
    if (!days) eng::log("LoginStreakPanel: the reply has no \"activities\"");
    // An entry that is no dictionary leaves its cell empty; the later days keep their own places.
    for (std::size_t i = 0; days && i < days->count(); ++i)
        if (const auto* day = dynamic_cast<const eng::Dictionary*>(days->objectAtIndex(i)))
            addDay(day, cellCorner(i), board, claims);
}

void LoginStreakPanel::addDay(const eng::Dictionary* day, const eng::Point& at, eng::Node* board, MyMenu* claims) {
    const float x = at.x, y = at.y;
    const int id = day->intForKey("id");
    switch (day->intForKey("status")) {
        case -1:
            cornerPicture(kCell[0], at, board);
            cornerPicture(kNotYet, {x + 38, y + 140}, board);
            break;
        case 0: {
            eng::MenuItemImage* claim = eng::MenuItemImage::create(kCell[0], kCell[1]);
            // The same corner anchor as the cell pictures, so the button covers the place where
            // the other states draw kCell[0].
            claim->setAnchorPoint({0, 0});
            claim->setPosition(at);
            claim->setTag(id);
            claim->setTarget(screen(), &ActivityLayer::serverRequestsReceiveAwards);
            claims->addChild(claim);
            eng::Sprite* hint = panelparts::loopingFrames("tiXing", 10, 0.1f);
            hint->setPosition({x + 64, y + 86});
            board->addChild(hint, 3, id + kHintTagOffset);
            break;
        }
        case 1:
            cornerPicture(kCell[0], at, board);
            cornerPicture(kClaimed, {x + 30, y + 62}, board, 3);
            break;
        default: cornerPicture(kCell[0], at, board);
    }
    eng::LabelTTF* name = panelparts::label("第" + std::to_string(day->intForKey("param1")) + "天", 22,
                                            {x + 65, y + 196}, board, 1);
    name->setColor(kDayColour);
    const eng::Array* awards = day->get<eng::Array>("awards");
    // Just the first award is shown; with an empty or missing list the cell ends here with its
    // name.
    const auto* award = awards && awards->count() ? dynamic_cast<const eng::Dictionary*>(awards->objectAtIndex(0)) : nullptr;
    if (!award) return;
    const int type = award->intForKey("type"), realId = award->intForKey("realId");
    const std::string icon = ActivityRules::picAddress(type, award->intForKey("paramInt"), realId);
    // A card with a real id gets its head and stars; type 40 with id 0 is drawn as a plain icon.
    // Both kinds get the quantity.
    if (type == kCardReward && realId != 0) {
        if (eng::Sprite* head = cornerPicture(icon, {x + 28, y + 48.5f}, board, 1)) {
            head->setScale(0.54f);
            panelparts::addStars(head, realId, 110, 2);
        }
    } else if (eng::Sprite* sprite = cornerPicture(icon, {x + 33, y + 53}, board, 1)) {
        sprite->setScale(0.7f);
    }
    panelparts::label(std::to_string(award->intForKey("quantity")), 18, {x + 100, y + 50}, board, 3, {1, 0});
}

void LoginStreakPanel::awardClaimed(eng::MenuItem* button) {
    // The button lies in the claims menu and the menu on the board, so two steps up reach the node
    // that holds the hint.
    eng::Node* menu = button->getParent();
    eng::Node* cell = menu ? menu->getParent() : nullptr;
    if (!cell) return;
    cell->removeChildByTag(button->getTag() + kHintTagOffset, true);
    // The button's position is its cell's corner, so the mark lands where status 1 draws it: {165,
    // 440} gives {195, 502}.
    const eng::Point at = button->getPosition();
    cornerPicture(kClaimed, {at.x + 30, at.y + 62}, cell, 3);
}
