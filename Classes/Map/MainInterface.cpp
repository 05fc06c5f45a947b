// The HUD itself: it makes its panels in the order their nodes lie over each other, and
// forwards what the rest of the game calls to the panel that owns it.
#include "Map/MainInterface.h"

#include <sys/time.h>

#include <cstdlib>

#include "Frame/MyListener.h"
#include "Frame/UserInfo.h"
#include "Map/HudButtonsPanel.h"
#include "Map/HudDicePanel.h"
#include "Map/HudEntriesPanel.h"
#include "Map/HudPlayerBar.h"
#include "Map/HudVigourPanel.h"
#include "engine/core/Scene.h"
#include "engine/platform/SpriteFrameCache.h"

namespace {

const char* const kHighlightSheet = "MainUI/MainPic/Special/mainSpecial.plist";
constexpr float kFirstLoginDelay = 0.25f;
const char* const kFirstLoginTimer = "MainInterface::intoActivity";
}  // namespace

// Each panel receives a reference to a HUD that is still under construction. The nodes are made
// later, in init(), once the layer itself is ready.
MainInterface::MainInterface()
    : playerBar_(std::make_unique<HudPlayerBar>(*this)),
      vigour_(std::make_unique<HudVigourPanel>(*this)),
      buttons_(std::make_unique<HudButtonsPanel>(*this)),
      entries_(std::make_unique<HudEntriesPanel>(*this)),
      dice_(std::make_unique<HudDicePanel>(*this)) {}

// When init() fails the HUD is deleted at once, so the destructor also runs on a HUD whose panels
// were never built.
MainInterface* MainInterface::create() {
    auto* hud = new MainInterface();
    if (!hud->init()) {
        delete hud;
        return nullptr;
    }
    hud->autorelease();
    return hud;
}

eng::Scene* MainInterface::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (MainInterface* hud = create()) scene->addChild(hud);
    return scene;
}

// The body runs before the unique_ptr members are destroyed, so buttons_ can still be used here.
MainInterface::~MainInterface() {
    ScreenRegistry::leave(listener()->registry.mainInterface, this);
    buttons_->stopBossCountdown();
}

bool MainInterface::init() {
    if (!eng::Layer::init()) return false;
    // Registered before the panels are built, so code running during the build already finds this
    // HUD in the registry.
    listener()->registry.mainInterface = this;
    timeval now{};
    gettimeofday(&now, nullptr);
    // The seed is the wall clock in milliseconds, set anew with each HUD, so the drand48 family
    // does not repeat the same sequence on every start.
    srand48(static_cast<long>(now.tv_sec * 1000 + now.tv_usec / 1000));
    dice_->addRollLayer();
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // Loaded ahead of the panels so that the frames can be looked up by name while they build.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kHighlightSheet);

    playerBar_->build();
    vigour_->build();
    entries_->addPopOutMenu();
    buttons_->build();
    refreshActivityIcon();
    dice_->build();
    if (UserInfo::shareSingleton()->firstTodayLogin == 1) {
        // During init() the HUD has neither a parent nor its mapLayer; the caller sets both after
        // create() returns. The quarter second lets that happen before the activity screen opens.
        scheduleOnce(kFirstLoginTimer, [this](float) { entries_->intoActivity(); }, kFirstLoginDelay);
    }
    return true;
}

// Both panels write into the same struct, each adding its own part; if they ever set the same
// field, the player bar wins because it fills last.
HudGauges MainInterface::gauges() const {
    HudGauges out;
    vigour_->fill(out);
    playerBar_->fill(out);
    return out;
}

// ---- Touch: the dice box ----

bool MainInterface::onTouchBegan(eng::Touch* touch) { return dice_->pressBox(touch); }
// A drag changes nothing: the press is taken in onTouchBegan() and settled by releaseBox() when
// the finger lifts.
void MainInterface::onTouchMoved(eng::Touch*) {}
void MainInterface::onTouchEnded(eng::Touch* touch) { dice_->releaseBox(touch); }

// ---- Forwards ----

void MainInterface::refreshActivityIcon() { buttons_->refreshActivityIcon(); }
void MainInterface::showAdvancedTaskButton() { buttons_->showAdvancedTaskButton(); }
eng::Menu* MainInterface::getMainMenu() const { return buttons_->mainMenu(); }

void MainInterface::intoBeelzebubAndMail(eng::Object* sender) { entries_->intoBeelzebubAndMail(sender); }
// The sender is part of the menu callback's signature; it is dropped here because the panel's
// method takes no argument.
void MainInterface::rechargeCallbackFunction(eng::Object*) { entries_->rechargeCallbackFunction(); }
void MainInterface::settingCallbackFunction(eng::Object* sender) { entries_->settingCallbackFunction(sender); }
void MainInterface::userInfoCallback(eng::Object*) { playerBar_->openProfile(); }
void MainInterface::mapUserProp(eng::Object*) { entries_->mapUserProp(); }
void MainInterface::intoActivity(eng::Object*) { entries_->intoActivity(); }
void MainInterface::menuCallbackFunction(eng::Object*) { entries_->menuCallbackFunction(); }

// Replies are passed on unread, a null one included, so any check belongs in the panel's method.
void MainInterface::getChargeActivityData(eng::Dictionary* reply) { entries_->getChargeActivityData(reply); }
void MainInterface::getRankData(eng::Dictionary* reply) { entries_->getRankData(reply); }
void MainInterface::getJulingjieData(eng::Dictionary* reply) { entries_->getJulingjieData(reply); }
void MainInterface::salaryCallBack(eng::Dictionary* reply) { entries_->salaryCallBack(reply); }

void MainInterface::shakeDice(eng::Object*) { dice_->shakeDice(); }
void MainInterface::shakeDiceCallBack(eng::Dictionary* reply) { dice_->shakeDiceCallBack(reply); }
void MainInterface::manBuXueResidueStep(eng::Dictionary* reply) { dice_->manBuXueResidueStep(reply); }
void MainInterface::updateDiceNum() { dice_->updateDiceNum(); }
void MainInterface::settingVigour(int n) { dice_->settingVigour(n); }
void MainInterface::selectDice(eng::Object* sender) { dice_->selectDice(sender); }

void MainInterface::deductOneVigor() { vigour_->deductOneVigor(); }
void MainInterface::selectTiLiTime(eng::Object*) { vigour_->selectTiLiTime(); }
void MainInterface::selectAddVigour(eng::Object* sender) { vigour_->selectAddVigour(sender); }
void MainInterface::userYuQiLin(eng::Object* sender) { vigour_->userYuQiLin(sender); }
void MainInterface::userPropCallBack(eng::Dictionary* reply) { vigour_->userPropCallBack(reply); }
