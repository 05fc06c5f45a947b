// The first-mover wheel: both players, the start button, the spin and the stop on the answer.
#include "Battle/FirstAttack.h"

#include <vector>

#include "Battle/DuelPlayerBadge.h"
#include "Battle/DuelSetupReader.h"
#include "Battle/SelectedCardPK.h"
#include "Frame/MyListener.h"
#include "Frame/UserInfo.h"
#include "Frame/VelaSFSListener.h"
#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"

namespace {
VelaSFSListener* realtime() { return VelaSFSListener::sharedListener(); }

const char* const kPickCommand = "game.takingCardPos";
// Shared by the touch blocker and the start menu in initWith; change both together.
constexpr int kPriority = -300;
constexpr unsigned char kDimming = 200;
constexpr float kDimSeconds = 0.1f;
constexpr int kFrameZ = 2, kPartsZ = 1, kBadgeZ = 2;

// Row names index the list built by wheelPictures, so a picture inserted or moved there must be
// moved here too. kPointerRow is 5, the sixth picture, and initWith picks the turning sprite with
// it.
enum WheelRow { kTopFrameRow, kBottomFrameRow, kTopStripRow, kBottomStripRow, kWheelRow, kPointerRow };
// The seat frames swap with the own seat: seat 1 sees the fourth picture at the top.
std::vector<layout::Row> wheelPictures(int mySeat) {
    const char* top = mySeat == 1 ? "ImmortalWitsPic/firstAttack4.png" : "ImmortalWitsPic/firstAttack5.png";
    const char* bottom = mySeat == 1 ? "ImmortalWitsPic/firstAttack5.png" : "ImmortalWitsPic/firstAttack4.png";
    return {
        layout::picture(top, {310, 750}, kFrameZ).inDesign(),
        layout::picture(bottom, {310, 61}, kFrameZ).inDesign(),
        layout::picture("ImmortalWitsPic/firstAttack6.png", {320, 910}, kPartsZ).inDesign(),
        layout::picture("ImmortalWitsPic/firstAttack7.png", {320, 220}, kPartsZ).inDesign(),
        layout::picture("ImmortalWitsPic/firstAttack1.png", {0, 0}, kPartsZ).fromCentre(),
        layout::picture("ImmortalWitsPic/firstAttack2.png", {321, 482}, kPartsZ).inDesign(),
        layout::picture("ImmortalWitsPic/firstAttack3.png", {0, 180}, kPartsZ).fromCentre(),
    };
}
std::vector<layout::Row> startButton() {
    return {layout::button("ImmortalWitsPic/firstAttackItem0.png", "ImmortalWitsPic/firstAttackItem1.png", {0, 0})
                .fromCentre()};
}

const DuelBadgePlaces kOwnBadge{{238, 138}, {238, 138}, {241, 63}, {320, 63},
                                {320, 130}, {320, 130}, {370, 180}, {370, 181}};
const DuelBadgePlaces kOpponentBadge{{238, 835}, {238, 832}, {245, 755}, {320, 755},
                                     {320, 820}, {320, 820}, {370, 870}, {370, 872}};

// The spins: while waiting for the answer, and the stop on it.
eng::FiniteTimeAction* turnsTo(const std::vector<float>& angles) {
    // One second per angle, so a list of four angles plays for four seconds. The delays in
    // whoeverShotCallBack and showResult count on that.
    std::vector<eng::FiniteTimeAction*> steps;
    for (float angle : angles) steps.push_back(eng::RotateTo::create(1.0f, angle));
    return eng::Sequence::create(steps);
}
}  // namespace

FirstAttack* FirstAttack::create(const std::string& command, int roomId) {
    auto* wheel = new FirstAttack();
    // The base init comes first because initWith already adds children and registers the layer.
    // Either failure deletes the object here, so the caller gets null or an autoreleased layer
    // that lives on only once it is added to a parent.
    if (!wheel->init() || !wheel->initWith(command, roomId)) {
        delete wheel;
        return nullptr;
    }
    wheel->autorelease();
    return wheel;
}

// Gives up the registry slot that initWith filled, so the registry does not keep pointing at a
// destroyed wheel.
FirstAttack::~FirstAttack() { ScreenRegistry::leave(listener()->registry.firstAttack, this); }

bool FirstAttack::initWith(const std::string& command, int roomId) {
    listener()->registry.firstAttack = this;
    // The seat has to be known before wheelPictures runs below, since it decides which frame goes
    // to the top.
    mySeat_ = realtime()->getMySeatId(roomId);
    command_ = command;
    roomId_ = roomId;
    setContentSize(eng::Director::instance().winSize());
    ModalShape::addDimmer(this, kDimming, kDimSeconds, 0);
    ModalShape::addBlocker(this, kPriority);

    const layout::Placed pictures = layout::place(this, wheelPictures(mySeat_));
    pointer_ = pictures.get<eng::Sprite>(kPointerRow);
    const layout::Placed start = layout::place(this, startButton(), layout::MenuPlacement(kPartsZ, kPriority));
    startMenu_ = start.menu;
    startMenu_->setTag(kStartMenuTag);
    start.get<eng::MenuItem>(0)->setTarget(this, &FirstAttack::clickBeginButtonResponse);

    // The own badge is filled at once from local user data, whose level key is "level"; the
    // opponent's arrives later under "lv" through getHostilityInfo.
    eng::Dictionary* own = eng::Dictionary::create();
    realtime()->getSFSUserInfo(realtime()->getMyUserId(), own);
    DuelPlayerBadge::add(this, DuelPlayerBadge::read(own, "level"), kOwnBadge, kBadgeZ, kOwnBadgeTag);

    realtime()->sendSFSExtensionRoomMessage("game.getOpponentInfo", roomId_, nullptr);
    scheduleOnce("close", [this](float dt) { closeUpdate(dt); }, kNoAnswerSeconds);
    return true;
}

