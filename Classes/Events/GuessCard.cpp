// The card-betting screen: the frame, the period replies with their bet and draw phases, the
// countdown, the stakes and the bet, the past draws and the way out.
#include "Events/GuessCard.h"

#include <cstdio>
#include <vector>

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/ScreenLinks.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Other/CardLayer.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/RuleLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelTTF.h"

namespace {

// Each of these strings serves twice in send: it is appended to the server address to form the
// URL, and it is passed again as the request's tag. Changing one therefore changes both the
// address that is called and the tag that goes with the request.
const char* const kInfoTag = "cardbet!gainBets";
const char* const kBetAction = "cardbet!bet";
const char* const kPastTag = "cardbet!listLastBetResults";

const char* const kDrawOver = "本期已结束，敬请下期！";
const char* const kDrawing = "开奖中停止押注！";
const char* const kNoGold = "元宝数量不足！";
const char* const kOverCap = "小赌怡情，大赌伤身，一千是上限！";
const char* const kNothingChosen = "请选择！";
const char* const kBetTaken = "选择成功，祝君好运！";
const char* const kPrize = "恭喜！中奖啦...奖金会以邮件方式发送，请稍后查阅！";

// Z-orders only compete between children of one parent, so equal numbers here need not clash.
// Notices, the draw sprites, the rules and the card detail hang on the screen itself, the placed,
// pending and odds labels hang on a bet button, and the rest sit inside the content layer, which
// as a whole lies at kContentZ. That is why a detail at 3 still covers a countdown at 99.
constexpr int kNoticeZ = 99, kFrameZ = 2, kMenuZ = 1, kPlacedZ = 2, kPendingZ = 4, kOddsZ = 2, kMarkerZ = 3;
constexpr int kCaptionZ = 44, kCountdownZ = 99, kCardZ = 2, kJackpotZ = 9, kWinningZ = 2, kDrawZ = 88;
constexpr int kRulesZ = 99, kDetailZ = 3, kPeriodZ = 4, kContentZ = 1, kBackgroundZ = -1;
constexpr float kCrossFade = 0.2f;
// All three are seconds. The countdown code takes one off its counter per call, so kTick has to
// stay at one second for the shown number to match real time.
constexpr float kTick = 1.0f, kDrawRequestDelay = 12.0f, kPrizeDelay = 1.0f;
constexpr float kJackpotFrame = 0.15f;
const eng::Color3B kPlacedColour{173, 48, 242};
const eng::Color3B kBrown{74, 37, 9};
const eng::Color3B kCountdownColour{191, 105, 213};
const eng::Color3B kBlack{0, 0, 0};

const char* const kJackpotSheet = "InterfaceUI/GuessCardPic/jackpot.plist";
const char* const kWinning = "InterfaceUI/GuessCardPic/Winning.png";
const char* const kMarker = "InterfaceUI/GuessCardPic/addDT.png";

std::vector<layout::Row> frameRows(const eng::Size& w) {
    return {
        layout::picture("InterfaceUI/GuessCardPic/GuessCardTitle.png", {w.width / 2, w.height - 27.5f}),
        layout::picture("InterfaceUI/GuessCardPic/xjXZT.png", {w.width / 2 + 215, w.height - 318}),
        layout::picture("InterfaceUI/GuessCardPic/sxXZT.png", {w.width / 2 + 80, w.height - 318}),
        layout::picture("InterfaceUI/GuessCardPic/jbXZT.png", {320, 350}).inDesign(),
        layout::picture("InterfaceUI/GuessCardPic/Background.png", {w.width / 2 - 130, w.height - 328}),
        layout::picture("InterfaceUI/GuessCardPic/djtDB.png", {w.width / 2, 0}, 0, layout::kNoTag, {0.5f, 0}),
    };
}
// These values are row numbers in the table that buttonRows returns, used to fetch the placed
// items again. Inserting or reordering rows there means changing this enum as well.
enum ButtonRow { kCloseRow, kRulesRow };
std::vector<layout::Row> buttonRows(const eng::Size& w) {
    return {
        layout::button("InterfaceUI/GuessCardPic/Close0.png", "InterfaceUI/GuessCardPic/Close1.png",
                       {w.width - 45, w.height - 45}),
        layout::button("InterfaceUI/GuessCardPic/guize0.png", "InterfaceUI/GuessCardPic/guize1.png", {50, w.height - 50}),
    };
}
std::vector<layout::Row> stakeRows(const eng::Size& w) {
    return {
        layout::button("InterfaceUI/GuessCardPic/Gold1a.png", "InterfaceUI/GuessCardPic/Gold1b.png", {w.width / 2 - 170, 240},
                       0, 301),
        layout::button("InterfaceUI/GuessCardPic/Gold2a.png", "InterfaceUI/GuessCardPic/Gold2b.png", {w.width / 2, 240}, 0, 302),
        layout::button("InterfaceUI/GuessCardPic/Gold3a.png", "InterfaceUI/GuessCardPic/Gold3b.png", {w.width / 2 + 170, 240},
                       0, 303),
        layout::button("InterfaceUI/GuessCardPic/Reset0.png", "InterfaceUI/GuessCardPic/Reset1.png", {130, 90}, 1,
                       GuessCard::kResetTag),
        layout::button("InterfaceUI/GuessCardPic/Bet0.png", "InterfaceUI/GuessCardPic/Bet1.png", {w.width / 2 + 140, 90}, 1,
                       GuessCard::kBetTag),
        layout::picture("InterfaceUI/GuessCardPic/Gold1c.png", {w.width / 2 - 170, 188}, 2),
        layout::picture("InterfaceUI/GuessCardPic/Gold2c.png", {w.width / 2, 188}, 2),
        layout::picture("InterfaceUI/GuessCardPic/Gold3c.png", {w.width / 2 + 170, 188}, 2),
        layout::picture("InterfaceUI/GuessCardPic/czdt.png", {131, 93}),
        layout::picture("InterfaceUI/GuessCardPic/xzdt.png", {w.width / 2 + 140, 93}),
        layout::picture("InterfaceUI/GuessCardPic/GuessCardLabel2.png", {65, 310}),
    };
}
// Row numbers for the first five entries of stakeRows. The pictures after them are never fetched,
// so they have no name here, but a new button must not be slipped in among the first five without
// updating this list.
enum StakeRow { kStake1, kStake2, kStake3, kResetRow, kBetRow };
std::vector<layout::Row> betPhaseRows(const eng::Size& w) {
    return {
        layout::picture("InterfaceUI/GuessCardPic/yzdjs.png", {w.width / 2 - 130, w.height - 280}, kCaptionZ),
        layout::picture("InterfaceUI/GuessCardPic/yzdjsM.png", {w.width / 2 - 80, w.height - 328}, kCaptionZ),
    };
}
std::vector<layout::Row> periodRows(const eng::Size& w) {
    return {
        layout::picture("InterfaceUI/GuessCardPic/Periods.png", {w.width / 2 - 130, w.height - 100}, kPeriodZ),
        layout::label("", "Arial", 20, {w.width / 2 - 132, w.height - 100}, kPeriodZ).withColour(kBrown),
    };
}

// Where bet button n stands on the content layer.
eng::Point betButtonPoint(int n, const eng::Size& w) {
    // Buttons 1 to 5 run down the left column and 6 to 10 down the right one, 81 apart. Button 7,
    // for example, lands at width / 2 + 216 and height - 168 - 81, which is height - 249.
    if (n <= 5) return {w.width / 2 + 80, w.height - 168 - 81.0f * static_cast<float>(n - 1)};
    if (n <= 10) return {w.width / 2 + 216, w.height - 168 - 81.0f * static_cast<float>(n - 6)};
    // Buttons 11 to 13 share one row and take their x from this table, so 12 uses entry 1, which
    // is 298. A number above 13 would read past the table's end.
    static const float kLevelX[3] = {485, 298, 132};
    return layout::designPoint(kLevelX[n - 11], 340);
}
// The winning badge: beside the element and star buttons, above the level buttons' row.
eng::Point winningPoint(int n, const eng::Size& w) {
    // The first ten badges follow their button, 38 to the right and 23 up, so moving a button
    // moves its badge too. The last three have a table of their own, which must be adjusted by
    // hand if the level row moves.
    if (n <= 10) {
        const eng::Point at = betButtonPoint(n, w);
        return {at.x + 38, at.y + 23};
    }
    static const float kLevelX[3] = {567, 360, 192};
    return layout::designPoint(kLevelX[n - 11], 362);
}

// Builds a name such as BetType7b.png for a button carrying a stake and BetType7a.png for one
// without. The "b" picture is used for pending stakes as well as for booked ones.
std::string betPicture(int n, bool placed) {
    return numberedName(placed ? "InterfaceUI/GuessCardPic/BetType%db.png" : "InterfaceUI/GuessCardPic/BetType%da.png", n);
}

// Collects frames 1 to 9 of a pattern from the shared frame cache and plays them in an endless
// loop at 0.15 s each. Missing frames are skipped, and null comes back when none is found, so the
// sheet has to be loaded before this is called.
eng::Sprite* jackpotLoop(const char* pattern) {
    std::vector<eng::SpriteFrame*> frames;
    for (int i = 1; i <= 9; ++i) {
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().spriteFrameByName(numberedName(pattern, i)))
            frames.push_back(frame);
    }
    if (frames.empty()) {
        eng::log("猜卡牌：框图 %s 不在图集里", pattern);
        return nullptr;
    }
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(frames.front());
    if (sprite) sprite->runAction(eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(frames, kJackpotFrame))));
    return sprite;
}
}  // namespace

