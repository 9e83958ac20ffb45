#include "server/StatementCheck.h"
#include "platform/text/Inteiro.h"
#include "platform/text/JsonExterno.h"

#include <nlohmann/json.hpp>
#include <pg_query.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <stdexcept>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace qvserver {

namespace stmtcheckdetail {

struct Refusal {
  std::string what;
  int position = -1;  // in the statement's text, from 0; -1 when the node has none
};

// PostgreSQL's built-in functions a statement of the program may call: arithmetic, text, dates,
// arrays, JSON, aggregates and windows, and the key sequences. Anything else of PostgreSQL's own is
// refused, whatever it is named or however it is reached (settings, other sessions, files, large
// objects, locks held past the request, functions that run a query text), so a function a new
// version brings is refused until it is listed here. Functions of the schema's own are asked of
// the caller (ownFunction).
bool builtinAllowed(const std::string& name) {
  static const std::set<std::string> names = {
      // aggregates and windows
      "count", "sum", "avg", "min", "max", "string_agg", "array_agg", "bool_and", "bool_or", "every", "stddev",
      "stddev_pop", "stddev_samp", "variance", "var_pop", "var_samp", "json_agg", "jsonb_agg", "json_object_agg",
      "jsonb_object_agg", "percentile_cont", "percentile_disc", "mode", "bit_and", "bit_or", "row_number", "rank",
      "dense_rank", "percent_rank", "cume_dist", "ntile", "lag", "lead", "first_value", "last_value", "nth_value",
      // numbers
      "abs", "ceil", "ceiling", "floor", "round", "trunc", "mod", "power", "pow", "sqrt", "cbrt", "exp", "ln", "log",
      "log10", "sign", "div", "pi", "degrees", "radians", "width_bucket", "scale", "trim_scale", "min_scale", "random",
      "to_number", "num_nulls", "num_nonnulls",
      // function-style casts
      "numeric", "int2", "int4", "int8", "integer", "bigint", "smallint", "float4", "float8", "text", "varchar",
      "char", "bpchar", "bool", "date", "time", "timestamp", "timestamptz", "interval", "money", "bytea",
      // text
      "length", "char_length", "character_length", "octet_length", "bit_length", "lower", "upper", "initcap", "btrim",
      "ltrim", "rtrim", "lpad", "rpad", "substr", "substring", "left", "right", "replace", "translate", "reverse",
      "repeat", "position", "strpos", "split_part", "concat", "concat_ws", "format", "chr", "ascii", "md5", "sha224",
      "sha256", "sha384", "sha512", "encode", "decode", "convert_to", "convert_from", "to_hex", "quote_literal",
      "quote_ident", "quote_nullable", "regexp_replace", "regexp_match", "regexp_matches", "regexp_split_to_array",
      "regexp_split_to_table", "regexp_like", "regexp_count", "regexp_instr", "regexp_substr", "starts_with",
      "string_to_array", "string_to_table", "array_to_string", "overlay", "normalize", "is_normalized", "to_ascii",
      "hashtext", "unistr", "similar_to_escape",
      // dates and times
      "now", "clock_timestamp", "statement_timestamp", "transaction_timestamp", "timeofday", "date_trunc", "date_part",
      "extract", "age", "make_date", "make_time", "make_timestamp", "make_interval", "justify_days", "justify_hours",
      "justify_interval", "to_char", "to_date", "to_timestamp", "isfinite", "date_bin", "timezone", "generate_series",
      "overlaps",
      "pg_sleep",
      // arrays
      "array_length", "array_upper", "array_lower", "cardinality", "unnest", "array_append", "array_prepend",
      "array_cat", "array_remove", "array_replace", "array_position", "array_positions", "array_dims", "array_ndims",
      "array_fill", "generate_subscripts",
      // JSON
      "to_json", "to_jsonb", "json_build_object", "jsonb_build_object", "json_build_array", "jsonb_build_array",
      "row_to_json", "array_to_json", "json_array_elements", "jsonb_array_elements", "json_array_elements_text",
      "jsonb_array_elements_text", "json_extract_path", "jsonb_extract_path", "json_extract_path_text",
      "jsonb_extract_path_text", "json_each", "jsonb_each", "json_each_text", "jsonb_each_text", "jsonb_set",
      "jsonb_insert", "jsonb_pretty", "json_typeof", "jsonb_typeof", "json_array_length", "jsonb_array_length",
      "jsonb_strip_nulls", "json_strip_nulls", "json_object_keys", "jsonb_object_keys", "json_object", "jsonb_object",
      // text search over the statement's own values
      "to_tsvector", "to_tsquery", "plainto_tsquery", "phraseto_tsquery", "websearch_to_tsquery", "ts_rank",
      "ts_rank_cd", "ts_headline",
      // the session's settings as the server gave them, and the key sequences (their rights are PostgreSQL's)
      "current_setting", "nextval", "currval", "gen_random_uuid", "pg_typeof", "coalesce", "nullif", "greatest",
      "least"};
  return names.count(name) > 0;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "AlterRoleStmt" -> "ALTER ROLE": the kind of a statement as its SQL starts, for the message.
std::string kindName(const std::string& node, const nlohmann::json& body) {
  if (node == "TransactionStmt") {
    static const std::pair<const char*, const char*> kinds[] = {
        {"TRANS_STMT_BEGIN", "BEGIN"}, {"TRANS_STMT_START", "START TRANSACTION"}, {"TRANS_STMT_COMMIT", "COMMIT"},
        {"TRANS_STMT_ROLLBACK", "ROLLBACK"}, {"TRANS_STMT_SAVEPOINT", "SAVEPOINT"},
        {"TRANS_STMT_RELEASE", "RELEASE"}, {"TRANS_STMT_ROLLBACK_TO", "ROLLBACK TO"},
        {"TRANS_STMT_PREPARE", "PREPARE TRANSACTION"}, {"TRANS_STMT_COMMIT_PREPARED", "COMMIT PREPARED"},
        {"TRANS_STMT_ROLLBACK_PREPARED", "ROLLBACK PREPARED"}};
    const std::string k = body.value("kind", "");
    for (const auto& [key, name] : kinds)
      if (k == key) return name;
    return "BEGIN";
  }
  if (node == "VariableSetStmt") return body.value("kind", "") == "VAR_RESET" || body.value("kind", "") == "VAR_RESET_ALL" ? "RESET" : "SET";
  if (node == "VariableShowStmt") return "SHOW";
  if (node == "DoStmt") return "DO";
  if (node == "CallStmt") return "CALL";
  if (node == "CopyStmt") return "COPY";
  if (node == "CreateStmt") return "CREATE TABLE";
  if (node == "GrantStmt") return body.value("is_grant", false) ? "GRANT" : "REVOKE";
  if (node == "ExplainStmt") return "EXPLAIN";
  if (node == "DiscardStmt") return "DISCARD";
  std::string base = node.size() > 4 && node.compare(node.size() - 4, 4, "Stmt") == 0 ? node.substr(0, node.size() - 4) : node;
  std::string out;
  for (std::size_t i = 0; i < base.size(); ++i) {
    if (i && std::isupper(static_cast<unsigned char>(base[i]))) out += ' ';
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(base[i])));
  }
  return out;
}

