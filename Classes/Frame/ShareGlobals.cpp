/*
 * Defines the two process-wide share strings, both empty at start-up.
 */
#include "Frame/ShareGlobals.h"

std::string mobShare_url_str;
std::string mobShare_info_str;
