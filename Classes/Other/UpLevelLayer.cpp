/*
 * Shows the level-up, feature-unlock and card popups on one common frame: a dimmed backdrop, a box
 * with the content, a turning light and a window-sized close item. Each create function runs its
 * own init through make; the init calls beginFrame first, fills the box and calls endFrame to add
 * the close item. Once the popup enters the scene, onEnter grows the box, arrayAction brings in
 * the reward cells, and openItem then lifts the lock so that a tap can close. Card level-ups form
 * a chain in which nextCardUp opens a new popup for the next record.
 */
#include "Other/UpLevelLayer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Frame/GlobalHelpers.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Other/CardLayer.h"
#include "Other/CardRules.h"
#include "Other/GainsApplier.h"
#include "Other/GainsVariant.h"
#include "Other/ModalShape.h"
#include "Other/RewardPopupParts.h"
#include "Other/Layout.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"

namespace {
// ---- The common frame ----
constexpr unsigned char kDimOpacity = 150;
constexpr float kDimSeconds = 0.25f;
constexpr float kCellsWaitSeconds = 0.5f;
constexpr float kLightFadeSeconds = 0.5f;
constexpr float kLightTurnSeconds = 16;
constexpr float kLightTurnDegrees = 720;
constexpr float kHalfTurnSeconds = 2;
constexpr float kHalfTurnDegrees = 180;
constexpr float kCellDelayStep = 0.2f;
constexpr float kCellGrowSeconds = 0.15f;
constexpr float kCellSettleSeconds = 0.1f;
constexpr float kCellSettledScale = 0.75f;

const char* const kFont = "Arial";
const eng::Color3B kOldColour{139, 100, 50};
const eng::Color3B kWhite{255, 255, 255};
const eng::Color3B kGreen{0, 255, 0};

// ---- Player level-up ----
const layout::Row kYellowBack = layout::picture("InterfaceUI/UpLevelPic/yullowBg.png", {320, 650}).inDesign();
const layout::Row kYellowLight = layout::picture("InterfaceUI/UpLevelPic/YellowLight.png", {320, 700}).inDesign();
const std::vector<layout::Row> kLevelPanel = {
    layout::picture("InterfaceUI/UpLevelPic/UpLevelBg1.png", {0, -30}).fromCentre(),
    layout::picture("InterfaceUI/UpLevelPic/rabbitBg.png", {150, 50}).inside(0).fromTopLeft(),
};
const char* const kLevelDigits = "InterfaceUI/UpLevelPic/font1.png";
constexpr unsigned kLevelDigitWidth = 20;
constexpr unsigned kLevelDigitHeight = 28;
const eng::Point kLevelAt{368, 730};
constexpr float kOldX = 370;
constexpr float kNewX = 495;
constexpr float kOldSize = 25;
constexpr float kNewSize = 30;
const char* const kArrow = "InterfaceUI/UpLevelPic/arrowBg.png";
const float kLevelBoundRowY = 427;
constexpr int kLevelBoundFloor = 20;   // the sixth row up to level 10
constexpr int kLevelBoundFrom = 10;    // above this level it is twice the level
constexpr float kCellsFirstX = 220;
constexpr float kCellsStepX = 110;
constexpr float kCellsY = 157;

// The rows of old and new values, top to bottom; the sixth row is worked out from the levels.
struct ValueRow {
    // Height in design points, growing upwards: the top row has the largest y.
    float y;
    const char* oldKey;
    const char* newKey;
};
// The rows lie 62 apart; the gap between 489 and 365 is where addValueRows puts the level-bound
// row, at 427.
const ValueRow kValueRows[] = {
    {675, "oldLife", "newLife"},
    {613, "oldMagic", "newMagic"},
    {551, "oldCardCaps", "newCardCaps"},
    {489, "oldGoodsCaps", "newGoodsCaps"},
    {365, "oldVigorCaps", "newVigorCaps"},
};

// ---- Feature unlock ----
const char* const kRoundLight = "InterfaceUI/UpLevelPic/YellowLight2.png";
const layout::Row kUnlockLight = layout::picture(kRoundLight, {320, 640}).inDesign();
// Only the position counts here; initUnlockFeatures puts in the file through withFile.
const layout::Row kUnlockFeature = layout::picture("", {320, 640}).inDesign();  // the feature's picture
const char* const kUnlockPicture = "InterfaceUI/UpLevelPic/UnlockFunction%d.png";

// ---- Card level-up ----
const layout::Row kCardLight = layout::picture(kRoundLight, {320, 620}).inDesign();
const layout::Row kCardPanel = layout::picture("InterfaceUI/UpLevelPic/CardUpLeveBg1.png", {320, 480}).inDesign();
constexpr float kCardValueSize = 28;
constexpr float kCardOldX = 378;
constexpr float kCardNewX = 495;
const ValueRow kCardRows[] = {
    {554, "oldLv", "newLv"},
    {492, "oldAtt", "newAtt"},
    {430, "oldHp", "newHp"},
};
const char* const kSkillIcon = "OtherPic/SkillPic/SkillIcon%d.pvr.ccz";
constexpr float kSkillIconScale = 0.6f;
constexpr float kSkillFirstX = 425;
constexpr float kSkillStepX = 80;
constexpr float kSkillIconY = 368;
constexpr float kSkillNameY = 319;
constexpr float kSkillNameSize = 22;
const eng::Color3B kSkillNameColour{110, 74, 33};
const char* const kNoSkillText = "-";
constexpr float kNoSkillFirstX = 405;
constexpr float kNoSkillStepX = 90;
constexpr float kNoSkillY = 350;
constexpr float kNoSkillSize = 28;
constexpr float kCardFaceScale = 1.12f;
const eng::Point kCardFaceAt{84, 361};
constexpr int kPlainMenu = 0;

// ---- Card advance ----
const layout::Row kAdvanceLight = layout::picture(kRoundLight, {320, 610}).inDesign();
// Takes its place from kCardPanel, which must stay defined above it, since the constants of one
// file are initialised in the order they are written.
const layout::Row kAdvancePanel = kCardPanel.withFile("InterfaceUI/UpLevelPic/CardUpLeveBg2.png");
const eng::Point kBeforeCentre{187.5f, 463.5f};
constexpr float kBeforeScale = 1.1f;
const eng::Point kAfterCentre{451, 463};
constexpr float kAfterScale = 1.2f;
constexpr int kAdvanceCardTag = 1;

eng::Point at(float x, float y) { return layout::designPoint(x, y); }
eng::Point at(const eng::Point& p) { return layout::designPoint(p.x, p.y); }

// A text at a design point.
void addText(eng::Node* parent, const std::string& text, float size, const eng::Color3B& colour, float x, float y) {
    layout::place(parent, {layout::label(text.c_str(), kFont, size, {x, y}).inDesign().withColour(colour)});
}

// A picture at a design point.
eng::Node* addPicture(eng::Node* parent, const std::string& file, float x, float y) {
    return layout::place(parent, {layout::picture(file.c_str(), {x, y}).inDesign()}).at(0);
}

// The records the chain still has to show, each copied with its nested skill list.
eng::Array* copyOfRecords(const eng::Array* records) {
    eng::Array* copy = eng::Array::create();
    for (const auto& item : *records) {
        auto* record = dynamic_cast<const eng::Dictionary*>(item.get());
        // Entries that are not dictionaries are dropped, so the copy can be shorter than its
        // source, even empty; nextCardUp then fails to build a popup and ends the chain through
        // the final callback.
        if (!record) continue;
        eng::Dictionary* recordCopy = eng::Dictionary::create();
        copyOtherDic(record, recordCopy);
        copy->addObject(recordCopy);
    }
    return copy;
}
}  // namespace

