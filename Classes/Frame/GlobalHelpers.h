#pragma once
// Free helpers that every screen uses: dictionary tests and deep copies, number display,
// configuration and language look-ups and the per-channel feature switch. Main thread only.
// Engine objects they return are new and autoreleased unless said otherwise.
#include <string>
#include <vector>

#include "Frame/CheckedFormat.h"
#include "engine/base/Geometry.h"
#include "engine/base/Values.h"

// False for no dictionary or one without keys; otherwise whether one of its keys equals `key`.
bool isKey(const eng::Dictionary* dictionary, const std::string& key);

// A new dictionary with copies of the string and number values (nested containers left out);
// null for no dictionary or one without keys.
eng::Dictionary* copyOtherDic(const eng::Dictionary* dictionary);
// Copies every entry of `source` into `target`: strings and numbers as copies, a nested
// dictionary as copyOtherDic(nested) (skipped when that gives none), a nested array as
// copyOtherArray(nested).
void copyOtherDic(const eng::Dictionary* source, eng::Dictionary* target);
// A new array of the converted elements: strings copied, numbers truncated toward zero,
// dictionaries as copyOtherDic, arrays as copyOtherArray; other kinds left out.
eng::Array* copyOtherArray(const eng::Array* array);
void copyOtherArray(const eng::Array* source, eng::Array* target);

// Where a label of the font size goes so that its text sits on the given line: gffy lowers y by
// fontSize x 2/15; ZCPP by fontSize / 6 (x, y form) or fontSize x 0.4 (point form). The text
// takes no part. A negative font size is logged and leaves the point as it is.
eng::Point gffy(float x, float y, float fontSize);
eng::Point gffy(const eng::Point& point, float fontSize);
eng::Point ZCPP(float x, float y, float fontSize, const std::string& text);
eng::Point ZCPP(const eng::Point& point, float fontSize, const std::string& text);

// A number as display text: up to 9999 plain, then in 万 (10^4) and 亿 (10^8).
std::string numConver(long long n);
// `whole` units and `rest` ten-thousandths of a unit, shortened to at most three figures.
std::string show_short(long long whole, long long rest, const std::string& unit);

// The game setting stored under the key in "OtherPic/gameConfig.plist" (loaded on first use,
// the returned string belongs to the table), or a new string "-1" when it is missing.
eng::String* global_getConfByKey(const std::string& key);

// Loads "OtherPic/kqLanguage.plist" into languageGlobal_dic unless it is already loaded.
void loadLanguageTableOnce();
// The language-table text under the key formatted with the arguments (see CheckedFormat); the
// key itself when it is missing or when its text does not fit the arguments.
std::string langWithArgs(const std::string& key, const std::vector<CheckedFormat::Arg>& args);
template <class... Args>
std::string lang(const std::string& key, const Args&... args) {
    return langWithArgs(key, std::vector<CheckedFormat::Arg>{CheckedFormat::Arg(args)...});
}

// The icon file of a reward item (RewardType, quantity, real id); "" when there is none.
std::string global_picAddress(int type, int quantity, int realId);

// Whether the server list turned features on for this channel and version ("000003v54").
bool isCheck_global();
