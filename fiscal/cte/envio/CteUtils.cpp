/*
 * Drives the CT-e engine for the program's records: it configures the component, turns a record
 * into a signed document, sends it, consults it and writes the authority's answer back. The
 * methods ending in Registro serve both the CT-e and the CT-e OS, with FOS and virtual methods
 * marking the differences. They share the component's document list, where the document at work is
 * item 0, so they empty it before loading another. GerarRegistro fills and signs, EnviaRegistro
 * calls it and transmits, and VerificaStatusRegistro settles what the authority holds, also for
 * EnviaRegistro when the key is already known there.
 */
#include "fiscal/cte/envio/CteUtils.h"

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/integracao/Dominio.h"
#include "app/sessao/Sistema.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Campos.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "fiscal/cte/envio/CapturaCTe.h"
#include "fiscal/cte/envio/CteUtilsInterno.h"
#include "fiscal/cte/envio/StatusCTe.h"
#include "engines/cte/CTe.h"  // before the component, whose names it brings in
#include "engines/cte/CTeWebServices.h"
#include "engines/cte/ConfiguracoesCTe.h"
#include "engines/cte/Conhecimentos.h"
#include "engines/cte/RetConsSitCTe.h"
#include "engines/cte/MotorCTe.h"
#include "engines/cte/printouts/CTeComponenteImpressao.h"
#include "engines/cte/printouts/CTeDACTeRL.h"
#include "fiscal/cte/registro/Cte.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "fiscal/nfe/envio/ConfiguraMotor.h"
#include "fiscal/nfe/envio/DriverDFe.h"
#include "fiscal/nfe/registro/TabelasIbsCbs.h"
#include "fiscal/cte/modelo/ConversoesPreenchimento.h"
#include "fiscal/cte/modelo/IbsCbsCTe.h"
#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

#include <filesystem>

