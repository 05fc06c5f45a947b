// The city interior's building dialog: its texts and buttons by the building's rules, the
// rules popup, the mine's order popup, and the one upgrade of a visit with its animation.
#include "City/CityBuildingDialog.h"

#include "City/CityBuildingsPanel.h"
#include "City/CityCollectPanel.h"
#include "City/CityInKcSeting.h"
#include "City/CityInLayer.h"
#include "City/CityInfoData.h"
#include "Frame/DataTable.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Other/GainBoxLayer.h"
#include "Other/Layout.h"
#include "Other/RuleLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelTTF.h"

namespace {
const eng::Color3B kTextColour{99, 68, 54};
const eng::Color3B kRed{255, 0, 0};
constexpr float kLevelSize = 24;
constexpr float kTextSize = 22;
constexpr float kNextLevelWidth = 220;  // from x 380 to the dialog's right edge

// The dialog, in design coordinates; label points pass through gffy. Pictures lie under the
// texts, the buttons over both.
constexpr int kLabelZ = 2;
constexpr int kButtonsZ = 3;
// Indexes into kDialog, used by build() to fetch each placed node. The order here must match the
// rows of the table one for one, so a row added or moved there has to be added or moved here too.
enum DialogRow { kBackground, kLevel, kNextLevel, kCoin, kPrice, kDescription, kPicture, kTitle,
                 kClose, kEnter, kUpgrade, kSettings, kRules };
// Texts start empty and both pictures start with building 1; addDialogLayer and refreshDialogLayer
// fill in the chosen building. Enter and settings share the point (420, 366), so which of them the
// player sees depends on the visibility set at each refresh.
const std::vector<layout::Row> kDialog = {
    layout::picture("CityInUI/CityInPromptBg.png", {0, 0}).fromCentre(),
    layout::label("", "Arial", kLevelSize, gffy(175, 435, kLevelSize), kLabelZ).withColour(kTextColour).inDesign(),
    layout::label("", "Arial", kTextSize, gffy(380, 540, kTextSize), kLabelZ, layout::kNoTag, {0, 0.5f})
        .withColour(kTextColour)
        .inDesign(),
    layout::picture("InterfaceUI/SettingPic/MailPic/RewardCoins.png", {390, 492}, 1).inDesign(),
    layout::label("", "Arial", kTextSize, gffy(415, 489, kTextSize), kLabelZ, layout::kNoTag, {0, 0.5f}).inDesign(),
    layout::label("", "Arial", kTextSize, gffy(380, 444, kTextSize), kLabelZ, layout::kNoTag, {0, 0.5f})
        .withColour(kTextColour)
        .inDesign(),
    layout::picture("CityInUI/CityInBuild1.png", {168, 530}, 1).inDesign(),
    layout::picture("CityInUI/buildPopName1.png", {320, 620}, 1).inDesign(),
    layout::button("InterfaceUI/SettingPic/MailPic/closeBt1.png", "InterfaceUI/SettingPic/MailPic/closeBt2.png",
                   {590, 610})
        .inDesign(),
    layout::button("InterfaceUI/ControlPic/Enter0.png", "InterfaceUI/ControlPic/Enter1.png", {420, 366}).inDesign(),
    layout::button("InterfaceUI/ControlPic/Upgrade0.png", "InterfaceUI/ControlPic/Upgrade1.png", {320, 366})
        .inDesign(),
    layout::button("InterfaceUI/ControlPic/elseSting0.png", "InterfaceUI/ControlPic/elseSting1.png", {420, 366})
        .inDesign(),
    layout::button("CityInUI/ruleBt1.png", "CityInUI/ruleBt2.png", {50, 546}).inDesign(),
};
constexpr float kCoinScale = 0.45f;
// The upgrade button's two places, 200 units apart from the enter or settings button at x 420 when
// it is moved left, 100 when it is not.
const eng::Point kUpgradeAt{320, 366};
const eng::Point kUpgradeLeftAt{220, 366};
// The part of the title picture that is shown, measured from its corner; every title is cut to
// this same 116 x 45 size.
const eng::Rect kTitleFrame{0, 0, 116, 45};
constexpr int kDialogZ = 2;
constexpr int kBlockerZ = 2;
constexpr unsigned char kDimOpacity = 120;
constexpr float kDimSeconds = 0.25f;
// The dialog grows from nothing to 1.2 in 0.15 s and settles to 1 in 0.1 s, 0.25 s together, so it
// comes to rest just as the dimming ends.
constexpr float kGrowSeconds = 0.15f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kGrowScale = 1.2f;

// Counted among the children of the running scene, where the rules popup is added; the other
// depths here, except the upgrade animation's, count among the children of the city layer.
constexpr int kRulesZ = 100;
constexpr int kSettingsZ = 999;
constexpr int kAwardTitle = 7;
constexpr int kAwardZ = 101;

// The upgrade animation: six 320 x 400 frames, then a short pause.
constexpr int kUpgradeFrames = 6;
// Six frames of 0.15 s make 0.9 s; with the 0.1 s pause the screen stays covered for about one
// second.
constexpr float kUpgradeFrameSeconds = 0.15f;
constexpr float kUpgradePause = 0.1f;
const eng::Rect kUpgradeFrameRect{0, 0, 320, 400};
constexpr int kUpgradeAnimationZ = 10;
// Where the animation stands for one building, in the coordinates of the city's content layer and
// not in the dialog's design coordinates.
struct UpgradePlace {
    eng::Point at;
    float scale;
};
// Indexed by building number minus one, so building 1 plays at (495, 717) at scale 1.3. Each
// number up to CityInRules::kBuildingCount needs an entry, because playUpgradeAnimation checks
// against that count and not against this table's size.
const UpgradePlace kUpgradePlaces[] = {
    {{495, 717}, 1.3f}, {{680, 270}, 1}, {{207, 679}, 1}, {{377, 529}, 1},
    {{240, 821}, 1},    {{665, 640}, 1}, {{505, 430}, 1}, {{191, 411}, 1},
};
// Above the settings at 999 and the award popup at 101, so the cover lies over both while the
// animation runs.
constexpr int kCoverZ = 1000;

// Read by applyUpgradeToPlayersCities, which uses the "id" array of its entries to learn which map
// positions belong together.
const char* const kCityTable = "WorldUI/MainUIPDTJZ.pvr.ccz";

}  // namespace

