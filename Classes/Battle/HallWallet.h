#pragma once
// What the duel hall's popups share of the hall: the hall while it is registered, and the
// texts of its wallet strip (tickets 301, beans 302, gold 303) while its assembly panel is open.
#include <string>

class ImmortalAssembly;

class HallWallet {
public:
    // The registered hall; null while there is none.
    static ImmortalAssembly* hall();
    // Writes the wallet strip's label `tag`; nothing while the panel is closed.
    static void show(int tag, const std::string& text);
};
