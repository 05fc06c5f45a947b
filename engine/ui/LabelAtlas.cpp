/*
 * Stores a text with a grid image and works out which cell of the image each byte of the text
 * uses. init and setString size the label from the byte count alone; glyphRect looks cells up on
 * demand, so a new text needs no other update.
 */
#include "engine/ui/LabelAtlas.h"

#include "engine/platform/TextureCache.h"

namespace eng {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                               unsigned itemHeight, char startChar) {
    return makeAutoreleased<LabelAtlas>(text, charMapFile, itemWidth, itemHeight, startChar);
}

bool LabelAtlas::init(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                      unsigned itemHeight, char startChar) {
    anchorPoint_ = Point(0.5f, 0.5f);
    charMapFile_ = charMapFile;
    texture_.reset(TextureCache::instance().addImage(charMapFile));
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    text_ = text;
    setContentSize(Size(static_cast<float>(text_.size() * itemWidth_), static_cast<float>(itemHeight_)));
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    setContentSize(Size(static_cast<float>(text_.size() * itemWidth_), static_cast<float>(itemHeight_)));
}

Rect LabelAtlas::glyphRect(std::size_t index) const {
    if (index >= text_.size() || itemWidth_ == 0 || itemHeight_ == 0 || !texture_) return {};
    // Both go through unsigned char so that bytes from 0x80 up do not turn negative where char is
    // signed.
    const int cell = static_cast<unsigned char>(text_[index]) - static_cast<unsigned char>(startChar_);
    const Size image = texture_->contentSize();
    // Integer division ignores a partial cell at the edge.
    const int columns = static_cast<int>(image.width) / static_cast<int>(itemWidth_);
    const int rows = static_cast<int>(image.height) / static_cast<int>(itemHeight_);
    if (cell < 0 || columns <= 0 || cell >= columns * rows) return {};
    // With a 160 x 64 image, 32 x 32 cells and start '0', '7' is cell 7 of 5 columns: column 2,
    // row 1, at (64, 32).
    return Rect(static_cast<float>((cell % columns) * itemWidth_), static_cast<float>((cell / columns) * itemHeight_),
                static_cast<float>(itemWidth_), static_cast<float>(itemHeight_));
}

}  // namespace eng
