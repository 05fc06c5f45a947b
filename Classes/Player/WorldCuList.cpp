/*
 * Shows the weekly copper ranking and, on request, a popup with the rewards for each range of
 * places. Entering the screen asks for the list; copperRankAccepts stores the rows in ranks_, and
 * createCopperList turns them into nodes and scrolls to the right spot. mode_ records which list
 * was asked for and is read again when the reply comes, so it is set before the request. Rewards
 * take a separate path from clickRankAwardsAfter to getRewardDate. Before each request the layer
 * enters itself in the registry, and its destructor gives the slot up.
 */
#include "Player/WorldCuList.h"

#include <vector>

#include "Frame/GlobalHelpers.h"
#include "Frame/GlobalNodeHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/MyScrollView.h"
#include "Other/PopBox.h"
#include "Other/ScreenExits.h"
#include "Player/ProfileDialogParts.h"
#include "Player/ProfileRules.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
using profileparts::kTextColour;

// ---- Layout (x from the left, y below the top unless said) ----
const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/TitlePic/CFBTitel.png";
// Numbers the rows of both tables below in one sequence. Those of kStanding begin at
// kRankPictureRow, which has to be subtracted to get a position in that table.
enum TopRow { kCloseRow, kAwardsRow, kRankPictureRow, kIncomePictureRow, kRankLabelRow, kIncomeLabelRow };
const std::vector<layout::Row> kTopButtons = {
    layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png", {50, 50}).fromTopRight(),
    layout::button("InterfaceUI/ControlPic/RankAwards0.png", "InterfaceUI/ControlPic/RankAwards1.png", {580, 770}).inDesign(),
};
// The two labels are anchored at their left edge, so longer numbers grow to the right, away from
// their pictures. Their texts come with the first reply that has the player's rank.
const std::vector<layout::Row> kStanding = {
    layout::picture("InterfaceUI/TitlePic/CurrentRank.png", {110, 120}).fromTopLeft(),
    layout::picture("InterfaceUI/TitlePic/CuIncome.png", {390, 120}).fromTopLeft(),
    layout::label("", "Arial", 28, {190, 120}, 0, -1, {0, 0.5f}).withColour(kTextColour).fromTopLeft(),
    layout::label("", "Arial", 26, {490, 120}, 0, -1, {0, 0.5f}).withColour(kTextColour).fromTopLeft(),
};
constexpr int kCloseZ = 5, kNoticeZ = 99, kCloseMenuPriority = -600, kRewardsZ = 5, kRewardsClosePriority = -602;
const eng::Point kViewAt{25, 56};
// Height withheld from the list for what lies above and below it.
constexpr float kViewWidth = 580, kListFromTop = 250;

// One row (points above the row's base line).
const char* const kStripe = "InterfaceUI/TitlePic/RegalStripe.png";
// The number is the row index, 0 to 2, not the place 1 to 3.
const char* const kTopHeadBox = "InterfaceUI/ControlPic/SpecialHeadBox%d.png";
const char* const kHeadBox = "InterfaceUI/ControlPic/RichListBox.png";
const char* const kTopPlate = "InterfaceUI/ControlPic/rankNumBg2.png";
const char* const kPlate = "InterfaceUI/ControlPic/rankNumBg1.png";
const char* const kNamePlate = "InterfaceUI/ControlPic/nameBg.png";
const char* const kLevelPlate = "InterfaceUI/ControlPic/lvBg.png";
// Each point is added to the lower left corner of the row, which addRow works out.
const eng::Point kStripeAt{180, 20}, kHeadAt{80, 19}, kHeadBoxAt{67, 5}, kPlateAt{20, 50}, kNameAt{130, 10},
    kLevelAt{168, 110}, kIncomeAt{210, 57}, kPlaceAt{40, 68};
constexpr float kTopHeadScale = 0.8f, kHeadScale = 0.725f, kIncomeFont = 25, kPlaceFont = 21, kNameFont = 20;
const eng::Point kCorner{0, 0};
constexpr float kSnapSeconds = 0.15f;

