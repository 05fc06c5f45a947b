// The host's touch scripts as the roads write them: the drag and the window point it may start
// or end at, beside the targets every step already reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostLoop.h"
#include "HostReporter.h"
#include "HostScript.h"
#include "ScriptRunner.h"
#include "engine/core/Layer.h"
#include "engine/core/Touch.h"
#include "support/GameStateFixture.h"

namespace {

using Kind = HostStep::Kind;
using Match = HostStep::Match;

// A line that fails to parse is reported here with its text and the parser's error. The caller
// still gets a default step to compare, so a broken row shows failed expectations instead of
// reading the front of an empty vector.
HostStep parsedOne(const std::string& line) {
    std::vector<HostStep> steps;
    std::string error;
    EXPECT_TRUE(HostScript::parse(line, &steps, &error)) << line << ": " << error;
    return steps.empty() ? HostStep() : steps.front();
}

}  // namespace

// Parts left out of the line must come back as defaults: no nth reads as 1, and no within reads as
// kDefaultWaitLimit. The step's own match, value and nth hold the start, and step.to holds the
// end. A point stays as its text, "577 455", and a text target keeps its inner space, so "进 城 nth
// 3" splits into the value "进 城" and the count 3.
TEST(HostScriptTest, DragsReadBothEndsAndTheirLimit) {
    const struct {
        const char* line;
        Match fromMatch;
        std::string from;
        int fromNth;
        Match toMatch;
        std::string to;
        int toNth;
        double seconds;
    } rows[] = {
        {"drag tag 21 to tag 601", Match::Tag, "21", 1, Match::Tag, "601", 1, HostScript::kDefaultWaitLimit},
        {"drag image a.png nth 2 to point 577 455 within 5", Match::Image, "a.png", 2, Match::Point, "577 455", 1, 5},
        {"drag point 10.5 20 to text 进 城 nth 3", Match::Point, "10.5 20", 1, Match::Text, "进 城", 3,
         HostScript::kDefaultWaitLimit},
    };
    // The trace puts the script line on every failure inside the loop, since the expectations
    // themselves don't tell which row they belong to.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const HostStep step = parsedOne(row.line);
        EXPECT_EQ(step.kind, Kind::Drag);
        EXPECT_EQ(step.match, row.fromMatch);
        EXPECT_EQ(step.value, row.from);
        EXPECT_EQ(step.nth, row.fromNth);
        EXPECT_EQ(step.to.match, row.toMatch);
        EXPECT_EQ(step.to.value, row.to);
        EXPECT_EQ(step.to.nth, row.toNth);
        EXPECT_EQ(step.seconds, row.seconds);
    }
}

// A tap has one target, so its point is held in the step's own match and value, the same fields a
// drag uses for its start. The image step checks that nth and within are still cut off the end of
// a path and not read as part of it.
TEST(HostScriptTest, TapsTakeAPointAndTheOtherTargetsStayAsTheyWere) {
    const HostStep point = parsedOne("tap point 145 485 within 3");
    EXPECT_EQ(point.kind, Kind::Tap);
    EXPECT_EQ(point.match, Match::Point);
    EXPECT_EQ(point.value, "145 485");
    EXPECT_EQ(point.seconds, 3);
    const HostStep image = parsedOne("tap image InterfaceUI/LogPic/fuqDT0.png nth 2 within 10");
    EXPECT_EQ(image.match, Match::Image);
    EXPECT_EQ(image.value, "InterfaceUI/LogPic/fuqDT0.png");
    EXPECT_EQ(image.nth, 2);
    EXPECT_EQ(image.seconds, 10);
}

