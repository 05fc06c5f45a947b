// The login scene: start, the server list and its reply, the server choice, entering the game
// with "account!login", the account banner and the music button.
#include "Frame/LoginLayer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Frame/BulletinPromptBox.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/LoginEnterGamePanel.h"
#include "Frame/LoginModeSelectPanel.h"
#include "Frame/LoginNextScenes.h"
#include "Frame/LoginServerChoicePanel.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/PlatformManagement.h"
#include "Frame/RequestParam.h"
#include "Frame/SceneCode.h"
#include "Frame/ServerListReading.h"
#include "Frame/ShareGlobals.h"
#include "Frame/UserInfo.h"
#include "Other/MyMenu.h"
#include "Other/MyMenu3.h"
#include "Other/MyScrollView.h"
#include "Other/PopBox.h"
#include "Other/WarnBox.h"
#include "Other/Layout.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Ease.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/ChannelSdk.h"
#include "engine/services/HttpClient.h"
#include "engine/services/SoundEngine.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"

using eng::Dictionary;
using eng::Point;
using eng::Size;

// ---- Layout: w and h are the window size; "design" points are centred 640 x 960 points ----
namespace {

// Backdrop.
constexpr int kCover4Tag = 4;
// The second cover drifts left from its place and starts again from the window's bottom centre.
const std::vector<layout::Row> kCovers = {
    layout::picture("InterfaceUI/LogPic/LogCover1.png", {0, 0}).fromCentre(),
    layout::picture("InterfaceUI/LogPic/LogCover2.png", {30, 0}, 0, layout::kNoTag, {0, 0}).fromBottomRight(),
    layout::picture("InterfaceUI/LogPic/LogCover3.png", {0, 0}).fromCentre(),
    layout::picture("InterfaceUI/LogPic/LogCover4.png", {0, 0}, 0, kCover4Tag).fromCentre(),  // the fox runs on it
};
// Index of LogCover2 in kCovers. addBackdrop() picks the cover to move by it, so it has to change
// with the order of the rows.
constexpr std::size_t kDriftingCover = 1;
// The time is fixed, so the speed follows from the distance: from the middle of a window 640
// points wide (x 320) to x -1877 is 2197 points in 20 seconds, about 110 points a second.
constexpr float kCover2DriftSeconds = 20;
const Point kCover2DriftTo{-1877, 0};
constexpr const char* kFlowerSheets[] = {"InterfaceUI/LogPic/flower1.plist", "InterfaceUI/LogPic/flower2.plist",
                                         "InterfaceUI/LogPic/flower3.plist", "InterfaceUI/LogPic/flower4.plist",
                                         "InterfaceUI/LogPic/flower5.plist", "InterfaceUI/LogPic/huli.plist"};
constexpr const char* kFlowerFrame = "hb%d.png";
constexpr int kFlowerFrames = 52;
constexpr const char* kFoxFrame = "huli%d.png";
constexpr int kFoxFrames = 12;
// At 0.2 seconds a frame, the 52 flower frames loop in 10.4 seconds and the 12 fox frames in 2.4.
constexpr float kFrameSeconds = 0.2f;
// In cover 4's own coordinates, since the fox is placed as a child of that cover.
const Point kFoxOnCover4{733, 435};

// Music.
constexpr const char* kMusicKey = "gameMusicSwitch_bool_key";
constexpr const char* kMusicFile = "Music/VelaContext.mp3";
const layout::Row kMusicButton =
    layout::button("InterfaceUI/LogPic/musicK.png", "InterfaceUI/LogPic/musicG.png", {75, 200}).fromTopLeft();

// Aggregator login button (after an invalid-account reply).
const layout::Row kAggregatorButton =
    layout::button("InterfaceUI/LogPic/Log0.png", "InterfaceUI/LogPic/Log1.png", {0, -340}).fromCentre();




// Account banner.
// It starts above the top edge and slides down; the icon is the login mode's, the name the
// account's.
constexpr float kBannerStopBelowTop = 40;
// Slide and stay run one after the other, so the banner is removed 5.5 seconds after it starts to
// move.
constexpr float kBannerSlideSeconds = 0.5f;
constexpr float kBannerStaySeconds = 5;
// The icon and name indexes point at the kBanner rows that are filled in when the banner is shown;
// they must follow the order of the rows.
constexpr std::size_t kBannerIcon = 1;
constexpr std::size_t kBannerName = 2;
const std::vector<layout::Row> kBanner = {
    layout::picture("InterfaceUI/LogPic/txKuang.png", {0, -100}, 9999, LoginLayer::kBannerTag).fromTopCentre(),
    layout::picture("", {35, 30}).inside(0),
    layout::label("", "zt", 22, {150, 30}).inside(0).withColour({232, 147, 0}),
    layout::label("欢迎进入游戏！", "zt", 22, {320, 30}).inside(0),
};
constexpr const char* kGuestIcon = "InterfaceUI/LogPic/ykBiao.png";
constexpr const char* kAccountIcon = "InterfaceUI/LogPic/zhBiao.png";
constexpr const char* kMessagingIcon = "InterfaceUI/LogPic/wxBiao.png";

constexpr int kBulletinZ = 999;
constexpr float kServerListDelayAfterMessaging = 1.0f;
constexpr float kAggregatorPollSeconds = 1.0f;
constexpr int kRoleTypeEnterServer = 1;

// Timer keys.
constexpr const char* kPollKey = "LoginLayer::thirdPartyPlatform";
constexpr const char* kServerListKey = "LoginLayer::getServerList";

// Stored keys.
constexpr const char* kServerNameKey = "serverName_key";
constexpr const char* kServerAddressKey = "serverAddress_key";
constexpr const char* kExtensionKey = "extension";
constexpr const char* kIdKey = "id";
constexpr const char* kStatementKey = "serverStatement_key";
// Written by each enter-game press that gets past the login check; sendLinkDevice() reads the
// account back from here.
constexpr const char* kOnlineAccountKey = "onlineAccount";
constexpr const char* kDeviceKey = "deviceInformationMEID";
// A missing value is read as kModeNone, which means no login mode has been chosen: the selection
// panel can be shown and the account banner is not.
constexpr const char* kLoginModeKey = "lastTimeSelectLoginMode";

// What the scene says when the account server lists no reachable game server.
constexpr const char* kNoServerText = "暂无可用的服务器,请稍后再试";

Size win() { return eng::Director::instance().winSize(); }
Point design(float x, float y) { return layout::designPoint(x, y); }

eng::UserDefault& store() { return eng::UserDefault::instance(); }
// Flushes after each write, so a stored choice does not wait for some later save.
void storeText(const char* key, const std::string& value) {
    store().setStringForKey(key, value);
    store().flush();
}

// Empty when there is no user plugin, so the polling timer treats that case like a user who is not
// known yet.
std::string aggregatorUserId() {
    eng::ChannelUserPlugin* user = eng::ChannelSdk::instance().getUserPlugin();
    return user ? user->getUserID() : std::string();
}

// Frame numbers start at 1. A missing frame is skipped, which shortens the loop; null comes back
// when none is found, and playLoop() then leaves the sprite on its first picture.
eng::Animation* frameLoop(const char* pattern, int frames) {
    std::vector<eng::SpriteFrame*> found;
    for (int i = 1; i <= frames; ++i) {
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().spriteFrameByName(numberedName(pattern, i)))
            found.push_back(frame);
    }
    return found.empty() ? nullptr : eng::Animation::create(found, kFrameSeconds);
}

