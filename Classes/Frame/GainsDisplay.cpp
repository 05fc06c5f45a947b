// The gain operations: every change of the player's wallet, stocks, cards, experience and
// vigour goes through here, so that the wallet bars and the HUD show it at once. The data
// rules live in PlayerStock, PlayerLevelUp and CardLevelUp.
#include "Frame/GainsDisplay.h"

#include "Frame/BarPercent.h"
#include "Frame/CardLevelUp.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/PlayerLevelUp.h"
#include "Frame/PlayerStock.h"
#include "Frame/RuleFormulas.h"
#include "Frame/Saturating.h"
#include "Frame/UserInfo.h"
#include "Frame/VigourCountdown.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/CoinLayer.h"
#include "engine/core/Actions.h"
#include "engine/core/HasPercentage.h"
#include "engine/core/HasText.h"
#include "engine/core/Node.h"

namespace {
constexpr float kBarSeconds = 0.1f;
constexpr int kStarredCardClass = 3;
constexpr int kStarredCardTaskIndex = 10;  // guided task 11: raise a three-star card above level 4
constexpr int kStarredCardTaskLevel = 4;
constexpr int kTaskClaimed = 2;

std::string pairText(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }

// Sets the guided task's flag to 1 once a card of the right star class passes the level limit.
// Level 4 is not enough and level 5 is; the -1 that gainCard uses for "level not given" fails the
// same test. A flag already at 2 is left alone, so a claimed task does not become claimable again.
void markStarredCardTask(UserInfo* player, const eng::Dictionary* cardTemplate, int level) {
    eng::Array* flags = player->taskStatus.get();
    if (!cardTemplate || cardTemplate->intForKey("star") != kStarredCardClass) return;
    // Index 10 needs at least eleven flags; a shorter or absent list is skipped.
    if (!flags || flags->count() <= static_cast<std::size_t>(kStarredCardTaskIndex)) return;
    if (level <= kStarredCardTaskLevel) return;
    if (eng::readInt(flags->objectAtIndex(kStarredCardTaskIndex)) == kTaskClaimed) return;
    flags->replaceObjectAtIndex(kStarredCardTaskIndex, eng::Double::create(1));
}
constexpr int kCountdownNextPointTag = 1;
constexpr int kCountdownUntilFullTag = 2;
constexpr int kCountdownPeriodTag = 3;

std::string vigourText(int vigour, int cap) { return std::to_string(vigour) + "/" + std::to_string(cap); }

// A child that is absent or carries no text is passed over, but the panel itself must not be null;
// fillCountdown checks that once for its three labels.
void setChildText(eng::Node* panel, int tag, const std::string& text) {
    if (auto* label = dynamic_cast<eng::HasText*>(panel->getChildByTag(tag))) label->setString(text);
}

void fillCountdown(eng::Node* panel, const VigourCountdown::Texts& texts) {
    if (!panel) return;
    setChildText(panel, kCountdownNextPointTag, texts.nextPoint);
    setChildText(panel, kCountdownUntilFullTag, texts.untilFull);
    setChildText(panel, kCountdownPeriodTag, texts.period);
}
}  // namespace

// Either bar may be absent, so each registry slot is tested by itself. Callers change the stock
// first, then refresh.
void GainsDisplay::refreshWalletGold() {
    if (l_.registry.coinAnGoldLayer) l_.registry.coinAnGoldLayer->refreshGoldQty();
    if (l_.registry.coinLayer) l_.registry.coinLayer->refreshGoldQty();
}

void GainsDisplay::refreshWalletCopper() {
    if (l_.registry.coinAnGoldLayer) l_.registry.coinAnGoldLayer->refreshCoinQty();
    if (l_.registry.coinLayer) l_.registry.coinLayer->refreshCoinQty();
}

void GainsDisplay::gainGold(int n) {
    PlayerStock(*UserInfo::shareSingleton()).gainGold(n);
    refreshWalletGold();
}

void GainsDisplay::gainCopper(int n) {
    PlayerStock(*UserInfo::shareSingleton()).gainCopper(n);
    refreshWalletCopper();
}

