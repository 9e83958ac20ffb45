#pragma once
// TMDFeUtils: the program's driver of the MDF-e engine for the cargo manifest of model 58. One is
// made for one action (generate, send, check, close, cancel, capture, print), configured at
// creation from the logged company's configuration, and freed afterwards. Every outcome is written
// back into the record's own row; dialogs it needs (a file, the XML viewer, a folder) come through
// hooks the windows install, so the driver stays free of widgets.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/mdfe/modelo/PreencheMDFe.h"

namespace mdfe {
class TMotorMDFe;
}
namespace printouts {
class TMDFeDAMDFeRL;
class TMDFeComponenteImpressao;
}

namespace qv::ui {
enum class MessageKind;
}

namespace qv::mdfe {

class TMDFe;

class TMDFeUtils {
 public:
  explicit TMDFeUtils(bool pContigencia = false);
  ~TMDFeUtils();
  TMDFeUtils(const TMDFeUtils&) = delete;
  TMDFeUtils& operator=(const TMDFeUtils&) = delete;

  ::mdfe::TMotorMDFe& MDFe() { return *FMDFe; }
  printouts::TMDFeDAMDFeRL& DAMDFE() { return *FDAMDFE; }
  bool EnvioSimplificadoImprime() const { return FEnvioSimplificadoImprime; }
  bool EnvioSimplificadoEnviaEmail() const { return FEnvioSimplificadoEnviaEmail; }

  // The company row, environment, emission form and technical responsible the fillers read.
  TContextoMDFe Contexto() const;

  // Fills the record into a new manifest of the emptied list. Refused for a cancelled, authorised,
  // annulled or closed record (the reason shown, false). With pMensagens the signed XML is offered
  // for validation and shown; the record then becomes "G" (saved unless pTipo is "A"); in
  // contingency it keeps the signed XML under emission form 2 instead. A failure in filling
  // raises; one in signing, validating or saving is shown and gives false.
  bool Gerar(TMDFe& pMDFe, const std::string& pTipo, bool pMensagens, bool pContigencia);
  // Generates and sends under the record's number as batch; 100 authorises the record (key,
  // receipt, protocol, XML, "A"), 101 marks it cancelled, a duplicate (204) is consulted so the
  // record follows the authority; any other answer is shown and nothing stored. True when the
  // send came to an answer.
  bool Enviar(TMDFe& pMDFe, const std::string& Tipo = "A", bool pContigencia = false);
  bool VerificaStatusServico(bool pExibeMensagem);
  // Consults the record's manifest (the stored XML, or one generated now) and brings the record
  // in line with an authorised, cancelled or closed manifest; the answer shown.
  bool VerificaStatusMDfe(TMDFe& pMDFe);
  // As above before a send: true when the send may go on (no stored XML, or the authority does
  // not know the manifest as authorised, cancelled or closed).
  bool VerificaStatusMDfeAntesEnviar(TMDFe& pMDFe);
  // The closing event for the final municipality; on 135 the record is "E" with the event, saved
  // when pAtualiza.
  void Finaliza(TMDFe& pMDFe, bool pAtualiza);
  // The cancellation event with the justification the user types; on 135 the record is "C".
  void Cancelar(TMDFe& pMDFe);
  // A file the user chooses, taken as the record's authorised XML only when it is a processed
  // manifest of this record's key whose state fits a stored letter; otherwise refused naming the
  // mismatch, the record unchanged.
  void CapturaXML(TMDFe& pMDFE);
  // A file read as the record's processed manifest: what it gives the record, or why it cannot.
  struct TXMLDoMDFe {
    std::string recusa;  // empty when the file fits the record
    std::string chave, protocolo, motivo, xml, letra;
    int cStat = 0;
  };
  TXMLDoMDFe LeXMLDoMDFe(const TMDFe& pMDFE, const std::string& arquivo);

