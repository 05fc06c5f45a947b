#include "engine/services/RealtimeEventEntry.h"

namespace eng {
namespace {
RealtimeEventEntry::Sink& sink() {
    static RealtimeEventEntry::Sink s;
    return s;
}
}  // namespace

void RealtimeEventEntry::setSink(Sink s) { sink() = std::move(s); }

bool RealtimeEventEntry::deliver(const std::string& type, const std::string& jsonText) {
    // A copy, so a sink that replaces itself while handling an event stays valid.
    const Sink current = sink();
    if (!current) return false;
    current(type, jsonText);
    return true;
}

}  // namespace eng
