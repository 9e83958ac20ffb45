/*
 * Holds the rules for consumer receipts that do not depend on a window: wording, colour, whether a
 * row may be deleted, and the search itself. The functions share no mutable state; the receipt
 * type and the first letter of the status decide the outcome. RegistraClassesNFCe makes the record
 * classes known by name, and a receipt, once read, fetches its own items.
 */
#include "fiscal/services/receipts/NFCe.h"

#include <memory>

#include "core/data/RegistroClasses.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"

namespace qv::servicos {

using qv::core::TClasseBase;
using qv::data::Variant;

TNFCe::TNFCe() : TClasseBase("TNFCe") {}

void TNFCe::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  ListItem.clear();
  TClasseBase itens("TNFCeItem");
  itens.SetFiltro("CODIGONFCE", qv::core::tcIgual, GetCampo("CODIGO"), {}, true);
  ListItem = itens.BDToList();
}

namespace {
// Reduces a status to its uppercase first letter, so "a" and "Autorizada" both give 'A'. An empty
// status gives '\0', which lands in the default branch of each switch below.
char Letra(std::string_view status) {
  return status.empty() ? '\0' : static_cast<char>(status[0] >= 'a' && status[0] <= 'z' ? status[0] - 32 : status[0]);
}
}  // namespace

// The descriptions are static, so a caller may keep the returned reference.
const TDescricaoRecibo& Descricao(TTipoRecibo tipo) {
  static const TDescricaoRecibo nfce{"TNFCe", "NFC-e", "NFCe", false, true, true, kRecusaExclusaoNFCe};
  static const TDescricaoRecibo cfe{"TCFe", "CF-e", "CFe", true, false, false, kRecusaExclusaoCFe};
  return tipo == TTipoRecibo::NFCe ? nfce : cfe;
}

std::string TextoStatus(TTipoRecibo tipo, std::string_view status) {
  const bool nfce = tipo == TTipoRecibo::NFCe;
  switch (Letra(status)) {
    case 'C': return "Cancelada";
    // An authorised NFC-e reads as the other documents' lists read theirs; a CF-e is sent to its SAT.
    case 'A': return nfce ? "Autorizada" : "Enviada";
    case 'I':
      // For a CF-e, 'I' has no wording of its own and ends as "Não Enviada".
      if (nfce) return "Inutilizada";
      break;
    case 'G': return nfce ? "Não processada" : "Não processada";
    case 'D': return "Denegada";
    default: break;
  }
  return "Não Enviada";
}

CorStatusNFCe CorStatus(std::string_view status) {
  switch (Letra(status)) {
    case 'C': return CorStatusNFCe::Vermelho;
    case 'A':
    case 'X': return CorStatusNFCe::Verde;
    default: return CorStatusNFCe::Preto;
  }
}

bool PodeExcluir(TTipoRecibo tipo, std::string_view status, int tipoEmissao) {
  switch (Letra(status)) {
    case 'A':
    case 'C':
    case 'D': return false;
    case 'I':
      if (tipo == TTipoRecibo::NFCe) return false;
      break;
    default: break;
  }
  // A status that passes the switch is still refused if the receipt was issued in offline
  // contingency. A CF-e with 'I' gets this far, an NFC-e does not.
  return tipoEmissao != kTipoEmissaoContingenciaOffline;
}

void PesquisaRecibos(TTipoRecibo tipo, const FiltroNFCe& filtro, qv::data::DataSet& cds) {
  using namespace qv::core;
  qv::reports::TConsulta q;
  // A single number wins over a range when both are set.
  if (filtro.numero) {
    q.SetFiltroView("NUMERO", ftInteger, tcIgual, Variant(*filtro.numero));
  } else if (filtro.intervalo) {
    q.SetFiltroView("NUMERO", ftInteger, tcBetween, Variant(filtro.intervalo->first),
                    Variant(filtro.intervalo->second));
  } else {
    if (!filtro.destinatario.empty())
      q.SetFiltroView("NOMEDESTINATARIO", ftString, tcLike, Variant(filtro.destinatario));
    if (filtro.pdv > 0) q.SetFiltroView("PDV", ftInteger, tcIgual, Variant(filtro.pdv));
    if (!filtro.status.empty()) q.SetFiltroView("STATUS", ftString, tcIgual, Variant(filtro.status));
    // One date alone filters nothing. The last day runs to 23:59:59, so a search from the 5th to
    // the 5th finds a receipt issued at 14:30.
    if (filtro.inicio && filtro.fim)
      q.SetFiltroView("DATAHORAEMISSAO", ftDateTime, tcBetween, Variant(qv::data::DateTime(*filtro.inicio, {})),
                      Variant(qv::data::DateTime(*filtro.fim, qv::data::Time(23, 59, 59))));
  }
  if (tipo == TTipoRecibo::CFe) q.pesquisaCFE(cds);
  else q.pesquisaNFCE(cds);
}

void RegistraClassesNFCe() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TNFCe>("TNFCe");
  // Names already registered are left as they are. The lambda keeps only the pointer, which stays
  // valid because the names are string literals.
  for (const char* classe : {"TNFCeItem", "TCFe"})
    if (!TRegistroClasses::Registrada(classe))
      TRegistroClasses::Registra(classe, [classe] { return std::make_unique<TClasseBase>(classe); });
}

}  // namespace qv::servicos
