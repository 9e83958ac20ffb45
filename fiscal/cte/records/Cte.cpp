/*
 * Gives the CT-e record its behaviour around the generic reads and writes of TClasseBase, which
 * calls back into the hooks here. A read is followed by loading the document's child lists, an
 * insert is preceded by filling in the company's data, and a search is narrowed to the current
 * environment. The rest numbers new documents, copies a record's fields and moves grid rows into
 * items. Children are tied to their CT-e by CODCTE, which holds the parent's CODIGO.
 */
#include "fiscal/cte/records/Cte.h"

#include <algorithm>
#include <memory>

#include "core/data/GatewaySQL.h"
#include "core/data/ItensGrade.h"
#include "core/data/RegistroClasses.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "reports/Consulta.h"

namespace qv::cte {

using qv::core::TClasseBase;
using qv::data::Variant;

namespace {

// The lists read after every read, in reading order, with their item class.
struct ListaCte {
  // Pairs an item class with the TCte member that receives its rows, so one loop can load every
  // list.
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

}  // namespace

TCte::TCte() : TClasseBase("TCte") {}

void TCte::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  const Variant codigo = GetCampo("CODIGO");
  // The readers hold the queued reads' targets until the request is answered.
  std::vector<std::unique_ptr<TClasseBase>> leitores;
  qv::core::EmUmPedido([&] {
    for (const auto& l : kListas) {
      auto& lista = this->*l.lista;
      // Emptied first, so reading the same object again does not keep the previous document's
      // items.
      lista.clear();
      auto& leitor = leitores.emplace_back(std::make_unique<TClasseBase>(l.classe));
      leitor->SetFiltro("CODCTE", qv::core::tcIgual, codigo, {}, true);
      leitor->BDToList(lista);
    }
  });
}

// Company, its town and the model are set here over whatever the caller had put in them. The town
// becomes 0 when the company cannot be read.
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

// The caller's arguments are ignored: the key pair is fixed for this class, as in Atualiza.
void TCte::Insere(std::string_view, std::string_view) { TClasseBase::Insere("CODIGO", "CODCTE"); }
void TCte::Atualiza(std::string_view, std::string_view) { TClasseBase::Atualiza("CODIGO", "CODCTE"); }

// Returns {series, next number}. With 41 as the last number of series 1 the result is {1, 42}; at
// 999999999 it moves on to series 2 and asks again. An empty answer counts as number 0, and a
// series below 1 becomes 1.
std::vector<int> TCte::GeraSerieNumero(int pSerie) {
  qv::reports::TConsulta consulta;
  auto r = consulta.GetNumeroCte(pSerie);
  const int serie = r.size() > 0 ? r[0] : std::max(pSerie, 1);
  const int numero = r.size() > 1 ? r[1] : 0;
  if (numero < 999999999) return {serie, numero + 1};
  return GeraSerieNumero(serie + 1);
}

std::int64_t TCte::RodaGenerator() {
  // A generator value that is null or not an integer gives 0, which is also stored in CODIGO.
  const std::int64_t codigo =
      qv::core::GatewaySQL().ValorImediato(NomeGenerator(), NomeClasse()).TryInt64().value_or(0);
  SetCampo("CODIGO", Variant(codigo));
  return codigo;
}

// Copies field values only; the child lists of the copy are not filled from this object.
std::unique_ptr<TCte> TCte::Clone() const {
  auto copia = std::make_unique<TCte>();
  for (const auto& c : Campos()) copia->SetCampo(c.NomeCampo(), GetCampo(c.NomeCampo()));
  return copia;
}

void TCte::preencheItensOld(std::string_view classe, qv::data::DataSet& cds) {
  qv::core::ItensOldDaGrade(classe, cds, ItensOldCte);
}

void TCte::preencheItens(std::string_view classe, qv::data::DataSet& cds) {
  // Hands over the old items of this class alone, so preencheItensOld has to have filled
  // ItensOldCte before.
  for (const auto& o : ItensOldCte)
    if (o->NomeClasse() == classe) AddItemOld(o);
  qv::core::ItensDaGrade(*this, classe, cds, "CODCTE", "Erro no preenchimento do Ct-e");
}

TCteInutilizado::TCteInutilizado() : TClasseBase("TCteInutilizado") {}

// Has to run before these classes are created by name; the names match those their constructors
// pass to TClasseBase.
void RegistraClassesCte() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TCte>("TCte");
  TRegistroClasses::Registra<TCteInutilizado>("TCteInutilizado");
}

}  // namespace qv::cte