// The integer of a constant argument (A_Const), nullopt for anything else.
std::optional<long long> constantInteger(const nlohmann::json& arg) {
  if (!arg.is_object() || !arg.contains("A_Const")) return std::nullopt;
  const auto& c = arg["A_Const"];
  if (c.contains("ival")) return qv::text::ValorJson(c["ival"], "ival", 0LL);
  return std::nullopt;
}

// The text of a constant argument, nullopt for anything else (a column, an expression).
std::optional<std::string> constantText(const nlohmann::json& arg) {
  if (!arg.is_object() || !arg.contains("A_Const")) return std::nullopt;
  const auto& c = arg["A_Const"];
  if (c.contains("sval")) return c["sval"].value("sval", std::string());
  return std::nullopt;
}

// A call that makes a text or an array as long as an argument asks (repeat, lpad, rpad, array_fill,
// a width in format) allocates that much before any answer limit could see it: its size must be a
// constant within the largest answer. Anything else of a call passes. The refusal's text, or "".
std::string oversized(const std::string& name, const nlohmann::json& args, std::size_t maxText) {
  const auto arg = [&](std::size_t i) { return args.is_array() && i < args.size() ? args[i] : nlohmann::json(); };
  const std::string limite = std::to_string(maxText);
  if (name == "repeat" || name == "lpad" || name == "rpad") {
    const auto n = constantInteger(arg(1));
    if (!n) return "o tamanho pedido a " + name + " deve ser um número escrito no comando";
    // At least a byte a character (a text not written in the statement, at least one character).
    long long bytes = *n;
    if (name == "repeat")
      if (const auto t = constantText(arg(0))) bytes = *n * static_cast<long long>(t->size());
    if (bytes > static_cast<long long>(maxText))
      return name + " pediria um texto maior que o limite de " + limite + " bytes de uma resposta";
    return {};
  }
  if (name == "array_fill") {
    const auto& dims = arg(1);
    const auto& elements = dims.contains("A_ArrayExpr") ? dims["A_ArrayExpr"].value("elements", nlohmann::json::array())
                                                         : nlohmann::json();
    if (!elements.is_array() || elements.empty()) return "as dimensões de array_fill devem ser números escritos no comando";
    long long total = 8;
    for (const auto& e : elements) {
      const auto n = constantInteger(e);
      if (!n) return "as dimensões de array_fill devem ser números escritos no comando";
      total *= std::max(*n, 0LL);
      if (total > static_cast<long long>(maxText)) return "array_fill pediria um array maior que o limite de " + limite + " bytes de uma resposta";
    }
    return {};
  }
  if (name == "format") {
    const auto f = constantText(arg(0));
    if (!f) return "o formato de format deve ser um texto escrito no comando";
    // %[position$][flags][width][.precision]type: a width from an argument (*) or past the limit is refused.
    for (std::size_t i = 0; i < f->size(); ++i) {
      if ((*f)[i] != '%') continue;
      std::size_t j = i + 1;
      long long width = 0;
      while (j < f->size() && (std::isdigit(static_cast<unsigned char>((*f)[j])) || (*f)[j] == '$' || (*f)[j] == '-' ||
                                (*f)[j] == '*')) {
        if ((*f)[j] == '*') return "format não pode tirar a largura de um argumento";
        if ((*f)[j] == '$') width = 0;
        else if (std::isdigit(static_cast<unsigned char>((*f)[j]))) width = std::min<long long>(width * 10 + ((*f)[j] - '0'), 1LL << 40);
        ++j;
      }
      if (width > static_cast<long long>(maxText)) return "format pediria um texto maior que o limite de " + limite + " bytes de uma resposta";
      i = j;
    }
  }
  return {};
}

// A relation of the system's catalogs: the row counts of every table and the sources of every
// function are there, and the program reads none of them.
bool systemRelation(const nlohmann::json& rv) {
  const std::string schema = rv.value("schemaname", ""), name = rv.value("relname", "");
  std::string s, n;
  for (char c : schema) s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s == "pg_catalog" || s == "information_schema" || s == "pg_toast" || (s.empty() && n.rfind("pg_", 0) == 0);
}

// Keys one INSERT may draw for the rows of a series by its key columns' defaults: a range's size.
constexpr long long kMaxKeysPerStatement = 100000;

// What a statement draws from the key sequences: one key for each nextval (or chave_seguinte, the key
// of a table without a sequence) written in it, and a range's size for set_range_generator. A draw
// may not sit where it runs once per row (the rows of a FROM or of a set-returning call beside it, an
// UPDATE's or DELETE's rows, what an INSERT returns): one short statement would otherwise draw
// millions of keys, and the sequences are shared by every company. A subquery of a condition or a
// WITH runs once for the row it is in.
struct Draws {
  long long keys = 0;
  int position = -1;           // of the first draw
  bool perRow = false;         // a draw sits where it runs once per row
};

