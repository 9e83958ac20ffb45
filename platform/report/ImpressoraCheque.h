#pragma once
// TImpressoraCheque: the cheque printer. The caller sets the model, the bank, the layout file, the port and
// the cheque's values, then ImprimirCheque. The ordinary printer (chqImpressoraComum) lays the
// cheque on a page from the bank's layout under [Formato] of the layout file: 13 positions, in
// character columns and lines, "colvalor,colext1,colext2,colfavorecido,colcidade,coldia,colmes,
// colano,linvalor,linext1,linext2,linfavorecido,lincidadedata". The port names the printer; a
// port ending in ".pdf" is a file that collects every cheque printed to it by this process. The
// dedicated cheque printers are not driven here: printing with one is refused with a message.

#include <chrono>
#include <cstdint>
#include <string>

namespace report {

enum class TModeloCHQ {
  chqNenhuma,
  chqImpressoraECF,
  chqImpressoraComum,
  chqBematech,
  chqChronos,
  chqSchalter,
  chqPerto,
  chqSotomaq,
  chqUrano,
  chqElgin
};

// The model of a configured number (0..9); chqNenhuma for anything else.
TModeloCHQ ModeloCHQ(int numero);

class TImpressoraCheque {
 public:
  TModeloCHQ Modelo = TModeloCHQ::chqNenhuma;
  std::string Banco;             // the bank's layout key, "001"
  std::string ArquivoBemaFiINI;  // the layout file
  std::string Porta;
  std::chrono::year_month_day BomPara{};
  std::int64_t ValorCentavos = 0;
  // The amount in words, as the system writes it ("cento e cinquenta reais").
  std::string ValorExtenso;
  std::chrono::year_month_day Data{};
  std::string Cidade;
  std::string Favorecido;
  std::string Observacao;

  // Throws std::runtime_error with the reason (a model not driven here, no port, no layout for the
  // bank, a printer that cannot be written).
  void ImprimirCheque() const;
};

}  // namespace report
