#pragma once
// The lobby chat popup of the duel hall: the public lines of the lobby and a private view,
// drawn as bubbles from the real-time listener's histories, and the text field that sends a
// filtered line to the whole lobby or to the chosen partner.
#include <string>

#include "Frame/ScreenLinks.h"
#include "engine/core/Layer.h"

namespace eng {
class Array;
class EditBox;
class Menu;
class ScrollView;
class Sprite;
}  // namespace eng

class UserChat : public eng::Layer {
public:
    static constexpr int kPublicView = 999;
    static constexpr int kPrivateView = 888;
    static constexpr int kPanelTag = 0;
    static constexpr int kTextFieldTag = 1;
    static constexpr int kMenuTag = 2;

    static UserChat* create();
    bool init() override;
    void onEnter() override;
    ~UserChat() override;
    const char* describe() const override { return "UserChat"; }

    // Called by the real-time listener when a line arrives for the shown view.
    void switchToPublicInterface();
    void switchToPrivateInterface();
    // A private line arrived while the public view is shown.
    void showPrivateMark();

    // ---- Buttons ----
    void clickSendButtonResponse(eng::Object* sender);
    void chatInterfaceSwitching(eng::Object* sender);
    void clickCloseButtonResponse(eng::Object* sender);
    // Partner choices: the sender's tag is the partner's user id (no control of the popup
    // offers them yet).
    void selectPlayerPictureEnterPrivateChat(eng::Object* sender);
    void privateChatSelectPlayerPicture(eng::Object* sender);

    int shownView() const { return shownView_; }
    ChatPartner partner() const { return {partnerName_, partnerServer_, partnerTitle_}; }
    eng::EditBox* textField() const { return textField_; }
    eng::Node* listContent() const { return content_; }
    eng::ScrollView* listView() const { return view_; }
    eng::Sprite* privateMark() const { return mark_; }

private:
    void readPartner();
    void drawHistory(const eng::Array* history, bool privateView);
    void clearList();

    int shownView_ = 0;
    int partnerId_ = -1;
    std::string partnerName_;
    std::string partnerServer_;
    std::string partnerTitle_;
    eng::Layer* content_ = nullptr;
    eng::Sprite* mark_ = nullptr;
    eng::ScrollView* view_ = nullptr;
    eng::EditBox* textField_ = nullptr;
    eng::Menu* menu_ = nullptr;
};
