#include "nfse/provider/proprio/SoftPlan.h"

#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "engines/core/ssl/DFeSSL.h"
#include "nfse/common/Redacao.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/proprio/JsonProprio.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/data/Base64.h"
#include "platform/http/HttpClient.h"
#include "platform/text/Inteiro.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

namespace nfse::provider {

namespace {

using enum XmlBase::TTipoCampo;
using dfe::TXmlNode;
using dfe::Variant;
using proprio::EscreverElementos;
using proprio::Json;
using proprio::LerElementos;
using proprio::TElemento;
using proprio::TextoFilho;
using proprio::TLeitura;
using qv::data::Currency;

using Item = TItemServicoCollectionItem;

Variant TextoSf(std::string s) { return Variant(std::move(s)); }

#define QV_SF_TEXTO(Tag, Min, Max, Oc, Expr) {Tag, tcStr, Min, Max, Oc, [](const TNFSe& n) { return TextoSf(Expr); }}
#define QV_SF(Tag, Tipo, Min, Max, Oc, Expr) {Tag, Tipo, Min, Max, Oc, [](const TNFSe& n) { return Variant(Expr); }}

// The ordinary note, elements in alphabetical order; the items and the authorisation key go in their places
// through the marks below.
constexpr const char* kItensSf = "itensServico";
constexpr const char* kAedfSf = "numeroAEDF";
constexpr TElemento<TNFSe> kNotaSf[] = {
    QV_SF_TEXTO("bairroTomador", 0, 60, 1, n.Tomador.Endereco.Bairro),
    QV_SF("baseCalculo", tcDe2, 1, 15, 1, n.Servico.Valores.BaseCalculo),
    QV_SF_TEXTO("cfps", 4, 4, 1, n.Servico.CFPS),
    QV_SF_TEXTO("codigoMunicipioTomador", 7, 7, 1, n.Tomador.Endereco.CodigoMunicipio),
    QV_SF_TEXTO("codigoPostalTomador", 8, 8, 1, n.Tomador.Endereco.CEP),
    QV_SF_TEXTO("complementoEnderecoTomador", 1, 30, 0, n.Tomador.Endereco.Complemento),
    QV_SF_TEXTO("dadosAdicionais", 0, 600, 0, n.OutrasInformacoes),
    QV_SF("dataEmissao", tcDat, 1, 10, 1, dfe::Data(n.DataEmissao)),
    QV_SF_TEXTO("emailTomador", 6, 500, 1, n.Tomador.Contato.Email),
    QV_SF_TEXTO("identificacao", 1, 10, 1, n.InfID.ID),
    QV_SF_TEXTO("identificacaoTomador", 0, 20, 1, qv::text::SoDigitos(n.Tomador.IdentificacaoTomador.CpfCnpj)),
    QV_SF_TEXTO("inscricaoMunicipalTomador", 0, 30, 0, n.Tomador.IdentificacaoTomador.InscricaoMunicipal),
    {kItensSf, tcStr, 0, 0, -1, nullptr},
    QV_SF_TEXTO("logradouroTomador", 0, 60, 1, n.Tomador.Endereco.Endereco),
    QV_SF_TEXTO("nomeMunicipioTomador", 0, 60, 0, n.Tomador.Endereco.xMunicipio),
    {kAedfSf, tcStr, 6, 7, 1, nullptr},
    QV_SF_TEXTO("numeroEnderecoTomador", 0, 9, 0, n.Tomador.Endereco.Numero),
    QV_SF("paisTomador", tcInt, 0, 9, 0, n.Tomador.Endereco.CodigoPais),
    QV_SF_TEXTO("razaoSocialTomador", 0, 80, 1, n.Tomador.RazaoSocial),
    QV_SF_TEXTO("telefoneTomador", 0, 10, 0, qv::text::SoDigitos(n.Tomador.Contato.Telefone)),
    QV_SF_TEXTO("ufTomador", 2, 2, 0, n.Tomador.Endereco.UF),
    QV_SF("valorISSQN", tcDe2, 1, 15, 1, n.Servico.Valores.ValorIss),
    QV_SF("valorTotalServicos", tcDe2, 1, 15, 1, n.Servico.Valores.ValorServicos),
};

// The substitute's elements, which the ordinary table gives; nuNotaFiscal is its own.
constexpr const char* kSubstitutaSf[] = {
    "bairroTomador", "codigoPostalTomador", "complementoEnderecoTomador", "dadosAdicionais", "emailTomador",
    "identificacao", "inscricaoMunicipalTomador", kItensSf, "logradouroTomador", kAedfSf,
    "numeroEnderecoTomador", "nuNotaFiscal", "razaoSocialTomador", "telefoneTomador"};
constexpr TElemento<TNFSe> kNuNotaSf[] = {
    QV_SF("nuNotaFiscal", tcInt, 0, 9, 1, qv::text::Estreito<int>(proprio::InteiroJson(n.NfseSubstituida), "nuNotaFiscal")),
};
#undef QV_SF_TEXTO

#define QV_SF_ITEM(Tag, Tipo, Min, Max, Expr) {Tag, Tipo, Min, Max, 1, [](const Item& i) { return Variant(Expr); }}
constexpr TElemento<Item> kItemSf[] = {
    QV_SF_ITEM("aliquota", tcDe4, 1, 6, i.Aliquota / 100),
    QV_SF_ITEM("baseCalculo", tcDe4, 1, 15, i.BaseCalculo),
    QV_SF_ITEM("cst", tcStr, 1, 5, i.CodServ),
    QV_SF_ITEM("descricaoServico", tcStr, 0, 1500, i.Descricao),
    QV_SF_ITEM("idCNAE", tcStr, 0, 5, i.CodigoCnae),
    QV_SF_ITEM("quantidade", tcDe2, 1, 8, i.Quantidade),
    QV_SF_ITEM("valorTotal", tcDe4, 1, 15, i.ValorTotal),
    QV_SF_ITEM("valorUnitario", tcDe4, 1, 15, i.ValorUnitario),
};
#undef QV_SF_ITEM
#undef QV_SF

using proprio::MoedaDecimal;

dfe::TDateTime DataSf(const std::string& s) {
  if (s.empty()) return 0;
  try {
    return XmlBase::LerDataHora(s);
  } catch (const std::exception&) {
    return 0;
  }
}

int InteiroSf(const std::string& s) { return qv::text::Estreito<int>(proprio::InteiroJson(s), "inteiro"); }

#define QV_SF_LE(Tag, Expr) {Tag, [](TNFSe& n, const std::string& s) { Expr; }}
// What an issued note and an RPS share.
constexpr TLeitura<TNFSe> kComumSf[] = {
    QV_SF_LE("cfps", n.Servico.CFPS = s),
    QV_SF_LE("dataEmissao", n.DataEmissao = DataSf(s)),
    QV_SF_LE("baseCalculo", n.Servico.Valores.BaseCalculo = MoedaDecimal(s)),
    QV_SF_LE("valorISSQN", n.Servico.Valores.ValorIss = MoedaDecimal(s)),
    QV_SF_LE("valorTotalServicos", n.Servico.Valores.ValorServicos = MoedaDecimal(s)),
    QV_SF_LE("identificacao", n.IdentificacaoRps.Numero = s),
    QV_SF_LE("identificacaoTomador", n.Tomador.IdentificacaoTomador.CpfCnpj = s),
    QV_SF_LE("inscricaoMunicipalTomador", n.Tomador.IdentificacaoTomador.InscricaoMunicipal = s),
    QV_SF_LE("razaoSocialTomador", n.Tomador.RazaoSocial = s),
    QV_SF_LE("logradouroTomador", n.Tomador.Endereco.Endereco = s),
    QV_SF_LE("numeroEnderecoTomador", n.Tomador.Endereco.Numero = s),
    QV_SF_LE("complementoEnderecoTomador", n.Tomador.Endereco.Complemento = s),
    QV_SF_LE("bairroTomador", n.Tomador.Endereco.Bairro = s),
    QV_SF_LE("codigoMunicipioTomador", n.Tomador.Endereco.CodigoMunicipio = s),
    QV_SF_LE("nomeMunicipioTomador", n.Tomador.Endereco.xMunicipio = s),
    QV_SF_LE("codigoPostalTomador", n.Tomador.Endereco.CEP = s),
    QV_SF_LE("ufTomador", n.Tomador.Endereco.UF = s),
    QV_SF_LE("paisTomador", n.Tomador.Endereco.CodigoPais = InteiroSf(s)),
    QV_SF_LE("emailTomador", n.Tomador.Contato.Email = s),
    QV_SF_LE("telefoneTomador", n.Tomador.Contato.Telefone = s),
};
constexpr TLeitura<TNFSe> kNfseSf[] = {
    QV_SF_LE("numeroSerie", n.Numero = s),
    QV_SF_LE("codigoVerificacao", n.CodigoVerificacao = s),
    QV_SF_LE("dataCancelamento", n.NfseCancelamento.DataHora = DataSf(s)),
    QV_SF_LE("motivoCancelamento", n.MotivoCancelamento = s),
    QV_SF_LE("statusNFPSe", n.Situacao = InteiroSf(s)),
    QV_SF_LE("cnpjPrestador", n.Prestador.IdentificacaoPrestador.CpfCnpj = s),
    QV_SF_LE("inscricaoMunicipalPrestador", n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = s),
    QV_SF_LE("razaoSocialPrestador", n.Prestador.RazaoSocial = s),
    QV_SF_LE("logradouroPrestador", n.Prestador.Endereco.Endereco = s),
    QV_SF_LE("bairroPrestador", n.Prestador.Endereco.Bairro = s),
    QV_SF_LE("nomeMunicipioPrestador", n.Prestador.Endereco.xMunicipio = s),
    QV_SF_LE("codigoPostalPrestador", n.Prestador.Endereco.CEP = s),
    QV_SF_LE("ufPrestador", n.Prestador.Endereco.UF = s),
    QV_SF_LE("emailPrestador", n.Prestador.Contato.Email = s),
    QV_SF_LE("telefonePrestador", n.Prestador.Contato.Telefone = s),
};
// The rate is read as written: an issued note holds it as a fraction already.
constexpr TLeitura<Item> kItemLidoSf[] = {
    {"aliquota", [](Item& i, const std::string& s) { i.Aliquota = proprio::NumeroDecimal(s); }},
    {"baseCalculo", [](Item& i, const std::string& s) { i.BaseCalculo = MoedaDecimal(s); }},
    {"codigoCNAE", [](Item& i, const std::string& s) { i.CodigoCnae = s; }},
    {"cst", [](Item& i, const std::string& s) { i.CodServ = s; }},
    {"descricaoServico", [](Item& i, const std::string& s) { i.Descricao = s; }},
    {"quantidade", [](Item& i, const std::string& s) { i.Quantidade = proprio::NumeroDecimal(s); }},
    {"valorTotal", [](Item& i, const std::string& s) { i.ValorTotal = MoedaDecimal(s); }},
    {"valorUnitario", [](Item& i, const std::string& s) { i.ValorUnitario = MoedaDecimal(s); }},
};
#undef QV_SF_LE

std::string QuebrasSf(const std::string& s, const std::string& quebra) {
  return quebra.empty() ? s : abrasf::TrocarSemCaixa(s, quebra, "\r\n");
}

void LerItensSf(TXmlNode* Raiz, TNFSe& n, const std::string& quebra) {
  TXmlNode* itens = Raiz->Childrens().FindAnyNs("itensServico");
  if (!itens) return;
  n.Servico.ItemServico.Clear();
  for (TXmlNode* no : itens->Childrens().FindAllAnyNs("itemServico")) {
    auto& i = n.Servico.ItemServico.New();
    LerElementos<Item>(no, kItemLidoSf, i);
    i.Descricao = QuebrasSf(i.Descricao, quebra);
  }
}

void ErroSf(TNFSeWebserviceResponse& r, const std::string& codigo, const std::string& descricao,
            const std::string& correcao = {}) {
  auto& e = r.Erros.New();
  e.Codigo = codigo;
  e.Descricao = descricao;
  e.Correcao = correcao;
}

bool ComecaComChave(const std::string& s) { return !s.empty() && s[0] == '{'; }

// The frame of every reader: an exception read as "X999", Sucesso decided from the errors at the end.
template <class F>
void LerSf(TNFSeWebserviceResponse& r, bool VazioComoX212, F&& ler) {
  try {
    if (r.ArquivoRetorno.empty())
      proprio::ErroMotor(r, VazioComoX212 ? "X212" : "X201");
    else
      ler();
  } catch (const std::exception& ex) {
    proprio::ErroMotor(r, "X999", ex.what());
  }
  r.Sucesso = r.Erros.Count() == 0;
}

}  // namespace

// ---- Layout -----------------------------------------------------------------------------------------------

bool TNFSeW_SoftPlan::GerarXml() {
  DefinirPadroes();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  Opcoes().DecimalChar = '.';
  ListaDeAlertas.clear();
  Document().Clear();
  NFSe.InfID.ID = NFSe.IdentificacaoRps.Numero;
  const bool substituta = !NFSe.NfseSubstituida.empty();
  auto raiz = CriarElemento(substituta ? "xmlProcessamentoNfpseSubstituta" : "xmlProcessamentoNfpse");
  const auto escrever = [&](const TElemento<TNFSe>& l) {
    if (l.Tag == kItensSf) {
      auto itens = CriarElemento(kItensSf);
      for (int k = 0; k < NFSe.Servico.ItemServico.Count(); ++k) {
        const Item& i = NFSe.Servico.ItemServico[k];
        auto item = CriarElemento("itemServico");
        // A substitute's items carry their description alone.
        EscreverElementos<Item>(*this, *item, "#1", substituta ? std::span(kItemSf + 3, 1) : std::span(kItemSf), i);
        itens->AppendChild(std::move(item));
      }
      raiz->AppendChild(std::move(itens));
    } else if (l.Tag == kAedfSf) {
      if (auto no = AdicionarCampo(tcStr, "#1", kAedfSf, l.Min, l.Max, 1, ChaveAutoriz, ""))
        raiz->AppendChild(std::move(no));
    } else {
      EscreverElementos<TNFSe>(*this, *raiz, "#1", std::span(&l, 1), NFSe);
    }
  };
  if (!substituta) {
    for (const auto& l : kNotaSf) escrever(l);
  } else {
    for (const char* tag : kSubstitutaSf) {
      if (std::string_view(tag) == "nuNotaFiscal") {
        escrever(kNuNotaSf[0]);
        continue;
      }
      for (const auto& l : kNotaSf)
        if (std::string_view(l.Tag) == tag) escrever(l);
    }
  }
  Document().SetRoot(std::move(raiz));
  return true;
}

bool TNFSeR_SoftPlan::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  Arquivo = std::string(qv::text::Apara(Arquivo));
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  tpXML = Arquivo.find("xmlNfpse") != std::string::npos ? txmlNFSe : txmlRPS;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  Document().Clear();
  return r;
}

