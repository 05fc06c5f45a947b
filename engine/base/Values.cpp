/*
 * Implements the value objects, the lenient readers that turn any of them into a number, bool or
 * text, and the two containers. The create functions return autoreleased objects, so a caller that
 * keeps one must retain it, which the containers do through RefPtr. The readers try the concrete
 * types in turn and fall back to zero or an empty string. A Dictionary keeps its entries in
 * insertion order and, once they exceed kWalkedEntries, adds a hash index of entry numbers that
 * must be kept in step with them.
 */
#include "engine/base/Values.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {

String* String::create(const std::string& text) { return static_cast<String*>((new String(text))->autorelease()); }
namespace {
// A number that does not fit is held at the type's nearest bound: these texts come from
// servers and files, and wrapping would turn a huge figure into a small or negative one.
int clampToInt(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
}  // namespace

// strtoll reads what atoi and atoll read and gives the bound for a number beyond the range.
int String::intValue() const { return clampToInt(std::strtoll(text_.c_str(), nullptr, 10)); }
long long String::int64Value() const { return std::strtoll(text_.c_str(), nullptr, 10); }
double String::doubleValue() const { return std::atof(text_.c_str()); }
float String::floatValue() const { return static_cast<float>(std::atof(text_.c_str())); }
bool String::boolValue() const {
    // The comparison is exact: "00", "False" and "no" all count as true.
    if (text_.empty() || text_ == "0" || text_ == "false") return false;
    return true;
}

Double* Double::create(double v) { return static_cast<Double*>((new Double(v))->autorelease()); }
Float* Float::create(float v) { return static_cast<Float*>((new Float(v))->autorelease()); }
Integer* Integer::create(long long v) { return static_cast<Integer*>((new Integer(v))->autorelease()); }
Bool* Bool::create(bool v) { return static_cast<Bool*>((new Bool(v))->autorelease()); }

double readDouble(const Object* o) {
    if (!o) return 0;
    if (auto d = dynamic_cast<const Double*>(o)) return d->value();
    if (auto i = dynamic_cast<const Integer*>(o)) return static_cast<double>(i->value());
    if (auto f = dynamic_cast<const Float*>(o)) return f->value();
    if (auto b = dynamic_cast<const Bool*>(o)) return b->value() ? 1 : 0;
    if (auto s = dynamic_cast<const String*>(o)) return s->doubleValue();
    return 0;
}

long long readInt64(const Object* o) {
    if (!o) return 0;
    // Integers and text skip the detour through double, which is exact only up to 2^53:
    // 9007199254740993 would come back as 9007199254740992.
    if (auto i = dynamic_cast<const Integer*>(o)) return i->value();
    if (auto s = dynamic_cast<const String*>(o)) return s->int64Value();
    const double d = readDouble(o);
    // NaN fails both range tests below and would reach the cast, where the conversion is
    // undefined.
    if (std::isnan(d)) return 0;
    // Numbers come from the server: one beyond the 64-bit range saturates instead of
    // overflowing the conversion (undefined behaviour).
    if (d >= 9223372036854775807.0) return LLONG_MAX;
    if (d <= -9223372036854775808.0) return LLONG_MIN;
    return static_cast<long long>(d);
}

int readInt(const Object* o) { return clampToInt(readInt64(o)); }

float readFloat(const Object* o) { return static_cast<float>(readDouble(o)); }

bool readBool(const Object* o) {
    if (auto b = dynamic_cast<const Bool*>(o)) return b->value();
    // Text has its own rule: "abc" is true here, though as a number it reads 0. Null falls through
    // to readDouble and gives false.
    if (auto s = dynamic_cast<const String*>(o)) return s->boolValue();
    return readDouble(o) != 0;
}

static std::string numberText(double d) {
    // The bound stays under 2^63, about 9.22e18, so the cast cannot overflow. 3.0 becomes "3";
    // other values get six significant digits, 0.1234567 becoming "0.123457".
    if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.2e18) {
        return std::to_string(static_cast<long long>(d));
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", d);
    return buffer;
}

std::string readString(const Object* o) {
    if (!o) return {};
    if (auto s = dynamic_cast<const String*>(o)) return s->str();
    if (auto i = dynamic_cast<const Integer*>(o)) return std::to_string(i->value());
    if (auto b = dynamic_cast<const Bool*>(o)) return b->value() ? "true" : "false";
    if (dynamic_cast<const Double*>(o) || dynamic_cast<const Float*>(o)) return numberText(readDouble(o));
    return {};
}

Array* Array::create() { return static_cast<Array*>((new Array())->autorelease()); }
Array* Array::createWithCapacity(std::size_t capacity) {
    Array* a = create();
    a->reserve(capacity);
    return a;
}
Object* Array::objectAtIndex(std::size_t i) const { return i < items_.size() ? items_[i].get() : nullptr; }
// Null is ignored, so an array never gains a null element and a null from objectAtIndex means out
// of range.
void Array::addObject(Object* o) { if (o) items_.emplace_back(o); }
void Array::insertObject(Object* o, std::size_t index) {
    if (!o) return;
    // An index past the end appends.
    if (index > items_.size()) index = items_.size();
    items_.insert(items_.begin() + static_cast<long>(index), RefPtr<Object>(o));
}
void Array::replaceObjectAtIndex(std::size_t index, Object* o) {
    if (index < items_.size() && o) items_[index].reset(o);
}
void Array::removeObjectAtIndex(std::size_t index) {
    if (index < items_.size()) items_.erase(items_.begin() + static_cast<long>(index));
}
void Array::removeObject(Object* o) {
    const long i = indexOfObject(o);
    if (i >= 0) removeObjectAtIndex(static_cast<std::size_t>(i));
}
void Array::removeLastObject() { if (!items_.empty()) items_.pop_back(); }
void Array::addObjectsFromArray(const Array* other) {
    if (!other) return;
    if (other == this) {
        // Inserting a vector's own range into itself is not allowed, as growth invalidates the
        // source iterators.
        const Items copy = items_;
        items_.insert(items_.end(), copy.begin(), copy.end());
        return;
    }
    items_.insert(items_.end(), other->items_.begin(), other->items_.end());
}
bool Array::containsObject(const Object* o) const { return indexOfObject(o) >= 0; }
// Compares addresses, not contents: two String objects with equal text are different here, and so
// for containsObject and removeObject too.
long Array::indexOfObject(const Object* o) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == o) return static_cast<long>(i);
    return -1;
}
void Array::exchangeObjectAtIndex(std::size_t a, std::size_t b) {
    if (a < items_.size() && b < items_.size()) items_[a].swap(items_[b]);
}
void Array::reverse() {
    // j stands one past the right partner, so an empty array needs no special case. With three
    // elements, 0 and 2 swap, then i = 1 and j = 2 end the loop.
    for (std::size_t i = 0, j = items_.size(); i + 1 < j; ++i, --j) items_[i].swap(items_[j - 1]);
}

