// The bundled English table holds every text id the code and the content
// name, so no raw id shows on screen.
//
// From the code (every source file of the game's layers): the text ids a
// lookup (GetText, IsHaveText, or a screen's Text helper) is called with as
// a literal, or as a named constant (cName / kName = "id") of the code, and
// the constants a function the lookup's argument calls names in its body
// (GetText(TimeTextId(time)) looks up every TIME_COMMON_* constant).
// From the content: the members of the client's view data configs that the
// code's lookups read (GetText(viewData->textname()) makes "TextName" a text
// id member, matched without regard to case), "textId" of the localised
// text components in the templates and the state texts of their buttons
// ("normalState.textKey" and the other states).
// Built at run time: the reason line of a reload's loading screen, one id
// for every reason the app state reloads for, read from the game's table or
// the loading screen's own.
//
//
// The German table holds a text for every English text id, so choosing
// Deutsch shows German throughout (the bake's fallback to English only
// covers ids added later).
//
// Every button and tab of a shipped template has text: a label under it with
// a text or a localised text id, or the state texts of a state button;
// otherwise it is one of the few icon-only buttons or its label is written
// by the code, both listed below.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/app/AppState.h"
#include "shell/localization/LanguageSource.h"
#include "tests/support/SourceFiles.h"
#include "view/ui/widgets/UI_LoadingLevelWidget.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = TestSupport::SourceRoot();
// The layers that show texts (the engine and the network layers show none,
// and their Text helpers read JSON).
constexpr const char* kLayers[] = {"core",  "shell",      "rules", "requests",
                                   "model", "simulation", "view",  "app"};
constexpr std::string_view kLookups[] = {"GetText(", "IsHaveText(", "Text("};

bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The source files of the game, read once.
const std::map<fs::path, std::string>& Sources() {
  static const std::map<fs::path, std::string> sources = [] {
    std::map<fs::path, std::string> out;
    for (const char* layer : kLayers)
      for (const auto& entry : fs::recursive_directory_iterator(kRoot / layer)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
          out.emplace(entry.path(), TestSupport::ReadWholeFile(entry.path()));
      }
    return out;
  }();
  return sources;
}

// The text between the bracket opened at `open` and its match.
std::string_view Enclosed(std::string_view text, size_t open) {
  const char opening = text[open];
  const char closing = opening == '(' ? ')' : '}';
  int depth = 0;
  bool quoted = false;
  for (size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '\'') {
      // A character literal: '"', '(' or '\''.
      i += i + 1 < text.size() && text[i + 1] == '\\' ? 3u : 2u;
    } else if (c == opening) {
      ++depth;
    } else if (c == closing && --depth == 0) {
      return text.substr(open + 1, i - open - 1);
    }
  }
  return {};
}

struct Tokens {
  std::vector<std::string> literals;
  std::vector<std::string> constants;  // cName or kName
};

Tokens Split(std::string_view text) {
  Tokens out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      const size_t end = text.find('"', i + 1);
      if (end == std::string_view::npos)
        break;
      out.literals.emplace_back(text.substr(i + 1, end - i - 1));
      i = end;
    } else if ((text[i] == 'c' || text[i] == 'k') && (i == 0 || !IsWordChar(text[i - 1])) &&
               i + 1 < text.size() && std::isupper(static_cast<unsigned char>(text[i + 1]))) {
      size_t end = i;
      while (end < text.size() && IsWordChar(text[end]))
        ++end;
      out.constants.emplace_back(text.substr(i, end - i));
      i = end - 1;
    }
  }
  return out;
}

