/*
 * Builds the screen of a city's interior and connects it to the server. init lays out the info
 * corner, the scrolling picture with its decorations and the buttons, then either shows the kept
 * CityInfoData or requests it. The reply comes to cityInInfoCallBack, which fills CityInfoData and
 * refreshes the icons, or asks again while no buildings arrive. Three helper objects owned by the
 * layer handle buildings, dialog and collecting; the methods at the end pass taps and replies to
 * them.
 */
#include "City/CityInLayer.h"

#include <cstdlib>

#include "City/Animal.h"
#include "City/CityBuildingDialog.h"
#include "City/CityBuildingsPanel.h"
#include "City/CityCollectPanel.h"
#include "City/CityInRules.h"
#include "City/CityInfoData.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/UserInfo.h"
#include "Map/BoardSquares.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/MyScrollView.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/services/Clock.h"
#include "engine/ui/LabelTTF.h"

namespace {
constexpr float kCrossFade = 0.2f;
constexpr int kNoticeZ = 99;
constexpr int kInfoZ = 2;
constexpr int kWalletStyle = 5;
constexpr int kTutorialZ = 100;
constexpr int kTutorialCityStep = 34;
constexpr int kTutorialCitySubStep = 341;

// The city's element in the top right corner, and the wallet bar.
// The element's name, and right of it its bonus.
enum CityInfoRow { kInfoBackRow, kSecondInfoBackRow, kElementRow, kBonusRow };
// Rows stand in the order of CityInfoRow, whose values index this table. The two empty labels get
// their text in addCityInfo.
const std::vector<layout::Row> kCityInfo = {
    layout::picture("CityInUI/CityInfoBg.png", {0, 0}, kInfoZ, layout::kNoTag, {1, 1}).fromTopRight(),
    layout::picture("CityInUI/CityInfoBg1.png", {-185, -85}, kInfoZ, layout::kNoTag, {1, 0}).fromBottomRight(),
    layout::label("", "Arial", 24, {240, 22}, kInfoZ, layout::kNoTag, {0, 0.5f})
        .withColour({110, 74, 33})
        .fromTopRight(),
    layout::label("", "Arial", 24, {0, 0}, kInfoZ, layout::kNoTag, {0, 0.5f})
        .withColour({33, 179, 22})
        .rightOf(kElementRow),
};

// The city picture, on the content layer.
const std::vector<layout::Row> kContent = {
    layout::picture("CityInUI/CityInBg1.png", {0, 0}, 0, layout::kNoTag, {0, 0}),
    layout::picture("CityInUI/CityInBg3.png", {40, 0}, 2, layout::kNoTag, {0, 0}),
};

// The way out and the one-key collection, at the bottom right.
const std::vector<layout::Row> kButtons = {
    layout::button("CityInUI/OutCityIn0.png", "CityInUI/OutCityIn1.png", {170, 71}).fromBottomRight(),
    layout::button("CityInUI/oneKeyBt1.png", "CityInUI/oneKeyBt2.png", {302, 71}, 0, CityInLayer::kOneKeyTag)
        .fromBottomRight(),
};
constexpr int kButtonsZ = 2;
constexpr int kButtonsPriority = 0;

// The decorations: looping animations of the city sheet and two rabbits.
const char* const kSpecialSheet = "CityInUI/Special/citySpecial.plist";
// Frames are numbered from 1 after the name: lamp with 5 frames reads lamp1.png to lamp5.png, one
// round lasting 5 times 0.15, or 0.75 seconds.
struct DecorationRow {
    const char* name;
    int frames;
    float delay;
    eng::Point at;
};
const DecorationRow kDecorations[] = {
    {"lamp", 5, 0.15f, {365, 685}}, {"lamp", 5, 0.15f, {425, 610}},   {"te", 3, 0.3f, {300, 530}},
    {"kcFire", 3, 0.3f, {640, 270}}, {"fire2_", 10, 0.15f, {127, 386}}, {"water", 5, 0.3f, {555, 330}},
};
const eng::Point kRabbitHomes[] = {{520, 210}, {510, 225}};
// Between the two pictures of kContent at 0 and 2, so the second is drawn over the decorations.
constexpr int kDecorationsZ = 1;

}  // namespace

