/*
 * Turns the current step number into a screen: layoutChange() clears the last step's leftovers,
 * looks up the step's row and lets one builder per part apply it. A press on the lit or the
 * window-sized item runs the callback chosen by actionFor(), which moves on, presses the real
 * control, closes the overlay or calls the host. The step lives in the global newbieLayoutId_int,
 * which nextLayout() raises before it builds again. On drag steps the layer's own touches go to
 * the battle screen, and a card dropped in the goal box moves the lesson on.
 */
#include "Tutorial/NewbieLayer.h"

#include <cstdio>

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/ScreenLinks.h"
#include "Other/Layout.h"
#include "Tutorial/TutorialHosts.h"
#include "Tutorial/TutorialPresses.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/platform/PlistReader.h"

namespace {

using tutorial::Does;
using tutorial::SpeechShape;

const char* const kHelpFile = "OtherPic/help.plist";
const char* const kTextsKey = "newbieLabel";
const char* const kFont = "";  // the default font
constexpr float kFontSize = 23;
const eng::Size kSpeechArea{380, 200};
const eng::Size kAnswerArea{380, 120};
// A tall box is drawn at 1.4 times its height, while kTallerArea adds 80 to the text area for the
// shapes that need it, so 380 x 200 becomes 380 x 280.
constexpr float kTallStretch = 1.4f;
constexpr float kTallerArea = 80;
constexpr int kDiceTreasureInUse = 120;
constexpr int kGiftTreasure = 50;
constexpr int kGiftTitle = 7;
constexpr int kGiftPopupZ = 101;
// Four jumps share the three seconds, so one bounce takes 0.75 seconds.
constexpr float kArrowJumpSeconds = 3;
constexpr unsigned kArrowJumps = 4;
// Practically instant, so the finger seems to start afresh at its first point instead of gliding
// back.
constexpr float kFingerBack = 0.001f;
const char* const kTimerKey = "newbie.next";
const char* const kSpotlightKey = "newbie.spotlight";

// The guide's group: the figure, the name plate, the large box and its text, in design points.
struct SpeechGroup {
    eng::Point figure, plate, box, text;
};
constexpr float kTallPlateY = 810;
const SpeechGroup kStandardGroup{{468, 881}, {205, 785}, {365, 727}, {365, 717}};
const SpeechGroup kMarketGroup{{518, 881}, {255, 810}, {415, 727}, {415, 717}};
const SpeechGroup kLowGroup{{468, 381}, {205, 310}, {365, 227}, {365, 207}};
constexpr float kRaisedTextY = 712;
const eng::Point kAnswerBoxAt{245, 407};
const eng::Point kAnswerTextAt{245, 397};

// The guide's pictures, hidden until a step shows them where its row says: the figure, the
// large box and the name plate; the small box; the arrow and the finger. The two texts stand
// between them, in the order they are drawn.
enum SpeechRow { kFigureRow, kSpeechBoxRow, kNamePlateRow };
const std::vector<layout::Row> kSpeechRows = {
    layout::picture("InterfaceUI/Newbie/NewbieSp.png", {0, 0}).hidden(),
    layout::picture("InterfaceUI/Newbie/NewbieBg.png", {0, 0}).hidden(),
    layout::picture("InterfaceUI/Newbie/NewbieName.png", {0, 0}).hidden(),
};
const layout::Row kAnswerBoxRow = layout::picture("InterfaceUI/Newbie/NewbieBg.png", {0, 0}).hidden();
enum PointerRow { kArrowRow, kFingerRow };
const std::vector<layout::Row> kPointerRows = {
    layout::picture("InterfaceUI/Newbie/NewbieArrow.png", {0, 0}).hidden(),
    layout::picture("InterfaceUI/Newbie/finger.png", {0, 0}).hidden(),
};

// The parent keeps the label alive; the returned pointer is just for later access. It starts empty
// and hidden until a step gives it text.
eng::LabelTTF* hiddenLabel(eng::Node* parent, const eng::Size& area) {
    eng::LabelTTF* label = eng::LabelTTF::create("", kFont, kFontSize, area, eng::TextHAlignment::Left,
                                                 eng::TextVAlignment::Center);
    label->setColor(eng::Color3B(0, 0, 0));
    label->setVisible(false);
    parent->addChild(label);
    return label;
}

// The grandparent of a pressed button: the popup it belongs to.
void removeGrandparent(eng::Object* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    eng::Node* parent = node ? node->getParent() : nullptr;
    eng::Node* grandparent = parent ? parent->getParent() : nullptr;
    if (grandparent) grandparent->removeFromParent();
}

// A step counts as a drag when the table has a goal for it; a null goal means an ordinary step.
bool isLessonDrag(int step) { return tutorial::dragGoal(step) != nullptr; }

}  // namespace

