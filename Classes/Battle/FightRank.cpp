// The duel ranking: tabs, the server's list and the own row.
#include "Battle/FightRank.h"

#include <string>
#include <vector>

#include "Battle/DuelPopupReply.h"
#include "Battle/DuelPopupRules.h"
#include "Battle/HallWallet.h"
#include "Battle/ImmortalAssembly.h"
#include "Frame/GlobalNodeHelpers.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/VelaSFSListener.h"
#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "Other/MyScrollView.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {

const eng::Color3B kRowText{76, 46, 33};
// The view is the screen height less 243 and stands at y 36, so its top lies 207 below the
// screen's top, 5 points under the dividing line at 202.
constexpr float kRowFont = 26, kListTop = 243, kListBottom = 36;
const eng::Point kCorner{0, 0};

// The close button and the three tabs, in one menu at z 1.
std::vector<layout::Row> frameButtons(const eng::Size& w) {
    return {
        layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png",
                       {w.width - 45, w.height - 45}),
        layout::button("ImmortalWitsPic/integral0.png", "ImmortalWitsPic/integral1.png", {0.2f * w.width, w.height - 179},
                       0, FightRank::kTabTags[0]),
        layout::button("ImmortalWitsPic/integral2.png", "ImmortalWitsPic/integral3.png", {0.5f * w.width, w.height - 179},
                       0, FightRank::kTabTags[1]),
        layout::button("ImmortalWitsPic/integral4.png", "ImmortalWitsPic/integral5.png", {0.8f * w.width, w.height - 179},
                       0, FightRank::kTabTags[2]),
    };
}
// Indexes into the result of frameButtons, so they follow its order: the close button first, then
// tabs up to the end. A button added after the tabs would be wired as a tab by init.
enum FrameRow { kCloseRow, kFirstTabRow };

// One row, from the row's base line; x from the row's left edge x0.
enum RowPart { kStripRow, kHeadRow, kHeadBoxRow };
const char* const kOwnStrip = "ImmortalWitsPic/phzjDK.png";
const char* const kOtherStrip = "ImmortalWitsPic/phbrDK.png";
// Offsets from the row's base point. The rank is placed by its centre, so one and three digits
// both sit around x 30; the other parts are placed by their corner.
const eng::Point kStripAt{130, 20}, kHeadAt{74, 12}, kHeadBoxAt{66, 4}, kRankAt{30, 75}, kNameAt{230, 70},
    kScoreAt{230, 38};
constexpr float kHeadScale = 0.8f, kHeadBoxScale = 0.95f;

// The keys a ranker row should carry; a missing one is logged and its text left empty.
const char* const kRankerKeys[] = {"id", "rank", "title", "head", "server", "nickname"};

eng::Point plus(const eng::Point& a, const eng::Point& b) { return {a.x + b.x, a.y + b.y}; }
}  // namespace

FightRank* FightRank::create() { return eng::makeAutoreleased<FightRank>(); }

// Counterpart of the registration in init.
FightRank::~FightRank() { ScreenRegistry::leave(listener()->registry.fightRank, this); }

bool FightRank::init() {
    if (!eng::Layer::init()) return false;
    listener()->registry.fightRank = this;
    const eng::Size w = eng::Director::instance().winSize();
    ModalShape::addBlocker(this, 0);
    global_createBg_title(this, "InterfaceUI/ControlPic/InterfaceBg1.png", "ImmortalWitsPic/rankPK.png");
    layout::place(this, {layout::picture("InterfaceUI/ControlPic/line.png", {w.width / 2, w.height - 202}, 1)});
    const layout::Placed buttons = layout::place(this, frameButtons(w), layout::MenuPlacement(1));
    tabs_ = buttons.menu;
    buttons.get<eng::MenuItem>(kCloseRow)->setTarget(this, &FightRank::closeButtonAfter);
    // Each remaining button is a tab, and its tag is the ranking type that requestData sends.
    for (std::size_t row = kFirstTabRow; row < buttons.nodes.size(); ++row)
        buttons.get<eng::MenuItem>(row)->setTarget(this, &FightRank::requestData);
    // Holds nothing but the list, so a new reply can clear it without touching the frame, the tabs
    // or the close button.
    container_ = eng::Layer::create();
    container_->setPosition({0, 0});
    addChild(container_, 1);
    // Opens on the first tab through the same path as a tap. It needs tabs_ set already, as
    // requestData looks there for the previous tab.
    requestData(buttons.at(kFirstTabRow));
    return true;
}

// Found by tag on each call, so no pointer to a view that has been replaced is kept.
eng::Node* FightRank::listView() const { return container_->getChildByTag(kListViewTag); }

void FightRank::requestData(eng::Object* sender) {
    auto* tab = dynamic_cast<eng::MenuItem*>(sender);
    if (!tab) return;
    // Set before the check for the current tab, so tapping that tab again leaves it highlighted
    // without sending a second request.
    tab->selected();
    // currentType_ starts at 0, which is no tab's tag, so the first call from init passes.
    if (tab->getTag() == currentType_) return;
    if (auto* previous = dynamic_cast<eng::MenuItem*>(tabs_->getChildByTag(currentType_))) previous->unselected();
    currentType_ = tab->getTag();
    eng::Dictionary* params = eng::Dictionary::create();
    params->setObject(eng::Integer::create(currentType_), "type");
    VelaSFSListener::sharedListener()->sendSFSExtensionMessage("room.getFighterRank", params);
}

void FightRank::closeButtonAfter(eng::Object*) { removeFromParent(); }

