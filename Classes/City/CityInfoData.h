#pragma once
// The state of the city being visited: its eight buildings, the manor's card offers, the city's
// specialties and elements, and the per-visit limits (one upgrade, one card, the alchemy's
// refinements). Filled from the city data reply and kept while the player moves between the
// interior and its building screens; dropped when the board's city dialog closes, at logout
// and before the city data is asked for again. Main thread only.
#include <string>

#include "engine/base/Values.h"

class CityInfoData : public eng::Object {
public:
    static constexpr int kBuildingCount = 8;

    // The visit's state, made on first use with empty lists, one upgrade and one refinement.
    static CityInfoData* sharedCityInfoData();
    // Drops the state; the next sharedCityInfoData() starts a fresh visit.
    static void releaseInstance();
    // Whether a visit's state exists (asking for it would make one).
    static bool exists();

    // Applies the keys of a "cityIn!intoCity" reply, in their order. Bad entries (records that
    // are not dictionaries, lists that are not lists, ids not in their table) are skipped with
    // a log line.
    void applyCityData(const eng::Dictionary* reply);

    // The record of building 1..8, null when the city sent fewer records.
    eng::Dictionary* building(int number) const;
    // Its level, 0 when the building has no record.
    int level(int number) const;
    // Sets the collect flag of building 1..8 (nothing when it has no record).
    void setReceive(int number, int receive);

    eng::RefPtr<eng::Array> buildings;     // building records in number order
    eng::RefPtr<eng::Array> cityCards;     // the manor's offers: card templates with "price", "hierarchy"
    eng::RefPtr<eng::Array> specialties;   // SpecialtyTemplate rows
    int cityId = 0;
    int selectedBuilding = 0;
    bool cardBought = false;
    int remainTimes = 1;
    bool tradeVisited = false;
    eng::RefPtr<eng::Array> elements;      // ElementCode numbers
    int ldfCard = 0;
    int kcNum = 0;
    int upgradesLeft = 1;
    bool manorVisited = false;
    bool alchemyVisited = false;
    int useDefaultKcEles = 0;
    eng::RefPtr<eng::Array> defaultKcEles;  // the stored mine order, five ElementCode numbers

private:
    CityInfoData();
    static CityInfoData*& instanceSlot();

    void readBuildings(const eng::Array* records);
    void readCards(const eng::Array* offers);
    void readSpecialties(const eng::Array* ids);
    static void appendNumbers(const eng::Array* from, eng::Array* to, const char* key);
};
