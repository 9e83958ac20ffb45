#include "nfse/provider/proprio/WebFisco.h"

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
#include "platform/text/Texto.h"

namespace nfse::provider {

namespace {

using enum XmlBase::TTipoCampo;
using dfe::TXmlNode;
using dfe::Variant;
using proprio::EscreverElementos;
using proprio::LerElementos;
using proprio::PreencherModelo;
using proprio::TElemento;
using proprio::TextoFilho;
using proprio::TLeitura;
using qv::data::Currency;

struct NotaWf {
  const TNFSeW_WebFisco& w;
  const TNFSe& n;
  bool simples;
};

Variant TextoWf(std::string s) { return Variant(std::move(s)); }
std::string DataWf(dfe::TDateTime d) { return d <= 0 ? std::string() : dfe::FormatDateTime("dd/mm/yyyy", d); }
bool HomologacaoWf(const NotaWf& c) { return c.w.Ambiente == XmlBase::TTipoAmbiente::taHomologacao; }

#define QV_WF_TEXTO(Tag, Max, Expr) {Tag, tcStr, 1, Max, 1, [](const NotaWf& c) { return TextoWf(Expr); }}
#define QV_WF_VALOR(Tag, Max, Expr) {Tag, tcDe2, 1, Max, 1, [](const NotaWf& c) { return Variant(Expr); }}

constexpr TElemento<NotaWf> kCabecalhoWf[] = {
    QV_WF_TEXTO("usuario", 6, c.w.Usuario),
    QV_WF_TEXTO("pass", 6, c.w.Senha),
    QV_WF_TEXTO("prf", 18, HomologacaoWf(c) ? std::string(kPrfTesteWebFisco) : c.w.CNPJPrefeitura),
    QV_WF_TEXTO("usr", 18,
                HomologacaoWf(c) ? std::string(c.simples ? kUsrTesteSimplesWebFisco : kUsrTesteWebFisco)
                                 : c.n.Prestador.IdentificacaoPrestador.CpfCnpj),
    QV_WF_TEXTO("ctr", 8, c.n.IdentificacaoRps.Numero),
    QV_WF_TEXTO("cnpj", 18, c.n.Tomador.IdentificacaoTomador.CpfCnpj),
    QV_WF_TEXTO("cnpjn", 60, c.n.Tomador.RazaoSocial),
    QV_WF_TEXTO("ie", 20, c.n.Tomador.IdentificacaoTomador.InscricaoEstadual),
    QV_WF_TEXTO("im", 15, c.n.Tomador.IdentificacaoTomador.InscricaoMunicipal),
    QV_WF_TEXTO("lgr", 60, c.n.Tomador.Endereco.Endereco),
    QV_WF_TEXTO("num", 6, c.n.Tomador.Endereco.Numero),
    QV_WF_TEXTO("cpl", 20, c.n.Tomador.Endereco.Complemento),
    QV_WF_TEXTO("bai", 40, c.n.Tomador.Endereco.Bairro),
    QV_WF_TEXTO("cid", 40, c.n.Tomador.Endereco.xMunicipio),
    QV_WF_TEXTO("est", 2, c.n.Tomador.Endereco.UF),
    QV_WF_TEXTO("cep", 8, c.n.Tomador.Endereco.CEP),
    QV_WF_TEXTO("fon", 12, c.n.Tomador.Contato.Telefone),
    QV_WF_TEXTO("mail", 50, c.n.Tomador.Contato.Email),
    QV_WF_TEXTO("dat", 10, DataWf(c.n.DataEmissao)),
};

// The k-th service item's fields (from 1), empty or zero when the note has fewer items.
const TItemServicoCollectionItem* ItemWf(const NotaWf& c, int k) {
  return c.n.Servico.ItemServico.Count() >= k ? &c.n.Servico.ItemServico[k - 1] : nullptr;
}
#define QV_WF_ITEM(k)                                                                                          \
  QV_WF_TEXTO("item" #k, 5, ItemWf(c, k) ? ItemWf(c, k)->ItemListaServico : std::string())
#define QV_WF_ALIQ(k) QV_WF_VALOR("aliq" #k, 5, ItemWf(c, k) ? ItemWf(c, k)->Aliquota : 0.0)
#define QV_WF_VAL(k) QV_WF_VALOR("val" #k, 12, ItemWf(c, k) ? ItemWf(c, k)->ValorUnitario : Currency())

constexpr TElemento<NotaWf> kServicosWf[] = {
    QV_WF_ITEM(1), QV_WF_ITEM(2), QV_WF_ITEM(3), QV_WF_ALIQ(1), QV_WF_ALIQ(2), QV_WF_ALIQ(3),
    QV_WF_VAL(1),  QV_WF_VAL(2),  QV_WF_VAL(3),
    QV_WF_TEXTO("loc", 4,
                c.n.Prestador.Endereco.CodigoMunicipio != std::to_string(c.n.Servico.MunicipioIncidencia)
                    ? c.n.Servico.CodigoMunicipio
                    : std::string("0000")),
    QV_WF_TEXTO("ret", 3, c.n.Servico.Valores.IssRetido == stRetencao ? "SIM" : "NAO"),
    QV_WF_TEXTO("txt", 720, c.n.Servico.ItemServico[0].Descricao),
    QV_WF_VALOR("val", 12, c.n.Servico.Valores.ValorServicos),
    QV_WF_VALOR("valtrib", 12, c.n.Servico.Valores.ValorServicos),
    QV_WF_VALOR("iss", 12, c.n.Servico.Valores.ValorIss),
    QV_WF_VALOR("issret", 12, c.n.Servico.Valores.ValorIssRetido),
    QV_WF_VALOR("desci", 12, c.n.Servico.Valores.DescontoIncondicionado),
    QV_WF_VALOR("desco", 12, c.n.Servico.Valores.DescontoCondicionado),
};

constexpr TElemento<NotaWf> kRetencoesWf[] = {
    QV_WF_VALOR("inss", 12, c.n.Servico.Valores.ValorInss), QV_WF_VALOR("irrf", 12, c.n.Servico.Valores.ValorIr),
    QV_WF_VALOR("csll", 12, c.n.Servico.Valores.ValorCsll), QV_WF_VALOR("pis", 12, c.n.Servico.Valores.ValorPis),
    QV_WF_VALOR("cofins", 12, c.n.Servico.Valores.ValorCofins),
};

constexpr TElemento<NotaWf> kSimplesWf[] = {
    QV_WF_TEXTO("paisest", 60, std::string()),
    QV_WF_VALOR("ssrecbr", 12, c.simples ? c.n.Prestador.ValorReceitaBruta : Currency()),
    QV_WF_TEXTO("ssanexo", 15, c.simples ? c.n.Prestador.Anexo : std::string()),
    QV_WF_TEXTO("ssdtini", 10, c.simples ? DataWf(c.n.Prestador.DataInicioAtividade) : std::string()),
    QV_WF_TEXTO("percded", 6, std::string()),
};
#undef QV_WF_ITEM
#undef QV_WF_ALIQ
#undef QV_WF_VAL
#undef QV_WF_TEXTO
#undef QV_WF_VALOR

// ---- Reading -----------------------------------------------------------------------------------------------

using proprio::MoedaDecimal;
dfe::TDateTime DataLidaWf(const std::string& s, const char* padrao) {
  if (s.empty()) return 0;
  try {
    return XmlBase::LerDataHora(s, padrao);
  } catch (const std::exception&) {
    return 0;
  }
}
std::string LinkWf(std::string s) {
  qv::text::TrocaTodos(s, "&amp;", "&");
  return s;
}

#define QV_WF_LE(Tag, Expr) {Tag, [](TNFSe& n, const std::string& s) { Expr; }}
constexpr TLeitura<TNFSe> kNfseWf[] = {
    QV_WF_LE("nfenumero", n.Numero = s),
    QV_WF_LE("nfeautenticacao", n.CodigoVerificacao = s),
    QV_WF_LE("nfecontrole", n.InfID.ID = s),
    QV_WF_LE("emitentecnpj", n.Prestador.IdentificacaoPrestador.CpfCnpj = s),
    QV_WF_LE("nfenumerorps", n.IdentificacaoRps.Numero = s),
    QV_WF_LE("nfelink", n.Link = LinkWf(s)),
    QV_WF_LE("nfeobservacoes", n.MotivoCancelamento = s),
    QV_WF_LE("destinatariorsocial", n.Tomador.RazaoSocial = s),
    QV_WF_LE("destinatariocnpj", n.Tomador.IdentificacaoTomador.CpfCnpj = s),
    QV_WF_LE("destinatarioinscest", n.Tomador.IdentificacaoTomador.InscricaoEstadual = s),
    QV_WF_LE("destinatarioinscmun", n.Tomador.IdentificacaoTomador.InscricaoMunicipal = s),
    QV_WF_LE("destinatarioendereco", n.Tomador.Endereco.Endereco = s),
    QV_WF_LE("destinatarionumero", n.Tomador.Endereco.Numero = s),
    QV_WF_LE("destinatariocomplemento", n.Tomador.Endereco.Complemento = s),
    QV_WF_LE("destinatariobairro", n.Tomador.Endereco.Bairro = s),
    QV_WF_LE("destinatariocidade", n.Tomador.Endereco.xMunicipio = s),
    QV_WF_LE("destinatarioestado", n.Tomador.Endereco.UF = s),
    QV_WF_LE("destinatariocep", n.Tomador.Endereco.CEP = s),
    QV_WF_LE("nfevalor", n.Servico.Valores.ValorServicos = n.Servico.Valores.ValorLiquidoNfse = MoedaDecimal(s)),
    QV_WF_LE("nfevaliss", n.Servico.Valores.ValorIss = MoedaDecimal(s)),
    QV_WF_LE("nfevalissretido", n.Servico.Valores.ValorIssRetido = MoedaDecimal(s)),
    QV_WF_LE("nfevaldescincondicional", n.Servico.Valores.DescontoIncondicionado = MoedaDecimal(s)),
    QV_WF_LE("nfevaldescoutros", n.Servico.Valores.DescontoCondicionado = MoedaDecimal(s)),
    QV_WF_LE("nfealiqpis", n.Servico.Valores.AliquotaPis = proprio::NumeroDecimal(s)),
    QV_WF_LE("nfevalpis", n.Servico.Valores.ValorPis = MoedaDecimal(s)),
    QV_WF_LE("nfealiqcofins", n.Servico.Valores.AliquotaCofins = proprio::NumeroDecimal(s)),
    QV_WF_LE("nfevalcofins", n.Servico.Valores.ValorCofins = MoedaDecimal(s)),
    QV_WF_LE("nfealiqcsll", n.Servico.Valores.AliquotaCsll = proprio::NumeroDecimal(s)),
    QV_WF_LE("nfevalcsll", n.Servico.Valores.ValorCsll = MoedaDecimal(s)),
    QV_WF_LE("nfealiqinss", n.Servico.Valores.AliquotaInss = proprio::NumeroDecimal(s)),
    QV_WF_LE("nfevalinss", n.Servico.Valores.ValorInss = MoedaDecimal(s)),
    QV_WF_LE("nfealiqirrf", n.Servico.Valores.AliquotaIr = proprio::NumeroDecimal(s)),
    QV_WF_LE("nfevalirrf", n.Servico.Valores.ValorIr = MoedaDecimal(s)),
};

constexpr TLeitura<TNFSe> kRpsWf[] = {
    QV_WF_LE("usr", n.Prestador.IdentificacaoPrestador.CpfCnpj = s),
    QV_WF_LE("ssrecbr", n.Prestador.ValorReceitaBruta = MoedaDecimal(s)),
    QV_WF_LE("ssdtini", n.Prestador.DataInicioAtividade = DataLidaWf(s, "DD/MM/YYYY")),
    QV_WF_LE("ctr", n.IdentificacaoRps.Numero = s),
    QV_WF_LE("cnpjn", n.Tomador.RazaoSocial = s),
    QV_WF_LE("cnpj", n.Tomador.IdentificacaoTomador.CpfCnpj = s),
    QV_WF_LE("ie", n.Tomador.IdentificacaoTomador.InscricaoEstadual = s),
    QV_WF_LE("im", n.Tomador.IdentificacaoTomador.InscricaoMunicipal = s),
    QV_WF_LE("lgr", n.Tomador.Endereco.Endereco = s),
    QV_WF_LE("num", n.Tomador.Endereco.Numero = s),
    QV_WF_LE("cpl", n.Tomador.Endereco.Complemento = s),
    QV_WF_LE("bai", n.Tomador.Endereco.Bairro = s),
    QV_WF_LE("cid", n.Tomador.Endereco.xMunicipio = s),
    QV_WF_LE("est", n.Tomador.Endereco.UF = s),
    QV_WF_LE("cep", n.Tomador.Endereco.CEP = s),
    QV_WF_LE("fon", n.Tomador.Contato.Telefone = s),
    QV_WF_LE("mail", n.Tomador.Contato.Email = s),
    QV_WF_LE("dat", n.DataEmissao = DataLidaWf(s, "DD/MM/YYYY")),
    QV_WF_LE("loc", n.Servico.CodigoMunicipio = s),
    QV_WF_LE("iteser1", n.Servico.ItemListaServico = s),
    QV_WF_LE("ret", n.Servico.Valores.IssRetido = s == "SIM" ? stRetencao : stNormal),
    QV_WF_LE("val", n.Servico.Valores.ValorServicos = MoedaDecimal(s)),
    QV_WF_LE("iss", n.Servico.Valores.ValorIss = MoedaDecimal(s)),
    QV_WF_LE("issret", n.Servico.Valores.ValorIssRetido = MoedaDecimal(s)),
    QV_WF_LE("desci", n.Servico.Valores.DescontoIncondicionado = MoedaDecimal(s)),
    QV_WF_LE("desco", n.Servico.Valores.DescontoCondicionado = MoedaDecimal(s)),
    QV_WF_LE("inss", n.Servico.Valores.ValorInss = MoedaDecimal(s)),
    QV_WF_LE("pis", n.Servico.Valores.ValorPis = MoedaDecimal(s)),
    QV_WF_LE("cofins", n.Servico.Valores.ValorCofins = MoedaDecimal(s)),
    QV_WF_LE("alqser1", n.Servico.Valores.Aliquota = proprio::NumeroDecimal(s)),
};
#undef QV_WF_LE

std::string QuebrasWf(const std::string& s, const std::string& quebra) {
  return quebra.empty() ? s : abrasf::TrocarSemCaixa(s, quebra, "\r\n");
}

}  // namespace

bool TNFSeW_WebFisco::GerarXml() {
  DefinirPadroes();
  ListaDeAlertas.clear();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (NFSe.Servico.ItemServico.Count() == 0)
    throw dfe::EDFeException("Nenhum item de serviço informado: a descrição do serviço vem do primeiro item.");
  const NotaWf c{*this, NFSe, NFSe.OptanteSimplesNacional == snSim};
  Document().Clear();
  auto raiz = CriarElemento("EnvNfe");
  const auto campo = [&](XmlBase::TTipoCampo tipo, const std::string& tag, int max, const Variant& valor) {
    if (auto no = AdicionarCampo(tipo, "#", tag, 1, static_cast<std::int16_t>(max), 1, valor))
      raiz->AppendChild(std::move(no));
  };
  const auto vazio = [&](const std::string& tag, int max) { campo(tcStr, tag, max, Variant(std::string())); };
  const auto zero = [&](const std::string& tag, int max) { campo(tcDe2, tag, max, Variant(0.0)); };
  const auto parcelas = [&](int de, int ate) {
    for (int k = de; k <= ate; ++k) {
      const std::string n = std::to_string(k);
      vazio("f" + n + "n", 15);
      vazio("f" + n + "d", 10);
      vazio("f" + n + "v", 12);
    }
  };
  EscreverElementos<NotaWf>(*this, *raiz, "#", kCabecalhoWf, c);
  parcelas(1, 6);
  EscreverElementos<NotaWf>(*this, *raiz, "#", kServicosWf, c);
  for (const char* b : {"binss", "birrf", "bcsll", "bpis", "bcofins"}) zero(b, 12);
  for (const char* a : {"ainss", "airrf", "acsll", "apis", "acofins"}) zero(a, 6);
  EscreverElementos<NotaWf>(*this, *raiz, "#", kRetencoesWf, c);
  for (int k = 4; k <= 8; ++k) vazio("item" + std::to_string(k), 5);
  for (int k = 4; k <= 8; ++k) zero("aliq" + std::to_string(k), 5);
  for (int k = 4; k <= 8; ++k) zero("val" + std::to_string(k), 5);
  const auto& v = NFSe.Servico.Valores;
  for (int k = 1; k <= 8; ++k)
    campo(tcStr, "iteser" + std::to_string(k), 5, Variant(k == 1 && c.simples ? NFSe.Servico.ItemListaServico : std::string()));
  for (int k = 1; k <= 8; ++k) campo(tcDe2, "alqser" + std::to_string(k), 5, Variant(k == 1 && c.simples ? v.Aliquota : 0.0));
  for (int k = 1; k <= 8; ++k)
    campo(tcDe2, "valser" + std::to_string(k), 12, Variant(k == 1 && c.simples ? v.ValorServicos : Currency()));
  EscreverElementos<NotaWf>(*this, *raiz, "#", kSimplesWf, c);
  for (int k = 1; k <= 5; ++k)
    for (const char* s : {"itemsac", "itemsaq", "itemsav", "itemsat"}) vazio(s + std::to_string(k), 60);
  campo(tcStr, "sslimite", 6, Variant(std::string("NAO")));
  if (v.OutrosDescontos > Currency()) campo(tcDe2, "descoutros", 12, Variant(v.OutrosDescontos));
  else vazio("descoutros", 12);
  parcelas(7, 12);
  // Every element is typed, empty ones too: the service reads the record as RPC-encoded parameters.
  for (const auto& no : raiz->Childrens()) no->SetAttribute("xsi:type", "xsd:string");
  Document().SetRoot(std::move(raiz));
  return true;
}

bool TNFSeR_WebFisco::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  Arquivo = std::string(qv::text::Apara(Arquivo));
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  // The note a query returns is told by its number; the record this layout writes (root EnvNfe) is the RPS.
  tpXML = Arquivo.find("<nfenumero") != std::string::npos ? txmlNFSe : txmlRPS;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  Document().Clear();
  return r;
}

bool TNFSeR_WebFisco::LerXmlNfse(TXmlNode* Raiz) {
  auto& n = NFSe;
  auto& v = n.Servico.Valores;
  LerElementos<TNFSe>(Raiz, kNfseWf, n);
  std::string data = TextoFilho(Raiz, "nfedata");
  qv::text::TrocaTodos(data, "-", "/");
  const std::string hora = TextoFilho(Raiz, "nfehora");
  if (!data.empty()) n.DataEmissao = DataLidaWf(hora.empty() ? data : data + "T" + hora, "YYYY/MM/DD");
  n.SituacaoNfse = snNormal;
  if (qv::text::Maiusculas(TextoFilho(Raiz, "nfestatus")) == "SIM") n.SituacaoNfse = snCancelado;
  for (int k = 1;; ++k) {
    const std::string s = std::to_string(k);
    const std::string numero = TextoFilho(Raiz, ("nfenumfatura" + s).c_str());
    if (numero.empty()) break;
    auto& p = n.CondicaoPagamento.Parcelas.New();
    p.Parcela = numero;
    std::string venc = TextoFilho(Raiz, ("nfedatfatura" + s).c_str());
    qv::text::TrocaTodos(venc, "-", "/");
    p.DataVencimento = DataLidaWf(venc, "YYYY/MM/DD");
    p.Valor = MoedaDecimal(TextoFilho(Raiz, ("nfevalfatura" + s).c_str()));
  }
  for (int k = 1;; ++k) {
    const std::string s = std::to_string(k);
    const std::string item = TextoFilho(Raiz, ("nfeitemserv" + s).c_str());
    if (item.empty()) break;
    auto& i = n.Servico.ItemServico.New();
    i.ItemListaServico = item;
    i.Aliquota = proprio::NumeroDecimal(TextoFilho(Raiz, ("nfealiqserv" + s).c_str()));
    i.ValorUnitario = MoedaDecimal(TextoFilho(Raiz, ("nfevalserv" + s).c_str()));
    i.Quantidade = 1;
    i.ValorTotal = i.ValorUnitario;
    if (k == 1) i.Descricao = QuebrasWf(TextoFilho(Raiz, "nfedescricaoservicos"), FpQuebradeLinha);
  }
  v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
  v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
  return true;
}

bool TNFSeR_WebFisco::LerXmlRps(TXmlNode* Raiz) {
  LerElementos<TNFSe>(Raiz, kRpsWf, NFSe);
  for (int k = 1;; ++k) {
    const std::string s = std::to_string(k);
    const std::string item = TextoFilho(Raiz, ("item" + s).c_str());
    if (item.empty()) break;
    auto& i = NFSe.Servico.ItemServico.New();
    i.ItemListaServico = item;
    i.Aliquota = proprio::NumeroDecimal(TextoFilho(Raiz, ("aliq" + s).c_str()));
    i.ValorUnitario = MoedaDecimal(TextoFilho(Raiz, ("val" + s).c_str()));
    if (k == 1) i.Descricao = QuebrasWf(TextoFilho(Raiz, "txt"), FpQuebradeLinha);
  }
  return true;
}

// ---- Provider ----------------------------------------------------------------------------------------------

void TNFSeProviderWebFisco::DefinirPadroes() {
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.Identificador.clear();
  g.ModoEnvio = meUnitario;
  g.UseCertificateHTTP = false;
  g.DetalharServico = true;
  g.Autenticacao().RequerLogin = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarUnitario = s.ConsultarNfse = s.ConsultarRps = s.CancelarNfse = true;
  g.Particularidades.PermiteMaisDeUmServico = true;
  AplicarNameSpaceMensagens("");
  GetConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderWebFisco::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_WebFisco>(*this, aNFSe);
}

std::unique_ptr<TNFSeRClass> TNFSeProviderWebFisco::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_WebFisco>(*this, aNFSe);
}

