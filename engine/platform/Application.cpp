/*
 * Records the application constructed last, forwards the frame interval to the director and
 * answers platform queries with fixed defaults.
 */
#include "engine/platform/Application.h"

#include "engine/core/Director.h"

namespace eng {

namespace {
Application* sharedInstance = nullptr;
}

Application::Application() { sharedInstance = this; }

Application::~Application() {
    // An older application destroyed after a newer one was constructed must not clear the newer
    // one's entry.
    if (sharedInstance == this) sharedInstance = nullptr;
}

void Application::setAnimationInterval(double seconds) { Director::instance().setAnimationInterval(seconds); }

std::string Application::getCurrentLanguage() const { return "zh"; }

TargetPlatform Application::getTargetPlatform() const {
#ifdef __ANDROID__
    return TargetPlatform::Android;
#else
    return TargetPlatform::Linux;
#endif
}

bool Application::run() { return applicationDidFinishLaunching(); }

Application* Application::sharedApplication() { return sharedInstance; }

}  // namespace eng
