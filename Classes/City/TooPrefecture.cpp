/*
 * Runs a screen on which the player donates one carried specialty per visit. init copies the ids
 * already given into donated_, draws the frame and the bar from it, and leaves the grid to a short
 * timer. A tap on a cell only records the choice; the donate button checks it and sends the
 * request, and tributeCallBack alone changes the badge, the count, the bar and the carried list
 * once the server agrees. The grid and its container are raw pointers, null before the timer fires
 * and again after closing, so code that reaches for them tests them first.
 */
#include "City/TooPrefecture.h"

#include <string>
#include <vector>

#include "City/TradeRules.h"
#include "City/WholeNumber.h"
#include "City/TradeScreenParts.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "Other/Layout.h"
#include "Other/MyScrollView.h"
#include "Other/PropsBox.h"
#include "Other/RuleLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"

namespace {

// ---- Layout ----
enum PictureRow { kBackgroundRow, kTitleRow, kDialogRow, kPanelRow, kLeftArrowRow, kRightArrowRow };
// The rows must stay in the order of PictureRow, because addLayout fetches both arrows from the
// placed result by enumerator.
const std::vector<layout::Row> kPictures = {
    layout::picture("InterfaceUI/TaiyiPic/taiyiBg.png", {0, 0}).fromCentre(),
    layout::picture("InterfaceUI/TitlePic/TyfTitle.png", {0, 45}).fromTopCentre(),
    layout::picture("InterfaceUI/TitlePic/TyfDialog.png", {0, 125}).fromTopCentre(),
    layout::picture("InterfaceUI/TaiyiPic/taiyiBg2.png", {0, -50}).fromCentre(),
    // The arrows stand at the middle of the window's side edges, placed once the window is known.
    layout::picture("InterfaceUI/TaiyiPic/arrowLeft.png", {30, 0}, 0, TooPrefecture::kLeftArrowTag).hidden(),
    layout::picture("InterfaceUI/TaiyiPic/arrowRight.png", {30, 0}, 0, TooPrefecture::kRightArrowTag).hidden(),
};
enum ButtonRow { kCloseRow, kHelpRow };
const std::vector<layout::Row> kButtons = {
    layout::button("InterfaceUI/ControlPic/Close3Bt1.png", "InterfaceUI/ControlPic/Close3Bt2.png", {45, 45}).fromTopRight(),
    layout::button("InterfaceUI/GuessCardPic/GuessCardHelp0.png", "InterfaceUI/GuessCardPic/GuessCardHelp1.png",
                   {50, 57}).fromTopLeft(),
};
const std::vector<layout::Row> kDonate = {
    layout::button("InterfaceUI/TaiyiPic/donateBt1.png", "InterfaceUI/TaiyiPic/donateBt2.png", {0, 80}).fromBottomCentre(),
};
constexpr int kButtonsZ = 5;
constexpr float kArrowY = -50;  // from the window centre

constexpr float kBarBelowTop = 205;
const std::vector<layout::Row> kBarBack = {
    layout::picture("InterfaceUI/TaiyiPic/taiyiProBg.png", {0, kBarBelowTop}).fromTopCentre(),
};
const char* const kBar = "InterfaceUI/TaiyiPic/taiyiPro.png";
const char* const kMark = "InterfaceUI/TaiyiPic/progressBox.png";
// Mark i stands at 123 + 112 * i from the left edge of the bar's backdrop, so the five marks fall
// at 123, 235, 347, 459 and 571.
constexpr float kFirstMark = 123, kMarkStep = 112, kMarkNumberShiftX = 5, kMarkNumberShiftY = 18;
constexpr int kMarks = 5;
const char* const kCountBack = "InterfaceUI/TaiyiPic/taiyiBg3.png";
constexpr float kCountFont = 23;
constexpr float kGridDelay = 0.1f;

const eng::Size kGridSize{510, 530};
const eng::Point kGridAt{60, 190};  // design
// Nine cells are three columns at x 30, 190 and 350 and three rows at y 330, 170 and 10. The code
// that steps through the places has the 3 written in, so changing this number alone would break
// the page layout.
constexpr int kPerPage = 9;
constexpr float kFirstX = 30, kTopY = 330, kCellStep = 160;
const eng::Point kBadgeFromCell{114, 35};
constexpr int kPalaceMenuKind = 2;
constexpr float kBlockerInset = 65, kBlockerHeightShare = 7.0f / 8.0f;
const char* const kDonatedBadge = "InterfaceUI/ControlPic/HasDonated.png";
const char* const kCarriedBadge = "InterfaceUI/ControlPic/CanDonate.png";
const char* const kLackingBadge = "InterfaceUI/ControlPic/TemporaryLack.png";
const eng::Rect kDonatedFrame{0, 0, 45, 46};
constexpr int kHelpZ = 100;

// ---- Texts ----
const char* const kOnePerVisit = "每次最多只能进贡一件特产，欢迎下次再来！";
const char* const kAlreadyGiven = "此特产已进贡！";
const char* const kNotCarried = "您没有此特产！";
const char* const kThanksText = "      恭喜您!";
const char* const kDonated = "恭喜!进贡成功";
const char* const kTributeFailed = "进贡失败,请重试";

// The casts come before the division: 7 donations of 25 give 28, where whole-number division would
// give 0 for everything below 25.
float percentOf(std::size_t donated) {
    return static_cast<float>(donated) / static_cast<float>(TooPrefecture::kFullDonations) * 100.0f;
}
}  // namespace

