/*
 * Runs one stick draw on a temple screen, from choosing a stick to paying out the result. init
 * lays out the pictures, buttons and sticks; templeTabMenu records the choice in selected_,
 * okDivination checks it and the gold and sends the request, and divinationCallBack takes the
 * reply. There the paths split: a middle or bad stick ends in a message box, a god goes through
 * godDivination, and a card or treasure opens a reward popup. drawn_ is set once a reply with a
 * result has come and stops a later draw on the same screen.
 */
#include "Map/Divination.h"

#include <string>
#include <vector>

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Map/PlaceScreenShape.h"
#include "Other/GainBoxLayer.h"
#include "Other/Layout.h"
#include "Other/MyMenu1.h"
#include "Other/RuleLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/LabelTTF.h"

namespace {

// ---- Layout (window points; the design screen is the window) ----
const std::vector<layout::Row> kRows = {
    layout::picture("InterfaceUI/TitlePic/WWQbg1.png", {0, 0}).fromCentre(),
    layout::picture("InterfaceUI/ControlPic/blackBg.png", {0, 0}).fromCentre(),
    layout::picture("InterfaceUI/TitlePic/WWQTitel.png", {320, 915}).inDesign(),
};
// The values are indices into kRows, so a row added or moved there has to be matched here; init
// finds the dimming picture by kDimRow.
enum PictureRow { kBackgroundRow, kDimRow, kTitleRow };
const std::vector<layout::Row> kDialogRows = {
    layout::picture("InterfaceUI/TitlePic/WWQdialog1.png", {320, 150}).inDesign(),
};
// init attaches the callbacks by these indices, so the order must match kButtonRows; a swap would
// put the draw action on another button.
enum ButtonRow { kCloseRow, kHelpRow, kDrawRow };
const std::vector<layout::Row> kButtonRows = {
    layout::button("InterfaceUI/ControlPic/Close3Bt1.png", "InterfaceUI/ControlPic/Close3Bt2.png", {47, 47}).fromTopRight(),
    layout::button("InterfaceUI/GuessCardPic/GuessCardHelp0.png", "InterfaceUI/GuessCardPic/GuessCardHelp1.png", {50, 57}).fromTopLeft(),
    layout::button("InterfaceUI/TitlePic/WWQmenu40.png", "InterfaceUI/TitlePic/WWQmenu41.png", {320, 210}).inDesign(),
};
// The three sticks: their tag is the stick's kind sent to the server.
const std::vector<layout::Row> kStickRows = {
    layout::button("InterfaceUI/TitlePic/WWQmenu10.png", "InterfaceUI/TitlePic/WWQmenu11.png", {130, 460}, 0, 30).inDesign(),
    layout::button("InterfaceUI/TitlePic/WWQmenu20.png", "InterfaceUI/TitlePic/WWQmenu21.png", {320, 460}, 0, 10).inDesign(),
    layout::button("InterfaceUI/TitlePic/WWQmenu30.png", "InterfaceUI/TitlePic/WWQmenu31.png", {510, 460}, 0, 20).inDesign(),
};
const std::vector<layout::Row> kPrizeRows = {
    layout::picture("InterfaceUI/TitlePic/WWQdialog2.png", {320, 590}).inDesign(),
    layout::label("", "Arial", 32, {400, 592}).inDesign(),
};
// showPrize asks for a LabelTTF at kPrizeNameRow, so that index must stay on the label row of
// kPrizeRows.
enum PrizeRow { kPrizePlateRow, kPrizeNameRow };
constexpr float kStickRise = 50, kStickSeconds = 0.1f;
constexpr int kWalletStyle = 7;
// Values of the reply's "result": 1 best, 2 good, 3 middle, 4 bad. They are separate from the
// stick tags 10, 20 and 30, which go the other way, to the server.
constexpr int kMiddleStick = 3, kBadStick = 4, kBestStick = 1, kGoodStick = 2;

// ---- Texts ----
const char* const kDrawnAlready = "一次只能抽一签,您已经抽过了";
const char* const kChooseFirst = "请先选择一支签";
const char* const kNoGold = "您的元宝数量不够,是否前往充值?";
const char* const kMiddleText = "您抽中了中签,什么都没有得到,元宝被退回";
const char* const kBadText = "您抽中了下签,什么都没有得到";
const char* const kGodText = "      恭喜您抽中了上签";
const char* const kBestText = "      恭喜您抽中了上上签!";
const char* const kGoodText = "      恭喜您抽中了上签!";
const char* const kSmallGodName = "小财神";
const char* const kBigGodName = "大财神";
const char* const kHelpKey = "ballot";

// An id without a row gives an empty name, so the prize label stays blank.
std::string nameInTable(const eng::Array* table, int id) {
    const eng::Dictionary* entry = findRow(table, id);
    return entry ? entry->stringForKey("name") : std::string();
}
}  // namespace

