/*
 * Shows one rank race from a single server reply, read in full while the view is built. init makes
 * the backdrop and header first, because their sizes place what follows, then fills an award layer
 * and a rank layer that lie on the same spot. Both exist from the start, so the switch button only
 * changes their visibility and needs no new request. A one-second timer counts the remaining time
 * down and stops at zero or with the view. Closing pops the scene.
 */
#include "Events/GoRankDetailView.h"

#include <vector>

#include "Events/RankRaceBackdrop.h"
#include "Events/RankRaceRules.h"
#include "Frame/CheckedFormat.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "Other/AwardBox.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "Other/RuleLayer.h"
#include "Other/ScreenExits.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Scale9Sprite.h"

namespace {

const char* const kTick = "GoRankDetailView::updateTime";
const char* const kScreen = "GoRankDetailView";

// The header, its info plate and the title (the race's picture number in each name).
const char* const kHeader = "InterfaceUI/GoRankPic/rank_upBg2.png";
// The number is rankraces::pictureCode of the race, not the race's own type; title and cost
// pictures use the same code.
const char* const kInfoPlate = "InterfaceUI/GoRankPic/Detail/rank_infoBg%d.png";
const char* const kInfoIcon = "InterfaceUI/GoRankPic/infoIcon.png";
const char* const kTitle = "InterfaceUI/GoRankPic/Detail/rank_title%d.png";
const char* const kCost = "InterfaceUI/GoRankPic/Detail/rank_cost%d.png";
constexpr float kHeaderBelowBand = 25, kPlateBelowHeader = 16, kIconLeft = 10, kIconAbove = 5;

// The standing's labels, from the plate's top-left corner.
const eng::Point kCountdownAt{140, -149}, kRankAt{140, -31};
constexpr float kStandingFont = 21, kStandingStep = 27;

// The menu: close, rules and the switch (points from the header's top centre).
const char* const kAwardsShownNormal = "InterfaceUI/GoRankPic/rank_rankBt1.png";
const char* const kAwardsShownPressed = "InterfaceUI/GoRankPic/rank_rankBt2.png";
const char* const kRanksShownNormal = "InterfaceUI/GoRankPic/rank_rewardBt1.png";
const char* const kRanksShownPressed = "InterfaceUI/GoRankPic/rank_rewardBt2.png";
const eng::Point kSwitchFromHeader{200, -100};
enum MenuRow { kCloseRow, kRulesRow, kSwitchRow };
// The rows must keep the order of MenuRow, which addMenu uses as indexes. The rules button carries
// the race number, which ruleCallback reads back from its tag.
std::vector<layout::Row> menuRows(const eng::Size& w, const eng::Point& switchAt, int race) {
    return {
        layout::button("InterfaceUI/ControlPic/Close2Bt1.png", "InterfaceUI/ControlPic/Close2Bt2.png",
                       {w.width - 45, w.height - 32}),
        layout::button("InterfaceUI/GoRankPic/rank_ruleBt1.png", "InterfaceUI/GoRankPic/rank_ruleBt2.png",
                       {55, w.height - 47}, 0, race),
        layout::button(kAwardsShownNormal, kAwardsShownPressed, switchAt),
    };
}
constexpr int kMenuZ = 5, kLabelZ = 1, kViewZ = 1;

// Both parts' panel and list.
const char* const kPanel = "InterfaceUI/GoRankPic/rank_bg5.png";
const char* const kUpArrow = "InterfaceUI/ControlPic/UpArrow.png";
const char* const kDownArrow = "InterfaceUI/ControlPic/DownArrow.png";
constexpr float kPanelBelowCentre = 163, kArrowOff = 10, kViewWidth = 565, kViewHeight = 510, kViewLeftOfPanel = 282,
                kViewAboveArrow = 16.5f, kContentMiddle = kViewWidth / 2;

// Award tiers.
const char* const kDressIcon = "InterfaceUI/NewActivityPic/act_dressIcon.png";
constexpr float kDressLeft = 230, kDressBelowTop = 22, kPlacesRight = 55, kPlacesBelow = 7, kPlacesFont = 25,
                kIconScale = 1.2f, kBottomMargin = 5;

// Rank rows (points from the row box's middle line).
const char* const kOwnRow = "InterfaceUI/GoRankPic/rank_rankBox1.png";
const char* const kRow = "InterfaceUI/GoRankPic/rank_rankBox2.png";
const char* const kHead = "OtherPic/CardsHeadPic/h%d.pvr.ccz";
const char* const kHeadFrame = "InterfaceUI/ZhuXianZhenPic/headBg.png";
const char* const kNamePlate = "InterfaceUI/ZhuXianZhenPic/nameBg.png";
const char* const kLevelPlate = "InterfaceUI/ZhuXianZhenPic/lvBg.png";
constexpr float kRowsFromTop = 15, kBoxRight = 72, kHeadLeft = 160, kHeadScale = 0.71f, kPlateX = 35,
                kValueRight = 160, kCostRight = 40;
const eng::Point kNameFromHead{0, -48}, kLevelFromHead{40, 40};
const eng::Color3B kValueColour{139, 100, 50};

eng::LabelTTF* addLabel(eng::Node* parent, const std::string& text, float size, const eng::Point& at,
                        const eng::Point& anchor = layout::kCentre) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", size);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label, kLabelZ);
    return label;
}
eng::Sprite* addPicture(eng::Node* parent, const std::string& file, const eng::Point& at,
                        const eng::Point& anchor = layout::kCentre) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    parent->addChild(sprite);
    return sprite;
}
// A picture with a text at its centre.
void addPlate(eng::Node* parent, const std::string& file, const eng::Point& at, const std::string& text, float size) {
    eng::Sprite* plate = addPicture(parent, file, at);
    const eng::Size s = plate->getContentSize();
    addLabel(plate, text, size, {s.width / 2, s.height / 2});
}
// Tells a missing value from a real zero: without the key the caller's text is shown, such as "-",
// while a stored 0 gives "0".
std::string numberText(const eng::Dictionary* reply, const char* key, const char* missing) {
    if (!reply->hasKey(key)) return missing;
    return std::to_string(reply->int64ForKey(key));
}
// Collects the dictionaries of a list in their order. A missing list gives an empty vector and
// other entries are dropped, so the callers can use each pointer without a test. The log counts
// from 1: a bad entry at index 0 is reported as entry 1.
std::vector<const eng::Dictionary*> entries(const eng::Dictionary* reply, const char* key) {
    std::vector<const eng::Dictionary*> out;
    const eng::Array* list = reply->get<eng::Array>(key);
    if (!list) {
        eng::log("%s: the reply has no \"%s\" list", kScreen, key);
        return out;
    }
    for (std::size_t i = 0; i < list->count(); ++i) {
        if (const auto* entry = list->at<eng::Dictionary>(i)) out.push_back(entry);
        else eng::log("%s: entry %zu of \"%s\" is no dictionary, left out", kScreen, i + 1, key);
    }
    return out;
}
}  // namespace

