// Card faces: values by level and grade, badges by element, the skills and marks of the battle
// face by level band, the grade change from 0 in every variant, and the battle operations.
#include <functional>
#include <string>

#include "KitCardsFixture.h"
#include "Other/BattleCardLayer.h"
#include "Other/CardHeadLayer.h"
#include "Other/CardLayer.h"
#include "Other/BYGraySprite.h"
#include "Other/MyMenu.h"
#include "Other/MyMenu1.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "support/SceneQuery.h"

using kitcardstest::KitCardsFixture;

namespace {
using FaceMaker = std::function<CardLayer*(int baseId, int level, int hierarchy)>;

// Pairs a way of creating a face with a name for the failure trace, so one test body can run over
// several factories.
struct Variant {
    const char* name;
    FaceMaker make;
};

// The lambdas fix the last four arguments alike, so any difference between the variants comes from
// the factory and not from its input.
const Variant kVariants[] = {
    {"plain", [](int id, int lv, int hie) { return CardLayer::create(id, lv, hie, 0, 0, 0, false); }},
    {"centred", [](int id, int lv, int hie) { return CardLayer::createBattle(id, lv, hie, 0, 0, 0, false); }},
    {"battle", [](int id, int lv, int hie) { return CardLayer::battleCreate(id, lv, hie, 0, 0, 0, false); }},
};

// A missing label becomes a text that matches no expected value, so the check fails with a
// readable message instead of dereferencing null.
std::string text(const eng::LabelAtlas* label) { return label ? label->getString() : "<none>"; }
}  // namespace

class CardFaceTest : public KitCardsFixture {};