std::unique_ptr<TNFSeXWebservice> TNFSeProviderWebFisco::NovoClienteWebService(TMetodo aMetodo) {
  return NovoCliente(aMetodo, proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo()));
}

std::unique_ptr<TNFSeXWebservice> TNFSeProviderWebFisco::NovoCliente(TMetodo aMetodo, const std::string& Url) {
  return std::make_unique<TNFSeXWebserviceWebFisco>(Componente(), aMetodo, Url, "POST", "text/xml");
}

void TNFSeProviderWebFisco::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  Response.ArquivoEnvio = Params.Xml;
}

bool TNFSeProviderWebFisco::Login(TNFSeWebserviceResponse& Response, std::string& Bloco) {
  const auto& geral = Configuracoes().Geral();
  const auto& e = geral.Emitente;
  if (e.CNPJ.empty()) proprio::ErroMotor(Response, "X130");
  else if (e.WSUser.empty()) proprio::ErroMotor(Response, "X119");
  else if (e.WSSenha.empty()) proprio::ErroMotor(Response, "X120");
  else if (geral.CNPJPrefeitura.empty()) proprio::ErroMotor(Response, "X133");
  if (Response.Erros.Count() > 0) return false;
  Bloco = PreencherModelo("<usuario xsi:type=\"xsd:string\">%U%</usuario><pass xsi:type=\"xsd:string\">%S%</pass>"
                          "<prf xsi:type=\"xsd:string\">%P%</prf><usr xsi:type=\"xsd:string\">%C%</usr>",
                          {{"U", qv::text::Apara(e.WSUser)},
                           {"S", qv::text::Apara(e.WSSenha)},
                           {"P", geral.CNPJPrefeitura},
                           {"C", qv::text::Apara(e.CNPJ)}});
  return true;
}

