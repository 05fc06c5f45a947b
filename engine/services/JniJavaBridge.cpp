/*
 * Carries out a JavaCall through JNI and brings the answer back as a JavaValue. invoke gets the
 * calling thread's environment, checks the argument count, opens a local reference frame, looks up
 * class and method, converts the arguments, makes the call and converts the answer. Each step
 * depends on the one before it, and a failure at any of them returns false with the result
 * unwritten. Text crosses as UTF-16 through the converters here. Returned objects are wrapped in
 * JniObject, the one kind of object that can be passed back into a call.
 */
#include "engine/services/JniJavaBridge.h"

#include <vector>

#include "engine/base/Log.h"

namespace eng {
namespace {
// Set by attachVM and read through javaVM; each bridge keeps its own pointer and does not look
// here.
JavaVM* storedVM = nullptr;

// A Java object kept across calls through a global reference.
class JniObject : public JavaObject {
public:
    // Takes over a global reference, which unlike a local one stays usable on other threads and
    // after the call's frame is popped.
    JniObject(std::string cls, JavaVM* vm, jobject global) : JavaObject(std::move(cls)), vm_(vm), ref_(global) {}
    ~JniObject() override {
        JNIEnv* env = nullptr;
        if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK) env->DeleteGlobalRef(ref_);
    }
    jobject ref() const { return ref_; }

private:
    JavaVM* vm_;
    jobject ref_;
};

// Clears a pending exception; the ones thrown by called Java code are printed first.
bool clearException(JNIEnv* env, bool describe = true) {
    // Most JNI functions must not be called while an exception is pending, so invoke runs this
    // after its look-ups and after the Java call.
    if (!env->ExceptionCheck()) return false;
    if (describe) env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// Writes standard UTF-8, with four bytes above U+FFFF, where JNI's modified UTF-8 would use two
// three-byte surrogates. U+00E9 becomes C3 A9.
void appendUtf8(std::string* out, char32_t c) {
    if (c < 0x80) {
        *out += static_cast<char>(c);
    } else if (c < 0x800) {
        *out += static_cast<char>(0xC0 | (c >> 6));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out += static_cast<char>(0xE0 | (c >> 12));
        *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out += static_cast<char>(0xF0 | (c >> 18));
        *out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes UTF-8; malformed sequences become U+FFFD.
std::vector<jchar> utf8ToUtf16(const std::string& text) {
    std::vector<jchar> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        char32_t c = s[i];
        std::size_t extra = 0;
        if (c >= 0xF0 && c < 0xF8) { c &= 0x07; extra = 3; }
        else if (c >= 0xE0) { c &= 0x0F; extra = 2; }
        else if (c >= 0xC0) { c &= 0x1F; extra = 1; }
        else if (c >= 0x80) { c = 0xFFFD; }
        if (c >= 0xF8 && extra == 0) c = 0xFFFD;
        ++i;
        bool ok = true;
        for (std::size_t k = 0; k < extra; ++k, ++i) {
            // The byte that breaks a sequence is not consumed, so it is decoded next as a
            // character of its own: C3 41 gives U+FFFD and then 'A'.
            if (i >= n || (s[i] & 0xC0) != 0x80) { ok = false; break; }
            c = (c << 6) | (s[i] & 0x3F);
        }
        // Surrogate code points are refused because they have meaning only as halves of a UTF-16
        // pair.
        if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        // Above the BMP, 20 bits are split over two units: U+1F600 leaves F600, whose upper ten
        // bits give D83D and lower ten DE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<jchar>(0xD800 + (c >> 10)));
            out.push_back(static_cast<jchar>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<jchar>(c));
        }
    }
    return out;
}

// Fills one JNI argument from a value; false when the value does not fit the type.
bool toJValue(JNIEnv* env, const std::string& type, const JavaValue& value, jvalue* out) {
    using K = JavaValue::Kind;
    // The signature, not the value's kind, picks the jvalue field. Integral values fit every
    // numeric type and are narrowed by the cast, while a Float or Double is refused for an
    // integral parameter.
    switch (type[0]) {
    case 'Z': if (!value.isIntegral()) return false; out->z = value.integer ? JNI_TRUE : JNI_FALSE; return true;
    case 'B': if (!value.isIntegral()) return false; out->b = static_cast<jbyte>(value.integer); return true;
    case 'C': if (!value.isIntegral()) return false; out->c = static_cast<jchar>(value.integer); return true;
    case 'S': if (!value.isIntegral()) return false; out->s = static_cast<jshort>(value.integer); return true;
    case 'I': if (!value.isIntegral()) return false; out->i = static_cast<jint>(value.integer); return true;
    case 'J': if (!value.isIntegral()) return false; out->j = static_cast<jlong>(value.integer); return true;
    case 'F': out->f = static_cast<jfloat>(value.isIntegral() ? value.integer : value.real);
              return value.isIntegral() || value.kind == K::Float || value.kind == K::Double;
    case 'D': out->d = value.isIntegral() ? static_cast<double>(value.integer) : value.real;
              return value.isIntegral() || value.kind == K::Float || value.kind == K::Double;
    default: break;
    }
    if (value.kind == K::String && (type == "Ljava/lang/String;" || type == "Ljava/lang/Object;" ||
                                    type == "Ljava/lang/CharSequence;")) {
        // This is a new local reference; the frame opened in invoke releases it.
        out->l = JniJavaBridge::newJavaString(env, value.text);
        return true;
    }
    if (value.kind == K::Object) {
        // Null fits any object or array parameter.
        if (!value.object) { out->l = nullptr; return true; }
        // An object made by another kind of bridge holds no jobject, so it cannot be passed.
        const auto* held = dynamic_cast<const JniObject*>(value.object.get());
        if (!held) return false;
        // The reference is borrowed: the JavaValue in the call's arguments keeps its owner alive
        // until the call is over.
        out->l = held->ref();
        return true;
    }
    return false;
}

// Pops the local frame however the call ends, releasing every local reference it made.
struct LocalFrame {
    explicit LocalFrame(JNIEnv* e) : env(e) {}
    // A pop must match a successful push, hence the flag: when PushLocalFrame fails there is no
    // frame of ours to pop.
    ~LocalFrame() { if (pushed) env->PopLocalFrame(nullptr); }
    JNIEnv* env;
    bool pushed = false;
};
}  // namespace

void JniJavaBridge::attachVM(JavaVM* vm) {
    storedVM = vm;
    // A null VM clears the stored pointer but leaves the current bridge installed.
    if (vm) JavaBridge::setCurrent(std::make_shared<JniJavaBridge>(vm));
}

JavaVM* JniJavaBridge::javaVM() { return storedVM; }

JNIEnv* JniJavaBridge::env() const {
    if (!vm_) return nullptr;
    JNIEnv* env = nullptr;
    // A JNIEnv belongs to one thread, so it is asked for on each call and must not be cached in
    // the bridge.
    const jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (state == JNI_OK) return env;
    if (state == JNI_EDETACHED && vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK)
        return env;
    return nullptr;
}

jstring JniJavaBridge::newJavaString(JNIEnv* env, const std::string& utf8) {
    // NewString takes UTF-16 and a length, so embedded zeros survive; NewStringUTF would expect
    // modified UTF-8 ending at a zero.
    const std::vector<jchar> units = utf8ToUtf16(utf8);
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

std::string JniJavaBridge::fromJavaString(JNIEnv* env, jstring text) {
    std::string out;
    if (!text) return out;
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    // Null means the VM could not provide the characters; the exception it leaves pending makes
    // invoke return false.
    if (!units) return out;
    for (jsize i = 0; i < length; ++i) {
        char32_t c = units[i];
        // A high unit followed by a low one is joined into one character: D83D DE00 gives 10000 +
        // F400 + 200 = 1F600, all in hex. The extra step of i skips the low half.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A lone surrogate has no valid UTF-8 form.
            c = 0xFFFD;
        }
        appendUtf8(&out, c);
    }
    env->ReleaseStringChars(text, units);
    return out;
}

bool JniJavaBridge::invoke(const JavaCall& call, JavaValue* result) {
    JNIEnv* env = this->env();
    if (!env) return false;
    std::vector<std::string> types;
    // The Call...MethodA functions get no array length and read as many values as the signature
    // names, so the counts must agree before the call.
    if (!javaParameterTypes(call.signature, &types) || types.size() != call.args.size()) {
        log("JNI: bad signature or argument count for %s.%s%s", call.className.c_str(),
            call.method.c_str(), call.signature.c_str());
        return false;
    }
    LocalFrame frame(env);
    // Asks for one local reference per parameter and eight more, so two parameters ask for 10.
    if (env->PushLocalFrame(static_cast<jint>(types.size()) + 8) != JNI_OK) {
        clearException(env);
        return false;
    }
    frame.pushed = true;

    jobject target = nullptr;
    jclass cls = nullptr;
    if (call.isStatic()) {
        cls = env->FindClass(call.className.c_str());
    } else {
        const auto* held = dynamic_cast<const JniObject*>(call.object.get());
        if (!held) return false;
        target = held->ref();
        // Instance calls search the object's run-time class; className then serves only the log
        // messages.
        cls = env->GetObjectClass(target);
    }
    const bool classThrew = clearException(env, false);  // always clear: a failed look-up leaves one pending
    if (!cls || classThrew) {
        log("JNI: class %s not found", call.className.c_str());
        return false;
    }
    const jmethodID method = call.isStatic()
        ? env->GetStaticMethodID(cls, call.method.c_str(), call.signature.c_str())
        : env->GetMethodID(cls, call.method.c_str(), call.signature.c_str());
    // Look-ups clear quietly, so an absent class or method costs one log line and no stack trace.
    const bool methodThrew = clearException(env, false);
    if (!method || methodThrew) {
        log("JNI: method %s.%s%s not found", call.className.c_str(), call.method.c_str(),
            call.signature.c_str());
        return false;
    }

    std::vector<jvalue> args(types.size());
    for (std::size_t i = 0; i < types.size(); ++i)
        if (!toJValue(env, types[i], call.args[i], &args[i])) {
            log("JNI: argument %zu of %s.%s does not fit %s", i, call.className.c_str(),
                call.method.c_str(), types[i].c_str());
            return false;
        }
    const jvalue* a = args.empty() ? nullptr : args.data();
    const bool isStatic = call.isStatic();
    JavaValue answer;
    switch (javaReturnKind(call.signature)) {
    case 'V':
        if (isStatic) env->CallStaticVoidMethodA(cls, method, a); else env->CallVoidMethodA(target, method, a);
        break;
    case 'Z':
        answer = JavaValue::ofBool(isStatic ? env->CallStaticBooleanMethodA(cls, method, a)
                                            : env->CallBooleanMethodA(target, method, a));
        break;
    case 'B':
        // Byte, char, short and int answers all widen to int and get Kind::Int.
        answer = JavaValue(isStatic ? env->CallStaticByteMethodA(cls, method, a) : env->CallByteMethodA(target, method, a));
        break;
    case 'C':
        answer = JavaValue(isStatic ? env->CallStaticCharMethodA(cls, method, a) : env->CallCharMethodA(target, method, a));
        break;
    case 'S':
        answer = JavaValue(isStatic ? env->CallStaticShortMethodA(cls, method, a) : env->CallShortMethodA(target, method, a));
        break;
    case 'I':
        answer = JavaValue(isStatic ? env->CallStaticIntMethodA(cls, method, a) : env->CallIntMethodA(target, method, a));
        break;
    case 'J':
        answer = JavaValue::ofLong(isStatic ? env->CallStaticLongMethodA(cls, method, a) : env->CallLongMethodA(target, method, a));
        break;
    case 'F':
        answer = JavaValue::ofFloat(isStatic ? env->CallStaticFloatMethodA(cls, method, a) : env->CallFloatMethodA(target, method, a));
        break;
    case 'D':
        answer = JavaValue::ofDouble(isStatic ? env->CallStaticDoubleMethodA(cls, method, a) : env->CallDoubleMethodA(target, method, a));
        break;
    default: {  // objects and arrays
        jobject returned = isStatic ? env->CallStaticObjectMethodA(cls, method, a)
                                    : env->CallObjectMethodA(target, method, a);
        // Checked before the answer is touched, because converting the string or making a global
        // reference is not allowed with an exception pending.
        if (clearException(env)) return false;
        const std::string returnClass = javaReturnClass(call.signature);
        if (returnClass == "java/lang/String") {
            // A null Java string becomes empty text, so callString then answers "" and not its
            // fallback.
            answer = JavaValue(fromJavaString(env, static_cast<jstring>(returned)));
        } else if (returned) {
            // The global reference is needed because the frame releases the local one on return.
            // The name is the declared return type, and is empty for arrays, which javaReturnClass
            // does not name.
            answer = JavaValue::ofObject(std::make_shared<JniObject>(returnClass, vm_, env->NewGlobalRef(returned)));
        } else {
            answer = JavaValue::ofObject(nullptr);
        }
        break;
    }
    }
    // Catches exceptions from primitive and void calls and from converting an object answer. The
    // result is written only after this, so a failed call leaves it as it was.
    if (clearException(env)) return false;
    if (result) *result = std::move(answer);
    return true;
}

}  // namespace eng
