/*
 * Matches a reply's tag to one row and hands the reply to that row's registered steps. add,
 * addCustom and addIgnored all store through addRow, and route only reads. The tag map holds
 * positions in the row vector, so rows may only be appended: removing or reordering them would
 * send tags to the wrong row.
 */
#include "Frame/ReplyRouter.h"

#include "engine/base/Log.h"

void ReplyRouter::add(std::initializer_list<const char*> tags, std::vector<RouteStep> chain,
                      std::vector<RouteStep> also) {
    addRow(tags, Row{std::move(chain), std::move(also), nullptr});
}

void ReplyRouter::addCustom(std::initializer_list<const char*> tags, CustomRoute route) {
    addRow(tags, Row{{}, {}, std::move(route)});
}

void ReplyRouter::addIgnored(std::initializer_list<const char*> tags) { addRow(tags, Row{}); }

void ReplyRouter::addRow(std::initializer_list<const char*> tags, Row row) {
    rows_.push_back(std::move(row));
    for (const char* tag : tags) {
        // The first row holding a tag decides, as in a table read from the top.
        if (!rowOfTag_.emplace(tag, rows_.size() - 1).second) {
            eng::log("route table: tag %s already has a row, the later one is never used", tag);
        }
    }
}

std::vector<std::string> ReplyRouter::route(const std::string& tag, eng::Dictionary* reply) const {
    std::vector<std::string> received;
    const auto found = rowOfTag_.find(tag);
    if (found == rowOfTag_.end()) return received;
    const Row& row = rows_[found->second];
    if (row.custom) {
        std::string handler = row.custom(reply);
        if (!handler.empty()) received.push_back(std::move(handler));
        return received;
    }
    for (const RouteStep& step : row.chain) {
        // Registration is tested just before each delivery. With chain A, B, C where only A is
        // unregistered, and D registered in the also list, B and D receive the reply.
        if (!step.isRegistered()) continue;
        received.push_back(step.handler);
        step.deliver(reply);
        break;
    }
    for (const RouteStep& step : row.also) {
        if (!step.isRegistered()) continue;
        received.push_back(step.handler);
        step.deliver(reply);
    }
    return received;
}
