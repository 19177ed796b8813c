/*
 * Feeds JSON texts to the static data reader and checks the objects, or the error, that come out.
 * Small data classes describe their members through a field visitor; the registry makes a class
 * from its type text, and the reader picks the class from "$type" or falls back to the one
 * declared for the place. Documents come in two shapes, a map of ids read through the fixture's
 * Read and a single object read directly. Failures split into data errors, which name the path to
 * the member, and syntax errors, which give line and position.
 */
#include <array>
#include <string>

#include <glm/glm.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/StaticDataReader.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RecordList.h"

namespace {

using Engine::DataList;
using Engine::DataMap;
using Engine::DataPtr;
using Engine::StaticDataError;
using Engine::StaticDataObject;
using ::testing::HasSubstr;

// Step passes kModeNames along with the field, so the JSON must hold "Slow" or "Fast" and the
// number 3 is refused. The numbers in the table repeat the enumerators' values and have to be kept
// equal to them.
enum class Mode : int32_t { Slow = 0, Fast = 3 };
constexpr std::array<Engine::EnumName, 2> kModeNames{{{"Slow", 0}, {"Fast", 3}}};

struct Note : StaticDataObject {
  std::string text;
  void Describe(Engine::FieldVisitor& v) override { v.Field("Text", text); }
};

struct LoudNote : Note {
  float volume = 0.0f;
  void Describe(Engine::FieldVisitor& v) override {
    // The base call declares Text for this class too; without it a LoudNote holding "Text" would
    // be refused as having an unknown member.
    Note::Describe(v);
    v.Field("Volume", volume);
  }
};

struct Step : StaticDataObject {
  float duration = 0.0f;
  bool flag = true;  // a default other than false
  uint32_t count = 0;
  uint64_t big = 0;
  int32_t delta = 0;
  Mode mode = Mode::Slow;
  Engine::TextFloatMap weights;
  DataPtr<Note> note;
  DataPtr<Step> next;
  DataList<Note> notes;
  DataMap<Note> byId;
  void Describe(Engine::FieldVisitor& v) override {
    v.Field("Duration", duration);
    v.Field("Flag", flag);
    v.Field("Count", count);
    v.Field("Big", big);
    v.Field("Delta", delta);
    v.Field("Mode", mode, kModeNames);
    v.Field("Weights", weights);
    v.Field("Note", note);
    v.Field("Next", next);
    v.Field("Notes", notes);
    v.Field("ById", byId);
  }
};

// Registered like the others but not derived from Step, so its name is known and it still has to
// be refused where a Step is declared.
struct Unrelated : StaticDataObject {};

// Plain records held by value, vectors, an enumeration by number and
// record lists of records and of bare values.
enum class Side : int32_t { Left = 0, Top = 2 };
// Has no StaticDataObject base, so Describe is not virtual and no derived class can be chosen by
// the data; for a record held by value like this, "$type" counts as an unknown member.
struct Point {
  float x = 0.0f;
  float y = 0.0f;
  void Describe(Engine::FieldVisitor& v) {
    v.Field("x", x);
    v.Field("y", y);
  }
};
struct Channel {
  bool enabled = false;
  Side side = Side::Left;
  glm::vec3 offset{0.0f};
  Point anchor;
  void Describe(Engine::FieldVisitor& v) {
    v.Field("enabled", enabled);
    v.Field("side", side);
    v.Field("offset", offset);
    v.Field("anchor", anchor);
  }
};
struct Track : StaticDataObject {
  Channel move;
  Engine::RecordList<Point> points;
  Engine::RecordList<float> weights;
  void Describe(Engine::FieldVisitor& v) override {
    v.Field("Move", move);
    v.Field("Points", points);
    v.Field("Weights", weights);
  }
};

class StaticDataReaderTest : public ::testing::Test {
 protected:
  // The module name becomes the second half of each type text: A.B.Step is written "A.B.Step,
  // Tests" in the data.
  StaticDataReaderTest() : registry_("Tests") {
    registry_.Register<Step>("A.B.Step");
    registry_.Register<Note>("A.B.Note");
    registry_.Register<LoudNote>("A.B.LoudNote");
    registry_.Register<Unrelated>("A.B.Unrelated");
    registry_.Register<Track>("A.B.Track");
  }

