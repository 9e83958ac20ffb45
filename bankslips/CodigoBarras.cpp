/*
 * Builds the 44-digit barcode of a slip from plain values, turns it into the printed line, and
 * reads such a line back. MontarCodigoBarras joins 43 digits first, because the check digit is
 * computed over them and then goes in as the fifth. MontarLinhaDigitavel spreads the finished
 * barcode over three fields with a digit each, and LinhaDigitavelParaCodigoBarras puts it back in
 * order. No state is shared, and bad input ends in an EBoletoException.
 */
#include "bankslips/CodigoBarras.h"

#include "bankslips/CalcDigito.h"
#include "engines/core/DFeAuxiliar.h"
#include "platform/text/Texto.h"

#include <cstdint>

namespace qv::boleto {

namespace {

// Gives " (banco 123, título 7)", either half alone, or an empty text when neither is known, so
// messages add no blank of their own.
std::string Contexto(std::string_view banco, std::string_view titulo) {
  std::string c;
  if (!banco.empty()) c += "banco " + std::string(banco);
  if (!titulo.empty()) c += (c.empty() ? "título " : ", título ") + std::string(titulo);
  return c.empty() ? c : " (" + c + ")";
}

[[noreturn]] void Invalido(std::string_view motivo, std::string_view banco, std::string_view titulo) {
  throw EBoletoException("código de barras inválido" + Contexto(banco, titulo) + ": " + std::string(motivo));
}

// The modulo-10 digit of one field of the line.
char DigitoCampo(std::string_view campo) { return CalculaDigito(campo, TFamiliaDigito::F)[0]; }

}  // namespace

std::string CalcularFatorVencimento(qv::data::Date vencimento) {
  if (vencimento.IsZero()) return "0000";
  const int dias = vencimento.Serial() - qv::data::Date(2000, 7, 3).Serial();
  // 7 October 1997 is the factor's day 0: it and every day before it print no factor.
  if (dias <= -1000) return "0000";
  // The remainder keeps the sign of dias, so one formula serves both sides of the base day: -999
  // gives 1, 0 gives 1000, 8999 gives 9999, and 9000 starts again at 1000.
  const int fator = dias % 9000 + 1000;
  return dfeAuxiliar::PreencherZeros(fator < 0 ? 0 : fator, 4);
}

std::string CalcularDigitoCodigoBarras(std::string_view codigo43) {
  TCalcDigito c;
  c.CalculoPadrao();
  c.Documento = std::string(codigo43);
  c.Calcular();
  return c.DigitoFinal == 0 || c.DigitoFinal > 9 ? "1" : std::to_string(c.DigitoFinal);
}

std::string MontarCodigoBarras(int banco, qv::data::Date vencimento, qv::data::Currency valor,
                               std::string_view campoLivre, std::string_view titulo) {
  const std::string numero = dfeAuxiliar::PreencherZeros(banco < 0 ? 0 : banco, 3);
  if (banco < 0 || banco > 999) Invalido("número do banco fora de três dígitos", std::to_string(banco), titulo);
  // Cents, half to even, from the four places of the money type.
  std::int64_t raw = valor.Raw();
  if (raw < 0) Invalido("ValorDocumento negativo", numero, titulo);
  // Raw counts ten-thousandths: 12.3450 is 123450, which leaves 1234 cents and a rest of 50 and
  // stays at the even 1234, while 12.3550 rises from 1235 to 1236.
  std::int64_t centavos = raw / 100;
  const std::int64_t resto = raw % 100;
  if (resto > 50 || (resto == 50 && centavos % 2 == 1)) ++centavos;
  // Checked after the rounding, since a half cent can carry the value into an eleventh digit and
  // push the free field out of place.
  if (centavos > 9999999999LL)
    throw EBoletoException("ValorDocumento" + Contexto(numero, titulo) + " passa do máximo do código de barras, " +
                               "R$ 99.999.999,99: " + valor.Formata(2));
  if (campoLivre.size() != 25 || !qv::text::TodosDigitos(campoLivre))
    Invalido("o campo livre tem " + std::to_string(campoLivre.size()) + " caracteres, e devem ser 25 dígitos", numero,
             titulo);
  const std::string sem = numero + "9" + CalcularFatorVencimento(vencimento) + dfeAuxiliar::PreencherZeros(centavos, 10) +
                          std::string(campoLivre);
  return sem.substr(0, 4) + CalcularDigitoCodigoBarras(sem) + sem.substr(4);
}

std::string MontarLinhaDigitavel(std::string_view b, std::string_view titulo, std::string_view banco) {
  if (b.size() != 44 || !qv::text::TodosDigitos(b))
    Invalido("são " + std::to_string(b.size()) + " caracteres, e devem ser 44 dígitos", banco, titulo);
  // Counting from 0, the barcode holds bank and currency in 0 to 3, its check digit in 4, factor
  // and value in 5 to 18, and the free field in 19 to 43, split 5, 10 and 10 over the fields.
  const std::string c1 = std::string(b.substr(0, 3)) + "9" + std::string(b.substr(19, 5));
  const std::string c2(b.substr(24, 10));
  const std::string c3(b.substr(34, 10));
  return c1.substr(0, 5) + "." + c1.substr(5) + DigitoCampo(c1) + " " + c2.substr(0, 5) + "." + c2.substr(5) +
         DigitoCampo(c2) + " " + c3.substr(0, 5) + "." + c3.substr(5) + DigitoCampo(c3) + " " + std::string(b.substr(4, 1)) +
         " " + std::string(b.substr(5, 14));
}

std::string ConverterCodigoBarrasITF25ParaLinhaDigitavel(std::string_view codigoBarras) {
  return qv::text::SoDigitos(MontarLinhaDigitavel(codigoBarras));
}

std::string LinhaDigitavelParaCodigoBarras(std::string_view linha) {
  const std::string d = qv::text::SoDigitos(linha);
  if (d.size() != 47) Invalido("a linha digitável tem " + std::to_string(d.size()) + " dígitos, e devem ser 47", {}, {});
  const std::string c1 = d.substr(0, 9), c2 = d.substr(10, 10), c3 = d.substr(21, 10);
  if (DigitoCampo(c1) != d[9] || DigitoCampo(c2) != d[20] || DigitoCampo(c3) != d[31])
    Invalido("um dígito de campo da linha digitável não confere", {}, {});
  const std::string codigo = d.substr(0, 4) + d.substr(32, 1) + d.substr(33, 14) + c1.substr(4) + c2 + c3;
  // The digit covers the other 43, so index 4 is left out before recomputing. This is the one
  // check on factor and value, which have no field digit.
  if (CalcularDigitoCodigoBarras(codigo.substr(0, 4) + codigo.substr(5)) != codigo.substr(4, 1))
    Invalido("o dígito do código de barras não confere", {}, {});
  return codigo;
}

}  // namespace qv::boleto
