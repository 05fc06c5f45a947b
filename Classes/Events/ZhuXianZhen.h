#pragma once
// The ZhuXianZhen challenge: a run of six guardians (other players' stored decks) dealt in one
// of three grades for vigour. The player challenges them one at a time in the card battle
// (SceneCode 16), which comes back to a fresh screen; a lost challenge ends the run, and a
// restart of an unfinished run gives part of the vigour back. The screen also buys vigour with
// the jade qilin and spends the run's points in its points shop (the panel ZhuXianZhenShop).
#include <string>

#include "Events/ZhuXianZhenRules.h"
#include "Events/ZhuXianZhenShop.h"
#include "Events/ZhuXianZhenVigourPanel.h"
#include "Frame/ScreenLinks.h"
#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class MenuItem;
class Scene;
}  // namespace eng

class ZhuXianZhen : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr int kLevelIconTag = 50;
    static constexpr int kBuildingMenuTag = 51;
    static constexpr int kGradePickerTag = 52;
    static constexpr int kPointsLabelTag = 53;
    static constexpr int kShopTag = 54;
    static constexpr int kShopPointsTag = 55;
    static constexpr int kShopNameTag = 5555;
    static constexpr int kExchangeBoxTag = 56;
    static constexpr int kPickerBackgroundTag = 57;
    static constexpr int kVigourPopupTag = 111;
    static constexpr int kShopViewTag = 58;

    static eng::Scene* scene(int returnedVigour);
    static ZhuXianZhen* create(int returnedVigour);
    bool init() override { return init(0); }
    bool init(int returnedVigour);
    void onEnter() override;
    ~ZhuXianZhen() override;
    const char* describe() const override { return "ZhuXianZhen"; }

    // ---- Requests (each registers the screen first) ----
    void enterServerRequest();
    void restartReturnDicesRequest(eng::Object* sender);

    // ---- Replies ----
    void zxzEnterServerCallBack(eng::Dictionary* reply);
    void checkpointsDifficultyDegreeCallBack(eng::Dictionary* reply);
    void returnDicesCallBack(eng::Dictionary* reply);
    void challengeMorimasaCallBack(eng::Dictionary* reply);
    void creatingZxzConversionLayer(eng::Dictionary* reply);
    void exchangeRequestCompleteCallBack(eng::Dictionary* reply);
    void userPropCallBack(eng::Dictionary* reply);

    // ---- Builders ----
    void createEdificeButton();
    void openGradePicker();

    // ---- Buttons ----
    void closeButtonAfter(eng::Object* sender);
    void selectAddVigour(eng::Object* sender);
    void clickConvertRewardButtonAfter(eng::Object* sender);
    void clickFsbButtonAfter(eng::Object* sender);
    void clickRestartButtonAfter(eng::Object* sender);
    void clickHelpMenuAfter(eng::Object* sender);
    void clickEdificeButtonAfter(eng::Object* sender);
    void clickGradeButtonAfter(eng::Object* sender);
    void deleteParentClassLayer(eng::Object* sender);
    void clickProductButtonAfter(eng::Object* sender);
    void clickExchangeButtonAfter(eng::Object* sender);
    void clickViewDetailButton(eng::Object* sender);
    void clickExchangeRequest(eng::Object* sender);
    void closeExchangeLayer(eng::Object* sender);
    void userYuQiLin(eng::Object* sender);
    void connectionRestartButton(eng::Object* sender);
    // No control calls these: the vigour-time popup and the top-up screen.
    void selectTiLiTime(eng::Object* sender);
    void rechargeCallbackFunction(eng::Object* sender);

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView* view) override;

    // What the listener's vigour refresh writes into.
    VigourGauges gauges() const;

    // ---- What the screen holds ----
    int beaten() const { return beaten_; }
    int selectedGuardian() const { return selectedGuardian_; }
    int grade() const { return grade_; }
    int level() const { return level_; }
    int savedLevel() const { return savedLevel_; }
    int points() const { return points_; }
    const ZhuXianZhenRules::Costs& costs() const { return costs_; }
    bool lost() const { return lost_; }
    eng::Array* guardians() const { return guardians_.get(); }
    eng::LabelTTF* vigourLabel() const { return vigourLabel_; }
    const ZhuXianZhenShop& shop() const { return shop_; }
    const ZhuXianZhenVigourPanel& vigour() const { return vigour_; }

private:
    // The panels send as the screen; the shop spends the screen's points.
    friend class ZhuXianZhenShop;
    friend class ZhuXianZhenVigourPanel;

    void addFrame();
    void addReturnedVigourPopup(int returnedVigour);
    void showVigour();
    // Both balances (the screen's and the shop's) as `numConver` shows them, or as `text`.
    void showPoints();
    void showPoints(const std::string& text);
    void showLevelIcon();
    void takeGuardians(const eng::Array* list);
    void decorate(eng::Node* building, const ZhuXianZhenRules::Guardian& guardian);
    const ZhuXianZhenRules::Guardian* guardianAt(int index) const;
    void send(const char* tag, bool isPost, const std::string& body = std::string());

    // The screen's state, in the order of its data (the shop's is the panel's).
    int beaten_ = 0;             // guardians of the run the player has beaten
    int selectedGuardian_ = 0;   // 0..5, set by a building tap
    int grade_ = 0;              // 10, 20, 30
    int level_ = 0;              // 0: no run open, else the run's grade
    int savedLevel_ = 0;         // kept while the grade picker is open after a restart
    int points_ = 0;
    ZhuXianZhenRules::Costs costs_;
    bool lost_ = false;
    eng::RefPtr<eng::Array> guardians_;
    ZhuXianZhenRules::Run run_;
    eng::LabelTTF* vigourLabel_ = nullptr;

    // Each reply is taken once for a request that asked for it.
    int newRunsAsked_ = 0;
    int restartsAsked_ = 0;
    bool challengeAsked_ = false;
    bool battleOpened_ = false;

    ZhuXianZhenShop shop_{*this};
    ZhuXianZhenVigourPanel vigour_{*this};
};
