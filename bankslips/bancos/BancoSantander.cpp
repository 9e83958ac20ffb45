/*
 * Writes Santander's CNAB 240 and CNAB 400 remittances and reads its returns, mostly from tables
 * of columns that the constructor hands to the base class. A column marked DoBanco is filled by
 * CampoDetalhe400, which passes the CNAB 240 fields on to CampoSegmento240. PreparaDetalhe400 and
 * PreparaSegmentos240 must run before the fields of a title are asked for, since they settle its
 * instructions and keep the block those fields return. The CNAB 400 total is zeroed by the header,
 * grows after each title and is written by the trailer, so the three have to run in that order. On
 * a return, the header readers fill the assignor and the file data, and the detail readers fill
 * one title at a time.
 */
#include "bankslips/bancos/BancoSantander.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// The layout is asked of the component at each call and not kept, so the same object follows a
// change of LayoutRemessa from one call to the next.
bool C240(const TMotorBoleto& b) { return b.LayoutRemessa == TLayoutRemessa::c240; }

// Remittance instructions and their movement codes; those only CNAB 240 knows write "01" under CNAB 400.
constexpr TLinhaRemessa kMovimentos[] = {
    {T::toRemessaBaixar, "02", "02"},
    {T::toRemessaConcederAbatimento, "04", "04"},
    {T::toRemessaCancelarAbatimento, "05", "05"},
    {T::toRemessaAlterarVencimento, "06", "06"},
    {T::toRemessaAlterarControleParticipante, "07", "07"},
    {T::toRemessaAlterarNumeroControle, "08", "08"},
    {T::toRemessaProtestar, "09", "09"},
    {T::toRemessaConcederDesconto, "", "10"},
    {T::toRemessaCancelarDesconto, "", "11"},
    {T::toRemessaCancelarInstrucaoProtesto, "18", "18"},
    {T::toRemessaAlterarOutrosDados, "", "31"},
    {T::toRemessaAlteracaoValorNominal, "47", "47"},
    {T::toRemessaAlterarValorMinimo, "48", "48"},
    {T::toRemessaAlterarValorMaximo, "49", "49"},
    {T::toRemessaNaoProtestar, "98", "98"},
};

