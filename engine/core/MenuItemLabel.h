#pragma once
// A button made of a text node (any node; its text is reachable when it implements HasText).
// Pressed it grows to 1.2 times its scale; disabled it turns grey.
#include <string>

#include "engine/core/MenuItem.h"

namespace eng {

class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, Callback callback = nullptr);
    bool initWithLabel(Node* label, Callback callback);
    const char* describe() const override { return "MenuItemLabel"; }

    Node* getLabel() const { return label_; }
    void setLabel(Node* label);
    void setString(const std::string& text);
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    Node* label_ = nullptr;
    Color3B colorBackup_;
    Color3B disabledColor_{126, 126, 126};
    float originalScale_ = 1;
};

}  // namespace eng
