/*
 * Runs the item bag screen: four tabs of items in one horizontally paged list, with a description
 * and an action button that depends on the tab. initPropsInfo builds the records from the user's
 * data, refreshPropsScrollUI turns each list into cells on its tab's own layer, and showTab puts
 * one of these layers into the shared scroll view. A tap on a cell sets selection_, which the
 * action button, the discard flow and the refresh after the card screen read together with tab_.
 * Replies from the server change the records first and then rebuild the cells.
 */
#include "Map/MapSpecialty.h"

#include <string>
#include <vector>

#include "Frame/GlobalNodeHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Map/ItemBagRules.h"
#include "Map/MainMapLayer.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/MyMenu1.h"
#include "Other/MyScrollView.h"
#include "Other/PropsBox.h"
#include "Other/VisibleRectMenu.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/ui/LabelTTF.h"

namespace {
using Rules = ItemBagRules;

// ---- Layout (design points) ----
const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/TitlePic/PropsTitle.png";
// The last argument is the item's tag and equals the tab number, 1 to 4. mapBattleMenu reads the
// tab from it, so the order and the tags must stay in step with lists_ and layers_, which are
// indexed by tab - 1.
const std::vector<layout::Row> kTabRows = {
    layout::button("InterfaceUI/TitlePic/PropsMenu10.png", "InterfaceUI/TitlePic/PropsMenu11.png", {120, 767}, 0, 1).inDesign(),
    layout::button("InterfaceUI/TitlePic/PropsMenu20.png", "InterfaceUI/TitlePic/PropsMenu21.png", {253, 767}, 0, 2).inDesign(),
    layout::button("InterfaceUI/TitlePic/PropsMenu30.png", "InterfaceUI/TitlePic/PropsMenu31.png", {386, 767}, 0, 3).inDesign(),
    layout::button("InterfaceUI/TitlePic/PropsMenu40.png", "InterfaceUI/TitlePic/PropsMenu41.png", {519, 767}, 0, 4).inDesign(),
};
const std::vector<layout::Row> kFrameRows = {
    layout::picture("InterfaceUI/ControlPic/Backdrop4.png", {320, 495}).inDesign(),
    layout::picture("InterfaceUI/ControlPic/IntroduceBg.png", {320, 135}).inDesign(),
    layout::picture("InterfaceUI/ControlPic/LeftArrow.png", {30, 482}).inDesign(),
    layout::picture("InterfaceUI/ControlPic/RightArrow.png", {610, 482}).inDesign(),
};
// These values index the rows of kButtonRows, so both must keep the same order.
enum ButtonRow { kCloseRow, kUseRow, kDiscardRow, kDetailRow };
// The use and discard buttons share one spot at 509, 87. The code that switches tabs shows at most
// one of them at a time.
const std::vector<layout::Row> kButtonRows = {
    layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png", {40, 39}).fromTopRight(),
    layout::button("InterfaceUI/ControlPic/UserMenu0.png", "InterfaceUI/ControlPic/UserMenu1.png", {509, 87}, 0,
                   MapSpecialty::kUseTag).inDesign(),
    layout::button("InterfaceUI/ControlPic/Discard0.png", "InterfaceUI/ControlPic/Discard1.png", {509, 87}, 0,
                   MapSpecialty::kDiscardTag).inDesign(),
    layout::button("InterfaceUI/ControlPic/DetailButton0.png", "InterfaceUI/ControlPic/DetailButton1.png", {565, 200}, 0,
                   MapSpecialty::kDetailTag).inDesign(),
};
constexpr int kButtonPriority = 0;
constexpr int kWalletStyle = 2;
const eng::Point kDescriptionAt{280, 140};
const eng::Size kDescriptionArea{450, 150};
constexpr float kDescriptionFont = 23, kTabFont = 24, kSpecialtyTabFont = 22;
const eng::Color3B kDescriptionColour{110, 74, 33};
const eng::Point kListCorner{75, 232};
constexpr float kPageSeconds = 0.15f;
constexpr float kCrossFade = 0.2f;

// ---- Cells ----
constexpr int kTreasureCellKind = 2;
constexpr int kSpecialtyCellKind = 2;

// ---- Texts ----
const char* const kPrompts[4] = {"\t请选择法宝", "\t请选择法宝", "\t请选择特产", "\t请选择灵石"};
// Indexed by tab - 1, like kPrompts: tab 3 reads entry 2, the specialty text.
const char* const kChooseFirst[4] = {"请先选择法宝", "请先选择法宝", "请先选择特产", "请先选择灵石"};
const char* const kNotInBattle = "不处于战斗状态无法使用战斗法宝!";
const char* const kDiscardQuestion = "确定要丢弃此特产吗?";
const char* const kUniversalStone = "此物聚集了天地之灵气,让人爱不释手";
const char* const kNetworkFault = "网络异常,请重新操作";
const char* const kDemandFault = "网络异常,无法获取到此特产的需求城市,请重新操作";

bool validTab(int tab) { return tab >= 1 && tab <= Rules::kTabCount; }

// Gives the empty text when the product table has no row for the id.
std::string productComment(int id) {
    const eng::Dictionary* row = findRow(productGlobal_array.get(), id);
    return row ? row->stringForKey("comment") : "";
}
}  // namespace

