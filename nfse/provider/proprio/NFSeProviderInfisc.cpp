#include "nfse/provider/proprio/NFSeProviderInfisc.h"

#include "engines/core/DFeDateTime.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/NFSeR_Infisc.h"
#include "nfse/provider/proprio/NFSeW_Infisc.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/text/Texto.h"

namespace nfse::provider {

namespace provedor_infisc {

using dfe::TXmlNode;
using proprio::FilhoExato;
using proprio::LerRetornoXml;
using proprio::PreencherModelo;
using proprio::TextoFilho;

dfe::TDateTime InfDataHora(const std::string& s) {
  if (s.empty()) return 0;
  try {
    return XmlBase::LerDataHora(s);
  } catch (const std::exception&) {
    return 0;
  }
}

// The returned notes: the root's "NFS-e" children, or else its "NFSe" children.
dfe::TXmlNodeArray InfNotasDe(TXmlNode* raiz) {
  if (!raiz) return {};
  auto r = raiz->Childrens().FindAll("NFS-e");
  return r.empty() ? raiz->Childrens().FindAll("NFSe") : r;
}

}  // namespace provedor_infisc
using namespace provedor_infisc;

// ---- Settings and factories -------------------------------------------------------------------------------

void TNFSeProviderInfisc::DefinirPadroes() {
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.Identificador.clear();
  g.ModoEnvio = meLoteAssincrono;
  g.ConsultaPorFaixa = true;
  g.DetalharServico = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.ConsultarLote = s.ConsultarFaixaNfse = s.ConsultarNfseChave = s.CancelarNfse = true;
  g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
  auto& ws = GetConfigWebServices();
  ws.VersaoDados = "1.00";
  ws.VersaoAtrib = "1.0";
  ws.AtribVerLote = "versao";
  GetConfigMsgDados().UsarNumLoteConsLote = true;
  AplicarNameSpaceMensagens(kNameSpaceInfisc);
  // The installation carries no schema of this layout: the service is the one that checks it.
  GetConfigSchemas().Validar = false;
}

void TNFSeProviderInfisc101::DefinirPadroes() {
  TNFSeProviderInfisc::DefinirPadroes();
  auto& a = GetConfigAssinar();
  a.LoteRps = a.ConsultarLote = a.ConsultarNFSePorFaixa = a.ConsultarNFSePorChave = a.CancelarNFSe = true;
  a.IncluirURI = false;
  auto& ws = GetConfigWebServices();
  ws.VersaoDados = "1.1";
  ws.VersaoAtrib = "1.0";
  ws.AtribVerLote = "versao";
  auto& m = GetConfigMsgDados();
  m.LoteRps.InfElemento = m.LoteRps.DocElemento = "envioLote";
  m.ConsultarLote.InfElemento = m.ConsultarLote.DocElemento = "pedidoStatusLote";
  m.ConsultarNFSePorFaixa.InfElemento = m.ConsultarNFSePorFaixa.DocElemento = "pedidoLoteNFSe";
  m.ConsultarNFSePorChave.InfElemento = m.ConsultarNFSePorChave.DocElemento = "pedidoNFSe";
  m.CancelarNFSe.InfElemento = m.CancelarNFSe.DocElemento = "pedCancelaNFSe";
}

std::unique_ptr<TNFSeWClass> TNFSeProviderInfisc::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_Infisc>(*this, aNFSe);
}

std::unique_ptr<TNFSeWClass> TNFSeProviderInfisc101::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_Infisc101>(*this, aNFSe);
}

std::unique_ptr<TNFSeRClass> TNFSeProviderInfisc::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_Infisc>(*this, aNFSe);
}

std::unique_ptr<TNFSeXWebservice> TNFSeProviderInfisc::NovoClienteWebService(TMetodo aMetodo) {
  const std::string url = proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo());
  return std::make_unique<TNFSeXWebserviceInfisc>(Componente(), aMetodo, url, "POST", "text/xml");
}

std::string TNFSeProviderInfisc::SimNaoToStr(TnfseSimNao t) { return t == snSim ? "S" : "N"; }

