#include "support/JavaRunner.h"

#include <cstdio>

namespace testkit {

namespace {

// Single-quoted for the shell, so that paths and texts pass through unchanged.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string commandOf(const JavaRun& run) {
    std::string command;
    for (const auto& [name, value] : run.environment) command += name + "=" + quoted(value) + " ";
    // A JVM can only load a sanitizer-built library with the runtimes preloaded; it handles
    // its own segmentation faults, so the sanitizer must leave them alone.
    if (!run.preload.empty())
        command += "LD_PRELOAD=" + quoted(run.preload) +
                   " ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1 ";
    command += quoted(run.java) + " -Xcheck:jni";
    for (const std::string& option : run.options) command += " " + quoted(option);
    command += " -cp " + quoted(run.classPath) + " " + quoted(run.mainClass);
    for (const std::string& argument : run.arguments) command += " " + quoted(argument);
    return command + " 2>&1";
}

}  // namespace

JavaResult runJava(const JavaRun& run) {
    JavaResult result;
    FILE* pipe = popen(commandOf(run).c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    result.status = pclose(pipe);
    return result;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace testkit
