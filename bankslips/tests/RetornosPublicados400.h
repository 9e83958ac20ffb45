#pragma once
// The CNAB 400 return detail of every bank the factory builds, written down once from each bank's published
// return layout, knowing nothing of the readers' tables: where the detail (type 1, or AILOS's 7) carries the
// title's own number and document, its dates, its face value and every amount the bank reports (the bank's
// tariff, the other expenses, IOF, rebate, discount, the amount received and, where the layout gives it apart,
// the amount paid, the interest and the other credits). A return is built from a bank's list with a value of
// its own in each field, every other column filled with nines, and what the bank's reader makes of it is
// checked field by field: each field its columns' value, and nothing where the layout gives nothing.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bankslips/Titulo.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::boleto::teste::publicado400 {

// What of the title a field of the detail carries.
enum class Campo : std::uint8_t {
  SeuNumero, NumeroDocumento, DataOcorrencia, Vencimento, ValorDocumento, ValorDespesaCobranca, ValorOutrasDespesas,
  ValorIOF, ValorAbatimento, ValorDesconto, ValorPago, ValorRecebido, ValorMoraJuros, ValorOutrosCreditos, DataCredito,
  // Columns the layout fixes (`texto`), for a reader that reads a field only when they say so.
  Constante
};
inline constexpr Campo kCampos[] = {Campo::SeuNumero,      Campo::NumeroDocumento,   Campo::DataOcorrencia,
                                    Campo::Vencimento,     Campo::ValorDocumento,    Campo::ValorDespesaCobranca,
                                    Campo::ValorOutrasDespesas, Campo::ValorIOF,     Campo::ValorAbatimento,
                                    Campo::ValorDesconto,  Campo::ValorPago,         Campo::ValorRecebido,
                                    Campo::ValorMoraJuros, Campo::ValorOutrosCreditos, Campo::DataCredito};

inline std::string_view Nome(Campo c) {
  switch (c) {
    case Campo::SeuNumero: return "SeuNumero";
    case Campo::NumeroDocumento: return "NumeroDocumento";
    case Campo::DataOcorrencia: return "DataOcorrencia";
    case Campo::Vencimento: return "Vencimento";
    case Campo::ValorDocumento: return "ValorDocumento";
    case Campo::ValorDespesaCobranca: return "ValorDespesaCobranca (tarifa)";
    case Campo::ValorOutrasDespesas: return "ValorOutrasDespesas";
    case Campo::ValorIOF: return "ValorIOF";
    case Campo::ValorAbatimento: return "ValorAbatimento";
    case Campo::ValorDesconto: return "ValorDesconto";
    case Campo::ValorPago: return "ValorPago";
    case Campo::ValorRecebido: return "ValorRecebido";
    case Campo::ValorMoraJuros: return "ValorMoraJuros";
    case Campo::ValorOutrosCreditos: return "ValorOutrosCreditos";
    case Campo::DataCredito: return "DataCredito";
    case Campo::Constante: return "constante";
  }
  return {};
}

// A field: its columns; a date is ddmmyy in six columns, ddmmyyyy in eight, or year first where `anoPrimeiro`.
struct Coluna {
  Campo campo;
  int de, ate;
  std::string_view texto = {};
  bool anoPrimeiro = false;
};

// What a layout makes of its fields beyond their columns.
enum class Regra : std::uint8_t {
  Nenhuma,
  RecebidoPagoMenosTarifa,  // the amount received is the amount paid less the bank's tariff
  RecebidoPagoMaisJuros,    // the amount received is the amount paid plus the interest
  CreditoNaOcorrencia,      // the credit's date is the occurrence's
};

struct Leiaute {
  std::string_view classe;  // the bank class (the factory's name of it)
  std::string_view fonte;   // the bank's layout the columns are written from
  std::vector<Coluna> colunas;
  char registro = '1';  // the detail's record type
  std::vector<Regra> regras = {};
  // The header's bank number where the bank's return files carry one of their own (0: the bank's).
  int bancoNoHeader = 0;
  // What the header carries that the bank's reader takes (the agreement that picks the detail's layout, the
  // beneficiary's account a reader requires), as constants.
  std::vector<Coluna> header = {};
};

using C = Campo;