// Return occurrences. The DDA codes follow the reader and the texts: 51-53 in CNAB 240, 35-37 in CNAB 400.
constexpr TLinhaOcorrencia kOcorrencias240[] = {
    {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liq. Após Baixa/Liq. Tít. não Registrado"},
    {24, T::toRetornoRetiradoDeCartorio, "24-Retirada de Cartório/Manutenção em Carteira"},
    {25, T::toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, T::toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
    {51, T::toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido Pelo Sacado"},
    {52, T::toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA Não Reconhecido Pelo Sacado"},
    {53, T::toRetornoTituloDDARecusadoCIP, "53-Título DDA Recusado Pela CIP"},
    {61, T::toRetornoConfirmacaoAlteracaoValorNominal, ""},
    {91, T::toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual, ""},
    {92, T::toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual, ""},
};

// Codes 17, 24, 25 and 26 mean other things here than in CNAB 240: 17 is a settlement at the
// notary here, and there one after write-off or without registration. That is why they sit in the
// tables by layout and not among the common rows.
constexpr TLinhaOcorrencia kOcorrencias400[] = {
    {17, T::toRetornoLiquidadoEmCartorio, "17-Liquidado em Cartório"},
    {24, T::toRetornoCustasCartorio, "24-Custas de Cartório"},
    {25, T::toRetornoRecebimentoInstrucaoProtestar, "25-Protestar Título"},
    {26, T::toRetornoRecebimentoInstrucaoSustarProtesto, "26-Sustar Protesto"},
    {35, T::toRetornoTituloDDAReconhecidoPagador, "35-Título DDA Reconhecido Pelo Sacado"},
    {36, T::toRetornoTituloDDANaoReconhecidoPagador, "36-Título DDA Não Reconhecido Pelo Sacado"},
    {37, T::toRetornoTituloDDARecusadoCIP, "37-Título DDA Recusado Pela CIP"},
    {61, T::toRetornoConfirmacaoAlteracaoValorNominal, ""},
    {62, T::toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual, ""},
    {63, T::toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual, ""},
};

// Both layouts list this table after their own. The rows given here leave out 17, 24, 25 and 26,
// whose meaning depends on the layout; a code added here takes effect in CNAB 240 and CNAB 400
// alike.
constexpr auto kOcorrenciasComuns = OcorrenciasComuns240(
    {7, 12, 13},
    {
        {1, T::toRetornoTituloNaoExiste, "01-Título Não Existe"},
        {2, T::toRetornoRegistroConfirmado, "02-Entrada Tít. Confirmada"},
        {3, T::toRetornoRegistroRecusado, "03-Entrada Tít. Rejeitada"},
        {4, T::toRetornoTransferenciaCarteiraEntrada, "04-Transf. de Carteira/Entrada"},
        {5, T::toRetornoTransferenciaCarteiraBaixa, "05-Transf. de Carteira/Baixa"},
        {6, T::toRetornoLiquidado, "06-Liquidação"},
        {8, T::toRetornoLiquidadoSaldoRestante, "08-Liquidação por Saldo"},
        {9, T::toRetornoBaixaAutomatica, "09-Baixa Automática"},
        {10, T::toRetornoBaixadoInstAgencia, "10-Tít.Baix.Conf.Instrução"},
        {11, T::toRetornoTituloEmSer, "11-Em Ser"},
        {14, T::toRetornoVencimentoAlterado, "14-Prorrogação de Vencimento"},
        {15, T::toRetornoProtestado, "15-Confirmação de Protesto"},
        {16, T::toRetornoTituloJaBaixado, "16-Tít. Já Baixado/Liquidado"},
        {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Recebimento da Instrução Protesto"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Recebimento da Instrução Não Protestar"},
        {21, T::toRetornoEncaminhadoACartorio, "21-Tít. Enviado a Cartório"},
        {22, T::toRetornoRetiradoDeCartorio, "22-Tít. Retirado de Cartório"},
        {23, T::toRetornoEntradaEmCartorio, "23-Remessa a Cartório"},
        {27, T::toRetornoAlteracaoUsoCedente, "27-Confirmação alt.de outros dados"},
        {28, T::toRetornoDebitoTarifas, "28-Débito de tarifas e custas"},
        {29, T::toRetornoOcorrenciasDoSacado, "29-Ocorrência do sacado"},
        {30, T::toRetornoAlteracaoDadosRejeitados, "30-Alteração de dados rejeitada"},
        {32, T::toRetornoIOFInvalido, "32-Código IOF Inválido"},
        {38, T::toRetornoRecebimentoInstrucaoNaoProtestar, "38-Recebimento da Instrução Não Protestar"},
    });

// The CNAB 240 reasons of a refused entry are the standard's words for codes 1-65, with the bank's own rows;
// 72, 90 and 92 are the bank's alone.
constexpr TMotivoFebraban kMotivosRecusa240[] = {
    {45, "Nome do pagador não informado"},
    {65, "A espécie de título não permite a instrução"},
    {72, "Entrada de título Sem Registro"},
    {90, "Identificador/Quantidade de Parcelas de carnê inválido"},
    {92, "Data de Desconto Inválida"},
};

// The keys are text of two digits because CodMotivoRejeicaoToDescricao pads the code before the
// search: reason 3 becomes "03" and finds "03-No próprio banco". A key written "3" would not be
// found.
constexpr TLinhaMotivo kCanaisLiquidacao240[] = {
    {"01", "01-Por saldo"},
    {"02", "02-Por conta"},
    {"03", "03-No próprio banco"},
    {"04", "04-Compensação eletrônica"},
    {"05", "05-Compensação convencional"},
    {"06", "06-Arquivo magnético"},
    {"07", "07-Após feriado local"},
    {"08", "08-Em cartório"},
    {"09", "09-Pagamento Parcial"},
};

// CodMotivoRejeicaoToDescricao tests the occurrence against the kinds of the first group alone. A
// second group added here would stay unreachable until that test takes it in as well.
constexpr TGrupoMotivos kMotivos240[] = {
    {{T::toRetornoLiquidado, T::toRetornoLiquidadoEmCartorio, T::toRetornoLiquidadoPorConta,
      T::toRetornoLiquidadoSaldoRestante, T::toRetornoLiquidadoSemRegistro},
     kCanaisLiquidacao240},
};

// The CNAB 400 reasons, keyed by the reason alone, as the bank words them.
constexpr TLinhaMotivo kMotivos400[] = {
    {"001", "001-NOSSO NÚMERO NÃO NUMÉRICO"},
    {"002", "002-VALOR DO ABATIMENTO NÃO NUMÉRICO"},
    {"030", "030-DT VENC MENOR DE 15 DIAS DA DT PROCES"},
    {"051", "051-TÍTULO NÃO ENCONTRADO"},
    {"092", "092-NOSSO NÚMERO JÁ CADASTRADO"},
    {"099", "099-REGISTRO DUPLICADO NO MOVIMENTO DIÁRIO"},
    {"218", "218-BCO COMPENSAÇÃO NÃO NUMÉRICO (D3Q)"},
    {"261", "261-VL.OUTROS INV.P.CÓD.MORA = 1(D3P)"},
};

struct EspecieLetras {
  int codigo;
  std::string_view letras;
};
// Used for returns only, by CodEspecieDocToTipo, which compares numbers: "01" in the file finds
// the row of 1.
constexpr EspecieLetras kEspeciesRetorno[] = {{1, "DM"}, {2, "NP"}, {3, "NS"},  {5, "RC"},
                                              {6, "DS"}, {7, "LS"}, {8, "BDP"}, {19, "BCC"}};

// DefineEspecieDoc searches this table twice, first by letters and then by code, so both "DM" and
// "02" come out as "02". The same letters have other codes in CNAB 400, where DM is "01" and "02"
// stands for NP.
constexpr TLinhaEspecie kEspecies240[] = {{"DM", "02"}, {"DS", "04"}, {"NP", "12"}, {"NR", "13"},
                                    {"RC", "17"}, {"AP", "20"}, {"CH", "97"}, {"ND", "98"}};
constexpr TLinhaEspecie kEspecies400[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},  {"RC", "05"},
                                    {"DS", "06"}, {"LC", "07"}, {"BDP", "08"}, {"BCC", "19"}};

// What the protest and write-off instructions of a title come to: the code block and the two instructions the
// title keeps.
struct Instrucoes {
  // Four characters under CNAB 240, the first instruction, two digits of days and the second
  // instruction, for columns 221-224. Under CNAB 400 it is the two digits of days alone, for
  // columns 392-393.
  std::string bloco;
  // Under CNAB 240 each instruction ends as one of the codes the layout takes. Under CNAB 400 both
  // keep the title's own text, except where "06" is put in for a protest.
  std::string instrucao1;
  std::string instrucao2;
};

// Calendar days, negative when the second date is the earlier one. The callers turn a negative
// result into zero, so a date before the due date counts as no days.
int DiasEntre(Date de, Date ate) { return ate.Serial() - de.Serial(); }

// The wallet code of the CNAB 400 detail.
int CarteiraRemessa400(const TTitulo& titulo, const TCedente& c) {
  // Without a rule below, the first character of the wallet is the code: "5" gives 5 and an empty
  // wallet gives 0.
  const std::string& carteira = titulo.Carteira();
  std::string codigo = carteira.empty() ? "0" : carteira.substr(0, 1);
  // Only the three-digit forms look at who issues the slip: "101" gives 1 when the bank issues and
  // 5 when it does not. CampoDetalhe400 also uses this result to decide whether the collecting
  // agency is written.
  if (carteira == "101" || carteira == "005")
    codigo = c.ResponEmissao == TResponEmissao::tbBancoEmite ? "1" : "5";
  else if (carteira == "201" || carteira == "006")
    codigo = "6";
  else if (carteira == "102" || carteira == "004")
    codigo = "4";
  // A wallet that starts with something other than a digit has no number and goes as 0 rather than
  // raising an error.
  return static_cast<int>(NumeroDoTexto(codigo).value_or(0));
}

// Line `n` of the title's messages, or nothing.
std::string Mensagem(const TTitulo& titulo, std::size_t n) {
  // A title may have fewer messages than the record has places for; an index past the end gives
  // empty text instead of reading outside the list.
  return n < titulo.Mensagem.size() ? titulo.Mensagem[n] : std::string();
}

constexpr TOcorrenciasRetorno kRetornoSantander{
    .c240 = {.tabelas = {kOcorrencias240, kOcorrenciasComuns}},
    .c400 = {.tabelas = {kOcorrencias400, kOcorrenciasComuns}}};

constexpr TColunaHeader400 kHeader400Santander[] = {
    {27, 46, TDadoHeader400::CodigoTransmissao, TFormaColuna::Zeros},
    {95, 100, TDadoHeader400::DataArquivo},
    {101, 116, TDadoHeader400::Zeros},
    {117, 391, TDadoHeader400::Brancos},
    {392, 394, TDadoHeader400::Constante, TFormaColuna::Texto, "000"},
};

using R = TCampoRetorno400;

// The detail of the CNAB 400 return: a seven-digit nosso número at 063-069 and the wallet at 108.
constexpr TColunaRetorno400 kRetorno400Santander[] = {
    {38, 62, R::SeuNumero},          {63, 69, R::NossoNumero},        {108, 108, R::Carteira},
    {109, 110, R::Ocorrencia},       {111, 116, R::DataOcorrencia},   {117, 126, R::NumeroDocumento},
    {147, 152, R::Vencimento},       {153, 165, R::ValorDocumento},   {176, 188, R::ValorDespesaCobranca},
    {189, 201, R::ValorOutrasDespesas}, {215, 227, R::ValorIOF},      {228, 240, R::ValorAbatimento},
    {241, 253, R::ValorDesconto},    {254, 266, R::ValorRecebido},    {280, 292, R::ValorOutrosCreditos},
    {296, 301, R::DataCredito},
};


// The fields of the CNAB 400 detail record only Santander's layout says.
enum class CampoSantander {
  // These numbers run from 0 and have to stay below 100: CampoDetalhe400 takes anything from 100
  // on as a field of CNAB 240.
  Inscricao, Transmissao, NossoNumero, CodigoMulta, Carteira, AgenciaCobradora, DocumentoSacado, CEP, UltimoConta,
  DigitoConta, Instrucoes
};
// A column row carries its bank field as a plain int, and an enum class does not convert by
// itself. The unary plus makes the conversion visible in the tables.
constexpr int operator+(CampoSantander c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail record of Santander's CNAB 400 remittance.
constexpr TColunaDetalhe400 kDetalheSantander[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 3, D::DoBanco, F::Texto, {}, +CampoSantander::Inscricao},
    {4, 17, D::CNPJCPFCedente, F::Zeros},
    {18, 37, D::DoBanco, F::Texto, {}, +CampoSantander::Transmissao},
    {38, 62, D::SeuNumero},
    {63, 69, D::DoBanco, F::Zeros, {}, +CampoSantander::NossoNumero},
    {70, 70, D::DigitoNossoNumero},
    {71, 76, D::DataAbatimentoDesde2000},
    {77, 77, D::Brancos},
    {78, 78, D::DoBanco, F::Texto, {}, +CampoSantander::CodigoMulta},
    {79, 82, D::PercentualMulta},
    {83, 84, D::Constante, F::Texto, "00"},
    {85, 97, D::Zeros},
    {98, 101, D::Brancos},
    {102, 107, D::DataMulta},
    {108, 108, D::DoBanco, F::Numero, "Carteira", +CampoSantander::Carteira},
    {109, 110, D::Movimento},
    {111, 120, D::NumeroDocumento},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 142, D::Constante, F::Texto, "033"},
    {143, 147, D::DoBanco, F::Zeros, {}, +CampoSantander::AgenciaCobradora},
    {148, 149, D::EspecieDoc, F::Direita},
    {150, 150, D::Constante, F::Texto, "N"},
    {151, 156, D::DataDocumento},
    {157, 158, D::Instrucao1, F::Zeros},
    {159, 160, D::Instrucao2, F::Zeros},
    {161, 173, D::ValorMoraJuros},
    {174, 179, D::DataDescontoDesde2000},
    {180, 192, D::ValorDesconto},
    {193, 205, D::ValorIOF},
    {206, 218, D::ValorAbatimento},
    {219, 220, D::TipoInscricaoSacado},
    {221, 234, D::DoBanco, F::Zeros, "CNPJ/CPF do pagador", +CampoSantander::DocumentoSacado},
    {235, 274, D::SacadoNome},
    {275, 314, D::SacadoLogradouroNumero},
    {315, 326, D::SacadoBairro},
    {327, 334, D::DoBanco, F::Texto, {}, +CampoSantander::CEP},
    {335, 349, D::SacadoCidade},
    {350, 351, D::SacadoUF},
    {352, 381, D::AvalistaNome},
    {382, 383, D::Constante, F::Texto, " I"},
    {384, 384, D::DoBanco, F::Texto, {}, +CampoSantander::UltimoConta},
    {385, 385, D::DoBanco, F::Direita, {}, +CampoSantander::DigitoConta},
    {386, 391, D::Brancos},
    {392, 393, D::DoBanco, F::Zeros, {}, +CampoSantander::Instrucoes},
    {394, 394, D::Brancos},
    {395, 400, D::Sequencia},
};

}  // namespace

namespace {

using HSan = TDadoHeader240;
using FSan = TFormaColuna;

// Santander's file header: the inscription kind at 17, the document at 18-32, the transmission code
// right-aligned at 33-47 in place of agreement, agency and account, no time of writing.
constexpr TColunaHeader240 kHeaderArquivo240Santander[] = {
    {1, 3, HSan::Banco},        {4, 7, HSan::Constante, FSan::Texto, "0000"}, {8, 8, HSan::Constante, FSan::Texto, "0"},
    {9, 16, HSan::Brancos},     {17, 17, HSan::TipoInscricao},         {18, 32, HSan::CNPJCPF, FSan::Zeros},
    {33, 47, HSan::CodigoTransmissao, FSan::Direita}, {48, 72, HSan::Brancos}, {73, 102, HSan::NomeCedente},
    {103, 132, HSan::Texto, FSan::Texto, "BANCO SANTANDER"}, {133, 142, HSan::Brancos},
    {143, 143, HSan::Constante, FSan::Texto, "1"}, {144, 151, HSan::DataArquivo}, {152, 157, HSan::Brancos},
    {158, 163, HSan::NumeroRemessa}, {164, 166, HSan::VersaoArquivo}, {167, 240, HSan::Brancos},
};
// And its lot header: the transmission code right-aligned at 54-68.
constexpr TColunaHeader240 kHeaderLote240Santander[] = {
    {1, 3, HSan::Banco},        {4, 7, HSan::Constante, FSan::Texto, "0001"}, {8, 8, HSan::Constante, FSan::Texto, "1"},
    {9, 9, HSan::Constante, FSan::Texto, "R"}, {10, 11, HSan::Constante, FSan::Texto, "01"}, {12, 13, HSan::Brancos},
    {14, 16, HSan::VersaoLote}, {17, 17, HSan::Brancos},               {18, 18, HSan::TipoInscricao},
    {19, 33, HSan::CNPJCPF, FSan::Zeros}, {34, 53, HSan::Brancos},
    {54, 68, HSan::CodigoTransmissao, FSan::Direita}, {69, 73, HSan::Brancos}, {74, 103, HSan::NomeCedente},
    {104, 183, HSan::Brancos},  {184, 191, HSan::NumeroRemessa},       {192, 199, HSan::DataArquivo},
    {200, 240, HSan::Brancos},
};

// Santander's lot trailer gives its records and nothing more.
constexpr TColunaTrailer240 kTrailerLote240Santander[] = {
    {1, 3, TDadoTrailer240::Banco},           {4, 7, TDadoTrailer240::Constante, "0001"},
    {8, 8, TDadoTrailer240::Constante, "5"},  {9, 17, TDadoTrailer240::Brancos},
    {18, 23, TDadoTrailer240::RegistrosLote}, {24, 240, TDadoTrailer240::Brancos},
};
// Santander's segment T: document, seu número, due date, face value and charges four or five columns left of
// FEBRABAN's; the nosso número, wallet, payer and occurrence are read by the bank.
constexpr TColunaRetorno400 kSegmentoT240Santander[] = {
    {55, 69, TCampoRetorno400::NumeroDocumento}, {101, 125, TCampoRetorno400::SeuNumero},
    {70, 77, TCampoRetorno400::Vencimento},      {78, 92, TCampoRetorno400::ValorDocumento},
    {194, 208, TCampoRetorno400::ValorDespesaCobranca},
};

// Santander's fields of its CNAB 240 segments no column kind says.
enum class CampoSantander240 {
  // Starting at 100 keeps these apart from the CNAB 400 fields, since both reach the bank through
  // the same int. Instrucoes exists in both lists: it is 10 there and 107 here.
  Agencia = 100, DigitoAgencia, Conta, DigitoConta, CodigoJuros, DataJuros, Juros, Instrucoes, DiasBaixa,
  TipoSacado, DocumentoAvalista, TipoChave, Chave, TxId, Mensagens
};
constexpr int operator+(CampoSantander240 c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;
// Santander's CNAB 240 segment P, and on a registration Q, R for a fine, Y for the Pix key and S.
constexpr TColunaDetalhe400 kSegmentoPSan[] = {
    {18, 21, D::DoBanco, F::Texto, {}, +CampoSantander240::Agencia},
    {22, 22, D::DoBanco, F::Texto, {}, +CampoSantander240::DigitoAgencia},
    {23, 31, D::DoBanco, F::Zeros, {}, +CampoSantander240::Conta},
    {32, 32, D::DoBanco, F::Zeros, {}, +CampoSantander240::DigitoConta},
    {33, 41, D::DoBanco, F::Zeros, {}, +CampoSantander240::Conta},
    {42, 42, D::DoBanco, F::Zeros, {}, +CampoSantander240::DigitoConta},
    {43, 44, D::Brancos},
    {45, 57, D::NossoNumeroComDigito, F::Zeros},
    {58, 58, D::CaracTitulo},
    {59, 59, D::TipoCarteiraCedente},
    {60, 60, D::TipoDocumentoCedente},
    {61, 62, D::Brancos},
    {63, 77, D::NumeroDocumento},
    {78, 85, D::Vencimento},
    {86, 100, D::ValorDocumento},
    {101, 105, D::Constante, F::Texto, "00000"},
    {106, 106, D::Brancos},
    {107, 108, D::EspecieDoc},
    {109, 109, D::Aceite},
    {110, 117, D::DataDocumento},
    {118, 118, D::DoBanco, F::Texto, {}, +CampoSantander240::CodigoJuros},
    {119, 126, D::DoBanco, F::Texto, {}, +CampoSantander240::DataJuros},
    {127, 141, D::DoBanco, F::Numero, "ValorMoraJuros", +CampoSantander240::Juros},
    {142, 142, D::CodigoDesconto},
    {143, 150, D::DataDesconto},
    {151, 165, D::ValorDesconto},
    {166, 180, D::ValorIOF},
    {181, 195, D::ValorAbatimento},
    {196, 220, D::SeuNumero},
    {221, 224, D::DoBanco, F::Texto, {}, +CampoSantander240::Instrucoes},
    {225, 225, D::Constante, F::Texto, "0"},
    {226, 227, D::DoBanco, F::Numero, "Dias para baixa", +CampoSantander240::DiasBaixa},
    {228, 229, D::Constante, F::Texto, "00"},
    {230, 240, D::Brancos},
};
// The tables of P, Q, R, Y and S each run from column 18 to 240 with no gap or overlap, and leave
// columns 1-17 out. A change of width in one row has to be made up in its neighbours.
constexpr TColunaDetalhe400 kSegmentoQSan[] = {
    {18, 18, D::DoBanco, F::Texto, {}, +CampoSantander240::TipoSacado},
    {19, 33, D::SacadoDocumento, F::Zeros},
    {34, 73, D::SacadoNome, F::Aparado},
    {74, 113, D::SacadoEndereco},
    {114, 128, D::SacadoBairro, F::Aparado},
    {129, 133, D::SacadoCEPPrefixo, F::Zeros},
    {134, 136, D::SacadoCEPSufixoDoPrefixo, F::Zeros},
    {137, 151, D::SacadoCidade, F::Aparado},
    {152, 153, D::SacadoUF},
    {154, 154, D::TipoInscricaoAvalista},
    {155, 169, D::DoBanco, F::Zeros, {}, +CampoSantander240::DocumentoAvalista},
    {170, 209, D::AvalistaNome},
    {210, 221, D::Constante, F::Texto, "000000000000"},
    {222, 240, D::Brancos},
};
// The first two message lines travel here and the next five in segment S. They share the record
// with the fine and the second and third discounts, so they go out only when SegmentoDoTitulo240
// lets R be written.
constexpr TColunaDetalhe400 kSegmentoRSan[] = {
    {18, 18, D::TipoDesconto2}, {19, 26, D::DataDesconto2}, {27, 41, D::ValorDesconto2},
    {42, 42, D::TipoDesconto3}, {43, 50, D::DataDesconto3}, {51, 65, D::ValorDesconto3},
    {66, 66, D::CodigoMultaFixa}, {67, 74, D::DataMulta},  {75, 89, D::PercentualMulta},
    {90, 99, D::Brancos},         {100, 139, D::Mensagem1}, {140, 179, D::Mensagem2},
    {180, 240, D::Brancos},
};
// The key has 77 columns and the transaction code 35. LerOutroSegmento240 reads the same two
// ranges in a return, where 82-158 is taken as the address of the dynamic QR code and not as the
// key.
constexpr TColunaDetalhe400 kSegmentoYSan[] = {
    {18, 19, D::Constante, F::Texto, "03"},
    {20, 80, D::Brancos},
    {81, 81, D::DoBanco, F::Texto, {}, +CampoSantander240::TipoChave},
    {82, 158, D::DoBanco, F::Caixa, {}, +CampoSantander240::Chave},
    {159, 193, D::DoBanco, F::Caixa, {}, +CampoSantander240::TxId},
    {194, 240, D::Brancos},
};
// Columns 19-218 are 200 wide, room for exactly five message lines of forty, which
// CampoSegmento240 joins into one text. Changing the number of lines there means changing this
// range.
constexpr TColunaDetalhe400 kSegmentoSSan[] = {
    {18, 18, D::Constante, F::Texto, "2"},
    {19, 218, D::DoBanco, F::Abreviado, "Mensagem", +CampoSantander240::Mensagens},
    {219, 240, D::Brancos},
};
// P names no condition. The four marked DoBanco are the ones SegmentoDoTitulo240 decides title by
// title.
constexpr TSegmento240 kSegmentosSan[] = {
    {'P', kSegmentoPSan},
    {'Q', kSegmentoQSan, TQuandoSegmento240::DoBanco},
    {'R', kSegmentoRSan, TQuandoSegmento240::DoBanco},
    {'Y', kSegmentoYSan, TQuandoSegmento240::DoBanco},
    {'S', kSegmentoSSan, TQuandoSegmento240::DoBanco},
};

}  // namespace

namespace {
// Santander's file header, a column before FEBRABAN's, and its segment P without the currency.
constexpr TDesvioLeiaute kDesviosSantander[] = {
    {240, '0', "Tipo de Inscrição da Empresa", 17, 17, "Santander, Layout CNAB 240, Header de Arquivo: tipo de inscrição (017), inscrição (018-032), sem hora de geração"},
    {240, '0', "Número de Inscrição da Empresa", 18, 32, "Santander, Layout CNAB 240, Header de Arquivo: tipo de inscrição (017), inscrição (018-032), sem hora de geração"},
    {240, '0', "Hora de Geração do Arquivo", 0, 0, "Santander, Layout CNAB 240, Header de Arquivo: tipo de inscrição (017), inscrição (018-032), sem hora de geração"},
    {240, 'P', "Código da Moeda", 0, 0, "Santander, Layout CNAB 240, Segmento P: 221-240 instruções, prazo de baixa e brancos, sem código da moeda"},
    {240, 'T', "Número do Documento de Cobrança", 55, 69, "Santander, Layout CNAB 240, Segmento T (retorno): documento (055-069), vencimento (070-077), valor (078-092), seu número (101-125), tarifa (194-208)"},
    {240, 'T', "Data do Vencimento do Título", 70, 77, "Santander, Layout CNAB 240, Segmento T (retorno): documento (055-069), vencimento (070-077), valor (078-092), seu número (101-125), tarifa (194-208)"},
    {240, 'T', "Valor Nominal do Título", 78, 92, "Santander, Layout CNAB 240, Segmento T (retorno): documento (055-069), vencimento (070-077), valor (078-092), seu número (101-125), tarifa (194-208)"},
    {240, 'T', "Identificação do Título na Empresa", 101, 125, "Santander, Layout CNAB 240, Segmento T (retorno): documento (055-069), vencimento (070-077), valor (078-092), seu número (101-125), tarifa (194-208)"},
    {240, 'T', "Valor da Tarifa / Custas", 194, 208, "Santander, Layout CNAB 240, Segmento T (retorno): documento (055-069), vencimento (070-077), valor (078-092), seu número (101-125), tarifa (194-208)"},
    {240, 'T', "Tipo de Inscrição do Pagador", 128, 128, "Santander, Layout CNAB 240, Segmento T (retorno): pagador, tipo de inscrição (128), inscrição (129-143), nome (144-183)"},
    {240, 'T', "Número de Inscrição do Pagador", 129, 143, "Santander, Layout CNAB 240, Segmento T (retorno): pagador, tipo de inscrição (128), inscrição (129-143), nome (144-183)"},
    {240, 'T', "Nome do Pagador", 144, 183, "Santander, Layout CNAB 240, Segmento T (retorno): pagador, tipo de inscrição (128), inscrição (129-143), nome (144-183)"},
};
}  // namespace

// The tables live at namespace scope and last as long as the program, which matters for what is
// held by address, such as OcorrenciasRetorno. A table local to the constructor would leave that
// pointer dangling.
TBancoSantander::TBancoSantander(TBancoBoleto& owner) : TBancoClass(owner) {
  DesviosLeiaute = kDesviosSantander;
  SegmentosRemessa240 = kSegmentosSan;
  ColunasHeaderArquivo240 = kHeaderArquivo240Santander;
  ColunasHeaderLote240 = kHeaderLote240Santander;
  ColunasTrailerLote240 = kTrailerLote240Santander;
  // Goes together with ContagemTrailer240, which returns an empty count.
  ColunasTrailerArquivo240 = kTrailerArquivo240Brancos;
  ColunasSegmentoT240 = kSegmentoT240Santander;
  ColunasSegmentoU240 = kSegmentoU240Febraban;
  // The nosso número is read at 12 or 13 digits (LerNossoNumeroCompleto); the reading leaves 12.
  TamanhoNossoNumeroAposRetorno240 = 12;
  ColunasRetorno400 = kRetorno400Santander;
  ColunasHeader400 = kHeader400Santander;
  ColunasDetalhe400 = kDetalheSantander;
  NomeHeader400 = "SANTANDER";
  OcorrenciasRetorno = &kRetornoSantander;
  Numero = 33;
  Digito = 7;
  Nome = "BANCO SANTANDER";
  // A starting value only: LerHeaderRetorno240 sets it again to 12 or 13 according to how the
  // nosso número is to be read, and CalcularTamMaximoNossoNumero then returns that value.
  TamanhoMaximoNossoNum = 12;
  TamanhoCarteira = 3;
  // Both header readers zero-fill the account of the return to this width before they hand it to
  // ValidarDadosRetorno.
  TamanhoConta = 11;
  CodigosMoraAceitos = "123456";
  LayoutVersaoArquivo = 40;
  LayoutVersaoLote = 30;
  DensidadeGravacao = "0";
  ModuloMultiplicadorFinal = 9;
}

// The three arguments change nothing here. The limit depends on the component alone: seven digits
// in CNAB 400, unless the web service is set to "V1", and TamanhoMaximoNossoNum in the other
// cases.
int TBancoSantander::CalcularTamMaximoNossoNumero(std::string_view, std::string_view, std::string_view) {
  if (!C240(Componente()) && Componente().Configuracoes().WebService.VersaoDF != "V1") return 7;
  return TamanhoMaximoNossoNum;
}

// CNAB 240 takes the number as the title holds it, while CNAB 400 has seven columns for it.
std::string TBancoSantander::DefineComposicaoNossoNumero(const TTitulo& titulo) const {
  if (C240(Componente())) return titulo.NossoNumero();
  const std::string& nn = titulo.NossoNumero();
  // The last seven digits are kept and a shorter number is filled with zeros: "123456789012" gives
  // "6789012" and "42" gives "0000042". Two numbers that differ only before those seven digits
  // become the same one.
  return ZerosAEsquerda(nn.size() > 7 ? nn.substr(nn.size() - 7) : nn, 7);
}

// The parts are 1 + 7 + 13 + 1 + 3 columns, which make the 25 of the free field when each fits its
// width.
std::string TBancoSantander::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  // SoDigitos drops the blank that MontarCampoNossoNumero puts before the check digit, so twelve
  // digits and the check digit fill the thirteen places. That call may also rewrite the title's
  // wallet, even though the title comes in as const.
  return "9" + ZerosAEsquerda(Apara(c.CodigoCedente), 7) + ZerosAEsquerda(SoDigitos(MontarCampoNossoNumero(titulo)), 13) +
         "0" + ZerosAEsquerda(Apara(c.Modalidade), 3);
}

// Besides building the text, this changes the title's wallet when it holds an old code. The const
// is cast away for that, so the object behind the reference must not itself have been declared
// const.
std::string TBancoSantander::MontarCampoNossoNumero(const TTitulo& titulo) {
  // The slip prints the wallet under the number the bank knows it by; the title is the component's own.
  static constexpr std::array<std::pair<int, const char*>, 3> kCarteiras = {{{4, "102"}, {5, "101"}, {6, "201"}}};
  // The comparison is by number, so "5", "05" and "005" all become "101". A wallet already in the
  // new form is not in the list, so a second call changes nothing, and a wallet that is not a
  // number stays as it is.
  if (const auto n = NumeroDoTexto(titulo.Carteira())) {
    for (const auto& [antiga, nova] : kCarteiras)
      if (*n == static_cast<std::uint64_t>(antiga)) const_cast<TTitulo&>(titulo).SetCarteira(nova);
  }
  const std::string nn = ZerosAEsquerda(titulo.NossoNumero(), 12);
  // With "V1" the number goes without the blank and check digit: "42" comes out as "000000000042"
  // alone.
  if (Componente().Configuracoes().WebService.VersaoDF == "V1") return nn;
  return nn + " " + CalcularDigitoVerificador(titulo);
}

// Agency 1234 with digit 5 and code 7654321 gives "1234-5/7654321".
std::string TBancoSantander::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.CodigoCedente;
}

