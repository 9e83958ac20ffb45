#pragma once
// The text floor of the EFD files (EFD ICMS/IPI and EFD-Contribuições), one for the server's writers
// and for the program's unifier: a record is "|" + each field + "|", numbers take a decimal comma and
// no thousands separator, dates are ddmmyyyy. The writer keeps each file kind's block order, opens
// every block with its X001 (IND_MOV "0" with data, "1" without) and closes it with its X990 count,
// and ends the file with block 9 (9001, one 9900 per register in the order of its first appearance,
// 9990, 9999). A field may only hold characters on
// which Windows-1252 and ISO-8859-1 agree, and never "|", CR or LF: the writer refuses anything else,
// naming the register and the field, so no file goes out that the official validator would read
// otherwise than it was meant.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv::text::leiaute {
struct Leiaute;
struct Registro;
}

namespace qv::text::efd {

class EEfdErro : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TipoEfd { IcmsIpi, Contribuicoes };

// The blocks of the kind in their order in the file, block 9 last.
const std::vector<char>& OrdemBlocos(TipoEfd tipo);

// ---- fields ----
// A number of the database or of a machine ("1234.5600", "-3", "1e2") with at most `casas` decimals,
// half away from zero, in the guide's form: comma, no thousands separator, no trailing zeros after the
// comma ("1234,56", "300,5", "1250", "0"). Raises when the text is not a number.
std::string Decimal(std::string_view numero, int casas = 2);
std::string Decimal(double valor, int casas = 2);
// "yyyy-mm-dd" (or a timestamp that begins so) as ddmmyyyy; an empty text stays empty.
std::string DataIso(std::string_view iso);
std::string Data(int ano, int mes, int dia);
// Whether the text may stand in a field: UTF-8 of characters U+0020–U+007E and U+00A0–U+00FF, no "|".
bool CampoValido(std::string_view campo);

// Whether a text has the form of an assessment adjustment code of Tabela 5.1.1 (E111, E220, E311):
// a state's two letters, then the ICMS it adjusts, the kind of adjustment and a four-digit number
// ("SP020001").
bool FormaCodigoAjusteApuracao(std::string_view codigo);

// The revenue code a state gives an obligation of the ICMS assessment (E116, E250, E316's COD_REC):
// "icms" (the own operations'), "st", "difal", "fcp"; "" when the program's table has none for the
// state, which the company's options then give.
std::string CodigoReceita(std::string_view uf, std::string_view obrigacao);

// ---- reading (the unifier's side) ----
// The fields of a line, REG first; the opening "|" and the closing one are not fields. A line without
// its closing "|" reads its last field to the end.
std::vector<std::string> Campos(std::string_view linha);
// Field `n` counted from 1 (REG); past the last field, empty.
std::string RetornaCampo(std::string_view linha, int n);
// A field read leniently as the merges do: anything that is not a decimal-comma number is 0
// ("1.234,56" too: the guide allows no thousands separator).
double LeDecimal(std::string_view campo);

// ---- writing ----
// Writes one file's lines, each ended by CR LF, to `saida` as they are made (a generator streams
// its blocks). Use: Registro of 0000, then Bloco('0', true) and its records, FechaBloco, the other
// blocks in order (a block skipped is written empty), and Encerra, which writes the missing blocks
// and block 9.
class TEscritorEfd {
 public:
  using Saida = std::function<void(std::string_view)>;
  // With `leiaute`, each record is conferred with its register's table before its line is made
  // (leiaute::ConfereRegistro): a register the table lacks, or a field that does not fit, raises
  // leiaute::ELeiauteErro naming it, and nothing of the record is written; a descriptive text longer
  // than its field is written by its first characters.
  TEscritorEfd(TipoEfd tipo, Saida saida, const leiaute::Leiaute* leiaute = nullptr);

  // Opens a block with its X001; a block of the kind further on closes the open one and writes the
  // blocks between as empty. Raises when the block is not the kind's or comes out of order.
  void Bloco(char bloco, bool comDados);
  // One record: REG and its fields. Only 0000 may come before block 0 is opened; it counts in block 0.
  void Registro(const std::vector<std::string>& campos);
  // Closes the open block with its X990.
  void FechaBloco();
  // A block the file may leave out (block I of a file whose sources carry none): it is written only
  // when opened, never as an empty one. Before the block is reached.
  void Dispensa(char bloco);
  // Writes every block not yet written, then block 9. Nothing may follow.
  void Encerra();

  // How many records of a register were written so far; lines of the file so far.
  long Contagem(const std::string& reg) const;
  long Linhas() const { return linhas_; }
  // Lines of the open block so far, its X001 (and 0000 for block 0) included.
  long LinhasDoBloco() const { return linhasBloco_; }

 private:
  void Escreve(const std::vector<std::string>& campos);
  void AteBloco(std::size_t indice);

  TipoEfd tipo_;
  Saida saida_;
  const leiaute::Leiaute* leiaute_;
  const std::vector<char>& ordem_;
  std::size_t proximo_ = 0;  // the index of the next block to open
  char aberto_ = 0;
  bool abertura_ = false;  // 0000 written
  bool encerrado_ = false;
  long linhas_ = 0, linhasBloco_ = 0;
  std::vector<std::string> ordemRegistros_;
  std::map<std::string, long> contagem_;
  std::string dispensados_;
};

// The whole file in a text (tests, small files).
std::string EfdEmTexto(TipoEfd tipo, const std::function<void(TEscritorEfd&)>& escreve);

}  // namespace qv::text::efd
