/*
 * Loads a cargo manifest with its lists and turns the flat item grids back into a tree of parents
 * and children for saving. The snapshot calls have to come first: they fill ItensOldMDFe, from
 * which the preencheItens calls pick the old items of their class before adding the rebuilt ones.
 * Parents and children find each other by class and control number, as kFamilias lays down, and
 * only then receive keys and link fields. RegistraClassesMDFe has to run before a parent grid is
 * saved, because parents are created by class name through the registry.
 */
#include "fiscal/mdfe/registro/MDFe.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/base/Erros.h"
#include "core/data/ItensGrade.h"
#include "core/data/RegistroClasses.h"
#include "core/net/Sessao.h"
#include "fiscal/cte/registro/Cte.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"

namespace qv::mdfe {

using qv::core::TClasseBase;
using qv::data::Variant;

namespace {

constexpr std::string_view kCte = "TMDFeCTe", kUnidade = "TMDFeCTeInfUnidadeTransp",
                           kLacre = "TMDFeCTeLacreUnidadeTransp", kPerigoso = "TMDFeCTeDadosProdPerigosos",
                           kSeguro = "TMDFeSeguro", kAverbacao = "TMDFeSeguroAverbacao",
                           kPagamento = "TMDFeFormaPagamentoFrete", kComponente = "TMDFeFormaPagamentoFreteComponente",
                           kPrazo = "TMDFeFormaPagamentoFretePrazo";

// The parents of the tree: their children's classes, the field the children carry the parent's key
// in, the field of the parent that the children's CONTROLE repeats, and what a child filled
// straight from a grid reports when it fails its validation.
struct Familia {
  std::string_view classe;
  std::string_view ligacao;
  // An empty second entry means the parent has one kind of child; code that searches this array by
  // name has to reject an empty name itself.
  std::array<std::string_view, 2> filhos;
  std::string_view controle;
  // Parallel to filhos: the message at an index belongs to the child class at the same index.
  std::array<std::string_view, 2> erros;
};
// The transport unit appears twice, as a child of the CT-e link and as the parent of seals, so it
// holds two numbers. With a link of CONTROLE 2, its unit carries CONTROLE 2 and its own
// CONTROLEUNITARIO, say 5, and the unit's seals carry CONTROLE 5.
constexpr Familia kFamilias[] = {
    {kCte,
     "CODMDFECTE",
     {kPerigoso, kUnidade},
     "CONTROLE",
     {"Erro no preenchimento dos dados do Cte(MDFe)", "Erro no preenchimento dos dados do Cte(MDFe)"}},
    {kUnidade, "CODINFUNITRANSP", {kLacre, {}}, "CONTROLEUNITARIO",
     {"Erro no preenchimento dos dados do Inf.Unid.Transp(MDFe)", {}}},
    {kSeguro, "CODMDFESEGURO", {kAverbacao, {}}, "CONTROLE",
     {"Erro no preenchimento dos dados do Seguro Averbação(MDFe)", {}}},
    {kPagamento,
     "CODMDFEFORMPAGFRETE",
     {kComponente, kPrazo},
     "CONTROLE",
     {"Erro no preenchimento dos dados do Componente de Pagamento Frete(MDFe)",
      "Erro no preenchimento dos dados do prazo de Pagamento Frete(MDFe)"}},
};
// Raises for a class that is not a parent, so a TMDFeItemMestre built with such a name fails when
// its family is first needed, not when it is constructed.
const Familia& FamiliaDe(std::string_view classe) {
  for (const auto& f : kFamilias)
    if (f.classe == classe) return f;
  throw qv::core::AppError("Classe sem itens no MDF-e: " + std::string(classe));
}

// A field with no integer value reads as 0, which the callers treat as "no key yet" or "no link
// yet".
std::int64_t Inteiro(const TClasseBase& o, std::string_view campo) { return o.GetCampo(campo).TryInt64().value_or(0); }
std::int64_t Codigo(const TClasseBase& o) { return Inteiro(o, "CODIGO"); }

using qv::core::ChaveSeFalta;

// The lists read after every read, in reading order, with their item class.
struct ListaMDFe {
  const char* classe;
  TListaObjetos TMDFe::*lista;
};
// Pointers to members let one table serve whichever manifest is being read. A new list that
// belongs to manifests of every modal is added here; the waterway lists stay out because they
// depend on TIPOMODALIDATE.
constexpr ListaMDFe kListas[] = {{"TMDFeCTe", &TMDFe::Cte},
                                 {"TMDFeSeguro", &TMDFe::Seguro},
                                 {"TMDFeNFe", &TMDFe::NFe},
                                 {"TMDFeVeiculo", &TMDFe::Veiculo},
                                 {"TMDFePercurso", &TMDFe::Percurso},
                                 {"TMDFeMotorista", &TMDFe::Motorista},
                                 {"TMDFeValePedagio", &TMDFe::ValePedagio},
                                 {"TMDFeCTeInfUnidadeTransp", &TMDFe::ListCteInfUnidadeTransp},
                                 {"TMDFeCTeDadosProdPerigosos", &TMDFe::ListCteProdPerigosos},
                                 {"TMDFeSeguroAverbacao", &TMDFe::ListSeguroAverbacao},
                                 {"TMDFeCTeLacreUnidadeTransp", &TMDFe::ListLacreUnidadeTransp},
                                 {"TMDFeProdutoPredominante", &TMDFe::ProdutoPredominante},
                                 {"TMDFeFormaPagamentoFrete", &TMDFe::FormaPagamentoFrete},
                                 {"TMDFeFormaPagamentoFreteComponente", &TMDFe::ListFormaPagamentoFreteComponente},
                                 {"TMDFeFormaPagamentoFretePrazo", &TMDFe::ListFormaPagamentoFretePrazo}};

}  // namespace

TMDFe::TMDFe() : TClasseBase("TMDFe") {}

// Gathers class and destination pairs first and reads them together at the end, so the
// destinations must stay at the same address until the request returns.
void TMDFe::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  std::vector<std::pair<std::string_view, TListaObjetos*>> listas;
  for (const auto& l : kListas) listas.emplace_back(l.classe, &(this->*l.lista));
  TListaObjetos aquaviario;
  Aquaviario.reset();
  const bool aquav = Inteiro(*this, "TIPOMODALIDATE") == 3;
  if (aquav) {
    listas.emplace_back("TMDFeAquaviario", &aquaviario);
    for (auto [classe, lista] : {std::pair{"TMDFeTerminais", &ListTerminais},
                                 std::pair{"TMDFeEmbarcacaoComboio", &ListEmbarcacaoComboio},
                                 std::pair{"TMDFeUnidadeCarga", &ListUnidadeCarga},
                                 std::pair{"TMDFeUnidadeTransporte", &ListUnidadeTransporte}}) {
      // The optional needs a value before its address is taken; emplace also drops rows left from
      // an earlier read.
      lista->emplace();
      listas.emplace_back(classe, &**lista);
    }
  } else {
    // The same object may have held a waterway manifest before, so its lists are cleared rather
    // than left with that manifest's rows.
    ListTerminais.reset(), ListEmbarcacaoComboio.reset(), ListUnidadeCarga.reset(), ListUnidadeTransporte.reset();
  }
  qv::core::LeListasEmUmPedido(listas, "CODMDFE", GetCampo("CODIGO"));
  // A waterway manifest without a stored row still gets an empty object, so Aquaviario is null
  // only for the other modals.
  if (aquav) Aquaviario = aquaviario.empty() ? std::make_shared<TClasseBase>("TMDFeAquaviario") : aquaviario.front();
}