TEST_F(CardFaceTest, BadgeShowsTheElementOfTheCardIdAndTheGrade) {
    struct Case {
        int baseId;
        const char* badge;
    };
    // The digit in each name is the grade, 2, passed to create. Several ids, such as 500, 501 and
    // 100, are not in the card table, so the element must come from the id itself. The pairs
    // 100/101 and 500/501 sit on either side of a change: 500 is still Huo while 501 is already
    // Tu, and 101 is Jin while 100 is Tu.
    const Case cases[] = {
        {150, "InterfaceUI/UpLevelPic/Jin2.png"},  {250, "InterfaceUI/UpLevelPic/Mu2.png"},
        {350, "InterfaceUI/UpLevelPic/Shui2.png"}, {500, "InterfaceUI/UpLevelPic/Huo2.png"},
        {501, "InterfaceUI/UpLevelPic/Tu2.png"},   {1010, "InterfaceUI/UpLevelPic/Tu2.png"},
        {101, "InterfaceUI/UpLevelPic/Jin2.png"},  {100, "InterfaceUI/UpLevelPic/Tu2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseId);
        CardLayer* face = CardLayer::create(c.baseId, 1, 2, 0, 0, 0, false);
        // The fatal form is needed because the lines below dereference the badge; a failure ends
        // the whole test, not just this case.
        ASSERT_NE(face->hierarchyBadge, nullptr);
        EXPECT_EQ(face->hierarchyBadge->textureName(), c.badge);
        EXPECT_EQ(face->hierarchyBadge->getParent(), face->getChildByTag(99));
        EXPECT_FLOAT_EQ(face->hierarchyBadge->getScale(), 0.49f);
        EXPECT_EQ(face->hierarchyBadge->getPosition(), eng::Point(20, 235));
    }
}

TEST_F(CardFaceTest, PlainFaceTakesItsValuesFromTheTableAtLevelAndGrade) {
    // Level 4 and grade 2 feed the formulas. 33 comes back as the tag of the menu item and 70 as
    // the experience, so distinct numbers show that the arguments are not swapped.
    CardLayer* face = CardLayer::create(150, 4, 2, 33, 70, 0, false);
    EXPECT_EQ(face->attack, 500);   // 100 x ((0.5 + 0.5) x 4 + 1)
    EXPECT_EQ(face->hp, 1200);      // 200 x ((0.25 + 1) x 4 + 1)
    EXPECT_EQ(face->baseAttack, 500);
    EXPECT_EQ(face->baseHp, 1200);
    EXPECT_EQ(face->star, 3);
    EXPECT_EQ(face->type, 10);
    EXPECT_EQ(face->group, 7);
    EXPECT_EQ(face->exp, 70);
    // A screen face carries every skill of its card whatever its level.
    EXPECT_EQ(face->zeroSkill, 40);
    EXPECT_EQ(face->fiveSkill, 190);
    EXPECT_EQ(face->tenSkill, 440);
    // Skill 40 is the one that gives a battle face its flying mark, but a plain face only stores
    // the skill and leaves the mark at 0.
    EXPECT_EQ(face->isFlying, 0);
    EXPECT_EQ(text(face->levelLabel), "4");
    EXPECT_EQ(text(face->attackLabel), "500");
    EXPECT_EQ(text(face->hpLabel), "1200");
    EXPECT_EQ(face->cardItem->getTag(), 33);
    EXPECT_EQ(face->getContentSize(), eng::Size(148, 204));
    EXPECT_EQ(face->cardItem->getContentSize(), eng::Size(148, 204));
    EXPECT_EQ(face->cardPicture->textureName(), "OtherPic/CardPicS/scard150.pvr.ccz");
    EXPECT_EQ(face->cardPicture->getAnchorPoint(), eng::Point(1, 0.5f));

    CardLayer* centred = CardLayer::createBattle(150, 4, 2, 0, 0, 0, false);
    EXPECT_EQ(centred->attack, 500);
    EXPECT_EQ(centred->baseAttack, 0);  // the centred face leaves the round's values alone
    EXPECT_EQ(centred->baseHp, 0);
    EXPECT_EQ(centred->getChildByTag(99), nullptr);
    // Half of 148 x 204, the middle of the face.
    EXPECT_EQ(centred->cardPicture->getPosition(), eng::Point(74, 102));
    EXPECT_EQ(centred->hookMark->getPosition(), eng::Point(120, 150));
}

TEST_F(CardFaceTest, PlainHookStandsByThePictureWidth) {
    // The size has to be known before create, which places the hook from the width of the picture.
    pictureSize("OtherPic/CardPicS/scard150.pvr.ccz", 180, 250);
    CardLayer* face = CardLayer::create(150, 1, 0, 0, 0, 0, false);
    // For a picture 180 wide this is 148 - 72 + 40 = 116, so a wider picture moves the hook to the
    // left. The height stays at 182 and does not depend on the picture.
    EXPECT_FLOAT_EQ(face->hookMark->getPositionX(), 148 - 0.4f * 180 + 40);
    EXPECT_FLOAT_EQ(face->hookMark->getPositionY(), 182);
    EXPECT_FALSE(face->hookMark->isVisible());
}

TEST_F(CardFaceTest, BattleFaceUnlocksSkillsAtLevelsFiveAndTenAndDerivesItsMarks) {
    struct Case {
        int baseId;
        int level;
        int five, ten;
        int fiveKind, tenKind;
        bool flying, zuanDi, shiXue, chuanCi, huiGuang;
    };
    // Card 150 appears at 4, 5, 9 and 10 to test both sides of each threshold. The marks follow
    // the unlocked skills: 40 gives flying, 190 zuanDi, 440 shiXue, 60 chuanCi and 270 huiGuang.
    // For example, card 250 at level 4 has chuanCi from its first skill and gains huiGuang at 5.
    // Card 350 has no skills, so even level 10 gives it nothing.
    const Case cases[] = {
        {150, 4, 0, 0, 0, 0, true, false, false, false, false},
        {150, 5, 190, 0, 19, 0, true, true, false, false, false},
        {150, 9, 190, 0, 19, 0, true, true, false, false, false},
        {150, 10, 190, 440, 19, 44, true, true, true, false, false},
        {250, 4, 0, 0, 0, 0, false, false, false, true, false},
        {250, 5, 270, 0, 27, 0, false, false, false, true, true},
        {350, 10, 0, 0, 0, 0, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.baseId) + " level " + std::to_string(c.level));
        CardLayer* face = CardLayer::battleCreate(c.baseId, c.level, 0, c.baseId, 0, 1, false);
        EXPECT_EQ(face->fiveSkill, c.five);
        EXPECT_EQ(face->tenSkill, c.ten);
        // A kind is the value field of the skill's row, not its id: skill 190 has kind 19. A skill
        // that is still locked leaves both numbers at 0.
        EXPECT_EQ(face->fiveSkillKind, c.fiveKind);
        EXPECT_EQ(face->tenSkillKind, c.tenKind);
        EXPECT_EQ(face->isFlying != 0, c.flying);
        EXPECT_EQ(face->flyMark->isVisible(), c.flying);
        EXPECT_EQ(face->hasZuanDi != 0, c.zuanDi);
        EXPECT_EQ(face->hasShiXue != 0, c.shiXue);
        EXPECT_EQ(face->hasChuanCi != 0, c.chuanCi);
        EXPECT_EQ(face->hasHuiGuang != 0, c.huiGuang);
        EXPECT_EQ(face->hasJinGang, 0);  // the battle's own mark
    }
}

