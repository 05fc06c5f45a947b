#pragma once
// Reading of the server-list reply ("servers!showServers"): the switches and versions it
// announces, the game servers it lists and the update box its versions call for. Plain rules,
// no nodes; the login scene applies the results.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Values.h"

class ServerListReading {
public:
    // ServerStatement codes; each has its own picture.
    static constexpr int kStatementNew = 10;
    static constexpr int kStatementBusy = 20;
    static constexpr int kStatementFull = 30;

    // The top-level values of a reply; each is set only when the reply holds its key.
    struct Announced {
        std::optional<int> version;  // newest client version, in the unit of GLOBAL_VERSION_NUMBER
        std::optional<int> weChatPay;
        std::optional<std::string> platVersions;
        std::optional<int> resVersion;
        std::optional<std::string> appDownloadUrl;
        std::optional<std::string> downloadUrlFor91;
        std::optional<std::string> androidDownloadUrl;  // "download_url" wins over "android_download_url"
        std::optional<std::string> versionInfo;
        std::optional<int> minVersion;
        std::optional<int> needEmailValid;
        std::optional<int> showWeekCopper;
        std::optional<int> ableGiftCode;
        std::optional<std::string> shareUrl;
        std::optional<std::string> shareInfo;
    };
    static Announced readAnnounced(const eng::Dictionary* reply);

    enum class UpdateBox { None, TooOld, NewerAvailable };
    // TooOld when the minimum version is above the client's; otherwise NewerAvailable when the
    // announced version is; otherwise none.
    static UpdateBox updateBoxFor(const Announced& announced, int minVersion, int clientVersion);
    // The words of that box.
    static std::string updateText(UpdateBox box, const Announced& announced);
    // What the enter button says to a client below the minimum version.
    static const char* const kTooOldText;

    // "http://ip:port/extension/".
    static std::string serverAddress(const std::string& ip, int port, const std::string& extension);
    // The ServerEntry of one "results" element ("name", "serverAddress", "extension",
    // "statement", "group" and "id" when the element has one); null for an element that is not
    // a dictionary or lacks "ip", "port" or "extension", which cannot be reached.
    static eng::Dictionary* makeEntry(const eng::Object* element);
    // The reachable entries of the reply's "results", in reply order; skipped ones are logged.
    static std::vector<eng::RefPtr<eng::Dictionary>> readEntries(const eng::Dictionary* reply);
    // Index of the entry with this "serverAddress", or -1.
    static int indexOfAddress(const eng::Array* entries, const std::string& address);
    // The distinct "group" values in order of first appearance.
    static std::vector<int> groupsOf(const eng::Array* entries);
    // "id" of an entry as decimal text, "0" when it has none.
    static std::string idText(const eng::Dictionary* entry);
};
