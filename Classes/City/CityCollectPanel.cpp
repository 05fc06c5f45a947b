// The city interior's collections: one building at a time from its hopping icon (the mine
// through its element choice), the alchemy card's experience box, and all four at once.
#include "City/CityInLayer.h"
#include "City/CityInfoData.h"
#include "City/OnekeyLayer.h"
#include "Frame/BarPercent.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RetryStore.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Other/CardLayer.h"
#include "Other/GainBoxLayer.h"
#include "Other/Layout.h"
#include "Other/MyScrollView.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"

namespace {
constexpr int kSingleElementMineLevel = 4;
constexpr int kElementChoiceZ = 10;
constexpr float kGrowSeconds = 0.15f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kGrowScale = 1.2f;

// The mine's element choice, in design coordinates.
const std::vector<layout::Row> kChoice = {
    layout::picture("CityInUI/ReceiveEleBg.png", {0, -15}).fromCentre(),
    layout::label("", "Arial", 32, {234, 372}, 4).withColour({0, 255, 255}).inDesign(),
    layout::button("InterfaceUI/ControlPic/Receive0.png", "InterfaceUI/ControlPic/Receive1.png", {519, 335})
        .inDesign(),
};
struct ElementIcon {
    int code;
    const char* picture;
    eng::Point icon;
    eng::Point mark;
};
const ElementIcon kElementIcons[] = {
    {10, "InterfaceUI/ControlPic/GoldIcon.png", {113, 491}, {115, 487}},
    {20, "InterfaceUI/ControlPic/WoodIcon.png", {216, 491}, {218, 487}},
    {30, "InterfaceUI/ControlPic/WaterIcon.png", {318, 491}, {320, 487}},
    {40, "InterfaceUI/ControlPic/FireIcon.png", {420, 491}, {421, 487}},
    {50, "InterfaceUI/ControlPic/EarthIcon.png", {523, 491}, {522, 487}},
};
const char* const kMark = "InterfaceUI/ControlPic/HookIcon.png";
constexpr int kMarkZ = 5;

// The reward popup of a single collection.
constexpr int kPlainTitle = 7;
constexpr int kDoubleTitle = 71;
constexpr int kPopupZ = 101;
constexpr float kFlightSeconds = 0.3f;

// The alchemy card's experience box.
constexpr int kCardBoxZ = 99;
constexpr unsigned char kCardBoxDim = 120;
constexpr int kCardBoxPriority = -100;
const char* const kCardBox = "CityInUI/cardExpBox.png";
const eng::Point kCardFaceAt{20, 55};
constexpr float kCardFaceScale = 1.15f;
const eng::Point kCardTextAt{235, 100};
const eng::Size kCardTextBox{250, 110};
const eng::Color3B kCardTextColour{110, 74, 33};
const eng::Point kCardBarAt{360, 120};
constexpr int kCardFaceTag = 99;

const char* tagOfCode(int code) {
    switch (code) {
        case CityInLayer::kMineCode: return "cityIn!kcGetEle";
        case CityInLayer::kBankCode: return "cityIn!qzGet";
        case CityInLayer::kFurnaceCode: return "cityIn!lblGet";
        case CityInLayer::kAlchemyCode: return "cityIn!promoteCard";
        default: return "";
    }
}

// The player's card of that baseId, the last one listed.
eng::Dictionary* lastOwnedCard(int baseId) {
    const eng::Array* cards = UserInfo::shareSingleton()->cards.get();
    eng::Dictionary* found = nullptr;
    if (!cards) return nullptr;
    for (const eng::RefPtr<eng::Object>& item : *cards) {
        auto* card = dynamic_cast<eng::Dictionary*>(item.get());
        if (card && card->intForKey("baseId") == baseId) found = card;
    }
    return found;
}

int starOf(int baseId) {
    const eng::Dictionary* row = findRow(cardGlobal_array.get(), baseId);
    if (!row) eng::log("城内：卡牌 %d 不在卡牌表中，星级按 0 计", baseId);
    return row ? row->intForKey("star") : 0;
}

MyListener* listener() { return MyListener::sharedListener(); }
}  // namespace