void playLoop(eng::Sprite* sprite, const char* pattern, int frames) {
    if (eng::Animation* animation = frameLoop(pattern, frames))
        sprite->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
}

// Compares the text storeServerChoice() made from a number. Only 10 and 30 have a case of their
// own; anything else, such as 0 or a text not stored yet, gets the picture for 20.
const char* statementPicture(const std::string& statement) {
    if (statement == "10") return "InterfaceUI/LogPic/statement10.png";
    if (statement == "30") return "InterfaceUI/LogPic/statement30.png";
    return "InterfaceUI/LogPic/statement20.png";
}

}  // namespace

const char* const LoginLayer::kPasswordKey = "password_string_key";

// ======== Creation ========

eng::Scene* LoginLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    // When the layer cannot be created, the scene is still returned, just without it.
    if (LoginLayer* layer = create()) scene->addChild(layer);
    return scene;
}

LoginLayer* LoginLayer::create() {
    auto* layer = new LoginLayer();
    // A layer whose init() failed was not yet given to autorelease(), so it is deleted directly.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LoginLayer::init() {
    if (!eng::Layer::init()) return false;
    PlatformManagement::getStaticListener()->initSDK(nullptr);
    registerSlot();
    serverList_.reset(eng::Array::create());
    notices_.reset(eng::Array::create());
    addBackdrop();
    addMusicButton();
    addFlowerAnimations();
    // The index is the Panel value, and the class made for each index matters:
    // createEnterGameLayer(), creatServerLayer() and serverAreaSelection() cast the stored panel
    // back to it without a check.
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        eng::Layer* panel = i == kModeSelectPanel     ? LoginModeSelectPanel::create()
                            : i == kEnterGamePanel   ? LoginEnterGamePanel::create()
                            : i == kServerChoicePanel ? LoginServerChoicePanel::create()
                                                     : eng::Layer::create();
        // The first two views use window coordinates, the others the centred design screen.
        panel->setPosition(i < kAccountLoginPanel ? Point(0, 0) : design(0, 0));
        addChild(panel);
        panels_[i].reset(panel);
    }
    if (store().getBoolForKey(kMusicKey, true)) eng::SoundEngine::instance().playBackgroundMusic(kMusicFile, true);
    // Asks once a second whether the aggregator knows the user. thirdPartyPlatform() stops this
    // timer itself when it gets an answer.
    schedule(kPollKey, [this](float dt) { thirdPartyPlatform(dt); }, kAggregatorPollSeconds);
    return true;
}

