/*
 * Turns the reply's "activities" array into a scrolling column of picture cards and sends the
 * claim of a finished limited award. build() makes the list and one card per notice, then hands
 * each card to addTime() and to the filler its id selects; the fillers hang their labels, pictures
 * and buttons on that card, so everything is placed in card coordinates. Buttons carry what their
 * handlers need in the tag: a card id for the screen's showCardInfo, or a slot's "item" for the
 * claim. The claim handler depends on this nesting of button, menu and card, and changes the
 * button before the request goes out.
 */
#include "Events/NoticesPanel.h"

#include "Events/ActivityLayer.h"
#include "Events/ActivityRules.h"
#include "Frame/Globals.h"
#include "Frame/NumberedName.h"
#include "Frame/PlayerStock.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
using panelparts::cornerPicture;
using panelparts::picture;
const char* const kFolder = "InterfaceUI/ActivityPic/NoticesPic/";
std::string pic(const char* name) { return std::string(kFolder) + name; }
const eng::Color3B kBrown{74, 39, 40};
const eng::Color3B kGreen{108, 250, 4};
constexpr float kListWidth = 611;
// Values of an award's "item"; they decide how its "awardId" is read: as a card, an element box or
// a treasure.
constexpr int kCardReward = 40, kElementReward = 50, kTreasureReward = 60;
// Notice ids with a filler of their own, next to ActivityRules::kLimitedAwardsNotice.
constexpr int kCityOffers = 802, kAreaWinner = 803, kFightResult = 804;
// Five offers of 110 points fill the 550 point strip exactly; from the sixth on it has to scroll.
constexpr std::size_t kOffersWithoutArrows = 5;
const char* const kNewMark = "InterfaceUI/ControlPic/NewCion.png";
const char* const kClaimTag = "activity!getLimitAward";
const char* const kHead = "OtherPic/CardsHeadPic/h%d.pvr.ccz";

eng::LabelTTF* brownLabel(const std::string& text, float size, const eng::Point& at, eng::Node* parent, int z = 0,
                          const eng::Point& anchor = {0.5f, 0.5f}) {
    eng::LabelTTF* made = panelparts::label(text, size, at, parent, z, anchor);
    made->setColor(kBrown);
    return made;
}

bool ownsCard(int cardId) { return PlayerStock(*UserInfo::shareSingleton()).ownedCard(cardId) != nullptr; }

// The icon path for an award. Only the element and treasure kinds look at awardId; the three fixed
// kinds ignore it. A pair with no picture gives an empty path, and the caller tests the sprite
// before scaling it. Cards are not handled here, since their head picture is drawn separately.
std::string awardPicture(int item, int awardId) {
    switch (item) {
        case 10: return "InterfaceUI/SettingPic/MailPic/RewardGold.png";
        case 20: return "InterfaceUI/SettingPic/MailPic/RewardCoins.png";
        case 30: return "InterfaceUI/SettingPic/MailPic/RewardAction.png";
        case kElementReward:
            switch (awardId) {
                case 0: return "InterfaceUI/ControlPic/EleBox.png";
                case 10: return "InterfaceUI/ControlPic/GoldIcon.png";
                case 20: return "InterfaceUI/ControlPic/WoodIcon.png";
                case 30: return "InterfaceUI/ControlPic/WaterIcon.png";
                case 40: return "InterfaceUI/ControlPic/FireIcon.png";
                case 50: return "InterfaceUI/ControlPic/EarthIcon.png";
                default: return {};
            }
        case kTreasureReward: return numberedName("OtherPic/PropPic/Prop%d.png", awardId);
        default: return {};
    }
}

// The ids 610, 620, 630, 640 and 650 are shown larger than the other treasures: 620 gives 0.715,
// while 625 and 660 give 0.55.
float treasureScale(int id) { return id >= 610 && id <= 650 && id % 10 == 0 ? 0.715f : 0.55f; }

// An unlisted code, including the 0 of a missing field, reads as the middle area.
const char* areaName(int area) {
    switch (area) {
        case 10: return "西区";
        case 20: return "东区";
        case 30: return "北区";
        case 40: return "南区";
        default: return "中区";
    }
}
}  // namespace

