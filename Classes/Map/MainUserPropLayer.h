#pragma once
// The quick-use panel that the HUD's quick-use button opens over the board map: nine map
// treasures in a 3 x 3 grid with the player's quantity of each. An owned treasure is used from
// here (most hand over to the board map's treasure flows); a missing one can be bought for gold
// in batches of 1, 5 or 10 through a small buy popup. The panel closes after every use and on a
// tap beside its frame.
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LayerColor;
}  // namespace eng

class MainUserPropLayer : public eng::Layer {
public:
    static constexpr int kBuyPopupTag = 123;
    static constexpr int kBuyPopupZ = 1000;
    static constexpr int kRewardPopupZ = 101;
    static constexpr int kCloseMenuPriority = -160;
    static constexpr int kBuyMenuPriority = -165;
    static constexpr const char* kBuyTag = "mall!buy";
    static constexpr const char* kUseTreasureTag = "treasure!useTreasure";
    static constexpr const char* kBootsTag = "gu!changeStatusForMBX";
    // The grid, row by row.
    static constexpr int kGrid[9] = {160, 190, 120, 150, 130, 180, 110, 60, 90};

    static MainUserPropLayer* create();
    ~MainUserPropLayer() override;
    bool init() override;
    const char* describe() const override { return "MainUserPropLayer"; }
    void onEnter() override;

    void removeSelf(eng::Object* sender);
    void userPro(eng::Object* sender);
    void buyPro(eng::Object* sender);
    void defineBuy(eng::Object* sender);
    // Removes the popup holding the pressed button (button, menu, frame, popup layer).
    static void closeExchangeLayer(eng::Object* sender);
    void sutraBuyCloseCallback(eng::Dictionary* reply);

    eng::Layer* getContentLayer() const { return contentLayer; }
    int buyPropId = 0;

private:
    MainUserPropLayer() = default;
    void addCell(int treasureId, int quantity, const eng::Point& at);
    void addMark(const char* picture, int tag, const eng::Point& cellAt);
    void addBootsMark(const eng::Point& cellAt);
    void use(int treasureId);
    void centreMap(bool animated) const;

    eng::LayerColor* dimLayer = nullptr;
    eng::Layer* contentLayer = nullptr;
};
