#pragma once
// A municipal unit of the provider engine as a constant description next to its few hooks: the settings it
// applies after its layout's defaults, how its client wraps each operation (body form, element, SOAPAction,
// response tags, envelope namespaces), the reply filter, and the writer's occurrence patch. The class names
// of the unit (provider, client, writer, reader) stay as names in the description, for logs and snapshots;
// a C++ type exists only where a unit has code of its own.
//
// State a unit reads from the municipality (SmarAPD's sub-version) lives in the provider object and is
// handed to the client it makes, so two components for two municipalities never share it.

#include "nfse/provider/abrasf/NFSeProviderABRASFv2.h"
#include "nfse/provider/abrasf/NFSeR_ABRASFv2.h"
#include "nfse/provider/abrasf/NFSeW_ABRASFv2.h"
#include "nfse/provider/abrasf/Unidades.h"
#include "nfse/provider/core/NFSeXWebservice.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nfse::provider::unidades {

// The ABRASF version 2 web services' namespace: envelopes declare it as "nfse", SOAPActions begin with it.
inline const std::string& NameSpaceAbrasfV2Ws() { return NameSpaceDoPapel("abrasf.v2.ws"); }

// The client methods of the transport, by name.
enum class TServicoWS : std::uint8_t {
#define QV_NFSE_SERVICO_ENUM(Nome) Nome,
  QV_NFSE_SERVICOS_WEBSERVICE(QV_NFSE_SERVICO_ENUM)
#undef QV_NFSE_SERVICO_ENUM
};
std::string_view NomeServicoWS(TServicoWS s);

// Escaped pair: nfseCabecMsg and nfseDadosMsg with "<" and ">" escaped. Xml em CDATA: one xml element (or
// the form's ElementoDados) holding the message as CDATA, no header. Mensagem escapada: the operation element holding one element (the
// form's ElementoDados, "xml" or "mensagemXML", or the operation's own; the message directly where neither
// names one) with the message escaped and no header; without a prefix the operation element declares the form's namespace as its default and the
// envelope declares none. The operation element carries the operation's NoElemento attributes, the data
// element may name attributes after its name, and what the unit's tail adds follows the message.
// Marcacao: the message as markup inside the operation element, followed by what the unit's tail adds.
// Direto: the message itself as the body, no operation element.
// Par em CDATA: the pair of the escaped form with header and message each in a CDATA section.
// Conteudo da raiz: the operation element holding the children of the message's root as markup.
// Par referenciado: the operation element empty but for a reference to the request element that follows it
// (the operation's Dados, id "1"), which holds the escaped pair and what the unit's tail adds.
// Rpc codificado: the operation element carries the SOAP encoding style and holds the message in the
// operation's Dados, escaped or in CDATA; an operation without Dados sends its element empty.
enum class TFormaCorpo : std::uint8_t {
  ParEscapado, XmlEmCData, MensagemEscapada, Marcacao, Direto, ParEmCData, ConteudoDaRaiz, ParReferenciado,
  RpcCodificado
};

// One wrapped operation: its element, the path after the web-service namespace in the SOAPAction (empty
// when the call sends none), and the reply element under the wrapper tag.
struct TOperacaoUnidade {
  TServicoWS Servico;
  std::string_view Elemento;
  std::string_view Acao;
  std::string_view Resposta;
  // An element between the wrapper tag and the reply element, where a service nests one more level.
  std::string_view Intermediaria = {};
  // The element holding the message in the escaped-message, CDATA and pair forms, where each operation names
  // its own.
  std::string_view Dados = {};
  // An element of the system's own around the request element, where it nests the call one level deeper.
  std::string_view Externo = {};
  // Namespace declarations (or, in the escaped-message form, attributes) the operation element carries, and
  // those of the envelope in place of the form's.
  std::string_view NoElemento = {};
  std::string_view NoEnvelope = {};
  // In the escaped-message form, this operation's message goes as markup inside its element, not escaped.
  bool DadosComoMarcacao = false;
  // This operation's answer is the body's content whole, with no response tag looked for.
  bool SemTags = false;
  // In the pair forms, this operation sends its message alone, without the header element.
  bool SemCabecalho = false;
  // In the RPC-encoded form, this operation's message goes in a CDATA section, not escaped; in the pair
  // forms, this operation's header and message each go in one.
  bool EmCData = false;
  // In the escaped-message form without a prefix, the namespace this operation's element declares as its
  // default, where the system keeps its operations in more than one.
  std::string_view NameSpace = {};
};

