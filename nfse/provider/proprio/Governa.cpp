/*
 * Turns a TNFSe into the tcRps document and back, and builds and reads the SOAP messages that
 * emit, query and cancel notes. Constant tables pair each tag with a small function: the writer
 * walks some of them to fill tcInfRps, the reader walks others to fill the note and then works out
 * the totals. On emission AjustarRpsParaLote reduces a document to a plain tcRps,
 * EmbrulharPedidoEmite puts Cabecalho before the batch, and Chamar sends it; the LerResposta
 * methods read the answer. The provider's DefinirPadroes must run before any request, as Cabecalho
 * uses the file version it stores.
 */
#include "nfse/provider/proprio/Governa.h"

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

// What the function of each writing table entry receives. Both members are references, so a NotaGv
// must not outlive the provider and the note it was built from. The provider is here because
// tsVrsImp comes from the configuration and not from the note.
struct NotaGv {
  INFSeXProvider& p;
  const TNFSe& n;
};

Variant TextoGv(std::string s) { return Variant(std::move(s)); }
// A date of zero or below counts as not set and gives empty text instead of a formatted zero day.
// With "yyyymmdd", 15 March 2024 gives "20240315".
std::string DataGv(dfe::TDateTime d, const char* f) { return d <= 0 ? std::string() : dfe::FormatDateTime(f, d); }
// This text does double duty: it is the value of tsRegRec and, when empty, it makes GerarXml take
// the layout without a regime.
std::string RegRecGv(const NotaGv& c) { return NFSeXConversao::RegRecToStr(c.n.RegRec); }

// The lambda captures nothing, so Expr can reach only c and names at namespace scope. A comma in
// Expr must sit inside parentheses, or the preprocessor takes what follows as a further argument.
#define QV_GV_TEXTO(Tag, Min, Max, Expr) {Tag, tcStr, Min, Max, 1, [](const NotaGv& c) { return TextoGv(Expr); }}
// Campo is pasted after Servico.Valores, so it has to name a member there; a free expression needs
// an entry written out in full, as tsPerAlq has.
#define QV_GV_VALOR(Tag, Max, Campo) {Tag, tcDe2, 1, Max, 1, [](const NotaGv& c) { return Variant(c.n.Servico.Valores.Campo); }}

