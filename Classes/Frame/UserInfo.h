#pragma once
// The logged-in player: identity, board position, wallet, element stocks, vigour, the attached
// god, cards, decks, treasures, tasks, counters and badges, and the server clock. Filled from the
// login / role-creation reply (initInfo), "gu!gainUserInfo" (refreshTimeInfo) and
// "gu!gainNewInfo" (refreshActivityInfo). Screens read the fields directly and change them
// through the listener's gain operations. The record refreshes no widget: each refresh
// answers what changed and the listener's reply road shows it. Main thread only.
#include <cstdint>
#include <string>

#include "Frame/UserInfoChanges.h"
#include "engine/base/Values.h"

class UserInfo : public eng::Object {
public:
    // The record, created on first use together with its duel pick list.
    static UserInfo* shareSingleton();
    // Drops the record at logout and puts back the logged-in player's globals; the next
    // shareSingleton() makes a fresh one.
    static void releaseUserInfo();
    static bool isKey(const eng::Dictionary* dictionary, const std::string& key);

    // Fills from a login or role-creation reply; ends with refreshTimeInfo and
    // refreshActivityInfo on the same reply, and answers the changes of both.
    UserInfoChanges initInfo(eng::Dictionary* reply);
    // Gods, attached god, vigour, server clock, beat time, counters.
    UserInfoChanges refreshTimeInfo(eng::Dictionary* reply);
    // Gold, badges and counters, notices, guided tasks.
    UserInfoChanges refreshActivityInfo(eng::Dictionary* reply);

    // Identity and board.
    int userId = 0;                 // "id"
    int firstTodayLogin = 0;
    int sex = 1;                    // 1 or 2: the piece's pictures
    int head = 0;
    eng::RefPtr<eng::String> nickname;  // non-null while a player is logged in
    int level = 0;
    int life = 0;                   // backBlood(level): set by the loading screen and on level-up
    int experience = 0;
    int expRate = 0;
    int copper = 0;
    int gold = 0;
    int position = 0;               // RoadPosition of the piece
    int direction = 0;              // RoadDirection 1..4
    int dices = 0;                  // vigour points
    int ableRefreshDailyTask = 0;
    int tax = 0;
    // The attached god.
    int god = 0;                    // GodId, 0 for none
    int godRemainStep = -1;         // -1: no step limit
    int64_t godRemainTime = -1;     // seconds, -1: no timer
    int64_t serverTime = 0;         // seconds, UTC+8 wall clock
    int cardCaps = 0;
    int goodsCaps = 0;
    int ykRemainDays = 0;
    int ableEndFight = 0;
    int endFightLevel = 0;
    int awardTaskNum = 0;           // unclaimed achievements
    int goldEle = 0, woodEle = 0, waterEle = 0, fireEle = 0, earthEle = 0;
    int endFightLevelCopy = 0;      // the same value as endFightLevel, read by other screens
    static constexpr int kSymbolCount = 5;
    unsigned char simbol[kSymbolCount] = {0, 0, 0, 0, 0};
    int64_t nextBeatTime = 0;       // seconds
    int pvpTimes = 0;
    // Lists (replaced whole when their key arrives).
    eng::RefPtr<eng::Array> usedTreasures;   // ActiveTreasure {"treasureId", "steps"}
    eng::RefPtr<eng::Array> gods;            // MapGod on the board
    eng::RefPtr<eng::Array> heldBackGods;    // the real gods while the tutorial shows its own
    eng::RefPtr<eng::Array> specials;
    eng::RefPtr<eng::Array> userTreasures;   // OwnedProp, baseId outside 810..850
    eng::RefPtr<eng::Array> cards;           // OwnedCard, each with "joinSerial"
    eng::RefPtr<eng::Array> decks;
    int defaultDeck = 1;            // 1-based
    eng::RefPtr<eng::Array> manors;          // {"id": n}
    // Badges and counters.
    int dailyTaskStatus = 0;
    int isGuessCard = 1;
    int activityNum = 0;
    int unReadNum = 0;
    int isMaouComing = 0;
    int getCopper = 0;              // salary available
    int friendsRequestNum = 0;
    int monsterQuantity = 0;
    std::string pvpStatusInfo;
    int needGoldForAttacks = 0;
    int curTask = -1;
    eng::RefPtr<eng::Array> taskStatus;      // guided-task flags (TaskStatus numbers)
    std::string process;
    unsigned char returnToMap = 0;  // set by the HUD / world boss, cleared by who acts on it
    int xjzUseTimes = 0;
    int yqlUseTimes = 0;
    int dfzUseTimes = 0;
    eng::RefPtr<eng::Array> broadcast;       // notice-bar lines
    int shownNoticeIndex = 0;
    eng::RefPtr<eng::Array> universalSouls;  // OwnedProp, baseId 810..850
    eng::RefPtr<eng::Array> awardTasks;
    eng::RefPtr<eng::Array> duelPickList;
    int isRechargeValid = 0;
    int isRankValid = 0;
    int duelRoomId = 0;
    int firstMove = 0;
    int duelChooserSeat = 0;  // the seat whose turn it is in the card picking

    static constexpr int kSoulFirstId = 810;
    static constexpr int kSoulLastId = 850;
    static constexpr int kTutorialGodPosition = 2546;
    static constexpr int kTutorialGodId = 40;

private:
    UserInfo();
    static UserInfo*& instanceSlot();

    void readIdentity(const eng::Dictionary* reply);
    void readManors(const eng::Dictionary* reply);
    void readSpecials(const eng::Dictionary* reply);
    void readTreasures(const eng::Dictionary* reply);
    void readUsedTreasures(const eng::Dictionary* reply);
    void readCards(const eng::Dictionary* reply);
    void readTaskFields(const eng::Dictionary* reply);
    void readMallPrices(const eng::Dictionary* reply);
    void readGods(const eng::Dictionary* reply);
    void readGold(const eng::Dictionary* reply, UserInfoChanges& changes);
    void readBroadcast(const eng::Dictionary* reply, UserInfoChanges& changes);
};
