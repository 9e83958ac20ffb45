/*
 * Writes Unicred do Brasil's CNAB 240 and 400 remittances and reads its returns on top of
 * TBancoUnicredRS, whose settings the constructor replaces. Column tables decide where each value
 * goes; those left to the bank come back as a number to CampoHeader240 or CampoDetalhe400, and the
 * latter serves the segments and the 400 detail alike. The Prepara methods adjust the title in
 * place. LayoutVersaoLote does double duty: besides being the version, the value 944 changes the
 * bank's name in the headers. In a 400 return, the origin of the instruction decides which code
 * table gives the occurrence.
 */
#include "bankslips/bancos/BancoUnicredES.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/ColunasUnicred240.h"
#include "platform/data/DateTime.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// Each type has two codes, and the lookup in TipoOcorrenciaToCodRemessa picks one by layout. The
// same code hangs on different types in the two columns: "11" is
// toRemessaSustarProtestoManterCarteira in the first and toRemessaCancelarInstrucaoProtesto in the
// second, so a row must be changed with both in mind.
constexpr TLinhaRemessa kMovimentos[] = {
    {T::toRemessaBaixar, "02", "02"},
    {T::toRemessaConcederAbatimento, "04", "04"},
    {T::toRemessaCancelarAbatimento, "05", "05"},
    {T::toRemessaAlterarVencimento, "06", "06"},
    {T::toRemessaProtestar, "09", "09"},
    {T::toRemessaSustarProtestoManterCarteira, "11", "01"},
    {T::toRemessaAlterarSeuNumero, "22", "01"},
    {T::toRemessaAlterarDadosPagador, "23", "23"},
    {T::toRemessaSustarProtestoBaixarTitulo, "25", "01"},
    {T::toRemessaProtestoAutomatico, "26", "01"},
    {T::toRemessaAlterarStatusDesconto, "40", "01"},
    {T::toRemessaCancelarInstrucaoProtestoBaixa, "01", "25"},
    {T::toRemessaCancelarInstrucaoProtesto, "01", "11"},
    {T::toRemessaAlterarControleParticipante, "01", "22"},
};

struct CodigoRemessa {
  int codigo;
  TTipoOcorrencia tipo;
  std::string_view texto;
};
// Code 1 has no row: CodOcorrenciaToTipoRemessa answers it with toRemessaRegistrar, as it does for
// other codes not listed. TipoOcorrenciaToDescricao is affected by the gap too, since types coded
// "01" pass on to the return's texts.
constexpr CodigoRemessa kCodigosRemessa[] = {
    {2, T::toRemessaBaixar, "02-Pedido de Baixa"},
    {4, T::toRemessaConcederAbatimento, "04-Concessão de Abatimento"},
    {5, T::toRemessaCancelarAbatimento, "05-Cancelamento de Abatimento concedido"},
    {6, T::toRemessaAlterarVencimento, "06-Alteração de vencimento"},
    {9, T::toRemessaProtestar, "09-Pedido de protesto"},
    {11, T::toRemessaSustarProtestoManterCarteira, "11-Sustar protesto e manter em carteira"},
    {22, T::toRemessaAlterarSeuNumero, "22-Alteração do seu número"},
    {23, T::toRemessaAlterarDadosPagador, "23-Alteração de dados do pagador"},
    {25, T::toRemessaSustarProtestoBaixarTitulo, "25-Sustar protesto e baixar título"},
    {26, T::toRemessaProtestoAutomatico, "26-Protesto automático"},
    {40, T::toRemessaAlterarStatusDesconto, "40-Alteração de status desconto"},
};

// Return codes reuse the numbers of the remittance with another meaning: 2 is a confirmed
// instruction here and a write-off request in kCodigosRemessa. The two tables cannot be merged,
// and a number needs its direction to be understood.
constexpr TLinhaOcorrencia kOcorrencias[] = {
    {1, T::toRetornoLiquidadoEmCartorio, "01-Título Protestado Pago em Cartório"},
    {2, T::toRetornoRegistroConfirmado, "02-Instrução Confirmada"},
    {3, T::toRetornoInstrucaoRejeitada, "03-Instrução Rejeitada"},
    {4, T::toRetornoSustadoJudicial, "04-Título protestado sustado judicialmente"},
    {6, T::toRetornoLiquidado, "06-Liquidação Normal"},
    {7, T::toRetornoLiquidadoEmCartorioEmCondicionalComChequeDoDevedor,
     "07-Título Liquidado em Cartório Com Cheque do Próprio Devedor"},
    {8, T::toRetornoProtestoSustadoDefinitivo, "08-Título Protestado Sustado Judicialmente em Definitivo"},
    {9, T::toRetornoLiquidadoTituloDescontado, "09-Liquidação de Título Descontado"},
    {10, T::toRetornoProtestado, "10-Protesto Solicitado"},
    {11, T::toRetornoProtestadoEmCartorio, "11-Protesto em Cartório"},
    {12, T::toRetornoSustacaoSolicitada, "12-Sustação Solicitada"},
    {13, T::toRetornoTituloDescontado, "13-Título Utilizado Como Garantia em Operação de Desconto"},
    {14, T::toRetornoTituloDescontavel, "14-Título Com Desistência de Garantia em Operação de Desconto"},
};