Dictionary* Dictionary::create() { return static_cast<Dictionary*>((new Dictionary())->autorelease()); }

Dictionary* Dictionary::createWithCapacity(std::size_t capacity) {
    Dictionary* d = create();
    d->reserve(capacity);
    return d;
}

namespace {
// FNV-1a: keys are short, and this stays inline.
std::size_t hashKey(std::string_view key) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    // Folds the high half into the low bits, the ones the slot mask keeps.
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

std::size_t slotCountFor(std::size_t entries) {
    // Sizes are powers of two so that size - 1 works as a mask. Nine entries need 18 slots and get
    // 32.
    std::size_t size = 16;
    while (size < entries * 2) size *= 2;  // at most half full
    return size;
}
}  // namespace

void Dictionary::reserve(std::size_t capacity) {
    entries_.reserve(capacity);
    // Sized once for what is coming, so filling never rebuilds the index.
    if (capacity > kWalkedEntries && slots_.size() < capacity * 2) {
        // Capacity exceeds the entry count here: without an index there are at most kWalkedEntries
        // entries, and an existing index has at least two slots per entry.
        slots_.assign(slotCountFor(capacity), 0);
        for (std::size_t i = 0; i < entries_.size(); ++i) indexEntry(i, hashKey(entries_[i].first));
    }
}

std::size_t Dictionary::find(std::string_view key, std::size_t hash) const {
    // Without an index the hash is not looked at, so callers may pass 0.
    if (slots_.empty()) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].first == key) return i;
        return kAbsent;
    }
    const std::size_t mask = slots_.size() - 1;
    // Probes neighbouring slots, wrapping at the end. The index is at most half full, so a free
    // slot always ends the search for an absent key.
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = slots_[slot];
        if (held == 0) return kAbsent;
        if (entries_[held - 1].first == key) return held - 1;
    }
}

std::size_t Dictionary::find(std::string_view key) const { return find(key, slots_.empty() ? 0 : hashKey(key)); }

// Expects a key not yet indexed and a free slot; it checks neither.
void Dictionary::indexEntry(std::size_t entry, std::size_t hash) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = static_cast<std::uint32_t>(entry + 1);
}

void Dictionary::rebuildIndex() {
    slots_.clear();
    // Back at eight entries or fewer, the index stays empty and find walks again.
    if (entries_.size() <= kWalkedEntries) return;
    slots_.assign(slotCountFor(entries_.size()), 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) indexEntry(i, hashKey(entries_[i].first));
}

void Dictionary::setObject(Object* o, std::string_view key) {
    if (!o) {
        removeObjectForKey(key);
        return;
    }
    const std::size_t hash = slots_.empty() && entries_.size() < kWalkedEntries ? 0 : hashKey(key);
    const std::size_t found = find(key, hash);
    if (found != kAbsent) {
        // reset retains the new object before releasing the old one, so storing the same object
        // again is harmless.
        entries_[found].second.reset(o);
        return;
    }
    entries_.emplace_back(std::string(key), RefPtr<Object>(o));
    if (slots_.empty() && entries_.size() <= kWalkedEntries) return;
    // The new entry is already counted: the 17th needs 34 slots, so an index of 32 is rebuilt with
    // 64. The rebuild covers the new entry as well.
    if (slots_.size() < entries_.size() * 2) rebuildIndex();
    else indexEntry(entries_.size() - 1, hash);
}

Object* Dictionary::objectForKey(std::string_view key) const {
    const std::size_t found = find(key);
    return found == kAbsent ? nullptr : entries_[found].second.get();
}

void Dictionary::removeObjectForKey(std::string_view key) {
    const std::size_t found = find(key);
    if (found == kAbsent) return;
    entries_.erase(entries_.begin() + static_cast<long>(found));
    // Erasing moves later entries down by one, which makes their slot numbers stale, so each
    // removal costs a pass over the whole dictionary.
    rebuildIndex();
}

void Dictionary::removeAllObjects() {
    entries_.clear();
    // Slots left behind would point at entries that are gone.
    slots_.clear();
}

// The keys are copies, so a caller may change the dictionary while walking them.
std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& e : entries_) keys.push_back(e.first);
    return keys;
}

}  // namespace eng
