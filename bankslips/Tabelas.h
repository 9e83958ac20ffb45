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
  TZIRoTipoOcorrencia tipo;
  std::string_view texto;
};

// A remittance instruction and the movement code each layout writes for it.
struct TLinhaRemessa {
  TZIRoTipoOcorrencia tipo;
  std::string_view c400;
  std::string_view c240;
};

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

// The reasons of the occurrence kinds they explain.
struct TGrupoMotivos {
  std::initializer_list<TZIRoTipoOcorrencia> tipos;
  std::span<const TLinhaMotivo> motivos;
};

// The row of a code in the first table that has it.
const TLinhaOcorrencia* OcorrenciaDoCodigo(int codigo, std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas);
// The row of a kind in the first table that has it.
const TLinhaOcorrencia* OcorrenciaDoTipo(TZIRoTipoOcorrencia tipo,
                                         std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas);
// The text of a reason of `tipo`: codes that are numbers match as numbers ("1" is "01"), others exactly;
// nothing when no row has it.
std::optional<std::string_view> TextoMotivo(std::span<const TGrupoMotivos> grupos, TZIRoTipoOcorrencia tipo,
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
TZIRoTipoOcorrencia TipoDoCodigo(int codigo, std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas,
                                 TZIRoTipoOcorrencia padrao);
std::string CodigoDoTipo(TZIRoTipoOcorrencia tipo, std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas,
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
  TZIRoTipoOcorrencia tipoPadrao = TZIRoTipoOcorrencia::toRetornoOutrasOcorrencias;
  std::string_view codigoPadrao = "02";
  bool textoPeloTipo = false;
};

// The three look-ups over a bank's occurrence tables, `c240` choosing the layout.
TZIRoTipoOcorrencia TipoDoCodigo(const TOcorrenciasRetorno& o, bool c240, int codigo);
std::string CodigoDoTipo(const TOcorrenciasRetorno& o, bool c240, TZIRoTipoOcorrencia tipo);
std::string TextoDoTipo(const TOcorrenciasRetorno& o, bool c240, TZIRoTipoOcorrencia tipo);

// How a bank words the reasons of its return occurrences, as data: its groups read first, then (when it shares
// one) the table it names in `tabela400`, the CNAB 400 table of the banks that word their reasons as Bradesco's
// older returns do (CodMotivoRejeicaoToDescricao400), which sits above these look-ups; a code of no row
// reads as its number in `larguraOutros` digits (zero-filled, cut to them when `corta`) and " - Outros Motivos",
// or as nothing when `larguraOutros` is 0. With `soDosGrupos`, a kind no group explains has no reasons at all.
struct TMotivosRetorno {
  std::span<const TGrupoMotivos> grupos{};
  std::string (*tabela400)(TZIRoTipoOcorrencia tipo, int codigo) = nullptr;
  int larguraOutros = 2;
  bool corta = false;
  bool soDosGrupos = false;
};

// The text of reason `codigo` of `tipo` by the bank's reason tables.
std::string TextoDoMotivo(const TMotivosRetorno& m, TZIRoTipoOcorrencia tipo, int codigo);

// A remittance movement code and the instruction it stands for.
struct TLinhaMovimento {
  int codigo;
  TZIRoTipoOcorrencia tipo;
};
// The movement codes of the CNAB 240 remittances that follow Banco do Brasil's: Ailos's whole, and Banco do
// Brasil's but for its modality change (40).
inline constexpr TLinhaMovimento kMovimentosRemessaPadraoBB[] = {
    {2, TZIRoTipoOcorrencia::toRemessaBaixar},
    {4, TZIRoTipoOcorrencia::toRemessaConcederAbatimento},
    {5, TZIRoTipoOcorrencia::toRemessaCancelarAbatimento},
    {6, TZIRoTipoOcorrencia::toRemessaAlterarVencimento},
    {7, TZIRoTipoOcorrencia::toRemessaAlterarControleParticipante},
    {8, TZIRoTipoOcorrencia::toRemessaAlterarNumeroControle},
    {9, TZIRoTipoOcorrencia::toRemessaProtestar},
    {10, TZIRoTipoOcorrencia::toRemessaCancelarInstrucaoProtestoBaixa},
    {11, TZIRoTipoOcorrencia::toRemessaDispensarJuros},
    {12, TZIRoTipoOcorrencia::toRemessaAlterarNomeEnderecoSacado},
    {31, TZIRoTipoOcorrencia::toRemessaOutrasOcorrencias},
    {32, TZIRoTipoOcorrencia::toRemessaCancelarDesconto},
};
// The code of `tipo` in two digits; "01", registration, when no row has it.
std::string CodigoDoMovimento(std::span<const TLinhaMovimento> tabela, TZIRoTipoOcorrencia tipo);
// The instruction of `codigo`; toRemessaRegistrar when no row has it.
TZIRoTipoOcorrencia TipoDoMovimento(std::span<const TLinhaMovimento> tabela, int codigo);
// The two-digit code of the first row of `tipo`; "02" when no table has it.
std::string CodigoDaOcorrencia(TZIRoTipoOcorrencia tipo,
                               std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas);
// The text of `tipo` through its code, so that a kind no table holds reads as code 02.
std::string TextoDaOcorrencia(TZIRoTipoOcorrencia tipo, std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas);

}  // namespace qv::boleto
