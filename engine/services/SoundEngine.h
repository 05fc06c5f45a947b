#pragma once
// The sound engine of the headless build: nothing is heard, but the state a player would hear
// (which music plays, looping or paused; which effects play or are paused) and a log of every
// call are kept for tests.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {

class SoundEngine {
public:
    struct Music {
        std::string path;
        bool loop = false;
        bool playing = false;  // started and not stopped
        bool paused = false;
    };
    struct Effect {
        unsigned id = 0;
        std::string path;
        bool loop = false;
        bool paused = false;
    };

    static SoundEngine& instance();

    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Playing and not paused.
    bool isBackgroundMusicPlaying() const { return music_.playing && !music_.paused; }

    // Answers the effect's id (never 0).
    unsigned playEffect(const std::string& path, bool loop = false);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& path);

    const Music& music() const { return music_; }
    // Effects started since the last stopAllEffects/reset, in order.
    const std::vector<Effect>& effects() const { return effects_; }
    std::vector<std::string> effectPaths() const;
    bool isPreloaded(const std::string& path) const { return preloaded_.count(path) != 0; }
    // One line per call, e.g. "playBackgroundMusic Music/a.mp3 loop", "pauseAllEffects".
    const std::vector<std::string>& callLog() const { return log_; }
    void reset();

private:
    Music music_;
    std::vector<Effect> effects_;
    std::set<std::string> preloaded_;
    std::vector<std::string> log_;
    unsigned nextEffectId_ = 1;
};

}  // namespace eng
