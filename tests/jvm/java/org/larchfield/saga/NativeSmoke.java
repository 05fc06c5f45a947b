package org.larchfield.saga;

// Loads the native library the way the activity does and drives its self-test entry, which
// calls back into the static and instance methods below through the engine's Java bridge.
public class NativeSmoke {
    private static final NativeSmoke INSTANCE = new NativeSmoke();
    static int recordedNumber;
    static String recordedText = "";
    static boolean recordedFlag;

    static native String nativeSelfTest(String text);

    public static NativeSmoke getInstance() { return INSTANCE; }
    public static String echo(String text) { return "java:" + text; }
    public static int twice(int value) { return value * 2; }
    public static String fail() { throw new IllegalStateException("thrown on purpose by the smoke test"); }
    public String greet(String text) { return "hello " + text; }
    public void record(int number, String text, boolean flag) {
        recordedNumber = number;
        recordedText = text;
        recordedFlag = flag;
    }

    public static void main(String[] args) {
        System.load(args[0]);
        // Chinese text and a character beyond the BMP must survive both directions.
        String input = "\u9f99\ud83d\udc09";
        String report = nativeSelfTest(input);
        System.out.println("REPORT " + report.replace(input, "<input>"));
        System.out.println("TEXT_ROUND_TRIP " + report.contains("echo=java:" + input + ";"));
        System.out.println("RECORDED " + recordedNumber + " " + recordedText + " " + recordedFlag);
    }
}
