/*
 * Applies a set of gains to the player's data, shows them as a modal popup and hands follow-up
 * presentations to a shared queue. The gains go in first, because the number of cells they yield
 * steers the layout and their outcome fills the queue. Entering the scene starts the opening
 * animation, then the cells pop in, and only after the last one does the close item take taps.
 * What a close does depends on the queue, on `chained` and on whether the caller gave a callback.
 */
#include "Frame/PresentationQueue.h"
#include "Frame/NumberedName.h"
#include "Other/GainBoxLayer.h"

#include <vector>

#include "Frame/BarPercent.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/UserInfo.h"
#include "Other/BoxLayer.h"
#include "Other/GainBoxLayout.h"
#include "Other/ModalShape.h"
#include "Other/RewardPopupParts.h"
#include "Other/Layout.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Ease.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/platform/PlistReader.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Scale9Sprite.h"

namespace {
using L = GainBoxLayout;

// ---- Touch priorities and timings ----
constexpr int kMenuPriority = -301;
constexpr int kShareMenuPriority = -302;
constexpr unsigned char kDimOpacity = 150;
constexpr float kDimSeconds = 0.25f;
constexpr float kLightFadeSeconds = 0.5f;
constexpr float kLightTurnSeconds = 16.0f;
constexpr float kLightTurnDegrees = 720.0f;
constexpr float kCellDelayStep = 0.2f;
constexpr float kCellGrowSeconds = 0.15f;
constexpr float kCellSettleSeconds = 0.1f;
constexpr float kHintJumpSeconds = 3.0f;
constexpr float kHintJumpHeight = 10.0f;
constexpr unsigned kHintJumps = 4;
constexpr float kStampDelay = 1.0f, kStampFadeSeconds = 0.3f, kStampScaleSeconds = 0.8f, kStampEaseRate = 0.1f;
constexpr float kStampStartScale = 2.0f;
constexpr unsigned char kStampStartOpacity = 1;

// ---- Layout ----
const eng::Point kLightHighAt{320, 740};   // four cells or more
const eng::Point kLightBoxAt{320, 680};    // titles 9 and 99
const eng::Point kLightVictoryAt{320, 640};
const eng::Point kSideIconAt{130, 540};    // building icon, god picture
// The victory word, and the goal's text just above its middle.
const std::vector<layout::Row> kVictoryWord = {
    layout::picture("InterfaceUI/ControlPic/GongXiaWord.png", {320, 595}).inDesign(),
    layout::label("", "Arial", 23, {0, 3}).offsetFrom(0).withColour({176, 31, 26}),
};
const eng::Point kStampAt{525, 595};
const eng::Point kRewardBgAt{320, 470};
const eng::Point kBarAt{320, 370};
constexpr float kBarLevelInset = 30;
const eng::Point kVictoryShareAt{586, 600};
const eng::Point kShareAt{586, 647};
const eng::Point kShareHighAt{586, 723};
// The share button (shown only for a new five-star card) and its hint hopping above it.
const std::vector<layout::Row> kShare = {
    layout::button("InterfaceUI/ControlPic/Share0.png", "InterfaceUI/ControlPic/Share1.png", {0, 0}).inDesign().hidden(),
    layout::picture("InterfaceUI/ControlPic/ShareRemind.png", {-10, 60}).offsetFrom(0).hidden(),
};
const layout::Row kVictoryShare =
    layout::button("InterfaceUI/ControlPic/ShareBt1.png", "InterfaceUI/ControlPic/ShareBt2.png", {0, 0}).inDesign().hidden();
constexpr float kFrameRowGrowth = 140;
const eng::Rect kGrownFrameInsets{70, 50, 50, 50};  // left, top, right, bottom
constexpr int kZSideIcon = 2;
constexpr int kZStamp = 100;
const layout::Row kBarLevel = layout::label("", "Arial", 20, {0, 0}).offsetFrom(0);  // on its backdrop

// ---- Pictures ----
const char* const kYellowLight = "InterfaceUI/UpLevelPic/YellowLight.png";
const char* const kPurpleLight = "InterfaceUI/UpLevelPic/PurpleLight.png";
const char* const kTargetFrame = "InterfaceUI/ControlPic/monsterTargetBG.png";
const char* const kBuildingFrame = "InterfaceUI/ControlPic/BigBox2.png";
const char* const kPlainFrame = "InterfaceUI/ControlPic/gainBg.png";
const char* const kGoalList = "battle/BoxPic/target.plist";
const char* const kRewardBg = "InterfaceUI/ControlPic/win_rewardBg.png";
const char* const kBarBg = "InterfaceUI/ControlPic/win_progressBg.png";
const char* const kBarPicture = "InterfaceUI/ControlPic/win_progres.png";
const char* const kBarLevelBg = "InterfaceUI/ControlPic/win_progresBg2.png";
const char* const kHelpTexts = "OtherPic/help.plist";


eng::Sprite* addSprite(eng::Node* parent, const std::string& picture, const eng::Point& design, int z = 0) {
    return layout::place(parent, {layout::picture(picture.c_str(), design, z).inDesign()}).get<eng::Sprite>(0);
}


// A presentation's close button sits in a menu inside it: button -> menu -> presentation.
void removeButtonsPopup(eng::Object* sender) {
    // A sender that is no node, or a button without a parent, leaves the popup null, and nothing
    // is removed.
    auto* button = dynamic_cast<eng::Node*>(sender);
    eng::Node* popup = (button && button->getParent()) ? button->getParent()->getParent() : nullptr;
    if (popup && popup->getParent()) popup->removeFromParent();
}

// These titles get a turning light behind the content in place of a frame; init tests this twice,
// so a popup has one or the other.
bool hasLight(int title) { return title == L::kVictory || title == L::kSmallBox || title == L::kDuelDefeat; }
}  // namespace