// Creation in two steps: a popup whose init returns false is deleted and null comes back,
// otherwise it is autoreleased and the caller must add it to a parent to keep it. The init runs
// once, before make returns, so the lambdas below may capture their arguments by reference and
// move the callback out.
template <class Init>
UpLevelLayer* UpLevelLayer::make(Init init) {
    auto* popup = new UpLevelLayer();
    if (!init(*popup)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

UpLevelLayer* UpLevelLayer::createUpLevel(eng::Dictionary* record, Callback onClose) {
    return make([&](UpLevelLayer& p) { return p.initUpLevel(record, std::move(onClose)); });
}

UpLevelLayer* UpLevelLayer::createUpLevelUnlockFeatures(eng::Dictionary* record, Callback onClose) {
    return make([&](UpLevelLayer& p) { return p.initUnlockFeatures(record, std::move(onClose)); });
}

// On success the first record has been taken out of the caller's array; the later ones stay in it,
// since the chain goes on with a copy.
UpLevelLayer* UpLevelLayer::createCardUpLevel(eng::Array* records, Callback onClose) {
    return make([&](UpLevelLayer& p) { return p.initCardUpLevel(records, std::move(onClose)); });
}

UpLevelLayer* UpLevelLayer::createCardJinJie(eng::Dictionary* record, Callback onClose) {
    return make([&](UpLevelLayer& p) { return p.initCardJinJie(record, std::move(onClose)); });
}

UpLevelLayer::~UpLevelLayer() = default;

// ---- The common frame ----

void UpLevelLayer::beginFrame() {
    const eng::Size window = eng::Director::instance().winSize();
    setContentSize(window);
    // Starts fully transparent; onEnter fades it to kDimOpacity.
    dimLayer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0), window.width, window.height);
    addChild(dimLayer);
    // The box is not added here. Each init adds it at a point of its own choosing, which settles
    // whether it is drawn before or after the light and the menu.
    boxLayer = eng::Layer::create();
    boxLayer->setContentSize(window);
}

