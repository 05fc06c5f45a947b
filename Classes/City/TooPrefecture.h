#pragma once
// The Taiyi palace of a board square: the palace's specialties (ids up to 30) in pages of nine,
// each marked donated, carried or lacking; one donation a visit of a carried specialty not yet
// given, and a bar that fills at 25 donations. A donation may bring a card or card souls.
#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class MenuItem;
class ProgressTimer;
class Scene;
}  // namespace eng
class MyScrollView;

class TooPrefecture : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr int kLeftArrowTag = 111;
    static constexpr int kRightArrowTag = 112;
    static constexpr int kProgressTag = 113;
    static constexpr int kBadgeTagOffset = 100;
    static constexpr int kHighestPalaceSpecialty = 30;
    static constexpr int kFullDonations = 25;
    static constexpr const char* kTributeTag = "city!fillTYF";

    static eng::Scene* scene(eng::Array* donatedIds);
    static TooPrefecture* create(eng::Array* donatedIds);
    bool init() override { return eng::Layer::init(); }
    bool init(eng::Array* donatedIds);
    ~TooPrefecture() override;
    const char* describe() const override { return "TooPrefecture"; }

    // ---- Player actions ----
    void productFairCallback(eng::Object* sender);
    void clickDonationButton(eng::Object* sender);
    void defineTribute(eng::Object* sender);
    void clickHelpMenuAfter(eng::Object* sender);
    void closeButtonAfter(eng::Object* sender);
    void clickingBlankButtonAfter(eng::Object*) {}

    // ---- Reply ----
    void tributeCallBack(eng::Dictionary* reply);

    void creatingFillSpecialty();

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView* view) override;

    // ---- What the screen shows ----
    int tributesThisVisit() const { return tributesThisVisit_; }
    int pageOffset() const { return pageOffset_; }
    int selectedSpecialtyId() const { return selectedSpecialtyId_; }
    eng::Array* donated() const { return donated_.get(); }
    eng::LabelTTF* countLabel() const { return count_; }
    eng::ProgressTimer* progress() const { return progress_; }
    MyScrollView* grid() const { return grid_; }
    eng::Node* container() const { return container_; }
    eng::MenuItem* donateButton() const { return donateButton_; }
    eng::MenuItem* cell(int specialtyId) const;

private:
    void addLayout();
    void addProgress();
    bool isDonated(int id) const;
    void showArrows();

    int tributesThisVisit_ = 0;
    int pageOffset_ = 0;
    int selectedSpecialtyId_ = 0;
    eng::RefPtr<eng::Array> donated_;
    eng::LabelTTF* count_ = nullptr;
    eng::ProgressTimer* progress_ = nullptr;
    MyScrollView* grid_ = nullptr;
    eng::Node* container_ = nullptr;
    eng::MenuItem* pressed_ = nullptr;
    eng::MenuItem* donateButton_ = nullptr;
};
