/*
 * Moves a service note between the database, the item grids and the search list, and hands out the
 * numbers a new note takes. Before an insertion the record is stamped with its status and company;
 * after a read its lines are loaded through CODNOTA. An edit goes through preencheItensOld when
 * the grid is loaded and preencheItens when it is saved, so the save has both sets of lines. The
 * numbering builds on the last numbers the query reports and moves on when a series is full.
 */
#include "fiscal/services/nfse/NFSe.h"

#include <algorithm>
#include <cmath>

#include "core/base/DAOUtils.h"
#include "core/data/GatewaySQL.h"
#include "core/data/ItensGrade.h"
#include "core/data/RegistroClasses.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"
#include "reports/Consulta.h"

namespace qv::servicos {

using qv::core::TClasseBase;
using qv::data::Variant;

namespace {

constexpr std::string_view kClasse = "TNFSe";
constexpr std::string_view kLigacao = "CODNOTA";

std::int64_t Inteiro(const TClasseBase& o, std::string_view campo) { return o.GetCampo(campo).TryInt64().value_or(0); }

}  // namespace

TNFSe::TNFSe() : TClasseBase(std::string(kClasse)) {}

// Status and company are overwritten whatever the record held, so a Clone of an authorised note
// (SITUACAO 2) is inserted as not processed (0), under the logged company.
void TNFSe::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  // An RPS number typed as 12.0 is stored as 12.
  const Variant rps = GetCampo("NUMERORPS");
  // Halves round away from zero (12.5 gives 13); a value that does not read as a number is left as
  // it is.
  if (const auto v = rps.TryDouble()) SetCampo("NUMERORPS", Variant(static_cast<std::int64_t>(std::llround(*v))));
  SetCampo("SITUACAO", Variant(std::int64_t{kNFSeNaoProcessada}));
  SetCampo("CODEMPRESA", Variant(qv::core::EmpresaLogada()));
}

void TNFSe::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  qv::core::LeListasEmUmPedido({{"TNFSeItem", &ListNFSeItem}}, kLigacao, GetCampo("CODIGO"));
}

void TNFSe::AntesDePesquisar() {
  TClasseBase::AntesDePesquisar();
  SetFiltro("AMBIENTE", qv::core::tcIgual,
            Variant(qv::reports::TConsulta::Ambiente(qv::reports::TAmbienteDocumento::adNFSe)));
}

void TNFSe::Insere(std::string_view, std::string_view) {
  TClasseBase::Insere("CODIGO", kLigacao);
  if (!qv::core::GatewaySQL().EmTransacao()) LeNumerosGravados();
}

void TNFSe::LeNumerosGravados() {
  const auto codigo = Inteiro(*this, "CODIGO");
  auto* dao = qv::core::TDAOConexao::Instancia();
  // With no key, no connection or no row found, the record keeps the numbers it already has.
  if (codigo <= 0 || !dao) return;
  qv::data::DataSet ds;
  dao->SQLOpenExecute("SELECT nfs_cd_numero, nfs_cd_numero_rps FROM nfs WHERE nfs_cd_nota_fiscal_servico = " +
                          std::to_string(codigo),
                      ds, NomeClasse());
  if (ds.IsEmpty()) return;
  SetCampo("NUMERO", ds.Fields(0).Value());
  SetCampo("NUMERORPS", ds.Fields(1).Value());
}

void TNFSe::Atualiza(std::string_view, std::string_view) { TClasseBase::Atualiza("CODIGO", kLigacao); }

std::unique_ptr<TNFSe> TNFSe::Clone() const {
  auto copia = std::make_unique<TNFSe>();
  qv::core::CopiaCampos(*this, *copia);
  return copia;
}

std::int64_t TNFSe::RodaGenerator() {
  // The key is zeroed first so that ChaveSeFalta finds it missing and draws a new one; a CODIGO
  // already held is therefore replaced, and each call uses up another key.
  SetCampo("CODIGO", Variant(0));
  qv::core::ChaveSeFalta(*this);
  return Inteiro(*this, "CODIGO");
}

// The query's last numbers {3, 41, 3, 40} become {3, 42, 3, 41} with `proximoRps`. A short answer
// is padded with zeros: for a company with nothing yet and series -1 the result is {1, 1, 0, 1}.
std::vector<int> SerieNumeroNFSe(int pSerie, bool proximoRps) {
  qv::reports::TConsulta consulta;
  auto r = consulta.GetNumeroNFSe(pSerie);
  r.resize(4, 0);
  if (r[0] <= 0) r[0] = std::max(pSerie, 1);
  // Tested before adding 1, so 999999999 itself is still given out; after it the next series is
  // asked, and so on until one has room.
  if (r[1] >= kMaiorNumeroNFSe) return SerieNumeroNFSe(r[0] + 1, proximoRps);
  return {r[0], r[1] + 1, r[2], r[3] + (proximoRps ? 1 : 0)};
}

std::vector<int> TNFSe::GeraSerieNumero(int pSerie) { return SerieNumeroNFSe(pSerie, true); }