eng::Scene* GuessCard::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (GuessCard* screen = create()) scene->addChild(screen);
    return scene;
}

GuessCard* GuessCard::create() { return eng::makeAutoreleased<GuessCard>(); }

// The registry slot named here is the one send points at this screen, so it has to be given up
// before the object is gone.
GuessCard::~GuessCard() {
    ScreenRegistry::leave(listener()->registry.guessCard, this);
    listener()->removeTexturesScheduler();
}

bool GuessCard::init() {
    if (!eng::Layer::init()) return false;
    InfoScrollbar::addTo(this, kNoticeZ);
    const eng::Size w = eng::Director::instance().winSize();
    if (eng::Sprite* background = eng::Sprite::create("InterfaceUI/GuessCardPic/djtDT.png")) {
        // Width and height are scaled separately so the background fills any window shape, at the
        // price of stretching the picture.
        background->setScaleX(w.width / layout::kDesignWidth);
        background->setScaleY(w.height / layout::kDesignHeight);
        background->setPosition({w.width / 2, w.height / 2});
        addChild(background, kBackgroundZ);
    }
    layout::place(this, frameRows(w));
    const layout::Placed buttons = layout::place(this, buttonRows(w));
    buttons.get<eng::MenuItem>(kCloseRow)->setTarget(this, &GuessCard::closeButtonAfter);
    buttons.get<eng::MenuItem>(kRulesRow)->setScale(0.8f);
    buttons.get<eng::MenuItem>(kRulesRow)->setTarget(this, &GuessCard::clickHelpMenuAfter);
    if (CoinAnGoldLayer* wallet = CoinAnGoldLayer::create(2)) {
        wallet->setPosition({-40, 60});
        addChild(wallet);
    }
    // Everything that belongs to one period goes on this layer, so a new reply can clear it in one
    // call while the frame and the close and rules buttons stay. It must exist before the first
    // request, because the reply handler fills it without checking.
    content_ = eng::Layer::create();
    addChild(content_, kContentZ, kContentTag);
    guessCardInfoRequests(0);
    return true;
}

