#include "Player/UserInfoLayer.h"

#include <vector>

#include "Frame/DataTable.h"
#include "Frame/DataTableLoader.h"
#include "Frame/BarPercent.h"
#include "Frame/CheckedFormat.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/UserInfo.h"
#include "Other/Layout.h"
#include "Other/ScreenExits.h"
#include "Player/ChangeHeadLayer.h"
#include "Player/ChangeNameLayer.h"
#include "Player/GiftLayer.h"
#include "Player/ProfileDialogParts.h"
#include "Player/SwitchAccountLayer.h"
#include "Player/TaiyiLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/SoundEngine.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"

namespace {
MyListener* listener() { return MyListener::sharedListener(); }
using profileparts::kTextColour;

// ---- Layout (points in the panel) ----
const char* const kPanel = "InterfaceUI/UserPic/beijing1.png";
const char* const kHeadFrame = "InterfaceUI/ControlPic/CardHeadBox0.png";
const char* const kNamePlate = "InterfaceUI/UserPic/nameBg.png";
const char* const kBarBackground = "InterfaceUI/UserPic/progressBg.png";
const char* const kExperienceBar = "InterfaceUI/UserPic/progress1.png";
const char* const kLifeBar = "InterfaceUI/UserPic/progress2.png";
const char* const kWeixin = "InterfaceUI/UserPic/weixin.png";
constexpr float kHeadBlockY = 700, kSetBlockY = 200, kInfoBlockY = 475, kHeadX = 140, kHeadScale = 0.8f;
constexpr float kNameFont = 30, kBarFont = 18, kStatFont = 25, kWeixinY = 80;
constexpr int kButtonZ = 2, kCloseZ = 5;
const char* const kExperienceText = "经验%d/%d";
const char* const kLifeText = "血量%d";

const char* const kTitle = "InterfaceUI/TitlePic/userTitle.png";
const char* const kMiddleBlock = "InterfaceUI/UserPic/beijing3.png";

struct Button {
    const char* normal;
    const char* pressed;
};
const Button kClose{"InterfaceUI/UserPic/exitBt1.png", "InterfaceUI/UserPic/exitBt2.png"};
const Button kChangeHead{"InterfaceUI/UserPic/changeHeadBt1.png", "InterfaceUI/UserPic/changeHeadBt2.png"};
const Button kEditName{"InterfaceUI/UserPic/editBt1.png", "InterfaceUI/UserPic/editBt2.png"};
const Button kCheck{"InterfaceUI/UserPic/check1.png", "InterfaceUI/UserPic/check2.png"};
const Button kGift{"InterfaceUI/UserPic/giftCodeBt1.png", "InterfaceUI/UserPic/giftCodeBt2.png"};
const Button kAccount{"InterfaceUI/UserPic/changeAccountBt1.png", "InterfaceUI/UserPic/changeAccountB2.png"};
const Button kDonate{"InterfaceUI/UserPic/user_donateBt1.png", "InterfaceUI/UserPic/user_donateBt2.png"};

eng::MenuItemImage* button(const Button& pictures, eng::MenuItem::Callback callback, const eng::Point& at, int tag = -1) {
    eng::MenuItemImage* item = eng::MenuItemImage::create(pictures.normal, pictures.pressed, std::move(callback));
    item->setPosition(at);
    if (tag >= 0) item->setTag(tag);
    return item;
}

eng::Menu* profileMenu(const std::vector<eng::MenuItem*>& items) {
    eng::Menu* menu = eng::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    menu->setTouchPriority(profileparts::kProfileButtonPriority);
    return menu;
}

eng::Sprite* addPicture(eng::Node* parent, const char* file, const eng::Point& at, int z = 0) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

eng::LabelTTF* addText(eng::Node* parent, const std::string& text, float size, const eng::Point& at, int z) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", size);
    label->setColor(kTextColour);
    label->setPosition(at);
    parent->addChild(label, z);
    return label;
}

