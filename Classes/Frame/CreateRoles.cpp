/*
 * Builds the role creation screen, keeps the player's choices and sends them to the server. Button
 * tags carry the values: a press copies its tag into sex_ or element_, and the confirm button
 * checks these and the name before sending the request. The reply handler then loads the new
 * player's data, reports the registration and moves on to the back story. The controls must be
 * built before the first random element is drawn, because that draw presses one of the buttons.
 */
#include "Frame/CreateRoles.h"

#include <cmath>
#include <cstdlib>
#include <vector>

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
#include "Other/Layout.h"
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

// ---- Layout: x from the window's centre and y below its top edge, unless marked ----
const std::vector<layout::Row> kPictures = {
    layout::picture("InterfaceUI/ControlPic/CreateRoles1.png", {0, 0}).fromCentre(),
    layout::picture("InterfaceUI/ControlPic/CreateRoles2.png", {0, 0}, 0, layout::kNoTag, {0.5f, 1}).fromTopCentre(),
    layout::picture("InterfaceUI/ControlPic/CreateRoles22.png", {0, 0}, 0, layout::kNoTag, {0.5f, 0}).fromBottomCentre(),
    layout::picture("InterfaceUI/ControlPic/CreateRoles3.png", {0, 0}, 0, layout::kNoTag, {0, 1}).fromTopLeft(),
    layout::picture("InterfaceUI/ControlPic/CreateRoles4.png", {0, 0}, 0, layout::kNoTag, {1, 0}).fromBottomRight(),
    // The way back shows only once the back story has been seen.
    layout::button("InterfaceUI/ControlPic/Backtrack0.png", "InterfaceUI/ControlPic/Backtrack1.png", {100, 100})
        .fromTopRight()
        .hidden(),
    layout::button("InterfaceUI/ControlPic/DefineJS0.png", "InterfaceUI/ControlPic/DefineJS1.png", {80, 100})
        .fromBottomRight(),
};
// These two are positions in kPictures: five pictures take 0 to 4, then come the back and confirm
// buttons. Adding or moving a row there means changing them too.
constexpr std::size_t kBackButton = 5;
constexpr std::size_t kConfirmButton = 6;

// Each button's tag is the sex value that sexChosenCallback stores, so the tags must stay the
// CreateRoles constants.
const std::vector<layout::Row> kSexButtons = {
    layout::button("OtherPic/CardsHeadPic/h1A.png", "OtherPic/CardsHeadPic/h1B.png", {-130, 230}, 0, CreateRoles::kMale)
        .fromTopCentre(),
    layout::button("OtherPic/CardsHeadPic/h51A.png", "OtherPic/CardsHeadPic/h51B.png", {130, 230}, 0, CreateRoles::kFemale)
        .fromTopCentre(),
};

const layout::Row kNameTitle = layout::picture("InterfaceUI/TitlePic/RoleNameDialog.png", {-40, 415}).fromTopCentre();
// This row and kInvitationBoxAt have no picture because they are never placed; only their
// position() is used, for the edit boxes.
const layout::Row kNameBoxAt = layout::picture("", {35, 415}).fromTopCentre();
const layout::Row kInvitationTitle = layout::picture("InterfaceUI/ControlPic/InvitationCode.png", {-40, 475}).fromTopCentre();
const layout::Row kInvitationBoxAt = layout::picture("", {35, 475}).fromTopCentre();
const layout::Row kDice =
    layout::button("InterfaceUI/ControlPic/Dice0.png", "InterfaceUI/ControlPic/Dice1.png", {145, 415}).fromTopCentre();
const eng::Size kBoxSize{200, 40};
const eng::Color3B kBoxTextColour{76, 46, 33};
const char* const kInvitationPlaceholder = "选填";

