/*
 * Shows what a collection from four city buildings brought in and hands the gains to the listener.
 * init builds a dimmed screen, a panel and the building strips; initDate then walks the reply, one
 * section per building, and calls the row method that belongs to it. Those row methods do two jobs
 * at once: they pass the gain on and draw it on rows_. So initDate must run once for a reply, or
 * the gains are handed over again. alchemyRow also makes the button that leads to onClickCard.
 */
#include "City/OnekeyLayer.h"

#include "City/CityInRules.h"
#include "Frame/BarPercent.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/RuleFormulas.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Other/Layout.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"

namespace {
constexpr unsigned char kDim = 170;
constexpr float kDimSeconds = 0.1f;
const layout::Row kPanelRow = layout::picture("CityInUI/Onekey/beijing1.png", {0, 0}).fromCentre();
const char* const kClose1 = "InterfaceUI/SettingPic/MailPic/closeBt1.png";
const char* const kClose2 = "InterfaceUI/SettingPic/MailPic/closeBt2.png";
constexpr int kPanelMenuZ = 5;
const eng::Color3B kBrown{139, 100, 50};

// The four rows: their section, offset from the centre, building icon and its scale, name.
struct RowLook {
    const char* section;
    float offset;
    const char* icon;
    float iconScale;
    const char* name;
    float doubleY;  // the double-yield mark, from the centre
};
// The rows lie 160 points apart from top to bottom. The double-yield mark sits higher than its
// row: 55 points for the first two (275 against 220), 60 for the last two (-40 against -100).
const RowLook kRowLooks[] = {
    {"qzOutput", 220, "CityInUI/buildIcon/3/5.png", 0.85f, "钱庄", 275},
    {"kcOutput", 60, "CityInUI/buildIcon/2/5.png", 0.85f, "矿场", 115},
    {"lblOutput", -100, "CityInUI/buildIcon/6/5.png", 0.9f, "炼宝炉", -40},
    {"ldfOutput", -260, "CityInUI/buildIcon/8/5.png", 0.7f, "炼丹房", -200},
};
constexpr float kDoubleX = 230;
const char* const kDoubleMark = "CityInUI/doubleIcon.png";
const char* const kItemFrame = "InterfaceUI/ControlPic/tc7.png";
constexpr float kItemFrameScale = 0.8f;
constexpr float kItemX = -70;
constexpr float kEleFrameScale = 0.65f;
constexpr float kEleIconScale = 0.6f;
constexpr float kPropScale = 0.6f;
// In the order of the element kinds 1 to 5: mineRow reads kind 1 at index 0 and passes the same
// number to gainEle and to the icon's file name, so reordering the keys would credit the wrong
// element.
const char* const kEleKeys[] = {"addedGoldEle", "addedWoodEle", "addedWaterEle", "addedFireEle", "addedEarthEle"};
constexpr float kFirstEleX = -65;
constexpr float kEleStep = 75;

// The alchemy row.
constexpr float kCardHeadScale = 0.6f;
constexpr float kCardFrameScale = 0.65f;
const char* const kCardFrame = "InterfaceUI/SettingPic/itemBoxBg.png";
constexpr float kBarX = 135;
constexpr float kBarDrop = 20;
constexpr float kGainedRise = 25;
constexpr int kCardMenuZ = 2;

// A building's row on the panel (y from the panel's middle, x from its left edge): the strip,
// the building's icon, its name plate and name.
std::vector<layout::Row> buildingRows(const RowLook& look, const eng::Size& panel) {
    // These rows are children of the panel, so y counts from its lower edge: on a panel 900 high
    // the first row stands at 450 + 220 = 670. The gain rows use the window's centre instead; both
    // meet because the panel is centred in the window.
    const float y = panel.height / 2 + look.offset;
    return {
        layout::picture("CityInUI/Onekey/beijing2.png", {panel.width / 2 + 10, y}),
        layout::picture(look.icon, {110, y}).scaled(look.iconScale),
        layout::picture("CityInUI/Onekey/beijing3.png", {110, y - 60}),
        layout::label(look.name, "Arial", 23, gffy(110, y - 57, 23), 1).withColour(kBrown),
    };
}

// A gained thing on its frame: the copper, the refined treasure, an element.
std::vector<layout::Row> framedRows(const char* thing, const eng::Point& at, float frameScale, float thingScale) {
    // The frame comes first because callers take placed.at(0) as the frame to hang the count on.
    // The thing lies above it at z 1, and the count goes to z 2.
    return {
        layout::picture(kItemFrame, at).scaled(frameScale),
        layout::picture(thing, at, 1).scaled(thingScale),
    };
}

// A brown line of text on the rows, its left end at `at`'s x (a building's reason, the
// furnace's failure).
layout::Row reasonRow(const std::string& words, float fontSize, float x, float y) {
    return layout::label(words.c_str(), "Arial", fontSize, gffy(x, y, fontSize), 0, layout::kNoTag, {0, 0.5f})
        .withColour(kBrown);
}

// The player's card of that baseId, the first one listed.
const eng::Dictionary* firstOwnedCard(int baseId) {
    return findRow(UserInfo::shareSingleton()->cards.get(), baseId, "baseId");
}

// Goes on after a match, so with two cards of the same baseId it gives the later one, where
// firstOwnedCard gives the earlier. Null when the list is missing or holds no such card.
const eng::Dictionary* lastOwnedCard(int baseId) {
    const eng::Array* cards = UserInfo::shareSingleton()->cards.get();
    const eng::Dictionary* found = nullptr;
    if (!cards) return nullptr;
    for (const eng::RefPtr<eng::Object>& item : *cards) {
        const auto* card = dynamic_cast<const eng::Dictionary*>(item.get());
        if (card && card->intForKey("baseId") == baseId) found = card;
    }
    return found;
}

eng::LabelTTF* text(const std::string& words, float size, const eng::Color3B& colour, const eng::Point& anchor) {
    eng::LabelTTF* label = eng::LabelTTF::create(words, "Arial", size);
    label->setColor(colour);
    label->setAnchorPoint(anchor);
    return label;
}
}  // namespace