// The helpers get a reference to a layer that has no nodes yet, so their constructors must not
// reach for them.
CityInLayer::CityInLayer()
    : buildings_(std::make_unique<CityBuildingsPanel>(*this)),
      dialog_(std::make_unique<CityBuildingDialog>(*this)),
      collect_(std::make_unique<CityCollectPanel>(*this)) {}

eng::Scene* CityInLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (CityInLayer* layer = create()) scene->addChild(layer);
    return scene;
}

// A layer that fails to initialise is deleted here. A good one is autoreleased, so the caller must
// add it to a parent to keep it, as scene() does.
CityInLayer* CityInLayer::create() {
    auto* layer = new CityInLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool CityInLayer::init() {
    if (!eng::Layer::init()) return false;
    const eng::Dictionary* square =
        BoardSquares(posGlobal_array.get()).squareAt(UserInfo::shareSingleton()->position);
    // Without a square at the player's position the property is 0. addCityInfo takes its label and
    // bonus from this value, so it must be set first.
    cityProperty_ = square ? square->intForKey("property") : 0;
    const std::int64_t now = eng::Clock::nowMs();
    srand48(static_cast<long>(now));

    addChild(InfoScrollbar::create(), kNoticeZ);
    addCityInfo();
    addContent();
    // Adds to content_, so it must follow addContent.
    createSpecialLayer();
    buildings_->build();
    addButtons();
    dialog_->build();
    dialog_->addBlocker();

    CityInfoData* city = CityInfoData::sharedCityInfoData();
    if (!city->buildings->empty()) {
        // Back from a building screen: the kept data shows at once.
        refreshReceiveMenu();
        refreshUpdateIcon();
        city->selectedBuilding = 0;
    } else {
        requestCityData();
    }
    return true;
}

CityInLayer::~CityInLayer() {
    MyListener* l = listener();
    ScreenRegistry::leave(l->registry.cityInLayer, this);
    l->removeTexturesScheduler();
}

void CityInLayer::addCityInfo() {
    const std::string element = CityInRules::elementLabel(cityProperty_);
    const std::string bonus = CityInRules::bonusText(cityProperty_);
    // A copy, since kCityInfo is shared by all visits. element and bonus are named variables
    // because withFile is given their characters, which must live until place has read them.
    std::vector<layout::Row> rows = kCityInfo;
    rows[kElementRow] = rows[kElementRow].withFile(element.c_str());
    rows[kBonusRow] = rows[kBonusRow].withFile(bonus.c_str());
    const layout::Placed info = layout::place(this, rows);
    elementLabel_ = info.get<eng::LabelTTF>(kElementRow);
    bonusLabel_ = info.get<eng::LabelTTF>(kBonusRow);
    addChild(CoinAnGoldLayer::create(kWalletStyle), kInfoZ);
}

// Centring takes half the window minus half the content: were the window 640 and the picture 1000
// wide, the offset would be 320 - 500 = -180, hiding 180 points on either side.
void CityInLayer::addContent() {
    const eng::Size window = eng::Director::instance().winSize();
    content_ = eng::Layer::create();
    content_->setContentSize(eng::Size(kContentWidth, kContentHeight));
    layout::place(content_, kContent);
    scrollView_ = MyScrollView::create(window, content_);
    scrollView_->setDirection(kMyScrollViewDirectionBoth);
    scrollView_->setDelegate(this);
    addChild(scrollView_);
    // The picture's centre at the window's centre.
    scrollView_->setContentOffset(
        eng::Point(window.width / 2 - kContentWidth / 2, window.height / 2 - kContentHeight / 2), false);
}

// Finds the frames by name in the cache, so their sheet must be loaded first. Missing frames are
// left out, which shortens the animation. With none at all it returns a delay of the full length,
// so the caller still gets an action to run.
eng::FiniteTimeAction* CityInLayer::animateCreate(const std::string& name, int count, float delay) {
    std::vector<eng::SpriteFrame*> frames;
    for (int i = 1; i <= count; ++i) {
        if (eng::SpriteFrame* frame =
                eng::SpriteFrameCache::instance().spriteFrameByName(name + std::to_string(i) + ".png"))
            frames.push_back(frame);
    }
    if (frames.empty()) {
        eng::log("城内动画 %s 没有帧", name.c_str());
        return eng::DelayTime::create(delay * static_cast<float>(count));
    }
    return eng::Animate::create(eng::Animation::create(frames, delay));
}

void CityInLayer::createSpecialLayer() {
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kSpecialSheet);
    eng::Layer* decorations = eng::Layer::create();
    for (const DecorationRow& row : kDecorations) {
        eng::Sprite* sprite = eng::Sprite::create();
        sprite->setPosition(row.at);
        eng::FiniteTimeAction* loop = animateCreate(row.name, row.frames, row.delay);
        if (auto* interval = dynamic_cast<eng::ActionInterval*>(loop))
            sprite->runAction(eng::RepeatForever::create(interval));
        decorations->addChild(sprite);
    }
    for (const eng::Point& home : kRabbitHomes) {
        if (Animal* rabbit = Animal::create(Animal::kRabbit, home)) decorations->addChild(rabbit);
    }
    content_->addChild(decorations, kDecorationsZ);
}

