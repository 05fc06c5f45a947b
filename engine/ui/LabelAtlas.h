#pragma once
// A label drawn from a char-map image: glyph c is the cell (c - startChar) of a grid of
// itemWidth x itemHeight cells, read row by row from the image's top left. One byte is one
// glyph, so the content size is (bytes x itemWidth) x itemHeight.
#include <string>

#include "engine/core/HasText.h"
#include "engine/core/Node.h"

namespace eng {

class Texture2D;

class LabelAtlas : public Node, public HasText {
public:
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                              unsigned itemHeight, char startChar);
    bool init() override { return true; }
    bool init(const std::string& text, const std::string& charMapFile, unsigned itemWidth, unsigned itemHeight,
              char startChar);
    const char* describe() const override { return "LabelAtlas"; }
    std::string describeText() const override { return text_; }

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    const std::string& charMapFile() const { return charMapFile_; }
    unsigned itemWidth() const { return itemWidth_; }
    unsigned itemHeight() const { return itemHeight_; }
    char startChar() const { return startChar_; }
    Texture2D* getTexture() const { return texture_.get(); }
    // The glyph cell of the character at `index` in the image, in pixels from the top left;
    // an empty rectangle for a character the map does not hold (drawn as a gap).
    Rect glyphRect(std::size_t index) const;

private:
    std::string text_;
    std::string charMapFile_;
    RefPtr<Texture2D> texture_;
    unsigned itemWidth_ = 0, itemHeight_ = 0;
    char startChar_ = 0;
};

}  // namespace eng
