/*
 * Supplies the columns, code tables and reason texts for a bank whose slips go out under number
 * 237 with 133 as the correspondent. The constructor hands the column tables to the base class,
 * whose record writer comes back to CampoDetalhe400 for the two fields marked DoBanco. Most of the
 * remaining work is delegated to the uniprime and bradesco helpers, with this bank's own
 * parameters. On a return, LerDetalheRetorno400 takes the reasons from the line and words them
 * through CodMotivoRejeicaoToDescricao, which depends on the occurrence kind already stored in the
 * slip. That kind must therefore be set before the detail is read here.
 */
#include "bankslips/bancos/BancoCresolSCRS.h"

#include "bankslips/Banco.h"
#include "bankslips/CalcDigito.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/BancoBradesco.h"
#include "bankslips/bancos/BancoUniprime.h"
#include "bankslips/bancos/TabelaMotivos400.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// Its cancellations take codes 10 and 11 where Uniprime's take 18 and 19.
constexpr TLinhaMovimento kCancelamentos[] = {
    {10, T::toRemessaCancelarInstrucaoProtestoBaixa},
    {11, T::toRemessaCancelarInstrucaoProtesto},
};

// Species abbreviation to the two-digit code of columns 148-149; "DM" goes out as "02".
// CampoDetalhe400 trims the slip's abbreviation before searching here.
constexpr TLinhaEspecie kEspeciesCresolSCRS[] = {{"CH", "01"}, {"DM", "02"},  {"DS", "04"}, {"DR", "06"}, {"LC", "07"},
                                  {"NP", "12"}, {"RC", "17"},  {"ND", "19"}, {"WR", "26"}, {"DE", "27"},
                                  {"DAM", "28"}, {"DU", "29"}, {"EC", "30"}, {"OU", "99"}};

// The reasons it words itself; the numbers a group admits and it does not word read as the shared CNAB 400
// table's rows.
constexpr TLinhaMotivo kRejeicao[] = {
    {"A1", "A1-Rejeição da alteração do número controle do participante"},
    {"A2", "A2-Rejeição da alteração dos dados do sacado"},
    {"A3", "A3-Rejeição da alteração dos dados do sacador/avalista"},
    {"A4", "A4-Sacado DDA"},
    {"A5", "A5-Registro Rejeitado - Título já Liquidado"},
    {"A6", "A6-Código do Convenente Inválido ou Encerrado"},
    {"A7", "A7-Título já se encontra na situação Pretendida"},
    {"A8", "A8-Valor do Abatimento inválido para cancelamento"},
    {"A9", "A9-Não autoriza pagamento parcial"},
    {"B1", "B1-Autoriza recebimento parcial"},
    {"00", "00-Ocorrência aceita, entrada confirmada"},
    {"05", "05-Código de Movimento Inválido"},
    {"19", "19-Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"},
    {"73", "73-Débito Não Agendado - Código de Moeda Diferente de Real (R$)"},
    {"99", "99-Rejeição da alteração do número do título dado pelo cedente"},
};
// One row and no admitted numbers in kGrupos: any other code for this kind reads as "NN - Outros
// Motivos", even if the shared table has a row for it.
constexpr TLinhaMotivo kAbatimentoCancelado[] = {{"00", "00-Ocorrência aceita, abatimento cancelado"}};
constexpr TLinhaMotivo kAbatimentoConcedido[] = {{"00", "00-Ocorrência aceita, abatimento concedido"}};
constexpr TLinhaMotivo kBaixadoAgencia[] = {{"00", "00-Baixado conforme instruções na agência"}};
// Codes 34 and 37 also lie inside the admitted range 30-37. These texts win because own rows are
// tried before the shared table.
constexpr TLinhaMotivo kLiquidacao[] = {{"00", "00-Ocorrência aceita, liquidação normal"},
                                        {"34", "34-Liquidado Office Banking"},
                                        {"37", "37-Liquidado por meio de Central de Atendimento (Telefone)"}};
// Code 07 is not among the group's admitted numbers and needs no entry there: the range check
// comes after the search of these rows.
constexpr TLinhaMotivo kBaixaRejeitada[] = {{"00", "00-Ocorrência aceita, baixa rejeitada"},
                                            {"07", "07-Agência\\Conta\\Dígito inválidos"}};
constexpr TLinhaMotivo kTarifas[] = {{"01", "01-Tarifa de Extrato de Posição"}};
constexpr TLinhaMotivo kDesagendamento[] = {
    {"83", "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"}};
