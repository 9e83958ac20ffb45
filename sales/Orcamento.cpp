/*
 * Loads, saves and searches quotations and ties each to the order made from it. A header's CODIGO
 * is matched by CODIGOORCAMENTO in its items, and reading, filling and saving all rely on that
 * pair. CapturaOrcamento and ReabreOrcamentosDoPedido undo one another: both change STATUS and
 * CODPEDIDO together on a freshly read quotation and save it through Atualiza. Searches and
 * insertions take the company from the active session.
 */
#include "sales/Orcamento.h"

#include <memory>
#include <string>

#include "core/data/RegistroClasses.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "sales/ItensVenda.h"

namespace qv::vendas {

using qv::core::TClasseBase;
using qv::data::Variant;

TOrcamento::TOrcamento() : TClasseBase("TOrcamento") {}

void TOrcamento::preencheItens(std::string_view classeItem, qv::data::DataSet& cds) {
  PreencheItensVenda(*this, classeItem, cds, "CODIGOORCAMENTO", "Erro no preenchimento do Orçamento");
}

void TOrcamento::preencheItensOld(std::string_view classeItem, qv::data::DataSet& cds) {
  PreencheItensOldVenda(*this, classeItem, cds);
}

int TOrcamento::GetNumeroOrcamento() { return qv::reports::TConsulta().GetNumeroOrcamento(); }

// The base class goes first, and the item filter then uses the header's CODIGO. The list is
// emptied before the query, so a query that fails leaves no items from an earlier read.
void TOrcamento::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  listItem_.clear();
  TClasseBase itens("TOrcamentoItem");
  itens.SetFiltro("CODIGOORCAMENTO", qv::core::tcIgual, GetCampo("CODIGO"), {}, true);
  listItem_ = itens.BDToList();
}

void TOrcamento::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  const auto& s = qv::core::SessaoAtiva();
  SetCampo("CODEMPRESA", s.IDEmpresa());
  SetCampo("USUARIO", s.IDUsuario());
  // A number the window did not take comes from the server's counter.
  if (GetCampo("NUMEROORCAMENTO").TryInt64().value_or(0) <= 0) SetCampo("NUMEROORCAMENTO", GetNumeroOrcamento());
}

// The arguments are ignored here and in Atualiza: the link fields are fixed, so a caller that
// passes none still gets the items bound to their header.
void TOrcamento::Insere(std::string_view, std::string_view) { TClasseBase::Insere("CODIGO", "CODIGOORCAMENTO"); }

void TOrcamento::Atualiza(std::string_view, std::string_view) { TClasseBase::Atualiza("CODIGO", "CODIGOORCAMENTO"); }

namespace {

void FiltraOrcamentos(const FiltroOrcamento& filtro, qv::reports::TConsulta& q) {
  using qv::core::tcIgual;
  q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()));
  // With numero 15 and status 'A' both set, only company and number reach the view, so quotation
  // 15 is found even when captured.
  if (filtro.numero) {
    q.SetFiltroView("NUMEROORCAMENTO", qv::core::ftInteger, tcIgual, Variant(*filtro.numero));
  } else if (!filtro.destinatario.empty()) {
    q.SetFiltroView("NOMEDESTINATARIO", qv::core::ftString, qv::core::tcLike, Variant(filtro.destinatario));
  } else {
    if (filtro.status) q.SetFiltroView("STATUSORCAMENTO", qv::core::ftString, tcIgual, Variant(std::string(1, filtro.status)));
    // A range counts only with both ends given; a single date is ignored.
    if (filtro.emissaoInicio && filtro.emissaoFim)
      q.SetFiltroView("DATAEMISSAO", qv::core::ftDate, qv::core::tcBetween, Variant(*filtro.emissaoInicio),
                      Variant(*filtro.emissaoFim));
  }
}

}  // namespace

void PesquisaOrcamentos(const FiltroOrcamento& filtro, qv::data::DataSet& cds) {
  qv::reports::TConsulta q;
  FiltraOrcamentos(filtro, q);
  if (cds.Active()) cds.EmptyDataSet();
  q.pesquisaOrcamento(cds);
  cds.Last();
}

TotalOrcamentos PaginaOrcamentos(const FiltroOrcamento& filtro, qv::data::DataSet& cds, int limite,
                                 qv::core::PosicaoPagina& posicao) {
  qv::reports::TConsulta q;
  FiltraOrcamentos(filtro, q);
  const auto total = q.PaginaOrcamento(cds, limite, posicao);
  return {total.quantidade, total.parcial};
}

void CapturaOrcamento(std::int64_t orcamento, std::int64_t pedido) {
  TOrcamento o;
  if (orcamento <= 0 || !o.Read(std::to_string(orcamento))) return;
  o.SetCampo("STATUS", "C");
  o.SetCampo("CODPEDIDO", pedido);
  o.Atualiza();
}

void ReabreOrcamentosDoPedido(std::int64_t pedido) {
  // Reopened quotations hold CODPEDIDO 0, so a call with 0 would otherwise match them and write
  // them again.
  if (pedido <= 0) return;
  TClasseBase busca("TOrcamento");
  busca.SetFiltro("CODPEDIDO", qv::core::tcIgual, Variant(pedido), {}, true);
  for (const auto& o : busca.BDToList()) {
    // Each key found is read into a TOrcamento so that its own Atualiza does the write. One that
    // can no longer be read is skipped and the rest go on.
    TOrcamento reaberto;
    if (!reaberto.Read(o->GetCampo("CODIGO").AsString())) continue;
    reaberto.SetCampo("STATUS", "A");
    reaberto.SetCampo("CODPEDIDO", 0);
    reaberto.Atualiza();
  }
}

void RegistraClassesOrcamento() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TOrcamento>("TOrcamento");
  if (!TRegistroClasses::Registrada("TOrcamentoItem"))
    TRegistroClasses::Registra("TOrcamentoItem", [] { return std::make_unique<TClasseBase>("TOrcamentoItem"); });
}

}  // namespace qv::vendas
