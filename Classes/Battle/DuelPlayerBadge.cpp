// A player's badge: head, level, title and nickname.
#include "Battle/DuelPlayerBadge.h"

#include <vector>

#include "City/WholeNumber.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/NumberedName.h"
#include "Frame/VelaSFSListener.h"
#include "Other/Layout.h"
#include "engine/base/Values.h"
#include "engine/core/Node.h"
#include "engine/ui/LabelTTF.h"

namespace {
// The head number fills the %d, so head 12 gives h12.pvr.ccz.
const char* const kHeadPattern = "OtherPic/CardsHeadPic/h%d.pvr.ccz";
const eng::Color3B kTitleColour{76, 46, 33};
// The box is as wide as the title's font size, so a full-width character fills a line and the
// title runs downwards.
const eng::Size kTitleBox{20, 48};
constexpr float kTitleFont = 20, kNameFont = 18, kLevelFont = 20;
constexpr float kHeadScale = 0.85f;

// These are indexes into the list badgePictures returns. Both must keep the same order, or the
// head's scale lands on another picture.
enum BadgeRow { kHeadRow, kStripRow, kFrameRow, kLevelBoxRow };
std::vector<layout::Row> badgePictures(const DuelBadgePlaces& at, const std::string& head) {
    return {
        layout::picture("", at.head).withFile(head.c_str()).inDesign(),
        layout::picture("ImmortalWitsPic/xhp.png", at.titleStrip).inDesign(),
        layout::picture("ImmortalWitsPic/headBox.png", at.headFrame, 1).inDesign(),
        layout::picture("ImmortalWitsPic/lvbox.png", at.levelBox, 1).inDesign(),
    };
}

// A value that does not parse comes back empty from wholeNumber and turns into 0. The dictionary
// itself must not be null, which read checks first.
int numberAt(const eng::Dictionary* variables, const char* key) {
    return wholeNumber(variables->objectForKey(key)).value_or(0);
}

// The position depends on the label's text and font size, so the label needs its final string
// before it comes here, and fontSize must match the size it was created with.
void addText(eng::Node* parent, eng::LabelTTF* label, const eng::Point& at, float fontSize, int z) {
    label->setPosition(layout::designPoint(ZCPP(at.x, at.y, fontSize, label->getString())));
    parent->addChild(label, z);
}
}  // namespace

// The pointers lead into the copy, so the original places stay as they are. A point added to the
// struct must be added to this list too, or it stays behind when the badge moves.
DuelBadgePlaces DuelBadgePlaces::movedBy(const eng::Point& by) const {
    DuelBadgePlaces moved = *this;
    for (eng::Point* p : {&moved.title, &moved.titleStrip, &moved.dash, &moved.nickname, &moved.head, &moved.headFrame,
                          &moved.levelBox, &moved.level})
        *p = {p->x + by.x, p->y + by.y};
    return moved;
}

// Without variables the defaults come back: zeros and an empty nickname.
DuelBadgeValues DuelPlayerBadge::read(const eng::Dictionary* variables, const char* levelKey) {
    DuelBadgeValues values;
    if (!variables) return values;
    values.head = numberAt(variables, "head");
    values.level = numberAt(variables, levelKey);
    values.titleLevel = numberAt(variables, "title");
    values.nickname = variables->stringForKey("nickname");
    return values;
}

// Every part hangs under one tagged node, so removing that node clears the whole earlier badge.
// The removal comes before the new node is added, because both carry the same tag. The texts go in
// at 2, above the frame and the level box at 1.
void DuelPlayerBadge::add(eng::Node* parent, const DuelBadgeValues& values, const DuelBadgePlaces& at, int z,
                          int tag) {
    parent->removeChildByTag(tag);
    eng::Node* badge = eng::Node::create();
    parent->addChild(badge, z, tag);
    const layout::Placed pictures = layout::place(badge, badgePictures(at, numberedName(kHeadPattern, values.head)));
    // Only the head picture is scaled; its frame keeps its own size.
    pictures.at(kHeadRow)->setScale(kHeadScale);

    eng::LabelTTF* title = eng::LabelTTF::create(VelaSFSListener::levelConvertTitle(values.titleLevel), "Arial",
                                                 kTitleFont, kTitleBox, eng::TextHAlignment::Center,
                                                 eng::TextVAlignment::Center);
    title->setColor(kTitleColour);
    addText(badge, title, at.title, kTitleFont, 2);
    addText(badge, eng::LabelTTF::create("-", "Arial", kNameFont), at.dash, kNameFont, 2);
    addText(badge, eng::LabelTTF::create(values.nickname, "Arial", kNameFont), at.nickname, kNameFont, 2);
    addText(badge, eng::LabelTTF::create(std::to_string(values.level), "Arial", kLevelFont), at.level, kLevelFont, 2);
}