namespace qv::cte {

namespace fs = std::filesystem;
using qv::data::Variant;
using namespace dfeConversao;

namespace utils_detail {

void Mostra(qv::ui::MessageKind k, const std::string& t) { qv::ui::service().message(k, QString::fromStdString(t)); }
std::string CampoEmpresa(std::string_view campo) {
  auto* dao = qv::core::TDAOConexao::Instancia();
  return dao ? dao->CampoEmpresa(campo) : std::string();
}
std::int64_t Codigo(const qv::core::TClasseBase& c) { return c.GetCampo("CODIGO").TryInt64().value_or(0); }

}  // namespace utils_detail

using namespace utils_detail;

namespace {

using qv::nfe::driver::Espera;
using qv::nfe::driver::Linhas;
using qv::nfe::driver::TextoDataHora;

// This hook and the two below are function statics, shared by the driver objects of the process
// and empty until a setter installs one. Calling an empty std::function throws, so a hook is
// tested before use.
std::function<std::string()>& EscolheArquivo() {
  static std::function<std::string()> f;
  return f;
}
std::function<void(const std::string&)>& MostraXML() {
  static std::function<void(const std::string&)> f;
  return f;
}
std::function<void(TCte&)>& EmailAposEnvio() {
  static std::function<void(TCte&)> f;
  return f;
}

// The layout's code of the taker's IE indicator.
int CodigoIndIE(TpcnindIEDest i) { return i == inIsento ? 2 : i == inNaoContribuinte ? 9 : 1; }

// The validation text from its "ID:#" on, when the engine kept one; otherwise the engine's error as
// the fiscal windows show it.
std::string TextoDoErro(::cte::TMotorCTe& c, const std::exception& e) {
  // Only item 0 is asked, as the driver works on one document at a time. A validation text that is
  // blank once trimmed falls through to the exception's own message.
  if (c.Conhecimentos().Count()) {
    const std::string& completo = c.Conhecimentos()[0].ErroValidacaoCompleto();
    const auto p = completo.find("ID:#");
    if (p != std::string::npos) return completo.substr(p);
    if (!std::string(qv::text::Apara(completo)).empty()) return completo;
  }
  return qv::nfe::TextoErroMotor(e);
}

}  // namespace

// Writes the setup into the engine and the DACTE report from the company's configuration. The
// secao argument carries what differs between the CT-e and the CT-e OS, so the function reads
// neither section itself. Order matters: contingency is worked out after the state and the
// environment have been set.
void ConfiguraMotorCte(::cte::TMotorCTe& motor, printouts::TCTeDACTeRL& d, const qv::app::TEmpresaConfiguracao& cfg,
                       const TSecaoMotorCte& secao, bool contingencia) {
  auto& conf = motor.Configuracoes();
  auto& geral = conf.Geral();
  geral.SetSSLLib(TSSLLib::libWinCrypt);
  conf.Certificados().SetNumeroSerie(cfg.Certificado().serie());
  conf.Certificados().SetSenha(cfg.Certificado().senha());
  geral.Salvar = secao.gravaLog;
  geral.ExibirErroSchema = true;
  geral.SetModeloDF(secao.os ? ::cte::moCTeOS : ::cte::moCTe);
  geral.SetVersaoDF(::cte::ve400);

  const std::string sigla = secao.os ? "CTeOS" : "CTe";
  const fs::path xml = qv::os::InstallRoot::DFe() / sigla / "XML";
  auto& arq = conf.Arquivos();
  arq.Salvar = true;
  arq.AdicionarLiteral = true;
  arq.EmissaoPathCTe = true;
  arq.SalvarApenasCTeProcessados = true;
  arq.SepararPorCNPJ = true;
  arq.PathCTe = xml.string();
  arq.PathInu = xml.string();
  arq.PathEvento = xml.string();
  arq.SetPathSalvar((xml / "Log").string());
  arq.SetPathSchemas((qv::os::InstallRoot::DFe() / "Schemas" / "CTe").string() + "/");
  // The service addresses of this installation, when it names its own (a local authority, say).
  const fs::path servicos = qv::os::InstallRoot::Conf() / "CTeServicos.ini";
  if (fs::exists(servicos)) {
    // Without CTeServicos.ini no table is set here and the CA file is not looked at either: it
    // counts only beside a service table of the installation. The CA path is set on the class, not
    // on this component.
    arq.SetIniServicos(servicos.string());
    const fs::path ca = qv::os::InstallRoot::Conf() / "NFeServicos-ca.pem";
    if (fs::exists(ca)) TDFeHttpCurl::SetArquivoCA(ca.string());
  }

  const std::string uf = qv::text::Maiusculas(std::string(qv::text::Apara(CampoEmpresa("UF"))));
  auto& ws = conf.WebServices();
  qv::nfe::ConfiguraServicos(ws, cfg, secao.ambiente, uf);
  // The document's times are read on the clock of the company's state and carry that state's
  // offset, whatever zone the machine keeps: emission, protocol and events print on one clock.
  ws.TimeZoneConf.SetModoDeteccao(dfeAuxiliar::tzPCN);
  ws.Salvar = secao.gravaLog;
  // Starting from normal emission also undoes a contingency left by an earlier configuration of
  // the same component.
  geral.FormaEmissao = teNormal;
  if (contingencia) {
    // The engine's own table of contingency authorities decides, so the two never disagree.
    geral.FormaEmissao = teDPEC;
    // LocalDoServico answers for the emission form in force, so teDPEC is set only for the length
    // of this question. The answer SVC-RS selects teSVCRS; another answer gives teSVCSP.
    const std::string local = motor.LocalDoServico();
    geral.FormaEmissao = local == "SVC-RS" ? teSVCRS : teSVCSP;
  }

  d.Sistema = "Quorvane-" + (qv::app::TSistema::Instancia() ? qv::app::TSistema::Instancia()->VersaoEXE() : std::string());
  const fs::path pdf = secao.caminhoPDF;
  // The configured folder is used only if it exists as a directory; an empty or vanished path
  // falls back to the PDF folder under DFe.
  d.SetPathPDF(!secao.caminhoPDF.empty() && fs::is_directory(pdf) ? pdf.string()
                                                                  : (qv::os::InstallRoot::DFe() / sigla / "PDF").string());
  d.ExpandeLogoMarca = false;
  d.Logo = (qv::os::InstallRoot::Imagens() / "Logo.png").string();
  d.MostraPreview = true;
  bool ok = true;
  const auto tipo = StrToTpImp(ok, std::to_string(secao.formatoImpressao));
  if (ok) d.TipoDACTE = tipo;
  d.TamanhoPapel = tpA4_2vias;
}

void TCteUtils::SetEscolheArquivo(std::function<std::string()> f) { EscolheArquivo() = std::move(f); }
void TCteUtils::SetMostraXML(std::function<void(const std::string&)> f) { MostraXML() = std::move(f); }
void TCteUtils::SetEnviaEmail(std::function<void(TCte&)> f) { EmailAposEnvio() = std::move(f); }

TCteUtils::TCteUtils(bool pContigencia) : TCteUtils(pContigencia, false) {}

TCteUtils::TCteUtils(bool pContigencia, bool os)
    : FOS(os), FCTe(std::make_unique<::cte::TMotorCTe>()), FDACTe(std::make_unique<printouts::TCTeDACTeRL>()) {
  // FFonte wraps the component and is what the report reads. Hence the order: component, source,
  // link to the report, and configuration last, since that writes into both component and report.
  FFonte = std::make_unique<printouts::TCTeComponenteImpressao>(*FCTe);
  FFonte->EventoCTe = &FCTe->EventoCTe();
  FDACTe->SetMotorCTE(FFonte.get());
  // The CT-e OS never works in contingency, so the flag is dropped for it.
  ConfiguraCTe(FOS ? false : pContigencia);
}

TCteUtils::~TCteUtils() {
  // The report holds a bare pointer to FFonte. It is cleared before the members are destroyed, so
  // that the report cannot reach a source already gone.
  if (FDACTe) FDACTe->SetMotorCTE(nullptr);
}

void TCteUtils::ConfiguraCTe(bool pContigencia) {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocTODOS);
  // The CT-e OS has its own section, read alike.
  auto configura = [&](const auto& secao) {
    const auto envio = qv::nfe::driver::OpcoesEnvioSimplificado(secao.configuracaoenvio());
    FEnvioSimplificadoImprime = envio.imprime;
    FEnvioSimplificadoEnviaEmail = envio.enviaEmail;
    FFormatoImpressao = static_cast<int>(secao.formatoimpressao());
    ConfiguraMotorCte(*FCTe, *FDACTe, cfg,
                      {static_cast<int>(secao.ambiente()), FFormatoImpressao, secao.CaminhoPDF(), secao.gravalog(), FOS},
                      pContigencia);
    return secao.gravalog();
  };
  if (FOS ? configura(cfg.CTeOS()) : configura(cfg.CTe()))
    FCTe->OnGerarLog = [](const std::string& linha, bool& tratado) { qv::core::API::GravalogDFe(linha, tratado); };
  // Checked last, as the component's SSL side gets the certificate's serial number and password
  // only in ConfiguraMotorCte.
  qv::nfe::VerificaValidadeCertificado(FCTe->SSL());
}

