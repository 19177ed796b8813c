#pragma once
// Resources: read-only content under one root directory.
//
// Paths are relative, '/'-separated, extension-less and case-sensitive
// ("App/SingletonsData/AppSettings"). A path is refused (nothing loads) when
// it is empty, absolute, has an empty, "." or ".." segment, a backslash, a
// ':' or a NUL, or resolves (through links) outside the root.
// The file is the first of <path>.json, <path>.bytes, <path>.txt,
// <path>.xml, <path>.csv, <path>.png, <path>.ttf (a font) that exists as a
// regular file.
//
// - LoadText / LoadBytes: at once; nullopt when refused or not found.
// - LoadAsync: a request completed in a later frame (BeginFrame), never in
//   the frame that made it; its result is set before IsDone turns true.
// - LoadTemplate(path): the object template at <path>.json (Template.h),
//   nested templates loaded with it. One object per path while anyone holds
//   it (a later load of the same path returns the same template); a
//   template holds the ones it nests, so each is parsed once while a
//   template that nests it lives. Errors are
//   TemplateErrors: Refused for a path that leaves the root, NotFound when no
//   resource is there, Invalid for broken data (a nested template that loops
//   back to one being loaded included); nothing is cached then.
//   LoadTemplateAsync completes in a later frame with the template or with
//   the error's kind and message. A template check (SetTemplateCheck) runs
//   on every template read before it is kept; a TemplateError it raises
//   refuses the template.
// - LoadSettingsAsset<T>(typeName): the asset at "App/SingletonsData/" +
//   typeName, read through ReadJson; null when absent, refused or broken
//   (broken JSON is reported, never thrown). LoadOrCreateSettingsAsset<T>
//   falls back to a new empty asset. Both run the asset's creation handler.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SettingsAsset.h"
#include "engine/assets/TemplateError.h"
#include "engine/scene/AsyncOperation.h"

namespace Engine {

class ResourceRequest : public AsyncOperation {
 public:
  // Set when the request completes; nullopt when nothing was found.
  const std::optional<std::vector<uint8_t>>& Bytes() const { return bytes_; }
  std::optional<std::string> Text() const {
    if (!bytes_)
      return std::nullopt;
    return std::string(bytes_->begin(), bytes_->end());
  }

 private:
  friend class Resources;
  std::optional<std::vector<uint8_t>> bytes_;
};

class Template;

class TemplateRequest : public AsyncOperation {
 public:
  // Set when the request succeeded.
  const std::shared_ptr<Template>& Loaded() const { return loaded_; }
  // Set when it failed (Error() has the message).
  std::optional<TemplateError::Kind> ErrorKind() const { return errorKind_; }

 private:
  friend class Resources;
  std::shared_ptr<Template> loaded_;
  std::optional<TemplateError::Kind> errorKind_;
};

class Resources {
 public:
  static constexpr std::string_view kSettingsFolder = "App/SingletonsData/";

  explicit Resources(std::filesystem::path contentRoot);

  // The current Runtime's resources, or null when none runs.
  static Resources* Current();

  const std::filesystem::path& ContentRoot() const { return root_; }

  static bool IsSafePath(std::string_view path);
  // The file a path names, or nullopt when refused or not found.
  std::optional<std::filesystem::path> Resolve(std::string_view path) const;

  std::optional<std::string> LoadText(std::string_view path) const;
  std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path) const;
  std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);

  std::shared_ptr<Template> LoadTemplate(std::string_view path);
  using TemplateCheck = std::function<void(const Template&)>;
  void SetTemplateCheck(TemplateCheck check) { templateCheck_ = std::move(check); }
  std::shared_ptr<TemplateRequest> LoadTemplateAsync(std::string_view path);

  template <class T>
  std::unique_ptr<T> LoadSettingsAsset(std::string_view typeName) const {
    static_assert(std::is_base_of_v<SettingsAsset, T>);
    auto json = LoadSettingsJson(typeName);
    if (!json)
      return nullptr;
    auto asset = std::make_unique<T>();
    try {
      asset->ReadJson(*json);
    } catch (...) {
      ErrorReporter::Report("SettingsAsset.ReadJson", std::current_exception());
      return nullptr;
    }
    asset->SetName(std::string(typeName));
    asset->NotifyCreated();
    return asset;
  }
  template <class T>
  std::unique_ptr<T> LoadOrCreateSettingsAsset(std::string_view typeName) const {
    if (auto asset = LoadSettingsAsset<T>(typeName))
      return asset;
    auto asset = std::make_unique<T>();
    asset->SetName(std::string(typeName));
    asset->NotifyCreated();
    return asset;
  }

  void BeginFrame();

 private:
  std::optional<nlohmann::json> LoadSettingsJson(std::string_view typeName) const;

  struct Pending {
    std::string path;
    std::shared_ptr<ResourceRequest> request;
    int64_t requestedFrame;
  };

  struct PendingTemplate {
    std::string path;
    std::shared_ptr<TemplateRequest> request;
    int64_t requestedFrame;
  };

  std::filesystem::path root_;
  TemplateCheck templateCheck_;
  std::vector<Pending> pending_;
  std::vector<PendingTemplate> pendingTemplates_;
  std::map<std::string, std::weak_ptr<Template>, std::less<>> templates_;
  std::vector<std::string> loadingTemplates_;  // the nesting under way, outermost first
  int64_t frameIndex_ = 0;
};

}  // namespace Engine
