#pragma once
// The three kinds of visual-effect records (SD_VisualEffectsData.h reads
// them): a plain timed effect, a straight eased move towards the effect's
// target, and an eased move along a quadratic Bezier path that bends to one
// side. Every member defaults to zero, false or empty when the data leaves
// it out. Records are read once and shared by reference by every effect.
#include <array>
#include <cstdint>
#include <string>

#include "engine/assets/StaticDataObject.h"
#include "engine/scene/FieldVisitor.h"

// Easing of an effect's move, by the tweening library's numbering (0 Unset
// leaves the library's default ease). Written by name in the data.
enum class VisualEffectEase : int32_t {
  Unset = 0,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
  INTERNAL_Zero,
  INTERNAL_Custom,
};

// The names the data writes, in number order.
Engine::EnumNames VisualEffectEaseNames();

class SD_VisualEffect : public Engine::StaticDataObject {
 public:
  std::string NextVisualEffectId;
  float Lifetime = 0.0f;
  float Delay = 0.0f;

  void Describe(Engine::FieldVisitor& v) override {
    v.Field("NextVisualEffectId", NextVisualEffectId);
    v.Field("Lifetime", Lifetime);
    v.Field("Delay", Delay);
  }
};

class SD_SimpleMoveVisualEffect : public SD_VisualEffect {
 public:
  float RandomizeRadius = 0.0f;
  bool IgnoreTarget = false;
  VisualEffectEase SpeedEase = VisualEffectEase::Unset;
  float StartMoveDelay = 0.0f;
  float MoveDuration = 0.0f;

  void Describe(Engine::FieldVisitor& v) override {
    SD_VisualEffect::Describe(v);
    v.Field("RandomizeRadius", RandomizeRadius);
    v.Field("IgnoreTarget", IgnoreTarget);
    v.Field("SpeedEase", SpeedEase, VisualEffectEaseNames());
    v.Field("StartMoveDelay", StartMoveDelay);
    v.Field("MoveDuration", MoveDuration);
  }
};

class SD_BezierCurveVisualEffect : public SD_SimpleMoveVisualEffect {
 public:
  float CurveValue = 0.0f;
  int32_t BezierPointsCount = 0;
  float CurveDirectionX = 0.0f;
  float CurveDirectionY = 0.0f;
  float CurveDirectionZ = 0.0f;

  void Describe(Engine::FieldVisitor& v) override {
    SD_SimpleMoveVisualEffect::Describe(v);
    v.Field("CurveValue", CurveValue);
    v.Field("BezierPointsCount", BezierPointsCount);
    v.Field("CurveDirectionX", CurveDirectionX);
    v.Field("CurveDirectionY", CurveDirectionY);
    v.Field("CurveDirectionZ", CurveDirectionZ);
  }
};
