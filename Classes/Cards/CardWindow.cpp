/*
 * Builds and updates the parts of a card screen on the caller's screen node: the card picture with
 * its badge and numbers, two pages that take turns, and a skill bubble. addPicture has to come
 * before the badge, the combination button and the numbers, which are placed from the picture;
 * addPages comes before turnPage, and addNumbers before showNumbers. Touches leave through the
 * callbacks in calls_, and the card's Detail is passed in on each call. page_ tells which page is
 * up, shownSkill_ which slot's bubble is open, and places_ carries what differs between screens.
 */
#include "Cards/CardWindow.h"

#include <utility>
#include <vector>

#include "Frame/NumberedName.h"
#include "Other/BYGraySprite.h"
#include "Other/Layout.h"
#include "Other/MyMenu4.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"

namespace {
using layout::fromWindowCentre;
using layout::picture;

// ---- Page button, 45 in from the lower dialog's top right corner ----
const char* const kInfoButton[] = {"InterfaceUI/CardDetailed/SkillInfo/infoBt1.png",
                                   "InterfaceUI/CardDetailed/SkillInfo/infoBt2.png"};
const char* const kSkillButton[] = {"InterfaceUI/CardDetailed/SkillInfo/skillBt1.png",
                                    "InterfaceUI/CardDetailed/SkillInfo/skillBt2.png"};
constexpr float kPageButtonInset = 45;

// ---- Card picture and what stands around it, from the picture's centre ----
const char* const kCardPicture = "OtherPic/CardPic/card%d.pvr.ccz";
// Also applied to the badge and the digits, but not to the offsets below, which are plain screen
// distances from the picture's centre.
constexpr float kPictureScale = 0.9f;
const eng::Point kBadgeFromPicture{-113, 190};
const char* const kCombButton[] = {"InterfaceUI/CardDetailed/embattleBt1.png",
                                   "InterfaceUI/CardDetailed/embattleBt2.png"};
const eng::Point kCombButtonFromPicture{190, 120};
const char* const kCombCaption = "InterfaceUI/CardDetailed/Comb/CombT%d.png";
constexpr float kCombCaptionBelow = 20;
const char* const kDigitFont = "battle/costFont.png";
constexpr unsigned kDigitWidth = 30, kDigitHeight = 44;
// The atlas cells follow character codes from '/' on, so '0' is the second cell and '5' (53 - 47)
// has index 6.
constexpr char kDigitFirst = '/';
const eng::Point kAttackFromPicture{40, -160};
const eng::Point kHpFromPicture{5, -210};
constexpr float kLevelScale = 1.2f;
constexpr float kStatScale = 0.8f;

// ---- Pages, from the window centre ----
const eng::Color3B kTextColour{139, 100, 50};
const eng::Size kDescriptionBox{440, 130};
constexpr float kDescriptionFontSize = 24;
const eng::Point kDescriptionFromCentre{30, -280};
const std::vector<layout::Row> kSkillPageRows = {
    picture("InterfaceUI/CardDetailed/SkillInfo/skillTitle.png", {-250, -285}).fromCentre(),
    picture("InterfaceUI/CardDetailed/SkillInfo/skillBg.png", {-130, -270}).fromCentre(),
    picture("InterfaceUI/CardDetailed/SkillInfo/skillBg.png", {10, -270}).fromCentre(),
    picture("InterfaceUI/CardDetailed/SkillInfo/skillBg.png", {150, -270}).fromCentre(),
};
const std::vector<layout::Row> kDescriptionPageRows = {
    picture("InterfaceUI/CardDetailed/SkillInfo/infoTitle.png", {-250, -285}).fromCentre(),
};
// The outer icons share their x with the outer skill backgrounds above; the middle icon's x comes
// from places_.
constexpr float kFirstSkillX = -130, kLastSkillX = 150, kSkillY = -270;
const char* const kSkillIcon = "OtherPic/SkillPic/SkillIcon%d.pvr.ccz";
constexpr int kSkillMenuPriority = -128;
constexpr float kSkillNameFontSize = 26;
constexpr float kSkillNameBelow = 65;

// ---- Skill bubble ----
const char* const kBubble = "InterfaceUI/CardDetailed/CardDialog6.png";
const eng::Point kBubbleFromCentre{0, -140};
constexpr float kBubbleNameFontSize = 28;
constexpr float kBubbleNameBelowTop = 20;
const eng::Size kBubbleMemoBox{330, 150};
constexpr float kBubbleMemoFontSize = 24;
constexpr float kBubbleMemoAboveBottom = 50;

eng::Point plus(const eng::Point& a, const eng::Point& b) { return {a.x + b.x, a.y + b.y}; }

// The text wraps inside a fixed box, left-aligned and centred in height, so short and long texts
// keep the same place.
eng::LabelTTF* textLabel(const std::string& text, float fontSize, const eng::Size& box) {
    eng::LabelTTF* label =
        eng::LabelTTF::create(text, "Arial", fontSize, box, eng::TextHAlignment::Left, eng::TextVAlignment::Center);
    label->setColor(kTextColour);
    return label;
}

// May answer null when the picture cannot be made; addSkillIcon checks for that.
eng::Node* skillPicture(const std::string& file, bool grey) {
    // The grey sprite of the cached texture, so a locked skill shows even without its art.
    if (grey) return BYGraySprite::createWithTexture(eng::TextureCache::instance().addImage(file));
    return eng::Sprite::create(file);
}

// Swaps only the two pictures, so the button keeps its place and callback. Taking the array by
// reference makes the compiler insist on exactly two.
void showPictures(eng::MenuItemImage* button, const char* const (&pictures)[2]) {
    button->setNormalImage(eng::Sprite::create(pictures[0]));
    button->setSelectedImage(eng::Sprite::create(pictures[1]));
}
}  // namespace

