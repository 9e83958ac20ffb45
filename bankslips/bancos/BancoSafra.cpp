/*
 * Writes Safra's CNAB 240 and CNAB 400 remittances and reads both returns, mostly through column
 * tables the constructor gives to the base class. Columns marked DoBanco carry a CampoSafra value
 * that CampoDetalhe400 answers, passing the CNAB 240 ones on to CampoSegmento240. Totals are kept
 * in the object between calls: IniciaRemessa240 clears the counters that TituloEscrito240 raises
 * and ContagemTrailer240 reports, and GerarRegistroHeader400 clears those that
 * RegistrosAposDetalhe400 raises and GerarRegistroTrailler400 writes. A remittance must therefore
 * be finished before the next one of its layout begins on the same object.
 */
#include "bankslips/bancos/BancoSafra.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/ASBACE.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// Serves both layouts through kRetornoSafra, so a changed type or text shows in CNAB 240 and CNAB
// 400 returns. Code 3 is the one whose type has a group of reasons in kGruposSafra.
constexpr TLinhaOcorrencia kOcorrenciasSafra[] = {
    {2, T::toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA"},
    {3, T::toRetornoRegistroRecusado, "03-ENTRADA REJEITADA"},
    {4, T::toRetornoTransferenciaCarteiraEntrada, "04-TRANSFERÊNCIA DE CARTEIRA (ENTRADA)"},
    {5, T::toRetornoTransferenciaCarteiraBaixa, "05-TRANSFERÊNCIA DE CARTEIRA (BAIXA)"},
    {6, T::toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
    {7, T::toRetornoLiquidadoParcialmente, "07-LIQUIDAÇÃO PARCIAL"},
    {9, T::toRetornoBaixaAutomatica, "09-BAIXADO AUTOMATICAMENTE"},
    {10, T::toRetornoBaixadoInstAgencia, "10-BAIXADO CONFORME INSTRUÇÕES"},
    {11, T::toRetornoTituloEmSer, "11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)"},
    {12, T::toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
    {13, T::toRetornoAbatimentoCancelado, "13-ABATIMENTO CANCELADO"},
    {14, T::toRetornoVencimentoAlterado, "14-VENCIMENTO ALTERADO"},
    {15, T::toRetornoLiquidadoEmCartorio, "15-LIQUIDAÇÃO EM CARTÓRIO"},
    {16, T::toRetornoBaixadoFrancoPagamento, "16-BAIXADO POR ENTREGA FRANCO DE PAGAMENTO"},
    {17, T::toRetornoEntradaBorderoManual, "17-ENTRADA POR BORDERÔ MANUAL"},
    {18, T::toRetornoAlteracaoUsoCedente, "18-ALTERAÇÃO DE USO DO CEDENTE"},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-CONFIRMAÇÃO DE INSTRUÇÃO DE PROTESTO"},
    {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "20-CONFIRMAÇÃO DE SUSTAR PROTESTO"},
    {21, T::toRetornoTransferenciaCedente, "21-TRANSFERÊNCIA DE CEDENTE"},
    {23, T::toRetornoEncaminhadoACartorio, "23-TÍTULO ENVIADO A CARTÓRIO"},
    {40, T::toRetornoBaixaPorProtesto, "40-BAIXA DE TÍTULO PROTESTADO"},
    {41, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "41-LIQUIDAÇÃO DE TÍTULO BAIXADO"},
    {42, T::toRetornoRetiradoDeCartorio, "42-TÍTULO RETIRADO DO CARTÓRIO"},
    {43, T::toRetornoDespesaCartorio, "43-DESPESA DE CARTÓRIO"},
    {44, T::toRetornoDebitoDiretoAutorizado, "44-ACEITE DO TÍTULO DDA PELO SACADO"},
    {45, T::toRetornoDebitoDiretoNaoAutorizado, "45-NÃO ACEITE DO TÍTULO DDA PELO SACADO"},
    {51, T::toRetornoRecebimentoInstrucaoAlterarValorTitulo, "51-VALOR DO TÍTULO ALTERADO"},
    {52, T::toRetornoAlteracaoDataEmissao, "52-ACERTO DE DATA DE EMISSÃO"},
    {53, T::toRetornoAlteracaoEspecie, "53-ACERTO DE CÓD. ESPÉCIE DOCTO"},
    {54, T::toRetornoAlteracaoSeuNumero, "54-ALTERAÇÃO DE SEU NÚMERO"},
    {60, T::toRetornoEqualizacaoVendor, "60-EQUALIZAÇÃO VENDOR"},
    {77, T::toRetornoRecebimentoInstrucaoAlterarJuros, "77-ALT. INSTR. COBR. - JUROS"},
};

// The two layouts give different meanings to the same code, so their tables must stay apart: 10
// grants a discount here but means "do not protest" in CNAB 400, where this layout uses 98; 31
// changes other data here and the title's value there.
constexpr auto kMovimentos240Safra = MovimentosComuns(
    {
        {10, T::toRemessaConcederDesconto},
        {11, T::toRemessaCancelarDesconto},
        {18, T::toRemessaCancelarInstrucaoProtesto},
        {8, T::toRemessaAlterarNumeroControle},
        {7, T::toRemessaAlterarControleParticipante},
        {98, T::toRemessaNaoProtestar},
        {31, T::toRemessaAlterarOutrosDados},
    });
// Used in both directions: CampoDetalhe400 writes from it and CodOcorrenciaToTipoRemessa reads
// codes back through it, so one edit changes both.
constexpr auto kMovimentos400Safra = MovimentosComuns(
    {
        {8, T::toRemessaAlterarNumeroControle},
        {10, T::toRemessaNaoProtestar},
        {7, T::toRemessaAlterarExclusivoCliente},
        {11, T::toRemessaNaoCobrarJurosMora},
        {16, T::toRemessaCobrarJurosMora},
        {31, T::toRemessaAlterarValorTitulo},
    });

// Codes are not interchangeable between the layouts: "02" is DM in this table and NP in the next
// one. EspecieSafra240 accepts either column of a row and refuses what is in neither.
constexpr TLinhaEspecie kEspecies240Safra[] = {{"DM", "02"}, {"DS", "04"}, {"NP", "12"}, {"NR", "13"},
                                              {"RC", "17"}, {"AP", "20"}, {"CH", "97"}, {"ND", "98"}};
constexpr TLinhaEspecie kEspecies400Safra[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"}};

// The rejections the bank names; the others read as the fallback.
constexpr TLinhaMotivo kMotivosSafra[] = {
    {"001", "001-MOEDA INVÁLIDA"},
    {"002", "002-MOEDA INVÁLIDA PARA CARTEIRA"},
    {"003", "003-CARTEIRA TRÊS INVÁLIDA PARA TIPO DE MOEDA"},
    {"011", "011-NOSSO NÚMERO FORA DA FAIXA"},
    {"012", "012-CEP DE CIDADE INEXISTENTE"},
    {"013", "013 - CEP FORA DE FAIXA DA CIDADE"},
    {"015", "015 - CEP ZERADO"},
    {"016", "016 - CEP NÃO CONSTA NA TABELA SAFRA"},
    {"063", "063 - Carteira inválida para Cobrança Direta"},
    {"099", "099 - INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA"},
    {"115", "115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"},
};

// The characteristic's position in the lot counters and its code.
int CaracteristicaSafra(TCaracTitulo c) {
  // The result indexes kCodigosCaracteristicaSafra, FQuantidade and FValor, so it must stay within
  // 0 to 3. Characteristics without a case of their own fall into position 0 together with the
  // simple one; giving one a new position means enlarging all three arrays and the loops over
  // them.
  switch (c) {
    case TCaracTitulo::tcVinculada: return 1;
    case TCaracTitulo::tcCaucionada: return 2;
    case TCaracTitulo::tcDescontada: return 3;
    default: return 0;
  }
}
// Ordered by the position above, not by code: a linked collection has position 1 and code "5", a
// pledged one position 2 and code "3".
constexpr const char* kCodigosCaracteristicaSafra[] = {"1", "5", "3", "4"};

constexpr TOcorrenciasRetorno kRetornoSafra{
    .c240 = {.tabelas = {kOcorrenciasSafra}},
    .c400 = {.tabelas = {kOcorrenciasSafra}}};

// Only a refused entry gives its reasons.
const TGrupoMotivos kGruposSafra[] = {{{TTipoOcorrencia::toRetornoRegistroRecusado}, kMotivosSafra}};
constexpr TMotivosRetorno kMotivosRetornoSafra{.grupos = kGruposSafra, .larguraOutros = 3, .soDosGrupos = true};

using R = TCampoRetorno400;

// The detail of Safra's CNAB 400 return.
constexpr TColunaRetorno400 kRetorno400Safra[] = {
    {38, 62, R::SeuNumero},             {63, 71, R::NossoNumero},          {109, 110, R::Ocorrencia},
    {108, 108, R::Carteira},            {111, 116, R::DataOcorrencia},     {117, 126, R::NumeroDocumento},
    {147, 152, R::Vencimento},          {153, 165, R::ValorDocumento},     {176, 188, R::ValorDespesaCobranca},
    {189, 201, R::ValorOutrasDespesas}, {215, 227, R::ValorIOF},           {228, 240, R::ValorAbatimento},
    {241, 253, R::ValorDesconto},       {254, 266, R::ValorRecebido},      {267, 279, R::ValorMoraJuros},
    {280, 292, R::ValorOutrosCreditos}, {296, 301, R::DataCredito},
};


// The fields of the detail record only Safra's layout says.
enum class CampoSafra {
  // The values form two ranges, which CampoDetalhe400 tells apart by comparing with Agencia240. A
  // new CNAB 400 field goes before that enumerator and a new CNAB 240 field after it; otherwise it
  // is sent to the wrong switch and comes out empty.
  Agencia, Conta, NossoNumero, DataJuros, Instrucao3, Movimento, Especie, Aceite, Instrucao2, MultaOuAbatimento,
  Pessoa, NumeroRemessa,
  // CNAB 240: the agency in five; the characteristic's code; the document number, the nosso
  // número when none; the species; the interest's code and amount; the guarantor's kind.
  Agencia240 = 100, Caracteristica240, Documento240, Especie240, CodigoJuros240, Juros240,
  TipoAvalista240
};
constexpr int operator+(CampoSafra c) { return static_cast<int>(c); }

// Safra's CNAB 240 segments P, and Q and R on a registration.
constexpr TColunaDetalhe400 kSegmentoPSafra[] = {
    {18, 22, D::DoBanco, F::Texto, {}, +CampoSafra::Agencia240},
    {23, 23, D::AgenciaDigito},
    {24, 35, D::ContaDada, F::Zeros},
    {36, 36, D::ContaDigito},
    {37, 37, D::Brancos},
    {38, 57, D::NossoNumero},
    {58, 58, D::Carteira},
    {59, 59, D::TipoCarteiraCedente},
    {60, 60, D::TipoDocumentoCedente},
    {61, 61, D::DoBanco, F::Texto, {}, +CampoSafra::Caracteristica240},
    {62, 62, D::Constante, F::Texto, "2"},
    {63, 77, D::DoBanco, F::Texto, {}, +CampoSafra::Documento240},
    {78, 85, D::Vencimento},
    {86, 100, D::ValorDocumento},
    {101, 105, D::DoBanco, F::Texto, {}, +CampoSafra::Agencia240},
    {106, 106, D::Brancos},
    {107, 108, D::DoBanco, F::Texto, {}, +CampoSafra::Especie240},
    {109, 109, D::Aceite},
    {110, 117, D::DataDocumento},
    {118, 118, D::DoBanco, F::Texto, {}, +CampoSafra::CodigoJuros240},
    {119, 126, D::DataMoraJurosSeHouver},
    {127, 141, D::DoBanco, F::Numero, "ValorMoraJuros", +CampoSafra::Juros240},
    {142, 142, D::TipoDesconto1},
    {143, 150, D::DataDesconto},
    {151, 165, D::ValorDesconto},
    {166, 180, D::ValorIOF},
    {181, 195, D::ValorAbatimento},
    {196, 220, D::SeuNumero},
    {221, 221, D::Instrucao1},
    {222, 223, D::DiasDeProtestoSeHouver},
    {224, 224, D::Instrucao2},
    {225, 227, D::DiasAteBaixa},
    {228, 229, D::Constante, F::Texto, "09"},
    {230, 239, D::Zeros},
    {240, 240, D::Brancos},
};
// The postal code is split into five digits at 129-133 and three at 134-136. The guarantor's kind
// at 154 is "0" when the guarantor has no document, even if a name is given at 170-209.
constexpr TColunaDetalhe400 kSegmentoQSafra[] = {
    {18, 18, D::TipoPessoaSacadoOuOutro},
    {19, 33, D::SacadoCNPJCPF, F::Zeros},
    {34, 73, D::SacadoNome, F::Aparado},
    {74, 113, D::SacadoEndereco},
    {114, 128, D::SacadoBairro, F::Aparado},
    {129, 133, D::SacadoCEPPrefixo, F::Zeros},
    {134, 136, D::SacadoCEPSufixoDoPrefixo, F::Zeros},
    {137, 151, D::SacadoCidade, F::Aparado},
    {152, 153, D::SacadoUF},
    {154, 154, D::DoBanco, F::Texto, {}, +CampoSafra::TipoAvalista240},
    {155, 169, D::AvalistaCNPJCPF, F::Zeros},
    {170, 209, D::AvalistaNome},
    {210, 212, D::Constante, F::Texto, "422"},
    {213, 232, D::NossoNumero},
    {233, 240, D::Brancos},
};
constexpr TColunaDetalhe400 kSegmentoRSafra[] = {
    {18, 65, D::Zeros},
    {66, 66, D::CodigoMultaFixaOuTaxa},
    {67, 74, D::DataMultaSeHouver},
    {75, 89, D::MultaValorOuZero},
    {90, 99, D::Brancos},
    {100, 139, D::Mensagem1},
    {140, 179, D::Mensagem2},
    {180, 240, D::Brancos},
};
// Segment P carries no condition, while Q and R ask SegmentoDoTitulo240, which agrees just for
// movement "01". A write-off or a change of due date is thus sent as P alone.
constexpr TSegmento240 kSegmentosSafra[] = {
    {'P', kSegmentoPSafra},
    {'Q', kSegmentoQSafra, TQuandoSegmento240::DoBanco},
    {'R', kSegmentoRSafra, TQuandoSegmento240::DoBanco},
};

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail record of Safra's CNAB 400 remittance.
constexpr TColunaDetalhe400 kDetalheSafra[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 3, D::InscricaoCedente},
    {4, 17, D::CNPJCPFCedente, F::Zeros},
    {18, 22, D::DoBanco, F::Texto, {}, +CampoSafra::Agencia},
    {23, 30, D::DoBanco, F::Texto, {}, +CampoSafra::Conta},
    {31, 31, D::ContaDigito, F::Zeros},
    {32, 37, D::Brancos},
    {38, 62, D::SeuNumero},
    {63, 71, D::DoBanco, F::Texto, {}, +CampoSafra::NossoNumero},
    {72, 85, D::Brancos},
    {86, 91, D::DoBanco, F::Texto, {}, +CampoSafra::DataJuros},
    {92, 101, D::Brancos},
    {102, 104, D::Constante, F::Texto, "000"},
    {105, 105, D::Brancos},
    {106, 107, D::DoBanco, F::Numero, "Instrucao3", +CampoSafra::Instrucao3},
    {108, 108, D::Carteira},
    {109, 110, D::DoBanco, F::Texto, {}, +CampoSafra::Movimento},
    {111, 120, D::NumeroDocumento},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 147, D::Constante, F::Texto, "42200000"},
    {148, 149, D::DoBanco, F::Direita, {}, +CampoSafra::Especie},
    {150, 150, D::DoBanco, F::Texto, {}, +CampoSafra::Aceite},
    {151, 156, D::DataDocumento},
    {157, 158, D::Instrucao1, F::Zeros},
    {159, 160, D::DoBanco, F::Texto, {}, +CampoSafra::Instrucao2},
    {161, 173, D::MoraJurosValor},
    {174, 179, D::DataDescontoTitulo},
    {180, 192, D::ValorDesconto},
    {193, 205, D::ValorIOF},
    {206, 218, D::DoBanco, F::Texto, {}, +CampoSafra::MultaOuAbatimento},
    {219, 220, D::DoBanco, F::Texto, {}, +CampoSafra::Pessoa},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 274, D::SacadoNome},
    {275, 314, D::SacadoLogradouroNumero},
    {315, 324, D::SacadoBairro},
    {325, 326, D::Brancos},
    {327, 334, D::SacadoCEP},
    {335, 349, D::SacadoCidade},
    {350, 351, D::SacadoUF},
    {352, 381, D::AvalistaNome},
    {382, 388, D::Brancos},
    {389, 391, D::Constante, F::Texto, "422"},
    {392, 394, D::DoBanco, F::Numero, "NumeroRemessa", +CampoSafra::NumeroRemessa},
    {395, 400, D::Sequencia},
};

}  // namespace

