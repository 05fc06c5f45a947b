#pragma once
// The battle rules write their log lines into the game's log through this sink.
#include "Battle/Rules/RulesLog.h"

class EngineRulesLog : public battle::RulesLog {
public:
    void line(const std::string& text) override;
};