GainBoxLayer* GainBoxLayer::create(int title, eng::Dictionary* gains, eng::String* text,
                                   eng::MenuItem::Callback onClose, bool flag, bool chained) {
    return eng::makeAutoreleased<GainBoxLayer>(title, gains, text, wrap(std::move(onClose)), flag, chained);
}

GainBoxLayer::CallerCallback GainBoxLayer::wrap(eng::MenuItem::Callback onClose) {
    if (!onClose) return nullptr;
    // A plain callback cannot report that its target has gone, so true is answered for it and the
    // popup's own fallback close stays out. A null callback stays null above, because addMenus
    // chooses the close path by that.
    return [onClose](eng::Object* sender) {
        onClose(sender);
        return true;
    };
}

bool GainBoxLayer::init(int title, eng::Dictionary* gains, eng::String* text, CallerCallback caller, bool,
                        bool chained) {
    if (!eng::Layer::init()) return false;
    title_ = title;
    setContentSize(eng::Director::instance().winSize());
    const eng::Size window = getContentSize();
    dimLayer_ = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0), window.width, window.height);
    addChild(dimLayer_);
    cells_.reset(eng::Array::create());

    // Must come before anything is laid out: the cell count n decides the positions of light,
    // frame, title and share button, and applied_ is read when the queue is filled.
    arrayAdd(gains);
    const int n = static_cast<int>(cells_->count());
    const std::string words = text ? text->str() : std::string();

    // The light is added to the popup itself before the inner layer, so it is drawn beneath it;
    // the frame needs the inner layer to exist and so comes after.
    if (hasLight(title_)) addLight(n);
    boxLayer_ = eng::Layer::create();
    boxLayer_->setContentSize(window);
    addChild(boxLayer_);
    if (!hasLight(title_)) addFrame(gains, n);
    const float titleY = addTitle(gains, n);
    if (title_ == L::kVictory) addVictoryTexts(gains);
    addText(words, n, titleY);
    RewardPopupParts::placeCells(boxLayer_, cells_.get(), title_, !words.empty());
    // Has to run before addMenus, which looks at whether the queue is empty to choose what a close
    // does.
    fillPresentationQueue(chained);
    if (title_ == L::kVictory) addVictoryBar();
    addMenus(caller, chained, n);
    return true;
}

