#include "nfse/provider/proprio/NFSeProviderSmarAPD.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/NFSeSmarAPD.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/text/Texto.h"

namespace nfse::provider {

namespace smarapd_provedor {

using dfe::TXmlNode;
using proprio::FilhoExato;
using proprio::LerRetornoXml;
using proprio::PreencherModelo;
using proprio::TextoFilho;

// The content of the first element of that local name (any prefix, any case) in a bare element of its name.
std::string SmReembrulhar(const std::string& xml, const std::string& nome) {
  dfe::TXmlDocument doc;
  doc.LoadFromXml(xml);
  TXmlNode* r = doc.Root();
  const auto igual = [&](TXmlNode* n) { return n && qv::text::IguaisSemCaixa(n->LocalName(), nome); };
  if (!igual(r)) {
    TXmlNode* achado = nullptr;
    if (r)
      for (std::size_t i = 0; i < r->Childrens().Count() && !achado; ++i)
        if (igual(r->Childrens()[i])) achado = r->Childrens()[i];
    r = achado;
  }
  return "<" + nome + ">" + (r ? r->InnerXml() : std::string()) + "</" + nome + ">";
}

// A container the reply must hold: its absence is an error that names it, never a null followed.
TXmlNode* SmExigir(TXmlNode* pai, const char* tag, TNFSeWebserviceResponse& Response) {
  TXmlNode* n = FilhoExato(pai, tag);
  if (!n) proprio::ErroMotor(Response, "X999", std::string("resposta sem o elemento ") + tag);
  return n;
}

}  // namespace smarapd_provedor
using namespace smarapd_provedor;

void TNFSeProviderSmarAPD::DefinirPadroes() {
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.Identificador = "id";
  g.ModoEnvio = meLoteAssincrono;
  g.ConsultaNFSe = false;
  g.DetalharServico = true;
  g.Autenticacao().RequerLogin = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.ConsultarLote = s.ConsultarLinkNfse = s.CancelarNfse = true;
  g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
  auto& a = GetConfigAssinar();
  a.LoteRps = a.CancelarNFSe = true;
  a.IncluirURI = false;
  AplicarNameSpaceMensagens(kNameSpaceSmarAPD);
  auto& m = GetConfigMsgDados();
  m.LoteRps.InfElemento = "nfd";
  m.LoteRps.DocElemento = "tbnfd";
  m.CancelarNFSe.xmlns.clear();
  m.CancelarNFSe.InfElemento = "nfdEntradaCancelar";
  m.CancelarNFSe.DocElemento = "nfd";
  AplicarSchemaUnico("***");
  auto& sc = GetConfigSchemas();
  sc.Recepcionar = "WSEntradaNfd.xsd";
  sc.ConsultarLote = "WSSaidaNfd.xsd";
  sc.CancelarNFSe = "WSEntradaCancelar.xsd";
  sc.ConsultarLinkNFSe = "WSUtil.xsd";
  sc.Validar = false;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderSmarAPD::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_SmarAPD>(*this, aNFSe);
}

std::unique_ptr<TNFSeRClass> TNFSeProviderSmarAPD::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_SmarAPD>(*this, aNFSe);
}

std::unique_ptr<TNFSeXWebservice> TNFSeProviderSmarAPD::NovoClienteWebService(TMetodo aMetodo) {
  const std::string url = proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo());
  return std::make_unique<TNFSeXWebserviceSmarAPD>(Componente(), aMetodo, url, "POST", "text/xml");
}

// ---- Requests ---------------------------------------------------------------------------------------------

std::string TNFSeProviderSmarAPD::AjustarRpsParaLote(const std::string& aXml) { return SmReembrulhar(aXml, "nfd"); }

void TNFSeProviderSmarAPD::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  Response.ArquivoEnvio = "<tbnfd>" + Params.Xml + "</tbnfd>";
}

void TNFSeProviderSmarAPD::MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  if (Response.Protocolo.empty()) return AdicionarErro(Response, "X101");
  Response.ArquivoEnvio =
      PreencherModelo("<recibo><codrecibo>%Recibo%</codrecibo></recibo>", {{"Recibo", Response.Protocolo}});
}