bool setReturning(const std::string& name) {
  static const std::set<std::string> names = {
      "generate_series", "generate_subscripts", "unnest", "regexp_matches", "regexp_split_to_table", "string_to_table",
      "json_array_elements", "jsonb_array_elements", "json_array_elements_text", "jsonb_array_elements_text",
      "json_each", "jsonb_each", "json_each_text", "jsonb_each_text", "json_object_keys", "jsonb_object_keys"};
  return names.count(name) > 0;
}

// The parts of a call's name, lower case: "public.f" -> {"public", "f"}; empty for a node that is no call.
std::vector<std::string> callName(const nlohmann::json& call) {
  std::vector<std::string> parts;
  if (!call.is_object() || !call.contains("funcname") || !call["funcname"].is_array()) return parts;
  for (const auto& p : call["funcname"]) parts.push_back(lower(p.contains("String") ? p["String"].value("sval", "") : ""));
  return parts;
}

// pg_catalog comes first on every search path: an unqualified name is PostgreSQL's own when it has
// one, and the schema's own function is asked for only when PostgreSQL has none.
bool builtinCall(const std::vector<std::string>& parts) {
  return !parts.empty() && parts.size() <= 2 && (parts.size() == 1 || parts[0] == "pg_catalog") &&
         builtinAllowed(parts.back());
}

// What a statement builds in the database's memory, as far as its text tells: the texts and arrays
// its sized calls make (each within the limit alone, above), joined by `||` or concat, and where an
// aggregate gathers its rows (string_agg, array_agg, ...) that once for each row of the constant
// series it reads (generate_series with numbers written in it). A table's rows are not known here:
// the database's own bound per backend answers for those.
struct Built {
  long long bytes = 0;  // of the sized calls, summed
  long long rows = 1;   // of the constant series, multiplied
  bool gathers = false;
};

bool gathering(const std::string& name) {
  static const std::set<std::string> names = {"string_agg", "array_agg", "json_agg", "jsonb_agg", "json_object_agg",
                                              "jsonb_object_agg", "xmlagg"};
  return names.count(name) > 0;
}

void measure(const nlohmann::json& j, Built& b) {
  constexpr long long kCap = 1LL << 50;
  if (j.is_array()) {
    for (const auto& e : j) measure(e, b);
    return;
  }
  if (!j.is_object()) return;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "FuncCall" && it.value().is_object()) {
      const auto parts = callName(it.value());
      const std::string name = parts.empty() ? std::string() : parts.back();
      const auto args = it.value().value("args", nlohmann::json::array());
      const auto arg = [&](std::size_t i) { return args.is_array() && i < args.size() ? args[i] : nlohmann::json(); };
      if (name == "repeat" || name == "lpad" || name == "rpad") {
        long long n = std::max(constantInteger(arg(1)).value_or(0), 0LL);
        if (name == "repeat")
          if (const auto t = constantText(arg(0))) n *= static_cast<long long>(std::max<std::size_t>(t->size(), 1));
        b.bytes = std::min(b.bytes + n, kCap);
      } else if (name == "array_fill") {
        long long total = 8;
        const auto& dims = arg(1);
        if (dims.contains("A_ArrayExpr"))
          for (const auto& e : dims["A_ArrayExpr"].value("elements", nlohmann::json::array()))
            total = std::min(total * std::max(constantInteger(e).value_or(0), 0LL), kCap);
        b.bytes = std::min(b.bytes + total, kCap);
      } else if (name == "generate_series") {
        const auto from = constantInteger(arg(0)), to = constantInteger(arg(1));
        const long long step = args.size() > 2 ? constantInteger(arg(2)).value_or(0) : 1;
        if (from && to && step != 0) {
          const long long n = (*to - *from) / step + 1;
          if (n > 0) b.rows = std::min(b.rows * std::min(n, kCap), kCap);
        }
      } else if (gathering(name)) {
        b.gathers = true;
      }
    }
    measure(it.value(), b);
  }
}

// The refusal's text for a statement that would build more than an answer holds, or "".
std::string builtTooLarge(const nlohmann::json& stmt, std::size_t maxText) {
  Built b;
  measure(stmt, b);
  // Rows that stream out are built one at a time; an aggregate keeps every row it gathers, at least a
  // pointer and a flag for each.
  const long long perRow = b.bytes + 16;
  const long long total = !b.gathers ? b.bytes : b.rows > (1LL << 50) / perRow ? 1LL << 50 : perRow * b.rows;
  if (total <= static_cast<long long>(maxText)) return {};
  return "os textos e arrays que o comando monta (repeat, lpad, rpad, array_fill, juntados por || ou concat, para "
         "cada linha de generate_series, e o que string_agg, array_agg e semelhantes juntam) passariam do limite de " +
         std::to_string(maxText) + " bytes de uma resposta";
}

// Whether a select list holds a call that may answer many rows (a set-returning built-in, or a
// function of the schema's own), which repeats the rest of the list once for each.
bool multipliesRows(const nlohmann::json& j) {
  if (j.is_array()) return std::any_of(j.begin(), j.end(), [](const auto& e) { return multipliesRows(e); });
  if (!j.is_object()) return false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "FuncCall") {
      const auto parts = callName(it.value());
      if (!parts.empty() && (!builtinCall(parts) || setReturning(parts.back()))) return true;
    }
    if (multipliesRows(it.value())) return true;
  }
  return false;
}

bool isDml(const std::string& node) { return node == "InsertStmt" || node == "UpdateStmt" || node == "DeleteStmt" || node == "MergeStmt"; }

// A write whose target is one of the system's catalogs or views (pg_settings is set_config under
// another name).
bool systemTarget(const nlohmann::json& body) {
  if (!body.contains("relation")) return false;
  const auto& rv = body["relation"].contains("RangeVar") ? body["relation"]["RangeVar"] : body["relation"];
  const std::string schema = lower(rv.value("schemaname", "")), name = lower(rv.value("relname", ""));
  return schema == "pg_catalog" || schema == "information_schema" || name.rfind("pg_", 0) == 0;
}

// What the walk asks of the server and may not go past.
struct Context {
  bool readOnly;
  const OwnFunction& own;
  const CheckRules& rules;
  const std::vector<Statement>& batch;
  std::size_t index;  // of the statement walked
};

