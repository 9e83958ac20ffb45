#pragma once
// The check-digit calculator every bank class owns, and the remainder-to-character rules its families print.
// The calculator weighs a text from its last character to its first with running weights and reduces the sum
// by modulo 11, the PIS variant or modulo 10; the bank rules rely on exactly this behaviour.

#include <string>
#include <string_view>

namespace qv::boleto {

enum class TCalcDigFormula { frModulo11, frModulo10PIS, frModulo10 };

class TCalcDigito {
 public:
  std::string Documento;
  int MultiplicadorInicial = 2;
  int MultiplicadorFinal = 9;
  int MultiplicadorAtual = 0;
  TCalcDigFormula FormulaDigito = TCalcDigFormula::frModulo11;
  int SomaDigitos = 0;
  int ModuloFinal = 0;
  int DigitoFinal = 0;

  // Modulo 11 with weights 2 to 9 from the right; the document stays.
  void CalculoPadrao();
  void Calcular();
};

// How the banks turn a weighed text into its check character. A–D weigh modulo 11 from the right (weights 2–7
// for A and B, 2–9 for C and D) and differ in what remainders 0 and 1 print; E weighs 9 down to 2 and prints the
// remainder, 10 printing "X", "0" or "1"; F is modulo 10 with weights 2,1 and digit-summed products.
enum class TFamiliaDigito { A, B, C, D, EX, E0, E1, F };

// The calculator set as the family weighs.
void ConfiguraFamilia(TCalcDigito& calculadora, TFamiliaDigito familia);
// The character the family prints for a calculator that has just weighed.
std::string DigitoDaFamilia(const TCalcDigito& calculadora, TFamiliaDigito familia);
// Both steps on a text of its own.
std::string CalculaDigito(std::string_view documento, TFamiliaDigito familia);

}  // namespace qv::boleto