// The rewards popup (points in its panel).
const char* const kRewardsTitle = "InterfaceUI/TitlePic/fhbRewardTitle.png";
const char* const kTierBox = "InterfaceUI/ControlPic/rewardBox.png";
const char* const kFilledPlace = "InterfaceUI/ControlPic/rewardBox1.png";
const char* const kEmptyPlace = "InterfaceUI/ControlPic/rewardBox2.png";
const char* const kStar = "InterfaceUI/ControlPic/Stars.png";
const eng::Size kRewardsView{580, 772};
const eng::Point kRewardsViewAt{10, 56};
// kTierTop runs from the content's top to the centre of the first box; kTierHeight is the step
// from one box to the next.
constexpr float kTierHeight = 193, kTierTop = 86, kTierTextBelowTop = 23, kTierFont = 26;
constexpr int kPlaces = 5;
constexpr float kPlaceX = 70, kPlaceStep = 100, kPlaceY = 63, kCardScale = 0.65f, kIconScale = 0.8f;
constexpr float kStarX = 10, kStarStep = 22, kStarY = 110;

const char* const kNetworkTrouble = "网络异常";
const char* const kNetworkTroubleAgain = "网络异常,请重新操作";
const char* const kIncomeText = "本周收入: %d";
const char* const kTierText = "第 %s 名";

// Gives null for a missing array, so callers need a single check for both a missing array and an
// unusable entry.
const eng::Dictionary* rowAt(const eng::Array* rows, std::size_t i) { return rows ? rows->at<eng::Dictionary>(i) : nullptr; }

// The anchor is the lower left corner, so scaling the sprite afterwards, as addRow does with the
// head, leaves that corner in place.
eng::Sprite* cornerPicture(eng::Node* parent, const std::string& file, const eng::Point& at, int z = 0) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    sprite->setAnchorPoint(kCorner);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

// With corner set, the point is the text's lower left corner; otherwise the label keeps its
// default anchor, which suits texts centred on a plate.
eng::LabelTTF* text(eng::Node* parent, const std::string& shown, float size, const eng::Point& at, bool corner) {
    eng::LabelTTF* label = eng::LabelTTF::create(shown, "Arial", size);
    label->setColor(kTextColour);
    if (corner) label->setAnchorPoint(kCorner);
    label->setPosition(at);
    parent->addChild(label, 1);
    return label;
}
}  // namespace

eng::Scene* WorldCuList::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (WorldCuList* layer = create()) scene->addChild(layer);
    return scene;
}

WorldCuList* WorldCuList::create() { return eng::makeAutoreleased<WorldCuList>(); }

WorldCuList::~WorldCuList() {
    // The registry holds a raw pointer to this screen, which must not outlast it.
    ScreenRegistry::leave(listener()->registry.worldCuList, this);
    listener()->removeTexturesScheduler();
}

bool WorldCuList::init() {
    if (!eng::Layer::init()) return false;
    // The button handlers and the list code use ranks_ without a null check, so it exists from the
    // start and is only emptied later.
    ranks_.reset(eng::Array::create());
    listener()->registry.coinAnGoldLayer = nullptr;
    InfoScrollbar::addTo(this, kNoticeZ);
    global_createBg_title(this, kBackground, kTitle);
    // The close button is placed apart from the awards button because it needs its own z and touch
    // priority.
    const layout::Placed close = layout::place(this, {kTopButtons[0]}, layout::MenuPlacement(kCloseZ, kCloseMenuPriority));
    close.get<eng::MenuItem>(0)->setCallback(eng::bindWeak(this, &WorldCuList::closeButtonAfter));
    const layout::Placed awards = layout::place(this, {kTopButtons[1]});
    awards.get<eng::MenuItem>(0)->setCallback(eng::bindWeak(this, &WorldCuList::clickRankAwardsAfter));
    const layout::Placed standing = layout::place(this, kStanding);
    // The label is row 4 in the enum and the table starts at 2, so it is found at position 2; the
    // income label follows at 3.
    rankLabel_ = standing.get<eng::LabelTTF>(kRankLabelRow - kRankPictureRow);
    incomeLabel_ = standing.get<eng::LabelTTF>(kIncomeLabelRow - kRankPictureRow);

    const float height = eng::Director::instance().winSize().height;
    // Only whole rows count: a window 960 high leaves 710 points, and the part that does not fill
    // a row is cut off. The view's height is then an exact multiple of the row height.
    visibleRows_ = static_cast<int>((height - kListFromTop) / ProfileRules::kRankRowHeight);
    eng::Layer* content = eng::Layer::create();
    view_ = MyScrollView::create(eng::Size(kViewWidth, static_cast<float>(visibleRows_ * ProfileRules::kRankRowHeight)), content);
    view_->setDirection(kMyScrollViewDirectionVertical);
    // Makes the view report to scrollViewMoveOver.
    view_->setDelegate(this);
    view_->setPosition(kViewAt);
    addChild(view_);
    content_ = content;
    // While this global is 0, the rewards are requested as soon as the screen is built, without a
    // press on the button.
    if (show_week_copper_int == 0) clickRankAwardsAfter(nullptr);
    return true;
}

