/*
 * Bytes pass from the file through the cipher to the JSON parser, and the entries of the result
 * are then merged into the caller's container, which no step before that touches.
 */
#include "Frame/DataTable.h"

#include "Frame/TableCipher.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

eng::Object* DataTable::decode(std::string storedBytes) {
    TableCipher().restore(storedBytes);
    return eng::json::parse(storedBytes);  // in place when read with the parser's padding
}

bool DataTable::readStoredBytes(const std::string& fileName, std::string& bytes) {
    return eng::FileUtils::instance().getFileData(fileName, bytes, eng::json::kPadding);
}

namespace {
template <class Container>
Container* readTable(const std::string& fileName) {
    std::string bytes;
    if (!DataTable::readStoredBytes(fileName, bytes)) {
        eng::log("数据表读取失败: %s", fileName.c_str());
        return nullptr;
    }
    // The cast is also the kind check: an array where a dictionary was asked for gives null and is
    // logged like a parse failure.
    auto* value = dynamic_cast<Container*>(DataTable::decode(std::move(bytes)));
    if (!value) eng::log("数据表解析失败: %s", fileName.c_str());
    return value;
}
}  // namespace

void jiemi(const std::string& fileName, eng::Array* array) {
    if (!array) return;
    // Rows are appended, so a second call on the same array doubles them; the dictionary overload
    // replaces equal keys.
    if (eng::Array* table = readTable<eng::Array>(fileName)) array->addObjectsFromArray(table);
}

void jiemi(const std::string& fileName, eng::Dictionary* dictionary) {
    if (!dictionary) return;
    eng::Dictionary* table = readTable<eng::Dictionary>(fileName);
    if (!table) return;
    for (const auto& entry : *table) dictionary->setObject(entry.second.get(), entry.first);
}
