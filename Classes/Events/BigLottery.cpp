// The lottery house: the frame and its two tabs, the number lottery, the element bet with its
// drag and its strip of past bets, the bet replies, the past draws and the way out.
#include "Events/BigLottery.h"

#include <vector>

#include "Events/LotteryRules.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/ScreenLinks.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "Other/RuleLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelTTF.h"

namespace {

// Each tag serves twice: send() appends it to the server address to form the URL and also passes
// it along as the request's own tag.
const char* const kNumberBetTag = "city!betSG";
const char* const kElementBetTag = "city!betYSG";
const char* const kAlreadyBought = "您已购买过了";
const char* const kIncomplete = "请选择完整元素";
const char* const kNoGoldTopUp = "您的元宝数量不够,是否前往充值?";
const char* const kBetFailed = "购买失败,请重新购买";
const char* const kBetTaken = "购买成功";
const char* const kBoughtMark = "InterfaceUI/TitlePic/DLTpreviousBuy.png";
const char* const kSlotPicture = "InterfaceUI/TitlePic/YYLbg2.png";
const char* const kElementPicture = "InterfaceUI/TitlePic/YYLelePic%d.png";

// These values order children within different parents, so compare them only among siblings. On
// the screen itself the game layer (1) lies under the frame (3), and a dragged element (20) passes
// over both. Inside the number layer, kPastDrawsZ is also used as the label's tag.
constexpr int kNoticeZ = 99, kTopZ = 3, kWalletZ = 8, kTopMenuZ = 5, kGameLayerZ = 1, kCircleZ = 5;
constexpr int kDetailZ = 10, kRulesZ = 100, kDraggedZ = 20, kPastDrawsZ = 30;
constexpr float kCrossFade = 0.2f, kDropSeconds = 0.1f, kStripSeconds = 0.2f;
constexpr float kCell = 82, kSource = 116, kLabelFont = 28;
const eng::Color3B kLabelColour{139, 100, 50};
// Every code has two digits and is at least 10. ccTouchEnded() and movedOver() rely on that when
// they pack slot and element into one number, so a code of 100 or more would spill into the slot
// part.
constexpr int kElements[5] = {10, 20, 30, 40, 50};
const eng::Point kSlotPoints[3] = {{200, 450}, {320, 450}, {440, 450}};

// The extra height of the window over the design screen, a quarter of which raises the bottom
// items.
float raised(const eng::Size& w) { return (w.height - layout::kDesignHeight) / 4; }

enum TopRow { kTab1Row, kTab2Row, kCloseRow, kBetRow, kHelpRow };
// The last number of each row, 1 or 2, is the button's tag and also the tab number: selectLayer()
// reads it back and tabButton() searches by it.
std::vector<layout::Row> tabRows(const eng::Size& w) {
    return {
        layout::button("InterfaceUI/TitlePic/FLXmenu10.png", "InterfaceUI/TitlePic/FLXmenu11.png",
                       {w.width / 2 - 170, w.height / 2 + 300}, 0, 1),
        layout::button("InterfaceUI/TitlePic/FLXmenu20.png", "InterfaceUI/TitlePic/FLXmenu21.png",
                       {w.width / 2 + 170, w.height / 2 + 300}, 0, 2),
    };
}
// The order is fixed by addTopLayer(), which binds the handlers by index: 0 closes, 1 bets, 2
// opens the rules. A row inserted in between would shift the handlers onto the wrong buttons.
std::vector<layout::Row> controlRows(const eng::Size& w) {
    return {
        layout::button("InterfaceUI/ControlPic/Close3Bt1.png", "InterfaceUI/ControlPic/Close3Bt2.png",
                       {w.width - 51, w.height - 51}),
        layout::button("InterfaceUI/TitlePic/FLXmenu30.png", "InterfaceUI/TitlePic/FLXmenu31.png", {w.width - 75, 71}),
        layout::button("InterfaceUI/GuessCardPic/GuessCardHelp0.png", "InterfaceUI/GuessCardPic/GuessCardHelp1.png",
                       {50, w.height - 60}),
    };
}
std::vector<layout::Row> topPictureRows(const eng::Size& w) {
    return {
        layout::picture("InterfaceUI/TitlePic/FLXtitle.png", {w.width / 2, w.height - 45}),
        layout::picture("InterfaceUI/TitlePic/FLXbg0.png", {w.width, 0}, 0, layout::kNoTag, {1, 0}),
    };
}
std::vector<layout::Row> numberPictureRows() {
    return {layout::picture("InterfaceUI/TitlePic/FLXbg2.png", {320, 452}).inDesign()};
}
// Six stake buttons in two rows of three, tagged 1 to 6; the tag becomes stake_ when one is
// pressed. For k = 4 the button stands at x 240, y 40 + up, with tag 5.
std::vector<layout::Row> stakeRows(const eng::Size& w) {
    const float up = raised(w);
    std::vector<layout::Row> rows;
    static const float kX[6] = {170, 310, 440, 100, 240, 380};
    static const char* const kNormal[6] = {"InterfaceUI/ControlPic/Money1a.png", "InterfaceUI/ControlPic/Money2a.png",
                                           "InterfaceUI/ControlPic/Money3a.png", "InterfaceUI/ControlPic/Money4a.png",
                                           "InterfaceUI/ControlPic/Money5a.png", "InterfaceUI/ControlPic/Money6a.png"};
    static const char* const kPressed[6] = {"InterfaceUI/ControlPic/Money1b.png", "InterfaceUI/ControlPic/Money2b.png",
                                            "InterfaceUI/ControlPic/Money3b.png", "InterfaceUI/ControlPic/Money4b.png",
                                            "InterfaceUI/ControlPic/Money5b.png", "InterfaceUI/ControlPic/Money6b.png"};
    for (int k = 0; k < 6; ++k) rows.push_back(layout::button(kNormal[k], kPressed[k], {kX[k], (k < 3 ? 120 : 40) + up}, 0, k + 1));
    return rows;
}
std::vector<layout::Row> elementPictureRows(const eng::Size& w) {
    const float up = raised(w);
    return {
        layout::picture("InterfaceUI/TitlePic/FLXbg1.png", {320, 452}).inDesign(),
        layout::picture("InterfaceUI/TitlePic/YYLbg1.png", {300, 630}).inDesign(),
        layout::picture("InterfaceUI/TitlePic/YYLdialog1.png", {40, w.height / 2 + 24}, 0, layout::kNoTag, {0, 0.5f}),
        layout::picture("InterfaceUI/TitlePic/YYLdialog2.png", {40, w.height / 2 - 114}, 0, layout::kNoTag, {0, 0.5f}),
        layout::picture("InterfaceUI/ControlPic/LeftArrow.png", {27, w.height / 2 - 310}),
        layout::picture("InterfaceUI/ControlPic/RightArrow.png", {w.width - 32, w.height / 2 - 310}),
        layout::picture("InterfaceUI/TitlePic/FLXdialog1.png", {180, 61 + up}),
        layout::label("10", "Arial", 26, {230, 61 + up}, 1),
    };
}

// The element code is also the picture's number, so 30 asks for YYLelePic30.png. The result can be
// null when the picture fails to load, which callers have to check.
eng::Sprite* elementSprite(int element) { return eng::Sprite::create(numberedName(kElementPicture, element)); }

// A null parent, a missing child or a child that is not a text label leaves everything as it was.
void setText(eng::Node* parent, int tag, const std::string& text) {
    if (auto* label = dynamic_cast<eng::LabelTTF*>(parent ? parent->getChildByTag(tag) : nullptr)) label->setString(text);
}

// Checks codes that come from the server before a picture name is built from them;
// addElementStrip() leaves the place blank for a code not in kElements.
bool isElement(int value) {
    for (int element : kElements)
        if (element == value) return true;
    return false;
}
}  // namespace

