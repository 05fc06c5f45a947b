// Item cells: the menu kind of every variant, the labels and pictures each variant shows,
// the refreshes, and the advance mark of a card's soul stones.
#include <string>
#include <vector>

#include "Frame/GlobalHelpers.h"
#include "KitCardsFixture.h"
#include "Other/BYGraySprite.h"
#include "Other/MyMenu.h"
#include "Other/MyMenu5.h"
#include "Other/PropsBox.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "support/SceneQuery.h"

using kitcardstest::KitCardsFixture;

namespace {
// Builds item cells through the PropsBox factory functions and checks what each one leaves in its
// node tree. Pictures are looked up by frame name and labels by their text, while menus, count
// labels and stored values are read from the cell itself. Most tests run straight from a factory
// call to the expectations, and the larger ones loop over a table of cases. The cells are never
// added to a scene or tapped, so everything checked here is settled on creation or by a direct
// refresh call. The soul stone test also needs the shared player's data filled in before the
// factory runs.
bool shows(eng::Node* root, const std::string& picture) { return !testkit::findByFrameName(root, picture).empty(); }

// Looks only at the first node carrying the text, so the result is null both when nothing matches
// and when that first node is no LabelTTF. Callers that go on to read the label assert it first.
eng::LabelTTF* labelWithText(eng::Node* root, const std::string& text) {
    std::vector<eng::Node*> found = testkit::findByText(root, text);
    return found.empty() ? nullptr : dynamic_cast<eng::LabelTTF*>(found.front());
}

// Stores every number as a double, ids and counts included. Note that setDouble takes the value
// before the key, the reverse of the pairs given here.
eng::Dictionary* entry(std::initializer_list<std::pair<const char*, double>> values) {
    eng::Dictionary* d = eng::Dictionary::create();
    for (const auto& [key, value] : values) d->setDouble(value, key);
    return d;
}
}  // namespace

class PropsBoxTest : public KitCardsFixture {
protected:
    void SetUp() override {
        KitCardsFixture::SetUp();
        // Fixes the cell picture at 150 by 150, because label positions are worked out from its
        // width. The owned treasure test relies on it: -7 + 150 - 17 = 126.
        pictureSize("InterfaceUI/ControlPic/PropsBox0.png", 150, 150);
    }
};

