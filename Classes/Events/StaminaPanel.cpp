/*
 * Shows the two daily stamina hand-outs and lets the player claim one while its status is 0. build
 * places the fixed pictures and a menu, then passes each entry of the reply to addHandOut, which
 * makes either a claim button with a pulsing glow or a still frame with a word for its state.
 * After a claim, awardClaimed repaints that button's pictures and removes the glow, finding them
 * by the tags addHandOut gave them.
 */
#include "Events/StaminaPanel.h"

#include "Events/ActivityLayer.h"
#include "Other/Layout.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"

namespace {
using panelparts::picture;
using panelparts::top;
const char* const kTitle = "InterfaceUI/ActivityPic/AddStrengthTitel.png";
const char* const kBase = "InterfaceUI/ActivityPic/RewardBasemap.png";
const char* const kDialog = "InterfaceUI/ActivityPic/AddStrengthDialog.png";
const char* const kPlate = "InterfaceUI/ActivityPic/dpDa.png";
const char* const kGlow = "InterfaceUI/ActivityPic/lgDa.png";
const char* const kClaim[] = {"InterfaceUI/ActivityPic/StrengthCanReceive0.png",
                              "InterfaceUI/ActivityPic/StrengthCanReceive1.png"};
const char* const kNotTime = "InterfaceUI/ActivityPic/NotToTime.png";
const char* const kClaimWord = "InterfaceUI/ActivityPic/kbcZi.png";
const char* const kClaimedWord = "InterfaceUI/ActivityPic/ybcZi.png";
const char* const kComingWord = "InterfaceUI/ActivityPic/sjwdZi.png";
const char* const kPastWord = "InterfaceUI/ActivityPic/sjglZi.png";
const eng::Point kTimeOnButton{98, 115}, kWordOnButton{98, 43};
constexpr float kNoonBelowTop = 548, kEveningBelowTop = 780, kRight = 120;
constexpr float kGlowSeconds = 1;
std::vector<layout::Row> rows() {
    return {
        layout::picture(kTitle, {80, 28}).fromTopLeft(),
        layout::picture(kBase, panelparts::topCentre(0, 260), 1),
        layout::picture(kDialog, panelparts::topCentre(-20, 325), 0, layout::kNoTag, {0.5f, 1}),
    };
}

// The time picture of a hand-out: lit while claimable (0), dim otherwise (1).
std::string timePicture(int id, int lit) {
    return std::string("InterfaceUI/ActivityPic/") + (id == StaminaPanel::kNoon ? "TimeTwelve" : "TimeTwenty") +
           std::to_string(lit) + ".png";
}
// Status 0 does not get here: addHandOut has built its button and returned by then.
const char* wordFor(int status) {
    switch (status) {
        case -1: return kComingWord;
        case 1: return kClaimedWord;
        case -2: return kPastWord;
        default: return "";
    }
}
}  // namespace

StaminaPanel* StaminaPanel::create(ActivityLayer* screen) { return eng::makeAutoreleased<StaminaPanel>(screen); }

void StaminaPanel::build(eng::Dictionary* reply) {
    layout::place(this, rows());
    // At z 1 the claim buttons stay above the glows, which are added to the panel at z 0.
    eng::Menu* menu = layout::menuAtOrigin(eng::Menu::create());
    addChild(menu, 1);
    const eng::Array* handOuts = reply->get<eng::Array>("activities");
    if (!handOuts) eng::log("StaminaPanel: the reply has no \"activities\"");
    for (std::size_t i = 0; handOuts && i < handOuts->count(); ++i)
        if (const auto* handOut = dynamic_cast<const eng::Dictionary*>(handOuts->objectAtIndex(i)))
            addHandOut(handOut, i, menu);
}

void StaminaPanel::addHandOut(const eng::Dictionary* handOut, std::size_t index, eng::Menu* menu) {
    const float x = panelparts::windowWidth() / 2 + kRight;
    const int id = handOut->intForKey("id");
    // The plate is placed by id but the button or frame by position in the list, so the two line
    // up when the reply gives 502 first and 503 second.
    picture(kPlate, {x, top(id == kEvening ? kEveningBelowTop : kNoonBelowTop)}, this);
    const eng::Point at{x, top(index == 0 ? kNoonBelowTop : kEveningBelowTop)};
    const int status = handOut->intForKey("status");
    if (status == 0) {
        // The third picture is the disabled look. It is the frame used for hand-outs that cannot
        // be claimed, so a switched-off button matches them.
        eng::MenuItemImage* claim = eng::MenuItemImage::create(kClaim[0], kClaim[1], kNotTime);
        claim->setPosition(at);
        claim->setTag(id);
        claim->setTarget(screen(), &ActivityLayer::serverRequestsReceiveAwards);
        menu->addChild(claim);
        picture(timePicture(id, 0), kTimeOnButton, claim, 0, id);
        // The button's children are found again by tag: for id 502 the time picture is 502 and the
        // word 502 + 777 = 1279.
        picture(kClaimWord, kWordOnButton, claim, 0, id + kWordTagOffset);
        if (id == kNoon || id == kEvening) {
            const bool noon = id == kNoon;
            // The glow belongs to the panel, not to the button, so it needs a fixed tag of its own
            // for awardClaimed to remove it.
            eng::Sprite* glow = picture(kGlow, {x, top(noon ? kNoonBelowTop : kEveningBelowTop)}, this, 0,
                                        noon ? kNoonGlowTag : kEveningGlowTag);
            if (glow)
                glow->runAction(eng::RepeatForever::create(
                    eng::Sequence::create(eng::FadeOut::create(kGlowSeconds), eng::FadeIn::create(kGlowSeconds))));
        }
        return;
    }
    eng::Sprite* frame = picture(kNotTime, at, this);
    // The time and the word are children of the frame, so without it there is nothing to hang them
    // on.
    if (!frame) return;
    picture(timePicture(id, 1), kTimeOnButton, frame);
    picture(wordFor(status), kWordOnButton, frame);
}

void StaminaPanel::awardClaimed(eng::MenuItem* button) {
    const int id = button->getTag();
    // Gives the button the same word and dim time that a rebuilt panel would show for status 1,
    // without waiting for a new reply.
    panelparts::showPicture(dynamic_cast<eng::Sprite*>(button->getChildByTag(id + kWordTagOffset)), kClaimedWord);
    panelparts::showPicture(dynamic_cast<eng::Sprite*>(button->getChildByTag(id)), timePicture(id, 1));
    removeChildByTag(id == kNoon ? kNoonGlowTag : kEveningGlowTag, true);
}
