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
const char* const kPanel = "CityInUI/Onekey/beijing1.png";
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
const RowLook kRowLooks[] = {
    {"qzOutput", 220, "CityInUI/buildIcon/3/5.png", 0.85f, "钱庄", 275},
    {"kcOutput", 60, "CityInUI/buildIcon/2/5.png", 0.85f, "矿场", 115},
    {"lblOutput", -100, "CityInUI/buildIcon/6/5.png", 0.9f, "炼宝炉", -40},
    {"ldfOutput", -260, "CityInUI/buildIcon/8/5.png", 0.7f, "炼丹房", -200},
};
constexpr float kDoubleX = 230;
const char* const kItemFrame = "InterfaceUI/ControlPic/tc7.png";
constexpr float kItemFrameScale = 0.8f;
constexpr float kItemX = -70;
constexpr float kEleFrameScale = 0.65f;
constexpr float kEleIconScale = 0.6f;
constexpr float kPropScale = 0.6f;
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

MyListener* listener() { return MyListener::sharedListener(); }

// The player's card of that baseId, the first one listed.
const eng::Dictionary* firstOwnedCard(int baseId) {
    return findRow(UserInfo::shareSingleton()->cards.get(), baseId, "baseId");
}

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

    eng::Sprite* panel = eng::Sprite::create(kPanel);
    panel->setPosition(window.width / 2, window.height / 2);
    addChild(panel);
    const eng::Size size = panel->getContentSize();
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

    for (const RowLook& look : kRowLooks) {
        const float y = size.height / 2 + look.offset;
        eng::Sprite* back = eng::Sprite::create("CityInUI/Onekey/beijing2.png");
        back->setPosition(size.width / 2 + 10, y);
        panel->addChild(back);
        eng::Sprite* icon = eng::Sprite::create(look.icon);
        icon->setPosition(110, y);
        icon->setScale(look.iconScale);
        panel->addChild(icon);
        eng::Sprite* plate = eng::Sprite::create("CityInUI/Onekey/beijing3.png");
        plate->setPosition(110, y - 60);
        panel->addChild(plate);
        eng::LabelTTF* name = text(look.name, 23, kBrown, {0.5f, 0.5f});
        name->setPosition(gffy(110, y - 57, 23));
        panel->addChild(name, 1);
    }
    initDate(reply);
    return true;
}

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
        if (section->hasKey("message")) {
            eng::LabelTTF* reason = text(section->stringForKey("message"), 24, kBrown, {0, 0.5f});
            reason->setPosition(gffy(cx - 100, cy + look.offset, 24));
            rows_->addChild(reason);
            continue;
        }
        if (section->intForKey("rate") > 1) {
            eng::Sprite* twice = eng::Sprite::create("CityInUI/doubleIcon.png");
            twice->setPosition(cx + kDoubleX, cy + look.doubleY);
            rows_->addChild(twice);
        }
        const std::string kind = look.section;
        if (kind == "qzOutput") bankRow(section, cx, cy + look.offset);
        if (kind == "kcOutput") mineRow(section, cx, cy + look.offset);
        if (kind == "lblOutput") furnaceRow(section, cx, cy + look.offset);
        if (kind == "ldfOutput") alchemyRow(section, cx, cy + look.offset);
    }
}

void OnekeyLayer::countLabel(eng::Node* frame, const std::string& words) {
    eng::LabelTTF* count = text(words, 20, eng::Color3B::white(), {1, 0});
    const eng::Rect box = frame->boundingBox();
    count->setPosition(gffy(box.maxX() - 7, box.minY() + 4, 20));
    rows_->addChild(count, 2);
}

void OnekeyLayer::bankRow(const eng::Dictionary* section, float cx, float y) {
    const int copper = section->intForKey("addedCopper");
    listener()->gainCopper(copper);
    eng::Sprite* frame = eng::Sprite::create(kItemFrame);
    frame->setScale(kItemFrameScale);
    frame->setPosition(cx + kItemX, y);
    rows_->addChild(frame);
    eng::Sprite* coin = eng::Sprite::create("CityInUI/CityInCoin0.png");
    coin->setScale(kItemFrameScale);
    coin->setPosition(cx + kItemX, y);
    rows_->addChild(coin, 1);
    countLabel(frame, std::to_string(copper));
}

void OnekeyLayer::mineRow(const eng::Dictionary* section, float cx, float y) {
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
        eng::LabelTTF* failed = text("可惜了，这趟宝物没炼成功！", 24, kBrown, {0, 0.5f});
        failed->setPosition(gffy(cx - 100, y, 24));
        rows_->addChild(failed);
        return;
    }
    const int treasure = section->intForKey("treasureId");
    listener()->gainProps(treasure, 1);
    eng::Sprite* frame = eng::Sprite::create(kItemFrame);
    frame->setScale(kItemFrameScale);
    frame->setPosition(cx + kItemX, y);
    rows_->addChild(frame);
    eng::Sprite* prop = eng::Sprite::create(numberedName("OtherPic/PropPic/Prop%d.png", treasure));
    prop->setScale(kPropScale);
    prop->setPosition(cx + kItemX, y);
    rows_->addChild(prop, 1);
    countLabel(frame, "1");
}