// The same kind number means a different menu in each factory: kind 3 gives a plain Menu for
// treasure, a high-priority MyMenu for owned items and a MyMenu3 for specialties. A change to one
// factory's mapping must therefore not be copied to the others.
TEST_F(PropsBoxTest, EveryVariantPutsItsItemInTheMenuOfItsKind) {
    using Make = PropsBox* (*)(int menuKind);
    struct Case {
        const char* variant;
        Make make;
        int menuKind;
        const char* menuClass;
        int priority;       // plain menus only
        bool highPriority;  // MyMenu and MyMenu5 only
    };
    // The factories take different parameter lists, so each is wrapped to take the kind alone.
    // Lambdas without captures convert to the plain function pointer type Make; adding a capture
    // would stop this from compiling.
    const Make treasure = [](int kind) { return PropsBox::createProps(110, 10, false, kind, 0); };
    const Make owned = [](int kind) { return PropsBox::createPropsNum(110, 2, kind, false); };
    const Make specialty = [](int kind) { return PropsBox::createSpecialty(30, 10, false, kind, 0); };
    const Make mall = [](int kind) { return PropsBox::createSpecialProps(110, 10, true, kind, 0, 0); };
    // The sell and soul factories take no menu kind, so these two wrappers ignore the argument,
    // and the kind 1 in their table rows only feeds the trace text.
    const Make sell = [](int) { return PropsBox::createSellSpecialty(30, 10, 20, false, 0); };
    const Make soul = [](int) { return PropsBox::createLingShi(820, 3); };
    // Among the plain menus only owned kind 4 expects a priority other than 0, namely -129.
    // Unknown or higher kinds, such as treasure 0 and owned 6, end in a plain Menu with priority
    // 0.
    const Case cases[] = {
        {"treasure", treasure, 1, "MyMenu1", 0, false},   {"treasure", treasure, 2, "MyMenu", 0, false},
        {"treasure", treasure, 3, "Menu", 0, false},      {"treasure", treasure, 0, "Menu", 0, false},
        {"owned", owned, 1, "MyMenu1", 0, false},         {"owned", owned, 2, "MyMenu", 0, false},
        {"owned", owned, 3, "MyMenu", 0, true},           {"owned", owned, 4, "Menu", -129, false},
        {"owned", owned, 5, "MyMenu5", 0, true},          {"owned", owned, 6, "Menu", 0, false},
        {"specialty", specialty, 1, "MyMenu1", 0, false}, {"specialty", specialty, 2, "MyMenu", 0, false},
        {"specialty", specialty, 3, "MyMenu3", 0, false}, {"specialty", specialty, 4, "Menu", 0, false},
        {"mall", mall, 1, "MyMenu1", 0, false},           {"mall", mall, 2, "MyMenu", 0, true},
        {"mall", mall, 3, "Menu", 0, false},              {"sell", sell, 1, "MyMenu3", 0, false},
        {"soul", soul, 1, "MyMenu", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + " kind " + std::to_string(c.menuKind));
        PropsBox* box = c.make(c.menuKind);
        ASSERT_NE(box, nullptr);
        eng::Menu* menu = box->getMenu();
        // getMenu must hand back the very menu that holds the item, not merely one of the same
        // class.
        EXPECT_EQ(menu, box->menuItem->getParent());
        // The class names are C strings, so the contents have to be compared; EXPECT_EQ would
        // compare the pointers.
        EXPECT_STREQ(menu->describe(), c.menuClass);
        EXPECT_EQ(menu->getPosition(), eng::Point(0, 0));
        if (std::string(c.menuClass) == "Menu") {
            EXPECT_EQ(menu->getTouchPriority(), c.priority);
        }
        // The cast yields null for unrelated menu classes, which skips the check, so the
        // highPriority column has no effect on rows such as MyMenu1 or Menu.
        if (auto* own = dynamic_cast<MyMenu*>(menu)) {
            EXPECT_EQ(own->highPriority, c.highPriority);
        }
        if (auto* held = dynamic_cast<MyMenu5*>(menu)) {
            EXPECT_EQ(held->highPriority, c.highPriority);
        }
    }
}

TEST_F(PropsBoxTest, TreasureForSaleShowsPicturePriceAndQuantity) {
    // Id 920 borrows the picture of 620 but keeps its own name plate, so the picture number cannot
    // be derived from the id alone. The flag true selects the gold price plate; false selects the
    // coin plate, as the last cell shows.
    PropsBox* discounted = PropsBox::createProps(920, 1200, true, 1, 3);
    EXPECT_TRUE(shows(discounted, "OtherPic/PropPic/Prop620.png"));
    EXPECT_TRUE(shows(discounted, "OtherPic/PropNamePic/PropName920.png"));
    EXPECT_TRUE(shows(discounted, "OtherPic/PropNamePic/DaZheIcon.png"));
    EXPECT_TRUE(shows(discounted, "InterfaceUI/ControlPic/GoldBg.png"));
    eng::LabelTTF* price = labelWithText(discounted, "1200");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getColor(), eng::Color3B(0, 0, 0));
    EXPECT_FLOAT_EQ(price->getFontSize(), 24);
    // Works out to 8 - 48 / 15 = 4.8. The 2.0f keeps the division in floating point; with whole
    // numbers 48 / 15 would give 3 and the expected height would be 5.
    EXPECT_EQ(price->getPosition(), eng::Point(85, 8 - 24 * 2.0f / 15));
    ASSERT_NE(discounted->countLabel, nullptr);
    EXPECT_EQ(discounted->countLabel->getString(), "3");
    EXPECT_EQ(discounted->name, "灵符折");
    EXPECT_EQ(discounted->description, "\t打折灵符");

    // A price of -1 draws neither price plate, yet stays readable in the price field. A quantity
    // of 0 leaves countLabel null, so code that uses the label must check for it.
    PropsBox* chest = PropsBox::createProps(710, -1, false, 0, 0);
    EXPECT_TRUE(shows(chest, "OtherPic/PropPic/Prop700.png"));
    EXPECT_TRUE(shows(chest, "OtherPic/PropNamePic/DaZheIcon.png"));
    EXPECT_FALSE(shows(chest, "InterfaceUI/ControlPic/GoldBg.png"));
    EXPECT_FALSE(shows(chest, "InterfaceUI/ControlPic/coinBg.png"));
    EXPECT_EQ(chest->countLabel, nullptr);
    EXPECT_EQ(chest->price, -1);

    PropsBox* plain = PropsBox::createProps(110, 50, false, 0, 0);
    EXPECT_TRUE(shows(plain, "InterfaceUI/ControlPic/coinBg.png"));
    EXPECT_FALSE(shows(plain, "OtherPic/PropNamePic/DaZheIcon.png"));
    // This cell was also made with quantity 0, the value that left the chest above without a count
    // label, and settingQty must still store the new count.
    plain->settingQty(12000);
    EXPECT_EQ(plain->count, 12000);
}

