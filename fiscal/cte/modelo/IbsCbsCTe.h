#pragma once
// The IBS and the CBS of a CT-e or a CT-e OS (Lei Complementar 214/2025): one group for the service, its
// CST and classification chosen on the document (the law's general rule 000 / 000001 when none is),
// computed by the NF-e's tax kernel from the same rates table (the document's day, the issuer's regime:
// CRT 3 from 2026, the Simples Nacional and the MEI from 4 January 2027) and written into the document's
// row, which the window shows, the driver sends and the reports read.
//
// The base is the service's value less the taxes inside it, as the NF-e's rule UB16-10 gives it for the
// same group: vTPrest less the ICMS, the destination state's share of it and its FCP, PIS and COFINS
// (these end in 2027). A service abroad takes the export's classification (410 / 410004, art. 8). The
// document's total with the new taxes (vTotDFe) is the service's value, plus the IBS and the CBS from
// 2027 (in 2026 they stay out of it, as the NF-e's item value keeps them out, rule VB01-10).
//
// The row's fields: DATAHORAEMISAO, VALORTOTAL, VALORICMS, VALORICMSUFFIM, VALORFCPUFFIM, VALORPIS,
// VALORCOFINS, CODCFOP's text CFOP, CSTIBSCBS, CCLASSTRIB and the place whose IBS is due (CODMUNFIM for a
// CT-e: the cargo's destination; CODMUNINI for a CT-e OS: the passengers' departure); it writes
// VALORBCIBSCBS, the rates, reductions, effective rates and values of each sphere, VALORIBS and
// VALORTOTALDFE (the names of datamodel/MapeamentoCTe.cpp).

#include "platform/data/Variant.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv::data {
class DataSet;
}
namespace qv::nfe::calc {
class TabelaIbsCbs;
}

namespace qv::cte {

// A row as the computation reads and writes it (a window's dataset, a stored record).
struct LinhaIbsCbsCTe {
  std::function<qv::data::Variant(std::string_view)> le;
  std::function<void(std::string_view, const qv::data::Variant&)> poe;
};

// The current row of a window's dataset: a field it lacks reads empty and is not written; a write puts
// the row into edit.
LinhaIbsCbsCTe LinhaDe(qv::data::DataSet& ds);

struct ContextoIbsCbsCTe {
  int tipoImposto = 1;  // the company's TIPOIMPOSTO
  bool os = false;
  // The tables as the server holds them; none: nothing is computed (and the send refuses a document that
  // owes the group, PendenciasIbsCbsCTe).
  std::shared_ptr<const qv::nfe::calc::TabelaIbsCbs> tabela;
};

// Computes the group into the row; on a day the issuer owes none, every value is zero and the CST and
// classification stay as chosen.
void CalculaIbsCbsCTe(const LinhaIbsCbsCTe& linha, const ContextoIbsCbsCTe& c);

// What keeps the document from carrying its group as the law asks, in the user's words (a rate the
// table lacks for its day, naming the tax and the year; a classification of another CST or one the
// CT-e does not take); empty when nothing does.
std::vector<std::string> PendenciasIbsCbsCTe(const LinhaIbsCbsCTe& linha, const ContextoIbsCbsCTe& c);

// The CST and classification a document stands under after its operation (its CFOP): those chosen, or
// the general rule, or the export's for a service abroad.
struct ClassificacaoCTe {
  int cst = 0;
  int classificacao = 1;
};
ClassificacaoCTe ClassificacaoDoCTe(const LinhaIbsCbsCTe& linha);

}  // namespace qv::cte