// If the screen can't be created the scene is still returned, just empty.
eng::Scene* BigLottery::scene(eng::Dictionary* arrival) {
    eng::Scene* scene = eng::Scene::create();
    if (BigLottery* screen = create(arrival)) scene->addChild(screen);
    return scene;
}

// On success the screen is autoreleased, so the caller must give it a parent or retain it; scene()
// adds it at once. On failure it is deleted here and null comes back.
BigLottery* BigLottery::create(eng::Dictionary* arrival) {
    auto* screen = new BigLottery();
    if (screen->initWithArrival(arrival)) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

// send() stores this screen in registry.bigLottery. That entry has to be given up here, because a
// pointer left behind would outlive the object.
BigLottery::~BigLottery() {
    ScreenRegistry::leave(listener()->registry.bigLottery, this);
    listener()->removeTexturesScheduler();
}

// A null arrival still opens the screen, with card 0, odds 0 and no past bets. Only a failing base
// init makes this return false.
bool BigLottery::initWithArrival(eng::Dictionary* arrival) {
    if (!eng::Layer::init()) return false;
    const eng::Size w = eng::Director::instance().winSize();
    InfoScrollbar::addTo(this, kNoticeZ);
    if (eng::Sprite* background = eng::Sprite::create("InterfaceUI/TitlePic/FLXbga.jpg")) {
        background->setPosition({w.width / 2, w.height / 2});
        addChild(background);
    }
    addTopLayer();
    // Priority and swallowing are set once here, while switching touches on and off follows the
    // element tab: goAnother() enables them for dragging and goBigLottery() disables them.
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);

    bets_ = eng::Array::create();
    chosen_ = {0, 0, 0};
    if (!arrival) eng::log("福临轩：没有到达事件，按空的开");
    prizeCard_ = arrival ? arrival->intForKey("ysgCard") : 0;
    odds_ = arrival ? arrival->intForKey("odds") : 0;
    const auto* numberBets = arrival ? arrival->get<eng::Array>("sgBets") : nullptr;
    if (numberBets) {
        // bets_ is the list the rest of the screen works on: betOf() searches it and
        // bookNumberBet() extends it. An entry that is not a dictionary is logged and left out, so
        // the later lookups never meet one.
        for (const auto& entry : *numberBets) {
            if (auto* bet = dynamic_cast<eng::Dictionary*>(entry.get())) bets_->addObject(copyOtherDic(bet));
            else eng::log("福临轩：\"sgBets\" 里有一项不是字典，略过");
        }
    }
    // bets_, odds_ and prizeCard_ have to be filled by now: initBig() marks the bought cells and
    // prints the odds, and initEle() draws the prize card.
    initBig(numberBets);
    initEle(arrival ? arrival->get<eng::Array>("ysgBets") : nullptr);
    // Both game layers are built, but just the number lottery is added. The element layer is kept
    // alive by elementLayer_ until goAnother() adds it.
    addChild(numberLayer_.get(), kGameLayerZ, kNumberLayerTag);
    return true;
}

