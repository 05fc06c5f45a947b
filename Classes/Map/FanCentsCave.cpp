/*
 * Plays a walk through a cave grid in which the player has a limited number of steps to reach the
 * exit and collects boxes on the way. The rules live in maze_, and this class mirrors them on the
 * screen. A tap enters selectDir, which asks the maze for the step and starts the walk in
 * moveToPos; moveOver runs when the walk ends, takes away a collected box and either shows the
 * arrows again, sends the road or ends the game. Arrows stay hidden between a step and moveOver,
 * so steps do not overlap. The reply or failure of the request comes back through
 * fanCentsCaveCallBack and fanCentsCaveFailed.
 */
#include "Map/FanCentsCave.h"

#include <string>
#include <vector>

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "Map/PlaceScreenShape.h"
#include "Other/GainBoxLayer.h"
#include "Other/Layout.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/SpriteFrame.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelAtlas.h"

namespace {

// ---- Layout (window points; the design screen is the window) ----
const std::vector<layout::Row> kRows = {
    layout::picture("InterfaceUI/TitlePic/MXDbg.png", {0, 0}).fromCentre(),
    layout::picture("InterfaceUI/TitlePic/MXDbg1.png", {320, 395}).inDesign(),
    layout::picture("InterfaceUI/TitlePic/mxdBg2.png", {0, -80}).fromCentre(),
    layout::picture("InterfaceUI/TitlePic/MXDtitel.png", {320, 919}).inDesign(),
    layout::picture("InterfaceUI/TitlePic/MXDdialog1.png", {320, 840}).inDesign(),
    layout::picture("InterfaceUI/TitlePic/MXDdialog2.png", {110, 880}).inDesign(),
};
// Indices into kRows, to be kept in its order: init uses kShadeRow to set the opacity and
// kStepsPlateRow to place the step counter.
enum PictureRow { kBackgroundRow, kGridRow, kShadeRow, kTitleRow, kDialogRow, kStepsPlateRow };
constexpr unsigned char kShadeOpacity = 200;
// The close button and the four arrows, in the direction order of their tags 101..104.
enum ButtonRow { kCloseRow, kUpRow, kRightRow, kDownRow, kLeftRow };
const std::vector<layout::Row> kButtonRows = {
    layout::button("InterfaceUI/ControlPic/Close3Bt1.png", "InterfaceUI/ControlPic/Close3Bt2.png", {50, 50}).fromTopRight(),
    layout::button("InterfaceUI/TitlePic/MXDarrow10.png", "InterfaceUI/TitlePic/MXDarrow11.png", {0, 0}, 0, 101),
    layout::button("InterfaceUI/TitlePic/MXDarrow20.png", "InterfaceUI/TitlePic/MXDarrow21.png", {0, 0}, 0, 102),
    layout::button("InterfaceUI/TitlePic/MXDarrow30.png", "InterfaceUI/TitlePic/MXDarrow31.png", {0, 0}, 0, 103),
    layout::button("InterfaceUI/TitlePic/MXDarrow40.png", "InterfaceUI/TitlePic/MXDarrow41.png", {0, 0}, 0, 104),
};
// Where an arrow stands over the cell it leads to (up stands higher on its cell).
const eng::Point kUpArrowOnCell{37, 60};
// Added to the cell's origin by cellPoint, as are kUpArrowOnCell and kFigureFromCell.
const eng::Point kArrowOnCell{37, 37};

// The boxes of "poss", in its order, with their cell type (also their node tag).
struct BoxRow {
    const char* picture;
    int type;
};
// The index is the position in "poss", so reordering these rows would show other boxes than the
// server's list means.
const BoxRow kBoxes[CaveMaze::kBoxKinds] = {
    {"InterfaceUI/ControlPic/coinBox.png", CaveMaze::kCoinBox},
    {"InterfaceUI/ControlPic/bullionBox.png", CaveMaze::kBullionBox},
    {"InterfaceUI/ControlPic/cardBox.png", CaveMaze::kCardBox},
    {"InterfaceUI/ControlPic/EleBox.png", CaveMaze::kElementBox},
};
const char* const kSparkleFile = "InterfaceUI/SpecialPic/Gold/goldSpecial%d.png";
constexpr int kSparkleFrames = 5;
const eng::Rect kSparkleRect{0, 0, 154, 168};
constexpr float kSparkleSeconds = 0.15f;

const char* const kCardSparkleSheet = "WorldUI/Ggod.plist";
const char* const kCardSparkleFrame = "Ggod%d.png";
constexpr int kCardSparkleFrames = 10;
constexpr float kCardSparkleSeconds = 0.1f;

const char* const kFootprint = "InterfaceUI/TitlePic/MXDfootprint%d.png";
const char* const kStepsFont = "battle/costFont.png";
constexpr unsigned kStepsFontWidth = 30, kStepsFontHeight = 44;
constexpr char kStepsFontFirst = '/';
constexpr float kStepsScale = 0.7f;
const eng::Point kStepsFromPlate{-1, 1};
// Counted from the cell's origin to the figure's lower left corner, as the figure is anchored at
// (0, 0).
const eng::Point kFigureFromCell{-15, 20};

// The figure's frames: by sex, then walking or waiting, facing code and frame number.
const char* const kManSheet = "WorldUI/PlayerActionMan.plist";
const char* const kManTexture = "WorldUI/PlayerActionMan.pvr.ccz";
const char* const kWomanSheet = "WorldUI/PlayerActionWoman.plist";
const char* const kWomanTexture = "WorldUI/PlayerActionWoman.pvr.ccz";
// One walking pass lasts 8 x 0.05 = 0.4 s and one waiting pass 8 x 0.2 = 1.6 s.
constexpr int kFigureFrames = 8;
constexpr float kWalkFrameSeconds = 0.05f, kWaitFrameSeconds = 0.2f;
constexpr int kMale = 1;

// ---- Texts ----
const char* const kOutOfSteps = "游戏结束,您在15步内没有成功到达洞口,失去所有收集到的宝箱。";
const char* const kNoBox = "15步内成功到达洞口,没有收集到任何宝箱。";
const char* const kReached = "      恭喜您!成功到达洞口。";

eng::Point cellPoint(int cell, const eng::Point& offset) {
    return layout::designPoint(CaveMaze::cellOrigin(cell) + offset);
}

// A frame animation of the loaded frames named by the pattern, null when none is loaded.
eng::Animation* framesOf(const std::string& pattern, int facing, int count, float seconds) {
    // Frames that are not loaded are skipped, which makes the animation shorter. A facing above 0
    // fills two numbers, so "goS%d%d.png" with facing 2 and frame 3 names goS23.png; facing 0 is
    // for patterns with one number, such as the card sparkle's.
    std::vector<eng::SpriteFrame*> frames;
    for (int i = 1; i <= count; ++i) {
        const std::string name = facing > 0 ? numberedName(pattern.c_str(), facing, i) : numberedName(pattern.c_str(), i);
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().spriteFrameByName(name)) frames.push_back(frame);
    }
    return frames.empty() ? nullptr : eng::Animation::create(frames, seconds);
}
}  // namespace

