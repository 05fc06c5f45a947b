// The tutorial's rows of the composition root: the overlay links the host screens call, and
// the hosts' side the overlay reaches (tutorial::hosts()): the registered screens, the nodes
// its presses start from and the handlers its lit controls call.
#include "Battle/BattleLayer.h"
#include "Battle/Rules/Battle.h"
#include "engine/core/MenuItemImage.h"
#include "Cards/CardPackageLayer.h"
#include "Cards/CardScrollLayer.h"
#include "City/CityBuildingDialog.h"
#include "City/CityCollectPanel.h"
#include "City/CityInLayer.h"
#include "City/SpecialtyTransaction.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/ScreenLinks.h"
#include "Frame/UserInfo.h"
#include "Map/HotelInn.h"
#include "Map/HudEntriesPanel.h"
#include "Map/HudMenuPanel.h"
#include "Map/MainInterface.h"
#include "Map/MainMapLayer.h"
#include "Map/MapSpecialty.h"
#include "Map/WildCase.h"
#include "Other/CardLayer.h"
#include "Other/MyScrollView.h"
#include "Other/PropsBox.h"
#include "Tutorial/NewbieLayer.h"
#include "Tutorial/TutorialHosts.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"

namespace {

using tutorial::Does;
using tutorial::Host;
using tutorial::Part;

// The tag under which the bag's list holds the cell, as itemBagDiceCell looks it up.
constexpr int kDiceTreasure = 120;
constexpr float kMapSlideSeconds = 0.5f;
const eng::Point kMapSlide{-300, 0};
const char* const kNextLaterKey = "newbie.next";

// Read anew on each call, so the helpers below see the screens registered at that moment and keep
// no pointer between calls.
ScreenRegistry& registry() { return MyListener::sharedListener()->registry; }

// A hook that finds no overlay during the course leaves the step as it is, and says so.
NewbieLayer* overlayOf(eng::Node* node, const char* hook) {
    // The cast gives null both for a null node and for a node of another type, so callers need
    // just one test.
    auto* overlay = dynamic_cast<NewbieLayer*>(node);
    // Hooks also fire outside the course, where the step is not above 0 and a missing overlay is
    // normal; then nothing is logged.
    if (!overlay && newbieLayoutId_int > 0)
        eng::log("newbie: step %d: the %s hook found no overlay; the step stays", newbieLayoutId_int, hook);
    return overlay;
}

// Gives null while the asked screen is not registered. The switch has no default, which lets a
// compiler warn when a new Host value lacks its case; the return below it covers values outside
// the list.
eng::Node* hostScreen(Host host) {
    ScreenRegistry& r = registry();
    switch (host) {
        case Host::Map: return r.mainMapLayer;
        case Host::ItemBag: return r.mapSpecialty;
        case Host::Inn: return r.hotelInn;
        case Host::DeckEditor: return r.cardPackageLayer;
        case Host::Battle: return r.battleLayer;
        case Host::CityInterior: return r.cityInLayer;
        case Host::Market: return r.specialtyTransaction;
    }
    return nullptr;
}

// The button is reached through the inn's child with tag 1, which must be a CardLayer. If the inn
// is closed or the child is missing or of another type, the result is null.
eng::Node* innCardButton() {
    HotelInn* inn = registry().hotelInn;
    auto* face = inn ? dynamic_cast<CardLayer*>(inn->getChildByTag(1)) : nullptr;
    return face ? face->cardItem : nullptr;
}

// The list the item bag's scroll view shows (the map treasures' tab), the cell of the
// choose-dice treasure, that cell's button.
eng::Node* itemBagDiceCell() {
    // Walks from the bag to its scroll view, then the container, then the child tagged 120, then
    // that cell's button. Each link is tested before the next is used, so a list without that cell
    // gives null.
    MapSpecialty* bag = registry().mapSpecialty;
    eng::Node* list = bag && bag->scrollView() ? bag->scrollView()->getContainer() : nullptr;
    auto* cell = list ? dynamic_cast<PropsBox*>(list->getChildByTag(kDiceTreasure)) : nullptr;
    return cell ? cell->menuItem : nullptr;
}

// The list the deck editor's card chooser pages through (its scroll view's container).
eng::Node* chooserList() {
    // The editor can be open without a chooser, and a chooser without a scroll view, so each step
    // has its own test.
    CardPackageLayer* editor = registry().cardPackageLayer;
    CardScrollLayer* chooser = editor ? editor->chooser() : nullptr;
    MyScrollView* view = chooser ? chooser->getScrollView() : nullptr;
    return view ? view->getContainer() : nullptr;
}

// Finds the node a press starts from, at the time of the call. MarketRoot and BattleRoot stand for
// the whole screen; the others name a node inside one and give null when its screen is not open.
eng::Node* hostPart(Part part) {
    ScreenRegistry& r = registry();
    switch (part) {
        case Part::HudPopOut: return r.mainInterface ? r.mainInterface->entries().menuPanel() : nullptr;
        case Part::HudBottomMenu: return r.mainInterface ? r.mainInterface->getMainMenu() : nullptr;
        case Part::ItemBagDiceCell: return itemBagDiceCell();
        case Part::InnCardButton: return innCardButton();
        case Part::ChooserList: return chooserList();
        case Part::CityContent: return r.cityInLayer ? r.cityInLayer->contentLayer() : nullptr;
        case Part::CityUpgrade: return r.cityInLayer ? r.cityInLayer->buildingDialog().upgradeButton() : nullptr;
        case Part::CityCollectMenu: return r.cityInLayer ? r.cityInLayer->collect().menu() : nullptr;
        case Part::MarketRoot: return r.specialtyTransaction;
        case Part::MarketBuy: return r.specialtyTransaction ? r.specialtyTransaction->buyButton() : nullptr;
        case Part::BattleRoot: return r.battleLayer;
    }
    return nullptr;
}

// The lit control's action: the host's own handler, with the control as sender. A host that
// is not open leaves the touch without effect.
void handle(Does does, eng::Node* sender) {
    ScreenRegistry& r = registry();
    MainMapLayer* map = r.mainMapLayer;
    MainInterface* hud = r.mainInterface;
    // Assumed true, and cleared by any case whose host is missing, so the one log line at the end
    // serves all of them. A new case has to clear it the same way.
    bool done = true;
    switch (does) {
        case Does::ShakeDice: if (hud) hud->shakeDice(sender); else done = false; break;
        case Does::HudMenu: if (hud) hud->menuCallbackFunction(sender); else done = false; break;
        case Does::CloseItemBag: if (r.mapSpecialty) r.mapSpecialty->exitFairClose(sender); else done = false; break;
        case Does::ChooseFive: if (map) map->qiXiangCheSelectDiceQty(sender); else done = false; break;
        case Does::SquareEvent: if (map) map->eventFired(sender); else done = false; break;
        case Does::Recruit: if (r.hotelInn) r.hotelInn->buyCard(sender); else done = false; break;
        case Does::SaveDeck: if (r.cardPackageLayer) r.cardPackageLayer->seveCard(sender); else done = false; break;
        case Does::FightMonster: if (r.wildCase) r.wildCase->selectFace(sender); else done = false; break;
        case Does::AttackCity: if (map) map->offensiveCity(sender); else done = false; break;
        case Does::EnterCity: if (map) map->enterCity(sender); else done = false; break;
        case Does::TradeCity: if (map) map->cityTrade(sender); else done = false; break;
        case Does::LeaveCity: if (r.cityInLayer) r.cityInLayer->outCity(sender); else done = false; break;
        // An action without a case is reported with the same message as a closed screen.
        default: done = false; break;
    }
    if (!done) eng::log("newbie: step %d: its screen is not open", newbieLayoutId_int);
}

// The real gods come back once the course ends: deep copies of the held-back list.
void restoreGods() {
    // Precondition: the held-back list still holds the real gods. It is emptied at the end, so a
    // second call would clear the user's list and have nothing to copy back.
    UserInfo* user = UserInfo::shareSingleton();
    if (!user->gods) user->gods = eng::Array::create();
    // The list is emptied rather than replaced, so whatever it held during the course does not mix
    // with the real gods.
    user->gods->removeAllObjects();
    if (user->heldBackGods) {
        // Entries that do not come back as a dictionary are skipped, so the restored list can be
        // shorter than the held-back one.
        for (std::size_t i = 0; i < user->heldBackGods->count(); ++i)
            if (auto* god = user->heldBackGods->at<eng::Dictionary>(i)) user->gods->addObject(copyOtherDic(god));
        user->heldBackGods->removeAllObjects();
    }
    // Comes last, so the map is refreshed from the complete list. With no map open the user's data
    // is restored all the same.
    if (MainMapLayer* map = registry().mainMapLayer) map->refreshMapGods();
}

// The move is relative: a scroll view at x 0 ends at -300, and a second call would take it on to
// -600. The scroll view itself moves, not its content offset.
void slideMapLeft() {
    MainMapLayer* map = registry().mainMapLayer;
    if (map && map->scrollView) map->scrollView->runAction(eng::MoveBy::create(kMapSlideSeconds, kMapSlide));
}

// False means either an empty box or no open battle; the caller cannot tell the two apart.
bool battleBoxHoldsCard(int box) {
    BattleLayer* battle = registry().battleLayer;
    return battle && battle->model().cardInBox(true, box) != nullptr;
}

}  // namespace

