#pragma once
// LadderManager: per rating type, the ladder (a page of records) and the
// player's own record, for the current or the previous period, in four
// caches. Init takes the region to send (the app data's region name, "N"
// without one) and empties only the current ladders. A load that succeeds
// replaces its cache entry and raises the matching updated event; a load
// refused because the same query is pending (RUNNING) is dropped without
// an event; any other failure raises the matching failed event and keeps
// the entry. A load before Init fails the same way. No time limit, no
// automatic refresh. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config_common/config_ratings.pb.h"
#include "ratings/ratings.pb.h"

#include "core/events/WeakEvent.h"
#include "core/logging/ILog.h"

namespace KelvraLib {

class IProfileService;
class IRatingsService;

class ILadderManager {
 public:
  using RatingsType = config_common::RatingsType;
  using Record = ratings::GetRecordsResponse::Entry;
  using Ladder = std::vector<Record>;

  virtual ~ILadderManager() = default;
  virtual CoreGame::IWeakEventArgs2<RatingsType, bool>& OnLadderUpdated() = 0;
  virtual CoreGame::IWeakEventArgs2<RatingsType, bool>& OnLadderUpdateFailed() = 0;
  virtual CoreGame::IWeakEventArgs2<RatingsType, bool>& OnUserRatingUpdated() = 0;
  virtual CoreGame::IWeakEventArgs2<RatingsType, bool>& OnUserRatingUpdateFailed() = 0;
  virtual void Init() = 0;
  // Null when the type has no entry (or, for a record, when the player was
  // not among the records of the last load).
  virtual const Ladder* GetLadder(RatingsType ratingsType) const = 0;
  virtual const Record* GetUserRating(RatingsType ratingsType) const = 0;
  virtual const Ladder* GetPrevLadder(RatingsType ratingsType) const = 0;
  virtual const Record* GetPrevUserRating(RatingsType ratingsType) const = 0;
  virtual void LoadLadder(RatingsType ratingsType,
                          uint32_t skipRecords,
                          uint32_t limit,
                          bool prevResultsOnly) = 0;
  virtual void LoadUserRating(RatingsType ratingsType, bool prevResultsOnly) = 0;
  virtual void Dispose() = 0;
};

}  // namespace KelvraLib

namespace KelvraLib::Social {

class LadderManager final : public ILadderManager {
 public:
  static constexpr uint32_t UserRatingLimit = 10;

  LadderManager(IRatingsService* ratingService, IProfileService* profileService);

  CoreGame::IWeakEventArgs2<RatingsType, bool>& OnLadderUpdated() override {
    return onLadderUpdated_;
  }
  CoreGame::IWeakEventArgs2<RatingsType, bool>& OnLadderUpdateFailed() override {
    return onLadderUpdateFailed_;
  }
  CoreGame::IWeakEventArgs2<RatingsType, bool>& OnUserRatingUpdated() override {
    return onUserRatingUpdated_;
  }
  CoreGame::IWeakEventArgs2<RatingsType, bool>& OnUserRatingUpdateFailed() override {
    return onUserRatingUpdateFailed_;
  }
  void Init() override;
  const Ladder* GetLadder(RatingsType ratingsType) const override;
  const Record* GetUserRating(RatingsType ratingsType) const override;
  const Ladder* GetPrevLadder(RatingsType ratingsType) const override;
  const Record* GetPrevUserRating(RatingsType ratingsType) const override;
  void LoadLadder(RatingsType ratingsType,
                  uint32_t skipRecords,
                  uint32_t limit,
                  bool prevResultsOnly) override;
  void LoadUserRating(RatingsType ratingsType, bool prevResultsOnly) override;
  void Dispose() override {}

 private:
  std::unique_ptr<CoreGame::ILog> _log;
  IRatingsService* _ratingService;
  IProfileService* _profileService;
  std::optional<std::string> region;
  CoreGame::WeakEventArgs2<RatingsType, bool> onLadderUpdated_;
  CoreGame::WeakEventArgs2<RatingsType, bool> onLadderUpdateFailed_;
  CoreGame::WeakEventArgs2<RatingsType, bool> onUserRatingUpdated_;
  CoreGame::WeakEventArgs2<RatingsType, bool> onUserRatingUpdateFailed_;
  std::map<RatingsType, Ladder> laddersMap;
  std::map<RatingsType, std::optional<Record>> userRatingsMap;
  std::map<RatingsType, Ladder> prevLaddersMap;
  std::map<RatingsType, std::optional<Record>> prevUserRatingsMap;
  // Answers that arrive after the manager is gone find it expired.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace KelvraLib::Social
