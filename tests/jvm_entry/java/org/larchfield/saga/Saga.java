package org.larchfield.saga;

import java.util.ArrayList;
import java.util.List;

// Test stand-in for the game's activity: records the instance calls the library makes and
// declares the activity's native entries.
public class Saga {
    private static final Saga INSTANCE = new Saga();
    public static final List<String> calls = new ArrayList<>();

    public static Saga getInstance() { return INSTANCE; }

    public void buyGlodWithWX(String sign, String timestamp, String nonce, String partnerId, String prepayId,
                              String pkg, String appId) {
        calls.add("buyGlodWithWX " + String.join("|", sign, timestamp, nonce, partnerId, prepayId, pkg, appId));
    }
    public void aliPayIngotPurchase(String order) { calls.add("aliPayIngotPurchase " + order); }
    public void openAndroidView(int kind) { calls.add("openAndroidView " + kind); }
    public void updateURL(String url) { calls.add("updateURL " + url); }
    public void removeWebView() { calls.add("removeWebView"); }
    public void openDownLoadURL(String url) { calls.add("openDownLoadURL " + url); }
    public void wxLoginStart() { calls.add("wxLoginStart"); }

    public static native void onAliPayCallBack(int result);
    public static native void loginCall();
    public static native void nativePause();
    public static native void nativeDestroy();
    public static native void androidEnterBackground();
    public static native void androidEnterForeground();
    public static native void androidUcExitGame();
    public static native void switchingAccount();
    public static native void switchingAccountNumberReturnServerList();
    public static native void getDeviceInfo(String info);
    public static native void getSuperiorShareSign(String sign, String deviceId);
    public static native void onPayCallBack(int result, String info);
}