namespace {

using HSfr = TDadoHeader240;
using FSfr = TFormaColuna;

// Safra's file header: the beneficiary's code zero-filled at 33-52, the agency cut or padded to five, the
// digits' first characters, "BANCO SAFRA S/A" and density 01600.
constexpr TColunaHeader240 kHeaderArquivo240Safra[] = {
    {1, 3, HSfr::Banco},        {4, 7, HSfr::Constante, FSfr::Texto, "0000"}, {8, 8, HSfr::Constante, FSfr::Texto, "0"},
    {9, 17, HSfr::Brancos},     {18, 18, HSfr::TipoInscricao},         {19, 32, HSfr::CNPJCPF, FSfr::Zeros},
    {33, 52, HSfr::CodigoCedente, FSfr::Zeros}, {53, 57, HSfr::DoBanco}, {58, 58, HSfr::AgenciaDigito},
    {59, 70, HSfr::Conta, FSfr::Zeros}, {71, 71, HSfr::ContaDigito},   {72, 72, HSfr::Brancos},
    {73, 102, HSfr::NomeCedente}, {103, 132, HSfr::Texto, FSfr::Texto, "BANCO SAFRA S/A"}, {133, 142, HSfr::Brancos},
    {143, 143, HSfr::Constante, FSfr::Texto, "1"}, {144, 151, HSfr::DataArquivo}, {152, 157, HSfr::Hora},
    {158, 163, HSfr::NumeroRemessa}, {164, 166, HSfr::VersaoArquivo}, {167, 171, HSfr::Constante, FSfr::Texto, "01600"},
    {172, 240, HSfr::Brancos},
};
// And its lot header, with the credits' date at 200-207.
constexpr TColunaHeader240 kHeaderLote240Safra[] = {
    {1, 3, HSfr::Banco},        {4, 7, HSfr::Constante, FSfr::Texto, "0001"}, {8, 8, HSfr::Constante, FSfr::Texto, "1"},
    {9, 9, HSfr::Constante, FSfr::Texto, "R"}, {10, 11, HSfr::Constante, FSfr::Texto, "01"}, {12, 13, HSfr::Brancos},
    {14, 16, HSfr::VersaoLote}, {17, 17, HSfr::Brancos},               {18, 18, HSfr::TipoInscricao},
    {19, 33, HSfr::CNPJCPF, FSfr::Zeros}, {34, 53, HSfr::CodigoCedente, FSfr::Zeros}, {54, 58, HSfr::DoBanco},
    {59, 59, HSfr::AgenciaDigito}, {60, 71, HSfr::Conta, FSfr::Zeros}, {72, 72, HSfr::ContaDigito},
    {73, 73, HSfr::Brancos},    {74, 103, HSfr::NomeCedente},          {104, 183, HSfr::Brancos},
    {184, 191, HSfr::NumeroRemessa}, {192, 199, HSfr::DataArquivo},    {200, 207, HSfr::DataCredito},
    {208, 240, HSfr::Brancos},
};

}  // namespace