TEST_F(PropsBoxTest, OwnedTreasureGreyedByItsCount) {
    struct Case {
        int id, count;
        bool gray;
        bool hasLabel;
        const char* label;
        bool enabled;
    };
    // With the grey flag, a count of 0 keeps the item enabled and shows an empty text for 700 but
    // "0" for 110 and 180, while a count of 3 disables it. A count of -1 gives no label and a
    // disabled item. Without the flag the item stays enabled, and 700 with count 0 has no label at
    // all.
    const Case cases[] = {
        {700, 0, true, true, "", true},  {110, 0, true, true, "0", true},  {180, 0, true, true, "0", true},
        {700, 3, true, true, "3", false}, {700, 3, false, true, "3", true}, {700, 0, false, false, "", true},
        {700, -1, true, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " x" + std::to_string(c.count) + (c.gray ? " grey" : ""));
        PropsBox* box = PropsBox::createPropsNum(c.id, c.count, 0, c.gray);
        EXPECT_EQ(box->menuItem->isEnabled(), c.enabled);
        EXPECT_EQ(box->menuItem->getPosition(), eng::Point(-7, -16));
        std::vector<BYGraySprite*> grey = testkit::findOfType<BYGraySprite>(box);
        EXPECT_EQ(grey.size(), c.gray ? 1u : 0u);
        // This has to be an assertion, since the lines below dereference the label whenever the
        // table says there is one.
        ASSERT_EQ(box->countLabel != nullptr, c.hasLabel);
        if (!c.hasLabel) continue;
        EXPECT_EQ(box->countLabel->getString(), c.label);
        EXPECT_EQ(box->countLabel->getAnchorPoint(), eng::Point(1, 0));
        // The anchor (1, 0) makes this the right edge of the label, at 126, so longer counts grow
        // to the left and stay inside the cell.
        EXPECT_FLOAT_EQ(box->countLabel->getPositionX(), -7 + 150 - 17);
    }
    PropsBox* small = PropsBox::createPropsNum(920, 1, 0, false);
    // Id 920 again uses the picture of 620, and here it is shrunk to 0.54 of its size.
    EXPECT_FLOAT_EQ(testkit::findByFrameName(small, "OtherPic/PropPic/Prop620.png")[0]->getScale(), 0.54f);
}

TEST_F(PropsBoxTest, SpecialtyShowsItsPlateAtItsOwnPlace) {
    PropsBox* box = PropsBox::createSpecialty(30, 300, false, 2, 4);
    EXPECT_TRUE(shows(box, "OtherPic/SpecialtyPic/Specialty30a.png"));
    EXPECT_TRUE(shows(box, "OtherPic/SpecialtyNamePic/SpecialtyName30.png"));
    std::vector<eng::Node*> plate = testkit::findByFrameName(box, "InterfaceUI/ControlPic/coinBg.png");
    // Exactly one plate is required before its position is read, which also rules out a second
    // plate drawn elsewhere.
    ASSERT_EQ(plate.size(), 1u);
    EXPECT_EQ(plate[0]->getPosition(), eng::Point(70, 9));
    EXPECT_NE(labelWithText(box, "300"), nullptr);
    EXPECT_EQ(box->countLabel->getString(), "4");
    EXPECT_EQ(box->name, "丝绸");
    EXPECT_EQ(box->description, "\t江南丝绸");
}