eng::Scene* FanCentsCave::scene(eng::Array* poss) {
    eng::Scene* scene = eng::Scene::create();
    if (FanCentsCave* cave = create(poss)) scene->addChild(cave);
    return scene;
}

FanCentsCave* FanCentsCave::create(eng::Array* poss) { return eng::makeAutoreleased<FanCentsCave>(poss); }

FanCentsCave::~FanCentsCave() { PlaceScreenShape::leave(listener()->registry.fanCentsCave, this); }

// Takes at most kBoxKinds entries and logs a different count. A null list gives no cells.
std::vector<int> FanCentsCave::boxCells(const eng::Array* poss) {
    std::vector<int> cells;
    const std::size_t count = poss ? poss->count() : 0;
    if (count != static_cast<std::size_t>(CaveMaze::kBoxKinds))
        eng::log("迷仙洞：poss 有 %zu 个格子，应有 %d 个", count, CaveMaze::kBoxKinds);
    for (std::size_t k = 0; k < count && k < static_cast<std::size_t>(CaveMaze::kBoxKinds); ++k) {
        const int cell = eng::readInt(poss->objectAtIndex(k));
        if (cell < 1 || cell > CaveMaze::kCells) eng::log("迷仙洞：poss 的格子 %d 不在 1..50 之内，不放宝箱", cell);
        // A cell out of range is kept, because the position in the list tells the kind of box.
        // With {7, 0, 12, 30} the second box is left out by placeBox, and 12 still gets the third
        // kind.
        cells.push_back(cell);
    }
    return cells;
}