std::string statistic(const eng::Dictionary* reply, const char* key) {
    const eng::Object* value = reply->objectForKey(key);
    if (!dynamic_cast<const eng::Double*>(value) && !dynamic_cast<const eng::Integer*>(value)) {
        eng::log("个人信息: 统计回复缺少数字 \"%s\"", key);
        return "";
    }
    return std::to_string(eng::readInt64(value));
}

int cityCount() {
    eng::RefPtr<eng::Array> cities(eng::Array::create());
    jiemi(DataTableFiles::kCityBuildings, cities.get());
    return static_cast<int>(cities->count());
}

bool switchOn(const char* key) { return eng::UserDefault::instance().getBoolForKey(key, true); }
void storeSwitch(const char* key, bool on) {
    eng::UserDefault::instance().setBoolForKey(key, on);
    eng::UserDefault::instance().flush();
}
}  // namespace

UserInfoLayer* UserInfoLayer::create() { return eng::makeAutoreleased<UserInfoLayer>(); }

UserInfoLayer::~UserInfoLayer() { ScreenRegistry::leave(listener()->registry.userInfoLayer, this); }

bool UserInfoLayer::init() {
    if (!eng::Layer::init()) return false;
    profileparts::addCover(this, 180, profileparts::kProfileCoverPriority);
    profilePanel_ = eng::Sprite::create(kPanel);
    profilePanel_->setPosition(layout::designPoint(320, 480));
    addChild(profilePanel_, 1, profileparts::kPanelTag);
    const eng::Size size = profilePanel_->getContentSize();
    addPicture(profilePanel_, kTitle, {size.width / 2 + 10, size.height - 40});
    addPicture(profilePanel_, kMiddleBlock, {size.width / 2 + 3, 450});

    eng::MenuItemImage* close = button(kClose, eng::bindWeak(this, &UserInfoLayer::removeLayer), {});
    const eng::Size closeSize = close->getContentSize();
    close->setPosition(size.width - closeSize.width / 2, size.height - closeSize.height / 2 + 3);
    profilePanel_->addChild(profileMenu({close}), kCloseZ);

    initHeadLayer();
    initSetLayer();
    if (!isCheck_global()) addPicture(profilePanel_, kWeixin, {size.width / 2 - 20, kWeixinY});
    requireDate();
    return true;
}

void UserInfoLayer::initHeadLayer() {
    const UserInfo* player = UserInfo::shareSingleton();
    const float w = profilePanel_->getContentSize().width;
    const eng::Point headAt(kHeadX, kHeadBlockY + 5);
    addPicture(profilePanel_, "InterfaceUI/UserPic/beijing2.png", {w / 2 + 3, kHeadBlockY});
    // The sample frame is a plain plate: the head is drawn on it rather than under it.
    addPicture(profilePanel_, kHeadFrame, headAt, 1)->setScale(kHeadScale);
    eng::Sprite* head = eng::Sprite::create(profileparts::headPicture(player->head));
    head->setPosition(headAt);
    head->setScale(kHeadScale);
    profilePanel_->addChild(head, 1, kHeadTag);

    eng::Sprite* plate = addPicture(profilePanel_, kNamePlate, headAt + eng::Point(205, 40), 1);
    const std::string name = player->nickname ? player->nickname->str() : "";
    eng::LabelTTF* nickname = addText(profilePanel_, name, kNameFont, gffy(plate->getPosition() - eng::Point(15, 0), kNameFont), 1);
    nickname->setTag(kNicknameTag);
    const eng::Point plateAt = plate->getPosition();
    const float plateRight = plateAt.x + plate->getContentSize().width / 2;

    eng::Sprite* expBack = addPicture(profilePanel_, kBarBackground, plateAt + eng::Point(20, -55), 1);
    auto* bar = eng::ProgressTimer::create(eng::Sprite::create(kExperienceBar));
    bar->setType(eng::ProgressTimerType::Bar);
    bar->setMidpoint(eng::Point(0, 1));
    bar->setBarChangeRate(eng::Point(1, 0));
    bar->setPercentage(BarPercent::of(player->experience, player->expRate));
    bar->setPosition(expBack->getContentSize().width / 2, expBack->getContentSize().height / 2);
    expBack->addChild(bar);
    experienceBar_ = bar;
    addText(profilePanel_, CheckedFormat::formatted(kExperienceText, {player->experience, player->expRate}), kBarFont,
            expBack->getPosition(), 2);

    eng::Sprite* lifeBack = addPicture(profilePanel_, kBarBackground, plateAt + eng::Point(20, -95), 1);
    addPicture(lifeBack, kLifeBar, {lifeBack->getContentSize().width / 2, lifeBack->getContentSize().height / 2});
    addText(profilePanel_, CheckedFormat::formatted(kLifeText, {player->life}), kBarFont, lifeBack->getPosition(), 2);

    profilePanel_->addChild(profileMenu({button(kChangeHead, eng::bindWeak(this, &UserInfoLayer::changeHeadCallback),
                                                headAt - eng::Point(0, 60)),
                                         button(kEditName, eng::bindWeak(this, &UserInfoLayer::editNameCallback),
                                                {plateRight - 20, plateAt.y})}),
                            kButtonZ);
}

