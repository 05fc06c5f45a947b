/*
 * Builds the alchemy screen, sends the chosen cards to the server and applies what comes back.
 * init lays out the static parts; addCardScrollLayer later adds the chooser and the button that
 * runs promptUp and then okButton, which sends the request. For the reply, upCardCallBack stores
 * the refinements left and lets refineCard fill levelUps_ and resultText_. delayAction shows that
 * text in a message box, whose button runs cardUpAction; it reads the stored count and levelUps_
 * to choose between staying and leaving through menuCloseback.
 */
#include "City/LianDanFangLayer.h"

#include <vector>

#include "Cards/CardScrollLayer.h"
#include "City/RefinementReply.h"
#include "Frame/CardLevelUp.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/PlayerStock.h"
#include "Frame/RequestParam.h"
#include "Frame/RuleFormulas.h"
#include "Frame/UserInfo.h"
#include "Other/CardLayer.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/MyScrollView.h"
#include "Other/UpLevelLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"

namespace {

// ---- Layout: the static screen around the window centre, the second stage in design points ----
enum Row { kBackdropRow, kPlateRow, kStatusRow, kCloseRow };
// The rows stand in the order of Row, since init fetches the close button by kCloseRow; a row
// added or moved here must move in the enum too. kStatusTag is how upCardCallBack finds the status
// plate again.
const std::vector<layout::Row> kRows = {
    layout::picture("InterfaceUI/TitlePic/ltBg.png", {0, 0}).fromCentre(),
    layout::picture("InterfaceUI/TitlePic/ltBg2.png", {-135, 145}).fromCentre(),
    layout::picture("InterfaceUI/TitlePic/ltBg4.png", {-35, 222}, 0, LianDanFangLayer::kStatusTag).fromCentre(),
    layout::button("InterfaceUI/ControlPic/Close3Bt1.png", "InterfaceUI/ControlPic/Close3Bt2.png", {51, 51}).fromTopRight(),
};
const char* const kTitle = "InterfaceUI/TitlePic/LDFTitle.png";
constexpr float kTitleBelowTop = 45;
constexpr int kCloseMenuZ = 1, kMenuPriority = 0, kNoticeZ = 99;
// After a reply the status plate shows what the room has done.
const char* const kStatusDone = "InterfaceUI/TitlePic/ltBg5.png";
const eng::Rect kStatusDoneFrame{0, 0, 252, 26};

const std::vector<layout::Row> kRefineRows = {
    layout::button("InterfaceUI/TitlePic/LTTributes2Bt1.png", "InterfaceUI/TitlePic/LTTributes2Bt2.png", {320, 615})
        .inDesign(),
};
const eng::Point kChooserAt{0, -80};
const eng::Point kChooserOffset{0.01f, 0};

// ---- Texts ----
const char* const kTooMany = "您所选卡牌数量超过可升级卡牌的数量";
const char* const kNoSelection = "您还未选择卡牌";

constexpr float kCrossFade = 0.2f;
const char* const kResultKey = "alchemyResult";

// The comma goes in front of an id once the text holds something, so {12, 7} gives "12,7" and an
// empty list gives an empty text.
std::string joined(const std::vector<int>& ids) {
    std::string text;
    for (const int id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

// Brings the popups in from scale 0 on the running scene.
void showLevelUps(eng::Array* records, eng::MenuItem::Callback onClose) {
    eng::Scene* running = eng::Director::instance().runningScene();
    UpLevelLayer* popup = UpLevelLayer::createCardUpLevel(records, std::move(onClose));
    if (!popup || !running) return;
    popup->boxLayer->setScale(0);
    running->addChild(popup);
}
}  // namespace

eng::Scene* LianDanFangLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (LianDanFangLayer* room = create()) scene->addChild(room);
    return scene;
}

LianDanFangLayer* LianDanFangLayer::create() { return eng::makeAutoreleased<LianDanFangLayer>(); }

LianDanFangLayer::~LianDanFangLayer() {
    ScreenRegistry::leave(listener()->registry.lianDanFangLayer, this);
    listener()->removeTexturesScheduler();
}

bool LianDanFangLayer::init() {
    if (!eng::Layer::init()) return false;
    MyListener* l = listener();
    // No wallet bar here: the gains must not refresh the one of the screen before.
    l->registry.coinAnGoldLayer = nullptr;
    // Created once here and then emptied by upCardCallBack, which uses levelUps_ without a null
    // check.
    levelUps_.reset(eng::Array::create());
    if (InfoScrollbar* bar = InfoScrollbar::create()) addChild(bar, kNoticeZ);

    const layout::Placed placed = layout::place(this, kRows, layout::MenuPlacement(kCloseMenuZ, kMenuPriority));
    placed.get<eng::MenuItem>(kCloseRow)->setCallback(eng::bindWeak(this, &LianDanFangLayer::menuCloseback));
    const eng::Size window = eng::Director::instance().winSize();
    eng::Sprite* title = eng::Sprite::create(kTitle);
    title->setPosition(eng::Point(window.width / 2, window.height - kTitleBelowTop));
    addChild(title);

    l->registry.lianDanFangLayer = this;
    return true;
}

void LianDanFangLayer::addCardScrollLayer() {
    // A second call would stack another chooser and button, so it stops here. When creation fails
    // chooser_ stays null and a later call tries again; promptUp, okButton and faceOf allow for
    // that null.
    if (chooser_) return;
    eng::TextureCache::instance().removeUnusedTextures();
    chooser_ = CardScrollLayer::create(false, true);
    if (!chooser_) {
        eng::log("炼丹房：卡牌列表创建失败");
        return;
    }
    chooser_->setAnchorPoint(eng::Point(0, 0));
    chooser_->setPosition(layout::designPoint(kChooserAt));
    chooser_->setHost(this);
    addChild(chooser_);
    if (MyScrollView* view = chooser_->getScrollView()) view->setContentOffset(kChooserOffset, false);

    const layout::Placed refine = layout::place(this, kRefineRows, layout::MenuPlacement(0, kMenuPriority));
    refine.get<eng::MenuItem>(0)->setCallback(eng::bindWeak(this, &LianDanFangLayer::promptUp));
}

// Nothing is counted here because promptUp and okButton read hookedIds from the chooser at the
// moment of the tap.
void LianDanFangLayer::selectNumAdd(bool) {}

void LianDanFangLayer::promptUp(eng::Object* sender) {
    const std::size_t chosen = chooser_ ? chooser_->hookedIds().size() : 0;
    const int left = listener()->links.cityRefinementsLeft();
    // Compared as signed values: against an unsigned size a negative count would turn huge and let
    // the choice through. Two cards with one refinement left are refused here; no card with none
    // left passes, as 0 is not more than 0, and gets the no-selection message below.
    if (static_cast<long long>(chosen) > left) return listener()->addPopBox(kTooMany);
    if (chosen == 0) return listener()->addPopBox(kNoSelection);
    okButton(sender);
}

// Sends without testing the number of cards, so the limits hold only for calls that come through
// promptUp.
void LianDanFangLayer::okButton(eng::Object*) {
    if (!chooser_) return;
    MyListener* l = listener();
    l->registry.lianDanFangLayer = this;
    RequestParam params;
    params.addParam("cards", joined(chooser_->hookedIds()));
    l->sendRequest(serverUrl_str + kPromoteTag, kPromoteTag, true, params.toString("&"));
}

CardLayer* LianDanFangLayer::faceOf(int card) const {
    if (!chooser_) return nullptr;
    for (const auto& face : chooser_->allCards())
        if (face && face->baseId == card) return face.get();
    return nullptr;
}

// Works in a fixed order: old values, the gain, the result line, then the face. The old level and
// experience must be read first, because gainCard and levelAnExpSet are handed the new ones and
// the player is told the difference.
bool LianDanFangLayer::refineCard(int card, int level, int experience) {
    // The values before the refinement: the chooser's face, else the owned card (0 when none).
    CardLayer* face = faceOf(card);
    const eng::Dictionary* cardTemplate = CardLevelUp::findTemplate(cardGlobal_array.get(), card);
    int oldLevel = 0, oldExp = 0, star = cardTemplate ? cardTemplate->intForKey("star") : 0;
    if (face) {
        oldLevel = face->level;
        oldExp = face->exp;
        star = face->star;
    } else if (const eng::Dictionary* owned = PlayerStock(*UserInfo::shareSingleton()).ownedCard(card)) {
        oldLevel = owned->intForKey("level");
        oldExp = owned->intForKey("experience");
    }

    // Level and experience both absent would add the card anew: the reply changed nothing.
    RefinementReply::Card refined{card, level, experience};
    if (refined.changesNothing()) {
        eng::log("炼丹房：卡牌 %d 没有新的等级和经验", card);
    } else if (eng::Dictionary* record = listener()->gainCard(card, level, experience)) {
        levelUps_->addObject(record);
    }

    // Experience not given is experience kept.
    const long long newExp = experience != -1 ? experience : oldExp;
    const long long gained = backExperienceGained(oldLevel, oldExp, level, newExp, star);
    const std::string name = cardTemplate ? cardTemplate->stringForKey("name") : std::string();
    if (!resultText_.empty()) resultText_ += "\n";
    resultText_ += RefinementReply::line(name, gained);

    // By now the gain and the result line are done; a card the chooser does not list lacks only
    // the face's update and animation.
    if (!face) {
        eng::log("炼丹房：卡牌 %d 不在卡牌列表中", card);
        return false;
    }
    face->levelAnExpSet(level, experience);
    if (!face->getParent()) return false;  // its page is not laid out
    face->upCardAnimation();
    return true;
}

void LianDanFangLayer::upCardCallBack(eng::Dictionary* reply) {
    if (!reply) {
        eng::log("炼丹房：炼丹回复为空");
        return;
    }
    eng::KeepAlive alive(this);
    ScreenLinks& links = listener()->links;
    // Stored before the message is shown, since cardUpAction reads this count to decide whether to
    // leave. A reply without it keeps the old one.
    if (const std::optional<int> left = RefinementReply::refinementsLeft(reply)) links.setCityRefinementsLeft(*left);
    if (auto* status = dynamic_cast<eng::Sprite*>(getChildByTag(kStatusTag))) {
        status->setTexture(eng::TextureCache::instance().addImage(kStatusDone));
        status->setTextureRect(kStatusDoneFrame);
    }
    // Several refinements can happen in one visit; without this the next message and popups would
    // repeat the earlier gains.
    levelUps_->removeAllObjects();
    resultText_.clear();

    bool animated = false;
    // refineCard stands left of the || so that it runs for each card. The other way round, once
    // one face had animated, the cards after it would be skipped and their gains lost.
    for (const RefinementReply::Card& card : RefinementReply::cards(reply))
        animated = refineCard(card.card, card.level, card.experience) || animated;

    // An animated face gets kResultDelay, one second, before the message comes up; otherwise the
    // message comes at once.
    if (animated) {
        scheduleOnce(kResultKey, [this](float dt) { delayAction(dt); }, kResultDelay);
    } else {
        delayAction(0);
    }
    links.clearCityAlchemyCard();
}

void LianDanFangLayer::delayAction(float) {
    listener()->addPopBox(resultText_, eng::bindWeak(this, &LianDanFangLayer::cardUpAction), false, 1, true);
}

void LianDanFangLayer::cardUpAction(eng::Object* sender) {
    eng::KeepAlive alive(this);
    // The message box holds the button: item, its menu, the box.
    auto* item = dynamic_cast<eng::Node*>(sender);
    eng::Node* box = item && item->getParent() ? item->getParent()->getParent() : nullptr;
    if (box && box->getParent()) box->removeFromParent();

    const bool refinementsLeft = listener()->links.cityRefinementsLeft() != 0;
    const bool hasLevelUps = levelUps_ && !levelUps_->empty();
    // The popup gets a list of its own, since the next upCardCallBack empties levelUps_ and the
    // popup may still be open.
    eng::RefPtr<eng::Array> records(hasLevelUps ? eng::Array::create() : nullptr);
    if (hasLevelUps) records->addObjectsFromArray(levelUps_.get());
    // With refinements left the room stays: level-ups are shown without a closing callback, or
    // nothing more happens.
    if (refinementsLeft) {
        if (hasLevelUps) showLevelUps(records.get(), nullptr);
        return;
    }
    // None left: the return to the city waits until the popup closes.
    if (hasLevelUps) {
        showLevelUps(records.get(), eng::bindWeak(this, &LianDanFangLayer::menuCloseback));
        return;
    }
    menuCloseback(nullptr);
}

void LianDanFangLayer::menuCloseback(eng::Object* sender) {
    ScreenLinks& links = listener()->links;
    // cityInScene is a callable that may be unset; then the room stays and its button keeps
    // working.
    if (!links.cityInScene) return;
    // Disabled so that a second tap during the fade does not start another scene change. When
    // cardUpAction calls directly the sender is null, and the cast yields null.
    if (auto* item = dynamic_cast<eng::MenuItem*>(sender)) item->setEnabled(false);
    listener()->removeMyUnusedTextures();
    if (eng::Scene* city = links.cityInScene()) eng::Director::instance().replaceSceneWithFade(city, kCrossFade);
}
