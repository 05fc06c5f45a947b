/*
 * Turns numeric action codes into ready-made engine actions for the battle. actionPlay tries the
 * slot ranges first, then the fixed motions, and last the effect table, whose rows name a sprite
 * sheet, a frame prefix and a frame count. Slot codes double as position tags, so a card's move
 * gets its end point from getCardPos. The object holds only the window size, and the loaded frames
 * stay in the engine's shared sprite-frame cache.
 */
#include "Battle/BattleActions.h"

#include <cstdio>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"

namespace {

// The last number must equal the frames in the sheet, numbered from 0: "attacked" with 5 needs
// attacked0.png to attacked4.png. Codes may share a sheet, as 152 and 153 do, but a repeated code
// would only ever find its first row.
const BattleActions::Effect kEffects[] = {
    {151, "battle/skill/attacked.plist", "attacked", 5},
    {152, "battle/skill/fire.plist", "fire", 10},
    {153, "battle/skill/fire.plist", "fire", 10},
    {154, "battle/skill/jinengfadong.plist", "jinengfadong", 6},
    {155, "battle/skill/dunpai.plist", "dunpai", 10},
    {156, "battle/skill/duye.plist", "duye", 10},
    {157, "battle/skill/shanbi.plist", "shanbi", 9},
    {158, "battle/skill/huiguang.plist", "huiguang", 10},
    {159, "battle/skill/buxue.plist", "buxue", 7},
    {160, "battle/skill/huilan.plist", "huilan", 10},
    {161, "battle/skill/jingang.plist", "jingang", 5},
    {162, "battle/skill/gangyi.plist", "gangyi", 10},
    {165, "battle/skill/yuanling.plist", "yuanling", 10},
    {191, "battle/skill/shandian.plist", "shandian", 9},
    {192, "battle/skill/fashugongji.plist", "fashugongji", 9},
    {201, "battle/skill/lock.plist", "lock", 12},
    {202, "battle/skill/meihuo.plist", "meihuo", 13},
    {203, "battle/skill/sizhou.plist", "sizhou", 10},
};

struct SlotRow {
    int tag;
    float x;
    float y;
};
// Tags 31 to 35 are absent because their height depends on the window; getCardPos computes them
// from kOppHandX.
const SlotRow kSlots[] = {
    {1, -18, -8},   {2, -18, 182},  {3, 110, 182},  {4, 239, 182},  {5, 367, 182},  {6, 495, 182},
    {11, -18, 587}, {12, -19, 398}, {13, 110, 398}, {14, 239, 398}, {15, 367, 398}, {16, 495, 398},
    {21, 104, -6},  {22, 204, -6},  {23, 304, -6},  {24, 404, -6},  {25, 504, -6},
};
const float kOppHandX[] = {88, 193, 298, 403, 508};

constexpr int kFirstMark = 201;
constexpr int kLastMark = 203;

// The steps 5, -10 and 5 add up to zero, so the node ends where it began and repeated shakes do
// not make it drift.
eng::FiniteTimeAction* shake() {
    return eng::Sequence::create(eng::MoveBy::create(0.05f, {5, 0}), eng::MoveBy::create(0.05f, {-10, 0}),
                                 eng::MoveBy::create(0.05f, {5, 0}));
}

eng::FiniteTimeAction* swing(float side, float pause) {
    return eng::Sequence::create(eng::RotateBy::create(0.04f, 20 * side), eng::DelayTime::create(0.1f),
                                 eng::Spawn::create(eng::MoveBy::create(0.1f, {0, 15 * side}),
                                                    eng::RotateBy::create(0.02f, -35 * side)),
                                 eng::RotateBy::create(0.02f, 15 * side), eng::DelayTime::create(pause),
                                 eng::MoveBy::create(0.1f, {0, -15 * side}));
}

eng::FiniteTimeAction* rise() {
    return eng::Sequence::create(eng::Spawn::create(eng::MoveBy::create(0.5f, {0, 20}), eng::ScaleTo::create(0.2f, 0.74f)),
                                 eng::DelayTime::create(0.15f),
                                 eng::Spawn::create(eng::MoveBy::create(0.2f, {0, 5}), eng::ScaleTo::create(0.2f, 0.65f)),
                                 eng::FadeOut::create(0.1f));
}

}  // namespace

