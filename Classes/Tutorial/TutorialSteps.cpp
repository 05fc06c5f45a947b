/*
 * Builds the tutorial's rows and answers lookups by step number. Small helpers wrap the script's
 * measures as coordinates, chained Row calls fill in one row each, and buildSteps joins the main
 * course with the card-battle lesson. The list is made on the first call of steps() and then kept,
 * so pointers from findStep stay valid. Coordinates remain symbolic in the rows; resolve turns
 * them into points once the window and content sizes are known.
 */
#include "Tutorial/TutorialSteps.h"

#include <algorithm>

namespace tutorial {

namespace {

// The coordinates of the guide's script: n, W-n (H-n), cx+n (cy+n), W/2+n, (H-960)/4+n and a
// content point of the city interior.
Coord n(float points) { return {Measure::Edge, points}; }
Coord far(float points) { return {Measure::FarEdge, points}; }
Coord d(float points) { return {Measure::Design, points}; }
Coord half(float points) { return {Measure::Half, points}; }
Coord quarter(float points) { return {Measure::Quarter, points}; }
Coord content(float points) { return {Measure::Content, points}; }
// Marks the place as set, which a default-made Place is not.
Place at(Coord x, Coord y) { return {x, y, true}; }

// A row in the order the script reads: the speech, the lit control, the arrow, the rest.
struct Row {
    StepRow r;
    // Whatever the chain does not touch keeps StepRow's defaults: speech hidden, guide figure on,
    // darkening without a hole, and no action on a screen touch.
    Row(int step, Host host) {
        r.step = step;
        r.host = host;
    }
    Row& speech(int textId) { return say(Speech::Speech, textId); }
    Row& tallSpeech(int textId) { r.tall = true; return say(Speech::Speech, textId); }
    Row& line(int textId) { return say(Speech::Line, textId); }
    Row& say(Speech kind, int textId) {
        r.speech = kind;
        r.textId = textId;
        return *this;
    }
    Row& lineKept() { r.keepLine = true; return *this; }
    Row& noFigure() { r.guideFigure = false; return *this; }
    Row& shape(SpeechShape s) { r.shape = s; return *this; }
    Row& onBuild(OnBuild what) { r.onBuild = what; return *this; }
    // Lighting a control also switches the spotlight to Hole. A spotlight() call meant to override
    // that must therefore come after lit() in the chain.
    Row& lit(Place place, float w, float h, Does does) {
        r.highlight.shown = true;
        r.highlight.at = place;
        r.highlight.size = eng::Size(w, h);
        r.highlight.does = does;
        r.spotlight = Spotlight::Hole;
        return *this;
    }
    // Gives the hole a size other than the item's: step 129 lights a 60 by 40 item but cuts 60 by
    // 60.
    Row& hole(float w, float h) { r.highlight.hole = eng::Size(w, h); return *this; }
    Row& tag(int t) { r.highlight.tag = t; return *this; }
    // The lit control and its arrow come later; meanwhile the darkening is hidden or stays.
    Row& after(float seconds, bool darkMeanwhile) {
        r.highlight.delay = seconds;
        r.highlight.darkMeanwhile = darkMeanwhile;
        return *this;
    }
    Row& arrow(Place place, bool flipped, float height) {
        // The braces fill Arrow by position, so reordering its fields would change what these
        // values mean; the same goes for Finger in drag().
        r.arrow = {true, place, flipped, height};
        return *this;
    }
    Row& screen(Does does) { r.screenDoes = does; return *this; }
    Row& spotlight(Spotlight s) { r.spotlight = s; return *this; }
    // The lesson's drags: both items off, the overlay's own touch on, the finger showing how.
    Row& drag(Place from, Place to, float seconds) {
        r.itemsDisabled = true;
        r.ownTouch = true;
        r.finger = {true, from, to, seconds};
        return *this;
    }
    // Copies the finished row out. The chained calls return references to a temporary Row that
    // dies at the end of the statement, so the copy has to be taken before then, as the lists
    // below do.
    operator StepRow() const { return r; }
};

// The dice button and its arrow, used by every throw of the course.
Row& dice(Row& row) { return row.lit(at(far(90), n(121)), 100, 100, Does::ShakeDice).arrow(at(far(95), n(260)), true, 10); }
// Takes its row by value, so a temporary can be passed in, whereas dice() needs a named row to
// change. The delay is added last and covers both the lit button and its arrow.
Row diceAfter(Row row, bool darkMeanwhile) { return dice(row).after(0.5f, darkMeanwhile); }
// The lesson's start button and auto-fight button.
Row& start(Row& row) { return row.lit(at(far(84), n(70)), 130, 130, Does::MenuActivate).arrow(at(far(84), n(200)), true, 10); }
Row& autoFight(Row& row) {
    return row.lit(at(far(260), n(146)), 100, 100, Does::MenuActivate).arrow(at(far(260), n(280)), true, 10);
}
// A deck-editor chooser cell (1 to 4).
Row cell(int step, int textId, float x) {
    // The text id is passed separately because it does not match the step: step 22 shows text 23.
    // The item and its arrow share x, with the arrow 105 points higher.
    return Row(step, Host::DeckEditor).speech(textId).lit(at(n(x), d(485)), 90, 90, Does::MenuActivate).arrow(
        at(n(x), d(590)), true, 10);
}

// In the lesson the step number doubles as the text id, so renumbering a step here also changes
// its text.
Row lessonTall(int step) { return Row(step, Host::Battle).tallSpeech(step); }

// The main course, steps 1 to 41 with the first guided fight (110) and the sub-steps.
std::vector<StepRow> mainCourse() {
    // These three rows have names because dice() and autoFight() take a non-const reference, which
    // cannot bind to a temporary. The list below copies them after they are completed.
    Row lesson110 = Row(110, Host::Battle).tallSpeech(110);
    Row step2 = Row(2, Host::Map).speech(2).lineKept();
    Row step5 = Row(5, Host::Map).speech(5);
    // The rows stand in the order of the story, not of their numbers: 110 comes between 29 and 30,
    // and 341 between 34 and 35. Lookups go by the step field, so a row's position has no effect
    // on which one is found.
    return {
        // The board: first throws, the village, the immortal cave.
        Row(1, Host::Map).line(1).noFigure().screen(Does::NextLayout),
        dice(step2),
        Row(3, Host::Map).line(3).screen(Does::NextLayout),
        Row(4, Host::Map).tallSpeech(0).lineKept().screen(Does::NextLayout),
        dice(step5),
        Row(6, Host::Map).speech(6).screen(Does::NextLayout),
        Row(7, Host::Map).speech(7).onBuild(OnBuild::SlideMapLeft).screen(Does::NextLayout),
        // The HUD's pop-out menu, the item bag, the choose-dice treasure, the fixed god.
        Row(8, Host::Map).lit(at(n(50), n(50)), 108, 108, Does::HudMenu).arrow(at(n(50), n(200)), true, -10),
        Row(9, Host::Map).lit(at(n(415), n(290)), 110, 110, Does::MenuActivate).after(0.5f, false).arrow(
            at(n(415), n(160)), false, -10),
        Row(10, Host::ItemBag).lit(at(d(155), d(665)), 180, 180, Does::MenuActivate).after(0.5f, true).arrow(
            at(d(155), d(504)), false, -10),
        Row(11, Host::ItemBag)
            .onBuild(OnBuild::PickDiceTreasureInUse)
            .lit(at(half(189), quarter(87)), 150, 96, Does::CloseItemBag)
            .arrow(at(half(186), quarter(210)), true, 10),
        Row(12, Host::Map).lit(at(d(445), d(464)), 110, 110, Does::ChooseFive).tag(5).arrow(at(d(445), d(343)), false, -10),
        // The inn: the binding rope, recruiting a card.
        Row(13, Host::Map).speech(13).screen(Does::SquareEvent),
        Row(14, Host::Inn).speech(14).screen(Does::NextLayout),
        Row(15, Host::Inn).speech(15).screen(Does::MenuActivate),
        Row(16, Host::Inn).lit(at(d(125), d(510)), 193, 276, Does::MenuActivate).arrow(at(d(125), d(725)), true, 10),
        Row(17, Host::Inn).lit(at(d(197), d(238)), 140, 110, Does::Recruit).arrow(at(d(197), d(348)), true, 10),
        // The deck editor: four cards into the deck, then save.
        Row(18, Host::Map).speech(18).screen(Does::NextLayout),
        Row(19, Host::Map).say(Speech::LineKeep, 19).screen(Does::NextLayout),
        Row(20, Host::Map).speech(20).lineKept().screen(Does::NextLayout),
        Row(21, Host::Map).lit(at(n(352), n(50)), 108, 108, Does::MenuActivate).after(0.5f, false).arrow(
            at(n(352), n(200)), true, -10),
        cell(22, 23, 145),
        cell(23, 24, 289),
        cell(24, 25, 433),
        cell(25, 26, 577),
        Row(26, Host::DeckEditor).say(Speech::Kept, 0).lit(at(far(105), d(45)), 100, 100, Does::SaveDeck).arrow(
            at(far(105), d(160)), true, 10),
        // A wild monster and the first guided fight.
        diceAfter(Row(28, Host::Map).speech(28), true),
        Row(29, Host::Map).speech(29).lit(at(d(370), d(202)), 110, 110, Does::FightMonster).after(0.5f, true).arrow(
            at(d(370), d(320)), true, 10),
        autoFight(lesson110),
        // A city attack, then its interior.
        diceAfter(Row(30, Host::Map).speech(30), true),
        Row(31, Host::Map).speech(31).lit(at(d(385), d(279)), 105, 105, Does::AttackCity).after(0.5f, false).arrow(
            at(d(385), d(139)), false, -10),
        Row(32, Host::Map).speech(32).lit(at(d(482), d(279)), 105, 105, Does::EnterCity).after(0.5f, true).arrow(
            at(d(482), d(139)), false, -10),
        Row(33, Host::CityInterior).tallSpeech(33).lit(at(content(206), content(628)), 180, 170, Does::MenuActivate).arrow(
            at(content(206), content(458)), false, -10),
        Row(34, Host::CityInterior).speech(34).lit(at(d(317), d(359)), 110, 110, Does::MenuActivate).arrow(
            at(d(317), d(229)), false, -10),
        Row(341, Host::CityInterior).speech(341).screen(Does::NextLayout),
        Row(35, Host::CityInterior).speech(35).lit(at(content(207), content(710)), 90, 90, Does::MenuActivate).arrow(
            at(content(207), content(550)), false, -10),
        Row(36, Host::CityInterior).speech(36).lit(at(far(170), n(71)), 116, 116, Does::LeaveCity).arrow(
            at(far(170), n(186)), true, 10),
        // The blessed land, a second city, the market, the end.
        diceAfter(Row(37, Host::Map).speech(37), false),
        diceAfter(Row(371, Host::Map).speech(371), false),
        Row(38, Host::Map).tallSpeech(38).lit(at(d(482), d(279)), 105, 105, Does::TradeCity).after(0.5f, false).arrow(
            at(d(482), d(139)), false, -10),
        Row(39, Host::Market).speech(39).shape(SpeechShape::MarketRight).lit(at(d(115), d(680)), 140, 140,
                                                                             Does::MenuActivate)
            .after(0.5f, false)
            .arrow(at(d(115), d(530)), false, -10),
        Row(40, Host::Market).say(Speech::Kept, 0).lit(at(d(530), d(605)), 150, 90, Does::MenuActivate).after(1.0f, true).arrow(
            at(d(530), d(500)), false, 10),
        Row(41, Host::Map).tallSpeech(41).shape(SpeechShape::RaisedTaller).screen(Does::CloseLayer),
    };
}

// The card-battle lesson, 129 to 141; every speech is tall.
std::vector<StepRow> cardBattleLesson() {
    // Named for the same reason as in mainCourse: start() and autoFight() change the row they are
    // given.
    Row lesson134 = lessonTall(134);
    Row lesson137 = lessonTall(137);
    Row lesson140 = lessonTall(140);
    // Steps 129, 130 and 132 give the lit item and the rest of the screen the same action, so a
    // touch on either moves on. The drag steps set no screen action, which leaves progress to the
    // drag itself.
    return {
        lessonTall(129).lit(at(half(20), n(35)), 60, 40, Does::NextLayout).hole(60, 60).arrow(at(half(20), n(150)), true, 10)
            .screen(Does::NextLayout),
        lessonTall(130).lit(at(d(230), d(332)), 30, 30, Does::NextLayout).hole(60, 60).arrow(at(d(230), d(240)), false, 10)
            .screen(Does::NextLayout),
        lessonTall(131).spotlight(Spotlight::Hidden).arrow(at(d(320), d(315)), false, 10).screen(Does::NextLayout),
        lessonTall(132).lit(at(d(68), d(275)), 110, 175, Does::NextLayout).arrow(at(d(68), d(105)), false, 10)
            .screen(Does::NextLayout),
        lessonTall(133).spotlight(Spotlight::Hidden).drag(at(d(230), d(220)), at(d(250), d(450)), 1.0f),
        start(lesson134),
        lessonTall(135).shape(SpeechShape::Low).spotlight(Spotlight::Hidden).screen(Does::CloseLayer),
        lessonTall(136).spotlight(Spotlight::Hidden).drag(at(d(230), d(220)), at(d(80), d(450)), 1.0f),
        start(lesson137),
        lessonTall(138).spotlight(Spotlight::Hidden).drag(at(d(340), d(200)), at(d(390), d(440)), 0.8f),
        lessonTall(139).spotlight(Spotlight::Kept).drag(at(d(230), d(220)), at(d(620), d(440)), 1.1f),
        autoFight(lesson140),
        lessonTall(141).shape(SpeechShape::Taller).screen(Does::CloseLayer),
    };
}

// The two lists share no step number. A new row has to keep it so, because findStep returns the
// first match and would hide a later duplicate.
std::vector<StepRow> buildSteps() {
    std::vector<StepRow> rows = mainCourse();
    const std::vector<StepRow> lesson = cardBattleLesson();
    rows.insert(rows.end(), lesson.begin(), lesson.end());
    return rows;
}

// Each row is step, hand slot, box: in step 133 the card in slot 21 goes to box 3. The steps
// listed are exactly those built with drag(); a new drag step without an entry here would get null
// from dragGoal().
const DragGoal kDragGoals[] = {
    {133, 21, 3},
    {136, 21, 2},
    {138, 22, 4},
    {139, 21, 6},
};

}  // namespace

const char* const kRewardCardSpeech =
    "你还没想起来啊,因为你是召唤师嘛。你刚才得到%s的魂魄,以后都可以随时召唤他来战斗哟。元素很有用,你先藏着,以后升级卡牌用得着。";
const char* const kMarketSpeech =
    "在这里,我们可以买卖特产,目前特产包裹里还是空空的,我们先买入一件特产!以后到其他国家城池选择交易就有机会将自己的商品高价卖出。";

// The local static is built once, at the first call, and is const afterwards. That is why findStep
// may hand out addresses of its elements.
const std::vector<StepRow>& steps() {
    static const std::vector<StepRow> rows = buildSteps();
    return rows;
}

// A plain search from the front, with null when no row matches, as for step 27. Callers must check
// the result before reading it.
const StepRow* findStep(int step) {
    const std::vector<StepRow>& rows = steps();
    const auto found = std::find_if(rows.begin(), rows.end(), [step](const StepRow& row) { return row.step == step; });
    return found == rows.end() ? nullptr : &*found;
}

// Null means that the step has no drag to complete.
const DragGoal* dragGoal(int step) {
    for (const DragGoal& goal : kDragGoals)
        if (goal.step == step) return &goal;
    return nullptr;
}

// Works on each axis alone and does not look at place.set, so an unset place resolves to (0, 0).
// In a 768 by 1024 window, the place d(155), d(665) becomes 64 + 155 = 219 and 32 + 665 = 697.
eng::Point resolve(const Place& place, const eng::Size& window, const eng::Size& content) {
    const auto one = [](const Coord& c, float windowLength, float designLength, float contentLength) {
        switch (c.measure) {
            case Measure::Edge: return c.points;
            // far(90) in a window 768 wide gives 678.
            case Measure::FarEdge: return windowLength - c.points;
            // Half the surplus over the design length lies on either side. In a window smaller
            // than the design the offset is negative, which still keeps the design centred.
            case Measure::Design: return (windowLength - designLength) / 2 + c.points;
            case Measure::Half: return windowLength / 2 + c.points;
            // A quarter of the surplus, so the point moves half as far as a Design point does: at
            // height 1024, quarter(87) is 16 + 87 = 103.
            case Measure::Quarter: return (windowLength - designLength) / 4 + c.points;
            // Content wider than the window starts left of it: with 1000 points of content in a
            // 768 window, content(206) is -116 + 206 = 90.
            case Measure::Content: return (windowLength - contentLength) / 2 + c.points;
        }
        // Reached only by a value outside the enum; it gives the lambda a result on that path too.
        return c.points;
    };
    // 640 by 960 is the design size that Design and Quarter coordinates are measured against; the
    // row numbers depend on it.
    return eng::Point(one(place.x, window.width, 640, content.width), one(place.y, window.height, 960, content.height));
}

}  // namespace tutorial
