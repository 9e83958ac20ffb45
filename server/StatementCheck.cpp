#include "server/StatementCheck.h"

#include <nlohmann/json.hpp>
#include <pg_query.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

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

bool isDml(const std::string& node) { return node == "InsertStmt" || node == "UpdateStmt" || node == "DeleteStmt" || node == "MergeStmt"; }

// A write whose target is one of the system's catalogs or views (pg_settings is set_config under
// another name).
bool systemTarget(const nlohmann::json& body) {
  if (!body.contains("relation")) return false;
  const auto& rv = body["relation"].contains("RangeVar") ? body["relation"]["RangeVar"] : body["relation"];
  const std::string schema = lower(rv.value("schemaname", "")), name = lower(rv.value("relname", ""));
  return schema == "pg_catalog" || schema == "information_schema" || name.rfind("pg_", 0) == 0;
}

// Looks through a statement's whole tree for what it may not hold; the first found is answered.
void walk(const nlohmann::json& j, bool readOnly, const OwnFunction& own, std::optional<Refusal>& found) {
  if (found) return;
  if (j.is_array()) {
    for (const auto& e : j) walk(e, readOnly, own, found);
    return;
  }
  if (!j.is_object()) return;
  for (auto it = j.begin(); it != j.end() && !found; ++it) {
    const std::string& key = it.key();
    const auto& v = it.value();
    if (key == "FuncCall" && v.is_object() && v.contains("funcname") && v["funcname"].is_array() &&
        !v["funcname"].empty()) {
      std::vector<std::string> parts;
      for (const auto& p : v["funcname"])
        parts.push_back(lower(p.contains("String") ? p["String"].value("sval", "") : ""));
      const std::string name = parts.back();
      const std::string schema = parts.size() > 1 ? parts[parts.size() - 2] : std::string();
      // pg_catalog comes first on every search path: an unqualified name is PostgreSQL's own when it
      // has one, and the schema's own function is asked for only when PostgreSQL has none.
      const bool allowed = parts.size() <= 2 && (schema.empty() || schema == "pg_catalog") && builtinAllowed(name)
                               ? true
                               : parts.size() <= 2 && schema != "pg_catalog" && own && own(schema, name);
      if (!allowed) {
        const std::string shown = schema.empty() ? name : schema + "." + name;
        found = Refusal{"a função " + shown + " não é permitida", v.value("location", -1)};
        return;
      }
    } else if (key == "SelectStmt" && v.is_object()) {
      if (v.contains("intoClause")) {
        found = Refusal{"SELECT INTO não é permitido", -1};
        return;
      }
      if (readOnly && v.contains("lockingClause")) {
        found = Refusal{"uma leitura não pode travar linhas (FOR UPDATE/SHARE)", -1};
        return;
      }
    } else if (isDml(key) && v.is_object()) {
      if (readOnly) {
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
    } else if (std::isupper(static_cast<unsigned char>(key[0])) && key.size() > 4 &&
               key.compare(key.size() - 4, 4, "Stmt") == 0 && key != "SelectStmt") {
      // A node of another statement kind (the tree's field names start in lower case).
      found = Refusal{kindName(key, v) + " não é permitido", -1};
      return;
    }
    walk(v, readOnly, own, found);
  }
}

[[noreturn]] void refuse(std::size_t index, const std::string& what, int position, const char* state) {
  std::string msg = "comando " + std::to_string(index + 1) + " da requisição";
  if (position >= 0) msg += ", posição " + std::to_string(position + 1);
  msg += ": " + what + "; nada da requisição foi executado";
  throw StatementError(msg, index, state);
}

// The highest $n a statement's tree refers to (0: none).
int highestParam(const nlohmann::json& j) {
  int most = 0;
  if (j.is_array()) {
    for (const auto& e : j) most = std::max(most, highestParam(e));
  } else if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "ParamRef" && it.value().is_object()) most = std::max(most, it.value().value("number", 0));
      most = std::max(most, highestParam(it.value()));
    }
  }
  return most;
}

void checkOne(const Statement& statement, std::size_t index, Endpoint endpoint, const OwnFunction& own) {
  const std::string& sql = statement.sql;
  if (sql.find('\0') != std::string::npos) refuse(index, "comando com caractere nulo", -1, "22021");
  if (endpoint == Endpoint::Consulta && isKeyOrLockStatement(sql)) return;
  PgQueryParseResult r = pg_query_parse(sql.c_str());
  struct Free {
    PgQueryParseResult& r;
    ~Free() { pg_query_free_parse_result(r); }
  } free{r};
  if (r.error)
    refuse(index, std::string("o comando não pôde ser lido: ") + (r.error->message ? r.error->message : "erro de sintaxe"),
           r.error->cursorpos > 0 ? r.error->cursorpos - 1 : -1, "42601");
  const auto tree = nlohmann::json::parse(r.parse_tree ? r.parse_tree : "{}", nullptr, false);
  const auto stmts = tree.is_object() && tree.contains("stmts") ? tree["stmts"] : nlohmann::json::array();
  if (stmts.size() > 1)
    refuse(index, "um texto traz um comando só, e este traz " + std::to_string(stmts.size()),
           stmts[1].value("stmt_location", -1), "42501");
  if (stmts.empty()) return;
  const auto& stmt = stmts[0]["stmt"];
  if (!stmt.is_object() || stmt.empty()) return;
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
  walk(stmt, endpoint == Endpoint::Consulta, own, found);
  if (found) refuse(index, found->what, found->position, "42501");
  // A parameter only a chain gives, and only as many as it binds: a value never becomes text of the
  // statement.
  if (const int most = highestParam(stmt); most > static_cast<int>(statement.params.size()))
    refuse(index,
           "o comando usa $" + std::to_string(most) + ", mas a requisição lhe dá " +
               std::to_string(statement.params.size()) + " parâmetro(s)",
           -1, "42P02");
}

}  // namespace stmtcheckdetail

void checkBatch(const std::vector<Statement>& batch, Endpoint endpoint, const OwnFunction& ownFunction) {
  for (std::size_t i = 0; i < batch.size(); ++i) stmtcheckdetail::checkOne(batch[i], i, endpoint, ownFunction);
}

}  // namespace qvserver
