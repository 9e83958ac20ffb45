/*
 * Gives the slip engine what is particular to this bank, partly as tables and partly as overrides.
 * The constructor hands over the tables of columns, segments and occurrences, and most columns
 * name a piece of title or account data directly. Columns marked DoBanco are computed in
 * CampoDetalhe400, for the CNAB 400 detail and for the CNAB 240 segments alike. The small Define
 * methods supply one-character codes, and CampoDetalhe400 asks them again so that an amount agrees
 * with the code beside it. Codes and reasons are looked up by the component's remittance layout.
 */
#include "bankslips/bancos/BancoUnicredRS.h"

#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/BancoBradesco.h"
#include "bankslips/bancos/ColunasUnicred240.h"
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

// The two texts are the occurrence's codes in the two layouts; TipoOcorrenciaToCodRemessa picks
// one. Several occurrences share a code, such as the "01" of toRemessaAlterarControleParticipante
// and toRemessaAlterarDadosPagador, so the table cannot be turned round to find an occurrence from
// its code. Reading remittances back relies on MovimentosRemessa instead.
constexpr TLinhaRemessa kMovimentos[] = {
    {T::toRemessaBaixar, "02", "02"},
    {T::toRemessaConcederAbatimento, "04", "04"},
    {T::toRemessaCancelarAbatimento, "05", "05"},
    {T::toRemessaAlterarVencimento, "06", "06"},
    {T::toRemessaAlterarNumeroControle, "08", "01"},
    {T::toRemessaProtestar, "09", "09"},
    {T::toRemessaNaoProtestar, "10", "01"},
    {T::toRemessaCancelarInstrucaoProtestoBaixa, "18", "25"},
    {T::toRemessaCancelarInstrucaoProtesto, "19", "11"},
    {T::toRemessaAlterarControleParticipante, "01", "22"},
    {T::toRemessaAlterarDadosPagador, "01", "23"},
    {T::toRemessaOutrasOcorrencias, "31", "01"},
    {T::toRemessaPedidoNegativacao, "45", "01"},
    {T::toRemessaExcluirNegativacaoBaixar, "46", "01"},
    {T::toRemessaExcluirNegativacaoManterEmCarteira, "47", "01"},
};

constexpr auto kOcorrencias = OcorrenciasComuns240(
    {2, 3, 6, 9, 10, 12, 13, 14, 15, 19, 20, 24, 27, 30, 32, 33},
    {
        {21, T::toRetornoAcertoControleParticipante, "21-Confirma Recebimento de Instrução de Não Protestar"},
    });

// The reasons each table words itself; the other codes of a table take the standard's words ("NN-text"),
// codes the table does not know the fallback.
struct Motivos {
  TTipoOcorrencia tipo;
  // An initializer_list does not own its elements. They last here because the tables are namespace
  // constants initialised in place; a Motivos built inside a function and returned would point at
  // dead arrays.
  std::initializer_list<int> codigos;
  std::initializer_list<TMotivoFebraban> proprios;
};

// An occurrence has at most one row, since the lookup stops at the first match. In this layout an
// occurrence without a row gives an empty text, not the fallback.
const Motivos kMotivos240[] = {
    {T::toRetornoRegistroConfirmado, {0}, {{0, "00-Ocorrência aceita"}}},
    {T::toRetornoRegistroRecusado,
     {1,  4,  5,  6,  7,  8,  9,  10, 12, 15, 16, 17, 18, 20, 24, 25, 26, 27, 28, 29, 30, 33,
      34, 37, 38, 39, 40, 41, 45, 46, 47, 48, 52, 57, 58, 59, 60, 63, 79, 80, 86},
     {{1, "01 - Código do Banco Inválido"},
      {4, "04-Código de Movimento não permitido para a carteira"},
      {15, "15-Data de Vencimento inferior a 5 dias úteis para remessa gráfica"},
      {27, "27–Valor de juros inválido"},
      {28, "28–Código do desconto inválido"},
      {29, "29–Valor do desconto maior ou igual ao valor do título"},
      {57, "57–Código da multa inválido"},
      {58, "58–Data da multa inválida"},
      {59, "59–Valor/Percentual da multa inválido"},
      {79, "79–Data de juros de mora inválida"},
      {80, "80–Data do desconto inválida"},
      {86, "86-Seu Número Inválido"}}},
};