void OnekeyLayer::alchemyRow(const eng::Dictionary* section, float cx, float y) {
    const eng::Array* cards = section->get<eng::Array>("cards");
    const auto* entry = cards ? cards->at<eng::Dictionary>(0) : nullptr;
    if (!entry) {
        if (section->hasKey("cards")) eng::log("一键收取：炼丹房没有卡牌记录");
        return;
    }
    const int card = entry->intForKey("card");
    const int newLevel = entry->hasKey("cardLevel") ? entry->intForKey("cardLevel") : -1;
    const eng::Dictionary* owned = firstOwnedCard(card);
    const int oldLevel = owned ? owned->intForKey("level") : 0;
    const long long oldExp = owned ? owned->int64ForKey("experience") : 0;
    // Without "cardExp" the card's experience stays as it was.
    const long long exp = entry->hasKey("cardExp") ? entry->int64ForKey("cardExp") : oldExp;
    listener()->gainCard(card, newLevel, entry->hasKey("cardExp") ? static_cast<int>(exp) : -1);
    const eng::Dictionary* cardTemplate = findRow(cardGlobal_array.get(), card);
    const int star = cardTemplate ? cardTemplate->intForKey("star") : 0;
    const long long gained = backExperienceGained(oldLevel, oldExp, newLevel, exp, star);
    const int shownLevel = newLevel == -1 ? oldLevel : newLevel;
    const long long need = backNeedExp(shownLevel, star);

    eng::Sprite* head = eng::Sprite::create(numberedName("OtherPic/CardsHeadPic/h%d.pvr.ccz", card));
    head->setScale(kCardHeadScale);
    head->setPosition(cx + kItemX, y);
    rows_->addChild(head, 1);
    eng::MenuItemImage* frame = eng::MenuItemImage::create(kCardFrame, kCardFrame);
    frame->setScale(kCardFrameScale);
    frame->setTag(card);
    frame->setPosition(cx + kItemX, y);
    frame->setCallback(eng::bindWeak(this, &OnekeyLayer::onClickCard));
    eng::Menu* cardMenu = eng::Menu::create(frame);
    cardMenu->setPosition(eng::Point(0, 0));
    rows_->addChild(cardMenu, 2);

    eng::LabelTTF* caption = text("本次炼丹获得经验:", 23, kBrown, {0, 0.5f});
    caption->setPosition(gffy(cx, y + kGainedRise, 23));
    rows_->addChild(caption);
    eng::LabelTTF* amount = text(std::to_string(gained), 23, kBrown, {0, 0.5f});
    amount->setPosition(gffy(cx + caption->getContentSize().width + 5, y + kGainedRise, 23));
    rows_->addChild(amount);

    const eng::Point barAt(cx + kBarX, y - kBarDrop);
    eng::Sprite* barBack = eng::Sprite::create("CityInUI/Onekey/progressBg.png");
    barBack->setPosition(barAt);
    rows_->addChild(barBack);
    eng::ProgressTimer* bar = eng::ProgressTimer::create(eng::Sprite::create("CityInUI/Onekey/progressOnekey.png"));
    bar->setType(eng::ProgressTimerType::Bar);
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
    level->setAnchorPoint(eng::Point(1, 0.5f));
    level->setPosition(levelIconX - 15, barAt.y);
    rows_->addChild(level, 2);
}

void OnekeyLayer::createEleBox(eng::Node* layer, int kind, int amount, const eng::Point& point) {
    const eng::Point at(point.x - 11, point.y);
    eng::Sprite* frame = eng::Sprite::create(kItemFrame);
    frame->setScale(kEleFrameScale);
    frame->setPosition(at);
    layer->addChild(frame);
    eng::Sprite* icon = eng::Sprite::create(numberedName("CityInUI/eleIcon%d.png", kind));
    icon->setScale(kEleIconScale);
    icon->setPosition(at);
    layer->addChild(icon, 1);
    eng::LabelTTF* count = text(std::to_string(amount), 19, eng::Color3B::white(), {1, 0});
    const eng::Rect box = frame->boundingBox();
    count->setPosition(gffy(box.maxX() - 7, box.minY() + 4, 19));
    layer->addChild(count, 2);
}

void OnekeyLayer::removeLayer(eng::Object*) {
    eng::KeepAlive alive(this);
    removeFromParent();
}

void OnekeyLayer::onClickCard(eng::Object* sender) {
    auto* frame = dynamic_cast<eng::Node*>(sender);
    const int card = frame ? frame->getTag() : 0;
    const eng::Dictionary* owned = lastOwnedCard(card);
    const eng::Dictionary* cardTemplate = findRow(cardGlobal_array.get(), card);
    const int star = cardTemplate ? cardTemplate->intForKey("star") : 1;
    const int experience = owned ? owned->intForKey("experience") : 0;
    const int hierarchy = owned ? owned->intForKey("hierarchy") : 0;
    eng::Node* screen = listener()->links.cardsIntroduce(card, 0, star, experience, hierarchy, false, 0, false);
    if (!screen) return;
    screen->setPosition(eng::Point(0, 0));
    addChild(screen, kCardScreenZ);
}