NoticesPanel* NoticesPanel::create(ActivityLayer* screen) { return eng::makeAutoreleased<NoticesPanel>(screen); }

// Needs a reply that is not null. A reply without "activities" is logged and leaves an empty list
// under the title.
void NoticesPanel::build(eng::Dictionary* reply) {
    const eng::Size w = eng::Director::instance().winSize();
    layout::place(this, {layout::picture("InterfaceUI/ActivityPic/gsTitel.png", panelparts::topCentre(0, 46))});
    const eng::Array* notices = reply->get<eng::Array>("activities");
    if (!notices) eng::log("NoticesPanel: the reply has no \"activities\"");
    const std::size_t count = notices ? notices->count() : 0;
    eng::Layer* content = eng::Layer::create();
    // The content is as high as all the entries together, counting those that are skipped below,
    // because the card positions are worked out from the same count.
    content->setContentSize({kListWidth, kCardHeight * static_cast<float>(count)});
    MyScrollView* list = MyScrollView::create({kListWidth, w.height - 285}, content);
    list->setDirection(kMyScrollViewDirectionVertical);
    list->setPosition({(w.width - kListWidth) / 2, 0});
    addChild(list);
    list->setContentOffset({0, w.height - 1290});
    for (std::size_t i = 0; i < count; ++i) {
        const auto* notice = dynamic_cast<const eng::Dictionary*>(notices->objectAtIndex(i));
        // A skipped entry keeps its 250 points of height as a gap; the cards after it do not move
        // up.
        if (!notice) continue;
        const int id = notice->intForKey("id");
        // The y axis points up, so the first notice gets the highest position: with three notices
        // the cards stand at 500, 250 and 0. The id also names the picture file, and without a
        // picture there is no card to hang anything on, so the notice is dropped.
        eng::Sprite* card = cornerPicture(numberedName("InterfaceUI/ActivityPic/NoticesPic/notices%d.png", id),
                                          {0, kCardHeight * static_cast<float>(count - 1 - i)}, content, 1);
        if (!card) continue;
        addTime(id, notice->int64ForKey("remainTime"), card);
        // An id without a case still shows its picture and its time.
        switch (id) {
            case ActivityRules::kLimitedAwardsNotice: addLimitedAwards(notice, card); break;
            case kCityOffers: addCityOffers(notice, card); break;
            case kAreaWinner: addAreaWinner(notice, card); break;
            case kFightResult: addFightResult(notice, card); break;
            default: break;
        }
    }
}

// Draws the time display in the card's upper right corner. ActivityRules sorts the remaining time
// into running now, past or still to come, and each state has its own picture; the running state
// shows no text. The text is made for all the states in one place, since its wording depends on
// the notice id as well.
void NoticesPanel::addTime(int id, long long remain, eng::Node* card) {
    const std::string text = ActivityRules::noticeTimeText(id, remain);
    const bool limited = id == ActivityRules::kLimitedAwardsNotice;
    switch (ActivityRules::noticeTime(remain)) {
        case ActivityRules::NoticeTime::Now:
            if (limited) picture(pic("notices5.png"), {555, 215}, card);
            else picture(pic("notices4.png"), {480, 215}, card);
            return;
        case ActivityRules::NoticeTime::Past:
            picture(pic("notices6.png"), {530, 215}, card);
            panelparts::label(text, 20, {490, 215}, card);
            return;
        case ActivityRules::NoticeTime::Left: break;
    }
    // Limited awards switch pictures at 3600: a remaining time of 3600 gets notices8 with the text
    // further left, 3599 falls through to the notices7 picture that the other notices use.
    if (limited && remain >= 3600) {
        brownLabel(text, 20, {470, 215}, card);
        picture(pic("notices8.png"), {500, 215}, card);
        return;
    }
    picture(pic("notices7.png"), {530, 215}, card);
    brownLabel(text, 20, {503, 215}, card);
}

