/*
 * Models playback as plain state: play, stop, pause, resume and preload calls add a log line, then
 * update one music slot, the effect list or the preloaded set. Nothing advances with time, so even
 * an effect that does not loop stays listed until stopAllEffects or reset.
 */
#include "engine/services/SoundEngine.h"

namespace eng {

SoundEngine& SoundEngine::instance() {
    static SoundEngine engine;
    return engine;
}

void SoundEngine::playBackgroundMusic(const std::string& path, bool loop) {
    log_.push_back("playBackgroundMusic " + path + (loop ? " loop" : ""));
    music_ = Music{path, loop, true, false};
}

// The path and loop flag stay readable after the stop.
void SoundEngine::stopBackgroundMusic() {
    log_.push_back("stopBackgroundMusic");
    music_.playing = false;
    music_.paused = false;
}

void SoundEngine::pauseBackgroundMusic() {
    log_.push_back("pauseBackgroundMusic");
    // With no music started the call is only logged, so `paused` is never set on stopped music.
    if (music_.playing) music_.paused = true;
}

void SoundEngine::resumeBackgroundMusic() {
    log_.push_back("resumeBackgroundMusic");
    music_.paused = false;
}

unsigned SoundEngine::playEffect(const std::string& path, bool loop) {
    log_.push_back("playEffect " + path + (loop ? " loop" : ""));
    // New effects start unpaused, even right after pauseAllEffects. Ids run 1, 2, 3 and carry on
    // after stopAllEffects; only reset restarts them.
    effects_.push_back(Effect{nextEffectId_, path, loop, false});
    return nextEffectId_++;
}

void SoundEngine::pauseAllEffects() {
    log_.push_back("pauseAllEffects");
    for (auto& effect : effects_) effect.paused = true;
}

void SoundEngine::resumeAllEffects() {
    log_.push_back("resumeAllEffects");
    for (auto& effect : effects_) effect.paused = false;
}

void SoundEngine::stopAllEffects() {
    log_.push_back("stopAllEffects");
    effects_.clear();
}

void SoundEngine::preloadEffect(const std::string& path) {
    log_.push_back("preloadEffect " + path);
    preloaded_.insert(path);
}

std::vector<std::string> SoundEngine::effectPaths() const {
    std::vector<std::string> paths;
    for (const auto& effect : effects_) paths.push_back(effect.path);
    return paths;
}

void SoundEngine::reset() {
    music_ = Music{};
    effects_.clear();
    preloaded_.clear();
    log_.clear();
    nextEffectId_ = 1;
}

}  // namespace eng
