/*
 * Keeps one player record and fills it from server replies. initInfo takes the login reply,
 * settles the tutorial step first, rebuilds the lists, then hands the same reply to
 * refreshTimeInfo and refreshActivityInfo, which also accept later replies on their own. Absent
 * keys are handled in different ways: many plain fields keep their value, a few fall back to a
 * default, and the lists that initInfo empties stay empty. Some values go to globals outside the
 * record, such as the tutorial step, the dice count and the mall prices, so dropping the record
 * resets the player globals as well.
 */
#include "Frame/UserInfo.h"

#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/ServerClock.h"
#include "engine/base/Log.h"

using eng::Array;
using eng::Dictionary;

namespace {

constexpr int kGuidedStepsWithTutorialGod = 12;
constexpr int kThreeDiceTreasure = 130;
constexpr int kTwoDiceTreasure = 150;

// The tutorial step a stored guide status resumes at; unknown statuses end the tutorial.
int tutorialStepForGuideStatus(int status) {
    static const int kSteps[][2] = {
        {1, 1}, {2, 3}, {3, 6}, {4, 18}, {5, 28}, {6, 30}, {7, 32}, {8, 37}, {9, 371},
    };
    for (const auto& row : kSteps) {
        if (row[0] == status) return row[1];
    }
    return 0;
}

// Keeps the field when the key is absent, so a partial reply does not wipe what an earlier one
// delivered. Contrast readIntOr, where absence itself carries a meaning and yields a default.
void readIntIfPresent(const Dictionary* reply, const char* key, int& field) {
    if (reply->hasKey(key)) field = reply->intForKey(key);
}

int readIntOr(const Dictionary* reply, const char* key, int absent) {
    return reply->hasKey(key) ? reply->intForKey(key) : absent;
}

void readTextIfPresent(const Dictionary* reply, const char* key, std::string& field) {
    if (reply->hasKey(key)) field = reply->stringForKey(key);
}

// Empties the list, creating it when missing.
void resetList(eng::RefPtr<Array>& list) {
    // An existing list is emptied in place, so code holding the same Array sees the new contents
    // rather than a stale copy.
    if (list) {
        list->removeAllObjects();
    } else {
        list.reset(Array::create());
    }
}

void appendAll(Array* list, const Array* items) {
    if (items) list->addObjectsFromArray(items);
}

// Milliseconds from the server as whole seconds.
int64_t millisToSeconds(const Dictionary* reply, const char* key) {
    return reply->int64ForKey(key) / 1000;
}

bool isUniversalSoul(int baseId) {
    return baseId >= UserInfo::kSoulFirstId && baseId <= UserInfo::kSoulLastId;
}

}  // namespace

// Returns the pointer by reference so that shareSingleton can fill it and releaseUserInfo can null
// it. There is no locking around either.
UserInfo*& UserInfo::instanceSlot() {
    static UserInfo* instance = nullptr;
    return instance;
}

// Only the pick list exists from the start; the other lists are null until a reply first fills
// them, so readers must allow for that.
UserInfo::UserInfo() : duelPickList(Array::create()) {}

UserInfo* UserInfo::shareSingleton() {
    UserInfo*& instance = instanceSlot();
    if (!instance) instance = new UserInfo();
    return instance;
}

void UserInfo::releaseUserInfo() {
    UserInfo*& instance = instanceSlot();
    if (instance) {
        instance->release();
        // Without this the next shareSingleton would return the released record.
        instance = nullptr;
    }
    resetPlayerGlobals();
}

bool UserInfo::isKey(const Dictionary* dictionary, const std::string& key) {
    // The leading :: picks the global helper; without it the call would find this member again and
    // recurse without end.
    return ::isKey(dictionary, key);
}