// Shown at first, and for any element without a picture of its own.
const char* const kDefaultElementPicture = "InterfaceUI/ControlPic/CreateRolesT3.png";
const std::vector<layout::Row> kElementFrame = {
    layout::picture("InterfaceUI/TitlePic/ElementsBox.png", {0, 710}).fromTopCentre(),
    layout::picture("InterfaceUI/TitlePic/AttributeSelection.png", {-143, 542}).fromTopCentre(),
    layout::picture(kDefaultElementPicture, {0, 732}).fromTopCentre(),
};
// Position within kElementFrame. It also holds in the longer list built by addElementControls,
// because the frame's rows come first there.
constexpr std::size_t kElementPicture = 2;
const char* const kElementBackdrop = "InterfaceUI/ControlPic/CreateRolesMTY.png";

// The element number is both the button's menu tag and the value sent as "property", so it must be
// unique within the table.
struct ElementButton {
    int element;
    const char* normal;
    const char* selected;
    const char* picture;  // the element's description
    eng::Point at;        // x from the centre, y below the top
};
const ElementButton kElementButtons[] = {
    {10, "InterfaceUI/ControlPic/CreateRolesJ0.png", "InterfaceUI/ControlPic/CreateRolesJ1.png",
     "InterfaceUI/ControlPic/CreateRolesJ3.png", {0, 576}},
    {20, "InterfaceUI/ControlPic/CreateRolesM0.png", "InterfaceUI/ControlPic/CreateRolesM1.png",
     "InterfaceUI/ControlPic/CreateRolesM3.png", {92, 866}},
    {30, "InterfaceUI/ControlPic/CreateRolesS0.png", "InterfaceUI/ControlPic/CreateRolesS1.png",
     "InterfaceUI/ControlPic/CreateRolesS3.png", {156, 683}},
    {40, "InterfaceUI/ControlPic/CreateRolesH0.png", "InterfaceUI/ControlPic/CreateRolesH1.png",
     "InterfaceUI/ControlPic/CreateRolesH3.png", {-93, 866}},
    {50, "InterfaceUI/ControlPic/CreateRolesT0.png", "InterfaceUI/ControlPic/CreateRolesT1.png",
     "InterfaceUI/ControlPic/CreateRolesT3.png", {-151, 683}},
};

const layout::Row kRandom =
    layout::button("InterfaceUI/ControlPic/Random0.png", "InterfaceUI/ControlPic/Random1.png", {-3, 735}).fromTopCentre();
constexpr int kRandomZ = 4;
const layout::Row kRemind = layout::picture("InterfaceUI/TitlePic/RemindDialog.png", {0, 935}).fromTopCentre();

// ---- Texts ----
const char* const kNoHeadText = "未选择头像,请选择!";
const char* const kNoNameText = "角色未命名,请输入!";
const char* const kRefusedNameText = "名字不能使用敏感字,请重新输入!";
const char* const kNoElementText = "未选择角色属性,请选择!";

// Each tag is used twice: appended to a server address and passed to sendRequest by itself.
const char* const kCreateRoleTag = "gu!createRole";
const char* const kLinkUserTag = "account!linkUser";

}  // namespace

// When the layer cannot be created the scene is still returned, only empty.
eng::Scene* CreateRoles::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (CreateRoles* layer = create()) scene->addChild(layer);
    return scene;
}

// A layer whose init fails is deleted directly, before autorelease, so it is never released a
// second time. The destructor therefore also runs for a half-built layer.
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
    // oKCreateRole stores this layer in the registry slot, and a pointer left there would outlive
    // the layer.
    ScreenRegistry::leave(listener->registry.createRoles, this);
    listener->removeTexturesScheduler();
}

// Any value but kMale gives "51", so the unset value 0 must be refused first, as oKCreateRole
// does. The numbers match those in the h1 and h51 button pictures.
const char* CreateRoles::headFor(int sex) { return sex == kMale ? "1" : "51"; }

bool CreateRoles::init() {
    if (!eng::Layer::init()) return false;
    MyListener::sharedListener()->registry.coinAnGoldLayer = nullptr;  // no wallet bar here
    addPictures();
    addNameControls();
    addElementControls();
    // Starts the screen with an element already chosen. It needs elementMenu_ and elementPicture_,
    // so it must follow addElementControls; the sender is ignored, hence the null.
    fiveRandomCallBack(nullptr);
    return true;
}