// Women's frames carry a "G" in front: "waitS%d%d.png" becomes "GwaitS%d%d.png". male_ has to be
// set before this is called.
std::string FanCentsCave::framePattern(const char* kind) const {
    return std::string(male_ ? "" : "G") + kind + "S%d%d.png";
}

bool FanCentsCave::init(eng::Array* poss) {
    if (!eng::Layer::init()) return false;
    MyListener* l = listener();
    PlaceScreenShape::addNoticeBar(this);
    // No wallet bar here: gains of this screen refresh none.
    l->registry.coinAnGoldLayer = nullptr;
    male_ = UserInfo::shareSingleton()->sex == kMale;
    // Loaded before the figure is made below, since the waiting and walking frames are looked up
    // by name in this cache.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(male_ ? kManSheet : kWomanSheet,
                                                              male_ ? kManTexture : kWomanTexture);

    const layout::Placed pictures = layout::place(this, kRows);
    if (auto* shade = dynamic_cast<eng::Sprite*>(pictures.at(kShadeRow))) shade->setOpacity(kShadeOpacity);
    const layout::Placed buttons = layout::place(this, kButtonRows, layout::MenuPlacement(0, 0));
    buttons.get<eng::MenuItem>(kCloseRow)->setCallback(eng::bindWeak(this, &FanCentsCave::closeLayer));
    // Direction d sits at arrows_[d - 1] and comes from button row kUpRow + d - 1. This holds as
    // long as CaveMaze numbers up, right, down and left without gaps and kButtonRows keeps that
    // order.
    for (int d = CaveMaze::kUp; d <= CaveMaze::kLeft; ++d) {
        arrows_[d - 1] = buttons.get<eng::MenuItem>(static_cast<std::size_t>(kUpRow + d - 1));
        arrows_[d - 1]->setCallback(eng::bindWeak(this, &FanCentsCave::selectDir));
    }

    const std::vector<int> cells = boxCells(poss);
    // The maze and the screen are filled from the same list, so a box drawn on a cell is also the
    // one the rules know there.
    maze_.placeBoxes(cells);
    for (std::size_t k = 0; k < cells.size(); ++k) placeBox(static_cast<int>(k), cells[k]);

    arrowRefresh(maze_.currentCell());
    stepsLabel_ = eng::LabelAtlas::create(std::to_string(maze_.stepsLeft()), kStepsFont, kStepsFontWidth,
                                          kStepsFontHeight, kStepsFontFirst);
    stepsLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    stepsLabel_->setScale(kStepsScale);
    stepsLabel_->setPosition(pictures.at(kStepsPlateRow)->getPosition() + kStepsFromPlate);
    addChild(stepsLabel_);

    eng::SpriteFrame* first = eng::SpriteFrameCache::instance().spriteFrameByName(
        numberedName(framePattern("wait").c_str(), CaveMaze::facing(maze_.lastDirection()), 1));
    // Falls back to an empty sprite when the frame is missing, so figure_ is set for the steps
    // that follow.
    figure_ = first ? eng::Sprite::createWithSpriteFrame(first) : eng::Sprite::create();
    figure_->setAnchorPoint(eng::Point(0, 0));
    figure_->setPosition(cellPoint(maze_.currentCell(), kFigureFromCell));
    // Order 1 keeps the figure above the boxes and footprints, which are added at order 0.
    addChild(figure_, 1);
    playerWait();
    return true;
}