UserInfoChanges UserInfo::initInfo(Dictionary* reply) {
    if (!reply) return {};
    // Must come before refreshTimeInfo below, because readGods chooses between the real gods and
    // the tutorial's by this step.
    if (reply->hasKey("guideStatus")) {
        newbieLayoutId_int = tutorialStepForGuideStatus(reply->intForKey("guideStatus"));
    }
    readIdentity(reply);
    readManors(reply);
    readSpecials(reply);
    readTreasures(reply);
    readUsedTreasures(reply);
    readCards(reply);
    resetList(decks);
    appendAll(decks.get(), reply->get<Array>("decks"));
    readIntIfPresent(reply, "defaultDeck", defaultDeck);
    readTaskFields(reply);
    resetList(awardTasks);
    appendAll(awardTasks.get(), reply->get<Array>("awardTasks"));
    readIntIfPresent(reply, "ykRemainDays", ykRemainDays);
    readIntIfPresent(reply, "ableEndFight", ableEndFight);
    if (reply->hasKey("endFightLevel")) {
        endFightLevel = reply->intForKey("endFightLevel");
        eng::log("end fight level %d", endFightLevel);
    }
    readIntIfPresent(reply, "awardTaskNum", awardTaskNum);
    readMallPrices(reply);
    readTextIfPresent(reply, "process", process);
    readIntIfPresent(reply, "isRechargeValid", isRechargeValid);
    readIntIfPresent(reply, "isRankValid", isRankValid);
    // Runs on the same reply after the login-only fields; the two change sets are merged so the
    // caller gets a single answer.
    UserInfoChanges changes = refreshTimeInfo(reply);
    changes |= refreshActivityInfo(reply);
    return changes;
}

void UserInfo::readIdentity(const Dictionary* reply) {
    if (reply->hasKey("position")) {
        position = reply->intForKey("position");
        // A new position also clears the global shake number; a reply without a position leaves
        // both alone.
        shakeNo_int = 0;
    }
    readIntIfPresent(reply, "direction", direction);
    if (reply->hasKey("nickname")) {
        const std::string name = reply->stringForKey("nickname");
        // An existing string object is changed in place, so holders of it see the new name.
        if (nickname) {
            nickname->set(name);
        } else {
            nickname.reset(eng::String::create(name));
        }
    }
    if (reply->hasKey("level")) {
        level = reply->intForKey("level");
        // Tax is offered only while getTax is 0: level 5 then gives 5 * 1000 + 10000 = 15000, and
        // any other getTax gives 0. It is recomputed only when a level arrives.
        tax = reply->intForKey("getTax") == 0 ? level * 1000 + 10000 : 0;
    }
    readIntIfPresent(reply, "expRate", expRate);
    readIntIfPresent(reply, "copper", copper);
    readIntIfPresent(reply, "head", head);
    readIntIfPresent(reply, "sex", sex);
    readIntIfPresent(reply, "id", userId);
    readIntIfPresent(reply, "experience", experience);
    readIntIfPresent(reply, "goldEle", goldEle);
    readIntIfPresent(reply, "woodEle", woodEle);
    readIntIfPresent(reply, "waterEle", waterEle);
    readIntIfPresent(reply, "fireEle", fireEle);
    readIntIfPresent(reply, "earthEle", earthEle);
    readIntIfPresent(reply, "endFightLevel", endFightLevelCopy);
    if (const Array* symbols = reply->get<Array>("simbol")) {
        if (symbols->count() > kSymbolCount) {
            eng::log("simbol has %zu entries, only %d are kept", symbols->count(), kSymbolCount);
        }
        // The second bound keeps a longer server list from writing past the fixed array. An entry
        // other than 1 leaves its flag as it was.
        for (std::size_t i = 0; i < symbols->count() && i < kSymbolCount; ++i) {
            if (eng::readInt(symbols->objectAtIndex(i)) == 1) simbol[i] = 1;
        }
    }
}

void UserInfo::readManors(const Dictionary* reply) {
    resetList(manors);
    const Array* list = reply->get<Array>("manors");
    if (!list || list->empty()) return;
    // The server may send bare numbers or full dictionaries. The first element decides for the
    // whole list, which is why an empty list has to return before this.
    const bool plainIds = dynamic_cast<const eng::Double*>(list->objectAtIndex(0)) != nullptr ||
                          dynamic_cast<const eng::Integer*>(list->objectAtIndex(0)) != nullptr;
    if (!plainIds) {
        appendAll(manors.get(), list);
        return;
    }
    for (const auto& item : *list) {
        // Bare ids are wrapped so readers meet one shape: 3 and 7 become {"id": 3} and {"id": 7}.
        Dictionary* manor = Dictionary::create();
        manor->setDouble(eng::readInt(item.get()), "id");
        manors->addObject(manor);
    }
}