void GuessCard::send(const char* tag, bool isPost, const std::string& body) {
    // The slot is set before every request, so it already names this screen when the reply comes
    // in.
    listener()->registry.guessCard = this;
    listener()->sendRequest(serverUrl_str + tag, tag, isPost, body);
}

// The unused float lets the same method be called directly and from the delayed draw timer.
void GuessCard::guessCardInfoRequests(float) { send(kInfoTag, false); }

// Finds a bet button by its number, which is also its tag in the bet menu. The result is null
// before the first period has been built or when the button's picture failed to load, so callers
// have to check it.
eng::MenuItemImage* GuessCard::betButton(int button) const {
    eng::Node* menu = content_ ? content_->getChildByTag(kBetMenuTag) : nullptr;
    return dynamic_cast<eng::MenuItemImage*>(menu ? menu->getChildByTag(button) : nullptr);
}

// Looks through the content layer's menus, leaving out the bet menu, whose items are tagged with
// bet numbers instead of stake tags.
eng::MenuItemImage* GuessCard::stakeButton(int tag) const {
    for (eng::Node* child : content_ ? content_->getChildren() : std::vector<eng::Node*>{}) {
        if (dynamic_cast<eng::Menu*>(child) && child->getTag() != kBetMenuTag) {
            if (auto* item = dynamic_cast<eng::MenuItemImage*>(child->getChildByTag(tag))) return item;
        }
    }
    return nullptr;
}