// Elements written for every RPS, ahead of the part that depends on the regime.
constexpr TElemento<NotaGv> kInicioGv[] = {
    {"tsNumRps", tcStr, 1, 10, 1, [](const NotaGv& c) { return TextoGv(c.n.IdentificacaoRps.Numero); }, "Número do RPS"},
    QV_GV_TEXTO("tsCodVer", 1, 10, c.n.CodigoVerificacao),
    QV_GV_TEXTO("tsVrsImp", 1, 1, c.p.ConfigGeral().Params().ValorParametro("VersaoImpressao")),
    QV_GV_TEXTO("tsNumDocTmd", 11, 14, c.n.Tomador.IdentificacaoTomador.CpfCnpj),
    QV_GV_TEXTO("tsInsEstTmd", 1, 20, c.n.Tomador.IdentificacaoTomador.InscricaoEstadual),
    QV_GV_TEXTO("tsTlfTmd", 1, 11, c.n.Tomador.Contato.Telefone),
    QV_GV_TEXTO("tsInsMunTmd", 1, 20, c.n.Tomador.IdentificacaoTomador.InscricaoMunicipal),
    QV_GV_TEXTO("tsNomTmd", 5, 100, c.n.Tomador.RazaoSocial),
    QV_GV_TEXTO("tsDesEndTmd", 5, 100, c.n.Tomador.Endereco.Endereco),
    QV_GV_TEXTO("tsNomBaiTmd", 1, 60, c.n.Tomador.Endereco.Bairro),
    QV_GV_TEXTO("tsNomCidTmd", 1, 60, c.n.Tomador.Endereco.xMunicipio),
    QV_GV_TEXTO("tsCodEstTmd", 2, 2, c.n.Tomador.Endereco.UF),
    QV_GV_TEXTO("tsCEPTmd", 8, 8, c.n.Tomador.Endereco.CEP),
    QV_GV_TEXTO("tsEmlTmd", 1, 50, c.n.Tomador.Contato.Email),
    QV_GV_TEXTO("tsCodAti", 4, 10, c.n.Servico.CodigoTributacaoMunicipio),
    {"tsPerAlq", tcDe2, 1, 15, 1, [](const NotaGv& c) { return Variant(c.n.Servico.Valores.Aliquota); }},
};
constexpr TElemento<NotaGv> kRecolhimentoGv[] = {
    QV_GV_TEXTO("tsRegRec", 1, 2, RegRecGv(c)),
    QV_GV_TEXTO("tsFrmRec", 1, 2, NFSeXConversao::FrmRecToStr(c.n.FrmRec)),
};
// Holds the same three values as kDatas100Gv, but with month and year first, under the names
// tsMesCmp and tsAnoCmp; the other table puts the issue date first and uses tsAnoCpt and tsMesCpt.
// GerarXml writes at most one of the two.
constexpr TElemento<NotaGv> kDatas101Gv[] = {
    QV_GV_TEXTO("tsMesCmp", 1, 4, DataGv(c.n.Competencia, "mm")),
    QV_GV_TEXTO("tsAnoCmp", 1, 4, DataGv(c.n.Competencia, "yyyy")),
    QV_GV_TEXTO("tsDatEmsRps", 8, 8, DataGv(c.n.DataEmissao, "yyyymmdd")),
};
constexpr TElemento<NotaGv> kDatas100Gv[] = {
    QV_GV_TEXTO("tsDatEmsRps", 8, 8, DataGv(c.n.DataEmissao, "yyyymmdd")),
    QV_GV_TEXTO("tsAnoCpt", 1, 4, DataGv(c.n.Competencia, "yyyy")),
    QV_GV_TEXTO("tsMesCpt", 1, 4, DataGv(c.n.Competencia, "mm")),
};
// Stands in for kRecolhimentoGv and the date tables when the note has no regime; kLocalGv is then
// left out too. tsFrmTrb is a constant here, and the note supplies just tsTipRec.
constexpr TElemento<NotaGv> kSemRegimeGv[] = {
    QV_GV_TEXTO("tsFrmTrb", 1, 2, std::string("11")),
    QV_GV_TEXTO("tsTipRec", 1, 1, c.n.TipoRecolhimento),
};
constexpr TElemento<NotaGv> kValoresGv[] = {
    QV_GV_VALOR("tsVlrRep", 16, ValorRepasse),      QV_GV_VALOR("tsVlrDed", 16, ValorDeducoes),
    QV_GV_VALOR("tsVlrDsc", 16, DescontoCondicionado), QV_GV_VALOR("tsVlrPIS", 16, ValorPis),
    QV_GV_VALOR("tsVlrCOFINS", 16, ValorCofins),    QV_GV_VALOR("tsVlrINSS", 16, ValorInss),
    QV_GV_VALOR("tsVlrIR", 16, ValorIr),            QV_GV_VALOR("tsVlrCSLL", 16, ValorCsll),
    QV_GV_VALOR("tsVlrOtrRtn", 16, valorOutrasRetencoes),
};
// State and municipality fall back on the taker's address separately. With UFPrestacao empty and a
// taker in "SP", tsEstServ becomes "SP", whatever CodigoMunicipio holds.
constexpr TElemento<NotaGv> kLocalGv[] = {
    QV_GV_TEXTO("tsEstServ", 2, 2, c.n.Servico.UFPrestacao.empty() ? c.n.Tomador.Endereco.UF : c.n.Servico.UFPrestacao),
    QV_GV_TEXTO("tsMunSvc", 1, 7,
                c.n.Servico.CodigoMunicipio.empty() ? c.n.Tomador.Endereco.CodigoMunicipio : c.n.Servico.CodigoMunicipio),
    QV_GV_TEXTO("tsDesOtrRtn", 1, 1000, c.n.Servico.Valores.DescricaoOutrasRetencoes),
};
constexpr TElemento<NotaGv> kObsGv[] = {QV_GV_TEXTO("tsObs", 1, 1000, c.n.OutrasInformacoes)};
#undef QV_GV_TEXTO
#undef QV_GV_VALOR

using proprio::MoedaDecimal;
// Tries three forms in turn. Eight digits are cut into year, month and day, so "20240315" gives 15
// March 2024 at midnight. Other text goes to DataHoraBr and, if that yields nothing above zero, to
// LerDataHora.
dfe::TDateTime DataLidaGv(const std::string& s) {
  if (s.size() == 8 && qv::text::TodosDigitos(s))
    return dfe::EncodeDateTime(qv::text::LeInteiro<int>(s.substr(0, 4)).value_or(0), qv::text::LeInteiro<int>(s.substr(4, 2)).value_or(0), qv::text::LeInteiro<int>(s.substr(6, 2)).value_or(0), 0, 0, 0);
  const auto d = proprio::DataHoraBr(s, {});
  if (d > 0) return d;
  try {
    return s.empty() ? 0 : XmlBase::LerDataHora(s);
  } catch (const std::exception&) {
    // A date that LerDataHora throws on becomes 0, the value DataGv treats as not set, so the rest
    // of the note still loads.
    return 0;
  }
}

