/*
 * Builds the profile panel from tables of layout rows and keeps it in step with the player's data
 * and stored switches. init places the panel first, because the head block, the setting block and
 * the later statistics block are all placed on it, and it asks the server for the statistics last.
 * The reply arrives through getUserList, which adds the statistics block at most once. Callbacks
 * find their buttons by row number, while the accessors find nodes by tag, so table order and tags
 * both matter. The sound and music switches live in UserDefault, not in the layer.
 */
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
using profileparts::kTextColour;

// ---- Layout (points in the panel) ----
const char* const kPanel = "InterfaceUI/UserPic/beijing1.png";
const char* const kHeadFrame = "InterfaceUI/ControlPic/CardHeadBox0.png";
const char* const kNamePlate = "InterfaceUI/UserPic/nameBg.png";
const char* const kBarBackground = "InterfaceUI/UserPic/progressBg.png";
const char* const kExperienceBar = "InterfaceUI/UserPic/progress1.png";
const char* const kLifeBar = "InterfaceUI/UserPic/progress2.png";
const char* const kWeixin = "InterfaceUI/UserPic/weixin.png";
// The block heights are distances from the panel's bottom centre, except that kHeadBlockY also
// gives the head's own y.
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

layout::Row text(const std::string& shown, float size, const eng::Point& at, int z) {
    return layout::label(shown.c_str(), "Arial", size, at, z).withColour(kTextColour);
}

layout::Row button(const Button& pictures, const eng::Point& at, int tag = layout::kNoTag) {
    return layout::button(pictures.normal, pictures.pressed, at, 0, tag);
}

// One placement serves the head, setting and donation buttons, so they share the same z and touch
// priority within their parents.
const layout::MenuPlacement kButtonMenu{kButtonZ, profileparts::kProfileButtonPriority};

// The panel, on the panel its title and middle block, and the close button in its top right
// corner (a little over the edge).
const layout::Row kPanelRow = layout::picture(kPanel, {320, 480}, 1, profileparts::kPanelTag).inDesign();
// init fetches the close button as row 2, so a row put in before it would shift that number.
const std::vector<layout::Row> kPanelFrame = {
    layout::picture(kTitle, {10, 40}).fromTopCentre(),
    layout::picture(kMiddleBlock, {3, 450}).fromBottomCentre(),
    layout::button(kClose.normal, kClose.pressed, {0, -3}).fromTopRight().toEdges(),
};
const layout::Row kWeixinRow = layout::picture(kWeixin, {-20, kWeixinY}).fromBottomCentre();

// The head block: its backdrop, the head on its sample frame, the name plate beside it.
const eng::Point kHeadAt(kHeadX, kHeadBlockY + 5);
// Rows refer to each other by position: the plate is offset from row 1, the frame, by 205 across
// and 40 up. The head's own row gets its file from initHeadLayer.
const std::vector<layout::Row> kHeadBlock = {
    layout::picture("InterfaceUI/UserPic/beijing2.png", {3, kHeadBlockY}).fromBottomCentre(),
    // The sample frame is a plain plate: the head is drawn on it rather than under it.
    layout::picture(kHeadFrame, kHeadAt, 1).scaled(kHeadScale),
    layout::picture("", kHeadAt, 1, UserInfoLayer::kHeadTag).scaled(kHeadScale),
    layout::picture(kNamePlate, {205, 40}, 1).offsetFrom(1),
};
// Positions in kHeadBlock, to be changed together with the order of its rows.
constexpr std::size_t kHeadPicture = 2;
constexpr std::size_t kNamePlateRow = 3;