// The ten ABRASF v2 operations as the escaped pair under "outputXML", for a unit that changes a few rows.
const std::array<TOperacaoUnidade, 10>& OperacoesParEscapado();
// The same with each SOAPAction path the bare operation name, for a base that ends in its own separator.
const std::array<TOperacaoUnidade, 10>& OperacoesParEscapadoSemBarra();
// The same with the range query answered under the request's own name (ConsultarNfsePorFaixaResposta).
const std::array<TOperacaoUnidade, 10>& OperacoesParEscapadoFaixaPorNome();

struct TFormaEnvio {
  TFormaCorpo Forma;
  // "outputXML", "return"; empty, each answer comes in an element of its operation's own: the operation's
  // intermediate element where it names one, else the operation's name followed by "Result".
  std::string_view TagRetorno;
  std::span<const TOperacaoUnidade> Operacoes;
  // The prefix the request elements and the envelope's declaration of the web-service namespace use; the
  // operations' elements are written with "nfse" and take this one in its place.
  std::string_view Prefixo = "nfse";
  // A system with its own web-service namespace and SOAPAction base in each environment; empty, the ABRASF
  // v2 web-service namespace serves as both. The SOAPAction is the base followed by the operation's path.
  struct TPorAmbiente {
    std::string_view Producao, Homologacao;
  };
  TPorAmbiente NameSpace{}, BaseAcao{};
  // The prefix of the header and data elements of the escaped pair ("nfs:"), none in the plain form.
  std::string_view PrefixoPar{};
  // A system whose namespace and SOAPAction base the municipality registry gives per environment, read at
  // each call from the provider's settings of the configured environment, in place of the two above.
  bool DoCadastro = false;
  // With DoCadastro, a SOAPAction base that is the registry's namespace followed by "#".
  bool AcaoNoNameSpace = false;
  // The element holding the message in the escaped-message form ("mensagemXML").
  std::string_view ElementoDados{};
  // The namespace and SOAPAction base are both the SoapAction of the municipality's registry set for the
  // environment, in place of the static two (DoCadastro takes them apart).
  bool BaseDoRegistro = false;
  // Without a prefix, the envelope declares the web-service namespace as its default one.
  bool NameSpacePadraoNoEnvelope = false;
  // The SOAP 1.2 transport ("application/soap+xml", the action in the content type).
  bool Soap12 = false;
  // Each request element declares the web-service namespace under the form's prefix; the envelope none.
  bool NameSpaceNoElemento = false;
  // The escaped pair without its header element: nfseDadosMsg alone.
  bool SemCabecalho = false;
  // The SOAPAction is the operation's path alone, without any base.
  bool AcaoSemBase = false;
  // The answer is read by the operation's reply element alone (after its intermediate one where it names
  // one), with no wrapper tag before it.
  bool SoResposta = false;
  // No response tag: the answer is the body's content whole.
  bool SemTags = false;
  // The escaped pair's header and message each in a CDATA section, unescaped.
  bool ParEmCData = false;
  // The namespace the pair's prefix (PrefixoPar without its colon) stands for, declared on the envelope after
  // the request elements' one; none when empty.
  TPorAmbiente NameSpacePar{};
  // An element of the system's own between the operation element and the pair ("parameters").
  std::string_view ElementoDoPar{};
  // The web-service namespace is the scheme and host of the call's address followed by the form's
  // namespace of the environment (a path), so that it follows the address the installation gives.
  bool NameSpaceNoEndereco = false;
  // In the markup and pair forms, the operation element declares the web-service namespace as its default one.
  bool NameSpacePadraoNoElemento = false;
  // The names of the escaped pair's header and data elements where the system has its own ("cabecalho" and
  // "xml", "header" and "parameters"); nfseCabecMsg and nfseDadosMsg when empty.
  std::string_view CabecalhoDoPar{}, DadosDoPar{};
  // The message over HTTP as the JSON object of the issuer's user and password ("application/json"),
  // not in a SOAP envelope; the action only names the call.
  bool Json = false;
  // What each SOAPAction ends with after the operation's path, by environment ("Homologacao").
  TPorAmbiente SufixoAcao{};
  // The pair's header and message as markup, neither escaped nor in CDATA.
  bool ParComoMarcacao = false;
  // With DoCadastro, a SOAPAction base that is the registry's SoapAction (its namespace where it gives none)
  // followed by "#".
  bool AcaoDoRegistroOuNameSpace = false;
  // The operations of the test environment, where the system gives them other elements and SOAPActions
  // than production's; those above serve both when empty.
  std::span<const TOperacaoUnidade> OperacoesHomologacao{};
  // In the markup form, the header goes before the message inside the operation element, as markup too.
  bool CabecalhoNaMarcacao = false;
  // With the description's call namespace, a SOAPAction base that is it followed by this ("action/").
  std::string_view AcaoAposNameSpace{};
};