// The light starts invisible because onEnter fades it in. The parent decides whether it grows with
// the box or stands still behind the opening.
void UpLevelLayer::addLight(const layout::Row& row, eng::Node* parent) {
    light = layout::place(parent, {row}).get<eng::Sprite>(0);
    light->setOpacity(0);
}

void UpLevelLayer::endFrame(Callback onClose) {
    const eng::Size window = eng::Director::instance().winSize();
    // A caller's callback takes the place of removeSelf, it does not run in addition to it: with a
    // callback given, the close item by itself no longer removes the popup.
    closeItem = eng::MenuItem::createWithSize(window, onClose ? std::move(onClose) : eng::bindWeak(this, &UpLevelLayer::removeSelf));
    closeItem->setAnchorPoint(eng::Point(0, 0));
    closeItem->setPosition(eng::Point(0, 0));
    // A second window-sized item without a callback, listed before closeItem, takes the taps while
    // the opening plays. openItem disables it, which leaves them to closeItem.
    openLock = eng::MenuItem::createWithSize(window);
    openLock->setAnchorPoint(eng::Point(0, 0));
    openLock->setPosition(eng::Point(0, 0));
    eng::Menu* menu = eng::Menu::create(openLock, closeItem);
    menu->setAnchorPoint(eng::Point(0, 0));
    menu->setPosition(eng::Point(0, 0));
    menu->setTouchPriority(kMenuPriority);
    addChild(menu);
}

// Needs the layers made by beginFrame, so only a popup whose init succeeded may enter a scene. The
// box grows from the scale it has at this moment, overshoots, settles at 1 and, half a second
// later, hands over to arrayAction.
void UpLevelLayer::onEnter() {
    eng::Layer::onEnter();
    dimLayer->runAction(eng::FadeTo::create(kDimSeconds, kDimOpacity));
    // The callback holds the popup weakly, so the running action does not keep it alive and does
    // nothing if the popup has gone by then.
    eng::WeakRef<UpLevelLayer> weak(this);
    boxLayer->runAction(eng::Sequence::create(
        eng::ScaleTo::create(ModalShape::kOpeningGrowSeconds, ModalShape::kOpeningOvershoot),
        eng::ScaleTo::create(ModalShape::kOpeningSettleSeconds, 1.0f), eng::DelayTime::create(kCellsWaitSeconds),
        eng::CallFunc::create([weak]() {
            if (UpLevelLayer* popup = weak.get()) popup->arrayAction();
        })));
    if (light) {
        light->runAction(eng::FadeIn::create(kLightFadeSeconds));
        light->runAction(eng::RepeatForever::create(eng::RotateTo::create(kLightTurnSeconds, kLightTurnDegrees)));
        // Set by the feature unlock alone, whose light gets this half turn every two seconds on
        // top of the common turning.
        if (spinsHalfTurns_)
            light->runAction(eng::RepeatForever::create(eng::RotateBy::create(kHalfTurnSeconds, kHalfTurnDegrees)));
    }
}

