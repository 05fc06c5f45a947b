#pragma once
// The three texts of the vigour countdown panel: time to the next point, time until vigour is
// full, and the regeneration period with who sets it.
#include <string>

class VigourCountdown {
public:
    struct Texts {
        std::string nextPoint;  // label 1
        std::string untilFull;  // label 2
        std::string period;     // label 3
    };

    static Texts texts(int period, int minute, int second, int vigour, int cap);
};
