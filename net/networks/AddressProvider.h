#pragma once
// AddressProvider: which addresses a TCP connect of the HTTP and WebSocket
// client tries, in which order. The fixed list comes first (in its stored
// order), then what a DNS lookup of the URL's host gives; DNS is asked at
// most once per enumeration and only when the fixed list is exhausted,
// absent, or abandoned: once ConnectionFailed has been called
// ConnectionFailThreshold (3) times in the process, new enumerations skip
// the fixed list for good.
//
// - SetAddresses installs a private copy (or none) and raises the version;
//   an enumeration that started before it fails its next step with
//   EnumFailedVersion instead of yielding a mixed sequence.
// - ResolveHost waits at most connectTimeout for the lookup (on the calling
//   thread) and then fails with "DNS resolve timed out!"; a timeout of zero
//   or less waits without limit. An IP literal resolves to itself without a
//   lookup. The lookup function is replaceable for tests.
// - Enumerator::Next is the asynchronous form the client's connect loop
//   uses: it never resolves by itself but says when DNS is due, so the
//   I/O thread never blocks on a lookup.
//
// Thread safety: SetAddresses on the main thread; enumeration, DNS waits
// and ConnectionFailed on the client's threads, all at once if need be.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/asio/ip/address.hpp>

namespace Kelvra::CoreImpl::Networks {

using IpAddress = boost::asio::ip::address;

class EnumFailedVersionError : public std::runtime_error {
 public:
  EnumFailedVersionError() : std::runtime_error("EnumFailedVersion") {}
};

class DnsTimeoutError : public std::runtime_error {
 public:
  DnsTimeoutError() : std::runtime_error("DNS resolve timed out!") {}
};

class AddressProvider {
 public:
  static constexpr int32_t ConnectionFailThreshold = 3;

  // Looks `host` up; throws std::exception on failure.
  using Lookup = std::function<std::vector<IpAddress>(const std::string& host)>;

  // Both lists read as one sequence.
  struct TwoArrays {
    std::shared_ptr<const std::vector<IpAddress>> array1;
    std::optional<std::vector<IpAddress>> array2;
    const IpAddress* TryGet(size_t index) const;
  };

  class Enumerator {
   public:
    enum class Step { Yield, NeedDns, End };

    // Blocking form: resolves through the provider when DNS is due.
    bool MoveNext();
    const IpAddress& Current() const { return current_; }
    void Reset();

    // Non-blocking form: Yield puts the candidate in `out`; NeedDns means
    // the caller looks the host up and hands the result to SetDnsResult.
    Step Next(IpAddress& out);
    void SetDnsResult(std::vector<IpAddress> addresses);

    const std::string& Hostname() const { return hostname_; }
    std::chrono::milliseconds ConnectTimeout() const { return connectTimeout_; }

   private:
    friend class AddressProvider;
    Enumerator(const AddressProvider& provider,
               std::string hostname,
               std::chrono::milliseconds connectTimeout);
    void CheckVersion() const;

    const AddressProvider* provider_;
    std::string hostname_;
    std::chrono::milliseconds connectTimeout_;
    IpAddress current_;
    TwoArrays addresses_;
    size_t index_ = 0;
    int32_t version_ = 0;
    bool hasHostResolvingTry_ = false;
  };

  class Enumerable {
   public:
    Enumerator GetEnumerator() const { return Enumerator(*provider_, hostname_, connectTimeout_); }

   private:
    friend class AddressProvider;
    Enumerable(const AddressProvider& provider,
               std::string hostname,
               std::chrono::milliseconds connectTimeout)
        : provider_(&provider), hostname_(std::move(hostname)), connectTimeout_(connectTimeout) {}
    const AddressProvider* provider_;
    std::string hostname_;
    std::chrono::milliseconds connectTimeout_;
  };

  AddressProvider();

  void SetAddresses(const std::optional<std::vector<IpAddress>>& addresses);
  void ConnectionFailed() { failsCount_.fetch_add(1, std::memory_order_relaxed); }
  int32_t FailsCount() const { return failsCount_.load(std::memory_order_relaxed); }
  int32_t Version() const { return version_.load(); }

  Enumerable GetAddressesEnumerable(std::string hostname,
                                    std::chrono::milliseconds connectTimeout) const {
    return Enumerable(*this, std::move(hostname), connectTimeout);
  }

  std::vector<IpAddress> ResolveHost(const std::string& hostname,
                                     std::chrono::milliseconds connectTimeout) const;

  void SetLookup(Lookup lookup);
  Lookup GetLookup() const;
  // The platform's own lookup (getaddrinfo).
  static std::vector<IpAddress> SystemLookup(const std::string& host);

 private:
  std::shared_ptr<const std::vector<IpAddress>> FixedSnapshot() const;

  mutable std::mutex mutex_;
  std::atomic<int32_t> version_{0};
  std::atomic<int32_t> failsCount_{0};
  std::shared_ptr<const std::vector<IpAddress>> addresses_;
  Lookup lookup_;
};

}  // namespace Kelvra::CoreImpl::Networks
