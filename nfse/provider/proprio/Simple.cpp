#include "nfse/provider/proprio/Simple.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <cmath>
#include <cstdio>

namespace nfse::provider {

namespace {

using enum XmlBase::TTipoCampo;
using dfe::TXmlNode;
using dfe::Variant;
using proprio::EscreverElementos;
using proprio::EscreverGrupo;
using proprio::TElemento;
using proprio::TextoFilho;
using qv::data::Currency;

constexpr TCodigo<TTipoTributacaoRPS> kTributacaoSi[] = {{ttTribnoMun, "N"},      {ttSimplesNacional, "S"},
                                                         {ttTribnoMunIsento, "I"}, {ttRetidonoMun, "R"},
                                                         {ttTribforaMun, "P"},     {ttExpServicos, "T"}};

struct NotaSi {
  INFSeXProvider& p;
  const TNFSe& n;
};
struct ItemSi {
  const TItemServicoCollectionItem& i;
  int seq;
};

Variant TextoSi(std::string s) { return Variant(std::move(s)); }

#define QV_SI_T(Tag, Max, Expr) {Tag, tcStr, 1, Max, 1, [](const NotaSi& c) { return TextoSi(Expr); }}
#define QV_SI_V(Tag, Expr) {Tag, tcDe2, 1, 15, 1, [](const NotaSi& c) { return Variant(Expr); }}
constexpr TElemento<NotaSi> kAntesSi[] = {
    QV_SI_T("sRetorno", 2000, std::string()),
    QV_SI_T("sContribuinte", 14, qv::text::SoDigitos(c.n.Prestador.IdentificacaoPrestador.CpfCnpj)),
    {"iRecibo", tcInt, 1, 8, 1, [](const NotaSi& c) { return Variant(qv::text::LeInteiro<int>(c.n.IdentificacaoRps.Numero).value_or(0)); }},
    {"dDataRecibo", tcDat, 1, 10, 1, [](const NotaSi& c) { return Variant(c.n.DataEmissao); }},
    {"iNota", tcInt, 1, 8, 1, [](const NotaSi&) { return Variant(0); }},
    QV_SI_T("sSerie", 2, c.n.IdentificacaoRps.Serie),
    {"dDataEmissao", tcDat, 1, 10, 1, [](const NotaSi& c) { return Variant(c.n.DataEmissao); }},
    QV_SI_T("sCodigoVerificador", 2000, std::string()),
    QV_SI_T("sSituacao", 1, c.n.StatusRps == srCancelado ? "C" : "N"),
    QV_SI_T("sSt", 1, std::string("N")),
    QV_SI_T("sTributacao", 1, c.p.TipoTributacaoRPSToStr(c.n.TipoTributacaoRPS)),
    QV_SI_V("nValorTotal", c.n.Servico.Valores.ValorServicos),
    QV_SI_V("nValorIss", c.n.Servico.Valores.ValorIss),
    QV_SI_V("nValorBaseCalculo", c.n.Servico.Valores.BaseCalculo),
};
constexpr TElemento<NotaSi> kTomadorSi[] = {
    {"sCPFTomador", tcStr, 1, 14, 0,
     [](const NotaSi& c) { return TextoSi(qv::text::SoDigitos(c.n.Tomador.IdentificacaoTomador.CpfCnpj)); }},
    {"sNomeTomador", tcStr, 1, 60, 0, [](const NotaSi& c) { return TextoSi(c.n.Tomador.RazaoSocial); }},
    {"sCidadeTomador", tcStr, 1, 70, 0, [](const NotaSi& c) { return TextoSi(c.n.Tomador.Endereco.xMunicipio); }},
    {"sEnderecoTomador", tcStr, 1, 80, 0, [](const NotaSi& c) { return TextoSi(c.n.Tomador.Endereco.Endereco); }},
    {"sEmailTomador", tcStr, 1, 50, 0, [](const NotaSi& c) { return TextoSi(c.n.Tomador.Contato.Email); }},
    {"sUfTomador", tcStr, 1, 2, 0, [](const NotaSi& c) { return TextoSi(c.n.Tomador.Endereco.UF); }},
    QV_SI_T("sTipoTomador", 1, std::string()),
};
constexpr TElemento<NotaSi> kDepoisSi[] = {
    {"iLinhas", tcInt, 2, 2, 1, [](const NotaSi& c) { return Variant(c.n.Servico.ItemServico.Count()); }},
    {"nIrAliquota", tcDe2, 1, 15, 1, [](const NotaSi& c) { return Variant(c.n.Servico.Valores.AliquotaIr); }},
    QV_SI_V("nIrValor", c.n.Servico.Valores.ValorIr),
    QV_SI_V("nPisPasep", c.n.Servico.Valores.ValorPis),
    QV_SI_V("nCofins", c.n.Servico.Valores.ValorCofins),
    QV_SI_V("nInss", c.n.Servico.Valores.ValorInss),
    QV_SI_V("nCsll", c.n.Servico.Valores.ValorCsll),
};
#undef QV_SI_T
#undef QV_SI_V
#define QV_SI_IT(Tag, Max, Expr) {Tag, tcStr, 1, Max, 1, [](const ItemSi& c) { return TextoSi(Expr); }}
#define QV_SI_IV(Tag, Expr) {Tag, tcDe2, 1, 15, 1, [](const ItemSi& c) { return Variant(Expr); }}
constexpr TElemento<ItemSi> kItemTextoSi[] = {
    {"iSequencia", tcInt, 1, 2, 1, [](const ItemSi& c) { return Variant(c.seq); }},
    QV_SI_IT("iServico", 6, qv::text::SoDigitos(c.i.ItemListaServico)),
    QV_SI_IT("sCNAE", 6, c.i.CodigoCnae),
};
constexpr TElemento<ItemSi> kItemValorSi[] = {QV_SI_IV("nValorServico", c.i.ValorUnitario)};
constexpr TElemento<ItemSi> kItemDescricaoSi[] = {QV_SI_IT("sDescricao", 140, c.i.Descricao)};
constexpr TElemento<ItemSi> kItemFimSi[] = {
    {"nAliquota", tcDe2, 1, 15, 1, [](const ItemSi& c) { return Variant(c.i.Aliquota); }},
    QV_SI_IV("nValorIss", c.i.ValorISS),
    QV_SI_IV("nValorTotal", c.i.ValorTotal),
};
#undef QV_SI_IT
#undef QV_SI_IV

using proprio::MoedaDecimal;
std::string QuebrasSi(const std::string& s, const std::string& quebra) {
  return quebra.empty() ? s : abrasf::TrocarSemCaixa(s, quebra, "\r\n");
}
dfe::TDateTime DataSi(std::string s) {
  if (s.empty()) return 0;
  qv::text::TrocaTodos(s, "-", "/");
  try {
    return XmlBase::LerDataHora(s, "YYYY/MM/DD");
  } catch (const std::exception&) {
    return 0;
  }
}
std::string Esc(const std::string& s) { return dfeAuxiliar::EscaparXML(s); }

}  // namespace

bool TNFSeW_Simple::GerarXml() {
  DefinirPadroes();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  ListaDeAlertas.clear();
  Document().Clear();
  NFSe.InfID.ID = NFSe.IdentificacaoRps.Numero;
  const NotaSi c{FpAOwner, NFSe};
  auto raiz = CriarElemento("Nota");
  EscreverElementos<NotaSi>(*this, *raiz, "#1", kAntesSi, c);
  auto tomador = CriarElemento("tTomador");
  EscreverElementos<NotaSi>(*this, *tomador, "#1", std::span(kTomadorSi, 1), c);
  EscreverElementos<NotaSi>(*this, *tomador, "#2", std::span(kTomadorSi).subspan(1), c);
  raiz->AppendChild(std::move(tomador));
  EscreverElementos<NotaSi>(*this, *raiz, "#1", kDepoisSi, c);
  auto itens = CriarElemento("tItens");
  const auto& lista = NFSe.Servico.ItemServico;
  for (int k = 0; k < lista.Count(); ++k) {
    const ItemSi it{lista[k], k + 1};
    auto e = CriarElemento("Itens");
    EscreverElementos<ItemSi>(*this, *e, "#55", kItemTextoSi, it);
    EscreverElementos<ItemSi>(*this, *e, "#57", kItemValorSi, it);
    EscreverElementos<ItemSi>(*this, *e, "#55", kItemDescricaoSi, it);
    EscreverElementos<ItemSi>(*this, *e, "#57", kItemFimSi, it);
    itens->AppendChild(std::move(e));
  }
  raiz->AppendChild(std::move(itens));
  if (lista.Count() > 99)
    AdicionarAlerta("#1", "Itens", "", "Número de ocorrências maior que o máximo permitido - Máximo 99");
  std::string resto = NFSe.OutrasInformacoes;
  for (int k = 1; k <= 10; ++k) {
    const std::string fatia = resto.substr(0, 100);
    resto.erase(0, fatia.size());
    if (auto no = AdicionarCampo(tcStr, "#1", ("sObservacao" + std::to_string(k)).c_str(), 1, 100, 1, Variant(fatia), ""))
      raiz->AppendChild(std::move(no));
    if (resto.empty()) break;
  }
  Document().SetRoot(std::move(raiz));
  return true;
}

bool TNFSeR_Simple::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  Arquivo = std::string(qv::text::Apara(Arquivo));
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  tpXML = Arquivo.find("Nota") != std::string::npos ? txmlNFSe : txmlRPS;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  Document().Clear();
  return r;
}

