/*
 * Copies a shop's goods out of a reply, lays them out as tappable boxes in a horizontal scroll
 * view, and handles a tap on one. The good's id ties the steps together: it is read from the
 * copied entry, becomes the box's tag, and is what choose compares and stores. The caller keeps
 * both the copied list and the chosen id, so nothing is remembered here between calls.
 */
#include "Other/ExchangeGoodsGrid.h"

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/TableRow.h"
#include "Other/ExchangeGoodCell.h"
#include "Other/ExchangeGoods.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "engine/base/Log.h"
#include "engine/core/Layer.h"

std::vector<int> ExchangeGoodsGrid::copyGoods(const eng::Array* list, eng::Array* goods) {
    std::vector<int> skipped;
    // Emptied first, so a null list leaves no goods from an earlier reply.
    goods->removeAllObjects();
    for (std::size_t k = 0; list && k < list->count(); ++k) {
        const auto* entry = list->at<eng::Dictionary>(k);
        if (!entry || !entry->hasKey("goodId") || !entry->hasKey("pointForExchange")) {
            // Rows count from 1 in the reply's own order. A skipped row leaves no gap in `goods`,
            // so later indexes there no longer match the reply's.
            skipped.push_back(static_cast<int>(k) + 1);
            continue;
        }
        eng::Dictionary* good = eng::Dictionary::create();
        good->setObject(eng::Integer::create(entry->intForKey("pointForExchange")), "pointForExchange");
        good->setObject(eng::Integer::create(entry->intForKey("goodId")), "goodId");
        goods->addObject(good);
    }
    return skipped;
}

MyScrollView* ExchangeGoodsGrid::add(eng::Node* shop, const eng::Array* goods, const eng::Point& corner, int viewTag,
                                     MyScrollViewDelegate* delegate, const eng::Color3B& priceColour,
                                     eng::MenuItem::Callback onChoose) {
    const int n = static_cast<int>(goods->count());
    auto* container = eng::Layer::create();
    container->setContentSize({ExchangeGoods::gridWidth(n), ExchangeGoods::kPageHeight});
    MyScrollView* view = MyScrollView::create({ExchangeGoods::kPageWidth, ExchangeGoods::kPageHeight}, container);
    view->setDirection(kMyScrollViewDirectionHorizontal);
    view->setPosition(corner);
    view->setDelegate(delegate);
    view->highPriority = true;
    shop->addChild(view, 1, viewTag);

    auto* menu = eng::makeAutoreleased<MyMenu>();
    menu->highPriority = true;
    layout::menuAtOrigin(menu);
    const eng::Rect shown = view->getViewRect();
    // The menu gets the view's visible rectangle in whole units; the casts drop any fraction.
    menu->settingVisibleRect(static_cast<int>(shown.origin.x), static_cast<int>(shown.origin.y),
                             static_cast<int>(shown.size.width), static_cast<int>(shown.size.height));
    view->addChild(menu, 1);

    // Asked for the same n as the loop below, so each good has a place at its own index.
    const std::vector<eng::Point> places = ExchangeGoods::gridPlaces(n);
    for (int k = 0; k < n; ++k) {
        const auto* good = goods->at<eng::Dictionary>(static_cast<std::size_t>(k));
        ExchangeGoodCell::add(container, menu, good->intForKey("goodId"), good->intForKey("pointForExchange"),
                              places[static_cast<std::size_t>(k)], priceColour, onChoose);
    }
    return view;
}

bool ExchangeGoodsGrid::choose(eng::MenuItem* box, int& chosen) {
    // Comes before the test for the same good, so a box tapped twice stays highlighted as well.
    box->selected();
    const int goodId = box->getTag();
    if (goodId == chosen) return false;
    // A `chosen` of 0 means no box yet. The earlier box is found among the tapped one's siblings
    // by its tag, so both must share a parent.
    if (chosen != 0 && box->getParent()) {
        if (auto* previous = dynamic_cast<eng::MenuItem*>(box->getParent()->getChildByTag(chosen))) previous->unselected();
    }
    chosen = goodId;
    return true;
}

void ExchangeGoodsGrid::showCardDetail(eng::Node* parent, int goodId, int z) {
    const int cardType = ExchangeGoods::offsetId(goodId);
    if (!findRow(cardGlobal_array.get(), cardType)) {
        eng::log("积分商店：卡牌 %d 不在卡牌表中，不显示详情", cardType);
        return;
    }
    ScreenLinks& links = MyListener::sharedListener()->links;
    // An unset link or a null answer from it simply adds no popup.
    if (eng::Node* popup = links.cardDetail ? links.cardDetail(cardType, 0, 0) : nullptr) {
        popup->setPosition(0, 0);
        parent->addChild(popup, z);
    }
}
