#pragma once
// A route table: rows of tags, each naming the screen slots tried in order and the handler of
// each. The first row that holds a reply's tag decides: the first registered slot of its chain
// gets the reply, then every registered slot of its "also" list; a row whose slots are all
// empty, or a tag in no row, drops the reply. Custom rows choose by rules of their own.
#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "Frame/RouteStep.h"

class ReplyRouter {
public:
    // A custom row answers the handler it called, or the empty text when it dropped the reply.
    using CustomRoute = std::function<std::string(eng::Dictionary*)>;

    // Fallback chain: only the first registered step gets the reply; then each registered
    // `also` step gets it too.
    void add(std::initializer_list<const char*> tags, std::vector<RouteStep> chain,
             std::vector<RouteStep> also = {});
    void addCustom(std::initializer_list<const char*> tags, CustomRoute route);
    // Tags whose replies nobody reads.
    void addIgnored(std::initializer_list<const char*> tags);

    bool hasRow(const std::string& tag) const { return rowOfTag_.count(tag) != 0; }
    // Delivers the reply; answers the handlers that received it, in call order (empty: dropped).
    std::vector<std::string> route(const std::string& tag, eng::Dictionary* reply) const;

private:
    struct Row {
        std::vector<RouteStep> chain;
        std::vector<RouteStep> also;
        CustomRoute custom;
    };
    void addRow(std::initializer_list<const char*> tags, Row row);

    std::vector<Row> rows_;
    std::unordered_map<std::string, std::size_t> rowOfTag_;
};
