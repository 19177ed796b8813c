#pragma once
// RecordingCommonIcons: the one test fake of CoreGame::IUI_CommonIcons. It
// installs itself for its life and answers "Icons/<name>" for the names the
// test lists; strict: any other name fails the test (and answers an empty
// path), and so does installing a second one. Asked names are journaled.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "view/world/ui/IUI_CommonIcons.h"

namespace WorldViewTest {

class RecordingCommonIcons final : public CoreGame::IUI_CommonIcons {
 public:
  explicit RecordingCommonIcons(std::vector<std::string> names) {
    for (std::string& name : names)
      sprites.emplace(name, Engine::AssetRef("Icons/" + name));
    if (Instance() != nullptr)
      ADD_FAILURE() << "another common icons storage is installed";
    SetInstance(this);
  }
  ~RecordingCommonIcons() override {
    if (Instance() == this)
      SetInstance(nullptr);
  }
  RecordingCommonIcons(const RecordingCommonIcons&) = delete;
  RecordingCommonIcons& operator=(const RecordingCommonIcons&) = delete;

  const Engine::AssetRef& GetSprite(std::string_view name) override {
    asked.emplace_back(name);
    const auto it = sprites.find(std::string(name));
    if (it != sprites.end())
      return it->second;
    ADD_FAILURE() << "unexpected icon '" << name << "'";
    return none;
  }

  std::vector<std::string> asked;

 private:
  std::map<std::string, Engine::AssetRef> sprites;
  Engine::AssetRef none;
};

}  // namespace WorldViewTest
