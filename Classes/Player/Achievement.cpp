/*
 * Shows the achievement list and claims rewards from it, in two round trips to the server. onEnter
 * asks for the list, and achievementServerCallBack passes the reply and the definitions to
 * AchievementRules and builds a row for each result. A press on a claim button goes out through
 * receiveAward and comes back to receiveAwardServerCallBack. claimingId and claimPending_ carry
 * the press over to its reply, and achievement ids used as node tags lead back to the button.
 * listView is null until the first list reply and again after closing.
 */
#include "Player/Achievement.h"

#include <cmath>
#include <string>

#include "Frame/DataTable.h"
#include "Frame/DataTableLoader.h"
#include "Frame/GlobalNodeHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Map/PlaceScreenShape.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "Player/TaskFlash.h"
#include "Player/TaskNodes.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"

using TaskNodes::addSprite;

namespace {

// ---- The frame (window points) ----
const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/TitlePic/AchievementTitel.png";
// The values are indices into kFrameRows, so both lists must keep the same order. The "1/1" of the
// count row stands only until the first list reply sets the real numbers.
enum FrameRow { kCountPlateRow, kCountRow, kDownArrowRow };
const std::vector<layout::Row> kFrameRows = {
    layout::picture("InterfaceUI/ControlPic/completeQuantity.png", {150, 140}).fromTopLeft(),
    layout::label("1/1", "Arial", 28, {160, 140}, 3, layout::kNoTag, {0, 0.5f}).fromTopLeft(),
    layout::picture("InterfaceUI/ControlPic/DownArrow.png", {0, 35}, 0, Achievement::kDownArrowTag).fromBottomCentre(),
};
enum CloseRow { kCloseRow };
const std::vector<layout::Row> kCloseRows = {
    layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png", {50, 50}).fromTopRight(),
};
// Centred across the window, below its top edge.
const char* const kLine = "InterfaceUI/ControlPic/line2.png";
constexpr float kLineBelowTop = 110;
const char* const kUpArrow = "InterfaceUI/ControlPic/UpArrow.png";
constexpr float kUpArrowBelowTop = 140;

// ---- The list ----
constexpr float kListWidth = 640;
constexpr float kListBottom = 45;
// A window 960 high gives a view of 750, and one 1136 high gives 926, so all the extra height goes
// to the list.
constexpr float kViewHeightBeyondDesign = 750;  // the view is the window's height - 960 + 750
constexpr float kRowTopGap = 130;
const eng::Color3B kRowTextColour{139, 100, 50};
const char* const kUnfinished = "InterfaceUI/TitlePic/AchievementUnfinished.png";
const char* const kCompletion = "InterfaceUI/TitlePic/AchievementCompletion.png";
const char* const kRewardBase = "InterfaceUI/TitlePic/RewardBasemap.png";
const char* const kNamePlate = "InterfaceUI/ControlPic/nameBg.png";
const char* const kBarBackground = "InterfaceUI/ProgressPic/pgBg1.png";
const char* const kBarRunning = "InterfaceUI/ProgressPic/pgBg1_1.png";
const char* const kBarReached = "InterfaceUI/ProgressPic/pgBg1_2.png";
const char* const kClaimableMark = "InterfaceUI/ControlPic/icon2.png";
const char* const kMarkedMark = "InterfaceUI/ControlPic/icon1.png";
// With this status a row shows kMarkedMark in place of the claimable mark.
constexpr int kMarkedStatus = 10;
// Offsets from a row's base line (x, y above it).
const eng::Point kRowPictureAt{50, 0};
const eng::Point kBarAt{355, 65};
const eng::Point kRewardAt{528.5f, 57};
const eng::Point kRewardBaseAt{470, 0};
const eng::Point kMarkAt{528, 105};
const eng::Point kNamePlateAt{468, -16};
const eng::Point kAmountAt{528, -0.5f};
const eng::Point kNameAt{160, 50};
const eng::Point kDetailsAt{90, 10};
const eng::Point kFlashOnButton{-10, -12};
constexpr float kFlashScale = 0.9f;
constexpr float kCardScale = 0.69f;

// Offsets are added to the base line: with y at 200, kMarkAt (528, 105) lands on (528, 305).
eng::Point onRow(const eng::Point& offset, float y) { return eng::Point(offset.x, y + offset.y); }

eng::LabelTTF* addLabel(eng::Node* parent, const std::string& text, float size, const eng::Point& at, int z,
                        const eng::Point& anchor = layout::kCentre) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", size);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label, z);
    return label;
}

