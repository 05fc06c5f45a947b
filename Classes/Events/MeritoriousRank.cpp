/*
 * Shows a dimmed popup whose content comes from one request. init builds the frame and sends the
 * request; the reply reaches damageRankingCallBack, which writes the player's own rank and damage
 * and fills a scrolling list through addRow. The screen enters itself in the listener's registry
 * before sending and leaves it in the destructor. The callback can run again: it takes away the
 * nodes it made before, found by their tags, and builds new ones.
 */
#include "Events/MeritoriousRank.h"

#include <string>
#include <vector>

#include "Events/BossRewardTable.h"
#include "Events/BossRules.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/Saturating.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "Other/MyScrollView.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
const char* const kRankingTag = "maou!listRankings";
const char* const kScreen = "MeritoriousRank";
constexpr int kPopupPriority = -1, kTrophyPriority = -3, kNoticeZ = 99, kRewardTableZ = 99;
constexpr unsigned char kDim = 125;
constexpr float kViewWidth = 560, kViewHeight = 750;
const eng::Color3B kDamageColour{65, 65, 65};

// Indexes into frameRows, in the same order; init fetches the close button by kCloseRow.
enum FrameRow { kTitleRow, kOwnRow, kCloseRow };
std::vector<layout::Row> frameRows(const eng::Size& box) {
    return {
        layout::picture("InterfaceUI/BeelzebubComesPic/DamageRank.png", {box.width / 2, box.height - 15}, 1,
                        layout::kNoTag, {0.5f, 1}),
        layout::picture("InterfaceUI/BeelzebubComesPic/myMeritorious.png", {280, 820}, 1),
        layout::button("InterfaceUI/ControlPic/Close2Bt1.png", "InterfaceUI/ControlPic/Close2Bt2.png",
                       {box.width - 15, box.height - 5}, 0, layout::kNoTag, {1, 1}),
    };
}
std::vector<layout::Row> trophyRows() {
    return {layout::button("InterfaceUI/BeelzebubComesPic/TrophyList0.png", "InterfaceUI/BeelzebubComesPic/TrophyList1.png",
                           {570, 790})};
}

void addPicture(eng::Node* parent, const std::string& file, const eng::Point& at, float scale = 1) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    sprite->setScale(scale);
    sprite->setPosition(at);
    parent->addChild(sprite);
}
// Text goes in at z 1 so that it stays above a row's pictures, and the label is returned so the
// caller can tag or colour it.
eng::LabelTTF* addText(eng::Node* parent, const std::string& text, float size, const eng::Point& at) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", size);
    label->setPosition(at);
    parent->addChild(label, 1);
    return label;
}
}  // namespace

MeritoriousRank* MeritoriousRank::create() { return eng::makeAutoreleased<MeritoriousRank>(); }

MeritoriousRank::~MeritoriousRank() {
    // Takes back the entry that sendDamageRankingRequest filled with this, so that the registry
    // does not point at a destroyed screen.
    ScreenRegistry::leave(listener()->registry.meritoriousRank, this);
    listener()->removeTexturesScheduler();
}

bool MeritoriousRank::init() {
    if (!eng::Layer::init()) return false;
    InfoScrollbar::addTo(this, kNoticeZ);
    const eng::Size w = eng::Director::instance().winSize();
    addChild(eng::LayerColor::create({0, 0, 0, kDim}, w.width, w.height));
    ModalShape::addBlocker(this, kPopupPriority);
    background_ = eng::Sprite::create("InterfaceUI/ControlPic/popBg.png");
    background_->setPosition({w.width / 2, w.height / 2});
    addChild(background_, 1);
    // The title and the close button are placed from the box's upper edge, so they follow the
    // picture's size.
    const eng::Size box = background_->getContentSize();
    const layout::Placed frame = layout::place(background_, frameRows(box), layout::MenuPlacement(2, kPopupPriority));
    frame.get<eng::MenuItem>(kCloseRow)->setTarget(this, &MeritoriousRank::closeButtonAfter);
    const layout::Placed trophy = layout::place(background_, trophyRows(), layout::MenuPlacement(2, kTrophyPriority));
    trophy.get<eng::MenuItem>(0)->setTarget(this, &MeritoriousRank::clickTrophyListAfter);
    // Sent last: the reply is drawn into background_, which has to exist by then.
    sendDamageRankingRequest();
    return true;
}

void MeritoriousRank::sendDamageRankingRequest() {
    // Registered before the request goes out, so the reply has a screen to go to.
    listener()->registry.meritoriousRank = this;
    listener()->sendRequest(serverUrl_str + kRankingTag, kRankingTag, false);
}

