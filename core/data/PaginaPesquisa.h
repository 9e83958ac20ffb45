#pragma once
// A register's search read one page at a time: the search as SQL (the object's filters applied,
// its closing order left to the page), a page of it in an order of the caller's, and sums over the
// whole of it. The columns carry the search dataset's field names, so callers order and sum by them.

#include <string>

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
// `colunas` (a select list over the field names of `cds`) over the whole search.
std::string SqlSobrePesquisa(const std::string& colunas, const std::string& sqlPesquisa, const qv::data::DataSet& cds);

}  // namespace qv::core
