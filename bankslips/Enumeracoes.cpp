/*
 * Gives names and texts to the occurrence kinds and finds a kind by its name. Both tables are
 * indexed by the kind's ordinal: one is generated from the list that declares the enumeration, the
 * other is kept by hand and covers just the remittance kinds at the front. The functions are plain
 * lookups that answer an unknown value with an empty view or nullopt. The views they return point
 * at string literals and stay valid for the whole run.
 */
#include "bankslips/Enumeracoes.h"

#include <algorithm>
#include <array>

namespace qv::boleto {

namespace {

// The macro turns each entry of the list into its own name as text, and the enumeration expands
// the same list, so name and ordinal cannot drift apart. The list is expanded twice in this unit
// and therefore cannot carry an include guard. The array size comes from the last member named in
// kQtdTiposOcorrencia: a kind appended after that member gives too many initializers and stops the
// build until the constant is moved.
constexpr std::array<std::string_view, kQtdTiposOcorrencia> kNomesOcorrencia = {
#define QV_TIPO_OCORRENCIA(nome) #nome,
#include "bankslips/TiposOcorrencia.h"
#undef QV_TIPO_OCORRENCIA
};

// The remittance instructions' texts, in the kinds' order.
constexpr std::array<std::string_view, kQtdTiposOcorrenciaRemessa> kDescricoesRemessa = {
    "Remessa Registrar",
    "Remessa Baixar",
    "Remessa Debitar Em Conta",
    "Remessa Conceder Abatimento",
    "Remessa Cancelar Abatimento",
    "Remessa Conceder Desconto",
    "Remessa Cancelar Desconto",
    "Remessa Alterar Vencimento",
    "Remessa Alterar Vencimento Sustar Protesto",
    "Remessa Protestar",
    "Remessa Sustar Protesto",
    "Remessa Cancelar Instrução Protesto Baixa",
    "Remessa Cancelar Instrução Protesto",
    "Remessa Dispensar Juros",
    "Remessa Alterar Nome Endereço Sacado",
    "Remessa Alterar Número Controle",
    "Remessa Outras Ocorrências",
    "Remessa Alterar Controle Participante",
    "Remessa Alterar Seu Número",
    "Remessa Transf Cessão Crédito ID Prod10",
    "Remessa Transferência Carteira",
    "Remessa Dev Transferência Carteira",
    "Remessa Desagendar Débito Automático",
    "Remessa Acertar Rateio Crédito",
    "Remessa Cancelar Rateio Crédito",
    "Remessa Alterar Uso Empresa",
    "Remessa Não Protestar",
    "Remessa Protesto Fins Falimentares",
    "Remessa Baixa Por Pagto Direto Cedente",
    "Remessa Cancelar Instrução",
    "Remessa Alterar Venc Sustar Protesto",
    "Remessa Cedente Discorda Sacado",
    "Remessa Cedente Solicita Dispensa Juros",
    "Remessa Outras Alterações",
    "Remessa Alterar Modalidade",
    "Remessa Alterar Exclusivo Cliente",
    "Remessa Não Cobrar Juros Mora",
    "Remessa Cobrar Juros Mora",
    "Remessa Alterar Valor Título",
    "Remessa Excluir Sacador Avalista",
    "Remessa Alterar Número Dias Protesto",
    "Remessa Alterar Prazo Protesto",
    "Remessa Alterar Prazo Devolução",
    "Remessa Alterar Outros Dados",
    "Remessa Alterar Dados Emissão Bloqueto",
    "Remessa Alterar Protesto Devolução",
    "Remessa Alterar Devolução Protesto",
    "Remessa Negativação Serasa",
    "Remessa Excluir Negativação Serasa",
    "Remessa Alterar Juros e Mora",
    "Remessa Alterar Valor/Percentual Multa",
    "Remessa Dispensar Cobrança de Multa",
    "Remessa Alterar Valor/Data de Desconto",
    "Remessa Não Conceder Desconto",
    "Remessa Alterar Valor de Abatimento",
    "Remessa Alterar Prazo Limite de Recebimento",
    "Remessa Dispensar Prazo Limite de Recebimento",
    "Remessa Alterar número do título do Beneficiário",
    "Remessa Alterar Dados Pagador",
    "Remessa Alterar dados Sacador/Avalista",
    "Remessa Recusa Alegação do Pagador",
    "Remessa Alterar Dados Rateio de Crédito",
    "Remessa Pedido de Cancelamento Dados do Rateio de Crédito",
    "Remessa Pedido de Desagendamento do Débito Automático",
    "Remessa Alterar Espécie de Título",
    "Remessa Contrato de Cobrança",
    "Remessa Negativação Sem Protesto",
    "Remessa Baixa Título Negativado Sem Protesto",
    "Remessa Alterar Valor Mínimo",
    "Remessa Alterar Valor Máximo",
    "Remessa Excluir Negativação Serasa e Baixar",
    "Remessa Pedido de negativação",
    "Remessa Excluir negativação e baixar",
    "Remessa Excluir negativação e manter em carteira",
    "Remessa Sustar Protesto e baixar",
    "Remessa Sustar Protesto e manter em carteira",
    "Remessa Recusa Alegação do Sacado",
    "Remessa Protestar Automaticamente",
    "Remessa Alteração de Status Desconto",
    "Remessa Protestar Urgente",
    "Remessa Registrar Direta",
    "Remessa Alterar Número Dias Baixa",
    "Remessa Alterar Valor Mínimo/Máximo",
    "Remessa Alteração Quantidade Parcelas",
    "Remessa Alteração Valor Nominal",
    "Remessa Não Baixar Automaticamente",
    "Remessa Alteração Percentual Para Mínimo",
    "Remessa Alteração Percentual Para Máximo",
    "Remessa Alteração Percentual Para Mínimo/Máximo",
    "Remessa Prorrogar Vencimento",
    "Remessa Boleto Híbrido",
};

}  // namespace

// Works because the remittance kinds come first in the enumeration: ordinal 1 picks "Remessa
// Baixar", and a return kind lies past the end and gives an empty view. The table is matched by
// position alone, so a text left out in the middle would move each later one to the wrong kind and
// leave the last entry empty, with no compile error.
std::string_view DescricaoTipoOcorrenciaRemessa(TTipoOcorrencia tipo) {
  const auto i = static_cast<std::size_t>(tipo);
  return i < kDescricoesRemessa.size() ? kDescricoesRemessa[i] : std::string_view{};
}

std::string_view NomeTipoOcorrencia(TTipoOcorrencia tipo) {
  // A kind cast from a number, as the INI reader does, can hold a value that is no member; the
  // bound keeps it from indexing past the table.
  const auto i = static_cast<std::size_t>(tipo);
  return i < kNomesOcorrencia.size() ? kNomesOcorrencia[i] : std::string_view{};
}

std::optional<TTipoOcorrencia> TipoOcorrenciaDoNome(std::string_view nome) {
  // The search compares whole names exactly, and the position found is the ordinal, which makes
  // this the inverse of NomeTipoOcorrencia.
  const auto it = std::find(kNomesOcorrencia.begin(), kNomesOcorrencia.end(), nome);
  if (it == kNomesOcorrencia.end()) return std::nullopt;
  return static_cast<TTipoOcorrencia>(it - kNomesOcorrencia.begin());
}

}  // namespace qv::boleto
