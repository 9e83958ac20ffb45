#pragma once
// The published layouts of the tax files the server writes (the EFD ICMS/IPI and the EFD-Contribuições
// by their Guias Práticos, the Sintegra by the Manual de Orientação do Convênio ICMS 57/95), each as
// its own table of fields: per register its level and parents, per field its name and what it takes
// (platform/text/RegraCampo.h: kind, size or fixed width, decimals, whether it is required, whether it
// is a descriptive text the guides let be abbreviated, and the values its domain allows). One
// description per register, read by the writers (a record is conferred field by field before its line
// is made, so a value that does not fit is refused naming the register and the field, never cut or
// padded into the next one; a descriptive text longer than its field keeps its first characters; a
// register the table lacks is refused, and with it the whole file) and by the checker, which reads a
// written file back line by line against the same table.

#include "platform/text/RegraCampo.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv::text::leiaute {

class ELeiauteErro : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A field: its name in the guide over what it takes. A number ('N' in the guides) is in a delimited file
// digits with a decimal comma and at most `decimais` places, in a fixed-width one its digits alone,
// decimals implied, right-aligned and zero-filled; a text ('C') in a fixed-width file is of printable
// ASCII, left-aligned and blank-filled. `tamanho` is the most characters (0: no limit), the exact count
// where `exato`, a fixed field's width.
struct Campo : RegraCampo {
  std::string nome;
};

struct Registro {
  int nivel = 0;                    // 0 for the file's opening and closing, 1 for a block's X001 and X990
  std::vector<std::string> pais;    // the registers of the level above it may hang from
  std::vector<Campo> campos;        // a delimited record's fields after REG; a fixed one's all, its type first
  std::string codigo;
};

using Forma = FormaLinha;

struct Leiaute {
  std::string nome;
  Forma forma = Forma::Delimitada;
  int largura = 0;  // a fixed-width layout's line
  std::map<std::string, Registro> registros;
  // The register's table; a code the layout does not describe raises, naming it.
  const Registro& Do(std::string_view codigo) const;
};

const Leiaute& EfdIcmsIpi();
const Leiaute& EfdContribuicoes();
const Leiaute& Sintegra();
// Every layout the server writes by.
const std::vector<const Leiaute*>& Todos();

// Why `valor`, as it is written, does not fit `campo` in a file of `forma`, in words ("tem 10
// caracteres, e o campo leva até 9"); empty when it fits. An empty value fits any field that is not
// required (a fixed-width one is then filled).
std::string Desacordo(const Campo& campo, std::string_view valor, Forma forma);

// A delimited record (REG first) against its table: the register known, as many fields as it has,
// each fitting as it is written (Ajustado: a descriptive text longer than its field by its first
// characters). Raises naming the register and the field; the register's table, by which the writer
// writes each value Ajustado.
const Registro& ConfereRegistro(const Leiaute& leiaute, const std::vector<std::string>& campos);

// A fixed-width line from its fields' values (its type first), each conferred as it is written
// (Ajustado) and then filled to its width. Raises naming the register and the field.
std::string LinhaPosicional(const Leiaute& leiaute, const std::vector<std::string>& valores);

// The fields of one line of a written file by its register's table (REG or the type first), the
// blanks that fill a fixed text left out; empty for a line whose register the layout lacks (or, in a
// fixed-width file, of another width).
std::vector<std::string> CamposDaLinha(const Leiaute& leiaute, std::string_view linha);
// The position of a field in what CamposDaLinha gives (REG or the type at 0); raises for a name the
// register does not have.
std::size_t Posicao(const Leiaute& leiaute, const Registro& registro, std::string_view campo);

// A written file read back by its layout (lines ended by CR LF): each line's register known, its
// fields as many as the table's and each fitting; in an EFD file each register under a parent of its
// table. What was read and what did not fit.
struct Conferencia {
  long linhas = 0, campos = 0;
  std::map<std::string, long> porRegistro;
  std::vector<std::string> achados;  // one a finding, naming the line, the register and the field
  // The fields of each line read, REG (or the type) first.
  std::vector<std::vector<std::string>> registros;
};
Conferencia ConfereArquivo(const Leiaute& leiaute, std::string_view arquivo);

}  // namespace qv::text::leiaute
