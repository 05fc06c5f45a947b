package org.larchfield.sagatest;

import org.larchfield.saga.SFSClient;
import org.larchfield.saga.Saga;
import org.larchfield.saga.wxapi.WXEntryActivity;
import org.larchfield.saga.wxapi.WXPayEntryActivity;
import org.larchfield.sharekit.SharePlatformPage;

// Drives the library's JNI entries as the activity and the real-time client would, and prints
// one "CHECK <name> <value>" line per observation for the native test to compare.
public class EntryHarness {
    static void check(String name, Object value) { System.out.println("CHECK " + name + " " + value); }

    static String takeCalls(java.util.List<String> calls) {
        String joined = String.join(";", calls);
        calls.clear();
        return joined;
    }

    public static void main(String[] args) {
        System.load(args[0]);  // the game's library: its load hook runs here
        System.load(args[1]);  // the probe
        Probe.setUp(args[2]);
        check("bridgeIsJni", Probe.bridgeIsJni());

        lifecycle();
        accountAndDevice();
        payAndWeb();
        realTopUp();
        realtime();
    }

    // The real top-up screen: a success shows after 1.5 s and reloads the list; code 5 shows
    // nothing; a channel result after the screen closed reaches nobody.
    static void realTopUp() {
        Probe.openTopUp(true);
        int before = Probe.topUpListRequests();
        WXPayEntryActivity.onWXPayCallBack(1);
        Probe.advance(1.0);
        check("topUpAfter1s", Probe.topUpListRequests() - before);
        Probe.advance(0.6);
        check("topUpAfter1.6s", (Probe.topUpListRequests() - before) + "," + Probe.messageBoxes());
        before = Probe.topUpListRequests();
        int boxes = Probe.messageBoxes();
        Saga.onAliPayCallBack(5);
        Probe.advance(2.0);
        check("topUpCode5", (Probe.topUpListRequests() - before) + "," + (Probe.messageBoxes() - boxes));
        Probe.openTopUp(false);
        Probe.channelPayResult(0);
        Probe.advance(0.1);
        check("channelAfterClose", Probe.logCount("no top-up screen open, dropped"));
    }

    static void lifecycle() {
        Probe.scriptUser(true, "pause,destroy");
        Saga.nativePause();
        Saga.nativeDestroy();
        check("pauseDestroy", Probe.userCalls());
        Probe.scriptUser(true, "");
        Saga.nativePause();
        check("pauseUnsupported", "[" + Probe.userCalls() + "]");
        Saga.androidEnterBackground();
        check("backgroundSound", Probe.soundLog());
        Saga.androidEnterForeground();
        check("foregroundSound", Probe.soundLog());
        Probe.scriptUser(false, "");
        Saga.loginCall();
        check("loginCallLoggedOut", Probe.userCalls());
        Probe.scriptUser(true, "");
        Saga.loginCall();
        check("loginCallLoggedIn", "[" + Probe.userCalls() + "]");
    }

    static void accountAndDevice() {
        Saga.switchingAccount();
        Probe.advance(0.5);
        Saga.switchingAccountNumberReturnServerList();
        Probe.advance(0.4);
        check("switchBefore", Probe.logCount("华为再次调用登入接口"));
        Probe.advance(1.2);
        check("switchAfter", Probe.logCount("华为再次调用登入接口"));
        Probe.advance(2.0);
        check("switchLater", Probe.logCount("华为再次调用登入接口"));

        Saga.getDeviceInfo("Pixel 7 / Android 14 / 设备");
        check("deviceInfo", Probe.deviceInfo());
        Saga.getSuperiorShareSign("sig-42", "meid-9");
        check("shareSign", Probe.userDefault("superiorShareSign") + "," + Probe.userDefault("deviceInformationMEID"));
        SharePlatformPage.omnikitIsShare(1);
        check("shareState", Probe.shareState());
        WXEntryActivity.wxUserName("微信用户");
        check("wxName", Probe.userDefault("wxUserInfoNameString"));
        WXEntryActivity.onWxLogin("acc-1", "union-2");
        check("wxLogin", Probe.userDefault("weChatAccountString") + "," + Probe.userDefault("weChatUnionidString"));
        Saga.onPayCallBack(1, "ignored");
    }

    static void payAndWeb() {
        Probe.setRechargeOpen(false);
        WXPayEntryActivity.onWXPayCallBack(1);
        check("payWhileClosed", "[" + Probe.payResults() + "]");
        Probe.setRechargeOpen(true);
        WXPayEntryActivity.onWXPayCallBack(1);
        Saga.onAliPayCallBack(3);
        check("payWhileOpen", Probe.payResults());
        Probe.setRechargeOpen(false);
        check("activityCalls", "[" + takeCalls(Saga.calls) + "]");
    }

    static void realtime() {
        Probe.setLoginMode(3);
        SFSClient.nativeDispatchSfsEvent("connection", "{\"success\":true}");
        check("guestLogin", takeCalls(SFSClient.calls));
        Probe.setLoginMode(1);
        SFSClient.nativeDispatchSfsEvent("connection", "{\"success\":true}");
        check("messagingLogin", takeCalls(SFSClient.calls));
        Probe.setLoginMode(2);
        SFSClient.nativeDispatchSfsEvent("connection", "{\"success\":true}");
        check("accountLogin", takeCalls(SFSClient.calls));

        SFSClient.nativeDispatchSfsEvent("roomJoin", "{\"room\":{\"Room\":\"duel-9\",\"GroupId\":\"game\",\"Id\":57.0}}");
        check("duelRoom", Probe.duelRoomId());
        SFSClient.nativeDispatchSfsEvent("roomJoin", "{\"room\":{\"Room\":\"sagaLobby\",\"GroupId\":\"lobby\",\"Id\":1}}");
        check("lobbyHall", Probe.deliveries());

        String bean = "{\"cmd\":\"room.getBean\",\"params\":{\"addedBean\":\"5\"}}";
        SFSClient.nativeDispatchSfsEvent("extensionResponse", bean);
        check("beanUnregistered", "[" + Probe.deliveries() + "]");
        Probe.registerSlot("BuyMerchandise", true);
        SFSClient.nativeDispatchSfsEvent("extensionResponse", bean);
        check("beanRegistered", Probe.deliveries());

        Probe.registerSlot("ImmortalAssembly", true);
        for (int i = 0; i < 45; ++i)
            SFSClient.nativeDispatchSfsEvent("publicMessage", "{\"message\":\"m" + i + "\",\"sender\":{\"Id\":9,\"isMe\":false}}");
        check("chatCounts", Probe.chatCounts());
        check("slideStarted", Probe.deliveries());

        SFSClient.nativeDispatchSfsEvent("extensionResponse", "[not an object");
        SFSClient.nativeDispatchSfsEvent("extensionResponse", "{\"params\":{}}");
        check("malformed", "[" + Probe.deliveries() + "]");
        SFSClient.nativeDispatchSfsEvent("connection", "{}");
        check("emptyParamSeen", Probe.logCount("success_bool === 0"));
        check("passwordLogged", Probe.logCount("acct-pass-9"));
    }
}
