#pragma once
// The treasure book and the specialty book: one screen, nine item cells a page, a touch shows
// the item's description. The two differ only in their row of the kinds table (source table,
// title, cell and description box). Sends nothing.
#include <string>

#include "Other/MyScrollViewDelegate.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class MenuItem;
class Scene;
}  // namespace eng

class PropsBox;

class IllustrationsItemBook : public eng::Layer, public MyScrollViewDelegate {
public:
    enum class Kind { Treasure, Specialty };
    static constexpr int kDescriptionZ = 2;

    static eng::Scene* treasureScene();
    static eng::Scene* specialtyScene();
    static IllustrationsItemBook* create(Kind kind);
    bool init(Kind kind);
    ~IllustrationsItemBook() override;
    // "IllustrationsTreasure" or "IllustrationsSpecialty".
    const char* describe() const override;

    // 0.1 s after init: the list of the book's items.
    void creatingList(float dt);
    // An item's touch (its cell and item are tagged with the item's id).
    void clickingItemButtonAfter(eng::Object* sender);
    void clickingBlankButtonAfter(eng::Object* sender);
    void closeButtonAfter(eng::Object* sender);

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView* view) override;

    Kind kind() const { return kind_; }
    int pageOffset() const { return pageOffset_; }
    int selectedItemId() const { return selectedItemId_; }
    int shownItems() const { return shownItems_; }
    MyScrollView* list() const { return list_; }
    PropsBox* cell(int id) const;
    eng::LabelTTF* descriptionLabel() const { return description_; }

private:
    Kind kind_ = Kind::Treasure;
    int pageOffset_ = 0;
    int selectedItemId_ = 0;
    int shownItems_ = 0;
    eng::LabelTTF* description_ = nullptr;
    eng::Node* container_ = nullptr;
    MyScrollView* list_ = nullptr;
    eng::MenuItem* closeButton_ = nullptr;
};