// If the layer can't be created the scene still comes back, only empty, so a non-null result
// doesn't prove that the screen exists.
eng::Scene* TooPrefecture::scene(eng::Array* donatedIds) {
    eng::Scene* scene = eng::Scene::create();
    if (TooPrefecture* layer = create(donatedIds)) scene->addChild(layer);
    return scene;
}

TooPrefecture* TooPrefecture::create(eng::Array* donatedIds) { return eng::makeAutoreleased<TooPrefecture>(donatedIds); }

TooPrefecture::~TooPrefecture() {
    ScreenRegistry::leave(listener()->registry.tooPrefecture, this);
    listener()->removeTexturesScheduler();
}

// donated_ must be filled before addProgress, which reads its count, and before the timer builds
// the grid, which picks badges from it. A null list leaves an empty array, not a null one, so
// isDonated and the bar need no test of their own.
bool TooPrefecture::init(eng::Array* donatedIds) {
    if (!eng::Layer::init()) return false;
    listener()->registry.coinAnGoldLayer = nullptr;
    listener()->registry.tooPrefecture = this;
    tradeparts::addNoticeBar(this);
    donated_ = eng::Array::create();
    if (donatedIds) {
        for (const auto& entry : *donatedIds) {
            const std::optional<int> id = wholeNumber(entry.get());
            // An entry that isn't a whole number is dropped here, so it neither adds to the bar
            // nor marks a cell as donated.
            if (!id) {
                eng::log("太乙府：已进贡的特产不是整数，跳过");
                continue;
            }
            donated_->addObject(eng::Integer::create(*id));
        }
    }
    addLayout();
    addProgress();
    // Until this fires, grid_ and container_ are null and cell() answers null for every id.
    scheduleOnce("TooPrefecture::creatingFillSpecialty", [this](float) { creatingFillSpecialty(); }, kGridDelay);
    return true;
}

void TooPrefecture::addLayout() {
    const eng::Size w = eng::Director::instance().winSize();
    const layout::Placed pictures = layout::place(this, kPictures);
    // These positions replace the ones in the table, since the middle of the side edges depends on
    // the window's height. Both arrows stay hidden until creatingFillSpecialty or showArrows
    // decides otherwise.
    pictures.at(kLeftArrowRow)->setPosition(30, w.height / 2 + kArrowY);
    pictures.at(kRightArrowRow)->setPosition(w.width - 30, w.height / 2 + kArrowY);
    const layout::Placed buttons = layout::place(this, kButtons, layout::MenuPlacement(kButtonsZ));
    buttons.get<eng::MenuItem>(kCloseRow)->setCallback(eng::bindWeak(this, &TooPrefecture::closeButtonAfter));
    buttons.get<eng::MenuItem>(kHelpRow)->setCallback(eng::bindWeak(this, &TooPrefecture::clickHelpMenuAfter));
    donateButton_ = layout::place(this, kDonate, layout::MenuPlacement(kButtonsZ)).get<eng::MenuItem>(0);
    donateButton_->setCallback(eng::bindWeak(this, &TooPrefecture::clickDonationButton));
}