// The two layouts treat an unlisted kind differently: CNAB 240 refuses it, CNAB 400 lets it
// through.
std::string TBancoSantander::DefineEspecieDoc(const TTitulo& titulo) const {
  const std::string_view especie = Apara(titulo.EspecieDoc);
  if (C240(Componente())) {
    for (const auto& e : kEspecies240) {
      if (especie == e.sigla) return std::string(e.codigo);
    }
    // The second pass accepts a kind already given as its code. It compares the text as typed,
    // without trimming, and returns it unchanged.
    for (const auto& e : kEspecies240) {
      if (titulo.EspecieDoc == e.codigo) return titulo.EspecieDoc;
    }
    // Reached only when the text is neither letters nor a code of the table, an empty kind
    // included; the exception names no title.
    throw EBoletoException("Espécie de documento informada incorretamente!");
  }
  for (const auto& e : kEspecies400) {
    if (especie == e.sigla) return std::string(e.codigo);
  }
  // A kind already written as a code, such as "01", passes here, and so does any text the table
  // lacks: nothing is checked in this layout.
  return titulo.EspecieDoc;
}

namespace {

// Works on copies and leaves the title alone. PreparaDetalhe400 and PreparaSegmentos240 write the
// instructions back, while MontarInstrucoesProtestoBaixa takes only the block. The kind of days is
// used under CNAB 240 only.
Instrucoes ProtestoBaixa(const TTitulo& titulo, bool c240, const std::string& tipoDias,
                         const std::string& identificacao) {
  Instrucoes r{{}, std::string(Apara(titulo.Instrucao1)), std::string(Apara(titulo.Instrucao2))};
  // Shared by both layouts, so that a count is always two characters wide and the block keeps its
  // length.
  const auto dias2 = [&](int dias) {
    // A day count wider than its two digits would tell the bank another count.
    if (dias > 99)
      throw EBoletoException("DiasDeProtesto não cabe em 2 dígitos no título " + identificacao + ": " +
                                 std::to_string(dias));
    // A negative count goes as "00" and 5 goes as "05"; the zero fill keeps the characters after
    // it in their columns.
    return ZerosAEsquerda(std::to_string(std::max(dias, 0)), 2);
  };
  if (c240) {
    std::string dias = "00";
    // Under CNAB 240 a protest needs both a date and a positive number of days. With only one of
    // them the title goes out with instruction "0" and days "00", as if no protest had been asked
    // for.
    if (!titulo.DataProtesto().IsZero() && titulo.DiasDeProtesto() > 0) {
      static constexpr std::string_view kCodigos[] = {"0", "1", "2", "3", "9"};
      // An instruction that is already one of the layout's codes is respected. Anything else,
      // empty text included, is replaced by the kind of days: "1" for calendar days and "2" for
      // business days.
      if (std::find(std::begin(kCodigos), std::end(kCodigos), r.instrucao1) == std::end(kCodigos))
        r.instrucao1 = tipoDias;
      dias = dias2(titulo.DiasDeProtesto());
    } else {
      // Replaces whatever first instruction the title had, so that a protest code never goes with
      // zero days.
      r.instrucao1 = "0";
    }
    // An empty write-off instruction becomes "2"; a filled one has to be "1", "2" or "3", and any
    // other value stops the title.
    if (r.instrucao2.empty()) {
      r.instrucao2 = "2";
    } else if (r.instrucao2 != "1" && r.instrucao2 != "2" && r.instrucao2 != "3") {
      throw EBoletoException("Código de Baixa/Devolução informado incorretamente!");
    }
    // With calendar days, 5 days to protest and both instructions empty, this joins "1", "05" and
    // "2" into "1052". Each part has a fixed width, so the block fills its four columns exactly.
    r.bloco = r.instrucao1 + dias + r.instrucao2;
    return r;
  }
  // CNAB 400 goes back to the title's text as typed; the trimmed copies made at the top serve CNAB
  // 240.
  r.instrucao1 = titulo.Instrucao1;
  r.instrucao2 = titulo.Instrucao2;
  // Only a protest dated after the due date counts; one on the due date itself falls through to
  // "00".
  if (!titulo.DataProtesto().IsZero() && titulo.DataProtesto() > titulo.Vencimento()) {
    // The days come from the two dates and not from DiasDeProtesto: due on the 10th and protested
    // on the 15th gives "05".
    r.bloco = dias2(DiasEntre(titulo.Vencimento(), titulo.DataProtesto()));
    // "06" is put in only when neither instruction has it, so a second run over the same title
    // adds nothing. It takes the first place if that is empty; otherwise it takes the second,
    // replacing what was there.
    if (Apara(titulo.Instrucao1) != "06" && Apara(titulo.Instrucao2) != "06") {
      if (!Apara(titulo.Instrucao1).empty())
        r.instrucao2 = "06";
      else
        r.instrucao1 = "06";
    }
    return r;
  }
  // Without a protest the days are "00" and both instructions stay as the title gave them.
  r.bloco = "00";
  return r;
}

}  // namespace