// The operations the form calls in the environment (1 production, else test).
std::span<const TOperacaoUnidade> OperacoesDaForma(const TFormaEnvio& Forma, int Ambiente);

// The namespace and SOAPAction base the form uses in the environment (1 production, else test).
std::string_view NameSpaceDaForma(const TFormaEnvio& Forma, int Ambiente);
std::string_view BaseAcaoDaForma(const TFormaEnvio& Forma, int Ambiente);

// The operation's request element under the form's prefix.
std::string ElementoDaOperacao(const TFormaEnvio& Forma, const TOperacaoUnidade& Op);

enum class TPassoFiltro : std::uint8_t {
  RemoverCDATA, RemoverCaracteresDesnecessarios, DecodificarEntidades, RemoverDeclaracao, RemoverEspacosEntreTags,
  RemoverPrefixosDesnecessarios, RemoverDeclaracoesIguais, EscaparEComercial, Aparar
};
std::string_view NomePassoFiltro(TPassoFiltro p);
// The HTML character entities of an escaped reply decoded in one pass.
std::string DecodificarEntidades(std::string_view s);
// The first XML declaration found, wherever it is (a payload unwrapped from CDATA brings its own), and every
// copy of that same text.
std::string SemDeclaracoesIguais(std::string s);
// A reply carrying its document escaped (as the whole text, or as the whole text of the element that holds
// it, which stays around it) unescaped once, by the XML parser; a reply already in markup as it is.
// Decoding by hand instead would turn an escaped "&" of a value into a bare one, and an escaped "<" of a
// message into markup.
std::string DesescaparSeEscapado(const std::string& xml);

// What a unit reads from the municipality's parameters when its defaults run.
struct TEstadoUnidade {
  int SubVersao = 0;
};

