#pragma once
// The values the game transport hands to the loading sub-states, the shop
// and the store prices: config and localisation records, the dynamic shop
// lots and the store's initialisation result (the store's own records).
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "net/store/IStoreProductCollection.h"
#include "net/store/StoreRecords.h"

namespace config_game {
class ConfigShop;
}

namespace CoreGame::NetTransports {

// One config to replace in the cache: its id, the CRC the back end lists
// for it and the serialised config container.
struct ConfigRecord {
  uint32_t ConfigId = 0;
  uint32_t Crc = 0;
  std::string Payload;
};

// One language table to replace in the cache.
struct LocalizationRecord {
  std::string Locale;
  uint32_t Crc = 0;
  std::string Payload;
};

// The latest dynamic shop lots with their bytes; the bytes are absent
// online and empty offline.
struct DynamicLotsValue {
  std::shared_ptr<const config_game::ConfigShop> Lots;
  std::optional<std::string> Bytes;
};

// The store's own records (net/store), under the names the transport uses.
using StoreInitializeError = Purchasing::StoreInitializeError;
using PurchaseInitializationFailed = Purchasing::PurchaseInitializationFailed;
using IStoreProductCollection = Purchasing::IStoreProductCollection;

}  // namespace CoreGame::NetTransports