GainBoxLayer::~GainBoxLayer() {
    // The same flag guards taking the slot in onEnter, so it should not change in between:
    // clearing it after entry would skip this call.
    if (registered) ScreenRegistry::leave(MyListener::sharedListener()->registry.gainBoxLayer, this);
}

void GainBoxLayer::arrayAdd(eng::Dictionary* gains) {
    // Each call applies the gains and replaces applied_, so init calls this once. The share flag
    // is only ever raised here, never lowered.
    applied_ = GainsApplier(GainsVariant::rewardPopup(), title_).apply(gains);
    if (applied_.fiveStarNewCard) shareEnabled = true;
    RewardPopupParts::addCells(cells_.get(), applied_.cells, true);
}

eng::Point GainBoxLayer::boxPoint(int count, int index, bool hasText) { return L::boxPoint(count, index, hasText); }

void GainBoxLayer::addLight(int count) {
    const bool victory = title_ == L::kVictory;
    // Four cells or more win over the title: a victory with five cells has its light at y 740, one
    // with three at 640.
    const eng::Point design = count >= 4 ? kLightHighAt : (victory ? kLightVictoryAt : kLightBoxAt);
    light_ = addSprite(this, victory ? kYellowLight : kPurpleLight, design);  // not scaled with the inner layer
    // Starts invisible; onEnter fades it in.
    light_->setOpacity(0);
}

void GainBoxLayer::addFrame(const eng::Dictionary* gains, int count) {
    // True just when neither a target nor a building title picks another picture, so only the
    // plain frame is ever stretched.
    const bool plain = !(gains && gains->objectForKey("target")) && !L::isBuilding(title_);
    const char* picture = (gains && gains->objectForKey("target")) ? kTargetFrame
                          : L::isBuilding(title_)                 ? kBuildingFrame
                                                                  : kPlainFrame;
    eng::Scale9Sprite* frame = eng::Scale9Sprite::create(picture);
    frame->setPosition(ModalShape::windowCentre());
    if (plain && count >= 4) {
        // Each further row of three cells makes the frame taller; its corners keep their size.
        const eng::Size original = frame->getOriginalSize();
        const eng::Rect& in = kGrownFrameInsets;
        // The rectangle's size fields hold the right and bottom margins here, so the stretchable
        // middle is what the four margins leave. A picture 500 by 300 would give x 70, y 50, width
        // 380 and height 200.
        frame->setCapInsets(eng::Rect(in.origin.x, in.origin.y, original.width - in.origin.x - in.size.width,
                                      original.height - in.origin.y - in.size.height));
        frame->setPreferredSize(
            eng::Size(original.width, original.height + static_cast<float>(L::extraRows(count)) * kFrameRowGrowth));
    }
    boxLayer_->addChild(frame);
}

float GainBoxLayer::addTitle(const eng::Dictionary* gains, int count) {
    const eng::Point design = L::titlePoint(title_, count);
    const std::string picture = L::titlePicture(title_, gains);
    // A title without a picture adds no sprite, yet its height is still answered, since addText
    // places the words by it.
    if (!picture.empty()) addSprite(boxLayer_, picture, design);
    if (title_ == L::kGod && gains && gains->objectForKey("godId")) {
        eng::Sprite* god = addSprite(boxLayer_, numberedName("InterfaceUI/Gods/god%d.png", gains->intForKey("godId")),
                                     kSideIconAt, kZSideIcon);
        god->setFlipX(true);
    }
    return design.y;
}