LoginLayer::~LoginLayer() {
    MyListener* listener = MyListener::sharedListener();
    // The slot was set to this layer by registerSlot(), so it has to be given up before the layer
    // is gone.
    ScreenRegistry::leave(listener->registry.loginLayer, this);
    listener->removeTexturesScheduler();
}

void LoginLayer::registerSlot() { MyListener::sharedListener()->registry.loginLayer = this; }

void LoginLayer::addBackdrop() {
    const layout::Placed covers = layout::place(this, kCovers);
    // The first pass starts from the cover's place at the right edge. After each move it is put
    // back at half the window's width, so later passes cover less distance in the same time and
    // run slower.
    covers.at(kDriftingCover)
        ->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::MoveTo::create(kCover2DriftSeconds, kCover2DriftTo),
                                  eng::Place::create(Point(win().width / 2, 0)))));
}

void LoginLayer::addMusicButton() {
    auto* button = layout::place(this, {kMusicButton}).get<eng::MenuItemImage>(0);
    button->setTarget(this, &LoginLayer::musicSwitch);
    // The selected look stands for music switched off. With nothing stored the music counts as on,
    // here as in init() and musicSwitch().
    if (!store().getBoolForKey(kMusicKey, true)) button->selected();
    musicButton_ = button;
}

void LoginLayer::addFlowerAnimations() {
    // The sheets must be loaded first, because the frames below are looked up by name in the cache
    // they fill.
    for (const char* sheet : kFlowerSheets) eng::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    const std::string flowerFrame = numberedName(kFlowerFrame, 1);
    auto* flowers = layout::place(this, {layout::framePicture(flowerFrame.c_str(), {0, 0}).fromCentre()})
                        .get<eng::Sprite>(0);
    playLoop(flowers, kFlowerFrame, kFlowerFrames);
    if (eng::Node* cover4 = getChildByTag(kCover4Tag)) {
        const std::string foxFrame = numberedName(kFoxFrame, 1);
        auto* fox = layout::place(cover4, {layout::framePicture(foxFrame.c_str(), kFoxOnCover4)}).get<eng::Sprite>(0);
        playLoop(fox, kFoxFrame, kFoxFrames);
    }
}

// Prepares a change of view. The panels themselves stay and only their children go, from the
// returned panel too, so the caller has to fill it afresh and set again the pointers it needs
// among those cleared here.
eng::Layer* LoginLayer::showOnly(Panel which) {
    for (auto& panel : panels_) panel->removeAllChildren();
    // The boxes and labels went with their panels.
    accountBox_ = passwordBox_ = nullptr;
    registerAccount_ = registerPassword_ = registerRepeat_ = nullptr;
    serverNameLabel_ = nullptr;
    enterMenu_ = nullptr;
    return panels_[which].get();
}

// ======== Waiting for the aggregator and the server list ========

