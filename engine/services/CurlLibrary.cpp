#include "engine/services/CurlLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

[[noreturn]] void missing(const char* what) {
    std::fprintf(stderr, "libcurl: cannot load %s: %s\n", what, dlerror());
    std::abort();
}

template <typename Function>
void bind(void* library, Function& function, const char* name) {
    void* found = dlsym(library, name);
    if (!found) missing(name);
    function = reinterpret_cast<Function>(found);
}

CurlLibrary load() {
    // The soname of the Debian package libcurl4 (the library the -dev package links against).
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) missing("libcurl.so.4");
    CurlLibrary curl{};
    bind(library, curl.globalInit, "curl_global_init");
    bind(library, curl.easyInit, "curl_easy_init");
    bind(library, curl.easySetopt, "curl_easy_setopt");
    bind(library, curl.easyPerform, "curl_easy_perform");
    bind(library, curl.easyGetinfo, "curl_easy_getinfo");
    bind(library, curl.easyReset, "curl_easy_reset");
    bind(library, curl.easyCleanup, "curl_easy_cleanup");
    bind(library, curl.easyStrerror, "curl_easy_strerror");
    bind(library, curl.shareInit, "curl_share_init");
    bind(library, curl.shareSetopt, "curl_share_setopt");
    bind(library, curl.shareCleanup, "curl_share_cleanup");
    bind(library, curl.slistAppend, "curl_slist_append");
    bind(library, curl.slistFreeAll, "curl_slist_free_all");
    // Before any handle exists, and once: curl_easy_init would otherwise do it on the first
    // handle of whichever thread came first.
    curl.globalInit(CURL_GLOBAL_DEFAULT);
    return curl;
}

}  // namespace

const CurlLibrary& libcurl() {
    static const CurlLibrary curl = load();
    return curl;
}

}  // namespace eng
