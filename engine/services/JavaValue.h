#pragma once
// An argument or result of a Java call: a primitive, a text (UTF-8 on the native side) or a
// Java object. The JNI signature decides how a value is passed.
#include <memory>
#include <string>

#include "engine/services/JavaObject.h"

namespace eng {

struct JavaValue {
    enum class Kind { None, Bool, Int, Long, Float, Double, String, Object };

    JavaValue() = default;
    JavaValue(int v) : kind(Kind::Int), integer(v) {}
    JavaValue(const char* v) : kind(Kind::String), text(v ? v : "") {}
    JavaValue(std::string v) : kind(Kind::String), text(std::move(v)) {}

    static JavaValue ofBool(bool v) { JavaValue j; j.kind = Kind::Bool; j.integer = v; return j; }
    static JavaValue ofLong(long long v) { JavaValue j; j.kind = Kind::Long; j.integer = v; return j; }
    static JavaValue ofFloat(float v) { JavaValue j; j.kind = Kind::Float; j.real = v; return j; }
    static JavaValue ofDouble(double v) { JavaValue j; j.kind = Kind::Double; j.real = v; return j; }
    // A null object is a value too (a Java method may answer null).
    static JavaValue ofObject(std::shared_ptr<JavaObject> o) {
        JavaValue j; j.kind = Kind::Object; j.object = std::move(o); return j;
    }

    bool isIntegral() const { return kind == Kind::Bool || kind == Kind::Int || kind == Kind::Long; }
    // Short text for logs and test messages: 5, true, "text", <org/x/Y>, null.
    std::string describe() const;

    Kind kind = Kind::None;
    long long integer = 0;
    double real = 0;
    std::string text;
    std::shared_ptr<JavaObject> object;
};

}  // namespace eng