TEST_F(PropsBoxTest, SellCellComparesWhatTheCityPaysWithWhatWasPaid) {
    struct Case {
        int bought, sell, style;
        std::string boughtText;
        float boughtSize;
        const char* plate;
        eng::Color3B colour;
        float sellSize;
    };
    // The colour follows the sale price against the price paid: higher is green, lower is orange,
    // equal is white. Only a higher price gets the Y plate, so 500 against 500 still shows the K
    // plate. A paid price of 0 becomes a fixed text at size 18. Style 1 picks the plates ending in
    // 1, and the six-digit amounts drop from size 23 to 20.
    const Case cases[] = {
        {0, 300, 0, "系统赠送", 18, "InterfaceUI/ControlPic/SellCoinBgY.png", {33, 179, 22}, 23},
        {500, 400, 0, "500", 23, "InterfaceUI/ControlPic/SellCoinBgK.png", {255, 127, 0}, 23},
        {500, 500, 0, "500", 23, "InterfaceUI/ControlPic/SellCoinBgK.png", {255, 255, 255}, 23},
        {500, 600, 1, "500", 23, "InterfaceUI/ControlPic/SellCoinBgY1.png", {33, 179, 22}, 23},
        {150000, 120000, 1, numConver(150000), 20, "InterfaceUI/ControlPic/SellCoinBgK1.png", {255, 127, 0}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bought) + " -> " + std::to_string(c.sell));
        PropsBox* box = PropsBox::createSellSpecialty(30, c.bought, c.sell, false, c.style);
        EXPECT_EQ(box->price, c.sell);
        EXPECT_EQ(box->id, 30);
        // The sell cell leaves its name empty although its description is filled in from the same
        // id.
        EXPECT_EQ(box->name, "");
        EXPECT_EQ(box->description, "\t江南丝绸");
        EXPECT_TRUE(shows(box, c.style ? "InterfaceUI/ControlPic/BuyCoinBg1.png" : "InterfaceUI/ControlPic/BuyCoinBg.png"));
        EXPECT_TRUE(shows(box, c.plate));
        eng::LabelTTF* bought = labelWithText(box, c.boughtText);
        ASSERT_NE(bought, nullptr);
        EXPECT_FLOAT_EQ(bought->getFontSize(), c.boughtSize);
        eng::LabelTTF* sell = labelWithText(box, numConver(c.sell));
        ASSERT_NE(sell, nullptr);
        EXPECT_EQ(sell->getColor(), c.colour);
        EXPECT_FLOAT_EQ(sell->getFontSize(), c.sellSize);
        EXPECT_FALSE(shows(box, "InterfaceUI/ControlPic/TeIcon.png"));
    }
    // The loop above passes false for this flag in each row, so this is the one case where the
    // extra icon must appear.
    EXPECT_TRUE(shows(PropsBox::createSellSpecialty(30, 1, 2, true, 0), "InterfaceUI/ControlPic/TeIcon.png"));
}

TEST_F(PropsBoxTest, MallSpecialCountsDownItsPurchases) {
    PropsBox* box = PropsBox::createSpecialProps(110, 88, true, 2, 5, 5);
    EXPECT_EQ(box->menuItem->getAnchorPoint(), eng::Point(0.5f, 0.5f));
    EXPECT_TRUE(shows(box, "InterfaceUI/Mall/unitBg1.png"));
    EXPECT_TRUE(shows(box, "InterfaceUI/Mall/limitBg.png"));
    // The remaining-purchases label is found by its tag because its text changes with every
    // refresh.
    auto* left = dynamic_cast<eng::LabelTTF*>(box->getChildByTag(PropsBox::kRemainingLabelTag));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->getString(), "5/5");
    eng::LabelTTF* price = labelWithText(box, "88");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getAnchorPoint(), eng::Point(0, 0.5f));
    EXPECT_EQ(price->getColor(), eng::Color3B(139, 100, 50));

    box->remaining -= 1;
    // The refresh reads the remaining field, so that must be changed first. The check goes through
    // the pointer taken before the change, which means the existing label must be rewritten in
    // place, from 5/5 to 4/5, and not replaced by a new one.
    box->refreshReaminTime();
    EXPECT_EQ(left->getString(), "4/5");

    // With both limits at 0 no remaining label is created, and a price of -1 leaves out the unit
    // plate. The refresh at the end must therefore cope with a tag lookup that returns null.
    PropsBox* unlimited = PropsBox::createSpecialProps(110, -1, false, 1, 0, 0);
    EXPECT_EQ(unlimited->getChildByTag(PropsBox::kRemainingLabelTag), nullptr);
    EXPECT_FALSE(shows(unlimited, "InterfaceUI/Mall/unitBg2.png"));
    unlimited->refreshReaminTime();  // nothing to refresh
}

