// Every request table against the one call list, row by row: which rows it
// registers, under what handler name and declaring type, with which answer
// type, and (for the online table) which service call each row reaches.
#include <memory>
#include <string>
#include <typeindex>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include "profiles/profiles.pb.h"
#include "tavrel/tavrel.pb.h"

#include "requests/fakeserver/RequestsHandler_FakeServer.h"
#include "requests/handlers/RequestsHandler_Local.h"
#include "requests/handlers/RequestsHandler_RealServer.h"
#include "requests/prediction/IRequestsPrediction.h"
#include "schemas/tavrel_rules/TavrelCall.h"
#include "tests/requests/support/FakeKelvra.h"

namespace {

using CoreGame::Requests::Handlers::RequestsHandler;
using CoreGameImpl::Requests::Handlers::RequestsHandler_FakeServer;
using CoreGameImpl::Requests::Handlers::RequestsHandler_Local;
using CoreGameImpl::Requests::Handlers::RequestsHandler_RealServer;
using CoreGameImpl::Requests::Handlers::RequestsHandler_ServerBase;
using TavrelRules::cTavrelCallList;
using TavrelRules::eTavrelCallUse;
using TavrelRules::TavrelCall;

const google::protobuf::Message& Prototype(std::string_view fullName) {
  const google::protobuf::Descriptor* descriptor =
      google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(
          std::string(fullName));
  if (descriptor == nullptr)
    throw std::runtime_error("no message " + std::string(fullName));
  return *google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor);
}

std::type_index RequestType(const TavrelCall& call) {
  const google::protobuf::Message& prototype = Prototype(call.Request);
  return typeid(prototype);
}

bool HasServerRole(eTavrelCallUse use) {
  return use == eTavrelCallUse::Predicted || use == eTavrelCallUse::ProfileCall ||
         use == eTavrelCallUse::BackEndOnly;
}

// Holds `table` against the rows `registers` picks: each is registered
// under Handle<Name> with the row's answer type and `declaringType(row)`,
// and nothing else is registered.
template <class Registers, class DeclaringType>
void ExpectTableFollowsTheList(const RequestsHandler& table,
                               Registers registers,
                               DeclaringType declaringType) {
  std::size_t expected = 0;
  for (const TavrelCall& call : cTavrelCallList) {
    SCOPED_TRACE(std::string(call.Name));
    const std::type_index type = RequestType(call);
    const auto* info = table.TryGetHandlerMethodInfo(type);
    if (!registers(call)) {
      EXPECT_EQ(info, nullptr);
      continue;
    }
    ++expected;
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Name, "Handle" + std::string(call.Name));
    EXPECT_EQ(info->DeclaringType, declaringType(call));
    const google::protobuf::Descriptor* answer = table.TryGetResponseDescriptor(type);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->full_name(), call.Response);
  }
  EXPECT_EQ(table.RegisteredCount(), expected) << "a registered type the list does not name";
}

TEST(TavrelCallList, TheLocalRulesAreThePredictedRows) {
  RequestsHandler_Local local;
  ExpectTableFollowsTheList(
      local, [](const TavrelCall& call) { return TavrelRules::IsPredicted(call.Use); },
      [](const TavrelCall&) { return std::string(RequestsHandler_Local::cTypeName); });
}

TEST(TavrelCallList, TheServerRoleTablesAreTheServerRoleRowsAndTheDebugGrant) {
  const auto registers = [](const TavrelCall& call) {
    return HasServerRole(call.Use) || call.Use == eTavrelCallUse::OfflineOnly;
  };
  RequestsHandler_RealServer real;
  ExpectTableFollowsTheList(real, registers, [](const TavrelCall& call) {
    return std::string(call.Use == eTavrelCallUse::OfflineOnly
                           ? RequestsHandler_ServerBase::cTypeName
                           : RequestsHandler_RealServer::cTypeName);
  });

  // The fake server declares only its own overrides; the base the rest.
  RequestsHandler_Local local;
  RequestsHandler_FakeServer fake(local);
  ExpectTableFollowsTheList(fake, registers, [&fake](const TavrelCall& call) {
    const google::protobuf::Message& prototype = Prototype(call.Request);
    return std::string(fake.IsFakeServerExecutable(prototype)
                           ? RequestsHandler_FakeServer::cTypeName
                           : RequestsHandler_ServerBase::cTypeName);
  });
}

class FixedTimePrediction final : public CoreGame::App::Prediction::IRequestsPrediction {
 public:
  CoreGame::App::Prediction::PredictedRequest GetPredictedRequest(
      const google::protobuf::Message&) const override {
    return {1'700'000'000'123, 0};
  }
};

// Each server-role row reaches the client that sends it: a predicted call
// the game-logic client's call of its name (with the prediction's time
// where the row carries one), a profile call the profile client, the
// external purchase the store link; the row's answer type comes back.
TEST(TavrelCallList, TheOnlineTableSendsEachRowThroughItsClient) {
  RequestsTest::FakeKelvra kelvra;
  RequestsTest::FakeKelvraExtras extras;
  FixedTimePrediction prediction;
  RequestsHandler_RealServer table;
  table.MountKelvra(&kelvra, &extras.storeLink);
  table.MountPrediction(prediction);
  for (const TavrelCall& call : cTavrelCallList) {
    if (!HasServerRole(call.Use))
      continue;
    SCOPED_TRACE(std::string(call.Name));
    std::unique_ptr<google::protobuf::Message> request(Prototype(call.Request).New());
    CoreGame::Requests::ResponsePtr answer;
    table.HandleRequest(*request, [&answer](int32_t, CoreGame::Requests::ResponsePtr response) {
      answer = std::move(response);
    });
    RequestsTest::CallJournal& journal =
        call.Use == eTavrelCallUse::Predicted
            ? static_cast<RequestsTest::CallJournal&>(kelvra.tavrel)
        : call.Use == eTavrelCallUse::ProfileCall
            ? static_cast<RequestsTest::CallJournal&>(kelvra.profiles)
            : static_cast<RequestsTest::CallJournal&>(extras.storeLink);
    ASSERT_FALSE(journal.calls.empty());
    const RequestsTest::ServiceCall& sent = journal.calls.back();
    EXPECT_EQ(sent.operation, call.Name);
    if (call.Use == eTavrelCallUse::Predicted) {
      EXPECT_EQ(sent.message, request.get());
      EXPECT_EQ(sent.clientTime, call.HasClientTime ? 1'700'000'000'123 : 0);
    }
    std::unique_ptr<google::protobuf::Message> response(Prototype(call.Response).New());
    sent.answer(200, response.get());
    ASSERT_NE(answer, nullptr) << "the answer type differs from the row's";
    EXPECT_EQ(answer->GetDescriptor()->full_name(), call.Response);
  }
}

}  // namespace