constexpr TLinhaMotivo kCartorio[] = {{"G2", "G2-Título aceito: sem a assinatura do sacado"},
                                      {"G3", "G3-Título aceito: sem endosso ou com endosso irregular"},
                                      {"G4", "G4-Título aceito: valor por extenso diferente do numérico"},
                                      {"G6", "G6-Título aceito: sem a data de vencimento"},
                                      {"G7", "G7-Título aceito: sem a data de emissão"}};
constexpr TLinhaMotivo kCep[] = {{"48", "48-CEP irregular"}};
constexpr TLinhaMotivo kLiquidadoCartorio[] = {{"00", "00-Ocorrência aceita, liquidação em cartório"}};
// "116" can match because the search receives the code as given, not the two-character key that
// the fallback texts use.
constexpr TLinhaMotivo kSacado[] = {{"M2", "M2-Não reconhecimento da dívida pelo sacado"},
                                    {"116", "116-Sacado aceita/reconhece o faturamento"}};
constexpr TLinhaMotivo kProtestar[] = {{"A", "A-Aceito"}, {"D", "D-Desprezado"}};
constexpr TLinhaMotivo kSustar[] = {{"00", "00-Ocorrência aceita, sustação de protesto"}};
constexpr TLinhaMotivo kVencimento[] = {{"00", "00-Ocorrência aceita, vencimento alterado"}};
// Serves two kinds. Their group sets naoIdentificados, so a code other than S1 ends in "Motivos
// não identificados".
constexpr TLinhaMotivo kNegativacaoRejeitada[] = {{"S1", "S1 – Rejeitado pela empresa de negativação parceira."}};
constexpr TLinhaMotivo kExclusaoNegativacao[] = {{"N1", "N1-Decurso de Prazo"},
                                                 {"N2", "N2-Determinação Judicial"},
                                                 {"N3", "N3-Solicitação de Empresa Conveniada"},
                                                 {"N4", "N4-Devolução de Comunicado pelos Correios"},
                                                 {"N5", "N5-Diversos"}};
constexpr TLinhaMotivo kInformacional[] = {{"N4", "N4-Devolução de Comunicado pelos Correios"},
                                           {"N5", "N5-Diversos"}};

// Both ends are inclusive, so a single number is written twice: {20, 20} admits just 20.
struct TFaixa {
  int de, ate;
};
// A group of occurrence kinds: the rows it words, the numbers it admits besides them, and whether a code
// without a row reads as not identified rather than as another reason.
struct TGrupoCresol {
  // An initializer_list does not own its elements. The arrays behind these lists last as long as
  // kGrupos because they are written in its static initializer; a group filled from a temporary
  // list would be left dangling.
  std::initializer_list<T> tipos;
  std::span<const TLinhaMotivo> proprios;
  std::initializer_list<TFaixa> numeros;
  bool naoIdentificados = false;
};
// Searched from the top, and the first group holding the kind decides the answer, so a kind
// belongs in one group. An admitted number is not a text in itself: for
// toRetornoBaixadoInstAgencia, 15 goes on to the shared table because it lies in 14-16, while 18
// stops at "18 - Outros Motivos".
const TGrupoCresol kGrupos[] = {
    {{T::toRetornoAlteracaoDadosRejeitados, T::toRetornoAlteracaoOutrosDadosRejeitada, T::toRetornoComandoRecusado,
      T::toRetornoInstrucaoRejeitada, T::toRetornoRegistroConfirmado, T::toRetornoRegistroRecusado},
     kRejeicao,
     {{0, 99}}},
    {{T::toRetornoAbatimentoCancelado}, kAbatimentoCancelado, {}},
    {{T::toRetornoAbatimentoConcedido}, kAbatimentoConcedido, {}},
    {{T::toRetornoBaixadoInstAgencia}, kBaixadoAgencia, {{14, 16}, {20, 20}}},
    {{T::toRetornoBaixadoViaArquivo, T::toRetornoLiquidado, T::toRetornoLiquidadoAposBaixaOuNaoRegistro},
     kLiquidacao,
     {{0, 15}, {30, 37}}},
    {{T::toRetornoBaixaRejeitada}, kBaixaRejeitada, {{4, 4}, {8, 8}, {10, 10}, {15, 15}, {40, 40}, {42, 42}, {60, 60},
                                                    {77, 77}, {85, 85}}},
    {{T::toRetornoDebitoTarifas}, kTarifas, {{1, 20}}},
    {{T::toRetornoDesagendamentoDebitoAutomatico}, kDesagendamento, {{81, 84}}},
    {{T::toRetornoEntradaEmCartorio}, kCartorio, {}},
    {{T::toRetornoEntradaRejeitaCEPIrregular}, kCep, {}},
    {{T::toRetornoLiquidadoEmCartorio}, kLiquidadoCartorio, {}},
    {{T::toRetornoOcorrenciasDoSacado}, kSacado, {{78, 78}}},
    {{T::toRetornoRecebimentoInstrucaoProtestar}, kProtestar, {}},
    {{T::toRetornoRecebimentoInstrucaoSustarProtesto}, kSustar, {}},
    {{T::toRetornoVencimentoAlterado}, kVencimento, {}},
    {{T::toRetornoEntradaNegativacaoRejeitada, T::toRetornoExclusaoNegativacaoRejeitada}, kNegativacaoRejeitada, {},
     true},
    {{T::toRetornoExcusaoNegativacaoOutrosMotivos}, kExclusaoNegativacao, {}},
    {{T::toRetornoOcorrenciaInfOutrosMotivos}, kInformacional, {}},
};

