#include "core/data/PaginaPesquisa.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/data/ClasseBase.h"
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
  std::string colunas;
  for (int i = 0; i < cds.FieldCount(); ++i) {
    const auto& f = cds.Fields(i);
    if (f.Kind() != qv::data::FieldKind::Data) continue;
    const auto it = std::find_if(expressoes.begin(), expressoes.end(),
                                 [&](const auto& e) { return e.first == f.FieldName(); });
    colunas += (colunas.empty() ? "" : ", ") + (it == expressoes.end() ? f.FieldName() : it->second);
  }
  return "SELECT " + colunas + " FROM " + ComoSubconsulta(sqlPesquisa, cds) +
         (apos > 0 ? " WHERE " + chave + " > " + std::to_string(apos) : std::string()) + " ORDER BY " + chave +
         " LIMIT " + std::to_string(std::max(limite, 1));
}

std::string SqlSobrePesquisa(const std::string& colunas, const std::string& sqlPesquisa, const qv::data::DataSet& cds) {
  return "SELECT " + colunas + " FROM " + ComoSubconsulta(sqlPesquisa, cds);
}

}  // namespace qv::core
