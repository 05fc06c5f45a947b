#include "Frame/GlobalHelpers.h"

#include <cmath>
#include <cstdio>

#include "Frame/Globals.h"
#include "Frame/NumberedName.h"
#include "Frame/TableRow.h"
#include "engine/base/Log.h"
#include "engine/platform/PlistReader.h"

namespace {
constexpr const char* kGameConfigFile = "OtherPic/gameConfig.plist";
constexpr const char* kLanguageFile = "OtherPic/kqLanguage.plist";
constexpr const char* kMissingSetting = "-1";

bool isNumber(const eng::Object* o) {
    return dynamic_cast<const eng::Double*>(o) || dynamic_cast<const eng::Float*>(o) ||
           dynamic_cast<const eng::Integer*>(o) || dynamic_cast<const eng::Bool*>(o);
}

// A copy of a string or number value, exactly; null for other kinds.
eng::Object* copyScalar(const eng::Object* o) {
    if (auto s = dynamic_cast<const eng::String*>(o)) return eng::String::create(s->str());
    if (auto d = dynamic_cast<const eng::Double*>(o)) return eng::Double::create(d->value());
    if (auto f = dynamic_cast<const eng::Float*>(o)) return eng::Float::create(f->value());
    if (auto i = dynamic_cast<const eng::Integer*>(o)) return eng::Integer::create(i->value());
    if (auto b = dynamic_cast<const eng::Bool*>(o)) return eng::Bool::create(b->value());
    return nullptr;
}

// A number cut to its whole part, toward zero.
eng::Object* truncatedNumber(const eng::Object* o) {
    // 2.7 becomes 2 and -2.7 becomes -2; the object keeps its number type.
    if (auto d = dynamic_cast<const eng::Double*>(o)) return eng::Double::create(std::trunc(d->value()));
    if (auto f = dynamic_cast<const eng::Float*>(o)) return eng::Float::create(std::trunc(f->value()));
    return copyScalar(o);
}

// Numbers inside arrays lose their fraction here, while those directly in a dictionary are copied
// exactly. A null result makes the caller drop the item, which happens to empty nested
// dictionaries but not to empty nested arrays.
eng::Object* convertedArrayItem(const eng::Object* item) {
    if (auto d = dynamic_cast<const eng::Dictionary*>(item)) return copyOtherDic(d);
    if (auto a = dynamic_cast<const eng::Array*>(item)) return copyOtherArray(a);
    if (isNumber(item)) return truncatedNumber(item);
    return copyScalar(item);
}

eng::Dictionary* loadPlistOnce(eng::RefPtr<eng::Dictionary>& global, const char* file) {
    // A failed read stores an empty dictionary, so it is logged once and not tried again. The
    // global owns the table; callers must not release the returned pointer.
    if (!global) {
        eng::Dictionary* table = eng::plist::readDictionary(file);
        if (!table) eng::log("读取失败: %s", file);
        global = table ? table : eng::Dictionary::create();
    }
    return global.get();
}
}  // namespace

bool isKey(const eng::Dictionary* dictionary, const std::string& key) {
    return dictionary && !dictionary->empty() && dictionary->hasKey(key);
}

// A flat copy: nested dictionaries and arrays are left out. Null or empty input gives null, so
// callers must check the result.
eng::Dictionary* copyOtherDic(const eng::Dictionary* dictionary) {
    if (!dictionary || dictionary->empty()) return nullptr;
    eng::Dictionary* copy = eng::Dictionary::create();
    for (const auto& entry : *dictionary)
        if (eng::Object* value = copyScalar(entry.second.get())) copy->setObject(value, entry.first);
    return copy;
}

// Merges into the target, replacing equal keys and keeping the others. A nested dictionary goes
// through the flat copy above, so containers inside it are lost, and an empty one is skipped.
void copyOtherDic(const eng::Dictionary* source, eng::Dictionary* target) {
    if (!source || !target) return;
    for (const auto& entry : *source) {
        const eng::Object* value = entry.second.get();
        eng::Object* copy = nullptr;
        if (auto d = dynamic_cast<const eng::Dictionary*>(value)) copy = copyOtherDic(d);
        else if (auto a = dynamic_cast<const eng::Array*>(value)) copy = copyOtherArray(a);
        else copy = copyScalar(value);
        if (copy) target->setObject(copy, entry.first);
    }
}

// Unlike the dictionary copy, this returns an empty array for null input.
eng::Array* copyOtherArray(const eng::Array* array) {
    eng::Array* copy = eng::Array::create();
    copyOtherArray(array, copy);
    return copy;
}

void copyOtherArray(const eng::Array* source, eng::Array* target) {
    if (!source || !target) return;
    for (const auto& item : *source)
        if (eng::Object* converted = convertedArrayItem(item.get())) target->addObject(converted);
}

namespace {
// The point lowered by `drop`, or unchanged (and logged) for a negative font size.
eng::Point lowered(float x, float y, float fontSize, float drop) {
    if (fontSize < 0) {
        eng::log("font size must more than zero");
        return eng::Point(x, y);
    }
    return eng::Point(x, y - drop);
}
}  // namespace

// A font size of 30 lowers the point by 4.
eng::Point gffy(float x, float y, float fontSize) { return lowered(x, y, fontSize, fontSize * 2 / 15); }
eng::Point gffy(const eng::Point& point, float fontSize) { return gffy(point.x, point.y, fontSize); }
// The text plays no part in the result. Size 30 lowers by 5 here but by 12 in the point overload
// below, so the two are not interchangeable.
eng::Point ZCPP(float x, float y, float fontSize, const std::string& /*text*/) {
    return lowered(x, y, fontSize, fontSize / 6);
}
eng::Point ZCPP(const eng::Point& point, float fontSize, const std::string& /*text*/) {
    return lowered(point.x, point.y, fontSize, fontSize * 0.4f);
}

