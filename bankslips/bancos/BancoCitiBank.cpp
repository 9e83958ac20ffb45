/*
 * Supplies what the shared slip engine needs for Citibank: column tables for the CNAB 240 headers
 * and segments, code tables for movements and occurrences, and the few values a table cannot
 * express. The constructor hands the layout and return tables to the base class, which ties them
 * to the bank. A column marked DoBanco carries a number from CampoCiti, and CampoDetalhe400 turns
 * that number into text for the title in hand. The barcode and segment P both rest on the nosso
 * número followed by its check digit, so the size limit, the column and the free field have to
 * change together.
 */
#include "bankslips/bancos/BancoCitiBank.h"

#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "platform/data/DateTime.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// Citibank's remittance codes; any other kind is a registration, "01".
constexpr TLinhaMovimento kMovimentosCiti[] = {
    {2, T::toRemessaBaixar},
    {4, T::toRemessaConcederAbatimento},
    {7, T::toRemessaConcederDesconto},
    {6, T::toRemessaAlterarVencimento},
    {9, T::toRemessaProtestar},
    {11, T::toRemessaSustarProtesto},
};

// The fields of Citibank's segments no column kind says.
enum class CampoCiti {
  // These numbers sit in the last member of the DoBanco columns of segment P and come back as the
  // campo argument of CampoDetalhe400. A new value needs both a column that carries it and a case
  // there.
  Modalidade = 1, Especie, DataDesconto
};
// A scoped enum does not convert to int by itself; the unary plus does it, so the column rows can
// hold the field's number.
constexpr int operator+(CampoCiti c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// Citibank's CNAB 240 segments P and Q (FEBRABAN's charging remittance as Citibank fills it).
constexpr TColunaDetalhe400 kSegmentoPCiti[] = {
    {18, 22, D::Constante, F::Texto, "00000"},
    {23, 23, D::Brancos},
    {24, 35, D::Conta, F::Zeros},
    {36, 37, D::Brancos},
    {38, 49, D::NossoNumeroComDigito},
    {50, 57, D::Brancos},
    {58, 58, D::DoBanco, F::Texto, {}, +CampoCiti::Modalidade},
    {59, 59, D::Constante, F::Texto, "1"},
    {60, 60, D::Brancos},
    {61, 61, D::EmissaoCliente},
    {62, 62, D::Brancos},
    {63, 72, D::NumeroDocumento},
    {73, 77, D::Brancos},
    {78, 85, D::Vencimento},
    {86, 100, D::ValorDocumento},
    {101, 105, D::Constante, F::Texto, "00000"},
    {106, 106, D::Brancos},
    {107, 108, D::DoBanco, F::Texto, {}, +CampoCiti::Especie},
    {109, 109, D::Aceite},
    {110, 117, D::DataDocumento},
    {118, 118, D::Constante, F::Texto, "1"},
    {119, 126, D::Constante, F::Texto, "00000000"},
    {127, 141, D::ValorMoraJuros},
    {142, 142, D::Constante, F::Texto, "1"},
    {143, 150, D::DoBanco, F::Texto, {}, +CampoCiti::DataDesconto},
    {151, 165, D::ValorDesconto},
    {166, 180, D::ValorIOF},
    {181, 195, D::ValorAbatimento},
    // The company's identification of the title, which the return hands back: its seu número (the document
    // number of a title without one).
    {196, 220, D::SeuNumeroOuDocumento},
    {221, 221, D::CodigoProtestoAposVencimento},
    {222, 223, D::DiasAteProtesto},
    {224, 224, D::CodigoBaixa, F::Texto, "12"},
    {225, 227, D::Brancos},
    {228, 229, D::Constante, F::Texto, "09"},
    {230, 239, D::Zeros},
    {240, 240, D::Brancos},
};
// The columns run from 18 to 240 without a gap or an overlap, as in segment P. Widening one means
// taking the same positions from another, or what follows shifts.
constexpr TColunaDetalhe400 kSegmentoQCiti[] = {
    {18, 18, D::TipoPessoaSacadoOuOutro},
    {19, 33, D::SacadoCNPJCPF, F::Zeros},
    {34, 73, D::SacadoNome},
    {74, 113, D::SacadoLogradouroVirgulaNumero},
    {114, 128, D::SacadoBairro},
    {129, 133, D::SacadoCEP8Prefixo},
    {134, 136, D::SacadoCEP8Sufixo},
    {137, 151, D::SacadoCidade},
    {152, 153, D::SacadoUF},
    {154, 154, D::TipoAvalistaPeloDocumento},
    {155, 169, D::AvalistaCNPJCPF, F::Zeros},
    {170, 209, D::AvalistaNome},
    {210, 218, D::Zeros},
    {219, 240, D::Brancos},
};
// Pairs each segment's letter with its columns, P before Q.
constexpr TSegmento240 kSegmentosCiti[] = {{'P', kSegmentoPCiti}, {'Q', kSegmentoQCiti}};

}  // namespace

