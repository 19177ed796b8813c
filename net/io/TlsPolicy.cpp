/*
 * Keeps the trust settings under one mutex and turns them into a shared TLS client context. The
 * context is built on demand: a change to the roots drops the cached one, and the next
 * ClientContext call builds its successor. Contexts already handed out stay alive through their
 * shared_ptr and keep the settings they were built with.
 */
#include "net/io/TlsPolicy.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/ssl/context.hpp>

#include "net/io/Url.h"

namespace NetIo {

void TlsPolicy::AddTrustedRootPem(std::string pem) {
  std::lock_guard lock(mutex_);
  roots_.push_back(std::move(pem));
  context_.reset();
}

void TlsPolicy::ClearTrustedRoots() {
  std::lock_guard lock(mutex_);
  roots_.clear();
  context_.reset();
}

void TlsPolicy::SetUseSystemRoots(bool use) {
  std::lock_guard lock(mutex_);
  useSystemRoots_ = use;
  context_.reset();
}

void TlsPolicy::AllowPlainForDevelopmentServer(std::string host) {
  std::lock_guard lock(mutex_);
  // Hosts are compared exactly and Url::Parse yields lower case, so register them in lower case.
  // The context does not depend on them and stays cached.
  developmentHosts_.insert(std::move(host));
}

void TlsPolicy::ClearDevelopmentServers() {
  std::lock_guard lock(mutex_);
  developmentHosts_.clear();
}

bool TlsPolicy::IsPlainAllowed(std::string_view host) const {
  if (IsLoopbackHost(host))
    return true;
  std::lock_guard lock(mutex_);
  // std::less<> lets the set be searched by string_view without building a string.
  return developmentHosts_.find(host) != developmentHosts_.end();
}

std::shared_ptr<boost::asio::ssl::context> TlsPolicy::ClientContext() const {
  std::lock_guard lock(mutex_);
  if (context_)
    return context_;
  auto context = std::make_shared<boost::asio::ssl::context>(boost::asio::ssl::context::tls_client);
  context->set_options(boost::asio::ssl::context::default_workarounds |
                       boost::asio::ssl::context::no_sslv2 | boost::asio::ssl::context::no_sslv3 |
                       boost::asio::ssl::context::no_tlsv1 | boost::asio::ssl::context::no_tlsv1_1);
  context->set_verify_mode(boost::asio::ssl::verify_peer |
                           boost::asio::ssl::verify_fail_if_no_peer_cert);
  if (useSystemRoots_) {
    boost::system::error_code ignored;
    context->set_default_verify_paths(ignored);
  }
  for (const std::string& pem : roots_) {
    boost::system::error_code ec;
    context->add_certificate_authority(boost::asio::buffer(pem), ec);
  }
  context_ = context;
  return context_;
}

}  // namespace NetIo
