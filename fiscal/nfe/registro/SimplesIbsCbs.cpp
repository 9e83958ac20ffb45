/*
 * Keeps one read-only copy of the logged company's regime periods and DAS shares, and builds it
 * again when the company or the version text differs from what the copy was read under. The public
 * function asks the gateway for the version and goes on to query the two tables when the copy
 * cannot be used. The copy, its version and its company belong together and change under one
 * mutex. Callers get a shared pointer, so a calculation under way keeps its object when a newer
 * one takes its place.
 */
#include "fiscal/nfe/registro/SimplesIbsCbs.h"

#include "core/base/Log.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"

#include <mutex>
#include <string>

namespace qv::nfe {

namespace detail_simplesibscbs {

// The company's rows of both tables as text: what the kept copy is checked against, riding on the
// session's reads (row security keeps them to the session's company).
constexpr const char* kNomeVersao = "simples_ibscbs";
// The ORDER BY inside each aggregate makes the digest depend on the content and not on the order
// the rows are read in. The coalesce matters for an empty table: its aggregate is NULL, and one
// NULL would turn the whole concatenation into NULL.
constexpr const char* kSqlVersao =
    "SELECT md5(coalesce((SELECT string_agg(concat_ws(',', eri_dt_inicio, eri_dt_fim, eri_cd_regime), ';' "
    "ORDER BY eri_dt_inicio, eri_cd_regime_ibscbs) FROM public.empresa_regime_ibscbs), '') || '|' || "
    "coalesce((SELECT string_agg(concat_ws(',', pds_dt_competencia, pds_ds_cativsn, pds_pc_aliquota_efetiva, "
    "pds_pc_partilha_ibs, pds_pc_partilha_cbs), ';' ORDER BY pds_dt_competencia, pds_ds_cativsn) "
    "FROM public.partilha_das), ''))";

std::mutex guardaSimples;
std::shared_ptr<const calc::SimplesIbsCbs> simplesLidos;
std::string versaoSimples;
std::int64_t empresaSimples = 0;

// A date as a number that sorts like the calendar: 15 March 2027 gives 20270315. A null or zero
// date gives 0.
int Dia(qv::data::DataSet& ds, const char* campo) {
  const auto& f = ds.FieldByName(campo);
  if (f.IsNull()) return 0;
  const auto d = f.AsDateTime().GetDate();
  return d.IsZero() ? 0 : d.Ano() * 10000 + d.Mes() * 100 + d.Dia();
}

std::shared_ptr<const calc::SimplesIbsCbs> Le(std::int64_t empresa) {
  qv::reports::TConsulta consulta;
  qv::data::DataSet periodos, partilhas;
  const std::string e = std::to_string(empresa);
  // Both statements travel together, so the data sets are looked at after the block and not inside
  // it.
  qv::core::EmUmPedido([&] {
    consulta.ExecutaRelatorio(periodos, "SELECT eri_dt_inicio AS INICIO, eri_dt_fim AS FIM, eri_cd_regime AS REGIME "
                                        "FROM public.empresa_regime_ibscbs WHERE eri_cd_empresa = " + e);
    consulta.ExecutaRelatorio(partilhas,
                              "SELECT pds_dt_competencia AS COMPETENCIA, pds_ds_cativsn AS ATIVIDADE, "
                              "pds_pc_aliquota_efetiva AS EFETIVA, pds_pc_partilha_ibs AS IBS, "
                              "pds_pc_partilha_cbs AS CBS FROM public.partilha_das WHERE pds_cd_empresa = " + e);
  });
  // An inactive data set means no answer and gives nullptr; a company without rows still gets an
  // object, an empty one.
  if (!periodos.Active() || !partilhas.Active()) return nullptr;
  auto s = std::make_shared<calc::SimplesIbsCbs>();
  for (periodos.First(); !periodos.Eof(); periodos.Next())
    s->DefinePeriodo({Dia(periodos, "INICIO"), Dia(periodos, "FIM"),
                      qv::text::Estreito<int>(periodos.FieldByName("REGIME").AsInteger(), "REGIME")});
  for (partilhas.First(); !partilhas.Eof(); partilhas.Next()) {
    const std::string atividade(qv::text::Apara(partilhas.FieldByName("ATIVIDADE").AsString()));
    calc::PartilhaDas p;
    // Drops the day: 20270101 / 100 is 202701. A null month stays 0.
    p.competencia = Dia(partilhas, "COMPETENCIA") / 100;
    p.atividade = qv::text::TodosDigitos(atividade) ? qv::text::LeInteiro<int>(atividade).value_or(0) : 0;
    p.aliquotaEfetiva = partilhas.FieldByName("EFETIVA").AsCurrency();
    p.partilhaIbs = partilhas.FieldByName("IBS").AsCurrency();
    p.partilhaCbs = partilhas.FieldByName("CBS").AsCurrency();
    s->DefinePartilha(p);
  }
  return s;
}

}  // namespace detail_simplesibscbs

using namespace detail_simplesibscbs;

std::shared_ptr<const calc::SimplesIbsCbs> SimplesIbsCbsDaEmpresa() {
  // Held through the server read as well: a second thread waits and then finds the copy the first
  // one brought.
  const std::lock_guard trava(guardaSimples);
  const auto* sessao = qv::core::Sessao();
  const std::int64_t empresa = sessao ? sessao->IDEmpresa() : 0;
  if (empresa <= 0 || !qv::core::TDAOConexao::Instancia()) return nullptr;
  // Inside a read batch a statement would only wait in its queue: the kept copy of this company stands.
  if (qv::core::GatewaySQL().EmTransacaoConsulta()) return empresa == empresaSimples ? simplesLidos : nullptr;
  try {
    // The version is taken before the rows. If a row changes between the two, the copy is kept
    // under the older version and the next comparison reads it again; the opposite order could
    // keep old rows under a new version.
    const std::string versao = qv::core::GatewaySQL().ValorDaAcao(kNomeVersao, kSqlVersao, "TNFe");
    if (simplesLidos && versao == versaoSimples && empresa == empresaSimples) return simplesLidos;
    // When Le throws, the three variables keep their former values together; this call answers
    // nullptr, and the former copy can serve again once its version and company match.
    simplesLidos = Le(empresa);
    versaoSimples = versao;
    empresaSimples = empresa;
  } catch (const std::exception& e) {
    qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TGeral),
                           std::string("Regime do IBS/CBS e partilha do DAS não simplesLidos: ") + e.what());
    return nullptr;
  }
  return simplesLidos;
}

void EsqueceSimplesIbsCbs() {
  const std::lock_guard trava(guardaSimples);
  simplesLidos.reset();
  versaoSimples.clear();
  empresaSimples = 0;
}

}  // namespace qv::nfe