void BigLottery::addTopLayer() {
    const eng::Size w = eng::Director::instance().winSize();
    eng::Layer* top = eng::Layer::create();
    addChild(top, kTopZ, kTopLayerTag);
    layout::place(top, topPictureRows(w));
    if (CoinAnGoldLayer* wallet = CoinAnGoldLayer::create(7)) top->addChild(wallet, kWalletZ);
    const layout::Placed tabs = layout::place(top, tabRows(w));
    for (std::size_t row : {kTab1Row, kTab2Row}) tabs.get<eng::MenuItem>(row)->setTarget(this, &BigLottery::selectLayer);
    // Nobody has pressed a tab yet, so the first one is put into its pressed look by hand, to
    // match the number layer that opens first.
    tabs.get<eng::MenuItem>(kTab1Row)->selected();
    const layout::Placed controls = layout::place(top, controlRows(w), layout::MenuPlacement(kTopMenuZ));
    controls.get<eng::MenuItem>(0)->setTarget(this, &BigLottery::menuCloseCallback);
    controls.get<eng::MenuItem>(1)->setTarget(this, &BigLottery::buy);
    controls.get<eng::MenuItem>(2)->setTarget(this, &BigLottery::clickHelpMenuAfter);
}

// The frame holds the tabs and the other controls in separate menus, so each menu among its
// children is searched for an image button with this tag. The frame layer must already exist,
// since it is used without a check. Null means no such tab.
eng::MenuItem* BigLottery::tabButton(int tab) const {
    for (eng::Node* child : getChildByTag(kTopLayerTag)->getChildren()) {
        if (!dynamic_cast<eng::Menu*>(child)) continue;
        if (auto* item = dynamic_cast<eng::MenuItem*>(child->getChildByTag(tab))) {
            if (dynamic_cast<eng::MenuItemImage*>(item)) return item;
        }
    }
    return nullptr;
}

// ---- The number lottery ----

void BigLottery::initBig(const eng::Array* numberBets) {
    const eng::Size w = eng::Director::instance().winSize();
    numberLayer_ = eng::Layer::create();
    eng::Layer* layer = numberLayer_.get();
    layout::place(layer, numberPictureRows());
    eng::Menu* cells = layout::menuAtOrigin(eng::Menu::create(), std::nullopt, kCellMenuTag);
    layer->addChild(cells, 1, kCellMenuTag);
    for (int row = 1; row <= 6; ++row) {
        for (int column = 1; column <= 6; ++column) {
            // Numbers run left to right and top to bottom, 1 to 36, and serve as the cell's tag.
            // Row 3, column 4 gives 6 * 2 + 4 = 16, placed at design x 115 + 82 * 3 = 361 and y
            // 619 - 82 * 2 = 455.
            const int n = 6 * (row - 1) + column;
            eng::MenuItem* cell = eng::MenuItem::createWithSize({kCell, kCell});
            cell->setTarget(this, &BigLottery::hitsBets);
            cell->setPosition(layout::designPoint(115 + kCell * static_cast<float>(column - 1),
                                                  619 - kCell * static_cast<float>(row - 1)));
            cells->addChild(cell, 0, n);
        }
    }
    if (numberBets) {
        // The loop reads bets_, not the server's list, because bets_ has already been cleared of
        // malformed entries. Two bets on one number are harmless, as markBought() adds a single
        // mark.
        for (std::size_t k = 0; k < bets_->count(); ++k) {
            if (const auto* bet = bets_->at<eng::Dictionary>(k)) markBought(bet->intForKey("betNum"));
        }
    }
    // The ring stays hidden until hitsBets() moves it to a pressed cell. It may be null if its
    // picture is missing, which hitsBets() also allows for.
    circle_ = eng::Sprite::create("InterfaceUI/TitlePic/DLTcircle.png");
    if (circle_) {
        circle_->setVisible(false);
        layer->addChild(circle_, kCircleZ);
    }
    const layout::Placed stakes = layout::place(layer, stakeRows(w), layout::MenuPlacement(1, eng::kMenuDefaultPriority,
                                                                                           [] { return MyMenu::create(); }));
    for (int k = 0; k < 6; ++k) stakes.get<eng::MenuItem>(static_cast<std::size_t>(k))->setTarget(this, &BigLottery::clickBullionsOrCoinsMenuAfter);
    // The tag lets clickBullionsOrCoinsMenuAfter() find this menu again when it has to release the
    // previous stake button.
    if (stakes.menu) stakes.menu->setTag(kStakeMenuTag);
    // Shows stake 1 as chosen before any press. It has to agree with the starting value of stake_,
    // because the first change of stake releases the button tagged stake_; otherwise two buttons
    // would stay lit.
    stakes.get<eng::MenuItem>(0)->selected();
    const float labelX[3] = {250, 380, 540};
    const int labelTag[3] = {kGoldLabelTag, kCopperLabelTag, kOddsLabelTag};
    const std::string labelText[3] = {"0", "0", std::to_string(odds_)};
    // The gold and copper labels start at 0 and are rewritten by labelUpdate() through their tags.
    // The odds are written once, here.
    for (int k = 0; k < 3; ++k) {
        eng::LabelTTF* label = eng::LabelTTF::create(labelText[k], "Arial", kLabelFont);
        if (!label) continue;
        label->setColor(kLabelColour);
        label->setPosition(gffy(layout::designPoint(labelX[k], 692), kLabelFont));
        layer->addChild(label, 1, labelTag[k]);
    }
}

