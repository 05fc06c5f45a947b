/*
 * Builds the announcement box in two steps whose order matters: addFrame creates the dimmed
 * background, the touch blocker and the panel, then addEntries hangs the scrolled list on the
 * panel_ that addFrame stored. The list itself takes two passes. The first creates the labels of
 * each notice and adds up their heights, because entries are placed from the top edge downwards
 * and that edge is only known once the total is. The second sets the positions and fills the list
 * layer, which then goes into the scroll view.
 */
#include "Frame/BulletinPromptBox.h"

#include <cstdio>
#include <vector>

#include "Frame/NumberedName.h"
#include "Other/ModalShape.h"
#include "Other/Layout.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ScrollView.h"

using eng::Point;
using eng::Size;

namespace {

// ---- Layout (design coordinates unless "on the panel") ----
constexpr unsigned char kDimOpacity = 150;
// Row 0 must stay the panel picture: addFrame fetches it by that index and attaches the close
// button and the list to it.
const std::vector<layout::Row> kFrame = {
    layout::picture("InterfaceUI/LogPic/ggdt.png", {345, 500}).inDesign(),
    layout::picture("InterfaceUI/LogPic/ggzs.png", {297, 480}, 2).inside(0),
};
const layout::Row kClose = layout::button("InterfaceUI/LogPic/ggqr0.png", "InterfaceUI/LogPic/ggqr1.png", {296, 73});  // on the panel
const layout::MenuPlacement kCloseMenu{5, -999};

const Size kListView{464, 476};
const Point kListOnPanel{66, 105};
constexpr int kListZ = 1;
constexpr int kListPriority = -9999;
// The list starts at offset 480 - height, so a list 1000 high starts at -520 and one 300 high at
// 180. This ties the top of the list, not its bottom, to a fixed place whatever the number of
// notices.
constexpr float kListTopOffset = 480;

constexpr const char* kBadgePicture = "InterfaceUI/LogPic/gglx%d.png";
constexpr int kFirstBadge = 1;
constexpr int kLastBadge = 4;
constexpr const char* kFont = "zt";
constexpr float kFontSize = 24;
constexpr float kTextWidth = 470;
const eng::Color3B kContentColour{128, 85, 34};
constexpr float kEntrySpacing = 100;  // counted once per notice in the list height
constexpr float kTitleIndent = 70;
constexpr float kTitleDrop = 14;
constexpr float kTitleGap = 20;
constexpr float kContentDrop = 10;
constexpr float kContentHeightShare = 0.8f;
constexpr float kContentWidthShare = 0.2f;

// The fixed width with height 0 leaves the label's height to the wrapped text, which addEntries
// then measures. The anchor (0, 1) makes each position the top left corner, so entries can be laid
// out downwards.
eng::LabelTTF* entryLabel(const std::string& text) {
    eng::LabelTTF* label =
        eng::LabelTTF::create(text, kFont, kFontSize, Size(kTextWidth, 0), eng::TextHAlignment::Left);
    label->setAnchorPoint(Point(0, 1));
    return label;
}

}  // namespace

// Answers an autoreleased box, or null when init fails. The failed box is deleted by hand because
// it has not been handed to autorelease yet.
BulletinPromptBox* BulletinPromptBox::createLayer(eng::Array* notices) {
    auto* box = new BulletinPromptBox();
    if (!box->init(notices)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool BulletinPromptBox::init(eng::Array* notices) {
    if (!eng::Layer::init()) return false;
    setContentSize(eng::Director::instance().winSize());
    addFrame();
    addEntries(notices);
    return true;
}

void BulletinPromptBox::onEnter() { eng::Layer::onEnter(); }

void BulletinPromptBox::addFrame() {
    addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, kDimOpacity)));
    // The full-window item swallows every touch below the box.
    eng::MenuItem* blocker = eng::MenuItem::createWithSize(eng::Director::instance().winSize());
    blocker->setAnchorPoint(Point(0, 0));
    blocker->setPosition(0, 0);
    eng::Menu* blockerMenu = eng::Menu::create(blocker);
    blockerMenu->setPosition(0, 0);
    addChild(blockerMenu);

    panel_ = layout::place(this, kFrame).get<eng::Sprite>(0);
    layout::place(panel_, {kClose}, kCloseMenu).get<eng::MenuItem>(0)->setTarget(this, &BulletinPromptBox::closeLayer);
}

// A null array counts as no notices and gives an empty list of height 0.
void BulletinPromptBox::addEntries(eng::Array* notices) {
    struct Entry {
        eng::LabelTTF* title;
        eng::LabelTTF* content;
        eng::Sprite* badge;
    };
    std::vector<Entry> entries;
    float height = 0;
    const std::size_t count = notices ? notices->count() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto* notice = notices->at<eng::Dictionary>(i);
        if (!notice) continue;
        // Numbered by the entries kept, not by i, so a skipped element leaves no gap in the tags:
        // if the second of three is no dictionary, the third becomes entry 2 with tags 2, 102 and
        // 1002.
        const int number = static_cast<int>(entries.size()) + 1;
        Entry entry{entryLabel(notice->stringForKey("title")), entryLabel(notice->stringForKey("content")), nullptr};
        entry.title->setTag(kTitleTagBase + number);
        entry.content->setTag(kContentTagBase + number);
        entry.content->setColor(kContentColour);
        const int importance = notice->intForKey("importance");
        // Badge pictures are named by the importance, 1 to 4. Any other value leaves the badge
        // null, and the second pass checks for that.
        if (importance >= kFirstBadge && importance <= kLastBadge) {
            entry.badge = eng::Sprite::create(numberedName(kBadgePicture, importance));
            entry.badge->setAnchorPoint(Point(0, 1));
            entry.badge->setTag(kBadgeTagBase + number);
        }
        height += static_cast<int>(entry.title->getContentSize().height) + kEntrySpacing +
                  static_cast<int>(entry.content->getContentSize().height);
        entries.push_back(entry);
    }

    listLayer_ = eng::Layer::create();
    listLayer_->setContentSize(Size(kListView.width, height));
    float y = height;
    for (const Entry& entry : entries) {
        if (entry.badge) {
            entry.badge->setPosition(0, y);
            listLayer_->addChild(entry.badge);
        }
        entry.title->setPosition(kTitleIndent, y - kTitleDrop);
        listLayer_->addChild(entry.title);
        const float below = y - static_cast<int>(entry.title->getContentSize().height) - kTitleGap;
        entry.content->setPosition(0, below - kContentDrop);
        listLayer_->addChild(entry.content);
        // The step down is computed separately from the height counted above. A title 28 high with
        // a content 120 high and 470 wide moves y by 28 + 20 + 96 + 94 = 238, while the first pass
        // counted 28 + 100 + 120 = 248. A change to the spacing of one pass does not carry over to
        // the other.
        y = below - kContentHeightShare * static_cast<int>(entry.content->getContentSize().height) -
            kContentWidthShare * entry.content->getContentSize().width;
    }

    scrollView_ = eng::ScrollView::create(kListView, listLayer_);
    scrollView_->setDirection(eng::ScrollViewDirection::Vertical);
    scrollView_->setTouchPriority(kListPriority);
    scrollView_->setPosition(kListOnPanel);
    scrollView_->setContentOffset(Point(0, kListTopOffset - height));
    panel_->addChild(scrollView_, kListZ);
}

void BulletinPromptBox::closeLayer(eng::Object*) {
    // Removing the box from its parent may drop the last reference to it, so it is held until this
    // method has returned.
    eng::KeepAlive alive(this);
    removeFromParent();
}