// The midpoint at x 0 and a change rate along x only make the bar fill from left to right at full
// height.
eng::ProgressTimer* addBar(eng::Node* parent, const char* file, const eng::Point& at, float percent) {
    eng::ProgressTimer* bar = eng::ProgressTimer::create(eng::Sprite::create(file));
    bar->setType(eng::ProgressTimerType::Bar);
    bar->setMidpoint(eng::Point(0, 1));
    bar->setBarChangeRate(eng::Point(1, 0));
    bar->setPosition(at);
    bar->setPercentage(percent);
    parent->addChild(bar, 3);
    return bar;
}
}  // namespace

eng::Scene* Achievement::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (Achievement* screen = create()) scene->addChild(screen);
    return scene;
}

Achievement* Achievement::create() { return eng::makeAutoreleased<Achievement>(); }

Achievement::~Achievement() { PlaceScreenShape::leave(listener()->registry.achievement, this); }

bool Achievement::init() {
    if (!eng::Layer::init()) return false;
    listener()->registry.coinAnGoldLayer = nullptr;
    PlaceScreenShape::addNoticeBar(this);
    global_createBg_title(this, kBackground, kTitle);
    const eng::Size window = eng::Director::instance().winSize();
    addSprite(this, kLine, eng::Point(window.width / 2, window.height - kLineBelowTop), 0);
    const layout::Placed frame = layout::place(this, kFrameRows);
    claimedCountLabel = frame.get<eng::LabelTTF>(kCountRow);
    const layout::Placed close = layout::place(this, kCloseRows);
    close.get<eng::MenuItem>(kCloseRow)->setCallback(eng::bindWeak(this, &Achievement::closeButtonAfter));
    eng::Sprite* up = addSprite(this, kUpArrow, eng::Point(window.width / 2, window.height - kUpArrowBelowTop), 0);
    up->setTag(kUpArrowTag);
    // Hidden from the start, while the down arrow is shown; the first scroll event then sets both
    // from the real offset.
    up->setVisible(false);
    return true;
}

void Achievement::onEnter() {
    eng::Layer::onEnter();
    // Asked for on every entry, so coming back to the screen rebuilds the list with fresh
    // progress.
    getAchievementsServerRequest(0);
}

void Achievement::getAchievementsServerRequest(float) {
    // Set before sending, so the screen is in the registry by the time a reply can arrive.
    listener()->registry.achievement = this;
    listener()->sendRequest(serverUrl_str + kListTag, kListTag, false, std::string());
}

// The rows come from the definitions, and the reply only adds progress. A null reply, a missing
// list or one of the wrong type therefore still gives a list, without progress.
void Achievement::achievementServerCallBack(eng::Dictionary* reply) {
    eng::RefPtr<eng::Array> definitions(eng::Array::create());
    jiemi(DataTableFiles::kAchievements, definitions.get());
    const eng::Array* entries = reply ? reply->get<eng::Array>("achievements") : nullptr;
    if (reply && reply->hasKey("achievements") && !entries) eng::log("成就: achievements 不是数组, 按没有进度显示");
    const std::vector<AchievementRow> rows = AchievementRules::rows(definitions.get(), entries);
    rowCount = static_cast<int>(rows.size());

    // A second list reply builds the list afresh.
    if (listView) {
        // Removing the view takes its rows and claim buttons with it, so a button pointer kept
        // from before must not be used afterwards.
        listView->removeFromParent();
        listView = nullptr;
    }
    const float contentH = AchievementRules::kRowHeight * static_cast<float>(rowCount);
    eng::Layer* content = eng::Layer::create();
    content->setContentSize(eng::Size(kListWidth, contentH));
    content->setAnchorPoint(eng::Point(0, 0));
    content->setPosition(eng::Point(0, 0));
    // y grows upwards, so the first row gets the highest base line. With three rows of height H
    // the base lines are 3H - 130, 2H - 130 and H - 130.
    for (std::size_t i = 0; i < rows.size(); ++i)
        addRow(content, rows[i], contentH - kRowTopGap - AchievementRules::kRowHeight * static_cast<float>(i));

    const eng::Size window = eng::Director::instance().winSize();
    const float viewH = std::trunc(window.height - layout::kDesignHeight + kViewHeightBeyondDesign);
    listView = MyScrollView::create(eng::Size(kListWidth, viewH), content);
    listView->setDirection(kMyScrollViewDirectionVertical);
    listView->setAnchorPoint(eng::Point(0, 0));
    listView->setPosition(eng::Point(0, kListBottom));
    listView->setDelegate(this);
    listView->setBounceable(true);
    addChild(listView, 1);
    // The offset is optional: without one the view stays where it was created. It depends on the
    // row count, the first claimable row and the view height, so it is worked out after all three
    // are known.
    if (const auto offset = AchievementRules::openingOffset(rowCount, AchievementRules::firstClaimable(rows), viewH))
        listView->setContentOffset(eng::Point(0, *offset), false);

    // Completed over total: 3 of 40 gives "3/40".
    claimedCountLabel->setString(std::to_string(AchievementRules::completedCount(rows)) + "/" + std::to_string(rowCount));
}

