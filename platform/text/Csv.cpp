/*
 * Splits the text in one pass into rows of fields, takes the first row as the header and the rest
 * as records, which Campo then reads by column name.
 */
#include "platform/text/Csv.h"

namespace qv::text {

TabelaCsv::TabelaCsv(std::string_view texto, char separador) {
  std::vector<std::vector<std::string>> linhas;
  std::vector<std::string> atual(1);
  // `algo` marks a line that held something, so blank lines and a final newline add no record.
  bool aspas = false, algo = false;
  const auto fecha = [&] {
    if (algo) linhas.push_back(std::move(atual));
    atual.assign(1, std::string());
    algo = false;
  };
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    if (c == '"') {
      // Inside quotes a doubled quote is one literal quote: with ';' as separator, "b;""c""" reads
      // as the single field b;"c".
      if (aspas && i + 1 < texto.size() && texto[i + 1] == '"') {
        atual.back() += '"';
        ++i;
      } else {
        aspas = !aspas;
      }
      algo = true;
    } else if (!aspas && c == separador) {
      atual.emplace_back();
      algo = true;
    } else if (!aspas && (c == '\n' || c == '\r')) {
      if (c == '\n') fecha();
    } else {
      atual.back() += c;
      algo = true;
    }
  }
  fecha();
  if (linhas.empty()) return;
  cabecalho_ = std::move(linhas.front());
  // A UTF-8 byte-order mark before the first column's name is no part of it.
  if (cabecalho_.front().starts_with("\xEF\xBB\xBF")) cabecalho_.front().erase(0, 3);
  for (std::size_t i = 0; i < cabecalho_.size(); ++i) colunas_.emplace(cabecalho_[i], i);
  registros_.assign(std::make_move_iterator(linhas.begin() + 1), std::make_move_iterator(linhas.end()));
}

// `i` must be an existing record; an unknown column or a row too short gives the static empty
// string, so the reference stays valid.
const std::string& TabelaCsv::Campo(std::size_t i, std::string_view coluna) const {
  static const std::string kVazio;
  const auto it = colunas_.find(coluna);
  if (it == colunas_.end() || it->second >= registros_[i].size()) return kVazio;
  return registros_[i][it->second];
}

}  // namespace qv::text