void UserInfoLayer::initSetLayer() {
    const float w = profilePanel_->getContentSize().width;
    const eng::Point b(w / 2 + 3, kSetBlockY);
    addPicture(profilePanel_, "InterfaceUI/UserPic/beijing4.png", b);
    const eng::Point musicAt = b + eng::Point(-120, 40), effectAt = b + eng::Point(70, 40);
    addPicture(profilePanel_, "InterfaceUI/UserPic/musicIcon1.png", musicAt, 1);
    addPicture(profilePanel_, "InterfaceUI/UserPic/musicIcon2.png", effectAt, 1);
    eng::MenuItemImage* music =
        button(kCheck, eng::bindWeak(this, &UserInfoLayer::musicCallback), musicAt + eng::Point(70, 0), kMusicBoxTag);
    eng::MenuItemImage* effect =
        button(kCheck, eng::bindWeak(this, &UserInfoLayer::effectCallback), effectAt + eng::Point(70, 0), kEffectBoxTag);
    if (switchOn(kMusicKey)) music->selected();
    if (switchOn(kSoundKey)) effect->selected();
    eng::MenuItemImage* gift = button(kGift, eng::bindWeak(this, &UserInfoLayer::giftCallback), b + eng::Point(-110, -40), kGiftTag);
    gift->setVisible(!isCheck_global());
    eng::MenuItemImage* account =
        button(kAccount, eng::bindWeak(this, &UserInfoLayer::changeIdCallback), b + eng::Point(110, -40), kAccountTag);
    eng::Menu* menu = profileMenu({music, effect, gift, account});
    profilePanel_->addChild(menu, kButtonZ);
    setMenu_ = menu;
}

void UserInfoLayer::requireDate() {
    listener()->registry.userInfoLayer = this;
    screenexits::sendToGameServer(kStatisticsTag, false);
}

void UserInfoLayer::getUserList(eng::Dictionary* reply) {
    if (!reply) return;
    const std::string message = reply->stringForKey("message");
    if (!message.empty()) {
        listener()->addPopBox(message);
        return;
    }
    if (statisticsBlock()) {
        eng::log("个人信息: 统计已显示, 重复的回复略过");
        return;
    }
    initInfoLayer(reply);
}