// Expr works on the parameters n and s, which makes each entry an assignment from the element's
// text to the note. As the lambda captures nothing, fields that need reader state, such as the
// line-break mark, cannot be placed in these tables and are read in LerXmlRps and LerXmlNfse.
#define QV_GV_LE(Tag, Expr) {Tag, [](TNFSe& n, const std::string& s) { Expr; }}
// tsRegRec, tsFrmRec, tsObs and the items are absent because LerXmlRps has to convert or sum them.
constexpr TLeitura<TNFSe> kRpsLidoGv[] = {
    QV_GV_LE("tsNumRps", n.IdentificacaoRps.Numero = s),
    QV_GV_LE("tsCodVer", n.CodigoVerificacao = s),
    QV_GV_LE("tsNumDocTmd", n.Tomador.IdentificacaoTomador.CpfCnpj = s),
    QV_GV_LE("tsInsEstTmd", n.Tomador.IdentificacaoTomador.InscricaoEstadual = s),
    QV_GV_LE("tsInsMunTmd", n.Tomador.IdentificacaoTomador.InscricaoMunicipal = s),
    QV_GV_LE("tsNomTmd", n.Tomador.RazaoSocial = s),
    QV_GV_LE("tsDesEndTmd", n.Tomador.Endereco.Endereco = s),
    QV_GV_LE("tsNomBaiTmd", n.Tomador.Endereco.Bairro = s),
    QV_GV_LE("tsNomCidTmd", n.Tomador.Endereco.xMunicipio = s),
    QV_GV_LE("tsCodEstTmd", n.Tomador.Endereco.UF = s),
    QV_GV_LE("tsCEPTmd", n.Tomador.Endereco.CEP = s),
    QV_GV_LE("tsEmlTmd", n.Tomador.Contato.Email = s),
    QV_GV_LE("tsCodAti", n.Servico.CodigoTributacaoMunicipio = s),
    QV_GV_LE("tsPerAlq", n.Servico.Valores.Aliquota = proprio::NumeroDecimal(s)),
    QV_GV_LE("tsVlrRep", n.Servico.Valores.ValorRepasse = MoedaDecimal(s)),
    QV_GV_LE("tsVlrDed", n.Servico.Valores.ValorDeducoes = MoedaDecimal(s)),
    QV_GV_LE("tsVlrDsc", n.Servico.Valores.DescontoCondicionado = MoedaDecimal(s)),
    QV_GV_LE("tsVlrPIS", n.Servico.Valores.ValorPis = MoedaDecimal(s)),
    QV_GV_LE("tsVlrCOFINS", n.Servico.Valores.ValorCofins = MoedaDecimal(s)),
    QV_GV_LE("tsVlrINSS", n.Servico.Valores.ValorInss = MoedaDecimal(s)),
    QV_GV_LE("tsVlrIR", n.Servico.Valores.ValorIr = MoedaDecimal(s)),
    QV_GV_LE("tsVlrCSLL", n.Servico.Valores.ValorCsll = MoedaDecimal(s)),
    QV_GV_LE("tsVlrOtrRtn", n.Servico.Valores.valorOutrasRetencoes = MoedaDecimal(s)),
    QV_GV_LE("tsDesOtrRtn", n.Servico.Valores.DescricaoOutrasRetencoes = s),
    QV_GV_LE("tsEstServ", n.Servico.UFPrestacao = s),
    QV_GV_LE("tsMunSvc", n.Servico.CodigoMunicipio = s),
    QV_GV_LE("tsDatEmsRps", n.DataEmissao = DataLidaGv(s)),
    QV_GV_LE("tsTipRec", n.TipoRecolhimento = s),
};
// The NFS-e uses its own tags, without the "ts" prefix of the RPS. One date fills both DataEmissao
// and Competencia, and CodAti goes to CodigoCnae, while tsCodAti of the RPS goes to
// CodigoTributacaoMunicipio.
constexpr TLeitura<TNFSe> kNfseLidaGv[] = {
    QV_GV_LE("NumNot", n.Numero = s),
    QV_GV_LE("CodVer", n.CodigoVerificacao = s),
    QV_GV_LE("DtemiNfse", n.DataEmissao = n.Competencia = DataLidaGv(s)),
    QV_GV_LE("TipRec", n.TipoRecolhimento = s),
    QV_GV_LE("NumRps", n.IdentificacaoRps.Numero = s),
    QV_GV_LE("RzSocialPr", n.Prestador.RazaoSocial = s),
    QV_GV_LE("CNPJPr", n.Prestador.IdentificacaoPrestador.CpfCnpj = s),
    QV_GV_LE("IEPr", n.Prestador.IdentificacaoPrestador.InscricaoEstadual = s),
    QV_GV_LE("CodCadBic", n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = s),
    QV_GV_LE("EndLogradouroPr", n.Prestador.Endereco.Endereco = s),
    QV_GV_LE("EndNumeroPr", n.Prestador.Endereco.Numero = s),
    QV_GV_LE("EndBairroPr", n.Prestador.Endereco.Bairro = s),
    QV_GV_LE("EndComplPr", n.Prestador.Endereco.Complemento = s),
    QV_GV_LE("EndCidadePr", n.Prestador.Endereco.xMunicipio = s),
    QV_GV_LE("EndCEPPr", n.Prestador.Endereco.CEP = s),
    QV_GV_LE("EndUFPr", n.Prestador.Endereco.UF = s),
    QV_GV_LE("NomTmd", n.Tomador.RazaoSocial = s),
    QV_GV_LE("NumDocTmd", n.Tomador.IdentificacaoTomador.CpfCnpj = s),
    QV_GV_LE("InscricaoEstadual", n.Tomador.IdentificacaoTomador.InscricaoEstadual = s),
    QV_GV_LE("DesEndTmd", n.Tomador.Endereco.Endereco = s),
    QV_GV_LE("NomBaiTmd", n.Tomador.Endereco.Bairro = s),
    QV_GV_LE("NomCidTmd", n.Tomador.Endereco.xMunicipio = s),
    QV_GV_LE("CEPTmd", n.Tomador.Endereco.CEP = s),
    QV_GV_LE("CodEstTmd", n.Tomador.Endereco.UF = s),
    QV_GV_LE("CodAti", n.Servico.CodigoCnae = s),
    QV_GV_LE("VlrUnt", n.Servico.Valores.ValorServicos = MoedaDecimal(s)),
    QV_GV_LE("VlrPIS", n.Servico.Valores.ValorPis = MoedaDecimal(s)),
    QV_GV_LE("VlrCofins", n.Servico.Valores.ValorCofins = MoedaDecimal(s)),
    QV_GV_LE("VlrINSS", n.Servico.Valores.ValorInss = MoedaDecimal(s)),
    QV_GV_LE("VlrIR", n.Servico.Valores.ValorIr = MoedaDecimal(s)),
};
#undef QV_GV_LE

}  // namespace

