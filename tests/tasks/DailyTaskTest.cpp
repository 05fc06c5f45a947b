// The daily and main-line task overlay: its rules (display order, claim state, the main line's
// texts by step, the daily texts filled safely), and the overlay from the HUD against the
// loopback server: the tab it opens on, the rows and chests, the claims, the refresh and its
// limits, short lists, and the claim state the HUD gets back.
#include <gtest/gtest.h>

#include "Frame/UserInfo.h"
#include "Other/MyScrollView.h"
#include "Player/DailyTaskLayer.h"
#include "Player/DailyTaskPanel.h"
#include "Player/DailyTaskRules.h"
#include "Player/MainTaskPanel.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"
#include "tests/tasks/TasksFixture.h"

namespace {

// Builds one entry of the server's task list as JSON text. Across these tests status 0 is a task
// still open, 1 one that can be claimed and 2 one already claimed; process and totalNum are the
// two halves of the "1/3" shown on a row.
std::string entry(int id, int status, int process = 0, int total = 5) {
    return "{\"id\": " + std::to_string(id) + ", \"status\": " + std::to_string(status) + ", \"process\": " +
           std::to_string(process) + ", \"totalNum\": " + std::to_string(total) + "}";
}

// Six tasks (claimable at the third and the fifth place) and three chests (the first claimable).
std::string sixAndThree() {
    // The order matters: the last three entries are taken as chests because of their place, and
    // the two claimable tasks sit behind unclaimable ones so that a reordering can be seen. Both
    // groups hold status 1 and 2, so a count that wrongly took in the chests would differ.
    return "[" + entry(10001, 2, 5, 5) + "," + entry(10002, 0, 1, 3) + "," + entry(10003, 1, 3, 3) + "," + entry(10004, 0) +
           "," + entry(10010, 1, 3, 3) + "," + entry(10006, 0) + "," + entry(10100, 1) + "," + entry(10101, 0) + "," +
           entry(10102, 2) + "]";
}

// One entry per main-line series, in series order: step 3 of the first can be claimed, step 2 of
// the second (502) is open, and the third is complete. A complete series arrives here as id 0, so
// its place in the list tells which series it belongs to.
const char* const kMainLine = R"([{"id": 3, "status": 1}, {"id": 502, "status": 0}, {"id": 0, "status": 0}])";

// Both arguments are spliced in as raw JSON, so each has to be a whole array, brackets included.
std::string listReply(const std::string& daily, const std::string& mainLine = kMainLine) {
    return R"({"res": 0, "dailyTasks": )" + daily + R"(, "mainTasks": )" + mainLine + "}";
}

// Expects each element to be a dictionary, as in a list that displayOrder has already cleared of
// stray entries.
std::vector<int> idsOf(const eng::Array* list) {
    std::vector<int> ids;
    for (const auto& o : *list) ids.push_back(dynamic_cast<eng::Dictionary*>(o.get())->intForKey("id"));
    return ids;
}

class DailyTaskTest : public taskstest::TasksFixture {
protected:
    // Opens the overlay the way a player does, by the HUD button. The reply is set before the
    // press because the press itself sends the list request. Player fields that steer the opening,
    // such as dailyTaskStatus and ableRefreshDailyTask, must be set before this call. Callers
    // check the result for null before using it.
    DailyTaskLayer* openOverlay(const std::string& reply) {
        runMap();
        server.reply(DailyTaskLayer::kListTag, testkit::Reply::json(reply));
        sendAndWait(DailyTaskLayer::kListTag, [&] { hud()->intoBeelzebubAndMail(hudButton(MainInterface::kTask)); });
        return theOne<DailyTaskLayer>();
    }
    // Keeps the order in which the labels are found; the daily tab test relies on it when it takes
    // the first text as that of the top row.
    static std::vector<std::string> textsOf(eng::Node* root) {
        std::vector<std::string> out;
        for (eng::LabelTTF* label : testkit::findOfType<eng::LabelTTF>(root)) out.push_back(label->getString());
        return out;
    }
    static bool has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The rows share one set of tags, shifted by the row's index: kProgressTag + 1 is the progress
    // of the second row. "(none)" stands for a label that was not built, which an empty string
    // could not be told from.
    static std::string mainLabel(DailyTaskLayer* overlay, int tag) {
        auto* label = dynamic_cast<eng::LabelTTF*>(overlay->getMainLinePanel()->getChildByTag(tag));
        return label ? label->getString() : std::string("(none)");
    }
};

// Moving each claimable task to the front in turn reverses their order: 10003 goes first, then
// 10010 lands before it. The other tasks keep their order, and the three chests stay at the end
// even though 10100 is claimable.
TEST_F(DailyTaskTest, ClaimableTasksComeFirstTheLaterOfThemInFront) {
    eng::RefPtr<eng::Array> reply(testkit::parseArray(sixAndThree()));
    eng::RefPtr<eng::Array> list(DailyTaskRules::displayOrder(reply.get()));
    EXPECT_EQ(idsOf(list.get()), (std::vector<int>{10010, 10003, 10001, 10002, 10004, 10006, 10100, 10101, 10102}));
    // Done means claimable or claimed: 10001 has status 2, 10003 and 10010 have status 1. Chests
    // 10100 and 10102 would make it five, but they are left out.
    EXPECT_EQ(DailyTaskRules::doneCount(list.get()), 3);
    // Nine entries less the three chests.
    EXPECT_EQ(DailyTaskRules::taskCount(list.get()), 6);
    // Copies: the reply's own entries are left as they were.
    EXPECT_NE(list->objectAtIndex(0), reply->objectAtIndex(4));
    // Six done tasks make 101.4 %, shown as a full bar.
    EXPECT_FLOAT_EQ(DailyTaskRules::barPercent(6), 100.0f);
    // Each done task is worth 16.9 %, so three make 50.7; six would make 101.4, hence the cap
    // above.
    EXPECT_NEAR(DailyTaskRules::barPercent(3), 50.7f, 1e-4);
    // A short list and a list with a stray entry.
    eng::RefPtr<eng::Array> two(DailyTaskRules::displayOrder(testkit::parseArray("[" + entry(1, 1) + ", 7]")));
    // The bare 7 is no dictionary and is dropped, not passed on to the rows.
    EXPECT_EQ(idsOf(two.get()), std::vector<int>{1});
    // With one entry, length minus three would be -2; the count stops at zero.
    EXPECT_EQ(DailyTaskRules::taskCount(two.get()), 0);
    // The entry has status 1, yet it is not counted, since a list this short holds no task.
    EXPECT_EQ(DailyTaskRules::doneCount(two.get()), 0);
}

// The claim state is a sum of two flags: 2 when something daily can be claimed, 1 when something
// on the main line can. The HUD badge and the choice of the opening tab work from the same number.
TEST_F(DailyTaskTest, TheClaimStateAndTheTexts) {
    struct State {
        const char* daily;
        const char* mainLine;
        int state;
    };
    // The last case puts a claimed daily entry before a claimable one: a single claimable entry
    // anywhere in the list sets the flag, and both flags together give 3.
    for (const State& s : {State{"[]", "[]", 0}, State{R"([{"status": 1}])", "[]", 2}, State{"[]", R"([{"status": 1}])", 1},
                           State{R"([{"status": 2}, {"status": 1}])", R"([{"status": 1}])", 3}})
        EXPECT_EQ(DailyTaskRules::claimState(testkit::parseArray(s.daily), testkit::parseArray(s.mainLine)), s.state)
            << s.daily << " " << s.mainLine;
    EXPECT_EQ(DailyTaskRules::progressText(10002, 1, 3), "1/3");
    // This task counts in units of ten thousand, so both numbers get the 万 suffix; 10002 above
    // shows them plain.
    EXPECT_EQ(DailyTaskRules::progressText(10010, 2, 5), "2万/5万");
    // The daily texts are data: filled through the checked format, or shown as they stand.
    EXPECT_EQ(DailyTaskRules::detailsText("掷骰子%d次", 5), "掷骰子5次");
    // None of these takes exactly one integer. Handed to printf with an int, %s would read it as a
    // pointer, %n would write through it and the second %d would have no argument, so the text has
    // to come back unchanged.
    for (const char* wrong : {"攻打%s城池", "%d%d次", "%n", "无格式"})
        EXPECT_EQ(DailyTaskRules::detailsText(wrong, 5), wrong) << wrong;
}

// An id holds both series and step: 502 is step 2 of the second series, 1012 is step 12 of the
// third. Zero and the negative ids down to -2 mark a completed series, one for each of the three.
TEST_F(DailyTaskTest, TheMainLineTextsFollowTheSeriesAndItsStep) {
    // The values are short marks instead of real texts, so that a row shows which award key was
    // picked. Some keys are left out on purpose to see a missing text come back empty.
    eng::RefPtr<eng::Dictionary> help(testkit::parseObject(R"({
      "attackCities": {"award0": "c0", "award1": "c1", "award2": "c2", "award5": "c5"},
      "buildHouses": {"award0": "b0", "award1": "b1"},
      "cardTrick": {"award0": "k0", "award1": "k1", "award4": "k4"}})"));
    struct Row {
        int id, status;
        const char *reward, *description, *progress;
    };
    // The progress counts finished steps: an open step shows one less than its number (3 with
    // status 0 gives 2/85), a claimable or claimed one shows the number itself. The first two
    // series run to 85, the card series to the count passed in, which may be smaller than the
    // step, as in 59/3. The award number grows with the step in bands: 3 gives award1, 26 award2,
    // 85 award5.
    const Row rows[] = {
        {3, 0, "c1", "累计攻下 3 座城池", "2/85"},
        {3, 1, "c1", "累计攻下 3 座城池", "3/85"},
        {26, 1, "c2", "累计攻下 26 座城池", "26/85"},
        {85, 2, "c5", "累计攻下 85 座城池", "85/85"},
        {86, 0, "", "累计攻下 86 座城池", "85/85"},
        {502, 0, "b1", "累计 2 座城城内的所有建筑升至5级", "1/85"},
        {1012, 1, "", "累计收集 12 张卡牌", "12/3"},
        {1060, 0, "k4", "累计收集 60 张卡牌", "59/3"},
        {0, 0, "c0", "此系列任务已全部完成", "85/85"},
        {-1, 0, "b0", "此系列任务已全部完成", "85/85"},
        {-2, 0, "k0", "此系列任务已全部完成", "3/3"},
    };
    for (const Row& r : rows) {
        // The 3 is the card count; it ends up as the total of the third series.
        const auto labels = DailyTaskRules::mainLabels(r.id, r.status, 3, help.get());
        // The result is optional and is read below, so a missing one has to end the test here.
        ASSERT_TRUE(labels) << r.id;
        EXPECT_EQ(labels->reward, r.reward) << r.id;
        EXPECT_EQ(labels->description, r.description) << r.id;
        EXPECT_EQ(labels->progress, r.progress) << r.id;
    }
    // An id past the third series gives no labels at all, not an empty set; the same holds for -3,
    // below the last completion mark.
    EXPECT_FALSE(DailyTaskRules::mainLabels(1501, 0, 3, help.get()));
    EXPECT_FALSE(DailyTaskRules::mainLabels(-3, 0, 3, help.get()));
    EXPECT_EQ(DailyTaskRules::seriesOf(0), 0);
    EXPECT_EQ(DailyTaskRules::seriesOf(-1), 1);
    EXPECT_EQ(DailyTaskRules::seriesOf(1001), 2);
    EXPECT_EQ(DailyTaskRules::seriesOf(2000), -1);
    // Turns the completion id 0 into one that names its series by the row: row 1 gives -1, which
    // seriesOf maps back to series 1. Other code can then tell three completed series apart.
    EXPECT_EQ(DailyTaskRules::rowId(0, 0), 0);
    EXPECT_EQ(DailyTaskRules::rowId(1, 0), -1);
    EXPECT_EQ(DailyTaskRules::rowId(2, 0), -2);
}

TEST_F(DailyTaskTest, TheDailyTabShowsTheRowsTheChestsAndTheBar) {
    // Set before opening, because the refresh button is built only while a refresh is left.
    player()->ableRefreshDailyTask = 1;
    DailyTaskLayer* overlay = openOverlay(listReply(sixAndThree()));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), map);
    EXPECT_EQ(overlay->getZOrder(), MainInterface::kTaskScreenZ);
    EXPECT_EQ(server.last(DailyTaskLayer::kListTag).method, "GET");
    DailyTaskPanel* daily = overlay->getDailyPanel();
    EXPECT_TRUE(daily->isVisible());
    EXPECT_FALSE(overlay->getMainLinePanel()->isVisible());
    EXPECT_TRUE(overlay->tabButton(DailyTaskLayer::kDailyTab)->isSelected());
    EXPECT_TRUE(showsPicture(overlay, "InterfaceUI/TaskPic/taskBg2.png"));
    EXPECT_TRUE(showsPicture(overlay, "InterfaceUI/TaskPic/dayTitle.png"));
    ASSERT_NE(daily->refreshButton(), nullptr);
    // The rows in display order: the two claimable tasks on top, each with its flame.
    const std::vector<std::string> texts = textsOf(daily->rowList()->getContainer());
    // The top row is 10010, the later of the two claimable tasks, with 3 of 3 in units of ten
    // thousand.
    EXPECT_EQ(texts.front(), "3万/3万");
    EXPECT_TRUE(has(texts, "收获3万铜钱"));
    EXPECT_TRUE(has(texts, "掷骰子5次"));
    EXPECT_TRUE(has(texts, "经验x40"));
    // The plist text that does not take an integer is shown as it stands.
    EXPECT_TRUE(has(texts, "攻打%s城池"));
    for (const int id : {10010, 10003}) {
        ASSERT_NE(daily->claimControl(id), nullptr) << id;
        EXPECT_NE(daily->claimControl(id)->getChildByTag(DailyTaskPanel::kFlameTag), nullptr) << id;
    }
    // An open task gets no claim control, unlike a chest, which has one in each state and is
    // merely disabled.
    EXPECT_EQ(daily->claimControl(10002), nullptr);
    // The chests: the claimable one circles, the others are disabled, the claimed one marked.
    ASSERT_NE(daily->claimControl(10100), nullptr);
    EXPECT_TRUE(daily->claimControl(10100)->isEnabled());
    // The circling effect is a child tagged with the chest's own id; the claim test looks for it
    // under the same tag.
    EXPECT_NE(daily->claimControl(10100)->getChildByTag(10100), nullptr);
    EXPECT_FALSE(daily->claimControl(10101)->isEnabled());
    EXPECT_FALSE(daily->claimControl(10102)->isEnabled());
    EXPECT_TRUE(showsPicture(daily->claimControl(10102), "InterfaceUI/ControlPic/statusLQ.png"));
    // Three tasks done: the bar runs to 50.7 % in 1.5 s, the count reads 3/6.
    auto* bar = testkit::findOfType<eng::ProgressTimer>(daily).front();
    // Slightly longer than the 1.5 s run, so the bar has reached its end value.
    advance(1.6);
    EXPECT_NEAR(bar->getPercentage(), 50.7f, 1e-3);
    EXPECT_EQ(testkit::findOfType<eng::LabelAtlas>(daily).front()->getString(), "3/6");
    // Six rows of 110 make 660 in a view 320 high. The container's origin is at the bottom, so an
    // offset of -340 brings the top row into view.
    EXPECT_EQ(daily->rowList()->getContentOffset(), eng::Point(0, 320 - 660));
}

