/*
 * Splits a chapter into a read-only interface for display and a concrete class whose setters let
 * its owner drive progress. The static content is borrowed from the view data, while the flags and
 * the current part are the state that changes. The two flags are evented properties that can be
 * observed; the current part is a plain number that has to be read again.
 */
#pragma once
// BM_Chapter: one chapter of the progress chapters screen ("ch_<n>"): a
// sequence of parts, each done when the player holds all of its simple
// tokens. A dummy chapter (it unlocks no objects) shows no parts progress.
#include <cstdint>
#include <optional>
#include <string>

#include "core/properties/EventedProperty.h"
#include "engine/scene/LifeToken.h"

namespace client_view_data {
// A forward declaration is enough here, since the header handles the message only by reference and
// pointer.
class ViewData_Chapter;
}  // namespace client_view_data

namespace GameModels {

// Offers const getters only, so code holding this type cannot move a chapter's progress.
class IBM_Chapter {
 public:
  virtual ~IBM_Chapter() = default;
  virtual const std::string& ChapterTypeId() const = 0;
  virtual const client_view_data::ViewData_Chapter& StaticViewData() const = 0;
  virtual bool IsDummy() const = 0;
  virtual bool IsActiveNow() const = 0;
  virtual bool IsCompletedNow() const = 0;
  virtual int32_t CurrentPart() const = 0;
  virtual std::string GetUiChapter_Header() const = 0;
  virtual std::string GetUiChapter_Name() const = 0;
  virtual std::string GetUiChapter_Description() const = 0;
  virtual std::string GetUiChapter_PartsProgress() const = 0;
  virtual std::optional<std::string> GetUiChapter_RandomHint() const = 0;
};

class BM_Chapter final : public Engine::WeakReferenceable, public IBM_Chapter {
 public:
  BM_Chapter(int32_t index,
             std::string chapterTypeId,
             const client_view_data::ViewData_Chapter& viewData);
  // Runs before the members are destroyed, so the life token is ended while both properties still
  // exist.
  ~BM_Chapter() override { KillLifeToken(); }

  int32_t Index() const { return index; }
  CoreGame::IEventedProperty<BM_Chapter, bool>& IsActive() { return isActive; }
  CoreGame::IEventedProperty<BM_Chapter, bool>& IsCompleted() { return isCompleted; }
  void SetActive(bool value) { isActive.SetValue(value); }
  void SetCompleted(bool value) { isCompleted.SetValue(value); }
  // Stores the value unchecked and raises no event; readers that index parts with it check the
  // range themselves.
  void SetCurrentPart(int32_t value) { currentPart = value; }

  const std::string& ChapterTypeId() const override { return chapterTypeId; }
  const client_view_data::ViewData_Chapter& StaticViewData() const override { return *viewData; }
  bool IsDummy() const override { return isDummy; }
  bool IsActiveNow() const override { return isActive.Value(); }
  // BM_Chapters reads this right after SetCompleted to decide which chapter is active, so it has
  // to reflect the value just set.
  bool IsCompletedNow() const override { return isCompleted.Value(); }
  int32_t CurrentPart() const override { return currentPart; }
  std::string GetUiChapter_Header() const override;
  std::string GetUiChapter_Name() const override;
  std::string GetUiChapter_Description() const override;
  std::string GetUiChapter_PartsProgress() const override;
  std::optional<std::string> GetUiChapter_RandomHint() const override;

 private:
  std::string chapterTypeId;
  int32_t index;
  // Not owned; set once in the constructor and dereferenced without a null check.
  const client_view_data::ViewData_Chapter* viewData;
  bool isDummy;
  CoreGame::EventedProperty<BM_Chapter, bool> isActive;
  CoreGame::EventedProperty<BM_Chapter, bool> isCompleted;
  // Zero-based index of the first part not done; it stays on the last part once the chapter is
  // completed.
  int32_t currentPart = 0;
};

}  // namespace GameModels
