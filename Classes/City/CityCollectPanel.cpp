// The city interior's collections: one building at a time from its hopping icon (the mine
// through its element choice), the alchemy card's experience box, and all four at once.
#include "City/CityCollectPanel.h"

#include "City/CityBuildingsPanel.h"
#include "City/CityInLayer.h"
#include "City/CityInfoData.h"
#include "City/OnekeyLayer.h"
#include "Frame/BarPercent.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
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
// Up to this mine level a press moves the single choice to another element; above it each press
// switches an element on or off, up to the city's kcNum.
constexpr int kSingleElementMineLevel = 4;
constexpr int kElementChoiceZ = 10;
// The choice box grows from nothing to 1.2 times its size, then settles at full size, a quarter of
// a second in all.
constexpr float kGrowSeconds = 0.15f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kGrowScale = 1.2f;

// The collect icons, at z 3 of the content layer.
constexpr int kCollectZ = 3;
constexpr int kCollectPriority = 1;
// One collect icon: the building whose record decides whether it shows, the code used as its tag,
// its two pictures and its place.
struct CollectRow {
    int building;
    int code;
    const char* normal;
    const char* pressed;
    eng::Point at;
};
// The alchemy icon is not in this table because its picture depends on the card in the city data;
// refreshIcons() makes it separately.
const CollectRow kCollectIcons[] = {
    {CityInRules::kMine, CityInLayer::kMineCode, "CityInUI/CityInCard0.png", "CityInUI/CityInCard1.png", {680, 310}},
    {CityInRules::kBank, CityInLayer::kBankCode, "CityInUI/CityInCoin0.png", "CityInUI/CityInCoin1.png", {207, 700}},
    {CityInRules::kFurnace, CityInLayer::kFurnaceCode, "CityInUI/CityInProps0.png", "CityInUI/CityInProps1.png",
     {665, 680}},
};
const eng::Point kCardIconAt{199, 490};
constexpr float kCardIconScale = 0.5f;
const char* const kCardHead = "OtherPic/CardsHeadPic/h%d.pvr.ccz";
const char* const kCardIconFrame = "InterfaceUI/ControlPic/RichListBox1.png";
const eng::Point kCardIconFrameAt{-16, -18};
constexpr float kCardIconFrameScale = 1.25f;
// Four hops of height 10 in 3 seconds, so 0.75 seconds each.
constexpr float kHopSeconds = 3;
constexpr float kHopHeight = 10;
constexpr unsigned kHops = 4;

// The mine's element choice, in design coordinates: the box, the number to choose, the
// receive button, then a button for each element the city holds and every element's hook mark,
// shown while it is chosen.
enum ChoiceRow { kChoiceBoxRow, kChoiceCountRow, kReceiveRow, kFirstElementRow };
// In the order of ChoiceRow. The element buttons are appended from kFirstElementRow on, so a new
// fixed row has to go before that index in both lists.
const std::vector<layout::Row> kChoice = {
    layout::picture("CityInUI/ReceiveEleBg.png", {0, -15}).fromCentre(),
    layout::label("", "Arial", 32, {234, 372}, 4).withColour({0, 255, 255}).inDesign(),
    layout::button("InterfaceUI/ControlPic/Receive0.png", "InterfaceUI/ControlPic/Receive1.png", {519, 335})
        .inDesign(),
};
const char* const kMark = "InterfaceUI/ControlPic/HookIcon.png";
constexpr int kMarkZ = 5;
// An element's button and its hook mark. Both carry the element's code as tag, so the pressed
// button's tag is enough to find the mark.
struct ElementIcon {
    layout::Row button;
    layout::Row mark;
};
ElementIcon elementIcon(int code, const char* picture, const eng::Point& at, const eng::Point& markAt) {
    return {layout::button(picture, picture, at, 0, code).inDesign(),
            layout::picture(kMark, markAt, kMarkZ, code).inDesign().hidden()};
}
// In slot order, because addEleLayer() indexes it with elementSlot(). Codes go up in tens: code 30
// is the third entry, slot 2, and selectEleButton() turns slot 2 back into (2 + 1) * 10 = 30.
const ElementIcon kElementIcons[] = {
    elementIcon(10, "InterfaceUI/ControlPic/GoldIcon.png", {113, 491}, {115, 487}),
    elementIcon(20, "InterfaceUI/ControlPic/WoodIcon.png", {216, 491}, {218, 487}),
    elementIcon(30, "InterfaceUI/ControlPic/WaterIcon.png", {318, 491}, {320, 487}),
    elementIcon(40, "InterfaceUI/ControlPic/FireIcon.png", {420, 491}, {421, 487}),
    elementIcon(50, "InterfaceUI/ControlPic/EarthIcon.png", {523, 491}, {522, 487}),
};

