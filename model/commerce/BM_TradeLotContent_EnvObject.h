#pragma once
// BM_TradeLotContent_EnvObject: a lot that gives one placeable object. Its
// object's config and view data must exist. CalculateMaxCount: the largest
// MaxEnvObjCount among the object type's steps whose simple tokens are all
// set (0 without any); GetNotEnoughSimpleToken: the first unset token of the
// steps from the given count on (the current limit by default).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/commerce/BM_TradeLotContent.h"

namespace CoreGameImpl {
class SD_EnvObject;
}  // namespace CoreGameImpl
namespace config_game {
class EnvObjType;
class LotType;
}  // namespace config_game

namespace GameModels {

class BM_SimpleToken;

class BM_TradeLotContent_EnvObject final : public BM_TradeLotContent {
 public:
  explicit BM_TradeLotContent_EnvObject(const config_game::LotType& lotStaticData);

  const std::string& EnvObjTypeID() const { return envObjTypeID; }
  const config_game::EnvObjType& StaticData() const { return *staticData; }
  const CoreGameImpl::SD_EnvObject& TargetObjectViewData() const { return *targetObjectViewData; }

  std::optional<std::string> GetUiLotSmallIconName() const override;
  std::optional<std::string> GetUiLotSubjectName() const override;
  std::optional<std::string> GetUiLotSubjectDescription() const override;
  std::vector<std::string> GetLotGameTags() const override;

  int32_t CalculateMaxCount() const;
  BM_SimpleToken* GetNotEnoughSimpleToken() const;
  BM_SimpleToken* GetNotEnoughSimpleToken(int32_t maxCount) const;

 private:
  std::string envObjTypeID;
  const config_game::EnvObjType* staticData;
  const CoreGameImpl::SD_EnvObject* targetObjectViewData;
};

}  // namespace GameModels
