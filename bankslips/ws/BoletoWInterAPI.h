#pragma once
// Banco Inter's charge API (REST/JSON with OAuth): version 2 ("boletos") for a plain slip, version 3
// ("cobrancas", a slip with a Pix charge) when the beneficiary's Pix indicator is on; registration (in
// version 3 followed by the detail of what was registered), write-off, detail and the paged list; and the
// reader of its answers.

#include <string>

#include "bankslips/ws/BoletoWSREST.h"

namespace qv::boleto {

class TBoletoW_Inter_API : public TBoletoWSREST {
 public:
  explicit TBoletoW_Inter_API(TBoletoWS& ABoletoWS);
  std::string ClassName() const override { return "TBoletoW_Inter_API"; }

  static constexpr const char* kServidor = "https://cdpj.partners.bancointer.com.br";

  bool Enviar() override;

 protected:
  void DefinirAuthorization() override;
  void DefinirContentType() override;
  void DefinirURL() override;
  void GerarHeader() override;
  void GerarDados() override;
  std::string GerarTokenAutenticacao() override;
  void DefinirParamOAuth() override;

 private:
  bool V3() const;
  std::string Inclusao() const;
  std::string Filtro() const;
  std::string CodigoSolicitacao() const;
};

class TRetornoEnvio_Inter_API : public TRetornoEnvioREST {
 public:
  using TRetornoEnvioREST::TRetornoEnvioREST;
  std::string ClassName() const override { return "TRetornoEnvio_Inter_API"; }
  bool LerRetorno(TBoletoRetornoWS& ARetornoWS) override;
  bool LerListaRetorno() override;
};

}  // namespace qv::boleto
