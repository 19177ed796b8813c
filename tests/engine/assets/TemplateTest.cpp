/*
 * Follows templates from parsing to copying: JSON or code builds a dormant tree of nodes and
 * components, Dump turns it back into JSON, and Instantiate copies it into a running engine. The
 * first fixture works on templates alone, so nested ones can't be loaded there; the second adds a
 * content folder and a resource loader, through which templates nest, share one object per path
 * and load asynchronously. Fixture components write to a journal when they wake, which shows that
 * parsing wakes nothing. Bad input is expected to end in a TemplateError that says where the data
 * is wrong.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateError.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "tests/engine/assets/TemplateFixtures.h"

namespace {

using Engine::Template;
using Engine::TemplateError;
using EngineTest::ButtonStub;
using EngineTest::CardKind;
using EngineTest::CardView;
using EngineTest::OtherButton;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using json = nlohmann::json;

// Except for item, the card's editor fields are set to values that differ from CardView's
// defaults, so a field that was skipped shows up. A reference reads "#path" or "#path:Type", and
// kind is a number because CardView describes it without a name table.
constexpr const char* kCard = R"({
  "name": "Card",
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0],
            "anchoredPosition": [10, 20], "sizeDelta": [-4, -6] },
  "components": [ { "type": "CardView", "fields": {
      "flag": true, "price": -12, "big": 9007199254740993, "ratio": 0.25,
      "precise": 0.1, "title": "Sale", "offset": [1, 2], "point": [1, 2, 3],
      "colour": [0.5, 0.5, 0.5, 1], "corners": [[-0.5, 0, 1], [0.5, 0, -1.25]], "tags": ["a", "b"], "gameTags": [], "steps": [3, 1],
      "kind": 7, "content": "#Content", "buy": "#Content/Buy", "anchor": "#Content",
      "extra": ["#Content/Buy:ButtonStub", null, "#Content/Other:ButtonStub"],
      "icon": "Sprites/Coin" } } ],
  "children": [
    { "name": "Content", "active": false, "layer": 5,
      "position": [1, 2, 3], "rotation": [0, 30, 0], "scale": [2, 2, 2],
      "children": [
        { "name": "Buy", "components": [ { "type": "OtherButton" },
                                         { "type": "ButtonStub", "fields": { "label": "Buy" } } ] },
        { "name": "Other", "components": [ { "type": "ButtonStub", "enabled": false } ] } ] } ]
})";

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineTest::RegisterTemplateFixtures();
    EngineTest::g_templateJournal = &journal;
  }
  // The journal belongs to the fixture and dies with it, so the global pointer is cleared first; a
  // component that notes something later then finds null instead of a dead journal.
  void TearDown() override { EngineTest::g_templateJournal = nullptr; }

  EngineTest::Journal journal;
};

TEST_F(TemplateTest, ParseBuildsTheTreeAndBindsFieldsAndReferencesWithoutWakingAnything) {
  // Parse takes JSON text as well as a json value, and nlohmann's json converts implicitly from a
  // C string too, so the explicit string_view settles that kCard is text to be parsed.
  auto t = Template::Parse("Prefabs/UI/Card", std::string_view(kCard));
  Engine::SceneObject& root = t->Root();
  EXPECT_EQ(t->Path(), "Prefabs/UI/Card");
  EXPECT_EQ(root.Name(), "Card");
  ASSERT_NE(root.GetRectTransform(), nullptr);
  EXPECT_EQ(root.GetRectTransform()->Pivot(), glm::vec2(0.5f, 0.0f));
  EXPECT_EQ(root.GetRectTransform()->AnchoredPosition(), glm::vec2(10, 20));
  EXPECT_EQ(root.GetRectTransform()->SizeDelta(), glm::vec2(-4, -6));

  Engine::SceneObject* content = root.Find("Content");
  ASSERT_NE(content, nullptr);
  EXPECT_FALSE(content->ActiveSelf());
  EXPECT_EQ(content->Layer(), 5);
  EXPECT_EQ(content->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  // The angle is worked out from a quaternion, so it is compared with a tolerance, while the
  // position and scale must match exactly.
  EXPECT_NEAR(content->GetTransform().LocalEulerAngles().y, 30.0f, 1e-3f);
  EXPECT_EQ(content->GetTransform().LocalScale(), glm::vec3(2.0f));

  auto* card = root.GetComponent<CardView>();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->flag);
  EXPECT_EQ(card->price, -12);
  EXPECT_EQ(card->big, 9007199254740993LL);  // beyond a double's exact integers
  EXPECT_EQ(card->ratio, 0.25f);
  EXPECT_EQ(card->precise, 0.1);
  EXPECT_EQ(card->title, "Sale");
  EXPECT_EQ(card->offset, glm::vec2(1, 2));
  EXPECT_EQ(card->point, glm::vec3(1, 2, 3));
  EXPECT_EQ(card->colour, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_THAT(card->corners.items, ElementsAre(glm::vec3(-0.5f, 0, 1), glm::vec3(0.5f, 0, -1.25f)));
  EXPECT_THAT(card->tags, ElementsAre("a", "b"));
  ASSERT_TRUE(card->gameTags.has_value());  // present though empty
  EXPECT_TRUE(card->gameTags->empty());
  EXPECT_THAT(card->steps, ElementsAre(3, 1));
  EXPECT_EQ(card->kind, CardKind::Sale);
  EXPECT_EQ(card->icon.Path(), "Sprites/Coin");

  Engine::SceneObject* buy = root.Find("Content/Buy");
  EXPECT_EQ(card->content.Get(), content);
  // The same text "#Content" gives the node for the content field and its transform for this one:
  // the field's declared type decides what a reference resolves to.
  EXPECT_EQ(card->anchor.Get(), &content->GetTransform());
  // Without a type the node's first component of the field's type; with
  // ":TypeName" that registered type (OtherButton comes first on the node).
  EXPECT_EQ(card->buy.Get(), buy->GetComponent<ButtonStub>());
  EXPECT_EQ(buy->GetComponent<ButtonStub>()->label, "Buy");
  ASSERT_EQ(card->extra.Size(), 3u);
  EXPECT_EQ(card->extra[0], buy->GetComponent<ButtonStub>());
  EXPECT_EQ(card->extra[1], nullptr);
  EXPECT_EQ(card->extra[2], root.Find("Content/Other")->GetComponent<ButtonStub>());
  EXPECT_FALSE(root.Find("Content/Other")->GetComponent<ButtonStub>()->IsEnabled());

  // A template's tree is dormant: nothing woke, nothing is in any scene.
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(card->IsAwake());
  EXPECT_TRUE(root.GetScene().IsDormant());
}

TEST_F(TemplateTest, UnsignedAndNamedFieldsReadDumpAndCopy) {
  auto t =
      Template::Parse("Prefabs/Tally", std::string_view(R"({ "components": [ { "type": "TallyView",
      "fields": { "count": 4294967295, "total": 18446744073709551615, "kind": "Sale" } } ] })"));
  auto* tally = t->Root().GetComponent<EngineTest::TallyView>();
  ASSERT_NE(tally, nullptr);
  EXPECT_EQ(tally->count, 4294967295u);
  EXPECT_EQ(tally->total, 18446744073709551615u);
  EXPECT_EQ(tally->kind, CardKind::Sale);
  const json fields = t->Dump()["components"][0]["fields"];
  EXPECT_EQ(fields["kind"], "Sale");
  EXPECT_EQ(fields["total"], 18446744073709551615u);
  Engine::ManualClock clock;
  // Parsing and dumping above ran without a runtime; the copy is made with one alive. The clock is
  // declared first so that it outlives the runtime, which holds its address. Instantiate returns a
  // plain reference, so the copy is not freed here.
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  Engine::SceneObject& copy = t->Instantiate();
  EXPECT_EQ(copy.GetComponent<EngineTest::TallyView>()->kind, CardKind::Sale);
  EXPECT_EQ(copy.GetComponent<EngineTest::TallyView>()->count, 4294967295u);

  // Negative numbers are refused rather than wrapped round, 4294967296 is one past the largest
  // 32-bit unsigned value, and 7 is refused although it is Sale's value, because a field with a
  // name table takes names.
  for (const char* bad : {R"("count": -1)", R"("count": 4294967296)", R"("kind": "Big")",
                          R"("kind": 7)", R"("total": -2)"}) {
    const std::string text =
        std::string(R"({ "components": [ { "type": "TallyView", "fields": { )") + bad + " } } ] }";
    EXPECT_THROW(Template::Parse("Prefabs/Tally", std::string_view(text)), TemplateError) << bad;
  }
}

struct BadTemplateCase {
  const char* data;
  const char* message;
};

constexpr const char* kShelf = R"({ "name": "Shelf",
  "components": [ { "type": "ShelfView", "fields": { "title": "Top", "slots": [
      { "size": 3, "button": "#A", "tags": [ { "text": "hot" }, { "text": "new" } ] },
      { "button": "#B:ButtonStub" } ] } } ],
  "children": [ { "name": "A", "components": [ { "type": "ButtonStub" } ] },
                { "name": "B", "components": [ { "type": "ButtonStub" } ] } ] })";

TEST_F(TemplateTest, RecordListsBindTheirFieldsAndReferencesDumpAndCopyIntoTheCopiedTree) {
  auto t = Template::Parse("Prefabs/Shelf", std::string_view(kShelf));
  auto* shelf = t->Root().GetComponent<EngineTest::ShelfView>();
  ASSERT_NE(shelf, nullptr);
  ASSERT_EQ(shelf->slots.size(), 2u);
  EXPECT_EQ(shelf->slots[0].size, 3);
  EXPECT_EQ(shelf->slots[1].size, 1);  // left out: the record's default
  EXPECT_EQ(shelf->slots[0].button.Get(), t->Root().Child(0).GetComponent<ButtonStub>());
  EXPECT_EQ(shelf->slots[1].button.Get(), t->Root().Child(1).GetComponent<ButtonStub>());
  ASSERT_EQ(shelf->slots[0].tags.size(), 2u);
  EXPECT_EQ(shelf->slots[0].tags[1].text, "new");
  EXPECT_TRUE(shelf->slots[1].tags.empty());

  const json dumped = t->Dump();
  const json& slots = dumped["components"][0]["fields"]["slots"];
  EXPECT_EQ(slots[0]["button"], "#A");
  // Read as "#B:ButtonStub", the reference is dumped without its type, since the first ButtonStub
  // on node B is the target anyway.
  EXPECT_EQ(slots[1]["button"], "#B");
  EXPECT_EQ(slots[0]["tags"][0]["text"], "hot");
  // Here Parse takes the json value itself. Dumping the reparsed tree must give an equal value, so
  // whatever Dump normalised on the first pass has to stay as it is on the second.
  EXPECT_EQ(Template::Parse("Prefabs/Shelf", dumped)->Dump(), dumped);

  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  Engine::SceneObject& copy = t->Instantiate();
  auto* copied = copy.GetComponent<EngineTest::ShelfView>();
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(copied->slots.size(), 2u);
  // References inside records must move over to the copied tree: slot 0 points to the button on
  // the copy's first child. Copying the pointer as it stands would leave it aimed at the
  // template's dormant button.
  EXPECT_EQ(copied->slots[0].button.Get(), copy.Child(0).GetComponent<ButtonStub>());
  EXPECT_EQ(copied->slots[1].button.Get(), copy.Child(1).GetComponent<ButtonStub>());
  EXPECT_EQ(copied->slots[0].tags[0].text, "hot");
}

TEST_F(TemplateTest, BrokenRecordsAreErrorsNamingTheRecord) {
  // None of these texts gives a name, so the node takes the last part of the path: P/Shelf gives
  // 'Shelf'. Inside lists the message adds the record's index at each level, for example field
  // 'slots'[0], field 'tags'[0], field 'text' for the number 4 in a nested tag.
  const BadTemplateCase cases[] = {
      {R"({"components":[{"type":"ShelfView","fields":{"slots":[{"button":null}]}}]})",
       "Template 'P/Shelf', node 'Shelf', component 'ShelfView', field 'slots'[0], field "
       "'button': required reference is missing"},
      {R"({"components":[{"type":"ShelfView","fields":{"slots":[{"size":1,"colour":2}]}}]})",
       "field 'slots'[0], field 'colour': unknown field"},
      {R"({"components":[{"type":"ShelfView","fields":{"slots":[{"tags":[{"text":4}]}]}}]})",
       "field 'slots'[0], field 'tags'[0], field 'text': expected a text"},
      {R"({"components":[{"type":"ShelfView","fields":{"slots":[3]}}]})",
       "field 'slots': record [0] is not an object"},
      {R"({"components":[{"type":"ShelfView","fields":{"slots":{}}}]})",
       "field 'slots': expected an array of records"},
  };
  for (const auto& c : cases) {
    try {
      Template::Parse("P/Shelf", std::string_view(c.data));
      ADD_FAILURE() << c.data;
    } catch (const TemplateError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.data;
    }
  }
}

TEST_F(TemplateTest, DumpGivesTheDataBackAndParsesToTheSameTree) {
  auto t = Template::Parse("Prefabs/UI/Card", std::string_view(kCard));
  const json dumped = t->Dump();
  const json& fields = dumped["components"][0]["fields"];
  // A reference names a type only where the node's first component of the
  // field's type is not the target.
  EXPECT_EQ(fields["buy"], "#Content/Buy");
  EXPECT_EQ(fields["content"], "#Content");
  EXPECT_EQ(fields["anchor"], "#Content");
  // The data said "#Content/Other:ButtonStub"; the type is dropped because the first ButtonStub on
  // Other is the one meant. The null entry keeps its place, so the third reference stays third.
  EXPECT_EQ(fields["extra"], json::parse(R"(["#Content/Buy", null, "#Content/Other"])"));
  // An empty template reference is dumped as null even though the data left the field out, so a
  // dump can list more fields than were written.
  EXPECT_EQ(fields["item"], nullptr);
  EXPECT_EQ(fields["corners"], json::parse("[[-0.5, 0, 1], [0.5, 0, -1.25]]"));
  EXPECT_EQ(dumped["children"][0]["active"], false);
  EXPECT_EQ(dumped["children"][0]["layer"], 5);

  json again = Template::Parse("Prefabs/UI/Card", dumped)->Dump();
  // Rotations come back as quaternions, normalised again on the way in.
  const json q1 = dumped["children"][0]["rotation"];
  const json q2 = again["children"][0]["rotation"];
  // The rotation was written as three angles and is dumped as four quaternion numbers, so the
  // parser has to accept both forms. Normalising again can change the last digits, hence the
  // tolerance here and the exact comparison of the rest once the rotations are removed.
  for (size_t i = 0; i < 4; ++i)
    EXPECT_NEAR(q1[i].get<double>(), q2[i].get<double>(), 1e-6);
  json expected = dumped;
  expected["children"][0].erase("rotation");
  again["children"][0].erase("rotation");
  EXPECT_EQ(again, expected);
}

TEST_F(TemplateTest, TemplatesBuiltInCodeStayDormantAndValidateTheirRequiredFields) {
  auto t = Template::Create("Prefabs/Code/Card");
  EXPECT_EQ(t->Root().Name(), "Card");
  auto& card = t->Root().AddComponent<CardView>();
  Engine::SceneObject& buyNode = t->Root().CreateChild("Buy");
  auto& button = buyNode.AddComponent<ButtonStub>();
  EXPECT_TRUE(journal.empty());
  // A tree built in code passes through states where a required reference is still empty, so that
  // is reported when Validate is called and not while components are added. buy is the field
  // CardView marks as Required.
  try {
    t->Validate();
    FAIL() << "a required reference is empty";
  } catch (const TemplateError& e) {
    EXPECT_STREQ(e.what(),
                 "Template 'Prefabs/Code/Card', node 'Card', component 'CardView', "
                 "field 'buy': required reference is missing");
    EXPECT_EQ(e.GetKind(), TemplateError::Kind::Invalid);
  }
  card.buy = &button;
  EXPECT_NO_THROW(t->Validate());
}

struct BadTemplate {
  const char* label;
  const char* data;
  const char* message;
};

TEST_F(TemplateTest, BrokenDataIsAnErrorNamingTheTemplateAndTheField) {
  // Cases with a wrong value, such as price "12", also leave out the required buy and still expect
  // the value's own message: a field that can't be read is reported before a missing reference.
  // 2147483648 is one past the largest 32-bit signed integer. "#" alone means the root, which here
  // holds the card but no ButtonStub, and "#:Nope" asks for a type on that same node. The item
  // case fails because this Parse call is given nothing to load nested templates with.
  const BadTemplate cases[] = {
      {"required reference absent", R"({"components":[{"type":"CardView"}]})",
       "Template 'P/Card', node 'Card', component 'CardView', field 'buy': required reference "
       "is missing"},
      {"required reference null", R"({"components":[{"type":"CardView","fields":{"buy":null}}]})",
       "field 'buy': required reference is missing"},
      {"unknown field",
       R"({"components":[{"type":"CardView","fields":{"buy":"#B","colur":[1,1,1,1]}}],
           "children":[{"name":"B","components":[{"type":"ButtonStub"}]}]})",
       "Template 'P/Card', node 'Card', component 'CardView', field 'colur': unknown field"},
      {"unknown component type", R"({"components":[{"type":"Nope"}]})",
       "Template 'P/Card', node 'Card': unknown component type 'Nope'"},
      {"wrong kind", R"({"components":[{"type":"CardView","fields":{"price":"12"}}]})",
       "field 'price': expected an integer"},
      {"integer out of range",
       R"({"components":[{"type":"CardView","fields":{"price":2147483648}}]})",
       "field 'price': integer out of range"},
      {"vector size", R"({"components":[{"type":"CardView","fields":{"point":[1,2]}}]})",
       "field 'point': expected an array of 3 numbers"},
      {"point size", R"({"components":[{"type":"CardView","fields":{"corners":[[1,2,3],[1,2]]}}]})",
       "field 'corners': value [1]: expected an array of 3 numbers"},
      {"points not a list", R"({"components":[{"type":"CardView","fields":{"corners":{"x":1}}}]})",
       "field 'corners': expected an array of values"},
      {"reference without #", R"({"components":[{"type":"CardView","fields":{"buy":"B"}}]})",
       "field 'buy': expected a reference \"#path\" or null"},
      {"reference to no node",
       R"({"components":[{"type":"CardView","fields":{"buy":"#Nowhere"}}]})",
       "field 'buy': reference '#Nowhere' finds no node"},
      {"node without the field's type",
       R"({"components":[{"type":"CardView","fields":{"buy":"#"}}]})",
       "field 'buy': reference '#' finds no ButtonStub on the node"},
      {"named type of the wrong kind",
       R"({"components":[{"type":"CardView","fields":{"buy":"#B:OtherButton"}}],
           "children":[{"name":"B","components":[{"type":"OtherButton"}]}]})",
       "field 'buy': reference '#B:OtherButton' is a OtherButton, the field takes a ButtonStub"},
      {"unknown type in reference",
       R"({"components":[{"type":"CardView","fields":{"buy":"#:Nope"}}]})",
       "field 'buy': reference '#:Nope' names an unknown component type"},
      {"asset leaving the root",
       R"({"components":[{"type":"CardView","fields":{"icon":"../secret"}}]})",
       "field 'icon': asset path '../secret' is refused: it would leave the content root"},
      {"nested template without a loader",
       R"({"components":[{"type":"CardView","fields":{"item":"Prefabs/Item"}}]})",
       "field 'item': template 'Prefabs/Item' can't be loaded here"},
      {"unknown node key", R"({"colour":1})",
       "Template 'P/Card', node 'Card': unknown key 'colour'"},
      {"child without a name", R"({"children":[{}]})",
       "Template 'P/Card', node 'Card': a node needs a name"},
      {"position on a rect node", R"({"rect":{},"position":[0,0,0]})",
       "node 'Card', key 'position': a UI node is placed by its rect fields"},
      {"unknown rect key", R"({"rect":{"size":[1,1]}})",
       "node 'Card', key 'rect': unknown key 'size'"},
      {"not an object", R"([])", "Template 'P/Card': a node is a JSON object"},
  };
  for (const auto& c : cases) {
    try {
      Template::Parse("P/Card", std::string_view(c.data));
      ADD_FAILURE() << c.label << ": no error";
    } catch (const TemplateError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.label;
      EXPECT_EQ(e.GetKind(), TemplateError::Kind::Invalid) << c.label;
    }
  }
}

TEST_F(TemplateTest, BrokenJsonIsATemplateErrorThatKeepsTheTextOut) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"token": "s3cr3t-value" oops})", "Template 'P/Secret': invalid JSON at byte"},
      // Too large for a double: the parser's range error, not a parse error.
      {R"({"token": "s3cr3t-value", "layer": 1e999})",
       "Template 'P/Secret': invalid JSON: a number out of range"},
  };
  for (const auto& c : cases) {
    try {
      Template::Parse("P/Secret", std::string_view(c.text));
      ADD_FAILURE() << "broken JSON parsed: " << c.text;
    } catch (const TemplateError& e) {
      EXPECT_EQ(e.GetKind(), TemplateError::Kind::Invalid);
      EXPECT_THAT(e.what(), HasSubstr(c.message));
      // The JSON library's own messages quote the text it read last, so passing them on unchanged
      // would copy file content into the error. A byte offset, or fixed wording for the range
      // error, says what went wrong without that.
      EXPECT_THAT(e.what(), ::testing::Not(HasSubstr("s3cr3t")));
      EXPECT_THAT(e.what(), ::testing::Not(HasSubstr("1e999")));
    }
  }
}

// ---------------------------------------------------------------- resources

class TemplateResourcesTest : public TemplateTest {
 protected:
  // content has to be declared before resources: members are built in declaration order, and
  // resources takes the folder's path. The component types are registered later, in the inherited
  // SetUp, which still runs before a test body loads a template.
  TemplateResourcesTest() : content("templates"), resources(content.Root()) {}
  EngineTest::ContentFolder content;
  Engine::Resources resources;
};

TEST_F(TemplateResourcesTest, LoadsByPathWithNestedTemplatesAndKeepsOneObjectPerPath) {
  content.Write("Prefabs/Item.json",
                R"({"components":[{"type":"ButtonStub","fields":{"label":"item"}}],
                    "children":[{"name":"Fx","components":[{"type":"ParticleSystem",
                                 "fields":{"duration":2,"loop":false}}]}]})");
  // The card on the root refers to "#Slot/Extra" although the data lists children after
  // components, so references can be bound only when the tree below stands, the nested copy
  // included. The item field names the same template that Slot copies.
  content.Write("Prefabs/Shop.json", R"({
    "components":[{"type":"CardView","fields":{"buy":"#Slot/Extra","item":"Prefabs/Item"}}],
    "children":[{"template":"Prefabs/Item","name":"Slot","position":[0,5,0],
                 "children":[{"name":"Extra","components":[{"type":"ButtonStub"}]}]}]})");
  auto shop = resources.LoadTemplate("Prefabs/Shop");
  auto item = resources.LoadTemplate("Prefabs/Item");
  auto* card = shop->Root().GetComponent<CardView>();
  EXPECT_EQ(card->item.Get(), item.get());  // the field and the direct load share one
  EXPECT_EQ(resources.LoadTemplate("Prefabs/Shop"), shop);

  // The nested node is a copy of the item's root, renamed and moved, with a
  // child added beside the item's own.
  Engine::SceneObject* slot = shop->Root().Find("Slot");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->GetTransform().LocalPosition(), glm::vec3(0, 5, 0));
  EXPECT_EQ(slot->GetComponent<ButtonStub>()->label, "item");
  // Fx comes from the item and stays first; Extra, written in the shop's file, is appended. The
  // child indexes used below rest on that order.
  ASSERT_EQ(slot->ChildCount(), 2u);
  auto* fx = slot->Child(0).GetComponent<Engine::ParticleSystem>();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->Duration(), 2.0f);
  EXPECT_FALSE(fx->Loop());
  EXPECT_EQ(card->buy.Get(), slot->Child(1).GetComponent<ButtonStub>());
  EXPECT_TRUE(slot->GetScene().IsDormant());
  EXPECT_FALSE(fx->IsPlaying());  // dormant: play-on-awake never ran
}

// A nested template lives as long as a template that nests it, so the next
// template nesting it takes the parsed one instead of reading it again.
TEST_F(TemplateResourcesTest, ANestedTemplateIsParsedOnceWhileATemplateNestingItLives) {
  content.Write("Prefabs/Button.json", R"({"components":[{"type":"ButtonStub"}]})");
  content.Write("Prefabs/A.json", R"({"children":[{"template":"Prefabs/Button","name":"Ok"}]})");
  content.Write("Prefabs/B.json", R"({"children":[{"template":"Prefabs/Button","name":"No"},
                                                  {"template":"Prefabs/Button","name":"Yes"}]})");
  std::vector<std::string> parsed;
  // The check is called for each template as it is parsed, so the vector records parsing, not
  // lookups. It refers to this local vector, while resources belongs to the fixture and outlives
  // it, so nothing may be loaded through it once the test body has ended.
  resources.SetTemplateCheck([&parsed](const Template& t) { parsed.push_back(t.Path()); });
  auto a = resources.LoadTemplate("Prefabs/A");
  auto b = resources.LoadTemplate("Prefabs/B");
  // Button comes before A because a template is complete only once what it nests has been parsed.
  // B nests Button twice and adds just itself, since a, still held here, keeps Button alive.
  EXPECT_EQ(parsed, (std::vector<std::string>{"Prefabs/Button", "Prefabs/A", "Prefabs/B"}));
  ASSERT_NE(b->Root().Find("Yes"), nullptr);
  EXPECT_NE(b->Root().Find("Yes")->GetComponent<ButtonStub>(), nullptr);
  // With no template nesting it left, it goes like any other.
  a.reset();
  // Both holders have to go. With b still held, Button would stay alive and the reload below would
  // list just A; with a held, it would list nothing.
  b.reset();
  parsed.clear();
  resources.LoadTemplate("Prefabs/A");
  EXPECT_EQ(parsed, (std::vector<std::string>{"Prefabs/Button", "Prefabs/A"}));
}

// A copy's entry of a type the template's root holds sets that component's
// fields (the others keep the template's values); a further entry of the
// same type adds one.
TEST_F(TemplateResourcesTest, ACopysComponentOfTheTemplatesTypeOverridesItOnce) {
  content.Write("Prefabs/Item.json",
                R"({"components":[{"type":"ButtonStub","fields":{"label":"item"}},
                                  {"type":"ParticleSystem","fields":{"duration":2}}]})");
  content.Write("Prefabs/Shop.json", R"({"children":[
    {"template":"Prefabs/Item","name":"One",
     "components":[{"type":"ButtonStub","fields":{"label":"one"}}]},
    {"template":"Prefabs/Item","name":"Two",
     "components":[{"type":"ButtonStub","fields":{"label":"two"}},
                   {"type":"ButtonStub","fields":{"label":"extra"}}]}]})");
  auto shop = resources.LoadTemplate("Prefabs/Shop");
  auto item = resources.LoadTemplate("Prefabs/Item");
  // Collects the labels in component order, so an override shows as a changed entry and an added
  // component as a further one.
  const auto labels = [](const Engine::SceneObject& node) {
    std::vector<std::string> out;
    for (size_t i = 0; i < node.ComponentCount(); ++i)
      if (const auto* stub = dynamic_cast<const ButtonStub*>(&node.ComponentAt(i)))
        out.push_back(stub->label);
    return out;
  };
  const Engine::SceneObject* one = shop->Root().Find("One");
  const Engine::SceneObject* two = shop->Root().Find("Two");
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(labels(*one), std::vector<std::string>{"one"});
  // The first entry overrides the copied component and uses it up; the second finds none left to
  // override and is added, which gives "two" and then "extra".
  EXPECT_EQ(labels(*two), (std::vector<std::string>{"two", "extra"}));
  EXPECT_EQ(one->GetComponent<Engine::ParticleSystem>()->Duration(), 2.0f) << "the rest stays";
  EXPECT_EQ(labels(item->Root()), std::vector<std::string>{"item"}) << "the template is unchanged";
}

TEST_F(TemplateResourcesTest, MissingRefusedAndLoopingTemplatesAreClearErrors) {
  struct Case {
    const char* path;
    TemplateError::Kind kind;
    const char* message;
  };
  // A and B nest each other, so loading A leads through B back to A. The load has to stop there,
  // with the chain in its message, instead of recursing without end.
  content.Write("Prefabs/A.json", R"({"children":[{"template":"Prefabs/B"}]})");
  content.Write("Prefabs/B.json", R"({"children":[{"template":"Prefabs/A"}]})");
  // Outer exists and only what it nests is absent, so the error is Invalid for Outer and carries
  // the inner message; NotFound is kept for a requested path that is itself absent.
  content.Write("Prefabs/Outer.json", R"({"children":[{"template":"Prefabs/Gone"}]})");
  // A path that climbs out of the content root or is absolute is Refused, a different kind from
  // NotFound, so a caller can tell the two apart without reading the message.
  const Case cases[] = {
      {"Prefabs/Missing", TemplateError::Kind::NotFound, "Template 'Prefabs/Missing' is not found"},
      {"../outside", TemplateError::Kind::Refused,
       "Template path '../outside' is refused: resource paths stay inside the content root"},
      {"/etc/passwd", TemplateError::Kind::Refused, "Template path '/etc/passwd' is refused"},
      {"Prefabs/A", TemplateError::Kind::Invalid,
       "Template 'Prefabs/A' nests itself: Prefabs/A -> Prefabs/B -> Prefabs/A"},
      {"Prefabs/Outer", TemplateError::Kind::Invalid,
       "Template 'Prefabs/Outer', node 'Outer': Template 'Prefabs/Gone' is not found"},
  };
  for (const auto& c : cases) {
    try {
      resources.LoadTemplate(c.path);
      ADD_FAILURE() << c.path << ": loaded";
    } catch (const TemplateError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.path;
      EXPECT_EQ(e.GetKind(), c.kind) << c.path;
    }
  }
}

TEST_F(TemplateResourcesTest, AsyncLoadCompletesInALaterFrameAndReportsFailures) {
  Engine::ManualClock clock;
  // This runtime brings its own resources, reached through GetResources; of the fixture's members
  // the test shares just the folder. The files are written after the runtime exists but before
  // they are asked for.
  Engine::Runtime runtime(Engine::Runtime::Options{&clock, content.Root(), 0.1f});
  content.Write("Prefabs/Item.json", R"({"components":[{"type":"ButtonStub"}]})");
  content.Write("Prefabs/Broken.json", R"({"components":[{"type":"Nope"}]})");
  auto& r = runtime.GetResources();
  auto found = r.LoadTemplateAsync("Prefabs/Item");
  auto missing = r.LoadTemplateAsync("Prefabs/Missing");
  auto broken = r.LoadTemplateAsync("Prefabs/Broken");
  std::vector<std::string> heard;
  // The callback is added before the step that completes the operation. It keeps a reference to
  // heard, so heard must still exist when that step runs.
  missing->OnCompleted([&](Engine::AsyncOperation& op) { heard.push_back(op.Error()); });
  EXPECT_FALSE(found->IsDone());
  runtime.Step(0.1f);
  ASSERT_TRUE(found->IsDone());
  EXPECT_FALSE(found->Failed());
  ASSERT_NE(found->Loaded(), nullptr);
  EXPECT_NE(found->Loaded()->Root().GetComponent<ButtonStub>(), nullptr);

  EXPECT_TRUE(missing->IsDone());
  // A failed load still counts as done: Loaded gives null, and the kind and message on the
  // operation take the place of the exception that LoadTemplate throws.
  EXPECT_EQ(missing->Loaded(), nullptr);
  EXPECT_EQ(missing->ErrorKind(), TemplateError::Kind::NotFound);
  EXPECT_THAT(heard, ElementsAre("Template 'Prefabs/Missing' is not found"));
  EXPECT_EQ(broken->ErrorKind(), TemplateError::Kind::Invalid);
  EXPECT_THAT(broken->Error(), HasSubstr("unknown component type 'Nope'"));
}

}  // namespace
