/*
 * Turns a service note into an RPS document, sends it in synchronous batches over SOAP 1.1, and
 * reads replies back into stored notes. Writing and reading are table driven: constexpr tables
 * pair a tag with a small function that fetches or stores one field, and both classes walk them
 * group by group. The provider sets defaults and code tables first, builds each request as text,
 * and reads each reply from its parsed root. The web service client wraps the request as one
 * escaped string parameter and unescapes the answer before the provider sees it. Notes in a reply
 * are matched to loaded ones by RPS number.
 */
#include "nfse/provider/proprio/GeisWeb.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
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

#include <algorithm>

namespace nfse::provider {

namespace {

using enum XmlBase::TTipoCampo;
using dfe::TXmlNode;
using dfe::Variant;
using proprio::EscreverGrupo;
using proprio::LerElementos;
using proprio::PreencherModelo;
using proprio::TElemento;
using proprio::TextoFilho;
using proprio::TLeitura;
using qv::data::Currency;

// Shared by the messages, the batch element and each RPS inside it, so that all of them name the
// same schema namespace.
const std::string kNameSpaceGeisWeb = std::string(kEnderecoGeisWeb) + "/xsd/envio_lote_rps.xsd";

// Context handed to the table functions below. They capture nothing, which lets the tables be
// constexpr, so the provider and the note have to arrive as an argument. It holds references and
// must not outlive the GerarXml call that creates it.
struct NotaGw {
  INFSeXProvider& p;
  const TNFSe& n;
};

Variant TextoGw(std::string s) { return Variant(std::move(s)); }
const TValores& ValoresGw(const NotaGw& c) { return c.n.Servico.Valores; }

// Expr and Campo are expanded inside a function whose parameter is named c, so table rows must
// refer to the context by exactly that name.
#define QV_GW_TEXTO(Tag, Max, Expr) {Tag, tcStr, 1, Max, 1, [](const NotaGw& c) { return TextoGw(Expr); }}
#define QV_GW_VALOR(Tag, Campo) {Tag, tcDe2, 1, 13, 1, [](const NotaGw& c) { return Variant(ValoresGw(c).Campo); }}

constexpr TElemento<NotaGw> kIdentificacaoRpsGw[] = {
    {"NumeroRps", tcInt, 1, 8, 1,
     [](const NotaGw& c) {
       const std::string& s = c.n.IdentificacaoRps.Numero;
       // A number that cannot be read as digits is written as 0 instead of raising here.
       return Variant(qv::text::LeDigitos<long long>(s).value_or(0));
     }},
};
// A date of zero or below counts as not set and gives an empty text, not a formatted day from the
// start of the calendar. The day comes first, the same order DataGw expects when reading.
constexpr TElemento<NotaGw> kDataGw[] = {
    QV_GW_TEXTO("DataEmissao", 10, c.n.DataEmissao <= 0 ? std::string() : dfe::FormatDateTime("dd/mm/yyyy", c.n.DataEmissao)),
};
constexpr TElemento<NotaGw> kValoresGw[] = {
    QV_GW_VALOR("ValorServicos", ValorServicos), QV_GW_VALOR("BaseCalculo", BaseCalculo), QV_GW_VALOR("Aliquota", Aliquota),
};
// The service code travels without punctuation: an item held as "14.01" is written as "1401",
// which just fills the four characters allowed.
constexpr TElemento<NotaGw> kServicoGw[] = {
    QV_GW_TEXTO("CodigoServico", 4, qv::text::SoDigitos(c.n.Servico.ItemListaServico)),
    QV_GW_TEXTO("TipoLancamento", 1, NFSeXConversao::TipoLancamentoToStr(c.n.Servico.TipoLancamento)),
    QV_GW_TEXTO("Discriminacao", 1500, c.n.Servico.Discriminacao),
    QV_GW_TEXTO("MunicipioPrestacaoServico", 100, c.n.Servico.MunicipioPrestacaoServico),
};
// Regime is translated by the provider's own code table, filled in DefinirPadroes, so retImune
// comes out as "4".
constexpr TElemento<NotaGw> kIdentificacaoPrestadorGw[] = {
    QV_GW_TEXTO("CnpjCpf", 14, c.n.Prestador.IdentificacaoPrestador.CpfCnpj),
    QV_GW_TEXTO("InscricaoMunicipal", 16, c.n.Prestador.IdentificacaoPrestador.InscricaoMunicipal),
    QV_GW_TEXTO("Regime", 1, c.p.RegimeEspecialTributacaoToStr(c.n.RegimeEspecialTributacao)),
};
constexpr TElemento<NotaGw> kIdentificacaoTomadorGw[] = {
    QV_GW_TEXTO("CnpjCpf", 14, c.n.Tomador.IdentificacaoTomador.CpfCnpj),
};
constexpr TElemento<NotaGw> kRazaoTomadorGw[] = {QV_GW_TEXTO("RazaoSocial", 100, c.n.Tomador.RazaoSocial)};
constexpr TElemento<NotaGw> kEnderecoTomadorGw[] = {
    QV_GW_TEXTO("Rua", 60, c.n.Tomador.Endereco.Endereco),
    QV_GW_TEXTO("Numero", 10, c.n.Tomador.Endereco.Numero),
    QV_GW_TEXTO("Bairro", 50, c.n.Tomador.Endereco.Bairro),
    QV_GW_TEXTO("Cidade", 40, c.n.Tomador.Endereco.CodigoMunicipio),
    QV_GW_TEXTO("Estado", 2, c.n.Tomador.Endereco.UF),
    QV_GW_TEXTO("Cep", 11, c.n.Tomador.Endereco.CEP),
};
constexpr TElemento<NotaGw> kOrgaoGeradorGw[] = {
    QV_GW_TEXTO("CodigoMunicipio", 10, c.n.Servico.CodigoMunicipio),
    QV_GW_TEXTO("Uf", 2, c.n.Servico.UFPrestacao),
};
constexpr TElemento<NotaGw> kOutrosImpostosGw[] = {
    QV_GW_VALOR("Pis", ValorPis),   QV_GW_VALOR("Cofins", ValorCofins), QV_GW_VALOR("Csll", ValorCsll),
    QV_GW_VALOR("Irrf", ValorIr),   QV_GW_VALOR("Inss", ValorInss),
};
#undef QV_GW_TEXTO
#undef QV_GW_VALOR

using proprio::MoedaDecimal;
// A link can still hold "&amp;" as literal text after the parser has resolved entities once,
// because TratarXmlRetornado escapes every "&" again. "x?a=1&amp;b=2" becomes "x?a=1&b=2"; a link
// that is already plain passes unchanged.
std::string LinkGw(std::string s) {
  qv::text::TrocaTodos(s, "&amp;", "&");
  return s;
}
dfe::TDateTime DataGw(const std::string& s) { return proprio::DataHoraBr(s, {}); }

}  // namespace

// Builds the tree group by group; the order of the appends is the order of the elements in the
// document, so moving a line changes the layout sent. Alerts and the document are cleared first,
// which lets one writer be used again without leftovers. The result is true whatever the alerts
// hold, so callers must look at ListaDeAlertas for field problems.
bool TNFSeW_GeisWeb::GerarXml() {
  DefinirPadroes();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  ListaDeAlertas.clear();
  Document().Clear();
  const NotaGw c{FpAOwner, NFSe};
  auto raiz = CriarElemento("Rps");
  // The namespace is declared only when one is configured. AjustarRpsParaLote later rebuilds this
  // root with its own declaration when the RPS goes into a batch.
  if (const std::string& ns = FpAOwner.ConfigMsgDados().LoteRps.xmlns; !ns.empty()) raiz->SetNamespace(ns);
  raiz->AppendChild(EscreverGrupo<NotaGw>(*this, "IdentificacaoRps", "#1", kIdentificacaoRpsGw, c));
  proprio::EscreverElementos<NotaGw>(*this, *raiz, "#1", kDataGw, c);
  auto servico = CriarElemento("Servico");
  servico->AppendChild(EscreverGrupo<NotaGw>(*this, "Valores", "#1", kValoresGw, c));
  proprio::EscreverElementos<NotaGw>(*this, *servico, "#1", kServicoGw, c);
  raiz->AppendChild(std::move(servico));
  auto prestador = CriarElemento("PrestadorServico");
  prestador->AppendChild(EscreverGrupo<NotaGw>(*this, "IdentificacaoPrestador", "#1", kIdentificacaoPrestadorGw, c));
  raiz->AppendChild(std::move(prestador));
  auto tomador = CriarElemento("TomadorServico");
  tomador->AppendChild(EscreverGrupo<NotaGw>(*this, "IdentificacaoTomador", "#1", kIdentificacaoTomadorGw, c));
  // RazaoSocial sits directly under TomadorServico, between the identification and the address, so
  // it is written into the open group and not as a group of its own.
  proprio::EscreverElementos<NotaGw>(*this, *tomador, "#1", kRazaoTomadorGw, c);
  tomador->AppendChild(EscreverGrupo<NotaGw>(*this, "Endereco", "#1", kEnderecoTomadorGw, c));
  raiz->AppendChild(std::move(tomador));
  raiz->AppendChild(EscreverGrupo<NotaGw>(*this, "OrgaoGerador", "#1", kOrgaoGeradorGw, c));
  raiz->AppendChild(EscreverGrupo<NotaGw>(*this, "OutrosImpostos", "#1", kOutrosImpostosGw, c));
  // The root is moved into the document, so raiz is empty from here on and must not be used again.
  Document().SetRoot(std::move(raiz));
  return true;
}

// ---- Reading -----------------------------------------------------------------------------------------------

namespace {

// Expr is one assignment that sees the note as n and the element's text as s. As with the writing
// macros, nothing is captured, so the rows can be constexpr.
#define QV_GW_LE(Tag, Expr) {Tag, [](TNFSe& n, const std::string& s) { Expr; }}
// IssDevido and IssRetido are read although the RPS tables do not write them. The rate goes
// through NumeroDecimal while the amounts go through MoedaDecimal, so keep a new row on the
// conversion that fits its field.
constexpr TLeitura<TNFSe> kValoresLidosGw[] = {
    QV_GW_LE("ValorServicos", n.Servico.Valores.ValorServicos = MoedaDecimal(s)),
    QV_GW_LE("BaseCalculo", n.Servico.Valores.BaseCalculo = MoedaDecimal(s)),
    QV_GW_LE("Aliquota", n.Servico.Valores.Aliquota = proprio::NumeroDecimal(s)),
    QV_GW_LE("IssDevido", n.Servico.Valores.ValorIss = MoedaDecimal(s)),
    QV_GW_LE("IssRetido", n.Servico.Valores.ValorIssRetido = MoedaDecimal(s)),
};
constexpr TLeitura<TNFSe> kPrestadorLidoGw[] = {
    QV_GW_LE("RazaoSocial", n.Prestador.RazaoSocial = s),
};
constexpr TLeitura<TNFSe> kIdPrestadorLidoGw[] = {
    QV_GW_LE("CnpjCpf", n.Prestador.IdentificacaoPrestador.CpfCnpj = s),
    QV_GW_LE("InscricaoMunicipal", n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = s),
};
constexpr TLeitura<TNFSe> kEndPrestadorLidoGw[] = {
    QV_GW_LE("Rua", n.Prestador.Endereco.Endereco = s),  QV_GW_LE("Numero", n.Prestador.Endereco.Numero = s),
    QV_GW_LE("Bairro", n.Prestador.Endereco.Bairro = s), QV_GW_LE("Cidade", n.Prestador.Endereco.xMunicipio = s),
    QV_GW_LE("Estado", n.Prestador.Endereco.UF = s),     QV_GW_LE("Cep", n.Prestador.Endereco.CEP = s),
};
constexpr TLeitura<TNFSe> kContatoPrestadorLidoGw[] = {
    QV_GW_LE("Telefone", n.Prestador.Contato.Telefone = s), QV_GW_LE("Email", n.Prestador.Contato.Email = s),
};
constexpr TLeitura<TNFSe> kEndTomadorLidoGw[] = {
    QV_GW_LE("Rua", n.Tomador.Endereco.Endereco = s),  QV_GW_LE("Numero", n.Tomador.Endereco.Numero = s),
    QV_GW_LE("Bairro", n.Tomador.Endereco.Bairro = s), QV_GW_LE("Cidade", n.Tomador.Endereco.xMunicipio = qv::text::SoDigitos(s)),
    QV_GW_LE("Estado", n.Tomador.Endereco.UF = s),     QV_GW_LE("Cep", n.Tomador.Endereco.CEP = s),
};
constexpr TLeitura<TNFSe> kOrgaoLidoGw[] = {
    QV_GW_LE("CodigoMunicipio", n.OrgaoGerador.CodigoMunicipio = s), QV_GW_LE("Uf", n.OrgaoGerador.Uf = s),
};
constexpr TLeitura<TNFSe> kOutrosLidosGw[] = {
    QV_GW_LE("Pis", n.Servico.Valores.ValorPis = MoedaDecimal(s)),
    QV_GW_LE("Cofins", n.Servico.Valores.ValorCofins = MoedaDecimal(s)),
    QV_GW_LE("Csll", n.Servico.Valores.ValorCsll = MoedaDecimal(s)),
    QV_GW_LE("Irrf", n.Servico.Valores.ValorIr = MoedaDecimal(s)),
    QV_GW_LE("Inss", n.Servico.Valores.ValorInss = MoedaDecimal(s)),
};
#undef QV_GW_LE

// Passes null through, so a missing parent group gives a missing child and lookups can be nested
// without a test at each level.
TXmlNode* GrupoGw(TXmlNode* no, const char* tag) { return no ? no->Childrens().FindAnyNs(tag) : nullptr; }

}  // namespace

// Loads the text, decides whether it is a note or an RPS, and hands the root to the matching
// reader. Empty text and a document without a root both raise. The nodes belong to Document(), so
// no node pointer may be kept after the final Clear; everything needed has been copied into NFSe
// by then.
bool TNFSeR_GeisWeb::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  // Asked for before any group is read, since LerGrupos looks up the description of the service
  // item.
  CarregarTabelaServicos(true);
  Arquivo = std::string(qv::text::Apara(Arquivo));
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  // The kind is decided by the characters "Nfse" anywhere in the text, case included, and not by
  // the root's name. An "Rps" element from a batch query that carries IdentificacaoNfse is
  // therefore read as a note.
  tpXML = Arquivo.find("Nfse") != std::string::npos ? txmlNFSe : txmlRPS;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  Document().Clear();
  return r;
}