// The reward popup of a single collection.
constexpr int kPlainTitle = 7;
// The title used when the reply's rate is 2.
constexpr int kDoubleTitle = 71;
constexpr int kPopupZ = 101;
constexpr float kFlightSeconds = 0.3f;

// The alchemy card's experience box: the box at the window's centre, on it the card's face,
// the words, the experience bar with its icon at the bar's left end, and the figures.
constexpr int kCardBoxZ = 99;
constexpr unsigned char kCardBoxDim = 120;
constexpr int kCardBoxPriority = -100;
const layout::Row kCardBoxRow = layout::picture("CityInUI/cardExpBox.png", {0, 0}).fromCentre();
const eng::Point kCardBarAt{360, 120};
enum CardBoxRow { kWordsRow, kBarBackRow, kBarIconRow, kFiguresRow };
const std::vector<layout::Row> kCardBoxRows = {
    layout::label("", "Arial", 26, {235, 100}, 0, layout::kNoTag, {0, 0}).withColour({110, 74, 33}),
    layout::picture("CityInUI/cardExpProBg.png", kCardBarAt),
    layout::picture("CityInUI/cardExpIcon.png", {0, 0}, 2),
    layout::label("", "Arial", 20, kCardBarAt, 3),
};
// The words are centred in this area, both ways.
const eng::Size kCardTextBox{250, 110};
constexpr float kBarIconFromLeft = 10;
const char* const kCardBarPicture = "CityInUI/cardExpPro.png";
constexpr int kCardBarZ = 1;
const eng::Point kCardFaceAt{20, 55};
constexpr float kCardFaceScale = 1.15f;
constexpr int kCardFaceTag = 99;

// The request name behind each icon code. receiveFailed() uses it to drop the pending request, so
// it must match the names sent by receiveResource() and addEleLayer(). An empty result means there
// is no request to drop.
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
    // The list may not be there yet, which counts as owning no such card.
    const eng::Array* cards = UserInfo::shareSingleton()->cards.get();
    eng::Dictionary* found = nullptr;
    if (!cards) return nullptr;
    for (const eng::RefPtr<eng::Object>& item : *cards) {
        auto* card = dynamic_cast<eng::Dictionary*>(item.get());
        // The search goes on after a match, so with duplicates of one baseId the later entry wins.
        if (card && card->intForKey("baseId") == baseId) found = card;
    }
    return found;
}

// A card missing from the table is logged and counts as star 0, so the gain can still be worked
// out.
int starOf(int baseId) {
    const eng::Dictionary* row = findRow(cardGlobal_array.get(), baseId);
    if (!row) eng::log("城内：卡牌 %d 不在卡牌表中，星级按 0 计", baseId);
    return row ? row->intForKey("star") : 0;
}

}  // namespace
// ---- The icons ----