OnekeyLayer* OnekeyLayer::createLayer(eng::Dictionary* reply) { return eng::makeAutoreleased<OnekeyLayer>(reply); }

bool OnekeyLayer::init(eng::Dictionary* reply) {
    if (!eng::Layer::init()) return false;
    const eng::Size window = eng::Director::instance().winSize();
    eng::LayerColor* dim = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
    dim->runAction(eng::FadeTo::create(kDimSeconds, kDim));
    addChild(dim);
    eng::MenuItem* outside = eng::MenuItem::createWithSize(window);
    outside->setAnchorPoint(eng::Point(0, 0));
    outside->setPosition(eng::Point(0, 0));
    outside->setCallback(eng::bindWeak(this, &OnekeyLayer::removeLayer));
    eng::Menu* outsideMenu = eng::Menu::create(outside);
    outsideMenu->setPosition(eng::Point(0, 0));
    addChild(outsideMenu);

    eng::Node* panel = layout::place(this, {kPanelRow}).at(0);
    const eng::Size size = panel->getContentSize();
    // Covers the whole panel, so a tap on it is taken here and does not reach the window-sized
    // item behind, which would close the layer.
    eng::MenuItem* swallow = eng::MenuItem::createWithSize(size);
    swallow->setAnchorPoint(eng::Point(0, 0));
    swallow->setPosition(eng::Point(0, 0));
    swallow->setCallback(eng::bindWeak(this, &OnekeyLayer::emptyCallback));
    eng::MenuItemImage* close = eng::MenuItemImage::create(kClose1, kClose2);
    close->setCallback(eng::bindWeak(this, &OnekeyLayer::removeLayer));
    const eng::Size closeSize = close->getContentSize();
    close->setPosition(size.width - closeSize.width + 10, size.height - closeSize.height / 2 - 10);
    // The close button comes first: the menu gives a touch to the first item under it.
    eng::Menu* panelMenu = eng::Menu::create(close, swallow);
    panelMenu->setPosition(eng::Point(0, 0));
    panel->addChild(panelMenu, kPanelMenuZ);

    for (const RowLook& look : kRowLooks) layout::place(panel, buildingRows(look, size));
    initDate(reply);
    return true;
}

