#pragma once
// The specialty bag: the carried specialties in pages of nine, the description of the one
// selected, and throwing one away after a confirmation. Pushed over the market or the
// travelling merchant, it pops back to them; opened alone it goes back to the board.
#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class MenuItem;
class Scene;
}  // namespace eng
class MyScrollView;

class SpecialtyPack : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr int kGridZ = 1;
    static constexpr float kGridDelay = 0.1f;
    static constexpr const char* kDiscardTag = "special!discardSpecial";

    static eng::Scene* scene();
    static SpecialtyPack* create();
    bool init() override;
    ~SpecialtyPack() override;
    const char* describe() const override { return "SpecialtyPack"; }

    // ---- Player actions ----
    void clickingSpecialtyButtonAfter(eng::Object* sender);
    void discardSpecialtyButton(eng::Object* sender);
    void okSpecialtyDiscard(eng::Object* sender);
    void closeButtonAfter(eng::Object* sender);
    void clickingBlankButtonAfter(eng::Object*) {}

    // ---- Reply ----
    void discardSpecialCloseCall(eng::Dictionary* reply);

    // The grid of the player's list as it is now (scheduled 0.1 s after opening).
    void creatingSpecialty();

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView* view) override;

    // ---- What the screen shows ----
    int selectedSpecialtyId() const { return selectedSpecialtyId_; }
    int selectedCellTag() const { return selectedCellTag_; }
    int pageOffset() const { return pageOffset_; }
    eng::LabelTTF* commentLabel() const { return comment_; }
    MyScrollView* grid() const { return grid_; }
    eng::MenuItem* discardButton() const { return discardButton_; }
    // The cell of the i-th carried item (from 1), null when none.
    eng::MenuItem* cell(int tag) const;

private:
    void addBlockers();

    int selectedSpecialtyId_ = 0;
    int selectedCellTag_ = 0;
    int pageOffset_ = 0;
    eng::LabelTTF* comment_ = nullptr;
    MyScrollView* grid_ = nullptr;
    eng::MenuItem* discardButton_ = nullptr;
};
