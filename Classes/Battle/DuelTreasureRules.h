#pragma once
// What the duel screen itself does when a battle treasure is used in the placing phase, one
// row a treasure. The real effect is the server's and comes back in the round's record; this
// is only the local part: the icon that marks the use, the preview of a gain, the stock.
// Which card a treasure aims at, and its aiming text, are the battle's treasure rules.

struct DuelTreasureRow {
    enum class Icon { None, Head, Card };
    // A local effect besides the icon.
    enum class Local { None, Revival, AllFly, CostCut, Redraw, Seal, Heal, Gain };
    int id = 0;
    Icon icon = Icon::None;
    bool permanent = false;  // the icon stays for the duel, else it expires at the next round
    bool spends = false;     // one is taken from the player's stock
    bool announces = false;  // "成功使用法宝！"
    Local local = Local::None;
    int attackGain = 0, hpGain = 0;
};

class DuelTreasureRules {
public:
    // Null for an id the duel has no row for (it is only recorded).
    static const DuelTreasureRow* row(int propId);
};
