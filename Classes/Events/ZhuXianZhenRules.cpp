/*
 * Turns a guardian array into a run with its counts, decides from the run's state what a building
 * tap leads to, looks up vigour costs and does the page arithmetic of the points shop. The
 * functions keep no state, so each answer rests on its arguments alone. Two pairs belong together:
 * refusalText words the Tap that buildingTap returns, and pageAfterDrag needs the number that
 * pageCount works out.
 */
#include "Events/ZhuXianZhenRules.h"

#include <algorithm>
#include <cmath>

#include "Other/ExchangeGoods.h"

namespace {
constexpr float kTurnDistance = 50;
}  // namespace

ZhuXianZhenRules::Run ZhuXianZhenRules::readGuardians(const eng::Array* list) {
    Run run;
    if (!list) return run;
    for (std::size_t k = 0; k < list->count(); ++k) {
        const auto* entry = list->at<eng::Dictionary>(k);
        // Well-formed entries past the sixth land in `skipped` too: eight good entries give six
        // guardians and skipped 7 and 8. Skipped entries never reach the beaten and lost tallies
        // below.
        if (!entry || !entry->hasKey("guId") || run.guardians.size() >= static_cast<std::size_t>(kGuardians)) {
            run.skipped.push_back(static_cast<int>(k) + 1);
            continue;
        }
        Guardian g;
        g.status = entry->intForKey("status");
        g.guId = entry->intForKey("guId");
        g.level = entry->intForKey("level");
        g.head = entry->intForKey("head");
        g.nickname = entry->stringForKey("nickname");
        if (g.status == kLostTo) run.lost = true;
        if (g.status == kBeaten) ++run.beaten;
        run.guardians.push_back(g);
    }
    return run;
}

eng::Dictionary* ZhuXianZhenRules::guardianRecord(const Guardian& guardian) {
    eng::Dictionary* record = eng::Dictionary::create();
    record->setDouble(guardian.status, "status");
    record->setDouble(guardian.guId, "guId");
    record->setDouble(guardian.level, "level");
    record->setDouble(guardian.head, "head");
    record->setObject(eng::String::create(guardian.nickname), "nickname");
    return record;
}

ZhuXianZhenRules::Tap ZhuXianZhenRules::buildingTap(int level, bool lost, int beaten, const Guardian* guardian) {
    // The order of the tests decides: without an open run the grade picker comes first, whatever
    // the other arguments say, and a lost run is refused before the cleared test or the guardian
    // is looked at.
    if (level == 0) return Tap::PickGrade;
    if (lost) return Tap::RefuseLost;
    if (beaten >= kGuardians) return Tap::RefuseCleared;
    // A building the run has no guardian for has nobody to challenge.
    if (!guardian) return Tap::Nothing;
    if (guardian->status == kBeaten) return Tap::RefuseBeaten;
    return Tap::Challenge;
}

std::string ZhuXianZhenRules::refusalText(Tap tap) {
    switch (tap) {
        case Tap::RefuseLost: return "您已经战败，请选择重新开始闯阵！";
        case Tap::RefuseCleared: return "此次挑战已全部过关，请选择重新开始闯阵！";
        case Tap::RefuseBeaten: return "该玩家已被您征服，不用再虐了。。。";
        default: return std::string();
    }
}

int ZhuXianZhenRules::costOf(int grade, const Costs& costs) {
    if (grade == 30) return costs.grade30;
    if (grade == 20) return costs.grade20;
    return costs.grade10;
}

bool ZhuXianZhenRules::readCosts(const eng::Dictionary* reply, Costs& costs) {
    // All three keys are tested before the first write, which is what keeps `costs` whole when one
    // is missing.
    if (!reply || !reply->hasKey("needDices10") || !reply->hasKey("needDices20") || !reply->hasKey("needDices30"))
        return false;
    costs.grade10 = reply->intForKey("needDices10");
    costs.grade20 = reply->intForKey("needDices20");
    costs.grade30 = reply->intForKey("needDices30");
    return true;
}

int ZhuXianZhenRules::pageAfterDrag(int page, float offsetX, int pageCount) {
    // Pages and offsets both run negative. From page -1 the content must pass 50 points beyond
    // -kPageWidth to reach page -2; exactly 50 stays. One drag turns one page at most.
    const float pageOffset = static_cast<float>(page) * ExchangeGoods::kPageWidth;
    int next = page;
    if (offsetX < pageOffset - kTurnDistance) next = page - 1;
    else if (offsetX > pageOffset + kTurnDistance) next = page + 1;
    // Three pages give the range -2 to 0. The max keeps `last` at 0 for an empty shop, because
    // std::clamp needs its low bound not above its high one.
    const int last = -std::max(pageCount - 1, 0);
    return std::clamp(next, last, 0);
}

int ZhuXianZhenRules::pageCount(int goods) {
    if (goods <= 0) return 0;
    // Adding 0.99 before the floor rounds a part page up, provided kPerPage stays below 100. With
    // 4 to a page, 5 goods would give 2.24, so 2 pages, and 4 goods 1.99, so 1.
    return static_cast<int>(std::floor(static_cast<double>(goods) / ExchangeGoods::kPerPage + 0.99));
}
