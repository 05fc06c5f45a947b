// Real zip packages read with minizip's unzip as the updater uses it, the fixture writers and
// the loopback server's own scripting.
#include <gtest/gtest.h>

#include <httplib.h>
#include <minizip/unzip.h>
#include <tinyxml2.h>

#include <cstdlib>
#include <map>

#include "ScratchFolder.h"
#include "support/FixtureWriter.h"
#include "support/TestServer.h"
#include "support/Wait.h"
#include "support/ZipBuilder.h"

namespace {

// Every entry of an archive: name -> bytes (folders with empty bytes), in archive order.
std::vector<std::pair<std::string, std::string>> unpackAll(const std::string& path) {
    std::vector<std::pair<std::string, std::string>> entries;
    unzFile zip = unzOpen(path.c_str());
    // An archive that cannot be opened yields an empty list; callers notice it through their
    // checks on the entries.
    if (!zip) return entries;
    unz_global_info global;
    EXPECT_EQ(unzGetGlobalInfo(zip, &global), UNZ_OK);
    for (uLong i = 0; i < global.number_entry; ++i) {
        char name[513];
        unz_file_info info;
        EXPECT_EQ(unzGetCurrentFileInfo(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0), UNZ_OK);
        std::string bytes;
        EXPECT_EQ(unzOpenCurrentFile(zip), UNZ_OK);
        char buffer[8192];
        int n;
        while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
        // Zero means the entry ended normally, while a negative value is a minizip error that
        // would also have stopped the loop.
        EXPECT_EQ(n, 0);
        unzCloseCurrentFile(zip);
        entries.emplace_back(name, bytes);
        // Stepping on from the last entry returns an end-of-list code instead of UNZ_OK, so that
        // step is left out.
        if (i + 1 < global.number_entry) {
            EXPECT_EQ(unzGoToNextFile(zip), UNZ_OK);
        }
    }
    unzClose(zip);
    return entries;
}

TEST(Zip, PackageBuiltByTheKitUnpacksWithMinizip) {
    ScratchFolder scratch;
    // Larger than the 8192-byte read buffer, so unpacking it takes several passes of the read
    // loop.
    const std::string big(20000, 'x');
    ASSERT_TRUE(testkit::ZipBuilder().folder("WorldUI").file("WorldUI/a.txt", "alpha").file("top.bin", big)
                    .write(scratch.file("pack.zip")));
    const auto entries = unpackAll(scratch.file("pack.zip"));
    ASSERT_EQ(entries.size(), 3u);
    // The folder was added as "WorldUI" and is stored with a trailing slash, which is how zip
    // marks directories. Entries keep the order in which they were added.
    EXPECT_EQ(entries[0].first, "WorldUI/");
    EXPECT_EQ(entries[1], std::make_pair(std::string("WorldUI/a.txt"), std::string("alpha")));
    EXPECT_EQ(entries[2].second, big);
}

TEST(Zip, ArchiveMadeByTheZipToolUnpacksToo) {
    ScratchFolder scratch;
    testkit::FixtureWriter files(scratch.file("src"));
    ASSERT_TRUE(files.writeBytes("Res/one.txt", "first"));
    // Changing into src first makes the stored names relative, "Res/one.txt" and not a path under
    // /tmp; -r also adds an entry for the folder itself. Needs the zip command on the machine.
    const std::string command = "cd " + scratch.file("src") + " && zip -qr " + scratch.file("tool.zip") + " Res";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Looked up by name, so the test does not depend on the order in which the tool stores its
    // entries.
    std::map<std::string, std::string> byName;
    for (const auto& entry : unpackAll(scratch.file("tool.zip"))) byName[entry.first] = entry.second;
    EXPECT_EQ(byName.count("Res/"), 1u);
    EXPECT_EQ(byName["Res/one.txt"], "first");
}

// The text of a key's value inside a plist <dict>.
const tinyxml2::XMLElement* valueOf(const tinyxml2::XMLElement* dict, const std::string& key) {
    // A plist dict lists keys and values as alternating siblings, so a key's value is the element
    // right after it. Only direct children are searched: keys inside a nested dict need a second
    // call on that dict. The result is null when the key is absent, and a caller that chains on it
    // relies on the key being there.
    for (auto* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key"))
        if (k->GetText() && key == k->GetText()) return k->NextSiblingElement();
    return nullptr;
}

TEST(FixtureWriter, ConfigurationPlistHasTheSectionsTheStartUpReads) {
    ScratchFolder scratch;
    testkit::FixtureWriter files(scratch.path());
    testkit::ConfigurationFixture config;
    config.serverType = "android_test";
    config.versionNumber = "54";
    config.serverUrl = "http://127.0.0.1:1234/";
    ASSERT_TRUE(files.writeConfiguration(config));

    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(files.path("configuration.plist").c_str()), tinyxml2::XML_SUCCESS);
    const auto* root = doc.FirstChildElement("plist")->FirstChildElement("dict");
    const auto* publish = valueOf(root, "publishParametersModify_APP");
    ASSERT_NE(publish, nullptr);
    EXPECT_STREQ(valueOf(publish, "serverreType")->GetText(), "android_test");
    EXPECT_STREQ(valueOf(publish, "version_number")->GetText(), "54");
    // The version is written as a string element although it consists of digits.
    EXPECT_STREQ(valueOf(publish, "version_number")->Name(), "string");
    // The server type doubles as a section name: "android_test" under the publish parameters leads
    // to the section of that name, which holds the server address.
    EXPECT_STREQ(valueOf(valueOf(root, "android_test"), "server_url")->GetText(), "http://127.0.0.1:1234/");
    EXPECT_NE(valueOf(valueOf(root, "serverrequest_urgent"), "server_url"), nullptr);
}

TEST(FixtureWriter, TextTablesEscapeAndScrambledTablesGoThroughTheGivenScrambler) {
    ScratchFolder scratch;
    testkit::FixtureWriter files(scratch.path());
    // The value mixes a format specifier, angle brackets and an ampersand; it has to be escaped in
    // the file and come back from the parser unchanged.
    ASSERT_TRUE(files.writeLanguageTable({{"hello", "你好 <%s> & co"}}));
    ASSERT_TRUE(files.writeHelpTexts({{"fstUnlockLv", "12"}}));
    ASSERT_TRUE(files.writeGameConfig({{"key", "1"}}));
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(files.path("OtherPic/kqLanguage.plist").c_str()), tinyxml2::XML_SUCCESS);
    EXPECT_STREQ(valueOf(doc.FirstChildElement("plist")->FirstChildElement("dict"), "hello")->GetText(), "你好 <%s> & co");

