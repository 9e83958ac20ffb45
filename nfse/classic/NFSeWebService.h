#pragma once
// TNFSeWebService: the request side shared by the classic engine's web services on the engine core's
// call template: the provider's namespaces and prefixes, the password block, each RPS wrapped into the
// batch, the request's group tags, the builder's settings and the issuer checks, the signing
// parameters of the message and the envelope filled from the provider's template. TNFSeLoteRPS is the
// batch request built from the list's signed RPS.

#include <memory>
#include <string>

#include "fiscal/engine/comp/DFeWebService.h"
#include "nfse/classic/ConfiguracoesNFSe.h"
#include "nfse/classic/ZIRoNFSe.h"

namespace nfse::classic {

class TNFSeG;
class TNotasFiscais;

class TNFSeWebService : public TDFeWebService {
 public:
  TNFSeWebService(TZIRoNFSe& AOwner, TNotasFiscais& ANotas);
  ~TNFSeWebService() override;
  std::string ClassName() const override { return "TNFSeWebService"; }

  TnfseProvedor Provedor = proNenhum;
  TStatusZIRoNFSe Status = stNFSeIdle;
  TLayOutNFSe Layout = LayNfseRecepcaoLote;
  std::string NameSpace, NameSpaceCab, NameSpaceDad, NameSpaceCan, Separador;
  std::string Prefixo2, Prefixo3, Prefixo4, DefTipos, Cabecalho, xsdServico, VersaoXML;
  TVersaoNFSe VersaoNFSe = ve100;
  std::string DadosSenha, DadosEnvelope;
  std::string TagGrupo, TagElemento, DocElemento, InfElemento, TagI, TagF;
  std::string vNotas, URI, URISig, URIRef;
  std::string xSignatureNode, xDSIGNSLote, xIdSignature;
  std::string IDLote;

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

  TZIRoNFSe& FNFSe;
  TConfiguracoesNFSe& FConfiguracoes;
  TNotasFiscais& FNotas;
  bool FCabecalhoStr = false, FDadosStr = false;
};

class TNFSeLoteRPS : public TNFSeWebService {
 public:
  TNFSeLoteRPS(TZIRoNFSe& AOwner, TNotasFiscais& ANotas);
  std::string ClassName() const override { return "TNFSeLoteRPS"; }

  std::string NumeroLote;
  int qMaxRps = 50;
  bool Sincrono = false;

  // Builds the signed batch message and its envelope, and saves them (without the secrets), without
  // sending anything.
  void Montar();

 protected:
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  std::string GerarPrefixoArquivo() override { return NumeroLote; }
};

}  // namespace nfse::classic
