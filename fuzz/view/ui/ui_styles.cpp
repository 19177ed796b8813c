// The styles asset from any text: the reader either refuses the text with
// an exception or gives an asset whose named lookups answer a style or
// raise the null-reference error, without crashing or touching freed memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Exceptions.h"
#include "view/ui/framework/UI_StylesStorage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto asset = Engine::SettingsAsset::Create<CoreGame::UI_StylesStorage>();
  try {
    asset->ReadJson(nlohmann::json::parse(text));
  } catch (const std::exception&) {
    return 0;
  }
  for (const CoreGame::UI_Style& style : asset->commonStyles) {
    (void)style.MainMaterial();
    (void)style.GetMaterial(size);
  }
  for (const auto& style : asset->buttons.styles) {
    try {
      (void)asset->buttons.GetStyle(style.Name());
    } catch (const CoreGame::NullReferenceException&) {
      // an empty name
    }
  }
  try {
    (void)asset->subTasks.GetStyle(text.substr(0, 8));
  } catch (const CoreGame::NullReferenceException&) {
  }
  (void)asset->tabs.Active();
  return 0;
}