// The schema and name a write's target is written as.
std::pair<std::string, std::string> targetName(const nlohmann::json& body) {
  if (!body.contains("relation")) return {};
  const auto& rv = body["relation"].contains("RangeVar") ? body["relation"]["RangeVar"] : body["relation"];
  return {rv.value("schemaname", ""), rv.value("relname", "")};
}

const nlohmann::json& unwrapSelect(const nlohmann::json& j) {
  return j.is_object() && j.contains("SelectStmt") ? j["SelectStmt"] : j;
}

// The rows of a FROM that is one generate_series of numbers written in the statement, or one
// VALUES list, at most; -1 for any other FROM.
long long seriesRows(const nlohmann::json& from) {
  if (from.is_array() && from.size() == 1 && from[0].contains("RangeSubselect")) {
    const nlohmann::json subquery = from[0]["RangeSubselect"].value("subquery", nlohmann::json());
    const auto& values = unwrapSelect(subquery);
    return values.is_object() && values.contains("valuesLists") && values["valuesLists"].is_array()
               ? static_cast<long long>(values["valuesLists"].size())
               : -1;
  }
  if (!from.is_array() || from.size() != 1 || !from[0].contains("RangeFunction")) return -1;
  const auto& functions = from[0]["RangeFunction"].value("functions", nlohmann::json::array());
  if (!functions.is_array() || functions.size() != 1 || !functions[0].contains("List")) return -1;
  const auto& items = functions[0]["List"].value("items", nlohmann::json::array());
  if (!items.is_array() || items.empty() || !items[0].contains("FuncCall")) return -1;
  const auto& call = items[0]["FuncCall"];
  const auto parts = callName(call);
  if (!builtinCall(parts) || parts.back() != "generate_series") return -1;
  const auto args = call.value("args", nlohmann::json::array());
  if (!args.is_array() || args.size() < 2 || args.size() > 3) return -1;
  const auto a = constantInteger(args[0]), b = constantInteger(args[1]);
  const auto step = args.size() == 3 ? constantInteger(args[2]) : std::optional<long long>(1);
  if (!a || !b || !step || *step <= 0) return -1;
  return *b < *a ? 0 : (*b - *a) / *step + 1;
}

// The rows a select yields at most, as far as its text tells: its VALUES' rows, one for a select of
// no FROM, no arms and no set-returning call, a series' for a FROM of one series of numbers written
// in it, and -1 (any number) for every other.
long long selectRows(const nlohmann::json& select) {
  const auto& s = unwrapSelect(select);
  if (!s.is_object()) return 1;
  if (s.contains("valuesLists") && s["valuesLists"].is_array()) return static_cast<long long>(s["valuesLists"].size());
  if (s.value("op", "SETOP_NONE") != "SETOP_NONE") return -1;
  if (s.contains("targetList") && multipliesRows(s["targetList"])) return -1;
  if (s.contains("fromClause") && s["fromClause"].is_array() && !s["fromClause"].empty())
    return seriesRows(s["fromClause"]);
  return 1;
}

// The values of a select's first row, by position: its VALUES' first list or its select list (of
// its leftmost arm). Empty when a `*` leaves their number unknown.
std::vector<nlohmann::json> firstRow(const nlohmann::json& select) {
  const nlohmann::json* s = &unwrapSelect(select);
  while (s->is_object() && s->contains("larg")) s = &(*s)["larg"];
  std::vector<nlohmann::json> row;
  if (!s->is_object()) return row;
  if (s->contains("valuesLists") && (*s)["valuesLists"].is_array() && !(*s)["valuesLists"].empty()) {
    const auto& first = (*s)["valuesLists"][0];
    const auto& items = first.contains("List") ? first["List"].value("items", nlohmann::json::array()) : first;
    if (items.is_array()) row.assign(items.begin(), items.end());
    return row;
  }
  for (const auto& t : s->value("targetList", nlohmann::json::array())) {
    const auto& val = t.contains("ResTarget") ? t["ResTarget"].value("val", nlohmann::json()) : nlohmann::json();
    if (val.dump().find("\"A_Star\"") != std::string::npos) return {};
    row.push_back(val);
  }
  return row;
}

bool isDefault(const nlohmann::json& v) { return v.is_object() && v.contains("SetToDefault"); }

// A relation's or a sequence's name as the catalog would find it through the search path: lower case
// unless quoted, without the schema everything is in by default.
std::string plainName(std::string name) {
  name.erase(std::remove(name.begin(), name.end(), '"'), name.end());
  name = lower(name);
  return name.rfind("public.", 0) == 0 ? name.substr(7) : name;
}

// A function that draws keys (from a sequence, or from the network's count), by any schema it is called in.
bool keyDrawing(const std::string& name) {
  return name == "nextval" || name == "setval" || name == "set_range_generator" || name == "chave_seguinte" ||
         name == "passo_de_chaves";
}

std::string clientDrawRefusal(const std::string& name) {
  return "as chaves são do servidor: um comando não tira chaves (" + name +
         "); elas vêm do passo de chaves de uma cadeia ({\"chaves\":{\"tabela\":…,\"quantas\":n}}) ou do valor "
         "padrão da coluna";
}

// Whether a key step's table is a write's target (`schema`.`table`, whose `columns` the catalog gave):
// the same relation as the catalog finds each, whether named with its schema or by the search path;
// by their names where the lookup does not tell.
bool sameTable(const std::string& step, const std::string& schema, const std::string& table,
               const std::vector<TableColumn>& columns, const Context& ctx) {
  const auto [stepSchema, stepTable] = keyStepTable(step);
  const std::vector<TableColumn> stepColumns = ctx.rules.columns(stepSchema, stepTable);
  if (!columns.empty() && !stepColumns.empty() && !columns.front().relation.empty() &&
      !stepColumns.front().relation.empty())
    return columns.front().relation == stepColumns.front().relation;
  return plainName(step) == plainName(schema.empty() ? table : schema + "." + table);
}

// What a write gives a key column.
enum class KeyValue { Default, Draw, Number, KeyStep, Other };

