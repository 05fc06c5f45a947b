/*
 * Shows the settings screen and keeps its choices: two on/off pairs whose state goes to local
 * storage, and a head chooser laid over the screen on demand. A pick in the chooser only sets
 * chosenHead_; saving registers the screen and sends the pick, and the reply then changes the
 * picture and UserInfo and closes the chooser. Closing clears chosenHead_, so it must stay set
 * until the reply has been applied. The chooser's list scrolls by whole pages, with pageOffset_
 * holding the page it last settled on.
 */
#include "Player/GameSettings.h"

#include "Frame/GlobalNodeHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "Other/GainBoxLayer.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/MyMenu2.h"
#include "Other/MyScrollView.h"
#include "Other/ScreenExits.h"
#include "Player/ProfileDialogParts.h"
#include "Player/UserInfoLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/SoundEngine.h"

namespace {

const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/SettingPic/GameSettingsPic/GameSettingsTitle.png";
const char* const kRowPlate = "InterfaceUI/SettingPic/GameSettingsPic/SettingsBasemap.png";
const char* const kOn = "InterfaceUI/SettingPic/GameSettingsPic/On0.png";
const char* const kOnPressed = "InterfaceUI/SettingPic/GameSettingsPic/On1.png";
const char* const kOff = "InterfaceUI/SettingPic/GameSettingsPic/Off0.png";
const char* const kOffPressed = "InterfaceUI/SettingPic/GameSettingsPic/Off1.png";
const std::vector<layout::Row> kRows = {
    layout::picture(kRowPlate, {320, 720}).inDesign(),
    layout::picture(kRowPlate, {320, 540}).inDesign(),
    layout::picture(kRowPlate, {320, 360}).inDesign(),
    layout::picture("InterfaceUI/SettingPic/GameSettingsPic/Sound.png", {200, 540}, 1).inDesign(),
    layout::picture("InterfaceUI/SettingPic/GameSettingsPic/Music.png", {200, 360}, 1).inDesign(),
};
// init fetches these by position (0 close, 1 change head, 2 withdraw authorisation), so a new or
// moved row needs the indices there changed too.
const std::vector<layout::Row> kButtons = {
    layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png", {50, 50}).fromTopRight(),
    layout::button("InterfaceUI/SettingPic/GameSettingsPic/ChangeAvatar0.png",
                   "InterfaceUI/SettingPic/GameSettingsPic/ChangeAvatar1.png", {440, 720}).inDesign(),
    layout::button("InterfaceUI/SettingPic/GameSettingsPic/CancelWeiBo0.png",
                   "InterfaceUI/SettingPic/GameSettingsPic/CancelWeiBo1.png", {320, 180}).inDesign(),
};
const eng::Point kHeadAt{200, 720};
// Both switches share the two columns, and the two heights match the Sound and Music pictures in
// kRows.
constexpr float kOnX = 380, kOffX = 500, kSoundY = 540, kMusicY = 360;
constexpr int kNoticeZ = 99, kChooserZ = 10, kRewardZ = 99, kRewardTitle = 7;

// The chooser (points in its panel; the grid in the list's content).
const char* const kChooserPanel = "InterfaceUI/SettingPic/GameSettingsPic/AvatarBasemap.png";
const eng::Size kViewSize{415, 675};
// Three columns start at x 10, 145 and 280. A 675 point page has room for five rows of 122, the
// fifth at 675 - 610 = 65; a sixth would start at -57, inside the next page.
constexpr float kViewBottom = 80, kRowStep = 122, kColumnStep = 135, kFirstX = 10, kHeadScale = 0.7f;
constexpr int kHeadsPriority = -300;
constexpr float kTurnSeconds = 0.1f;

const char* const kNoCode = "请输入礼包码！";

// A switch that was never stored reads as on.
bool switchOn(const char* key) { return eng::UserDefault::instance().getBoolForKey(key, true); }
// Flushes on each change, so the choice does not wait for some later write.
void storeSwitch(const char* key, bool on) {
    eng::UserDefault::instance().setBoolForKey(key, on);
    eng::UserDefault::instance().flush();
}
}  // namespace

// When the layer can't be created the scene is still returned, only empty.
eng::Scene* GameSettings::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (GameSettings* layer = create()) scene->addChild(layer);
    return scene;
}

GameSettings* GameSettings::create() { return eng::makeAutoreleased<GameSettings>(); }

// Leaves the registry slot that clickSaveButtonAfter fills, so that it does not go on naming a
// destroyed screen.
GameSettings::~GameSettings() {
    ScreenRegistry::leave(listener()->registry.gameSettings, this);
    listener()->removeTexturesScheduler();
}

