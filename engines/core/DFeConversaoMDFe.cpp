/*
 * Reads the event codes of an MDF-e into the shared event type through one table, and enters that
 * reader in the shared registry under "MDFe". The constant at the end exists to make the
 * registration run during program start, so no caller has to trigger it.
 */
#include "engines/core/DFeConversaoMDFe.h"

#include "engines/core/DFeTabela.h"

namespace dfeConversaoMDFe {

namespace detail_conversao_mdfe {

using namespace dfeConversao;
constexpr dfeTabela::Par kEventoMDFe[] = {{"-99999", teNaoMapeado},
                                          {"110111", teCancelamento},
                                          {"110112", teEncerramento},
                                          {"110114", teInclusaoCondutor},
                                          {"110115", teInclusaoDFe},
                                          {"110116", tePagamentoOperacao},
                                          {"310112", teEncerramentoFisco},
                                          {"510620", teRegistroPassagemBRId},
                                          {"110117", teConfirmaServMDFe},
                                          {"110118", teAlteracaoPagtoServMDFe}};

}  // namespace detail_conversao_mdfe

dfeConversao::TpcnTpEvento StrToTpEventoMDFe(bool& ok, std::string_view s) {
  const int r = dfeTabela::DeTexto(ok, s, detail_conversao_mdfe::kEventoMDFe);
  // The text -99999 is itself in the table and gives teNaoMapeado with ok true. A code outside the
  // table, such as 110110, gives the same member with ok false, so the flag is needed to tell them
  // apart.
  return ok ? static_cast<dfeConversao::TpcnTpEvento>(r) : dfeConversao::teNaoMapeado;
}

void RegistrarConversorEventoMDFe() { dfeConversao::RegisterStrToTpEventoDFe(&StrToTpEventoMDFe, "MDFe"); }

namespace detail_conversao_mdfe {
// Registered while the program starts, as the other document kinds register theirs.
const bool kConversorRegistrado = (RegistrarConversorEventoMDFe(), true);
}  // namespace detail_conversao_mdfe

}  // namespace dfeConversaoMDFe
