// Every sprite the shipped content names is shipped (sprite_maker draws
// them into content/resources/Sprites), so nothing shows blank or falls back
// on a storage's default:
// - the "sprite" fields of the templates' and scenes' components, and the
//   inline sprites of their texts and of the language tables
//   (<sprite name="...">), name a sprite file;
// - the icon names of the client's view data (small and original icons,
//   message, customer and tab icons) are entries of the sprite storages
//   (App/SingletonsData), whose entries name sprite files;
// - the tokens' text symbols, which rich text shows inline by name, name a
//   sprite file;
// - every token and chest has a sprite of its own: no two of their icon
//   names share a picture, and none is the storage's default.
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/SourceFiles.h"

namespace {

namespace fs = std::filesystem;

const fs::path kResources = TestSupport::ContentResources();

nlohmann::json Read(const fs::path& file) {
  return nlohmann::json::parse(TestSupport::ReadWholeFile(file));
}

bool Shipped(const std::string& name) {
  return fs::is_regular_file(kResources / "Sprites" / (name + ".png"));
}

// Every value of a member whose name is one of `keys`, with where it stands.
void Collect(const nlohmann::json& j,
             const std::set<std::string>& keys,
             const std::string& where,
             std::map<std::string, std::string>& out) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      if (keys.count(key) != 0 && value.is_string() && !value.get<std::string>().empty())
        out.emplace(value.get<std::string>(), where + " " + key);
      Collect(value, keys, where, out);
    }
  } else if (j.is_array()) {
    for (const auto& e : j)
      Collect(e, keys, where, out);
  }
}

std::vector<fs::path> JsonFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  return files;
}

struct Storage {
  std::string file;
  std::string defaultSprite;
  std::map<std::string, std::string> sprites;  // name -> sprite
};

// The sprite storages: the settings assets with a list of named sprites.
const std::vector<Storage>& Storages() {
  static const std::vector<Storage> storages = [] {
    std::vector<Storage> out;
    for (const fs::path& file : JsonFiles(kResources / "App/SingletonsData")) {
      const nlohmann::json j = Read(file);
      if (!j.contains("spritesData"))
        continue;
      Storage s{file.stem().string(), j.value("defaultSprite", std::string()), {}};
      for (const auto& e : j.at("spritesData"))
        s.sprites.emplace(e.value("Name", std::string()), e.value("SpritePtr", std::string()));
      out.push_back(std::move(s));
    }
    return out;
  }();
  return storages;
}

const Storage& CommonIcons() {
  for (const Storage& s : Storages())
    if (s.file == "UI_CommonIconsStorage")
      return s;
  throw std::runtime_error("no UI_CommonIconsStorage");
}

// The names of the inline sprites in `text`: <sprite name="x">, quoted or not.
void InlineSprites(const std::string& text,
                   const std::string& where,
                   std::map<std::string, std::string>& out) {
  const std::string open = "<sprite name=";
  for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
    size_t from = at + open.size();
    while (from < text.size() && (text[from] == '"' || text[from] == '\\'))
      ++from;
    size_t to = from;
    while (to < text.size() && (std::isalnum(static_cast<unsigned char>(text[to])) != 0 ||
                                text[to] == '_' || text[to] == '-'))
      ++to;
    out.emplace(text.substr(from, to - from), where + " (inline)");
  }
}

TEST(ContentSprites, EverySpriteTheTemplatesAndScenesNameIsShipped) {
  std::map<std::string, std::string> named, inlined;
  for (const char* folder : {"Prefabs", "Scenes"})
    for (const fs::path& file : JsonFiles(kResources / folder)) {
      const std::string where = fs::relative(file, kResources).string();
      Collect(Read(file), {"sprite"}, where, named);
      InlineSprites(TestSupport::ReadWholeFile(file), where, inlined);
    }
  for (const auto& entry :
       fs::directory_iterator(TestSupport::SourceRoot() / "content/localization"))
    InlineSprites(TestSupport::ReadWholeFile(entry.path()), entry.path().filename().string(),
                  inlined);
  EXPECT_EQ(inlined.count("gold"), 1u) << "the toolkit sample's inline coin is seen";
  EXPECT_GT(named.size(), 20u);
  named.insert(inlined.begin(), inlined.end());
  std::vector<std::string> missing;
  for (const auto& [name, where] : named)
    if (!Shipped(name))
      missing.push_back(name + "  <- " + where);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(ContentSprites, EveryIconTheViewDataNamesIsAStorageEntryOfAShippedSprite) {
  ASSERT_GE(Storages().size(), 3u);
  std::vector<std::string> missing;
  std::set<std::string> listed;
  for (const Storage& s : Storages()) {
    if (!s.defaultSprite.empty() && !Shipped(s.defaultSprite))
      missing.push_back(s.defaultSprite + "  <- " + s.file + " default");
    for (const auto& [name, sprite] : s.sprites) {
      listed.insert(name);
      if (!Shipped(sprite))
        missing.push_back(sprite + "  <- " + s.file + " " + name);
    }
  }
  std::map<std::string, std::string> icons;
  for (const fs::path& file : JsonFiles(TestSupport::SourceRoot() / "content/configs/client"))
    Collect(Read(file), {"small_icon", "original_image", "IconName", "CustomerIcon", "MessageIcon"},
            file.filename().string(), icons);
  EXPECT_GT(icons.size(), 30u);
  for (const auto& [name, where] : icons)
    if (listed.count(name) == 0)
      missing.push_back(name + "  <- " + where + " (in no storage)");
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(ContentSprites, EveryTokensTextSymbolIsShippedForRichText) {
  std::map<std::string, std::string> symbols;
  Collect(Read(TestSupport::SourceRoot() / "content/configs/client/view_data_tokens.json"),
          {"TextSymbol"}, "view_data_tokens.json", symbols);
  EXPECT_TRUE(symbols.count("gold") && symbols.count("gem") && symbols.count("energy"));
  for (const auto& [name, where] : symbols)
    EXPECT_TRUE(Shipped(name)) << name << "  <- " << where;
}

TEST(ContentSprites, EveryTokenAndChestHasASpriteOfItsOwn) {
  const Storage& icons = CommonIcons();
  std::map<std::string, std::string> named;
  for (const char* file : {"view_data_tokens.json", "view_data_chests.json"})
    Collect(Read(TestSupport::SourceRoot() / "content/configs/client" / file), {"small_icon"}, file,
            named);
  // The chests of one look share their icon name; names are what must differ.
  EXPECT_GT(named.size(), 20u);
  std::map<std::string, std::string> byPicture;  // sprite -> the icon name showing it
  for (const auto& [name, where] : named) {
    const auto it = icons.sprites.find(name);
    ASSERT_NE(it, icons.sprites.end()) << name << "  <- " << where;
    EXPECT_NE(it->second, icons.defaultSprite) << name << " shows the default sprite";
    const auto [other, fresh] = byPicture.emplace(it->second, name);
    EXPECT_TRUE(fresh) << name << " and " << other->second << " both show " << it->second;
  }
}

}  // namespace
