/*
 * Formats a line into a fixed buffer, cutting it at 255 characters, and passes it to the sink.
 */
#include "RulesLog.h"

#include <cstdarg>
#include <cstdio>

namespace battle {

void writeLogLine(RulesLog& sink, const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    sink.line(text);
}

}  // namespace battle