NewbieLayer* NewbieLayer::create() {
    auto* layer = new NewbieLayer();
    // A layer whose init() fails is deleted here and the caller gets null; otherwise the
    // autorelease pool holds it until a parent takes it.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool NewbieLayer::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size window = eng::Director::instance().winSize();
    helpTexts_ = eng::plist::readDictionary(kHelpFile);
    // Missing texts do not stop the overlay: backNewbieLabel() then returns an empty string and
    // the steps still run.
    if (!helpTexts_) eng::log("newbie: %s has no texts", kHelpFile);
    // Added before the other children, so the darkness lies beneath the speech, the arrow and the
    // finger. The RefPtr holds it besides the parent.
    spotlight_ = PlayerGuide::create();
    spotlight_->setVisible(false);
    addChild(spotlight_.get());

    highlightItem_ = eng::MenuItem::create();
    screenItem_ = eng::MenuItem::createWithSize(window);
    screenItem_->setAnchorPoint(eng::Point(0, 0));
    screenItem_->setPosition(eng::Point(0, 0));
    menu_ = eng::Menu::create(highlightItem_, screenItem_);
    menu_->setAnchorPoint(eng::Point(0, 0));
    menu_->setPosition(eng::Point(0, 0));
    addChild(menu_);

    const layout::Placed speech = layout::place(this, kSpeechRows);
    guideFigure_ = speech.get<eng::Sprite>(kFigureRow);
    speechBox_ = speech.get<eng::Sprite>(kSpeechBoxRow);
    namePlate_ = speech.get<eng::Sprite>(kNamePlateRow);
    // Created between the two boxes so that the speech is drawn over its own box; the answer label
    // follows its box for the same reason.
    speechLabel_ = hiddenLabel(this, kSpeechArea);
    answerBox_ = layout::place(this, {kAnswerBoxRow}).get<eng::Sprite>(0);
    answerLabel_ = hiddenLabel(this, kAnswerArea);
    const layout::Placed pointers = layout::place(this, kPointerRows);
    arrow_ = pointers.get<eng::Sprite>(kArrowRow);
    finger_ = pointers.get<eng::Sprite>(kFingerRow);
    highlightItem_->setVisible(false);
    setTouchPriority(kOwnTouchPriority);
    setSwallowsTouches(true);
    // Own touches stay off until a row with ownTouch turns them on in layoutChange(); the menu
    // handles the other steps.
    setTouchEnabled(false);
    return true;
}

NewbieLayer::~NewbieLayer() {
    // The shared listener can be null, so it is checked before the call.
    if (MyListener* listener = MyListener::sharedListener()) listener->removeTexturesScheduler();
}

// ---- Steps ----

void NewbieLayer::reset() {
    speechBox_->setFlipX(false);
    answerBox_->setFlipX(false);
    speechBox_->setScaleY(1.0f);
    // placeSpeechGroup() adds to the current height, so without this two taller steps in a row
    // would give 280 and then 360.
    speechLabel_->setDimensions(kSpeechArea);
    // The bounce repeats forever; left running, it would go on beside the one buildArrow() starts.
    arrow_->stopAllActions();
    arrow_->setFlipY(false);
    highlightItem_->setVisible(false);
    arrow_->setVisible(false);
    screenItem_->setEnabled(true);
    highlightItem_->setEnabled(true);
    finger_->stopAllActions();
    // Cancels a delayed lighting that is still waiting, which would otherwise light the old step's
    // item over the new layout.
    unschedule(kSpotlightKey);
}

