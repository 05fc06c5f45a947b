#pragma once
// Runs a real JVM on classes compiled at build time (see JavaTests.cmake) and answers its
// standard output and error, joined. The JVM always runs with -Xcheck:jni, so leaked local
// references and unchecked exceptions show up as "WARNING" lines in the output.
#include <string>
#include <utility>
#include <vector>

namespace testkit {

struct JavaRun {
    std::string java;                      // the java executable
    std::string classPath;
    std::string preload;                   // sanitizer runtimes; empty in a normal build
    std::string mainClass;
    std::vector<std::string> arguments;
    std::vector<std::string> options;      // extra JVM options, e.g. "-Dfile.encoding=UTF-8"
    std::vector<std::pair<std::string, std::string>> environment;  // extra settings (name, value)
};

struct JavaResult {
    int status = -1;  // as pclose answers it; 0 when the JVM exited cleanly
    std::string output;
};

JavaResult runJava(const JavaRun& run);

// How often `part` occurs in `text`.
std::size_t occurrences(const std::string& text, const std::string& part);

#ifdef SAGA_JAVA_CLASSES
// The JVM, classes, library and sanitizer preload the suite's build handed in, for `mainClass`;
// the library built for the suite is the first argument.
inline JavaRun suiteJavaRun(const std::string& mainClass) {
    JavaRun run;
    run.java = SAGA_JAVA;
    run.classPath = SAGA_JAVA_CLASSES;
    run.preload = SAGA_JAVA_PRELOAD;
    run.mainClass = mainClass;
    run.arguments = {SAGA_LIBRARY};
    return run;
}
#endif

}  // namespace testkit
