/*
 * Reads, numbers and saves a CT-e together with the tree of records under it. A read fills the
 * flat lists in one request. An edit goes the other way: the preencheItensOld methods first keep
 * the loaded rows in ItensOldCte, then the preencheItens methods turn the grids into items and
 * hand the matching old ones over with AddItemOld, and Insere or Atualiza writes the lot. The
 * waterway part is nested, vessel over barges and containers, container over documents and seals,
 * and there CONTROLE ties a document or seal to its container until keys link them.
 */
#include "fiscal/cte/registro/Cte.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/data/GatewaySQL.h"
#include "core/data/ItensGrade.h"
#include "core/data/RegistroClasses.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"

namespace qv::cte {

using qv::core::TClasseBase;
using qv::data::Variant;

namespace {

// The lists read after every read, in reading order, with their item class.
struct ListaCte {
  const char* classe;
  TListaObjetos TCte::*lista;
};
constexpr ListaCte kListas[] = {{"TCTeNf", &TCte::ListNfCte},
                                {"TCTeNFe", &TCte::ListNfeCte},
                                {"TCTeDespesa", &TCte::ListDespesaCte},
                                {"TCTeNFOutros", &TCte::ListNfoutrosCte},
                                {"TCTeDocumentosAnteriores", &TCte::ListDocAnteriores},
                                {"TCTeInfoContribuinte", &TCte::ListInfContribuinte},
                                {"TCTeQuantidadeCarga", &TCte::ListQuantidadeCargaCte}};

std::int64_t Codigo(const TClasseBase& o) { return o.GetCampo("CODIGO").TryInt64().value_or(0); }
// A CONTROLE with no integer value counts as 0, so two records without one match each other.
bool MesmoControle(const TClasseBase& a, const TClasseBase& b) {
  return a.GetCampo("CONTROLE").TryInt64().value_or(0) == b.GetCampo("CONTROLE").TryInt64().value_or(0);
}
// Judged by the first element alone, so a list must hold one class; an empty list belongs to none
// and is passed over.
bool DaClasse(const TListaObjetos& lista, std::string_view classe) {
  return !lista.empty() && lista.front() && lista.front()->NomeClasse() == classe;
}
using qv::core::ChaveSeFalta;
// Keeps a link that is already there, so a loaded row stays tied to its stored parent. The owner
// needs its CODIGO before this runs, hence the ChaveSeFalta call ahead of it in the callers.
void LigaSeFalta(TClasseBase& item, std::string_view ligacao, const TClasseBase& dono) {
  if (item.GetCampo(ligacao).TryInt64().value_or(0) == 0) item.SetCampo(ligacao, dono.GetCampo("CODIGO"));
}

constexpr std::string_view kBalsa = "TCTeAquaviarioBalsa", kContainer = "TCTeAquaviarioContainer",
                           kDocumento = "TCTeAquaviarioContainerDoc", kLacre = "TCTeAquaviarioContainerLacre";


}  // namespace

TCte::TCte() : TClasseBase("TCte") {}

void TCte::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  const Variant codigo = GetCampo("CODIGO");
  std::vector<std::pair<std::string_view, TListaObjetos*>> listas;
  for (const auto& l : kListas) listas.emplace_back(l.classe, &(this->*l.lista));
  const bool aquaviario = GetCampo("MODAL").TryInt64().value_or(0) == 3;
  // emplace() comes before the address is taken: it gives the optional a value, even if no row
  // comes back, and the pointer must reach that new list. With MODAL 3 and TIPOSERVICO 3 the
  // request carries 7 + 2 + 3 = 12 lists.
  auto aqua = [&](const char* classe, std::optional<TListaObjetos>& lista) {
    lista.emplace();
    listas.emplace_back(classe, &*lista);
  };
  if (aquaviario) {
    aqua("TCTeAquaviario", ListModalAquaviario);
    aqua("TCTeAquaviarioBalsa", ListModalAquaviariobalsa);
    if (GetCampo("TIPOSERVICO").TryInt64().value_or(0) == 3) {
      aqua("TCTeAquaviarioContainer", ListModalAquaviariodetConteiner);
      aqua("TCTeAquaviarioContainerDoc", ListModalAquaviariodetConteinerDoc);
      aqua("TCTeAquaviarioContainerLacre", ListModalAquaviariodetConteinerLacre);
    }
  }
  qv::core::LeListasEmUmPedido(listas, "CODCTE", codigo);
}

void TCte::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  const auto empresa = qv::core::EmpresaLogada();
  SetCampo("CODEMPRESA", Variant(empresa));
  TClasseBase emp("TEmpresa");
  SetCampo("CODMUNENV", emp.Read(std::to_string(empresa)) ? emp.GetCampo("CODMUNICIPIO") : Variant(0));
  SetCampo("MODELO", Variant(kModelo));
}

void TCte::AntesDePesquisar() {
  TClasseBase::AntesDePesquisar();
  SetFiltro("AMBIENTE", qv::core::tcIgual, Variant(qv::reports::TConsulta::Ambiente(qv::reports::adCTe)), {}, true);
}

