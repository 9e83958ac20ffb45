#pragma once
// TNFeUtils: the program's driver of the NF-e engine. One is made for one action (send, check,
// batch send, taxpayer query, loading a stored XML, cancel, correction letter, voiding, printing,
// export, mail), configured from the logged company's configuration at creation, and freed
// afterwards. The dialogs it needs (the voiding range, a folder) come through hooks that the
// windows install, so the driver stays free of widgets.

#include "fiscal/nfe/envio/PreencheNFe.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nfe {
class TMotorNFe;
}
namespace printouts {
class TNFeDANFeRL;
class TNFeDANFEAdapter;
}

namespace qv::nfe {

class TNFe;
class TCartaCorrecaoNFe;
struct PedidoEventoIbsCbs;
struct ResultadoEventoIbsCbs;

// What the voiding dialog collects.
struct TFaixaInutilizacao {
  int ano = 0, serie = 0, inicial = 0, final_ = 0;
  std::string justificativa;
};

class TNFeUtils {
 public:
  TNFeUtils(bool pVerificaCertifacado, bool pContigencia);
  ~TNFeUtils();
  TNFeUtils(const TNFeUtils&) = delete;
  TNFeUtils& operator=(const TNFeUtils&) = delete;

  ::nfe::TMotorNFe& NFe() { return *FNfe; }
  printouts::TNFeDANFeRL& Danfe() { return *FDanfe; }
  bool VerificaCertificado() const { return FVerificaCertificado; }
  bool EnvioSimplificadoImprime() const { return FEnvioSimplificadoImprime; }
  bool EnvioSimplificadoEnviaEmail() const { return FEnvioSimplificadoEnviaEmail; }

  // Texts the record's rows read that their mapping does not join (the recipient's documents and
  // address, and the other parties').
  TComplementosNFe& Complementos() { return complementos_; }

  void AtualizaDataValidadeCertificadoConfiguracao(const qv::data::Date& pDataValidade);
  bool VerificaStatusServico(bool AExibeMensagem);
  void ConsultaCNPJ(const std::string& pCNPJ, const std::string& pUF);
  void CarregaXML(std::int64_t pCodigo);

  // Fills, generates and signs one note (the list holds only it afterwards). Always 0.
  int Gerar(TNFe& pNfe, bool pVisualizaXML);
  void Enviar(TNFe& pNfe, bool pVisualizaXML, bool pContigencia);
  bool VerificaStatus(TNFe& pNfe, std::string& pErro);
  bool EnviarEmLote(std::vector<TNFe*> pListaNfe);

  // The context the fillers read: the company row, its accountant, the technical responsible and
  // the engine's emission form, environment and DANFE kind.
  TContextoPreenchimento Contexto();

  // The send report of the last Enviar/EnviarEmLote (what was shown, or would have been).
  const std::string& Relatorio() const { return relatorio_; }

  // Supplies, for a record about to be filled, the texts its mapping does not join (the products'
  // texts are joined by the item's mapping).
  using TComplementador = std::function<void(const TNFe&, TComplementosNFe&)>;
  static void SetComplementador(TComplementador f);
  // The default: the recipient, the delivery and pick-up places and the carrier from the person
  // register (documents, registrations, main address, e-mail).
  static void ComplementaPessoas(const TNFe& pNfe, TComplementosNFe& c);
  // Queues the recipient's registers of the stored note `pCodigo`, the server finding the person
  // from the note's key: inside the caller's read batch they join its request, and the next
  // ComplementaPessoas of that note within the same user action takes them (once) in place of its
  // own read. Without an open batch nothing is queued.
  static void AntecipaDestinatario(std::int64_t pCodigo);

  // E-mail of an authorised note after the user's yes; the mail module installs it.
  static void SetEnviaEmail(std::function<void(TNFe&)> f);

  // ---- events and voiding ----
  // False when the authority refused the cancellation (or the user gave up the justification).
  bool Cancelar(TNFe& pNfe);
  bool GerarCartaCorrecao(TCartaCorrecaoNFe& pCarta);
  // pFaixa 0 asks the range in the voiding dialog; any other number voids that one number.
  bool Inutilizar(int pFaixa, int pSerie);
  // Sends one IBS/CBS event of the company (the issuer's or the recipient's, EventosIbsCbs.h) under
  // the next sequence of its type for the key and records it with the answer, registered or not;
  // raises AppError before sending when the event lacks its items or the note its key.
  ResultadoEventoIbsCbs EnviarEventoIbsCbs(const PedidoEventoIbsCbs& pedido);

