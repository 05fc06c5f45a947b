#pragma once
// The real-time listener's chat store: the lines waiting to slide over the duel hall and the
// public and private histories that the chat popup lists. Each ChatRecord is a dictionary.
#include <cstddef>

#include "engine/base/Object.h"
#include "engine/base/Values.h"

class ChatStore {
public:
    static constexpr std::size_t kSlideQueueCap = 40;
    static constexpr std::size_t kHistoryCap = 20;

    ChatStore();

    // Files one record: into the slide queue while it has room (never the player's own private
    // message), then into its history. A full history drops its second record, so the first one
    // ever stored stays.
    void store(eng::Dictionary* record, bool isPublic, bool isMe);

    eng::RefPtr<eng::Array> slideQueue;
    eng::RefPtr<eng::Array> publicHistory;
    eng::RefPtr<eng::Array> privateHistory;
};
