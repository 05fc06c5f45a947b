// Role creation: its controls, the name dice, the refusals before sending, and "gu!createRole"
// against the loopback server through the real request road.

#include "Frame/BackStoryLayer.h"
#include "Frame/CreateRoles.h"
#include "Frame/MyListener.h"
#include "Frame/RandomName.h"
#include "Frame/RetryStore.h"
#include "Frame/SensitiveCharacter.h"
#include "Frame/UserInfo.h"
#include "LoadingFiles.h"
#include "ResourcesFixture.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/Clock.h"
#include "engine/ui/EditBox.h"
#include "support/SceneQuery.h"

using testkit::Reply;

namespace {

// Opens the role creation screen with small tables and canned server replies, then works its menus
// and boxes as a player would. A test picks sex, element and name, calls oKCreateRole, and runs
// frames until the reply has been handled and shows as a new scene or a message. The listener,
// user record, word list, clock and HTTP client are shared by the process, so SetUp and TearDown
// put them back around each test. The RandomName tests need none of this and call the drawing
// function directly.
class CreateRolesTest : public ResourcesFixture {
protected:
    void SetUp() override {
        ResourcesFixture::SetUp();
        // A fixed time, which the dice test moves on by hand.
        eng::Clock::setNowForTests(1700000000000LL);
        eng::HttpClient::getInstance()->setCookieFilename(dirs.writablePath() + "cookieFile.txt");
        listener()->retryStore().clear();
        listener()->registry = ScreenRegistry();
        // Comes back as versionCode=7 in the request body.
        GLOBAL_VERSION_NUMBER = 7;
        // Dropped so that a user id seen later must come from the server's reply.
        UserInfo::releaseUserInfo();
        // Removed before the new word file is written, so an instance holding older words is not
        // used again.
        SensitiveCharacter::destroyInstance();
        // The file's first entry is not a word of the list.
        dirs.writeResource("UnlegalCharacter.txt", "words,坏词,badword");
        // Three family names, two men's and four women's syllables. The digit ranges in the dice
        // test follow from these counts.
        loadingfiles::writeTable(dirs, "WorldUI/MainUIPRM.pvr.ccz",
                                 R"([["F0","F1","F2"],["M0","M1"],["W0","W1","W2","W3"]])");
        server.reply("gu!createRole", Reply::json(R"({"res":0,"id":5,"nickname":"新人","sex":1,"level":1})"));
        server.reply("account!linkUser", Reply::json(R"({"res":0})"));
        // The screen opens last, when the files, replies and shared objects above are in place.
        eng::Director::instance().replaceScene(CreateRoles::scene());
        eng::Director::instance().runFrame();
        // Borrowed from the running scene and not kept alive here, so it is good while that scene
        // stays.
        screen = testkit::findOfType<CreateRoles>(testkit::runningScene()).front();
    }
    void TearDown() override {
        // The client goes before the queue is drained. In the other order, a reply posted after
        // the drain would wait there for the next test.
        eng::HttpClient::destroyInstance();
        eng::MainThreadQueue::instance().drain();
        listener()->retryStore().clear();
        listener()->registry = ScreenRegistry();
        // The function stored here may hold a pointer to a scene that belonged to one test.
        listener()->links.loginScene = nullptr;
        SensitiveCharacter::destroyInstance();
        UserInfo::releaseUserInfo();
        eng::Clock::useWallTime();
        ResourcesFixture::TearDown();
    }

    static MyListener* listener() { return MyListener::sharedListener(); }
    // Gives null when the tag is missing or belongs to something other than a menu item. The tests
    // use the result unchecked, so the tag must exist.
    static eng::MenuItem* item(eng::Node* menu, int tag) { return dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tag)); }
    static bool shown(const std::string& text) { return !testkit::findByText(testkit::runningScene(), text).empty(); }
    bool storyOpened() const { return !testkit::findOfType<BackStoryLayer>(testkit::runningScene()).empty(); }

    CreateRoles* screen = nullptr;
};

TEST_F(CreateRolesTest, OpensWithMaleAnEmptyNameAndOneElementChosen) {
    EXPECT_EQ(screen->sex(), CreateRoles::kMale);
    EXPECT_TRUE(item(screen->sexMenu(), 1)->isSelected());
    EXPECT_FALSE(item(screen->sexMenu(), 2)->isSelected());
    EXPECT_EQ(screen->nameBox()->getText(), "");
    const int element = screen->element();
    // The opening choice may be any of the five, so the test accepts each and then wants just that
    // one marked in the menu.
    EXPECT_TRUE(element == 10 || element == 20 || element == 30 || element == 40 || element == 50) << element;
    for (int tag : {10, 20, 30, 40, 50}) EXPECT_EQ(item(screen->elementMenu(), tag)->isSelected(), tag == element);
    EXPECT_EQ(listener()->registry.coinAnGoldLayer, nullptr);

    // typeText goes through the box's length limit: of seven characters the last is dropped.
    screen->invitationBox()->typeText("1234567");
    EXPECT_EQ(screen->invitationBox()->getText(), "123456");
    EXPECT_EQ(screen->invitationBox()->getPlaceHolder(), "选填");
}

