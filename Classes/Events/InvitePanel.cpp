/*
 * Turns one server reply into the invitation page. build places the fixed pictures and buttons
 * from a row table, writes the invited count and the code, then hangs a scrolling list on the
 * board and lets addTier fill one strip for each entry of "activities". Claim buttons and card
 * heads carry an id in their tag and call the owning ActivityLayer, so this panel sends no claim
 * itself. awardClaimed swaps the picture of the button it is given, and the rest of the list stays
 * as built.
 */
#include "Events/InvitePanel.h"

#include <algorithm>

#include "Events/ActivityLayer.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/MyListener.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "Other/RuleLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
using panelparts::picture;
using panelparts::top;
const char* const kTitle = "InterfaceUI/ActivityPic/InviteFriendsTitel.png";
const char* const kBanner = "InterfaceUI/ActivityPic/InvitationPic.png";
const char* const kExplanation = "InterfaceUI/ActivityPic/ExplanationLabel.png";
const char* const kShare[] = {"InterfaceUI/ActivityPic/MicrobloggingShare0.png",
                              "InterfaceUI/ActivityPic/MicrobloggingShare1.png"};
const char* const kRules[] = {"InterfaceUI/ActivityPic/yqhyGZ0.png", "InterfaceUI/ActivityPic/yqhyGZ1.png"};
const char* const kBoard = "InterfaceUI/ActivityPic/InviteFriendsBasemap.png";
const char* const kUp = "InterfaceUI/ActivityPic/yqUP.png";
const char* const kDown = "InterfaceUI/ActivityPic/yqDOWN.png";
const char* const kStrip = "InterfaceUI/ActivityPic/hyyqDT.png";
const char* const kNotYet = "InterfaceUI/ActivityPic/hyyqWDC.png";
const char* const kClaim[] = {"InterfaceUI/ActivityPic/hyyqLQ0.png", "InterfaceUI/ActivityPic/hyyqLQ1.png"};
const char* const kClaimed = "InterfaceUI/ActivityPic/hyyqYLQ.png";
const char* const kAwardFrame = "InterfaceUI/ActivityPic/jlWPK.png";
const char* const kRulesKey = "inviteActivityRules";
constexpr float kTierHeight = 145;
constexpr float kListWidth = 550, kListHeight = 580;
const eng::Point kListAt{30, 27};
// Four tiers of 145 are 580, exactly the list's height, so nothing is out of view until the fifth.
constexpr std::size_t kTiersWithoutArrows = 4;
constexpr int kCardReward = 40;
// The values index the list that rows() returns, so both must keep the same order; build fetches
// the two buttons and the board by them.
enum Row { kTitleRow, kBannerRow, kExplanationRow, kShareRow, kRulesRow, kBoardRow };
std::vector<layout::Row> rows() {
    using panelparts::topCentre;
    return {
        layout::picture(kTitle, {88, 28}).fromTopLeft(),
        layout::picture(kBanner, topCentre(0, 245), 1),
        layout::picture(kExplanation, topCentre(0, 245), 1),
        layout::button(kShare[0], kShare[1], topCentre(240, 245)),
        layout::button(kRules[0], kRules[1], topCentre(-266, 220)),
        layout::picture(kBoard, panelparts::easedCentre(0, 640)),
    };
}
}  // namespace

InvitePanel* InvitePanel::create(ActivityLayer* screen) { return eng::makeAutoreleased<InvitePanel>(screen); }