constexpr TMotivoFebraban kOrigens[] = {
    {0, "00 – Sem Tipo de Instrução Origem a informar"},
    {1, "01 - Remessa"},
    {2, "02 - Pedido de Baixa"},
    {4, "04 - Concessão de Abatimento"},
    {5, "05 - Cancelamento de Abatimento"},
    {6, "06 - Alteração de vencimento"},
    {8, "08 - Alteração de Seu Número"},
    {9, "09 – Protestar"},
    {10, "10 - Baixa por Decurso de Prazo – Solicitação CIP"},
    {11, "11 - Sustar Protesto e Manter em Carteira"},
    {25, "25 - Sustar Protesto e Baixar Título"},
    {26, "26 – Protesto automático"},
    {31, "31 - Alteração de outros dados (Alteração de dados do pagador)"},
    {40, "40 - Alteração de Carteira"},
};

// Movement complements: the standard's reasons for the two-digit codes, with the bank's own words first.
constexpr int kComplementosFebraban[] = {1,  4,  5,  6,  7,  8,  9,  10, 12, 15, 16, 17, 18, 20, 24, 25, 26,
                                         27, 28, 29, 30, 33, 34, 37, 38, 39, 40, 41, 45, 46, 47, 48, 52, 57,
                                         58, 59, 60, 63, 79, 80, 86};
// Looked up before FEBRABAN's texts, so 1, 27 and 37, which kComplementosFebraban also lists,
// appear in the bank's words; 101 and 170 have their text just here.
constexpr TMotivoFebraban kComplementos[] = {
    {1, "01 - Código do Banco Inválido"},
    {27, "27 – Valor de juros inválido"},
    {37, "37 - Código para Protesto Inválido; (Protesto via SGR, não é CRA)"},
    {101, "101 - Data da apresentação inferior à data de vencimento"},
    {170, "170 - Dados do Cedente em branco ou inválido"},
};
// Compared as whole text. The three-character codes can come from the eight columns of a CNAB 240
// return; the two-column slots of a CNAB 400 return have room just for "A5" and "C0".
constexpr TLinhaMotivo kComplementosLetras[] = {
    {"A5", "A5 - Título Liquidado"},
    {"C0", "C0 – Sistema Intermitente – Entre em contato com sua Cooperativa"},
    {"E16", "E16 - Código para Protesto inválido"},
    {"E25", "E25 - Modelo de cálculo inválido para título com pagamentos parciais"},
};

constexpr TMotivoFebraban kCanais[] = {
    {0, "000 Sem informação relevante"}, {161, "161 Internet Banking"},   {162, "162 ATM"},
    {163, "163 Caixa"},                  {164, "164 Retaguarda"},         {165, "165 Monitor de TED"},
    {166, "166 Compe"},                  {167, "167 DDA"},                {168, "168 Banco Correspondente"},
    {190, "190 Lotérica"},               {234, "234 Agendamento"},        {268, "268 Mobile"},
    {308, "308 Cartório"},               {333, "333 Pix"},
};

std::string TextoDe(std::span<const TMotivoFebraban> linhas, int codigo) {
  for (const auto& l : linhas)
    if (l.codigo == codigo) return std::string(l.texto);
  return {};
}

// The fine of a title in cents: an amount of its face value (truncated to the cent) or a percentage.
std::int64_t Multa(const TTitulo& titulo, const std::string& codigo) {
  if (titulo.PercentualMulta <= 0) return 0;
  // The percentage times the value in reais is already in cents, as the two factors of 100 cancel:
  // 150.55 at 2 percent gives 301.1, cut to 301, or R$ 3.01. The tiny addition keeps a product
  // that binary arithmetic leaves just under a whole cent from losing that cent.
  if (codigo == "1")
    return static_cast<std::int64_t>(std::trunc(titulo.ValorDocumento().ToDouble() * titulo.PercentualMulta + 1e-9));
  // The percentage goes with two decimals: 2.5 becomes 250. A code other than "1" and "2" means no
  // fine and gives 0.
  if (codigo == "2") return std::llround(titulo.PercentualMulta * 100);
  return 0;
}

