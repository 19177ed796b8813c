/*
 * Builds the table of in-process rules and keeps the state those rules share for one request.
 * Construction registers the handler families and then compares the table with the call list, so a
 * mismatch shows when the table is built and not at the first request. For each request Prepare
 * comes first and stores the document pointers and the rule context; RunHandler then puts that
 * context in scope around the registered lambda. The lambdas reach the documents through the
 * Working accessors, which throw as long as Prepare has not run.
 */
#include "requests/handlers/RequestsHandler_Local.h"

#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "profiles/profiles.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "core/text/CompositeFormatter.h"
#include "rules/HandlersUtils.h"
#include "schemas/tavrel_rules/TavrelCall.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

// The same code LocalAnswerCode gives for true. The profile handlers use it directly because they
// have no refusing branch.
constexpr int32_t kAnswerApplied = 200;

}  // namespace

RequestsHandler_Local::RequestsHandler_Local() {
  RegisterProfileHandlers();
  RegisterCookingHandlers();
  RegisterTaskHandlers();
  RegisterEconomyHandlers();
  RegisterEnvironmentHandlers();
  // Must stay the last step: a family registered after it would still be missing here, and its
  // predicted rows would make the check throw.
  CheckRulesMatchTheCallList();
}

// Leaves out the call-list check, which would throw at the first predicted game request that has
// no handler in this reduced table.
RequestsHandler_Local::RequestsHandler_Local(ProfileHandlersOnly) {
  RegisterProfileHandlers();
}

