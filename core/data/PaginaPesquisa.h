#pragma once
// A register's search read one page at a time: the search as SQL (the object's filters applied,
// its closing order left to the page), a page of it in an order of the caller's, and sums over the
// whole of it. The columns carry the search dataset's field names, so callers order and sum by them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/Variant.h"

namespace qv::data {
class DataSet;
}

namespace qv::core {

class TClasseBase;

// Readies `cds` for the search of `objeto`: its fields (when it has none), open and empty, the
// class's flag columns read as flags.
void PreparaPesquisa(TClasseBase& objeto, qv::data::DataSet& cds);
// The search of `objeto` into `cds`, its filters applied, without the closing order.
std::string SqlPesquisa(TClasseBase& objeto, const qv::data::DataSet& cds);
// `limite` rows of the search in the order of `chave` (a unique integer field of `cds`), those after
// the key `apos` (from the first row when `apos` is 0 or less): a page costs the same wherever it
// falls, where an offset has the server walk every row before it. `expressoes` puts, by field name,
// an expression over the search's columns in that field's place (a status code's text).
std::string SqlPaginaPorChave(const std::string& sqlPesquisa, const qv::data::DataSet& cds, const std::string& chave,
                              std::int64_t apos, int limite,
                              const std::vector<std::pair<std::string, std::string>>& expressoes = {});
// The same in the order of several fields of `cds`, `chaves` (values never null, unique taken
// together: the last one a key), after the row whose values of them are `apos` (from the first row
// when `apos` is empty): a list sorted by due date and code pages as cheaply as one by code.
std::string SqlPaginaPorChaves(const std::string& sqlPesquisa, const qv::data::DataSet& cds,
                               const std::vector<std::string>& chaves, const std::vector<qv::data::Variant>& apos,
                               int limite, const std::vector<std::pair<std::string, std::string>>& expressoes = {});
// Where a list read a page at a time in an order of its own stands: the values, as SQL literals,
// of the order's fields on the last row read (none before the first page; nullopt for a null) and
// how many rows it has read. An order is a list of column names of the search, each maybe followed
// by " DESC", the last one unique; its columns may hold nulls, which sort as PostgreSQL sorts them
// (last going up, first going down), so a page starts right after the last row whatever it holds.
struct PosicaoPagina {
  std::vector<std::optional<std::string>> ultima;
  std::int64_t lidas = 0;
  // Takes the position after the last row of `pagina` (rows in the order they came), counting them.
  void Avanca(qv::data::DataSet& pagina, const std::vector<std::string>& ordem);
  void Reinicia() { *this = {}; }
};
// `limite` rows of the finished SELECT `sql` (no ORDER BY of its own) in `ordem`, those after
// `posicao`: each page costs the same wherever it falls, where an offset has the server walk every
// row before it.
std::string SqlPaginaApos(const std::string& sql, const std::vector<std::string>& ordem, const PosicaoPagina& posicao,
                          int limite);
// The same over the search of a register (SqlPesquisa), `ordem` being field names of `cds`.
std::string SqlPaginaApos(const std::string& sqlPesquisa, const qv::data::DataSet& cds,
                          const std::vector<std::string>& ordem, const PosicaoPagina& posicao, int limite);

// `colunas` (a select list over the field names of `cds`) over the whole search.
std::string SqlSobrePesquisa(const std::string& colunas, const std::string& sqlPesquisa, const qv::data::DataSet& cds);

// The texts of a code column as SQL ("CASE STATUS WHEN 'P' THEN 'Pago' ... ELSE 'Aberto' END"), so a
// page comes with the texts its list shows and no pass over its rows puts them in.
std::string SqlTextoDoCodigo(std::string_view coluna, const std::vector<std::pair<const char*, const char*>>& textos,
                             std::string_view outro);

// A list counts its search only this far: past it the footer says "mais de 10.000", as an exact
// count (and a sum) over a million rows would cost far more than the page shown.
constexpr std::int64_t kContagemMaxima = 10000;
// `colunas` over the search's first `limite` rows at most (in no particular order): with a
// `limite` of kContagemMaxima + 1, a count that reaches it says the search is longer.
std::string SqlSobrePesquisaAte(const std::string& colunas, const std::string& sqlPesquisa,
                                const qv::data::DataSet& cds, std::int64_t limite);

}  // namespace qv::core