// The CNAB 400 return detail most banks' layouts share (FEBRABAN's CNAB 400 frame as each bank's manual fills it):
// own number 038-062, occurrence date 111-116, document 117-126, due date 147-152, face value 153-165, the
// bank's tariff 176-188, other expenses 189-201, IOF 215-227, rebate 228-240, discount 241-253, the amount paid
// 254-266 (received and paid alike), interest 267-279, other credits 280-292, credit date 296-301.
inline std::vector<Coluna> Comum(bool pago = true, bool outrasDespesas = true, bool outrosCreditos = true,
                                 bool iof = true) {
  std::vector<Coluna> r = {{C::SeuNumero, 38, 62},       {C::DataOcorrencia, 111, 116},
                           {C::NumeroDocumento, 117, 126}, {C::Vencimento, 147, 152},
                           {C::ValorDocumento, 153, 165},  {C::ValorDespesaCobranca, 176, 188},
                           {C::ValorAbatimento, 228, 240}, {C::ValorDesconto, 241, 253},
                           {C::ValorRecebido, 254, 266},   {C::ValorMoraJuros, 267, 279},
                           {C::DataCredito, 296, 301}};
  if (pago) r.push_back({C::ValorPago, 254, 266});
  if (outrasDespesas) r.push_back({C::ValorOutrasDespesas, 189, 201});
  if (outrosCreditos) r.push_back({C::ValorOutrosCreditos, 280, 292});
  if (iof) r.push_back({C::ValorIOF, 215, 227});
  return r;
}

// Banco do Brasil's readers (and those that follow them) for an agreement of seven characters: the own number
// one column later, the tariff in seven columns, the credit's date at 176-181.
inline std::vector<Coluna> BancoDoBrasil(int seuNumero) {
  return {{C::SeuNumero, seuNumero, seuNumero + 24}, {C::DataOcorrencia, 111, 116}, {C::NumeroDocumento, 117, 126},
          {C::Vencimento, 147, 152},       {C::ValorDocumento, 153, 165},  {C::ValorIOF, 215, 227},
          {C::ValorAbatimento, 228, 240},  {C::ValorDesconto, 241, 253},   {C::ValorRecebido, 254, 266},
          {C::ValorMoraJuros, 267, 279},   {C::ValorOutrosCreditos, 280, 292}, {C::ValorDespesaCobranca, 182, 188},
          {C::ValorOutrasDespesas, 189, 201}, {C::DataCredito, 176, 181}};
}

