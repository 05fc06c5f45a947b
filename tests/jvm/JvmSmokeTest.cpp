// A real JVM loads libsaga.so: JNI_OnLoad hands the VM to the engine's bridge, and the
// library's self-test entry calls back into Java through it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Runs a command and answers its standard output and error, joined.
std::string run(const std::string& command, int* status) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    *status = pclose(pipe);
    return output;
}

std::string smokeCommand() {
    std::string command;
    const std::string preload = SMOKE_PRELOAD;
    if (!preload.empty())
        command += "LD_PRELOAD=" + preload + " ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1 ";
    command += std::string(SMOKE_JAVA) + " -Xcheck:jni -cp " + SMOKE_CLASSES +
               " org.larchfield.saga.NativeSmoke " + SMOKE_LIBRARY;
    return command;
}

TEST(JvmSmoke, LoadHookStoresTheVmAndNativeCodeCallsBackIntoJava) {
    int status = -1;
    const std::string output = run(smokeCommand(), &status);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("REPORT vm=1;"), std::string::npos) << output;
    EXPECT_NE(output.find(";twice=42;"), std::string::npos) << output;
    EXPECT_NE(output.find("TEXT_ROUND_TRIP true"), std::string::npos) << output;
    // Absent method, absent class and a throwing method answer the caller's fallback.
    EXPECT_NE(output.find(";missing=-1;noclass=-1;throws=fallback;"), std::string::npos) << output;
    // Instance methods on the object a static getter answered.
    EXPECT_NE(output.find(";greet=hello <input>;record=1"), std::string::npos) << output;
    EXPECT_NE(output.find("RECORDED 7 seven true"), std::string::npos) << output;
    // -Xcheck:jni reports leaked local references and unchecked exceptions as warnings.
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
}

}  // namespace
