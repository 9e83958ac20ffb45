#include "bankslips/CalcDigito.h"

namespace qv::boleto {

void TCalcDigito::CalculoPadrao() {
  MultiplicadorInicial = 2;
  MultiplicadorFinal = 9;
  MultiplicadorAtual = 0;
  FormulaDigito = TCalcDigFormula::frModulo11;
}

void TCalcDigito::Calcular() {
  SomaDigitos = ModuloFinal = DigitoFinal = 0;
  const bool crescente = MultiplicadorInicial <= MultiplicadorFinal;
  const int menor = crescente ? MultiplicadorInicial : MultiplicadorFinal;
  const int maior = crescente ? MultiplicadorFinal : MultiplicadorInicial;
  int peso = (MultiplicadorAtual >= menor && MultiplicadorAtual <= maior) ? MultiplicadorAtual : MultiplicadorInicial;
  for (auto it = Documento.rbegin(); it != Documento.rend(); ++it) {
    // A character that is no digit still takes its weight, as nothing.
    const int valor = (*it >= '0' && *it <= '9') ? *it - '0' : 0;
    int produto = valor * peso;
    if (FormulaDigito == TCalcDigFormula::frModulo10 && produto > 9) produto = produto / 10 + produto % 10;
    SomaDigitos += produto;
    if (crescente) {
      if (++peso > MultiplicadorFinal) peso = MultiplicadorInicial;
    } else if (--peso < MultiplicadorFinal) {
      peso = MultiplicadorInicial;
    }
  }
  switch (FormulaDigito) {
    case TCalcDigFormula::frModulo11:
      ModuloFinal = SomaDigitos % 11;
      DigitoFinal = ModuloFinal >= 2 ? 11 - ModuloFinal : 0;
      break;
    case TCalcDigFormula::frModulo10PIS:
      ModuloFinal = SomaDigitos % 11;
      DigitoFinal = 11 - ModuloFinal;
      if (DigitoFinal > 9) DigitoFinal = 0;
      break;
    case TCalcDigFormula::frModulo10:
      ModuloFinal = SomaDigitos % 10;
      DigitoFinal = 10 - ModuloFinal;
      if (DigitoFinal > 9) DigitoFinal = 0;
      break;
  }
}

void ConfiguraFamilia(TCalcDigito& c, TFamiliaDigito familia) {
  c.CalculoPadrao();
  switch (familia) {
    case TFamiliaDigito::A:
    case TFamiliaDigito::B: c.MultiplicadorFinal = 7; break;
    case TFamiliaDigito::C:
    case TFamiliaDigito::D: break;
    case TFamiliaDigito::EX:
    case TFamiliaDigito::E0:
    case TFamiliaDigito::E1:
      c.MultiplicadorInicial = 9;
      c.MultiplicadorFinal = 2;
      break;
    case TFamiliaDigito::F:
      c.FormulaDigito = TCalcDigFormula::frModulo10;
      c.MultiplicadorInicial = 1;
      c.MultiplicadorFinal = 2;
      c.MultiplicadorAtual = 2;
      break;
  }
}

std::string DigitoDaFamilia(const TCalcDigito& c, TFamiliaDigito familia) {
  const int r = c.ModuloFinal;
  switch (familia) {
    case TFamiliaDigito::A: return r == 1 ? "P" : r == 0 ? "0" : std::to_string(11 - r);
    case TFamiliaDigito::B:
    case TFamiliaDigito::C: return r < 2 ? "0" : std::to_string(11 - r);
    case TFamiliaDigito::D: return r == 0 ? "1" : r == 1 ? "0" : std::to_string(11 - r);
    case TFamiliaDigito::EX: return r == 10 ? "X" : std::to_string(r);
    case TFamiliaDigito::E0: return r == 10 ? "0" : std::to_string(r);
    case TFamiliaDigito::E1: return r == 10 ? "1" : std::to_string(r);
    case TFamiliaDigito::F: return std::to_string(c.DigitoFinal);
  }
  return {};
}

std::string CalculaDigito(std::string_view documento, TFamiliaDigito familia) {
  TCalcDigito c;
  ConfiguraFamilia(c, familia);
  c.Documento = std::string(documento);
  c.Calcular();
  return DigitoDaFamilia(c, familia);
}

}  // namespace qv::boleto
