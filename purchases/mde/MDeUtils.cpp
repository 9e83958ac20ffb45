/*
 * Asks the tax authority's distribution service for electronic notes that concern the company,
 * stores what comes back, and sends the company's manifestation events. A query's documents go
 * through PreenchePagina, which merges them by access key into a page, and then GravaPagina, which
 * writes the page, the NSU log and the cursor in one batch. FMDe is shared by the methods: it
 * holds the last answer and the list of loaded notes, so a note must be loaded by CarregaXml or
 * DownloadXML before GravaXml can save it. novas_ and recusados_ collect text for the user while a
 * page is being written.
 */
#include "purchases/mde/MDeUtils.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/comp/DistDFeInt.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/EventoNFe.h"
#include "engines/nfe/MotorNFe.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeWebServices.h"
#include "engines/nfe/NFeWebServicesMotorNFe.h"
#include "engines/nfe/NotasFiscais.h"
#include "engines/nfe/RetEventoNFe.h"
#include "engines/printouts/NFeDANFEAdapter.h"
#include "engines/printouts/NFeDANFeRL.h"
#include "fiscal/nfe/envio/AtualizaNfeStatus.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Documentos.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

namespace qv::compras {

namespace fs = std::filesystem;
using qv::core::API;
using qv::core::TClasseBase;
using qv::data::Date;
using qv::data::DateTime;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

// The whole part of the serial is the day, so 45000.75 becomes day 45000 and the time is dropped.
// Zero or a negative value, meaning no date was read, gives today.
Date DataDoEngine(double t) { return t > 0 ? Date::FromSerial(static_cast<std::int32_t>(std::floor(t))) : Date::Hoje(); }

// Without a connection object the answer is an empty string, so callers have to cope with a blank
// UF or CNPJ.
std::string CampoEmpresa(std::string_view c) {
  auto* dao = qv::core::TDAOConexao::Instancia();
  return dao ? std::string(qv::text::Apara(dao->CampoEmpresa(c))) : std::string();
}

void Informa(const std::string& texto) {
  qv::ui::service().message(qv::ui::MessageKind::Information, QString::fromStdString(texto));
}

std::int64_t Empresa() { return qv::core::SessaoAtiva().IDEmpresa(); }

// A server time stamp as it came back ("yyyy-mm-dd hh:mi:ss.ms"): nothing else reaches the statement.
std::string CarimboSeguro(const std::string& s) {
  // ConsultaManifestar passes seconds since 1970, and a value such as "1700000000.25" comes
  // through whole. Quotes, letters and parentheses are dropped, because the result is joined into
  // SQL text.
  std::string r;
  for (char c : s)
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == ' ' || c == ':' || c == '.') r += c;
  return r;
}

// "000000000000123" -> "123"; "" and "-1" stay.
std::string NsuInteiro(const std::string& nsu) {
  // An empty string also gives npos here, so the test on the next line has to come first, or ""
  // would turn into "0". A string made only of zeros does become "0".
  const auto p = nsu.find_first_not_of('0');
  if (nsu.empty() || nsu == "-1") return nsu;
  return p == std::string::npos ? "0" : nsu.substr(p);
}
// Text that cannot be read as a number counts as 0, which makes the paging test in Consultar stop
// rather than fail.
long long NsuNumero(const std::string& nsu) {
  const std::string d = qv::text::SoDigitos(nsu);
  return qv::text::LeInteiro<long long>(d).value_or(0);
}
// Pads on the left to 15 digits: 123 becomes "000000000000123". A longer number is returned uncut.
std::string Nsu15(long long n) {
  std::string s = std::to_string(n);
  return s.size() < 15 ? std::string(15 - s.size(), '0') + s : s;
}

// Finds the page's row for a key or adds one, so several documents about one note meet in a single
// row. The key also goes into chaves just once, and GravaPagina uses that list to look up stored
// records. PreenchePagina finishes with each returned reference before calling again.
LinhaManifesto& Linha(PaginaManifesto& p, const std::string& chave) {
  if (std::find(p.chaves.begin(), p.chaves.end(), chave) == p.chaves.end()) p.chaves.push_back(chave);
  for (auto& l : p.linhas)
    if (l.CHAVEACESSO == chave) return l;
  p.linhas.emplace_back();
  p.linhas.back().CHAVEACESSO = chave;
  return p.linhas.back();
}

// Anything other than the three named states, an unknown one included, is stored as 1. GravaPagina
// relies on 3 meaning cancelled.
int SituacaoNFe(dfeConversao::TSituacaoDFe s) {
  switch (s) {
    case dfeConversao::snDenegado: return 2;
    case dfeConversao::snCancelado: return 3;
    case dfeConversao::snEncerrado: return 4;
    default: return 1;
  }
}

// Takes the digits of the event's text form as its number; if there are none the result is 0,
// which GravaPagina reads as nothing to say about the manifestation.
int CodigoEvento(dfeConversao::TpcnTpEvento t) {
  return qv::text::LeInteiro<int>(qv::text::SoDigitos(dfeConversao::TpEventoToStr(t))).value_or(0);
}

