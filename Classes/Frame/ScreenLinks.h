#pragma once
// What the listener's gains, tick, god and queue need from screens that are built elsewhere:
// the widgets they expose and the few operations they offer. Each screen installs its entries
// on MyListener::links when it is built (once per process is enough); the listener uses an
// entry only while the screen's ScreenRegistry slot is filled and the entry is set, and does
// nothing otherwise.
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Values.h"
#include "engine/core/MenuItem.h"

namespace eng {
class HasText;
class Node;
class Scene;
class Sprite;
}  // namespace eng

class ActivityLayer;
class GainBoxLayer;
class MainInterface;
class MainMapLayer;
class RechargeLayer;
class ZhuXianZhen;

// A screen's vigour display: the "%d/%d" label, its bar (a node showing a percentage) and
// the countdown panel (the child with tag 111) while that panel is open, null otherwise.
struct VigourGauges {
    eng::HasText* vigourLabel = nullptr;
    eng::Node* vigourBar = nullptr;
    eng::Node* vigourPanel = nullptr;
};

// The HUD's counters besides vigour.
struct HudGauges : VigourGauges {
    eng::HasText* experienceLabel = nullptr;
    eng::HasText* levelLabel = nullptr;
    eng::HasText* lifeLabel = nullptr;
    eng::Node* experienceBar = nullptr;
};

// The board map's nodes that the god's arrival and farewell play on.
struct MapGodStage {
    eng::Node* board = nullptr;        // the layer the pieces stand on
    eng::Node* playerPiece = nullptr;
    eng::Sprite* godSprite = nullptr;  // the god at the player's side
};

struct ScreenLinks {
    using Callback = eng::MenuItem::Callback;
    using Presentation = std::function<eng::Node*(eng::Dictionary* record, Callback onClose)>;

    // HUD over the map and the ZhuXianZhen challenge.
    std::function<HudGauges(MainInterface*)> hudGauges;
    std::function<VigourGauges(ZhuXianZhen*)> zhuXianZhenGauges;
    // Selects the dice count (a dice treasure came into use).
    std::function<void(MainInterface*, int dice)> settingVigour;

    // Board map.
    std::function<MapGodStage(MainMapLayer*)> mapGodStage;
    // Removes the first god with that id from the map's list, and its node (tag id + 10000).
    std::function<void(MainMapLayer*, int godId)> removeMapGod;
    std::function<eng::Point(MainMapLayer*, int direction)> godPoint;
    std::function<void(MainMapLayer*)> addNullMenu;
    std::function<void(MainMapLayer*)> removeNullMenu;
    std::function<void(MainMapLayer*, int)> refreshUseingProp;
    std::function<void(MainMapLayer*)> giveUpUseFengHuoLun;

    // Reward popup: made with its inner layer at scale 0, not yet added.
    std::function<eng::Node*(int title, eng::Dictionary* gains, const std::string& text, Callback onClose)> gainBox;
    // Clears the popup's share flag and hides its share hint.
    std::function<void(GainBoxLayer*)> clearGainBoxShare;

    // The presentations of the queue, made ready to be added (inner layer at scale 0).
    Presentation newCardPresentation;   // GainNewCardActionLayer
    Presentation unlockPresentation;    // UpLevelLayer, feature unlock
    Presentation levelUpPresentation;   // UpLevelLayer, player level-up

    // Card collection (built later), made ready to be added by the kit's card pieces: the
    // read-only card detail popup (baseId, level, hierarchy) and the card screen of an owned
    // card (baseId, level, star, experience, hierarchy, fromDeck, deckState, share).
    std::function<eng::Node*(int baseId, int level, int hierarchy)> cardDetail;
    std::function<eng::Node*(int baseId, int level, int star, int experience, int hierarchy, bool fromDeck,
                             int deckState, bool share)>
        cardsIntroduce;

    // Screens opened from here, and services of other parts.
    std::function<eng::Scene*()> loginScene;
    std::function<eng::Node*(int tab)> shopLayer;
    std::function<eng::Node*(eng::Array* ids)> achievementList;
    std::function<void(RechargeLayer*)> getServersRechargeList;
    std::function<void(ActivityLayer*)> cumulativeRechargeRefreshInterface;
    std::function<void()> releaseCityData;

    // Top-up screen, when the game comes back to the foreground: answers whether a web
    // payment was pending and clears that flag; closeZFBwap then follows the payment up.
    std::function<bool(RechargeLayer*)> takePendingWebPayment;
    std::function<void(RechargeLayer*, eng::Object* sender)> closeZFBwap;
};