// Without daily entries the overlay falls back to the main line, but the daily tab stays usable
// and shows a notice in place of the rows.
TEST_F(DailyTaskTest, AnEmptyDayOpensTheMainLineAndTheDailyTabShowsTheNotice) {
    DailyTaskLayer* overlay = openOverlay(listReply("[]"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->getMainLinePanel()->isVisible());
    EXPECT_FALSE(overlay->getDailyPanel()->isVisible());
    EXPECT_TRUE(showsPicture(overlay, "InterfaceUI/TaskPic/taskBg.png"));
    EXPECT_TRUE(showsPicture(overlay, "InterfaceUI/TaskPic/mainTitle.png"));
    testkit::tapNode(overlay->tabButton(DailyTaskLayer::kDailyTab));
    EXPECT_TRUE(overlay->getDailyPanel()->isVisible());
    EXPECT_TRUE(showsPicture(overlay->getDailyPanel(), "InterfaceUI/TaskPic/noticeBg.png"));
    // No list is built on an empty day, so rowList() can be null and its users must allow for
    // that.
    EXPECT_EQ(overlay->getDailyPanel()->rowList(), nullptr);
    EXPECT_TRUE(showsPicture(overlay, "InterfaceUI/TaskPic/dayTitle.png"));
}

TEST_F(DailyTaskTest, AMainLineBadgeOpensTheMainLineTabAndItsRows) {
    // State 1 says that only the main line has something to claim. It decides the tab before the
    // reply is looked at, so the overlay opens there although this reply also has claimable daily
    // tasks.
    player()->dailyTaskStatus = 1;
    DailyTaskLayer* overlay = openOverlay(listReply(sixAndThree()));
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->getMainLinePanel()->isVisible());
    EXPECT_TRUE(overlay->tabButton(DailyTaskLayer::kMainLineTab)->isSelected());
    EXPECT_FALSE(overlay->tabButton(DailyTaskLayer::kDailyTab)->isSelected());
    // The frame was built for the daily tab; pressing the main line shows its own.
    EXPECT_TRUE(showsPicture(overlay, "InterfaceUI/TaskPic/taskBg.png"));
    EXPECT_EQ(mainLabel(overlay, MainTaskPanel::kDescriptionTag), "累计攻下 3 座城池");
    EXPECT_EQ(mainLabel(overlay, MainTaskPanel::kProgressTag), "3/85");
    // Step 3 picks award1 of the first series; the label reads as series key plus award number.
    EXPECT_EQ(mainLabel(overlay, MainTaskPanel::kRewardLabelTag), "attackCities1");
    // 502 is step 2 and still open, so one step is finished.
    EXPECT_EQ(mainLabel(overlay, MainTaskPanel::kProgressTag + 1), "1/85");
    // The card series is complete: its award0 text, the done text, the card count twice, and
    // no claim button.
    EXPECT_EQ(mainLabel(overlay, MainTaskPanel::kRewardLabelTag + 2), "cardTrick0");
    EXPECT_EQ(mainLabel(overlay, MainTaskPanel::kDescriptionTag + 2), "此系列任务已全部完成");
    EXPECT_EQ(mainLabel(overlay, MainTaskPanel::kProgressTag + 2), "3/3");
    // Buttons are looked up by task id. The entry with status 1 has one; the two with status 0
    // have none.
    EXPECT_NE(overlay->getMainLinePanel()->claimButton(3), nullptr);
    EXPECT_EQ(overlay->getMainLinePanel()->claimButton(0), nullptr);
    EXPECT_EQ(overlay->getMainLinePanel()->claimButton(502), nullptr);
}

