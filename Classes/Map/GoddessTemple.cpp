/*
 * Builds a place screen on which the player picks one of six copper amounts, confirms it and sends
 * one donation request. selectDonationTypes() keeps the chosen step in selected_, donateMenu()
 * tests donated_, the choice and the copper before it asks, donateCoin() sends, and
 * donateCallBack() settles the copper, sets donated_ and shows either a reward popup or the new
 * favour. Step numbers run from 1 and double as button tags, so 0 in selected_ means nothing
 * chosen. The ways out all end in PlaceScreenShape::backToMap().
 */
#include "Map/GoddessTemple.h"

#include <string>
#include <vector>

#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "Map/PlaceScreenShape.h"
#include "Other/GainBoxLayer.h"
#include "Other/Layout.h"
#include "Other/RuleLayer.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Ease.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelTTF.h"

namespace {

// ---- Donation steps, by the tag of their button ----
const GoddessTemple::Step kSteps[GoddessTemple::kStepCount] = {
    {10000, -1, 10000},      {100000, -1, 100000},   {300000, -1, 300000},
    {500000, -1, 500000},    {1000000, -1, 1000000}, {5000000, 49999999, -1},
};
// Entry n - 1 belongs to step n, in the same order as kSteps. These are design points;
// restingPoint() converts them.
const eng::Point kRestingPoints[GoddessTemple::kStepCount] = {{80, 320},  {190, 250}, {300, 210},
                                                              {450, 260}, {550, 350}, {130, 590}};
const char* const kStepNormal = "InterfaceUI/TitlePic/NWMcoins%da.png";
const char* const kStepPressed = "InterfaceUI/TitlePic/NWMcoins%db.png";
const char* const kStepDisabled = "InterfaceUI/TitlePic/NWMcoins%dc.png";
// The step built with a disabled picture. It is also the one entry of kSteps with a copperToChoose
// test, so the two have to move together.
constexpr int kLockedStep = 6;

// ---- Layout (window points; the design screen is the window) ----
const std::vector<layout::Row> kRows = {
    layout::picture("InterfaceUI/TitlePic/NWMbg1.png", {0, -63}).fromCentre(),
    layout::picture("InterfaceUI/TitlePic/NWMtitel.png", {320, 960}, 0, layout::kNoTag, {0.5f, 1}).inDesign(),
    layout::picture("InterfaceUI/TitlePic/NVMeye.png", {9, 238}).fromCentre(),
    layout::picture("InterfaceUI/TitlePic/NWMbg3.png", {320, 35}).inDesign(),
};
// Indexes into kRows: a row added or moved there needs the same change here.
enum PictureRow { kBackgroundRow, kTitleRow, kEyeRow, kFootRow };
constexpr float kEyeClosedSeconds = 10, kEyeOpenSeconds = 3;
// Indexes into kButtonRows, in the same order; init() hangs the callbacks on the buttons through
// them.
enum ButtonRow { kCloseRow, kDonateRow, kHelpRow };
const std::vector<layout::Row> kButtonRows = {
    layout::button("InterfaceUI/ControlPic/Close3Bt1.png", "InterfaceUI/ControlPic/Close3Bt2.png", {51, 47}).fromTopRight(),
    layout::button("InterfaceUI/TaiyiPic/donateBt1.png", "InterfaceUI/TaiyiPic/donateBt2.png", {320, 90}).inDesign(),
    layout::button("InterfaceUI/GuessCardPic/GuessCardHelp0.png", "InterfaceUI/GuessCardPic/GuessCardHelp1.png", {50, 55.5f}).fromTopLeft(),
};
const char* const kGoddessPicture = "InterfaceUI/TitlePic/NvWa/%d.png";
// The part of the goddess picture that is shown. It is applied at creation and again after each
// change of texture.
const eng::Rect kGoddessRegion{0, 0, 360, 320};
const eng::Point kGoddessAt{300, 420};
const char* const kFavourPlate = "InterfaceUI/TitlePic/NWMbg2.png";
constexpr float kFavourFont = 35;
constexpr float kFloat = 40, kFloatSeconds = 2;
constexpr int kWalletStyle = 7;

// ---- Texts ----
const char* const kStepLocked = "铜钱需达到五千万才能解锁";
const char* const kDonatedAlready = "您只有一次捐赠的机会,欢迎下次再行善！";
const char* const kChooseFirst = "请先选择捐赠的铜钱数！";
const char* const kNoCopper = "铜钱不足";
const char* const kConfirm = "您只有一次捐赠的机会,确定要捐赠此金额吗?";
// The text spells out the 100 itself, so it has to follow a change of kFullSatisfaction.
const char* const kFullFavour = "      恭喜您!女娲对您好感度达到100!";
const char* const kFavourRiseKey = "nvwa.tip1";
const char* const kHelpKey = "goddessHome";
constexpr int kFullSatisfaction = 100;

// The goddess's favour as the server sends it, kept within 0..100 (a figure outside would pick
// a picture that does not exist and overflow the rise shown).
int readSatisfaction(const eng::Dictionary* from) {
    // A null dictionary counts as favour 0 and logs nothing, since 0 is in range.
    const int value = from ? from->intForKey("satisfaction") : 0;
    if (value >= 0 && value <= kFullSatisfaction) return value;
    eng::log("女娲宫: \"satisfaction\" %d out of 0..%d", value, kFullSatisfaction);
    // Clamps to the nearer end: -5 becomes 0 and 130 becomes 100.
    return value < 0 ? 0 : kFullSatisfaction;
}
}  // namespace