// Gives the block for the layout in force without touching the title. It refuses what
// ProtestoBaixa refuses, so a count above 99 days throws here too.
std::string TBancoSantander::MontarInstrucoesProtestoBaixa(const TTitulo& titulo) const {
  return ProtestoBaixa(titulo, C240(Componente()), DefineTipoDiasProtesto(titulo), IdentificaTitulo(&titulo)).bloco;
}

// Several kinds share a code, 1 for simple, vendor and special direct and 5 for three others, so
// the kind can't be told back from the code.
std::string TBancoSantander::DefineCaracTitulo(const TTitulo& titulo) const {
  switch (titulo.CaracTitulo) {
    case TCaracTitulo::tcSimples: return "1";
    case TCaracTitulo::tcVinculada: return "5";
    case TCaracTitulo::tcCaucionada: return "3";
    case TCaracTitulo::tcDescontada: return "4";
    case TCaracTitulo::tcVendor: return "1";
    case TCaracTitulo::tcDireta: return "5";
    case TCaracTitulo::tcSimplesRapComReg: return "5";
    case TCaracTitulo::tcCaucionadaRapComReg: return "6";
    case TCaracTitulo::tcDiretaEspecial: return "1";
  }
  // An enum variable can hold a value outside its named ones; such a value is treated as simple
  // collection.
  return "1";
}