// The list is requested on entering and not in init, so it is fetched again each time the screen
// is entered.
void WorldCuList::onEnter() {
    eng::Layer::onEnter();
    myRankData();
}

// Registers first, so that the slot is filled before any answer can come.
void WorldCuList::sendRegistered(bool post, const std::string& body) {
    listener()->registry.worldCuList = this;
    screenexits::sendToGameServer(kListTag, post, body);
}

// This request and copperRankData use the same tag and differ only in the post flag and the body.
// Their replies are handled by one method, which relies on mode_ to tell them apart.
void WorldCuList::myRankData() { sendRegistered(false, ""); }

void WorldCuList::copperRankData() { sendRegistered(true, "pageNo=1"); }

void WorldCuList::myListCallback(eng::Object*) {
    // Presses are ignored while there are no rows, for instance before the first list has arrived.
    if (ranks_->count() == 0) return;
    mode_ = kAroundMe;
    myRankData();
}

void WorldCuList::clickingTopButtonAfter(eng::Object*) {
    if (ranks_->count() == 0) return;
    mode_ = kFromTop;
    copperRankData();
}

// Takes the reply for either mode. A null or empty reply and one without ranks are treated alike:
// a notice appears and the rows on show stay as they are. An empty ranks array is a valid answer
// and clears the list.
void WorldCuList::copperRankAccepts(eng::Dictionary* reply) {
    const eng::Array* rows = reply ? reply->get<eng::Array>("ranks") : nullptr;
    if (!reply || reply->count() == 0 || !rows) {
        if (reply && reply->count() != 0) eng::log("铜钱排行: 回复缺少 ranks, 当作空回复");
        PopBox* box = PopBox::create();
        box->setPopBoxLabel(mode_ == kAroundMe ? kNetworkTrouble : kNetworkTroubleAgain);
        addChild(box, kNoticeZ + 1);
        // Only the list around the player is asked for again by itself, and each further failure
        // schedules another try; the list from the top waits for the next press.
        if (mode_ == kAroundMe) scheduleOnce("WorldCuList::myRankData", [this](float) { myRankData(); }, kRetrySeconds);
        return;
    }
    // Data and nodes are cleared together, so that ranks_ and the rows on screen keep matching.
    ranks_->removeAllObjects();
    content_->removeAllChildren();
    // Without myRank the two labels keep their last values, while the list is still rebuilt.
    if (reply->hasKey("myRank")) {
        const ProfileRules::Standing standing =
            ProfileRules::copperStanding(reply->intForKey("myRank"), reply->int64ForKey("weekCopper"));
        rankLabel_->setString(standing.rank);
        incomeLabel_->setString(standing.income);
    } else {
        eng::log("铜钱排行: 回复缺少 myRank, 自己的名次不变");
    }
    page_ = 1;
    for (std::size_t i = 0; i < rows->count(); ++i) {
        // Entries that are no dictionaries are left out, so the rows after them move up and ranks_
        // may be shorter than the reply.
        if (const eng::Dictionary* row = rowAt(rows, i)) ranks_->addObject(copyOtherDic(row));
        else eng::log("铜钱排行: 第 %zu 行不是字典, 略过", i);
    }
    createCopperList();
}

// Builds the nodes for all of ranks_. It expects content_ to be empty, which copperRankAccepts
// sees to.
void WorldCuList::createCopperList() {
    const int count = static_cast<int>(ranks_->count());
    // The height must be right before the view gets the container and the offset, since both build
    // on it.
    content_->setContentSize(eng::Size(kViewWidth, static_cast<float>(count * ProfileRules::kRankRowHeight)));
    view_->setContainer(content_);
    const UserInfo* player = UserInfo::shareSingleton();
    const std::string me = player->nickname ? player->nickname->str() : "";
    // Stays -1 when the player is not in the list or the list starts from the top;
    // copperListOffset is given that value too.
    int own = -1;
    for (int i = 0; i < count; ++i) {
        const eng::Dictionary* row = rowAt(ranks_.get(), static_cast<std::size_t>(i));
        addRow(content_, row, i, count);
        // The player's row is recognised by nickname, and the first match counts.
        if (own < 0 && mode_ == kAroundMe && row && row->stringForKey("nickname") == me) own = i;
    }
    view_->setContentOffset(eng::Point(0, ProfileRules::copperListOffset(count, visibleRows_, own)));
}

