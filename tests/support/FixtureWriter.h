#pragma once
// Writes the files the system reads into a test's resource root or writable folder:
// configuration.plist, the language table, help texts, the game configuration and the
// scrambled data tables. Parent folders are created as needed.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Values.h"

namespace testkit {

// Every value of configuration.plist is a string.
struct ConfigurationFixture {
    std::string serverType = "test";
    std::string versionNumber = "1";
    std::string loginMode = "0";
    std::string payMode = "0";
    std::string serverUrl = "http://127.0.0.1:9/";
    std::string strongUrl = "127.0.0.1";
    std::string strongPort = "9933";
    std::string serverGroup = "android";
    std::string urgentServerUrl = "http://127.0.0.1:9/";
};

class FixtureWriter {
public:
    // Entries in the order they are written.
    using TextTable = std::vector<std::pair<std::string, std::string>>;
    using Scrambler = std::function<std::string(const std::string& plainBytes)>;

    explicit FixtureWriter(std::string root);

    const std::string& root() const { return root_; }
    std::string path(const std::string& relative) const { return root_ + relative; }

    bool writeBytes(const std::string& relative, const std::string& bytes) const;
    bool writePlist(const std::string& relative, const eng::Object* root) const;
    // A flat dictionary of string values.
    bool writeTextPlist(const std::string& relative, const TextTable& entries) const;

    bool writeConfiguration(const ConfigurationFixture& config) const;     // "configuration.plist"
    bool writeLanguageTable(const TextTable& entries) const;               // "OtherPic/kqLanguage.plist"
    bool writeHelpTexts(const TextTable& entries) const;                   // "OtherPic/help.plist"
    bool writeGameConfig(const TextTable& entries) const;                  // "OtherPic/gameConfig.plist"
    // A data table: the JSON text's bytes passed through the table scrambler of the build.
    bool writeScrambledTable(const std::string& relative, const std::string& jsonText,
                             const Scrambler& scramble) const;

    // The dictionary that writeConfiguration writes, for tests that want to change it.
    static eng::Dictionary* configurationDictionary(const ConfigurationFixture& config);

private:
    std::string root_;
};

}  // namespace testkit