void LoginLayer::thirdPartyPlatform(float) {
    // An empty ID leaves the timer running for another try in a second. Once there is an ID, the
    // timer stops before the list is requested, so polling leads to one request and not one each
    // second.
    if (aggregatorUserId().empty()) return;
    unschedule(kPollKey);
    getServerList(0);
}

// A player with a stored login mode goes straight to the server list; without one, the mode has to
// be chosen first.
void LoginLayer::loginSelectionInterface(float) {
    if (store().getIntegerForKey(kLoginModeKey, kModeNone) != kModeNone) {
        getServerList(0);
    } else {
        loginMethodSelectLayer();
    }
}

void LoginLayer::getServerList(float) {
    // The waiting layer hangs on the running scene and not on this layer, so it is looked for
    // there, and only when a scene is running.
    if (eng::Scene* running = eng::Director::instance().runningScene()) {
        if (running->getChildByTag(MyListener::kWaitingLayerTag))
            running->removeChildByTag(MyListener::kWaitingLayerTag);
    }
    // Can be empty when the list is requested by a way other than the poll, such as after the
    // messaging login; the request is sent all the same.
    const std::string account = aggregatorUserId();
    RequestParam params;
    params.addParam("iosOrAndroid", GLOBAL_SERVER_STATS_MARK);
    // Mark and version are joined by a "v": a mark "abc" with version 12 gives "abcv12".
    params.addParam("platVersion", GLOBAL_CHANNEL_MARK + "v" + std::to_string(GLOBAL_VERSION_NUMBER));
    params.addParam("plat", GLOBAL_CHANNEL_MARK);
    params.addParam("account", account);
    sendToAccountServer("servers!showServers", params.toString("&"));
}

// Takes the registry slot again before sending, so that loginLayer names this layer when the reply
// comes. The tag serves both as the end of the address and as the name of the request.
void LoginLayer::sendToAccountServer(const std::string& tag, const std::string& body, bool isPost) {
    registerSlot();
    MyListener::sharedListener()->sendRequest(GLOBAL_SERVERURL_URL + tag, tag, isPost, body);
}

// A reply with "code" means the account was refused: the player gets the aggregator's login button
// and a message, and the old list and stored values stay as they were. Otherwise the order is
// values, update box, server list, notices and then the enter-game panel.
void LoginLayer::getServerListCall(Dictionary* reply) {
    if (reply->hasKey("code")) {
        createLogignButton();
        showMessage("无效账号，请联系客服。");
        return;
    }
    // Emptied first, so that a second reply replaces the servers instead of adding to them.
    serverList_->removeAllObjects();
    const ServerListReading::Announced announced = ServerListReading::readAnnounced(reply);
    // Has to run before the box is chosen, since it sets the minimumVersion_ that updateBoxFor()
    // is given.
    applyAnnouncedValues(announced);
    const ServerListReading::UpdateBox box =
        ServerListReading::updateBoxFor(announced, minimumVersion_, GLOBAL_VERSION_NUMBER);
    if (box != ServerListReading::UpdateBox::None)
        showUpdateBox(static_cast<int>(box), ServerListReading::updateText(box, announced));

    for (const auto& entry : ServerListReading::readEntries(reply)) serverList_->addObject(entry.get());
    if (serverList_->empty()) {
        showMessage(kNoServerText);
    } else {
        keepOrDefaultServerChoice();
    }

    const eng::Array* notices = reply->get<eng::Array>("notices");
    // The bulletin opens by itself only when no update box was called for, so the two do not
    // compete for the player. When an update box is due, notices_ keeps its earlier content.
    if (box == ServerListReading::UpdateBox::None && notices && !notices->empty()) {
        notices_->removeAllObjects();
        notices_->addObjectsFromArray(notices);
        openBulletin();
    }
    // Comes last because the panel shows the server name and statement that
    // keepOrDefaultServerChoice() may just have stored.
    createEnterGameLayer(0);
}

