#include "engine/assets/Resources.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <iterator>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__linux__) && defined(SYS_openat2)
#include <linux/openat2.h>
#endif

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

// `base` with `part` below it, joined as std::filesystem::path's /= joins.
void Append(std::string& base, std::string_view part) {
  if (!base.empty() && base.back() != '/')
    base += '/';
  base.append(part);
}

// True when no part of `path` below the root is a link (a safe path has no
// "." or ".." parts), so the file lies inside the root wherever the root
// itself leads. One lstat a part, where canonical paths read every link
// of root and file alike; a link, or any doubt, takes the full comparison.
// Paths are plain strings here: a path's parsing cost more than the calls.
bool NoLinkBelowRoot(const std::string& root, std::string_view path, std::string_view ext) {
  std::string at;
  at.reserve(root.size() + 1 + path.size() + ext.size());
  at = root;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    Append(at, path.substr(start, slash == std::string_view::npos ? std::string_view::npos
                                                                  : slash - start));
    if (slash == std::string_view::npos)
      at.append(ext);
    struct stat status {};
    if (::lstat(at.c_str(), &status) != 0 || S_ISLNK(status.st_mode))
      return false;
    if (slash == std::string_view::npos)
      return true;
    start = slash + 1;
  }
}

// `path` below `root` with room for any extension: the candidates are this
// stem with each of kExtensions in turn, tried in that order.
class Candidate {
 public:
  Candidate(const std::string& rootText, std::string_view path) {
    constexpr size_t kLongestExtension = 6;
    text_.reserve(rootText.size() + 1 + path.size() + kLongestExtension);
    text_ = rootText;
    Append(text_, path);
    stem_ = text_.size();
  }
  // The stem with `ext`; valid until the next call.
  const std::string& With(std::string_view ext) {
    text_.resize(stem_);
    text_.append(ext);
    return text_;
  }
  // The last candidate, moved out: no copy of the path.
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
  size_t stem_ = 0;
};

// The file `path` names below `root`, as text; Resolve's rules.
std::optional<std::string> ResolveFile(const std::filesystem::path& root, std::string_view path) {
  if (!Resources::IsSafePath(path))
    return std::nullopt;
  const std::string& rootText = root.native();
  Candidate candidates(rootText, path);
  for (std::string_view ext : kExtensions) {
    const std::string& candidate = candidates.With(ext);
    struct stat status {};
    if (::stat(candidate.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
      continue;
    if (NoLinkBelowRoot(rootText, path, ext) || IsInside(root, candidate))
      return candidates.Take();
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) const {
  if (auto file = ResolveFile(root_, path))
    return std::filesystem::path(std::move(*file));
  return std::nullopt;
}

namespace {

#if defined(__linux__) && defined(SYS_openat2)
// A kernel without the call says so once; every later file, bytes or text,
// takes the long way at once.
std::atomic<bool> openat2Unsupported{false};
#endif

// The bytes of an open file, read whole; nothing when a read fails.
template <class Container>
std::optional<Container> ReadOpen(int fd, size_t size) {
  Container bytes(size, typename Container::value_type{});
  size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd, reinterpret_cast<char*>(bytes.data()) + done, size - done);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      return std::nullopt;
    done += static_cast<size_t>(got);
  }
  return bytes;
}

// The whole file as bytes or text; nothing when it cannot be opened or
// read whole. One read of the whole size.
template <class Container>
std::optional<Container> ReadWhole(const std::optional<std::string>& file) {
  if (!file)
    return std::nullopt;
  const int fd = ::open(file->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return std::nullopt;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat status {};
  if (::fstat(fd, &status) != 0 || status.st_size < 0)
    return std::nullopt;
  return ReadOpen<Container>(fd, static_cast<size_t>(status.st_size));
}

// Resolve's rules in one open a candidate where no link lies on the way:
// the kernel refuses any link, so a file it opens is the one a plain stat
// and an lstat a part would have passed. `decided` is false when the
// answer needs the long way: a link, a kernel without the call, or any
// error but a missing file.
template <class Container>
std::optional<Container> ReadWithoutLinks(const std::filesystem::path& root,
                                          std::string_view path,
                                          bool& decided) {
  decided = false;
#if defined(__linux__) && defined(SYS_openat2)
  if (openat2Unsupported.load(std::memory_order_relaxed))
    return std::nullopt;
  if (!Resources::IsSafePath(path)) {
    decided = true;
    return std::nullopt;
  }
  Candidate candidates(root.native(), path);
  for (std::string_view ext : kExtensions) {
    const std::string& candidate = candidates.With(ext);
    open_how how{};
    // Non-blocking, so that a pipe in the way is looked at, not waited on.
    how.flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    how.resolve = RESOLVE_NO_SYMLINKS;
    const long opened = ::syscall(SYS_openat2, AT_FDCWD, candidate.c_str(), &how, sizeof how);
    if (opened < 0) {
      if (errno == ENOENT || errno == ENOTDIR)
        continue;
      if (errno == ENOSYS)
        openat2Unsupported.store(true, std::memory_order_relaxed);
      return std::nullopt;
    }
    const int fd = static_cast<int>(opened);
    struct Closer {
      int fd;
      ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0)
      return std::nullopt;
    if (!S_ISREG(status.st_mode))
      continue;
    decided = true;
    if (status.st_size < 0)
      return std::nullopt;
    return ReadOpen<Container>(fd, static_cast<size_t>(status.st_size));
  }
  decided = true;
  return std::nullopt;
#else
  (void)root;
  (void)path;
  return std::nullopt;
#endif
}

template <class Container>
std::optional<Container> Load(const std::filesystem::path& root, std::string_view path) {
  bool decided = false;
  auto bytes = ReadWithoutLinks<Container>(root, path, decided);
  if (decided)
    return bytes;
  return ReadWhole<Container>(ResolveFile(root, path));
}

}  // namespace

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) const {
  return Load<std::vector<uint8_t>>(root_, path);
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  return Load<std::string>(root_, path);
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