// Builds tcRps around a single tcInfRps, which takes the table elements first and tcItensRps last.
// The result is true whatever the data, so a caller has to look at ListaDeAlertas to learn of too
// many items.
bool TNFSeW_Governa::GerarXml() {
  DefinirPadroes();
  // Alerts and document are cleared so that a second run of the same writer does not carry over
  // results of the first.
  ListaDeAlertas.clear();
  // Has to be set before the first field is written, because the rate and the amounts go out with
  // a decimal comma, as in "2,50".
  Opcoes().DecimalChar = ',';
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  Document().Clear();
  const NotaGv c{FpAOwner, NFSe};
  auto raiz = CriarElemento("tcRps");
  if (const std::string& ns = FpAOwner.ConfigMsgDados().XmlRps.xmlns; !ns.empty()) raiz->SetNamespace(ns);
  auto inf = CriarElemento("tcInfRps");
  EscreverElementos<NotaGv>(*this, *inf, "#1", kInicioGv, c);
  // Decided once and used at two places, before and after the values, so that both ends of the
  // document follow the same layout.
  const bool regime = !RegRecGv(c).empty();
  if (regime) {
    EscreverElementos<NotaGv>(*this, *inf, "#1", kRecolhimentoGv, c);
    const auto versao = FpAOwner.ConfigGeral().Versao;
    // A version other than these two gets none of the date elements.
    if (versao == ve101) EscreverElementos<NotaGv>(*this, *inf, "#1", kDatas101Gv, c);
    else if (versao == ve100) EscreverElementos<NotaGv>(*this, *inf, "#1", kDatas100Gv, c);
  } else {
    EscreverElementos<NotaGv>(*this, *inf, "#1", kSemRegimeGv, c);
  }
  EscreverElementos<NotaGv>(*this, *inf, "#1", kValoresGv, c);
  if (regime) EscreverElementos<NotaGv>(*this, *inf, "#1", kLocalGv, c);
  EscreverElementos<NotaGv>(*this, *inf, "#1", kObsGv, c);
  // The element is appended even when the note has no items, and is then empty.
  auto itens = CriarElemento("tcItensRps");
  const auto& lista = NFSe.Servico.ItemServico;
  for (int i = 0; i < lista.Count(); ++i) {
    auto item = CriarElemento("tcItemRps");
    // Numbering starts at 1 while the list starts at 0, so three items become 1, 2 and 3.
    // AdicionarCampo may give back no node, hence the test before each AppendChild.
    if (auto no = AdicionarCampo(tcInt, "#1", "tsSeqItem", 1, 2, 1, Variant(i + 1))) item->AppendChild(std::move(no));
    if (auto no = AdicionarCampo(tcStr, "#1", "tsDesSvc", 1, 100, 1, Variant(lista[i].Descricao))) item->AppendChild(std::move(no));
    if (auto no = AdicionarCampo(tcDe2, "#1", "tsVlrUnt", 1, 16, 1, Variant(lista[i].ValorUnitario))) item->AppendChild(std::move(no));
    itens->AppendChild(std::move(item));
  }
  // The limit only raises an alert: with 21 items, all 21 are still in the document.
  if (lista.Count() > 20)
    AdicionarAlerta("#54", "tcItemRps", "", "Número de ocorrências maior que o máximo permitido - Máximo 20");
  // Ownership moves outwards from here, from tcItensRps to tcInfRps, tcRps and the document. Each
  // local pointer is empty after its move, so a new child must be added before its parent is
  // handed over.
  inf->AppendChild(std::move(itens));
  raiz->AppendChild(std::move(inf));
  Document().SetRoot(std::move(raiz));
  return true;
}

