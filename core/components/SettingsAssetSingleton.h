#pragma once
// SettingsAssetSingleton<T>: a settings asset reached through T::Instance().
// T derives from SettingsAssetSingleton<T>.
//
// Instance(): the recorded asset; on first use the asset at ResourcePath()
// ("App/SingletonsData/" + the type's name) from the current resources, or a
// new empty asset when there is none; InitSingleton runs on it and it is
// named FileName() before it is returned. The creation handler records an
// asset of the class when none is recorded. The asset stays for the run.
// Main thread only.
#include <memory>
#include <string>

#include "core/app/SingletonRun.h"
#include "core/components/TypeName.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SettingsAsset.h"

namespace CoreGame {

template <class T>
class SettingsAssetSingleton : public Engine::SettingsAsset {
 public:
  static constexpr const char* cSubFolderName = "App/SingletonsData/";

  static T& Instance() {
    State& s = Current();
    if (s.instance == nullptr || !s.life->alive) {
      s.owned = LoadOrCreate();
      s.instance = s.owned.get();
      s.life = s.owned->GetLifeToken().State();
    }
    return *s.instance;
  }

  static const std::string& FileName() { return TypeName<T>(); }

 protected:
  static std::unique_ptr<T> LoadOrCreate() {
    std::unique_ptr<T> asset;
    if (Engine::Resources* resources = Engine::Resources::Current()) {
      asset = resources->template LoadSettingsAsset<T>(FileName());
    }
    if (!asset)
      asset = Engine::SettingsAsset::Create<T>();
    static_cast<SettingsAssetSingleton&>(*asset).InitSingleton();
    asset->SetName(FileName());
    return asset;
  }

  virtual void InitSingleton() {}
  virtual void Validate() {}

  // The creation handler.
  void Awake() override {
    State& s = Current();
    if (s.instance == nullptr || !s.life->alive) {
      s.instance = static_cast<T*>(this);
      s.life = GetLifeToken().State();
    }
  }
  void OnValidate() override { Validate(); }

 private:
  static std::string ResourcePath() { return std::string(cSubFolderName) + FileName(); }

  struct State {
    T* instance = nullptr;
    std::shared_ptr<const Engine::LifeState> life;
    std::unique_ptr<T> owned;
    uint64_t run = 0;
  };

  static State& Current() {
    static State state;
    const uint64_t run = SingletonRun::Current();
    if (state.run != run) {
      state.owned.reset();
      state.instance = nullptr;
      state.life.reset();
      state.run = run;
    }
    return state;
  }
};

}  // namespace CoreGame
