/*
 * Takes a stored MDF-e record through its life with the authority: filling, signing, sending,
 * querying, closing, cancelling, capturing a file, printing and exporting. The constructor sets
 * the engine and the printout up from the company's configuration; after that each operation
 * empties the engine's list of manifests, loads or fills one and works on it. The answer decides
 * the record's STATUS letter, and the texts shown are also kept in relatorio_. Hooks for choosing
 * files, showing XML, e-mail and print delivery are shared by the whole process. EnviaMDFe is the
 * full sending path: it checks the cargo, asks about the key, then sends.
 */
#include "fiscal/mdfe/envio/MDFeUtils.h"

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/sessao/Sistema.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Campos.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/dfe/DfeDocument.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "engines/mdfe/ConfiguracoesMDFe.h"
#include "engines/mdfe/EventoMDFe.h"
#include "engines/mdfe/MDFe.h"
#include "engines/mdfe/MDFeWebServices.h"
#include "engines/mdfe/Manifestos.h"
#include "engines/mdfe/MotorMDFe.h"
#include "engines/mdfe/printouts/MDFeComponenteImpressao.h"
#include "engines/mdfe/printouts/MDFeDAMDFeRL.h"
#include "fiscal/mdfe/modelo/MDFeEmMontagem.h"
#include "fiscal/mdfe/registro/MDFe.h"
#include "fiscal/nfe/envio/ConfiguraMotor.h"
#include "fiscal/nfe/envio/DriverDFe.h"
#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"
#include "platform/text/Inteiro.h"

#include <filesystem>
#include <map>

namespace qv::mdfe {

namespace fs = std::filesystem;
using qv::data::Variant;
using namespace dfeConversao;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

using qv::nfe::driver::Espera;
using qv::nfe::driver::Linhas;
std::string TextoData(dfe::TDateTime d) { return qv::nfe::driver::TextoDataHora(d); }

// Answers an empty string when there is no data connection, so callers need no test for null.
std::string CampoEmpresa(std::string_view campo) {
  auto* dao = qv::core::TDAOConexao::Instancia();
  return dao ? dao->CampoEmpresa(campo) : std::string();
}

// Trimmed and in capitals, so a stored "g " compares equal to "G". The rules on states below rely
// on this form.
std::string Status(const TMDFe& r) {
  return qv::text::Maiusculas(std::string(qv::text::Apara(r.GetCampo("STATUS").AsString())));
}

// A missing or unreadable code becomes 0, which the export methods refuse.
std::int64_t Codigo(const TMDFe& r) { return r.GetCampo("CODIGO").TryInt64().value_or(0); }

// Kept in a function-local static, built on first use and answered by reference: the setter
// assigns through it, and every TMDFeUtils sees the same hook. The accessors that follow work in
// the same way.
std::function<std::string()>& EscolheArquivo() {
  static std::function<std::string()> f;
  return f;
}
std::function<void(const std::string&)>& MostraXML() {
  static std::function<void(const std::string&)> f;
  return f;
}
struct DestinoImpressao {
  std::function<void(const std::string&)> entrega;
  std::string pasta;
};
DestinoImpressao& Destino() {
  static DestinoImpressao d;
  return d;
}
std::function<void(TMDFe&)>& EmailAposEnvio() {
  static std::function<void(TMDFe&)> f;
  return f;
}

// The 44 digits of the loaded manifest's key (its Id without the "MDFe" prefix).
std::string ChaveCarregada(::mdfe::TMotorMDFe& c) {
  // Looks at the first manifest only; with none loaded the key is empty.
  return c.Manifestos().Count() ? qv::text::SoDigitos(c.Manifestos()[0].MDFe().infMDFe.Id) : std::string();
}

// The letter a processed manifest's state gives the record.
std::string LetraDoEstado(int cStat) {
  // A state outside this list gives an empty letter, which LeXMLDoMDFe turns into a refusal
  // instead of storing an unknown status.
  switch (cStat) {
    case 100: return "A";
    case 101: return "C";
    case 132: return "E";
    case 102: return "I";
    case 110: return "D";
    default: return {};
  }
}

// Sends the one event of the batch under the record's number. A refusal is an answer like any
// other; only a call that brought no answer raises.
const pmdfeEventoMDFe::TRetInfEvento& EnviaEvento(::mdfe::TMotorMDFe& c, const TMDFe& r) {
  std::string falha;
  try {
    c.EnviarEvento(r.GetCampo("NUMERO").TryInt64().value_or(0));
  } catch (const std::exception& e) {
    // Kept and not raised yet: the engine raises for some refusals as well, and then the
    // authority's answer is already in EventoRetorno.
    falha = e.what();
  }
  auto& ret = c.WebServices().EnvEvento.EventoRetorno();
  // Without an event in the answer nothing was decided, so the kept text, or a general one, is
  // raised to the caller.
  if (!ret.retEvento.Count()) throw qv::core::AppError(falha.empty() ? "Sem resposta do evento." : falha);
  // Refers into the engine's web service object, so the caller has to read it before the next
  // event is sent.
  return ret.retEvento[0].RetInfEvento;
}

}  // namespace

// The printout the component prints through: the driver's DAMDFE.
class TMDFeUtils::Impressao : public ::mdfe::IMDFeDAMDFE {
 public:
  // Passes the engine's print calls on to the report. It holds a plain reference, so the report
  // must outlive it; TMDFeUtils owns both.
  explicit Impressao(printouts::TMDFeDAMDFeRL& d) : d_(d) {}
  void ImprimirDAMDFE(const pmdfeMDFe::TMDFe* m) override { d_.ImprimirDAMDFe(m); }
  void ImprimirDAMDFEPDF(const pmdfeMDFe::TMDFe* m) override { d_.ImprimirDAMDFePDF(m); }
  void ImprimirEVENTO(const pmdfeMDFe::TMDFe* m) override { d_.ImprimirEVENTO(m); }
  void ImprimirEVENTOPDF(const pmdfeMDFe::TMDFe* m) override { d_.ImprimirEVENTOPDF(m); }
  std::string ArquivoPDF() const override { return d_.ArquivoPDF(); }

