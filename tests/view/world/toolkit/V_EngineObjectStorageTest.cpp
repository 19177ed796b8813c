// A storage of object templates read from the resources: lookups by exact
// name, and live copies whose game components are initialised while the
// templates stay dormant.
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/Exceptions.h"
#include "core/app/SingletonRun.h"
#include "core/components/GameBehaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "view/world/toolkit/V_EngineObjectStorage.h"

namespace TestStorages {

// A furniture piece that counts its construction.
class Stool final : public CoreGame::GameBehaviour {
 public:
  // Filled from the template's fields, so its value tells which of the templates answered a
  // lookup.
  std::string look;
  // Left out of Describe, so it cannot come from a template. Only the initialisation hook sets it.
  bool constructed = false;
  // The base class describes its own fields first. The name given here has to match the key in the
  // template's JSON.
  void Describe(Engine::FieldVisitor& v) override {
    CoreGame::GameBehaviour::Describe(v);
    v.Field("look", look);
  }

 protected:
  void OnConstructed() override { constructed = true; }
};

// Passes itself as the first template argument, so that the base's static calls work on this type.
// Its data file carries the class name.
class TestFurnitureStorage final
    : public CoreGame::V_EngineObjectStorage<TestFurnitureStorage, Stool> {
 public:
  // Done in the most derived destructor, while the whole object still exists.
  ~TestFurnitureStorage() override { KillLifeToken(); }
};

}  // namespace TestStorages

namespace {

namespace fs = std::filesystem;
using TestStorages::Stool;
using TestStorages::TestFurnitureStorage;

// Builds a small resource tree on disk for each test and starts a runtime on it, so lookups go
// through the real loading path.
class V_EngineObjectStorageTest : public ::testing::Test {
 protected:
  V_EngineObjectStorageTest() {
    // The templates name their component by this string, so it must be registered before one of
    // them is read.
    Engine::ComponentRegistry::Register<Stool>("Stool");
    // The process id and the test name keep tests that run at the same time out of each other's
    // files.
    root = fs::temp_directory_path() /
           ("object_storage_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "App" / "SingletonsData");
    fs::create_directories(root / "Prefabs");
    Write("Prefabs/Red.json",
          R"({"name": "Red", "components": [{"type": "Stool", "fields": {"look": "red"}}]})");
    Write("Prefabs/Blue.json",
          R"({"name": "Blue", "components": [{"type": "Stool", "fields": {"look": "blue"}}]})");
    Write("Prefabs/Bare.json", R"({"name": "Bare"})");
    // Two entries share the name "stool" with different looks, which makes the order of the list
    // visible in the result.
    Write("App/SingletonsData/TestFurnitureStorage.json",
          R"({"objectsData": [{"Name": "stool", "ObjectPtr": "Prefabs/Red"},
                              {"Name": "stool", "ObjectPtr": "Prefabs/Blue"},
                              {"Name": "bare", "ObjectPtr": "Prefabs/Bare"},
                              {"Name": "none", "ObjectPtr": ""}]})");
    // Started last, once the files it may read are in place.
    rt = std::make_unique<CoreGameTest::CoreTestRuntime>(root);
  }
  // The runtime goes first, while its files still exist. The new singleton run then keeps this
  // test's storage from answering in the next one.
  ~V_EngineObjectStorageTest() override {
    rt.reset();
    CoreGame::SingletonRun::StartNewRun();
    fs::remove_all(root);
  }
  void Write(const std::string& path, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    std::ofstream(root / path) << text;
  }

  fs::path root;
  std::unique_ptr<CoreGameTest::CoreTestRuntime> rt;
};

TEST_F(V_EngineObjectStorageTest, TheFirstEntryOfAnExactNameAnswers) {
  TestFurnitureStorage& storage = TestFurnitureStorage::Instance();
  ASSERT_EQ(storage.objectsData.size(), 4u);
  EXPECT_EQ(storage._Get("stool").look, "red");
  // Caught by hand because the message is checked too, not just the type.
  try {
    storage._Get("Stool");
    ADD_FAILURE() << "another letter case is another name";
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Not found item with name: 'Stool'");
  }
  // A template without the component, or no template at all.
  EXPECT_THROW(storage._Get("bare"), CoreGame::IndexOutOfRangeException);
  // The name is found here, but there is no component to give back. That is a different exception
  // from the one for an unknown name.
  EXPECT_THROW(storage._Get("none"), CoreGame::IndexOutOfRangeException);
}

TEST_F(V_EngineObjectStorageTest, ACopyIsInitialisedUnderItsParentAndTheTemplateStaysDormant) {
  Engine::SceneObject& room = rt->Scenes().ActiveScene().CreateObject("room");
  Stool& copy = TestFurnitureStorage::GetCopy("stool", &room);
  EXPECT_EQ(copy.GetSceneObject().Parent(), &room);
  EXPECT_EQ(copy.look, "red");
  EXPECT_TRUE(copy.constructed);
  const Stool& original = TestFurnitureStorage::Instance()._Get("stool");
  EXPECT_NE(&original, &copy);
  // Making the copy must not run the hook on the template, or later copies would start from a used
  // object.
  EXPECT_FALSE(original.constructed);
}

}  // namespace