  DataMap<Step> Read(const std::string& text) const {
    return Engine::StaticDataReader(registry_).ReadMap<Step>(text);
  }

  // The Data error message of a document that must fail.
  std::string DataError(const std::string& text) const {
    try {
      Read(text);
    } catch (const StaticDataError& e) {
      // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
      // returns a value, and the caller wants the message even when the kind is wrong.
      EXPECT_EQ(e.GetKind(), StaticDataError::Kind::Data) << e.what();
      return e.what();
    }
    ADD_FAILURE() << "no error for " << text;
    return {};
  }

  Engine::StaticDataRegistry registry_;
};

TEST_F(StaticDataReaderTest, ReadsEveryKindAndNestedClassesByType) {
  // Count and Big are the largest 32-bit and 64-bit unsigned values. Big would be rounded if it
  // went through a double, which holds every whole number exactly only up to 2^53.
  const auto data = Read(R"({
    "first": { "$type": "A.B.Step, Tests", "Duration": 1.5, "Flag": false, "Count": 4294967295,
               "Big": 18446744073709551615, "Delta": -3, "Mode": "Fast",
               "Weights": { "z": 2, "a": 0.5 },
               "Note": { "$type": "A.B.LoudNote, Tests", "Text": "hi", "Volume": 2 },
               "Next": { "Duration": 2, "Next": null },
               "Notes": [ { "Text": "x" }, { "$type": "A.B.LoudNote, Tests", "Volume": 1 } ],
               "ById": { "k": { "Text": "v" } } },
    "second": {}
  })");
  ASSERT_EQ(data.Size(), 2u);
  const Step* first = data.Find("first");
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->duration, 1.5f);
  EXPECT_FALSE(first->flag);
  EXPECT_EQ(first->count, 4294967295u);
  EXPECT_EQ(first->big, 18446744073709551615u);
  EXPECT_EQ(first->delta, -3);
  EXPECT_EQ(first->mode, Mode::Fast);
  // Weights keep the order written, not a sorted one.
  ASSERT_EQ(first->weights.size(), 2u);
  EXPECT_EQ(first->weights[0].first, "z");
  EXPECT_EQ(first->weights[1].first, "a");
  // The member is declared as a Note, yet "$type" names the derived class, so the cast must
  // succeed. In the notes list the first entry has no "$type" and must be a plain Note.
  auto* loud = dynamic_cast<LoudNote*>(first->note.Get());
  ASSERT_NE(loud, nullptr);
  EXPECT_EQ(loud->text, "hi");
  EXPECT_FLOAT_EQ(loud->volume, 2.0f);
  ASSERT_TRUE(first->next);
  EXPECT_FLOAT_EQ(first->next->duration, 2.0f);
  EXPECT_FALSE(first->next->next);
  ASSERT_EQ(first->notes.Size(), 2u);
  EXPECT_EQ(dynamic_cast<LoudNote*>(&first->notes.At(0)), nullptr);
  EXPECT_NE(dynamic_cast<LoudNote*>(&first->notes.At(1)), nullptr);
  ASSERT_NE(first->byId.Find("k"), nullptr);
  EXPECT_EQ(first->byId.Find("k")->text, "v");

  // Left-out members keep the class's defaults.
  const Step* second = data.Find("second");
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->flag);
  EXPECT_EQ(second->mode, Mode::Slow);
  EXPECT_FALSE(second->note);
  EXPECT_TRUE(second->weights.empty());
  EXPECT_EQ(data.Find("third"), nullptr);
}