 private:
  printouts::TMDFeDAMDFeRL& d_;
};

void TMDFeUtils::SetEscolheArquivo(std::function<std::string()> f) { EscolheArquivo() = std::move(f); }
void TMDFeUtils::SetMostraXML(std::function<void(const std::string&)> f) { MostraXML() = std::move(f); }
void TMDFeUtils::SetDestinoImpressao(std::function<void(const std::string&)> f, std::string pasta) {
  // Both parts are replaced together. An empty function brings back direct printing in Imprime and
  // ImprimeEvento.
  Destino() = {std::move(f), std::move(pasta)};
}
void TMDFeUtils::SetEnviaEmail(std::function<void(TMDFe&)> f) { EmailAposEnvio() = std::move(f); }

TMDFeUtils::TMDFeUtils(bool pContigencia)
    : FMDFe(std::make_unique<::mdfe::TMotorMDFe>()), FDAMDFE(std::make_unique<printouts::TMDFeDAMDFeRL>()) {
  // The wiring goes both ways: the report reads the manifests through FFonte, and the engine
  // prints through FImpressao. Each link is a plain pointer, so the objects must exist before they
  // are handed over.
  FFonte = std::make_unique<printouts::TMDFeComponenteImpressao>(*FMDFe);
  FDAMDFE->SetMotorMDFe(FFonte.get());
  FImpressao = std::make_unique<Impressao>(*FDAMDFE);
  FMDFe->SetDAMDFE(FImpressao.get());
  // Last, because it writes to both the engine and the report.
  ConfiguraComponentes(pContigencia);
}

TMDFeUtils::~TMDFeUtils() {
  // The links are cut before the members are destroyed, so neither side is left holding a pointer
  // to an object that is already gone.
  FMDFe->SetDAMDFE(nullptr);
  FDAMDFE->SetMotorMDFe(nullptr);
}

// Reads the configuration of the logged company once, so an object that lives on does not see
// later changes to it.
void TMDFeUtils::ConfiguraComponentes(bool pContigencia) {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocTODOS);
  const auto& secao = cfg.MDFe();
  const auto envio = qv::nfe::driver::OpcoesEnvioSimplificado(secao.configuracaoenvio());
  FEnvioSimplificadoImprime = envio.imprime;
  FEnvioSimplificadoEnviaEmail = envio.enviaEmail;
  FAmbiente = static_cast<int>(secao.ambiente());

  auto& conf = FMDFe->Configuracoes();
  auto& geral = conf.Geral();
  conf.Certificados().SetNumeroSerie(cfg.Certificado().serie());
  conf.Certificados().SetSenha(cfg.Certificado().senha());
  geral.SetSSLLib(TSSLLib::libWinCrypt);
  geral.Salvar = secao.gravalog();
  // The log callback is installed only when the company keeps a log; otherwise OnGerarLog stays as
  // the engine had it.
  if (secao.gravalog())
    FMDFe->OnGerarLog = [](const std::string& linha, bool& tratado) { qv::core::API::GravalogDFe(linha, tratado); };
  geral.ExibirErroSchema = true;

  const fs::path xml = qv::os::InstallRoot::DFe() / "MDFe" / "XML";
  auto& arq = conf.Arquivos();
  arq.Salvar = true;
  arq.EmissaoPathMDFe = true;
  arq.AdicionarLiteral = true;
  arq.SalvarApenasMDFeProcessados = true;
  arq.SepararPorCNPJ = true;
  arq.PathMDFe = xml.string();
  arq.PathEvento = xml.string();
  arq.SetPathSalvar((xml / "Log").string());
  // The slash is added because a path turned into text has none at its end.
  arq.SetPathSchemas((qv::os::InstallRoot::DFe() / "Schemas" / "MDFe").string() + "/");
  qv::nfe::ServicosDaInstalacao(arq, "MDFeServicos.ini");

  // Trimmed and in capitals before it is used to set up the services.
  const std::string uf = qv::text::Maiusculas(std::string(qv::text::Apara(CampoEmpresa("UF"))));
  auto& ws = conf.WebServices();
  qv::nfe::ConfiguraServicos(ws, cfg, FAmbiente, uf);
  ws.Salvar = secao.gravalog();
  // Kept in a member because Contexto() hands the same options to the filling of the manifest:
  // engine and content have to agree on them.
  FOpcoesXml = OpcoesXmlDaEmpresa(pContigencia);
  AplicaOpcoesXml(conf, FOpcoesXml);

  auto& d = *FDAMDFE;
  qv::nfe::ConfiguraImpressao(
      d, "Quorvane" + (qv::app::TSistema::Instancia() ? qv::app::TSistema::Instancia()->VersaoEXE() : std::string()),
      secao.CaminhoPDF(), (qv::os::InstallRoot::DFe() / "MDFe" / "PDF").string());
  d.TamanhoPapel = tpA4_2vias;
  bool ok = true;
  const auto tipo = StrToTpImp(ok, std::to_string(secao.formatoimpressao()));
  // An unknown format code leaves ok false, and the report keeps the type it had.
  if (ok) d.TipoDAMDFe = tipo;
  // Comes after the serial number and password were set, since it looks at the certificate through
  // the engine's SSL object.
  qv::nfe::VerificaValidadeCertificado(FMDFe->SSL());
}

TContextoMDFe TMDFeUtils::Contexto() const {
  return ContextoDaEmpresa(FOpcoesXml);
}

void TMDFeUtils::Mostra(qv::ui::MessageKind tipo, const std::string& texto) {
  // Stored before the message is shown, so the text is still there for the caller once the message
  // has been closed.
  relatorio_ = texto;
  qv::ui::service().message(tipo, Q(texto));
}

