#include "City/CityInLayer.h"

#include <cstdlib>

#include "City/Animal.h"
#include "City/CityInfoData.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/UserInfo.h"
#include "Map/BoardSquares.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/services/Clock.h"
#include "engine/ui/LabelAtlas.h"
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
const std::vector<layout::Row> kCityInfo = {
    layout::picture("CityInUI/CityInfoBg.png", {0, 0}, kInfoZ, layout::kNoTag, {1, 1}).fromTopRight(),
    layout::picture("CityInUI/CityInfoBg1.png", {0, 0}, kInfoZ, layout::kNoTag, {1, 0}),
    layout::label("", "Arial", 24, {240, 22}, kInfoZ, layout::kNoTag, {0, 0.5f})
        .withColour({110, 74, 33})
        .fromTopRight(),
    layout::label("", "Arial", 24, {0, 0}, kInfoZ, layout::kNoTag, {0, 0.5f}).withColour({33, 179, 22}),
};
constexpr float kSecondInfoRight = 185;
constexpr float kSecondInfoY = -85;

// The city picture, on the content layer.
const std::vector<layout::Row> kContent = {
    layout::picture("CityInUI/CityInBg1.png", {0, 0}, 0, layout::kNoTag, {0, 0}),
    layout::picture("CityInUI/CityInBg3.png", {40, 0}, 2, layout::kNoTag, {0, 0}),
};

// The way out and the one-key collection, at the bottom right.
const std::vector<layout::Row> kButtons = {
    layout::button("CityInUI/OutCityIn0.png", "CityInUI/OutCityIn1.png", {170, 71}),
    layout::button("CityInUI/oneKeyBt1.png", "CityInUI/oneKeyBt2.png", {302, 71}, 0, CityInLayer::kOneKeyTag),
};
constexpr int kButtonsZ = 2;
constexpr int kButtonsPriority = 0;

// Each building's plate, relative to the building (x, y).
constexpr int kBuildingOrder[] = {1, 2, 5, 7, 3, 6, 4, 8};
constexpr float kPlateDrop = 80;
constexpr int kPlateZ = 1;
constexpr int kLevelZ = 2;
const char* const kPlate = "CityInUI/buildNameBg.png";
const char* const kLevelIcon = "CityInUI/levelIcon.png";
const char* const kNamePicture = "CityInUI/CityInBuildName%d.png";
const char* const kArrow = "CityInUI/upLvIcon.png";
const char* const kRedDot = "CityInUI/RedIcon.png";
const char* const kLevelFont = "CityInUI/font0.png";
constexpr unsigned kLevelGlyphWidth = 20;
constexpr unsigned kLevelGlyphHeight = 26;
const char* const kBuildingPicture = "CityInUI/CityInBuild%dL%d.png";

// The city's name plate, once the city data has come.
const eng::Point kCityNameAt{580, 835};
constexpr int kCityNameZ = 3;

// The collect icons, at z 3 of the content layer.
constexpr int kCollectZ = 3;
constexpr int kCollectPriority = 1;
struct CollectRow {
    int building;
    int code;
    const char* normal;
    const char* pressed;
    eng::Point at;
};
const CollectRow kCollectIcons[] = {
    {CityInRules::kMine, CityInLayer::kMineCode, "CityInUI/CityInCard0.png", "CityInUI/CityInCard1.png", {680, 310}},
    {CityInRules::kBank, CityInLayer::kBankCode, "CityInUI/CityInCoin0.png", "CityInUI/CityInCoin1.png", {207, 700}},
    {CityInRules::kFurnace, CityInLayer::kFurnaceCode, "CityInUI/CityInProps0.png", "CityInUI/CityInProps1.png",
     {665, 680}},
};
const eng::Point kCardIconAt{199, 490};
constexpr float kCardIconScale = 0.5f;
const char* const kCardHead = "OtherPic/CardsHeadPic/h%d.pvr.ccz";
const char* const kCardIconFrame = "InterfaceUI/ControlPic/RichListBox1.png";
const eng::Point kCardIconFrameAt{-16, -18};
constexpr float kCardIconFrameScale = 1.25f;
constexpr float kHopSeconds = 3;
constexpr float kHopHeight = 10;
constexpr unsigned kHops = 4;

// The decorations: looping animations of the city sheet and two rabbits.
const char* const kSpecialSheet = "CityInUI/Special/citySpecial.plist";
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
constexpr int kDecorationsZ = 1;

MyListener* listener() { return MyListener::sharedListener(); }
}  // namespace

eng::Scene* CityInLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (CityInLayer* layer = create()) scene->addChild(layer);
    return scene;
}