void CityCollectPanel::refreshIcons() {
    // The menu is made once and emptied on later calls, so a refresh rebuilds the icons without
    // leaving old ones behind.
    if (menu_) {
        menu_->removeAllChildren();
    } else {
        menu_ = layout::menuAtOrigin(eng::Menu::create(), kCollectPriority);
        city_.contentLayer()->addChild(menu_, kCollectZ);
    }
    const CityInfoData* city = CityInfoData::sharedCityInfoData();
    // Makes a new action for each icon, since a running action belongs to one node. The jump's
    // displacement is zero, so an icon lands where it started and does not drift.
    const auto hop = [] {
        return eng::RepeatForever::create(eng::JumpBy::create(kHopSeconds, eng::Point(0, 0), kHopHeight, kHops));
    };
    // No card in the alchemy room means nothing to collect there, and so no icon.
    if (city->ldfCard > 0) {
        const std::string head = numberedName(kCardHead, city->ldfCard);
        eng::MenuItemImage* card = eng::MenuItemImage::create(head, head);
        // The callback holds the city weakly, so an icon does not keep the layer alive.
        card->setCallback(eng::bindWeak(&city_, &CityInLayer::receiveResource));
        card->setTag(CityInLayer::kAlchemyCode);
        card->setScale(kCardIconScale);
        card->setPosition(kCardIconAt);
        // At alchemy level 0 the icon is made but hidden, so icon() can still find it.
        card->setVisible(city->level(CityInRules::kAlchemy) > 0);
        eng::Sprite* frame = eng::Sprite::create(kCardIconFrame);
        frame->setAnchorPoint(eng::Point(0, 0));
        frame->setScale(kCardIconFrameScale);
        frame->setPosition(kCardIconFrameAt);
        // As a child of the card the frame takes on its scale too: 0.5 * 1.25 makes 0.625 of the
        // picture's size.
        card->addChild(frame);
        menu_->addChild(card);
        card->runAction(hop());
    }
    for (const CollectRow& row : kCollectIcons) {
        const eng::Dictionary* record = city->building(row.building);
        // An icon needs a record from the city, a waiting yield (receive is 1) and a level above
        // 0. setReceive(..., 0) after a collection therefore keeps it away at the next refresh.
        if (!record || record->intForKey("receive") != 1 || record->intForKey("level") <= 0) continue;
        eng::MenuItemImage* icon = eng::MenuItemImage::create(row.normal, row.pressed);
        icon->setCallback(eng::bindWeak(&city_, &CityInLayer::receiveResource));
        icon->setTag(row.code);
        icon->setPosition(row.at);
        menu_->addChild(icon);
        icon->runAction(hop());
    }
}

void CityCollectPanel::clearIcons() {
    if (menu_) menu_->removeAllChildren();
}

// Null when the menu is not made yet or holds no icon of that code; callers have to check.
eng::MenuItem* CityCollectPanel::icon(int code) const {
    return menu_ ? dynamic_cast<eng::MenuItem*>(menu_->getChildByTag(code)) : nullptr;
}

// ---- One building ----

void CityCollectPanel::receiveResource(eng::Object* sender) {
    auto* icon = dynamic_cast<eng::MenuItem*>(sender);
    if (!icon) return;
    // Remembers which collection is under way. The reply is handled by this tag alone, so it has
    // to stay set until receiveCallBack() or a cancel clears it.
    collectingTag_ = icon->getTag();
    // Keeps the icon in its pressed look while the collection runs; restoreCollectIcon() undoes it
    // when the collection fails or is cancelled.
    icon->selected();
    listener()->registry.cityInLayer = &city_;
    switch (collectingTag_) {
        // The mine may need the player's choice first, so its request is sent from addEleLayer()
        // or later from receiveEle().
        case CityInLayer::kMineCode: addEleLayer(); break;
        case CityInLayer::kBankCode: city_.getRequest("cityIn!qzGet"); break;
        case CityInLayer::kFurnaceCode: city_.getRequest("cityIn!lblGet"); break;
        case CityInLayer::kAlchemyCode:
            city_.postRequest("cityIn!promoteCard", "cards=" + std::to_string(CityInfoData::sharedCityInfoData()->ldfCard));
            break;
        default: eng::log("城内：未知的收取图标 %d", collectingTag_); break;
    }
}

