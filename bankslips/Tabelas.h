#pragma once
// The banks' code tables as data, and the lookups every bank repeats: a table of the current layout read first
// and then the common one, in both directions; reasons by the occurrence kinds they explain. Texts are kept as
// the banks write them.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "bankslips/Enumeracoes.h"

namespace qv::boleto {

// A return occurrence: its code, its kind and the text shown for it.
struct TLinhaOcorrencia {
  int codigo;
  TTipoOcorrencia tipo;
  std::string_view texto;
};

// The return occurrences FEBRABAN's CNAB 240 gives every bank, worded as most banks word them, in code order. A
// bank's table starts from these: it names the codes it takes as they stand and lists only its own rows.
inline constexpr TLinhaOcorrencia kOcorrenciasComuns240[] = {
    {2, TTipoOcorrencia::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, TTipoOcorrencia::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {4, TTipoOcorrencia::toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
    {5, TTipoOcorrencia::toRetornoLiquidadoSemRegistro, "05-Liquidado sem registro"},
    {6, TTipoOcorrencia::toRetornoLiquidado, "06-Liquidação Normal"},
    {7, TTipoOcorrencia::toRetornoLiquidadoPorConta, "07-Liquidação por Conta"},
    {8, TTipoOcorrencia::toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
    {9, TTipoOcorrencia::toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {10, TTipoOcorrencia::toRetornoBaixadoInstAgencia, "10-Baixado conforme instruções da Agência"},
    {12, TTipoOcorrencia::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, TTipoOcorrencia::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, TTipoOcorrencia::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, TTipoOcorrencia::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, TTipoOcorrencia::toRetornoConfirmacaoAlteracaoJurosMora, "16-Confirmação de alteração de juros de mora"},
    {17, TTipoOcorrencia::toRetornoLiquidadoAposBaixaOuNaoRegistro,
     "17-Liquidação após baixa ou Título não registrado"},
    {18, TTipoOcorrencia::toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {19, TTipoOcorrencia::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, TTipoOcorrencia::toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, TTipoOcorrencia::toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {23, TTipoOcorrencia::toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {24, TTipoOcorrencia::toRetornoEntradaRejeitaCEPIrregular, "24-Entrada rejeitada por CEP Irregular"},
    {25, TTipoOcorrencia::toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, TTipoOcorrencia::toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
    {27, TTipoOcorrencia::toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {28, TTipoOcorrencia::toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {30, TTipoOcorrencia::toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {31, TTipoOcorrencia::toRetornoDescontoConcedido, "31-Conceder desconto"},
    {32, TTipoOcorrencia::toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada"},
    {33, TTipoOcorrencia::toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
    {34, TTipoOcorrencia::toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {35, TTipoOcorrencia::toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    {72, TTipoOcorrencia::toRetornoTipoCobrancaAlterado, "72-Alteração de tipo de cobrança"},
    {96, TTipoOcorrencia::toRetornoDespesasProtesto, "96-Despesas de Protesto"},
    {97, TTipoOcorrencia::toRetornoDespesasSustacaoProtesto, "97-Despesas de Sustação de Protesto"},
    {98, TTipoOcorrencia::toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"},
};

// A bank's occurrence table: the common rows of `comuns` and the bank's `proprias`, one table in code order (the
// order the look-ups read it in). A code named that the common table lacks, a code of both, or codes out of
// order do not compile.
template <std::size_t NC, std::size_t NP>
constexpr std::array<TLinhaOcorrencia, NC + NP> OcorrenciasComuns240(const int (&comuns)[NC],
                                                                     const TLinhaOcorrencia (&proprias)[NP]) {
  std::array<TLinhaOcorrencia, NC + NP> r{};
  std::size_t c = 0, p = 0;
  const auto comum = [](int codigo) {
    for (const auto& l : kOcorrenciasComuns240)
      if (l.codigo == codigo) return l;
    throw "código fora das ocorrências comuns";
  };
  for (std::size_t i = 0; i < NC + NP; ++i) {
    const bool daComum = p == NP || (c < NC && comuns[c] < proprias[p].codigo);
    r[i] = daComum ? comum(comuns[c++]) : proprias[p++];
    if (i > 0 && r[i - 1].codigo >= r[i].codigo) throw "códigos fora de ordem ou repetidos";
  }
  return r;
}
template <std::size_t NC>
constexpr std::array<TLinhaOcorrencia, NC> OcorrenciasComuns240(const int (&comuns)[NC]) {
  std::array<TLinhaOcorrencia, NC> r{};
  for (std::size_t i = 0; i < NC; ++i) {
    for (const auto& l : kOcorrenciasComuns240)
      if (l.codigo == comuns[i]) r[i] = l;
    if (r[i].texto.empty() || (i > 0 && r[i - 1].codigo >= r[i].codigo)) throw "código fora das ocorrências comuns";
  }
  return r;
}

// A remittance instruction and the movement code each layout writes for it.
struct TLinhaRemessa {
  TTipoOcorrencia tipo;
  std::string_view c400;
  std::string_view c240;
};
// The code the row of `tipo` gives in the layout (`c240`, else CNAB 400); "01", registration, when no row gives
// one (a row's empty code is a movement that layout lacks).
std::string CodigoDaRemessa(std::span<const TLinhaRemessa> tabela, TTipoOcorrencia tipo, bool c240);

// A reason of an occurrence: its code ("01", or letters such as "P1") and its text.
struct TLinhaMotivo {
  std::string_view codigo;
  std::string_view texto;
};

// A document species: the letters a title gives and the code a bank writes for them.
struct TLinhaEspecie {
  std::string_view sigla;
  std::string_view codigo;
};

// The code a bank's table gives the species `sigla`, or `padrao` when no row has it.
std::string CodigoDaEspecie(std::span<const TLinhaEspecie> tabela, std::string_view sigla, std::string_view padrao);
// The same, the letters matched whatever their case.
std::string CodigoDaEspecieSemCaixa(std::span<const TLinhaEspecie> tabela, std::string_view sigla,
                                    std::string_view padrao);

// The reasons of the occurrence kinds they explain.
struct TGrupoMotivos {
  std::initializer_list<TTipoOcorrencia> tipos;
  std::span<const TLinhaMotivo> motivos;
};

// The row of a code in the first table that has it.
const TLinhaOcorrencia* OcorrenciaDoCodigo(int codigo, std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas);
// The row of a kind in the first table that has it.
const TLinhaOcorrencia* OcorrenciaDoTipo(TTipoOcorrencia tipo,
                                         std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas);
// The text of a reason of `tipo`: codes that are numbers match as numbers ("1" is "01"), others exactly;
// nothing when no row has it.
std::optional<std::string_view> TextoMotivo(std::span<const TGrupoMotivos> grupos, TTipoOcorrencia tipo,
                                            std::string_view codigo);

// A reason of the FEBRABAN CNAB 240 standard: its number (A1-A9 read as 101-109) and its words.
struct TMotivoFebraban {
  int codigo;
  std::string_view texto;
};

// How a bank writes the code in front of the standard's words: "01-", "01 - ", "01 – " (an en dash), or not at all.
enum class TPrefixoMotivo : std::uint8_t { Hifen, HifenEspacado, Nenhum, TravessaoEspacado };

// The standard's reason `codigo` in the bank's style, the bank's own rows (whole texts) read first; nothing
// for a code neither has. Reasons A1-A9 keep no code in front in any style.
std::optional<std::string> MotivoFebraban240(int codigo, TPrefixoMotivo prefixo,
                                             std::span<const TMotivoFebraban> proprios = {});

// The standard's fee reason `codigo` (01-20) in the bank's style, the bank's own rows read first; nothing for a
// code neither has.
std::optional<std::string> TarifaFebraban240(int codigo, TPrefixoMotivo prefixo,
                                             std::span<const TMotivoFebraban> proprios = {});

// The three look-ups of a bank's return occurrences, on tables read in order: the kind of a code (`padrao`
// when no table has it), the two-digit code of a kind (`padrao` likewise), and the text of a code given as
// text (empty when it is no number or no table has it).
TTipoOcorrencia TipoDoCodigo(int codigo, std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas,
                                 TTipoOcorrencia padrao);
std::string CodigoDoTipo(TTipoOcorrencia tipo, std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas,
                         std::string_view padrao);
std::string TextoDoCodigo(std::string_view codigo, std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas);
// A bank's return occurrences for one layout: the tables read both ways, in order; rows read only from code to
// kind (codes the bank sends for a kind it writes under another), looked at first; rows read only from kind to
// code (the code the bank takes for a kind its tables list elsewhere or twice), looked at first.
struct TOcorrenciasDoLayout {
  std::array<std::span<const TLinhaOcorrencia>, 3> tabelas{};
  std::span<const TLinhaOcorrencia> lidas{};
  std::span<const TLinhaOcorrencia> escritas{};
};

// How a bank reads and writes its return occurrences, as data: each layout's tables, the kind of a code no row
// has, the code of a kind no row has, and whether a kind's text is its own row's (else the text of its code, so
// that a kind of no row reads as `codigoPadrao`).
struct TOcorrenciasRetorno {
  TOcorrenciasDoLayout c240, c400;
  TTipoOcorrencia tipoPadrao = TTipoOcorrencia::toRetornoOutrasOcorrencias;
  std::string_view codigoPadrao = "02";
  bool textoPeloTipo = false;
};

// The three look-ups over a bank's occurrence tables, `c240` choosing the layout.
TTipoOcorrencia TipoDoCodigo(const TOcorrenciasRetorno& o, bool c240, int codigo);
std::string CodigoDoTipo(const TOcorrenciasRetorno& o, bool c240, TTipoOcorrencia tipo);
std::string TextoDoTipo(const TOcorrenciasRetorno& o, bool c240, TTipoOcorrencia tipo);

// How a bank words the reasons of its return occurrences, as data: its groups read first, then (when it shares
// one) the table it names in `tabela400`, the CNAB 400 table of the banks that word their reasons as Bradesco's
// older returns do (CodMotivoRejeicaoToDescricao400), which sits above these look-ups; a code of no row
// reads as its number in `larguraOutros` digits (zero-filled, cut to them when `corta`) and " - Outros Motivos",
// or as nothing when `larguraOutros` is 0. With `soDosGrupos`, a kind no group explains has no reasons at all.
struct TMotivosRetorno {
  std::span<const TGrupoMotivos> grupos{};
  std::string (*tabela400)(TTipoOcorrencia tipo, int codigo) = nullptr;
  int larguraOutros = 2;
  bool corta = false;
  bool soDosGrupos = false;
};

// The text of reason `codigo` of `tipo` by the bank's reason tables.
std::string TextoDoMotivo(const TMotivosRetorno& m, TTipoOcorrencia tipo, int codigo);

// A remittance movement code and the instruction it stands for.
struct TLinhaMovimento {
  int codigo;
  TTipoOcorrencia tipo;
};
// The movement codes every bank gives alike in both layouts, FEBRABAN's: write-off, rebate granted and
// cancelled, due date changed, protest. A bank's table takes these and lists only its own rows.
inline constexpr TLinhaMovimento kMovimentosComuns[] = {
    {2, TTipoOcorrencia::toRemessaBaixar},
    {4, TTipoOcorrencia::toRemessaConcederAbatimento},
    {5, TTipoOcorrencia::toRemessaCancelarAbatimento},
    {6, TTipoOcorrencia::toRemessaAlterarVencimento},
    {9, TTipoOcorrencia::toRemessaProtestar},
};
// A bank's movement table: the common rows, then its `proprios` in their order. Each code and each instruction
// stands once, so that the look-ups read the same in any order: one given twice does not compile.
template <std::size_t NP>
constexpr std::array<TLinhaMovimento, std::size(kMovimentosComuns) + NP> MovimentosComuns(
    const TLinhaMovimento (&proprios)[NP]) {
  std::array<TLinhaMovimento, std::size(kMovimentosComuns) + NP> r{};
  std::size_t n = 0;
  for (const auto& l : kMovimentosComuns) r[n++] = l;
  for (const auto& l : proprios) r[n++] = l;
  for (std::size_t a = 0; a < r.size(); ++a)
    for (std::size_t b = a + 1; b < r.size(); ++b)
      if (r[a].codigo == r[b].codigo || r[a].tipo == r[b].tipo) throw "movimento ou código repetido";
  return r;
}
// The movement codes of the CNAB 240 remittances that follow Banco do Brasil's: Ailos's whole, and Banco do
// Brasil's but for its modality change (40).
inline constexpr auto kMovimentosRemessaPadraoBB = MovimentosComuns({
    {7, TTipoOcorrencia::toRemessaAlterarControleParticipante},
    {8, TTipoOcorrencia::toRemessaAlterarNumeroControle},
    {10, TTipoOcorrencia::toRemessaCancelarInstrucaoProtestoBaixa},
    {11, TTipoOcorrencia::toRemessaDispensarJuros},
    {12, TTipoOcorrencia::toRemessaAlterarNomeEnderecoSacado},
    {31, TTipoOcorrencia::toRemessaOutrasOcorrencias},
    {32, TTipoOcorrencia::toRemessaCancelarDesconto},
});
// The species codes of the layouts that follow Banco do Brasil's: its own, Ailos's and Caixa's SICOB.
inline constexpr TLinhaEspecie kEspecies240PadraoBB[] = {
    {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},
    {"LC", "07"},  {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},
    {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"},
    {"ND", "19"},  {"AP", "20"},  {"ME", "21"},  {"PC", "22"},
};
inline constexpr TLinhaEspecie kEspecies400PadraoBB[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                                                         {"LC", "08"}, {"DS", "12"}, {"ND", "13"}};
// The code of `tipo` in two digits; "01", registration, when no row has it.
std::string CodigoDoMovimento(std::span<const TLinhaMovimento> tabela, TTipoOcorrencia tipo);
// The instruction of `codigo`; toRemessaRegistrar when no row has it.
TTipoOcorrencia TipoDoMovimento(std::span<const TLinhaMovimento> tabela, int codigo);
// The two-digit code of the first row of `tipo`; "02" when no table has it.
std::string CodigoDaOcorrencia(TTipoOcorrencia tipo,
                               std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas);
// The text of `tipo` through its code, so that a kind no table holds reads as code 02.
std::string TextoDaOcorrencia(TTipoOcorrencia tipo, std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas);

}  // namespace qv::boleto
