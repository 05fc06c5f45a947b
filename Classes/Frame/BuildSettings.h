#pragma once
// Settings of the build: keys shared with the table files, the game server and the SDKs.
// The repository only carries placeholders. A release build supplies the real values as
// compile definitions (-DSAGA_...), never by editing this file. None of these is ever logged.
#include <cstdint>

#ifndef SAGA_TABLE_BYTE_OFFSET
#define SAGA_TABLE_BYTE_OFFSET 0x5A
#endif

// Result scrambler shared with the game server: printable bytes (bottom, top] stay in that
// range; a byte pushed above the top wraps back by the span. The key integers must lie in the
// key range, or the 8-bit inverse step cannot find the original byte again.
#ifndef SAGA_RESULT_RANGE_BOTTOM
#define SAGA_RESULT_RANGE_BOTTOM 31
#endif
#ifndef SAGA_RESULT_RANGE_TOP
#define SAGA_RESULT_RANGE_TOP 126
#endif
#ifndef SAGA_RESULT_SPAN
#define SAGA_RESULT_SPAN 95
#endif

#ifndef SAGA_RESULT_KEY_MIN
#define SAGA_RESULT_KEY_MIN 1
#endif
#ifndef SAGA_RESULT_KEY_MAX
#define SAGA_RESULT_KEY_MAX 31
#endif

// The seven integers of the battle result's key (each within the key range).
#ifndef SAGA_RESULT_KEY
#define SAGA_RESULT_KEY 7, 3, 11, 5, 19, 2, 13
#endif

#ifndef SAGA_TEXTURE_KEY_PART0
#define SAGA_TEXTURE_KEY_PART0 0x00000000u
#endif
#ifndef SAGA_TEXTURE_KEY_PART1
#define SAGA_TEXTURE_KEY_PART1 0x00000000u
#endif
#ifndef SAGA_TEXTURE_KEY_PART2
#define SAGA_TEXTURE_KEY_PART2 0x00000000u
#endif
#ifndef SAGA_TEXTURE_KEY_PART3
#define SAGA_TEXTURE_KEY_PART3 0x00000000u
#endif

#ifndef SAGA_AGGREGATOR_APP_KEY
#define SAGA_AGGREGATOR_APP_KEY "aggregator-app-key"
#endif
#ifndef SAGA_AGGREGATOR_APP_SECRET
#define SAGA_AGGREGATOR_APP_SECRET "aggregator-app-secret"
#endif
#ifndef SAGA_AGGREGATOR_PRIVATE_KEY
#define SAGA_AGGREGATOR_PRIVATE_KEY "aggregator-private-key"
#endif

#ifndef SAGA_SHARE_APP_KEY
#define SAGA_SHARE_APP_KEY "share-app-key"
#endif
#ifndef SAGA_SHARE_APP_SECRET
#define SAGA_SHARE_APP_SECRET "share-app-secret"
#endif
#ifndef SAGA_MESSAGING_APP_ID
#define SAGA_MESSAGING_APP_ID "messaging-app-id"
#endif
#ifndef SAGA_MESSAGING_APP_SECRET
#define SAGA_MESSAGING_APP_SECRET "messaging-app-secret"
#endif
#ifndef SAGA_SOCIAL_APP_KEY
#define SAGA_SOCIAL_APP_KEY "social-app-key"
#endif
#ifndef SAGA_SOCIAL_APP_SECRET
#define SAGA_SOCIAL_APP_SECRET "social-app-secret"
#endif
#ifndef SAGA_SOCIAL_REDIRECT_URI
#define SAGA_SOCIAL_REDIRECT_URI "https://example.invalid/callback"
#endif

namespace BuildSettings {

// DataTable files store every byte minus this offset (8-bit wrap); reading adds it back.
constexpr std::uint8_t kTableByteOffset = static_cast<std::uint8_t>(SAGA_TABLE_BYTE_OFFSET);

constexpr int kResultRangeBottom = SAGA_RESULT_RANGE_BOTTOM;
constexpr int kResultRangeTop = SAGA_RESULT_RANGE_TOP;
constexpr int kResultSpan = SAGA_RESULT_SPAN;
static_assert(kResultRangeTop - kResultRangeBottom == kResultSpan,
              "the span must bring a wrapped byte back into the range");
constexpr int kResultKeyMin = SAGA_RESULT_KEY_MIN;
constexpr int kResultKeyMax = SAGA_RESULT_KEY_MAX;
static_assert(kResultKeyMin >= 0 && kResultKeyMin <= kResultKeyMax, "empty key range");
static_assert(kResultKeyMax <= kResultRangeBottom, "a wrapped byte must come back above zero");
static_assert(kResultRangeTop + kResultKeyMax <= 255, "a scrambled byte must not wrap past 8 bits");
constexpr int kResultKey[7] = {SAGA_RESULT_KEY};

// The four 32-bit parts of the key of the encrypted texture archives, indexes 0 to 3.
constexpr std::uint32_t kTextureKeyParts[4] = {SAGA_TEXTURE_KEY_PART0, SAGA_TEXTURE_KEY_PART1,
                                               SAGA_TEXTURE_KEY_PART2, SAGA_TEXTURE_KEY_PART3};

constexpr const char* kAggregatorAppKey = SAGA_AGGREGATOR_APP_KEY;
constexpr const char* kAggregatorAppSecret = SAGA_AGGREGATOR_APP_SECRET;
constexpr const char* kAggregatorPrivateKey = SAGA_AGGREGATOR_PRIVATE_KEY;

constexpr const char* kShareAppKey = SAGA_SHARE_APP_KEY;
constexpr const char* kShareAppSecret = SAGA_SHARE_APP_SECRET;
constexpr const char* kMessagingAppId = SAGA_MESSAGING_APP_ID;
constexpr const char* kMessagingAppSecret = SAGA_MESSAGING_APP_SECRET;
constexpr const char* kSocialAppKey = SAGA_SOCIAL_APP_KEY;
constexpr const char* kSocialAppSecret = SAGA_SOCIAL_APP_SECRET;
constexpr const char* kSocialRedirectUri = SAGA_SOCIAL_REDIRECT_URI;

}  // namespace BuildSettings

// The channel pay plug-in's debug mode: off unless a test build turns it on.
#ifndef SAGA_PAY_DEBUG_MODE
#define SAGA_PAY_DEBUG_MODE 0
#endif
// The party name handed to the channel pay plug-in with every payment.
#ifndef SAGA_PAY_PARTY_NAME
#define SAGA_PAY_PARTY_NAME "guild"
#endif