TEST_F(CardFaceTest, BattleFaceStartsEveryValueAlikeAndHidesItsMarks) {
    CardLayer* face = CardLayer::battleCreate(150, 2, 1, 150, 0, 1, true);
    // The four attack numbers start out equal and drift apart later: attAndHpSet, for one, shows
    // shownAttack while it floors attack. The same holds for the four hp numbers.
    EXPECT_EQ(face->attack, 250);  // 100 x ((0.5 + 0.25) x 2 + 1)
    EXPECT_EQ(face->baseAttack, 250);
    EXPECT_EQ(face->shownAttack, 250);
    EXPECT_EQ(face->originalAttack, 250);
    EXPECT_EQ(face->hp, 500);  // 200 x ((0.25 + 0.5) x 2 + 1)
    EXPECT_EQ(face->baseHp, 500);
    EXPECT_EQ(face->shownHp, 500);
    EXPECT_EQ(face->originalHp, 500);
    EXPECT_EQ(face->zeroSkillKind, 4);
    // A battle face has no hook at all, so code shared with the plain face has to allow for null
    // here.
    EXPECT_EQ(face->hookMark, nullptr);
    // The layer is smaller than its menu item, which keeps the 148 x 204 of the plain face.
    EXPECT_EQ(face->getContentSize(), eng::Size(140, 192));
    EXPECT_EQ(face->cardItem->getContentSize(), eng::Size(148, 204));
    EXPECT_FALSE(face->costBadge->isVisible());
    EXPECT_FALSE(face->lightFrame->isVisible());
    EXPECT_EQ(face->lightFrame->getZOrder(), 100);
    EXPECT_EQ(text(face->costLabel), "0");
    EXPECT_EQ(face->costLabel->getParent(), face->costBadge);
    auto* menu = dynamic_cast<MyMenu*>(face->cardItem->getParent());
    // The cast gives null for any other kind of parent, so it must be checked before highPriority
    // is read.
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->highPriority);

    face->setCardLight(true);
    EXPECT_TRUE(face->lightFrame->isVisible());
}