CityInLayer* CityInLayer::create() { return eng::makeAutoreleased<CityInLayer>(); }

bool CityInLayer::init() {
    if (!eng::Layer::init()) return false;
    const eng::Dictionary* square =
        BoardSquares(posGlobal_array.get()).squareAt(UserInfo::shareSingleton()->position);
    cityProperty_ = square ? square->intForKey("property") : 0;
    const std::int64_t now = eng::Clock::nowMs();
    srand48(static_cast<long>(now));

    addChild(InfoScrollbar::create(), kNoticeZ);
    addCityInfo();
    addContent();
    createSpecialLayer();
    addBuildings();
    addButtons();
    initDialogLayer();
    addDialogBlocker();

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
    const eng::Size window = eng::Director::instance().winSize();
    const layout::Placed info = layout::place(this, kCityInfo);
    info.at(1)->setPosition(window.width + kSecondInfoRight, kSecondInfoY);
    elementLabel_ = info.get<eng::LabelTTF>(2);
    bonusLabel_ = info.get<eng::LabelTTF>(3);
    elementLabel_->setString(CityInRules::elementLabel(cityProperty_));
    bonusLabel_->setString(CityInRules::bonusText(cityProperty_));
    bonusLabel_->setPosition(elementLabel_->getPositionX() + elementLabel_->getContentSize().width,
                             elementLabel_->getPositionY());
    addChild(CoinAnGoldLayer::create(kWalletStyle), kInfoZ);
}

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

void CityInLayer::addBuildings() {
    buildingsMenu_ = MyMenu::create();
    buildingsMenu_->setEnabled(false);
    buildingsMenu_->setAnchorPoint(eng::Point(0, 0));
    buildingsMenu_->setPosition(eng::Point(0, 0));
    content_->addChild(buildingsMenu_, 0, kBuildingsMenuTag);
    for (const int building : kBuildingOrder) addBuilding(building);
}

void CityInLayer::addBuilding(int b) {
    const eng::Point at = CityInRules::position(b);
    eng::MenuItemImage* item = eng::MenuItemImage::create();
    item->setCallback(eng::bindWeak(this, &CityInLayer::selectBuild));
    item->setTag(b);
    item->setPosition(at);
    buildingsMenu_->addChild(item);

    eng::Sprite* plate = eng::Sprite::create(kPlate);
    const float plateWidth = plate->getContentSize().width;
    const float plateY = at.y - kPlateDrop;
    plate->setPosition(at.x, plateY);
    content_->addChild(plate, kPlateZ);
    eng::Sprite* levelIcon = eng::Sprite::create(kLevelIcon);
    levelIcon->setPosition(at.x + plateWidth / 2 - 20, plateY);
    content_->addChild(levelIcon, kPlateZ);
    eng::Sprite* name = eng::Sprite::create(numberedName(kNamePicture, b));
    name->setAnchorPoint(eng::Point(0, 0.5f));
    name->setPosition(at.x - plateWidth / 2 + 10, plateY);
    content_->addChild(name, kPlateZ);
    eng::Sprite* arrow = eng::Sprite::create(kArrow);
    arrow->setPosition(at.x - plateWidth / 2 - 5, plateY);
    arrow->setVisible(false);
    content_->addChild(arrow, kPlateZ, b + kArrowTagBase);

    eng::LabelAtlas* level = eng::LabelAtlas::create("0", kLevelFont, kLevelGlyphWidth, kLevelGlyphHeight, '0');
    level->setAnchorPoint(eng::Point(0.5f, 0.5f));
    level->setPosition(at.x + plateWidth / 2 - 53, plateY);
    content_->addChild(level, kLevelZ, b + kLevelTagBase);

    if (b == CityInRules::kManor || b == CityInRules::kAlchemy) {
        eng::Sprite* dot = eng::Sprite::create(kRedDot);
        dot->setPosition(level->getPositionX() + 30, level->getPositionY() + (b == CityInRules::kManor ? 25 : 40));
        dot->setVisible(false);
        content_->addChild(dot, kLevelZ);
        (b == CityInRules::kManor ? manorDot_ : alchemyDot_) = dot;
    }
}

void CityInLayer::addButtons() {
    const layout::Placed buttons =
        layout::place(this, kButtons, layout::MenuPlacement(kButtonsZ, kButtonsPriority));
    const eng::Size window = eng::Director::instance().winSize();
    buttons.menu->setTag(kExitMenuTag);
    exitButton_ = buttons.get<eng::MenuItem>(0);
    oneKeyButton_ = buttons.get<eng::MenuItem>(1);
    exitButton_->setPosition(window.width - 170, 71);
    oneKeyButton_->setPosition(window.width - 302, 71);
    exitButton_->setCallback(eng::bindWeak(this, &CityInLayer::outCity));
    oneKeyButton_->setCallback(eng::bindWeak(this, &CityInLayer::onClickOneKEY));
}

