#pragma once
// The soul arithmetic of a card's advance to its next grade, apart from the nodes: what the
// next grade costs, what the advancement panel's two counts and its bar show for the card's
// own souls S, the universal souls U of its star and the cost N (with or without the tick box),
// whether the advance may be asked for, and what is left of S and U once the server accepted it
// (the card's own souls go first).
#include <string>

class CardAdvanceRules {
public:
    static constexpr int kTopGrade = 5;
    static constexpr int kUniversalSoulBase = 800;  // + 10 x star: the universal soul of a star

    // The souls the next grade costs from `hierarchy`. The top grade has none: 0 when the
    // screen opened on it, the last cost (300) when the card reached it on this screen.
    static float soulsNeeded(int hierarchy, bool openedAtTopGrade);

    struct Counts {
        std::string universalLabel;  // "used/owned" universal souls
        std::string ownLabel;        // "have/need"
        float barPercent = 0;        // where the panel's bar goes
    };
    static Counts counts(float souls, int universal, float needed, bool useUniversal);
    // The screen's soul bar: S / N x 100, full at the top grade.
    static float soulBarPercent(float souls, float needed, int hierarchy);

    // Too few souls refuses; a cost of 0 (the top grade) never does.
    static bool mayAdvance(float souls, int universal, float needed, bool useUniversal);

    struct Left {
        float souls = 0;
        int universal = 0;
    };
    // What remains after an accepted advance; the universal souls never go below 0.
    static Left afterAdvance(float souls, int universal, float needed);
};
