#pragma once
// TNFSeWebService: the request side shared by the classic engine's web services on the engine core's
// call template: the provider's namespaces and prefixes, the password block, each RPS wrapped into the
// batch, the request's group tags, the builder's settings and the issuer checks, the signing
// parameters of the message and the envelope filled from the provider's template. TNFSeLoteRPS is the
// batch request built from the list's signed RPS.

#include <memory>
#include <string>
#include <vector>

#include "engines/core/comp/DFeWebService.h"
#include "nfse/classic/ComponenteNFSe.h"
#include "nfse/classic/ConfiguracoesNFSe.h"

namespace nfse::classic {

class TNFSeG;
class TNotasFiscais;
class TRetornoNFSe;
class TretEnvLote;
struct TInfRec;
struct TMsgRetornoNFSe;

class TNFSeWebService : public TDFeWebService {
 public:
  TNFSeWebService(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas);
  ~TNFSeWebService() override;
  std::string ClassName() const override { return "TNFSeWebService"; }

  TnfseProvedor Provedor = proNenhum;
  TStatusMotorNFSeClassico Status = stNFSeIdle;
  TLayOutNFSe Layout = LayNfseRecepcaoLote;
  std::string NameSpace, NameSpaceCab, NameSpaceDad, NameSpaceCan, Separador;
  std::string Prefixo2, Prefixo3, Prefixo4, DefTipos, Cabecalho, xsdServico, VersaoXML;
  TVersaoNFSe VersaoNFSe = ve100;
  std::string DadosSenha, DadosEnvelope;
  std::string TagGrupo, TagElemento, DocElemento, InfElemento, TagI, TagF;
  std::string vNotas, URI, URISig, URIRef;
  std::string xSignatureNode, xDSIGNSLote, xIdSignature;
  std::string IDLote;
  // The EL session a batch travels in: set by the opening, carried by the batch and the closing.
  std::string HashIdent;

  // The outcome of the last call: the reply's protocol and receipt moment, the readable summary, the
  // note reader of the last merge and whether the last merged note said its batch was not processed.
  std::string Protocolo, aMsg, XML_NFSe;
  dfe::TDateTime DataRecebimento = 0;
  bool LoteNaoProc = false;
  TRetornoNFSe* RetornoNFSe() const { return FRetornoNFSe.get(); }

  // The provider's reply cut out of the raw answer in RetornoWS, which stays as it came: the answer saved
  // beside the request is the service's document, the reply cut out of it a file of its own.
  std::string ExtrairRespostaSoap(const std::string& GrupoMsg, const std::string& TagServico);
  std::string AplicarRemocoesRetorno(std::string texto) const;
  // Reads the notes of RetWS, merges each into its RPS entry (or a new one), saves each returned note
  // and tells whether the call succeeded.
  bool IncorporarNotasRetornadas();
  std::string EnvolverNFSeRetornada(const std::string& xml) const;
  std::string MontarNFSeRetornadaEquiplano(const std::string& rpsAssinado, const std::string& xml) const;
  std::string MontarNFSeRetornadaEL(const std::string& rpsAssinado, const std::string& xml) const;

  // The MIME type of a SOAP version of the provider's file: "1.2" SOAP 1.2, empty plain XML, any other SOAP 1.1.
  static std::string MimeTypeDaVersaoSoap(const std::string& versaoSoap);

  // The issuer settings the provider needs, checked before anything is written or signed.
  void ConferirEmitente();

 protected:
  void PrepararServico() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirEnvelopeSoap() override;
  // What is saved never holds the configured passwords, phrases and keys.
  void SalvarEnvio() override;
  void FinalizarServico() override;
  std::string GerarCabecalhoSoap() override { return CabMsg; }
  void SalvarResposta() override;
  std::string GerarMsgLog() override { return aMsg; }
  void Clear() override;
  static constexpr const char* kCRLF = "\r\n";
  // A moment as the summaries show it; empty when unknown.
  static std::string DataHoraTexto(dfe::TDateTime d);
  // The description of the service's kind, as the summaries name it.
  std::string Descricao() const;
  // The messages whose code is neither "L000" nor "A0000" into Msg and aMsg; true when one came.
  bool AcrescentarMensagens(const std::vector<TMsgRetornoNFSe>& mensagens, bool paraMsg = true);
  void BlocoMensagem(const TMsgRetornoNFSe& m, bool paraMsg = true);
  // Raised before anything is sent when the message exceeds what the municipalities take.
  void ConferirTamanho() const;

  // The service's envelope group and schema: the group tags, the elements signed and how the header
  // and data go into the envelope.
  void CopiarEnvelope(const TParamEnvelope& env, const std::string& schema);
  void PrepararDadosMsg(bool IncluiEncodingCab);
  std::string MontarDadosSenha(std::string modelo);
  void IncluirRpsAssinado(const std::string& xml);
  void IncluirRps(const std::string& xml);
  void MontarTagIeTagF();
  void PrepararGeradorDadosMsg(TNFSeG& g);
  void PrepararAssinaturaLote(const std::string& tag);
  void AjustarDeclaracaoDadosMsg(bool IncluiEncodingDados);
  // The secrets of the configuration, as typed and XML-escaped, that a saved file must not show.
  std::vector<std::string> Segredos();

  TMotorNFSeClassico& FNFSe;
  TConfiguracoesNFSe& FConfiguracoes;
  TNotasFiscais& FNotas;
  bool FCabecalhoStr = false, FDadosStr = false;
  std::unique_ptr<TRetornoNFSe> FRetornoNFSe;
};

class TNFSeLoteRPS : public TNFSeWebService {
 public:
  TNFSeLoteRPS(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas);
  std::string ClassName() const override { return "TNFSeLoteRPS"; }

  std::string NumeroLote;
  int qMaxRps = 50;
  bool Sincrono = false;

  // Builds the signed batch message and its envelope, and saves them (without the secrets), without
  // sending anything.
  void Montar();
  // Sends the batch: only then is its size limited, a batch built to be kept is not.
  bool Executar() override;

 protected:
  void DefinirServicoEAction() override;
  // The receipt of a batch read from RetWS into `recibo`: its moment, protocol and batch number.
  const TInfRec& LerRecibo(std::unique_ptr<TretEnvLote>& recibo);
  std::string ResumoDoRecibo(const TInfRec& rec) const;
  // The builder's message of this kind of batch.
  virtual std::string MensagemDoLote(TNFSeG& gerador);
  void DefinirDadosMsg() override;
  bool FEnviando = false;
  std::string GerarPrefixoArquivo() override { return NumeroLote; }
};

}  // namespace nfse::classic
