/*
 * Flattens the three callbacks into one list of like records, so a test can check their order
 * across kinds as well as their content. Once the updater has run, finished() judges by the newest
 * record alone, while of() copies out the records of one kind.
 */
#pragma once
// An updater delegate that writes down every report and the thread it came on.
#include <string>
#include <thread>
#include <vector>

#include "Frame/MyAssetsManagerDelegateProtocol.h"
#include "engine/base/Object.h"

class RecordingUpdaterDelegate : public eng::Object, public MyAssetsManagerDelegateProtocol {
public:
    struct Report {
        std::string kind;  // "progress", "error", "success"
        // Stays 0 for a success, so read it together with kind.
        int value = 0;     // percent or error code
        std::string text;
        std::thread::id thread;
    };

    void onError(UpdaterErrorCode code) override { reports.push_back({"error", code, "", std::this_thread::get_id()}); }
    void onProgress(int percent, const std::string& text) override {
        reports.push_back({"progress", percent, text, std::this_thread::get_id()});
    }
    void onSuccess() override { reports.push_back({"success", 0, "", std::this_thread::get_id()}); }

    // A progress report that came after the end would turn this false again.
    bool finished() const {
        return !reports.empty() && (reports.back().kind == "error" || reports.back().kind == "success");
    }
    std::vector<Report> of(const std::string& kind) const {
        std::vector<Report> found;
        for (const Report& r : reports)
            if (r.kind == kind) found.push_back(r);
        return found;
    }

    std::vector<Report> reports;
};
