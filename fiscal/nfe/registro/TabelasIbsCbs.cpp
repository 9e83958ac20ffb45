/*
 * Reads the four IBS/CBS tables from the server into one immutable object and hands it out while
 * the auxiliary tables' version stays the same. The two public getters differ in how fresh a
 * version they ask for and share the rest: the lock, the wait after a failure, the comparison and
 * the read. When a read throws, the error is logged and the copy already held, if there is one,
 * goes on being served. A caller must therefore be ready for nullptr and for a copy older than the
 * server's tables.
 */
#include "fiscal/nfe/registro/TabelasIbsCbs.h"

#include "core/base/Log.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "core/data/GatewaySQL.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"

#include <chrono>
#include <exception>
#include <mutex>
#include <optional>

namespace qv::nfe {

namespace detail_tabelasibscbs {

// Guards the three variables below, which are read and changed together.
std::mutex guardaIbsCbs;
std::shared_ptr<const calc::TabelaIbsCbs> tabelasLidas;
// The auxiliary tables' version the kept copy was read under.
std::string versaoLida;
// After a failed read the server is asked again only a minute later: the context is built on every
// field exit, and a server that is down must not make each one wait.
std::optional<std::chrono::steady_clock::time_point> leituraFalhou;

// Codes stored as text become numbers without their leading zeros: "000001" gives 1. Blank text,
// text with anything but digits and a number that cannot be read as an int give 0.
int Numero(qv::data::DataSet& ds, const char* campo) {
  const std::string t = std::string(qv::text::Apara(ds.FieldByName(campo).AsString()));
  return t.empty() || !qv::text::TodosDigitos(t) ? 0 : qv::text::LeInteiro<int>(t).value_or(0);
}
// The tables mark a yes in two ways: the CSTs and the presumed credits with "1", the
// classifications with "S". Using the wrong helper for a column would read its flags as false.
bool Um(qv::data::DataSet& ds, const char* campo) { return qv::text::Apara(ds.FieldByName(campo).AsString()) == "1"; }
bool Sim(qv::data::DataSet& ds, const char* campo) { return qv::text::Apara(ds.FieldByName(campo).AsString()) == "S"; }
// The day as yyyymmdd, so that periods compare as plain integers: 1 January 2027 is 20270101. A
// null or zero date gives 0, which is how a period without an end reaches the kernel's table.
int Dia(qv::data::DataSet& ds, const char* campo) {
  const auto& f = ds.FieldByName(campo);
  if (f.IsNull()) return 0;
  const auto d = f.AsDateTime().GetDate();
  return d.IsZero() ? 0 : d.Ano() * 10000 + d.Mes() * 100 + d.Dia();
}

// Builds a fresh object and touches none of the kept variables; Tabelas decides what to do with
// the result. The object is filled completely before it is returned as const, so holders of the
// pointer never see it half built.
std::shared_ptr<const calc::TabelaIbsCbs> LeTabelas() {
  qv::reports::TConsulta consulta;
  qv::data::DataSet csts, classes, creditos, aliquotas;
  // The four in one request. The classifications come with their validity, which the note's day is
  // checked against (one that starts later or ended before is refused naming it).
  qv::core::EmUmPedido([&] {
    // The CSTs, like the presumed credits below, are filtered by the server's date at the moment
    // of the read, and no validity comes with them into the copy.
    consulta.ExecutaRelatorio(csts,
                            "SELECT cib_ds_cst AS CST, cib_fl_tributacao AS TRIBUTACAO, cib_fl_reducao AS REDUCAO, "
                            "cib_fl_transferencia_credito AS TRANSFERENCIA, cib_fl_diferimento AS DIFERIMENTO, "
                            "cib_fl_monofasica AS MONOFASICA, cib_fl_credito_presumido_zfm AS ZFM, "
                            "cib_fl_ajuste_credito AS AJUSTE, cib_fl_redutor_bc AS REDUTORBC FROM auxiliares.cst_ibscbs "
                            "WHERE cib_dt_fim_vigencia IS NULL OR cib_dt_fim_vigencia >= current_date");
    consulta.ExecutaRelatorio(classes,
                            "SELECT ctr_ds_cclasstrib AS CCLASSTRIB, ctr_ds_cst AS CST, ctr_ds_nome AS NOME, "
                            "ctr_ds_descricao AS DESCRICAO, ctr_pc_reducao_ibs AS REDUCAOIBS, ctr_pc_reducao_cbs AS REDUCAOCBS, "
                            "ctr_fl_tributacao_regular AS REGULAR, ctr_fl_credito_presumido AS CREDITOPRESUMIDO, "
                            "ctr_fl_estorno_credito AS ESTORNO, ctr_dt_inicio_vigencia AS INICIO, ctr_dt_fim_vigencia AS FIM, "
                            "ctr_ds_documentos AS DOCUMENTOS, ctr_cd_anexo AS ANEXO FROM auxiliares.classificacao_tributaria");
    consulta.ExecutaRelatorio(creditos,
                            "SELECT cpr_cd_credito AS CODIGO, cpr_fl_deduz AS DEDUZ, cpr_fl_ibs AS IBS, cpr_fl_cbs AS CBS "
                            "FROM auxiliares.credito_presumido_ibscbs "
                            "WHERE cpr_dt_fim_vigencia IS NULL OR cpr_dt_fim_vigencia >= current_date");
    consulta.ExecutaRelatorio(aliquotas,
                            "SELECT aib_ds_tributo AS TRIBUTO, aib_ds_uf AS UF, aib_cd_municipio AS MUNICIPIO, "
                            "aib_dt_inicio AS INICIO, aib_dt_fim AS FIM, aib_pc_aliquota AS ALIQUOTA, aib_ds_ato AS ATO "
                            "FROM auxiliares.aliquota_ibscbs");
  });
  // The tables are not equally required. CSTs and classifications must have rows, the rates must
  // have been answered but may be empty, and missing presumed credits do not stop the load: they
  // are tested further down and skipped.
  if (!csts.Active() || csts.IsEmpty() || !classes.Active() || classes.IsEmpty() || !aliquotas.Active()) return nullptr;
  auto t = std::make_shared<calc::TabelaIbsCbs>();
  for (csts.First(); !csts.Eof(); csts.Next()) {
    calc::CstIbsCbs c;
    c.cst = Numero(csts, "CST");
    c.tributacao = Um(csts, "TRIBUTACAO");
    c.reducao = Um(csts, "REDUCAO");
    c.transferenciaCredito = Um(csts, "TRANSFERENCIA");
    c.diferimento = Um(csts, "DIFERIMENTO");
    c.monofasica = Um(csts, "MONOFASICA");
    c.creditoPresumidoZfm = Um(csts, "ZFM");
    c.ajusteCredito = Um(csts, "AJUSTE");
    c.redutorBc = Um(csts, "REDUTORBC");
    t->DefineCst(c);
  }
  for (classes.First(); !classes.Eof(); classes.Next()) {
    calc::ClassificacaoIbsCbs c;
    c.codigo = Numero(classes, "CCLASSTRIB");
    c.cst = Numero(classes, "CST");
    c.nome = classes.FieldByName("NOME").AsString();
    c.descricao = classes.FieldByName("DESCRICAO").AsString();
    c.reducaoIbs = classes.FieldByName("REDUCAOIBS").AsCurrency();
    c.reducaoCbs = classes.FieldByName("REDUCAOCBS").AsCurrency();
    c.tributacaoRegular = Sim(classes, "REGULAR");
    c.creditoPresumido = Sim(classes, "CREDITOPRESUMIDO");
    c.estornoCredito = Sim(classes, "ESTORNO");
    c.inicio = Dia(classes, "INICIO");
    c.fim = Dia(classes, "FIM");
    c.documentos = classes.FieldByName("DOCUMENTOS").AsString();
    c.anexo = classes.FieldByName("ANEXO").AsInteger();
    t->DefineClassificacao(std::move(c));
  }
  if (creditos.Active())
    for (creditos.First(); !creditos.Eof(); creditos.Next())
      t->DefineCreditoPresumido({Numero(creditos, "CODIGO"), Um(creditos, "DEDUZ"), Um(creditos, "IBS"), Um(creditos, "CBS")});
  for (aliquotas.First(); !aliquotas.Eof(); aliquotas.Next()) {
    calc::AliquotaIbsCbs a;
    const std::string tributo = std::string(qv::text::Apara(aliquotas.FieldByName("TRIBUTO").AsString()));
    // A row with another tax name is left out, since giving it a default would file its rate under
    // the wrong tax.
    if (tributo == "CBS") a.tributo = calc::TributoIbsCbs::CBS;
    else if (tributo == "IBSUF") a.tributo = calc::TributoIbsCbs::IBSUF;
    else if (tributo == "IBSMUN") a.tributo = calc::TributoIbsCbs::IBSMUN;
    else continue;
    a.uf = qv::text::Apara(aliquotas.FieldByName("UF").AsString());
    // 0 stands for a rate tied to no municipality.
    a.municipio = aliquotas.FieldByName("MUNICIPIO").IsNull() ? 0 : aliquotas.FieldByName("MUNICIPIO").AsInteger();
    a.inicio = Dia(aliquotas, "INICIO");
    a.fim = Dia(aliquotas, "FIM");
    // No rate: the act the row names is still to fix it.
    if (!aliquotas.FieldByName("ALIQUOTA").IsNull()) a.aliquota = aliquotas.FieldByName("ALIQUOTA").AsCurrency();
    a.ato = aliquotas.FieldByName("ATO").AsString();
    t->DefineAliquota(std::move(a));
  }
  return t;
}

}  // namespace detail_tabelasibscbs

using namespace detail_tabelasibscbs;

// Takes no lock of its own. Tabelas calls it with `guardaIbsCbs` held, and std::mutex cannot be
// locked twice by the same thread, so locking it here would break that call.
std::string VersaoTabelasAuxiliares() {
  return qv::core::GatewaySQL().ValorDaSessao(kNomeVersaoAuxiliares, kSqlVersaoAuxiliares, "TNFe");
}

namespace detail_tabelasibscbs {

// The kept copy while the version stands; read again when it moved (a table loaded here or at another
// workstation: the version rides on the session's reads). `daAcao`: the version as of this action.
std::shared_ptr<const calc::TabelaIbsCbs> Tabelas(bool daAcao) {
  // Stays held during the read, so threads arriving together cause one read and the later ones
  // find its result.
  const std::lock_guard trava(guardaIbsCbs);
  // Inside a read batch a statement would only wait in its queue: the tables are read on a later call.
  if (!qv::core::TDAOConexao::Instancia() || qv::core::GatewaySQL().EmTransacaoConsulta()) return tabelasLidas;
  // A steady clock, so that changing the workstation's time neither stretches nor cuts the wait.
  const auto agora = std::chrono::steady_clock::now();
  // After a failure at 10:00:00, a call at 10:00:59 gets the kept copy, or nullptr, without asking
  // the server; from 10:01:00 on it is asked again. Both getters obey the same wait.
  if (leituraFalhou && agora - *leituraFalhou < std::chrono::minutes(1)) return tabelasLidas;
  try {
    // Learned before the tables are read: a load that lands in between leaves the copy under the
    // older version, and the next comparison reads again.
    const std::string versao =
        daAcao ? qv::core::GatewaySQL().ValorDaAcao(kNomeVersaoAuxiliares, kSqlVersaoAuxiliares, "TNFe")
               : VersaoTabelasAuxiliares();
    if (tabelasLidas && versao == versaoLida) return tabelasLidas;
    // If LeTabelas throws, neither this assignment nor the next one happens: the former copy and
    // its version remain a matching pair, and the return at the end serves them.
    tabelasLidas = LeTabelas();
    versaoLida = versao;
    leituraFalhou.reset();
  } catch (const std::exception& e) {
    // `agora` was taken before the attempt, so the minute runs from its start: a read that fails
    // after 20 seconds leaves 40 of waiting.
    leituraFalhou = agora;
    qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TGeral),
                           std::string("Tabelas do IBS e da CBS não lidas: ") + e.what());
  }
  return tabelasLidas;
}

}  // namespace detail_tabelasibscbs

// Accepts the version the session last learned, which may be older than the current action; the
// variant below asks for the action's own.
std::shared_ptr<const calc::TabelaIbsCbs> TabelasIbsCbs() { return Tabelas(false); }
std::shared_ptr<const calc::TabelaIbsCbs> TabelasIbsCbsDaAcao() { return Tabelas(true); }

// Clears the failure time too, so the next call may ask the server at once even seconds after a
// failed read. Pointers already handed out stay valid.
void EsqueceTabelasIbsCbs() {
  const std::lock_guard trava(guardaIbsCbs);
  tabelasLidas.reset();
  versaoLida.clear();
  leituraFalhou.reset();
}

}  // namespace qv::nfe
