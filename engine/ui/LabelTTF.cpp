/*
 * Lays text out through TextMetrics and keeps the result for size and line queries. Changes to
 * text, font or box go through relayout, which refreshes both the stored layout and the content
 * size. lineOrigin combines these with the alignments when asked.
 */
#include "engine/ui/LabelTTF.h"

#include "engine/ui/TextMetrics.h"

namespace eng {

LabelTTF* LabelTTF::create() { return makeAutoreleased<LabelTTF>(); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return makeAutoreleased<LabelTTF>(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

LabelTTF::LabelTTF() {
    anchorPoint_ = Point(0.5f, 0.5f);
    // Gives a label made without init a valid layout and size; init lays out again with its own
    // values.
    relayout();
}

bool LabelTTF::init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                    TextHAlignment hAlignment, TextVAlignment vAlignment) {
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    relayout();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    // An unchanged text skips the measuring.
    if (text == text_) return;
    text_ = text;
    relayout();
}

void LabelTTF::setFontName(const std::string& fontName) {
    fontName_ = fontName;
    relayout();
}

void LabelTTF::setFontSize(float fontSize) {
    fontSize_ = fontSize;
    relayout();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    dimensions_ = dimensions;
    relayout();
}

// No relayout: alignment affects neither wrapping nor size and is read only in lineOrigin.
void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) { hAlignment_ = alignment; }

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) { vAlignment_ = alignment; }

void LabelTTF::relayout() {
    layout_ = TextMetrics::layout(text_, fontName_, fontSize_, dimensions_.width);
    Size size = layout_.size;
    // A positive box side replaces the measured one, even when the text is larger; a side of 0
    // keeps the text's.
    if (dimensions_.width > 0) size.width = dimensions_.width;
    if (dimensions_.height > 0) size.height = dimensions_.height;
    setContentSize(size);
}

Point LabelTTF::lineOrigin(std::size_t index) const {
    if (index >= layout_.lines.size()) return {};
    const Size box = contentSize_;
    const float lineWidth = layout_.lineWidths[index];
    float x = 0;
    if (hAlignment_ == TextHAlignment::Center) x = (box.width - lineWidth) / 2;
    if (hAlignment_ == TextHAlignment::Right) x = box.width - lineWidth;

    const float textHeight = layout_.size.height;
    float top = box.height;  // top edge of the text block
    // Leaves equal space above and below: a box 60 high with text 20 high gives top 40. Taller
    // text sticks out equally at both ends.
    if (vAlignment_ == TextVAlignment::Center) top = box.height - (box.height - textHeight) / 2;
    if (vAlignment_ == TextVAlignment::Bottom) top = textHeight;
    const float y = top - layout_.lineHeight * static_cast<float>(index + 1);
    return Point(x, y);
}

}  // namespace eng
