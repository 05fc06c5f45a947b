/*
 * Holds the state of one city visit in a single shared object, created on first request and
 * dropped by releaseInstance. A reply passes through applyCityData, which hands each list to a
 * reader that checks its entries, looks up ids in the global tables and appends what is usable.
 * Apart from the mine order, lists are appended to and not cleared, so a new city's reply needs a
 * fresh instance or the old entries stay in front. Buildings are found by their place in the list,
 * not by a number in the record.
 */
#include "City/CityInfoData.h"

#include "Frame/Globals.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/TableRow.h"
#include "engine/base/Log.h"

namespace {
// A list under the key, or null with a log line when the key holds something else.
const eng::Array* listFor(const eng::Dictionary* reply, const char* key) {
    eng::Object* value = reply->objectForKey(key);
    if (!value) return nullptr;
    auto* list = dynamic_cast<eng::Array*>(value);
    if (!list) eng::log("城池数据：%s 不是列表，已忽略", key);
    return list;
}

// Tests the type alone. A string passes whatever it contains, since replies may carry numbers as
// text.
bool isNumber(const eng::Object* value) {
    return dynamic_cast<const eng::Double*>(value) || dynamic_cast<const eng::Integer*>(value) ||
           dynamic_cast<const eng::Float*>(value) || dynamic_cast<const eng::String*>(value);
}
}  // namespace

// Returns a reference to the one static pointer, so creating and dropping the instance both change
// the same slot.
CityInfoData*& CityInfoData::instanceSlot() {
    static CityInfoData* instance = nullptr;
    return instance;
}

CityInfoData* CityInfoData::sharedCityInfoData() {
    CityInfoData*& slot = instanceSlot();
    if (!slot) slot = new CityInfoData();
    return slot;
}

void CityInfoData::releaseInstance() {
    CityInfoData*& slot = instanceSlot();
    if (!slot) return;
    // The slot is emptied before the release, so code that runs during destruction sees no
    // instance instead of one that is half gone.
    CityInfoData* gone = slot;
    slot = nullptr;
    gone->release();
}

bool CityInfoData::exists() { return instanceSlot() != nullptr; }

// The lists exist from the start, so readers can use them before any reply has arrived.
CityInfoData::CityInfoData()
    : buildings(eng::Array::create()),
      cityCards(eng::Array::create()),
      specialties(eng::Array::create()),
      elements(eng::Array::create()),
      defaultKcEles(eng::Array::create()) {}

// Number n is place n - 1 in the list, which relies on the city sending its records in number
// order. The record returned is the kept one: writing to it, as setReceive does, changes the
// visit's state.
eng::Dictionary* CityInfoData::building(int number) const {
    if (number < 1 || number > kBuildingCount) return nullptr;
    return buildings->at<eng::Dictionary>(static_cast<std::size_t>(number - 1));
}

int CityInfoData::level(int number) const {
    const eng::Dictionary* record = building(number);
    return record ? record->intForKey("level") : 0;
}

void CityInfoData::setReceive(int number, int receive) {
    if (eng::Dictionary* record = building(number)) record->setObject(eng::Integer::create(receive), "receive");
}

// A key absent from the reply leaves its field as it was, so a partial reply doesn't reset the
// rest.
void CityInfoData::applyCityData(const eng::Dictionary* reply) {
    if (!reply) return;
    if (reply->hasKey("ldfCard")) ldfCard = reply->intForKey("ldfCard");
    if (reply->hasKey("kcNum")) kcNum = reply->intForKey("kcNum");
    if (reply->hasKey("useDefaultKcEles")) useDefaultKcEles = reply->intForKey("useDefaultKcEles");
    if (const eng::Array* order = listFor(reply, "defaultKcEles")) {
        // Cleared only once a valid list has arrived; without one the stored order survives.
        // Clearing also keeps a second reply from making the order longer than its five places.
        defaultKcEles->removeAllObjects();
        appendNumbers(order, defaultKcEles.get(), "defaultKcEles");
    }
    if (const eng::Array* records = listFor(reply, "info")) readBuildings(records);
    if (const eng::Array* offers = listFor(reply, "cards")) readCards(offers);
    if (const eng::Array* ids = listFor(reply, "specials")) readSpecialties(ids);
    if (const eng::Array* codes = listFor(reply, "eles")) appendNumbers(codes, elements.get(), "eles");
    if (reply->hasKey("cityId")) cityId = reply->intForKey("cityId");
}

void CityInfoData::readBuildings(const eng::Array* records) {
    for (const eng::RefPtr<eng::Object>& item : *records) {
        const auto* record = dynamic_cast<const eng::Dictionary*>(item.get());
        if (!record) {
            eng::log("城池数据：建筑记录不是字典，已忽略");
            continue;
        }
        // The record is copied, so the collect flag below is written to the visit's own dictionary
        // and not into the reply.
        eng::Dictionary* kept = eng::Dictionary::create();
        copyOtherDic(record, kept);
        // Set after the copy, so each building starts the visit with 1 even if the record brought
        // another value.
        kept->setObject(eng::Integer::create(1), "receive");
        buildings->addObject(kept);
    }
    // The count is only logged; with fewer records the remaining buildings read as level 0.
    if (buildings->count() != static_cast<std::size_t>(kBuildingCount))
        eng::log("城池数据：收到 %zu 个建筑记录（应为 %d 个）", buildings->count(), kBuildingCount);
}

void CityInfoData::readCards(const eng::Array* offers) {
    for (const eng::RefPtr<eng::Object>& item : *offers) {
        const auto* offer = dynamic_cast<const eng::Dictionary*>(item.get());
        if (!offer) {
            eng::log("城池数据：卡牌记录不是字典，已忽略");
            continue;
        }
        const int id = offer->intForKey("id");
        const eng::Dictionary* cardTemplate = findRow(cardGlobal_array.get(), id);
        if (!cardTemplate) {
            eng::log("城池数据：卡牌 %d 不在卡牌表中，已忽略", id);
            continue;
        }
        // A copy of the template, because the visit writes its own values into it and the card
        // table is shared. Hierarchy is overwritten every time, while price and the activity mark
        // replace the template's values only when the offer has them.
        eng::Dictionary* card = eng::Dictionary::create();
        copyOtherDic(cardTemplate, card);
        card->setObject(eng::Integer::create(offer->intForKey("hierarchy")), "hierarchy");
        if (eng::Object* price = offer->objectForKey("price")) card->setObject(price, "price");
        if (offer->hasKey("isActivityCard"))
            card->setObject(eng::Integer::create(offer->intForKey("isActivityCard")), "isActivityCard");
        cityCards->addObject(card);
    }
}

void CityInfoData::readSpecialties(const eng::Array* ids) {
    for (const eng::RefPtr<eng::Object>& item : *ids) {
        const int id = eng::readInt(item.get());
        eng::Dictionary* specialty = findRow(productGlobal_array.get(), id);
        if (!specialty) {
            eng::log("城池数据：特产 %d 不在特产表中，已忽略", id);
            continue;
        }
        // Unlike the cards, this is the table's own row and not a copy, so changing it would
        // change the specialty table for everyone.
        specialties->addObject(specialty);
    }
}

void CityInfoData::appendNumbers(const eng::Array* from, eng::Array* to, const char* key) {
    for (const eng::RefPtr<eng::Object>& item : *from) {
        if (!isNumber(item.get())) {
            eng::log("城池数据：%s 中有非数字的项，已忽略", key);
            continue;
        }
        // Every number is stored again as an Integer, so readers find one type whether the reply
        // held a double, a float or text.
        to->addObject(eng::Integer::create(eng::readInt(item.get())));
    }
}
