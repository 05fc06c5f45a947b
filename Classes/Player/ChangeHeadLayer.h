#pragma once
// The head chooser over the profile: the default head of the player's sex and every card type,
// fifteen a page; owned ones are buttons, the others empty slots. Saving a new head asks the
// game server and, on its answer, shows it on the profile and the HUD.
#include <vector>

#include "Other/MyScrollViewDelegate.h"
#include "Player/ProfileRules.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class MenuItem;
class Menu;
class Node;
}  // namespace eng

class ChangeHeadLayer : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr const char* kSetHeadTag = "gu!setHead";
    static constexpr int kUpArrowTag = 100, kDownArrowTag = 200;

    static ChangeHeadLayer* create();
    bool init() override;
    ~ChangeHeadLayer() override;
    const char* describe() const override { return "ChangeHeadLayer"; }

    void clickingHeadButtonAfter(eng::Object* sender);
    void changeHeadCallback(eng::Object* sender);
    void removeLayer(eng::Object* sender);
    void saveAvatarServerCallBack(eng::Dictionary* reply);

    void scrollViewDidScroll(MyScrollView*) override;
    void scrollViewDidZoom(MyScrollView*) override;
    void scrollViewMoveOver(MyScrollView* view) override;

    // ---- What the chooser shows ----
    const std::vector<ProfileRules::Head>& heads() const { return heads_; }
    int pages() const { return pages_; }
    int pageOffset() const { return pageOffset_; }
    int chosenHead() const { return chosenHead_; }
    float contentHeight() const { return contentHeight_; }
    MyScrollView* view() const { return view_; }
    eng::MenuItem* headButton(int head) const;
    eng::Node* arrow(int tag) const;
    int emptySlots() const { return emptySlots_; }

private:
    void buildGrid(eng::Node* content);

    std::vector<ProfileRules::Head> heads_;
    int pages_ = 0;
    int pageOffset_ = 0;
    int chosenHead_ = 0;
    float contentHeight_ = 0;
    int emptySlots_ = 0;
    MyScrollView* view_ = nullptr;
    eng::Menu* heads_menu_ = nullptr;
    eng::Node* panel_ = nullptr;
};