// A number outside 1..6 falls back to step 1, so step(0) yields the 10000 entry. Callers that act
// on selected_ have to rule out 0 first.
const GoddessTemple::Step& GoddessTemple::step(int number) {
    return kSteps[number >= 1 && number <= kStepCount ? number - 1 : 0];
}

// Uses the same fallback as step(): a number out of range gives the place of step 1.
eng::Point GoddessTemple::restingPoint(int number) {
    return layout::designPoint(kRestingPoints[number >= 1 && number <= kStepCount ? number - 1 : 0]);
}

// Integer division picks the picture: 57 gives 5, 99 gives 9, and 100 alone gives 10. The favour
// must already be within 0..100, which readSatisfaction() sees to.
std::string GoddessTemple::goddessPicture(int satisfaction) { return numberedName(kGoddessPicture, satisfaction / 10); }

// The scene is returned even when the temple could not be created; it is then empty.
eng::Scene* GoddessTemple::scene(eng::Dictionary* arrival) {
    eng::Scene* scene = eng::Scene::create();
    if (GoddessTemple* temple = create(arrival)) scene->addChild(temple);
    return scene;
}

GoddessTemple* GoddessTemple::create(eng::Dictionary* arrival) { return eng::makeAutoreleased<GoddessTemple>(arrival); }

GoddessTemple::~GoddessTemple() { PlaceScreenShape::leave(listener()->registry.goddessTemple, this); }

