// MyListener: sharing through the share kit, the activity's purchases, web view and download
// link, and the messaging platform's login results.
#include "Frame/ChannelGlue.h"

#include "Frame/MyListener.h"

#include "Frame/Globals.h"
#include "Frame/LoginLayer.h"
#include "Frame/ShareContent.h"
#include "Frame/ShareGlobals.h"
#include "Other/GainNewCardActionLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/RenderTexture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/ShareKit.h"

namespace {

// Class name and signatures are in JNI form, with slashes for dots. The signature describes a
// static getInstance without parameters that returns the activity object, and it must match the
// Java class exactly, package included.
const char* const kActivityClass = "org/larchfield/saga/Saga";
const char* const kActivitySignature = "()Lorg/larchfield/saga/Saga;";
const char* const kString = "Ljava/lang/String;";
constexpr int kSinaWeibo = 1;
constexpr int kTencentWeibo = 2;
constexpr int kMessagingMoments = 23;
constexpr int kWebViewKind = 44;
constexpr float kShareOutcomeDelay = 1.0f;

// Layout of the share pictures.
const eng::Point kNewCardPictureSpot{190, 292};
constexpr int kNewCardPictureWidth = 375;
constexpr int kNewCardPictureHeight = 584;
const char* const kSharePicture = "WorldUI/sharePic.png";
const eng::Point kSharePictureSpot{96, 96};
constexpr int kSharePictureZ = 99;
constexpr int kSharePictureSize = 192;
const eng::Point kSharePictureTextureSpot{192, 192};

// Draws the running scene into a picture of the given size at the given place and saves it.
void saveScenePicture(int width, int height, const eng::Point& place, const std::string& fileName) {
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (scene == nullptr) return;
    eng::RenderTexture* picture = eng::RenderTexture::create(width, height);
    if (picture == nullptr) return;
    picture->setPosition(place);
    picture->begin();
    picture->visit(scene);
    picture->end();
    picture->saveToFile(fileName, eng::ImageFormat::JPEG);
}

// The new-card presentation is drawn without its share button and blinking hint, moved to the
// picture's place; everything is put back afterwards.
void saveNewCardPicture(eng::Node* button) {
    eng::Node* menu = button->getParent();
    eng::Node* presentation = menu ? menu->getParent() : nullptr;
    if (presentation == nullptr) return;
    // The hint carries the same tag as the share button. The two do not clash, because the search
    // runs over the presentation's children while the button sits inside the menu.
    eng::Node* hint = presentation->getChildByTag(MyListener::MyListener::kNewCardShareTag);
    button->setVisible(false);
    if (hint) hint->setVisible(false);
    const eng::Point oldPosition = presentation->getPosition();
    presentation->setPosition(kNewCardPictureSpot);
    const eng::Size window = eng::Director::instance().winSize();
    saveScenePicture(kNewCardPictureWidth, kNewCardPictureHeight, {window.width / 2, window.height / 2},
                     "shareCard.jpg");
    // Position and visibility are put back within the same call. The hint is set visible whatever
    // its state was before.
    presentation->setPosition(oldPosition);
    button->setVisible(true);
    if (hint) hint->setVisible(true);
}

// Borrows the running scene: the share picture is added above it just long enough to be drawn,
// then removed. Its spot (96, 96) is the middle of a 192 by 192 square at the scene's lower left
// corner, matching the size of the saved picture.
void saveGamePicture() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (scene == nullptr) return;
    eng::Sprite* sprite = eng::Sprite::create(kSharePicture);
    if (sprite == nullptr) return;
    sprite->setPosition(kSharePictureSpot);
    scene->addChild(sprite, kSharePictureZ);
    saveScenePicture(kSharePictureSize, kSharePictureSize, kSharePictureTextureSpot, "sharePic.jpg");
    sprite->removeFromParent();
}

// A share closes the new-card presentation as its close button would, so that the queue goes on.
void closeNewCardPresentation(GainNewCardActionLayer* presentation) {
    if (presentation == nullptr) return;
    // Activating the close item may remove the presentation and release it while this function
    // still runs, so it is held until the end.
    eng::KeepAlive alive(presentation);
    if (eng::MenuItem* close = presentation->getCloseItem()) close->activate();
}