void MeritoriousRank::damageRankingCallBack(eng::Dictionary* reply) {
    // A null reply leaves the old ranking on show.
    if (!reply || !background_) return;
    // A second reply replaces what the first showed.
    for (int tag : {kOwnRankTag, kOwnDamageTag, kRowsViewTag})
        if (eng::Node* old = background_->getChildByTag(tag)) old->removeFromParent();
    // A missing number counts as 0, and one beyond int's range is held at the limit instead of
    // overflowing.
    ownRank_ = Saturating::fromDouble<int>(bossrules::replyNumber(reply, "myRanking", 0, kScreen));
    ownDamage_ = Saturating::fromDouble<int>(bossrules::replyNumber(reply, "myBeatedBlood", 0, kScreen));
    addText(background_, std::to_string(ownRank_), 26, ZCPP({460, 823}, 26, "Arial"))->setTag(kOwnRankTag);
    addText(background_, std::to_string(ownDamage_), 26, ZCPP({255, 823}, 26, "Arial"))->setTag(kOwnDamageTag);

    // Bad entries are dropped before anything is counted, so they leave no gap and the shown
    // places stay consecutive.
    std::vector<const eng::Dictionary*> entries;
    if (const auto* rankings = reply->get<eng::Array>("rankings")) {
        for (const auto& item : *rankings)
            if (const auto* entry = dynamic_cast<const eng::Dictionary*>(item.get())) entries.push_back(entry);
    } else {
        eng::log("MeritoriousRank: the reply has no \"rankings\" list");
    }
    const int count = static_cast<int>(entries.size());
    eng::Layer* content = eng::Layer::create();
    content->setContentSize({kViewWidth, count * kRowHeight});
    for (int i = 0; i < count; ++i) addRow(content, entries[i], i, count);
    MyScrollView* view = MyScrollView::create({kViewWidth, kViewHeight}, content);
    view->setDirection(kMyScrollViewDirectionVertical);
    view->setPosition({0, 35});
    view->setDelegate(this);
    // Lines the top of the content up with the top of the view: ten rows are 1600 high, giving
    // -850, and three rows are 480, giving 270, so a short list also starts at the top.
    view->setContentOffset({0, kViewHeight - count * kRowHeight}, false);
    background_->addChild(view, 1, kRowsViewTag);
}

void MeritoriousRank::addRow(eng::Node* content, const eng::Dictionary* entry, int index, int count) {
    // The first entry is highest: of three rows, index 0 stands at 320 and index 2 at 0.
    const float y = (count - 1 - index) * kRowHeight;
    addPicture(content, "InterfaceUI/BeelzebubComesPic/scpmBox.png", {125, y + 20});
    if (index < 3)
        addPicture(content, "InterfaceUI/BeelzebubComesPic/rankBZ1.png", {53, y + 73});
    else
        addPicture(content, "InterfaceUI/BeelzebubComesPic/rankBZ2.png", {53, y + 71});
    // The place comes from the entry's position in the reply, not from a field, so the server's
    // order decides it.
    addText(content, std::to_string(index + 1), 26, {53, y + 75});
    // The key's presence alone marks the killing blow; its value is not read.
    if (entry->hasKey("lastAttack")) addPicture(content, "InterfaceUI/BeelzebubComesPic/zhyj.png", {108, y + 75});
    addPicture(content, "OtherPic/CardsHeadPic/h" + std::to_string(entry->intForKey("head")) + ".pvr.ccz", {99, y + 22}, 0.8f);
    addPicture(content, "ImmortalWitsPic/headBox1.png", {92, y + 14}, 0.95f);
    addPicture(content, "ImmortalWitsPic/lvbox1.png", {198, y + 126});
    addText(content, std::to_string(entry->intForKey("level")), 20, {199, y + 128});
    addPicture(content, "InterfaceUI/ControlPic/nameBg.png", {87, y - 12});
    addText(content, entry->stringForKey("nickName"), 20, {155, y + 5});
    addText(content,
            "伤害:" + std::to_string(entry->intForKey("beatedNum")) + "次    " + std::to_string(entry->intForKey("beatedBlood")),
            26, {230, y + 60})
        ->setColor(kDamageColour);
}

void MeritoriousRank::closeButtonAfter(eng::Object*) { removeFromParent(); }

void MeritoriousRank::clickTrophyListAfter(eng::Object*) {
    if (BossRewardTable* table = BossRewardTable::create()) addChild(table, kRewardTableZ);
}

void MeritoriousRank::deleteMeritoriousReward(eng::Object* sender) {
    // Removes the node passed as sender itself, not its parent.
    if (auto* node = dynamic_cast<eng::Node*>(sender)) node->removeFromParent();
}
