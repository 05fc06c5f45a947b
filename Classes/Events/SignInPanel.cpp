/*
 * Draws a month of sign-in days as a scrolling grid, five to a row, and turns a day to claimed in
 * place once its award is taken. build lays out the pictures, hangs the list on the board and
 * hands each day to addDay, which draws the award, the cell for the day's status and its name. The
 * cells share one content layer that also carries a menu for claim buttons and another for card
 * heads. awardClaimed finds the hint and the word on that layer by tags derived from the button's
 * tag, so it and addDay must agree on parents and offsets.
 */
#include "Events/SignInPanel.h"

#include "Events/ActivityLayer.h"
#include "Events/ActivityRules.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "engine/base/Log.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/ui/LabelTTF.h"

namespace {
using panelparts::cornerPicture;
using panelparts::picture;
using panelparts::top;
const char* const kBanner = "InterfaceUI/ActivityPic/InvitationPic.png";
const char* const kTitle = "InterfaceUI/ActivityPic/DailyAttendanceTitel.png";
const char* const kBoard = "InterfaceUI/ActivityPic/InviteFriendsBasemap.png";
const char* const kSeparator = "InterfaceUI/ActivityPic/mrqdFGX.png";
const char* const kCell[] = {"InterfaceUI/ActivityPic/mrqdDT1.png", "InterfaceUI/ActivityPic/mrqdDT2.png"};
const char* const kNotYet = "InterfaceUI/ActivityPic/mrqdDQ.png";
const char* const kClaimWord = "InterfaceUI/ActivityPic/mrqdLQ1.png";
const char* const kClaimed = "InterfaceUI/ActivityPic/mrqdYL.png";
const char* const kHintSheet = "WorldUI/tiXing.plist";
constexpr int kRowDays = 5;
constexpr float kCellWidth = 110;
constexpr float kListWidth = 550;
const eng::Point kListAt{20, 6};
constexpr float kClaimRectTaller = 140;
constexpr int kCardReward = 40;
const eng::Color3B kDayColour{96, 49, 33};
// Same order as rows(), because build fetches the board by its index in that list.
enum Row { kBannerRow, kTitleRow, kBoardRow };
std::vector<layout::Row> rows() {
    return {
        layout::picture(kBanner, panelparts::topCentre(0, 245), 1),
        layout::picture(kTitle, {80, 28}).fromTopLeft(),
        layout::picture(kBoard, panelparts::easedCentre(0, 640)),
    };
}
}  // namespace

SignInPanel* SignInPanel::create(ActivityLayer* screen) { return eng::makeAutoreleased<SignInPanel>(screen); }

void SignInPanel::build(eng::Dictionary* reply) {
    eng::Node* board = layout::place(this, rows()).at(kBoardRow);
    if (!board) return;
    const eng::Array* days = reply->get<eng::Array>("activities");
    if (!days) eng::log("SignInPanel: the reply has no \"activities\"");
    const int count = days ? static_cast<int>(days->count()) : 0;
    // Rounds up so that a short last row still gets its height: 31 days give (31 + 4) / 5 = 7
    // rows, 30 days give 6, and a missing list gives 0.
    const int rows = (count + kRowDays - 1) / kRowDays;
    const float height = ActivityRules::kSignInRow * static_cast<float>(rows);
    eng::Layer* content = eng::Layer::create();
    content->setContentSize({kListWidth, height});
    list_ = MyScrollView::create({kListWidth, ActivityRules::kSignInPage}, content);
    list_->setDirection(kMyScrollViewDirectionVertical);
    list_->setDelegate(screen());
    list_->setPosition(kListAt);
    board->addChild(list_, 1, ActivityLayer::kSignInViewTag);

    const int signedIn = reply->intForKey("monthLoginDays");
    const int page = ActivityRules::signInOpeningPage(signedIn);
    // The content is placed by its lower left corner, so kSignInPage - height is the offset that
    // shows its first rows. Page 1 comes out at exactly that, and each further page adds one
    // kSignInPage, which lifts the content by a page.
    const int pageOffset = static_cast<int>(ActivityRules::kSignInPage * static_cast<float>(page) - height);
    // Up to 10 signed-in days the list opens at the first rows whatever the page says; from 11 on
    // it opens at the computed page. The screen gets pageOffset in both cases.
    const float opening = signedIn > 10 ? static_cast<float>(pageOffset) : ActivityRules::kSignInPage - height;
    list_->setContentOffset({0, opening});
    screen()->signInPageOffset = pageOffset;

    // The list's rectangle on the window, made taller for the claim buttons' touches.
    const eng::Point boardCorner{board->getPositionX() - board->getContentSize().width / 2,
                                 board->getPositionY() - board->getContentSize().height / 2};
    MyMenu* claims = MyMenu::create();
    layout::menuAtOrigin(claims);
    // This rectangle is in window coordinates while kListAt is relative to the board, hence the
    // added corner. The sum holds as long as the board is anchored at its centre and neither it
    // nor the panel is scaled.
    claims->settingVisibleRect(static_cast<int>(boardCorner.x + kListAt.x), static_cast<int>(boardCorner.y + kListAt.y),
                               static_cast<int>(kListWidth),
                               static_cast<int>(ActivityRules::kSignInPage + kClaimRectTaller));
    content->addChild(claims, 1);
    MyMenu* cards = MyMenu::create();
    layout::menuAtOrigin(cards);
    content->addChild(cards, 2);
    // Loaded before the loop, since addDay plays the tiXing frames on each claimable day.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kHintSheet);
    for (int i = 0; i < count; ++i) {
        const int column = i % kRowDays;
        // The lower edge of the day's row, counted down from the top of the content. Index 7 is
        // column 2 of the second row, so x is 220 and y is height - 2 * kSignInRow. An entry that
        // is not a dictionary leaves its place empty and does not shift the days after it.
        const float y = height - ActivityRules::kSignInRow * static_cast<float>(i / kRowDays + 1);
        if (column == 0) cornerPicture(kSeparator, {264, y}, content);
        if (const auto* day = dynamic_cast<const eng::Dictionary*>(days->objectAtIndex(i)))
            addDay(day, kCellWidth * static_cast<float>(column), y, content, claims, cards);
    }
}