// Answers null when the view can't be made, for example without a reply; GoRankView::getDate tests
// this before it pushes the scene.
eng::Scene* GoRankDetailView::scene(eng::Dictionary* reply) {
    GoRankDetailView* view = create(reply);
    if (!view) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(view);
    return scene;
}

GoRankDetailView* GoRankDetailView::create(eng::Dictionary* reply) {
    return eng::makeAutoreleased<GoRankDetailView>(reply);
}

GoRankDetailView::~GoRankDetailView() {
    stopTick();
    ScreenRegistry::leave(listener()->registry.goRankDetailView, this);
}

// The order of steps matters: header_ must exist before plate_, growth_ and addMenu, growth_
// before either part is built, and plate_ before addStanding. A null reply is turned down before
// the registry is touched.
bool GoRankDetailView::init(eng::Dictionary* reply) {
    if (!eng::Layer::init() || !reply) return false;
    listener()->registry.coinAnGoldLayer = nullptr;
    listener()->registry.goRankDetailView = this;
    topBandHeight_ = rankraces::addBackdrop(this)->getContentSize().height;
    const eng::Size w = eng::Director::instance().winSize();
    // A reply without a race falls back to the default one, and initRankLayer then leaves out the
    // cost pictures.
    race_ = reply->hasKey("activityType") ? reply->intForKey("activityType") : rankraces::kDefaultRace;
    const int code = rankraces::pictureCode(race_);

    // Only the first-prize race has a header that depends on the reply's "cards"; the lambda lets
    // the chooser ask whether a picture file exists.
    const std::string headerFile =
        race_ == rankraces::kFirstPrizeRace
            ? rankraces::firstPrizePicture(reply->intForKey("cards"),
                                           [](const std::string& f) { return eng::FileUtils::instance().isFileExist(f); })
            : std::string(kHeader);
    // The anchor {0.5, 1} makes this the header's top edge. With a band 100 high it lies 75 below
    // the top of the screen, so the header overlaps the band's last 25 points.
    header_ = addPicture(this, headerFile, {w.width / 2, w.height - (topBandHeight_ - kHeaderBelowBand)}, {0.5f, 1});
    const float headerLeft = header_->getPositionX() - header_->getContentSize().width / 2;
    const float headerTop = header_->getPositionY();
    plate_ = addPicture(this, numberedName(kInfoPlate, code), {headerLeft, headerTop - kPlateBelowHeader}, {0, 1});
    addPicture(this, kInfoIcon, {headerLeft - kIconLeft, headerTop + kIconAbove}, {0, 1});
    // The growth is taken from the loaded header's height; addPanel adds it to the panel and to
    // the scroll view of both parts.
    growth_ = rankraces::headerGrowth(header_->getContentSize().height);

    awardLayer_ = eng::Layer::create();
    addChild(awardLayer_);
    rankLayer_ = eng::Layer::create();
    addChild(rankLayer_);
    initAwardLayer(reply);
    initRankLayer(reply);
    // Matches the starting value of part_, kAwardPart. If the two differed, the first press of the
    // switch would show the wrong part.
    rankLayer_->setVisible(false);
    addPicture(this, numberedName(kTitle, code), {w.width / 2, w.height - 30});

    addStanding(reply);
    addMenu();
    seconds_ = rankraces::secondsOf(reply->doubleForKey("remainTime"));
    // With no time left no timer starts, and the label keeps the "00:00:00" that addStanding gave
    // it. Otherwise that text stands until the first tick, one second later.
    if (seconds_ > 0) schedule(kTick, [this](float dt) { updateTime(dt); }, 1.0f);
    return true;
}

