// Fuzz target of the certificate files the engines read: a PKCS#12 (PFX) file with its key, as a company's
// certificate is loaded for signing and its data read (holder, CNPJ in the ICP-Brasil other names, dates,
// issuer), the same file only listed, and an X.509 certificate in DER, as it comes in a signature or a
// store. The first byte picks the reader; the PFX files are protected by "1234". A file that cannot be read
// is refused by exception or by false; crashing, reading out of bounds or leaking is not.
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/DFeSSLUtil.h"
#include "engines/core/ssl/DadosCertificado.h"
#include "engines/core/ssl/OpenSSLUtil.h"
#include "tests/support/FuzzEscolha.h"
#include "tests/support/FuzzTenta.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void Le(const TDadosCertificado& d) {
  // What the windows show of a certificate.
  (void)(d.NumeroSerie.size() + d.CNPJ.size() + d.RazaoSocial.size() + d.Certificadora.size());
}

using Leitura = void (*)(const std::string&);
constexpr Leitura kLeituras[] = {
    [](const std::string& t) {
      dfe::TDFeSSL ssl;
      ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
      ssl.SetDadosPFX(t);
      ssl.SetSenha("1234");
      ssl.CarregarCertificado();
      Le(ssl.DadosCertificado());
      (void)ssl.CertCNPJ();
      (void)ssl.CertDataVenc();
      (void)ssl.CertTipo();
    },
    [](const std::string& t) {
      if (auto c = DFeOpenSSLUtil::LerCertificadoPFX(t, "1234")) {
        TDadosCertificado d;
        DFeOpenSSLUtil::PreencherDados(c.get(), d, TSSLTipoCertificado::tpcA1);
        Le(d);
      }
    },
    [](const std::string& t) {
      if (auto c = DFeOpenSSLUtil::LerCertificadoDER(t)) {
        TDadosCertificado d;
        DFeOpenSSLUtil::PreencherDados(c.get(), d, TSSLTipoCertificado::tpcA3);
        Le(d);
      }
    },
    [](const std::string& t) {
      dfe::TDFeSSL ssl;
      ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
      if (ssl.CarregarCertificadoPublico(DFeSSLUtil::EncodeBase64(t))) Le(ssl.DadosCertificado());
    },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  return qvfuzz::LeComUm(kLeituras, dados, tamanho);
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
