#pragma once
// The loading screen between the login and the home scene. It brings the downloaded resource
// packages up to the version the server list announces, one package per pass through an
// updater, then preloads the board's sprite sheets and the 63 map tiles, loads the data tables
// and opens the scene of its TransitionTarget. Meanwhile it shows a loading bar with a running
// figure and a light, a tip that changes every 2.5 s and a sample card.
#include <string>

#include "Frame/MyAssetsManagerDelegateProtocol.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace eng

class TransitionLayer : public eng::Layer, public MyAssetsManagerDelegateProtocol {
public:
    static constexpr int kTileCount = 63;
    // Below the writable folder; start-up creates it and puts it first in the search paths.
    static constexpr const char* kDownloadFolder = "Res/";

    static eng::Scene* scene(int target);
    static TransitionLayer* create(int target);
    ~TransitionLayer() override;
    bool init(int target);
    const char* describe() const override { return "TransitionLayer"; }
    void onEnter() override;

    void updateFiles(float dt);
    void onProgress(int percent, const std::string& text) override;
    void onError(UpdaterErrorCode code) override;
    void onSuccess() override;
    void start();
    void loadingCallBack();
    void closeLayer();
    static void plistPayValue();
    void refreshProportionLabel(float dt);

    int target() const { return target_; }
    int tileCounter() const { return tileCounter_; }
    // Set once closeLayer has loaded the tables (the end of the screen's work).
    bool isFinished() const { return finished_; }
    eng::LabelTTF* statusLabel() const { return statusLabel_; }
    eng::LabelTTF* tipLabel() const { return tipLabel_; }
    eng::ProgressTimer* progressBar() const { return progressBar_; }

private:
    void addLayout();
    void addSampleCard();
    void moveMarkers(float percent);
    static std::string downloadFolder();

    eng::ProgressTimer* progressBar_ = nullptr;
    eng::Sprite* light_ = nullptr;
    eng::Sprite* runningFigure_ = nullptr;
    eng::LabelTTF* tipLabel_ = nullptr;
    int target_ = 0;
    int tileCount_ = 0;
    int tileCounter_ = 0;
    eng::LabelTTF* statusLabel_ = nullptr;
    eng::RefPtr<eng::Dictionary> help_;
    eng::Sprite* barBackground_ = nullptr;
    eng::Sprite* barFrame_ = nullptr;
    bool started_ = false;
    bool finished_ = false;
};