struct TDescricaoUnidade {
  std::string_view Provedor, Cliente, Escritor, Leitor;
  void (*Padroes)(TNFSeXProvider& Provedor, TEstadoUnidade& Estado);
  // The body form and operations the client uses for this state.
  const TFormaEnvio& (*Forma)(const TEstadoUnidade& Estado);
  std::span<const TPassoFiltro> Filtro;
  void (*AjustarEscritor)(TNFSeW_ABRASFv2& Escritor) = nullptr;
  // The SOAP header every call carries, built at the call from the component's issuer; none when null.
  std::string (*CabecalhoSoap)(TMotorNFSeX& Componente) = nullptr;
  // The identifiers of the Rps element and of the declaration; the writer's own when null.
  std::string (*IdRps)(INFSeXProvider& Provedor, const TNFSe& Nota) = nullptr;
  std::string (*IdDeclaracao)(INFSeXProvider& Provedor, const TNFSe& Nota) = nullptr;
  // The first response tag, read at every call (from the municipality's parameters); the form's when null.
  std::string (*TagRetorno)(TMotorNFSeX& Componente) = nullptr;
  // The writer's values that follow the municipality's parameters, set after the occurrence patch.
  void (*AjustarEscritorPelosParametros)(TNFSeW_ABRASFv2& Escritor, const TNFSeXConfigParams& Params) = nullptr;
  // The cancellation request's identifier attribute and the signature's, as the provider's own operations
  // give them (a leading blank, or empty for none); the layout's when null.
  std::string (*IdCancelamento)(TNFSeXProvider& Provedor, const std::string& NumeroNFSe) = nullptr;
  std::string (*IdAssinatura)(TNFSeXProvider& Provedor, const std::string& Xml, const std::string& DocElemento,
                              const std::string& IdAttr) = nullptr;
  // A code the system sends as an alert whatever the layout would make of it.
  std::string_view CodigoAlerta{};
  // The unit's own last step of the reply filter, after the listed ones.
  std::string (*FiltroProprio)(std::string Xml) = nullptr;
  // How the dates of the answers read (receipt, emission, date and time).
  XmlBase::TTipoCampo FormatoDatasResposta = XmlBase::TTipoCampo::tcDatHor;
  // Rewrites the request once it has been signed and validated, as the system takes it (credentials it
  // wants beside the signed part, namespace declarations it refuses).
  void (*AposValidar)(TMotorNFSeX& Componente, TNFSeWebserviceResponse& Response, TMetodo Metodo) = nullptr;
  // Adds to a request, before it is signed, what the system wants inside it for the operation (the
  // issuer's credentials, which the signature then covers); an error it records stops the service
  // before anything is sent.
  void (*AntesDeAssinar)(TMotorNFSeX& Componente, TNFSeWebserviceResponse& Response, TMetodo Metodo) = nullptr;
  // The system's own way of reporting outcomes in an answer, in place of the layout's message lists.
  void (*ColetarMensagens)(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response) = nullptr;
  // What follows the message inside the operation element in the markup form (the user and password).
  std::string (*Cauda)(TMotorNFSeX& Componente) = nullptr;
  // Adjusts the emission's request values (the batch number) before the batch is built.
  void (*AntesDeMontarEmissao)(TNFSeEmiteResponse& Response) = nullptr;
  // The answer of the query by RPS names the note's RPS directly under InfNfse, not in its declaration; a
  // cancelled note whose confirmation is missing is not stored, and no substitution is read.
  bool RpsSobInfNfse = false;
  // The folder of the schemas made from the layout's one (the municipality's own, by environment); the
  // layout's when null.
  std::string (*PastaEsquemas)(TNFSeXProvider& Provedor, const std::string& Pasta) = nullptr;
  // The tax situation codes the system's answers read with, where they are not the layout's (writing keeps
  // the layout's); a code outside them reads as the first row's value, not recognised.
  std::span<const TCodigo<TnfseSituacaoTributaria>> SituacaoTributariaLida{};
  // A unitary issue and the query by RPS are answered with InformacoesNfse (number, series, verification
  // code, link in Base64) in place of the note; no note is stored from them.
  bool InformacoesNfse = false;
  // An answer without markup (a bare text, an error page) is read as one message of that text.
  bool TextoComoMensagem = false;
  // The RPS carries the note's hotel rooms as Quartos at the end of its declaration.
  bool Quartos = false;
  // An HTML page in place of the SOAP answer is read as one returned message with an empty code: the text
  // of its `<div class="error">` (of the whole page where it has none).
  bool PaginaHtmlComoMensagem = false;
  // An answer with an HTTP error status reaches the reply filter unexamined: no SOAP fault is looked for.
  bool SemFalhaSoapHttp = false;
  // The web-service namespace read at each call from the municipality's settings (a parameter of its
  // registry entry), in place of the form's; with the form's AcaoNoNameSpace the SOAPAction base is it
  // followed by "#".
  std::string (*NameSpaceDaChamada)(TMotorNFSeX& Componente, int Ambiente) = nullptr;
  // The unit's own writer, where its layout writes groups the layout has not; the described one when null.
  std::unique_ptr<TNFSeW_ABRASFv2> (*NovoEscritor)(INFSeXProvider& Provedor, TNFSe& Nota) = nullptr;
  // The unit's own provider, where it wraps or reads requests its own way (a type derived from the
  // described one, made from this same description); the described one when null.
  INFSeXProviderRef (*NovoProvedor)(dfe::TMotorDFe& Dono, const TDescricaoUnidade& Descricao) = nullptr;
  // The unit's own reader, where its layout reads groups the layout has not; the described one when null.
  std::unique_ptr<TNFSeR_ABRASFv2> (*NovoLeitor)(INFSeXProvider& Provedor, TNFSe& Nota) = nullptr;
  // In the test sending mode the message goes in the single form, its element holding the RPS as they
  // came, without the batch the layout builds for that mode.
  bool TesteSemLote = false;
  // A system that takes its messages without the namespace declaration its schemas have builds them so,
  // so that the signatures cover what is sent; this turns a request into the schemas' form (ParaEsquema)
  // for the validation and back.
  void (*FormaDoEsquema)(std::string& Xml, bool ParaEsquema) = nullptr;
  // The system's own HTTP headers on every call, set after the transport's (its authorization).
  void (*CabecalhosHttp)(TMotorNFSeX& Componente, std::vector<std::string>& Header) = nullptr;
  // The SOAPAction base read at each call from the municipality's settings (its parameters), in place of the
  // form's; the operation's path follows it.
  std::string (*BaseAcaoDaChamada)(TMotorNFSeX& Componente, int Ambiente) = nullptr;
};

