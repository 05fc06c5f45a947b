/*
 * Turns taps on the HUD's buttons into a new screen, an added layer or a server request. A
 * button's tag is looked up first in a table of scenes, then in a table of layers, and a tag
 * without a row falls through to the special cases or to a log line. Requests register the HUD
 * before they go out, and the reply handlers further down build a screen from the reply or show
 * the salary's reward. The pop-out menu has to be added before the menu button can toggle it.
 * Tutorial state is read along the way, so some taps also move the tutorial on.
 */
#include "Map/HudEntriesPanel.h"

#include <string>

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/Saturating.h"
#include "Frame/UserInfo.h"
#include "Map/HudButtonsPanel.h"
#include "Map/HudMenuPanel.h"
#include "Map/MainInterface.h"
#include "Map/MainMapLayer.h"
#include "Other/GainBoxLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"

namespace {

constexpr float kCrossFade = 0.2f;
constexpr float kTutorialResumeDelay = 0.5f;
// Tutorial steps at which a tap on the menu button also hides the overlay and schedules its next
// layout.
constexpr int kTutorialMenuSteps[] = {21, 8};
constexpr int kPopOutMenuZ = 1;
constexpr int kRewardTitle = 7;
}  // namespace

// The HUD holds the panel as its child, and menuPanel_ is a plain pointer to it. Call this before
// toggleMenuPanel, which uses the pointer without a check.
void HudEntriesPanel::addPopOutMenu() {
    menuPanel_ = HudMenuPanel::create(eng::bindWeak(&hud_, &MainInterface::settingCallbackFunction));
    hud_.addChild(menuPanel_, kPopOutMenuZ);
}

// ---- Entries ----

void HudEntriesPanel::replaceScene(eng::Scene* next, bool crossFade, bool freeTextures) const {
    // A null scene means that a link built nothing: the current scene stays and no textures are
    // released.
    if (!next) return;
    // The caller has already built the next scene by this point, so the sweep comes after its
    // construction and before the switch.
    if (freeTextures) listener()->removeMyUnusedTextures();
    if (crossFade) eng::Director::instance().replaceSceneWithFade(next, kCrossFade);
    else eng::Director::instance().replaceScene(next);
}

// The tag serves twice: it is appended to the server address as the path and also passed as the
// request's name. The HUD is registered before sending, so the entry is in place by the time a
// reply can arrive.
void HudEntriesPanel::sendRegistered(const std::string& tag, bool isPost, const std::string& body) {
    listener()->registry.mainInterface = &hud_;
    listener()->sendRequest(serverUrl_str + tag, tag, isPost, body);
}

void HudEntriesPanel::intoBeelzebubAndMail(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (item) openEntry(item->getTag());
}

// The entries that only open another screen, one row each: the screen's link (an unset link
// logs once and gives none, so the button does nothing), whether the scene cross-fades and
// frees the unused textures first, and whether the screen sends the player back to the map.
struct HudEntriesPanel::SceneEntry {
    // Says when returnToMap is set to 1 relative to the scene switch: before replaceScene, after
    // it, or not at all.
    enum class BackToMap { No, Before, After };
    int tag;
    eng::Scene* (*open)(ScreenLinks&);
    bool crossFade;
    bool freeTextures;
    BackToMap backToMap;
};
// The layers the HUD's entries add over the map or over itself.
struct HudEntriesPanel::LayerEntry {
    int tag;
    eng::Node* (*open)(ScreenLinks&);
    bool overMap;  // else over the HUD
    int z;
};

namespace {
using SceneEntry = HudEntriesPanel::SceneEntry;
using LayerEntry = HudEntriesPanel::LayerEntry;
using Back = SceneEntry::BackToMap;
// Rows for the main menu's tags. The activity, rank, salary and menu buttons have no row because
// openEntry handles them in its switch.
const SceneEntry kMenuScenes[] = {
    {MainInterface::kShop, [](ScreenLinks& l) { return l.propsMallScene(); }, true, true, Back::No},
    {MainInterface::kBattle, [](ScreenLinks& l) { return l.battleEntryScene(); }, false, true, Back::No},
    {MainInterface::kBook, [](ScreenLinks& l) { return l.cardPackageScene(); }, true, true, Back::No},
    {MainInterface::kFriends, [](ScreenLinks& l) { return l.friendsScene(); }, true, true, Back::Before},
    {MainInterface::kAchievements, [](ScreenLinks& l) { return l.achievementScene(); }, true, true, Back::No},
    {MainInterface::kMail, [](ScreenLinks& l) { return l.mailScene(); }, true, true, Back::After},
    {MainInterface::kMonster, [](ScreenLinks& l) { return l.monsterInfestedScene(); }, true, true, Back::No},
    {MainInterface::kBoss, [](ScreenLinks& l) { return l.beelzebubComesScene(); }, true, true, Back::No},
    {MainInterface::kCardStage, [](ScreenLinks& l) { return l.guessCardScene(); }, true, true, Back::No},
};
// Rows for the pop-out menu's tags. Tag 5 is missing because it adds a layer (kPanelLayers), and
// tag 2 because openPanelEntry sends a request for it.
const SceneEntry kPanelScenes[] = {
    {1, [](ScreenLinks& l) { return l.businessSenseScene(); }, true, true, Back::No},
    {3, [](ScreenLinks& l) { return l.friendsScene(); }, true, true, Back::Before},
    {4, [](ScreenLinks& l) { return l.mapSpecialtyScene(); }, true, true, Back::No},
    {6, [](ScreenLinks& l) { return l.mailScene(); }, true, true, Back::After},
    {7, [](ScreenLinks& l) { return l.achievementScene(); }, true, true, Back::No},
    {8, [](ScreenLinks& l) { return l.velaHelpScene(); }, true, false, Back::No},
};
const LayerEntry kMenuLayers[] = {
    {MainInterface::kTask, [](ScreenLinks& l) { return l.dailyTaskLayer(); }, true, MainInterface::kTaskScreenZ},
    {MainInterface::kGuidedTask, [](ScreenLinks& l) { return l.taskLayer(); }, true, MainInterface::kTaskScreenZ},
};
const LayerEntry kPanelLayers[] = {
    {5, [](ScreenLinks& l) { return l.handbookLayer(); }, false, MainInterface::kHandbookZ},
};

// Linear search in which the first matching row wins. The null result for an unknown tag goes
// straight to openSceneEntry or openLayerEntry, which answer false to it, so the lookups can be
// chained with ||.
template <class Row, std::size_t N>
const Row* rowFor(const Row (&rows)[N], int tag) {
    for (const Row& row : rows) {
        if (row.tag == tag) return &row;
    }
    return nullptr;
}
}  // namespace

