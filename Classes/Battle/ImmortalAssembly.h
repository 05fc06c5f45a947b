#pragma once
// The duel hall: the lobby of the real-time duels. From here the player reads his duel record
// on the assembly panel, starts a general duel (matching, then the dealt hand) or an advanced
// one of tier 10, 20 or 30 (matching, then card picking), buys pills for his next duels, clears
// a negative score for gold, and sees each incoming chat line slide across the bottom. Every
// request is a zone command of the real-time server; the replies come back through the
// real-time routes while the hall is registered.
#include <string>

#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"
#include "engine/ui/EditBoxDelegate.h"

namespace eng {
class Menu;
class Scene;
class Sprite;
}  // namespace eng

class ImmortalAssembly : public eng::Layer, public MyScrollViewDelegate, public eng::EditBoxDelegate {
public:
    static constexpr int kAdvancedPanelTag = 876;
    static constexpr int kPanelTag = 0;
    static constexpr int kPanelMenuTag = 8;
    static constexpr int kClearScoreTag = 7;
    static constexpr int kWalletTag = 184;
    static constexpr int kTicketLabelTag = 301;
    static constexpr int kBeanLabelTag = 302;
    static constexpr int kGoldLabelTag = 303;
    static constexpr int kPillDialogTag = 11;
    static constexpr int kQuantityBoxTag = 9;
    static constexpr int kPriceLabelTag = 10;
    static constexpr int kBuyOkTag = 222;
    static constexpr int kBuyCancelTag = 333;
    static constexpr int kTrendArrowTag = 190;
    static constexpr int kHandZ = 66;
    static constexpr int kPickingZ = 99;

    static eng::Scene* scene();
    static ImmortalAssembly* create();
    bool init() override;
    ~ImmortalAssembly() override;
    const char* describe() const override { return "ImmortalAssembly"; }

    // ---- Replies ----
    void selfMessageCallBack(eng::Dictionary* params);
    void xdBuySuccessServerCallBack(eng::Dictionary* params);
    void enterRoomCallBack(eng::Dictionary* event);
    void AdvancedPkDateCallBack(eng::Dictionary* event);
    void removeUserIntegralCallBack(eng::Dictionary* event);

    // ---- Panel and refresh ----
    void sxdhRefreshLabel();
    void createLabelSlide();

    // ---- Buttons ----
    void closeButtonAfter(eng::Object* sender);
    void clickHelpMenuAfter(eng::Object* sender);
    void goToGeneralPKLayer(eng::Object* sender);
    void exitGeneralPKLayer(eng::Object* sender);
    void goToAdvancedPKLayer(eng::Object* sender);
    void matchBattleRival(eng::Object* sender);
    void determineClearUserIntegral(eng::Object* sender);
    void removeUserNegativeIntegral(eng::Object* sender);
    void selectXDButtonAfter(eng::Object* sender);
    void xdBuySureOrCancelButtonAfter(eng::Object* sender);
    void clickSXDHHelpMenuAfter(eng::Object* sender);
    void deleteParentClassLayer(eng::Object* sender);
    void createPKRankLayer(eng::Object* sender);
    void createShopLayer(eng::Object* sender);
    void enterTicketsConvertLayer(eng::Object* sender);
    void enterChatLayer(eng::Object* sender);
    void testkillConnection(eng::Object* sender);

    void editBoxReturn(eng::EditBox* box) override;
    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView*) override {}

    // Fields other screens and the real-time listener read or write.
    int myUserId = 0;
    int slideIndex = 0;
    int titleLevel = 1;
    int fighterId = 0;
    int selectedPill = 0;
    int beanCount = 0;
    int pillQuantity = 1;
    int ticketCount = 0;
    int level = 0, totalBlood1 = 0, totalBlood2 = 0, magic = 0;
    int matchTime = 30;
    bool unreadPrivate = false;
    eng::Dictionary* fighterRecord() const { return fighterRecord_.get(); }

private:
    void fillUserVariables();
    // The params of a matching reply; a refusal closes the matching box, shows its message
    // and answers null.
    eng::Dictionary* matchReply(eng::Dictionary* event);
    void openMatching(int type);
    void setLabel(eng::Node* parent, int tag, const std::string& text) const;
    void showGold();
    void refreshTrendArrow(eng::Node* panel);
    eng::Node* panel() const { return getChildByTag(kPanelTag); }
    eng::Dictionary* pillEntry(int kind) const;
    void addPopup(eng::Node* popup);

    eng::Menu* advancedMenu_ = nullptr;
    eng::Sprite* pillBar_ = nullptr;
    eng::RefPtr<eng::Dictionary> userVariables_;
    eng::RefPtr<eng::Dictionary> fighterRecord_;
    // The quantity sent with the last "room.buyOxider": what its reply adds.
    int sentPillQuantity_ = 0;
};
