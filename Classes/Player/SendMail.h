#pragma once
// The composer of a personal mail: receiver, title and text, sent with "mail!send". It lies
// over the mail screen (a new mail, a reply) or the friends screen (a private letter). Every
// text the player finishes typing passes the word filter; the text box shows nothing itself,
// its label inside a 510 x 400 view shows the text.
#include <string>

#include "engine/base/Values.h"
#include "engine/core/Layer.h"
#include "engine/ui/EditBoxDelegate.h"

namespace eng {
class EditBox;
class LabelTTF;
}  // namespace eng
class MyScrollView;

class SendMail : public eng::Layer, public eng::EditBoxDelegate {
public:
    static constexpr const char* kSendTag = "mail!send";
    static constexpr int kBlockerMenuTag = 555;
    static constexpr int kContentBoxTag = 555;
    static constexpr int kContentScrollTag = 333;
    static constexpr int kOverMailZ = 6;
    static constexpr int kOverFriendsZ = 5;

    static SendMail* create(const std::string& receiver);
    bool init(const std::string& receiver);
    ~SendMail() override;
    const char* describe() const override { return "SendMail"; }

    // ---- The player ----
    void clickingSendButtonAfter(eng::Object* sender);
    void closeButtonAfter(eng::Object* sender);
    void clickingBlankButtonAfter(eng::Object* sender);
    // The label shows the text box's text, scrolled for a long text.
    void clickingdefineShowButtonAfter(eng::Object* sender);

    void editBoxEditingDidBegin(eng::EditBox* box) override;
    void editBoxEditingDidEnd(eng::EditBox*) override {}
    void editBoxTextChanged(eng::EditBox* box, const std::string& text) override;
    void editBoxReturn(eng::EditBox* box) override;

    // ---- Reply ----
    void sendMailCallBack(eng::Dictionary* reply);

    // ---- What the composer shows ----
    eng::EditBox* receiverBox() const { return receiverBox_; }
    eng::EditBox* titleBox() const { return titleBox_; }
    eng::EditBox* contentBox() const { return contentBox_; }
    eng::LabelTTF* contentLabel() const { return contentLabel_; }
    MyScrollView* contentScroll() const { return contentScroll_; }
    float scrollAmount() const { return scrollAmount_; }

private:
    void addFrame(eng::Node* frame);
    eng::EditBox* addField(float width, const std::string& text);

    eng::EditBox* receiverBox_ = nullptr;
    eng::EditBox* titleBox_ = nullptr;
    eng::EditBox* contentBox_ = nullptr;
    eng::LabelTTF* contentLabel_ = nullptr;
    MyScrollView* contentScroll_ = nullptr;
    float scrollAmount_ = 0;
};
