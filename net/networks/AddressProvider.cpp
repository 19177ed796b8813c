/*
 * Walks the candidate addresses of a connect: a snapshot of the fixed list, then one DNS answer.
 * Next advances and reports when DNS is due; MoveNext loops over it and resolves on the calling
 * thread. The version number ties an enumerator to the list it started with. The mutex guards the
 * list and the lookup function, which are copied out under it before use.
 */
#include "net/networks/AddressProvider.h"

#include <future>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace Kelvra::CoreImpl::Networks {

const IpAddress* AddressProvider::TwoArrays::TryGet(size_t index) const {
  const size_t first = array1 ? array1->size() : 0;
  if (index < first)
    return &(*array1)[index];
  // Here index is at least `first`, so the subtraction cannot wrap: with two fixed addresses,
  // index 3 reads array2[1].
  if (array2 && index - first < array2->size())
    return &(*array2)[index - first];
  return nullptr;
}

AddressProvider::Enumerator::Enumerator(const AddressProvider& provider,
                                        std::string hostname,
                                        std::chrono::milliseconds connectTimeout)
    : provider_(&provider),
      hostname_(std::move(hostname)),
      connectTimeout_(connectTimeout),
      version_(provider.Version()) {
  // version_ was read before this snapshot. If SetAddresses runs in between, the new list is
  // paired with the old version and the first step throws; the reverse order could miss the
  // change.
  if (provider.FailsCount() < ConnectionFailThreshold)
    addresses_.array1 = provider.FixedSnapshot();
}

void AddressProvider::Enumerator::CheckVersion() const {
  if (provider_->Version() != version_)
    throw EnumFailedVersionError();
}

AddressProvider::Enumerator::Step AddressProvider::Enumerator::Next(IpAddress& out) {
  CheckVersion();
  if (const IpAddress* next = addresses_.TryGet(index_)) {
    ++index_;
    current_ = *next;
    out = *next;
    return Step::Yield;
  }
  if (hasHostResolvingTry_)
    return Step::End;
  return Step::NeedDns;
}

void AddressProvider::Enumerator::SetDnsResult(std::vector<IpAddress> addresses) {
  hasHostResolvingTry_ = true;
  addresses_.array2 = std::move(addresses);
}

bool AddressProvider::Enumerator::MoveNext() {
  for (;;) {
    IpAddress next;
    switch (Next(next)) {
      case Step::Yield:
        return true;
      case Step::End:
        return false;
      case Step::NeedDns:
        // Set before the lookup so that one that throws still uses up the single try; the next
        // MoveNext then ends the walk.
        hasHostResolvingTry_ = true;
        SetDnsResult(provider_->ResolveHost(hostname_, connectTimeout_));
        break;
    }
  }
}

// Keeps the DNS answer and its flag, so a second pass yields the same addresses without a new
// lookup.
void AddressProvider::Enumerator::Reset() {
  CheckVersion();
  index_ = 0;
  current_ = IpAddress();
}

AddressProvider::AddressProvider() : lookup_(&AddressProvider::SystemLookup) {}

void AddressProvider::SetAddresses(const std::optional<std::vector<IpAddress>>& addresses) {
  std::lock_guard lock(mutex_);
  version_.fetch_add(1);
  addresses_ = addresses ? std::make_shared<const std::vector<IpAddress>>(*addresses) : nullptr;
}

std::shared_ptr<const std::vector<IpAddress>> AddressProvider::FixedSnapshot() const {
  std::lock_guard lock(mutex_);
  return addresses_;
}

void AddressProvider::SetLookup(Lookup lookup) {
  std::lock_guard lock(mutex_);
  lookup_ = lookup ? std::move(lookup) : Lookup(&AddressProvider::SystemLookup);
}

AddressProvider::Lookup AddressProvider::GetLookup() const {
  std::lock_guard lock(mutex_);
  return lookup_;
}

std::vector<IpAddress> AddressProvider::SystemLookup(const std::string& host) {
  boost::asio::io_context io;
  boost::asio::ip::tcp::resolver resolver(io);
  std::vector<IpAddress> result;
  for (const auto& entry : resolver.resolve(host, ""))
    result.push_back(entry.endpoint().address());
  return result;
}

std::vector<IpAddress> AddressProvider::ResolveHost(
    const std::string& hostname,
    std::chrono::milliseconds connectTimeout) const {
  boost::system::error_code ec;
  const IpAddress literal = boost::asio::ip::make_address(hostname, ec);
  if (!ec)
    return {literal};
  Lookup lookup = GetLookup();
  if (connectTimeout <= std::chrono::milliseconds::zero())
    return lookup(hostname);
  // The lookup cannot be interrupted: it runs on a thread of its own that
  // owns its state, and the caller stops waiting at the limit.
  auto promise = std::make_shared<std::promise<std::vector<IpAddress>>>();
  // A future taken from a promise does not wait in its destructor, as one from std::async would,
  // so a timeout really returns to the caller. A late answer goes to the promise, which the
  // thread's own pointer keeps alive.
  std::future<std::vector<IpAddress>> answer = promise->get_future();
  std::thread([promise, lookup = std::move(lookup), hostname] {
    try {
      promise->set_value(lookup(hostname));
    } catch (...) {
      // Hands the failure to answer.get(), which rethrows it on the waiting thread; an exception
      // leaving the detached thread would end the process.
      promise->set_exception(std::current_exception());
    }
  }).detach();
  if (answer.wait_for(connectTimeout) != std::future_status::ready)
    throw DnsTimeoutError();
  return answer.get();
}

}  // namespace Kelvra::CoreImpl::Networks
