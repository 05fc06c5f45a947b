#pragma once
// Value objects of the engine layer: strings, numbers, arrays and dictionaries whose keys
// iterate in insertion order. Replies, tables and property lists are made of these.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Object.h"

namespace eng {

class String : public Object {
public:
    static String* create(const std::string& text);
    explicit String(std::string text = {}) : text_(std::move(text)) {}
    const std::string& str() const { return text_; }
    const char* c_str() const { return text_.c_str(); }
    void set(std::string text) { text_ = std::move(text); }
    std::size_t length() const { return text_.size(); }
    // Decimal readings with atoi/atof semantics: leading number, "" and garbage give 0.
    int intValue() const;
    long long int64Value() const;
    double doubleValue() const;
    float floatValue() const;
    bool boolValue() const;  // "", "0", "false" give false

private:
    std::string text_;
};

class Double : public Object {
public:
    static Double* create(double v);
    explicit Double(double v = 0) : v_(v) {}
    double value() const { return v_; }
    void setValue(double v) { v_ = v; }

private:
    double v_;
};

class Float : public Object {
public:
    static Float* create(float v);
    explicit Float(float v = 0) : v_(v) {}
    float value() const { return v_; }

private:
    float v_;
};

class Integer : public Object {
public:
    static Integer* create(long long v);
    explicit Integer(long long v = 0) : v_(v) {}
    long long value() const { return v_; }
    void setValue(long long v) { v_ = v; }

private:
    long long v_;
};

class Bool : public Object {
public:
    static Bool* create(bool v);
    explicit Bool(bool v = false) : v_(v) {}
    bool value() const { return v_; }

private:
    bool v_;
};

// Reads a number from any number object or from decimal text (atoi semantics); a number
// beyond the type's range gives its nearest bound. Null and other objects give 0. Server times near 1.5e12 need readInt64 or readDouble.
int readInt(const Object* o);
long long readInt64(const Object* o);
double readDouble(const Object* o);
float readFloat(const Object* o);
bool readBool(const Object* o);
// Text of a string object, or the decimal text of a number (integral doubles without ".0").
std::string readString(const Object* o);

class Array : public Object {
public:
    static Array* create();
    static Array* createWithCapacity(std::size_t capacity);
    void reserve(std::size_t capacity) { items_.reserve(capacity); }

    std::size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    Object* objectAtIndex(std::size_t i) const;  // null when out of range
    Object* lastObject() const { return items_.empty() ? nullptr : items_.back().get(); }
    void addObject(Object* o);
    void insertObject(Object* o, std::size_t index);
    void replaceObjectAtIndex(std::size_t index, Object* o);
    void removeObjectAtIndex(std::size_t index);
    void removeObject(Object* o);  // first occurrence
    void removeLastObject();
    void removeAllObjects() { items_.clear(); }
    void addObjectsFromArray(const Array* other);
    bool containsObject(const Object* o) const;
    // Index of the object, or -1.
    long indexOfObject(const Object* o) const;
    void exchangeObjectAtIndex(std::size_t a, std::size_t b);
    void reverse();

    template <class T = Object>
    T* at(std::size_t i) const { return dynamic_cast<T*>(objectAtIndex(i)); }

    using Items = std::vector<RefPtr<Object>>;
    Items::const_iterator begin() const { return items_.begin(); }
    Items::const_iterator end() const { return items_.end(); }

private:
    Items items_;
};

class Dictionary : public Object {
public:
    static Dictionary* create();
    static Dictionary* createWithCapacity(std::size_t capacity);
    void reserve(std::size_t capacity);

    std::size_t count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // Setting an existing key replaces the value and keeps the key's place.
    void setObject(Object* o, std::string_view key);
    void setObject(Object* o, long long key) { setObject(o, std::to_string(key)); }
    Object* objectForKey(std::string_view key) const;
    Object* objectForKey(long long key) const { return objectForKey(std::to_string(key)); }
    bool hasKey(std::string_view key) const { return find(key) != kAbsent; }
    void removeObjectForKey(std::string_view key);
    void removeObjectForKey(long long key) { removeObjectForKey(std::to_string(key)); }
    void removeAllObjects();
    std::vector<std::string> allKeys() const;

    template <class T = Object>
    T* get(std::string_view key) const { return dynamic_cast<T*>(objectForKey(key)); }
    // Convenience readings through the number reader; absent keys give 0 / "".
    int intForKey(std::string_view key) const { return readInt(objectForKey(key)); }
    long long int64ForKey(std::string_view key) const { return readInt64(objectForKey(key)); }
    double doubleForKey(std::string_view key) const { return readDouble(objectForKey(key)); }
    std::string stringForKey(std::string_view key) const { return readString(objectForKey(key)); }
    void setString(const std::string& value, std::string_view key) { setObject(String::create(value), key); }
    void setDouble(double value, std::string_view key) { setObject(Double::create(value), key); }

    using Entry = std::pair<std::string, RefPtr<Object>>;
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
    // Up to this many entries a key is found by walking them; beyond, through `slots_`.
    static constexpr std::size_t kWalkedEntries = 8;

    // The entry holding the key, or kAbsent.
    std::size_t find(std::string_view key) const;
    std::size_t find(std::string_view key, std::size_t hash) const;
    void indexEntry(std::size_t entry, std::size_t hash);
    void rebuildIndex();

    // Every key is stored once, in its entry; the index holds entry numbers only.
    std::vector<Entry> entries_;
    // Open addressing: 0 is a free slot, n is entry n - 1. Empty while the entries are few.
    std::vector<std::uint32_t> slots_;
};

}  // namespace eng
