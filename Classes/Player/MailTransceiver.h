#pragma once
// The mail screen: three boxes (personal, system, reward centre) with unread badges on their
// tabs, one page of mails at a time with check boxes for deleting several, the reader over
// the list (reply and friendship from a personal mail, the rewards of a reward-centre mail)
// and the composer for new mail.
#include <string>

#include "Other/MyScrollViewDelegate.h"
#include "Player/MailRules.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class Menu;
class MenuItem;
class Scene;
}  // namespace eng
class MailReadPanel;
class MyMenu2;

class MailTransceiver : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr const char* kCountsTag = "mail!gainMailsInfo";
    static constexpr const char* kPageTag = "mail!listPage";
    static constexpr const char* kReadTag = "mail!readMail";
    static constexpr const char* kAcceptTag = "mail!acceptAward";
    static constexpr const char* kDeleteTag = "mail!delete";
    static constexpr const char* kApplyTag = "buddy!apply";
    // Buttons and menus.
    static constexpr int kCloseTag = 888, kReaderCloseTag = 999;
    static constexpr int kTabsMenuTag = 456, kBottomMenuTag = 11;
    static constexpr int kSelectAllTag = 5, kSendMailTag = 6, kDeleteTickedTag = 7, kPreviousTag = 8, kNextTag = 9;
    static constexpr int kCheckTagBase = 500;
    static constexpr int kListContentTag = 997;
    static constexpr int kBadgeTag = 77;
    // The row's state icon: unread (plain or with rewards), read (hidden, or rewards waiting).
    static constexpr int kUnreadIcon = 1000, kUnreadRewardIcon = 2000, kReadIcon = 3000, kRewardWaitingIcon = 4000;
    static constexpr int kReaderZ = 6, kComposerZ = 6, kRewardPopupZ = 99;

    static eng::Scene* scene();
    static MailTransceiver* create();
    bool init() override;
    ~MailTransceiver() override;
    const char* describe() const override { return "MailTransceiver"; }

    // ---- Requests ----
    void mailUnreadQuantityRequest();
    void SendToServer(int mailType, int page);

    // ---- The player ----
    // Tag 888 closes the screen, 999 the reader.
    void closeButtonAfter(eng::Object* sender);
    void clickingPersonalOrSystemButtonAfter(eng::Object* sender);
    void clickingRelatedPagesButtonAfter(eng::Object* sender);
    void clickingChooseOrDeleteButtonAfter(eng::Object* sender);
    void clickingSendMailButtonAfter(eng::Object* sender);
    void viewMailStripeButtonAfter(eng::Object* sender);
    void clickingReplyButtonAfter(eng::Object* sender);
    void clickingaddFriendButtonAfter(eng::Object* sender);
    void clickingChargeButtonAfter(eng::Object* sender);
    void removePersonalMail(eng::Object* sender);
    void clickingBlankButtonAfter(eng::Object* sender);

    // ---- Replies ----
    void mailUnreadQuantityCallBack(eng::Dictionary* reply);
    void addMailCallBack(eng::Dictionary* reply);
    void readMailCallBack(eng::Dictionary* reply);
    void acceptAwardCallBack(eng::Dictionary* reply);
    void deleteMailCallBack(eng::Dictionary* reply);
    void addFriendCallBack(eng::Dictionary* reply);

    void createMailList(eng::Array* mails);
    void pagesShow(int page, int total);
    void sendDeleteMail(const std::string& ids);
    std::string sendFriendRequestDeletion() const;

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView* view) override;

    // ---- What the screen shows ----
    int currentMailType() const { return currentMailType_; }
    int currentPage() const { return currentPage_; }
    int totalPages() const { return totalPages_; }
    bool allChecked() const { return allChecked_; }
    int readIndex() const { return readIndex_; }
    const std::string& readSender() const { return readSender_; }
    MailRules::Unread unread() const { return unread_; }
    eng::Array* pageMails() const { return pageMails_.get(); }
    eng::LabelTTF* pageLabel() const { return pageLabel_; }
    // The badge's number on a box's tab, null while the box has no badge.
    eng::LabelTTF* badge(int mailType) const;
    eng::MenuItem* tab(int mailType) const;
    eng::MenuItem* bottomButton(int tag) const;
    MailReadPanel* readPanel() const { return readPanel_; }
    MyScrollView* mailScroll() const { return mailScroll_; }
    MyMenu2* checkMenu() const { return checkMenu_; }
    // The node of the list's content with this tag (row buttons, check boxes, icons).
    eng::Node* listNode(int tag) const;

private:
    void addTabs();
    void addBottomMenu();
    void placePageButtons(const eng::Node* plate);
    void sendRegistered(const char* tag, bool post, const std::string& body = "");
    void setBadge(int mailType, int count);
    int& unreadOf(int mailType);
    eng::Dictionary* record(int index) const;
    void addRow(eng::Node* content, eng::Menu* rows, const eng::Size& stripe, const eng::Dictionary* mail, int k, int n);
    void setAllChecks(bool checked);
    void closeReader();
    void openComposer(const std::string& receiver);
    void addMailRow(const eng::Dictionary* source);

    MailRules::Unread unread_;
    eng::LabelTTF* personalBadge_ = nullptr;
    eng::LabelTTF* systemBadge_ = nullptr;
    eng::LabelTTF* rewardBadge_ = nullptr;
    int currentMailType_ = 0;
    bool allChecked_ = false;
    int currentPage_ = 1;
    int totalPages_ = 0;
    int readIndex_ = -1;
    std::string readSender_;
    eng::RefPtr<eng::Array> pageMails_;
    eng::RefPtr<eng::Layer> listLayer_;
    eng::LabelTTF* pageLabel_ = nullptr;
    eng::Menu* tabs_ = nullptr;
    eng::Menu* bottomMenu_ = nullptr;
    MailReadPanel* readPanel_ = nullptr;
    MyMenu2* checkMenu_ = nullptr;
    MyScrollView* mailScroll_ = nullptr;
};
