#pragma once
// The deployment's settings behind the configuration: the defaults of the mail and tax-audit
// accounts, the tax number of the vendor's own company with the prefix its e-commerce order
// statuses carry, and the key that protects the secrets of
// the configuration rows. Nothing of this is built in: the program entry loads them from
// Conf/Servicos.ini, section [Configuracao] (readable by its owner only); tests set them.

#include <filesystem>
#include <string>

namespace qv::app {

struct PadroesConfiguracao {
  std::string emailServidor;       // EmailServidor: default SMTP host of a company's mail section
  std::string emailUsuario;        // EmailUsuario: placeholder account address
  std::string imendesLogin;        // ImendesLogin: the tax-audit service account
  std::string imendesSenha;        // ImendesSenha
  std::string cnpjEmpresaPropria;  // CnpjEmpresaPropria: the vendor's own company (NFC-e test default)
  std::string cnpjEmpresaTeste;    // CnpjEmpresaTeste: the vendor's test company, offered in its place
  // PrefixoStatusEcommerce: put before the e-commerce order statuses' names of the vendor's own
  // company, as is ("QUORVANE -" gives "QUORVANE -Aprovado")
  std::string prefixoStatusEcommerce;
  std::string chaveSegredos;       // ChaveSegredos: protects passwords and tokens at rest

  // Missing file or keys leave the values empty.
  static PadroesConfiguracao DoArquivo(const std::filesystem::path& arquivo);
};

void SetPadroesConfiguracao(PadroesConfiguracao p);
PadroesConfiguracao PadroesConfiguracaoAtual();

}  // namespace qv::app
