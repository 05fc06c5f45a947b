// The ZhuXianZhen screen: its frame, the run from the enter reply, the guardian buildings, the
// grade picker, the challenge into the card battle, the restart, the jade-qilin vigour and the
// ways out. The points shop is the panel ZhuXianZhenShop; its buttons' methods forward to it.
#include "Events/ZhuXianZhen.h"

#include <vector>

#include "Frame/GlobalHelpers.h"
#include "Frame/GlobalNodeHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/RequestParam.h"
#include "Frame/RuleFormulas.h"
#include "Frame/SceneCode.h"
#include "Frame/UserInfo.h"
#include "Other/BYGraySprite.h"
#include "Other/GainBoxLayer.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/RuleLayer.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelTTF.h"

namespace {
using Rules = ZhuXianZhenRules;

const char* const kEnterTag = "zxz!enterZXZ";
// Serves two requests. Posted with a grade it opens a run, and sent without a body it asks for a
// restart; newRunsAsked_ and restartsAsked_ count the two separately.
const char* const kNewRunTag = "zxz!gainNewZXZ";
const char* const kChallengeTag = "zxz!challenge";
const char* const kFightStatusTag = "zxz!setFightStatus";

// The smaller priority gets a touch first. The picker's buttons (2), panel (3) and background (4)
// thus come before the screen's menus at 5 and the vigour bar at 6.
constexpr int kNoticeZ = 99, kMenuZ = 1, kMenuPriority = 5, kBarMenuPriority = 6, kLabelZ = 1, kBuildingsZ = 5;
constexpr int kPickerZ = 8, kPickerBackPriority = 4, kPickerPanelPriority = 3, kPickerButtonPriority = 2;
constexpr int kRewardZ = 99, kRulesZ = 100;
constexpr int kRewardTitle = 7;
constexpr int kFightType = 70;
constexpr float kCrossFade = 0.2f, kPickerFade = 0.1f;
constexpr unsigned char kPickerOpacity = 120;
constexpr float kVigourFont = 26, kPointsFont = 28;
// Applied again after a picture swap in showLevelIcon, so the level icons need to share this size.
const eng::Rect kLevelIconRect{0, 0, 99, 52};
const eng::Size kVigourBarSize{240, 70};

const char* const kLevelIcon = "InterfaceUI/ZhuXianZhenPic/lvIcon%d.png";
const char* const kBuildingNormal = "InterfaceUI/ZhuXianZhenPic/ZXZedifice%da.png";
const char* const kBuildingPressed = "InterfaceUI/ZhuXianZhenPic/ZXZedifice%db.png";
const char* const kHead = "OtherPic/CardsHeadPic/h%d.pvr.ccz";
const char* const kHeadFrame = "InterfaceUI/ZhuXianZhenPic/headBg.png";
const char* const kNamePlate = "InterfaceUI/ZhuXianZhenPic/nameBg.png";
const char* const kLevelPlate = "InterfaceUI/ZhuXianZhenPic/lvBg.png";
const char* const kBeatenMark = "InterfaceUI/ZhuXianZhenPic/defeatIcono.png";
constexpr float kHeadScale = 0.71f, kNameFont = 21, kLevelFont = 22;

const char* const kNetworkTrouble = "网络异常!";
const char* const kReturnedText = "挑战失败，为提高士气返回部分体力。";
const char* const kRestartReturnText = "重新挑战，根据剩余未闯关阵位返回部分体力。";
const char* const kRestartQuestion = "是敌方太强还是你太弱？\n还有可以挑战的守将，您确定要重新开始吗？";
const char* const kTooLittleVigour = "体力不足！";
constexpr float kEnterRetrySeconds = 3.0f;

// The window against the design screen: dx and dy centre it, raise lifts the buildings, the
// level icon and the shop's list by three quarters of the extra height.
struct Geometry {
    // On a 640 by 1136 window dx is 0, dy is 88 and raise is 176 * 0.75 = 132; on 640 by 960 they
    // are 0. The other members are computed from w, so it must stay declared before them.
    eng::Size w;
    float dx, dy, raise;
    Geometry() : w(eng::Director::instance().winSize()), dx((w.width - 640) / 2), dy((w.height - 960) / 2),
                 raise((w.height - 960) * 0.75f) {}
    eng::Point raised(float x, float y) const { return {dx + x, raise + y}; }
    eng::Point centred(float x, float y) const { return {dx + x, dy + y}; }
};

// Indexed by guardian. The same index picks the building's pictures and becomes its tag, which
// clickEdificeButtonAfter turns back into a guardian.
const eng::Point kBuildingAt[Rules::kGuardians] = {{148, 298}, {429, 197}, {487.5f, 400}, {258, 477}, {139, 632}, {435, 676}};

// Names the rows of frameRows by position. A row added or moved there must be added or moved here
// too, or addFrame would wire a button to the wrong method.
enum FrameRow { kBackgroundRow, kTitleRow, kMapRow, kVigourFrameRow, kCloseRow, kAddVigourRow, kShopRow, kDeckRow,
                kRestartRow, kHelpRow };
std::vector<layout::Row> frameRows(const Geometry& g) {
    const eng::Point frame{g.w.width / 2 - 20, g.w.height - 120};
    return {
        layout::picture("InterfaceUI/ZhuXianZhenPic/zxzBg.png", {g.w.width / 2, g.w.height / 2 - 63}),
        layout::picture("InterfaceUI/ZhuXianZhenPic/ZhuXianZhenTitle.png", {g.w.width / 2, g.w.height - 46}),
        layout::picture("InterfaceUI/ZhuXianZhenPic/ZXZbasemap.png", g.raised(320, 445)),
        layout::picture("InterfaceUI/ZhuXianZhenPic/Physique.png", frame),
        layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png",
                       {g.w.width - 40, g.w.height - 39}),
        layout::button("InterfaceUI/ZhuXianZhenPic/zxz_addBt1.png", "InterfaceUI/ZhuXianZhenPic/zxz_addBt2.png",
                       frame - eng::Point(160, 10)),
        layout::button("InterfaceUI/ControlPic/ConvertReward0.png", "InterfaceUI/ControlPic/ConvertReward1.png",
                       frame + eng::Point(242.5f, 0)),
        layout::button("InterfaceUI/ControlPic/assignBt1.png", "InterfaceUI/ControlPic/assignBt2.png",
                       {g.w.width / 2 - 150, 40}),
        layout::button("InterfaceUI/ControlPic/Restart0.png", "InterfaceUI/ControlPic/Restart1.png",
                       {g.w.width / 2 + 150, 40}),
        layout::button("InterfaceUI/GuessCardPic/GuessCardHelp0.png", "InterfaceUI/GuessCardPic/GuessCardHelp1.png",
                       {50, g.w.height - 60}),
    };
}