TEST_F(CreateRolesTest, ElementChoiceMovesTheSelectionAndThePicture) {
    const int first = screen->element();
    // Differs from the opening choice whatever that was: 30 gives 40, anything else gives 30. This
    // leaves two possible pictures to check.
    const int other = first == 30 ? 40 : 30;
    testkit::tapNode(item(screen->elementMenu(), other));
    EXPECT_EQ(screen->element(), other);
    EXPECT_TRUE(item(screen->elementMenu(), other)->isSelected());
    EXPECT_FALSE(item(screen->elementMenu(), first)->isSelected());
    EXPECT_EQ(screen->elementPicture()->textureName(),
              other == 30 ? "InterfaceUI/ControlPic/CreateRolesS3.png" : "InterfaceUI/ControlPic/CreateRolesH3.png");
    // The chosen element again: it stays selected.
    testkit::tapNode(item(screen->elementMenu(), other));
    EXPECT_TRUE(item(screen->elementMenu(), other)->isSelected());
    EXPECT_EQ(screen->element(), other);
}

TEST_F(CreateRolesTest, NameDiceForAWomanUsesTheWomensSyllablesOnly) {
    testkit::tapNode(item(screen->sexMenu(), 2));
    EXPECT_EQ(screen->sex(), CreateRoles::kFemale);
    EXPECT_FALSE(item(screen->sexMenu(), 1)->isSelected());
    for (int i = 0; i < 20; ++i) {
        // Moves the fixed clock before each throw, so the twenty throws do not share one instant.
        eng::Clock::advanceForTests(7);
        screen->randomNameCallBack(nullptr);
        const std::string name = screen->nameBox()->getText();
        // One family name and two women's syllables, for example "F1W3W0". An M in place of a W
        // would be a syllable from the men's list.
        const bool shaped = name.size() == 6 && name[0] == 'F' && name[1] >= '0' && name[1] <= '2' &&
                            name[2] == 'W' && name[3] >= '0' && name[3] <= '3' && name[4] == 'W' &&
                            name[5] >= '0' && name[5] <= '3';
        EXPECT_TRUE(shaped) << name;
        EXPECT_EQ(screen->nameBox()->getPlaceHolder(), name);
    }
}

// draw() takes the table, the sex and a source of numbers from 0 up to 1. A name is one entry of
// the first list and two from the list for that sex: the second for 1, the third for 2.
TEST(RandomName, DrawsFromTheListsItHasAndNeverBeyondThem) {
    eng::Array* table = eng::Array::create();
    for (const char* list : {"F", "M", "W"}) {
        eng::Array* entries = eng::Array::create();
        entries->addObject(eng::String::create(list));
        table->addObject(entries);
    }
    // Close to 1 with one entry per list: the index must still come out as 0.
    EXPECT_EQ(RandomName::draw(table, 1, [] { return 0.999; }), "FMM");
    EXPECT_EQ(RandomName::draw(table, 2, [] { return 0.0; }), "FWW");
    // Without a table the name is empty.
    EXPECT_EQ(RandomName::draw(nullptr, 1, [] { return 0.5; }), "");
    eng::Array* missingWomen = eng::Array::create();
    missingWomen->addObject(table->objectAtIndex(0));
    // The women's list is absent, so the family name stands alone.
    EXPECT_EQ(RandomName::draw(missingWomen, 2, [] { return 0.5; }), "F");
}

// The lists hold 400 entries, more than the limits, so the highest index drawn comes from the
// limit and not from the list's length.
TEST(RandomName, TheDiceReachTheFirst255FamilyNames150MenAnd100WomenSyllables) {
    eng::Array* table = eng::Array::create();
    for (const char* list : {"F", "M", "W"}) {
        eng::Array* entries = eng::Array::create();
        // The dot ends an entry, so that F25 followed by a 4 could not be read as F254.
        for (int i = 0; i < 400; ++i) entries->addObject(eng::String::create(list + std::to_string(i) + "."));
        table->addObject(entries);
    }
    // The index is the number times the limit, rounded down: 0.9999 x 255 = 254.97 gives 254, and
    // 0.9999 x 150 = 149.985 gives 149.
    EXPECT_EQ(RandomName::draw(table, 1, [] { return 0.9999; }), "F254.M149.M149.");
    EXPECT_EQ(RandomName::draw(table, 2, [] { return 0.9999; }), "F254.W99.W99.");
    // 0.5 x 255 = 127.5 gives 127, and 0.5 x 100 gives 50.
    EXPECT_EQ(RandomName::draw(table, 2, [] { return 0.5; }), "F127.W50.W50.");
}

