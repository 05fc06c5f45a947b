// The attached god: its arrival from a square or from divination, with the arrival animation
// on the board map, and its farewell when its steps or its time are up.
#include "Frame/GodPresence.h"

#include "Frame/GlobalHelpers.h"
#include "Frame/GodTable.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/UserInfo.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"

namespace {
const char* const kArrivalSheet = "WorldUI/Ggod.plist";
const char* const kArrivalFrame = "Ggod%d.png";
const char* const kFarewellSheet = "WorldUI/Sgod.plist";
const char* const kFarewellFrame = "Sgod%d.png";
const char* const kGodAtSideFrame = "God%dD%d.png";
const char* const kNoGodFrame = "GodNull.png";
// Pictures are numbered from 1 to this count. At kFrameSeconds each they run for 1 second, which
// is also the length of the substitute wait.
constexpr int kAnimationFrames = 10;
constexpr float kFrameSeconds = 0.1f;
constexpr float kArrivalPause = 0.3f;
constexpr float kFarewellPause = 0.1f;
const eng::Point kArrivalOffset{-10, 20};   // from the piece's centre
const eng::Point kFarewellOffset{-5, 15};   // from the god sprite's x and its middle height
constexpr int kChestPopupTitle = 10;
constexpr int kGodPopupTitle = 6;
constexpr int kGodPopupZOrder = 101;
constexpr const char* kFarewellSuffix = "离去";

// The frame animation, or a plain wait of the same length when the sheet is missing.
eng::FiniteTimeAction* frameAnimation(const char* sheet, const char* framePattern) {
    // Both results last equally long, so the callback that follows in the sequence comes at the
    // same moment with or without the pictures.
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
    cache.addSpriteFramesWithFile(sheet);
    std::vector<eng::SpriteFrame*> frames;
    for (int i = 1; i <= kAnimationFrames; ++i) {
        if (eng::SpriteFrame* frame = cache.spriteFrameByName(numberedName(framePattern, i))) frames.push_back(frame);
    }
    // A single missing frame is enough to choose the wait; a partial animation is not played.
    if (frames.size() != static_cast<std::size_t>(kAnimationFrames))
        return eng::DelayTime::create(kFrameSeconds * kAnimationFrames);
    return eng::Animate::create(eng::Animation::create(frames, kFrameSeconds));
}

// Direction 2 shows picture 1 mirrored, 3 shows picture 4 mirrored, others their own.
int godPictureFor(int direction) { return direction == 2 ? 1 : direction == 3 ? 4 : direction; }
// Has to name the same directions that godPictureFor redirects, or a borrowed picture would face
// the wrong way.
bool godMirroredFor(int direction) { return direction == 2 || direction == 3; }

std::string godArrivalText(int godId) { return lang("event.godInfo%d", godId); }
}  // namespace

void GodPresence::attachGodFromTable(int godId, eng::Dictionary* reply) {
    UserInfo* player = UserInfo::shareSingleton();
    // Starts from the player's present values, because AttachedGod::attach leaves the seconds and
    // the vigour period alone when a timed god's reply carries no godRemainTime.
    AttachedGod god{player->god, player->godRemainStep, player->godRemainTime, l_.vigourPeriod()};
    god.attach(godId, reply);
    player->god = god.god;
    player->godRemainStep = god.steps;
    player->godRemainTime = god.seconds;
    l_.setVigourPeriod(god.vigourPeriod);
}

void GodPresence::detachGod() {
    UserInfo* player = UserInfo::shareSingleton();
    // A default object will do here, since detach sets all four values.
    AttachedGod god;
    god.detach();
    player->god = god.god;
    player->godRemainStep = god.steps;
    player->godRemainTime = god.seconds;
    l_.setVigourPeriod(god.vigourPeriod);
}

void GodPresence::showGodPopup(eng::Dictionary* reply, eng::MenuItem::Callback onClose) {
    const int godId = reply->intForKey("godId");
    eng::Scene* scene = eng::Director::instance().runningScene();
    // Without a running scene or the gainBox hook no popup appears and onClose is not called.
    if (!scene || !l_.links.gainBox) return;
    const int title = godId == GodTable::kTreasureChest ? kChestPopupTitle : kGodPopupTitle;
    if (eng::Node* popup = l_.links.gainBox(title, reply, godArrivalText(godId), std::move(onClose)))
        scene->addChild(popup, kGodPopupZOrder);
}

