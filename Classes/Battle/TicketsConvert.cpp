// The ticket exchange: the grid of low treasures, the quantity dialog and the exchange.
#include "Battle/TicketsConvert.h"

#include <array>
#include <string>
#include <vector>

#include "Battle/DuelPopupReply.h"
#include "Battle/DuelPopupRules.h"
#include "Battle/DuelQuantityDialog.h"
#include "Battle/HallWallet.h"
#include "Battle/ImmortalAssembly.h"
#include "Frame/CheckedFormat.h"
#include "Frame/GlobalNodeHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/Saturating.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Frame/VelaSFSListener.h"
#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
eng::Size windowSize() { return eng::Director::instance().winSize(); }

const eng::Color3B kTextColour{80, 30, 30};
const eng::Point kCorner{0, 0};
constexpr float kGridHeight = 555;
constexpr int kGridZ = 3, kCloseZ = 5, kTextZ = 3, kExchangeZ = 2, kExchangePriority = -150;

// A grid cell, from its lower-left corner.
const eng::Point kPropAt{25, 32}, kNameAt{73, 142}, kCountAt{128, 17};

// The dialog's plates and their "x1", "x10", "x100".
const std::array<eng::Point, 3> kPlates = {{{127, 107}, {284, 107}, {450, 107}}};
const std::array<eng::Point, 3> kPlateTexts = {{{135, 110}, {297, 110}, {455, 110}}};

// The layout's vertical stretch: a quarter of the window's height beyond the design's.
float stretch() { return (windowSize().height - layout::kDesignHeight) / 4; }
}  // namespace

TicketsConvert* TicketsConvert::create() { return eng::makeAutoreleased<TicketsConvert>(); }

TicketsConvert::~TicketsConvert() { ScreenRegistry::leave(listener()->registry.ticketsConvert, this); }

// Builds the popup from back to front: blocker, background, pictures, close and exchange menus,
// then the grid. The grid comes last because it reads exchangeable_, which is filled just before
// it. A null hall is allowed and shows 0 tickets.
bool TicketsConvert::init() {
    if (!eng::Layer::init()) return false;
    listener()->registry.ticketsConvert = this;
    const eng::Size w = windowSize();
    const float q = stretch();
    ModalShape::addBlocker(this, 0);
    global_createBg_title(this, "InterfaceUI/ControlPic/InterfaceBg1.png", "ImmortalWitsPic/TicketsConvertTitle.png");
    ImmortalAssembly* hall = HallWallet::hall();
    const std::string tickets = std::to_string(hall ? hall->ticketCount : 0);
    // The rows are picked out again by position further down: 0 is the backdrop, 4 the
    // introduction plate, 5 the ticket label, which itself sits inside row 3. Inserting or
    // reordering a row means changing those indices as well.
    const layout::Placed frame = layout::place(
        this, {
                  layout::picture("InterfaceUI/ControlPic/Backdrop4.png", {320, 510 + q}).inDesign(),
                  layout::picture("InterfaceUI/ControlPic/LeftArrow.png", {28, w.height / 2}, 1),
                  layout::picture("InterfaceUI/ControlPic/RightArrow.png", {w.width - 28, w.height / 2}, 1),
                  layout::picture("ImmortalWitsPic/TicketsConvert.png", {w.width / 2, w.height - 135}),
                  layout::picture("ImmortalWitsPic/IntroduceBg.png", {320, 130 - q}).inDesign(),
                  // The ticket count on the centre of its plate.
                  layout::label(tickets.c_str(), "Arial", 24, {0, 0}, 1, kTicketLabelTag).fromCentre().inside(3),
              });
    // Stretched unevenly, which a row's one scale does not say.
    frame.at(0)->setScaleX(1.15f);
    frame.at(0)->setScaleY(1.1f);
    frame.at(4)->setScaleY(0.8f);
    tickets_ = frame.get<eng::LabelTTF>(5);

    const layout::Placed close = layout::place(
        this, {layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png",
                              {w.width - 45, w.height - 45}),
               layout::label("", "Arial", 26, {320, 200 - q}, kTextZ).inDesign().withColour(kTextColour)},
        layout::MenuPlacement(kCloseZ));
    // The name label starts empty, as does the description label made below.
    // clickProductButtonAfter fills both, and an exchange that uses up the chosen treasure blanks
    // them again.
    close.get<eng::MenuItem>(0)->setTarget(this, &TicketsConvert::deleteParentClassLayer);
    name_ = close.get<eng::LabelTTF>(1);
    description_ = eng::LabelTTF::create("", "Arial", 26, {380, 300}, eng::TextHAlignment::Left,
                                         eng::TextVAlignment::Center);
    description_->setColor(kTextColour);
    description_->setPosition(layout::designPoint(270, 110 - q));
    addChild(description_, kTextZ);

    // The exchange button, and a strip that keeps taps at the bottom from the grid below.
    // The button before the strip: a tap on it is the button's.
    const layout::Placed exchange = layout::place(
        this,
        {layout::button("InterfaceUI/TitlePic/FSTExchange0.png", "InterfaceUI/TitlePic/FSTExchange1.png", {522, 85 - q})
             .inDesign()},
        layout::MenuPlacement(kExchangeZ, kExchangePriority));
    exchange.get<eng::MenuItem>(0)->setTarget(this, &TicketsConvert::clickExchangeButtonAfter);
    // The strip gets no target, so a tap on it does nothing. It covers the window's full width
    // from y 0 to 150, the exchange button included, which is why the order of the two in the menu
    // matters.
    auto* strip = eng::MenuItem::createWithSize({w.width, 150});
    strip->setAnchorPoint(kCorner);
    strip->setPosition({0, 0});
    exchange.menu->addChild(strip);

    UserInfo* player = UserInfo::shareSingleton();
    // Must be set before the grid is built, since cteateScrollViewTalisman reads the count without
    // a null check.
    exchangeable_.reset(duelpopups::exchangeableTreasures(player->userTreasures.get(), propsGlobal_array.get()));
    cteateScrollViewTalisman();
    return true;
}