void NewbieLayer::hideAll() {
    for (eng::Node* node : {static_cast<eng::Node*>(spotlight_.get()), static_cast<eng::Node*>(guideFigure_),
                            static_cast<eng::Node*>(namePlate_), static_cast<eng::Node*>(speechBox_),
                            static_cast<eng::Node*>(speechLabel_), static_cast<eng::Node*>(answerBox_),
                            static_cast<eng::Node*>(answerLabel_), static_cast<eng::Node*>(highlightItem_),
                            static_cast<eng::Node*>(arrow_), static_cast<eng::Node*>(finger_)})
        node->setVisible(false);
    highlightItem_->setCallback(nullptr);
    screenItem_->setCallback(nullptr);
}

// The order of the builders matters: buildHighlight() sets the item's position and litHole_, and
// buildSpotlight() cuts the hole from both.
void NewbieLayer::layoutChange(int step) {
    reset();
    eng::log("layoutChange:%d", step);
    if (step == 0) {
        hideAll();
        return;
    }
    const tutorial::StepRow* row = tutorial::findStep(step);
    // reset() has already run here, so the lit item and the arrow are hidden and the finger stands
    // still; the speech, the spotlight and the window-sized item's callback stay as they were.
    if (!row) return;  // a step without a layout of its own keeps what was shown
    runOnBuild(row->onBuild);
    buildSpeech(*row);
    buildHighlight(*row);
    buildArrow(*row);
    buildFinger(*row);
    buildSpotlight(*row);
    screenItem_->setCallback(actionFor(row->screenDoes));
    // reset() enabled both items, so this holds for the current step and is undone by the next
    // layout.
    if (row->itemsDisabled) {
        highlightItem_->setEnabled(false);
        screenItem_->setEnabled(false);
    }
    setTouchEnabled(row->ownTouch);
}

// Runs before anything is placed. The map slide is skipped if the host gave no function for it;
// the dice choice writes a global that other screens can read.
void NewbieLayer::runOnBuild(tutorial::OnBuild what) {
    switch (what) {
        case tutorial::OnBuild::Nothing:
            return;
        case tutorial::OnBuild::SlideMapLeft:
            if (tutorial::hosts().slideMapLeft) tutorial::hosts().slideMapLeft();
            return;
        case tutorial::OnBuild::PickDiceTreasureInUse:
            useingPropId_int = kDiceTreasureInUse;
            return;
    }
}

// Two steps take their text from constants instead of the help file, and step 4 puts the reward
// card's name into it. The buffer holds 511 characters and the terminator; snprintf cuts off
// anything longer.
std::string NewbieLayer::speechText(const tutorial::StepRow& row) const {
    if (row.step == 4) {
        char text[512];
        std::snprintf(text, sizeof text, tutorial::kRewardCardSpeech, rewardCardName_.c_str());
        return text;
    }
    if (row.step == 39) return tutorial::kMarketSpeech;
    return backNewbieLabel(row.textId);
}