void TCteUtils::AtualizaDataValidadeCertificadoConfiguracao(const qv::data::Date& pDataValidade) {
  qv::nfe::AtualizaValidadeCertificado(pDataValidade);
}

TContextoCte TCteUtils::Contexto() const {
  // The emission form comes from the live configuration, so a document filled in contingency
  // carries the form the component will send with. Company fields are fetched through a callback
  // when asked for, not copied here.
  TContextoCte ctx;
  ctx.empresa = [](std::string_view c) { return CampoEmpresa(c); };
  ctx.formaEmissao = FCTe->Configuracoes().Geral().FormaEmissao;
  ctx.ibsCbs = qv::nfe::TabelasIbsCbs();
  ctx.formatoImpressao = FFormatoImpressao;
  const qv::os::IniFile ini(qv::os::InstallRoot::Conf() / "Sistema.ini");
  ctx.respTec.CNPJ = ini.ReadString("ResponsavelTecnico", "CNPJ");
  ctx.respTec.xContato = ini.ReadString("ResponsavelTecnico", "Contato");
  ctx.respTec.email = ini.ReadString("ResponsavelTecnico", "Email");
  ctx.respTec.fone = ini.ReadString("ResponsavelTecnico", "Fone");
  return ctx;
}

bool TCteUtils::PodeEnviarEmail() const { return static_cast<bool>(EmailAposEnvio()); }
// Calls the hook without testing it, so PodeEnviarEmail must have answered true before.
void TCteUtils::EnviaEmailAposEnvio(qv::core::TClasseBase& r) { EmailAposEnvio()(static_cast<TCte&>(r)); }