// A request built without a default namespace given the declaration on its root for the schema
// (ParaEsquema), or every copy of that declaration taken off again.
void NameSpaceSoNoEsquema(std::string& Xml, bool ParaEsquema, const std::string& NameSpace);

// The message list an HTML error page stands for, under a root "a" that the client hands on whole.
std::string MensagemDaPaginaHtml(std::string_view Pagina);

// The client of a described unit on its SOAP flavour (1.1, or 1.2 where its form says so): the operations
// of its form, every other one not offered.
template <class Sabor>
class TClienteDeclarativoEm : public Sabor {
 public:
  TClienteDeclarativoEm(TMotorNFSeX& AOwner, TMetodo AMetodo, std::string AURL, const TDescricaoUnidade& Descricao,
                        const TFormaEnvio& Forma, std::string AMimeType = "text/xml");

#define QV_NFSE_SERVICO_DECL(Nome) std::string Nome(const std::string& ACabecalho, const std::string& AMSG) override;
  QV_NFSE_SERVICOS_WEBSERVICE(QV_NFSE_SERVICO_DECL)
#undef QV_NFSE_SERVICO_DECL

  // The body the operation sends, as Executar gets it.
  std::string Corpo(const TOperacaoUnidade& Op, const std::string& ACabecalho, const std::string& AMSG) const;

 protected:
  std::string TratarXmlRetornado(const std::string& aXML) override;
  void LevantarExcecaoHttp() override;
  void IncluirCabecalhoAutorizacao(std::vector<std::string>& Header) override;
  using Sabor::FPConfiguracoes;
  using Sabor::FPDFeOwner;
  using Sabor::FPMsgOrig;

 private:
  std::vector<std::string> Tags(const TOperacaoUnidade& Op) const;
  std::string NameSpace(int Ambiente) const;
  std::string BaseAcao(int Ambiente) const;
  std::vector<std::string> DeclaracoesDoEnvelope(int Ambiente) const;
  std::string Chamar(TServicoWS Servico, const std::string& ACabecalho, const std::string& AMSG);
  const TDescricaoUnidade& FDescricao;
  const TFormaEnvio& FForma;
};
using TClienteDeclarativo = TClienteDeclarativoEm<TNFSeXWebserviceSoap11>;
extern template class TClienteDeclarativoEm<TNFSeXWebserviceSoap11>;
extern template class TClienteDeclarativoEm<TNFSeXWebserviceSoap12>;
extern template class TClienteDeclarativoEm<TNFSeXWebserviceRest2>;

// A described unit on the ABRASF v2 layout.
class TProvedorDeclarativoAbrasfV2 : public TNFSeProviderABRASFv2 {
 public:
  TProvedorDeclarativoAbrasfV2(dfe::TMotorDFe* AOwner, const TDescricaoUnidade& Descricao);
  const TDescricaoUnidade& Descricao() const { return FDescricao; }
  const TEstadoUnidade& Estado() const { return FEstado; }
  // For a unit's hooks, the engine's errors by code.
  using TNFSeProviderABRASFv2::AdicionarErro;
  // The configured environment code (1 production, else test).
  int Ambiente();
  std::string GerarIdCancelamento(const std::string& CNPJ, const std::string& IM, const std::string& NumeroNFSe) override;
  std::string GerarIdAssinatura(const std::string& aXml, const std::string& DocElemento,
                                const std::string& IdAttr) override;
  bool CodigoEhAlerta(const std::string& Codigo, const std::string& Mensagem) override;
  bool CodigoEhErro(const std::string& Codigo, const std::string& Mensagem) override;
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override;
  std::string GetSchemaPath() override;
  TnfseSituacaoTributaria StrToSituacaoTributaria(bool& Ok, const std::string& s) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;