CardWindow::CardWindow(eng::Node* screen, Places places, Calls calls)
    : screen_(screen), places_(places), calls_(std::move(calls)) {}

CardWindow::~CardWindow() = default;

// Creates the empty page layer and its button; the pages themselves are filled in by turnPage.
void CardWindow::addPages(const eng::Sprite* lowerDialog, int z) {
    pageLayer_ = eng::Layer::create();
    screen_->addChild(pageLayer_, z);
    pageButton_ = eng::MenuItemImage::create(kInfoButton[0], kInfoButton[1]);
    pageButton_->setCallback(calls_.turnPage);
    // The box is measured in the coordinates of the dialog's parent, while the button is placed in
    // those of screen_, so the two must match.
    const eng::Rect dialog = lowerDialog->boundingBox();
    pageButton_->setPosition({dialog.maxX() - kPageButtonInset, dialog.maxY() - kPageButtonInset});
    screen_->addChild(layout::menuAtOrigin(pageButton_), z);
}

void CardWindow::addPicture(int cardId, const eng::Point& at, const std::string& badge) {
    picture_ = eng::Sprite::create(numberedName(kCardPicture, cardId));
    picture_->setScale(kPictureScale);
    picture_->setPosition(at);
    screen_->addChild(picture_);
    showBadge(badge);
}

// An empty name leaves the present badge as it is. Any other name replaces it, so this can be
// called again when the badge changes.
void CardWindow::showBadge(const std::string& badge) {
    if (badge.empty()) return;
    if (badge_) badge_->removeFromParentAndCleanup(true);
    badge_ = eng::Sprite::create(badge);
    badge_->setScale(kPictureScale);
    badge_->setPosition(plus(picture_->getPosition(), kBadgeFromPicture));
    screen_->addChild(badge_);
}

// A group of zero or less means no combination, and neither button nor caption is added.
void CardWindow::addCombinationButton(int group) {
    if (group <= 0) return;
    eng::MenuItemImage* comb = eng::MenuItemImage::create(kCombButton[0], kCombButton[1]);
    comb->setCallback(calls_.combination);
    // With the picture at (300, 500) the button stands at (490, 620) and its caption at (490,
    // 600).
    const eng::Point at = plus(picture_->getPosition(), kCombButtonFromPicture);
    comb->setPosition(at);
    screen_->addChild(layout::menuAtOrigin(comb));
    eng::Sprite* caption = eng::Sprite::create(numberedName(kCombCaption, group));
    caption->setPosition({at.x, at.y - kCombCaptionBelow});
    screen_->addChild(caption);
}

