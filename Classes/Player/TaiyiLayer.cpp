/*
 * Shows the wanted specialties as a grid of boxes on sideways pages. init() builds the frame,
 * registers the layer and sends the request; getRequireDate takes the reply and replaces the whole
 * list. When a drag ends, scrollViewMoveOver settles the list on one page, with donatePage_ and
 * pages_ as the shared paging state.
 */
#include "Player/TaiyiLayer.h"

#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Other/MyScrollView.h"
#include "Other/ScreenExits.h"
#include "Player/ProfileDialogParts.h"
#include "Player/ProfileRules.h"
#include "engine/base/Log.h"
#include "engine/core/Sprite.h"

namespace {

const char* const kPanel = "InterfaceUI/UserPic/DonatePic/beijing.png";
const char* const kTitle = "InterfaceUI/UserPic/DonatePic/title.png";
const char* const kBox = "InterfaceUI/ControlPic/PropsBox0.png";
const char* const kSpecialty = "OtherPic/SpecialtyPic/Specialty%da.png";
const char* const kSpecialtyName = "OtherPic/SpecialtyNamePic/SpecialtyName%d.png";
const eng::Size kViewSize{430, 420};
const eng::Point kViewAt{13, 22};
// Columns start at x 8, 154 and 300 within a page, rows at y 295, 155 and 15.
constexpr float kFirstX = 8, kFirstY = 295, kColumnStep = 146, kRowStep = 140, kBoxScale = 0.8f, kNameBelowTop = 12;
constexpr int kViewZ = 3, kBoxZ = 3, kNameZ = 4;
}  // namespace

TaiyiLayer* TaiyiLayer::create() { return eng::makeAutoreleased<TaiyiLayer>(); }

// Covers a dialog destroyed without removeLayer, for example along with its parent.
TaiyiLayer::~TaiyiLayer() { ScreenRegistry::leave(listener()->registry.taiyiLayer, this); }

bool TaiyiLayer::init() {
    if (!eng::Layer::init()) return false;
    panel_ = profileparts::addDialogFrame(this, kPanel, kTitle, eng::bindWeak(this, &TaiyiLayer::removeLayer)).panel;
    requireDate();
    return true;
}

void TaiyiLayer::requireDate() {
    // Set before the request goes out, so the entry is in place when a reply comes.
    listener()->registry.taiyiLayer = this;
    screenexits::sendToGameServer(kWantedTag, false);
}

void TaiyiLayer::getRequireDate(eng::Dictionary* reply) {
    if (!reply) return;
    const std::string message = reply->stringForKey("message");
    if (!message.empty()) {
        listener()->addPopBox(message);
        return;
    }
    const eng::Array* ids = reply->get<eng::Array>("unfilledSpecialIds");
    if (!ids) {
        eng::log("捐献: 回复缺少 unfilledSpecialIds, 列表不变");
        return;
    }
    // Each early return above leaves the old list on screen; it goes only once the new ids are in
    // hand. view_ and content_ are both pointed at the new list below.
    if (view_) view_->removeFromParent();
    const int n = static_cast<int>(ids->count());
    pages_ = ProfileRules::pagesOf(n, ProfileRules::kSpecialtiesPerPage);
    donatePage_ = 0;
    eng::Layer* content = eng::Layer::create();
    // The width is a whole number of pages, so a partly filled last page can still be scrolled
    // fully into view.
    content->setContentSize(eng::Size(static_cast<float>(pages_ * ProfileRules::kDonatePageWidth), kViewSize.height));
    view_ = MyScrollView::create(kViewSize, content);
    view_->setDirection(kMyScrollViewDirectionHorizontal);
    view_->setAnchorPoint(eng::Point(0, 0));
    view_->setBounceable(false);
    view_->setDelegate(this);
    view_->setPosition(kViewAt);
    panel_->addChild(view_, kViewZ);
    content_ = content;

    float x = kFirstX, y = kFirstY;
    int page = 0;
    // i counts from 1 so that the modulo tests fire after the third and ninth box. After i = 3 the
    // next box is at x 8, y 155; after i = 9 the row step gives y -125, which the page step at
    // once replaces with 295 at the start of page 1.
    for (int i = 1; i <= n; ++i) {
        const eng::Object* value = ids->objectAtIndex(static_cast<std::size_t>(i - 1));
        const int id = eng::readInt(value);
        if (id <= 0) eng::log("捐献: 第 %d 个特产 id 不是正数", i);
        eng::Sprite* box = eng::Sprite::create(kBox);
        box->setAnchorPoint(eng::Point(0, 0));
        box->setScale(kBoxScale);
        box->setPosition(x, y);
        // The id doubles as the tag by which box() finds the node.
        content->addChild(box, kBoxZ, id);
        // This is the unscaled size: picture and name are placed in the box's own space and shrink
        // with it.
        const eng::Size size = box->getContentSize();
        eng::Sprite* picture = eng::Sprite::create(numberedName(kSpecialty, id));
        picture->setPosition(size.width / 2, size.height / 2);
        box->addChild(picture, kBoxZ);
        eng::Sprite* name = eng::Sprite::create(numberedName(kSpecialtyName, id));
        name->setPosition(size.width / 2, size.height - kNameBelowTop);
        box->addChild(name, kNameZ);
        if (i % 3 != 0) {
            x += kColumnStep;
        } else {
            y -= kRowStep;
            x = static_cast<float>(page * ProfileRules::kDonatePageWidth) + kFirstX;
        }
        if (i % ProfileRules::kSpecialtiesPerPage == 0) {
            ++page;
            x = static_cast<float>(page * ProfileRules::kDonatePageWidth) + kFirstX;
            y = kFirstY;
        }
    }
}

eng::Node* TaiyiLayer::box(int specialtyId) const { return content_ ? content_->getChildByTag(specialtyId) : nullptr; }

void TaiyiLayer::scrollViewMoveOver(MyScrollView* view) {
    if (!view) return;
    const int x = static_cast<int>(view->getContentOffset().x);
    // The page before the drag is passed in as the reference and then overwritten with the one to
    // settle on.
    donatePage_ = ProfileRules::donatePageAfterDrag(x, donatePage_, pages_);
    view->setContentOffset(eng::Point(static_cast<float>(donatePage_ * ProfileRules::kDonatePageWidth), 0), true);
}

void TaiyiLayer::removeLayer(eng::Object*) {
    // Removal can drop the last reference to the layer, so it is held until this method returns.
    eng::KeepAlive alive(this);
    ScreenRegistry::leave(listener()->registry.taiyiLayer, this);
    removeFromParent();
}