void TooPrefecture::addProgress() {
    const eng::Size w = eng::Director::instance().winSize();
    const eng::Node* back = layout::place(this, kBarBack).at(0);
    const float barY = w.height - kBarBelowTop;
    progress_ = eng::ProgressTimer::create(eng::Sprite::create(kBar));
    // With the midpoint on the left edge and a change rate in x only, the bar grows from left to
    // right at full height. A midpoint x of 0.5 would make it grow from the middle outwards.
    progress_->setType(eng::ProgressTimerType::Bar);
    progress_->setMidpoint(eng::Point(0, 0.5f));
    progress_->setBarChangeRate(eng::Point(1, 0));
    progress_->setPosition(w.width / 2, barY);
    progress_->setPercentage(percentOf(donated_->count()));
    addChild(progress_, 1, kProgressTag);
    // Marks, numbers and the count all hang on the backdrop's left edge, taken from its real
    // picture width. Their z values stack them: bar 1, marks and count backdrop 2, count text 3.
    const float left = w.width / 2 - back->getContentSize().width / 2;
    for (int i = 0; i < kMarks; ++i) {
        const float x = left + kFirstMark + kMarkStep * static_cast<float>(i);
        eng::Sprite* mark = eng::Sprite::create(kMark);
        mark->setPosition(x, barY);
        addChild(mark, 2);
        eng::Sprite* number = eng::Sprite::create("InterfaceUI/TaiyiPic/" + std::to_string(i + 1) + ".png");
        number->setPosition(x + kMarkNumberShiftX, barY + kMarkNumberShiftY);
        addChild(number, 2);
    }
    eng::Sprite* countBack = eng::Sprite::create(kCountBack);
    countBack->setPosition(left, barY);
    addChild(countBack, 2);
    count_ = eng::LabelTTF::create(std::to_string(donated_->count()), "Arial", kCountFont);
    count_->setPosition(left, barY);
    addChild(count_, 3);
}

bool TooPrefecture::isDonated(int id) const {
    for (const auto& entry : *donated_)
        if (eng::readInt(entry.get()) == id) return true;
    return false;
}

// Boxes carry the bare specialty id as tag, while badges in the same container use id + 100 or the
// negative id. With positive ids up to 30 the ranges don't meet, and the cast turns any other node
// into null.
eng::MenuItem* TooPrefecture::cell(int specialtyId) const {
    auto* box = container_ ? dynamic_cast<PropsBox*>(container_->getChildByTag(specialtyId)) : nullptr;
    return box ? box->menuItem : nullptr;
}