// Here an occurrence without a row gets the fallback text, so the row with two empty lists,
// toRetornoDesagendamentoDebitoAutomatico, answers the same as having none.
const Motivos kMotivos400[] = {
    {T::toRetornoAlteracaoOutrosDadosRejeitada,
     {1, 4, 5, 8, 15, 16, 17, 18, 24, 29, 30, 31, 33, 34, 38, 39, 40, 42, 60, 85},
     {{1, "01-Código do Banco inválido"}, {85, "85-Título com Pagamento Vinculado."}}},
    {T::toRetornoBaixadoInstAgencia, {0}, {{0, "00-Baixado comandada"}}},
    {T::toRetornoBaixadoViaArquivo, {0, 10}, {{0, "00-Ocorrência aceita"}, {10, "10=Baixa comandada pelo cliente"}}},
    {T::toRetornoBaixaRejeitada,
     {4, 7, 8, 10, 15, 40, 60, 77, 85},
     {{7, "07-Agência\\Conta\\Dígito inválidos"}, {15, "15-Carteira\\Agência\\Conta\\NossoNumero inválidos"}}},
    {T::toRetornoDesagendamentoDebitoAutomatico, {}, {}},
    {T::toRetornoEntradaRejeitaCEPIrregular, {0}, {{0, "00-CEP inválido"}}},
    {T::toRetornoInstrucaoRejeitada,
     {1,  2,  4,  5,  7,  8,  10, 15, 16, 17, 18, 20, 21, 22, 24, 28, 29, 30,
      31, 33, 34, 36, 38, 39, 40, 41, 42, 45, 46, 47, 48, 60, 85, 86},
     {{2, "02-Código do registro detalhe inválido"}, {36, "36-Concessão abatimento - Já existe abatimento anterior"}}},
    {T::toRetornoLiquidado,
     {0, 15, 42},
     {{0, "00-Título pago com dinheiro"}, {15, "15-Título pago com cheque"}, {42, "42-Rateio não efetuado"}}},
    {T::toRetornoLiquidadoEmCartorio, {0, 15}, {{0, "00-Pago com dinheiro"}, {15, "15-Pago com cheque"}}},
    {T::toRetornoRegistroConfirmado, {0}, {{0, "00-Ocorrência aceita"}}},
    {T::toRetornoRegistroRecusado,
     {2, 3, 4, 5, 7, 8, 9, 10, 16, 18, 20, 21, 22, 24, 38, 44, 45, 46, 47, 48, 63},
     {{2, "02-Código do registro detalhe inválido"},
      {7, "07-Agência\\Conta\\Dígito inválido"},
      {44, "44-Agência cedente não prevista"}}},
};

// The bank's own words win, then the standard's, then the fallback. For a refused registration in
// CNAB 240, code 27 takes the text written in the table, code 5 the standard's, and code 99 comes
// out as "99 - Outros Motivos".
std::string Motivo(const Motivos& m, int codigo, const std::string& outros) {
  for (const auto& p : m.proprios)
    if (p.codigo == codigo) return std::string(p.texto);
  // The list is a gate: a code missing from it gets the fallback even where the standard has words
  // for it, as code 2 does for a refused registration in CNAB 240. To let a standard text through,
  // add its code to the list.
  if (std::find(m.codigos.begin(), m.codigos.end(), codigo) == m.codigos.end()) return outros;
  // A listed code for which the standard yields no text still ends in the fallback.
  return MotivoFebraban240(codigo, TPrefixoMotivo::Hifen).value_or(outros);
}