// Separates the recipient's own four answers from events of the issuer, such as a cancellation.
// kNaoManifestada is not among them.
bool EventoDeManifesto(int codigo) {
  return codigo == kConfirmada || codigo == kCiencia || codigo == kDesconhecida || codigo == kNaoRealizada;
}

}  // namespace

// Decides which manifestation state survives when a page brings news of a stored note. A record at
// kNaoManifestada takes any other state, while later states give way only to something other than
// kNaoManifestada and kCiencia. For example, kDesconhecida stored and kCiencia arriving stays
// kDesconhecida, but kCiencia stored and kConfirmada arriving becomes kConfirmada.
int SituacaoManifestoApos(int armazenada, int daPagina) {
  // A confirmation stays what it is when the issuer's own events (cancellation, correction) arrive.
  if (armazenada == kConfirmada && !EventoDeManifesto(daPagina)) return armazenada;
  if (armazenada == kNaoManifestada && daPagina != kNaoManifestada) return daPagina;
  if (daPagina != kNaoManifestada && daPagina != kCiencia) return daPagina;
  return armazenada;
}

// One document may carry a note, a full event or an event summary, and each filled part updates
// the row of its own key. The log text is named after the first part found, in that order.
// nsuControle, when given, replaces the document's NSU in the log.
void PreenchePagina(const dfe::TdocZipCollectionItem& doc, PaginaManifesto& pagina, const std::string& nsuControle) {
  // A document without an NSU still fills its row, marked "-1", but gets no log entry at the end.
  const std::string nsu = doc.NSU.empty() ? std::string("-1") : doc.NSU;
  std::string chaveDoc;
  std::string tipo;
  if (!doc.resDFe.chDFe.empty()) {
    const auto& r = doc.resDFe;
    auto& l = Linha(pagina, r.chDFe);
    l.NSU = nsu;
    l.CNPJ = r.CNPJCPF;
    l.RAZAOSOCIAL = qv::text::Maiusculas(API::TrocaCaracterEspecial(r.xNome)).substr(0, 60);
    l.DATAEMISSAO = DataDoEngine(r.dhEmi);
    l.VALORNFE = r.vNF.ToDouble();
    l.SITUNFE = SituacaoNFe(r.cSitDFe);
    // Set only while still 0, so an event of the same key read earlier in the page is not
    // overwritten. A full note counts as kCiencia, a summary as kNaoManifestada.
    if (l.SITUMANIFESTO == 0) l.SITUMANIFESTO = doc.schema == dfeConversao::schprocNFe ? kCiencia : kNaoManifestada;
    l.XML = doc.XML;
    chaveDoc = r.chDFe;
    tipo = doc.schema == dfeConversao::schprocNFe ? " (Nota Completa) Chave: " : " (Resumo Nota) Chave: ";
  }
  if (!doc.procEvento.chDFe.empty()) {
    const auto& e = doc.procEvento;
    auto& l = Linha(pagina, e.chDFe);
    l.NSU = nsu;
    if (e.tpEvento == dfeConversao::teCancelamento) l.SITUNFE = 3;
    // Within a page a confirmation is not replaced by later events. Any other event code is taken
    // as it is, the issuer's included, and SituacaoManifestoApos later weighs it against the
    // stored state.
    if (l.SITUMANIFESTO != kConfirmada) l.SITUMANIFESTO = CodigoEvento(e.tpEvento);
    if (chaveDoc.empty()) {
      chaveDoc = e.chDFe;
      tipo = " (Evento Completo) Chave: ";
    }
  }
  if (!doc.resEvento.chDFe.empty()) {
    const auto& e = doc.resEvento;
    // Has to be worked out before Linha is called, since Linha adds the missing row and the key
    // would then look known.
    const bool nova = std::none_of(pagina.linhas.begin(), pagina.linhas.end(),
                                   [&](const LinhaManifesto& x) { return x.CHAVEACESSO == e.chDFe; });
    auto& l = Linha(pagina, e.chDFe);
    // An event summary may arrive for a note not yet seen in this page, so the row gets
    // placeholder values. The CNPJ filled here is what lets GravaPagina insert it, as rows without
    // one are skipped. A note summary read later in the page overwrites the placeholders.
    if (nova) {
      l.SITUMANIFESTO = kNaoManifestada;
      l.CNPJ = e.CNPJCPF;
      l.RAZAOSOCIAL = "RAZÃO SOCIAL NÃO LOCALIZADA";
      l.DATAEMISSAO = DataDoEngine(e.dhEvento);
      l.SITUNFE = 1;
      l.VALORNFE = 0;
    }
    l.NSU = nsu;
    if (chaveDoc.empty()) {
      chaveDoc = e.chDFe;
      tipo = " (Resumo Evento) Chave: ";
    }
  }
  // The log stores the NSU without padding, "000000000000123" as "123", unless the caller gave its
  // own form. The description is cut at 255 bytes.
  if (!doc.NSU.empty())
    pagina.nsus.push_back({nsuControle.empty() ? NsuInteiro(doc.NSU) : nsuControle,
                           ("NSU: " + doc.NSU + tipo + chaveDoc).substr(0, 255)});
}