std::string TBancoSantander::DefineTipoDiasProtesto(const TTitulo& titulo) const {
  switch (titulo.TipoDiasProtesto()) {
    case TTipoDiasIntrucao::diCorridos: return "1";
    case TTipoDiasIntrucao::diUteis: return "2";
  }
  // "0" is one of the codes ProtestoBaixa accepts, so a kind of days outside the two named ones
  // still gives a block of the right width.
  return "0";
}

// The search uses the CNAB 240 codes in either layout, which also finds the instructions that have
// no CNAB 400 code, such as 10 and 11. The codes are compared as numbers, so 2 matches "02". A
// code without a row, 1 among them, is taken as a registration.
TTipoOcorrencia TBancoSantander::CodOcorrenciaToTipoRemessa(int codigo) const {
  for (const auto& m : kMovimentos)
    if (NumeroDoTexto(m.c240) == static_cast<std::uint64_t>(codigo)) return m.tipo;
  return T::toRemessaRegistrar;
}

std::string TBancoSantander::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const {
  return CodigoDaRemessa(kMovimentos, tipo, C240(Componente()));
}

// Header and trailer records ------------------------------------------------------------------------------

TContagem240 TBancoSantander::ContagemTrailer240(const std::vector<std::string>&) {
  // The trailers give no titles' counts nor sums.
  return {};
}