// The banks' CNAB 400 return details. The test's beneficiary has an agreement of seven characters (CrediSIS's,
// six), which picks between the two detail layouts of Banco do Brasil and of the readers that follow it.
inline const std::vector<Leiaute>& Leiautes() {
  static const std::vector<Leiaute> l = {
      {"TBancoBrasil", "Banco do Brasil, CNAB 400 de retorno, convênio de 7 posições (registro 7)", BancoDoBrasil(39),
       '7', {}, 0, {{C::Constante, 150, 156, "1234567"}}},
      {"TBancoPenseBank", "Banco do Brasil, CNAB 400 de retorno, convênio de 7 posições (registro 7)",
       BancoDoBrasil(39), '7', {}, 0, {{C::Constante, 150, 156, "1234567"}}},
      {"TBancoAmazonia", "Banco da Amazônia: o leiaute do Banco do Brasil, convênio de 7 posições", BancoDoBrasil(39), '7'},
      {"TBancoCredisis", "CrediSIS: o leiaute do Banco do Brasil, convênio de até 6 posições", BancoDoBrasil(38)},
      {"TBancoSantander", "Santander, CNAB 400 de retorno",
       {{C::SeuNumero, 38, 62}, {C::DataOcorrencia, 111, 116}, {C::NumeroDocumento, 117, 126},
        {C::Vencimento, 147, 152}, {C::ValorDocumento, 153, 165}, {C::ValorDespesaCobranca, 176, 188},
        {C::ValorOutrasDespesas, 189, 201}, {C::ValorMoraJuros, 202, 214}, {C::ValorIOF, 215, 227},
        {C::ValorAbatimento, 228, 240}, {C::ValorDesconto, 241, 253}, {C::ValorRecebido, 254, 266},
        {C::ValorMoraJuros, 267, 279}, {C::ValorOutrosCreditos, 280, 292}, {C::DataCredito, 296, 301}}},
      {"TBancoSofisaSantander", "Sofisa através do Santander, CNAB 400 de retorno",
       {{C::SeuNumero, 38, 62}, {C::DataOcorrencia, 111, 116}, {C::NumeroDocumento, 117, 126},
        {C::Vencimento, 147, 152}, {C::ValorDocumento, 153, 165}, {C::ValorDespesaCobranca, 176, 188},
        {C::ValorIOF, 215, 227}, {C::ValorAbatimento, 228, 240}, {C::ValorDesconto, 241, 253},
        {C::ValorRecebido, 254, 266}, {C::ValorMoraJuros, 267, 279}, {C::DataCredito, 386, 391}}},
      {"TCaixaEconomica", "Caixa Econômica Federal, CNAB 400 de retorno (SIGCB)",
       {{C::Constante, 57, 58, "14"}, {C::SeuNumero, 32, 56}, {C::DataOcorrencia, 111, 116}, {C::NumeroDocumento, 117, 126},
        {C::Vencimento, 147, 152}, {C::ValorDocumento, 153, 165}, {C::ValorDespesaCobranca, 176, 188},
        {C::ValorIOF, 215, 227}, {C::ValorAbatimento, 228, 240}, {C::ValorDesconto, 241, 253},
        {C::ValorRecebido, 254, 266}, {C::ValorMoraJuros, 267, 279}, {C::ValorOutrosCreditos, 280, 292},
        {C::DataCredito, 294, 299}}},
      {"TCaixaEconomicaSICOB", "Caixa Econômica Federal, CNAB 400 de retorno (SICOB)",
       {{C::SeuNumero, 39, 63}, {C::DataOcorrencia, 111, 116}, {C::NumeroDocumento, 117, 126},
        {C::Vencimento, 147, 152}, {C::ValorDocumento, 153, 165}, {C::ValorIOF, 215, 227},
        {C::ValorAbatimento, 228, 240}, {C::ValorDesconto, 241, 253}, {C::ValorRecebido, 254, 266},
        {C::ValorMoraJuros, 267, 279}, {C::ValorOutrosCreditos, 280, 292}, {C::ValorDespesaCobranca, 182, 188},
        {C::ValorOutrasDespesas, 189, 201}, {C::Constante, 176, 181, "130325"}, {C::DataCredito, 294, 299}}},
      {"TBancoBradesco", "Bradesco, CNAB 400 de retorno", Comum()},
      {"TBancoAthenaBradesco", "Bradesco, CNAB 400 de retorno", Comum()},
      {"TBancoQITechSCD", "Bradesco, CNAB 400 de retorno", Comum()},
      {"TBancoUY3", "Bradesco, CNAB 400 de retorno", Comum()},
      {"TBancoBocomBBM", "Bradesco, CNAB 400 de retorno (BOCOM BBM, banco 107)", Comum()},
      {"TBancoBic", "Bradesco, CNAB 400 de retorno (Bic)", Comum()},
      {"TBancoBradescoMoneyPlus", "Bradesco, CNAB 400 de retorno (MoneyPlus)", Comum()},
      {"TBancoMercantil", "Banco Mercantil, CNAB 400 de retorno", Comum()},
      {"TBancoCitiBank", "Citibank, CNAB 400 de retorno", Comum()},
      {"TBancoUnicredRS", "Unicred, CNAB 400 de retorno", Comum()},
      {"TBancoUnicredSC", "Unicred SC através do Bradesco, CNAB 400 de retorno", Comum()},
      {"TBancoAlfa", "Banco Alfa, CNAB 400 de retorno", Comum()},
      {"TBancoItau", "Itaú, CNAB 400 de retorno", Comum(false, false)},
      {"TBancoSofisaItau", "Sofisa através do Itaú: o leiaute do Itaú", Comum(false, false)},
      {"DAZUvEvariZidarar", "Sicredi, CNAB 400 de retorno (carteira 1)",
       {{C::Constante, 14, 14, "1"}, {C::SeuNumero, 117, 126}, {C::NumeroDocumento, 117, 126},
        {C::DataOcorrencia, 111, 116}, {C::Vencimento, 147, 152}, {C::ValorDocumento, 153, 165},
        {C::ValorDespesaCobranca, 176, 188}, {C::ValorOutrasDespesas, 189, 201}, {C::ValorAbatimento, 228, 240},
        {C::ValorDesconto, 241, 253}, {C::ValorRecebido, 254, 266}, {C::ValorMoraJuros, 267, 279},
        {C::ValorOutrosCreditos, 280, 292}, {C::DataCredito, 329, 336, {}, true}}},
      {"TBancoob", "Sicoob, CNAB 400 de retorno",
       {{C::SeuNumero, 38, 62}, {C::NumeroDocumento, 117, 126}, {C::DataOcorrencia, 111, 116},
        {C::Vencimento, 147, 152}, {C::ValorDocumento, 153, 165}, {C::ValorIOF, 215, 227},
        {C::ValorAbatimento, 228, 240}, {C::ValorDesconto, 241, 253}, {C::ValorMoraJuros, 267, 279},
        {C::ValorOutrosCreditos, 280, 292}, {C::ValorRecebido, 254, 266}, {C::ValorDespesaCobranca, 182, 188},
        {C::ValorOutrasDespesas, 189, 201}, {C::DataCredito, 176, 181}}},
      {"TBanrisul", "Banrisul, CNAB 400 de retorno", Comum(false, true, true, false)},
      {"TBancoBanestes", "Banestes, CNAB 400 de retorno",
       {{C::SeuNumero, 38, 62}, {C::NumeroDocumento, 117, 126}, {C::DataOcorrencia, 111, 116},
        {C::Vencimento, 147, 152}, {C::ValorDocumento, 156, 165}, {C::ValorIOF, 215, 227},
        {C::ValorAbatimento, 228, 240}, {C::ValorDesconto, 241, 253}, {C::ValorPago, 254, 266},
        {C::ValorMoraJuros, 267, 279}, {C::ValorOutrosCreditos, 280, 292}, {C::ValorDespesaCobranca, 176, 188}},
       '1', {Regra::RecebidoPagoMenosTarifa, Regra::CreditoNaOcorrencia}},
      {"TBancoBanese", "Banese, CNAB 400 de retorno",
       {{C::SeuNumero, 38, 62}, {C::DataOcorrencia, 111, 116}, {C::NumeroDocumento, 117, 126},
        {C::Vencimento, 147, 152}, {C::ValorDocumento, 156, 165}, {C::ValorDespesaCobranca, 176, 188},
        {C::ValorIOF, 215, 227}, {C::ValorAbatimento, 228, 240}, {C::ValorDesconto, 241, 253},
        {C::ValorRecebido, 254, 266}, {C::ValorMoraJuros, 267, 279}, {C::ValorOutrosCreditos, 280, 292}},
       '1', {Regra::CreditoNaOcorrencia}},
      {"TBancoHSBC", "HSBC, CNAB 400 de retorno (cobrança que não é CNR)",
       {{C::SeuNumero, 38, 62}, {C::NumeroDocumento, 117, 126}, {C::DataOcorrencia, 111, 116},
        {C::Vencimento, 147, 152}, {C::ValorDocumento, 153, 165}, {C::ValorAbatimento, 228, 240},
        {C::ValorDesconto, 241, 253}, {C::ValorRecebido, 254, 266}, {C::ValorMoraJuros, 267, 279},
        {C::ValorDespesaCobranca, 176, 188}}},
      {"TBancoNordeste", "Banco do Nordeste, CNAB 400 de retorno", Comum(false, true, false)},
      {"TBancoBRB", "BRB, retorno de 400 posições",
       {{C::SeuNumero, 93, 105}, {C::DataOcorrencia, 111, 118}, {C::NumeroDocumento, 129, 140},
        {C::Vencimento, 149, 156}, {C::ValorDocumento, 157, 169}, {C::ValorDespesaCobranca, 180, 192},
        {C::ValorMoraJuros, 206, 218}, {C::ValorIOF, 219, 231}, {C::ValorAbatimento, 232, 244},
        {C::ValorDesconto, 245, 257}, {C::ValorRecebido, 258, 270}, {C::ValorOutrosCreditos, 284, 296}}},
      {"TBancoBradescoSICOOB", "Sicoob através do Bradesco, CNAB 400 de retorno (banco 756)", Comum(false), '1', {},
       756},
      {"TBancoSafra", "Safra, CNAB 400 de retorno", Comum(false)},
      {"TBancoSafraBradesco", "Safra através do Bradesco, CNAB 400 de retorno (banco 422)", Comum(false), '1', {}, 422},
      {"TBancoBrasilSICOOB", "Sicoob através do Banco do Brasil: o retorno CNAB 400 comum", Comum()},
      {"TBancoCecred", "AILOS, CNAB 400 de retorno (registro 7)",
       {{C::SeuNumero, 39, 63}, {C::NumeroDocumento, 117, 126}, {C::DataOcorrencia, 111, 116},
        {C::Vencimento, 147, 152}, {C::ValorDocumento, 153, 165}, {C::ValorIOF, 215, 227},
        {C::ValorAbatimento, 228, 240}, {C::ValorDesconto, 241, 253}, {C::ValorRecebido, 306, 318},
        {C::ValorMoraJuros, 267, 279}, {C::ValorOutrosCreditos, 280, 292}, {C::ValorDespesaCobranca, 182, 188},
        {C::ValorOutrasDespesas, 189, 201}, {C::DataCredito, 176, 181}},
       '7', {}, 0, {{C::Constante, 27, 40, "12345000123456"}}},
      {"TUniprime", "Uniprime, CNAB 400 de retorno", Comum(false)},
      {"TBancoCresolSCRS", "Cresol SC/RS: o leiaute da Uniprime", Comum(false)},
      {"TBancoCresol", "Cresol: o leiaute da Cresol SC/RS", Comum(false)},
      {"TUniprimeNortePR", "Sisprime, CNAB 400 de retorno", Comum(false)},
      {"TBancoUnicredES", "Unicred do Brasil, CNAB 400 de retorno",
       {{C::SeuNumero, 280, 305}, {C::NumeroDocumento, 117, 126}, {C::DataOcorrencia, 111, 116},
        {C::Vencimento, 147, 152}, {C::ValorDocumento, 153, 165}, {C::ValorAbatimento, 228, 240},
        {C::ValorDesconto, 241, 253}, {C::ValorPago, 254, 266}, {C::ValorMoraJuros, 267, 279},
        {C::ValorRecebido, 306, 318}, {C::ValorDespesaCobranca, 182, 188}, {C::DataCredito, 176, 181}}},
      {"TBancoABCBrasil", "Banco ABC Brasil, CNAB 400 de retorno",
       {{C::SeuNumero, 38, 62}, {C::NumeroDocumento, 117, 126}, {C::DataOcorrencia, 111, 116},
        {C::Vencimento, 147, 152}, {C::ValorDocumento, 153, 165}, {C::ValorDespesaCobranca, 176, 188},
        {C::ValorIOF, 215, 227}, {C::ValorAbatimento, 228, 240}, {C::ValorDesconto, 241, 253},
        {C::ValorRecebido, 254, 266}, {C::ValorMoraJuros, 267, 279}, {C::DataCredito, 386, 391}}},
      {"TBancoDaycoval", "Daycoval, CNAB 400 de retorno",
       {{C::SeuNumero, 38, 62}, {C::NumeroDocumento, 117, 126}, {C::DataOcorrencia, 111, 116},
        {C::Vencimento, 147, 152}, {C::ValorDocumento, 153, 165}, {C::ValorIOF, 215, 227},
        {C::ValorAbatimento, 228, 240}, {C::ValorDesconto, 241, 253}, {C::ValorMoraJuros, 267, 279},
        {C::ValorRecebido, 254, 266}, {C::ValorDespesaCobranca, 176, 188}}},
      {"TBancoPine", "Banco Pine, CNAB 400 de retorno",
       {{C::NumeroDocumento, 38, 62}, {C::SeuNumero, 117, 126}, {C::ValorDocumento, 153, 165},
        {C::ValorAbatimento, 228, 240}, {C::ValorDesconto, 241, 253}, {C::ValorPago, 254, 266},
        {C::ValorMoraJuros, 267, 279}, {C::Vencimento, 147, 152}, {C::DataCredito, 386, 391},
        {C::DataOcorrencia, 111, 116}},
       '1', {Regra::RecebidoPagoMaisJuros}, 643},
      {"TBancoPineBradesco", "Banco Pine através do Bradesco: o leiaute do Banco Pine",
       {{C::NumeroDocumento, 38, 62}, {C::SeuNumero, 117, 126}, {C::ValorDocumento, 153, 165},
        {C::ValorAbatimento, 228, 240}, {C::ValorDesconto, 241, 253}, {C::ValorPago, 254, 266},
        {C::ValorMoraJuros, 267, 279}, {C::Vencimento, 147, 152}, {C::DataCredito, 386, 391},
        {C::DataOcorrencia, 111, 116}},
       '1', {Regra::RecebidoPagoMaisJuros}, 643},
      {"TBancoC6", "C6 Bank, CNAB 400 de retorno",
       {{C::SeuNumero, 38, 62}, {C::NumeroDocumento, 117, 126}, {C::DataOcorrencia, 111, 116},
        {C::Vencimento, 147, 152}, {C::ValorDocumento, 153, 165}, {C::ValorDespesaCobranca, 176, 188},
        {C::ValorAbatimento, 228, 240}, {C::ValorDesconto, 241, 253}, {C::ValorRecebido, 254, 266},
        {C::ValorMoraJuros, 267, 279}, {C::ValorOutrosCreditos, 280, 292}, {C::DataCredito, 296, 301}}},
      {"TBancoRendimento", "Banco Rendimento, CNAB 400 de retorno", Comum(false, false)},
      {"TBancoInter", "Banco Inter, CNAB 400 de retorno",
       {{C::SeuNumero, 38, 62}, {C::DataOcorrencia, 92, 97}, {C::NumeroDocumento, 98, 107},
        {C::Vencimento, 119, 124}, {C::ValorDocumento, 125, 137}, {C::ValorRecebido, 160, 172},
        {C::DataCredito, 173, 178}}},
      {"TBancoBS2", "BS2, CNAB 400 de retorno",
       {{C::DataCredito, 81, 88}, {C::DataOcorrencia, 112, 119}, {C::SeuNumero, 120, 129},
        {C::NumeroDocumento, 120, 129}, {C::Vencimento, 146, 153}, {C::ValorDocumento, 154, 166},
        {C::ValorRecebido, 253, 265}}},
      {"TBancoOriginal", "Banco Original, CNAB 400 de retorno",
       {{C::SeuNumero, 117, 126}, {C::NumeroDocumento, 38, 62}, {C::DataOcorrencia, 111, 116},
        {C::Vencimento, 147, 152}, {C::ValorDocumento, 153, 165}, {C::ValorRecebido, 254, 266},
        {C::ValorAbatimento, 228, 240}, {C::ValorDesconto, 241, 253}, {C::ValorMoraJuros, 267, 279},
        {C::ValorDespesaCobranca, 176, 188}, {C::DataCredito, 386, 391}}},
      {"TBancoVotorantim", "Banco Votorantim, CNAB 400 de retorno",
       {{C::SeuNumero, 38, 62}, {C::DataOcorrencia, 111, 116}, {C::NumeroDocumento, 117, 126},
        {C::Vencimento, 147, 152}, {C::ValorDocumento, 153, 165}, {C::ValorDespesaCobranca, 176, 188},
        {C::ValorOutrasDespesas, 189, 201}, {C::ValorIOF, 215, 227}, {C::ValorAbatimento, 228, 240},
        {C::ValorDesconto, 241, 253}, {C::ValorPago, 254, 266}, {C::ValorMoraJuros, 267, 279},
        {C::ValorOutrosCreditos, 280, 292}, {C::DataCredito, 296, 301}}},
      {"TBancoPefisa", "Pefisa, CNAB 400 de retorno", Comum()},
      {"TBancoFibra", "Banco Fibra, CNAB 400 de retorno",
       {{C::Constante, 18, 37, "12340000000000123456"}, {C::SeuNumero, 38, 62}, {C::DataOcorrencia, 111, 116}, {C::NumeroDocumento, 117, 126},
        {C::Vencimento, 147, 152}, {C::ValorDocumento, 153, 165}, {C::ValorDespesaCobranca, 176, 188},
        {C::ValorIOF, 215, 227}, {C::ValorAbatimento, 228, 240}, {C::ValorDesconto, 241, 253},
        {C::ValorRecebido, 254, 266}, {C::ValorPago, 254, 266}, {C::ValorMoraJuros, 267, 279},
        {C::DataCredito, 386, 391}}},
      {"TBancoIndustrialBrasil", "Banco Industrial do Brasil, CNAB 400 de retorno",
       {{C::SeuNumero, 38, 62}, {C::NumeroDocumento, 117, 126}, {C::DataOcorrencia, 111, 116},
        {C::Vencimento, 147, 152}, {C::ValorDocumento, 153, 165}, {C::ValorDespesaCobranca, 176, 188},
        {C::ValorIOF, 215, 227}, {C::ValorAbatimento, 228, 240}, {C::ValorDesconto, 241, 253},
        {C::ValorRecebido, 254, 266}, {C::ValorMoraJuros, 267, 279}, {C::DataCredito, 386, 391}}},
  };
  return l;
}