namespace c240 = unicred::colunas240;
using unicred::CampoUnicred240;
constexpr TColunaDetalhe400 kCaucionadaES[] = {
    {108, 108, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoUnicred240::Caucionada},
};
constexpr TColunaDetalhe400 kMoraJurosES[] = {
    {127, 141, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Numero, "ValorMoraJuros", +CampoUnicred240::ValorMoraJuros},
};
constexpr TColunaDetalhe400 kProtestoES[] = {
    {221, 221, TDadoDetalhe400::CodigoProtesto},
    {222, 223, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Numero, "DiasDeProtesto", +CampoUnicred240::DiasProtesto},
};
constexpr auto kSegmentoPES = JuntaColunas400(c240::kTitulo, kCaucionadaES, c240::kAceiteJuros, kMoraJurosES,
                                              c240::kDescontoSeuNumero, kProtestoES, c240::kFinalP);
// Segment R only for a title with a fine.
constexpr TSegmento240 kSegmentosES[] = {
    {'P', kSegmentoPES},
    {'Q', c240::kSegmentoQ},
    {'R', c240::kSegmentoR, TQuandoSegmento240::Multa},
};

using HUes = TDadoHeader240;
using FUes = TFormaColuna;
// Numbers that tie the header tables to CampoHeader240: the bank's name at 103-132 of the file
// header and the version at 14-16 of the lot header.
constexpr int kNomeUes = 1, kVersaoLoteUes = 2;

// Unicred do Brasil's file header: no agreement, the beneficiary's code at 59-72, "REMESSA-PRODUCAO " at
// 175-191 after "000".
constexpr TColunaHeader240 kHeaderArquivo240UnicredES[] = {
    {1, 3, HUes::Banco},        {4, 7, HUes::Constante, FUes::Texto, "0000"}, {8, 8, HUes::Constante, FUes::Texto, "0"},
    {9, 17, HUes::Brancos},     {18, 18, HUes::TipoInscricao},         {19, 32, HUes::CNPJCPF, FUes::Zeros},
    {33, 52, HUes::Brancos},    {53, 57, HUes::AgenciaSoDigitos, FUes::Zeros}, {58, 58, HUes::DigitoAgencia, FUes::Zeros},
    {59, 72, HUes::CodigoBeneficiario, FUes::Zeros}, {73, 102, HUes::NomeCedente},
    {103, 132, HUes::DoBanco, FUes::Texto, {}, kNomeUes}, {133, 142, HUes::Brancos},
    {143, 143, HUes::Constante, FUes::Texto, "1"}, {144, 151, HUes::DataArquivo}, {152, 157, HUes::Hora},
    {158, 163, HUes::NumeroRemessa}, {164, 166, HUes::VersaoArquivo}, {167, 171, HUes::Densidade, FUes::Zeros},
    {172, 174, HUes::Constante, FUes::Texto, "000"}, {175, 191, HUes::Constante, FUes::Texto, "REMESSA-PRODUCAO "},
    {192, 240, HUes::Brancos},
};
// And its lot header: the account zero-filled as stored and DefineDigitoConta at 73.
constexpr TColunaHeader240 kHeaderLote240UnicredES[] = {
    {1, 3, HUes::Banco},        {4, 7, HUes::Constante, FUes::Texto, "0001"}, {8, 8, HUes::Constante, FUes::Texto, "1"},
    {9, 9, HUes::Constante, FUes::Texto, "R"}, {10, 11, HUes::Constante, FUes::Texto, "01"}, {12, 13, HUes::Brancos},
    {14, 16, HUes::DoBanco, FUes::Zeros, {}, kVersaoLoteUes}, {17, 17, HUes::Brancos}, {18, 18, HUes::TipoInscricao},
    {19, 33, HUes::CNPJCPF, FUes::Zeros}, {34, 53, HUes::Brancos},     {54, 58, HUes::Agencia, FUes::Zeros},
    {59, 59, HUes::DigitoAgencia, FUes::Zeros}, {60, 72, HUes::Conta, FUes::Zeros},
    {73, 73, HUes::DigitoConta, FUes::Zeros}, {74, 103, HUes::NomeCedente}, {104, 183, HUes::Brancos},
    {184, 191, HUes::NumeroRemessa}, {192, 199, HUes::DataArquivo},
    {200, 207, HUes::Constante, FUes::Texto, "00000000"}, {208, 209, HUes::Constante, FUes::Texto, "00"},
    {210, 240, HUes::Brancos},
};

// One code table serves both layouts. The constructor keeps a pointer to this object, which has to
// outlive the bank and does so as a constant of the program.
constexpr TOcorrenciasRetorno kRetornoUnicredES{
    .c240 = {.tabelas = {kOcorrencias}},
    .c400 = {.tabelas = {kOcorrencias}}};

using R = TCampoRetorno400;