// Reads the favour first, because the goddess's picture and the label are both built from it. The
// result is false only when the base layer fails to initialise.
bool GoddessTemple::init(eng::Dictionary* arrival) {
    if (!eng::Layer::init()) return false;
    satisfaction_ = readSatisfaction(arrival);
    PlaceScreenShape::addNoticeBar(this);
    const layout::Placed pictures = layout::place(this, kRows);
    // The cycle starts hidden: the eye first shows after 10 seconds, stays for 3, and the whole
    // repeats every 13.
    if (eng::Node* eye = pictures.at(kEyeRow)) {
        eye->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::Hide::create(), eng::DelayTime::create(kEyeClosedSeconds), eng::Show::create(),
            eng::DelayTime::create(kEyeOpenSeconds))));
    }
    PlaceScreenShape::addWallet(this, kWalletStyle);

    goddess_ = eng::Sprite::create(goddessPicture(satisfaction_), kGoddessRegion);
    goddess_->setPosition(layout::designPoint(kGoddessAt));
    addChild(goddess_, 1);
    // The goddess's own middle, in her coordinates. The plate and the favour label are her
    // children, so they float along with her without actions of their own.
    const eng::Point middle(goddess_->getContentSize().width / 2, goddess_->getContentSize().height / 2);
    eng::Sprite* plate = eng::Sprite::create(kFavourPlate);
    plate->setPosition(middle);
    goddess_->addChild(plate);
    favour_ = eng::LabelTTF::create(std::to_string(satisfaction_), "Arial", kFavourFont);
    favour_->setPosition(middle);
    goddess_->addChild(favour_);
    // The two moves cancel out, 40 up and 40 down in 2 seconds each, so she does not drift however
    // often the cycle repeats.
    goddess_->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(kFloatSeconds, eng::Point(0, kFloat)), eng::MoveBy::create(kFloatSeconds, eng::Point(0, -kFloat)))));

    // With the menu at the origin, the positions of its buttons are those of this layer, which
    // restingPoint() delivers.
    stepMenu_ = eng::Menu::create();
    stepMenu_->setPosition(eng::Point(0, 0));
    addChild(stepMenu_, 1, kStepMenuTag);
    for (int n = 1; n <= kStepCount; ++n) {
        eng::MenuItemImage* item =
            n == kLockedStep ? eng::MenuItemImage::create(numberedName(kStepNormal, n), numberedName(kStepPressed, n),
                                                          numberedName(kStepDisabled, n))
                             : eng::MenuItemImage::create(numberedName(kStepNormal, n), numberedName(kStepPressed, n));
        // The tag is the step number; selectDonationTypes() reads it from the tapped button and
        // finds the previous button by it.
        item->setTag(n);
        item->setPosition(restingPoint(n));
        item->setCallback(eng::bindWeak(this, &GoddessTemple::selectDonationTypes));
        stepMenu_->addChild(item);
    }

    const layout::Placed buttons = layout::place(this, kButtonRows, layout::MenuPlacement(2));
    buttons.get<eng::MenuItem>(kCloseRow)->setCallback(eng::bindWeak(this, &GoddessTemple::goddessExit));
    buttons.get<eng::MenuItem>(kDonateRow)->setCallback(eng::bindWeak(this, &GoddessTemple::donateMenu));
    buttons.get<eng::MenuItem>(kHelpRow)->setCallback(eng::bindWeak(this, &GoddessTemple::clickHelpMenuAfter));
    return true;
}

// Raises the tapped button, lowers the one chosen before and records the step. The menu is
// switched off for the length of the move and openButtonTouch() switches it on again.
void GoddessTemple::selectDonationTypes(eng::Object* sender) {
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    if (!item) return;
    const int n = item->getTag();
    // A tap on the button already chosen keeps it in its selected look and starts no move.
    if (n == selected_) {
        item->selected();
        return;
    }
    const Step& chosen = step(n);
    // The bound itself is refused: for step 6, 49999999 copper is too little and 50000000 is
    // enough. The return comes before any change, so an earlier choice stays raised and valid.
    if (chosen.copperToChoose >= 0 && UserInfo::shareSingleton()->copper <= chosen.copperToChoose) {
        listener()->addPopBox(kStepLocked);
        return;
    }
    item->selected();
    stepMenu_->setEnabled(false);
    // On the first choice selected_ is 0, a tag no button has, so nothing is lowered.
    if (auto* previous = dynamic_cast<eng::MenuItem*>(stepMenu_->getChildByTag(selected_))) {
        previous->unselected();
        // The target height comes from the table and not from where the button is now, so a move
        // cut short by stopAllActions() leaves no offset.
        const eng::Point lowered(previous->getPositionX(), restingPoint(selected_).y);
        previous->stopAllActions();
        previous->runAction(eng::EaseSineOut::create(eng::MoveTo::create(kMoveSeconds, lowered)));
    }
    const eng::Point raised = restingPoint(n) + eng::Point(0, kRaise);
    // The weak reference lets the action finish without holding the screen alive or calling into
    // one that is gone.
    eng::WeakRef<GoddessTemple> self(this);
    item->runAction(eng::Sequence::create(eng::EaseSineOut::create(eng::MoveTo::create(kMoveSeconds, raised)),
                                          eng::CallFunc::create([self] {
                                              if (GoddessTemple* temple = self.get()) temple->openButtonTouch();
                                          })));
    // Set only now, because the code above still needs the old value to find the button to lower.
    selected_ = n;
}

void GoddessTemple::openButtonTouch() { stepMenu_->setEnabled(true); }

