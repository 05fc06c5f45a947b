#pragma once
// The alchemy room of a city: the player chooses one card in the card chooser and refines it;
// the server grants it experience, perhaps levels. The room tells what each card gained, plays
// the level-up popups and, once the visit's refinements are used, goes back to the city
// interior. It is built in two stages: the static screen at once, the chooser and the refine
// button by the listener's deferred set-up after the previous screen's textures are gone.
#include <string>

#include "Cards/CardChooserHost.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class Scene;
class Sprite;
}  // namespace eng

class CardLayer;
class CardScrollLayer;

class LianDanFangLayer : public eng::Layer, public CardChooserHost {
public:
    static eng::Scene* scene();
    static LianDanFangLayer* create();
    bool init() override;
    ~LianDanFangLayer() override;
    const char* describe() const override { return "LianDanFangLayer"; }

    // ---- Card chooser host: one card at a time; the hook tells the room nothing it keeps ----
    Role chooserRole() const override { return Role::AlchemyRoom; }
    void selectNumAdd(bool hooked) override;

    // The deferred second stage: the chooser and the refine button.
    void addCardScrollLayer();
    CardScrollLayer* chooser() const { return chooser_; }

    void promptUp(eng::Object* sender);
    void okButton(eng::Object* sender);
    void upCardCallBack(eng::Dictionary* reply);
    void delayAction(float dt);
    void cardUpAction(eng::Object* sender);
    void menuCloseback(eng::Object* sender);

    eng::Array* levelUps() const { return levelUps_.get(); }
    const std::string& resultText() const { return resultText_; }

    static constexpr int kStatusTag = 5566;
    static constexpr const char* kPromoteTag = "cityIn!promoteCard";
    static constexpr float kResultDelay = 1.0f;

private:
    // The line of one refined card, its face (when the chooser shows it) brought up to date.
    // Answers whether the face played its level-up animation.
    bool refineCard(int card, int level, int experience);
    CardLayer* faceOf(int card) const;

    CardScrollLayer* chooser_ = nullptr;
    eng::RefPtr<eng::Array> levelUps_;
    std::string resultText_;
};