  // ---- output, from the stored XML of the record's key ----
  void Imprime(std::int64_t pCodigo);
  void ImprimeEvento(std::int64_t pCodigo);
  // The DAMDFE (or event) PDF into `pasta`; the file written (empty without a stored XML).
  std::string ExportarPDF(std::int64_t pCodigo, const std::string& pasta);
  std::string ExportarPDFEvento(std::int64_t pCodigo, const std::string& pasta);
  // The stored XML as its key's file in `pasta`; the file written (empty without a stored XML).
  std::string ExportarXML(std::int64_t pCodigo, const std::string& pasta);
  // ---- e-mail ----
  // The address asked (the first driver's proposed) and the manifest mailed with its XML and
  // DAMDFE, a cancelled one as its cancellation event; the outcome shown. False when not sent.
  bool EnviaEmail(TMDFe& pMDFe);
  // One mail with the XML of every listed manifest, the files also kept in the engine's XML folder;
  // true when sent. A mail the server refuses raises.
  bool EnviaEmailVariosXml(const std::vector<std::unique_ptr<TMDFe>>& pListaMDFe);
  static std::vector<std::string> CorpoEmail(const TMDFe& pMDFe);
  static std::vector<std::string> CorpoEmailVarios(const std::vector<std::unique_ptr<TMDFe>>& pListaMDFe);

  // Where the XML goes when no folder is chosen: the installation's manifest XML folder.
  static std::string PastaXML();

  // The result-code text of the status checks: the table's, else the answer's own reason.
  static std::string MensagemStatus(int codigo, const std::string& xMotivo);

  // What the last operation showed the user.
  const std::string& Relatorio() const { return relatorio_; }

  // The file chosen to capture (empty: none); the windows install the open-file dialog.
  static void SetEscolheArquivo(std::function<std::string()> f);
  // The signed XML shown to the user (the shared XML viewer, modal).
  static void SetMostraXML(std::function<void(const std::string&)> f);
  // Printouts written as PDF into `pasta` and handed to `f` instead of going to the printer (a
  // headless run has no printer dialog to answer); an empty `f` prints again.
  static void SetDestinoImpressao(std::function<void(const std::string& pdf)> f, std::string pasta);
  // E-mail of an authorised manifest after the user's yes; the mail side installs it.
  static void SetEnviaEmail(std::function<void(TMDFe&)> f);

 private:
  // The service a status answer holds for: state, environment, emission form.
  std::string ChaveServico();
  void ConfiguraComponentes(bool pContigencia);
  std::string XmlArmazenado(std::int64_t pCodigo, bool evento);
  // Loads the stored XML or generates the manifest, then consults it; the answer's code.
  bool CarregaParaConsulta(TMDFe& pMDFe, bool geraSemXml);
  // The record brought in line with the consult's code; true when it changed.
  bool Reconcilia(TMDFe& pMDFe, int cStat);
  // An answer or a refusal said in a box of its kind, and kept as the last report.
  void Mostra(qv::ui::MessageKind tipo, const std::string& texto);
  // The authority's answer by its code: what was done is information, the rest a warning.
  static qv::ui::MessageKind TipoDaResposta(int cStat);

  std::unique_ptr<::mdfe::TMotorMDFe> FMDFe;
  std::unique_ptr<printouts::TMDFeDAMDFeRL> FDAMDFE;
  std::unique_ptr<printouts::TMDFeComponenteImpressao> FFonte;
  class Impressao;
  std::unique_ptr<Impressao> FImpressao;
  bool FEnvioSimplificadoImprime = false;
  bool FEnvioSimplificadoEnviaEmail = false;
  int FAmbiente = 2;
  // The engine's settings that shape the XML, as the model writes a manifest with no window.
  OpcoesXmlMDFe FOpcoesXml;
  std::string relatorio_;
};

// The window's send: the authority's state checked on one driver, then, when that lets it go on or
// the check itself failed, the send on a second driver (in contingency one made for it, and the
// stored manifest printed).
// The manifest's cargo totals (value and gross weight) above zero; otherwise an error naming the two
// fields and how to type them, raised before anything is sent.
void ConfereTotaisCarga(const TMDFe& pMDFe);
void EnviaMDFe(TMDFe& pMDFe, bool pContigencia);

}  // namespace qv::mdfe
