#include "Frame/CreateRoles.h"

#include <cmath>
#include <cstdlib>

#include "Frame/BackStoryLayer.h"
#include "Frame/DataTable.h"
#include "Frame/DataTableLoader.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/PlatformManagement.h"
#include "Frame/RandomName.h"
#include "Frame/RequestParam.h"
#include "Frame/RoleNameRule.h"
#include "Frame/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/Clock.h"
#include "engine/ui/EditBox.h"

namespace {

// ---- Layout: window points, from the window's centre top (w/2, h) unless marked ----
struct Picture {
    const char* file;
    eng::Point anchor;
};
const char* const kBackground = "InterfaceUI/ControlPic/CreateRoles1.png";      // centred
const Picture kTopBand{"InterfaceUI/ControlPic/CreateRoles2.png", {0.5f, 1}};     // at (w/2, h)
const Picture kBottomBand{"InterfaceUI/ControlPic/CreateRoles22.png", {0.5f, 0}}; // at (w/2, 0)
const Picture kTopLeft{"InterfaceUI/ControlPic/CreateRoles3.png", {0, 1}};        // at (0, h)
const Picture kBottomRight{"InterfaceUI/ControlPic/CreateRoles4.png", {1, 0}};    // at (w, 0)

const char* const kBackNormal = "InterfaceUI/ControlPic/Backtrack0.png";
const char* const kBackSelected = "InterfaceUI/ControlPic/Backtrack1.png";
const eng::Point kBackFromTopRight{100, 100};

struct SexButton {
    int sex;
    const char* normal;
    const char* selected;
    float dx;  // from w/2
};
const SexButton kSexButtons[] = {
    {CreateRoles::kMale, "OtherPic/CardsHeadPic/h1A.png", "OtherPic/CardsHeadPic/h1B.png", -130},
    {CreateRoles::kFemale, "OtherPic/CardsHeadPic/h51A.png", "OtherPic/CardsHeadPic/h51B.png", 130},
};
constexpr float kSexButtonsDown = 230;

const char* const kNameTitle = "InterfaceUI/TitlePic/RoleNameDialog.png";
const char* const kInvitationTitle = "InterfaceUI/ControlPic/InvitationCode.png";
const char* const kDiceNormal = "InterfaceUI/ControlPic/Dice0.png";
const char* const kDiceSelected = "InterfaceUI/ControlPic/Dice1.png";
constexpr float kNameRowDown = 415, kInvitationRowDown = 475;
constexpr float kTitleDx = -40, kBoxDx = 35, kDiceDx = 145;
const eng::Size kBoxSize{200, 40};
const eng::Color3B kBoxTextColour{76, 46, 33};
const char* const kInvitationPlaceholder = "选填";

const char* const kElementsBox = "InterfaceUI/TitlePic/ElementsBox.png";
const eng::Point kElementsBoxAt{0, -710};
const char* const kAttributeTitle = "InterfaceUI/TitlePic/AttributeSelection.png";
const eng::Point kAttributeTitleAt{-143, -542};
const eng::Point kElementPictureAt{0, -732};
const char* const kElementBackdrop = "InterfaceUI/ControlPic/CreateRolesMTY.png";

struct ElementButton {
    int element;
    const char* normal;
    const char* selected;
    const char* picture;  // the element's description
    eng::Point at;        // from (w/2, h)
};
const ElementButton kElementButtons[] = {
    {10, "InterfaceUI/ControlPic/CreateRolesJ0.png", "InterfaceUI/ControlPic/CreateRolesJ1.png",
     "InterfaceUI/ControlPic/CreateRolesJ3.png", {0, -576}},
    {20, "InterfaceUI/ControlPic/CreateRolesM0.png", "InterfaceUI/ControlPic/CreateRolesM1.png",
     "InterfaceUI/ControlPic/CreateRolesM3.png", {92, -866}},
    {30, "InterfaceUI/ControlPic/CreateRolesS0.png", "InterfaceUI/ControlPic/CreateRolesS1.png",
     "InterfaceUI/ControlPic/CreateRolesS3.png", {156, -683}},
    {40, "InterfaceUI/ControlPic/CreateRolesH0.png", "InterfaceUI/ControlPic/CreateRolesH1.png",
     "InterfaceUI/ControlPic/CreateRolesH3.png", {-93, -866}},
    {50, "InterfaceUI/ControlPic/CreateRolesT0.png", "InterfaceUI/ControlPic/CreateRolesT1.png",
     "InterfaceUI/ControlPic/CreateRolesT3.png", {-151, -683}},
};
// Shown at first, and for any element without a picture of its own.
const char* const kDefaultElementPicture = "InterfaceUI/ControlPic/CreateRolesT3.png";

const char* const kRandomNormal = "InterfaceUI/ControlPic/Random0.png";
const char* const kRandomSelected = "InterfaceUI/ControlPic/Random1.png";
const eng::Point kRandomAt{-3, -735};
constexpr int kRandomZ = 4;
const char* const kConfirmNormal = "InterfaceUI/ControlPic/DefineJS0.png";
const char* const kConfirmSelected = "InterfaceUI/ControlPic/DefineJS1.png";
const eng::Point kConfirmFromBottomRight{80, 100};
const char* const kRemind = "InterfaceUI/TitlePic/RemindDialog.png";
const eng::Point kRemindAt{0, -935};

// ---- Texts ----
const char* const kNoHeadText = "未选择头像,请选择!";
const char* const kNoNameText = "角色未命名,请输入!";
const char* const kRefusedNameText = "名字不能使用敏感字,请重新输入!";
const char* const kNoElementText = "未选择角色属性,请选择!";

const char* const kCreateRoleTag = "gu!createRole";
const char* const kLinkUserTag = "account!linkUser";

eng::Point fromTopCentre(const eng::Point& offset) {
    const eng::Size win = eng::Director::instance().winSize();
    return {win.width / 2 + offset.x, win.height + offset.y};
}

void addPicture(eng::Node* parent, const char* file, const eng::Point& anchor, const eng::Point& at, int z = 0) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
}

}  // namespace

