#pragma once
// The fixed-width records of CNAB remittance and return files. A record is written field by field, each at the
// columns its layout declares (counted from 1, both ends included) and rendered to exactly that width; when the
// record is taken, its fields must tile its columns with neither gap nor overlap, so a mistyped layout row fails
// the first time the layout is written instead of reaching a bank. Every field a record writes is described
// (TCampoCNAB: its columns, kind, name, whether the layout lets it be abbreviated, its case and the values it
// admits), and that description is what both the writer and the check of the whole file read: a value wider
// than its field is refused naming it, never cut into a part of itself, save the descriptive texts (names,
// addresses, messages) the banks' manuals let the beneficiary abbreviate; texts are written in the character set
// of the CNAB layouts (capitals without accents or cedilla: FEBRABAN's and every bank's manual). Return lines are
// read by column with reads that never pass the end of a line. Records are UTF-8 text whose widths count
// characters; once written they hold printable ASCII alone, one byte a character in Windows-1252.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bankslips/CodigoBarras.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"
#include "platform/text/RegraCampo.h"

namespace qv::boleto {

// A return line's columns that hold digits only, but a number past what a count or an amount is kept in:
// reading it as any other number would settle a title for another amount, so the file is refused. The text
// names the columns; `Onde()` is where the line's text starts, so that the reader of the whole file can
// name its line too.
class EColunaNaoCabe : public EBoletoException {
 public:
  EColunaNaoCabe(std::string_view linha, int de, int ate, std::string_view digitos);
  const char* Onde() const { return fOnde; }

 private:
  const char* fOnde;
};

// The values of a title by which the bank and the company find it and its payer (its seu número, its
// document, the payer's CNPJ/CPF and CEP), each with its name as the user knows it. While one is alive on
// the thread, a record refuses any of them, or a text holding one, that does not fit its field, naming it,
// whether the generic rows or a bank's own code write it: a part of one names another title or another
// address. Scopes nest; the longest value a text holds names it.
class TValoresDigitados {
 public:
  struct Valor {
    std::string nome;
    std::string texto;
  };
  explicit TValoresDigitados(std::vector<Valor> valores);
  ~TValoresDigitados();
  TValoresDigitados(const TValoresDigitados&) = delete;
  TValoresDigitados& operator=(const TValoresDigitados&) = delete;

  // The name of the longest value in scope that `texto` holds as whole words (accents, case and runs of
  // blanks aside); empty when it holds none.
  static std::string_view NomeDe(std::string_view texto);

