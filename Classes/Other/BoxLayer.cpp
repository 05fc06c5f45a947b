/*
 * Builds one reward cell as a small tree of sprites with one count label, chosen by the kind of
 * gain. The four-argument init stores kind and id, adds the shared frame and the empty label, then
 * hands over to the add method for that kind, which reads id_ and looks up stars or names in the
 * global tables. A row missing from a table costs the cell its extras, such as stars or the rare
 * frame, but the main picture is still added.
 */
#include "Other/BoxLayer.h"

#include <string>
#include <vector>

#include "Frame/CardLevelUp.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Other/GainsApplier.h"
#include "Other/SoulAdvanceRule.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"

namespace {
// ---- Layout ----
const eng::Size kCellSize{120, 120};
const eng::Point kCentre{60, 65};
const eng::Point kSoulHeadAt{64, 65};
const eng::Point kSoulFrameAt{65, 65};
const eng::Point kSoulMarkAt{19, 26};
const eng::Point kNewBadgeAt{113, 110};
const eng::Point kCountLabelAt{105.3f, 25.7f};
constexpr float kCountLabelFontForPlacement = 25;
constexpr float kCountFontSize = 23;
// Star i sits at x = 20 + 20 * i, so three stars stand at 20, 40 and 60, and a fifth at 100 is
// still inside the 120 wide cell.
constexpr float kStarFirstX = 20, kStarStep = 20, kStarY = 110;
constexpr float kSpecialtyNameRise = 50;

constexpr float kFrameScale = 0.8f;
constexpr float kSpecialtyScale = 0.9f;
constexpr float kSpecialtyNameScale = 0.8f;
constexpr float kCardHeadScale = 0.68f;
constexpr float kCardFrameScale = 0.7f;
constexpr float kSoulHeadScale = 0.7f;
constexpr float kSoulMarkScale = 0.7f;
constexpr float kAdvanceMarkScale = 0.7f;
constexpr float kNewBadgeScale = 1.1f;
constexpr float kRareSparkScale = 1.35f;

constexpr int kZFrame = 1, kZPicture = 1, kZTreasure = 2, kZHead = 2, kZStars = 2, kZCardMenu = 2, kZRareSpark = 2;
constexpr int kZLabel = 3, kZBadge = 3;

constexpr int kRareStarsAbove = 3;  // more stars than this: a rare card or treasure
constexpr int kCardDetailZOrder = 10;
constexpr int kRareFrames = 10;
constexpr float kRareSecondsPerFrame = 0.1f;

// ---- Pictures ----
const char* const kFramePicture = "InterfaceUI/ControlPic/PropsBox0.png";
const char* const kCardFramePicture = "InterfaceUI/ControlPic/CardHeadBox0.png";
const char* const kStarPicture = "InterfaceUI/ControlPic/Stars.png";
const char* const kNewBadgePicture = "InterfaceUI/ControlPic/NewCion.png";
const char* const kSoulMarkPicture = "InterfaceUI/UpLevelPic/SoulIcon.png";
const char* const kAdvanceMarkPicture = "InterfaceUI/ControlPic/jinJieIcon.png";
const char* const kRareFramePicture = "InterfaceUI/ControlPic/PropsBoxSpecial.png";
const char* const kRareSheet = "InterfaceUI/SpecialPic/boxSpecial.plist";
const char* const kCountFont = "Arial";

// Gives the icon for gains that are plain amounts. The id matters only for elements, where a value
// other than 10, 20, 30 or 40 gets the earth icon. An unknown kind gives an empty path, which
// addFramed takes as no picture, so the cell keeps just its frame and count.
std::string amountPicture(int kind, int id) {
    switch (kind) {
        case GainsApplier::kExperience: return "CityInUI/CityInExp0.png";
        case GainsApplier::kCopper: return "CityInUI/CityInCoin0.png";
        case GainsApplier::kGold: return "InterfaceUI/ControlPic/GainGoldIcon.png";
        case GainsApplier::kVigour: return "InterfaceUI/ControlPic/VigourIcon.png";
        case GainsApplier::kElement:
            switch (id) {
                case 10: return "InterfaceUI/ControlPic/GoldIcon.png";
                case 20: return "InterfaceUI/ControlPic/WoodIcon.png";
                case 30: return "InterfaceUI/ControlPic/WaterIcon.png";
                case 40: return "InterfaceUI/ControlPic/FireIcon.png";
                default: return "InterfaceUI/ControlPic/EarthIcon.png";
            }
        case GainsApplier::kPvpPoints: return "InterfaceUI/ActivityPic/integralPVP.png";
        case GainsApplier::kZxzPoints:
        case GainsApplier::kScore: return "InterfaceUI/ActivityPic/integralZXZ.png";
        default: return "";
    }
}

std::string cardHeadPicture(int cardId) { return numberedName("OtherPic/CardsHeadPic/h%d.pvr.ccz", cardId); }
std::string rareFrameName(int i) { return numberedName("boxSpecial%d.png", i); }

eng::Sprite* addSprite(eng::Node* parent, const std::string& picture, const eng::Point& at, float scale, int z) {
    eng::Sprite* sprite = eng::Sprite::create(picture);
    sprite->setPosition(at);
    sprite->setScale(scale);
    parent->addChild(sprite, z);
    return sprite;
}
}  // namespace