KeyValue keyValue(const nlohmann::json& value, const TableColumn& column, const std::vector<TableColumn>& columns,
                  const std::string& schema, const std::string& table, const Context& ctx, long long& number) {
  if (!value.is_object() || value.empty()) return KeyValue::Other;
  const std::string& node = value.begin().key();
  const auto& body = value.begin().value();
  if (node == "SetToDefault") return KeyValue::Default;
  if (node == "TypeCast") return keyValue(body.value("arg", nlohmann::json()), column, columns, schema, table, ctx, number);
  if (node == "A_Const") {
    if (body.value("isnull", false)) return KeyValue::Default;  // refused by the key's own NOT NULL
    if (body.contains("ival")) {
      number = qv::text::ValorJson(body["ival"], "ival", 0LL);
      return KeyValue::Number;
    }
    // A number past 32 bits is written as a numeric constant; a key in quotes, as a text.
    const std::string text = body.contains("fval")   ? body["fval"].value("fval", std::string())
                             : body.contains("sval") ? body["sval"].value("sval", std::string())
                                                     : std::string();
    if (!text.empty() && text.size() <= 18 && text.find_first_not_of("0123456789") == std::string::npos) {
      number = qv::text::InteiroCampo<std::int64_t>(text, "chave");
      return KeyValue::Number;
    }
    return KeyValue::Other;
  }
  if (node == "FuncCall") {
    // A draw of the column's own keys: its sequence's nextval, or the key as chave_seguinte numbers it.
    const auto parts = callName(body);
    const auto args = body.value("args", nlohmann::json::array());
    const auto arg0 = args.is_array() && !args.empty() && args[0].contains("TypeCast")
                          ? args[0]["TypeCast"].value("arg", nlohmann::json())
                          : args.is_array() && !args.empty() ? args[0] : nlohmann::json();
    const auto first = constantText(arg0);
    if (!parts.empty() && parts.back() == "nextval" && builtinCall(parts) && first &&
        plainName(*first) == plainName(column.sequence))
      return KeyValue::Draw;
    if (!parts.empty() && parts.back() == "chave_seguinte" && first && plainName(*first) == plainName(schema.empty() ? table : schema + "." + table))
      return KeyValue::Draw;
    return KeyValue::Other;
  }
  if (node == "SubLink" && body.value("subLinkType", "") == "EXPR_SUBLINK") {
    const nlohmann::json subselect = body.value("subselect", nlohmann::json());
    const auto& select = unwrapSelect(subselect);
    if (!select.is_object()) return KeyValue::Other;
    const auto targets = select.value("targetList", nlohmann::json::array());
    if (select.contains("fromClause") || select.contains("whereClause") || targets.size() != 1 ||
        !targets[0].contains("ResTarget"))
      return KeyValue::Other;
    return keyValue(targets[0]["ResTarget"].value("val", nlohmann::json()), column, columns, schema, table, ctx, number);
  }
  if (node == "ParamRef") {
    // A chain's parameter bound to a key step of this very table, for the column the step drew from
    // (another column's sequence is not the step's: its keys there would be ahead of that sequence).
    const int n = qv::text::ValorJson(body, "number", 0);
    const auto& params = ctx.batch[ctx.index].params;
    if (n < 1 || static_cast<std::size_t>(n) > params.size()) return KeyValue::Other;
    const Binding& b = params[static_cast<std::size_t>(n - 1)];
    if (b.allRows || b.from >= ctx.batch.size() || !ctx.batch[b.from].keys || lower(b.column) != "chave" ||
        !sameTable(ctx.batch[b.from].keys->table, schema, table, columns, ctx) || keyStepColumn(columns) != &column)
      return KeyValue::Other;
    number = n;  // the parameter's
    return KeyValue::KeyStep;
  }
  return KeyValue::Other;
}