eng::Scene* MapSpecialty::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (MapSpecialty* bag = create()) scene->addChild(bag);
    return scene;
}

MapSpecialty* MapSpecialty::create() {
    auto* bag = new MapSpecialty();
    if (!bag->init()) {
        delete bag;
        return nullptr;
    }
    bag->autorelease();
    return bag;
}

MapSpecialty::~MapSpecialty() {
    // init and sendRegistered store this bag in the registry slot, so it has to leave the slot
    // before its memory goes.
    ScreenRegistry::leave(listener()->registry.mapSpecialty, this);
    listener()->removeTexturesScheduler();
}

const char* MapSpecialty::prompt(int tab) { return validTab(tab) ? kPrompts[tab - 1] : ""; }

// Tabs are numbered from 1 and the arrays from 0. A tab outside 1 to 4 gives null here and in
// tabLayer, which callers such as showTab check for.
eng::Array* MapSpecialty::list(int tab) const { return validTab(tab) ? lists_[tab - 1].get() : nullptr; }
eng::Layer* MapSpecialty::tabLayer(int tab) const { return validTab(tab) ? layers_[tab - 1].get() : nullptr; }

// Builds the frame, the buttons and four empty layers and lists, but no cells and no scroll view;
// those come with initPropsInfo. Until then mapBattleMenu and showTab do nothing for lack of a
// scroll view.
bool MapSpecialty::init() {
    if (!eng::Layer::init()) return false;
    InfoScrollbar::addTo(this, kNoticeZ);
    global_createBg_title(this, kBackground, kTitle);
    addTabs();
    layout::place(this, kFrameRows);
    addButtons();
    if (CoinAnGoldLayer* wallet = CoinAnGoldLayer::create(kWalletStyle)) addChild(wallet, kWalletZ);
    description_ = eng::LabelTTF::create("", "", kDescriptionFont, kDescriptionArea, eng::TextHAlignment::Left,
                                         eng::TextVAlignment::Center);
    description_->setColor(kDescriptionColour);
    description_->setPosition(layout::designPoint(kDescriptionAt));
    addChild(description_);
    listener()->registry.mapSpecialty = this;
    addTutorial();
    for (int k = 0; k < Rules::kTabCount; ++k) {
        eng::Layer* layer = eng::Layer::create();
        layer->ignoreAnchorPointForPosition(false);
        layer->setAnchorPoint(eng::Point(0, 0));
        layer->setPosition(eng::Point(0, 0));
        // The tag tells refreshPropsScrollUI which tab a layer belongs to, and so which kind of
        // cell to build and how to tag it.
        layer->setTag(k + 1);
        // layers_ holds its own reference because a layer has a parent only while its tab is in
        // the scroll view. Without it, a layer would be lost on the first tab change.
        layers_[k].reset(layer);
        lists_[k].reset(eng::Array::create());
    }
    demands_.reset(eng::Array::create());
    return true;
}