// The same command is sent by the start button and matched in whoeverShotCallBack, so request,
// reply filter and answer key all follow from command_.
const char* FirstAttack::answerKey() const { return command_ == kPickCommand ? "curChooserId" : "fightFirst"; }

void FirstAttack::getHostilityInfo(eng::Dictionary* params) {
    if (!params) return;
    // A repeated reply replaces the badge.
    DuelPlayerBadge::add(this, DuelPlayerBadge::read(params, "lv"), kOpponentBadge, kBadgeZ, kOpponentBadgeTag);
}

void FirstAttack::clickBeginButtonResponse(eng::Object*) {
    // Disabled before sending, so one press gives one request.
    startMenu_->setEnabled(false);
    realtime()->sendSFSExtensionRoomMessage(command_, roomId_, nullptr);
    // Four seconds of turning, then the callback starts the endless spin as an action of its own
    // on the pointer. It goes on until whoeverShotCallBack stops it or the layer closes.
    pointer_->runAction(eng::Sequence::create(turnsTo({600, 1800, 1200, 800}),
                                              eng::CallFunc::create([this] { reoeatForeverAction(); })));
}

void FirstAttack::reoeatForeverAction() {
    // A turn to 800 degrees from wherever the pointer stands is one more full turn.
    pointer_->runAction(eng::RepeatForever::create(eng::RotateTo::create(2.0f, 800)));
}

// Unwraps event, "param" and "params", and ignores an event that lacks a level or carries another
// command.
void FirstAttack::whoeverShotCallBack(eng::Dictionary* event) {
    eng::Dictionary* param = event ? event->get<eng::Dictionary>("param") : nullptr;
    eng::Dictionary* params = param ? param->get<eng::Dictionary>("params") : nullptr;
    if (!params || param->stringForKey("cmd") != command_) return;
    const std::optional<int> answer = DuelSetupReader::number(params, answerKey());
    // Just 1 and 2 are accepted. For example, 0 or a missing value returns before anything is
    // stored or stopped, and a later valid answer can still end the spin.
    if (!answer || (*answer != 1 && *answer != 2)) {
        eng::log("%s: \"%s\" names no seat, the wheel keeps turning", command_.c_str(), answerKey());
        return;
    }
    const int first = *answer;
    UserInfo::shareSingleton()->firstMove = first;
    // Needed here as well: the answer can be handled when the local player has not pressed start.
    startMenu_->setEnabled(false);

    // The running spin must go first, or two actions would set the pointer's rotation at once.
    pointer_->stopAllActions();
    // Four turns of one second plus four seconds of rest make the eight seconds before closing.
    // With first equal to 1 the last turn ends at 157, with 2 at 112.
    pointer_->runAction(eng::Sequence::create(
        turnsTo({600, 1200, 800, first == 1 ? kSeatOneAngle : kOtherSeatAngle}), eng::DelayTime::create(4.0f),
        eng::CallFunc::createWithNode([this](eng::Node* node) { closeActionCallback(node); })));

    showResult(first);
    // The picking screen is told at once, without waiting for the pointer to come to rest, and
    // just when one is registered.
    if (SelectedCardPK* picking = listener()->registry.selectedCardPK) picking->WaitPlayersChooseCardProcess(first);
}

// One result picture: a second answer replaces the first one's.
void FirstAttack::showResult(int firstMover) {
    removeChildByTag(kResultTag);
    eng::Sprite* result = eng::Sprite::create(firstMover == 1 ? "ImmortalWitsPic/hdxs.png" : "ImmortalWitsPic/hdhs.png");
    result->setPosition(ModalShape::windowCentre());
    // Practically invisible until the fade starts. The picture waits 4.5 s, half a second past the
    // pointer's last turn, is full at 6 s and gone at 7.5 s, before the layer closes at 8 s.
    result->setOpacity(1);
    addChild(result, kResultZ, kResultTag);
    result->runAction(eng::Sequence::create(eng::DelayTime::create(4.5f), eng::FadeIn::create(1.5f),
                                            eng::FadeOut::create(1.5f)));
}

void FirstAttack::closeLayer() {
    // The callers run from this layer's own timer, its pointer's action or a button, and removal
    // may drop the last reference. The guard holds the object until the method has returned.
    eng::KeepAlive keep(this);
    removeFromParent();
}
// These three only adapt the action, timer and button signatures to closeLayer.
void FirstAttack::closeActionCallback(eng::Node*) { closeLayer(); }
void FirstAttack::closeUpdate(float) { closeLayer(); }
void FirstAttack::clickCloseButtonResponse(eng::Object*) { closeLayer(); }
