#pragma once
// The desktop host's window: shows the running scene as the software renderer paints it, at the
// design size, or scaled down (keeping the aspect) to fit a smaller screen. The left mouse
// button is the player's finger: its press, moves and release are one touch through the touch
// dispatcher. Escape (or a keyboard's back key) is the phone's back key and reaches the app's
// back-key handling; closing the window asks the host to close the app (closeRequested()).
// A frame in which nothing on the scene changed is not painted again, only shown again when
// the window was uncovered.
#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Picture.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace eng {
class Node;
}

class HostWindow {
public:
    HostWindow() = default;
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // How large the window opens: scaled down to fit the screen as a player's window does, or at
    // the design size whatever the screen (an offscreen window, e.g. the frame benchmark's).
    enum class Fit { Screen, Design };

    // Opens the window for the director's design size. False with the reason.
    bool open(const std::string& title, std::string* error, Fit fit = Fit::Screen);
    bool isOpen() const { return window_ != nullptr; }
    // Handles every event that arrived since the last call.
    void handleEvents();
    // Paints the running scene when it changed since the last paint, then shows the picture
    // when it is new or the window needs it again. True when it painted.
    bool present();
    bool closeRequested() const { return closeRequested_; }

    // Window pixels per design point: 1, or less on a small screen.
    double scale() const { return scale_; }
    // The window's size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // The window as the display system knows it (its X window under X11); 0 when unknown.
    unsigned long nativeHandle() const;
    // A window pixel (origin top left) as a design point (origin bottom left).
    eng::Point toDesign(int x, int y) const;
    // Pictures painted since the window opened.
    unsigned long long paintCount() const { return paints_; }

    // The phone's back key: what the activity hands the app when the player presses it.
    static void pressBack();

private:
    void handle(const SDL_Event& event);
    void paint(eng::Node* scene);
    // True when the canvas is the window's own surface (it is made so when it can be).
    bool paintsOnTheWindow();
    void show();

    // The touch id of the mouse: there is one finger.
    static constexpr int kFinger = 0;

    SDL_Window* window_ = nullptr;
    eng::Size design_;
    double scale_ = 1;
    int width_ = 0, height_ = 0;
    bool closeRequested_ = false;
    bool fingerDown_ = false;
    bool needsShow_ = false;
    bool painted_ = false;
    std::uint64_t paintedDigest_ = 0;
    unsigned long long paints_ = 0;
    eng::Picture canvas_;  // the scene at the design size, painted over at each change
    SDL_Surface* onWindow_ = nullptr;  // the window surface the canvas paints on, if it does
    eng::Picture frame_;   // at the window's size (the canvas itself at scale 1)
};