bool TNFSeR_SoftPlan::LerXmlRps(TXmlNode* Raiz) {
  LerElementos<TNFSe>(Raiz, kComumSf, NFSe);
  NFSe.OutrasInformacoes = QuebrasSf(TextoFilho(Raiz, "dadosAdicionais"), FpQuebradeLinha);
  LerItensSf(Raiz, NFSe, FpQuebradeLinha);
  return true;
}

bool TNFSeR_SoftPlan::LerXmlNfse(TXmlNode* Raiz) {
  auto& n = NFSe;
  LerXmlRps(Raiz);
  LerElementos<TNFSe>(Raiz, kNfseSf, n);
  // Only the exact text marks a test note; any other, or none, is production.
  n.Producao = TextoFilho(Raiz, "homologacao") == "true" ? snNao : snSim;
  auto& v = n.Servico.Valores;
  v.ValorIssRetido = v.ValorIss;
  v.ValorLiquidoNfse = v.ValorServicos - v.ValorIssRetido;
  v.ValorTotalNotaFiscal = v.ValorServicos;
  LerCampoLink();
  return true;
}

// ---- Provider ---------------------------------------------------------------------------------------------

void TNFSeProviderSoftPlan::DefinirPadroes() {
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.ModoEnvio = meUnitario;
  g.ConsultaNFSe = false;
  g.Identificador.clear();
  auto& a = g.Autenticacao();
  a.RequerLogin = a.RequerFraseSecreta = a.RequerChaveAutorizacao = a.RequerChaveAcesso = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarUnitario = s.ConsultarNfse = s.ConsultarDFe = s.CancelarNfse = s.SubstituirNfse = s.GerarToken = true;
  g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
  GetConfigAssinar().RpsGerarNFSe = GetConfigAssinar().CancelarNFSe = true;
  auto& m = GetConfigMsgDados();
  m.XmlRps.DocElemento = m.XmlRps.InfElemento = "xmlProcessamentoNfpse";
  m.CancelarNFSe.DocElemento = m.CancelarNFSe.InfElemento = "xmlCancelamentoNfpse";
  m.SubstituirNFSe.DocElemento = m.SubstituirNFSe.InfElemento = "xmlProcessamentoNfpseSubstituta";
  GetConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderSoftPlan::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_SoftPlan>(*this, aNFSe);
}