std::optional<NumerosNovaNFSe> NumeraNovaNFSe(
    const std::function<std::optional<std::pair<int, int>>(int serie)>& primeira) {
  const auto n = TNFSe::GeraSerieNumero(-1);
  // Any number but 1 follows earlier notes, and is used without asking the user.
  if (n[1] != 1) return NumerosNovaNFSe{n[0], n[1], n[2], n[3]};
  const auto escolhidos = primeira ? primeira(n[0]) : std::nullopt;
  if (!escolhidos) return std::nullopt;
  // The RPS takes the chosen series, not the proposed one: with {2, 150} chosen and an RPS number
  // of 1, the note starts as series 2, number 150, RPS series 2, RPS 1. A missing `primeira`
  // counts as giving up.
  return NumerosNovaNFSe{escolhidos->first, escolhidos->second, escolhidos->first, n[3]};
}

int TNFSe::ProximoLote() {
  const auto lote = qv::core::TDAOConexao::Instancia()->GetGenerator(
      "SELECT proximo_numero_documento('LOTENFSE', " + std::to_string(qv::core::EmpresaLogada()) + ") AS NUMERO",
      kClasse);
  return qv::text::Estreito<int>(lote.TryInt64().value_or(0), "lote");
}

// `nomeClasse` is the name of a column of the search view. Conditions add up, all joined by AND,
// and stay for the record's later searches.
void TNFSe::SetFiltroView(std::string_view nomeClasse, qv::core::TFieldType tipocampo, qv::core::TComparacao tipo,
                          Variant valor, Variant valorFinal, bool pFixo, bool pCondicional) {
  qv::core::TFiltro f;
  f.Setpropriedade(std::string(nomeClasse));
  f.SetCampoBancoDados(std::string(nomeClasse));
  f.SetTipoCampo(tipocampo);
  f.SetComparacao(tipo);
  f.SetValor(std::move(valor));
  f.SetValorFinal(std::move(valorFinal));
  f.SetFixo(pFixo);
  f.SetCondicional(pCondicional);
  filtrosView_.push_back(std::move(f));
}

std::string TNFSe::SqlPesquisa() const {
  std::string sql =
      " SELECT CODIGO, NOMETOMADOR, NUMERO, SERIE, SITUACAO, VALORSERVICO, DATAEMISSAO, EMISSAOSITE, NUMERONFSE, "
      "NFSEVIAORDEMSERVICO, NFSEVIATITULORECEBER FROM pesquisanfse WHERE  CODEMPRESA = " +
      std::to_string(qv::core::EmpresaLogada()) + " ";
  for (const auto& f : filtrosView_) sql += " AND " + qv::core::TFiltro::ConvertFiltroViewToSql(f);
  return sql;
}

void TNFSe::PesquisaDadosPrincipais(qv::data::DataSet& pCds) {
  if (pCds.Active()) pCds.EmptyDataSet();
  qv::core::TDAOConexao::Instancia()->SQLOpenExecute(SqlPesquisa(), pCds, NomeClasse());
}

void TNFSe::preencheItens(std::string_view objetoitem, qv::data::DataSet& cds) {
  // The lines loaded for editing go in as the old ones before the new are added, only those of the
  // class being saved.
  for (const auto& o : ItensOldNFSe)
    if (o->NomeClasse() == objetoitem) AddItemOld(o);
  const std::int64_t codigo = Inteiro(*this, "CODIGO");
  cds.DisableControls();
  try {
    // The items' own keys are drawn in the save's own request, with their writes.
    for (cds.First(); !cds.Eof(); cds.Next()) {
      std::shared_ptr<TClasseBase> item = qv::core::TRegistroClasses::CriaOuGenerica(objetoitem);
      item->ClientDatasetToObjeto(cds);
      // A note still without a key leaves its lines unlinked here.
      if (codigo > 0) item->SetCampo(kLigacao, Variant(codigo));
      qv::core::ValidaItem(*item, "Erro no preenchimento do NFSe");
      AddItem(item);
    }
  } catch (...) {
    // The controls are enabled again on failure too, or the grid bound to the dataset would stay
    // frozen after a validation error.
    cds.EnableControls();
    throw;
  }
  cds.EnableControls();
}

void TNFSe::preencheItensOld(std::string_view objetoitem, qv::data::DataSet& cds) {
  qv::core::ItensOldDaGrade(objetoitem, cds, ItensOldNFSe);
}

std::string TNFSe::XmlArmazenado(std::string_view xml) {
  // Only the first four characters decide; an empty or shorter text comes back unchanged.
  if (xml.substr(0, 4) == "PD94") return qv::core::TDAOUtils::DecodificaBlobString(xml);
  return std::string(xml);
}

TNFSeItem::TNFSeItem() : TClasseBase("TNFSeItem") {}

TNFSeInutilizada::TNFSeInutilizada() : TClasseBase("TNFSeInutilizada") {}

void RegistraClassesNFSe() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TNFSe>("TNFSe");
  TRegistroClasses::Registra<TNFSeItem>("TNFSeItem");
  TRegistroClasses::Registra<TNFSeInutilizada>("TNFSeInutilizada");
}

}  // namespace qv::servicos