// The cell type becomes the node's tag, and collect later removes the box by it, so no two kinds
// may share a type.
void FanCentsCave::placeBox(int k, int cell) {
    if (cell < 1 || cell > CaveMaze::kCells || k < 0 || k >= CaveMaze::kBoxKinds) return;
    const BoxRow& row = kBoxes[k];
    eng::Sprite* box = eng::Sprite::create(row.picture);
    box->setAnchorPoint(eng::Point(0, 0));
    box->setPosition(cellPoint(cell, {0, 0}));
    addChild(box, 0, row.type);
    if (row.type != CaveMaze::kBullionBox) return;
    std::vector<eng::SpriteFrame*> frames;
    for (int i = 1; i <= kSparkleFrames; ++i) {
        const std::string file = numberedName(kSparkleFile, i);
        if (eng::Texture2D* texture = eng::TextureCache::instance().addImage(file))
            frames.push_back(eng::SpriteFrame::create(file, texture, kSparkleRect));
    }
    eng::Sprite* sparkle = eng::Sprite::create(numberedName(kSparkleFile, 1));
    // The box is anchored at its lower left corner, so half its size is added to put the sparkle
    // on its middle.
    sparkle->setPosition(box->getPosition() +
                         eng::Point(box->getContentSize().width / 2, box->getContentSize().height / 2));
    addChild(sparkle, 0, kSparkleTag);
    if (!frames.empty())
        sparkle->runAction(eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(frames, kSparkleSeconds))));
}

// Null for a direction outside kUp to kLeft, which also keeps the index inside arrows_.
eng::MenuItem* FanCentsCave::arrow(int direction) const {
    return direction >= CaveMaze::kUp && direction <= CaveMaze::kLeft ? arrows_[direction - 1] : nullptr;
}

void FanCentsCave::arrowRefresh(int cell) {
    for (int d = CaveMaze::kUp; d <= CaveMaze::kLeft; ++d) {
        eng::MenuItem* item = arrows_[d - 1];
        const int next = CaveMaze::neighbour(cell, d);
        // Neighbour 0 means that no cell lies that way, and the arrow is hidden instead of placed.
        item->setVisible(next != 0);
        if (next != 0) item->setPosition(cellPoint(next, d == CaveMaze::kUp ? kUpArrowOnCell : kArrowOnCell));
    }
}

// Turns the arrow's tag into a direction by taking off kArrowTagBase. When the maze refuses the
// step, nothing on the screen changes.
void FanCentsCave::selectDir(eng::Object* sender) {
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    if (!item || !figure_) return;
    const int direction = item->getTag() - kArrowTagBase;
    // Read before step, which moves the maze on to the next cell; the footprint belongs on the
    // cell being left.
    const int left = maze_.currentCell();
    if (!maze_.step(direction, &lastArrival_)) return;
    footprint(left);
    moveToPos();
}

// Has to run after the maze's step, because the picture follows lastDirection, the way the player
// leaves the cell. The exit gets no print, which matters when the player walks on from it after a
// failed request.
void FanCentsCave::footprint(int cell) {
    if (maze_.typeAt(cell) == CaveMaze::kExit) return;
    eng::Sprite* print = eng::Sprite::create(numberedName(kFootprint, maze_.lastDirection()));
    print->setAnchorPoint(eng::Point(0, 0));
    print->setPosition(cellPoint(cell, {0, 0}));
    addChild(print);
}

// Shows a step the maze has already made: the counter displays the new value before the figure
// sets off.
void FanCentsCave::moveToPos() {
    stepsLabel_->setString(std::to_string(maze_.stepsLeft()));
    // Hidden arrows cannot be tapped, so no second step starts during the walk. moveOver brings
    // back those that lead somewhere.
    for (eng::MenuItem* item : arrows_) item->setVisible(false);
    const int direction = maze_.lastDirection();
    const float step = CaveMaze::kCellSize;
    const eng::Point delta = direction == CaveMaze::kUp      ? eng::Point(0, step)
                             : direction == CaveMaze::kRight ? eng::Point(step, 0)
                             : direction == CaveMaze::kDown  ? eng::Point(0, -step)
                                                             : eng::Point(-step, 0);
    // Ends the endless waiting animation, which would otherwise go on changing the figure's frames
    // during the walk.
    figure_->stopAllActions();
    eng::FiniteTimeAction* walk = eng::MoveTo::create(kStepSeconds, figure_->getPosition() + delta);
    // Spawn runs the move and the frames side by side, and the callback after it waits for the
    // longer of the two. Without frames the figure still slides to the next cell.
    if (eng::Animation* frames = framesOf(framePattern("go"), CaveMaze::facing(direction), kFigureFrames, kWalkFrameSeconds))
        walk = eng::Spawn::create(walk, eng::Animate::create(frames));
    // The callback holds the cave weakly, so it does nothing if the screen has gone by the time
    // the walk ends.
    eng::WeakRef<FanCentsCave> self(this);
    figure_->runAction(eng::Sequence::create(walk, eng::CallFunc::create([self] {
        if (FanCentsCave* cave = self.get()) cave->moveOver();
    })));
}