// ---------------------------------------------------------------- the service

TMDeUtils::TMDeUtils(bool /*pSilencioso*/) : FMDe(std::make_unique<::nfe::TMotorNFe>()) {
  ::nfe::RegistrarWebServicesNFe();
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(Empresa(), qv::app::tpDocTODOS);
  const auto& cert = cfg;
  // Only a configured 1 selects production; every other value, an unset one included, falls to 2,
  // the test environment.
  ambiente_ = cfg.Manifesto().ambiente() == 1 ? 1 : 2;

  auto& conf = static_cast<::nfe::TConfiguracoesNFe&>(FMDe->Configuracoes());
  auto& geral = conf.Geral();
  geral.SetSSLLib(TSSLLib::libWinCrypt);
  conf.Certificados().SetNumeroSerie(cert.Certificado().serie());
  conf.Certificados().SetSenha(cert.Certificado().senha());
  geral.FormaEmissao = ::nfe::teNormal;
  geral.Salvar = true;
  geral.ExibirErroSchema = true;
  geral.SetVersaoDF(::nfe::ve400);
  geral.SetModeloDF(::nfe::moNFe);

  // Everything the engine writes for these queries stays below this folder, which is also where
  // GravaXml puts its file.
  const fs::path base = qv::os::InstallRoot::DFe() / "DownloadXMLManifesto";
  auto& arq = conf.Arquivos();
  arq.Salvar = true;
  arq.SalvarApenasNFeProcessadas = false;
  arq.SepararPorCNPJ = true;
  arq.AdicionarLiteral = false;
  arq.EmissaoPathNFe = true;
  arq.PathNFe = (base / "XML").string();
  arq.PathInu = (base / "XML").string();
  arq.PathEvento = (base / "XML").string();
  arq.SetPathSalvar((base / "Log").string());
  arq.SetPathSchemas((qv::os::InstallRoot::DFe() / "Schemas" / "NFe").string() + "/");
  arq.DownloadDFe.PathDownload = base.string();
  const fs::path servicos = qv::os::InstallRoot::Conf() / "NFeServicos.ini";
  // Both files are optional. The certificate authority file is looked at only when the service
  // list exists, and it is set on the HTTP class, not on this engine alone.
  if (fs::exists(servicos)) {
    arq.SetIniServicos(servicos.string());
    const fs::path ca = qv::os::InstallRoot::Conf() / "NFeServicos-ca.pem";
    if (fs::exists(ca)) TDFeHttpCurl::SetArquivoCA(ca.string());
  }

  auto& ws = conf.WebServices();
  ws.Ambiente = ambiente_ == 1 ? ::nfe::taProducao : ::nfe::taHomologacao;
  ws.Visualizar = false;
  ws.AguardarConsultaRet = 0;
  ws.AjustaAguardaConsultaRet = false;
  ws.SetIntervaloTentativas(0);
  ws.SetTentativas(5);
  ws.SetUF(qv::text::Maiusculas(CampoEmpresa("UF")));
  // The handler keeps a bare pointer to this object, so the object must not be moved or copied
  // while its engine can still call back.
  FMDe->OnTransmitError = [this](int http, int interno, const std::string&, const std::string&, const std::string&,
                                 bool& retentar, bool&) { OnTransmitError(http, interno, retentar); };
}

TMDeUtils::~TMDeUtils() = default;

// Server errors, 500 or more in either code, ask for another try as long as the counter is at most
// 10. Every error raises the counter, but one such as 404 is not retried.
void TMDeUtils::OnTransmitError(int HttpError, int InternalError, bool& Retentar) {
  ++FTentativaServicoDFe;
  Retentar = (HttpError >= 500 || InternalError >= 500) && FTentativaServicoDFe <= 10;
}

int TMDeUtils::CodigoUF() const { return API::UFToInt(qv::text::Maiusculas(CampoEmpresa("UF"))); }

// Strips the punctuation and keeps letters as well as digits, in upper case, so an alphanumeric
// CNPJ stays complete. GravaPagina compares the result with part of an access key, which holds no
// punctuation.
std::string TMDeUtils::CnpjEmpresa() const {
  std::string d;
  for (char c : CampoEmpresa("CNPJ"))
    if (std::isalnum(static_cast<unsigned char>(c))) d += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return d;
}

