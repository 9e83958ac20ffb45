/*
 * Carries out the CT-e web service calls, from service status and sending to voiding, events and
 * distribution: each class builds a request, chooses its address and SOAP names, and turns the
 * answer into fields, a success flag and Msg. The steps lean on one another: DefinirURL settles
 * Layout, URL and VersaoServico, which the request text then uses, and an envelope written by hand
 * needs Servico and DadosMsg ready. The calls share the owner's list of loaded documents, where a
 * returned protocol is matched by access key, stored and merged into the document's XML.
 * TWebServices holds one object per call and chains sending with the polling of the receipt.
 */
#include "engines/cte/CTeWebServices.h"

#include "engines/cte/CTe.h"
#include "engines/cte/ConfiguracoesCTe.h"
#include "engines/cte/ConsSitCTe.h"
#include "engines/cte/Conhecimentos.h"
#include "engines/cte/EventoCTe.h"
#include "engines/cte/InutCTe.h"
#include "engines/cte/ProcCTe.h"
#include "engines/cte/RetConsSitCTe.h"
#include "engines/cte/RetEnvCTe.h"
#include "engines/cte/RetEventoCTe.h"
#include "engines/cte/MotorCTe.h"
#include "engines/cte/CTeException.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/comp/ConsCad.h"
#include "engines/core/comp/ConsReciDFe.h"
#include "engines/core/comp/ConsStatServ.h"
#include "engines/core/comp/DistDFeInt.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/dfe/DfeCallFamily.h"
#include "engines/core/dfe/DfeEvent.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/DFeSSLUtil.h"
#include "platform/text/Documentos.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <filesystem>
#include <chrono>
#include <thread>