// Gives null for a number without a cell, that is outside 1 to 36, so callers can pass server
// values straight in.
eng::MenuItem* BigLottery::cell(int number) const {
    eng::Node* cells = numberLayer_->getChildByTag(kCellMenuTag);
    return dynamic_cast<eng::MenuItem*>(cells ? cells->getChildByTag(number) : nullptr);
}

void BigLottery::markBought(int number) {
    eng::MenuItem* target = cell(number);
    if (!target) {
        eng::log("福临轩：号码 %d 不在 1 到 36 之间，不标记", number);
        return;
    }
    // The mark's tag shows that the cell is already marked, so calling this again for the same
    // number does not stack pictures.
    if (target->getChildByTag(kBoughtMarkTag)) return;
    if (eng::Sprite* mark = eng::Sprite::create(kBoughtMark)) {
        mark->setPosition({kCell / 2, kCell / 2});
        target->addChild(mark, 1, kBoughtMarkTag);
    }
}

// A press only records the number and shows what is already staked on it; nothing is sent until
// buy(). The ring takes over the cell's position unchanged, which holds as long as the cell menu
// sits at the origin of the layer that owns the ring.
void BigLottery::hitsBets(eng::Object* sender) {
    auto* pressed = dynamic_cast<eng::MenuItem*>(sender);
    if (!pressed) return;
    number_ = pressed->getTag();
    chosenCell_ = pressed;
    if (circle_) {
        circle_->setPosition(pressed->getPosition());
        circle_->setVisible(true);
    }
    labelUpdate();
}

// Zero or less means no number is chosen, and then no search is made. Null also means no bet on
// that number. bookNumberBet() writes into the entry it gets from here, so it has to be the one
// held in bets_.
eng::Dictionary* BigLottery::betOf(int number) const {
    return number > 0 ? findRow(bets_.get(), number, "betNum") : nullptr;
}

// Follows the number chosen now, not the one last sent to the server. With no bet on it both
// amounts read 0.
void BigLottery::labelUpdate() {
    const eng::Dictionary* bet = betOf(number_);
    setText(numberLayer_.get(), kGoldLabelTag, std::to_string(bet ? bet->intForKey("betGold") : 0));
    setText(numberLayer_.get(), kCopperLabelTag, std::to_string(bet ? bet->intForKey("betCopper") : 0));
}

void BigLottery::clickBullionsOrCoinsMenuAfter(eng::Object* sender) {
    auto* pressed = dynamic_cast<eng::MenuItem*>(sender);
    if (!pressed) return;
    // Comes before the early return so that pressing the current stake again leaves its button
    // lit.
    pressed->selected();
    if (pressed->getTag() == stake_) return;
    eng::Node* menu = numberLayer_->getChildByTag(kStakeMenuTag);
    // stake_ still holds the previous tag here, so it must not be changed before this lookup.
    // Going from 2 to 5 lights button 5, releases button 2 and then stores 5.
    if (auto* old = dynamic_cast<eng::MenuItem*>(menu ? menu->getChildByTag(stake_) : nullptr)) old->unselected();
    stake_ = pressed->getTag();
}

// The one bet button serves both tabs, so tab_ decides which bet is made.
void BigLottery::buy(eng::Object*) {
    if (tab_ == 1) bigLotBets();
    else eleBetsMenu();
}

