#pragma once
// A readable account of a watched battle, one line a playback step: the golden logs the battle
// tests compare their runs with are transcripts written by the simulator.
#include <string>

namespace battle {
class Battle;
struct PlaybackRecord;
}  // namespace battle

namespace battlesim {

class Transcript {
public:
    // The round's heads-up and its placements, before the fight.
    void round(const battle::Battle& battle);
    // Every step the fight queued.
    void fight(const battle::Battle& battle);
    void end(const battle::Battle& battle);
    const std::string& text() const { return text_; }

private:
    std::string text_;
    void line(const std::string& text) { text_ += text + "\n"; }
    static std::string record(const battle::PlaybackRecord& record);
};

}  // namespace battlesim
