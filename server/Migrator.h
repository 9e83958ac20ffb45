#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qvserver {

class Database;

// Applies the ordered SQL files of a folder ("0001_x.sql", "0002_y.sql", ...) that the database
// has not seen yet, each in its own transaction, and records them by folder tag and file name.
// A file already applied whose text changed is refused: schema files are append-only.
class Migrator {
 public:
  explicit Migrator(Database& db) : db_(db) {}
  // Returns the names of the files applied now.
  std::vector<std::string> apply(const std::string& folder, const std::string& tag);
  // The SHA-256 (hex) a file is recorded by once applied; raises std::runtime_error when it cannot be read.
  static std::string digest(const std::filesystem::path& file);

 private:
  Database& db_;
};

}  // namespace qvserver
