#pragma once
// The presentations a reward popup leaves behind (new cards, the player's level-up, a feature
// unlock), played one after another. Each presentation gets as its close callback either the
// queue's next step or, for the last record, the final callback the reward popup was given.
// A record leaves the queue when it is taken: with two popups open, whichever closes first
// plays what both left and the other finds nothing more to play, so no presentation shows
// twice and no level-up reward is credited twice.
#include <functional>
#include <optional>

#include "engine/base/Values.h"

class PresentationQueue {
public:
    using Callback = std::function<void(eng::Object* sender)>;
    enum class Kind { NewCard, Unlock, LevelUp };

    struct Step {
        eng::RefPtr<eng::Dictionary> record;
        Kind kind = Kind::LevelUp;
        bool last = false;
    };

    PresentationQueue();

    // A new card holds "id", a feature unlock "unlockFunction"; anything else is a level-up.
    static Kind kindOf(const eng::Dictionary* record);

    // Empties the records and the final callback.
    void clear();
    // What each reward popup does before it fills the queue: like clear, but a level-up not yet
    // shown stays at the front, since its reward ("getDic") is credited only when it is shown.
    void startAfresh();
    void push(eng::Dictionary* record);
    // Bind a member weakly (bindWeak) so that a target that has gone is never reached.
    void setFinalCallback(Callback callback) { final_ = std::move(callback); }
    const Callback& finalCallback() const { return final_; }

    // Whether records are left to play.
    bool empty() const { return records_->empty(); }
    std::size_t size() const { return records_->count(); }
    eng::Array* records() const { return records_.get(); }

    // Takes the first record out of the queue; nothing when none is left.
    std::optional<Step> takeNext();

private:
    eng::RefPtr<eng::Array> records_;  // not played yet, in order
    Callback final_;
};