TnfseSimNao TNFSeProviderInfisc::StrToSimNao(bool& Ok, const std::string& s) {
  Ok = s == "S" || s == "N";
  return s == "S" ? snSim : snNao;
}

std::string TNFSeProviderInfisc::Cnpj() { return qv::text::SoDigitos(Configuracoes().Geral().Emitente.CNPJ); }

// ---- Requests ---------------------------------------------------------------------------------------------

std::string TNFSeProviderInfisc::AjustarRpsParaLote(const std::string& aXml) {
  // The first "NFS-e" start tag, any letter case and any prefix; its attributes are dropped.
  const std::string minusculo = qv::text::Minusculas(aXml);
  std::size_t ini = std::string::npos, nome = 0;
  for (std::size_t p = minusculo.find('<'); p != std::string::npos; p = minusculo.find('<', p + 1)) {
    std::size_t q = p + 1;
    const std::size_t fimNome = minusculo.find_first_of(" \t\r\n/>", q);
    if (fimNome == std::string::npos) break;
    const std::string tag = minusculo.substr(q, fimNome - q);
    const auto dois = tag.find(':');
    if ((dois == std::string::npos ? tag : tag.substr(dois + 1)) == "nfs-e") {
      ini = p;
      nome = fimNome - q;
      break;
    }
  }
  if (ini == std::string::npos) return aXml;
  const std::size_t abre = aXml.find('>', ini);
  const std::string qualificado = aXml.substr(ini + 1, nome);
  const std::size_t fecha = aXml.rfind("</" + qualificado);
  if (abre == std::string::npos || fecha == std::string::npos || fecha < abre) return aXml;
  return "<NFS-e>" + aXml.substr(abre + 1, fecha - abre - 1) + "</NFS-e>";
}

void TNFSeProviderInfisc::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  Response.ArquivoEnvio = PreencherModelo("<envioLote versao=\"%Versao%\"><CNPJ>%Cnpj%</CNPJ><dhTrans>%Data%</dhTrans>",
                                          {{"Versao", GetConfigWebServices().VersaoAtrib},
                                           {"Cnpj", Cnpj()},
                                           {"Data", dfe::FormatDateTime("yyyy-mm-dd hh:nn:ss", dfe::Agora())}}) +
                          Params.Xml + "</envioLote>";
}

void TNFSeProviderInfisc::MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  if (Response.NumeroLote.empty()) return AdicionarErro(Response, "X111");
  Response.ArquivoEnvio =
      PreencherModelo("<pedidoStatusLote versao=\"%Versao%\"><CNPJ>%Cnpj%</CNPJ><cLote>%Lote%</cLote></pedidoStatusLote>",
                      {{"Versao", GetConfigWebServices().VersaoAtrib}, {"Cnpj", Cnpj()}, {"Lote", Response.NumeroLote}});
}

void TNFSeProviderInfisc::MontarPedidoConsultaNFSePorChave(TNFSeConsultaNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaNFSe;
  if (inf.ChaveNFSe.empty()) return AdicionarErro(Response, "X118");
  Response.Metodo = tmConsultarNFSePorChave;
  Response.ArquivoEnvio = PreencherModelo(
      "<pedidoNFSe versao=\"%Versao%\"><CNPJ>%Cnpj%</CNPJ><chvAcessoNFS-e>%Chave%</chvAcessoNFS-e></pedidoNFSe>",
      {{"Versao", GetConfigWebServices().VersaoAtrib}, {"Cnpj", Cnpj()}, {"Chave", inf.ChaveNFSe}});
}

