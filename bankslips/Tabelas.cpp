/*
 * Turns bank codes into kinds and texts and back, by scanning tables that callers pass in. The
 * scans run front to back and stop at the first row that fits, so the order of tables and of rows
 * decides which one wins. The functions come in layers: the row finders return a pointer or
 * nothing, and the wrappers add the default, the two-digit form or a copy of the text. A second
 * set takes one description of a bank, picks its layout and reads the one-way rows before the
 * shared tables. Nothing here keeps state.
 */
#include "bankslips/Tabelas.h"

#include "bankslips/Campos.h"
#include "platform/text/Texto.h"

#include <algorithm>

namespace qv::boleto {

namespace {

// The FEBRABAN CNAB 240 reasons of a refused entry (codes 01-67, 88, 99 and A1-A9), as the banks that follow
// the standard word them.
constexpr TMotivoFebraban kMotivosFebraban240[] = {
    {1, "Código do banco inválido"},
    {2, "Código do registro detalhe inválido"},
    {3, "Código do segmento inválido"},
    {4, "Código do movimento não permitido para carteira"},
    {5, "Código de movimento inválido"},
    {6, "Tipo/número de inscrição do cedente Inválidos"},
    {7, "Agência/Conta/DV inválido"},
    {8, "Nosso número inválido"},
    {9, "Nosso número duplicado"},
    {10, "Carteira inválida"},
    {11, "Forma de cadastramento do título inválido"},
    {12, "Tipo de documento inválido"},
    {13, "Identificação da emissão do bloqueto inválida"},
    {14, "Identificação da distribuição do bloqueto inválida"},
    {15, "Características da cobrança incompatíveis"},
    {16, "Data de vencimento inválida"},
    {17, "Data de vencimento anterior a data de emissão"},
    {18, "Vencimento fora do prazo de operação"},
    {19, "Título a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
    {20, "Valor do título inválido"},
    {21, "Espécie do título inválida"},
    {22, "Espécie não permitida para a carteira"},
    {23, "Aceite inválido"},
    {24, "Data da emissão inválida"},
    {25, "Data da emissão posterior a data"},
    {26, "Código de juros de mora inválido"},
    {27, "Valor/Taxa de juros de mora inválido"},
    {28, "Código do desconto inválido"},
    {29, "Valor do desconto maior ou igual ao valor do título "},
    {30, "Desconto a conceder não confere"},
    {31, "Concessão de desconto - já existe desconto anterior"},
    {32, "Valor do IOF inválido"},
    {33, "Valor do abatimento inválido"},
    {34, "Valor do abatimento maior ou igual ao valor do título"},
    {35, "Abatimento a conceder não confere"},
    {36, "Concessão de abatimento - já existe abatimento anterior"},
    {37, "Código para protesto inválido"},
    {38, "Prazo para protesto inválido"},
    {39, "Pedido de protesto não permitido para o título"},
    {40, "Título com ordem de protesto emitida"},
    {41, "Pedido de cancelamento/sustação para títulos sem instrução de protesto"},
    {42, "Código para baixa/devolução inválido"},
    {43, "Prazo para baixa/devolução inválido"},
    {44, "Código da moeda inválido"},
    {45, "Nome do sacado não informado"},
    {46, "Tipo/número de inscrição do sacado inválidos"},
    {47, "Endereço do sacado não informado"},
    {48, "CEP inválido"},
    {49, "CEP sem praça de cobrança /nao localizado"},
    {50, "CEP referente a um Banco Correspondente"},
    {51, "CEP incompatível com a unidade da federação"},
    {52, "Unidade da federação inválida"},
    {53, "Tipo/número de inscrição do sacador/avalista inválidos"},
    {54, "Sacador/Avalista não informado"},
    {55, "Nosso número no Banco Correspondente não informado"},
    {56, "Código do Banco Correspondente não informado"},
    {57, "Código da multa inválido"},
    {58, "Data da multa inválida"},
    {59, "Valor/Percentual da multa inválido"},
    {60, "Movimento para título não cadastrado"},
    {61, "Alteração da agência cobradora/DV inválida"},
    {62, "Tipo de impressão inválido"},
    {63, "Entrada para título já cadastrado"},
    {64, "Número da linha inválido"},
    {65, "Código do banco para débito inválido"},
    {66, "Agência/conta/DV para débito inválido"},
    {67, "Dados para débito incompatível com a identificação da emissão do bloqueto"},
    {88, "Arquivo em duplicidade"},
    {99, "Contrato inexistente"},
    {101, "Rejeição da alteração do número controle do participante"},
    {102, "Rejeição da alteração dos dados do Pagador"},
    {103, "Rejeição da alteração dos dados do Sacador/avalista"},
    {104, "Pagador DDA"},
    {105, "Registro Rejeitado – Título já Liquidado"},
    {106, "Código do Convenente Inválido ou Encerrado"},
    {107, "Título já se encontra na situação Pretendida"},
    {108, "Valor do Abatimento inválido para cancelamento"},
    {109, "Não autoriza pagamento parcial"},
};

// The FEBRABAN CNAB 240 reasons of a fee debited (codes 01-20).
constexpr TMotivoFebraban kTarifasFebraban240[] = {
    {1, "Tarifa de Extrato de Posição"},
    {2, "Tarifa de Manutenção de Título Vencido"},
    {3, "Tarifa de Sustação"},
    {4, "Tarifa de Protesto"},
    {5, "Tarifa de Outras Instruções"},
    {6, "Tarifa de Outras Ocorrências"},
    {7, "Tarifa de Envio de Duplicata ao Sacado"},
    {8, "Custas de Protesto"},
    {9, "Custas de Sustação de Protesto"},
    {10, "Custas de Cartório Distribuidor"},
    {11, "Custas de Edital"},
    {12, "Tarifa Sobre Devolução de Título Vencido"},
    {13, "Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {14, "Tarifa Sobre Reapresentação Automática"},
    {15, "Tarifa Sobre Rateio de Crédito"},
    {16, "Tarifa Sobre Informações Via Fax"},
    {17, "Tarifa Sobre Prorrogação de Vencimento"},
    {18, "Tarifa Sobre Alteração de Abatimento/Desconto"},
    {19, "Tarifa Sobre Arquivo mensal (Em Ser)"},
    {20, "Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
};

// A row of a standard table in the bank's style, the bank's own rows first.
std::optional<std::string> NaTabelaFebraban(std::span<const TMotivoFebraban> padrao, int codigo, TPrefixoMotivo prefixo,
                                            std::span<const TMotivoFebraban> proprios) {
  // The bank's own row is returned whole, without prefix or separator whatever the style, so its
  // text must already carry the code if one is to be shown.
  for (const auto& m : proprios)
    if (m.codigo == codigo) return std::string(m.texto);
  for (const auto& m : padrao) {
    if (m.codigo != codigo) continue;
    // Rows 101-109 stand for A1-A9, so their internal number must not be printed: 104 gives plain
    // "Pagador DDA" even with Hifen, while 99 still gives "99-Contrato inexistente".
    if (codigo > 100 || prefixo == TPrefixoMotivo::Nenhum) return std::string(m.texto);
    const std::string numero = ZerosAEsquerda(std::to_string(codigo), 2);
    // Nenhum has already returned above, so the last branch is reached by HifenEspacado alone. A
    // new style added to the enum would fall into it too unless it gets its own case.
    const char* separador = prefixo == TPrefixoMotivo::Hifen              ? "-"
                            : prefixo == TPrefixoMotivo::TravessaoEspacado ? " – "
                                                                           : " - ";
    return numero + separador + std::string(m.texto);
  }
  // Numbers in the gaps of the standard, such as 68 to 87, end here, and the caller chooses what
  // to show.
  return std::nullopt;
}

}  // namespace

// The pointer leads into the caller's table, so it is good only as long as that table lives. A
// code present in two tables resolves to the earlier one, which is how a bank's row overrides a
// common one; nullptr means no table has it.
const TLinhaOcorrencia* OcorrenciaDoCodigo(int codigo,
                                           std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas) {
  for (const auto& tabela : tabelas)
    for (const auto& l : tabela)
      if (l.codigo == codigo) return &l;
  return nullptr;
}

// Several codes may share a kind, and then the first row decides. In kOcorrenciasComuns240 codes 8
// and 15 are both toRetornoLiquidadoEmCartorio, so the kind leads back to 8: going from code to
// kind and back need not return the same code.
const TLinhaOcorrencia* OcorrenciaDoTipo(TTipoOcorrencia tipo,
                                         std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas) {
  for (const auto& tabela : tabelas)
    for (const auto& l : tabela)
      if (l.tipo == tipo) return &l;
  return nullptr;
}

// The view returned points at the text held by the table row, not at a copy. Codes that are not
// numbers are compared without regard to case, so "p1" finds "P1".
std::optional<std::string_view> TextoMotivo(std::span<const TGrupoMotivos> grupos, TTipoOcorrencia tipo,
                                            std::string_view codigo) {
  const std::string_view procurado = qv::text::Apara(codigo);
  const auto numero = NumeroDoTexto(procurado);
  for (const auto& g : grupos) {
    // A group that does not list the kind is skipped, but the search goes on, so a kind may be
    // spread over several groups and the earlier group wins for a repeated code.
    if (std::find(g.tipos.begin(), g.tipos.end(), tipo) == g.tipos.end()) continue;
    for (const auto& m : g.motivos) {
      const auto n = NumeroDoTexto(m.codigo);
      // Both sides must be of the same sort: a numeric code is compared only with numeric rows, by
      // value, and a lettered one only with lettered rows. "1" and "01" both read as 1 and match;
      // "1" is never tested against "A1" as text.
      if (numero ? (n && *n == *numero) : (!n && qv::text::IguaisSemCaixa(m.codigo, procurado))) return m.texto;
    }
  }
  return std::nullopt;
}

// With Hifen, code 9 gives "09-Nosso número duplicado", unless `proprios` has a row 9, whose text
// then comes back untouched.
std::optional<std::string> MotivoFebraban240(int codigo, TPrefixoMotivo prefixo,
                                             std::span<const TMotivoFebraban> proprios) {
  return NaTabelaFebraban(kMotivosFebraban240, codigo, prefixo, proprios);
}

// The same numbers mean other things here than in the entry reasons: 2 with HifenEspacado is "02 -
// Tarifa de Manutenção de Título Vencido". The caller must therefore pick the function by the
// occurrence the reason belongs to.
std::optional<std::string> TarifaFebraban240(int codigo, TPrefixoMotivo prefixo,
                                             std::span<const TMotivoFebraban> proprios) {
  return NaTabelaFebraban(kTarifasFebraban240, codigo, prefixo, proprios);
}

TTipoOcorrencia TipoDoCodigo(int codigo, std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas,
                                 TTipoOcorrencia padrao) {
  const TLinhaOcorrencia* l = OcorrenciaDoCodigo(codigo, tabelas);
  return l ? l->tipo : padrao;
}

// Only a code found in a table is zero-filled, 6 becoming "06"; `padrao` is returned exactly as
// given, so it must already have the width the caller needs.
std::string CodigoDoTipo(TTipoOcorrencia tipo, std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas,
                         std::string_view padrao) {
  const TLinhaOcorrencia* l = OcorrenciaDoTipo(tipo, tabelas);
  return l ? ZerosAEsquerda(std::to_string(l->codigo), 2) : std::string(padrao);
}

// The code goes through its number, so "6" and "06" reach the same row.
std::string TextoDoCodigo(std::string_view codigo, std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas) {
  const auto n = NumeroDoTexto(codigo);
  const TLinhaOcorrencia* l = n ? OcorrenciaDoCodigo(static_cast<int>(*n), tabelas) : nullptr;
  return l ? std::string(l->texto) : std::string();
}

// The letters must match in case as well: "dm" does not find "DM" here and yields `padrao`.
std::string CodigoDaEspecie(std::span<const TLinhaEspecie> tabela, std::string_view sigla, std::string_view padrao) {
  for (const auto& e : tabela)
    if (e.sigla == sigla) return std::string(e.codigo);
  return std::string(padrao);
}

// With kEspecies240PadraoBB, "dm" finds the row "DM" and gives "02".
std::string CodigoDaEspecieSemCaixa(std::span<const TLinhaEspecie> tabela, std::string_view sigla,
                                    std::string_view padrao) {
  for (const auto& e : tabela)
    if (qv::text::IguaisSemCaixa(e.sigla, sigla)) return std::string(e.codigo);
  return std::string(padrao);
}

std::string CodigoDaRemessa(std::span<const TLinhaRemessa> tabela, TTipoOcorrencia tipo, bool c240) {
  for (const auto& l : tabela) {
    const std::string_view codigo = c240 ? l.c240 : l.c400;
    // An empty code does not end the search, so a later row of the same kind can still supply the
    // code for this layout.
    if (l.tipo == tipo && !codigo.empty()) return std::string(codigo);
  }
  return "01";
}

// toRemessaProtestar in kMovimentosComuns has code 9 and is written "09".
std::string CodigoDoMovimento(std::span<const TLinhaMovimento> tabela, TTipoOcorrencia tipo) {
  for (const auto& m : tabela)
    if (m.tipo == tipo) return ZerosAEsquerda(std::to_string(m.codigo), 2);
  return "01";
}

// Code 1 is not among kMovimentosComuns, so a table without its own row for it reads it as
// registration through this default. An unknown code gives the same result, and the caller cannot
// tell the two apart.
TTipoOcorrencia TipoDoMovimento(std::span<const TLinhaMovimento> tabela, int codigo) {
  for (const auto& m : tabela)
    if (m.codigo == codigo) return m.tipo;
  return TTipoOcorrencia::toRemessaRegistrar;
}

std::string CodigoDaOcorrencia(TTipoOcorrencia tipo,
                               std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas) {
  return CodigoDoTipo(tipo, tabelas, "02");
}

// The text is looked up anew by code from the first table on. If a later table supplied the kind's
// code but an earlier one also has that code, the earlier table's wording is shown.
std::string TextoDaOcorrencia(TTipoOcorrencia tipo, std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas) {
  return TextoDoCodigo(CodigoDaOcorrencia(tipo, tabelas), tabelas);
}

namespace {

// Returns a reference into `o`, so the description must outlive its use.
const TOcorrenciasDoLayout& DoLayout(const TOcorrenciasRetorno& o, bool c240) { return c240 ? o.c240 : o.c400; }

// This overload and the next share a name so that NasTabelas can search by code or by kind; the
// type of the key picks one.
const TLinhaOcorrencia* NaTabela(std::span<const TLinhaOcorrencia> tabela, int codigo) {
  for (const auto& l : tabela)
    if (l.codigo == codigo) return &l;
  return nullptr;
}

const TLinhaOcorrencia* NaTabela(std::span<const TLinhaOcorrencia> tabela, TTipoOcorrencia tipo) {
  for (const auto& l : tabela)
    if (l.tipo == tipo) return &l;
  return nullptr;
}

// `antes` holds the one-way rows and overrides the shared tables. Entries of `tabelas` left unset
// are empty spans and simply yield no row, so a bank may fill fewer than the array holds.
template <typename Chave>
const TLinhaOcorrencia* NasTabelas(const TOcorrenciasDoLayout& layout, std::span<const TLinhaOcorrencia> antes,
                                   Chave chave) {
  if (const TLinhaOcorrencia* l = NaTabela(antes, chave)) return l;
  for (const auto& tabela : layout.tabelas)
    if (const TLinhaOcorrencia* l = NaTabela(tabela, chave)) return l;
  return nullptr;
}

}  // namespace

TTipoOcorrencia TipoDoCodigo(const TOcorrenciasRetorno& o, bool c240, int codigo) {
  const TOcorrenciasDoLayout& layout = DoLayout(o, c240);
  // Only `lidas` goes in front here. Rows in `escritas` serve the other direction and must not
  // affect how a received code is read.
  const TLinhaOcorrencia* l = NasTabelas(layout, layout.lidas, codigo);
  return l ? l->tipo : o.tipoPadrao;
}

std::string CodigoDoTipo(const TOcorrenciasRetorno& o, bool c240, TTipoOcorrencia tipo) {
  const TOcorrenciasDoLayout& layout = DoLayout(o, c240);
  // The mirror of TipoDoCodigo: `escritas` decides first which code a kind takes when the shared
  // tables list it elsewhere or twice.
  const TLinhaOcorrencia* l = NasTabelas(layout, layout.escritas, tipo);
  return l ? ZerosAEsquerda(std::to_string(l->codigo), 2) : std::string(o.codigoPadrao);
}

std::string TextoDoTipo(const TOcorrenciasRetorno& o, bool c240, TTipoOcorrencia tipo) {
  const TOcorrenciasDoLayout& layout = DoLayout(o, c240);
  // If no row has the kind, this does not return, and the text is sought through the code below.
  if (o.textoPeloTipo)
    if (const TLinhaOcorrencia* l = NasTabelas(layout, layout.escritas, tipo)) return std::string(l->texto);
  const auto codigo = NumeroDoTexto(CodigoDoTipo(o, c240, tipo));
  // The empty span leaves out `lidas` and `escritas`, so the wording comes from the shared tables.
  // A code that stands only in a one-way row gives an empty text on this path.
  const TLinhaOcorrencia* l = codigo ? NasTabelas(layout, {}, static_cast<int>(*codigo)) : nullptr;
  return l ? std::string(l->texto) : std::string();
}

std::string TextoDoMotivo(const TMotivosRetorno& m, TTipoOcorrencia tipo, int codigo) {
  const auto explica = [tipo](const TGrupoMotivos& g) {
    return std::find(g.tipos.begin(), g.tipos.end(), tipo) != g.tipos.end();
  };
  // With `soDosGrupos` and no groups at all, none_of is true and each reason reads as empty.
  if (m.soDosGrupos && std::none_of(m.grupos.begin(), m.grupos.end(), explica)) return {};
  const std::string numero = std::to_string(codigo);
  // The number is passed without leading zeros, which is enough because TextoMotivo compares
  // numeric codes by value: "5" finds a row "05".
  if (const auto texto = TextoMotivo(m.grupos, tipo, numero)) return std::string(*texto);
  // Once `tabela400` is set its answer is final, even an empty one; the "Outros Motivos" wording
  // is then never reached.
  if (m.tabela400) return m.tabela400(tipo, codigo);
  if (m.larguraOutros <= 0) return {};
  // A code's text, not a field: the tables that word it by its first digits keep them.
  const std::string zerado = ZerosAEsquerda(numero, m.larguraOutros);
  // With `larguraOutros` 2, code 7 reads "07 - Outros Motivos". Code 123 reads "12 - Outros
  // Motivos" when `corta` is set, since the first digits are the ones kept.
  return (m.corta ? zerado.substr(0, static_cast<std::size_t>(m.larguraOutros)) : zerado) + " - Outros Motivos";
}

}  // namespace qv::boleto
