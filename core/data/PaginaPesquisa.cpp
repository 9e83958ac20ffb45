#include "core/data/PaginaPesquisa.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "platform/data/DataSet.h"

namespace qv::core {

namespace {

// The search as a sub-query whose columns carry the dataset's data field names, in its order.
std::string ComoSubconsulta(const std::string& sqlPesquisa, const qv::data::DataSet& cds) {
  std::string nomes;
  for (int i = 0; i < cds.FieldCount(); ++i)
    if (cds.Fields(i).Kind() == qv::data::FieldKind::Data) nomes += (nomes.empty() ? "" : ", ") + cds.Fields(i).FieldName();
  return "(" + sqlPesquisa + ") AS pesquisa (" + nomes + ")";
}

}  // namespace

void PreparaPesquisa(TClasseBase& objeto, qv::data::DataSet& cds) {
  if (!cds.HasFields()) objeto.CriaCamposCDS(cds, false);
  if (!cds.Active()) cds.CreateDataSet();
  cds.EmptyDataSet();
  // A window's own grid keeps its captions; its flag columns still read as flags.
  for (const auto& c : objeto.Campos())
    if (auto* f = cds.FindField(c.NomeCampo()); f && c.FormatacaoEspecial() == teSimNao) f->SimNao = true;
}

std::string SqlPesquisa(TClasseBase& objeto, const qv::data::DataSet& cds) {
  objeto.AntesDePesquisar();
  std::string sql = objeto.MontaSelect(&cds);
  constexpr std::string_view ordem = " order by 1";
  if (sql.size() >= ordem.size() && sql.compare(sql.size() - ordem.size(), ordem.size(), ordem) == 0)
    sql.resize(sql.size() - ordem.size());
  return sql;
}

std::string SqlPaginaPesquisa(const std::string& sqlPesquisa, const qv::data::DataSet& cds, const std::string& ordem,
                              int limite, int deslocamento) {
  return "SELECT * FROM " + ComoSubconsulta(sqlPesquisa, cds) + " ORDER BY " + ordem + " LIMIT " +
         std::to_string(std::max(limite, 1)) + " OFFSET " + std::to_string(std::max(deslocamento, 0));
}

std::string SqlPaginaPorChave(const std::string& sqlPesquisa, const qv::data::DataSet& cds, const std::string& chave,
                              std::int64_t apos, int limite,
                              const std::vector<std::pair<std::string, std::string>>& expressoes) {
  std::vector<qv::data::Variant> depois;
  if (apos > 0) depois.emplace_back(apos);
  return SqlPaginaPorChaves(sqlPesquisa, cds, {chave}, depois, limite, expressoes);
}

std::string SqlPaginaPorChaves(const std::string& sqlPesquisa, const qv::data::DataSet& cds,
                               const std::vector<std::string>& chaves, const std::vector<qv::data::Variant>& apos,
                               int limite, const std::vector<std::pair<std::string, std::string>>& expressoes) {
  std::string colunas;
  for (int i = 0; i < cds.FieldCount(); ++i) {
    const auto& f = cds.Fields(i);
    if (f.Kind() != qv::data::FieldKind::Data) continue;
    const auto it = std::find_if(expressoes.begin(), expressoes.end(),
                                 [&](const auto& e) { return e.first == f.FieldName(); });
    colunas += (colunas.empty() ? "" : ", ") + (it == expressoes.end() ? f.FieldName() : it->second);
  }
  std::string ordem, valores;
  for (std::size_t i = 0; i < chaves.size(); ++i) {
    ordem += (i ? ", " : "") + chaves[i];
    // The values are the list's own, read back from the server; each still goes through the
    // literal writer as its field's type.
    if (i < apos.size()) valores += (i ? ", " : "") + SqlLiteral(apos[i], cds.FieldByName(chaves[i]).DataType());
  }
  std::string depois;
  if (!apos.empty() && apos.size() == chaves.size())
    depois = chaves.size() == 1 ? " WHERE " + ordem + " > " + valores : " WHERE (" + ordem + ") > (" + valores + ")";
  return "SELECT " + colunas + " FROM " + ComoSubconsulta(sqlPesquisa, cds) + depois + " ORDER BY " + ordem +
         " LIMIT " + std::to_string(std::max(limite, 1));
}

std::string SqlSobrePesquisa(const std::string& colunas, const std::string& sqlPesquisa, const qv::data::DataSet& cds) {
  return "SELECT " + colunas + " FROM " + ComoSubconsulta(sqlPesquisa, cds);
}

std::string SqlTextoDoCodigo(std::string_view coluna, const std::vector<std::pair<const char*, const char*>>& textos,
                             std::string_view outro) {
  std::string sql = "CASE " + std::string(coluna);
  for (const auto& [codigo, texto] : textos) sql += " WHEN " + SqlTexto(codigo) + " THEN " + SqlTexto(texto);
  return sql + " ELSE " + SqlTexto(outro) + " END";
}

std::string SqlSobrePesquisaAte(const std::string& colunas, const std::string& sqlPesquisa,
                                const qv::data::DataSet& cds, std::int64_t limite) {
  return "SELECT " + colunas + " FROM (SELECT * FROM " + ComoSubconsulta(sqlPesquisa, cds) + " LIMIT " +
         std::to_string(std::max<std::int64_t>(limite, 1)) + ") AS pesquisa";
}

}  // namespace qv::core
