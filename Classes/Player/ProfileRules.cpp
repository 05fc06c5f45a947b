/*
 * Turns plain values into what the profile and ranking screens show: lists, page positions,
 * prices, texts and picture names. The functions keep no state, so they can be called in any order
 * and the caller stores the results. Offsets and donation pages run from a negative bound up to 0,
 * which is why the clamps end at 0.
 */
#include "Player/ProfileRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"

std::vector<ProfileRules::Head> ProfileRules::headList(int sex, const eng::Array* cardTypes,
                                                       const eng::Array* ownedCards) {
    std::vector<Head> heads;
    heads.push_back({sex == 1 ? 1 : 51, true});
    // Without a card list nothing counts as owned, yet the card types are still listed below.
    auto owns = [ownedCards](int id) {
        if (!ownedCards) return false;
        for (std::size_t i = 0; i < ownedCards->count(); ++i) {
            const auto* card = dynamic_cast<const eng::Dictionary*>(ownedCards->objectAtIndex(i));
            if (card && card->hasKey("baseId") && card->intForKey("baseId") == id) return true;
        }
        return false;
    };
    for (std::size_t i = 0; cardTypes && i < cardTypes->count(); ++i) {
        const auto* type = dynamic_cast<const eng::Dictionary*>(cardTypes->objectAtIndex(i));
        if (!type || !type->hasKey("id")) {
            eng::log("头像: 卡牌表第 %zu 行没有 id, 略过", i);
            continue;
        }
        const int id = type->intForKey("id");
        heads.push_back({id, owns(id)});
    }
    return heads;
}

// 15 heads at 15 a page give floor(1.99) = 1, 16 give floor(2.06) = 2. The 0.99 lifts any part
// page only while perPage stays below 100.
int ProfileRules::pagesOf(int count, int perPage) {
    if (count <= 0 || perPage <= 0) return 0;
    return static_cast<int>(std::floor(static_cast<double>(count) / perPage + 0.99));
}

// With 3 pages of 610 the range is -1220 to 0. From -610, a drag ending at -720 has moved 110 and
// turns to -1220; one ending at -700 has moved 90 and returns to -610. Taking at least one page
// keeps the lower bound from passing 0, which std::clamp requires.
int ProfileRules::headPageAfterDrag(int offset, int pageOffset, int pages, int pageHeight) {
    const int first = (1 - std::max(pages, 1)) * pageHeight;
    int target = pageOffset;
    if (pageOffset - offset >= kHeadTurn) target = pageOffset - pageHeight;
    else if (offset - pageOffset >= kHeadTurn) target = pageOffset + pageHeight;
    return std::clamp(target, first, 0);
}

// Page -1 rests at -430: a drag ending at x -490 is 60 past it and gives page -2, while exactly 50
// does not turn.
int ProfileRules::donatePageAfterDrag(int x, int donatePage, int pages) {
    const int b = donatePage * kDonatePageWidth;
    int page = donatePage;
    if (x - b < -kDonateTurn) page = donatePage - 1;
    else if (x - b > kDonateTurn) page = donatePage + 1;
    return std::clamp(page, 1 - std::max(pages, 1), 0);
}

int ProfileRules::renamePrice(const eng::String* setting) {
    if (!setting) return -1;
    const std::string& text = setting->str();
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The end test refuses "12x", and the upper limit keeps the value within int. Empty text needs
    // its own test because there strtol stops right at the terminator.
    if (text.empty() || !end || *end != '\0' || value < 0 || value > 2000000000L) return -1;
    return static_cast<int>(value);
}

std::string ProfileRules::shownUserId(const std::string& id) {
    if (id.size() <= kShownIdBytes) return id;
    // id[cut] is the first byte dropped. After 11 ASCII bytes, a three-byte character has a
    // continuation byte at index 12, so the cut moves back to 11 and the whole character goes.
    std::size_t cut = kShownIdBytes;
    // Step back over continuation bytes so that no character is split.
    while (cut > 0 && (static_cast<unsigned char>(id[cut]) & 0xC0) == 0x80) --cut;
    return id.substr(0, cut) + "...";
}

// This and the next two functions test the same mode numbers, so a new mode has to be added to all
// three.
const char* ProfileRules::accountDialogPicture(int loginMode) {
    if (loginMode == 1) return "InterfaceUI/UserPic/LoginPic/beijing5.png";
    if (loginMode == 3) return "InterfaceUI/UserPic/LoginPic/beijing4.png";
    return "InterfaceUI/UserPic/LoginPic/beijing3.png";
}

const char* ProfileRules::systemMenuPicture(int loginMode) {
    if (loginMode == 1) return "InterfaceUI/LogPic/wxdr3.png";
    if (loginMode == 3) return "InterfaceUI/LogPic/ksdr3.png";
    return "InterfaceUI/LogPic/zhdr3.png";
}

const char* ProfileRules::accountNameKey(int loginMode) {
    if (loginMode == 1) return "wxUserInfoNameString";
    if (loginMode == 3) return "quickAccountString";
    return "email_string_key";
}

ProfileRules::Standing ProfileRules::copperStanding(int myRank, long long weekCopper) {
    if (myRank > kFarRank) return {"千里之外", "低于" + std::to_string(weekCopper)};
    return {std::to_string(myRank), std::to_string(weekCopper)};
}

// With 20 rows, 5 visible, the top lies at (5 - 20) * 140 = -2100. Own row 9 gives 140 * (10 - 20)
// = -1400, which makes it the lowest row in view.
float ProfileRules::copperListOffset(int count, int visible, int own) {
    if (own >= visible) return static_cast<float>(kRankRowHeight * (own + 1 - count));
    return static_cast<float>((visible - count) * kRankRowHeight);
}

// Division truncates towards zero, so negative offsets leave a negative remainder: -349 leaves -69
// and snaps to -280, -350 leaves -70 and snaps to -420.
float ProfileRules::copperSnap(float y) {
    const int whole = static_cast<int>(y);
    const int k = whole / kRankRowHeight;
    return static_cast<float>((whole % kRankRowHeight < -69 ? k - 1 : k) * kRankRowHeight);
}
