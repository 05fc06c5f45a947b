/*
 * Converts XML property lists to engine objects and back. Reading fetches the text through
 * FileUtils, parses it and descends recursively from the top container, with a null from any level
 * discarding the whole result. Writing recurses the same way over dictionaries and arrays and puts
 * everything else out as string elements. Scalar types therefore don't survive a round trip: an
 * integer element holding 5 is read as a String and written back as a string element holding 5.
 */
#include "engine/platform/PlistReader.h"

#include <tinyxml2.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {
namespace plist {
namespace {
using tinyxml2::XMLElement;

// Null or all-blank text gives an empty string; blanks inside the text stay.
std::string trimmed(const char* text) {
    if (!text) return {};
    std::string s(text);
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

bool is(const XMLElement* e, const char* name) { return std::strcmp(e->Name(), name) == 0; }

// Declared ahead because containers convert their children through it and it calls the container
// converters in turn.
Object* convert(const XMLElement* e);

Object* convertDictionary(const XMLElement* e) {
    Dictionary* dict = Dictionary::create();
    // Children are taken in pairs: the body moves key on to its value, and the loop step then
    // moves to the following key.
    for (const XMLElement* key = e->FirstChildElement(); key; key = key->NextSiblingElement()) {
        if (!is(key, "key")) return nullptr;
        const XMLElement* valueElement = key->NextSiblingElement();
        if (!valueElement) return nullptr;
        Object* value = convert(valueElement);
        // One bad value fails the dictionary, and through the recursion every container around it,
        // so callers never get a partly filled tree.
        if (!value) return nullptr;
        dict->setObject(value, key->GetText() ? key->GetText() : "");
        key = valueElement;
    }
    return dict;
}

Object* convertArray(const XMLElement* e) {
    Array* array = Array::create();
    for (const XMLElement* item = e->FirstChildElement(); item; item = item->NextSiblingElement()) {
        Object* value = convert(item);
        if (!value) return nullptr;
        array->addObject(value);
    }
    return array;
}

Object* convert(const XMLElement* e) {
    if (is(e, "dict")) return convertDictionary(e);
    if (is(e, "array")) return convertArray(e);
    // GetText returns null for an element without text, which here means an empty string, not an
    // error. Blanks in string elements are kept, unlike those around numbers.
    if (is(e, "string")) return String::create(e->GetText() ? e->GetText() : "");
    if (is(e, "integer") || is(e, "real") || is(e, "date") || is(e, "data")) return String::create(trimmed(e->GetText()));
    if (is(e, "true")) return String::create("1");
    if (is(e, "false")) return String::create("0");
    // An unknown element name is an error that fails the whole document.
    return nullptr;
}

// Works character by character, so ampersands it adds are not escaped again: a<b&c becomes
// a&lt;b&amp;c. Quotes can stay as they are, since the text goes only between tags, never into
// attributes.
void appendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
}

void appendObject(std::string& out, const Object* o, int depth) {
    const std::string indent(static_cast<std::size_t>(depth), '\t');
    if (auto dict = dynamic_cast<const Dictionary*>(o)) {
        out += indent + "<dict>\n";
        for (const auto& entry : *dict) {
            out += indent + "\t<key>";
            appendEscaped(out, entry.first);
            out += "</key>\n";
            // Values sit one tab deeper than their dictionary, level with their keys.
            appendObject(out, entry.second.get(), depth + 1);
        }
        out += indent + "</dict>\n";
    } else if (auto array = dynamic_cast<const Array*>(o)) {
        out += indent + "<array>\n";
        for (const auto& item : *array) appendObject(out, item.get(), depth + 1);
        out += indent + "</array>\n";
    } else {
        out += indent + "<string>";
        // Whatever is neither dictionary nor array is turned to text by readString.
        appendEscaped(out, readString(o));
        out += "</string>\n";
    }
}
}  // namespace

Object* parseText(const std::string& xml) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) return nullptr;
    const XMLElement* top = doc.RootElement();
    // The plist wrapper is optional: a document whose root is directly a dict or array is accepted
    // too. A bare scalar at the top is refused.
    if (top && is(top, "plist")) top = top->FirstChildElement();
    if (!top || !(is(top, "dict") || is(top, "array"))) return nullptr;
    return convert(top);
}

Object* readFile(const std::string& name) {
    std::string xml;
    if (!FileUtils::instance().getFileData(name, xml)) {
        log("plist: cannot read %s", name.c_str());
        return nullptr;
    }
    Object* root = parseText(xml);
    if (!root) log("plist: %s is not a readable property list", name.c_str());
    return root;
}

// Casting null gives null, so an unreadable file and a top object of the other kind look alike to
// the caller; only the former is logged.
Dictionary* readDictionary(const std::string& name) { return dynamic_cast<Dictionary*>(readFile(name)); }
Array* readArray(const std::string& name) { return dynamic_cast<Array*>(readFile(name)); }

std::string toText(const Object* root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\">\n";
    appendObject(out, root, 0);
    out += "</plist>\n";
    return out;
}

bool writeFile(const Object* root, const std::string& path, unsigned mode) {
    return FileUtils::instance().writeToFile(toText(root), path, mode);
}

}  // namespace plist
}  // namespace eng