void UpLevelLayer::arrayAction() {
    // Popups without rewards have nothing to wait for, so the lock is lifted at once; without this
    // call they could not be closed.
    if (!cells || cells->empty()) {
        openItem();
        return;
    }
    eng::WeakRef<UpLevelLayer> weak(this);
    for (std::size_t i = 0; i < cells->count(); ++i) {
        auto* cell = cells->at<eng::Node>(i);
        if (!cell) continue;
        // Each cell starts 0.2 s after the one before: of three cells the last waits 0.4 s, grows
        // for 0.15 s and settles for 0.1 s, ending at 0.65 s.
        std::vector<eng::FiniteTimeAction*> steps{eng::DelayTime::create(kCellDelayStep * static_cast<float>(i)),
                                                  eng::ScaleTo::create(kCellGrowSeconds, 1.0f),
                                                  eng::ScaleTo::create(kCellSettleSeconds, kCellSettledScale)};
        // All cells take equally long after their delay, so the last one also finishes last, and
        // its sequence is the one that lifts the lock.
        if (i + 1 == cells->count()) steps.push_back(eng::CallFunc::create([weak]() {
            if (UpLevelLayer* popup = weak.get()) popup->openItem();
        }));
        cell->runAction(eng::Sequence::create(steps));
    }
}

void UpLevelLayer::openItem() {
    if (openLock) openLock->setEnabled(false);
}

// Runs from the popup's own close item. Leaving the parent can drop the last reference, so the
// popup is held until the function returns.
void UpLevelLayer::removeSelf(eng::Object*) {
    eng::KeepAlive alive(this);
    removeFromParentAndCleanup(true);
}

// ---- Player level-up ----

bool UpLevelLayer::initUpLevel(eng::Dictionary* record, Callback onClose) {
    if (!eng::Layer::init() || !record) return false;
    beginFrame();
    addChild(boxLayer);
    layout::place(boxLayer, {kYellowBack});
    addLight(kYellowLight, boxLayer);

    // Made even when the record has no "getDic", because the loop that places the cells below
    // counts on an array being there.
    cells = eng::Array::create();
    if (auto* reward = record->get<eng::Dictionary>("getDic")) arrayAdd(reward);

    // Placed after the background and the light, so that the panel covers them; the cells come
    // later still and lie on top of it.
    layout::place(boxLayer, kLevelPanel);

    eng::LabelAtlas* level = eng::LabelAtlas::create(std::to_string(record->intForKey("lv")), kLevelDigits,
                                                     kLevelDigitWidth, kLevelDigitHeight, '0');
    level->setAnchorPoint(eng::Point(0.5f, 0));
    level->setPosition(at(kLevelAt));
    level->setColor(kGreen);
    boxLayer->addChild(level);

    addValueRows(record);
    for (std::size_t i = 0; i < cells->count(); ++i) {
        auto* cell = cells->at<eng::Node>(i);
        // Cells run from left to right at x 220, 330, 440 and so on, with no wrapping to a second
        // line.
        cell->setPosition(at(kCellsFirstX + kCellsStepX * static_cast<float>(i), kCellsY));
        boxLayer->addChild(cell);
    }
    endFrame(std::move(onClose));
    return true;
}

// Writes each old value beside its new one. A value that rose is green with an arrow halfway
// between the columns, at x (370 + 495) / 2 = 432.5; one that stayed or fell is white without an
// arrow.
void UpLevelLayer::addValueRows(const eng::Dictionary* record) {
    auto addRow = [this](float y, int oldValue, int newValue, bool rose) {
        addText(boxLayer, std::to_string(oldValue), kOldSize, kOldColour, kOldX, y);
        addText(boxLayer, std::to_string(newValue), kNewSize, rose ? kGreen : kWhite, kNewX, y);
        if (rose) addPicture(boxLayer, kArrow, (kOldX + kNewX) / 2, y);
    };
    for (const ValueRow& row : kValueRows) {
        const int oldValue = record->intForKey(row.oldKey);
        const int newValue = record->intForKey(row.newKey);
        addRow(row.y, oldValue, newValue, newValue > oldValue);
    }
    // The level-bound sixth row: 20 up to level 10, twice the level above.
    const int oldLevel = record->intForKey("oldlv");
    const int newLevel = record->intForKey("lv");
    // From level 9 to 10 both sides read 20 and nothing is marked; from 10 to 11 the row reads 20
    // and 22, from 12 to 13 it reads 24 and 26.
    const int oldBound = oldLevel <= kLevelBoundFrom ? kLevelBoundFloor : 2 * oldLevel;
    // Looks at the new level alone and takes for granted that "lv" is above "oldlv": any level
    // gained past 10 raises the bound, as 2 x 11 is already more than 20.
    const bool boundRose = newLevel > kLevelBoundFrom;
    addRow(kLevelBoundRowY, oldBound, boundRose ? 2 * newLevel : kLevelBoundFloor, boundRose);
}