bool GameSettings::init() {
    if (!eng::Layer::init()) return false;
    InfoScrollbar::addTo(this, kNoticeZ);
    global_createBg_title(this, kBackground, kTitle);
    layout::place(this, kRows);
    const layout::Placed buttons = layout::place(this, kButtons);
    buttons.get<eng::MenuItem>(0)->setCallback(eng::bindWeak(this, &GameSettings::closeButtonAfter));
    buttons.get<eng::MenuItem>(1)->setCallback(eng::bindWeak(this, &GameSettings::clickReplaceHeadPicButton));
    buttons.get<eng::MenuItem>(2)->setCallback([](eng::Object* sender) { listener()->cancelWeiBoAuth(sender); });

    // The tag lets saveAvatarServerCallBack find this sprite again and swap its picture.
    eng::Sprite* head = eng::Sprite::create(profileparts::headPicture(UserInfo::shareSingleton()->head));
    head->setPosition(layout::designPoint(kHeadAt));
    addChild(head, 1, kHeadTag);

    // Makes one half of a switch; `sound` picks the handler, and the handler tells on from off by
    // the tag alone.
    auto toggle = [this](const char* normal, const char* pressed, float x, float y, int tag, bool sound) {
        eng::MenuItemImage* item = eng::MenuItemImage::create(
            normal, pressed,
            sound ? eng::bindWeak(this, &GameSettings::clickSoundButtonAfter) : eng::bindWeak(this, &GameSettings::clickMusicButtonAfter));
        item->setPosition(layout::designPoint(x, y));
        item->setTag(tag);
        return item;
    };
    switches_ = eng::Menu::createWithArray({toggle(kOn, kOnPressed, kOnX, kSoundY, kSoundOnTag, true),
                                            toggle(kOff, kOffPressed, kOffX, kSoundY, kSoundOffTag, true),
                                            toggle(kOn, kOnPressed, kOnX, kMusicY, kMusicOnTag, false),
                                            toggle(kOff, kOffPressed, kOffX, kMusicY, kMusicOffTag, false)});
    switches_->setPosition(0, 0);
    addChild(switches_, 1, kSwitchMenuTag);
    // The stored settings decide which button of each pair starts with the pressed look: sound on
    // and music off select tags 10 and 21. This has to follow the creation of switches_, because
    // switchButton searches that menu and gives null without it.
    switchButton(switchOn(UserInfoLayer::kSoundKey) ? kSoundOnTag : kSoundOffTag)->selected();
    switchButton(switchOn(UserInfoLayer::kMusicKey) ? kMusicOnTag : kMusicOffTag)->selected();
    return true;
}

// Null before init has built the menu, and for a tag that none of the four buttons carries.
eng::MenuItem* GameSettings::switchButton(int tag) const {
    return switches_ ? dynamic_cast<eng::MenuItem*>(switches_->getChildByTag(tag)) : nullptr;
}

// The tag of the pressed button is the new state, not a flip of the old one, so pressing the lit
// button again stores the same value. One button is selected and its partner unselected, which
// keeps a single one of the pair lit.
void GameSettings::clickSoundButtonAfter(eng::Object* sender) {
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    if (!item) return;
    const bool on = item->getTag() == kSoundOnTag;
    item->selected();
    if (eng::MenuItem* other = switchButton(on ? kSoundOffTag : kSoundOnTag)) other->unselected();
    storeSwitch(UserInfoLayer::kSoundKey, on);
    eng::SoundEngine& sound = eng::SoundEngine::instance();
    sound.playEffect(UserInfoLayer::kEffect);
    if (!on) sound.stopAllEffects();
}

// Works like the sound switch, but the music follows at once: on starts the track, off stops it.
void GameSettings::clickMusicButtonAfter(eng::Object* sender) {
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    if (!item) return;
    const bool on = item->getTag() == kMusicOnTag;
    item->selected();
    if (eng::MenuItem* other = switchButton(on ? kMusicOffTag : kMusicOnTag)) other->unselected();
    storeSwitch(UserInfoLayer::kMusicKey, on);
    eng::SoundEngine& sound = eng::SoundEngine::instance();
    if (on) sound.playBackgroundMusic(UserInfoLayer::kMusic, true);
    else sound.stopBackgroundMusic();
}