// The result says whether the tag had a row, not whether a screen opened. A row whose link gives
// no scene still returns true, which keeps the caller from going on to its other cases.
bool HudEntriesPanel::openSceneEntry(const SceneEntry* entry) {
    if (!entry) return false;
    eng::Scene* next = entry->open(listener()->links);
    if (!next) return true;
    UserInfo* player = UserInfo::shareSingleton();
    // Reached only with a scene in hand, so a link that gives none leaves returnToMap as it was.
    if (entry->backToMap == Back::Before) player->returnToMap = 1;
    replaceScene(next, entry->crossFade, entry->freeTextures);
    if (entry->backToMap == Back::After) player->returnToMap = 1;
    return true;
}

bool HudEntriesPanel::openLayerEntry(const LayerEntry* entry) {
    if (!entry) return false;
    eng::Node* layer = entry->open(listener()->links);
    // The map layer can be null. In that case nothing is added, yet the entry still counts as
    // handled.
    eng::Node* parent = entry->overMap ? static_cast<eng::Node*>(hud_.mapLayer) : &hud_;
    if (layer && parent) parent->addChild(layer, entry->z);
    return true;
}

// While a tutorial step is set, the overlay's highlighted button is disabled before its screen
// opens.
void HudEntriesPanel::disableTutorialHighlight() const {
    // The highlight belongs to the tutorial layer on the map, so the step, the map layer and that
    // layer must all be present before the link is called.
    if (newbieLayoutId_int > 0 && hud_.mapLayer && hud_.mapLayer->newbieLayer)
        listener()->links.tutorialDisableHighlight(hud_.mapLayer->newbieLayer);
}

void HudEntriesPanel::openEntry(int tag) {
    if (tag == MainInterface::kBook) disableTutorialHighlight();
    if (tag == MainInterface::kCardStage) {
        // Without the global data the required level is 0. With a requirement of 20, a level 19
        // player gets the message and stops here, while a level 20 player goes on to the table
        // lookup.
        const int needed = dataGlobal_dic ? dataGlobal_dic->intForKey("dianJiangTaiLevel") : 0;
        if (UserInfo::shareSingleton()->level < needed) {
            listener()->addPopBox("点将台等级须达到" + std::to_string(needed) + "级!");
            return;
        }
    }
    // The layer table is consulted only when the scene table has no row for the tag, and the
    // switch only when neither has one.
    if (openSceneEntry(rowFor(kMenuScenes, tag)) || openLayerEntry(rowFor(kMenuLayers, tag))) return;
    switch (tag) {
        case MainInterface::kActivity: intoActivity(); return;
        case MainInterface::kRank: sendRegistered("activity!listRankActivities", false); return;
        case MainInterface::kSalary: sendRegistered("gu!gainCopper", false); return;
        case MainInterface::kMenu: toggleMenuPanel(); return;
        default: eng::log("主界面按钮 %d 没有功能", tag); return;
    }
}

void HudEntriesPanel::toggleMenuPanel() {
    auto* button = hud_.buttons().mainMenuItem(MainInterface::kMenu);
    // The flag flips first, and both the panel and the button's look then follow the new value, so
    // the button stays drawn as selected while the panel is open.
    panelOpen_ = !panelOpen_;
    if (panelOpen_) menuPanel_->open();
    else menuPanel_->close();
    if (button && panelOpen_) button->selected();
    else if (button) button->unselected();
}

void HudEntriesPanel::rechargeCallbackFunction() {
    sendRegistered("activity!listActivities", true, "kind=20");
}