// Every named constant of the code with a literal value: name -> values.
std::map<std::string, std::set<std::string>> Constants() {
  std::map<std::string, std::set<std::string>> out;
  for (const auto& [file, text] : Sources()) {
    for (size_t at = text.find('='); at != std::string::npos; at = text.find('=', at + 1)) {
      size_t name = at;
      while (name > 0 && text[name - 1] == ' ')
        --name;
      size_t start = name;
      while (start > 0 && IsWordChar(text[start - 1]))
        --start;
      size_t value = at + 1;
      while (value < text.size() && text[value] == ' ')
        ++value;
      if (start == name || value >= text.size() || text[value] != '"')
        continue;
      const Tokens named = Split(text.substr(start, name - start));
      const size_t end = text.find('"', value + 1);
      if (named.constants.size() == 1 && end != std::string::npos)
        out[named.constants.front()].insert(text.substr(value + 1, end - value - 1));
    }
  }
  return out;
}

// The names `text` calls: an identifier followed by "(".
std::set<std::string> Calls(std::string_view text) {
  std::set<std::string> out;
  for (size_t i = text.find('('); i != std::string_view::npos; i = text.find('(', i + 1)) {
    size_t start = i;
    while (start > 0 && IsWordChar(text[start - 1]))
      --start;
    if (start < i)
      out.emplace(text.substr(start, i - start));
  }
  return out;
}

// The bodies of the functions named `name` the sources define: "name(...)"
// not after '.' or '>' whose parameter list is followed by "{" (after any
// const, noexcept or override).
const std::vector<std::string_view>& Bodies(const std::string& name) {
  static std::map<std::string, std::vector<std::string_view>> known;
  const auto found = known.find(name);
  if (found != known.end())
    return found->second;
  std::vector<std::string_view>& out = known[name];
  const std::string call = name + "(";
  for (const auto& [file, text] : Sources()) {
    const std::string_view all(text);
    for (size_t at = all.find(call); at != std::string_view::npos; at = all.find(call, at + 1)) {
      if (at > 0 && (IsWordChar(all[at - 1]) || all[at - 1] == '.' || all[at - 1] == '>'))
        continue;
      const size_t open = at + name.size();
      const std::string_view params = Enclosed(all, open);
      size_t next = open + params.size() + 2;
      for (bool skipped = true; skipped;) {
        skipped = false;
        while (next < all.size() && std::isspace(static_cast<unsigned char>(all[next])))
          ++next;
        for (std::string_view word : {"const", "noexcept", "override"})
          if (all.substr(next, word.size()) == word) {
            next += word.size();
            skipped = true;
          }
      }
      if (next < all.size() && all[next] == '{')
        out.push_back(Enclosed(all, next));
    }
  }
  return out;
}

struct CodeTexts {
  std::map<std::string, std::string> ids;  // id -> where the code names it
  std::set<std::string> accessors;         // lowercase names of members read as ids
};

const CodeTexts& Code() {
  static const CodeTexts code = [] {
    CodeTexts out;
    const auto constants = Constants();
    for (const auto& [file, text] : Sources()) {
      const std::string where = fs::relative(file, kRoot).string();
      for (std::string_view lookup : kLookups) {
        for (size_t at = text.find(lookup); at != std::string::npos;
             at = text.find(lookup, at + 1)) {
          if (at > 0 && IsWordChar(text[at - 1]))
            continue;
          const std::string_view argument = Enclosed(text, at + lookup.size() - 1);
          const Tokens tokens = Split(argument);
          for (const std::string& literal : tokens.literals)
            if (!literal.empty())
              out.ids.emplace(literal, where);
          std::vector<std::string> named = tokens.constants;
          for (const std::string& called : Calls(argument))
            for (std::string_view body : Bodies(called))
              for (const std::string& name : Split(body).constants)
                named.push_back(name);
          for (const std::string& name : named) {
            const auto it = constants.find(name);
            if (it != constants.end())
              for (const std::string& id : it->second)
                out.ids.emplace(id, where + " (" + name + ")");
          }
          // A member read from data: "->textname()" or ".textname()".
          for (size_t dot = argument.find("()"); dot != std::string_view::npos;
               dot = argument.find("()", dot + 1)) {
            size_t start = dot;
            while (start > 0 && IsWordChar(argument[start - 1]))
              --start;
            const bool member =
                start > 0 && (argument[start - 1] == '.' || argument[start - 1] == '>');
            if (member && start < dot)
              out.accessors.insert(Lower(std::string(argument.substr(start, dot - start))));
          }
        }
      }
    }
    return out;
  }();
  return code;
}

