/*
 * Asks the web service for the current state of one invoice, identified by its access key, and
 * brings the loaded invoice up to date with the answer. TNFeConsulta derives the endpoint from the
 * key, has TConsSitNFe write the request and parses the reply into FRet, from which TratarResposta
 * picks the protocol, date and message to report. AtualizarNota then merges the result into the
 * loaded invoice with the same key, and SalvarEventos writes the returned events to disk. The key
 * has to be set before the call, because the URL, the request and the file prefix are all taken
 * from it.
 */
#include "engines/nfe/NFeWebServices.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/comp/MotorDFe.h"
#include "engines/core/ssl/Signature.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeWebServicesUtil.h"
#include "engines/nfe/ProcNFe.h"
#include "engines/nfe/RetConsSitNFe.h"
#include "engines/nfe/RetEventoNFe.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

namespace nfe {


// XML is filled in whether or not the generator raised alerts; the result is true only when
// Alertas is empty.
bool TConsSitNFe::GerarXML(const std::string& ANameSpace) {
  TGerador g;
  g.wGrupo("consSitNFe xmlns=\"" + ANameSpace + "\" versao=\"" + Versao + "\"");
  g.wCampo(tcStr, "EP03", "tpAmb", 1, 1, 1, dfe::Variant(TpAmbToStr(tpAmb)), "Identificação do Ambiente");
  g.wCampo(tcStr, "EP04", "xServ", 9, 9, 1, dfe::Variant("CONSULTAR"), "Serviço Solicitado");
  g.wCampo(tcEsp, "EP05", "chNFe", 44, 44, 1, dfe::Variant(chNFe), "Chave da NFe");
  g.wGrupo("/consSitNFe");
  XML = g.ArquivoFormatoXML;
  Alertas = g.ListaDeAlertas;
  return Alertas.empty();
}

std::string TConsSitNFe::ObterNomeArquivo() const { return qv::text::CaracteresChave(chNFe) + "-ped-sit.xml"; }

TNFeConsulta::TNFeConsulta(INFeWebServicesDono& ADono)
    : TNFeWebService(ADono, dfe::DfeChamada::Consulta) {
  Clear();
}
TNFeConsulta::~TNFeConsulta() = default;

// The three parsed-answer objects are rebuilt rather than emptied, so nothing they held survives
// into the next query. The other methods dereference them without a null check and rely on this.
// FNFeChave is not reset here.
void TNFeConsulta::Clear() {
  TNFeWebService::Clear();
  Protocolo.clear();
  RetNFeDFe.clear();
  FprotNFe = std::make_unique<TProcNFe>();
  FretCancNFe = std::make_unique<TRetCancNFe>();
  FRet = std::make_unique<TRetConsSitNFe>();
}

// Stores the key in the form CaracteresChave returns, so a formatted key and its plain form end up
// equal. An invalid key throws before FNFeChave changes, which leaves the previous key in place.
// An empty value given while no key is set returns early, without an exception.
void TNFeConsulta::SetNFeChave(const std::string& AValue) {
  if (AValue == FNFeChave) return;
  const std::string digitos = qv::text::CaracteresChave(AValue);
  if (!DFeUtil::ValidarChave(digitos)) throw EDFeException("Chave \"" + AValue + "\" inválida.");
  FNFeChave = digitos;
}

void TNFeConsulta::DefinirURL() {
  // Model and state come from the key, not from the configuration, so an invoice of another state
  // is looked up under that state. The environment is that of the first loaded invoice, and the
  // configured one only when the list is empty.
  const TpcnModeloDF modelo = ObterModeloPorChave(FNFeChave);
  cUF = DFeUtil::ExtrairUFChaveAcesso(FNFeChave);
  auto& notas = FDono.NotasFiscais();
  TpAmb = notas.Count() > 0 ? notas.Item(0).NFe().Ide.tpAmb : FPConfiguracoes.WebServices().Ambiente;
  LerServico(modelo, UFChave(cUF), TpAmb, Layout, VersaoDFToDbl(FConfNFe.Geral().VersaoDF()));
}

void TNFeConsulta::DefinirServicoEAction() {
  const auto v = FConfNFe.Geral().VersaoDF();
  const std::string base = Namespace() + "/wsdl/";
  // From ve400 on, values already present are kept and only gaps are filled. Servico must be
  // settled first because the action is built from it. Older layouts overwrite both.
  if (v >= ve400) {
    if (Servico.empty()) Servico = base + "NFeConsultaProtocolo4";
    if (SoapAction.empty()) SoapAction = Servico + "/nfeConsultaNF";
    return;
  }
  // The name without the final 2 needs all the conditions at once, including exactly ve310. The
  // state tested is the configured one, not the one taken from the key.
  const bool ba = FPConfiguracoes.WebServices().UFCodigo() == 29 && FConfNFe.Geral().ModeloDF() == moNFe &&
                  v == ve310 && FPConfiguracoes.Geral().FormaEmissao == teNormal;
  Servico = base + (ba ? "NfeConsulta" : "NfeConsulta2");
  SoapAction = Servico;
}

std::string TNFeConsulta::GerarUFSoap() { return "<cUF>" + std::to_string(cUF) + "</cUF>"; }

void TNFeConsulta::DefinirDadosMsg() {
  TConsSitNFe cons;
  cons.tpAmb = TpAmb;
  cons.chNFe = FNFeChave;
  cons.Versao = VersaoServico;
  cons.GerarXML(Namespace());
  DadosMsg = cons.XML;
}

bool TNFeConsulta::TratarResposta() {
  const std::string texto = LerRetorno();
  TRetConsSitNFe& r = *FRet;
  r.Leitor().Arquivo = texto;
  r.LerXml();
  // TpAmb and cUF held the values used for the request until here; from now on they hold what the
  // service answered.
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  XMotivo = r.xMotivo;
  cUF = r.cUF;
  Msg = XMotivo;

  // Records that a cancellation supplied Protocolo and DhRecbto, which keeps the authorisation
  // protocol from replacing them further down. A cStat above zero is what marks retCancNFe as
  // present.
  bool achou = false;
  if (r.retCancNFe.cStat > 0) {
    *FretCancNFe = r.retCancNFe;
    Protocolo = r.retCancNFe.nProt;
    DhRecbto = r.retCancNFe.dhRecbto;
    achou = true;
  }
  FprotNFe->Assign(r.protNFe());
  for (int i = 0; i < r.procEventoNFe.Count(); ++i) {
    TRetEventoNFe& ev = r.procEventoNFe[i].RetEventoNFe();
    for (int j = 0; j < ev.retEvento.Count(); ++j) {
      const TRetInfEvento& ret = ev.retEvento[j].RetInfEvento;
      // Each cancellation event overwrites the one before it, and the retCancNFe data too, so the
      // last one in the reply wins.
      if (ret.tpEvento == teCancelamento || ret.tpEvento == teCancSubst) {
        Protocolo = ret.nProt;
        DhRecbto = ret.dhRegEvento;
        Msg = ret.xMotivo;
        achou = true;
      }
    }
  }
  if (!achou && !FprotNFe->nProt.empty()) {
    Protocolo = FprotNFe->nProt;
    DhRecbto = FprotNFe->dhRecbto;
    Msg = FprotNFe->xMotivo;
  }

  // This is the status of the whole answer. When it is neither processed nor cancelled, the call
  // ends before any invoice or event file is touched.
  const bool ok = CstatProcessado(cStat) || CstatCancelada(cStat);
  if (!ok) return false;

  auto& notas = FDono.NotasFiscais();
  if (notas.Count() > 0) {
    // Only the first invoice with this key is updated. The branch that saves events alone needs an
    // empty list, so a list without this key leads to neither.
    for (std::size_t i = 0; i < notas.Count(); ++i)
      if (notas.Item(i).NumID() == FNFeChave) {
        AtualizarNota(notas.Item(i), achou);
        break;
      }
  } else if (ExtrairEventos && FConfNFe.Arquivos().Salvar && texto.find("<procEventoNFe") != std::string::npos) {
    const auto ini = texto.find("<procEventoNFe");
    const auto fim = texto.find("</retConsSitNFe", ini);
    SalvarEventos(texto.substr(ini, fim == std::string::npos ? std::string::npos : fim - ini));
  }
  return true;
}

void TNFeConsulta::AtualizarNota(INotaFiscalWS& nota, bool) {
  TRetConsSitNFe& r = *FRet;
  TNFe& nfe = nota.NFe();
  const bool cancelada = CstatCancelada(cStat);
  // Protocol XML in the reply asks for a rewrite, and a cancelled invoice withdraws it when
  // AtualizarXMLCancelado is off. The last test overrides both: a processed status in the protocol
  // itself turns the rewrite on again.
  bool atualizar = !r.XMLprotNFe.empty();
  if (cancelada && !FConfNFe.Geral().AtualizarXMLCancelado) atualizar = false;
  if (CstatProcessado(FprotNFe->cStat)) atualizar = true;

  // The comparison comes before procNFe is changed, so a mismatch leaves the invoice as it was. An
  // empty digest on either side skips it.
  const std::string digest = nfe.signature().DigestValue;
  // Base64 is case-sensitive: a digest that differs only in letter case is another digest.
  if (FPConfiguracoes.Geral().ValidarDigest && !FprotNFe->digVal.empty() && !digest.empty() &&
      FprotNFe->digVal != digest)
    throw EDFeException("DigestValue do documento " + nota.NumID() + " não confere.");

  TProcNFe& proc = nfe.procNFe();
  proc.cStat = cStat;
  if (atualizar) {
    // A cancelled invoice takes the Protocolo and DhRecbto chosen by TratarResposta and has its
    // XML generated anew. The other branch keeps the original text and joins the protocol to it.
    if (cancelada && FConfNFe.Geral().AtualizarXMLCancelado) {
      proc.tpAmb = r.tpAmb;
      proc.verAplic = r.verAplic;
      proc.chNFe = r.chNfe;
      proc.dhRecbto = DhRecbto;
      proc.nProt = Protocolo;
      proc.digVal = FprotNFe->digVal;
      proc.cStat = r.cStat;
      proc.xMotivo = r.xMotivo;
      proc.Versao = FprotNFe->Versao;
      nota.GerarXML();
    } else {
      const TProcNFe& p = *FprotNFe;
      wsutil::CopiarProtocolo(p, proc);
      proc.Versao = p.Versao;
      std::string prot = r.XMLprotNFe;
      for (auto& c : prot)
        if (c == '\'') c = '"';
      TProcNFe escritor;
      // XML allows a declaration only at the very start of a document, so it has to go before the
      // invoice is embedded in another one.
      escritor.XML_NFe = qv::text::SemDeclaracaoXml(nota.XMLOriginal());
      escritor.XML_prot = prot;
      escritor.Versao = p.Versao.empty() ? VersaoServico : p.Versao;
      AjustarOpcoes(escritor.Gerador().Opcoes);
      // Kept as the note's processed file only as the layout's schema takes it, as the authorisation's.
      if (escritor.GerarXML()) {
        // The NFC-e's processed file is the NF-e's (procNFe).
        ConfereProcessado("NFe", nota.NumID(), escritor.Gerador().ArquivoFormatoXML);
        nota.SetXMLOriginal(escritor.Gerador().ArquivoFormatoXML);
      }
    }
  }

  RetNFeDFe.clear();
  const std::string& texto = r.Leitor().Arquivo;
  std::string eventos;
  const auto ini = texto.find("<procEventoNFe");
  if (ini != std::string::npos) {
    const auto fim = texto.find("</retConsSitNFe", ini);
    eventos = texto.substr(ini, fim == std::string::npos ? std::string::npos : fim - ini);
    // Reads XMLOriginal after the step above may have replaced it, so the combined document
    // carries the new protocol.
    RetNFeDFe = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe versao=\"" + versao + "\">" +
                wsutil::ExtrairConteudo(nota.XMLOriginal(), "nfeProc") + "</procNFe><procEventoNFe versao=\"" + versao +
                "\">" + eventos + "</procEventoNFe></NFeDFe>";
  }

  if (FConfNFe.Arquivos().Salvar && atualizar) {
    auto& arq = FConfNFe.Arquivos();
    const std::string pasta = arq.GetPathNFe(arq.EmissaoPathNFe ? nfe.Ide.dEmi : dfe::Agora(), nfe.Emit.CNPJCPF,
                                             nfe.Emit.IE, nfe.Ide.modelo);
    if (!RetNFeDFe.empty()) FPDFeOwner.Gravar(FNFeChave + "-NFeDFe.xml", RetNFeDFe, pasta);
    SalvarNota(nota);
    if (ExtrairEventos && !eventos.empty()) SalvarEventos(eventos);
  }
}

void TNFeConsulta::SalvarEventos(const std::string& Bloco) {
  std::string resto = Bloco;
  const std::string fecha = "</procEventoNFe>";
  // Each pass drops the text up to and including one closing tag, so the loop always advances; a
  // remainder without a complete element ends it.
  while (!qv::text::Apara(resto).empty()) {
    const auto ini = resto.find("<procEventoNFe");
    const auto fim = ini == std::string::npos ? std::string::npos : resto.find(fecha, ini);
    if (fim == std::string::npos) break;
    const std::string evento = resto.substr(ini, fim + fecha.size() - ini);
    resto = resto.substr(fim + fecha.size());
    // The root is rebuilt with an explicit xmlns, since an element cut out of the reply may have
    // inherited its namespace from an enclosing one.
    const std::string arquivo = "<procEventoNFe versao=\"" + versao + "\" xmlns=\"" + Namespace() + "\">" +
                                wsutil::ExtrairConteudo(evento, "procEventoNFe") + "</procEventoNFe>";
    std::string parte;
    // Six characters from the match pass over Id=, the quote and two more; the next 52 name the
    // file. With the match at 100, the event must have at least 158 characters, otherwise the
    // current time is used.
    const auto id = evento.find("Id=");
    if (id != std::string::npos && id + 6 + 52 <= evento.size())
      parte = evento.substr(id + 6, 52);
    else
      parte = dfe::FormatDateTime("yyyymmddhhnnss", dfe::Agora());
    bool ok = false;
    const TpcnTpEvento tipo = StrToTpEventoNFe(ok, std::string(qv::text::Apara(wsutil::ExtrairConteudo(evento, "tpEvento"))));
    const std::string cnpj = std::string(qv::text::Apara(wsutil::ExtrairConteudo(evento, "CNPJ")));
    // The name comes from the answer: only digits may reach the file system.
    if (qv::text::SoDigitos(parte) != parte) parte = dfe::FormatDateTime("yyyymmddhhnnss", dfe::Agora());
    FPDFeOwner.Gravar(parte + "-procEventoNFe.xml", arquivo, FConfNFe.Arquivos().GetPathEvento(tipo, cnpj));
  }
}

// After a cancellation, Protocolo and DhRecbto are the cancellation's, while digVal still comes
// from the authorisation protocol.
std::string TNFeConsulta::GerarMsgLog() {
  return wsutil::Linhas({"Versão Layout: " + versao + " ", "Identificador: " + FNFeChave + " ",
                 "Ambiente: " + wsutil::AmbienteLog(TpAmb) + " ", "Versão Aplicativo: " + verAplic + " ",
                 "Status Código: " + std::to_string(cStat) + " ", "Status Descrição: " + XMotivo + " ",
                 "UF: " + dfeAuxiliar::CodigoParaUF(cUF) + " ", "Chave Acesso: " + FNFeChave + " ",
                 "Recebimento: " + wsutil::DataLog(DhRecbto) + " ", "Protocolo: " + Protocolo + " ",
                 "Resumo (digVal): " + FprotNFe->digVal + " "});
}

std::string TNFeConsulta::GerarMsgErro(const std::exception& E) {
  return GerarMsgErroPadrao("WebService Consulta Protocolo:", E);
}

std::string TNFeConsulta::GerarPrefixoArquivo() { return std::string(qv::text::Apara(FNFeChave)); }

}  // namespace nfe