TEST_F(DailyTaskTest, DailyClaimsDimTheirButtonOrChestAndPayOnce) {
    // Starting from zero, the balance equals what the claims have paid.
    player()->copper = 0;
    DailyTaskLayer* overlay = openOverlay(listReply(sixAndThree()));
    ASSERT_NE(overlay, nullptr);
    DailyTaskPanel* daily = overlay->getDailyPanel();
    auto* task = dynamic_cast<eng::MenuItemSprite*>(daily->claimControl(10003));
    ASSERT_NE(task, nullptr);
    server.reply(DailyTaskLayer::kDailyClaimTag, testkit::Reply::json(R"({"res": 0, "addedCopper": 2000})"));
    sendAndWait(DailyTaskLayer::kDailyClaimTag, [&] { testkit::tapNode(task); });
    EXPECT_EQ(server.last(DailyTaskLayer::kDailyClaimTag).body, "id=10003");
    EXPECT_FALSE(task->isEnabled());
    EXPECT_EQ(pictureOf(task->getDisabledImage()), "InterfaceUI/TaskPic/ReceiveTasks3.png");
    EXPECT_EQ(task->getChildByTag(DailyTaskPanel::kFlameTag), nullptr);
    EXPECT_EQ(player()->copper, 2000);
    ASSERT_NE(theOne<GainBoxLayer>(), nullptr);
    EXPECT_EQ(theOne<GainBoxLayer>()->getZOrder(), DailyTaskLayer::kRewardPopupZ);
    // Index 1 is 10003 in display order, behind 10010. The overlay's own list must be marked as
    // claimed too, since the claim state sent to the HUD on closing is worked out from it.
    EXPECT_EQ(dynamic_cast<const eng::Dictionary*>(overlay->getDailyTaskList()->objectAtIndex(1))->intForKey("status"), 2);
    // The same reply again pays nothing.
    eng::RefPtr<eng::Dictionary> again(testkit::parseObject(R"({"res": 0, "addedCopper": 2000})"));
    // Passed in directly, with no claim waiting for it: a reply that answers no open claim must
    // not be credited.
    overlay->receiveReceiveRewardCallBack(again.get());
    EXPECT_EQ(player()->copper, 2000);
    for (GainBoxLayer* popup : shownOf<GainBoxLayer>()) popup->removeFromParent();

    // A chest loses its circle and takes the claimed mark.
    eng::MenuItem* chest = daily->claimControl(10100);
    // Calls the handler itself instead of tapping, so the chest's position on screen plays no
    // part.
    sendAndWait(DailyTaskLayer::kDailyClaimTag, [&] { overlay->chickReceiveRewardAfter(chest); });
    EXPECT_FALSE(chest->isEnabled());
    EXPECT_EQ(chest->getChildByTag(10100), nullptr);
    EXPECT_TRUE(showsPicture(chest, "InterfaceUI/ControlPic/statusLQ.png"));
    // Closing tells the HUD what is left: 10010 is still claimable, and so is the main line.
    player()->dailyTaskStatus = 0;
    overlay->removeMyself(nullptr);
    // 2 for the daily task 10010 plus 1 for main-line step 3. The field was set to 0 just before,
    // so this value comes from the closing.
    EXPECT_EQ(player()->dailyTaskStatus, 3);
    EXPECT_NE(hudButton(MainInterface::kTask)->getChildByTag(MainInterface::kBadgeTag), nullptr);
    EXPECT_TRUE(shownOf<DailyTaskLayer>().empty());
}