void NewbieLayer::placeSpeechGroup(SpeechShape shape, bool tall) {
    const SpeechGroup& group =
        shape == SpeechShape::MarketRight ? kMarketGroup : shape == SpeechShape::Low ? kLowGroup : kStandardGroup;
    // A tall box needs its plate higher: a tall Standard group moves it from 785 to 810. Low keeps
    // 310 even when tall, and MarketRight already has 810 and is not stretched.
    eng::Point plate = group.plate;
    if (tall && shape == SpeechShape::Standard) plate.y = kTallPlateY;
    if (tall && (shape == SpeechShape::Taller || shape == SpeechShape::RaisedTaller)) plate.y = kTallPlateY;
    eng::Point text = group.text;
    if (shape == SpeechShape::RaisedTaller) text.y = kRaisedTextY;
    guideFigure_->setPosition(layout::designPoint(group.figure));
    namePlate_->setPosition(layout::designPoint(plate));
    speechBox_->setPosition(layout::designPoint(group.box));
    speechBox_->setFlipX(true);
    speechBox_->setScaleY(tall && shape != SpeechShape::MarketRight ? kTallStretch : 1.0f);
    speechLabel_->setPosition(layout::designPoint(text));
    if (shape == SpeechShape::Low || shape == SpeechShape::Taller || shape == SpeechShape::RaisedTaller) {
        // Adds to the present size and so relies on reset() having restored kSpeechArea first.
        const eng::Size area = speechLabel_->getDimensions();
        speechLabel_->setDimensions(eng::Size(area.width, area.height + kTallerArea));
    }
}

void NewbieLayer::buildSpeech(const tutorial::StepRow& row) {
    using tutorial::Speech;
    const auto showSpeech = [this, &row](bool shown) {
        guideFigure_->setVisible(shown && row.guideFigure);
        namePlate_->setVisible(shown);
        speechBox_->setVisible(shown);
        speechLabel_->setVisible(shown);
    };
    const auto showAnswer = [this](bool shown) {
        answerBox_->setVisible(shown);
        answerLabel_->setVisible(shown);
    };
    // The small box keeps its place and flip while a step keeps it.
    answerBox_->setFlipX(true);
    answerBox_->setPosition(layout::designPoint(kAnswerBoxAt));
    answerLabel_->setPosition(layout::designPoint(kAnswerTextAt));
    switch (row.speech) {
        case Speech::Unchanged:
        case Speech::Kept:
            // reset() cleared the flip, so a box still on screen gets it back; a hidden one gets
            // it when placeSpeechGroup() next runs.
            speechBox_->setFlipX(speechBox_->isVisible());
            return;
        case Speech::None:
            showSpeech(false);
            showAnswer(false);
            return;
        case Speech::Line:
            showSpeech(false);
            answerLabel_->setString(backNewbieLabel(row.textId));
            showAnswer(true);
            return;
        case Speech::LineKeep:
            // The speech keeps its text and visibility, but reset() took away its flip, stretch
            // and area, so the group is laid out again beneath the new line.
            placeSpeechGroup(row.shape, row.tall);
            answerLabel_->setString(backNewbieLabel(row.textId));
            showAnswer(true);
            return;
        case Speech::Speech:
            placeSpeechGroup(row.shape, row.tall);
            speechLabel_->setString(speechText(row));
            showSpeech(true);
            // Keeps an answer that is already showing and never brings up a hidden one, whose text
            // would belong to an earlier step.
            showAnswer(row.keepLine && answerBox_->isVisible());
            return;
    }
}

// Resolves a place against the window and, if either coordinate is measured by content, the city's
// content size. Without a finder or a city node the window size stands in, so a point still comes
// out.
eng::Point NewbieLayer::at(const tutorial::Place& place) const {
    const eng::Size window = eng::Director::instance().winSize();
    eng::Size content = window;
    if (place.x.measure == tutorial::Measure::Content || place.y.measure == tutorial::Measure::Content) {
        const auto& find = tutorial::hosts().part;
        if (eng::Node* city = find ? find(tutorial::Part::CityContent) : nullptr) content = city->getContentSize();
    }
    return tutorial::resolve(place, window, content);
}