// Loads Arquivo, decides which of the two formats it holds and gives the root to the matching
// method. Empty text, or a document without a root, ends in an EDFeException.
bool TNFSeR_Governa::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  // Trimmed before loading, because an XML declaration is valid only at the very start of the
  // text.
  Arquivo = std::string(qv::text::Apara(Arquivo));
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  // The format is chosen by a plain text search and not from the tree: "tcRps" found anywhere
  // means an RPS, and everything else is read as an NFS-e.
  tpXML = Arquivo.find("tcRps") != std::string::npos ? txmlRPS : txmlNFSe;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  // The nodes belong to Document, so this comes after the values have been copied into the note;
  // no TXmlNode pointer may be kept beyond it.
  Document().Clear();
  return r;
}

// Accepts tcRps as the root or as its direct child, and also tcInfRps directly below another root.
// Without tcInfRps it returns true and leaves the note as it was.
bool TNFSeR_Governa::LerXmlRps(TXmlNode* Raiz) {
  TXmlNode* rps = Raiz->LocalName() == "tcRps" ? Raiz : Raiz->Childrens().FindAnyNs("tcRps");
  TXmlNode* inf = (rps ? rps : Raiz)->Childrens().FindAnyNs("tcInfRps");
  if (!inf) return true;
  auto& n = NFSe;
  auto& v = n.Servico.Valores;
  LerElementos<TNFSe>(inf, kRpsLidoGv, n);
  // Depends on the table having been read just before, as the five federal amounts come from
  // there.
  v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
  bool ok = false;
  n.RegRec = NFSeXConversao::StrToRegRec(ok, TextoFilho(inf, "tsRegRec"));
  n.FrmRec = NFSeXConversao::StrToFrmRec(ok, TextoFilho(inf, "tsFrmRec"));
  // Turns the configured line-break mark back into a real CR LF; the item descriptions below get
  // the same treatment.
  n.OutrasInformacoes = abrasf::TrocarSemCaixa(TextoFilho(inf, "tsObs"), FpQuebradeLinha, "\r\n");
  if (TXmlNode* itens = inf->Childrens().FindAnyNs("tcItensRps")) {
    Currency soma;
    for (TXmlNode* e : itens->Childrens().FindAllAnyNs("tcItemRps")) {
      // New appends to the list, so reading into a note that already has items adds to them
      // instead of replacing them.
      auto& i = n.Servico.ItemServico.New();
      i.Descricao = abrasf::TrocarSemCaixa(TextoFilho(e, "tsDesSvc"), FpQuebradeLinha, "\r\n");
      i.ValorUnitario = MoedaDecimal(TextoFilho(e, "tsVlrUnt"));
      // No quantity is read from an RPS item, so one unit is assumed and the item's total equals
      // its unit price.
      i.Quantidade = 1;
      i.ValorTotal = i.ValorUnitario;
      soma = soma + i.ValorTotal;
    }
    // The service total is the sum of the items. Two items of 100.00 and 50.00 at a rate of 5 give
    // ValorServicos 150.00 and ValorIss 150.00 * 5 / 100 = 7.50. ValorLiquidoNfse gets its final
    // value further down.
    v.ValorServicos = v.ValorLiquidoNfse = v.BaseCalculo = soma;
    v.ValorIss = Currency::FromDouble(v.Aliquota / 100 * v.BaseCalculo.ToDouble());
  }
  // Must follow the calculation of ValorIss, which it copies, and precede the net value, which
  // subtracts ValorIssRetido. With any other FrmRec the tax does not lower the net value through
  // this step.
  if (n.FrmRec == frmRetidoNaFonte) {
    v.IssRetido = stRetencao;
    v.ValorIssRetido = v.ValorIss;
  }
  // Continuing with 150.00 of services and 7.50 of ISS withheld, and with no discount or other
  // withholding, the net value is 142.50. The total on the next line leaves withholdings out and
  // stays at 150.00.
  v.ValorLiquidoNfse = v.ValorServicos - v.DescontoCondicionado - v.RetencoesFederais - v.valorOutrasRetencoes - v.ValorIssRetido;
  v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado;
  return true;
}