// Places its labels from the plate's position, which is its top-left corner because of the anchor
// {0, 1}. The rank is 31 below that corner and the three values follow in steps of 27, at 58, 85
// and 112; the countdown comes last at 149.
void GoRankDetailView::addStanding(const eng::Dictionary* reply) {
    const eng::Point corner = plate_->getPosition();
    const eng::Point left{0, 0.5f};
    countdown_ = addLabel(this, "00:00:00", kStandingFont, corner + kCountdownAt, left);
    rank_ = addLabel(this, rankraces::rankText(reply->intForKey("myRank")), kStandingFont, corner + kRankAt, left);
    const std::string values[] = {numberText(reply, "myValue", "0"), numberText(reply, "beforerValue", "-"),
                                  numberText(reply, "firstValue", "-")};
    for (int i = 0; i < 3; ++i)
        addLabel(this, values[i], kStandingFont, corner + kRankAt - eng::Point(0, kStandingStep * (i + 1)), left);
}

void GoRankDetailView::addMenu() {
    const eng::Size w = eng::Director::instance().winSize();
    const layout::Placed menu =
        layout::place(this, menuRows(w, header_->getPosition() + kSwitchFromHeader, race_), layout::MenuPlacement(kMenuZ));
    menu.get<eng::MenuItem>(kCloseRow)->setTarget(this, &GoRankDetailView::removeLayer);
    menu.get<eng::MenuItem>(kRulesRow)->setTarget(this, &GoRankDetailView::ruleCallback);
    switch_ = menu.get<eng::MenuItemImage>(kSwitchRow);
    if (switch_) switch_->setTarget(this, &GoRankDetailView::changeAwardAndRank);
}

// Answers a view that its caller must still fill: the content gets its size there, then goes in
// with setContainer, and last the offset is set. Both parts share this method, so their panels
// cover each other exactly.
MyScrollView* GoRankDetailView::addPanel(eng::Node* layer, eng::Node* content) {
    const eng::Size w = eng::Director::instance().winSize();
    const float extra = rankraces::extraHeight();
    eng::Scale9Sprite* panel = eng::Scale9Sprite::create(kPanel);
    const eng::Size size = panel->getContentSize();
    const float height = size.height + growth_ + extra;
    panel->setContentSize({size.width, height});
    // Raising the centre by half the growth sends all of it upwards: with a growth of 40 the panel
    // is 40 higher and its centre 20 up, so the bottom edge stays put. The extra screen height is
    // instead shared evenly between top and bottom.
    panel->setPosition({w.width / 2, w.height / 2 - kPanelBelowCentre + growth_ / 2});
    layer->addChild(panel);
    addPicture(layer, kUpArrow, {panel->getPositionX(), panel->getPositionY() + height / 2 + kArrowOff});
    eng::Sprite* down = addPicture(layer, kDownArrow, {panel->getPositionX(), panel->getPositionY() - height / 2 - kArrowOff});
    MyScrollView* view = MyScrollView::create({kViewWidth, kViewHeight + extra + growth_}, content);
    view->setDirection(kMyScrollViewDirectionVertical);
    view->setPosition({panel->getPositionX() - kViewLeftOfPanel, down->getPositionY() + kViewAboveArrow});
    layer->addChild(view, kViewZ);
    return view;
}