// Calls a method of the activity object; nothing when the object or the method is missing.
void callActivity(const std::string& method, const std::string& signature, const eng::JavaBridge::Args& args = {}) {
    eng::JavaBridge& bridge = eng::JavaBridge::current();
    const auto activity = bridge.callStaticObject(kActivityClass, "getInstance", kActivitySignature);
    if (activity) bridge.callVoid(activity, method, signature, args);
}

void logResult(const char* what, int state, eng::Dictionary* result) {
    eng::log("%s state=%d", what, state);
    if (result == nullptr) return;
    // Logs only texts and numbers, masked, and passes over nested arrays and dictionaries.
    for (const auto& entry : *result) {
        const eng::Object* value = entry.second.get();
        if (dynamic_cast<const eng::String*>(value) || dynamic_cast<const eng::Integer*>(value) ||
            dynamic_cast<const eng::Double*>(value))
            eng::log("%s = %s", entry.first.c_str(), eng::maskSecrets(eng::readString(value)).c_str());
    }
}

}  // namespace

// The sender decides which picture is shared: a node tagged kNewCardShareTag gives the card
// picture, anything else, null included, the general one. The picture is taken before the
// presentation closes, since the card must still be on the scene to be drawn.
void ChannelGlue::shareMenuItemClick(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    const bool fromNewCard = button != nullptr && button->getTag() == MyListener::kNewCardShareTag;
    if (fromNewCard) saveNewCardPicture(button);
    else saveGamePicture();
    // Done for both kinds of share: a registered presentation is closed even when the general
    // picture was chosen.
    closeNewCardPresentation(l_.registry.gainNewCardActionLayer);
    // The two names must be the ones used by the save functions above, as the share content refers
    // to the picture by path.
    const std::string image = eng::FileUtils::instance().writablePath() + (fromNewCard ? "shareCard.jpg" : "sharePic.jpg");
    eng::Dictionary* content = ShareContent::build(mobShare_info_str, mobShare_url_str, invitationCode_str, image);
    // The callback keeps this object's address, so the glue has to outlive the share menu.
    eng::ShareKit::instance().showShareMenu({kMessagingMoments, kSinaWeibo}, content, {100, 100}, 1,
                                            [this](int request, int state, int platform, eng::Dictionary* result) {
                                                shareContentResultHandler(request, state, platform, result);
                                            });
}

// Translates the share kit's state into shareState and shareMessage: 1 for success, 2 for failure,
// 3 for a cancelled share. Both are set before the delayed shareResultHandler0 is scheduled.
void ChannelGlue::shareContentResultHandler(int, int state, int, eng::Dictionary* result) {
    if (state == eng::ShareKit::kSucceeded) {
        shareState = 1;
        shareMessage = "分享成功";
    } else if (state == eng::ShareKit::kCancelled) {
        shareState = 3;
        shareMessage = "取消分享";
    } else if (state == eng::ShareKit::kFailed) {
        shareState = 2;
        shareMessage = "分享失败";
        if (result != nullptr) {
            // Each text in the failure result is added to the message on a line of its own. Values
            // of another type only have their key logged.
            for (const auto& entry : *result) {
                if (const auto* text = dynamic_cast<const eng::String*>(entry.second.get()))
                    shareMessage += "\n" + text->str();
                else
                    eng::log("share result %s", entry.first.c_str());
            }
        }
    }
    // The listener's handler runs one second later from the scheduler, outside the share kit's
    // callback.
    eng::Director::instance().scheduler().scheduleOnce(
        &l_, "MyListener::shareResultHandler0", [this](float) { l_.shareResultHandler0(nullptr); }, kShareOutcomeDelay);
}

void ChannelGlue::authResultHandler(int, int state, int, eng::Dictionary* result) { logResult("auth", state, result); }

void ChannelGlue::getUserResultHandler(int, int state, int, eng::Dictionary* result) {
    logResult("getUser", state, result);
}

// Asks for both platforms in turn with the same handler, which therefore runs separately for each
// answer and only logs it.
void ChannelGlue::authMenuItemClick(eng::Object*) {
    auto handler = [this](int request, int state, int platform, eng::Dictionary* result) {
        authResultHandler(request, state, platform, result);
    };
    eng::ShareKit::instance().authorize(kSinaWeibo, handler);
    eng::ShareKit::instance().authorize(kMessagingMoments, handler);
}

