#pragma once
// The reader of the mail screen, over the list: sender, title, time and text of one mail in
// the mail frame, and by box its buttons: reply and friendship (personal), delete (every box)
// and, on a reward-centre mail, its rewards in a grid with the accept button while they wait.
// Its buttons call the mail screen that opened it.
#include <string>

#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class MenuItem;
class Sprite;
}  // namespace eng
class MailTransceiver;
class MyScrollView;

class MailReadPanel : public eng::Layer {
public:
    static constexpr int kFrameTag = 555;
    static constexpr int kCloseTag = 999;
    static constexpr int kAcceptMenuTag = 808;

    // The mail's record (sender, title, time, "isAccept") and the read reply ("content",
    // "awards", "isAccept").
    static MailReadPanel* create(MailTransceiver* screen, int mailType, const eng::Dictionary* mail,
                                 const eng::Dictionary* reply);
    bool init(MailTransceiver* screen, int mailType, const eng::Dictionary* mail, const eng::Dictionary* reply);
    const char* describe() const override { return "MailReadPanel"; }

    // After the rewards were accepted: delete comes back, accept goes.
    void rewardsAccepted();

    eng::Sprite* frame() const { return frame_; }
    eng::LabelTTF* textLabel() const { return textLabel_; }
    MyScrollView* textView() const { return textView_; }
    MyScrollView* rewardView() const { return rewardView_; }
    eng::Sprite* rewardArrow() const { return rewardArrow_; }
    eng::MenuItem* deleteButton() const { return deleteButton_; }
    eng::Node* acceptMenu() const;
    eng::Array* awardList() const { return awardList_.get(); }
    float textHeight() const { return textHeight_; }

private:
    void addHeader(const eng::Dictionary* mail);
    eng::MenuItem* addButton(const char* normal, const char* pressed, const eng::Point& at,
                             void (MailTransceiver::*action)(eng::Object*));
    void addText(const eng::Size& view, float y, float offsetBase);
    void addRewards(const eng::Array* awards, bool waiting);

    MailTransceiver* screen_ = nullptr;
    eng::Sprite* frame_ = nullptr;
    eng::Sprite* backdrop_ = nullptr;
    eng::LabelTTF* textLabel_ = nullptr;
    MyScrollView* textView_ = nullptr;
    MyScrollView* rewardView_ = nullptr;
    eng::Sprite* rewardArrow_ = nullptr;
    eng::MenuItem* deleteButton_ = nullptr;
    eng::RefPtr<eng::Array> awardList_;
    std::string text_;
    float textHeight_ = 0;
};