void MapSpecialty::addTabs() {
    const layout::Placed tabs =
        layout::place(this, kTabRows, layout::MenuPlacement(0, eng::kMenuDefaultPriority, [] { return MyMenu1::create(); }));
    for (int k = 0; k < Rules::kTabCount; ++k) {
        tabItems_[k] = tabs.get<eng::MenuItem>(static_cast<std::size_t>(k));
        tabItems_[k]->setCallback(eng::bindWeak(this, &MapSpecialty::mapBattleMenu));
    }
    // The highlight is set by hand, since no tab has been tapped yet. It matches the button state
    // that addButtons leaves, with only the use button of the three action buttons visible.
    tabItems_[0]->selected();
}

void MapSpecialty::addButtons() {
    const layout::Placed placed = layout::place(this, kButtonRows, layout::MenuPlacement(0, kButtonPriority));
    buttons_ = placed.menu;
    buttons_->setTag(kButtonMenuTag);
    placed.get<eng::MenuItem>(kCloseRow)->setCallback(eng::bindWeak(this, &MapSpecialty::exitFairClose));
    for (const ButtonRow row : {kUseRow, kDiscardRow, kDetailRow})
        placed.get<eng::MenuItem>(row)->setCallback(eng::bindWeak(this, &MapSpecialty::useButtons));
    placed.at(kDiscardRow)->setVisible(false);
    placed.at(kDetailRow)->setVisible(false);
}

void MapSpecialty::addTutorial() {
    if (newbieLayoutId_int <= 0) return;
    ScreenLinks& links = listener()->links;
    // The overlay comes through a link that may be unset, so tutorial_ can stay null even while a
    // tutorial step is active. Later uses of it check for that.
    tutorial_ = links.tutorialOverlay ? links.tutorialOverlay(newbieLayoutId_int) : nullptr;
    if (tutorial_) addChild(tutorial_, kTutorialZ);
}

// ---- The lists ----

void MapSpecialty::initPropsInfo() {
    bool anyRecords = false;
    for (const auto& records : lists_) anyRecords = anyRecords || (records && !records->empty());
    // On a repeated call the old scroll view is dropped and the layers are emptied before new
    // records are built. The second scroll view check further down covers a repeated call where
    // the lists were empty.
    if (anyRecords) {
        if (scrollView_) scrollView_->removeFromParent();
        scrollView_ = nullptr;
        for (auto& layer : layers_) layer->removeAllChildren();
        for (auto& records : lists_) records->removeAllObjects();
    }
    const UserInfo* info = UserInfo::shareSingleton();
    // The last argument chooses the kind of treasure: false fills the map tab and true the battle
    // tab, both from the same user treasures.
    lists_[0].reset(Rules::treasureRecords(info->userTreasures.get(), propsGlobal_array.get(), false));
    lists_[1].reset(Rules::treasureRecords(info->userTreasures.get(), propsGlobal_array.get(), true));
    lists_[2].reset(Rules::specialtyRecords(info->specials.get(), productGlobal_array.get()));
    lists_[3].reset(Rules::spiritStoneRecords(info->universalSouls.get(), info->cards.get(), cardGlobal_array.get()));

    if (scrollView_) scrollView_->removeFromParent();
    scrollView_ = MyScrollView::create(eng::Size(Rules::kPageWidth, Rules::kPageHeight), nullptr);
    scrollView_->setDirection(kMyScrollViewDirectionHorizontal);
    scrollView_->ignoreAnchorPointForPosition(false);
    scrollView_->setAnchorPoint(eng::Point(0, 0));
    scrollView_->setPosition(layout::designPoint(kListCorner));
    // The scroll view reports back to this bag, and scrollViewMoveOver then settles the list on a
    // page.
    scrollView_->setDelegate(this);
    scrollView_->setBounceable(false);
    addChild(scrollView_);

    // Each refresh overwrites the shared description with its own tab's prompt. The map treasures
    // come last, and are the only ones shown, so that their prompt is the one left on screen.
    refreshPropsScrollUI(layers_[2].get(), lists_[2].get(), false);
    refreshPropsScrollUI(layers_[3].get(), lists_[3].get(), false);
    refreshPropsScrollUI(layers_[1].get(), lists_[1].get(), false);
    refreshPropsScrollUI(layers_[0].get(), lists_[0].get(), true);
}

