#pragma once
// libcurl, loaded when the first transfer is made rather than when the process starts: with its
// TLS, Kerberos and directory libraries it is most of what the dynamic loader does at start-up,
// and the login scene shows before anything is asked of the server. Each entry has libcurl's
// own type, so calls are checked against its header as direct calls would be.
#include <curl/curl.h>

namespace eng {

struct CurlLibrary {
    decltype(&::curl_global_init) globalInit;
    decltype(&::curl_easy_init) easyInit;
    decltype(&::curl_easy_setopt) easySetopt;
    decltype(&::curl_easy_perform) easyPerform;
    decltype(&::curl_easy_getinfo) easyGetinfo;
    decltype(&::curl_easy_reset) easyReset;
    decltype(&::curl_easy_cleanup) easyCleanup;
    decltype(&::curl_easy_strerror) easyStrerror;
    decltype(&::curl_share_init) shareInit;
    decltype(&::curl_share_setopt) shareSetopt;
    decltype(&::curl_share_cleanup) shareCleanup;
    decltype(&::curl_slist_append) slistAppend;
    decltype(&::curl_slist_free_all) slistFreeAll;
};

// Loaded and globally initialised once, by whichever thread asks first. Without the library
// (a package dependency, as it was when linked) the process ends with a message.
const CurlLibrary& libcurl();

}  // namespace eng
