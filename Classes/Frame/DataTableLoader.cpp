/*
 * Fills the global tables through jiemi, with a list that pairs each array file with the global it
 * feeds.
 */
#include "Frame/DataTableLoader.h"

#include "Frame/DataTable.h"
#include "Frame/Globals.h"

namespace {
struct ArrayTableRow {
    const char* file;
    eng::RefPtr<eng::Array>* global;
};

const ArrayTableRow kArrayTables[] = {
    {DataTableFiles::kProps, &propsGlobal_array},
    {DataTableFiles::kProducts, &productGlobal_array},
    {DataTableFiles::kMall, &mallGlobal_array},
    {DataTableFiles::kSquares, &posGlobal_array},
    {DataTableFiles::kCards, &cardGlobal_array},
    {DataTableFiles::kSkills, &skillGlobal_array},
};
}  // namespace

void DataTableLoader::loadRuleTable() {
    if (!dataGlobal_dic) dataGlobal_dic = eng::Dictionary::create();
    // Emptied before the read, so a failed read leaves no rules rather than the old ones.
    dataGlobal_dic->removeAllObjects();
    jiemi(DataTableFiles::kRules, dataGlobal_dic.get());
}

void DataTableLoader::loadArrayTables() {
    for (const ArrayTableRow& row : kArrayTables) {
        // The global is set before its file is read, so after a failed load it holds an empty
        // array and later calls skip it.
        if (*row.global) continue;
        *row.global = eng::Array::create();
        jiemi(row.file, row.global->get());
    }
}
