// The development store's ledger file and its script text: whatever the
// bytes, a ledger is read whole with every transaction below its counter, or
// refused with an exception; a script is read into known outcomes or refused
// naming its step.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "core/Exceptions.h"
#include "fuzz/support/FuzzCheck.h"
#include "store/dev/LedgerPurchasingModule.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const Purchasing::Dev::Ledger ledger = Purchasing::Dev::ParseLedger(text);
    for (const Purchasing::Dev::LedgerEntry& entry : ledger.entries)
      Check(entry.transaction < ledger.nextTransaction, "a transaction is below the counter");
  } catch (const std::exception&) {
    // Refused: the module keeps the file aside and starts a new ledger.
  }
  try {
    for (const Purchasing::Dev::ScriptStep& step : Purchasing::Dev::ParseScript(text))
      Check(step.outcome >= Purchasing::Dev::Outcome::Approve &&
                step.outcome <= Purchasing::Dev::Outcome::Unavailable,
            "a step is a known outcome");
  } catch (const CoreGame::ArgumentException&) {
    // Refused with the step named.
  }
  return 0;
}