constexpr TOcorrenciasRetorno kRetornoUnicredRS{
    .c240 = {.tabelas = {kOcorrencias}},
    .c400 = {.tabelas = {kOcorrencias}}};

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail record of Unicred's CNAB 400 remittance.
constexpr TColunaDetalhe400 kDetalheUnicredRS[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 6, D::Agencia, F::ZerosDoNumero},
    {7, 7, D::AgenciaDigito},
    {8, 19, D::Conta, F::ZerosDoNumero},
    {20, 20, D::ContaDigito},
    {21, 21, D::Constante, F::Texto, "0"},
    {22, 24, D::Carteira, F::ZerosDoNumero},
    {25, 37, D::DoBanco, F::Zeros},
    {38, 62, D::SeuNumero},
    {63, 65, D::Constante, F::Texto, "091"},
    {66, 67, D::Constante, F::Texto, "00"},
    {68, 82, D::NossoNumeroRemessaComDigito, F::Zeros},
    {83, 92, D::ValorDescontoAntDia},
    {93, 93, D::Constante, F::Texto, "0"},
    {94, 105, D::Brancos},
    {106, 106, D::Constante, F::Texto, "0"},
    {107, 108, D::Brancos},
    {109, 110, D::Movimento},
    {111, 120, D::NumeroDocumento},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 150, D::Zeros},
    {151, 156, D::DataDocumento},
    {157, 160, D::InstrucoesProtestoBaixa},
    {161, 173, D::ValorMoraJuros},
    {174, 179, D::DataDescontoTitulo},
    {180, 192, D::ValorDesconto},
    {193, 202, D::NossoNumeroRemessa, F::Zeros},
    {203, 203, D::DigitoNossoNumeroRemessa, F::Zeros},
    {204, 205, D::Constante, F::Texto, "00"},
    {206, 218, D::ValorAbatimento},
    {219, 220, D::TipoInscricaoSacado},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 274, D::SacadoNome},
    {275, 314, D::SacadoLogradouroNumero},
    {315, 326, D::SacadoBairro},
    {327, 334, D::SacadoCEP},
    {335, 354, D::SacadoCidade},
    {355, 356, D::SacadoUF},
    {357, 394, D::Brancos},
    {395, 400, D::Sequencia},
};

namespace c240 = unicred::colunas240;
using unicred::CampoUnicred240;
using D = TDadoDetalhe400;
using F = TFormaDetalhe400;
constexpr TColunaDetalhe400 kJurosRS[] = {
    {108, 108, D::Brancos},
};
constexpr TColunaDetalhe400 kMoraJurosRS[] = {
    {127, 141, D::ValorMoraJurosOuZero},
};
// The type at 221 and the days at 222-223 both depend on DefineTipoDiasProtesto: when it answers
// "3", CampoDetalhe400 gives zero days. The plus turns the enumerator into the number that
// CampoDetalhe400 casts back.
constexpr TColunaDetalhe400 kProtestoRS[] = {
    {221, 221, D::TipoDiasProtestoOuNenhum, F::Texto, "3"},
    {222, 223, D::DoBanco, F::Numero, "DiasDeProtesto", +CampoUnicred240::DiasProtesto},
};
// The pieces are joined in column order, the bank's own columns filling the gaps at 108, 127-141
// and 221-223 between the shared ones. A change of width in one piece must be matched in its
// neighbours.
constexpr auto kSegmentoPRS = JuntaColunas400(c240::kTitulo, kJurosRS, c240::kAceiteJuros, kMoraJurosRS,
                                              c240::kDescontoSeuNumero, kProtestoRS, c240::kFinalP);
// Segment R only for a title with a fine.
constexpr TSegmento240 kSegmentosRS[] = {
    {'P', kSegmentoPRS},
    {'Q', c240::kSegmentoQ},
    {'R', c240::kSegmentoR, TQuandoSegmento240::Multa},
};

}  // namespace

