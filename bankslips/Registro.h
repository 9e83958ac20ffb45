#pragma once
// The fixed-width records of CNAB remittance and return files. A record is written field by field, each at the
// columns its layout declares (counted from 1, both ends included) and rendered to exactly that width; when the
// record is taken, its fields must tile its columns with neither gap nor overlap, so a mistyped layout row fails
// the first time the layout is written instead of reaching a bank. Return lines are read by column with reads
// that never pass the end of a line. Records are UTF-8 text whose widths count characters, so that each
// character takes one byte once written in Windows-1252; return lines are read as those bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bankslips/CodigoBarras.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::boleto {

// A return line's columns that hold digits only, but a number past what a count or an amount is kept in:
// reading it as any other number would settle a title for another amount, so the file is refused. The text
// names the columns; `Onde()` is where the line's text starts, so that the reader of the whole file can
// name its line too.
class EColunaNaoCabe : public EZIRoBoletoException {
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

class TRegistroCNAB {
 public:
  // `titulo` names the title in the errors of numbers that do not fit their fields.
  explicit TRegistroCNAB(int largura, std::string_view titulo = {});

  // Text left-aligned and blank-filled; a longer text keeps its first characters. A named value
  // (`campo`), blanks around it aside, and a title's key in scope (TValoresDigitados) are what the bank
  // reads back or finds the payer by: one wider than the field raises, naming it, as cutting it would write
  // another.
  TRegistroCNAB& Texto(int de, int ate, std::string_view valor, std::string_view campo = {});
  // Text right-aligned and blank-filled on the left; cut and refused as Texto.
  TRegistroCNAB& TextoDireita(int de, int ate, std::string_view valor, std::string_view campo = {});
  // A code right-aligned and zero-filled; a longer code keeps its first characters. Digits are refused
  // as by Texto where, their zeros on the left dropped, they still do not fit.
  TRegistroCNAB& Zeros(int de, int ate, std::string_view valor, std::string_view campo = {});
  // A quantity (a day count, a counter, a sequence) zero-filled; one that does not fit raises, naming `campo`:
  // cutting it would tell the bank another number.
  TRegistroCNAB& Numero(int de, int ate, std::int64_t valor, std::string_view campo);
  // An amount in cents (half to even) zero-filled, raising like Numero.
  TRegistroCNAB& Valor(int de, int ate, qv::data::Currency valor, std::string_view campo);
  // A date in a pattern as wide as the field ("ddmmyy", "ddmmyyyy"); the zero date writes zeros.
  TRegistroCNAB& Data(int de, int ate, qv::data::Date data, std::string_view padrao);
  TRegistroCNAB& Brancos(int de, int ate) { return Texto(de, ate, {}); }
  TRegistroCNAB& ZerosFixos(int de, int ate) { return Zeros(de, ate, "0"); }
  // A value the layout fixes; it must be exactly as wide as its columns.
  TRegistroCNAB& Constante(int de, int ate, std::string_view valor);
  // Raises, naming `campo`, when `valor` is wider than the columns: for a text the bank hands back to find
  // the record by, where keeping its first characters would name another.
  void ExigeCabe(int de, int ate, std::string_view valor, std::string_view campo) const;

  // The record; std::logic_error names the first column left uncovered or covered twice.
  std::string Linha() const;

 private:
  // `valor` at most as wide as the field; blanks fill it on the right.
  TRegistroCNAB& Coloca(int de, int ate, std::string valor);
  void NaoCabe(std::string_view campo, int largura, std::string_view valor, bool digitos = true) const;
  // `valor` as the field takes it: a named value or a typed one wider than the field refused (digits after
  // their zeros on the left, where `zerosAEsquerda`), blanks around it dropped; any other text as it is.
  std::string_view Cabe(int de, int ate, std::string_view valor, std::string_view campo, bool zerosAEsquerda) const;

  struct Campo {
    int de;
    std::string valor;
  };
  int fLargura;
  std::string fTitulo;
  std::vector<Campo> fCampos;
  std::vector<std::uint8_t> fUsos;
};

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