// The reason and occurrence tables are kept by address, so they have to be constants that outlive
// the object. The CNAB 240 return uses the common segment T and U columns; LerSegmentoT240 then
// handles what differs in Safra's.
TBancoSafra::TBancoSafra(TBancoBoleto& owner) : TBancoClass(owner) {
  ColunasHeaderArquivo240 = kHeaderArquivo240Safra;
  ColunasHeaderLote240 = kHeaderLote240Safra;
  ColunasDetalhe400 = kDetalheSafra;
  MotivosDoRetorno = &kMotivosRetornoSafra;
  OcorrenciasRetorno = &kRetornoSafra;
  ColunasRetorno400 = kRetorno400Safra;
  ColunasSegmentoT240 = kSegmentoT240Febraban;
  ColunasSegmentoU240 = kSegmentoU240Febraban;
  Digito = 7;
  Nome = "Banco Safra";
  // The number is also written out as a literal in kDetalheSafra, kSegmentoQSafra and the CNAB 400
  // header, which do not follow this field.
  Numero = 422;
  // Agencia5, Conta8 and MontarCampoNossoNumero hold the widths 5, 8 and 9 as literals, whereas
  // the return readers use TamanhoConta and TamanhoMaximoNossoNum. A change here has to be made in
  // both places.
  TamanhoAgencia = 5;
  TamanhoConta = 8;
  TamanhoCarteira = 1;
  TamanhoMaximoNossoNum = 9;
  LayoutVersaoArquivo = 87;
  LayoutVersaoLote = 45;
  SegmentosRemessa240 = kSegmentosSafra;
  // This trailer is split by collection, which is why ContagemTrailer240 is overridden to give
  // four counts and four amounts.
  ColunasTrailerLote240 = kTrailerLote240PorCarteira;
}

