/*
 * Passes the battle rules' log lines to the engine log.
 */
#include "Battle/EngineRulesLog.h"

#include "engine/base/Log.h"

// With the fixed format, percent signs inside the text are printed as they are.
void EngineRulesLog::line(const std::string& text) { eng::log("%s", text.c_str()); }