void TBancoSantander::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  // The same object may write several files; without this the second trailer would also carry the
  // titles of the first.
  FvTotalTitulos = 0;
  TBancoClass::GerarRegistroHeader400(NumeroRemessa, ARemessa);
}

void TBancoSantander::GerarRegistroTrailler400(std::vector<std::string>& ARemessa) {
  // This is a view into the last record and not a copy. It has to be used before the push_back
  // below, which may move the records to new storage.
  const std::string_view ultima = ARemessa.empty() ? std::string_view() : std::string_view(ARemessa.back());
  // The quantity comes from the number printed at 395-400 of the last record, while the trailer's
  // own sequence comes from the size of the list. With a header and two titles of two records
  // each, the last record says 5 and both values come to 6. The throw below stops a file whose
  // last record has no number there.
  const auto sequencia = NumeroDoTexto(Coluna(ultima, 395, 400));
  if (!sequencia)
    throw EBoletoException("'" + std::string(Coluna(ultima, 395, 400)) + "' não é um número inteiro válido");
  TRegistroCNAB r(400);
  // The total was added up in centavos and goes out as a whole number: R$ 1.500,25 is written as
  // 150025, filled with zeros to thirteen columns.
  r.Constante(1, 1, "9")
      .Numero(2, 7, static_cast<std::int64_t>(*sequencia) + 1, "Quantidade de registros")
      .Numero(8, 20, FvTotalTitulos, "Valor total dos títulos")
      .ZerosFixos(21, 394)
      .Numero(395, 400, static_cast<std::int64_t>(ARemessa.size()) + 1, "Sequência do registro");
  ARemessa.push_back(r.Linha());
}

// CNAB 400 detail ---------------------------------------------------------------------------------------------

void TBancoSantander::PreparaDetalhe400(TTitulo& titulo) {
  // Passes false for the layout, so the CNAB 400 rules apply whatever the component is set to.
  const Instrucoes instrucoes =
      ProtestoBaixa(titulo, false, DefineTipoDiasProtesto(titulo), IdentificaTitulo(&titulo));
  // The instructions go back into the title because columns 157-160 are read from it, not from the
  // result kept here.
  titulo.Instrucao1 = instrucoes.instrucao1;
  titulo.Instrucao2 = instrucoes.instrucao2;
  // Holds one title's block until the next title overwrites it; CampoDetalhe400 reads it for
  // columns 392-393.
  FvBlocoInstrucoes400 = instrucoes.bloco;
}

std::string TBancoSantander::CampoDetalhe400(int campo, const TTitulo& titulo) {
  // Both layouts ask for their bank fields through this method, and the number alone tells them
  // apart. This test has to come before the cast to CampoSantander, which has no names from 100
  // on.
  if (campo >= +CampoSantander240::Agencia) return CampoSegmento240(campo, titulo);
  const TCedente& c = Cedente();
  switch (static_cast<CampoSantander>(campo)) {
    case CampoSantander::Inscricao: return c.TipoInscricao == TPessoaBoleto::pJuridica ? "02" : "01";
    // The transmission code, zero-filled on the right to its 20 columns.
    case CampoSantander::Transmissao: {
      // The resize also cuts a code longer than twenty characters, so the field never pushes the
      // next columns.
      std::string transmissao(Apara(c.CodigoTransmissao));
      transmissao.resize(20, '0');
      return transmissao;
    }
    case CampoSantander::NossoNumero: {
      // The column has seven places: a longer number keeps its last seven digits, and a shorter
      // one is zero-filled by the column's form.
      const std::string& nn = titulo.NossoNumero();
      return nn.size() > 7 ? nn.substr(nn.size() - 7) : nn;
    }
    case CampoSantander::CodigoMulta: return titulo.PercentualMulta > 0 ? "4" : "0";
    case CampoSantander::Carteira: return std::to_string(CarteiraRemessa400(titulo, c));
    // The collecting agency only for wallet 5.
    case CampoSantander::AgenciaCobradora:
      // Agency 1234 with digit 5 gives "12345". For any other wallet a single "0" is returned and
      // the column's zero form widens it to five.
      return CarteiraRemessa400(titulo, c) == 5 ? ZerosAEsquerda(SoDigitos(c.Agencia()) + c.AgenciaDigito, 5) : "0";
    case CampoSantander::DocumentoSacado: return qv::text::SemMascaraDocumento(titulo.Sacado.CNPJCPF);
    case CampoSantander::CEP: return SoDigitos(titulo.Sacado.CEP);
    // Columns 384 and 385 take the last digit of the account and its check digit.
    // LerHeaderRetorno400 reads the same two columns of a return to complete the account.
    case CampoSantander::UltimoConta: {
      const std::string conta = c.Conta();
      return conta.empty() ? std::string() : conta.substr(conta.size() - 1);
    }
    // Taking a piece from position 0 is valid on an empty string too: a missing digit gives empty
    // text and no exception.
    case CampoSantander::DigitoConta: return c.ContaDigito.substr(0, 1);
    case CampoSantander::Instrucoes: return FvBlocoInstrucoes400;
  }
  return {};
}

// A record of type 2 with room for the first three messages, fifty columns each; later messages
// are not in it. It is written even when the title has none, with those columns left without text.
std::string TBancoSantander::MontarMensagem400(const TTitulo& titulo, int sequencia) const {
  const TCedente& c = Cedente();
  // Copied so that the last digit can be cut below; an empty account gives "0" instead of an index
  // before the start of the string.
  const std::string conta = c.Conta();
  TRegistroCNAB r(400, IdentificaTitulo(&titulo));
  r.Constante(1, 1, "2")
      .Brancos(2, 17)
      .Zeros(18, 37, c.CodigoTransmissao)
      .Brancos(38, 47)
      .Constante(48, 49, "01")
      .Abreviado(50, 99, Mensagem(titulo, 0), "Mensagem")
      .Constante(100, 101, "02")
      .Abreviado(102, 151, Mensagem(titulo, 1), "Mensagem")
      .Constante(152, 153, "02")
      .Abreviado(154, 203, Mensagem(titulo, 2), "Mensagem")
      .Brancos(204, 382)
      .Constante(383, 383, "I")
      .Zeros(384, 384, conta.empty() ? "0" : conta.substr(conta.size() - 1))
      .Zeros(385, 385, c.ContaDigito.substr(0, 1))
      .Brancos(386, 394)
      .Numero(395, 400, sequencia, "Sequência do registro");
  return r.Linha();
}

// The message record follows every detail, and the total grows only once both are built: a title that fails
// adds nothing.
void TBancoSantander::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                                  std::vector<std::string>& registros) {
  // The sequence counts the records already in the file plus those of this title: one before it
  // and the detail already in the list give 1 + 1 + 1 = 3. The detail must therefore be in the
  // list before this call.
  registros.push_back(
      MontarMensagem400(titulo, static_cast<int>(anteriores + registros.size()) + 1));
  FvTotalTitulos += Centavos(titulo.ValorDocumento());
}

// CNAB 240 detail ---------------------------------------------------------------------------------------------

// The protest and write-off instructions of the title, and their block of segment P.
void TBancoSantander::PreparaSegmentos240(TTitulo& titulo) {
  // Passes true, so the block has the four characters of segment P. Running it again on the same
  // title gives the same block, since the instructions written back are ones ProtestoBaixa
  // accepts.
  const Instrucoes instrucoes = ProtestoBaixa(titulo, true, DefineTipoDiasProtesto(titulo), IdentificaTitulo(&titulo));
  titulo.Instrucao1 = instrucoes.instrucao1;
  titulo.Instrucao2 = instrucoes.instrucao2;
  // Kept apart from the CNAB 400 block, which has another width, and replaced at each title.
  FvBlocoInstrucoes240 = instrucoes.bloco;
}

// Q, R, Y and S only on a registration: R with a fine, Y with a Pix key.
bool TBancoSantander::SegmentoDoTitulo240(const TSegmento240& segmento, const TTitulo& titulo) const {
  // For any movement other than "01", such as a write-off or a new due date, these segments are
  // left out.
  if (MovimentoSegmentos240(titulo) != "01") return false;
  if (segmento.letra == 'R') return titulo.PercentualMulta > 0;
  if (segmento.letra == 'Y') return Cedente().PIX.TipoChavePIX != TPIXTipoChave::tchNenhuma;
  // What remains here is Q and S. S is written even for a title without messages.
  return true;
}

