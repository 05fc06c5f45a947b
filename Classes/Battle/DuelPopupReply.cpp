/*
 * Decides whether a popup may apply a reply. The checks run in order: data present, no refusal, a
 * needed key present, a request waiting.
 */
#include "Battle/DuelPopupReply.h"

#include <string>

#include "Battle/DuelPopupRules.h"
#include "Frame/MyListener.h"
#include "engine/base/Log.h"

eng::Dictionary* DuelPopupReply::accepted(eng::Dictionary* event, std::initializer_list<const char*> needsOneOf,
                                          bool* awaited, const char* screen) {
    eng::Dictionary* params = duelpopups::eventParams(event);
    if (!params) {
        eng::log("%s: 回复没有 params, 不变", screen);
        return nullptr;
    }
    const std::string refusal = duelpopups::refusalOf(params);
    if (!refusal.empty()) {
        MyListener::sharedListener()->addPopBox(refusal);
        return nullptr;
    }
    bool needed = needsOneOf.size() == 0;
    for (const char* key : needsOneOf) needed = needed || params->hasKey(key);
    if (!needed) {
        // Reading the first key is valid here, since an empty list already counts as satisfied.
        eng::log("%s: 回复缺少 %s, 不变", screen, *needsOneOf.begin());
        return nullptr;
    }
    if (awaited && !*awaited) {
        eng::log("%s: 没有等待中的请求, 回复不处理", screen);
        return nullptr;
    }
    // Cleared last, so a refused or incomplete reply leaves the flag set.
    if (awaited) *awaited = false;
    return params;
}