void TNFSeProviderInfisc::MontarPedidoConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaNFSe;
  Response.Metodo = tmConsultarNFSePorFaixa;
  const auto data = [](dfe::TDateTime d) { return dfe::FormatDateTime("yyyy-mm-dd", d); };
  const auto el = [](const char* tag, const std::string& v) {
    return PreencherModelo(std::string("<") + tag + ">%V%</" + tag + ">", {{"V", v}});
  };
  std::string criterios;
  if (GetConfigGeral().Versao == ve101) {
    criterios = el("notaInicial", inf.NumeroIniNFSe) + el("notaFinal", inf.NumeroFinNFSe);
    if (inf.DataInicial != 0) criterios += el("emissaoInicial", data(inf.DataInicial));
    if (inf.DataFinal != 0) criterios += el("emissaoFinal", data(inf.DataFinal));
  } else if (!inf.NumeroIniNFSe.empty() && !inf.NumeroFinNFSe.empty()) {
    criterios = el("notaInicial", inf.NumeroIniNFSe) + el("notaFinal", inf.NumeroFinNFSe);
  } else {
    criterios = el("emissaoInicial", data(inf.DataInicial)) + el("emissaoFinal", data(inf.DataFinal));
  }
  if (!inf.SerieNFSe.empty()) criterios += el("serieNotaFiscal", inf.SerieNFSe);
  Response.ArquivoEnvio =
      PreencherModelo("<pedidoLoteNFSe versao=\"%Versao%\"><CNPJ>%Cnpj%</CNPJ>",
                      {{"Versao", GetConfigWebServices().VersaoAtrib}, {"Cnpj", Cnpj()}}) +
      criterios + "</pedidoLoteNFSe>";
}

void TNFSeProviderInfisc::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  if (inf.ChaveNFSe.empty()) return AdicionarErro(Response, "X118");
  if (inf.CodCancelamento.empty()) return AdicionarErro(Response, "X109");
  Response.ArquivoEnvio = PreencherModelo(
      "<pedCancelaNFSe versao=\"%Versao%\"><CNPJ>%Cnpj%</CNPJ><chvAcessoNFS-e>%Chave%</chvAcessoNFS-e>"
      "<motivo>%Motivo%</motivo></pedCancelaNFSe>",
      {{"Versao", GetConfigWebServices().VersaoAtrib},
       {"Cnpj", Cnpj()},
       {"Chave", inf.ChaveNFSe},
       {"Motivo", inf.CodCancelamento}});
}

// ---- Replies ----------------------------------------------------------------------------------------------

void TNFSeProviderInfisc::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                               const std::string& AListTag, const std::string& AMessageTag) {
  if (!Raiz) return;
  TXmlNode* lista = Raiz->Childrens().Find(AListTag);
  if (!lista) lista = Raiz;
  for (auto* m : lista->Childrens().FindAll(AMessageTag)) {
    std::string texto = TextoFilho(m, AMessageTag.c_str());
    if (texto.empty()) texto = std::string(qv::text::Apara(m->Content()));
    if (texto.empty()) continue;
    auto& e = FpSituacao == "100" ? Response.Alertas.New() : Response.Erros.New();
    e.Descricao = texto;
  }
}

void TNFSeProviderInfisc::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  LerRetornoXml(Response, [&](TXmlNode* raiz) {
    Response.NumeroLote = TextoFilho(raiz, "cLote");
    Response.Data = InfDataHora(TextoFilho(raiz, "dhRecbto"));
    Response.Situacao = TextoFilho(raiz, "sit");
    FpSituacao = Response.Situacao;
    ColetarMensagens(raiz, Response, "motivos", "mot");
  });
}

void TNFSeProviderInfisc::LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  LerRetornoXml(Response, [&](TXmlNode* raiz) {
    Response.NumeroLote = TextoFilho(raiz, "cLote");
    Response.Data = InfDataHora(TextoFilho(raiz, "dhRecbto"));
    Response.Situacao = TextoFilho(raiz, "sit");
    const auto notas = InfNotasDe(raiz);
    if (notas.empty()) return AdicionarErro(Response, "X203");
    for (TXmlNode* n : notas) {
      Response.idNota = TextoFilho(n, "chvAcessoNFSe");
      Response.Situacao = TextoFilho(n, "sit");
      FpSituacao = Response.Situacao;
      auto& r = Response.Resumos.New();
      r.ChaveDFe = Response.idNota;
      r.Situacao = Response.Situacao;
      ColetarMensagens(n, Response, "motivos", "mot");
    }
  });
}

