#pragma once
// The share link and share text of the server list ("url_to_share", "info_to_share"), kept as
// the server gave them; the login scene fills them, every share reads them.
#include <string>

extern std::string mobShare_url_str;
extern std::string mobShare_info_str;