std::unique_ptr<TNFSeRClass> TNFSeProviderSoftPlan::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_SoftPlan>(*this, aNFSe);
}

std::unique_ptr<TNFSeXWebservice> TNFSeProviderSoftPlan::NovoClienteWebService(TMetodo aMetodo) {
  const std::string url = proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo());
  return std::make_unique<TNFSeXWebserviceSoftPlan>(Componente(), aMetodo, url + FpPath, FpMethod, FpMimeType,
                                                        TokenAtual());
}

std::string TNFSeProviderSoftPlan::RpsAssinados(bool Substituta) {
  auto& notas = Componente().NotasFiscais();
  const auto& a = GetConfigAssinar();
  const std::string raiz = Substituta ? "xmlProcessamentoNfpseSubstituta" : "xmlProcessamentoNfpse";
  std::string corpo;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    auto& nota = notas[i];
    nota.GerarXML();
    nota.XmlRps = TrocarQuebraDeLinha(ConverterXmlParaUTF8(nota.XmlRps), "");
    // No element carries an Id: the signature references the whole document.
    if (Substituta || a.RpsGerarNFSe) {
      VerificarValidadeCertificado();
      nota.XmlRps = Componente().SSL().Assinar(nota.XmlRps, raiz, raiz, "", "", "", "", "");
    }
    GravarArquivoRps(nota);
    corpo += nota.XmlRps;
  }
  return corpo;
}