void UserInfo::readSpecials(const Dictionary* reply) {
    resetList(specials);
    appendAll(specials.get(), reply->get<Array>("specials"));
}

void UserInfo::readTreasures(const Dictionary* reply) {
    resetList(userTreasures);
    resetList(universalSouls);
    const Array* list = reply->get<Array>("userTreasures");
    if (!list) return;
    for (const auto& item : *list) {
        const auto* prop = dynamic_cast<const Dictionary*>(item.get());
        // Both limits are inclusive: baseId 810 and 850 are souls, 809 and 851 are ordinary
        // treasures. An entry that is not a dictionary counts as ordinary.
        const bool soul = prop && isUniversalSoul(prop->intForKey("baseId"));
        (soul ? universalSouls : userTreasures)->addObject(item.get());
    }
}

void UserInfo::readUsedTreasures(const Dictionary* reply) {
    resetList(usedTreasures);
    const Array* list = reply->get<Array>("usedTreasures");
    if (!list) return;
    // Back to one die before the scan, so a dice treasure that has left the list stops counting.
    // When the key is absent the old count stays, although the list has been emptied.
    selectDice_int = 1;
    for (const auto& item : *list) {
        usedTreasures->addObject(item.get());
        const auto* treasure = dynamic_cast<const Dictionary*>(item.get());
        const int id = treasure ? treasure->intForKey("treasureId") : 0;
        // The dice treasures decide the dice count; the later entry wins.
        if (id == kThreeDiceTreasure) selectDice_int = 3;
        if (id == kTwoDiceTreasure) selectDice_int = 2;
    }
}

void UserInfo::readCards(const Dictionary* reply) {
    resetList(cards);
    const Array* list = reply->get<Array>("cards");
    if (!list) return;
    for (const auto& item : *list) {
        if (auto* card = dynamic_cast<Dictionary*>(item.get())) {
            // Replaces whatever value came with the card by 1 if the key was present and 0 if not.
            // This edits the reply's own card, so a second pass over the same cards would find the
            // key everywhere and mark them all 1.
            card->setDouble(card->hasKey("joinSerial") ? 1 : 0, "joinSerial");
        }
        cards->addObject(item.get());
    }
}

void UserInfo::readTaskFields(const Dictionary* reply) {
    xjzUseTimes = readIntOr(reply, "xjzUseTimes", 0);
    dfzUseTimes = readIntOr(reply, "dfzUseTimes", 0);
    if (reply->hasKey("myInvitationCode")) invitationCode_str = reply->stringForKey("myInvitationCode");
    curTask = readIntOr(reply, "curTask", -1);
    if (!taskStatus) taskStatus.reset(Array::create());
    // Appends without clearing. When initInfo goes on to refreshActivityInfo with the same reply,
    // the list is emptied and filled once more, so the flags end up there only once.
    appendAll(taskStatus.get(), reply->get<Array>("taskStatus"));
    readIntIfPresent(reply, "needGoldForAttacks", needGoldForAttacks);
    readIntIfPresent(reply, "dailyTaskStatus", dailyTaskStatus);
    readIntIfPresent(reply, "useShoe", manBuXueStatus_int);
    readIntIfPresent(reply, "mbxRemainForcross", mbxIntersectionSelectDirection_int);
    readIntIfPresent(reply, "ableRefreshDailyTask", ableRefreshDailyTask);
}

void UserInfo::readMallPrices(const Dictionary* reply) {
    const Array* prices = reply->get<Array>("mallPrices");
    // Without the key the current price list stays in use.
    if (!prices) return;
    // A new login replaces the price list; appending to the previous login's would keep
    // stale prices in front of the new ones.
    if (propsPriceGlobal_array) {
        propsPriceGlobal_array->removeAllObjects();
    } else {
        propsPriceGlobal_array.reset(Array::create());
    }
    copyOtherArray(prices, propsPriceGlobal_array.get());
}

