/*
 * Builds throwaway TLS certificates in memory: a self-signed root, then server certificates signed
 * by the root's key. Both kinds follow one path: make a key, fill in the certificate, set the
 * issuer, add extensions, sign, and export as PEM text. The root's OpenSSL handles live as long as
 * the authority, because issuing needs its key and name again. A leaf's handles are freed once its
 * PEM texts exist.
 */
#include "tests/net/support/TestCertificates.h"

#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace NetTest {
namespace {

void Check(bool ok, const char* what) {
  if (!ok)
    throw std::runtime_error(std::string("test certificate: ") + what);
}

EVP_PKEY* NewKey() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  Check(key != nullptr, "key generation");
  return key;
}

std::string PemOf(X509* cert) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, cert);
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  // The bytes belong to the BIO, so they are copied out before BIO_free.
  std::string pem(data, static_cast<size_t>(size));
  BIO_free(bio);
  return pem;
}

std::string PemOf(EVP_PKEY* key) {
  BIO* bio = BIO_new(BIO_s_mem());
  // With no cipher given the key is written unencrypted, so loading it needs no passphrase.
  PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  std::string pem(data, static_cast<size_t>(size));
  BIO_free(bio);
  return pem;
}

void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // Values such as "hash" are worked out from the subject certificate in this context, so its
  // public key must already be set.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  Check(ext != nullptr, "extension");
  // X509_add_ext stores a copy, which leaves the original to be freed here.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

X509* NewCertificate(EVP_PKEY* key, const std::string& commonName, long serial) {
  X509* cert = X509_new();
  // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  return cert;
}

}  // namespace

// Both free functions accept null, so a half-filled Keys is released properly when Create throws.
struct TestAuthority::Keys {
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  ~Keys() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

// These are defined here because unique_ptr can destroy Keys only where the type is complete.
TestAuthority::TestAuthority() : keys_(std::make_unique<Keys>()) {}
TestAuthority::TestAuthority(TestAuthority&&) noexcept = default;
TestAuthority& TestAuthority::operator=(TestAuthority&&) noexcept = default;
TestAuthority::~TestAuthority() = default;

TestAuthority TestAuthority::Create(const std::string& commonName) {
  TestAuthority authority;
  Keys& k = *authority.keys_;
  k.key = NewKey();
  k.cert = NewCertificate(k.key, commonName, 1);
  X509_set_issuer_name(k.cert, X509_get_subject_name(k.cert));
  AddExtension(k.cert, k.cert, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(k.cert, k.cert, NID_key_usage, "critical,keyCertSign,cRLSign");
  AddExtension(k.cert, k.cert, NID_subject_key_identifier, "hash");
  // The signature covers the names and extensions, so it comes after them.
  Check(X509_sign(k.cert, k.key, EVP_sha256()) > 0, "CA signature");
  authority.certificatePem_ = PemOf(k.cert);
  return authority;
}

IssuedCertificate TestAuthority::Issue(const std::vector<std::string>& dnsNames,
                                       const std::vector<std::string>& ipAddresses) const {
  // Shared by all authorities in the process; the first leaf gets 101, clear of the root's 1.
  static long serial = 100;
  EVP_PKEY* key = NewKey();
  X509* cert = NewCertificate(key, dnsNames.empty() ? "server" : dnsNames.front(), ++serial);
  X509_set_issuer_name(cert, X509_get_subject_name(keys_->cert));
  std::string san;
  for (const std::string& dns : dnsNames)
    san += (san.empty() ? "" : ",") + std::string("DNS:") + dns;
  for (const std::string& ip : ipAddresses)
    san += (san.empty() ? "" : ",") + std::string("IP:") + ip;
  AddExtension(cert, keys_->cert, NID_basic_constraints, "critical,CA:FALSE");
  AddExtension(cert, keys_->cert, NID_ext_key_usage, "serverAuth");
  if (!san.empty())
    AddExtension(cert, keys_->cert, NID_subject_alt_name, san);
  Check(X509_sign(cert, keys_->key, EVP_sha256()) > 0, "leaf signature");
  IssuedCertificate issued{PemOf(cert), PemOf(key)};
  X509_free(cert);
  EVP_PKEY_free(key);
  return issued;
}

}  // namespace NetTest