namespace cte {

using namespace dfeConversao;
using dfe::DfeChamada;

namespace detail_ctews {

// Status, layout, saved-file stems and result elements of each call.
constexpr dfe::DfeServico kServicos[] = {
    {DfeChamada::StatusServico, stCTeStatusServico, LayCTeStatusServico, "ped-sta", "sta",
     {"cteStatusServicoCTResult"}},
    {DfeChamada::Recepcao, stCTeRecepcao, LayCTeRecepcao, "env-lot", "rec",
     {"cteRecepcaoLoteResult", "cteRecepcaoOSResult", "cteOSRecepcaoResult", "cteRecepcaoOSCTResult",
      "cteRecepcaoSincResult", "CTeRecepcaoGTVeResult"}},
    {DfeChamada::RetRecepcao, stCTeRetRecepcao, LayCTeRetRecepcao, "ped-rec", "pro-rec", {"cteRetRecepcaoResult"}},
    {DfeChamada::Consulta, stCTeConsulta, LayCTeConsulta, "ped-sit", "sit", {"cteConsultaCTResult"}},
    {DfeChamada::Inutilizacao, stCTeInutilizacao, LayCTeInutilizacao, "ped-inu", "inu",
     {"cteInutilizacaoCTResult"}},
    {DfeChamada::Evento, stCTeEvento, LayCTeEvento, "ped-eve", "eve", {"cteRecepcaoEventoResult"}},
    {DfeChamada::Distribuicao, stCTeDistDFeInt, LayCTeDistDFeInt, "con-dist-dfe", "dist-dfe",
     {"cteDistDFeInteresseResult"}},
    {DfeChamada::Recibo, stCTeRecibo, LayCTeRetRecepcao, "ped-rec", "pro-rec", {"cteRetRecepcaoResult"}},
    {DfeChamada::ConsultaCadastro, stCTeCadastro, LayCTeCadastro, "ped-cad", "cad",
     {"consultaCadastro2Result", "nfeResultMsg", "consultaCadastro4Result"}},
    {DfeChamada::Generico, stCTeEnvioWebService, LayCTeStatusServico, "", "", {"soap:Body"}},
};

// The reception's last candidate: the six slots of a row hold the others.
constexpr const char* kRetornoRecepcaoSinc = "cteRecepcaoResult";

// The limit is 512000 bytes of plain request text, measured before any compression; a message of
// exactly that size still passes.
constexpr std::size_t kLimiteMensagem = static_cast<std::size_t>(500) * 1024;

std::string Ns() { return std::string(dfe::CTeKind.namespaceUri); }

// Whatever is not production becomes homologation, so an unexpected value can't be taken for
// production.
TpcnTipoAmbiente Ambiente(XmlBase::TTipoAmbiente a) {
  return a == XmlBase::TTipoAmbiente::taProducao ? taProducao : taHomologacao;
}

// Every occurrence of `de` (letter case ignored) replaced by `para`.
std::string TrocarSemCaixa(std::string texto, const std::string& de, const std::string& para) {
  // The search runs on a lower-case copy while both texts receive the same replacement, so one
  // offset serves both; this needs lower-casing to keep the byte length. The next search starts
  // after the inserted text. Without that, replacing retConsStatServCte by retConsStatServCTe,
  // which match when case is ignored, could loop for ever.
  const std::string alvo = qv::text::Minusculas(de);
  std::string baixo = qv::text::Minusculas(texto);
  for (std::size_t p = baixo.find(alvo); p != std::string::npos; p = baixo.find(alvo, p + para.size())) {
    texto.replace(p, de.size(), para);
    baixo.replace(p, de.size(), para);
  }
  return texto;
}

bool ContemSemCaixa(const std::string& texto, const std::string& de) {
  return qv::text::Minusculas(texto).find(qv::text::Minusculas(de)) != std::string::npos;
}

// The inner element of an event's detEvento, on its own with the CT-e namespace.
std::string DetalheDoEvento(const std::string& evento) {
  // The detail is validated as a root of its own, so the namespace it inherited inside the event
  // has to be written on it. For a detail starting with the element evCancCTe, the name ends at
  // offset 10 and the xmlns attribute goes in there, before any other attribute. A missing
  // detEvento or an empty interior gives an empty text, which TCTeEnvEvento takes as a failed
  // validation.
  const std::string det = dfe::ExtrairElemento(evento, "detEvento");
  const auto ini = det.find('>');
  const auto fim = det.rfind("</detEvento>");
  if (ini == std::string::npos || fim == std::string::npos) return {};
  std::string interno(qv::text::Apara(std::string_view(det).substr(ini + 1, fim - ini - 1)));
  const auto nomeFim = interno.find_first_of(" >/");
  if (interno.size() < 2 || nomeFim == std::string::npos) return {};
  interno.insert(nomeFim, " xmlns=\"" + Ns() + "\"");
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + interno;
}

// The detail schema of each event type; schErro for a type without one.
TSchemaCTe SchemaDoDetalhe(TpcnTpEvento tipo) {
  // A type that ends in schErro has no detail schema name, so TCTeEnvEvento::DefinirDadosMsg
  // refuses the event before it is sent. A new event type needs its line here as well as in the
  // layout choice of TCTeEnvEvento::DefinirURL.
  switch (tipo) {
    case teCCe: return schevCCeCTe;
    case teCancelamento: return schevCancCTe;
    case teEPEC: return schevEPECCTe;
    case teMultiModal: return schevRegMultimodal;
    case tePrestDesacordo: return schevPrestDesacordo;
    case teGTV: return schevGTV;
    case teComprEntrega: return schevCECTe;
    case teCancComprEntrega: return schevCancCECTe;
    case teCancPrestDesacordo: return schevCancPrestDesacordo;
    case teInsucessoEntregaCTe: return schevIECTe;
    case teCancInsucessoEntregaCTe: return schevCancIECTe;
    default: return schErro;
  }
}

// Every digit of the first Id of an event text; empty when it has none.
std::string IdDoEvento(const std::string& xml) {
  // The offset 4 skips the attribute name, the equals sign and the opening quote. Letters in the
  // value, such as a leading ID, are dropped by SoDigitos.
  const auto p = xml.find("Id=\"");
  if (p == std::string::npos) return {};
  const auto f = xml.find('"', p + 4);
  return f == std::string::npos ? std::string() : qv::text::SoDigitos(xml.substr(p + 4, f - p - 4));
}

// Characters, not bytes: a justification of accented words counts its letters.
std::size_t Caracteres(std::string_view texto) {
  // In UTF-8 the continuation bytes have the form 10xxxxxx and are left out of the count: "ção"
  // takes 5 bytes and counts as 3.
  return static_cast<std::size_t>(
      std::count_if(texto.begin(), texto.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Dates of the log lines; a date not set is an empty text.
std::string DataLog(dfe::TDateTime v) { return v == 0 ? std::string() : dfe::FormatDateTime("dd/mm/yyyy hh:nn:ss", v); }

}  // namespace detail_ctews

using namespace detail_ctews;

// ---- Common layer ---------------------------------------------------------------------------

TCTeWebService::TCTeWebService(TMotorCTe& AOwner, DfeChamada AChamada)
    : dfe::DfeWebService(AOwner.DonoWebServices(), dfe::CTeKind, dfe::DfeServicoDe(kServicos, AChamada)),
      FCTe(AOwner),
      FConfiguracoesCTe(AOwner.Configuracoes()) {}

// Status and Layout go back to the values of the call's table row. This matters because reception
// and events change Layout in DefinirURL according to the document or event of the moment. Derived
// classes call this first and then reset their own fields.
void TCTeWebService::Clear() {
  dfe::DfeWebService::Clear();
  Status = static_cast<TStatusMotorCTe>(Linha().status);
  Layout = static_cast<TLayOutCTe>(Linha().layout);
  FPDFeOwner.SSL().SetUseCertificateHTTP(true);
}

// The configured layout is the default; reception overrides this, and several DefinirURL methods
// pass it on to the address lookup.
double TCTeWebService::VersaoLayout() { return VersaoCTeToDbl(FConfiguracoesCTe.Geral().VersaoDF()); }

bool TCTeWebService::EhVersao4() { return FConfiguracoesCTe.Geral().VersaoDF() == ve400; }

// Layout must already be right, since it is turned into the service name for the lookup. Both
// results are emptied first so that nothing of the previous call's address survives. VersaoServico
// is written after the lookup, with two decimals, and goes from there into the request and the
// assembled processed documents.
void TCTeWebService::LerEndereco(const std::string& modelo, const std::string& local, TpcnTipoAmbiente ambiente,
                                 double versao) {
  VersaoServico.clear();
  URL.clear();
  FPDFeOwner.LerServicoDeParams(modelo, local, ambiente, LayOutToServico(Layout), versao, URL);
  VersaoServico = qv::text::NumeroFixo(versao, 2);
}

// Calls without a DefinirURL of their own take model, place and environment from the
// configuration, not from a loaded document.
void TCTeWebService::DefinirURL() {
  LerEndereco(FCTe.GetNomeModeloDFe(), FCTe.LocalDoServico(), FPConfiguracoes.WebServices().Ambiente,
              VersaoLayout());
}

// The two SVC emission forms replace the state by a contingency server, whatever the code: with
// teSVCRS, code 35 gives SVC-RS, while with normal emission it gives SP.
std::string TCTeWebService::LocalDaUF(int cUF) {
  switch (FPConfiguracoes.Geral().FormaEmissao) {
    case teSVCRS: return "SVC-RS";
    case teSVCSP: return "SVC-SP";
    default: return dfeAuxiliar::CodigoParaUF(cUF);
  }
}

// An access key starts with state (2 digits), year and month (4) and CNPJ (14), so the model
// stands at offset 20. A key too short to hold it, or with another model, counts as CTe.
std::string TCTeWebService::ModeloDaChave(const std::string& chave) {
  const std::string m = chave.size() >= 22 ? chave.substr(20, 2) : std::string();
  return m == "64" ? "GTVe" : m == "67" ? "CTeOS" : "CTe";
}

// The action is the service name plus a suffix: a synchronous 4.00 CT-e ends in
// CTeRecepcaoSincV4/cteRecepcao. Servico also serves as the namespace of the hand-written
// envelopes, so it has to be set before them.
void TCTeWebService::DefinirServicoEAction() {
  Servico = ObterURLWSDL() + NomeServico();
  SoapAction = Servico + SufixoAcao();
}

// LerEndereco normally fills the version; the lookup by Layout is the fallback, and its result is
// kept so that later steps use the same version as the header.
std::string TCTeWebService::GerarVersaoDadosSoap() {
  if (VersaoServico.empty())
    VersaoServico = FCTe.LerVersaoDeParams(Layout);
  return "<versaoDados>" + VersaoServico + "</versaoDados>";
}

// When the cause is recognised as a transport failure, its description is added on a line of its
// own; otherwise the message stays as given. E may be null.
void TCTeWebService::GerarException(const std::string& AMsg, const std::exception* E) {
  std::string texto = AMsg;
  if (E)
    if (const std::string falha = dfe::DfeFalhaDeTransporte(E->what()); !falha.empty()) texto += "\r\n" + falha;
  dfe::DfeWebService::GerarException(texto, E);
}

// Both sides are compared as bare digits, so a key with a prefix or separators is still found. The
// pointer belongs to the owner's list. Null means no loaded document has this key, and the callers
// then leave the documents alone.
Conhecimento* TCTeWebService::DocumentoDaChave(const std::string& chave) {
  const std::string d = qv::text::SoDigitos(chave);
  for (int i = 0; i < FCTe.Conhecimentos().Count(); ++i)
    if (FCTe.Conhecimentos()[i].NumID() == d) return &FCTe.Conhecimentos()[i];
  return nullptr;
}

// With SalvarApenasCTeProcessados on, a document without a processed status is not written, so the
// protocol has to be stored in it before this is called.
void TCTeWebService::SalvarConhecimento(Conhecimento& doc) {
  auto& arq = FConfiguracoesCTe.Arquivos();
  if (!arq.Salvar || (arq.SalvarApenasCTeProcessados && !doc.Processada())) return;
  // Over its own file when it has one, then under its full default name.
  std::string gravado;
  // The error_code form of exists keeps a bad path from throwing; such a name counts as having no
  // file.
  std::error_code ec;
  if (!doc.NomeArq().empty() && std::filesystem::exists(doc.NomeArq(), ec)) {
    FPDFeOwner.Gravar(doc.NomeArq(), doc.XMLOriginal());
    gravado = doc.NomeArq();
  }
  // When the default name equals the file just written, the second write is skipped. When it
  // differs, the text ends up in both files.
  const std::string completo = doc.CalcularNomeArquivoCompleto();
  if (completo != gravado) doc.GravarXML(completo);
}

// Stores a protocol in the document and, when montar is true, also builds the processed XML from
// the signed text and the protocol, then saves it. The digest is compared before anything is
// assigned, so a mismatch leaves the document as it was. An empty digest in the protocol skips the
// comparison.
void TCTeWebService::AplicarProtocolo(Conhecimento& doc, const TProcCTe& prot, const std::string& xmlProt,
                                      bool montar) {
  // The authority signs the digest it received: any difference means the protocol is not for
  // this signed text.
  if (FPConfiguracoes.Geral().ValidarDigest && !prot.digVal.empty() &&
      prot.digVal != doc.CTe().signature.DigestValue)
    throw ECTeException("DigestValue do documento " + doc.NumID() + " não confere.");
  TProcCTe& p = doc.CTe().procCTe;
  p.tpAmb = prot.tpAmb;
  p.verAplic = prot.verAplic;
  p.chCTe = prot.chCTe;
  p.dhRecbto = prot.dhRecbto;
  p.nProt = prot.nProt;
  p.digVal = prot.digVal;
  p.cStat = prot.cStat;
  p.xMotivo = prot.xMotivo;
  // With montar false the document keeps the status and reason of the answer, but its XML and its
  // files don't change.
  if (!montar) return;
  TProcCTe proc;
  AjustarOpcoes(proc.Gerador.Opcoes);
  proc.XML_CTe = std::string(qv::text::SemDeclaracaoXml(doc.XMLAssinado()));
  proc.XML_prot = xmlProt;
  proc.Versao = VersaoServico;
  // By now the protocol fields are already in the document, so a failure here leaves them filled
  // while its XML is still the earlier one.
  if (!proc.GerarXML()) throw ECTeException("Protocolo do CT-e " + doc.NumID() + " não confere com o documento.");
  // The check comes before SetXMLOriginal and the saving, so an exception from it keeps the new
  // text out of the document and off the disk.
  ConfereProcessado(std::string(doc.Kind().modelName), doc.NumID(), proc.Gerador.ArquivoFormatoXML);
  doc.SetXMLOriginal(proc.Gerador.ArquivoFormatoXML);
  SalvarConhecimento(doc);
}

// ---- Service status -------------------------------------------------------------------------

TCTeStatusServico::TCTeStatusServico(TMotorCTe& AOwner) : TCTeWebService(AOwner, DfeChamada::StatusServico) {}

// Environment and state start from the configuration and are replaced by what the authority
// answers, so the fields are meaningful even when no answer comes.
void TCTeStatusServico::Clear() {
  TCTeWebService::Clear();
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  xObs.clear();
  cStat = TMed = 0;
  dhRecbto = dhRetorno = 0;
  tpAmb = FPConfiguracoes.WebServices().Ambiente;
  cUF = FPConfiguracoes.WebServices().UFCodigo();
}

std::string TCTeStatusServico::NomeServico() { return EhVersao4() ? "CTeStatusServicoV4" : "CteStatusServico"; }

// The service tag is written CTe in layout 4.00 and Cte in the earlier ones. The difference is
// letter case alone, but XML names are case-sensitive.
void TCTeStatusServico::DefinirDadosMsg() {
  TConsStatServ cons(VersaoServico, "xmlns=\"" + Ns() + "\"", EhVersao4() ? "CTe" : "Cte", EhVersao4());
  cons.tpAmb = FPConfiguracoes.WebServices().Ambiente;
  cons.cUF = FPConfiguracoes.WebServices().UFCodigo();
  DadosMsg = cons.GerarXML();
}

bool TCTeStatusServico::TratarResposta() {
  TRetConsStatServ r("CTe");
  // The reader is built for the CTe spelling, so a root element in another letter case is brought
  // to that one first.
  r.XmlRetorno = TrocarSemCaixa(LerRetorno(), "retConsStatServCte", "retConsStatServCTe");
  r.LerXml();
  versao = r.versao;
  tpAmb = Ambiente(r.tpAmb);
  verAplic = r.verAplic;
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  cUF = r.cUF;
  dhRecbto = r.dhRecbto;
  TMed = r.tMed;
  dhRetorno = r.dhRetorno;
  xObs = r.xObs;
  Msg = xMotivo + "\r\n" + xObs;
  // TMed comes in seconds and the wait is kept in milliseconds: 2 becomes 2000, and a negative
  // value becomes 0. This writes to the shared configuration, so it changes the wait used by later
  // receipt polling.
  if (FPConfiguracoes.WebServices().AjustaAguardaConsultaRet)
    FPConfiguracoes.WebServices().AguardarConsultaRet = static_cast<unsigned>(std::max(TMed, 0)) * 1000;
  // Status 107 and 113 count as success; with another status the fields above are still filled for
  // the caller to read.
  return cStat == 107 || cStat == 113;
}

std::string TCTeStatusServico::GerarMsgErro(const std::exception&) {
  return "WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---- Reception ------------------------------------------------------------------------------

TCTeRecepcao::TCTeRecepcao(TMotorCTe& AOwner)
    : TCTeWebService(AOwner, DfeChamada::Recepcao),
      FRetornoSincrono(std::make_unique<TRetConsSitCTe>()),
      FRetorno(std::make_unique<TretEnvCTe>()) {}

TCTeRecepcao::~TCTeRecepcao() = default;

// Lote and Sincrono are inputs and aren't touched here; TWebServices::Envia sets them after
// clearing. New reader objects make sure that nothing of the last answer is mixed into the next.
void TCTeRecepcao::Clear() {
  TCTeWebService::Clear();
  Recibo.clear();
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  Protocolo.clear();
  MsgUnZip.clear();
  cStat = TMed = 0;
  dhRecbto = 0;
  TpAmb = FPConfiguracoes.WebServices().Ambiente;
  cUF = FPConfiguracoes.WebServices().UFCodigo();
  FRetornoSincrono = std::make_unique<TRetConsSitCTe>();
  FRetorno = std::make_unique<TretEnvCTe>();
}

// Fixes version and model for the whole call. The first loaded document decides, and the
// configuration counts when the list is empty: with 57 configured but a model 67 document loaded,
// the call goes out as CT-e OS. Name, action, address, message and answer handling all read these
// two fields, so they must be set before the base preparation runs.
void TCTeRecepcao::PrepararServico() {
  // Layout 4.00 has no batch reception.
  if (EhVersao4()) Sincrono = true;
  FVersaoDF = FConfiguracoesCTe.Geral().VersaoDF();
  FModelo = FConfiguracoesCTe.Geral().ModeloDF();
  if (FCTe.Conhecimentos().Count() > 0) {
    const TCTe& c = FCTe.Conhecimentos()[0].CTe();
    bool ok = false;
    FVersaoDF = DblToVersaoCTe(ok, c.infCTe.versao);
    FModelo = c.ide.modelo == 64 ? moGTVe : c.ide.modelo == 67 ? moCTeOS : moCTe;
  }
  TCTeWebService::PrepararServico();
}

// DefinirURL doesn't use this value but FVersaoDF, so a synchronous 3.00 CT-e still has its
// address looked up as 3.00.
double TCTeRecepcao::VersaoLayout() {
  // The synchronous CT-e and the GTV-e go without a header in every layout.
  if ((FModelo == moCTe && Sincrono) || FModelo == moGTVe) return 4.00;
  return TCTeWebService::VersaoLayout();
}

void TCTeRecepcao::DefinirURL() {
  // The model is tested before Sincrono, so that flag decides the layout for model 57 and has no
  // effect on the other two. The choice has to precede LerEndereco, which derives the service from
  // Layout.
  Layout = FModelo == moCTeOS   ? LayCTeRecepcaoOS
           : FModelo == moGTVe  ? LayCTeRecepcaoGTVe
           : Sincrono           ? LayCTeRecepcaoSinc
                                : LayCTeRecepcao;
  std::string modelo = FCTe.GetNomeModeloDFe();
  int uf = FPConfiguracoes.WebServices().UFCodigo();
  // State and model come from the first document, not from the configuration. A document of one
  // environment is stopped here before it can be sent to the other.
  if (FCTe.Conhecimentos().Count() > 0) {
    const TCTe& c = FCTe.Conhecimentos()[0].CTe();
    modelo = ModeloCTeToPrefixo(FModelo);
    uf = c.ide.cUF;
    if (c.ide.tpAmb != FPConfiguracoes.WebServices().Ambiente)
      throw ECTeException(
          "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)");
  }
  TpAmb = FPConfiguracoes.WebServices().Ambiente;
  // The document's state goes through LocalDaUF, so a contingency emission form overrides it here
  // as well.
  LerEndereco(modelo, LocalDaUF(uf), TpAmb, VersaoCTeToDbl(FVersaoDF));
}

std::string TCTeRecepcao::NomeServico() {
  // The mix of Cte and CTe in these names is deliberate input to the service address space: they
  // are joined as they stand into Servico and the action, so don't unify the spelling.
  const bool v4 = FVersaoDF == ve400;
  switch (FModelo) {
    case moCTeOS: return v4 ? "CTeRecepcaoOSV4" : "CteRecepcaoOS";
    case moGTVe: return v4 ? "CTeRecepcaoGTVeV4" : "CTeRecepcaoGTVe";
    case moCTe: break;
  }
  if (!Sincrono) return "CteRecepcao";
  return v4 ? "CTeRecepcaoSincV4" : "CteRecepcaoSinc";
}

std::string TCTeRecepcao::SufixoAcao() {
  // The suffix doesn't follow from the service name. CT-e OS uses cteRecepcaoOS in 4.00 but
  // cteOSRecepcao before it, and GTV-e has one action for both.
  const bool v4 = FVersaoDF == ve400;
  switch (FModelo) {
    case moCTeOS: return v4 ? "/cteRecepcaoOS" : "/cteOSRecepcao";
    case moGTVe: return "/cteRecepcaoGTVe";
    case moCTe: break;
  }
  if (!Sincrono) return "/cteRecepcaoLote";
  return v4 ? "/cteRecepcao" : "/cteRecepcaoSinc";
}

// A batch wraps the documents in an enviCTe element; the other forms send one bare document.
// Compression depends on the form: GTV-e and synchronous CT-e are compressed, CT-e OS is in 4.00,
// and the batch is not.
void TCTeRecepcao::DefinirDadosMsg() {
  TConhecimentos& docs = FCTe.Conhecimentos();
  const int n = docs.Count();
  // For the forms that carry one document: more than one is reported as an error with the count,
  // and an empty list gives an empty message.
  const auto unico = [&](const std::string& nome) {
    if (n > 1)
      GerarException("ERRO: Conjunto de " + nome + " transmitidos (máximo de 1 " + nome +
                     ") excedido. Quantidade atual: " + std::to_string(n));
    return n > 0 ? std::string(qv::text::SemDeclaracaoXml(docs[0].XMLAssinado())) : std::string();
  };
  bool compactar = true;
  if (FModelo == moCTeOS) {
    DadosMsg = unico("CT-e OS");
    compactar = FVersaoDF == ve400;
  } else if (FModelo == moGTVe) {
    DadosMsg = unico("GTV-e");
  } else if (Sincrono) {
    DadosMsg = unico("CT-e");
  } else {
    // An XML declaration may stand only at the start of a text, so each document loses its own
    // before it is joined to the batch.
    std::string lote = "<enviCTe xmlns=\"" + Ns() + "\" versao=\"" + VersaoServico + "\"><idLote>" + Lote + "</idLote>";
    for (int i = 0; i < n; ++i) lote += qv::text::SemDeclaracaoXml(docs[i].XMLAssinado());
    DadosMsg = lote + "</enviCTe>";
    compactar = false;
  }
  // Tested on the plain text, before compression could hide the size. A message of 600000 bytes is
  // refused and reported as 585 KB, since the division drops the remainder.
  if (DadosMsg.size() > kLimiteMensagem)
    GerarException("Tamanho do XML de Dados superior a 500 KB. Tamanho atual: " +
                   std::to_string(DadosMsg.size() / 1024) + " KB");
  Recibo.clear();
  if (!compactar) return;
  // The readable text is kept in MsgUnZip before DadosMsg is overwritten with the Base64 of its
  // gzip form.
  MsgUnZip = DadosMsg;
  DadosMsg = DFeSSLUtil::EncodeBase64(dfe::CompactarGZip(MsgUnZip));
}

// Two kinds of answer end here. The batch answer brings a receipt to be polled later; the others
// can already hold the protocol, which is applied to the document at once.
bool TCTeRecepcao::TratarResposta() {
  std::vector<std::string> elementos = Retornos();
  elementos.emplace_back(kRetornoRecepcaoSinc);
  std::string ret = LerRetorno(elementos);
  // The batch was merely accepted at this point: 103 means a receipt was given, and the documents
  // stay unchanged until TCTeRetRecepcao asks for the result.
  if (FModelo == moCTe && !Sincrono) {
    TretEnvCTe& r = *FRetorno;
    r.Leitor().Arquivo = ret;
    r.LerXml();
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = Msg = r.xMotivo;
    cUF = r.cUF;
    dhRecbto = r.infRec.dhRecbto;
    TMed = r.infRec.tMed;
    Recibo = r.infRec.nRec;
    return cStat == 103;
  }
  // The synchronous answer is a situation answer under another name.
  if (FModelo == moCTe) {
    ret = TrocarSemCaixa(ret, "retCTe", "retConsSitCTe");
  } else if (FModelo == moGTVe) {
    ret = TrocarSemCaixa(ret, "retGTVe", "retConsSitCTe");
  } else {
    // The first root name found in the answer is renamed and the loop stops, so the order of the
    // list decides when the text contains more than one of them.
    for (const char* raiz : {"retCTeOS", "retEnviOS", "retConsReciCTe"})
      if (ContemSemCaixa(ret, raiz)) {
        ret = TrocarSemCaixa(ret, raiz, "retConsSitCTe");
        break;
      }
  }
  TRetConsSitCTe& r = *FRetornoSincrono;
  r.Leitor().Arquivo = ret;
  r.LerXml();
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cUF = r.cUF;
  // The protocol's status outranks that of the answer around it: an answer with 104 holding a
  // protocol with 100 gives 100. Without a protocol, the outer status and reason remain.
  cStat = r.protCTe.cStat > 0 ? r.protCTe.cStat : r.cStat;
  xMotivo = Msg = r.protCTe.xMotivo.empty() ? r.xMotivo : r.protCTe.xMotivo;
  dhRecbto = r.protCTe.dhRecbto;
  // The protocol's own status is tested, not cStat, so an answer without a processed protocol ends
  // here: status and reason are filled and the document is untouched.
  if (!TMotorCTe::cStatProcessado(r.protCTe.cStat)) return false;
  Protocolo = r.protCTe.nProt;
  // A key that matches no loaded document isn't an error; the call still succeeds, with the
  // protocol number in Protocolo.
  if (Conhecimento* doc = DocumentoDaChave(r.protCTe.chCTe)) {
    TProcCTe prot;
    prot.tpAmb = r.tpAmb;
    prot.verAplic = r.verAplic;
    prot.chCTe = r.protCTe.chCTe;
    prot.dhRecbto = r.protCTe.dhRecbto;
    prot.nProt = r.protCTe.nProt;
    prot.digVal = r.protCTe.digVal;
    prot.cStat = r.protCTe.cStat;
    prot.xMotivo = r.protCTe.xMotivo;
    AplicarProtocolo(*doc, prot, r.XMLprotCTe, true);
  }
  return true;
}

// Names the saved files after the batch number, or after the receipt when there is one. ArqResp
// changes along with it, so the answer's file ending is pro-rec with a receipt and pro-lot
// without. The asynchronous CT-e returns early and keeps the ending of its table row.
std::string TCTeRecepcao::GerarPrefixoArquivo() {
  if (FModelo != moCTeOS && !Sincrono) return Lote;
  if (!Recibo.empty()) {
    ArqResp = "pro-rec";
    return Recibo;
  }
  ArqResp = "pro-lot";
  return Lote;
}

// ---- Receipt query and polling --------------------------------------------------------------

TCTeRecibo::TCTeRecibo(TMotorCTe& AOwner) : TCTeRecibo(AOwner, DfeChamada::Recibo) {}

// Shared with TCTeRetRecepcao, which passes its own call and so gets its own status and table row
// over the same request and reader.
TCTeRecibo::TCTeRecibo(TMotorCTe& AOwner, DfeChamada AChamada)
    : TCTeWebService(AOwner, AChamada), FRetorno(std::make_unique<dfe::TRetConsReciDFe>("CTe")) {}

TCTeRecibo::~TCTeRecibo() = default;

// Recibo is an input and isn't reset here; TWebServices::Envia clears first and hands the receipt
// over afterwards.
void TCTeRecibo::Clear() {
  TCTeWebService::Clear();
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  xMsg.clear();
  cStat = cMsg = 0;
  TpAmb = FPConfiguracoes.WebServices().Ambiente;
  cUF = FPConfiguracoes.WebServices().UFCodigo();
  FRetorno = std::make_unique<dfe::TRetConsReciDFe>("CTe");
}

// A single receipt query goes by the configured model, state and version, even when documents are
// loaded; the polling class takes them from the first document instead.
void TCTeRecibo::DefinirURL() {
  LerEndereco(FCTe.GetNomeModeloDFe(), LocalDaUF(FPConfiguracoes.WebServices().UFCodigo()),
              FPConfiguracoes.WebServices().Ambiente, VersaoLayout());
}

void TCTeRecibo::DefinirDadosMsg() {
  TConsReciDFe cons(VersaoServico, "xmlns=\"" + Ns() + "\"", "CTe");
  AjustarOpcoes(cons.Gerador.Opcoes);
  cons.tpAmb = TpAmb;
  cons.nRec = Recibo;
  cons.GerarXML();
  DadosMsg = cons.Gerador.ArquivoFormatoXML;
}

// Copies the answer into the fields without judging it. The judgement differs: here 104 is
// success, while for the polling class 105 means that it has to ask again.
void TCTeRecibo::LerResposta() {
  FRetorno->Leitor.Arquivo = LerRetorno();
  FRetorno->LerXML();
  const dfe::TRetConsReciDFe& r = *FRetorno;
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  cUF = r.cUF;
  xMotivo = Msg = r.xMotivo;
  cMsg = r.cMsg;
  xMsg = r.xMsg;
}

bool TCTeRecibo::TratarResposta() {
  LerResposta();
  return cStat == 104;
}

TCTeRetRecepcao::TCTeRetRecepcao(TMotorCTe& AOwner) : TCTeRecibo(AOwner, DfeChamada::RetRecepcao) {}

// This has to run before the base Clear, which replaces FRetorno and with it the list of keys to
// undo. Documents no longer in the list are passed over.
void TCTeRetRecepcao::Clear() {
  // The protocols of the previous answer leave the documents they were applied to.
  if (FRetorno)
    for (std::size_t i = 0; i < FRetorno->ProtDFe.Count(); ++i)
      if (Conhecimento* doc = DocumentoDaChave(FRetorno->ProtDFe[i].chDFe)) {
        TProcCTe& p = doc->CTe().procCTe;
        p.verAplic.clear();
        p.chCTe.clear();
        p.dhRecbto = 0;
        p.nProt.clear();
        p.digVal.clear();
        p.cStat = 0;
        p.xMotivo.clear();
      }
  TCTeRecibo::Clear();
}

// Asks for the receipt until the batch is no longer in process, then hands the protocols to the
// documents. The status is set once for the whole polling and returns to idle on both ways out,
// the exception included; FManterStatus is true just for that span.
bool TCTeRetRecepcao::Executar() {
  FDonoDfe.SetStatusServico(stCTeRetRecepcao);
  FManterStatus = true;
  // A caller may supply its own wait, for instance to keep a window alive; otherwise the thread
  // sleeps for the given milliseconds.
  const auto esperar = Esperar ? Esperar : [](unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  bool continuar = false;
  try {
    // The qualified call makes one query of the base class. Without the qualifier it would enter
    // this Executar again and start a new polling inside the first. The query's true result means
    // "still in process", because TratarResposta is overridden that way.
    continuar = dfe::DfePollReceipt(FPConfiguracoes.WebServices(), [this] { return TCTeRecibo::Executar(); },
                                    esperar);
  } catch (...) {
    FManterStatus = false;
    FDonoDfe.SetStatusServico(stCTeIdle);
    throw;
  }
  FManterStatus = false;
  FDonoDfe.SetStatusServico(stCTeIdle);
  (void)continuar;
  // The result rests on the last status, not on how the polling ended. With anything but 104 no
  // protocol is registered, and the documents stay as they are.
  return cStat == 104 && RegistraProtocolosDoLote();
}

// The receipt has to be asked for where the batch was sent, so state, model and version come from
// the first document when there is one. A document of another environment is refused, as at
// reception.
void TCTeRetRecepcao::DefinirURL() {
  int uf = FPConfiguracoes.WebServices().UFCodigo();
  std::string modelo = FCTe.GetNomeModeloDFe();
  double versao = VersaoLayout();
  if (FCTe.Conhecimentos().Count() > 0) {
    const TCTe& c = FCTe.Conhecimentos()[0].CTe();
    uf = c.ide.cUF;
    modelo = c.ide.modelo == 64 ? "GTVe" : c.ide.modelo == 67 ? "CTeOS" : "CTe";
    versao = c.infCTe.versao;
    if (c.ide.tpAmb != FPConfiguracoes.WebServices().Ambiente)
      throw ECTeException(
          "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)");
  }
  LerEndereco(modelo, LocalDaUF(uf), FPConfiguracoes.WebServices().Ambiente, versao);
}

// True stands for "ask again" here, not for success.
bool TCTeRetRecepcao::TratarResposta() {
  LerResposta();
  return cStat == 105;
}

// Applies the batch's protocols, then reports on all loaded documents. It returns true when at
// least one is confirmed, so success doesn't mean that every document was accepted: the remaining
// ones are listed in Msg.
bool TCTeRetRecepcao::RegistraProtocolosDoLote() {
  dfe::TRetConsReciDFe& r = *FRetorno;
  if (r.ProtDFe.Count() > 0) xMotivo = Msg = r.ProtDFe[0].xMotivo;
  // An exception from AplicarProtocolo ends the loop; documents handled before it keep their
  // protocols, and those after it receive none.
  for (std::size_t i = 0; i < r.ProtDFe.Count(); ++i) {
    const TProtDFeCollectionItem& p = r.ProtDFe[i];
    Conhecimento* doc = DocumentoDaChave(p.chDFe);
    if (!doc) continue;
    TProcCTe prot;
    prot.tpAmb = p.tpAmb;
    prot.verAplic = p.verAplic;
    prot.chCTe = p.chDFe;
    prot.dhRecbto = p.dhRecbto;
    prot.nProt = p.nProt;
    prot.digVal = p.digVal;
    prot.cStat = p.cStat;
    prot.xMotivo = p.xMotivo;
    // With these four statuses the processed XML is built and saved. With another one, such as a
    // rejection, the document takes over just the status, reason and other protocol fields.
    const bool montar = p.cStat == 100 || p.cStat == 110 || p.cStat == 150 || p.cStat == 301;
    AplicarProtocolo(*doc, prot, p.XMLprotDFe, montar);
  }
  bool algum = false, todos = true;
  TConhecimentos& docs = FCTe.Conhecimentos();
  std::string naoConfirmados;
  for (int i = 0; i < docs.Count(); ++i) {
    if (docs[i].Confirmada()) {
      algum = true;
      continue;
    }
    todos = false;
    const TCTe& c = docs[i].CTe();
    naoConfirmados += std::to_string(c.ide.nCT) + "->" + std::to_string(c.procCTe.cStat) + "-" + c.procCTe.xMotivo + "\r\n";
  }
  if (!todos) Msg = "Conhecimento(s) não confirmados:\r\n" + naoConfirmados;
  // The first protocol's status now replaces the batch's 104, so Executar must test for 104 before
  // this method runs. Callers find a document status in cStat afterwards.
  if (r.ProtDFe.Count() > 0) {
    ChaveCTe = r.ProtDFe[0].chDFe;
    Protocolo = r.ProtDFe[0].nProt;
    cStat = r.ProtDFe[0].cStat;
  }
  return algum;
}

// ---- Situation query ------------------------------------------------------------------------

TCTeConsulta::TCTeConsulta(TMotorCTe& AOwner)
    : TCTeWebService(AOwner, DfeChamada::Consulta), FRetorno(std::make_unique<TRetConsSitCTe>()) {}

TCTeConsulta::~TCTeConsulta() = default;

// The references returned here and below point into FRetorno, which Clear replaces; don't keep
// them past the next Clear.
TProcCTe& TCTeConsulta::protCTe() { return FRetorno->protCTe; }
TRetCancCTe& TCTeConsulta::retCancCTe() { return FRetorno->retCancCTe; }

// The key set by SetCTeChave is an input and isn't reset here.
void TCTeConsulta::Clear() {
  TCTeWebService::Clear();
  verAplic.clear();
  cStat = 0;
  XMotivo.clear();
  Protocolo.clear();
  DhRecbto = 0;
  versao.clear();
  RetCTeDFe.clear();
  ArquivosEventos.clear();
  TpAmb = FPConfiguracoes.WebServices().Ambiente;
  cUF = FPConfiguracoes.WebServices().UFCodigo();
  FRetorno = std::make_unique<TRetConsSitCTe>();
}

// The key is reduced to digits before comparing and checking. A refused key throws before the
// assignment, so the previous one stays in place.
void TCTeConsulta::SetCTeChave(const std::string& chave) {
  const std::string d = qv::text::SoDigitos(chave);
  if (d == FChave) return;
  if (!DFeUtil::ValidarChave(d)) throw ECTeException("Chave \"" + chave + "\" inválida.");
  FChave = d;
}

// State and model are read from the key itself, so a key starting with 51 is asked about in that
// state whatever is configured. The environment is that of the first loaded document, or the
// configured one with an empty list.
void TCTeConsulta::DefinirURL() {
  cUF = DFeUtil::ExtrairUFChaveAcesso(FChave);
  TpAmb = FCTe.Conhecimentos().Count() > 0 ? FCTe.Conhecimentos()[0].CTe().ide.tpAmb
                                           : FPConfiguracoes.WebServices().Ambiente;
  LerEndereco(ModeloDaChave(FChave), LocalDaUF(cUF), TpAmb, VersaoLayout());
}

std::string TCTeConsulta::NomeServico() { return EhVersao4() ? "CTeConsultaV4" : "CteConsulta"; }

// The header needs the state of the document asked about, which is the first two digits of its
// key.
std::string TCTeConsulta::GerarUFSoap() { return "<cUF>" + FChave.substr(0, 2) + "</cUF>"; }

void TCTeConsulta::DefinirDadosMsg() {
  TConsSitCTe cons;
  AjustarOpcoes(cons.Gerador.Opcoes);
  cons.tpAmb = TpAmb;
  cons.chCTe = FChave;
  cons.Versao = VersaoServico;
  cons.GerarXML();
  DadosMsg = cons.Gerador.ArquivoFormatoXML;
}

// Reads the situation, works out whether the document was cancelled, and then brings the loaded
// document up to date. The order matters: the cancellation has to be known before Protocolo and
// DhRecbto are copied into the document further down.
bool TCTeConsulta::TratarResposta() {
  FRetorno->Leitor().Arquivo = LerRetorno();
  FRetorno->LerXml();
  TRetConsSitCTe& r = *FRetorno;
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  XMotivo = Msg = r.xMotivo;
  cUF = r.cUF;
  bool cancelado = false;
  if (r.retCancCTe.cStat > 0) {
    Protocolo = r.retCancCTe.nProt;
    DhRecbto = r.retCancCTe.dhRecbto;
    cancelado = true;
  }
  // A cancellation can also come as an event. Other event types are passed over, and if several
  // cancellations are present the last one read supplies number, date and message.
  for (int i = 0; i < r.procEventoCTe.Count(); ++i) {
    const TRetEventoCTe& ev = r.procEventoCTe[i].RetEventoCTe;
    for (int j = 0; j < ev.retEvento.Count(); ++j) {
      const TRetInfEvento& ret = ev.retEvento[j].RetInfEvento;
      if (ret.tpEvento != teCancelamento) continue;
      Protocolo = ret.nProt;
      DhRecbto = ret.dhRegEvento;
      Msg = ret.xMotivo;
      cancelado = true;
    }
  }
  // The authorisation's number and date are used only when no cancellation was found; otherwise
  // they would hide it.
  if (!cancelado && !r.protCTe.nProt.empty()) {
    Protocolo = r.protCTe.nProt;
    DhRecbto = r.protCTe.dhRecbto;
    Msg = r.protCTe.xMotivo;
  }
  // The outer status decides. An answer that is neither processed nor cancelled leaves the fields
  // filled but changes no document and saves no event.
  const bool respondida = TMotorCTe::cStatProcessado(cStat) || TMotorCTe::cStatCancelado(cStat);
  if (!respondida) return false;
  // With no document loaded there is nothing to update, so the query succeeds and at most saves
  // the events found in the answer.
  if (FCTe.Conhecimentos().Count() == 0) {
    if (ExtrairEventos && FPConfiguracoes.Arquivos().Salvar && RetWS.find("<procEventoCTe") != std::string::npos)
      SalvaEventosDaConsulta();
    return true;
  }
  Conhecimento* doc = DocumentoDaChave(FChave);
  if (!doc) return true;
  // The XML is rebuilt when the answer holds a protocol that isn't itself a cancelled status.
  // State 51 with status 101 is admitted in addition, even if that protocol text is missing.
  const bool atualizar = (!r.XMLprotCTe.empty() && !TMotorCTe::cStatCancelado(r.protCTe.cStat)) ||
                         (cUF == 51 && cStat == 101);
  // Exact, as at reception: a digest differing only in letter case is another digest.
  if (FPConfiguracoes.Geral().ValidarDigest && !r.protCTe.digVal.empty() &&
      !doc->CTe().signature.DigestValue.empty() && r.protCTe.digVal != doc->CTe().signature.DigestValue)
    throw ECTeException("DigestValue do documento " + FChave + " não confere.");
  // The status is copied even when the rest isn't, but after the digest check, so a mismatched
  // document keeps its old status.
  doc->CTe().procCTe.cStat = r.protCTe.cStat;
  if (atualizar) {
    TProcCTe& p = doc->CTe().procCTe;
    p.Id = r.protCTe.Id;
    p.digVal = r.protCTe.digVal;
    p.xMotivo = r.protCTe.xMotivo;
    p.tpAmb = r.tpAmb;
    p.verAplic = r.verAplic;
    p.chCTe = r.protCTe.chCTe;
    // These two take the values settled above and not those of protCTe: for a cancelled document
    // they are the cancellation's date and number.
    p.dhRecbto = DhRecbto;
    p.nProt = Protocolo;
    TProcCTe proc;
    AjustarOpcoes(proc.Gerador.Opcoes);
    // The starting point is the document's current XML, while at reception it is the signed text.
    proc.XML_CTe = std::string(qv::text::SemDeclaracaoXml(doc->XMLOriginal()));
    proc.XML_prot = r.XMLprotCTe;
    proc.Versao = VersaoServico;
    // Unlike in AplicarProtocolo, a failed assembly doesn't throw here: the document keeps its
    // XML, and the joined text and the saving below still go on.
    if (proc.GerarXML()) {
      ConfereProcessado(std::string(doc->Kind().modelName), doc->NumID(), proc.Gerador.ArquivoFormatoXML);
      doc->SetXMLOriginal(proc.Gerador.ArquivoFormatoXML);
    }
    RetCTeDFe.clear();
    // The events are cut out of the raw answer as one piece, from the first procEventoCTe up to
    // the closing retConsSitCTe. Without events RetCTeDFe stays empty and its file isn't written.
    const auto ev = RetWS.find("<procEventoCTe"), fim = RetWS.find("</retConsSitCTe");
    if (ev != std::string::npos && fim != std::string::npos && fim > ev) {
      const std::string raiz = std::string(doc->Kind().procTag);
      const std::string proc2 = dfe::ExtrairElemento(doc->XMLOriginal(), raiz);
      // Only what lies between the root's opening and closing tags is wanted, since the joined
      // text writes its own procCTe element around it. If either tag isn't found the content is
      // empty.
      const auto abre = proc2.find('>');
      const auto fecha = proc2.rfind("</");
      const std::string conteudo =
          abre == std::string::npos || fecha == std::string::npos ? std::string() : proc2.substr(abre + 1, fecha - abre - 1);
      RetCTeDFe = "<CTeDFe><procCTe versao=\"" + versao + "\">" + conteudo + "</procCTe><procEventoCTe versao=\"" +
                  versao + "\">" + RetWS.substr(ev, fim - ev) + "</procEventoCTe></CTeDFe>";
    }
    auto& arq = FConfiguracoesCTe.Arquivos();
    if (arq.Salvar && (!arq.SalvarApenasCTeProcessados || doc->Processada())) {
      const TCTe& c = doc->CTe();
      // The folder follows the emission date or today's, depending on EmissaoPathCTe; the
      // separator is added because the file name is joined to it directly.
      std::string pasta =
          arq.GetPathCTe(arq.EmissaoPathCTe ? c.ide.dhEmi : dfe::Agora(), c.emit.CNPJ, c.emit.IE, c.ide.modelo);
      if (!pasta.empty() && pasta.back() != '/') pasta += '/';
      if (!RetCTeDFe.empty()) FPDFeOwner.Gravar(FChave + "-CTeDFe.xml", RetCTeDFe, pasta);
      SalvarConhecimento(*doc);
    }
  }
  // No test of Salvar is needed here: SalvaEventosDaConsulta fills the XML of each event in any
  // case and makes its own check before writing.
  if (ExtrairEventos) SalvaEventosDaConsulta();
  return true;
}

// Pairs the events read from the answer with their original text by position: event i is taken to
// be occurrence i of procEventoCTe in RetWS. An event without an Id gets the current date and time
// as its file name.
void TCTeConsulta::SalvaEventosDaConsulta() {
  TRetConsSitCTe& r = *FRetorno;
  for (int i = 0; i < r.procEventoCTe.Count(); ++i) {
    TRetEventoCTe& ev = r.procEventoCTe[i].RetEventoCTe;
    std::string xml = dfe::ExtrairElemento(RetWS, "procEventoCTe", i);
    // The whole event: every digit of its Id names the file.
    const std::string id = IdDoEvento(xml);
    const std::string nome = (id.empty() ? dfe::FormatDateTime("yyyymmddhhnnss", dfe::Agora()) : id) +
                             std::string(dfe::CTeKind.eventFileSuffix);
    bool ok = false;
    const TpcnTpEvento tipo = StrToTpEventoCTe(ok, qv::text::Apara(dfe::ExtrairConteudo(xml, "tpEvento")));
    std::string pasta = FConfiguracoesCTe.Arquivos().GetPathEvento(tipo, dfe::ExtrairConteudo(xml, "CNPJ"));
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    // The text is kept in the event even when nothing is saved; ArquivosEventos lists just the
    // files that were written.
    ev.XML = xml;
    if (FPConfiguracoes.Arquivos().Salvar) {
      FPDFeOwner.Gravar(nome, xml, pasta);
      ArquivosEventos.push_back(pasta + nome);
    }
  }
}

std::string TCTeConsulta::GerarMsgErro(const std::exception&) {
  return "WebService Consulta CT-e:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---- Voiding --------------------------------------------------------------------------------

TCTeInutilizacao::TCTeInutilizacao(TMotorCTe& AOwner) : TCTeWebService(AOwner, DfeChamada::Inutilizacao) {}

// The number range, the year and the justification are inputs and aren't reset here.
void TCTeInutilizacao::Clear() {
  TCTeWebService::Clear();
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  versao.clear();
  dhRecbto = 0;
  XML_procInutCTe.clear();
  TpAmb = FPConfiguracoes.WebServices().Ambiente;
  cUF = FPConfiguracoes.WebServices().UFCodigo();
}

// Blanks at both ends are removed before measuring, so padding can't reach the minimum. The length
// is in characters: 15 accented letters are enough, and 14 letters with spaces around them are
// not.
void TCTeInutilizacao::SetJustificativa(const std::string& AValue) {
  const std::string j(qv::text::Apara(AValue));
  if (j.empty()) GerarException("Informar uma Justificativa para Inutilização de numeração do Conhecimento Eletrônico");
  if (Caracteres(j) < 15)
    GerarException(
        "A Justificativa para Inutilização de numeração do Conhecimento Eletrônico deve ter no mínimo 15 caracteres");
  FJustificativa = j;
}

// Refused by the configured version before the base preparation starts, so no address is looked up
// and nothing is signed.
void TCTeInutilizacao::PrepararServico() {
  if (EhVersao4()) throw ECTeException("A partir da versão 4.00 o serviço de Inutilização foi descontinuado.");
  TCTeWebService::PrepararServico();
}

void TCTeInutilizacao::DefinirURL() {
  // The model is that of the range to be voided, not the configured one; a value other than 57, 64
  // or 67 throws.
  const std::string modelo = Modelo == 57 ? "CTe" : Modelo == 64 ? "GTVe" : Modelo == 67 ? "CTeOS" : "";
  if (modelo.empty()) throw ECTeException("Modelo Inválido: " + std::to_string(Modelo));
  // The configured state is used directly, without LocalDaUF, so a contingency emission form
  // doesn't redirect a voiding.
  LerEndereco(modelo, FPConfiguracoes.WebServices().UF(), FPConfiguracoes.WebServices().Ambiente, VersaoLayout());
}

void TCTeInutilizacao::DefinirDadosMsg() {
  TinutCTe inut;
  inut.tpAmb = FPConfiguracoes.WebServices().Ambiente;
  inut.cUF = FPConfiguracoes.WebServices().UFCodigo();
  inut.ano = Ano;
  inut.CNPJ = CNPJ;
  inut.modelo = Modelo;
  inut.serie = Serie;
  inut.nCTIni = NumeroInicial;
  inut.nCTFin = NumeroFinal;
  inut.xJust = FJustificativa;
  inut.Versao = VersaoServico;
  AjustarOpcoes(inut.Gerador().Opcoes);
  inut.GerarXML();
  // Signing leaves the signed request in DadosMsg, and TratarResposta later puts that same text
  // into the processed document.
  AssinarXML(inut.Gerador().ArquivoFormatoXML, "inutCTe", "infInut", "Falha ao assinar Inutilização de numeração.");
  // GerarXML computes the Id; its digits become the file prefix in GerarPrefixoArquivo, so it has
  // to be stored before the answer is handled.
  ID = inut.ID;
}

bool TCTeInutilizacao::TratarResposta() {
  TRetInutCTe r;
  r.Leitor().Arquivo = LerRetorno();
  r.LerXml();
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  xMotivo = Msg = r.xMotivo;
  cUF = r.cUF;
  dhRecbto = r.dhRecbto;
  Protocolo = r.nProt;
  // Both 102 and 682 produce the processed document, but the method returns true for 102 alone.
  // The request loses its XML declaration because the joined text already starts with one.
  if (cStat == 102 || cStat == 682) {
    XML_procInutCTe = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutCTe versao=\"" + VersaoServico +
                      "\" xmlns=\"" + Ns() + "\">" + std::string(qv::text::SemDeclaracaoXml(DadosMsg)) + RetWS +
                      "</ProcInutCTe>";
    std::string pasta = FConfiguracoesCTe.Arquivos().GetPathInu(
        dfe::Agora(), FPConfiguracoes.Arquivos().SepararPorCNPJ ? CNPJ : std::string());
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    // The name is set even when saving is off, so a filled NomeArquivo doesn't prove that the file
    // exists.
    NomeArquivo = pasta + GerarPrefixoArquivo() + "-procInutCTe.xml";
    if (FPConfiguracoes.Arquivos().Salvar) FPDFeOwner.Gravar(NomeArquivo, XML_procInutCTe);
  }
  return cStat == 102;
}

std::string TCTeInutilizacao::GerarPrefixoArquivo() { return qv::text::SoDigitos(ID); }

// ---- Events ---------------------------------------------------------------------------------

TCTeEnvEvento::TCTeEnvEvento(TMotorCTe& AOwner, TEventoCTe& AEvento)
    : TCTeWebService(AOwner, DfeChamada::Evento), FEvento(AEvento), FRetorno(std::make_unique<TRetEventoCTe>()) {}

TCTeEnvEvento::~TCTeEnvEvento() = default;

// The event list belongs to the owner and is held by reference, so it isn't emptied here; just the
// answer is.
void TCTeEnvEvento::Clear() {
  TCTeWebService::Clear();
  cStat = 0;
  xMotivo.clear();
  TpAmb = FPConfiguracoes.WebServices().Ambiente;
  FRetorno = std::make_unique<TRetEventoCTe>();
}

// Works for the event at Indice, whose own environment is used in place of the configured one.
// Types outside the list, such as EPEC, go to the LayCTeEventoAN layout, and model and state come
// from the key of the document the event refers to.
void TCTeEnvEvento::DefinirURL() {
  const TInfEvento& e = FEvento.Evento[Indice].InfEvento;
  TpAmb = e.tpAmb;
  switch (e.tpEvento) {
    case teCCe:
    case teCancelamento:
    case teMultiModal:
    case tePrestDesacordo:
    case teGTV:
    case teComprEntrega:
    case teCancComprEntrega:
    case teCancPrestDesacordo:
    case teInsucessoEntregaCTe:
    case teCancInsucessoEntregaCTe: Layout = LayCTeEvento; break;
    default: Layout = LayCTeEventoAN; break;
  }
  const std::string chave = qv::text::SoDigitos(e.chCTe);
  LerEndereco(ModeloDaChave(chave), LocalDaUF(DFeUtil::ExtrairUFChaveAcesso(chave)), TpAmb, VersaoLayout());
}

std::string TCTeEnvEvento::NomeServico() { return EhVersao4() ? "CTeRecepcaoEventoV4" : "CteRecepcaoEvento"; }

// Generates, signs and validates one event, the one at Indice. An event that fails either schema
// throws here and is therefore not sent.
void TCTeEnvEvento::DefinirDadosMsg() {
  FEvento.idLote = idLote;
  FEvento.Versao = VersaoServico;
  const TpcnTpEvento tipo = FEvento.Evento[Indice].InfEvento.tpEvento;
  FEvento.GerarXML(Indice);
  std::string xml = FEvento.Gerador().ArquivoFormatoXML;
  // Whatever follows the closing eventoCTe tag is cut off, so that element is the end of the text
  // to be signed; 12 is the length of that tag.
  if (const auto fim = xml.find("</eventoCTe>"); fim != std::string::npos) xml.resize(fim + 12);
  AssinarXML(xml, "eventoCTe", "infEvento", "Falha ao assinar o Envio de Evento ");

  Msg.clear();
  // A version that can't be read as a number falls back to 4.00 for choosing the schema files.
  const double versao = qv::text::LeNumero(VersaoServico).value_or(4.00);
  const std::string arqEvento = FCTe.GerarNomeArqSchema(Layout, versao);
  const TSchemaCTe schemaDetalhe = SchemaDoDetalhe(tipo);
  const std::string arqDetalhe = schemaDetalhe == schErro ? std::string() : FCTe.GerarNomeArqSchemaEvento(schemaDetalhe, versao);
  TDFeSSL& ssl = FCTe.SSL();
  std::string erro;
  // Two checks run in turn: the whole signed event against the event schema, then its inner detail
  // against the schema of its type. A missing schema name fails like a broken rule, and the detail
  // isn't looked at when the first check fails.
  bool ok = !arqEvento.empty() && ssl.Validar(DadosMsg, arqEvento, erro);
  if (ok) {
    const std::string detalhe = DetalheDoEvento(DadosMsg);
    ok = !detalhe.empty() && !arqDetalhe.empty() && ssl.Validar(detalhe, arqDetalhe, erro);
  }
  if (!ok) {
    // An empty erro means that no validation gave a reason, as when a schema name was missing, so
    // a text of its own is used.
    Msg = erro.empty() ? "Esquema do evento não encontrado" : erro;
    throw ECTeException("Falha na validação dos dados do Evento: " + Msg);
  }
}

void TCTeEnvEvento::DefinirEnvelopeSoap() {
  // The state of Mato Grosso names the SOAP 1.2 envelope "soap".
  const std::string p = FPConfiguracoes.WebServices().UFCodigo() == 51 ? "soap" : "soap12";
  // The envelope has no header and carries the signed event as plain XML, not compressed. Servico
  // is its namespace and must match the service being called.
  EnvelopeSoap = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + p +
                 ":Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                 "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:" + p +
                 "=\"http://www.w3.org/2003/05/soap-envelope\"><" + p + ":Body><cteDadosMsg xmlns=\"" + Servico +
                 "\">" + DadosMsg + "</cteDadosMsg></" + p + ":Body></" + p + ":Envelope>";
}

// Finds the result for the event that was sent, copies it back into the owner's event and builds
// the processed event text. Statuses outside 134 to 136 return false before the event is touched.
bool TCTeEnvEvento::TratarResposta() {
  FEvento.idLote = idLote;
  FRetorno->Leitor().Arquivo = LerRetorno();
  FRetorno->LerXml();
  cStat = FRetorno->cStat;
  xMotivo = Msg = FRetorno->xMotivo;
  TpAmb = FRetorno->tpAmb;
  if (cStat < 134 || cStat > 136) return false;
  TInfEventoCollectionItem& item = FEvento.Evento[Indice];
  const std::string chave = qv::text::SoDigitos(item.InfEvento.chCTe);
  for (int j = 0; j < FRetorno->retEvento.Count(); ++j) {
    TRetInfEvento& r = FRetorno->retEvento[j].RetInfEvento;
    // Results are matched by the digits of the document key, and the first match ends the loop.
    // With no match the call still returns true, but the event's result fields keep their earlier
    // values.
    if (qv::text::SoDigitos(r.chCTe) != chave) continue;
    item.RetInfEvento.tpAmb = r.tpAmb;
    item.RetInfEvento.nProt = r.nProt;
    item.RetInfEvento.dhRegEvento = r.dhRegEvento;
    item.RetInfEvento.cStat = r.cStat;
    item.RetInfEvento.xMotivo = r.xMotivo;
    item.RetInfEvento.chCTe = r.chCTe;
    // The request holds a single event, hence 0, while j is the position of the matching result in
    // the answer.
    const std::string proc = dfe::ProcEventoBuilder::Montar(dfe::CTeKind, VersaoServico, DadosMsg, 0, RetWS, j);
    ConfereProcessado(std::string(dfe::CTeKind.procEventTag.substr(4)), item.InfEvento.Id, proc);
    if (FPConfiguracoes.Arquivos().Salvar) {
      // Every digit of the Id: the sequence of 4.00 has three.
      const std::string nome = qv::text::SoDigitos(item.InfEvento.Id) + std::string(dfe::CTeKind.eventFileSuffix);
      std::string pasta =
          FConfiguracoesCTe.Arquivos().GetPathEvento(FEvento.Evento[0].InfEvento.tpEvento, item.InfEvento.CNPJ,
                                                     item.InfEvento.detEvento.IE);
      if (!pasta.empty() && pasta.back() != '/') pasta += '/';
      FPDFeOwner.Gravar(nome, proc, pasta);
      r.NomeArquivo = item.RetInfEvento.NomeArquivo = pasta + nome;
    }
    // The processed text is kept on both sides, the answer's and the owner's event, whether or not
    // a file was written.
    r.XML = item.RetInfEvento.XML = proc;
    break;
  }
  return true;
}

std::string TCTeEnvEvento::GerarMsgErro(const std::exception&) {
  return "WebService Evento:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---- Distribution ---------------------------------------------------------------------------

TDistribuicaoDFe::TDistribuicaoDFe(TMotorCTe& AOwner)
    : TCTeWebService(AOwner, DfeChamada::Distribuicao), FRetorno(std::make_unique<dfe::TRetDistDFeInt>("CTe")) {}

TDistribuicaoDFe::~TDistribuicaoDFe() = default;

void TDistribuicaoDFe::Clear() {
  TCTeWebService::Clear();
  // The distribution service nests its message in one more element inside the body and uses no
  // header, so both names differ from those of the other calls.
  BodyElement = "cteDistDFeInteresse";
  HeaderElement.clear();
  FRetorno = std::make_unique<dfe::TRetDistDFeInt>("CTe");
  ListaArqs.clear();
}

// The place is fixed as AN: neither the state nor a contingency emission form changes where
// distribution is asked for.
void TDistribuicaoDFe::DefinirURL() {
  LerEndereco(FCTe.GetNomeModeloDFe(), "AN", FPConfiguracoes.WebServices().Ambiente, VersaoLayout());
}

void TDistribuicaoDFe::DefinirDadosMsg() {
  dfe::TDistDFeInt req(VersaoServico, "xmlns=\"" + Ns() + "\"", "cteDadosMsg", "consChCTe", "chCTe", true);
  AjustarOpcoes(req.Gerador.Opcoes);
  req.tpAmb = FPConfiguracoes.WebServices().Ambiente;
  req.cUFAutor = cUFAutor;
  req.CNPJCPF = CNPJCPF;
  req.ultNSU = ultNSU;
  req.NSU = NSU;
  req.Chave = std::string(qv::text::Apara(chCTe));
  req.GerarXML();
  DadosMsg = req.Gerador.ArquivoFormatoXML;
}

// Gives each returned document a name and folder by its schema, and saves it when saving is on.
// Items without a name are skipped, while the result depends on the answer's status alone.
bool TDistribuicaoDFe::TratarResposta() {
  FRetorno->Leitor.Arquivo = LerRetorno();
  FRetorno->LerXml();
  auto& arq = FConfiguracoesCTe.Arquivos();
  for (const auto& item : FRetorno->docZip) {
    // Emptied per item, so after the loop NomeArq tells about the last item and is empty if that
    // one was skipped.
    NomeArq.clear();
    if (item->XML.empty()) continue;
    std::string nome, pasta;
    // With EmissaoPathCTe on, the folder date is the document's emission, or the event's date when
    // there is no emission date; otherwise it is the current time.
    const dfe::TDateTime data =
        arq.EmissaoPathCTe ? (item->resDFe.dhEmi != 0 ? item->resDFe.dhEmi : item->procEvento.dhEvento) : dfe::Agora();
    switch (item->schema) {
      case schprocCTe:
      case schprocCTeOS:
      case schprocGTVe:
        if (!item->SchemaReconhecido) break;
        // The key as the answer gives it names a file: only its key characters go into the name.
        nome = qv::text::CaracteresChave(item->resDFe.chDFe);
        // An access key has 44 characters. With any other length the name is emptied, and the item
        // is skipped below instead of being saved under a partial key.
        if (nome.size() != 44) {
          nome.clear();
          break;
        }
        nome += "-cte.xml";
        pasta = FPConfiguracoes.Arquivos().GetPathDownload(item->resDFe.xNome, item->resDFe.CNPJCPF, item->resDFe.IE,
                                                             data);
        break;
      case schprocEventoCTe:
        if (!item->SchemaReconhecido) break;
        nome = qv::text::SoDigitos(item->procEvento.Id) + std::string(dfe::CTeKind.eventFileSuffix);
        pasta = FPConfiguracoes.Arquivos().GetPathDownloadEvento(item->procEvento.tpEvento, item->resDFe.xNome,
                                                                   item->procEvento.CNPJ, item->resDFe.IE, data);
        break;
      default: break;
    }
    if (nome.empty()) continue;
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    // ListaArqs receives the bare name and NomeArq the full path. Both are filled even when saving
    // is off.
    ListaArqs.push_back(nome);
    item->NomeArq = NomeArq = pasta + nome;
    if (FPConfiguracoes.Arquivos().Salvar) FPDFeOwner.Gravar(nome, item->XML, pasta);
  }
  Msg = FRetorno->xMotivo;
  // Both 137 and 138 count as a successful query; the caller has to look at the status or the list
  // to know whether documents came.
  return FRetorno->cStat == 137 || FRetorno->cStat == 138;
}

std::string TDistribuicaoDFe::GerarMsgErro(const std::exception&) {
  return "WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---- Registry -------------------------------------------------------------------------------

TCTeConsultaCadastro::TCTeConsultaCadastro(TMotorCTe& AOwner)
    : TCTeWebService(AOwner, DfeChamada::ConsultaCadastro), FRetorno(std::make_unique<dfe::TRetConsCad>()) {}

TCTeConsultaCadastro::~TCTeConsultaCadastro() = default;

void TCTeConsultaCadastro::Clear() {
  TCTeWebService::Clear();
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  versao.clear();
  DhCons = 0;
  cUF = FPConfiguracoes.WebServices().UFCodigo();
  FRetorno = std::make_unique<dfe::TRetConsCad>();
}

// The query goes by one identifier, so setting a non-empty one erases the other two. An empty
// value clears just its own field: after a CPF is set, an empty CNPJ leaves the CPF standing.
void TCTeConsultaCadastro::SetCNPJ(const std::string& v) {
  if (!v.empty()) FCPF.clear(), FIE.clear();
  FCNPJ = v;
}
void TCTeConsultaCadastro::SetCPF(const std::string& v) {
  if (!v.empty()) FCNPJ.clear(), FIE.clear();
  FCPF = v;
}
void TCTeConsultaCadastro::SetIE(const std::string& v) {
  if (!v.empty()) FCNPJ.clear(), FCPF.clear();
  FIE = v;
}

// An unset UF takes the configured state and keeps it for later queries, because Clear doesn't
// reset it. This lookup can also bring the service and action names, so old ones are erased first;
// DefinirServicoEAction would otherwise take them for current.
void TCTeConsultaCadastro::DefinirURL() {
  if (UF.empty()) UF = FPConfiguracoes.WebServices().UF();
  double versao = VersaoLayout();
  VersaoServico.clear();
  URL.clear();
  Servico.clear();
  SoapAction.clear();
  FPDFeOwner.LerServicoDeParams(FCTe.GetNomeModeloDFe(), UF, FPConfiguracoes.WebServices().Ambiente,
                                LayOutToServico(Layout), versao, URL, Servico, SoapAction);
  VersaoServico = qv::text::NumeroFixo(versao, 2);
}

// The registry is an NF-e service, hence the NF-e namespace. Layout 2.00 overrides whatever the
// lookup brought; later layouts fill in only the names it left empty.
void TCTeConsultaCadastro::DefinirServicoEAction() {
  const std::string nfe = std::string(dfe::NFeKind.namespaceUri);
  if (FConfiguracoesCTe.Geral().VersaoDF() == ve200) {
    Servico = nfe + "/wsdl/CadConsultaCadastro2";
    SoapAction = Servico;
    return;
  }
  if (Servico.empty()) Servico = nfe + "/wsdl/CadConsultaCadastro4";
  if (SoapAction.empty()) SoapAction = Servico + "/consultaCadastro";
}

// The setters leave at most one of the three identifiers filled, so all of them can be passed on
// without choosing.
void TCTeConsultaCadastro::DefinirDadosMsg() {
  TConsCad cons;
  cons.UF = UF;
  cons.IE = FIE;
  cons.CNPJ = FCNPJ;
  cons.CPF = FCPF;
  cons.Versao = VersaoServico;
  DadosMsg = cons.GerarXML();
  // Mato Grosso wants the message wrapped once more.
  if (FConfiguracoesCTe.Geral().VersaoDF() != ve200 && qv::text::Maiusculas(UF) == "MT")
    DadosMsg = "<nfeDadosMsg>" + DadosMsg + "</nfeDadosMsg>";
}

// The body already wraps the message in nfeDadosMsg, so for Mato Grosso, outside layout 2.00, the
// element appears twice, one inside the other.
void TCTeConsultaCadastro::DefinirEnvelopeSoap() {
  EnvelopeSoap = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope " + SoapEnvelopeAtributtes +
                 "><soap12:Body><nfeDadosMsg xmlns=\"" + Servico + "\">" + DadosMsg +
                 "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
}

// Both 111 and 112 count as a successful query.
bool TCTeConsultaCadastro::TratarResposta() {
  FRetorno->XmlRetorno = LerRetorno();
  FRetorno->LerXML();
  const dfe::TRetConsCad& r = *FRetorno;
  versao = r.versao;
  verAplic = r.verAplic;
  cStat = r.cStat;
  xMotivo = Msg = r.xMotivo;
  DhCons = r.dhCons;
  cUF = r.cUF;
  return cStat == 111 || cStat == 112;
}

// ---- Generic send ---------------------------------------------------------------------------

TCTeEnvioWebService::TCTeEnvioWebService(TMotorCTe& AOwner) : TCTeWebService(AOwner, DfeChamada::Generico) {}

void TCTeEnvioWebService::Clear() {
  TCTeWebService::Clear();
  Versao.clear();
}

// The caller's text serves as both service and action; no WSDL base address or suffix is added to
// it.
void TCTeEnvioWebService::DefinirServicoEAction() { Servico = SoapAction = SoapActionEnvio; }

// Takes the version from the first versao attribute of the caller's XML: versao="3.00" gives 3.00.
// A missing attribute or closing quote gives an empty text. The XML itself is sent unchanged.
void TCTeEnvioWebService::DefinirDadosMsg() {
  const auto p = XMLEnvio.find("versao=\"");
  const auto f = p == std::string::npos ? p : XMLEnvio.find('"', p + 8);
  Versao = f == std::string::npos ? std::string() : XMLEnvio.substr(p + 8, f - p - 8);
  DadosMsg = XMLEnvio;
}

// The content of the SOAP body is handed back as it is and no status is interpreted, so a
// rejection by the service also returns true here; the caller must read RetWS.
bool TCTeEnvioWebService::TratarResposta() {
  RetWS = dfe::ExtrairConteudo(RetornoWS, "Body");
  return true;
}

std::string TCTeEnvioWebService::GerarMsgErro(const std::exception&) {
  return "WebService: " + Servico + "\r\n- Inativo ou Inoperante tente novamente.";
}

// ---- Log lines ------------------------------------------------------------------------------

std::string TCTeStatusServico::GerarMsgLog() {
  return "Versão Layout: " + versao + " \r\nAmbiente: " + TpAmbToStr(tpAmb) + "\r\nVersão Aplicativo: " + verAplic +
         " \r\nStatus Código: " + std::to_string(cStat) + "\r\nStatus Descrição: " + xMotivo +
         "\r\nUF: " + dfeAuxiliar::CodigoParaUF(cUF) + "\r\nRecebimento: " + DataLog(dhRecbto) +
         "\r\nTempo Médio: " + std::to_string(TMed) + "\r\nRetorno: " + DataLog(dhRetorno) + "\r\nObservação: " + xObs +
         "\r\n";
}

std::string TCTeRecepcao::GerarMsgLog() {
  const std::string comum = "Versão Layout: " + versao + " \r\nAmbiente: " + TpAmbToStr(TpAmb) +
                            " \r\nVersão Aplicativo: " + verAplic + " \r\nStatus Código: " + std::to_string(cStat) +
                            " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " + dfeAuxiliar::CodigoParaUF(cUF) + " \r\n";
  // A receipt and a mean time exist just for the asynchronous CT-e; the other forms log the key
  // found in the protocol instead.
  if (FModelo == moCTe && !Sincrono)
    return comum + "Recibo: " + Recibo + " \r\nRecebimento: " + DataLog(dhRecbto) + " \r\nTempo Médio: " +
           std::to_string(TMed) + " \r\n";
  return comum + "dhRecbto: " + DataLog(dhRecbto) + " \r\nchCTe: " + FRetornoSincrono->protCTe.chCTe + " \r\n";
}

std::string TCTeRecibo::GerarMsgLog() {
  std::string texto = "Versão Layout: " + versao + " \r\nAmbiente: " + TpAmbToStr(TpAmb) + " \r\nVersão Aplicativo: " +
                      verAplic + " \r\nRecibo: " + Recibo + " \r\nStatus Código: " + std::to_string(cStat) +
                      " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " + dfeAuxiliar::CodigoParaUF(cUF) + " \r\n";
  // The polling also tells the authority's message.
  if (Status == stCTeRetRecepcao) texto += "cMsg: " + std::to_string(cMsg) + " \r\nxMsg: " + xMsg + " \r\n";
  return texto;
}

std::string TCTeConsulta::GerarMsgLog() {
  return "Versão Layout: " + versao + " \r\nIdentificador: " + FChave + " \r\nAmbiente: " + TpAmbToStr(TpAmb) +
         " \r\nVersão Aplicativo: " + verAplic + " \r\nStatus Código: " + std::to_string(cStat) +
         " \r\nStatus Descrição: " + XMotivo + " \r\nUF: " + dfeAuxiliar::CodigoParaUF(cUF) + " \r\nChave Acesso: " +
         FChave + " \r\nRecebimento: " + DataLog(DhRecbto) + " \r\nProtocolo: " + Protocolo +
         " \r\nResumo (digVal): " + FRetorno->protCTe.digVal + " \r\n";
}

std::string TCTeInutilizacao::GerarMsgLog() {
  return "Versão Layout: " + versao + " \r\nAmbiente: " + TpAmbToStr(TpAmb) + " \r\nVersão Aplicativo: " + verAplic +
         " \r\nStatus Código: " + std::to_string(cStat) + " \r\nStatus Descrição: " + xMotivo +
         " \r\nUF: " + dfeAuxiliar::CodigoParaUF(cUF) + " \r\nRecebimento: " + DataLog(dhRecbto) + " \r\n";
}

std::string TCTeConsultaCadastro::GerarMsgLog() {
  return "Versão Layout: " + versao + " \r\nVersão Aplicativo: " + verAplic + " \r\nStatus Código: " +
         std::to_string(cStat) + " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " + dfeAuxiliar::CodigoParaUF(cUF) +
         " \r\nConsulta: " + DataLog(DhCons) + " \r\n";
}

std::string TCTeEnvEvento::GerarMsgLog() {
  // Version and application aren't copied into fields of this class, so the log reads the answer
  // object directly. It shows the date of the first result, and no date line when there is none.
  const TRetEventoCTe& r = *FRetorno;
  std::string texto = "Versão Layout: " + r.versao + " \r\nAmbiente: " + TpAmbToStr(r.tpAmb) +
                      " \r\nVersão Aplicativo: " + r.verAplic + " \r\nStatus Código: " + std::to_string(r.cStat) +
                      " \r\nStatus Descrição: " + r.xMotivo + " \r\n";
  if (r.retEvento.Count() > 0)
    texto += "Recebimento: " + DataLog(r.retEvento[0].RetInfEvento.dhRegEvento) + " \r\n";
  return texto;
}

std::string TDistribuicaoDFe::GerarMsgLog() {
  const dfe::TRetDistDFeInt& r = *FRetorno;
  return "Versão Layout: " + r.versao + " \r\nAmbiente: " + TpAmbToStr(r.tpAmb) + " \r\nVersão Aplicativo: " +
         r.verAplic + " \r\nStatus Código: " + std::to_string(r.cStat) + " \r\nStatus Descrição: " + r.xMotivo +
         " \r\nResposta: " + DataLog(r.dhResp) + " \r\nÚltimo NSU: " + r.ultNSU + " \r\nMáximo NSU: " + r.maxNSU +
         " \r\n";
}

// ---- The component's calls ------------------------------------------------------------------

TWebServices::TWebServices(TMotorCTe& AOwner)
    : FCTe(AOwner),
      FStatusServico(std::make_unique<TCTeStatusServico>(AOwner)),
      FEnviar(std::make_unique<TCTeRecepcao>(AOwner)),
      FRetorno(std::make_unique<TCTeRetRecepcao>(AOwner)),
      FRecibo(std::make_unique<TCTeRecibo>(AOwner)),
      FConsulta(std::make_unique<TCTeConsulta>(AOwner)),
      FInutilizacao(std::make_unique<TCTeInutilizacao>(AOwner)),
      FConsultaCadastro(std::make_unique<TCTeConsultaCadastro>(AOwner)),
      FEnvEvento(std::make_unique<TCTeEnvEvento>(AOwner, AOwner.EventoCTe())),
      FDistribuicaoDFe(std::make_unique<TDistribuicaoDFe>(AOwner)),
      FEnvioWebService(std::make_unique<TCTeEnvioWebService>(AOwner)) {}

TWebServices::~TWebServices() = default;

// Sends the documents and, for a batch, waits for the result. Clearing FRetorno first also takes
// the protocols of an earlier batch off the documents, so it has to come before the new sending.
bool TWebServices::Envia(const std::string& ALote, bool ASincrono) {
  FEnviar->Clear();
  FRetorno->Clear();
  FEnviar->Lote = ALote;
  FEnviar->Sincrono = ASincrono;
  if (!FEnviar->Executar()) FCTe.GerarException(FEnviar->Msg);
  // The object's Sincrono is tested and not the argument, because PrepararServico turns it on for
  // layout 4.00. A synchronous sending ends here unless it came back with a receipt and status
  // 103, which is then polled like a batch.
  if (FEnviar->Sincrono && !(!FEnviar->Recibo.empty() && FEnviar->cStat == 103)) return true;
  FRetorno->Recibo = FEnviar->Recibo;
  if (!FRetorno->Executar()) FCTe.GerarException(FRetorno->Msg);
  return true;
}

// There is no polling step: a CT-e OS answer can already hold the protocol, and TCTeRecepcao
// applies it.
bool TWebServices::EnviaOS(const std::string& ALote) {
  FEnviar->Clear();
  FRetorno->Clear();
  FEnviar->Lote = ALote;
  if (!FEnviar->Executar()) FCTe.GerarException(FEnviar->Msg);
  return true;
}

// The CNPJ is reduced to digits and checked before any field changes, so an invalid one leaves the
// previous request intact. The justification is set last, through the setter that enforces its
// minimum length.
void TWebServices::Inutiliza(const std::string& CNPJ, const std::string& AJustificativa, int Ano, int Modelo,
                             int Serie, int NumeroInicial, int NumeroFinal) {
  const std::string cnpj = qv::text::SoDigitos(CNPJ);
  if (!DFeUtil::ValidarCNPJ(cnpj)) throw ECTeException("CNPJ: " + cnpj + ", inválido.");
  TCTeInutilizacao& i = *FInutilizacao;
  i.CNPJ = cnpj;
  i.Modelo = Modelo;
  i.Serie = Serie;
  i.Ano = Ano;
  i.NumeroInicial = NumeroInicial;
  i.NumeroFinal = NumeroFinal;
  i.SetJustificativa(AJustificativa);
  if (!i.Executar()) FCTe.GerarException(i.Msg);
}

}  // namespace cte