std::string TBancoSantander::CampoSegmento240(int campo, const TTitulo& titulo) {
  const TCedente& c = Cedente();
  // An agency typed without its digit keeps the layout's width: agency and digit are cut from one block.
  const std::string agencia = ZerosAEsquerda(SoDigitos(c.Agencia()) + c.AgenciaDigito, 5);
  // One test decides three fields, so that code, date and value agree: without interest they are
  // "3", eight zeros and 0. The value is cut at the configured decimals, so 0.004 with two
  // decimals gives 0 and counts as no interest.
  const bool semJuros = std::trunc(titulo.ValorMoraJuros * std::pow(10, CasasDecimaisMoraJuros)) <= 0;
  switch (static_cast<CampoSantander240>(campo)) {
    case CampoSantander240::Agencia: return agencia.substr(0, 4);
    case CampoSantander240::DigitoAgencia: return agencia.substr(4, 1);
    // A shorter account is zero-filled to the bank's nine digits.
    case CampoSantander240::Conta: {
      std::string conta = SoDigitos(c.Conta());
      // The last nine digits are kept, so "1234567890" goes as "234567890".
      if (conta.size() > 9) conta = conta.substr(conta.size() - 9);
      return ZerosAEsquerda(conta, 9);
    }
    case CampoSantander240::DigitoConta: return SoDigitos(c.ContaDigito).substr(0, 1);
    case CampoSantander240::CodigoJuros: return semJuros ? "3" : DefineCodigoMoraJuros(titulo);
    case CampoSantander240::DataJuros: return semJuros ? "00000000" : DefineDataMoraJuros(titulo, "ddmmyyyy");
    // The value goes in hundredths: 1.50 is written as 150.
    case CampoSantander240::Juros: return std::to_string(semJuros ? 0 : std::llround(titulo.ValorMoraJuros * 100));
    case CampoSantander240::Instrucoes: return FvBlocoInstrucoes240;
    case CampoSantander240::DiasBaixa:
      // Days from the due date to the write-off date: due on 1 March and written off on 31 March
      // gives 30. No write-off date, or one before the due date, gives 0.
      return std::to_string(titulo.DataBaixa.IsZero() ? 0 : std::max(0, DiasEntre(titulo.Vencimento(), titulo.DataBaixa)));
    // The column has one place, so only the second character of the two-digit kind is taken: "01"
    // gives "1". The kind must not be empty, since substr throws when it starts past the end.
    case CampoSantander240::TipoSacado: return DefineTipoInscricaoSacado(titulo).substr(1, 1);
    case CampoSantander240::DocumentoAvalista: return titulo.Sacado.SacadoAvalista.CNPJCPF;
    case CampoSantander240::TipoChave:
      // "5" stands for every kind not named here. A title without a key does not get this far by
      // way of SegmentoDoTitulo240, which leaves Y out.
      switch (c.PIX.TipoChavePIX) {
        case TPIXTipoChave::tchEmail: return "4";
        case TPIXTipoChave::tchCPF: return "1";
        case TPIXTipoChave::tchCNPJ: return "2";
        case TPIXTipoChave::tchCelular: return "3";
        default: return "5";
      }
    case CampoSantander240::Chave: return c.PIX.Chave;
    // The title is the writer's own, not const: its Pix code takes the web answer's on first use.
    case CampoSantander240::TxId: return const_cast<TTitulo&>(titulo).QrCode().txId;
    // Message lines 3 to 7, forty columns each.
    case CampoSantander240::Mensagens: {
      std::string mensagens;
      for (std::size_t i = 2; i < 7 && i < titulo.Mensagem.size(); ++i) {
        TRegistroCNAB linha(40);
        mensagens += linha.Abreviado(1, 40, titulo.Mensagem[i], "Mensagem").Linha();
      }
      return mensagens;
    }
  }
  return {};
}

// Return files ------------------------------------------------------------------------------------------------

std::string TBancoSantander::DefineNossoNumeroRetorno(std::string_view linha) const {
  // Both ends are inclusive, hence the -1: in CNAB 240 a complete reading takes 41 + 13 - 1 = 53
  // as its last column, and a short one 52.
  const int de = DefinePosicaoNossoNumeroRetorno();
  return std::string(Coluna(linha, de, de + (Componente().LerNossoNumeroCompleto ? 13 : 12) - 1));
}

int TBancoSantander::DefinePosicaoNossoNumeroRetorno() const { return C240(Componente()) ? 41 : 63; }

void TBancoSantander::ArquivoDeOutroBanco240() const {
  throw EBoletoException(Componente().NomeArqRetorno + "não é um arquivo de retorno do banco\r\n" + Nome);
}

// All the columns are read before anything is stored, and ValidarDadosRetorno runs in between. If
// it throws, this method has not yet changed the assignor or the file data.
void TBancoSantander::LerHeaderRetorno240(std::string_view header, std::string_view) {
  TMotorBoleto& b = Componente();
  const std::string codigo(Coluna(header, 53, 61));
  const std::string nome(TextoColuna(header, 73, 102));
  const std::string agencia(Coluna(header, 33, 36));
  const std::string agenciaDigito(Coluna(header, 37, 37));
  const std::string conta = ZerosAEsquerda(SoDigitos(Coluna(header, 38, 46)), TamanhoConta);
  const std::string contaDigito(Coluna(header, 47, 47));
  // Only "1" is a CPF. Its eleven digits end at the same column 32 as the fourteen of a CNPJ, so
  // it starts at 22 and not at 19.
  const bool cpf = Coluna(header, 17, 17) == "1";
  const std::string documento(cpf ? Coluna(header, 22, 32) : Coluna(header, 19, 32));

  ValidarDadosRetorno(agencia, conta, documento);
  TCedente& c = Cedente();
  c.Nome = nome;
  c.CodigoCedente = codigo;
  c.TipoInscricao = cpf ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  // A document the setter refuses does not stop the return from being read; agency, account and
  // the rest are still stored.
  try {
    c.SetCNPJCPF(documento);
  } catch (const EBoletoException&) {
  }
  c.SetAgencia(agencia);
  c.AgenciaDigito = agenciaDigito;
  c.SetConta(conta);
  c.ContaDigito = contaDigito;
  b.DataArquivo = DataColuna(header, 144, 151);
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 158, 163));
  // Matches the digits DefineNossoNumeroRetorno cuts from each segment T, so the header has to be
  // read before the titles.
  TamanhoMaximoNossoNum = b.LerNossoNumeroCompleto ? 13 : 12;
}

void TBancoSantander::LerSegmentoT240(std::string_view linha, TTitulo& t) {
  t.SetNossoNumero(DefineNossoNumeroRetorno(linha));
  t.SetCarteira(Coluna(linha, 54, 54));
  if (Coluna(linha, 128, 128) == "1") {
    t.Sacado.Pessoa = TPessoaBoleto::pFisica;
    t.Sacado.CNPJCPF = std::string(Apara(Coluna(linha, 133, 143)));
  } else {
    t.Sacado.Pessoa = TPessoaBoleto::pJuridica;
    t.Sacado.CNPJCPF = std::string(Apara(Coluna(linha, 129, 143)));
  }
  t.Sacado.NomeSacado = std::string(Apara(TextoColuna(linha, 144, 183)));

  // The occurrence is kept both as text, for the lists below, and as a number, for the occurrence
  // table.
  const std::string ocorrencia(Coluna(linha, 16, 17));
  const int numero = static_cast<int>(NumeroColuna(linha, 16, 17));
  // These are the occurrences whose reasons are read. The remaining ones set their type further
  // down and leave the two reason lists untouched.
  static constexpr std::string_view kComMotivos[] = {"03", "06", "09", "17", "26", "30"};
  if (std::find(std::begin(kComMotivos), std::end(kComMotivos), ocorrencia) != std::end(kComMotivos)) {
    if (ocorrencia == "03") t.OcorrenciaOriginal.Tipo = T::toRetornoRegistroRecusado;
    else if (ocorrencia == "26") t.OcorrenciaOriginal.Tipo = T::toRetornoInstrucaoRejeitada;
    else if (ocorrencia == "30") t.OcorrenciaOriginal.Tipo = T::toRetornoAlteracaoDadosRejeitados;
    else if (ocorrencia == "17") t.OcorrenciaOriginal.Tipo = T::toRetornoLiquidadoAposBaixaOuNaoRegistro;
    else t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(numero);
    // Five reasons of two columns each, starting at 209, 211, 213, 215 and 217, the last one
    // ending at 218.
    for (int de = 209; de <= 217; de += 2) {
      const std::int64_t motivo = NumeroColuna(linha, de, de + 1);
      // A pair of zeros is passed over without ending the loop, so a reason after an empty place
      // is still read.
      if (motivo <= 0) continue;
      // Code and description are added together and stay at the same index in the two lists. The
      // type must be set before this, because the description depends on it.
      t.MotivoRejeicaoComando.emplace_back(Coluna(linha, de, de + 1));
      t.DescricaoMotivoRejeicaoComando.push_back(
          CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(motivo)));
    }
    return;
  }
  struct Codigo {
    std::string_view codigo;
    TTipoOcorrencia tipo;
  };
  // The types are fixed here and do not go through the table; the codes in kPelaTabela are looked
  // up instead.
  static constexpr Codigo kCodigos[] = {
      {"04", T::toRetornoTransferenciaCarteiraEntrada},
      {"05", T::toRetornoTransferenciaCarteiraBaixa},
      {"19", T::toRetornoRecebimentoInstrucaoProtestar},
      {"20", T::toRetornoRecebimentoInstrucaoSustarProtesto},
      {"23", T::toRetornoEntradaEmCartorio},
      {"24", T::toRetornoRetiradoDeCartorio},
      {"25", T::toRetornoBaixaPorProtesto},
      {"27", T::toRetornoAlteracaoUsoCedente},
      {"28", T::toRetornoDebitoTarifas},
      {"29", T::toRetornoOcorrenciasDoSacado},
      {"32", T::toRetornoIOFInvalido},
      {"51", T::toRetornoTituloDDAReconhecidoPagador},
      {"52", T::toRetornoTituloDDANaoReconhecidoPagador},
      {"53", T::toRetornoTituloDDARecusadoCIP},
  };
  static constexpr std::string_view kPelaTabela[] = {"02", "11", "12", "13", "14"};
  if (std::find(std::begin(kPelaTabela), std::end(kPelaTabela), ocorrencia) != std::end(kPelaTabela)) {
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(numero);
  } else {
    // An occurrence found in none of the lists leaves the type the title already had.
    for (const auto& k : kCodigos)
      if (k.codigo == ocorrencia) t.OcorrenciaOriginal.Tipo = k.tipo;
  }
}