void ChannelGlue::cancelWeiBoAuth(eng::Object*) {
    eng::ShareKit::instance().cancelAuthorize(kSinaWeibo);
    eng::ShareKit::instance().cancelAuthorize(kMessagingMoments);
    // The message appears right after the two calls, without waiting for any result from the share
    // kit.
    l_.addPopBox("注销成功");
}

void ChannelGlue::hasAuthMenuItemClick(eng::Object*) {
    // The answers go to the log only, and nothing on screen changes.
    eng::log(eng::ShareKit::instance().hasAuthorized(kSinaWeibo) ? "SinaWeibo用户已授权" : "SinaWeibo用户尚未授权");
    eng::log(eng::ShareKit::instance().hasAuthorized(kTencentWeibo) ? "TencentWeibo用户已授权" : "TencentWeibo用户尚未授权");
}

void ChannelGlue::getUserInfoMenuItemClick(eng::Object*) {
    eng::ShareKit::instance().getUserInfo(kSinaWeibo, [this](int request, int state, int platform, eng::Dictionary* r) {
        getUserResultHandler(request, state, platform, r);
    });
}

void ChannelGlue::buyTheGlodForWX(const std::string& sign, const std::string& timestamp, const std::string& nonce,
                                 const std::string& partnerId, const std::string& prepayId,
                                 const std::string& package, const std::string& appId) {
    // The method takes seven texts and returns nothing, so the signature repeats the string type
    // seven times before the closing V. A parameter added here needs one more s, one more entry in
    // the list, and the same change in the Java method.
    const std::string s = kString;
    callActivity("buyGlodWithWX", "(" + s + s + s + s + s + s + s + ")V",
                 {sign, timestamp, nonce, partnerId, prepayId, package, appId});
}

void ChannelGlue::buyTheGlodForAliPay(const std::string& order) {
    callActivity("aliPayIngotPurchase", "(Ljava/lang/String;)V", {order});
}

// Closing needs no address, so url is ignored when open is false. When opening, the view is
// created first and the address is sent to it afterwards.
void ChannelGlue::androidWeb(bool open, const std::string& url) {
    if (!open) {
        eng::log("关闭web");
        callActivity("removeWebView", "()V");
        return;
    }
    eng::log("打开web");
    callActivity("openAndroidView", "(I)V", {kWebViewKind});
    eng::log("加载url");
    callActivity("updateURL", "(Ljava/lang/String;)V", {url});
}

void ChannelGlue::closeAlipayWap() { androidWeb(false, std::string()); }

void ChannelGlue::upDateVersion(const std::string& link) {
    eng::log("加载url");
    callActivity("openDownLoadURL", "(Ljava/lang/String;)V", {link});
}

// The account and union id are stored and flushed before the login layer is told, so they are kept
// even when no login layer is registered. In that case storing them is all that happens.
void ChannelGlue::wxLogin(const std::string& account, const std::string& unionId) {
    eng::UserDefault& store = eng::UserDefault::instance();
    store.setStringForKey("weChatAccountString", account);
    store.flush();
    store.setStringForKey("weChatUnionidString", unionId);
    store.flush();
    // The login scene takes it over: it binds a guest account or logs in.
    if (LoginLayer* login = l_.registry.loginLayer) {
        // Taking over the login may replace the scene and release the layer during its own call,
        // so it is kept alive until the call is back.
        eng::KeepAlive alive(login);
        login->takeMessagingLogin(account, unionId);
    }
}

void ChannelGlue::wxUserInfoName(const std::string& name) {
    eng::UserDefault::instance().setStringForKey("wxUserInfoNameString", name);
    eng::UserDefault::instance().flush();
}

// Only empties the global receipt text. The argument is not used.
void ChannelGlue::buyTheGlod(const std::string&) { receipt_string.clear(); }

void ChannelGlue::openKuaiYongAccount(eng::Object*) {}
void ChannelGlue::userInfoToVivoBackstage() {}
std::string ChannelGlue::gainIosAdId() { return ""; }
std::string ChannelGlue::getVivoSdkToken() { return ""; }
void ChannelGlue::reyunStatistics(const std::string&, eng::Dictionary*) {}

void ChannelGlue::vivoPrepaidCallingPay(const std::string& a, const std::string& b, const std::string& c,
                                       const std::string& d, const std::string& e) {
    eng::log("%s-----%s------%s-----%s------%s", a.c_str(), b.c_str(), c.c_str(), d.c_str(), e.c_str());
}
