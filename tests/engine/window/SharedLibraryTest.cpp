// Libraries opened while the process runs: their calls work, and what is
// missing is named.
#include <string>

#include <gtest/gtest.h>

#include "engine/window/SharedLibrary.h"

namespace {

TEST(SharedLibrary, ACallResolvedFromAnOpenedLibraryWorks) {
  std::string error;
  // This is the soname of glibc's maths library, so the test needs a system that has it.
  const auto library = Engine::SharedLibrary::Open("libm.so.6", error);
  ASSERT_TRUE(library.has_value()) << error;
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(library->Resolve("cos", cosine, error)) << error;
  EXPECT_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(error, "");
}

TEST(SharedLibrary, AMissingLibraryOrSymbolIsNamed) {
  std::string error;
  EXPECT_FALSE(Engine::SharedLibrary::Open("libno-such-library.so.7", error).has_value());
  EXPECT_NE(error.find("libno-such-library.so.7"), std::string::npos) << error;

  // The error still holds the first failure's text here, and the exact comparison at the end shows
  // that Resolve replaces it.
  const auto library = Engine::SharedLibrary::Open("libm.so.6", error);
  ASSERT_TRUE(library.has_value()) << error;
  // The pointer starts out non-null, so the null check below proves that a failed Resolve clears
  // it.
  void (*missing)() = reinterpret_cast<void (*)()>(1);
  EXPECT_FALSE(library->Resolve("no_such_call", missing, error));
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(error, "libm.so.6 has no no_such_call");
}

}  // namespace
