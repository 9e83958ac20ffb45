/*
 * Limits route searches to the logged company and explains why a route cannot be deleted.
 * MotivoNaoExclusao looks for persons first and for orders only when it finds no person; an empty
 * text means neither was found. It deletes nothing itself, so the caller has to ask it before
 * deleting.
 */
#include "fleet/records/Rota.h"

#include "core/data/ClasseDeCima.h"
#include "core/net/Sessao.h"
#include "fleet/records/Frota.h"
#include "stock/PapeisPedido.h"

namespace qv::frota {

using qv::core::TClasseBase;
using qv::data::Variant;

TRota::TRota() : TClasseBase("TRota") {}

void TRota::AntesDePesquisar() {
  TClasseBase::AntesDePesquisar();
  // Without a session, or with company 0, no company filter is added here.
  if (const auto* s = qv::core::Sessao(); s && s->IDEmpresa() > 0)
    SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(s->IDEmpresa()));
}

namespace rota {

std::string MotivoNaoExclusao(std::int64_t codigoRota) {
  // The plain person record: the person register's class lists active persons only, and an
  // inactive person naming the route still holds it.
  TClasseBase pessoas("TPessoa");
  pessoas.SetFiltro("CODROTA", qv::core::tcIgual, Variant(codigoRota), {}, true);
  const auto lista = pessoas.BDToList();
  if (!lista.empty()) {
    std::string nomes;
    int n = 0;
    for (const auto& p : lista) {
      // The fifth person ends the listing: with six persons the text says 6, names four and closes
      // with ETC, while exactly four are all named without it.
      if (++n > 4) {
        nomes += "\nETC...";
        break;
      }
      nomes += "\nCod: " + p->GetCampo("CODIGOEXTERNO").AsString() + " - " + p->GetCampo("NOME").AsString();
    }
    return "Existe(m) " + std::to_string(lista.size()) + " pessoa(s) com a rota informada." + nomes +
           "\nExclusão não permitida";
  }
  auto pedidos = qv::core::TClasseDeCima<qv::estoque::PapelPedido>::Cria();
  pedidos->SetFiltro("CODROTA", qv::core::tcIgual, Variant(codigoRota), {}, true);
  const auto comRota = pedidos->BDToList();
  if (!comRota.empty())
    return "Existe(m) " + std::to_string(comRota.size()) + " pedido(s) com a rota informada. Exclusão não permitida!";
  return {};
}

}  // namespace rota

}  // namespace qv::frota
