#include "engine/assets/Resources.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/assets/Template.h"

namespace Engine {

namespace {

constexpr std::array<std::string_view, 7> kExtensions = {".json", ".bytes", ".txt", ".xml",
                                                         ".csv",  ".png",   ".ttf"};

bool IsInside(const std::filesystem::path& root, const std::filesystem::path& file) {
  std::error_code ec;
  const auto r = std::filesystem::weakly_canonical(root, ec);
  if (ec)
    return false;
  const auto f = std::filesystem::weakly_canonical(file, ec);
  if (ec)
    return false;
  auto ri = r.begin();
  auto fi = f.begin();
  for (; ri != r.end(); ++ri, ++fi) {
    if (ri->empty() && std::next(ri) == r.end())
      break;  // trailing separator
    if (fi == f.end() || *ri != *fi)
      return false;
  }
  return true;
}

}  // namespace

Resources::Resources(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/')
    return false;
  for (char c : path)
    if (c == '\\' || c == ':' || c == '\0')
      return false;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string_view part = path.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..")
      return false;
    if (slash == std::string_view::npos)
      break;
    start = slash + 1;
  }
  return true;
}

namespace {

// True when no part of `path` below the root is a link (a safe path has no
// "." or ".." parts), so the file lies inside the root wherever the root
// itself leads. One lstat a part, where canonical paths read every link
// of root and file alike; a link, or any doubt, takes the full comparison.
bool NoLinkBelowRoot(const std::filesystem::path& root,
                     std::string_view path,
                     std::string_view ext) {
  std::filesystem::path at = root;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    std::string part(path.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos)
      part += ext;
    at /= part;
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(at, ec);
    if (ec || std::filesystem::is_symlink(status))
      return false;
    if (slash == std::string_view::npos)
      return true;
    start = slash + 1;
  }
}

}  // namespace

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) const {
  if (!IsSafePath(path))
    return std::nullopt;
  for (std::string_view ext : kExtensions) {
    std::filesystem::path candidate = root_ / std::string(path);
    candidate += std::string(ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec) &&
        (NoLinkBelowRoot(root_, path, ext) || IsInside(root_, candidate)))
      return candidate;
  }
  return std::nullopt;
}

namespace {

// The whole file as bytes or text; nothing when it cannot be opened.
template <class Container>
std::optional<Container> ReadWhole(const std::optional<std::filesystem::path>& file) {
  if (!file)
    return std::nullopt;
  std::ifstream in(*file, std::ios::binary | std::ios::ate);
  if (!in)
    return std::nullopt;
  // One read of the whole size: a byte-by-byte copy through stream
  // iterators cost more than parsing what was read.
  const std::streamoff size = in.tellg();
  if (size < 0)
    return std::nullopt;
  Container bytes(static_cast<size_t>(size), typename Container::value_type{});
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
    return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) const {
  return ReadWhole<std::vector<uint8_t>>(Resolve(path));
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  return ReadWhole<std::string>(Resolve(path));
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path) {
  auto request = std::make_shared<ResourceRequest>();
  pending_.push_back(Pending{std::string(path), request, frameIndex_});
  return request;
}

std::shared_ptr<Template> Resources::LoadTemplate(std::string_view path) {
  using Kind = TemplateError::Kind;
  if (!IsSafePath(path))
    throw TemplateError(Kind::Refused, "Template path '" + std::string(path) +
                                           "' is refused: resource paths stay inside the "
                                           "content root");
  if (auto it = templates_.find(path); it != templates_.end()) {
    if (auto cached = it->second.lock())
      return cached;
  }
  if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), path) !=
      loadingTemplates_.end()) {
    std::string chain;
    for (const auto& p : loadingTemplates_)
      chain += p + " -> ";
    throw TemplateError(Kind::Invalid, "Template '" + std::string(path) +
                                           "' nests itself: " + chain + std::string(path));
  }
  const auto text = LoadText(path);
  if (!text)
    throw TemplateError(Kind::NotFound, "Template '" + std::string(path) + "' is not found");

  loadingTemplates_.emplace_back(path);
  struct PopGuard {
    std::vector<std::string>& stack;
    ~PopGuard() { stack.pop_back(); }
  } guard{loadingTemplates_};
  std::vector<std::shared_ptr<Template>> nested;
  auto loaded = Template::Parse(
      std::string(path), std::string_view(*text), [this, &nested](std::string_view nestedPath) {
        auto made = LoadTemplate(nestedPath);
        if (made != nullptr && std::find(nested.begin(), nested.end(), made) == nested.end())
          nested.push_back(made);
        return made;
      });
  loaded->HoldNested(std::move(nested));
  if (templateCheck_)
    templateCheck_(*loaded);
  templates_.insert_or_assign(std::string(path), loaded);
  return loaded;
}

std::shared_ptr<TemplateRequest> Resources::LoadTemplateAsync(std::string_view path) {
  auto request = std::make_shared<TemplateRequest>();
  pendingTemplates_.push_back(PendingTemplate{std::string(path), request, frameIndex_});
  return request;
}

namespace {

// Moves out the requests made before this frame, in their order.
template <class Request>
std::vector<Request> TakeDue(std::vector<Request>& pending, int64_t frameIndex) {
  std::vector<Request> due;
  for (auto it = pending.begin(); it != pending.end();) {
    if (it->requestedFrame < frameIndex) {
      due.push_back(std::move(*it));
      it = pending.erase(it);
    } else {
      ++it;
    }
  }
  return due;
}

}  // namespace

void Resources::BeginFrame() {
  ++frameIndex_;
  if (!pendingTemplates_.empty()) {
    for (auto& p : TakeDue(pendingTemplates_, frameIndex_)) {
      try {
        p.request->loaded_ = LoadTemplate(p.path);
      } catch (const TemplateError& e) {
        p.request->errorKind_ = e.GetKind();
        p.request->Fail(e.what());
        continue;
      }
      p.request->Complete();
    }
  }
  if (pending_.empty())
    return;
  for (auto& p : TakeDue(pending_, frameIndex_)) {
    p.request->bytes_ = LoadBytes(p.path);
    p.request->Complete();
  }
}

std::optional<nlohmann::json> Resources::LoadSettingsJson(std::string_view typeName) const {
  const auto text = LoadText(std::string(kSettingsFolder) + std::string(typeName));
  if (!text)
    return std::nullopt;
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    ErrorReporter::Report("SettingsAsset",
                          std::make_exception_ptr(std::runtime_error(
                              "broken JSON in settings asset " + std::string(typeName))));
    return std::nullopt;
  }
  return json;
}

}  // namespace Engine