// ---- One building ----

void CityInLayer::receiveResource(eng::Object* sender) {
    auto* icon = dynamic_cast<eng::MenuItem*>(sender);
    if (!icon) return;
    collectingTag_ = icon->getTag();
    icon->selected();
    listener()->registry.cityInLayer = this;
    switch (collectingTag_) {
        case kMineCode: addEleLayer(); break;
        case kBankCode: getRequest("cityIn!qzGet"); break;
        case kFurnaceCode: getRequest("cityIn!lblGet"); break;
        case kAlchemyCode:
            postRequest("cityIn!promoteCard", "cards=" + std::to_string(CityInfoData::sharedCityInfoData()->ldfCard));
            break;
        default: eng::log("城内：未知的收取图标 %d", collectingTag_); break;
    }
}

void CityInLayer::addEleLayer() {
    const CityInfoData* city = CityInfoData::sharedCityInfoData();
    if (city->level(CityInRules::kMine) == 1) {
        if (city->elements->empty()) {
            eng::log("城内：城池没有元素，矿场无法收取");
            restoreCollectIcon(kMineCode);
            collectingTag_ = 0;
            return;
        }
        postRequest("cityIn!kcGetEle", "eles=" + std::to_string(eng::readInt(city->elements->objectAtIndex(0))));
        return;
    }
    if (city->useDefaultKcEles >= 1) {
        postRequest("cityIn!kcGetEle", "");
        return;
    }
    clearElementChoice();
    const eng::Size window = eng::Director::instance().winSize();
    elementChoice_ = eng::Layer::create();
    eng::MenuItem* outside = eng::MenuItem::createWithSize(window);
    outside->setAnchorPoint(eng::Point(0, 0));
    outside->setPosition(eng::Point(0, 0));
    outside->setCallback(eng::bindWeak(this, &CityInLayer::cancelReceiveEle));
    eng::Menu* outsideMenu = eng::Menu::create(outside);
    outsideMenu->setPosition(eng::Point(0, 0));
    elementChoice_->addChild(outsideMenu);

    eng::Layer* inner = eng::Layer::create();
    inner->setContentSize(window);
    elementChoice_->addChild(inner, 1, kElementChoiceTag);
    const layout::Placed placed = layout::place(inner, kChoice);
    placed.get<eng::LabelTTF>(1)->setString(std::to_string(city->kcNum));
    placed.get<eng::MenuItem>(2)->setCallback(eng::bindWeak(this, &CityInLayer::receiveEle));
    for (const eng::RefPtr<eng::Object>& item : *city->elements) {
        const int code = eng::readInt(item.get());
        const ElementIcon& row = kElementIcons[CityInRules::elementSlot(code)];
        eng::MenuItemImage* icon = eng::MenuItemImage::create(row.picture, row.picture);
        icon->setCallback(eng::bindWeak(this, &CityInLayer::selectEleButton));
        icon->setTag(row.code);
        icon->setPosition(layout::designPoint(row.icon));
        placed.menu->addChild(icon);
    }
    for (const ElementIcon& row : kElementIcons) {
        eng::Sprite* mark = eng::Sprite::create(kMark);
        mark->setPosition(layout::designPoint(row.mark));
        mark->setVisible(false);
        inner->addChild(mark, kMarkZ, row.code);
    }
    addChild(elementChoice_.get(), kElementChoiceZ);
    inner->setScale(0);
    inner->runAction(eng::Sequence::create(eng::ScaleTo::create(kGrowSeconds, kGrowScale),
                                           eng::ScaleTo::create(kSettleSeconds, 1)));
}

