#pragma once
// AssetRef: an editor field that names an asset (a sprite, a font, a text or
// bytes resource) by its resource path. Empty means none. Template data
// gives the path as a text; a path that would leave the content root is
// refused when the template is read. Loading the asset is its user's work.
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

class AssetRef {
 public:
  AssetRef() = default;
  explicit AssetRef(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  bool IsSet() const { return !path_.empty(); }
  void SetPath(std::string path) { path_ = std::move(path); }
  // Copies into the room the path already has (no allocation when it fits).
  void AssignPath(std::string_view path) { path_.assign(path); }

  friend bool operator==(const AssetRef&, const AssetRef&) = default;

 private:
  std::string path_;
};

}  // namespace Engine
