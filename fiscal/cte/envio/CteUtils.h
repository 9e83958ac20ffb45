#pragma once
// TCteUtils: the program's driver of the CT-e engine for the freight document of model 57. One is
// made for one action (generate, send, check, capture, load), configured at creation from the
// logged company's configuration, and freed afterwards. Dialogs it needs (a file to capture) come
// through hooks the windows install, so the driver stays free of widgets.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/cte/envio/PreencheCte.h"
#include "platform/data/DateTime.h"

namespace cte {
class TMotorCTe;
class TInfEvento;
class TCTe;
}
namespace printouts {
class TCTeDACTeRL;
class TCTeComponenteImpressao;
}
namespace qv::data {
class DataSet;
}
namespace qv::app {
class TEmpresaConfiguracao;
}
namespace qv::core {
class TClasseBase;
}

namespace qv::cte {

class TCte;
class TCTeCartaDeCorrecao;

// What the delivery data dialog collects for a proof of delivery (tipo 0) or a failed attempt (1).
struct TDadosEntrega {
  std::int64_t codigoCte = 0;
  int tipo = 0;
  std::string chaveCte, cpfCnpjEmitente;
  qv::data::DateTime dataHora;  // the delivery or attempt, on the company's state clock
  std::string nome, documento, chaveNFe, imagem, justificativa;
  int motivo = 0;  // 0 not found, 1 refused, 2 nonexistent, 3 other
  int tentativas = 1;
};

// What the voiding dialog collects: series, first and last number, two-digit year, justification.
struct TFaixaCte {
  int serie = 1, primeiro = 0, ultimo = 0, ano = 0;
  std::string justificativa;
};

// What a CT-e or CT-e OS section of the company configuration gives the engine.
struct TSecaoMotorCte {
  int ambiente = 2;
  int formatoImpressao = 1;
  std::string caminhoPDF;
  bool gravaLog = false;
  bool os = false;  // the CT-e OS's folders and model
};

// Certificate, emission form (SVC-RS or SVC-SP by the company's state in contingency, as the
// engine's own contingency table places it), layout 4.00, the document's folders under DFe/CTe or
// DFe/CTeOS, schemas under DFe/Schemas/CTe, the state's web services in the section's environment
// with TLS and proxy; and the DACTE's system line, PDF folder, logo and kind on A4 in two copies.
void ConfiguraMotorCte(::cte::TMotorCTe& motor, printouts::TCTeDACTeRL& dacte, const qv::app::TEmpresaConfiguracao& cfg,
                       const TSecaoMotorCte& secao, bool contingencia);

class TCteUtils {
 public:
  explicit TCteUtils(bool pContigencia = false);
  virtual ~TCteUtils();
  TCteUtils(const TCteUtils&) = delete;
  TCteUtils& operator=(const TCteUtils&) = delete;

  ::cte::TMotorCTe& CTe() { return *FCTe; }
  printouts::TCTeDACTeRL& DACTe() { return *FDACTe; }
  bool EnvioSimplificadoImprime() const { return FEnvioSimplificadoImprime; }
  bool EnvioSimplificadoEnviaEmail() const { return FEnvioSimplificadoEnviaEmail; }

  void AtualizaDataValidadeCertificadoConfiguracao(const qv::data::Date& pDataValidade);

  // The company row, the technical responsible, the emission form and the print format the
  // fillers read.
  TContextoCte Contexto() const;
  // The record into a new document of the emptied list.
  void Preencher(const TCte& pCTe);
  // Fills, signs and (with Mensagens) offers validation; Tipo "G" stores the signed XML with
  // STATUS "G". Errors of signing, validating and storing are shown, not raised: false then, and
  // the document list is left empty.
  bool Gerar(TCte& pCTe, const std::string& Tipo, bool Mensagens);
  // Sends the record's CT-e synchronously with its number as batch; on 100 or 101 the record takes
  // the key, receipt, protocol, authorised XML, taker's IE indicator and STATUS Tipo. One more send
  // of the same signed document when the first brought no answer. True only when the record ended
  // authorised by this send (or found so by the consultation of a duplicate); a refusal, a denial,
  // no answer twice or an error is shown and gives false, the record as it was.
  bool Envia(TCte& pCTe, const std::string& Tipo = "A", bool pContigencia = false);
  // Consults the record's CT-e and brings the record in line with the authority.
  bool VerificaStatus(TCte& pCTe);
  bool VerificaStatusServico(bool AExibeMensagem);
  // A file the user chooses, taken as the record's authorised XML only when it is the authorised
  // CT-e of this record.
  void CapturaXML(TCte& pCTe);
  // The stored XML of the record into the emptied list.
  void CarregaXML(std::int64_t pCodigo);

