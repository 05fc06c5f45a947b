// The section readers of the duel's round record: treasures, summons, formations, training and
// skills, each one row a kind in its table.
#include <cstdio>

#include "Battle/DuelRoundEvents.h"
#include "engine/base/Log.h"

namespace {

// The same codes as in DuelRoundEvents.cpp, whose unnamed namespace hides its own copies; a change
// must be made in both.
constexpr int kGainLabel = 132;
constexpr int kLossLabel = 133;

std::string picture(const char* name) { return std::string("battle/skillName/") + name + ".png"; }

// ---- treasures ----

enum class Prop {
    ToGrave, Banner, YinYang, Daze, Boost, Seal, Soul, AttackUp, Damage, RivalBanner, HpMany, HeroLoss,
    HeroGain, HpUp, FireMany, ChaiHu, Icon, DamageBase
};
struct PropRow {
    int id;
    Prop kind;
    bool rivalOnly;  // the own player's use was applied while placing
};
// A new treasure that fits a kind needs only a row. A new kind also needs a case in treasure,
// whose switch has no default and would pass over it silently.
const PropRow kProps[] = {
    {210, Prop::ToGrave, false},    {220, Prop::Banner, false},      {230, Prop::YinYang, false},
    {240, Prop::Daze, false},       {250, Prop::Boost, true},        {260, Prop::Seal, false},
    {270, Prop::Boost, true},       {280, Prop::Soul, false},        {290, Prop::AttackUp, true},
    {300, Prop::Damage, false},     {310, Prop::AttackUp, true},     {320, Prop::RivalBanner, true},
    {330, Prop::HpMany, false},     {340, Prop::Boost, true},        {350, Prop::HeroLoss, false},
    {360, Prop::HeroLoss, false},   {370, Prop::HeroGain, false},    {380, Prop::RivalBanner, true},
    {390, Prop::Boost, true},       {400, Prop::RivalBanner, true},  {410, Prop::Boost, true},
    {420, Prop::RivalBanner, true}, {430, Prop::HpUp, true},         {440, Prop::FireMany, false},
    {450, Prop::ChaiHu, true},      {460, Prop::RivalBanner, true},  {470, Prop::Icon, true},
    {480, Prop::DamageBase, false}, {490, Prop::DamageBase, false},
};

const PropRow* propRow(int id) {
    for (const PropRow& row : kProps)
        if (row.id == id) return &row;
    return nullptr;
}

// ---- formations ----

enum class Formation { HeroLoss, ShowAttack, RaiseNamed, HeroGain, Plain, Weaken, Halve, Drain, Summon, RaiseMembers, HealAll };
struct FormationRow {
    // Also the group number that marks a card as a member of the formation.
    int code;
    const char* name;
    Formation kind;
};
const FormationRow kFormations[] = {
    {10, "ShiJueZhen", Formation::HeroLoss},       {20, "HuangJiaJun", Formation::ShowAttack},
    {30, "TianLunZhen", Formation::RaiseNamed},    {40, "JiuQuHuangHeZhen", Formation::HeroGain},
    {50, "DaJiSanJieMei", Formation::Plain},       {60, "SiDaTianWang", Formation::Weaken},
    {70, "HengHaErJiang", Formation::Halve},       {80, "QianLiShunFeng", Formation::Drain},
    {90, "JiuLongDaoSiSheng", Formation::Summon},  {100, "MeiShanQiGuai", Formation::RaiseMembers},
    {110, "ZuoYouMenShen", Formation::HealAll},
};

// ---- skills ----

enum class Skill {
    Projectile, Heal, Move, Return, Daze, Scare, Repel, Curse, Lightning, Fire, Soul, Lead, Chain, CostCut,
    PowerUp, PowerDown, HpUp, AttackUp, Poison, Both
};
struct SkillRow {
    int id;
    const char* name;  // the name picture; null: "skill%d"
    Skill kind;
    int nameCode;      // 141 befall, 143 automatic, 144 magic
    int effect;        // projectile or fire code
};
const SkillRow kSkills[] = {
    {30, "FeiJu", Skill::Projectile, 144, 192},  {50, "LanJie", Skill::Projectile, 144, 192},
    {70, nullptr, Skill::Heal, 144, 0},          {90, nullptr, Skill::Move, 144, 0},
    {100, nullptr, Skill::Return, 144, 0},       {130, nullptr, Skill::Daze, 144, 0},
    {140, nullptr, Skill::Scare, 144, 0},        {150, nullptr, Skill::Repel, 141, 0},
    {160, nullptr, Skill::Curse, 141, 0},        {170, "ShanDian", Skill::Lightning, 144, 191},
    {180, "YeHuo", Skill::Fire, 141, 152},       {510, "MShengHuo", Skill::Fire, 141, 153},
    {210, "ShiHun", Skill::Soul, 144, 192},      {230, nullptr, Skill::Lead, 141, 0},
    {240, nullptr, Skill::Chain, 144, 0},        {250, nullptr, Skill::CostCut, 141, 0},
    {260, nullptr, Skill::PowerUp, 141, 0},      {290, nullptr, Skill::PowerDown, 141, 0},
    {310, nullptr, Skill::HpUp, 143, 0},         {320, nullptr, Skill::HpUp, 143, 0},
    {330, nullptr, Skill::HpUp, 143, 0},         {340, nullptr, Skill::HpUp, 143, 0},
    {350, nullptr, Skill::HpUp, 143, 0},         {360, nullptr, Skill::AttackUp, 143, 0},
    {370, nullptr, Skill::AttackUp, 143, 0},     {380, nullptr, Skill::AttackUp, 143, 0},
    {390, nullptr, Skill::AttackUp, 143, 0},     {400, nullptr, Skill::AttackUp, 143, 0},
    {430, nullptr, Skill::Poison, 144, 156},     {520, nullptr, Skill::Both, 143, 0},
};

const SkillRow* skillRow(int id) {
    for (const SkillRow& row : kSkills)
        if (row.id == id) return &row;
    return nullptr;
}

std::string skillPicture(const SkillRow& row) {
    // Row 50 gives LanJie.png from its name; row 70 has none and gives skill70.png.
    if (row.name) return picture(row.name);
    char path[64];
    std::snprintf(path, sizeof path, "battle/skillName/skill%d.png", row.id);
    return path;
}

const duel::Item& itemAt(const duel::Group& group, std::size_t i) {
    // One shared empty item, static so that the returned reference stays valid. Readers can thus
    // ask for the first target of a group that holds only its actor.
    static const duel::Item kNone;
    return i < group.size() ? group[i] : kNone;
}

}  // namespace