// The rows cover a missing " to ", an unknown target word, malformed tags and points, an nth below
// 1, and steps that refuse a point although taps and drags accept it. Only a piece of each message
// is compared, so its other wording can change without breaking the test.
TEST(HostScriptTest, ABrokenStepNamesItsLineAndWhy) {
    const struct {
        const char* line;
        const char* why;
    } rows[] = {
        {"drag tag 21 tag 601", "\" to \""},
        {"drag tag 21 to", "\" to \""},
        {"drag tag 21 to nothing 5", "expected scene, class, text, tag, image or point"},
        {"drag tag x to tag 601", "a tag is a number"},
        {"drag point 12 to tag 601", "a point is two numbers"},
        {"drag tag 21 nth 0 to tag 601", "nth counts from 1"},
        {"wait-for point 1 2", "not \"point\""},
        {"type point 1 2 = text", "not \"point\""},
        {"tap point 1 two", "a point is two numbers"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        std::vector<HostStep> steps;
        std::string error;
        EXPECT_FALSE(HostScript::parse(std::string("wait 1\n") + row.line, &steps, &error));
        EXPECT_NE(error.find("line 2: "), std::string::npos) << error;
        EXPECT_NE(error.find(row.why), std::string::npos) << error;
    }
}

// ---- The runner's drag, through the engine's touches ----

namespace {

// A layer that claims every touch and records where each phase happened.
class FingerRecorder : public eng::Layer {
public:
    // The creating reference is given up through autorelease, so the caller has to add the layer
    // to a parent to keep it. SetUp does that in the same function.
    static FingerRecorder* create() {
        auto* layer = new FingerRecorder();
        layer->init();
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(eng::Touch* touch) override {
        began.push_back(touch->getLocation());
        return true;
    }
    void onTouchMoved(eng::Touch* touch) override { moved.push_back(touch->getLocation()); }
    void onTouchEnded(eng::Touch* touch) override { ended.push_back(touch->getLocation()); }
    std::vector<eng::Point> began, moved, ended;
};

// Runs whole scripts against a scene with two things in it: the recorder that takes the touches,
// and a bare node with tag 21 for the drag to find.
class ScriptRunnerDrag : public testkit::GameStateFixture {
protected:
    // The base SetUp has to run first because it provides the scene used below. The card is given
    // a size as well as a position, since the press is expected at its centre and not at its
    // corner.
    void SetUp() override {
        GameStateFixture::SetUp();
        fingers = FingerRecorder::create();
        fingers->setTouchEnabled(true);
        scene->addChild(fingers);
        eng::Node* card = eng::Node::create();
        card->setContentSize(eng::Size(40, 60));
        card->setPosition(eng::Point(100, 100));
        scene->addChild(card, 0, 21);
    }
    // Parses and then runs the script, with the loop, reporter and runner living only for this
    // call. Both stages write to the same error string, so false can mean a script that didn't
    // parse or a step that failed; the text tells which.
    bool play(const std::string& script, std::string* error) {
        std::vector<HostStep> steps;
        if (!HostScript::parse(script, &steps, error)) return false;
        HostLoop loop(true);
        HostReporter reporter;
        ScriptRunner runner(loop, reporter, "./");
        return runner.run(steps, error);
    }
    // A plain pointer: the scene holds the layer, so it is valid only while the layer stays a
    // child there.
    FingerRecorder* fingers = nullptr;
};

}  // namespace

TEST_F(ScriptRunnerDrag, PressesAtTheNodeMovesOnAndLiftsAtTheEnd) {
    std::string error;
    ASSERT_TRUE(play("drag tag 21 to point 300 200", &error)) << error;
    ASSERT_EQ(fingers->began.size(), 1u);
    // The card's corner is at 100, 100 and its size is 40 by 60, so the centre is 100 + 20, 100 +
    // 30.
    EXPECT_EQ(fingers->began[0], eng::Point(120, 130));  // the node's centre
    // Two moves at least are needed for the loop below to compare anything; with a single jump to
    // the end it would pass without checking.
    ASSERT_GE(fingers->moved.size(), 2u);
    // Each move is further on the line from the press to the end, and the last is the end.
    for (std::size_t i = 1; i < fingers->moved.size(); ++i) EXPECT_GT(fingers->moved[i].x, fingers->moved[i - 1].x);
    EXPECT_EQ(fingers->moved.back(), eng::Point(300, 200));
    // Comparing the whole vector also proves that the finger was lifted exactly once.
    EXPECT_EQ(fingers->ended, std::vector<eng::Point>{eng::Point(300, 200)});
}

// The start exists and only the end is missing, so this holds the runner to finding both ends
// before it presses. A press made first would leave a touch in began with no end to go to. The
// limit of 0.1 keeps the wait for the missing node short.
TEST_F(ScriptRunnerDrag, AMissingEndFailsWithoutTouchingAnything) {
    std::string error;
    EXPECT_FALSE(play("drag tag 21 to tag 601 within 0.1", &error));
    EXPECT_NE(error.find("tag \"601\""), std::string::npos) << error;
    EXPECT_TRUE(fingers->began.empty());
}
