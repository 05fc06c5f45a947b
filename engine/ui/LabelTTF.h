#pragma once
// A text label in a named font. Without a box (dimensions 0 x 0) it is as large as its text;
// with a box its content size is the box, the text wraps at the box width and its lines are
// placed by the horizontal and vertical alignment. A box of height 0 grows with the text.
// Sizes come from TextMetrics, so they are stable until a renderer installs real metrics.
#include <string>
#include <vector>

#include "engine/core/HasText.h"
#include "engine/core/Node.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/TextLayout.h"

namespace eng {

class LabelTTF : public Node, public HasText {
public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment = TextHAlignment::Center,
                            TextVAlignment vAlignment = TextVAlignment::Top);
    LabelTTF();
    bool init() override { return true; }
    bool init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);
    const char* describe() const override { return "LabelTTF"; }
    std::string describeText() const override { return text_; }

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    std::size_t lineCount() const { return layout_.lines.size(); }
    const std::vector<std::string>& lines() const { return layout_.lines; }
    // Size of the text itself (may be smaller or, in a fixed box, larger than the content size).
    const Size& textSize() const { return layout_.size; }
    // Where line i starts in the label's own space (its lower-left corner), by the alignments.
    Point lineOrigin(std::size_t index) const;

private:
    void relayout();

    std::string text_;
    std::string fontName_ = "Arial";
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Center;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    TextLayout layout_;
};

}  // namespace eng