// Reads the groups that a note and an RPS have in common, then derives the totals. A group that is
// absent is mostly skipped, leaving its fields as they were. Both callers read their own header
// fields before calling this.
void TNFSeR_GeisWeb::LerGrupos(TXmlNode* Raiz) {
  auto& n = NFSe;
  auto& v = n.Servico.Valores;
  if (TXmlNode* id = GrupoGw(Raiz, "IdentificacaoRps")) n.IdentificacaoRps.Numero = TextoFilho(id, "NumeroRps");
  if (TXmlNode* s = GrupoGw(Raiz, "Servico")) {
    if (TXmlNode* val = GrupoGw(s, "Valores")) {
      LerElementos<TNFSe>(val, kValoresLidosGw, n);
      // The discounts are not among the elements read here, so they keep whatever the note already
      // held. With both at zero, services of 1000.00 give a total of 1000.00.
      v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    }
    n.Servico.ItemListaServico = TextoFilho(s, "CodigoServico");
    n.Servico.xItemListaServico = DescricaoDoItemServico(n.Servico.ItemListaServico);
    // The configured line-break mark is turned into real line breaks before the items are
    // extracted, so the extraction works on the same text that the note keeps.
    n.Servico.Discriminacao = abrasf::TrocarSemCaixa(TextoFilho(s, "Discriminacao"), FpQuebradeLinha, "\r\n");
    ExtrairItensDaDiscriminacao(n.Servico.Discriminacao);
    n.Servico.CodigoMunicipio = TextoFilho(s, "MunicipioPrestacaoServico");
    n.Servico.CodigoTributacaoMunicipio = n.Servico.ItemListaServico;
    n.Servico.xCodigoTributacaoMunicipio = n.Servico.xItemListaServico;
    bool ok = false;
    n.Servico.TipoLancamento = NFSeXConversao::StrToTipoLancamento(ok, TextoFilho(s, "TipoLancamento"));
    // The note's situation is not read from an element of its own: a launch type of tlCancelado
    // makes it cancelled, and any other type makes it normal.
    n.SituacaoNfse = n.Servico.TipoLancamento == tlCancelado ? snCancelado : snNormal;
  }
  if (TXmlNode* p = GrupoGw(Raiz, "PrestadorServico")) {
    LerElementos<TNFSe>(GrupoGw(p, "IdentificacaoPrestador"), kIdPrestadorLidoGw, n);
    LerElementos<TNFSe>(p, kPrestadorLidoGw, n);
    LerElementos<TNFSe>(GrupoGw(p, "Endereco"), kEndPrestadorLidoGw, n);
    LerElementos<TNFSe>(GrupoGw(p, "Contato"), kContatoPrestadorLidoGw, n);
  }
  if (TXmlNode* t = GrupoGw(Raiz, "TomadorServico")) {
    if (TXmlNode* id = GrupoGw(t, "IdentificacaoTomador"))
      n.Tomador.IdentificacaoTomador.CpfCnpj = TextoFilho(id, "CnpjCpf");
    // The presence test keeps a name already in the note when the reply has no RazaoSocial, where
    // a plain assignment would replace it with the text of a missing element.
    if (t->Childrens().FindAnyNs("RazaoSocial")) n.Tomador.RazaoSocial = TextoFilho(t, "RazaoSocial");
    LerElementos<TNFSe>(GrupoGw(t, "Endereco"), kEndTomadorLidoGw, n);
  }
  LerElementos<TNFSe>(GrupoGw(Raiz, "OrgaoGerador"), kOrgaoLidoGw, n);
  if (TXmlNode* o = GrupoGw(Raiz, "OutrosImpostos")) {
    LerElementos<TNFSe>(o, kOutrosLidosGw, n);
    // Sum of the five amounts just read: 6.50 + 30.00 + 110.00 + 15.00 + 10.00 gives 171.50.
    // Without the OutrosImpostos group the earlier sum stays.
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
  }
  // Worked out last because ValorServicos and ValorIssRetido come from Servico, while ValorInss
  // comes from OutrosImpostos. Services of 1000.00 with 110.00 of INSS and 50.00 of withheld ISS
  // give 840.00.
  v.ValorLiquidoNfse = v.ValorServicos - v.ValorInss - v.ValorIssRetido;
}

