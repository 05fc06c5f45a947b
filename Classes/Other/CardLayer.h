#pragma once
// The face of one card, 148 x 204: picture, grade badge, level, attack and hit-point digits,
// the hook that marks it as chosen and an invisible button over it. Three variants: the plain
// face of the screens (create), the centred face (createBattle) and the battle face of the card
// battle against the computer (battleCreate), which is also the battle's record of the card:
// the battle reads and writes the public members below directly.
#include <cstdint>
#include <functional>
#include <string>

#include "Other/CardFaceRecord.h"
#include "Other/PlayedCardFace.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"

namespace eng {
class LabelAtlas;
class Sprite;
}  // namespace eng

class CardLayer : public eng::Layer, public CardFaceRecord, public PlayedCardFace {
public:
    // Every variant takes (baseId, level, hierarchy, tag, exp, menuType, highPriority): the tag
    // goes on the button; menuType 1 a MyMenu, 2 a MyMenu1, otherwise the plain engine menu.
    static CardLayer* create(int baseId, int level, int hierarchy, int tag, int exp, int menuType, bool highPriority);
    static CardLayer* createBattle(int baseId, int level, int hierarchy, int tag, int exp, int menuType,
                                   bool highPriority);
    static CardLayer* battleCreate(int baseId, int level, int hierarchy, int tag, int exp, int menuType,
                                   bool highPriority);
    const char* describe() const override { return "CardLayer"; }

    // The button's own callback: the hook mark comes and goes.
    void selectorMenu(eng::Object* sender);
    // A new grade: attack and hit points follow (the round's base values stay), the badge too.
    void settingHierarchy(int hierarchy);
    // exp >= 0 sets the experience; level < 0 stops there, otherwise the level and the values
    // follow.
    void levelAnExpSet(int level, int exp);
    // The level-up sparkle over the face.
    void upCardAnimation();
    // The sparkle, then a message box with the text; with a callback the box waits for its
    // button, which runs it, otherwise it closes by itself.
    void upCardAnimation(const std::string& text, eng::MenuItem::Callback callback);
    void upCardAnimationOver0();
    void upCardAnimationOver();

    // Battle operations.
    void attAndHpSet() override;
    eng::Node& faceNode() override { return *this; }
    CardFaceRecord& faceRecord() override { return *this; }
    void costSet(bool visible) override;
    void costSet(bool visible, int power);
    bool touchEnable() const { return touchEnabled; }
    void setCardShade(bool shade);
    void setAtkColor(const eng::Color3B& colour) override;
    void setDefColor(const eng::Color3B& colour) override;
    void setCardLight(bool on) override;
    void setFlyVisible(bool visible) override;
    // Hooks or unhooks the face, showing its hook mark (a battle face has none).
    void setHooked(bool hooked);

    // ---- Its own record, besides the shared CardFaceRecord ----
    bool isHooked = false;
    eng::Sprite* hookMark = nullptr;        // none on a battle face
    eng::MenuItem::Callback animationSelector;
    int32_t battleState = 0;                // card-battle state
    int32_t roundState0 = 0;                // card-battle state, reset every round
    int32_t roundState1 = 0;
    int32_t battleCounter = 0;              // card-battle state
    unsigned char hasJinGang = 0;
    unsigned char deathMark0 = 0;           // card-battle marks cleared when the card dies
    unsigned char deathMark1 = 0;
    unsigned char jiuLongShenMark = 0;
    unsigned char taiJiTuMark = 0;
    unsigned char hasZuanDi = 0;
    unsigned char hasShiXue = 0;
    unsigned char hasChuanCi = 0;
    unsigned char hasHuiGuang = 0;
    unsigned char battleByte0 = 0;          // card-battle state
    unsigned char battleByte1 = 0;
    int32_t battleWord = 0;
    unsigned char jiuLongShenPartnerMark = 0;  // set together with jiuLongShenMark
    unsigned char taiJiFuYinMark = 0;
    unsigned char baiDuDouMark = 0;
    unsigned char halvedMark = 0;
    unsigned char deathMark2 = 0;
    int zeroSkillKind = 0;
    int fiveSkillKind = 0;
    int tenSkillKind = 0;

private:
    enum class Variant { Plain, Centred, Battle };
    static CardLayer* make(Variant variant, int baseId, int level, int hierarchy, int tag, int exp, int menuType,
                           bool highPriority);
    bool initFace(Variant variant, int tag, int menuType, bool highPriority);
    void buildScreenFace(Variant variant, int tag, int menuType, bool highPriority);
    void buildBattleFace(int tag, int menuType, bool highPriority);
    void refreshValues();
    void playSparkle(std::function<void()> atEnd);

    eng::Sprite* sparkle_ = nullptr;
};
