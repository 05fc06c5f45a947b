#pragma once
// printf-style formatting of texts shipped as data (the language table, replaceable by a
// downloaded package). Only the conversions the entries use are understood, and each must meet
// an argument of its kind; anything else is refused, so a bad entry can never read memory.
//   %d  an integer          %0Nd an integer zero-padded to N digits (N = 1..99)
//   %s  a text              %.Nf a floating-point number with N decimals (N = 0..99)
//   %%  a percent sign
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Values.h"

class CheckedFormat {
public:
    class Arg {
    public:
        enum class Kind { Integer, Floating, Text };

        template <class T, std::enable_if_t<std::is_integral<T>::value, int> = 0>
        Arg(T v) : kind_(Kind::Integer), integer_(static_cast<long long>(v)) {}
        template <class T, std::enable_if_t<std::is_floating_point<T>::value, int> = 0>
        Arg(T v) : kind_(Kind::Floating), floating_(static_cast<double>(v)) {}
        Arg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}
        Arg(const std::string& v) : kind_(Kind::Text), text_(v) {}
        Arg(const eng::String* v) : kind_(Kind::Text), text_(v ? v->str() : "") {}

        Kind kind() const { return kind_; }
        long long integer() const { return integer_; }
        double floating() const { return floating_; }
        const std::string& text() const { return text_; }

    private:
        Kind kind_;
        long long integer_ = 0;
        double floating_ = 0;
        std::string text_;
    };

    // The longest result; a longer one is cut to this many bytes.
    static constexpr std::size_t kMaxLength = 16384;

    // True and the formatted text in `out` when every conversion is known and meets an argument
    // of its kind and every argument is used; false (and `out` untouched) otherwise.
    static bool format(const std::string& pattern, const std::vector<Arg>& args, std::string& out);
    // The formatted text of a pattern the game itself holds; empty when it is refused.
    static std::string formatted(const std::string& pattern, const std::vector<Arg>& args);
};