// The keys the column defaults of a write draw: an INSERT's for each column it leaves out or gives
// DEFAULT, once per row it writes; an UPDATE's (or an ON CONFLICT's) SET of a key column to DEFAULT,
// once for each row it changes.
// The values a write gives its key columns: a key column takes its default, a draw of its own
// sequence, a key step's key or a number (the database takes only one of the session's network); an
// UPDATE changes none.
void defaultDraws(const std::string& kind, const nlohmann::json& body, const Context& ctx, Draws& draws,
                  std::optional<Refusal>& found) {
  if (!ctx.rules.columns) return;
  // Named, not bound: the lambdas below take the table, and clang before 16 captures no structured binding.
  const auto named = targetName(body);
  const std::string& schema = named.first;
  const std::string& table = named.second;
  if (table.empty()) return;
  const std::vector<TableColumn> columns = ctx.rules.columns(schema, table);
  if (std::none_of(columns.begin(), columns.end(), [](const TableColumn& c) { return c.drawsKey; })) return;
  const std::string shown = schema.empty() ? table : schema + "." + table;
  const auto keyColumn = [&](const std::string& name) -> const TableColumn* {
    for (const auto& c : columns)
      if (c.drawsKey && c.name == name) return &c;
    return nullptr;
  };
  const auto draws_ = [&](const std::string& name) { return keyColumn(name) != nullptr; };
  const auto refuseValue = [&](const std::string& column) {
    if (!found)
      found = Refusal{"a coluna de chave " + column + " da tabela " + shown +
                          " recebe só o seu valor padrão ou uma chave da rede desta sessão (o passo de chaves de "
                          "uma cadeia)",
                      -1};
  };
  const auto checkValue = [&](const nlohmann::json& value, const std::string& column) {
    long long number = 0;
    const KeyValue kind = keyValue(value, *keyColumn(column), columns, schema, table, ctx, number);
    if (kind == KeyValue::Other) refuseValue(column);
    // The same words as the database's own check, whether another network holds the key or no one does.
    if (kind == KeyValue::Number && ctx.rules.keySpace && keyColumn(column)->networkSpace &&
        (number >> ctx.rules.keySpaceShift) != *ctx.rules.keySpace && !found)
      found = Refusal{"a chave " + std::to_string(number) + " da coluna " + column + " da tabela " + shown +
                          " não é do espaço de chaves da rede desta sessão (uma chave vem do passo de chaves da cadeia, "
                          "ou do valor padrão da coluna)",
                      -1};
  };
  const int position =
      body.contains("relation")
          ? qv::text::ValorJson(body["relation"].contains("RangeVar") ? body["relation"]["RangeVar"] : body["relation"],
                                "location", -1)
          : -1;
  const auto draw = [&](long long keys, bool perRow) {
    if (keys <= 0 && !perRow) return;
    if (draws.keys == 0) draws.position = position;
    draws.keys += std::max(keys, 1LL);
    if (perRow) draws.perRow = true;
  };
  const auto setToDefault = [&](const nlohmann::json& targets) {
    for (const auto& t : targets.is_array() ? targets : nlohmann::json::array()) {
      const auto& r = t.contains("ResTarget") ? t["ResTarget"] : t;
      if (!draws_(r.value("name", ""))) continue;
      if (isDefault(r.value("val", nlohmann::json()))) draw(1, true);
      // A row's key is the one it was written with: changed, it would take another company's key.
      else if (!found)
        found = Refusal{"a chave " + r.value("name", std::string()) + " da tabela " + shown + " não pode ser alterada", -1};
    }
  };
  if (kind == "UpdateStmt") {
    setToDefault(body.value("targetList", nlohmann::json::array()));
    return;
  }
  if (kind != "InsertStmt") return;
  if (body.contains("onConflictClause") && body["onConflictClause"].is_object())
    setToDefault(body["onConflictClause"].value("targetList", nlohmann::json::array()));
  const nlohmann::json source = body.value("selectStmt", nlohmann::json());
  const long long rows = source.is_null() ? 1 : selectRows(source);
  // The columns the statement gives, by name or by position.
  std::vector<std::string> given;
  for (const auto& c : body.value("cols", nlohmann::json::array()))
    given.push_back((c.contains("ResTarget") ? c["ResTarget"] : c).value("name", ""));
  const std::vector<nlohmann::json> first = source.is_null() ? std::vector<nlohmann::json>{} : firstRow(source);
  if (given.empty())
    for (std::size_t i = 0; i < first.size() && i < columns.size(); ++i) given.push_back(columns[i].name);
  if (ctx.rules.numberedRows && rows > 0) {
    const auto numbered = std::find_if(columns.begin(), columns.end(), [](const TableColumn& c) { return c.numbered; });
    if (numbered != columns.end()) {
      // A row leaves its number to the counter with no value, NULL, DEFAULT or one not positive.
      const auto leaves = [](const nlohmann::json& v) {
        const nlohmann::json* x = &v;
        while (x->is_object() && x->contains("TypeCast")) x = &(*x)["TypeCast"]["arg"];
        if (isDefault(*x)) return true;
        if (x->is_object() && x->contains("A_Const") && (*x)["A_Const"].value("isnull", false)) return true;
        const auto n = constantInteger(*x);
        return n && *n <= 0;
      };
      const auto at = std::find(given.begin(), given.end(), numbered->name);
      long long numbers = 0;
      if (numbered->numberedAlways || at == given.end()) {
        numbers = rows;
      } else {
        const auto index = static_cast<std::size_t>(at - given.begin());
        const auto& sel = unwrapSelect(source);
        if (sel.is_object() && sel.contains("valuesLists") && sel["valuesLists"].is_array()) {
          for (const auto& list : sel["valuesLists"]) {
            const auto& items = list.contains("List") ? list["List"].value("items", nlohmann::json::array()) : list;
            if (items.is_array() && index < items.size() && leaves(items[index])) ++numbers;
          }
        } else if (rows == 1 && index < first.size() && leaves(first[index])) {
          numbers = 1;
        }
      }
      if (numbers > 0)
        (*ctx.rules.numberedRows)[columns.front().relation.empty() ? shown : columns.front().relation] += numbers;
    }
  }
  long long omitted = 0;
  for (const auto& c : columns)
    if (c.drawsKey && std::find(given.begin(), given.end(), c.name) == given.end()) ++omitted;
  // A DEFAULT written in a VALUES row draws for that row; any other value of a key column is checked.
  long long written = 0;
  const auto& s = unwrapSelect(source);
  if (s.is_object() && s.contains("valuesLists") && s["valuesLists"].is_array()) {
    for (const auto& list : s["valuesLists"]) {
      const auto& items = list.contains("List") ? list["List"].value("items", nlohmann::json::array()) : list;
      for (std::size_t i = 0; items.is_array() && i < items.size() && i < given.size(); ++i) {
        if (!draws_(given[i])) continue;
        if (isDefault(items[i])) ++written;
        else checkValue(items[i], given[i]);
      }
    }
  } else if (!source.is_null()) {
    // A select's rows give their key columns what its list says: for one row, as a VALUES row; for
    // the rows of a FROM, a set-returning call or arms, nothing but their default.
    for (std::size_t i = 0; i < given.size(); ++i) {
      if (!draws_(given[i])) continue;
      if (rows < 0 || i >= first.size()) refuseValue(given[i]);
      else checkValue(first[i], given[i]);
    }
  }
  // Keys for the rows of a series the statement writes are as many as its numbers say, within a
  // range's size; for rows of anything else, or past that, they are drawn before any row rule could
  // refuse a row.
  if (rows < 0 || omitted * rows > kMaxKeysPerStatement) draw(omitted, omitted > 0);
  else {
    draw(omitted * rows + written, false);
    if (ctx.rules.defaultKeys && omitted * rows + written > 0)
      (*ctx.rules.defaultKeys)[columns.front().relation.empty() ? shown : columns.front().relation] += omitted * rows + written;
  }
}

// How deep a statement's tree may nest (objects and arrays): each level of the walks below is a frame of
// the server's stack, and a few thousand unary signs ("SELECT ++++...1") or parentheses made a tree deep
// enough to overflow it. The program's own statements stay under a hundred.
constexpr std::size_t kMaxTreeDepth = 1000;