// With a key it makes one request and leaves the cursor alone; without one it pages forward from
// the last NSU and saves page by page. Pages already saved stay saved if a later request fails.
// The result is that of the last page written, or true if none was.
bool TMDeUtils::Consultar(const std::string& pChave, bool pExibeMSG, const std::string& pNSU) {
  bool resultado = true;
  std::string ultimo;
  if (pChave.empty()) {
    // Where the last answer left off; without one, the highest stored NSU.
    TClasseBase controle("TManifestoUltimoNSU");
    // The cursor is kept per company and environment, so test queries do not move the production
    // position. A given pNSU wins over the stored one.
    controle.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(Empresa()));
    controle.SetFiltro("AMBIENTE", qv::core::tcIgual, Variant(Ambiente()));
    if (!pNSU.empty()) ultimo = pNSU;
    else if (controle.Read()) ultimo = controle.GetCampo("ULTNSU").AsString();
    else ultimo = qv::reports::TConsulta().GetUltimoNSU();
  }
  // The notes a query brings are told to the user who asked, as the missing-NSU pass tells its own.
  novas_.clear();
  recusados_.clear();
  for (;;) {
    PaginaManifesto pagina;
    try {
      if (!pChave.empty())
        FMDe->DistribuicaoDFePorChaveNFe(CodigoUF(), CnpjEmpresa(), pChave);
      else
        FMDe->DistribuicaoDFePorUltNSU(CodigoUF(), CnpjEmpresa(), ultimo);
    } catch (const std::exception& e) {
      // Control must not come back from this call, since the lines after the handler read the
      // answer of a request that has just failed.
      API::raiseException(e.what(), "");
    }
    // The answer object is made anew by every request.
    auto& ret = FMDe->WebServices().DistribuicaoDFe().retDistDFeInt();
    for (const auto& d : ret.docZip) PreenchePagina(*d, pagina);
    if (ret.docZip.empty() && pExibeMSG)
      Informa("Consulta realizada com sucesso,\rNenhuma NFe recente encontrada!");
    // A query without a key is saved even when the page is empty, so that the cursor still moves.
    // A query by key passes an empty ultNSU, which tells GravaPagina to leave the cursor where it
    // is.
    if (pChave.empty() || !pagina.chaves.empty() || !pagina.nsus.empty())
      resultado = GravaPagina(pagina, pChave.empty() ? ret.ultNSU : std::string(), ret.maxNSU, pExibeMSG);
    // A query by key is one request; paging goes on while the service has documents beyond the last.
    if (!pChave.empty() || ret.cStat != 138) break;
    // Starting from 100, an answer with ultNSU 150 and maxNSU 200 asks again from 150; ultNSU 200
    // ends the loop, and so does ultNSU 100, which would otherwise repeat the same request
    // forever. The values are compared as numbers because their zero padding may differ.
    if (NsuNumero(ret.ultNSU) <= NsuNumero(ultimo) || NsuNumero(ret.ultNSU) >= NsuNumero(ret.maxNSU)) break;
    ultimo = ret.ultNSU;
  }
  if (pExibeMSG && !novas_.empty()) Informa("Novas Notas Encontradas!\r" + novas_);
  AvisaRecusados(pExibeMSG);
  return resultado;
}