// The order of the places (level, attack, hp) is the order in which showNumbers fills numbers_.
// The loop runs over numbers_, so that array must not be longer than this table.
void CardWindow::addNumbers() {
    const std::pair<eng::Point, float> places[] = {
        {places_.levelFromPicture, kLevelScale},
        {kAttackFromPicture, kStatScale},
        {kHpFromPicture, kStatScale},
    };
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        eng::LabelAtlas* digits = eng::LabelAtlas::create("", kDigitFont, kDigitWidth, kDigitHeight, kDigitFirst);
        digits->setAnchorPoint({0.5f, 0.5f});
        // The digits are children of the screen, not of the scaled picture, so its scale is
        // multiplied in here: 1.2 * 0.9 = 1.08 for the level and 0.8 * 0.9 = 0.72 for the others.
        digits->setScale(places[i].second * kPictureScale);
        digits->setPosition(plus(picture_->getPosition(), places[i].first));
        screen_->addChild(digits);
        numbers_[i] = digits;
    }
}

void CardWindow::showNumbers(const std::string& level, const std::string& attack, const std::string& hp) {
    numbers_[0]->setString(level);
    numbers_[1]->setString(attack);
    numbers_[2]->setString(hp);
}

// ---- Pages ----

void CardWindow::turnPage(const CardDetailRules::Detail& detail, int level) {
    pageLayer_->removeAllChildrenWithCleanup(true);
    // The icons were children of the page just emptied, so their slots are cleared with it;
    // skillIcon then answers null while the description is up.
    skillIcons_ = {};
    if (page_ == kDescriptionPage) {
        showSkillPage(detail, level);
    } else {
        showDescriptionPage(detail);
    }
}

// Adds to pageLayer_ without emptying it, which turnPage does beforehand.
void CardWindow::showSkillPage(const CardDetailRules::Detail& detail, int level) {
    page_ = kSkillPage;
    // The button shows the page it leads to, not the one that is up.
    showPictures(pageButton_, kInfoButton);
    layout::place(pageLayer_, kSkillPageRows);
    MyMenu4* menu = MyMenu4::create();
    layout::menuAtOrigin(menu, kSkillMenuPriority);
    pageLayer_->addChild(menu);
    for (int slot = 1; slot <= 3; ++slot) {
        // Slots count from 1 here and from 0 in the rules. A level equal to the unlock level is
        // already open: with an unlock level of 20, 19 is locked and 20 is not.
        const bool locked = level < CardDetailRules::unlockLevel(slot - 1);
        addSkillIcon(menu, detail.skills[static_cast<std::size_t>(slot - 1)], slot, locked);
    }
}

eng::Point CardWindow::skillPlace(int slot) const {
    const float x = slot == 1 ? kFirstSkillX : slot == 2 ? places_.middleSkillX : kLastSkillX;
    return fromWindowCentre({x, kSkillY});
}

// A skill id of 0 is an empty slot: no icon or name is added and its entry in skillIcons_ stays
// null.
void CardWindow::addSkillIcon(eng::Node* menu, const CardDetailRules::Skill& skill, int slot, bool locked) {
    if (skill.id == 0) return;
    const std::string file = numberedName(kSkillIcon, skill.id);
    // A menu item needs a separate node for each state, so the same picture is made twice.
    eng::Node* normal = skillPicture(file, locked);
    eng::Node* pressed = skillPicture(file, locked);
    if (!normal || !pressed) return;
    eng::MenuItemSprite* icon = eng::MenuItemSprite::create(normal, pressed);
    // toggleBubble reads the slot back from this tag.
    icon->setTag(slot);
    icon->setCallback(calls_.skill);
    const eng::Point at = skillPlace(slot);
    icon->setPosition(at);
    menu->addChild(icon);
    if (locked) {
        eng::Sprite* mark = eng::Sprite::create(CardDetailRules::lockPicture(slot - 1));
        // As a child of the icon, the mark is placed from the icon's own lower left corner, hence
        // half its size.
        mark->setPosition({icon->getContentSize().width / 2, icon->getContentSize().height / 2});
        icon->addChild(mark);
    }
    eng::LabelTTF* name = eng::LabelTTF::create(skill.name, "Arial", kSkillNameFontSize);
    name->setColor(kTextColour);
    name->setPosition({at.x, at.y - kSkillNameBelow});
    // The name hangs on the page rather than the icon, so it uses the same window coordinates and
    // goes when the page is emptied.
    pageLayer_->addChild(name);
    skillIcons_[static_cast<std::size_t>(slot - 1)] = icon;
}

