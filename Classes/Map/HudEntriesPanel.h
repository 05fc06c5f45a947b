#pragma once
// What the HUD's buttons open: a row each of the entry tables (a screen by its link, or a layer
// over the map or the HUD), the pop-out menu and its buttons, the requests some buttons send and
// the replies that open a screen, the salary's reward, the tutorial's hold on the menu. It owns
// the pop-out menu and whether it is open.
#include <string>

namespace eng {
class Dictionary;
class Object;
class Scene;
}  // namespace eng

class HudMenuPanel;
class MainInterface;

class HudEntriesPanel {
public:
    explicit HudEntriesPanel(MainInterface& hud) : hud_(hud) {}

    void addPopOutMenu();

    // A button of the main menu (the sender's tag is the button).
    void intoBeelzebubAndMail(eng::Object* sender);
    // A button of the pop-out menu (tags 1 to 8).
    void settingCallbackFunction(eng::Object* sender);
    void rechargeCallbackFunction();
    void mapUserProp();
    void intoActivity();
    void menuCallbackFunction();
    void reversalMenuArrow(eng::Object* sender) const;

    void getChargeActivityData(eng::Dictionary* reply);
    void getRankData(eng::Dictionary* reply);
    void getJulingjieData(eng::Dictionary* reply);
    void salaryCallBack(eng::Dictionary* reply);

    HudMenuPanel* menuPanel() const { return menuPanel_; }
    bool panelOpen() const { return panelOpen_; }

    // Rows of the entry tables: an entry that opens a screen, and one that adds a layer.
    struct SceneEntry;
    struct LayerEntry;

private:
    void openEntry(int tag);
    void openPanelEntry(int tag);
    // A row of the entry tables; false without a row (null).
    bool openSceneEntry(const SceneEntry* row);
    bool openLayerEntry(const LayerEntry* row);
    void disableTutorialHighlight() const;
    void toggleMenuPanel();
    void replaceScene(eng::Scene* next, bool crossFade = true, bool freeTextures = true) const;
    void sendRegistered(const std::string& tag, bool isPost, const std::string& body = std::string());

    MainInterface& hud_;
    HudMenuPanel* menuPanel_ = nullptr;
    bool panelOpen_ = false;
    bool arrowFlag_ = true;
};
