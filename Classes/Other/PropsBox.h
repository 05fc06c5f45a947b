#pragma once
// The cell of every item list: one tappable frame with the item's picture and name picture and,
// by variant, its price, owned quantity, remaining purchases or soul count. Six variants, each
// with its own constructor. The cell sends nothing: the host gives its item target and tag, and
// reads the id, name and description when it is tapped.
#include <string>

#include "Other/PropsBoxRules.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace eng

class PropsBox : public eng::Layer {
public:
    static constexpr int kRemainingLabelTag = 555;

    // A treasure for sale (mall, black market, treasure book); price -1 for none.
    static PropsBox* createProps(int id, int price, bool isGold, int menuKind, int count);
    // An owned treasure with its quantity (item bag, quick-use panel, battle picker).
    static PropsBox* createPropsNum(int id, int count, int menuKind, bool gray);
    // A specialty, for sale or owned.
    static PropsBox* createSpecialty(int id, int price, bool isGold, int menuKind, int count);
    // A mall special offer with its remaining purchases.
    static PropsBox* createSpecialProps(int id, int price, bool isGold, int menuKind, int limit, int remaining);
    // A specialty of the player offered for sale in a city.
    static PropsBox* createSellSpecialty(int id, int boughtPrice, int sellPrice, bool localSpecialty, int style);
    // A soul stone: a card's souls (id = card type) or a universal soul stone (id above 800).
    static PropsBox* createLingShi(int id, int souls);
    const char* describe() const override { return "PropsBox"; }

    void settingQty(int count);
    void refreshReaminTime();
    void refreshLingShiStatus(int souls, int hierarchy);

    PropsBoxRules::Variant variant() const { return variant_; }
    eng::Menu* getMenu() const { return menu_; }
    eng::Sprite* getAdvanceMark() const { return advanceMark_; }

    eng::MenuItemImage* menuItem = nullptr;
    int id = 0;
    int count = 0;
    int price = -1;
    bool isGold = false;
    std::string description;
    std::string name;
    eng::LabelTTF* countLabel = nullptr;
    int level = 0;
    int star = 0;
    int experience = 0;
    int hierarchy = 0;
    int remaining = 0;
    int limit = 0;

private:
    template <class Init>
    static PropsBox* make(PropsBoxRules::Variant variant, Init init);
    bool initProps(int menuKind);
    bool initPropsNum(int menuKind, bool gray);
    bool initSpecialty(int menuKind);
    bool initSpecialProps(int menuKind);
    bool initSellSpecialty(int boughtPrice, int sellPrice, bool localSpecialty, int style);
    bool initLingShi(int souls);

    void readTreasure();
    void readSpecialty();
    void addMenuItem(const char* normal, const char* selected, int menuKind);
    eng::Size frameSize() const;
    eng::Sprite* addPicture(const std::string& file, const eng::Point& at);
    eng::LabelTTF* addLabel(const std::string& text, float fontSize, const eng::Point& at);
    eng::LabelTTF* addLabel(const std::string& text, float fontSize, const eng::Point& at, float placementSize);
    void addPricePlate(const char* goldPlate, const char* copperPlate, const eng::Point& plateAt, float textShift);
    void addAdvanceMarkIfDue();
    int advanceSouls() const;

    PropsBoxRules::Variant variant_ = PropsBoxRules::Variant::Treasure;
    eng::Menu* menu_ = nullptr;
    eng::Sprite* advanceMark_ = nullptr;
};
