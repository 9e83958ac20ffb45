/*
 * Does for the CT-e OS what TCte does for the CT-e, and holds the correction letters of both.
 * TCTeOS fills its three lists in one request after a read and writes its rows as items linked by
 * CODCTEOS; as in TCte, RodaGenerator must run before preencheItens if the items of a new record
 * are to carry its key. The two letter types share LeItensCarta for their rows and SoDaEmpresa to
 * keep searches to the logged company.
 */
#include "fiscal/cte/registro/CteOS.h"

#include <memory>

#include "core/data/GatewaySQL.h"
#include "core/data/ItensGrade.h"
#include "core/data/RegistroClasses.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "fiscal/cte/registro/Cte.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"

namespace qv::cte {

using qv::core::TClasseBase;
using qv::data::Variant;

namespace {

// The lists read after every read, in reading order, with their item class.
struct ListaCteOS {
  const char* classe;
  TListaObjetos TCTeOS::*lista;
};
constexpr ListaCteOS kListasOS[] = {{"TCTeOSValores", &TCTeOS::ListValores},
                                  {"TCteOSPercurso", &TCTeOS::ListPercurso},
                                  {"TCTeOSInfoContribuinte", &TCTeOS::ListInfContribuinte}};

// Assigns the result, so a second read replaces the rows of the first and a letter without rows
// ends with an empty list. The filter field CODCARTACORRECAO is the link the rows are saved under.
void LeItensCarta(const TClasseBase& carta, const char* classeItem, TListaObjetos& lista) {
  TClasseBase leitor(classeItem);
  leitor.SetFiltro("CODCARTACORRECAO", qv::core::tcIgual, carta.GetCampo("CODIGO"), {}, true);
  lista = leitor.BDToList();
}

void SoDaEmpresa(TClasseBase& carta) {
  carta.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()), {}, true);
}

}  // namespace

TCTeOS::TCTeOS() : TClasseBase("TCTeOS") {}

void TCTeOS::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  std::vector<std::pair<std::string_view, TListaObjetos*>> listas;
  for (const auto& l : kListasOS) listas.emplace_back(l.classe, &(this->*l.lista));
  qv::core::LeListasEmUmPedido(listas, "CODCTEOS", GetCampo("CODIGO"));
}

void TCTeOS::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("MODELO", Variant(kModelo));
}

void TCTeOS::AntesDePesquisar() {
  TClasseBase::AntesDePesquisar();
  SetFiltro("AMBIENTE", qv::core::tcIgual, Variant(qv::reports::TConsulta::Ambiente(qv::reports::adCTeOS)), {},
            true);
}

void TCTeOS::Insere(std::string_view, std::string_view) {
  TClasseBase::Insere("CODIGO", "CODCTEOS");
  // The database gives the next free number when another workstation took this one first (or a
  // voided number holds it): the object takes the number its row got, which the document is sent
  // under.
  const auto codigo = GetCampo("CODIGO").TryInt64().value_or(0);
  auto* dao = qv::core::TDAOConexao::Instancia();
  // With no row to ask for, NUMERO keeps the value it had.
  if (codigo <= 0 || !dao) return;
  qv::data::DataSet ds;
  dao->SQLOpenExecute("SELECT cto_cd_numero FROM cteos WHERE cto_cd_cto = " + std::to_string(codigo), ds, NomeClasse());
  if (!ds.IsEmpty()) SetCampo("NUMERO", ds.Fields(0).Value());
}
void TCTeOS::Atualiza(std::string_view, std::string_view) { TClasseBase::Atualiza("CODIGO", "CODCTEOS"); }

std::vector<int> TCTeOS::GeraSerieNumero(int pSerie) {
  // Shares the CT-e's stepping to the next series and differs only in the query that supplies the
  // last number.
  return SerieNumeroSeguinte(&qv::reports::TConsulta::GetNumeroCTeOS, pSerie);
}

std::int64_t TCTeOS::RodaGenerator() {
  // Overwrites whatever key CODIGO held, so it belongs before preencheItens: items filled earlier
  // would carry the previous key.
  const std::int64_t codigo = ChaveNova();
  SetCampo("CODIGO", Variant(codigo));
  return codigo;
}

std::unique_ptr<TCTeOS> TCTeOS::Clone() const {
  auto copia = std::make_unique<TCTeOS>();
  // Field values only: the lists and ItensOldCteOS of the copy start empty.
  for (const auto& c : Campos()) copia->SetCampo(c.NomeCampo(), GetCampo(c.NomeCampo()));
  return copia;
}

void TCTeOS::preencheItensOld(std::string_view classe, qv::data::DataSet& cds) {
  qv::core::ItensOldDaGrade(classe, cds, ItensOldCteOS);
}

void TCTeOS::preencheItens(std::string_view classe, qv::data::DataSet& cds) {
  // Unlike TCte::preencheItens, this hands no old items over: before Atualiza the caller has to
  // pass the loaded rows to AddItemOld itself.
  qv::core::ItensDaGrade(*this, classe, cds, "CODCTEOS", "Erro no preenchimento do CT-e OS");
}

TCTeCartaDeCorrecao::TCTeCartaDeCorrecao() : TClasseBase("TCTeCartaDeCorrecao") {}
void TCTeCartaDeCorrecao::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  LeItensCarta(*this, "TInformacoesCorrecao", ListInformacoesDeCorrecao);
}
void TCTeCartaDeCorrecao::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  // The same value SoDaEmpresa filters by, so a saved letter is found again by searches of its own
  // company.
  SetCampo("CODEMPRESA", Variant(qv::core::EmpresaLogada()));
}
void TCTeCartaDeCorrecao::AntesDePesquisar() {
  TClasseBase::AntesDePesquisar();
  SoDaEmpresa(*this);
}

TCteOSCartaDeCorrecao::TCteOSCartaDeCorrecao() : TClasseBase("TCteOSCartaDeCorrecao") {}
void TCteOSCartaDeCorrecao::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  LeItensCarta(*this, "TCteOSCartaDeCorrecaoItem", ListCteOSCartaDeCorrecaoItem);
}
void TCteOSCartaDeCorrecao::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("CODEMPRESA", Variant(qv::core::EmpresaLogada()));
}
void TCteOSCartaDeCorrecao::AntesDePesquisar() {
  TClasseBase::AntesDePesquisar();
  SoDaEmpresa(*this);
}

}  // namespace qv::cte