void TBancoSantander::LerOutroSegmento240(std::string_view linha, TTitulo& t) {
  // Of the remaining segments only Y with record code 03 is used; other lines leave the title as
  // it was.
  if (Coluna(linha, 14, 14) != "Y" || Coluna(linha, 18, 19) != "03") return;
  const std::string url(Apara(TextoColuna(linha, 82, 158)));
  const std::string txid(Apara(TextoColuna(linha, 159, 193)));
  // The QR code is set only when both parts came; with one of them missing the title keeps what it
  // had.
  if (!url.empty() && !txid.empty()) t.QrCode().PIXQRCodeDinamico(url, txid, t);
}

bool TBancoSantander::RetornoDoBanco400(std::string_view header) const {
  // The default of -1 keeps a header without a number in these columns from matching either bank.
  const std::int64_t banco = NumeroColuna(header, 77, 79, -1);
  return banco == 33 || banco == 353;
}

// Part of the assignor's data comes from the detail and not from the header: agency, account and
// document are read from the first detail line, so that line must be passed along.
void TBancoSantander::LerHeaderRetorno400(std::string_view header, std::string_view detalhe) {
  TMotorBoleto& b = Componente();
  const std::string nome(Apara(TextoColuna(header, 47, 76)));
  const std::string codigo(Coluna(header, 109, 117));
  const Date credito = DataColuna(header, 95, 100);
  const std::string agencia(Apara(Coluna(detalhe, 18, 21)));
  // The eight digits at 22-29 lack the last one, which stands at 384. "01234567" and "8" make
  // "012345678", filled to "00012345678" for the eleven places.
  const std::string conta =
      ZerosAEsquerda(SoDigitos(std::string(Apara(Coluna(detalhe, 22, 29))) + std::string(Coluna(detalhe, 384, 384))),
                     TamanhoConta);
  const std::string contaDigito(Coluna(detalhe, 385, 385));
  // Compared as a number, so "01" is a CPF. Both documents end at column 17: a CPF starts at 7 and
  // a CNPJ at 4.
  const bool cpf = NumeroColuna(detalhe, 2, 3) == 1;
  const std::string documento(cpf ? Coluna(detalhe, 7, 17) : Coluna(detalhe, 4, 17));

  ValidarDadosRetorno(agencia, conta, documento);
  TCedente& c = Cedente();
  c.Nome = nome;
  c.TipoInscricao = cpf ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  try {
    c.SetCNPJCPF(documento);
  } catch (const EBoletoException&) {
  }
  c.SetAgencia(agencia);
  // No digit of the agency is read from this layout, so a fixed zero replaces whatever the
  // assignor had.
  c.AgenciaDigito = "0";
  c.SetConta(conta);
  c.ContaDigito = contaDigito;
  c.CodigoCedente = codigo;
  // The date at 95-100 serves both as the credit date and as the date of the file.
  b.DataCreditoLanc = credito;
  b.DataArquivo = credito;
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 392, 394));
}

// Adds what needs more than copying one column; the plain columns are in kRetorno400Santander. The
// header line is not used.
void TBancoSantander::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  t.EspecieDoc = CodEspecieDocToTipo(Coluna(linha, 174, 175));
  // Two columns are added as Currency and converted to double only at the end, so the sum itself
  // is made in decimal values.
  t.ValorMoraJuros = (ValorColuna(linha, 202, 214) + ValorColuna(linha, 267, 279)).ToDouble();
  // Only "N" means not accepted; a blank or any other character counts as accepted.
  t.Aceite = Coluna(linha, 294, 294) == "N" ? TAceiteTitulo::atNao : TAceiteTitulo::atSim;
  t.Sacado.NomeSacado = TextoColuna(linha, 302, 337);
  // Without a positive number at 135-136 the reasons are not read at all, even if the columns
  // after it are filled.
  if (NumeroColuna(linha, 135, 136) <= 0) return;
  // Three reasons of three columns each, starting at 137, 140 and 143, the last one ending at 145.
  for (int de = 137; de <= 143; de += 3) {
    const std::string_view motivo = Coluna(linha, de, de + 2);
    if (motivo.empty() || motivo == "   ") continue;
    t.MotivoRejeicaoComando.emplace_back(motivo);
    t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(
        t.OcorrenciaOriginal.Tipo, static_cast<int>(NumeroColuna(linha, de, de + 2))));
  }
}

// Code tables -------------------------------------------------------------------------------------------------

std::string TBancoSantander::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  // Under CNAB 400 the occurrence is ignored and the reason alone decides: 30 becomes "030" and
  // finds its text, while 7 has no row and gives "007 - Outros Motivos".
  if (!C240(Componente())) {
    const std::string chave = ZerosAEsquerda(std::to_string(codigo), 3);
    for (const auto& m : kMotivos400)
      if (m.codigo == chave) return std::string(m.texto);
    return chave + " - Outros Motivos";
  }
  if (tipo == T::toRetornoComandoRecusado || tipo == T::toRetornoRegistroRecusado) {
    // Must come before the search in the standard's table: a reason above 65 that the bank does
    // not word itself gives empty text.
    if (codigo > 65 && codigo != 72 && codigo != 90 && codigo != 92) return {};
    // The bank's rows are passed along with the code, so 45 and 65 can have its own wording; a
    // code with no text at all gives an empty string.
    return MotivoFebraban240(codigo, TPrefixoMotivo::Nenhum, kMotivosRecusa240).value_or(std::string());
  }
  const std::string chave = ZerosAEsquerda(std::to_string(codigo), 2);
  const auto& liquidacao = kMotivos240[0].tipos;
  // For an occurrence that is neither a refusal nor a settlement the code is only repeated, as in
  // "03 - Outros Motivos".
  if (std::find(liquidacao.begin(), liquidacao.end(), tipo) == liquidacao.end()) return chave + " - Outros Motivos";
  // For a settlement, 3 gives "03-No próprio banco"; a channel outside the nine listed gives empty
  // text and not "Outros Motivos".
  return std::string(TextoMotivo(kMotivos240, tipo, chave).value_or(std::string_view()));
}

// "01" gives "DM". Text that is not a number, or a number without a row such as 4, gives an empty
// kind and no exception, so an unknown kind does not stop the return.
std::string TBancoSantander::CodEspecieDocToTipo(std::string_view codigo) {
  const auto n = NumeroDoTexto(codigo);
  if (!n) return {};
  for (const auto& e : kEspeciesRetorno)
    if (static_cast<std::uint64_t>(e.codigo) == *n) return std::string(e.letras);
  return {};
}

}  // namespace qv::boleto