// Draws one row straight onto the content layer, without a node of its own, so every position goes
// through onRow. A row without an entry gets no bar, plate or reward base, only the unfinished
// picture, the texts and the reward.
void Achievement::addRow(eng::Node* content, const AchievementRow& row, float y) {
    if (row.hasEntry) {
        eng::Sprite* barBackground = addSprite(content, kBarBackground, onRow(kBarAt, y), 3);
        // Status 0 shows numbers such as "3/10" over the running bar, status 1 the reached bar
        // without numbers, and any other status hides the bar's background as well.
        if (row.status == 0) {
            addLabel(content, std::to_string(row.shown()) + "/" + std::to_string(row.term), 18, onRow(kBarAt, y), 4);
            addBar(content, kBarRunning, onRow(kBarAt, y), row.percent());
        } else if (row.status == 1) {
            addBar(content, kBarReached, onRow(kBarAt, y), row.percent());
        } else {
            barBackground->setVisible(false);
        }
    }
    // Chosen by the presence of an entry alone, whatever its status.
    addSprite(content, row.hasEntry ? kCompletion : kUnfinished, onRow(kRowPictureAt, y), 1, eng::Point(0, 0));
    addReward(content, row, y);
    if (row.claimable()) {
        eng::MenuItemImage* claim =
            eng::MenuItemImage::create(kRewardBase, kRewardBase, eng::bindWeak(this, &Achievement::receiveAward));
        claim->setAnchorPoint(eng::Point(0, 0));
        claim->setPosition(onRow(kRewardBaseAt, y));
        // The same id tags the button, the menu around it and the flash on it. claimButtonOf looks
        // up the first two and the claim reply removes the third, so these tags must change
        // together.
        claim->setTag(row.id);
        content->addChild(layout::menuAtOrigin(claim), 3, row.id);
        eng::Sprite* flash = TaskFlash::create();
        flash->setAnchorPoint(eng::Point(0, 0));
        flash->setPosition(kFlashOnButton);
        flash->setScale(kFlashScale);
        claim->addChild(flash, 5, row.id);
        addSprite(content, kClaimableMark, onRow(kMarkAt, y), 5);
    } else if (row.hasEntry) {
        // The same picture in the same place, but as a plain sprite, so a row that cannot be
        // claimed has nothing to press.
        addSprite(content, kRewardBase, onRow(kRewardBaseAt, y), 3, eng::Point(0, 0));
        if (row.status == kMarkedStatus) addSprite(content, kMarkedMark, onRow(kMarkAt, y), 4);
    }
    if (row.hasEntry) addSprite(content, kNamePlate, onRow(kNamePlateAt, y), 5, eng::Point(0, 0));
    addLabel(content, std::to_string(row.num), 20, onRow(kAmountAt, y), 5);
    addLabel(content, row.name, 30, onRow(kNameAt, y), 1, eng::Point(0.5f, 0))->setColor(kRowTextColour);
    addLabel(content, row.details, 22, onRow(kDetailsAt, y), 1, eng::Point(0, 0))->setColor(kRowTextColour);
}