// Looks through a statement's whole tree for what it may not hold; the first found is answered.
void walk(const nlohmann::json& j, const Context& ctx, Draws& draws, std::optional<Refusal>& found, bool perRow = false) {
  if (found) return;
  if (j.is_array()) {
    for (const auto& e : j) walk(e, ctx, draws, found, perRow);
    return;
  }
  if (!j.is_object()) return;
  for (auto it = j.begin(); it != j.end() && !found; ++it) {
    const std::string& key = it.key();
    const auto& v = it.value();
    if (key == "FuncCall" && v.is_object() && v.contains("funcname") && v["funcname"].is_array() &&
        !v["funcname"].empty()) {
      const std::vector<std::string> parts = callName(v);
      const std::string name = parts.back();
      const std::string schema = parts.size() > 1 ? parts[parts.size() - 2] : std::string();
      const bool builtin = builtinCall(parts);
      const bool allowed = builtin || (parts.size() <= 2 && schema != "pg_catalog" && ctx.own && ctx.own(schema, name));
      if (!allowed) {
        const std::string shown = schema.empty() ? name : schema + "." + name;
        found = Refusal{"a função " + shown + " não é permitida", qv::text::ValorJson(v, "location", -1)};
        return;
      }
      if (!ctx.rules.clientDraws && keyDrawing(name)) {
        found = Refusal{clientDrawRefusal(name), qv::text::ValorJson(v, "location", -1)};
        return;
      }
      if ((builtin && name == "nextval") ||
          (!builtin && (name == "set_range_generator" || name == "chave_seguinte"))) {
        if (draws.keys++ == 0) draws.position = qv::text::ValorJson(v, "location", -1);
        // A range outside its own form (isKeyOrLockStatement, counted apart) draws as many as it is
        // given wherever it sits.
        if (perRow || name == "set_range_generator") draws.perRow = true;
      }
      if (schema.empty() || schema == "pg_catalog") {
        if (const std::string grande = oversized(name, v.value("args", nlohmann::json::array()), ctx.rules.maxText); !grande.empty()) {
          found = Refusal{grande, qv::text::ValorJson(v, "location", -1)};
          return;
        }
      }
    } else if (key == "RangeVar" && v.is_object() && systemRelation(v)) {
      found = Refusal{"os catálogos do sistema (" + v.value("relname", std::string()) + ") não podem ser lidos",
                      qv::text::ValorJson(v, "location", -1)};
      return;
    } else if (key == "SelectStmt" && v.is_object()) {
      if (v.contains("intoClause")) {
        found = Refusal{"SELECT INTO não é permitido", -1};
        return;
      }
      if (ctx.readOnly && v.contains("lockingClause")) {
        found = Refusal{"uma leitura não pode travar linhas (FOR UPDATE/SHARE)", -1};
        return;
      }
    } else if (isDml(key) && v.is_object()) {
      if (ctx.readOnly) {
        found = Refusal{"uma leitura não pode gravar (" + kindName(key, v) + ")", -1};
        return;
      }
      if (key == "MergeStmt") {
        found = Refusal{"MERGE não é permitido", -1};
        return;
      }
      if (systemTarget(v)) {
        found = Refusal{"as tabelas do sistema não podem ser alteradas", -1};
        return;
      }
      defaultDraws(key, v, ctx, draws, found);
      if (found) return;
    } else if (std::isupper(static_cast<unsigned char>(key[0])) && key.size() > 4 &&
               key.compare(key.size() - 4, 4, "Stmt") == 0 && key != "SelectStmt") {
      // A node of another statement kind (the tree's field names start in lower case).
      found = Refusal{kindName(key, v) + " não é permitido", -1};
      return;
    }
    if ((key == "SelectStmt" || isDml(key)) && v.is_object()) {
      // The rows this statement runs its expressions for: a select's from its FROM or a
      // set-returning call of its list, an UPDATE's and DELETE's from their table, what an INSERT
      // returns or updates on a conflict; a WITH runs once, in the context the statement is in.
      const bool filas = key == "SelectStmt"
                             ? (v.contains("fromClause") && v["fromClause"].is_array() && !v["fromClause"].empty()) ||
                                   (v.contains("targetList") && multipliesRows(v["targetList"]))
                             : key != "InsertStmt";
      for (auto c = v.begin(); c != v.end() && !found; ++c) {
        const bool porLinha = c.key() == "withClause" ? perRow
                              : key == "InsertStmt" && (c.key() == "returningList" || c.key() == "onConflictClause")
                                  ? true
                                  : perRow || filas;
        // An arm of a UNION, INTERSECT or EXCEPT is a select of its own, written without its node's
        // name: its FROM runs its expressions once per row as any select's does.
        if ((c.key() == "larg" || c.key() == "rarg") && c.value().is_object()) {
          nlohmann::json arm = nlohmann::json::object();
          arm["SelectStmt"] = c.value();
          walk(arm, ctx, draws, found, porLinha);
        } else {
          walk(c.value(), ctx, draws, found, porLinha);
        }
      }
      continue;
    }
    walk(v, ctx, draws, found, perRow);
  }
}

[[noreturn]] void refuse(std::size_t index, const std::string& what, int position, const char* state) {
  std::string msg = "comando " + std::to_string(index + 1) + " da requisição";
  if (position >= 0) msg += ", posição " + std::to_string(position + 1);
  msg += ": " + what + "; nada da requisição foi executado";
  throw StatementError(msg, index, state);
}

// The keys of one of the program's own key forms: one for a nextval, the size of a range.
long long formKeys(const std::string& sql) {
  std::string l = lower(sql);
  if (l.find("set_range_generator") == std::string::npos)
    return l.find("nextval") == std::string::npos ? 0 : 1;
  const auto comma = l.rfind(',');
  long long n = 0;
  for (std::size_t i = comma == std::string::npos ? l.size() : comma + 1; i < l.size(); ++i)
    if (std::isdigit(static_cast<unsigned char>(l[i]))) n = std::min<long long>(n * 10 + (l[i] - '0'), 1LL << 40);
  return n;
}

// The highest $n a statement's tree refers to (0: none).
int highestParam(const nlohmann::json& j) {
  int most = 0;
  if (j.is_array()) {
    for (const auto& e : j) most = std::max(most, highestParam(e));
  } else if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      // A number past an int is no parameter the batch could have sent: more than it sent.
      if (it.key() == "ParamRef" && it.value().is_object() && it.value().contains("number"))
        most = std::max(most, qv::text::InteiroJson<int>(it.value()["number"]).value_or(std::numeric_limits<int>::max()));
      most = std::max(most, highestParam(it.value()));
    }
  }
  return most;
}