void NewbieLayer::buildHighlight(const tutorial::StepRow& row) {
    const tutorial::Highlight& lit = row.highlight;
    highlightItem_->setCallback(nullptr);
    // Cleared first, so a step without a lit item cannot inherit the hole of the step before.
    litHole_ = eng::Size();
    if (!lit.shown) return;
    highlightItem_->setPosition(at(lit.at));
    highlightItem_->setContentSize(lit.size);
    highlightItem_->setTag(lit.tag);
    highlightItem_->setCallback(actionFor(lit.does));
    // A hole width of 0 means the hole is as large as the item: a 120 x 60 item without a hole of
    // its own gets a 120 x 60 hole.
    litHole_ = lit.hole.width > 0 ? lit.hole : lit.size;
    // With a delay the item is ready but stays hidden, as reset() left it, until
    // showWhiteAndArrow() shows it. The key is the one reset() unschedules.
    if (lit.delay > 0) {
        scheduleOnce(kSpotlightKey, [this](float elapsed) { showWhiteAndArrow(elapsed); }, lit.delay);
        return;
    }
    highlightItem_->setVisible(true);
}

void NewbieLayer::buildArrow(const tutorial::StepRow& row) {
    if (!row.arrow.shown) return;
    arrow_->setPosition(at(row.arrow.at));
    arrow_->setFlipY(row.arrow.flipped);
    // The jump has no sideways or upward offset, so the arrow lands where it started and the
    // endless repeat does not drift.
    arrow_->runAction(eng::RepeatForever::create(
        eng::JumpBy::create(kArrowJumpSeconds, eng::Point(0, 0), row.arrow.height, kArrowJumps)));
    // During a delay the arrow bounces unseen and appears together with the lit item.
    arrow_->setVisible(row.highlight.delay <= 0);
}

void NewbieLayer::buildFinger(const tutorial::StepRow& row) {
    // Set on each built step, because reset() stops the finger without hiding it.
    finger_->setVisible(row.finger.shown);
    if (!row.finger.shown) return;
    const eng::Point from = at(row.finger.from);
    finger_->setPosition(from);
    // One round is a slow move to the goal and a near-instant return to the same start, so it can
    // repeat without shifting.
    finger_->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveTo::create(row.finger.seconds, at(row.finger.to)), eng::MoveTo::create(kFingerBack, from)})));
}

void NewbieLayer::buildSpotlight(const tutorial::StepRow& row) {
    switch (row.spotlight) {
        case tutorial::Spotlight::Hidden:
            spotlight_->setVisible(false);
            return;
        // Shows the spotlight with whatever hole was cut last.
        case tutorial::Spotlight::Kept:
            spotlight_->setVisible(true);
            return;
        case tutorial::Spotlight::NoHole:
            // A hole of zero size leaves the whole window dark.
            spotlight_->onSetSpriteAndPosition(0, 0, eng::Point());
            spotlight_->setVisible(true);
            return;
        case tutorial::Spotlight::Hole:
            // The hole is not cut yet, since the item is still hidden; the row decides whether the
            // window is dark during the wait. showWhiteAndArrow() cuts it later.
            if (row.highlight.delay > 0) {
                spotlight_->setVisible(row.highlight.darkMeanwhile);
                return;
            }
            cutHoleAtItem(litHole_);
            spotlight_->setVisible(true);
            return;
    }
}

void NewbieLayer::cutHoleAtItem(const eng::Size& hole) {
    // Reads the item's position, so the item must be placed before this is called.
    spotlight_->onSetSpriteAndPosition(hole.width, hole.height, highlightItem_->getPosition());
}

void NewbieLayer::showWhiteAndArrow(float) {
    // Falls back on the item's own size when no hole is stored, as after a step with nothing lit.
    cutHoleAtItem(litHole_.width > 0 ? litHole_ : highlightItem_->getContentSize());
    spotlight_->setVisible(true);
    highlightItem_->setVisible(true);
    arrow_->setVisible(true);
}