// These five only change the stock: they refresh no bar or label, so a screen that shows these
// amounts has to update itself.
void GainsDisplay::gainEle(int kind, int n) { PlayerStock(*UserInfo::shareSingleton()).gainEle(kind, n); }
void GainsDisplay::gainGoods(int specialtyId) { PlayerStock(*UserInfo::shareSingleton()).gainGoods(specialtyId); }
void GainsDisplay::gainProps(int propId, int n) { PlayerStock(*UserInfo::shareSingleton()).gainProps(propId, n); }
int GainsDisplay::useProps(int propId, int n) { return PlayerStock(*UserInfo::shareSingleton()).useProps(propId, n); }
void GainsDisplay::gainCardSoul(int soulId, int n) { PlayerStock(*UserInfo::shareSingleton()).gainCardSoul(soulId, n); }

// Adds vigour without clamping it to the level's cap. With a cap of 50, going from 48 by 5 gives
// 53: the label reads "53/50" and the bar runs once, because it was below the cap before. A
// further gain from 53 changes only the label.
void GainsDisplay::gainDices(int n) {
    UserInfo* player = UserInfo::shareSingleton();
    const int cap = backVigorCaps(player->level);
    // Must be read before the sum below, since afterwards the old value is lost.
    const bool wasBelowCap = player->dices < cap;
    // A reply's vigour far outside the game's range stops at the integer's bound.
    player->dices = Saturating::toInt(Saturating::sum(player->dices, n));
    // The bar moves only when it was not full already; the label always follows.
    if (l_.registry.mainInterface && l_.links.hudGauges) {
        const HudGauges hud = l_.links.hudGauges(l_.registry.mainInterface);
        if (hud.vigourLabel) hud.vigourLabel->setString(pairText(player->dices, cap));
        // The gauge is held as a node, which runs the action, while its percentage is reached
        // through a second interface; a node without that interface gets no animation.
        auto* bar = dynamic_cast<eng::HasPercentage*>(hud.vigourBar);
        if (bar && wasBelowCap) {
            hud.vigourBar->runAction(
                eng::ProgressFromTo::create(kBarSeconds, bar->percentage(), BarPercent::of(player->dices, cap)));
        }
    }
    if (l_.registry.zhuXianZhen && l_.links.zhuXianZhenGauges) {
        const VigourGauges gauges = l_.links.zhuXianZhenGauges(l_.registry.zhuXianZhen);
        if (gauges.vigourLabel) gauges.vigourLabel->setString(pairText(player->dices, cap));
    }
}

// Here -1 means "not given". With both values at -1 the card is added as a new one and the result
// is null. Otherwise an owned card is updated, and a level-up record comes back only if its level
// rises; null therefore does not mean failure.
eng::Dictionary* GainsDisplay::gainCard(int cardId, int level, int experience) {
    UserInfo* player = UserInfo::shareSingleton();
    PlayerStock stock(*player);
    if (level == -1 && experience == -1) {
        stock.addNewCard(cardId);
        return nullptr;
    }
    const eng::Dictionary* cardTemplate = CardLevelUp::findTemplate(cardGlobal_array.get(), cardId);
    eng::Dictionary* record = nullptr;
    if (eng::Dictionary* card = stock.ownedCard(cardId)) {
        if (level != -1) {
            const int oldLevel = card->intForKey("level");
            if (oldLevel < level) {
                // The record is built before the card is written, while the card still holds its
                // old values. It shows the new experience if one was given, else the stored one.
                const int shownExp = experience != -1 ? experience : card->intForKey("experience");
                record = CardLevelUp::build(cardId, card->intForKey("hierarchy"), shownExp, oldLevel, level,
                                            cardTemplate, RuleFormulas(dataGlobal_dic.get()));
            }
            // Written for a lower or equal level too; only the record depends on a rise.
            card->setDouble(level, "level");
        }
        if (experience != -1) card->setDouble(experience, "experience");
    }
    markStarredCardTask(player, cardTemplate, level);
    return record;
}