bool TNFSeR_GeisWeb::LerXmlRps(TXmlNode* Raiz) {
  NFSe.DataEmissao = DataGw(TextoFilho(Raiz, "DataEmissao"));
  LerGrupos(Raiz);
  return true;
}

// Reads what only a note has, then leaves the shared groups to LerGrupos. The number is taken from
// Numero and, if that is empty, from NumeroNfse. An RPS number found in IdentificacaoRps takes
// precedence over the one in IdentificacaoNfse.
bool TNFSeR_GeisWeb::LerXmlNfse(TXmlNode* Raiz) {
  auto& n = NFSe;
  if (TXmlNode* id = GrupoGw(Raiz, "IdentificacaoNfse")) {
    n.Numero = TextoFilho(id, "Numero");
    if (n.Numero.empty()) n.Numero = TextoFilho(id, "NumeroNfse");
    n.CodigoVerificacao = TextoFilho(id, "CodigoVerificacao");
    n.IdentificacaoRps.Numero = TextoFilho(id, "NumeroRps");
  }
  if (TXmlNode* id = GrupoGw(Raiz, "IdentificacaoRps")) n.IdentificacaoRps.Numero = TextoFilho(id, "NumeroRps");
  n.DataEmissao = DataGw(TextoFilho(Raiz, "DataEmissao"));
  n.dhRecebimento = DataGw(TextoFilho(Raiz, "DataLancamento"));
  n.Competencia = DataGw(TextoFilho(Raiz, "Competencia"));
  bool ok = false;
  if (Raiz->Childrens().FindAnyNs("Regime"))
    n.RegimeEspecialTributacao = FpAOwner.StrToRegimeEspecialTributacao(ok, TextoFilho(Raiz, "Regime"));
  LerGrupos(Raiz);
  if (Raiz->Childrens().FindAnyNs("LinkConsulta")) n.Link = LinkGw(TextoFilho(Raiz, "LinkConsulta"));
  return true;
}

