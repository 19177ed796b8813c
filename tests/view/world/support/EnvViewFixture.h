/*
 * Builds a world-view test in stages around a model run. The constructor puts grid types and cell
 * sizes into the configs, Start turns them and a player document into a live model, and the grid
 * helpers then hang scene objects on that model. A test therefore fills its document before Start
 * and mounts grids after it, while FakePlaceable stands in for the object being fitted and keeps
 * what is marked on it. Files go into a temp folder derived from the running test's name, emptied
 * before the run and removed after it.
 */
#pragma once
// EnvViewFixture: a model run with placement grids for the environment
// view's tests. Grid types: "floor" (Floor, 5 x 4), "floor_b" (Floor,
// 5 x 4), "wall" (Wall, 4 x 2), "top" and "top_b" (Tables, 2 x 2), "shelf"
// (ToppingSmall, 1 x 1); cells are 1.0 on floors, 0.5 on walls and slots.
// MakeGrid places a grid object (with its bound collider) in the scene and
// mounts it to the model grid of an id that Document() placed; the scene's
// V_EnvManager is made on first use. FakePlaceable is a footprint without a
// view.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/components/BaseUtils.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/state/environment/BM_EnvGrid.h"
#include "model/state/environment/BM_Environments.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/shell/support/ShellTestRuntime.h"
#include "view/world/WorldViewComponents.h"
#include "view/world/environment/IPlaceableObject.h"
#include "view/world/environment/V_EnvFitMask.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"

namespace EnvViewTest {

// The inventory ids of the floor grid and of a sofa in the fixtures' levels.
inline constexpr uint32_t kFloor = 10;
inline constexpr uint32_t kSofa = 1;

// The size is stored unturned, and each query applies the current `sideways` flag, so a test can
// flip the flag at any moment. The mask is not rebuilt by that: it keeps the unturned size it was
// constructed with.
class FakePlaceable final : public IPlaceableObject {
 public:
  FakePlaceable(Engine::SceneObject& object,
                glm::ivec2 size,
                float cell,
                config_game::EnvGridGroupType group = config_game::EnvGridGroupType_Floor)
      : object_(object), size_(size), cell_(cell), group_(group), mask_(size.x, size.y) {}

  glm::ivec2 GridSize() const override { return sideways ? glm::ivec2(size_.y, size_.x) : size_; }
  // Half the turned footprint in world units: a 3 x 1 footprint with cell 0.5 gives (0.75, 0.25),
  // and (0.25, 0.75) once sideways.
  glm::vec2 RealSizeOffset() const override { return glm::vec2(GridSize()) * cell_ * 0.5f; }
  Engine::Transform& PlaceableTransform() const override { return object_.GetTransform(); }
  config_game::EnvGridGroupType EnvGridGroupType() const override { return group_; }
  // Each call through the interface is counted, so a test can check how often the mask is fetched;
  // the test's own access goes through Mask() and leaves the count alone.
  V_EnvFitMask& FitMask() override {
    ++fitMaskReads;
    return mask_;
  }
  // Sideways is a plain swap of axes with no mirroring, so it is its own inverse. Cell (0, 2) of a
  // 3 x 1 footprint lying as 1 x 3 maps to cell (2, 0) of the unturned mask.
  glm::ivec2 CorrectPosByRotate(int32_t x, int32_t y) const override {
    return sideways ? glm::ivec2(y, x) : glm::ivec2(x, y);
  }
  // Points at the live list and is never null; an empty list means nothing is marked. Later marks
  // and clears show through the same pointer.
  const std::vector<OccipiedMaskInfo>* OccupiedMasksInfo() const override { return &records; }
  // Appends without looking for an earlier record, so marking the same area twice leaves two
  // entries.
  void MarkOccupiedMask(uint32_t grid, glm::ivec2 pos, glm::ivec2 size) override {
    records.push_back({grid, pos, size});
  }
  void ClearOccupiedMask() override { records.clear(); }
  bool IsPlacedInSlotableGrid() const override { return slot; }

  V_EnvFitMask& Mask() { return mask_; }

  bool sideways = false;
  bool slot = false;
  int fitMaskReads = 0;
  std::vector<OccipiedMaskInfo> records;

 private:
  // Held by reference: the scene object must outlive any call to PlaceableTransform().
  Engine::SceneObject& object_;
  glm::ivec2 size_;
  float cell_;
  config_game::EnvGridGroupType group_;
  V_EnvFitMask mask_;
};

class EnvViewFixture : public ModelTest::ModelFixture {
 protected:
  // FreshContentDir() runs to produce the base's argument, before the base or any member exists,
  // which is why it and ContentDir() are static.
  EnvViewFixture() : ModelFixture(FreshContentDir()) {
    CoreGame::RegisterWorldViewComponents();
    // These entries only wait in `configs` until Start() loads them, so a test that needs another
    // grid type adds it before calling Start().
    AddGridType("floor", config_game::EnvGridGroupType_Floor, 5, 4);
    AddGridType("floor_b", config_game::EnvGridGroupType_Floor, 5, 4);
    AddGridType("wall", config_game::EnvGridGroupType_Wall, 4, 2);
    AddGridType("top", config_game::EnvGridGroupType_Tables, 2, 2);
    AddGridType("top_b", config_game::EnvGridGroupType_Tables, 2, 2);
    AddGridType("shelf", config_game::EnvGridGroupType_ToppingSmall, 1, 1);
    auto& global = configs.dataGlobal.emplace();
    global.mutable_griddata()->set_gridcellsize_floors(1.0f);
    global.mutable_griddata()->set_gridcellsize_walls(0.5f);
    global.mutable_griddata()->set_gridcellsize_slots(0.5f);
  }