// Draws one entry; row must not be null. i counts from the top of the list, count is the number of
// entries in it.
void WorldCuList::addRow(eng::Node* content, const eng::Dictionary* row, int i, int count) {
    // y runs upwards, so the first entry gets the highest position: of 20 rows, row 0 starts 19
    // row heights up and row 19 at 0.
    const float y = static_cast<float>((count - 1 - i) * ProfileRules::kRankRowHeight);
    const eng::Point base(0, y);
    cornerPicture(content, kStripe, base + kStripeAt);
    // The first three entries of page 1 get the larger head, their own numbered frame and the
    // other number plate.
    const bool top = page_ == 1 && i < 3;
    eng::Sprite* head = cornerPicture(content, profileparts::headPicture(row->intForKey("head")), base + kHeadAt);
    head->setScale(top ? kTopHeadScale : kHeadScale);
    cornerPicture(content, top ? numberedName(kTopHeadBox, i) : std::string(kHeadBox), base + kHeadBoxAt);
    cornerPicture(content, top ? kTopPlate : kPlate, base + kPlateAt);
    eng::Sprite* name = cornerPicture(content, kNamePlate, base + kNameAt);
    // The name is a child of its plate and centred in the plate's own size, so it needs no row
    // offset; the level below works the same way.
    text(name, row->stringForKey("nickname"), kNameFont,
         {name->getContentSize().width / 2, name->getContentSize().height / 2}, false);
    eng::Sprite* level = cornerPicture(content, kLevelPlate, base + kLevelAt);
    text(level, std::to_string(row->intForKey("level")), kNameFont,
         {level->getContentSize().width / 2, level->getContentSize().height / 2}, false);
    text(content, CheckedFormat::formatted(kIncomeText, {row->int64ForKey("weekCopper")}), kIncomeFont, base + kIncomeAt,
         true);
    // Continues the numbering over pages of 20. page_ is set to 1 by each accepted list, so row 0
    // gives 20 + 0 - 19 = 1 and row 4 gives 5.
    text(content, std::to_string(page_ * 20 + i - 19), kPlaceFont, base + kPlaceAt, false);
}

// Once a scroll has ended, the list glides to the offset that copperSnap gives for the current
// one.
void WorldCuList::scrollViewMoveOver(MyScrollView* view) {
    if (!view) return;
    view->setContentOffsetInDuration(eng::Point(0, ProfileRules::copperSnap(view->getContentOffset().y)), kSnapSeconds);
}

// Also called from init with null, so the sender must stay unused.
void WorldCuList::clickRankAwardsAfter(eng::Object*) {
    listener()->registry.worldCuList = this;
    screenexits::sendToGameServer(kAwardsTag, false);
}

// Null while no popup is open; the tag is the only link to it.
eng::Node* WorldCuList::rewards() const { return getChildByTag(kRewardsTag); }

// Builds the rewards popup from the reply. A reply without tiers is logged and leaves a popup that
// is already open untouched.
void WorldCuList::getRewardDate(eng::Dictionary* reply) {
    const eng::Array* tiers = reply ? reply->get<eng::Array>("rankersAwards") : nullptr;
    if (!tiers) {
        eng::log("铜钱排行: 奖励回复缺少 rankersAwards");
        return;
    }
    // The old popup goes first, so only one child carries kRewardsTag and rewards() cannot find
    // the wrong one.
    if (eng::Node* shown = rewards()) shown->removeFromParent();
    eng::Layer* layer = eng::Layer::create();
    addChild(layer, kRewardsZ, kRewardsTag);
    eng::Sprite* panel = global_createPopLayer(layer, kRewardsTitle);
    const eng::Size size = panel->getContentSize();
    eng::MenuItemImage* close = eng::MenuItemImage::create("InterfaceUI/ControlPic/Close2Bt1.png",
                                                           "InterfaceUI/ControlPic/Close2Bt2.png",
                                                           eng::bindWeak(this, &WorldCuList::closeRewardLayer));
    // Keeps the button's edges 15 from the panel's right side and 5 from its top: on a panel 600
    // wide, a button 60 wide is centred at x 555.
    close->setPosition(size.width - 15 - close->getContentSize().width / 2, size.height - 5 - close->getContentSize().height / 2);
    eng::Menu* menu = eng::Menu::createWithItem(close);
    // With the menu at the panel's origin, the button's position counts in panel points.
    menu->setPosition(0, 0);
    menu->setTouchPriority(kRewardsClosePriority);
    panel->addChild(menu, 1);

    const int n = static_cast<int>(tiers->count());
    eng::Layer* content = eng::Layer::create();
    content->setContentSize(eng::Size(kRewardsView.width, n * kTierHeight));
    MyScrollView* list = MyScrollView::create(kRewardsView, content);
    list->setDirection(kMyScrollViewDirectionVertical);
    list->setPosition(kRewardsViewAt);
    // Puts the first tier at the top of the view. Four tiers fill the 772 points exactly and give
    // 0; six need 1158 and give -386; two give 386, which lifts the short list to the top.
    list->setContentOffset(eng::Point(0, kRewardsView.height - n * kTierHeight));
    panel->addChild(list);
    for (int i = 0; i < n; ++i) {
        // An entry that is no dictionary is skipped but keeps its space, because the position
        // depends on i.
        if (const eng::Dictionary* tier = rowAt(tiers, static_cast<std::size_t>(i))) addTier(content, tier, i);
    }
}