qv::ui::MessageKind TMDFeUtils::TipoDaResposta(int cStat) {
  // What the authority did: authorised, cancelled, closed, the event registered, the service running.
  switch (cStat) {
    case 100: case 101: case 107: case 132: case 135: case 136:
      return qv::ui::MessageKind::Information;
    default:
      return qv::ui::MessageKind::Warning;
  }
}

std::string TMDFeUtils::XmlArmazenado(std::int64_t pCodigo, bool evento) {
  // Reads the XML by the record's code and not from the record in memory; no field found gives an
  // empty string.
  qv::reports::TConsulta consulta;
  auto campo = evento ? consulta.GetXMLMDFeEvento(pCodigo, false) : consulta.GetXMLMDFe(pCodigo, false);
  return campo ? campo->Valor().AsString() : std::string();
}

// Leaves one filled manifest in the engine and answers true, or says why not and answers false.
// Enviar and CarregaParaConsulta build on that manifest, so they must not clear the list in
// between.
bool TMDFeUtils::Gerar(TMDFe& pMDFe, const std::string& pTipo, bool pMensagens, bool pContigencia) {
  static const std::map<std::string, std::string> recusas = {{"C", "Este MDF-e está Cancelado."},
                                                             {"A", "Este MDF-e já está Autorizado. "},
                                                             {"X", "Este MDF-e está Anulado"},
                                                             {"E", "Este MDF-e está Encerrado "}};
  // The comma shows the message and then yields false. States not in the table, such as "G" or
  // "N", go on.
  if (auto r = recusas.find(Status(pMDFe)); r != recusas.end()) return Mostra(qv::ui::MessageKind::Warning, r->second), false;
  FMDFe->Manifestos().Clear();
  // Once for a batch of manifests: a good answer holds for the rest of the user's action.
  if (const std::string servico = ChaveServico(); !pContigencia && !qv::nfe::StatusServicoBomNestaAcao(servico))
    qv::nfe::AnotaStatusServico(servico, VerificaStatusServico(false));
  auto& ui = qv::ui::service();
  ui.showWait("Gerando MDF-e, aguarde...", false);
  // Stands before the try, so a failure while filling the manifest reaches the caller and is not
  // turned into a message here.
  PreencheMDFe(pMDFe, FMDFe->Manifestos().Add().MDFe(), Contexto());
  try {
    auto& m = FMDFe->Manifestos()[0];
    // The preview path: signing is fixed, validation is the user's choice, and the text is shown
    // only if a hook was set.
    if (pMensagens) {
      m.Assinar();
      if (ui.message(qv::ui::MessageKind::Question, "Deseja validar o XML?")) m.Validar();
      ui.closeWait();
      if (MostraXML()) MostraXML()(m.XMLOriginal());
    }
    if (pContigencia) {
      // In contingency nothing is sent, so the manifest has to be signed and valid already: the
      // stored text is what EnviaMDFe prints afterwards.
      m.Assinar();
      m.Validar();
      pMDFe.SetCampo("FORMAEMISSAO", Variant(2));
      pMDFe.SetCampo("XML", Variant(m.XMLOriginal()));
      pMDFe.Atualiza();
    } else {
      pMDFe.SetCampo("STATUS", "G");
      // Kind "A" comes from sending and leaves the stored row alone; another kind, like the "N" of
      // CarregaParaConsulta, writes the "G" at once.
      if (pTipo != "A") pMDFe.Atualiza();
    }
    return true;
  } catch (const std::exception& e) {
    ui.closeWait();
    relatorio_ = e.what();
    ui.message(qv::ui::MessageKind::Error, Q(e.what()));
    return false;
  }
}