// ---- The period reply ----

// A period reply says which phase it is and how long it lasts; one that does not is not a
// period at all, and the screen keeps what it shows rather than dropping the pending stakes.
bool GuessCard::periodFieldsPresent(const eng::Dictionary* reply) const {
    if (!reply) return false;
    // The presence of "card" decides which phase the reply describes, and each phase needs its own
    // remaining time. Only the presence of the keys is tested here, not their values.
    if (reply->hasKey("card")) return reply->hasKey("nextBetRemainTime");
    return reply->hasKey("betRemainTime");
}

void GuessCard::guessCardInfoCallBack(eng::Dictionary* reply) {
    if (!periodFieldsPresent(reply)) {
        eng::log("猜卡牌：期数回复缺少 \"betRemainTime\" 或 \"card\"/\"nextBetRemainTime\"，保留当前显示");
        return;
    }
    // The old buttons, markers and labels go together with both stake arrays, so what is shown and
    // what is counted start from the same empty state. The draw sprites hang on the screen and
    // survive this call.
    content_->removeAllChildren();
    pending_.fill(0);
    placed_.fill(0);
    addSelectionFrames();

    const bool drawReply = reply->hasKey("card");
    const auto* bets = reply->get<eng::Array>("bets");
    if (!bets && reply->hasKey("bets")) eng::log("猜卡牌：\"bets\" 不是列表");
    // The period's own bets are shown from the server only in the screen's first reply and in
    // draw-phase replies; later bet-phase replies start the period afresh.
    const CardBetRules::TypeRows rows = CardBetRules::readBets(bets, !seenBets_ || drawReply);
    if (bets) seenBets_ = true;
    // This has to happen before the draw phase is shown, because showWinners reads placed_ to
    // decide whether the player won.
    placed_ = rows.placed;

    addBetButtons(rows);
    addStakeMenu();
    // The label starts empty and without a position. The first countdown tick, one second later,
    // gives it both.
    if (eng::LabelTTF* label = eng::LabelTTF::create("", "zt", 50)) content_->addChild(label, kCountdownZ, kCountdownTag);
    if (drawReply) showDrawPhase(reply);
    else showBetPhase(reply);
    // The old timer is removed first so the new period gets a full second before its first tick
    // and is not counted down by two timers.
    unschedule("countdown");
    schedule("countdown", [this](float dt) { countdown(dt); }, kTick);
    // The placed amounts are children of the bet buttons, so they can be filled in only once
    // addBetButtons has run.
    updatePreviousBuyLabel();
}

// One hidden frame is made for each of the three frame tags, and showFrameAt later moves and shows
// the one that fits. A picture that fails to load just leaves its buttons without a frame.
void GuessCard::addSelectionFrames() {
    for (int k = 0; k < 3; ++k) {
        eng::Sprite* frame = eng::Sprite::create(numberedName("InterfaceUI/GuessCardPic/kuang%d.png", k + 1));
        if (!frame) continue;
        frame->setVisible(false);
        content_->addChild(frame, kFrameZ, kFrameTags[k]);
    }
}

void GuessCard::addBetButtons(const CardBetRules::TypeRows& rows) {
    const eng::Size w = eng::Director::instance().winSize();
    // With the menu at the origin, a button's position inside the menu equals its position on the
    // content layer. Frames, markers and winning effects rely on this when they take over button
    // coordinates unchanged.
    eng::Menu* menu = layout::menuAtOrigin(eng::Menu::create(), std::nullopt, kBetMenuTag);
    content_->addChild(menu, kMenuZ, kBetMenuTag);
    for (int n = 1; n <= CardBetRules::kTypes; ++n) {
        const bool placed = rows.placed[index(n)] > 0;
        eng::MenuItemImage* button = eng::MenuItemImage::create(betPicture(n, placed), betPicture(n, placed));
        if (!button) continue;
        button->setTarget(this, &GuessCard::clickBetTypeMenuAfter);
        button->setPosition(betButtonPoint(n, w));
        menu->addChild(button, 0, n);
        const eng::Size size = button->getContentSize();
        if (eng::LabelTTF* label = eng::LabelTTF::create("", "zt", 22)) {
            label->setScale(1.22f);
            label->setColor(kPlacedColour);
            label->setPosition({size.width / 2, size.height / 2});
            button->addChild(label, kPlacedZ, kPlacedLabelBase + n);
        }
        if (eng::LabelTTF* label = eng::LabelTTF::create("", "zt", 22)) {
            label->setColor(kBlack);
            label->setPosition({size.width / 2, size.height / 2 + 50});
            button->addChild(label, kPendingZ, kPendingLabelBase + n);
        }
        char odds[32];
        // Odds are shown with one decimal, so 2 reads "2.0". The size argument keeps the text
        // within the buffer.
        std::snprintf(odds, sizeof odds, "%.1f", rows.odds[index(n)]);
        if (eng::LabelTTF* label = eng::LabelTTF::create(odds, "Arial", 17)) {
            label->setColor(kBrown);
            label->setPosition({size.width / 2, size.height / 2 - 15});
            button->addChild(label, kOddsZ);
        }
    }
}

