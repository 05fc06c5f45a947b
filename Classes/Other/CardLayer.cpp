/*
 * Builds a card face in one of three variants and keeps its digits, badge and hook in step with
 * its record. The three factories share make, which fills in the record before initFace runs,
 * because the builders read baseId, level and hierarchy from the members. Screen faces are laid
 * out here, while the battle face and the battle operations are handed to CardFaceParts. Later
 * changes of level or grade go through refreshValues, so that record and digits change together.
 * The level-up sparkle is a timed action whose end calls back into the face.
 */
#include "Other/CardLayer.h"

#include <cstdio>
#include <vector>

#include "Frame/MyListener.h"
#include "Other/CardFaceParts.h"
#include "Other/CardRules.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/ui/LabelAtlas.h"

namespace {
const CardFaceParts::Layout kPlainLayout{{1, 0.5f}, {148, 102}, true, {38, 30}, 0.5f, {116, 45}, 0.4f, {105, 19}, 0.4f};
const CardFaceParts::Layout kCentredLayout{
    {0.5f, 0.5f}, {74, 102}, false, {30, 30}, 0.5f, {108, 45}, 0.4f, {97, 19}, 0.4f};

const char* const kHookPicture = "InterfaceUI/ControlPic/CardHook.png";
// The plain face's hook: x = 148 - 0.4 x picture width + 40.
constexpr float kPlainHookRight = 148;
constexpr float kPlainHookPictureShare = 0.4f;
constexpr float kPlainHookShift = 40;
constexpr float kPlainHookY = 182;
const eng::Point kCentredHookAt{120, 150};
constexpr int kHookZ = 1;

const char* const kSparkleSheet = "InterfaceUI/CardScrollLayerUI/CardUp.plist";
const char* const kSparkleFrame = "CardUp%d.png";
constexpr int kSparkleFrames = 9;
// Nine frames of 0.1 s and the tail of 0.1 s bring the end callback 1.0 s after the start.
constexpr float kSparkleFrameSeconds = 0.1f;
constexpr float kSparkleTailSeconds = 0.1f;
constexpr float kSparkleXShare = 0.63f;
constexpr float kSparkleYShare = 0.71f;
constexpr int kSparkleZ = 1;
}  // namespace

CardLayer* CardLayer::create(int baseId, int level, int hierarchy, int tag, int exp, int menuType, bool highPriority) {
    return make(Variant::Plain, baseId, level, hierarchy, tag, exp, menuType, highPriority);
}

CardLayer* CardLayer::createBattle(int baseId, int level, int hierarchy, int tag, int exp, int menuType,
                                   bool highPriority) {
    return make(Variant::Centred, baseId, level, hierarchy, tag, exp, menuType, highPriority);
}

CardLayer* CardLayer::battleCreate(int baseId, int level, int hierarchy, int tag, int exp, int menuType,
                                   bool highPriority) {
    return make(Variant::Battle, baseId, level, hierarchy, tag, exp, menuType, highPriority);
}

CardLayer* CardLayer::make(Variant variant, int baseId, int level, int hierarchy, int tag, int exp, int menuType,
                           bool highPriority) {
    auto* face = new CardLayer();
    face->baseId = baseId;
    face->level = level;
    face->hierarchy = hierarchy;
    face->exp = exp;
    if (!face->initFace(variant, tag, menuType, highPriority)) {
        // The face has not been autoreleased at this point, so it is deleted directly.
        delete face;
        return nullptr;
    }
    // From here the pool holds the creating reference: the caller has to add the face to a parent
    // or retain it to keep it.
    face->autorelease();
    return face;
}

bool CardLayer::initFace(Variant variant, int tag, int menuType, bool highPriority) {
    if (!eng::Layer::init()) return false;
    // playSparkle later places its sprite by shares of this size.
    setContentSize(CardFaceParts::kButtonSize);
    if (variant == Variant::Battle) buildBattleFace(tag, menuType, highPriority);
    else buildScreenFace(variant, tag, menuType, highPriority);
    return true;
}

