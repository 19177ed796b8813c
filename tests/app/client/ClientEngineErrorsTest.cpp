// The errors the engine catches in component hooks reach the game's log
// while a client runs, so the end-to-end tests' error checks see them.
#include <exception>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "engine/platform/ErrorReporter.h"
#include "tests/app/client/support/ClientTestBed.h"

namespace {

class ClientEngineErrors : public ClientTest::ClientTestBed {
 protected:
  ClientEngineErrors() : ClientTestBed("client-engine-errors") {}
};

TEST_F(ClientEngineErrors, AnErrorTheEngineCaughtIsLoggedAsAnErrorNamingItsStep) {
  auto client = Make();
  client->Step();
  ASSERT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  Engine::ErrorReporter::Report(
      "OnDestroy", std::make_exception_ptr(std::runtime_error("Poolable object 'X' was destroyed "
                                                              "incorrect.")));
  const ClientTest::Journal errors = Errors();
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_EQ(errors[0].rfind("Engine: error in OnDestroy: Poolable object 'X' was destroyed "
                            "incorrect.",
                            0),
            0u)
      << errors[0];
}

}  // namespace