// The detail of the CNAB 400 return: the seu número at 280-305, a 17-digit nosso número at 046-062, the paid
// amount at 254-266 and the received one at 306-318.
constexpr TColunaRetorno400 kRetorno400UnicredES[] = {
    {280, 305, R::SeuNumero},        {117, 126, R::NumeroDocumento},    {111, 116, R::DataOcorrencia},
    {147, 152, R::Vencimento},       {153, 165, R::ValorDocumento},     {228, 240, R::ValorAbatimento},
    {241, 253, R::ValorDesconto},    {254, 266, R::ValorPago},          {267, 279, R::ValorMoraJuros},
    {306, 318, R::ValorRecebido},    {182, 188, R::ValorDespesaCobranca}, {46, 62, R::NossoNumero},
    {166, 168, R::LiquidacaoBanco},  {169, 172, R::LiquidacaoAgencia},  {176, 181, R::DataCredito},
};


// The fields of the detail record only Unicred ES's layout says.
enum class CampoUnicredES {
  // Values count from 0, and CampoDetalhe400 receives them through the same int as those of
  // CampoUnicred240, which it tests first. A number handled there would not reach the second
  // switch, so the two enums must not overlap.
  Agencia, Conta, Carteira, CodigoMulta, Multa, CodigoJuros, CodigoDesconto, TipoProtesto, DiasProtesto, Abatimento
};
constexpr int operator+(CampoUnicredES c) { return static_cast<int>(c); }

// The detail record of Unicred ES's CNAB 400 remittance; no message record follows it.
constexpr TColunaDetalhe400 kDetalheUnicredES[] = {
    {1, 1, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "1"},
    {2, 6, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoUnicredES::Agencia},
    {7, 7, TDadoDetalhe400::AgenciaDigito},
    {8, 19, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoUnicredES::Conta},
    {20, 20, TDadoDetalhe400::ContaDigito},
    {21, 21, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "0"},
    {22, 24, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoUnicredES::Carteira},
    {25, 37, TDadoDetalhe400::Zeros},
    {38, 62, TDadoDetalhe400::SeuNumero},
    {63, 65, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "136"},
    {66, 67, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "00"},
    {68, 92, TDadoDetalhe400::Brancos},
    {93, 93, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "0"},
    {94, 94, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoUnicredES::CodigoMulta},
    {95, 104, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Numero, "Multa", +CampoUnicredES::Multa},
    {105, 105, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoUnicredES::CodigoJuros},
    {106, 106, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "N"},
    {107, 108, TDadoDetalhe400::Brancos},
    {109, 110, TDadoDetalhe400::Movimento},
    {111, 120, TDadoDetalhe400::SeuNumero},
    {121, 126, TDadoDetalhe400::Vencimento},
    {127, 139, TDadoDetalhe400::ValorDocumento},
    {140, 149, TDadoDetalhe400::Zeros},
    {150, 150, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoUnicredES::CodigoDesconto},
    {151, 156, TDadoDetalhe400::DataDocumento},
    {157, 157, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "0"},
    {158, 158, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoUnicredES::TipoProtesto},
    {159, 160, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Numero, "DiasDeProtesto", +CampoUnicredES::DiasProtesto},
    {161, 173, TDadoDetalhe400::ValorMoraJuros},
    {174, 179, TDadoDetalhe400::DataDescontoDesde2000},
    {180, 192, TDadoDetalhe400::ValorDescontoAntDia},
    {193, 203, TDadoDetalhe400::NossoNumeroRemessaComDigito, TFormaDetalhe400::Zeros},
    {204, 205, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "00"},
    {206, 218, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Numero, "ValorAbatimento", +CampoUnicredES::Abatimento},
    {219, 220, TDadoDetalhe400::TipoInscricaoSacado},
    {221, 234, TDadoDetalhe400::SacadoCNPJCPF, TFormaDetalhe400::Zeros},
    {235, 274, TDadoDetalhe400::SacadoNome},
    {275, 314, TDadoDetalhe400::SacadoLogradouroNumero},
    {315, 326, TDadoDetalhe400::SacadoBairro},
    {327, 334, TDadoDetalhe400::SacadoCEP},
    {335, 354, TDadoDetalhe400::SacadoCidade},
    {355, 356, TDadoDetalhe400::SacadoUF},
    {357, 394, TDadoDetalhe400::Brancos},
    {395, 400, TDadoDetalhe400::Sequencia},
};

}  // namespace

namespace {
// Unicred do Brasil's segment P codes the interest as Unicred's; its segment U gives the payment channel at
// 108-110, where FEBRABAN's other expenses are.
constexpr TDesvioLeiaute kDesviosUnicredES[] = {
    {240, 'P', "Código do Juros de Mora", 118, 118, "Unicred, Leiaute CNAB 240, Segmento P 118: código de juros 1 valor por dia, 2 taxa mensal, 3 valor mensal, 4 taxa diária, 5 isento", "isento 5"},
    {240, 'P', "Valor do IOF a ser Recolhido", 0, 0, "Unicred, Leiaute CNAB 240, Segmento P 166-180: alfanumérico, em branco"},
    {240, 'U', "Valor de Outras Despesas", 0, 0, "Unicred do Brasil, Leiaute CNAB 240, Segmento U (retorno): canal de liquidação em 108-110, sem outras despesas"},
};
}  // namespace

