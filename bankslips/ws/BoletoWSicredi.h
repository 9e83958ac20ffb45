#pragma once
// Sicredi's two slip APIs. The current one (REST/JSON under "/cobranca/boleto/v1", a token by password grant,
// the cooperative and post in headers): registration, the four changes, write-off, the day's settled list and
// the detail. The older e-commerce one (one path for both environments, a transaction key asked for every
// send with the master token): registration, instructions, write-off and the queries. Each with the reader
// of its answers.

#include <string>

#include "bankslips/ws/BoletoWSREST.h"

namespace qv::boleto {

class TBoletoW_Sicredi_APIV2 : public TBoletoWSREST {
 public:
  explicit TBoletoW_Sicredi_APIV2(TBoletoWS& ABoletoWS);
  std::string ClassName() const override { return "TBoletoW_Sicredi_APIV2"; }

  static constexpr const char* kHost = "https://api-parceiro.sicredi.com.br";

 protected:
  void DefinirContentType() override;
  void DefinirURL() override;
  void GerarHeader() override;
  void GerarDados() override;
  void DefinirAuthorization() override;
  std::string GerarTokenAutenticacao() override;
  void DefinirParamOAuth() override;

 private:
  std::string Inclusao() const;
  std::string Alteracao() const;
  // The change a title's occurrence asks for; anything else refused, worded for the step that found it.
  enum class Mudanca { Vencimento, Desconto, Juros, DataDesconto };
  Mudanca MudancaPedida(bool naURL) const;
};

class TRetornoEnvio_Sicredi_APIV2 : public TRetornoEnvioREST {
 public:
  using TRetornoEnvioREST::TRetornoEnvioREST;
  std::string ClassName() const override { return "TRetornoEnvio_Sicredi_APIV2"; }
  bool LerRetorno(TBoletoRetornoWS& ARetornoWS) override;
  bool LerListaRetorno() override;
};

class TBoletoW_Sicredi_APIECOMM : public TBoletoWSREST {
 public:
  explicit TBoletoW_Sicredi_APIECOMM(TBoletoWS& ABoletoWS);
  std::string ClassName() const override { return "TBoletoW_Sicredi_APIECOMM"; }

  static constexpr const char* kHost = "https://cobrancaonline.sicredi.com.br";
  static constexpr const char* kRaiz = "/sicredi-cobranca-ws-ecomm-api/ecomm/v1/boleto";

 protected:
  void DefinirContentType() override;
  void DefinirURL() override;
  void GerarHeader() override;
  void GerarDados() override;
  void DefinirAuthorization() override;
  std::string GerarTokenAutenticacao() override;

 private:
  std::string NossoNumero() const;
  std::string Inclusao() const;
  std::string Instrucao(bool baixa) const;
  std::string FiltroLista() const;
};

class TRetornoEnvio_Sicredi_APIECOMM : public TRetornoEnvioREST {
 public:
  using TRetornoEnvioREST::TRetornoEnvioREST;
  std::string ClassName() const override { return "TRetornoEnvio_Sicredi_APIECOMM"; }
  bool LerRetorno(TBoletoRetornoWS& ARetornoWS) override;
  bool LerListaRetorno() override;
};

}  // namespace qv::boleto
