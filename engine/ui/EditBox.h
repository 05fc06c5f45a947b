#pragma once
// A one-line text input. Headless there is no keyboard: the box keeps the model a platform
// input field would (text, placeholder, fonts, colours, maximum length, input flag and mode,
// return key) and the test entry points typeText/finishEditing stand in for the player.
//
// The delegate is not retained. When it is also an engine Object it is held weakly, so a
// destroyed delegate is never called.
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/InterfaceRef.h"

namespace eng {

class Scale9Sprite;

enum class EditBoxInputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
enum class EditBoxInputFlag { Password, Sensitive, InitialCapsWord, InitialCapsSentence, InitialCapsAllCharacters };
enum class KeyboardReturnType { Default, Done, Send, Search, Go };

class EditBox : public Node {
public:
    // What a password box shows for each code point of its text.
    static constexpr const char* kPasswordMark = "\xE2\x97\x8F";  // "●"

    static EditBox* create(const Size& size, Scale9Sprite* background = nullptr);
    bool init() override { return true; }
    bool init(const Size& size, Scale9Sprite* background);
    const char* describe() const override { return "EditBox"; }
    std::string describeText() const override { return displayedText(); }

    // From code: never reported to the delegate, not cut to the maximum length.
    void setText(const std::string& text) { text_ = text; }
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& placeholder) { placeholder_ = placeholder; }
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFont(const std::string& fontName, float fontSize);
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    void setFontColor(const Color3B& color) { fontColor_ = color; }
    const Color3B& getFontColor() const { return fontColor_; }
    void setPlaceholderFontColor(const Color3B& color) { placeholderColor_ = color; }
    const Color3B& getPlaceholderFontColor() const { return placeholderColor_; }
    // In code points; 0 or less: no limit.
    void setMaxLength(int maxLength) { maxLength_ = maxLength; }
    int getMaxLength() const { return maxLength_; }
    void setInputFlag(EditBoxInputFlag flag) { inputFlag_ = flag; }
    EditBoxInputFlag getInputFlag() const { return inputFlag_; }
    void setInputMode(EditBoxInputMode mode) { inputMode_ = mode; }
    EditBoxInputMode getInputMode() const { return inputMode_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = InterfaceRef<EditBoxDelegate>(delegate); }
    EditBoxDelegate* getDelegate() const { return delegate_.get(); }
    Scale9Sprite* getBackground() const { return background_; }

    // What the box shows: the placeholder while empty, marks in place of a password's text.
    std::string displayedText() const;
    bool isShowingPlaceholder() const { return text_.empty(); }
    bool isEditing() const { return editing_; }

    // ---- The player (tests and the platform's input field) ----
    // Opens editing when closed (editingDidBegin), appends as much of the text as the maximum
    // length allows and reports the new text (textChanged) when it changed.
    void typeText(const std::string& typed);
    // Removes the last `count` code points as the player's delete key does.
    void deleteBackward(std::size_t count = 1);
    // The player closes the keyboard: editingDidEnd, and editingReturn when the return key was used.
    void finishEditing(bool returnKeyPressed = true);

private:
    void beginEditingIfClosed();
    void reportTextChanged();

    std::string text_;
    std::string placeholder_;
    std::string fontName_ = "Arial";
    float fontSize_ = 20;
    Color3B fontColor_ = Color3B::white();
    Color3B placeholderColor_{127, 127, 127};
    int maxLength_ = 0;
    EditBoxInputFlag inputFlag_ = EditBoxInputFlag::InitialCapsAllCharacters;
    EditBoxInputMode inputMode_ = EditBoxInputMode::SingleLine;
    KeyboardReturnType returnType_ = KeyboardReturnType::Default;
    InterfaceRef<EditBoxDelegate> delegate_;
    Scale9Sprite* background_ = nullptr;
    bool editing_ = false;
};

}  // namespace eng