// Members named as `names` (lowercase) anywhere in the document.
void CollectIds(const nlohmann::json& j,
                const std::set<std::string>& names,
                const std::string& where,
                std::map<std::string, std::string>& out) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      const std::string lower = Lower(key);
      // A state button's texts: "normalState.textKey" and the like.
      const bool stateText = names.count("textkey") != 0 && lower.size() > 8 &&
                             lower.compare(lower.size() - 8, 8, ".textkey") == 0;
      if (names.count(lower) != 0 || stateText) {
        if (value.is_string() && !value.get<std::string>().empty())
          out.emplace(value.get<std::string>(), where + " " + key);
        if (value.is_array())
          for (const auto& e : value)
            if (e.is_string() && !e.get<std::string>().empty())
              out.emplace(e.get<std::string>(), where + " " + key);
      }
      CollectIds(value, names, where, out);
    }
  } else if (j.is_array()) {
    for (const auto& e : j)
      CollectIds(e, names, where, out);
  }
}

const Localization::LanguageSource& English() {
  static const Localization::LanguageSource table = [] {
    Localization::LanguageSource t;
    t.ImportCSV(TestSupport::ReadWholeFile(kRoot / "content/localization/en.csv"));
    return t;
  }();
  return table;
}

const Localization::LanguageSource& Table(const std::string& code) {
  static std::map<std::string, Localization::LanguageSource> tables;
  const auto found = tables.find(code);
  if (found != tables.end())
    return found->second;
  Localization::LanguageSource& t = tables[code];
  t.ImportCSV(TestSupport::ReadWholeFile(kRoot / "content/localization" / (code + ".csv")));
  return t;
}

// A template node with its nested templates expanded: the components of the
// nested template's root come first, the copy's own after them.
struct Node {
  std::string path;  // from the file's root, as "#path:Type" references name it
  std::vector<const nlohmann::json*> components;
  std::vector<Node> children;
};

const nlohmann::json& Template(const std::string& resource) {
  static std::map<std::string, nlohmann::json> loaded;
  auto found = loaded.find(resource);
  if (found == loaded.end())
    found = loaded
                .emplace(resource, nlohmann::json::parse(TestSupport::ReadWholeFile(
                                       TestSupport::ContentResources() / (resource + ".json"))))
                .first;
  return found->second;
}

void Expand(const nlohmann::json& json, const std::string& path, Node& out) {
  out.path = path;
  if (const auto nested = json.find("template"); nested != json.end()) {
    Node inner;
    Expand(Template(nested->get<std::string>()), path, inner);
    out.components = std::move(inner.components);
    out.children = std::move(inner.children);
  }
  if (const auto components = json.find("components"); components != json.end())
    for (const auto& component : *components)
      out.components.push_back(&component);
  if (const auto children = json.find("children"); children != json.end())
    for (const auto& child : *children) {
      const std::string name = child.contains("name")
                                   ? child["name"].get<std::string>()
                                   : child["template"].get<std::string>().substr(
                                         child["template"].get<std::string>().rfind('/') + 1);
      out.children.emplace_back();
      Expand(child, path.empty() ? name : path + "/" + name, out.children.back());
    }
}

std::string TypeOf(const nlohmann::json& component) {
  return component.value("type", std::string());
}

const nlohmann::json& FieldsOf(const nlohmann::json& component) {
  static const nlohmann::json none = nlohmann::json::object();
  const auto fields = component.find("fields");
  return fields != component.end() ? *fields : none;
}