void GainBoxLayer::addVictoryTexts(const eng::Dictionary* gains) {
    // Index 1 is the second row of kVictoryWord, the empty label; reordering those rows would
    // break this.
    auto* label = layout::place(boxLayer_, kVictoryWord).get<eng::LabelTTF>(1);
    const auto* goal = gains ? gains->get<eng::Dictionary>("target") : nullptr;
    // A "winDes" text wins over a goal, and then no stamp is shown either. With neither, the label
    // stays empty.
    if (gains && gains->objectForKey("winDes")) {
        label->setString(gains->stringForKey("winDes"));
    } else if (goal) {
        // The goal index is 1-based; one outside the list leaves the text empty.
        const eng::Array* goals = eng::plist::readArray(kGoalList);
        // A stored 0 becomes -1 and is dropped by the sign test below; cast to size_t unchecked,
        // it would turn into a huge index.
        const int index = goal->intForKey("target") - 1;
        if (goals && index >= 0) label->setString(eng::readString(goals->objectAtIndex(static_cast<std::size_t>(index))));
        eng::Sprite* stamp = addSprite(boxLayer_, numberedName("battle/BoxPic/compeleteSp%d.png", goal->intForKey("isCompelete")),
                                       kStampAt, kZStamp);
        stamp->setScale(kStampStartScale);
        stamp->setOpacity(kStampStartOpacity);
        // The steps run one after another: 1 s of waiting nearly invisible, 0.3 s of fading in at
        // double size, then 0.8 s of shrinking to normal, 2.1 s in all.
        stamp->runAction(eng::Sequence::create(
            eng::DelayTime::create(kStampDelay), eng::FadeIn::create(kStampFadeSeconds),
            eng::EaseOut::create(eng::ScaleTo::create(kStampScaleSeconds, 1.0f), kStampEaseRate)));
    }
    // Added on every path, with or without a text or a goal.
    addSprite(boxLayer_, kRewardBg, kRewardBgAt);
}

void GainBoxLayer::addText(const std::string& text, int count, float titleY) {
    // The building squares show their building beside the text (the god title shows the god).
    if (title_ == L::kVillage || title_ == L::kBlessedLand || title_ == L::kBoundaryStone || title_ == L::kImmortalCave)
        addSprite(boxLayer_, numberedName("InterfaceUI/ControlPic/buildIcon%d.png", title_), kSideIconAt, kZSideIcon);
    RewardPopupParts::addText(boxLayer_, text, title_, count, titleY, false);
}

void GainBoxLayer::fillPresentationQueue(bool chained) {
    PresentationQueue& queue = MyListener::sharedListener()->presentationQueue();
    if (!chained) queue.startAfresh();
    // The push order is new cards first, then the level-up, then the unlocked feature. A chained
    // popup appends its records after those already waiting.
    for (const int card : applied_.newCards) {
        eng::Dictionary* record = eng::Dictionary::create();
        record->setDouble(card, "id");
        record->setDouble(0, "lv");
        queue.push(record);
    }
    // Without applied experience there is neither a level-up nor an unlock to show; the new cards
    // above are queued regardless.
    if (!applied_.experienceApplied) return;
    if (applied_.levelUpRecord) queue.push(applied_.levelUpRecord.get());
    // The help texts are read only when the level has really risen, which spares the file access
    // otherwise.
    if (applied_.newLevel <= applied_.oldLevel) return;
    const int unlock =
        GainsApplier::unlockedFeatureLevel(applied_.oldLevel, applied_.newLevel, eng::plist::readDictionary(kHelpTexts));
    if (unlock > 0) {
        eng::Dictionary* record = eng::Dictionary::create();
        record->setDouble(unlock, "unlockFunction");
        queue.push(record);
    }
}

