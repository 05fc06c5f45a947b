// saga-scramble: the development tool for the game's DataTable files.
//
//   saga-scramble scramble <source.json> <table file>   JSON text (checked) -> stored table
//   saga-scramble restore  <table file> <source.json>   stored table -> the JSON text, exactly
//
// The byte offset is the build's own (BuildSettings.h), so a table made here is the one the
// game's reader restores; the offset itself is never printed.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "Frame/TableCipher.h"
#include "engine/base/Json.h"

namespace {
bool readWhole(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    bytes = buffer.str();
    return !in.bad();
}

bool writeWhole(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A table is a JSON object or array at the top; anything else the game would ignore.
bool isTableJson(const std::string& text) {
    eng::Object* value = eng::json::parse(text);
    const bool ok = dynamic_cast<eng::Dictionary*>(value) || dynamic_cast<eng::Array*>(value);
    eng::AutoreleasePool::instance().drain();
    return ok;
}

int usage() {
    std::fprintf(stderr,
                 "usage: saga-scramble scramble <source.json> <table file>\n"
                 "       saga-scramble restore <table file> <source.json>\n");
    return 2;
}

int scramble(const std::string& source, const std::string& table) {
    std::string bytes;
    if (!readWhole(source, bytes)) {
        std::fprintf(stderr, "cannot read %s\n", source.c_str());
        return 1;
    }
    if (!isTableJson(bytes)) {
        std::fprintf(stderr, "%s is not a JSON object or array\n", source.c_str());
        return 1;
    }
    TableCipher().scramble(bytes);
    if (!writeWhole(table, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", table.c_str());
        return 1;
    }
    return 0;
}

int restore(const std::string& table, const std::string& source) {
    std::string bytes;
    if (!readWhole(table, bytes)) {
        std::fprintf(stderr, "cannot read %s\n", table.c_str());
        return 1;
    }
    TableCipher().restore(bytes);
    if (!isTableJson(bytes)) {
        std::fprintf(stderr, "%s does not restore to a JSON table (other build settings?)\n", table.c_str());
        return 1;
    }
    if (!writeWhole(source, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", source.c_str());
        return 1;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return usage();
    const std::string command = argv[1];
    if (command == "scramble") return scramble(argv[2], argv[3]);
    if (command == "restore") return restore(argv[2], argv[3]);
    return usage();
}
