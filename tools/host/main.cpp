// Desktop host: starts the headless engine at the design size, runs the first scene for a
// few frames and prints its scene tree; `--screenshot FILE` also saves the screen as a picture.
#include <cstdio>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDump.h"
#include "engine/render/Screenshot.h"

namespace {

constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 960;
constexpr double kStartupSeconds = 0.5;

eng::Scene* firstScene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 255)));
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    eng::Director& director = eng::Director::instance();
    director.setFrameSize(eng::Size(kDesignWidth, kDesignHeight));
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::ShowAll);
    director.setAnimationInterval(1.0 / 60.0);
    director.runWithScene(firstScene());
    director.advance(kStartupSeconds);
    std::fputs(eng::dumpTree(director.runningScene()).c_str(), stdout);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--screenshot" && !eng::saveScreenshot(argv[i + 1])) return 1;
    director.end();
    director.runFrame();
    return 0;
}
