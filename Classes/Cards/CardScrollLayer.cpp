#include "Cards/CardScrollLayer.h"

#include <cstdio>

#include "Cards/CardFilterPopup.h"
#include "Cards/CardPackageLayer.h"
#include "Cards/CardSortPopup.h"
#include "Cards/CurrentDeck.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/UserInfo.h"
#include "Other/CardLayer.h"
#include "Other/Layout.h"
#include "Other/MyScrollView.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
using layout::button;
using layout::label;
using layout::picture;

// ---- Frame (on the chooser's own origin) ----
const layout::Row kBrowseBackground =
    picture("InterfaceUI/CardScrollLayerUI/CardScrollBg.png", {24, 182}, 0, layout::kNoTag, {0, 0});
const layout::Row kPickBackground = picture("InterfaceUI/CardScrollLayerUI/CardScrollBg1.png", {300, 340});
constexpr int kTopBarTag = 1;
const std::vector<layout::Row> kTopBarRows = {
    picture("InterfaceUI/FSB/beijing7.png", {-1, 630}, 0, kTopBarTag, {0, 0.5f}),
};
constexpr float kCountFontSize = 25;
const char* const kLeftArrow = "InterfaceUI/FSB/arrowL.png";
const char* const kRightArrow = "InterfaceUI/FSB/arrowR.png";
constexpr float kSinkHeight = 450;
constexpr int kSinkPriority = 1;

// ---- The list ----
const eng::Size kViewSize{570, 410};
const eng::Point kViewAt{30, 195};
constexpr float kFaceScale = 0.9f;
const char* const kFrame = "InterfaceUI/FSB/cardBox.png";
constexpr int kFrameTagBase = 100000;
// The on/off-deck button of a face.
const char* const kOnDeck[] = {"InterfaceUI/FSB/upBattleBt1.png", "InterfaceUI/FSB/upBattleBt2.png"};
const char* const kOffDeck[] = {"InterfaceUI/FSB/downBattleBt1.png", "InterfaceUI/FSB/downBattleBt2.png"};
const eng::Point kDeckButtonAt{132, 178};
constexpr float kDeckButtonScale = 1.15f;
constexpr int kFaceMenuPriority = 0;

// ---- Bars and buttons ----
constexpr float kBottomBarTop = 180;
const char* const kBottomBar = "InterfaceUI/FSB/beijing4.png";
const char* const kBarSides[] = {"InterfaceUI/FSB/selectDress1.png", "InterfaceUI/FSB/selectDress2.png"};
const char* const kFilterPictures[] = {"InterfaceUI/FSB/selectBt1.png", "InterfaceUI/FSB/selectBt2.png"};
const char* const kAdvancePictures[] = {"InterfaceUI/FSB/jinjieBt1.png", "InterfaceUI/FSB/jinjieBt2.png"};
const char* const kDeckViewPictures[] = {"InterfaceUI/FSB/battleCardBt1.png", "InterfaceUI/FSB/battleCardBt2.png"};
const eng::Point kFilterButtonAt{110, 123};
constexpr float kAdvanceButtonX = 248;
constexpr float kDeckViewGap = 10;
const std::vector<layout::Row> kViewButtonRows = {
    button(kFilterPictures[0], kFilterPictures[1], kFilterButtonAt, 0, CardScrollLayer::kFilterButtonTag),
    button(kAdvancePictures[0], kAdvancePictures[1], {kAdvanceButtonX, kFilterButtonAt.y}, 0,
           CardScrollLayer::kAdvanceButtonTag),
    button(kDeckViewPictures[0], kDeckViewPictures[1], {0, kFilterButtonAt.y}, 0, CardScrollLayer::kDeckViewButtonTag),
};
const eng::Point kSortButtonAt{455, 635};
constexpr float kSortDirectionGap = 3;
const std::vector<layout::Row> kSortButtonRows = {
    button("InterfaceUI/FSB/ButtonTxt/Rank/1Bt1.png", "InterfaceUI/FSB/ButtonTxt/Rank/1Bt2.png", kSortButtonAt, 0,
           CardScrollLayer::kSortKeyButtonTag),
    button("InterfaceUI/FSB/ButtonTxt/Rank/upBt1.png", "InterfaceUI/FSB/ButtonTxt/Rank/upBt2.png", {0, kSortButtonAt.y},
           0, CardScrollLayer::kSortDirectionButtonTag),
};