void GuessCard::addStakeMenu() {
    const layout::Placed stakes = layout::place(content_, stakeRows(eng::Director::instance().winSize()),
                                                layout::MenuPlacement(kMenuZ));
    for (std::size_t row : {kStake1, kStake2, kStake3})
        stakes.get<eng::MenuItem>(row)->setTarget(this, &GuessCard::clickGoldTypeMenuAfter);
    stakes.get<eng::MenuItem>(kResetRow)->setTarget(this, &GuessCard::clickResetMenuAfter);
    stakes.get<eng::MenuItem>(kBetRow)->setTarget(this, &GuessCard::clickBetMenuAfter);
    // Every rebuilt period starts with the first stake chosen again. The lit button, stake_ and
    // stakeTag_ must be set together, as clickGoldTypeMenuAfter uses the tag to find the button to
    // switch off.
    stakes.get<eng::MenuItem>(kStake1)->selected();
    stake_ = CardBetRules::stakeOfButton(kFirstStakeTag);
    stakeTag_ = kFirstStakeTag;
}

void GuessCard::showDrawPhase(const eng::Dictionary* reply) {
    const eng::Size w = eng::Director::instance().winSize();
    // The spinning effect and the lid were added to the screen, so clearing the content layer did
    // not take them away. They end here, when the result is in.
    removeChildByTag(kDrawLidTag);
    removeChildByTag(kDrawSpinTag);
    layout::place(content_, {layout::picture("InterfaceUI/GuessCardPic/xqdjs.png", {w.width / 2 - 130, w.height - 310},
                                             kCaptionZ)});
    drawPhase_ = true;
    // The reply gives milliseconds and the fraction is dropped, so 45500 becomes 45. Since
    // countdown lowers the value before showing it, the first number seen is 44.
    countdown_ = static_cast<int>(reply->int64ForKey("nextBetRemainTime") / 1000);

    // The three values are kept in members because cardIntroduction needs them when the player
    // taps the card later on.
    drawnCard_ = reply->intForKey("card");
    drawnLevel_ = reply->intForKey("level");
    drawnHierarchy_ = reply->intForKey("hierarchy");
    if (CardLayer* card = CardLayer::create(drawnCard_, drawnLevel_, drawnHierarchy_, drawnCard_, 0, 1, false)) {
        card->setPosition({w.width / 2 - 218, w.height - 432});
        // At scale 0 the card cannot be seen during the 5 s fade step. Only then does the second
        // step grow it to 2.04 within half a second.
        card->setScale(0);
        card->runAction(eng::Sequence::create(eng::FadeIn::create(5.0f), eng::ScaleTo::create(0.5f, 2.04f)));
        if (card->cardItem) card->cardItem->setTarget(this, &GuessCard::cardIntroduction);
        content_->addChild(card, kCardZ, kDrawnCardTag);
    }
    const eng::Dictionary* cardTemplate = findRow(cardGlobal_array.get(), drawnCard_);
    if (!cardTemplate) eng::log("猜卡牌：开出的卡牌 %d 不在卡牌表里，不标元素和星级", drawnCard_);
    showWinners(CardBetRules::winners(cardTemplate, drawnLevel_));
}