// A main-line claim differs from a daily one: the reply names the next step, and the row is
// rewritten in place for it. The three cases are a next step that is claimable, a reply without
// one, and the end of a series.
TEST_F(DailyTaskTest, AMainLineClaimMovesItsButtonToTheNextStep) {
    DailyTaskLayer* overlay = openOverlay(listReply("[]", R"([{"id": 3, "status": 1}, {"id": 999, "status": 1}, {"id": 1012, "status": 0}])"));
    ASSERT_NE(overlay, nullptr);
    MainTaskPanel* mainLine = overlay->getMainLinePanel();
    eng::MenuItem* button = mainLine->claimButton(3);
    ASSERT_NE(button, nullptr);
    // The next step is claimable at once: the button stays, now for step 4.
    server.reply(DailyTaskLayer::kMainClaimTag,
                 testkit::Reply::json(R"({"res": 0, "addedCopper": 100, "nextMainTask": {"id": 4, "status": 1}})"));
    sendAndWait(DailyTaskLayer::kMainClaimTag, [&] { testkit::tapNode(button); });
    EXPECT_EQ(server.last(DailyTaskLayer::kMainClaimTag).body, "id=3");
    EXPECT_TRUE(button->isEnabled());
    // The tag holds the id that the next press will claim; left at 3, the button would ask for the
    // old step again.
    EXPECT_EQ(button->getTag(), 4);
    EXPECT_NE(button->getChildByTag(MainTaskPanel::kFlameTag), nullptr);
    EXPECT_EQ(mainLabel(overlay, MainTaskPanel::kProgressTag), "4/85");
    // The list entry is replaced along with the row, so labels, button and claim state keep to the
    // same step.
    EXPECT_EQ(dynamic_cast<const eng::Dictionary*>(overlay->getMainTaskList()->objectAtIndex(0))->intForKey("id"), 4);
    // A reply without the next step changes nothing.
    for (GainBoxLayer* popup : shownOf<GainBoxLayer>()) popup->removeFromParent();
    server.reply(DailyTaskLayer::kMainClaimTag, testkit::Reply::json(R"({"res": 0, "addedCopper": 100})"));
    sendAndWait(DailyTaskLayer::kMainClaimTag, [&] { testkit::tapNode(button); });
    // Without nextMainTask the row cannot know its new step, so it stays claimable as step 4.
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->getTag(), 4);
    // The last step of the built-cities series: complete, the button dim.
    auto* last = dynamic_cast<eng::MenuItemSprite*>(mainLine->claimButton(999));
    ASSERT_NE(last, nullptr);
    server.reply(DailyTaskLayer::kMainClaimTag,
                 testkit::Reply::json(R"({"res": 0, "addedCopper": 100, "nextMainTask": {"id": -1, "status": 0}})"));
    sendAndWait(DailyTaskLayer::kMainClaimTag, [&] { overlay->chickMainTaskReceiveRewardAfter(last); });
    EXPECT_FALSE(last->isEnabled());
    EXPECT_EQ(pictureOf(last->getDisabledImage()), "InterfaceUI/TaskPic/ReceiveTasks3.png");
    EXPECT_EQ(last->getChildByTag(MainTaskPanel::kFlameTag), nullptr);
    // Id -1 leads to the second series, hence the second row's labels: the done text, the full
    // count and award0.
    EXPECT_EQ(mainLabel(overlay, MainTaskPanel::kDescriptionTag + 1), "此系列任务已全部完成");
    EXPECT_EQ(mainLabel(overlay, MainTaskPanel::kProgressTag + 1), "85/85");
    EXPECT_EQ(mainLabel(overlay, MainTaskPanel::kRewardLabelTag + 1), "buildHouses0");
}