// ---- The grid ----

void TicketsConvert::cteateScrollViewTalisman() {
    // Makes the method repeatable: the old grid goes first, and on the first call there is none to
    // remove. From here until it is set again below, gridMenu_ still refers to the old grid's menu
    // and must not be used.
    removeChildByTag(kGridTag);
    const int n = static_cast<int>(exchangeable_->count());
    const float q = stretch();
    eng::Layer* content = eng::Layer::create();
    content->setTag(kContentTag);
    content->setContentSize({duelpopups::gridContentWidth(n), kGridHeight});
    MyScrollView* view = MyScrollView::create({duelpopups::kGridPageWidth, kGridHeight}, content);
    view->setDirection(kMyScrollViewDirectionHorizontal);
    view->setDelegate(this);
    view->setPosition(layout::designPoint(46, 242 + q));
    addChild(view, kGridZ, kGridTag);
    // A rebuilt grid starts at its first page, whatever page was shown before, so page_ has to
    // follow the new view.
    page_ = 0;

    MyMenu* menu = MyMenu::create();
    menu->highPriority = true;  // before the popup's own blocker
    layout::menuAtOrigin(menu);
    // The cells lie on a content wider than one page, so the menu is given the view's rectangle to
    // keep cells scrolled out of sight from taking taps.
    menu->settingVisibleRect(view->getViewRect());
    content->addChild(menu, 1);
    gridMenu_ = menu;
    // gridCell counts cells from 1 while the array counts from 0, hence k for the place and k - 1
    // for the entry. The cast is not checked, so the list may hold nothing but dictionaries.
    for (int k = 1; k <= n; ++k) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(exchangeable_->objectAtIndex(static_cast<std::size_t>(k - 1)));
        const int id = entry->intForKey("id");
        const eng::Point at = duelpopups::gridCell(k);
        auto* button = eng::MenuItemImage::create("InterfaceUI/ControlPic/PropsBox0.png", "InterfaceUI/ControlPic/PropsBox1.png");
        button->setAnchorPoint(kCorner);
        button->setPosition(at);
        button->setTarget(this, &TicketsConvert::clickProductButtonAfter);
        // The treasure's id is the button's tag. clickProductButtonAfter reads the choice from it
        // and finds the previously chosen button by it. An id of 0 could not be chosen, because
        // chosen_ uses 0 for no choice.
        menu->addChild(button, 0, id);
        // Pictures and count go on the content, not into the button, with z 3 to 5 above the
        // menu's 1. The count label's tag is kCountLabelBase plus the id, so treasure 12 has label
        // 10012, and exchangeRequestCompleteCallBack finds it that way. Its anchor is the
        // lower-right corner, so longer numbers grow to the left.
        layout::place(content, {
                                   layout::picture(numberedName("OtherPic/PropPic/Prop%d.png", id).c_str(),
                                                   {at.x + kPropAt.x, at.y + kPropAt.y}, 3, layout::kNoTag, kCorner),
                                   layout::picture(numberedName("OtherPic/PropNamePic/PropName%d.png", id).c_str(),
                                                   {at.x + kNameAt.x, at.y + kNameAt.y}, 4),
                                   // Kept as it always was: the bare count here, "x%d" once an
                                   // exchange changed it.
                                   layout::label(std::to_string(entry->intForKey("quantity")).c_str(), "Arial", 22,
                                                 {at.x + kCountAt.x, at.y + kCountAt.y}, 5, kCountLabelBase + id,
                                                 {1, 0}),
                               });
    }
}

