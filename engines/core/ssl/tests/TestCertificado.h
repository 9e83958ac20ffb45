#pragma once

#include <functional>
#include <string>
#include <vector>

// Throw-away certificates made in the test, never kept in the repository.
namespace ssltest {

struct Certificado {
  std::string chavePem;
  std::string certPem;
  std::string certDer;
  std::string pfx;        // PKCS#12 (AES, the current default) protected by `senha`
  std::string pfxLegado;  // the same protected with the old RC2/3DES scheme
  std::string senha;
  std::string serial;     // upper-case hexadecimal
};

struct Opcoes {
  std::string subject = "/C=BR/O=EMPRESA TESTE LTDA/CN=EMPRESA TESTE LTDA:11222333000181";
  std::vector<std::string> extensoes;  // "subjectAltName=otherName:..." in OpenSSL's config syntax
  int bits = 2048;
  long serial = 0x1A2B3C;
  int diasValidade = 30;
  std::string senha = "segredo-teste";
  const Certificado* emissor = nullptr;  // self-signed when null
  std::string issuerSubjectOverride;
  // The PKCS#12's iterations of the key's and the certificates' encryption and of its MAC (0: OpenSSL's).
  int iteracoes = 0;
  int iteracoesMac = 0;
};

Certificado Gerar(const Opcoes& o = {});
// The shared one: generated once per run.
const Certificado& Padrao();
// A server certificate for 127.0.0.1, for the local fakes of the web services.
Certificado ServidorLoopback(long serial);

// A scratch folder under the build tree, unique to this test process.
std::string PastaTemp();
// The message of the exception f raises, or "(nada)".
std::string Mensagem(const std::function<void()>& f);

void GravarArquivo(const std::string& caminho, const std::string& conteudo);

}  // namespace ssltest