 private:
  std::vector<Valor> fValores;  // texts kept as compared: upper case, no accents, single blanks
  const TValoresDigitados* fAnterior;
};

// The states a field of a state admits.
inline constexpr std::string_view kUFsCNAB[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                                "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                                "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// A field of a record as its layout declares it: its columns over what it takes (platform/text/RegraCampo.h:
// numeric, digits alone, or alphanumeric; as wide as its columns; `abreviavel`, a descriptive text the layout
// takes by its first characters when it is longer, a name, an address, a message, where any other value that
// does not fit is refused; how it is filled; `dominio`, the values it admits, any when empty). `nome` is how the
// manual and the user know it (empty: named by its columns); `mantemCaixa` a text whose letters keep their case
// (a Pix key, which in another case is another key); `constante` a value the layout fixes; `numeradoDepois` a
// number the remittance writes once the file is whole (a record number a layout gives last).
struct TCampoCNAB : qv::text::RegraCampo {
  int de = 0, ate = 0;
  std::string nome;
  bool mantemCaixa = false;
  bool constante = false;
  bool numeradoDepois = false;
  TCampoCNAB() = default;
  TCampoCNAB(int de, int ate, qv::text::TipoCampo tipo, std::string_view nome = {});
  int Largura() const { return ate - de + 1; }
  // "Seu Número", or "Campo 038-062" for a field without a name.
  std::string Nome() const;
};

class TRegistroCNAB {
 public:
  // `titulo` names the title in the errors of values that do not fit their fields.
  explicit TRegistroCNAB(int largura, std::string_view titulo = {});

  // Text left-aligned and blank-filled. A text longer than the field is refused naming `campo` (or, when
  // none is given, the title's key it holds, or the field's columns): a part of a code, a key or an address
  // is another one.
  TRegistroCNAB& Texto(int de, int ate, std::string_view valor, std::string_view campo = {});
  // Text right-aligned and blank-filled on the left; refused as Texto.
  TRegistroCNAB& TextoDireita(int de, int ate, std::string_view valor, std::string_view campo = {});
  // A descriptive text (a name, an address, a message) left-aligned and blank-filled: a longer one keeps its
  // first characters, as the manuals let the beneficiary abbreviate it, unless what is cut holds one of the
  // title's keys (TValoresDigitados), refused naming it.
  TRegistroCNAB& Abreviado(int de, int ate, std::string_view valor, std::string_view campo = {});
  // The same right-aligned, blank-filled on the left.
  TRegistroCNAB& AbreviadoDireita(int de, int ate, std::string_view valor, std::string_view campo = {});
  // Text whose letters keep their case (a Pix key, a transaction id), left-aligned; refused as Texto.
  TRegistroCNAB& TextoCaixa(int de, int ate, std::string_view valor, std::string_view campo = {});
  // A code right-aligned and zero-filled; its zeros on the left may go, the rest is refused as Texto.
  TRegistroCNAB& Zeros(int de, int ate, std::string_view valor, std::string_view campo = {});
  // A numeric field's digits (blanks around them aside) zero-filled: refused as Zeros, and a value of other
  // characters refused naming `campo`, as the field takes nothing else.
  TRegistroCNAB& Digitos(int de, int ate, std::string_view valor, std::string_view campo);
  // A quantity (a day count, a counter, a sequence) zero-filled; one that does not fit raises, naming `campo`:
  // cutting it would tell the bank another number.
  TRegistroCNAB& Numero(int de, int ate, std::int64_t valor, std::string_view campo);
  // An amount in cents (half to even) zero-filled, raising like Numero.
  TRegistroCNAB& Valor(int de, int ate, qv::data::Currency valor, std::string_view campo);
  // A date in a pattern as wide as the field ("ddmmyy", "ddmmyyyy"); the zero date writes zeros.
  TRegistroCNAB& Data(int de, int ate, qv::data::Date data, std::string_view padrao, std::string_view campo = {});
  TRegistroCNAB& Brancos(int de, int ate);
  TRegistroCNAB& ZerosFixos(int de, int ate);
  // A value the layout fixes; it must be exactly as wide as its columns.
  TRegistroCNAB& Constante(int de, int ate, std::string_view valor);
  // The last field written admits only `valores` (a blank field aside); another is refused naming the field
  // and what it admits.
  TRegistroCNAB& Dominio(std::span<const std::string_view> valores);
  // The last field written is a number the remittance writes once the file is whole.
  TRegistroCNAB& NumeradoDepois();
  // Raises, naming `campo`, when `valor` is wider than the columns: for a text the bank hands back to find
  // the record by, where keeping its first characters would name another.
  void ExigeCabe(int de, int ate, std::string_view valor, std::string_view campo) const;

  // The record; std::logic_error names the first column left uncovered or covered twice. The record is kept
  // with its fields by the TRegistrosEscritos alive on the thread.
  std::string Linha() const;
  // The fields written, as their layout declares them.
  std::vector<TCampoCNAB> Campos() const;

 private:
  // std::logic_error for columns outside the record.
  void ExigeColunas(int de, int ate) const;
  // `valor`, at most as wide as the field, filled as the field is.
  TRegistroCNAB& Coloca(TCampoCNAB campo, std::string_view valor);
  // A text field: `valor` in the layouts' character set, fitted to its columns (abbreviated where the field
  // lets it, a number's zeros on the left left out) or refused.
  TRegistroCNAB& ColocaTexto(TCampoCNAB campo, std::string_view valor);
  [[noreturn]] void NaoCabe(std::string_view campo, int largura, std::string_view valor, bool digitos = true) const;

  struct Campo {
    TCampoCNAB descricao;
    std::string valor;
  };
  int fLargura;
  std::string fTitulo;
  std::vector<Campo> fCampos;
  std::vector<std::uint8_t> fUsos;
};

// The records of a remittance as they were written, each with its fields: while one is alive on the thread,
// every record taken from a TRegistroCNAB is kept here, in the order taken (a field a layout composes in a
// record of its own among them, which stands for no record of the file). Scopes nest; the innermost keeps them.
class TRegistrosEscritos {
 public:
  struct TRegistro {
    std::string linha;
    std::vector<TCampoCNAB> campos;
  };
  TRegistrosEscritos();
  ~TRegistrosEscritos();
  TRegistrosEscritos(const TRegistrosEscritos&) = delete;
  TRegistrosEscritos& operator=(const TRegistrosEscritos&) = delete;
  const std::vector<TRegistro>& Registros() const { return fRegistros; }
  // The records kept, which the scope keeps no more.
  std::vector<TRegistro> Tira() { return std::move(fRegistros); }

 private:
  friend class TRegistroCNAB;
  std::vector<TRegistro> fRegistros;
  TRegistrosEscritos* fAnterior;
};

// A remittance checked against the descriptions of its records: each record of the file (a text of the list
// may hold several, joined by CR LF) with the fields it was written by, and how many records and fields were
// checked.
struct TConferenciaRemessa {
  std::vector<TRegistrosEscritos::TRegistro> registros;
  std::size_t campos = 0;
};

// Checks each record of `remessa` against the description it was written by (`registros`, in the order written):
// a record written by no description, or changed after it outside the numbers written last, and a field whose
// characters its description does not admit (a numeric field but digits, a text but printable ASCII, lower
// case but where the case is kept, a value outside its domain) refuse the file, naming the record and the
// field.
TConferenciaRemessa ConfereRemessa(const std::vector<std::string>& remessa,
                                   std::vector<TRegistrosEscritos::TRegistro> registros);

// An amount in cents, half to even.
std::int64_t Centavos(qv::data::Currency valor);

// Columns `de` to `ate` of a line, or the part of them the line has (empty past its end).
std::string_view Coluna(std::string_view linha, int de, int ate);
// The columns of a Windows-1252 line as UTF-8 text.
std::string TextoColuna(std::string_view linha, int de, int ate);
// The columns as a number, `padrao` when they are not digits only (blanks around them are ignored);
// EColunaNaoCabe for more than 18 digits (leading zeros aside).
std::int64_t NumeroColuna(std::string_view linha, int de, int ate, std::int64_t padrao = 0);
// The columns as cents; 0 when they are not a number, EColunaNaoCabe past the largest amount kept.
qv::data::Currency ValorColuna(std::string_view linha, int de, int ate);
// The columns as "ddmmyy" or "ddmmyyyy"; the zero date for zeros, blanks or an impossible day.
qv::data::Date DataColuna(std::string_view linha, int de, int ate);
// The beneficiary's document in a CNAB 240 batch header, trimmed: a person's last 11 characters of columns
// 23-33, a company's last 14 of 19-33.
std::string InscricaoLote240(std::string_view lote, bool fisica);

}  // namespace qv::boleto
