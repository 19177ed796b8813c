#pragma once
// II18nService: what the game transport needs of the network library's
// translations client (not offered by its facade yet): the latest language tables by CRC, as the
// config client does for configs (LastCrcFromMetadata: locale to CRC, null until metadata arrived).
// Main thread only.
#include <cstdint>
#include <map>
#include <string>

#include "requests/facade/ServiceCallback.h"

namespace internationalization {
class GetTranslationsResponse;
}

namespace CoreGame::NetTransports::Impl::Kelvra {

class II18nService {
 public:
  virtual ~II18nService() = default;

  virtual void GetLatestTranslationsViaCDN(
      const std::map<std::string, uint32_t>& localeCrc32,
      ServiceCallback<internationalization::GetTranslationsResponse> callback) = 0;
  virtual const std::map<std::string, uint32_t>* LastCrcFromMetadata() const = 0;
};

}  // namespace CoreGame::NetTransports::Impl::Kelvra
