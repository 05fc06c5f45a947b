// The data table loader on any bytes. The first byte picks one of the game's table files; the
// rest is that table's readable text, stored scrambled as the build stores it. The loaders read
// it into the globals and the rules that use the tables run on what was loaded: none of them may
// crash, whatever the kinds and ids. The raw bytes also go through the restoring reader as
// they stand.
#include "Frame/BuildSettings.h"
#include "Frame/CardLevelUp.h"
#include "Frame/DataTable.h"
#include "Frame/DataTableLoader.h"
#include "Frame/Globals.h"
#include "Frame/RandomName.h"
#include "Frame/RuleFormulas.h"
#include "Frame/TableCipher.h"
#include "FuzzSetUp.h"

#include <cmath>
#include "Other/CardRules.h"

namespace {

const char* const kTables[] = {
    DataTableFiles::kRules,        DataTableFiles::kProps,        DataTableFiles::kProducts,
    DataTableFiles::kMall,         DataTableFiles::kSquares,      DataTableFiles::kCards,
    DataTableFiles::kSkills,       DataTableFiles::kAchievements, DataTableFiles::kCardCombinations,
    DataTableFiles::kCityBuildings, DataTableFiles::kRandomNames,
};
constexpr std::size_t kTableCount = sizeof kTables / sizeof kTables[0];

void dropLoadedTables() {
    dataGlobal_dic.reset();
    for (eng::RefPtr<eng::Array>* global : {&propsGlobal_array, &productGlobal_array, &mallGlobal_array,
                                            &posGlobal_array, &cardGlobal_array, &skillGlobal_array})
        global->reset();
}

void useRules() {
    for (const int level : {-1, 0, 1, 5, 60, 1000}) {
        (void)backBlood(level);
        (void)backVigorCaps(level);
        (void)backCardCaps(level);
        (void)backGoodsCaps(level);
        (void)backPower(level);
        (void)backNeedExp(level, 3);
        (void)backCardAtt(100, level, 2);
        (void)backCardHp(100, level, 2);
        for (const int building : {0, 1, 2, 5})
            (void)backCityBuildUpPrice(building, level);
    }
    (void)backLingShiExp(3, 4);
    (void)backCityBuildIntroduce(1);
}

void useCards() {
    for (int id = 0; id < 16; ++id) {
        (void)CardLevelUp::findTemplate(cardGlobal_array.get(), id);
        (void)CardRules::plainValues(id, 10, 1);
        (void)CardRules::battleValues(id, 10, 1);
        (void)CardRules::skillKind(id * 10);
    }
}

void useNames(const std::string& fileName) {
    eng::Array* names = eng::Array::create();
    jiemi(fileName, names);
    double r = 0;
    (void)RandomName::draw(names, 1, [&r] {
        r += 0.37;
        return r - std::floor(r);
    });
    (void)RandomName::draw(names, 2, [] { return 0.999; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzkit::startProcess();
    if (size == 0) return 0;
    const char* fileName = kTables[data[0] % kTableCount];
    std::string stored(reinterpret_cast<const char*>(data) + 1, size - 1);
    (void)DataTable::decode(stored);
    TableCipher().scramble(stored);
    fuzzkit::writeFile(fuzzkit::resourceRoot() + fileName, stored);

    DataTableLoader::loadRuleTable();
    DataTableLoader::loadArrayTables();
    useRules();
    useCards();
    useNames(fileName);

    std::filesystem::remove(fuzzkit::resourceRoot() + fileName);
    dropLoadedTables();
    fuzzkit::endIteration();
    return 0;
}
