/*
 * Declares a screen that is also the scroll delegate of its own head chooser. The chooser exists
 * only while open, and its presence in the node tree is the open state; the chosen head, page
 * offset and page count serve it, while the switches last as long as the screen.
 */
#pragma once
// The settings screen: the player's head with its chooser, the sound-effect and music
// switches, and the withdrawal of the share kit's authorisation.
#include <vector>

#include "Other/MyScrollViewDelegate.h"
#include "Player/ProfileRules.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class Menu;
class MenuItem;
class Scene;
class Sprite;
}

class GameSettings : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr const char* kSetHeadTag = "gu!setHead";
    static constexpr const char* kGiftTag = "gu!gainPacks";
    static constexpr int kHeadTag = 5, kChooserTag = 1, kSwitchMenuTag = 30;
    // Each pair differs only by on or off, and the press handlers read the new state from these
    // values.
    static constexpr int kSoundOnTag = 10, kSoundOffTag = 11, kMusicOnTag = 20, kMusicOffTag = 21;
    // Equals the height of the chooser's view, so one page fills it exactly.
    static constexpr int kPageHeight = 675;

    static eng::Scene* scene();
    static GameSettings* create();
    bool init() override;
    ~GameSettings() override;
    const char* describe() const override { return "GameSettings"; }

    void clickSoundButtonAfter(eng::Object* sender);
    void clickMusicButtonAfter(eng::Object* sender);
    void clickReplaceHeadPicButton(eng::Object* sender);
    void clickingHeadButtonAfter(eng::Object* sender);
    void clickSaveButtonAfter(eng::Object* sender);
    void blankMenuCloseCallback(eng::Object* sender);
    void saveAvatarServerCallBack(eng::Dictionary* reply);
    void clickReceivingButtonAfter(eng::Object* sender);
    void receivingCallBack(eng::Dictionary* reply);
    void closeButtonAfter(eng::Object* sender);

    void scrollViewDidScroll(MyScrollView*) override;
    void scrollViewDidZoom(MyScrollView*) override;
    void scrollViewMoveOver(MyScrollView* view) override;

    eng::MenuItem* switchButton(int tag) const;
    eng::MenuItem* headButton(int head) const;
    // Null while the chooser is closed.
    eng::Node* chooser() const { return getChildByTag(kChooserTag); }
    int chosenHead() const { return chosenHead_; }
    int pageOffset() const { return pageOffset_; }

private:
    void buildChooserList(eng::Node* chooser);

    // 0 means no head is chosen.
    int chosenHead_ = 0;
    // Vertical content offset of the page on show: 0 for the last page, one page height lower for
    // each page before it.
    int pageOffset_ = 0;
    int pages_ = 0;
    eng::Menu* switches_ = nullptr;
    // Set only while the chooser is open; closing it clears this.
    eng::Menu* heads_ = nullptr;
};