void BigLottery::bigLotBets() {
    const UserInfo* player = UserInfo::shareSingleton();
    // LotteryRules decides whether the bet may go out, from the earlier bet, stake, number, level
    // and purse. An empty text means yes; anything else is shown to the player as the reason.
    const std::string refusal =
        LotteryRules::refusal({numberBet_, stake_, number_, player->level, player->gold, player->copper});
    if (!refusal.empty()) {
        listener()->addPopBox(refusal);
        return;
    }
    const LotteryRules::Stake s = LotteryRules::stake(stake_);
    // Number and stake are kept apart from number_ and stake_, because the player can press other
    // cells and stakes before the reply comes. The flag is raised before sending, since
    // bigBetsCallBack() ignores a reply nobody is waiting for.
    numberAsked_ = true;
    askedNumber_ = number_;
    askedStake_ = stake_;
    send(kNumberBetTag, "betCount=" + std::to_string(s.amount) + "&betKind=" + std::to_string(s.kind) +
                            "&betNum=" + std::to_string(number_));
}

void BigLottery::send(const char* tag, const std::string& body) {
    // The screen registers itself before the request leaves, so that it is already in place when
    // the reply arrives.
    listener()->registry.bigLottery = this;
    listener()->sendRequest(serverUrl_str + tag, tag, true, body);
}

// ---- The element bet ----

void BigLottery::initEle(const eng::Array* elementBets) {
    const eng::Size w = eng::Director::instance().winSize();
    elementLayer_ = eng::Layer::create();
    eng::Layer* layer = elementLayer_.get();
    layout::place(layer, elementPictureRows(w));
    if (eng::Sprite* light = eng::Sprite::create("InterfaceUI/TitlePic/Rotatinglight.png")) {
        light->setPosition(layout::designPoint(325, 630));
        // One full turn takes 18 seconds, 20 degrees a second, without end. The action belongs to
        // the light, which is why the tab switch removes the layer without cleanup.
        light->runAction(eng::RepeatForever::create(eng::RotateBy::create(18.0f, 360)));
        layer->addChild(light);
    }
    addPrizeCard(layer);
    for (int k = 0; k < 3; ++k) {
        // A slot whose picture fails to load stays null. The drop test and movedOver() both check
        // for that, so such a slot simply can't be filled.
        slots_[static_cast<std::size_t>(k)] = eng::Sprite::create(kSlotPicture);
        if (!slots_[static_cast<std::size_t>(k)]) continue;
        slots_[static_cast<std::size_t>(k)]->setPosition(layout::designPoint(kSlotPoints[k]));
        layer->addChild(slots_[static_cast<std::size_t>(k)], 1);
    }
    for (int k = 0; k < 5; ++k) {
        // The touch squares and the pictures are placed by separate formulas, so moving one does
        // not move the other. For k = 2 the square's corner has design x 22 + 240 = 262 and the
        // picture has 100 + 220 = 320. The squares are 120 apart and 116 wide, so they don't
        // overlap.
        const eng::Point corner = layout::designPoint(22 + 120.0f * static_cast<float>(k), 262);
        sources_[static_cast<std::size_t>(k)] = eng::Rect(corner.x, corner.y, kSource, kSource);
        const eng::Point at = layout::designPoint(100 + 110.0f * static_cast<float>(k), 300);
        // Both pictures share position and z order, so the order in the list matters: the frame is
        // added first and the element then lies on top of it.
        for (eng::Sprite* picture : {eng::Sprite::create(kSlotPicture), elementSprite(kElements[k])}) {
            if (!picture) continue;
            picture->setPosition(at);
            layer->addChild(picture, 1);
        }
    }
    addElementStrip(layer, elementBets);
}

void BigLottery::addPrizeCard(eng::Node* layer) {
    const eng::Point at = layout::designPoint(320, 630);
    if (eng::Sprite* head = eng::Sprite::create(numberedName("OtherPic/CardsHeadPic/h%d.pvr.ccz", prizeCard_))) {
        head->setPosition(at);
        layer->addChild(head, 1);
    }
    // The box is the button: it covers the head at the same point, and pressing it opens the card
    // through viewCard().
    eng::MenuItemImage* box = eng::MenuItemImage::create("InterfaceUI/ControlPic/CardHeadBox0.png",
                                                         "InterfaceUI/ControlPic/CardHeadBox1.png");
    if (box) {
        box->setTarget(this, &BigLottery::viewCard);
        box->setPosition(at);
        layer->addChild(layout::menuAtOrigin(box), 2);
    }
    const eng::Dictionary* card = findRow(cardGlobal_array.get(), prizeCard_);
    if (!card) eng::log("福临轩：奖品卡牌 %d 不在卡牌表里，不显示星级", prizeCard_);
    const int stars = card ? card->intForKey("star") : 0;
    // A card missing from the table gets no stars, and more than five are cut off. They start at
    // design x 265 and step by 25, so the fifth stands at 365.
    for (int k = 0; k < stars && k < 5; ++k) {
        if (eng::Sprite* star = eng::Sprite::create("InterfaceUI/ControlPic/Stars.png")) {
            star->setPosition(layout::designPoint(265 + 25.0f * static_cast<float>(k), 687));
            layer->addChild(star, 3);
        }
    }
}