std::string TCteUtils::Sigla() const { return FOS ? "CT-e OS" : "CT-e"; }

void TCteUtils::PreencheRegistro(const qv::core::TClasseBase& r, ::cte::TCTe& d) {
  PreencheCte(static_cast<const TCte&>(r), d, Contexto());
}

std::string TCteUtils::XmlArmazenado(std::int64_t pCodigo) {
  qv::reports::TConsulta consulta;
  auto campo = consulta.GetXMLCTe(pCodigo, false);
  return campo ? campo->Valor().AsString() : std::string();
}

void TCteUtils::Preencher(const TCte& pCTe) { PreencheRegistro(pCTe, FCTe->Conhecimentos().Add().CTe()); }

bool TCteUtils::Gerar(TCte& pCTe, const std::string& Tipo, bool Mensagens) { return GerarRegistro(pCTe, Tipo, Mensagens); }

std::string TCteUtils::ChaveServico() {
  // Built from what selects a service: document kind, state, environment and emission form. A good
  // answer noted for normal emission therefore does not stand for contingency.
  auto& conf = FCTe->Configuracoes();
  return Sigla() + "|" + conf.WebServices().UF() + "|" + std::to_string(static_cast<int>(conf.WebServices().Ambiente)) +
         "|" + std::to_string(static_cast<int>(conf.Geral().FormaEmissao));
}

// Leaves the signed document as item 0 of the list and returns true; when it returns false the
// list is empty. Tipo G also stores the XML and STATUS G, while other values leave storing to the
// caller. A bad service status is noted but does not stop the generation, as signing needs no
// answer from the authority.
bool TCteUtils::GerarRegistro(qv::core::TClasseBase& pCTe, const std::string& Tipo, bool Mensagens) {
  // Once for a batch of documents: a good answer holds for the rest of the user's action.
  if (const std::string servico = ChaveServico(); !qv::nfe::StatusServicoBomNestaAcao(servico))
    qv::nfe::AnotaStatusServico(servico, VerificaStatusServico(false));
  Espera espera("Gerando " + Sigla() + ", aguarde...");
  FCTe->Conhecimentos().Clear();
  // Runs before the fill because it works on the record itself, which PreencheRegistro reads
  // afterwards. It shows its own message on refusal.
  if (!AplicaIbsCbs(pCTe)) return false;
  qv::core::API::GravaLog("Preencrer", qv::core::TGeral);
  PreencheRegistro(pCTe, FCTe->Conhecimentos().Add().CTe());
  qv::core::API::GravaLog("Preencrerfim", qv::core::TGeral);
  auto& ui = qv::ui::service();
  try {
    FCTe->Conhecimentos().Assinar();
    auto& d = FCTe->Conhecimentos()[0];
    // Validated only when messages are on and the user agrees. A failing Validar throws, and the
    // catch below then discards the signed document as well.
    if (Mensagens && ui.message(qv::ui::MessageKind::Question, "Deseja validar o XML?")) d.Validar();
    if (Mensagens) {
      espera.Fecha();
      if (MostraXML()) MostraXML()(d.XMLOriginal());
    }
    if (Tipo == "G") {
      pCTe.SetCampo("STATUS", "G");
      pCTe.SetCampo("XML", Variant(d.XMLOriginal()));
      pCTe.Atualiza();
    }
    return true;
  } catch (const std::exception& e) {
    // A document that could not be filled or signed is no document to send: the list is emptied so
    // that nothing half made goes on.
    const std::string texto = TextoDoErro(*FCTe, e);
    FCTe->Conhecimentos().Clear();
    espera.Fecha();
    Mostra(qv::ui::MessageKind::Error, texto);
    return false;
  }
}