// ---- Provider ----------------------------------------------------------------------------------------------

namespace {

// Codes used in both directions: the writer turns a regime into its code and the reader turns the
// code back. "3" and "5" have no row. A regime added here also needs its row in the description
// table below.
constexpr TCodigo<TnfseRegimeEspecialTributacao> kRegimeGw[] = {
    {retSimplesNacional, "1"}, {retMicroempresarioIndividual, "2"}, {retImune, "4"}, {retOutros, "6"}};
constexpr TCodigo<TnfseRegimeEspecialTributacao> kRegimeDescrGw[] = {
    {retSimplesNacional, "1 - Simples Nacional"},
    {retMicroempresarioIndividual, "2 - Microempresário Individual (MEI)"},
    {retImune, "4 - Imune"},
    {retOutros, "6 - Outros/Sem Vínculo"}};

}  // namespace

// The inherited defaults are applied first, so that the settings below replace them and not the
// other way round.
void TNFSeProviderGeisWeb::DefinirPadroes() {
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.Identificador.clear();
  g.ModoEnvio = meLoteSincrono;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.ConsultarLote = s.ConsultarNfse = s.ConsultarLinkNfse = s.CancelarNfse = true;
  GetConfigAssinar().Rps = true;
  AplicarNameSpaceMensagens(kNameSpaceGeisWeb);
  auto& m = GetConfigMsgDados();
  m.UsarNumLoteConsLote = true;
  m.XmlRps.DocElemento = m.XmlRps.InfElemento = "Rps";
  // Has to come before the assignments below, which give five operations a schema of their own;
  // placed after them, it would overwrite those names.
  AplicarSchemaUnico("***");
  auto& e = GetConfigSchemas();
  e.RecepcionarSincrono = "envio_lote_rps.xsd";
  e.ConsultarLote = "consulta_lote_rps.xsd";
  e.ConsultarNFSe = "consulta_nfse.xsd";
  e.CancelarNFSe = "cancela_nfse.xsd";
  e.ConsultarLinkNFSe = "baixa_nfse_pdf.xsd";
  Tabelas().RegimeEspecialTributacao.Linhas = kRegimeGw;
  Tabelas().RegimeEspecialTributacaoDescricao.Linhas = kRegimeDescrGw;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderGeisWeb::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_GeisWeb>(*this, aNFSe);
}

