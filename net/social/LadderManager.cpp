/*
 * Fills the caches from rating queries and serves the getters from them without any network
 * traffic. A load sends the region stored by Init; its answer callback uses the flag captured at
 * the call to pick the current or the previous map, writes the entry and only then raises the
 * event, so a listener that calls a getter already reads the new data. The getters return pointers
 * into the maps, not copies.
 */
#include "net/social/LadderManager.h"

#include "core/logging/LogManager.h"
#include "net/appservices/IAppData.h"
#include "net/appservices/IAppSinglePoint.h"
#include "net/appservices/NetApp.h"
#include "net/profiles/ProfileService.h"
#include "net/requests/ResponseCode.h"
#include "net/social/RatingsService.h"
#include "schemas/service_rules/RatingRecords.h"

namespace KelvraLib::Social {

namespace {

// The pointer stays valid when other types are added, since std::map does not move its nodes. A
// later load of the same type changes the ladder behind it.
template <class T>
const T* Find(const std::map<ILadderManager::RatingsType, T>& map,
              ILadderManager::RatingsType type) {
  auto it = map.find(type);
  return it == map.end() ? nullptr : &it->second;
}

// Null covers two cases that the caller cannot tell apart: the type was never loaded, or it was
// loaded and the player was not found.
const ILadderManager::Record* FindRecord(
    const std::map<ILadderManager::RatingsType, std::optional<ILadderManager::Record>>& map,
    ILadderManager::RatingsType type) {
  auto it = map.find(type);
  return it == map.end() || !it->second ? nullptr : &*it->second;
}

}  // namespace

LadderManager::LadderManager(IRatingsService* ratingService, IProfileService* profileService)
    : _log(CoreGame::LogManager::GetLogger("Kelvra.LadderManager")),
      _ratingService(ratingService),
      _profileService(profileService) {}

void LadderManager::Init() {
  region = NetApp::SinglePoint().AppData().RegionName();
  // Ends every pointer GetLadder has returned. The other three maps survive a repeated Init, even
  // if the region has changed.
  laddersMap.clear();
}

const ILadderManager::Ladder* LadderManager::GetLadder(RatingsType ratingsType) const {
  return Find(laddersMap, ratingsType);
}
const ILadderManager::Record* LadderManager::GetUserRating(RatingsType ratingsType) const {
  return FindRecord(userRatingsMap, ratingsType);
}
const ILadderManager::Ladder* LadderManager::GetPrevLadder(RatingsType ratingsType) const {
  return Find(prevLaddersMap, ratingsType);
}
const ILadderManager::Record* LadderManager::GetPrevUserRating(RatingsType ratingsType) const {
  return FindRecord(prevUserRatingsMap, ratingsType);
}

void LadderManager::LoadLadder(RatingsType ratingsType,
                               uint32_t skipRecords,
                               uint32_t limit,
                               bool prevResultsOnly) {
  if (!region) {
    // No region to send before Init.
    onLadderUpdateFailed_.Invoke(ratingsType, prevResultsOnly);
    return;
  }
  std::weak_ptr<int> alive = alive_;
  _ratingService->GetRatingRecords(
      static_cast<uint32_t>(ratingsType), skipRecords, limit, *region,
      [this, alive, ratingsType, prevResultsOnly](int32_t code,
                                                  const ratings::GetRecordsResponse* answer) {
        // Must stay the first test: everything below reaches members through the captured this.
        if (alive.expired())
          return;
        if (answer == nullptr) {
          // RUNNING says that an earlier query is still pending, and that one will report its own
          // outcome.
          if (code != ResponseCode::RUNNING)
            onLadderUpdateFailed_.Invoke(ratingsType, prevResultsOnly);
          return;
        }
        auto& cache = prevResultsOnly ? prevLaddersMap : laddersMap;
        // Replaces the page and does not append: loading skip 0, limit 50 and then skip 50, limit
        // 50 leaves just the second answer's records.
        cache[ratingsType].assign(answer->ratingrecorditems().begin(),
                                  answer->ratingrecorditems().end());
        onLadderUpdated_.Invoke(ratingsType, prevResultsOnly);
      },
      prevResultsOnly);
}

void LadderManager::LoadUserRating(RatingsType ratingsType, bool prevResultsOnly) {
  if (!region) {
    onUserRatingUpdateFailed_.Invoke(ratingsType, prevResultsOnly);
    return;
  }
  std::weak_ptr<int> alive = alive_;
  _ratingService->GetRecordsHaystack(
      static_cast<uint32_t>(ratingsType), UserRatingLimit, *region,
      [this, alive, ratingsType, prevResultsOnly](int32_t code,
                                                  const ratings::GetRecordsResponse* answer) {
        if (alive.expired())
          return;
        if (answer == nullptr) {
          if (code != ResponseCode::RUNNING)
            onUserRatingUpdateFailed_.Invoke(ratingsType, prevResultsOnly);
          return;
        }
        // The user id is read when the answer arrives, not when the load was started.
        const Record* own = ServiceRules::OwnRecord(*answer, _profileService->UserID());
        auto& cache = prevResultsOnly ? prevUserRatingsMap : userRatingsMap;
        // An answer without the player still counts as a success: it overwrites an older record
        // with nullopt, and the updated event follows. A found record is copied, so the cache does
        // not depend on the answer's lifetime.
        cache[ratingsType] = own ? std::optional<Record>(*own) : std::nullopt;
        onUserRatingUpdated_.Invoke(ratingsType, prevResultsOnly);
      },
      prevResultsOnly);
}

}  // namespace KelvraLib::Social