// The labels a UI_LocalizedText of the file gives a text id.
void LocalizedLabels(const Node& node, std::set<std::string>& out) {
  for (const nlohmann::json* c : node.components)
    if (TypeOf(*c) == "UI_LocalizedText" && !FieldsOf(*c).value("textId", "").empty()) {
      std::string target = FieldsOf(*c).value("textComp", "");
      target = target.substr(target.empty() || target[0] != '#' ? 0 : 1);
      out.insert(target.substr(0, target.find(':')));
    }
  for (const Node& child : node.children)
    LocalizedLabels(child, out);
}

bool HasText(const Node& node, const std::set<std::string>& localized) {
  for (const nlohmann::json* c : node.components) {
    const nlohmann::json& fields = FieldsOf(*c);
    if (TypeOf(*c) == "TextLabel" &&
        (!fields.value("text", "").empty() || localized.count(node.path) != 0))
      return true;
    for (const auto& [key, value] : fields.items())
      if (Lower(key).ends_with("textkey") && value.is_string() && !value.get<std::string>().empty())
        return true;
  }
  for (const Node& child : node.children)
    if (HasText(child, localized))
      return true;
  return false;
}

constexpr std::string_view kButtonTypes[] = {"UI_Button",
                                             "UI_StateButton",
                                             "UI_RequestStateButton",
                                             "UI_BuyStateButton",
                                             "UI_PurchaseStateButton",
                                             "UI_RequestButton",
                                             "UI_Tab",
                                             "UI_Toggle"};

bool IsButton(const Node& node) {
  for (const nlohmann::json* c : node.components)
    for (std::string_view type : kButtonTypes)
      if (TypeOf(*c) == type)
        return true;
  return false;
}

void TextlessButtons(const Node& node,
                     const std::set<std::string>& localized,
                     std::set<std::string>& out) {
  if (IsButton(node) && !HasText(node, localized))
    out.insert(node.path.empty() ? "<root>" : node.path);
  for (const Node& child : node.children)
    TextlessButtons(child, localized, out);
}

// The buttons of a template file (resource path) without text of their own.
std::set<std::string> TextlessButtons(const std::string& resource) {
  Node root;
  Expand(Template(resource), "", root);
  std::set<std::string> localized;
  LocalizedLabels(root, localized);
  std::set<std::string> out;
  TextlessButtons(root, localized, out);
  return out;
}

std::vector<std::string> Missing(const std::map<std::string, std::string>& ids) {
  std::vector<std::string> missing;
  for (const auto& [id, where] : ids) {
    const auto text = English().GetTranslation(id, "en");
    if (!text || text->empty())
      missing.push_back(id + "  <- " + where);
  }
  return missing;
}

TEST(ContentTexts, EveryTextIdTheCodeNamesHasAnEnglishText) {
  const CodeTexts& code = Code();
  // The scan sees the lookups it is meant to: a literal, a constant of
  // another file and a member read from data.
  EXPECT_EQ(code.ids.count("message_box_sure_exit"), 1u);
  EXPECT_EQ(code.ids.count("TIME_COMMON_SECONDS"), 1u);
  EXPECT_EQ(code.accessors.count("textname"), 1u);
  const auto missing = Missing(code.ids);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(ContentTexts, EveryTextIdTheContentNamesHasAnEnglishText) {
  std::map<std::string, std::string> ids;
  std::set<std::string> members = Code().accessors;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "content/configs/client"))
    if (entry.path().extension() == ".json")
      CollectIds(nlohmann::json::parse(TestSupport::ReadWholeFile(entry.path())), members,
                 fs::relative(entry.path(), kRoot).string(), ids);
  const std::set<std::string> templateMembers{"textid", "textkey"};
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "content/resources/Prefabs"))
    if (entry.path().extension() == ".json")
      CollectIds(nlohmann::json::parse(TestSupport::ReadWholeFile(entry.path())), templateMembers,
                 fs::relative(entry.path(), kRoot).string(), ids);
  EXPECT_GT(ids.size(), 20u);
  const auto missing = Missing(ids);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// A held token's popup (a dish, an ingredient, a currency, a chest star)