std::unique_ptr<TNFSeRClass> TNFSeProviderGeisWeb::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_GeisWeb>(*this, aNFSe);
}

std::unique_ptr<TNFSeXWebservice> TNFSeProviderGeisWeb::NovoClienteWebService(TMetodo aMetodo) {
  const std::string url = proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo());
  return std::make_unique<TNFSeXWebserviceGeisWeb>(Componente(), aMetodo, url, "POST", "text/xml");
}

// Digits only, whatever punctuation the configuration uses: "11.222.333/0001-81" gives
// "11222333000181".
std::string TNFSeProviderGeisWeb::Cnpj() { return qv::text::SoDigitos(Configuracoes().Geral().Emitente.CNPJ); }

// Takes the content of the Rps element, whether it is the root or a direct child of it, and wraps
// it in a fresh Rps tag with the fixed namespace. The old tag's attributes and anything outside
// the element are left out. A text with no Rps gives an empty element, not an error.
std::string TNFSeProviderGeisWeb::AjustarRpsParaLote(const std::string& aXml) {
  dfe::TXmlDocument doc;
  doc.LoadFromXml(aXml);
  TXmlNode* rps = doc.Root();
  if (rps && rps->LocalName() != "Rps") rps = rps->Childrens().FindAnyNs("Rps");
  return "<Rps xmlns=\"" + kNameSpaceGeisWeb + "\">" + (rps ? rps->InnerXml() : std::string()) + "</Rps>";
}

