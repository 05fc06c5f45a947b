/*
 * Asks the matching screen link for a new scene on each call; the battle case passes whatever
 * enemyInfoGlobal_dic holds at that moment, so it must be filled beforehand.
 */
#include "Frame/TransitionTargets.h"

#include "Frame/Globals.h"
#include "Frame/ScreenLinks.h"

eng::Scene* TransitionTargets::sceneFor(int target) {
    const ScreenLinks& links = screenLinks();
    switch (target) {
        case kBoardMap: return links.boardMapScene();
        case kDeckEditor: return links.cardPackageScene();
        case kCityInterior: return links.cityInScene();
        case kCardMelting: return links.meltingCardsScene();
        case kAlchemyRoom: return links.lianDanFangScene();
        case kCardBattle: return links.battleScene(enemyInfoGlobal_dic.get());
        default: return nullptr;
    }
}
