// The server side of the tax audit's pending products.
#include <algorithm>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/data/RegistroClasses.h"
#include "taxfiles/audit/AuditoriaTributos.h"

namespace qv::arquivosfiscais {

namespace {

// Reads the stored pending rows of one company whose product is in the list. An empty list returns
// at once, so no query is built around an empty IN list.
qv::core::TListaObjetos PendentesDe(const std::vector<qv::data::Variant>& produtos, std::int64_t empresa) {
  if (produtos.empty()) return {};
  auto p = qv::core::TRegistroClasses::CriaOuGenerica("TProdutoAuditoriaPendente");
  auto lista = produtos;
  p->SetFiltro("CODEMPRESA", qv::core::tcIgual, empresa);
  p->SetFiltroLista("CODIGOPRODUTO", qv::core::tcIn, qv::core::TFiltro::GeraArrayFiltro(lista, qv::data::ftInteger));
  return p->BDToList();
}

}  // namespace

// Splits the rows by LOCALIZADORETORNO, where any value but "S" counts as pending, then brings the
// stored pending rows into line. With 10 "S", 11 "N" and 12 "N", and 11 already stored, the counts
// are 3 sent, 1 received and 2 pending; only 12 is inserted and only 10 stays in `linhas`.
ResultadoPendentes AtualizaPendentes(std::vector<LinhaAuditoria>& linhas, std::int64_t empresa, qv::data::Date hoje) {
  ResultadoPendentes r;
  std::vector<qv::data::Variant> recebidos, pendentes;
  for (const auto& l : linhas) {
    ++r.enviados;
    if (l.LOCALIZADORETORNO == "S") {
      ++r.recebidos;
      recebidos.emplace_back(l.CODIGO);
    } else {
      ++r.pendentes;
      pendentes.emplace_back(l.CODIGO);
    }
  }
  try {
    // Deletions and insertions share one batch.
    qv::core::EmLote("TProdutoAuditoriaPendente", [&] {
      for (const auto& p : PendentesDe(recebidos, empresa)) p->Apagar();
      const auto existentes = PendentesDe(pendentes, empresa);
      for (const auto& codigo : pendentes) {
        const bool tem = std::any_of(existentes.begin(), existentes.end(), [&](const auto& e) {
          return e->GetCampo("CODIGOPRODUTO").AsInt64() == codigo.AsInt64();
        });
        // A product already pending keeps its row, and so its first DATACONSULTA.
        if (tem) continue;
        auto novo = qv::core::TRegistroClasses::CriaOuGenerica("TProdutoAuditoriaPendente");
        novo->SetCampo("CODIGOPRODUTO", codigo);
        novo->SetCampo("CODEMPRESA", empresa);
        novo->SetCampo("DATACONSULTA", hoje);
        novo->Insere();
      }
    }, "O servidor não gravou os pendentes.");
  } catch (const std::exception& e) {
    // Returning here leaves `linhas` whole; the counters are already filled.
    r.gravou = false;
    r.erro = e.what();
    return r;
  }
  // Runs only after the batch succeeded, because it drops the pending rows from the caller's list.
  linhas.erase(std::remove_if(linhas.begin(), linhas.end(), [](const auto& l) { return l.LOCALIZADORETORNO != "S"; }),
               linhas.end());
  return r;
}

}  // namespace qv::arquivosfiscais
