/*
 * Supplies the tax audit with its input data: the products to audit, the same products in the
 * simulator's form, the products still pending, the code tables, the company's tax data and the
 * product groups. The two product searches run SQL functions for the logged company and copy a
 * typed dataset into plain records. The pending list, the company and the groups go through the
 * class registry instead, and the first two take the company as a parameter. The code tables come
 * from local cache files, except CFOP, which is queried.
 */
#include "taxfiles/audit/ProdutosAuditoria.h"

#include <filesystem>

#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Inteiro.h"
#include "reports/Consulta.h"

namespace qv::arquivosfiscais {

namespace {

using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;

// Joins the codes with commas for an SQL IN list: 5, 8 and 13 give "5,8,13". An empty vector gives
// an empty text, which IN () does not accept, so both callers return before reaching it.
std::string Lista(const std::vector<std::int64_t>& v) {
  std::string s;
  for (auto c : v) s += (s.empty() ? "" : ",") + std::to_string(c);
  return s;
}

// One cached table's (key, column) pairs; a missing cache file gives an empty table.
template <class F>
void LeCache(const char* arquivo, F&& linha) {
  const auto p = qv::os::InstallRoot::Auxiliares() / arquivo;
  std::error_code ec;
  // The error_code overload makes a failed check count as a missing file instead of throwing. A
  // file that exists is loaded without such a fallback.
  if (!std::filesystem::exists(p, ec)) return;
  qv::data::DataSet ds;
  ds.LoadFromFile(p);
  // The callback gets the dataset already placed on the current row and must not move the cursor,
  // since this loop advances it.
  for (ds.First(); !ds.Eof(); ds.Next()) linha(ds);
}

}  // namespace

// Finds the logged company's products for the chosen filter, ordered by description and then by
// code, so that equal descriptions keep a stable order.
std::vector<LinhaAuditoria> PesquisaProdutoDisponivel(const FiltroProdutos& f) {
  // The filter's values are whole numbers the window read: they are written as numbers.
  std::string onde;
  switch (f.tipo) {
    case FiltroProdutos::Grupo: onde = " WHERE GRUPO = " + std::to_string(f.grupo); break;
    // The range compares CODIGOEXTERNO, while the explicit list below compares CODIGO. BETWEEN
    // includes both ends: 10 to 20 returns 10 and 20 too, and a first value above the last matches
    // nothing.
    case FiltroProdutos::IntervaloCodigo:
      onde = " WHERE CODIGOEXTERNO BETWEEN " + std::to_string(f.codigoInicial) + " AND " +
             std::to_string(f.codigoFinal);
      break;
    case FiltroProdutos::Codigos:
      // No codes chosen means no products. Without this return the query would end in an empty IN
      // list.
      if (f.codigos.empty()) return {};
      onde = " WHERE CODIGO IN (" + Lista(f.codigos) + ")";
      break;
    case FiltroProdutos::Todos: break;
  }
  qv::data::DataSet ds;
  // These definitions follow the names and order of the SELECT list below; a column added to one
  // belongs in the other, and in the copy loop.
  ds.AddFieldDef("CODIGO", ftInteger);
  ds.AddFieldDef("CODIGOEXTERNO", ftInteger);
  ds.AddFieldDef("DESCRICAO", ftString, 120);
  ds.AddFieldDef("CODIGOBARRAS", ftString, 15);
  for (const char* c : {"CEST", "NCM", "CSTPISENTRADA", "CSTPISSAIDA", "CODNATUREZARECEITA"})
    ds.AddFieldDef(c, ftInteger);
  ds.AddFieldDef("ALIQUOTAICMS", ftFloat);
  ds.AddFieldDef("CSTSAIDA", ftInteger);
  ds.AddFieldDef("CSOSN", ftInteger);
  ds.AddFieldDef("PERCENTREDUCAOBC", ftFloat);
  ds.AddFieldDef("CFOPENTRADA", ftInteger);
  ds.AddFieldDef("CFOPSAIDA", ftInteger);
  ds.CreateDataSet();
  qv::reports::TConsulta consulta;
  // The ::float8 casts deliver the rate columns as floating point, matching their ftFloat
  // definitions.
  consulta.ExecutaRelatorio(
      ds, "SELECT codigo, codigoexterno, descricao, codigobarras, cest, ncm, cstpisentrada, cstpissaida, "
          "codnaturezareceita, aliquotaicms::float8, cstsaida, csosn, percentreducaobc::float8, cfopentrada, cfopsaida "
          "FROM pesquisaprodutosalteracao(" +
              std::to_string(qv::core::EmpresaLogada()) + ")" + onde + " ORDER BY descricao, codigo");
  std::vector<LinhaAuditoria> v;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    LinhaAuditoria l;
    l.CODIGO = ds.FieldByName("CODIGO").AsInteger();
    l.CODIGOEXTERNO = ds.FieldByName("CODIGOEXTERNO").AsInteger();
    l.DESCRICAO = ds.FieldByName("DESCRICAO").AsString();
    l.CODBARRAS = ds.FieldByName("CODIGOBARRAS").AsString();
    l.CEST = ds.FieldByName("CEST").AsInteger();
    l.NCM = ds.FieldByName("NCM").AsInteger();
    l.CSTPISCOFINSENTRADA = ds.FieldByName("CSTPISENTRADA").AsInteger();
    l.CSTPISCOFINSSAIDA = ds.FieldByName("CSTPISSAIDA").AsInteger();
    l.NATRECEITAISENTA = ds.FieldByName("CODNATUREZARECEITA").AsInteger();
    l.ALIQICMS = ds.FieldByName("ALIQUOTAICMS").AsFloat();
    l.CST = ds.FieldByName("CSTSAIDA").AsInteger();
    l.CSOSN = ds.FieldByName("CSOSN").AsInteger();
    l.REDBCICMS = ds.FieldByName("PERCENTREDUCAOBC").AsFloat();
    l.CFOPENTRADA = ds.FieldByName("CFOPENTRADA").AsInteger();
    l.CFOPSAIDA = ds.FieldByName("CFOPSAIDA").AsInteger();
    v.push_back(std::move(l));
  }
  return v;
}

