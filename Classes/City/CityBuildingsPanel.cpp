/*
 * Builds the buttons and plates of the city picture once, then repaints them from the shared city
 * data. build() comes first, since it makes the menu and the two red dots that the later calls use
 * directly. The nodes carry tags derived from the building number, and refresh() and
 * refreshUpdateIcon() find them again by those tags instead of keeping pointers. A press goes to
 * the city layer, which is expected to leave the choice in the city data's selectedBuilding, where
 * enterBuilding() reads it before changing the scene.
 */
#include "City/CityBuildingsPanel.h"

#include <string>
#include <vector>

#include "City/CityInLayer.h"
#include "City/CityInfoData.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/UserInfo.h"
#include "Map/BoardSquares.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelAtlas.h"

namespace {

constexpr float kCrossFade = 0.2f;

// Each building's plate below it, with its level icon, name, upgrade arrow and level; the
// manor and the alchemy room have a red dot beside the level. The plate's parts are placed
// from its width.
constexpr int kBuildingOrder[] = {1, 2, 5, 7, 3, 6, 4, 8};
constexpr float kPlateDrop = 80;
constexpr int kPlateZ = 1;
constexpr int kLevelZ = 2;
// Indices into kPlateRows, so both lists must keep the same order.
enum PlateRow { kPlateRow, kLevelIconRow, kNameRow, kArrowRow };
const std::vector<layout::Row> kPlateRows = {
    layout::picture("CityInUI/buildNameBg.png", {0, 0}, kPlateZ),
    layout::picture("CityInUI/levelIcon.png", {0, 0}, kPlateZ),
    layout::picture("", {0, 0}, kPlateZ, layout::kNoTag, {0, 0.5f}),  // the building's name
    layout::picture("CityInUI/upLvIcon.png", {0, 0}, kPlateZ),
};
const char* const kNamePicture = "CityInUI/CityInBuildName%d.png";
// Offsets from the plate's right or left edge. For a plate 200 wide centred at x 500, the edges
// are 400 and 600, so the level icon stands at 580, the level at 547, the name at 410 and the
// arrow at 395.
const eng::Point kLevelIconFromRight{-20, 0};
const eng::Point kNameFromLeft{10, 0};
const eng::Point kArrowFromLeft{-5, 0};
const eng::Point kLevelFromRight{-53, 0};
const layout::Row kRedDotRow = layout::picture("CityInUI/RedIcon.png", {0, 0}, kLevelZ);
const eng::Point kManorDotFromLevel{30, 25};
const eng::Point kAlchemyDotFromLevel{30, 40};
const char* const kLevelFont = "CityInUI/font0.png";
constexpr unsigned kLevelGlyphWidth = 20;
constexpr unsigned kLevelGlyphHeight = 26;
// Filled with the building number, then the picture stage worked out from its level.
const char* const kBuildingPicture = "CityInUI/CityInBuild%dL%d.png";

// The city's name plate, once the city data has come, its name on it.
const layout::Row kCityNameRow = layout::picture("", {580, 835}, 3);
const char* const kCityNamePlate = "CityInUI/buildName/%d/cityNameBg.png";
const char* const kCityName = "CityInUI/buildName/%d/%d.png";

}  // namespace

// The menu starts disabled and stays so until refresh() has levels and pictures to show, so no
// building can be pressed before then.
void CityBuildingsPanel::build() {
    menu_ = MyMenu::create();
    menu_->setEnabled(false);
    layout::menuAtOrigin(menu_);
    city_.contentLayer()->addChild(menu_, 0, CityInLayer::kBuildingsMenuTag);
    for (const int building : kBuildingOrder) addBuilding(building);
}

void CityBuildingsPanel::addBuilding(int b) {
    eng::Node* content = city_.contentLayer();
    const eng::Point at = CityInRules::position(b);
    eng::MenuItemImage* item = eng::MenuItemImage::create();
    // The button has no picture yet; refresh() sets one according to the level. Its tag is the
    // building number, which item() looks up.
    item->setTarget(&city_, &CityInLayer::selectBuild);
    item->setTag(b);
    item->setPosition(at);
    menu_->addChild(item);

    // The string is a named local so that its characters outlive the layout::place call that reads
    // the row's file name.
    const std::string name = numberedName(kNamePicture, b);
    std::vector<layout::Row> rows = kPlateRows;
    rows[kNameRow] = rows[kNameRow].withFile(name.c_str());
    // The arrow's tag is the building number plus a base, which is how arrow() finds it among the
    // content layer's children.
    rows[kArrowRow].tag = b + CityInLayer::kArrowTagBase;
    const layout::Placed plate = layout::place(content, rows);
    // The width is known once the plate's picture is loaded, so the parts are placed at the origin
    // first and moved here.
    const float halfWidth = plate.at(kPlateRow)->getContentSize().width / 2;
    const eng::Point centre(at.x, at.y - kPlateDrop);
    const eng::Point left = centre - eng::Point(halfWidth, 0);
    const eng::Point right = centre + eng::Point(halfWidth, 0);
    plate.at(kPlateRow)->setPosition(centre);
    plate.at(kLevelIconRow)->setPosition(right + kLevelIconFromRight);
    plate.at(kNameRow)->setPosition(left + kNameFromLeft);
    plate.at(kArrowRow)->setPosition(left + kArrowFromLeft);
    plate.at(kArrowRow)->setVisible(false);

    // The font picture's glyphs begin at '0'. The tag lets refresh() find this label again.
    eng::LabelAtlas* level = eng::LabelAtlas::create("0", kLevelFont, kLevelGlyphWidth, kLevelGlyphHeight, '0');
    level->setAnchorPoint(layout::kCentre);
    level->setPosition(right + kLevelFromRight);
    content->addChild(level, kLevelZ, b + CityInLayer::kLevelTagBase);

    // The dot starts hidden, and refresh() decides whether it shows. It is placed from the level
    // label, so it follows the plate's width too.
    if (b == CityInRules::kManor || b == CityInRules::kAlchemy) {
        const bool manor = b == CityInRules::kManor;
        auto* dot = layout::place(content, {kRedDotRow}).get<eng::Sprite>(0);
        dot->setPosition(level->getPosition() + (manor ? kManorDotFromLevel : kAlchemyDotFromLevel));
        dot->setVisible(false);
        (manor ? manorDot_ : alchemyDot_) = dot;
    }
}

