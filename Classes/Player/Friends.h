#pragma once
// The friends screen: three tabs (the friend list with private letters and deletion, the
// applications received to accept or refuse, and adding friends from suggestions or a search
// by name). The lists live on the game server and are asked for per tab; the friend cap
// ("friendCaps") is checked here before a request or an acceptance is sent.
#include <string>

#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class EditBox;
class LabelTTF;
class Menu;
class MenuItem;
class Scene;
}  // namespace eng

class Friends : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr const char* kListTag = "buddy!listBuddies";
    static constexpr const char* kSearchTag = "buddy!searchToAdd";
    static constexpr const char* kApplyTag = "buddy!apply";
    static constexpr const char* kApproveTag = "buddy!approve";
    static constexpr const char* kDeleteTag = "buddy!delete";
    static constexpr int kFriendListTab = 0, kApplicationsTab = 1, kAddFriendsTab = 2;
    static constexpr int kUpArrowTag = 100, kDownArrowTag = 200;
    static constexpr int kSearchBoxTag = 300;
    static constexpr int kComposerZ = 5;

    static eng::Scene* scene();
    static Friends* create();
    bool init() override;
    ~Friends() override;
    const char* describe() const override { return "Friends"; }

    // ---- Requests ----
    // 0 the friend list, 1 the applications, 2 suggested players.
    void SendToServer(int tab);

    // ---- The player ----
    void closeButtonAfter(eng::Object* sender);
    void requestData(eng::Object* sender);
    void SendPrivateLetter(eng::Object* sender);
    void clickingDeleteFriendButtonAfter(eng::Object* sender);
    void deleteFriendRequest(eng::Object* sender);
    void clickingConcurOrRefuseButtonAfter(eng::Object* sender);
    void addFriendSendRequest(eng::Object* sender);
    void clickingAddFriendButtonAfter(eng::Object* sender);
    void clickRefreshAfter(eng::Object* sender);
    void clickingBlankButtonAfter(eng::Object* sender);

    // ---- Replies ----
    void friendsOrApplyCallBack(eng::Dictionary* reply);
    void AddFriendCallBack(eng::Dictionary* reply);
    void ConcurOrRefuseCallBack(eng::Dictionary* reply);
    void deleteFriendCallBack(eng::Dictionary* reply);

    // Builds the list of a mode (FriendRules::Mode) from rows; `store` keeps a copy of each
    // row as the list on show. A rebuilt list keeps its scroll position.
    void createOrUpdateSidleLayer(int mode, eng::Array* rows, bool store);

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView* view) override;

    // ---- What the screen shows ----
    int currentTab() const { return currentTab_; }
    int friendCount() const { return friendCount_; }
    int friendCaps() const { return friendCaps_; }
    int decisionId() const { return decisionId_; }
    int deletingUserId() const { return deletingUserId_; }
    const std::string& searchKeyword() const { return searchKeyword_; }
    eng::Array* rowData() const { return rowData_.get(); }
    eng::LabelTTF* countLabel() const { return countLabel_; }
    eng::Node* listHost() const { return listHost_; }
    eng::Node* listContainer() const { return listContainer_; }
    MyScrollView* listView() const { return listView_; }
    eng::EditBox* searchBox() const;
    eng::MenuItem* tab(int tag) const;
    // The button of a row with this tag (a row's own button menu), null when none.
    eng::MenuItem* rowButton(int tag) const;
    int rowCount(int mode) const;

private:
    void addStrips();
    void addTabs();
    void sendRegistered(const char* tag, bool post, const std::string& body = "");
    void addArrows(const eng::Point& up, const eng::Point& down);
    void addSearchRow();
    void addRow(int mode, const eng::Dictionary* row, int k, int n);
    void showCount();
    bool removeFirstRow(const char* key, int value);

    int decisionId_ = 0;
    int currentTab_ = kFriendListTab;
    int deletingUserId_ = 0;
    int friendCount_ = 0;
    int friendCaps_ = 0;
    int pressedAddTag_ = 0;
    int friendRows_ = 0, applierRows_ = 0, searchRows_ = 0;
    std::string searchKeyword_;
    eng::Layer* listHost_ = nullptr;
    eng::Layer* listContainer_ = nullptr;
    MyScrollView* listView_ = nullptr;
    bool freshList_ = false;
    int listMode_ = 0;
    eng::LabelTTF* countLabel_ = nullptr;
    eng::Menu* tabs_ = nullptr;
    eng::RefPtr<eng::Array> rowData_;
};