namespace {

using HCit = TDadoHeader240;
using FCit = TFormaColuna;

// Citibank's file header: the beneficiary's code in place of the agreement, agency zeros, the account's digits
// alone, "CITIBANK", layout 040 and density 01600.
constexpr TColunaHeader240 kHeaderArquivo240Citi[] = {
    {1, 3, HCit::Banco},        {4, 7, HCit::Constante, FCit::Texto, "0000"}, {8, 8, HCit::Constante, FCit::Texto, "0"},
    {9, 17, HCit::Brancos},     {18, 18, HCit::TipoInscricao},         {19, 32, HCit::CNPJCPF, FCit::Zeros},
    {33, 52, HCit::CodigoCedente}, {53, 57, HCit::Constante, FCit::Texto, "00000"}, {58, 58, HCit::Brancos},
    {59, 70, HCit::ContaSoDigitos, FCit::Zeros}, {71, 72, HCit::Brancos}, {73, 102, HCit::NomeCedente},
    {103, 132, HCit::Texto, FCit::Texto, "CITIBANK"}, {133, 142, HCit::Brancos},
    {143, 143, HCit::Constante, FCit::Texto, "1"}, {144, 151, HCit::DataArquivo}, {152, 157, HCit::Hora},
    {158, 163, HCit::NumeroRemessa}, {164, 166, HCit::Constante, FCit::Texto, "040"},
    {167, 171, HCit::Constante, FCit::Texto, "01600"}, {172, 240, HCit::Brancos},
};
// And its lot header, of layout 030, without the remittance's number.
constexpr TColunaHeader240 kHeaderLote240Citi[] = {
    {1, 3, HCit::Banco},        {4, 7, HCit::Constante, FCit::Texto, "0001"}, {8, 8, HCit::Constante, FCit::Texto, "1"},
    {9, 9, HCit::Constante, FCit::Texto, "R"}, {10, 11, HCit::Constante, FCit::Texto, "01"}, {12, 13, HCit::Brancos},
    {14, 16, HCit::Constante, FCit::Texto, "030"}, {17, 17, HCit::Brancos}, {18, 18, HCit::TipoInscricao},
    {19, 33, HCit::CNPJCPF, FCit::Zeros}, {34, 53, HCit::CodigoCedente}, {54, 58, HCit::Constante, FCit::Texto, "00000"},
    {59, 59, HCit::Brancos},    {60, 71, HCit::ContaSoDigitos, FCit::Zeros}, {72, 73, HCit::Brancos},
    {74, 103, HCit::NomeCedente}, {104, 183, HCit::Brancos},
    {184, 191, HCit::Constante, FCit::Texto, "00000000"}, {192, 199, HCit::DataArquivo},
    {200, 207, HCit::Constante, FCit::Texto, "00000000"}, {208, 240, HCit::Brancos},
};

}  // namespace