TEST_F(DailyTaskTest, TheRefreshCostsSixtyGoldOnceAndRebuildsTheDailyTab) {
    // One short of the price, to test the limit from below; the test later raises it to exactly
    // 60, which is enough.
    player()->gold = 59;
    player()->ableRefreshDailyTask = 1;
    DailyTaskLayer* overlay = openOverlay(listReply(sixAndThree()));
    ASSERT_NE(overlay, nullptr);
    eng::MenuItem* refresh = overlay->getDailyPanel()->refreshButton();
    ASSERT_NE(refresh, nullptr);
    testkit::tapNode(refresh);
    EXPECT_EQ(popText(), "不足60元宝");
    closeBoxes();
    player()->gold = 60;
    testkit::tapNode(refresh);
    EXPECT_EQ(warnText(), "刷新每日活动需要消耗 60 元宝，您确定刷新吗？");
    // Two tasks and three chests, fewer than before, so rows left over from the old list would
    // show. The price comes back as a negative addedGold.
    const std::string refreshed = R"({"res": 0, "addedGold": -60, "dailyTasks": [)" + entry(10001, 2) + "," + entry(10002, 0) + "," +
                                  entry(10100, 0) + "," + entry(10101, 0) + "," + entry(10102, 0) + "]}";
    // The delay leaves a gap between sending and reply, in which the pending state and the second
    // press are checked.
    server.reply(DailyTaskLayer::kRefreshTag, testkit::Reply::json(refreshed).after(0.05));
    // Taken before confirming, so that the wait below can tell this reply from those routed
    // earlier.
    const unsigned long before = listener()->routedCount();
    ASSERT_TRUE(confirm());
    EXPECT_TRUE(overlay->isRefreshPending());
    // The allowance is used up on sending, not on the reply; this is what stops a second press
    // while the first is still under way.
    EXPECT_EQ(player()->ableRefreshDailyTask, 0);
    EXPECT_TRUE(shownOf<WarnBox>().empty());
    // Before the reply a second press gets the limit.
    overlay->refreshTaskInterface(refresh);
    EXPECT_EQ(popText(), "每日刷新次数已达到上限，无法再次刷新！");
    closeBoxes();
    waitForRoute(DailyTaskLayer::kRefreshTag, before);
    // The refused second press sent nothing.
    EXPECT_EQ(server.count(DailyTaskLayer::kRefreshTag), 1u);
    EXPECT_EQ(server.last(DailyTaskLayer::kRefreshTag).method, "GET");
    EXPECT_FALSE(overlay->isRefreshPending());
    EXPECT_EQ(player()->gold, 0);
    // The whole tab again, from the shorter list: two rows, no refresh left.
    EXPECT_EQ(overlay->getDailyPanel()->refreshButton(), nullptr);
    EXPECT_EQ(idsOf(overlay->getDailyTaskList()), (std::vector<int>{10001, 10002, 10100, 10101, 10102}));
    // Each task row has one such background, so this counts the rows: five entries less three
    // chests.
    EXPECT_EQ(testkit::findByFrameName(overlay->getDailyPanel()->rowList(), "InterfaceUI/TaskPic/taskBox2.png").size(), 2u);
}

