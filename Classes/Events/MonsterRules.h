#pragma once
// The monster invasion's arithmetic, apart from any node: the monsters read from the list
// reply, their time left and the pass that lets every expired one go, the hit-point share, the
// battle set-up of an attack, the duration text and the five-colour stone's confirm question.
#include <string>
#include <vector>

#include "Other/TreasureOffer.h"
#include "engine/base/Values.h"

namespace monsterrules {

// The attack cooldown after a fight, in seconds.
constexpr long long kCooldownSeconds = 3600;
constexpr float kRowHeight = 155;

struct Monster {
    int id = 0;
    int level = 0;
    long long remainMs = 0;  // when the list arrived
    int blood = 0;
    int head = 0;            // a card type id
    std::string finder;      // "guName"
    int type = 0;            // the ElementCode of the head's card type
    std::string name;        // the head's card type's name
};

// The monsters of "monsters", each with the type and name of its head's card type. An entry
// that is no dictionary or has no "id" is left out with a log line; a head missing from the
// card table keeps the metal frame and no name, with a log line.
std::vector<Monster> monsters(const eng::Dictionary* reply, const eng::Array* cardTable);
// The seconds a monster has left once `elapsed` seconds ran since its list came.
long long remaining(const Monster& monster, long long elapsed);
// Lets every monster whose time is at or below 0 go, keeping the others' order; answers how
// many went.
std::size_t removeExpired(std::vector<Monster>& monsters, long long elapsed);
const Monster* find(const std::vector<Monster>& monsters, int id);
// The frame number of a card type: 1 to 5 from the ElementCode 10 to 50.
int element(int type);
// The bar's share of a monster's hit points against the maximum of its level, 0 to 100.
float bloodPercent(const Monster& monster);
// "hh:mm:ss", each part at least two digits; a negative duration shows "00:00:00".
std::string timeConversion(long long seconds);

// The card battle's set-up of an attack: the monster's "id", "blood" and "type", the reply's
// "level" and "cards". Null, with a log line, when the reply holds no card list.
eng::Dictionary* battleSetup(const Monster& monster, const eng::Dictionary& reply);

// The stone's confirm question: the stones held, or the mall's price of one.
std::string stoneQuestion(const TreasureOffer& offer);

}  // namespace monsterrules