namespace {
// The interest's code of the bank's segment P.
constexpr TDesvioLeiaute kDesviosMoraUnicred[] = {
    {240, 'P', "Código do Juros de Mora", 118, 118, "Unicred, Leiaute CNAB 240, Segmento P 118: código de juros 1 valor por dia, 2 taxa mensal, 3 valor mensal, 4 taxa diária, 5 isento", "isento 5"},
    {240, 'P', "Valor do IOF a ser Recolhido", 0, 0, "Unicred, Leiaute CNAB 240, Segmento P 166-180: alfanumérico, em branco"},
};
}  // namespace

// A derived bank such as TBancoUnicredES runs this first and starts from these values. The
// occurrence table is kept by address, so it must outlive the object, as a namespace constant
// does.
TBancoUnicredRS::TBancoUnicredRS(TBancoBoleto& owner) : TBancoClass(owner) {
  DesviosLeiaute = kDesviosMoraUnicred;
  OcorrenciasRetorno = &kRetornoUnicredRS;
  // Its remittances read back as Bradesco's do.
  MovimentosRemessa = bradesco::kMovimentosRemessa;
  Numero = 91;
  Digito = 4;
  Nome = "UNICRED";
  TamanhoMaximoNossoNum = 10;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 3;
  CodParametroMovimento = "113";
  ModuloMultiplicadorFinal = 7;
  ColunasDetalhe400 = kDetalheUnicredRS;
  MensagemDetalhe400 = true;
  SegmentosRemessa240 = kSegmentosRS;
  // Three records to a title, R or not: the trailers count them so.
}

// Pads to three digits and drops the first: "1" becomes "001" and then "01", "021" becomes "21".
// The padding also keeps substr within range for an empty wallet, which gives "00".
std::string TBancoUnicredRS::CodigoCarteira(const TTitulo& titulo) {
  return ZerosAEsquerda(Apara(titulo.Carteira()), 3).substr(1, 2);
}

std::string TBancoUnicredRS::DefineComposicaoNossoNumero(const TTitulo& titulo) const {
  return CodigoCarteira(titulo) + titulo.NossoNumero();
}

// Agency 4, account with its digit 10, nosso número 10 and check digit 1 make the 25 positions of
// a barcode's free field. The nosso número is not padded here, so it must already have its ten
// digits.
std::string TBancoUnicredRS::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  const std::string conta = c.Conta() + c.ContaDigito;
  // A longer agency keeps its first four digits, while a longer account keeps its last ten
  // characters and so its check digit. Account "56789" with digit "0" becomes "0000567890".
  return ZerosAEsquerda(SoDigitos(c.Agencia()), TamanhoAgencia).substr(0, static_cast<std::size_t>(TamanhoAgencia)) +
         ZerosAEsquerda(conta.size() > 10 ? conta.substr(conta.size() - 10) : conta, 10) + titulo.NossoNumero() +
         CalcularDigitoVerificador(titulo);
}

// Any kind of interest other than these three goes out as 5, exempt.
std::string TBancoUnicredRS::DefineCodigoMoraJuros(const TTitulo& titulo) const {
  switch (titulo.CodigoMoraJuros) {
    case TCodigoJuros::cjValorDia: return "1";
    case TCodigoJuros::cjTaxaMensal: return "2";
    case TCodigoJuros::cjTaxaDiaria: return "4";
    default: return "5";
  }
}

// Every kind of discount is sent under the one code "1".
std::string TBancoUnicredRS::DefineCodigoDesconto(const TTitulo& titulo) const {
  return titulo.CodigoDesconto == TCodigoDesconto::cdSemDesconto ? "0" : "1";
}

// CampoDetalhe400 reads this code to decide the unit of the fine's amount, so the two must change
// together.
std::string TBancoUnicredRS::DefineCodigoMulta(const TTitulo& titulo) const {
  switch (titulo.CodigoMulta) {
    case TCodigoMulta::cmValorFixo: return "1";
    case TCodigoMulta::cmPercentual: return "2";
    default: return "3";
  }
}

// Matches the twelve columns, 8-19, that the CNAB 400 detail gives the account; TamanhoConta stays
// at seven.
int TBancoUnicredRS::DefineTamanhoContaRemessa() const { return 12; }

