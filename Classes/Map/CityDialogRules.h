#pragma once
// Which of the city dialog's seven buttons show, and where, for the player's own city or a
// foreign one, on arrival (SceneCode 5), back from trading (6) or back from a city battle (7)
// with its outcome; and the texts of a city's grade and element.
#include <array>
#include <string>

class CityDialogRules {
public:
    enum Button { kEnter, kTrade, kAttack, kTraining, kFightAgain, kRevitalise, kDeck, kButtonCount };

    struct Context {
        bool ownCity = false;
        bool canRevitalise = false;   // isZhenXing_bool
        bool wantsSpecialties = false;  // isTeChan_bool
        int sceneCode = 5;
        int battleStatus = 0;
    };
    struct Slot {
        bool visible = true;
        float x = 0;
    };
    struct Plan {
        std::array<Slot, kButtonCount> buttons;
        bool tradeWanted = false;  // the trade button's pictures that show a demand
        bool deckBlinks = false;   // fades out and in once (back from a lost foreign battle)
        bool ownCrest = false;     // the star box and grade icon; the foreign crest otherwise
    };

    static constexpr float kButtonY = 275;
    static Plan plan(const Context& context);

    // "初级城" .. "主城" for the types 210 to 250, empty otherwise.
    static std::string gradeText(int squareType);
    // The element's name and its effect for properties 10 to 50, empty otherwise.
    static std::string elementName(int property);
    static std::string elementEffect(int property);
};
