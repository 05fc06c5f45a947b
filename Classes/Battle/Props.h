#pragma once
// A treasure entry of the battle's treasure picker: the treasure and how many the player owned
// when the picker was built.
#include "engine/core/Layer.h"

class Props : public eng::Layer {
public:
    static Props* create(int propId, int num);
    bool init(int propId, int num);
    const char* describe() const override { return "Props"; }

    int propId = 0;
    int num = 0;
    int usedCount = 0;
};
