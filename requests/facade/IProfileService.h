#pragma once
// IProfileService: what the game needs of the network library's client of
// the profile service: the held shared document's change event, the user
// id, and the three profile calls the server role sends (one pending call
// each; a second is answered -3 at once). Main thread only.
#include <cstdint>
#include <string>

#include "core/events/IWeakEvent.h"
#include "requests/facade/ServiceCallback.h"

namespace pdata {
class PDataShared;
}

namespace profiles {
class ChangeLanguageResponse;
class AgreeWithGDPRResponse;
class SetRatingResponse;
}  // namespace profiles

namespace CoreGame::NetTransports::Impl::Kelvra {

class IProfileService {
 public:
  virtual ~IProfileService() = default;

  // (the held document after the change, the document the diff carried or
  // null)
  virtual IWeakEventArgs2<const pdata::PDataShared&, const pdata::PDataShared*>&
  OnPDataSharedChanged() = 0;
  virtual const std::string& UserID() const = 0;
  virtual void ChangeLanguage(const std::string& language,
                              ServiceCallback<profiles::ChangeLanguageResponse> callback) = 0;
  virtual void AgreeWithGDPR(bool agreement,
                             ServiceCallback<profiles::AgreeWithGDPRResponse> callback) = 0;
  virtual void SetRating(uint32_t rating,
                         ServiceCallback<profiles::SetRatingResponse> callback) = 0;
};

}  // namespace CoreGame::NetTransports::Impl::Kelvra
