#pragma once
// Role creation for a player who has no role on the chosen game server: sex (which also fixes
// the head picture), a typed or dice-drawn name, an optional invitation code and one of the
// five elements; "gu!createRole" creates the role, and its reply fills UserInfo and opens the
// opening story.
#include "engine/core/Layer.h"
#include "engine/ui/EditBoxDelegate.h"

namespace eng {
class Dictionary;
class EditBox;
class Menu;
class MenuItem;
class Scene;
class Sprite;
}  // namespace eng

class CreateRoles : public eng::Layer, public eng::EditBoxDelegate {
public:
    static constexpr int kMale = 1;
    static constexpr int kFemale = 2;
    static constexpr int kInvitationMaxLength = 6;

    static eng::Scene* scene();
    static CreateRoles* create();
    ~CreateRoles() override;
    bool init() override;
    const char* describe() const override { return "CreateRoles"; }

    void editBoxEditingDidBegin(eng::EditBox*) override {}
    void editBoxEditingDidEnd(eng::EditBox*) override {}
    void editBoxTextChanged(eng::EditBox*, const std::string&) override {}
    void editBoxReturn(eng::EditBox*) override {}

    void sexChosenCallback(eng::Object* sender);
    void randomNameCallBack(eng::Object* sender);
    void fiveElementsCallback(eng::Object* sender);
    void fiveRandomCallBack(eng::Object* sender);
    void oKCreateRole(eng::Object* sender);
    void clickBacktrackAfter(eng::Object* sender);
    void roleCallBack(eng::Dictionary* reply);

    int element() const { return element_; }
    int sex() const { return sex_; }
    eng::EditBox* nameBox() const { return nameBox_; }
    eng::EditBox* invitationBox() const { return invitationBox_; }
    eng::Menu* sexMenu() const { return sexMenu_; }
    eng::Menu* elementMenu() const { return elementMenu_; }
    eng::Sprite* elementPicture() const { return elementPicture_; }
    // "1" for men, "51" for women.
    static const char* headFor(int sex);

private:
    void addPictures();
    void addNameControls();
    void addElementControls();
    eng::MenuItem* elementButton(int element) const;

    int previousElement_ = 20;
    eng::EditBox* nameBox_ = nullptr;
    eng::EditBox* invitationBox_ = nullptr;
    int element_ = 0;
    int sex_ = kMale;
    eng::Sprite* elementPicture_ = nullptr;
    eng::Menu* sexMenu_ = nullptr;
    eng::Menu* elementMenu_ = nullptr;
};