// Returns the simulator's records for the given internal codes. Here the tax codes are text, not
// integers as in the search above, so leading zeros survive, as in "060". The result is ordered by
// description, not by the order of `codigos`, and a repeated code adds no second record.
std::vector<TProdutosSimulador> PesquisaProdutoDadosSimulador(const std::vector<std::int64_t>& codigos) {
  if (codigos.empty()) return {};
  qv::data::DataSet ds;
  ds.AddFieldDef("EAN", ftString, 15);
  ds.AddFieldDef("CODIGO", ftInteger);
  ds.AddFieldDef("CODIGOEXTERNO", ftInteger);
  ds.AddFieldDef("DESCRICAO", ftString, 120);
  ds.AddFieldDef("VVENDA", ftFloat);
  ds.AddFieldDef("CSTCSOSN", ftString, 3);
  for (const char* c : {"PERICMS", "PREDBCICMS", "PMVAST", "VPAUTAST"}) ds.AddFieldDef(c, ftFloat);
  ds.AddFieldDef("CODIGONCM", ftString, 12);
  ds.AddFieldDef("PIPI", ftFloat);
  ds.AddFieldDef("CSTPISCOFINSENTRADA", ftString, 2);
  ds.AddFieldDef("CSTPISCOFINSSAIDA", ftString, 2);
  ds.AddFieldDef("NATUREZAOP", ftString, 3);
  ds.CreateDataSet();
  qv::reports::TConsulta().ExecutaRelatorio(
      ds, "SELECT ean, codigo, codigoexterno, descricao, vvenda::float8, cstcsosn, pericms::float8, "
          "predbcicms::float8, pmvast::float8, vpautast::float8, codigoncm, pipi::float8, cstpiscofinsentrada, "
          "cstpiscofinssaida, naturezaop FROM pesquisadadossimuladorimendes(" +
              std::to_string(qv::core::EmpresaLogada()) + ") WHERE codigo IN (" + Lista(codigos) +
              ") ORDER BY descricao, codigo");
  std::vector<TProdutosSimulador> v;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    TProdutosSimulador p;
    p.ean = ds.FieldByName("EAN").AsString();
    p.codigoInterno = ds.FieldByName("CODIGO").AsInteger();
    p.codigoexterno = ds.FieldByName("CODIGOEXTERNO").AsInteger();
    p.descricao = ds.FieldByName("DESCRICAO").AsString();
    p.vVenda = ds.FieldByName("VVENDA").AsFloat();
    p.CSTCSOSN = ds.FieldByName("CSTCSOSN").AsString();
    p.pICMS = ds.FieldByName("PERICMS").AsFloat();
    p.pRedBCICMS = ds.FieldByName("PREDBCICMS").AsFloat();
    p.pMVAST = ds.FieldByName("PMVAST").AsFloat();
    p.vPautaST = ds.FieldByName("VPAUTAST").AsFloat();
    p.ncm = ds.FieldByName("CODIGONCM").AsString();
    p.pIPI = ds.FieldByName("PIPI").AsFloat();
    p.CSTPISCOFINSEntrada = ds.FieldByName("CSTPISCOFINSENTRADA").AsString();
    p.CSTPISCOFINSSaida = ds.FieldByName("CSTPISCOFINSSAIDA").AsString();
    p.naturezaReceitaIsentaPISCOFINS = ds.FieldByName("NATUREZAOP").AsString();
    v.push_back(std::move(p));
  }
  return v;
}

