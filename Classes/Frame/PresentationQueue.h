#pragma once
// The presentations a reward popup leaves behind (new cards, the player's level-up, a feature
// unlock), played one after another. Each presentation gets as its close callback either the
// queue's next step or, for the last record, the final callback the reward popup was given.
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

    // Empties the records, the final callback and the index.
    void clear();
    // What each reward popup does before it fills the queue: like clear, but a level-up not yet
    // shown stays at the front, since its reward ("getDic") is credited only when it is shown.
    void startAfresh();
    void push(eng::Dictionary* record);
    // Bind a member weakly (bindWeak) so that a target that has gone is never reached.
    void setFinalCallback(Callback callback) { final_ = std::move(callback); }
    const Callback& finalCallback() const { return final_; }

    bool empty() const { return records_->empty(); }
    std::size_t size() const { return records_->count(); }
    std::size_t index() const { return index_; }
    eng::Array* records() const { return records_.get(); }

    // The record at the index; the index then advances, or goes back to 0 after the last
    // record. Nothing when no record is left (the index is 0 again).
    std::optional<Step> takeNext();

private:
    eng::RefPtr<eng::Array> records_;
    Callback final_;
    std::size_t index_ = 0;
    std::size_t shownCount_ = 0;  // records from the front that have been taken
};
