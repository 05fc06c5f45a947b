// The composer against the loopback server: typed texts reach the server as one value each,
// listed words arrive masked, the two refusals, the scroll of a long text, and the composer
// closing on success and staying open on a refusal.
#include <gtest/gtest.h>

#include "Other/MyScrollView.h"
#include "Player/SendMail.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LabelTTF.h"
#include "tests/social/SocialFixture.h"

namespace {

class SendMailTest : public socialtest::SocialFixture {
protected:
    SendMail* compose(const std::string& receiver) {
        SendMail* composer = SendMail::create(receiver);
        if (composer) scene->addChild(composer, SendMail::kOverMailZ);
        testkit::advanceFrames(1);
        return composer;
    }
    // As the player types into a box and closes the keyboard with its return key.
    static void type(eng::EditBox* box, const std::string& text) {
        box->typeText(text);
        box->finishEditing(true);
    }
};

TEST_F(SendMailTest, TypedTextsArriveAsOneValueEachWithListedWordsMasked) {
    SendMail* composer = compose("杨戬");
    ASSERT_NE(composer, nullptr);
    type(composer->titleBox(), "笨蛋 & 傻瓜");
    EXPECT_EQ(composer->titleBox()->getText(), "*** & ***");
    const std::string content = "见面&receiverName=x 1+1=2 %41 fuck";
    type(composer->contentBox(), content);
    EXPECT_EQ(composer->contentBox()->getText(), "见面&receiverName=x 1+1=2 %41 ***");
    EXPECT_EQ(composer->contentLabel()->getString(), composer->contentBox()->getText());
    EXPECT_EQ(composer->contentBox()->getPlaceHolder(), "");

    answer(SendMail::kSendTag, R"({"res": 0})");
    sendAndWait(SendMail::kSendTag, [&] { composer->clickingSendButtonAfter(nullptr); });
    const testkit::RecordedRequest sent = server.last(SendMail::kSendTag);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(decodedForm(sent.body), (std::map<std::string, std::string>{
                                          {"content", "见面&receiverName=x 1+1=2 %41 ***"},
                                          {"receiverName", "杨戬"},
                                          {"title", "*** & ***"}}));
    EXPECT_EQ(popText(), "邮件已发送!");
    EXPECT_TRUE(shownOf<SendMail>().empty());
    EXPECT_EQ(listener()->registry.sendMail, nullptr);
}

TEST_F(SendMailTest, AReceiverAndATitleAreNeededButTheTextMayBeEmpty) {
    SendMail* composer = compose("");
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->receiverBox()->getPlaceHolder(), "");
    composer->clickingSendButtonAfter(nullptr);
    EXPECT_EQ(popText(), "请填写收件人名称!");
    closeBoxes();
    type(composer->receiverBox(), "哪吒");
    composer->clickingSendButtonAfter(nullptr);
    EXPECT_EQ(popText(), "请填写邮件主题内容!");
    EXPECT_EQ(server.count(SendMail::kSendTag), 0u);
    closeBoxes();

    // A refusal of the server keeps the composer open with its texts.
    type(composer->titleBox(), "问候");
    answer(SendMail::kSendTag, R"({"res": 1, "message": "收件人不存在"})");
    composer->clickingSendButtonAfter(nullptr);
    ASSERT_TRUE(testkit::waitUntil([&] { return popText() == "收件人不存在"; }));
    EXPECT_EQ(server.last(SendMail::kSendTag).body, "content=&receiverName=哪吒&title=问候");
    EXPECT_EQ(shownOf<SendMail>().size(), 1u);
    EXPECT_EQ(composer->titleBox()->getText(), "问候");
}

TEST_F(SendMailTest, ALongTextScrollsFromFiveHundredAndElevenBytes) {
    SendMail* composer = compose("杨戬");
    ASSERT_NE(composer, nullptr);
    type(composer->contentBox(), std::string(510, 'a'));
    EXPECT_EQ(composer->scrollAmount(), 0);
    composer->contentBox()->typeText("b");
    EXPECT_EQ(composer->contentBox()->getText().size(), 511u);
    EXPECT_EQ(composer->scrollAmount(), 180);
    // Editing again starts from the text shown.
    composer->contentBox()->setText("");
    composer->editBoxEditingDidBegin(composer->contentBox());
    EXPECT_EQ(composer->contentBox()->getText().size(), 511u);
    EXPECT_EQ(composer->contentScroll()->getTag(), SendMail::kContentScrollTag);
    EXPECT_EQ(composer->contentScroll()->getViewSize(), eng::Size(510, 400));
}

}  // namespace
