#pragma once
// The application object: brings the game up when the engine runs it, follows the activity to
// the background and back, and asks before the game closes. Created once, by the renderer's
// init entry, and kept for the process.
#include <string>

#include "engine/base/Values.h"
#include "engine/platform/Application.h"

class AppDelegate : public eng::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override = default;

    // The launch: share kit, cookie jar, design size, configuration, frame rate, download
    // folder, shared globals, spinner frames, texture key, rule table, channel SDK, first scene.
    bool applicationDidFinishLaunching() override;
    // Shows the pending share's success once, then pauses the music.
    void applicationDidEnterBackground() override;
    // Follows up a pending web payment, shows the channel's tool bar, resumes the music.
    void applicationWillEnterForeground() override;
    // The quit confirmation.
    virtual void applicationCloseGame();

    // The share kit with its two platform configurations.
    void initPlatformConfig();
    // Creates "Res" in the writable folder, empties it when the stored resource version is
    // older than this build's, and puts it first in the search paths.
    void createDownDir();
    // Empties the folder at the full path `path`, depth first; entries are listed on standard
    // output indented by `indent`. The folder itself stays.
    void dfsFolder(const std::string& path, int indent);

private:
    // Leaves the folder being emptied; the outermost call releases the stack.
    void popFolder(bool releaseStack);

    // Full paths of the folders being emptied, innermost last (null when not emptying).
    eng::RefPtr<eng::Array> folderStack_;
};