long long checkOne(const std::vector<Statement>& batch, std::size_t index, Endpoint endpoint, const OwnFunction& own,
                   const CheckRules& rules) {
  const Statement& statement = batch[index];
  const std::string& sql = statement.sql;
  if (sql.find('\0') != std::string::npos) refuse(index, "comando com caractere nulo", -1, "22021");
  const bool keyForm = isKeyOrLockStatement(sql);
  if (endpoint == Endpoint::Consulta && keyForm) {
    const long long keys = formKeys(sql);
    if (keys > 0 && !rules.clientDraws)
      refuse(index, clientDrawRefusal(lower(sql).find("set_range_generator") == std::string::npos ? "nextval" : "set_range_generator"),
             -1, "42501");
    return keys;
  }
  PgQueryParseResult r = pg_query_parse(sql.c_str());
  struct Free {
    PgQueryParseResult& r;
    ~Free() { pg_query_free_parse_result(r); }
  } free{r};
  if (r.error)
    refuse(index, std::string("o comando não pôde ser lido: ") + (r.error->message ? r.error->message : "erro de sintaxe"),
           r.error->cursorpos > 0 ? r.error->cursorpos - 1 : -1, "42601");
  // The tree's own levels above the statement (the root, its list, the list's element) and the statement's
  // kMaxTreeDepth: a deeper one is refused before it is built, as nothing walks it.
  const auto tree = qv::text::JsonExternoOuDescartado<nlohmann::json>(
      r.parse_tree ? r.parse_tree : "{}", qv::text::kJsonSemLimiteDeTamanho, static_cast<int>(kMaxTreeDepth) + 3);
  if (tree.is_discarded())
    refuse(index, "o comando aninha expressões em mais de " + std::to_string(kMaxTreeDepth) + " níveis", -1, "54001");
  // Looked at where it stands, not copied: a copy recurses once per level of the tree, before its depth is known.
  static const nlohmann::json kNenhum = nlohmann::json::array();
  const nlohmann::json& stmts = tree.is_object() && tree.contains("stmts") ? tree["stmts"] : kNenhum;
  if (stmts.size() > 1)
    refuse(index, "um texto traz um comando só, e este traz " + std::to_string(stmts.size()),
           qv::text::ValorJson(stmts[1], "stmt_location", -1), "42501");
  if (stmts.empty()) return 0;
  const auto& stmt = stmts[0]["stmt"];
  if (!stmt.is_object() || stmt.empty()) return 0;
  const std::string kind = stmt.begin().key();
  const bool allowed = kind == "SelectStmt" || (endpoint == Endpoint::Executa && (kind == "InsertStmt" || kind == "UpdateStmt" || kind == "DeleteStmt"));
  if (!allowed) {
    if (endpoint == Endpoint::Consulta && isDml(kind))
      refuse(index, "uma leitura não pode gravar (" + kindName(kind, stmt.begin().value()) + ")", -1, "42501");
    const bool control = kind == "TransactionStmt" || kind == "VariableSetStmt" || kind == "DiscardStmt";
    refuse(index,
           kindName(kind, stmt.begin().value()) + " não é permitido" +
               (control ? " (o servidor controla a transação e a sessão)" : ""),
           -1, "42501");
  }
  std::optional<Refusal> found;
  Draws draws;
  try {
    walk(stmt, Context{endpoint == Endpoint::Consulta, own, rules, batch, index}, draws, found);
  } catch (const std::length_error& e) {
    refuse(index, e.what(), -1, "54000");
  }
  if (found) refuse(index, found->what, found->position, "42501");
  if (const std::string grande = builtTooLarge(stmt, rules.maxText); !grande.empty()) refuse(index, grande, -1, "42501");
  // A parameter only a chain gives, and only as many as it binds: a value never becomes text of the
  // statement.
  if (const int most = highestParam(stmt); most > static_cast<int>(statement.params.size()))
    refuse(index,
           "o comando usa $" + std::to_string(most) + ", mas a requisição lhe dá " +
               std::to_string(statement.params.size()) + " parâmetro(s)",
           -1, "42P02");
  if (keyForm) return formKeys(sql);
  if (draws.perRow)
    refuse(index,
           "uma chave (nextval, chave_seguinte, set_range_generator ou o valor padrão de uma coluna de chave) é "
           "tirada só onde o comando a tira uma vez: SELECT nextval('sequência') ou um INSERT com VALUES, não para "
           "cada linha de um FROM, de uma função que devolve linhas, de uma UNION ou de um UPDATE ou DELETE",
           draws.position, "42501");
  return draws.keys;
}

}  // namespace stmtcheckdetail

std::pair<std::string, std::string> keyStepTable(const std::string& written) {
  std::vector<std::string> parts(1);
  bool quoted = false;
  for (std::size_t i = 0; i < written.size(); ++i) {
    const char c = written[i];
    if (c == '"') quoted = !quoted;
    else if (c == '.' && !quoted) parts.emplace_back();
    else parts.back() += quoted ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (parts.size() == 1) return {"", parts[0]};
  return {parts[parts.size() - 2], parts.back()};
}

const TableColumn* keyStepColumn(const std::vector<TableColumn>& columns) {
  const TableColumn* first = nullptr;
  for (const auto& c : columns) {
    if (!c.drawsKey || c.sequence.empty()) continue;
    if (c.primary) return &c;
    if (!first) first = &c;
  }
  return first;
}

long long checkBatch(const std::vector<Statement>& batch, Endpoint endpoint, const OwnFunction& ownFunction,
                     const CheckRules& rules) {
  long long keys = 0, statements = 0;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    // A chain's key step draws what it asks, by the server's own hand.
    const long long drawn = batch[i].keys ? batch[i].keys->count
                                          : stmtcheckdetail::checkOne(batch, i, endpoint, ownFunction, rules);
    keys += drawn;
    if (!batch[i].keys) statements += drawn;
    if (keys > kMaxKeysPerBatch)
      stmtcheckdetail::refuse(i, "a requisição tiraria mais de " + std::to_string(kMaxKeysPerBatch) +
                                     " chaves das sequências (divida-a em requisições menores)",
                              -1, "42501");
  }
  return statements;
}

}  // namespace qvserver