// Checks the full notes, reads the stored records, then writes everything in one batch. It returns
// true or throws. The page is changed on the way, because a refused note loses its XML.
bool TMDeUtils::GravaPagina(PaginaManifesto& pagina, const std::string& ultNSU, const std::string& maxNSU,
                            bool avisaNovas) {
  // A third party's full note is kept only with a processed file its layout's schema takes, as an own
  // note is: one the schema refuses stays a summary, and the user who asked is told which and why.
  for (auto& l : pagina.linhas) {
    if (l.XML.find("<nfeProc") == std::string::npos) continue;
    try {
      qv::nfe::ConfereNFeProcessada(l.XML);
    } catch (const std::exception& e) {
      // Only the XML is dropped; the row keeps its other fields and is still written. Summaries
      // hold no nfeProc element and never reach this check.
      recusados_ += "NF-e " + l.CHAVEACESSO + ": " + e.what() + "\r";
      l.XML.clear();
    }
  }
  // The stored records of all keys are read in one query and held by key, so the write loop needs
  // no read per row.
  std::map<std::string, std::shared_ptr<TClasseBase>> armazenados;
  if (!pagina.chaves.empty()) {
    std::vector<Variant> chaves;
    for (const auto& c : pagina.chaves) chaves.emplace_back(c);
    TClasseBase leitor("TMDe");
    leitor.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(Empresa()));
    leitor.SetFiltroLista("CHAVEACESSO", qv::core::tcIn, qv::core::TFiltro::GeraArrayFiltro(chaves, qv::core::ftString));
    for (auto& o : leitor.BDToList()) armazenados[o->GetCampo("CHAVEACESSO").AsString()] = o;
  }
  const std::string raizEmpresa = CnpjEmpresa();
  // Nothing is written yet: NoLote runs this block further down. It captures locals by reference,
  // so it must not outlive this call.
  const auto grava = [&] {
    for (const auto& l : pagina.linhas) {
      // Every row of a key meets its stored record: one record per key and company.
      if (auto it = armazenados.find(l.CHAVEACESSO); it != armazenados.end()) {
        auto& m = *it->second;
        // Only a cancellation changes the stored situation, so a page that says 1 does not bring a
        // cancelled note back.
        if (l.SITUNFE == 3) m.SetCampo("SITUNFE", Variant(3));
        if (l.SITUMANIFESTO != 0)
          m.SetCampo("SITUMANIFESTO",
                     Variant(SituacaoManifestoApos(qv::text::Estreito<int>(m.GetCampo("SITUMANIFESTO").TryInt64().value_or(0), "SITUMANIFESTO"),
                                                   l.SITUMANIFESTO)));
        m.SetCampo("NSU", Variant(l.NSU));
        // An event, or a note refused above, leaves the XML empty; the stored XML is then kept
        // rather than erased.
        if (!l.XML.empty()) m.SetCampo("XML", Variant(l.XML));
        m.Atualiza();
        continue;
      }
      if (l.CNPJ.empty()) continue;  // only an event of a key never summarised
      // Its key, as every new row's here, is drawn in the batch's own request.
      TClasseBase m("TMDe");
      m.SetCampo("CODEMPRESA", Variant(Empresa()));
      m.SetCampo("CHAVEACESSO", Variant(l.CHAVEACESSO));
      m.SetCampo("CNPJ", Variant(l.CNPJ));
      m.SetCampo("RAZAOSOCIAL", Variant(l.RAZAOSOCIAL));
      m.SetCampo("DATAEMISSAO", Variant(l.DATAEMISSAO));
      m.SetCampo("SITUMANIFESTO", Variant(l.SITUMANIFESTO == 0 ? kNaoManifestada : l.SITUMANIFESTO));
      m.SetCampo("SITUNFE", Variant(l.SITUNFE == 0 ? 1 : l.SITUNFE));
      m.SetCampo("VALORNFE", Variant(l.VALORNFE));
      m.SetCampo("NSU", Variant(l.NSU));
      if (!l.XML.empty()) m.SetCampo("XML", Variant(l.XML));
      m.Insere();
      // In a 44-character key, positions 6 to 19 hold the issuer's CNPJ and 25 to 33 the note
      // number, so "000001234" is shown as 1234. Notes issued by the company itself are not
      // announced. The length test also keeps both cuts inside the string.
      if (avisaNovas && l.CHAVEACESSO.size() == 44 && l.CHAVEACESSO.substr(6, 14) != raizEmpresa)
        novas_ += "NFe Número: " + std::to_string(qv::text::LeInteiro<long long>(l.CHAVEACESSO.substr(25, 9)).value_or(0)) +
                  " Emissão: " + l.DATAEMISSAO.ToString() + "\r";
    }
    const DateTime agora = DateTime::Agora();
    for (const auto& n : pagina.nsus) {
      TClasseBase c("TManifestoControleNSU");
      c.SetCampo("CODEMPRESA", Variant(Empresa()));
      c.SetCampo("NSU", Variant(n.NSU));
      c.SetCampo("DATAHORAINCLUSAO", Variant(agora));
      c.SetCampo("DESCRICAOEVENTO", Variant(n.DESCRICAOEVENTO));
      c.Insere();
    }
    // The cursor goes in the same batch as the rows, so it cannot move past documents whose
    // writing failed.
    if (!ultNSU.empty()) {
      TClasseBase controle("TManifestoUltimoNSU");
      controle.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(Empresa()));
      controle.SetFiltro("AMBIENTE", qv::core::tcIgual, Variant(Ambiente()));
      // Company and environment are set only on a new record; an existing one was found by them
      // and just receives the new NSU values.
      const bool existe = controle.Read();
      if (!existe) {
        controle.SetCampo("CODEMPRESA", Variant(Empresa()));
        controle.SetCampo("AMBIENTE", Variant(Ambiente()));
      }
      controle.SetCampo("ULTNSU", Variant(ultNSU));
      controle.SetCampo("MAXNSU", Variant(maxNSU));
      if (existe) controle.Atualiza();
      else controle.Insere();
    }
  };
  try {
    // A caller's open batch takes the page; alone, it goes in a batch of its own.
    qv::core::NoLote("TMDe", grava, qv::core::AppError("Falha ao consultar no sefaz", "Tente novamente!"));
    return true;
  } catch (const qv::core::AppError&) {
    // An AppError already carries text meant for the user and goes on unchanged; other exceptions
    // are replaced by a general message.
    throw;
  } catch (const std::exception&) {
    API::raiseException("Falha ao consultar no sefaz", "Tente novamente!");
  }
  return false;
}