TEST_F(StaticDataReaderTest, RefusesWhatTheClassesDoNotDeclare) {
  struct Case {
    const char* label;
    const char* text;
    const char* message;
  };
  // The path in a message starts with the quoted id and adds ".Member" for a member, "[0]" for a
  // list entry and "['a']" for a map key, so a bad weight under "a" fails at 't'.Weights['a']. In
  // the deep case Volume is unknown because without "$type" a Note is made, not a LoudNote.
  const Case cases[] = {
      {"unknown member", R"({"t": {"Duration": 1, "Durration": 2}})",
       "'t'.Durration: unknown member"},
      {"unknown member deep", R"({"t": {"Next": {"Note": {"Volume": 1}}}})",
       "'t'.Next.Note.Volume: unknown member"},
      {"unregistered class", R"({"t": {"$type": "A.B.Missing, Tests"}})",
       "'t'.$type: unknown class 'A.B.Missing, Tests'"},
      {"other module", R"({"t": {"$type": "A.B.Step, Other"}})", "unknown class"},
      {"no module", R"({"t": {"$type": "A.B.Step"}})", "unknown class"},
      {"class outside the declared one", R"({"t": {"Note": {"$type": "A.B.Step, Tests"}}})",
       "'t'.Note.$type: class 'A.B.Step, Tests' does not fit here"},
      {"unrelated class", R"({"t": {"$type": "A.B.Unrelated, Tests"}})", "does not fit here"},
      {"type not first", R"({"t": {"Duration": 1, "$type": "A.B.Step, Tests"}})",
       "'t'.$type: '$type' must be the first member"},
      {"type not a text", R"({"t": {"$type": 3}})", "'t'.$type: expected a text"},
      {"enum by number", R"({"t": {"Mode": 3}})", "'t'.Mode: expected a text"},
      {"enum unknown name", R"({"t": {"Mode": "fast"}})", "'t'.Mode: unknown value 'fast'"},
      {"negative unsigned", R"({"t": {"Count": -1}})", "'t'.Count: expected an unsigned integer"},
      {"unsigned too big", R"({"t": {"Count": 4294967296}})", "'t'.Count: integer out of range"},
      {"fraction for integer", R"({"t": {"Delta": 1.5}})", "'t'.Delta: expected an integer"},
      {"float out of range", R"({"t": {"Duration": 1e300}})", "'t'.Duration: number out of range"},
      {"text for number", R"({"t": {"Duration": "1"}})", "'t'.Duration: expected a number"},
      {"weights not numbers", R"({"t": {"Weights": {"a": true}}})",
       "'t'.Weights['a']: expected a number"},
      {"list entry null", R"({"t": {"Notes": [null]}})", "'t'.Notes[0]: expected an object"},
      {"root an array", R"([])", "root: expected an object of ids"},
      {"root value not an object", R"({"t": 1})", "'t': expected an object"},
  };
  for (const Case& c : cases)
    EXPECT_THAT(DataError(c.text), HasSubstr(c.message)) << c.label;
}

TEST_F(StaticDataReaderTest, BrokenJsonGivesLineAndPosition) {
  struct Case {
    const char* label;
    const char* text;
    size_t line;
    size_t position;
  };
  // Line and position count from 1 and point at the character that stopped the parser: in {"a" 1}
  // that is the 1, in sixth place. Text that is cut short points one past its end, so a last line
  // of six characters gives 7. A number too large for a double points at its last digit and is a
  // syntax error, whereas 1e300, too large just for a float, is a data error.
  const Case cases[] = {
      {"first line", "{\"a\" 1}", 1, 6},
      {"third line", "{\n  \"a\": {},\n  \"b\": {,}\n}", 3, 9},
      {"cut short", "{\n\"a\": {", 2, 7},
      {"empty", "", 1, 1},
      {"number too large", "{\"a\": {\"Duration\":\n 1e400}}", 2, 6},
  };
  for (const Case& c : cases) {
    try {
      Read(c.text);
      ADD_FAILURE() << c.label << ": no error";
    } catch (const StaticDataError& e) {
      EXPECT_EQ(e.GetKind(), StaticDataError::Kind::Syntax) << c.label;
      EXPECT_EQ(e.Line(), c.line) << c.label;
      EXPECT_EQ(e.Position(), c.position) << c.label;
    }
  }
}

TEST_F(StaticDataReaderTest, DeepNestingIsAnErrorNotARecursion) {
  std::string text = "{\"t\": ";
  // The margin puts the nesting clearly past the limit. Each turn opens one object whose Next
  // holds the following one, the innermost Next is null, and the closing braces match in number,
  // so the text is valid JSON and only its depth can be refused.
  const size_t depth = Engine::StaticDataReader::kMaxDepth + 5;
  for (size_t i = 0; i < depth; ++i)
    text += "{\"Next\": ";
  text += "null";
  for (size_t i = 0; i < depth; ++i)
    text += "}";
  text += "}";
  EXPECT_THAT(DataError(text), HasSubstr("objects nested too deep"));
}