// Restarts the waiting loop facing the last direction walked; without loaded frames the figure
// keeps its current picture.
void FanCentsCave::playerWait() {
    figure_->stopAllActions();
    if (eng::Animation* frames =
            framesOf(framePattern("wait"), CaveMaze::facing(maze_.lastDirection()), kFigureFrames, kWaitFrameSeconds))
        figure_->runAction(eng::RepeatForever::create(eng::Animate::create(frames)));
}

// Removes what placeBox added. The gold box has a second node, its sparkle, with a tag of its own,
// and the card box sets off a sparkle on the figure instead.
void FanCentsCave::collect(const CaveMaze::Arrival& arrival) {
    if (arrival.box == CaveMaze::Box::None) return;
    removeChildByTag(arrival.type, true);
    if (arrival.box == CaveMaze::Box::Gold) removeChildByTag(kSparkleTag, true);
    if (arrival.box == CaveMaze::Box::Card) playCardSparkle();
}

void FanCentsCave::playCardSparkle() {
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kCardSparkleSheet);
    eng::Animation* frames = framesOf(kCardSparkleFrame, 0, kCardSparkleFrames, kCardSparkleSeconds);
    if (!frames) return;
    eng::Sprite* sparkle = eng::Sprite::create();
    const eng::Size size = figure_->getContentSize();
    // The figure is anchored at its lower left corner, so half its size is added to reach its
    // middle.
    sparkle->setPosition(figure_->getPosition() + eng::Point(size.width / 2, size.height / 2));
    addChild(sparkle, 2);
    // Plays once, at most 10 x 0.1 = 1 s, and then the sprite removes itself.
    sparkle->runAction(eng::Sequence::create(eng::Animate::create(frames), eng::RemoveSelf::create()));
}

void FanCentsCave::moveOver() {
    eng::KeepAlive alive(this);
    playerWait();
    const int cell = maze_.currentCell();
    // The rules collected the box of the step already; the screen follows with its nodes.
    const CaveMaze::Arrival arrival = lastArrival_;
    collect(arrival);
    // Tested before the steps, so reaching the exit with the very last step still counts as
    // success.
    if (arrival.exit) {
        fanCentsCaveSend();
        return;
    }
    if (maze_.stepsLeft() > 0) {
        arrowRefresh(cell);
        return;
    }
    showEnd(kOutOfSteps);
}

void FanCentsCave::showEnd(const char* text) {
    listener()->addPopBox(text, eng::bindWeak(this, &FanCentsCave::closeLayer), false, 0, true);
}

void FanCentsCave::fanCentsCaveSend() {
    // With no box collected there is nothing to claim, so the game ends here without a request.
    if (!maze_.anyBox()) {
        showEnd(kNoBox);
        return;
    }
    RequestParam params;
    params.addParam("road", maze_.roadText());
    MyListener* l = listener();
    // Registered before sending, so the cave can be found when the answer comes; the destructor
    // passes the same slot to PlaceScreenShape::leave.
    l->registry.fanCentsCave = this;
    l->sendRequest(serverUrl_str + kRoadTag, kRoadTag, true, params.toString("&"));
}

// The popup receives the whole reply, and its callback is closeLayer, which leads back to the map.
// On a null reply nothing happens and the cave stays open.
void FanCentsCave::fanCentsCaveCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    GainBoxLayer* popup = GainBoxLayer::create(PlaceScreenShape::kRewardTitle, reply, eng::String::create(kReached), this,
                                               &FanCentsCave::closeLayer);
    if (!popup) return;
    popup->getBoxLayer()->setScale(0);
    addChild(popup, PlaceScreenShape::kPopupZ);
}

// moveOver left the arrows hidden at the exit. With steps left they return, so the player can walk
// on and reach the exit again; with none left the game ends as it does on running out of steps.
void FanCentsCave::fanCentsCaveFailed() {
    if (maze_.stepsLeft() > 0) {
        arrowRefresh(maze_.currentCell());
        return;
    }
    showEnd(kOutOfSteps);
}

void FanCentsCave::closeLayer(eng::Object* sender) { PlaceScreenShape::backToMap(sender); }