namespace {

// "X002" without RPS, "X003" above the maximum; true when the count is allowed.
bool ContagemSf(TNFSeWebserviceResponse& r, int n, int maximo) {
  if (n < 1) proprio::ErroMotor(r, "X002");
  if (n > maximo)
    proprio::ErroMotor(r, "X003", std::to_string(maximo) + " RPS) excedido. Quantidade atual: " + std::to_string(n));
  return r.Erros.Count() == 0;
}

}  // namespace

void TNFSeProviderSoftPlan::MontarPedidoEmite(TNFSeEmiteResponse& Response) {
  if (!ContagemSf(Response, static_cast<int>(Componente().NotasFiscais().Count()), Response.MaxRps)) return;
  Response.ArquivoEnvio = RpsAssinados(false);
  FpMimeType = "application/xml";
  FpPath = "/processamento/notas/processa";
  FpMethod = "POST";
}

void TNFSeProviderSoftPlan::MontarPedidoSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) {
  if (!ContagemSf(Response, static_cast<int>(Componente().NotasFiscais().Count()), 1)) return;
  try {
    Response.ArquivoEnvio = RpsAssinados(true);
  } catch (const std::exception& e) {
    proprio::ErroMotor(Response, "X999", e.what());
  }
  FpMimeType = "application/xml";
  FpPath = "/processamento/notas/processa-substituta";
  FpMethod = "POST";
}