// Checks the tax fields of the record, shows what is pending, and calculates only when nothing is.
// The two lambdas in linha give access to fields by name, so the same rules serve the CT-e and the
// CT-e OS.
bool TCteUtils::AplicaIbsCbs(qv::core::TClasseBase& r) {
  ContextoIbsCbsCTe c;
  c.tipoImposto = preenche_detail::IntTexto(std::string(qv::text::Apara(CampoEmpresa("TIPOIMPOSTO"))));
  c.os = FOS;
  c.tabela = qv::nfe::TabelasIbsCbs();
  const LinhaIbsCbsCTe linha{[&r](std::string_view n) { return r.GetCampo(n); },
                             [&r](std::string_view n, const Variant& v) { r.SetCampo(n, v); }};
  auto pendencias = PendenciasIbsCbsCTe(linha, c);
  // Before refusing, the tables as of this action: a rate loaded a moment ago at another workstation.
  if (!pendencias.empty()) {
    c.tabela = qv::nfe::TabelasIbsCbsDaAcao();
    pendencias = PendenciasIbsCbsCTe(linha, c);
  }
  if (!pendencias.empty()) {
    std::string texto;
    for (const auto& p : pendencias) texto += (texto.empty() ? "" : "\n") + p;
    Mostra(qv::ui::MessageKind::Warning, Sigla() + " não enviado\n" + texto);
    return false;
  }
  CalculaIbsCbsCTe(linha, c);
  return true;
}

bool TCteUtils::Envia(TCte& pCTe, const std::string& Tipo, bool) { return EnviaRegistro(pCTe, Tipo); }

