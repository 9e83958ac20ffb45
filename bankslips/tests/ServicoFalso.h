#pragma once
// What the tests of the bank clients share: a loopback server certificate the clients trust, and the title
// they send (150,50 due on 10 March 2025, issued 20 February, to the payer of the remittance tests).

#include <filesystem>
#include <string>
#include <vector>

#include "bankslips/Titulo.h"
#include "bankslips/tests/BancoTeste.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "engines/core/ssl/tests/TestCertificado.h"

namespace qv::boleto::teste {

// The folder holding cert.pem and key.pem of a 127.0.0.1 server; the clients trust that certificate.
inline std::string ServidorConfiavel(const std::string& nome, long serial) {
  const std::string pasta = ssltest::PastaTemp() + "/" + nome;
  std::filesystem::create_directories(pasta);
  const auto servidor = ssltest::ServidorLoopback(serial);
  ssltest::GravarArquivo(pasta + "/cert.pem", servidor.certPem);
  ssltest::GravarArquivo(pasta + "/key.pem", servidor.chavePem);
  dfe::TDFeHttpCurl::SetArquivoCA(pasta + "/cert.pem");
  return pasta;
}

// Each text of `tem` is in `texto` and none of `naoTem`.
inline void ConfereTrechos(const std::string& texto, const std::vector<std::string>& tem,
                           const std::vector<std::string>& naoTem) {
  SCOPED_TRACE(texto);
  for (const std::string& s : tem) EXPECT_NE(texto.find(s), std::string::npos) << s;
  for (const std::string& s : naoTem) EXPECT_EQ(texto.find(s), std::string::npos) << s;
}

inline void TituloEnviado(TTitulo& t) {
  t.SetVencimento(qv::data::Date(2025, 3, 10));
  t.DataDocumento = qv::data::Date(2025, 2, 20);
  t.SetValorDocumento(qv::data::Currency::FromDouble(150.50));
  PagadorTeste(t.Sacado);
  t.Sacado.Cidade = "Sao Paulo";
  t.Sacado.UF = "SP";
}

}  // namespace qv::boleto::teste
