#pragma once
// The values the game transport hands to the loading sub-states, the shop
// and the store prices: config and localisation records, the dynamic shop
// lots and the store's initialisation result.
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "net/store/IStoreProductCollection.h"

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

enum class StoreInitializeError : int32_t {
  Unknown = 0,
  StoreDisposed = 1,
  PurchasingUnavailable = 2,
  NoProductsAvailable = 3,
  AppNotKnown = 4,
};

struct PurchaseInitializationFailed {
  StoreInitializeError Reason = StoreInitializeError::Unknown;
  std::exception_ptr Exception;
};

// The store's product catalogue, as the store service defines it.
using IStoreProductCollection = Purchasing::IStoreProductCollection;

}  // namespace CoreGame::NetTransports
