package org.larchfield.sharekit;

// Test stand-in for the share kit's authorisation page.
public class SharePlatformPage {
    public static native void omnikitIsShare(int state);
}