// Lays the slots side by side, 193 points apart: the first three start at x 25, 218 and 411. A
// missing array draws none, and an entry that is no dictionary leaves its place empty.
void NoticesPanel::addLimitedAwards(const eng::Dictionary* notice, eng::Node* card) {
    panelparts::label(notice->stringForKey("peroidTime"), 16, {430, 178}, card);
    const eng::Array* slots = notice->get<eng::Array>("limitAwardsArray");
    for (std::size_t j = 0; slots && j < slots->count(); ++j)
        if (const auto* slot = dynamic_cast<const eng::Dictionary*>(slots->objectAtIndex(j)))
            addLimitedAward(slot, 193 * static_cast<float>(j) + 25, card);
}

// Draws one slot in one of four states, then the parts they share: the task picture, the progress
// count, the award's icon and its amount. The slot's x is its left edge, and the other positions
// are offsets from it.
void NoticesPanel::addLimitedAward(const eng::Dictionary* slot, float x, eng::Node* card) {
    cornerPicture(pic("notices14.png"), {x, 68}, card);
    const eng::Dictionary* award = slot->get<eng::Dictionary>("award");
    // A slot without an award reads as zeros: it is treated as no card, finds no icon path and
    // shows no amount.
    const int item = award ? award->intForKey("item") : 0;
    const int awardId = award ? award->intForKey("awardId") : 0;
    const int num = award ? award->intForKey("num") : 0;
    const bool cardAward = item == kCardReward;
    const std::string face = pic(cardAward ? "notices20.png" : "notices13.png");
    const eng::Point at{x + 55, 71};
    // The claimed state is tested first, because a claimed slot can still have equal counts and
    // would otherwise get its claim button back.
    if (slot->intForKey("status") == 1) {
        cornerPicture(face, at, card);
        cornerPicture(pic("notices18.png"), {x + 70, 104}, card, 90);
    } else if (slot->intForKey("finishTimes") == slot->intForKey("needTimes")) {
        eng::MenuItemImage* claim =
            eng::MenuItemImage::create(face, pic(cardAward ? "notices10.png" : "notices21.png"));
        // The position is the lower left corner here, so that the button covers the same spot as
        // the plain face in the other states.
        claim->setAnchorPoint({0, 0});
        claim->setPosition(at);
        // This is the slot's own "item", not the award's: the handler reads it back from the tag
        // to tell the server which slot is claimed.
        claim->setTag(slot->intForKey("item"));
        claim->setTarget(this, &NoticesPanel::clickNoticesReceiveMenuAfter);
        eng::Menu* menu = MyMenu::create();
        // With the menu at the card's origin, a button's position is also its position on the
        // card; the claim handler relies on this when it places the claimed mark.
        layout::menuAtOrigin(menu);
        menu->addChild(claim);
        card->addChild(menu);
        eng::Sprite* dot = panelparts::loopingFrames("FangHong", 6, 0.15f);
        dot->setScale(0.62f);
        // Children are placed from the button's lower left corner, so half its size is the centre.
        // The tag on the next line lets the handler find the dot and remove it.
        dot->setPosition({claim->getContentSize().width / 2, claim->getContentSize().height / 2});
        claim->addChild(dot, 5, kRedDotTag);
    } else if (cardAward) {
        // A card award that cannot be claimed yet can still be looked at: its face is a button
        // that opens the card's details.
        eng::MenuItemImage* detail = addCardButton(awardId, "notices20.png", "notices10.png", at, 1, {70, 70}, 0.8f, card);
        // addCardButton() leaves the anchor alone, and its other callers pass the point where the
        // head's picture stands. Here the point is a corner, as for the other faces.
        detail->setAnchorPoint({0, 0});
    } else {
        cornerPicture(face, at, card);
    }
    cornerPicture(numberedName("InterfaceUI/ActivityPic/NoticesPic/rw%d.png", slot->intForKey("item")), {x + 90, 58},
                  card);
    panelparts::label(std::to_string(slot->intForKey("finishTimes")) + "/" + std::to_string(slot->intForKey("needTimes")),
                      18, {x + 90, 38}, card, 0, {0, 0});
    if (cardAward) {
        // The head is at depth 2, above the plain face and the claim button but below the menu of
        // a detail button, which addCardButton() puts at depth 3.
        if (eng::Sprite* head = cornerPicture(numberedName(kHead, awardId), {x + 94.5f, 110.5f}, card, 2))
            head->setScale(0.48f);
    } else if (eng::Sprite* icon = cornerPicture(awardPicture(item, awardId), {x + 95, 116}, card, 2)) {
        icon->setScale(item == kTreasureReward ? treasureScale(awardId) : 0.7f);
    }
    // A single item gets no amount; the badge starts at "x2".
    if (num > 1) {
        cornerPicture(pic("notices15.png"), {x + 94, 84}, card, 3);
        panelparts::label("x" + std::to_string(num), 14, {x + 95, 84}, card, 3, {0, 0});
    }
}