    const auto minusThree = [](const std::string& plain) {
        std::string out = plain;
        for (auto& c : out) c = static_cast<char>(static_cast<unsigned char>(c) - 3);
        return out;
    };
    ASSERT_TRUE(files.writeScrambledTable("WorldUI/MainUIPSJ.pvr.ccz", "{\"a\":1}", minusThree));
    // The writer stores exactly what the scrambler returned, with no plist wrapped around it.
    EXPECT_EQ(scratch.read("WorldUI/MainUIPSJ.pvr.ccz"), minusThree("{\"a\":1}"));
}

TEST(TestServer, QueuedRepliesComeFirstThenTheStandingOneAndFilesAreServed) {
    testkit::TestServer server;
    ScratchFolder scratch;
    testkit::FixtureWriter files(scratch.path());
    // The explicit length of 9 counts the two control bytes after PK, the space and the four
    // letters.
    ASSERT_TRUE(files.writeBytes("p.zip", std::string("PK\x03\x04 data", 9)));
    // Registered before the queued replies, yet served after them: the queue is used up first,
    // then this one answers.
    server.reply("x", testkit::Reply::text("standing"));
    server.enqueue("x", testkit::Reply::text("first"));
    server.enqueue("x", testkit::Reply::text("second", 500));
    server.serveFile("downloadrs?filename=p.zip", scratch.file("p.zip"));

    // The library's own client keeps this test independent of the engine's HTTP client.
    httplib::Client client("127.0.0.1", server.port());
    // Joins body and status so that one comparison checks both; a failed connection becomes "no
    // answer" and does not dereference an empty result.
    const auto get = [&](const std::string& target) {
        const auto res = client.Get(("/" + target).c_str());
        return res ? res->body + " " + std::to_string(res->status) : std::string("no answer");
    };
    EXPECT_EQ(get("x"), "first 200");
    EXPECT_EQ(get("x"), "second 500");
    EXPECT_EQ(get("x"), "standing 200");
    EXPECT_EQ(get("downloadrs?filename=p.zip"), std::string("PK\x03\x04 data", 9) + " 200");
    // The query belongs to the served target, so another filename does not match and gets the
    // server's own "no reply" text, of which only the first 8 characters are compared.
    EXPECT_EQ(get("downloadrs?filename=q.zip").substr(0, 8), "no reply");
    EXPECT_EQ(server.count("x"), 3u);
    // Requests are looked up by path without the query, and one that had no scripted reply is
    // recorded too.
    EXPECT_EQ(server.last("downloadrs").query, "filename=q.zip");
}

}  // namespace
