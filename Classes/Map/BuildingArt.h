#pragma once
// Where a city's name plate and ownership flag sit on its building picture, and which
// buildings play a looping animation and where, both by the building's picture number.
#include <string>

#include "engine/base/Geometry.h"

class BuildingArt {
public:
    struct PlatePlace {
        float plateX = 0, plateBaseY = 0;
        float flagX = 0, flagY = 0;
    };
    struct Animation {
        const char* frameFormat;  // "%d" is the frame number, 1 to kAnimationFrames
        bool fromCentre;          // offset from the item's centre, else from its corner
        eng::Point offset;
    };
    static constexpr int kAnimationFrames = 10;
    static constexpr float kAnimationFrameSeconds = 0.12f;
    // A plate picture narrower than this stands 15 points further left.
    static constexpr float kNarrowPlateWidth = 70;

    static PlatePlace platePlace(int pic);
    static eng::Point platePoint(int pic, float plateWidth);
    static eng::Point flagPoint(int pic);
    // Null for a picture without an animation.
    static const Animation* animation(int pic);
    static eng::Point animationPoint(const Animation& animation, const eng::Size& itemSize);
    static std::string animationFrame(const Animation& animation, int frame);

    static std::string buildingFrame(int pic);    // "build%da.png"
    static std::string plateFrame(int square);    // "CityN%d.png"
    static std::string flagFrame(int flagState);  // 1 own, 2 fully built; "" otherwise
    static std::string flagStars(int grade);      // "InterfaceUI/ControlPic/flagStars%d.png"
};
