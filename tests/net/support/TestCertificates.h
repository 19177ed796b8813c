#pragma once
// TestCertificates: a certificate authority and server certificates made
// when a test starts, with OpenSSL's own API (EC P-256 keys, SHA-256
// signatures, valid from an hour ago for a day). Nothing is read from or
// written to disk.
//
//   auto ca = NetTest::TestAuthority::Create("Loopback Test CA");
//   auto leaf = ca.Issue({"loopback.test"}, {"127.0.0.1"});
//   backEnd options: leaf.certificatePem, leaf.privateKeyPem
//   client: client.Tls().AddTrustedRootPem(ca.CertificatePem());
#include <memory>
#include <string>
#include <vector>

namespace NetTest {

struct IssuedCertificate {
  std::string certificatePem;
  std::string privateKeyPem;
};

class TestAuthority {
 public:
  static TestAuthority Create(const std::string& commonName);
  TestAuthority(TestAuthority&&) noexcept;
  TestAuthority& operator=(TestAuthority&&) noexcept;
  ~TestAuthority();

  const std::string& CertificatePem() const { return certificatePem_; }
  // A server certificate for the given DNS names and IP addresses.
  IssuedCertificate Issue(const std::vector<std::string>& dnsNames,
                          const std::vector<std::string>& ipAddresses) const;

 private:
  struct Keys;
  TestAuthority();
  std::unique_ptr<Keys> keys_;
  std::string certificatePem_;
};

}  // namespace NetTest