// Follows the order of pickerRows. The last argument of each button row there is its tag, 10, 20
// or 30, which clickGradeButtonAfter reads as the chosen grade.
enum PickerRow { kPanelRow, kGrade10Row, kGrade20Row, kGrade30Row };
std::vector<layout::Row> pickerRows(const Geometry& g) {
    return {
        layout::picture("InterfaceUI/ZhuXianZhenPic/GradeBasemap.png", {g.w.width / 2, g.w.height / 2}),
        layout::button("InterfaceUI/ZhuXianZhenPic/ZXZgrade1a.png", "InterfaceUI/ZhuXianZhenPic/ZXZgrade1b.png",
                       g.centred(163, 475), 0, 10),
        layout::button("InterfaceUI/ZhuXianZhenPic/ZXZgrade2a.png", "InterfaceUI/ZhuXianZhenPic/ZXZgrade2b.png",
                       g.centred(326, 475), 0, 20),
        layout::button("InterfaceUI/ZhuXianZhenPic/ZXZgrade3a.png", "InterfaceUI/ZhuXianZhenPic/ZXZgrade3b.png",
                       g.centred(488, 475), 0, 30),
    };
}

eng::LabelTTF* addLabel(eng::Node* parent, const std::string& text, float fontSize, const eng::Point& at, int z = 0,
                        int tag = layout::kNoTag) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", fontSize);
    label->setPosition(at);
    parent->addChild(label, z, tag);
    return label;
}

// Vigour is held in dices, and the cap after the slash depends on the player's level, so the text
// is made afresh each time from the shared UserInfo.
std::string vigourText() {
    const UserInfo* player = UserInfo::shareSingleton();
    return std::to_string(player->dices) + "/" + std::to_string(backVigorCaps(player->level));
}

// The reward popup of the vigour handed back, with its text.
GainBoxLayer* vigourPopup(int vigour, const char* text, eng::MenuItem::Callback onClose = nullptr) {
    // Shared by the return after a lost fight and the return on a restart. The vigour travels
    // under the key "addedDices", and the result can be null, so callers check it before adding
    // it.
    eng::Dictionary* gains = eng::Dictionary::create();
    gains->setDouble(vigour, "addedDices");
    GainBoxLayer* popup = GainBoxLayer::create(kRewardTitle, gains, eng::String::create(text), std::move(onClose));
    if (popup) popup->getBoxLayer()->setScale(0);
    return popup;
}
}  // namespace

