/*
 * Works out numbers and texts for the mail screens from plain values, touching no nodes and
 * keeping no state. The box shown first follows from the unread counts, a page step from the
 * current page and the total, and sizes from reward counts or byte lengths. rewardGrid and
 * rewardPoint belong together: the second measures down from the height the first returns.
 */
#include "Player/MailRules.h"

#include <algorithm>

namespace {
constexpr std::size_t kBytesPerLine = 51;
constexpr float kLineHeight = 36;
constexpr int kPerRow = 5;
constexpr int kOneRowMost = 5, kTwoRowsMost = 10;
constexpr float kOneRowGrid = 112, kTwoRowGrid = 220, kGridGrowth = 100;
constexpr float kStretchedBox = 1.7f;
constexpr float kRewardStartX = 60, kRewardStep = 100, kRewardTopGap = 52;
constexpr std::size_t kScrollFrom = 511, kScrollBase = 400, kBytesPerScrollLine = 46;
constexpr float kScrollExtra = 108;
constexpr int kHalfRow = 47;
}  // namespace

MailRules::Unread MailRules::readUnread(const eng::Array* counts) {
    Unread unread;
    if (!counts || counts->count() < 3) return unread;
    unread.personal = eng::readInt(counts->objectAtIndex(0));
    unread.system = eng::readInt(counts->objectAtIndex(1));
    unread.reward = eng::readInt(counts->objectAtIndex(2));
    return unread;
}

MailRules::MailType MailRules::firstBox(const Unread& unread) {
    if (unread.reward > 0) return kRewardCentre;
    if (unread.system > 0) return kSystem;
    if (unread.personal > 0) return kPersonal;
    return kRewardCentre;
}

MailRules::PageStep MailRules::previousPage(int current) {
    if (current <= 1) return {1, false, kFirstPageText};
    return {current - 1, true, nullptr};
}

MailRules::PageStep MailRules::nextPage(int current, int total) {
    // With a total of 0 the page stays 1, and a current page past the end is pulled back: page 5
    // of 3 becomes 3, without a request.
    if (current + 1 > total) return {std::max(1, total), false, kLastPageText};
    return {current + 1, true, nullptr};
}

std::string MailRules::pageText(int page, int total) { return std::to_string(page) + "/" + std::to_string(total); }

float MailRules::snappedOffset(float y) {
    const int whole = static_cast<int>(y);
    const int row = static_cast<int>(kRowHeight);
    // Division truncates toward zero, so a negative offset leaves a remainder from -95 to 0. -143
    // leaves -47 and snaps to -96, while -144 leaves -48 and snaps to -192.
    const int q = whole / row;
    const int r = whole % row;
    return static_cast<float>((r < -kHalfRow ? q - 1 : q) * row);
}

std::string MailRules::tickedIds(const eng::Array* records) {
    std::string ids;
    if (!records) return ids;
    for (const auto& item : *records) {
        const auto* record = dynamic_cast<const eng::Dictionary*>(item.get());
        if (record && record->stringForKey("ifCheck_str") == "1") ids += std::to_string(record->intForKey("id")) + ",";
    }
    return ids;
}

int MailRules::newlineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

float MailRules::textHeight(const std::string& text) {
    // Rounds up by bytes, not characters. 102 bytes with one line break give 2 + 1 + 1 = 4 rows, a
    // height of 144.
    const std::size_t lines = (text.size() + kBytesPerLine - 1) / kBytesPerLine;
    return static_cast<float>(lines + static_cast<std::size_t>(newlineCount(text)) + 1) * kLineHeight;
}

MailRules::RewardGrid MailRules::rewardGrid(int rewards) {
    RewardGrid grid;
    if (rewards <= kOneRowMost) {
        grid.height = grid.viewHeight = kOneRowGrid;
        return grid;
    }
    grid.boxScaleY = kStretchedBox;
    grid.viewHeight = kTwoRowGrid;
    // Past ten rewards the content grows by 100 for each further one while the view stays at 220:
    // twelve give 420.
    grid.height = kTwoRowGrid + (rewards > kTwoRowsMost ? kGridGrowth * static_cast<float>(rewards - kTwoRowsMost) : 0);
    grid.arrow = rewards > kTwoRowsMost;
    return grid;
}

// Heights count from the bottom, so later rows are subtracted. Index 7 in a grid of 220 lies at 60
// + 200 = 260 and 220 - 52 - 100 = 68.
eng::Point MailRules::rewardPoint(int index, float gridHeight) {
    return {kRewardStartX + static_cast<float>(index % kPerRow) * kRewardStep,
            gridHeight - kRewardTopGap - static_cast<float>(index / kPerRow) * kRewardStep};
}

float MailRules::composerScroll(std::size_t bytes) {
    // This return also keeps the unsigned subtraction below from wrapping. 511 bytes give 111 / 46
    // = 2 lines, so 72 + 108 = 180.
    if (bytes < kScrollFrom) return 0;
    return static_cast<float>((bytes - kScrollBase) / kBytesPerScrollLine) * kLineHeight + kScrollExtra;
}