void TNFSeProviderSoftPlan::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  // The substitution carries its own reference to the note replaced: no cancellation is built for it.
  if (Componente().Status() == stNFSeSubstituicao) return;
  const auto& inf = *Response.InfCancelamento;
  const std::string& aedf = Configuracoes().Geral().Emitente.WSChaveAutoriz;
  if (inf.MotCancelamento.empty()) return proprio::ErroMotor(Response, "X110");
  if (aedf.empty()) return proprio::ErroMotor(Response, "X125");
  if (inf.NumeroNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  if (inf.CodVerificacao.empty()) return proprio::ErroMotor(Response, "X117");
  Response.ArquivoEnvio = proprio::PreencherModelo(
      "<xmlCancelamentoNfpse><motivoCancelamento>%Motivo%</motivoCancelamento><nuAedf>%Aedf%</nuAedf>"
      "<nuNotaFiscal>%Numero%</nuNotaFiscal><codigoVerificacao>%Codigo%</codigoVerificacao></xmlCancelamentoNfpse>",
      {{"Motivo", inf.MotCancelamento}, {"Aedf", aedf}, {"Numero", inf.NumeroNFSe}, {"Codigo", inf.CodVerificacao}});
  FpMimeType = "application/xml";
  FpPath = "/cancelamento/notas/cancela";
  FpMethod = "POST";
}