// The mine's collection takes one of three ways: at level 1 the city's first element is requested
// at once, with a default set the request goes out without elements, and otherwise the choice box
// opens and receiveEle() sends the request.
void CityCollectPanel::addEleLayer() {
    const CityInfoData* city = CityInfoData::sharedCityInfoData();
    if (city->level(CityInRules::kMine) == 1) {
        // With no element there is nothing to request, so the collection ends here: the icon gets
        // its normal look back and the tag is cleared.
        if (city->elements->empty()) {
            eng::log("城内：城池没有元素，矿场无法收取");
            restoreCollectIcon(CityInLayer::kMineCode);
            collectingTag_ = 0;
            return;
        }
        city_.postRequest("cityIn!kcGetEle", "eles=" + std::to_string(eng::readInt(city->elements->objectAtIndex(0))));
        return;
    }
    if (city->useDefaultKcEles >= 1) {
        city_.postRequest("cityIn!kcGetEle", "");
        return;
    }
    // Starts with no element chosen, since a box closed by receiveEle() leaves its choice in the
    // fields.
    clearElementChoice();
    const eng::Size window = eng::Director::instance().winSize();
    elementChoice_ = eng::Layer::create();
    // An invisible item over the whole window, below the box; pressing it cancels the choice.
    eng::MenuItem* outside = eng::MenuItem::createWithSize(window);
    outside->setAnchorPoint(eng::Point(0, 0));
    outside->setPosition(eng::Point(0, 0));
    outside->setCallback(eng::bindWeak(&city_, &CityInLayer::cancelReceiveEle));
    eng::Menu* outsideMenu = eng::Menu::create(outside);
    outsideMenu->setPosition(eng::Point(0, 0));
    elementChoice_->addChild(outsideMenu);

    // The box sits on a layer of its own so that it can be scaled without the window-wide item
    // behind it. The tag is how selectEleButton() finds the marks.
    eng::Layer* inner = eng::Layer::create();
    inner->setContentSize(window);
    elementChoice_->addChild(inner, 1, CityInLayer::kElementChoiceTag);
    std::vector<layout::Row> rows = kChoice;
    // Buttons are added just for the elements the city holds, while the marks of all five follow,
    // hidden.
    for (const eng::RefPtr<eng::Object>& item : *city->elements)
        rows.push_back(kElementIcons[CityInRules::elementSlot(eng::readInt(item.get()))].button);
    // Separates buttons from marks. With two elements held, the rows are 3 fixed and 2 buttons, so
    // firstMark is 5 and the callback loop below covers rows 3 and 4.
    const std::size_t firstMark = rows.size();
    for (const ElementIcon& icon : kElementIcons) rows.push_back(icon.mark);
    const layout::Placed placed = layout::place(inner, rows);
    placed.get<eng::LabelTTF>(kChoiceCountRow)->setString(std::to_string(city->kcNum));
    placed.get<eng::MenuItem>(kReceiveRow)->setCallback(eng::bindWeak(&city_, &CityInLayer::receiveEle));
    for (std::size_t row = kFirstElementRow; row < firstMark; ++row)
        placed.get<eng::MenuItem>(row)->setCallback(eng::bindWeak(&city_, &CityInLayer::selectEleButton));
    city_.addChild(elementChoice_.get(), kElementChoiceZ);
    inner->setScale(0);
    inner->runAction(eng::Sequence::create(eng::ScaleTo::create(kGrowSeconds, kGrowScale),
                                           eng::ScaleTo::create(kSettleSeconds, 1)));
}

// Updates the chosen codes, their number and the hook marks together. chosenElements_ holds the
// code in the element's slot, or 0 when it is not chosen, and chosenCount_ must equal the number
// of non-zero slots.
void CityCollectPanel::selectEleButton(eng::Object* sender) {
    auto* icon = dynamic_cast<eng::Node*>(sender);
    if (!icon || !elementChoice_) return;
    const int code = icon->getTag();
    const std::size_t slot = static_cast<std::size_t>(CityInRules::elementSlot(code));
    eng::Node* inner = elementChoice_->getChildByTag(CityInLayer::kElementChoiceTag);
    // Does nothing for a mark that is not there.
    const auto showMark = [inner](int mark, bool shown) {
        if (eng::Node* node = inner ? inner->getChildByTag(mark) : nullptr) node->setVisible(shown);
    };
    const CityInfoData* city = CityInfoData::sharedCityInfoData();
    // For a low mine, all slots and marks are cleared before the new one is set, so the count is
    // simply 1, even when the same element is pressed again.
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
    // A second press takes the element back. This is tested before the limit, so a full choice can
    // still be changed.
    if (chosenElements_[slot] != 0) {
        chosenElements_[slot] = 0;
        showMark(code, false);
        --chosenCount_;
        return;
    }
    // With kcNum 2 and two elements chosen, a third press ends here with a message and changes
    // nothing.
    if (chosenCount_ >= city->kcNum) {
        listener()->addPopBox("最多可收取" + std::to_string(city->kcNum) + "个元素,如需要改变选择,请先取消所选。");
        return;
    }
    chosenElements_[slot] = code;
    showMark(code, true);
    ++chosenCount_;
}