// With no past bets neither the strip nor its caption is added.
void BigLottery::addElementStrip(eng::Node* layer, const eng::Array* elementBets) {
    if (!elementBets || elementBets->empty()) return;
    const eng::Size w = eng::Director::instance().winSize();
    eng::Node* strip = eng::Node::create();
    // Width is reserved for every entry, including malformed ones, because positions follow the
    // index i. A skipped entry therefore leaves a gap instead of shifting the later bets.
    strip->setContentSize({LotteryRules::kStripEntry * static_cast<float>(elementBets->count()), 100});
    for (std::size_t i = 0; i < elementBets->count(); ++i) {
        const auto* entry = elementBets->at<eng::Array>(i);
        if (!entry || entry->count() < 3) {
            eng::log("福临轩：\"ysgBets\" 第%zu项不是三个元素，空着", i + 1);
            continue;
        }
        for (std::size_t j = 0; j < 3; ++j) {
            const int element = readInt(entry->objectAtIndex(j));
            eng::Sprite* picture = isElement(element) ? elementSprite(element) : nullptr;
            if (!picture) continue;
            picture->setScale(0.8f);
            // The three pictures of an entry stand at 40, 130 and 220 from its left edge, and
            // entry i begins at i times kStripEntry.
            picture->setPosition({LotteryRules::kStripEntry * static_cast<float>(i) + 40 + 90.0f * static_cast<float>(j), 60});
            strip->addChild(picture);
        }
    }
    MyScrollView* view = MyScrollView::create({550, 100}, strip);
    view->setDirection(kMyScrollViewDirectionHorizontal);
    view->setDelegate(this);
    view->setPosition(layout::designPoint(44, 110));
    // Two bets or fewer leave the strip fixed; from the third on it can be dragged.
    view->setTouchEnabled(elementBets->count() > 2);
    layer->addChild(view, 1, kStripTag);
    layout::place(layer, {layout::picture("InterfaceUI/TitlePic/YYLdialog3.png", {40, w.height / 2 - 277}, 0,
                                          layout::kNoTag, {0, 0.5f})});
}

// Slots count from 1 here but from 0 in slots_ and chosen_. Null comes back for a number outside 1
// to 3 and for a slot without a picture.
eng::Node* BigLottery::slot(int k) const { return k >= 1 && k <= 3 ? slots_[static_cast<std::size_t>(k - 1)] : nullptr; }

bool BigLottery::ccTouchBegan(eng::Touch* touch) {
    // Only a touch that begins on a source square is a drag; the element of an earlier drag
    // never carries over into this one.
    dragged_ = 0;
    if (!touch) return false;
    const eng::Point at = touch->getLocation();
    for (std::size_t k = 0; k < sources_.size(); ++k) {
        if (!sources_[k].containsPoint(at)) continue;
        eng::Sprite* sprite = elementSprite(kElements[k]);
        if (!sprite) return false;
        // Clears any leftover picture first, so that a single child carries kDraggedTag; the move
        // and end handlers find the picture by that tag.
        removeChildByTag(kDraggedTag);
        sprite->setPosition(at);
        addChild(sprite, kDraggedZ, kDraggedTag);
        // During the drag dragged_ holds the bare element code. ccTouchEnded() replaces it with
        // slot and element packed together, or with 0 for a miss.
        dragged_ = kElements[k];
        return true;
    }
    return false;
}

void BigLottery::ccTouchMoved(eng::Touch* touch) {
    if (eng::Node* sprite = getChildByTag(kDraggedTag)) sprite->setPosition(touch->getLocation());
}