namespace {
std::string PedidoWf(const char* Raiz, const std::string& Login, const std::string& Ctr, const char* Tipo,
                     const std::string& Resto = {}) {
  return std::string("<") + Raiz + ">" + Login +
         PreencherModelo("<ctr xsi:type=\"xsd:string\">%C%</ctr><tipo xsi:type=\"xsd:string\">%T%</tipo>",
                         {{"C", Ctr}, {"T", Tipo}}) +
         Resto + "</" + Raiz + ">";
}
}  // namespace

void TNFSeProviderWebFisco::MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  if (Response.NumeroRps.empty()) return proprio::ErroMotor(Response, "X102");
  std::string login;
  if (!Login(Response, login)) return;
  Response.ArquivoEnvio = PedidoWf("ConsultaNfe", login, Response.NumeroRps, "2");
}

void TNFSeProviderWebFisco::MontarPedidoConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaNFSe;
  if (inf.NumeroIniNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  std::string login;
  if (!Login(Response, login)) return;
  Response.Metodo = tmConsultarNFSe;
  Response.ArquivoEnvio = PedidoWf("ConsultaNfe", login, inf.NumeroIniNFSe, "1");
}

void TNFSeProviderWebFisco::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  if (inf.NumeroNFSe.empty() && inf.NumeroRps == 0) return proprio::ErroMotor(Response, "X134");
  if (inf.MotCancelamento.empty()) return proprio::ErroMotor(Response, "X110");
  std::string login;
  if (!Login(Response, login)) return;
  const bool porRps = inf.NumeroRps != 0;
  Response.ArquivoEnvio =
      PedidoWf("CancelaNfe", login, porRps ? std::to_string(inf.NumeroRps) : inf.NumeroNFSe, porRps ? "2" : "1",
               PreencherModelo("<obs xsi:type=\"xsd:string\">%O%</obs>", {{"O", inf.MotCancelamento}}));
}