// The values travel as plain integers in the column table and are cast back in CampoDetalhe400, so
// a new enumerator needs both a column and a case there.
enum class CampoCresolSCRS { Especie, Multa };
// Unary plus turns the scoped enumerator into the int a column row takes, and being constexpr it
// can be used in the constexpr table.
constexpr int operator+(CampoCresolSCRS c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail record of its CNAB 400 remittance; a fixed fine goes as its share of the face value.
constexpr TColunaDetalhe400 kDetalheCresolSCRS[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 20, D::Brancos},
    {21, 21, D::Constante, F::Texto, "0"},
    {22, 24, D::Carteira, F::Numero},
    {25, 29, D::Agencia, F::Numero},
    {30, 36, D::Conta, F::Numero},
    // The account digit takes exactly its column: an empty one is a zero.
    {37, 37, D::ContaDigitoOuZero},
    {38, 62, D::SeuNumero},
    {63, 65, D::Brancos},
    {66, 66, D::IndicadorMulta},
    {67, 70, D::DoBanco, F::Numero, "PercentualMulta", +CampoCresolSCRS::Multa},
    {71, 81, D::NossoNumeroRemessa, F::Zeros},
    {82, 82, D::DigitoNossoNumeroRemessa},
    {83, 92, D::Brancos},
    {93, 93, D::CarteiraEnvio},
    {94, 105, D::Brancos},
    {106, 106, D::Constante, F::Texto, "2"},
    {107, 108, D::Brancos},
    {109, 110, D::Movimento},
    {111, 120, D::NumeroDocumento},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 147, D::Brancos},
    {148, 149, D::DoBanco, F::Texto, {}, +CampoCresolSCRS::Especie},
    {150, 150, D::Brancos},
    {151, 156, D::DataDocumento},
    {157, 160, D::Brancos},
    {161, 173, D::ValorMoraJuros},
    {174, 179, D::DataDescontoDesde2000},
    {180, 192, D::ValorDesconto},
    {193, 205, D::ValorIOF},
    {206, 218, D::ValorAbatimento},
    {219, 220, D::TipoInscricaoSacado},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 274, D::SacadoNome},
    {275, 314, D::SacadoEnderecoBairroCidadeUF},
    {315, 326, D::Brancos},
    {327, 334, D::SacadoCEP},
    {335, 394, D::Brancos},
    {395, 400, D::Sequencia},
};

// Return occurrences for which a first reason of "00" is a real reason to be worded. With
// occurrence 6 a "00" is looked up in the tables; with 12 it becomes "Sem Motivo".
bool MotivoSempre(int ocorrencia) {
  return ocorrencia == 2 || ocorrencia == 6 || ocorrencia == 9 || ocorrencia == 10 || ocorrencia == 15 ||
         ocorrencia == 17;
}

}  // namespace

