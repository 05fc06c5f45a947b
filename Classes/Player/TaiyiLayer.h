#pragma once
// The donation dialog over the profile: the specialties the Taiyi palace still wants, nine a
// page in a list turned sideways.
#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class Node;
class Sprite;
}

class TaiyiLayer : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr const char* kWantedTag = "gu!gainUnfilledSpecials";

    static TaiyiLayer* create();
    bool init() override;
    ~TaiyiLayer() override;
    const char* describe() const override { return "TaiyiLayer"; }

    void requireDate();
    void getRequireDate(eng::Dictionary* reply);
    void removeLayer(eng::Object* sender);

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView* view) override;

    int donatePage() const { return donatePage_; }
    int pages() const { return pages_; }
    MyScrollView* view() const { return view_; }
    // The box of a wanted specialty, by its id.
    eng::Node* box(int specialtyId) const;

private:
    eng::Sprite* panel_ = nullptr;
    MyScrollView* view_ = nullptr;
    eng::Node* content_ = nullptr;
    int donatePage_ = 0;
    int pages_ = 0;
};