// Keeps the last five digits and pads on the left: "123456" gives "23456" and "123" gives "00123".
// CampoHeader240 cuts and pads at the other end, so the two cannot replace each other.
std::string TBancoSafra::Agencia5() const {
  const std::string& a = Cedente().Agencia();
  return ZerosAEsquerda(a.size() > 5 ? a.substr(a.size() - 5) : a, 5);
}

// Pads on the left first, then keeps the first eight: "12345" gives "00012345" and "123456789"
// gives "12345678". The result has eight characters in either case, which the free field relies
// on.
std::string TBancoSafra::Conta8() const { return ZerosAEsquerda(Cedente().Conta(), 8).substr(0, 8); }

// Modulo 11 over the nosso número as the title holds it, without the padding to nine that
// MontarCampoNossoNumero applies. The calculator is reached by reference and keeps its settings,
// so CalculoPadrao restores the defaults before the document is set.
std::string TBancoSafra::CalcularDigitoVerificador(const TTitulo& titulo) {
  TCalcDigito& m = Modulo();
  m.CalculoPadrao();
  m.Documento = titulo.NossoNumero();
  m.Calcular();
  // Eleven minus the remainder would have two digits for remainders 0 and 1, so these map to "1"
  // and "0". From 2 to 10 the subtraction gives one digit: remainder 4 gives "7".
  return m.ModuloFinal == 0 ? "1" : m.ModuloFinal == 1 ? "0" : std::to_string(11 - m.ModuloFinal);
}