// The setting block: music and sound boxes beside their icons, the gift code and account buttons.
const std::vector<layout::Row> kSetBlock = {
    layout::picture("InterfaceUI/UserPic/beijing4.png", {3, kSetBlockY}).fromBottomCentre(),
    layout::picture("InterfaceUI/UserPic/musicIcon1.png", {-120, 40}, 1).offsetFrom(0),
    layout::picture("InterfaceUI/UserPic/musicIcon2.png", {70, 40}, 1).offsetFrom(0),
    button(kCheck, {70, 0}, UserInfoLayer::kMusicBoxTag).offsetFrom(1),
    button(kCheck, {70, 0}, UserInfoLayer::kEffectBoxTag).offsetFrom(2),
    button(kGift, {-110, -40}, UserInfoLayer::kGiftTag).offsetFrom(0),
    button(kAccount, {110, -40}, UserInfoLayer::kAccountTag).offsetFrom(0),
};
// Positions in kSetBlock: row 0 is the backdrop and rows 1 and 2 are the icons, so the boxes start
// at 3. Adding or moving a row means correcting these numbers and the offsetFrom numbers in the
// table.
constexpr std::size_t kMusicBox = 3, kEffectBox = 4, kGiftButton = 5, kAccountButton = 6;

// The tag on this row is what statisticsBlock() looks for, and so what tells getUserList that the
// statistics are already on show.
const layout::Row kStatisticsRow =
    layout::picture("InterfaceUI/UserPic/beijing5.png", {3, kInfoBlockY}, 0, UserInfoLayer::kStatisticsBlockTag)
        .fromBottomCentre();

// Turns one number of the reply into text. A missing key or a value of another type is logged and
// gives an empty text, so the other cells still appear. The reply itself must not be null.
std::string statistic(const eng::Dictionary* reply, const char* key) {
    const eng::Object* value = reply->objectForKey(key);
    if (!dynamic_cast<const eng::Double*>(value) && !dynamic_cast<const eng::Integer*>(value)) {
        eng::log("个人信息: 统计回复缺少数字 \"%s\"", key);
        return "";
    }
    return std::to_string(eng::readInt64(value));
}

// Loads the city table into a temporary array just to count its entries. The table is loaded again
// on each call, which happens once for each statistics block built.
int cityCount() {
    eng::RefPtr<eng::Array> cities(eng::Array::create());
    jiemi(DataTableFiles::kCityBuildings, cities.get());
    return static_cast<int>(cities->count());
}

// A switch that was never stored counts as on.
bool switchOn(const char* key) { return eng::UserDefault::instance().getBoolForKey(key, true); }
void storeSwitch(const char* key, bool on) {
    // The flush writes the choice out at once instead of leaving it to a later save.
    eng::UserDefault::instance().setBoolForKey(key, on);
    eng::UserDefault::instance().flush();
}
}  // namespace

UserInfoLayer* UserInfoLayer::create() { return eng::makeAutoreleased<UserInfoLayer>(); }

// requireDate leaves a raw pointer to this layer in the registry, so the slot has to be given up
// before the layer is gone.
UserInfoLayer::~UserInfoLayer() { ScreenRegistry::leave(listener()->registry.userInfoLayer, this); }

bool UserInfoLayer::init() {
    if (!eng::Layer::init()) return false;
    profileparts::addCover(this, 180, profileparts::kProfileCoverPriority);
    // Everything below hangs on this panel, so it is placed before any block is built.
    profilePanel_ = layout::place(this, {kPanelRow}).get<eng::Sprite>(0);
    layout::placeOn(profilePanel_, kPanelFrame, {kCloseZ, profileparts::kProfileButtonPriority})
        .get<eng::MenuItem>(2)
        ->setCallback(eng::bindWeak(this, &UserInfoLayer::removeLayer));

    initHeadLayer();
    initSetLayer();
    // The picture is left out under the same flag that hides the gift code button in initSetLayer.
    if (!isCheck_global()) layout::placeOn(profilePanel_, {kWeixinRow});
    // Asked for last, when the panel that the reply will be drawn on already exists.
    requireDate();
    return true;
}

