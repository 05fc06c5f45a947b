/*
 * Asks the listener first, then looks for each listed word anywhere in the name; an empty word is
 * skipped because it would match every name.
 */
#include "Frame/RoleNameRule.h"

#include "Frame/MyListener.h"
#include "Frame/SensitiveCharacter.h"

bool RoleNameRule::isRefused(const std::string& name) {
    if (MyListener::isSensitiveWordsDetect(name)) return true;
    const SensitiveCharacter* filter = SensitiveCharacter::createInstance(kWordFile);
    for (const std::string& word : filter->words()) {
        if (!word.empty() && name.find(word) != std::string::npos) return true;
    }
    return false;
}