// ---- The card screen opened from a face ----
constexpr int kCardScreenZ = 10;
const char* const kShare[] = {"InterfaceUI/ControlPic/Share0.png", "InterfaceUI/ControlPic/Share1.png"};
constexpr float kShareScale = 0.8f;
const eng::Point kShareFromTopLeft{45, 47};
constexpr int kShareMenuPriority = -130;

std::string countText(int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d", a, b);
    return text;
}

}  // namespace

CardScrollLayer* CardScrollLayer::create(bool withDeckButtons, bool startInDeckView) {
    auto* layer = new CardScrollLayer();
    if (!layer->initChooser(withDeckButtons, startInDeckView)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CardScrollLayer::~CardScrollLayer() {
    if (scrollView_) scrollView_->setDelegate(nullptr);
}

bool CardScrollLayer::initChooser(bool withDeckButtons, bool startInDeckView) {
    if (!eng::Layer::init()) return false;
    mode_ = withDeckButtons ? kBrowseMode : kPickMode;
    rules_ = CardListRules::fromPlayer(*UserInfo::shareSingleton());
    addFrame();
    addFaces();
    addBars();
    addViewButtons();
    addSortButtons();
    if (startInDeckView) deckViewButton_->activate();
    return true;
}

void CardScrollLayer::addFrame() {
    const layout::Placed background = layout::place(this, {mode_ == kBrowseMode ? kBrowseBackground : kPickBackground});
    background_ = background.at(0);
    const layout::Placed bar = layout::place(this, kTopBarRows);
    eng::Node* topBar = bar.byTag(kTopBarTag);
    const int types = cardGlobal_array ? static_cast<int>(cardGlobal_array->count()) : 0;
    eng::LabelTTF* count =
        eng::LabelTTF::create(countText(static_cast<int>(rules_.cards().size()), types), "Arial", kCountFontSize);
    count->setPosition({topBar->getContentSize().width / 2, topBar->getContentSize().height / 2});
    topBar->addChild(count);

    // Touches on the list's area stop here, whatever lies under the chooser.
    const eng::Size window = eng::Director::instance().winSize();
    eng::MenuItem* sink = eng::MenuItem::createWithSize({window.width, kSinkHeight});
    sink->setAnchorPoint({0, 0});
    sink->setPosition({0, 0});
    eng::Menu* sinkMenu = layout::menuAtOrigin(eng::Menu::create(), kSinkPriority);
    sinkMenu->addChild(sink);
    addChild(sinkMenu);
}

void CardScrollLayer::addFaces() {
    int tag = 0;
    for (const ChooserCard& card : rules_.cards()) {
        ++tag;
        CardLayer* face = CardLayer::create(card.baseId, card.level, card.hierarchy, tag, card.experience, 1, false);
        if (!face) continue;
        face->cardItem->setTarget(this, &CardScrollLayer::onTouchCard);
        face->setTag(tag);
        face->setScale(kFaceScale);
        if (mode_ == kBrowseMode) {
            eng::MenuItemImage* onDeck = eng::MenuItemImage::create(kOnDeck[0], kOnDeck[1]);
            onDeck->setTag(kDeckButtonTag);
            onDeck->setScale(kDeckButtonScale);
            onDeck->setPosition(kDeckButtonAt);
            onDeck->setTarget(this, &CardScrollLayer::selectCardHook);
            eng::Menu* menu = layout::menuAtOrigin(eng::Menu::create(), kFaceMenuPriority, kFaceMenuTag);
            menu->addChild(onDeck);
            face->addChild(menu);
        }
        allCards_.emplace_back(face);
        shownCards_.push_back(face);
        shownPlaces_.push_back(allCards_.size() - 1);
    }
    container_ = eng::Layer::create();
    container_->setContentSize({CardListRules::containerWidth(allCards_.size()), CardListRules::kContainerHeight});
    scrollView_ = MyScrollView::create(kViewSize, container_);
    scrollView_->setDirection(kMyScrollViewDirectionHorizontal);
    scrollView_->setBounceable(false);
    scrollView_->setPosition(kViewAt);
    scrollView_->setDelegate(this);
    addChild(scrollView_);
}

void CardScrollLayer::addBars() {
    const eng::Size window = eng::Director::instance().winSize();
    eng::Sprite* bar = eng::Sprite::create(kBottomBar);
    bar->setAnchorPoint({0.5f, 1});
    bar->setPosition({window.width / 2, kBottomBarTop});
    addChild(bar);
    const eng::Size barSize = bar->getContentSize();
    for (int side = 0; side < 2; ++side) {
        eng::Sprite* piece = eng::Sprite::create(kBarSides[side]);
        piece->setAnchorPoint({side == 0 ? 0.0f : 1.0f, 0.5f});
        piece->setPosition({side == 0 ? 0 : barSize.width, barSize.height / 2});
        bar->addChild(piece);
    }
    // The arrows beside the list's background.
    const eng::Rect box = background_->boundingBox();
    eng::Sprite* left = eng::Sprite::create(kLeftArrow);
    left->setPosition({box.minX(), box.midY()});
    addChild(left);
    eng::Sprite* right = eng::Sprite::create(kRightArrow);
    right->setPosition({box.maxX(), box.midY()});
    addChild(right);
}

void CardScrollLayer::addViewButtons() {
    const layout::Placed placed = layout::place(this, kViewButtonRows);
    placed.menu->setTag(kViewMenuTag);
    filterButton_ = placed.get<eng::MenuItemImage>(0);
    advanceButton_ = placed.get<eng::MenuItemImage>(1);
    deckViewButton_ = placed.get<eng::MenuItemImage>(2);
    const float advanceRight = kAdvanceButtonX + advanceButton_->getContentSize().width / 2;
    deckViewButton_->setPosition(
        {advanceRight + kDeckViewGap + deckViewButton_->getContentSize().width / 2, kFilterButtonAt.y});
    for (eng::MenuItemImage* b : {filterButton_, advanceButton_, deckViewButton_})
        b->setTarget(this, &CardScrollLayer::onClickSelect);
}

void CardScrollLayer::addSortButtons() {
    const layout::Placed placed = layout::place(this, kSortButtonRows);
    placed.menu->setTag(kSortMenuTag);
    sortKeyButton_ = placed.get<eng::MenuItemImage>(0);
    sortDirectionButton_ = placed.get<eng::MenuItemImage>(1);
    const float keyRight = kSortButtonAt.x + sortKeyButton_->getContentSize().width / 2;
    sortDirectionButton_->setPosition(
        {keyRight + kSortDirectionGap + sortDirectionButton_->getContentSize().width / 2, kSortButtonAt.y});
    sortKeyButton_->setTarget(this, &CardScrollLayer::onClickRankType);
    sortDirectionButton_->setTarget(this, &CardScrollLayer::onChooseRankType);
}

// ---- Hooks ----

int CardScrollLayer::settingHookCard(eng::Array* ids) { return settingHookCard(CurrentDeck::numbersOf(ids)); }

int CardScrollLayer::settingHookCard(const std::vector<int>& ids) {
    const int count = rules_.settingHookCard(ids);
    for (std::size_t i = 0; i < allCards_.size(); ++i) showMark(allCards_[i].get(), rules_.isHooked(i));
    const eng::Point offset = scrollView_->getContentOffset();
    cardListIndex();
    if (!rules_.deckView) scrollView_->setContentOffset({offset.x, 0}, false);
    return count;
}

CardLayer* CardScrollLayer::faceOfSender(eng::Object* sender) const {
    auto* node = dynamic_cast<eng::Node*>(sender);
    eng::Node* menu = node ? node->getParent() : nullptr;
    return dynamic_cast<CardLayer*>(menu ? menu->getParent() : nullptr);
}

std::size_t CardScrollLayer::placeOf(const CardLayer* face) const {
    for (std::size_t i = 0; i < allCards_.size(); ++i)
        if (allCards_[i].get() == face) return i;
    return allCards_.size();
}

void CardScrollLayer::selectCardHook(eng::Object* sender) {
    CardLayer* face = faceOfSender(sender);
    const std::size_t place = placeOf(face);
    if (place >= allCards_.size()) {
        eng::log("hook from a node that is no card of the list");
        return;
    }
    eng::KeepAlive alive(this);
    const CardListRules::HookOutcome outcome = rules_.hook(place, host_, UserInfo::shareSingleton()->cardCaps);
    if (outcome.kind == CardListRules::HookOutcome::Kind::Refused) {
        MyListener::sharedListener()->addPopBox(outcome.refusal);
        return;
    }
    for (std::size_t unhooked : outcome.unhooked) showMark(allCards_[unhooked].get(), false);
    showMark(face, rules_.isHooked(place));
    if (outcome.rebuild) cardListIndex();
}

void CardScrollLayer::showMark(CardLayer* face, bool hooked) const {
    face->isHooked = hooked;
    if (face->hookMark) face->hookMark->setVisible(hooked && mode_ == kPickMode);
    if (mode_ != kBrowseMode) return;
    eng::Node* menu = face->getChildByTag(kFaceMenuTag);
    auto* onDeck = dynamic_cast<eng::MenuItemImage*>(menu ? menu->getChildByTag(kDeckButtonTag) : nullptr);
    if (!onDeck) return;
    const char* const* pictures = hooked ? kOffDeck : kOnDeck;
    setButtonImages(onDeck, pictures[0], pictures[1]);
}

void CardScrollLayer::setButtonImages(eng::MenuItemImage* button, const std::string& normal,
                                      const std::string& pressed) const {
    button->setNormalImage(eng::Sprite::create(normal));
    button->setSelectedImage(eng::Sprite::create(pressed));
}

// ---- The list ----

void CardScrollLayer::cardListIndex() {
    shownPlaces_ = rules_.shownPlaces(CurrentDeck::baseIds(*UserInfo::shareSingleton()));
    shownCards_.clear();
    int tag = 0;
    for (std::size_t place : shownPlaces_) {
        CardLayer* face = allCards_[place].get();
        ++tag;
        face->setTag(tag);
        face->cardItem->setTag(tag);
        shownCards_.push_back(face);
    }
    container_->removeAllChildrenWithCleanup(true);
    currentPage_ = 0;
    container_->setContentSize({CardListRules::containerWidth(shownCards_.size()), CardListRules::kContainerHeight});
    scrollView_->updateInset();
    scrollView_->setContentOffset({0, 0}, false);
}

void CardScrollLayer::scrollViewDidScroll(MyScrollView* view) {
    const int page = CardListRules::pageFor(view->getContentOffset().x);
    if (page == currentPage_) return;
    addCard(page);
    currentPage_ = page;
}

void CardScrollLayer::addCard(int page) {
    const CardListRules::PageWork work = CardListRules::pagesAround(page);
    for (int p : work.drop) dropPage(p);
    for (int p : work.layOut) layOutPage(p);
}

void CardScrollLayer::dropPage(int page) {
    const auto places = CardListRules::placesOfPage(page, shownCards_.size());
    for (std::size_t k = places.first; k < places.second; ++k) {
        const int tag = static_cast<int>(k) + 1;
        if (shownCards_[k]->getParent() == container_) container_->removeChild(shownCards_[k], true);
        container_->removeChildByTag(kFrameTagBase + tag, true);
    }
}

void CardScrollLayer::refreshCard(int baseId, int level, int experience, int hierarchy, int soul) {
    for (const auto& face : allCards_) {
        if (face->baseId != baseId) continue;
        if (hierarchy >= 0) face->settingHierarchy(hierarchy);
        face->levelAnExpSet(level, experience);
    }
    rules_.updateCard(baseId, level, experience, hierarchy, soul);
    if (hierarchy >= 0 && rules_.advanceView) cardListIndex();
}

void CardScrollLayer::layOutPage(int page) {
    const auto places = CardListRules::placesOfPage(page, shownCards_.size());
    for (std::size_t k = places.first; k < places.second; ++k) {
        CardLayer* face = shownCards_[k];
        if (face->getParent() == container_) continue;
        eng::Sprite* frame = eng::Sprite::create(kFrame);
        frame->setPosition(CardListRules::framePosition(k));
        container_->addChild(frame, 0, kFrameTagBase + static_cast<int>(k) + 1);
        face->setPosition(CardListRules::facePosition(k));
        container_->addChild(face, 1, static_cast<int>(k) + 1);
    }
}

// ---- Touches ----

void CardScrollLayer::onTouchCard(eng::Object* sender) {
    if (mode_ == kPickMode) {
        selectCardHook(sender);
        return;
    }
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (shownCards_.empty() || !item) return;
    const int place = item->getTag() - 1;
    if (place < 0 || place >= static_cast<int>(shownCards_.size())) return;
    showCard(static_cast<std::size_t>(place));
}

void CardScrollLayer::showCard(std::size_t shownPlace) {
    const CardLayer* face = shownCards_[shownPlace];
    eng::Node* parent = getParent();
    if (!parent) return;
    MyListener* listener = MyListener::sharedListener();
    const bool fromDeck = host_ && host_->chooserRole() == CardChooserHost::Role::DeckEditor;
    eng::Node* screen = fromDeck ? listener->links.cardsIntroduce(face->baseId, face->level, face->star, face->exp,
                                                                  face->hierarchy, true, face->isHooked ? 1 : 2, true)
                                 : listener->links.cardsIntroduce(face->baseId, face->level, face->star, face->exp,
                                                                  face->hierarchy, false, 0, false);
    if (!screen) return;
    parent->addChild(screen, kCardScreenZ);
    if (!fromDeck) return;
    eng::MenuItemImage* share = eng::MenuItemImage::create(kShare[0], kShare[1]);
    share->setScale(kShareScale);
    const eng::Size window = eng::Director::instance().winSize();
    share->setPosition({kShareFromTopLeft.x, window.height - kShareFromTopLeft.y});
    share->setTarget(listener, &MyListener::shareMenuItemClick);
    eng::Menu* menu = layout::menuAtOrigin(eng::Menu::create(), kShareMenuPriority);
    menu->addChild(share);
    screen->addChild(menu);
}

void CardScrollLayer::toggleView(bool& view, eng::MenuItemImage* button, const char* const pictures[2]) {
    view = !view;
    // The pressed picture stays while the view is on.
    setButtonImages(button, view ? pictures[1] : pictures[0], pictures[1]);
    cardListIndex();
}

void CardScrollLayer::onClickSelect(eng::Object* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    const int tag = node ? node->getTag() : 0;
    switch (tag) {
        case kAdvanceButtonTag: toggleView(rules_.advanceView, advanceButton_, kAdvancePictures); break;
        case kDeckViewButtonTag: toggleView(rules_.deckView, deckViewButton_, kDeckViewPictures); break;
        case kFilterButtonTag:
            if (!getChildByTag(kPopupTag)) {
                shadeDeckEditorSave(true);
                addChild(CardFilterPopup::create(this, filterButton_->getPosition()), kPopupZ, kPopupTag);
            }
            break;
        default: eng::log("item tag was wrong ,tag = %d", tag); break;
    }
}

void CardScrollLayer::onClickRankType(eng::Object*) {
    if (getChildByTag(kPopupTag)) return;
    shadeDeckEditorSave(true);
    addChild(CardSortPopup::create(this, sortKeyButton_->getPosition()), kPopupZ, kPopupTag);
}

void CardScrollLayer::onChooseRankType(eng::Object* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    const int tag = node ? node->getTag() : 0;
    const char* const up[] = {"InterfaceUI/FSB/ButtonTxt/Rank/upBt1.png", "InterfaceUI/FSB/ButtonTxt/Rank/upBt2.png"};
    const char* const down[] = {"InterfaceUI/FSB/ButtonTxt/Rank/downBt1.png",
                                "InterfaceUI/FSB/ButtonTxt/Rank/downBt2.png"};
    if (tag == kSortDirectionButtonTag) {
        const bool toDescending = rules_.sortDirection == CardListRules::kAscending;
        rules_.sortDirection = toDescending ? CardListRules::kDescending : CardListRules::kAscending;
        setButtonImages(sortDirectionButton_, toDescending ? up[0] : down[0], toDescending ? up[1] : down[1]);
        cardListIndex();
        return;
    }
    if (tag < CardListRules::kStoredOrder || tag > CardListRules::kByHp || tag == rules_.sortType) return;
    rules_.sortType = tag;
    char normal[96], pressed[96];
    std::snprintf(normal, sizeof normal, "InterfaceUI/FSB/ButtonTxt/Rank/%dBt1.png", tag);
    std::snprintf(pressed, sizeof pressed, "InterfaceUI/FSB/ButtonTxt/Rank/%dBt2.png", tag);
    setButtonImages(sortKeyButton_, normal, pressed);
    rules_.sortDirection = CardListRules::kDescending;
    setButtonImages(sortDirectionButton_, up[0], up[1]);
    cardListIndex();
}

void CardScrollLayer::removePopLayer(eng::Object* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    const int tag = node ? node->getTag() : 0;
    eng::KeepAlive alive(this);
    const eng::RefPtr<eng::Node> popup(getChildByTag(kPopupTag));  // its own button is still pressing
    if (tag == CardFilterPopup::kConfirmTag) {
        cardListIndex();
    } else if (tag == CardFilterPopup::kOutsideTag) {
        rules_.clearFilters();
    }
    removeChildByTag(kPopupTag, true);
    shadeDeckEditorSave(false);
}

void CardScrollLayer::onClickResetFilter(eng::Object*) {
    eng::KeepAlive alive(this);
    const eng::RefPtr<eng::Node> popup(getChildByTag(kPopupTag));
    removeChildByTag(kPopupTag, true);
    rules_.clearFilters();
    filterButton_->activate();
}

void CardScrollLayer::shadeDeckEditorSave(bool shade) {
    if (CardPackageLayer* editor = MyListener::sharedListener()->registry.cardPackageLayer)
        editor->setSaveButtonShade(shade);
}
