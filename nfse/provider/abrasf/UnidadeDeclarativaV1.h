#pragma once
// A municipal unit on the ABRASF v1 layout as a description, the same way as the version 2 units: the
// settings after the layout's defaults, the client's form of each operation, the reply filter, and the
// writer's own values. The plain form is the layout's: nfseCabecMsg and nfseDadosMsg in CDATA inside
// "nfse:<Operação>Request", the SOAPAction the service namespace followed by the operation's path, the
// answer under "outputXML".
#include "nfse/provider/abrasf/NFSeProviderABRASFv1.h"
#include "nfse/provider/abrasf/NFSeW_ABRASFv1.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

namespace nfse::provider::unidades {

struct TDescricaoUnidadeV1 {
  // Names, defaults, form, filter and the other client hooks, as a version 2 unit gives them (its
  // version 2 writer hooks are not used).
  TDescricaoUnidade Unidade;
  // The writer's values, set after the layout's and the municipality's parameters, so that a unit's own
  // DivAliq100 or FormatoItemListaServico holds whatever the parameters say.
  void (*AjustarEscritor)(TNFSeW_ABRASFv1& Escritor) = nullptr;
  // The cancellation answer without its Confirmacao level.
  bool CancelamentoSemConfirmacao = false;  // The writer's values that depend on the note it writes, set after the others.
  void (*AjustarEscritorPelaNota)(TNFSeW_ABRASFv1& Escritor, const TNFSe& Nota) = nullptr;
  // The construction-work group's element in the RPS written and in the notes read; the layout's when null.
  const char* GrupoConstrucaoCivil = nullptr;
  // A system that takes its messages in another namespace form than its schemas have them builds them in
  // its own, so that the signatures cover what is sent; this turns a request into the schemas' form
  // (ParaEsquema) for the validation and back.
  void (*FormaDoEsquema)(std::string& Xml, bool ParaEsquema) = nullptr;
};

// The six version 1 operations in the plain form.
const TFormaEnvio& FormaAbrasfV1Plana();

// The root element of the operation's version 1 request; empty for an operation outside the six.
std::string_view RaizDoPedidoV1(TMetodo Metodo);

class TProvedorDeclarativoAbrasfV1 : public TNFSeProviderABRASFv1 {
 public:
  TProvedorDeclarativoAbrasfV1(dfe::TMotorDFe* AOwner, const TDescricaoUnidadeV1& Descricao);
  const TDescricaoUnidadeV1& Descricao() const { return FDescricao; }
  const TEstadoUnidade& Estado() const { return FEstado; }
  // The configured environment code (1 production, else test).
  int Ambiente();

 protected:
  void DefinirPadroes() override;
  // The unit's rewrite of a request once it is validated, as the system takes it.
  void ValidarXmlContraSchema(TNFSeWebserviceResponse& Response, TMetodo AMetodo) override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;

 private:
  const TDescricaoUnidadeV1& FDescricao;
  TEstadoUnidade FEstado;
};

// A version 1 unit that also generates notes at once, in the unitary mode the layout refuses: at most the
// generation's maximum of RPS, without a batch number check or a lower limit, their RPS (signed where the
// unit says so) handed to EmbrulharPedidoEmite; the answer's notes stored into the notes of their RPS.
class TProvedorComGeracaoAbrasfV1 : public TProvedorDeclarativoAbrasfV1 {
 public:
  using TProvedorDeclarativoAbrasfV1::TProvedorDeclarativoAbrasfV1;

 protected:
  // The modes whose request this provider builds itself and whose answer carries the notes.
  virtual bool GeraNoModo(TmodoEnvio Modo) const { return Modo == meUnitario; }
  void MontarPedidoEmite(TNFSeEmiteResponse& Response) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;

 private:
  void LerGeracao(dfe::TXmlNode* Raiz, TNFSeEmiteResponse& Response);
};

// The plain unit: the layout's settings, its plain form, the reply taken from the body as it comes.
extern const TDescricaoUnidadeV1 kAbrasfV1Plano;

// geNFe, for any version.
extern const TDescricaoUnidadeV1 kGeNFe;

// An answer's entities decoded, the text taken as the service's 8-bit code page where it is not valid
// UTF-8 (converted first, so that the decoded letters are not converted twice).
std::string DecodificadoEmUtf8(std::string Xml);

// The effective settings of a version 1 unit after its defaults, its client operations and its reply
// filter, as one text, for review.
std::string Retrato(TProvedorDeclarativoAbrasfV1& Provedor);

// The units of their own files, each registered into its manager row by RegistrarUnidadesV1.
extern const TDescricaoUnidadeV1 kCIGA;
void RegistrarCIGA();
extern const TDescricaoUnidadeV1 kBHISS;
void RegistrarBHISS();
extern const TDescricaoUnidadeV1 kDBSeller;
extern const TDescricaoUnidadeV1 kContass;
void RegistrarDBSeller();
extern const TDescricaoUnidadeV1 kFISSLex;
void RegistrarFISSLex();
extern const TDescricaoUnidadeV1 kGovBr;
void RegistrarGovBr();
extern const TDescricaoUnidadeV1 kHorus;
void RegistrarHorus();
extern const TDescricaoUnidadeV1 kISSCuritiba;
void RegistrarISSCuritiba();
extern const TDescricaoUnidadeV1 kISSIntel;
void RegistrarISSIntel();
extern const TDescricaoUnidadeV1 kISSNatal;
void RegistrarISSNatal();
extern const TDescricaoUnidadeV1 kISSRecife;
extern const TDescricaoUnidadeV1 kISSRio;
void RegistrarISSRecifeERio();
extern const TDescricaoUnidadeV1 kISSSalvador;
void RegistrarISSSalvador();
extern const TDescricaoUnidadeV1 kLexsom;
void RegistrarLexsom();
extern const TDescricaoUnidadeV1 kMetropolisWeb;
void RegistrarMetropolisWeb();
extern const TDescricaoUnidadeV1 kThema;
void RegistrarThema();
extern const TDescricaoUnidadeV1 kSpeedGov;
void RegistrarSpeedGov();
extern const TDescricaoUnidadeV1 kTinus;
extern const TDescricaoUnidadeV1 kTinus102;
void RegistrarTinus();
extern const TDescricaoUnidadeV1 kDSF;
void RegistrarDSF();
extern const TDescricaoUnidadeV1 kAbaco;
extern const TDescricaoUnidadeV1 kAbaco101;
void RegistrarAbaco();
extern const TDescricaoUnidadeV1 kSilTecnologia;
void RegistrarSilTecnologia();
extern const TDescricaoUnidadeV1 kTiplan;
void RegistrarTiplan();
extern const TDescricaoUnidadeV1 kSimplISS;
void RegistrarSimplISS();
extern const TDescricaoUnidadeV1 kBetha;
void RegistrarBetha();
extern const TDescricaoUnidadeV1 kPronim;
void RegistrarPronim();
extern const TDescricaoUnidadeV1 kPublica;
void RegistrarPublica();
extern const TDescricaoUnidadeV1 kISSNet;
void RegistrarISSNet();
extern const TDescricaoUnidadeV1 kWebISS;
void RegistrarWebISS();
extern const TDescricaoUnidadeV1 kISSSJP;
void RegistrarISSSJP();
extern const TDescricaoUnidadeV1 kISSFortaleza;
void RegistrarISSFortaleza();
extern const TDescricaoUnidadeV1 kNFSeBrasil;
void RegistrarNFSeBrasil();

// Hooks the version 1 units described here into the provider manager's rows.
void RegistrarUnidadesV1();

}  // namespace nfse::provider::unidades