// True means that the authority gave an answer, even a refusal. False covers a manifest not
// generated, a broken rule, no answer, and contingency, where Gerar has already stored the XML.
bool TMDFeUtils::Enviar(TMDFe& pMDFe, const std::string& Tipo, bool pContigencia) {
  relatorio_.clear();
  FMDFe->Manifestos().Clear();
  Espera espera("Gerando MDF-e, aguarde...");
  // Empties the engine on every way out, exceptions included. The references to the manifest used
  // below are therefore good only inside this method.
  struct Limpa {
    ::mdfe::TMotorMDFe& c;
    ~Limpa() { c.Manifestos().Clear(); }
  } limpa{*FMDFe};
  // Read before Gerar puts "G" in the record, so the failing paths below can restore it.
  const std::string anterior = Status(pMDFe);
  if (!Gerar(pMDFe, Tipo, false, pContigencia) || pContigencia) return false;
  // A manifest the authority's published rules refuse is not sent: the user sees each rule it breaks.
  if (std::string erros; !FMDFe->Manifestos().ValidarRegrasdeNegocios(erros)) {
    espera.Fecha();
    pMDFe.SetCampo("STATUS", Variant(anterior));
    relatorio_ = erros;
    Mostra(qv::ui::MessageKind::Warning, erros);
    return false;
  }
  // With kind "A" the "G" is held in memory only: a refused send leaves the stored row as it was.
  auto& ui = qv::ui::service();
  ui.showWait("Enviando MDF-e, aguarde...", false);
  auto& ws = FMDFe->WebServices();
  auto& doc = FMDFe->Manifestos()[0];
  std::string falha;
  try {
    const std::string numero = std::string(qv::text::Apara(pMDFe.GetCampo("NUMERO").AsString()));
    // Only digits pass: "123" does, while "12a" and an empty number raise. This happens inside the
    // try, so it ends as an error message with the old status restored.
    if (numero.empty() || numero.find_first_not_of("0123456789") != std::string::npos)
      throw qv::core::AppError("'" + numero + "' não é um número de MDF-e válido.");
    FMDFe->Enviar(qv::text::InteiroCampo<std::int64_t>(numero, "NUMERO"), false, false);
  } catch (const std::exception& e) {
    // If the engine recorded a validation error on the manifest, its short form is shown in
    // preference to the exception's text.
    falha = !doc.ErroValidacaoCompleto().empty() ? doc.ErroValidacao() : e.what();
  }
  // The manifest's own protocol; a refusal of the batch as a whole has only the answer's.
  const int cStat = doc.cStat() ? doc.cStat() : ws.Retorno.cStat ? ws.Retorno.cStat : ws.Enviar.cStat;
  // Zero here means that neither the manifest, the batch's return nor the sending brought a code.
  // With 0, 0 and 103, for example, the code would be 103 and the method would go on.
  if (cStat == 0) {
    // The service is asked again before the next manifest.
    qv::nfe::AnotaStatusServico(ChaveServico(), false);
    espera.Fecha();
    pMDFe.SetCampo("STATUS", Variant(anterior));
    Mostra(qv::ui::MessageKind::Error, falha);
    return false;
  }
  // Same preference as for the code: the manifest's own data first, then that of the answer.
  const std::string protocolo = doc.MDFe().procMDFe.nProt.empty() ? ws.Retorno.Protocolo : doc.MDFe().procMDFe.nProt;
  const std::string recibo = ws.Retorno.Recibo.empty() ? ws.Enviar.Recibo : ws.Retorno.Recibo;
  const std::string motivo = doc.cStat() ? doc.MDFe().procMDFe.xMotivo : falha.empty() ? ws.Retorno.xMotivo : falha;
  const std::string texto =
      Linhas({"", " Envio MDFe", " Tipo de Ambiente: " + TpAmbToStr(ws.Retorno.cStat ? ws.Retorno.TpAmb : ws.Enviar.TpAmb),
              " Status da resposta: " + std::to_string(cStat), " Motivo: " + motivo, " Recibo: " + recibo,
              " Protocolo: " + protocolo});
  if (cStat == 100) {
    // Whatever the answer's path, authorised only with a processed file its layout's schema takes.
    dfe::ConfereProcessado(*FMDFe, doc);
    // Reached only if the processed file passed the check above; when that raises, none of these
    // fields is changed.
    pMDFe.SetCampo("RECIBO", Variant(recibo));
    pMDFe.SetCampo("PROTOCOLO", Variant(protocolo));
    pMDFe.SetCampo("CHAVEACESSO", Variant(doc.NumID()));
    pMDFe.SetCampo("XML", Variant(doc.XMLOriginal()));
    pMDFe.SetCampo("STATUS", "A");
    pMDFe.SetCampo("FORMAEMISSAO", Variant(1));
    // Stored before the message, the printing and the e-mail, so a failure in one of those cannot
    // lose the authorisation.
    pMDFe.Atualiza();
    espera.Fecha();
    Mostra(TipoDaResposta(cStat), texto);
    // The manifest is still loaded at this point, which the printout needs; Limpa runs only on
    // return.
    if (FEnvioSimplificadoImprime) FDAMDFE->ImprimirDAMDFe(nullptr);
    // The question is asked only if the company wants e-mail and a hook is set to send it.
    if (FEnvioSimplificadoEnviaEmail && EmailAposEnvio() &&
        ui.message(qv::ui::MessageKind::Question, "Deseja enviar Email do documento?"))
      EmailAposEnvio()(pMDFe);
  } else if (cStat == 101) {
    pMDFe.SetCampo("STATUS", "C");
    pMDFe.Atualiza();
    relatorio_ = texto;
  } else {
    espera.Fecha();
    // Only the copy in memory had changed, so putting the letter back is enough and nothing is
    // written.
    pMDFe.SetCampo("STATUS", Variant(anterior));
    Mostra(TipoDaResposta(cStat), texto);
    // A duplicate means the authority already holds this manifest: the record follows it.
    if (cStat == 204) {
      // The query shows its own text and so overwrites relatorio_; the refusal is kept aside to
      // report both.
      const std::string mostrado = relatorio_;
      // From here on doc refers to a removed manifest and must not be used; the query loads the
      // record's manifest anew.
      FMDFe->Manifestos().Clear();
      VerificaStatusMDfe(pMDFe);
      relatorio_ = mostrado + relatorio_;
    }
  }
  return true;
}

std::string TMDFeUtils::ChaveServico() {
  auto& conf = FMDFe->Configuracoes();
  // State, environment and form of emission are joined, so a good answer for one combination is
  // not reused for another.
  return "MDF-e|" + conf.WebServices().UF() + "|" + std::to_string(static_cast<int>(conf.WebServices().Ambiente)) + "|" +
         std::to_string(static_cast<int>(conf.Geral().FormaEmissao));
}

bool TMDFeUtils::VerificaStatusServico(bool pExibeMensagem) {
  auto& ui = qv::ui::service();
  ui.showWait("Verificando Status do Serviço, aguarde...", false);
  try {
    auto& ws = FMDFe->WebServices().StatusServico;
    ws.Executar();
    // Only 107 counts as running; with any other code the details are shown even when the caller
    // asked for no messages.
    const bool ok = ws.cStat == 107;
    if (pExibeMensagem || !ok) {
      ui.closeWait();
      Mostra(TipoDaResposta(ws.cStat), Linhas({" Status Serviço: ", " Tipo de Ambiente: " + TpAmbToStr(ws.tpAmb),
                     " Versão do Aplicativo: " + ws.verAplic, " Status da resposta: " + std::to_string(ws.cStat),
                     " Motivo: " + ws.xMotivo, " Código da UF: " + std::to_string(ws.cUF),
                     " Data e Hora do Recebimento: " + TextoData(ws.dhRecbto),
                     " Tempo de resposta do serviço: " + std::to_string(ws.TMed),
                     " Data e Hora do Retorno: " + TextoData(ws.dhRetorno), " Observação: " + ws.xObs}));
    }
    return ok;
  } catch (const std::exception& e) {
    ui.closeWait();
    Mostra(qv::ui::MessageKind::Error, e.what());
    // No answer counts as not running, so Gerar notes the service as not good but still goes on.
    return false;
  }
}