// An id without a table entry still gives a complete face, with 0 for each value. The skills are
// recorded whatever the level, since plainValues does not filter them.
void CardLayer::buildScreenFace(Variant variant, int tag, int menuType, bool highPriority) {
    const CardFaceParts::Layout& layout = variant == Variant::Plain ? kPlainLayout : kCentredLayout;
    cardPicture = CardFaceParts::addPicture(this, CardRules::cardPicture(baseId), layout);
    // The badge hangs on the card picture, so the picture has to be created first;
    // settingHierarchy passes the same parent when it changes the badge.
    hierarchyBadge = CardFaceParts::addBadge(cardPicture, baseId, hierarchy);
    cardItem = CardFaceParts::addButton(this, tag, menuType, highPriority, eng::bindWeak(this, &CardLayer::selectorMenu));

    const CardRules::Values values = CardRules::plainValues(baseId, level, hierarchy);
    attack = values.attack;
    hp = values.hp;
    // Only the plain face records base values here; on a centred face baseAttack and baseHp stay
    // as the record had them.
    if (variant == Variant::Plain) {
        baseAttack = attack;
        baseHp = hp;
    }
    star = values.star;
    type = values.type;
    group = values.group;
    zeroSkill = values.zeroSkill;
    fiveSkill = values.fiveSkill;
    tenSkill = values.tenSkill;
    CardFaceParts::addLevelAndValueLabels(this, layout, level, attack, hp, levelLabel, attackLabel, hpLabel);

    hookMark = eng::Sprite::create(kHookPicture);
    if (variant == Variant::Plain) {
        const float pictureWidth = cardPicture->getContentSize().width;
        // The width is that of the card picture, not of the hook: a picture 148 wide gives x = 148
        // - 59.2 + 40 = 128.8.
        hookMark->setPosition(kPlainHookRight - kPlainHookPictureShare * pictureWidth + kPlainHookShift, kPlainHookY);
    } else {
        hookMark->setPosition(kCentredHookAt);
    }
    // Hidden at first to agree with isHooked, which starts false.
    hookMark->setVisible(false);
    addChild(hookMark, kHookZ);
}

void CardLayer::buildBattleFace(int tag, int menuType, bool highPriority) {
    // This has to come first: the kinds and marks below are derived from the skill ids the record
    // holds after it. A skill id of 0 yields kind 0 and no mark.
    CardFaceParts::buildBattleFace(*this, tag, menuType, highPriority, eng::bindWeak(this, &CardLayer::selectorMenu));
    // The card battle also keeps the skills' kinds and the marks of the skills it acts on.
    zeroSkillKind = CardRules::skillKind(zeroSkill);
    fiveSkillKind = CardRules::skillKind(fiveSkill);
    tenSkillKind = CardRules::skillKind(tenSkill);
    const CardRules::SkillMarks marks = CardRules::marksOf(zeroSkill, fiveSkill, tenSkill);
    hasZuanDi = marks.zuanDi;
    hasChuanCi = marks.chuanCi;
    hasShiXue = marks.shiXue;
    hasHuiGuang = marks.huiGuang;
}

// Without a hook mark the tap changes nothing, not even isHooked.
void CardLayer::selectorMenu(eng::Object*) {
    if (!hookMark) return;
    isHooked = !isHooked;
    hookMark->setVisible(isHooked);
}

// Works the values out afresh from the table instead of adjusting the current ones, so repeated
// calls do not add up, and whatever was written directly into attack or hp is replaced.
void CardLayer::refreshValues() {
    attack = CardRules::attackFor(baseId, level, hierarchy);
    hp = CardRules::hpFor(baseId, level, hierarchy);
    CardFaceParts::showNumber(attackLabel, attack);
    CardFaceParts::showNumber(hpLabel, hp);
}

void CardLayer::settingHierarchy(int newHierarchy) {
    // Stored first, because refreshValues reads the grade from the member.
    hierarchy = newHierarchy;
    refreshValues();
    // The returned badge has to replace the old pointer, as the next change hands it back as the
    // one to exchange.
    hierarchyBadge = CardFaceParts::changeBadge(cardPicture, hierarchyBadge, baseId, hierarchy);
}