// A null reply leaves rows_ in place but empty, and a building whose section is absent keeps its
// strip with nothing beside it.
void OnekeyLayer::initDate(eng::Dictionary* reply) {
    const eng::Size window = eng::Director::instance().winSize();
    const float cx = window.width / 2;
    const float cy = window.height / 2;
    rows_ = eng::Layer::create();
    addChild(rows_, kRowsZ);
    if (!reply) return;
    for (const RowLook& look : kRowLooks) {
        eng::Object* value = reply->objectForKey(look.section);
        if (!value) continue;
        const auto* section = dynamic_cast<const eng::Dictionary*>(value);
        if (!section) {
            eng::log("一键收取：%s 不是字典，已忽略", look.section);
            continue;
        }
        // A message stands for the whole row: its text starts 100 points left of the centre, and
        // the continue skips the double mark and the gain.
        if (section->hasKey("message")) {
            layout::place(rows_, {reasonRow(section->stringForKey("message"), 24, cx - 100, cy + look.offset)});
            continue;
        }
        // The rate decides only whether the mark is shown. The amounts are credited and printed as
        // they stand in the section, not multiplied here.
        if (section->intForKey("rate") > 1)
            layout::place(rows_, {layout::picture(kDoubleMark, {kDoubleX, look.doubleY}).fromCentre()});
        const std::string kind = look.section;
        if (kind == "qzOutput") bankRow(section, cx, cy + look.offset);
        if (kind == "kcOutput") mineRow(section, cx, cy + look.offset);
        if (kind == "lblOutput") furnaceRow(section, cx, cy + look.offset);
        if (kind == "ldfOutput") alchemyRow(section, cx, cy + look.offset);
    }
}

// The frame must be a child of rows_: boundingBox gives its place in the parent's coordinates with
// its scale applied, and the label is added to that same parent. The label's anchor is its lower
// right corner, so longer numbers grow to the left.
void OnekeyLayer::countLabel(eng::Node* frame, const std::string& words) {
    eng::LabelTTF* count = text(words, 20, eng::Color3B::white(), {1, 0});
    const eng::Rect box = frame->boundingBox();
    count->setPosition(gffy(box.maxX() - 7, box.minY() + 4, 20));
    rows_->addChild(count, 2);
}

void OnekeyLayer::bankRow(const eng::Dictionary* section, float cx, float y) {
    const int copper = section->intForKey("addedCopper");
    listener()->gainCopper(copper);
    const layout::Placed placed =
        layout::place(rows_, framedRows("CityInUI/CityInCoin0.png", {cx + kItemX, y}, kItemFrameScale, kItemFrameScale));
    countLabel(placed.at(0), std::to_string(copper));
}

void OnekeyLayer::mineRow(const eng::Dictionary* section, float cx, float y) {
    // Counts the boxes drawn, not the kinds, so absent elements leave no gap: with only kinds 2
    // and 4 the boxes are set at cx - 65 and cx + 10.
    int placed = 0;
    for (int kind = 1; kind <= 5; ++kind) {
        const char* key = kEleKeys[kind - 1];
        if (!section->hasKey(key)) continue;
        const int amount = section->intForKey(key);
        listener()->gainEle(kind, amount);
        createEleBox(rows_, kind, amount, eng::Point(cx + kFirstEleX + kEleStep * static_cast<float>(placed), y));
        ++placed;
    }
}