// These values replace whatever the record held, so a copy made from an already processed manifest
// is also inserted with STATUS "N" and FORMAEMISSAO 0.
void TMDFe::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("CODEMPRESA", Variant(qv::core::EmpresaLogada()));
  SetCampo("MODELO", Variant(kModelo));
  SetCampo("STATUS", "N");
  SetCampo("FORMAEMISSAO", Variant(0));
}

void TMDFe::AntesDePesquisar() {
  TClasseBase::AntesDePesquisar();
  SetFiltro("AMBIENTE", qv::core::tcIgual, Variant(qv::reports::TConsulta::Ambiente(qv::reports::adMDFe)), {},
            true);
}

// The caller's arguments are ignored: the items hang from the manifest's CODIGO through CODMDFE
// whatever is passed. Atualiza does the same.
void TMDFe::Insere(std::string_view, std::string_view) { TClasseBase::Insere("CODIGO", "CODMDFE"); }
void TMDFe::Atualiza(std::string_view, std::string_view) { TClasseBase::Atualiza("CODIGO", "CODMDFE"); }

std::vector<int> TMDFe::GeraSerieNumero(int pSerie) {
  return qv::cte::SerieNumeroSeguinte(&qv::reports::TConsulta::GetNumeroSerieMDFe, pSerie);
}