void CityInLayer::addButtons() {
    const layout::Placed buttons =
        layout::place(this, kButtons, layout::MenuPlacement(kButtonsZ, kButtonsPriority));
    buttons.menu->setTag(kExitMenuTag);
    exitButton_ = buttons.get<eng::MenuItem>(0);
    oneKeyButton_ = buttons.get<eng::MenuItem>(1);
    exitButton_->setCallback(eng::bindWeak(this, &CityInLayer::outCity));
    oneKeyButton_->setCallback(eng::bindWeak(this, &CityInLayer::onClickOneKEY));
}

void CityInLayer::requestCityData() {
    // The layer is registered before the request goes out, so that it can be found when the reply
    // arrives.
    listener()->registry.cityInLayer = this;
    getRequest("cityIn!intoCity");
}

// The tag serves twice, as the path after the server address and as the name the request is sent
// under.
void CityInLayer::getRequest(const std::string& tag) {
    listener()->sendRequest(serverUrl_str + tag, tag, false);
}

void CityInLayer::postRequest(const std::string& tag, const std::string& body) {
    listener()->sendRequest(serverUrl_str + tag, tag, true, body);
}

// ---- The city data ----

void CityInLayer::cityInInfoCallBack(eng::Dictionary* reply) {
    if (!reply || reply->empty()) {
        // Given up after the listener's retries: back to the board.
        if (eng::Scene* board = listener()->links.boardMapScene())
            eng::Director::instance().replaceSceneWithFade(board, kCrossFade);
        return;
    }
    CityInfoData* city = CityInfoData::sharedCityInfoData();
    city->applyCityData(reply);
    if (!city->buildings->empty()) {
        city->remainTimes = 1;
        refreshReceiveMenu();
        refreshUpdateIcon();
        return;
    }
    // Counts replies without buildings. At 1 and 3 the data is asked for again silently, at 2 with
    // a notice, and at 4 the requests stop and the player is told to leave and enter again.
    ++intoCityRetries_;
    if (intoCityRetries_ >= 4) {
        listener()->addPopBox("数据异常，请点击【出城】后，重新选择【进城】");
        return;
    }
    if (intoCityRetries_ == 2) listener()->addPopBox("数据异常，正在重新获取城池数据...");
    // Drops the data just applied so that the next reply fills a fresh object. city points to the
    // released instance and must not be used after this.
    CityInfoData::releaseInstance();
    requestCityData();
}

// ---- The buildings, their icons and the tutorial ----

