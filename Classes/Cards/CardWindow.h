#pragma once
// What the card popup and the card screen show alike, built on the screen that holds it: the
// card's big picture with its grade badge and its level, attack and hit-point numbers, the
// combination button of its group, and the two-page panel (the three skills with their level
// locks, or the description) with the skill bubble. The two screens place a few of these
// things differently (`Places`) and handle the buttons themselves (`Calls`); the window only
// builds and switches what it shows.
#include <array>
#include <string>

#include "Cards/CardDetailRules.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/core/MenuItem.h"

namespace eng {
class Layer;
class LabelAtlas;
class LabelTTF;
class MenuItemImage;
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace eng

class CardWindow {
public:
    enum Page { kDescriptionPage = 1, kSkillPage = 2 };

    // Where the two screens differ.
    struct Places {
        eng::Point levelFromPicture;  // the level number, from the picture's centre
        float middleSkillX = 0;       // the five-level skill, right of the window centre
        // The bubble's name, 20 below the bubble's top: hung from its top edge, or centred
        // there and this far left of the middle.
        bool bubbleNameHangs = false;
        float bubbleNameLeftOfMiddle = 0;
        bool bubbleMemoStandsOnBottom = false;  // else centred 50 above the bottom
        bool bubbleStaysWhenClosed = false;     // hidden, else taken off the screen
        int bubbleZ = 0;
    };
    // What the window's buttons call on the screen, each given the pressed item.
    struct Calls {
        eng::MenuItem::Callback turnPage;
        eng::MenuItem::Callback skill;
        eng::MenuItem::Callback combination;
    };

    CardWindow(eng::Node* screen, Places places, Calls calls);
    ~CardWindow();
    CardWindow(const CardWindow&) = delete;
    CardWindow& operator=(const CardWindow&) = delete;

    // The empty page layer at `z` and the page button at the lower dialog's top right corner.
    void addPages(const eng::Sprite* lowerDialog, int z);
    // The big picture of the card at `at` (the upper dialog's place) and its grade badge.
    void addPicture(int cardId, const eng::Point& at, const std::string& badge);
    // Puts this badge in place of the shown one; none for an empty name.
    void showBadge(const std::string& badge);
    // The combination button and caption of a group above 0.
    void addCombinationButton(int group);
    // The level, attack and hit-point numbers, around the picture.
    void addNumbers();
    void showNumbers(const std::string& level, const std::string& attack, const std::string& hp);

    // Switches between the pages; the skill page locks the skills the level has not reached.
    void turnPage(const CardDetailRules::Detail& detail, int level);
    // A skill that a new level unlocked shows in colour (its lock mark stays).
    void showSkillInColour(int slot, int skillId);
    // Opens the bubble of the touched icon's skill, or closes the open bubble.
    void toggleBubble(eng::Object* sender, const CardDetailRules::Detail& detail);

    int page() const { return page_; }
    int shownSkill() const { return shownSkill_; }  // 0 none, 1 zero, 2 five, 3 ten
    eng::Sprite* picture() const { return picture_; }
    eng::Sprite* badge() const { return badge_; }
    eng::LabelAtlas* levelLabel() const { return numbers_[0]; }
    eng::LabelAtlas* attackLabel() const { return numbers_[1]; }
    eng::LabelAtlas* hpLabel() const { return numbers_[2]; }
    eng::MenuItemImage* pageButton() const { return pageButton_; }
    // The skill page's icon of slot 1 to 3; null on the description page or for no skill.
    eng::MenuItemSprite* skillIcon(int slot) const;

private:
    void showSkillPage(const CardDetailRules::Detail& detail, int level);
    void showDescriptionPage(const CardDetailRules::Detail& detail);
    void addSkillIcon(eng::Node* menu, const CardDetailRules::Skill& skill, int slot, bool locked);
    void makeBubble();
    eng::Point skillPlace(int slot) const;

    eng::Node* screen_;
    Places places_;
    Calls calls_;
    int page_ = kDescriptionPage;
    int shownSkill_ = 0;
    eng::Layer* pageLayer_ = nullptr;
    eng::MenuItemImage* pageButton_ = nullptr;
    eng::Sprite* picture_ = nullptr;
    eng::Sprite* badge_ = nullptr;
    std::array<eng::LabelAtlas*, 3> numbers_{};
    std::array<eng::MenuItemSprite*, 3> skillIcons_{};
    eng::RefPtr<eng::Sprite> bubble_;  // made on first use, kept for reuse
    eng::LabelTTF* bubbleName_ = nullptr;
    eng::LabelTTF* bubbleMemo_ = nullptr;
};
