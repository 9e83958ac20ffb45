#pragma once
// The reform's taxes of a note built as a record rather than through the window (an adjusting note, a
// note made by another module): its lines take their CST and classification from their products under
// their operation's rule, then their IBS, CBS, IS and vItem, PIS and COFINS end from 2027, and the
// note's totals follow. The window and the builders compute them through fiscal/nfe/modelo/PonteCalculo
// on the same kernel; both read the products' codes here.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "fiscal/nfe/calc/IbsCbs.h"
#include "platform/data/Variant.h"

namespace qv::nfe {

class TNFe;

// What the product register gives a line of the reform's taxes: the IBS/CBS CST and classification of
// its sales, the selective tax's CST, classification and rate, and a fuel's IBS and CBS per unit.
struct IbsCbsDoProduto {
  std::string cst, classificacao, cstIs, classificacaoIs;
  // A Simples Nacional company's activity of the product's sales (cAtivSN, "01"); empty: none.
  std::string atividadeSN;
  qv::data::Variant aliquotaIs, adRemIbs, adRemCbs;
};
// Whether the session's company issues in the Simples Nacional (CRT 1, 2 or 4): only its lines take
// their product's activity in the Simples' annexes. No session: not.
bool EmpresaDoSimples();
// The products' codes in one request (products without a row are missing from the answer).
std::map<std::int64_t, IbsCbsDoProduto> LeIbsCbsDosProdutos(const std::set<std::int64_t>& produtos);
// The CST and classification a line of the product (none: the law's general rule 000 / 000001) takes
// under its CFOP ("5.102" or "5102") and the note's purpose.
calc::ClassificacaoDaLinha ClassificacaoDaLinhaDoProduto(const IbsCbsDoProduto* produto, std::string_view cfop,
                                                         int finalidade);

// Computes the note's reform taxes in place (see above). Lines with a CST keep theirs, and a line
// without its activity in the Simples takes its product's. Without the server's tables nothing
// changes: the check before sending then refuses the note.
void CalculaIbsCbsDaNota(TNFe& nota);

}  // namespace qv::nfe