void BigLottery::ccTouchEnded(eng::Touch* touch) {
    eng::Node* sprite = getChildByTag(kDraggedTag);
    if (!sprite || dragged_ == 0) return;
    const eng::Point at = touch->getLocation();
    const int element = dragged_;
    eng::Point target;
    dragged_ = 0;
    for (int k = 1; k <= 3; ++k) {
        if (slots_[static_cast<std::size_t>(k - 1)] && slots_[static_cast<std::size_t>(k - 1)]->boundingBox().containsPoint(at)) {
            target = slots_[static_cast<std::size_t>(k - 1)]->getPosition();
            // Slot and element travel to movedOver() in one number: element 30 dropped on slot 2
            // becomes 100 * 2 + 30 = 230.
            dragged_ = 100 * k + element;
            break;
        }
    }
    // Dropped outside the slots: the picture glides back to the middle of the square it came from.
    // dragged_ stays 0, which tells movedOver() to fill nothing.
    if (dragged_ == 0) {
        for (std::size_t k = 0; k < 5; ++k) {
            if (kElements[k] != element) continue;
            const eng::Rect& r = sources_[k];
            target = {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
        }
    }
    // Touches are off while the picture glides for a tenth of a second. A new drag in that time
    // would overwrite dragged_ and remove the sprite whose action is to call movedOver().
    setTouchEnabled(false);
    sprite->runAction(eng::Sequence::create(eng::MoveTo::create(kDropSeconds, target),
                                            eng::CallFunc::create([this] { movedOver(); })));
}

void BigLottery::movedOver() {
    removeChildByTag(kDraggedTag);
    if (dragged_ != 0) {
        // Undoes the packing: 230 / 100 gives slot 2 and 230 % 100 gives element 30, stored in
        // chosen_[1]. An element already in the slot is replaced, since its picture is removed by
        // tag before the new one is added.
        const int k = dragged_ / 100;
        const int element = dragged_ % 100;
        eng::Sprite* slotSprite = slot(k) ? slots_[static_cast<std::size_t>(k - 1)] : nullptr;
        if (slotSprite) {
            chosen_[static_cast<std::size_t>(k - 1)] = element;
            slotSprite->removeChildByTag(kSlotPictureTag);
            if (eng::Sprite* picture = elementSprite(element)) {
                const eng::Size size = slotSprite->getContentSize();
                picture->setPosition({size.width / 2, size.height / 2});
                slotSprite->addChild(picture, 1, kSlotPictureTag);
            }
        }
    }
    // Touches come back only if dragging still makes sense: during the glide the player may have
    // changed tabs, or the reply to the element bet may have arrived.
    setTouchEnabled(tab_ == 2 && !elementBet_);
}

// When the strip stops moving, LotteryRules::stripStep() picks its resting place from the last
// resting place, the present offset and the content width. The result is kept for the next call
// and the strip slides there.
void BigLottery::scrollViewMoveOver(MyScrollView* view) {
    if (!view) return;
    const float width = view->getContainer() ? view->getContainer()->getContentSize().width : 0;
    stripOffset_ = LotteryRules::stripStep(stripOffset_, view->getContentOffset().x, width);
    view->setContentOffsetInDuration({stripOffset_, 0}, kStripSeconds);
}

// The checks run in order: bet already booked, elements incomplete, too little gold. The last one
// offers the way to the top-up instead of a plain refusal. Gold is not taken here but in
// bookElementBet(), once the server has agreed.
void BigLottery::eleBetsMenu() {
    if (elementBet_) {
        listener()->addPopBox(kAlreadyBought);
        return;
    }
    const std::string elements = LotteryRules::elementsText(chosen_);
    if (elements.empty()) {
        listener()->addPopBox(kIncomplete);
        return;
    }
    if (UserInfo::shareSingleton()->gold < LotteryRules::kElementPrice) {
        listener()->addWarnBox(kNoGoldTopUp, [](eng::Object* sender) { listener()->toRechargeScene(sender); });
        return;
    }
    elementAsked_ = true;
    send(kElementBetTag, "betEles=" + elements);
}

// ---- The bet replies ----

// A reply is booked as the bet its request made, whichever tab is shown when it arrives, and
// only once for each bet sent.
void BigLottery::bigBetsCallBack(Bet bet, eng::Dictionary* reply) {
    // A reference, so that clearing it below lowers the flag of this very kind of bet and leaves
    // the other one waiting.
    bool& asked = bet == Bet::Number ? numberAsked_ : elementAsked_;
    if (!asked) {
        eng::log("福临轩：没有待回的%s，回复略过", bet == Bet::Number ? "号码押注" : "五行押注");
        return;
    }
    // Cleared before the reply is examined, so a failed bet also stops waiting and a second reply
    // to it is ignored. Only "res" equal to 0 counts as success; a missing "res" is a failure.
    asked = false;
    if (!reply || !reply->hasKey("res")) {
        eng::log("福临轩：押注回复没有 \"res\"，当作失败");
        listener()->addPopBox(kBetFailed);
        return;
    }
    if (reply->intForKey("res") != 0) {
        listener()->addPopBox(kBetFailed);
        return;
    }
    if (bet == Bet::Element) bookElementBet();
    else bookNumberBet();
    // Runs after the booking, so if the number just bet on is still the chosen one, its new
    // amounts appear at once.
    labelUpdate();
    listener()->addPopBox(kBetTaken);
}

// Once elementBet_ is set, goAnother() and movedOver() keep dragging off and eleBetsMenu() refuses
// another bet. The check at the top keeps the price from being taken twice.
void BigLottery::bookElementBet() {
    if (elementBet_) return;
    listener()->gainGold(-LotteryRules::kElementPrice);
    setTouchEnabled(false);
    elementBet_ = true;
}

// Books askedNumber_ and askedStake_, not the present choice. If the player bets on 16 and presses
// 20 before the reply, the mark and the amount still go to 16.
void BigLottery::bookNumberBet() {
    if (numberBet_) return;
    numberBet_ = true;
    markBought(askedNumber_);
    const LotteryRules::Stake s = LotteryRules::stake(askedStake_);
    if (s.gold()) listener()->gainGold(-s.amount);
    else listener()->gainCopper(-s.amount);
    eng::Dictionary* entry = betOf(askedNumber_);
    if (!entry) {
        // A first bet on a number gets an entry with both amounts at 0, so the addition below
        // works the same for new and existing entries, and labelUpdate() finds both fields.
        entry = eng::Dictionary::create();
        entry->setObject(eng::Integer::create(0), "betGold");
        entry->setObject(eng::Integer::create(0), "betCopper");
        entry->setObject(eng::Integer::create(askedNumber_), "betNum");
        bets_->addObject(entry);
    }
    const char* field = s.gold() ? "betGold" : "betCopper";
    entry->setObject(eng::Integer::create(entry->intForKey(field) + s.amount), field);
}

void BigLottery::listLastBetCallBack(eng::Dictionary* reply) {
    const auto* results = reply ? reply->get<eng::Array>("lastBetResults") : nullptr;
    if (!results) {
        eng::log("福临轩：往期回复没有 \"lastBetResults\" 列表");
        return;
    }
    // Each draw becomes one line with its time and result, and entries that are not dictionaries
    // are skipped. A reply without the list returns earlier and leaves the text already shown.
    std::string text;
    for (std::size_t k = 0; k < results->count(); ++k) {
        const auto* entry = results->at<eng::Dictionary>(k);
        if (!entry) continue;
        text += entry->stringForKey("time") + "       开奖号码       " + entry->stringForKey("result") + "\n";
    }
    // Nothing else holds a place for the past draws: they go on the number lottery's panel.
    eng::Node* holder = numberLayer_.get();
    // The label uses kPastDrawsZ as its tag too, so a repeated reply replaces the old text rather
    // than drawing over it.
    holder->removeChildByTag(kPastDrawsZ);
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", 28, {495, 190}, eng::TextHAlignment::Left,
                                                 eng::TextVAlignment::Top);
    if (!label) return;
    label->setPosition(layout::designPoint(320, 260));
    holder->addChild(label, kPastDrawsZ, kPastDrawsZ);
}

