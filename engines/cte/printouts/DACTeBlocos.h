#pragma once
// What the two DACTE layouts print alike: the protocol area by emission form and status, the
// documents of the documents band, the quantity columns of the cargo and the parties' lines.

#include "engines/cte/printouts/DACTeRL.h"

#include <string>
#include <vector>

namespace cte {
class TCTe;
}

namespace printouts {

class TCTeDACTeRL;

namespace dacte {

struct AreaProtocolo {
  std::string legenda = "N. PROTOCOLO";
  std::string texto;
  bool consulta = true;          // the two consultation lines
  std::string chaveContingencia;  // the contingency barcode's digits; empty: none
  bool linhaContingencia = false; // the observations' contingency line
};
// `a5`: the reduced layout's rules (no EPEC form, DPEC caption, SVC without protocol).
AreaProtocolo Protocolo(const TCTeDACTeRL& d, const cte::TCTe& c, const std::string& protocoloFixo, bool a5);

// The documents in the band's order; `a5` takes that layout's texts.
std::vector<TDocumentoDACTe> Documentos(const cte::TCTe& c, bool a5);

// The five quantity columns' lines: gross, base, measured, cubage, volumes.
struct Quantidades {
  std::vector<std::string> coluna[5];
};
Quantidades QuantidadesCarga(const cte::TCTe& c, bool a5);

extern const char* const kDeclaracao;  // the receipt stub's declaration
extern const char* const kAvisoAereo;  // the air stub's legal notice

// The issuer's lines under its name; `prefixos` names the site and e-mail lines (the portrait
// layout), else the site alone prints (A5).
std::vector<std::string> LinhasEmitente(const TCTeDACTeRL& d, const cte::TCTe& c, bool prefixos);

std::string Quantidade(double v);  // ",0.0000"
std::string Valor(double v);       // ",0.00"
std::string Cfop(const cte::TCTe& c);
std::string Local(const std::string& xMun, const std::string& uf, int cMun);

}  // namespace dacte
}  // namespace printouts
