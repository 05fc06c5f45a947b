/*
 * Runs the loading screen as a chain of callbacks. onEnter schedules updateFiles, which either
 * adds an updater for the next resource package or calls start. The updater reports through
 * onProgress, onError and onSuccess, and success leads to another updateFiles pass, so packages
 * are handled one at a time. start loads sheets and tiles synchronously, then plays a closing
 * animation whose last action calls closeLayer; that loads the tables, sets the player's limits
 * and replaces the scene. The tip timer runs independently of this chain.
 */
#include "Frame/TransitionLayer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "Frame/DataTable.h"
#include "Frame/DataTableLoader.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyAssetsManager.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/ResourceVersionWalk.h"
#include "Frame/RuleFormulas.h"
#include "Frame/SampleDraw.h"
#include "Frame/TransitionTargets.h"
#include "Frame/UserInfo.h"
#include "Other/Layout.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/Clock.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"

namespace {

// ---- Layout (design points on the 640x960 screen unless marked) ----
const std::vector<layout::Row> kBackdrop = {
    layout::picture("InterfaceUI/LogPic/jzDT.png", {0, 0}).fromCentre(),
    layout::picture("InterfaceUI/LogPic/LoadingLogo.png", {150, 80}).fromTopRight(),
};
const char* const kFigureFrame = "InterfaceUI/LogPic/LoadingAdd%d.png";
constexpr int kFigureFrames = 6;
const eng::Rect kFigureFrameRect{0, 0, 180, 79};
constexpr float kFigureFrameDelay = 0.1f;
// The light and the figure travel 4.9 points per percent from x = 82 to x = 565.
constexpr float kMarkerStartX = 82;
constexpr float kMarkerEndX = 565;
constexpr float kMarkerPerPercent = 4.9f;
constexpr float kLightY = 82;
constexpr float kFigureY = 130;
// addLayout fetches these by index, background first and frame second, so the order must stay.
const std::vector<layout::Row> kBarFrames = {
    layout::picture("InterfaceUI/LogPic/LoadingStripBg.png", {320, 80}).inDesign(),
    layout::picture("InterfaceUI/LogPic/LoadingStripDT.png", {320, 80}).inDesign(),
};
const layout::Row kBar = layout::picture("InterfaceUI/LogPic/LoadingStrip.png", {320, 80}).inDesign();
// Row 0 is the status label, whose text addLayout fills in, and row 1 the light; both are fetched
// by index.
const std::vector<layout::Row> kStatusAndLight = {
    layout::label("", "Arial", 24, {320, 40}).inDesign(),
    layout::picture("InterfaceUI/LogPic/LoadingLight.png", {kMarkerStartX, kLightY}, 1).inDesign(),
};
const layout::Row kTip = layout::label("", "Arial", 28, {320, 200}).inDesign();
const eng::Size kTipBox{540, 400};

const char* const kCardPicture = "OtherPic/CardPic/card%d.pvr.ccz";
// Row 0 has no file here; addSampleCard puts the drawn card's picture into its own copy of the
// rows.
const std::vector<layout::Row> kSampleCard = {
    layout::picture("", {320, 540}).inDesign(),  // the card drawn
    layout::picture("InterfaceUI/UpLevelPic/HierarchyIcon0.png", {215, 346}).inDesign(),
};
const char* const kDigitFont = "battle/costFont.png";
// The digit picture starts at '/', the character just before '0', so cell 0 is '/' and a digit d
// sits in cell d + 1: '7' is 55 - 47 = 8.
constexpr unsigned kDigitWidth = 30, kDigitHeight = 44;
constexpr char kDigitFirst = '/';
const eng::Point kNumberPos{213, 358};
constexpr float kNumberScale = 1.2f;
const eng::Point kAttackPos{408, 378};
const eng::Point kLifePos{375, 323};
constexpr float kStatScale = 0.8f;

// ---- Timing ----
constexpr float kFirstPassDelay = 1.0f;
constexpr float kTipInterval = 2.5f;
constexpr float kClosingDuration = 2.0f;

// ---- Files ----
const char* const kHelpFile = "OtherPic/help.plist";
// A base name without extension: start adds ".plist" for the frames and ".pvr.ccz" for the
// texture, as it does for the two figures below.
const char* const kBoardSheet = "WorldUI/MainUI%d";
constexpr int kBoardSheets = 7;
const char* const kMaleFigure = "WorldUI/PlayerActionMan";
const char* const kFemaleFigure = "WorldUI/PlayerActionWoman";
const char* const kTile = "WorldUI/MapBg/map%d.pvr.ccz";

// ---- Texts ----
const char* const kCheckingText = "检测更新资源...";
const char* const kLoadingText = "资源加载中...";
const char* const kProgressText = "更新资源...%s";
const char* const kNetworkFailedText = "更新网络连接失败,使用旧版资源加载中...";
const char* const kUpdateFailedText = "更新失败,使用旧版资源加载中...";

using layout::designPoint;

eng::LabelAtlas* digits(const std::string& text, const eng::Point& at, float scale) {
    eng::LabelAtlas* label = eng::LabelAtlas::create(text, kDigitFont, kDigitWidth, kDigitHeight, kDigitFirst);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setScale(scale);
    label->setPosition(designPoint(at));
    return label;
}

}  // namespace