// The two parts are independent: (-1, 50) changes only the experience, (12, -1) only the level
// with its values, and (-1, -1) nothing. Level 0 counts as a real level.
void CardLayer::levelAnExpSet(int newLevel, int newExp) {
    if (newExp >= 0) exp = newExp;
    if (newLevel < 0) return;
    level = newLevel;
    CardFaceParts::showNumber(levelLabel, level);
    refreshValues();
}

void CardLayer::playSparkle(std::function<void()> atEnd) {
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile(kSparkleSheet);
    std::vector<eng::SpriteFrame*> shown;
    for (int i = 1; i <= kSparkleFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, kSparkleFrame, i);
        // Frames not found are left out. Only a full set of nine is animated; with fewer, the
        // first one found stands still for the same 0.9 s.
        if (eng::SpriteFrame* frame = frames.spriteFrameByName(name)) shown.push_back(frame);
    }
    // A sparkle still on the face is replaced, so sparkle_ refers to the newest one.
    if (sparkle_) sparkle_->removeFromParent();
    sparkle_ = shown.empty() ? eng::Sprite::create() : eng::Sprite::createWithSpriteFrame(shown.front());
    const eng::Size size = getContentSize();
    sparkle_->setPosition(kSparkleXShare * size.width, kSparkleYShare * size.height);
    addChild(sparkle_, kSparkleZ);

    // Without its art the sparkle still takes its time, so what follows it keeps its moment.
    eng::FiniteTimeAction* frameRun =
        shown.size() == static_cast<std::size_t>(kSparkleFrames)
            ? static_cast<eng::FiniteTimeAction*>(eng::Animate::create(eng::Animation::create(shown, kSparkleFrameSeconds)))
            : eng::DelayTime::create(kSparkleFrames * kSparkleFrameSeconds);
    // The callers' atEnd captures a bare this, so it may run only while the weak reference still
    // finds the face.
    eng::WeakRef<CardLayer> weak(this);
    sparkle_->runAction(eng::Sequence::create(frameRun, eng::DelayTime::create(kSparkleTailSeconds),
                                              eng::CallFunc::create([weak, atEnd]() {
                                                  if (weak.get()) atEnd();
                                              })));
}

void CardLayer::upCardAnimation() {
    playSparkle([this]() { upCardAnimationOver0(); });
}

void CardLayer::upCardAnimation(const std::string& text, eng::MenuItem::Callback callback) {
    // Kept in a member and read only when the sparkle ends, so the callback in place at that
    // moment decides which box opens. The text is captured by value, because the caller's string
    // may be gone by then.
    animationSelector = std::move(callback);
    playSparkle([this, text]() {
        upCardAnimationOver();
        MyListener* listener = MyListener::sharedListener();
        if (animationSelector) listener->addPopBox(text, animationSelector, false, 0, true);
        else listener->addPopBox(text);
    });
}

void CardLayer::upCardAnimationOver0() {
    if (!sparkle_) return;
    eng::Sprite* done = sparkle_;
    // Cleared before the removal so that the member is not left pointing at a removed sprite; a
    // second call then returns at once.
    sparkle_ = nullptr;
    done->removeFromParent();
}

void CardLayer::upCardAnimationOver() { upCardAnimationOver0(); }

void CardLayer::attAndHpSet() { CardFaceParts::attAndHpSet(*this); }

void CardLayer::costSet(bool visible) { CardFaceParts::costSet(*this, visible); }

void CardLayer::costSet(bool visible, int power) { CardFaceParts::costSet(*this, visible, power); }

void CardLayer::setCardShade(bool shade) { CardFaceParts::shade(costBadge, cardPicture, shade); }

void CardLayer::setAtkColor(const eng::Color3B& colour) { CardFaceParts::setColour(attackLabel, colour); }

void CardLayer::setDefColor(const eng::Color3B& colour) { CardFaceParts::setColour(hpLabel, colour); }

void CardLayer::setCardLight(bool on) { CardFaceParts::setShown(lightFrame, on); }

// Records the state even where there is no mark to show, unlike selectorMenu.
void CardLayer::setHooked(bool hooked) {
    isHooked = hooked;
    if (hookMark) hookMark->setVisible(hooked);
}

void CardLayer::setFlyVisible(bool visible) { CardFaceParts::setShown(flyMark, visible); }