TBancoUnicredES::TBancoUnicredES(TBancoBoleto& owner) : TBancoUnicredRS(owner) {
  DesviosLeiaute = kDesviosUnicredES;
  ColunasHeaderArquivo240 = kHeaderArquivo240UnicredES;
  ColunasHeaderLote240 = kHeaderLote240UnicredES;
  ColunasDetalhe400 = kDetalheUnicredES;
  MensagemDetalhe400 = false;
  OcorrenciasRetorno = &kRetornoUnicredES;
  Numero = 136;
  Digito = 8;
  Nome = "UNICRED DO BRASIL";
  TamanhoMaximoNossoNum = 10;
  // A CNAB 240 return's nosso número takes up to 19 digits.
  TamanhoNossoNumeroRetorno240 = 19;
  ColunasRetorno400 = kRetorno400UnicredES;
  TamanhoNossoNumeroRetorno400 = 17;
  // LerHeaderRetorno400 also uses this width to cut the branch out of the first detail: 4 gives
  // columns 18 to 21.
  TamanhoAgencia = 4;
  TamanhoConta = 10;
  TamanhoCarteira = 2;
  CodParametroMovimento = "000";
  CodigosMoraAceitos = "125";
  // No interest is "5" (the bank's detail writes it so).
  CodigoMoraIsento = "5";
  ModuloMultiplicadorFinal = 9;
  LayoutVersaoLote = 44;
  // DefineCaucionada compares this with 85, so changing the file version also blanks column 108 of
  // segment P.
  LayoutVersaoArquivo = 85;
  SegmentosRemessa240 = kSegmentosES;
}

std::string TBancoUnicredES::DefineComposicaoNossoNumero(const TTitulo& titulo) const {
  return titulo.NossoNumero();
}

// The codes fall into groups on which DiasProtesto240 depends: "1" and "2" protest after running
// or working days, "4" and "5" are the two forms of negativação, and "3", "6" and "0" need no
// days.
std::string TBancoUnicredES::DefineCodigoProtesto(const TTitulo& titulo) const {
  switch (titulo.CodigoNegativacao) {
    case TCodigoNegativacao::cnProtestarCorrido: return "1";
    case TCodigoNegativacao::cnProtestarUteis: return "2";
    case TCodigoNegativacao::cnNaoProtestar: return "3";
    case TCodigoNegativacao::cnNegativar: return "4";
    case TCodigoNegativacao::cnNegativarUteis: return "5";
    case TCodigoNegativacao::cnNaoNegativar: return "6";
    default: return "0";
  }
}

std::string TBancoUnicredES::DefineCaucionada(const TTitulo& titulo) const {
  if (Numero != 136 || LayoutVersaoArquivo != 85) return " ";
  // These two kinds are answered "N" even when CaracTitulo is tcCaucionada, so the test has to
  // come first.
  if (titulo.EspecieDoc == "31" || titulo.EspecieDoc == "CC") return "N";
  return titulo.CaracTitulo == TCaracTitulo::tcCaucionada ? "S" : "N";
}

std::string TBancoUnicredES::MontarCampoNossoNumero(const TTitulo& titulo) {
  return titulo.NossoNumero() + "-" + CalcularDigitoVerificador(titulo);
}

void TBancoUnicredES::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  // The lot version of the CNAB 240 layout also steers this CNAB 400 header: at 944 the name is
  // the short "UNICRED".
  MontarHeader400(NumeroRemessa, ARemessa, "136", LayoutVersaoLote == 944 ? "UNICRED" : Nome);
}

void TBancoUnicredES::IniciaRemessa240(int NumeroRemessa) {
  TBancoUnicredRS::IniciaRemessa240(NumeroRemessa);
  DigitoAgenciaContaDaConta();
}

// Field kNomeUes gives the name; another number gives the lot version. Version 944 works as a
// switch and is not written as such: it goes out as 44. The range check comes from the three
// columns of the lot header, which zero-fill 44 to 044.
std::string TBancoUnicredES::CampoHeader240(int campo) const {
  const bool antigo = LayoutVersaoLote == 944;
  if (campo == kNomeUes) return antigo ? "UNICRED" : Nome;
  const int versao = antigo ? 44 : LayoutVersaoLote;
  if (versao < 0 || versao > 999)
    throw EBoletoException("LayoutVersaoLote não cabe em 3 dígitos: " + std::to_string(versao));
  return std::to_string(versao);
}

void TBancoUnicredES::PreparaSegmentos240(TTitulo& titulo) {
  // For SC the document number is cut to ten characters and pushed to the right of fifteen:
  // "12345" becomes ten blanks and "12345".
  if (Apara(Cedente().UF) == "SC") {
    // Blanks in front are this rule's own: a title sent again keeps its number.
    std::string documento(Apara(titulo.NumeroDocumento).substr(0, 10));
    titulo.NumeroDocumento = std::string(15 - documento.size(), ' ') + documento;
  }
  // The result is dropped; the call is made for its exception, which stops a title that lacks its
  // days before its segments are composed.
  DiasProtesto240(titulo);
}

