/*
 * Builds the top of the HUD in three steps that must keep their order: the backdrop first, because
 * the width of its top-left frame fixes headAt_, then the head button and the player block, which
 * are both placed around that point. The nodes are hung on hud_, while the gauges that change
 * later are also kept as plain pointers. fill() hands those pointers over, so it has something to
 * give only after build() has run. Values are read from the shared UserInfo at build time, and
 * nothing here refreshes them afterwards.
 */
#include "Map/HudPlayerBar.h"

#include <string>
#include <vector>

#include "Frame/BarPercent.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/UserInfo.h"
#include "Map/MainInterface.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/Layout.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"

namespace {

constexpr float W = layout::kDesignWidth;
constexpr float H = layout::kDesignHeight;
const char* const kFont = "Arial";
const char* const kDigits = "battle/costFont.png";
constexpr unsigned kDigitWidth = 30, kDigitHeight = 44;
// The digit picture begins at '/', the character just before '0' in ASCII, so '0' is its second
// cell. Changing the picture's first glyph means changing this too, or each digit shows its
// neighbour.
constexpr char kFirstDigit = '/';

// The backdrop: frames at the corners, the strip behind the top row (placed by its width).
enum BackdropRow { kTopRightRow, kButtonStripRow, kBottomLeftRow, kTopLeftRow };
const std::vector<layout::Row> kBackdropRows = {
    layout::picture("MainUI/main_beijing1.png", {W, H}, 0, layout::kNoTag, {1, 1}),
    layout::picture("MainUI/main_beijing2.png", {W, H - 105}, 0, layout::kNoTag, {0, 0.5f}),
    layout::picture("MainUI/main_beijing3.png", {0, 0}, 0, layout::kNoTag, {0, 0}),
    layout::picture("MainUI/main_beijing5.png", {0, H}, 0, layout::kNoTag, {0, 1}),
};

// The head's button, its picture the player's head; placed by the top-left frame's width.
const layout::Row kHeadRow = layout::button("", "", {0, 0}, 0, MainInterface::kHeadTag);
const char* const kHeadPicture = "OtherPic/CardsHeadPic/h%d.pvr.ccz";
constexpr float kHeadScale = 0.75f;
const eng::Point kHeadFromTopLeftFrame{-17, -60};  // x from the frame's middle, y below the top
constexpr int kHeadMenuPriority = 0;

// The player block around the head: its frame at the head, the name plate below the frame with
// the name on it, the experience bar's frame below the plate with its icon at the bar's left;
// the level plate sits on the frame's top-right corner.
constexpr float kNicknameSize = 24;
// The enumerators are indices into kPlayerRows, so both must be reordered together. A row placed
// relative to another names one that stands earlier in the table.
enum PlayerRow {
    kHeadFrameRow, kLevelPlateRow, kNamePlateRow, kLifeRow, kBarFrameRow, kExpTextRow, kExpIconRow, kNicknameRow
};
const std::vector<layout::Row> kPlayerRows = {
    layout::picture("MainUI/main_headBg.png", {0, 0}),  // at the head
    layout::picture("InterfaceUI/ControlPic/lvBg.png", {0, 0}, 1),
    layout::picture("MainUI/main_nameBg.png", {0, 0}).below(kHeadFrameRow),
    layout::label("", kFont, 22, {214, -2000}),  // kept off-screen
    layout::picture("MainUI/main_proBg.png", {10, 0}).below(kNamePlateRow, 10),
    layout::label("", kFont, 22, {214, -1000}),  // kept off-screen
    layout::picture("MainUI/main_expIcon.png", {-53, 0}).offsetFrom(kBarFrameRow),
    layout::label("", kFont, kNicknameSize, gffy(0, 0, kNicknameSize), 0, MainInterface::kNicknameTag)
        .offsetFrom(kNamePlateRow),
};
const eng::Point kLevelPlateFromCorner{-17, -16};
constexpr float kLevelScale = 0.45f;
const char* const kExpBarPicture = "MainUI/main_progress.png";
}  // namespace

void HudPlayerBar::build() {
    addBackdrop();
    addHead();
    addBlock();
}