void SignInPanel::addDay(const eng::Dictionary* day, float x, float y, eng::Node* content, MyMenu* claims,
                         MyMenu* cards) {
    const int id = day->intForKey("id");
    const eng::Array* awards = day->get<eng::Array>("awards");
    // With no awards the icon and the quantity are left out, but the cell and the day's name are
    // still drawn.
    const auto* award = awards && awards->count() ? dynamic_cast<const eng::Dictionary*>(awards->objectAtIndex(0)) : nullptr;
    if (award) {
        const int type = award->intForKey("type"), realId = award->intForKey("realId");
        const std::string icon = ActivityRules::picAddress(type, award->intForKey("paramInt"), realId);
        // A card with a real id becomes a button, and its tag carries that id to the screen's
        // handler. Other awards are plain pictures.
        if (type == kCardReward && realId != 0) {
            eng::MenuItemImage* head = eng::MenuItemImage::create(icon, icon);
            head->setAnchorPoint({0, 0});
            head->setScale(0.42f);
            head->setPosition({x + 30.6f, y + 121.6f});
            head->setTag(realId);
            head->setTarget(screen(), &ActivityLayer::clickingHeadButtonAfter);
            panelparts::addStars(head, realId, 110, 10);
            cards->addChild(head);
        } else if (eng::Sprite* sprite = cornerPicture(icon, {x + 34, y + 125}, content, 1)) {
            sprite->setScale(0.5f);
        }
        panelparts::label(std::to_string(award->intForKey("quantity")), 18, {x + 85, y + 117}, content, 9, {1, 0});
    }
    // -1 is not yet claimable, 0 claimable and 1 claimed; other values get the bare cell. Status 0
    // alone creates a button and the tagged nodes that awardClaimed looks for.
    switch (day->intForKey("status")) {
        case -1:
            cornerPicture(kCell[0], {x, y + 10}, content);
            cornerPicture(kNotYet, {x + 34, y + 38}, content);
            break;
        case 0: {
            eng::MenuItemImage* claim = eng::MenuItemImage::create(kCell[0], kCell[1]);
            claim->setAnchorPoint({0, 0});
            claim->setPosition({x, y + 10});
            claim->setTag(id);
            claim->setTarget(screen(), &ActivityLayer::serverRequestsReceiveAwards);
            claims->addChild(claim);
            eng::Sprite* hint = panelparts::loopingFrames("tiXing", 10, 0.1f);
            hint->setScale(0.78f);
            hint->setPosition({x + 60, y + 147});
            // Tagged on the content, not on the button: day id 3 has its hint at 780 and its word
            // at 1003. The offsets lie 223 apart, so the tags stay distinct while the ids of one
            // reply span less than that.
            content->addChild(hint, 3, id + kHintTagOffset);
            // Over the claim button, which covers its whole cell.
            cornerPicture(kClaimWord, {x + 26, y + 38}, content, 2, id + kWordTagOffset);
            break;
        }
        case 1:
            cornerPicture(kCell[0], {x, y + 10}, content);
            cornerPicture(kClaimed, {x + 26, y + 32}, content);
            break;
        default: cornerPicture(kCell[0], {x, y + 10}, content);
    }
    eng::LabelTTF* name =
        panelparts::label("第" + std::to_string(day->intForKey("param1")) + "天", 20, {x + 60, y + 225}, content, 1);
    name->setColor(kDayColour);
}

void SignInPanel::awardClaimed(eng::MenuItem* button) {
    // The button sits in the claims menu and that menu on the content layer, so two steps up reach
    // the node holding the hint and the word.
    eng::Node* menu = button->getParent();
    eng::Node* cell = menu ? menu->getParent() : nullptr;
    if (!cell) return;
    const int tag = button->getTag();
    if (auto* word = dynamic_cast<eng::Sprite*>(cell->getChildByTag(tag + kWordTagOffset))) {
        panelparts::showPicture(word, kClaimed);
        word->setPositionY(word->getPositionY() - 4);
    }
    cell->removeChildByTag(tag + kHintTagOffset, true);
}
