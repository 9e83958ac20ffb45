/*
 * Implements the taxpayer register query, CSC administration, DF-e distribution and a call with
 * the caller's own envelope, plus the set that owns one object per NF-e service. Each service
 * fills in steps declared by TNFeWebService: address, service and action names and message before
 * the exchange, then TratarResposta, which parses the answer and reports success as a bool. The
 * steps share the object's fields, so a value settled in one, such as UF or Versao, is read by the
 * others. TWebServices runs services through Executar and hands a false result to GerarException
 * with the Msg left by the service.
 */
#include "engines/nfe/NFeWebServices.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/comp/ConsCad.h"
#include "engines/core/comp/DistDFeInt.h"
#include "engines/core/comp/MotorDFe.h"
#include "engines/nfe/AdmCSCNFCe.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/EventoNFe.h"
#include "engines/nfe/NFeWebServicesUtil.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

namespace nfe {

// ---- Taxpayer register ------------------------------------------------------------------------

TNFeConsultaCadastro::TNFeConsultaCadastro(INFeWebServicesDono& ADono)
    : TNFeWebService(ADono, dfe::DfeChamada::ConsultaCadastro) {
  // Clear creates FRet, which TratarResposta dereferences without a test, so construction has to
  // go through it.
  Clear();
}
// Defined here because unique_ptr needs the complete TRetConsCad type in order to delete it.
TNFeConsultaCadastro::~TNFeConsultaCadastro() = default;

// Replacing FRet drops everything parsed from the previous answer. The search identifiers are not
// reset by the lines here.
void TNFeConsultaCadastro::Clear() {
  TNFeWebService::Clear();
  DhCons = 0;
  FRet = std::make_unique<TRetConsCad>();
}

// The three identifier setters keep at most one identifier filled: a non-empty value empties the
// other two. An empty value clears just its own field, so SetCNPJ with a number followed by SetIE
// with an empty string still searches by CNPJ.
void TNFeConsultaCadastro::SetIE(const std::string& v) {
  FIE = v;
  if (!v.empty()) FCNPJ.clear(), FCPF.clear();
}
void TNFeConsultaCadastro::SetCNPJ(const std::string& v) {
  FCNPJ = v;
  if (!v.empty()) FIE.clear(), FCPF.clear();
}
void TNFeConsultaCadastro::SetCPF(const std::string& v) {
  FCPF = v;
  if (!v.empty()) FIE.clear(), FCNPJ.clear();
}

namespace detail_outros {
// Upper-casing first makes "mt" and "MT" equal, since UF is the caller's text in whatever case it
// was typed.
bool EhMT(const std::string& uf) { return qv::text::Maiusculas(uf) == "MT"; }
}  // namespace detail_outros

void TNFeConsultaCadastro::PrepararServico() {
  TNFeWebService::PrepararServico();
  FOldBodyElement = BodyElement;
  if (FConfNFe.Geral().VersaoDF() == ve400 && detail_outros::EhMT(UF)) BodyElement = "consultaCadastro";
}

// Undoes the change made for MT, so that a later query for another state starts from the usual
// element. The emptiness test leaves BodyElement alone when PrepararServico has saved nothing.
void TNFeConsultaCadastro::FinalizarServico() {
  TNFeWebService::FinalizarServico();
  if (!FOldBodyElement.empty()) BodyElement = FOldBodyElement;
}

void TNFeConsultaCadastro::DefinirURL() {
  // The configured state is stored in the field itself, so GerarUFSoap and DefinirDadosMsg then
  // use the same state as the address lookup.
  if (UF.empty()) UF = FPConfiguracoes.WebServices().UF();
  auto& ws = FPConfiguracoes.WebServices();
  LerServico(FConfNFe.Geral().ModeloDF(), qv::text::Maiusculas(UF), ws.Ambiente, Layout,
             VersaoDFToDbl(FConfNFe.Geral().VersaoDF()));
}

// From layout 4.00 on, names already present are kept and only empty ones are filled; older
// layouts overwrite both. Servico has to be settled first because SoapAction is built from it: a
// Servico ending in CadConsultaCadastro4 gives an action ending in
// CadConsultaCadastro4/consultaCadastro.
void TNFeConsultaCadastro::DefinirServicoEAction() {
  const std::string base = Namespace() + "/wsdl/";
  if (FConfNFe.Geral().VersaoDF() >= ve400) {
    if (Servico.empty()) Servico = base + "CadConsultaCadastro4";
    if (SoapAction.empty()) SoapAction = Servico + "/consultaCadastro";
  } else {
    Servico = base + "CadConsultaCadastro2";
    SoapAction = Servico;
  }
}

// The header carries the state as a number while UF holds letters; upper-casing makes the lookup
// independent of the caller's case.
std::string TNFeConsultaCadastro::GerarUFSoap() {
  return "<cUF>" + std::to_string(UFtoCUF(qv::text::Maiusculas(UF))) + "</cUF>";
}

void TNFeConsultaCadastro::DefinirDadosMsg() {
  TConsCad cons;
  // The identifiers are the caller's text: escaped so they cannot change the request's structure.
  cons.UF = dfeAuxiliar::EscaparXML(qv::text::Maiusculas(UF));
  cons.IE = dfeAuxiliar::EscaparXML(FIE);
  cons.CNPJ = dfeAuxiliar::EscaparXML(FCNPJ);
  cons.CPF = dfeAuxiliar::EscaparXML(FCPF);
  cons.Versao = VersaoServico;
  DadosMsg = cons.GerarXML();
  // For MT the body element is consultaCadastro, so the nfeDadosMsg level has to be supplied
  // inside the message. It is added after GerarXML because it surrounds the finished request.
  if (FConfNFe.Geral().VersaoDF() == ve400 && detail_outros::EhMT(UF))
    DadosMsg = "<nfeDadosMsg>" + DadosMsg + "</nfeDadosMsg>";
}

// The check for a missing answer comes before parsing, so that an empty RetWS is dealt with there
// and not read as a result. The parsed values are then copied into the service's own fields, which
// GerarMsgLog reads.
bool TNFeConsultaCadastro::TratarResposta() {
  RetWS = ExtrairRetorno(Retornos());
  VerificarSemResposta();
  FRet->XmlRetorno = RetWS;
  FRet->LerXML();
  versao = FRet->versao;
  verAplic = FRet->verAplic;
  cStat = FRet->cStat;
  xMotivo = FRet->xMotivo;
  DhCons = FRet->dhCons;
  cUF = FRet->cUF;
  Msg = xMotivo;
  // Status 111 and 112 alone count as success. With any other status the fields and Msg still hold
  // what was read, so the caller can report the reason.
  return cStat == 111 || cStat == 112;
}

std::string TNFeConsultaCadastro::GerarMsgLog() {
  return wsutil::Linhas({"Versão Layout: " + versao + " ", "Versão Aplicativo: " + verAplic + " ",
                         "Status Código: " + std::to_string(cStat) + " ", "Status Descrição: " + xMotivo + " ",
                         "UF: " + dfeAuxiliar::CodigoParaUF(cUF) + " ", "Consulta: " + wsutil::DataLog(DhCons) + " "});
}

// ---- CSC administration -----------------------------------------------------------------------

TAdministrarCSCNFCe::TAdministrarCSCNFCe(INFeWebServicesDono& ADono)
    : TNFeWebService(ADono, dfe::DfeChamada::AdministrarCSC) {
  Clear();
}
TAdministrarCSCNFCe::~TAdministrarCSCNFCe() = default;

void TAdministrarCSCNFCe::Clear() {
  TNFeWebService::Clear();
  FRet = std::make_unique<TRetAdmCSCNFCe>();
}

// Both names are assigned on each call, whatever they held before, unlike the register query,
// which keeps filled names from layout 4.00 on.
void TAdministrarCSCNFCe::DefinirServicoEAction() {
  Servico = Namespace() + "/wsdl/CscNFCe";
  SoapAction = Servico + "/admCscNFCe";
}

void TAdministrarCSCNFCe::DefinirDadosMsg() {
  TAdmCSCNFCe req;
  req.tpAmb = FPConfiguracoes.WebServices().Ambiente;
  req.raizCNPJ = RaizCNPJ;
  // The cast takes its target from the request's own field, so the numeric values of the two types
  // have to correspond.
  req.indOP = static_cast<decltype(req.indOP)>(indOP);
  req.idCsc = idCsc;
  req.codigoCsc = codigoCsc;
  req.Versao = VersaoServico;
  // The options must reach the writer before GerarXML, because the text is produced in that call
  // and read from the writer afterwards.
  AjustarOpcoes(req.Gerador().Opcoes);
  req.GerarXML();
  DadosMsg = req.Gerador().ArquivoFormatoXML;
}

// The status stays in FRet, where GerarMsgLog also reads it. The range is inclusive: 150 and 153
// succeed, 149 and 154 do not.
bool TAdministrarCSCNFCe::TratarResposta() {
  FRet->Leitor().Arquivo = LerRetorno();
  FRet->LerXml();
  Msg = FRet->xMotivo;
  return FRet->cStat >= 150 && FRet->cStat <= 153;
}

std::string TAdministrarCSCNFCe::GerarMsgLog() {
  return wsutil::Linhas({"Versão Layout: " + FRet->versao + " ", "Ambiente: " + wsutil::AmbienteLog(FRet->tpAmb) + " ",
                         "Status Código: " + std::to_string(FRet->cStat) + " ",
                         "Status Descrição: " + FRet->xMotivo + " "});
}

namespace detail_outros {
// Replaces the content of each codigoCsc element, with or without the csc prefix, by sixteen
// asterisks. The mask has a fixed length, so content "AB12" and a much longer code look the same
// and the length is not revealed. The string is taken by value, leaving the caller's text intact.
std::string MascararCSC(std::string s) {
  for (const std::string tag : {"codigoCsc", "csc:codigoCsc"}) {
    const std::string abre = "<" + tag + ">", fecha = "</" + tag + ">";
    // Restarting one position further on keeps the loop from finding the same opening tag again,
    // and lets it reach later elements of the same name.
    for (auto p = s.find(abre); p != std::string::npos; p = s.find(abre, p + 1)) {
      const auto f = s.find(fecha, p);
      // Without a closing tag there is no end to replace up to, so the search for this tag name
      // stops.
      if (f == std::string::npos) break;
      s.replace(p + abre.size(), f - p - abre.size(), "****************");
    }
  }
  return s;
}
}  // namespace detail_outros

// The base class saves whatever the members hold, so masked copies stand in for them during that
// call. The real texts are put back on both the normal and the exception path; otherwise the
// object would go on holding asterisks in place of the code.
void TAdministrarCSCNFCe::SalvarEnvio() {
  const std::string dados = DadosMsg, envelope = EnvelopeSoap;
  DadosMsg = detail_outros::MascararCSC(dados);
  EnvelopeSoap = detail_outros::MascararCSC(envelope);
  try {
    TNFeWebService::SalvarEnvio();
  } catch (...) {
    DadosMsg = dados;
    EnvelopeSoap = envelope;
    throw;
  }
  DadosMsg = dados;
  EnvelopeSoap = envelope;
}

// Same exchange as in SalvarEnvio, for the extracted result and the full answer, so the code stays
// out of what the base class saves but remains readable in memory.
void TAdministrarCSCNFCe::SalvarResposta() {
  const std::string ret = RetWS, retorno = RetornoWS;
  RetWS = detail_outros::MascararCSC(ret);
  RetornoWS = detail_outros::MascararCSC(retorno);
  try {
    TNFeWebService::SalvarResposta();
  } catch (...) {
    RetWS = ret;
    RetornoWS = retorno;
    throw;
  }
  RetWS = ret;
  RetornoWS = retorno;
}

std::string TAdministrarCSCNFCe::GerarMsgErro(const std::exception& E) {
  return GerarMsgErroPadrao("WebService Administrar CSC da NFC-e:", E);
}

// ---- DF-e distribution ------------------------------------------------------------------------

TDistribuicaoDFe::TDistribuicaoDFe(INFeWebServicesDono& ADono)
    : TNFeWebService(ADono, dfe::DfeChamada::Distribuicao) {
  Clear();
}
TDistribuicaoDFe::~TDistribuicaoDFe() = default;

// The element names are set after the base Clear so that they prevail over whatever it leaves.
// ListaArqs is emptied here and not in TratarResposta, which only appends to it.
void TDistribuicaoDFe::Clear() {
  TNFeWebService::Clear();
  BodyElement = "nfeDistDFeInteresse";
  HeaderElement.clear();
  FRet = std::make_unique<TRetDistDFeInt>("NFe");
  ListaArqs.clear();
}

// Distribution is looked up under "AN", not under a state, and the document model comes from the
// access key in chNFe, not from the configuration.
void TDistribuicaoDFe::DefinirURL() {
  auto& ws = FPConfiguracoes.WebServices();
  LerServico(ObterModeloPorChave(chNFe), "AN", ws.Ambiente, Layout, VersaoDFToDbl(FConfNFe.Geral().VersaoDF()));
}

void TDistribuicaoDFe::DefinirServicoEAction() {
  Servico = Namespace() + "/wsdl/NFeDistribuicaoDFe";
  SoapAction = Servico + "/nfeDistDFeInteresse";
}

void TDistribuicaoDFe::DefinirDadosMsg() {
  TDistDFeInt req(VersaoServico, "xmlns=\"" + Namespace() + "\"", "nfeDadosMsg", "consChNFe", "chNFe", true);
  req.tpAmb = FPConfiguracoes.WebServices().Ambiente;
  req.cUFAutor = cUFAutor;
  req.CNPJCPF = CNPJCPF;
  req.ultNSU = std::string(qv::text::Apara(ultNSU));
  req.NSU = std::string(qv::text::Apara(NSU));
  req.Chave = std::string(qv::text::Apara(chNFe));
  AjustarOpcoes(req.Gerador.Opcoes);
  req.GerarXML();
  DadosMsg = req.Gerador.ArquivoFormatoXML;
}

// Chooses the folder for one returned document. With EmissaoPathNFe off the date is the current
// one. With it on, the first non-zero date wins: the invoice's issue date, then the event
// summary's, then the full event's. An event summary with no invoice date is thus filed under its
// own dhEvento.
std::string TDistribuicaoDFe::GerarPathDistribuicao(TdocZipCollectionItem& AItem) {
  auto& arq = FConfNFe.Arquivos();
  dfe::TDateTime data = dfe::Agora();
  if (arq.EmissaoPathNFe) {
    data = AItem.resDFe.dhEmi;
    if (data == 0) data = AItem.resEvento.dhEvento;
    if (data == 0) data = AItem.procEvento.dhEvento;
  }
  // Events take the type and the taxpayer number from their own record, but the name and IE from
  // resDFe. Any other schema yields an empty path, which TratarResposta accepts.
  switch (AItem.schema) {
    case dfeConversao::schresEvento:
      return arq.GetPathDownloadEvento(AItem.resEvento.tpEvento, AItem.resDFe.xNome, AItem.resEvento.CNPJCPF,
                                       AItem.resDFe.IE, data);
    case dfeConversao::schprocEventoNFe:
      return arq.GetPathDownloadEvento(AItem.procEvento.tpEvento, AItem.resDFe.xNome, AItem.procEvento.CNPJ,
                                       AItem.resDFe.IE, data);
    case dfeConversao::schresNFe:
    case dfeConversao::schprocNFe:
      return arq.GetPathDownload(AItem.resDFe.xNome, AItem.resDFe.CNPJCPF, AItem.resDFe.IE, data);
    default:
      return {};
  }
}

bool TDistribuicaoDFe::TratarResposta() {
  FRet->Leitor.Arquivo = LerRetorno();
  FRet->LerXml();
  auto& arq = FConfNFe.Arquivos();
  for (auto& p : FRet->docZip) {
    TdocZipCollectionItem& item = *p;
    // Cleared for each item, so after the loop NomeArq describes the last item and is empty if
    // that one carried no XML.
    NomeArq.clear();
    if (item.XML.empty()) continue;
    std::string nome;
    // Names are built from the answer's keys: only their digits and letters may reach the file system.
    const auto digitos = [](const std::string& s) { return qv::text::CaracteresChave(s); };
    switch (item.schema) {
      case dfeConversao::schresNFe: nome = digitos(item.resDFe.chDFe) + "-resNFe.xml"; break;
      case dfeConversao::schresEvento:
        // The name joins event type, access key and sequence number, so several events of one
        // invoice get separate files. The sequence is padded to two digits: 3 becomes "03".
        nome = digitos(TpEventoToStr(item.resEvento.tpEvento)) + digitos(item.resEvento.chDFe) +
               dfeAuxiliar::PreencherZeros(item.resEvento.nSeqEvento, 2) + "-resEventoNFe.xml";
        break;
      case dfeConversao::schprocNFe: nome = digitos(item.resDFe.chDFe) + "-nfe.xml"; break;
      case dfeConversao::schprocEventoNFe: nome = digitos(item.procEvento.Id) + "-procEventoNFe.xml"; break;
      default: break;
    }
    std::string pasta = GerarPathDistribuicao(item);
    // The separator is added only to a non-empty folder; an empty one must stay empty, or the name
    // would point to the file-system root.
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    // The path is listed even when saving is switched off, so an entry in ListaArqs does not prove
    // that the file exists.
    if (!nome.empty()) ListaArqs.push_back(pasta + nome);
    item.NomeArq = pasta + nome;
    NomeArq = item.NomeArq;
    if (arq.Salvar && !nome.empty()) {
      const bool evento =
          item.schema == dfeConversao::schresEvento || item.schema == dfeConversao::schprocEventoNFe;
      // Events need SalvarEvento as well as Salvar; invoices and their summaries need Salvar
      // alone.
      if (!evento || arq.SalvarEvento) FPDFeOwner.Gravar(nome, item.XML, pasta);
    }
  }
  Msg = FRet->xMotivo;
  // The result depends on the status alone, 137 or 138, and not on how many documents were found
  // or saved.
  return FRet->cStat == 137 || FRet->cStat == 138;
}

std::string TDistribuicaoDFe::GerarMsgLog() {
  return wsutil::Linhas({"Versão Layout: " + FRet->versao + " ", "Ambiente: " + wsutil::AmbienteLog(FRet->tpAmb) + " ",
                         "Versão Aplicativo: " + FRet->verAplic + " ",
                         "Status Código: " + std::to_string(FRet->cStat) + " ",
                         "Status Descrição: " + FRet->xMotivo + " ", "Resposta: " + wsutil::DataLog(FRet->dhResp) + " ",
                         "Último NSU: " + FRet->ultNSU + " ", "Máximo NSU: " + FRet->maxNSU + " "});
}

std::string TDistribuicaoDFe::GerarMsgErro(const std::exception& E) {
  return GerarMsgErroPadrao("WebService Distribuição de DFe:", E);
}

// ---- Generic envelope -------------------------------------------------------------------------

// The caller's own envelope: no layout of its own and no saved files.
TNFeEnvioWebService::TNFeEnvioWebService(INFeWebServicesDono& ADono)
    : TNFeWebService(ADono, dfe::DfeChamada::Generico) {
  Clear();
}

void TNFeEnvioWebService::Clear() {
  TNFeWebService::Clear();
  Versao.clear();
}

void TNFeEnvioWebService::DefinirURL() { URL = URLEnvio; }

void TNFeEnvioWebService::DefinirServicoEAction() {
  SoapAction = SoapActionEnvio;
  Servico = SoapActionEnvio;
}

// Versao is taken from the caller's XML here, so this must run before GerarVersaoDadosSoap writes
// it. The XML itself is passed on unchanged.
void TNFeEnvioWebService::DefinirDadosMsg() {
  Versao = wsutil::AtributoVersao(XMLEnvio);
  DadosMsg = XMLEnvio;
}

std::string TNFeEnvioWebService::GerarVersaoDadosSoap() { return "<versaoDados>" + Versao + "</versaoDados>"; }

// Looks for the body under its soap-prefixed name first, then under the bare name. No status is
// interpreted: once VerificarSemResposta has passed, the call counts as successful and the caller
// reads RetWS.
bool TNFeEnvioWebService::TratarResposta() {
  RetWS = wsutil::ExtrairConteudo(RetornoWS, "soap:Body");
  if (RetWS.empty()) RetWS = wsutil::ExtrairConteudo(RetornoWS, "Body");
  VerificarSemResposta();
  return true;
}

std::string TNFeEnvioWebService::GerarMsgErro(const std::exception&) {
  return "WebService: " + Servico + "\r\n- Inativo ou Inoperante tente novamente.";
}

// ---- The set ------------------------------------------------------------------------------------

TWebServices::TWebServices(INFeWebServicesDono& ADono)
    : FDono(ADono),
      FStatusServico(std::make_unique<TNFeStatusServico>(ADono)),
      FEnviar(std::make_unique<TNFeRecepcao>(ADono)),
      FRetorno(std::make_unique<TNFeRetRecepcao>(ADono)),
      FRecibo(std::make_unique<TNFeRecibo>(ADono)),
      FConsulta(std::make_unique<TNFeConsulta>(ADono)),
      FInutilizacao(std::make_unique<TNFeInutilizacao>(ADono)),
      FConsultaCadastro(std::make_unique<TNFeConsultaCadastro>(ADono)),
      FEnvEvento(std::make_unique<TNFeEnvEvento>(ADono, ADono.EventoNFe())),
      FAdministrarCSCNFCe(std::make_unique<TAdministrarCSCNFCe>(ADono)),
      FDistribuicaoDFe(std::make_unique<TDistribuicaoDFe>(ADono)),
      FEnvioWebService(std::make_unique<TNFeEnvioWebService>(ADono)) {}

TWebServices::~TWebServices() = default;

bool TWebServices::Envia(std::int64_t ALote, bool ASincrono, bool AZipado) {
  return Envia(std::to_string(ALote), ASincrono, AZipado);
}

// Sends a batch and, when needed, queries its result by receipt. Both services are cleared first
// so that no receipt or status of an earlier batch is taken for this one, and the parameters are
// set after that.
bool TWebServices::Envia(const std::string& ALote, bool ASincrono, bool AZipado) {
  FEnviar->Clear();
  FRetorno->Clear();
  FEnviar->Lote = ALote;
  FEnviar->Sincrono = ASincrono;
  FEnviar->Zipado = AZipado;
  if (!FEnviar->Executar()) FEnviar->GerarException(FEnviar->Msg);
  // A synchronous send ends here unless it was answered with status 103 and a receipt. Status 104,
  // for example, returns at once, while 103 with a receipt goes on to the query like an
  // asynchronous send.
  if (FEnviar->Sincrono && (FEnviar->Recibo.empty() || FEnviar->cStat != 103)) return true;
  FRetorno->Recibo = FEnviar->Recibo;
  if (!FRetorno->Executar()) FRetorno->GerarException(FRetorno->Msg);
  return true;
}

// Checks the issuer's number before touching the service, so a rejected number leaves the previous
// parameters in place.
void TWebServices::Inutiliza(const std::string& ACNPJ, const std::string& AJustificativa, int Ano, int Modelo,
                             int Serie, int NumeroInicial, int NumeroFinal) {
  const std::string digitos = qv::text::SemMascaraDocumento(ACNPJ);
  // The length after removing the mask picks the check: 14 characters are tested as a CNPJ, 11 or
  // fewer as a CPF.
  const bool valido =
      digitos.size() > 11 ? DFeUtil::ValidarCNPJ(digitos) : DFeUtil::ValidarCPF(digitos);
  if (!valido) throw EDFeException("CNPJ: " + digitos + ", inválido.");
  TNFeInutilizacao& i = *FInutilizacao;
  i.CNPJ = digitos;
  i.Modelo = Modelo;
  i.Serie = Serie;
  i.Ano = Ano;
  i.NumeroInicial = NumeroInicial;
  i.NumeroFinal = NumeroFinal;
  i.SetJustificativa(AJustificativa);
  if (!i.Executar()) i.GerarException(i.Msg);
}

}  // namespace nfe