// Refuses in order: donated already, nothing chosen, too little copper. Nothing is sent from here;
// the warn box calls donateCoin() once the player agrees.
void GoddessTemple::donateMenu(eng::Object*) {
    MyListener* l = listener();
    if (donated_) return l->addPopBox(kDonatedAlready);
    if (selected_ == 0) return l->addPopBox(kChooseFirst);
    // Unlike the test for choosing, the exact amount is enough here: 100000 copper allows step 2.
    // Step 6 has -1 and passes without a second test.
    const Step& chosen = step(selected_);
    if (chosen.copperToDonate >= 0 && UserInfo::shareSingleton()->copper < chosen.copperToDonate)
        return l->addPopBox(kNoCopper);
    l->addWarnBox(kConfirm, eng::bindWeak(this, &GoddessTemple::donateCoin));
}

// Runs from the warn box's button and closes that box first; the KeepAlive holds this screen until
// the method is through.
void GoddessTemple::donateCoin(eng::Object* sender) {
    eng::KeepAlive alive(this);
    WarnBox::closeHolding(sender);
    // Without this test step(0) would fall back to step 1 and 10000 copper would be sent unchosen.
    if (selected_ == 0) return;
    RequestParam params;
    params.addParam("copper", std::to_string(step(selected_).copper));
    const std::string url = serverUrl_str + kDonateTag;
    eng::log("%s", url.c_str());
    // Registered before the request goes out, so the entry is in place when an answer arrives. The
    // destructor gives it up.
    listener()->registry.goddessTemple = this;
    listener()->sendRequest(url, kDonateTag, true, params.toString("&"));
}

void GoddessTemple::clickHelpMenuAfter(eng::Object*) {
    eng::log("玩法帮助");
    if (RuleLayer* help = RuleLayer::create(kHelpKey, "")) addChild(help, PlaceScreenShape::kHelpZ);
}

void GoddessTemple::deleteHelpLayer(eng::Object* sender) {
    eng::log("删除帮助界面");
    PlaceScreenShape::removeHoldingPopup(sender);
}

void GoddessTemple::showFavour(int satisfaction) { favour_->setString(std::to_string(satisfaction)); }

// Settles the copper first, then shows the outcome. A null reply changes nothing: no copper is
// moved, donated_ stays false and the player can try again.
void GoddessTemple::donateCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    eng::KeepAlive alive(this);
    MyListener* l = listener();
    // The donation is paid once: by the server's own figure when it sends one (taken out, so
    // that the reward popup does not pay it again), by the step's amount otherwise.
    if (reply->objectForKey("addedCopper")) {
        l->gainCopper(reply->intForKey("addedCopper"));
        reply->removeObjectForKey("addedCopper");
    } else if (selected_ != 0) {
        l->gainCopper(-step(selected_).copper);
    }
    // Set ahead of the test for "satisfaction", so a reply without that figure still uses up the
    // visit's one donation.
    donated_ = true;
    if (!reply->objectForKey("satisfaction")) return;
    // A card or souls in the reply stand for full favour, so 100 is shown without reading the
    // reply's own figure. Closing the popup leads to goddessExit().
    if (reply->objectForKey("card") || reply->objectForKey("addSoul")) {
        GainBoxLayer* popup = GainBoxLayer::create(PlaceScreenShape::kRewardTitle, reply, eng::String::create(kFullFavour),
                                                   this, &GoddessTemple::goddessExit);
        if (popup) {
            popup->getBoxLayer()->setScale(0);
            addChild(popup, PlaceScreenShape::kPopupZ);
        }
        satisfaction_ = kFullSatisfaction;
        showFavour(kFullSatisfaction);
        return;
    }
    // Kept before satisfaction_ is overwritten, since the message needs the rise: from 37 to 52 it
    // is given 52 and 15.
    const int old = satisfaction_;
    const int now = readSatisfaction(reply);
    l->addPopBox(lang(kFavourRiseKey, now, now - old), eng::bindWeak(this, &GoddessTemple::touchPopBox), false, 0, true);
    satisfaction_ = now;
    showFavour(now);
    goddess_->setTexture(eng::TextureCache::instance().addImage(goddessPicture(now)));
    // Set again after the new texture, so that the new picture is cut to the same region as the
    // first.
    goddess_->setTextureRect(kGoddessRegion);
}

void GoddessTemple::goddessExit(eng::Object* sender) { PlaceScreenShape::backToMap(sender); }

void GoddessTemple::touchPopBox(eng::Object* sender) { PlaceScreenShape::backToMap(sender); }

void GoddessTemple::delayExit() { PlaceScreenShape::backToMap(nullptr); }