 protected:
  void DefinirPadroes() override;
  // A service the unit's form does not carry stops here with "X001", before any client or connection.
  void ValidarXmlContraSchema(TNFSeWebserviceResponse& Response, TMetodo AMetodo) override;
  void MontarPedidoEmite(TNFSeEmiteResponse& Response) override;
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) override;
  void AssinarPedidoEmite(TNFSeEmiteResponse& Response) override;
  void AssinarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
  void AssinarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  void AssinarPedidoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;
  void AssinarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void AssinarPedidoSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) override;
  void LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;

 private:
  const TDescricaoUnidade& FDescricao;
  TEstadoUnidade FEstado;
};

// The ten ABRASF v2 operations as the escaped pair under "outputXML", for units that wrap them plainly.
const TFormaEnvio& FormaAbrasfV2ParEscapado();

// A unit's data version, with the header rebuilt to carry it.
void Versao(TNFSeXProvider& Provedor, const char* Versao);
// The RPS (alone, in a batch and in a substitution), the batch and the cancellation signed.
void AssinarRpsLoteECancelamento(TConfigAssinar& Assinar);

// The units built so far.
extern const TDescricaoUnidade kADPM203;
extern const TDescricaoUnidade kAEG202;
extern const TDescricaoUnidade kAdm201;
extern const TDescricaoUnidade kCitta203;
extern const TDescricaoUnidade kDeISS203;
extern const TDescricaoUnidade kDesenvolve203;
extern const TDescricaoUnidade kDigifred200;
extern const TDescricaoUnidade kElmar202;
extern const TDescricaoUnidade kEtherium203;
extern const TDescricaoUnidade kEtherium204;
extern const TDescricaoUnidade kFiorilli200;
extern const TDescricaoUnidade kFisco203;
extern const TDescricaoUnidade kGiss204;
extern const TDescricaoUnidade keReceita202;
extern const TDescricaoUnidade kGestaoISS202;
extern const TDescricaoUnidade kGovDigital200;
extern const TDescricaoUnidade kGovDigital201;
extern const TDescricaoUnidade kISSCamacari201;
extern const TDescricaoUnidade kFuturize202;
extern const TDescricaoUnidade kSmarAPD203;
extern const TDescricaoUnidade kSmarAPD204;
extern const TDescricaoUnidade kSaatri201;
extern const TDescricaoUnidade kSaatri203;
extern const TDescricaoUnidade kSSInformatica203;
extern const TDescricaoUnidade kSH3200;
extern const TDescricaoUnidade kSisPMJP202;
extern const TDescricaoUnidade kVirtual202;
extern const TDescricaoUnidade kPRODAUB204;
extern const TDescricaoUnidade kISSLegal203;
extern const TDescricaoUnidade kISSPortoVelho200;
extern const TDescricaoUnidade kISSVitoria200;
extern const TDescricaoUnidade kISSe201;
extern const TDescricaoUnidade kSysISS202;
extern const TDescricaoUnidade kCoplan201;
extern const TDescricaoUnidade kABase201;
extern const TDescricaoUnidade kActcon201;
extern const TDescricaoUnidade kActcon202;
extern const TDescricaoUnidade kAsten202;
extern const TDescricaoUnidade kiiBrasil204;
extern const TDescricaoUnidade kIsaneto203;
extern const TDescricaoUnidade kfintelISS200;
extern const TDescricaoUnidade kfintelISS202;
extern const TDescricaoUnidade kEloTech203;
extern const TDescricaoUnidade kDataSmart202;
extern const TDescricaoUnidade kCenti202;
extern const TDescricaoUnidade kISSDigital200;
extern const TDescricaoUnidade kISSNet204;
extern const TDescricaoUnidade kISSGoiania200;
// The UF and name that ISSGoiania's file beside the program ("CidadesISSGoiania.txt", one "code;name;UF" a
// line) gives the system's municipality code, compared without its first digit; the name empty when the
// file or the code is missing, the UF then untouched.
void BuscarMunicipioNoArquivoISSGoiania(const std::string& Codigo, std::string& UF, std::string& Nome);
extern const TDescricaoUnidade kISSJoinville204;
extern const TDescricaoUnidade kLink3200;
extern const TDescricaoUnidade kMitra200;
extern const TDescricaoUnidade kMegaSoft200;
extern const TDescricaoUnidade kTributus204;
extern const TDescricaoUnidade kTiplan203;
extern const TDescricaoUnidade kBetha202;
extern const TDescricaoUnidade kDSF200;
extern const TDescricaoUnidade kDSF203;
extern const TDescricaoUnidade kAbaco204;
extern const TDescricaoUnidade kDBSeller204;
extern const TDescricaoUnidade kSilTecnologia203;
extern const TDescricaoUnidade kSimplISS203;
extern const TDescricaoUnidade kWebISS202;
extern const TDescricaoUnidade kPublicSoft203;
extern const TDescricaoUnidade kPronim202;
extern const TDescricaoUnidade kPronim203;
extern const TDescricaoUnidade kTecnos201;
// The year Tecnos's batch identifiers carry: the clock's, or one a test fixes.
extern int (*AnoDosLotesTecnos)();
extern const TDescricaoUnidade kSigCorp203;
extern const TDescricaoUnidade kSigCorp204;
extern const TDescricaoUnidade kSigep200;
extern const TDescricaoUnidade kRLZ203;
extern const TDescricaoUnidade kEL204;
extern const TDescricaoUnidade kTcheInfo204;
extern const TDescricaoUnidade kModernizacaoPublica202;
extern const TDescricaoUnidade kLibre204;
// The RPS's Id as "rps", its number's digits, its series and the provider's code of its type.
std::string IdRpsNumeroSerieTipo(INFSeXProvider& Provedor, const TNFSe& Nota);
extern const TDescricaoUnidade kSystemPro201;
extern const TDescricaoUnidade kSintese204;
extern const TDescricaoUnidade kSudoeste202;
extern const TDescricaoUnidade kSistemas4R200;
extern const TDescricaoUnidade kInfisc201;
extern const TDescricaoUnidade kInfisc203;
extern const TDescricaoUnidade kIPM204;
extern const TDescricaoUnidade kSiapSistemas203;
extern const TDescricaoUnidade kVersaTecnologia200;
extern const TDescricaoUnidade kVersaTecnologia201;
extern const TDescricaoUnidade kVersaTecnologia202;
extern const TDescricaoUnidade kProdata201;
extern const TDescricaoUnidade kSiapNet200;
extern const TDescricaoUnidade kNEAInformatica200;
extern const TDescricaoUnidade kSiam200;
extern const TDescricaoUnidade kNotaInteligente200;
extern const TDescricaoUnidade kSafeWeb200;