// True once the record has taken status 100 or 101, or when, after 204 or 218, the consultation
// brings it to Tipo. The refused statuses are compared trimmed and in capitals, so a stored ' a '
// stops here as A. Errors raised inside the send are shown and not passed on.
bool TCteUtils::EnviaRegistro(qv::core::TClasseBase& pCTe, const std::string& Tipo) {
  const std::string status = qv::text::Maiusculas(std::string(qv::text::Apara(pCTe.GetCampo("STATUS").AsString())));
  const auto aviso = FOS ? qv::ui::MessageKind::Information : qv::ui::MessageKind::Warning;
  if (status == "C") return Mostra(aviso, "Este " + Sigla() + " está Cancelado não é possível enviá-lo."), false;
  if (status == "A") return Mostra(aviso, "Este " + Sigla() + " está Autorizado não é possível enviá-lo. "), false;
  if (status == "X") return Mostra(aviso, "Este " + Sigla() + " está Anulado não é possível enviá-lo. "), false;
  // The CT-e OS goes to no accounting integration.
  const bool usaDominio = !FOS && qv::app::TDominio::UsaDominio();
  relatorio_.clear();
  Espera espera("Enviando " + Sigla() + ", aguarde...");
  bool resultado = false;
  try {
    FCTe->Conhecimentos().Clear();
    if (!GerarRegistro(pCTe, Tipo, false)) return false;
    // A document the authority's published rules refuse is not sent: the user sees each rule it breaks.
    if (std::string erros; !FCTe->Conhecimentos().ValidarRegrasdeNegocios(erros)) {
      espera.Fecha();
      relatorio_ = erros;
      Mostra(aviso, erros);
      return false;
    }
    // Both are references into the component. The one in doc belongs to the document list and is
    // valid only until that list is emptied.
    auto& ws = FCTe->WebServices().Enviar();
    auto& doc = FCTe->Conhecimentos()[0];
    std::string erroPendente;
    // A send without an answer goes once more with the same signed document, so the authority
    // sees one key whatever reached it the first time.
    for (bool primeira = true;; primeira = false) {
      std::vector<std::string> linhas;
      erroPendente.clear();
      try {
        FCTe->Enviar(pCTe.GetCampo("NUMERO").AsString(), false, true);
        linhas = {"", " Envio CTe", " Tipo de Ambiente: " + TpAmbToStr(ws.TpAmb),
                  " Status da resposta: " + std::to_string(ws.cStat), " Motivo: " + ws.xMotivo,
                  " Recibo: " + ws.Recibo, " Protocolo: " + ws.Protocolo};
      } catch (const std::exception& e) {
        erroPendente = "Motivo:" + TextoDoErro(*FCTe, e);
        linhas = {erroPendente};
      }
      relatorio_ = Linhas(linhas);
      // The document's own protocol; a rejection of the message as a whole has only the answer's.
      const int cStat = doc.CTe().procCTe.cStat ? doc.CTe().procCTe.cStat : ws.cStat;
      if (cStat == 0) {
        // The first silence goes round once more with primeira false; the second leaves the loop
        // with erroPendente kept for the warning after it.
        if (primeira) continue;
        // Twice without an answer: the user hears why and the record stays as it was.
        break;
      }
      // A status counts as an answer even if Enviar threw on the way, so the error is dropped and
      // the status decides.
      erroPendente.clear();
      if (cStat == 100 || cStat == 101) {
        // Whatever the answer's path, authorised only with a processed file its layout's schema takes.
        if (cStat == 100) doc.ConfereProcessado();
        // ConfereProcessado throws on a file it refuses, and the outer catch then ends the send
        // before these fields are set.
        pCTe.SetCampo("CHAVE", Variant(doc.NumID()));
        pCTe.SetCampo("RECIBO", Variant(ws.Recibo));
        // The protocol of the answer wins; when it is blank, the one inside the document is used.
        pCTe.SetCampo("PROTOCOLO", Variant(ws.Protocolo.empty() ? doc.CTe().procCTe.nProt : ws.Protocolo));
        pCTe.SetCampo("XML", Variant(doc.XMLOriginal()));
        if (!FOS) pCTe.SetCampo("INDIETOMADOR", Variant(CodigoIndIE(doc.CTe().ide.indIEToma)));
        pCTe.SetCampo("STATUS", Variant(Tipo));
        // A copy not stored yet (an annulment) is stored by its caller once authorised.
        if (!FSemGravar) pCTe.Atualiza();
        // Set before printing and mailing, so that an exception from either is shown but the
        // method still returns true.
        resultado = true;
        espera.Fecha();
        Mostra(qv::ui::MessageKind::Information, relatorio_);
        auto& ui = qv::ui::service();
        if (FEnvioSimplificadoImprime) FDACTe->ImprimirDACTe();
        // A copy not stored yet has no stored XML to mail.
        if (FEnvioSimplificadoEnviaEmail && !FSemGravar && PodeEnviarEmail() &&
            ui.message(qv::ui::MessageKind::Question, "Deseja enviar Email do documento?"))
          EnviaEmailAposEnvio(pCTe);
        if (usaDominio) {
          qv::reports::TConsulta consulta;
          // The accounting side gets the XML as read back from storage, which is why this follows
          // Atualiza. With no stored XML nothing is delivered.
          if (auto xml = consulta.GetXMLCTe(Codigo(pCTe), true))
            qv::nfe::driver::EnviaContabilidade(qv::app::kModuloCTe, Codigo(pCTe), xml->Valor().AsString());
        }
      } else if (cStat == 204 || cStat == 218) {
        relatorio_.clear();
        espera.Fecha();
        // The authority already holds the key: the send succeeded only when the consultation finds
        // the document authorised.
        const std::string depois = VerificaStatusRegistro(pCTe)
                                       ? qv::text::Maiusculas(std::string(qv::text::Apara(pCTe.GetCampo("STATUS").AsString())))
                                       : std::string();
        // That the consultation ran is not enough; the record must now be in Tipo.
        // VerificaStatusRegistro emptied the list and loaded it anew, so doc must not be used from
        // here on.
        resultado = depois == qv::text::Maiusculas(Tipo);
      } else {
        espera.Fecha();
        // A rejection or a denial says what the authority refused in the words of its table; the
        // record changes only by the consultation.
        relatorio_ += "Mensagem: " + RetornaErro(cStat, doc.CTe().procCTe.cStat ? doc.CTe().procCTe.xMotivo : ws.xMotivo) + "\n";
        Mostra(qv::ui::MessageKind::Warning, relatorio_);
      }
      break;
    }
    if (!erroPendente.empty()) {
      // The service is asked again before the next document.
      qv::nfe::AnotaStatusServico(ChaveServico(), false);
      espera.Fecha();
      Mostra(qv::ui::MessageKind::Warning, erroPendente);
    }
  } catch (const std::exception& e) {
    // An error after the record took the authorisation (printing, mail) leaves it authorised.
    espera.Fecha();
    Mostra(qv::ui::MessageKind::Error, TextoDoErro(*FCTe, e));
  }
  FCTe->Conhecimentos().Clear();
  return resultado;
}