bool TNFSeR_Simple::LerXmlNfse(TXmlNode* Raiz) {
  auto& n = NFSe;
  auto& v = n.Servico.Valores;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = TextoFilho(Raiz, "sContribuinte");
  n.IdentificacaoRps.Numero = TextoFilho(Raiz, "iRecibo");
  n.dhRecebimento = DataSi(TextoFilho(Raiz, "dDataRecibo"));
  n.Numero = TextoFilho(Raiz, "iNota");
  n.SeriePrestacao = TextoFilho(Raiz, "sSerie");
  n.DataEmissao = n.Competencia = DataSi(TextoFilho(Raiz, "dDataEmissao"));
  n.CodigoVerificacao = TextoFilho(Raiz, "sCodigoVerificador");
  const std::string s = TextoFilho(Raiz, "sSituacao");
  n.SituacaoNfse = s == "2" ? snCancelado : s == "3" ? snSubstituido : snNormal;
  v.ValorServicos = v.ValorLiquidoNfse = MoedaDecimal(TextoFilho(Raiz, "nValorTotal"));
  v.ValorIss = MoedaDecimal(TextoFilho(Raiz, "nValorIss"));
  v.BaseCalculo = MoedaDecimal(TextoFilho(Raiz, "nValorBaseCalculo"));
  v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
  if (TXmlNode* t = Raiz->Childrens().FindAnyNs("tTomador")) {
    n.Tomador.IdentificacaoTomador.CpfCnpj = TextoFilho(t, "sCPFTomador");
    n.Tomador.RazaoSocial = TextoFilho(t, "sNomeTomador");
    n.Tomador.Endereco.xMunicipio = TextoFilho(t, "sCidadeTomador");
    n.Tomador.Endereco.Endereco = TextoFilho(t, "sEnderecoTomador");
    n.Tomador.Endereco.UF = TextoFilho(t, "sUfTomador");
    n.Tomador.Contato.Email = TextoFilho(t, "sEmailTomador");
  }
  v.AliquotaIr = proprio::NumeroDecimal(TextoFilho(Raiz, "nIrAliquota"));
  v.ValorIr = MoedaDecimal(TextoFilho(Raiz, "nIrValor"));
  v.ValorPis = MoedaDecimal(TextoFilho(Raiz, "nPisPasep"));
  v.ValorCofins = MoedaDecimal(TextoFilho(Raiz, "nCofins"));
  v.ValorInss = MoedaDecimal(TextoFilho(Raiz, "nInss"));
  v.ValorCsll = MoedaDecimal(TextoFilho(Raiz, "nCsll"));
  v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
  if (TXmlNode* itens = Raiz->Childrens().FindAnyNs("tItens"))
    for (TXmlNode* e : itens->Childrens().FindAllAnyNs("Itens")) {
      auto& i = n.Servico.ItemServico.New();
      i.ItemListaServico = FormatarCodigoItemLido(TextoFilho(e, "iServico"));
      i.xItemListaServico = DescricaoDoItemServico(i.ItemListaServico);
      i.ValorUnitario = MoedaDecimal(TextoFilho(e, "nValorServico"));
      i.Descricao = QuebrasSi(TextoFilho(e, "sDescricao"), FpQuebradeLinha);
      i.Aliquota = proprio::NumeroDecimal(TextoFilho(e, "nAliquota"));
      i.ValorISS = MoedaDecimal(TextoFilho(e, "nValorIss"));
      i.ValorTotal = MoedaDecimal(TextoFilho(e, "nValorTotal"));
      // Without a unit value there is nothing to divide by: one unit of the whole.
      i.Quantidade = i.ValorUnitario > Currency() ? i.ValorTotal.ToDouble() / i.ValorUnitario.ToDouble() : 1;
      n.Servico.CodigoCnae = TextoFilho(e, "sCNAE");
    }
  std::string obs;
  for (int k = 1; k <= 10; ++k) obs += TextoFilho(Raiz, ("sObservacao" + std::to_string(k)).c_str());
  n.OutrasInformacoes = QuebrasSi(obs, FpQuebradeLinha);
  LerCampoLink();
  return true;
}