void UserInfoLayer::initInfoLayer(eng::Dictionary* reply) {
    const UserInfo* player = UserInfo::shareSingleton();
    const float w = profilePanel_->getContentSize().width;
    eng::Sprite* block = addPicture(profilePanel_, "InterfaceUI/UserPic/beijing5.png", {w / 2 + 3, kInfoBlockY});
    block->setTag(kStatisticsBlockTag);
    const int cards = player->cards ? static_cast<int>(player->cards->count()) : 0;
    const int types = cardGlobal_array ? static_cast<int>(cardGlobal_array->count()) : 0;
    const int cities = player->manors ? static_cast<int>(player->manors->count()) : 0;
    const struct {
        eng::Point at;
        std::string text;
    } cells[] = {
        {{82, 145}, std::to_string(cards) + "/" + std::to_string(types)},
        {{82, 60}, statistic(reply, "pvpRank")},
        {{82, -20}, statistic(reply, "tyfFillCount")},
        {{320, 145}, std::to_string(cities) + "/" + std::to_string(cityCount())},
        {{320, 60}, statistic(reply, "weekCopperRank")},
        {{320, -20}, statistic(reply, "satisfaction")},
    };
    for (const auto& cell : cells) addText(block, cell.text, kStatFont, cell.at, 2);
    block->addChild(profileMenu({button(kDonate, eng::bindWeak(this, &UserInfoLayer::donateCallback), {82, -60})}), kButtonZ);
}

eng::Sprite* UserInfoLayer::head() const {
    return profilePanel_ ? dynamic_cast<eng::Sprite*>(profilePanel_->getChildByTag(kHeadTag)) : nullptr;
}
eng::LabelTTF* UserInfoLayer::nickname() const {
    return profilePanel_ ? dynamic_cast<eng::LabelTTF*>(profilePanel_->getChildByTag(kNicknameTag)) : nullptr;
}
eng::MenuItem* UserInfoLayer::setButton(int tag) const {
    return setMenu_ ? dynamic_cast<eng::MenuItem*>(setMenu_->getChildByTag(tag)) : nullptr;
}
eng::Node* UserInfoLayer::statisticsBlock() const {
    return profilePanel_ ? profilePanel_->getChildByTag(kStatisticsBlockTag) : nullptr;
}

void UserInfoLayer::removeLayer(eng::Object*) { removeFromParent(); }

void UserInfoLayer::addDialog(eng::Node* dialog) {
    if (dialog) addChild(dialog, profileparts::kDialogZ);
}
void UserInfoLayer::changeHeadCallback(eng::Object*) { addDialog(ChangeHeadLayer::create()); }
void UserInfoLayer::editNameCallback(eng::Object*) { addDialog(ChangeNameLayer::create()); }
void UserInfoLayer::giftCallback(eng::Object*) { addDialog(GiftLayer::create()); }
void UserInfoLayer::changeIdCallback(eng::Object*) { addDialog(SwitchAccountLayer::create()); }
void UserInfoLayer::donateCallback(eng::Object*) { addDialog(TaiyiLayer::create()); }

void UserInfoLayer::musicCallback(eng::Object* sender) {
    auto* box = dynamic_cast<eng::MenuItem*>(sender);
    eng::SoundEngine& sound = eng::SoundEngine::instance();
    const bool wasOn = switchOn(kMusicKey);
    storeSwitch(kMusicKey, !wasOn);
    if (wasOn) {
        if (box) box->unselected();
        sound.stopBackgroundMusic();
    } else {
        if (box) box->selected();
        sound.playBackgroundMusic(kMusic, true);
    }
}

void UserInfoLayer::effectCallback(eng::Object* sender) {
    auto* box = dynamic_cast<eng::MenuItem*>(sender);
    eng::SoundEngine& sound = eng::SoundEngine::instance();
    const bool wasOn = switchOn(kSoundKey);
    storeSwitch(kSoundKey, !wasOn);
    if (wasOn) {
        if (box) box->unselected();
        sound.playEffect(kEffect);
        sound.stopAllEffects();
    } else {
        if (box) box->selected();
        sound.playEffect(kEffect);
    }
}
