// Every scroll list the shipped templates hold takes a press anywhere on it:
// its viewport (the list's own rectangle when it names none) carries a
// graphic that takes rays, so a drag that starts on a gap between its
// items reaches the list rather than the screen behind it.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/SourceFiles.h"

namespace {

namespace fs = std::filesystem;

// The component types that draw and so may take rays.
const std::set<std::string> kGraphics = {"Image", "TextLabel", "SkeletonGraphic"};

// The object a "#A/B" reference names below the template's root.
const nlohmann::json* Named(const nlohmann::json& root, const std::string& reference) {
  const nlohmann::json* at = &root;
  std::string rest = reference.substr(reference.rfind('#') + 1);
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string name = rest.substr(0, slash);
    rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    const nlohmann::json* next = nullptr;
    if (at->contains("children"))
      for (const auto& child : (*at)["children"])
        if (child.value("name", std::string()) == name)
          next = &child;
    if (next == nullptr)
      return nullptr;
    at = next;
  }
  return at;
}

bool TakesRays(const nlohmann::json& object) {
  if (!object.contains("components"))
    return false;
  for (const auto& component : object["components"]) {
    if (kGraphics.count(component.value("type", std::string())) == 0)
      continue;
    const nlohmann::json fields = component.value("fields", nlohmann::json::object());
    if (fields.value("raycastTarget", true))
      return true;
  }
  return false;
}

// "<file> <list>" for each scroll list whose viewport takes no rays; every
// list seen goes to `lists`.
void Check(const nlohmann::json& root,
           const nlohmann::json& object,
           const std::string& where,
           std::vector<std::string>& lists,
           std::vector<std::string>& faults) {
  const std::string here = where + "/" + object.value("name", std::string("?"));
  if (object.contains("components"))
    for (const auto& component : object["components"]) {
      if (component.value("type", std::string()) != "ScrollRect")
        continue;
      lists.push_back(here);
      const nlohmann::json fields = component.value("fields", nlohmann::json::object());
      const std::string viewport = fields.value("viewport", std::string());
      const nlohmann::json* shown = viewport.empty() ? &object : Named(root, viewport);
      if (shown == nullptr)
        faults.push_back(here + ": viewport " + viewport + " not found");
      else if (!TakesRays(*shown))
        faults.push_back(here + ": its viewport takes no rays");
    }
  if (object.contains("children"))
    for (const auto& child : object["children"])
      Check(root, child, here, lists, faults);
}

TEST(ScrollListsContent, EveryListsViewportTakesRaysOverItsWholeRectangle) {
  std::vector<std::string> lists;
  std::vector<std::string> faults;
  for (const auto& entry :
       fs::recursive_directory_iterator(TestSupport::ContentResources() / "Prefabs")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json")
      continue;
    const nlohmann::json root =
        nlohmann::json::parse(TestSupport::ReadWholeFile(entry.path()), nullptr, false);
    if (root.is_discarded() || !root.is_object())
      continue;
    Check(root, root, entry.path().filename().string(), lists, faults);
  }
  // The bank's, the shop's three tabs', the suppliers', the tablet's, the
  // flow grade's, the recipes', the orders' and the toolkit sample's.
  EXPECT_GE(lists.size(), 10u) << ::testing::PrintToString(lists);
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

}  // namespace
