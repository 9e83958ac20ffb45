/*
 * Ties a bill and its TDoccobCte rows to the generic persistence of TClasseBase. The hooks add the
 * session's user on insert and its company on search, and reload the rows after a read.
 * RegistraClassesDoccob makes both classes known by name.
 */
#include "fiscal/services/doccob/Doccob.h"

#include "core/data/RegistroClasses.h"
#include "core/net/Sessao.h"

namespace qv::doccob {

using qv::core::TClasseBase;
using qv::data::Variant;

TDoccob::TDoccob() : TClasseBase("TDoccob") {}

void TDoccob::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  // Without a session, or with a user id of 0, USUARIO is left as it was.
  if (const auto* s = qv::core::Sessao(); s && s->IDUsuario() > 0) SetCampo("USUARIO", Variant(s->IDUsuario()));
}

void TDoccob::AntesDePesquisar() {
  TClasseBase::AntesDePesquisar();
  if (const auto* s = qv::core::Sessao(); s && s->IDEmpresa() > 0)
    SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(s->IDEmpresa()));
}

void TDoccob::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  LimpaItens();
  LimpaItensOld();
  // The search runs once per pass, so the current list and the old one are filled from separate
  // results.
  for (int vez = 0; vez < 2; ++vez) {
    TClasseBase busca("TDoccobCte");
    busca.SetFiltro("CODDOCCOB", qv::core::tcIgual, GetCampo("CODIGO"));
    for (auto& item : busca.BDToList()) vez == 0 ? AddItem(item) : AddItemOld(item);
  }
}

void TDoccob::Insere(std::string_view, std::string_view) { TClasseBase::Insere("CODIGO", "CODDOCCOB"); }

void TDoccob::Atualiza(std::string_view, std::string_view) { TClasseBase::Atualiza("CODIGO", "CODDOCCOB"); }

TDoccobCte::TDoccobCte() : TClasseBase("TDoccobCte") {}

void RegistraClassesDoccob() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TDoccob>("TDoccob");
  TRegistroClasses::Registra<TDoccobCte>("TDoccobCte");
}

}  // namespace qv::doccob