void OnekeyLayer::furnaceRow(const eng::Dictionary* section, float cx, float y) {
    if (!section->hasKey("treasureId")) {
        // The furnace's refining failed: nothing is gained.
        layout::place(rows_, {reasonRow("可惜了，这趟宝物没炼成功！", 24, cx - 100, y)});
        return;
    }
    const int treasure = section->intForKey("treasureId");
    listener()->gainProps(treasure, 1);
    const std::string prop = numberedName("OtherPic/PropPic/Prop%d.png", treasure);
    const layout::Placed placed = layout::place(rows_, framedRows(prop.c_str(), {cx + kItemX, y}, kItemFrameScale, kPropScale));
    countLabel(placed.at(0), "1");
}

// Reads the first record of "cards" and no further. Without one nothing is credited or drawn, and
// it is logged only when the section does have that key.
void OnekeyLayer::alchemyRow(const eng::Dictionary* section, float cx, float y) {
    const eng::Array* cards = section->get<eng::Array>("cards");
    const auto* entry = cards ? cards->at<eng::Dictionary>(0) : nullptr;
    if (!entry) {
        if (section->hasKey("cards")) eng::log("一键收取：炼丹房没有卡牌记录");
        return;
    }
    const int card = entry->intForKey("card");
    const int newLevel = entry->hasKey("cardLevel") ? entry->intForKey("cardLevel") : -1;
    // Taken before gainCard below, because the gained experience is worked out from old against
    // new values. A card not owned yet counts as level 0 with no experience.
    const eng::Dictionary* owned = firstOwnedCard(card);
    const int oldLevel = owned ? owned->intForKey("level") : 0;
    const long long oldExp = owned ? owned->int64ForKey("experience") : 0;
    // Without "cardExp" the card's experience stays as it was.
    const long long exp = entry->hasKey("cardExp") ? entry->int64ForKey("cardExp") : oldExp;
    listener()->gainCard(card, newLevel, entry->hasKey("cardExp") ? static_cast<int>(exp) : -1);
    const eng::Dictionary* cardTemplate = findRow(cardGlobal_array.get(), card);
    const int star = cardTemplate ? cardTemplate->intForKey("star") : 0;
    const long long gained = backExperienceGained(oldLevel, oldExp, newLevel, exp, star);
    // -1 means the reply gave no new level. With an old level of 12 the row then shows 12, and
    // need is worked out for level 12 as well, so bar and level agree.
    const int shownLevel = newLevel == -1 ? oldLevel : newLevel;
    const long long need = backNeedExp(shownLevel, star);

    const std::string head = numberedName("OtherPic/CardsHeadPic/h%d.pvr.ccz", card);
    const std::string gainedText = std::to_string(gained);
    const eng::Point barAt(cx + kBarX, y - kBarDrop);
    const eng::Point left{0, 0.5f};
    // The card's head under its frame (which opens the card), what it gained, its bar.
    enum CardRow { kHeadRow, kFrameRow, kCaptionRow, kGainedRow, kBarBackRow };
    // The list follows CardRow, whose names index the placed nodes; the gained number also refers
    // back to kCaptionRow to stand beside it. The frame button's tag is the card's number, which
    // onClickCard reads back.
    const layout::Placed placed = layout::place(
        rows_,
        {
            layout::picture(head.c_str(), {cx + kItemX, y}, 1).scaled(kCardHeadScale),
            layout::button(kCardFrame, kCardFrame, {cx + kItemX, y}, 0, card).scaled(kCardFrameScale),
            layout::label("本次炼丹获得经验:", "Arial", 23, gffy(cx, y + kGainedRise, 23), 0, layout::kNoTag, left)
                .withColour(kBrown),
            layout::label(gainedText.c_str(), "Arial", 23, {5, 0}, 0, layout::kNoTag, left)
                .withColour(kBrown)
                .rightOf(kCaptionRow),
            layout::picture("CityInUI/Onekey/progressBg.png", barAt),
        },
        layout::MenuPlacement(kCardMenuZ));
    placed.get<eng::MenuItem>(kFrameRow)->setCallback(eng::bindWeak(this, &OnekeyLayer::onClickCard));
    eng::Node* barBack = placed.at(kBarBackRow);
    eng::ProgressTimer* bar = eng::ProgressTimer::create(eng::Sprite::create("CityInUI/Onekey/progressOnekey.png"));
    bar->setType(eng::ProgressTimerType::Bar);
    // Midpoint x 0 with a change rate of 1 across and 0 up makes the bar fill from its left end,
    // at full height throughout.
    bar->setMidpoint(eng::Point(0, 0.5f));
    bar->setBarChangeRate(eng::Point(1, 0));
    bar->setPercentage(BarPercent::of(exp, need));
    bar->setPosition(barAt);
    rows_->addChild(bar, 1);
    eng::LabelTTF* count = text(std::to_string(exp) + "/" + std::to_string(need), 23, eng::Color3B::white(), {0.5f, 0.5f});
    count->setPosition(gffy(barAt, 23));
    rows_->addChild(count, 2);
    eng::Sprite* levelIcon = eng::Sprite::create("CityInUI/Onekey/levelIcon.png");
    const float levelIconX = barAt.x - barBack->getContentSize().width / 2 + 25;
    levelIcon->setPosition(levelIconX, barAt.y);
    rows_->addChild(levelIcon, 2);
    eng::LabelAtlas* level = eng::LabelAtlas::create(std::to_string(shownLevel), "CityInUI/Onekey/onekeyFont.png", 19, 24, '0');
    // Anchored at its right edge, so a two-digit level grows to the left and its right edge stays
    // 15 points left of the icon's centre.
    level->setAnchorPoint(eng::Point(1, 0.5f));
    level->setPosition(levelIconX - 15, barAt.y);
    rows_->addChild(level, 2);
}