TEST_F(CreateRolesTest, RefusalsShowAMessageAndSendNothing) {
    // The second and third names have a listed word inside other characters, so a match anywhere
    // counts. The last one contains no word from the file SetUp writes and is refused all the
    // same.
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"", "角色未命名,请输入!"},
        {"我是坏词呀", "名字不能使用敏感字,请重新输入!"},
        {"xbadwordx", "名字不能使用敏感字,请重新输入!"},
        {"钓鱼岛", "名字不能使用敏感字,请重新输入!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->nameBox()->setText(c.name);
        screen->oKCreateRole(nullptr);
        EXPECT_TRUE(shown(c.message));
        testkit::advanceSeconds(2.1);  // the box closes by itself
        EXPECT_FALSE(shown(c.message));
    }
    // Counted after the whole table, so one request from any of the names would show.
    EXPECT_EQ(server.count("gu!createRole"), 0u);
    EXPECT_EQ(listener()->registry.createRoles, nullptr);
}

TEST_F(CreateRolesTest, CreatesTheRoleAndOpensTheStory) {
    testkit::tapNode(item(screen->elementMenu(), 40));
    screen->nameBox()->typeText("云游");
    screen->oKCreateRole(nullptr);
    // Nothing below holds until the reply has been handled, so the test stops here if the story
    // does not open.
    ASSERT_TRUE(framesUntil([this] { return storyOpened(); }));

    const testkit::RecordedRequest sent = server.last("gu!createRole");
    EXPECT_EQ(sent.method, "POST");
    // The fields are in alphabetical order and the name is sent as plain UTF-8. A man has head 1.
    EXPECT_EQ(sent.body, "head=1&nickname=云游&property=40&sex=1&versionCode=7");
    // An empty invitation box leaves the field out altogether instead of sending it empty.
    EXPECT_EQ(sent.form.count("invitationCode"), 0u);
    EXPECT_EQ(UserInfo::shareSingleton()->userId, 5);
    // No inviter sign is stored in this test, so there is nobody to link to.
    EXPECT_EQ(server.count("account!linkUser"), 0u);
    EXPECT_EQ(currentScene_int, 15);
}

TEST_F(CreateRolesTest, InvitationCodeAndInviterSignGoWithTheRole) {
    // The three stored values feed the second request, as src, playerAccount and device, and must
    // be there before the role is sent.
    eng::UserDefault::instance().setStringForKey("superiorShareSign", "sign9");
    eng::UserDefault::instance().setStringForKey("onlineAccount", "acc1");
    eng::UserDefault::instance().setStringForKey("deviceInformationMEID", "dev2");
    testkit::tapNode(item(screen->sexMenu(), 2));
    screen->invitationBox()->typeText("AB12");
    screen->nameBox()->typeText("lin");
    screen->oKCreateRole(nullptr);
    // Linking is a request of its own and may arrive after the story has opened, so the wait
    // covers both.
    ASSERT_TRUE(framesUntil([this] { return storyOpened() && server.count("account!linkUser") == 1; }));

    const testkit::RecordedRequest sent = server.last("gu!createRole");
    EXPECT_EQ(sent.field("invitationCode"), "AB12");
    EXPECT_EQ(sent.field("sex"), "2");
    // A woman has head 51, where the test above has 1 for a man.
    EXPECT_EQ(sent.field("head"), "51");
    const testkit::RecordedRequest link = server.last("account!linkUser");
    EXPECT_EQ(link.body, "device=dev2&playerAccount=acc1&src=sign9");
}

TEST_F(CreateRolesTest, ServerRefusalKeepsTheScreenForAnotherTry) {
    // Takes the place of the accepting reply from SetUp.
    server.reply("gu!createRole", Reply::json(R"({"res":1,"message":"名字已被使用"})"));
    screen->nameBox()->typeText("taken");
    screen->oKCreateRole(nullptr);
    ASSERT_TRUE(framesUntil([] { return shown("名字已被使用"); }));
    // A few more frames, so that a scene change made by mistake would have time to appear.
    testkit::advanceFrames(3);
    EXPECT_FALSE(storyOpened());
    EXPECT_EQ(testkit::findOfType<CreateRoles>(testkit::runningScene()).size(), 1u);
}

TEST_F(CreateRolesTest, BackOpensTheLoginScene) {
    eng::Scene* login = eng::Scene::create();
    login->setTag(777);
    // Holds the scene across the change, since the function below captures just a plain pointer.
    eng::RefPtr<eng::Scene> keep(login);
    listener()->links.loginScene = [login] { return login; };
    screen->clickBacktrackAfter(nullptr);
    // The new scene becomes the running one with the next frame.
    testkit::advanceFrames(1);
    EXPECT_EQ(eng::Director::instance().runningScene(), login);
}

}  // namespace
