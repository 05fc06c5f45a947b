#pragma once
// The city interior's collections: one building at a time from its hopping icon (the mine
// through its element choice), the alchemy card's experience box, and all four at once. It owns
// the collect icons, the element choice with the elements chosen, and the collection under way.
#include <array>
#include <string>

#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class Menu;
class MenuItem;
class Node;
class Object;
}  // namespace eng

class CityInLayer;

class CityCollectPanel {
public:
    explicit CityCollectPanel(CityInLayer& city) : city_(city) {}

    // The icons of what the buildings hold, from the visit's data.
    void refreshIcons();
    void clearIcons();

    void receiveResource(eng::Object* sender);
    void addEleLayer();
    void selectEleButton(eng::Object* sender);
    void receiveEle();
    void cancelReceiveEle();
    void receiveCallBack(eng::Dictionary* reply);
    void receiveFailed();
    void getCardExperienceBox(int rate, int cardId, long long expStillNeeded, const std::string& text);
    void deleteCardExperienceBox();
    void onClickOneKEY();
    void getOneKeyReward(eng::Dictionary* reply);

    eng::Menu* menu() const { return menu_; }
    eng::MenuItem* icon(int code) const;
    eng::Node* elementChoice() const { return elementChoice_.get(); }
    const std::array<int, 5>& chosenElements() const { return chosenElements_; }
    int chosenCount() const { return chosenCount_; }
    int collectingTag() const { return collectingTag_; }

private:
    void clearElementChoice();
    void restoreCollectIcon(int code);
    void flyAway(eng::MenuItem* icon);
    void alchemyCollected(const eng::Dictionary* reply);

    CityInLayer& city_;
    eng::Menu* menu_ = nullptr;
    eng::RefPtr<eng::Layer> elementChoice_;
    std::array<int, 5> chosenElements_{};
    int chosenCount_ = 0;
    int collectingTag_ = 0;
};