// Rebuilds one tab's cells from its records and drops the current selection. With show set, it
// also brings the tab into the scroll view at the first page. A null layer or list leaves
// everything as it was.
void MapSpecialty::refreshPropsScrollUI(eng::Layer* layer, eng::Array* records, bool show) {
    if (!layer || !records) return;
    const int tab = layer->getTag();
    layer->removeAllChildren();
    // The layer is a whole number of pages wide, so a partly filled last page can still be
    // scrolled fully into view.
    layer->setContentSize(eng::Size(Rules::kPageWidth * static_cast<float>(Rules::pages(records->count())), Rules::kPageHeight));
    const eng::Point corner = layout::designPoint(kListCorner);
    for (std::size_t i = 0; i < records->count(); ++i) {
        const auto* record = records->at<eng::Dictionary>(i);
        if (!record) continue;
        const int n = static_cast<int>(i) + 1;
        const int id = record->intForKey("id");
        const int qty = record->intForKey("qty");
        PropsBox* cell = tab == Rules::kSpecialties    ? PropsBox::createSpecialty(id, qty, false, kSpecialtyCellKind, -1)
                         : tab == Rules::kSpiritStones ? PropsBox::createLingShi(id, qty)
                                                       : PropsBox::createPropsNum(id, qty, kTreasureCellKind, false);
        if (!cell) continue;
        // Specialty cells are tagged by position, because discarding removes the record at that
        // place in the list. Cells of the other tabs are tagged by id, which lets jiJieRefresh
        // find a card again after its position has changed.
        cell->setTag(tab == Rules::kSpecialties ? n : id);
        // The button inside the cell carries the position on every tab, and selectProps compares
        // these tags to recognise a second tap on the same cell.
        cell->menuItem->setTag(n);
        cell->menuItem->setCallback(eng::bindWeak(this, &MapSpecialty::selectProps));
        if (auto* menu = dynamic_cast<VisibleRectMenu*>(cell->getMenu())) {
            // The menu is given the list window's corner and size, which are fixed on screen,
            // while the cell itself moves with the scrolled layer.
            menu->settingVisibleRect(static_cast<int>(corner.x), static_cast<int>(corner.y),
                                     static_cast<int>(Rules::kPageWidth), static_cast<int>(Rules::kPageHeight));
        }
        cell->setPosition(Rules::cellPoint(n, tab));
        layer->addChild(cell);
    }
    // The old cells are gone, so a kept selection would name a removed cell or, with position
    // tags, a different item.
    selection_ = 0;
    selectedSpecialty_ = 0;
    description_->setString(prompt(tab));
    if (show) showTab(tab);
}

void MapSpecialty::showTab(int tab) {
    eng::Layer* layer = tabLayer(tab);
    eng::Array* records = list(tab);
    if (!scrollView_ || !layer || !records) return;
    // The layer is handed over only if it is not already in the scroll view. After a refresh of
    // the tab on screen, only the inset, the touch setting and the offset need updating.
    if (layer->getParent() != scrollView_) {
        if (layer->getParent()) layer->removeFromParent();
        scrollView_->setContainer(layer);
    }
    scrollView_->updateInset();
    pageOffset_ = 0;
    // A list that fits on one page does not scroll, so exactly kCellsPerPage records still leave
    // touch off.
    scrollView_->setTouchEnabled(records->count() > static_cast<std::size_t>(Rules::kCellsPerPage));
    scrollView_->setContentOffset(eng::Point(0, 0));
}