// Leaves the manifest loaded and the engine's Consulta filled, which Reconcilia needs. False means
// there is no stored XML and no query was made; failures are raised.
bool TMDFeUtils::CarregaParaConsulta(TMDFe& pMDFe, bool geraSemXml) {
  FMDFe->Manifestos().Clear();
  const std::string xml = XmlArmazenado(Codigo(pMDFe), false);
  if (!xml.empty()) {
    FMDFe->Manifestos().LoadFromString(xml);
  } else {
    if (!geraSemXml) return false;
    // With kind "N" the record is stored as "G". The manifest is then signed here, because Gerar
    // signs only for a preview or in contingency.
    Gerar(pMDFe, "N", false, false);
    FMDFe->Manifestos().Assinar();
    FMDFe->Manifestos().Validar();
  }
  if (FMDFe->Manifestos().Count() == 0) throw qv::core::AppError("O MDF-e não pôde ser carregado para a consulta.");
  // Without a key: the component consults the loaded manifest and keeps it.
  FMDFe->Consultar();
  return true;
}

// Moves the record to what the query found and never back: 100 is taken only from "G" or "N",
// while 101 and 132 are also taken from "A". A record already at "A" that meets 100 is left
// unwritten and gives false. It needs the manifest at index 0 and a finished query.
bool TMDFeUtils::Reconcilia(TMDFe& pMDFe, int cStat) {
  const std::string status = Status(pMDFe);
  auto& c = FMDFe->WebServices().Consulta;
  auto& doc = FMDFe->Manifestos()[0];
  const bool aberto = status == "G" || status == "N";
  const auto& eventos = c.Retorno().procEventoMDFe;
  // The first event of the answer, or empty text if it lists none.
  const std::string evento = eventos.Count() ? eventos[0].XML : std::string();
  if (cStat == 100 && aberto) {
    // Raises before any field is set, so a file that fails the check leaves the record as it was.
    dfe::ConfereProcessado(*FMDFe, doc);
    pMDFe.SetCampo("PROTOCOLO", Variant(c.Retorno().protMDFe.nProt));
    pMDFe.SetCampo("CHAVEACESSO", Variant(c.Retorno().protMDFe.chMDFe));
    pMDFe.SetCampo("XML", Variant(doc.XMLOriginal()));
    pMDFe.SetCampo("STATUS", "A");
  } else if (cStat == 101 && (aberto || status == "A")) {
    pMDFe.SetCampo("XMLEVENTO", Variant(evento));
    pMDFe.SetCampo("JUSTIFICATIVACANCELAMENTO", Variant(c.XMotivo));
    pMDFe.SetCampo("STATUS", "C");
  } else if (cStat == 132 && (aberto || status == "A")) {
    // A stored XML is kept; the one loaded for the query fills the field only when it is empty.
    if (pMDFe.GetCampo("XML").IsEmptyOrNull() || pMDFe.GetCampo("XML").AsString().empty())
      pMDFe.SetCampo("XML", Variant(doc.XMLOriginal()));
    pMDFe.SetCampo("XMLEVENTO", Variant(evento));
    pMDFe.SetCampo("STATUS", "E");
  } else {
    return false;
  }
  pMDFe.Atualiza();
  return true;
}

bool TMDFeUtils::VerificaStatusMDfe(TMDFe& pMDFe) {
  Espera espera("Verificando Status do Ct-e, aguarde...");
  // Outside the try, so a failed load or query goes to the caller; the try below covers the update
  // of the record.
  CarregaParaConsulta(pMDFe, true);
  auto& c = FMDFe->WebServices().Consulta;
  try {
    Reconcilia(pMDFe, c.cStat);
    espera.Fecha();
    // Shown whether or not the record changed, since here the user asked for the state.
    Mostra(TipoDaResposta(c.cStat), Linhas({"Retorno:", "Status: " + std::to_string(c.cStat), "Número de Protocolo: " + c.Protocolo,
                   "Mensagem: " + MensagemStatus(c.cStat, c.XMotivo)}));
    return true;
  } catch (const std::exception& e) {
    espera.Fecha();
    relatorio_ = e.what();
    qv::ui::service().message(qv::ui::MessageKind::Error, Q(e.what()));
    return false;
  }
}

// True tells the caller to go on and send. False means the authority already knows the manifest as
// authorised, cancelled or closed, so sending would only bring a duplicate.
bool TMDFeUtils::VerificaStatusMDfeAntesEnviar(TMDFe& pMDFe) {
  Espera espera("Verificando Status do Ct-e, aguarde...");
  // With no stored XML there is no key to ask about, so the manifest goes on to be sent.
  if (!CarregaParaConsulta(pMDFe, false)) return true;
  auto& c = FMDFe->WebServices().Consulta;
  const int cStat = c.cStat;
  // Another code, such as 217 for a manifest the authority does not have, does not stop the
  // sending.
  if (cStat != 100 && cStat != 101 && cStat != 132) return true;
  try {
    if (Reconcilia(pMDFe, cStat)) {
      espera.Fecha();
      std::vector<std::string> l = {"Retorno", "Status: " + std::to_string(cStat)};
      if (cStat == 100) l.push_back("Número de Protocolo: " + c.Protocolo);
      l.push_back("Mensagem: " + MensagemStatus(cStat, c.XMotivo));
      Mostra(TipoDaResposta(cStat), Linhas(l));
    }
  } catch (const std::exception& e) {
    // A failed update is only logged, and the answer is still false: the manifest is at the
    // authority whatever happened to the record.
    qv::core::API::GravaLog(std::string("Conferência do MDF-e antes do envio: ") + e.what(), qv::core::TGeral);
  }
  return false;
}