void UserInfoLayer::initHeadLayer() {
    const UserInfo* player = UserInfo::shareSingleton();
    // The shared table is constant, so a copy receives the picture of the player's current head.
    std::vector<layout::Row> rows = kHeadBlock;
    const std::string head = profileparts::headPicture(player->head);
    // The local string lives until the end of the method, so its characters remain valid while the
    // rows are placed.
    rows[kHeadPicture] = rows[kHeadPicture].withFile(head.c_str());
    const eng::Node* plate = layout::placeOn(profilePanel_, rows).at(kNamePlateRow);
    // The plate's centre in panel points is the reference for the nickname, both bars and the edit
    // button.
    const eng::Point plateAt = plate->getPosition();
    const float plateRight = plateAt.x + plate->getContentSize().width / 2;
    // A player without a nickname gets an empty label rather than none, so nickname() still finds
    // a node to update.
    const std::string name = player->nickname ? player->nickname->str() : "";
    layout::place(profilePanel_, {text(name, kNameFont, gffy(plateAt - eng::Point(15, 0), kNameFont), 1)})
        .at(0)
        ->setTag(kNicknameTag);

    // The experience and life bars below the plate, each text on its bar.
    const std::string experience = CheckedFormat::formatted(kExperienceText, {player->experience, player->expRate});
    const std::string life = CheckedFormat::formatted(kLifeText, {player->life});
    // Rows 0 and 2 are the two backgrounds, 20 right of the plate's centre and 55 and 95 below it.
    // The texts are offset by nothing from their background and so lie on its centre. The life bar
    // is a plain picture at full length; only its text shows the player's life.
    const layout::Placed bars =
        layout::place(profilePanel_, {layout::picture(kBarBackground, plateAt + eng::Point(20, -55), 1),
                                      text(experience, kBarFont, {0, 0}, 2).offsetFrom(0),
                                      layout::picture(kBarBackground, plateAt + eng::Point(20, -95), 1),
                                      layout::picture(kLifeBar, {0, 0}).inside(2).fromCentre(),
                                      text(life, kBarFont, {0, 0}, 2).offsetFrom(2)});
    eng::Node* expBack = bars.at(0);
    // The experience bar is a timer and not a layout row because its filled length depends on the
    // player's values.
    auto* bar = eng::ProgressTimer::create(eng::Sprite::create(kExperienceBar));
    bar->setType(eng::ProgressTimerType::Bar);
    // With the midpoint at x 0 and a change rate of (1, 0), the bar grows from its left end and
    // keeps its full height.
    bar->setMidpoint(eng::Point(0, 1));
    bar->setBarChangeRate(eng::Point(1, 0));
    bar->setPercentage(BarPercent::of(player->experience, player->expRate));
    // The bar becomes a child of its background, so its centre is given in the background's own
    // points and not in the panel's.
    bar->setPosition(expBack->getContentSize().width / 2, expBack->getContentSize().height / 2);
    expBack->addChild(bar);
    experienceBar_ = bar;

    // The head button sits 60 below the head, at (140, 645), since kHeadAt is (140, 705). The edit
    // button keeps 20 inside the plate's right end, whatever the width of the plate picture.
    const layout::Placed buttons = layout::place(
        profilePanel_, {button(kChangeHead, kHeadAt - eng::Point(0, 60)), button(kEditName, {plateRight - 20, plateAt.y})},
        kButtonMenu);
    buttons.get<eng::MenuItem>(0)->setCallback(eng::bindWeak(this, &UserInfoLayer::changeHeadCallback));
    buttons.get<eng::MenuItem>(1)->setCallback(eng::bindWeak(this, &UserInfoLayer::editNameCallback));
}

void UserInfoLayer::initSetLayer() {
    const layout::Placed placed = layout::placeOn(profilePanel_, kSetBlock, kButtonMenu);
    // Returns the item it has just wired so that the caller can go on setting it up. It refers to
    // the local placed, so it must not be kept beyond this method.
    auto wire = [&placed](std::size_t row, eng::MenuItem::Callback callback) {
        auto* item = placed.get<eng::MenuItem>(row);
        item->setCallback(std::move(callback));
        return item;
    };
    eng::MenuItem* music = wire(kMusicBox, eng::bindWeak(this, &UserInfoLayer::musicCallback));
    eng::MenuItem* effect = wire(kEffectBox, eng::bindWeak(this, &UserInfoLayer::effectCallback));
    // The boxes only take the look of the stored switches here; no sound is started or stopped
    // while the panel is built.
    if (switchOn(kMusicKey)) music->selected();
    if (switchOn(kSoundKey)) effect->selected();
    // The button is hidden and not left out, so the row numbers hold and setButton(kGiftTag) still
    // finds it.
    wire(kGiftButton, eng::bindWeak(this, &UserInfoLayer::giftCallback))->setVisible(!isCheck_global());
    wire(kAccountButton, eng::bindWeak(this, &UserInfoLayer::changeIdCallback));
    // setButton searches this menu, because the tagged buttons are its children and not the
    // panel's.
    setMenu_ = placed.menu;
}

