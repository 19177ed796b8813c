#pragma once
// BM_Reward: one item a reward gives (tokens, an environment object, a
// chest), joined with its presentation data: the count texts and colour that
// reward widgets show. Read-only views of config; the player receives what a
// reward gives through the request that earns it.
//
// Count and MaxCount start from the config entry (MaxCount never below
// Count); AddCount / AddMaxCount sum merged items. GetCopy builds a fresh
// item from the kept config entry, so it carries the configured counts.
#include <cstdint>
#include <memory>
#include <string>

namespace client_view_data {
class ViewData_Icons;
}  // namespace client_view_data

namespace GameModels {

// An 8-bit RGBA colour.
struct Color32 {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;
  friend bool operator==(const Color32&, const Color32&) = default;
};

class BM_Reward {
 public:
  virtual ~BM_Reward() = default;

  virtual const std::string& ItemTypeId() const { return itemTypeId; }
  virtual void SetItemTypeId(std::string value) { itemTypeId = std::move(value); }
  virtual const client_view_data::ViewData_Icons& IconsData() const = 0;
  virtual const std::string& TextName() const = 0;
  virtual const std::string& TextDescription() const = 0;
  virtual int32_t Count() const { return count; }
  virtual void SetCount(int32_t value) { count = value; }
  virtual int32_t MaxCount() const { return maxCount; }
  virtual void SetMaxCount(int32_t value) { maxCount = value; }
  virtual std::shared_ptr<BM_Reward> GetCopy() const = 0;
  virtual std::string GetUiCount() const { return std::to_string(Count()); }
  virtual std::string GetUiMaxCount() const { return std::to_string(MaxCount()); }
  virtual Color32 GetUiCountColor() const { return Color32{}; }

  void AddCount(int32_t amount) { SetCount(Count() + amount); }
  void AddMaxCount(int32_t amount) { SetMaxCount(MaxCount() + amount); }

 protected:
  BM_Reward() = default;

  std::string itemTypeId;
  int32_t count = 0;
  int32_t maxCount = 0;
};

}  // namespace GameModels