void CityInLayer::selectEleButton(eng::Object* sender) {
    auto* icon = dynamic_cast<eng::Node*>(sender);
    if (!icon || !elementChoice_) return;
    const int code = icon->getTag();
    const std::size_t slot = static_cast<std::size_t>(CityInRules::elementSlot(code));
    eng::Node* inner = elementChoice_->getChildByTag(kElementChoiceTag);
    const auto showMark = [inner](int mark, bool shown) {
        if (eng::Node* node = inner ? inner->getChildByTag(mark) : nullptr) node->setVisible(shown);
    };
    const CityInfoData* city = CityInfoData::sharedCityInfoData();
    if (city->level(CityInRules::kMine) <= kSingleElementMineLevel) {
        for (std::size_t k = 0; k < chosenElements_.size(); ++k) {
            chosenElements_[k] = 0;
            showMark(static_cast<int>(k + 1) * 10, false);
        }
        chosenElements_[slot] = code;
        showMark(code, true);
        chosenCount_ = 1;
        return;
    }
    if (chosenElements_[slot] != 0) {
        chosenElements_[slot] = 0;
        showMark(code, false);
        --chosenCount_;
        return;
    }
    if (chosenCount_ >= city->kcNum) {
        listener()->addPopBox("最多可收取" + std::to_string(city->kcNum) + "个元素,如需要改变选择,请先取消所选。");
        return;
    }
    chosenElements_[slot] = code;
    showMark(code, true);
    ++chosenCount_;
}

void CityInLayer::receiveEle(eng::Object*) {
    const CityInfoData* city = CityInfoData::sharedCityInfoData();
    if (chosenCount_ < city->kcNum) {
        listener()->addPopBox("您当前矿场等级" + std::to_string(city->level(CityInRules::kMine)) + ",可收取" +
                              std::to_string(city->kcNum) + "个元素,请继续选择。");
        return;
    }
    listener()->registry.cityInLayer = this;
    postRequest("cityIn!kcGetEle", "eles=" + CityInRules::chosenElementsText(chosenElements_));
    if (elementChoice_) elementChoice_->removeFromParent();
    elementChoice_.reset();
}

void CityInLayer::cancelReceiveEle(eng::Object*) {
    if (elementChoice_) elementChoice_->removeFromParent();
    elementChoice_.reset();
    restoreCollectIcon(kMineCode);
    clearElementChoice();
    collectingTag_ = 0;
}

void CityInLayer::clearElementChoice() {
    chosenElements_.fill(0);
    chosenCount_ = 0;
}

void CityInLayer::restoreCollectIcon(int code) {
    if (eng::MenuItem* icon = collectIcon(code)) icon->unselected();
}

void CityInLayer::removeReceiveItem(eng::Node* icon) {
    if (icon) icon->removeFromParent();
}

void CityInLayer::flyAway(eng::MenuItem* icon) {
    icon->stopAllActions();
    const eng::Point offset = scrollView_->getContentOffset();
    const eng::Point corner(-offset.x, -offset.y + eng::Director::instance().winSize().height);
    eng::WeakRef<CityInLayer> weak(this);
    icon->runAction(eng::Sequence::create(eng::MoveTo::create(kFlightSeconds, corner),
                                          eng::CallFunc::createWithNode([weak](eng::Node* node) {
                                              if (CityInLayer* self = weak.get()) self->removeReceiveItem(node);
                                          })));
}

void CityInLayer::receiveFailed(eng::Dictionary*) {
    // The player is asked to collect again, so the request is not sent once more behind the
    // restored icon (its late reply would find no collection under way).
    const char* tag = tagOfCode(collectingTag_);
    if (*tag) {
        listener()->deleteCommunicationEntry(tag);
        if (listener()->retryStore().empty()) listener()->deleteCurrentSceneWaitingLayer();
    }
    receiveCallBack(nullptr);
}

