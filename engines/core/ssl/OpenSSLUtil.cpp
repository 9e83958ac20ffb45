#include "engines/core/ssl/OpenSSLUtil.h"

#include "engines/core/DFeException.h"
#include "engines/core/ssl/DFeSSLUtil.h"
#include "engines/core/ssl/DadosCertificado.h"
#include "engines/core/ssl/TextoComoStream.h"
#include "platform/text/Texto.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/pkcs7.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdint>
#include <ctime>
#include <istream>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace DFeOpenSSLUtil {

void X509Free::operator()(x509_st* p) const { X509_free(p); }
void PKeyFree::operator()(evp_pkey_st* p) const { EVP_PKEY_free(p); }

X509Ptr Compartilhar(x509_st* p) {
  if (p && X509_up_ref(p) != 1) Falhar("X509_up_ref");
  return X509Ptr(p);
}
PKeyPtr Compartilhar(evp_pkey_st* p) {
  if (p && EVP_PKEY_up_ref(p) != 1) Falhar("EVP_PKEY_up_ref");
  return PKeyPtr(p);
}

namespace openssl_detail {
struct MdFree { void operator()(EVP_MD* p) const { EVP_MD_free(p); } };
struct MdCtxFree { void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); } };
struct BioFree { void operator()(BIO* p) const { BIO_free_all(p); } };
struct P12Free { void operator()(PKCS12* p) const { PKCS12_free(p); } };
using MdPtr = std::unique_ptr<EVP_MD, MdFree>;
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;
using BioPtr = std::unique_ptr<BIO, BioFree>;
using P12Ptr = std::unique_ptr<PKCS12, P12Free>;

std::once_flag initOnce;

