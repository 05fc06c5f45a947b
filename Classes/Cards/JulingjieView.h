#pragma once
// The card summoning screen: the server offers a few cards; summoning flags draw a random one,
// flags and gold take the chosen one. Opened by the HUD with the offer's reply, left for the
// board map. Holds its ScreenRegistry slot from its first summon until it goes.
#include <vector>

#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class Menu;
class MenuItemImage;
class Scene;
}  // namespace eng

class CardLayer;

class JulingjieView : public eng::Layer {
public:
    // Label tags.
    static constexpr int kFlagsTag = 1, kFlagsNeededTag = 2, kGoldNeededTag = 3, kGoldTag = 4;
    // Child tags.
    static constexpr int kGlowTag = 5, kRandomPictureTag = 6, kMenuTag = 100, kSummonButtonTag = 101;
    static constexpr int kNewMarkTag = 102;
    static constexpr int kFaceTagOffset = 1000;  // the face of card id is tagged id + 1000
    static constexpr int kPopupZ = 100;

    static eng::Scene* scene(eng::Dictionary* reply);
    static JulingjieView* create(eng::Dictionary* reply);
    bool init(eng::Dictionary* reply);
    ~JulingjieView() override;
    const char* describe() const override { return "JulingjieView"; }

    // Reads the opening reply: the prices, the flags held and the offered cards.
    void getDate(eng::Dictionary* reply);
    // A face's touch (its item carries the card id): choose it, or, chosen already, unchoose.
    void selectCard(eng::Object* sender);
    // Shows the chosen or the random mode.
    void setChooseStatus();
    // The summon button: checks flags and gold, then sends "card!juLing".
    void buyCardCallback(eng::Object* sender);
    void getBuyCardData(eng::Dictionary* reply);
    // A detail button (tagged with the card id) opens the card's detail popup.
    void cardDetail(eng::Object* sender);
    void helpCallback(eng::Object* sender);
    // The close button: back to the board map.
    void removeLayer(eng::Object* sender);

    int chosenCard() const { return chosenCard_; }
    int flags() const { return jxq_; }
    int flagsNeeded() const { return needJxq_; }
    int goldNeeded() const { return needGold_; }
    const std::vector<int>& offeredIds() const { return offered_; }
    eng::Layer* cardLayer() const { return cardLayer_; }
    CardLayer* face(int cardId) const;
    eng::Node* selectionFrame(int cardId) const;
    eng::LabelTTF* label(int tag) const;
    eng::MenuItemImage* summonButton() const { return summonButton_; }

private:
    // The pictures; answers the bottom one, which the labels stand by.
    eng::Node* addPictures();
    void addLabels(const eng::Node* bottom);
    void addMenu();
    void addOffer(int i, int cardId, eng::Menu* detailMenu);
    void startGlow();

    int chosenCard_ = 0;
    int needJxq_ = 0;
    int jxq_ = 0;
    int needGold_ = 0;
    std::vector<int> offered_;
    eng::Layer* cardLayer_ = nullptr;
    eng::MenuItemImage* summonButton_ = nullptr;
};
