#pragma once
// A node that shows a text (labels): lets menu items and dumps read and set it.
#include <string>

namespace eng {

class HasText {
public:
    virtual ~HasText() = default;
    virtual void setString(const std::string& text) = 0;
    virtual const std::string& getString() const = 0;
};

}  // namespace eng
