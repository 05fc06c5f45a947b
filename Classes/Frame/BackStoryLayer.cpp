/*
 * Plays a three-page story of pictures and text, then leaves for the board map. page_ drives it: 1
 * to 3 is the page on show, 4 means the layer is leaving. Pages 1 and 2 end by timer or by tap,
 * and both ways call the same method, whose test of page_ lets only the first caller turn the
 * page. The label and the window-sized tap item are reused throughout, the item getting a new
 * target on each page, while the skip item jumps to stopAction3() from any page.
 */
#include "Frame/BackStoryLayer.h"

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/SceneCode.h"
#include "Frame/TransitionLayer.h"
#include "Frame/TransitionTargets.h"
#include "Other/Layout.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemLabel.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/SoundEngine.h"
#include "engine/ui/LabelTTF.h"

namespace {

// ---- Pages ----
const char* const kPage1Background = "InterfaceUI/LogPic/BackStoryBg1.pvr.ccz";
const char* const kPage3Background = "InterfaceUI/LogPic/BackStoryBg3.pvr.ccz";
struct PagePicture {
    const char* file;
    eng::Point at;  // design point
};
// The order is the order of appearance: the picture at index k waits k seconds.
const PagePicture kPage2[BackStoryLayer::kPage2Pictures] = {
    {"InterfaceUI/LogPic/BackStoryBg21.pvr.ccz", {215, 791}},
    {"InterfaceUI/LogPic/BackStoryBg22.pvr.ccz", {453, 692}},
    {"InterfaceUI/LogPic/BackStoryBg23.pvr.ccz", {200, 565}},
    {"InterfaceUI/LogPic/BackStoryBg24.pvr.ccz", {191, 238}},
    {"InterfaceUI/LogPic/BackStoryBg25.pvr.ccz", {443, 235}},
};
const char* const kPage1Text =
    "这是一个由人类、动物、精怪所组成的大陆,\n所有物质都由金木水火土五种元素所组成。\n"
    "古老的殷商帝国开始走向风烛残年,\n按河流与气温的变化被分封为五州。";
const char* const kPage2Text =
    "崇尚攻击的金属性;拥有强大防御系的木属性;拥有超强法术的水属性;能用业火燃烧一切的火属性;"
    "拥有最强基础素质的土属性。\n你将选择什么样的出身穿越到这个神奇大陆？";
const char* const kPage3Text =
    "一夜梦中,你得到了神明的指引,\n率领五行众将奔赴朝歌,向纣王发起挑战,\n最终一统这片大陆。";

// ---- Layout ----
const char* const kFont = "Arial";
constexpr float kTextSize = 30;
// The fixed width makes long lines wrap, which the page 2 text needs, having only one line break
// of its own.
const eng::Size kTextBox{600, 400};
constexpr float kTextAboveQuarter = 100;  // y = (h - 960) / 4 + 100
constexpr int kTextZ = 1;
constexpr int kMenuZ = 2;
const char* const kSkipText = "跳过";
constexpr float kSkipSize = 32;
const eng::Point kSkipFromTopRight{60, 50};
constexpr float kPictureStartScale = 1.5f;

// ---- Timing (seconds) ----
constexpr float kPage1FadeIn = 1.5f, kBackgroundTravel = 10, kPage1FadeOut = 1.5f;
// The text takes 2 + 8 + 2 = 12 s, but the page turns after 10 + 1.5 = 11.5 s, so stopAction1()
// cuts the last half second of this fade.
constexpr float kPage1TextIn = 2, kPage1TextStay = 8, kPage1TextOut = 2;
constexpr float kPictureIn = 0.5f, kPictureShrink = 0.5f;
constexpr float kPage2TextIn = 2, kPage2TextStay = 5;
// The pictures fade faster than the text because the end of the text's fade turns the page: they
// are gone half a second before they are removed.
constexpr float kPage2PicturesOut = 2, kPage2TextOut = 2.5f;
constexpr float kPage3FadeIn = 0.5f, kPage3TextIn = 1, kPage3TextStay = 8;

// ---- Sound ----
const char* const kMusicKey = "gameMusicSwitch_bool_key";
const char* const kStoryMusic = "Music/VelaBattle.mp3";
const char* const kMainMusic = "Music/VelaContext.mp3";

using layout::designPoint;

}  // namespace

