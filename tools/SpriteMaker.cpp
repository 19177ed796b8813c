// sprite_maker <folder>          writes the sample sprites as PNG files
// sprite_maker --check <folder>  exits 1 unless <folder> holds exactly them
//                                 (compared by their pixels, so a change of
//                                 the PNG encoder does not matter)
//
// The sample screens' sprites (content/resources/Sprites) are drawn here
// from simple shapes, so every pixel we ship is our own and can be made
// again: panels, buttons and bars (white, for tinting), a check box and its
// mark, a slider knob, two icons, the text glyphs (timer, alarm, beauty,
// seats) and the bubbles. Edges are smoothed by 4 x 4 samples per pixel.
// The output is deterministic.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "engine/render/PngCodec.h"

namespace {

namespace fs = std::filesystem;

struct Rgba {
  float r, g, b, a;
};

// Coverage of a shape at a point (pixel units, y down) and its colour there.
using Shape = std::function<bool(float x, float y)>;
using Paint = std::function<Rgba(float x, float y)>;

struct Layer {
  Shape shape;
  Paint paint;
};

struct SpriteDef {
  std::string name;
  int width, height;
  std::vector<Layer> layers;  // drawn in order, source-over
};

Paint Solid(Rgba c) {
  return [c](float, float) { return c; };
}

Shape RoundRect(float x0, float y0, float x1, float y1, float radius) {
  return [=](float x, float y) {
    if (x < x0 || x > x1 || y < y0 || y > y1)
      return false;
    const float cx = std::clamp(x, x0 + radius, x1 - radius);
    const float cy = std::clamp(y, y0 + radius, y1 - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
  };
}

Shape Circle(float cx, float cy, float radius) {
  return [=](float x, float y) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
  };
}

Shape Minus(Shape a, Shape b) {
  return [=](float x, float y) { return a(x, y) && !b(x, y); };
}

// A thick segment from (ax, ay) to (bx, by).
Shape Stroke(float ax, float ay, float bx, float by, float halfWidth) {
  return [=](float x, float y) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float px = ax + t * dx - x, py = ay + t * dy - y;
    return px * px + py * py <= halfWidth * halfWidth;
  };
}

Shape Either(Shape a, Shape b) {
  return [=](float x, float y) { return a(x, y) || b(x, y); };
}

Shape Diamond(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) { return std::fabs(x - cx) / rx + std::fabs(y - cy) / ry <= 1.0f; };
}

std::vector<SpriteDef> Sprites() {
  const Rgba white{1, 1, 1, 1};
  const Rgba shade{0.82f, 0.82f, 0.82f, 1};
  std::vector<SpriteDef> all;
  all.push_back({"ui_panel", 32, 32, {{RoundRect(0, 0, 32, 32, 8), Solid(white)}}});
  // A button: white face over a grey lip along its bottom.
  all.push_back(
      {"ui_button",
       48,
       48,
       {{RoundRect(0, 0, 48, 48, 12), Solid(shade)}, {RoundRect(0, 0, 48, 44, 12), Solid(white)}}});
  all.push_back({"ui_bar", 16, 16, {{RoundRect(0, 0, 16, 16, 6), Solid(white)}}});
  all.push_back({"ui_checkbox",
                 32,
                 32,
                 {{Minus(RoundRect(1, 1, 31, 31, 6), RoundRect(4, 4, 28, 28, 3)), Solid(white)}}});
  all.push_back(
      {"ui_checkmark",
       32,
       32,
       {{Either(Stroke(7, 16, 13, 23, 2.5f), Stroke(13, 23, 25, 8, 2.5f)), Solid(white)}}});
  all.push_back({"ui_knob",
                 32,
                 32,
                 {{Circle(16, 16, 15), Solid(shade)}, {Circle(16, 15, 13), Solid(white)}}});
  all.push_back({"icon_coin",
                 64,
                 64,
                 {{Circle(32, 32, 30), Solid({0.80f, 0.55f, 0.10f, 1})},
                  {Circle(32, 32, 24), Solid({1.00f, 0.80f, 0.20f, 1})},
                  {RoundRect(28, 18, 36, 46, 3), Solid({0.85f, 0.60f, 0.12f, 1})}}});
  all.push_back({"icon_gem",
                 64,
                 64,
                 {{Diamond(32, 32, 26, 30), Solid({0.10f, 0.55f, 0.60f, 1})},
                  {Diamond(32, 28, 16, 20), Solid({0.35f, 0.85f, 0.85f, 1})}}});
  // The timer glyph of countdown texts ("wait_time"): a clock face's ring
  // with two hands, white so that the text's colour tints it.
  all.push_back(
      {"wait_time",
       64,
       64,
       {{Minus(Circle(32, 32, 29), Circle(32, 32, 22)), Solid(white)},
        {Either(Stroke(32, 32, 32, 16, 3.0f), Stroke(32, 32, 43, 38, 3.0f)), Solid(white)}}});
  // The alarm glyph ("alarm_time"): the timer's clock with two bells on
  // top and two feet, white for tinting too.
  all.push_back(
      {"alarm_time",
       64,
       64,
       {{Either(Circle(14, 13, 9), Circle(50, 13, 9)), Solid(white)},
        {Either(Stroke(22, 52, 15, 60, 3.0f), Stroke(42, 52, 49, 60, 3.0f)), Solid(white)},
        {Minus(Circle(32, 35, 25), Circle(32, 35, 19)), Solid(white)},
        {Either(Stroke(32, 35, 32, 22, 3.0f), Stroke(32, 35, 41, 41, 3.0f)), Solid(white)}}});
  // The beauty glyph ("beauty"): a pink heart with a lighter inner heart.
  // Two lobes over the lower half of a diamond as wide as both.
  const auto heart = [](float cx, float cy, float r) {
    const Shape point = Diamond(cx, cy, 2.0f * r, 2.4f * r);
    return Either(Either(Circle(cx - r, cy, r), Circle(cx + r, cy, r)),
                  [=](float x, float y) { return y >= cy && point(x, y); });
  };
  all.push_back({"beauty",
                 64,
                 64,
                 {{heart(32, 22, 13), Solid({0.80f, 0.22f, 0.42f, 1})},
                  {heart(32, 23, 9), Solid({0.98f, 0.50f, 0.66f, 1})}}});
  // The seats glyph ("seat_places"): a wooden chair seen from the side.
  const Rgba wood{0.62f, 0.40f, 0.20f, 1};
  all.push_back({"seat_places",
                 64,
                 64,
                 {{RoundRect(14, 6, 22, 58, 3), Solid(wood)},
                  {RoundRect(14, 32, 50, 40, 3), Solid({0.75f, 0.52f, 0.28f, 1})},
                  {RoundRect(42, 36, 50, 58, 3), Solid(wood)}}});
  // The conversation bubbles by mood: a round face with a tail at its
  // bottom left, over a darker rim.
  const auto bubble = [&all](const char* name, Rgba rim, Rgba face) {
    const Shape body = Either(Circle(48, 44, 40), Stroke(22, 70, 12, 90, 6));
    all.push_back({name, 96, 96, {{body, Solid(rim)}, {Circle(48, 44, 35), Solid(face)}}});
  };
  bubble("bubble_neutral", {0.55f, 0.60f, 0.70f, 1}, {0.93f, 0.95f, 1.00f, 1});
  bubble("bubble_happy", {0.85f, 0.60f, 0.15f, 1}, {1.00f, 0.93f, 0.65f, 1});
  bubble("bubble_angry", {0.70f, 0.20f, 0.20f, 1}, {1.00f, 0.75f, 0.72f, 1});
  return all;
}