void TNFSeProviderGeisWeb::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  // The RPS texts are joined on after the template has been filled, so a "%" in a service
  // description is never taken for a placeholder.
  Response.ArquivoEnvio =
      PreencherModelo("<EnviaLoteRps xmlns=\"%Ns%\"><CnpjCpf>%C%</CnpjCpf><NumeroLote>%L%</NumeroLote>",
                      {{"Ns", kNameSpaceGeisWeb}, {"C", Cnpj()}, {"L", Response.NumeroLote}}) +
      Params.Xml + "</EnviaLoteRps>";
}

void TNFSeProviderGeisWeb::MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  // On this early return ArquivoEnvio is not filled, and the error added to Response is what tells
  // the caller that there is nothing to send.
  if (Response.NumeroLote.empty()) return proprio::ErroMotor(Response, "X111");
  Response.ArquivoEnvio = PreencherModelo(
      "<ConsultaLoteRps><CnpjCpf>%C%</CnpjCpf><Consulta><CnpjCpfPrestador>%C%</CnpjCpfPrestador><NumeroLote>%L%"
      "</NumeroLote></Consulta></ConsultaLoteRps>",
      {{"C", Cnpj()}, {"L", Response.NumeroLote}});
}

// Chooses among a single number, a range of numbers and a range of dates. The digits of the
// numbers and the presence of dates decide, and the chosen filter is placed before the page
// number.
void TNFSeProviderGeisWeb::MontarPedidoConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  auto& inf = *Response.InfConsultaNFSe;
  if (inf.NumeroIniNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  Response.Metodo = tmConsultarNFSe;
  // A range that starts and ends on the same number is a query for one note: 15 to 15 clears the
  // final number, so 15 goes out in NumeroNfse. The change is made in the response's own
  // parameters and remains visible to the caller.
  if (qv::text::SoDigitos(inf.NumeroIniNFSe) == qv::text::SoDigitos(inf.NumeroFinNFSe)) inf.NumeroFinNFSe.clear();
  const std::string i = qv::text::SoDigitos(inf.NumeroIniNFSe), f = qv::text::SoDigitos(inf.NumeroFinNFSe);
  const bool semDatas = inf.DataInicial <= 0 && inf.DataFinal <= 0;
  const auto filtro = [](const std::string& numero, const std::string& di, const std::string& df,
                         const std::string& ni, const std::string& nf) {
    // All five elements are written each time, with the unused ones empty, so the three kinds of
    // query share one layout.
    return PreencherModelo("<NumeroNfse>%N%</NumeroNfse><DtInicial>%DI%</DtInicial><DtFinal>%DF%</DtFinal>"
                           "<NumeroInicial>%NI%</NumeroInicial><NumeroFinal>%NF%</NumeroFinal>",
                           {{"N", numero}, {"DI", di}, {"DF", df}, {"NI", ni}, {"NF", nf}});
  };
  std::string filtros;
  // Numbers are used only when neither date is set. A combination that fits none of the branches
  // leaves filtros empty, and the query then carries just the provider and the page.
  if (!i.empty() && f.empty() && semDatas) filtros = filtro(i, "", "", "", "");
  else if (!i.empty() && !f.empty() && semDatas) filtros = filtro("", "", "", i, f);
  else if (i.empty() && f.empty() && inf.DataInicial > 0 && inf.DataFinal > 0)
    filtros = filtro("", dfe::FormatDateTime("yyyy-mm-dd", inf.DataInicial), dfe::FormatDateTime("yyyy-mm-dd", inf.DataFinal), "", "");
  Response.ArquivoEnvio =
      PreencherModelo("<ConsultaNfse><CnpjCpf>%C%</CnpjCpf><Consulta><CnpjCpfPrestador>%C%</CnpjCpfPrestador>",
                      {{"C", Cnpj()}}) +
      // The system's schema counts pages from 1: a query that names none asks for the first.
      filtros + "<Pagina>" + std::to_string(std::max(1, inf.Pagina)) + "</Pagina></Consulta></ConsultaNfse>";
}

