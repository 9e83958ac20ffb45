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

// Functions that reach past the statement: session settings (a time-out or the read-only mode
// lifted), other sessions, the server's files and processes, other databases, locks held past the
// request. Matched by name, whatever the schema named with them.
bool refusedFunction(const std::string& name) {
  static const std::set<std::string> names = {
      "set_config", "pg_terminate_backend", "pg_cancel_backend", "pg_reload_conf", "pg_rotate_logfile",
      "pg_promote", "pg_switch_wal", "pg_create_restore_point", "pg_backup_start", "pg_backup_stop",
      "pg_start_backup", "pg_stop_backup", "pg_notify", "pg_read_file", "pg_read_binary_file", "pg_stat_file",
      "pg_export_snapshot", "pg_import_system_collations", "pg_log_backend_memory_contexts", "pg_wal_replay_pause",
      "pg_wal_replay_resume", "pg_drop_replication_slot", "pg_copy_physical_replication_slot",
      "pg_copy_logical_replication_slot", "setval"};
  static const char* const prefixes[] = {"dblink", "lo_", "pg_ls_", "pg_file_", "pg_advisory", "pg_try_advisory",
                                         "pg_logical_", "pg_replication_", "pg_create_"};
  if (names.count(name)) return true;
  return std::any_of(std::begin(prefixes), std::end(prefixes),
                     [&](const char* p) { return name.rfind(p, 0) == 0; });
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
void walk(const nlohmann::json& j, bool readOnly, std::optional<Refusal>& found) {
  if (found) return;
  if (j.is_array()) {
    for (const auto& e : j) walk(e, readOnly, found);
    return;
  }
  if (!j.is_object()) return;
  for (auto it = j.begin(); it != j.end() && !found; ++it) {
    const std::string& key = it.key();
    const auto& v = it.value();
    if (key == "FuncCall" && v.is_object() && v.contains("funcname") && v["funcname"].is_array() &&
        !v["funcname"].empty()) {
      const auto& last = v["funcname"].back();
      const std::string name = lower(last.contains("String") ? last["String"].value("sval", "") : "");
      if (refusedFunction(name)) {
        found = Refusal{"a função " + name + " não é permitida", v.value("location", -1)};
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
    walk(v, readOnly, found);
  }
}

[[noreturn]] void refuse(std::size_t index, const std::string& what, int position, const char* state) {
  std::string msg = "comando " + std::to_string(index + 1) + " da requisição";
  if (position >= 0) msg += ", posição " + std::to_string(position + 1);
  msg += ": " + what + "; nada da requisição foi executado";
  throw StatementError(msg, index, state);
}

void checkOne(const std::string& sql, std::size_t index, Endpoint endpoint) {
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
  walk(stmt, endpoint == Endpoint::Consulta, found);
  if (found) refuse(index, found->what, found->position, "42501");
}

}  // namespace stmtcheckdetail

void checkBatch(const std::vector<Statement>& batch, Endpoint endpoint) {
  for (std::size_t i = 0; i < batch.size(); ++i) stmtcheckdetail::checkOne(batch[i].sql, i, endpoint);
}

}  // namespace qvserver