eng::Sprite* GodPresence::showGodAtPlayersSide() {
    MainMapLayer* map = l_.registry.mainMapLayer;
    // With no map or no hook the stage is a default MapGodStage, whose pointers the test below
    // expects to be null. The other methods use the same pattern.
    const MapGodStage stage = (map && l_.links.mapGodStage) ? l_.links.mapGodStage(map) : MapGodStage{};
    if (!stage.godSprite) return nullptr;
    const UserInfo* player = UserInfo::shareSingleton();
    if (player->god == 0) {
        stage.godSprite->setDisplayFrameWithName(kNoGodFrame);  // the mirroring stays as it was
        return stage.godSprite;
    }
    // Direction 3 with god 20 gives picture 4, so "God20D4.png" is shown mirrored.
    const int direction = player->direction;
    stage.godSprite->setDisplayFrameWithName(numberedName(kGodAtSideFrame, player->god, godPictureFor(direction)));
    // Set on every change of direction, also to false, because the sprite keeps the mirroring of
    // the previous picture.
    stage.godSprite->setFlipX(godMirroredFor(direction));
    return stage.godSprite;
}

// Takes one of two roads. Without animation, map, board or player piece, the god is attached and
// the popup shown at once. Otherwise the arrival animation runs first, and gainGodCallBack
// attaches the god and opens the popup when it ends.
void GodPresence::gainGod(eng::Dictionary* reply, bool animate, eng::MenuItem::Callback onClose) {
    if (!reply) return;
    const int godId = reply->intForKey("godId");
    MainMapLayer* map = l_.registry.mainMapLayer;
    // `animate` being false also yields the empty stage, which leads into the direct road below.
    const MapGodStage stage = (animate && map && l_.links.mapGodStage) ? l_.links.mapGodStage(map) : MapGodStage{};
    if (!stage.board || !stage.playerPiece) {
        // The treasure chest only has a popup; attaching it would replace the god the player
        // already has.
        if (godId != GodTable::kTreasureChest) attachGodFromTable(godId, reply);
        showGodPopup(reply, std::move(onClose));
        return;
    }
    if (l_.links.removeMapGod) l_.links.removeMapGod(map, godId);
    // Paired with removeNullMenu at the end of gainGodCallBack.
    if (l_.links.addNullMenu) l_.links.addNullMenu(map);
    // Kept in a member because the popup that needs it opens only after the animation. There is
    // room for one arrival at a time.
    godArrivalCallback_ = std::move(onClose);

    eng::Sprite* sprite = eng::Sprite::create();
    const eng::Node* piece = stage.playerPiece;
    // A piece at (100, 200) of size 40 x 60 puts the sprite at (110, 250).
    sprite->setPosition(piece->getPositionX() + piece->getContentSize().width / 2 + kArrivalOffset.x,
                        piece->getPositionY() + piece->getContentSize().height / 2 + kArrivalOffset.y);
    stage.board->addChild(sprite, piece->getZOrder() + 1);
    // gainGodCallBack reads these by position: the sprite at 0, the reply at 1.
    eng::Array* items = eng::Array::create();
    items->addObject(sprite);
    items->addObject(reply);
    // The closure's reference keeps the array, and with it the reply, alive until the animation is
    // over; the local pointer alone would not.
    eng::RefPtr<eng::Array> kept(items);
    // The listener may be gone by the time the animation ends; then the callback does nothing.
    eng::WeakRef<MyListener> self(&l_);
    // One second of pictures and 0.3 seconds of pause, so the god is attached about 1.3 seconds
    // after gainGod.
    sprite->runAction(eng::Sequence::create(frameAnimation(kArrivalSheet, kArrivalFrame),
                                            eng::DelayTime::create(kArrivalPause), eng::CallFunc::create([self, kept] {
                                                if (MyListener* listener = self.get()) listener->gainGodCallBack(kept.get());
                                            })));
}