eng::Scene* CreateRoles::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (CreateRoles* layer = create()) scene->addChild(layer);
    return scene;
}

CreateRoles* CreateRoles::create() {
    auto* layer = new CreateRoles();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CreateRoles::~CreateRoles() {
    MyListener* listener = MyListener::sharedListener();
    ScreenRegistry::leave(listener->registry.createRoles, this);
    listener->removeTexturesScheduler();
}

const char* CreateRoles::headFor(int sex) { return sex == kMale ? "1" : "51"; }

bool CreateRoles::init() {
    if (!eng::Layer::init()) return false;
    MyListener::sharedListener()->registry.coinAnGoldLayer = nullptr;  // no wallet bar here
    addPictures();
    addNameControls();
    addElementControls();
    fiveRandomCallBack(nullptr);
    return true;
}

void CreateRoles::addPictures() {
    const eng::Size win = eng::Director::instance().winSize();
    addPicture(this, kBackground, {0.5f, 0.5f}, {win.width / 2, win.height / 2});
    addPicture(this, kTopBand.file, kTopBand.anchor, {win.width / 2, win.height});
    addPicture(this, kBottomBand.file, kBottomBand.anchor, {win.width / 2, 0});
    addPicture(this, kTopLeft.file, kTopLeft.anchor, {0, win.height});
    addPicture(this, kBottomRight.file, kBottomRight.anchor, {win.width, 0});

    eng::MenuItemImage* back = eng::MenuItemImage::create(kBackNormal, kBackSelected);
    back->setTarget(this, &CreateRoles::clickBacktrackAfter);
    back->setPosition(win.width - kBackFromTopRight.x, win.height - kBackFromTopRight.y);
    back->setVisible(false);
    eng::MenuItemImage* confirm = eng::MenuItemImage::create(kConfirmNormal, kConfirmSelected);
    confirm->setTarget(this, &CreateRoles::oKCreateRole);
    confirm->setPosition(win.width - kConfirmFromBottomRight.x, kConfirmFromBottomRight.y);
    eng::Menu* controls = eng::Menu::create(back, confirm);
    controls->setPosition(0, 0);
    addChild(controls);

    sexMenu_ = eng::Menu::create();
    sexMenu_->setPosition(0, 0);
    for (const SexButton& b : kSexButtons) {
        eng::MenuItemImage* item = eng::MenuItemImage::create(b.normal, b.selected);
        item->setTarget(this, &CreateRoles::sexChosenCallback);
        item->setTag(b.sex);
        item->setPosition(fromTopCentre({b.dx, -kSexButtonsDown}));
        sexMenu_->addChild(item);
        if (b.sex == sex_) item->selected();
    }
    addChild(sexMenu_);
}

void CreateRoles::addNameControls() {
    addPicture(this, kNameTitle, {0.5f, 0.5f}, fromTopCentre({kTitleDx, -kNameRowDown}));
    nameBox_ = eng::EditBox::create(kBoxSize);
    nameBox_->setFontColor(kBoxTextColour);
    nameBox_->setPlaceholderFontColor(kBoxTextColour);
    nameBox_->setDelegate(this);
    nameBox_->setPosition(fromTopCentre({kBoxDx, -kNameRowDown}));
    addChild(nameBox_);

    addPicture(this, kInvitationTitle, {0.5f, 0.5f}, fromTopCentre({kTitleDx, -kInvitationRowDown}));
    invitationBox_ = eng::EditBox::create(kBoxSize);
    invitationBox_->setPlaceHolder(kInvitationPlaceholder);
    invitationBox_->setFontColor(kBoxTextColour);
    invitationBox_->setPlaceholderFontColor(kBoxTextColour);
    invitationBox_->setMaxLength(kInvitationMaxLength);
    invitationBox_->setDelegate(this);
    invitationBox_->setPosition(fromTopCentre({kBoxDx, -kInvitationRowDown}));
    addChild(invitationBox_);

    eng::MenuItemImage* dice = eng::MenuItemImage::create(kDiceNormal, kDiceSelected);
    dice->setTarget(this, &CreateRoles::randomNameCallBack);
    dice->setPosition(fromTopCentre({kDiceDx, -kNameRowDown}));
    eng::Menu* diceMenu = eng::Menu::create(dice);
    diceMenu->setPosition(0, 0);
    addChild(diceMenu);
}

void CreateRoles::addElementControls() {
    addPicture(this, kElementsBox, {0.5f, 0.5f}, fromTopCentre(kElementsBoxAt));
    addPicture(this, kAttributeTitle, {0.5f, 0.5f}, fromTopCentre(kAttributeTitleAt));
    elementPicture_ = eng::Sprite::create(kDefaultElementPicture);
    elementPicture_->setPosition(fromTopCentre(kElementPictureAt));
    addChild(elementPicture_);

    elementMenu_ = eng::Menu::create();
    elementMenu_->setPosition(0, 0);
    for (const ElementButton& b : kElementButtons) {
        addPicture(this, kElementBackdrop, {0.5f, 0.5f}, fromTopCentre(b.at));
        eng::MenuItemImage* item = eng::MenuItemImage::create(b.normal, b.selected);
        item->setTarget(this, &CreateRoles::fiveElementsCallback);
        item->setTag(b.element);
        item->setPosition(fromTopCentre(b.at));
        elementMenu_->addChild(item);
    }
    addChild(elementMenu_);

    eng::MenuItemImage* random = eng::MenuItemImage::create(kRandomNormal, kRandomSelected);
    random->setTarget(this, &CreateRoles::fiveRandomCallBack);
    random->setPosition(fromTopCentre(kRandomAt));
    eng::Menu* randomMenu = eng::Menu::create(random);
    randomMenu->setPosition(0, 0);
    addChild(randomMenu, kRandomZ);

    addPicture(this, kRemind, {0.5f, 0.5f}, fromTopCentre(kRemindAt));
}

eng::MenuItem* CreateRoles::elementButton(int element) const {
    return dynamic_cast<eng::MenuItem*>(elementMenu_->getChildByTag(element));
}

void CreateRoles::sexChosenCallback(eng::Object* sender) {
    auto* pressed = dynamic_cast<eng::MenuItem*>(sender);
    if (!pressed) return;
    sex_ = pressed->getTag();
    for (eng::Node* child : sexMenu_->getChildren()) {
        auto* item = dynamic_cast<eng::MenuItem*>(child);
        if (!item) continue;
        if (item == pressed) {
            item->selected();
        } else {
            item->unselected();
        }
    }
}

void CreateRoles::randomNameCallBack(eng::Object*) {
    srand48(static_cast<long>(eng::Clock::nowMs()));
    eng::Array* table = eng::Array::create();
    jiemi(DataTableFiles::kRandomNames, table);
    const std::string name = RandomName::draw(table, sex_, [] { return drand48(); });
    nameBox_->setText(name);
    nameBox_->setPlaceHolder(name);
}

void CreateRoles::fiveElementsCallback(eng::Object* sender) {
    auto* pressed = dynamic_cast<eng::MenuItem*>(sender);
    if (!pressed) return;
    element_ = pressed->getTag();
    pressed->selected();
    if (element_ != previousElement_) {
        if (eng::MenuItem* previous = elementButton(previousElement_)) previous->unselected();
        previousElement_ = element_;
    }
    const char* picture = kDefaultElementPicture;
    for (const ElementButton& b : kElementButtons)
        if (b.element == element_) picture = b.picture;
    elementPicture_->setTexture(eng::TextureCache::instance().addImage(picture));
}

void CreateRoles::fiveRandomCallBack(eng::Object*) {
    // 10 and 50 come half as often as 20, 30 and 40.
    const int element = static_cast<int>(std::floor(4 * drand48() + 1.5)) * 10;
    element_ = element;
    if (eng::MenuItem* button = elementButton(element)) button->activate();
}

void CreateRoles::oKCreateRole(eng::Object*) {
    MyListener* listener = MyListener::sharedListener();
    const std::string name = nameBox_->getText();
    const char* refusal = nullptr;
    if (sex_ == 0) {
        refusal = kNoHeadText;
    } else if (name.empty()) {
        refusal = kNoNameText;
    } else if (RoleNameRule::isRefused(name)) {
        refusal = kRefusedNameText;
    } else if (element_ == 0) {
        refusal = kNoElementText;
    }
    if (refusal) {
        listener->addPopBox(refusal);
        return;
    }
    listener->registry.createRoles = this;
    RequestParam param;
    if (!invitationBox_->getText().empty()) param.addParam("invitationCode", invitationBox_->getText());
    param.addParam("nickname", name);
    param.addParam("property", std::to_string(element_));
    param.addParam("sex", std::to_string(sex_));
    param.addParam("head", headFor(sex_));
    param.addParam("versionCode", std::to_string(GLOBAL_VERSION_NUMBER));
    listener->sendRequest(serverUrl_str + kCreateRoleTag, kCreateRoleTag, true, param.toString("&"));
}

void CreateRoles::roleCallBack(eng::Dictionary* reply) {
    MyListener* listener = MyListener::sharedListener();
    eng::UserDefault& store = eng::UserDefault::instance();
    UserInfo::releaseUserInfo();
    listener->applyPlayerChanges(UserInfo::shareSingleton()->initInfo(reply));

    eng::Dictionary* registered = eng::Dictionary::create();
    registered->setObject(eng::String::create(store.getStringForKey("onlineAccount")), "accountId");
    listener->reyunStatistics("registered", registered);

    const std::string inviter = store.getStringForKey("superiorShareSign");
    if (!inviter.empty()) {
        RequestParam link;
        link.addParam("src", inviter);
        link.addParam("playerAccount", store.getStringForKey("onlineAccount"));
        link.addParam("device", store.getStringForKey("deviceInformationMEID"));
        listener->sendRequest(GLOBAL_SERVERURL_URL + kLinkUserTag, kLinkUserTag, true, link.toString("&"));
    }

    listener->submitRolesInfoOmnikit(2);
    eng::Dictionary* role = eng::Dictionary::create();
    role->setObject(eng::String::create("2"), "type");
    PlatformManagement::getStaticListener()->submitRoleData(role);
    eng::TextureCache::instance().removeUnusedTextures();
    eng::Director::instance().replaceScene(BackStoryLayer::scene());
}

void CreateRoles::clickBacktrackAfter(eng::Object*) {
    MyListener* listener = MyListener::sharedListener();
    if (!listener->links.loginScene) {
        eng::log("login scene not available");
        return;
    }
    if (eng::Scene* login = listener->links.loginScene()) eng::Director::instance().replaceScene(login);
}
