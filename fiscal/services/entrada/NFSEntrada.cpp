/*
 * Carries a received service note between the window's datasets, its record objects and the
 * database. Before a save the snapshot in ItensOldNFSEntrada has to be filled first, because the
 * two fill methods pass their share of it to the base class before they add the current rows.
 * Lines hang on the note by CODNFS, which TClasseBase is given as the link field, while titles
 * hang on it by document key and type, which this code sets itself. A read loads lines and titles
 * again, and a delete writes off the titles still open.
 */
#include "fiscal/services/entrada/NFSEntrada.h"

#include <memory>
#include <string>
#include <vector>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/RegistroClasses.h"
#include "core/net/LoteConsulta.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"

#include "core/data/ClasseDeCima.h"
#include "fiscal/services/entrada/PapeisEntrada.h"

namespace qv::servicos {

using qv::core::AppError;
using qv::core::TClasseBase;
using qv::data::Variant;

namespace {

constexpr std::string_view kClasse = "TNFSEntrada";
constexpr std::string_view kItem = "TNFSEntradaItem";
// The payables are finance's class, asked through this room's role.
constexpr std::string_view kTitulo = PapelTituloPagar::kClasse;

std::int64_t Inteiro(const TClasseBase& o, std::string_view campo) { return o.GetCampo(campo).TryInt64().value_or(0); }

// Each row of the window's dataset as an object of `classe`, handed to `f` (the controls back on
// also when a row fails).
template <class F>
void ObjetosDasLinhas(std::string_view classe, qv::data::DataSet& cds, F&& f) {
  // The walk leaves the dataset's cursor at the end and does not put it back. Each way out must
  // turn the controls on again, so a new early return needs its own EnableControls.
  cds.DisableControls();
  try {
    for (cds.First(); !cds.Eof(); cds.Next()) {
      // Each row needs a new object, since `f` keeps the pointer in a list. A title is made
      // through the role because finance supplies its class.
      std::shared_ptr<TClasseBase> o =
          classe == kTitulo ? std::shared_ptr<TClasseBase>(qv::core::TClasseDeCima<PapelTituloPagar>::Cria())
                                              : qv::core::TRegistroClasses::CriaOuGenerica(classe);
      o->ClientDatasetToObjeto(cds);
      f(o);
    }
  } catch (...) {
    cds.EnableControls();
    throw;
  }
  cds.EnableControls();
}

// A key already present is kept, so a second call draws no new number.
void DaChave(TClasseBase& o) {
  if (Inteiro(o, "CODIGO") != 0) return;
  const auto chave = o.PegaFaixaGenerator(1);
  if (!chave.empty() && chave.front() > 0) o.SetCampo("CODIGO", Variant(chave.front()));
}

// Stops at the first invalid child. The exception passes through ObjetosDasLinhas, which turns the
// controls back on, but the rows before it are already among the note's items.
void ValidaFilho(TClasseBase& o, const char* mensagem) {
  if (o.Valida()) return;
  std::string erros;
  for (const auto& e : o.Erro()) erros += (erros.empty() ? "" : "\r") + e;
  throw AppError(mensagem, erros);
}

// The key alone does not identify the note, since a document of another type may have the same
// number. DepoisDoRead and SqlBaixaTitulos therefore look for key and type together.
void LigaTitulo(TClasseBase& titulo, std::int64_t nota) {
  titulo.SetCampo("CODDOCUMENTO", Variant(nota));
  titulo.SetCampo("TIPODOCUMENTO", Variant(kTipoDocumentoNFSEntrada));
  titulo.SetCampo("ORIGEMDOCUMENTO", Variant(kOrigemDocumentoNFSEntrada));
}

}  // namespace

TNFSEntrada::TNFSEntrada() : TClasseBase(kClasse) {}

TNFSEntradaItem::TNFSEntradaItem() : TClasseBase(kItem) {}

// The snapshot mixes lines and titles, so each fill takes just the objects of its own class;
// otherwise they would be handed over twice.
void TNFSEntrada::AdicionaOld(std::string_view classe) {
  for (const auto& o : ItensOldNFSEntrada)
    if (o && o->NomeClasse() == classe) AddItemOld(o);
}

void TNFSEntrada::preencheItens(std::string_view objetoitem, qv::data::DataSet& cds) {
  AdicionaOld(objetoitem);
  const std::int64_t codigo = Inteiro(*this, "CODIGO");
  // The lines' and titles' own keys are drawn in the save's own request, with their writes.
  ObjetosDasLinhas(objetoitem, cds, [&](const std::shared_ptr<TClasseBase>& item) {
    // A note not yet inserted has key 0 here. Its lines go without CODNFS, the field Insere names
    // to the base class as the link.
    if (codigo > 0) item->SetCampo("CODNFS", Variant(codigo));
    ValidaFilho(*item, "Erro no preenchimento do NFSe");
    AddItem(item);
  });
}

// Rows are appended, so one call for the lines and one for the titles build a single snapshot.
void TNFSEntrada::preencheItensOld(std::string_view objetoitem, qv::data::DataSet& cds) {
  ObjetosDasLinhas(objetoitem, cds, [&](const std::shared_ptr<TClasseBase>& o) { ItensOldNFSEntrada.push_back(o); });
}

void TNFSEntrada::preencheContasPagar(std::string_view objetoContaPagar, qv::data::DataSet& cds) {
  AdicionaOld(objetoContaPagar);
  const std::int64_t codigo = Inteiro(*this, "CODIGO");
  ObjetosDasLinhas(objetoContaPagar, cds, [&](const std::shared_ptr<TClasseBase>& titulo) {
    if (codigo > 0) LigaTitulo(*titulo, codigo);
    ValidaFilho(*titulo, "Erro no preenchimento da NFS-e");
    AddItem(titulo);
  });
}

// Copies the field values alone: the clone's line, title and snapshot lists start empty.
std::unique_ptr<TNFSEntrada> TNFSEntrada::Clone() const {
  auto c = std::make_unique<TNFSEntrada>();
  for (int i = 0; i < CamposCount(); ++i) c->SetCampo(GetCampos(i).NomeCampo(), GetCampos(i).Valor());
  return c;
}

void TNFSEntrada::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  const Variant codigo = GetCampo("CODIGO");
  TClasseBase linhas(kItem);
  const auto titulos = qv::core::TClasseDeCima<PapelTituloPagar>::Cria();
  linhas.SetFiltro("CODNFS", qv::core::tcIgual, codigo, {}, true);
  titulos->SetFiltro("CODDOCUMENTO", qv::core::tcIgual, codigo, {}, true);
  titulos->SetFiltro("TIPODOCUMENTO", qv::core::tcIgual, Variant(kTipoDocumentoNFSEntrada), {}, true);
  // Emptied before the queries, so that a failed read does not leave another note's rows here.
  ListNFSEntradaItem.clear();
  ListContasPagar.clear();
  qv::core::EmUmPedido([&] {
    linhas.BDToList(ListNFSEntradaItem);
    titulos->BDToList(ListContasPagar);
  });
}