void HudPlayerBar::addBackdrop() {
    const UserInfo* player = UserInfo::shareSingleton();
    const layout::Placed backdrop = layout::place(&hud_, kBackdropRows);
    hud_.addChild(CoinAnGoldLayer::create(1));
    // The strip behind the top row is as wide as the buttons shown on it.
    eng::Node* strip = backdrop.at(kButtonStripRow);
    // The strip hangs by its left edge, so k is how much of it lies inside the screen and the rest
    // runs off to the right. With w = 400, two buttons give k = 400, one gives 310 and none gives
    // 215.
    const float w = strip->getContentSize().width;
    const int shown = (player->isRechargeValid == 1 ? 1 : 0) + (player->isRankValid == 1 ? 1 : 0);
    const float k = shown == 2 ? w : shown == 1 ? 3 * w / 4 + 10 : w / 2 + 15;
    strip->setPosition(eng::Point(W - k, H - 105));
    hud_.reorderChild(strip, 0);
    const float frameWidth = backdrop.at(kTopLeftRow)->getContentSize().width;
    // With a frame 200 wide the head stands at x = 100 - 17 = 83 and y = H - 60. Both later steps
    // read this point.
    headAt_ = eng::Point(frameWidth / 2 + kHeadFromTopLeftFrame.x, H + kHeadFromTopLeftFrame.y);
}

void HudPlayerBar::addHead() {
    const std::string head = numberedName(kHeadPicture, UserInfo::shareSingleton()->head);
    layout::Row row = kHeadRow;
    // Both button states use the same picture. The row holds only a pointer into `head`, so that
    // string must live until place() has returned.
    row.file = row.second = head.c_str();
    row.at = headAt_;
    const layout::Placed placed = layout::place(&hud_, {row}, layout::MenuPlacement(0, kHeadMenuPriority));
    // The menu gets the same tag as the button inside it, so a search by kHeadTag among the hud's
    // own children finds the menu, not the button.
    placed.menu->setTag(MainInterface::kHeadTag);
    eng::MenuItem* button = placed.get<eng::MenuItem>(0);
    button->setScale(kHeadScale);
    button->setTarget(&hud_, &MainInterface::userInfoCallback);
}

void HudPlayerBar::addBlock() {
    const UserInfo* player = UserInfo::shareSingleton();
    const std::string nickname = player->nickname ? player->nickname->str() : std::string();
    // A copy of the constant table is filled in with this player's data. The head frame's point
    // must be set before place(), since the name plate hangs below the frame, the bar's frame
    // below the plate, and the icon and nickname follow those.
    std::vector<layout::Row> rows = kPlayerRows;
    rows[kHeadFrameRow].at = headAt_;
    rows[kNicknameRow] = rows[kNicknameRow].withFile(nickname.c_str());
    const layout::Placed block = layout::place(&hud_, rows);
    const eng::Size frameSize = block.at(kHeadFrameRow)->getContentSize();
    eng::Node* levelPlate = block.at(kLevelPlateRow);
    // Half the frame's size leads from its centre to the top-right corner, then the fixed offset
    // pulls the plate back in. For a 100 by 100 frame at (83, H - 60) the plate lands at (116, H -
    // 26).
    levelPlate->setPosition(headAt_ + eng::Point(frameSize.width / 2, frameSize.height / 2) + kLevelPlateFromCorner);
    levelNumber_ = eng::LabelAtlas::create(std::to_string(player->level), kDigits, kDigitWidth, kDigitHeight, kFirstDigit);
    levelNumber_->setAnchorPoint(layout::kCentre);
    levelNumber_->setScale(kLevelScale);
    levelNumber_->setPosition(levelPlate->getPosition());
    hud_.addChild(levelNumber_, 1);

    lifeLabel_ = block.get<eng::LabelTTF>(kLifeRow);
    lifeLabel_->setString(std::to_string(player->life));
    expBar_ = eng::ProgressTimer::create(eng::Sprite::create(kExpBarPicture));
    expBar_->setType(eng::ProgressTimerType::Bar);
    // A midpoint at the left together with a change rate of (1, 0) makes the bar grow from left to
    // right at full height.
    expBar_->setMidpoint(eng::Point(0, 0));
    expBar_->setBarChangeRate(eng::Point(1, 0));
    expBar_->setPercentage(BarPercent::of(player->experience, player->expRate));
    expBar_->setPosition(block.at(kBarFrameRow)->getPosition());
    hud_.addChild(expBar_);
    expLabel_ = block.get<eng::LabelTTF>(kExpTextRow);
    expLabel_->setString(std::to_string(player->experience) + "/" + std::to_string(player->expRate));
}

void HudPlayerBar::openProfile() const {
    // The link is a callable that may be unset, in which case the press does nothing. The profile
    // is added to the running scene rather than to the hud, so it isn't tied to the hud's own
    // children.
    eng::Node* profile = listener()->links.userInfoLayer ? listener()->links.userInfoLayer() : nullptr;
    eng::Scene* running = eng::Director::instance().runningScene();
    if (profile && running) running->addChild(profile);
}

void HudPlayerBar::fill(HudGauges& gauges) const {
    gauges.experienceLabel = expLabel_;
    gauges.levelLabel = levelNumber_;
    gauges.lifeLabel = lifeLabel_;
    gauges.experienceBar = expBar_;
}