// An open chooser is recognised by its tagged layer, so a second press does not stack another one.
void GameSettings::clickReplaceHeadPicButton(eng::Object*) {
    if (chooser()) return;
    eng::Layer* layer = eng::Layer::create();
    // Attached to the screen before the list is built: buildChooserList converts a panel point to
    // world coordinates, which needs the whole chain of parents in place.
    addChild(layer, kChooserZ, kChooserTag);
    const eng::Size window = eng::Director::instance().winSize();
    // An invisible item the size of the window, anchored at its lower left corner to cover the
    // screen, so a touch on it closes the chooser.
    eng::MenuItem* blank = eng::MenuItem::createWithSize(window, eng::bindWeak(this, &GameSettings::blankMenuCloseCallback));
    blank->setAnchorPoint(eng::Point(0, 0));
    eng::Menu* cover = eng::Menu::createWithItem(blank);
    cover->setPosition(0, 0);
    layer->addChild(cover);
    buildChooserList(layer);
}

// Fills the chooser from the bottom up: panel with arrows and save button, then a scroll view
// whose content is one page high per page of heads, then the heads. Owned heads become buttons in
// heads_; the others are plain empty frames.
void GameSettings::buildChooserList(eng::Node* chooser) {
    eng::Sprite* panel = eng::Sprite::create(kChooserPanel);
    panel->setPosition(layout::designPoint(320, 480));
    chooser->addChild(panel, 1);
    const eng::Size size = panel->getContentSize();
    eng::Sprite* up = eng::Sprite::create("InterfaceUI/ControlPic/UpArrow.png");
    up->setPosition(size.width / 2, size.height - 20);
    panel->addChild(up, 2);
    eng::Sprite* down = eng::Sprite::create("InterfaceUI/ControlPic/DownArrow.png");
    down->setPosition(size.width / 2, kViewBottom - 20);
    panel->addChild(down, 2);
    eng::MenuItemImage* save = eng::MenuItemImage::create("InterfaceUI/ControlPic/SaveC0.png", "InterfaceUI/ControlPic/SaveC1.png",
                                                          eng::bindWeak(this, &GameSettings::clickSaveButtonAfter));
    save->setPosition(size.width / 2, 35);
    eng::Menu* saveMenu = eng::Menu::createWithItem(save);
    saveMenu->setPosition(0, 0);
    saveMenu->setTouchPriority(profileparts::kDialogButtonPriority);
    panel->addChild(saveMenu, 2);

    const UserInfo* player = UserInfo::shareSingleton();
    // The list depends on the player's sex and cards, so it is worked out anew each time the
    // chooser opens.
    const std::vector<ProfileRules::Head> heads = ProfileRules::headList(player->sex, cardGlobal_array.get(), player->cards.get());
    pages_ = ProfileRules::pagesOf(static_cast<int>(heads.size()), ProfileRules::kHeadsPerPage);
    eng::Layer* content = eng::Layer::create();
    content->setContentSize(eng::Size(kViewSize.width, static_cast<float>(pages_ * kPageHeight)));
    MyScrollView* view = MyScrollView::create(kViewSize, content);
    view->setDirection(kMyScrollViewDirectionVertical);
    view->setBounceable(false);
    view->setDelegate(this);
    const eng::Point viewAt((size.width - kViewSize.width) / 2, kViewBottom);
    view->setPosition(viewAt);
    // Content is measured from its bottom edge, so the first page, at the top, needs the lowest
    // offset: three pages give (1 - 3) * 675 = -1350, and the last page is at 0.
    pageOffset_ = (1 - pages_) * kPageHeight;
    view->setContentOffset(eng::Point(0, static_cast<float>(pageOffset_)));
    panel->addChild(view, 1);
    heads_ = MyMenu2::create();
    heads_->setPosition(0, 0);
    heads_->setTouchPriority(kHeadsPriority);
    // The visible rectangle is given in world coordinates, unlike the view's own position, which
    // is in the panel. It matches the view's frame, so moving or resizing the view must change
    // both.
    const eng::Point origin = panel->convertToWorldSpace(viewAt);
    static_cast<MyMenu2*>(heads_)->settingVisibleRect(static_cast<int>(origin.x), static_cast<int>(origin.y),
                                                     static_cast<int>(kViewSize.width), static_cast<int>(kViewSize.height));
    content->addChild(heads_, 1);
    for (std::size_t n = 0; n < heads.size(); ++n) {
        const int i = static_cast<int>(n);
        const int page = i / ProfileRules::kHeadsPerPage, inPage = i % ProfileRules::kHeadsPerPage;
        // Pages count down from the top of the content, and the extra row step turns a cell's top
        // into its lower left corner. With three pages, cell 4 of page 0 is column 1, row 1: x =
        // 10 + 135 = 145, y = 2025 - 2 * 122 = 1781.
        const eng::Point at(kFirstX + kColumnStep * (inPage % 3),
                            static_cast<float>((pages_ - page) * kPageHeight) - kRowStep * (inPage / 3 + 1));
        // A head not owned gets no button, so it can't be picked and headButton gives null for it.
        if (!heads[n].owned) {
            eng::Sprite* empty = eng::Sprite::create("InterfaceUI/SettingPic/GameSettingsPic/EmptyAvatar.png");
            empty->setAnchorPoint(eng::Point(0, 0));
            empty->setPosition(at + eng::Point(10, 10));
            content->addChild(empty);
            continue;
        }
        eng::Sprite* picture = eng::Sprite::create(profileparts::headPicture(heads[n].id));
        picture->setScale(kHeadScale);
        picture->setAnchorPoint(eng::Point(0, 0));
        picture->setPosition(at + eng::Point(14, 17));
        content->addChild(picture, 2);  // over its button's plain sample frame
        eng::MenuItemImage* box = eng::MenuItemImage::create("InterfaceUI/ControlPic/CardHeadBox0.png",
                                                             "InterfaceUI/ControlPic/CardHeadBox1.png",
                                                             eng::bindWeak(this, &GameSettings::clickingHeadButtonAfter));
        box->setScale(kHeadScale);
        box->setAnchorPoint(eng::Point(0, 0));
        box->setPosition(at + eng::Point(5, 7));
        // The head's id doubles as the button's tag, which is how headButton looks it up.
        box->setTag(heads[n].id);
        heads_->addChild(box);
    }
}