// ---- Provider ----------------------------------------------------------------------------------------------

void TNFSeProviderSimple::DefinirPadroes() {
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = meLoteSincrono;
  g.DetalharServico = true;
  g.Autenticacao().RequerCertificado = false;
  g.Autenticacao().RequerLogin = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteSincrono = s.ConsultarRps = s.ConsultarNfse = s.ConsultarFaixaNfse = s.CancelarNfse = true;
  g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
  GetConfigSchemas().Validar = false;
  Tabelas().TipoTributacaoRPS.Linhas = kTributacaoSi;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderSimple::NovoEscritorXml(TNFSe& a) {
  return std::make_unique<TNFSeW_Simple>(*this, a);
}
std::unique_ptr<TNFSeRClass> TNFSeProviderSimple::NovoLeitorXml(TNFSe& a) {
  return std::make_unique<TNFSeR_Simple>(*this, a);
}
std::unique_ptr<TNFSeXWebservice> TNFSeProviderSimple::NovoClienteWebService(TMetodo aMetodo) {
  return std::make_unique<TNFSeXWebserviceSimple>(
      Componente(), aMetodo, proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo()),
      "POST", "text/xml");
}

void TNFSeProviderSimple::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  Response.ArquivoEnvio = "<tNota>" + Params.Xml + "</tNota>";
}

