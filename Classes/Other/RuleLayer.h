#pragma once
// The help popup of the "?" buttons: a dimmed window, a framed panel with a close button and the
// help text under a key of "OtherPic/help.plist" (followed by the caller's extra text) in a
// vertical scroll view. A tap outside the panel closes it; a tap on the panel does nothing.
#include <string>

#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class ScrollView;
}  // namespace eng

class RuleLayer : public eng::Layer {
public:
    static constexpr int kTextPriority = -129;

    static RuleLayer* create(const std::string& key, const std::string& extra);
    const char* describe() const override { return "RuleLayer"; }

    void removeLayer(eng::Object* sender);
    void emptyCallback(eng::Object* sender);
    void emptyCallback2(eng::Object* sender);

    // The height a text needs at 51 bytes and 36 points a line:
    // (ceil(bytes / 51) + line breaks + 1) x 36.
    static int countStringShowOccupiedHeight(const std::string& text);
    static int ifStringNewlineSymbolNumber(const std::string& text);
    // The help text under the key, "" when the key or the file is missing.
    static std::string helpText(const std::string& key);

    eng::ScrollView* getScrollView() const { return scrollView_; }
    eng::LabelTTF* getTextLabel() const { return textLabel_; }

private:
    bool initRule(const std::string& key, const std::string& extra);
    eng::ScrollView* scrollView_ = nullptr;
    eng::LabelTTF* textLabel_ = nullptr;
};