// Asks one by one for NSUs that the earlier queries skipped and gathers all answers in a single
// page. Returns false when there is nothing to ask for.
bool TMDeUtils::ConsultarNSUsPorFaixa() {
  qv::data::DataSet faltantes;
  faltantes.AddFieldDef("NSUFALTANTES", qv::data::ftLargeint);
  faltantes.CreateDataSet();
  qv::reports::TConsulta().Busca20UltimosNSUFaltantes(faltantes);
  if (faltantes.IsEmpty()) {
    Informa("Não foram encontrados NSUs faltantes para a pesquisa junto a Sefaz. Todos os NSUs até o momento já "
                  "foram consultados");
    return false;
  }
  PaginaManifesto pagina;
  for (faltantes.First(); !faltantes.Eof(); faltantes.Next()) {
    // The plain number goes to the log and the 15-digit form to the service: 123 is asked as
    // "000000000000123".
    const std::string numero = std::to_string(faltantes.Fields(0).AsInteger());
    try {
      FMDe->DistribuicaoDFePorNSU(CodigoUF(), CnpjEmpresa(), Nsu15(qv::text::LeInteiro<long long>(numero).value_or(0)));
    } catch (const std::exception& e) {
      // An error on any number ends the whole pass with nothing stored, because the page is
      // written only after the loop.
      API::raiseException(e.what(), "");
    }
    auto& ret = FMDe->WebServices().DistribuicaoDFe().retDistDFeInt();
    for (const auto& d : ret.docZip) PreenchePagina(*d, pagina, numero);
    // An NSU the service no longer holds is not asked again.
    if (ret.docZip.empty()) pagina.nsus.push_back({numero, "NSU: " + Nsu15(qv::text::LeInteiro<long long>(numero).value_or(0)) + " (Sem Documento)"});
  }
  novas_.clear();
  recusados_.clear();
  // The empty ultNSU keeps the cursor still, as this pass fills gaps and does not move forward.
  const bool r = GravaPagina(pagina, {}, {}, true);
  if (!novas_.empty()) Informa("Novas Notas Encontradas!\r" + novas_);
  AvisaRecusados(true);
  return r;
}

void TMDeUtils::ConsultaManifestar() {
  // The hour between two queries is the server's to keep: the company's time moves forward there, to
  // the database's instant, or the statement is refused. An aborted query puts the time back, as the
  // instant it was (its seconds since 1970), whatever clock this session keeps.
  const std::string empresa = std::to_string(Empresa());
  // Must be read before the update below, which overwrites the only copy of the earlier time.
  const Variant anterior = qv::core::GatewaySQL().ValorImediato(
      "SELECT extract(epoch FROM emp_ts_consulta_mde)::text FROM empresa WHERE emp_cd_empresa = " + empresa, "TEmpresa");
  try {
    qv::core::GatewaySQL().Executa("UPDATE empresa SET emp_ts_consulta_mde = now() WHERE emp_cd_empresa = " + empresa,
                                   "TEmpresa");
  } catch (const std::exception&) {
    // Any failure of the update ends up here, and the message gives the stored time plus one hour:
    // a query at 14:20 allows the next at 15:20.
    const Variant proxima = qv::core::GatewaySQL().ValorImediato(
        "SELECT to_char(emp_ts_consulta_mde + interval '1 hour', 'DD/MM/YYYY HH24:MI:SS') FROM empresa WHERE "
        "emp_cd_empresa = " + empresa,
        "TEmpresa");
    API::raiseException("Próxima consulta permitida somente às " + proxima.AsString());
  }
  try {
    // Built inside the try block, so a failure while setting up the engine also puts the time
    // back.
    TMDeUtils u(false);
    u.Consultar({}, true);
  } catch (const std::exception& e) {
    // A company that had never made a query goes back to NULL, not to some made-up instant.
    const std::string volta = anterior.IsEmptyOrNull() ? std::string("NULL")
                                                       : "to_timestamp(" + CarimboSeguro(anterior.AsString()) + ")";
    // If putting the time back fails too, that second error is swallowed so that the user is told
    // the first one.
    try {
      qv::core::GatewaySQL().Executa(
          "UPDATE empresa SET emp_ts_consulta_mde = " + volta + " WHERE emp_cd_empresa = " + empresa, "TEmpresa");
    } catch (const std::exception&) {
    }
    API::raiseException(e.what(), "");
  }
  // The company row held in memory is brought into line with the database; without a connection,
  // the field or a row there is nothing to update.
  if (auto* dao = qv::core::TDAOConexao::Instancia()) {
    auto& ds = dao->cdsEmpresa;
    if (auto* f = ds.FindField("DATAHORACONSULTAMDE"); f && !ds.IsEmpty()) {
      ds.Edit();
      f->SetValue(Variant(UltimaConsultaMDe()));
      ds.Post();
    }
  }
}