// Creates the dialog and the dimming layer once and leaves both without a parent; addDialogLayer
// attaches them and closeDialogBox detaches them, so the same nodes serve each opening. It has to
// run before the other methods, which use the labels and buttons without checking them. The
// buttons call the city layer, bound weakly so that they do not keep it alive.
void CityBuildingDialog::build() {
    dialog_ = eng::Layer::create();
    const layout::Placed placed = layout::place(dialog_.get(), kDialog, layout::MenuPlacement(kButtonsZ));
    levelLabel_ = placed.get<eng::LabelTTF>(kLevel);
    nextLevelLabel_ = placed.get<eng::LabelTTF>(kNextLevel);
    // The next level's yield ("钱庄3级:每日产出1600铜钱") wraps inside the dialog's right half.
    nextLevelLabel_->setDimensions(eng::Size(kNextLevelWidth, 0));
    nextLevelLabel_->setHorizontalAlignment(eng::TextHAlignment::Left);
    placed.at(kCoin)->setScale(kCoinScale);
    priceLabel_ = placed.get<eng::LabelTTF>(kPrice);
    descriptionLabel_ = placed.get<eng::LabelTTF>(kDescription);
    descriptionLabel_->setVerticalAlignment(eng::TextVAlignment::Top);
    buildingPicture_ = placed.get<eng::Sprite>(kPicture);
    titlePicture_ = placed.get<eng::Sprite>(kTitle);
    placed.get<eng::MenuItem>(kClose)->setCallback(eng::bindWeak(&city_, &CityInLayer::closeDialogBox));
    enterButton_ = placed.get<eng::MenuItemImage>(kEnter);
    enterButton_->setCallback(eng::bindWeak(&city_, &CityInLayer::enterBuilding));
    upgradeButton_ = placed.get<eng::MenuItemImage>(kUpgrade);
    upgradeButton_->setCallback(eng::bindWeak(&city_, &CityInLayer::upBuilding));
    settingsButton_ = placed.get<eng::MenuItemImage>(kSettings);
    settingsButton_->setCallback(eng::bindWeak(&city_, &CityInLayer::clickElseStingAfter));
    settingsButton_->setVisible(false);
    rulesButton_ = placed.get<eng::MenuItemImage>(kRules);
    rulesButton_->setCallback(eng::bindWeak(&city_, &CityInLayer::onClickRuleLayer));
    // Starts fully transparent; the opening animation fades it to kDimOpacity, 120 of 255.
    dim_ = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
}

