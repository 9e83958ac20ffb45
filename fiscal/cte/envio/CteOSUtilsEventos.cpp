// The CT-e OS's cancellation and correction letters, its event printouts and its mails, on the
// pieces the CT-e driver shares.
#include "fiscal/cte/envio/CteOSUtils.h"

#include "core/data/Campos.h"
#include "fiscal/cte/envio/StatusCTe.h"
#include "fiscal/cte/envio/CteUtilsInterno.h"
#include "engines/cte/CTe.h"  // before the component, whose names it brings in
#include "engines/cte/CTeWebServices.h"
#include "engines/cte/EventoCTe.h"
#include "engines/cte/MotorCTe.h"
#include "fiscal/cte/registro/CteOS.h"
#include "engines/core/DFeDateTime.h"
#include "fiscal/nfe/envio/ConfiguraMotor.h"
#include "platform/data/DateTime.h"
#include "reports/Consulta.h"

namespace qv::cte {

using namespace utils_detail;

namespace {

constexpr const char* kSiglaOS = "CT-e OS";
constexpr const char* kNomeOS = "Conhecimento de Transporte Eletrônico";

}  // namespace

bool TCteOSUtils::Cancelar(TCTeOS& pCTeOS) {
  std::string justificativa;
  // Evento[0] is read only after this test, as on false there may be no event in the list.
  if (!EnviaCancelamento(pCTeOS, "Cancelamento do CTeOS:", justificativa)) return false;
  const auto& r = CTe().EventoCTe().Evento[0].RetInfEvento;
  const auto recebimento = CTe().WebServices().Consulta().DhRecbto;
  qv::ui::service().closeWait();
  // The answer is shown whatever its status, so the user reads a refusal here too. A receipt time
  // of 0 prints as blank, since as a date it would show 30/12/1899. In the format, mm is the month
  // and nn the minutes.
  Mostra(qv::ui::MessageKind::Information,
         " Retorno:\n Status: " + std::to_string(r.cStat) + "\n Número de Protocolo: " + r.nProt +
             "\n Mensagem: " + RetornaErro(r.cStat, r.xMotivo) + "\n Data do Recebimento: " +
             (recebimento == 0 ? std::string() : dfe::FormatDateTime("dd/mm/yyyy hh:nn:ss", recebimento)));
  // Only 135 counts as a registered cancellation; another status has been shown above but returns
  // false.
  return r.cStat == 135;
}

bool TCteOSUtils::GerarCartaDeCorrecao(TCteOSCartaDeCorrecao& pCarta) {
  return EnviaCartaDeCorrecao(pCarta, pCarta.GetCampo("CHAVECTEOS").AsString(), pCarta.ListCteOSCartaDeCorrecaoItem);
}

bool TCteOSUtils::VerificaStatusCCe(TCteOSCartaDeCorrecao& pCarta, int pSequencia) {
  ConfereCartaDeCorrecao(pCarta, pCarta.GetCampo("CODCTEOS").TryInt64().value_or(0), pSequencia,
                         "Ct-e Os ainda não foi gerado, não é possível verificar a CC-e correspondente!");
  // Reached whenever the check raises nothing, whether or not it changed the letter.
  return true;
}

std::string TCteOSUtils::XmlEventoArmazenado(std::int64_t pCodigo) {
  qv::reports::TConsulta consulta;
  // The query may give no field, which becomes empty text rather than a null access.
  auto campo = consulta.GetXMLCTeOSEvento(pCodigo, false);
  return campo ? campo->Valor().AsString() : std::string();
}

void TCteOSUtils::ImprimeCartaDeCorrecao(TCteOSCartaDeCorrecao& pCarta) {
  ImprimeEventoXml(pCarta.GetCampo("XML").AsString());
}

std::vector<std::string> TCteOSUtils::GetMensagemEmail(const TCTeOS& pCTeOS) {
  return qv::nfe::LayoutEmailDocumentos(
      qv::nfe::DetalheEmailDocumento(kSiglaOS, pCTeOS.GetCampo("NUMERO").TryInt64().value_or(0),
                                     DataDe(pCTeOS.GetCampo("DATAHORAEMISAO")), pCTeOS.GetCampo("CHAVE").AsString()),
      true, kSiglaOS, kNomeOS);
}

bool TCteOSUtils::EnviaEmail(TCTeOS& pCTeOS) {
  return EnviaEmailRegistro(pCTeOS, "CODTOMADOR", "-cteos.xml", GetMensagemEmail(pCTeOS));
}

// Called by EnviaRegistro after an authorised send, once the user agrees to the mail. The cast
// holds because this class passes CT-e OS records to that method. The result of EnviaEmail is
// dropped, so a mail that fails does not change the outcome of the send.
void TCteOSUtils::EnviaEmailAposEnvio(qv::core::TClasseBase& r) { EnviaEmail(static_cast<TCTeOS&>(r)); }

bool TCteOSUtils::EnviaEmailCC(TCteOSCartaDeCorrecao& pCarta) {
  // Number, date and key are read from the letter, so the text gives the letter's date and not the
  // emission of the CT-e OS.
  return EnviaEmailCartaRegistro(
      pCarta, "CODTOMADOR", "CHAVECTEOS", "Enviando CT-e Os, aguarde...", "CT-e Os -",
      qv::nfe::LayoutEmailDocumentos(
          qv::nfe::DetalheEmailDocumento(kSiglaOS, pCarta.GetCampo("NUMERO").TryInt64().value_or(0),
                                         DataDe(pCarta.GetCampo("DATAHORA")), pCarta.GetCampo("CHAVECTEOS").AsString()),
          false, kSiglaOS, "Carta de Correção do " + std::string(kNomeOS)));
}

}  // namespace qv::cte