// A new provider of a described unit for the pair, as the manager's rows name them (Futurize for any
// version, SmarAPD for 2.03 and 2.04, Saatri for 2.01 and 2.03,
// SSInformatica, SH3, SisPMJP, Virtual, PRODAUB, ISSLegal, ISSPortoVelho, ISSVitoria, ISSe and SysISS for any version); an empty reference for any other pair.
INFSeXProviderRef CriarUnidade(dfe::TMotorDFe& AOwner, TnfseProvedor Provedor, TVersaoNFSe Versao);


// The effective settings of a provider after its defaults, its client operations and its reply filter, as
// one text (one line per value), for review.
std::string Retrato(TProvedorDeclarativoAbrasfV2& Provedor);
// The same for any provider made from a description, in its state and environment.
std::string RetratoDaUnidade(TNFSeXProvider& Provedor, const TDescricaoUnidade& Descricao,
                             const TEstadoUnidade& Estado, int Ambiente);

// The client of a described unit for the operation at the URL (the missing-URL text of the environment
// when there is none), on the SOAP flavour its form names.
std::unique_ptr<TNFSeXWebservice> NovoClienteDaUnidade(TMotorNFSeX& Componente, TMetodo Metodo,
                                                          const std::string& Url, int Ambiente,
                                                          const TDescricaoUnidade& Descricao,
                                                          const TFormaEnvio& Forma);

}  // namespace nfse::provider::unidades
