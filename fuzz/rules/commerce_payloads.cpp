// The commerce config payloads (shop, exchanges, events, competitions) and
// the dynamic shop items: any bytes either load whole, every entry of the
// message found under its key at its own place, or fail with the one
// parsing error that names the config; they fail exactly when the bytes are
// no message or a list holds a key twice.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "config/config.pb.h"
#include "config_game/config_competitions.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_exchange_types.pb.h"
#include "config_game/config_shop.pb.h"

#include "core/Exceptions.h"
#include "fuzz/support/MessageChecks.h"
#include "rules/commerce/EventRules.h"
#include "schemas/config_rules/CompetitionTables.h"
#include "schemas/config_rules/ExchangeTable.h"
#include "schemas/config_rules/ShopDynamicLots.h"
#include "schemas/config_rules/ShopTradeLots.h"

using namespace FuzzSupport;
using namespace ConfigRules;

namespace {

// Each entry of `list` (in order, after `offset` earlier ones) is the
// index's entry at that place and is found by its key.
template <class Index, class List, class KeyOf>
void CheckIndexed(const Index& index, const List& list, size_t offset, KeyOf keyOf) {
  for (int i = 0; i < list.size(); ++i) {
    const auto& entry = list.Get(i);
    // Compares addresses, not contents: the index must point into the very message it was loaded
    // with, so callers pass the lists of loaded.Config and not of their own parsed copy. With
    // offset 2, list entry 0 is expected at place 2.
    Check(index.Entries()[offset + static_cast<size_t>(i)] == &entry, "entries in list order");
    Check(index.TryFind(keyOf(entry)) == &entry, "each entry under its key");
  }
}

// The caller owns seen, so a second call with the same set also finds keys shared between two
// lists. After false it holds every key met, and its size is the expected entry count; after true
// the scan stopped early and the set is partial.
template <class List, class KeyOf>
bool HasDuplicateKey(const List& list, KeyOf keyOf, std::set<decltype(keyOf(list.Get(0)))>& seen) {
  for (const auto& entry : list) {
    if (!seen.insert(keyOf(entry)).second)
      return true;
  }
  return false;
}

// Loads through `load`; true when it loaded, false after the parsing error.
template <class Load>
bool Loads(Load load, std::string_view configName, bool expectLoaded) {
  // Only the parsing error is caught; another exception type leaves this function and is not taken
  // for a failed load.
  try {
    load();
  } catch (const CommercePayloadException& e) {
    Check(std::string(e.what()) ==
              "Error in parsing binary stream data for config '" + std::string(configName) + "'.",
          "the one parsing error text");
    Check(e.ConfigName() == configName && !e.Cause().empty(), "the error names config and cause");
    // Together with the check after the try block this tests both directions: valid bytes must
    // load and invalid ones must fail.
    Check(!expectLoaded, "a valid payload loads");
    return false;
  }
  Check(expectLoaded, "an invalid payload fails");
  return true;
}

// Internal and external lots share one key space, hence the single seen set. With 2 internal and 3
// external lots the index has 5 entries, and the external ones start at place 2.
void Shop(std::string_view bytes) {
  config_game::ConfigShop message;
  const auto lotId = [](const config_game::LotType& lot) { return lot.lottypeid(); };
  std::set<std::string> seen;
  // The && order matters: the lists are scanned for duplicates only once the bytes have parsed.
  const bool valid = Parse(bytes, message) &&
                     !HasDuplicateKey(message.internallottypes(), lotId, seen) &&
                     !HasDuplicateKey(message.externallottypes(), lotId, seen);
  LoadedShop loaded;
  // When the load throws, loaded.Config was never assigned, so returning here keeps it from being
  // dereferenced below.
  if (!Loads([&] { loaded = LoadShopPayload(bytes); }, ShopTradeLots::kConfigName, valid))
    return;
  CheckEqual(*loaded.Config, message, "the loaded message is the payload");
  const auto& lots = loaded.Index.Lots();
  Check(lots.Size() == seen.size(), "one entry per lot");
  CheckIndexed(lots, loaded.Config->internallottypes(), 0, lotId);
  CheckIndexed(lots, loaded.Config->externallottypes(),
               static_cast<size_t>(loaded.Config->internallottypes_size()), lotId);
}

void Exchanges(std::string_view bytes) {
  config_game::ConfigExchangeTypes message;
  const auto id = [](const config_game::ExchangeType& e) { return e.exchangetypeid(); };
  std::set<uint32_t> seen;
  const bool valid = Parse(bytes, message) && !HasDuplicateKey(message.exchangetypes(), id, seen);
  LoadedExchanges loaded;
  if (!Loads([&] { loaded = LoadExchangesPayload(bytes); }, ExchangeTable::kConfigName, valid))
    return;
  CheckEqual(*loaded.Config, message, "the loaded message is the payload");
  Check(loaded.Index.Exchanges().Size() == seen.size(), "one entry per exchange");
  CheckIndexed(loaded.Index.Exchanges(), loaded.Config->exchangetypes(), 0, id);
}

// Competitions and divisions are keyed separately, each with its own set, so the same number may
// appear once in both lists without making the payload invalid.
void Competitions(std::string_view bytes) {
  config_game::ConfigCompetitionTypes message;
  const auto id = [](const config_game::CompetitionEntry& e) { return e.competitiontypeid(); };
  const auto division = [](const config_game::CompetitionDivisionEntry& e) { return e.division(); };
  std::set<uint32_t> ids, divisions;
  const bool valid = Parse(bytes, message) && !HasDuplicateKey(message.competitions(), id, ids) &&
                     !HasDuplicateKey(message.divisions(), division, divisions);
  LoadedCompetitions loaded;
  if (!Loads([&] { loaded = LoadCompetitionsPayload(bytes); }, CompetitionTables::kConfigName,
             valid))
    return;
  CheckEqual(*loaded.Config, message, "the loaded message is the payload");
  CheckIndexed(loaded.Index.Competitions(), loaded.Config->competitions(), 0, id);
  CheckIndexed(loaded.Index.CompetitionDivisions(), loaded.Config->divisions(), 0, division);
  Check(loaded.Index.Competitions().Size() == ids.size() &&
            loaded.Index.CompetitionDivisions().Size() == divisions.size(),
        "one entry per competition and division");
}

void Events(std::string_view bytes) {
  config_game::ConfigEventTypes message;
  // The event types are a protobuf map, which cannot hold a key twice: a repeated key on the wire
  // replaces the earlier entry. Parsing alone therefore decides validity here.
  const bool valid = Parse(bytes, message);
  LoadedEvents loaded;
  if (!Loads([&] { loaded = LoadEventsPayload(bytes); }, EventTable::kConfigName, valid))
    return;
  CheckEqual(*loaded.Config, message, "the loaded message is the payload");
  const auto& ids = loaded.Index.Ids();
  const std::set<std::string> listed(ids.begin(), ids.end());
  // No id repeats and the counts agree, so finding each map key among the ids below proves the two
  // sets equal. Order is not compared, as a protobuf map has no defined one.
  Check(listed.size() == ids.size() && ids.size() == loaded.Config->eventtypes().size(),
        "each event once");
  for (const auto& [id, eventType] : loaded.Config->eventtypes()) {
    Check(listed.count(id) == 1, "every event is walked");
    Check(loaded.Index.TryFind(id) == &eventType, "each event under its id");
  }
}

// Builds the expected shop by merging the item payloads itself, compares it with
// MergeDynamicItems, then indexes the merged shop. An answer that does not parse ends the run, as
// there is nothing to merge.
void DynamicItems(std::string_view bytes) {
  config::GetDynamicItemsResponse answer;
  if (!Parse(bytes, answer))
    return;
  config_game::ConfigShop expected;
  bool merges = true;
  for (const auto& item : answer.items())
    merges = merges && expected.MergeFromString(item.payload());
  config_game::ConfigShop merged;
  try {
    merged = MergeDynamicItems(answer);
  } catch (const CoreGame::Exception&) {
    Check(!merges, "items that parse merge");
    return;
  }
  Check(merges, "an item that does not parse fails the merge");
  CheckEqual(merged, expected, "items merge in order");

  const auto lotId = [](const config_game::LotType& lot) { return lot.lottypeid(); };
  std::set<std::string> seen;
  // Checked on the merged message, because two items that are each valid alone can carry the same
  // lot id, and merging keeps both lots.
  const bool unique = !HasDuplicateKey(merged.internallottypes(), lotId, seen) &&
                      !HasDuplicateKey(merged.externallottypes(), lotId, seen);
  try {
    const ShopDynamicLots lots(merged);
    // Reached only when the constructor did not throw; the catch below checks the opposite case.
    Check(unique, "a lot id met twice fails");
    Check(lots.Lots().Size() == seen.size(), "one entry per lot");
    for (const auto& lot : merged.internallottypes()) {
      const auto found = lots.TryFind(lot.lottypeid());
      // The lot must be the merged message's own object, so merged has to outlive lots. The kind
      // follows from which of the two lists held the lot.
      Check(found.Lot == &lot && found.Kind == ShopLotKind::InGame, "internal lots are in-game");
    }
    for (const auto& lot : merged.externallottypes()) {
      const auto found = lots.TryFind(lot.lottypeid());
      Check(found.Lot == &lot && found.Kind == ShopLotKind::RealMoney,
            "external lots are real money");
    }
  } catch (const CoreGame::DuplicateKeyException&) {
    Check(!unique, "unique lot ids build");
  }
}

}  // namespace

// The first byte picks the payload kind and the rest is its bytes, so a corpus entry keeps its
// kind while its payload changes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  const std::string_view bytes = Text(data + 1, size - 1);
  // For example 7 % 5 is 2 and runs Events; the default case is remainder 4.
  switch (data[0] % 5) {
    case 0:
      Shop(bytes);
      break;
    case 1:
      Exchanges(bytes);
      break;
    case 2:
      Events(bytes);
      break;
    case 3:
      Competitions(bytes);
      break;
    default:
      DynamicItems(bytes);
      break;
  }
  return 0;
}