// The STATUS 'A' condition spares titles already settled, whose payment data would otherwise be
// overwritten. The statement sets 'B', so running it again finds nothing to change.
std::string TNFSEntrada::SqlBaixaTitulos(std::int64_t codigo, std::int64_t empresa) {
  const std::string sql = " UPDATE TTituloPagar SET "
                          " TTituloPagar.PAGO = 'S', "
                          " TTituloPagar.MOTIVOBAIXADO = 'EXCLUSÃO ENTRADA DE NOTAS - NFSE' , "
                          " TTituloPagar.VALORPAGO = 0, "
                          " TTituloPagar.PAGAMENTO = CURRENT_DATE, "
                          " TTituloPagar.STATUS = 'B' "
                          " WHERE "
                          " TTituloPagar.CODDOCUMENTO = " + std::to_string(codigo) +
                          "  AND TTituloPagar.TIPODOCUMENTO = " + std::to_string(kTipoDocumentoNFSEntrada) +
                          "  AND TTituloPagar.CODEMPRESA = " + std::to_string(empresa) +
                          "  AND TTituloPagar.STATUS = 'A' ";
  const auto titulo = qv::core::TClasseDeCima<PapelTituloPagar>::Cria();
  // Conversion comes first, because the qualifier removed below is built from the table's own
  // name, not the class name.
  std::string fisico = titulo->ConverteClasseToSQL(sql);
  // An UPDATE names its columns bare: the table qualifiers go.
  const std::string qualificador = titulo->TabelaPropria() + ".";
  for (auto p = fisico.find(qualificador); p != std::string::npos; p = fisico.find(qualificador, p))
    fisico.replace(p, qualificador.size(), " ");
  return std::string(qv::text::Apara(fisico));
}

void TNFSEntrada::DepoisDeApagar() {
  TClasseBase::DepoisDeApagar();
  // A scope object, so the waiting notice is also taken down when the statement throws.
  struct Espera {
    Espera() {
      if (EsperaBaixaTitulos) EsperaBaixaTitulos(true);
    }
    ~Espera() {
      if (EsperaBaixaTitulos) EsperaBaixaTitulos(false);
    }
  } espera;
  qv::core::GatewaySQL().Executa(SqlBaixaTitulos(Inteiro(*this, "CODIGO"), Inteiro(*this, "CODEMPRESA")),
                                 std::string(kClasse));
}

void TNFSEntrada::Insere(std::string_view, std::string_view) {
  // The titles are linked by the note's key, so it is drawn before anything is written.
  DaChave(*this);
  const std::int64_t codigo = Inteiro(*this, "CODIGO");
  // Titles filled in before the key existed were left unlinked by preencheContasPagar. The lines
  // need no such pass, as the base class receives CODNFS.
  for (const auto& i : Itens())
    if (i && i->NomeClasse() == kTitulo) LigaTitulo(*i, codigo);
  TClasseBase::Insere("CODIGO", "CODNFS");
}

// An existing note had its key when the titles were filled in, so they are already linked. As in
// Insere, the caller's link names are ignored.
void TNFSEntrada::Atualiza(std::string_view, std::string_view) { TClasseBase::Atualiza("CODIGO", "CODNFS"); }

void RegistraClassesNFSEntrada() {
  using qv::core::TRegistroClasses;
  // The checks let this be called more than once and keep a class registered earlier.
  if (!TRegistroClasses::Registrada(std::string(kClasse))) TRegistroClasses::Registra<TNFSEntrada>(std::string(kClasse));
  if (!TRegistroClasses::Registrada(std::string(kItem))) TRegistroClasses::Registra<TNFSEntradaItem>(std::string(kItem));
}

}  // namespace qv::servicos