std::string PrintName(X509_NAME* name) {
  BioPtr bio(BIO_new(BIO_s_mem()));
  if (!bio) Falhar("BIO_new");
  const unsigned long flags =
      XN_FLAG_SEP_CPLUS_SPC | XN_FLAG_FN_SN | ASN1_STRFLGS_UTF8_CONVERT | ASN1_STRFLGS_ESC_CTRL;
  if (X509_NAME_print_ex(bio.get(), name, 0, flags) < 0) Falhar("X509_NAME_print_ex");
  std::string out;
  char buf[1024];
  int n;
  while ((n = BIO_read(bio.get(), buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  return out;
}

TDFeDateTime ToDateTime(const ASN1_TIME* t) {
  std::tm tm{};
  if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return {};
  return std::chrono::system_clock::from_time_t(timegm(&tm));
}

// ICP-Brasil keeps the holder's CNPJ or CPF in an otherName of the alternative names, after the
// identifier's last bytes (01 03 03 or 01 03 01) and the explicit tag [0].
std::string ValorOutroNome(X509* cert, unsigned char ultimo) {
  const unsigned char marca[4] = {0x01, 0x03, ultimo, 0xA0};
  const int n = X509_get_ext_count(cert);
  for (int i = 0; i < n; ++i) {
    X509_EXTENSION* ext = X509_get_ext(cert, i);
    ASN1_OCTET_STRING* data = X509_EXTENSION_get_data(ext);
    if (!data) continue;
    const unsigned char* p = ASN1_STRING_get0_data(data);
    const size_t len = static_cast<size_t>(ASN1_STRING_length(data));
    for (size_t k = 0; k + 4 < len; ++k) {
      if (std::equal(marca, marca + 4, p + k)) {
        size_t pos = k + 4;
        size_t vlen = p[pos++];
        if (pos + vlen > len) vlen = len - pos;
        std::string valor(reinterpret_cast<const char*>(p + pos), vlen);
        if (valor.size() > 1 && static_cast<unsigned char>(valor[0]) == 4) {
          const size_t inner = static_cast<unsigned char>(valor[1]);
          valor = valor.substr(2, inner);
        }
        return std::string(qv::text::Apara(valor));
      }
    }
  }
  return {};
}

std::string DER(X509* cert) {
  unsigned char* buf = nullptr;
  const int n = i2d_X509(cert, &buf);
  if (n <= 0) Falhar("i2d_X509");
  std::string out(reinterpret_cast<char*>(buf), static_cast<size_t>(n));
  OPENSSL_free(buf);
  return out;
}

MdPtr FetchDigest(TSSLDgst d) {
  const char* nome = NomeDigest(d);
  // Fetching walks the providers' tables, and every digest and signature of a document asks for
  // one: each is fetched once and shared (a fetched digest is read-only and counted by reference).
  struct Buscados {
    std::mutex mutex;
    std::vector<std::pair<const char*, EVP_MD*>> lista;
    ~Buscados() {
      for (const auto& b : lista) EVP_MD_free(b.second);
    }
  };
  static Buscados buscados;
  std::lock_guard lock(buscados.mutex);
  for (const auto& [n, guardado] : buscados.lista)
    if (n == nome && EVP_MD_up_ref(guardado) == 1) return MdPtr(guardado);
  MdPtr md(EVP_MD_fetch(nullptr, nome, nullptr));
  if (!md) throw EDFeException(std::string("Erro ao carregar o algoritmo de resumo: ") + nome + "\n" + UltimoErro());
  if (EVP_MD_up_ref(md.get()) == 1) buscados.lista.emplace_back(nome, md.get());
  return md;
}

template <typename Update>
void LerStream(std::istream& in, Update update) {
  in.clear();
  // A text in memory is digested where it stands.
  if (const auto* texto = dynamic_cast<const DFeSSLUtil::TTextoComoStream*>(in.rdbuf())) {
    const std::string_view t = texto->Texto();
    if (!t.empty()) update(t.data(), t.size());
    return;
  }
  in.seekg(0, std::ios::beg);
  // One block per thread, neither allocated nor cleared for each digest: a document's signing takes three.
  thread_local char buf[32768];
  while (in) {
    in.read(buf, static_cast<std::streamsize>(sizeof buf));
    const std::streamsize n = in.gcount();
    if (n <= 0) break;
    update(buf, static_cast<size_t>(n));
  }
}
}  // namespace openssl_detail

void Inicializar() {
  std::call_once(openssl_detail::initOnce, [] {
    // Loading any provider explicitly switches off the implicit default one, so both are loaded.
    OSSL_PROVIDER_load(nullptr, "default");
    OSSL_PROVIDER_load(nullptr, "legacy");
    ERR_clear_error();
  });
}

std::string MotivoPFX() {
  const unsigned long code = ERR_peek_last_error();
  ERR_clear_error();
  if (code == 0) return "A chave privada do arquivo não é a do certificado.";
  // The MAC that does not confirm the password, or a safe the password does not decrypt.
  const int lib = ERR_GET_LIB(code), razao = ERR_GET_REASON(code);
  if ((lib == ERR_LIB_PKCS12 && (razao == PKCS12_R_MAC_VERIFY_FAILURE ||
                                 razao == PKCS12_R_PKCS12_CIPHERFINAL_ERROR || razao == PKCS12_R_DECODE_ERROR)) ||
      (lib == ERR_LIB_EVP && razao == EVP_R_BAD_DECRYPT))
    return "A senha informada não abre o arquivo do certificado: a conferência de integridade do arquivo falhou.";
  if (ERR_GET_LIB(code) == ERR_LIB_ASN1 || ERR_GET_LIB(code) == ERR_LIB_PKCS12)
    return "O arquivo não é um certificado A1 (PFX, PKCS#12) legível.";
  return "O OpenSSL não abriu o arquivo do certificado (erro " + std::to_string(code) + ").";
}

std::string UltimoErro() {
  const unsigned long code = ERR_peek_last_error();
  ERR_clear_error();
  if (code == 0) return {};
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return "Error: " + std::to_string(code) + " - " + text;
}

void Falhar(const std::string& contexto) {
  std::string erro = UltimoErro();
  throw EDFeException(contexto + (erro.empty() ? std::string(": falha sem detalhe do OpenSSL") : ": " + erro));
}

namespace openssl_detail {

struct SafesFree { void operator()(STACK_OF(PKCS7)* p) const { sk_PKCS7_pop_free(p, PKCS7_free); } };
struct BagsFree { void operator()(STACK_OF(PKCS12_SAFEBAG)* p) const { sk_PKCS12_SAFEBAG_pop_free(p, PKCS12_SAFEBAG_free); } };
using SafesPtr = std::unique_ptr<STACK_OF(PKCS7), SafesFree>;
using BagsPtr = std::unique_ptr<STACK_OF(PKCS12_SAFEBAG), BagsFree>;

// The iterations of a password's derivation, of the MAC and of every encryption of the file, added up: a file
// of 1.7 KB asked for 8,388,608 of them (16 s) or 2^31-1 (minutes), each run before the password is known to be
// wrong. The tools of the certificate authorities write 2,000 to 10,000 for each of the three.
constexpr std::int64_t kMaisIteracoes = 3'000'000;

// The iterations an algorithm of a password's derivation asks for: PBES2 with PBKDF2 or the PKCS#12 and
// PKCS#5 schemes; nothing for an algorithm that is none of them (scrypt's cost is of memory too), which
// no certificate authority writes.
std::optional<std::int64_t> IteracoesDoAlgoritmo(const X509_ALGOR* alg) {
  const ASN1_OBJECT* oid = nullptr;
  int tipo = 0;
  const void* parametro = nullptr;
  X509_ALGOR_get0(&oid, &tipo, &parametro, alg);
  if (tipo != V_ASN1_SEQUENCE || !parametro) return std::nullopt;
  const auto* sequencia = static_cast<const ASN1_STRING*>(parametro);
  const unsigned char* p = ASN1_STRING_get0_data(sequencia);
  const long n = ASN1_STRING_length(sequencia);
  const ASN1_INTEGER* iter = nullptr;
  std::int64_t v = 0;
  bool ok = false;
  if (OBJ_obj2nid(oid) == NID_pbes2) {
    PBE2PARAM* pbe2 = d2i_PBE2PARAM(nullptr, &p, n);
    if (pbe2 && OBJ_obj2nid(pbe2->keyfunc->algorithm) == NID_id_pbkdf2 && pbe2->keyfunc->parameter &&
        pbe2->keyfunc->parameter->type == V_ASN1_SEQUENCE) {
      const unsigned char* q = ASN1_STRING_get0_data(pbe2->keyfunc->parameter->value.sequence);
      PBKDF2PARAM* kdf = d2i_PBKDF2PARAM(nullptr, &q, ASN1_STRING_length(pbe2->keyfunc->parameter->value.sequence));
      if (kdf && (iter = kdf->iter)) ok = ASN1_INTEGER_get_int64(&v, iter) == 1;
      PBKDF2PARAM_free(kdf);
    }
    PBE2PARAM_free(pbe2);
  } else {
    PBEPARAM* pbe = d2i_PBEPARAM(nullptr, &p, n);
    if (pbe && (iter = pbe->iter)) ok = ASN1_INTEGER_get_int64(&v, iter) == 1;
    PBEPARAM_free(pbe);
  }
  if (!ok || v < 1) return std::nullopt;
  return v;
}

class Iteracoes {
 public:
  explicit Iteracoes(const std::string& senha) : senha_(senha) {}

  // Each count added as it is read, the file refused as soon as the sum passes the bound.
  void Soma(std::optional<std::int64_t> n) {
    if (!n) throw EDFeException("O certificado protege a chave com um algoritmo de senha que não se aceita.");
    total_ = *n > kMaisIteracoes - total_ ? kMaisIteracoes + 1 : total_ + *n;
    if (total_ > kMaisIteracoes)
      throw EDFeException("O certificado pede mais de " + std::to_string(kMaisIteracoes) +
                              " iterações da senha para ser aberto (o arquivo pede " + std::to_string(*n) +
                              " numa só), e não foi aberto: nenhum certificado de uma autoridade pede tantas.");
  }

  // The bags of a safe: a shrouded key's derivation, and the safes inside (a bag of bags), `nivel` deep.
  void Bolsas(const STACK_OF(PKCS12_SAFEBAG)* bolsas, int nivel) {
    if (nivel > 4) throw EDFeException("O certificado aninha seus conteúdos fundo demais.");
    for (int i = 0; i < sk_PKCS12_SAFEBAG_num(bolsas); ++i) {
      const PKCS12_SAFEBAG* bolsa = sk_PKCS12_SAFEBAG_value(bolsas, i);
      if (PKCS12_SAFEBAG_get_nid(bolsa) == NID_pkcs8ShroudedKeyBag) {
        const X509_ALGOR* alg = nullptr;
        X509_SIG_get0(PKCS12_SAFEBAG_get0_pkcs8(bolsa), &alg, nullptr);
        Soma(IteracoesDoAlgoritmo(alg));
      } else if (PKCS12_SAFEBAG_get_nid(bolsa) == NID_safeContentsBag) {
        Bolsas(PKCS12_SAFEBAG_get0_safes(bolsa), nivel + 1);
      }
    }
  }

  // Every count of the file, read before any is run but those of the encrypted safes themselves, whose bags
  // are only seen decrypted (each decryption within the bound already). False when a safe does not open with
  // the password: the MAC would refuse it first.
  bool Le(PKCS12* p12) {
    if (PKCS12_mac_present(p12)) {
      const ASN1_INTEGER* iter = nullptr;
      PKCS12_get0_mac(nullptr, nullptr, nullptr, &iter, p12);
      std::int64_t v = 1;
      if (iter && ASN1_INTEGER_get_int64(&v, iter) != 1) v = kMaisIteracoes + 1;
      Soma(v);
    }
    SafesPtr cofres(PKCS12_unpack_authsafes(p12));
    if (!cofres) return true;  // PKCS12_parse refuses it
    for (int i = 0; i < sk_PKCS7_num(cofres.get()); ++i) {
      PKCS7* cofre = sk_PKCS7_value(cofres.get(), i);
      const int tipo = OBJ_obj2nid(cofre->type);
      if (tipo == NID_pkcs7_data) {
        BagsPtr bolsas(PKCS12_unpack_p7data(cofre));
        if (bolsas) Bolsas(bolsas.get(), 0);
      } else if (tipo == NID_pkcs7_encrypted && cofre->d.encrypted && cofre->d.encrypted->enc_data) {
        Soma(IteracoesDoAlgoritmo(cofre->d.encrypted->enc_data->algorithm));
        // An empty password may have been written as none: PKCS12_parse tries both.
        BagsPtr bolsas(PKCS12_unpack_p7encdata(cofre, senha_.c_str(), static_cast<int>(senha_.size())));
        if (!bolsas && senha_.empty()) bolsas.reset(PKCS12_unpack_p7encdata(cofre, nullptr, 0));
        if (!bolsas) return false;
        Bolsas(bolsas.get(), 0);
      }
    }
    return true;
  }

 private:
  const std::string& senha_;
  std::int64_t total_ = 0;
};

// A file cut short: its outer SEQUENCE says it holds more bytes than the file has.
void RecusaTruncado(const std::string& dados) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(dados.data());
  long tamanho = 0;
  int tag = 0, classe = 0;
  const int r = ASN1_get_object(&p, &tamanho, &tag, &classe, static_cast<long>(dados.size()));
  if (dados.empty() || static_cast<unsigned char>(dados[0]) != 0x30 || !(r & 0x80) || tamanho <= 0) return;
  const std::size_t cabecalho = static_cast<std::size_t>(p - reinterpret_cast<const unsigned char*>(dados.data()));
  if (ERR_GET_REASON(ERR_peek_last_error()) != ASN1_R_TOO_LONG) return;
  ERR_clear_error();
  throw EDFeException("O arquivo do certificado está truncado: tem " + std::to_string(dados.size()) +
                          " bytes, e o certificado que começa nele tem " +
                          std::to_string(cabecalho + static_cast<std::size_t>(tamanho)) + ".");
}

// The file's structure, its counts read and bounded before anything is derived from the password.
P12Ptr Estrutura(const std::string& dados, const std::string& senha, bool& abre) {
  abre = true;
  RecusaTruncado(dados);
  BioPtr bio(BIO_new_mem_buf(dados.data(), static_cast<int>(dados.size())));
  if (!bio) return nullptr;
  P12Ptr p12(d2i_PKCS12_bio(bio.get(), nullptr));
  if (!p12) return nullptr;
  abre = Iteracoes(senha).Le(p12.get());
  return p12;
}

}  // namespace openssl_detail

bool LerPFX(const std::string& dados, const std::string& senha, TConteudoPFX& out) {
  Inicializar();
  ERR_clear_error();
  bool abre = true;
  openssl_detail::P12Ptr p12 = openssl_detail::Estrutura(dados, senha, abre);
  if (!p12 || !abre) return false;
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  STACK_OF(X509)* ca = nullptr;
  const int ok = PKCS12_parse(p12.get(), senha.c_str(), &key, &cert, &ca);
  sk_X509_pop_free(ca, X509_free);
  out.Certificado.reset(cert);
  out.Chave.reset(key);
  if (ok != 1 || !cert || !key) return false;
  // The key must belong to the certificate, or every signature would be worthless.
  return X509_check_private_key(cert, key) == 1;
}

X509Ptr LerCertificadoPFX(const std::string& dados, const std::string& senha) {
  Inicializar();
  // A file refused (cut short, past the iterations) is listed as one the password does not open.
  openssl_detail::P12Ptr p12;
  bool abre = true;
  try {
    p12 = openssl_detail::Estrutura(dados, senha, abre);
  } catch (const EDFeException&) {
  }
  if (!p12 || !abre) {
    ERR_clear_error();
    return nullptr;
  }
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  STACK_OF(X509)* ca = nullptr;
  PKCS12_parse(p12.get(), senha.c_str(), &key, &cert, &ca);
  EVP_PKEY_free(key);
  sk_X509_pop_free(ca, X509_free);
  ERR_clear_error();
  return X509Ptr(cert);
}

X509Ptr LerCertificadoDER(const std::string& der) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
  X509* cert = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
  ERR_clear_error();
  return X509Ptr(cert);
}

