package org.larchfield.saga;

import java.util.ArrayList;
import java.util.List;

// Test stand-in for the Java real-time client: records the static calls and answers look-ups.
public class SFSClient {
    public static final List<String> calls = new ArrayList<>();
    public static int myUserId = 31;
    public static String userInfo = "{\"nickname\":\"阿飞\",\"head\":3}";

    public static void connect(String host, int port) { calls.add("connect " + host + " " + port); }
    public static void disconnectNet() { calls.add("disconnectNet"); }
    public static void sendLoginRequest(String user, String password, String zone, int serverId) {
        calls.add("sendLoginRequest " + user + " " + password + " " + zone + " " + serverId);
    }
    public static void sendPublicMessage(String message, String room) { calls.add("sendPublicMessage " + message + " " + room); }
    public static void sendPrivateMessage(String message, int userId) { calls.add("sendPrivateMessage " + message + " " + userId); }
    public static void sendExtensionMessage(String cmd, String params) { calls.add("sendExtensionMessage " + cmd + " " + params); }
    public static void sendExtensionRoomMessage(String cmd, String params, int roomId) {
        calls.add("sendExtensionRoomMessage " + cmd + " " + params + " " + roomId);
    }
    public static int getMyUserId() { return myUserId; }
    public static String getUserInfo(int userId) { return userInfo; }

    public static native void nativeDispatchSfsEvent(String type, String json);
}