eng::Scene* Divination::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (Divination* temple = create()) scene->addChild(temple);
    return scene;
}

Divination* Divination::create() { return eng::makeAutoreleased<Divination>(); }

Divination::~Divination() { PlaceScreenShape::leave(listener()->registry.divination, this); }

// The first key present wins, in the order card, treasureId, attachGod. divinationCallBack uses
// the same precedence when it decides whether a god was drawn, so the name shown and the path
// taken agree.
std::string Divination::prizeName(const eng::Dictionary& reply, const eng::Array* cardTable,
                                  const eng::Array* treasureTable) {
    if (reply.objectForKey("card")) return nameInTable(cardTable, reply.intForKey("card"));
    if (reply.objectForKey("treasureId")) return nameInTable(treasureTable, reply.intForKey("treasureId"));
    if (reply.objectForKey("attachGod")) return reply.intForKey("attachGod") == kSmallGodOfWealth ? kSmallGodName : kBigGodName;
    return std::string();
}

// With a list {500, 2000}, god 10 gives 500 and god 11 gives 2000. With a list of one amount, god
// 11 gives false and *copper keeps its old value.
bool Divination::godCopper(int god, const eng::Dictionary* rules, int* copper) {
    const std::size_t entry = god == kSmallGodOfWealth ? 0 : 1;
    const eng::Array* amounts = rules ? rules->get<eng::Array>("wenWangQian") : nullptr;
    if (!amounts || amounts->count() <= entry) return false;
    *copper = eng::readInt(amounts->objectAtIndex(entry));
    return true;
}

bool Divination::init() {
    if (!eng::Layer::init()) return false;
    PlaceScreenShape::addNoticeBar(this);
    const layout::Placed pictures = layout::place(this, kRows);
    if (eng::Node* dim = pictures.at(kDimRow)) {
        // The dimming picture covers the whole window, whatever its own size.
        const eng::Size window = eng::Director::instance().winSize();
        const eng::Size own = dim->getContentSize();
        // Guards the divisions below against a picture without a size. A 320x480 picture in a
        // 640x960 window is scaled by 2 both ways.
        if (own.width > 0 && own.height > 0) {
            dim->setScaleX(window.width / own.width);
            dim->setScaleY(window.height / own.height);
        }
    }
    PlaceScreenShape::addWallet(this, kWalletStyle);
    layout::place(this, kDialogRows);
    const layout::Placed buttons = layout::place(this, kButtonRows);
    buttons.get<eng::MenuItem>(kCloseRow)->setCallback(eng::bindWeak(this, &Divination::emptyLayerClose));
    buttons.get<eng::MenuItem>(kHelpRow)->setCallback(eng::bindWeak(this, &Divination::clickHelpMenuAfter));
    buttons.get<eng::MenuItem>(kDrawRow)->setCallback(eng::bindWeak(this, &Divination::okDivination));
    const layout::Placed sticks =
        layout::place(this, kStickRows, layout::MenuPlacement(0, 0, [] { return MyMenu1::create(); }));
    // Kept because templeTabMenu looks up the previously chosen stick by tag among this menu's
    // children.
    stickMenu_ = sticks.menu;
    for (std::size_t i = 0; i < kStickRows.size(); ++i)
        sticks.get<eng::MenuItem>(i)->setCallback(eng::bindWeak(this, &Divination::templeTabMenu));
    return true;
}

// Moves the choice from one stick to another. With stick 10 raised, a tap on 20 lifts 20 by 50
// points, lowers 10 by 50 and leaves selected_ at 20.
void Divination::templeTabMenu(eng::Object* sender) {
    auto* stick = dynamic_cast<eng::MenuItem*>(sender);
    if (!stick) return;
    stick->selected();
    const int tag = stick->getTag();
    // The highlight is set before this test, so a second tap on the chosen stick keeps it lit,
    // while the return keeps it from rising another 50 points.
    if (tag == selected_) return;
    stick->runAction(eng::MoveBy::create(kStickSeconds, eng::Point(0, kStickRise)));
    // At the first choice selected_ is still 0, a tag that no stick has, so nothing is lowered.
    if (auto* previous = dynamic_cast<eng::MenuItem*>(stickMenu_->getChildByTag(selected_))) {
        previous->unselected();
        previous->runAction(eng::MoveBy::create(kStickSeconds, eng::Point(0, -kStickRise)));
    }
    selected_ = tag;
}