TEST_F(DailyTaskTest, ShortAndLongListsBuildOnlyWhatTheyHold) {
    // Seven entries: four task rows and three chests.
    const std::string seven = "[" + entry(10001, 1) + "," + entry(10002, 0) + "," + entry(10003, 0) + "," + entry(10004, 0) + "," +
                              entry(10100, 0) + "," + entry(10101, 0) + "," + entry(10102, 1) + "]";
    DailyTaskLayer* overlay = openOverlay(listReply(seven, R"([{"id": 3, "status": 0}])"));
    ASSERT_NE(overlay, nullptr);
    DailyTaskPanel* daily = overlay->getDailyPanel();
    // Seven entries less three chests.
    EXPECT_EQ(testkit::findByFrameName(daily->rowList(), "InterfaceUI/TaskPic/taskBox2.png").size(), 4u);
    EXPECT_NE(daily->claimControl(10102), nullptr);
    EXPECT_NE(daily->claimControl(10100), nullptr);
    // Four rows of 110 make 440, so the offset for the top row is -120.
    EXPECT_EQ(daily->rowList()->getContentOffset(), eng::Point(0, 320 - 440));
    // One main-line entry: one row.
    testkit::tapNode(overlay->tabButton(DailyTaskLayer::kMainLineTab));
    EXPECT_EQ(mainLabel(overlay, MainTaskPanel::kProgressTag), "2/85");
    // The missing second and third entries leave no empty rows behind.
    EXPECT_EQ(mainLabel(overlay, MainTaskPanel::kProgressTag + 1), "(none)");
    // Two entries only: no task row, both as chests.
    overlay->removeMyself(nullptr);
    overlay = openOverlay(listReply("[" + entry(10100, 1) + "," + entry(10101, 0) + "]"));
    ASSERT_NE(overlay, nullptr);
    // With fewer than three entries there is nothing left over for a task row, and both become
    // chests.
    EXPECT_TRUE(testkit::findByFrameName(overlay->getDailyPanel()->rowList(), "InterfaceUI/TaskPic/taskBox2.png").empty());
    EXPECT_NE(overlay->getDailyPanel()->claimControl(10100), nullptr);
}