// Snaps the grid to a whole page: pageAfterDrag picks the page from the old page, the offset and
// the page count, then the view glides to that many page widths. The vertical offset is passed
// through unchanged.
void TicketsConvert::scrollViewMoveOver(MyScrollView* view) {
    const int pages = static_cast<int>(view->getContentSize().width / duelpopups::kGridPageWidth);
    const eng::Point offset = view->getContentOffset();
    page_ = duelpopups::pageAfterDrag(page_, static_cast<int>(offset.x), pages);
    view->setContentOffsetInDuration({duelpopups::kGridPageWidth * static_cast<float>(page_), offset.y},
                                     MyScrollView::kAnimatedMoveSeconds);
}

// Looks the entry up by id on each call instead of keeping a pointer, so a row removed from the
// list is never reached through a stale one. Callers must handle null, which also means nothing is
// chosen.
eng::Dictionary* TicketsConvert::chosenEntry() const {
    return chosen_ == 0 ? nullptr : findRow(exchangeable_.get(), chosen_);
}

void TicketsConvert::clickProductButtonAfter(eng::Object* sender) {
    auto* button = dynamic_cast<eng::MenuItem*>(sender);
    if (!button) return;
    // Done before the check for an unchanged choice, so tapping the chosen cell again leaves it
    // highlighted.
    button->selected();
    if (button->getTag() == chosen_) return;
    // With no earlier choice, or after a rebuild, there may be no button to release; the cast then
    // yields null and the step is skipped.
    if (auto* previous = dynamic_cast<eng::MenuItem*>(gridMenu_ ? gridMenu_->getChildByTag(chosen_) : nullptr))
        previous->unselected();
    chosen_ = button->getTag();
    const eng::Dictionary* entry = chosenEntry();
    name_->setString(entry ? entry->stringForKey("name") : "");
    description_->setString(entry ? entry->stringForKey("memo") : "");
}

// ---- Exchanging ----

void TicketsConvert::clickExchangeButtonAfter(eng::Object*) {
    const eng::Dictionary* entry = chosenEntry();
    if (!entry) {
        listener()->addPopBox("请选择需要兑换的物品");
        return;
    }
    // The owned amount decides which steps the dialog offers: with 37 pieces the flags for 1 and
    // 10 are true and the one for 100 is false.
    const int owned = entry->intForKey("quantity");
    DuelQuantityDialog::Spec spec;
    spec.layerTag = kDialogTag;
    spec.title = "ImmortalWitsPic/dhmpZT.png";
    spec.plate = "ImmortalWitsPic/fbdhbox.png";
    spec.plates = kPlates;
    spec.texts = kPlateTexts;
    spec.textSize = 20;
    spec.platePicture = numberedName("OtherPic/PropPic/Prop%d.png", chosen_);
    spec.choices = {{
        {1, "InterfaceUI/Mall/buyZ1.png", "InterfaceUI/Mall/buyZ1.png", true, "x1"},
        {10, "InterfaceUI/Mall/buyZ10.png", "InterfaceUI/Mall/buyNum10.png", owned > 9, "x10"},
        {100, "InterfaceUI/Mall/buyZ100.png", "InterfaceUI/Mall/yibai.png", owned > 99, "x100"},
    }};
    // Both callbacks are bound weakly, so the dialog does not keep this popup alive.
    DuelQuantityDialog::open(this, spec, eng::bindWeak(this, &TicketsConvert::clickExchangeRequest),
                             eng::bindWeak(this, &TicketsConvert::closeExchangeLayer));
}

