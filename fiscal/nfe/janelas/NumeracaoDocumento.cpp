#include "fiscal/nfe/janelas/NumeracaoDocumento.h"

#include "core/data/ClasseBase.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/registro/NFe.h"
#include "reports/Consulta.h"

#include <map>
#include <mutex>

namespace qv::nfe {

namespace {

using qv::data::Variant;

class NumeracaoNFe : public INumeracaoDocumento {
 public:
  std::vector<int> GeraSerieNumero(int pSerie) override { return TNFe::GeraSerieNumero(pSerie); }
  // Among the company's notes and voided numbers of its NF-e environment, as the numbering counts.
  bool NumeroEmUso(int pSerie, int pNumero) override {
    const Variant empresa(qv::core::SessaoAtiva().IDEmpresa());
    TNFe nota;
    nota.SetFiltro("CODEMPRESA", qv::core::tcIgual, empresa, {}, true);
    nota.SetFiltro("SERIENOTA", qv::core::tcIgual, Variant(pSerie), {}, true);
    nota.SetFiltro("NUMERONFE", qv::core::tcIgual, Variant(pNumero), {}, true);
    if (!nota.BDToList().empty()) return true;
    qv::core::TClasseBase inutilizada("TNFeInutilizada");
    inutilizada.SetFiltro("CODEMPRESA", qv::core::tcIgual, empresa, {}, true);
    inutilizada.SetFiltro("AMBIENTE", qv::core::tcIgual,
                          Variant(qv::reports::TConsulta::Ambiente(qv::reports::adNFe)), {}, true);
    inutilizada.SetFiltro("SERIE", qv::core::tcIgual, Variant(pSerie), {}, true);
    inutilizada.SetFiltro("NUMERONFE", qv::core::tcIgual, Variant(pNumero), {}, true);
    return !inutilizada.BDToList().empty();
  }
};

struct Registro {
  std::mutex m;
  std::map<int, std::shared_ptr<INumeracaoDocumento>> porTipo{{0, std::make_shared<NumeracaoNFe>()}};
};

Registro& Numeracoes() {
  static Registro r;
  return r;
}

}  // namespace

void RegistraNumeracaoDocumento(int pTipo, std::shared_ptr<INumeracaoDocumento> n) {
  auto& r = Numeracoes();
  std::lock_guard l(r.m);
  r.porTipo[pTipo] = std::move(n);
}

INumeracaoDocumento* NumeracaoDocumento(int pTipo) {
  auto& r = Numeracoes();
  std::lock_guard l(r.m);
  auto it = r.porTipo.find(pTipo);
  return it == r.porTipo.end() ? nullptr : it->second.get();
}

}  // namespace qv::nfe