TEST_F(CardFaceTest, MonsterShowsThePictureOfCard424) {
    // Card 1005 stands for the monsters: both battle classes swap its picture for that of card
    // 424. Card 150 at the end keeps its own picture, which shows that the swap depends on the id.
    CardLayer* monster = CardLayer::battleCreate(1005, 1, 0, 0, 0, 0, false);
    EXPECT_EQ(monster->cardPicture->textureName(), "OtherPic/CardPicS/scard424.pvr.ccz");
    // On this face tag 99 finds the picture itself; the centred face has no child under that tag.
    EXPECT_EQ(monster->cardPicture, monster->getChildByTag(99));
    BattleCardLayer* duel = BattleCardLayer::battleCreate(1005, 1, 0, 0, 0, 0, false);
    EXPECT_EQ(duel->cardPicture->textureName(), "OtherPic/CardPicS/scard424.pvr.ccz");
    CardLayer* card = CardLayer::battleCreate(150, 1, 0, 0, 0, 0, false);
    EXPECT_EQ(card->cardPicture->textureName(), "OtherPic/CardPicS/scard150.pvr.ccz");
}

TEST_F(CardFaceTest, DuelFaceDerivesOnlyTheFlyingMark) {
    // Level 10 unlocks all three skills of card 150, and they are stored as on the other battle
    // face, with the flying mark set from skill 40.
    BattleCardLayer* face = BattleCardLayer::battleCreate(150, 10, 0, 0, 0, 2, false);
    EXPECT_EQ(face->isFlying, 1);
    EXPECT_TRUE(face->flyMark->isVisible());
    EXPECT_EQ(face->tenSkill, 440);
    EXPECT_EQ(face->attack, face->originalAttack);
    ASSERT_NE(face->duelArray, nullptr);
    // The duel face puts its item in a MyMenu1, where the other battle face uses a MyMenu.
    EXPECT_NE(dynamic_cast<MyMenu1*>(face->cardItem->getParent()), nullptr);

    // costSet compares this field with the amount passed in, so it has to be set first. A cost of
    // 4 against 2 cannot be paid, which turns touches off and darkens the picture.
    face->cost = 4;
    face->costSet(true, 2);
    EXPECT_FALSE(face->touchEnable());
    EXPECT_EQ(face->cardPicture->getColor(), eng::Color3B(100, 100, 100));
}

TEST_F(CardFaceTest, GradeFromZeroMakesTheBadgeInsideThePictureInEveryVariant) {
    for (const Variant& variant : kVariants) {
        SCOPED_TRACE(variant.name);
        CardLayer* face = variant.make(250, 4, 0);
        // Saved for each variant because the starting value differs: 80 x (0.5 x 4 + 1) = 240
        // where the factory fills it, and 0 on the centred face. A grade change must leave either
        // one alone.
        const int baseAttackBefore = face->baseAttack;
        // Grade 0 has no badge, so the first change of grade has to create one, while later
        // changes only swap its picture.
        ASSERT_EQ(face->hierarchyBadge, nullptr);

        face->settingHierarchy(1);
        ASSERT_NE(face->hierarchyBadge, nullptr);
        EXPECT_EQ(face->hierarchyBadge->getParent(), face->cardPicture);
        EXPECT_EQ(face->hierarchyBadge->textureName(), "InterfaceUI/UpLevelPic/Mu1.png");
        EXPECT_EQ(face->hierarchy, 1);
        EXPECT_EQ(face->attack, 320);  // 80 x ((0.5 + 0.25) x 4 + 1)
        EXPECT_EQ(face->hp, 480);      // 120 x ((0.25 + 0.5) x 4 + 1)
        EXPECT_EQ(text(face->attackLabel), "320");
        EXPECT_EQ(text(face->hpLabel), "480");
        EXPECT_EQ(face->baseAttack, baseAttackBefore);

        // The old pointer is kept to prove that the second change reuses the sprite. Together with
        // the child count of 1 it rules out badges piling up inside the picture.
        eng::Sprite* badge = face->hierarchyBadge;
        face->settingHierarchy(2);
        EXPECT_EQ(face->hierarchyBadge, badge);  // the same badge, its picture changed
        EXPECT_EQ(badge->textureName(), "InterfaceUI/UpLevelPic/Mu2.png");
        EXPECT_EQ(face->cardPicture->getChildrenCount(), 1u);
    }
}