BoxLayer* BoxLayer::create(int kind, int count, int id, bool rareFrame) {
    return eng::makeAutoreleased<BoxLayer>(kind, count, id, rareFrame);
}

bool BoxLayer::init(int kind, int count, int id, bool rareFrame) {
    if (!eng::Layer::init()) return false;
    kind_ = kind;
    id_ = id;
    setContentSize(kCellSize);
    setAnchorPoint(eng::Point(0.5f, 0.5f));

    // Cards and souls add a frame of their own, with another picture or place, so the shared one
    // is left out for them.
    const bool cardLike = kind == GainsApplier::kCard || kind == GainsApplier::kSoul || kind == GainsApplier::kOwnedSoul;
    if (!cardLike) addSprite(this, kFramePicture, kCentre, kFrameScale, kZFrame);
    // Made before the switch because its branches write into the label. The right-hand anchor
    // keeps the last digit in place and lets longer numbers grow to the left. Specialties and
    // cards leave the text empty.
    countLabel_ = eng::LabelTTF::create("", kCountFont, kCountFontSize);
    countLabel_->setAnchorPoint(eng::Point(1, 0.5f));
    countLabel_->setPosition(gffy(kCountLabelAt, kCountLabelFontForPlacement));
    addChild(countLabel_, kZLabel);

    switch (kind) {
        case GainsApplier::kSpecialty: addSpecialty(); break;
        case GainsApplier::kTreasure:
            addTreasure(rareFrame);
            if (findRow(propsGlobal_array.get(), id_)) countLabel_->setString(numConver(count));
            break;
        case GainsApplier::kCard: addCard(count, rareFrame); break;
        case GainsApplier::kSoul:
        case GainsApplier::kOwnedSoul: addSouls(count, rareFrame); break;
        default:
            addFramed(amountPicture(kind, id));
            countLabel_->setString(numConver(count));
            break;
    }
    return true;
}

void BoxLayer::addFramed(const std::string& picture) {
    if (!picture.empty()) addSprite(this, picture, kCentre, 1.0f, kZPicture);
}

// The picture is added in any case, the name only when the product table knows the id. The name's
// centre lies 50 above the picture's, at y = 65 + 50 = 115.
void BoxLayer::addSpecialty() {
    eng::Sprite* picture = addSprite(this, numberedName("OtherPic/SpecialtyPic/Specialty%da.png", id_), kCentre,
                                     kSpecialtyScale, kZPicture);
    if (!findRow(productGlobal_array.get(), id_)) return;
    const eng::Point nameAt(picture->getPositionX(), picture->getPositionY() + kSpecialtyNameRise);
    addSprite(this, numberedName("OtherPic/SpecialtyNamePic/SpecialtyName%d.png", id_), nameAt, kSpecialtyNameScale,
              kZPicture);
}

void BoxLayer::addTreasure(bool rareFrame) {
    addSprite(this, numberedName("OtherPic/PropPic/Prop%d.png", id_), kCentre, 1.0f, kZTreasure);
    const eng::Dictionary* record = findRow(propsGlobal_array.get(), id_);
    if (!record) return;
    const int star = record->intForKey("star");
    // Unlike for cards, a star of 0 counts as rare here: 0, 4 and 5 pass the test, 1 to 3 do not.
    // The host must also have allowed the frame.
    if (rareFrame && (star == 0 || star > kRareStarsAbove)) addRareFrame();
}

// The count is only a flag here: 0 adds the new badge, and other values show nothing because the
// label stays empty.
void BoxLayer::addCard(int count, bool rareFrame) {
    addSprite(this, cardHeadPicture(id_), kCentre, kCardHeadScale, kZHead);
    eng::Sprite* frame = addSprite(this, kCardFramePicture, kCentre, kCardFrameScale, kZFrame);

    // A tap on the head opens the card's details (when the host lets it through).
    const eng::Size frameSize = frame->getContentSize();
    // The item is not scaled itself, so it gets the frame's drawn size: a frame 150 wide gives a
    // touch area 105 wide.
    eng::MenuItem* item = eng::MenuItem::createWithSize(
        eng::Size(frameSize.width * kCardFrameScale, frameSize.height * kCardFrameScale));
    item->setTarget(this, &BoxLayer::openCardIntroduce);
    item->setAnchorPoint(eng::Point(0.5f, 0.5f));
    item->setPosition(frame->getPosition());
    eng::Menu* menu = eng::Menu::createWithItem(item);
    menu->setPosition(eng::Point(0, 0));
    addChild(menu, kZCardMenu);

    const eng::Dictionary* cardTemplate = CardLevelUp::findTemplate(cardGlobal_array.get(), id_);
    if (cardTemplate) {
        const int star = addStars(id_);
        if (rareFrame && star > kRareStarsAbove) addRareFrame();
    }
    if (count == 0) addSprite(this, kNewBadgePicture, kNewBadgeAt, kNewBadgeScale, kZBadge);
}

