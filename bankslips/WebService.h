#pragma once
// The slip settings of the banks' web services: the certificate and HTTPS settings of the fiscal engine's
// facade, plus the environment, the operation of the next send, the interface version and the bank's own
// certificate files. Sending goes through the component's dispatcher, never through this object.

#include <memory>
#include <string>
#include <string_view>

#include "bankslips/Configuracoes.h"
#include "bankslips/Enumeracoes.h"
#include "engines/core/DFeConversao.h"
#include "engines/core/ssl/DFeSSL.h"

namespace qv::boleto {

class TWebService : public dfe::TDFeSSL {
 public:
  TWebService();

  dfeConversao::TpcnTipoAmbiente Ambiente = dfeConversao::taHomologacao;
  TOperacao Operacao = TOperacao::tpInclui;
  std::string VersaoDF = "1.2";
  std::string ArquivoCRT;
  std::string ArquivoKEY;
  const std::string& Certificado() const { return fCertificado; }
  // Content given replaces the file.
  void SetCertificado(std::string_view v);
  const std::string& ChavePrivada() const { return fChavePrivada; }
  void SetChavePrivada(std::string_view v);
  std::string TokenHomologacao;
  // The bank's address (scheme, host and port) in place of its own, for a gateway or a local stand-in; the
  // clients keep their paths. Empty: the bank's own address.
  std::string URLServidor;
  // The service user Caixa's requests name when the beneficiary gives none.
  std::string UsuarioServicoCaixa = "IKOUU66N";
  // The user key Banco do Brasil's registration service names when the beneficiary gives none (8 characters).
  std::string ChaveUsuarioBancoBrasil = "00000000";
  TBoletoWSFiltroConsulta Filtro;

  // Not for use: raises "Método Enviar não implementado no MotorBoleto!".
  void Enviar();

 private:
  std::string fCertificado;
  std::string fChavePrivada;
};

// The slip component's settings: its log and its web services.
class TConfiguracoes {
 public:
  TArquivos Arquivos;
  TWebService WebService;
};

}  // namespace qv::boleto