// ---- section 0: treasures ----

void DuelRoundEvents::addPropAction(const duel::Group& group) {
    const duel::Item& actor = itemAt(group, 0);
    const int propId = duel::field(actor, 1);
    const bool userOwn = ownSeat(duel::field(actor, 0));
    const PropRow* row = propRow(propId);
    if (row == nullptr) {
        eng::log("duel playback: treasure %d is not known, skipped", propId);
        // An unknown treasure of the own player shows nothing; the rival's still gets its banner,
        // but no effect follows.
        if (userOwn) return;
    } else if (row->rivalOnly && userOwn) {
        return;
    }
    char banner[64];
    std::snprintf(banner, sizeof banner, "battle/skillName/prop%d.png", propId + 1000);
    battle::PlaybackRecord centre = battle::PlaybackRecord::card(121, 0, 0, 134);
    centre.nameStr = banner;
    step({centre});
    if (row) treasure(propId, userOwn, group);
}

void DuelRoundEvents::treasure(int propId, bool userOwn, const duel::Group& group) {
    const duel::Item& target = itemAt(group, 1);
    // Target fields: card id, an amount or a box, then a non-zero value if the card dies.
    const int value = duel::field(target, 1);
    const bool dies = duel::field(target, 2) != 0;
    // Both look-ups take the same id but begin on different sides, so that each kind below can use
    // the one it means even if both players have the card. Either may come back empty.
    const Found opposite = target.empty() ? Found{} : getCardById(!userOwn, duel::field(target, 0));
    const Found mine = target.empty() ? Found{} : getCardById(userOwn, duel::field(target, 0));
    const int icon = propId + 1000;
    // The row is read without a test, because addPropAction calls this only for a known treasure.
    switch (propRow(propId)->kind) {
        case Prop::ToGrave: sentToGrave(opposite); break;
        case Prop::Banner:
        case Prop::RivalBanner: break;
        case Prop::YinYang:
            // A value below 1 sends the card back to the pile; otherwise the value is the box to
            // enter.
            if (value < 1) sentToStack(mine);
            else sentToBattle(mine, value);
            break;
        case Prop::Daze:
            // Daze and Seal queue their step only if the card was found, unlike Boost, AttackUp
            // and HpUp below, which queue theirs either way.
            if (opposite) {
                opposite.card->dazed = true;
                step({on(opposite, shake(opposite.own)), on(opposite, 202)});
            }
            break;
        case Prop::Seal:
            if (opposite) {
                opposite.card->sealed = true;
                step({on(opposite, shake(opposite.own)), on(opposite, 201)});
            }
            break;
        case Prop::Boost:
            raise(mine, value, value, true);
            step({on(mine, icon)});
            step({on(mine, kGainLabel, 0, value), on(mine, kGainLabel, value, 0)});
            break;
        case Prop::AttackUp:
            raise(mine, value, 0, true);
            step({on(mine, icon)});
            step({on(mine, kGainLabel, value, 0)});
            break;
        case Prop::HpUp:
            raise(mine, 0, value, true);
            step({on(mine, icon)});
            step({on(mine, kGainLabel, 0, value)});
            break;
        case Prop::Icon: step({on(mine, icon)}); break;
        case Prop::ChaiHu:
            // Current health grows by the value, but base health goes back to the start value
            // rather than up.
            if (mine) {
                mine.card->hp += value;
                mine.card->baseHp = mine.card->startHp;
            }
            step({on(mine, 2450)});
            step({on(mine, kGainLabel, 0, value)});
            break;
        case Prop::Soul: {
            // The soul card: a card of that type called up from nowhere into the box.
            DuelSide& s = m_.side(userOwn);
            const int typeId = duel::field(target, 0);
            // A type the side already has is used again, so a second call neither adds a card nor
            // lists it in created_.
            if (!s.card(typeId)) {
                DuelCard soul;
                soul.typeId = typeId;
                // The list of cards grows here, so the card is looked up afresh below instead of
                // through a pointer taken earlier.
                s.cards.push_back(soul);
                created_.push_back({userOwn, typeId});
            }
            sentToBattle(Found{s.card(typeId), userOwn}, value);
            break;
        }
        case Prop::Damage:
            hitCard(opposite, value, false);
            step({on(opposite, 151)});
            step({on(opposite, shake(opposite.own)), on(opposite, kLossLabel, 0, value)});
            if (dies) sentToGrave(opposite);
            break;
        case Prop::DamageBase:
            hitCard(opposite, value, true);
            step({on(opposite, propId + 2000)});
            step({on(opposite, kLossLabel, 0, value)});
            if (dies) sentToGrave(opposite);
            break;
        case Prop::HpMany: {
            // The icons of all cards make one step and the labels the next. Both lists grow
            // together, so testing icons is enough.
            battle::PlaybackStep icons, labels;
            for (std::size_t i = 1; i < group.size(); ++i) {
                const Found card = getCardById(userOwn, duel::field(group[i], 0));
                if (!card) continue;
                raise(card, 0, duel::field(group[i], 1), true);
                icons.push_back(on(card, icon));
                labels.push_back(on(card, kGainLabel, 0, duel::field(group[i], 1)));
            }
            if (!icons.empty()) {
                step(icons);
                step(labels);
            }
            break;
        }
        case Prop::HeroLoss:
            // The record gives the loss as a positive amount. The blood step is queued before the
            // shake here, while a normal attack shakes first.
            bloodUpdate(!userOwn, -value);
            step({actionDicSet(heroTag(!userOwn), shake(!userOwn), 0, value)});
            break;
        case Prop::HeroGain: bloodUpdate(userOwn, value); break;
        case Prop::FireMany: {
            battle::PlaybackStep fires, hits;
            // Dying cards wait here so that the fire and damage of the whole group are queued
            // before the first one leaves.
            std::vector<Found> dying;
            for (std::size_t i = 1; i < group.size(); ++i) {
                const Found card = getCardById(!userOwn, duel::field(group[i], 0));
                if (!card) continue;
                hitCard(card, duel::field(group[i], 1), false);
                fires.push_back(on(card, 152));
                hits.push_back(on(card, kLossLabel, 0, duel::field(group[i], 1)));
                hits.push_back(on(card, 108));
                if (duel::field(group[i], 2) != 0) dying.push_back(card);
            }
            if (!fires.empty()) {
                step(fires);
                step(hits);
            }
            for (const Found& card : dying) sentToGrave(card);
            break;
        }
    }
}