void CreateRoles::addPictures() {
    const layout::Placed placed = layout::place(this, kPictures);
    placed.get<eng::MenuItem>(kBackButton)->setTarget(this, &CreateRoles::clickBacktrackAfter);
    placed.get<eng::MenuItem>(kConfirmButton)->setTarget(this, &CreateRoles::oKCreateRole);

    const layout::Placed sexes = layout::place(this, kSexButtons);
    sexMenu_ = sexes.menu;
    for (eng::Node* node : sexes.nodes) {
        auto* item = static_cast<eng::MenuItem*>(node);
        item->setTarget(this, &CreateRoles::sexChosenCallback);
        // Marks the button matching the value sex_ already holds, so the picture and the stored
        // choice agree from the start.
        if (item->getTag() == sex_) item->selected();
    }
}

void CreateRoles::addNameControls() {
    layout::place(this, {kNameTitle});
    nameBox_ = eng::EditBox::create(kBoxSize);
    nameBox_->setFontColor(kBoxTextColour);
    nameBox_->setPlaceholderFontColor(kBoxTextColour);
    nameBox_->setDelegate(this);
    nameBox_->setPosition(kNameBoxAt.position());
    addChild(nameBox_);

    layout::place(this, {kInvitationTitle});
    invitationBox_ = eng::EditBox::create(kBoxSize);
    invitationBox_->setPlaceHolder(kInvitationPlaceholder);
    invitationBox_->setFontColor(kBoxTextColour);
    invitationBox_->setPlaceholderFontColor(kBoxTextColour);
    invitationBox_->setMaxLength(kInvitationMaxLength);
    invitationBox_->setDelegate(this);
    invitationBox_->setPosition(kInvitationBoxAt.position());
    addChild(invitationBox_);

    layout::place(this, {kDice}).get<eng::MenuItem>(0)->setTarget(this, &CreateRoles::randomNameCallBack);
}

void CreateRoles::addElementControls() {
    // The frame, a backdrop under each element's place, then the element buttons in one menu.
    std::vector<layout::Row> rows = kElementFrame;
    for (const ElementButton& b : kElementButtons) rows.push_back(layout::picture(kElementBackdrop, b.at).fromTopCentre());
    // Three frame rows and five backdrops make this 8, so the buttons sit at 8 to 12. Only those
    // rows are menu items to be given a callback.
    const std::size_t firstButton = rows.size();
    for (const ElementButton& b : kElementButtons)
        rows.push_back(layout::button(b.normal, b.selected, b.at, 0, b.element).fromTopCentre());
    const layout::Placed placed = layout::place(this, rows);
    elementPicture_ = placed.get<eng::Sprite>(kElementPicture);
    elementMenu_ = placed.menu;
    for (std::size_t i = firstButton; i < rows.size(); ++i)
        placed.get<eng::MenuItem>(i)->setTarget(this, &CreateRoles::fiveElementsCallback);

    layout::place(this, {kRandom}, {kRandomZ}).get<eng::MenuItem>(0)->setTarget(this, &CreateRoles::fiveRandomCallBack);
    layout::place(this, {kRemind});
}

// Null when no child has this tag or the child is not a menu item; callers test for it, since
// previousElement_ need not name a button before the first choice.
eng::MenuItem* CreateRoles::elementButton(int element) const {
    return dynamic_cast<eng::MenuItem*>(elementMenu_->getChildByTag(element));
}