std::string TBancoUnicredRS::DefineCodigoBeneficiario() const { return Cedente().CodigoCedente; }

std::string TBancoUnicredRS::MontarCampoNossoNumero(const TTitulo& titulo) {
  return CodigoCarteira(titulo) + "/" + titulo.NossoNumero() + "-" + CalcularDigitoVerificador(titulo);
}

// A field number outside the three cases falls through to the beneficiary's identification, so a
// new DoBanco column needs its own case here.
std::string TBancoUnicredRS::CampoDetalhe400(int campo, const TTitulo& titulo) {
  using unicred::CampoUnicred240;
  switch (static_cast<CampoUnicred240>(campo)) {
    case CampoUnicred240::NossoNumero: {
      const TNossoNumeroRemessa nn = DefineNossoNumeroRemessa(titulo);
      std::string nossoNumero = nn.numero + nn.digito;
      // Fixes the width at eleven: a shorter value gains zeros on the right, a longer one is cut,
      // and an empty number and digit become eleven zeros.
      nossoNumero.resize(11, '0');
      return nossoNumero;
    }
    case CampoUnicred240::DiasProtesto:
      return std::to_string(DefineTipoDiasProtesto(titulo) != "3" ? titulo.DiasDeProtesto() : 0);
    // A fixed fine is sent as money in cents, worked out from the percentage: 2% of 250.00 is
    // 5.00, sent as "500". A percentage fine is sent with two decimals, 2% as "200". Without a
    // fine the field is 0.
    case CampoUnicred240::Multa: {
      const std::string codigo = DefineCodigoMulta(titulo);
      if (codigo == "1")
        return std::to_string(
            Centavos(Currency::FromDouble(titulo.ValorDocumento().ToDouble() * titulo.PercentualMulta / 100)));
      // Rounding matters: 2.3 * 100 falls just below 230 in floating point, and truncation would
      // send 229.
      return std::to_string(codigo == "2" ? std::llround(titulo.PercentualMulta * 100) : 0);
    }
    default: break;
  }
  // The beneficiary's identification at 25-37: agency in five, account in seven and the account's digit.
  const TCedente& c = Cedente();
  // Going through a number drops punctuation and surplus leading zeros before the padding, so
  // agency "001234" becomes "01234" and an empty one "00000".
  const auto numero = [](std::string_view texto) { return std::to_string(NumeroOuZero(SoDigitos(texto))); };
  return ZerosAEsquerda(numero(c.Agencia()), 5) + ZerosAEsquerda(numero(c.Conta()), 7) + c.ContaDigito.substr(0, 1);
}


std::string TBancoUnicredRS::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const {
  return CodigoDaRemessa(kMovimentos, tipo, Componente().LayoutRemessa == TLayoutRemessa::c240);
}

// The fallback carries the code in two digits: 7 gives "07 - Outros Motivos", and a three-digit
// code keeps only its first two.
std::string TBancoUnicredRS::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  const std::string outros = ZerosAEsquerda(std::to_string(codigo), 2).substr(0, 2) + " - Outros Motivos";
  const bool c240 = Componente().LayoutRemessa == TLayoutRemessa::c240;
  // The two tables differ in length and so in type; the spans give the conditional one common
  // type.
  for (const auto& m : c240 ? std::span<const Motivos>(kMotivos240) : std::span<const Motivos>(kMotivos400))
    if (m.tipo == tipo) return Motivo(m, codigo, outros);
  return c240 ? std::string() : outros;
}

// A code that is not a number, such as "A1", gives "A1 - Outros Motivos" whatever the occurrence
// or layout. A numeric one goes to the overload above, which is virtual, so a derived bank's own
// wording applies here too.
std::string TBancoUnicredRS::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo,
                                                               std::string_view codigo) const {
  const auto n = NumeroDoTexto(codigo);
  if (!n) return std::string(Apara(codigo)) + " - Outros Motivos";
  return CodMotivoRejeicaoToDescricao(tipo, static_cast<int>(*n));
}

}  // namespace qv::boleto