void TCte::Insere(std::string_view, std::string_view) {
  TClasseBase::Insere("CODIGO", "CODCTE");
  // The database gives the next free number when another workstation took this one first (or a
  // voided number holds it): the object takes the number its row got, which the document is sent
  // under.
  const auto codigo = GetCampo("CODIGO").TryInt64().value_or(0);
  auto* dao = qv::core::TDAOConexao::Instancia();
  if (codigo <= 0 || !dao) return;
  qv::data::DataSet ds;
  dao->SQLOpenExecute("SELECT cte_cd_nct FROM cte WHERE cte_cd_cte = " + std::to_string(codigo), ds, NomeClasse());
  if (!ds.IsEmpty()) SetCampo("NUMERO", ds.Fields(0).Value());
}
void TCte::Atualiza(std::string_view, std::string_view) { TClasseBase::Atualiza("CODIGO", "CODCTE"); }

// An empty answer from `ultimo` counts as nothing used yet: series 5 gives {5, 1}, and -1 becomes
// series 1. With series 3 at 999999999 the call repeats for series 4, and a last number of 7 there
// gives {4, 8}.
std::vector<int> SerieNumeroSeguinte(std::vector<int> (qv::reports::TConsulta::*ultimo)(int), int pSerie) {
  qv::reports::TConsulta consulta;
  const auto r = (consulta.*ultimo)(pSerie);
  const int serie = r.size() > 0 ? r[0] : std::max(pSerie, 1);
  const int numero = r.size() > 1 ? r[1] : 0;
  if (numero < 999999999) return {serie, numero + 1};
  return SerieNumeroSeguinte(ultimo, serie + 1);
}

// Only a proposal: two workstations can be given the same number, and Insere then picks up the one
// the row really got.
std::vector<int> TCte::GeraSerieNumero(int pSerie) {
  return SerieNumeroSeguinte(&qv::reports::TConsulta::GetNumeroCte, pSerie);
}

std::int64_t TCte::RodaGenerator() {
  // Cleared first because ChaveSeFalta is for a record without a key; a record that already had
  // one gets another.
  SetCampo("CODIGO", Variant(0));
  ChaveSeFalta(*this);
  return Codigo(*this);
}

std::unique_ptr<TCte> TCte::Clone() const {
  auto copia = std::make_unique<TCte>();
  for (const auto& c : Campos()) copia->SetCampo(c.NomeCampo(), GetCampo(c.NomeCampo()));
  return copia;
}

// Adds to what earlier calls left, so ItensOldCte mixes the classes of several grids;
// preencheItens picks its own out by class name.
void TCte::preencheItensOld(std::string_view classe, qv::data::DataSet& cds) {
  qv::core::ItensOldDaGrade(classe, cds, ItensOldCte);
}

void TCte::preencheItens(std::string_view classe, qv::data::DataSet& cds) {
  // A class takes part in the comparison only when its grid is passed here, so a grid whose rows
  // were all removed must still be passed for the save to see its old rows.
  for (const auto& o : ItensOldCte)
    if (o->NomeClasse() == classe) AddItemOld(o);
  qv::core::ItensDaGrade(*this, classe, cds, "CODCTE", "Erro no preenchimento do Ct-e");
}

void TCte::preencheItensOldAquaviario(qv::data::DataSet& cds, const std::vector<TListaObjetos>& listas) {
  TListaObjetos navios;
  qv::core::ItensOldDaGrade("TCTeAquaviario", cds, navios);
  for (const auto& n : navios) {
    // All the lists go along with each one, so a container finds its documents and seals wherever
    // they stand in `listas`.
    if (auto* navio = dynamic_cast<TCTeAquaviario*>(n.get()))
      for (const auto& l : listas) navio->preencheItensOldCTeAquaviario(l, listas);
    ItensOldCte.push_back(n);
  }
}

void TCte::preencheItensAquaviario(std::string_view classe, qv::data::DataSet& cds,
                                   const std::vector<TListaObjetos>& listas) {
  TListaObjetos antigos;
  for (const auto& o : ItensOldCte)
    if (dynamic_cast<TCTeAquaviario*>(o.get())) {
      AddItemOld(o);
      antigos.push_back(o);
    }
  // 0 means the CT-e has no key yet, and the vessels are then left without CODCTE.
  const std::int64_t codigo = Codigo(*this);
  // The controls must come back on however the loop ends, which is why the catch below enables
  // them before rethrowing.
  cds.DisableControls();
  try {
    for (cds.First(); !cds.Eof(); cds.Next()) {
      std::shared_ptr<TClasseBase> item = qv::core::TRegistroClasses::CriaOuGenerica(classe);
      auto* navio = dynamic_cast<TCTeAquaviario*>(item.get());
      if (!navio) continue;
      navio->ClientDatasetToObjeto(cds);
      if (codigo > 0) navio->SetCampo("CODCTE", Variant(codigo));
      navio->SetpCampoLigacaoMaster("CODIGO");
      navio->SetpCampoLigacaoItens("CODCTEAQUA");
      // The loaded barges and containers become this vessel's old items; the loaded documents and
      // seals wait for the container of their CONTROLE.
      TListaObjetos cargas;
      for (const auto& o : antigos)
        for (const auto& filho : static_cast<TCTeAquaviario&>(*o).ItensOldCTeAquaviario) {
          if (auto* c = dynamic_cast<TCTeAquaviarioContainer*>(filho.get()))
            cargas.insert(cargas.end(), c->ItensOldCTeAquaviarioContainer.begin(),
                          c->ItensOldCTeAquaviarioContainer.end());
          navio->AddItemOld(filho);
        }
      for (const auto& l : listas) {
        if (DaClasse(l, kBalsa)) navio->preencheItensBalsa(l);
        else if (DaClasse(l, kContainer)) navio->preencheItensContainer(l, cargas, listas);
      }
      // Checked before AddItem, so a refused vessel never becomes an item of the CT-e.
      qv::core::ValidaItem(*navio, "Erro no preenchimento do CTE-e");
      AddItem(item);
    }
  } catch (...) {
    cds.EnableControls();
    throw;
  }
  cds.EnableControls();
}