// Gives null when no child has that tag. It needs build() to have made the menu.
eng::MenuItem* CityBuildingsPanel::item(int building) const {
    return dynamic_cast<eng::MenuItem*>(menu_->getChildByTag(building));
}

eng::Node* CityBuildingsPanel::arrow(int building) const {
    return city_.contentLayer()->getChildByTag(building + CityInLayer::kArrowTagBase);
}

// Buildings are numbered from 1, so the level of building b goes in slot b and slot 0 keeps its
// initial zero.
CityInRules::Levels CityBuildingsPanel::levels() {
    CityInRules::Levels levels{};
    const CityInfoData* city = CityInfoData::sharedCityInfoData();
    for (int b = 1; b <= CityInRules::kBuildingCount; ++b) levels[static_cast<std::size_t>(b)] = city->level(b);
    return levels;
}

// Can be called repeatedly: it replaces the pictures and texts of existing nodes and adds none to
// the content layer.
void CityBuildingsPanel::refresh() {
    menu_->setEnabled(true);
    const CityInfoData* city = CityInfoData::sharedCityInfoData();
    eng::Node* content = city_.contentLayer();
    for (int b = 1; b <= CityInRules::kBuildingCount; ++b) {
        const int level = city->level(b);
        if (auto* number = dynamic_cast<eng::LabelAtlas*>(content->getChildByTag(b + CityInLayer::kLevelTagBase)))
            number->setString(std::to_string(level));
        auto* button = dynamic_cast<eng::MenuItemImage*>(item(b));
        if (!button) continue;
        const std::string picture = numberedName(kBuildingPicture, b, CityInRules::pictureStage(level));
        button->setNormalImage(eng::Sprite::create(picture));
        button->setSelectedImage(eng::Sprite::create(picture));
        // A building the city sent no record for opens nothing.
        button->setEnabled(city->building(b) != nullptr);
    }
    // A dot asks for a first visit, so it needs a building of level 1 or more that this visit's
    // data does not yet mark as entered.
    manorDot_->setVisible(city->level(CityInRules::kManor) >= 1 && !city->manorVisited);
    alchemyDot_->setVisible(city->level(CityInRules::kAlchemy) >= 1 && !city->alchemyVisited);
}

void CityBuildingsPanel::showCityName() {
    const eng::Dictionary* square =
        BoardSquares(posGlobal_array.get()).squareAt(UserInfo::shareSingleton()->position);
    // Without a square there is no type to choose pictures by, so any plate already shown stays.
    if (!square) {
        eng::log("城内：玩家所在地图格 %d 不在格子表中", UserInfo::shareSingleton()->position);
        return;
    }
    // A repeated call replaces the old plate instead of stacking a second one over it.
    if (cityName_) cityName_->removeFromParent();
    const int type = square->intForKey("type");
    const std::string plateName = numberedName(kCityNamePlate, type);
    eng::Node* plate = layout::place(city_.contentLayer(), {kCityNameRow.withFile(plateName.c_str())}).at(0);
    eng::Sprite* name = eng::Sprite::create(numberedName(kCityName, type, CityInfoData::sharedCityInfoData()->cityId));
    // The name is a child of the plate, so half the plate's size is its centre.
    name->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(name);
    cityName_ = plate;
}

// arrowShown() is given the levels of all buildings, so one upgrade can change other arrows; hence
// the whole row is redone.
void CityBuildingsPanel::refreshUpdateIcon() {
    const CityInRules::Levels now = levels();
    const CityInfoData* city = CityInfoData::sharedCityInfoData();
    for (int b = 1; b <= CityInRules::kBuildingCount; ++b) {
        // A building the city sent no record for cannot be upgraded either.
        const bool shown = city->building(b) && CityInRules::arrowShown(b, now, city->upgradesLeft);
        if (eng::Node* icon = arrow(b)) icon->setVisible(shown);
    }
}

void CityBuildingsPanel::hideAlchemyDot() { alchemyDot_->setVisible(false); }

// ---- Entering a building's screen ----

void CityBuildingsPanel::enterBuilding() {
    CityInfoData* city = CityInfoData::sharedCityInfoData();
    const int b = city->selectedBuilding;
    if (city->level(b) == 0) {
        listener()->addPopBox("当前建筑为0级,请先升级后再进入");
        return;
    }
    ScreenLinks& links = listener()->links;
    eng::Scene* next = nullptr;
    if (b == CityInRules::kManor) {
        next = links.juXianZhuangScene();
        // The visited mark and the dot change after the scene is known to exist, so a failed
        // creation leaves both as they were.
        if (!next) return;
        city->manorVisited = true;
        manorDot_->setVisible(false);
    } else if (b == CityInRules::kAlchemy) {
        next = links.lianDanFangScene();
        if (!next) return;
        city->alchemyVisited = true;
        alchemyDot_->setVisible(false);
    } else {
        // The other buildings have no screen of their own, so nothing changes for them.
        return;
    }
    listener()->removeMyUnusedTextures();
    eng::Director::instance().replaceSceneWithFade(next, kCrossFade);
}