TEST_F(CardFaceTest, LevelAndExperienceChangeApart) {
    CardLayer* face = CardLayer::create(150, 4, 2, 0, 10, 0, false);
    // The arguments are level, then experience, and -1 leaves that value as it is. Here only the
    // experience moves, so attack and level label stay put.
    face->levelAnExpSet(-1, 300);
    EXPECT_EQ(face->exp, 300);
    EXPECT_EQ(face->level, 4);
    EXPECT_EQ(face->attack, 500);
    EXPECT_EQ(text(face->levelLabel), "4");

    // A new level recalculates attack with the grade the face already has, 2, which is where the
    // factor 1 = 0.5 + 0.25 x 2 comes from.
    face->levelAnExpSet(6, -1);
    EXPECT_EQ(face->exp, 300);
    EXPECT_EQ(face->level, 6);
    EXPECT_EQ(text(face->levelLabel), "6");
    EXPECT_EQ(face->attack, 700);   // 100 x (1 x 6 + 1)
    EXPECT_EQ(text(face->attackLabel), "700");
    // Still the value from creation at level 4: a level change updates attack but not the base
    // value.
    EXPECT_EQ(face->baseAttack, 500);
}

TEST_F(CardFaceTest, CostDarkensWhatCannotBePaidAndShowsNoNegativeCost) {
    CardLayer* face = CardLayer::battleCreate(150, 1, 0, 0, 0, 0, false);
    face->cost = 5;
    // The first argument shows or hides the cost badge; the second is what can be spent. 3 is less
    // than 5, so picture and badge darken and touches go off.
    face->costSet(true, 3);
    EXPECT_TRUE(face->costBadge->isVisible());
    EXPECT_FALSE(face->touchEnable());
    EXPECT_EQ(face->cardPicture->getColor(), eng::Color3B(100, 100, 100));
    EXPECT_EQ(face->costBadge->getColor(), eng::Color3B(100, 100, 100));
    EXPECT_EQ(text(face->costLabel), "5");

    // Having exactly the cost is enough, and the call undoes both the darkening and the touch
    // block.
    face->costSet(true, 5);
    EXPECT_TRUE(face->touchEnable());
    EXPECT_EQ(face->cardPicture->getColor(), eng::Color3B(255, 255, 255));

    // The negative cost is raised to 0 in the field itself, not only in the label, so later
    // comparisons see 0 as well.
    face->cost = -2;
    face->costSet(false, 0);
    EXPECT_EQ(face->cost, 0);
    EXPECT_EQ(text(face->costLabel), "0");
    EXPECT_FALSE(face->costBadge->isVisible());

    face->setCardShade(true);
    EXPECT_EQ(face->cardPicture->getColor(), eng::Color3B(100, 100, 100));
    EXPECT_TRUE(face->touchEnable());  // shading alone leaves touches as they were
    // costSet decides the colour afresh, so it overwrites a shade set by setCardShade. Whoever
    // wants a lasting shade has to apply it after this call.
    face->costSet(true);
    EXPECT_EQ(face->cardPicture->getColor(), eng::Color3B(255, 255, 255));
}

TEST_F(CardFaceTest, AttackAndHpSetShowsTheShownValuesAndFloorsTheRealOnes) {
    CardLayer* face = CardLayer::battleCreate(150, 1, 0, 0, 0, 0, false);
    // Real and shown values are given different numbers on purpose: attAndHpSet raises the real
    // ones to 0 in place, while the labels take 12 and 99 from the shown ones.
    face->hp = -40;
    face->attack = -1;
    face->shownHp = 12;
    face->shownAttack = 99;
    face->attAndHpSet();
    EXPECT_EQ(face->hp, 0);
    EXPECT_EQ(face->attack, 0);
    EXPECT_EQ(text(face->hpLabel), "12");
    EXPECT_EQ(text(face->attackLabel), "99");
    face->setAtkColor(eng::Color3B(0, 255, 0));
    face->setDefColor(eng::Color3B(255, 0, 0));
    EXPECT_EQ(face->attackLabel->getColor(), eng::Color3B(0, 255, 0));
    EXPECT_EQ(face->hpLabel->getColor(), eng::Color3B(255, 0, 0));
}