// Picks which of the title's two day counts goes out. A protest or negativação code with fewer
// than one day throws, whereas codes "3", "6" and "0" give 0 whatever day counts the title holds.
int TBancoUnicredES::DiasProtesto240(const TTitulo& titulo) const {
  const std::string protesto = DefineCodigoProtesto(titulo);
  if (protesto == "1" || protesto == "2") {
    if (titulo.DiasDeProtesto() < 1) throw EBoletoException("Informar a propriedade DiasDeProtesto !");
    return titulo.DiasDeProtesto();
  }
  if (protesto == "4" || protesto == "5") {
    if (titulo.DiasDeNegativacao() < 1) throw EBoletoException("Informar a propriedade DiasDeNegativacao !");
    return titulo.DiasDeNegativacao();
  }
  return 0;
}

void TBancoUnicredES::PreparaDetalhe400(TTitulo& titulo) {
  // The flag wins over the code the title came with. Without this step codigoMulta in
  // CampoDetalhe400, which does not look at the flag, could send a fixed fine as a percentage or
  // as none.
  if (titulo.MultaValorFixo) titulo.CodigoMulta = TCodigoMulta::cmValorFixo;
}

// One entry point answers for two sets of fields. Numbers that the first switch does not handle
// leave it by its default and go on to the CNAB 400 set below; a number in neither gives an empty
// text.
std::string TBancoUnicredES::CampoDetalhe400(int campo, const TTitulo& titulo) {
  using unicred::CampoUnicred240;
  switch (static_cast<CampoUnicred240>(campo)) {
    case CampoUnicred240::Multa: return std::to_string(Multa(titulo, DefineCodigoMulta(titulo)));
    case CampoUnicred240::Caucionada: return DefineCaucionada(titulo);
    case CampoUnicred240::ValorMoraJuros:
      // Interest goes with two decimals, 1.25 as 125. With code "5" the amount must be zero even
      // if the title still holds one, so that code and value agree.
      return std::to_string(DefineCodigoMoraJuros(titulo) != "5" && titulo.ValorMoraJuros > 0
                                ? std::llround(titulo.ValorMoraJuros * 100)
                                : 0);
    case CampoUnicred240::DiasProtesto: return std::to_string(DiasProtesto240(titulo));
    case CampoUnicred240::NossoNumero: return TBancoUnicredRS::CampoDetalhe400(campo, titulo);
    default: break;
  }
  const TCedente& c = Cedente();
  // Keeps the digits alone, so "1234-5" gives 12345, and a text without digits gives 0; the
  // columns that use it restore the leading zeros.
  const auto numero = [](std::string_view texto) {
    return std::to_string(NumeroDoTexto(SoDigitos(texto)).value_or(0));
  };
  // No fine is "3".
  const auto codigoMulta = [&]() -> std::string {
    // Tested first so that a code left on a title without a fine does not announce one; Multa then
    // returns 0 for "3".
    if (titulo.PercentualMulta <= 0) return "3";
    switch (titulo.CodigoMulta) {
      case TCodigoMulta::cmValorFixo: return "1";
      case TCodigoMulta::cmPercentual: return "2";
      default: return "3";
    }
  };
  // Protest needs both a date and at least one day; if either is missing the detail says type "3"
  // and 0 days. DiasProtesto240 is stricter for CNAB 240, where missing days throw.
  const bool protesto = !titulo.DataProtesto().IsZero() && titulo.DiasDeProtesto() >= 1;
  switch (static_cast<CampoUnicredES>(campo)) {
    case CampoUnicredES::Agencia: return numero(c.Agencia());
    case CampoUnicredES::Conta: return numero(c.Conta());
    case CampoUnicredES::Carteira: return numero(Apara(titulo.Carteira()));
    case CampoUnicredES::CodigoMulta: return codigoMulta();
    case CampoUnicredES::Multa: return std::to_string(Multa(titulo, codigoMulta()));
    // No interest is "5".
    case CampoUnicredES::CodigoJuros:
      if (titulo.ValorMoraJuros == 0) return "5";
      switch (titulo.CodigoMoraJuros) {
        case TCodigoJuros::cjValorDia: return "1";
        case TCodigoJuros::cjTaxaMensal: return "2";
        case TCodigoJuros::cjValorMensal: return "3";
        case TCodigoJuros::cjTaxaDiaria: return "4";
        default: return "5";
      }
    case CampoUnicredES::CodigoDesconto: return titulo.CodigoDesconto == TCodigoDesconto::cdValorFixo ? "1" : "0";
    case CampoUnicredES::TipoProtesto: return protesto ? DefineTipoDiasProtesto(titulo) : "3";
    case CampoUnicredES::DiasProtesto: return std::to_string(protesto ? titulo.DiasDeProtesto() : 0);
    // The rebate only with the instruction that grants it.
    case CampoUnicredES::Abatimento:
      // "04" is the code of toRemessaConcederAbatimento in both layouts. With another movement
      // code the rebate goes as zero even if the title has one.
      return std::to_string(TipoOcorrenciaToCodRemessa(titulo.OcorrenciaOriginal.Tipo) == "04"
                                ? Centavos(titulo.ValorAbatimento)
                                : 0);
  }
  return {};
}

