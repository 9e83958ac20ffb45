/*
 * Turns manifest data into generated, signed and checked text, and reads XML or INI back into
 * data. The writer and reader of a TManifesto share one document object, while its texts are kept
 * apart, so a change in the data reaches the text only when GerarXML or Assinar runs again.
 * Assinar sets the key and QR code, generates, signs, and makes the signed text the current one.
 * Validar and VerificarAssinatura use the signed tree while it matches the text, otherwise the
 * document cut out of the text. Settings come through the collection from its TMotorMDFe.
 */
#include "engines/mdfe/Manifestos.h"
#include "platform/text/Inteiro.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeConversao.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/Gerador.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/DFeSSLXmlSignClass.h"
#include "engines/mdfe/ConfiguracoesMDFe.h"
#include "engines/mdfe/MDFe.h"
#include "engines/mdfe/MDFeIni.h"
#include "engines/mdfe/MDFeR.h"
#include "engines/mdfe/MDFeW.h"
#include "engines/mdfe/MotorMDFe.h"
#include "engines/regras/RegrasNFe.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <ostream>

namespace mdfe {

using namespace dfeConversao;

namespace detail_manifestos {

// The break goes between lines, not after the last: "a" and "b" give "a\r\nb", and an empty list
// gives an empty string.
std::string Juntar(const std::vector<std::string>& linhas) {
  std::string r;
  for (const auto& l : linhas) {
    if (!r.empty()) r += "\r\n";
    r += l;
  }
  return r;
}

std::string Zeros(std::int64_t n, int tamanho) { return dfeAuxiliar::PreencherZeros(n, tamanho); }

}  // namespace detail_manifestos

using namespace detail_manifestos;

// The writer and reader are bound to *FMDFe, so the document must be built first. The member order
// in the class ensures that, and it must stay so.
TManifesto::TManifesto(TManifestos& Collection)
    : FColecao(Collection),
      FMDFe(std::make_unique<pmdfeMDFe::TMDFe>()),
      FMDFeW(std::make_unique<TMDFeW>(*FMDFe)),
      FMDFeR(std::make_unique<TMDFeR>(*FMDFe)) {
  TConfiguracoesMDFe& conf = Configuracoes();
  pmdfeMDFe::TMDFe& m = *FMDFe;
  // These values are copied once, at creation. A later change of version, environment or emission
  // type in the configuration does not reach a manifest that already exists through here; GerarXML
  // refreshes other settings only.
  m.Ide.verProc = "MotorMDFe";
  m.Ide.modelo = "58";
  m.infMDFe.versao = VersaoMDFeToDbl(conf.Geral().VersaoDF);
  m.Ide.tpAmb = conf.WebServices().Ambiente;
  m.Ide.tpEmis = conf.Geral().FormaEmissao;
}

// Defined here, where the document, writer and reader are complete types; the header only declares
// them, and unique_ptr needs the full type to delete.
TManifesto::~TManifesto() = default;

TMotorMDFe& TManifesto::Componente() const { return FColecao.MotorMDFe(); }
TConfiguracoesMDFe& TManifesto::Configuracoes() const { return Componente().Configuracoes(); }

const dfe::DfeKind& TManifesto::Kind() const { return dfe::MDFeKind; }
std::string TManifesto::IdDocumento() const { return FMDFe->infMDFe.Id; }
int TManifesto::cStat() const { return FMDFe->procMDFe.cStat; }
std::string TManifesto::Msg() const { return FMDFe->procMDFe.xMotivo; }
void TManifesto::Falhar(const std::string& mensagem) const { throw EMDFeException(mensagem); }

std::string TManifesto::GerarMDFeIni() { return iniMDFe::GerarIni(*FMDFe); }

// The XML is generated at once so that the text agrees with the data just read. Failures come as
// exceptions; a return is always true.
bool TManifesto::LerArqIni(const std::string& AIniString) {
  iniMDFe::LerIni(*FMDFe, AIniString, Configuracoes());
  GerarXML();
  return true;
}

std::string TManifestos::GerarIni() { return Count() == 0 ? std::string() : Items(0).GerarMDFeIni(); }

bool TManifestos::LoadFromIni(const std::string& AIniString) { return Add().LerArqIni(AIniString); }

std::string TManifesto::GerarXML() {
  TConfiguracoesMDFe& conf = Configuracoes();
  // Kept before writing, because the writer may give the document another Id and the file name
  // below depends on whether it did.
  const std::string idAnterior = FMDFe->infMDFe.Id;
  TGerador& g = FMDFeW->Gerador();
  // Copied on each generation, so a changed setting takes effect the next time the XML is written.
  g.Opcoes.FormatoAlerta = conf.Geral().FormatoAlerta();
  g.Opcoes.RetirarAcentos = conf.Geral().RetirarAcentos;
  g.Opcoes.RetirarEspacos = conf.Geral().RetirarEspacos;
  g.Opcoes.IdentarXML = conf.Geral().IdentarXML;
  FMDFeW->Opcoes().NormatizarMunicipios = conf.Arquivos().NormatizarMunicipios;
  FMDFeW->Opcoes().PathArquivoMunicipios = conf.Arquivos().PathArquivoMunicipios;
  FMDFeW->IdCSRT = conf.RespTec().IdCSRT;
  FMDFeW->CSRT = conf.RespTec().CSRT;
  // The time zone setting is not held by this manifest, so it is assigned again before the writer
  // runs.
  dfeAuxiliar::ObterTimeZoneConf().Assign(conf.WebServices().TimeZoneConf);
  FMDFeW->GerarXml();
  GuardarXML(g.ArquivoFormatoXML, FMDFeW->AssinaturaGerada());
  // A file name already chosen follows the new key but keeps its folder: with "/x/old.xml" the
  // name is worked out again inside "/x". Without a name there is nothing to correct, and an
  // unchanged Id leaves a name given by the caller alone.
  if (!FNomeArq.empty() && idAnterior != FMDFe->infMDFe.Id)
    FNomeArq = CalcularNomeArquivoCompleto("", std::filesystem::path(FNomeArq).parent_path().string());
  // Kept for FalharValidacao, which puts these alerts into its message.
  FAlertas = Juntar(g.ListaDeAlertas);
  return FXMLOriginal;
}

// The reader parses the text once and decodes values itself: decoding entities first would turn
// escaped text into markup.
bool TManifesto::LerXML(const std::string& AXML) {
  SetXMLOriginal(AXML);
  // The reader gets the stored text rather than the argument, so the data and FXMLOriginal come
  // from the same string.
  FMDFeR->Arquivo = FXMLOriginal;
  FMDFeR->LerXml();
  return true;
}

// The QR code holds only the key, the environment and (in contingency) a signature of the key,
// so it goes into the text before signing: the document is signed once and never rewritten.
void TManifesto::Assinar(bool gravar) {
  TMotorMDFe& comp = Componente();
  TDFeSSL& ssl = comp.SSL();
  pmdfeMDFe::TMDFe& m = *FMDFe;
  // A handler that signs itself still signs for this issuer: the certificate's CNPJ is checked first.
  ssl.ValidarCNPJCertificado(m.emit.CNPJCPF);

  // The old signature goes before anything else is written: the new text must not carry it, and if
  // a later step throws, no earlier signed tree remains to be taken for the current one.
  m.signature.Clear();
  FAssinado.reset();
  // The key comes first because the QR address is built from infMDFe.Id, and the address must be
  // in the data before GerarXML writes the text to be signed.
  FMDFeW->GerarChave();
  m.infMDFeSupl.qrCodMDFe = comp.GetURLQRCode(m.Ide.cUF, m.Ide.tpAmb, m.Ide.tpEmis, m.infMDFe.Id, m.infMDFe.versao);
  GerarXML();

  auto assinado = std::make_unique<TDFeXmlAssinado>(ssl.AssinarDocumento(FXMLOriginal, "MDFe", "infMDFe"));
  // The signature is copied into the document as well, so that code reading the data finds the
  // same values as in the signed text.
  m.signature.URI = assinado->URI;
  m.signature.DigestValue = assinado->DigestValue;
  m.signature.SignatureValue = assinado->SignatureValue;
  m.signature.X509Certificate = assinado->X509Certificate;
  m.signature.Digest = DFeUtil::DigestDaAssinatura(assinado->XML);
  FXMLAssinado = assinado->XML;
  // From here GravarXML and GravarStream, which write FXMLOriginal, give out the signed text.
  FXMLOriginal = FXMLAssinado;
  FAssinado = std::move(assinado);

  TConfiguracoesMDFe& conf = Configuracoes();
  // Saving needs all three conditions: the caller asks for it, saving is on, and files are not
  // limited to processed manifests. A name set earlier by GravarXML is used again.
  if (gravar && conf.Arquivos().Salvar && !conf.Arquivos().SalvarApenasMDFeProcessados)
    comp.Gravar(FNomeArq.empty() ? CalcularNomeArquivoCompleto() : FNomeArq, FXMLAssinado, {}, true);
}

// The pointer stays owned by the manifest and is valid only until the next Assinar. Null sends the
// callers to the plain text instead; comparing the whole text keeps a tree from vouching for text
// it was not made from.
const TDFeXmlAssinado* TManifesto::AssinadoParaConferir() const {
  return FAssinado && FAssinado->XML == XMLParaConferir() ? FAssinado.get() : nullptr;
}

// Both messages are stored before the throw, so a caller that catches the exception can still read
// the full one. For manifest 12 without alerts the short text ends in "12\r\n", and the full one
// adds another break and then the detail.
void TManifesto::FalharValidacao(const std::string& prefixo, const std::string& msg) {
  FErroValidacao = prefixo + std::to_string(FMDFe->Ide.nMDF) + "\r\n" + FAlertas;
  FErroValidacaoCompleto = FErroValidacao + "\r\n" + msg;
  throw EMDFeException(Configuracoes().Geral().ExibirErroSchema ? FErroValidacaoCompleto : FErroValidacao);
}

namespace detail_manifestos {

// The element name of a modal schema.
std::string_view ElementoDoModal(TSchemaMDFe schema) {
  switch (schema) {
    case schmdfeModalAereo: return "aereo";
    case schmdfeModalAquaviario: return "aquav";
    case schmdfeModalFerroviario: return "ferrov";
    case schmdfeModalRodoviario: return "rodo";
    // An empty name means no known modal, which Validar reports as a failure.
    default: return {};
  }
}

// The modal group alone, in the namespace: the document's schema leaves its content open.
std::string FragmentoDoModal(const std::string& xml, std::string_view nome) {
  // The search is for the opening tag exactly as built here, without attributes.
  const std::string abre = "<" + std::string(nome) + ">", fecha = "</" + std::string(nome) + ">";
  const std::size_t ini = xml.find(abre);
  // A missing opening tag passes its npos on, so the closing tag is not searched for and the
  // content stays empty.
  const std::size_t fim = ini == std::string::npos ? ini : xml.find(fecha, ini);
  const std::string_view conteudo =
      fim == std::string::npos ? std::string_view{}
                               : qv::text::Apara(std::string_view(xml).substr(ini + abre.size(), fim - ini - abre.size()));
  std::string r = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";
  // The last character of the opening tag is left off to make room for the namespace, then put
  // back after it.
  r.append(abre, 0, abre.size() - 1)
      .append(" xmlns=\"")
      .append(dfe::MDFeKind.namespaceUri)
      .append("\">")
      .append(conteudo)
      .append(fecha);
  return r;
}

}  // namespace detail_manifestos

void TManifesto::Validar() {
  TMotorMDFe& comp = Componente();
  const std::string& xml = XMLParaConferir();
  const double versao = FMDFe->infMDFe.versao;
  const TDFeXmlAssinado* assinado = AssinadoParaConferir();
  // The text is cut only when there is no signed tree, so an empty result means "not found" only
  // together with a null pointer.
  const std::string documento = assinado ? std::string() : DocumentoCortado(xml);
  if (!assinado && documento.empty())
    FalharValidacao("Falha na validação dos dados do Manifesto: ", "MDFe não encontrada no XML");

  std::string msg;
  const std::string_view modal = ElementoDoModal(comp.IdentificaSchemaModal(xml));
  const std::string arqModal = comp.GerarNomeArqSchemaModal(xml, versao);
  bool ok = false;
  try {
    // The order matters: the schema is applied only once the modal is known and its file exists.
    // An EDFeException raised on the way becomes the message, so it is reported with the
    // manifest's number like other modal failures.
    ok = !modal.empty() && std::filesystem::exists(arqModal) &&
         comp.SSL().Validar(FragmentoDoModal(xml, modal), arqModal, msg);
  } catch (const EDFeException& e) {
    msg = e.what();
  }
  if (!ok) {
    // A message already set by the validator or the exception is kept; this fills in the cases
    // where the validator was not reached.
    if (msg.empty()) msg = modal.empty() ? "Modal não encontrado no XML" : "Arquivo de Schema não encontrado: " + arqModal;
    FalharValidacao("Falha na validação do Modal do Manifesto: ", msg);
  }
  const std::string arqDocumento = comp.GerarNomeArqSchema(LayMDFeRecepcao, versao);
  // A signed tree is checked directly; otherwise the cut document is.
  if (!(assinado ? comp.SSL().ValidarAssinado(*assinado, "MDFe", arqDocumento, msg)
                 : comp.SSL().Validar(documento, arqDocumento, msg)))
    FalharValidacao("Falha na validação dos dados do Manifesto: ", msg);
}

bool TManifesto::VerificarAssinatura() {
  // With no signed text yet this signs the manifest, and may save it, before verifying.
  const std::string& xml = XMLAssinado();
  std::string msg;
  bool ok = false;
  const std::string documento = AssinadoParaConferir() ? std::string() : DocumentoCortado(xml);
  if (const TDFeXmlAssinado* assinado = AssinadoParaConferir())
    ok = Componente().SSL().VerificarAssinado(*assinado, msg, "infMDFe");
  else if (documento.empty())
    msg = "MDFe não encontrada no XML";
  else
    ok = Componente().SSL().VerificarAssinatura(documento, msg, "infMDFe");
  // A signature that fails is recorded and returned as false, where Validar would throw.
  if (!ok) FErroValidacao = "Falha na validação da assinatura do Manifesto: " + std::to_string(FMDFe->Ide.nMDF) + "\r\n" + msg;
  return ok;
}

// The manifest as it would go, checked by the authority's published rules with what the configuration
// says of the authority it goes to.
bool TManifesto::ValidarRegrasdeNegocios() {
  if (XMLParaConferir().empty()) GerarXML();
  TConfiguracoesMDFe& conf = Configuracoes();
  dfe::regras::Contexto ctx;
  ctx.recebimento = static_cast<long long>(std::time(nullptr));
  ctx.uf = conf.WebServices().UFCodigo();
  ctx.siglaUF = conf.WebServices().UF();
  // The environment passes through its text form to become the number the rules expect; text that
  // is no number gives 0.
  ctx.ambiente = qv::text::LeInteiro<int>(dfeConversao::TpAmbToStr(conf.WebServices().Ambiente)).value_or(0);
  const auto rejeicoes =
      dfe::regras::Confere(dfe::regras::RegrasMDFe(), dfe::regras::DocumentoMDFe(XMLParaConferir()), ctx);
  // Rewritten on each call, so a manifest that passes clears the text of an earlier refusal.
  FErroRegrasdeNegocios = rejeicoes.empty() ? std::string()
                                            : "Erro(s) nas Regras de negócios do Manifesto: " +
                                                  std::to_string(FMDFe->Ide.nMDF) + "\r\n" + dfe::regras::Linhas(rejeicoes);
  return rejeicoes.empty();
}

std::string TManifesto::PastaPadrao() {
  TConfiguracoesMDFe& conf = Configuracoes();
  // The date picks the folder: the emission date when so configured, otherwise the present moment.
  const dfe::TDateTime data = conf.Arquivos().EmissaoPathMDFe ? FMDFe->Ide.dhEmi : dfe::Agora();
  return conf.Arquivos().GetPathMDFe(data, FMDFe->emit.CNPJCPF, FMDFe->emit.IE);
}

bool TManifesto::GravarXML(const std::string& NomeArquivo, const std::string& PathArquivo) {
  if (FXMLOriginal.empty()) GerarXML();
  // The name is remembered, so a later Assinar saves to the same place.
  FNomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
  return Componente().Gravar(FNomeArq, FXMLOriginal, {}, true);
}

bool TManifesto::GravarStream(std::ostream& AStream) {
  if (FXMLOriginal.empty()) GerarXML();
  AStream << FXMLOriginal;
  return true;
}

const std::string& TManifesto::XMLAssinado() {
  // Signs with the default argument, so the signed text may also be saved here.
  if (FXMLAssinado.empty()) Assinar();
  return FXMLAssinado;
}

namespace detail_manifestos {
// The list is built on this table, which lives as long as the program.
constexpr const dfe::DfeKind* kKindsMDFe[] = {&dfe::MDFeKind};
}  // namespace detail_manifestos

TManifestos::TManifestos(TMotorMDFe& AOwner) : DfeDocumentList(detail_manifestos::kKindsMDFe), FMotorMDFe(AOwner) {}
TManifestos::~TManifestos() = default;

bool TManifestos::VerificarAssinatura(std::string& Erros) { return VerificarAssinaturas(Erros, "Nenhum MDFe carregado"); }

}  // namespace mdfe