// Built like a framed row with its countLabel, but smaller and on the layer it is given. The kind
// picks the picture, so kind 3 shows eleIcon3.png, and the frame's centre lies 11 points left of
// the point passed in.
void OnekeyLayer::createEleBox(eng::Node* layer, int kind, int amount, const eng::Point& point) {
    const std::string icon = numberedName("CityInUI/eleIcon%d.png", kind);
    const layout::Placed placed =
        layout::place(layer, framedRows(icon.c_str(), {point.x - 11, point.y}, kEleFrameScale, kEleIconScale));
    eng::LabelTTF* count = text(std::to_string(amount), 19, eng::Color3B::white(), {1, 0});
    const eng::Rect box = placed.at(0)->boundingBox();
    count->setPosition(gffy(box.maxX() - 7, box.minY() + 4, 19));
    layer->addChild(count, 2);
}

void OnekeyLayer::removeLayer(eng::Object*) {
    // Removal from the parent may drop the last reference while this callback still runs, so the
    // layer is held until it returns.
    eng::KeepAlive alive(this);
    removeFromParent();
}

void OnekeyLayer::onClickCard(eng::Object* sender) {
    auto* frame = dynamic_cast<eng::Node*>(sender);
    // The tag was set by alchemyRow to the card's number; a sender that is not a node gives card
    // 0.
    const int card = frame ? frame->getTag() : 0;
    const eng::Dictionary* owned = lastOwnedCard(card);
    const eng::Dictionary* cardTemplate = findRow(cardGlobal_array.get(), card);
    const int star = cardTemplate ? cardTemplate->intForKey("star") : 1;
    const int experience = owned ? owned->intForKey("experience") : 0;
    const int hierarchy = owned ? owned->intForKey("hierarchy") : 0;
    eng::Node* screen = listener()->links.cardsIntroduce(card, 0, star, experience, hierarchy, false, 0, false);
    if (!screen) return;
    screen->setPosition(eng::Point(0, 0));
    // Added to this layer, so the card's screen goes away with it when removeLayer runs.
    addChild(screen, kCardScreenZ);
}