eng::FiniteTimeAction* BattleActions::actionPlay(int code) const {
    // Half the window width sizes the sideways passes of 113 and 114. At width 640 code 113 moves
    // -450, waits a second and moves -500; code 114 moves 542 twice. Both are relative, so the
    // node's starting place decides where it pauses.
    const float half = window_.width / 2;
    if ((code >= 1 && code <= 6) || (code >= 11 && code <= 16))
        return eng::Sequence::create(eng::MoveTo::create(0.2f, getCardPos(code)),
                                     eng::ScaleTo::create(code < 10 ? 0.1f : 0.15f, 0.89f));
    if ((code >= 21 && code <= 25) || (code >= 31 && code <= 35))
        return eng::Sequence::create(eng::MoveTo::create(0.2f, getCardPos(code)), eng::ScaleTo::create(0.2f, 0.73f));
    switch (code) {
        case 101: return eng::MoveBy::create(0.1f, {0, 15});
        case 102: return eng::MoveBy::create(0.1f, {0, -15});
        case 103:
        case 108: return shake();
        case 105:
        case 110:
            return eng::Sequence::create(
                eng::ScaleTo::create(0.01f, 0.79f),
                eng::Spawn::create(eng::MoveTo::create(0.2f, {window_.width, code == 105 ? -20.0f : 600.0f}),
                                   eng::ScaleTo::create(0.2f, 0.1f)));
        case 106: return eng::MoveBy::create(0.1f, {0, -15});
        case 107: return eng::MoveBy::create(0.1f, {0, 15});
        case 111: return swing(1, 0.8f);
        case 112: return swing(-1, 0.3f);
        case 113:
            return eng::Sequence::create(eng::MoveBy::create(0.25f, {-(half + 130), 0}), eng::DelayTime::create(1.0f),
                                         eng::MoveBy::create(0.25f, {-(half + 180), 0}));
        case 114:
            return eng::Sequence::create(eng::MoveBy::create(0.25f, {half + 222, 0}), eng::DelayTime::create(1.0f),
                                         eng::MoveBy::create(0.25f, {half + 222, 0}));
        case 132:
        case 133: return rise();
        case 134:
            return eng::Sequence::create(eng::FadeIn::create(0.05f), eng::ScaleTo::create(0.75f, 1.5f),
                                         eng::FadeOut::create(0.05f));
        case 141:
        case 142:
        case 143:
        case 144:
        case 145: return eng::Sequence::create(eng::MoveBy::create(0.6f, {0, 25}), eng::FadeOut::create(0.2f));
        case 211:
            return eng::Sequence::create(eng::FadeIn::create(0.05f), eng::ScaleTo::create(0.75f, 0.85f),
                                         eng::FadeOut::create(0.05f));
        default: break;
    }
    // Codes 201 to 203 have table rows but are refused here, ending in the log line and null.
    // Their frames are obtained by calling effect directly.
    if (effectRow(code) && (code < kFirstMark || code > kLastMark)) return effect(code);
    eng::log("nothing action match this tag");
    return nullptr;
}

eng::FiniteTimeAction* BattleActions::graveMove(const eng::Point& target) const {
    // The steps run one after another: the card arrives first and only then shrinks to nothing,
    // 0.3 s in all.
    return eng::Sequence::create(eng::MoveTo::create(0.15f, target), eng::ScaleTo::create(0.1f, 0.4f),
                                 eng::ScaleTo::create(0.05f, 0.0f));
}

const BattleActions::Effect* BattleActions::effectRow(int code) {
    for (const Effect& row : kEffects)
        if (row.code == code) return &row;
    return nullptr;
}

eng::ActionInterval* BattleActions::effect(int code) const {
    const Effect* row = effectRow(code);
    if (!row) return nullptr;
    eng::ActionInterval* frames = animationCreate(row->sheet, row->prefix, row->frames);
    // These frames are returned without the closing fade, so the node remains visible afterwards.
    // Other effects get it: code 151 lasts 5 x 0.15 + 0.05 = 0.8 s.
    if (code >= kFirstMark && code <= kLastMark) return frames;
    return eng::Sequence::create(frames, eng::FadeOut::create(0.05f));
}

eng::ActionInterval* BattleActions::animationCreate(const std::string& sheet, const std::string& prefix,
                                                    int frames) const {
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
    // The sheet has to be in the cache before the lookups below, which search by frame name only.
    cache.addSpriteFramesWithFile(sheet);
    std::vector<eng::SpriteFrame*> found;
    char name[96];
    for (int index = 0; index < frames; ++index) {
        std::snprintf(name, sizeof name, "%s%d.png", prefix.c_str(), index);
        if (eng::SpriteFrame* frame = cache.spriteFrameByName(name)) found.push_back(frame);
    }
    // One missing frame is enough to replace the whole animation with a wait. The wait is as long
    // as the full set, 0.75 s for 5 frames, so whatever follows in a sequence keeps its timing.
    if (static_cast<int>(found.size()) != frames) {
        eng::log("动画 %s 缺少帧，只等待它的时长", sheet.c_str());
        return eng::DelayTime::create(kFrameDelay * static_cast<float>(frames));
    }
    return eng::Animate::create(eng::Animation::create(found, kFrameDelay));
}

eng::Point BattleActions::getCardPos(int tag) const {
    for (const SlotRow& slot : kSlots)
        if (slot.tag == tag) return {slot.x, slot.y};
    // This row rises by half of any extra window height: y is 870 at height 960 and 88 + 870 = 958
    // at 1136. The range test also keeps the index tag - 31 within the five entries.
    if (tag >= 31 && tag <= 35) return {kOppHandX[tag - 31], (window_.height - 960) / 2 + 870};
    eng::log("there are not pos match this posIdx");
    return {0, 0};
}