// Passes on only the CODIGO of each row; the other values are read afresh from the database, so
// edits held in `linhas` do not reach the simulator. Pair the results with the rows by
// codigoInterno, not by position.
std::vector<TProdutosSimulador> DadosSimulador(const std::vector<LinhaAuditoria>& linhas) {
  std::vector<std::int64_t> c;
  for (const auto& l : linhas) c.push_back(l.CODIGO);
  return PesquisaProdutoDadosSimulador(c);
}

// Lists the product codes stored for the company, the same rows that AtualizaPendentes inserts and
// deletes.
std::vector<std::int64_t> ProdutosPendentes(std::int64_t empresa) {
  auto p = qv::core::TRegistroClasses::CriaOuGenerica("TProdutoAuditoriaPendente");
  p->SetFiltro("CODEMPRESA", qv::core::tcIgual, empresa);
  std::vector<std::int64_t> v;
  for (const auto& r : p->BDToList()) v.push_back(r->GetCampo("CODIGOPRODUTO").AsInt64());
  return v;
}

// Loads the pairs that link a table row's key (CODIGO) to its fiscal code. A missing cache file
// leaves just that table empty and the others still load.
TabelasCodigos CarregaTabelasCodigos() {
  TabelasCodigos t;
  const auto par = [](std::vector<TabelasCodigos::Par>& destino, const char* coluna) {
    // `coluna` is captured by value because the outer lambda's parameter is gone when the inner
    // one runs. `destino` refers to a member of `t`, which outlives the LeCache call.
    return [&destino, coluna](qv::data::DataSet& ds) {
      destino.push_back({ds.FieldByName("CODIGO").AsInteger(), ds.FieldByName(coluna).AsString()});
    };
  };
  LeCache("CST.XML", par(t.cst, "CST"));
  LeCache("CSOSN.XML", par(t.csosn, "CSOSN"));
  // The PIS table's code column is CSTPIS in the cache.
  LeCache("CSTPIS.XML", [&](qv::data::DataSet& ds) {
    // CST is tried first, then CSTPIS; with neither column the row is skipped, so the table stays
    // empty.
    const auto* f = ds.FindField("CST") ? ds.FindField("CST") : ds.FindField("CSTPIS");
    if (f) t.cstpis.push_back({ds.FieldByName("CODIGO").AsInteger(), f->AsString()});
  });
  LeCache("NCM.XML", par(t.ncm, "NCM"));
  LeCache("CEST.XML", par(t.cest, "CEST"));
  LeCache("NATUREZARECEITA.XML", [&](qv::data::DataSet& ds) {
    // Keeps the CSTPISCOFINS value beside the code, so an entry can be matched on both.
    t.natureza.push_back({ds.FieldByName("CODIGO").AsInteger(), ds.FieldByName("CSTPISCOFINS").AsString(),
                          ds.FieldByName("NATUREZARECEITA").AsString()});
  });
  qv::data::DataSet cfop;
  cfop.AddFieldDef("CODIGO", ftInteger);
  cfop.AddFieldDef("TIPO", ftString, 1);
  cfop.AddFieldDef("CFOP", ftString);
  cfop.AddFieldDef("DESCRICAO", ftString);
  cfop.CreateDataSet();
  // CFOP has no cache file here, so the missing-file rule of LeCache does not cover it.
  qv::reports::TConsulta().ListaCfop(cfop);
  for (cfop.First(); !cfop.Eof(); cfop.Next())
    t.cfop.push_back({cfop.FieldByName("CODIGO").AsInteger(), cfop.FieldByName("CFOP").AsString()});
  return t;
}

// When the company is not found, the record comes back with its default values and nothing is
// reported, so a caller that needs the CNPJ or the state must check for them.
DadosEmpresaAuditoria LeDadosEmpresaAuditoria(std::int64_t empresa) {
  DadosEmpresaAuditoria d;
  auto e = qv::core::TRegistroClasses::CriaOuGenerica("TEmpresa");
  if (e->Read(std::to_string(empresa))) {
    d.tipoImposto = qv::text::Estreito<int>(e->GetCampo("TIPOIMPOSTO").AsInt64(), "TIPOIMPOSTO");
    d.cnpj = e->GetCampo("CNPJ").AsString();
    d.uf = e->GetCampo("UF").AsString();
  }
  return d;
}

// Groups are filtered by the network of the active session, not by company, and are loaded into
// the caller's dataset.
void LeGruposProdutos(qv::data::DataSet& grupos) {
  auto g = qv::core::TRegistroClasses::CriaOuGenerica("TGrupo");
  g->SetFiltro("REDE", qv::core::tcIgual, qv::core::SessaoAtiva().IDRede());
  g->BDToList(grupos);
}

}  // namespace qv::arquivosfiscais
