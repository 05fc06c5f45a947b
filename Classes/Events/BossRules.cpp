/*
 * Turns the server's milliseconds into whole seconds and countdown texts, looks up scene pictures,
 * and reads numbers out of replies with a fallback. BossRewards gathers the rewards of several
 * attack replies: add() is called once per reply, and toGains() then writes the totals into one
 * dictionary. Its flags record which kinds of reward have arrived, so that kinds never received
 * stay out of that dictionary.
 */
#include "Events/BossRules.h"

#include <algorithm>
#include <cstdio>

#include "Frame/BarPercent.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Saturating.h"
#include "engine/base/Log.h"

namespace bossrules {

namespace {
// "%d" above 9, else "0%d".
std::string twoDigits(long long value) {
    char text[32];
    std::snprintf(text, sizeof text, value > 9 ? "%lld" : "0%lld", value);
    return text;
}

const struct {
    int code;
    ScenePair pair;
} kScenes[] = {
    {10, {"battle/goldBg1.png", "battle/goldBg2.png"}},   {20, {"battle/woodBg1.png", "battle/woodBg2.png"}},
    {30, {"battle/waterBg1.png", "battle/waterBg2.png"}}, {40, {"battle/fireBg1.png", "battle/fireBg2.png"}},
    {50, {"battle/earthBg1.png", "battle/earthBg2.png"}}, {60, {"battle/atkCityBg1.png", "battle/atkCityBg2.png"}},
    {70, {"battle/earthBg1.png", "battle/earthBg2.png"}},
};

// Numeric text does not count as a number, and a null value fails all three casts, so callers need
// no null check of their own.
bool isNumber(const eng::Object* value) {
    return dynamic_cast<const eng::Double*>(value) || dynamic_cast<const eng::Integer*>(value) ||
           dynamic_cast<const eng::Float*>(value);
}
}  // namespace

long long wholeSeconds(double milliseconds) { return Saturating::fromDouble<long long>(milliseconds / 1000); }

// 5000 ms gives 5 + 2 = 7 seconds. Zero and negative times pass through unchanged, so callers can
// still tell that nothing is left to wait for.
long long arrivalSeconds(double milliseconds) {
    const long long seconds = wholeSeconds(milliseconds);
    return seconds > 0 ? Saturating::sum(seconds, 2) : seconds;
}

// 3725 seconds give "01:02:05"; from 100 hours on, the hours simply take more digits.
std::string arrivalText(long long seconds) {
    return twoDigits(seconds / 3600) + ":" + twoDigits(seconds % 3600 / 60) + ":" + twoDigits(seconds % 60);
}

// 3725 seconds give "62:05", as no hours are split off.
std::string leaveText(long long seconds) { return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60); }

std::string fightClockText(long long seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

std::string deckText(const std::vector<int>& ids) {
    std::string text;
    // The comma goes in front of each id but the first, so {3, 7} gives "3,7" and an empty deck
    // gives an empty text.
    for (const int id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

ScenePair scenePictures(int maouAttr) {
    for (const auto& row : kScenes)
        if (row.code == maouAttr) return row.pair;
    // Both pointers are null here, so a caller must test them before using them as file names.
    return {};
}

float bloodPercent(long long left, long long total) {
    return std::clamp(BarPercent::of(left, total), 0.0f, 100.0f);
}

double replyNumber(const eng::Dictionary* reply, const char* key, double fallback, const char* screen) {
    const eng::Object* value = reply ? reply->objectForKey(key) : nullptr;
    if (isNumber(value)) return eng::readDouble(value);
    eng::log("%s: the reply's \"%s\" is missing or not a number", screen, key);
    return fallback;
}

// Sums and counts grow with each reply, while guExp, guLevel and updateAward keep the latest
// value. Only gains set any_: a reply with nothing but guExp or guLevel leaves empty() true.
void BossRewards::add(const eng::Dictionary* reply) {
    if (!reply) return;
    auto number = [reply](const char* key) { return isNumber(reply->objectForKey(key)); };
    if (number("addedGuExp")) {
        addedGuExp_ = Saturating::sum(addedGuExp_, reply->int64ForKey("addedGuExp"));
        hasExp_ = any_ = true;
    }
    if (number("addedCopper")) {
        addedCopper_ = Saturating::sum(addedCopper_, reply->int64ForKey("addedCopper"));
        hasCopper_ = any_ = true;
    }
    if (number("guExp")) guExp_ = reply->intForKey("guExp");
    if (number("guLevel")) {
        guLevel_ = reply->intForKey("guLevel");
        hasLevel_ = true;
    }
    if (number("treasureId")) {
        // A new id starts at 0 in the map, so the same treasure from two replies ends up as one
        // entry with num 2.
        ++treasures_[reply->intForKey("treasureId")];
        any_ = true;
    }
    if (const auto* award = reply->get<eng::Dictionary>("updateAward")) {
        updateAward_ = copyOtherDic(award);
        any_ = true;
    }
}

eng::Dictionary* BossRewards::toGains() const {
    eng::Dictionary* gains = eng::Dictionary::create();
    // The experience total and the level go out only together with added experience; a level
    // received without it is left out.
    if (hasExp_) {
        gains->setObject(eng::Integer::create(addedGuExp_), "addedGuExp");
        gains->setObject(eng::Integer::create(guExp_), "guExp");
        if (hasLevel_) gains->setObject(eng::Integer::create(guLevel_), "guLevel");
    }
    if (hasCopper_) gains->setObject(eng::Integer::create(addedCopper_), "addedCopper");
    if (!treasures_.empty()) {
        eng::Array* list = eng::Array::create();
        for (const auto& [id, count] : treasures_) {
            eng::Dictionary* entry = eng::Dictionary::create();
            entry->setObject(eng::Integer::create(id), "id");
            entry->setObject(eng::Integer::create(count), "num");
            list->addObject(entry);
        }
        gains->setObject(list, "treasures");
    }
    if (updateAward_) gains->setObject(copyOtherDic(updateAward_.get()), "updateAward");
    return gains;
}

}  // namespace bossrules