// reads its description; a blank one falls back to the shared "default".
TEST(ContentTexts, EveryTokenSaysWhatItIsInItsPopup) {
  const auto tokens = nlohmann::json::parse(TestSupport::ReadWholeFile(
      kRoot / "content/configs/client/view_data_tokens.json"))["TokensData"];
  ASSERT_GT(tokens.size(), 20u);
  const auto fallback = English().GetTranslation("default", "en");
  ASSERT_TRUE(fallback.has_value());
  std::map<std::string, std::string> byText;  // English description -> token
  for (const auto& [id, token] : tokens.items()) {
    const std::string key = token.value("TextDescription", "");
    ASSERT_FALSE(key.empty()) << id << " has no description";
    const auto text = English().GetTranslation(key, "en");
    ASSERT_TRUE(text && !text->empty()) << id << ": " << key;
    EXPECT_NE(*text, *fallback) << id;
    const auto [other, fresh] = byText.emplace(*text, id);
    EXPECT_TRUE(fresh) << id << " and " << other->second << " read alike";
  }
}

TEST(ContentTexts, EveryReloadReasonTheLoadingScreenNamesHasAnEnglishText) {
  using Client::View::UI::Widgets::Loading::UI_LoadingLevelWidget;
  using CoreGame::eDesyncStateReason;
  Localization::LanguageSource loadingScreen;
  loadingScreen.ImportCSV(
      TestSupport::ReadWholeFile(kRoot / "content/resources" /
                                 (std::string(UI_LoadingLevelWidget::cLocalizationPath) + ".csv")));
  std::vector<std::string> reasons;
  std::vector<std::string> missing;
  // Every reason the enumeration names; a first start is no reload and
  // shows no reason line.
  for (int32_t value = 0;; ++value) {
    const auto reason = static_cast<eDesyncStateReason>(value);
    if (CoreGame::ToString(reason) == "Unknown")
      break;
    reasons.emplace_back(CoreGame::ToString(reason));
    if (reason == eDesyncStateReason::StartLoading)
      continue;
    const std::string id = UI_LoadingLevelWidget::ReasonTextId(reason);
    const auto game = English().GetTranslation(id, "en");
    const auto own = loadingScreen.GetTranslation(id, "en");
    if ((!game || game->empty()) && (!own || own->empty()))
      missing.push_back(id);
  }
  EXPECT_GE(reasons.size(), 8u) << ::testing::PrintToString(reasons);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// The placeholders ({0}) and tags ([pause], <b>) of a text, in order.
std::vector<std::string> Marks(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char close = text[i] == '{' ? '}' : text[i] == '[' ? ']' : text[i] == '<' ? '>' : 0;
    const size_t end = close != 0 ? text.find(close, i) : std::string::npos;
    if (end != std::string::npos) {
      out.push_back(text.substr(i, end - i + 1));
      i = end;
    }
  }
  return out;
}

TEST(ContentTexts, TheGermanTableTranslatesEveryEnglishTextKeepingItsPlaceholdersAndTags) {
  const Localization::LanguageSource& german = Table("de");
  std::vector<std::string> missing;
  std::vector<std::string> changed;
  for (const std::string& id : English().Terms()) {
    const std::string english = English().GetTranslation(id, "en").value_or("");
    const std::string text = german.GetTranslation(id, "de").value_or("");
    if (text.empty() && !english.empty())
      missing.push_back(id);
    else if (Marks(text) != Marks(english))
      changed.push_back(id + ": " + english + " | " + text);
  }
  EXPECT_GT(English().TermCount(), 400u);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
  EXPECT_TRUE(changed.empty()) << ::testing::PrintToString(changed);
  // And no id of its own that English lacks (a typo would stay unseen).
  std::vector<std::string> extra;
  for (const std::string& id : german.Terms())
    if (!English().HasTerm(id))
      extra.push_back(id);
  EXPECT_TRUE(extra.empty()) << ::testing::PrintToString(extra);
  EXPECT_EQ(Marks("Hi {0}, [pause]<b>{1}</b>"),
            (std::vector<std::string>{"{0}", "[pause]", "<b>", "{1}", "</b>"}));
}