void TNFSeProviderSimple::MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  if (Response.NumeroRps.empty()) return proprio::ErroMotor(Response, "X102");
  Response.ArquivoEnvio = "<iRPS>" + Esc(Response.NumeroRps) + "</iRPS><sCPFCNPJ>" +
                          qv::text::SoDigitos(Configuracoes().Geral().Emitente.CNPJ) +
                          "</sCPFCNPJ><dDataRecibo></dDataRecibo>";
}

void TNFSeProviderSimple::MontarPedidoConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaNFSe;
  if (inf.NumeroIniNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  Response.Metodo = tmConsultarNFSe;
  Response.ArquivoEnvio = "<iNota>" + Esc(inf.NumeroIniNFSe) + "</iNota><sCPFCNPJ>" +
                          qv::text::SoDigitos(Configuracoes().Geral().Emitente.CNPJ) + "</sCPFCNPJ>";
}

void TNFSeProviderSimple::MontarPedidoConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaNFSe;
  if (inf.DataInicial == 0) return proprio::ErroMotor(Response, "X115");
  if (inf.DataFinal == 0) return proprio::ErroMotor(Response, "X116");
  Response.Metodo = tmConsultarNFSePorFaixa;
  Response.ArquivoEnvio = "<dDataInicial>" + dfe::FormatDateTime("yyyy-mm-dd", inf.DataInicial) +
                          "</dDataInicial><dDataFinal>" + dfe::FormatDateTime("yyyy-mm-dd", inf.DataFinal) +
                          "</dDataFinal><sCPFCNPJ>" + qv::text::SoDigitos(Configuracoes().Geral().Emitente.CNPJ) +
                          "</sCPFCNPJ>";
}

void TNFSeProviderSimple::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  if (inf.NumeroNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  if (inf.SerieNFSe.empty()) return proprio::ErroMotor(Response, "X112");
  if (inf.MotCancelamento.empty()) return proprio::ErroMotor(Response, "X110");
  Response.ArquivoEnvio = "<tCancelamentoNota><CancelamentoNota><sRetornoCanc></sRetornoCanc><sContribuinteCanc>" +
                          qv::text::SoDigitos(Configuracoes().Geral().Emitente.CNPJ) + "</sContribuinteCanc><iNotaCanc>" +
                          Esc(inf.NumeroNFSe) + "</iNotaCanc><sSerieCanc>" + Esc(inf.SerieNFSe) +
                          "</sSerieCanc><dDataCancelamento>" + dfe::FormatDateTime("yyyy-mm-dd", dfe::Agora()) +
                          "</dDataCancelamento><sMotivoCanc>" + Esc(inf.MotCancelamento) +
                          "</sMotivoCanc></CancelamentoNota></tCancelamentoNota>";
}

