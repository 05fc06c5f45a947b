#pragma once
// The announcement box of the login scene: the notices of the server-list reply in a scrolled
// list, each with its title, its text and an optional importance badge. It blocks every touch
// below it until its close button removes it.
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class ScrollView;
}

class BulletinPromptBox : public eng::Layer {
public:
    // Tags of the entries inside the list layer, notice i counted from 1.
    static constexpr int kTitleTagBase = 0;      // title i: tag i
    static constexpr int kContentTagBase = 100;  // content i: tag 100 + i
    static constexpr int kBadgeTagBase = 1000;   // badge i: tag 1000 + i

    // The notices (BulletinNotice dictionaries) are read during init and not kept.
    static BulletinPromptBox* createLayer(eng::Array* notices);
    bool init(eng::Array* notices);
    const char* describe() const override { return "BulletinPromptBox"; }
    void onEnter() override;
    void closeLayer(eng::Object* sender);

    eng::ScrollView* scrollView() const { return scrollView_; }
    eng::Node* listLayer() const { return listLayer_; }

private:
    void addFrame();
    void addEntries(eng::Array* notices);

    eng::Node* panel_ = nullptr;
    eng::ScrollView* scrollView_ = nullptr;
    eng::Node* listLayer_ = nullptr;
};
