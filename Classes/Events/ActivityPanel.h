#pragma once
// One panel of the events screen: the full-screen layer under the tab strip, tagged with its
// panel code, built from the reply of its activity kind. The screen holds one at a time; a
// panel answers for its own claims' marks and, when it has one, its countdown.
#include <string>

#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class Menu;
class MenuItem;
class Node;
class Sprite;
}  // namespace eng

class ActivityLayer;

class ActivityPanel : public eng::Layer {
public:
    // A countdown the screen's clock moves once a second while the panel is shown.
    struct Countdown {
        long long seconds = -1;
        eng::LabelTTF* label = nullptr;
    };

    bool initPanel(ActivityLayer* screen, int code);
    int code() const { return code_; }
    // Builds the panel from its reply (already checked not to be empty).
    virtual void build(eng::Dictionary* reply) = 0;
    // A claim of this panel came back: the button (found again by its tag) shows it claimed.
    virtual void awardClaimed(eng::MenuItem* /*button*/) {}
    virtual Countdown* countdown() { return nullptr; }

    // The claim or card button tagged so, anywhere in the panel; null when none.
    eng::MenuItem* findButton(int tag) const;

protected:
    ActivityLayer* screen() const { return screen_; }

private:
    ActivityLayer* screen_ = nullptr;  // the panel's parent, which outlives it
    int code_ = 0;
};

// Small node helpers the panels share.
namespace panelparts {
// A picture anchored at its bottom left.
eng::Sprite* cornerPicture(const std::string& file, const eng::Point& at, eng::Node* parent, int z = 0, int tag = -1);
// A picture (centred) added to the parent; null when the file is empty.
eng::Sprite* picture(const std::string& file, const eng::Point& at, eng::Node* parent, int z = 0, int tag = -1);
// Shows another picture in a sprite, at that picture's size.
void showPicture(eng::Sprite* sprite, const std::string& file);
// The button's normal (and, when given, pressed) picture becomes that file.
void showButtonPicture(eng::MenuItem* button, const std::string& normal, const std::string& pressed = "");
eng::LabelTTF* label(const std::string& text, float size, const eng::Point& at, eng::Node* parent, int z = 0,
                     const eng::Point& anchor = {0.5f, 0.5f});
// One star picture per star of the card type, from x 10 every 22 px at height y.
void addStars(eng::Node* head, int cardId, float y, int z);
// The frames prefix1.png .. prefixN.png of the sprite-frame cache played forever, one every
// `delay` seconds; a sprite showing nothing when the frames are missing (logged).
eng::Sprite* loopingFrames(const std::string& prefix, int count, float delay);
// Window top, and the panels' eased top for tall windows: (height − d) − (height − 960) / 4.
float top(float d);
float easedTop(float d);
float windowWidth();
// Points of the panels' rows: x from the window's middle, d below the top or the eased top.
eng::Point topCentre(float dx, float d);
eng::Point easedCentre(float dx, float d);
}  // namespace panelparts
