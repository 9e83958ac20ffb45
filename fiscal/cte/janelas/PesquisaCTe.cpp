/*
 * Runs the filtered, paged query behind the CT-e list and turns each document's kind and status
 * codes into the grid's texts and colours. It also words the refusals to change or delete. Nothing
 * is kept between calls: the page position and the dataset belong to the caller. The status
 * functions read only the first letter, in either case, so "a" and "A" act alike. A refusal
 * function that returns an empty text lets the action go on.
 */
#include "fiscal/cte/janelas/PesquisaCTe.h"

#include <algorithm>
#include <cctype>

#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/data/Variant.h"
#include "reports/Consulta.h"
#include "platform/text/Inteiro.h"

namespace qv::cte {

using qv::data::Variant;

TotalPesquisaCTe PaginaPesquisaCTe(const FiltroPesquisaCTe& filtro, int ambiente, qv::data::DataSet& cds, int limite,
                                   qv::core::PosicaoPagina& posicao) {
  using qv::core::ftInteger;
  using qv::core::tcIgual;
  qv::reports::TConsulta q;
  // With a number, the kind, status and dates are not read at all. Without one, a range with only
  // one end set adds no filter.
  if (filtro.numero) {
    q.SetFiltroView("NUMERO", ftInteger, tcIgual, Variant(*filtro.numero));
  } else {
    if (filtro.tipo) q.SetFiltroView("TIPOCTE", ftInteger, tcIgual, Variant(*filtro.tipo));
    if (!filtro.status.empty()) q.SetFiltroView("STATUS", qv::core::ftString, tcIgual, Variant(filtro.status));
    // A range of days reaches to the end of its last day.
    if (filtro.emissaoInicio && filtro.emissaoFim)
      q.SetFiltroView("DATAHORAEMISAO", qv::core::ftDate, qv::core::tcBetween, Variant(*filtro.emissaoInicio),
                      Variant(*filtro.emissaoFim));
  }
  // Set outside the branches, so that a search by number also stays within the company and the
  // environment.
  q.SetFiltroView("CODEMPRESA", ftInteger, tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()));
  q.SetFiltroView("AMBIENTE", ftInteger, tcIgual, Variant(ambiente));
  const auto total = q.PaginaCTe(cds, limite, posicao);
  return {total.quantidade, total.parcial};
}

std::string TextoTipoCTe(int tipo) {
  // The position is the TIPOCTE code, so the order matters and the bound 5 must follow the table's
  // size: 2 gives "Anulação", while -1 or 5 gives an empty text.
  static constexpr const char* kTipos[] = {"Normal", "Complementar", "Anulação", "Substituição", "Inutilização"};
  return tipo >= 0 && tipo < 5 ? kTipos[tipo] : std::string();
}

namespace {
// An empty status becomes a blank, which the callers can switch on. The cast to unsigned char is
// needed because toupper is undefined for negative values.
char Letra(std::string_view status) {
  return status.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(status.front())));
}
}  // namespace

std::string TextoStatusCTe(std::string_view status) {
  switch (Letra(status)) {
    case 'C': return "Cancelado";
    case 'A':
    case 'X': return "Autorizado";
    default: return "Não Processado";
  }
}

CorStatusCTe CorDoStatusCTe(std::string_view status) {
  switch (Letra(status)) {
    case 'C': return CorStatusCTe::Vermelho;
    case 'A':
    case 'X': return CorStatusCTe::Verde;
    default: return CorStatusCTe::Preto;
  }
}

std::string RecusaAlteracaoCTe(std::string_view status, int tipo) {
  switch (Letra(status)) {
    case ' ': return "Selecione um CTe ";
    case 'C': return "Este CT-e está Cancelado, não é possível realizar alterações.";
    case 'X': return "Este CT-e está Anulado, não é possível realizar alterações. ";
    case 'A':
      // An authorised document of kind 2 is itself an annulment, so it gets the annulled text that
      // 'X' gets. Letters with no case, such as 'G', allow the change.
      return tipo == 2 ? "Este CT-e está Anulado, não é possível realizar alterações. "
                       : "Este CT-e está Autorizado, não é possível realizar alterações. ";
    default: return {};
  }
}

std::string RecusaExclusaoCTe(std::string_view faturado, std::string_view status, bool consultado) {
  // Billing is tested first, so a billed document gets this reason whatever its status.
  if (faturado == "S") return "CT-e já faturado.\rExclusão não permitida.";
  switch (Letra(status)) {
    case 'C': return "CT-e já cancelado.\rExclusão não permitida.";
    case 'A': return "CT-e já autorizado\rExclusão não permitida.";
    // 'X' and 'D' mirror each other: 'X' refuses only while `consultado` is false, 'D' only once
    // it is true.
    case 'X':
      if (!consultado) return "CT-e já denegado\rExclusão não permitida.";
      return {};
    case 'D':
      if (consultado) return "CT-e já denegado\rExclusão não permitida.";
      return {};
    default: return {};
  }
}

std::int64_t NumeroDaChaveCTe(std::string_view chave) {
  if (chave.size() < 34) return 0;
  // State, year and month, CNPJ, model and series take 2+4+14+2+3 = 25 digits, so the number fills
  // positions 25 to 33, hence the minimum size of 34. "000000123" there gives 123.
  const auto numero = chave.substr(25, 9);
  if (!std::all_of(numero.begin(), numero.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  return qv::text::InteiroCampo<std::int64_t>(numero, "número do CT-e na chave");
}

std::string NumeroDocOrigemCTe(int tipo, std::string_view chaveVinculado, std::string_view chaveAnulacao,
                               std::string_view numeroSubstituto) {
  switch (tipo) {
    // A key that NumeroDaChaveCTe cannot read shows as "0" here, not as an empty text.
    case 1: return std::to_string(NumeroDaChaveCTe(chaveVinculado));
    case 2: return std::to_string(NumeroDaChaveCTe(chaveAnulacao));
    case 3: return std::string(numeroSubstituto);
    default: return {};
  }
}

}  // namespace qv::cte