void Achievement::addReward(eng::Node* content, const AchievementRow& row, float y) {
    const auto picture = AchievementRules::rewardPicture(row.item, row.awardId);
    // A reward without a picture leaves its place empty; the rest of the row is still drawn.
    if (!picture) return;
    const eng::Point at = onRow(kRewardAt, y) + eng::Point(0, picture->dy);
    if (!picture->cardButton) {
        addSprite(content, picture->file.c_str(), at, 4)->setScale(picture->scale);
        return;
    }
    eng::MenuItemImage* head = eng::MenuItemImage::create(picture->file, picture->file,
                                                          eng::bindWeak(this, &Achievement::clickCardPicButtonAfter));
    // The callback receives only the sender, so the tag carries the card's id to
    // clickCardPicButtonAfter.
    head->setTag(row.awardId);
    head->setScale(kCardScale);
    head->setPosition(at);
    MyMenu* menu = MyMenu::create();
    menu->addChild(head);
    content->addChild(layout::menuAtOrigin(menu), 4);
}

// Goes from the list's content to the menu and then to the button, both tagged with the id. Null
// when there is no list or the row has no claim button.
eng::MenuItem* Achievement::claimButtonOf(int id) const {
    eng::Node* content = listView ? listView->getContainer() : nullptr;
    eng::Node* menu = content ? content->getChildByTag(id) : nullptr;
    return menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(id)) : nullptr;
}

void Achievement::scrollViewMoveOver(MyScrollView* view) {
    if (!view) return;
    const float y = view->getContentOffset().y;
    // The up arrow needs the row count as well as the offset, because the offset at the top of the
    // list depends on the content's height.
    if (eng::Node* up = getChildByTag(kUpArrowTag)) up->setVisible(AchievementRules::upArrowShown(y, rowCount));
    if (eng::Node* down = getChildByTag(kDownArrowTag)) down->setVisible(AchievementRules::downArrowShown(y));
}

void Achievement::receiveAward(eng::Object* sender) {
    auto* button = dynamic_cast<eng::MenuItem*>(sender);
    if (!button) return;
    claimingButton = button;
    claimingId = button->getTag();
    // Raised before the request goes out, so that the reply finds it set.
    claimPending_ = true;
    RequestParam params;
    params.addParam("id", std::to_string(claimingId));
    listener()->registry.achievement = this;
    listener()->sendRequest(serverUrl_str + kClaimTag, kClaimTag, true, params.toString("&"));
}

void Achievement::receiveAwardServerCallBack(eng::Dictionary* reply) {
    eng::KeepAlive alive(this);
    if (!reply) return;
    const std::string message = reply->stringForKey("message");
    // A message ends the handling here: the counter stays as it was and the button keeps its flash
    // and can be pressed again.
    if (!message.empty()) {
        listener()->addPopBox(message);
        return;
    }
    // The first successful reply clears the flag, so a repeated one neither lowers the counter
    // again nor opens a second popup.
    if (!claimPending_) {
        eng::log("成就: 没有待领的成就 (%d), 这次领奖回复不处理", claimingId);
        return;
    }
    claimPending_ = false;
    UserInfo* player = UserInfo::shareSingleton();
    // Stops at 0: 5 becomes 4, while 0 stays 0.
    if (player->awardTaskNum > 0) player->awardTaskNum -= 1;
    // The list may have been rebuilt since the press: the button is found again by its tag.
    claimingButton = claimButtonOf(claimingId);
    // Null when the list has been closed or rebuilt without this button; the reward popup below is
    // shown all the same.
    if (claimingButton) {
        if (eng::Node* flash = claimingButton->getChildByTag(claimingId)) claimingButton->removeChild(flash, true);
        // The button stays visible but takes no more presses, so the same achievement is not asked
        // for twice from this list.
        claimingButton->setEnabled(false);
    }
    TaskNodes::addRewardPopup(this, reply, kRewardPopupZ);
}

void Achievement::clickCardPicButtonAfter(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    // An id that is not in the card table opens nothing.
    if (!button || !findRow(cardGlobal_array.get(), button->getTag())) return;
    MyListener* l = listener();
    // The link may be unset and may return null; in both cases the screen stays as it is.
    eng::Node* detail = l->links.cardDetail ? l->links.cardDetail(button->getTag(), 0, 0) : nullptr;
    if (!detail) return;
    detail->setPosition(eng::Point(0, 0));
    addChild(detail, kCardDetailZ);
}

void Achievement::closeButtonAfter(eng::Object* sender) {
    // Going back to the map may release this screen while the method is still running.
    eng::KeepAlive alive(this);
    if (listView) {
        listView->removeFromParent();
        listView = nullptr;
        // The button lived inside the list, so its pointer is dropped with it. A claim reply
        // arriving later finds no list and skips the button.
        claimingButton = nullptr;
    }
    PlaceScreenShape::backToMap(sender);
}
