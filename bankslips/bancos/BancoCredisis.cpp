/*
 * Adapts the slip engine to CrediSIS in both layouts, writing remittances and interpreting
 * returns. In CNAB 240 the column tables drive the work, and CampoDetalhe400 supplies the fields
 * numbered from 100 up. In CNAB 400 PreparaDetalhe400 first fills fDetalhe400 for one title, the
 * columns shared with BB then read from it, and RegistrosAposDetalhe400 adds the fine record.
 * Return codes pass through tables split into common codes and codes of one layout, because the
 * same number can mean different things in each. Layout240 decides which tables apply, so the
 * layout must be set before a code is translated.
 */
#include "bankslips/bancos/BancoCredisis.h"

#include "bankslips/bancos/ColunasBB400.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/BancoBrasil.h"
#include "platform/data/Currency.h"
#include "platform/text/Texto.h"

#include <algorithm>

namespace qv::boleto {

namespace {

using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;
using T = TTipoOcorrencia;

// Dates of eight digits, for the CNAB 240 segments; the CNAB 400 records write "ddmmyy".
constexpr std::string_view kFormatoDataCsi = "ddmmyyyy";

// An amount in cents followed by "00", as the bank's CNAB 240 amounts of four decimals read.
std::string QuatroCasasCsi(Currency valor, std::string_view campo) {
  // Thirteen digits of cents and the two zeros make the 15 positions of the amount columns. An
  // amount of 1.50 is 150 cents and becomes "000000000015000", which reads as 1.5000.
  return ZerosNoCampo(std::to_string(Centavos(valor)), 13, campo) + "00";
}

// Species codes for segment P; PreparaSegmentos240 applies them.
constexpr TLinhaEspecie kEspecies240Csi[] = {{"DMI", "03"}, {"DSI", "05"}, {"NP", "12"},
                                          {"RC", "17"},  {"NE", "21"},  {"NF", "23"}};
// Species codes for the CNAB 400 detail; PreparaDetalhe400 applies them.
constexpr TLinhaEspecie kEspecies400Csi[] = {{"DMI", "03"}, {"DSI", "05"}, {"NP", "12"},
                                          {"RC", "17"},  {"ME", "21"},  {"NF", "23"}};

// The species itself is the fallback, so a title that already holds a code such as "03" keeps it.
// PreparaSegmentos240 depends on this, because it writes the code back into the title and may meet
// it again.
std::string EspecieDaTabelaCsi(std::span<const TLinhaEspecie> tabela, const std::string& especie) {
  return CodigoDaEspecie(tabela, especie, especie);
}

// Codes that mean the same in both layouts. The texts are empty here and in the tables below
// because descriptions are looked up by code in kTextos240Csi and kTextos400Csi.
constexpr TLinhaOcorrencia kComunsCsi[] = {
    {2, T::toRetornoRegistroConfirmado, ""},      {6, T::toRetornoLiquidado, ""},
    {9, T::toRetornoBaixaAutomatica, ""},         {11, T::toRetornoTituloEmSer, ""},
    {12, T::toRetornoAbatimentoConcedido, ""},    {13, T::toRetornoAbatimentoCancelado, ""},
    {14, T::toRetornoVencimentoAlterado, ""},     {19, T::toRetornoRecebimentoInstrucaoProtestar, ""},
    {23, T::toRetornoEntradaEmCartorio, ""},      {44, T::toRetornoChequeDevolvido, ""},
};
// Codes read this way in CNAB 240 only. Code 5 is a wallet transfer here but a settlement without
// registration in CNAB 400, and 20 is a protest instruction here but an account debit there, so
// these rows cannot move to the common table.
constexpr TLinhaOcorrencia kOcorrencias240Csi[] = {
    {3, T::toRetornoRegistroRecusado, ""},          {4, T::toRetornoTransferenciaCarteiraEntrada, ""},
    {5, T::toRetornoTransferenciaCarteiraBaixa, ""}, {15, T::toRetornoBaixadoFrancoPagamento, ""},
    {17, T::toRetornoLiquidadoSemRegistro, ""},     {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, ""},
    {24, T::toRetornoRetiradoDeCartorio, ""},       {25, T::toRetornoBaixaPorProtesto, ""},
    {26, T::toRetornoInstrucaoRejeitada, ""},       {27, T::toRetornoAlteracaoUsoCedente, ""},
    {28, T::toRetornoDebitoTarifas, ""},            {29, T::toRetornoOcorrenciasDoSacado, ""},
    {30, T::toRetornoAlteracaoDadosRejeitados, ""}, {50, T::toRetornoChequePendenteCompensacao, ""},
};
// Code 97 reads as the sustained protest; written back, that kind is 24.
constexpr TLinhaOcorrencia kOcorrencias400Csi[] = {
    {3, T::toRetornoComandoRecusado, ""},
    {5, T::toRetornoLiquidadoSemRegistro, ""},
    {7, T::toRetornoLiquidadoPorConta, ""},
    {8, T::toRetornoLiquidadoSaldoRestante, ""},
    {10, T::toRetornoBaixaSolicitada, ""},
    {15, T::toRetornoLiquidadoEmCartorio, ""},
    {16, T::toRetornoConfirmacaoAlteracaoJurosMora, ""},
    {20, T::toRetornoDebitoEmConta, ""},
    {21, T::toRetornoNomeSacadoAlterado, ""},
    {22, T::toRetornoEnderecoSacadoAlterado, ""},
    {24, T::toRetornoProtestoSustado, ""},
    {25, T::toRetornoJurosDispensados, ""},
    {28, T::toRetornoManutencaoTituloVencido, ""},
    {31, T::toRetornoDescontoConcedido, ""},
    {32, T::toRetornoDescontoCancelado, ""},
    {33, T::toRetornoDescontoRetificado, ""},
    {34, T::toRetornoAlterarDataDesconto, ""},
    {35, T::toRetornoRecebimentoInstrucaoAlterarJuros, ""},
    {36, T::toRetornoRecebimentoInstrucaoDispensarJuros, ""},
    {37, T::toRetornoDispensarIndexador, ""},
    {38, T::toRetornoDispensarPrazoLimiteRecebimento, ""},
    {39, T::toRetornoAlterarPrazoLimiteRecebimento, ""},
    {46, T::toRetornoChequePendenteCompensacao, ""},
    {72, T::toRetornoTipoCobrancaAlterado, ""},
    {96, T::toRetornoDespesasProtesto, ""},
    {97, T::toRetornoProtestoSustado, ""},
    {98, T::toRetornoDebitoCustasAntecipadas, ""},
};
// Used only when a kind is turned into a code. CodOcorrenciaToTipo does not consult it, so reading
// 97 still gives the sustained protest.
constexpr TLinhaOcorrencia kTiposEscritos400Csi[] = {{97, T::toRetornoDespesasSustacaoProtesto, ""}};
// Lets a refused registration be written as "03" in CNAB 400, where reading 3 gives the refused
// command instead. In CNAB 240 the layout's own table already has the same pair.
constexpr TLinhaOcorrencia kTiposEscritosCsi[] = {{3, T::toRetornoRegistroRecusado, ""}};

// The texts of each layout's codes.
struct TextoCsi {
  // The key that TipoOcorrenciaToDescricao compares; it must be unique within a table, since the
  // first match is returned.
  int codigo;
  std::string_view texto;
};
// Covers each code of kComunsCsi and kOcorrencias240Csi. A code added to either needs a text here,
// or its description comes out empty.
constexpr TextoCsi kTextos240Csi[] = {
    {2, "02 – Entrada confirmada"},
    {3, "03 – Entrada Rejeitada"},
    {4, "04 – Transferência de Carteira/Entrada"},
    {5, "05 – Transferência de Carteira/Baixa"},
    {6, "06 – Liquidação"},
    {9, "09 – Baixa"},
    {11, "11 – Títulos em Carteira (em ser)"},
    {12, "12 – Confirmação Recebimento Instrução de Abatimento"},
    {13, "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
    {15, "15 – Franco de Pagamento"},
    {17, "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, "19 – Confirmação Recebimento Instrução de Protesto"},
    {20, "20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23 – Remessa a Cartório"},
    {24, "24 – Retirada de Cartório e Manutenção em Carteira"},
    {25, "25 – Protestado e Baixado"},
    {26, "26 – Instrução Rejeitada"},
    {27, "27 – Confirmação do Pedido de Alteração de Outros Dados"},
    {28, "28 – Débito de Tarifas/Custas"},
    {29, "29 – Ocorrências do Sacado"},
    {30, "30 – Alteração de Dados Rejeitada"},
    {44, "44 – Título pago com cheque devolvido"},
    {50, "50 – Título pago com cheque pendente de compensação"},
};
// The same pairing for CNAB 400, with kComunsCsi and kOcorrencias400Csi. A common code therefore
// has two texts, one in each table.
constexpr TextoCsi kTextos400Csi[] = {
    {2, "02-Confirmação de Entrada de Título"},
    {3, "03-Comando recusado"},
    {5, "05-Liquidado sem registro"},
    {6, "06-Liquidação Normal"},
    {7, "07-Liquidação por Conta"},
    {8, "08-Liquidação por Saldo"},
    {9, "09-Baixa de Título"},
    {10, "10-Baixa Solicitada"},
    {11, "11-Títulos em Ser"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Alteração de Vencimento do Título"},
    {15, "15-Liquidação em Cartório"},
    {16, "16-Confirmação de alteração de juros de mora"},
    {19, "19-Confirmação de recebimento de instruções para protesto"},
    {20, "20-Débito em Conta"},
    {21, "21-Alteração do Nome do Sacado"},
    {22, "22-Alteração do Endereço do Sacado"},
    {23, "23-Indicação de encaminhamento a cartório"},
    {24, "24-Sustar Protesto"},
    {25, "25-Dispensar Juros"},
    {28, "28-Manutenção de título vencido"},
    {31, "31-Conceder desconto"},
    {32, "32-Não conceder desconto"},
    {33, "33-Retificar desconto"},
    {34, "34-Alterar data para desconto"},
    {35, "35-Cobrar multa"},
    {36, "36-Dispensar multa"},
    {37, "37-Dispensar indexador"},
    {38, "38-Dispensar prazo limite para recebimento"},
    {39, "39-Alterar prazo limite para recebimento"},
    {44, "44-Título pago com cheque devolvido"},
    {46, "46-Título pago com cheque, aguardando compensação"},
    {72, "72-Alteração de tipo de cobrança"},
    {96, "96-Despesas de Protesto"},
    {97, "97-Despesas de Sustação de Protesto"},
    {98, "98-Débito de Custas Antecipadas"},
};

// The FEBRABAN liquidation channels, in the bank's words without their codes.
constexpr TLinhaMotivo kLiquidacoes240Csi[] = {
    {"1", "Por saldo"},
    {"2", "Por conta"},
    {"3", "No próprio banco"},
    {"4", "Compensação eletrônica"},
    {"5", "Compensação convencional"},
    {"6", "Por meio eletrônico"},
    {"7", "Após feriado local"},
    {"8", "Em cartório"},
    {"9", "Comandada banco"},
    {"10", "Comandada cliente arquivo"},
    {"11", "Comandada cliente online"},
    {"12", "Decurso prazo - cliente"},
    {"13", "Decurso prazo - banco"},
    {"30", "Liquidação no Guichê de Caixa em cheque"},
};
// The keys are written as std::to_string gives them, "0" and not "00", because DaTabelaCsi
// searches with that text.
constexpr TLinhaMotivo kTipoCobrancaCsi[] = {
    {"0", "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
    {"52", "52-Reembolso de título vendor ou descontado"},
};

// Looks a reason up by its code alone. The table is wrapped in a group under a neutral kind and
// searched with that same kind, so the occurrence plays no part; the caller has already chosen the
// table by it. An unknown code gives an empty text.
std::string DaTabelaCsi(std::span<const TLinhaMotivo> tabela, int codigo) {
  const TGrupoMotivos grupo[] = {{{T::toTipoOcorrenciaNenhum}, tabela}};
  return std::string(TextoMotivo(grupo, T::toTipoOcorrenciaNenhum, std::to_string(codigo)).value_or(""));
}

bool UmCsi(TTipoOcorrencia tipo, std::initializer_list<TTipoOcorrencia> tipos) {
  return std::find(tipos.begin(), tipos.end(), tipo) != tipos.end();
}

}  // namespace

namespace {

// CrediSIS's lot trailer: no totals, zeros at 24-46 and blanks at 47-115.
constexpr TColunaTrailer240 kTrailerLote240Credisis[] = {
    {1, 3, TDadoTrailer240::Banco},           {4, 7, TDadoTrailer240::Constante, "0001"},
    {8, 8, TDadoTrailer240::Constante, "5"},  {9, 17, TDadoTrailer240::Brancos},
    {18, 23, TDadoTrailer240::RegistrosLote}, {24, 46, TDadoTrailer240::Zeros},
    {47, 240, TDadoTrailer240::Brancos},
};

}  // namespace

namespace {

using HCsi = TDadoHeader240;
using FCsi = TFormaColuna;

// CrediSIS's file header: the agreement zero-filled, no agency digit, the name in capitals without accents, the
// layout 101 and "CSP" at 223-225.
constexpr TColunaHeader240 kHeaderArquivo240Credisis[] = {
    {1, 3, HCsi::Banco},           {4, 7, HCsi::Constante, FCsi::Texto, "0000"}, {8, 8, HCsi::Constante, FCsi::Texto, "0"},
    {9, 17, HCsi::Brancos},        {18, 18, HCsi::TipoInscricaoPessoa},     {19, 32, HCsi::CNPJCPF, FCsi::Zeros},
    {33, 52, HCsi::Convenio, FCsi::Zeros}, {53, 57, HCsi::Agencia, FCsi::Zeros}, {58, 58, HCsi::Brancos},
    {59, 70, HCsi::ContaSoDigitos, FCsi::Zeros}, {71, 71, HCsi::ContaDigitoOuZero}, {72, 72, HCsi::Brancos},
    {73, 102, HCsi::NomeCedente}, {103, 132, HCsi::Texto, FCsi::Texto, "097CENTRALCREDI"},
    {133, 142, HCsi::Brancos},     {143, 143, HCsi::Constante, FCsi::Texto, "1"}, {144, 151, HCsi::DataArquivo},
    {152, 157, HCsi::Hora},        {158, 163, HCsi::NumeroRemessa},          {164, 166, HCsi::Constante, FCsi::Texto, "101"},
    {167, 222, HCsi::Brancos},     {223, 225, HCsi::Constante, FCsi::Texto, "CSP"}, {226, 240, HCsi::Brancos},
};
// And its lot header, of layout 060.
constexpr TColunaHeader240 kHeaderLote240Credisis[] = {
    {1, 3, HCsi::Banco},           {4, 7, HCsi::Constante, FCsi::Texto, "0001"}, {8, 8, HCsi::Constante, FCsi::Texto, "1"},
    {9, 9, HCsi::Constante, FCsi::Texto, "R"}, {10, 11, HCsi::Constante, FCsi::Texto, "01"}, {12, 13, HCsi::Brancos},
    {14, 16, HCsi::Constante, FCsi::Texto, "060"}, {17, 17, HCsi::Brancos},   {18, 18, HCsi::TipoInscricaoPessoa},
    {19, 33, HCsi::CNPJCPF, FCsi::Zeros}, {34, 53, HCsi::Convenio, FCsi::Zeros}, {54, 58, HCsi::Agencia, FCsi::Zeros},
    {59, 59, HCsi::Brancos},       {60, 71, HCsi::ContaSoDigitos, FCsi::Zeros}, {72, 72, HCsi::ContaDigitoOuZero},
    {73, 73, HCsi::Brancos},       {74, 103, HCsi::NomeCedente},             {104, 183, HCsi::Brancos},
    {184, 191, HCsi::NumeroRemessa}, {192, 199, HCsi::DataArquivo},          {200, 240, HCsi::Brancos},
};

// CrediSIS's fields of its CNAB 240 segments no column kind says.
enum class CampoCsi240 {
  // Starts at 100 to stay clear of the field numbers of the shared CNAB 400 columns.
  // CampoDetalhe400 sends everything below NossoNumero to the shared code, so a new field must be
  // placed after it.
  NossoNumero = 100, Juros, Desconto, Protesto, DataDesconto2, ValorDesconto2, CodigoMulta, DataMulta, Multa,
  Instrucao1, Instrucao2
};
constexpr int operator+(CampoCsi240 c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;
// CrediSIS's CNAB 240 segments P, Q and R; its amounts with four decimals.
constexpr TColunaDetalhe400 kSegmentoPCsi[] = {
    {18, 22, D::AgenciaDada, F::Zeros},
    {23, 23, D::Brancos},
    {24, 35, D::ContaDada, F::Zeros},
    {36, 36, D::ContaDigito, F::Zeros},
    {37, 37, D::Brancos},
    {38, 57, D::DoBanco, F::Texto, {}, +CampoCsi240::NossoNumero},
    {58, 59, D::Constante, F::Texto, "11"},
    {60, 60, D::Brancos},
    {61, 62, D::EmissaoDistribuicao},
    {63, 77, D::NumeroDocumento},
    {78, 85, D::Vencimento},
    {86, 100, D::ValorDocumento},
    {101, 105, D::AgenciaDada, F::Zeros},
    {106, 106, D::Brancos},
    {107, 108, D::EspecieDada},
    {109, 109, D::Aceite},
    {110, 117, D::DataDocumento},
    {118, 118, D::CodigoMoraDiaOuIsento},
    {119, 126, D::DataMoraJurosSeHouver},
    {127, 141, D::DoBanco, F::Zeros, {}, +CampoCsi240::Juros},
    {142, 142, D::CodigoDescontoDataOuDia},
    {143, 150, D::DataDesconto},
    {151, 165, D::DoBanco, F::Zeros, {}, +CampoCsi240::Desconto},
    {166, 195, D::Brancos},
    {196, 220, D::SeuNumero},
    {221, 221, D::DoBanco, F::Texto, {}, +CampoCsi240::Protesto},
    {222, 223, D::DiasAteProtesto},
    {224, 227, D::Brancos},
    {228, 229, D::Constante, F::Texto, "09"},
    {230, 240, D::Brancos},
};
// The nosso número at 213-232 is the same 20-character text as at 38-57 of segment P, from one
// function, so the two segments cannot disagree.
constexpr TColunaDetalhe400 kSegmentoQCsi[] = {
    {18, 18, D::TipoPessoaSacado},
    {19, 33, D::SacadoCNPJCPF, F::Zeros},
    {34, 73, D::SacadoNome},
    {74, 113, D::SacadoEndereco},
    {114, 128, D::SacadoBairro},
    {129, 133, D::SacadoCEPPrefixo, F::Zeros},
    {134, 136, D::SacadoCEPSufixoDoPrefixo, F::Zeros},
    {137, 151, D::SacadoCidade},
    {152, 153, D::SacadoUF},
    {154, 154, D::TipoAvalistaPeloDocumento},
    {155, 169, D::AvalistaCNPJCPF, F::Zeros},
    {170, 209, D::AvalistaNome},
    {210, 212, D::Constante, F::Texto, "097"},
    {213, 232, D::DoBanco, F::Texto, {}, +CampoCsi240::NossoNumero},
    {233, 240, D::Brancos},
};
// The columns filled by the bank come in two styles. Those of F::Texto receive a text already as
// wide as the column, such as "00000000" for a missing date, while the fine at 75-89 is F::Zeros
// and may receive a bare "0". Changing a column's form means changing what CampoDetalhe400 returns
// for it.
constexpr TColunaDetalhe400 kSegmentoRCsi[] = {
    {18, 18, D::TipoDesconto2},
    {19, 26, D::DoBanco, F::Texto, {}, +CampoCsi240::DataDesconto2},
    {27, 41, D::DoBanco, F::Texto, {}, +CampoCsi240::ValorDesconto2},
    {42, 42, D::Constante, F::Texto, "0"},
    {43, 65, D::Zeros},
    {66, 66, D::DoBanco, F::Texto, {}, +CampoCsi240::CodigoMulta},
    {67, 74, D::DoBanco, F::Texto, {}, +CampoCsi240::DataMulta},
    {75, 89, D::DoBanco, F::Zeros, {}, +CampoCsi240::Multa},
    {90, 99, D::Brancos},
    {100, 139, D::DoBanco, F::Texto, {}, +CampoCsi240::Instrucao1},
    {140, 179, D::DoBanco, F::Texto, {}, +CampoCsi240::Instrucao2},
    {180, 240, D::Brancos},
};
// Segment R stands beside P and Q in the list because the second discount and the fine have no
// place in the other two.
constexpr TSegmento240 kSegmentosCsi[] = {{'P', kSegmentoPCsi}, {'Q', kSegmentoQCsi}, {'R', kSegmentoRCsi}};

}  // namespace

namespace {
// CrediSIS's fine is a rate of four decimals; its segment P has no IOF nor rebate.
constexpr TDesvioLeiaute kDesviosCredisis[] = {
    {240, 'R', "Valor/Percentual a Ser Aplicado", 75, 89, "CrediSIS, Layout CNAB 240, Segmento R: percentual da multa com quatro decimais", "4 decimais"},
    {240, 'P', "Valor do IOF a ser Recolhido", 0, 0, "CrediSIS, Layout CNAB 240, Segmento P 166-195: alfanumérico, em branco"},
    {240, 'P', "Valor do Abatimento", 0, 0, "CrediSIS, Layout CNAB 240, Segmento P 166-195: alfanumérico, em branco"},
};
}  // namespace

// The base class is the shared reader of the CNAB 400 return, tuned by the three options; the body
// sets sizes and tables for the rest. The tables are constants with static storage, so they
// outlive the bank object.
TBancoCredisis::TBancoCredisis(TBancoBoleto& owner) : TBancoRetorno400BB(owner, {.convenioDoArquivo = true, .motivosAte10 = true, .nossoNumero63a73 = true}) {
  DesviosLeiaute = kDesviosCredisis;
  ColunasHeaderArquivo240 = kHeaderArquivo240Credisis;
  ColunasHeaderLote240 = kHeaderLote240Credisis;
  ColunasTrailerLote240 = kTrailerLote240Credisis;
  ColunasTrailerArquivo240 = kTrailerArquivo240Brancos;
  Numero = 97;
  Digito = 3;
  Nome = "CrediSIS";
  // Matches the last six positions of the nosso número field, which MontarCampoNossoNumero fills
  // and LerSegmentoT240 reads back.
  TamanhoMaximoNossoNum = 6;
  ColunasSegmentoT240 = kSegmentoT240Febraban;
  ColunasSegmentoU240 = kSegmentoU240Febraban;
  ColunasRetorno400 = TLeitorRetorno400BB::ColunasRetorno400();
  TamanhoAgencia = 4;
  TamanhoConta = 12;
  TamanhoCarteira = 2;
  CodigosMoraAceitos = "123";
  SegmentosRemessa240 = kSegmentosCsi;
}

// The digit is computed over the number as the title holds it, without agency or agreement, and
// before the field's zeros are added.
std::string TBancoCredisis::CalcularDigitoVerificador(const TTitulo& titulo) {
  return CalculaDigito(titulo.NossoNumero(), TFamiliaDigito::D);
}

// Builds the 20-character number used by the slip, the barcode and segments P and Q: "097", the
// check digit, agency in 4, agreement in 6 and number in 6. Agency "0001", agreement "1234",
// number "123" and a check digit of 5 give "09750001001234000123".
std::string TBancoCredisis::MontarCampoNossoNumero(const TTitulo& titulo) {
  // Punctuation is dropped before the conversion, so "12.3" counts as 123; a number that still
  // cannot be read raises here and does not reach the bank as zero.
  const auto numero = NumeroDoTexto(SoDigitos(titulo.NossoNumero()));
  if (!numero)
    throw EBoletoException("'" + titulo.NossoNumero() + "' não é um número inteiro válido: NossoNumero do título " +
                               IdentificaTitulo(&titulo));
  const TCedente& c = Cedente();
  // The converted value is written, not the original text, so leading zeros beyond six digits do
  // no harm: "00000123" becomes "000123".
  return "097" + CalcularDigitoVerificador(titulo) + ZerosNoCampo(SoDigitos(c.Agencia()), 4, "Agência") +
         ZerosNoCampo(SoDigitos(c.Convenio), 6, "Convênio") + ZerosNoCampo(std::to_string(*numero), 6, "Nosso Número");
}

// Five zeros and the 20 characters of the nosso número make the 25 of the free field, so the
// length of that field must not change.
std::string TBancoCredisis::MontarCodigoBarras(const TTitulo& titulo) {
  return qv::boleto::MontarCodigoBarras(Numero, titulo.Vencimento(), titulo.ValorDocumento(),
                                        "00000" + MontarCampoNossoNumero(titulo), IdentificaTitulo(&titulo));
}

// The account goes through a number to lose its leading zeros, "0001234" printing as "1234"; one
// that cannot be read as a number prints as "0".
std::string TBancoCredisis::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  return c.Agencia() + "-" + c.AgenciaDigito + "/" + std::to_string(NumeroDoTexto(c.Conta()).value_or(0)) + "-" +
         c.ContaDigito;
}

// The modality follows the wallet after a slash, and without one the wallet stands alone, with no
// slash left behind.
std::string TBancoCredisis::MontarCampoCarteira(const TTitulo& titulo) {
  const std::string& modalidade = Cedente().Modalidade;
  return modalidade.empty() ? titulo.Carteira() : titulo.Carteira() + "/" + modalidade;
}

// Composes the number of the CNAB 400 detail, which is not the one printed on the slip. The
// agreement's length decides the split: up to 4 characters leave 7 for the number, 5 or 6 leave 5,
// and 7 leave 10. This test comes first, because an agreement of 6 would otherwise take the split
// of 6 and 5.
std::string TBancoCredisis::MontarNossoNumeroConvenio(const TTitulo& titulo) {
  const std::string& c = Cedente().Convenio;
  const std::string& n = titulo.NossoNumero();
  const std::size_t a = c.size();
  if ((titulo.Carteira() == "16" || titulo.Carteira() == "18") && a == 6 && TamanhoMaximoNossoNum == 17)
    return ZerosNoCampo(n, 17, "Nosso Número");
  // Both parts are filled with zeros: agreement "123" and number "45" give "01230000045", 11
  // digits.
  if (a <= 4) return ZerosNoCampo(c, 4, "Convênio") + ZerosNoCampo(n, 7, "Nosso Número");
  if (a <= 6) {
    // The number is held in six digits and the layout gives it five: it goes when its value fits, else the
    // bank would register another number.
    const std::string valor = std::to_string(NumeroDoTexto(n).value_or(0));
    // The size is measured without leading zeros: "000123" passes as "00123", while "123456"
    // raises.
    if (valor.size() > 5)
      throw EBoletoException("NossoNumero não cabe em 5 dígitos com o convênio de 6 no título " +
                                 IdentificaTitulo(&titulo) + ": " + n);
    // Agreement "123456" and number 123 give "12345600123", again 11 digits.
    return ZerosNoCampo(c, 6, "Convênio") + ZerosNoCampo(valor, 5, "Nosso Número");
  }
  if (a == 7) return ZerosNoCampo(c, 7, "Convênio") + Ultimos(n, 10);
  // With an agreement of 8 characters or more the number goes alone, unfilled.
  return n;
}

// Serves CNAB 240 alone; the CNAB 400 detail takes its movement in PreparaDetalhe400. A kind not
// listed goes out as a registration, "01", so a new instruction needs a case here.
std::string TBancoCredisis::MovimentoSegmentos240(const TTitulo& titulo) const {
  switch (titulo.OcorrenciaOriginal.Tipo) {
    case T::toRemessaBaixar: return "50";
    case T::toRemessaCancelarInstrucao: return "51";
    case T::toRemessaAlterarDadosEmissaoBloqueto: return "31";
    default: return "01";
  }
}

// Replaces the species in the title itself, because the column at 107-108 prints EspecieDoc as it
// finds it. After this the title holds "03" where it held "DMI".
void TBancoCredisis::PreparaSegmentos240(TTitulo& titulo) {
  titulo.EspecieDoc = EspecieDaTabelaCsi(kEspecies240Csi, titulo.EspecieDoc);
}

// Writes the first record of the remittance. The agreement has two possible places, chosen by its
// length.
void TBancoCredisis::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  const TCedente& c = Cedente();
  const std::string_view convenio = Apara(c.Convenio);
  // The agreement is measured without surrounding blanks. ColunasDetalhe400DoTitulo uses the same
  // limit of 7, and the two must agree so that header and details follow one form.
  const bool sete = convenio.size() >= 7;
  // A file date that was not set becomes today's, for this record only; the component's own date
  // is left alone.
  const Date data = Componente().DataArquivo.IsZero() ? Date::Hoje() : Componente().DataArquivo;
  TRegistroCNAB r(400);
  r.Constante(1, 11, "01REMESSA01")
      .Texto(12, 26, "COBRANCA")
      .Texto(27, 30, Ultimos(c.Agencia(), 4))
      .Texto(31, 31, c.AgenciaDigito)
      .Texto(32, 39, Ultimos(c.Conta(), 8))
      .Texto(40, 40, c.ContaDigito)
      .Zeros(41, 46, sete ? "0" : convenio)
      .Abreviado(47, 76, c.Nome, "Nome do beneficiário")
      .Constante(77, 79, "097")
      .Abreviado(80, 94, "097CENTRALCRED", "Nome do banco")
      .Data(95, 100, data, "ddmmyy")
      .Numero(101, 107, NumeroRemessa, "NumeroRemessa");
  // Agreement 1234567 leaves zeros at 41-46 and goes to 130-136; agreement 123456 goes to 41-46
  // and this whole stretch stays blank.
  if (sete)
    r.Brancos(108, 129).Zeros(130, 136, convenio).Brancos(137, 394);
  else
    r.Brancos(108, 394);
  // The header is record 1, and the sequence of later records counts on from it.
  r.Constante(395, 400, "000001");
  ARemessa.push_back(r.Linha());
}

// Gathers in fDetalhe400 what the shared columns will print for this title. It must run before
// CampoDetalhe400 is asked for the same title, and it may change the title's first instruction.
void TBancoCredisis::PreparaDetalhe400(TTitulo& titulo) {
  const TCedente& c = Cedente();
  const std::string id = IdentificaTitulo(&titulo);
  // The wallet is compared as a number below, so "011" and "11" are the same; one that is not a
  // number raises before anything is filled.
  const auto carteira = NumeroDoTexto(titulo.Carteira());
  if (!carteira)
    throw EBoletoException("'" + titulo.Carteira() + "' não é um número inteiro válido: Carteira do título " + id);
  const std::uint64_t w = *carteira;
  TDetalhe400BB& d = fDetalhe400;
  // Clears the previous title's values, since the member is reused from one title to the next.
  d = {};
  d.agencia = c.Agencia();
  d.conta = Ultimos(c.Conta(), 8);
  d.convenio = std::string(Apara(c.Convenio));
  d.modalidade = std::string(Apara(c.Modalidade));
  // Twenty zeros and a blank digit stand for a title sent without a number; the test below
  // replaces them when there is one to send.
  d.nossoNumero = std::string(20, '0');
  d.digito = " ";
  // Wallets 11, 31 and 51 keep the zeros whoever issues the slip, and 12, 15 and 17 keep them
  // unless the client issues it. Wallet 17 issued by the client, or wallet 18, therefore carries
  // its own number and digit.
  if (!(w == 11 || w == 31 || w == 51 ||
        ((w == 12 || w == 15 || w == 17) && c.ResponEmissao != TResponEmissao::tbCliEmite))) {
    d.nossoNumero = MontarNossoNumeroConvenio(titulo);
    d.digito = CalcularDigitoVerificador(titulo);
  }
  // The change of modality is settled here as "40"; other kinds take the code shared by the
  // cooperatives.
  d.movimento = titulo.OcorrenciaOriginal.Tipo == T::toRemessaAlterarModalidade
                    ? "40"
                    : MovimentoRemessa400Cooperativas(titulo.OcorrenciaOriginal.Tipo);
  // Five blanks hold the column's width when no type applies.
  d.tipoCarteira = "     ";
  // Only wallets 11 and 17 tell the type of charging: a discounted title in wallet 17 gives
  // "04DSC", and the same title in wallet 18 keeps the blanks.
  if (w == 11 || w == 17) {
    switch (titulo.CaracTitulo) {
      case TCaracTitulo::tcVinculada: d.tipoCarteira = "02VIN"; break;
      case TCaracTitulo::tcDescontada: d.tipoCarteira = "04DSC"; break;
      case TCaracTitulo::tcVendor: d.tipoCarteira = "08VDR"; break;
      default: break;
    }
  }
  // Instructions: protest after 3 to 5 days has its own code, any other count code 06 with the days.
  const std::string instrucao2 = ZerosNoCampo(Apara(titulo.Instrucao2), 2, "Instrução 2");
  // The field is two instructions of two digits each. "07" in the first place is the starting
  // value, for a title without protest.
  d.instrucoes = "07" + instrucao2;
  d.diasProtesto = "  ";
  // A protest date that is missing, or not later than the due date, means no protest. The "07" is
  // also written into the title, replacing the first instruction it had.
  if (titulo.DataProtesto().IsZero() || titulo.DataProtesto() <= titulo.Vencimento()) {
    titulo.Instrucao1 = "07";
  } else {
    // Serial numbers differ by whole days, and the test above guarantees at least 1. Above 99 the
    // count does not fit its two positions, so the title is refused rather than cut short.
    const int dias = titulo.DataProtesto().Serial() - titulo.Vencimento().Serial();
    if (dias > 99) throw EBoletoException("DiasDeProtesto não cabe em 2 dígitos no título " + id);
    // Protest 4 days after the due date gives "04", and 10 days gives "06" with "10" in the field
    // of days.
    const std::string codigo = dias >= 3 && dias <= 5 ? ZerosAEsquerda(std::to_string(dias), 2) : "06";
    const std::string_view i1 = Apara(titulo.Instrucao1);
    // A first instruction of its own keeps its place: the field then carries the title's two instructions.
    d.instrucoes = i1.empty() || i1 == codigo ? codigo + instrucao2 : ZerosNoCampo(i1, 2, "Instrução 1") + instrucao2;
    // Codes "03" to "05" already tell the number of days, so the field of days stays blank for
    // them.
    if (dias < 3 || dias > 5) d.diasProtesto = ZerosNoCampo(std::to_string(dias), 2, "DiasDeProtesto");
  }
  // Three cases in this order: no discount gives zeros, a discount dated 1 January 2000 or earlier
  // gives "777777", and a later one gives its date. The amount is tested first, so a leftover date
  // on a title without discount is ignored.
  d.dataDesconto = titulo.ValorDesconto.Raw() <= 0           ? "000000"
                   : titulo.DataDesconto <= Date(2000, 1, 1) ? "777777"
                                                             : titulo.DataDesconto.Formata("ddmmyy");
  // Here the code goes to the record and the title keeps its species, unlike in
  // PreparaSegmentos240.
  d.especie = ZerosNoCampo(EspecieDaTabelaCsi(kEspecies400Csi, titulo.EspecieDoc), 2, "Espécie do título");
  // Only the first message has a place in the detail. The test is needed because front() on an
  // empty list is undefined.
  d.mensagem = titulo.Mensagem.empty() ? std::string() : titulo.Mensagem.front();
  PagadorDetalhe400BB(titulo.Sacado, d);
}

// Chooses the columns by the same length test as the header, with the blanks trimmed in the same
// way.
std::span<const TColunaDetalhe400> TBancoCredisis::ColunasDetalhe400DoTitulo(const TTitulo&) const {
  return ColunasDetalhe400BB(Apara(Cedente().Convenio).size() >= 7);
}

// Serves both layouts. Numbers below 100 read what PreparaDetalhe400 left in fDetalhe400; the
// others read the title directly and need no preparation.
std::string TBancoCredisis::CampoDetalhe400(int campo, const TTitulo& titulo) {
  if (campo < +CampoCsi240::NossoNumero) return CampoDetalhe400BB(campo, fDetalhe400);
  // These three flags keep each group of fields consistent: a zero or negative amount counts as
  // absent, and its code, date and value then agree.
  const bool comJuros = titulo.ValorMoraJuros > 0;
  const bool comDesconto = titulo.ValorDesconto.Raw() > 0;
  const bool comMulta = titulo.PercentualMulta > 0;
  switch (static_cast<CampoCsi240>(campo)) {
    case CampoCsi240::NossoNumero: return MontarCampoNossoNumero(titulo);
    case CampoCsi240::Juros:
      return comJuros ? QuatroCasasCsi(Currency::FromDouble(titulo.ValorMoraJuros), "ValorMoraJuros") : "0";
    case CampoCsi240::Desconto: return comDesconto ? QuatroCasasCsi(titulo.ValorDesconto, "ValorDesconto") : "0";
    // An explicit code in the title wins. Otherwise the dates decide, with the credit bureau entry
    // ahead of protest, and "3" stands for neither.
    case CampoCsi240::Protesto: {
      // Picks between a code for calendar days and one for working days; a kind other than diUteis
      // counts as calendar days.
      const auto porDias = [](TTipoDiasIntrucao tipo, const char* corridos, const char* uteis) {
        return tipo == TTipoDiasIntrucao::diUteis ? uteis : corridos;
      };
      switch (titulo.CodigoNegativacao) {
        case TCodigoNegativacao::cnProtestarCorrido: return "1";
        case TCodigoNegativacao::cnProtestarUteis: return "2";
        case TCodigoNegativacao::cnNaoProtestar: return "3";
        case TCodigoNegativacao::cnNegativar: return porDias(titulo.TipoDiasNegativacao(), "4", "5");
        case TCodigoNegativacao::cnNaoNegativar: return "6";
        // Without an explicit code, a title with only a protest date gives "2" when its days are
        // working days and "1" otherwise. If it also has a date of DataNegativacao, that one
        // prevails and gives "5" or "4".
        default:
          return !titulo.DataNegativacao().IsZero() ? porDias(titulo.TipoDiasNegativacao(), "4", "5")
                 : !titulo.DataProtesto().IsZero()  ? porDias(titulo.TipoDiasProtesto(), "1", "2")
                                                    : "3";
      }
    }
    case CampoCsi240::DataDesconto2:
      // Both conditions matter: a date without a kind of second discount is ignored, and a kind
      // without a date goes as zeros.
      return TipoDescontoToString(titulo.TipoDesconto2) == "0" || titulo.DataDesconto2.IsZero()
                 ? "00000000"
                 : titulo.DataDesconto2.Formata(kFormatoDataCsi);
    // A numeric field: zeros when the title grants no second discount.
    case CampoCsi240::ValorDesconto2:
      return ZerosNoCampo(std::to_string(titulo.ValorDesconto2.Raw() > 0 ? Centavos(titulo.ValorDesconto2) : 0), 15,
                          "ValorDesconto2");
    case CampoCsi240::CodigoMulta: return comMulta ? "2" : "1";
    // A date the title does not give is zeros, as FEBRABAN's dates are.
    case CampoCsi240::DataMulta:
      return comMulta && !titulo.DataMulta.IsZero() ? titulo.DataMulta.Formata(kFormatoDataCsi) : "00000000";
    case CampoCsi240::Multa:
      // The rate passes through a currency to get its two decimals: 2% is 200 hundredths and
      // becomes "000000000020000", which reads as 2.0000.
      return comMulta ? QuatroCasasCsi(Currency::FromDouble(titulo.PercentualMulta), "PercentualMulta") : "0";
    case CampoCsi240::Instrucao1: return titulo.Instrucao1;
    case CampoCsi240::Instrucao2: return titulo.Instrucao2;
  }
  // Reached only by a number above the last field of CampoCsi240.
  return {};
}

// Appends a record of type 5 after the detail for every title, with or without a fine; without one
// it carries "9" at position 4 and an empty date.
void TBancoCredisis::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                                 std::vector<std::string>& registros) {
  const bool comMulta = titulo.PercentualMulta > 0;
  TRegistroCNAB m(400, IdentificaTitulo(&titulo));
  // The sequence counts the records written before this title, those already in registros and this
  // one: with 1 before and 1 in the list, the record is number 3. It must be computed before the
  // push_back below.
  m.Constante(1, 1, "5")
      .Constante(2, 3, "99")
      .Texto(4, 4, comMulta ? "2" : "9")
      .Data(5, 10, comMulta ? titulo.DataMoraJuros : Date(), "ddmmyy")
      .Valor(11, 22, ValorOuZero(Currency::FromDouble(titulo.PercentualMulta)), "PercentualMulta")
      .Brancos(23, 394)
      .Numero(395, 400, static_cast<std::int64_t>(anteriores + registros.size()) + 1, "Sequência do registro");
  registros.push_back(m.Linha());
}

// Reads a return code with the layout's own table ahead of the common one. An unknown code becomes
// toRetornoOutrasOcorrencias, so the file can still be read to its end.
TTipoOcorrencia TBancoCredisis::CodOcorrenciaToTipo(int codigo) const {
  const TLinhaOcorrencia* l = Layout240() ? OcorrenciaDoCodigo(codigo, {kOcorrencias240Csi, kComunsCsi})
                                          : OcorrenciaDoCodigo(codigo, {kOcorrencias400Csi, kComunsCsi});
  return l ? l->tipo : T::toRetornoOutrasOcorrencias;
}

// Not an exact inverse of CodOcorrenciaToTipo. The tables written one way add kinds that reading
// does not produce, and where a kind has two codes the earlier row is used, so the sustained
// protest gives "24" and not "97". An unknown kind gives "02".
std::string TBancoCredisis::TipoOcorrenciaToCod(TTipoOcorrencia tipo) const {
  const TLinhaOcorrencia* l =
      Layout240() ? OcorrenciaDoTipo(tipo, {kComunsCsi, kTiposEscritosCsi, kOcorrencias240Csi})
                  : OcorrenciaDoTipo(tipo, {kComunsCsi, kTiposEscritosCsi, kOcorrencias400Csi, kTiposEscritos400Csi});
  return l ? ZerosAEsquerda(std::to_string(l->codigo), 2) : "02";
}

// Goes from kind to code and from code to text, so it inherits that method's choices: a refused
// registration in CNAB 400 reads "03-Comando recusado", and an unknown kind gets the text of code
// 2.
std::string TBancoCredisis::TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const {
  const int codigo = static_cast<int>(NumeroDoTexto(TipoOcorrenciaToCod(tipo)).value_or(0));
  // The two tables are arrays of different lengths and so of different types; the explicit span on
  // one side gives the conditional a common type.
  const std::span<const TextoCsi> textos = Layout240() ? std::span<const TextoCsi>(kTextos240Csi) : kTextos400Csi;
  for (const TextoCsi& t : textos)
    if (t.codigo == codigo) return std::string(t.texto);
  return {};
}

// Works in two steps. The first picks a text by layout and kind, the second looks at write-offs
// and confirmed entries in either layout, and a text found by the second replaces the first. A
// pair that neither step knows gives an empty text.
std::string TBancoCredisis::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  std::string texto;
  if (Layout240()) {
    if (UmCsi(tipo, {T::toRetornoBaixaAutomatica, T::toRetornoLiquidado, T::toRetornoLiquidadoSemRegistro}))
      texto = DaTabelaCsi(kLiquidacoes240Csi, codigo);
    else if (tipo == T::toRetornoDebitoTarifas)
      texto = TarifaFebraban240(codigo, TPrefixoMotivo::Hifen).value_or("");
    else if (tipo == T::toRetornoRegistroRecusado && codigo >= 1 && codigo <= 99)
      texto = MotivoFebraban240(codigo, TPrefixoMotivo::Nenhum).value_or("");
  } else if (tipo == T::toRetornoComandoRecusado) {
    // For a refused command the code is looked up in the shared CNAB 400 list, while CNAB 240
    // refusals above use the FEBRABAN list and only for codes 1 to 99.
    texto = MotivoDaListaBB(TListaMotivosBB::ComandoRecusado400, codigo);
  } else if (UmCsi(tipo, {T::toRetornoLiquidado, T::toRetornoLiquidadoEmCartorio, T::toRetornoLiquidadoPorConta,
                          T::toRetornoLiquidadoSaldoRestante, T::toRetornoLiquidadoSemRegistro})) {
    texto = MotivoDaListaBB(TListaMotivosBB::Liquidacao400, codigo);
  } else if (UmCsi(tipo, {T::toRetornoTipoCobrancaAlterado, T::toRetornoTituloPagoEmCheque})) {
    // Code 52 gives "52-Reembolso de título vendor ou descontado"; a code other than 0 or 52 stays
    // without text.
    texto = DaTabelaCsi(kTipoCobrancaCsi, codigo);
  }
  // Kept apart from the first text so that an empty result here does not erase it: a CNAB 240
  // write-off whose code is missing from the second list still shows the settlement channel.
  std::string segundo;
  if (UmCsi(tipo, {T::toRetornoBaixaAutomatica, T::toRetornoBaixaSolicitada, T::toRetornoDebitoEmConta}))
    segundo = codigo == 15 ? (Layout240() ? "15-Título Excluído" : "15-Protestado")
                           : MotivoDaListaBB(TListaMotivosBB::Baixa240, codigo);
  else if (tipo == T::toRetornoRegistroConfirmado)
    segundo = MotivoDaListaBB(TListaMotivosBB::ConfirmacaoEntrada240, codigo);
  // Runs after the list lookup so that code 14 has this text whatever the list holds for it. Code
  // 15, handled above, differs between the layouts.
  if (codigo == 14 && UmCsi(tipo, {T::toRetornoBaixaAutomatica, T::toRetornoBaixaSolicitada, T::toRetornoDebitoEmConta}))
    segundo = "14-Protestado";
  return segundo.empty() ? texto : segundo;
}

// Takes date and number from the file, then either checks the beneficiary or adopts the one in the
// header, as LeCedenteRetorno says. Date and number are already set when the check raises.
void TBancoCredisis::LerHeaderRetorno240(std::string_view header, std::string_view) {
  TMotorBoleto& b = Componente();
  b.DataArquivo = DataColuna(header, 144, 151);
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 158, 163));
  const std::string documento = SoDigitos(Coluna(header, 19, 32));
  TCedente& c = Cedente();
  // Both documents are reduced to digits, so a mask of dots and slashes makes no difference. When
  // the beneficiary is to be read from the file there is nothing to compare, and the check is
  // skipped.
  if (!b.LeCedenteRetorno && documento != SoDigitos(c.CNPJCPF()))
    throw EBoletoException("CNPJ\\CPF do arquivo inválido");
  if (b.LeCedenteRetorno) {
    std::string convenio(Apara(Coluna(header, 33, 41)));
    // The agreement arrives filled with zeros: "000001234" becomes "1234". One made only of zeros
    // finds no other character and becomes empty; passing npos to substr would throw.
    const std::size_t zeros = convenio.find_first_not_of('0');
    c.Nome = std::string(Apara(TextoColuna(header, 73, 102)));
    AssumeCNPJCPF(documento);
    c.Convenio = zeros == std::string::npos ? std::string() : convenio.substr(zeros);
    c.SetAgencia(std::string(Apara(Coluna(header, 53, 57))));
    c.AgenciaDigito = std::string(Coluna(header, 58, 58));
    c.SetConta(std::string(Apara(Coluna(header, 59, 70))));
    c.ContaDigito = std::string(Coluna(header, 71, 71));
  }
  // Applies in both modes, even when the rest of the beneficiary is left as configured. A 1 means
  // a natural person, and other values count as a company.
  c.TipoInscricao = NumeroColuna(header, 18, 18) == 1 ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
}

// Completes what the shared columns of segment T read, with the number, the reasons and a fallback
// for the document.
void TBancoCredisis::LerSegmentoT240(std::string_view linha, TTitulo& t) {
  // The bank returns the 20-character field at 38-57, and its last six positions are the title's
  // own number: "09750001001234000123" gives "000123". It must be set before the fallback below,
  // which copies it.
  t.SetNossoNumero(Coluna(linha, 52, 57));
  MotivosRetorno(t, linha, 214);
  // A title without a document number goes by its nosso número.
  if (Apara(t.NumeroDocumento).empty()) t.NumeroDocumento = t.NossoNumero();
}

}  // namespace qv::boleto
