#pragma once
// LatestRecordedTime: the latest moment a game document records something
// happening, in UTC seconds: the task containers' last charges and task
// starts, the cooking starts, the energy's restore start, the production
// cooldown starts, the active events' starts and the account's creation.
// Times that lie ahead by design (finish, lock release, rotation) are not
// read. 0 for a document that records none.
#include <cstdint>

namespace pdata {
class PDataGameBase;
}

namespace PDataRules {

uint32_t LatestRecordedTime(const pdata::PDataGameBase& document);

}  // namespace PDataRules