TEST_F(DailyTaskTest, ClosingTellsTheHudOnlyWhenTheClaimStateChanged) {
    // Claimed and open entries but none with status 1, so the claim state on closing is 0.
    const std::string nothing = "[" + entry(10001, 2) + "," + entry(10002, 0) + "," + entry(10100, 0) + "]";
    player()->dailyTaskStatus = 2;
    DailyTaskLayer* overlay = openOverlay(listReply(nothing, R"([{"id": 3, "status": 0}])"));
    ASSERT_NE(overlay, nullptr);
    // Draws the badge from the state 2 set above; without it the check after closing could pass
    // with no badge ever shown.
    hud()->refreshActivityIcon();
    ASSERT_NE(hudButton(MainInterface::kTask)->getChildByTag(MainInterface::kBadgeTag), nullptr);
    overlay->removeMyself(nullptr);
    EXPECT_EQ(player()->dailyTaskStatus, 0);
    EXPECT_EQ(hudButton(MainInterface::kTask)->getChildByTag(MainInterface::kBadgeTag), nullptr);
    // Unchanged: the HUD is left as it is (a mark put there stays).
    overlay = openOverlay(listReply(nothing, R"([{"id": 3, "status": 0}])"));
    ASSERT_NE(overlay, nullptr);
    // A marker under the badge's tag. With state 0 a HUD update would remove it, as the first half
    // shows, so its survival proves that closing left the HUD alone.
    hudButton(MainInterface::kTask)->addChild(eng::Sprite::create(), 5, MainInterface::kBadgeTag);
    overlay->removeMyself(nullptr);
    EXPECT_EQ(player()->dailyTaskStatus, 0);
    EXPECT_NE(hudButton(MainInterface::kTask)->getChildByTag(MainInterface::kBadgeTag), nullptr);
}

}  // namespace