void TNFSeProviderSmarAPD::MontarPedidoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaLinkNFSe;
  if (inf.NumeroNFSe.empty()) return AdicionarErro(Response, "X108");
  if (inf.SerieNFSe.empty()) return AdicionarErro(Response, "X112");
  const auto& geral = Configuracoes().Geral();
  Response.ArquivoEnvio = PreencherModelo(
      "<codigoMunicipio>%Municipio%</codigoMunicipio><numeroNfd>%Numero%</numeroNfd><serieNfd>%Serie%</serieNfd>"
      "<inscricaoMunicipal>%IM%</inscricaoMunicipal>",
      {{"Municipio", std::to_string(geral.CodigoMunicipio())},
       {"Numero", inf.NumeroNFSe},
       {"Serie", inf.SerieNFSe},
       {"IM", qv::text::SoDigitos(geral.Emitente.InscMun)}});
}

void TNFSeProviderSmarAPD::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  if (inf.NumeroNFSe.empty()) return AdicionarErro(Response, "X108");
  if (inf.MotCancelamento.empty()) return AdicionarErro(Response, "X110");
  Response.ArquivoEnvio = PreencherModelo(
      "<nfd><inscricaomunicipalemissor>%IM%</inscricaomunicipalemissor><numeronf>%Numero%</numeronf>"
      "<motivocancelamento>%Motivo%</motivocancelamento><datacancelamento>%Data%</datacancelamento></nfd>",
      {{"IM", qv::text::SoDigitos(Configuracoes().Geral().Emitente.InscMun)},
       {"Numero", inf.NumeroNFSe},
       {"Motivo", inf.MotCancelamento},
       {"Data", dfe::FormatDateTime("dd/mm/yyyy", dfe::Agora())}});
}

// ---- Replies ----------------------------------------------------------------------------------------------

void TNFSeProviderSmarAPD::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string&,
                                                const std::string& AMessageTag) {
  if (!Raiz) return;
  for (TXmlNode* m : Raiz->Childrens().FindAll(AMessageTag)) {
    const std::string todo = std::string(qv::text::Apara(m->Content()));
    if (todo.find("Erro:") == std::string::npos) {
      const std::string codigo = TextoFilho(m, "Codigo");
      std::string descricao = TextoFilho(m, "Descricao");
      if (codigo.empty() || descricao.empty()) continue;
      auto& e = Response.Erros.New();
      e.Codigo = codigo;
      e.Descricao = descricao;
    } else {
      auto& e = Response.Erros.New();
      e.Descricao = TextoFilho(m, AMessageTag.c_str());
      if (e.Descricao.empty()) e.Descricao = todo;
    }
  }
}

void TNFSeProviderSmarAPD::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "", "return");
    TXmlNode* recibo = FilhoExato(FilhoExato(FilhoExato(raiz, "return"), "nfd"), "recibo");
    if (!recibo) return;
    Response.Protocolo = TextoFilho(recibo, "codrecibo");
    Response.Data = proprio::DataHoraBr(TextoFilho(recibo, "datahora"), "");
    // The receipt's own flag decides over the messages; the reader frame sets Sucesso from the errors, so a
    // refusal by flag becomes an error of its own.
    if (FilhoExato(recibo, "Sucesso") && TextoFilho(recibo, "Sucesso") == "N" && Response.Erros.Count() == 0)
      proprio::ErroMotor(Response, "X999", "o recibo do lote indica que ele não foi aceito");
  });
}

void TNFSeProviderSmarAPD::LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "", "return");
    TXmlNode* ret = SmExigir(raiz, "return", Response);
    if (!ret) return;
    const auto lotes = ret->Childrens().FindAll("tbnfd");
    if (lotes.empty()) return AdicionarErro(Response, "X203");
    auto& notas = Componente().NotasFiscais();
    for (TXmlNode* t : lotes) {
      TXmlNode* nf = FilhoExato(FilhoExato(FilhoExato(t, "nfdok"), "NewDataSet"), "NOTA_FISCAL");
      if (!nf) {
        proprio::ErroMotor(Response, "X999", "resposta sem o elemento nfdok/NewDataSet/NOTA_FISCAL");
        continue;
      }
      Response.NumeroNota = TextoFilho(nf, "NumeroNota");
      TNotaFiscal* nota = notas.FindByRps(TextoFilho(nf, "NumeroRps"));
      GravarArquivoNota(GuardarXmlNotaRetornada(nota, t->OuterXml()));
    }
  });
}

