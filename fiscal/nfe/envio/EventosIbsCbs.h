#pragma once
// The IBS/CBS events of a note a company registers at the authority: the issuer's of its own NF-e
// (the full payment that frees the buyer's presumed credit, a loss in the transport it contracted,
// a supply paid in advance that was not made) and the recipient's of a supplier's note it entered
// (the appropriation of a presumed credit, a personal use, a loss in the transport it contracted,
// the acceptance of a credit note's debit, a fixed asset). The lines of the note the events name,
// their shares of a line's taxes, and each event's record with the authority's answer.

#include "engines/core/DFeConversao.h"
#include "engines/nfe/InfEvento.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv::nfe {

// One event type: its code, its name, its author and whether it names the note's items.
struct TipoEventoIbsCbs {
  dfeConversao::TpcnTpEvento tipo;
  const char* codigo;
  const char* nome;
  bool doEmitente;
  bool comItens;
};
// Every type, the issuer's first.
const std::vector<TipoEventoIbsCbs>& TiposEventoIbsCbs();
const TipoEventoIbsCbs* TipoEventoIbsCbsDe(dfeConversao::TpcnTpEvento tipo);

// A line of the note, as an event may name it: its number in the note, what and how much, and its
// IBS (the state's and the municipality's together), CBS, base and presumed credit.
struct LinhaEventoIbsCbs {
  int nItem = 0;
  std::string produto, unidade;
  double quantidade = 0;
  double vBC = 0, vIBS = 0, vCBS = 0;
  std::string cCredPres;
  double vBCCredPres = 0;
  double pCredPresIBS = 0, vCredPresIBS = 0, pCredPresCBS = 0, vCredPresCBS = 0;
};
// The lines of an NF-e's XML (the company's own note).
std::vector<LinhaEventoIbsCbs> LinhasDaNFe(const std::string& xml);

// The line's IBS and CBS of `quantidade` of it, in cents, each its share of the line's.
void ParteDaLinha(const LinhaEventoIbsCbs& linha, double quantidade, double& vIBS, double& vCBS);
// The event's item for `quantidade` of the line: its share of the taxes (the whole presumed credit of
// an appropriation), the unit the note gives.
::nfe::TItemEventoIbsCbs ItemDoEvento(dfeConversao::TpcnTpEvento tipo, const LinhaEventoIbsCbs& linha,
                                      double quantidade);

// What an event carries: its type, the note (the company's NF-e or the entered note, one of them, by
// its record and key), the acceptance of a credit note's debit and the items.
struct PedidoEventoIbsCbs {
  dfeConversao::TpcnTpEvento tipo = dfeConversao::teNaoMapeado;
  std::string chave;
  std::int64_t codigoNFe = 0;
  std::int64_t codigoNotaEntrada = 0;
  bool aceite = true;
  std::vector<::nfe::TItemEventoIbsCbs> itens;
};

// The authority's answer to one event, as recorded.
struct ResultadoEventoIbsCbs {
  int cStat = 0;
  std::string xMotivo, nProt;
  int sequencia = 0;
  bool Registrado() const { return cStat == 135; }
};

// The sequence the next event of the type takes for the key: one past the highest the authority
// registered.
int ProximaSequenciaIbsCbs(const std::string& chave, dfeConversao::TpcnTpEvento tipo);

// The events recorded for a note (its record's code as the NF-e or as the entered note), in order.
struct EventoIbsCbsGravado {
  std::string tipo, nome, motivo, protocolo, detalhe;
  int sequencia = 0, status = 0;
  std::string dataHora;
};
std::vector<EventoIbsCbsGravado> EventosIbsCbsDaNota(std::int64_t codigoNFe, std::int64_t codigoNotaEntrada);

// A short text of the event's items (item, quantity, IBS, CBS; the credit of an appropriation; the
// acceptance), for the record and the list.
std::string DetalheDoEvento(const PedidoEventoIbsCbs& pedido);

}  // namespace qv::nfe