void GuessCard::showWinners(const CardBetRules::Winners& winners) {
    const eng::Size w = eng::Director::instance().winSize();
    // The frames must be in the cache before jackpotLoop looks them up by name.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kJackpotSheet);
    bool won = false;
    for (int n : {winners.element, winners.star, winners.level}) {
        // A number of 0 or less means there is no winning button of that kind, so the other kinds
        // are still shown.
        if (n <= 0) continue;
        // The effect comes in three sets: A for buttons 1 to 10, B for 11 and C for those above.
        // This is the same split that showFrameAt uses for the selection frames.
        const char* pattern = n <= 10 ? "kuangA%d.png" : (n == 11 ? "kuangB%d.png" : "kuangC%d.png");
        if (eng::Sprite* loop = jackpotLoop(pattern)) {
            loop->setPosition(betButtonPoint(n, w));
            content_->addChild(loop, kJackpotZ, kJackpotBase + n);
        }
        if (placed_[index(n)] <= 0) continue;
        won = true;
        if (eng::Sprite* badge = eng::Sprite::create(kWinning)) {
            badge->setPosition(winningPoint(n, w));
            content_->addChild(badge, kWinningZ, kWinningBase + n);
        }
    }
    // One flag gathers all winning buttons, so hitting several of them still brings up a single
    // prize message, one second later.
    if (won) scheduleOnce("prize", [this](float dt) { addIfAwardPopBox(dt); }, kPrizeDelay);
}

void GuessCard::showBetPhase(const eng::Dictionary* reply) {
    const eng::Size w = eng::Director::instance().winSize();
    layout::place(content_, betPhaseRows(w));
    drawPhase_ = false;
    if (reply->hasKey("betTerm")) {
        const layout::Placed period = layout::place(content_, periodRows(w));
        // The period number is row 1 of periodRows, already fetched as a node, so kNoTag tells
        // setLabel to write to that node itself. A term of 12 gives "第 12 期".
        setLabel(layout::kNoTag, period.at(1), "第 " + std::to_string(reply->intForKey("betTerm")) + " 期");
    }
    countdown_ = static_cast<int>(reply->int64ForKey("betRemainTime") / 1000);
}

// ---- The countdown ----

void GuessCard::countdown(float) {
    const eng::Size w = eng::Director::instance().winSize();
    --countdown_;
    auto* label = dynamic_cast<eng::LabelTTF*>(content_->getChildByTag(kCountdownTag));
    if (!drawPhase_) {
        if (countdown_ > 0 && label) {
            label->setString(std::to_string(countdown_));
            label->setColor(kCountdownColour);
            label->setPosition({w.width / 2 - 130, w.height - 328});
        } else if (countdown_ == 0) {
            drawPhase_ = true;
            if (label) label->setString("");
            startDrawing();
            requestDrawLater();
        }
    } else if (countdown_ > 0) {
        if (label) {
            label->setString(std::to_string(countdown_));
            label->setPosition({w.width / 2 - 140, w.height - 330});
        }
    } else if (countdown_ == 0) {
        drawPhase_ = false;
        if (label) label->setString("0");
        guessCardInfoRequests(0);
    }
    // A period that never showed 0 (it ended within the first second) still draws, once.
    if (countdown_ < -2 && repeatDraw_) {
        repeatDraw_ = false;
        startDrawing();
        requestDrawLater();
    }
}

void GuessCard::startDrawing() {
    // The spinning sprite doubles as the sign that the animation is running, so a second call adds
    // nothing.
    if (getChildByTag(kDrawSpinTag)) return;
    const eng::Size w = eng::Director::instance().winSize();
    const eng::Point at{w.width / 2 - 130, w.height - 328};
    if (eng::Sprite* spin = eng::Sprite::create("InterfaceUI/GuessCardPic/AnimationEffect.png")) {
        spin->setPosition(at);
        spin->runAction(eng::RepeatForever::create(eng::RotateBy::create(6.0f, 360)));
        addChild(spin, kDrawZ, kDrawSpinTag);
    }
    if (eng::Sprite* lid = eng::Sprite::create("InterfaceUI/GuessCardPic/InOpen.png")) {
        lid->setPosition(at);
        // The lid hops 70 times in 100 s, about 1.4 s a hop, so it keeps moving well past the 12 s
        // wait for the result.
        lid->runAction(eng::JumpTo::create(100.0f, {at.x, w.height - 380}, 10, 70));
        addChild(lid, kDrawZ, kDrawLidTag);
    }
}