// Only values the reply really held are taken over. A field left out keeps what an earlier reply
// or the start value gave it, so a missing field does not reset anything.
void LoginLayer::applyAnnouncedValues(const ServerListReading::Announced& a) {
    if (a.weChatPay) isWeCatPay_int = *a.weChatPay;
    if (a.platVersions) plat_versions_string = *a.platVersions;
    if (a.resVersion) serverResVersion_int = *a.resVersion;
    if (a.appDownloadUrl) versionUpdateUrl_str.reset(eng::String::create(*a.appDownloadUrl));
    if (a.downloadUrlFor91) versionUpdateUrlFor91_str.reset(eng::String::create(*a.downloadUrlFor91));
    if (a.androidDownloadUrl) androidVersionUpdateUrl_str.reset(eng::String::create(*a.androidDownloadUrl));
    if (a.minVersion) minimumVersion_ = *a.minVersion;
    if (a.needEmailValid) need_email_valid_int = *a.needEmailValid;
    if (a.showWeekCopper) show_week_copper_int = *a.showWeekCopper;
    if (a.ableGiftCode) able_gift_code_int = *a.ableGiftCode;
    if (a.shareUrl) mobShare_url_str = *a.shareUrl;
    if (a.shareInfo) mobShare_info_str = *a.shareInfo;
}

// Shows nothing when no scene is running. TooOld gets the box that cannot be put aside, and other
// kinds get one with a choice, where only confirming leads to the download.
void LoginLayer::showUpdateBox(int box, const std::string& text) {
    eng::Scene* running = eng::Director::instance().runningScene();
    if (!running) return;
    if (box == static_cast<int>(ServerListReading::UpdateBox::TooOld)) {
        // Stays open: every tap opens the download link again, so an outdated client cannot go on.
        if (PopBox* pop = PopBox::create(text, this, &LoginLayer::upDateVersion, false, 0, true))
            running->addChild(pop, PopBox::kZOrderInScene);
        return;
    }
    // The callback is bound weakly because the box belongs to the running scene and may outlast
    // this layer.
    if (WarnBox* confirm = WarnBox::create(text, eng::bindWeak(this, &LoginLayer::upDateVersion), nullptr))
        running->addChild(confirm, WarnBox::kZOrderInScene);
}

// Keeps the stored server as long as its address is still in the list; otherwise the last entry
// becomes the choice. The list must not be empty, because count() - 1 would then name no entry,
// and getServerListCall() checks this first.
void LoginLayer::keepOrDefaultServerChoice() {
    const std::string stored = store().getStringForKey(kServerAddressKey);
    if (ServerListReading::indexOfAddress(serverList_.get(), stored) >= 0) return;
    storeServerChoice(serverList_->at<Dictionary>(serverList_->count() - 1));
}

// Name, address, extension, ID and statement are stored together, so they describe the same
// server. Changing one key alone would pair, for instance, one server's name with another's
// address. A null entry changes nothing.
void LoginLayer::storeServerChoice(const Dictionary* entry) {
    if (!entry) return;
    storeText(kServerNameKey, entry->stringForKey("name"));
    storeText(kServerAddressKey, entry->stringForKey("serverAddress"));
    storeText(kExtensionKey, entry->stringForKey("extension"));
    storeText(kIdKey, ServerListReading::idText(entry));
    storeText(kStatementKey, std::to_string(entry->intForKey("statement")));
}

// Menu tags and the picked index arrive as signed numbers. A negative one, such as a "nothing
// picked" mark, must be caught before the cast, which would turn -1 into a huge index.
Dictionary* LoginLayer::serverEntry(int index) const {
    if (index < 0) return nullptr;
    return serverList_->at<Dictionary>(static_cast<std::size_t>(index));
}

void LoginLayer::openBulletin() {
    BulletinPromptBox* box = BulletinPromptBox::createLayer(notices_.get());
    if (!box) return;
    box->setAnchorPoint(Point(0, 0));
    box->setPosition(0, 0);
    addChild(box, kBulletinZ);
}

// Shows again the notices kept from the last reply that opened the bulletin; with none kept, a
// message says so.
void LoginLayer::displayReminderBulletin(eng::Object*) {
    if (notices_->empty()) {
        showMessage("当前没有任何公告");
        return;
    }
    openBulletin();
}

void LoginLayer::upDateVersion(eng::Object*) {
    // Stays empty when no reply has announced an Android download link.
    const std::string link = androidVersionUpdateUrl_str ? androidVersionUpdateUrl_str->str() : std::string();
    MyListener::sharedListener()->upDateVersion(link);
}

// ======== The aggregator's own login ========

void LoginLayer::createLogignButton() {
    // The tag is set on the menu, so a second refused reply finds the button already there and
    // does not put another on top of it.
    if (getChildByTag(kAggregatorLoginTag)) return;
    const layout::Placed placed = layout::place(this, {kAggregatorButton});
    placed.get<eng::MenuItem>(0)->setTarget(this, &LoginLayer::thirdPartyLogin);
    placed.menu->setTag(kAggregatorLoginTag);
}