void TNFSeProviderSoftPlan::AssinarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  if (Componente().Status() == stNFSeSubstituicao) return;
  TNFSeProviderProprio::AssinarPedidoCancelaNFSe(Response);
}

void TNFSeProviderSoftPlan::MontarPedidoGerarToken(TNFSeGerarTokenResponse& Response) {
  Response.Clear();
  const auto& e = Configuracoes().Geral().Emitente;
  // The grant goes as a form body, each value percent-encoded: an address is logged and shown in error
  // texts, a body is not.
  const auto par = [](const char* nome, const std::string& valor) {
    return std::string(nome) + "=" + qv::platform::urlEncode(valor);
  };
  Response.ArquivoEnvio = par("grant_type", "password") + "&" + par("username", e.WSUser) + "&" +
                          par("password", e.WSSenha) + "&" + par("client_id", e.WSChaveAcesso) + "&" +
                          par("client_secret", e.WSFraseSecr);
  FpPath = "/autenticacao/oauth/token";
  FpMimeType = "application/x-www-form-urlencoded";
  FpMethod = "POST";
}

void TNFSeProviderSoftPlan::MontarPedidoConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  const std::string& numero = Response.InfConsultaNFSe->NumeroIniNFSe;
  if (numero.empty()) return proprio::ErroMotor(Response, "X108");
  FpPath = "/consultas/notas/numero/" + qv::platform::urlEncode(numero);
  FpMethod = "GET";
}

void TNFSeProviderSoftPlan::MontarPedidoConsultarDFe(TNFSeConsultarDFeResponse& Response) {
  if (Response.NSU == -1) return proprio::ErroMotor(Response, "X128");
  FpPath = "/consultas/notas/xml/" + std::to_string(Response.NSU) + "/" +
           qv::text::SoDigitos(Configuracoes().Geral().Emitente.InscMun);
  FpMethod = "GET";
  FpMimeType = "application/xml";
}

void TNFSeProviderSoftPlan::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                                 const std::string& AListTag, const std::string&) {
  if (TXmlNode* m = Raiz ? Raiz->Childrens().FindAnyNs(AListTag) : nullptr)
    ErroSf(Response, "", std::string(qv::text::Apara(m->Content())));
}

template <class R>
void TNFSeProviderSoftPlan::LerRespostaNota(R& Response, bool Cancelamento) {
  LerSf(Response, false, [&] {
    const std::string& texto = Response.ArquivoRetorno;
    if (texto.find('<') == std::string::npos || texto.find('>') == std::string::npos) {
      // Not XML: the service's JSON error, one error whatever it holds.
      const Json j = qv::text::JsonExternoOuDescartado<Json>(texto);
      ErroSf(Response, proprio::TextoJson(j, "error"), proprio::TextoJson(j, "error_description"));
      return;
    }
    dfe::TXmlDocument doc;
    doc.LoadFromXml(texto);
    TXmlNode* raiz = doc.Root();
    if (!raiz) return proprio::ErroMotor(Response, "X999", "Webservice não retornou informações");
    ColetarMensagens(raiz, Response, "message", "");
    if (Response.Erros.Count() > 0) return;
    Response.CodigoVerificacao = TextoFilho(raiz, "codigoVerificacao");
    Response.Data = DataSf(TextoFilho(raiz, "dataEmissao"));
    Response.DataCanc = DataSf(TextoFilho(raiz, "dataCancelamento"));
    Response.DescSituacao = TextoFilho(raiz, "motivoCancelamento");
    Response.NumeroNota = TextoFilho(raiz, Cancelamento ? "identificacao" : "numeroSerie");
    TNotaFiscal* nota = Componente().NotasFiscais().FindByRps(TextoFilho(raiz, "identificacao"));
    GravarArquivoNota(GuardarXmlNotaRetornada(nota, raiz->OuterXml()));
  });
}

