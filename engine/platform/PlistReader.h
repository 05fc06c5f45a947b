#pragma once
// XML property lists, read through the file utilities' search paths.
//
// <dict> becomes a Dictionary that keeps the file's key order, <array> an Array, and every scalar
// a String ("All values are strings"): <string>, <integer>, <real> and <date> keep their text
// (numbers trimmed of surrounding blanks), <data> keeps its base64 text, and <true/> / <false/>
// become "1" / "0", so that readInt, readBool and String::boolValue all read them the way the
// configuration readers expect.
//
// A missing file, a file that is not well-formed XML or a plist whose structure is broken (a
// <key> without a value, an unknown element) gives null.
#include <string>

#include "engine/base/Values.h"

namespace eng {
namespace plist {

// The top object of the plist (Dictionary or Array), autoreleased; null when missing or broken.
Object* readFile(const std::string& name);
// The top object when it is of that kind, else null.
Dictionary* readDictionary(const std::string& name);
Array* readArray(const std::string& name);
Object* parseText(const std::string& xml);

// Text of a plist holding the object: dictionaries, arrays and strings (numbers and bools are
// written as their decimal or "true"/"false" text in <string> elements).
std::string toText(const Object* root);
// Writes toText(root) to the path (absolute or below the writable folder).
bool writeFile(const Object* root, const std::string& path, unsigned mode = 0644);

}  // namespace plist
}  // namespace eng