// Works in two passes. The first makes the boxes and adds up their heights, since the content must
// have its size before anything can be placed from its top; the second places each box with its
// icons. Both vectors share one index, so a tier must not be skipped in only one pass.
void GoRankDetailView::initAwardLayer(const eng::Dictionary* reply) {
    awardContent_ = eng::Layer::create();
    awardView_ = addPanel(awardLayer_, awardContent_);
    const std::vector<const eng::Dictionary*> tiers = entries(reply, "rankersAwards");
    // The boxes first: the content's height is theirs.
    std::vector<eng::Sprite*> boxes;
    float height = kBottomMargin;
    for (const eng::Dictionary* tier : tiers) {
        const eng::Array* awards = tier->get<eng::Array>("rankerAwards");
        // A tier without an award list still gets a box, the one for zero awards, and its places
        // text.
        eng::Sprite* box = eng::Sprite::create(rankraces::rewardBox(awards ? awards->count() : 0));
        box->setAnchorPoint({0.5f, 1});
        boxes.push_back(box);
        height += box->getContentSize().height + rankraces::kTierGap;
    }
    awardContent_->setContentSize({kViewWidth, height});
    awardView_->setContainer(awardContent_);
    // Lines the content's top up with the view's top. A view 510 high over content of 900 gives an
    // offset of -390, so the list opens at its first tier.
    awardView_->setContentOffset({0, awardView_->getViewSize().height - height});
    const eng::Point corner = awardView_->getPosition();
    const eng::Size view = awardView_->getViewSize();

    // Each tier uses its box height and one gap. With boxes of 120 and 150 and a gap of 10 the
    // height is 295: the tops are at 285 and 155, and the last box ends at 5, which is
    // kBottomMargin.
    float top = height - rankraces::kTierGap;
    for (std::size_t t = 0; t < tiers.size(); ++t) {
        eng::Sprite* box = boxes[t];
        box->setPosition({kContentMiddle, top});
        awardContent_->addChild(box);
        addPicture(awardContent_, kDressIcon, {kContentMiddle - kDressLeft, top - kDressBelowTop});
        addLabel(awardContent_, rankraces::placesText(tiers[t]->intForKey("minLevel"), tiers[t]->intForKey("maxLevel")),
                 kPlacesFont, {kContentMiddle - kDressLeft + kPlacesRight, top - kDressBelowTop - kPlacesBelow}, {0, 0.5f});
        const eng::Array* awards = tiers[t]->get<eng::Array>("rankerAwards");
        for (std::size_t i = 0; awards && i < awards->count(); ++i) {
            AwardBox* icon = AwardBox::createBox(awards->at<eng::Dictionary>(i), 1);
            // An award that gives no icon leaves its place empty; the later ones don't move up,
            // because the point is worked out from i.
            if (!icon) continue;
            icon->setScale(kIconScale);
            icon->setPosition(rankraces::awardIconPoint(static_cast<int>(i), icon->getContentSize(), kContentMiddle, top));
            // The icon's own menu is given the scroll view's rectangle, cut to whole points, as
            // its visible area. The rectangle is the view's and not the content's, so it holds
            // while the list scrolls.
            if (icon->boxMenu)
                icon->boxMenu->settingVisibleRect(static_cast<int>(corner.x), static_cast<int>(corner.y),
                                                  static_cast<int>(view.width), static_cast<int>(view.height));
            awardContent_->addChild(icon, kLabelZ);
        }
        top -= box->getContentSize().height + rankraces::kTierGap;
    }
}

void GoRankDetailView::initRankLayer(const eng::Dictionary* reply) {
    rankContent_ = eng::Layer::create();
    rankView_ = addPanel(rankLayer_, rankContent_);
    const std::vector<const eng::Dictionary*> rankers = entries(reply, "rankers");
    // The view's height goes into the sum along with the number of rankers, and the rows below are
    // placed from the top of the result.
    const float height = rankraces::rankListHeight(rankers.size(), rankView_->getViewSize().height);
    rankContent_->setContentSize({kViewWidth, height});
    rankView_->setContainer(rankContent_);
    rankView_->setContentOffset({0, rankView_->getViewSize().height - height});
    const UserInfo* player = UserInfo::shareSingleton();
    // A player without a nickname gives an empty string, which addRankRow treats as matching
    // nobody.
    const std::string me = player->nickname ? player->nickname->str() : "";
    // The cost picture follows the value only when the reply names its race.
    costShown_ = reply->hasKey("activityType");
    for (std::size_t i = 0; i < rankers.size(); ++i) {
        const float top = height - kRowsFromTop - rankraces::kRankRowStep * static_cast<float>(i);
        addRankRow(rankContent_, rankers[i], top, me);
    }
}