// Adds a window-sized menu item without a callback, which takes touches meant for the city behind
// the dialog. It is a child of the city from the start and is only shown and hidden afterwards, by
// addDialogLayer and closeDialogBox. It must exist before the first opening.
void CityBuildingDialog::addBlocker() {
    eng::MenuItem* cover = eng::MenuItem::createWithSize(eng::Director::instance().winSize());
    cover->setAnchorPoint(eng::Point(0, 0));
    cover->setPosition(eng::Point(0, 0));
    blocker_ = eng::Menu::create(cover);
    blocker_->setPosition(eng::Point(0, 0));
    blocker_->setTouchPriority(0);
    blocker_->setVisible(false);
    city_.addChild(blocker_, kBlockerZ);
}

// Having a parent is what counts as open; no separate flag is kept. The null test covers calls
// made before build().
bool CityBuildingDialog::dialogOpen() const { return dialog_ && dialog_->getParent() != nullptr; }

// The sender's tag is the building number; a sender that is not a node counts as 0. A building
// without a record is logged and leaves the current selection as it was.
void CityBuildingDialog::selectBuild(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    const int b = item ? item->getTag() : 0;
    CityInfoData* city = CityInfoData::sharedCityInfoData();
    if (!city->building(b)) {
        eng::log("城内：建筑 %d 没有数据，不打开对话框", b);
        return;
    }
    // Set before the dialog is filled, because addDialogLayer and refreshDialogLayer take the
    // building from here and not from a parameter.
    city->selectedBuilding = b;
    addDialogLayer(true);
}

// Fills the dialog for the selected building and attaches it if it is not attached yet. With
// animated false the opacity and scale stay as they are, which suits redrawing a dialog that is
// already open.
void CityBuildingDialog::addDialogLayer(bool animated) {
    const int b = CityInfoData::sharedCityInfoData()->selectedBuilding;
    blocker_->setVisible(true);
    const std::string title = numberedName("CityInUI/buildPopName%d.png", b);
    titlePicture_->setTexture(eng::TextureCache::instance().addImage(title));
    titlePicture_->setTextureRect(kTitleFrame);
    const std::string picture = numberedName("CityInUI/CityInBuild%d.png", b);
    // The rectangle is set together with the texture so that the sprite shows the whole new
    // picture, not the area used for the previous one. If the picture cannot be loaded, the sprite
    // is left unchanged.
    if (eng::Texture2D* whole = eng::TextureCache::instance().addImage(picture)) {
        buildingPicture_->setTexture(whole);
        buildingPicture_->setTextureRect(eng::Rect(0, 0, whole->contentSize().width, whole->contentSize().height));
    }
    // Texts and buttons are brought up to date before the dialog is attached, so it never appears
    // with the previous building's values.
    refreshDialogLayer();
    // Dimming layer and dialog share one depth, so the dimming layer is added first to lie
    // underneath. The parent checks keep a node from being added twice.
    if (!dim_->getParent()) city_.addChild(dim_.get(), kDialogZ);
    if (!dialog_->getParent()) city_.addChild(dialog_.get(), kDialogZ);
    if (!animated) return;
    // The nodes are reused and still hold the end values of the last opening, so both animations
    // first go back to their start.
    dim_->setOpacity(0);
    dim_->runAction(eng::FadeTo::create(kDimSeconds, kDimOpacity));
    dialog_->setScale(0);
    dialog_->runAction(eng::Sequence::create(eng::ScaleTo::create(kGrowSeconds, kGrowScale),
                                             eng::ScaleTo::create(kSettleSeconds, 1)));
}