void InvitePanel::build(eng::Dictionary* reply) {
    const float cx = panelparts::windowWidth() / 2;
    const layout::Placed placed = layout::place(this, rows(), layout::MenuPlacement(1));
    placed.get<eng::MenuItem>(kShareRow)->setTarget(MyListener::sharedListener(), &MyListener::shareMenuItemClick);
    placed.get<eng::MenuItem>(kRulesRow)->setTarget(this, &InvitePanel::friendInvitationRule);
    eng::Node* board = placed.at(kBoardRow);
    const int invited = reply->intForKey("invitateNum");
    panelparts::label("已邀请人数：" + std::to_string(invited), 26, {cx, top(260)}, this);
    panelparts::label("我的邀请码：" + reply->stringForKey("myInvitationCode"), 26, {cx, top(225)}, this);
    // The count and the code are already on the panel by now; without the board picture there is
    // nothing to hold the list.
    if (!board) return;
    const eng::Array* tiers = reply->get<eng::Array>("activities");
    if (!tiers) eng::log("InvitePanel: the reply has no \"activities\"");
    const std::size_t count = tiers ? tiers->count() : 0;
    if (count > kTiersWithoutArrows) {
        picture(kUp, {299, 618}, board, 2);
        picture(kDown, {299, 18}, board, 2);
    }
    // Five tiers give 725, and the offset set below is then 580 - 725 = -145; with four or fewer
    // the content fits and the default offset stays.
    const float height = kTierHeight * static_cast<float>(count);
    eng::Layer* content = eng::Layer::create();
    content->setContentSize({kListWidth, height});
    MyScrollView* list = MyScrollView::create({kListWidth, kListHeight}, content);
    list->setDirection(kMyScrollViewDirectionVertical);
    list->setPosition(kListAt);
    board->addChild(list, 1);
    // The first tier at the top, where the list opens.
    if (height > kListHeight) list->setContentOffset({0, kListHeight - height});
    MyMenu* menu = MyMenu::create();
    layout::menuAtOrigin(menu);
    content->addChild(menu, 1);
    // Centres run downwards: with five tiers the first is at 725 - 72.5 = 652.5 and the fifth at
    // 72.5. An entry that is no dictionary is passed over but keeps its gap, since i still moves
    // on.
    for (std::size_t i = 0; i < count; ++i)
        if (const auto* tier = dynamic_cast<const eng::Dictionary*>(tiers->objectAtIndex(i)))
            addTier(tier, height - 72.5f - kTierHeight * static_cast<float>(i), invited, content, menu);
}

// y is the strip's centre in content. The status fills the right end: -1 not reached, 0 a claim
// button, 1 already claimed, and another value leaves it empty.
void InvitePanel::addTier(const eng::Dictionary* tier, float y, int invited, eng::Node* content, MyMenu* menu) {
    eng::Sprite* strip = picture(kStrip, {270, y}, content);
    const int needed = tier->intForKey("param1");
    switch (tier->intForKey("status")) {
        case -1: picture(kNotYet, {460, y}, content); break;
        case 0: {
            eng::MenuItemImage* claim = eng::MenuItemImage::create(kClaim[0], kClaim[1]);
            claim->setPosition({460, y});
            claim->setTag(tier->intForKey("id"));
            claim->setTarget(screen(), &ActivityLayer::serverRequestsReceiveAwards);
            menu->addChild(claim);
            break;
        }
        case 1: picture(kClaimed, {460, y}, content); break;
        default: break;
    }
    // The shown count stops at the goal: 12 invited for a goal of 10 reads 10/10, while 3 reads
    // 3/10.
    panelparts::label("邀请人数  " + std::to_string(std::min(invited, needed)) + "/" + std::to_string(needed), 20,
                      {270, y + 43}, content);
    const eng::Array* awards = tier->get<eng::Array>("awards");
    if (!strip || !awards) return;
    // This menu belongs to the strip, so the heads and icons use positions inside the strip and
    // not the list's y.
    MyMenu* cards = MyMenu::create();
    layout::menuAtOrigin(cards);
    strip->addChild(cards, 1);
    for (std::size_t k = 0; k < awards->count(); ++k) {
        const auto* award = dynamic_cast<const eng::Dictionary*>(awards->objectAtIndex(k));
        if (!award) continue;
        const float x = 50 + 70 * static_cast<float>(k);
        picture(kAwardFrame, {x, 45}, strip);
        const int type = award->intForKey("type"), realId = award->intForKey("realId");
        const std::string icon = global_picAddress(type, award->intForKey("paramInt"), realId);
        // A card with a real id becomes a button tagged with that id and shows no quantity. Type
        // 40 with id 0 falls to the plain icon like other awards.
        if (type == kCardReward && realId != 0) {
            eng::MenuItemImage* head = eng::MenuItemImage::create(icon, icon);
            head->setScale(0.4f);
            head->setPosition({x, 45});
            head->setTag(realId);
            head->setTarget(screen(), &ActivityLayer::clickingHeadButtonAfter);
            cards->addChild(head);
        } else {
            if (eng::Sprite* sprite = picture(icon, {x, 45}, strip)) sprite->setScale(0.65f);
            // Anchored at its bottom right corner, so a longer number grows to the left; it is
            // written even when the icon could not be made.
            panelparts::label(std::to_string(award->intForKey("quantity")), 18, {x + 25, 17}, strip, 0, {1, 0});
        }
    }
}

void InvitePanel::friendInvitationRule(eng::Object*) {
    if (RuleLayer* rules = RuleLayer::create(kRulesKey, "")) screen()->addChild(rules, kRulesZ);
}

void InvitePanel::awardClaimed(eng::MenuItem* button) { panelparts::showButtonPicture(button, kClaimed); }