bool TCteUtils::VerificaStatus(TCte& pCTe) { return VerificaStatusRegistro(pCTe); }

// Consults the stored XML when there is one, otherwise a document generated again from the record,
// and moves the record according to the answer. True means the answer was handled, not that the
// document is authorised: EnviaRegistro reads STATUS for that. Errors from the load or from
// Consultar reach the caller, as the try begins after them.
bool TCteUtils::VerificaStatusRegistro(qv::core::TClasseBase& pCTe) {
  Espera espera(FOS ? "Verificando Status do CT-e OS, aguarde..." : "Verificando Status do Ct-e, aguarde...");
  FCTe->Conhecimentos().Clear();
  const std::string armazenado = XmlArmazenado(pCTe.GetCampo("CODIGO").TryInt64().value_or(0));
  if (!armazenado.empty()) {
    FCTe->Conhecimentos().LoadFromString(armazenado);
  } else {
    // A document that could not be made has been shown its error: there is nothing to consult.
    if (!GerarRegistro(pCTe, "N", false)) return false;
    FCTe->Conhecimentos().Assinar();
    FCTe->Conhecimentos().Validar();
  }
  if (FCTe->Conhecimentos().Count() == 0) throw qv::core::AppError("O CT-e não pôde ser carregado para a consulta.");
  auto& doc = FCTe->Conhecimentos()[0];
  auto& c = FCTe->WebServices().Consulta();
  // Without a key: the component consults the loaded document and keeps it.
  FCTe->Consultar();
  try {
    const std::string status = qv::text::Maiusculas(std::string(qv::text::Apara(pCTe.GetCampo("STATUS").AsString())));
    const int cStat = c.cStat;
    // Set only by a branch that changes the record, so a consultation that brings nothing new
    // writes nothing. A record in A answered with 100 matches no branch: the user sees the answer
    // and the row stays untouched.
    bool muda = false;
    if (cStat == 100 && (status == "G" || status == "N")) {
      doc.ConfereProcessado();
      pCTe.SetCampo("PROTOCOLO", Variant(c.protCTe().nProt));
      pCTe.SetCampo("CHAVE", Variant(c.protCTe().chCTe.empty() ? doc.NumID() : c.protCTe().chCTe));
      pCTe.SetCampo("XML", Variant(doc.XMLOriginal()));
      pCTe.SetCampo("STATUS", "A");
      muda = true;
    } else if (cStat == 101 && (status == "G" || status == "N" || status == "A")) {
      const auto& eventos = c.Retorno().procEventoCTe;
      pCTe.SetCampo("XMLEVENTO", Variant(eventos.Count() ? eventos[0].RetEventoCTe.XML : std::string()));
      pCTe.SetCampo("JUSTIFICATIVACANCELAMENTO", Variant(c.XMotivo));
      pCTe.SetCampo("STATUS", "C");
      muda = true;
    } else if (!FOS && (cStat == 110 || cStat == 205 || cStat == 233 || cStat == 234 || cStat == 301 || cStat == 302 ||
               cStat == 303)) {
      // These answers put a CT-e in D. They are not applied to the CT-e OS, whose record stays as
      // it is with only the message shown.
      pCTe.SetCampo("PROTOCOLO", Variant(c.Protocolo));
      pCTe.SetCampo("CHAVE", Variant(doc.NumID()));
      pCTe.SetCampo("XML", Variant(doc.XMLOriginal()));
      pCTe.SetCampo("STATUS", "D");
      muda = true;
    }
    if (muda) pCTe.Atualiza();
    espera.Fecha();
    Mostra(qv::ui::MessageKind::Warning, Linhas({"Retorno:", "Status: " + std::to_string(cStat),
                                                 "Número de Protocolo: " + c.Protocolo,
                                                 "Mensagem: " + RetornaErro(cStat, c.XMotivo)}));
    return true;
  } catch (const std::exception& e) {
    espera.Fecha();
    Mostra(qv::ui::MessageKind::Error, qv::nfe::TextoErroMotor(e));
    return false;
  }
}