// Keeps the last nine digits: "1234567890" gives "234567890" and "123" gives "000000123". Both the
// barcode and columns 63-71 of the CNAB 400 detail take the number from here, so they agree.
std::string TBancoSafra::MontarCampoNossoNumero(const TTitulo& titulo) {
  const std::string& nn = titulo.NossoNumero();
  return ZerosAEsquerda(nn.size() > 9 ? nn.substr(nn.size() - 9) : nn, 9);
}

std::string TBancoSafra::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  // The parts add up to the 25 digits of a barcode's free field: 1 + 5 + 8 + 1 + 9 + 1. Agency
  // "123", account "4567", digit "8" and number "99" give "7", "00123", "00004567", "8",
  // "000000099" and "2". An empty account digit becomes "0", since a part that came out shorter
  // would shift those after it.
  return "7" + Agencia5() + Conta8() + ZerosAEsquerda(Cedente().ContaDigito, 1).substr(0, 1) +
         MontarCampoNossoNumero(titulo) + "2";
}

std::string TBancoSafra::MontarCampoCodigoCedente(const TTitulo&) {
  // Built from the same helpers as the free field, so the code printed on the slip matches the
  // barcode: "00123 / 000045678" for agency "123", account "4567" and digit "8".
  return Agencia5() + " / " + Conta8() + ZerosAEsquerda(Cedente().ContaDigito, 1).substr(0, 1);
}

void TBancoSafra::IniciaRemessa240(int NumeroRemessa) {
  TBancoClass::IniciaRemessa240(NumeroRemessa);
  // Without this reset a second remittance from the same object would add the titles of the first
  // to its trailer.
  for (int i = 0; i < 4; ++i) {
    FQuantidade[i] = 0;
    FValor[i] = Currency();
  }
  FNumeroRemessa = NumeroRemessa;
}

// Keeps the first five characters and fills with zeros on the right: "123" gives "12300". It
// answers for the one DoBanco column of each header, hence the unused argument, and
// CampoSegmento240 calls it so that segment P repeats the agency exactly as the headers show it.
std::string TBancoSafra::CampoHeader240(int) const {
  std::string agencia = Cedente().Agencia().substr(0, 5);
  agencia.resize(5, '0');
  return agencia;
}

std::string TBancoSafra::MovimentoSegmentos240(const TTitulo& titulo) const {
  return CodigoDoMovimento(kMovimentos240Safra, titulo.OcorrenciaOriginal.Tipo);
}