// ---- section 1: summons ----

void DuelRoundEvents::addWangZheSkillAction(const duel::Group& group) {
    const duel::Item& actor = itemAt(group, 0);
    const bool own = ownSeat(duel::field(actor, 0));
    const Found caster = getCardByPosIdx(own, duel::field(actor, 1));
    releaseSteps(caster, 141, picture("WangZhe"));
    step({on(caster, settle(own))});
    // Field 0 of each further item is a card id and field 1 its box. The caster's frame closes
    // first, because every card that enters queues a step of its own.
    for (std::size_t i = 1; i < group.size(); ++i)
        sentToBattle(getCardById(own, duel::field(group[i], 0)), duel::field(group[i], 1));
}

// ---- section 2: formations ----

void DuelRoundEvents::addEmbattleAction(const duel::Group& group) {
    const duel::Item& actor = itemAt(group, 0);
    // Here field 1 is the formation code, where the summon, training and skill readers find a box.
    formation(duel::field(actor, 1), ownSeat(duel::field(actor, 0)), group);
}

void DuelRoundEvents::formation(int code, bool own, const duel::Group& group) {
    const FormationRow* row = nullptr;
    for (const FormationRow& r : kFormations)
        if (r.code == code) row = &r;
    if (row == nullptr) {
        eng::log("duel playback: formation %d is not known, skipped", code);
        return;
    }
    // One value, taken from the first target item, serves the whole formation.
    const int value = duel::field(itemAt(group, 1), 1);
    DuelSide& mine = m_.side(own);
    // Members are the field cards whose group equals the formation code. They are gathered before
    // the model changes, since the cases below may move cards in or out of the field.
    std::vector<Found> members;
    for (int id : mine.field)
        if (DuelCard* card = mine.card(id); card && card->group == code) members.push_back({card, own});
    auto all = [](const std::vector<Found>& cards, int code2) {
        battle::PlaybackStep records;
        for (const Found& card : cards) records.push_back(on(card, code2));
        return records;
    };
    // The cards the record names, in its order. Those not found are dropped, so the cases can use
    // the pointers unchecked.
    auto named = [&](bool side) {
        std::vector<Found> cards;
        for (std::size_t i = 1; i < group.size(); ++i)
            if (Found card = getCardById(side, duel::field(group[i], 0))) cards.push_back(card);
        return cards;
    };
    battle::PlaybackRecord banner = battle::PlaybackRecord::card(121, 0, 0, 134);
    banner.nameStr = picture(row->name);
    const battle::PlaybackStep rising = all(members, rise(own));
    const battle::PlaybackStep settling = all(members, settle(own));
    // Members rise, the banner, the formation's own steps, members settle.
    auto framed = [&](const std::vector<battle::PlaybackStep>& middle) {
        step(rising);
        step({banner});
        for (const battle::PlaybackStep& inner : middle)
            if (!inner.empty()) step(inner);
        step(settling);
    };
    switch (row->kind) {
        // The framed helper does not fit here: bloodUpdate queues its step directly, and that step
        // has to fall between the banner and the settling. HeroGain and Drain write out their
        // order for the same reason.
        case Formation::HeroLoss:
            step(rising);
            step({banner});
            bloodUpdate(!own, -value);
            step(settling);
            break;
        case Formation::ShowAttack: {
            const std::vector<Found> cards = named(own);
            step(all(cards, rise(own)));
            step({banner});
            battle::PlaybackStep labels;
            for (const Found& card : cards) labels.push_back(on(card, kGainLabel, value, 0));
            step(labels);
            step(all(cards, settle(own)));
            break;
        }
        case Formation::RaiseNamed: {
            for (const Found& card : named(own)) raise(card, value, value, false);
            battle::PlaybackStep labels;
            for (int id : mine.field) {
                const Found card{mine.card(id), own};
                labels.push_back(on(card, kGainLabel, value, 0));
                labels.push_back(on(card, kGainLabel, 0, value));
            }
            framed({labels});
            break;
        }
        case Formation::HeroGain:
            step(rising);
            step({banner});
            bloodUpdate(own, value);
            step(settling);
            break;
        case Formation::Plain: framed({}); break;
        case Formation::Weaken: {
            const std::vector<Found> cards = named(!own);
            step(rising);
            step({banner});
            battle::PlaybackStep hits;
            for (const Found& card : cards) {
                // Attack and base attack stop at 0, so 12 less 20 gives 0. Health has no such
                // floor in hitCard; field 2 of the item decides below what becomes of the card.
                card.card->attack = std::max(0, card.card->attack - value);
                card.card->baseAttack = std::max(0, card.card->baseAttack - value);
                hitCard(card, value, true);
                hits.push_back(on(card, kLossLabel, value, 0));
                hits.push_back(on(card, kLossLabel, 0, value));
                hits.push_back(on(card, shake(card.own)));
            }
            if (!hits.empty()) step(hits);
            step(settling);
            // Fates come after the settling, in record order: 1 is the grave, 2 a revival to the
            // hand or, if that is full, to the pile, and 3 the pile straight away.
            for (std::size_t i = 1; i < group.size(); ++i) {
                const Found card = getCardById(!own, duel::field(group[i], 0));
                const int fate = duel::field(group[i], 2);
                if (!card) continue;
                if (fate == 1) sentToGrave(card);
                else if (fate == 2) revive(card, 2);
                else if (fate == 3) sentToStack(card);
            }
            break;
        }
        case Formation::Halve: {
            const Found card = getCardById(!own, duel::field(itemAt(group, 1), 0));
            step(rising);
            step({banner});
            if (card) {
                // Half, rounded down, is lost: health 7 loses 3 and keeps 4, and health 1 loses
                // nothing. The amounts are stored first because the labels need them after the
                // model has changed.
                const int hpLoss = card.card->hp / 2;
                const int attackLoss = card.card->attack / 2;
                card.card->hp -= hpLoss;
                card.card->attack -= attackLoss;
                card.card->baseHp -= card.card->baseHp / 2;
                card.card->baseAttack -= card.card->baseAttack / 2;
                step({on(card, kLossLabel, 0, hpLoss), on(card, kLossLabel, attackLoss, 0)});
            }
            step(settling);
            break;
        }
        case Formation::Drain:
            step(rising);
            step({banner});
            powerAction(!own, -value);
            step(settling);
            break;
        case Formation::Summon:
            step(rising);
            step({banner});
            step(settling);
            // The cards enter after the frame has closed, each with its own step; item field 0 is
            // the card and field 1 the box.
            for (std::size_t i = 1; i < group.size(); ++i)
                sentToBattle(getCardById(own, duel::field(group[i], 0)), duel::field(group[i], 1));
            break;
        case Formation::RaiseMembers:
        case Formation::HealAll: {
            // RaiseMembers gives the members attack and health, HealAll gives all field cards
            // health alone. In both it is the members that rise and settle, since framed uses the
            // steps built above.
            const bool membersOnly = row->kind == Formation::RaiseMembers;
            std::vector<Found> cards = members;
            if (!membersOnly) {
                cards.clear();
                for (int id : mine.field) cards.push_back({mine.card(id), own});
            }
            battle::PlaybackStep labels;
            for (const Found& card : cards) {
                raise(card, membersOnly ? value : 0, value, false);
                if (membersOnly) labels.push_back(on(card, kGainLabel, value, 0));
                labels.push_back(on(card, kGainLabel, 0, value));
            }
            framed({labels});
            break;
        }
    }
}

