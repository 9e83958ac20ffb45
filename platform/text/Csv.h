#pragma once
// The records of a delimited text with a header line, as the official tables are published
// (`;`-separated, a field in double quotes where it holds the separator, a line break or a doubled
// quote, each line ending in LF or CR LF): the header's names and each record's fields by them. For
// the tables the program and its tests read as they ship; the server's loader of official files keeps
// its own reader, which names a refused file's line.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qv::text {

class TabelaCsv {
 public:
  // An open quote at the end takes the rest of the text as its field.
  explicit TabelaCsv(std::string_view texto, char separador = ';');

  const std::vector<std::string>& Cabecalho() const { return cabecalho_; }
  std::size_t Registros() const { return registros_.size(); }
  const std::vector<std::string>& Registro(std::size_t i) const { return registros_[i]; }
  // The field of record `i` under the header's column `coluna` (as the header writes it); empty where
  // the header has no such column or the record ends before it.
  const std::string& Campo(std::size_t i, std::string_view coluna) const;

 private:
  std::vector<std::string> cabecalho_;
  std::vector<std::vector<std::string>> registros_;
  std::map<std::string, std::size_t, std::less<>> colunas_;
};

}  // namespace qv::text
