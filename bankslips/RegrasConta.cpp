// The base's answers to an account: FEBRABAN's species and the engine's kinds by their ordinals, and how a
// title of the account takes its interest, discount, rebate and protest.
#include "bankslips/RegrasConta.h"

#include "bankslips/BancoClass.h"
#include "bankslips/Titulo.h"

namespace qv::boleto {

using qv::data::Currency;
using qv::data::Date;
using qv::data::Int128;
using enum TTipoOcorrencia;

namespace {

// One entry per value of an ordinal list: code = the position.
TCodigosConta Ordinais(std::initializer_list<const char*> nomes) {
  // Each code is the running index as text, so the order of the names is the data: {"VALOR FIXO",
  // "PERCENTUAL", "ISENTO"} gets "0", "1", "2", and a name inserted in the middle renumbers those
  // after it.
  TCodigosConta r;
  int i = 0;
  for (const char* n : nomes) r.emplace_back(std::to_string(i++), n);
  return r;
}

// The month's length is the distance between its first day and the next month's, so leap years
// need no case: February 2024 gives 29. December steps to January of the next year, as there is no
// month 13.
int DiasDoMes(Date d) {
  const Date primeiro(d.Ano(), d.Mes(), 1);
  const Date proximo = d.Mes() == 12 ? Date(d.Ano() + 1, 1, 1) : Date(d.Ano(), d.Mes() + 1, 1);
  return static_cast<int>(proximo.Serial() - primeiro.Serial());
}

}  // namespace

const TRegrasConta& RegrasContaPadrao() {
  // Built once, on the first call, and shared by reference afterwards; a variant copies it before
  // changing anything, as RegrasContaSimplesOuVinculada does.
  static const TRegrasConta r{
      .nome = "",
      .especies = {{"DM", "DUPLICATA MERCANTIL"},
                   {"DS", "DUPLICATA DE SERVIÇO"},
                   {"LC", "LETRA DE CÂMBIO"},
                   {"NP", "NOTA PROMISSÓRIA"},
                   {"NR", "NOTA PROMISSÓRIA RURAL"},
                   {"RC", "RECIBO"},
                   {"AP", "APÓLICE DE SEGURO"},
                   {"BDP", "BOLETO DE PROPOSTA"},
                   {"CH", "CHEQUE"},
                   {"ND", "NOTA PROMISSÓRIA DIRETA"}},
      .mora = Ordinais({"VALOR DIA", "TAXA MENSAL", "ISENTO", "VALOR MENSAL", "TAXA DIÁRIA"}),
      .multa = Ordinais({"VALOR FIXO", "PERCENTUAL", "ISENTO"}),
      .carteira = Ordinais({"SIMPLES", "REGISTRADA", "ELETRÔNICA"}),
      .desconto = Ordinais({"NÃO CONCEDER DESCONTO", "VALOR FIXO ATÉ DATA INFORMADA", "PERCENTUAL ATÉ DATA INFORMADA",
                            "VALOR ANTECIPAÇÃO DIA CORRIDO", "VALOR ANTECIPAÇÃO DIA ÚTIL",
                            "PERCENTUAL SOBRE VALOR NOMINAL DIA CORRIDO", "PERCENTUAL SOBRE VALOR NOMINAL DIA ÚTIL",
                            "CANCELAMENTO DESCONTO"}),
      .cobranca = Ordinais({"SIMPLES", "VINCULADA", "CAUCIONADA", "DESCONTADA", "VENDOR", "DIRETA",
                            "SIMPLES RAP COM REG", "CAUCIONADA RAP COM REG", "DIRETA ESPECIAL"}),
      .movimentos = {{"00", "", toRemessaRegistrar},
                     {"01", "", toRemessaRegistrar},
                     {"02", "", toRemessaBaixar},
                     {"04", "", toRemessaConcederAbatimento},
                     {"05", "", toRemessaCancelarAbatimento},
                     {"06", "", toRemessaAlterarVencimento},
                     {"07", "", toRemessaConcederDesconto},
                     {"08", "", toRemessaCancelarDesconto},
                     {"09", "", toRemessaProtestar},
                     {"10", "", toRemessaCancelarInstrucaoProtestoBaixa},
                     {"11", "", toRemessaCancelarInstrucaoProtesto},
                     {"13", "", toRemessaDispensarJuros},
                     {"31", "", toRemessaAlterarNomeEnderecoSacado}},
      .listaOcorrenciasDoMotor = true,
      // The wallet goes into the slip's barcode and the remittance as the bank gave it to the agreement.
      .infCarteira = "Carteira de cobrança do convênio, como o banco a informou (ex.: 17)",
      .infDesconto = "Valor do desconto que deverá ser concedido.",
      .infMulta = "Pena pecuniária, a ser aplicada pelo atraso do pagamento do título de cobrança.",
      .infMora = "Percentual cobrado sobre o valor da dívida aumentando o montante inicial após vencimento.",
  };
  return r;
}

const TRegrasConta& RegrasContaSimplesOuVinculada() {
  static const TRegrasConta r = [] {
    TRegrasConta c = RegrasContaPadrao();
    // Keeps the first two entries of the base's list, codes "0" and "1", so it relies on their
    // order there.
    c.cobranca.resize(2);  // SIMPLES, VINCULADA
    return c;
  }();
  return r;
}

Currency PercentualAbnt(Currency taxa, Currency valor) {
  // Both raw values carry the scale kEscala, hence its square in the divisor, and 100 turns the
  // percentage into a fraction: 2 % of 150.00 is 3.00. Widening one factor to Int128 before
  // multiplying keeps the product from overflowing 64 bits.
  return Currency::ArredondaAbnt(static_cast<Int128>(taxa.Raw()) * valor.Raw(),
                                 static_cast<Int128>(Currency::kEscala) * Currency::kEscala * 100);
}

Currency TaxaMensalPorDia(Currency taxa, Currency valor, Date mes) {
  // The days go into the divisor rather than dividing an already rounded monthly amount, which
  // would round twice: 3 % of 1000.00 is 1.00 a day in a 30-day month.
  return Currency::ArredondaAbnt(static_cast<Int128>(valor.Raw()) * taxa.Raw(),
                                 static_cast<Int128>(Currency::kEscala) * Currency::kEscala * 100 * DiasDoMes(mes));
}

const TRegrasConta& TBancoClass::RegrasConta(bool) const { return RegrasContaPadrao(); }

std::string TBancoClass::ModalidadePadraoConta() const { return {}; }

void TBancoClass::PreencherTituloConta(TTitulo& t, const TContaTitulo& c) const {
  const Date vencimento = t.Vencimento();
  const auto ocorrencia = t.OcorrenciaOriginal.Tipo;
  t.DataMoraJuros = vencimento.AddDias(1);
  // The discount, rebate and protest dates are set only for the movement that asks for each; for
  // another movement they are cleared, whatever the title held.
  t.DataDesconto = ocorrencia == toRemessaConcederDesconto ? vencimento.AddDias(c.diasDesconto) : Date();
  t.DataAbatimento = ocorrencia == toRemessaConcederAbatimento ? vencimento : Date();
  t.SetDataProtesto(ocorrencia == toRemessaProtestar ? vencimento.AddDias(c.diasProtesto) : Date());
  if (!t.DataBaixa.IsZero()) t.Instrucao2 = "1";
  t.SetTotalParcelas(c.parcelas);
  t.SetParcela(c.parcela);

  // The engine's kinds: 0 an amount a day, 1 a monthly rate (kept per day, unrounded), 2 none, 3 and 4 a rate.
  // Each becomes an amount a day, or none: the bank's codes for the two.
  Currency mora;
  bool moraDiaria = false;
  // A missing code counts as 0, an amount a day. Code 2 and unknown codes leave `mora` at zero,
  // which CodigoMoraConta turns into no interest.
  switch (c.codigoMora.value_or(0)) {
    case 0: mora = c.juros; break;
    case 1: moraDiaria = true; mora = PercentualAbnt(c.juros, t.ValorDocumento()); break;
    case 3:
    case 4: mora = PercentualAbnt(c.juros, t.ValorDocumento()); break;
    default: break;
  }
  // The division is done on the double, so the daily share keeps its fraction: 2 % a month of
  // 100.00 is 2.00, kept as 0.0666... a day. It divides by a fixed 30, unlike TaxaMensalPorDia,
  // which counts the month's days.
  t.ValorMoraJuros = moraDiaria && mora > 0 ? mora.ToDouble() / 30 : mora.ToDouble();
  // Must come last: it decides from the ValorMoraJuros just set and may clear the DataMoraJuros
  // set above.
  CodigoMoraConta(t);
}

void TBancoClass::CodigoMoraConta(TTitulo& t) const {
  const bool isento = t.ValorMoraJuros <= 0;
  t.CodigoMoraJuros = isento ? TCodigoJuros::cjIsento : TCodigoJuros::cjValorDia;
  // No interest runs from no date (FEBRABAN's C024 zeros): a layout that writes the interest where a date is
  // given (Banrisul's 240) writes none.
  if (isento) t.DataMoraJuros = Date();
  t.SetCodigoMora(isento ? CodigoMoraIsento : CodigoMoraValorDia);
}

void TBancoClass::MultaEDescontoConta(TTitulo& t, const TContaTitulo& c, int maxMulta,
                                          bool descontoPeloCodigo) const {
  // The setting counts from 1 and the enumeration from 0, so 2 becomes ordinal 1. A missing code
  // is taken as 1, and `maxMulta` is the highest code the calling bank accepts.
  const auto multa = c.codigoMulta.value_or(1);
  if (multa < 1 || multa > maxMulta) throw EConfiguracaoConta("Identificação da multa", std::to_string(multa));
  t.CodigoMulta = static_cast<TCodigoMulta>(multa - 1);
  // Drops any rebate the title held, including a date given by PreencherTituloConta.
  t.DataAbatimento = Date();
  t.ValorAbatimento = Currency();

  const auto desconto = c.codigoDesconto.value_or(0);
  // Either the code alone decides, even with a zero amount, or a positive amount does, whatever
  // the code.
  const bool aplica = descontoPeloCodigo ? desconto >= 1 : c.desconto > 0;
  if (aplica) {
    // Checked only when a discount applies; code 0 gets this far only where the amount decides.
    if (desconto < 0 || desconto > 2) throw EConfiguracaoConta("Identificação do desconto", std::to_string(desconto));
    t.CodigoDesconto = static_cast<TCodigoDesconto>(desconto);
    // Counted from the processing date, not from the due date as in PreencherTituloConta.
    t.DataDesconto = t.DataProcessamento.AddDias(c.diasDesconto);
    t.ValorDesconto = c.desconto;
  } else if (descontoPeloCodigo) {
    // Clears the discount only where the code decides; where the amount decides and is not
    // positive, the title's discount fields stay as they were.
    t.CodigoDesconto = TCodigoDesconto::cdSemDesconto;
    t.DataDesconto = Date();
    t.ValorDesconto = Currency();
  }
}

}  // namespace qv::boleto
