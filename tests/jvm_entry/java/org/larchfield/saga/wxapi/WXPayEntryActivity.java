package org.larchfield.saga.wxapi;

// Test stand-in for the messaging platform's pay activity.
public class WXPayEntryActivity {
    public static native void onWXPayCallBack(int result);
}