void CardWindow::showDescriptionPage(const CardDetailRules::Detail& detail) {
    page_ = kDescriptionPage;
    showPictures(pageButton_, kSkillButton);
    layout::place(pageLayer_, kDescriptionPageRows);
    eng::LabelTTF* description = textLabel(detail.description, kDescriptionFontSize, kDescriptionBox);
    description->setPosition(fromWindowCentre(kDescriptionFromCentre));
    pageLayer_->addChild(description);
}

// Null for a slot outside 1 to 3, for a slot without a skill or picture, and while the description
// page is up.
eng::MenuItemSprite* CardWindow::skillIcon(int slot) const {
    if (slot < 1 || slot > 3) return nullptr;
    return skillIcons_[static_cast<std::size_t>(slot - 1)];
}

// Replaces the grey pictures of a locked skill with coloured ones. Only the pictures change: the
// icon keeps its tag and callback, and a lock mark on it is not touched. Without an icon in the
// slot it does nothing.
void CardWindow::showSkillInColour(int slot, int skillId) {
    eng::MenuItemSprite* icon = skillIcon(slot);
    if (!icon) return;
    const std::string file = numberedName(kSkillIcon, skillId);
    icon->setNormalImage(eng::Sprite::create(file));
    icon->setSelectedImage(eng::Sprite::create(file));
}

// ---- Skill bubble ----

void CardWindow::toggleBubble(eng::Object* sender, const CardDetailRules::Detail& detail) {
    // An open bubble is closed by whatever was touched, even another skill's icon; showing that
    // other skill takes a second touch.
    if (shownSkill_ != 0) {
        if (places_.bubbleStaysWhenClosed) {
            bubble_->setVisible(false);
        } else {
            // bubble_ still holds the sprite after it leaves the screen, so the next opening
            // reuses it with its labels.
            bubble_->removeFromParentAndCleanup(true);
        }
        shownSkill_ = 0;
        return;
    }
    auto* icon = dynamic_cast<eng::Node*>(sender);
    const int slot = icon ? icon->getTag() : 0;
    // A sender that is not a node counts as slot 0 and opens nothing.
    if (slot < 1 || slot > 3) return;
    if (!bubble_) makeBubble();
    const CardDetailRules::Skill& skill = detail.skills[static_cast<std::size_t>(slot - 1)];
    bubbleName_->setString(skill.name);
    bubbleMemo_->setString(skill.memo);
    bubble_->setPosition(fromWindowCentre(kBubbleFromCentre));
    // Needed on the first opening and after a removal; a bubble that was only hidden still has its
    // parent, and adding it twice is not allowed.
    if (!bubble_->getParent()) screen_->addChild(bubble_.get(), places_.bubbleZ);
    bubble_->setVisible(true);
    shownSkill_ = slot;
}

// Runs once, on the first opening; the texts are set by toggleBubble each time. Both labels are
// placed from the bubble's lower left corner.
void CardWindow::makeBubble() {
    bubble_ = eng::Sprite::create(kBubble);
    const eng::Size size = bubble_->getContentSize();
    bubbleName_ = eng::LabelTTF::create("", "Arial", kBubbleNameFontSize);
    bubbleName_->setColor(kTextColour);
    // Hanging from its top edge, a taller name grows downwards from 20 below the bubble's top
    // instead of both ways.
    if (places_.bubbleNameHangs) bubbleName_->setAnchorPoint({0.5f, 1});
    bubbleName_->setPosition({size.width / 2 - places_.bubbleNameLeftOfMiddle, size.height - kBubbleNameBelowTop});
    bubble_->addChild(bubbleName_);
    bubbleMemo_ = textLabel("", kBubbleMemoFontSize, kBubbleMemoBox);
    // Standing on its lower edge, the 150-high memo box reaches from 50 to 200 above the bubble's
    // bottom; otherwise it is centred on 50.
    if (places_.bubbleMemoStandsOnBottom) bubbleMemo_->setAnchorPoint({0.5f, 0});
    bubbleMemo_->setPosition({size.width / 2, kBubbleMemoAboveBottom});
    bubble_->addChild(bubbleMemo_);
}
