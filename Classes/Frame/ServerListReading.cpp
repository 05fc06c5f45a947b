/*
 * Reads the server-list reply in two independent parts: the announced version, link and switch
 * values, and the list of servers. The announced values feed updateBoxFor, whose choice of box
 * then goes to updateText for its wording. Each usable server element becomes a new dictionary
 * with a ready-made address, and the lookups at the end work on arrays of such dictionaries.
 * Nothing is kept between calls.
 */
#include "Frame/ServerListReading.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"

using eng::Dictionary;

const char* const ServerListReading::kTooOldText = "您当前版本太低,请先前往更新游戏。";

namespace {

// An absent key gives nullopt rather than 0, so a caller can tell "not announced" from an
// announced zero. The reply must not be null here; readAnnounced checks that first.
std::optional<int> intOf(const Dictionary* reply, const char* key) {
    if (!reply->hasKey(key)) return std::nullopt;
    return reply->intForKey(key);
}

std::optional<std::string> textOf(const Dictionary* reply, const char* key) {
    if (!reply->hasKey(key)) return std::nullopt;
    return reply->stringForKey(key);
}

std::string twoDecimals(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

}  // namespace

ServerListReading::Announced ServerListReading::readAnnounced(const Dictionary* reply) {
    Announced a;
    if (!reply) return a;
    a.version = intOf(reply, "version");
    a.weChatPay = intOf(reply, "is_wei_chat_pay");
    a.platVersions = textOf(reply, "plat_versions");
    a.resVersion = intOf(reply, "res_version");
    a.appDownloadUrl = textOf(reply, "app_download_url");
    a.downloadUrlFor91 = textOf(reply, "91_download_url");
    a.androidDownloadUrl = textOf(reply, "android_download_url");
    // The general key wins over "android_download_url" when both are present; without it the value
    // read above stays.
    if (reply->hasKey("download_url")) a.androidDownloadUrl = reply->stringForKey("download_url");
    a.versionInfo = textOf(reply, "version_info");
    a.minVersion = intOf(reply, "min_version");
    a.needEmailValid = intOf(reply, "need_email_valid");
    a.showWeekCopper = intOf(reply, "show_week_copper");
    a.ableGiftCode = intOf(reply, "able_gift_code");
    a.shareUrl = textOf(reply, "url_to_share");
    a.shareInfo = textOf(reply, "info_to_share");
    return a;
}

ServerListReading::UpdateBox ServerListReading::updateBoxFor(const Announced& announced, int minVersion,
                                                             int clientVersion) {
    // The minimum is tested first because a client below it is usually behind the newest version
    // too: with minimum 105, newest 110 and client 100 the answer is TooOld, not NewerAvailable.
    // The minimum is the argument, not announced.minVersion. Equal versions open no box.
    if (minVersion > clientVersion) return UpdateBox::TooOld;
    if (announced.version && *announced.version > clientVersion) return UpdateBox::NewerAvailable;
    return UpdateBox::None;
}

std::string ServerListReading::updateText(UpdateBox box, const Announced& announced) {
    const bool hasInfo = announced.versionInfo.has_value();
    const std::string info = announced.versionInfo.value_or("");
    // Versions are whole numbers in hundredths, so 105 is shown as "1.05". The 0.0 fallback never
    // reaches a TooOld text, which returns early when no version was announced.
    const std::string newest = twoDecimals(announced.version ? *announced.version / 100.0 : 0.0);
    switch (box) {
    case UpdateBox::TooOld:
        if (!announced.version) return kTooOldText;
        return hasInfo ? "您版本太低,当前最新版本是" + newest + "\n" + info + "\n请先更新游戏。"
                       : "您版本太低,当前最新版本是" + newest + ",请先更新游戏。";
    case UpdateBox::NewerAvailable:
        return hasInfo ? "当前最新版本是" + newest + "\n" + info + "\n是否前往更新?"
                       : "当前最新版本是" + newest + ",是否前往更新?";
    case UpdateBox::None:
        break;
    }
    return {};
}

std::string ServerListReading::serverAddress(const std::string& ip, int port, const std::string& extension) {
    return "http://" + ip + ":" + std::to_string(port) + "/" + extension + "/";
}

// Answers null for an element that is not a dictionary or lacks a part of the address; the cast
// also turns a null element into null. The other fields are not required.
Dictionary* ServerListReading::makeEntry(const eng::Object* element) {
    const auto* source = dynamic_cast<const Dictionary*>(element);
    if (!source || !source->hasKey("ip") || !source->hasKey("port") || !source->hasKey("extension")) return nullptr;
    Dictionary* entry = Dictionary::create();
    entry->setString(source->stringForKey("name"), "name");
    entry->setString(serverAddress(source->stringForKey("ip"), source->intForKey("port"),
                                   source->stringForKey("extension")),
                     "serverAddress");
    entry->setString(source->stringForKey("extension"), "extension");
    entry->setDouble(source->intForKey("statement"), "statement");
    entry->setDouble(source->intForKey("group"), "group");
    // The id is copied only when the server sent one, so idText can still see that it is missing.
    if (source->hasKey("id")) entry->setDouble(source->intForKey("id"), "id");
    return entry;
}

std::vector<eng::RefPtr<Dictionary>> ServerListReading::readEntries(const Dictionary* reply) {
    std::vector<eng::RefPtr<Dictionary>> entries;
    // A null reply or one without "results" gives an empty list, the same as a list with no usable
    // entry.
    const eng::Array* results = reply ? reply->get<eng::Array>("results") : nullptr;
    if (!results) return entries;
    for (std::size_t i = 0; i < results->count(); ++i) {
        Dictionary* entry = makeEntry(results->objectAtIndex(i));
        if (!entry) {
            eng::log("server list entry %zu lacks ip, port or extension: skipped", i);
            // One bad element costs only itself. Positions in the result can therefore differ from
            // those in the reply, while the logged index is the reply's.
            continue;
        }
        eng::log("%s", entry->stringForKey("serverAddress").c_str());
        entries.emplace_back(entry);
    }
    return entries;
}

// The comparison is exact, so the address must have the form serverAddress builds, final slash
// included. The first match wins, and -1 means no match or no list.
int ServerListReading::indexOfAddress(const eng::Array* entries, const std::string& address) {
    if (!entries) return -1;
    for (std::size_t i = 0; i < entries->count(); ++i) {
        const auto* entry = entries->at<Dictionary>(i);
        if (entry && entry->stringForKey("serverAddress") == address) return static_cast<int>(i);
    }
    return -1;
}

std::vector<int> ServerListReading::groupsOf(const eng::Array* entries) {
    std::vector<int> groups;
    if (!entries) return groups;
    for (std::size_t i = 0; i < entries->count(); ++i) {
        const auto* entry = entries->at<Dictionary>(i);
        if (!entry) continue;
        const int group = entry->intForKey("group");
        // Keeps each group once, in order of first appearance: 2, 1, 2 gives 2, 1. The linear
        // search needs no sorting, which would lose that order.
        if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
    }
    return groups;
}

// A null entry and an entry without an id both read as "0".
std::string ServerListReading::idText(const Dictionary* entry) {
    return entry && entry->hasKey("id") ? std::to_string(entry->intForKey("id")) : "0";
}