// Adds the button in a menu of its own and returns it, so the caller can still adjust it. The card
// id goes into the tag for the screen's handler. The new-card mark is a child of the button, so
// its position is in the button's coordinates and its scale multiplies with the button's: a mark
// of 0.7 on a button of 1.6 shows at 1.12.
eng::MenuItemImage* NoticesPanel::addCardButton(int cardId, const char* normal, const char* pressed, const eng::Point& at, float scale,
                                 const eng::Point& markAt, float markScale, eng::Node* card) {
    eng::MenuItemImage* button = eng::MenuItemImage::create(pic(normal), pic(pressed));
    button->setScale(scale);
    button->setPosition(at);
    button->setTag(cardId);
    button->setTarget(screen(), &ActivityLayer::showCardInfo);
    // Ownership is looked up once, while building; a card gained later keeps its mark until the
    // panel is built again.
    if (!ownsCard(cardId)) {
        if (eng::Sprite* mark = picture(kNewMark, markAt, button, 30)) mark->setScale(markScale);
    }
    eng::Menu* menu = MyMenu::create();
    layout::menuAtOrigin(menu);
    menu->addChild(button);
    card->addChild(menu, 3);
    return button;
}

// Shows the city's name beside a horizontal strip with one cell per offer: the picture, the name,
// the discount, the number left and the player's purchases against the limit.
void NoticesPanel::addCityOffers(const eng::Dictionary* notice, eng::Node* card) {
    picture(pic("notices2.png"), {270, 200}, card);
    const eng::Dictionary* square = findRow(posGlobal_array.get(), notice->intForKey("cityId"));
    // An unknown city only loses its name; the offers are still drawn.
    if (!square) eng::log("NoticesPanel: city %d is no board square, no name", notice->intForKey("cityId"));
    // The text box is as narrow as the font is high, so a Chinese name wraps into a column of
    // single characters.
    eng::LabelTTF* name = eng::LabelTTF::create(square ? square->stringForKey("name") : "", "Arial", 20, {20, 80});
    name->setColor(kBrown);
    name->setAnchorPoint({0, 0});
    name->setPosition({5, 45});
    card->addChild(name, 2);
    const eng::Array* offers = notice->get<eng::Array>("cityLimitSpecialsArray");
    const std::size_t count = offers ? offers->count() : 0;
    const bool wide = count > kOffersWithoutArrows;
    eng::Layer* content = eng::Layer::create();
    // Up to five offers the content is as wide as the view and there is nothing to scroll; six
    // make it 660 wide. The arrows follow the same condition and are plain pictures, not buttons.
    content->setContentSize({wide ? 110 * static_cast<float>(count) : 550, 150});
    MyScrollView* strip = MyScrollView::create({550, 150}, content);
    strip->setDirection(kMyScrollViewDirectionHorizontal);
    strip->setPosition({45, 8});
    card->addChild(strip);
    if (wide) {
        picture(pic("jtZ.png"), {38, 90}, card);
        picture(pic("jtY.png"), {600, 90}, card);
    }
    for (std::size_t k = 0; k < count; ++k) {
        const auto* offer = dynamic_cast<const eng::Dictionary*>(offers->objectAtIndex(k));
        if (!offer) continue;
        // The cell's centre: 60, 170, 280 and so on. An entry skipped above leaves its cell empty.
        const float x = 110 * static_cast<float>(k) + 60;
        picture(pic("notices13.png"), {x, 95}, content);
        picture(pic("notices12.png"), {x + 5, 30}, content);
        picture(pic("notices11.png"), {x + 55, 75}, content);
        panelparts::label(std::to_string(offer->intForKey("remain")), 20, {x + 5, 32}, content, 0, {0, 0});
        panelparts::label(std::to_string(offer->intForKey("myBuy")) + "/" + std::to_string(offer->intForKey("perLimit")),
                          20, {x + 5, 4}, content);
        const int special = offer->intForKey("specialId");
        if (eng::Sprite* s = picture(numberedName("OtherPic/SpecialtyPic/Specialty%da.png", special), {x, 95}, content))
            s->setScale(0.6f);
        if (eng::Sprite* s = picture(numberedName("OtherPic/SpecialtyNamePic/SpecialtyName%d.png", special),
                                     {x - 30, 131}, content))
            s->setScale(0.6f);
        picture(numberedName("InterfaceUI/ActivityPic/NoticesPic/zk%d.png", offer->intForKey("discount")), {x + 30, 75},
                content, 2);
    }
}