void CityInLayer::receiveCallBack(eng::Dictionary* reply) {
    CityInfoData* city = CityInfoData::sharedCityInfoData();
    if (!reply || reply->empty()) {
        restoreCollectIcon(collectingTag_);
        listener()->addPopBox("网络异常,请重新收取");
        clearElementChoice();
        collectingTag_ = 0;
        return;
    }
    if (reply->intForKey("res") == 1) {
        listener()->addPopBox(reply->stringForKey("message"));
        restoreCollectIcon(collectingTag_);
        collectingTag_ = 0;
        return;
    }
    const int rate = reply->hasKey("rate") ? reply->intForKey("rate") : 1;
    eng::MenuItem* icon = collectIcon(collectingTag_);
    if (collectingTag_ == kFurnaceCode && !reply->hasKey("treasureId")) {
        listener()->addPopBox("可惜了，这趟宝物没炼成功！");
        city->setReceive(CityInRules::kFurnace, 0);
        if (icon) {
            icon->stopAllActions();
            icon->removeFromParent();
        }
        collectingTag_ = 0;
        return;
    }
    if (icon) flyAway(icon);
    switch (collectingTag_) {
        case kMineCode:
        case kBankCode:
        case kFurnaceCode:
        case kTrainingCode: city->setReceive(collectingTag_ / 10, 0); break;
        case kAlchemyCode: alchemyCollected(reply); break;
        default: break;
    }
    if (collectingTag_ != kAlchemyCode) {
        if (GainBoxLayer* popup = GainBoxLayer::create(rate == 2 ? kDoubleTitle : kPlainTitle, reply, nullptr)) {
            popup->getBoxLayer()->setScale(0);
            addChild(popup, kPopupZ);
        }
    }
    collectingTag_ = 0;
    advanceTutorial();
}

void CityInLayer::alchemyCollected(const eng::Dictionary* reply) {
    CityInfoData* city = CityInfoData::sharedCityInfoData();
    if (reply->hasKey("remainTimes")) city->remainTimes = reply->intForKey("remainTimes");
    city->ldfCard = 0;
    city->alchemyVisited = true;
    alchemyDot_->setVisible(false);
    const eng::Array* cards = reply->get<eng::Array>("cards");
    if (!cards) {
        if (reply->hasKey("cards")) eng::log("城内：炼丹回复的 cards 不是列表");
        return;
    }
    const int rate = reply->hasKey("rate") ? reply->intForKey("rate") : 1;
    for (const eng::RefPtr<eng::Object>& item : *cards) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(item.get());
        if (!entry) {
            eng::log("城内：炼丹回复的卡牌记录不是字典，已忽略");
            continue;
        }
        const int card = entry->intForKey("card");
        const int newLevel = entry->hasKey("cardLevel") ? entry->intForKey("cardLevel") : -1;
        const eng::Dictionary* owned = lastOwnedCard(card);
        const int oldLevel = owned ? owned->intForKey("level") : 0;
        const long long oldExp = owned ? owned->int64ForKey("experience") : 0;
        // Without "cardExp" the card's experience stays as it was.
        const long long newExp = entry->hasKey("cardExp") ? entry->int64ForKey("cardExp") : oldExp;
        listener()->gainCard(card, newLevel, entry->hasKey("cardExp") ? static_cast<int>(newExp) : -1);
        const CityInRules::AlchemyGain gain = CityInRules::alchemyGain(oldLevel, oldExp, newLevel, newExp, starOf(card));
        getCardExperienceBox(rate, card, gain.stillNeeded, gain.text);
    }
}

