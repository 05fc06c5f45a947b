#include "engine/base/Json.h"

#include <cJSON.h>

#include <cmath>

namespace eng {
namespace json {
namespace {

Object* toValue(const cJSON* item) {
    if (cJSON_IsObject(item)) {
        Dictionary* dict = Dictionary::create();
        for (const cJSON* child = item->child; child; child = child->next) {
            Object* value = toValue(child);
            if (value && child->string) dict->setObject(value, child->string);
        }
        return dict;
    }
    if (cJSON_IsArray(item)) {
        Array* array = Array::create();
        for (const cJSON* child = item->child; child; child = child->next) {
            Object* value = toValue(child);
            if (value) array->addObject(value);
        }
        return array;
    }
    if (cJSON_IsString(item)) return String::create(item->valuestring ? item->valuestring : "");
    if (cJSON_IsNumber(item)) return Double::create(item->valuedouble);
    if (cJSON_IsBool(item)) return Bool::create(cJSON_IsTrue(item));
    return nullptr;  // null and invalid entries are dropped
}

cJSON* toJson(const Object* value) {
    if (auto dict = dynamic_cast<const Dictionary*>(value)) {
        cJSON* object = cJSON_CreateObject();
        for (const auto& entry : *dict) cJSON_AddItemToObject(object, entry.first.c_str(), toJson(entry.second.get()));
        return object;
    }
    if (auto array = dynamic_cast<const Array*>(value)) {
        cJSON* list = cJSON_CreateArray();
        for (const auto& item : *array) cJSON_AddItemToArray(list, toJson(item.get()));
        return list;
    }
    if (auto s = dynamic_cast<const String*>(value)) return cJSON_CreateString(s->c_str());
    if (auto b = dynamic_cast<const Bool*>(value)) return cJSON_CreateBool(b->value());
    if (dynamic_cast<const Double*>(value) || dynamic_cast<const Float*>(value) ||
        dynamic_cast<const Integer*>(value)) {
        const double d = readDouble(value);
        return std::isfinite(d) ? cJSON_CreateNumber(d) : cJSON_CreateNull();
    }
    return cJSON_CreateNull();
}

}  // namespace

Object* parse(const char* text, std::size_t length) {
    if (!text || length == 0) return nullptr;
    cJSON* root = cJSON_ParseWithLength(text, length);
    if (!root) return nullptr;
    Object* value = toValue(root);
    cJSON_Delete(root);
    return value;
}

std::string print(const Object* value, bool pretty) {
    cJSON* root = toJson(value);
    char* text = pretty ? cJSON_Print(root) : cJSON_PrintUnformatted(root);
    std::string out = text ? text : "";
    cJSON_free(text);
    cJSON_Delete(root);
    return out;
}

}  // namespace json
}  // namespace eng