void HudEntriesPanel::settingCallbackFunction(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (item) openPanelEntry(item->getTag());
}

void HudEntriesPanel::openPanelEntry(int tag) {
    // During the tutorial this button also advances the step, for example from 9 to 10, before its
    // screen is opened.
    if (tag == 4 && newbieLayoutId_int > 0 && hud_.mapLayer && hud_.mapLayer->newbieLayer) {
        disableTutorialHighlight();
        ++newbieLayoutId_int;
    }
    if (openSceneEntry(rowFor(kPanelScenes, tag)) || openLayerEntry(rowFor(kPanelLayers, tag))) return;
    // This button opens no screen directly; it sends a request instead.
    if (tag == 2) {
        sendRegistered("card!gainJLCards", false);
        return;
    }
    eng::log("菜单按钮 %d 没有功能", tag);
}

void HudEntriesPanel::mapUserProp() {
    // The link is tested before it is called and its result before it is added, so an unset link
    // leaves the HUD unchanged.
    if (eng::Node* panel = listener()->links.quickUsePanel ? listener()->links.quickUsePanel() : nullptr)
        hud_.addChild(panel, MainInterface::kQuickUsePanelZ);
}

void HudEntriesPanel::intoActivity() {
    UserInfo::shareSingleton()->firstTodayLogin = 0;
    ScreenLinks& links = listener()->links;
    if (!links.activityScene) return;
    // Cleared before the link builds the new scene. Done afterwards, it would wipe an entry set
    // during that construction.
    listener()->registry.coinAnGoldLayer = nullptr;
    replaceScene(links.activityScene());
}

void HudEntriesPanel::menuCallbackFunction() {
    // Stops actions still running on the panel, so that none of them can move it after the toggle
    // below has placed it.
    if (menuPanel_) menuPanel_->stopAllActions();
    bool tutorialStep = false;
    for (const int step : kTutorialMenuSteps) tutorialStep = tutorialStep || newbieLayoutId_int == step;
    // At step 8 or 21 the overlay is hidden at once and its next layout is asked for with a delay
    // of 0.5. The menu itself toggles in either case.
    if (tutorialStep && hud_.mapLayer && hud_.mapLayer->newbieLayer) {
        ScreenLinks& links = listener()->links;
        links.tutorialHide(hud_.mapLayer->newbieLayer);
        links.tutorialNextLayoutLater(hud_.mapLayer->newbieLayer, kTutorialResumeDelay);
    }
    openEntry(MainInterface::kMenu);
}

void HudEntriesPanel::reversalMenuArrow(eng::Object* sender) const {
    if (auto* node = dynamic_cast<eng::Node*>(sender)) node->setRotation(arrowFlag_ ? 0.0f : 180.0f);
}

// ---- Replies that open a screen ----

void HudEntriesPanel::getChargeActivityData(eng::Dictionary* reply) {
    ScreenLinks& links = listener()->links;
    if (links.chargeActivityScene) replaceScene(links.chargeActivityScene(reply));
}

void HudEntriesPanel::getRankData(eng::Dictionary* reply) {
    ScreenLinks& links = listener()->links;
    if (links.goRankScene) replaceScene(links.goRankScene(reply));
}

void HudEntriesPanel::getJulingjieData(eng::Dictionary* reply) {
    // A non-empty message is treated as a refusal: the notice is shown and no scene opens. An
    // empty message does not count, and a null reply skips the check and is handed to the link as
    // it is.
    if (reply && reply->hasKey("message") && !reply->stringForKey("message").empty()) {
        listener()->addPopBox("聚灵界暂未开启");
        return;
    }
    ScreenLinks& links = listener()->links;
    if (links.julingjieScene) replaceScene(links.julingjieScene(reply));
}

// ---- The salary ----

void HudEntriesPanel::salaryCallBack(eng::Dictionary* reply) {
    // Without a reply nothing changes: the stored getCopper stays and no popup appears.
    if (!reply) return;
    const bool hasLevel = reply->hasKey("levelCopper");
    const bool hasManor = reply->hasKey("manorCopper");
    const int level = reply->intForKey("levelCopper");
    const int manor = reply->intForKey("manorCopper");
    std::string text = "      ";
    text += hasLevel ? "等级收益" + std::to_string(level) : std::string("等级收益0");
    text += hasManor ? ",领地收益" + std::to_string(manor) : std::string("领地收益0");
    // Zeroed when the reply is handled, not when the request is sent, and before
    // refreshActivityIcon runs at the end.
    UserInfo::shareSingleton()->getCopper = 0;
    eng::Dictionary* gains = eng::Dictionary::create();
    // Both figures come from the reply: their sum is held at the integer's bound.
    gains->setDouble(Saturating::toInt(Saturating::sum(level, manor)), "addedCopper");
    if (GainBoxLayer* popup = GainBoxLayer::create(kRewardTitle, gains, eng::String::create(text))) {
        // At scale zero the box is invisible when it is added, until something scales it up.
        popup->getBoxLayer()->setScale(0);
        hud_.addChild(popup, MainInterface::kRewardPopupZ);
    }
    hud_.buttons().refreshActivityIcon();
}
