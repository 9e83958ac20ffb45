#pragma once
// What a bank asks of the account that issues its slips: the code lists its slip settings offer, the hints of
// their help icons, the remittance movements it takes, and the settings a title of the account is filled by.
// Each bank class answers by TBancoClass::RegrasConta and PreencherTituloConta; the base's are FEBRABAN's
// lists and the engine's own kinds, which most banks take.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bankslips/CodigoBarras.h"
#include "bankslips/Enumeracoes.h"
#include "platform/data/Currency.h"

namespace qv::boleto {

// (code, description) pairs in the order a list shows them.
using TCodigosConta = std::vector<std::pair<std::string, std::string>>;

// One remittance movement a bank takes: its configured code, its text, the engine occurrence it becomes and
// whether the settings list offers it.
struct TMovimentoConta {
  std::string codigo;
  std::string descricao;
  TTipoOcorrencia tipo;
  bool listado = true;
};

struct TRegrasConta {
  const char* nome = "";  // the bank as messages name it
  TCodigosConta especies, mora, multa, carteira, desconto, cobranca;
  std::vector<TMovimentoConta> movimentos;
  // The base reads the movement code as text ("01" is not "1"); a bank of its own list as a number.
  bool movimentoNumerico = false;
  // A code outside the table: most banks register the title; one that refuses it says so.
  bool recusaMovimentoDesconhecido = false;
  // The base offers every remittance occurrence of the engine; a bank its own listed movements.
  bool listaOcorrenciasDoMotor = false;
  // The slip's wallet is the account's wallet kind, not its wallet code.
  bool carteiraDoTipoCarteira = false;
  // A title's own nosso número goes to the bank zero-filled to the bank's width (the title keeps it as stored).
  bool nossoNumeroNaLargura = false;
  std::string infCarteira, infDesconto, infMulta, infMora;
};

// The account's settings a bank's rules read for one title, besides what the title already holds (its due
// date, face value, processing date and movement). A code that is not a whole number is nullopt.
struct TContaTitulo {
  std::optional<std::int64_t> codigoMora, codigoMulta, codigoDesconto;
  qv::data::Currency juros;     // the interest setting: an amount a day or a rate, as the code says
  qv::data::Currency desconto;  // the discount's amount
  int diasDesconto = 0, diasProtesto = 0;
  int parcelas = 0, parcela = 0;
  // The account writes CNAB 240 (else 400).
  bool layout240 = false;
};

// A setting the bank cannot take, named as the settings window names it: "Configuração do boleto inválida: " +
// the setting + " = " + the value.
class EConfiguracaoConta : public EBoletoException {
 public:
  EConfiguracaoConta(const std::string& legenda, const std::string& valor)
      : EBoletoException("Configuração do boleto inválida: " + legenda + " = " + valor) {}
};

// The base's lists and hints (FEBRABAN's species, the engine's kinds by their ordinals), which a bank's own
// table starts from.
const TRegrasConta& RegrasContaPadrao();
// The base's, for a bank whose remittance codes only the simple and the linked collection (Bradesco's rule as
// Safra and Rendimento take it): the other characteristics are not offered.
const TRegrasConta& RegrasContaSimplesOuVinculada();

// The fine's kinds as a bank that writes them out describes them.
inline constexpr const char* kMultaValorFixo = "Valor fixo - Indica que o Valor da Multa contém o valor em reais";
inline constexpr const char* kMultaPercentual =
    "Percentual - Indica que o campo Valor da Multa contém a taxa a ser aplicada sobre o valor nominal do título.";

// rate % of an amount, rounded once by the ABNT rule.
qv::data::Currency PercentualAbnt(qv::data::Currency taxa, qv::data::Currency valor);
// A monthly rate % of an amount spread over the days of `mes`'s month, rounded once by the ABNT rule.
qv::data::Currency TaxaMensalPorDia(qv::data::Currency taxa, qv::data::Currency valor, qv::data::Date mes);

}  // namespace qv::boleto
