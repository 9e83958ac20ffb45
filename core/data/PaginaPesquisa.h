#pragma once
// A register's search read one page at a time: the search as SQL (the object's filters applied,
// its closing order left to the page), a page of it in an order of the caller's, and sums over the
// whole of it. The columns carry the search dataset's field names, so callers order and sum by them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qv::data {
class DataSet;
}

namespace qv::core {

class TClasseBase;

// The search of `objeto` into `cds`, its filters applied, without the closing order.
std::string SqlPesquisa(TClasseBase& objeto, const qv::data::DataSet& cds);
// `limite` rows of the search from row `deslocamento` on, in `ordem` (field names of `cds`).
std::string SqlPaginaPesquisa(const std::string& sqlPesquisa, const qv::data::DataSet& cds, const std::string& ordem,
                              int limite, int deslocamento);
// `limite` rows of the search in the order of `chave` (a unique integer field of `cds`), those after
// the key `apos` (from the first row when `apos` is 0 or less): a page costs the same wherever it
// falls, where an offset has the server walk every row before it. `expressoes` puts, by field name,
// an expression over the search's columns in that field's place (a status code's text).
std::string SqlPaginaPorChave(const std::string& sqlPesquisa, const qv::data::DataSet& cds, const std::string& chave,
                              std::int64_t apos, int limite,
                              const std::vector<std::pair<std::string, std::string>>& expressoes = {});
// `colunas` (a select list over the field names of `cds`) over the whole search.
std::string SqlSobrePesquisa(const std::string& colunas, const std::string& sqlPesquisa, const qv::data::DataSet& cds);

}  // namespace qv::core