// Takes the state of the selected building from CityInfoData and lets CityInRules::dialog decide
// which buttons show, where the upgrade button stands and whether the description is red. Nothing
// is attached or animated here, so it can be called on its own to update the contents.
void CityBuildingDialog::refreshDialogLayer() {
    const CityInfoData* city = CityInfoData::sharedCityInfoData();
    const int b = city->selectedBuilding;
    const eng::Dictionary* record = city->building(b);
    const int level = city->level(b);
    const CityInRules::Dialog d = CityInRules::dialog(b, CityBuildingsPanel::levels(), city->upgradesLeft, cityHierarchy_int);

    // Kept for upBuilding, which judges the player's tap by the state of the latest refresh.
    upgradeState_ = d.upgradeState;
    levelLabel_->setString(std::to_string(level) + "级");
    if (record && record->hasKey("nextLevelInfo")) nextLevelLabel_->setString(record->stringForKey("nextLevelInfo"));
    descriptionLabel_->setString(d.description);
    descriptionLabel_->setColor(d.red ? kRed : kTextColour);
    upgradeButton_->setVisible(d.upgradeShown);
    upgradeButton_->setPosition(layout::designPoint(d.upgradeMovedLeft ? kUpgradeLeftAt : kUpgradeAt));
    settingsButton_->setVisible(d.settingsShown);
    enterButton_->setVisible(d.enterShown);
    // onClickRuleLayer reads this tag to find the rules of the building on display.
    rulesButton_->setTag(b);
    // upBuilding turns this text back into a number with atoi, so it has to begin with the digits
    // of the price; text that does not would count as 0.
    priceLabel_->setString(CityInRules::priceText(b, level, city_.cityProperty()));
}

// Resets the selection to 0, so a caller that still needs the building number must copy it first,
// as upBuildingCallBack does.
void CityBuildingDialog::closeDialogBox() {
    CityInfoData::sharedCityInfoData()->selectedBuilding = 0;
    if (dialog_->getParent()) dialog_->removeFromParent();
    if (dim_->getParent()) dim_->removeFromParent();
    blocker_->setVisible(false);
}

// An unknown building gives an empty key, and then nothing opens. The popup goes onto the running
// scene, not into the dialog, so closing the dialog does not remove it.
void CityBuildingDialog::onClickRuleLayer(eng::Object* sender) const {
    auto* item = dynamic_cast<eng::Node*>(sender);
    const char* key = CityInRules::ruleKey(item ? item->getTag() : 0);
    eng::Scene* running = eng::Director::instance().runningScene();
    if (!running || !*key) return;
    if (RuleLayer* rules = RuleLayer::create(key, "")) running->addChild(rules, kRulesZ);
}

void CityBuildingDialog::clickElseStingAfter() {
    closeDialogBox();
    CityInKcSeting* settings = CityInKcSeting::create();
    if (!settings) return;
    settings->setAnchorPoint(eng::Point(0, 0));
    settings->setPosition(eng::Point(0, 0));
    city_.addChild(settings, kSettingsZ);
}

// Refuses with a message at the first condition that fails: prerequisite, maximum level, upgrades
// left, then copper. Passing them only sends the request; level, remaining upgrades and copper are
// left alone until upBuildingCallBack handles the reply.
void CityBuildingDialog::upBuilding() {
    const CityInfoData* city = CityInfoData::sharedCityInfoData();
    if (upgradeState_ == CityInRules::kPrerequisiteMissing) {
        listener()->addPopBox("没有满足升级所需条件");
        return;
    }
    if (upgradeState_ == CityInRules::kAtMaximum) {
        listener()->addPopBox("已经满级,不能再升级");
        return;
    }
    if (city->upgradesLeft < 1) {
        listener()->addPopBox("每次只能升级一个建筑,你已经升级过了");
        return;
    }
    // The check uses the price as shown (the water city's discount included).
    if (UserInfo::shareSingleton()->copper < std::atoi(priceLabel_->getString().c_str())) {
        listener()->addPopBox("您身上铜钱不够");
        return;
    }
    listener()->registry.cityInLayer = &city_;
    // The building number is sent times ten: building 3 goes out as type=30.
    city_.postRequest("cityIn!update", "type=" + std::to_string(city->selectedBuilding * 10));
}