void CityInLayer::addDialogBlocker() {
    eng::MenuItem* cover = eng::MenuItem::createWithSize(eng::Director::instance().winSize());
    cover->setAnchorPoint(eng::Point(0, 0));
    cover->setPosition(eng::Point(0, 0));
    blocker_ = eng::Menu::create(cover);
    blocker_->setPosition(eng::Point(0, 0));
    blocker_->setTouchPriority(0);
    blocker_->setVisible(false);
    addChild(blocker_, kInfoZ);
}

void CityInLayer::requestCityData() {
    listener()->registry.cityInLayer = this;
    getRequest("cityIn!intoCity");
}

void CityInLayer::getRequest(const std::string& tag) {
    listener()->sendRequest(serverUrl_str + tag, tag, false);
}

void CityInLayer::postRequest(const std::string& tag, const std::string& body) {
    listener()->sendRequest(serverUrl_str + tag, tag, true, body);
}

eng::MenuItem* CityInLayer::buildingItem(int building) const {
    return dynamic_cast<eng::MenuItem*>(buildingsMenu_->getChildByTag(building));
}

eng::MenuItem* CityInLayer::collectIcon(int code) const {
    return collectMenu_ ? dynamic_cast<eng::MenuItem*>(collectMenu_->getChildByTag(code)) : nullptr;
}

eng::Node* CityInLayer::arrow(int building) const { return content_->getChildByTag(building + kArrowTagBase); }

CityInRules::Levels CityInLayer::levels() const {
    CityInRules::Levels levels{};
    const CityInfoData* city = CityInfoData::sharedCityInfoData();
    for (int b = 1; b <= CityInRules::kBuildingCount; ++b) levels[static_cast<std::size_t>(b)] = city->level(b);
    return levels;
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
    ++intoCityRetries_;
    if (intoCityRetries_ >= 4) {
        listener()->addPopBox("数据异常，请点击【出城】后，重新选择【进城】");
        return;
    }
    if (intoCityRetries_ == 2) listener()->addPopBox("数据异常，正在重新获取城池数据...");
    CityInfoData::releaseInstance();
    requestCityData();
}

// ---- The buildings and their icons ----

void CityInLayer::refreshReceiveMenu() {
    refreshBuildings();
    if (collectMenu_) {
        collectMenu_->removeAllChildren();
    } else {
        collectMenu_ = eng::Menu::create();
        collectMenu_->setAnchorPoint(eng::Point(0, 0));
        collectMenu_->setPosition(eng::Point(0, 0));
        collectMenu_->setTouchPriority(kCollectPriority);
        content_->addChild(collectMenu_, kCollectZ);
    }
    const CityInfoData* city = CityInfoData::sharedCityInfoData();
    const auto hop = [] {
        return eng::RepeatForever::create(eng::JumpBy::create(kHopSeconds, eng::Point(0, 0), kHopHeight, kHops));
    };
    if (city->ldfCard > 0) {
        const std::string head = numberedName(kCardHead, city->ldfCard);
        eng::MenuItemImage* card = eng::MenuItemImage::create(head, head);
        card->setCallback(eng::bindWeak(this, &CityInLayer::receiveResource));
        card->setTag(kAlchemyCode);
        card->setScale(kCardIconScale);
        card->setPosition(kCardIconAt);
        card->setVisible(city->level(CityInRules::kAlchemy) > 0);
        eng::Sprite* frame = eng::Sprite::create(kCardIconFrame);
        frame->setAnchorPoint(eng::Point(0, 0));
        frame->setScale(kCardIconFrameScale);
        frame->setPosition(kCardIconFrameAt);
        card->addChild(frame);
        collectMenu_->addChild(card);
        card->runAction(hop());
    }
    for (const CollectRow& row : kCollectIcons) {
        const eng::Dictionary* record = city->building(row.building);
        if (!record || record->intForKey("receive") != 1 || record->intForKey("level") <= 0) continue;
        eng::MenuItemImage* icon = eng::MenuItemImage::create(row.normal, row.pressed);
        icon->setCallback(eng::bindWeak(this, &CityInLayer::receiveResource));
        icon->setTag(row.code);
        icon->setPosition(row.at);
        collectMenu_->addChild(icon);
        icon->runAction(hop());
    }
    manorDot_->setVisible(city->level(CityInRules::kManor) >= 1 && !city->manorVisited);
    alchemyDot_->setVisible(city->level(CityInRules::kAlchemy) >= 1 && !city->alchemyVisited);
    refreshTutorial();
    if (city->cityId != 0) showCityName();
}