void TNFSeProviderWebFisco::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                                 const std::string& AListTag, const std::string& AMessageTag) {
  if (!Raiz) return;
  TXmlNode* lista = AListTag.empty() ? nullptr : Raiz->Childrens().FindAnyNs(AListTag);
  for (TXmlNode* m : (lista ? lista : Raiz)->Childrens().FindAllAnyNs(AMessageTag)) {
    auto& e = Response.Erros.New();
    e.Codigo = TextoFilho(m, "Codigo");
    e.Descricao = TextoFilho(m, "Descricao");
    if (e.Descricao.empty()) e.Descricao = std::string(qv::text::Apara(m->Content()));
  }
}

void TNFSeProviderWebFisco::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    Response.Situacao = TextoFilho(raiz, "okk");
    if (Response.Situacao != "OK") {
      ColetarMensagens(raiz, Response, "", "okk");
      // A reply without "okk" says nothing of the note: no success, and the error names what is missing.
      if (Response.Erros.Count() == 0) {
        auto& e = Response.Erros.New();
        e.Codigo = "X999";
        e.Descricao = "Resposta sem o elemento okk";
      }
    }
  });
}

template <class R>
void TNFSeProviderWebFisco::LerConsulta(R& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    Response.Situacao = TextoFilho(raiz, "okk");
    Response.NumeroRps = TextoFilho(raiz, "nfenumerorps");
    Response.NumeroNota = TextoFilho(raiz, "nfenumero");
    std::string data = TextoFilho(raiz, "nfedata");
    qv::text::TrocaTodos(data, "-", "/");
    const std::string hora = TextoFilho(raiz, "nfehora");
    Response.Data = data.empty() ? 0 : DataLidaWf(hora.empty() ? data : data + " " + hora, "YYYY/MM/DD");
    Response.CodigoVerificacao = TextoFilho(raiz, "nfeautenticacao");
    Response.Link = LinkWf(TextoFilho(raiz, "nfelink"));
    if (qv::text::Maiusculas(TextoFilho(raiz, "nfestatus")) == "SIM") Response.DescSituacao = "NFSe Cancelada";
    if (Response.Situacao != "OK") ColetarMensagens(raiz, Response, "", "okk");
    if (Response.Situacao != "OK" && Response.Erros.Count() == 0) {
      auto& e = Response.Erros.New();
      e.Codigo = "X999";
      e.Descricao = "Resposta sem o elemento okk";
    }
    auto& notas = Componente().NotasFiscais();
    TNotaFiscal* nota = notas.FindByRps(Response.NumeroRps);
    if (!nota) nota = notas.FindByRps(Response.NumeroNota);
    // Only a note the service answered with is kept: an error reply holds none.
    if (!Response.NumeroNota.empty()) GravarArquivoNota(GuardarXmlNotaRetornada(nota, raiz->OuterXml()));
  });
}