void FightRank::rankDateCallBack(eng::Dictionary* event) {
    eng::Dictionary* params = DuelPopupReply::accepted(event, {"rankers"}, nullptr, "对战排行");
    // Without accepted parameters the list on display stays as it is.
    if (!params) return;
    const eng::Array* rankers = params->get<eng::Array>("rankers");
    if (!rankers) {
        eng::log("对战排行: 回复的 rankers 不是列表, 列表不变");
        return;
    }
    // Cleared only once the reply is known to hold a list. An empty ranking therefore leaves no
    // view, and listView gives null.
    container_->removeAllChildren();
    const int n = static_cast<int>(rankers->count());
    if (n < 1) return;

    const eng::Size w = eng::Director::instance().winSize();
    const float viewHeight = w.height - kListTop;
    const float contentHeight = duelpopups::kRankRowHeight * static_cast<float>(n);
    // Whole rows only: on a screen 960 points high the view is 717 high, and 717 / 150 gives 4.
    const int visible = static_cast<int>(viewHeight / duelpopups::kRankRowHeight);
    eng::Layer* content = eng::Layer::create();
    content->setContentSize({w.width, contentHeight});
    MyScrollView* view = MyScrollView::create({w.width, viewHeight}, content);
    view->setDirection(kMyScrollViewDirectionVertical);
    view->setDelegate(this);
    view->setPosition({0, kListBottom});
    container_->addChild(view, 1, kListViewTag);
    // Brings the first row to the top of the view. In a view 717 high, 10 rows take 1500 and give
    // -783; 3 rows take 450 and give 267, which keeps a short list at the top, not the bottom.
    view->setContentOffset({0, viewHeight - contentHeight});

    ImmortalAssembly* hall = HallWallet::hall();
    // Stands in for entries that are not dictionaries, so the row count and the positions worked
    // out from n still hold.
    const eng::Dictionary* empty = eng::Dictionary::create();
    for (int g = 0; g < n; ++g) {
        const auto* ranker = dynamic_cast<const eng::Dictionary*>(rankers->objectAtIndex(static_cast<std::size_t>(g)));
        if (!ranker) {
            eng::log("对战排行: 第 %d 行不是字典, 以空行显示", g);
            ranker = empty;
        }
        // Without a hall, or without an id in the entry, no row counts as the player's own.
        const bool own = hall && ranker->hasKey("id") && ranker->intForKey("id") == hall->fighterId;
        // y grows upwards, so the first entry gets the highest place: of 10 rows, entry 0 lies at
        // 1350 and entry 9 at 0.
        addRow(content, ranker, duelpopups::kRankRowHeight * static_cast<float>(n - 1 - g), own);
        if (!own) continue;
        // Without a value the list keeps the offset set above, with its first row at the top.
        if (const std::optional<float> offset = duelpopups::ownRowOffset(n, g, visible)) view->setContentOffset({0, *offset});
    }
}

void FightRank::addRow(eng::Node* content, const eng::Dictionary* ranker, float y, bool own) const {
    for (const char* key : kRankerKeys)
        if (!ranker->hasKey(key)) eng::log("对战排行: 一行缺少 %s, 以空文字显示", key);
    // Centres the design width on the actual screen, then steps in 40 points; when the two widths
    // are equal, rows start at x 40.
    const float x0 = (eng::Director::instance().winSize().width - layout::kDesignWidth) / 2 + 40;
    const eng::Point base{x0, y};
    // The order must match RowPart, because the placed nodes are fetched by those indexes.
    std::vector<layout::Row> pictures = {
        layout::picture(own ? kOwnStrip : kOtherStrip, plus(base, kStripAt), 0, layout::kNoTag, kCorner),
    };
    const std::string head = ranker->hasKey("head") ? numberedName("OtherPic/CardsHeadPic/h%d.pvr.ccz", ranker->intForKey("head")) : "";
    if (!head.empty()) {
        pictures.push_back(layout::picture(head.c_str(), plus(base, kHeadAt), 1, layout::kNoTag, kCorner));
        pictures.push_back(layout::picture("ImmortalWitsPic/headBox1.png", plus(base, kHeadBoxAt), 2, layout::kNoTag, kCorner));
    }
    const layout::Placed placed = layout::place(content, pictures);
    // The head and its box exist only when a head name was built, so their indexes are valid only
    // under this same condition.
    if (!head.empty()) {
        placed.at(kHeadRow)->setScale(kHeadScale);
        placed.at(kHeadBoxRow)->setScale(kHeadBoxScale);
    }

    const std::string rank = ranker->hasKey("rank") ? std::to_string(ranker->intForKey("rank")) : "";
    const std::string title = ranker->hasKey("title") ? VelaSFSListener::levelConvertTitle(ranker->intForKey("title")) : "";
    const std::string name =
        "[" + title + "]" + ranker->stringForKey("server") + "." + ranker->stringForKey("nickname");
    const std::string score = "积分：" + std::to_string(duelpopups::rankerScore(ranker));
    struct Text {
        // A reference to one of the strings built above, which live until the loop is done.
        const std::string& text;
        eng::Point at;
        eng::Point anchor;
    };
    for (const Text& t : {Text{rank, kRankAt, layout::kCentre}, Text{name, kNameAt, kCorner}, Text{score, kScoreAt, kCorner}}) {
        eng::LabelTTF* label = eng::LabelTTF::create(t.text, "Arial", kRowFont);
        label->setColor(kRowText);
        label->setAnchorPoint(t.anchor);
        label->setPosition(plus(base, t.at));
        // At z 3 the texts lie above the strip at 0, the head at 1 and its box at 2.
        content->addChild(label, 3);
    }
}
