#pragma once
// The application the engine runs: the game derives from it and answers the engine's three
// calls (launch, going to the background, coming back). Constructing one makes it the shared
// application; there is one per process.
#include <string>

namespace eng {

enum class TargetPlatform { Linux, Android };

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Called once the application runs; false stops the start.
    virtual bool applicationDidFinishLaunching() = 0;
    // The activity pauses or resumes.
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Seconds between frames, handed to the director.
    virtual void setAnimationInterval(double seconds);
    // Two-letter language code of the device.
    virtual std::string getCurrentLanguage() const;
    virtual TargetPlatform getTargetPlatform() const;

    // Starts the application: runs the launch and answers its result.
    bool run();

    // The application constructed last and still alive, or null.
    static Application* sharedApplication();
};

}  // namespace eng
