/*
 * Builds the rating queries and hands each to Call with a slot of its own, so different queries
 * can be pending side by side while a repeat of the same one is refused. Four of the five answer
 * with the same GetRecordsResponse, so the slot, not the type, tells whose answer it is. The
 * region is sent exactly as the caller gives it. LadderManager uses two of these queries, the
 * paged records and the haystack.
 */
#include "net/social/RatingsService.h"

#include "net/contracts/ISession.h"

namespace KelvraLib::Impl {

RatingsService::RatingsService(Core::Networks::IWebSocket* socket_,
                               RequestsWorker* requests_,
                               ISession* sessionService,
                               int32_t serviceGroupIndex)
    : SlottedService(socket_,
                     requests_,
                     sessionService,
                     serviceGroupIndex,
                     "Kelvra.RatingsService") {
  Answer<ratings::GetRatingDistributionResponse>(GetRatingDistributionMethod,
                                                 _onGetRatingDistributionResult);
  // The four record slots have the same type, so swapping two of them still compiles and would
  // send answers to the wrong callback. Check each pair against the Call that uses it.
  Answer<ratings::GetRecordsResponse>(GetRatingRecordsMethod, _onGetRecordsResult);
  Answer<ratings::GetRecordsResponse>(GetRatingRecordsForDivisionMethod,
                                      _onGetRecordsForDivisionResult);
  Answer<ratings::GetRecordsResponse>(GetRatingRecordsHaystackMethod, _onGetRecordsHaystackResult);
  Answer<ratings::GetRecordsResponse>(GetFriendsRatingRecordsMethod,
                                      _onGetFriendsRatingRecordsResult);
}

void RatingsService::GetRatingDistribution(
    uint32_t ratingType,
    const std::string& region,
    Handler<ratings::GetRatingDistributionResponse> callback) {
  ratings::GetRatingDistributionRequest request;
  request.set_ratingtype(ratingType);
  request.set_region(region);
  Call(GetRatingDistributionMethod, "get rating distribution is already running",
       _onGetRatingDistributionResult, request, std::move(callback));
}

// Asks for one page: skip 100 with limit 50 requests up to 50 records after the first 100. The
// first three arguments share one integer type, so the compiler does not notice a wrong order.
void RatingsService::GetRatingRecords(uint32_t ratingType,
                                      uint32_t skipNPrevRecords,
                                      uint32_t limit,
                                      const std::string& region,
                                      Handler<ratings::GetRecordsResponse> callback,
                                      bool prevResultsOnly) {
  ratings::GetRecordsRequest request;
  request.set_ratingtype(ratingType);
  request.set_region(region);
  // The request field is 64 bits wide; the cast widens the value and loses nothing.
  request.set_skiprecords(static_cast<uint64_t>(skipNPrevRecords));
  request.set_limit(limit);
  request.set_prevresultsonly(prevResultsOnly);
  Call(GetRatingRecordsMethod, "get rating records is already running", _onGetRecordsResult,
       request, std::move(callback));
}

// Division comes before limit, and both are plain uint32_t. Unlike the paged query, this one sets
// no flag for the previous period.
void RatingsService::GetRecordsForDivision(uint32_t ratingType,
                                           uint32_t division,
                                           uint32_t limit,
                                           const std::string& region,
                                           Handler<ratings::GetRecordsResponse> callback) {
  ratings::GetRecordsForDivisionRequest request;
  request.set_ratingtype(ratingType);
  request.set_region(region);
  request.set_division(division);
  request.set_limit(limit);
  Call(GetRatingRecordsForDivisionMethod, "get records for division is already running",
       _onGetRecordsForDivisionResult, request, std::move(callback));
}

void RatingsService::GetRecordsHaystack(uint32_t ratingType,
                                        uint32_t limit,
                                        const std::string& region,
                                        Handler<ratings::GetRecordsResponse> callback,
                                        bool prevResultsOnly) {
  ratings::GetRecordsHaystackRequest request;
  request.set_ratingtype(ratingType);
  request.set_region(region);
  // The caller passes no user id; it is taken from the session at the time of the call, and
  // without a session an empty id is sent. LadderManager later searches the answer for the id from
  // the profile service, so the two sources must name the same player.
  request.set_userid(session != nullptr ? session->UserID() : std::string());
  request.set_limit(limit);
  request.set_prevresultsonly(prevResultsOnly);
  Call(GetRatingRecordsHaystackMethod, "get records haystack is already running",
       _onGetRecordsHaystackResult, request, std::move(callback));
}

// One social type applies to the whole id list, so friends from two networks take two calls, the
// second after the first is answered. No limit is sent.
void RatingsService::GetFriendsRatingsRecords(uint32_t ratingType,
                                              const std::string& region,
                                              const std::string& socialType,
                                              const std::vector<std::string>& socialIDs,
                                              Handler<ratings::GetRecordsResponse> callback) {
  ratings::GetFriendsRatingRecordsRequest request;
  request.set_ratingtype(ratingType);
  request.set_region(region);
  request.set_socialtype(socialType);
  // Ids go out in the given order with duplicates kept; an empty list still sends the request,
  // just without ids.
  for (const auto& id : socialIDs)
    request.add_socialids(id);
  Call(GetFriendsRatingRecordsMethod, "get friends records is already running",
       _onGetFriendsRatingRecordsResult, request, std::move(callback));
}

// Complete runs after the base class has seen the request; a method it does not accept is logged
// as a warning.
void RatingsService::Notify(IRequest& request) {
  ServiceAbstract::Notify(request);
  if (!Complete(request))
    _log->WarnFormat("unknown ratings method {0}", {request.Method()});
}

}  // namespace KelvraLib::Impl