inline const Leiaute* LeiauteDe(std::string_view classe) {
  for (const Leiaute& l : Leiautes())
    if (l.classe == classe) return &l;
  return nullptr;
}

namespace detalhe400 {

inline void Poe(std::string& linha, int de, int ate, std::string_view valor) {
  const auto largura = static_cast<std::size_t>(ate - de + 1);
  std::string v(valor.substr(0, std::min(valor.size(), largura)));
  v.resize(largura, ' ');
  linha.replace(static_cast<std::size_t>(de - 1), largura, v);
}
inline std::string Zeros(std::int64_t n, int largura) {
  std::string s = std::to_string(n);
  return s.size() >= static_cast<std::size_t>(largura) ? s : std::string(static_cast<std::size_t>(largura) - s.size(), '0') + s;
}
inline bool Data(Campo c) { return c == Campo::DataOcorrencia || c == Campo::Vencimento || c == Campo::DataCredito; }
inline bool Texto(Campo c) { return c == Campo::SeuNumero || c == Campo::NumeroDocumento; }
inline std::string_view Apara(std::string_view v) {
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  return v;
}

}  // namespace detalhe400

// A detail of the layout: the frame (record type, a company's inscription, a paid title's occurrence "06", the
// sequence), each field a value of its own (the k-th field's amount 1,11 x (k + 1); its date the 10th + k of
// March 2025; its texts "SEU<k>", "DOC<k>"), every other column nines.
inline std::string Detalhe(const Leiaute& l, int sequencia) {
  using namespace detalhe400;
  std::string d(400, '9');
  Poe(d, 1, 1, std::string(1, l.registro));
  Poe(d, 2, 3, "02");
  Poe(d, 4, 17, "11222333000181");
  Poe(d, 109, 110, "06");
  int k = 0;
  for (const Coluna& c : l.colunas) {
    ++k;
    const int largura = c.ate - c.de + 1;
    if (c.campo == Campo::Constante) {
      Poe(d, c.de, c.ate, c.texto);
    } else if (Texto(c.campo)) {
      Poe(d, c.de, c.ate, (c.campo == Campo::SeuNumero ? "SEU" : "DOC") + std::to_string(k));
    } else if (Data(c.campo)) {
      const qv::data::Date data(2025, 3, 10 + k);
      Poe(d, c.de, c.ate, data.Formata(c.anoPrimeiro ? "yyyymmdd" : largura == 8 ? "ddmmyyyy" : "ddmmyy"));
    } else {
      Poe(d, c.de, c.ate, Zeros(111 * (k + 1), largura));
    }
  }
  Poe(d, 395, 400, Zeros(sequencia, 6));
  return d;
}

