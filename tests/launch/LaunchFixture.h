#pragma once
// A fresh engine, stand-ins and globals around real resource and writable folders holding the
// files the launch reads: configuration.plist (version 54), the rule table and the spinner sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "support/FixtureWriter.h"
#include "support/FrameTestFolders.h"

class LaunchFixture : public ::testing::Test {
protected:
    static constexpr const char* kAccountServer = "http://127.0.0.1:9/account/";

    LaunchFixture();
    ~LaunchFixture() override;

    // The download folder's full path (no trailing "/").
    std::string downloadFolder() const { return folders.writablePath() + "Res"; }
    // Writes a file below the download folder; answers its full path.
    std::string writeDownloaded(const std::string& name, const std::string& content) const;
    // The rule table with the given hero-life basis.
    std::string ruleTable(int bloodBasis) const;
    // Log lines written since the fixture started.
    const std::vector<std::string>& logLines() const { return logLines_; }
    // Index of the first log line containing `text`, or -1.
    int logIndexOf(const std::string& text) const;

    FrameTestFolders folders;
    testkit::FixtureWriter resources;
    AppDelegate app;

private:
    std::vector<std::string> logLines_;
};