void TNFSeProviderGeisWeb::MontarPedidoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaLinkNFSe;
  const std::string& cnpj = Configuracoes().Geral().Emitente.CNPJ;
  // The checks run in this order and stop at the first failure, so one error is reported even when
  // several values are missing.
  if (cnpj.empty()) return proprio::ErroMotor(Response, "X130");
  if (inf.NumeroNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  if (inf.CnpjCpfToma.empty()) return proprio::ErroMotor(Response, "X127");
  Response.ArquivoEnvio = PreencherModelo(
      "<GeraPDFNFSe><CnpjCpf>%C%</CnpjCpf><Baixa><NumeroNfse>%N%</NumeroNfse><Tomador>%T%</Tomador></Baixa>"
      "</GeraPDFNFSe>",
      {{"C", cnpj}, {"N", inf.NumeroNFSe}, {"T", inf.CnpjCpfToma}});
}

void TNFSeProviderGeisWeb::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  if (inf.NumeroNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  Response.ArquivoEnvio = PreencherModelo(
      "<CancelaNfse><CnpjCpf>%C%</CnpjCpf><Cancela><CnpjCpfPrestador>%C%</CnpjCpfPrestador><NumeroNfse>%N%"
      "</NumeroNfse></Cancela></CancelaNfse>",
      {{"C", Cnpj()}, {"N", inf.NumeroNFSe}});
}

// Each direct child with the message tag becomes an error entry, its code taken from "Erro" and
// its text from "Status". The list tag is ignored, as the messages hang directly from the root;
// the readers here pass "Msg".
void TNFSeProviderGeisWeb::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                                const std::string&, const std::string& AMessageTag) {
  if (!Raiz) return;
  for (TXmlNode* m : Raiz->Childrens().FindAllAnyNs(AMessageTag)) {
    auto& e = Response.Erros.New();
    e.Codigo = TextoFilho(m, "Erro");
    e.Descricao = TextoFilho(m, "Status");
    e.Correcao.clear();
  }
}

// Stores every direct child of that name and returns how many there were, so the callers can treat
// zero as a missing answer. Raiz must not be null. The RPS number comes from IdentificacaoNfse, or
// from IdentificacaoRps when the first is empty. With no number, a null note is passed on and the
// XML is still handed over for storage.
int TNFSeProviderGeisWeb::GuardarNotas(TXmlNode* Raiz, const char* Elemento) {
  auto& notas = Componente().NotasFiscais();
  int n = 0;
  for (TXmlNode* e : Raiz->Childrens().FindAllAnyNs(Elemento)) {
    std::string rps = TextoFilho(e->Childrens().FindAnyNs("IdentificacaoNfse"), "NumeroRps");
    if (rps.empty()) rps = TextoFilho(e->Childrens().FindAnyNs("IdentificacaoRps"), "NumeroRps");
    GravarArquivoNota(GuardarXmlNotaRetornada(rps.empty() ? nullptr : notas.FindByRps(rps), e->OuterXml()));
    ++n;
  }
  return n;
}

// Response describes a single note, so with several in the reply its fields end up with the values
// of the last one, while each identified note is stored separately. A reply without notes adds
// X203 to any messages already collected.
void TNFSeProviderGeisWeb::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "", "Msg");
    const auto notas = raiz->Childrens().FindAllAnyNs("Nfse");
    if (notas.empty()) return proprio::ErroMotor(Response, "X203");
    auto& lista = Componente().NotasFiscais();
    for (TXmlNode* n : notas) {
      Response.Data = DataGw(TextoFilho(n, "DataLancamento"));
      Response.Link = LinkGw(TextoFilho(n, "LinkConsulta"));
      TXmlNode* id = n->Childrens().FindAnyNs("IdentificacaoNfse");
      // A note without identification has no number to store it under; its date and link have
      // already been put in Response by this point.
      if (!id) continue;
      Response.NumeroNota = TextoFilho(id, "NumeroNfse");
      Response.CodigoVerificacao = TextoFilho(id, "CodigoVerificacao");
      const std::string rps = TextoFilho(id, "NumeroRps");
      auto& nota = GuardarXmlNotaRetornada(rps.empty() ? nullptr : lista.FindByRps(rps), n->OuterXml());
      // Number and verification code are set before the file is written, so that GravarArquivoNota
      // works on a note that already has them.
      nota.NFSe().Numero = Response.NumeroNota;
      nota.NFSe().CodigoVerificacao = Response.CodigoVerificacao;
      GravarArquivoNota(nota);
    }
  });
}

void TNFSeProviderGeisWeb::LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "", "Msg");
    // The batch query returns its notes in "Rps" elements, unlike the other replies, which use
    // "Nfse".
    if (GuardarNotas(raiz, "Rps") == 0) proprio::ErroMotor(Response, "X208");
  });
}

