/*
 * Builds the first-recharge page from a reply: a dialog with a row of awards and, below them, a
 * button or picture for the current status. build() gathers the awards of the reply's entries into
 * a list held by the ActivityLayer screen, calls addStatus() for each entry and finally
 * addAwardRow() to draw the gathered list. The award buttons carry positions in that shared list
 * as tags, so the list must keep its order while the page is shown.
 */
#include "Events/FirstRechargePanel.h"

#include "Events/ActivityLayer.h"
#include "Frame/GlobalHelpers.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "engine/base/Log.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/ui/LabelTTF.h"

namespace {
using panelparts::picture;
const char* const kTitle = "InterfaceUI/ActivityPic/FirstChargeTitel.png";
const char* const kDialog = "InterfaceUI/ActivityPic/RewardDialog.png";
const char* const kAwardFrame = "InterfaceUI/ActivityPic/jlKuang.png";
const char* const kRecharge[] = {"InterfaceUI/ActivityPic/ImmediatelyRecharge0.png",
                                 "InterfaceUI/ActivityPic/ImmediatelyRecharge1.png"};
const char* const kClaim[] = {"InterfaceUI/ActivityPic/ReceiveAwards0.png", "InterfaceUI/ActivityPic/ReceiveAwards1.png"};
const char* const kClaimed = "InterfaceUI/ActivityPic/ykYLQ.png";
const char* const kHintSheet = "InterfaceUI/ActivityPic/btAction.plist";
const char* const kHintFrames = "hdlqBt";
constexpr int kHintFrameCount = 7;
constexpr float kHintDelay = 0.2f;
const eng::Point kHintOnButton{202, 43};
constexpr float kTitleX = 80, kTitleBelowTop = 28;
const eng::Point kDialogAt{320, 550};
// Used in two ways: converted by designPoint() for the recharge and claim buttons, and unconverted
// as a position inside the dialog for the claimed picture. A change here moves all of them.
const eng::Point kButtonAt{320, 60};
constexpr float kFirstAwardX = 246, kAwardStep = 140;
constexpr float kCardIconScale = 0.62f;
constexpr int kCardReward = 40;
// The order has to match rows(), because build() looks up the dialog by this index.
enum Row { kTitleRow, kDialogRow };
std::vector<layout::Row> rows() {
    return {
        layout::picture(kTitle, {kTitleX, kTitleBelowTop}).fromTopLeft(),
        layout::picture(kDialog, kDialogAt).inDesign(),
    };
}
}  // namespace

FirstRechargePanel* FirstRechargePanel::create(ActivityLayer* screen) {
    return eng::makeAutoreleased<FirstRechargePanel>(screen);
}

void FirstRechargePanel::build(eng::Dictionary* reply) {
    eng::Array* awards = screen()->firstRechargeAwards();
    // The list belongs to the screen and outlasts a single build, so it is emptied first;
    // otherwise a rebuild would append the same awards again.
    awards->removeAllObjects();
    eng::Node* dialog = layout::place(this, rows()).at(kDialogRow);
    MyMenu* menu = MyMenu::create();
    layout::menuAtOrigin(menu);
    addChild(menu, 1);
    const eng::Array* entries = reply->get<eng::Array>("activities");
    if (!entries) eng::log("FirstRechargePanel: the reply has no \"activities\"");
    for (std::size_t i = 0; entries && i < entries->count(); ++i) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(entries->objectAtIndex(i));
        if (!entry) continue;
        // The awards of several entries run on in one list: two awards followed by three fill
        // positions 0 to 4. An entry without awards still gets its status drawn.
        if (const eng::Array* own = entry->get<eng::Array>("awards"))
            for (std::size_t k = 0; k < own->count(); ++k) awards->addObject(own->objectAtIndex(k));
        addStatus(entry->intForKey("status"), entry->intForKey("id"), dialog, menu);
    }
    // Comes after the loop because the row is drawn from the complete list.
    addAwardRow(dialog);
}

void FirstRechargePanel::addAwardRow(eng::Node* dialog) {
    // The row lives inside the dialog, so without that node no awards are drawn; the list itself
    // stays filled.
    if (!dialog) return;
    const eng::Array* awards = screen()->firstRechargeAwards();
    MyMenu* icons = MyMenu::create();
    layout::menuAtOrigin(icons);
    dialog->addChild(icons, 1);
    for (std::size_t i = 0; i < awards->count(); ++i) {
        const auto* award = dynamic_cast<const eng::Dictionary*>(awards->objectAtIndex(i));
        if (!award) continue;
        // Awards stand 140 apart, at 246, 386, 526 and so on. As x follows the list index, an
        // entry that is not a dictionary leaves a gap and the later awards keep their places.
        const float x = kFirstAwardX + kAwardStep * static_cast<float>(i);
        picture(kAwardFrame, {x - 46, 110}, dialog);
        const int type = award->intForKey("type");
        const std::string icon = global_picAddress(type, award->intForKey("paramInt"), award->intForKey("realId"));
        eng::MenuItemImage* button = eng::MenuItemImage::create(icon, icon);
        button->setPosition({x - 36, 100});
        if (type == kCardReward) button->setScale(kCardIconScale);
        // Tagged with its place in the award list: its detail is the award it shows.
        button->setTag(static_cast<int>(i));
        button->setTarget(screen(), &ActivityLayer::rewardDescription);
        icons->addChild(button);
        panelparts::label(std::to_string(award->intForKey("quantity")), 22, {x, 60}, dialog, 1, {1, 0});
    }
}

// Status -1 leads to the top-up, 0 offers the claim and 1 shows the claimed picture.
void FirstRechargePanel::addStatus(int status, int id, eng::Node* dialog, eng::Menu* menu) {
    const eng::Point at = layout::designPoint(kButtonAt);
    if (status == -1) {
        eng::MenuItemImage* button = eng::MenuItemImage::create(kRecharge[0], kRecharge[1]);
        button->setPosition(at);
        button->setTarget(screen(), &ActivityLayer::clickRechargeAfter);
        menu->addChild(button);
        // The frames have to be in the cache before the looping animation asks for them by name.
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kHintSheet);
        eng::Sprite* hint = panelparts::loopingFrames(kHintFrames, kHintFrameCount, kHintDelay);
        hint->setPosition(kHintOnButton);
        // As a child of the button, the hint is positioned relative to it and moves along with it.
        button->addChild(hint);
    } else if (status == 0) {
        eng::MenuItemImage* button = eng::MenuItemImage::create(kClaim[0], kClaim[1]);
        button->setPosition(at);
        // The claim handler gets the entry's id through the tag; the recharge button above needs
        // none.
        button->setTag(id);
        button->setTarget(screen(), &ActivityLayer::serverRequestsReceiveAwards);
        menu->addChild(button);
    } else if (status == 1 && dialog) {
        picture(kClaimed, kButtonAt, dialog);
    } else if (status != 1) {
        // Status 1 is excluded because it gets this far only when the dialog is missing, and it is
        // a known status.
        eng::log("FirstRechargePanel: status %d shows no button", status);
    }
}

// Changes nothing but the button's picture. The award list and its icons stay as they are, so
// their tags still match.
void FirstRechargePanel::awardClaimed(eng::MenuItem* button) { panelparts::showButtonPicture(button, kClaimed); }