// What the layout says the detail `d` gives its title in field `c` (0, empty or no date where it gives nothing).
struct Valor {
  std::string texto;
  qv::data::Date data;
  qv::data::Currency valor;
};
inline Valor Esperado(const Leiaute& l, std::string_view d, Campo c) {
  using namespace detalhe400;
  Valor v;
  for (const Coluna& col : l.colunas) {
    if (col.campo != c) continue;
    const std::string_view s = d.substr(static_cast<std::size_t>(col.de - 1), static_cast<std::size_t>(col.ate - col.de + 1));
    if (Texto(c)) {
      v.texto = std::string(Apara(s));
    } else if (Data(c)) {
      const auto n = [&](std::size_t i, std::size_t t) { return std::stoi(std::string(s.substr(i, t))); };
      v.data = col.anoPrimeiro ? qv::data::Date(n(0, 4), n(4, 2), n(6, 2))
               : s.size() == 8 ? qv::data::Date(n(4, 4), n(2, 2), n(0, 2))
                               : qv::data::Date(2000 + n(4, 2), n(2, 2), n(0, 2));
    } else {
      v.valor = v.valor + qv::data::Currency::FromRaw(std::stoll(std::string(s)) * 100);
    }
  }
  for (const Regra r : l.regras) {
    if (c == Campo::ValorRecebido && (r == Regra::RecebidoPagoMenosTarifa || r == Regra::RecebidoPagoMaisJuros)) {
      const qv::data::Currency pago = Esperado(l, d, Campo::ValorPago).valor;
      const qv::data::Currency outro =
          Esperado(l, d, r == Regra::RecebidoPagoMenosTarifa ? Campo::ValorDespesaCobranca : Campo::ValorMoraJuros).valor;
      v.valor = r == Regra::RecebidoPagoMenosTarifa ? pago - outro : pago + outro;
    }
    if (c == Campo::DataCredito && r == Regra::CreditoNaOcorrencia) v.data = Esperado(l, d, Campo::DataOcorrencia).data;
  }
  return v;
}

