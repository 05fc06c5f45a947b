#pragma once
// The scene the launch runs first: the login scene, LoginLayer::scene(), once
// "Frame/LoginLayer.h" is part of the build. Until then it is a bare scene, and the log says so.
namespace eng {
class Scene;
}

eng::Scene* createLoginScene();
