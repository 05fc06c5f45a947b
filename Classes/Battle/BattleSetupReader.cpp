/*
 * Builds the set-up of one battle from a server dictionary, the player's record and the caller's
 * context. read fills the context and the player's half first, so these are complete even without
 * a dictionary, and then the opponent's half with the help of opponentDeck and opponentStartHp.
 * Nothing is kept between calls. Bad input does not stop the reading: unusable cards are left out
 * and an unusable deck number gives an empty deck.
 */
#include "Battle/BattleSetupReader.h"

#include "Battle/Rules/BattleTables.h"
#include "Frame/RuleFormulas.h"
#include "Frame/SceneCode.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/base/Values.h"

namespace {
constexpr int kWaterBackground = 30;
constexpr int kDeckCount = 5;

bool knownBackground(int type) { return type >= 10 && type <= 70 && type % 10 == 0; }
}  // namespace

battle::BattleSetup BattleSetupReader::read(const eng::Dictionary* setup, const UserInfo& player,
                                            const battle::BattleTables& tables, const Context& context) {
    battle::BattleSetup result;
    result.sceneCode = context.sceneCode;
    result.mode = context.sceneCode == SceneCode::kArenaFight ? 1 : 0;
    result.attachedGod = context.attachedGod;
    result.trainingFight = context.trainingFight;
    result.tutorialStep = context.tutorialStep;
    result.seed = context.seed;

    result.own.level = player.level;
    result.own.hpMax = backBlood(player.level);
    result.own.mpMax = backPower(player.level);
    result.own.startHp = result.own.hpMax;
    result.own.deck = ownDeck(player);
    result.own.head = player.head;
    result.own.name = player.nickname ? player.nickname->str() : "";

    // Without a dictionary the opponent and the background keep the defaults of BattleSetup, while
    // the player's half is already filled.
    if (!setup) {
        eng::log("战斗设置为空");
        return result;
    }
    const int level = setup->intForKey("level");
    result.opponent.level = level;
    result.opponent.hpMax = backBlood(level);
    result.opponent.mpMax = backPower(level);
    result.opponent.startHp = opponentStartHp(setup, context.sceneCode, result.opponent.hpMax);
    result.opponent.deck = opponentDeck(setup, tables);
    const int type = setup->intForKey("type");
    // An absent type, or one that is not a multiple of ten from 10 to 70, falls back to 30: 40
    // stays 40, 45 becomes 30.
    result.backgroundType = setup->hasKey("type") && knownBackground(type) ? type : kWaterBackground;
    result.randomGoal = setup->intForKey("randomGoal");
    result.opponentId = setup->intForKey("id");

    const eng::Array* cards = setup->get<eng::Array>("cards");
    const auto* first = cards ? cards->at<eng::Dictionary>(0) : nullptr;
    // The first listed card stands in for a missing head or nickname, even when opponentDeck left
    // it out. If it has no table row either, the name keeps its default.
    const int firstId = first ? first->intForKey("baseId") : 0;
    result.opponent.head = setup->hasKey("head") ? setup->intForKey("head") : firstId;
    if (setup->hasKey("nickname")) {
        result.opponent.name = setup->stringForKey("nickname");
    } else if (const battle::CardRow* row = tables.card(firstId)) {
        result.opponent.name = row->name;
    }
    return result;
}

std::vector<battle::StackEntry> BattleSetupReader::ownDeck(const UserInfo& player) {
    std::vector<battle::StackEntry> deck;
    // Deck numbers count from 1, so deck 3 is read from index 2.
    if (player.defaultDeck < 1 || player.defaultDeck > kDeckCount) {
        eng::log("当前卡组编号 %d 不在 1 到 5 之间，卡组为空", player.defaultDeck);
        return deck;
    }
    const eng::Array* decks = player.decks.get();
    const eng::Array* current = decks ? decks->at<eng::Array>(static_cast<std::size_t>(player.defaultDeck - 1)) : nullptr;
    if (!current) return deck;
    for (const auto& id : *current) {
        const int baseId = eng::readInt(id.get());
        // An id without an owned card is dropped, so the stack can be shorter than the deck; an id
        // listed twice is added twice.
        if (!player.cards) break;
        if (const eng::Dictionary* owned = findRow(player.cards.get(), baseId, "baseId"))
            deck.push_back({baseId, owned->intForKey("level"), owned->intForKey("hierarchy"), 0});
    }
    return deck;
}

std::vector<battle::StackEntry> BattleSetupReader::opponentDeck(const eng::Dictionary* setup,
                                                               const battle::BattleTables& tables) {
    std::vector<battle::StackEntry> deck;
    const eng::Array* cards = setup ? setup->get<eng::Array>("cards") : nullptr;
    if (!cards) return deck;
    for (const auto& item : *cards) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(item.get());
        if (!entry) {
            eng::log("对手卡牌不是字典，跳过");
            continue;
        }
        const int baseId = entry->intForKey("baseId");
        if (!tables.card(baseId)) {
            eng::log("对手卡牌 baseId %d 不在卡牌表中，跳过", baseId);
            continue;
        }
        deck.push_back({baseId, entry->intForKey("level"), entry->intForKey("hierarchy"), 0});
    }
    return deck;
}

// The first matching source wins. A monster fight reads "blood" without checking for the key;
// elsewhere "remnantHp" comes before "remainBlood", and full HP is the last resort. The dictionary
// must not be null, which read ensures by returning earlier.
int BattleSetupReader::opponentStartHp(const eng::Dictionary* setup, int sceneCode, int hpMax) {
    if (sceneCode == SceneCode::kMonsterFight) return setup->intForKey("blood");
    if (setup->hasKey("remnantHp")) return setup->intForKey("remnantHp");
    if (setup->hasKey("remainBlood")) return setup->intForKey("remainBlood");
    return hpMax;
}
