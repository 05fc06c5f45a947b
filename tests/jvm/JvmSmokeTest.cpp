// A real JVM loads libsaga.so: JNI_OnLoad hands the VM to the engine's bridge, and the
// library's self-test entry calls back into Java through it.
#include <gtest/gtest.h>

#include <string>

#include "support/JavaRunner.h"

namespace {

TEST(JvmSmoke, LoadHookStoresTheVmAndNativeCodeCallsBackIntoJava) {
    const testkit::JavaResult result = testkit::runJava(testkit::suiteJavaRun("org.larchfield.saga.NativeSmoke"));
    const std::string& output = result.output;
    ASSERT_EQ(result.status, 0) << output;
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