// Draws one row downwards from top. The row box hangs from its top edge, and the other parts are
// placed from its middle line, so a box picture of another height keeps them centred.
void GoRankDetailView::addRankRow(eng::Node* content, const eng::Dictionary* ranker, float top, const std::string& me) {
    // The own row is found by nickname. The test for an empty name keeps rankers without a name
    // from being marked as the player.
    const bool own = !me.empty() && ranker->stringForKey("nickname") == me;
    eng::Sprite* box = addPicture(content, own ? kOwnRow : kRow, {kContentMiddle + kBoxRight, top}, {0.5f, 1});
    const float middle = top - box->getContentSize().height / 2;
    const eng::Point head{kContentMiddle - kHeadLeft, middle};
    addPicture(content, numberedName(kHead, ranker->intForKey("head")), head)->setScale(kHeadScale);
    addPicture(content, kHeadFrame, head);
    addPlate(content, kNamePlate, head + kNameFromHead, ranker->stringForKey("nickname"), 21);
    addPlate(content, kLevelPlate, head + kLevelFromHead, std::to_string(ranker->intForKey("level")), 22);
    const int rank = ranker->intForKey("rank");
    addPlate(content, rankraces::rankPlate(rank), {kPlateX, middle}, std::to_string(rank), 30);
    // Anchored at its right end, so numbers of different length line up at x 442.5 (282.5 + 160)
    // and grow to the left, away from the cost picture centred 40 further right.
    eng::LabelTTF* value = addLabel(content, rankraces::valueText(ranker->int64ForKey("value")), 25,
                                    {kContentMiddle + kValueRight, middle}, {1, 0.5f});
    value->setColor(kValueColour);
    if (costShown_)
        addPicture(content, numberedName(kCost, rankraces::pictureCode(race_)),
                   {kContentMiddle + kValueRight + kCostRight, middle});
}

// Takes one step for each call and ignores the time passed in, so it relies on the one-second
// interval set in init. The label is written before the timer stops, so the last value is shown
// too.
void GoRankDetailView::updateTime(float) {
    seconds_ = rankraces::tickDown(seconds_);
    if (countdown_) countdown_->setString(rankraces::countdown(seconds_));
    if (seconds_ <= 0) stopTick();
}

void GoRankDetailView::stopTick() { unschedule(kTick); }

// The target is worked out before part_ changes, and pictures and visibility follow from that one
// value. From the award part, toRanks is true: part_ becomes kRankPart, the button takes the
// pictures for shown ranks and the rank layer appears.
void GoRankDetailView::changeAwardAndRank(eng::Object*) {
    if (!switch_) return;
    const bool toRanks = part_ == kAwardPart;
    part_ = toRanks ? kRankPart : kAwardPart;
    switch_->setNormalImage(eng::Sprite::create(toRanks ? kRanksShownNormal : kAwardsShownNormal));
    switch_->setSelectedImage(eng::Sprite::create(toRanks ? kRanksShownPressed : kAwardsShownPressed));
    awardLayer_->setVisible(!toRanks);
    rankLayer_->setVisible(toRanks);
}

// The text is named by the race type and not by the picture code: race 3 opens "rank3". A sender
// that is no node falls back to the view's own race.
void GoRankDetailView::ruleCallback(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    const int race = button ? button->getTag() : race_;
    if (RuleLayer* rules = RuleLayer::create(CheckedFormat::formatted("rank%d", {race}), "")) addChild(rules, kRulesZ);
}

void GoRankDetailView::removeLayer(eng::Object* sender) {
    // The close may act once only: a second popScene would also take off the race list underneath.
    if (leaving_) return;
    leaving_ = true;
    if (auto* button = dynamic_cast<eng::MenuItem*>(sender)) button->setEnabled(false);
    eng::Director::instance().popScene();
}

void GoRankDetailView::requiraActivityDate(int type) {
    RequestParam params;
    params.addParam("type", std::to_string(type));
    params.addParam("kind", "20");
    listener()->registry.goRankDetailView = this;
    screenexits::sendToGameServer("activity!listActivities", true, params.toString("&"));
}

void GoRankDetailView::getDate(eng::Dictionary*) {}

void GoRankDetailView::selectActivity(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    eng::log("GoRankDetailView: race button %d", button ? button->getTag() : 0);
}

void GoRankDetailView::emptyCallback(eng::Object*) { eng::log("GoRankDetailView: empty button"); }