std::int64_t TMDFe::RodaGenerator() {
  // Zeroing CODIGO first makes the manifest take a new key even when it already has one.
  SetCampo("CODIGO", Variant(0));
  ChaveSeFalta(*this);
  return Codigo(*this);
}

std::unique_ptr<TMDFe> TMDFe::Clone() const {
  auto copia = std::make_unique<TMDFe>();
  qv::core::CopiaCampos(*this, *copia);
  return copia;
}

void TMDFe::preencheItensOld(std::string_view classe, qv::data::DataSet& cds) {
  qv::core::ItensOldDaGrade(classe, cds, ItensOldMDFe);
}

void TMDFe::ItensOldDoMestre(qv::data::DataSet& cds, std::string_view classe,
                             const std::vector<TListaObjetos>& filhos) {
  // The parents go through a local list so that each has its loaded children attached before it
  // joins ItensOldMDFe, where rows of other classes may already be.
  TListaObjetos pais;
  qv::core::ItensOldDaGrade(classe, cds, pais);
  for (const auto& p : pais) {
    if (auto* mestre = dynamic_cast<TMDFeItemMestre*>(p.get()))
      for (const auto& l : filhos) mestre->preencheItensOld(l, filhos);
    ItensOldMDFe.push_back(p);
  }
}
void TMDFe::preencheItensOldCTE(qv::data::DataSet& cds, const std::vector<TListaObjetos>& filhos) {
  ItensOldDoMestre(cds, kCte, filhos);
}
void TMDFe::preencheItensOldSeguro(qv::data::DataSet& cds, const std::vector<TListaObjetos>& filhos) {
  ItensOldDoMestre(cds, kSeguro, filhos);
}
void TMDFe::preencheItensOldFormaPagamentoFrete(qv::data::DataSet& cds, const std::vector<TListaObjetos>& filhos) {
  ItensOldDoMestre(cds, kPagamento, filhos);
}

// ItensOldMDFe mixes the snapshots of several grids, so the old items are filtered by class name;
// without that, saving one grid would bring in the old rows of another.
void TMDFe::preencheItens(std::string_view classe, qv::data::DataSet& cds) {
  for (const auto& o : ItensOldMDFe)
    if (o->NomeClasse() == classe) AddItemOld(o);
  qv::core::ItensDaGrade(*this, classe, cds, "CODMDFE", "Erro no preenchimento do MDF-e");
}

