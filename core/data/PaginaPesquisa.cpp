/*
 * Builds the SQL of a window's search and of statements laid over it: pages that continue after a
 * known row, and selects over its rows. PreparaPesquisa comes first, because the sub-query takes
 * its column names from the dataset's fields. SqlPesquisa then gives the bare select that the
 * other builders wrap. For pages in a mixed order, PosicaoPagina::Avanca records the last row of
 * the page just read and SqlPaginaApos turns it into the next page's condition. The order fields
 * together must identify a row, or rows tied with the last one are skipped.
 */
#include "core/data/PaginaPesquisa.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "platform/data/DataSet.h"

namespace qv::core {

namespace {

// The search as a sub-query whose columns carry the dataset's data field names, in its order.
std::string ComoSubconsulta(const std::string& sqlPesquisa, const qv::data::DataSet& cds) {
  // PostgreSQL gives out these names by position, so the search must select its columns in the
  // order of the Data fields. Fields of other kinds are passed over and must not be counted. With
  // CODIGO and NOME the result is `(...) AS pesquisa (CODIGO, NOME)`.
  std::string nomes;
  for (int i = 0; i < cds.FieldCount(); ++i)
    if (cds.Fields(i).Kind() == qv::data::FieldKind::Data) nomes += (nomes.empty() ? "" : ", ") + cds.Fields(i).FieldName();
  return "(" + sqlPesquisa + ") AS pesquisa (" + nomes + ")";
}

}  // namespace

void PreparaPesquisa(TClasseBase& objeto, qv::data::DataSet& cds) {
  // Fields are created only for a dataset that has none, and before it is opened; one that brings
  // its own fields keeps them, and mapped fields it lacks are ignored below.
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
  // The default order is cut because the wrapping statements set their own. Only this exact
  // lower-case ending is removed; any other order stays in the text.
  constexpr std::string_view ordem = " order by 1";
  if (sql.size() >= ordem.size() && sql.compare(sql.size() - ordem.size(), ordem.size(), ordem) == 0)
    sql.resize(sql.size() - ordem.size());
  return sql;
}

std::string SqlPaginaPorChave(const std::string& sqlPesquisa, const qv::data::DataSet& cds, const std::string& chave,
                              std::int64_t apos, int limite,
                              const std::vector<std::pair<std::string, std::string>>& expressoes) {
  std::vector<qv::data::Variant> depois;
  // A key of 0 or less asks for the first page, with no WHERE. With key CODIGO, `apos` 50 and
  // `limite` 20 the statement ends in `WHERE CODIGO > 50 ORDER BY CODIGO LIMIT 20`.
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
    // An expression takes the place of its field, so the answer's columns still line up with the
    // Data fields by position. It is evaluated over the sub-query and can name only that query's
    // columns.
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
  // Keys A, B with last values 5, 7 give `(A, B) > (5, 7)`: A above 5, or A equal to 5 and B above
  // 7. This form needs ascending keys without nulls, since comparing with a null selects nothing;
  // SqlPaginaApos covers descending and null fields.
  if (!apos.empty() && apos.size() == chaves.size())
    depois = chaves.size() == 1 ? " WHERE " + ordem + " > " + valores : " WHERE (" + ordem + ") > (" + valores + ")";
  // A `limite` of 0 or less still asks for one row.
  return "SELECT " + colunas + " FROM " + ComoSubconsulta(sqlPesquisa, cds) + depois + " ORDER BY " + ordem +
         " LIMIT " + std::to_string(std::max(limite, 1));
}

namespace {

struct CampoOrdem {
  std::string nome;
  bool decrescente = false;
};

// Splits an order entry into name and direction: `NOME desc` gives NOME, descending. Only DESC is
// recognised, in either case, so an ascending field is written as its bare name.
CampoOrdem LeCampoOrdem(std::string_view texto) {
  while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
  while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
  constexpr std::string_view desc = " DESC";
  CampoOrdem c;
  if (texto.size() > desc.size()) {
    std::string fim(texto.substr(texto.size() - desc.size()));
    for (auto& ch : fim) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (fim == desc) {
      c.decrescente = true;
      texto.remove_suffix(desc.size());
    }
  }
  c.nome = std::string(texto);
  return c;
}

// The rows after the one whose order fields hold `ultima`, from field `i` on, in PostgreSQL's own
// order: going up a null comes after every value, going down before.
std::string DepoisDe(const std::vector<CampoOrdem>& campos, const std::vector<std::optional<std::string>>& ultima,
                     std::size_t i) {
  // Past the last field nothing is left to tell rows apart, and FALSE keeps the last row itself
  // off the next page. For NOME, CODIGO DESC after 'ANA', 7 the inner call gives `CODIGO < 7` and
  // the outer one `NOME > 'ANA' OR NOME IS NULL OR (NOME = 'ANA' AND (CODIGO < 7))`.
  if (i >= campos.size() || i >= ultima.size()) return "FALSE";
  const auto& c = campos[i];
  const std::string resto = DepoisDe(campos, ultima, i + 1);
  const std::string igual =
      ultima[i] ? c.nome + " = " + *ultima[i] : c.nome + " IS NULL";
  // FALSE also serves as a marker here: a tie on this field is worth testing only when a later
  // field can still separate the rows.
  const std::string seguinte = resto == "FALSE" ? std::string() : " OR (" + igual + " AND (" + resto + "))";
  // After a null going down, all non-null values are still to come. Going up, nulls are last, so
  // only rows that are null too and later in the remaining fields qualify.
  if (!ultima[i]) return c.decrescente ? c.nome + " IS NOT NULL" + seguinte
                                       : (resto == "FALSE" ? "FALSE" : "(" + igual + " AND (" + resto + "))");
  return c.decrescente ? c.nome + " < " + *ultima[i] + seguinte
                       : c.nome + " > " + *ultima[i] + " OR " + c.nome + " IS NULL" + seguinte;
}

}  // namespace

void PosicaoPagina::Avanca(qv::data::DataSet& pagina, const std::vector<std::string>& ordem) {
  // An empty page leaves the position as it was, so the next statement keeps the same starting
  // point.
  if (!pagina.Active() || pagina.IsEmpty()) return;
  lidas += pagina.RecordCount();
  // The last row as it came, not as a sorted grid shows it.
  const std::string indice = pagina.IndexFieldNames();
  if (!indice.empty()) pagina.SetIndexFieldNames("");
  const int linha = pagina.RecordCount() - 1;
  ultima.clear();
  for (const auto& texto : ordem) {
    const auto c = LeCampoOrdem(texto);
    const auto* achado = pagina.FindField(c.nome);
    int campo = -1;
    // ValorNaLinha takes a field's position, not its name, so the position is found by comparing
    // addresses.
    for (int i = 0; achado && i < pagina.FieldCount(); ++i)
      if (&pagina.Fields(i) == achado) campo = i;
    if (campo < 0) throw std::logic_error("PosicaoPagina: campo de ordem ausente: " + c.nome);
    const auto& valor = pagina.ValorNaLinha(linha, campo);
    // The values are the list's own, read back from the server; each still goes through the
    // literal writer as its field's type.
    if (valor.IsNull()) ultima.emplace_back(std::nullopt);
    else ultima.emplace_back(SqlLiteral(valor, pagina.Fields(campo).DataType()));
  }
  if (!indice.empty()) pagina.SetIndexFieldNames(indice);
}

std::string SqlPaginaApos(const std::string& sql, const std::vector<std::string>& ordem, const PosicaoPagina& posicao,
                          int limite) {
  // `ordem` must be the list given to Avanca, in the same sequence, because the values in `ultima`
  // are matched to it by position. An empty `ultima` gives the first page.
  std::vector<CampoOrdem> campos;
  std::string ordemSql;
  for (const auto& texto : ordem) {
    campos.push_back(LeCampoOrdem(texto));
    ordemSql += (ordemSql.empty() ? "" : ", ") + campos.back().nome + (campos.back().decrescente ? " DESC" : "");
  }
  std::string depois;
  if (!posicao.ultima.empty()) depois = " WHERE " + DepoisDe(campos, posicao.ultima, 0);
  return "SELECT * FROM (" + sql + ") AS pagina" + depois + " ORDER BY " + ordemSql + " LIMIT " +
         std::to_string(std::max(limite, 1));
}

std::string SqlPaginaApos(const std::string& sqlPesquisa, const qv::data::DataSet& cds,
                          const std::vector<std::string>& ordem, const PosicaoPagina& posicao, int limite) {
  // The wrapped columns bear the dataset's names, so `ordem` uses those names, the same ones
  // Avanca looks up in the page.
  return SqlPaginaApos("SELECT * FROM " + ComoSubconsulta(sqlPesquisa, cds), ordem, posicao, limite);
}

std::string SqlSobrePesquisa(const std::string& colunas, const std::string& sqlPesquisa, const qv::data::DataSet& cds) {
  return "SELECT " + colunas + " FROM " + ComoSubconsulta(sqlPesquisa, cds);
}

std::string SqlTextoDoCodigo(std::string_view coluna, const std::vector<std::pair<const char*, const char*>>& textos,
                             std::string_view outro) {
  // Codes are compared as text literals. A null column matches no WHEN and gets `outro`. `textos`
  // needs at least one pair, since SQL has no CASE without a WHEN.
  std::string sql = "CASE " + std::string(coluna);
  for (const auto& [codigo, texto] : textos) sql += " WHEN " + SqlTexto(codigo) + " THEN " + SqlTexto(texto);
  return sql + " ELSE " + SqlTexto(outro) + " END";
}

std::string SqlSobrePesquisaAte(const std::string& colunas, const std::string& sqlPesquisa,
                                const qv::data::DataSet& cds, std::int64_t limite) {
  // The limit sits inside, so it bounds the rows `colunas` works on rather than the rows returned:
  // count(*) over 5000 matches with `limite` 1000 answers 1000. No order is set, so which rows
  // fall within the limit is up to the server.
  return "SELECT " + colunas + " FROM (SELECT * FROM " + ComoSubconsulta(sqlPesquisa, cds) + " LIMIT " +
         std::to_string(std::max<std::int64_t>(limite, 1)) + ") AS pesquisa";
}

}  // namespace qv::core
