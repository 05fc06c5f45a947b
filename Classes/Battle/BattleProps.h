#pragma once
// The treasure picker of a battle: the player's battle treasures, nine to a page, each greyed
// once its uses in this battle are spent. A tap asks to confirm the use, a long press shows the
// description while held. A confirmed use is recorded in the host's used treasures and handed
// to the host after the picker has gone; nothing is sent from here.
#include <string>
#include <vector>

#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

class MyScrollView;
namespace eng {
class LayerColor;
class Sprite;
}  // namespace eng

// What the picker needs of the screen that opened it.
class PropsHost {
public:
    virtual ~PropsHost() = default;
    virtual std::vector<int>& usedTreasureIds() = 0;
    // Empty when the revival treasure may be used now; else why not.
    virtual std::string revivalRefusal() const = 0;
    virtual void afterUseProp(eng::Object* sender) = 0;
};

class BattleProps : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr float kPageWidth = 470;
    static constexpr float kViewHeight = 490;
    static constexpr int kPerPage = 9;
    static constexpr int kBattleTreasureType = 20;
    static constexpr int kRevival = 230;

    // The picker of the screen in the battle slot, or of the given host (the duel).
    static BattleProps* create();
    static BattleProps* create(PropsHost* host);
    bool init() override;
    ~BattleProps() override;
    const char* describe() const override { return "BattleProps"; }
    void onEnter() override;

    void initPropsInfo();
    void refreshPropsScrollUI(eng::Node* container, eng::Array* list, bool resetOffset);
    bool isPropsEnable(int propId) const;
    void selectProps(eng::Object* sender);
    void useButtons(eng::Object* sender);
    void usePropAndClose(eng::Object* sender);
    void closeLayer();
    void blankMenuCloseCallback(eng::Object* sender);
    void emptyMenuCallback(eng::Object*) {}

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView* view) override;

    eng::Array* list() const { return list_.get(); }
    MyScrollView* view() const { return view_; }
    eng::Node* container() const { return container_.get(); }
    eng::Sprite* leftArrow() const { return leftArrow_; }
    eng::Sprite* rightArrow() const { return rightArrow_; }
    int selected() const { return selected_; }
    int pageOffset() const { return pageOffset_; }
    bool descriptionShown() const { return descriptionShown_; }
    PropsHost* host() const { return host_; }

private:
    PropsHost* host_ = nullptr;  // the screen under the picker, which outlives it
    eng::LayerColor* dim_ = nullptr;
    eng::RefPtr<eng::Array> list_;
    eng::RefPtr<eng::Node> container_;
    MyScrollView* view_ = nullptr;
    eng::Sprite* leftArrow_ = nullptr;
    eng::Sprite* rightArrow_ = nullptr;
    eng::RefPtr<eng::Node> description_;
    int selected_ = 0;
    bool descriptionShown_ = false;
    int pageOffset_ = 0;

    void addBlockers();
    void toggleDescription(eng::Node* cell, eng::Node* button);
    int pages() const;
};