// Builds each parent from its row, attaches its children and only then validates and adds it. A
// row that fails stops the loop, with the rows before it already added to the manifest.
void TMDFe::ItensDoMestre(std::string_view classe, qv::data::DataSet& cds, const std::vector<TListaObjetos>& filhos) {
  TListaObjetos antigos;
  for (const auto& o : ItensOldMDFe)
    if (o->NomeClasse() == classe) {
      AddItemOld(o);
      antigos.push_back(o);
    }
  // A manifest not yet saved has 0 here, and its rows are then left without CODMDFE at this point.
  const std::int64_t codigo = Codigo(*this);
  cds.DisableControls();
  try {
    for (cds.First(); !cds.Eof(); cds.Next()) {
      std::shared_ptr<TClasseBase> item = qv::core::TRegistroClasses::CriaOuGenerica(classe);
      auto* mestre = dynamic_cast<TMDFeItemMestre*>(item.get());
      // Reached when the registry gives an object that cannot hold children, as for a class that
      // is not registered as a parent.
      if (!mestre) throw qv::core::AppError("Classe sem itens no MDF-e: " + std::string(classe));
      mestre->ClientDatasetToObjeto(cds);
      if (codigo > 0) mestre->SetCampo("CODMDFE", Variant(codigo));
      for (const auto& l : filhos) mestre->preencheItensFilhos(l, antigos, filhos);
      qv::core::ValidaItem(*mestre, "Erro no preenchimento do MDF-e");
      AddItem(item);
    }
  } catch (...) {
    // The grid's controls were disabled for the loop and must come back on the failing path too.
    cds.EnableControls();
    throw;
  }
  cds.EnableControls();
}
// The class comes from the caller, unlike in preencheItensOldCTE, which fixes it; it has to name
// the same class for the snapshot to be found.
void TMDFe::preencheItensCTE(std::string_view classe, qv::data::DataSet& cds, const std::vector<TListaObjetos>& f) {
  ItensDoMestre(classe, cds, f);
}
void TMDFe::preencheItensSeguro(std::string_view classe, qv::data::DataSet& cds,
                                const std::vector<TListaObjetos>& f) {
  ItensDoMestre(classe, cds, f);
}
void TMDFe::preencheItensFormaPagamentoFrete(std::string_view classe, qv::data::DataSet& cds,
                                             const std::vector<TListaObjetos>& f) {
  ItensDoMestre(classe, cds, f);
}

TMDFeItemMestre::TMDFeItemMestre(std::string_view classe) : TClasseBase(classe) {}

std::string_view TMDFeItemMestre::Ligacao() const { return FamiliaDe(NomeClasse()).ligacao; }
std::int64_t TMDFeItemMestre::ControleProprio() const { return Inteiro(*this, FamiliaDe(NomeClasse()).controle); }
// Both tests are needed because each parent is offered all the child lists. A seal with CONTROLE 5
// belongs to the unit numbered 5, not to the CT-e link that also has CONTROLE 5.
bool TMDFeItemMestre::EFilho(const TClasseBase& o) const {
  const auto& f = FamiliaDe(NomeClasse());
  return std::find(f.filhos.begin(), f.filhos.end(), o.NomeClasse()) != f.filhos.end() &&
         Inteiro(o, "CONTROLE") == ControleProprio();
}

void TMDFeItemMestre::preencheItensOld(const TListaObjetos& lista, const std::vector<TListaObjetos>& listas) {
  for (const auto& o : lista) {
    if (!EFilho(*o)) continue;
    // Only a transport unit passes this cast among the children, and seals have no children of
    // their own, so the recursion ends one level down.
    if (auto* unidade = dynamic_cast<TMDFeItemMestre*>(o.get()))
      for (const auto& l : listas) unidade->preencheItensOld(l, listas);
    ItensOldFilhos.push_back(o);
  }
}

