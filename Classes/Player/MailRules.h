#pragma once
// The arithmetic of the mail screens apart from their nodes: the box shown first, the pages,
// the list's snapping, the ticked ids, the reader's text height and reward grid, and how far
// the composer scrolls a long text.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Values.h"

class MailRules {
public:
    enum MailType { kPersonal = 10, kSystem = 20, kRewardCentre = 30 };
    static constexpr float kRowHeight = 96;

    struct Unread {
        int personal = 0, system = 0, reward = 0;
    };
    // The "mailsInfo" counts in box order; a list too short or not a list reads as zeros.
    static Unread readUnread(const eng::Array* counts);
    // The reward centre when it holds unread mail, else the system box, else the personal box,
    // else the reward centre.
    static MailType firstBox(const Unread& unread);

    // A page button: the page to show, whether to ask for it, and the refusal shown instead.
    struct PageStep {
        int page = 1;
        bool send = false;
        const char* refusal = nullptr;
    };
    static constexpr const char* kFirstPageText = "当前已是最小页数";
    static constexpr const char* kLastPageText = "当前已是最大页数";
    static PageStep previousPage(int current);
    static PageStep nextPage(int current, int total);
    static std::string pageText(int page, int total);

    // Where a drag that ended at vertical offset y snaps: the nearest whole row.
    static float snappedOffset(float y);

    // The ids of the ticked records ("ifCheck_str" "1"), each followed by ",".
    static std::string tickedIds(const eng::Array* records);

    // The reader's text block: (ceil(bytes / 51) + newlines + 1) rows of 36.
    static int newlineCount(const std::string& text);
    static float textHeight(const std::string& text);

    // The reward grid of n rewards: five to a row.
    struct RewardGrid {
        float height = 0;      // the grid's content
        float viewHeight = 0;  // the part shown
        float boxScaleY = 1;   // the stretch of the reward box behind it
        bool arrow = false;    // more rewards than the view shows
    };
    static RewardGrid rewardGrid(int rewards);
    static eng::Point rewardPoint(int index, float gridHeight);

    // The composer's scroll for a text of this many bytes: none below 511.
    static float composerScroll(std::size_t bytes);
};
