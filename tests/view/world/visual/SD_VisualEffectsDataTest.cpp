/*
 * Checks how the JSON text of one content entry becomes typed visual effect records. The fixture
 * writes the text and then has the static data class read it. The tests look records up by id and
 * compare their dynamic type, given values and defaults, or the error raised and the events
 * logged. The class keeps its data in one static instance, so a test can also see what a failed
 * read leaves behind. The last test goes through the config accessor with the sample content
 * instead.
 */
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "engine/assets/StaticDataReader.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/simulation/support/StaticDataContent.h"
#include "tests/support/SourceFiles.h"
#include "view/world/visual/SD_VisualEffectsData.h"

namespace {

using ::testing::HasSubstr;

// Turns an exception into its text so that messages can be matched directly. A call that does not
// throw yields the placeholder, which makes the comparison fail with a readable result. An
// exception not derived from std::exception passes through.
std::string ThrownBy(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

class SD_VisualEffectsDataTest : public ::testing::Test {
 protected:
  // The text has to be in place before CreateInstance, which reads it.
  void Create(const std::string& text) {
    content.Write("Configs/VisualEffectsData", text);
    SD_VisualEffectsData::CreateInstance();
  }

  // Must stay declared before the runtime: members are initialised in declaration order, and the
  // runtime is built from this object's root.
  SimulationTest::StaticDataContent content;
  CoreGameTest::CoreTestRuntime runtime{content.Root()};
};

TEST_F(SD_VisualEffectsDataTest, ReadsTheThreeKindsAndTheirDefaults) {
  Create(R"({
    "plain": { "Lifetime": 1.5, "Delay": 0.25, "NextVisualEffectId": "next" },
    "move": { "$type": "SD_SimpleMoveVisualEffect, WorldView", "RandomizeRadius": 3,
              "IgnoreTarget": true, "SpeedEase": "OutQuad", "StartMoveDelay": 0.1,
              "MoveDuration": 0.7 },
    "curve": { "$type": "SD_BezierCurveVisualEffect, WorldView", "SpeedEase": "InOutFlash",
               "CurveValue": 0.5, "BezierPointsCount": 8, "CurveDirectionY": -1 },
    "bare": {}
  })");
  const SD_VisualEffect& plain = SD_VisualEffectsData::Find("plain");
  // On a reference to a polymorphic type, typeid gives the dynamic type, so this proves that a
  // record without "$type" is the base kind and not a derived one.
  EXPECT_EQ(typeid(plain), typeid(SD_VisualEffect));
  EXPECT_FLOAT_EQ(plain.Lifetime, 1.5f);
  EXPECT_FLOAT_EQ(plain.Delay, 0.25f);
  EXPECT_EQ(plain.NextVisualEffectId, "next");

  // A cast to a reference throws std::bad_cast if the record is of another kind; the typeid check
  // after it also rules out a class derived further.
  const auto& move =
      dynamic_cast<const SD_SimpleMoveVisualEffect&>(SD_VisualEffectsData::Find("move"));
  EXPECT_EQ(typeid(move), typeid(SD_SimpleMoveVisualEffect));
  EXPECT_FLOAT_EQ(move.RandomizeRadius, 3.0f);
  EXPECT_TRUE(move.IgnoreTarget);
  EXPECT_EQ(move.SpeedEase, VisualEffectEase::OutQuad);
  // Pins the number behind the name as well, so reordering the enum is noticed even though reading
  // by name would still work.
  EXPECT_EQ(static_cast<int32_t>(move.SpeedEase), 6);
  EXPECT_FLOAT_EQ(move.MoveDuration, 0.7f);

  const auto& curve =
      dynamic_cast<const SD_BezierCurveVisualEffect&>(SD_VisualEffectsData::Find("curve"));
  EXPECT_EQ(static_cast<int32_t>(curve.SpeedEase), 35);
  EXPECT_EQ(curve.BezierPointsCount, 8);
  EXPECT_FLOAT_EQ(curve.CurveDirectionY, -1.0f);
  // Absent from the text, unlike CurveDirectionY, so it shows the default of a member the derived
  // kind adds.
  EXPECT_FLOAT_EQ(curve.CurveDirectionX, 0.0f);
  EXPECT_FALSE(curve.IgnoreTarget);

  const SD_VisualEffect& bare = SD_VisualEffectsData::Find("bare");
  EXPECT_EQ(bare.NextVisualEffectId, "");
  EXPECT_FLOAT_EQ(bare.Lifetime, 0.0f);
}

TEST_F(SD_VisualEffectsDataTest, AMissingRecordIsAnErrorNamingIt) {
  Create(R"({ "a": {} })");
  EXPECT_EQ(ThrownBy([] { SD_VisualEffectsData::Find("b"); }),
            "Static data for visual effect: 'b' isn't found! ");
}

TEST_F(SD_VisualEffectsDataTest, BrokenJsonIsLoggedTheOtherFailuresOnlyRaised) {
  // This record is looked up again at the end, after eight failed reads: one broken text, six
  // refused ones and one removed entry.
  Create(R"({ "kept": {} })");
  CoreGame::ScopedLogCapture capture;
  content.Write("Configs/VisualEffectsData", "{\n  \"a\": { \"Lifetime\": }\n}");
  EXPECT_THROW(SD_VisualEffectsData::CreateInstance(), Engine::StaticDataError);
  auto log = capture.EventsOf("SD_VisualEffectsData");
  ASSERT_EQ(log.size(), 1u);
  // Both numbers count from 1: in the second line the closing brace, found where a value should
  // be, is the 22nd character.
  EXPECT_EQ(log[0].Msg(),
            "JSON reader exception! File: 'VisualEffectsData', Line: 2, Position: 22");

  // Each text here is well-formed JSON, so it gets past parsing and fails on its content. The
  // message is only a fragment, matched as a substring of the full error.
  const struct {
    const char* label;
    const char* text;
    const char* message;
  } refused[] = {
      {"a member the kind lacks", R"({ "a": { "MoveDuration": 1 } })", "unknown member"},
      {"a member of a sibling kind",
       R"({ "a": { "$type": "SD_SimpleMoveVisualEffect, WorldView", "CurveValue": 1 } })",
       "unknown member"},
      {"an unknown kind", R"({ "a": { "$type": "SD_FlyVisualEffect, WorldView" } })",
       "unknown class"},
      {"a kind of another document",
       R"({ "a": { "$type": "GameModels.Base.Level.Proxy.SD_EnvObjectProxy, Simulation" } })",
       "unknown class"},
      {"an ease by an unknown name",
       R"({ "a": { "$type": "SD_SimpleMoveVisualEffect, WorldView", "SpeedEase": "Wobble" } })",
       "unknown value 'Wobble'"},
      {"a count that is not whole",
       R"({ "a": { "$type": "SD_BezierCurveVisualEffect, WorldView", "BezierPointsCount": 1.5 } })",
       "expected an integer"},
  };
  for (const auto& c : refused) {
    content.Write("Configs/VisualEffectsData", c.text);
    EXPECT_THAT(ThrownBy([] { SD_VisualEffectsData::CreateInstance(); }), HasSubstr(c.message))
        << c.label;
  }
  content.Remove("Configs/VisualEffectsData");
  EXPECT_THAT(ThrownBy([] { SD_VisualEffectsData::CreateInstance(); }), HasSubstr("isn't found"));
  // The capture has been open since before the broken text, so the single event is that one; none
  // of the later failures added to it.
  EXPECT_EQ(capture.EventsOf("SD_VisualEffectsData").size(), 1u);
  // The data read last stays.
  EXPECT_NO_THROW(SD_VisualEffectsData::Find("kept"));
}

// The sample content's records read through the real reader at config init.
TEST(ContentVisualEffectsData, TheSampleRecordsReadAtConfigInit) {
  CoreGameTest::CoreTestRuntime runtime(TestSupport::ContentResources());
  // The creator has to be installed before OnInit, which is what makes the instance here; the test
  // never calls CreateInstance itself.
  SD_VisualEffectsData::InstallCreator();
  CoreGameImpl::ClientConfigsAccessor accessor;
  ASSERT_NO_THROW(accessor.OnInit());
  SD_VisualEffectsData::UninstallCreator();
  ASSERT_NE(SD_VisualEffectsData::Instance(), nullptr);
  for (const char* id :
       {"chest_before_open", "chest_open", "chest_click", "chestGift_bottomGlow", "envObj_Drop",
        "Puff", "OrderCompleted", "beauty_to_hud", "energy_from_hud"}) {
    EXPECT_NO_THROW(SD_VisualEffectsData::Find(id)) << id;
  }
  // Every chained record exists.
  for (const auto& [id, record] : SD_VisualEffectsData::Data().RawEntries()) {
    const auto& next = static_cast<const SD_VisualEffect&>(*record).NextVisualEffectId;
    if (!next.empty()) {
      // This lookup on the data object returns null for an unknown id, while the static Find
      // throws, so one broken chain does not hide the others.
      EXPECT_NE(SD_VisualEffectsData::Data().Find(next), nullptr) << id << " -> " << next;
    }
  }
}

}  // namespace