// The draw's result is asked for 12 s after betting closes; a request already waiting is not
// asked for twice.
void GuessCard::requestDrawLater() {
    if (isScheduled("drawRequest")) return;
    scheduleOnce("drawRequest", [this](float dt) { guessCardInfoRequests(dt); }, kDrawRequestDelay);
}

void GuessCard::addIfAwardPopBox(float) { listener()->addPopBox(kPrize, nullptr, false, 0, true); }

// ---- Stakes ----

void GuessCard::clickGoldTypeMenuAfter(eng::Object* sender) {
    auto* pressed = dynamic_cast<eng::MenuItem*>(sender);
    if (!pressed) return;
    // This comes before the early return so that pressing the chosen stake again leaves it lit.
    pressed->selected();
    if (pressed->getTag() == stakeTag_) return;
    if (eng::MenuItem* old = stakeButton(stakeTag_)) old->unselected();
    stakeTag_ = pressed->getTag();
    stake_ = CardBetRules::stakeOfButton(stakeTag_);
}

void GuessCard::clickBetTypeMenuAfter(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    const int n = button ? button->getTag() : 0;
    if (n < 1 || n > CardBetRules::kTypes) return;
    if (drawPhase_) {
        listener()->addPopBox(kDrawOver);
        return;
    }
    // A button gets at most one marker, however often it is pressed, because its tag is looked up
    // first.
    if (!content_->getChildByTag(kMarkerBase + n)) {
        if (eng::Sprite* marker = eng::Sprite::create(kMarker)) {
            const eng::Point at = button->getPosition();
            marker->setPosition({at.x + 20, at.y + 45});
            content_->addChild(marker, kMarkerZ, kMarkerBase + n);
        }
    }
    showFrameAt(n);
    // The check weighs one more stake against the whole pending sum, this button's pending and
    // placed amounts, and the player's gold. Either refusal returns before the picture, pending_
    // or the label is changed.
    switch (CardBetRules::checkStake(stake_, pendingTotal(), pending_[index(n)], placed_[index(n)],
                                     UserInfo::shareSingleton()->gold)) {
        case CardBetRules::StakeCheck::NotEnoughGold: listener()->addPopBox(kNoGold); return;
        case CardBetRules::StakeCheck::OverCap: listener()->addPopBox(kOverCap); return;
        case CardBetRules::StakeCheck::Taken: break;
    }
    setBetPicture(n, true);
    pending_[index(n)] += stake_;
    setLabel(kPendingLabelBase + n, button, std::to_string(pending_[index(n)]));
}

void GuessCard::setBetPicture(int n, bool placed) {
    eng::MenuItemImage* button = betButton(n);
    if (!button) return;
    button->setNormalImage(eng::Sprite::create(betPicture(n, placed)));
    button->setSelectedImage(eng::Sprite::create(betPicture(n, placed)));
}

// All frames are hidden first so only the last pressed button is framed. The frame is chosen by
// button number: 1 to 10 use the first, 11 the second and higher ones the third.
void GuessCard::showFrameAt(int n) {
    hideFrames();
    const int frameTag = n <= 10 ? kFrameTags[0] : (n == 11 ? kFrameTags[1] : kFrameTags[2]);
    eng::Node* frame = content_->getChildByTag(frameTag);
    eng::MenuItemImage* button = betButton(n);
    if (!frame || !button) return;
    frame->setPosition(button->getPosition());
    frame->setVisible(true);
}

void GuessCard::hideFrames() {
    for (int tag : kFrameTags) {
        if (eng::Node* frame = content_->getChildByTag(tag)) frame->setVisible(false);
    }
}

void GuessCard::clickResetMenuAfter(eng::Object*) { resetPending(); }

void GuessCard::resetPending() {
    hideFrames();
    for (int n = 1; n <= CardBetRules::kTypes; ++n) {
        // A button with a booked bet keeps its "b" picture, since only the pending part is being
        // dropped. Whoever books stakes must therefore raise placed_ before calling this.
        if (placed_[index(n)] == 0) setBetPicture(n, false);
        content_->removeChildByTag(kMarkerBase + n);
        setLabel(kPendingLabelBase + n, betButton(n), "");
    }
    pending_.fill(0);
}

// ---- The bet ----

