#include "fiscal/mdfe/engine/MDFeWebServices.h"

#include "fiscal/engine/DFeAuxiliar.h"
#include "fiscal/engine/DFeException.h"
#include "fiscal/engine/DFeUtil.h"
#include "fiscal/engine/comp/Configuracoes.h"
#include "fiscal/engine/dfe/DfeEvent.h"
#include "fiscal/engine/dfe/DfeKind.h"
#include "fiscal/engine/dfe/DfeReaderFrame.h"
#include "fiscal/engine/ssl/DFeSSL.h"
#include "fiscal/mdfe/engine/ConfiguracoesMDFe.h"
#include "fiscal/mdfe/engine/EventoMDFe.h"
#include "fiscal/mdfe/engine/ZIRoMDFe.h"
#include "fiscal/mdfe/engine/ZIRoMDFeException.h"
#include "platform/text/Documentos.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"

namespace mdfe {

using namespace dfeConversao;

namespace detail_mdfews {

constexpr const char* kVersao = "3.00";

TpcnTipoAmbiente Ambiente(const dfe::DfeGroup& g) {
  bool ok = false;
  return StrToTpAmb(ok, g.s("tpAmb"));
}

}  // namespace detail_mdfews

using namespace detail_mdfews;

// ---- Base -----------------------------------------------------------------------------------

TMDFeWebService::TMDFeWebService(TZIRoMDFe& AOwner, TLayOutMDFe ALayout, std::string nome, std::string operacao,
                                 std::string arqEnv, std::string arqResp)
    : TDFeWebService(AOwner), Layout(ALayout), FMDFe(AOwner), FNome(std::move(nome)), FOperacao(std::move(operacao)) {
  HeaderElement = std::string(dfe::MDFeKind.soapHeaderElem);
  BodyElement = std::string(dfe::MDFeKind.soapBodyElem);
  ArqEnv = std::move(arqEnv);
  ArqResp = std::move(arqResp);
}

std::string TMDFeWebService::Namespace() const { return std::string(dfe::MDFeKind.namespaceUri); }

void TMDFeWebService::DefinirURL() {
  auto& ws = FPConfiguracoes.WebServices();
  if (FUF.empty()) FUF = ws.UF();
  FAmbiente = ws.Ambiente;
  double versao = 3.00;
  FPDFeOwner.LerServicoDeParams("MDFe", FUF, FAmbiente, LayOutToServico(Layout), versao, URL);
  VersaoServico = qv::text::NumeroFixo(versao > 0 ? versao : 3.00, 2);
}

void TMDFeWebService::DefinirServicoEAction() {
  Servico = Namespace() + "/wsdl/" + FNome;
  SoapAction = Servico + FOperacao;
}

std::string TMDFeWebService::GerarVersaoDadosSoap() { return "<versaoDados>" + VersaoServico + "</versaoDados>"; }

void TMDFeWebService::GerarException(const std::string& AMsg, const std::exception* E) {
  // The cause stays in the message, with the authority's reason after it when it adds one.
  std::string texto = AMsg;
  if (E) {
    texto += "\r\n" + std::string(E->what());
    if (!Msg.empty() && texto.find(Msg) == std::string::npos) texto += "\r\n" + Msg;
  }
  if (FPDFeOwner.FazerLog("ERRO: " + texto)) return;
  throw EZIRoMDFeException(texto);
}

const std::string& TMDFeWebService::LerRetorno(const std::string& raiz) {
  RetWS = dfe::ExtrairElemento(RetornoWS, raiz);
  if (RetWS.empty())
    throw EZIRoMDFeException("A resposta da SEFAZ não traz o elemento " + raiz + ".");
  return RetWS;
}

// ---- Service status ---------------------------------------------------------------------------

TMDFeStatusServico::TMDFeStatusServico(TZIRoMDFe& AOwner)
    : TMDFeWebService(AOwner, LayMDFeStatusServico, "MDFeStatusServico", "/mdfeStatusServicoMDF", "ped-sta", "sta") {}

void TMDFeStatusServico::DefinirDadosMsg() {
  DadosMsg = "<consStatServMDFe xmlns=\"" + Namespace() + "\" versao=\"" + VersaoServico + "\"><tpAmb>" +
             TpAmbToStr(FAmbiente) + "</tpAmb><xServ>STATUS</xServ></consStatServMDFe>";
}

bool TMDFeStatusServico::TratarResposta() {
  const dfe::DfeXmlTree arvore(LerRetorno("retConsStatServMDFe"));
  const dfe::DfeGroup r = arvore.Raiz();
  versao = r.atr("versao");
  tpAmb = Ambiente(r);
  verAplic = r.s("verAplic");
  cStat = r.i("cStat");
  xMotivo = r.s("xMotivo");
  cUF = r.i("cUF");
  dhRecbto = r.dh("dhRecbto");
  TMed = r.i("tMed");
  dhRetorno = r.dh("dhRetorno");
  xObs = r.s("xObs");
  Msg = xMotivo + (xObs.empty() ? "" : "\r\n" + xObs);
  return cStat == 107;
}

std::string TMDFeStatusServico::GerarMsgErro(const std::exception&) {
  return "WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---- Events ---------------------------------------------------------------------------------

TMDFeEnvEvento::TMDFeEnvEvento(TZIRoMDFe& AOwner, TEventoMDFe& AEvento)
    : TMDFeWebService(AOwner, LayMDFeEvento, "MDFeRecepcaoEvento", "/mdfeRecepcaoEvento", "ped-eve", "eve"),
      FEvento(AEvento),
      FRetorno(std::make_unique<TRetEventoMDFe>()) {}

TMDFeEnvEvento::~TMDFeEnvEvento() = default;

void TMDFeEnvEvento::Clear() {
  TMDFeWebService::Clear();
  cStat = 0;
  xMotivo.clear();
  FRetorno = std::make_unique<TRetEventoMDFe>();
}

void TMDFeEnvEvento::DefinirURL() {
  // The state is the manifest's, the environment the event's own.
  const auto& e = FEvento.Evento[0].InfEvento;
  FUF = CUFtoUF(ZIRoDFeUtil::ExtrairUFChaveAcesso(e.chMDFe));
  TMDFeWebService::DefinirURL();
  FAmbiente = TpAmb = e.tpAmb;
}

void TMDFeEnvEvento::DefinirDadosMsg() {
  FEvento.idLote = idLote;
  FEvento.Versao = VersaoServico;
  AjustarOpcoes(FEvento.Gerador().Opcoes);
  const auto tipo = FEvento.Evento[0].InfEvento.tpEvento;
  FEvento.GerarXML();
  std::string xml = FEvento.Gerador().ArquivoFormatoXML;
  const auto fim = xml.find("</eventoMDFe>");
  if (fim != std::string::npos) xml.resize(fim + 13);
  AssinarXML(xml, "eventoMDFe", "infEvento", "Falha ao assinar o Envio de Evento ");

  const double versao = qv::text::LeNumero(VersaoServico).value_or(3.00);
  std::string arqEvento, arqDetalhe, erro;
  double v = versao;
  FMDFe.LocalizarArquivoSchema("eventoMDFe", v, arqEvento);
  v = versao;
  const std::string stem = pmdfeEventoMDFe::SchemaDoEvento(tipo);
  if (!stem.empty()) FMDFe.LocalizarArquivoSchema(stem, v, arqDetalhe);
  TDFeSSL& ssl = FMDFe.SSL();
  const std::string detalhe = pmdfeEventoMDFe::DetalheDoEvento(DadosMsg, tipo);
  bool ok = ssl.Validar(DadosMsg, arqEvento, erro);
  if (ok) ok = !detalhe.empty() && !arqDetalhe.empty() && ssl.Validar(detalhe, arqDetalhe, erro);
  if (!ok) {
    Msg = erro.empty() ? "Esquema do detalhe do evento não encontrado" : erro;
    throw EZIRoMDFeException("Falha na validação dos dados do Evento: " + Msg);
  }
}

bool TMDFeEnvEvento::TratarResposta() {
  FEvento.idLote = idLote;
  FRetorno->LerXml(LerRetorno("retEventoMDFe"));
  cStat = FRetorno->cStat;
  xMotivo = FRetorno->xMotivo;
  TpAmb = FRetorno->tpAmb;
  Msg = xMotivo;
  const bool registrado = cStat == 135 || cStat == 136;
  if (!registrado) return false;
  for (int i = 0; i < FEvento.Evento.Count(); ++i) {
    auto& item = FEvento.Evento[i];
    for (int j = 0; j < FRetorno->retEvento.Count(); ++j) {
      auto& r = FRetorno->retEvento[j].RetInfEvento;
      if (qv::text::SoDigitos(r.chMDFe) != qv::text::SoDigitos(item.InfEvento.chMDFe)) continue;
      item.RetInfEvento.tpAmb = r.tpAmb;
      item.RetInfEvento.nProt = r.nProt;
      item.RetInfEvento.dhRegEvento = r.dhRegEvento;
      item.RetInfEvento.cStat = r.cStat;
      item.RetInfEvento.xMotivo = r.xMotivo;
      const std::string proc = dfe::ProcEventoBuilder::Montar(dfe::MDFeKind, VersaoServico, DadosMsg, i, RetWS, j);
      if (FPConfiguracoes.Arquivos().Salvar) {
        const std::string nome = qv::text::SoDigitos(item.InfEvento.Id) + std::string(dfe::MDFeKind.eventFileSuffix);
        std::string pasta = FMDFe.Configuracoes().Arquivos().GetPathEvento(item.InfEvento.tpEvento,
                                                                            item.InfEvento.CNPJCPF, "", 0);
        if (!pasta.empty() && pasta.back() != '/') pasta += '/';
        FPDFeOwner.Gravar(nome, proc, pasta);
        r.NomeArquivo = item.RetInfEvento.NomeArquivo = pasta + nome;
      }
      r.XML = item.RetInfEvento.XML = proc;
      break;
    }
  }
  return true;
}

std::string TMDFeEnvEvento::GerarMsgErro(const std::exception&) {
  return "WebService Evento:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---- Manifests still open -----------------------------------------------------------------------

TMDFeConsultaMDFeNaoEnc::TMDFeConsultaMDFeNaoEnc(TZIRoMDFe& AOwner)
    : TMDFeWebService(AOwner, LayMDFeConsNaoEnc, "MDFeConsNaoEnc", "/mdfeConsNaoEnc", "ped-cons", "cons") {}

void TMDFeConsultaMDFeNaoEnc::Clear() {
  TMDFeWebService::Clear();
  cStat = 0;
  xMotivo.clear();
  MsgNaoEnc.clear();
  InfMDFe.Clear();
}

void TMDFeConsultaMDFeNaoEnc::DefinirDadosMsg() {
  const std::string doc = qv::text::SoDigitos(CNPJCPF);
  DadosMsg = "<consMDFeNaoEnc xmlns=\"" + Namespace() + "\" versao=\"" + VersaoServico + "\"><tpAmb>" +
             TpAmbToStr(FAmbiente) + "</tpAmb><xServ>CONSULTAR NÃO ENCERRADOS</xServ>" +
             (doc.size() == 11 ? "<CPF>" + doc + "</CPF>" : "<CNPJ>" + doc + "</CNPJ>") + "</consMDFeNaoEnc>";
}

bool TMDFeConsultaMDFeNaoEnc::TratarResposta() {
  const dfe::DfeXmlTree arvore(LerRetorno("retConsMDFeNaoEnc"));
  const dfe::DfeGroup r = arvore.Raiz();
  versao = r.atr("versao");
  tpAmb = Ambiente(r);
  verAplic = r.s("verAplic");
  cStat = r.i("cStat");
  xMotivo = r.s("xMotivo");
  cUF = r.i("cUF");
  InfMDFe.Clear();
  for (const dfe::DfeGroup& inf : r.filhos("infMDFe")) {
    TRetInfMDFe& i = InfMDFe.New();
    i.chMDFe = inf.s("chMDFe");
    i.nProt = inf.s("nProt");
  }
  MsgNaoEnc = xMotivo;
  return cStat == 111 || cStat == 112;
}

std::string TMDFeConsultaMDFeNaoEnc::GerarMsgErro(const std::exception&) {
  return "WebService Consulta MDF-e não Encerrados:\r\n- Inativo ou Inoperante tente novamente.";
}

}  // namespace mdfe