// Returns -------------------------------------------------------------------------------------------------

int TBancoUnicredES::DefinePosicaoNossoNumeroRetorno() const {
  return Componente().LayoutRemessa == TLayoutRemessa::c240 ? 39 : 71;
}

// The CNAB 240 return's seu número is FEBRABAN's "Identificação do Título na Empresa" (segment T 106-130), which
// the remittance writes at segment P 196-220.
std::string TBancoUnicredES::DefineSeuNumeroRetorno(std::string_view linha) const {
  if (Componente().LayoutRemessa == TLayoutRemessa::c240) return TextoColuna(linha, 106, 130);
  return TBancoUnicredRS::DefineSeuNumeroRetorno(linha);
}

std::string TBancoUnicredES::DefineNumeroDocumentoRetorno(std::string_view linha) const {
  if (Componente().LayoutRemessa == TLayoutRemessa::c240) return TextoColuna(linha, 59, 73);
  return TBancoUnicredRS::DefineNumeroDocumentoRetorno(linha);
}

std::string TBancoUnicredES::DefinerCnpjCPFRetorno240(std::string_view linha) const {
  // Fourteen columns hold the document. A CPF, type 1, has eleven digits, so its first three
  // columns are skipped.
  return std::string(NumeroColuna(linha, 18, 18) == 1 ? Coluna(linha, 22, 32) : Coluna(linha, 19, 32));
}

// The code may be shorter than its eight columns, so it is trimmed before the lookup, which
// compares whole texts. Code and text are added together even if the text is empty, which keeps
// the two lists in step.
void TBancoUnicredES::DefineRejeicaoComplementoRetorno(std::string_view linha, TTitulo& titulo) {
  const std::string codigo(Apara(Coluna(linha, 214, 221)));
  titulo.MotivoRejeicaoComando.push_back(codigo);
  titulo.DescricaoMotivoRejeicaoComando.push_back(CodComplementoMovimento(codigo));
}

void TBancoUnicredES::DefineCanalLiquidacaoRetorno240(std::string_view linha, TTitulo& titulo) {
  titulo.CodigoLiquidacao = std::string(Coluna(linha, 108, 110));
  // Text that is not a number counts as 0, described as "000 Sem informação relevante"; a number
  // that kCanais does not list gives an empty description, while the code is kept as read.
  titulo.CodigoLiquidacaoDescricao =
      CodigoLiquidacaoDescricao(static_cast<int>(NumeroDoTexto(titulo.CodigoLiquidacao).value_or(0)));
  // Columns 108-110 belong to the channel in this bank's segment U, so an amount taken from them
  // as other expenses would be false; it is reset to zero.
  titulo.ValorOutrasDespesas = Currency();
}

// Checks the file against the beneficiary or, with LeCedenteRetorno, loads the beneficiary from
// it. The file's number and date are stored before the checks, so they may already have changed
// when an exception stops the reading.
void TBancoUnicredES::LerHeaderRetorno400(std::string_view header, std::string_view detalhe) {
  TMotorBoleto& b = Componente();
  const std::string codigo(Apara(Coluna(header, 108, 121)));
  const std::string nome(Apara(TextoColuna(header, 47, 76)));
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 101, 107));
  if (NumeroColuna(header, 95, 100) > 0) b.DataArquivo = DataColuna(header, 95, 100);
  const std::string agencia(Apara(Coluna(detalhe, 18, 17 + TamanhoAgencia)));
  const std::string conta(Apara(Coluna(detalhe, 23, 30)));
  const std::string contaDigito(Coluna(detalhe, 31, 31));
  const bool cpf = NumeroColuna(detalhe, 2, 3) == 1;
  const std::string documento(cpf ? Coluna(detalhe, 7, 17) : Coluna(detalhe, 4, 17));
  ValidarDadosRetorno(agencia, conta);
  TCedente& c = Cedente();
  // The file holds the code zero-filled to fourteen, so the stored one is padded before comparing:
  // 12345 against 00000000012345. With LeCedenteRetorno there is nothing to compare, as the code
  // is about to be replaced.
  if (!b.LeCedenteRetorno && ZerosAEsquerda(c.CodigoCedente, 14) != codigo)
    throw EBoletoException("Código da Empresa do arquivo inválido");
  // Set in both modes, unlike the fields below, which change just when the beneficiary is taken
  // from the file.
  c.TipoInscricao = cpf ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  if (b.LeCedenteRetorno) {
    try {
      c.SetCNPJCPF(documento);
    } catch (const EBoletoException&) {
    }
    c.CodigoCedente = codigo;
    c.Nome = nome;
    c.SetAgencia(agencia);
    c.AgenciaDigito = "0";
    c.SetConta(conta);
    c.ContaDigito = contaDigito;
  }
}