// The species must be one of the bank's; a protest takes its kind of days as the first instruction unless that
// names one already, and a title without one is "3".
void TBancoSafra::PreparaSegmentos240(TTitulo& titulo) {
  // Called for its exception alone, the result being dropped: a species the bank does not take
  // stops the title before its instruction is changed.
  EspecieSafra240(titulo);
  if (!titulo.DataProtesto().IsZero() && titulo.DiasDeProtesto() > 0) {
    // This view points into the title's own string, so it must not be read after the assignment
    // below.
    const std::string_view i1 = titulo.Instrucao1;
    // "3" is absent from the list on purpose of the rule: it marks a title without protest, so a
    // title that has one gets it replaced, by "1" for calendar days, "2" for working days or "0"
    // for another kind. The codes listed are kept as given.
    if (i1 != "1" && i1 != "2" && i1 != "4" && i1 != "5" && i1 != "8" && i1 != "9")
      titulo.Instrucao1 = titulo.TipoDiasProtesto() == TTipoDiasIntrucao::diCorridos ? "1"
                          : titulo.TipoDiasProtesto() == TTipoDiasIntrucao::diUteis ? "2"
                                                                                        : "0";
  } else {
    // Overwrites whatever the caller had set. The change stays on the title, and column 221 of
    // segment P reads it from there.
    titulo.Instrucao1 = "3";
  }
}

std::string TBancoSafra::EspecieSafra240(const TTitulo& titulo) const {
  const std::string sigla(Apara(titulo.EspecieDoc));
  std::string especie;
  // The title may hold either the abbreviation or the bank's code: "DM" and "02" both give "02".
  // Blanks around it are ignored for the abbreviation but not for the code.
  for (const auto& e : kEspecies240Safra)
    if (e.sigla == sigla || e.codigo == titulo.EspecieDoc) especie = std::string(e.codigo);
  // No default is chosen: an unknown or empty species raises an exception, here and again when
  // segment P asks for the column.
  if (especie.empty()) throw EBoletoException("Espécie de documento informada incorretamente!");
  return especie;
}

bool TBancoSafra::SegmentoDoTitulo240(const TSegmento240&, const TTitulo& titulo) const {
  // "01" is the registration of a new title; other movements need neither the payer's segment nor
  // the fine's.
  return MovimentoSegmentos240(titulo) == "01";
}

void TBancoSafra::TituloEscrito240(const TTitulo& titulo, std::string_view) {
  // The position comes from the beneficiary, not from the title, so the titles of a remittance
  // share one counter as long as CaracTitulo is not changed midway.
  const int carac = CaracteristicaSafra(Cedente().CaracTitulo);
  ++FQuantidade[carac];
  FValor[carac] += titulo.ValorDocumento();
}

std::string TBancoSafra::CampoSegmento240(int campo, const TTitulo& titulo) {
  const TCedente& c = Cedente();
  const TSacado& s = titulo.Sacado;
  const TSacadoAvalista& a = s.SacadoAvalista;
  const auto pessoa = [](TPessoaBoleto x) { return x == TPessoaBoleto::pFisica ? "1" : x == TPessoaBoleto::pJuridica ? "2" : "9"; };
  const bool juros = titulo.ValorMoraJuros > 0;
  // Worked out before the switch because two columns depend on it, the code at 118 and the amount
  // at 127-141, and they must agree. No interest gives "3"; interest without a code counts as "1",
  // an amount a day; otherwise the first character of the code is taken.
  const std::string codigoJuros = !juros ? "3" : titulo.CodigoMora().empty() ? "1" : titulo.CodigoMora().substr(0, 1);
  switch (static_cast<CampoSafra>(campo)) {
    // As the headers write it: cut or filled with zeros on the right to five.
    case CampoSafra::Agencia240: return CampoHeader240(campo);
    case CampoSafra::Caracteristica240: return kCodigosCaracteristicaSafra[CaracteristicaSafra(c.CaracTitulo)];
    case CampoSafra::Documento240: return titulo.NumeroDocumento.empty() ? titulo.NossoNumero() : titulo.NumeroDocumento;
    case CampoSafra::Especie240: return EspecieSafra240(titulo);
    case CampoSafra::CodigoJuros240: return codigoJuros;
    // A rate a month in the layout's decimals; an amount a day in cents.
    case CampoSafra::Juros240:
      // The 15 is the width of columns 127-141 and has to follow them.
      if (codigoJuros == "2") return MontarValorMoraJuros(15, titulo);
      // The amount goes out as whole cents without a separator: 1.25 gives "125". A title without
      // interest gives "0", next to the code "3".
      return std::to_string(Centavos(Currency::FromDouble(titulo.ValorMoraJuros)));
    // The document decides whether there is a guarantor; the kind is looked at after that, so a
    // guarantor without a document is "0" whatever its kind.
    case CampoSafra::TipoAvalista240: return a.CNPJCPF.empty() ? "0" : pessoa(a.Pessoa);
    default: return {};
  }
}

// Takes the figures gathered by TituloEscrito240 and not the records it is handed. The order of
// the positions is that of CaracteristicaSafra: simple, linked, pledged, discounted.
TContagem240 TBancoSafra::ContagemTrailer240(const std::vector<std::string>&) {
  TContagem240 n{0, 0, {}, 0};
  for (std::size_t i = 0; i < 4; ++i) {
    n.titulosCarteira[i] = FQuantidade[i];
    n.valorCarteira[i] = FValor[i];
  }
  return n;
}

