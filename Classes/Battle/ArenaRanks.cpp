// The arena's ranks list: one 140-point row a ranked player, the player's own row marked and
// scrolled into view, a challenge button on the rows the server lets the player fight.
#include <string>
#include <vector>

#include "Battle/Arena.h"
#include "Battle/ArenaRules.h"
#include "Frame/CheckedFormat.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/UserInfo.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/HasText.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"

namespace {
const eng::Color3B kArenaColour{139, 100, 50};
// The view's top edge lies 225 points under the screen's top and its height is the screen's less
// 310, so its bottom stays 85 points above the screen's lower edge: a screen height of 960 gives a
// view of 650, from 85 to 735.
constexpr float kListWidth = 595, kListTop = 225, kListBelowTop = 310;
constexpr int kListZ = 5;

const char* const kOwnStripe = "InterfaceUI/TitlePic/RegalStripe2.png";
const char* const kOpenStripe = "InterfaceUI/TitlePic/RegalStripe0.png";
const char* const kClosedStripe = "InterfaceUI/TitlePic/RegalStripe1.png";
const char* const kHead = "OtherPic/CardsHeadPic/h%d.pvr.ccz";
constexpr float kHeadScale = 0.7f;

// One row's nodes, its base at y 0 (the caller moves them up to the row's place). The stripe
// is chosen per row; the texts are filled in per row.
enum RowNode { kStripe, kHeadPicture, kHeadFrame, kNamePlate, kName, kLevelPlate, kLevel, kWins, kStreak, kRate,
               kRanking, kGain };
// Indexed by RowNode, so both must keep the same order and length; an entry put in here alone
// would shift texts and pictures to the wrong nodes.
const std::vector<layout::Row> kRowNodes = {
    layout::picture(kOpenStripe, {180, 20}, 0, layout::kNoTag, {0, 0}),
    layout::picture("", {80, 19}, 1, layout::kNoTag, {0, 0}),
    layout::picture("InterfaceUI/ControlPic/RichListBox.png", {67, 5}, 2, layout::kNoTag, {0, 0}),
    layout::picture("InterfaceUI/ControlPic/nameBg.png", {130, 12}, 3),
    layout::label("", "Arial", 20, {130, 12}, 4),
    layout::picture("InterfaceUI/ControlPic/lvBg.png", {166, 115}, 3),
    layout::label("", "Arial", 21, {166, 115}, 4),
    layout::label("", "Arial", 25, {200, 72}, 1).withColour(kArenaColour),
    layout::label("", "Arial", 25, {200, 31}, 1).withColour(kArenaColour),
    layout::label("", "Arial", 25, {375, 72}, 1).withColour(kArenaColour),
    layout::label("", "Arial", 30, {40, 65}, 1).withColour(kArenaColour),
    layout::label("", "Arial", 20, {367, 44}, 1, layout::kNoTag, {0, 0.5f}).withColour(kArenaColour),
};
const eng::Point kChallengeAt{480, 75};

std::string formatted(const char* pattern, int n) { return CheckedFormat::formatted(pattern, {n}); }

// Matches by nickname, and is false while the player's nickname is null or the row has none.
bool isOwnRow(const eng::Dictionary& row) {
    const eng::String* nickname = UserInfo::shareSingleton()->nickname.get();
    return nickname && row.hasKey("nickname") && row.stringForKey("nickname") == nickname->str();
}

void setText(eng::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<eng::HasText*>(node)) label->setString(text);
}
}  // namespace