PropsBox* MapSpecialty::cellOf(int tab, int nodeTag) const {
    eng::Layer* layer = tabLayer(tab);
    // A tag of 0 stands for no selection and finds no cell.
    return layer && nodeTag != 0 ? dynamic_cast<PropsBox*>(layer->getChildByTag(nodeTag)) : nullptr;
}

PropsBox* MapSpecialty::selectedCell() const { return cellOf(tab_, selection_); }

// The selected cell is looked up in the layer of tab_, so this must run while tab_ still names the
// tab where the selection was made.
void MapSpecialty::clearSelection() {
    if (PropsBox* cell = selectedCell()) cell->menuItem->unselected();
    selection_ = 0;
    selectedSpecialty_ = 0;
}

// ---- Tabs, selection, pages ----

void MapSpecialty::mapBattleMenu(eng::Object* sender) {
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    if (!item) return;
    const int tab = item->getTag();
    // The current tab stays highlighted and changes nothing.
    if (tab == tab_) {
        // The highlight is set again because the tap itself may have changed the item's look.
        item->selected();
        return;
    }
    if (!scrollView_ || !validTab(tab)) return;
    item->selected();
    for (int k = 1; k <= Rules::kTabCount; ++k)
        if (k != tab) tabItems_[k - 1]->unselected();
    description_->setFontSize(tab == Rules::kSpecialties ? kSpecialtyTabFont : kTabFont);
    buttons_->getChildByTag(kUseTag)->setVisible(tab == Rules::kMapTreasures || tab == Rules::kBattleTreasures);
    buttons_->getChildByTag(kDiscardTag)->setVisible(tab == Rules::kSpecialties);
    buttons_->getChildByTag(kDetailTag)->setVisible(tab == Rules::kSpiritStones);
    // Clearing comes before tab_ changes. In the other order, the old tag would be looked up in
    // the new tab's layer and the old cell would stay highlighted.
    clearSelection();
    tab_ = tab;
    description_->setString(prompt(tab));
    showTab(tab);
}

// Makes the tapped cell the only highlighted one and shows its text. A second tap on the same cell
// keeps it selected and does not advance the tutorial.
void MapSpecialty::selectProps(eng::Object* sender) {
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    if (!item) return;
    const int n = item->getTag();
    PropsBox* previous = selectedCell();
    if (previous && previous->menuItem->getTag() == n) {
        previous->menuItem->selected();
        return;
    }
    if (previous) previous->menuItem->unselected();
    item->selected();
    // The cell is two levels above its button: item, then menu, then PropsBox.
    auto* cell = dynamic_cast<PropsBox*>(item->getParent() ? item->getParent()->getParent() : nullptr);
    if (!cell) return;
    // For specialties, selection_ holds a position, so the product id needed by the discard
    // request and the demand reply is kept separately.
    if (tab_ == Rules::kSpecialties) selectedSpecialty_ = cell->id;
    selection_ = cell->getTag();
    eng::log("-----------------------%d", selection_);
    // A specialty's text is looked up in the product table by id; the other kinds carry theirs in
    // the cell.
    description_->setString(tab_ == Rules::kSpecialties ? productComment(cell->id) : cell->description);
    if (newbieLayoutId_int > 0 && tutorial_) listener()->links.tutorialNextLayout(tutorial_);
}

void MapSpecialty::scrollViewMoveOver(MyScrollView* view) {
    if (!view) return;
    // The page is chosen from where the list stopped and from pageOffset_, the page offset before
    // the move. pageOffset_ is then updated, so that the next move is measured from the new page.
    const float next = Rules::snappedPage(view->getContentOffset().x, pageOffset_);
    view->setContentOffsetInDuration(eng::Point(next, 0), kPageSeconds);
    pageOffset_ = next;
}

// ---- The action button ----

