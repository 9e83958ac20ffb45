#pragma once
// The OpenSSL work shared by the crypto back-ends.

#include "engines/core/ssl/DFeSSLTypes.h"

#include <iosfwd>
#include <memory>
#include <string>

struct x509_st;
struct evp_pkey_st;

namespace dfe {

class TDadosCertificado;

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TDadosCertificado;

// The OpenSSL work shared by the crypto back-ends. Every failing call raises the engine exception
// with OpenSSL's own message.
namespace DFeOpenSSLUtil {

struct X509Free { void operator()(x509_st* p) const; };
struct PKeyFree { void operator()(evp_pkey_st* p) const; };
using X509Ptr = std::unique_ptr<x509_st, X509Free>;
using PKeyPtr = std::unique_ptr<evp_pkey_st, PKeyFree>;
// A further owner of an object already held (its reference count raised); nullptr for nullptr.
X509Ptr Compartilhar(x509_st* p);
PKeyPtr Compartilhar(evp_pkey_st* p);

// Makes the default and the legacy providers available, so that PKCS#12 files protected with the
// old RC2/3DES schemes still open. Safe to call many times.
void Inicializar();

// "Error: <code> - <text>" of the last queued OpenSSL error (empty when none); empties the queue.
std::string UltimoErro();
// Why a PFX file did not open, in Portuguese, from the last queued OpenSSL error (the password the file's MAC
// does not confirm, a file that is no PKCS#12, a key not the certificate's); empties the queue.
std::string MotivoPFX();
[[noreturn]] void Falhar(const std::string& contexto);

struct TConteudoPFX {
  X509Ptr Certificado;
  PKeyPtr Chave;
};
// Parses PKCS#12 content; false (with the error left in the queue) when it cannot be opened. Before the
// password is tried, a file cut short is refused as such, and one whose derivations of the password (the MAC's,
// each encryption's) ask for more iterations than any authority's tool writes is refused before one is run:
// both raise the engine exception, in Portuguese.
bool LerPFX(const std::string& dados, const std::string& senha, TConteudoPFX& out);
// Only the certificates of the content, for listing; nullptr when it cannot be opened.
X509Ptr LerCertificadoPFX(const std::string& dados, const std::string& senha);
X509Ptr LerCertificadoDER(const std::string& der);

void PreencherDados(x509_st* cert, TDadosCertificado& dados, TSSLTipoCertificado tipo);
std::string NumeroSerie(x509_st* cert);

const char* NomeDigest(TSSLDgst d);
// Digest of the stream, or the RSA (PKCS#1 v1.5) signature of it when a key is given; the
// signature is always as long as the key's modulus.
std::string Digerir(std::istream& in, TSSLDgst d, evp_pkey_st* chaveAssinatura);
bool VerificarAssinatura(std::istream& in, TSSLDgst d, evp_pkey_st* chavePublica, const std::string& assinatura);

}  // namespace DFeOpenSSLUtil
