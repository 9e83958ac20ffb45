#include "engines/core/ssl/tests/TestCertificado.h"

#include "platform/text/Arquivo.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace ssltest {

namespace {
std::string bioText(BIO* b) {
  char* p = nullptr;
  long n = BIO_get_mem_data(b, &p);
  return std::string(p, static_cast<size_t>(n));
}

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

std::string pkcs12(X509* cert, EVP_PKEY* key, const std::string& senha, int nidKey, int nidCert, int iter = 0,
                   int macIter = 0) {
  PKCS12* p12 = PKCS12_create(senha.c_str(), "teste", key, cert, nullptr, nidKey, nidCert, iter, macIter, 0);
  check(p12 != nullptr, "PKCS12_create");
  BIO* b = BIO_new(BIO_s_mem());
  i2d_PKCS12_bio(b, p12);
  std::string out = bioText(b);
  BIO_free(b);
  PKCS12_free(p12);
  return out;
}
}  // namespace

Certificado Gerar(const Opcoes& o) {
  EVP_PKEY* key = EVP_RSA_gen(static_cast<unsigned>(o.bits));
  check(key != nullptr, "EVP_RSA_gen");
  X509* cert = X509_new();
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), o.serial);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 60L * 60 * 24 * o.diasValidade);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_NAME_new();
  // "/C=BR/O=X/CN=Y" -> entries
  std::stringstream ss(o.subject.substr(1));
  std::string part;
  while (std::getline(ss, part, '/')) {
    const size_t eq = part.find('=');
    X509_NAME_add_entry_by_txt(name, part.substr(0, eq).c_str(), MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(part.substr(eq + 1).c_str()), -1, -1, 0);
  }
  X509_set_subject_name(cert, name);
  X509_set_issuer_name(cert, name);
  X509_NAME_free(name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  for (const auto& e : o.extensoes) {
    const size_t eq = e.find('=');
    X509_EXTENSION* ext = X509V3_EXT_conf(nullptr, &ctx, e.substr(0, eq).c_str(), e.substr(eq + 1).c_str());
    check(ext != nullptr, "X509V3_EXT_conf");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
  }
  check(X509_sign(cert, key, EVP_sha256()) > 0, "X509_sign");

  Certificado c;
  c.senha = o.senha;
  BIO* b = BIO_new(BIO_s_mem());
  PEM_write_bio_PrivateKey(b, key, nullptr, nullptr, 0, nullptr, nullptr);
  c.chavePem = bioText(b);
  BIO_free(b);
  b = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(b, cert);
  c.certPem = bioText(b);
  BIO_free(b);
  unsigned char* der = nullptr;
  int n = i2d_X509(cert, &der);
  c.certDer.assign(reinterpret_cast<char*>(der), static_cast<size_t>(n));
  OPENSSL_free(der);
  c.pfx = pkcs12(cert, key, o.senha, 0, 0, o.iteracoes, o.iteracoesMac);
  {
    // Made by the command-line tool, so that this process never loads the legacy provider itself.
    static int n = 0;
    const std::string base = PastaTemp() + "/legado" + std::to_string(++n);
    GravarArquivo(base + ".key", c.chavePem);
    GravarArquivo(base + ".crt", c.certPem);
    const std::string cmd = "openssl pkcs12 -export -legacy -in " + base + ".crt -inkey " + base +
                            ".key -passout pass:" + o.senha + " -out " + base + ".pfx 2>/dev/null";
    check(std::system(cmd.c_str()) == 0, "openssl pkcs12 -legacy");
    c.pfxLegado = qv::text::LeArquivo(base + ".pfx").value_or("");
  }
  char hex[32];
  std::snprintf(hex, sizeof hex, "%lX", o.serial);
  c.serial = hex;
  if (c.serial.size() % 2) c.serial = "0" + c.serial;
  X509_free(cert);
  EVP_PKEY_free(key);
  return c;
}

const Certificado& Padrao() {
  static const Certificado c = Gerar();
  return c;
}

Certificado ServidorLoopback(long serial) {
  Opcoes o;
  o.subject = "/CN=127.0.0.1";
  o.extensoes = {"subjectAltName=IP:127.0.0.1"};
  o.serial = serial;
  return Gerar(o);
}

std::string PastaTemp() {
  static const std::string pasta = [] {
    std::filesystem::path p = std::filesystem::path(QV_SSL_TEST_TMP) / ("p" + std::to_string(getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p.string();
  }();
  return pasta;
}

std::string Mensagem(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nada)";
}

void GravarArquivo(const std::string& caminho, const std::string& conteudo) {
  std::filesystem::create_directories(std::filesystem::path(caminho).parent_path());
  std::ofstream out(caminho, std::ios::binary | std::ios::trunc);
  out << conteudo;
}

}  // namespace ssltest
