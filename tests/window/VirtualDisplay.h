#pragma once
// A private X server for window tests: an Xvfb of the given screen size started for the test
// (the display it picked becomes DISPLAY, so windows the test opens land there, never on a
// developer's screen), and what a player does to a window, sent through the XTEST extension
// as real input: pointer moves and clicks, key presses, the close button.
#include <sys/types.h>

#include <string>

#include "engine/render/RgbaImage.h"

typedef struct _XDisplay Display;

class VirtualDisplay {
public:
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;  // in screen pixels, origin top left
    };

    VirtualDisplay(int screenWidth, int screenHeight);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // False (with the reason in error()) when the server did not start.
    bool ready() const { return display_ != nullptr; }
    const std::string& error() const { return error_; }
    const std::string& name() const { return name_; }

    bool isViewable(unsigned long window) const;
    // Where the window's inside lies on the screen.
    Area areaOf(unsigned long window) const;
    // A shown top-level window with this title, or 0.
    unsigned long findWindow(const std::string& title) const;

    // Moves the pointer to the point of the window (its own pixels), presses and releases the
    // left button there.
    void click(unsigned long window, int x, int y) const;
    void moveTo(unsigned long window, int x, int y) const;
    // Presses or releases the left button where the pointer is.
    void setButton(bool down) const;
    void pressKey(unsigned long keysym) const;
    // What a window manager's close button sends: the window is asked to close.
    void askToClose(unsigned long window) const;
    // The window's pixels as the screen shows them (opaque).
    eng::RgbaImage capture(unsigned long window) const;

private:
    bool start(int screenWidth, int screenHeight);

    pid_t server_ = -1;
    Display* display_ = nullptr;
    std::string name_;
    std::string error_;
    std::string previousDisplay_;
    bool hadDisplay_ = false;
};