std::string NumeroSerie(X509* cert) {
  const ASN1_INTEGER* serial = X509_get_serialNumber(cert);
  if (!serial) return {};
  return DFeSSLUtil::ToHexUpper(std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(serial)),
                                            static_cast<size_t>(ASN1_STRING_length(serial))));
}

void PreencherDados(X509* cert, TDadosCertificado& dados, TSSLTipoCertificado tipo) {
  dados.Clear();
  dados.NumeroSerie = NumeroSerie(cert);
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int mdLen = 0;
  if (X509_digest(cert, EVP_sha1(), md, &mdLen) != 1) Falhar("X509_digest");
  dados.ThumbPrint = DFeSSLUtil::ToHexUpper(std::string(reinterpret_cast<char*>(md), mdLen));
  dados.SetSubjectName(openssl_detail::PrintName(X509_get_subject_name(cert)));
  if (dados.CNPJ.empty()) {
    std::string v = openssl_detail::ValorOutroNome(cert, 0x03);
    if (!v.empty()) {
      dados.CNPJ = v.substr(0, 14);
    } else {
      v = openssl_detail::ValorOutroNome(cert, 0x01);
      if (v.size() > 8) dados.CNPJ = v.substr(8, 11);
    }
  }
  dados.DataVenc = openssl_detail::ToDateTime(X509_get0_notAfter(cert));
  dados.DataInicioValidade = openssl_detail::ToDateTime(X509_get0_notBefore(cert));
  dados.SetIssuerName(openssl_detail::PrintName(X509_get_issuer_name(cert)));
  dados.DERBase64 = DFeSSLUtil::EncodeBase64(openssl_detail::DER(cert));
  dados.Tipo = tipo;
}