// The scene is returned even when the layer could not be made; it is then empty.
eng::Scene* BackStoryLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (BackStoryLayer* layer = create()) scene->addChild(layer);
    return scene;
}

BackStoryLayer* BackStoryLayer::create() {
    auto* layer = new BackStoryLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Tied to the layer's end rather than to stopAction3(), so it runs however the scene is left.
BackStoryLayer::~BackStoryLayer() { MyListener::sharedListener()->removeTexturesScheduler(); }

// Music counts as on until the player has stored a choice.
bool BackStoryLayer::musicOn() { return eng::UserDefault::instance().getBoolForKey(kMusicKey, true); }

eng::Sprite* BackStoryLayer::addPageBackground(const char* file) {
    const eng::Size win = eng::Director::instance().winSize();
    eng::Sprite* background = eng::Sprite::create(file);
    // The anchor on the left edge makes x the picture's left side, which the end point in
    // fadeInAndTravel() relies on. The picture starts transparent, so it needs that action to
    // become visible.
    background->setAnchorPoint({0, 0.5f});
    background->setPosition(0, win.height / 2);
    background->setOpacity(0);
    addChild(background);
    return background;
}

eng::FiniteTimeAction* BackStoryLayer::fadeInAndTravel(eng::Sprite* background, float fadeIn) {
    const eng::Size win = eng::Director::instance().winSize();
    // The picture slides left until its right edge meets the window's.
    const eng::Point end{win.width - background->getContentSize().width, win.height / 2};
    // Both run at once and the spawn lasts as long as the slower, the 10 s travel. A picture 1000
    // wide in a window of 640 ends at x = -360.
    return eng::Spawn::create(eng::FadeIn::create(fadeIn), eng::MoveTo::create(kBackgroundTravel, end));
}

bool BackStoryLayer::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size win = eng::Director::instance().winSize();
    page_ = 1;
    currentScene_int = SceneCode::kStory;
    if (musicOn()) eng::SoundEngine::instance().playBackgroundMusic(kStoryMusic, true);

    page1Background_ = addPageBackground(kPage1Background);
    // After the fade-in and the travel (the longer of the two), fade out and turn the page.
    page1Background_->runAction(eng::Sequence::create(fadeInAndTravel(page1Background_, kPage1FadeIn),
                                                      eng::FadeOut::create(kPage1FadeOut),
                                                      eng::CallFunc::create([this] { stopAction1(nullptr); })));

    label_ = eng::LabelTTF::create(kPage1Text, kFont, kTextSize, kTextBox, eng::TextHAlignment::Center,
                                   eng::TextVAlignment::Center);
    // Taller windows lift the text by a quarter of the extra height: y is 100 at height 960 and
    // 144 at 1136.
    label_->setPosition(win.width / 2, (win.height - 960) / 4 + kTextAboveQuarter);
    label_->setOpacity(0);
    addChild(label_, kTextZ);
    label_->runAction(eng::Sequence::create(eng::FadeIn::create(kPage1TextIn), eng::DelayTime::create(kPage1TextStay),
                                            eng::FadeOut::create(kPage1TextOut)));

    eng::MenuItemLabel* skip = eng::MenuItemLabel::create(eng::LabelTTF::create(kSkipText, kFont, kSkipSize));
    skip->setTarget(this, &BackStoryLayer::stopAction3);
    skip->setPosition(win.width - kSkipFromTopRight.x, win.height - kSkipFromTopRight.y);
    // Covers the whole window so that a tap anywhere turns the page.
    tapItem_ = eng::MenuItem::createWithSize(win);
    tapItem_->setTarget(this, &BackStoryLayer::stopAction1);
    tapItem_->setAnchorPoint({0, 0});
    tapItem_->setPosition(0, 0);
    // The skip item comes first, so a tap on it is not taken by the window-sized item.
    eng::Menu* menu = eng::Menu::create(skip, tapItem_);
    menu->setPosition(0, 0);
    addChild(menu, kMenuZ);
    return true;
}