void TMDFeUtils::Finaliza(TMDFe& pMDFe, bool pAtualiza) {
  static const std::map<std::string, std::string> recusas = {{"C", "Este MDF-e está Cancelado"},
                                                             {"G", "Este MDF-e não está Autorizado "},
                                                             {"X", "Este MDF-e está cancelada. "},
                                                             {"E", "Este MDF-e já está encerrado. "}};
  relatorio_.clear();
  FMDFe->Manifestos().Clear();
  // "G" is refused too, because only a manifest that was authorised can be closed.
  if (auto r = recusas.find(Status(pMDFe)); r != recusas.end()) return Mostra(qv::ui::MessageKind::Warning, r->second);
  std::string texto;
  // Starts as an error, so the catch below has to set only the text; a received answer replaces
  // it.
  auto tipo = qv::ui::MessageKind::Error;
  try {
    auto& lote = FMDFe->EventoMDFe();
    lote.Evento.Clear();
    auto& e = lote.Evento.New().InfEvento;
    const Variant xml = pMDFe.GetCampo("XML");
    if (!xml.IsEmptyOrNull() && !xml.AsString().empty()) {
      // The record's field only says whether there is an XML; the text itself is read from the
      // store by code. Without one, key, protocol and municipality come from the record's own
      // fields.
      FMDFe->Manifestos().LoadFromString(XmlArmazenado(Codigo(pMDFe), false));
      if (FMDFe->Manifestos().Count() == 0) throw qv::core::AppError("O XML do MDF-e não pôde ser carregado.");
      auto& m = FMDFe->Manifestos()[0].MDFe();
      e.chMDFe = ChaveCarregada(*FMDFe);
      e.detEvento.nProt = m.procMDFe.nProt;
      // The closing takes the first unloading municipality of the manifest, however many it has.
      if (m.infDoc.infMunDescarga.Count()) e.detEvento.cMun = m.infDoc.infMunDescarga[0].cMunDescarga;
    } else {
      e.chMDFe = qv::text::SoDigitos(pMDFe.GetCampo("CHAVEACESSO").AsString());
      e.detEvento.nProt = std::string(qv::text::Apara(pMDFe.GetCampo("PROTOCOLO").AsString()));
      e.detEvento.cMun = qv::text::Estreito<int>(pMDFe.GetCampo("CODMUNFIM").TryInt64().value_or(0), "CODMUNFIM");
    }
    // The state is the first two digits of the seven-digit municipality: 3304557 gives 33. A
    // missing municipality, 0, gives state 0.
    e.detEvento.cUF = e.detEvento.cMun / 100000;
    e.CNPJCPF = CampoEmpresa("CNPJ");
    e.dhEvento = dfe::Agora();
    e.tpEvento = teEncerramento;
    e.nSeqEvento = 1;
    e.detEvento.dtEnc = dfe::DatePart(dfe::Agora());
    const auto& r = EnviaEvento(*FMDFe, pMDFe);
    std::string recusa;
    if (r.cStat == 135) {
      // The event is checked and its processed text stored; what the check objects to comes back
      // in recusa.
      pMDFe.SetCampo("XMLEVENTO", Variant(dfe::EventoProcessadoConferido(*FMDFe, dfe::MDFeKind, e.Id, r.XML, recusa)));
      pMDFe.SetCampo("STATUS", "E");
      // With pAtualiza false the closing stands in the record in memory, and the caller has to
      // store it.
      if (pAtualiza) pMDFe.Atualiza();
    }
    texto = Linhas({" Retorno:", " Status: " + std::to_string(r.cStat), " Número de Protocolo: " + r.nProt,
                    " Mensagem: " + r.xMotivo, " Data do Recebimento: " + TextoData(r.dhRegEvento)});
    // The authority's registration stands even when recusa has text, so the status is kept and the
    // user gets a warning with the reason added.
    tipo = recusa.empty() ? TipoDaResposta(r.cStat) : qv::ui::MessageKind::Warning;
    if (!recusa.empty()) texto += "\n" + recusa;
  } catch (const std::exception& ex) {
    texto = ex.what();
  }
  FMDFe->Manifestos().Clear();
  if (!texto.empty()) Mostra(tipo, texto);
}

void TMDFeUtils::Cancelar(TMDFe& pMDFe) {
  relatorio_.clear();
  std::string justificativa;
  // False leaves without a call to the authority and with the record untouched; the text also
  // tells the user of the 15-character minimum.
  if (!qv::nfe::driver::PedeJustificativa(
          "Cancelamento do MDFe:", "É preciso ter o mínimo de 15 caracteres na mensagem para efetuar o cancelamento",
          justificativa))
    return;
  Espera espera("Cancelando MDF-e, aguarde...");
  FMDFe->Manifestos().Clear();
  FMDFe->Manifestos().LoadFromString(XmlArmazenado(Codigo(pMDFe), false));
  // Raised to the caller, where Finaliza would show the text itself.
  if (FMDFe->Manifestos().Count() == 0) throw qv::core::AppError("O MDF-e não tem XML autorizado para cancelar.");
  auto& lote = FMDFe->EventoMDFe();
  lote.Evento.Clear();
  auto& e = lote.Evento.New().InfEvento;
  e.chMDFe = ChaveCarregada(*FMDFe);
  e.CNPJCPF = CampoEmpresa("CNPJ");
  e.dhEvento = dfe::Agora();
  e.tpEvento = teCancelamento;
  e.nSeqEvento = 1;
  e.detEvento.nProt = FMDFe->WebServices().Consulta.Protocolo;
  e.detEvento.xJust = justificativa;
  const auto& r = EnviaEvento(*FMDFe, pMDFe);
  std::string recusa;
  // Any other code leaves the record alone and is only shown, so a refused cancellation changes
  // nothing stored.
  if (r.cStat == 135) {
    pMDFe.SetCampo("XMLEVENTO", Variant(dfe::EventoProcessadoConferido(*FMDFe, dfe::MDFeKind, e.Id, r.XML, recusa)));
    pMDFe.SetCampo("JUSTIFICATIVACANCELAMENTO", Variant(justificativa));
    pMDFe.SetCampo("STATUS", "C");
    pMDFe.Atualiza();
  }
  espera.Fecha();
  // The answer r lies in the web service object and not in this list, so it can still be read
  // below.
  FMDFe->Manifestos().Clear();
  Mostra(recusa.empty() ? TipoDaResposta(r.cStat) : qv::ui::MessageKind::Warning,
         Linhas({" Retorno:", " Status: " + std::to_string(r.cStat), " Número de Protocolo: " + r.nProt,
                 " Mensagem: " + r.xMotivo, " Data do Cancelamento: " + TextoData(r.dhRegEvento)}) +
         (recusa.empty() ? std::string() : "\n" + recusa));
}