// If the screen cannot be created the scene is still returned, just empty.
eng::Scene* ZhuXianZhen::scene(int returnedVigour) {
    eng::Scene* scene = eng::Scene::create();
    if (ZhuXianZhen* screen = create(returnedVigour)) scene->addChild(screen);
    return scene;
}

ZhuXianZhen* ZhuXianZhen::create(int returnedVigour) {
    auto* screen = new ZhuXianZhen();
    if (!screen->init(returnedVigour)) {
        // Not yet autoreleased at this point, so a failed init has to be deleted by hand.
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

ZhuXianZhen::~ZhuXianZhen() {
    // init and send both put this screen into the registry, so it has to be taken out again before
    // it goes, or the slot would name a destroyed screen.
    ScreenRegistry::leave(listener()->registry.zhuXianZhen, this);
    listener()->removeTexturesScheduler();
}

bool ZhuXianZhen::init(int returnedVigour) {
    if (!eng::Layer::init()) return false;
    InfoScrollbar::addTo(this, kNoticeZ);
    guardians_ = eng::Array::create();
    listener()->registry.coinAnGoldLayer = nullptr;
    addFrame();
    // After addFrame, because it refreshes the vigour label that addFrame creates.
    addReturnedVigourPopup(returnedVigour);
    listener()->registry.zhuXianZhen = this;
    return true;
}

void ZhuXianZhen::addFrame() {
    const Geometry g;
    const layout::Placed frame = layout::place(this, frameRows(g), layout::MenuPlacement(kMenuZ, kMenuPriority));
    // Each get relies on the row being a button in frameRows; the picture rows have no menu item
    // to fetch.
    frame.get<eng::MenuItem>(kCloseRow)->setTarget(this, &ZhuXianZhen::closeButtonAfter);
    frame.get<eng::MenuItem>(kAddVigourRow)->setTarget(this, &ZhuXianZhen::selectAddVigour);
    frame.get<eng::MenuItem>(kShopRow)->setTarget(this, &ZhuXianZhen::clickConvertRewardButtonAfter);
    frame.get<eng::MenuItem>(kDeckRow)->setTarget(this, &ZhuXianZhen::clickFsbButtonAfter);
    frame.get<eng::MenuItem>(kRestartRow)->setTarget(this, &ZhuXianZhen::clickRestartButtonAfter);
    frame.get<eng::MenuItem>(kHelpRow)->setTarget(this, &ZhuXianZhen::clickHelpMenuAfter);

    const eng::Point vigourAt = frame.at(kVigourFrameRow)->getPosition() + eng::Point(-100, 2);
    vigourLabel_ = addLabel(this, vigourText(), kVigourFont, gffy(vigourAt, kVigourFont), kLabelZ);
    // The whole vigour bar buys vigour. A plain menu: a press-and-hold one would ask twice.
    eng::MenuItem* bar = eng::MenuItem::createWithSize(kVigourBarSize, eng::bindWeak(this, &ZhuXianZhen::selectAddVigour));
    bar->setPosition(105, g.w.height - 120);
    addChild(layout::menuAtOrigin(bar, kBarMenuPriority), kMenuZ);
}

void ZhuXianZhen::addReturnedVigourPopup(int returnedVigour) {
    if (returnedVigour <= 0) return;
    // The popup credits the vigour itself.
    if (GainBoxLayer* popup = vigourPopup(returnedVigour, kReturnedText)) addChild(popup, kRewardZ);
    // The label was filled by addFrame before the popup credited the vigour, so it is written
    // again here.
    showVigour();
}

void ZhuXianZhen::onEnter() {
    eng::Layer::onEnter();
    // The run is asked for on each entry to the stage, not in init, so coming back to this screen
    // also brings a fresh guardian list.
    enterServerRequest();
}

VigourGauges ZhuXianZhen::gauges() const {
    VigourGauges out;
    out.vigourLabel = vigourLabel_;
    // Looked up at each call, since the popup comes and goes; it is null while no popup is open.
    out.vigourPanel = getChildByTag(kVigourPopupTag);
    return out;
}

void ZhuXianZhen::send(const char* tag, bool isPost, const std::string& body) {
    // Renewed with each request, so the slot names this screen when the request goes out even if
    // it was changed since init.
    listener()->registry.zhuXianZhen = this;
    listener()->sendRequest(serverUrl_str + tag, tag, isPost, body);
}

void ZhuXianZhen::showVigour() {
    if (vigourLabel_) vigourLabel_->setString(vigourText());
}

void ZhuXianZhen::showPoints() { showPoints(numConver(points_)); }

// The points stand in up to two places, on the screen and in the open shop. Each label is looked
// up by tag and skipped when absent, so this may be called before the first reply and with the
// shop closed.
void ZhuXianZhen::showPoints(const std::string& text) {
    if (auto* label = dynamic_cast<eng::LabelTTF*>(getChildByTag(kPointsLabelTag))) label->setString(text);
    eng::Node* shop = getChildByTag(kShopTag);
    if (auto* label = dynamic_cast<eng::LabelTTF*>(shop ? shop->getChildByTag(kShopPointsTag) : nullptr))
        label->setString(text);
}

// ---- The run ----

void ZhuXianZhen::enterServerRequest() { send(kEnterTag, false); }

// Takes over the run the server has: level, points, grade costs and guardians. It can run more
// than once, so it updates the icon and label that exist and rebuilds the buildings.
void ZhuXianZhen::zxzEnterServerCallBack(eng::Dictionary* reply) {
    if (!reply || !reply->hasKey("zxzLevel")) {
        // Asked again after a pause: at once would loop against a server that keeps failing.
        eng::log("诛仙阵：进入回复为空或没有 \"zxzLevel\"，%.1f 秒后再请求", kEnterRetrySeconds);
        listener()->addPopBox(kNetworkTrouble);
        scheduleOnce("enterAgain", [this](float) { enterServerRequest(); }, kEnterRetrySeconds);
        return;
    }
    level_ = reply->intForKey("zxzLevel");
    points_ = reply->intForKey("zxzPoint");
    // A reply without costs leaves costs_ as it was, so the picker keeps its last known prices.
    if (!Rules::readCosts(reply, costs_)) eng::log("诛仙阵：进入回复缺少体力消耗，消耗不变");
    showLevelIcon();
    // Created once and left empty; showPoints below fills it, on this reply and on later ones.
    if (!getChildByTag(kPointsLabelTag)) {
        const Geometry g;
        addLabel(this, "", kPointsFont, gffy(g.w.width / 2 + 85, g.w.height - 118, kPointsFont), kLabelZ, kPointsLabelTag);
    }
    showPoints();
    const eng::Array* list = reply->get<eng::Array>("zxzGuardians");
    if (list) takeGuardians(list);
    else eng::log("诛仙阵：进入回复没有 \"zxzGuardians\" 列表，守将不变");
    // After takeGuardians, because the buildings are decorated from run_. Without a list they are
    // redrawn from the guardians already known.
    createEdificeButton();
}

void ZhuXianZhen::showLevelIcon() {
    auto* icon = dynamic_cast<eng::Sprite*>(getChildByTag(kLevelIconTag));
    // Level 0 means there is no run. The icon then takes the first grade's picture and is hidden
    // at the end, so no picture is sought for level 0. Level 20 gives lvIcon20.png.
    const int shown = level_ > 0 ? level_ : Rules::kGrades[0];
    const std::string picture = numberedName(kLevelIcon, shown);
    if (!icon) {
        icon = eng::Sprite::create(picture);
        if (!icon) return;
        icon->setPosition(Geometry().raised(70, 766));
        addChild(icon, kLabelZ, kLevelIconTag);
    } else {
        icon->setTexture(eng::TextureCache::instance().addImage(picture));
        icon->setTextureRect(kLevelIconRect);
    }
    icon->setVisible(level_ > 0);
}

// Replaces the guardians with those of the list and keeps guardians_ as a parallel list of
// records. Entries that cannot be used are logged and dropped by readGuardians.
void ZhuXianZhen::takeGuardians(const eng::Array* list) {
    run_ = Rules::readGuardians(list);
    for (int row : run_.skipped) eng::log("诛仙阵：守将第%d项不是守将或超出六个，略过", row);
    guardians_->removeAllObjects();
    for (const Rules::Guardian& guardian : run_.guardians) guardians_->addObject(Rules::guardianRecord(guardian));
    beaten_ = run_.beaten;
    // A guardian the player lost to ends the run; a fresh list never clears a loss already known.
    if (run_.lost) lost_ = true;
}

// Null for an index outside the run, as when fewer than six guardians came. The pointer leads into
// run_.guardians, so it must not be kept across takeGuardians or a reset of run_.
const ZhuXianZhenRules::Guardian* ZhuXianZhen::guardianAt(int index) const {
    if (index < 0 || index >= static_cast<int>(run_.guardians.size())) return nullptr;
    return &run_.guardians[static_cast<std::size_t>(index)];
}

void ZhuXianZhen::createEdificeButton() {
    const Geometry g;
    // The old menu goes first, taking its buildings and their decorations with it, so a tag lookup
    // finds the new one.
    removeChildByTag(kBuildingMenuTag);
    eng::Menu* menu = layout::menuAtOrigin(eng::Menu::create(), kMenuPriority, kBuildingMenuTag);
    addChild(menu, kBuildingsZ, kBuildingMenuTag);
    // Added from the last to the first: with equal z the later child is drawn on top, so the
    // buildings low on the map overlap those higher up. A building without a guardian stays bare
    // but can still be tapped.
    for (int i = Rules::kGuardians - 1; i >= 0; --i) {
        auto* building = eng::MenuItemImage::create(numberedName(kBuildingNormal, i), numberedName(kBuildingPressed, i),
                                                    eng::bindWeak(this, &ZhuXianZhen::clickEdificeButtonAfter));
        const eng::Point at = kBuildingAt[i];
        // On a 640 by 1136 window building 0 stands at (148, 298 + 132) = (148, 430).
        building->setPosition(g.raised(at.x, at.y));
        menu->addChild(building, 0, i);
        if (const Rules::Guardian* guardian = guardianAt(i)) decorate(building, *guardian);
    }
}

// Hangs the head, frame, name and level on the building itself, so they move and vanish with it.
// The name and level plates are children of the frame and are placed from its size.
void ZhuXianZhen::decorate(eng::Node* building, const ZhuXianZhenRules::Guardian& guardian) {
    const bool beaten = guardian.status == Rules::kBeaten;
    if (!beaten && guardian.status != 0 && guardian.status != Rules::kLostTo) return;  // an unknown status: bare
    const eng::Size b = building->getContentSize();
    const eng::Point centre{b.width / 2, b.height / 2};
    const std::string headPicture = numberedName(kHead, guardian.head);
    // Missing art greys its placeholder too, so a beaten guardian still reads as beaten.
    eng::Sprite* head = beaten ? BYGraySprite::createWithTexture(eng::TextureCache::instance().addImage(headPicture))
                               : eng::Sprite::create(headPicture);
    if (head) {
        head->setPosition(centre);
        head->setScale(kHeadScale);
        building->addChild(head);
    }
    eng::Sprite* frame = eng::Sprite::create(kHeadFrame);
    frame->setPosition(centre);
    building->addChild(frame);
    const eng::Size f = frame->getContentSize();
    eng::Sprite* name = eng::Sprite::create(kNamePlate);
    name->setPosition(f.width / 2, beaten ? 0 : -10);
    frame->addChild(name);
    addLabel(name, guardian.nickname, kNameFont, {name->getContentSize().width / 2, name->getContentSize().height / 2});
    eng::Sprite* plate = eng::Sprite::create(kLevelPlate);
    plate->setPosition(f.width - 20, f.height - 9);
    frame->addChild(plate);
    addLabel(plate, std::to_string(guardian.level), kLevelFont,
             {plate->getContentSize().width / 2, plate->getContentSize().height / 2});
    if (beaten) {
        eng::Sprite* mark = eng::Sprite::create(kBeatenMark);
        mark->setPosition(centre);
        // At z 1, above the head and the frame, which are both at 0.
        building->addChild(mark, 1);
    }
}

void ZhuXianZhen::clickEdificeButtonAfter(eng::Object* sender) {
    auto* building = dynamic_cast<eng::Node*>(sender);
    if (!building) return;
    const int index = building->getTag();
    // The rules decide from the level, the loss, the number beaten and the guardian, which may be
    // null here. Tap::Challenge must not be answered for a null guardian, because the code below
    // reads guId without another check.
    const Rules::Tap tap = Rules::buildingTap(level_, lost_, beaten_, guardianAt(index));
    switch (tap) {
        case Rules::Tap::PickGrade: openGradePicker(); return;
        case Rules::Tap::Nothing: return;
        case Rules::Tap::Challenge: break;
        default: listener()->addPopBox(Rules::refusalText(tap)); return;
    }
    selectedGuardian_ = index;
    // Set before sending: challengeMorimasaCallBack drops a reply that nobody waits for and takes
    // the guardian from selectedGuardian_.
    challengeAsked_ = true;
    RequestParam params;
    params.addParam("opponent", std::to_string(guardianAt(index)->guId));
    send(kChallengeTag, true, params.toString("&"));
}

// ---- The grade picker ----

void ZhuXianZhen::openGradePicker() {
    // One picker at a time. A second tap on a building or on restart while it is open changes
    // nothing in it.
    if (getChildByTag(kGradePickerTag)) return;
    const Geometry g;
    eng::LayerColor* picker = eng::LayerColor::create(eng::Color4B{0, 0, 0, 0});
    addChild(picker, kPickerZ, kGradePickerTag);
    // Starts fully transparent and darkens the screen behind to an opacity of 120.
    picker->runAction(eng::FadeTo::create(kPickerFade, kPickerOpacity));
    // A tap outside the panel cancels.
    eng::MenuItem* outside = eng::MenuItem::createWithSize(g.w, eng::bindWeak(this, &ZhuXianZhen::deleteParentClassLayer));
    outside->setAnchorPoint({0, 0});
    outside->setPosition(0, 0);
    picker->addChild(layout::menuAtOrigin(outside, kPickerBackPriority));
    // deleteParentClassLayer tells a cancel from other closings by this tag.
    outside->setTag(kPickerBackgroundTag);

    const layout::Placed placed = layout::place(picker, pickerRows(g), layout::MenuPlacement(0, kPickerButtonPriority));
    for (int row : {kGrade10Row, kGrade20Row, kGrade30Row})
        placed.get<eng::MenuItem>(row)->setTarget(this, &ZhuXianZhen::clickGradeButtonAfter);
    eng::Node* panel = placed.at(kPanelRow);
    // An item without a callback that covers the panel. It takes the taps between the grade
    // buttons, which would otherwise reach the background and cancel the picker.
    eng::MenuItem* swallow = eng::MenuItem::createWithSize(panel->getContentSize());
    swallow->setPosition(panel->getPosition());
    picker->addChild(layout::menuAtOrigin(swallow, kPickerPanelPriority));

    // The player's vigour and the three costs as they stand now; the labels are not updated while
    // the picker is open.
    addLabel(picker, std::to_string(UserInfo::shareSingleton()->dices), 25, g.centred(475, 572));
    addLabel(picker, std::to_string(costs_.grade10), 25, g.centred(162, 377));
    addLabel(picker, std::to_string(costs_.grade20), 25, g.centred(329, 377));
    addLabel(picker, std::to_string(costs_.grade30), 28, g.centred(490, 377));
}

// Climbs from the tapped item to its menu and from there to the layer, so it closes whatever layer
// holds the item directly in a menu.
void ZhuXianZhen::deleteParentClassLayer(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    eng::Node* menu = item ? item->getParent() : nullptr;
    eng::Node* layer = menu ? menu->getParent() : nullptr;
    if (!layer) return;
    // A savedLevel_ of 0 means nothing was put aside. After a restart from level 20 it holds 20
    // while level_ is 0, and a tap on the background puts the 20 back.
    if (item->getTag() == kPickerBackgroundTag && savedLevel_ != 0) {
        // Cancelling the picker after a restart keeps the run that was there.
        level_ = savedLevel_;
        savedLevel_ = 0;
    }
    layer->removeFromParent();
}

void ZhuXianZhen::clickGradeButtonAfter(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    // Read before the picker is removed, because the button goes with it.
    grade_ = button->getTag();
    removeChildByTag(kGradePickerTag);
    // A local check to spare a request that cannot be paid. Nothing is deducted here; that waits
    // for the reply.
    if (UserInfo::shareSingleton()->dices < Rules::costOf(grade_, costs_)) {
        listener()->addPopBox(kTooLittleVigour);
        return;
    }
    ++newRunsAsked_;
    RequestParam params;
    params.addParam("zxzLevel", std::to_string(grade_));
    send(kNewRunTag, true, params.toString("&"));
}

// Answers the grade chosen in the picker. A reply is taken only while one is awaited, and the
// count drops before the content is looked at, so a failed reply also uses up its request.
void ZhuXianZhen::checkpointsDifficultyDegreeCallBack(eng::Dictionary* reply) {
    if (newRunsAsked_ <= 0) {
        eng::log("诛仙阵：没有等待中的开阵，回复不处理");
        return;
    }
    --newRunsAsked_;
    if (!reply || (!reply->hasKey("zxzGuardians") && !reply->hasKey("deductDices"))) {
        eng::log("诛仙阵：开阵回复为空");
        listener()->addPopBox(kNetworkTrouble);
        // The new run did not start, so the screen goes back to having none.
        level_ = 0;
        return;
    }
    beaten_ = 0;
    // Cleared before takeGuardians below, which can set the loss again from the new list but never
    // clears it.
    lost_ = false;
    savedLevel_ = 0;
    level_ = grade_;
    showLevelIcon();
    if (reply->hasKey("deductDices")) {
        UserInfo* player = UserInfo::shareSingleton();
        // The amount comes from the server's reply, not from costs_, so the label follows what was
        // really charged.
        player->dices -= reply->intForKey("deductDices");
        showVigour();
    }
    const eng::Array* list = reply->get<eng::Array>("zxzGuardians");
    if (list && list->count() > 0) takeGuardians(list);
    createEdificeButton();
}

// ---- The challenge ----

void ZhuXianZhen::challengeMorimasaCallBack(eng::Dictionary* reply) {
    // battleOpened_ stops a second reply from opening another battle while the first is fading in.
    if (!reply || !challengeAsked_ || battleOpened_) {
        eng::log("诛仙阵：没有等待中的挑战，回复不处理");
        return;
    }
    const Rules::Guardian* guardian = guardianAt(selectedGuardian_);
    const eng::Array* cards = reply->get<eng::Array>("cards");
    if (!guardian || !cards || cards->count() == 0) {
        eng::log("诛仙阵：挑战回复没有 \"cards\" 或守将已不在，不开战");
        challengeAsked_ = false;
        return;
    }
    // Copies just the fields the battle setup uses. A card without "baseId" is skipped and logged
    // by its position counted from 1, and if no card is left no battle starts.
    eng::Array* deck = eng::Array::create();
    for (std::size_t k = 0; k < cards->count(); ++k) {
        const auto* card = cards->at<eng::Dictionary>(k);
        if (!card || !card->hasKey("baseId")) {
            eng::log("诛仙阵：挑战回复第%zu张卡牌缺少 \"baseId\"，略过", k + 1);
            continue;
        }
        eng::Dictionary* copy = eng::Dictionary::create();
        copy->setDouble(card->intForKey("level"), "level");
        copy->setDouble(card->intForKey("baseId"), "baseId");
        copy->setDouble(card->intForKey("hierarchy"), "hierarchy");
        deck->addObject(copy);
    }
    if (deck->count() == 0) {
        challengeAsked_ = false;
        return;
    }
    // Describes the opponent for the battle: the cards from the reply, the rest from the guardian
    // record held in run_.
    eng::Dictionary* setup = eng::Dictionary::create();
    setup->setObject(deck, "cards");
    setup->setDouble(guardian->guId, "id");
    setup->setObject(eng::String::create(guardian->nickname), "nickname");
    setup->setDouble(guardian->head, "head");
    setup->setDouble(guardian->level, "level");
    setup->setDouble(kFightType, "type");
    challengeAsked_ = false;

    RequestParam params;
    params.addParam("opponent", std::to_string(guardian->guId));
    // Sent before the scene is replaced, while this screen is still the running one.
    send(kFightStatusTag, true, params.toString("&"));

    ScreenLinks& links = listener()->links;
    if (!links.battleScene) return;  // no card battle in this build
    battleOpened_ = true;
    eng::TextureCache::instance().removeUnusedTextures();
    currentScene_int = SceneCode::kZhuXianZhen;
    if (!enemyInfoGlobal_dic) enemyInfoGlobal_dic = eng::Dictionary::create();
    // The global dictionary is emptied and refilled, not exchanged, so nothing of an earlier
    // opponent stays in it and code holding it sees the new one.
    enemyInfoGlobal_dic->removeAllObjects();
    for (const auto& [key, value] : *setup) enemyInfoGlobal_dic->setObject(value.get(), key);
    if (eng::Scene* battle = links.battleScene(setup)) eng::Director::instance().replaceSceneWithFade(battle, kCrossFade);
}

// ---- The restart ----

void ZhuXianZhen::clickRestartButtonAfter(eng::Object*) {
    // The rules tell from the loss and the number beaten whether the server has to be asked. If
    // not, the picker opens at once, with null because there is no popup to close.
    if (!Rules::restartAsksServer(lost_, beaten_)) {
        connectionRestartButton(nullptr);
        return;
    }
    listener()->addWarnBox(kRestartQuestion, eng::bindWeak(this, &ZhuXianZhen::restartReturnDicesRequest));
}

void ZhuXianZhen::restartReturnDicesRequest(eng::Object* sender) {
    // Keeps the screen alive until the end of the method, since closing the warning box could drop
    // the last hold on it before the request is sent.
    eng::KeepAlive alive(this);
    if (sender) WarnBox::closeHolding(sender);
    ++restartsAsked_;
    send(kNewRunTag, false);
}

// Puts the current level aside and opens the picker. It is reached from a reward popup's button or
// directly with null, in which case the loop has nothing to climb.
void ZhuXianZhen::connectionRestartButton(eng::Object* sender) {
    // The reward popup that called this closes first (and starts what it queued).
    for (auto* node = dynamic_cast<eng::Node*>(sender); node; node = node->getParent()) {
        if (auto* popup = dynamic_cast<GainBoxLayer*>(node)) {
            popup->stopAllActions();
            popup->removeSelf(sender);
            break;
        }
    }
    // With level 20 this leaves savedLevel_ at 20 and level_ at 0: cancelling brings back 20,
    // while a new run clears the saved value.
    savedLevel_ = level_;
    level_ = 0;
    openGradePicker();
}

// Ends the old run after the server has agreed to a restart, then goes on to the picker, directly
// or after the popup for the returned vigour.
void ZhuXianZhen::returnDicesCallBack(eng::Dictionary* reply) {
    if (!reply || restartsAsked_ <= 0) {
        eng::log("诛仙阵：没有等待中的重新开始，回复不处理");
        return;
    }
    --restartsAsked_;
    if (!Rules::readCosts(reply, costs_)) eng::log("诛仙阵：重新开始回复缺少体力消耗，消耗不变");
    const int returned = reply->intForKey("returnDices");
    // Held in a local because level_ is set to 0 below. Both ways on restore it just before
    // connectionRestartButton, which would otherwise save 0 and leave a cancel nothing to bring
    // back.
    const int keptLevel = level_;
    guardians_->removeAllObjects();
    run_ = Rules::Run();
    beaten_ = 0;
    // With the guardians gone the old run counts as lost, until
    // checkpointsDifficultyDegreeCallBack clears the flag for a new one.
    lost_ = true;
    level_ = 0;
    removeChildByTag(kBuildingMenuTag);
    if (returned < 1) {
        level_ = keptLevel;
        connectionRestartButton(nullptr);
    } else if (GainBoxLayer* popup = vigourPopup(returned, kRestartReturnText,
                                                 [this, keptLevel](eng::Object* sender) {
                                                     // Runs when the popup is closed. It uses this screen
                                                     // directly, so the popup must stay a child of the
                                                     // screen and not outlive it.
                                                     level_ = keptLevel;
                                                     connectionRestartButton(sender);
                                                 })) {
        addChild(popup, kRewardZ);
    }
    // After the popup is made, as that is what credits the returned vigour.
    showVigour();
}

// ---- Vigour ----

void ZhuXianZhen::selectAddVigour(eng::Object*) { vigour_.offer(); }
void ZhuXianZhen::userYuQiLin(eng::Object* sender) { vigour_.use(sender); }
void ZhuXianZhen::userPropCallBack(eng::Dictionary* reply) { vigour_.used(reply); }
void ZhuXianZhen::selectTiLiTime(eng::Object*) { vigour_.togglePopup(); }
void ZhuXianZhen::rechargeCallbackFunction(eng::Object* sender) { listener()->toRechargeScene(sender); }

// ---- The points shop ----

void ZhuXianZhen::clickConvertRewardButtonAfter(eng::Object*) { shop_.ask(); }
void ZhuXianZhen::creatingZxzConversionLayer(eng::Dictionary* reply) { shop_.open(reply); }
void ZhuXianZhen::scrollViewMoveOver(MyScrollView* view) { shop_.snap(view); }
void ZhuXianZhen::clickProductButtonAfter(eng::Object* sender) { shop_.choose(sender); }
void ZhuXianZhen::clickViewDetailButton(eng::Object*) { shop_.showCardDetail(); }
void ZhuXianZhen::clickExchangeButtonAfter(eng::Object*) { shop_.openExchangeBox(); }
void ZhuXianZhen::closeExchangeLayer(eng::Object*) { shop_.closeExchangeBox(); }
void ZhuXianZhen::clickExchangeRequest(eng::Object* sender) { shop_.exchange(sender); }
void ZhuXianZhen::exchangeRequestCompleteCallBack(eng::Dictionary* reply) { shop_.exchanged(reply); }

// ---- Help and leaving ----

void ZhuXianZhen::clickHelpMenuAfter(eng::Object*) {
    // Above the notice bar and the reward popups, which are both at 99.
    if (RuleLayer* rules = RuleLayer::create("zhuXianZhenDirections", "")) addChild(rules, kRulesZ);
}

void ZhuXianZhen::closeButtonAfter(eng::Object* sender) {
    // Disabled at once, so a second tap during the cross-fade does not build and replace the scene
    // again.
    if (auto* button = dynamic_cast<eng::MenuItem*>(sender)) button->setEnabled(false);
    eng::TextureCache::instance().removeUnusedTextures();
    ScreenLinks& links = listener()->links;
    if (eng::Scene* map = links.boardMapScene ? links.boardMapScene() : nullptr)
        eng::Director::instance().replaceSceneWithFade(map, kCrossFade);
    // Set after the map scene has been built, so code run while building it still reads the
    // previous scene code.
    currentScene_int = SceneCode::kBoardMap;
}

void ZhuXianZhen::clickFsbButtonAfter(eng::Object*) {
    eng::TextureCache::instance().removeUnusedTextures();
    // Set before the deck scene is built, so code run while building it already reads this
    // screen's code.
    currentScene_int = SceneCode::kZhuXianZhen;
    ScreenLinks& links = listener()->links;
    if (eng::Scene* decks = links.cardPackageScene ? links.cardPackageScene() : nullptr)
        eng::Director::instance().replaceSceneWithFade(decks, kCrossFade);
}