void CityInLayer::refreshBuildings() {
    buildingsMenu_->setEnabled(true);
    const CityInfoData* city = CityInfoData::sharedCityInfoData();
    for (int b = 1; b <= CityInRules::kBuildingCount; ++b) {
        const int level = city->level(b);
        if (auto* number = dynamic_cast<eng::LabelAtlas*>(content_->getChildByTag(b + kLevelTagBase)))
            number->setString(std::to_string(level));
        auto* item = dynamic_cast<eng::MenuItemImage*>(buildingItem(b));
        if (!item) continue;
        const std::string picture = numberedName(kBuildingPicture, b, CityInRules::pictureStage(level));
        item->setNormalImage(eng::Sprite::create(picture));
        item->setSelectedImage(eng::Sprite::create(picture));
        // A building the city sent no record for opens nothing.
        item->setEnabled(city->building(b) != nullptr);
    }
}

void CityInLayer::refreshTutorial() {
    if (newbieLayoutId_int <= 0) return;
    ScreenLinks& links = listener()->links;
    if (!tutorialOverlay_) {
        eng::Node* overlay = links.tutorialOverlay ? links.tutorialOverlay(newbieLayoutId_int) : nullptr;
        if (!overlay) return;
        tutorialOverlay_ = overlay;
        addChild(overlay, kTutorialZ);
    }
    if (newbieLayoutId_int == kTutorialCityStep) {
        links.tutorialShowStep(tutorialOverlay_.get(), kTutorialCitySubStep);
    } else {
        links.tutorialNextLayout(tutorialOverlay_.get());
    }
}

void CityInLayer::advanceTutorial() {
    if (newbieLayoutId_int <= 0) return;
    if (tutorialOverlay_) {
        listener()->links.tutorialNextLayout(tutorialOverlay_.get());
    } else {
        ++newbieLayoutId_int;
    }
}

void CityInLayer::showCityName() {
    const eng::Dictionary* square =
        BoardSquares(posGlobal_array.get()).squareAt(UserInfo::shareSingleton()->position);
    if (!square) {
        eng::log("城内：玩家所在地图格 %d 不在格子表中", UserInfo::shareSingleton()->position);
        return;
    }
    if (cityName_) cityName_->removeFromParent();
    const int type = square->intForKey("type");
    eng::Sprite* plate = eng::Sprite::create(numberedName("CityInUI/buildName/%d/cityNameBg.png", type));
    plate->setPosition(kCityNameAt);
    eng::Sprite* name =
        eng::Sprite::create(numberedName("CityInUI/buildName/%d/%d.png", type, CityInfoData::sharedCityInfoData()->cityId));
    name->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(name);
    content_->addChild(plate, kCityNameZ);
    cityName_ = plate;
}

void CityInLayer::refreshUpdateIcon() {
    const CityInRules::Levels now = levels();
    const CityInfoData* city = CityInfoData::sharedCityInfoData();
    for (int b = 1; b <= CityInRules::kBuildingCount; ++b) {
        // A building the city sent no record for cannot be upgraded either.
        const bool shown = city->building(b) && CityInRules::arrowShown(b, now, city->upgradesLeft);
        if (eng::Node* icon = arrow(b)) icon->setVisible(shown);
    }
}

// ---- Entering and leaving ----

void CityInLayer::enterBuilding(eng::Object*) {
    CityInfoData* city = CityInfoData::sharedCityInfoData();
    const int b = city->selectedBuilding;
    if (city->level(b) == 0) {
        listener()->addPopBox("当前建筑为0级,请先升级后再进入");
        return;
    }
    ScreenLinks& links = listener()->links;
    eng::Scene* next = nullptr;
    if (b == CityInRules::kManor) {
        next = links.juXianZhuangScene();
        if (!next) return;
        city->manorVisited = true;
        manorDot_->setVisible(false);
    } else if (b == CityInRules::kAlchemy) {
        next = links.lianDanFangScene();
        if (!next) return;
        city->alchemyVisited = true;
        alchemyDot_->setVisible(false);
    } else {
        return;
    }
    listener()->removeMyUnusedTextures();
    eng::Director::instance().replaceSceneWithFade(next, kCrossFade);
}

void CityInLayer::outCity(eng::Object*) {
    exitButton_->setEnabled(false);
    listener()->removeMyUnusedTextures();
    if (newbieLayoutId_int > 0) ++newbieLayoutId_int;
    if (eng::Scene* board = listener()->links.boardMapScene())
        eng::Director::instance().replaceSceneWithFade(board, kCrossFade);
}