TCteInutilizado::TCteInutilizado() : TClasseBase("TCteInutilizado") {}

TCTeAquaviario::TCTeAquaviario() : TClasseBase("TCTeAquaviario") {}

void TCTeAquaviario::preencheItensOldCTeAquaviario(const TListaObjetos& lista, const std::vector<TListaObjetos>& listas) {
  for (const auto& o : lista) {
    if (o->NomeClasse() == kContainer)
      if (auto* c = dynamic_cast<TCTeAquaviarioContainer*>(o.get()))
        for (const auto& l : listas) c->preencheItensOldAquaviarioContainer(l);
    if (o->NomeClasse() == kBalsa || o->NomeClasse() == kContainer) ItensOldCTeAquaviario.push_back(o);
  }
}

void TCTeAquaviario::preencheItensBalsa(const TListaObjetos& balsas) {
  for (const auto& b : balsas) {
    ChaveSeFalta(*this);
    LigaSeFalta(*b, "CODCTEAQUA", *this);
    AddItem(b);
  }
}

void TCTeAquaviario::preencheItensContainer(const TListaObjetos& containers, const TListaObjetos& antigos,
                                            const std::vector<TListaObjetos>& listas) {
  for (const auto& o : containers) {
    auto* c = dynamic_cast<TCTeAquaviarioContainer*>(o.get());
    if (!c) continue;
    ChaveSeFalta(*this);
    LigaSeFalta(*c, "CODCTEAQUA", *this);
    c->SetpCampoLigacaoMaster("CODIGO");
    c->SetpCampoLigacaoItens("CODCTEAQUACONTAINER");
    // An old document of CONTROLE 2 goes to no one here when container 2 has left the grid; it is
    // deleted through the old container's AntesDeApagar instead.
    for (const auto& a : antigos)
      if (MesmoControle(*a, *c)) c->AddItemOld(a);
    for (const auto& l : listas) {
      if (DaClasse(l, kLacre)) c->preencheItensCTeAquaviarioContainerLacre(l);
      else if (DaClasse(l, kDocumento)) c->preencheItensCTeAquaviarioContainerDoc(l);
    }
    AddItem(o);
  }
}

void TCTeAquaviario::AntesDeApagar() {
  TClasseBase::AntesDeApagar();
  // Walks only the old items, so the loaded tree must have been built by
  // preencheItensOldAquaviario; a container among them removes its own documents and seals in
  // turn.
  for (const auto& o : ItensOldCTeAquaviario) o->Apagar();
}

TCTeAquaviarioContainer::TCTeAquaviarioContainer() : TClasseBase("TCTeAquaviarioContainer") {}

void TCTeAquaviarioContainer::preencheItensOldAquaviarioContainer(const TListaObjetos& lista) {
  for (const auto& o : lista)
    if ((o->NomeClasse() == kDocumento || o->NomeClasse() == kLacre) && MesmoControle(*o, *this))
      ItensOldCTeAquaviarioContainer.push_back(o);
}

void TCTeAquaviarioContainer::preencheItensCTeAquaviarioContainerDoc(const TListaObjetos& documentos) {
  for (const auto& d : documentos) {
    // A document whose CONTROLE no container has is never added as an item and so is not stored.
    if (!MesmoControle(*d, *this)) continue;
    ChaveSeFalta(*this);
    LigaSeFalta(*d, "CODCTEAQUACONTAINER", *this);
    AddItem(d);
  }
}

void TCTeAquaviarioContainer::preencheItensCTeAquaviarioContainerLacre(const TListaObjetos& lacres) {
  // Seals are tied by the same two fields, CONTROLE and CODCTEAQUACONTAINER, so the document code
  // serves them unchanged.
  preencheItensCTeAquaviarioContainerDoc(lacres);
}

void TCTeAquaviarioContainer::AntesDeApagar() {
  TClasseBase::AntesDeApagar();
  for (const auto& o : ItensOldCTeAquaviarioContainer) o->Apagar();
}

}  // namespace qv::cte