// Maps a row's action to a callback. Those that call the layer hold a weak reference, so a press
// that comes after the overlay is gone does nothing. A null result means the item has no action.
eng::MenuItem::Callback NewbieLayer::actionFor(Does does) {
    eng::WeakRef<NewbieLayer> self(this);
    switch (does) {
        case Does::Nothing:
            return nullptr;
        case Does::NextLayout:
            return [self](eng::Object* sender) { if (self.get()) self.get()->nextLayout(sender); };
        case Does::MenuActivate:
            return [self](eng::Object* sender) { if (self.get()) self.get()->menuActivate(sender); };
        case Does::CloseLayer:
            return [self](eng::Object* sender) { if (self.get()) self.get()->cloesLayer(sender); };
        default:
            return [does](eng::Object* sender) {
                // The handler is looked up at the press and not when the step is built, so one
                // installed in between is still found. If there is none, the press is logged and
                // the step stays.
                const auto& handle = tutorial::hosts().handle;
                if (!handle) {
                    eng::log("newbie: step %d: no host handler in this build", newbieLayoutId_int);
                    return;
                }
                handle(does, dynamic_cast<eng::Node*>(sender));
            };
    }
}

// ---- Moving on ----

void NewbieLayer::nextLayout(eng::Object* sender) {
    // The popup goes while the number is still 12 or 15, before it is raised. A null sender skips
    // this, which is how callers move on without removing anything.
    if ((newbieLayoutId_int == 12 || newbieLayoutId_int == 15) && sender) removeGrandparent(sender);
    ++newbieLayoutId_int;
    layoutChange(newbieLayoutId_int);
}

void NewbieLayer::nextLayoutForTimer(float) {
    ++newbieLayoutId_int;
    layoutChange(newbieLayoutId_int);
}

void NewbieLayer::cloesBoxAndNextLayou(eng::Object* sender) {
    removeGrandparent(sender);
    // Passes null because the popup has just been removed; with the sender, steps 12 and 15 would
    // try to remove a grandparent a second time.
    nextLayout(nullptr);
}

// Step 15 opens a gift popup instead of pressing anything. For other steps it walks from a
// starting node down a list of tags to the real control, activates it and then follows the row's
// rule for moving on.
void NewbieLayer::menuActivate(eng::Object*) {
    const int step = newbieLayoutId_int;
    if (step == 15) {
        // The gift of the binding rope, in a reward popup whose close moves on.
        eng::Dictionary* gains = eng::Dictionary::create();
        gains->setDouble(kGiftTreasure, "treasureId");
        // The popup's close callback may run after the overlay is gone, so it holds the layer
        // weakly.
        eng::WeakRef<NewbieLayer> self(this);
        const auto& gainBox = MyListener::sharedListener()->links.gainBox;
        eng::Node* popup = gainBox ? gainBox(kGiftTitle, gains, "", [self](eng::Object* sender) {
            if (self.get()) self.get()->nextLayout(sender);
        })
                                   : nullptr;
        if (popup) addChild(popup, kGiftPopupZ);
        else eng::log("newbie: step 15: no reward popup in this build");
        // The step stays at 15 here; it is the popup's callback that moves on, with a sender, so
        // that nextLayout() can remove the popup.
        return;
    }
    const tutorial::Press* press = tutorial::findPress(step);
    if (!press) return;
    const auto& find = tutorial::hosts().part;
    eng::Node* node = find ? find(press->start) : nullptr;
    // Goes down one level per tag and stops at the first missing child. The placeholder tag is
    // replaced by newbieSellTC_Id_int, as that child is known only at run time.
    for (int tag : press->tags) {
        if (!node) break;
        node = node->getChildByTag(tag == tutorial::kFirstSpecialtyTag ? newbieSellTC_Id_int : tag);
    }
    // Null both when the path broke off and when the node found is not a menu item; both cases are
    // logged below.
    auto* item = dynamic_cast<eng::MenuItem*>(node);
    if (item) item->activate();
    else eng::log("newbie: step %d: the control to press is not there", step);
    switch (press->then) {
        case tutorial::Then::Nothing:
            return;
        case tutorial::Then::NextLayout:
            // If the control was not there the step stays, so the player can press again;
            // NextLayoutAnyway goes on even then.
            if (item) nextLayout(nullptr);
            return;
        case tutorial::Then::NextLayoutAnyway:
            nextLayout(nullptr);
            return;
        case tutorial::Then::CloseLayer:
            cloesLayer(nullptr);
            return;
    }
}

