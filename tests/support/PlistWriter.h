#pragma once
// Writes engine values as XML property-list text (dictionaries keep their key order).
#include <string>

#include "engine/base/Values.h"

namespace testkit {

class PlistWriter {
public:
    // Dictionary, Array, String, Integer, Double, Float and Bool; other objects are skipped.
    static std::string toXml(const eng::Object* root);
    // Creates the parent folders; false when the file cannot be written.
    static bool writeFile(const std::string& path, const eng::Object* root);

private:
    static void writeValue(const eng::Object* value, int depth, std::string* out);
    static std::string escape(const std::string& text);
};

}  // namespace testkit