// Sends one event for the note and stores the new state only if it was accepted. pOperacao is an
// index into kTipos: 0 confirms, 1 acknowledges, 2 disowns, 3 says the operation did not take
// place. The result tells whether the record was updated.
bool TMDeUtils::Manifestar(TClasseBase& pMDe, int pOperacao, const std::string& pMotivo) {
  static const ::nfe::TpcnTpEvento kTipos[] = {::nfe::teManifDestConfirmacao, ::nfe::teManifDestCiencia,
                                               ::nfe::teManifDestDesconhecimento, ::nfe::teManifDestOperNaoRealizada};
  // Has to stand before kTipos is indexed, as a value outside 0 to 3 would read past the array.
  if (pOperacao < 0 || pOperacao > 3) throw qv::core::AppError("Manifestação", "Operação de manifestação inválida.");
  const qv::ui::EsperaAberta espera("Manifestando nota na Sefaz.");
  auto& lista = FMDe->EventoNFe();
  // The engine's event list outlives the call, so an event from an earlier manifestation would be
  // sent again without this.
  lista.Evento.Clear();
  auto& ev = lista.Evento.New();
  ev.InfEvento.SetcOrgao(91);
  ev.InfEvento.chNFe = pMDe.GetCampo("CHAVEACESSO").AsString();
  ev.InfEvento.CNPJ = CnpjEmpresa();
  ev.InfEvento.dhEvento = dfe::Agora();
  ev.InfEvento.nSeqEvento = 1;
  ev.InfEvento.tpEvento = kTipos[pOperacao];
  if (pOperacao == 3) ev.InfEvento.detEvento.xJust = pMotivo;
  try {
    FMDe->EnviarEvento(0);
  } catch (const std::exception&) {
    // A first failure is tried once more with the same event; a second one goes up to the caller.
    FMDe->EnviarEvento(0);
  }
  auto& ws = FMDe->WebServices();
  const auto& rets = ws.EnvEvento().EventoRetorno().retEvento;
  // The event's own status counts when there is one, otherwise that of the whole request. The
  // values are copied out because the Consultar call below makes another request on the same
  // engine.
  const int cStat = rets.Count() ? rets[0].RetInfEvento.cStat : ws.EnvEvento().cStat;
  const std::string xMotivo = rets.Count() ? rets[0].RetInfEvento.xMotivo : ws.EnvEvento().xMotivo;
  const int tipo = rets.Count() ? CodigoEvento(rets[0].RetInfEvento.tpEvento) : CodigoEvento(kTipos[pOperacao]);
  const bool aceito = (cStat == 128 || (cStat >= 135 && cStat <= 140) || cStat == 573) && EventoDeManifesto(tipo);
  bool resultado = false;
  if (aceito) {
    pMDe.SetCampo("SITUMANIFESTO", Variant(tipo));
    pMDe.Atualiza();
    resultado = true;
  } else if (cStat == 655) {
    // For this status the note is queried by key, so the stored record can catch up with what the
    // service holds. The method still returns false, as this event was not accepted.
    Consultar(pMDe.GetCampo("CHAVEACESSO").AsString(), true);
  }
  // Uses the same status codes as aceito but not the event type, so it governs the wording and
  // icon of the message, not the result.
  const bool registrado = cStat == 128 || (cStat >= 135 && cStat <= 140) || cStat == 573;
  // The outcome first, then what was sent: a refusal is told as such, with the authority's reason.
  std::string texto = registrado ? "Manifestação registrada na Sefaz." : "A Sefaz não registrou a manifestação.";
  texto += "\r Tipo de Ambiente: ";
  texto += Ambiente() == 1 ? "Produção" : "Homologação";
  if (!registrado) texto += "\rMotivo: " + std::to_string(cStat) + " - " + xMotivo;
  switch (tipo) {
    case kConfirmada: texto += "\r Evento: Confirmação da operação"; break;
    case kCiencia: texto += "\r Evento: Ciência da operação"; break;
    case kDesconhecida: texto += "\r Evento: Desconhecimento da operação"; break;
    case kNaoRealizada: texto += "\r Evento: Operação não realizada"; break;
    default: break;
  }
  qv::ui::service().message(registrado ? qv::ui::MessageKind::Information : qv::ui::MessageKind::Warning,
                            QString::fromStdString(texto));
  return resultado;
}

// Confirms a stored note without asking the user. It returns silently if the key has no record,
// and also if the note is already in a state beyond kCiencia, so an earlier refusal or
// confirmation is left alone.
void TMDeUtils::ManifestarAutomaticamente(const std::string& pChave) {
  TClasseBase m("TMDe");
  m.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(Empresa()));
  m.SetFiltro("CHAVEACESSO", qv::core::tcIgual, Variant(pChave));
  if (!m.Read() || m.GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return;
  const auto s = m.GetCampo("SITUMANIFESTO").TryInt64().value_or(0);
  if (s != kNaoManifestada && s != kCiencia) return;
  TMDeUtils u(true);
  u.Manifestar(m, 0, {});
}

void TMDeUtils::AvisaRecusados(bool exibe) const {
  if (exibe && !recusados_.empty())
    qv::ui::service().message(qv::ui::MessageKind::Warning,
                              QString::fromStdString("Notas guardadas só como resumo: o XML completo não confere com "
                                                     "o leiaute.\r" + recusados_));
}

// Loads the stored XML into the engine, where printing and GravaXml find it. The list is emptied
// first, so that a failure does not leave another note in its place. A stored summary has neither
// element and gives false.
bool TMDeUtils::CarregaXml(TClasseBase& pMDe) {
  auto& notas = FMDe->NotasFiscais();
  notas.Clear();
  const std::string xml = pMDe.GetCampo("XML").AsString();
  if (xml.find("<nfeProc") == std::string::npos && xml.find("<NFe") == std::string::npos) return false;
  try {
    return notas.LoadFromString(xml) && notas.Count() > 0;
  } catch (const std::exception&) {
    notas.Clear();
    return false;
  }
}