void TNFSeProviderSmarAPD::LerRespostaConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) {
  LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "", "return");
    TXmlNode* ret = SmExigir(raiz, "return", Response);
    TXmlNode* util = ret ? FilhoExato(ret, "util") : nullptr;
    if (ret && !util) return AdicionarErro(Response, "X203");
    if (!util) return;
    Response.Link = TextoFilho(util, "urlAutenticidade");
    Response.Protocolo.clear();
    const auto p = qv::text::Maiusculas(Response.Link).find("&CHAVE=");
    if (p != std::string::npos) Response.Protocolo = std::string(qv::text::Apara(Response.Link.substr(p + 7, 12)));
  });
}

void TNFSeProviderSmarAPD::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  LerRetornoXml(Response, [&](TXmlNode* raiz) { ColetarMensagens(raiz, Response, "", "return"); });
}

// ---- Client -----------------------------------------------------------------------------------------------

std::string TNFSeXWebserviceSmarAPD::HashSenha() {
  std::string senha = FPConfiguracoes.Geral().Emitente.WSSenha;
  for (char& c : senha)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return FPDFeOwner.SSL().CalcHash(qv::text::Utf8ParaWindows1252(senha), DFeUtil::dgstSHA1, TSSLHashOutput::outBase64);
}

std::string TNFSeXWebserviceSmarAPD::Credenciais() {
  return PreencherModelo("<cpfUsuario>%Usuario%</cpfUsuario><hashSenha>%Hash%</hashSenha>",
                         {{"Usuario", FPConfiguracoes.Geral().Emitente.WSUser}, {"Hash", HashSenha()}});
}

std::string TNFSeXWebserviceSmarAPD::Chamar(const std::string& Corpo) { return Executar("", Corpo, {}, {}); }

namespace {
// The message travels as the text of its element: every "&", "<" and ">" escaped, so the service's one
// unescaping gives it back whole (an "&amp;" of the message goes as "&amp;amp;", and an "&lt;" of a value
// as "&amp;lt;" instead of turning into markup).
std::string SmEscapado(const std::string& msg) { return dfeAuxiliar::EscaparXML(msg); }
std::string SmSil(const char* elemento, const std::string& dentro) {
  return std::string("<sil:") + elemento + " xmlns:sil=\"" + kNameSpaceSmarAPD + "\">" + dentro + "</sil:" + elemento + ">";
}
}  // namespace

std::string TNFSeXWebserviceSmarAPD::Recepcionar(const std::string&, const std::string& AMSG) {
  FPMsgOrig = AMSG;
  return Chamar(SmSil("nfdEntrada", Credenciais() + "<nfd>" + SmEscapado(AMSG) + "</nfd>"));
}

std::string TNFSeXWebserviceSmarAPD::ConsultarLote(const std::string&, const std::string& AMSG) {
  FPMsgOrig = AMSG;
  return Chamar(SmSil("nfdSaida", Credenciais() +
                                    PreencherModelo("<inscricaoMunicipal>%IM%</inscricaoMunicipal>",
                                                    {{"IM", FPConfiguracoes.Geral().Emitente.InscMun}}) +
                                    "<recibo>" + SmEscapado(AMSG) + "</recibo>"));
}

std::string TNFSeXWebserviceSmarAPD::ConsultarLinkNFSe(const std::string&, const std::string& AMSG) {
  FPMsgOrig = AMSG;
  return Chamar(SmSil("urlNfd", AMSG));
}

std::string TNFSeXWebserviceSmarAPD::Cancelar(const std::string&, const std::string& AMSG) {
  FPMsgOrig = AMSG;
  return Chamar(SmSil("nfdEntradaCancelar", Credenciais() + "<nfd>" + SmEscapado(AMSG) + "</nfd>"));
}

std::string TNFSeXWebserviceSmarAPD::TratarXmlRetornado(const std::string& aXML) {
  std::string r = TNFSeXWebserviceSoap11::TratarXmlRetornado(aXML);
  r = XmlBase::RemoverCaracteresDesnecessarios(r);
  r = unidades::DecodificarEntidades(r);
  r = qv::text::SemDeclaracaoXml(r);
  return XmlBase::RemoverEspacosEntreTags(r);
}

}  // namespace nfse::provider