void MapSpecialty::useButtons(eng::Object*) {
    // The use, discard and detail buttons all land here. The action follows tab_ rather than the
    // pressed button, which works because each tab shows just its own button.
    MyListener* l = listener();
    if (selection_ == 0) {
        l->addPopBox(kChooseFirst[tab_ - 1]);
        return;
    }
    switch (tab_) {
        case Rules::kMapTreasures: useMapTreasure(); return;
        case Rules::kBattleTreasures: l->addPopBox(kNotInBattle); return;
        case Rules::kSpecialties:
            l->addWarnBox(kDiscardQuestion, eng::bindWeak(this, &MapSpecialty::discardSpecial));
            return;
        default: break;
    }
    const PropsBox* cell = selectedCell();
    if (!cell) return;
    // Only the spirit stone tab gets this far. Stones with ids from kFirstUniversalStone upwards
    // get a short text, and the others open the card screen if its link is set.
    if (cell->id >= Rules::kFirstUniversalStone) {
        l->addPopBox(kUniversalStone);
        return;
    }
    ScreenLinks& links = l->links;
    eng::Node* screen = links.cardsIntroduce ? links.cardsIntroduce(cell->id, cell->level, cell->star, cell->experience,
                                                                    cell->hierarchy, true, 0, true)
                                             : nullptr;
    if (screen) addChild(screen, kCardScreenZ);
}

void MapSpecialty::sendRegistered(const char* tag, const std::string& body) {
    // The registry slot is set again before each request, so that it names this bag while the
    // reply is awaited.
    listener()->registry.mapSpecialty = this;
    listener()->sendRequest(serverUrl_str + tag, tag, true, body);
}

// ---- Discarding a specialty ----

void MapSpecialty::discardSpecial(eng::Object* sender) {
    eng::KeepAlive alive(this);
    WarnBox::closeHolding(sender);
    // The id and the position are copied before sending, because a tab change during the wait
    // clears selection_ and selectedSpecialty_. The reply handler works from these copies.
    discardingId_ = selectedSpecialty_;
    discardingPosition_ = selection_;
    RequestParam params;
    params.addParam("specialId", std::to_string(selectedSpecialty_));
    sendRegistered(kDiscardRequestTag, params.toString("&"));
}

void MapSpecialty::discardSpecialCloseCall(eng::Dictionary*) {
    eng::KeepAlive alive(this);
    // The cell named when the request left: a tab change since then cleared the selection.
    const int id = discardingId_;
    const int position = discardingPosition_;
    discardingId_ = discardingPosition_ = 0;
    if (eng::Array* specials = UserInfo::shareSingleton()->specials.get()) {
        for (std::size_t i = 0; i < specials->count(); ++i) {
            // Only the first matching entry is removed. Leaving the loop right after the removal
            // also means that the shifted indexes are not used.
            if (eng::readInt(specials->objectAtIndex(i)) != id) continue;
            specials->removeObjectAtIndex(i);
            break;
        }
    }
    eng::Array* records = lists_[Rules::kSpecialties - 1].get();
    // Positions count from 1, so position 3 removes index 2. If the list changed in the meantime
    // and the position no longer fits, the list is left alone and a line is logged.
    if (position >= 1 && static_cast<std::size_t>(position) <= records->count()) {
        records->removeObjectAtIndex(static_cast<std::size_t>(position - 1));
    } else {
        eng::log("丢弃特产：位置 %d 不在列表中", position);
    }
    clearSelection();
    // The cells are rebuilt so that their position tags match the shortened list. The layer goes
    // on screen only if the specialty tab is still open; otherwise the tab being viewed stays in
    // place.
    refreshPropsScrollUI(layers_[Rules::kSpecialties - 1].get(), records, tab_ == Rules::kSpecialties);
}

// ---- Demand cities ----

