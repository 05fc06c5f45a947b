#pragma once
// The item bag: a full screen opened from the HUD over the board map. It shows what the player
// carries in four tabs of 3 x 3 cells that page sideways (map treasures, battle treasures,
// specialty goods, spirit stones); a tapped cell is described below the grid, and one button
// acts on it: use (map treasures, MapSpecialtyUse.cpp), discard (specialties) or detail
// (spirit stones). Closing it returns to the board map.
#include <string>

#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class Menu;
class MenuItem;
class Scene;
}  // namespace eng

class MyScrollView;
class PropsBox;

class MapSpecialty : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr int kButtonMenuTag = 134;
    static constexpr int kUseTag = 10, kDiscardTag = 30, kDetailTag = 40;
    static constexpr int kNoticeZ = 99, kTutorialZ = 100, kWalletZ = 2, kCardScreenZ = 3;
    static constexpr int kRewardPopupZ = 101, kChestPopupZ = 99;
    static constexpr const char* kDiscardRequestTag = "special!discardSpecial";
    static constexpr const char* kUseTreasureTag = "treasure!useTreasure";
    static constexpr const char* kBuyTag = "mall!buy";

    static eng::Scene* scene();
    static MapSpecialty* create();
    ~MapSpecialty() override;
    bool init() override;
    const char* describe() const override { return "MapSpecialty"; }

    // Builds (or rebuilds) the four lists and the scroll view; the listener runs it once after
    // the scene switch (initPropsInfoDone is then set), the treasure-use reply again.
    void initPropsInfo();
    bool initPropsInfoDone() const { return listsBuilt_; }
    void markPropsInfoDone() { listsBuilt_ = true; }
    void refreshPropsScrollUI(eng::Layer* layer, eng::Array* list, bool show);

    // Menu callbacks.
    void mapBattleMenu(eng::Object* sender);
    void selectProps(eng::Object* sender);
    void useButtons(eng::Object* sender);
    void discardSpecial(eng::Object* sender);
    void exitFairClose(eng::Object* sender);

    // The scroll view's page snap.
    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView* view) override;

    // Replies.
    void discardSpecialCloseCall(eng::Dictionary* reply);
    void urbanDemandServerReturns(eng::Dictionary* reply);
    // Rebuilds the spirit stones after the card screen changed a card.
    void jiJieRefresh();

    // Treasure use from tab 1 (MapSpecialtyUse.cpp).
    void useOfProps(eng::Object* sender);
    void cancelUse(eng::Object* sender);
    void buyDFZ(eng::Object* sender);
    void buyDFZCallBack(eng::Dictionary* reply);
    void sutraUseOk(eng::Dictionary* reply);

    int currentTab() const { return tab_; }
    int selection() const { return selection_; }
    int selectedSpecialty() const { return selectedSpecialty_; }
    float pageOffset() const { return pageOffset_; }
    eng::Array* list(int tab) const;
    eng::Layer* tabLayer(int tab) const;
    MyScrollView* scrollView() const { return scrollView_; }
    eng::LabelTTF* descriptionLabel() const { return description_; }
    eng::Array* demandList() const { return demands_.get(); }

private:
    MapSpecialty() = default;

    void addTabs();
    void addButtons();
    void addTutorial();
    void showTab(int tab);
    void clearSelection();
    PropsBox* cellOf(int tab, int nodeTag) const;
    PropsBox* selectedCell() const;
    void sendRegistered(const char* tag, const std::string& body);
    void closeToMap();
    static const char* prompt(int tab);

    // Tab 1's use button and the effects of a use (MapSpecialtyUse.cpp).
    void useMapTreasure();
    void askJadeQilin();
    void askReplayPearl();
    void applyUseEffect(int treasure, eng::Dictionary* reply);
    void afterChest(int treasure, eng::Dictionary* reply);
    void showNewQuantity(int treasure);

    int tab_ = 1;
    eng::RefPtr<eng::Array> lists_[4];
    eng::RefPtr<eng::Layer> layers_[4];
    int selection_ = 0;
    int selectedSpecialty_ = 0;
    MyScrollView* scrollView_ = nullptr;
    eng::LabelTTF* description_ = nullptr;
    float pageOffset_ = 0;
    eng::Node* tutorial_ = nullptr;
    eng::RefPtr<eng::Array> demands_;
    bool listsBuilt_ = false;
    eng::MenuItem* tabItems_[4] = {nullptr, nullptr, nullptr, nullptr};
    eng::Menu* buttons_ = nullptr;
    // The treasure of the open use question (the selection when it was asked).
    int asked_ = 0;
    // The specialty a discard request names, and its cell's position, until the reply.
    int discardingId_ = 0;
    int discardingPosition_ = 0;
};