// Sends the choice once at least kcNum elements are chosen. Until then the box stays open and the
// choice is kept.
void CityCollectPanel::receiveEle() {
    const CityInfoData* city = CityInfoData::sharedCityInfoData();
    if (chosenCount_ < city->kcNum) {
        listener()->addPopBox("您当前矿场等级" + std::to_string(city->level(CityInRules::kMine)) + ",可收取" +
                              std::to_string(city->kcNum) + "个元素,请继续选择。");
        return;
    }
    listener()->registry.cityInLayer = &city_;
    city_.postRequest("cityIn!kcGetEle", "eles=" + CityInRules::chosenElementsText(chosenElements_));
    // The box closes without waiting for the reply, and collectingTag_ stays set for it.
    if (elementChoice_) elementChoice_->removeFromParent();
    elementChoice_.reset();
}

// Ends the collection without a request: closes the box, gives the mine's icon its normal look and
// forgets both the choice and the tag.
void CityCollectPanel::cancelReceiveEle() {
    if (elementChoice_) elementChoice_->removeFromParent();
    elementChoice_.reset();
    restoreCollectIcon(CityInLayer::kMineCode);
    clearElementChoice();
    collectingTag_ = 0;
}

// Resets the codes and their count together, since either one alone would break the limit check in
// selectEleButton().
void CityCollectPanel::clearElementChoice() {
    chosenElements_.fill(0);
    chosenCount_ = 0;
}

void CityCollectPanel::restoreCollectIcon(int code) {
    if (eng::MenuItem* item = icon(code)) item->unselected();
}

// Sends the collected icon to the window's top left corner, then removes it.
void CityCollectPanel::flyAway(eng::MenuItem* icon) {
    // The endless hop would otherwise go on moving the icon during the flight.
    icon->stopAllActions();
    const eng::Point offset = city_.scrollView()->getContentOffset();
    // The icon lives in the scrolled content, so the corner is converted to content coordinates.
    // With an offset of (-300, -100) and a window 960 high, the target is (300, 1060).
    const eng::Point corner(-offset.x, -offset.y + eng::Director::instance().winSize().height);
    // The flight may outlast the visit, so the ending step checks that the city still exists
    // before it touches the icon.
    eng::WeakRef<CityInLayer> weak(&city_);
    icon->runAction(eng::Sequence::create(eng::MoveTo::create(kFlightSeconds, corner),
                                          eng::CallFunc::createWithNode([weak](eng::Node* node) {
                                              if (weak.get() && node) node->removeFromParent();
                                          })));
}

void CityCollectPanel::receiveFailed() {
    // The player is asked to collect again, so the request is not sent once more behind the
    // restored icon (its late reply would find no collection under way).
    const char* tag = tagOfCode(collectingTag_);
    // Codes without a request name skip this step and just have the collection reset below.
    if (*tag) {
        listener()->deleteCommunicationEntry(tag);
        // The waiting layer is shared with other requests, so it goes when none is left to retry.
        if (listener()->retryStore().empty()) listener()->deleteCurrentSceneWaitingLayer();
    }
    // A null reply takes the network failure path there, which restores the icon and tells the
    // player.
    receiveCallBack(nullptr);
}

// Finishes the collection named by collectingTag_. Failures restore the icon and stop; a success
// marks the building as collected, shows the gain and moves the tutorial on. Each way out clears
// the tag.
void CityCollectPanel::receiveCallBack(eng::Dictionary* reply) {
    CityInfoData* city = CityInfoData::sharedCityInfoData();
    // No usable answer: the element choice is dropped as well, so the player starts over from the
    // icon.
    if (!reply || reply->empty()) {
        restoreCollectIcon(collectingTag_);
        listener()->addPopBox("网络异常,请重新收取");
        clearElementChoice();
        collectingTag_ = 0;
        return;
    }
    // The server refused. Its message is shown and the yield stays marked as waiting, so the icon
    // can be pressed again.
    if (reply->intForKey("res") == 1) {
        listener()->addPopBox(reply->stringForKey("message"));
        restoreCollectIcon(collectingTag_);
        collectingTag_ = 0;
        return;
    }
    // A reply without a rate counts as a plain, single gain.
    const int rate = reply->hasKey("rate") ? reply->intForKey("rate") : 1;
    eng::MenuItem* collected = icon(collectingTag_);
    // A furnace reply without a treasure means the smelting failed. The yield is used up all the
    // same, so the icon goes at once, without the flight, the reward popup or the tutorial step.
    if (collectingTag_ == CityInLayer::kFurnaceCode && !reply->hasKey("treasureId")) {
        listener()->addPopBox("可惜了，这趟宝物没炼成功！");
        city->setReceive(CityInRules::kFurnace, 0);
        if (collected) {
            collected->stopAllActions();
            collected->removeFromParent();
        }
        collectingTag_ = 0;
        return;
    }
    if (collected) flyAway(collected);
    // These codes are built so that dividing by ten gives the building number, as any code from 30
    // to 39 would give 3. A new code has to keep to this or get a case of its own.
    switch (collectingTag_) {
        case CityInLayer::kMineCode:
        case CityInLayer::kBankCode:
        case CityInLayer::kFurnaceCode:
        case CityInLayer::kTrainingCode: city->setReceive(collectingTag_ / 10, 0); break;
        case CityInLayer::kAlchemyCode: alchemyCollected(reply); break;
        default: break;
    }
    // The alchemy room shows its gain in the card's experience box instead.
    if (collectingTag_ != CityInLayer::kAlchemyCode) {
        if (GainBoxLayer* popup = GainBoxLayer::create(rate == 2 ? kDoubleTitle : kPlainTitle, reply, nullptr)) {
            popup->getBoxLayer()->setScale(0);
            city_.addChild(popup, kPopupZ);
        }
    }
    // Cleared before the tutorial moves on, so the next step finds no collection under way.
    collectingTag_ = 0;
    city_.advanceTutorial();
}

