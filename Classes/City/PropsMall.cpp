/*
 * Builds the mall scene from row tables: fixed pictures, a close button, the shop buttons and a
 * wallet bar. The shop buttons and the wallet's recharge item share one handler, which reads the
 * wanted tab from the sender's tag, so tags and tab numbers must stay in step. That handler either
 * opens a mall screen as a child of this layer or switches the tab of one that is already open.
 * The layer enters its registry slot in init and leaves it in the destructor.
 */
#include "City/PropsMall.h"

#include "City/MallRules.h"
#include "City/ShopLayer.h"
#include "Frame/MyListener.h"
#include "Frame/UserInfo.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"

namespace {
constexpr float kCrossFade = 0.2f;
constexpr int kNoticeZ = 99;
// Above kShopZOrder (10 against 5), so the wallet bar stays in front of an opened mall screen and
// can still be tapped.
constexpr int kWalletZ = 10;
constexpr float kWalletDrop = 20;

const std::vector<layout::Row> kPictures = {
    layout::picture("InterfaceUI/Mall/shopBg.png", {0, 0}).fromCentre(),
    layout::picture("InterfaceUI/Mall/MallTitle.png", {30, 43}, 2).from(layout::Row::Origin::TopLeft),
};
// The close button, 65 from the right edge and 63 above the bottom.
const std::vector<layout::Row> kCloseButton = {
    layout::button("InterfaceUI/ControlPic/close5Bt1.png", "InterfaceUI/ControlPic/close5Bt2.png", {0, 0}),
};
// The number after each z of 0 is the button's tag, and onClickShop passes it on as the tab to
// open. Reordering the rows is harmless, but renumbering them changes which tab opens.
const std::vector<layout::Row> kShopButtons = {
    layout::button("InterfaceUI/Mall/cardHomeBt1.png", "InterfaceUI/Mall/cardHomeBt2.png", {4, 20}, 0, 1).fromCentre(),
    layout::button("InterfaceUI/Mall/propBt1.png", "InterfaceUI/Mall/propBt2.png", {-130, 100}, 0, 2, {1, 0.5f}).fromCentre(),
    layout::button("InterfaceUI/Mall/packageBt1.png", "InterfaceUI/Mall/packageBt2.png", {130, 100}, 0, 3, {0, 0.5f}).fromCentre(),
    layout::button("InterfaceUI/Mall/shenmiBt1.png", "InterfaceUI/Mall/shenmiBt2.png", {0, 0}, 0, 4, {0, 0}),
    layout::button("InterfaceUI/Mall/chargeBt1.png", "InterfaceUI/Mall/chargeBt2.png", {190, -250}, 0, 5).fromCentre(),
};
constexpr int kMenuZ = 1;
constexpr int kMenuPriority = 1;
}  // namespace

eng::Scene* PropsMall::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (PropsMall* hub = create()) scene->addChild(hub);
    return scene;
}

PropsMall* PropsMall::create() { return eng::makeAutoreleased<PropsMall>(); }

bool PropsMall::init() {
    if (!eng::Layer::init()) return false;
    MyListener* listener = MyListener::sharedListener();
    listener->registry.propsMall = this;
    const eng::Size window = eng::Director::instance().winSize();

    addChild(InfoScrollbar::create(), kNoticeZ);
    const layout::Placed pictures = layout::place(this, kPictures);
    // The title stands 30 right of the window's centre line.
    pictures.at(1)->setPosition(window.width / 2 + 30, window.height - 43);

    const layout::Placed close = layout::place(this, kCloseButton, layout::MenuPlacement(kMenuZ, kMenuPriority));
    close.at(0)->setPosition(window.width - 65, 63);
    close.get<eng::MenuItem>(0)->setTarget(this, &PropsMall::closeButtonAfter);
    const layout::Placed buttons = layout::place(this, kShopButtons, layout::MenuPlacement(kMenuZ, kMenuPriority));
    // The cast is used without a test, so kShopButtons may hold only button rows.
    for (eng::Node* node : buttons.nodes) dynamic_cast<eng::MenuItem*>(node)->setTarget(this, &PropsMall::onClickShop);

    CoinAnGoldLayer* wallet = CoinAnGoldLayer::create(6);
    wallet->setPositionY(wallet->getPositionY() - kWalletDrop);
    // The wallet may come without a recharge item. When there is one, it takes over the top-up
    // tab's tag and so needs no handler of its own.
    if (wallet->rechargeItem) {
        wallet->rechargeItem->setTag(MallRules::kRechargeTab);
        wallet->rechargeItem->setTarget(this, &PropsMall::onClickShop);
    }
    addChild(wallet, kWalletZ);
    return true;
}

PropsMall::~PropsMall() {
    MyListener* listener = MyListener::sharedListener();
    ScreenRegistry::leave(listener->registry.propsMall, this);
    listener->removeTexturesScheduler();
}

void PropsMall::onClickShop(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    const int tag = button ? button->getTag() : 0;
    // A sender that is not a node counts as tag 0 and is turned away here with the other unknown
    // tags.
    if (tag < 1 || tag > MallRules::kRechargeTab) {
        eng::log("tag value wase wrong");
        return;
    }
    // With a mall screen open only the wallet bar's button lies above it: it opens tab 5.
    if (ShopLayer* open = MyListener::sharedListener()->registry.shopLayer) {
        open->shopLayerChange(open->tabButton(MallRules::kRechargeTab));
        return;
    }
    if (ShopLayer* shop = ShopLayer::create(tag)) addChild(shop, kShopZOrder);
}

void PropsMall::closeButtonAfter(eng::Object*) {
    MyListener* listener = MyListener::sharedListener();
    listener->removeMyUnusedTextures();
    UserInfo* player = UserInfo::shareSingleton();
    eng::Scene* next = nullptr;
    // The return mark is used up before the boss scene is built, so it steers one closing only. If
    // that scene comes back null, the board map takes its place; if both are null, the mall stays
    // on screen.
    if (player->returnToMap) {
        player->returnToMap = 0;
        next = listener->links.worldBossScene();
    }
    if (!next) next = listener->links.boardMapScene();
    if (next) eng::Director::instance().replaceSceneWithFade(next, kCrossFade);
}
