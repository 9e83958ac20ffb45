/*
 * Turns a filled Lancamento into an account movement, finds and reverses a document's movements,
 * and settles a record's STATUS after a save. Lanca writes TIPODOCUMENTO and CODDOCUMENTO, the
 * same pair EstornaMovimentos later filters on, so a posting can be reversed only under the kind
 * and code it was made with.
 */
#include "finance/receber/Lancamento.h"

#include <algorithm>

#include "core/data/Filtro.h"
#include "core/net/Sessao.h"
#include "finance/ContaMovimento.h"
#include "finance/Estorno.h"

namespace qv::finance::receber {

void Lanca(const Lancamento& l) {
  TContaMovimento m;
  m.SetCampo("CODCONTA", l.conta);
  m.SetCampo("TIPO", l.tipo);
  m.SetCampo("VALOR", l.valor);
  // A date left unset posts the movement today.
  m.SetCampo("DATA", l.data.IsZero() ? qv::data::Date::Hoje() : l.data);
  m.SetCampo("DESCRICAO", l.descricao);
  m.SetCampo("TIPODOCUMENTO", l.tipoDocumento);
  m.SetCampo("CODDOCUMENTO", l.codDocumento);
  m.SetCampo("CODPLANOCONTAS", l.planoContas);
  m.SetCampo("CODCENTROCUSTO", l.centroCusto);
  m.Insere();
}

int EstornaMovimentos(const char* tipoDocumento, std::int64_t codDocumento) {
  TContaMovimento filtro;
  filtro.SetFiltro("TIPODOCUMENTO", qv::core::tcIgual, tipoDocumento);
  filtro.SetFiltro("CODDOCUMENTO", qv::core::tcIgual, qv::core::Variant(codDocumento));
  filtro.SetFiltro("ESTORNADO", qv::core::tcIgual, "N");
  auto vivos = filtro.BDToList();
  // Ascending CODIGO fixes the order of the reversals, whatever order the list came in.
  std::sort(vivos.begin(), vivos.end(), [](const auto& a, const auto& b) {
    return a->GetCampo("CODIGO").AsInt64() < b->GetCampo("CODIGO").AsInt64();
  });
  int n = 0;
  for (auto& o : vivos) {
    auto* m = dynamic_cast<TContaMovimento*>(o.get());
    if (!m || m->GetCampo("CODIGO").AsInt64() <= 0) continue;
    TEstorno::MarcaEContrapoe(*m);
    ++n;
  }
  return n;
}

void ConsomeTransicao(qv::core::TClasseBase& registro) {
  // A record without a STATUS field is left as it is.
  if (auto* c = registro.CampoByName("STATUS")) c->SetValorOld(c->Valor());
}


}  // namespace qv::finance::receber