// Looks for Nfse as the root or as its direct child. If there is none, it returns true with
// nothing filled in.
bool TNFSeR_Governa::LerXmlNfse(TXmlNode* Raiz) {
  TXmlNode* nfse = Raiz->LocalName() == "Nfse" ? Raiz : Raiz->Childrens().FindAnyNs("Nfse");
  if (!nfse) return true;
  auto& n = NFSe;
  auto& v = n.Servico.Valores;
  // Must come before the sums below, which use the amounts this table stores.
  LerElementos<TNFSe>(nfse, kNfseLidaGv, n);
  n.OutrasInformacoes = abrasf::TrocarSemCaixa(TextoFilho(nfse, "Obs"), FpQuebradeLinha, "\r\n");
  n.Servico.Discriminacao = abrasf::TrocarSemCaixa(TextoFilho(nfse, "DesSvc"), FpQuebradeLinha, "\r\n");
  n.Servico.Descricao = abrasf::TrocarSemCaixa(TextoFilho(nfse, "DescricaoServ"), FpQuebradeLinha, "\r\n");
  v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
  v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
  v.ValorLiquidoNfse = Currency();
  for (TXmlNode* e : nfse->Childrens().FindAllAnyNs("ItemNfse")) {
    auto& i = n.Servico.ItemServico.New();
    i.Descricao = abrasf::TrocarSemCaixa(TextoFilho(e, "DesSvc"), FpQuebradeLinha, "\r\n");
    i.Quantidade = proprio::NumeroDecimal(TextoFilho(e, "QdeSvc"));
    i.ValorUnitario = MoedaDecimal(TextoFilho(e, "VlrUnt"));
    // Unlike the RPS, the NFS-e gives a quantity per item: 3 at 10.50 makes 31.50. The product is
    // taken in double and then converted to Currency.
    i.ValorTotal = Currency::FromDouble(i.Quantidade * i.ValorUnitario.ToDouble());
  }
  return true;
}

// ---- Provider ----------------------------------------------------------------------------------------------

void TNFSeProviderGoverna::DefinirPadroes() {
  // The base goes first so that the settings below have the last word over its defaults.
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.Identificador.clear();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = meLoteAssincrono;
  g.ConsultaLote = g.ConsultaNFSe = false;
  g.DetalharServico = true;
  g.Autenticacao().RequerCertificado = false;
  g.Autenticacao().RequerChaveAcesso = true;
  auto& s = g.ServicosDisponibilizados();
  // These three services match the three operations that TNFSeXWebserviceGoverna overrides:
  // sending a batch, querying by RPS and cancelling.
  s.EnviarLoteAssincrono = s.ConsultarRps = s.CancelarNfse = true;
  g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
  // Copied here for Cabecalho, so a changed parameter reaches the requests only when this method
  // runs again.
  FpVersaoArquivo = g.Params().ValorParametro("VersaoArquivo");
  AplicarNameSpaceMensagens(kNameSpaceGoverna);
  GetConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderGoverna::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_Governa>(*this, aNFSe);
}
std::unique_ptr<TNFSeRClass> TNFSeProviderGoverna::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_Governa>(*this, aNFSe);
}
std::unique_ptr<TNFSeXWebservice> TNFSeProviderGoverna::NovoClienteWebService(TMetodo aMetodo) {
  const std::string url = proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo());
  return std::make_unique<TNFSeXWebserviceGoverna>(Componente(), aMetodo, url, "POST", "text/xml");
}

// Writes the root tag anew around the inner XML, so any attribute on the root, such as the xmlns
// that GerarXml may set, does not enter the batch. A document without a root gives an empty tcRps.
std::string TNFSeProviderGoverna::AjustarRpsParaLote(const std::string& aXml) {
  dfe::TXmlDocument doc;
  doc.LoadFromXml(aXml);
  return "<tcRps>" + (doc.Root() ? doc.Root()->InnerXml() : std::string()) + "</tcRps>";
}

// Yields three sibling elements without a common parent, so the result is usable only inside a
// request element, where it comes first. The registration is reduced to its digits: "12.345-6"
// becomes "123456".
std::string TNFSeProviderGoverna::Cabecalho() {
  const auto& e = Configuracoes().Geral().Emitente;
  return PreencherModelo("<tsCodCadBic>%IM%</tsCodCadBic><tsVrsArq>%V%</tsVrsArq><tsChvAcs>%K%</tsChvAcs>",
                         {{"IM", qv::text::SoDigitos(e.InscMun)}, {"V", FpVersaoArquivo}, {"K", e.WSChaveAcesso}});
}

