/*
 * Applies a folder's numbered SQL files in name order and records each with its hash in the
 * transaction that runs it. The record decides the next start: a recorded file is skipped if its
 * hash still matches and stops the start if not. step, which the mapping migration uses too, runs
 * a script and tries again while other sessions hold its tables.
 */
#include "server/Migrator.h"

#include "server/Database.h"
#include "platform/text/Arquivo.h"
#include "platform/text/PasswordHash.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <thread>
#include <utility>

namespace qvserver {

namespace migdetail {

// Doubles each single quote, so that a file named a'b.sql becomes 'a''b.sql' and cannot end the
// literal early.
std::string quoteLiteral(const std::string& s) {
  std::string out = "'";
  for (char ch : s) {
    if (ch == '\'') out += '\'';
    out += ch;
  }
  return out + "'";
}

// An unreadable file is not an empty one: recorded as applied, its statements would never run.
std::string readSchema(const std::filesystem::path& file) {
  auto text = qv::text::LeArquivo(file);
  if (!text) throw std::runtime_error("schema file " + file.filename().string() + " cannot be read");
  return std::move(*text);
}

}  // namespace migdetail

std::vector<std::string> Migrator::apply(const std::string& folder, const std::string& tag) {
  namespace fs = std::filesystem;
  if (!fs::is_directory(folder)) throw std::runtime_error("schema folder not found: " + folder);
  db_.script(
      "CREATE TABLE IF NOT EXISTS public.quorvane_migracao ("
      " origem varchar(20) NOT NULL, arquivo varchar(200) NOT NULL, sha256 char(64) NOT NULL,"
      " aplicado_em timestamp NOT NULL DEFAULT LOCALTIMESTAMP, PRIMARY KEY (origem, arquivo))",
      "migration table");

  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file() && isMigration(e.path())) files.push_back(e.path());
  // The order is that of text, not of numbers: "0009_a.sql" comes before "0010_b.sql", but
  // "10_b.sql" would come before "9_a.sql", so the prefixes need equal width.
  std::sort(files.begin(), files.end());

  auto seen = db_.consulta({{"SELECT arquivo, sha256 FROM public.quorvane_migracao WHERE origem = " +
                                 migdetail::quoteLiteral(tag),
                             false}});
  std::map<std::string, std::string> applied;
  for (const auto& row : seen[0]["linhas"]) applied[row[0].get<std::string>()] = row[1].get<std::string>();

  // When a file fails, the exception leaves the loop: the files before it stay applied and
  // recorded, those after it are not tried, and the next start resumes at the one that failed.
  std::vector<std::string> done;
  for (const auto& f : files) {
    const std::string name = f.filename().string();
    const std::string text = migdetail::readSchema(f);
    const std::string sha = qv::text::Sha256Hex(text);
    auto it = applied.find(name);
    if (it != applied.end()) {
      if (it->second != sha)
        throw std::runtime_error("schema file " + name + " changed after it was applied; add a new file instead");
      continue;
    }
    // Starts take turns (AppServer::migrate), so the list read above is the database's; the lock
    // keeps a file from being applied twice by anything that applies files without that turn, which
    // then fails on the record's key instead of leaving a file half applied.
    step(db_, "SELECT pg_advisory_xact_lock(7236001);\n" + text +
                  "\n;INSERT INTO public.quorvane_migracao (origem, arquivo, sha256) VALUES (" +
                  migdetail::quoteLiteral(tag) + ", " + migdetail::quoteLiteral(name) + ", " +
                  migdetail::quoteLiteral(sha) + ")",
         "arquivo de esquema " + (tag == "schema" ? name : tag + "/" + name));
    done.push_back(name);
  }
  return done;
}

// SET LOCAL lasts only until the transaction ends, so the timeout goes in the same script as the
// statements and does not stay on the connection.
void Migrator::step(Database& db, const std::string& sql, const std::string& what) {
  for (int attempt = 1;; ++attempt) {
    try {
      db.script("SET LOCAL lock_timeout = " + std::to_string(kStepLockWaitMs) + ";\n" + sql, what);
      return;
    } catch (const StatementError& e) {
      // 55P03 is PostgreSQL's lock_not_available: the timeout ran out and the transaction was
      // undone, so running the whole script again repeats nothing. Other errors, and the last
      // try's, go to the caller.
      if (e.sqlState != "55P03" || attempt >= kStepTries) throw;
      if (attempt == 1 || attempt % 20 == 0)
        std::clog << "start: " << what << " waits for a table other requests hold (attempt " << attempt << ")\n";
      // Waits 100 ms after the first try, 200 after the second, and 1 second from the tenth on.
      std::this_thread::sleep_for(std::chrono::milliseconds(100 * std::min(attempt, 10)));
    }
  }
}

bool Migrator::isMigration(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  const auto digits = name.find_first_not_of("0123456789");
  // For "0001_x.sql" digits is 4 and name[4] the underscore. A name without leading digits gives
  // 0, one of digits alone npos; both are left out, as is ".SQL" in capitals.
  return digits > 0 && digits != std::string::npos && name[digits] == '_' && file.extension() == ".sql";
}

std::string Migrator::digest(const std::filesystem::path& file) {
  return qv::text::Sha256Hex(migdetail::readSchema(file));
}

}  // namespace qvserver