Engine::Texture Draw(const SpriteDef& def) {
  Engine::Texture image(def.width, def.height);
  constexpr int cSamples = 4;
  for (int y = 0; y < def.height; ++y) {
    for (int x = 0; x < def.width; ++x) {
      Rgba out{0, 0, 0, 0};
      for (const Layer& layer : def.layers) {
        int covered = 0;
        for (int sy = 0; sy < cSamples; ++sy) {
          for (int sx = 0; sx < cSamples; ++sx) {
            const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / cSamples;
            const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / cSamples;
            covered += layer.shape(px, py) ? 1 : 0;
          }
        }
        if (covered == 0)
          continue;
        const Rgba c = layer.paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const float a = c.a * static_cast<float>(covered) / (cSamples * cSamples);
        const float outA = a + out.a * (1.0f - a);
        const auto mix = [&](float src, float dst) {
          return outA > 0.0f ? (src * a + dst * out.a * (1.0f - a)) / outA : 0.0f;
        };
        out = {mix(c.r, out.r), mix(c.g, out.g), mix(c.b, out.b), outA};
      }
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(def.width) +
                                static_cast<size_t>(x)) *
                               4u];
      const float channels[4] = {out.r, out.g, out.b, out.a};
      for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(std::lround(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f));
    }
  }
  return image;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool WriteAll(const fs::path& folder) {
  fs::create_directories(folder);
  for (const SpriteDef& def : Sprites()) {
    std::string error;
    if (!Engine::PngCodec::WritePng(Draw(def), folder / (def.name + ".png"), error)) {
      std::cerr << "sprite_maker: " << def.name << ": " << error << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2)
    return WriteAll(argv[1]) ? 0 : 1;
  if (argc != 3 || std::string(argv[1]) != "--check") {
    std::cerr << "usage: sprite_maker <folder> | sprite_maker --check <folder>\n";
    return 2;
  }
  const fs::path shipped = argv[2];
  const std::vector<SpriteDef> defs = Sprites();
  bool same = true;
  size_t count = 0;
  for (const auto& item : fs::directory_iterator(shipped)) {
    ++count;
    const std::string stem = item.path().stem().string();
    const auto def =
        std::find_if(defs.begin(), defs.end(), [&](const SpriteDef& d) { return d.name == stem; });
    const std::string bytes = ReadFile(item.path());
    std::string error;
    const auto read = Engine::PngCodec::ReadPng(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
        error);
    bool matches = def != defs.end() && item.path().extension() == ".png" && read;
    if (matches) {
      const Engine::Texture made = Draw(*def);
      matches = read->width == made.width && read->height == made.height && read->rgba == made.rgba;
    }
    if (!matches) {
      std::cerr << "sprite_maker: " << item.path().string() << " is not what the tool makes\n";
      same = false;
    }
  }
  if (count != defs.size()) {
    std::cerr << "sprite_maker: " << shipped.string() << " holds " << count
              << " files, the tool makes " << defs.size() << "\n";
    same = false;
  }
  if (same)
    std::cout << "sprite_maker: the " << count << " sprites are the tool's\n";
  return same ? 0 : 1;
}
