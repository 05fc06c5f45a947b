#pragma once
// The parameters of one HTTP request: keys in ascending byte order, one value per key.
#include <map>
#include <string>

class RequestParam {
public:
    // Inserts the pair or replaces the value of a present key.
    RequestParam& addParam(const std::string& key, const std::string& value);
    void setValue(const std::string& key, const std::string& value);
    // For a value its producer already encoded (the battle result): the form body takes it as is.
    RequestParam& addRawParam(const std::string& key, const std::string& value);
    // Removing an absent key does nothing.
    void removeParam(const std::string& key);

    // The form body "k=v<sep>k=v". Keys and values are percent-encoded only in the bytes that
    // carry meaning in a form body ("%", "&", "=", "+", control bytes), so typed text can
    // neither add nor cut parameters; raw values go in unchanged.
    std::string toString(const std::string& separator) const;
    // {"k":"v"<sep>...} with keys and values escaped as JSON strings.
    std::string toJsonStringUTF8(const std::string& separator) const;
    // The JSON form passed through URLEncode.
    std::string toJsonString(const std::string& separator) const;

    bool empty() const { return entries_.empty(); }

private:
    struct Value {
        std::string text;
        bool raw = false;
    };
    // std::string orders by unsigned byte comparison, which is the order the server signs.
    std::map<std::string, Value> entries_;
};