// heads_ lives inside the chooser, so it is searched only while the chooser is up.
eng::MenuItem* GameSettings::headButton(int head) const {
    return heads_ && chooser() ? dynamic_cast<eng::MenuItem*>(heads_->getChildByTag(head)) : nullptr;
}

// The helper receives the previous choice along with the menu, and its result becomes the choice
// that saving will send.
void GameSettings::clickingHeadButtonAfter(eng::Object* sender) {
    chosenHead_ = profileparts::chooseHead(sender, chosenHead_, chooser() ? heads_ : nullptr);
}

// Without a new head there is nothing to send and the chooser just closes. Otherwise it stays open
// until saveAvatarServerCallBack closes it.
void GameSettings::clickSaveButtonAfter(eng::Object*) {
    if (!profileparts::isNewHead(chosenHead_)) {
        blankMenuCloseCallback(nullptr);
        return;
    }
    // Registered before sending, so the screen is already in its slot when the reply comes.
    listener()->registry.gameSettings = this;
    profileparts::sendHead(chosenHead_);
}

// Also called directly with null, and harmless when no chooser is open. Removing the chooser takes
// the head menu with it, so heads_ must be cleared here; a choice of 0 means none.
void GameSettings::blankMenuCloseCallback(eng::Object*) {
    if (eng::Node* shown = chooser()) shown->removeFromParent();
    heads_ = nullptr;
    chosenHead_ = 0;
}

// Applies the choice held here, not anything from the reply. Closing comes last because it resets
// chosenHead_, which the picture and UserInfo still need.
void GameSettings::saveAvatarServerCallBack(eng::Dictionary*) {
    if (chosenHead_ == 0) return;
    profileparts::showHead(dynamic_cast<eng::Sprite*>(getChildByTag(kHeadTag)), chosenHead_);
    UserInfo::shareSingleton()->head = chosenHead_;
    blankMenuCloseCallback(nullptr);
}

// The screen has no box to type a code in: the button always finds the code empty.
void GameSettings::clickReceivingButtonAfter(eng::Object*) { listener()->addPopBox(kNoCode); }

void GameSettings::receivingCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    if (GainBoxLayer* popup = GainBoxLayer::create(kRewardTitle, reply, nullptr, nullptr)) {
        // Scaled to zero before it is added, so the box is not seen at full size from the start.
        popup->getBoxLayer()->setScale(0);
        addChild(popup, kRewardZ);
    }
}

void GameSettings::closeButtonAfter(eng::Object*) { eng::log("游戏设置: 关闭按钮没有动作"); }

void GameSettings::scrollViewDidScroll(MyScrollView*) { eng::log("游戏设置: 滚动"); }
void GameSettings::scrollViewDidZoom(MyScrollView*) { eng::log("游戏设置: 缩放"); }

// Settles a finished drag on a page. The rule gets both the offset now and the one of the page the
// drag began on; its result is stored as the start of the next drag, then the view glides there
// with x unchanged.
void GameSettings::scrollViewMoveOver(MyScrollView* view) {
    if (!view) return;
    const int y = static_cast<int>(view->getContentOffset().y);
    pageOffset_ = ProfileRules::headPageAfterDrag(y, pageOffset_, pages_, kPageHeight);
    view->setContentOffsetInDuration(eng::Point(view->getContentOffset().x, static_cast<float>(pageOffset_)), kTurnSeconds);
}
