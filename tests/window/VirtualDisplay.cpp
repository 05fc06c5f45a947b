/*
 * Runs an Xvfb process for the life of the object and drives it over one Xlib connection. The
 * constructor remembers DISPLAY, lets start() launch the server and learn its number through a
 * pipe, then exports the new name and connects. The lookups answer empty or 0 without a
 * connection, while the input calls use it unchecked, so ready() must be true before them. Each
 * input call ends in XSync, which keeps events in order but does not wait for the application to
 * handle them. The destructor takes everything down and restores DISPLAY.
 */
#include "VirtualDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr int kStartLimitMs = 10000;

// Lowest set bit of a mask, for reading a channel out of an X pixel.
int shiftOf(unsigned long mask) {
    int shift = 0;
    // The test for zero ends the loop on an empty mask, which gives 0; 0xff00 gives 8.
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace

VirtualDisplay::VirtualDisplay(int screenWidth, int screenHeight) {
    // Copied before setenv below can invalidate the pointer, and before start() can fail, since
    // the destructor restores DISPLAY in either case.
    if (const char* current = std::getenv("DISPLAY")) {
        hadDisplay_ = true;
        previousDisplay_ = current;
    }
    if (!start(screenWidth, screenHeight)) return;
    setenv("DISPLAY", name_.c_str(), 1);
    display_ = XOpenDisplay(name_.c_str());
    if (!display_) error_ = "cannot connect to " + name_;
}

bool VirtualDisplay::start(int screenWidth, int screenHeight) {
    // The server writes the display number it chose to this pipe once it accepts clients.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        error_ = "no pipe for Xvfb";
        return false;
    }
    // The child inherits the write end under the same descriptor number, so the number can be
    // passed as text.
    const std::string fd = std::to_string(pipeEnds[1]);
    const std::string screen = std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24";
    std::vector<std::string> words = {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv;
    // The pointers lead into the strings of words, which must stay unchanged until the spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy closed, a server that dies early ends the pipe: read returns 0 and
    // the loop stops without waiting out the limit.
    close(pipeEnds[1]);
    if (spawned != 0) {
        // Keeps the destructor from signalling a process that was never started.
        server_ = -1;
        close(pipeEnds[0]);
        error_ = "cannot run Xvfb (the xvfb package)";
        return false;
    }
    std::string number;
    pollfd wait{pipeEnds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartLimitMs);
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        // A timeout only leads back to the deadline check, so the wait overruns the limit by about
        // 100 ms at most.
        if (poll(&wait, 1, 100) <= 0) continue;
        char buffer[16];
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        // The number may come in pieces, so only the newline completes it: "1" and then "2\n" give
        // ":12".
        number.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    if (number.find('\n') == std::string::npos) {
        // server_ stays set here, so the destructor still ends and reaps the process.
        error_ = "Xvfb did not start";
        return false;
    }
    name_ = ":" + number.substr(0, number.find('\n'));
    return true;
}

VirtualDisplay::~VirtualDisplay() {
    // Closed before the server is stopped, because Xlib by default ends the whole process when it
    // finds its connection broken.
    if (display_) XCloseDisplay(display_);
    if (server_ > 0) {
        kill(server_, SIGTERM);
        int status = 0;
        waitpid(server_, &status, 0);
    }
    if (hadDisplay_) setenv("DISPLAY", previousDisplay_.c_str(), 1);
    else unsetenv("DISPLAY");
}

bool VirtualDisplay::isViewable(unsigned long window) const {
    XWindowAttributes attributes;
    return display_ && window && XGetWindowAttributes(display_, window, &attributes) &&
           attributes.map_state == IsViewable;
}

VirtualDisplay::Area VirtualDisplay::areaOf(unsigned long window) const {
    Area area;
    XWindowAttributes attributes;
    if (!display_ || !XGetWindowAttributes(display_, window, &attributes)) return area;
    Window child;
    // The attributes give a position relative to the parent window; translating the window's own
    // 0,0 to the root gives the screen position.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &area.x, &area.y, &child);
    area.width = attributes.width;
    area.height = attributes.height;
    return area;
}

unsigned long VirtualDisplay::findWindow(const std::string& title) const {
    if (!display_) return 0;
    Window root, parent;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return 0;
    unsigned long found = 0;
    // Only direct children of the root are looked at, and a hidden window with the right title is
    // passed over, so callers can poll until it shows.
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display_, children[i], &name) && name) {
            if (title == name && isViewable(children[i])) found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

void VirtualDisplay::moveTo(unsigned long window, int x, int y) const {
    const Area area = areaOf(window);
    // XTEST wants screen positions: for a window at 100,50 the point 20,20 becomes 120,70.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), area.x + x, area.y + y, CurrentTime);
    XSync(display_, False);
}

void VirtualDisplay::setButton(bool down) const {
    XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime);
    XSync(display_, False);
}

void VirtualDisplay::click(unsigned long window, int x, int y) const {
    moveTo(window, x, y);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

void VirtualDisplay::pressKey(unsigned long keysym) const {
    // Fake key events carry a keycode, not a keysym, and name no window: the server's input focus
    // decides who gets them.
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
}

void VirtualDisplay::askToClose(unsigned long window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window; closing is
    // left to that client.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

eng::RgbaImage VirtualDisplay::capture(unsigned long window) const {
    const Area area = areaOf(window);
    if (area.width <= 0 || area.height <= 0) return eng::RgbaImage();
    // X refuses this request for a window that is not viewable or reaches past the screen, so the
    // window must be shown in full.
    XImage* image = XGetImage(display_, window, 0, 0, area.width, area.height, AllPlanes, ZPixmap);
    if (!image) return eng::RgbaImage();
    const int red = shiftOf(image->red_mask), green = shiftOf(image->green_mask), blue = shiftOf(image->blue_mask);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(area.width) * area.height * 4);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(y) * area.width + x) * 4];
            // The masks come from the image, so any channel order works: with red mask 0xff0000,
            // pixel 0x336699 gives red 0x33.
            out[0] = static_cast<std::uint8_t>((pixel & image->red_mask) >> red);
            out[1] = static_cast<std::uint8_t>((pixel & image->green_mask) >> green);
            out[2] = static_cast<std::uint8_t>((pixel & image->blue_mask) >> blue);
            out[3] = 255;
        }
    }
    XDestroyImage(image);
    return eng::RgbaImage(area.width, area.height, std::move(pixels));
}