// The sizes agree with the remittance columns: agency 5 with 25-29, account 7 with 30-36, nosso
// número 11 with 71-81. Changing one means changing the table and the message record too. Numero
// and Nome are read when the header is written, so a derived constructor that resets them changes
// columns 77-94. The CNAB 240 refusal is likewise inherited until a derived class clears it.
TBancoCresolSCRS::TBancoCresolSCRS(TBancoBoleto& owner) : TBancoRegraBradesco(owner) {
  OcorrenciasRetorno = &uniprime::kOcorrenciasRetorno;
  CampoNossoNumero = TCampoNossoNumero::CarteiraNumeroDigito;
  LayoutsRecusados.remessa240 = true;
  MensagemLayoutRecusado = "CNAB 240 não implementado para esse Banco!";
  Numero = 237;
  Digito = 2;
  Nome = "Bradesco";
  NumeroCorrespondente = 133;
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 5;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
  ModuloMultiplicadorFinal = 7;
  ColunasDetalhe400 = kDetalheCresolSCRS;
  ColunasRetorno400 = uniprime::ColunasRetorno400();
  MensagemDetalhe400 = true;
}

std::string TBancoCresolSCRS::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  // Going through a number drops leading zeros first, so an agency kept in five digits as "01234"
  // is passed as "1234", which fits the width of 4 given last.
  return bradesco::CampoLivre(std::to_string(NumeroOuZero(Cedente().Agencia())), Cedente().Conta(),
                              titulo.Carteira(), titulo.NossoNumero(), 4);
}

TNossoNumeroRemessa TBancoCresolSCRS::DefineNossoNumeroRemessa(const TTitulo& titulo) {
  // ResponEmissao goes in with the slip, so who issues it can affect the result. Detail and
  // message record have equal widths for the pair, 11 columns and 1, and must carry the same
  // values.
  return uniprime::NossoNumeroRemessa(*this, Cedente().ResponEmissao, titulo);
}

std::string TBancoCresolSCRS::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  // Agency "01234" with digit "5" and account "0012345" with digit "6" print as
  // "1234-5/0012345-6": the agency loses zeros beyond four digits, the account stays as stored.
  // Both hyphens appear even when a digit is empty.
  return ZerosAEsquerda(std::to_string(NumeroOuZero(c.Agencia())), 4) + "-" + c.AgenciaDigito + "/" + c.Conta() +
         "-" + c.ContaDigito;
}

void TBancoCresolSCRS::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  const TCedente& c = Cedente();
  // An unset file date falls back to today's date.
  const Date data = Componente().DataArquivo.IsZero() ? Date::Hoje() : Componente().DataArquivo;
  TRegistroCNAB r(400);
  // The ranges cover columns 1 to 400 without gap or overlap, so widening one means moving its
  // neighbours. The header is the first record of the file, hence the fixed sequence 000001.
  // NumeroRemessa has seven columns, up to 9999999.
  r.Constante(1, 11, "01REMESSA01")
      .Texto(12, 26, "COBRANCA")
      .Zeros(27, 46, c.Convenio)
      .AbreviadoDireita(47, 76, c.Nome, "Nome do beneficiário")
      .Zeros(77, 79, std::to_string(Numero))
      .Abreviado(80, 94, Nome, "Nome do banco")
      .Data(95, 100, data, "ddmmyy")
      .Brancos(101, 110)
      .Numero(111, 117, NumeroRemessa, "NumeroRemessa")
      .Brancos(118, 394)
      .Constante(395, 400, "000001");
  ARemessa.push_back(r.Linha());
}

std::string TBancoCresolSCRS::CampoDetalhe400(int campo, const TTitulo& titulo) {
  switch (static_cast<CampoCresolSCRS>(campo)) {
    case CampoCresolSCRS::Especie:
      return CodigoDaEspecie(kEspeciesCresolSCRS, Apara(titulo.EspecieDoc), titulo.EspecieDoc);
    // Four columns with two implied decimals: 2.5% becomes 250. Rounding matters because a binary
    // product such as 1.15 * 100 can land just below 115, and truncating would send 114.
    case CampoCresolSCRS::Multa: return std::to_string(std::llround(bradesco::MultaPercentual(titulo) * 100));
  }
  // Reached by an index that matches no enumerator; the field is then empty.
  return {};
}

