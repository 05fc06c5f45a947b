/*
 * Reads text back from recorded calls and passes injected events to RealtimeEventEntry.
 */
#include "engine/services/RealtimeClientStandIn.h"

#include "engine/services/RealtimeEventEntry.h"

namespace eng {

std::string RealtimeClientStandIn::lastTextArgument(const std::string& method, std::size_t index) const {
    const auto made = calls(method);
    // An index beyond the last call's arguments gives empty text, just like a missing call.
    if (made.empty() || index >= made.back().args.size()) return {};
    return made.back().args[index].text;
}

bool RealtimeClientStandIn::inject(const std::string& type, const std::string& jsonText) const {
    return RealtimeEventEntry::deliver(type, jsonText);
}

}  // namespace eng
