/*
 * Puts test files below one root folder, either as raw bytes or as engine values that PlistWriter
 * turns into XML. The named writers fix a relative path and delegate, so a language table passes
 * through writeTextPlist and writePlist. The root is set at construction and the write methods are
 * const, so they need no order of calls.
 */
#include "FixtureWriter.h"

#include <filesystem>
#include <fstream>

#include "PlistWriter.h"

namespace testkit {

// path() only concatenates, so "/tmp/a" becomes "/tmp/a/" here and "x.plist" lands at
// "/tmp/a/x.plist". An empty root stays empty; adding a slash would turn relative paths into
// absolute ones.
FixtureWriter::FixtureWriter(std::string root) : root_(std::move(root)) {
    if (!root_.empty() && root_.back() != '/') root_ += '/';
}

bool FixtureWriter::writeBytes(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path file(path(relative));
    std::error_code ignored;
    // This overload reports through the error code instead of throwing; if the folder is missing
    // afterwards, opening the file fails and the caller gets false.
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool FixtureWriter::writePlist(const std::string& relative, const eng::Object* root) const {
    return PlistWriter::writeFile(path(relative), root);
}

bool FixtureWriter::writeTextPlist(const std::string& relative, const TextTable& entries) const {
    eng::RefPtr<eng::Dictionary> dictionary(new eng::Dictionary());
    // The RefPtr took its own reference, so the one from new is given up here.
    dictionary->release();
    for (const auto& entry : entries) dictionary->setString(entry.second, entry.first);
    return writePlist(relative, dictionary.get());
}

eng::Dictionary* FixtureWriter::configurationDictionary(const ConfigurationFixture& config) {
    auto* publish = eng::Dictionary::create();
    publish->setString(config.serverType, "serverreType");
    publish->setString(config.versionNumber, "version_number");
    publish->setString(config.loginMode, "login_mode");
    publish->setString(config.payMode, "pay_mode");
    auto* section = eng::Dictionary::create();
    section->setString(config.serverUrl, "server_url");
    section->setString(config.strongUrl, "strong_url");
    section->setString(config.strongPort, "strong_port");
    section->setString(config.serverGroup, "server_group");
    auto* urgent = eng::Dictionary::create();
    urgent->setString(config.urgentServerUrl, "server_url");
    auto* root = eng::Dictionary::create();
    root->setObject(publish, "publishParametersModify_APP");
    // The section's key is the same serverType stored in the publish part: with the default,
    // "serverreType" is "test" and the addresses sit under "test".
    root->setObject(section, config.serverType);
    root->setObject(urgent, "serverrequest_urgent");
    return root;
}

bool FixtureWriter::writeConfiguration(const ConfigurationFixture& config) const {
    eng::RefPtr<eng::Dictionary> root(configurationDictionary(config));
    return writePlist("configuration.plist", root.get());
}

bool FixtureWriter::writeLanguageTable(const TextTable& entries) const {
    return writeTextPlist("OtherPic/kqLanguage.plist", entries);
}

bool FixtureWriter::writeHelpTexts(const TextTable& entries) const {
    return writeTextPlist("OtherPic/help.plist", entries);
}

bool FixtureWriter::writeGameConfig(const TextTable& entries) const {
    return writeTextPlist("OtherPic/gameConfig.plist", entries);
}

bool FixtureWriter::writeScrambledTable(const std::string& relative, const std::string& jsonText,
                                        const Scrambler& scramble) const {
    // Calling an empty std::function would throw, so without a scrambler the JSON is stored as
    // plain text.
    return writeBytes(relative, scramble ? scramble(jsonText) : jsonText);
}

}  // namespace testkit
