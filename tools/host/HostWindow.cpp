#include "HostWindow.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "App/AppDelegate.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/render/SceneFingerprint.h"
#include "engine/render/SoftwareRenderer.h"

namespace {

// The part of the screen a window may take (without panels), or the whole first display.
SDL_Rect usableScreen() {
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) SDL_GetDisplayBounds(0, &bounds);
    return bounds;
}

// Never larger than the design, and small enough for the screen when it is smaller.
double fittingScale(const eng::Size& design, const SDL_Rect& screen) {
    if (screen.w <= 0 || screen.h <= 0 || design.width <= 0 || design.height <= 0) return 1;
    return std::min({1.0, screen.w / static_cast<double>(design.width), screen.h / static_cast<double>(design.height)});
}

// False when SDL picked a driver that shows nothing (no X or Wayland display) without being
// asked for it by name, as the frame benchmark asks for its offscreen window.
bool showsOnAScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && name == asked;
}

eng::TouchDispatcher& touches() { return eng::Director::instance().touchDispatcher(); }

}  // namespace

HostWindow::~HostWindow() {
    if (!window_) return;
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool HostWindow::open(const std::string& title, std::string* error, Fit fit) {
    if (window_) return true;
    // The renderer's pictures go to the window's own surface as they are: no GPU renderer in
    // between (which would also make SDL create the window anew on first use).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    if (!showsOnAScreen()) {
        // Without a display SDL falls back to a driver that shows nothing: the game would play
        // on where nobody can see or touch it.
        *error = std::string("cannot open a window: no display to show it on (the video driver is \"") +
                 SDL_GetCurrentVideoDriver() + "\"; set DISPLAY, or run the scripted host without --window)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    design_ = eng::Director::instance().winSize();
    scale_ = fit == Fit::Screen ? fittingScale(design_, usableScreen()) : 1;
    width_ = std::max(1, static_cast<int>(std::lround(design_.width * scale_)));
    height_ = std::max(1, static_cast<int>(std::lround(design_.height * scale_)));
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                               SDL_WINDOW_SHOWN);
    if (!window_ || !SDL_GetWindowSurface(window_)) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    eng::log("window: %dx%d for the scene's %.0fx%.0f (scale %.3f)", width_, height_, design_.width, design_.height,
             scale_);
    return true;
}

void HostWindow::handleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void HostWindow::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
                event.window.event == SDL_WINDOWEVENT_RESTORED)
                needsShow_ = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && fingerDown_) {
                // The finger left the screen without lifting (another window took the mouse).
                fingerDown_ = false;
                touches().touchCancel(kFinger);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
            fingerDown_ = true;
            touches().touchDown(kFinger, toDesign(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (fingerDown_) touches().touchMove(kFinger, toDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !fingerDown_) break;
            fingerDown_ = false;
            touches().touchUp(kFinger, toDesign(event.button.x, event.button.y));
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) pressBack();
            break;
        default:
            break;
    }
}

void HostWindow::pressBack() {
    auto* app = dynamic_cast<AppDelegate*>(eng::Application::sharedApplication());
    if (!app) {
        eng::log("window: the back key has no application to reach");
        return;
    }
    app->applicationCloseGame();
}

eng::Point HostWindow::toDesign(int x, int y) const {
    const double s = scale_ > 0 ? scale_ : 1;
    return eng::Point(static_cast<float>(x / s), static_cast<float>(design_.height - y / s));
}

bool HostWindow::present() {
    if (!window_) return false;
    eng::Scene* scene = eng::Director::instance().runningScene();
    const std::uint64_t digest = eng::SceneFingerprint::of(scene);
    const bool changed = !painted_ || digest != paintedDigest_;
    if (changed) {
        paint(scene);
        paintedDigest_ = digest;
        painted_ = true;
        ++paints_;
    }
    if (changed || needsShow_) show();
    needsShow_ = false;
    return changed;
}

void HostWindow::paint(eng::Node* scene) {
    const int designWidth = static_cast<int>(std::lround(design_.width));
    const int designHeight = static_cast<int>(std::lround(design_.height));
    // One canvas, painted over again: a frame allocates nothing. At the design size it is the
    // window's own surface, so showing it copies nothing.
    if (paintsOnTheWindow()) {
        eng::SoftwareRenderer::repaint(canvas_, scene);
        frame_ = canvas_;
        return;
    }
    if (canvas_.empty() || canvas_.width() != designWidth || canvas_.height() != designHeight || onWindow_) {
        canvas_ = eng::Picture::blank(designWidth, designHeight);
        onWindow_ = nullptr;
    }
    eng::SoftwareRenderer::repaint(canvas_, scene);
    const eng::Picture& picture = canvas_;
    if (picture.empty() || (picture.width() == width_ && picture.height() == height_)) {
        frame_ = picture;
        return;
    }
    // A smaller screen: the whole picture, smoothly scaled down.
    if (frame_.empty() || frame_.width() != width_ || frame_.height() != height_)
        frame_ = eng::Picture::blank(width_, height_);
    if (frame_.empty()) return;
    cairo_t* cr = cairo_create(frame_.surface());
    cairo_scale(cr, static_cast<double>(width_) / picture.width(), static_cast<double>(height_) / picture.height());
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(frame_.surface());
}

bool HostWindow::paintsOnTheWindow() {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    const bool fits = target && target->w == width_ && target->h == height_ && scale_ == 1 && !SDL_MUSTLOCK(target) &&
                      (target->format->format == SDL_PIXELFORMAT_RGB888 ||
                       target->format->format == SDL_PIXELFORMAT_ARGB8888);
    if (!fits) return false;
    if (target == onWindow_ && !canvas_.empty()) return true;
    // SDL's XRGB and ARGB words are cairo's RGB24 and ARGB32.
    const cairo_format_t format =
        target->format->format == SDL_PIXELFORMAT_RGB888 ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
    if (cairo_format_stride_for_width(format, target->w) != target->pitch) return false;
    canvas_ = eng::Picture(cairo_image_surface_create_for_data(static_cast<unsigned char*>(target->pixels), format,
                                                               target->w, target->h, target->pitch));
    onWindow_ = canvas_.empty() ? nullptr : target;
    if (onWindow_) eng::log("window: painting on the window's own surface");
    return !canvas_.empty();
}

void HostWindow::show() {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target || frame_.empty()) return;
    if (onWindow_) {
        if (target != onWindow_) {
            // The window's surface was made anew: the next present paints on the new one.
            painted_ = false;
            frame_ = eng::Picture();
            canvas_ = eng::Picture();
            onWindow_ = nullptr;
            return;
        }
        if (SDL_UpdateWindowSurface(window_) != 0) eng::log("window: cannot show the frame: %s", SDL_GetError());
        return;
    }
    // The renderer's ARGB32 is the same 32-bit native-endian layout as SDL's ARGB8888.
    cairo_surface_t* surface = frame_.surface();
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
        cairo_image_surface_get_height(surface), 32, cairo_image_surface_get_stride(surface), SDL_PIXELFORMAT_ARGB8888);
    if (!source) {
        eng::log("window: cannot show the frame: %s", SDL_GetError());
        return;
    }
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(source, nullptr, target, nullptr) != 0 || SDL_UpdateWindowSurface(window_) != 0)
        eng::log("window: cannot show the frame: %s", SDL_GetError());
    SDL_FreeSurface(source);
}
