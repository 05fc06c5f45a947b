/*
 * Turns server replies into plain values and texts, keeping no state between calls. The list is
 * read once per reply, and the caller passes in the seconds run since then, so the time left is
 * worked out afresh each time while the stored figure stays as it came. Incomplete data is logged,
 * then left out or replaced by a default. For an attack, the listed monster and the reply are
 * merged into one dictionary for the battle.
 */
#include "Events/MonsterRules.h"

#include <algorithm>

#include "Frame/BarPercent.h"
#include "Frame/CheckedFormat.h"
#include "Frame/RuleFormulas.h"
#include "Frame/TableRow.h"
#include "engine/base/Log.h"

namespace monsterrules {

namespace {
const char* const kHeldQuestion = "您拥有%d个五彩石,是否确定使用?";
const char* const kBuyQuestion = "您包裹中没有五彩石是否使用";
const char* const kBuyInGold = "元宝购买使用?";
const char* const kBuyInCopper = "铜钱购买使用?";
constexpr int kFirstElement = 1, kLastElement = 5;

// A negative number would come out as "0-5", so callers must clamp first, as timeConversion()
// does.
std::string twoDigits(long long n) { return n > 9 ? std::to_string(n) : "0" + std::to_string(n); }

void copyKey(const eng::Dictionary& from, eng::Dictionary* to, const char* key) {
    if (eng::Object* value = from.objectForKey(key)) to->setObject(value, key);
}
}  // namespace

std::vector<Monster> monsters(const eng::Dictionary* reply, const eng::Array* cardTable) {
    std::vector<Monster> out;
    const eng::Array* list = reply ? reply->get<eng::Array>("monsters") : nullptr;
    if (!list) {
        eng::log("monster invasion: the reply has no \"monsters\" list, the list is empty");
        return out;
    }
    for (std::size_t i = 0; i < list->count(); ++i) {
        const auto* entry = list->at<eng::Dictionary>(i);
        if (!entry || !entry->hasKey("id")) {
            eng::log("monster invasion: monster %zu is no dictionary with an \"id\", left out", i + 1);
            continue;
        }
        Monster m;
        m.id = entry->intForKey("id");
        m.level = entry->intForKey("level");
        m.remainMs = entry->int64ForKey("remainTime");
        m.blood = entry->intForKey("blood");
        m.head = entry->intForKey("head");
        m.finder = entry->stringForKey("guName");
        // Without a card row the type stays 0, which element() raises to 1.
        if (const eng::Dictionary* card = findRow(cardTable, m.head)) {
            m.type = card->intForKey("type");
            m.name = card->stringForKey("name");
        } else {
            eng::log("monster invasion: the head %d of monster %d is not in the card table", m.head, m.id);
        }
        out.push_back(m);
    }
    return out;
}

// The division drops the fraction: 5999 ms count as 5 seconds, so after 5 elapsed seconds the
// result is 0 and removeExpired() lets the monster go.
long long remaining(const Monster& monster, long long elapsed) { return monster.remainMs / 1000 - elapsed; }

std::size_t removeExpired(std::vector<Monster>& monsters, long long elapsed) {
    const std::size_t before = monsters.size();
    monsters.erase(std::remove_if(monsters.begin(), monsters.end(),
                                  [elapsed](const Monster& m) { return remaining(m, elapsed) <= 0; }),
                   monsters.end());
    return before - monsters.size();
}

// The pointer leads into the caller's vector, so removeExpired() or a new list can invalidate it.
// Null means the id is gone.
const Monster* find(const std::vector<Monster>& monsters, int id) {
    for (const Monster& m : monsters)
        if (m.id == id) return &m;
    return nullptr;
}

// 30 and 35 both give 3, 0 gives 1 and 70 gives 5.
int element(int type) { return std::clamp(type / 10, kFirstElement, kLastElement); }

float bloodPercent(const Monster& monster) { return BarPercent::clamped(monster.blood, backBlood(monster.level)); }

// Hours don't roll over into days: 3725 gives "01:02:05" and 90000 gives "25:00:00".
std::string timeConversion(long long seconds) {
    if (seconds < 0) seconds = 0;
    return twoDigits(seconds / 3600) + ":" + twoDigits(seconds % 3600 / 60) + ":" + twoDigits(seconds % 60);
}

eng::Dictionary* battleSetup(const Monster& monster, const eng::Dictionary& reply) {
    if (!reply.get<eng::Array>("cards")) {
        eng::log("monster invasion: the attack reply has no \"cards\" list, no battle");
        return nullptr;
    }
    eng::Dictionary* setup = eng::Dictionary::create();
    setup->setObject(eng::Integer::create(monster.id), "id");
    setup->setObject(eng::Integer::create(monster.blood), "blood");
    setup->setObject(eng::Integer::create(monster.type), "type");
    // The reply's level wins over the listed one, which may be older.
    if (reply.hasKey("level")) {
        copyKey(reply, setup, "level");
    } else {
        eng::log("monster invasion: the attack reply has no \"level\", the monster's own is fought");
        setup->setObject(eng::Integer::create(monster.level), "level");
    }
    copyKey(reply, setup, "cards");
    return setup;
}

std::string stoneQuestion(const TreasureOffer& offer) {
    if (!offer.mustBuy()) return CheckedFormat::formatted(kHeldQuestion, {offer.held});
    // An empty text means there is nothing to ask: no stone can be used and none is for sale.
    if (!offer.sold) return std::string();
    return kBuyQuestion + std::to_string(offer.price) + (offer.inGold ? kBuyInGold : kBuyInCopper);
}

}  // namespace monsterrules