void TBancoUnicredES::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  const int origem = static_cast<int>(NumeroColuna(linha, 327, 328));
  // Columns 327-328 say which instruction the event answers. For the origins listed here the
  // occurrence in 109-110 gives the type; for the others the origin itself does, so origin 4
  // yields toRemessaConcederAbatimento whatever 109-110 hold, and an origin outside
  // kCodigosRemessa, such as 3, yields toRemessaRegistrar.
  static constexpr int kDoRetorno[] = {0, 1, 6, 7, 9, 13, 14};
  t.OcorrenciaOriginal.Tipo = std::find(std::begin(kDoRetorno), std::end(kDoRetorno), origem) != std::end(kDoRetorno)
                                  ? CodOcorrenciaToTipo(static_cast<int>(NumeroColuna(linha, 109, 110)))
                                  : CodOcorrenciaToTipoRemessa(origem);
  // Four slots of two columns, 319 to 326. The code list gets an entry for each slot, blanks as
  // "00", but the text list skips "00". The indexes therefore need not match: with slots "00" and
  // "A5", A5 is second among the codes and first among the texts.
  for (int de = 319; de <= 325; de += 2) {
    std::string complemento(Coluna(linha, de, de + 1));
    if (Apara(complemento).empty()) complemento = "00";
    t.MotivoRejeicaoComando.push_back(complemento);
    if (complemento != "00") t.DescricaoMotivoRejeicaoComando.push_back(CodComplementoMovimento(complemento));
  }
}

// Code tables ---------------------------------------------------------------------------------------------

std::string TBancoUnicredES::TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const {
  // The remittance is tried first: a type whose code is in kCodigosRemessa takes its text from
  // there. Codes without a row, such as 1 or the 0 that stands for no number, go on to
  // kOcorrencias.
  const auto remessa = NumeroDoTexto(TipoOcorrenciaToCodRemessa(tipo)).value_or(0);
  for (const auto& l : kCodigosRemessa)
    if (static_cast<std::uint64_t>(l.codigo) == remessa) return std::string(l.texto);
  return TextoDoCodigo(TipoOcorrenciaToCod(tipo), {kOcorrencias});
}

TTipoOcorrencia TBancoUnicredES::CodOcorrenciaToTipoRemessa(int codigo) const {
  for (const auto& l : kCodigosRemessa)
    if (l.codigo == codigo) return l.tipo;
  return T::toRemessaRegistrar;
}

std::string TBancoUnicredES::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const {
  return CodigoDaRemessa(kMovimentos, tipo, Componente().LayoutRemessa == TLayoutRemessa::c240);
}

// The occurrence is ignored: one list of origins serves whatever type is passed. An unlisted code
// still gets a text: 3 gives "03 – Evento Não Mapeado".
std::string TBancoUnicredES::CodMotivoRejeicaoToDescricao(TTipoOcorrencia, int codigo) const {
  const std::string texto = TextoDe(kOrigens, codigo);
  return texto.empty() ? ZerosAEsquerda(std::to_string(codigo), 2) + " – Evento Não Mapeado" : texto;
}

// Tries the bank's own words, then FEBRABAN's for the codes in kComplementosFebraban, and matches
// codes that are not numbers against the lettered list; the rest give an empty text, which the
// return readers store as it is. "00" is answered first since zero is turned away further down.
std::string TBancoUnicredES::CodComplementoMovimento(std::string_view codigo) {
  if (codigo == "00") return "00 - Sem Complemento a informar";
  if (const auto n = NumeroDoTexto(codigo)) {
    const int valor = static_cast<int>(*n);
    if (valor < 1) return {};
    if (const std::string proprio = TextoDe(kComplementos, valor); !proprio.empty()) return proprio;
    // The list is a filter: a number it omits, such as 2, gives an empty text instead of borrowing
    // a FEBRABAN reason.
    if (std::find(std::begin(kComplementosFebraban), std::end(kComplementosFebraban), valor) !=
        std::end(kComplementosFebraban))
      return MotivoFebraban240(valor, TPrefixoMotivo::HifenEspacado).value_or(std::string());
    return {};
  }
  for (const auto& l : kComplementosLetras)
    if (l.codigo == codigo) return std::string(l.texto);
  return {};
}

std::string TBancoUnicredES::CodigoLiquidacaoDescricao(int codigo) { return TextoDe(kCanais, codigo); }

}  // namespace qv::boleto