// A soul id is the card id plus 1000, so 1424 shows the head and stars of card 424, while id_
// keeps the soul id for getId. The count is only printed; it takes no part in deciding the advance
// mark.
void BoxLayer::addSouls(int count, bool rareFrame) {
    const int cardId = id_ - 1000;
    eng::Sprite* head = addSprite(this, cardHeadPicture(cardId), kSoulHeadAt, kSoulHeadScale, kZHead);
    addSprite(this, kFramePicture, kSoulFrameAt, kFrameScale, kZFrame);
    const int star = addStars(cardId);
    if (rareFrame && star > kRareStarsAbove) addRareFrame();
    addSprite(this, kSoulMarkPicture, kSoulMarkAt, kSoulMarkScale, kZBadge);
    countLabel_->setString(std::to_string(count));
    addAdvanceMark(head, cardId, star);
}

int BoxLayer::addStars(int cardId) {
    const eng::Dictionary* cardTemplate = CardLevelUp::findTemplate(cardGlobal_array.get(), cardId);
    if (!cardTemplate) return 1;
    const int star = cardTemplate->intForKey("star");
    for (int i = 0; i < star; ++i)
        addSprite(this, kStarPicture, eng::Point(kStarFirstX + kStarStep * i, kStarY), 1.0f, kZStars);
    return star;
}

void BoxLayer::addRareFrame() {
    addSprite(this, kRareFramePicture, kCentre, kFrameScale, kZFrame);
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
    // Frame 1 stands for the whole sheet: when it is cached, the file is not loaded again. This
    // has to come before the lookups below and before the spark, which starts on frame 1.
    if (!cache.spriteFrameByName(rareFrameName(1))) cache.addSpriteFramesWithFile(kRareSheet);
    std::vector<eng::SpriteFrame*> frames;
    for (int i = 1; i <= kRareFrames; ++i) {
        // A frame missing from the sheet is left out rather than shown as nothing.
        if (eng::SpriteFrame* frame = cache.spriteFrameByName(rareFrameName(i))) frames.push_back(frame);
    }
    eng::Sprite* spark = eng::Sprite::createWithSpriteFrameName(rareFrameName(1));
    spark->setPosition(kCentre);
    spark->setScale(kRareSparkScale);
    addChild(spark, kZRareSpark);
    // With all ten frames found, one round of the endless loop takes 10 * 0.1 = 1 second.
    if (!frames.empty()) {
        spark->runAction(eng::RepeatForever::create(
            eng::Animate::create(eng::Animation::create(frames, kRareSecondsPerFrame))));
    }
}

void BoxLayer::addAdvanceMark(const eng::Node* head, int cardId, int star) {
    int hierarchy = 0;
    // This call also receives the address of hierarchy, so it has to run before reachesNextStep is
    // given that value. The star comes from addStars and is 1 for a card without a template.
    const int souls = SoulAdvanceRule::countedSouls(*UserInfo::shareSingleton(), cardId, star, &hierarchy);
    if (!SoulAdvanceRule::reachesNextStep(hierarchy, souls)) return;
    // On the head picture's upper-right corner.
    const eng::Size headSize = head->getContentSize();
    // Half the unscaled size times the scale gives the drawn half: a head 100 wide at x 64 with
    // scale 0.7 has its right edge at 64 + 50 * 0.7 = 99. The anchor (1, 1) set below puts the
    // mark's own upper-right corner there, so the mark extends left and down from it.
    const eng::Point corner(head->getPositionX() + headSize.width / 2 * head->getScaleX(),
                            head->getPositionY() + headSize.height / 2 * head->getScaleY());
    eng::Sprite* mark = addSprite(this, kAdvanceMarkPicture, corner, kAdvanceMarkScale, kZBadge);
    mark->setAnchorPoint(eng::Point(1, 1));
}

// Being public, this can be called on a cell of another kind, which is logged and ignored. A card
// needs both an installed popup maker and a running scene; if either is absent, or the maker
// answers null, the call ends with a log line.
void BoxLayer::openCardIntroduce(eng::Object*) {
    if (kind_ != GainsApplier::kCard) {
        eng::log("only card can open introce");
        return;
    }
    eng::Scene* scene = eng::Director::instance().runningScene();
    // The card collection installs the detail popup among the listener's links.
    const auto& make = MyListener::sharedListener()->links.cardDetail;
    eng::Node* detail = (make && scene) ? make(id_, 0, 1) : nullptr;
    if (!detail) {
        eng::log("card detail popup not available for card %d", id_);
        return;
    }
    scene->addChild(detail, kCardDetailZOrder);
}
