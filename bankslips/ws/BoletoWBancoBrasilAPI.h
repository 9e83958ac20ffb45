#pragma once
// Banco do Brasil's charging API (version 2 of its slip service, REST/JSON with OAuth): registration,
// change by occurrence, write-off, the detail of one slip, the filtered list, and the slip's Pix charge;
// and the reader of its answers and lists.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "bankslips/Enumeracoes.h"
#include "bankslips/ws/BoletoWSREST.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::boleto {

class TTitulo;

// The pieces of Banco do Brasil's slip JSON that the banks issuing through its API write the same way.
namespace bbjson {
// The species code: the table's, compared as written; any other text read as a number, 0 when none.
std::int64_t Especie(const std::string& especie);
// "DD.MM.YYYY".
std::string Data(qv::data::Date d);
// {"tipo": the kind's ordinal, "dataExpiracao", then "valor" for a fixed amount or "porcentagem" for a rate}.
nlohmann::ordered_json Desconto(TTipoDesconto tipo, qv::data::Date data, qv::data::Currency valor);
// The title's interest code as the kind (3 when it is no number).
std::int64_t TipoJuros(const TTitulo& t);
// {"tipo", then "valor" for kind 1 or "porcentagem" for kind 2}.
nlohmann::ordered_json Juros(const TTitulo& t);
}  // namespace bbjson

class TBoletoW_BancoBrasil_API : public TBoletoWSRESTJson {
 public:
  explicit TBoletoW_BancoBrasil_API(TBoletoWS& ABoletoWS);
  std::string ClassName() const override { return "TBoletoW_BancoBrasil_API"; }

  static constexpr const char* kProducao = "https://api.bb.com.br/cobrancas/v2";
  static constexpr const char* kHomologacao = "https://api.sandbox.bb.com.br/cobrancas/v2";
  static constexpr const char* kTokenProducao = "https://oauth.bb.com.br/oauth/token";
  static constexpr const char* kTokenHomologacao = "https://oauth.sandbox.bb.com.br/oauth/token";

 protected:
  void GerarDados() override;
  void DefinirURL() override;
  void DefinirParamOAuth() override;

 private:
  std::string Convenio() const;
  std::string NossoNumero() const;
  std::string Inclusao() const;
  std::string Alteracao() const;
  std::string Filtro() const;
};

class TRetornoEnvio_BancoBrasil_API : public TRetornoEnvioREST {
 public:
  using TRetornoEnvioREST::TRetornoEnvioREST;
  std::string ClassName() const override { return "TRetornoEnvio_BancoBrasil_API"; }
  bool LerRetorno(TBoletoRetornoWS& ARetornoWS) override;
  bool LerListaRetorno() override;
  // The corresponding own number of the bank's 20-character number: its last ten without leading zeros.
  static std::string TrataNossoNumero(const std::string& numero);
};

}  // namespace qv::boleto