TEST_F(PropsBoxTest, SoulStoneShowsTheAdvanceMarkWhenSoulsSuffice) {
    UserInfo* player = UserInfo::shareSingleton();
    // The player is a shared singleton, so both lists are replaced here to make the soul totals
    // depend on this test's entries alone.
    player->cards = eng::Array::create();
    player->cards->addObject(entry({{"baseId", 150}, {"soul", 30}, {"level", 5}, {"experience", 40}, {"hierarchy", 1}}));
    player->universalSouls = eng::Array::create();
    eng::Dictionary* universal = entry({{"baseId", 830}, {"quantity", 20}});  // star 3, as card 150
    player->universalSouls->addObject(universal);

    // For a card's own stone the count comes from the player's card entry: 0 is passed in and 30
    // is shown. The mark counts universal souls of the same star too, so 30 + 20 = 50 is enough.
    PropsBox* enough = PropsBox::createLingShi(150, 0);
    EXPECT_EQ(enough->count, 30);
    EXPECT_EQ(enough->level, 5);
    EXPECT_EQ(enough->experience, 40);
    EXPECT_EQ(enough->hierarchy, 1);
    EXPECT_EQ(enough->star, 3);
    EXPECT_EQ(enough->description, "\t金甲卡牌灵石，可用来进阶或者升级该卡牌。");
    EXPECT_EQ(enough->countLabel->getString(), "30");
    EXPECT_NE(enough->getAdvanceMark(), nullptr);
    EXPECT_EQ(testkit::findByFrameName(enough, "InterfaceUI/ControlPic/Stars.png").size(), 3u);
    EXPECT_TRUE(shows(enough, "InterfaceUI/UpLevelPic/SoulIcon.png"));
    EXPECT_TRUE(shows(enough, "OtherPic/CardsHeadPic/h150.pvr.ccz"));

    // The list holds this same dictionary, so changing it here changes what the next cell reads.
    // The total is now 30 + 19 = 49, one too few for the mark.
    universal->setDouble(19, "quantity");
    PropsBox* short1 = PropsBox::createLingShi(150, 0);
    EXPECT_EQ(short1->getAdvanceMark(), nullptr);
    // 31 + 19 = 50 reaches the total again, and the refresh has to add the mark to a cell created
    // without one.
    short1->refreshLingShiStatus(31, 1);
    EXPECT_EQ(short1->countLabel->getString(), "31");
    EXPECT_NE(short1->getAdvanceMark(), nullptr);
    short1->refreshLingShiStatus(31, 2);  // a mark once shown stays
    EXPECT_EQ(short1->hierarchy, 2);
    EXPECT_EQ(testkit::findByFrameName(short1, "InterfaceUI/ControlPic/jinJieIcon.png").size(), 1u);

    // Id 820 is a universal stone rather than a card's, so its count is the argument itself and it
    // gets neither the soul icon nor a mark.
    PropsBox* stone = PropsBox::createLingShi(820, 7);
    EXPECT_EQ(stone->count, 7);
    EXPECT_EQ(stone->description, "\t二星卡牌通用灵石");
    EXPECT_TRUE(shows(stone, "OtherPic/PropPic/Prop820.png"));
    EXPECT_FALSE(shows(stone, "InterfaceUI/UpLevelPic/SoulIcon.png"));
    EXPECT_EQ(stone->getAdvanceMark(), nullptr);
}