// Reads a file and judges it against the record without changing the record. An empty recusa means
// it may be stored. The first check that fails gives the reason, and the data of the file are
// filled in even then.
TMDFeUtils::TXMLDoMDFe TMDFeUtils::LeXMLDoMDFe(const TMDFe& pMDFE, const std::string& arquivo) {
  TXMLDoMDFe r;
  FMDFe->Manifestos().Clear();
  try {
    FMDFe->Manifestos().LoadFromFile(arquivo);
  } catch (const std::exception& e) {
    // A file that cannot be read becomes a refusal like the others, so the caller has one result
    // to look at.
    r.recusa = e.what();
  }
  if (r.recusa.empty() && FMDFe->Manifestos().Count() == 0) r.recusa = "O arquivo não contém um MDF-e.";
  if (r.recusa.empty()) {
    auto& doc = FMDFe->Manifestos()[0];
    const auto& m = doc.MDFe();
    // If the record has a key, the file's must be equal to it. Without one, number, series and
    // issuer must all match; a missing number or series counts as -1, which no real manifest
    // carries.
    const std::string chave = qv::text::SoDigitos(pMDFE.GetCampo("CHAVEACESSO").AsString());
    r.letra = LetraDoEstado(m.procMDFe.cStat);
    // An altered file says nothing reliable about itself, as a captured CT-e's does not.
    if (!doc.VerificarAssinatura())
      r.recusa = "A assinatura digital do arquivo não confere: o XML foi alterado depois de assinado.";
    else if (m.procMDFe.nProt.empty())
      r.recusa = "O arquivo não é um MDF-e processado pela SEFAZ (sem protocolo).";
    else if (!chave.empty() ? doc.NumID() != chave
                            : (m.Ide.nMDF != pMDFE.GetCampo("NUMERO").TryInt64().value_or(-1) ||
                               m.Ide.serie != pMDFE.GetCampo("SERIE").TryInt64().value_or(-1) ||
                               m.emit.CNPJCPF != qv::text::SoDigitos(CampoEmpresa("CNPJ"))))
      r.recusa = "A chave do arquivo (" + doc.NumID() + ") não é a deste MDF-e.";
    else if (r.letra.empty())
      r.recusa = "A situação do MDF-e no arquivo (" + std::to_string(m.procMDFe.cStat) + ") não pode ser registrada.";
    // Kept as the record's only as the layout's processed schema takes it, as the authority's answer is.
    if (r.recusa.empty()) try {
        // Only the engine's own exception becomes a refusal; another kind of failure goes on to
        // the caller.
        dfe::ConfereProcessado(*FMDFe, doc);
      } catch (const EDFeException& e) {
        r.recusa = e.what();
      }
    // Copied out before the list is cleared, since doc and m refer into it.
    r.chave = doc.NumID();
    r.protocolo = m.procMDFe.nProt;
    r.motivo = m.procMDFe.xMotivo;
    r.cStat = m.procMDFe.cStat;
    r.xml = doc.XMLOriginal();
  }
  FMDFe->Manifestos().Clear();
  return r;
}

void TMDFeUtils::CapturaXML(TMDFe& pMDFE) {
  // No hook and a cancelled choice both give an empty name, and then nothing happens.
  const std::string arquivo = EscolheArquivo() ? EscolheArquivo()() : std::string();
  if (arquivo.empty()) return;
  const auto lido = LeXMLDoMDFe(pMDFE, arquivo);
  // On a refusal the record keeps its fields; otherwise all four are set and stored together.
  if (!lido.recusa.empty()) return Mostra(qv::ui::MessageKind::Warning, lido.recusa);
  pMDFE.SetCampo("STATUS", Variant(lido.letra));
  pMDFE.SetCampo("CHAVEACESSO", Variant(lido.chave));
  pMDFE.SetCampo("PROTOCOLO", Variant(lido.protocolo));
  pMDFE.SetCampo("XML", Variant(lido.xml));
  pMDFE.Atualiza();
}

void TMDFeUtils::Imprime(std::int64_t pCodigo) {
  // With a delivery set, the document goes out as a PDF and no printer is used; an empty name, the
  // sign of a failed export, is not delivered.
  if (const auto& d = Destino(); d.entrega) {
    if (const auto pdf = ExportarPDF(pCodigo, d.pasta); !pdf.empty()) d.entrega(pdf);
    return;
  }
  FMDFe->Manifestos().Clear();
  FMDFe->Manifestos().LoadFromString(XmlArmazenado(pCodigo, false));
  // A record without stored XML prints nothing and raises nothing.
  if (FMDFe->Manifestos().Count()) FDAMDFE->ImprimirDAMDFe(nullptr);
}

void TMDFeUtils::ImprimeEvento(std::int64_t pCodigo) {
  if (const auto& d = Destino(); d.entrega) {
    if (const auto pdf = ExportarPDFEvento(pCodigo, d.pasta); !pdf.empty()) d.entrega(pdf);
    return;
  }
  // The batch is emptied first, or an event left from an earlier operation would be in it beside
  // the one read.
  FMDFe->EventoMDFe().Evento.Clear();
  FMDFe->EventoMDFe().LerXMLFromString(XmlArmazenado(pCodigo, true));
  FMDFe->ImprimirEvento();
}