// Uses up the room's card, then records each card's gain and shows it. The card and the dot are
// cleared before the list is looked at, so they go even when the reply brings no cards.
void CityCollectPanel::alchemyCollected(const eng::Dictionary* reply) {
    CityInfoData* city = CityInfoData::sharedCityInfoData();
    if (reply->hasKey("remainTimes")) city->remainTimes = reply->intForKey("remainTimes");
    city->ldfCard = 0;
    city->alchemyVisited = true;
    city_.buildings().hideAlchemyDot();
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
        // -1 stands for a level the reply does not give.
        const int newLevel = entry->hasKey("cardLevel") ? entry->intForKey("cardLevel") : -1;
        // The old level and experience are copied before gainCard() is told of the new ones, so
        // the gain is measured from the state before this collection.
        const eng::Dictionary* owned = lastOwnedCard(card);
        const int oldLevel = owned ? owned->intForKey("level") : 0;
        const long long oldExp = owned ? owned->int64ForKey("experience") : 0;
        // Without "cardExp" the card's experience stays as it was.
        const long long newExp = entry->hasKey("cardExp") ? entry->int64ForKey("cardExp") : oldExp;
        // The experience is passed as -1 when the reply lacks it, while newExp falls back to the
        // old value for the gain's calculation.
        listener()->gainCard(card, newLevel, entry->hasKey("cardExp") ? static_cast<int>(newExp) : -1);
        const CityInRules::AlchemyGain gain = CityInRules::alchemyGain(oldLevel, oldExp, newLevel, newExp, starOf(card));
        // Each call replaces the box before it, so with several cards the last one's box is what
        // stays on screen.
        getCardExperienceBox(rate, card, gain.stillNeeded, gain.text);
    }
}