void UserInfoLayer::requireDate() {
    // The layer registers before the request goes out, so the slot is already filled whenever the
    // answer comes.
    listener()->registry.userInfoLayer = this;
    screenexits::sendToGameServer(kStatisticsTag, false);
}

// A reply with a message is a refusal: the message is shown and no block is built, so a later
// reply can still bring the statistics. Once the block exists, further replies are dropped, as a
// second block would lie over the first.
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

// Runs only for a reply that getUserList has accepted, so reply is not null here. Card and city
// figures come from local data, the other four from the reply.
void UserInfoLayer::initInfoLayer(eng::Dictionary* reply) {
    const UserInfo* player = UserInfo::shareSingleton();
    eng::Node* block = layout::placeOn(profilePanel_, {kStatisticsRow}).at(0);
    // Arrays that are not there count as 0, so with 12 cards of 80 known types the cell reads
    // 12/80, and without any data 0/0.
    const int cards = player->cards ? static_cast<int>(player->cards->count()) : 0;
    const int types = cardGlobal_array ? static_cast<int>(cardGlobal_array->count()) : 0;
    const int cities = player->manors ? static_cast<int>(player->manors->count()) : 0;
    // Cells are placed in the block's own points: three in the column at x 82, three in the column
    // at x 320.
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
    std::vector<layout::Row> rows;
    for (const auto& cell : cells) rows.push_back(text(cell.text, kStatFont, cell.at, 2));
    rows.push_back(button(kDonate, {82, -60}));
    // The donation button is pushed last, after the six cells, so rows.size() - 1 is its row
    // number, 6.
    layout::place(block, rows, kButtonMenu).get<eng::MenuItem>(rows.size() - 1)->setCallback(
        eng::bindWeak(this, &UserInfoLayer::donateCallback));
}

// Looked up by tag on each call instead of being kept, so no pointer goes stale; null as long as
// there is no panel.
eng::Sprite* UserInfoLayer::head() const {
    return profilePanel_ ? dynamic_cast<eng::Sprite*>(profilePanel_->getChildByTag(kHeadTag)) : nullptr;
}
eng::LabelTTF* UserInfoLayer::nickname() const {
    return profilePanel_ ? dynamic_cast<eng::LabelTTF*>(profilePanel_->getChildByTag(kNicknameTag)) : nullptr;
}
eng::MenuItem* UserInfoLayer::setButton(int tag) const {
    return setMenu_ ? dynamic_cast<eng::MenuItem*>(setMenu_->getChildByTag(tag)) : nullptr;
}
// Null until a statistics reply has been accepted.
eng::Node* UserInfoLayer::statisticsBlock() const {
    return profilePanel_ ? profilePanel_->getChildByTag(kStatisticsBlockTag) : nullptr;
}

void UserInfoLayer::removeLayer(eng::Object*) { removeFromParent(); }

// The dialogs become children of this layer and therefore disappear with it. A dialog that could
// not be created is skipped.
void UserInfoLayer::addDialog(eng::Node* dialog) {
    if (dialog) addChild(dialog, profileparts::kDialogZ);
}
void UserInfoLayer::changeHeadCallback(eng::Object*) { addDialog(ChangeHeadLayer::create()); }
void UserInfoLayer::editNameCallback(eng::Object*) { addDialog(ChangeNameLayer::create()); }
void UserInfoLayer::giftCallback(eng::Object*) { addDialog(GiftLayer::create()); }
void UserInfoLayer::changeIdCallback(eng::Object*) { addDialog(SwitchAccountLayer::create()); }
void UserInfoLayer::donateCallback(eng::Object*) { addDialog(TaiyiLayer::create()); }

// The stored switch decides the direction, not the look of the box, so the toggle also works when
// the sender is no menu item. The new value is stored before the sound engine is called.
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
        // The last argument makes the music loop.
        sound.playBackgroundMusic(kMusic, true);
    }
}

// Works like musicCallback under its own key, so the two switches do not affect each other.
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