// Only stores functions and looks up no screen, so it can run at launch, before any host exists.
// The links take the overlay as a plain node, which spares the host screens the tutorial's
// headers; each link casts it back through overlayOf.
void installTutorialLinks(ScreenLinks& links) {
    links.tutorialOverlay = [](int step) -> eng::Node* {
        // The overlay is set to its step before it is handed out. It is not added to any parent
        // here, so that is left to the caller, who gets null if the creation fails.
        NewbieLayer* overlay = NewbieLayer::create();
        if (overlay) overlay->layoutChange(step);
        return overlay;
    };
    // Hiding is a change to step 0, the value that overlayOf takes as being outside the course.
    links.tutorialHide = [](eng::Node* o) { if (NewbieLayer* overlay = overlayOf(o, "hide")) overlay->layoutChange(0); };
    links.tutorialShowStep = [](eng::Node* o, int step) { if (NewbieLayer* overlay = overlayOf(o, "show-step")) overlay->layoutChange(step); };
    links.tutorialNextLayout = [](eng::Node* o) { if (NewbieLayer* overlay = overlayOf(o, "next-step")) overlay->nextLayout(nullptr); };
    links.tutorialNextLayoutLater = [](eng::Node* o, float delay) {
        NewbieLayer* overlay = overlayOf(o, "next-step-later");
        if (!overlay) return;
        // The timer's function holds the overlay weakly: a strong reference would let the
        // overlay's own timer keep it alive, and a bare pointer could outlive it. If the overlay
        // is gone when the delay ends, nothing happens.
        eng::WeakRef<NewbieLayer> weak(overlay);
        overlay->scheduleOnce(kNextLaterKey, [weak](float elapsed) { if (weak.get()) weak.get()->nextLayoutForTimer(elapsed); },
                              delay);
    };
    links.tutorialDisableHighlight = [](eng::Node* o) {
        if (NewbieLayer* overlay = overlayOf(o, "disable-highlight")) overlay->highlightItem()->setEnabled(false);
    };
    links.tutorialSetText = [](eng::Node* o, const std::string& name) {
        if (NewbieLayer* overlay = overlayOf(o, "card-name")) overlay->setRewardCardName(name);
    };

    // Taken by reference, because the overlay reads this shared object; assignments to a copy
    // would never reach it.
    tutorial::Hosts& hosts = tutorial::hosts();
    hosts.screen = hostScreen;
    hosts.part = hostPart;
    hosts.handle = handle;
    hosts.restoreGods = restoreGods;
    hosts.slideMapLeft = slideMapLeft;
    hosts.battleBoxHoldsCard = battleBoxHoldsCard;
}