eng::Scene* TransitionLayer::scene(int target) {
    eng::Scene* scene = eng::Scene::create();
    if (TransitionLayer* layer = create(target)) scene->addChild(layer);
    return scene;
}

TransitionLayer* TransitionLayer::create(int target) {
    auto* layer = new TransitionLayer();
    if (!layer->init(target)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Runs on every way out, including a failed init, where create deletes the layer directly.
TransitionLayer::~TransitionLayer() { MyListener::sharedListener()->removeTexturesScheduler(); }

std::string TransitionLayer::downloadFolder() { return eng::FileUtils::instance().writablePath() + kDownloadFolder; }

bool TransitionLayer::init(int target) {
    if (!eng::Layer::init()) return false;
    // Each loading screen starts with a blank downloaded-version entry and without a package file
    // left from an earlier run. A missing file is the normal case, so ENOENT is not logged.
    eng::UserDefault::instance().setStringForKey(MyAssetsManager::kDownloadedVersionKey, "");
    eng::UserDefault::instance().flush();
    const std::string leftover = downloadFolder() + MyAssetsManager::kTemporaryPackageName;
    if (std::remove(leftover.c_str()) != 0 && errno != ENOENT) eng::log("can not remove downloaded zip file %s", leftover.c_str());

    eng::Dictionary* help = eng::plist::readDictionary(kHelpFile);
    // The empty dictionary stands in for an unreadable help file, so refreshProportionLabel can
    // use help_ without a null check.
    help_ = help ? help : eng::Dictionary::create();
    target_ = target;

    // The nodes must exist before the first refreshProportionLabel, which writes to tipLabel_, and
    // before the check below, which hides some of them.
    addLayout();
    const std::int64_t ms = eng::Clock::nowMs();
    srand48(static_cast<long>(ms));
    // Called once directly so that a tip shows at once; the timer brings the next after 2.5 s.
    refreshProportionLabel(0);
    schedule("refreshProportionLabel", [this](float dt) { refreshProportionLabel(dt); }, kTipInterval);
    addSampleCard();
    eng::FileUtils::instance().purgeCachedEntries();

    // Hides everything that tells of progress; backdrop, tip and sample card stay visible. The
    // hidden nodes still exist, so the later steps can use them unchanged.
    if (isCheck_global()) {
        for (eng::Node* node : std::initializer_list<eng::Node*>{runningFigure_, barBackground_, barFrame_,
                                                                  progressBar_, statusLabel_, light_})
            node->setVisible(false);
    }
    return true;
}

void TransitionLayer::addLayout() {
    layout::place(this, kBackdrop);

    std::vector<eng::SpriteFrame*> frames;
    // The frame files are numbered from 1, so this loads LoadingAdd1 to LoadingAdd6.
    for (int i = 1; i <= kFigureFrames; ++i) {
        const std::string file = numberedName(kFigureFrame, i);
        frames.push_back(eng::SpriteFrame::create(file, eng::TextureCache::instance().addImage(file), kFigureFrameRect));
    }
    runningFigure_ = eng::Sprite::createWithSpriteFrame(frames.front());
    runningFigure_->setPosition(designPoint({kMarkerStartX, kFigureY}));
    runningFigure_->runAction(eng::RepeatForever::create(
        eng::Animate::create(eng::Animation::create(frames, kFigureFrameDelay))));
    addChild(runningFigure_);

    const layout::Placed bar = layout::place(this, kBarFrames);
    barBackground_ = bar.get<eng::Sprite>(0);
    barFrame_ = bar.get<eng::Sprite>(1);

    progressBar_ = eng::ProgressTimer::create(eng::Sprite::create(kBar.file));
    progressBar_->setType(eng::ProgressTimerType::Bar);
    // The midpoint at the left edge and a change rate along x only make the bar grow rightwards at
    // full height.
    progressBar_->setMidpoint({0, 0});
    progressBar_->setBarChangeRate({1, 0});
    progressBar_->setPercentage(0);
    progressBar_->setPosition(kBar.position());
    addChild(progressBar_);

    std::vector<layout::Row> rows = kStatusAndLight;
    rows[0] = rows[0].withFile(kCheckingText);
    const layout::Placed placed = layout::place(this, rows);
    statusLabel_ = placed.get<eng::LabelTTF>(0);
    light_ = placed.get<eng::Sprite>(1);

    // The tip wraps inside its box, which rows do not size.
    tipLabel_ = eng::LabelTTF::create(kTip.file, kTip.second, kTip.fontSize, kTipBox, eng::TextHAlignment::Center,
                                      eng::TextVAlignment::Center);
    tipLabel_->setPosition(kTip.position());
    addChild(tipLabel_);
}

void TransitionLayer::addSampleCard() {
    eng::Array* cards = eng::Array::create();
    jiemi(DataTableFiles::kCards, cards);
    // The test lets the draw pick only rows whose picture file exists; the name is built from the
    // same pattern as the picture shown below.
    eng::Dictionary* card = SampleDraw::sampleCard(cards, SampleDraw::nextUniform(), [](const eng::Dictionary& row) {
        return eng::FileUtils::instance().isFileExist(numberedName(kCardPicture, row.intForKey("id")));
    });
    if (!card) {
        // Only rows of star 4 or more with a picture are drawn; a table without one shows no card.
        eng::log("card=NULL");
        return;
    }
    const std::string picture = numberedName(kCardPicture, card->intForKey("id"));
    std::vector<layout::Row> rows = kSampleCard;
    rows[0] = rows[0].withFile(picture.c_str());
    layout::place(this, rows);
    addChild(digits("10", kNumberPos, kNumberScale));
    // Attack and life are shown doubled: a table value of 150 appears as 300.
    addChild(digits(std::to_string(card->intForKey("attack") * 2), kAttackPos, kStatScale));
    addChild(digits(std::to_string(card->intForKey("hp") * 2), kLifePos, kStatScale));
}

void TransitionLayer::onEnter() {
    eng::Layer::onEnter();
    // The first pass waits one second after the layer enters, and scheduleOnce keeps it to a
    // single timed call; later passes come from onSuccess.
    scheduleOnce("updateFiles", [this](float dt) { updateFiles(dt); }, kFirstPassDelay);
}

void TransitionLayer::updateFiles(float) {
    // Read anew on each pass, because the stored version decides which package is next.
    const int local = ResourceVersionWalk::parseVersion(
        eng::UserDefault::instance().getStringForKey(MyAssetsManager::kVersionKey));
    int next = 0;
    std::string packageUrl;
    if (ResourceVersionWalk::nextPackage(local, serverResVersion_int, GLOBAL_VERSION_NUMBER, GLOBAL_SERVERURL_URL,
                                         &next, &packageUrl)) {
        MyAssetsManager::createDirectory(downloadFolder());
        MyAssetsManager* updater = MyAssetsManager::create(packageUrl, std::to_string(next), downloadFolder());
        updater->setDelegate(this);
        addChild(updater);
        updater->update();
        // Returns without calling start: the updater's callbacks carry the sequence on from here.
        return;
    }
    statusLabel_->setString(kLoadingText);
    start();
}

void TransitionLayer::moveMarkers(float percent) {
    // At 50 percent x is 82 + 4.9 * 50 = 327; light and figure share x and differ only in height.
    const float x = kMarkerStartX + kMarkerPerPercent * percent;
    light_->setPosition(designPoint({x, kLightY}));
    runningFigure_->setPosition(designPoint({x, kFigureY}));
}

void TransitionLayer::onProgress(int percent, const std::string& text) {
    char line[512];
    // snprintf cuts a long text to the buffer, so the line is always terminated.
    std::snprintf(line, sizeof line, kProgressText, text.c_str());
    if (percent < 0) {
        // The server did not say how large the package is: the bytes received, no bar.
        statusLabel_->setString(line);
        return;
    }
    progressBar_->setPercentage(static_cast<float>(percent));
    moveMarkers(static_cast<float>(percent));
    statusLabel_->setString(line);
}

void TransitionLayer::onError(UpdaterErrorCode code) {
    switch (code) {
        // Nothing new for this package is treated like a success and leads to another pass. The
        // other codes end the updating and go on to start with the resources at hand; start leaves
        // the status text alone, so the failure message stays on screen.
        case kUpdaterNoNewVersion:
            onSuccess();
            return;
        case kUpdaterNetwork:
            statusLabel_->setString(kNetworkFailedText);
            break;
        default:
            statusLabel_->setString(kUpdateFailedText);
            break;
    }
    start();
}

void TransitionLayer::onSuccess() { updateFiles(0); }

void TransitionLayer::start() {
    // Makes a second call harmless: without it the sheets and tiles would be loaded again and
    // closeLayer would be scheduled twice.
    if (started_) return;
    started_ = true;
    tileCount_ = kTileCount;
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    for (int i = 1; i <= kBoardSheets; ++i) {
        const std::string sheet = numberedName(kBoardSheet, i);
        frames.addSpriteFramesWithFile(sheet + ".plist", sheet + ".pvr.ccz");
    }
    const std::string figure = UserInfo::shareSingleton()->sex == 1 ? kMaleFigure : kFemaleFigure;
    frames.addSpriteFramesWithFile(figure + ".plist", figure + ".pvr.ccz");
    // Each call loads one tile, so all 63 are requested before the closing animation begins.
    for (int i = 0; i < tileCount_; ++i) loadingCallBack();

    progressBar_->runAction(eng::ProgressTo::create(kClosingDuration, 100));
    // Place puts the light back at the left end, wherever the download left it. closeLayer hangs
    // on the end of this sequence alone, so removing or stopping it would leave the screen open.
    // Bar and figure use the same duration and arrive together with the light.
    light_->runAction(eng::Sequence::create(eng::Place::create(designPoint({kMarkerStartX, kLightY})),
                                            eng::MoveTo::create(kClosingDuration, designPoint({kMarkerEndX, kLightY})),
                                            eng::CallFunc::create([this] { closeLayer(); })));
    runningFigure_->runAction(eng::MoveTo::create(kClosingDuration, designPoint({kMarkerEndX, kFigureY})));
}

void TransitionLayer::loadingCallBack() {
    // Counting up first makes the file numbers run from 1 to 63.
    ++tileCounter_;
    const std::string tile = numberedName(kTile, tileCounter_);
    eng::TextureCache& cache = eng::TextureCache::instance();
    eng::Texture2D* texture = cache.addImage(tile);
    // Tiles stay loaded for the rest of the process, through every purge of unused textures.
    if (texture && !texture->isPlaceholder()) cache.pin(tile);
}

void TransitionLayer::closeLayer() {
    eng::FileUtils::instance().purgeCachedEntries();
    // The tables and player limits are ready before the next scene is created, so that scene can
    // rely on them.
    plistPayValue();
    finished_ = true;
    // Without a scene for the target, this screen stays up although finished_ is already true.
    if (eng::Scene* next = TransitionTargets::sceneFor(target_)) eng::Director::instance().replaceScene(next);
}

void TransitionLayer::plistPayValue() {
    // The tables come before the limits, which are worked out from the player's level; the
    // assignments overwrite the earlier values.
    DataTableLoader::loadArrayTables();
    loadLanguageTableOnce();
    DataTableLoader::loadRuleTable();
    UserInfo* player = UserInfo::shareSingleton();
    player->life = backBlood(player->level);
    player->cardCaps = backCardCaps(player->level);
    player->goodsCaps = backGoodsCaps(player->level);
}

void TransitionLayer::refreshProportionLabel(float) {
    const auto* tips = help_->get<eng::Array>("prompt");
    // A missing "prompt" list counts as 0 tips. This relies on tipIndex answering below zero for
    // an empty list, which keeps the current tip and avoids touching tips below.
    const long index = SampleDraw::tipIndex(tips ? tips->count() : 0, SampleDraw::nextUniform());
    if (index < 0) return;
    eng::log("row:%d", static_cast<int>(index));
    tipLabel_->setString(eng::readString(tips->objectAtIndex(static_cast<std::size_t>(index))));
}
