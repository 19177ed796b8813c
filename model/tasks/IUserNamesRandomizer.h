#pragma once
// IUserNamesRandomizer: the simulation's maker of customer names, which the
// level manager installs while a level runs; the task details ask it for a
// name of a name group. Without one no name can be made.
#include <string>

namespace GameModels::Base::Tasks {

class IUserNamesRandomizer {
 public:
  virtual ~IUserNamesRandomizer() = default;
  virtual std::string GetRandomName(const std::string& nameGroupTypeId) = 0;

  // Non-owning; null uninstalls.
  static void SetInstance(IUserNamesRandomizer* randomizer) { instance = randomizer; }
  static IUserNamesRandomizer* Instance() { return instance; }

 private:
  static inline IUserNamesRandomizer* instance = nullptr;
};

}  // namespace GameModels::Base::Tasks
