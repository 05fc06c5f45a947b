package org.larchfield.saga;

// Stands in for the activity's renderer: loads the library and hands over the surface twice,
// as a renderer does when the activity recreates its surface.
public final class SagaRenderer {
    private static native void nativeInit(int width, int height);

    public static void main(String[] args) {
        System.load(args[0]);
        nativeInit(640, 960);
        System.out.println("FIRST_INIT_DONE");
        nativeInit(320, 480);
        System.out.println("SECOND_INIT_DONE");
    }
}
