#pragma once
// TDFeWebService: the template of one call to a tax authority's web service.

#include <exception>
#include <functional>
#include <string>

namespace dfe {

class TConfiguracoes;

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TConfiguracoes;

namespace dfe {
class TGeradorOpcoes;

using dfe::TGeradorOpcoes;
class TMotorDFe;

// Template of one call to a tax authority's web service: Executar fixes the order (address,
// request, envelope, saved request, send, answer, saved answer) and a concrete service supplies
// its address, namespace and action, request body, SOAP header version and answer reading.
class TDFeWebService {
 public:
  explicit TDFeWebService(TMotorDFe& AOwner);
  virtual ~TDFeWebService() = default;
  TDFeWebService(const TDFeWebService&) = delete;
  TDFeWebService& operator=(const TDFeWebService&) = delete;

  virtual void Clear();
  virtual bool Executar();

  // Shows a log line to the user when WebServices.Visualizar is on; the program sets its message
  // box here. Without one the line goes to standard error.
  inline static std::function<void(const std::string& Msg)> OnExibirMensagem;

  // The writer options of a request taken from the configuration.
  void AjustarOpcoes(TGeradorOpcoes& Opcoes);
  virtual std::string ClassName() const { return "TDFeWebService"; }

  std::string SoapVersion = "soap12";
  std::string SoapEnvelopeAtributtes =
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
      "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"";
  std::string HeaderElement = "nfeCabecMsg";
  std::string BodyElement = "nfeDadosMsg";
  std::string Servico;
  std::string SoapAction;
  std::string MimeType;
  std::string AuthorizationHeader;
  std::string URL;
  std::string VersaoServico;
  std::string CabMsg;
  std::string DadosMsg;
  std::string EnvelopeSoap;
  std::string RetornoWS;
  std::string RetWS;
  std::string Msg;
  std::string ArqEnv;
  std::string ArqResp;
  bool ValidateReturnCode = true;

 protected:
  virtual void FazerLog(const std::string& Msg, bool Exibir);
  virtual void GerarException(const std::string& Msg, const std::exception* E = nullptr);
  virtual void PrepararServico();
  virtual void DefinirServicoEAction();
  virtual void DefinirURL();
  virtual void DefinirDadosMsg();
  virtual void DefinirParamsIntegrador();
  virtual void DefinirEnvelopeSoap();
  virtual void SalvarEnvio();
  virtual void EnviarDados();
  virtual bool TratarResposta();
  virtual void SalvarResposta();
  virtual void FinalizarServico() {}
  virtual void VerificarSemResposta();
  virtual std::string ObterURLWSDL();
  virtual void AssinarXML(const std::string& AXML, const std::string& docElement, const std::string& infElement,
                          const std::string& MsgErro, const std::string& SignatureNode = "",
                          const std::string& SelectionNamespaces = "", const std::string& IdSignature = "");
  virtual std::string GerarMsgLog() { return {}; }
  virtual std::string GerarMsgErro(const std::exception& E) { return {}; }
  virtual std::string GerarCabecalhoSoap();
  virtual std::string GerarVersaoDadosSoap();
  virtual std::string GerarUFSoap();
  virtual std::string GerarPrefixoArquivo();

  static void ExibirMensagem(const std::string& Msg);

  // A processed file (nfeProc, cteProc, mdfeProc, procEventoNFe, ...) of the document or event of
  // `key` against its layout's published schema ("proc" + `modelo` + "_v" + VersaoServico + ".xsd":
  // procNFe_v4.00.xsd, procCTe_v4.00.xsd, procMDFe_v3.00.xsd; for an event, of its service's version,
  // procEventoNFe_v1.00.xsd, procEventoCTe_v4.00.xsd, procEventoMDFe_v3.00.xsd) in the configured
  // schema folder, before it takes the document's place as authorised (or is kept as the event's):
  // a file the schema refuses is the program's fault, raised naming the document, the schema and the
  // reason, and nothing is kept; so is a schema the folder lacks, named with its path.
  void ConfereProcessado(const std::string& modelo, const std::string& chave, const std::string& xml);

  TMotorDFe& FPDFeOwner;
  TConfiguracoes& FPConfiguracoes;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TMotorDFe;
using dfe::TDFeWebService;