// The prize card's name comes from the local card table, not from the reply; a card id without a
// row gives an empty name, but the head and the detail button are still tried.
void NoticesPanel::addAreaWinner(const eng::Dictionary* notice, eng::Node* card) {
    picture(pic("notices3.png"), {270, 200}, card);
    panelparts::label(areaName(notice->intForKey("area")), 24, {180, 150}, card);
    panelparts::label(notice->stringForKey("nickname"), 24, {320, 140}, card, 0, {0, 0});
    const int cardId = notice->intForKey("awardCard");
    const eng::Dictionary* row = findRow(cardGlobal_array.get(), cardId);
    eng::LabelTTF* name = panelparts::label(row ? row->stringForKey("name") : "", 24, {220, 70}, card, 2, {0, 0});
    name->setColor(kGreen);
    if (eng::Sprite* head = picture(numberedName(kHead, cardId), {455, 100}, card)) head->setScale(0.77f);
    // The button stands over the head: its menu is at depth 3, the head at the default depth.
    addCardButton(cardId, "notices20.png", "notices10.png", {455, 100.5f}, 1.6f, {70, 70}, 0.7f, card);
}

// The first player's name is on the left and the last hitter's on the right, above a row with the
// prize card, a box and the treasure.
void NoticesPanel::addFightResult(const eng::Dictionary* notice, eng::Node* card) {
    picture(pic("notices1.png"), {270, 200}, card);
    panelparts::label(notice->stringForKey("firstName"), 24, {300, 146}, card, 0, {0, 0});
    panelparts::label(notice->stringForKey("lastAttackName"), 24, {490, 146}, card, 0, {0, 0});
    picture("InterfaceUI/ActivityPic/SmallBX.png", {344, 64}, card);
    if (eng::Sprite* treasure =
            picture(numberedName("OtherPic/PropPic/Prop%d.png", notice->intForKey("awardTreasure")), {495, 64}, card))
        treasure->setScale(0.6f);
    const int cardId = notice->intForKey("awardCard");
    if (eng::Sprite* head = picture(numberedName(kHead, cardId), {255, 64}, card)) head->setScale(0.45f);
    addCardButton(cardId, "notices19.png", "notices16.png", {255, 64}, 1, {66, 66}, 0.7f, card);
}

// Shows the award as claimed without waiting for the answer, then sends the claim.
void NoticesPanel::clickNoticesReceiveMenuAfter(eng::Object* sender) {
    auto* button = dynamic_cast<eng::MenuItem*>(sender);
    if (!button) return;
    // Disabled at once: a second press cannot send the claim twice.
    button->setEnabled(false);
    button->removeChildByTag(kRedDotTag, true);
    eng::Node* menu = button->getParent();
    // The button sits in a menu and the menu sits on the card. The mark goes on the card, at a
    // depth above the icon and the amount; if the card cannot be reached, only the mark is left
    // out and the claim still goes out.
    if (eng::Node* card = menu ? menu->getParent() : nullptr)
        cornerPicture(pic("notices18.png"), {button->getPositionX() + 40, button->getPositionY() + 45}, card, 9);
    // The tag set while building becomes the parameter, so a slot with item 3 sends "item=3".
    screen()->sendClaim(kClaimTag, button, true, "item=" + std::to_string(button->getTag()));
}