void MapSpecialty::urbanDemandServerReturns(eng::Dictionary* reply) {
    const eng::Array* cities = reply ? reply->get<eng::Array>("specialCities") : nullptr;
    if (!cities || cities->empty()) {
        listener()->addPopBox(kNetworkFault);
        description_->setString(kDemandFault);
        return;
    }
    bool shown = false;
    for (const auto& object : *cities) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(object.get());
        if (!entry) continue;
        const int id = entry->intForKey("id");
        const std::string text = Rules::demandText(entry->get<eng::Array>("cities"), posGlobal_array.get());
        eng::Dictionary* demand = eng::Dictionary::create();
        demand->setDouble(id, "id");
        demand->setObject(eng::String::create(text), "xuqiu");
        demands_->addObject(demand);
        // The player may have changed the tab or the selection while waiting, so the text is shown
        // only if this id is still the selected specialty. The shown flag stops a repeated id from
        // setting it twice.
        if (!shown && tab_ == Rules::kSpecialties && selectedSpecialty_ == id && selection_ != 0) {
            description_->setString(text);
            shown = true;
        }
    }
}

// ---- Spirit stones after the card screen ----

void MapSpecialty::jiJieRefresh() {
    eng::KeepAlive alive(this);
    // Taken before the refresh, which resets selection_ to 0. On this tab the value is a card id
    // and stays valid when the list order changes.
    const int selectedCard = tab_ == Rules::kSpiritStones ? selection_ : 0;
    // Saved because showing the refreshed tab scrolls it back to the start.
    const float keptX = scrollView_ ? scrollView_->getContentOffset().x : 0;
    const UserInfo* info = UserInfo::shareSingleton();
    eng::Array* records = Rules::spiritStoneRecords(info->universalSouls.get(), info->cards.get(), cardGlobal_array.get());
    lists_[Rules::kSpiritStones - 1].reset(records);
    const bool shown = tab_ == Rules::kSpiritStones;
    refreshPropsScrollUI(layers_[Rules::kSpiritStones - 1].get(), records, shown);
    if (!shown || !scrollView_) return;
    int position = 0;
    for (std::size_t i = 0; i < records->count() && selectedCard != 0; ++i) {
        const auto* record = records->at<eng::Dictionary>(i);
        // Position 0 means that the card has no record any more, or that nothing was selected.
        if (record && record->intForKey("id") == selectedCard) position = static_cast<int>(i) + 1;
    }
    if (PropsBox* cell = position ? cellOf(Rules::kSpiritStones, selectedCard) : nullptr) {
        // Activating the button runs selectProps, which restores the highlight, selection_ and the
        // description in one go.
        cell->menuItem->activate();
        if (position >= Rules::kCellsPerPage + 1) {
            // The integer division gives the zero-based page. The first cell of the second page,
            // at position kCellsPerPage + 1, gives page 1 and an offset of -kPageWidth.
            pageOffset_ = -Rules::kPageWidth * static_cast<float>((position - 1) / Rules::kCellsPerPage);
            scrollView_->setContentOffset(eng::Point(pageOffset_, 0));
        }
        return;
    }
    // With no card to return to, the list goes back to where it stood before the refresh.
    pageOffset_ = keptX;
    scrollView_->setContentOffset(eng::Point(keptX, 0));
}

// ---- Closing ----

void MapSpecialty::exitFairClose(eng::Object* sender) {
    // Disabling the button stops a second tap during the fade from starting another scene change.
    if (auto* item = dynamic_cast<eng::MenuItem*>(sender)) item->setEnabled(false);
    closeToMap();
}

void MapSpecialty::closeToMap() {
    // Holds the bag until this method ends, since replacing the scene may drop the last other
    // reference to it.
    eng::KeepAlive alive(this);
    if (scrollView_) scrollView_->removeFromParent();
    // The pointer is cleared along with the removal, because the bag can live on during the fade
    // and its other methods test scrollView_ before using it.
    scrollView_ = nullptr;
    if (newbieLayoutId_int > 0 && tutorial_) listener()->links.tutorialNextLayout(tutorial_);
    listener()->removeMyUnusedTextures();
    eng::Director::instance().replaceSceneWithFade(MainMapLayer::scene(), kCrossFade);
}
