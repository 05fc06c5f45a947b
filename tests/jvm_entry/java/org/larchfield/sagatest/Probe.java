package org.larchfield.sagatest;

// Test-only view into the loaded library: scripts the stand-ins and reads native state.
public class Probe {
    public static native void setUp(String writableFolder);
    public static native void scriptUser(boolean loggedIn, String supportedFunctions);
    public static native String userCalls();
    public static native void advance(double seconds);
    public static native void registerSlot(String slot, boolean registered);
    public static native String deliveries();
    public static native String chatCounts();
    public static native int duelRoomId();
    public static native void setLoginMode(int mode);
    public static native String userDefault(String key);
    public static native String deviceInfo();
    public static native int shareState();
    public static native String soundLog();
    public static native void setRechargeOpen(boolean open);
    public static native String payResults();
    public static native int logCount(String part);
    public static native boolean bridgeIsJni();
    // A real top-up screen on the running scene (open) or gone (closed); how many product
    // lists it has asked for, and the message boxes on the scene.
    public static native void openTopUp(boolean open);
    public static native int topUpListRequests();
    public static native int messageBoxes();
    public static native void channelPayResult(int code);
}