// The families register their rules by hand; the call list says which
// there must be: one per predicted row, under its handler name, answering
// with the row's response, and none beside them.
void RequestsHandler_Local::CheckRulesMatchTheCallList() const {
  std::size_t predicted = 0;
  // Runs once per predicted row, and counts the row before testing it. The total is compared with
  // RegisteredCount() at the end to find entries beside the list.
  const auto check = [this, &predicted](std::type_index request, std::string_view name,
                                        std::string_view response) {
    ++predicted;
    const CoreGame::Requests::Handlers::HandlerMethodInfo* info = TryGetHandlerMethodInfo(request);
    const google::protobuf::Descriptor* answer = TryGetResponseDescriptor(request);
    // The null tests come first because the later parts read through the pointers. The last part
    // catches an entry registered with another request's response type, which the handler name
    // alone would not reveal.
    if (info == nullptr || info->DeclaringType != cTypeName || info->Name != name ||
        answer == nullptr || answer->full_name() != response) {
      throw CoreGame::InvalidOperationException(CoreGame::CompositeFormatter::Format(
          "The local rules do not match the call list at {0}.", {std::string(name)}));
    }
  };
// A row with Package tavrel and Name SkipTask becomes check(typeid(tavrel::SkipTaskRequest),
// "HandleSkipTask", "tavrel.SkipTaskResponse"). The dot in the last string matches protobuf's
// full_name(), which separates package and message with a dot and not with "::".
#define REQUESTS_LOCAL_CHECK(P, Use, Package, No, Name, ...)      \
  if (TavrelRules::IsPredicted(TavrelRules::eTavrelCallUse::Use)) \
    check(typeid(Package::Name##Request), "Handle" #Name, #Package "." #Name "Response");
  TAVREL_CALL_LIST(REQUESTS_LOCAL_CHECK, )
#undef REQUESTS_LOCAL_CHECK
  if (RegisteredCount() != predicted) {
    // Every predicted row has found its handler by now, so a differing count points to an extra
    // entry: 3 predicted rows against 4 registered handlers ends here.
    throw CoreGame::InvalidOperationException(
        "The local rules handle a request the call list does not predict.");
  }
}

// Only the addresses of the documents are stored, so both must outlive the requests run on them.
// emplace destroys the former context and builds a new one, so flags and random stream do not
// carry over from the previous request.
RuleContext& RequestsHandler_Local::Prepare(pdata::PDataGameBase& basePdata,
                                            pdata::PDataShared& basePdataShared,
                                            int64_t utcTimeMs,
                                            bool sendAnalyticsEvents,
                                            uint32_t requestUid) {
  workingBasePdata_ = &basePdata;
  workingBasePdataShared_ = &basePdataShared;
  return context_.emplace(HandlersUtils::Prepare(utcTimeMs, sendAnalyticsEvents, requestUid));
}

RuleContext& RequestsHandler_Local::Context() const {
  if (!context_)
    throw CoreGame::NullReferenceException("The local handler has not been prepared.");
  return *context_;
}

void RequestsHandler_Local::RunHandler(const IRequestHandlerEntry& entry,
                                       const google::protobuf::Message& request,
                                       ResultCallback callback) const {
  // Unprepared, the handler runs without a context: the working documents
  // raise first, and a rule that reads the frame raises too.
  if (!context_) {
    entry.HandleRequest(request, std::move(callback));
    return;
  }
  // The scope needs a name: a temporary would end before the handler ran. It ends when this method
  // returns or the handler throws. As the handlers answer before they return, the callback also
  // runs while this context is installed.
  const RuleScope scope(*context_);
  entry.HandleRequest(request, std::move(callback));
}

// The const covers the pointer and not the document behind it, so a rule can edit the document it
// gets from here.
pdata::PDataGameBase& RequestsHandler_Local::WorkingBasePdata() const {
  if (!workingBasePdata_)
    throw CoreGame::NullReferenceException(
        "The local handler has no game document to work on: Prepare comes first.");
  return *workingBasePdata_;
}

pdata::PDataShared& RequestsHandler_Local::WorkingBasePdataShared() const {
  if (!workingBasePdataShared_)
    throw CoreGame::NullReferenceException(
        "The local handler has no shared profile to work on: Prepare comes first.");
  return *workingBasePdataShared_;
}

void RequestsHandler_Local::RegisterProfileHandlers() {
  // Must equal cTypeName: CheckRulesMatchTheCallList compares the declaring type of every
  // predicted request with it.
  const std::string self = "RequestsHandler_Local";
  RegisterHandler<profiles::ChangeLanguageRequest, profiles::ChangeLanguageResponse>(
      {self, "HandleChangeLanguage"},
      [this](const auto& request, const auto& answer) { HandleChangeLanguage(request, answer); });
  RegisterHandler<profiles::AgreeWithGDPRRequest, profiles::AgreeWithGDPRResponse>(
      {self, "HandleAgreeWithGDPR"},
      [this](const auto& request, const auto& answer) { HandleAgreeWithGDPR(request, answer); });
  RegisterHandler<profiles::SetRatingRequest, profiles::SetRatingResponse>(
      {self, "HandleSetRating"},
      [this](const auto& request, const auto& answer) { HandleSetRating(request, answer); });
}

// The three profile handlers take any value, an empty language or a rating
// of 0 included: the back end validates. A new player's shared profile may
// come without its settings parts; the field is set as the back end sets
// it, making the parts it lies in.

void RequestsHandler_Local::HandleChangeLanguage(
    const profiles::ChangeLanguageRequest& request,
    const AnswerCallback<profiles::ChangeLanguageResponse>& answer) {
  // Throws when Prepare has not run, and then nothing is changed and no answer is given.
  pdata::PDataShared& shared = WorkingBasePdataShared();
  shared.mutable_settings()->mutable_languagedata()->set_lang(request.lang());
  answer(kAnswerApplied, nullptr);
}

void RequestsHandler_Local::HandleAgreeWithGDPR(
    const profiles::AgreeWithGDPRRequest& request,
    const AnswerCallback<profiles::AgreeWithGDPRResponse>& answer) {
  pdata::PDataShared& shared = WorkingBasePdataShared();
  shared.mutable_settings()->mutable_gdprdata()->set_agreement(request.agreement());
  answer(kAnswerApplied, nullptr);
}

void RequestsHandler_Local::HandleSetRating(
    const profiles::SetRatingRequest& request,
    const AnswerCallback<profiles::SetRatingResponse>& answer) {
  pdata::PDataShared& shared = WorkingBasePdataShared();
  shared.mutable_settings()->mutable_sentratingtostore()->set_sentratingtogoogle(request.rating());
  answer(kAnswerApplied, nullptr);
}

}  // namespace CoreGameImpl::Requests::Handlers
