#pragma once
// UpdatablesStorage: the one registry of the model's updatable containers,
// filed by the cycle id of the model object that owns each, and the driver of
// the data pass: PreProcess, the model's update from the document, Process,
// PostProcess (the caller keeps that order).
//
// Guarantees:
// - Registration and withdrawal only queue; the queues are applied at the
//   start of the next PreProcess, so no stage ever sees the registry change
//   under it. A registration and a withdrawal of one container before that
//   cancel each other.
// - A container whose owner is missing or no changed object when its
//   registration is applied is never filed.
// - Each stage walks the owners' entries (in cycle-id order) and, within one,
//   the containers in filing order; entries of disposed owners are skipped.
// - DisposeObjectProperties disposes an owner's filed containers at once, in
//   filing order; the entry is forgotten at the end of the next PostProcess.
// - Nothing is caught: an error from a container leaves the stage at once
//   and reaches the caller.
// - The storage holds containers as (pointer + life state) and never calls a
//   destroyed one; it holds no model object, only cycle ids.
// Main thread only.
#include <cstddef>
#include <cstdint>

namespace CoreGame {

class ILog;
class IGameCycleChangedObject;
class IPropertyImpl;

class UpdatablesStorage {
 public:
  UpdatablesStorage() = delete;

  // The "Updatable" logger.
  static ILog& Log();

  static void AddUpdatableProperty(IPropertyImpl& property);
  static void RemoveUpdatableProperty(IPropertyImpl& property);
  static void DisposeObjectProperties(const IGameCycleChangedObject& obj);

  static void PreProcess();
  static void Process();
  static void PostProcess();
  // Forgets every filing and queue without disposing anything.
  static void Dispose();

  // Introspection for tests and diagnostics.
  static size_t FiledCount();
  static size_t EntriesCount();
  static bool IsFiled(const IPropertyImpl& property);
};

}  // namespace CoreGame
