/*
 * Draws quads, a texture and a coverage bitmap into one small frame and checks single pixels, then
 * sends textures through PNG encoding and decoding and checks the refusals. The drawing steps
 * share one renderer and one quad, so later expectations rest on what earlier draws left behind.
 * In the PNG test, the bytes read back from the written file serve as the reference for the
 * in-memory encoder and as the source for the damaged input.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/render/PngCodec.h"
#include "engine/render/SoftwareRenderer.h"

namespace {

using Engine::PngCodec;
using Engine::Quad;
using Engine::SoftwareRenderer;

TEST(SoftwareRenderer, QuadsBlendClipAndSampleTextures) {
  SoftwareRenderer r;
  r.BeginFrame(20, 10, {0, 0, 0, 1});
  Quad q;
  q.x0 = 2;
  q.y0 = 2;
  q.x1 = 6;
  q.y1 = 4;
  q.color = {1, 0, 0, 1};
  r.DrawQuad(q);
  EXPECT_EQ(r.PixelAt(2, 2), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(r.PixelAt(5, 3), glm::u8vec4(255, 0, 0, 255));
  // The right and top edges are exclusive: x1 = 6 fills columns 2 to 5, and y1 = 4 fills rows 2
  // and 3.
  EXPECT_EQ(r.PixelAt(6, 3), glm::u8vec4(0, 0, 0, 255));
  EXPECT_EQ(r.PixelAt(3, 4), glm::u8vec4(0, 0, 0, 255));
  // Half-transparent white over red.
  q.color = {1, 1, 1, 0.5f};
  q.clip = {0, 0, 4, 10};
  r.DrawQuad(q);
  // Green and blue become 0.5 * 255 + 0.5 * 0 = 127.5, rounded up to 128.
  EXPECT_EQ(r.PixelAt(2, 2), glm::u8vec4(255, 128, 128, 255));
  EXPECT_EQ(r.PixelAt(4, 2), glm::u8vec4(255, 0, 0, 255));  // clipped
  // A 2x1 texture: left blue, right green; v up, top row first in memory.
  Engine::Texture t(2, 1);
  t.rgba = {0, 0, 255, 255, 0, 255, 0, 255};
  Quad tq;
  tq.x0 = 10;
  tq.y0 = 0;
  tq.x1 = 20;
  tq.y1 = 10;
  tq.texture = &t;
  r.DrawQuad(tq);
  // Pixel 11 has its centre at u = (11.5 - 10) / 10 = 0.15, in the left texel; pixel 18 is at
  // 0.85, in the right one.
  EXPECT_EQ(r.PixelAt(11, 5), glm::u8vec4(0, 0, 255, 255));
  EXPECT_EQ(r.PixelAt(18, 5), glm::u8vec4(0, 255, 0, 255));
  // Coverage bitmaps draw downwards from their top row.
  const uint8_t cov[] = {255, 0, 0, 255};
  r.DrawCoverage({2, 2, cov}, 0, 9, {1, 1, 0, 1}, {});
  EXPECT_EQ(r.PixelAt(0, 9), glm::u8vec4(255, 255, 0, 255));
  EXPECT_EQ(r.PixelAt(1, 8), glm::u8vec4(255, 255, 0, 255));
  EXPECT_EQ(r.PixelAt(1, 9), glm::u8vec4(0, 0, 0, 255));
}

TEST(PngCodec, RoundTripsAndRefusesWhatItShould) {
  Engine::Texture t(3, 2);
  // 24 bytes, the last 23 * 11 = 253, so no value wraps or repeats and a swapped channel or row
  // would show.
  for (size_t i = 0; i < t.rgba.size(); ++i)
    t.rgba[i] = static_cast<uint8_t>(i * 11);
  const auto path = std::filesystem::temp_directory_path() / "engine_png_roundtrip.png";
  std::string error;
  ASSERT_TRUE(PngCodec::WritePng(t, path, error)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::filesystem::remove(path);
  auto back = PngCodec::ReadPng(bytes, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->rgba, t.rgba);
  // In memory: the file's bytes, also when the buffer starts too small.
  std::vector<uint8_t> encoded(3);
  ASSERT_TRUE(PngCodec::EncodePng(t, encoded, error)) << error;
  EXPECT_EQ(encoded, bytes);
  Engine::Texture big(300, 200);
  for (size_t i = 0; i < big.rgba.size(); ++i)
    big.rgba[i] = static_cast<uint8_t>((i * 7919u) >> 3);
  ASSERT_TRUE(PngCodec::EncodePng(big, encoded, error)) << error;
  EXPECT_GT(encoded.size(), 1024u);
  auto bigBack = PngCodec::ReadPng(encoded, error);
  ASSERT_TRUE(bigBack) << error;
  EXPECT_EQ(bigBack->rgba, big.rgba);
  EXPECT_FALSE(PngCodec::EncodePng(Engine::Texture{}, encoded, error));
  EXPECT_FALSE(PngCodec::WritePng(
      t, std::filesystem::temp_directory_path() / "no such dir" / "a.png", error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;

  // The limit of 5 is below the image's 3 * 2 = 6 pixels, so bytes that decoded above are refused
  // here.
  EXPECT_FALSE(PngCodec::ReadPng(bytes, error, 5));
  EXPECT_NE(error.find("larger than the limit"), std::string::npos) << error;
  const std::vector<uint8_t> junk(100, 7);
  EXPECT_FALSE(PngCodec::ReadPng(junk, error));
  EXPECT_EQ(error, "not a PNG file");
  // 40 bytes keep the 8-byte signature and the 25-byte header chunk, so the failure comes after
  // the signature check.
  const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 40);
  EXPECT_FALSE(PngCodec::ReadPng(cut, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(PngCodec::WritePng(Engine::Texture{}, path, error));
}

}  // namespace