void TNFSeProviderWebFisco::LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  LerConsulta(Response);
}

void TNFSeProviderWebFisco::LerRespostaConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  LerConsulta(Response);
}

void TNFSeProviderWebFisco::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    auto& ret = *Response.RetCancelamento;
    ret.MsgCanc = TextoFilho(raiz, "okk");
    ret.Link = LinkWf(ret.MsgCanc);
    const bool endereco = ret.MsgCanc.starts_with("https") || ret.MsgCanc.starts_with("http:") ||
                          ret.MsgCanc.starts_with("www.");
    ret.Sucesso = endereco ? "SIM" : "NÃO";
    if (!endereco) {
      ret.Link.clear();
      // The service's text is its refusal: no success, and the text is the error the user reads.
      auto& e = Response.Erros.New();
      e.Descricao = ret.MsgCanc.empty() ? std::string("Resposta sem o elemento okk") : ret.MsgCanc;
      if (ret.MsgCanc.empty()) e.Codigo = "X999";
    }
  });
}

// ---- Client -----------------------------------------------------------------------------------------------

std::string TNFSeXWebserviceWebFisco::SoapActionURL() const {
  return "https://www.webfiscotecnologia.com.br/issqn/wservice/";
}

std::string TNFSeXWebserviceWebFisco::Chamar(const std::string& Caminho, const std::string& Msg) {
  FPMsgOrig = Msg;
  return Executar(SoapActionURL() + Caminho, Msg, {"return", "item"},
                  {"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"",
                   "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""});
}

std::string TNFSeXWebserviceWebFisco::GerarNFSe(const std::string&, const std::string& AMSG) {
  const bool producao = FPConfiguracoes.WebServices().AmbienteCodigo() == 1;
  return Chamar(producao ? "wsnfeenvia.php/EnvNfe" : "wsnfe_teste_homologacao.php/EnvNfe", AMSG);
}
std::string TNFSeXWebserviceWebFisco::ConsultarNFSePorRps(const std::string&, const std::string& AMSG) {
  return Chamar("wsnfeconsultaxml.php/ConsultaNfe", AMSG);
}
std::string TNFSeXWebserviceWebFisco::ConsultarNFSe(const std::string&, const std::string& AMSG) {
  return Chamar("wsnfeconsultaxml.php/ConsultaNfe", AMSG);
}
std::string TNFSeXWebserviceWebFisco::Cancelar(const std::string&, const std::string& AMSG) {
  return Chamar("wsnfecancela.php/CancelaNfe", AMSG);
}

#define QV_WEBFISCO_MEMBRO(Nome, Url)                                                                      \
  std::string TNFSeXWebservice##Nome::SoapActionURL() const { return Url; }                           \
  std::unique_ptr<TNFSeWClass> TNFSeProvider##Nome::NovoEscritorXml(TNFSe& aNFSe) {                   \
    return std::make_unique<TNFSeW_##Nome>(*this, aNFSe);                                                  \
  }                                                                                                        \
  std::unique_ptr<TNFSeRClass> TNFSeProvider##Nome::NovoLeitorXml(TNFSe& aNFSe) {                     \
    return std::make_unique<TNFSeR_##Nome>(*this, aNFSe);                                                  \
  }                                                                                                        \
  std::unique_ptr<TNFSeXWebservice> TNFSeProvider##Nome::NovoCliente(TMetodo aMetodo,             \
                                                                              const std::string& Url_) {  \
    return std::make_unique<TNFSeXWebservice##Nome>(Componente(), aMetodo, Url_, "POST", "text/xml"); \
  }
QV_WEBFISCO_MEMBRO(Facundo, "https://www.facundoweb.com.br/issqn/wservice/")
QV_WEBFISCO_MEMBRO(FGMaiss, "https://www.fgmaiss.com.br:443/issqn/wservice/")
QV_WEBFISCO_MEMBRO(PriMax, "https://www.primaxonline.com.br/issqn/wservice/")
QV_WEBFISCO_MEMBRO(Sam, "https://www.samweb.com.br/issqn/wservice/")
#undef QV_WEBFISCO_MEMBRO

}  // namespace nfse::provider