// Takes the new experience as a total, not as an amount to add. The level rules work on a copy of
// four player values, which are written back afterwards, and the returned record is empty when the
// level did not rise. An expRate of zero or less keeps the current one.
eng::Dictionary* GainsDisplay::gainExp(int experience, int level, int expRate, eng::Dictionary* rewards) {
    UserInfo* player = UserInfo::shareSingleton();
    PlayerLevelUp::Progress progress{player->level, player->life, player->cardCaps, player->goodsCaps};
    eng::Dictionary* record = PlayerLevelUp::apply(progress, level, rewards, RuleFormulas(dataGlobal_dic.get()));
    // An empty record is the sign for "no level gained", and the HUD's level, life and vigour
    // updates below hang on it.
    const bool rose = !record->empty();
    player->level = progress.level;
    player->life = progress.life;
    player->cardCaps = progress.cardCaps;
    player->goodsCaps = progress.goodsCaps;
    player->experience = experience;
    if (expRate > 0) player->expRate = expRate;

    if (l_.registry.mainInterface && l_.links.hudGauges) {
        const HudGauges hud = l_.links.hudGauges(l_.registry.mainInterface);
        if (hud.experienceLabel) hud.experienceLabel->setString(pairText(player->experience, player->expRate));
        auto* expBar = dynamic_cast<eng::HasPercentage*>(hud.experienceBar);
        if (rose) {
            if (hud.levelLabel) hud.levelLabel->setString(std::to_string(player->level));
            if (hud.lifeLabel) hud.lifeLabel->setString(std::to_string(player->life));
            // After a rise the bar restarts at zero, because the animation below begins at the
            // bar's current percentage; without this it would run from the old level's fill,
            // possibly backwards.
            if (expBar) expBar->setPercentage(0);
        }
        if (expBar) {
            hud.experienceBar->runAction(eng::ProgressFromTo::create(
                kBarSeconds, expBar->percentage(), BarPercent::of(player->experience, player->expRate)));
        }
    }
    // The vigour cap depends on the level, so a rise changes the text and the bar's share even
    // with vigour unchanged. This must follow the write-back of the level above.
    if (rose) showVigour(false);
    return record;
}

void GainsDisplay::showVigour(bool runBar) {
    UserInfo* player = UserInfo::shareSingleton();
    const int cap = backVigorCaps(player->level);
    const std::string text = vigourText(player->dices, cap);
    if (l_.registry.mainInterface && l_.links.hudGauges) {
        const HudGauges hud = l_.links.hudGauges(l_.registry.mainInterface);
        if (hud.vigourLabel) hud.vigourLabel->setString(text);
        auto* bar = dynamic_cast<eng::HasPercentage*>(hud.vigourBar);
        // With runBar the fill glides from its present percentage to the new one; otherwise it is
        // set at once, with no action started.
        if (bar && runBar) {
            hud.vigourBar->runAction(
                eng::ProgressFromTo::create(kBarSeconds, bar->percentage(), BarPercent::of(player->dices, cap)));
        } else if (bar) {
            bar->setPercentage(BarPercent::of(player->dices, cap));
        }
    }
    if (l_.registry.zhuXianZhen && l_.links.zhuXianZhenGauges) {
        const VigourGauges gauges = l_.links.zhuXianZhenGauges(l_.registry.zhuXianZhen);
        if (gauges.vigourLabel) gauges.vigourLabel->setString(text);
    }
}

void GainsDisplay::refreshVigourCountdown(int minute, int second) {
    UserInfo* player = UserInfo::shareSingleton();
    // The texts are worked out once from the same vigour and cap, so the HUD and the challenge
    // screen cannot disagree; each screen is skipped when it is not registered or its link is not
    // set.
    const VigourCountdown::Texts texts =
        VigourCountdown::texts(l_.vigourPeriod(), minute, second, player->dices, backVigorCaps(player->level));
    if (l_.registry.mainInterface && l_.links.hudGauges) fillCountdown(l_.links.hudGauges(l_.registry.mainInterface).vigourPanel, texts);
    if (l_.registry.zhuXianZhen && l_.links.zhuXianZhenGauges)
        fillCountdown(l_.links.zhuXianZhenGauges(l_.registry.zhuXianZhen).vigourPanel, texts);
}