void CreateRoles::sexChosenCallback(eng::Object* sender) {
    auto* pressed = dynamic_cast<eng::MenuItem*>(sender);
    if (!pressed) return;
    sex_ = pressed->getTag();
    // Works as a radio group: the pressed button is marked and the other ones are cleared, and
    // pressing the chosen one again keeps it marked.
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

// Reads the name table again on each press and draws with the current sex_, so a later change of
// sex leaves the name as it is. The seed goes into the generator that fiveRandomCallBack also
// uses, so it affects later element draws too.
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
    // Marked before the comparison, so pressing the current element again leaves it marked.
    pressed->selected();
    // Compares with previousElement_ and not with the old element_, because fiveRandomCallBack has
    // already overwritten element_ when it gets here. Going from 20 to 50, button 20 is cleared
    // and 50 becomes the previous one.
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
    // Goes through the button so that fiveElementsCallback updates the marks and the description;
    // previousElement_ is left alone here because that callback still needs the old value.
    if (eng::MenuItem* button = elementButton(element)) button->activate();
}

// Checks run in a fixed order and only the first failure is shown: with no head and no name, the
// player is told about the head. Nothing is registered or sent until all four pass.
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
    // Set before the request goes out; the destructor takes the layer out of this slot again.
    listener->registry.createRoles = this;
    RequestParam param;
    // The code is optional, so an empty box leaves the parameter out instead of sending an empty
    // value.
    if (!invitationBox_->getText().empty()) param.addParam("invitationCode", invitationBox_->getText());
    param.addParam("nickname", name);
    param.addParam("property", std::to_string(element_));
    param.addParam("sex", std::to_string(sex_));
    param.addParam("head", headFor(sex_));
    param.addParam("versionCode", std::to_string(GLOBAL_VERSION_NUMBER));
    listener->sendRequest(serverUrl_str + kCreateRoleTag, kCreateRoleTag, true, param.toString("&"));
}

// Takes over the new role in a fixed order: player data first, then the reports that follow a
// registration, and the scene change last.
void CreateRoles::roleCallBack(eng::Dictionary* reply) {
    MyListener* listener = MyListener::sharedListener();
    eng::UserDefault& store = eng::UserDefault::instance();
    // The old player data is released before shareSingleton is asked for the object that initInfo
    // fills; the other way round, the reply's data would be what gets released.
    UserInfo::releaseUserInfo();
    listener->applyPlayerChanges(UserInfo::shareSingleton()->initInfo(reply));

    eng::Dictionary* registered = eng::Dictionary::create();
    // The account comes from the local store and not from the reply, so it must have been saved
    // there before this point.
    registered->setObject(eng::String::create(store.getStringForKey("onlineAccount")), "accountId");
    listener->reyunStatistics("registered", registered);

    const std::string inviter = store.getStringForKey("superiorShareSign");
    // Only a player with a stored inviter is linked. This request goes to GLOBAL_SERVERURL_URL,
    // while the role itself was created through serverUrl_str.
    if (!inviter.empty()) {
        RequestParam link;
        link.addParam("src", inviter);
        link.addParam("playerAccount", store.getStringForKey("onlineAccount"));
        link.addParam("device", store.getStringForKey("deviceInformationMEID"));
        listener->sendRequest(GLOBAL_SERVERURL_URL + kLinkUserTag, kLinkUserTag, true, link.toString("&"));
    }

    // The same value 2 is reported twice, as a number here and as the text "2" to the platform
    // listener, so the two must be changed together.
    listener->submitRolesInfoOmnikit(2);
    eng::Dictionary* role = eng::Dictionary::create();
    role->setObject(eng::String::create("2"), "type");
    PlatformManagement::getStaticListener()->submitRoleData(role);
    eng::TextureCache::instance().removeUnusedTextures();
    // Kept last because it replaces the scene that holds this layer.
    eng::Director::instance().replaceScene(BackStoryLayer::scene());
}

void CreateRoles::clickBacktrackAfter(eng::Object*) {
    MyListener* listener = MyListener::sharedListener();
    // The link is a callable that may be unset; then the player stays here and a log line is
    // written. A link that returns no scene also leaves this screen in place, without a log.
    if (!listener->links.loginScene) {
        eng::log("login scene not available");
        return;
    }
    if (eng::Scene* login = listener->links.loginScene()) eng::Director::instance().replaceScene(login);
}
