/*
 * Builds the parts a dialog is put together from, and carries a saved head or nickname over to the
 * HUD. addDialogFrame lays the cover first, then the panel with its title and close button, and
 * hands back the panel and menu for the caller to fill. A head choice runs through chooseHead,
 * whose result the caller has to keep, then isNewHead and sendHead. The HUD functions look the HUD
 * up at each call and do nothing while it is absent.
 */
#include "Player/ProfileDialogParts.h"

#include <vector>

#include "Frame/NumberedName.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/Sprite.h"
#include "engine/ui/EditBox.h"
#include "Other/Layout.h"

namespace profileparts {

namespace {
// The panel, its title's top edge a little below the panel's, and the close button in the
// top right corner.
const std::vector<layout::Row> kFrame = {
    layout::picture("", {320, 480}, 1, kPanelTag).inDesign(),
    layout::picture("", {0, 10}).inside(0).fromTopCentre().toEdges(),
};
const layout::Row kClose =
    layout::button("InterfaceUI/UserPic/closeBt1.png", "InterfaceUI/UserPic/closeBt2.png", {20, 2}).fromTopRight().toEdges();
constexpr float kEditFont = 20, kEditHeight = 40;
constexpr int kEditZ = 1;
}  // namespace

std::string headPicture(int head) { return numberedName(kHeadPicture, head); }

// The shade starts fully transparent, so the fade begins from nothing, and goes in before the
// button's menu. Anchor and position (0, 0) make the button span the window from the layer's
// origin. Pressing it only logs.
void addCover(eng::Node* layer, unsigned char opacity, int priority) {
    const eng::Size window = eng::Director::instance().winSize();
    eng::LayerColor* shade = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
    layer->addChild(shade);
    shade->runAction(eng::FadeTo::create(kCoverFade, opacity));
    eng::MenuItem* blank = eng::MenuItem::createWithSize(window, [](eng::Object*) { eng::log("个人信息: 空白处被点"); });
    blank->setAnchorPoint(eng::Point(0, 0));
    blank->setPosition(0, 0);
    eng::Menu* cover = eng::Menu::createWithItem(blank);
    cover->setPosition(0, 0);
    cover->setTouchPriority(priority);
    layer->addChild(cover);
}

DialogFrame addDialogFrame(eng::Layer* dialog, const char* panelFile, const char* titleFile,
                           eng::MenuItem::Callback onClose) {
    addCover(dialog, 152, kDialogCoverPriority);
    DialogFrame frame;
    // A copy, since kFrame is constant and shared: each dialog puts its own files into row 0, the
    // panel, and row 1, the title placed inside row 0.
    std::vector<layout::Row> rows = kFrame;
    rows[0] = rows[0].withFile(panelFile);
    rows[1] = rows[1].withFile(titleFile);
    frame.panel = layout::place(dialog, rows).get<eng::Sprite>(0);
    // Placed on the panel instead of the layer, so that the corner offset counts from the panel's
    // own top right.
    const layout::Placed close = layout::placeOn(frame.panel, {kClose}, {1, kDialogButtonPriority});
    close.get<eng::MenuItem>(0)->setCallback(std::move(onClose));
    frame.menu = close.menu;
    return frame;
}

// Adds both half widths because positions are taken as centres: a left picture at x 100, 40 wide,
// with a new one 60 wide and a gap of 10 gives 100 + 20 + 30 + 10 = 160.
eng::Sprite* addRightOf(eng::Node* parent, const eng::Node* left, const char* file, float gap, int z) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    const float x = left->getPositionX() + left->getContentSize().width / 2 + sprite->getContentSize().width / 2 + gap;
    sprite->setPosition(x, left->getPositionY());
    parent->addChild(sprite, z);
    return sprite;
}

eng::EditBox* addEditBox(eng::Node* panel, const eng::Node* inputBox, float width, float inset, const char* placeholder) {
    eng::EditBox* box = eng::EditBox::create(eng::Size(width, kEditHeight));
    box->setFont("Arial", kEditFont);
    box->setFontColor(kTextColour);
    box->setPlaceHolder(placeholder);
    box->setPlaceholderFontColor(kTextColour);
    // Anchored at the middle of its left edge, so x below is that edge: an input picture centred
    // at 200, 100 wide, with inset 10 gives 200 - 50 + 10 = 160.
    box->setAnchorPoint(eng::Point(0, 0.5f));
    box->setPosition(inputBox->getPositionX() - inputBox->getContentSize().width / 2 + inset, inputBox->getPositionY());
    panel->addChild(box, kEditZ);
    return box;
}

}  // namespace profileparts

#include "Frame/MyListener.h"
#include "engine/core/HasText.h"
#include "engine/platform/TextureCache.h"

namespace profileparts {

namespace {
const eng::Rect kHeadRect(0, 0, 140, 140);
constexpr int kHudHeadTag = 555, kHudNicknameTag = 556;

// Null until the main interface is registered and the link that finds its HUD node is set, so
// callers test the result.
eng::Node* hud() {
    MyListener* listener = MyListener::sharedListener();
    if (!listener->registry.mainInterface || !listener->links.hudNode) return nullptr;
    return listener->links.hudNode(listener->registry.mainInterface);
}
}  // namespace

void showHead(eng::Sprite* sprite, int head) {
    if (!sprite) return;
    sprite->setTexture(eng::TextureCache::instance().addImage(headPicture(head)));
    sprite->setTextureRect(kHeadRect);
}

void showHeadOnHud(int head) {
    eng::Node* menu = hud() ? hud()->getChildByTag(kHudHeadTag) : nullptr;
    // A dynamic_cast of null gives null, so the one test below covers a missing HUD, menu or
    // button and a child of another type.
    auto* button = dynamic_cast<eng::MenuItemSprite*>(menu ? menu->getChildByTag(kHudHeadTag) : nullptr);
    if (!button) return;
    // Each state gets its own sprite, since a node can have only one parent.
    button->setNormalImage(eng::Sprite::create(headPicture(head), kHeadRect));
    button->setSelectedImage(eng::Sprite::create(headPicture(head), kHeadRect));
}

void showNicknameOnHud(const std::string& name) {
    if (auto* label = dynamic_cast<eng::HasText*>(hud() ? hud()->getChildByTag(kHudNicknameTag) : nullptr))
        label->setString(name);
}

}  // namespace profileparts

#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "Other/ScreenExits.h"

namespace profileparts {

// Items carry their head id as tag, and 0 means nothing chosen yet. With 51 chosen, pressing 7
// selects 7, unselects 51 and returns 7; pressing 7 again skips the unselecting, so it stays
// selected. A sender that is no menu item leaves the choice as it was.
int chooseHead(eng::Object* sender, int chosen, eng::Node* menu) {
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    if (!item) return chosen;
    item->selected();
    if (chosen != 0 && chosen != item->getTag() && menu) {
        if (auto* previous = dynamic_cast<eng::MenuItem*>(menu->getChildByTag(chosen))) previous->unselected();
    }
    return item->getTag();
}

bool isNewHead(int chosen) { return chosen != 0 && chosen != UserInfo::shareSingleton()->head; }

void sendHead(int chosen) {
    RequestParam params;
    params.addParam("head", std::to_string(chosen));
    screenexits::sendToGameServer("gu!setHead", true, params.toString("&"));
}

}  // namespace profileparts