// Applies a successful upgrade to the local data. It relies on the building still being selected
// since the request; without a reply or a record it returns before anything changes, so the
// visit's upgrade is not used up.
void CityBuildingDialog::upBuildingCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    CityInfoData* city = CityInfoData::sharedCityInfoData();
    const int b = city->selectedBuilding;
    eng::Dictionary* record = city->building(b);
    if (!record) {
        eng::log("城内：升级回复时没有选中的建筑（%d）", b);
        return;
    }
    city_.collect().clearIcons();
    if (reply->hasKey("kcNum")) city->kcNum = reply->intForKey("kcNum");
    if (reply->hasKey("nextLevelInfo")) record->setString(reply->stringForKey("nextLevelInfo"), "nextLevelInfo");
    if (reply->hasKey("addedGuExp")) {
        // Collects only the keys the reply really holds, then merges in the optional "updateAward"
        // entries, so one popup shows everything gained.
        eng::Dictionary* award = eng::Dictionary::create();
        for (const char* key : {"addedGuExp", "guExp", "guLevel"}) {
            if (eng::Object* value = reply->objectForKey(key)) award->setObject(value, key);
        }
        if (const auto* extra = reply->get<eng::Dictionary>("updateAward")) copyOtherDic(extra, award);
        if (GainBoxLayer* popup = GainBoxLayer::create(kAwardTitle, award, nullptr)) city_.addChild(popup, kAwardZ);
    }
    if (reply->hasKey("updateFull")) applyUpgradeToPlayersCities(reply);
    // Once this falls below 1, upBuilding refuses further upgrades: from 1 it goes to 0 and the
    // next tap gets the message.
    --city->upgradesLeft;
    playUpgradeAnimation(b);
    if (reply->hasKey("addedCopper")) listener()->gainCopper(reply->intForKey("addedCopper"));
    // The new level is counted up here and not read from the reply: a record at level 2 becomes 3,
    // and the next refresh of the dialog shows it.
    record->setObject(eng::Integer::create(record->intForKey("level") + 1), "level");
    if (reply->hasKey("special")) {
        const int id = reply->intForKey("special");
        // The reply names the specialty only by id, so its row is looked up in the product table.
        // An unknown id is logged and the rest of the upgrade still goes through.
        if (eng::Dictionary* specialty = findRow(productGlobal_array.get(), id)) {
            city->specialties->addObject(specialty);
        } else {
            eng::log("城内：升级得到的特产 %d 不在特产表中", id);
        }
    }
    if (reply->hasKey("ele")) city->elements->addObject(eng::Integer::create(reply->intForKey("ele")));
    // Comes after the last use of the record, since closing clears the selection.
    closeDialogBox();
    city_.refreshUpdateIcon();
    if (newbieLayoutId_int > 0 && city_.tutorialOverlay()) listener()->links.tutorialHide(city_.tutorialOverlay());
}

// Finds the group of positions that contains the player's own and copies "updateFull" to each
// owned city in that group. With a group of 12 and 13 and the player at 12, an owned city 13 is
// updated and an owned city 40 is not. The caller has already checked that the reply has the key.
void CityBuildingDialog::applyUpgradeToPlayersCities(const eng::Dictionary* reply) const {
    // Must live to the end of the method, because positions points into this array without owning
    // anything.
    eng::RefPtr<eng::Array> cities(eng::Array::create());
    jiemi(kCityTable, cities.get());
    const std::string position = std::to_string(UserInfo::shareSingleton()->position);
    const eng::Array* positions = nullptr;
    for (const eng::RefPtr<eng::Object>& item : *cities) {
        const auto* city = dynamic_cast<const eng::Dictionary*>(item.get());
        const eng::Array* ids = city ? city->get<eng::Array>("id") : nullptr;
        if (!ids) continue;
        for (const eng::RefPtr<eng::Object>& id : *ids) {
            // Compared as text, since the player's position is a number while the table's ids are
            // read as strings.
            if (eng::readString(id.get()) == position) positions = ids;
        }
        if (positions) break;
    }
    const eng::Array* owned = UserInfo::shareSingleton()->manors.get();
    if (!positions || !owned) return;
    eng::Object* value = reply->objectForKey("updateFull");
    for (const eng::RefPtr<eng::Object>& item : *owned) {
        auto* manor = dynamic_cast<eng::Dictionary*>(item.get());
        if (!manor) continue;
        const std::string id = manor->stringForKey("id");
        for (const eng::RefPtr<eng::Object>& p : *positions) {
            if (eng::readString(p.get()) == id) manor->setObject(value, "updateFull");
        }
    }
}