  // ---- events, annulment, voiding ----
  // False when the authority did not register it (or the user gave up the justification).
  bool Cancelar(TCte& pCTe);
  bool GerarCartaDeCorrecao(TCTeCartaDeCorrecao& pCarta);
  // The letter of that sequence among the events the consultation of its CT-e lists: registered
  // (135) it takes the event's XML and STATUS 1.
  bool VerificaStatusCCe(TCTeCartaDeCorrecao& pCarta, int pSequencia);
  // The company, as taker, declares a CT-e it received (a file the user chooses) rendered in
  // disagreement; true when the authority registered it.
  bool PrestacaoDesacordoTomador();
  // A new annulment record (STATUS "N", TIPOCTE 2) of the record, dated `Data`, under the next
  // number of its series.
  void Anular(TCte& pCTe, const qv::data::DateTime& Data);
  // pFaixa voided in series pSerie (0: the range the voiding dialog gives). A range below the next
  // number, holding a sent record (from the dialog: any record) or an earlier voided number is
  // refused naming it; under layout 4.00 the engine's refusal is shown and no row is written.
  bool Inutilizar(int pFaixa, int pSerie);
  // The voiding dialog: false when the user left it.
  static void SetDialogoInutilizacao(std::function<bool(TFaixaCte&)> f);
  // The delivery events: the dialog's data with the image's hash, for the stored CT-e; true when
  // registered (the event is kept in XMLEVENTO). A refusal is shown with the authority's answer; a
  // dialog left, or none installed, sends nothing and is said in one line.
  bool ComprovanteEntrega(TCte& pCTe);
  bool InsucessoEntrega(TCte& pCTe);
  // Cancels a registered proof of delivery by the protocol the user types.
  bool CancelamentoEntrega(TCte& pCTe);
  // The stored cancellation event written where the insurers read it; its path.
  std::string ExportarXMLEvento(std::int64_t pCodigo, const std::string& chave);

  // ---- printing and mail ----
  bool Imprime(std::int64_t pCodigo);
  // Where the DACTE PDF go unless told otherwise.
  std::string PastaPDF() const;
  // The stored CT-e's DACTE PDF into `pasta`; the file written (empty without a stored XML).
  std::string ExportarPDF(std::int64_t pCodigo, const std::string& pasta);
  // The authorised XML (<key>-cte.xml) and the DACTE PDF (<key>-cte.pdf) to the address the user
  // confirms (the recipient's proposed); a failure is shown.
  bool EnviaEmail(TCte& pCTe);
  // The stored CT-e into the engine's CT-e folder (given back in pCaminho) as <key>-cte.xml; with
  // pExibeMSG renamed to its export name and the folder offered. A key of 0 does nothing.
  void ExportarXML(std::int64_t pCodigo, std::string& pCaminho, bool pExibeMSG);
  // The stored event into the engine's folder of its kind (given back in pCaminho) as
  // <key>-procEventoCTe.xml; with pExibeMSG the folder offered. A key of 0 does nothing.
  void ExportarXMLEvento(std::int64_t pCodigo, std::string& pCaminho, bool pExibeMSG);
  // <key>-CTE<number>-<series><extension>.
  static std::string NomeExportado(const std::string& chave, int numero, int serie, const std::string& extensao);
  // A correction letter's registered event (<key>-procEventoCTe.xml, as the authority answered it).
  bool EnviaEmailCC(TCTeCartaDeCorrecao& pCarta);
  static std::vector<std::string> GetMensagemEmail(const TCte& pCTe);
  // The record's stored event printed, or as PDF into `pasta` (the file written).
  void ImprimeEvento(std::int64_t pCodigo);
  std::string ExportarPDFEvento(std::int64_t pCodigo, const std::string& pasta);
  // The letter's registered event printed (stored plain or in Base64).
  void ImprimeCartaDeCorrecao(TCTeCartaDeCorrecao& pCarta);
  // The DACTE of the record as it is now, generated unsigned, in the preview window.
  void PreviewDacte(TCte& pCTe);

  // ---- the marked rows (MARCADO "S") of the search list: CODIGO, NUMERO, DATAHORAEMISAO, TIPOCTE;
  // a voided number's row (TIPOCTE 4) has no XML and is skipped. None marked: the error, false. ----
  // Each one's DACTE PDF into `pasta` under the engine's name.
  bool ExportarVariosPDF(qv::data::DataSet& lista, const std::string& pasta);
  // Each one's XML (<key>-cte.xml) and, with pPDF, its DACTE PDF into `pasta`, which must exist.
  bool SalvaXMLVarios(qv::data::DataSet& lista, const std::string& pasta, bool pPDF);
  // Each one's XML in one mail to the address the user types; the body lists every marked row,
  // voided ones as such.
  bool EnviaEmailVariosXml(qv::data::DataSet& lista);

  // What the last Envia collected for the user.
  const std::string& Relatorio() const { return relatorio_; }

  // The file chosen to capture (empty: none); the windows install the open-file dialog.
  static void SetEscolheArquivo(std::function<std::string()> f);
  // The signed XML shown to the user (the shared XML viewer, modal).
  static void SetMostraXML(std::function<void(const std::string&)> f);
  // The delivery data dialog: false when the user left it.
  static void SetDialogoEntrega(std::function<bool(TDadosEntrega&)> f);
  // The received CT-e file of the taker's disagreement (empty: none).
  static void SetEscolheCteDesacordo(std::function<std::string()> f);
  // E-mail of an authorised CT-e after the user's yes; the mail module installs it.
  static void SetEnviaEmail(std::function<void(TCte&)> f);

