#pragma once
// Settings of the real-time link. The shared zone password of the guest and messaging-platform
// logins is a build setting: the repository carries a placeholder, a release build passes the
// real six digits as -DSAGA_REALTIME_SHARED_PASSWORD=... It is never logged.
#ifndef SAGA_REALTIME_SHARED_PASSWORD
#define SAGA_REALTIME_SHARED_PASSWORD "000000"
#endif

namespace RealtimeSettings {
constexpr const char* kSharedPassword = SAGA_REALTIME_SHARED_PASSWORD;
constexpr const char* kZoneName = "VuDediv";
constexpr const char* kLobbyRoom = "sagaLobby";
}  // namespace RealtimeSettings