void TicketsConvert::closeExchangeLayer(eng::Object*) { removeChildByTag(kDialogTag); }

// The amount is the tag of the tapped dialog button. Nothing is deducted here: the request only
// records what was asked, and the counts change once exchangeRequestCompleteCallBack has an
// accepted reply.
void TicketsConvert::clickExchangeRequest(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button || chosen_ == 0) return;
    requested_ = button->getTag();
    // Raised before sending, so that the flag already stands when the reply is matched against it.
    exchangeAsked_ = true;
    eng::Dictionary* params = eng::Dictionary::create();
    params->setObject(eng::Integer::create(chosen_), "id");
    params->setObject(eng::Integer::create(requested_), "num");
    VelaSFSListener::sharedListener()->sendSFSExtensionMessage("room.exchangeTicket", params);
}

// Keeps three places in step: this popup's label, the hall's number and the hall's fighter record,
// which holds the count as text. Without a hall only the label changes.
void TicketsConvert::showTickets(int tickets) {
    const std::string text = std::to_string(tickets);
    tickets_->setString(text);
    ImmortalAssembly* hall = HallWallet::hall();
    if (!hall) return;
    hall->ticketCount = tickets;
    if (eng::Dictionary* record = hall->fighterRecord()) record->setString(text, "ticket");
}

// A reply that is not accepted ends here with the dialog, tickets and quantities untouched. The
// key is spelled the same in the required list and in the read below, and the two must stay equal.
void TicketsConvert::exchangeRequestCompleteCallBack(eng::Dictionary* event) {
    eng::Dictionary* params = DuelPopupReply::accepted(event, {"addedTiclet"}, &exchangeAsked_, "入场券兑换");
    if (!params) return;
    const int added = params->intForKey("addedTiclet");
    removeChildByTag(kDialogTag);
    ImmortalAssembly* hall = HallWallet::hall();
    // The sum saturates instead of overflowing an int. With 7 tickets in the hall and 3 added, all
    // three places become 10; without a hall the sum starts from 0.
    showTickets(Saturating::toInt(Saturating::sum(hall ? hall->ticketCount : 0, added)));
    // Has to run before the branch below, which may reset chosen_ to 0.
    listener()->useProps(chosen_, requested_);

    if (eng::Dictionary* entry = chosenEntry()) {
        // From 12 pieces, exchanging 10 leaves 2, and only that cell's label is rewritten, as x2.
        // From 10 pieces nothing is left, so the row is dropped and the grid rebuilt, because the
        // later cells move up.
        const int left = entry->intForKey("quantity") - requested_;
        if (left > 0) {
            entry->setDouble(left, "quantity");
            auto* grid = dynamic_cast<MyScrollView*>(getChildByTag(kGridTag));
            if (auto* count = dynamic_cast<eng::LabelTTF*>(
                    grid ? grid->getContainer()->getChildByTag(kCountLabelBase + chosen_) : nullptr))
                count->setString(CheckedFormat::formatted("x%d", {left}));
        } else {
            // The list may hold the last reference to the entry, so entry is not touched after
            // this. The choice is cleared before the rebuild, as its treasure no longer has a
            // cell.
            exchangeable_->removeObject(entry);
            chosen_ = 0;
            name_->setString("");
            description_->setString("");
            cteateScrollViewTalisman();
        }
    }
    listener()->addPopBox(CheckedFormat::formatted("获得 %d 张入场券", {added}));
}

void TicketsConvert::deleteParentClassLayer(eng::Object*) {
    // The hall is refreshed first; removal comes last because it can destroy this popup.
    if (ImmortalAssembly* hall = HallWallet::hall()) hall->sxdhRefreshLabel();
    removeFromParent();
}
