#pragma once
// The announcement (kind 80): the server's text in one scrolling label. Kept as built while
// shown; it also takes the list replies that name no kind.
#include "Events/ActivityPanel.h"

namespace eng {
class ScrollView;
}

class AnnouncementPanel : public ActivityPanel {
public:
    static constexpr int kCode = 8;
    static constexpr int kTextPriority = -129;
    static AnnouncementPanel* create(ActivityLayer* screen);
    bool init(ActivityLayer* screen) { return initPanel(screen, kCode); }
    const char* describe() const override { return "AnnouncementPanel"; }
    void build(eng::Dictionary* reply) override;

    eng::ScrollView* textView() const { return view_; }
    eng::LabelTTF* text() const { return text_; }

private:
    eng::ScrollView* view_ = nullptr;
    eng::LabelTTF* text_ = nullptr;
};