void GainBoxLayer::addVictoryBar() {
    eng::Sprite* background = addSprite(boxLayer_, kBarBg, kBarAt);
    eng::ProgressTimer* bar = eng::ProgressTimer::create(eng::Sprite::create(kBarPicture));
    bar->setType(eng::ProgressTimerType::Bar);
    // With this midpoint and change rate the bar grows along x only, from its left end; its height
    // stays whole.
    bar->setMidpoint(eng::Point(0, 1));
    bar->setBarChangeRate(eng::Point(1, 0));
    bar->setPosition(background->getPosition());
    const UserInfo* player = UserInfo::shareSingleton();
    // The gains were applied earlier in init, so the bar and the level below show the player's
    // state after the reward.
    bar->setPercentage(BarPercent::of(player->experience, player->expRate));  // a rate of 0 shows 0 %
    boxLayer_->addChild(bar);
    // The level's backdrop stands a little inside the bar's left end.
    const eng::Point levelAt{background->getPositionX() - background->getContentSize().width / 2 + kBarLevelInset,
                             background->getPositionY()};
    const std::string level = std::to_string(player->level) + "级";
    layout::place(boxLayer_, {layout::picture(kBarLevelBg, levelAt), kBarLevel.withFile(level.c_str())});
}

void GainBoxLayer::addMenus(const CallerCallback& caller, bool chained, int count) {
    MyListener* listener = MyListener::sharedListener();
    PresentationQueue& queue = listener->presentationQueue();
    // The default close, kept when there is no caller, and also when the queue is to run first.
    eng::MenuItem::Callback close = eng::bindWeak(this, &GainBoxLayer::removeSelf);
    // An unchained popup with waiting presentations closes through removeSelf, which starts the
    // queue, and the caller moves to the queue's end. In the other case the caller is called
    // straight from the tap, and closing the popup is left to it.
    if (!queue.empty() && !chained) {
        // The caller hears of the close after the last presentation; should its target have
        // gone by then, the presentation still closes.
        if (caller) {
            queue.setFinalCallback([caller](eng::Object* sender) {
                if (!caller(sender)) removeButtonsPopup(sender);
            });
        }
    } else if (caller) {
        // Held weakly because the popup owns the close item and the item owns this callback: a
        // strong reference would close a cycle and keep the popup alive.
        eng::WeakRef<GainBoxLayer> self(this);
        close = [caller, self](eng::Object* sender) {
            // The popup removes itself only when the caller reports its target gone; otherwise it
            // would stay over the window with nobody to close it.
            if (!caller(sender) && self) self->removeSelf(sender);
        };
    }
    const eng::Size window = getContentSize();
    // Has no callback, so a tap it takes does nothing. It must stay ahead of closeItem_ in the
    // menu, since both cover the whole window and the first enabled item under the touch gets it.
    openLock_ = eng::MenuItem::createWithSize(window);
    closeItem_ = eng::MenuItem::createWithSize(window, std::move(close));
    closeItem_->setTag(kCloseItemTag);
    for (eng::MenuItem* item : {openLock_, closeItem_}) {
        item->setAnchorPoint(eng::Point(0, 0));
        item->setPosition(eng::Point(0, 0));
    }
    eng::Menu* menu = eng::Menu::create(openLock_, closeItem_);
    menu->setPosition(eng::Point(0, 0));
    menu->setTouchPriority(kMenuPriority);
    addChild(menu);

    const bool victory = title_ == L::kVictory;
    // A copy, since the button's row is changed below. The hint is placed relative to row 0 and so
    // follows whichever button and position are set there.
    std::vector<layout::Row> rows = kShare;
    if (victory) rows[0] = kVictoryShare;
    // Four cells or more lift the button from y 647 to 723, out of a taller popup's way; a victory
    // keeps 600 for any count.
    rows[0].at = victory ? kVictoryShareAt : (count < 4 ? kShareAt : kShareHighAt);
    const layout::Placed placed = layout::place(boxLayer_, rows, {0, kShareMenuPriority});
    shareItem_ = placed.get<eng::MenuItemImage>(0);
    shareItem_->setCallback([](eng::Object* sender) { MyListener::sharedListener()->shareMenuItemClick(sender); });
    shareHint_ = placed.get<eng::Sprite>(1);
    // A jump by (0, 0) lands where it began, so repeating it never drifts. Four hops in 3 s make
    // 0.75 s each.
    shareHint_->runAction(eng::RepeatForever::create(
        eng::JumpBy::create(kHintJumpSeconds, eng::Point(0, 0), kHintJumpHeight, kHintJumps)));
}