namespace {
// The return's movement codes as FEBRABAN's CNAB 240 lists them (C044), which Citibank's return follows: a
// return the bank sends is read for its settlements, entries, write-offs and instructions.
constexpr TLinhaOcorrencia kOcorrenciasCiti[] = {
    {2, T::toRetornoRegistroConfirmado, "02 – Entrada Confirmada"},
    {3, T::toRetornoRegistroRecusado, "03 – Entrada Rejeitada"},
    {6, T::toRetornoLiquidado, "06 – Liquidação"},
    {9, T::toRetornoBaixaAutomatica, "09 – Baixa"},
    {12, T::toRetornoAbatimentoConcedido, "12 – Confirmação Recebimento Instrução de Abatimento"},
    {13, T::toRetornoAbatimentoCancelado, "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, T::toRetornoVencimentoAlterado, "14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
    {17, T::toRetornoLiquidadoSemRegistro, "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, "19 – Confirmação Recebimento Instrução de Protesto"},
    {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "20 – Confirmação Recebimento Instrução de Sustação de Protesto"},
    {23, T::toRetornoEntradaEmCartorio, "23 – Remessa a Cartório"},
    {24, T::toRetornoRetiradoDeCartorio, "24 – Retirada de Cartório e Manutenção em Carteira"},
    {25, T::toRetornoBaixaPorProtesto, "25 – Protestado e Baixado"},
    {26, T::toRetornoInstrucaoRejeitada, "26 – Instrução Rejeitada"},
    {28, T::toRetornoDebitoTarifas, "28 – Débito de Tarifas/Custas"},
    {30, T::toRetornoAlteracaoDadosRejeitados, "30 – Alteração de Dados Rejeitada"},
};
// Fills the CNAB 240 member alone, by designated initializer; the others keep their defaults.
constexpr TOcorrenciasRetorno kRetornoCiti{.c240 = {.tabelas = {kOcorrenciasCiti}}};
}  // namespace

namespace {
// The interest's code of the bank's segment P.
constexpr TDesvioLeiaute kDesviosMoraCiti[] = {
    {240, 'P', "Código do Juros de Mora", 118, 118, "Citibank, Leiaute CNAB 240, Segmento P 118: sempre 1, juros de valor por dia (zero quando não há)", "valor 1; isento 1"},
};
}  // namespace

// The base class keeps referring to these tables after construction, OcorrenciasRetorno by plain
// pointer. They are namespace constants with static storage, so they outlive every bank object.
TBancoCitiBank::TBancoCitiBank(TBancoBoleto& owner) : TBancoClass(owner) {
  DesviosLeiaute = kDesviosMoraCiti;
  OcorrenciasRetorno = &kRetornoCiti;
  ColunasHeaderArquivo240 = kHeaderArquivo240Citi;
  ColunasHeaderLote240 = kHeaderLote240Citi;
  CampoNossoNumero = TCampoNossoNumero::NumeroDigito;
  LayoutsRecusados.remessa400 = true;
  Digito = 5;
  Nome = "CITIBANK";
  Numero = 745;
  // Eleven digits and one check digit fill the twelve positions 38-49 of segment P, and also the
  // twelve characters the barcode takes from the number. A larger limit would push the check digit
  // out of the barcode's part.
  TamanhoMaximoNossoNum = 11;
  // The same five digits that MontarCampoCodigoCedente keeps of a longer agency.
  TamanhoAgencia = 5;
  TamanhoConta = 12;
  TamanhoCarteira = 3;
  SegmentosRemessa240 = kSegmentosCiti;
  TotaisSegmentos240 = true;
}

std::string TBancoCitiBank::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const {
  return CodigoDoMovimento(kMovimentosCiti, tipo);
}

// Answers for the DoBanco columns of segment P, one title at a time, and changes nothing in the
// title.
std::string TBancoCitiBank::CampoDetalhe400(int campo, const TTitulo& titulo) {
  switch (static_cast<CampoCiti>(campo)) {
    // An empty Modalidade gives an empty text here and does not throw, since substr accepts
    // position 0 of an empty string.
    case CampoCiti::Modalidade: return Cedente().Modalidade.substr(0, 1);
    case CampoCiti::Especie:
      // The comparison ignores case: "dm" and "DMI" give "03", while "NP" or an empty species
      // gives "99".
      return qv::text::IguaisSemCaixa(titulo.EspecieDoc, "DM") || qv::text::IguaisSemCaixa(titulo.EspecieDoc, "DMI")
                 ? "03"
                 : "99";
    case CampoCiti::DataDesconto:
      // The date sent with a discount is the title's due date: a discount on a title due on 10
      // March 2025 goes as "10032025". Without a discount the eight positions are zeros, in step
      // with the zero amount at 151-165.
      return titulo.ValorDesconto.Raw() == 0 ? "00000000" : titulo.Vencimento().Formata("ddmmyyyy");
  }
  // Reached only by a number outside CampoCiti.
  return {};
}

// The empty bodies let a beneficiary without these digits through. MontarCampoCodigoCedente relies
// on the same rule and leaves out the hyphen of a blank digit.
void TBancoCitiBank::EhObrigatorioAgenciaDV() const {}
void TBancoCitiBank::EhObrigatorioContaDV() const {}

// The number stands alone, with neither wallet nor agreement in front of it.
std::string TBancoCitiBank::DefineComposicaoNossoNumero(const TTitulo& titulo) const {
  return titulo.NossoNumero();
}

// Builds the free field of 25 digits, 1 for the "3", 3 for the wallet, 9 for the account and 12
// for the number with its digit, and leaves the rest of the barcode to the shared function of the
// same name. That function is called with its namespace because this method hides it.
std::string TBancoCitiBank::MontarCodigoBarras(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  // The account's digit is joined before the cut below, so it counts as one of the digits: account
  // "012345678" with digit "9" becomes "0123456789", and the second to the tenth digit,
  // "123456789", go into the free field. The size test keeps substr(1) from throwing on an empty
  // account.
  const std::string conta = SoDigitos(c.Conta() + c.ContaDigito);
  // The check digit is joined before the zeros are added on the left, so it stays last: number
  // "123" with digit "4" ends as "000000001234".
  const std::string nn = titulo.NossoNumero() + CalcularDigitoVerificador(titulo);
  const std::string campoLivre = "3" + ZerosAEsquerda(titulo.Carteira(), 3) +
                                 ZerosAEsquerda(conta.size() > 1 ? conta.substr(1, 9) : std::string(), 9) +
                                 ZerosAEsquerda(nn.substr(0, 12), 12);
  return qv::boleto::MontarCodigoBarras(Numero, titulo.Vencimento(), titulo.ValorDocumento(), campoLivre,
                                        IdentificaTitulo(&titulo));
}

// Prints agency and account as "12345-6/789-0"; a blank digit takes its hyphen with it, giving
// "12345/789".
std::string TBancoCitiBank::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  const std::string& agencia = c.Agencia();
  // An agency longer than five characters keeps its last five, so "0012345" prints as "12345"; a
  // shorter one is printed as it stands, without zeros.
  std::string r = agencia.size() > 5 ? agencia.substr(agencia.size() - 5) : agencia;
  if (!Apara(c.AgenciaDigito).empty()) r += "-" + c.AgenciaDigito;
  r += "/" + c.Conta();
  if (!Apara(c.ContaDigito).empty()) r += "-" + c.ContaDigito;
  return r;
}

}  // namespace qv::boleto