// ---- section 3: training ----

void DuelRoundEvents::addLianGongSkillAction(const duel::Group& group) {
    const duel::Item& actor = itemAt(group, 0);
    const bool own = ownSeat(duel::field(actor, 0));
    const Found card = getCardByPosIdx(own, duel::field(actor, 1));
    const int value = duel::field(actor, 2);
    // The trained card is the actor itself, and field 2 holds one gain used for both attack and
    // health. The base values stay.
    raise(card, value, value, false);
    releaseSteps(card, 143, picture("LianGong"));
    step({on(card, kGainLabel, value, 0), on(card, kGainLabel, 0, value)});
    step({on(card, settle(own))});
}

// ---- sections 4 and 5: skills ----

void DuelRoundEvents::addSkillAction(const duel::Group& group) {
    // Actor fields: seat, box and skill id, then for damage skills the caster's defence kind, the
    // counter damage, the death state and the death skill.
    const duel::Item& actor = itemAt(group, 0);
    const bool own = ownSeat(duel::field(actor, 0));
    skill(duel::field(actor, 2), getCardByPosIdx(own, duel::field(actor, 1)), group);
}

void DuelRoundEvents::skill(int id, const Found& caster, const duel::Group& group) {
    const SkillRow* row = skillRow(id);
    if (row == nullptr) {
        eng::log("duel playback: skill %d is not known, skipped", id);
        return;
    }
    const duel::Item& actor = itemAt(group, 0);
    const bool own = ownSeat(duel::field(actor, 0));
    const duel::Item& first = itemAt(group, 1);
    const Found target = first.empty() ? Found{} : getCardById(!own, duel::field(first, 0));
    const Found ally = first.empty() ? Found{} : getCardById(own, duel::field(first, 0));
    // The meaning of field 1 depends on the kind: an amount for Heal or PowerUp, a box for Move,
    // and the target's defence kind for damage skills, whose amount stands in field 2.
    const int value = duel::field(first, 1);
    const std::string name = skillPicture(*row);
    auto released = [&] { releaseSteps(caster, row->nameCode, name); };
    // Uses the side from the record, so the code is right even if the caster was not found.
    auto settled = [&] { step({on(caster, settle(own))}); };
    // The damage skills end with the caster's own defence, its counter damage and its death.
    auto casterEnd = [&] {
        // Defence comes first, then the counter damage, then death, so that the number is queued
        // before the card leaves. Counter damage lowers base health too.
        addDefSkillAction(caster, duel::field(actor, 3));
        const int counter = duel::field(actor, 4);
        if (counter != 0 && caster) {
            hitCard(caster, counter, true);
            addCardDotShakeAction(caster, counter);
        }
        checkDeathCard(1, actor, caster);
    };
    auto targetEnd = [&](const duel::Item& item, const Found& card) {
        addDefSkillAction(card, duel::field(item, 1));
        const int defence = duel::field(item, 1);
        // Defences 0, 2 and 4 let the target's death fields count; with any other defence they are
        // not read.
        if (defence == 0 || defence == 2 || defence == 4) checkDeathCard(2, item, card);
    };
    // Decides whether a mark or a removal is kept off. Defence 4 protects here, though targetEnd
    // still checks for a death with it.
    auto protects = [](int defence) { return !(defence == 0 || defence == 2); };
    const int damage = duel::field(first, 2);
    switch (row->kind) {
        case Skill::Projectile:
        case Skill::Lightning:
            // The flight shares the step with rise and name, and there is no flash, so released is
            // not used. A missing target is passed as id 0.
            step({on(caster, rise(own)), nameOn(caster, row->nameCode, name),
                  moveActionDicSet(own ? 0 : 10, caster ? caster.card->typeId : 0, target ? target.card->typeId : 0,
                                   row->effect)});
            if (damage > 0 && target) {
                // Projectile damage cuts base health too, Lightning only the current health.
                hitCard(target, damage, row->kind == Skill::Projectile);
                if (id == 50) addCardDotShakeAction(target, damage);
                else {
                    step({on(target, shake(target.own))});
                    step({on(target, kLossLabel, 0, damage)});
                }
            }
            // The caster settles first, then come the target's defence and death, and the caster's
            // own last. If both die, the target goes to the grave first.
            settled();
            targetEnd(first, target);
            casterEnd();
            break;
        case Skill::Heal:
            released();
            bloodUpdate(own, value);
            settled();
            break;
        case Skill::Move:
        case Skill::Lead:
            released();
            // For Move, box 0 means back to the pile. For Lead, box 0 is a real box, which is why
            // the kind is tested as well.
            if (value != 0 || row->kind == Skill::Lead) sentToBattle(ally, value);
            else sentToStack(ally);
            settled();
            break;
        case Skill::Return:
            released();
            sentToStack(ally);
            settled();
            break;
        case Skill::Daze:
        case Skill::Chain: {
            released();
            addDefSkillAction(target, duel::field(first, 1));
            const int mark = row->kind == Skill::Daze ? 202 : 201;
            // Daze sets dazed and shows 202, Chain sets locked and shows 201. Any defence has
            // already been queued; with defence 0 or 2 the mark still lands.
            if (target && !protects(duel::field(first, 1))) {
                (row->kind == Skill::Daze ? target.card->dazed : target.card->locked) = true;
                step({on(target, shake(target.own)), on(target, mark)});
            }
            // Here field 4 is a flag, not counter damage: non-zero puts the same mark on the
            // caster.
            if (duel::field(actor, 4) != 0 && caster) {
                (row->kind == Skill::Daze ? caster.card->dazed : caster.card->locked) = true;
                step({on(caster, shake(own)), on(caster, mark)});
            }
            settled();
            break;
        }
        case Skill::Scare:
        case Skill::Repel: {
            released();
            // Scare reaches only item 1, Repel all target items. With no target the bound is at
            // most 1, and the loop does not run.
            const std::size_t last = row->kind == Skill::Scare ? std::min<std::size_t>(2, group.size()) : group.size();
            for (std::size_t i = 1; i < last; ++i) {
                const Found card = getCardById(!own, duel::field(group[i], 0));
                addDefSkillAction(card, duel::field(group[i], 1));
                if (!protects(duel::field(group[i], 1))) sentToStack(card);
            }
            if (duel::field(actor, 4) != 0) sentToStack(caster);
            if (row->kind == Skill::Repel && duel::field(actor, 3) == 1) addDefSkillAction(caster, 1);
            settled();
            break;
        }
        case Skill::Curse: {
            released();
            // A curse deals no damage; the target's fate comes from its death fields alone, under
            // the same defence rule as in targetEnd.
            const int defence = duel::field(first, 1);
            addDefSkillAction(target, defence);
            if (defence == 0 || defence == 2 || defence == 4) checkDeathCard(2, first, target);
            if (duel::field(actor, 5) != 0) checkDeathCard(1, actor, caster);
            if (duel::field(actor, 3) == 1) addDefSkillAction(caster, 1);
            settled();
            break;
        }
        case Skill::Fire:
        case Skill::Poison: {
            const bool fire = row->kind == Skill::Fire;
            if (fire) releaseSteps(caster, row->nameCode, name);
            else released();
            // Each list becomes one step for all targets. Fire shows effect, shake and number in
            // turn, while Poison puts the shake into the effect step.
            battle::PlaybackStep effects, shakes, labels;
            std::vector<std::pair<const duel::Item*, Found>> hit;
            for (std::size_t i = 1; i < group.size(); ++i) {
                const Found card = getCardById(!own, duel::field(group[i], 0));
                if (!card) continue;
                const int loss = duel::field(group[i], 2);
                // Poison cuts base health as well, Fire does not.
                hitCard(card, loss, !fire);
                effects.push_back(on(card, row->effect));
                if (!fire) effects.push_back(on(card, shake(card.own)));
                if (fire) shakes.push_back(on(card, shake(card.own)));
                if (loss != 0) labels.push_back(on(card, kLossLabel, 0, loss));
                hit.push_back({&group[i], card});
            }
            if (!effects.empty()) step(effects);
            // Without a label nobody lost health, so the shakes are left out as well.
            if (!shakes.empty() && !labels.empty()) step(shakes);
            if (!labels.empty()) step(labels);
            settled();
            // Defences and deaths come after the settling, so no target leaves while others are
            // still being hit.
            for (const auto& [item, card] : hit) targetEnd(*item, card);
            casterEnd();
            break;
        }
        case Skill::Soul:
            // The shot flies to the hero: the tag, 70 for the rival, is below 100, so
            // moveActionDicSet gives it instance 0.
            step({on(caster, rise(own)), nameOn(caster, row->nameCode, name),
                  moveActionDicSet(own ? 0 : 10, caster ? caster.card->typeId : 0, heroTag(!own), row->effect)});
            step({on(caster, settle(own)), actionDicSet(heroTag(!own), shake(!own), 0, value)});
            bloodUpdate(!own, -value);
            break;
        case Skill::CostCut:
            if (!own) break;
            released();
            // The cut adds up in the model, and the loop then queues a separate step for each hand
            // card. A rival's cut is neither stored nor shown.
            m_.own.costCut += value;
            for (int handId : m_.own.hand) {
                const Found card{m_.own.card(handId), true};
                step({on(card, 160), nameOn(card, 145, "battle/skillName/sub1.png")});
            }
            settled();
            break;
        case Skill::PowerUp:
            released();
            powerAction(own, value);
            settled();
            break;
        case Skill::PowerDown:
            released();
            // The value is a positive amount taken from the other side; powerAction lowers the
            // maximum too and stops both numbers at 0.
            powerAction(!own, -value);
            settled();
            break;
        case Skill::HpUp:
        case Skill::AttackUp:
        case Skill::Both: {
            step({on(caster, rise(own)), nameOn(caster, row->nameCode, name)});
            battle::PlaybackStep labels;
            for (std::size_t i = 1; i < group.size(); ++i) {
                const Found card = getCardById(own, duel::field(group[i], 0));
                const int v = duel::field(group[i], 1);
                if (!card) continue;
                // HpUp and AttackUp raise the base values as well; Both raises the current ones
                // only.
                if (row->kind == Skill::HpUp) raise(card, 0, v, true);
                else if (row->kind == Skill::AttackUp) raise(card, v, 0, true);
                else raise(card, v, v, false);
                // The kind Both passes this test and the next, so its cards get two labels; the
                // other kinds get one.
                if (row->kind != Skill::AttackUp) labels.push_back(on(card, kGainLabel, 0, v));
                if (row->kind != Skill::HpUp) labels.push_back(on(card, kGainLabel, v, 0));
            }
            if (!labels.empty()) step(labels);
            settled();
            break;
        }
    }
}
