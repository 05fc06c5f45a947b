#pragma once
// The board map's square-events panel: the event of the square at the end of an arrival (the
// reward popups of villages, scenic spots, boundary stones and the immortal's cave, the wild
// land's random event in its box or the random teleport, the place screens, the wild-monster
// encounter, and the city for the rest). What happens was decided by the server: the map's
// arrival store holds it. The map's event methods forward here.
namespace eng {
class Object;
}

class MainMapLayer;

class SquareEventsPanel {
public:
    explicit SquareEventsPanel(MainMapLayer& map) : map_(map) {}

    // Runs the event of the square where the player stands; a sender's popup goes first.
    void eventFired(eng::Object* sender);
    void hamletEvent();
    void wildlandEvent();
    void fukuchiEvent();
    void boundaryEvent();
    void fairyCaveEvent();
    void hotelInnEvent();
    void travelShopEvent();
    void blackMarketEvent();
    void bigLotteryEvent();
    void tooPrefectureEvent();
    void goddessTempleEvent();
    void divinationEvent();
    void fanCentsCaveEvent();
    void deerMesaEvent();
    void wildMonsterEvent(int squareType);

private:
    MainMapLayer& map_;
};