void GuessCard::clickBetMenuAfter(eng::Object*) {
    if (drawPhase_) {
        listener()->addPopBox(kDrawOver);
        return;
    }
    // This covers a count that has run out while drawPhase_ is still false, as happens when a
    // period arrives with less than a second left.
    if (countdown_ <= 0) {
        listener()->addPopBox(kDrawing);
        return;
    }
    hideFrames();
    if (pendingTotal() < CardBetRules::kMinimumBet) {
        listener()->addPopBox(kNothingChosen);
        return;
    }
    // The flag goes up before the request leaves, as the reply handler ignores a reply while it is
    // down.
    betAsked_ = true;
    send(kBetAction, true, "bets=" + CardBetRules::betsText(pending_));
}

// The reply books the stakes that were sent: once, and only for a bet that was asked for.
void GuessCard::guessCardBetCallBack(eng::Dictionary*) {
    if (!betAsked_) {
        eng::log("猜卡牌：没有待回的押注，回复略过");
        return;
    }
    betAsked_ = false;
    listener()->addPopBox(kBetTaken);
    for (int n = 1; n <= CardBetRules::kTypes; ++n) {
        content_->removeChildByTag(kMarkerBase + n);
        placed_[index(n)] += pending_[index(n)];
    }
    // The sum is taken from pending_, so the gold must be deducted before resetPending clears it.
    listener()->gainGold(-pendingTotal());
    updatePreviousBuyLabel();
    resetPending();
}

void GuessCard::updatePreviousBuyLabel() {
    for (int n = 1; n <= CardBetRules::kTypes; ++n) {
        const int placed = placed_[index(n)];
        // A button without a booked bet gets an empty text instead of a 0.
        setLabel(kPlacedLabelBase + n, betButton(n), placed > 0 ? std::to_string(placed) : std::string());
    }
}

// Writes to the child with the given tag, or to the passed node itself for kNoTag. A null parent,
// a missing child or a node that is no label is passed over silently, which lets callers hand in
// the result of betButton unchecked.
void GuessCard::setLabel(int tag, eng::Node* parent, const std::string& text) {
    eng::Node* node = tag == layout::kNoTag ? parent : (parent ? parent->getChildByTag(tag) : nullptr);
    if (auto* label = dynamic_cast<eng::LabelTTF*>(node)) label->setString(text);
}

// ---- Details, rules and the way out ----

void GuessCard::cardIntroduction(eng::Object*) {
    ScreenLinks& links = listener()->links;
    if (eng::Node* detail = links.cardDetail ? links.cardDetail(drawnCard_, drawnLevel_, drawnHierarchy_) : nullptr)
        addChild(detail, kDetailZ);
}

void GuessCard::clickHelpMenuAfter(eng::Object*) { send(kPastTag, false); }

void GuessCard::listLastBetResultsCallBack(eng::Dictionary* reply) {
    const auto* results = reply ? reply->get<eng::Array>("lastBetResults") : nullptr;
    if (!results) eng::log("猜卡牌：往期回复没有 \"lastBetResults\" 列表");
    // The rules open even when the list is absent; pastDraws is then given null in its place.
    if (RuleLayer* rules = RuleLayer::create("guessGenerals", CardBetRules::pastDraws(results, cardGlobal_array.get())))
        addChild(rules, kRulesZ);
}

void GuessCard::closeButtonAfter(eng::Object* sender) {
    // The button is switched off first so that a second tap during the fade cannot start another
    // scene change.
    if (auto* button = dynamic_cast<eng::MenuItem*>(sender)) button->setEnabled(false);
    eng::TextureCache::instance().removeUnusedTextures();
    ScreenLinks& links = listener()->links;
    if (eng::Scene* map = links.boardMapScene ? links.boardMapScene() : nullptr)
        eng::Director::instance().replaceSceneWithFade(map, kCrossFade);
}

void GuessCard::clickRechargeAfter(eng::Object* sender) { listener()->toRechargeScene(sender); }

// Removes the layer three levels above the pressed control: its parent, that node's parent, then
// the layer. A shorter chain ends in null and nothing is removed, so the depth at which the
// control is nested matters.
void GuessCard::deleteHelpLayer(eng::Object* sender) {
    auto* control = dynamic_cast<eng::Node*>(sender);
    eng::Node* parent = control ? control->getParent() : nullptr;
    eng::Node* grandparent = parent ? parent->getParent() : nullptr;
    eng::Node* layer = grandparent ? grandparent->getParent() : nullptr;
    if (layer) layer->removeFromParent();
}