void LoginLayer::thirdPartyLogin(eng::Object*) {
    // Removed before the login starts. If the account is refused again, getServerListCall() brings
    // the button back.
    removeChildByTag(kAggregatorLoginTag);
    thirdPartyLoginYXF(0);
}

void LoginLayer::thirdPartyLoginYXF(float) {
    eng::ChannelUserPlugin* user = eng::ChannelSdk::instance().getUserPlugin();
    if (user && !user->isLogined()) user->login();
}

// ======== Enter-game panel ========

void LoginLayer::returnEnterGameLayer(eng::Object*) { createEnterGameLayer(0); }

// Shows the enter-game view from the stored choice. It is reached after a list reply, on the way
// back from another view and after a server was picked, so it must not rely on a fresh reply.
void LoginLayer::createEnterGameLayer(float) {
    auto* panel = static_cast<LoginEnterGamePanel*>(showOnly(kEnterGamePanel));
    shownServerGroup_ = 0;
    std::string name;
    // A stored account or a stored name is enough to use the stored name. The last list entry
    // stands in only when both are missing, and with an empty list as well the name stays empty.
    if (!store().getStringForKey(kOnlineAccountKey).empty() || !store().getStringForKey(kServerNameKey).empty()) {
        name = store().getStringForKey(kServerNameKey);
    } else if (const auto* last = serverList_->empty() ? nullptr : serverList_->at<Dictionary>(serverList_->count() - 1)) {
        name = last->stringForKey("name");
    }
    // fill() creates the label and the menu, so both can only be fetched after it.
    panel->fill(this, statementPicture(store().getStringForKey(kStatementKey)), name);
    serverNameLabel_ = panel->serverNameLabel();
    enterMenu_ = panel->menu();

    // The banner appears when a login mode is stored, but not on the way back from the server
    // list. creatServerLayer() sets the flag for that, and it holds for one showing only, as it is
    // cleared right after.
    if (store().getIntegerForKey(kLoginModeKey, kModeNone) != kModeNone && !keepBannerAway_)
        accountsAnimationAchieve();
    keepBannerAway_ = false;
}

// ======== Server choice ========

void LoginLayer::clickServerButton(eng::Object*) { creatServerLayer(); }

void LoginLayer::creatServerLayer() {
    auto* panel = static_cast<LoginServerChoicePanel*>(showOnly(kServerChoicePanel));
    keepBannerAway_ = true;
    const std::string storedName = store().getStringForKey(kServerNameKey);
    // The recent server is offered only when both its address and its name are stored; a name
    // alone could not be connected to.
    const bool hasRecent = !store().getStringForKey(kServerAddressKey).empty() && !storedName.empty();
    panel->fill(this, serverList_.get(), hasRecent ? storedName : std::string());
}

void LoginLayer::serverAreaSelection(eng::Object* sender) {
    auto* button = dynamic_cast<eng::MenuItem*>(sender);
    if (!button) return;
    // Selected even when the group does not change, so a tap on the group already shown keeps the
    // button's pressed look.
    button->selected();
    const int group = button->getTag();
    if (group == shownServerGroup_) return;
    // The group buttons share one parent menu and carry the group number as tag, so the one shown
    // before is found by its tag. Going from group 2 to group 3 releases the button with tag 2.
    if (eng::Node* menu = button->getParent()) {
        if (auto* previous = dynamic_cast<eng::MenuItem*>(menu->getChildByTag(shownServerGroup_)))
            if (previous != button) previous->unselected();
    }
    shownServerGroup_ = group;

    static_cast<LoginServerChoicePanel*>(panels_[kServerChoicePanel].get())->showGroup(this, serverList_.get(), group);
}

// The button's tag is the server's index in serverList_, not the server's own ID. A tag without an
// entry leaves the choice and the view as they are.
void LoginLayer::zoneMenuCloseCallback(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    const Dictionary* entry = button ? serverEntry(button->getTag()) : nullptr;
    if (!entry) return;
    chosenServerIndex_ = button->getTag();
    storeServerChoice(entry);
    createEnterGameLayer(0);
}

// ======== Entering the game ========