std::string TMDFeUtils::ExportarPDF(std::int64_t pCodigo, const std::string& pasta) {
  // A code that is not positive or a blank folder gives an empty name before the report's folder
  // is touched.
  if (pCodigo <= 0 || qv::text::Apara(pasta).empty()) return {};
  // Stays set on the report after the call, so later PDFs of this object go to this folder until
  // it is changed.
  FDAMDFE->SetPathPDF(pasta);
  FMDFe->Manifestos().Clear();
  FMDFe->Manifestos().LoadFromString(XmlArmazenado(pCodigo, false));
  if (!FMDFe->Manifestos().Count()) return {};
  // The cast gives the null a type, so the form that takes a TMDFe is the one called. The manifest
  // comes from the engine's list, which is why it was loaded just above.
  FDAMDFE->ImprimirDAMDFePDF(static_cast<const pmdfeMDFe::TMDFe*>(nullptr));
  return FDAMDFE->ArquivoPDF();
}

std::string TMDFeUtils::ExportarPDFEvento(std::int64_t pCodigo, const std::string& pasta) {
  if (pCodigo <= 0 || qv::text::Apara(pasta).empty()) return {};
  FDAMDFE->SetPathPDF(pasta);
  FMDFe->EventoMDFe().Evento.Clear();
  // Loads the stored event, not the manifest, into the engine's batch, from which the report takes
  // it.
  FMDFe->EventoMDFe().LerXMLFromString(XmlArmazenado(pCodigo, true));
  FMDFe->ImprimirEventoPDF();
  return FDAMDFE->ArquivoPDF();
}

std::string TMDFeUtils::PastaXML() { return (qv::os::InstallRoot::DFe() / "MDFe" / "XML" / "MDFe").string() + "/"; }

std::string TMDFeUtils::ExportarXML(std::int64_t pCodigo, const std::string& pasta) {
  if (pCodigo <= 0 || qv::text::Apara(pasta).empty()) return {};
  FMDFe->Manifestos().Clear();
  FMDFe->Manifestos().LoadFromString(XmlArmazenado(pCodigo, false));
  if (!FMDFe->Manifestos().Count()) return {};
  auto& m = FMDFe->Manifestos()[0];
  // Makes the missing parent folders too, and does not fail if the folder is already there.
  std::filesystem::create_directories(pasta);
  // An empty answer means that nothing was written; otherwise it is the name of the written file.
  return m.GravarXML({}, pasta) ? m.NomeArq() : std::string();
}

// Raises when the value or the weight is null, zero or negative, and names which. With value 0 and
// weight 1200 only "Valor Carga" is named; with both above zero it returns at once.
void ConfereTotaisCarga(const TMDFe& pMDFe) {
  const auto valor = pMDFe.GetCampo("VALORCARGA");
  const auto peso = pMDFe.GetCampo("QUANTIDADECARGA");
  const bool semValor = valor.IsEmptyOrNull() || valor.AsCurrency() <= qv::data::Currency();
  const bool semPeso = peso.IsEmptyOrNull() || peso.AsDouble() <= 0;
  if (!semValor && !semPeso) return;
  const std::string campos = semValor && semPeso ? "\"Valor Carga\" e \"Peso Carga\" estão" : semValor ? "\"Valor Carga\" está"
                                                                                              : "\"Peso Carga\" está";
  throw qv::core::AppError(
      "MDF-e sem o valor ou o peso da carga",
      "O MDF-e não foi enviado: " + campos +
          " em zero, pois os documentos informados não trazem o valor e o peso da carga (uma chave de NF-e de "
          "terceiros não os traz). Altere o MDF-e, marque \"Informar Valores Manualmente\" e informe o valor e o "
          "peso da carga transportada.");
}

void EnviaMDFe(TMDFe& pMDFe, bool pContigencia) {
  // Said before anything goes to the authority: a manifest of goods of no value and no weight.
  ConfereTotaisCarga(pMDFe);
  // Stays true if the check below raises, so only a definite answer from it can hold the send
  // back.
  bool envia = true;
  try {
    // A separate object in normal mode, even when the send itself will be in contingency.
    envia = TMDFeUtils(false).VerificaStatusMDfeAntesEnviar(pMDFe);
  } catch (const std::exception& e) {
    // The authority not answering the check is no reason to hold the send back.
    qv::core::API::GravaLog(std::string("Consulta do MDF-e antes do envio: ") + e.what(), qv::core::TGeral);
  }
  if (!envia) return;
  TMDFeUtils(pContigencia).Enviar(pMDFe, "A", pContigencia);
  // Enviar answers false in contingency even when it went well, so its result is not tested. The
  // printout uses the XML that Gerar stored, read again by code.
  if (pContigencia) TMDFeUtils(pContigencia).Imprime(Codigo(pMDFe));
}

// Known codes get a fixed text; for any other the authority's own reason is used, so 204 shows the
// text from this table and 609 the one that came with the answer.
std::string TMDFeUtils::MensagemStatus(int codigo, const std::string& xMotivo) {
  static const std::map<int, const char*> textos = {
      {100, "Autorizado o uso do MDF-e"},
      {101, "Cancelamento de MDF-e homologado"},
      {103, "Lote recebido com sucesso"},
      {104, "Lote processado"},
      {105, "Lote em processamento"},
      {107, "Serviço em Operação"},
      {108, "Serviço Paralisado Momentaneamente (curto prazo)"},
      {109, "Serviço Paralisado sem Previsão"},
      {132, "Encerramento de MDF-e homologado"},
      {135, "Evento registrado e vinculado a MDF-e"},
      {204, "Rejeição: Duplicidade de MDF-e [nRec:999999999999999]"},
      {217, "Rejeição: MDF-e não consta na base de dados da SEFAZ"},
      {218, "Rejeição: MDF-e já está cancelado na base de dados da SEFAZ"},
      {220, "Rejeição: MDF-e autorizado há mais de 7 dias (168 horas)"},
  };
  const auto t = textos.find(codigo);
  return t != textos.end() ? t->second : xMotivo;
}

}  // namespace qv::mdfe
