#pragma once
// ScopedAssetField<Asset, Field>: for one scope, one field of a settings-asset
// singleton holds exactly what a test gives it, then what it held before.
// The asset loads the real content asset on first use and stays for the run,
// so a test that appended behind the content's entries would see the
// content's first; replacing the field makes the test's data the whole data.
// Editor validation runs after each change, so lookups built from the field
// are built again. An asset gone before the scope ends is left alone.
#include <memory>
#include <utility>

#include "engine/scene/LifeToken.h"

namespace UiTest {

template <class Asset, class Field>
class ScopedAssetField {
 public:
  ScopedAssetField(Field Asset::*field, Field value)
      : asset_(&Asset::Instance()),
        life_(asset_->GetLifeToken().State()),
        field_(field),
        saved_(std::move(asset_->*field)) {
    asset_->*field_ = std::move(value);
    asset_->RunEditorValidation();
  }
  ~ScopedAssetField() {
    if (!life_->alive)
      return;
    asset_->*field_ = std::move(saved_);
    asset_->RunEditorValidation();
  }
  ScopedAssetField(const ScopedAssetField&) = delete;
  ScopedAssetField& operator=(const ScopedAssetField&) = delete;

 private:
  Asset* asset_;
  std::shared_ptr<const Engine::LifeState> life_;
  Field Asset::*field_;
  Field saved_;
};

}  // namespace UiTest