// ---- Tabs and the other controls ----

void BigLottery::selectLayer(eng::Object* sender) {
    auto* pressed = dynamic_cast<eng::MenuItem*>(sender);
    if (!pressed) return;
    // Done before the early return, so pressing the open tab again keeps it looking pressed.
    pressed->selected();
    const int tab = pressed->getTag();
    if (tab == tab_ || (tab != 1 && tab != 2)) return;
    // tab_ must still name the old tab here, so it is updated last, after the layers have been
    // exchanged.
    if (eng::MenuItem* other = tabButton(tab_)) other->unselected();
    if (tab == 1) goBigLottery();
    else goAnother();
    tab_ = tab;
}

void BigLottery::goBigLottery() {
    addChild(numberLayer_.get(), kGameLayerZ, kNumberLayerTag);
    setTouchEnabled(false);
    // Passing false skips the cleanup, so the layer's running actions, such as the turning light,
    // survive until it is shown again. The member reference keeps the layer itself alive while it
    // has no parent.
    removeChild(elementLayer_.get(), false);
}

void BigLottery::goAnother() {
    addChild(elementLayer_.get(), kGameLayerZ, kElementLayerTag);
    // Dragging is allowed on this tab until the element bet is booked; after that the slots can be
    // looked at but not changed.
    setTouchEnabled(!elementBet_);
    removeChild(numberLayer_.get(), false);
}

void BigLottery::viewCard(eng::Object*) {
    ScreenLinks& links = listener()->links;
    // The card view comes from a link that may not be set, and it may also return null; in either
    // case the press does nothing.
    if (eng::Node* detail = links.cardDetail ? links.cardDetail(prizeCard_, 0, 0) : nullptr) addChild(detail, kDetailZ);
}

void BigLottery::clickHelpMenuAfter(eng::Object*) {
    if (RuleLayer* rules = RuleLayer::create("guessNumber", "")) addChild(rules, kRulesZ);
}

void BigLottery::menuCloseCallback(eng::Object* sender) {
    // Disabled at once, so that a second press during the cross-fade can't start another scene
    // change.
    if (auto* button = dynamic_cast<eng::MenuItem*>(sender)) button->setEnabled(false);
    eng::TextureCache::instance().removeUnusedTextures();
    ScreenLinks& links = listener()->links;
    if (eng::Scene* map = links.boardMapScene ? links.boardMapScene() : nullptr)
        eng::Director::instance().replaceSceneWithFade(map, kCrossFade);
}

void BigLottery::clickRechargeAfter(eng::Object* sender) { listener()->toRechargeScene(sender); }

// Removes the layer two levels above the pressed control, which suits a button inside a menu
// inside that layer. If either level is missing, nothing is removed.
void BigLottery::deleteHelpLayer(eng::Object* sender) {
    auto* control = dynamic_cast<eng::Node*>(sender);
    eng::Node* parent = control ? control->getParent() : nullptr;
    eng::Node* grandparent = parent ? parent->getParent() : nullptr;
    if (grandparent) grandparent->removeFromParent();
}

// Accepts the digits 0 to 9 alone, so a sign, a space or a decimal point fails. An empty text
// passes, so a caller that needs a number must check for that itself.
bool BigLottery::isValidChar(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}