// Both branches pass the remainder as ten-thousandths of the unit, as show_short expects.
// 123456789 splits into 1 and 2345 and gives "1.23亿"; negative numbers fall into the first branch
// and are printed in full.
std::string numConver(long long n) {
    if (n <= 9999) return std::to_string(n);
    if (n <= 99999999) return show_short(n / 10000, n % 10000, "万");
    return show_short(n / 100000000, (n % 100000000) / 10000, "亿");
}

// Keeps about three digits: two decimals after a one-digit whole, one after two digits, none from
// three digits on. 12 with rest 3456 gives "12.3", and 123 with rest 5000 rounds up to "124".
std::string show_short(long long whole, long long rest, const std::string& unit) {
    const std::string wholeText = std::to_string(whole);
    const std::string carried = std::to_string(whole + 1);
    if (wholeText.size() >= 3) return (rest > 4999 ? carried : wholeText) + unit;

    const bool tenths = wholeText.size() == 2;
    const long long fraction = tenths ? (rest + 500) / 1000 : (rest + 50) / 100;
    if (fraction == 0) return wholeText + unit;
    // Rounding can fill the fraction: 9 with rest 9960 gives 100 hundredths, which must carry to
    // "10" instead of printing "9.100".
    if (fraction >= (tenths ? 10 : 100)) return carried + unit;

    char digits[8];
    // The zero padding matters for two decimals: 5 hundredths must read ".05", not ".5".
    std::snprintf(digits, sizeof digits, tenths ? "%lld" : "%02lld", fraction);
    return wholeText + "." + digits + unit;
}

eng::String* global_getConfByKey(const std::string& key) {
    const eng::Dictionary* config = loadPlistOnce(gameConfigGlobal_dic, kGameConfigFile);
    if (auto value = config->get<eng::String>(key)) return value;
    return eng::String::create(kMissingSetting);
}

void loadLanguageTableOnce() { loadPlistOnce(languageGlobal_dic, kLanguageFile); }

// Falls back to the key itself when the entry is absent or its format does not fit the arguments,
// so a label still shows something traceable.
std::string langWithArgs(const std::string& key, const std::vector<CheckedFormat::Arg>& args) {
    loadLanguageTableOnce();
    const auto* entry = languageGlobal_dic->get<eng::String>(key);
    if (!entry) return key;
    std::string text;
    if (CheckedFormat::format(entry->str(), args, text)) return text;
    eng::log("语言表 %s 的格式与参数不符", key.c_str());
    return key;
}

namespace {
constexpr int kRewardGold = 10, kRewardCopper = 20, kRewardVigour = 30, kRewardCard = 40,
              kRewardElement = 50, kRewardTreasure = 60, kRewardSpecialty = 70;

struct ElementIcon {
    int element;
    const char* icon;
};
const ElementIcon kElementIcons[] = {
    {10, "InterfaceUI/ControlPic/GoldIcon.png"},
    {20, "InterfaceUI/ControlPic/WoodIcon.png"},
    {30, "InterfaceUI/ControlPic/WaterIcon.png"},
    {40, "InterfaceUI/ControlPic/FireIcon.png"},
    {50, "InterfaceUI/ControlPic/EarthIcon.png"},
};

bool isKnownCardType(int realId) { return findRow(cardGlobal_array.get(), realId) != nullptr; }

std::string elementIcon(int realId) {
    if (realId == 0) return "InterfaceUI/SettingPic/MailPic/Element5.png";
    for (const ElementIcon& row : kElementIcons)
        if (row.element == realId) return row.icon;
    return {};
}
}  // namespace

// A realId of 0 means no particular item: cards and treasures then pick a general picture by
// quantity, so type 40 with quantity 3 gives "Card3.png". An unknown card or element gives an
// empty path, which callers must expect, while an unknown type gets the general specialty picture.
std::string global_picAddress(int type, int quantity, int realId) {
    switch (type) {
        case kRewardGold: return "InterfaceUI/SettingPic/MailPic/RewardGold.png";
        case kRewardCopper: return "InterfaceUI/SettingPic/MailPic/RewardCoins.png";
        case kRewardVigour: return "InterfaceUI/SettingPic/MailPic/RewardAction.png";
        case kRewardCard:
            if (realId == 0) return numberedName("InterfaceUI/SettingPic/MailPic/Card%d.png", quantity);
            return isKnownCardType(realId) ? numberedName("OtherPic/CardsHeadPic/h%d.pvr.ccz", realId) : "";
        case kRewardElement: return elementIcon(realId);
        case kRewardTreasure:
            if (realId == 0) return numberedName("InterfaceUI/SettingPic/MailPic/MagicWeapon%d.png", quantity);
            return numberedName("OtherPic/PropPic/Prop%d.png", realId);
        case kRewardSpecialty:
            if (realId != 0) return numberedName("OtherPic/SpecialtyPic/Specialty%da.png", realId);
            return "InterfaceUI/SettingPic/MailPic/Specialty.png";
        default: return "InterfaceUI/SettingPic/MailPic/Specialty.png";
    }
}

bool isCheck_global() {
    const std::string version = GLOBAL_CHANNEL_MARK + "v" + std::to_string(GLOBAL_VERSION_NUMBER);
    eng::log("version = %s", version.c_str());
    // True when the channel mark, "v" and the version number occur together anywhere in the
    // platform's list.
    return plat_versions_string.find(version) != std::string::npos;
}