void BackStoryLayer::stopAction1(eng::Object*) {
    // Reached from the tap and from the end of the background's sequence; the later of the two
    // finds page_ changed and does nothing.
    if (page_ != 1) return;
    page_ = 2;
    // Disabled while the page is rebuilt and enabled again only after its target has moved to the
    // next page's method.
    tapItem_->setEnabled(false);
    page1Background_->setOpacity(0);
    page1Background_->stopAllActions();
    page1Background_->removeFromParent();
    page1Background_ = nullptr;
    // The page 1 text may still be fading at this point; left running, its fade-out would work
    // against the fade-in started below.
    label_->stopAllActions();
    label_->setOpacity(0);
    label_->setString(kPage2Text);

    for (int k = 0; k < kPage2Pictures; ++k) {
        eng::Sprite* picture = eng::Sprite::create(kPage2[k].file);
        picture->setPosition(designPoint(kPage2[k].at));
        picture->setScale(kPictureStartScale);
        picture->setOpacity(0);
        addChild(picture);
        page2Pictures_[k] = picture;
        std::vector<eng::FiniteTimeAction*> steps;
        // Picture 0 starts at once. Picture 4 starts after 4 s and is in place at 5 s, before the
        // text's 2 + 5 = 7 s are over.
        if (k > 0) steps.push_back(eng::DelayTime::create(static_cast<float>(k)));
        steps.push_back(eng::FadeIn::create(kPictureIn));
        steps.push_back(eng::ScaleTo::create(kPictureShrink, 1.0f));
        picture->runAction(eng::Sequence::create(steps));
    }
    label_->runAction(eng::Sequence::create(eng::FadeIn::create(kPage2TextIn), eng::DelayTime::create(kPage2TextStay),
                                            eng::CallFunc::create([this] { action2FadeOut(); })));
    tapItem_->setTarget(this, &BackStoryLayer::stopAction2);
    tapItem_->setEnabled(true);
}

// Only the timer comes here; a tap goes straight to stopAction2(), which stops the label's actions
// and with them this callback. So the pictures are still present whenever this runs.
void BackStoryLayer::action2FadeOut() {
    for (eng::Sprite* picture : page2Pictures_) {
        picture->stopAllActions();
        picture->runAction(eng::FadeOut::create(kPage2PicturesOut));
    }
    label_->stopAllActions();
    label_->runAction(eng::Sequence::create(eng::FadeOut::create(kPage2TextOut),
                                            eng::CallFunc::create([this] { stopAction2(nullptr); })));
}

void BackStoryLayer::stopAction2(eng::Object*) {
    if (page_ != 2) return;
    page_ = 3;
    tapItem_->setEnabled(false);
    // Taken by reference to the pointer, so that clearing it reaches the array and no pointer to a
    // removed sprite stays behind.
    for (eng::Sprite*& picture : page2Pictures_) {
        picture->setOpacity(0);
        picture->stopAllActions();
        picture->removeFromParent();
        picture = nullptr;
    }
    label_->stopAllActions();
    label_->setOpacity(0);
    label_->setString(kPage3Text);
    page3Background_ = addPageBackground(kPage3Background);
    // Unlike page 1, no callback follows the travel, so the picture rests at its end position.
    page3Background_->runAction(fadeInAndTravel(page3Background_, kPage3FadeIn));
    // Page 3 stays until the player taps.
    label_->runAction(eng::Sequence::create(eng::FadeIn::create(kPage3TextIn), eng::DelayTime::create(kPage3TextStay)));
    tapItem_->setTarget(this, &BackStoryLayer::stopAction3);
    tapItem_->setEnabled(true);
}

void BackStoryLayer::stopAction3(eng::Object*) {
    // Lets pages 1 to 3 through, as the skip item may call from any of them. Setting page_ to 4
    // stops a second tap from replacing the scene again.
    if (page_ > 3) return;
    page_ = 4;
    if (musicOn()) eng::SoundEngine::instance().playBackgroundMusic(kMainMusic, true);
    // This layer is still alive here, so textures its current page holds stay loaded; only those
    // nobody uses are dropped.
    eng::TextureCache::instance().removeUnusedTextures();
    eng::Director::instance().replaceScene(TransitionLayer::scene(TransitionTargets::kBoardMap));
}
