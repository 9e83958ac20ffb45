#pragma once
// The printouts of the receivables window's charging actions: the payment booklet (two stubs a
// title, the company's and the customer's, side by side) and the thermal receipt of received
// titles; and where the window sends a printout (tests keep the reports instead).

#include <functional>
#include <string>
#include <vector>

#include "platform/data/Currency.h"
#include "platform/report/Report.h"

namespace qv::data {
class DataSet;
}

namespace qv::finance {

// The booklet over the lines of TConsulta::ImprimirCarneTituloReceber.
report::Report MontaCarne(const qv::data::DataSet& linhas);

// What the thermal receipt prints.
struct TDadosReciboTermica {
  std::string empresa;  // trade or corporate name, as the company's setting says
  std::string cnpj, ie;
  std::string endereco1, endereco2;  // upper case
  std::string numero;                // CODIGOEXTERNO of the last title
  qv::data::Currency total;
  std::string cliente1, cliente2;    // CODEXCLIENTE - NOMECLIENTE, 35 + 25 characters
  std::string extenso1, extenso2;    // the amount in words, the same way
  std::string titulos;
  std::string cidadeData;            // the company's city, two blanks, the print date
  bool viaCliente = true;
};
report::Report MontaReciboTermica(const TDadosReciboTermica& d);

// Where the window's printouts go: by default the preview with its print button.
using SaidaCobranca = std::function<void(const std::vector<const report::Report*>&, const std::string& titulo)>;
void SetSaidaCobranca(SaidaCobranca saida);  // empty: back to the preview
void ImprimeCobranca(const std::vector<const report::Report*>& relatorios, const std::string& titulo);

}  // namespace qv::finance
