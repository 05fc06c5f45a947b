#pragma once
// The reward list popup: the reward popup's plain cousin. It applies a GainsDictionary the same
// way (GainsApplier, reward-list row) and lists the cells under the gains title with an optional
// text; a tap anywhere closes it. No frame, light, callback, share button, registry slot or
// presentation queue: new cards and level-ups are applied but not presented.
#include "engine/base/Values.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"

class EarnPrizes : public eng::Layer {
public:
    static EarnPrizes* create(int title, eng::Dictionary* gains, eng::String* text);
    bool init() override { return eng::Layer::init(); }
    bool init(int title, eng::Dictionary* gains, eng::String* text);
    const char* describe() const override { return "EarnPrizes"; }

    void arrayAdd(eng::Dictionary* gains);
    static eng::Point boxPoint(int count, int index, bool hasText);
    void removeSelf(eng::Object* sender);

    eng::Layer* getBoxLayer() const { return boxLayer_; }
    eng::MenuItem* getCloseItem() const { return closeItem_; }
    eng::Array* getCells() const { return cells_.get(); }
    int getTitle() const { return title_; }

    static constexpr int kCloseItemTag = 789;

private:
    eng::Layer* boxLayer_ = nullptr;
    eng::MenuItem* closeItem_ = nullptr;
    eng::RefPtr<eng::Array> cells_;
    int title_ = 0;
};
