#pragma once
// The tutorial's steps as data: one row a step (where the guide speaks and with which text,
// which control is lit and how large, the hole, the arrow, the finger, what a touch on the lit
// control and elsewhere does). NewbieLayer reads the rows; no step is a branch of its own.
// Positions are window points from the bottom-left corner, written as the guide's script
// writes them: n from the left or bottom, W-n / H-n from the right or top, cx+n / cy+n on the
// design screen centred on the window, W/2+n, and the city interior's content points.
#include <vector>

#include "engine/base/Geometry.h"

namespace tutorial {

enum class Measure { Edge, FarEdge, Design, Half, Quarter, Content };

// One coordinate: a measure and its number of points.
struct Coord {
    Measure measure = Measure::Edge;
    float points = 0;
};

struct Place {
    Coord x, y;
    bool set = false;
};

// How a coordinate becomes a window point, given the window and (for content points) the
// size of the host's content node, which is centred on the window.
eng::Point resolve(const Place& place, const eng::Size& window, const eng::Size& content);

enum class Speech {
    Unchanged,   // the step builds no speech: what earlier steps showed stays
    None,        // every speech element hidden
    Speech,      // the guide, the name plate, the large box and its text
    Line,        // the player's small box and its text only
    LineKeep,    // the small box with a new text, the speech of the step before kept
    Kept,        // everything stays as the step before left it
};

// The speech group moved or grown for a step: the market's speech on the right, the lesson's
// low speech (its text area taller), a taller text area, and the last step's raised text in
// a taller area.
enum class SpeechShape { Standard, MarketRight, Low, Taller, RaisedTaller };

// Something a step does to its host as it is built.
enum class OnBuild { Nothing, SlideMapLeft, PickDiceTreasureInUse };

// What a control of the overlay does when touched.
enum class Does {
    Nothing,
    NextLayout,
    MenuActivate,
    CloseLayer,
    ShakeDice,       // the HUD's dice
    HudMenu,         // the HUD's menu button
    CloseItemBag,    // the item bag's close button
    ChooseFive,      // the dice-point choice, its count read from the lit item's tag
    SquareEvent,     // the square's event under the player
    Recruit,         // the inn's recruit button
    SaveDeck,        // the deck editor's save button
    FightMonster,    // the encounter popup's fight button
    AttackCity,      // the city dialog's attack button
    EnterCity,       // the city dialog's enter button
    TradeCity,       // the city dialog's trade button
    LeaveCity,       // the city interior's leave button
};

// The screens the overlay lies on.
enum class Host { Map, ItemBag, Inn, DeckEditor, Battle, CityInterior, Market };

struct Highlight {
    bool shown = false;
    Place at;
    eng::Size size;
    eng::Size hole;        // zero: the item's own size
    float delay = 0;       // > 0: the item, its hole and the arrow come after this many seconds
    bool darkMeanwhile = false;  // with a delay: the darkening stays shown meanwhile
    int tag = -1;          // a tag the item carries (the dice-point choice reads it)
    Does does = Does::Nothing;
};

struct Arrow {
    bool shown = false;
    Place at;
    bool flipped = false;
    float height = 10;
};

struct Finger {
    bool shown = false;
    Place from, to;
    float seconds = 1;
};

enum class Spotlight { Hole, NoHole, Hidden, Kept };

struct StepRow {
    int step = 0;
    Host host = Host::Map;
    Speech speech = Speech::None;
    int textId = 0;
    bool tall = false;      // the box stretched 1.4 times, the name plate raised
    bool keepLine = false;  // the small box of the step before stays with its text
    bool guideFigure = true;
    SpeechShape shape = SpeechShape::Standard;
    OnBuild onBuild = OnBuild::Nothing;
    Spotlight spotlight = Spotlight::NoHole;
    Highlight highlight;
    Arrow arrow;
    Finger finger;
    Does screenDoes = Does::Nothing;
    bool itemsDisabled = false;  // both items off: the overlay's own touch hands drags on
    bool ownTouch = false;
};

// The row of a step, or null for a step without a layout of its own (370, 42, any other).
const StepRow* findStep(int step);
const std::vector<StepRow>& steps();

// Texts the guide says that are not in the help texts.
extern const char* const kRewardCardSpeech;  // step 4, with the card's name
extern const char* const kMarketSpeech;      // step 39

// The lesson's boxes: the hand card the step lets move and the box it must reach.
struct DragGoal {
    int step;
    int handSlot;
    int box;
};
const DragGoal* dragGoal(int step);

}  // namespace tutorial