// Buttons without a word, by design: the close cross of every screen and
// popup, and these.
constexpr std::string_view kCloseButtons[] = {"CloseBtn", "CloseButton"};
const std::map<std::string, std::set<std::string>> kIconOnly = {
    // Bubbles, badges and counters over the world show an icon.
    {"Prefabs/Interactions/InteractionDummy", {"Hud/Icon/Button"}},
    {"Prefabs/Level/Hud/DeliveryStandHud", {"Main"}},
    {"Prefabs/Level/logic_comm_delivery_stand",
     {"content/Counter1/Hud/View/Main", "content/Counter2/Hud/View/Main"}},
    // A cooking slot shows its dish.
    {"Prefabs/Level/Hud/ProdHud",
     {"Cooking/Slots/Slot0/Back", "Cooking/Slots/Slot1/Back", "Cooking/Slots/Slot2/Back",
      "Cooking/Slots/Slot3/Back"}},
    {"Prefabs/UI/Hand/UI_HandItem", {"<root>"}},
    // A rating is a row of stars.
    {"Prefabs/UI/ScreenWidgets/Content/UI_RateRequestWidget",
     {"Panel/Star0", "Panel/Star1", "Panel/Star2", "Panel/Star3", "Panel/Star4"}},
    {"Prefabs/UI/Spices/UI_SpiceItem", {"<root>"}},
    // Taps anywhere on the screen.
    {"Prefabs/UI/LootBox/UI_LootboxWindow", {"SkipBtn"}},
    {"Prefabs/UI/Screens/Content/UI_CharacterCardScreen", {"ClickArea"}},
    {"Prefabs/UI/Screens/Content/UI_ConversationScreen", {"SkipArea", "Congratulation/Skip"}},
    // The HUD's round buttons and the wallets' "+".
    {"Prefabs/UI/ScreenWidgets/UI_ScreenWidget_HUD_Bottom", {"ShopBtn", "BankBtn", "CameraReset"}},
    {"Prefabs/UI/ScreenWidgets/UI_ScreenWidget_HUD_MiddleLeft",
     {"DailyBtn", "ChestBtn", "FlowGradeBtn", "TableTaskBtn", "EventBtn"}},
    {"Prefabs/UI/ScreenWidgets/UI_ScreenWidget_HUD_MiddleRight", {"TicketWallet/Change"}},
    {"Prefabs/UI/ScreenWidgets/UI_ScreenWidget_HUD_Top",
     {"GemsWallet/Add", "GoldWallet/Add", "SeatPlaces/Add", "LevelHUD/Switch", "LevelHUD/Tip"}},
    // Arrows and small tools.
    {"Prefabs/UI/ScreenWidgets/UI_ScreenWidget_Hand",
     {"Panel/ReadyForOperationBtn", "Panel/PrevPortionBtn", "Panel/NextPortionBtn"}},
    {"Prefabs/UI/Shop/UI_EditEnvObjectHUD", {"RotateGroup/RotateBtn", "CancelBtn"}},
    // The tips explanation's "?".
    {"Prefabs/UI/Screens/Content/UI_MultiOrdersScreen", {"TipsBtn"}},
    {"Prefabs/UI/Screens/Content/UI_OrderScreeen", {"TipsBtn"}},
    {"Prefabs/UI/Tablet/UI_StoryChapter", {"Head/DetailsBtn"}},
    {"Prefabs/UI/Screens/Content/UI_TabletScreen", {"Tablet/Close"}},  // its cross
    {"Prefabs/UI/Screens/Content/UI_WelcomeScreen", {"HintBtn"}},
};
// Buttons whose label the code writes when it shows them.
const std::map<std::string, std::set<std::string>> kLabelledByCode = {
    {"Prefabs/UI/ScreenWidgets/Content/UI_ExchangeTokensWidget",
     {"Background/Default/ConfirmBtn", "Background/Unavailable/ConfirmBtn"}},  // the price
    {"Prefabs/UI/ScreenWidgets/Content/UI_MessageBoxWidget", {"Panel/OkBtn", "Panel/CancelBtn"}},
    {"Prefabs/UI/ScreenWidgets/Content/UI_TipsWidget", {"Message/OkBtn", "Message/CancelBtn"}},
    {"Prefabs/UI/Screens/Content/UI_ConversationScreen",
     {"Answers/Answer0/Root/Button", "Answers/Answer1/Root/Button",
      "Answers/Answer2/Root/Button"}},  // the answer
    {"Prefabs/UI/Screens/Content/UI_SettingsScreen",
     {"LanguageBtn", "LanguageChooser/Panel/List/LangBtn"}},  // a language's name
    {"Prefabs/UI/Screens/Content/UI_LocalMissionsScreen",
     {"Points/Point0/Flyer", "Points/Point1/Flyer", "Points/Point2/Flyer"}},
    {"Prefabs/UI/ScreenWidgets/UI_ScreenWidget_HUD_MiddleRight",
     {"Offers/Offer0", "Offers/Offer1", "Offers/Offer2"}},  // the offer's time
    {"Prefabs/UI/Tasks/UI_SubTask_ClaimBtn", {"Button"}},   // the task's view data
    {"Prefabs/UI/Widgets/ActiveNarrativeBtn", {"<root>"}},
    {"Prefabs/UI/Widgets/UI_CurrencyWallet", {"<root>"}},  // the amount
};