TEST_F(StaticDataReaderTest, OneObjectWithRecordsByValueVectorsAndRecordLists) {
  const Engine::StaticDataReader reader(registry_);
  const auto track = reader.ReadObject<Track>(R"({"$type": "A.B.Track, Tests",
      "Move": {"enabled": true, "side": 2, "offset": [1, 2, 3], "anchor": {"y": 0.5}},
      "Points": [{"x": 1}, {"x": 2, "y": 3}], "Weights": [0.25, 4]})");
  ASSERT_NE(track, nullptr);
  EXPECT_TRUE(track->move.enabled);
  EXPECT_EQ(track->move.side, Side::Top);
  EXPECT_EQ(track->move.offset, glm::vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(track->move.anchor.x, 0.0f);  // default kept
  EXPECT_FLOAT_EQ(track->move.anchor.y, 0.5f);
  ASSERT_EQ(track->points.size(), 2u);
  EXPECT_FLOAT_EQ(track->points[1].y, 3.0f);
  ASSERT_EQ(track->weights.size(), 2u);
  EXPECT_FLOAT_EQ(track->weights[0], 0.25f);
  // Without "$type" the declared class is made.
  EXPECT_NE(reader.ReadObject<Track>(R"({"Weights": []})"), nullptr);

  // Returning a text that none of the expected messages occurs in makes a document that wrongly
  // loads fail the comparison, with no separate check.
  const auto error = [&](const char* text) {
    try {
      reader.ReadObject<Track>(text);
    } catch (const StaticDataError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  // A single object has no id, so paths begin at root instead of a quoted id.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"Move": {"speed": 1}})", "root.Move.speed: unknown member"},
      {R"({"Move": {"$type": "A.B.Track, Tests"}})", "root.Move.$type: unknown member"},
      {R"({"Move": 1})", "root.Move: expected an object"},
      {R"({"Move": {"offset": [1, 2]}})", "root.Move.offset: expected an array of 3 numbers"},
      {R"({"Move": {"offset": [1, "2", 3]}})", "root.Move.offset[1]: expected a number"},
      {R"({"Move": {"side": "Top"}})", "root.Move.side: expected an integer"},
      {R"({"Move": {"anchor": {"x": 1e300}}})", "root.Move.anchor.x: number out of range"},
      {R"({"Points": [{"x": 1}, 2]})", "root.Points[1]: expected an object"},
      {R"({"Weights": [1, true]})", "root.Weights[1]: expected a number"},
      {R"({"$type": "A.B.Note, Tests"})", "root.$type: class 'A.B.Note, Tests' does not fit here"},
      {R"([])", "root: expected an object"},
  };
  for (const auto& c : cases)
    EXPECT_THAT(error(c.text), HasSubstr(c.message)) << c.text;
}

TEST_F(StaticDataReaderTest, ARegistryWithoutAModuleTakesTheBareNames) {
  Engine::StaticDataRegistry bare("");
  bare.Register<Note>("Note");
  EXPECT_EQ(bare.TypeText("Note"), "Note");
  EXPECT_NE(bare.Make("Note"), nullptr);
  // Type texts are compared whole, so a leftover separator and space makes a different name. Make
  // answers an unknown text with null rather than an exception.
  EXPECT_EQ(bare.Make("Note, "), nullptr);
  EXPECT_EQ(bare.Make("Other"), nullptr);
}

TEST_F(StaticDataReaderTest, ARegistryNamesEachClassOnce) {
  // A second registration under a taken name throws even for the same class, so an entry can't be
  // replaced unnoticed.
  EXPECT_THROW(registry_.Register<Note>("A.B.Note"), std::logic_error);
  EXPECT_EQ(registry_.TypeText("A.B.Note"), "A.B.Note, Tests");
  EXPECT_NE(registry_.Make("A.B.Note, Tests"), nullptr);
  EXPECT_EQ(registry_.Make("A.B.Note, Tests "), nullptr);
  EXPECT_EQ(registry_.Make("Note"), nullptr);
}

}  // namespace