void TNFSeProviderGeisWeb::LerRespostaConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "", "Msg");
    if (GuardarNotas(raiz, "Nfse") == 0) proprio::ErroMotor(Response, "X203");
  });
}

void TNFSeProviderGeisWeb::LerRespostaConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "", "Msg");
    Response.NumeroNota = TextoFilho(raiz, "NumeroNfse");
    Response.Link = TextoFilho(raiz, "Link");
    // A missing link becomes an error only when the service sent no message, so its own
    // explanation is not followed by a generic one. The description names the reply's root
    // element.
    if (Response.Erros.Count() == 0 && Response.Link.empty()) {
      auto& e = Response.Erros.New();
      e.Codigo = "X999";
      e.Descricao = raiz->LocalName() + " sem o elemento Link";
    }
  });
}

void TNFSeProviderGeisWeb::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "", "Msg");
    Response.NumeroLote = TextoFilho(raiz, "NumeroLote");
    // The reply to a cancellation is expected to bring the note back, and its XML is stored again;
    // a reply without one is reported as X203.
    if (GuardarNotas(raiz, "Nfse") == 0) proprio::ErroMotor(Response, "X203");
  });
}

// ---- Client -----------------------------------------------------------------------------------------------

std::string TNFSeXWebserviceGeisWeb::Urn() const {
  const auto& p = FPDFeOwner.Provider();
  const std::string alias = p ? p->ConfigGeral().Params().ValorParametro("AliasCidade") : std::string();
  const bool producao = FPConfiguracoes.WebServices().AmbienteCodigo() == 1;
  const std::string& e = kEnderecoGeisWeb;
  return "urn:" + e.substr(e.find("//") + 2) + "/" + (producao ? "producao/" + alias : std::string("homologacao/modelo")) +
         "/webservice/GeisWebServiceImpl.php";
}

std::string TNFSeXWebserviceGeisWeb::Chamar(const std::string& Operacao, const std::string& Msg) {
  // Keeps the message as it was before escaping.
  FPMsgOrig = Msg;
  // The string parameter is escaped whole, "&" included: an entity of the message would otherwise reach the
  // service as a bare "&".
  const std::string corpo = "<geis:" + Operacao +
                            " soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><" + Operacao +
                            " xsi:type=\"xsd:string\">" + dfeAuxiliar::EscaparXML(Msg) + "</" + Operacao + "></geis:" +
                            Operacao + ">";
  // The same value goes into the SOAP action and the "geis" prefix, so it is computed once and the
  // two cannot differ. For EnviaLoteRps the action ends in "#EnviaLoteRps" and the reply is looked
  // for under "EnviaLoteRpsResposta".
  const std::string urn = Urn();
  return Executar(urn + "#" + Operacao, corpo, {Operacao + "Resposta", Operacao + "Resposta"},
                  {"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"",
                   "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"", "xmlns:geis=\"" + urn + "\""});
}

// The operation name passed here and in the four methods below equals the root element of the
// message the provider built, so the two must change together. The header argument is unused.
std::string TNFSeXWebserviceGeisWeb::RecepcionarSincrono(const std::string&, const std::string& AMSG) {
  return Chamar("EnviaLoteRps", AMSG);
}
std::string TNFSeXWebserviceGeisWeb::ConsultarLote(const std::string&, const std::string& AMSG) {
  return Chamar("ConsultaLoteRps", AMSG);
}
std::string TNFSeXWebserviceGeisWeb::ConsultarNFSe(const std::string&, const std::string& AMSG) {
  return Chamar("ConsultaNfse", AMSG);
}
std::string TNFSeXWebserviceGeisWeb::ConsultarLinkNFSe(const std::string&, const std::string& AMSG) {
  return Chamar("GeraPDFNFSe", AMSG);
}
std::string TNFSeXWebserviceGeisWeb::Cancelar(const std::string&, const std::string& AMSG) {
  return Chamar("CancelaNfse", AMSG);
}

// Turns the escaped reply into XML that can be parsed. Entities are decoded first, because the
// tags are not visible to the whitespace cleanup until then. Decoding also leaves a bare "&" in
// values such as "x?a=1&b=2", which a parser rejects, so each "&" is escaped again at the end. An
// "&amp;" that survived decoding becomes "&amp;amp;" and is parsed as "&amp;", the case LinkGw
// resolves.
std::string TNFSeXWebserviceGeisWeb::TratarXmlRetornado(const std::string& aXML) {
  std::string r = unidades::DecodificarEntidades(TNFSeXWebserviceSoap11::TratarXmlRetornado(aXML));
  r = XmlBase::RemoverEspacosEntreTags(r);
  r = XmlBase::RemoverCaracteresDesnecessarios(r);
  qv::text::TrocaTodos(r, "&", "&amp;");
  return std::string(qv::text::Apara(r));
}

}  // namespace nfse::provider