void TBancoSafra::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  // Cleared before any detail is written, since RegistrosAposDetalhe400 keeps adding to these two
  // and the trailer prints them. The remittance number is stored here as well: the details and the
  // trailer repeat it at 392-394.
  TotalRemessa400 = Currency();
  QtdTitulosRemessa400 = 0;
  FNumeroRemessa = NumeroRemessa;
  const TCedente& c = Cedente();
  // A date set on the component wins; today's is taken when none is set.
  const Date data = Componente().DataArquivo.IsZero() ? Date::Hoje() : Componente().DataArquivo;
  TRegistroCNAB r(400);
  // The calls run through the columns without gaps up to 400. The sequence is the constant 1
  // because the header opens the file, and the number at 392-394 has three places, so it goes up
  // to 999.
  r.Constante(1, 11, "01REMESSA01")
      .Texto(12, 26, "COBRANCA")
      .Texto(27, 31, Agencia5())
      .Texto(32, 39, Conta8())
      .Zeros(40, 40, c.ContaDigito)
      .Brancos(41, 46)
      .Abreviado(47, 76, c.Nome, "Nome do beneficiário")
      .Constante(77, 79, "422")
      .Abreviado(80, 94, "BANCO SAFRA", "Nome do banco")
      .Data(95, 100, data, "ddmmyy")
      .Brancos(101, 391)
      .Numero(392, 394, NumeroRemessa, "NumeroRemessa")
      .Constante(395, 400, "000001");
  ARemessa.push_back(r.Linha());
}

std::string TBancoSafra::CampoDetalhe400(int campo, const TTitulo& titulo) {
  // Both layouts enter through this method. The CNAB 240 fields must leave before the movement is
  // looked up below, because that lookup uses the CNAB 400 table.
  if (campo >= +CampoSafra::Agencia240) return CampoSegmento240(campo, titulo);
  const TSacado& s = titulo.Sacado;
  const std::string movimento = CodigoDoMovimento(kMovimentos400Safra, titulo.OcorrenciaOriginal.Tipo);
  // An empty or non-numeric third instruction counts as 0, which also leaves the second
  // instruction's column with its own value.
  const auto instrucao3 = NumeroDoTexto(titulo.Instrucao3).value_or(0);
  switch (static_cast<CampoSafra>(campo)) {
    case CampoSafra::Agencia: return Agencia5();
    case CampoSafra::Conta: return Conta8();
    case CampoSafra::NossoNumero: return MontarCampoNossoNumero(titulo);
    case CampoSafra::DataJuros:
      // A title without an interest date gets six blanks, not zeros, to fill the column.
      return titulo.DataMoraJuros.IsZero() ? std::string(6, ' ') : titulo.DataMoraJuros.Formata("ddmmyy");
    case CampoSafra::Instrucao3: return std::to_string(instrucao3);
    case CampoSafra::Movimento: return movimento;
    case CampoSafra::Especie: {
      const std::string sigla(Apara(titulo.EspecieDoc));
      std::string especie = titulo.EspecieDoc;
      especie = CodigoDaEspecie(kEspecies400Safra, sigla, especie);
      return especie;
    }
    case CampoSafra::Aceite: return titulo.Aceite == TAceiteTitulo::atNao ? "N" : "A";
    // A third instruction turns the second into "10".
    case CampoSafra::Instrucao2:
      // Otherwise the second instruction is brought to two characters: "7" gives "07" and an empty
      // one "00".
      return instrucao3 >= 1 ? "10" : ZerosAEsquerda(Apara(titulo.Instrucao2), 2).substr(0, 2);
    // A new title with a fine under instruction 16 carries the fine's date and rate where the rebate goes.
    case CampoSafra::MultaOuAbatimento: {
      // A thirteen-column record of its own, whose columns 1-13 land at 206-218 of the detail. A
      // fine of 2.5% is written as the date in six digits, then "0250", then "000". In that case
      // the rebate is not written, as the two share the same columns; any other title gets its
      // rebate as an amount.
      TRegistroCNAB valor(13, IdentificaTitulo(&titulo));
      if (movimento == "01" && titulo.PercentualMulta > 0 &&
          (titulo.Instrucao1.substr(0, 2) == "16" || titulo.Instrucao2.substr(0, 2) == "16"))
        valor.Data(1, 6, titulo.DataMulta, "ddmmyy")
            .Numero(7, 10, std::llround(titulo.PercentualMulta * 100), "PercentualMulta")
            .ZerosFixos(11, 13);
      else
        valor.Valor(1, 13, titulo.ValorAbatimento, "ValorAbatimento");
      return valor.Linha();
    }
    case CampoSafra::Pessoa:
      return s.Pessoa == TPessoaBoleto::pFisica ? "01" : s.Pessoa == TPessoaBoleto::pJuridica ? "02" : "03";
    // The number stored by GerarRegistroHeader400, so the header has to be generated before the
    // details.
    case CampoSafra::NumeroRemessa: return std::to_string(FNumeroRemessa);
  }
  return {};
}

// The trailer counts the titles and sums their face values; no record follows the detail.
void TBancoSafra::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t, std::vector<std::string>&) {
  TotalRemessa400 += titulo.ValorDocumento();
  ++QtdTitulosRemessa400;
}


// Must be called last: the totals are complete by then, and the sequence is the number of records
// already in the list plus one, so a header and three details give 5.
void TBancoSafra::GerarRegistroTrailler400(std::vector<std::string>& ARemessa) {
  TRegistroCNAB r(400);
  r.Constante(1, 1, "9")
      .Brancos(2, 368)
      .Numero(369, 376, QtdTitulosRemessa400, "Quantidade de títulos")
      .Valor(377, 391, TotalRemessa400, "Valor total da remessa")
      .Numero(392, 394, FNumeroRemessa, "NumeroRemessa")
      .Numero(395, 400, static_cast<std::int64_t>(ARemessa.size()) + 1, "Sequência do registro");
  ARemessa.push_back(r.Linha());
}

