/*
 * Puts the shared top strip on a login panel: first the table's nodes, then a number label made by
 * hand. Positions are measured from the top corners.
 */
#include "Frame/LoginPanelHeader.h"

#include <string>
#include <vector>

#include "Frame/Globals.h"
#include "Frame/LoginLayer.h"
#include "Other/Layout.h"
#include "engine/core/MenuItem.h"
#include "engine/ui/LabelAtlas.h"

namespace {

// Index into kRows; only the announcement button is looked up after placing, so it has to stay the
// first row.
enum Row { kAnnounceRow };
const std::vector<layout::Row> kRows = {
    layout::button("InterfaceUI/LogPic/announcement0.png", "InterfaceUI/LogPic/announcement1.png", {80, 75}).fromTopLeft(),
    layout::picture("InterfaceUI/LogPic/VelaWorldLog.png", {170, 110}).fromTopRight(),
    layout::picture("InterfaceUI/LogPic/versionNumber.png", {5, 5}, 0, layout::kNoTag, {0, 1}).fromTopLeft(),
};

// The version digits, after the rows.
constexpr const char* kDigitFont = "InterfaceUI/ActivityPic/fountNunber.png";
constexpr unsigned kDigitWidth = 19;
constexpr unsigned kDigitHeight = 26;
// Never passed to layout::place; it only lends its anchor and its computed position to the digits
// label.
const layout::Row kDigitsAt = layout::picture("", {65, 6}, 0, layout::kNoTag, {0, 1}).fromTopLeft();
constexpr float kDigitsScale = 0.8f;

}  // namespace

void LoginPanelHeader::place(eng::Node* panel, LoginLayer* owner) {
    const layout::Placed placed = layout::place(panel, kRows);
    placed.get<eng::MenuItem>(kAnnounceRow)->setTarget(owner, &LoginLayer::displayReminderBulletin);

    eng::LabelAtlas* digits =
        eng::LabelAtlas::create(std::to_string(GLOBAL_VERSION_NUMBER), kDigitFont, kDigitWidth, kDigitHeight, '0');
    // The top-left anchor keeps that corner in place, so the 0.8 scale and a longer number change
    // only the right and bottom edges.
    digits->setAnchorPoint(kDigitsAt.anchor);
    digits->setScale(kDigitsScale);
    digits->setPosition(kDigitsAt.position());
    panel->addChild(digits);
}
