/*
 * Scans the table from the front, passing over elements that are not dictionaries, and returns a
 * pointer without retaining it.
 */
#include "Frame/TableRow.h"

eng::Dictionary* findRow(const eng::Array* table, int id, const char* key) {
    if (!table) return nullptr;
    for (const auto& item : *table) {
        auto* entry = dynamic_cast<eng::Dictionary*>(item.get());
        if (entry && entry->intForKey(key) == id) return entry;
    }
    return nullptr;
}