void NewbieLayer::cloesLayer(eng::Object*) {
    switch (newbieLayoutId_int) {
        case 41:
            if (tutorial::hosts().restoreGods) tutorial::hosts().restoreGods();
            // A host makes an overlay while the step is above 0, so this zero ends the course; the
            // battle steps below remove the overlay but keep their number.
            newbieLayoutId_int = 0;
            removeFromParent();
            return;
        case 110:
        case 133:
        case 136:
        case 137:
        case 138:
        case 139:
        case 140:
        case 141:
            removeFromParent();
            return;
        case 135:
            // The overlay stays in place at this step; the tag on the arrow is the sole mark that
            // it was closed.
            arrow_->setTag(kClosedArrowTag);
            return;
        default:
            return;
    }
}

// Searches in order, so the first entry wins if an id occurs twice. Missing texts or an unknown id
// give an empty string.
std::string NewbieLayer::backNewbieLabel(int id) const {
    const eng::Array* texts = helpTexts_ ? helpTexts_->get<eng::Array>(kTextsKey) : nullptr;
    if (!texts) return {};
    for (std::size_t i = 0; i < texts->count(); ++i) {
        const auto* entry = texts->at<eng::Dictionary>(i);
        if (entry && entry->intForKey("id") == id) return entry->stringForKey("label");
    }
    return {};
}

// ---- The lesson's drags ----

eng::Node* NewbieLayer::battle() const {
    // Null when the host has no screen lookup or no battle is open; the touch handlers then pass
    // nothing on.
    const auto& screen = tutorial::hosts().screen;
    return screen ? screen(tutorial::Host::Battle) : nullptr;
}

bool NewbieLayer::onTouchBegan(eng::Touch* touch) {
    eng::log("newbie guide touch begin");
    // The battle sees the start of a touch on drag steps alone, but the touch is claimed in any
    // case, so its later phases come here too.
    if (auto* delegate = dynamic_cast<eng::TouchDelegate*>(battle()); delegate && isLessonDrag(newbieLayoutId_int))
        delegate->onTouchBegan(touch);
    return true;
}

void NewbieLayer::onTouchMoved(eng::Touch* touch) { handOnToBattle(touch, &eng::TouchDelegate::onTouchMoved); }

void NewbieLayer::handOnToBattle(eng::Touch* touch, void (eng::TouchDelegate::*phase)(eng::Touch*)) {
    // Casts across from the node to its touch interface, and a null battle or one without that
    // interface is skipped. The member pointer lets one function serve different phases.
    if (auto* delegate = dynamic_cast<eng::TouchDelegate*>(battle())) (delegate->*phase)(touch);
}

void NewbieLayer::onTouchEnded(eng::Touch* touch) {
    eng::log("newbie guide touch end");
    auto* delegate = dynamic_cast<eng::TouchDelegate*>(battle());
    if (!delegate) return;
    // The battle must finish the drop first, because the check below asks whether the box now
    // holds the card.
    delegate->onTouchEnded(touch);
    const tutorial::DragGoal* goal = tutorial::dragGoal(newbieLayoutId_int);
    const auto& holds = tutorial::hosts().battleBoxHoldsCard;
    // A card dropped elsewhere ends here with touches still on and the step unchanged, so the
    // player can drag again.
    if (!goal || !holds || !holds(goal->box)) return;
    // At every goal but step 133 the battle gets a new touch start at the place where the card was
    // dropped.
    if (goal->step == 133) eng::log("move card to left army pos");
    else delegate->onTouchBegan(touch);
    // Must come before nextLayout(), which turns touches on again if the next row is a drag; the
    // other way round, that drag would get no touches.
    setTouchEnabled(false);
    nextLayout(nullptr);
}