  // ---- printing, export, mail ----
  bool Imprime(std::int64_t pCodigo);
  bool PreviewDanfe(TNFe& pNfe);
  void ImprimeCartaDeCorrecao(TCartaCorrecaoNFe& pCarta);
  // The letter's registered event into the component's event list (for its printout).
  void CarregaCartaDeCorrecao(TCartaCorrecaoNFe& pCarta);
  // `xmlLido`: the record's stored XML read already (XMLArmazenado), so it is not read again.
  void ExportarPDF(std::int64_t pCodigo, const std::string* xmlLido = nullptr);
  // The record's stored XML text; empty when there is none. Read before a TNFeUtils is made, it is the
  // action's first read, and the company configuration the engine is set up with comes from what the
  // session keeps.
  static std::string XMLArmazenado(std::int64_t pCodigo);
  void ExportarXML(std::int64_t pCodigo, bool pSelecionaDiretorio, std::string& pCaminho, bool pExibeMSG);
  void ExportarXMLEvento(std::int64_t pCodigo, std::string& vCaminho, bool pExibeMSG);
  bool EnviaEmail(TNFe& pNfe);
  bool EnviaEmailVariosXml(const std::vector<TNFe*>& pListaNfe);
  static std::vector<std::string> GetMensagemEmail(const TNFe& pNfe);
  static std::vector<std::string> GetMensagemEmail(const std::vector<TNFe*>& pListaNfe);
  static std::vector<std::string> GetLayoutPadraoEmail(const std::vector<std::string>& pDetalhes, bool pPossuiPDF);
  // The three detail lines of one note in the mail body.
  static std::vector<std::string> DetalheEmail(int pNumero, const std::string& pEmissao, const std::string& pChave);
  // The name an export gives the engine's file: <key>-NFE<number>-<series>.<ext>.
  static std::string NomeExportado(const std::string& pChave, int pNumero, int pSerie, const std::string& pExtensao);

  // The voiding dialog: false when the user left it without confirming.
  using TDialogoInutilizacao = std::function<bool(TFaixaInutilizacao&)>;
  static void SetDialogoInutilizacao(TDialogoInutilizacao f);
  // A folder picked by the user starting at `inicio` (with a trailing separator), blank on cancel;
  // and the folder shown in the file manager.
  static void SetEscolhePasta(std::function<std::string(const std::string& inicio)> f);
  static void SetAbrePasta(std::function<void(const std::string& pasta)> f);

 private:
  void ConfiguraComponente(bool pContigencia);
  // Tells the configured cargo insurer that the cancelled note's endorsement is void; answers the
  // insurer's text for the report (its error too: the note stays cancelled whatever it says).
  std::string CancelaSeguro(TNFe& pNfe, const std::string& chave);
  bool VerificaStatusChave(TNFe& pNfe, std::string& pErro, const std::string& chave);
  void GuardaAntesDeEnviar(TNFe& pNfe, int indice);
  void OfereceImpressaoEmail(TNFe& pNfe);
  // The stored XML of the record into the empty note list; false when there is none.
  bool CarregaArmazenado(std::int64_t pCodigo);
  // The same from its text (XMLArmazenado).
  bool CarregaArmazenado(const std::string& xml);
  // Offers to open the folder an export wrote to.
  void PerguntaAbrePasta(const std::string& pasta);

  std::unique_ptr<::nfe::TMotorNFe> FNfe;
  std::unique_ptr<printouts::TNFeDANFeRL> FDanfe;
  std::unique_ptr<printouts::TNFeDANFEAdapter> FDanfeAdapter;
  bool FVerificaCertificado = false;
  bool FEnvioSimplificadoImprime = false;
  bool FEnvioSimplificadoEnviaEmail = false;
  TComplementosNFe complementos_;
  std::string relatorio_;
};

// The key that a "duplicate with another key" answer (539) names in its reason.
std::string ChaveDoMotivo(const std::string& xMotivo);

}  // namespace qv::nfe