void TNFSeProviderSoftPlan::LerRespostaEmite(TNFSeEmiteResponse& Response) { LerRespostaNota(Response, false); }

void TNFSeProviderSoftPlan::LerRespostaSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) {
  LerRespostaNota(Response, false);
}

void TNFSeProviderSoftPlan::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  LerRespostaNota(Response, true);
}

void TNFSeProviderSoftPlan::LerRespostaGerarToken(TNFSeGerarTokenResponse& Response) {
  LerSf(Response, true, [&] {
    const std::string& texto = Response.ArquivoRetorno;
    if (!ComecaComChave(texto)) return ErroSf(Response, "X212", "Não foi retornado nenhum JSON.", texto);
    const Json j = qv::text::LeJsonExterno<Json>(texto, "A resposta do sistema da prefeitura");
    const std::string token = proprio::TextoJson(j, "access_token");
    const std::string erro = proprio::TextoJson(j, "error");
    if (!erro.empty()) ErroSf(Response, "X999", erro, proprio::TextoJson(j, "error_description"));
    // Only a reply without error replaces the token kept for the issuer.
    if (!token.empty() && erro.empty()) {
      Response.Token = token;
      GuardarTokenObtido(token);
    }
  });
}

void TNFSeProviderSoftPlan::LerRespostaConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  int id = 0;
  bool baixar = false;
  LerSf(Response, true, [&] {
    const std::string& texto = Response.ArquivoRetorno;
    if (!ComecaComChave(texto)) return ErroSf(Response, "X212", "Não foi retornado nenhum JSON.", texto);
    const Json j = qv::text::LeJsonExterno<Json>(texto, "A resposta do sistema da prefeitura");
    const Json& nota = j.contains("notas") && j["notas"].is_array() && !j["notas"].empty() ? j["notas"][0] : j;
    id = qv::text::InteiroCampo<int>(proprio::NumeroJson(nota, "id"), "id");
    Response.CodigoVerificacao = proprio::TextoJson(nota, "cdVerificacao");
    Response.Data = proprio::DataJson(nota, "dataEmissao");
    Response.DataCanc = proprio::DataJson(nota, "dataCancelamento");
    Response.DescSituacao = proprio::TextoJson(nota, "motivoCancelamento");
    Response.NumeroNota = proprio::TextoJson(nota, "numero");
    baixar = true;
  });
  if (!baixar) return;
  // The note's XML comes by a second, complete call: its download by identifier.
  Componente().ConsultarDFe(id);
  const auto& d = Componente().WebService().ConsultarDFe;
  if (d.Sucesso && d.Erros.Count() == 0) Response.ArquivoRetorno = d.ArquivoRetorno;
}

void TNFSeProviderSoftPlan::LerRespostaConsultarDFe(TNFSeConsultarDFeResponse& Response) {
  LerSf(Response, false, [&] {
    const std::string& texto = Response.ArquivoRetorno;
    if (texto.find('<') == std::string::npos || texto.find('>') == std::string::npos)
      return proprio::ErroMotor(Response, "X203");
    dfe::TXmlDocument doc;
    doc.LoadFromXml(texto);
    TXmlNode* raiz = doc.Root();
    if (!raiz) return proprio::ErroMotor(Response, "X203");
    TNotaFiscal* nota = Componente().NotasFiscais().FindByNFSe(TextoFilho(raiz, "numeroSerie"));
    GravarArquivoNota(GuardarXmlNotaRetornada(nota, raiz->OuterXml()));
  });
}