void TNFSeProviderGoverna::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  // Params.Xml is inserted as it stands, so it must already hold the finished tcRps elements.
  Response.ArquivoEnvio = "<tcLoteRps>" + Cabecalho() + Params.Xml + "</tcLoteRps>";
}

// Adds an error for each message whose flag is not "V"; a message with no flag counts too, and
// gets an empty code. With an empty AListTag, or a list that is not found, the messages are sought
// directly below Raiz. A null Raiz does nothing.
void TNFSeProviderGoverna::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                                const std::string& AListTag, const std::string& AMessageTag) {
  if (!Raiz) return;
  TXmlNode* lista = AListTag.empty() ? nullptr : Raiz->Childrens().FindAnyNs(AListTag);
  for (TXmlNode* m : (lista ? lista : Raiz)->Childrens().FindAllAnyNs(AMessageTag)) {
    const std::string flag = TextoFilho(m, "tsFlgEtt");
    if (flag == "V") continue;
    auto& e = Response.Erros.New();
    e.Codigo = flag;
    e.Descricao = TextoFilho(m, "tsDesOco");
    // When the message has no tsDesOco, its whole trimmed text serves as the description, so the
    // error is not left blank if the node has text.
    if (e.Descricao.empty()) e.Descricao = std::string(qv::text::Apara(m->Content()));
  }
}

// Collects the batch's validation messages first, then one result per RPS. A missing tcRetRps ends
// the reading with just those messages, while a tcRetRps without any tcInfRetRps adds error X203.
void TNFSeProviderGoverna::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "", "tcValidaLoteRps");
    TXmlNode* ret = raiz->Childrens().FindAnyNs("tcRetRps");
    if (!ret) return;
    const auto notas = ret->Childrens().FindAllAnyNs("tcInfRetRps");
    if (notas.empty()) return proprio::ErroMotor(Response, "X203");
    for (TXmlNode* n : notas) {
      const std::string flag = TextoFilho(n, "tsFlgRet");
      // Anything but "V", an absent flag included, records an error. The summary below is added
      // all the same, so a refused RPS shows up in both Erros and Resumos.
      if (flag != "V") {
        auto& e = Response.Erros.New();
        e.Codigo = flag;
        e.Descricao = TextoFilho(n, "tsDesOco");
        if (e.Descricao.empty()) e.Descricao = std::string(qv::text::Apara(n->Content()));
      }
      auto& r = Response.Resumos.New();
      // Resumos gets an entry per RPS, but the single fields on Response are overwritten on each
      // turn: after three RPS they hold the values of the third.
      r.NumeroRps = Response.NumeroRps = TextoFilho(n, "tsNumRps");
      r.NumeroNota = Response.NumeroNota = TextoFilho(n, "tsNumNot");
      r.CodigoVerificacao = Response.CodigoVerificacao = TextoFilho(n, "tsCodVer");
      r.Situacao = Response.Situacao = TextoFilho(n, "tsFlgRet");
      r.DescSituacao = Response.DescSituacao = TextoFilho(n, "tsDesOco");
    }
  });
}

// Both values are required. The first one missing records its own error code and returns before
// ArquivoEnvio is set.
void TNFSeProviderGoverna::MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  if (Response.NumeroRps.empty()) return proprio::ErroMotor(Response, "X102");
  if (Response.CodigoVerificacao.empty()) return proprio::ErroMotor(Response, "X117");
  // The request spells the tag tsNumRPS and the answer is read as tsNumRps. XML names are
  // case-sensitive, so the two spellings must not be merged.
  Response.ArquivoEnvio = "<tcConsultaRPS>" + Cabecalho() +
                          PreencherModelo("<tcInfConsultaRPS><tsNumRPS>%N%</tsNumRPS><tsCodVer>%C%</tsCodVer>"
                                          "</tcInfConsultaRPS>",
                                          {{"N", Response.NumeroRps}, {"C", Response.CodigoVerificacao}}) +
                          "</tcConsultaRPS>";
}

void TNFSeProviderGoverna::LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "", "tcValidaConsultaRPS");
    TXmlNode* ret = raiz->Childrens().FindAnyNs("tcRetConsultaRPS");
    TXmlNode* inf = ret ? ret->Childrens().FindAnyNs("tcInfRetConsultaRPS") : nullptr;
    // The general error is added only when the validation messages gave none, so a reason from the
    // service is not doubled. It names the root that did arrive, which helps to tell an unexpected
    // answer from an incomplete one.
    if (!inf) {
      if (Response.Erros.Count() == 0) {
        auto& e = Response.Erros.New();
        e.Codigo = "X999";
        e.Descricao = raiz->LocalName() + " sem o elemento tcInfRetConsultaRPS";
      }
      return;
    }
    Response.NumeroRps = TextoFilho(inf, "tsNumRps");
    Response.NumeroNota = TextoFilho(inf, "tsNumNot");
    Response.CodigoVerificacao = TextoFilho(inf, "tsCodVer");
    Response.Situacao = TextoFilho(inf, "tsFlgRet");
    Response.DescSituacao = TextoFilho(inf, "tsDesOco");
  });
}

