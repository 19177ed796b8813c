#pragma once
// UI_ColorsStorage: the UI's fixed colours for prices and availability.
// Nothing paints with them yet; the price and availability widgets take
// their looks from styles (UI_StylesStorage).
#include <glm/glm.hpp>

namespace CoreGame {

struct UI_ColorsStorage {
  // An 8-bit colour as the UI's float colour.
  static glm::vec4 Color32(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
  }

  static inline const glm::vec4 cNotEnoughMoney{1.0f, 0.0f, 0.0f, 1.0f};
  static inline const glm::vec4 cEnoughMoney = Color32(2, 10, 15, 255);
  static inline const glm::vec4 cTextProgress = Color32(2, 10, 15, 255);
  static inline const glm::vec4 cAvailableColor{1.0f, 1.0f, 1.0f, 1.0f};
  static inline const glm::vec4 cNotAvailableColor{1.0f, 1.0f, 1.0f, 0.3f};
};

}  // namespace CoreGame