void CityCollectPanel::getCardExperienceBox(int, int cardId, long long expStillNeeded, const std::string& text) {
    const eng::Size window = eng::Director::instance().winSize();
    // Removes an earlier box and its menu, so there is one of each under these tags.
    city_.removeChildByTag(CityInLayer::kCardBoxTag);
    city_.removeChildByTag(CityInLayer::kCardBoxMenuTag);
    eng::Layer* layer = eng::Layer::create();
    layer->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, kCardBoxDim)));
    city_.addChild(layer, kCardBoxZ, CityInLayer::kCardBoxTag);
    // Covers the whole window, so a press anywhere closes the box. Its menu is a sibling of the
    // box's layer, which is why closing has to remove two children.
    eng::MenuItem* close = eng::MenuItem::createWithSize(window);
    close->setAnchorPoint(eng::Point(0, 0));
    close->setPosition(eng::Point(0, 0));
    close->setCallback(eng::bindWeak(&city_, &CityInLayer::deleteCardExperienceBox));
    eng::Menu* closeMenu = eng::Menu::create(close);
    closeMenu->setPosition(eng::Point(0, 0));
    closeMenu->setTouchPriority(kCardBoxPriority);
    city_.addChild(closeMenu, kCardBoxZ, CityInLayer::kCardBoxMenuTag);

    eng::Node* box = layout::place(layer, {kCardBoxRow}).at(0);
    // The card as it is now; a card the player does not own shows its table face at level 0.
    const eng::Dictionary* owned = lastOwnedCard(cardId);
    const int level = owned ? owned->intForKey("level") : 0;
    const int hierarchy = owned ? owned->intForKey("hierarchy") : 0;
    const int experience = owned ? owned->intForKey("experience") : 0;
    // If no card face can be made, the box still shows the words and the bar.
    if (CardLayer* face = CardLayer::create(cardId, level, hierarchy, kCardFaceTag, experience, 0, false)) {
        face->setScale(kCardFaceScale);
        face->setPosition(kCardFaceAt);
        box->addChild(face);
    }
    const layout::Placed parts = layout::place(box, kCardBoxRows);
    auto* words = parts.get<eng::LabelTTF>(kWordsRow);
    words->setDimensions(kCardTextBox);
    words->setHorizontalAlignment(eng::TextHAlignment::Center);
    words->setVerticalAlignment(eng::TextVAlignment::Center);
    words->setString(text);
    // The icon sits just inside the bar's left end. For a background 300 wide centred at x 360,
    // the left end is 210 and the icon stands at 220.
    const float barLeft = kCardBarAt.x - parts.at(kBarBackRow)->getContentSize().width / 2;
    parts.at(kBarIconRow)->setPosition(barLeft + kBarIconFromLeft, kCardBarAt.y);
    // The bar's full length is what the card has plus what it still needs. With experience 120 and
    // 80 still needed, the figures read 120/200 and the bar is given 120 of 200.
    const long long whole = experience + expStillNeeded;
    eng::ProgressTimer* bar = eng::ProgressTimer::create(eng::Sprite::create(kCardBarPicture));
    bar->setType(eng::ProgressTimerType::Bar);
    // Anchored at the left and changing in width alone, the bar fills from left to right.
    bar->setMidpoint(eng::Point(0, 0.5f));
    bar->setBarChangeRate(eng::Point(1, 0));
    bar->setPercentage(BarPercent::of(experience, whole));
    bar->setPosition(kCardBarAt);
    box->addChild(bar, kCardBarZ);
    parts.get<eng::LabelTTF>(kFiguresRow)->setString(std::to_string(experience) + "/" + std::to_string(whole));
}

void CityCollectPanel::deleteCardExperienceBox() {
    // Holds the city while its children are removed, among them the menu whose item leads here.
    eng::KeepAlive alive(&city_);
    city_.removeChildByTag(CityInLayer::kCardBoxMenuTag);
    city_.removeChildByTag(CityInLayer::kCardBoxTag);
}

// ---- All at once ----

void CityCollectPanel::onClickOneKEY() {
    // All four buildings must have reached level 1; the first one that has not stops the request
    // with a message that names them all.
    const CityInfoData* city = CityInfoData::sharedCityInfoData();
    for (const int b : {CityInRules::kBank, CityInRules::kMine, CityInRules::kFurnace, CityInRules::kAlchemy}) {
        if (city->level(b) < 1) {
            listener()->addPopBox("钱庄，矿产，炼宝炉，炼丹房的等级必须都达到1级");
            return;
        }
    }
    listener()->registry.cityInLayer = &city_;
    city_.getRequest("cityIn!gainAllOutput");
}

void CityCollectPanel::getOneKeyReward(eng::Dictionary* reply) {
    if (!reply) return;
    // A message means the server refused, so it is shown and the icons and the city data stay as
    // they were.
    if (!reply->stringForKey("message").empty()) {
        listener()->addPopBox(reply->stringForKey("message"));
        return;
    }
    CityInfoData* city = CityInfoData::sharedCityInfoData();
    // The icons go at once here, without the flight of a single collection.
    if (menu_) menu_->removeAllChildren();
    for (const int b : {CityInRules::kMine, CityInRules::kBank, CityInRules::kFurnace, CityInRules::kTraining})
        city->setReceive(b, 0);
    // The alchemy room's yield is its card and not a receive flag, so it is cleared here, with the
    // same visited mark and hidden dot as in alchemyCollected().
    city->ldfCard = 0;
    city->alchemyVisited = true;
    city_.buildings().hideAlchemyDot();
    // If the popup cannot be made, the collection still stands in the city data.
    if (OnekeyLayer* popup = OnekeyLayer::createLayer(reply)) city_.addChild(popup, CityInLayer::kOneKeyZ);
}
