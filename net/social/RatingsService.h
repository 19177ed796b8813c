#pragma once
// RatingsService: the client of the ratings (leaderboard) service: five
// queries, each with its own callback slot (four answer with the same
// message, yet calls of different queries may be pending together). Values
// are sent unchecked. No pushed event is routed here. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "ratings/ratings.pb.h"

#include "net/services/SlottedService.h"

namespace KelvraLib {

class IRatingsService {
 public:
  template <class T>
  using Handler = Impl::ServiceAbstract::Handler<T>;

  virtual ~IRatingsService() = default;
  virtual void GetRatingDistribution(uint32_t ratingType,
                                     const std::string& region,
                                     Handler<ratings::GetRatingDistributionResponse> callback) = 0;
  virtual void GetRatingRecords(uint32_t ratingType,
                                uint32_t skipNPrevRecords,
                                uint32_t limit,
                                const std::string& region,
                                Handler<ratings::GetRecordsResponse> callback,
                                bool prevResultsOnly) = 0;
  virtual void GetRecordsForDivision(uint32_t ratingType,
                                     uint32_t division,
                                     uint32_t limit,
                                     const std::string& region,
                                     Handler<ratings::GetRecordsResponse> callback) = 0;
  virtual void GetRecordsHaystack(uint32_t ratingType,
                                  uint32_t limit,
                                  const std::string& region,
                                  Handler<ratings::GetRecordsResponse> callback,
                                  bool prevResultsOnly) = 0;
  virtual void GetFriendsRatingsRecords(uint32_t ratingType,
                                        const std::string& region,
                                        const std::string& socialType,
                                        const std::vector<std::string>& socialIDs,
                                        Handler<ratings::GetRecordsResponse> callback) = 0;
};

}  // namespace KelvraLib

namespace KelvraLib::Impl {

class RatingsService final : public SlottedService, public IRatingsService {
 public:
  template <class T>
  using Handler = ServiceAbstract::Handler<T>;

  static constexpr std::string_view GetRatingDistributionMethod = "/ratings/GetRatingDistribution";
  static constexpr std::string_view GetRatingRecordsMethod = "/ratings/GetRatingRecords";
  static constexpr std::string_view GetRatingRecordsForDivisionMethod =
      "/ratings/GetRatingRecordsForDivision";
  static constexpr std::string_view GetRatingRecordsHaystackMethod =
      "/ratings/GetRatingRecordsHaystack";
  static constexpr std::string_view GetFriendsRatingRecordsMethod =
      "/ratings/GetFriendsRatingRecords";

  RatingsService(Core::Networks::IWebSocket* socket,
                 RequestsWorker* requests,
                 ISession* sessionService,
                 int32_t serviceGroupIndex);

  void GetRatingDistribution(uint32_t ratingType,
                             const std::string& region,
                             Handler<ratings::GetRatingDistributionResponse> callback) override;
  void GetRatingRecords(uint32_t ratingType,
                        uint32_t skipNPrevRecords,
                        uint32_t limit,
                        const std::string& region,
                        Handler<ratings::GetRecordsResponse> callback,
                        bool prevResultsOnly) override;
  void GetRecordsForDivision(uint32_t ratingType,
                             uint32_t division,
                             uint32_t limit,
                             const std::string& region,
                             Handler<ratings::GetRecordsResponse> callback) override;
  void GetRecordsHaystack(uint32_t ratingType,
                          uint32_t limit,
                          const std::string& region,
                          Handler<ratings::GetRecordsResponse> callback,
                          bool prevResultsOnly) override;
  void GetFriendsRatingsRecords(uint32_t ratingType,
                                const std::string& region,
                                const std::string& socialType,
                                const std::vector<std::string>& socialIDs,
                                Handler<ratings::GetRecordsResponse> callback) override;

  void Notify(IRequest& request) override;
  void Notify(const events::Event&) override {}

 private:
  Handler<ratings::GetRatingDistributionResponse> _onGetRatingDistributionResult;
  Handler<ratings::GetRecordsResponse> _onGetRecordsResult;
  Handler<ratings::GetRecordsResponse> _onGetRecordsForDivisionResult;
  Handler<ratings::GetRecordsResponse> _onGetRecordsHaystackResult;
  Handler<ratings::GetRecordsResponse> _onGetFriendsRatingRecordsResult;
};

}  // namespace KelvraLib::Impl
