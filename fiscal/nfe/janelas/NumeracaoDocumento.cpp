/*
 * Tells, for each kind of fiscal document, which number comes next in a series and whether a
 * number is already taken. A registry maps the kind's code to an object behind one interface: kind
 * 0 has a class of its own, while kinds 1 to 4 share a class driven by a row of kTipos. The
 * registry fills itself on first use, and a mutex guards every later lookup or replacement.
 * Callers receive a raw pointer that stays owned by the registry's shared_ptr.
 */
#include "fiscal/nfe/janelas/NumeracaoDocumento.h"

#include "core/data/ClasseBase.h"
#include "core/net/Sessao.h"
#include "fiscal/cte/registro/Cte.h"
#include "fiscal/cte/registro/CteOS.h"
#include "fiscal/nfe/registro/NFe.h"
#include "fiscal/services/nfse/NFSe.h"
#include "reports/Consulta.h"

#include <algorithm>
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
    // An issued note settles the answer, so the voided numbers are queried only when no note has
    // this one.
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

// The other kinds, each numbered by its own records and voided numbers of its environment.
struct Classe {
  const char* nome;
  const char* serie;
  const char* numero;
};
struct TipoDocumento {
  int tipo;
  qv::reports::TAmbienteDocumento ambiente;
  // The result is read by position: the series first, then the last number used in it.
  qv::reports::TResultArrayInteger (qv::reports::TConsulta::*ultimo)(int);
  Classe emitida;
  Classe inutilizada;  // nome null: the kind voids no numbers here
  // The kind's own rule for the next number (a full series goes on in the next); null: last + 1.
  std::vector<int> (*gera)(int) = nullptr;
};
using qv::reports::TAmbienteDocumento;
using qv::reports::TConsulta;
// The MDF-e row has neither a voided class nor a rule of its own, so it takes both fallbacks of
// NumeracaoTipo.
const TipoDocumento kTipos[] = {
    {1, TAmbienteDocumento::adNFSe, &TConsulta::GetNumeroNFSe, {"TNFSe", "SERIE", "NUMERO"},
     {"TNFSeInutilizada", "SERIE", "NUMERO"}, &qv::servicos::TNFSe::GeraSerieNumero},
    {2, TAmbienteDocumento::adCTe, &TConsulta::GetNumeroCte, {"TCte", "SERIE", "NUMERO"},
     {"TCteInutilizado", "SERIECTE", "CODIGOCTE"}, &qv::cte::TCte::GeraSerieNumero},
    {3, TAmbienteDocumento::adMDFe, &TConsulta::GetNumeroSerieMDFe, {"TMDFe", "SERIE", "NUMERO"}, {nullptr, "", ""}},
    {4, TAmbienteDocumento::adCTeOS, &TConsulta::GetNumeroCTeOS, {"TCTeOS", "SERIE", "NUMERO"},
     {"TCTeOSInutilizado", "SERIECTE", "CODCTEOS"}, &qv::cte::TCTeOS::GeraSerieNumero},
};

class NumeracaoTipo : public INumeracaoDocumento {
 public:
  explicit NumeracaoTipo(const TipoDocumento& t) : t_(t) {}
  std::vector<int> GeraSerieNumero(int pSerie) override {
    if (t_.gera) return t_.gera(pSerie);
    TConsulta consulta;
    const auto r = (consulta.*t_.ultimo)(pSerie);
    // With last number 41 in series 1 this gives {1, 42}. An empty result keeps the requested
    // series, a negative one becoming 0, and starts at 1.
    const int serie = r.size() > 0 ? r[0] : std::max(pSerie, 0);
    return {serie, (r.size() > 1 ? r[1] : 0) + 1};
  }
  bool NumeroEmUso(int pSerie, int pNumero) override {
    // The null test comes first because Existe builds its query from the class name.
    return Existe(t_.emitida, pSerie, pNumero) || (t_.inutilizada.nome && Existe(t_.inutilizada, pSerie, pNumero));
  }

 private:
  bool Existe(const Classe& c, int pSerie, int pNumero) const {
    qv::core::TClasseBase registro(c.nome);
    registro.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()), {}, true);
    registro.SetFiltro("AMBIENTE", qv::core::tcIgual, Variant(TConsulta::Ambiente(t_.ambiente)), {}, true);
    registro.SetFiltro(c.serie, qv::core::tcIgual, Variant(pSerie), {}, true);
    registro.SetFiltro(c.numero, qv::core::tcIgual, Variant(pNumero), {}, true);
    return !registro.BDToList().empty();
  }
  // A reference is enough: the rows of kTipos have static storage and outlive the registry's
  // objects.
  const TipoDocumento& t_;
};

struct Registro {
  Registro() {
    porTipo.emplace(0, std::make_shared<NumeracaoNFe>());
    for (const auto& t : kTipos) porTipo.emplace(t.tipo, std::make_shared<NumeracaoTipo>(t));
  }
  std::mutex m;
  std::map<int, std::shared_ptr<INumeracaoDocumento>> porTipo;
};

Registro& Numeracoes() {
  // Built once, on the first call; the language makes that initialization thread-safe, so the
  // mutex is needed only for the map afterwards.
  static Registro r;
  return r;
}

}  // namespace

void RegistraNumeracaoDocumento(int pTipo, std::shared_ptr<INumeracaoDocumento> n) {
  auto& r = Numeracoes();
  std::lock_guard l(r.m);
  // Replaces the entry made from kTipos or adds a new kind; the registry gives up its share of the
  // object it held before.
  r.porTipo[pTipo] = std::move(n);
}

INumeracaoDocumento* NumeracaoDocumento(int pTipo) {
  auto& r = Numeracoes();
  std::lock_guard l(r.m);
  auto it = r.porTipo.find(pTipo);
  return it == r.porTipo.end() ? nullptr : it->second.get();
}

}  // namespace qv::nfe
