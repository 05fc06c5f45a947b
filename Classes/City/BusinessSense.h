#pragma once
// The business map: a small copy of the board that shows, for a specialty picked from the list
// below it, the cities that produce it and the cities that buy it with their prices, the
// player's own position, and the one city holding a limited-time discount with its countdown.
#include <string>

#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class MenuItem;
class MenuItemImage;
class Node;
class Scene;
class Sprite;
}  // namespace eng
class MyScrollView;

class BusinessSense : public eng::Layer {
public:
    static constexpr int kMapTag = 888;
    static constexpr int kListTag = 677;
    static constexpr int kCountdownZ = 3;
    static constexpr float kScrollSeconds = 0.5f;
    static constexpr const char* kLimitTag = "special!gainLimitSpecialCity";
    static constexpr const char* kCitiesTag = "special!listSpecialCities";
    static constexpr const char* kOwnOnlyKey = "own_specialty_string_key";

    static eng::Scene* createScene();
    static BusinessSense* create();
    bool init() override;
    ~BusinessSense() override;
    const char* describe() const override { return "BusinessSense"; }
    void onEnter() override;

    // ---- Player actions ----
    void selectSpecialtiesUpdateProcess(eng::Object* sender);
    void selectSpecialtiesShow(eng::Object* sender);
    void closeButtonAfter(eng::Object* sender);

    // ---- Replies ----
    void discountSpecialtyIdCallBack(eng::Dictionary* reply);
    void showSpecialtySalePoints(eng::Dictionary* reply);

    void initializeMmap();
    void specialtiesShow(int own);

    // ---- What the screen shows ----
    int ownOnly() const { return ownOnly_; }
    int selectedSpecialtyId() const { return selectedSpecialtyId_; }
    int limitCityId() const { return limitCityId_; }
    int limitRemainTime() const { return limitRemainTime_; }
    eng::Array* ownSpecialties() const { return ownSpecialties_.get(); }
    eng::Array* cityTable() const { return cityTable_.get(); }
    eng::Array* limitDiscounts() const { return limitDiscounts_.get(); }
    // The mini-map picture that holds every marker, and its scroll view.
    eng::Sprite* mapPicture() const { return map_; }
    MyScrollView* mapView() const { return mapView_; }
    MyScrollView* list() const;
    eng::MenuItem* listItem(int specialtyId) const;
    eng::MenuItemImage* ownOnlyBox() const { return ownOnlyBox_; }

private:
    void addFrame();
    void placePlayer();
    // The table entry of a city searched from the end, null when the table has none.
    const eng::Dictionary* cityEntry(int cityId) const;
    eng::Point cityPoint(const eng::Dictionary* entry) const;
    void addCityName(int cityId, const eng::Point& at, float above);
    void addPriceMarker(const char* picture, const eng::Point& at, int price);
    void addCountdown(const eng::Point& at);
    // The discount (tenths) of the limited-time city for a specialty, 0 when it has none.
    int limitDiscountFor(int specialtyId) const;
    void scrollTo(const eng::Point& offset);

    int ownOnly_ = 0;
    int selectedSpecialtyId_ = 0;
    int limitCityId_ = 0;
    int limitRemainTime_ = 0;
    eng::RefPtr<eng::Array> ownSpecialties_;
    eng::RefPtr<eng::Array> cityTable_;
    eng::RefPtr<eng::Array> limitDiscounts_;
    eng::Sprite* map_ = nullptr;
    MyScrollView* mapView_ = nullptr;
    eng::MenuItemImage* ownOnlyBox_ = nullptr;
};