void TNFSeProviderGoverna::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  // InfCancelamento is dereferenced at once, so it must be set before this method is called.
  // Number, verification code and reason are then checked in that order, and the first empty one
  // stops the request.
  const auto& inf = *Response.InfCancelamento;
  if (inf.NumeroNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  if (inf.CodVerificacao.empty()) return proprio::ErroMotor(Response, "X117");
  if (inf.MotCancelamento.empty()) return proprio::ErroMotor(Response, "X110");
  Response.ArquivoEnvio = "<tcLoteCancelamento>" + Cabecalho() +
                          PreencherModelo("<tcNotCan><tcInfNotCan><tsNumNot>%N%</tsNumNot><tsCodVer>%C%</tsCodVer>"
                                          "<tsDesMotCan>%M%</tsDesMotCan></tcInfNotCan></tcNotCan>",
                                          {{"N", inf.NumeroNFSe}, {"C", inf.CodVerificacao}, {"M", inf.MotCancelamento}}) +
                          "</tcLoteCancelamento>";
}

// Follows the same scheme as LerRespostaEmite: no tcRetNotCan leaves just the validation messages,
// an empty one gives X203, and the single fields on Response end with the last note's values.
void TNFSeProviderGoverna::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "", "tcValidaLoteCancelamento");
    TXmlNode* ret = raiz->Childrens().FindAnyNs("tcRetNotCan");
    if (!ret) return;
    const auto notas = ret->Childrens().FindAllAnyNs("tcInfRetNotCan");
    if (notas.empty()) return proprio::ErroMotor(Response, "X203");
    for (TXmlNode* n : notas) {
      auto& r = Response.Resumos.New();
      r.NumeroNota = Response.NumeroNota = TextoFilho(n, "tsNumNot");
      r.CodigoVerificacao = Response.CodigoVerificacao = TextoFilho(n, "tsCodVer");
      r.Situacao = Response.Situacao = TextoFilho(n, "tsFlgRet");
      r.DescSituacao = Response.DescSituacao = TextoFilho(n, "tsDesOco");
    }
  });
}

// ---- Client -----------------------------------------------------------------------------------------------

std::string TNFSeXWebserviceGoverna::Chamar(const std::string& Operacao, const std::string& Retorno,
                                               const std::string& Msg) {
  // Stored before the escaping below, so FPMsgOrig holds the message as readable XML.
  FPMsgOrig = Msg;
  // The string parameter is escaped whole, "&" included, so a value's entity stays an entity at the service.
  const std::string corpo = "<tem:" + Operacao + "><tem:pArquivoXML>" + dfeAuxiliar::EscaparXML(Msg) +
                            "</tem:pArquivoXML></tem:" + Operacao + ">";
  // The SOAP action is the namespace and the operation joined with nothing between them. The list
  // names the elements expected around the answer: for RecepcionarLoteRps,
  // RecepcionarLoteRpsResult and then tcRetornoLoteRps. The last argument declares the tem prefix,
  // without which the body would not be well-formed under XML namespaces.
  return Executar(std::string(kNameSpaceGoverna) + Operacao, corpo, {Operacao + "Result", Retorno},
                  {std::string("xmlns:tem=\"") + kNameSpaceGoverna + "\""});
}

// The header parameter goes unused here and in the two methods below, because the issuer's
// identification already travels inside the message.
std::string TNFSeXWebserviceGoverna::Recepcionar(const std::string&, const std::string& AMSG) {
  return Chamar("RecepcionarLoteRps", "tcRetornoLoteRps", AMSG);
}
std::string TNFSeXWebserviceGoverna::ConsultarNFSePorRps(const std::string&, const std::string& AMSG) {
  return Chamar("RecepcionarConsultaRPS", "tcRetornoConsultaRPS", AMSG);
}
std::string TNFSeXWebserviceGoverna::Cancelar(const std::string&, const std::string& AMSG) {
  return Chamar("RecepcionarLoteNotasCanceladas", "tcRetornoLoteCancelamento", AMSG);
}

std::string TNFSeXWebserviceGoverna::TratarXmlRetornado(const std::string& aXML) {
  // The base handles the answer first, and the entities are decoded afterwards. This turns XML
  // that came as escaped text into real elements, which the LerResposta methods can then search by
  // name.
  return unidades::DecodificarEntidades(TNFSeXWebserviceSoap11::TratarXmlRetornado(aXML));
}

}  // namespace nfse::provider
