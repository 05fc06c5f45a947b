#pragma once
// Which DataTable file feeds which global, and the two ways they are loaded: the rule table is
// emptied and read again on every call, the other tables only while their global is still null.
#include <string>

namespace DataTableFiles {
constexpr const char* kRules = "WorldUI/MainUIPSJ.pvr.ccz";
constexpr const char* kProps = "WorldUI/MainUIPFB.pvr.ccz";
constexpr const char* kProducts = "WorldUI/MainUIPTC.pvr.ccz";
constexpr const char* kMall = "WorldUI/MainUIPSC.pvr.ccz";
constexpr const char* kSquares = "WorldUI/MainUIPDTD.pvr.ccz";
constexpr const char* kCards = "WorldUI/MainUIPKP.pvr.ccz";
constexpr const char* kSkills = "WorldUI/MainUIPJN.pvr.ccz";
// Read on use by their screens.
constexpr const char* kAchievements = "WorldUI/MainUIPCJ.pvr.ccz";
constexpr const char* kCardCombinations = "WorldUI/MainUIPZH.pvr.ccz";
constexpr const char* kCityBuildings = "WorldUI/MainUIPDTJZ.pvr.ccz";
constexpr const char* kRandomNames = "WorldUI/MainUIPRM.pvr.ccz";
}  // namespace DataTableFiles

class DataTableLoader {
public:
    // Creates dataGlobal_dic when null, empties it and fills it from the rule table.
    static void loadRuleTable();
    // Loads each array table whose global is still null.
    static void loadArrayTables();
};
