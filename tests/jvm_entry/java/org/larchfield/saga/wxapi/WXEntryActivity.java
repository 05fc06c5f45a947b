package org.larchfield.saga.wxapi;

// Test stand-in for the messaging platform's login activity.
public class WXEntryActivity {
    public static native void wxUserName(String name);
    public static native void onWxLogin(String account, String unionId);
}