// What the reader made of field `c` of its title.
inline Valor Lido(const TTitulo& t, Campo c) {
  Valor v;
  switch (c) {
    case Campo::SeuNumero: v.texto = std::string(detalhe400::Apara(t.SeuNumero)); break;
    case Campo::NumeroDocumento: v.texto = std::string(detalhe400::Apara(t.NumeroDocumento)); break;
    case Campo::DataOcorrencia: v.data = t.DataOcorrencia; break;
    case Campo::Vencimento: v.data = t.Vencimento(); break;
    case Campo::DataCredito: v.data = t.DataCredito; break;
    case Campo::ValorDocumento: v.valor = t.ValorDocumento(); break;
    case Campo::ValorDespesaCobranca: v.valor = t.ValorDespesaCobranca; break;
    case Campo::ValorOutrasDespesas: v.valor = t.ValorOutrasDespesas; break;
    case Campo::ValorIOF: v.valor = t.ValorIOF; break;
    case Campo::ValorAbatimento: v.valor = t.ValorAbatimento; break;
    case Campo::ValorDesconto: v.valor = t.ValorDesconto; break;
    case Campo::ValorPago: v.valor = t.ValorPago; break;
    case Campo::ValorRecebido: v.valor = t.ValorRecebido; break;
    case Campo::ValorMoraJuros: v.valor = qv::data::Currency::FromDouble(t.ValorMoraJuros); break;
    case Campo::ValorOutrosCreditos: v.valor = t.ValorOutrosCreditos; break;
    case Campo::Constante: break;
  }
  return v;
}