// True only for status 107. An exception during the query is logged, not shown, and counts as
// false.
bool TCteUtils::VerificaStatusServico(bool AExibeMensagem) {
  bool lido = false, ok = false;
  try {
    auto& ws = FCTe->WebServices().StatusServico();
    ws.Executar();
    // From here on the answer is known, so an error while showing it is logged without turning a
    // 107 into false.
    lido = true;
    ok = ws.cStat == 107;
    if (AExibeMensagem || !ok) {
      qv::ui::service().closeWait();
      Mostra(qv::ui::MessageKind::Information,
             Linhas({"Status Serviço: ", "Tipo de Ambiente: " + TpAmbToStr(ws.tpAmb),
                     "Versão do Aplicativo: " + ws.verAplic, "Status da resposta: " + std::to_string(ws.cStat),
                     "Motivo: " + ws.xMotivo, "Código da UF: " + std::to_string(ws.cUF),
                     "Data e Hora do Recebimento: " + TextoDataHora(ws.dhRecbto),
                     "Tempo de resposta do serviço: " + std::to_string(ws.TMed), "Observação: " + ws.xObs}));
    }
  } catch (const std::exception& e) {
    qv::core::API::GravaLog(std::string("Status do serviço CT-e: ") + e.what(), qv::core::TGeral);
    if (!lido) return false;
  }
  return ok;
}

void TCteUtils::CapturaXML(TCte& pCTe) {
  // No chooser installed and no file chosen look the same: empty text, and nothing happens.
  const std::string arquivo = EscolheArquivo() ? EscolheArquivo()() : std::string();
  if (arquivo.empty()) return;
  CapturaArquivo(pCTe, *FCTe, arquivo);
}

void TCteUtils::CarregaXML(std::int64_t pCodigo) {
  // The old document goes first, so when nothing is stored the list ends empty rather than holding
  // a previous one.
  FCTe->Conhecimentos().Clear();
  const std::string xml = XmlArmazenado(pCodigo);
  if (!xml.empty()) FCTe->Conhecimentos().LoadFromString(xml);
}

std::string TCteUtils::XmlEventoArmazenado(std::int64_t pCodigo) {
  qv::reports::TConsulta consulta;
  auto campo = consulta.GetXMLCTeEvento(pCodigo, false);
  return campo ? campo->Valor().AsString() : std::string();
}

}  // namespace qv::cte
