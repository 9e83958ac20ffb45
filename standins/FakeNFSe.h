#pragma once
// A municipality's NFS-e web service on loopback HTTPS, for tests and scripts/run: routes by path, a client
// certificate of a trusted issuer required on the routes whose personality says so, every request recorded
// as it arrived. A personality is a small INI file: one section per route with its transport style, its
// scripted outcome and the reply template, whose "{protocolo}", "{numero}" and "{codigoVerificacao}" the
// fake fills with numbers of its own; what stands between "{gzipB64}" and "{/gzipB64}" goes out gzip-
// compressed in Base64.

#include "standins/Fakes.h"

#include <memory>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class FakeNFSe : public HttpFake {
 public:
  // PEM files of the server's certificate and key and of the issuers accepted for client certificates.
  // A client certificate is asked for on every connection; one of another issuer ends the handshake.
  FakeNFSe(const std::string& certFile, const std::string& keyFile, const std::string& clientCaFile);

  enum class Desfecho { Sucesso, Rejeicao, Falha500Soap11, FalhaSoap12, PaginaHtml, Vazio, TextoPuro, Demora };
  struct Rota {
    std::string caminho;  // "/webservice/prod"
    bool exigeCertificado = true;
    // soap11, soap12, post, rest, multipart: how the message is found in the request.
    std::string estilo = "soap11";
    Desfecho desfecho = Desfecho::Sucesso;
    std::string modelo;  // the reply's body before its placeholders are filled
    std::string contentType = "text/xml; charset=utf-8";
    int demoraMs = 0;    // Demora: how long the fake waits before it answers
    std::string codigo = "E4", mensagem = "Rejeitado";  // Rejeicao, and the faults
    // The match rule: a message holding the element named by a key answers that key's template instead.
    std::map<std::string, std::string> modeloPorElemento;
    // A scripted sequence for a message holding the element named by a key: each such request gets the
    // next template, the last one repeated ("seq.ConsultarSituacaoLoteRpsEnvio=sit-2.xml,sit-4.xml").
    std::map<std::string, std::vector<std::string>> sequenciaPorElemento;
    // A header the route requires (a bearer or key header of a REST service): 401 without it.
    std::string cabecalhoExigido;
    // The signed group the route checks ("InfDeclaracaoPrestacaoServico http://www.abrasf.org.br/nfse.xsd";
    // the roots of a service of several operations joined by "|", where a request under another root is not
    // checked),
    // with libxmlsec1 against the certificate the signature carries; a message that fails gets a SOAP 1.1
    // fault "E160 - Assinatura invalida".
    std::string assinado;
    // The element of the SOAP body that holds the message ("xml", "arg0", "Entrada"; several joined by "|",
    // the first found), as CDATA, escaped or as XML; empty: the data member of an "…CabecMsg"/"…DadosMsg" pair, else the body's CDATA, escaped
    // document or single element.
    std::string elemento;
    // The WS-Security UsernameToken the route requires in clear text (PasswordText); an envelope whose
    // header lacks it, carries another type or other credentials gets a SOAP 1.1 fault.
    bool exigeWsseTexto = false;
    std::string wsseUsuario, wsseSenha;
    // With the token above: a nonce and a creation time, and the token's identifier "UsernameToken-" +
    // Base64 of the SHA-1 of nonce + created + password, recomputed here.
    bool exigeWsseDigesto = false;
    // The route is an ABRASF version 2 service that keeps its batches and notes (ServicoAbrasf2) instead of
    // answering a template: the reply document goes under "outputXML" to an escaped or CDATA pair and under
    // "return" to a single element, escaped, (embrulho "cdata") in a CDATA section or (embrulho "marcacao")
    // as markup.
    bool abrasf2 = false;
    std::string embrulho = "escapado";
    // The element the reply document goes under when the route names one ("retorno"); "{operacao}Result",
    // the operation's name followed by "Result".
    std::string tagRetorno;
    std::vector<std::string> exigeAssinado;  // the groups it wants signed ("LoteRps InfPedidoCancelamento")
    // The OutrasInformacoes its version 2 notes carry ("outras"), {numero} and {codigo} standing for the
    // note's number and verification code: where a municipality prints the page of the note.
    std::string outrasInformacoes;
    int processaNa = 2;  // the batch query at which its batches are processed ("processa")
    // The route is the national NFS-e REST service (ServicoNacional) under its path and every path below it,
    // checking what it receives against the schemas of the folder `esquemas`.
    bool nacional = false;
    std::string esquemas;
    // The national service's parameters of the IBS and the CBS: the file of its rates ("aliquotas", in the
    // format of data/aliquotas-ibscbs.csv) and a government purchase's reducer in percent ("redutor").
    std::string aliquotas;
    std::string redutor;
    // The HTTP status of a template answer (a service answering its error page with a 500).
    int status = 200;
    // Text changes made to the ABRASF reply document of an ABRASF route, each "from|to" ("troca" keys, in
    // order), where a system's answers depart from the layout's shape.
    std::vector<std::pair<std::string, std::string>> trocas;
    // A message that travels as the markup content of a system's own element, with the ABRASF request
    // element taken off: by that element's local name, the request root it stands for ("raiz.<Element>").
    std::map<std::string, std::string> raizPorElemento;
    // The ABRASF reply document straight under the operation's response element with its root renamed
    // ("raizRenomeada"): "minusculas", its name in lower case but the first letter; "resultado", the
    // operation's name followed by "Result"; "mesma", its own name.
    std::string raizRenomeada;
    // The message is the markup inside the body's operation element ("mensagemNaOperacao").
    bool mensagemNaOperacao = false;
    // A message whose root comes as "Arg" is the request of its operation element ("raizArg").
    bool raizArg = false;
    // The batch's receipt written as a date alone, day first ("dataRecebimento=DD/MM/YYYY").
    bool recebimentoSoData = false;
    // The message is read in the envelope's namespace scope: the prefixes the envelope declares are declared
    // on the message's root too, as a service's parser sees them ("nsDoEnvelope").
    bool nsDoEnvelope = false;
    // Texts the request's body must carry, by element local name, after its entities are decoded (a user
    // and password sent beside the message, "exige.P2=s3nh<"); a request without them gets a SOAP 1.1 fault.
    std::map<std::string, std::string> exigeTexto;
    // The signature is checked where the signed group stands in the envelope received, not in the message
    // taken out of it ("assinaturaNoEnvelope"): for a request element that holds a root's children.
    bool assinaturaNoEnvelope = false;
    // The route is IPM's own service (ServicoIPM) with its credentials ("ipm" basico or formulario,
    // "usuario", "senha"), checking the notes it receives against the schema file `esquemas`.
    std::string ipm, usuario, senha;
    // The route is EL's session service (ServicoEL): "usuario" is the issuer's CNPJ, `esquemas` the
    // layout's schema file.
    bool el = false;
    // PublicSoft's token service ("token.chaves", the accepted access keys separated by ","): a GerarToken
    // call naming one of them in its header token gets a bearer token; every other call must carry a token
    // issued here, else a SOAP 1.1 fault. The header token each request carried is kept as "token".
    std::string tokenChaves;
    // The route is Infisc's own service (ServicoInfisc) of layout version "infisc" (1.00 or 1.01, which
    // signs): "usuario" is the issuer's CNPJ, `esquemas` the version's schema file; "infiscEscapado" sends
    // the answers escaped inside the operation's response element.
    std::string infisc;
    bool infiscEscapado = false;
    // The route is Equiplano's service (ServicoEquiplano) for the entity code given ("equiplano"), its
    // "usuario" the issuer's CNPJ and `esquemas` the folder of the layout's schemas.
    std::string equiplano;
    // The route is the WebFisco family's service (ServicoWebFisco): "usuario" and "senha" its login,
    // `esquemas` the folder of the record's schema.
    bool webfisco = false;
    // The issuer's credentials a Sigep service reads from the "credenciais" element first in the message
    // ("credenciais.usuario", "credenciais.senha"): other ones get a SOAP 1.1 fault; the element is taken
    // apart before the signatures of the ABRASF message are checked.
    std::string credenciaisUsuario, credenciaisSenha;
    // The route is GeisWeb's service (ServicoGeisWeb) under the URN given ("geisweb"), "usuario" the issuer's
    // CNPJ and `esquemas` the folder of the batch's schema.
    std::string geisweb;
    // The route is a path of the Giap and Intertec service (ServicoGiap) named by the value ("giap"): the
    // routes of one name share their notes; "usuario" the municipal registration, "senha" the authorisation
    // key, `esquemas` the folder of the layout's schema.
    std::string giap;
    // The route is ISSBarueri's service (ServicoISSBarueri), "usuario" the municipal registration; a scripted
    // rejection appends the codes of "mensagem" to the returned file's detail records.
    bool issbarueri = false;
    // The route is Governa's service (ServicoGoverna): "usuario" the registration's digits, "senha" the access
    // key, `esquemas` the folder of the batch's schema.
    bool governa = false;
    // The route is ISSCambe's service (ServicoISSCambe): "usuario", "senha" and "cnpj" the login its SOAP header
    // must carry.
    bool isscambe = false;
    std::string cnpj;
    // The route is NFSeBrasil's service (ServicoNFSeBrasil) for the municipality code given ("nfsebrasil"),
    // "usuario" the provider's CNPJ and "senha" its access key.
    std::string nfsebrasil;
    // The route is SmarAPD's older service (ServicoSmarAPD): "usuario" and "senha" the web-service user's,
    // `esquemas` the batch's schema file.
    bool smarapd = false;
    // The route is RLZ's older service (ServicoRLZ): "usuario" the issuer's CNPJ, "senha" its access key,
    // `esquemas` the note's schema file; a rejection answers with "codigo" and "mensagem".
    bool rlz = false;
    // The route is Agili's service (ServicoAgili): "usuario" the municipality's CNPJ, "senha" the issuer's
    // access key, `esquemas` the layout's schema file; a rejection answers the emission with "codigo" and "mensagem".
    bool agili = false;
    // The route is AssessorPublico's service (ServicoAssessorPublico): "usuario" and "senha" the user's,
    // `esquemas` the layout's schema file.
    bool assessor = false;
    // The route is eGoverneISS's service (ServicoeGoverneISS): "usuario" the access key it accepts,
    // `esquemas` the folder of its contract's schemas.
    bool egoverneiss = false;
    // The route is CTAConsult's service (ServicoCTAConsult) of that name, shared by the routes naming it:
    // "usuario" the token it accepts, `esquemas` the folder of its schemas.
    std::string ctaconsult;
    // The route is CTA's service (ServicoCTA): "usuario" the taxpayer's CNPJ, "senha" its access key,
    // `esquemas` the folder of the layout's schema; "ctaTexto" answers a batch with a plain sentence.
    bool cta = false, ctaTexto = false;
    // The route is ISSLencois's service (ServicoISSLencois): "usuario" the issuer's municipal registration,
    // "senha" its password, `esquemas` the folder of the layout's two schemas.
    bool isslencois = false;
    // The route is Prescon's service (ServicoPrescon) of that name: its SOAP operations by POST, its
    // NFS-e XML by GET, on every route of the same name; "usuario" the municipal
    // registration and "senha" the password its token call takes.
    std::string prescon;
    // The route is Siappa's service (ServicoSiappa): "usuario" the sequential registration, "senha" the
    // password, "siappa" the issuer's CNPJ (digits), `esquemas` the folder of the note's schema.
    std::string siappa;
    // The route is SigISS's service (ServicoSigISS) answering to the action text "sigiss": "usuario" the
    // issuer's ccm, "senha" its password, "cnpj.sigiss" its CNPJ, `esquemas` the folder of the notes' schemas.
    std::string sigiss, sigissCnpj;
    // The route is Simple's service (ServicoSimple) for the municipal registration given ("simple"),
    // "usuario" and "senha" its login, `esquemas` the folder of the note's schema.
    std::string simple;
    // The route is ISSSaoPaulo's service (ServicoISSSaoPaulo): the value the certificate file (beside the
    // personality) whose key signs the RPS; "situacao" the batch information's Sucesso text ("true");
    // `esquemas` the folder of its requests' schemas.
    std::string isssaopaulo;
    std::string situacao = "true";
    // The route is SoftPlan's service (ServicoSoftPlan) answering every path below its base address:
    // "usuario" and "senha" the grant's, "softplan" the client's id, "segredo.softplan" its secret,
    // "im.softplan" the issuer's municipal registration, `esquemas` the folder of its schemas.
    std::string softplan, softplanSegredo, softplanIM;
    // The route is Conam's service of one municipality (ServicoConam): "usuario" and "senha" the login it
    // accepts, `esquemas` the folder of the layout's schema.
    bool conam = false;
    // The route is SigISSWeb's service (ServicoSigISSWeb) answering every path below its base address:
    // "usuario" the login's digits, "senha" its password, `esquemas` the folder of the note's schema.
    bool sigissweb = false;
    // The route is ISSDSF's (or Siat's) service (ServicoISSDSF): the value the SOAP namespace its operations
    // must come in, `esquemas` the folder of the layout's schemas.
    std::string issdsf;
    // Every call carries the Basic authorization of the route's "usuario" and "senha" ("basico=1").
    bool exigeBasico = false;
    // Conam's batches of the route stay in processing ("processamento.conam"): status "2", no notes listed.
    bool conamEmProcessamento = false;
    // The provider the route stands for ("provedor"), by whose published schemas its requests are judged
    // (see esquemasDosProvedores); a route of a system's own service stands for that system by default.
    std::string provedor;
  };
  void serve(Rota rota);
  // Reads the personality's routes ("[/path]" sections with estilo, desfecho, certificado, contentType,
  // demoraMs, codigo, mensagem, cabecalho, assinado, elemento, wsse.usuario, wsse.senha, wsse.digesto, abrasf,
  // embrulho, assinar, nacional, esquemas (a folder beside the personality or absolute), aliquotas (a file, the
  // same), redutor, status, troca, raiz.<Element>, raizRenomeada, mensagemNaOperacao, raizArg, dataRecebimento, nsDoEnvelope, exige.<Element>, modelo, "se.<Element>"
  // and "seq.<Element>",
  // the last three files beside the personality); false with the reason in `erro`.
  bool carregaPersonalidade(const std::string& arquivo, std::string& erro);

  struct Pedido {
    std::string metodo, caminho, consulta;
    std::multimap<std::string, std::string> cabecalhos;  // names in lower case
    std::string corpo;  // empty for a multipart form: its parts are in campos
    bool comCertificado = false;
    // What the fake read of it: the SOAP action (header or content-type action), the message element
    // as found, and the fields of a JSON or multipart form (usuario, senha, xml, login, f1...); the
    // header message of a SOAP pair as "cabecalho"; a WS-Security nonce as "wsse.nonce"; a JSON member in gzip and Base64 ("dpsXmlGZipB64")
    // inflated, and the message when no "xml" member comes. A member of that kind that does not
    // inflate is answered with a 400.
    std::string acao, mensagem;
    std::map<std::string, std::string> campos;
    bool assinaturaValida = false;  // only for a route that checks one
  };
  std::vector<Pedido> pedidos() const;
  // The folder of the providers' shipped schemas, one folder a provider ("<pasta>/<provedor>/..."): the
  // message of every request on a route of a provider found there is judged by them (EsquemasDosProvedores.h)
  // and refused when they do not take it.
  void esquemasDosProvedores(const std::string& pasta);
  // A file of rates of the IBS and the CBS every national route takes before its own ("aliquotas"): the
  // installation's table, as scripts/run writes it; set before the personality is read.
  void aliquotasIbsCbs(const std::string& arquivo) { aliquotasIbsCbs_ = arquivo; }
  // Forgets the requests and starts every scripted sequence again.
  void esquece();

 private:
  void atende(const std::string& caminho, const void* req, void* res);
  // A system's service kept for a path (or a name), read under the lock; null when none was set up.
  template <class Mapa>
  typename Mapa::mapped_type Servico(const Mapa& mapa, const std::string& chave) const {
    std::lock_guard l(mutex_);
    const auto i = mapa.find(chave);
    return i == mapa.end() ? nullptr : i->second;
  }
  mutable std::mutex mutex_;
  std::string esquemasDosProvedores_;
  std::string aliquotasIbsCbs_;
  std::map<std::string, Rota> rotas_;
  std::vector<Pedido> pedidos_;
  int sequencia_ = 0;
  std::map<std::string, std::size_t> passos_;  // route + element: the next template of its sequence
  std::map<std::string, std::shared_ptr<class ServicoAbrasf2>> abrasf_;  // by route
  std::map<std::string, std::shared_ptr<class ServicoNacional>> nacional_;  // by route
  std::map<std::string, std::shared_ptr<class ServicoIPM>> ipm_;  // by route
  std::map<std::string, std::shared_ptr<class ServicoEL>> el_;  // by route
  std::shared_ptr<class TokensPublicSoft> tokensPublicSoft_;

 public:
  // The EL service of a route, for what it saw of its sessions; null for another route.
  std::shared_ptr<class ServicoEL> servicoEL(const std::string& caminho);

 private:
  std::map<std::string, std::shared_ptr<class ServicoInfisc>> infisc_;  // by route

 public:
  // The Infisc service of a route, for the requests it parsed; null for another route.
  std::shared_ptr<class ServicoInfisc> servicoInfisc(const std::string& caminho);
  // Equiplano's service of a route, for what it saw; null for another route.
  std::shared_ptr<class ServicoEquiplano> servicoEquiplano(const std::string& caminho);

 private:
  std::map<std::string, std::shared_ptr<class ServicoEquiplano>> equiplano_;  // by route

 public:
  // The WebFisco service of a route, for what it saw; null for another route.
  std::shared_ptr<class ServicoWebFisco> servicoWebFisco(const std::string& caminho);

 private:
  std::map<std::string, std::shared_ptr<class ServicoWebFisco>> webfisco_;  // by route

 public:
  // GeisWeb's service of a route, for what it saw; null for another route.
  std::shared_ptr<class ServicoGeisWeb> servicoGeisWeb(const std::string& caminho);

 private:
  std::map<std::string, std::shared_ptr<class ServicoGeisWeb>> geisweb_;  // by route

 public:
  // The Giap service of that name, for what it saw; null for another name.
  std::shared_ptr<class ServicoGiap> servicoGiap(const std::string& nome);

 private:
  std::map<std::string, std::shared_ptr<class ServicoGiap>> giap_;  // by name

 public:
  // ISSBarueri's service of a route, for what it saw; null for another route.
  std::shared_ptr<class ServicoISSBarueri> servicoISSBarueri(const std::string& caminho);

 private:
  std::map<std::string, std::shared_ptr<class ServicoISSBarueri>> issbarueri_;  // by route

 public:
  // Governa's service of a route, for what it saw; null for another route.
  std::shared_ptr<class ServicoGoverna> servicoGoverna(const std::string& caminho);

 private:
  std::map<std::string, std::shared_ptr<class ServicoGoverna>> governa_;  // by route

 public:
  // ISSCambe's service of a route, for what it saw; null for another route.
  std::shared_ptr<class ServicoISSCambe> servicoISSCambe(const std::string& caminho);

 private:
  std::map<std::string, std::shared_ptr<class ServicoISSCambe>> isscambe_;  // by route

 public:
  // NFSeBrasil's service of a route, for what it did; null for another route.
  std::shared_ptr<class ServicoNFSeBrasil> servicoNFSeBrasil(const std::string& caminho);

 private:
  std::map<std::string, std::shared_ptr<class ServicoNFSeBrasil>> nfsebrasil_;  // by route

 private:
  std::map<std::string, std::shared_ptr<class ServicoSmarAPD>> smarapd_;  // by route

 public:
  // The SmarAPD service of a route, for the messages it unescaped; null for another route.
  std::shared_ptr<class ServicoSmarAPD> servicoSmarAPD(const std::string& caminho);

 private:
  std::map<std::string, std::shared_ptr<class ServicoRLZ>> rlz_;  // by route

 public:
  // The RLZ service of a route, for the messages it unescaped; null for another route.
  std::shared_ptr<class ServicoRLZ> servicoRLZ(const std::string& caminho);

 private:
  std::map<std::string, std::shared_ptr<class ServicoAgili>> agili_;  // by route
  std::map<std::string, std::shared_ptr<class ServicoAssessorPublico>> assessor_;  // by route

 public:
  // The AssessorPublico service of a route, for the requests it unescaped; null for another route.
  std::shared_ptr<class ServicoAssessorPublico> servicoAssessorPublico(const std::string& caminho);

 public:
  // The eGoverneISS service of a route, for what it saw; null for another route.
  std::shared_ptr<class ServicoeGoverneISS> servicoeGoverneISS(const std::string& caminho);

 private:
  std::map<std::string, std::shared_ptr<class ServicoeGoverneISS>> egoverneiss_;  // by route

 public:
  // The CTAConsult service of that name, for what it saw; null for another name.
  std::shared_ptr<class ServicoCTAConsult> servicoCTAConsult(const std::string& nome);

 private:
  std::map<std::string, std::shared_ptr<class ServicoCTAConsult>> ctaconsult_;  // by name

 public:
  // The CTA service of a route, for what it saw; null for another route.
  std::shared_ptr<class ServicoCTA> servicoCTA(const std::string& caminho);

 private:
  std::map<std::string, std::shared_ptr<class ServicoCTA>> cta_;  // by route

 public:
  // The ISSLencois service of a route, for what it saw; null for another route.
  std::shared_ptr<class ServicoISSLencois> servicoISSLencois(const std::string& caminho);

 private:
  std::map<std::string, std::shared_ptr<class ServicoISSLencois>> isslencois_;  // by route

 public:
  // The Prescon service of that name, for what it saw; null for another name.
  std::shared_ptr<class ServicoPrescon> servicoPrescon(const std::string& nome);

 private:
  std::map<std::string, std::shared_ptr<class ServicoPrescon>> prescon_;  // by name

 public:
  // The Siappa service of a route, for what it saw; null for another route.
  std::shared_ptr<class ServicoSiappa> servicoSiappa(const std::string& caminho);

 private:
  std::map<std::string, std::shared_ptr<class ServicoSiappa>> siappa_;  // by route

 public:
  // The SigISS service of a route, for what it saw; null for another route.
  std::shared_ptr<class ServicoSigISS> servicoSigISS(const std::string& caminho);

 private:
  std::map<std::string, std::shared_ptr<class ServicoSigISS>> sigiss_;  // by route

 public:
  // The Simple service of a route, for what it saw; null for another route.
  std::shared_ptr<class ServicoSimple> servicoSimple(const std::string& caminho);

 private:
  std::map<std::string, std::shared_ptr<class ServicoSimple>> simple_;  // by route

 public:
  // ISSSaoPaulo's service of a route, for what it saw; null for another route.
  std::shared_ptr<class ServicoISSSaoPaulo> servicoISSSaoPaulo(const std::string& caminho);

 private:
  std::map<std::string, std::shared_ptr<class ServicoISSSaoPaulo>> isssaopaulo_;  // by route

 public:
  // SoftPlan's service of a route, for what it saw; null for another route.
  std::shared_ptr<class ServicoSoftPlan> servicoSoftPlan(const std::string& caminho);

 private:
  std::map<std::string, std::shared_ptr<class ServicoSoftPlan>> softplan_;  // by route

 public:
  // Conam's service of a route, for what it saw; null for another route.
  std::shared_ptr<class ServicoConam> servicoConam(const std::string& caminho);

 private:
  std::map<std::string, std::shared_ptr<class ServicoConam>> conam_;  // by route

 public:
  // SigISSWeb's service of a route, for what it saw; null for another route.
  std::shared_ptr<class ServicoSigISSWeb> servicoSigISSWeb(const std::string& caminho);

 private:
  std::map<std::string, std::shared_ptr<class ServicoSigISSWeb>> sigissweb_;  // by route

 public:
  // ISSDSF's service of a route, for what it saw; null for another route.
  std::shared_ptr<class ServicoISSDSF> servicoISSDSF(const std::string& caminho);

 private:
  std::map<std::string, std::shared_ptr<class ServicoISSDSF>> issdsf_;  // by route
};

}  // namespace qvfakes