// The findings of the title read from detail `d`, one a field, each naming the field, its columns and both values.
inline std::vector<std::string> Confere(const Leiaute& l, std::string_view d, const TTitulo& t) {
  std::vector<std::string> achados;
  for (const Campo c : kCampos) {
    const Valor e = Esperado(l, d, c), lido = Lido(t, c);
    std::string colunas;
    for (const Coluna& col : l.colunas)
      if (col.campo == c) colunas += (colunas.empty() ? "" : ", ") + std::to_string(col.de) + "-" + std::to_string(col.ate);
    const std::string onde = std::string(Nome(c)) + " (" + (colunas.empty() ? "não está no leiaute" : colunas) + ")";
    if (detalhe400::Texto(c) && e.texto != lido.texto)
      achados.push_back(onde + ": lido \"" + lido.texto + "\", o retorno traz \"" + e.texto + "\"");
    else if (detalhe400::Data(c) && e.data != lido.data)
      achados.push_back(onde + ": lida " + lido.data.Formata("dd/mm/yyyy") + ", o retorno traz " +
                        e.data.Formata("dd/mm/yyyy"));
    else if (!detalhe400::Texto(c) && !detalhe400::Data(c) && e.valor != lido.valor)
      achados.push_back(onde + ": lido " + lido.valor.Formata(2) + ", o retorno traz " + e.valor.Formata(2));
  }
  return achados;
}

}  // namespace qv::boleto::teste::publicado400
