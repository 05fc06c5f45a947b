/*
 * Shared frame and exit for the illustration books. A book calls build first and keeps the close
 * button it returns, adds the blank sinks once it knows its list height, and hands both list and
 * button to backToBoard when it closes. No state is held here: everything made becomes a child of
 * the book passed in.
 */
#include "Cards/IllustrationsFrame.h"

#include "Frame/MyListener.h"
#include "Other/InfoScrollbar.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

namespace {
using layout::button;
using layout::picture;
using Origin = layout::Row::Origin;

const char* const kBackground = "InterfaceUI/SettingPic/introduceBg.png";
enum FrameRow { kTitleRow, kLeftSideRow, kRightSideRow, kCloseRow };
// The order must match FrameRow, because build picks the title and the close button by index. The
// title's file is empty here and is filled in for each book.
const std::vector<layout::Row> kFrameRows = {
    picture("", {150, 57}).fromTopLeft(),
    picture("InterfaceUI/SettingPic/beijing2.png", {0, 0}, 0, layout::kNoTag, {0, 0}),
    picture("InterfaceUI/SettingPic/beijing1.png", {layout::kDesignWidth / 2, 0}, 0, layout::kNoTag, {1, 0})
        .fromBottomCentre(),
    button("InterfaceUI/SettingPic/closeBt1.png", "InterfaceUI/SettingPic/closeBt2.png", {60, 50}).fromTopRight(),
};
constexpr float kSinkBaseWidth = 65;
constexpr float kCrossFade = 0.2f;
}  // namespace

eng::MenuItem* IllustrationsFrame::build(eng::Layer* book, const Look& look, eng::MenuItem::Callback onClose) {
    MyListener* listener = MyListener::sharedListener();
    // No wallet bar here: the gains must not refresh one that is gone.
    listener->registry.coinAnGoldLayer = nullptr;
    // The bar shows itself only while notices are left to show.
    book->addChild(InfoScrollbar::create(), kNoticeZ);

    const eng::Size window = eng::Director::instance().winSize();
    eng::Sprite* background = eng::Sprite::create(kBackground);
    background->setPosition({window.width / 2, window.height / 2});
    const eng::Size size = background->getContentSize();
    // A picture without a size would make the scale a division by zero, so it stays unscaled.
    if (size.width > 0 && size.height > 0) {
        background->setScaleX(window.width / size.width);
        background->setScaleY(window.height / size.height);
    }
    book->addChild(background);

    // Works on a copy, so one book's title never lands in the shared table.
    std::vector<layout::Row> rows = kFrameRows;
    rows[kTitleRow] = rows[kTitleRow].withFile(look.title);
    const layout::Placed frame = layout::place(book, rows, layout::MenuPlacement(kCloseMenuZ));
    layout::place(book, look.rows);
    auto* close = frame.get<eng::MenuItem>(kCloseRow);
    close->setCallback(std::move(onClose));
    return close;
}

void IllustrationsFrame::addBlankSinks(eng::Layer* book, float height, const eng::MenuItem::Callback& onTouch) {
    book->removeChildByTag(kSinkMenuTag, true);
    const eng::Size window = eng::Director::instance().winSize();
    // Half of what the window has beyond the design width, plus the base: a window 100 wider gives
    // 50 + 65 = 115 for each sink.
    const eng::Size size{(window.width - layout::kDesignWidth) / 2 + kSinkBaseWidth, height};
    eng::MenuItem* left = eng::MenuItem::createWithSize(size, onTouch);
    left->setAnchorPoint({0, 0});
    left->setPosition({0, 0});
    eng::MenuItem* right = eng::MenuItem::createWithSize(size, onTouch);
    right->setAnchorPoint({1, 0});
    right->setPosition({window.width, 0});
    eng::Menu* sinks = eng::Menu::create(left, right);
    sinks->setPosition({0, 0});
    book->addChild(sinks, 1, kSinkMenuTag);
}

void IllustrationsFrame::backToBoard(eng::Node* list, eng::MenuItem* closeButton) {
    // The list goes before the texture purge below, since pictures it still holds would count as
    // in use.
    if (list) list->removeFromParentAndCleanup(true);
    if (closeButton) closeButton->setEnabled(false);
    MyListener* listener = MyListener::sharedListener();
    listener->removeMyUnusedTextures();
    eng::Scene* board = listener->links.boardMapScene ? listener->links.boardMapScene() : nullptr;
    if (board) eng::Director::instance().replaceSceneWithFade(board, kCrossFade);
}