  ~EnvViewFixture() override {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    // ContentDir() is worked out again here and gives the same path because the same test is still
    // current.
    std::error_code ec;
    std::filesystem::remove_all(ContentDir().parent_path(), ec);
  }

  // Templates are written here, under the run's content root (one folder
  // per test).
  static std::filesystem::path ContentDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("envview_") + (info ? info->test_suite_name() : "x") + "_" +
                       (info ? info->name() : "x");
    // Parameterised tests have slashes in their names, which would nest folders and leave the
    // outer ones behind on removal. Suite "Grid/Env" with test "Mounts/0" becomes the single
    // folder "envview_Grid_Env_Mounts_0".
    for (char& c : name)
      if (c == '/')
        c = '_';
    return std::filesystem::temp_directory_path() / name / "content";
  }
  static std::filesystem::path FreshContentDir() {
    // Unlike the destructor, this overload throws on failure, so a test does not start on top of
    // templates left by an earlier run. A folder that does not exist is no error.
    std::filesystem::remove_all(ContentDir().parent_path());
    std::filesystem::create_directories(ContentDir());
    return ContentDir();
  }
  // `path` is relative to the content folder and carries no extension, as ".json" is appended
  // here.
  static void WriteTemplate(const std::string& path, std::string_view json) {
    ShellTest::ShellTestRuntime::Write(ContentDir() / (path + ".json"), json);
  }

  void AddGridType(const std::string& id,
                   config_game::EnvGridGroupType group,
                   uint32_t x,
                   uint32_t y) {
    config_game::EnvGridType type;
    type.set_grouptype(group);
    type.set_sizex(x);
    type.set_sizey(y);
    configs.grids.emplace_back(id, type);
  }

  // The returned entry belongs to `doc`, so the caller can go on filling it in place, before the
  // document is handed to Start().
  static pdata::EnvGridEntry& AddGrid(pdata::PDataGameBase& doc,
                                      uint32_t id,
                                      const std::string& type,
                                      bool isStatic = false) {
    auto* grid = doc.mutable_environments()->add_grids();
    grid->set_gridinvid(id);
    grid->set_gridtypeid(type);
    grid->set_isstatic(isStatic);
    return *grid;
  }

  // Loads the configs, makes the model and applies `doc`.
  void Start(const pdata::PDataGameBase& doc) {
    // The order matters: the model is created from loaded configs, and the document is applied to
    // a model that exists.
    Load();
    CreateModel();
    ApplyAndFlush(doc);
  }

  // Needs Start() to have run with a document that holds this grid id.
  GameModels::BM_EnvGrid& ModelGrid(uint32_t id) {
    return *Root().EnvironmentsModel().Grids().Elements().at(id);
  }

  V_EnvManager& Manager() {
    // Made once in the scene active at the first call and cached; later calls return the same
    // manager.
    if (manager == nullptr) {
      manager = &rt.Scenes().ActiveScene().CreateObject("env").AddComponent<V_EnvManager>();
      CoreGame::BaseUtils::TryInitialize(*manager);
    }
    return *manager;
  }

  // An unmounted grid object at `position`, turned by `rotation`.
  V_EnvGrid& NewGrid(const std::string& name,
                     glm::vec3 position = glm::vec3(0.0f),
                     glm::quat rotation = glm::quat(1, 0, 0, 0),
                     Engine::SceneObject* parent = nullptr) {
    // Called for its side effect: the manager has to be in the scene before the grid component
    // below initialises.
    Manager();
    Engine::SceneObject& object = parent != nullptr ? parent->CreateChild(name)
                                                    : rt.Scenes().ActiveScene().CreateObject(name);
    // Set after the object has its parent, and as a scene pose rather than a local one, so
    // `position` is not an offset from the parent.
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetRotation(rotation);
    // Added ahead of V_EnvGrid so that the collider is already on the object when the grid
    // initialises.
    object.AddComponent<Engine::BoxCollider>();
    V_EnvGrid& grid = object.AddComponent<V_EnvGrid>();
    CoreGame::BaseUtils::TryInitialize(grid);
    return grid;
  }

  V_EnvGrid& MakeGrid(uint32_t id,
                      glm::vec3 position = glm::vec3(0.0f),
                      glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    V_EnvGrid& grid = NewGrid("grid" + std::to_string(id), position, rotation);
    // Data is mounted on a grid that has already been initialised by NewGrid().
    grid.MountData(&ModelGrid(id));
    return grid;
  }

  FakePlaceable& Footprint(
      glm::ivec2 size,
      float cell = 1.0f,
      config_game::EnvGridGroupType group = config_game::EnvGridGroupType_Floor,
      glm::vec3 position = glm::vec3(0.0f)) {
    Engine::SceneObject& object = rt.Scenes().ActiveScene().CreateObject("footprint");
    object.GetTransform().SetPosition(position);
    // Each footprint is held by pointer, so references returned earlier stay valid when the vector
    // grows.
    return *footprints.emplace_back(std::make_unique<FakePlaceable>(object, size, cell, group));
  }

  // One digit per cell in rising x, so cell values 1, 0, 1 read "101". Values above 9 would run
  // past the digits.
  static std::string Row(const V_EnvFitMask& mask, int32_t y) {
    std::string out;
    for (int32_t x = 0; x < mask.SizeX(); ++x)
      out += static_cast<char>('0' + static_cast<int>(mask.Get(x, y)));
    return out;
  }

  V_EnvManager* manager = nullptr;
  std::vector<std::unique_ptr<FakePlaceable>> footprints;
};

}  // namespace EnvViewTest