void CityInLayer::refreshReceiveMenu() {
    buildings_->refresh();
    collect_->refreshIcons();
    refreshTutorial();
    if (CityInfoData::sharedCityInfoData()->cityId != 0) buildings_->showCityName();
}

void CityInLayer::refreshUpdateIcon() { buildings_->refreshUpdateIcon(); }

void CityInLayer::refreshTutorial() {
    if (newbieLayoutId_int <= 0) return;
    ScreenLinks& links = listener()->links;
    // The overlay is made once and reused at later refreshes; with no factory set, or nothing
    // returned by it, the city works on without one.
    if (!tutorialOverlay_) {
        eng::Node* overlay = links.tutorialOverlay ? links.tutorialOverlay(newbieLayoutId_int) : nullptr;
        if (!overlay) return;
        tutorialOverlay_ = overlay;
        addChild(overlay, kTutorialZ);
    }
    // Step 34 opens at its sub-step 341; any other step just moves to the next layout.
    if (newbieLayoutId_int == kTutorialCityStep) {
        links.tutorialShowStep(tutorialOverlay_.get(), kTutorialCitySubStep);
    } else {
        links.tutorialNextLayout(tutorialOverlay_.get());
    }
}

// With an overlay present, the overlay is told to move on; without one the step counter is raised
// here, for example from 34 to 35.
void CityInLayer::advanceTutorial() {
    if (newbieLayoutId_int <= 0) return;
    if (tutorialOverlay_) {
        listener()->links.tutorialNextLayout(tutorialOverlay_.get());
    } else {
        ++newbieLayoutId_int;
    }
}

// ---- Leaving ----

void CityInLayer::outCity(eng::Object*) {
    // Switched off at once, so a second tap during the 0.2 second fade cannot raise the step or
    // replace the scene again.
    exitButton_->setEnabled(false);
    listener()->removeMyUnusedTextures();
    // Raised before boardMapScene is called, so the board is fetched with the new step already
    // set.
    if (newbieLayoutId_int > 0) ++newbieLayoutId_int;
    if (eng::Scene* board = listener()->links.boardMapScene())
        eng::Director::instance().replaceSceneWithFade(board, kCrossFade);
}

// ---- Forwards ----

void CityInLayer::selectBuild(eng::Object* sender) { dialog_->selectBuild(sender); }
void CityInLayer::closeDialogBox(eng::Object*) { dialog_->closeDialogBox(); }
void CityInLayer::upBuilding(eng::Object*) { dialog_->upBuilding(); }
void CityInLayer::enterBuilding(eng::Object*) { buildings_->enterBuilding(); }
void CityInLayer::clickElseStingAfter(eng::Object*) { dialog_->clickElseStingAfter(); }
void CityInLayer::onClickRuleLayer(eng::Object* sender) { dialog_->onClickRuleLayer(sender); }
void CityInLayer::upBuildingCallBack(eng::Dictionary* reply) { dialog_->upBuildingCallBack(reply); }

// CityCollectPanel is a plain class, not an eng::Object, so callbacks are bound to the layer,
// which passes them on while it exists.
void CityInLayer::receiveResource(eng::Object* sender) { collect_->receiveResource(sender); }
void CityInLayer::selectEleButton(eng::Object* sender) { collect_->selectEleButton(sender); }
void CityInLayer::receiveEle(eng::Object*) { collect_->receiveEle(); }
void CityInLayer::cancelReceiveEle(eng::Object*) { collect_->cancelReceiveEle(); }
void CityInLayer::onClickOneKEY(eng::Object*) { collect_->onClickOneKEY(); }
void CityInLayer::deleteCardExperienceBox(eng::Object*) { collect_->deleteCardExperienceBox(); }
void CityInLayer::receiveCallBack(eng::Dictionary* reply) { collect_->receiveCallBack(reply); }
void CityInLayer::getOneKeyReward(eng::Dictionary* reply) { collect_->getOneKeyReward(reply); }
void CityInLayer::receiveFailed(eng::Dictionary*) { collect_->receiveFailed(); }
