#include "bankslips/CalcDigito.h"

namespace qv::boleto {

void TZIRoCalcDigito::CalculoPadrao() {
  MultiplicadorInicial = 2;
  MultiplicadorFinal = 9;
  MultiplicadorAtual = 0;
  FormulaDigito = TZIRoCalcDigFormula::frModulo11;
}

void TZIRoCalcDigito::Calcular() {
  SomaDigitos = ModuloFinal = DigitoFinal = 0;
  const bool crescente = MultiplicadorInicial <= MultiplicadorFinal;
  const int menor = crescente ? MultiplicadorInicial : MultiplicadorFinal;
  const int maior = crescente ? MultiplicadorFinal : MultiplicadorInicial;
  int peso = (MultiplicadorAtual >= menor && MultiplicadorAtual <= maior) ? MultiplicadorAtual : MultiplicadorInicial;
  for (auto it = Documento.rbegin(); it != Documento.rend(); ++it) {
    // A character that is no digit still takes its weight, as nothing.
    const int valor = (*it >= '0' && *it <= '9') ? *it - '0' : 0;
    int produto = valor * peso;
    if (FormulaDigito == TZIRoCalcDigFormula::frModulo10 && produto > 9) produto = produto / 10 + produto % 10;
    SomaDigitos += produto;
    if (crescente) {
      if (++peso > MultiplicadorFinal) peso = MultiplicadorInicial;
    } else if (--peso < MultiplicadorFinal) {
      peso = MultiplicadorInicial;
    }
  }
  switch (FormulaDigito) {
    case TZIRoCalcDigFormula::frModulo11:
      ModuloFinal = SomaDigitos % 11;
      DigitoFinal = ModuloFinal >= 2 ? 11 - ModuloFinal : 0;
      break;
    case TZIRoCalcDigFormula::frModulo10PIS:
      ModuloFinal = SomaDigitos % 11;
      DigitoFinal = 11 - ModuloFinal;
      if (DigitoFinal > 9) DigitoFinal = 0;
      break;
    case TZIRoCalcDigFormula::frModulo10:
      ModuloFinal = SomaDigitos % 10;
      DigitoFinal = 10 - ModuloFinal;
      if (DigitoFinal > 9) DigitoFinal = 0;
      break;
  }
}

void ConfiguraFamilia(TZIRoCalcDigito& c, TZIRoFamiliaDigito familia) {
  c.CalculoPadrao();
  switch (familia) {
    case TZIRoFamiliaDigito::A:
    case TZIRoFamiliaDigito::B: c.MultiplicadorFinal = 7; break;
    case TZIRoFamiliaDigito::C:
    case TZIRoFamiliaDigito::D: break;
    case TZIRoFamiliaDigito::EX:
    case TZIRoFamiliaDigito::E0:
    case TZIRoFamiliaDigito::E1:
      c.MultiplicadorInicial = 9;
      c.MultiplicadorFinal = 2;
      break;
    case TZIRoFamiliaDigito::F:
      c.FormulaDigito = TZIRoCalcDigFormula::frModulo10;
      c.MultiplicadorInicial = 1;
      c.MultiplicadorFinal = 2;
      c.MultiplicadorAtual = 2;
      break;
  }
}

std::string DigitoDaFamilia(const TZIRoCalcDigito& c, TZIRoFamiliaDigito familia) {
  const int r = c.ModuloFinal;
  switch (familia) {
    case TZIRoFamiliaDigito::A: return r == 1 ? "P" : r == 0 ? "0" : std::to_string(11 - r);
    case TZIRoFamiliaDigito::B:
    case TZIRoFamiliaDigito::C: return r < 2 ? "0" : std::to_string(11 - r);
    case TZIRoFamiliaDigito::D: return r == 0 ? "1" : r == 1 ? "0" : std::to_string(11 - r);
    case TZIRoFamiliaDigito::EX: return r == 10 ? "X" : std::to_string(r);
    case TZIRoFamiliaDigito::E0: return r == 10 ? "0" : std::to_string(r);
    case TZIRoFamiliaDigito::E1: return r == 10 ? "1" : std::to_string(r);
    case TZIRoFamiliaDigito::F: return std::to_string(c.DigitoFinal);
  }
  return {};
}

std::string CalculaDigito(std::string_view documento, TZIRoFamiliaDigito familia) {
  TZIRoCalcDigito c;
  ConfiguraFamilia(c, familia);
  c.Documento = std::string(documento);
  c.Calcular();
  return DigitoDaFamilia(c, familia);
}

}  // namespace qv::boleto
