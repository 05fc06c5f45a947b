/*
 * Holds the text of an input field and tells a delegate about the player's edits. typeText and
 * deleteBackward first open editing, then change the text and report it; finishEditing closes the
 * session. Delegate calls run with the box and an Object delegate kept alive, since a handler may
 * release either.
 */
#include "engine/ui/EditBox.h"

#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Utf8.h"

namespace eng {

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    return makeAutoreleased<EditBox>(size, background);
}

bool EditBox::init(const Size& size, Scale9Sprite* background) {
    anchorPoint_ = Point(0.5f, 0.5f);
    setContentSize(size);
    if (background) {
        background->setPreferredSize(size);
        background->setAnchorPoint(Point(0, 0));
        background->setPosition(0, 0);
        addChild(background, -1);
        background_ = background;
    }
    return true;
}

void EditBox::setFont(const std::string& fontName, float fontSize) {
    fontName_ = fontName;
    fontSize_ = fontSize;
}

std::string EditBox::displayedText() const {
    if (text_.empty()) return placeholder_;
    if (inputFlag_ != EditBoxInputFlag::Password) return text_;
    std::string marks;
    for (std::size_t i = Utf8::length(text_); i > 0; --i) marks += kPasswordMark;
    return marks;
}

void EditBox::beginEditingIfClosed() {
    if (editing_) return;
    // Set before the call, so a delegate that types from its handler does not begin editing twice.
    editing_ = true;
    KeepAlive alive(this);
    KeepAlive listener(delegate_.object());
    if (auto* d = getDelegate()) d->editBoxEditingDidBegin(this);
}

void EditBox::reportTextChanged() {
    KeepAlive alive(this);
    KeepAlive listener(delegate_.object());
    if (auto* d = getDelegate()) d->editBoxTextChanged(this, text_);
}

void EditBox::typeText(const std::string& typed) {
    // Needed besides the guards in the helpers: those end when each helper returns, and text_ is
    // still used afterwards.
    KeepAlive alive(this);
    beginEditingIfClosed();
    std::string added;
    std::size_t length = Utf8::length(text_);
    for (const auto& unit : Utf8::split(typed)) {
        // Whole code points are taken until the limit: with a maximum of 5, "abc" plus typed
        // "defg" becomes "abcde". Text already over the limit is left uncut.
        if (maxLength_ > 0 && length >= static_cast<std::size_t>(maxLength_)) break;
        added += unit.bytes;
        ++length;
    }
    if (added.empty()) return;
    text_ += added;
    reportTextChanged();
}

void EditBox::deleteBackward(std::size_t count) {
    KeepAlive alive(this);
    beginEditingIfClosed();
    const std::size_t length = Utf8::length(text_);
    if (length == 0 || count == 0) return;
    // Comparing first avoids unsigned wrap-around: deleting 5 from a length of 3 keeps 0 code
    // points.
    text_ = Utf8::prefix(text_, count >= length ? 0 : length - count);
    reportTextChanged();
}

void EditBox::finishEditing(bool returnKeyPressed) {
    if (!editing_) return;
    KeepAlive alive(this);
    editing_ = false;
    KeepAlive listener(delegate_.object());
    if (auto* d = getDelegate()) d->editBoxEditingDidEnd(this);
    if (returnKeyPressed) {
        // The delegate is fetched again because the handler above may have replaced or cleared it.
        if (auto* d = getDelegate()) d->editBoxReturn(this);
    }
}

}  // namespace eng