const char* NomeDigest(TSSLDgst d) {
  switch (d) {
    case TSSLDgst::dgstMD2: return "md2";
    case TSSLDgst::dgstMD4: return "md4";
    case TSSLDgst::dgstMD5: return "md5";
    case TSSLDgst::dgstRMD160: return "rmd160";
    case TSSLDgst::dgstSHA: return "sha";
    case TSSLDgst::dgstSHA1: return "sha1";
    case TSSLDgst::dgstSHA256: return "sha256";
    case TSSLDgst::dgstSHA512: return "sha512";
  }
  return "sha1";
}

std::string Digerir(std::istream& in, TSSLDgst d, EVP_PKEY* chave) {
  Inicializar();
  ERR_clear_error();
  auto md = openssl_detail::FetchDigest(d);
  openssl_detail::MdCtxPtr ctx(EVP_MD_CTX_new());
  if (!ctx) Falhar("EVP_MD_CTX_new");
  if (chave) {
    if (EVP_DigestSignInit_ex(ctx.get(), nullptr, EVP_MD_get0_name(md.get()), nullptr, nullptr, chave, nullptr) != 1)
      Falhar("EVP_DigestSignInit");
    openssl_detail::LerStream(in, [&](const char* p, size_t n) {
      if (EVP_DigestSignUpdate(ctx.get(), p, n) != 1) Falhar("EVP_DigestSignUpdate");
    });
    size_t len = 0;
    if (EVP_DigestSignFinal(ctx.get(), nullptr, &len) != 1) Falhar("EVP_DigestSignFinal");
    std::string sig(len, '\0');
    if (EVP_DigestSignFinal(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &len) != 1)
      Falhar("EVP_DigestSignFinal");
    sig.resize(len);
    const int tamanho = EVP_PKEY_get_size(chave);
    if (EVP_PKEY_get_base_id(chave) == EVP_PKEY_RSA && static_cast<int>(len) != tamanho)
      throw EDFeException("Assinatura RSA com tamanho diferente do módulo da chave");
    return sig;
  }
  if (EVP_DigestInit_ex(ctx.get(), md.get(), nullptr) != 1) Falhar("EVP_DigestInit");
  openssl_detail::LerStream(in, [&](const char* p, size_t n) {
    if (EVP_DigestUpdate(ctx.get(), p, n) != 1) Falhar("EVP_DigestUpdate");
  });
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int outLen = 0;
  if (EVP_DigestFinal_ex(ctx.get(), out, &outLen) != 1) Falhar("EVP_DigestFinal");
  return std::string(reinterpret_cast<char*>(out), outLen);
}

bool VerificarAssinatura(std::istream& in, TSSLDgst d, EVP_PKEY* chave, const std::string& assinatura) {
  Inicializar();
  ERR_clear_error();
  auto md = openssl_detail::FetchDigest(d);
  openssl_detail::MdCtxPtr ctx(EVP_MD_CTX_new());
  if (!ctx) Falhar("EVP_MD_CTX_new");
  if (EVP_DigestVerifyInit_ex(ctx.get(), nullptr, EVP_MD_get0_name(md.get()), nullptr, nullptr, chave, nullptr) != 1)
    Falhar("EVP_DigestVerifyInit");
  openssl_detail::LerStream(in, [&](const char* p, size_t n) {
    if (EVP_DigestVerifyUpdate(ctx.get(), p, n) != 1) Falhar("EVP_DigestVerifyUpdate");
  });
  const int r = EVP_DigestVerifyFinal(ctx.get(), reinterpret_cast<const unsigned char*>(assinatura.data()),
                                      assinatura.size());
  // A signature that does not match is an answer, not a failure.
  ERR_clear_error();
  return r == 1;
}

}  // namespace DFeOpenSSLUtil