void TMDFeItemMestre::preencheItensFilhos(const TListaObjetos& lista, const TListaObjetos& antigos,
                                          const std::vector<TListaObjetos>& listas) {
  // Tells the save which field of this parent its children point to, and through which field of
  // theirs.
  SetpCampoLigacaoMaster("CODIGO");
  SetpCampoLigacaoItens(std::string(Ligacao()));
  // The loaded children of the parents with this one's control number: the save deletes those
  // that are no longer there. Those of the same kind as the list's children only, once each.
  TListaObjetos velhos;
  for (const auto& a : antigos) {
    auto* pai = dynamic_cast<TMDFeItemMestre*>(a.get());
    if (!pai || pai->ControleProprio() != ControleProprio()) continue;
    // Two loaded parents with the same control number hold the same child objects, so the search
    // in velhos keeps a child from being added as old twice.
    for (const auto& filho : pai->ItensOldFilhos)
      if (!lista.empty() && filho->NomeClasse() == lista.front()->NomeClasse() &&
          std::find(velhos.begin(), velhos.end(), filho) == velhos.end()) {
        velhos.push_back(filho);
        AddItemOld(filho);
      }
  }
  for (const auto& filho : lista) {
    if (!EFilho(*filho)) continue;
    // The key has to exist before the next line copies it. A parent without matching children
    // never gets here and takes no key in this method.
    ChaveSeFalta(*this);
    // A child that already has a link keeps it; with parent key 90, a new seal whose link is 0
    // receives 90.
    if (Inteiro(*filho, Ligacao()) == 0) filho->SetCampo(Ligacao(), GetCampo("CODIGO"));
    // The unit looks for its former seals in velhos, the old units gathered above, so that loop
    // must finish before this one starts.
    if (auto* unidade = dynamic_cast<TMDFeItemMestre*>(filho.get()))
      for (const auto& l : listas) unidade->preencheItensFilhos(l, velhos, listas);
    AddItem(filho);
  }
}

// Control numbers play no part here: every row of the grid becomes a child of this parent, so the
// grid must hold this parent's rows alone.
void TMDFeItemMestre::preencheItensDaGrade(std::string_view classe, qv::data::DataSet& cds) {
  const auto& f = FamiliaDe(NomeClasse());
  const auto k = std::find(f.filhos.begin(), f.filhos.end(), classe);
  // The end test comes first because k cannot be dereferenced there; the empty test stops an empty
  // class name from matching the unused second entry.
  if (k == f.filhos.end() || k->empty())
    throw qv::core::AppError("Classe sem itens no MDF-e: " + std::string(classe));
  // The position among filhos selects the message: for a freight payment, the instalment class is
  // at index 1 and takes the second one.
  const std::string_view erro = f.erros[k - f.filhos.begin()];
  const std::int64_t codigo = Codigo(*this);
  for (cds.First(); !cds.Eof(); cds.Next()) {
    std::shared_ptr<TClasseBase> filho = qv::core::TRegistroClasses::CriaOuGenerica(classe);
    filho->ClientDatasetToObjeto(cds);
    if (codigo > 0) filho->SetCampo(f.ligacao, Variant(codigo));
    ChaveSeFalta(*filho);
    qv::core::ValidaItem(*filho, erro);
    AddItem(filho);
  }
}

std::int64_t TMDFeItemMestre::RodaGenerator() {
  SetCampo("CODIGO", Variant(0));
  ChaveSeFalta(*this);
  return Codigo(*this);
}

std::unique_ptr<TClasseBase> TMDFeItemMestre::Clone() const {
  auto copia = std::make_unique<TMDFeItemMestre>(NomeClasse());
  qv::core::CopiaCampos(*this, *copia);
  return copia;
}

void RegistraClassesMDFe() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TMDFe>("TMDFe");
  for (const auto& f : kFamilias) {
    // The factory runs after this loop, and one C++ type serves four class names, so each lambda
    // keeps its own copy of the name to build with.
    const std::string classe(f.classe);
    TRegistroClasses::Registra(classe, [classe] {
      return std::unique_ptr<qv::core::TClasseBase>(std::make_unique<TMDFeItemMestre>(classe));
    });
  }
}

}  // namespace qv::mdfe