 protected:
  // The CT-e OS driver: its own configuration section and folders, never in contingency.
  TCteUtils(bool pContigencia, bool os);
  // The record into the engine document, and the record's stored XML, by kind.
  virtual void PreencheRegistro(const qv::core::TClasseBase& r, ::cte::TCTe& d);
  virtual std::string XmlArmazenado(std::int64_t pCodigo);
  virtual std::string XmlEventoArmazenado(std::int64_t pCodigo);
  bool GerarRegistro(qv::core::TClasseBase& r, const std::string& Tipo, bool Mensagens);
  // The IBS and the CBS of the document's day computed into the record from the server's tables as they
  // stand; false, with what is missing shown, when the document cannot carry them as the law asks (no
  // rate for its year, a classification its CST or the CT-e refuses): it is not built and stays saved.
  bool AplicaIbsCbs(qv::core::TClasseBase& r);
  bool EnviaRegistro(qv::core::TClasseBase& r, const std::string& Tipo);
  bool VerificaStatusRegistro(qv::core::TClasseBase& r);
  // The mail offered after an authorisation: the CT-e's through the mail module's hook, the CT-e
  // OS's by the driver itself.
  virtual bool PodeEnviarEmail() const;
  virtual void EnviaEmailAposEnvio(qv::core::TClasseBase& r);
  // "CT-e" or "CT-e OS", as the messages name the document.
  std::string Sigla() const;
  // The service a status answer holds for: document, state, environment, emission form.
  std::string ChaveServico();
  bool FOS = false;
  bool FSemGravar = false;
  // The checks of a range before it is asked to be voided; each refusal shown.
  bool ConfereFaixa(int serie, int primeiro, int ultimo, bool automatico);
  // One event of the kind in the emptied batch, for the loaded document's key.
  ::cte::TInfEvento& NovoEvento(dfeConversao::TpcnTpEvento tipo);

  // The pieces the CT-e and CT-e OS events, printouts and mails share.
  // The record's stored document cancelled with the justification asked under `titulo` (false when
  // the user left it); on 135 the record keeps the event, the justification and "C". The answer is
  // the batch's first event's, the consultation's the engine's.
  bool EnviaCancelamento(qv::core::TClasseBase& r, const std::string& titulo, std::string& justificativa);
  // The letter for the document of `chave` with one correction per item (GRUPO, CAMPO, VALOR,
  // NUMERO): the answer kept on the letter whatever it was, STATUS 1 once registered, and shown.
  bool EnviaCartaDeCorrecao(qv::core::TClasseBase& carta, const std::string& chave,
                            const std::vector<std::shared_ptr<qv::core::TClasseBase>>& itens);
  // The letter of that sequence among the events the consultation of document `codigoDocumento`
  // lists; `semXml` is the warning when that document has no stored XML.
  bool ConfereCartaDeCorrecao(qv::core::TClasseBase& carta, std::int64_t codigoDocumento, int pSequencia,
                              const std::string& semXml);
  // An event's XML (Base64 when stored so) into the emptied batch, printed or as PDF into `pasta`
  // (the file written).
  void ImprimeEventoXml(const std::string& xml);
  std::string ExportarPDFEventoXml(const std::string& xml, const std::string& pasta);
  // The stored document (<key><sufixo>) and its DACTE PDF to the address the user confirms, the
  // person of `campoDestino` proposed; subject Sigla() + key. A failure is shown.
  bool EnviaEmailRegistro(qv::core::TClasseBase& r, const char* campoDestino, const std::string& sufixo,
                          const std::vector<std::string>& corpo);
  // A letter's registered event (<key>-procEventoCTe.xml) mailed under `assunto` + the key.
  bool EnviaEmailCartaRegistro(qv::core::TClasseBase& carta, const char* campoDestino, const char* campoChave,
                               const std::string& espera, const std::string& assunto,
                               const std::vector<std::string>& corpo);

 private:
  void ConfiguraCTe(bool pContigencia);
  bool Entrega(TCte& pCTe, int tipo);
  // Sends the batch under the record's number; on 135 the record keeps the event. The answer shown,
  // a refusal headed by "<evento> não foi registrado.".
  bool EnviaEventoDoRegistro(TCte& pCTe, const std::string& evento);

  std::unique_ptr<::cte::TMotorCTe> FCTe;
  std::unique_ptr<printouts::TCTeDACTeRL> FDACTe;
  std::unique_ptr<printouts::TCTeComponenteImpressao> FFonte;
  bool FEnvioSimplificadoImprime = false;
  bool FEnvioSimplificadoEnviaEmail = false;
  int FFormatoImpressao = 1;
  std::string relatorio_;
};

// The main window's "Prestação em Desacordo(Tomador)": after the user confirms, behind the wait
// text, one driver sends the taker's disagreement for the CT-e file the user chooses. Errors are
// shown, not raised.
void ExecutaPrestacaoDesacordo();
// Whether the windows installed the file choice of that command.
bool EscolheCteDesacordoInstalado();

}  // namespace qv::cte