void CityInLayer::getCardExperienceBox(int, int cardId, long long expStillNeeded, const std::string& text) {
    const eng::Size window = eng::Director::instance().winSize();
    removeChildByTag(kCardBoxTag);
    removeChildByTag(kCardBoxMenuTag);
    eng::Layer* layer = eng::Layer::create();
    layer->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, kCardBoxDim)));
    addChild(layer, kCardBoxZ, kCardBoxTag);
    eng::MenuItem* close = eng::MenuItem::createWithSize(window);
    close->setAnchorPoint(eng::Point(0, 0));
    close->setPosition(eng::Point(0, 0));
    close->setCallback(eng::bindWeak(this, &CityInLayer::deleteCardExperienceBox));
    eng::Menu* closeMenu = eng::Menu::create(close);
    closeMenu->setPosition(eng::Point(0, 0));
    closeMenu->setTouchPriority(kCardBoxPriority);
    addChild(closeMenu, kCardBoxZ, kCardBoxMenuTag);

    eng::Sprite* box = eng::Sprite::create(kCardBox);
    box->setPosition(window.width / 2, window.height / 2);
    layer->addChild(box);
    // The card as it is now; a card the player does not own shows its table face at level 0.
    const eng::Dictionary* owned = lastOwnedCard(cardId);
    const int level = owned ? owned->intForKey("level") : 0;
    const int hierarchy = owned ? owned->intForKey("hierarchy") : 0;
    const int experience = owned ? owned->intForKey("experience") : 0;
    if (CardLayer* face = CardLayer::create(cardId, level, hierarchy, kCardFaceTag, experience, 0, false)) {
        face->setScale(kCardFaceScale);
        face->setPosition(kCardFaceAt);
        box->addChild(face);
    }
    eng::LabelTTF* words =
        eng::LabelTTF::create(text, "Arial", 26, kCardTextBox, eng::TextHAlignment::Center, eng::TextVAlignment::Center);
    words->setColor(kCardTextColour);
    words->setAnchorPoint(eng::Point(0, 0));
    words->setPosition(kCardTextAt);
    box->addChild(words);

    eng::Sprite* barBack = eng::Sprite::create("CityInUI/cardExpProBg.png");
    barBack->setPosition(kCardBarAt);
    box->addChild(barBack);
    const float barLeft = kCardBarAt.x - barBack->getContentSize().width / 2;
    eng::Sprite* icon = eng::Sprite::create("CityInUI/cardExpIcon.png");
    icon->setPosition(barLeft + 10, kCardBarAt.y);
    box->addChild(icon, 2);
    const long long whole = experience + expStillNeeded;
    eng::ProgressTimer* bar = eng::ProgressTimer::create(eng::Sprite::create("CityInUI/cardExpPro.png"));
    bar->setType(eng::ProgressTimerType::Bar);
    bar->setMidpoint(eng::Point(0, 0.5f));
    bar->setBarChangeRate(eng::Point(1, 0));
    bar->setPercentage(BarPercent::of(experience, whole));
    bar->setPosition(kCardBarAt);
    box->addChild(bar, 1);
    eng::LabelTTF* count = eng::LabelTTF::create(std::to_string(experience) + "/" + std::to_string(whole), "Arial", 20);
    count->setPosition(kCardBarAt);
    box->addChild(count, 3);
}

void CityInLayer::deleteCardExperienceBox(eng::Object*) {
    eng::KeepAlive alive(this);
    removeChildByTag(kCardBoxMenuTag);
    removeChildByTag(kCardBoxTag);
}

// ---- All at once ----

void CityInLayer::onClickOneKEY(eng::Object*) {
    const CityInfoData* city = CityInfoData::sharedCityInfoData();
    for (const int b : {CityInRules::kBank, CityInRules::kMine, CityInRules::kFurnace, CityInRules::kAlchemy}) {
        if (city->level(b) < 1) {
            listener()->addPopBox("钱庄，矿产，炼宝炉，炼丹房的等级必须都达到1级");
            return;
        }
    }
    listener()->registry.cityInLayer = this;
    getRequest("cityIn!gainAllOutput");
}

void CityInLayer::getOneKeyReward(eng::Dictionary* reply) {
    if (!reply) return;
    if (!reply->stringForKey("message").empty()) {
        listener()->addPopBox(reply->stringForKey("message"));
        return;
    }
    CityInfoData* city = CityInfoData::sharedCityInfoData();
    if (collectMenu_) collectMenu_->removeAllChildren();
    for (const int b : {CityInRules::kMine, CityInRules::kBank, CityInRules::kFurnace, CityInRules::kTraining})
        city->setReceive(b, 0);
    city->ldfCard = 0;
    city->alchemyVisited = true;
    alchemyDot_->setVisible(false);
    if (OnekeyLayer* popup = OnekeyLayer::createLayer(reply)) addChild(popup, kOneKeyZ);
}