TEST_F(CardFaceTest, CardMissingFromTheTableShowsZeros) {
    // An id without a table row still yields a complete face, not null. Level 10 would unlock
    // every skill, so the zeros come from the missing row and not from the level.
    CardLayer* face = CardLayer::battleCreate(999, 10, 0, 0, 0, 0, false);
    EXPECT_EQ(text(face->attackLabel), "0");
    EXPECT_EQ(text(face->hpLabel), "0");
    EXPECT_EQ(face->type, 0);
    EXPECT_EQ(face->zeroSkill, 0);
    EXPECT_EQ(face->isFlying, 0);
}

TEST_F(CardFaceTest, TappingAPlainFaceTwiceShowsAndHidesTheHook) {
    CardLayer* face = CardLayer::create(150, 1, 0, 0, 0, 0, false);
    face->setPosition(100, 100);
    scene->addChild(face);
    // The face stands at (100, 100) and measures 148 x 204, so this point is its centre: 100 + 74
    // and 100 + 102.
    tap(174, 202);
    EXPECT_TRUE(face->isHooked);
    EXPECT_TRUE(face->hookMark->isVisible());
    tap(174, 202);
    EXPECT_FALSE(face->isHooked);
    EXPECT_FALSE(face->hookMark->isVisible());
}

TEST_F(CardFaceTest, LevelUpSparklePlaysItsFramesAndThenShowsTheMessage) {
    CardLayer* face = CardLayer::create(150, 1, 0, 0, 0, 0, false);
    // The face must be on the running scene before time is advanced, and the message is later
    // looked up in the scene, not in the face.
    scene->addChild(face);
    int pressed = 0;
    // The callback holds pressed by reference and fires only on the last tap, so the counter must
    // live until then.
    face->upCardAnimation("升级了", [&pressed](eng::Object*) { ++pressed; });
    EXPECT_EQ(face->getChildrenCount(), 7u);  // picture, menu, three labels, hook and the sparkle
    // The sparkle ends between 0.95 s and 1.05 s, and the message must not appear before that.
    advance(0.95);
    EXPECT_TRUE(testkit::findByText(scene, "升级了").empty());
    advance(0.1);
    EXPECT_EQ(testkit::findByText(scene, "升级了").size(), 1u);
    EXPECT_EQ(face->getChildrenCount(), 6u);  // the sparkle has gone
    advance(3.0);  // a box with a callback waits for its button
    EXPECT_EQ(testkit::findByText(scene, "升级了").size(), 1u);
    // The press runs the callback once and also closes the box.
    tap(320, 480);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(testkit::findByText(scene, "升级了").empty());
}

class CardHeadTest : public KitCardsFixture {};