void TNFSeProviderSimple::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                               const std::string&, const std::string&) {
  if (!Raiz) return;
  auto nos = Raiz->Childrens().FindAllAnyNs("Nota");
  if (nos.empty()) nos = Raiz->Childrens().FindAllAnyNs("CancelamentoNota");
  for (TXmlNode* no : nos) {
    std::string t = TextoFilho(no, "sRetorno");
    if (t.empty()) t = TextoFilho(no, "sRetornoCanc");
    if (t == "Atualizado OK" || t == "Nota Cancelada") continue;
    Response.Erros.New().Descricao = t;
  }
}

void TNFSeProviderSimple::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) { ColetarMensagens(raiz, Response, "Nota", ""); });
}

template <class R>
void TNFSeProviderSimple::LerConsulta(R& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "Nota", "");
    const auto notas = raiz->Childrens().FindAllAnyNs("Nota");
    if (notas.empty()) return proprio::ErroMotor(Response, "X203");
    for (TXmlNode* no : notas) {
      TNotaFiscal* nota = Componente().NotasFiscais().FindByNFSe(TextoFilho(no, "iNota"));
      GravarArquivoNota(GuardarXmlNotaRetornada(nota, no->OuterXml()));
    }
  });
}

void TNFSeProviderSimple::LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  LerConsulta(Response);
}
void TNFSeProviderSimple::LerRespostaConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  LerConsulta(Response);
}
void TNFSeProviderSimple::LerRespostaConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response) {
  LerConsulta(Response);
}

// The header's "N" makes a failure of what the items said was well; an error the items gave is never a
// success, whatever the header says.
void TNFSeProviderSimple::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  bool recusado = false;
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "CancelamentoNota", "");
    if (TXmlNode* cab = raiz->Childrens().FindAnyNs("Cabecalho")) recusado = TextoFilho(cab, "Sucesso") == "N";
  });
  if (recusado) Response.Sucesso = false;
}

// ---- Client -----------------------------------------------------------------------------------------------

std::string TNFSeXWebserviceSimple::Chamar(const char* Operacao, const std::string& Msg, bool LoginPrimeiro) {
  FPMsgOrig = Msg;
  const auto& e = FPConfiguracoes.Geral().Emitente;
  // The login block's values escaped: a password with "<" or "&" must reach the service as it is.
  const std::string login = "<iCMC>" + Esc(e.InscMun) + "</iCMC><sLogin>" + Esc(e.WSUser) + "</sLogin><sSenha>" +
                            Esc(e.WSSenha) + "</sSenha>";
  const std::string corpo = std::string("<tem:") + Operacao + " xmlns:tem=\"http://tempuri.org/\">" +
                            (LoginPrimeiro ? login + Msg : Msg + login) + "</tem:" + Operacao + ">";
  return Executar("", corpo, {std::string(Operacao) + "Result"}, {});
}

std::string TNFSeXWebserviceSimple::RecepcionarSincrono(const std::string&, const std::string& AMSG) {
  return Chamar("LeRPSeGravaNota", AMSG, false);
}
std::string TNFSeXWebserviceSimple::ConsultarNFSePorRps(const std::string&, const std::string& AMSG) {
  return Chamar("ConsultaNotaporRPS", AMSG, true);
}
std::string TNFSeXWebserviceSimple::ConsultarNFSe(const std::string&, const std::string& AMSG) {
  return Chamar("ConsultaNota", AMSG, true);
}
std::string TNFSeXWebserviceSimple::ConsultarNFSePorFaixa(const std::string&, const std::string& AMSG) {
  return Chamar("ListarNotas", AMSG, true);
}
std::string TNFSeXWebserviceSimple::Cancelar(const std::string&, const std::string& AMSG) {
  return Chamar("CancelarNota", AMSG, false);
}

std::string TNFSeXWebserviceSimple::TratarXmlRetornado(const std::string& aXML) {
  return XmlBase::RemoverPrefixosDesnecessarios(XmlBase::RemoverCaracteresDesnecessarios(
      XmlBase::RemoverEspacosEntreTags(TNFSeXWebserviceSoap11::TratarXmlRetornado(aXML))));
}

}  // namespace nfse::provider
