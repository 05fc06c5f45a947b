/*
 * Works out what a city battle needs before it starts: the attack type code, the setup taken from
 * a server reply, and the text and cost of using the sobering item again. Everything is computed
 * from the arguments. The cost rule is shared by the offer and the copper check: the use after
 * useTimes earlier ones takes useTimes + 1 items, and only those not owned must be paid for.
 */
#include "Map/CityBattleEntry.h"

#include <cstdio>

#include "Frame/TableRow.h"

namespace {
constexpr int kForeignAttack = 20;
constexpr int kOwnTraining = 30;
constexpr int kOwnRevitalise = 60;
constexpr int kChoiceRevitalise = 2;
constexpr int kGoldUnit = 1;
const char* const kSetupKeys[] = {"remainBlood", "nickname", "head"};

// A format with a single %d ignores the second number. Text beyond 191 bytes is cut off.
std::string formatted(const char* format, int a, int b = 0) {
    char text[192];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}
}  // namespace

std::string CityBattleEntry::attackType(bool ownCity, int chosenBattle) {
    // For a foreign city the chosen battle plays no part.
    if (!ownCity) return std::to_string(kForeignAttack);
    return std::to_string(chosenBattle == kChoiceRevitalise ? kOwnRevitalise : kOwnTraining);
}

eng::Dictionary* CityBattleEntry::setupFrom(const eng::Dictionary* reply) {
    // Without cards there is no setup at all; the other keys are optional and copied only when
    // present.
    if (!reply || !reply->hasKey("cards")) return nullptr;
    eng::Dictionary* setup = eng::Dictionary::create();
    setup->setObject(reply->objectForKey("cards"), "cards");
    if (reply->hasKey("level")) setup->setObject(reply->objectForKey("level"), "level");
    // This mark is what isHeldCitySetup looks for, so it is set whatever the reply says.
    setup->setObject(eng::Double::create(kCityBattleType), "type");
    for (const char* key : kSetupKeys) {
        if (reply->hasKey(key)) setup->setObject(reply->objectForKey(key), key);
    }
    return setup;
}

bool CityBattleEntry::isHeldCitySetup(const eng::Dictionary* setup) {
    return setup && !setup->empty() && setup->intForKey("type") == kCityBattleType;
}

int CityBattleEntry::ownedItems(const eng::Array* ownedTreasures) {
    const eng::Dictionary* entry = findRow(ownedTreasures, kSoberingItem, "baseId");
    // Zero can mean no row or a row with quantity 0; ownsEntry tells the two apart.
    return entry ? entry->intForKey("quantity") : 0;
}

bool CityBattleEntry::ownsEntry(const eng::Array* ownedTreasures) {
    return findRow(ownedTreasures, kSoberingItem, "baseId") != nullptr;
}

CityBattleEntry::Offer CityBattleEntry::offer(int useTimes, const eng::Array* mall, const eng::Array* ownedTreasures) {
    const int n = useTimes + 1;
    Offer offer;
    offer.text = formatted("此次战斗第%d次使用醒酒毡,需消耗%d个", n, n) + "\n";
    int price = 0;
    std::string unit;
    if (const eng::Dictionary* item = findRow(mall, kSoberingItem, "goods_id")) {
        price = item->intForKey("price");
        unit = item->intForKey("unit") == kGoldUnit ? "元宝" : "铜钱";
    }
    const int owned = ownedItems(ownedTreasures);
    // This hangs on the row's existence, not its quantity: a row with quantity 0 takes the next
    // branch.
    if (!ownsEntry(ownedTreasures)) {
        char text[192];
        std::snprintf(text, sizeof text, "当前没有醒酒毡,需额外%d%s", price * n, unit.c_str());
        offer.text += text;
        offer.needsItemPurchase = true;
    } else if (owned < n) {
        char text[192];
        // With two earlier uses, one item owned and a price of 10, three are needed and 10 * (3 -
        // 1) = 20 is asked.
        std::snprintf(text, sizeof text, "当前拥有%d个醒酒毡,需额外%d%s", owned, price * (n - owned), unit.c_str());
        offer.text += text;
        offer.needsItemPurchase = true;
    } else {
        offer.text += formatted("当前拥有%d个醒酒毡", owned);
    }
    return offer;
}

bool CityBattleEntry::copperEnough(int useTimes, int owned, long long copper) {
    // Two earlier uses and one item owned leave 2 - 1 + 1 = 2 to pay for. With enough items the
    // product is zero or negative, so any balance from zero up passes. Widening first keeps the
    // sum out of int range trouble.
    return copper >= (static_cast<long long>(useTimes) - owned + 1) * kCopperPerMissingItem;
}