// The first check that fails shows its box and nothing is sent. Gold of exactly kPriceGold passes.
// The price is compared here, not deducted.
void Divination::okDivination(eng::Object*) {
    MyListener* l = listener();
    if (drawn_) return l->addPopBox(kDrawnAlready);
    if (selected_ == 0) return l->addPopBox(kChooseFirst);
    if (UserInfo::shareSingleton()->gold < kPriceGold) {
        l->addWarnBox(kNoGold, [](eng::Object* s) { listener()->toRechargeScene(s); });
        return;
    }
    RequestParam params;
    params.addParam("type", std::to_string(selected_));
    const std::string body = params.toString("&");
    const std::string url = serverUrl_str + kDrawTag;
    eng::log("%s %s", url.c_str(), body.c_str());
    // Registered before sending, so the screen can be found by the time a reply comes in.
    l->registry.divination = this;
    l->sendRequest(url, kDrawTag, true, body);
}

void Divination::clickHelpMenuAfter(eng::Object*) {
    eng::log("帮助说明");
    if (RuleLayer* help = RuleLayer::create(kHelpKey, "")) addChild(help, PlaceScreenShape::kHelpZ);
}

void Divination::clickRechargeAfter(eng::Object* sender) {
    eng::log("立即充值");
    listener()->toRechargeScene(sender);
}

void Divination::deleteHelpLayer(eng::Object* sender) {
    eng::log("删除帮助界面");
    PlaceScreenShape::removeHoldingPopup(sender);
}

void Divination::showPrize(const std::string& name) {
    const layout::Placed prize = layout::place(this, kPrizeRows);
    if (auto* label = prize.get<eng::LabelTTF>(kPrizeNameRow)) label->setString(name);
}

// For result 2 with attachGod 10 and neither card nor treasureId, drawnGod_ becomes 10, the plate
// shows the small god's name and the box leads on to godDivination. For result 1 with a card, the
// card's name is shown and the reward popup opens.
void Divination::divinationCallBack(eng::Dictionary* reply) {
    // Leaving here keeps drawn_ false, so the player can still draw.
    if (!reply || !reply->objectForKey("result")) {
        eng::log("占卜：回复没有 result，不理会");
        return;
    }
    eng::KeepAlive alive(this);
    MyListener* l = listener();
    drawn_ = true;
    if (reply->objectForKey("addedGold")) {
        l->gainGold(reply->intForKey("addedGold"));
        // Paid here once: the reward popup below must not count it again.
        reply->removeObjectForKey("addedGold");
    }
    const int result = reply->intForKey("result");
    if (result == kMiddleStick || result == kBadStick) {
        l->addPopBox(result == kMiddleStick ? kMiddleText : kBadText, eng::bindWeak(this, &Divination::emptyLayerClose),
                     false, 0, true);
        return;
    }
    // A god counts as the prize when no card or treasure came with it; otherwise drawnGod_ stays 0
    // and the reply goes to the reward popup.
    if (reply->objectForKey("attachGod") && !reply->objectForKey("card") && !reply->objectForKey("treasureId"))
        drawnGod_ = reply->intForKey("attachGod");
    showPrize(prizeName(*reply, cardGlobal_array.get(), propsGlobal_array.get()));
    if (drawnGod_ != 0) {
        l->addPopBox(kGodText, eng::bindWeak(this, &Divination::godDivination));
        return;
    }
    // A result outside 1 to 4 ends here, with the prize plate shown but no popup.
    if (result != kBestStick && result != kGoodStick) return;
    GainBoxLayer* popup = GainBoxLayer::create(PlaceScreenShape::kRewardTitle, reply,
                                               eng::String::create(result == kBestStick ? kBestText : kGoodText), this,
                                               &Divination::emptyLayerClose);
    if (!popup) return;
    popup->getBoxLayer()->setScale(0);
    addChild(popup, PlaceScreenShape::kPopupZ);
}

// Runs once when no god is with the player, and again after the farewell when one is. The second
// pass relies on UserInfo's god being 0 by then, or it would ask for another farewell.
void Divination::godDivination(eng::Object* sender) {
    eng::KeepAlive alive(this);
    if (sender) PlaceScreenShape::removeHoldingPopup(sender);
    MyListener* l = listener();
    if (UserInfo::shareSingleton()->god != 0) {
        // The god at the player's side leaves first; its farewell box comes back here.
        l->farewellGod(eng::bindWeak(this, &Divination::godDivination));
        return;
    }
    int copper = 0;
    if (!godCopper(drawnGod_, dataGlobal_dic.get(), &copper)) {
        eng::log("占卜：规则表的 wenWangQian 没有财神 %d 的铜钱，财神不来", drawnGod_);
        // Without a copper amount the god is not added, but the screen still closes so the player
        // is not left on it.
        emptyLayerClose(nullptr);
        return;
    }
    eng::RefPtr<eng::Dictionary> arrival(eng::Dictionary::create());
    arrival->setDouble(drawnGod_, "godId");
    arrival->setDouble(copper, "addedCopper");
    l->gainGod(arrival.get(), false, eng::bindWeak(this, &Divination::emptyLayerClose));
}

void Divination::emptyLayerClose(eng::Object* sender) { PlaceScreenShape::backToMap(sender); }