// Fetches the full note by key, checks it and stores it in the record. With pMensagem, a load or
// check failure throws and a missing document shows a warning; without it, those cases just return
// false. A failed request throws either way.
bool TMDeUtils::DownloadXML(TClasseBase& pMDe, bool pMensagem) {
  try {
    FMDe->DistribuicaoDFePorChaveNFe(CodigoUF(), CnpjEmpresa(), pMDe.GetCampo("CHAVEACESSO").AsString());
  } catch (const std::exception& e) {
    API::raiseException(e.what(), "");
  }
  auto& ret = FMDe->WebServices().DistribuicaoDFe().retDistDFeInt();
  if (ret.cStat == 138 && !ret.docZip.empty()) {
    auto& notas = FMDe->NotasFiscais();
    notas.Clear();
    const auto& d = *ret.docZip.front();
    // Only the first document is examined. If it is a summary or an event, the full note is not
    // available yet and the record stays as it was.
    if (d.schema != dfeConversao::schprocNFe) return false;
    bool carregou = false;
    try {
      carregou = notas.LoadFromString(d.XML) && notas.Count() > 0;
    } catch (const std::exception&) {
      carregou = false;
    }
    if (!carregou) {
      if (pMensagem) throw qv::core::AppError("Falha ao baixar o XML", "");
      return false;
    }
    try {
      qv::nfe::ConfereNFeProcessada(*FMDe, notas[0]);
    } catch (const std::exception& e) {
      // The refused note is taken out of the engine, otherwise GravaXml could still write it to a
      // file.
      notas.Clear();
      if (pMensagem) throw qv::core::AppError("O XML baixado não foi guardado.", e.what());
      return false;
    }
    pMDe.SetCampo("XML", Variant(d.XML));
    pMDe.Atualiza();
    return true;
  }
  if (pMensagem)
    qv::ui::service().message(qv::ui::MessageKind::Warning, QString::fromStdString(ret.xMotivo +
                      "\rÉ necessário que a SEFAZ sincronize a manifestação com o ambiente nacional para que o "
                      "download seja disponibilizado,\re há uma demora nesse processo, variando de instantâneo a horas "
                      "e até dias em alguns casos."));
  return false;
}

// Prints the note, or writes the PDF to pPdf when a stream is given. Since the download runs with
// messages on, it can throw instead of returning false.
bool TMDeUtils::Imprime(TClasseBase& pMDe, std::ostream* pPdf) {
  bool carregou = CarregaXml(pMDe);
  qv::ui::service().closeWait();
  // Only a summary is stored: the full note is asked for first.
  if (!carregou) carregou = DownloadXML(pMDe, true);
  if (!carregou || FMDe->NotasFiscais().Count() == 0) {
    qv::ui::service().message(qv::ui::MessageKind::Error, QStringLiteral("Xml não encontrado!"));
    return false;
  }
  printouts::TNFeDANFeRL danfe;
  danfe.Sistema = "Quorvane";
  danfe.Logo.clear();
  danfe.MostraPreview = true;
  danfe.SetPathPDF((qv::os::InstallRoot::DFe() / "NFe" / "PDF").string());
  printouts::TNFeDANFEAdapter adaptador(danfe);
  FMDe->SetDANFE(&adaptador);
  // The adapter and the report are locals, so the engine must let go of them even when printing
  // throws. Being declared after them, this guard is destroyed first.
  struct Desliga {
    ::nfe::TMotorNFe& componente;
    ~Desliga() { componente.SetDANFE(nullptr); }
  } desliga{*FMDe};
  if (pPdf) FMDe->NotasFiscais().ImprimirPDF(*pPdf);
  else FMDe->NotasFiscais().Imprimir();
  return true;
}

// Saves the note now loaded in the engine and returns the file's path. CarregaXml or DownloadXML
// has to have succeeded on this same object before.
std::string TMDeUtils::GravaXml() {
  auto& notas = FMDe->NotasFiscais();
  if (notas.Count() == 0) throw qv::core::AppError("Xml não encontrado!", "");
  const fs::path pasta = qv::os::InstallRoot::DFe() / "DownloadXMLManifesto";
  fs::create_directories(pasta);
  // The infNFe Id is "NFe" and the key; only the key's digits reach the file name.
  const std::string id = "NFe" + qv::text::SoDigitos(notas[0].NFe().infNFe.ID);
  const fs::path arquivo = pasta / (id + ".xml");
  qv::text::GravaArquivo(arquivo, notas[0].XMLOriginal());
  Informa("Arquivo salvo com sucesso: " + arquivo.string());
  return arquivo.string();
}

DateTime UltimaConsultaMDe() {
  const Variant v = qv::core::GatewaySQL().ValorImediato(
      "SELECT to_char(emp_ts_consulta_mde, 'DD/MM/YYYY HH24:MI:SS') FROM empresa WHERE emp_cd_empresa = " +
          std::to_string(Empresa()),
      "TEmpresa");
  // An empty DateTime stands both for a company that never made a query and for text that cannot
  // be parsed.
  if (v.IsEmptyOrNull()) return {};
  return DateTime::Parse(v.AsString()).value_or(DateTime{});
}

}  // namespace qv::compras