UserInfoChanges UserInfo::refreshTimeInfo(Dictionary* reply) {
    UserInfoChanges changes;
    if (!reply) return changes;
    readGods(reply);
    // The god fields are read without a presence check, and the god is reported as changed on
    // every reply.
    god = reply->intForKey("god");
    changes.add(UserInfoChanges::kGod);
    const int steps = reply->intForKey("godRemainStep");
    // Zero steps from the server means no limit, stored as -1 so that it differs from a real
    // count.
    godRemainStep = steps == 0 ? -1 : steps;
    const int64_t seconds = millisToSeconds(reply, "godRemainTime");
    // The test uses the raw milliseconds, not the rounded seconds: 90500 gives 90, 500 gives 0 and
    // still counts as a timer, and 0 or less gives -1.
    godRemainTime = reply->int64ForKey("godRemainTime") > 0 ? seconds : -1;
    readIntIfPresent(reply, "dices", dices);
    if (reply->hasKey("serverTime")) {
        serverTime = ServerClock::fromServerMillis(reply->int64ForKey("serverTime"));
        changes.add(UserInfoChanges::kServerTime);
    }
    if (reply->hasKey("nextBeatTime")) nextBeatTime = millisToSeconds(reply, "nextBeatTime");
    readIntIfPresent(reply, "firstTodayLogin", firstTodayLogin);
    readIntIfPresent(reply, "pvpTimes", pvpTimes);
    readTextIfPresent(reply, "process", process);
    yqlUseTimes = readIntOr(reply, "yqlUseTimes", 0);
    return changes;
}

void UserInfo::readGods(const Dictionary* reply) {
    const Array* list = reply->get<Array>("gods");
    // Returns before the resets, so a reply without gods leaves both lists as they were.
    if (!list) return;
    resetList(gods);
    resetList(heldBackGods);
    if (newbieLayoutId_int == 0) {
        appendAll(gods.get(), list);
        return;
    }
    // The tutorial shows its own god; the real ones come back when it ends.
    appendAll(heldBackGods.get(), list);
    // Steps 1 to 12 show the single tutorial god. Later steps show none: guide status 3 resumes at
    // step 6 and gets it, status 4 resumes at step 18 and leaves gods empty.
    if (newbieLayoutId_int >= 1 && newbieLayoutId_int <= kGuidedStepsWithTutorialGod) {
        Dictionary* tutorialGod = Dictionary::create();
        tutorialGod->setDouble(kTutorialGodPosition, "position");
        tutorialGod->setDouble(kTutorialGodId, "id");
        gods->addObject(tutorialGod);
    }
}

UserInfoChanges UserInfo::refreshActivityInfo(Dictionary* reply) {
    UserInfoChanges changes;
    if (!reply) return changes;
    readGold(reply, changes);
    readIntIfPresent(reply, "getCopper", getCopper);
    readIntIfPresent(reply, "isMaouComing", isMaouComing);
    readIntIfPresent(reply, "unReadNum", unReadNum);
    readIntIfPresent(reply, "activityNum", activityNum);
    readIntIfPresent(reply, "friendsRequestNum", friendsRequestNum);
    readIntIfPresent(reply, "monsterQuantity", monsterQuantity);
    readBroadcast(reply, changes);
    // A missing curTask means no current task here, so the old one is not kept; taskStatus below
    // does keep its flags when absent.
    curTask = readIntOr(reply, "curTask", -1);
    if (const Array* flags = reply->get<Array>("taskStatus")) {
        resetList(taskStatus);
        appendAll(taskStatus.get(), flags);
    }
    readIntIfPresent(reply, "isGuessCard", isGuessCard);
    readTextIfPresent(reply, "pvpStatusInfo", pvpStatusInfo);
    readTextIfPresent(reply, "process", process);
    return changes;
}

void UserInfo::readGold(const Dictionary* reply, UserInfoChanges& changes) {
    if (!reply->hasKey("gold")) return;
    changes.add(UserInfoChanges::kGold);
    // The old amount must be saved before the next line overwrites it, so that the caller can tell
    // how far the gold moved. With 100 held and 250 arriving, previousGold is 100.
    changes.previousGold = gold;
    gold = reply->intForKey("gold");
}

void UserInfo::readBroadcast(const Dictionary* reply, UserInfoChanges& changes) {
    const Array* lines = reply->get<Array>("broadcast");
    if (!lines) return;
    resetList(broadcast);
    // An index into the old lines could lie beyond the end of a shorter new list, so it restarts
    // with them.
    shownNoticeIndex = 0;
    appendAll(broadcast.get(), lines);
    changes.add(UserInfoChanges::kNotices);
}