// Plays the frames over the building and covers the screen until they end. A number outside 1 to
// kBuildingCount does neither, so no cover is left behind.
void CityBuildingDialog::playUpgradeAnimation(int building) {
    if (building < 1 || building > CityInRules::kBuildingCount) return;
    const UpgradePlace& place = kUpgradePlaces[building - 1];
    std::vector<eng::SpriteFrame*> frames;
    for (int i = 1; i <= kUpgradeFrames; ++i) {
        const std::string file = numberedName("CityInUI/BuildAction%d.png", i);
        // A frame that cannot be loaded is left out, which shortens the animation by 0.15 s.
        if (eng::Texture2D* texture = eng::TextureCache::instance().addImage(file))
            frames.push_back(eng::SpriteFrame::create(file, texture, kUpgradeFrameRect));
    }
    eng::Sprite* sprite = eng::Sprite::create();
    sprite->setPosition(place.at);
    sprite->setScale(place.scale);
    city_.contentLayer()->addChild(sprite, kUpgradeAnimationZ);
    // Without any frame a plain delay of 0.9 s takes their place, so the sequence still reaches
    // upgradeAnimationDone, which removes the cover.
    eng::FiniteTimeAction* play = frames.empty()
                                      ? static_cast<eng::FiniteTimeAction*>(
                                            eng::DelayTime::create(kUpgradeFrameSeconds * kUpgradeFrames))
                                      : eng::Animate::create(eng::Animation::create(frames, kUpgradeFrameSeconds));
    // Tested before the callback touches this object, so nothing happens if the city is gone by
    // the time the animation ends.
    eng::WeakRef<CityInLayer> weak(&city_);
    sprite->runAction(eng::Sequence::create(play, eng::DelayTime::create(kUpgradePause),
                                            eng::CallFunc::createWithNode([this, weak](eng::Node* node) {
                                                if (weak.get()) upgradeAnimationDone(node);
                                            })));
    // Nothing can be touched while the building rises.
    eng::MenuItem* cover = eng::MenuItem::createWithSize(eng::Director::instance().winSize());
    cover->setAnchorPoint(eng::Point(0, 0));
    cover->setPosition(eng::Point(0, 0));
    cover->setTag(CityInLayer::kBlockerTag);
    eng::Menu* coverMenu = eng::Menu::create(cover);
    coverMenu->setPosition(eng::Point(0, 0));
    // One step ahead of ordinary menus, so the cover receives a touch before their buttons do.
    coverMenu->setTouchPriority(eng::kMenuDefaultPriority - 1);
    // The tag on the menu itself is the one upgradeAnimationDone needs, as it removes a direct
    // child of the city.
    city_.addChild(coverMenu, kCoverZ, CityInLayer::kBlockerTag);
}

void CityBuildingDialog::upgradeAnimationDone(eng::Node* sprite) {
    // Holds the city until the method returns, whatever the removals and refreshes below release.
    eng::KeepAlive alive(&city_);
    if (sprite) sprite->removeFromParent();
    city_.refreshReceiveMenu();
    city_.refreshUpdateIcon();
    // Last on purpose: the player can touch the city again only after its icons have been
    // refreshed.
    city_.removeChildByTag(CityInLayer::kBlockerTag);
}