void UpLevelLayer::arrayAdd(eng::Dictionary* gains) {
    if (!cells) {
        cells = eng::Array::create();
    }
    // The gains are applied here, while the popup is being built, not when it closes; the cells
    // show the outcome of that call.
    const GainsApplier::Outcome outcome = GainsApplier(GainsVariant::levelUpReward(), 0).apply(gains);
    RewardPopupParts::addCells(cells.get(), outcome.cells, true);
}

// ---- Feature unlock ----

bool UpLevelLayer::initUnlockFeatures(eng::Dictionary* record, Callback onClose) {
    if (!eng::Layer::init() || !record) return false;
    beginFrame();
    addChild(boxLayer);
    // Hung on the popup itself and not on the box, so the light keeps its size while the box
    // grows, unlike the one of the player level-up.
    addLight(kUnlockLight, this);
    spinsHalfTurns_ = true;
    const std::string feature = numberedName(kUnlockPicture, record->intForKey("unlockFunction"));
    layout::place(boxLayer, {kUnlockFeature.withFile(feature.c_str())});
    endFrame(std::move(onClose));
    return true;
}

// ---- Card level-up chain ----

bool UpLevelLayer::initCardUpLevel(eng::Array* records, Callback onClose) {
    // These checks come before anything is taken from the array, so a failed creation leaves the
    // caller's records untouched.
    if (!eng::Layer::init() || !records || records->empty()) return false;
    auto* record = records->at<eng::Dictionary>(0);
    if (!record) return false;
    // Holds the record through the rest of the init, as removeObjectAtIndex below takes it out of
    // the array.
    eng::KeepAlive keep(record);
    beginFrame();
    addLight(kCardLight, this);
    // Stays empty: a card level-up brings no reward cells, so arrayAction lifts the lock straight
    // away.
    cells = eng::Array::create();
    layout::place(boxLayer, {kCardPanel});

    addCardValues(record);
    addCardSkills(record->get<eng::Array>("jiNeng"));
    cardFace = CardLayer::create(record->intForKey("id"), record->intForKey("newLv"), record->intForKey("hierarchy"), 0,
                                 record->intForKey("exp"), kPlainMenu, false);
    cardFace->setScale(kCardFaceScale);
    cardFace->setPosition(at(kCardFaceAt));
    // A tap on the card face opens the card's own screen through selectCard.
    cardFace->cardItem->setTarget(this, &UpLevelLayer::selectCard);
    boxLayer->addChild(cardFace);

    // Each popup shows one record. With A, B and C, the first shows A and copies B and C;
    // nextCardUp builds the second from that copy, which shows B and copies C; the third shows C,
    // finds nothing left and closes with the caller's callback.
    records->removeObjectAtIndex(0);
    if (!records->empty()) {
        // A copy of its own, so the next popup's removal does not reach into the caller's array,
        // and the caller may change that array while the chain is open.
        restOfChain = copyOfRecords(records);
        finalCallback = std::move(onClose);
        // The caller's callback waits in finalCallback meanwhile, since closing this popup only
        // moves the chain on.
        endFrame(eng::bindWeak(this, &UpLevelLayer::nextCardUp));
    } else {
        endFrame(std::move(onClose));
    }
    // Added last, after the light and the menu, so the box with its card face is drawn over both.
    addChild(boxLayer);
    return true;
}

void UpLevelLayer::addCardValues(const eng::Dictionary* record) {
    for (const ValueRow& row : kCardRows) {
        const int oldValue = record->intForKey(row.oldKey);
        const int newValue = record->intForKey(row.newKey);
        addText(boxLayer, std::to_string(oldValue), kCardValueSize, kOldColour, kCardOldX, row.y);
        addText(boxLayer, std::to_string(newValue), kCardValueSize, newValue > oldValue ? kGreen : kWhite, kCardNewX,
                row.y);
    }
}