void LoginLayer::clickEnterGame(eng::Object*) {
    // An outdated client is told so even when the list named no server.
    if (minimumVersion_ > GLOBAL_VERSION_NUMBER) {
        // minimumVersion_ comes from the last list reply that named one. With a minimum of 12,
        // version 11 stops here and version 12 goes on.
        showUpdateBox(static_cast<int>(ServerListReading::UpdateBox::TooOld), ServerListReading::kTooOldText);
        return;
    }
    // Without a reachable server there is nothing to log into.
    if (serverList_->empty()) return;
    eng::ChannelUserPlugin* user = eng::ChannelSdk::instance().getUserPlugin();
    if (!user) return;
    // Only the aggregator's login is started and the press ends there; nothing is sent to the game
    // server until this method runs again with the user logged in.
    if (!user->isLogined()) {
        user->login();
        return;
    }
    const std::string account = user->getUserID();
    RequestParam params;
    params.addParam("versionCode", std::to_string(GLOBAL_VERSION_NUMBER));
    params.addParam("email", account);
    params.addParam("plat", eng::ChannelSdk::instance().getChannelId());
    params.addParam("deviceId", infoDevice_string);
    // Stored before the request goes out, because sendLinkDevice() reads it when the reply
    // arrives.
    storeText(kOnlineAccountKey, account);
    Dictionary* event = Dictionary::create();
    event->setString(account, "accountId");
    MyListener::sharedListener()->reyunStatistics("login", event);

    const bool nameEmpty = store().getStringForKey(kServerNameKey).empty();
    const bool addressEmpty = store().getStringForKey(kServerAddressKey).empty();
    const Dictionary* entry = nullptr;
    // Decides which server the login goes to. With neither name nor address stored, it is the
    // first entry of the list. With both stored, it is the stored server, or the entry picked in
    // this scene if there was one.
    if (nameEmpty && addressEmpty) {
        entry = serverEntry(0);
    } else if (!nameEmpty && !addressEmpty) {
        // Nothing was picked since the scene opened, so address and ID come from the stored
        // choice, which getServerListCall() has checked against the list or replaced.
        if (chosenServerIndex_ == kNoServerPicked) {
            serverUrl_str = store().getStringForKey(kServerAddressKey);
            serverID_str = store().getStringForKey(kIdKey);
        } else {
            entry = serverEntry(chosenServerIndex_);
        }
    }
    // Address and ID are set from the same entry, because sendLinkDevice() later reports the ID
    // for the server that was logged into.
    if (entry) {
        serverUrl_str = entry->stringForKey("serverAddress");
        serverID_str = ServerListReading::idText(entry);
    }

    registerSlot();
    // Must come before the request, or the login would still carry the cookies of the session
    // before.
    restartLoginCookies();
    // The request name is joined directly to the address, so the address has to bring its own
    // separator at the end.
    MyListener::sharedListener()->sendRequest(serverUrl_str + "account!login", "account!login", true,
                                              params.toString("&"));
}

void LoginLayer::restartLoginCookies() {
    // A fresh session: the old login cookie goes with its file.
    eng::FileUtils::instance().removeFile(eng::FileUtils::instance().writablePath() +
                                          eng::HttpClient::kDefaultCookieName);
    eng::HttpClient* client = eng::HttpClient::getInstance();
    client->setCookieFilename("");
    client->clearCookies();
}

// Sorts the login reply by the keys it holds. "info" is tested first and wins over "username": its
// text is shown and the player stays here. "username" leads to role creation, and a reply with
// neither is taken as the player's data.
void LoginLayer::loginCallBack(Dictionary* reply) {
    // Runs for each login reply, including one that carries only a message.
    sendLinkDevice();
    if (reply->hasKey("info")) {
        showMessage(reply->stringForKey("info"));
        return;
    }
    if (reply->hasKey("username")) {
        eng::Director::instance().replaceScene(LoginNextScenes::roleCreation());
        return;
    }
    enterLoggedInGame(reply);
}

// Reports account, server and channel to the account server, not to the game server just logged
// into. The server ID is the one clickEnterGame() set.
void LoginLayer::sendLinkDevice() {
    RequestParam params;
    params.addParam("playerAccount", store().getStringForKey(kOnlineAccountKey));
    params.addParam("serverid", serverID_str);
    params.addParam("channel", GLOBAL_CHANNEL_MARK);
    const std::string device = store().getStringForKey(kDeviceKey);
    // The device is left out when none is stored, so that no empty value is sent.
    if (!device.empty()) params.addParam("device", device);
    sendToAccountServer("account!linkDevice", params.toString("&"));
}