bool Listed(const std::map<std::string, std::set<std::string>>& list,
            const std::string& resource,
            const std::string& path) {
  const auto found = list.find(resource);
  return found != list.end() && found->second.count(path) != 0;
}

TEST(ContentTexts, EveryButtonAndTabOfTheShippedTemplatesHasText) {
  const fs::path resources = TestSupport::ContentResources();
  std::vector<std::string> textless;
  std::map<std::string, std::set<std::string>> seen;
  for (const auto& entry : fs::recursive_directory_iterator(resources / "Prefabs")) {
    if (entry.path().extension() != ".json")
      continue;
    std::string resource = fs::relative(entry.path(), resources).replace_extension().string();
    // The generic button templates are checked where they are used.
    if (resource.rfind("Prefabs/UI/Buttons/", 0) == 0)
      continue;
    for (const std::string& path : TextlessButtons(resource)) {
      seen[resource].insert(path);
      const std::string name = path.substr(path.rfind('/') + 1);
      const bool close = std::find(std::begin(kCloseButtons), std::end(kCloseButtons), name) !=
                         std::end(kCloseButtons);
      if (!close && !Listed(kIconOnly, resource, path) && !Listed(kLabelledByCode, resource, path))
        textless.push_back(resource + " " + path);
    }
  }
  EXPECT_TRUE(textless.empty()) << ::testing::PrintToString(textless);
  // Each listed button still exists and is still without text of its own.
  for (const auto* list : {&kIconOnly, &kLabelledByCode})
    for (const auto& [resource, paths] : *list)
      for (const std::string& path : paths)
        EXPECT_EQ(seen[resource].count(path), 1u) << resource << " " << path;
  // The shop's tabs say which tab they are.
  EXPECT_TRUE(
      TextlessButtons("Prefabs/UI/Screens/Content/UI_ShopScreen").count("TabButtons/Furniture") ==
      0);
  EXPECT_EQ(TextlessButtons("Prefabs/UI/Buttons/UI_Button"), (std::set<std::string>{"<root>"}));
}

}  // namespace