// Fills one column for each entry, placed by its index. Id 0 marks a slot without a skill and gets
// a dash, on a spacing of its own: the second slot's dash stands at 405 + 90 = 495, a second
// skill's icon at 425 + 80 = 505.
void UpLevelLayer::addCardSkills(const eng::Array* skills) {
    if (!skills) return;
    for (std::size_t j = 0; j < skills->count(); ++j) {
        const int skillId = eng::readInt(skills->objectAtIndex(j));
        const float step = static_cast<float>(j);
        if (skillId == 0) {
            addText(boxLayer, kNoSkillText, kNoSkillSize, kWhite, kNoSkillFirstX + kNoSkillStepX * step, kNoSkillY);
            continue;
        }
        const eng::Dictionary* skill = CardRules::skillEntry(skillId);
        // An id without a table entry leaves its column blank; the later skills keep their places
        // because x comes from the index.
        if (!skill) continue;
        const std::string icon = numberedName(kSkillIcon, skillId);
        const float x = kSkillFirstX + kSkillStepX * step;
        layout::place(boxLayer, {layout::picture(icon.c_str(), {x, kSkillIconY}).inDesign().scaled(kSkillIconScale)});
        addText(boxLayer, skill->stringForKey("name"), kSkillNameSize, kSkillNameColour, x, kSkillNameY);
    }
}

// Opens the popup for the next record and removes this one, whether or not the next could be
// built.
void UpLevelLayer::nextCardUp(eng::Object*) {
    eng::KeepAlive alive(this);
    eng::Scene* scene = eng::Director::instance().runningScene();
    // The callback is passed as a copy, not moved, because the branch below still needs it when
    // the creation fails.
    UpLevelLayer* next = restOfChain ? createCardUpLevel(restOfChain.get(), finalCallback) : nullptr;
    if (next && scene) {
        // onEnter grows the box from its current scale, so it has to be 0 before addChild for the
        // popup to open from nothing.
        next->boxLayer->setScale(0);
        // Goes to the scene and not under this popup, which is removed a few lines further down
        // and would take a child with it.
        scene->addChild(next);
    } else if (finalCallback) {
        // The rest of the chain cannot be shown: the caller still hears that it ended.
        finalCallback(nullptr);
    }
    // This popup goes as the next one opens, so the chain can always be dismissed.
    removeFromParentAndCleanup(true);
}

void UpLevelLayer::selectCard(eng::Object*) {
    if (!cardFace) return;
    const ScreenLinks& links = MyListener::sharedListener()->links;
    // The link is a callback that may be unset; a tap then only leaves a log line.
    if (!links.cardsIntroduce) {
        eng::log("card screen not available");
        return;
    }
    eng::Node* screen = links.cardsIntroduce(cardFace->baseId, cardFace->level, cardFace->star, cardFace->exp,
                                             cardFace->hierarchy, false, 0, false);
    // The screen becomes a child of this popup and so goes away together with it.
    if (screen) addChild(screen, kCardScreenZ);
}

// ---- Card advance ----

bool UpLevelLayer::initCardJinJie(eng::Dictionary* record, Callback onClose) {
    if (!eng::Layer::init() || !record) return false;
    beginFrame();
    addChild(boxLayer);
    addLight(kAdvanceLight, this);
    layout::place(boxLayer, {kAdvancePanel});

    const int id = record->intForKey("id");
    const int level = record->intForKey("lv");
    const int hierarchy = record->intForKey("hie");
    struct Side {
        int hierarchy;
        float scale;
        eng::Point centre;
    };
    // The same card twice, as it was and one hierarchy higher: a record with "hie" 2 shows 2 on
    // the left and 3, slightly larger, on the right.
    for (const Side& side : {Side{hierarchy, kBeforeScale, kBeforeCentre}, Side{hierarchy + 1, kAfterScale, kAfterCentre}}) {
        CardLayer* card = CardLayer::create(id, level, side.hierarchy, kAdvanceCardTag, 0, kPlainMenu, false);
        const eng::Size size = card->getContentSize();
        card->setScale(side.scale);
        // Half of the unscaled size is taken off the centre: a card 100 wide goes to x 187.5 - 50
        // = 137.5 on the left side.
        card->setPosition(at(side.centre.x - size.width / 2, side.centre.y - size.height / 2));
        // Both cards are only for show, so their own items are switched off.
        card->cardItem->setEnabled(false);
        boxLayer->addChild(card);
    }
    endFrame(std::move(onClose));
    return true;
}