void LoginLayer::enterLoggedInGame(Dictionary* reply) {
    // The old player data is released before shareSingleton() is asked again, so values of an
    // earlier login do not mix with this reply.
    UserInfo::releaseUserInfo();
    // initInfo() reads the reply into the player data, and what it returns is passed on to the
    // listener as the changes to apply.
    MyListener::sharedListener()->applyPlayerChanges(UserInfo::shareSingleton()->initInfo(reply));
    currentScene_int = SceneCode::kBoardMap;
    eng::TextureCache::instance().removeUnusedTextures();
    MyListener::sharedListener()->submitRolesInfoOmnikit(kRoleTypeEnterServer);
    Dictionary* role = Dictionary::create();
    role->setString("3", "type");
    PlatformManagement::getStaticListener()->submitRoleData(role);
    // Leaves the login scene as the last step, after player data, current scene and role reports
    // are done.
    eng::Director::instance().replaceScene(LoginNextScenes::loadingScreen());
}

// ======== Account banner and music ========

void LoginLayer::accountsAnimationAchieve() {
    const Size w = win();
    const int mode = store().getIntegerForKey(kLoginModeKey, kModeNone);
    // Any mode that is neither guest nor account is shown as the messaging login, and the name key
    // below follows the same rule. The caller has already ruled out kModeNone.
    const char* icon = mode == kModeGuest ? kGuestIcon : mode == kModeAccount ? kAccountIcon : kMessagingIcon;
    const char* nameKey = mode == kModeGuest     ? "quickAccountString"
                          : mode == kModeAccount ? "email_string_key"
                                                 : "wxUserInfoNameString";
    // Declared before the rows, so the text behind c_str() outlasts them.
    const std::string name = store().getStringForKey(nameKey);
    std::vector<layout::Row> rows = kBanner;
    rows[kBannerIcon] = rows[kBannerIcon].withFile(icon);
    rows[kBannerName] = rows[kBannerName].withFile(name.c_str());
    eng::Node* banner = layout::place(this, rows).at(0);

    eng::WeakRef<LoginLayer> self(this);
    // Slides the banner to 40 points below the top edge, which is y 920 in a window 960 high,
    // waits, and then removes it by its tag.
    banner->runAction(eng::Sequence::create(
        eng::EaseSineOut::create(
            eng::MoveTo::create(kBannerSlideSeconds, Point(w.width / 2, w.height - kBannerStopBelowTop))),
        eng::DelayTime::create(kBannerStaySeconds), eng::CallFunc::create([self] {
            // The weak reference is empty once the layer is gone, and the call then does nothing.
            if (LoginLayer* layer = self.get()) layer->deleteAccountsLayer();
        })));
}

void LoginLayer::deleteAccountsLayer() { removeChildByTag(kBannerTag); }

// The button's look, the stored setting and the sound change together. The stored setting decides
// the direction, not whether music is playing at the moment.
void LoginLayer::musicSwitch(eng::Object*) {
    eng::SoundEngine& sound = eng::SoundEngine::instance();
    if (store().getBoolForKey(kMusicKey, true)) {
        musicButton_->selected();
        store().setBoolForKey(kMusicKey, false);
        store().flush();
        sound.stopBackgroundMusic();
    } else {
        musicButton_->unselected();
        store().setBoolForKey(kMusicKey, true);
        store().flush();
        sound.playBackgroundMusic(kMusicFile, true);
    }
}

void LoginLayer::wxLoginAuthorizationSuccess() {
    // Stored before the list is requested, because createEnterGameLayer() reads the mode when the
    // reply comes, to decide whether the banner is shown and with which icon.
    storeLoginMode(kModeMessaging);
    (void)store().getStringForKey("weChatAccountString");
    // Waits one second and asks just once, unlike the poll started in init(), which repeats.
    scheduleOnce(kServerListKey, [this](float dt) { getServerList(dt); }, kServerListDelayAfterMessaging);
}

void LoginLayer::showMessage(const std::string& text) { MyListener::sharedListener()->addPopBox(text); }

void LoginLayer::storeLoginMode(int mode) {
    store().setIntegerForKey(kLoginModeKey, mode);
    store().flush();
}