std::string TBancoCresolSCRS::MontaInstrucoesCNAB400(const TTitulo& titulo, int nrRegistro) {
  const TCedente& c = Cedente();
  // Worked out once, before the record is built, so that number and digit come from the same
  // calculation.
  const TNossoNumeroRemessa nn = DefineNossoNumeroRemessa(titulo);
  // The shared builder lays out the message record, and the two callbacks fill the parts that
  // belong to this bank. The second captures c and nn by reference, so it must run before this
  // method returns.
  return MontarRegistroMensagem400(titulo, nrRegistro, [](TRegistroCNAB& r) { r.ZerosFixos(322, 359); },
      [&](TRegistroCNAB& r) {
        // Punctuation is removed before the number is read, so an account written "12.345" gives
        // 12345 instead of failing to parse. An empty account digit becomes "0", as in column 37
        // of the detail.
        r.Numero(370, 374, NumeroOuZero(SoDigitos(c.Agencia())), "Agência")
            .Numero(375, 381, NumeroOuZero(SoDigitos(c.Conta())), "Conta")
            .Texto(382, 382, c.ContaDigito.empty() ? "0" : c.ContaDigito.substr(0, 1))
            .Zeros(383, 393, nn.numero)
            .Texto(394, 394, nn.digito);
      });
}

void TBancoCresolSCRS::LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) {
  uniprime::LerHeaderRetorno400(*this, Componente(), header, primeiroDetalhe, {25, SoDigitos(Cedente().Convenio), false});
}

void TBancoCresolSCRS::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  const int ocorrencia = static_cast<int>(NumeroColuna(linha, 109, 110));
  // Occurrence 19 carries an acceptance mark instead of the reason pairs, so LerAceite400 takes
  // over and columns 319-328 are not read.
  if (ocorrencia == 19) {
    LerAceite400(t, linha);
    return;
  }
  // Five reasons of two characters, starting at columns 319, 321, 323, 325 and 327.
  for (int de = 319; de <= 327; de += 2) {
    const std::string motivo(Coluna(linha, de, de + 1));
    // The first pair alone may say that there is no reason. The code is still recorded, so the
    // slip shows an explicit "Sem Motivo".
    if (de == 319 && motivo == "00" && !MotivoSempre(ocorrencia)) {
      t.MotivoRejeicaoComando.push_back("00");
      t.DescricaoMotivoRejeicaoComando.push_back("Sem Motivo");
      continue;
    }
    // In the later pairs "00" and blanks are filler. The first pair is exempt, which lets a
    // meaningful "00" through for the MotivoSempre occurrences.
    if (de != 319 && (motivo == "00" || Apara(motivo).empty())) continue;
    // Code and description go into parallel lists and must be pushed together, or the indexes stop
    // matching.
    t.MotivoRejeicaoComando.push_back(motivo);
    t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
  }
}

std::string TBancoCresolSCRS::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo,
                                                               std::string_view codigo) const {
  // Used in the fallback texts alone: "5" shows as "05" and a longer code is cut to two
  // characters. Padding first guarantees that substr has two characters to take.
  const std::string chave = ZerosAEsquerda(codigo, 2).substr(0, 2);
  for (const auto& g : kGrupos) {
    if (std::find(g.tipos.begin(), g.tipos.end(), tipo) == g.tipos.end()) continue;
    // Wraps the group's rows as a group for this single kind, so TextoMotivo applies the same
    // matching to own and shared tables.
    const TGrupoMotivos proprios[] = {{{tipo}, g.proprios}};
    if (const auto texto = TextoMotivo(proprios, tipo, codigo)) return std::string(*texto);
    // A code with letters, such as "A1", gives no number and so cannot be admitted; without an own
    // row it goes straight to the fallback.
    const auto n = NumeroDoTexto(codigo);
    const bool admitido = n && std::any_of(g.numeros.begin(), g.numeros.end(), [&](const TFaixa& f) {
                            return static_cast<int>(*n) >= f.de && static_cast<int>(*n) <= f.ate;
                          });
    if (admitido)
      if (const auto texto = TextoMotivo(GruposMotivos400(), tipo, codigo)) return std::string(*texto);
    // Also reached when the number is admitted but the shared table has no text for it.
    return chave + (g.naoIdentificados ? " - Motivos não identificados" : " - Outros Motivos");
  }
  // The kind belongs to no group, so no table was consulted.
  return chave + " - Motivos não identificados";
}

TTipoOcorrencia TBancoCresolSCRS::CodOcorrenciaToTipoRemessa(int codigo) const {
  // The same override table serves both directions, which keeps 10 and 11 mapping to the two
  // cancellations and back; a change in kCancelamentos affects reading and writing together.
  return uniprime::TipoRemessa(codigo, kCancelamentos);
}

std::string TBancoCresolSCRS::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const {
  return uniprime::CodigoRemessa(tipo, kCancelamentos);
}

}  // namespace qv::boleto
