// The download folder "Res": downloaded resource packages land there and are found before the
// app package's own files, so it is emptied whenever this build is newer than its content.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "App/AppDelegate.h"
#include "Frame/Globals.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/SoundEngine.h"

namespace {
constexpr const char* kDownloadFolder = "Res";
constexpr const char* kResourceVersionKey = "res_version_number";
constexpr int kVersionsPerBuild = 100;
// Others may read the downloaded files, but only the game may change what it loads first.
constexpr mode_t kDownloadFolderMode = 0755;
constexpr int kSubfolderIndent = 4;

constexpr const char* kSoundSwitchKey = "gameSoundSwitch_bool_key";
constexpr const char* kWelcomeEffect = "Music/welcome.wav";

bool canOpenFolder(const std::string& path) {
    DIR* dir = opendir(path.c_str());
    if (!dir) return false;
    closedir(dir);
    return true;
}

// Opens the folder itself, never the target of a symbolic link put in its place.
DIR* openFolderNoFollow(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return nullptr;
    DIR* dir = fdopendir(fd);
    if (!dir) close(fd);
    return dir;
}

// A stored version that is missing, unreadable or older than this build's asks for emptying.
bool storedVersionIsCurrent(const std::string& stored, int buildVersion) {
    if (stored.empty()) return false;
    return std::atoi(stored.c_str()) >= buildVersion;
}
}  // namespace

void AppDelegate::createDownDir() {
    pathToSave = eng::FileUtils::instance().writablePath() + kDownloadFolder;
    if (!canOpenFolder(pathToSave) && mkdir(pathToSave.c_str(), kDownloadFolderMode) != 0)
        eng::log("can not create dir %s", pathToSave.c_str());

    eng::UserDefault& store = eng::UserDefault::instance();
    const int buildVersion = GLOBAL_VERSION_NUMBER * kVersionsPerBuild;
    if (!storedVersionIsCurrent(store.getStringForKey(kResourceVersionKey), buildVersion)) {
        // Emptied before the new version is stored, so an interrupted emptying runs again.
        folderStack_ = eng::Array::create();
        folderStack_->addObject(eng::String::create(pathToSave));
        dfsFolder(pathToSave, 0);
        folderStack_.reset();
        store.setStringForKey(kResourceVersionKey, std::to_string(buildVersion));
        store.flush();
    }
    eng::FileUtils::instance().addSearchPath(pathToSave, true);
}

void AppDelegate::dfsFolder(const std::string& path, int indent) {
    if (eng::UserDefault::instance().getBoolForKey(kSoundSwitchKey, true))
        eng::SoundEngine::instance().playEffect(kWelcomeEffect);

    // Called on its own, the folder is its own stack; the caller pushed it otherwise.
    const bool ownStack = !folderStack_;
    if (ownStack) {
        folderStack_ = eng::Array::create();
        folderStack_->addObject(eng::String::create(path));
    }
    DIR* dir = openFolderNoFollow(path);
    if (!dir) {
        std::fprintf(stderr, "cannot open directory: %s\n", path.c_str());
        popFolder(ownStack);
        return;
    }

    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string full = path + "/" + name;
        struct stat info;
        // lstat: a symbolic link is an entry of its own, removed without touching its target.
        const bool isFolder = lstat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        if (isFolder) {
            std::printf("%*s%s/\n", indent, "", name.c_str());
            folderStack_->addObject(eng::String::create(full));
            dfsFolder(full, indent + kSubfolderIndent);
            if (rmdir(full.c_str()) != 0) eng::log("can not remove dir");
        } else {
            std::printf("%*s%s\n", indent, "", name.c_str());
            if (unlink(full.c_str()) != 0) eng::log("can not remove file %s", full.c_str());
        }
    }

    popFolder(ownStack);
    closedir(dir);
}

void AppDelegate::popFolder(bool releaseStack) {
    if (!folderStack_->empty()) folderStack_->removeLastObject();
    if (releaseStack) folderStack_.reset();
}