TEST_F(CardHeadTest, FrameAndBadgeFollowTheElement) {
    struct Case {
        int baseId;
        const char* frame;
        const char* badge;
        int star;
    };
    // The digit in the frame and badge names follows the type in the table, 40 giving 4 and 20
    // giving 2. Card 777 has no row, so it gets star 0 and falls back to the first frame and
    // badge, while its head picture is still named after its id.
    const Case cases[] = {
        {450, "InterfaceUI/ControlPic/headBox4.png", "InterfaceUI/ControlPic/lvBg4.png", 4},
        {250, "InterfaceUI/ControlPic/headBox2.png", "InterfaceUI/ControlPic/lvBg2.png", 2},
        {777, "InterfaceUI/ControlPic/headBox1.png", "InterfaceUI/ControlPic/lvBg1.png", 0},
    };
    pictureSize("InterfaceUI/ControlPic/headBox4.png", 100, 120);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseId);
        CardHeadLayer* head = CardHeadLayer::create(c.baseId, 7, 2, 5, 0, 2);
        EXPECT_EQ(head->star, c.star);
        EXPECT_EQ(testkit::findByFrameName(head, c.frame).size(), 1u);
        EXPECT_EQ(testkit::findByFrameName(head, c.badge).size(), 1u);
        EXPECT_EQ(testkit::findByFrameName(head, "OtherPic/CardsHeadPic/h" + std::to_string(c.baseId) + ".pvr.ccz").size(), 1u);
        EXPECT_EQ(head->levelLabel->getString(), "7");
        EXPECT_EQ(head->headItem->getTag(), 5);
        EXPECT_EQ(head->hierarchy, 2);
    }
    CardHeadLayer* fire = CardHeadLayer::create(450, 1, 0, 0, 0, 0);
    // The layer is a tenth larger than its frame picture: 100 x 1.1 = 110 and 120 x 1.1 = 132. The
    // item keeps the size registered above.
    EXPECT_EQ(fire->getContentSize(), eng::Size(110, 132));
    EXPECT_EQ(fire->headItem->getContentSize(), eng::Size(100, 120));
    EXPECT_EQ(fire->type, 40);
}

TEST_F(CardHeadTest, LevelAndExperienceChangeApart) {
    CardHeadLayer* head = CardHeadLayer::create(450, 7, 0, 0, 3, 0);
    // As on the card face, -1 leaves the level or the experience untouched, so each can be changed
    // without knowing the other.
    head->levelAnExpSet(-1, 50);
    EXPECT_EQ(head->exp, 50);
    EXPECT_EQ(head->level, 7);
    EXPECT_EQ(head->levelLabel->getString(), "7");
    head->levelAnExpSet(8, -1);
    EXPECT_EQ(head->level, 8);
    EXPECT_EQ(head->exp, 50);
    EXPECT_EQ(head->levelLabel->getString(), "8");
}

class GraySpriteTest : public KitCardsFixture {};

TEST_F(GraySpriteTest, GreyKeepsTransparencyAndWeighsTheChannels) {
    // The result is rounded, not cut: 59.8 becomes 60, and green 100 gives 0.587 x 100 = 58.7, so
    // 59. The weights add up to 1, which keeps white at 255. Alpha is copied, and even a fully
    // transparent pixel has its colours changed.
    const eng::Color4B halfRed = BYGraySprite::greyOf(eng::Color4B(200, 0, 0, 128));
    EXPECT_EQ(halfRed, eng::Color4B(60, 60, 60, 128));  // 0.299 x 200 = 59.8
    EXPECT_EQ(BYGraySprite::greyOf(eng::Color4B(255, 255, 255, 255)), eng::Color4B(255, 255, 255, 255));
    EXPECT_EQ(BYGraySprite::greyOf(eng::Color4B(0, 100, 0, 0)), eng::Color4B(59, 59, 59, 0));
}

TEST_F(GraySpriteTest, GreySpriteOfAFileOrNothingForAMissingOne) {
    // A real file is needed here: unlike the faces above, which get a placeholder for a missing
    // picture, this sprite returns null when there is no file. The header alone is enough to give
    // the 90 x 80 size.
    resources.writeBytes("OtherPic/PropPic/Prop110.png", kitcardstest::pngHeader(90, 80));
    BYGraySprite* sprite = BYGraySprite::create("OtherPic/PropPic/Prop110.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isGray());
    EXPECT_EQ(sprite->getContentSize(), eng::Size(90, 80));
    EXPECT_EQ(BYGraySprite::create("OtherPic/PropPic/Prop999.png"), nullptr);
}