// Rebuilds the list from ranks_. A list already on screen is replaced and an open shop layer is
// left alone; with no list there, the shop layer is the one removed, so the list takes its place.
void Arena::pvpCreateListLayer() {
    if (getChildByTag(kListLayerTag)) {
        removeChildByTag(kListLayerTag);
    } else {
        removeChildByTag(kShopLayerTag);
    }
    eng::Layer* layer = eng::Layer::create();
    addChild(layer, kListZ, kListLayerTag);

    const eng::Size w = eng::Director::instance().winSize();
    const int visible = ArenaRules::visibleRows(w.height);
    const int n = static_cast<int>(ranks_->count());
    auto* container = eng::Layer::create();
    // With 140-point rows, three players give a height of 420; an empty ranking gives 0 and a list
    // without rows.
    container->setContentSize({kListWidth, ArenaRules::kRowHeight * static_cast<float>(n)});
    MyScrollView* view = MyScrollView::create({kListWidth, w.height - kListBelowTop}, container);
    view->setDirection(kMyScrollViewDirectionVertical);
    view->ignoreAnchorPointForPosition(false);
    view->setAnchorPoint({0.5f, 1});
    view->setPosition(w.width / 2, w.height - kListTop);
    view->setDelegate(this);
    layer->addChild(view, 0, kListViewTag);

    auto* menu = eng::makeAutoreleased<MyMenu>();
    layout::menuAtOrigin(menu);
    const eng::Rect shown = view->getViewRect();
    menu->settingVisibleRect(static_cast<int>(shown.origin.x), static_cast<int>(shown.origin.y),
                             static_cast<int>(shown.size.width), static_cast<int>(shown.size.height));
    view->addChild(menu, 5);

    // Stays 0 when the player is not in the ranking. The first match wins if a nickname is listed
    // twice, though both rows get the own stripe.
    int ownRow = 0;
    for (int i = 1; i <= n; ++i) {
        addRankRow(container, menu, i, n);
        const auto* row = ranks_->at<eng::Dictionary>(static_cast<std::size_t>(i - 1));
        if (ownRow == 0 && row && isOwnRow(*row)) ownRow = i;
    }
    view->setContentOffset({0, ArenaRules::ownRowOffset(ownRow, n, visible)});
}

// Lays out one row, counted from 1 at the top, and its challenge button if it has one. The row's
// pictures and texts go to the container and the button to the shared menu, so both have to use
// the same y.
void Arena::addRankRow(eng::Node* container, eng::Node* menu, int i, int n) {
    const auto* row = ranks_->at<eng::Dictionary>(static_cast<std::size_t>(i - 1));
    if (!row) return;
    // Heights grow upwards, so the first row gets the largest y: with five rows, row 1 lies at 560
    // and row 5 at 0.
    const float y = ArenaRules::kRowHeight * static_cast<float>(n - i);
    const bool challengeable = ArenaRules::isChallengeable(*row);
    // A copy, because the stripe and the head are set per row and the shared template must stay as
    // it is.
    std::vector<layout::Row> rows = kRowNodes;
    rows[kStripe] = rows[kStripe].withFile(isOwnRow(*row) ? kOwnStripe : challengeable ? kOpenStripe : kClosedStripe);
    // Kept in a named string because withFile() is handed just a pointer to its characters, and
    // place() runs further down.
    const std::string head = numberedName(kHead, row->intForKey("head"));
    rows[kHeadPicture] = rows[kHeadPicture].withFile(head.c_str());
    eng::Node* group = eng::Node::create();
    group->setPosition(0, y);
    container->addChild(group);
    const layout::Placed placed = layout::place(group, rows);
    placed.at(kHeadPicture)->setScale(kHeadScale);
    setText(placed.at(kName), row->stringForKey("nickname"));
    setText(placed.at(kLevel), std::to_string(row->intForKey("level")));
    setText(placed.at(kWins), formatted("胜次: %d", row->intForKey("pvpWin")));
    setText(placed.at(kStreak), formatted("连胜: %d", row->intForKey("pvpTotalTimes")));
    setText(placed.at(kRate), formatted("胜率: %d", row->intForKey("winRate")));
    setText(placed.at(kRanking), std::to_string(row->intForKey("pvpRanking")));
    setText(placed.at(kGain), formatted("积分增值 %d", row->intForKey("ablePoints")));
    if (!challengeable) return;
    // clickChallengeButton() sends this id as the opponent, so a row without it gets no button.
    if (!row->hasKey("id")) {
        eng::log("竞技场：排行第%d行没有 \"id\"，不能挑战", i);
        return;
    }
    auto* dare = eng::MenuItemImage::create("InterfaceUI/ControlPic/Dare0.png", "InterfaceUI/ControlPic/Dare1.png",
                                            eng::bindWeak(this, &Arena::clickChallengeButton));
    dare->setAnchorPoint({0, 0});
    dare->setPosition(kChallengeAt.x, y + kChallengeAt.y);
    // The row number as tag is how clickChallengeButton() finds the entry again.
    menu->addChild(dare, 0, i);
}
