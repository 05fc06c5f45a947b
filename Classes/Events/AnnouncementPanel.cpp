/*
 * Builds the announcement panel: the title and board, then the server's text inside a vertical
 * scroll view. The contents of the reply's entries are joined into one string, whose byte length
 * gives a line estimate and from it the height. Label and container share that height, so what can
 * be scrolled is exactly the text area.
 */
#include "Events/AnnouncementPanel.h"

#include "Events/ActivityRules.h"
#include "Other/Layout.h"
#include "engine/base/Log.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ScrollView.h"

namespace {
const char* const kTitle = "InterfaceUI/ActivityPic/AnnouncementTitle.png";
const char* const kBoard = "InterfaceUI/ActivityPic/AnnouncementBasemap.png";
constexpr float kTextWidth = 572;
constexpr float kFontSize = 24;
// Built on each call rather than kept as a constant, because the points depend on the window size.
std::vector<layout::Row> rows() {
    return {
        layout::picture(kTitle, panelparts::topCentre(0, 46)),
        layout::picture(kBoard, panelparts::easedCentre(0, 620)),
    };
}
}  // namespace

AnnouncementPanel* AnnouncementPanel::create(ActivityLayer* screen) {
    return eng::makeAutoreleased<AnnouncementPanel>(screen);
}

void AnnouncementPanel::build(eng::Dictionary* reply) {
    const float cx = panelparts::windowWidth() / 2;
    layout::place(this, rows());
    std::string joined;
    const eng::Array* entries = reply->get<eng::Array>("activities");
    if (!entries) eng::log("AnnouncementPanel: the reply has no \"activities\"");
    // Entries that are no dictionary are skipped, and nothing is put between the contents. Without
    // entries the text stays empty and the area keeps its 620 px.
    for (std::size_t i = 0; entries && i < entries->count(); ++i)
        if (const auto* entry = dynamic_cast<const eng::Dictionary*>(entries->objectAtIndex(i)))
            joined += entry->stringForKey("content");
    const int lines = ActivityRules::announcementLines(joined.size());
    const float height = ActivityRules::announcementHeight(lines);
    text_ = eng::LabelTTF::create(joined, "Arial", kFontSize, {kTextWidth, height}, eng::TextHAlignment::Left,
                                  eng::TextVAlignment::Top);
    text_->setAnchorPoint({0, 0});
    text_->setPosition({0, 0});
    eng::Layer* container = eng::Layer::create();
    container->setContentSize({kTextWidth, height});
    container->addChild(text_);
    view_ = eng::ScrollView::create({kTextWidth, ActivityRules::kAnnouncementView}, container);
    view_->setDirection(eng::ScrollViewDirection::Vertical);
    view_->setTouchPriority(kTextPriority);
    view_->setPosition({cx - 284, panelparts::easedTop(935)});
    addChild(view_, 2);
    // The container is placed by its bottom edge, so long text has to start at a negative offset
    // to show its first line. With 27 lines the height is 972 and the offset 620 - 972 = -352.
    if (lines > ActivityRules::kAnnouncementVisibleLines)
        view_->setContentOffset({0, ActivityRules::kAnnouncementView - height});
}