void TBancoSafra::LerHeaderRetorno240(std::string_view header, std::string_view) {
  TMotorBoleto& b = Componente();
  b.DataArquivo = DataColuna(header, 144, 151);
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 158, 163));
  const std::string nome(Apara(TextoColuna(header, 73, 102)));
  const std::string documento = SoDigitos(Coluna(header, 19, 32));
  // The leading zeros that follow are removed down to the last character: "000012345" gives
  // "12345", and a field full of zeros gives "0" rather than an empty text.
  std::string convenio(Apara(Coluna(header, 33, 41)));
  while (convenio.size() > 1 && convenio.front() == '0') convenio.erase(0, 1);
  // Passes empty texts for the agency and the account and gives just the document to be checked.
  // It runs before the beneficiary is overwritten, so the comparison is with the configured one.
  ValidarDadosRetorno({}, {}, documento);
  // Without this flag the header sets the file's date and number and leaves the beneficiary as
  // configured.
  if (b.LeCedenteRetorno) {
    TCedente& c = Cedente();
    c.TipoInscricao = NumeroColuna(header, 18, 18) == 1 ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
    c.Nome = nome;
    c.SetCNPJCPF(documento);
    c.Convenio = convenio;
    c.SetAgencia(std::string(Apara(Coluna(header, 53, 57))));
    c.AgenciaDigito = std::string(Apara(Coluna(header, 58, 58)));
    c.SetConta(std::string(Apara(Coluna(header, 59, 70))));
    c.ContaDigito = std::string(Apara(Coluna(header, 71, 71)));
  }
}

void TBancoSafra::LerSegmentoT240(std::string_view linha, TTitulo& t) {
  // Segment P writes the number into a field of twenty columns; nine are read back, 38-46,
  // following TamanhoMaximoNossoNum.
  t.SetNossoNumero(Coluna(linha, 38, 37 + TamanhoMaximoNossoNum));
  MotivosRetorno(t, linha, 214);
}

void TBancoSafra::LerHeaderRetorno400(std::string_view header, std::string_view primeiro) {
  TMotorBoleto& b = Componente();
  // The company's code and name come from the header, while the agency, the account and the
  // document come from the first detail, so both lines are needed to identify the beneficiary.
  const std::string empresa(Apara(Coluna(header, 27, 40)));
  const std::string nome(Apara(TextoColuna(header, 47, 76)));
  const std::string agencia(Apara(Coluna(primeiro, 18, 22)));
  const std::string agenciaDigito(Apara(Coluna(primeiro, 22, 22)));
  // Eight columns, 23-30, with the account's digit right after them at 31. Another TamanhoConta
  // would run into that digit or stop short of it.
  const std::string conta(Apara(Coluna(primeiro, 23, 22 + TamanhoConta)));
  const std::string contaDigito(Coluna(primeiro, 31, 31));
  b.DataArquivo = DataColuna(header, 95, 100);
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 392, 394));
  ValidarDadosRetorno(agencia, conta);
  TCedente& c = Cedente();
  // The configured code is padded to the fourteen columns of 27-40 before comparing: "123" is
  // compared as "00000000000123". The check is skipped when the beneficiary is to be filled from
  // the file.
  if (!b.LeCedenteRetorno && ZerosAEsquerda(c.CodigoCedente, 14) != empresa)
    throw EBoletoException("Código da Empresa do arquivo inválido");
  c.TipoInscricao = NumeroColuna(primeiro, 2, 3) == 1 ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  if (b.LeCedenteRetorno) {
    // A document refused with EBoletoException does not stop the reading: the code, name, agency
    // and account below are still filled. Other exceptions pass through.
    try {
      c.SetCNPJCPF(Coluna(primeiro, 4, 17));
    } catch (const EBoletoException&) {
    }
    c.CodigoCedente = empresa;
    c.Nome = nome;
    c.SetAgencia(agencia);
    c.AgenciaDigito = agenciaDigito;
    c.SetConta(conta);
    c.ContaDigito = contaDigito;
  }
}

void TBancoSafra::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  // Occurrence 3, a refused entry, is the one that has reasons; for the others columns 105-107 are
  // not looked at.
  if (NumeroColuna(linha, 109, 110) == 3) {
    const std::string motivo(Coluna(linha, 105, 107));
    // Both lists grow together so that a code and its description share an index. The code is kept
    // as read, "011", and looked up as the number 11; a non-numeric one is looked up as 0.
    t.MotivoRejeicaoComando.push_back(motivo);
    t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(
        T::toRetornoRegistroRecusado, static_cast<int>(NumeroDoTexto(motivo).value_or(0))));
  }
  // Stores the bank's two-character code, not the abbreviation a title usually holds before a
  // remittance.
  t.EspecieDoc = std::string(Coluna(linha, 174, 175));
}

TTipoOcorrencia TBancoSafra::CodOcorrenciaToTipoRemessa(int codigo) const {
  // Codes are read as those of CNAB 400, so 10 gives toRemessaNaoProtestar.
  return TipoDoMovimento(kMovimentos400Safra, codigo);
}

}  // namespace qv::boleto