// Works in two passes over the product table: the first counts palace specialties to size the
// container, the second places a box and a badge for each. A null table gives zero pages and an
// empty grid.
void TooPrefecture::creatingFillSpecialty() {
    const eng::Size w = eng::Director::instance().winSize();
    const eng::Array* table = productGlobal_array.get();
    int n = 0;
    if (table) {
        for (const auto& entry : *table) {
            const auto* row = dynamic_cast<const eng::Dictionary*>(entry.get());
            if (row && row->intForKey("id") <= kHighestPalaceSpecialty) ++n;
        }
    }
    // Adding 0.99 before truncating rounds up: 9 items give 1.99 and so 1 page, 10 give about 2.10
    // and so 2, and none give 0. It works because the smallest part page is 1/9, well above 0.01.
    const int pages = static_cast<int>(static_cast<double>(n) / kPerPage + 0.99);
    // showArrows runs only after a drag, so the first state of the right arrow has to be set here.
    // The left one stays hidden on the first page.
    if (pages > 1) getChildByTag(kRightArrowTag)->setVisible(true);
    eng::Layer* container = eng::Layer::create();
    container->setContentSize({kGridSize.width * static_cast<float>(pages), kGridSize.height});
    container_ = container;
    const eng::Array* carried = UserInfo::shareSingleton()->specials.get();
    // Places follow the table's own index: palace specialties first make pages of 3 x 3.
    eng::Point place{kFirstX, kTopY};
    int page = 0;
    for (std::size_t index = 0; table && index < table->count(); ++index) {
        const auto* row = table->at<eng::Dictionary>(index);
        const int s = row ? row->intForKey("id") : 0;
        // A skipped row doesn't move the place on, yet the index still grows, which is why the
        // palace rows have to come first in the table.
        if (!row || s > kHighestPalaceSpecialty) continue;
        const int i = static_cast<int>(index) + 1;
        PropsBox* box = PropsBox::createSpecialty(s, -1, false, kPalaceMenuKind, -1);
        if (box) {
            box->setTag(s);
            if (box->menuItem) {
                box->menuItem->setTag(s);
                box->menuItem->setCallback(eng::bindWeak(this, &TooPrefecture::productFairCallback));
            }
            box->setPosition(place);
            container->addChild(box);
        }
        const bool donated = isDonated(s);
        const bool held = TradeRules::carriedCount(carried, s) > 0;
        // Donated wins over carried, so a specialty already given shows the donated badge even if
        // the player holds another one.
        eng::Sprite* badge = eng::Sprite::create(donated ? kDonatedBadge : held ? kCarriedBadge : kLackingBadge);
        badge->setPosition(place + kBadgeFromCell);
        // Tags tell the badges apart: specialty 7 gets 107 when donated or carried and -7 when
        // lacking. tributeCallBack looks up id + 100 to swap the badge, so this formula must match
        // there.
        container->addChild(badge, 1, donated || held ? s + kBadgeTagOffset : -s);
        // The page test must come before the row test, because every multiple of 9 is also one of
        // 3. After cell 3 the place drops from y 330 to 170 and returns to x 30; after cell 9 it
        // jumps to x 540, y 330, the start of the second page.
        if (i % kPerPage == 0) {
            ++page;
            place = {kGridSize.width * static_cast<float>(page) + kFirstX, kTopY};
        } else if (i % 3 == 0) {
            place = {kGridSize.width * static_cast<float>(page) + kFirstX, place.y - kCellStep};
        } else {
            place.x += kCellStep;
        }
    }
    grid_ = MyScrollView::create(kGridSize, container);
    grid_->setDirection(kMyScrollViewDirectionBoth);
    grid_->setBounceable(false);
    grid_->setPosition(layout::designPoint(kGridAt));
    grid_->setDelegate(this);
    addChild(grid_, 1);

    // Two items without a picture cover the strips beside the grid, and their callback does
    // nothing, so taps there are taken up by them. Each strip is the window's surplus over the
    // design width, halved, plus 65; a window of exactly the design width leaves 65.
    const eng::Size blocker{(w.width - layout::kDesignWidth) / 2 + kBlockerInset, w.height * kBlockerHeightShare};
    eng::MenuItem* left = eng::MenuItem::createWithSize(blocker, eng::bindWeak(this, &TooPrefecture::clickingBlankButtonAfter));
    left->setAnchorPoint(eng::Point(0, 0));
    left->setPosition(0, 0);
    eng::MenuItem* right = eng::MenuItem::createWithSize(blocker, eng::bindWeak(this, &TooPrefecture::clickingBlankButtonAfter));
    right->setAnchorPoint(eng::Point(1, 0));
    right->setPosition(w.width, 0);
    eng::Menu* blockers = eng::Menu::create(left, right);
    blockers->setPosition(eng::Point(0, 0));
    addChild(blockers, 1);
}

// Keeps one cell highlighted at a time. Any cell can be chosen, donated and lacking ones too,
// since the checks wait for the donate button. Tapping the same cell again leaves it chosen, which
// is why the old item is compared with the new one before it is unselected.
void TooPrefecture::productFairCallback(eng::Object* sender) {
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    if (!item) return;
    item->selected();
    if (pressed_ && pressed_ != item) pressed_->unselected();
    selectedSpecialtyId_ = item->getTag();
    pressed_ = item;
}

// The order of the checks decides the message: the visit's limit comes first, then a specialty
// already given, then one not carried. Id 0 means nothing is chosen and ends in the not-carried
// message.
void TooPrefecture::clickDonationButton(eng::Object* sender) {
    MyListener* l = listener();
    if (tributesThisVisit_ > 0) return l->addPopBox(kOnePerVisit);
    if (selectedSpecialtyId_ != 0 && isDonated(selectedSpecialtyId_)) return l->addPopBox(kAlreadyGiven);
    if (selectedSpecialtyId_ == 0 ||
        TradeRules::carriedCount(UserInfo::shareSingleton()->specials.get(), selectedSpecialtyId_) == 0)
        return l->addPopBox(kNotCarried);
    defineTribute(sender);
}

