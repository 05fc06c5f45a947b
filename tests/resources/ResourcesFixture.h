#pragma once
// Shared set-up of the resource suite: temporary folders with the download folder "Res", a
// loopback server, a fresh director, and frame stepping that also waits for worker threads.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "Frame/Globals.h"
#include "Frame/MyAssetsManager.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "support/SceneFixture.h"
#include "support/TempDirs.h"
#include "support/TestServer.h"
#include "support/ZipBuilder.h"

class ResourcesFixture : public testkit::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        downloadFolder = dirs.writablePath() + "Res/";
        MyAssetsManager::createDirectory(downloadFolder);
        GLOBAL_SERVERURL_URL = server.base();
        serverUrl_str = server.base();
    }
    void TearDown() override {
        eng::HttpClient::destroyInstance();
        eng::MainThreadQueue::instance().drain();
        SceneFixture::TearDown();
        eng::AutoreleasePool::instance().drain();
    }

    // Steps frames of the manual clock, pausing a moment between them so that worker threads
    // (downloads, HTTP replies) get on, until `done` holds; false after 10 s of real time.
    static bool framesUntil(const std::function<bool()>& done, double realSeconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            eng::Director::instance().runFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }

    static std::string packagePath(int appVersion, int next) {
        return "downloadrs?filename=" + std::to_string(appVersion * 100) + "/" + std::to_string(next) + ".zip";
    }
    void servePackage(int appVersion, int next, const testkit::ZipBuilder& zip) {
        server.reply(packagePath(appVersion, next), testkit::Reply::bytes(zip.bytes(), "application/zip"));
    }
    static bool fileExists(const std::string& path) { return eng::FileUtils::instance().isFileExist(path); }

    testkit::TempDirs dirs;
    testkit::TestServer server;
    std::string downloadFolder;
};
