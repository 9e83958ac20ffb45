#pragma once
// TCteOSUtils: the program's driver of the CT-e engine for the CT-e OS (model 67: passengers,
// valuables, excess baggage), on the CT-e driver's frame: its own configuration section and
// folders, one party, never in contingency.

#include <string>

#include "fiscal/cte/envio/CteUtils.h"

namespace qv::cte {

class TCTeOS;
class TCteOSCartaDeCorrecao;

class TCteOSUtils : public TCteUtils {
 public:
  TCteOSUtils();

  // Refuses a cancelled, authorised or annulled record; otherwise as the CT-e's (validation asked
  // for no question with Mensagens). True when the document was made.
  bool Gerar(TCTeOS& pCTeOS, const std::string& Tipo, bool Mensagens);
  // As the CT-e's send: on 100 or 101 the record takes the key, protocol, authorised XML and STATUS
  // Tipo ("A"; "X" for an annulment copy); true only then.
  bool Envia(TCTeOS& pCTeOS, const std::string& Tipo = "A");
  // Consults the record's CT-e OS: 100 authorises a generated or saved one, 101 cancels.
  bool VerificaStatus(TCTeOS& pCTeOS);
  // The annulment of an authorised CT-e OS whose taker declared the service not rendered: a copy
  // under the next number of its series, annulling the record's key on `Data`, is sent and, only
  // once authorised, stored in "X". True when stored.
  bool Anular(TCTeOS& pCTeOS, const qv::data::DateTime& Data);

  // ---- events ----
  // The authorised CT-e OS cancelled with the justification typed (15 characters at least once
  // trimmed, asked again): registered (135) it keeps the event and "C". There is no insurer or
  // accounting step for the CT-e OS. False when not registered or the user left the justification.
  bool Cancelar(TCTeOS& pCTeOS);
  bool GerarCartaDeCorrecao(TCteOSCartaDeCorrecao& pCarta);
  // As the CT-e's; true also when nothing was found to bring in line.
  bool VerificaStatusCCe(TCteOSCartaDeCorrecao& pCarta, int pSequencia);

  // ---- printing and mail (the DACTE and its PDF are the CT-e's Imprime and ExportarPDF) ----
  // The stored event's printout and PDF, and the several-document operations, are the CT-e's.
  void ImprimeCartaDeCorrecao(TCteOSCartaDeCorrecao& pCarta);
  // The authorised XML (<key>-cteos.xml) and the DACTE PDF to the address the user confirms, the
  // taker's proposed; a failure is shown.
  bool EnviaEmail(TCTeOS& pCTeOS);
  // A correction letter's registered event to the address the user confirms, the taker's proposed.
  bool EnviaEmailCC(TCteOSCartaDeCorrecao& pCarta);
  static std::vector<std::string> GetMensagemEmail(const TCTeOS& pCTeOS);

 protected:
  // The CT-e OS being annulled and the date of the taker's declaration, for the annulment copy.
  std::string FChaveAnulada;
  double FDataAnulacao = 0;

  void PreencheRegistro(const qv::core::TClasseBase& r, ::cte::TCTe& d) override;
  std::string XmlArmazenado(std::int64_t pCodigo) override;
  std::string XmlEventoArmazenado(std::int64_t pCodigo) override;
  bool PodeEnviarEmail() const override { return true; }
  void EnviaEmailAposEnvio(qv::core::TClasseBase& r) override;
};

}  // namespace qv::cte