// The limit is tested again because this method is public and can be reached without
// clickDonationButton. Sending counts nothing; tributesThisVisit_ grows only when a good reply
// arrives.
void TooPrefecture::defineTribute(eng::Object*) {
    if (tributesThisVisit_ > 0) return listener()->addPopBox(kOnePerVisit);
    RequestParam params;
    params.addParam("specialId", std::to_string(selectedSpecialtyId_));
    listener()->registry.tooPrefecture = this;
    tradeparts::send(kTributeTag, true, params.toString("&"));
}

void TooPrefecture::tributeCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    // Holds this layer until the function returns, so that nothing called below can destroy it
    // while its members are still in use.
    eng::KeepAlive alive(this);
    // A refused donation counts for nothing: the visit may still donate.
    if (!tradeparts::succeeded(reply)) {
        eng::log("太乙府：进贡被拒绝 (res %d)", reply->intForKey("res"));
        listener()->addPopBox(kTributeFailed);
        return;
    }
    const int id = pressed_ ? pressed_->getTag() : selectedSpecialtyId_;
    tributesThisVisit_ += 1;
    if (container_) {
        if (eng::Node* old = container_->getChildByTag(id + kBadgeTagOffset)) {
            // The position must be read before the removal, as the container may hold the last
            // reference to the old badge. The new badge takes the same tag, so it can be found the
            // same way.
            const eng::Point at = old->getPosition();
            old->removeFromParent();
            eng::Sprite* badge = eng::Sprite::create(kDonatedBadge, kDonatedFrame);
            badge->setPosition(at);
            container_->addChild(badge, 1, id + kBadgeTagOffset);
        }
    }
    // donated_ doesn't hold the new id yet, hence the + 1 in both lines. With 6 given before, the
    // label shows 7 and the bar 28 percent; adding the id first would show one too many.
    count_->setString(std::to_string(donated_->count() + 1));
    progress_->setPercentage(percentOf(donated_->count() + 1));
    donated_->addObject(eng::Integer::create(id));
    if (reply->objectForKey("card") || reply->objectForKey("addSoul")) tradeparts::addRewardPopup(this, reply, kThanksText);
    else listener()->addPopBox(kDonated);
    // Takes out a single entry, so a player who carried two of this specialty keeps one.
    TradeRules::removeFirstCarried(UserInfo::shareSingleton()->specials.get(), id);
}

// pageOffset_ is 0 on the first page and falls by 510 a page. With three pages the container is
// 1530 wide: 1020 is left beyond the view, so the right arrow shows at 0 and -510 and goes at
// -1020.
void TooPrefecture::showArrows() {
    if (eng::Node* left = getChildByTag(kLeftArrowTag)) left->setVisible(pageOffset_ < 0);
    if (eng::Node* right = getChildByTag(kRightArrowTag))
        right->setVisible(container_ && container_->getContentSize().width - kGridSize.width > static_cast<float>(-pageOffset_));
}

// Turns a free drag into a whole page: from offset 0, a rest at -45 becomes -510, and one at -20
// slides back to 0. pageOffset_ is updated before showArrows, which reads it. The page width
// passed must equal kGridSize.width, or pages would stop between cells.
void TooPrefecture::scrollViewMoveOver(MyScrollView* view) {
    if (view != grid_) return;
    const int x = static_cast<int>(view->getContentOffset().x);
    pageOffset_ = TradeRules::pageAfterDrag(pageOffset_, x, static_cast<int>(TradeRules::kPalacePageWidth));
    view->setContentOffsetInDuration({static_cast<float>(pageOffset_), view->getContentOffset().y},
                                     MyScrollView::kAnimatedMoveSeconds);
    showArrows();
}

void TooPrefecture::clickHelpMenuAfter(eng::Object*) {
    if (RuleLayer* rules = RuleLayer::create("taiYiFu", "")) addChild(rules, kHelpZ);
}

// The pointers are cleared because removing the grid can destroy it and its container while this
// layer lives on until the scene changes. A reply arriving in between then finds container_ null
// and skips the badge.
void TooPrefecture::closeButtonAfter(eng::Object*) {
    if (grid_) grid_->removeFromParent();
    grid_ = nullptr;
    container_ = nullptr;
    tradeparts::backToBoard();
}