// Measures downwards from the content's top, so the content must already have its full height.
// With four tiers that is 772, which puts the first box's centre at 686 and the second's at 493.
void WorldCuList::addTier(eng::Node* content, const eng::Dictionary* tier, int i) {
    const float height = content->getContentSize().height;
    eng::Sprite* box = eng::Sprite::create(kTierBox);
    box->setPosition(content->getContentSize().width / 2, height - kTierTop - kTierHeight * i);
    content->addChild(box);
    const eng::Size size = box->getContentSize();
    text(box, CheckedFormat::formatted(kTierText, {tier->stringForKey("rankRange")}), kTierFont,
         {size.width / 2, size.height - kTierTextBelowTop}, false);
    const eng::Array* awards = tier->get<eng::Array>("rankerAwards");
    const int count = awards ? static_cast<int>(awards->count()) : 0;
    // All five places are drawn whatever the reply holds: three awards leave two empty boxes, and
    // a sixth award is not shown. The centres run from x 70 to x 470 in steps of 100.
    for (int j = 0; j < kPlaces; ++j) {
        const eng::Point at(kPlaceX + kPlaceStep * j, kPlaceY);
        // The index is checked against count before the array is read; an unusable entry also ends
        // up as an empty box.
        const eng::Dictionary* award = j < count ? rowAt(awards, static_cast<std::size_t>(j)) : nullptr;
        eng::Sprite* place = eng::Sprite::create(award ? kFilledPlace : kEmptyPlace);
        place->setPosition(at);
        box->addChild(place);
        if (!award) continue;
        const int type = award->intForKey("type");
        const int realId = award->intForKey("realId");
        eng::Sprite* icon = eng::Sprite::create(global_picAddress(type, award->intForKey("paramInt"), realId));
        const eng::Size placeSize = place->getContentSize();
        icon->setPosition(placeSize.width / 2, placeSize.height / 2);
        place->addChild(icon);
        // Only an award of type 40 that names its realId is treated as a card, with the smaller
        // scale and a row of stars.
        const bool card = type == 40 && award->hasKey("realId");
        icon->setScale(card ? kCardScale : kIconScale);
        if (!card) continue;
        const eng::Dictionary* cardType = findRow(cardGlobal_array.get(), realId);
        // A card that is not in the card table is drawn without stars.
        const int stars = cardType ? cardType->intForKey("star") : 0;
        for (int k = 1; k <= stars; ++k) {
            eng::Sprite* star = eng::Sprite::create(kStar);
            // The stars stand at x 10, 32, 54 and so on. They belong to the place and not to the
            // icon, so the icon's scale does not shrink them.
            star->setPosition(kStarX + kStarStep * (k - 1), kStarY);
            place->addChild(star, 1);
        }
    }
}

// Does nothing when no popup is open, so it may be called at any time.
void WorldCuList::closeRankAwardsLayer(eng::Object*) {
    if (eng::Node* shown = rewards()) shown->removeFromParent();
}

void WorldCuList::closeRewardLayer(eng::Object*) { closeRankAwardsLayer(nullptr); }

void WorldCuList::closeButtonAfter(eng::Object*) {
    // The flag is never reset here, so repeated presses lead to a single return to the board.
    if (leaving_) return;
    leaving_ = true;
    if (view_) {
        view_->removeFromParent();
        view_ = nullptr;
    }
    screenexits::backToBoard();
}