void GodPresence::gainGodCallBack(eng::Array* items) {
    if (!items) return;
    // Removing the sprite below also drops its actions, and with them possibly the closure that
    // holds the array. This reference keeps the reply usable to the end of the method.
    eng::RefPtr<eng::Array> keep(items);
    auto* sprite = items->at<eng::Node>(0);
    auto* reply = items->at<eng::Dictionary>(1);
    if (sprite) sprite->removeFromParent();
    if (!reply) return;
    const int godId = reply->intForKey("godId");
    MainMapLayer* map = l_.registry.mainMapLayer;
    UserInfo* player = UserInfo::shareSingleton();

    if (godId != GodTable::kTreasureChest) {
        // Comes before showGodAtPlayersSide, which picks its picture from player->god.
        attachGodFromTable(godId, reply);
        if (eng::Sprite* godSprite = showGodAtPlayersSide()) {
            // A sprite was returned only if the map exists, so `map` is not null here.
            if (l_.links.godPoint) godSprite->setPosition(l_.links.godPoint(map, player->direction));
        }
    }
    if (eng::Array* gods = player->gods.get()) {
        for (std::size_t i = 0; i < gods->count(); ++i) {
            auto* god = gods->at<eng::Dictionary>(i);
            if (god && god->intForKey("id") == godId) {
                // Takes the arrived god off the player's list. The loop stops at once, because
                // removal shifts the later entries; a second entry with the same id would stay.
                gods->removeObjectAtIndex(i);
                break;
            }
        }
    }
    showGodPopup(reply, std::move(godArrivalCallback_));
    // A moved-from callback is in an unspecified state, so it is cleared explicitly.
    godArrivalCallback_ = nullptr;
    if (map && l_.links.removeNullMenu) l_.links.removeNullMenu(map);
    if (map && godId != GodTable::kTreasureChest && l_.links.refreshUseingProp) l_.links.refreshUseingProp(map, 0);
}

// Without the map's board or god sprite the god is detached and the message shown at once.
// Otherwise the god stays attached during the animation, and farewellGodCallBack does both
// afterwards.
void GodPresence::farewellGod(eng::MenuItem::Callback onClose) {
    MainMapLayer* map = l_.registry.mainMapLayer;
    const MapGodStage stage = (map && l_.links.mapGodStage) ? l_.links.mapGodStage(map) : MapGodStage{};
    if (!stage.board || !stage.godSprite) {
        // The text is made before detachGod, which sets player->god to 0; after that the name
        // would be lost and only the suffix remain.
        const std::string text = GodTable::name(UserInfo::shareSingleton()->god) + kFarewellSuffix;
        detachGod();
        l_.addPopBox(text, std::move(onClose));
        return;
    }
    if (l_.links.addNullMenu) l_.links.addNullMenu(map);
    godFarewellCallback_ = std::move(onClose);
    const eng::Sprite* god = stage.godSprite;
    eng::Sprite* sprite = eng::Sprite::create();
    // A god sprite at (100, 200) that is 40 high puts the animation at (95, 235).
    sprite->setPosition(god->getPositionX() + kFarewellOffset.x,
                        god->getPositionY() + god->getContentSize().height / 2 + kFarewellOffset.y);
    stage.board->addChild(sprite, god->getZOrder());
    eng::Array* items = eng::Array::create();
    items->addObject(sprite);
    eng::RefPtr<eng::Array> kept(items);
    eng::WeakRef<MyListener> self(&l_);
    sprite->runAction(eng::Sequence::create(frameAnimation(kFarewellSheet, kFarewellFrame),
                                            eng::DelayTime::create(kFarewellPause), eng::CallFunc::create([self, kept] {
                                                // Reached about 1.1 seconds after the start: ten
                                                // pictures and the shorter pause.
                                                if (MyListener* listener = self.get()) listener->farewellGodCallBack(kept.get());
                                            })));
}

void GodPresence::farewellGodCallBack(eng::Array* items) {
    // Needed for the same reason as in gainGodCallBack: removing the sprite may release the
    // closure's reference.
    eng::RefPtr<eng::Array> keep(items);
    const std::string text = GodTable::name(UserInfo::shareSingleton()->god) + kFarewellSuffix;
    detachGod();
    MainMapLayer* map = l_.registry.mainMapLayer;
    // Fetched again instead of carried over from farewellGod, as the map may have changed or
    // closed during the animation.
    const MapGodStage stage = (map && l_.links.mapGodStage) ? l_.links.mapGodStage(map) : MapGodStage{};
    if (stage.godSprite) stage.godSprite->setDisplayFrameWithName(kNoGodFrame);
    if (auto* sprite = items ? items->at<eng::Node>(0) : nullptr) sprite->removeFromParent();
    // Taken out and cleared before the message box opens, so a callback stored by a later farewell
    // is not wiped here.
    eng::MenuItem::Callback onClose = std::move(godFarewellCallback_);
    godFarewellCallback_ = nullptr;
    l_.addPopBox(text, std::move(onClose));
    if (map && l_.links.removeNullMenu) l_.links.removeNullMenu(map);
    if (map && l_.links.refreshUseingProp) l_.links.refreshUseingProp(map, 0);
}