void GainBoxLayer::onEnter() {
    eng::Layer::onEnter();
    dimLayer_->runAction(eng::FadeTo::create(kDimSeconds, kDimOpacity));
    // Null for titles that have a frame instead. Fading and turning are separate actions so that
    // they run together.
    if (light_) {
        light_->runAction(eng::FadeIn::create(kLightFadeSeconds));
        light_->runAction(eng::RepeatForever::create(eng::RotateTo::create(kLightTurnSeconds, kLightTurnDegrees)));
    }
    // Grows past full size, settles at 1, and only then releases the cells, so they do not pop
    // while the popup itself is still scaling.
    boxLayer_->runAction(eng::Sequence::create(eng::ScaleTo::create(ModalShape::kOpeningGrowSeconds, ModalShape::kOpeningOvershoot),
                                               eng::ScaleTo::create(ModalShape::kOpeningSettleSeconds, 1.0f),
                                               eng::CallFunc::create([this] { arrayAction(); })));
    // The flag is read on entry, not in init, so a caller can still set it between creating the
    // popup and adding it to the scene. Button and hint were both built hidden.
    shareItem_->setVisible(shareEnabled);
    shareHint_->setVisible(shareEnabled);
    if (registered) MyListener::sharedListener()->registry.gainBoxLayer = this;
}

void GainBoxLayer::arrayAction() {
    const int n = static_cast<int>(cells_->count());
    // Without cells there is no last animation to lift the lock, so it is lifted at once;
    // otherwise the popup could never be closed by a tap.
    if (n == 0) {
        openItem();
        return;
    }
    const L::PopScales scales = L::popScales(title_, n);
    for (int i = 0; i < n; ++i) {
        // Cell i waits 0.2 s times i, then takes 0.25 s to grow and settle. Of three cells the
        // last starts at 0.4 s and lands at 0.65 s.
        std::vector<eng::FiniteTimeAction*> steps = {
            eng::DelayTime::create(kCellDelayStep * static_cast<float>(i)),
            eng::ScaleTo::create(kCellGrowSeconds, scales.overshoot),
            eng::ScaleTo::create(kCellSettleSeconds, scales.rest),
        };
        // All cells take equally long and the last starts latest, so its end is the end of them
        // all.
        if (i == n - 1) steps.push_back(eng::CallFunc::create([this] { openItem(); }));
        cells_->at<BoxLayer>(static_cast<std::size_t>(i))->runAction(eng::Sequence::create(steps));
    }
}

// A disabled item is passed over by the menu, so the next tap falls through to closeItem_ beneath
// it.
void GainBoxLayer::openItem() { openLock_->setEnabled(false); }

void GainBoxLayer::removeSelf(eng::Object*) {
    // Removal may drop the last reference to the popup while this method still runs; this holds it
    // until the return.
    eng::KeepAlive alive(this);
    MyListener* listener = MyListener::sharedListener();
    // Started before the popup leaves the scene. An unregistered popup leaves the queue as it is,
    // even when records wait in it.
    if (!listener->presentationQueue().empty() && registered) listener->upLvAndNewCardAction(nullptr);
    isBuShu_bool = true;
    removeFromParentAndCleanup(true);
}

void GainBoxLayer::clearShare() {
    // Lowering the flag also keeps button and hint hidden should the popup enter a scene again;
    // until then only the hint disappears.
    shareEnabled = false;
    if (shareHint_) shareHint_->setVisible(false);
}