// ---- Client -----------------------------------------------------------------------------------------------

TNFSeXWebserviceSoftPlan::TNFSeXWebserviceSoftPlan(TMotorNFSeX& AOwner, TMetodo AMetodo, std::string AURL,
                                                           std::string AMethod, std::string AMimeType,
                                                           std::string AToken)
    : TNFSeXWebserviceRest(AOwner, AMetodo, std::move(AURL), std::move(AMethod), std::move(AMimeType)),
      FpMetodo(AMetodo),
      FpToken(std::move(AToken)) {}

void TNFSeXWebserviceSoftPlan::IncluirCabecalhoAutorizacao(std::vector<std::string>& Header) {
  SemAutorizacao(Header);
  if (FpMetodo == tmGerarToken) {
    const auto& e = FPConfiguracoes.Geral().Emitente;
    Header.push_back("Authorization: Basic " + qv::data::base64::Encode(e.WSChaveAcesso + ":" + e.WSFraseSecr));
    return;
  }
  Header.push_back("Authorization: Bearer " + FpToken);
  Header.push_back("Connection: keep-alive");
  Header.push_back("Accept: */*");
}

namespace {

std::string SemTokenObtido(const std::string& texto) {
  if (!ComecaComChave(texto)) return texto;
  const std::string token = proprio::TextoJson(qv::text::JsonExternoOuDescartado<Json>(texto), "access_token");
  return token.empty() ? texto : nfse::common::Redigir(texto, {token});
}

}  // namespace

void TNFSeXWebserviceSoftPlan::GravarEnvio(const std::string& Envelope, const std::string& Mensagem) {
  if (FpMetodo != tmGerarToken) return TNFSeXWebserviceRest::GravarEnvio(Envelope, Mensagem);
  const auto& e = FPConfiguracoes.Geral().Emitente;
  std::vector<std::string> segredos;
  for (const std::string* s : {&e.WSSenha, &e.WSChaveAcesso, &e.WSFraseSecr})
    if (!s->empty()) segredos.push_back(qv::platform::urlEncode(*s));
  TNFSeXWebserviceRest::GravarEnvio(nfse::common::Redigir(Envelope, segredos),
                                        nfse::common::Redigir(Mensagem, segredos));
}

void TNFSeXWebserviceSoftPlan::GravarRetornoBruto(const std::string& Retorno) {
  TNFSeXWebserviceRest::GravarRetornoBruto(FpMetodo == tmGerarToken ? SemTokenObtido(Retorno) : Retorno);
}

void TNFSeXWebserviceSoftPlan::GravarRetornoDados(const std::string& Resposta) {
  TNFSeXWebserviceRest::GravarRetornoDados(FpMetodo == tmGerarToken ? SemTokenObtido(Resposta) : Resposta);
}

std::string TNFSeXWebserviceSoftPlan::Chamar(TMetodo Metodo, const std::string& Msg) {
  FpMetodo = Metodo;
  FPMsgOrig = Msg;
  return Executar("", Msg, {}, {});
}

std::string TNFSeXWebserviceSoftPlan::GerarNFSe(const std::string&, const std::string& AMSG) {
  return Chamar(tmGerar, AMSG);
}
std::string TNFSeXWebserviceSoftPlan::SubstituirNFSe(const std::string&, const std::string& AMSG) {
  return Chamar(tmSubstituirNFSe, AMSG);
}
std::string TNFSeXWebserviceSoftPlan::Cancelar(const std::string&, const std::string& AMSG) {
  return Chamar(tmCancelarNFSe, AMSG);
}
std::string TNFSeXWebserviceSoftPlan::GerarToken(const std::string&, const std::string& AMSG) {
  return Chamar(tmGerarToken, AMSG);
}
std::string TNFSeXWebserviceSoftPlan::ConsultarNFSe(const std::string&, const std::string& AMSG) {
  return Chamar(tmConsultarNFSe, AMSG);
}
std::string TNFSeXWebserviceSoftPlan::ConsultarDFe(const std::string&, const std::string& AMSG) {
  return Chamar(tmConsultarDFe, AMSG);
}

}  // namespace nfse::provider
