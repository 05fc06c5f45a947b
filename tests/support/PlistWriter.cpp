/*
 * Turns a tree of engine values into XML text by recursion. toXml supplies the header and the
 * closing tag, writeValue appends one value and its children to a shared output string, and escape
 * guards keys and strings. writeFile stores the result as bytes. No state is kept between calls.
 */
#include "PlistWriter.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace testkit {

// Works on one source character at a time, so the ampersand of an inserted entity is not escaped
// again: "a<b&c" gives "a&lt;b&amp;c". Quotes can stay because the text only goes between tags,
// not into attributes.
std::string PlistWriter::escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

// The first matching cast picks the element. A null value fails the casts and appends nothing, so
// a null root gives a plist with an empty body.
void PlistWriter::writeValue(const eng::Object* value, int depth, std::string* out) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    if (const auto* d = dynamic_cast<const eng::Dictionary*>(value)) {
        *out += indent + "<dict>\n";
        for (const auto& entry : *d) {
            *out += indent + "  <key>" + escape(entry.first) + "</key>\n";
            writeValue(entry.second.get(), depth + 1, out);
        }
        *out += indent + "</dict>\n";
    } else if (const auto* a = dynamic_cast<const eng::Array*>(value)) {
        *out += indent + "<array>\n";
        for (const auto& item : *a) writeValue(item.get(), depth + 1, out);
        *out += indent + "</array>\n";
    } else if (const auto* s = dynamic_cast<const eng::String*>(value)) {
        *out += indent + "<string>" + escape(s->str()) + "</string>\n";
    } else if (const auto* i = dynamic_cast<const eng::Integer*>(value)) {
        *out += indent + "<integer>" + std::to_string(i->value()) + "</integer>\n";
    } else if (const auto* b = dynamic_cast<const eng::Bool*>(value)) {
        *out += indent + (b->value() ? "<true/>\n" : "<false/>\n");
    } else if (value && (dynamic_cast<const eng::Double*>(value) || dynamic_cast<const eng::Float*>(value))) {
        std::ostringstream number;
        // Seventeen significant digits are enough to read back the same double; the stream's
        // default of six would round 1234567.5 to 1.23457e+06.
        number.precision(17);
        number << eng::readDouble(value);
        *out += indent + "<real>" + number.str() + "</real>\n";
    }
}

std::string PlistWriter::toXml(const eng::Object* root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    writeValue(root, 0, &out);
    out += "</plist>\n";
    return out;
}

bool PlistWriter::writeFile(const std::string& path, const eng::Object* root) {
    std::error_code ignored;
    // A failure here is not fatal by itself: it shows when the stream cannot open.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream file(path, std::ios::binary);
    if (!file) return false;
    file << toXml(root);
    return static_cast<bool>(file);
}

}  // namespace testkit