void TNFSeProviderInfisc::LerNotasRetornadas(TNFSeConsultaNFSeResponse& Response) {
  LerRetornoXml(Response, [&](TXmlNode* raiz) {
    FpSituacao = TextoFilho(raiz, "sit");
    ColetarMensagens(raiz, Response, "motivos", "mot");
    const auto notas = InfNotasDe(raiz);
    if (notas.empty()) return AdicionarErro(Response, "X203");
    auto& lista = Componente().NotasFiscais();
    for (TXmlNode* n : notas) {
      TXmlNode* id = FilhoExato(FilhoExato(n, "infNFSe"), "Id");
      if (!id) break;
      TNotaFiscal* nota = lista.FindByNFSe(TextoFilho(id, "nNFS-e"));
      GravarArquivoNota(GuardarXmlNotaRetornada(nota, n->OuterXml()));
    }
  });
}

void TNFSeProviderInfisc::LerRespostaConsultaNFSePorChave(TNFSeConsultaNFSeResponse& Response) {
  LerNotasRetornadas(Response);
}

void TNFSeProviderInfisc::LerRespostaConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response) {
  LerNotasRetornadas(Response);
}

void TNFSeProviderInfisc::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  LerRetornoXml(Response, [&](TXmlNode* raiz) {
    FpSituacao = TextoFilho(raiz, "sit");
    ColetarMensagens(raiz, Response, "motivos", "mot");
    Response.DataCanc = InfDataHora(TextoFilho(raiz, "dhRecbto"));
    Response.Protocolo = TextoFilho(raiz, "nProt");
    Response.Situacao = FpSituacao;
    if (Response.Situacao == "100") Response.DescSituacao = "NFS-e Cancelada";
  });
}

// ---- Client -----------------------------------------------------------------------------------------------

std::string TNFSeXWebserviceInfisc::Chamar(const char* Operacao, const char* Resposta, const std::string& AMSG) {
  FPMsgOrig = AMSG;
  return Executar("", std::string("<") + Operacao + ">" + AMSG + "</" + Operacao + ">", {Resposta},
                  {std::string("xmlns=\"") + kNameSpaceInfisc + "\""});
}

std::string TNFSeXWebserviceInfisc::Recepcionar(const std::string&, const std::string& AMSG) {
  return Chamar("enviarLoteNotasRequest", "confirmaLote", AMSG);
}
std::string TNFSeXWebserviceInfisc::ConsultarLote(const std::string&, const std::string& AMSG) {
  return Chamar("obterCriticaLoteRequest", "resultadoLote", AMSG);
}
std::string TNFSeXWebserviceInfisc::ConsultarNFSePorFaixa(const std::string&, const std::string& AMSG) {
  return Chamar("obterLoteNotaFiscalRequest", "resPedidoLoteNFSe", AMSG);
}
std::string TNFSeXWebserviceInfisc::ConsultarNFSePorChave(const std::string&, const std::string& AMSG) {
  return Chamar("obterNotaFiscalRequest", "resPedidoNFSe", AMSG);
}
std::string TNFSeXWebserviceInfisc::Cancelar(const std::string&, const std::string& AMSG) {
  return Chamar("cancelarNotaFiscalRequest", "resCancelaNFSe", AMSG);
}

std::string TNFSeXWebserviceInfisc::TratarXmlRetornado(const std::string& aXML) {
  std::string r = TNFSeXWebserviceSoap11::TratarXmlRetornado(aXML);
  // A reply carrying its document escaped inside the operation's element is unescaped by the parser, once:
  // decoding the text by hand would also turn an escaped "&" of a message into markup that no longer reads.
  if (r.find("&lt;") != std::string::npos) {
    try {
      dfe::TXmlDocument doc;
      doc.LoadFromXml(r);
      TXmlNode* raiz = doc.Root();
      if (raiz && qv::text::Apara(raiz->InnerXml()).starts_with("&lt;")) r = raiz->Content();
    } catch (const std::exception&) {
      // Left as it came: the reader reports what does not read.
    }
  }
  if (const auto ini = r.find("<?"); ini != std::string::npos)
    if (const auto fim = r.find("?>", ini); fim != std::string::npos) r.erase(ini, fim + 2 - ini);
  return XmlBase::RemoverEspacosEntreTags(r);
}

}  // namespace nfse::provider
