/*
 * Turns a service note into a flat NOTA document, reads such documents back and exchanges them
 * with the system through one SOAP operation. Element tables drive the writer; the provider then
 * wraps the notes, or the identifiers of a query, in an NFSE envelope, and the client sends that
 * text escaped under an operation code. The client unescapes the reply before the provider looks
 * in it for Mensagem, which holds a protocol, INCONSISTENCIA texts or returned notes. Sending a
 * lot yields a protocol only, so the notes themselves arrive through the later queries, which need
 * the lot number.
 */
#include "nfse/provider/proprio/AssessorPublico.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <cstdlib>

namespace nfse::provider {

namespace assessor_layout {

using enum XmlBase::TTipoCampo;
using dfe::TXmlNode;
using dfe::Variant;
using proprio::EscreverElementos;
using proprio::EscreverGrupo;
using proprio::FilhoExato;
using proprio::NumeroDecimal;
using proprio::PreencherModelo;
using proprio::TElemento;
using proprio::TextoFilho;
using qv::data::Currency;

// Context handed to the getters of kApNota. It holds a reference and owns nothing, so it must not
// outlive the note being written.
struct NotaAp {
  const TNFSe& n;
};
// The same kind of context for one service line, used with kApServico; GerarXml makes one per
// item, for the duration of a single EscreverGrupo call.
struct ItemAp {
  const TItemServicoCollectionItem& i;
};
Variant ApTx(std::string s) { return Variant(std::move(s)); }
// Tells whether the service counts as done outside the municipality, by comparing the two codes as
// text: "3550308" against the number 3550308 is equal and gives LOCAL "D", while "3550308" against
// 3304557 differs and gives "F". The same test is the condition of UFFORA and MUNICIPIOFORA, so
// these three elements stay consistent with each other.
bool ApFora(const NotaAp& c) { return c.n.Servico.CodigoMunicipio != std::to_string(c.n.Servico.MunicipioIncidencia); }

// An amount of the note's Valores with two decimals. The lambdas of these macros capture nothing,
// which lets them sit as plain functions in a constexpr table.
#define QV_AP_V(Tag, Campo) {Tag, tcDe2, 1, 15, 1, [](const NotaAp& c) { return Variant(c.n.Servico.Valores.Campo); }}
// A withholding flag: its value is the constant "S", and the last function makes it depend on the
// amount being above zero. With ValorPis at 6.50 the condition of RETPIS holds; at 0 it does not.
// There is no "N" form.
#define QV_AP_RET(Tag, Campo) {Tag, tcStr, 1, 1, 1, [](const NotaAp&) { return ApTx("S"); }, "", nullptr, [](const NotaAp& c) { return c.n.Servico.Valores.Campo > 0; }}
// A text of the customer. Expr is pasted into a lambda where t already names the Tomador, so the
// table entries can only be written in terms of t or c.
#define QV_AP_T(Tag, Max, Expr) {Tag, tcStr, 1, Max, 1, [](const NotaAp& c) { const auto& t = c.n.Tomador; return ApTx(Expr); }}
// Element table of the RPS. IMPOSTO is filled from valorOutrasRetencoes, and LerXmlRps puts it
// back there, whereas LerXmlNfse takes the IMPOSTO of a returned note as ValorIss; the same tag
// therefore has two readings, and a change here has to be matched in the RPS reader only.
// DENTROPAIS is a constant, and DATAVENCIMENTO is the entry with a minimum occurrence of 0.
constexpr TElemento<NotaAp> kApNota[] = {
    {"LOTE", tcStr, 1, 15, 1, [](const NotaAp& c) { return ApTx(c.n.NumeroLote); }},
    {"SEQUENCIA", tcStr, 1, 15, 1, [](const NotaAp& c) { return ApTx(c.n.IdentificacaoRps.Numero); }},
    {"DATAEMISSAO", tcStr, 1, 10, 1, [](const NotaAp& c) { return ApTx(dfe::FormatDateTime("dd/mm/yyyy", c.n.DataEmissao)); }},
    {"HORAEMISSAO", tcHor, 1, 10, 1, [](const NotaAp& c) { return dfe::Data(c.n.DataEmissao); }},
    {"LOCAL", tcStr, 1, 1, 1, [](const NotaAp& c) { return ApTx(ApFora(c) ? "F" : "D"); }},
    {"UFFORA", tcStr, 1, 2, 1, [](const NotaAp& c) { return ApTx(c.n.Servico.UFPrestacao); }, "", nullptr, ApFora},
    {"MUNICIPIOFORA", tcStr, 1, 7, 1, [](const NotaAp& c) { return ApTx(std::to_string(c.n.Servico.MunicipioIncidencia)); },
     "", nullptr, ApFora},
    {"SITUACAO", tcInt, 1, 4, 1, [](const NotaAp& c) { return Variant(c.n.Situacao); }},
    {"RETIDO", tcStr, 1, 1, 1, [](const NotaAp& c) { return ApTx(c.n.Servico.Valores.IssRetido == stRetencao ? "S" : "N"); }},
    {"ATIVIDADE", tcStr, 1, 10, 1, [](const NotaAp& c) { return ApTx(c.n.Servico.CodigoCnae); }},
    {"ALIQUOTAAPLICADA", tcDe2, 1, 5, 1, [](const NotaAp& c) { return Variant(c.n.Servico.Valores.Aliquota); }},
    QV_AP_V("DEDUCAO", ValorDeducoes),
    QV_AP_V("IMPOSTO", valorOutrasRetencoes),
    QV_AP_V("RETENCAO", ValorIssRetido),
    {"OBSERVACAO", tcStr, 1, 1000, 1, [](const NotaAp& c) { return ApTx(c.n.Servico.Discriminacao); }},
    QV_AP_T("CPFCNPJ", 14, t.IdentificacaoTomador.CpfCnpj),
    QV_AP_T("RGIE", 14, t.IdentificacaoTomador.InscricaoEstadual),
    QV_AP_T("NOMERAZAO", 60, t.RazaoSocial),
    QV_AP_T("NOMEFANTASIA", 60, t.NomeFantasia),
    QV_AP_T("MUNICIPIO", 7, t.Endereco.CodigoMunicipio),
    QV_AP_T("BAIRRO", 60, t.Endereco.Bairro),
    QV_AP_T("CEP", 10, t.Endereco.CEP),
    QV_AP_T("PREFIXO", 10, t.Endereco.TipoLogradouro),
    QV_AP_T("LOGRADOURO", 60, t.Endereco.Endereco),
    QV_AP_T("COMPLEMENTO", 60, t.Endereco.Complemento),
    QV_AP_T("NUMERO", 10, t.Endereco.Numero),
    QV_AP_T("EMAIL", 100, t.Contato.Email),
    {"DENTROPAIS", tcStr, 1, 1, 1, [](const NotaAp&) { return ApTx("S"); }},
    {"DATAVENCIMENTO", tcDatVcto, 1, 10, 0, [](const NotaAp& c) { return dfe::Data(c.n.Vencimento); }},
    QV_AP_V("PIS", ValorPis),       QV_AP_RET("RETPIS", ValorPis),
    QV_AP_V("COFINS", ValorCofins), QV_AP_RET("RETCOFINS", ValorCofins),
    QV_AP_V("INSS", ValorInss),     QV_AP_RET("RETINSS", ValorInss),
    QV_AP_V("IR", ValorIr),         QV_AP_RET("RETIR", ValorIr),
    QV_AP_V("CSLL", ValorCsll),     QV_AP_RET("RETCSLL", ValorCsll),
};
#undef QV_AP_V
#undef QV_AP_RET
#undef QV_AP_T

// Element table of one SERVICO group. The unit price is called VALORUNIT here but VALOR in a
// returned note, so the tags of this table cannot be reused for LerXmlNfse.
constexpr TElemento<ItemAp> kApServico[] = {
    {"DESCRICAO", tcStr, 1, 60, 1, [](const ItemAp& s) { return ApTx(s.i.Descricao); }},
    {"VALORUNIT", tcDe2, 1, 15, 1, [](const ItemAp& s) { return Variant(s.i.ValorUnitario); }},
    {"QUANTIDADE", tcDe4, 1, 10, 1, [](const ItemAp& s) { return Variant(s.i.Quantidade); }},
    {"DESCONTO", tcDe2, 1, 10, 1, [](const ItemAp& s) { return Variant(s.i.DescontoIncondicionado); }},
};

// Number of SERVICO groups above which GerarXml raises an alert; it does not cut the list.
constexpr int kApMaximo = 10;

// Reads a child element as a decimal number and turns it into a Currency, giving the tag to
// ValorDoCampo together with the number.
Currency ApValor(TXmlNode* n, const char* tag) {
  return qv::data::ValorDoCampo(NumeroDecimal(TextoFilho(n, tag)), tag);
}
// Text that cannot be read as digits, an empty one included, gives 0. Callers rely on this:
// LerXmlNfse treats a month or year of 0 as absent.
int ApInt(const std::string& s) { return qv::text::LeDigitos<int>(s).value_or(0); }
// Reads a date and time in the one format used by this layout, "DD/MM/YYYY hh:nn:ss". Blank or
// unreadable text gives 0, the value for "no date", instead of an exception, so one bad date does
// not stop the reading of the whole note.
dfe::TDateTime ApDataHora(const std::string& s) {
  if (qv::text::Apara(s).empty()) return 0;
  try {
    // Slashes and colons are part of the expected form: "15/03/2024 10:30:00" is what the callers
    // produce by joining a date element and a time element with one blank.
    return XmlBase::LerDataHora(std::string(qv::text::Apara(s)), "DD/MM/YYYY hh:nn:ss");
  } catch (const std::exception&) {
    return 0;
  }
}
// Turns the configured line-break mark q back into real line breaks (CR LF). An empty mark leaves
// the text as it is, since there is nothing to look for.
std::string ApQuebras(const std::string& s, const std::string& q) {
  return q.empty() ? s : abrasf::TrocarSemCaixa(s, q, "\r\n");
}

}  // namespace assessor_layout
using namespace assessor_layout;

// Builds the document in two steps, first the flat elements of kApNota and then one SERVICOS group
// with a SERVICO per item. It returns true even when alerts were raised; a caller that cares about
// them has to look at ListaDeAlertas.
bool TNFSeW_AssessorPublico::GerarXml() {
  DefinirPadroes();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  // Alerts and document are emptied first, so a second call on the same writer starts fresh
  // instead of adding to the earlier result.
  ListaDeAlertas.clear();
  Document().Clear();
  auto raiz = CriarElemento("NOTA");
  EscreverElementos<NotaAp>(*this, *raiz, "#1", kApNota, {NFSe});
  auto servicos = CriarElemento("SERVICOS");
  const auto& itens = NFSe.Servico.ItemServico;
  // The items are all written, also those beyond kApMaximo. With 12 items the document carries 12
  // SERVICO groups and the check after the loop adds one alert.
  for (int i = 0; i < itens.Count(); ++i)
    servicos->AppendChild(EscreverGrupo<ItemAp>(*this, "SERVICO", "#1", kApServico, {itens[i]}));
  if (itens.Count() > kApMaximo)
    AdicionarAlerta("#54", "SERVICO", "", "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(kApMaximo));
  // Ownership passes to the parent: servicos is empty after this move, and raiz after the next
  // one, so nothing can be added through them any more.
  raiz->AppendChild(std::move(servicos));
  Document().SetRoot(std::move(raiz));
  return true;
}

// Loads Arquivo, decides whether it is an RPS or a returned note, and hands the tree to the
// matching reader. An empty text or a document without a root raises an exception; otherwise the
// result is that of the chosen reader.
bool TNFSeR_AssessorPublico::LerXml() {
  // Has to be set before either reader runs, because both pass it to ApQuebras for the free texts.
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  // The returned note carries its number and situation code; the RPS this writer makes carries neither.
  TXmlNode* nota = FilhoExato(raiz, "NOTA") ? FilhoExato(raiz, "NOTA") : raiz;
  // Presence decides, not content: an empty COD element is enough to make the document a returned
  // note.
  const bool nfse = FilhoExato(nota, "COD") || FilhoExato(nota, "SITCOD");
  tpXML = nfse ? txmlNFSe : txmlRPS;
  // The root is passed and not the NOTA found above, because LerXmlNfse looks for NOTA itself and
  // may also need a SERVICOS that lies beside it.
  const bool r = nfse ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  // Releases the tree once its values are in NFSe; node pointers taken from it must not be used
  // after this line.
  Document().Clear();
  return r;
}

// Fills NFSe from a returned note, which may be the given node or its NOTA child. A null node
// returns true and leaves NFSe untouched. The order matters where values are derived: the
// cancellation flag, the sum of federal taxes and the totals at the end use fields read earlier in
// this method.
bool TNFSeR_AssessorPublico::LerXmlNfse(TXmlNode* No) {
  if (!No) return true;
  TXmlNode* n = FilhoExato(No, "NOTA");
  if (!n) n = No;
  const std::string dataCanc = TextoFilho(n, "DATACANCEL"), horaCanc = TextoFilho(n, "HORACANCEL");
  // Both parts must contain at least one digit. A placeholder such as "  /  /    " has none, so it
  // does not count as a cancellation date.
  if (!qv::text::SoDigitos(dataCanc).empty() && !qv::text::SoDigitos(horaCanc).empty())
    NFSe.NfseCancelamento.DataHora = ApDataHora(dataCanc + " " + horaCanc);
  NFSe.MotivoCancelamento = TextoFilho(n, "MOTIVOCANCEL");
  NFSe.JustificativaCancelamento = TextoFilho(n, "JUSTCANCEL");
  // A note is taken as cancelled as soon as one of the three is present: a readable date, a reason
  // or a justification. An unreadable date (0) beside a filled reason still gives snCancelado.
  // Without these signs SituacaoNfse keeps its previous value.
  NFSe.NfseCancelamento.Sucesso = NFSe.NfseCancelamento.DataHora > 0 || !qv::text::Apara(NFSe.MotivoCancelamento).empty() ||
                                  !qv::text::Apara(NFSe.JustificativaCancelamento).empty();
  if (NFSe.NfseCancelamento.Sucesso) NFSe.SituacaoNfse = snCancelado;
  std::string link = TextoFilho(n, "LINK");
  // A "&amp;" still present in the text would break the address: "a=1&amp;b=2" becomes "a=1&b=2".
  qv::text::TrocaTodos(link, "&amp;", "&");
  NFSe.Link = link;
  NFSe.NumeroLote = TextoFilho(n, "LOTE");
  NFSe.Numero = TextoFilho(n, "COD");
  NFSe.Situacao = ApInt(TextoFilho(n, "SITCOD"));
  NFSe.InfID.ID = NFSe.Numero;
  NFSe.IdentificacaoRps.Numero = TextoFilho(n, "SEQUENCIA");
  NFSe.CodigoVerificacao = TextoFilho(n, "RPS");
  const int mes = ApInt(TextoFilho(n, "MESCOMP")), ano = ApInt(TextoFilho(n, "ANOCOMP"));
  dfe::TDateTime comp = 0;
  // The period is stored as the first day of its month, so 3 and 2024 give 1 March 2024. A month
  // such as 13 fails in TryEncodeDate and Competencia keeps the value it had.
  if (mes > 0 && ano > 0 && dfe::TryEncodeDate(ano, mes, 1, comp)) NFSe.Competencia = comp;
  const std::string dataHora = TextoFilho(n, "DATA") + " " + TextoFilho(n, "HORA");
  // With both elements missing the joined text is a single blank, so the trimmed check skips the
  // assignment and DataEmissao is kept. If only one is missing, the text does not fit the format
  // and the date becomes 0.
  if (!qv::text::Apara(dataHora).empty()) NFSe.DataEmissao = ApDataHora(dataHora);
  NFSe.OptanteSimplesNacional = TextoFilho(n, "PRESTSUPERSIMP") == "S" ? snSim : snNao;
  NFSe.OutrasInformacoes = ApQuebras(TextoFilho(n, "OBSSERVICO"), FpQuebradeLinha);
  auto& s = NFSe.Servico;
  s.ItemListaServico = TextoFilho(n, "ATIVCOD");
  s.xItemListaServico = TextoFilho(n, "ATIVDESC");
  s.CodigoMunicipio = TextoFilho(n, "TOMMUNICIPIOCOD");
  s.MunicipioIncidencia = ApInt(s.CodigoMunicipio);
  auto& v = s.Valores;
  const std::string retido = TextoFilho(n, "RETIDO");
  // An element that is neither "N" nor "S" leaves IssRetido as it was; LerXmlRps differs and falls
  // back to stNormal.
  if (retido == "N") v.IssRetido = stNormal;
  if (retido == "S") v.IssRetido = stRetencao;
  v.BaseCalculo = ApValor(n, "BASECALC");
  v.ValorServicos = ApValor(n, "VALORTOTALSERVICOS");
  v.ValorIss = ApValor(n, "IMPOSTO");
  v.ValorDeducoes = ApValor(n, "DEDUCAO");
  // One element feeds two fields, and ValorIssRetido is the one subtracted in the net value below.
  v.valorOutrasRetencoes = v.ValorIssRetido = ApValor(n, "RETENCAO");
  v.ValorPis = ApValor(n, "PIS");
  v.ValorCofins = ApValor(n, "COFINS");
  v.ValorInss = ApValor(n, "INSS");
  v.ValorCsll = ApValor(n, "CSLL");
  v.ValorIr = ApValor(n, "IR");
  // Needs the five taxes just read; moved above them, it would add up old values.
  v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
  // Adds to the current content of OutrasRetencoes, so the result is the plain sum of these six
  // elements only if the field starts at zero. PIS, COFINS, INSS, IR and CSLL are kept out of it,
  // as they are already in RetencoesFederais.
  for (const char* t : {"ICMS", "IOF", "CIDE", "OUTROSTRIBUTOS", "OUTRASRETENCOES", "IPI"}) v.OutrasRetencoes += ApValor(n, t);
  v.Aliquota = NumeroDecimal(TextoFilho(n, "ALIQUOTA"));
  auto& p = NFSe.Prestador;
  p.RazaoSocial = p.NomeFantasia = TextoFilho(n, "PRESTNOMERAZAO");
  p.IdentificacaoPrestador.CpfCnpj = TextoFilho(n, "PRESTCPFCNPJ");
  p.IdentificacaoPrestador.InscricaoMunicipal = TextoFilho(n, "PRESTCODMOBILIARIO");
  p.Endereco.Endereco = TextoFilho(n, "PRESTPREFIXODESC") + " " + TextoFilho(n, "PRESTLOGDESC");
  p.Endereco.Numero = TextoFilho(n, "PRESTNUMERO");
  p.Endereco.Bairro = TextoFilho(n, "PRESTBAIRRODESC");
  p.Endereco.CodigoMunicipio = TextoFilho(n, "PRESTMUNICIPIOCOD");
  p.Endereco.xMunicipio = TextoFilho(n, "PRESTMUNICIPIODESC");
  p.Endereco.UF = TextoFilho(n, "PRESTMUNICIPIOUF");
  p.Endereco.CEP = TextoFilho(n, "PRESTCEP");
  auto& t = NFSe.Tomador;
  t.RazaoSocial = TextoFilho(n, "TOMNOMERAZAO");
  t.IdentificacaoTomador.CpfCnpj = TextoFilho(n, "TOMCPFCNPJ");
  t.IdentificacaoTomador.InscricaoMunicipal = TextoFilho(n, "TOMINSCRICAOMUN");
  t.Endereco.Endereco = TextoFilho(n, "TOMPREFIXODESC") + " " + TextoFilho(n, "TOMLOGDESC");
  t.Endereco.Numero = TextoFilho(n, "TOMNUMERO");
  t.Endereco.Bairro = TextoFilho(n, "TOMBAIRRODESC");
  t.Endereco.CodigoMunicipio = TextoFilho(n, "TOMMUNICIPIOCOD");
  t.Endereco.xMunicipio = TextoFilho(n, "TOMMUNICIPIODESC");
  t.Endereco.UF = TextoFilho(n, "TOMMUNICIPIOUF");
  t.Endereco.CEP = TextoFilho(n, "TOMCEP");
  // The services sit in the note (or, in the system's query replies, beside it under the root).
  TXmlNode* servicos = FilhoExato(n, "SERVICOS");
  if (!servicos) servicos = FilhoExato(No, "SERVICOS");
  if (servicos) {
    // Emptied only when the reply does bring services, so reading a note into an already filled
    // NFSe does not duplicate its items, and a reply without the group keeps them.
    s.ItemServico.Clear();
    for (TXmlNode* x : servicos->Childrens().FindAll("SERVICO")) {
      auto& i = s.ItemServico.New();
      i.CodServ = TextoFilho(x, "CODIGO");
      i.Descricao = ApQuebras(TextoFilho(x, "DESCRICAO"), FpQuebradeLinha);
      i.Quantidade = NumeroDecimal(TextoFilho(x, "QUANTIDADE"));
      i.ValorUnitario = ApValor(x, "VALOR");
      i.DescontoIncondicionado = ApValor(x, "DESCONTO");
      // The line total is computed from quantity and unit price, before the discount: 2.5 at 10.00
      // gives 25.00, whatever DESCONTO says.
      i.ValorTotal = Currency::FromDouble(i.Quantidade * i.ValorUnitario.ToDouble());
      i.Tributavel = snSim;
    }
  }
  // Example: services 1000.00, deductions 100.00 and withheld ISS 50.00, without discounts, give a
  // net value of 850.00, while the note total on the next line stays 1000.00. The two discounts
  // are those already in NFSe, since the reader takes discounts per item only.
  v.ValorLiquidoNfse = v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado + v.DescontoIncondicionado + v.ValorIssRetido);
  v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
  return true;
}

// Reads back the flat elements that GerarXml writes, straight from the children of the given node.
// Tags and fields must stay in step with kApNota, for instance RGIE as the state registration and
// PREFIXO as the street type. A null node returns true without touching NFSe.
bool TNFSeR_AssessorPublico::LerXmlRps(TXmlNode* No) {
  if (!No) return true;
  TXmlNode* n = No;
  NFSe.NumeroLote = TextoFilho(n, "LOTE");
  NFSe.IdentificacaoRps.Numero = TextoFilho(n, "SEQUENCIA");
  // The writer splits the moment into a date and a time element; joined with a blank they fit the
  // format of ApDataHora. Here the field is assigned in each case, so a missing or unreadable part
  // gives 0.
  NFSe.DataEmissao = ApDataHora(TextoFilho(n, "DATAEMISSAO") + " " + TextoFilho(n, "HORAEMISSAO"));
  NFSe.Situacao = ApInt(TextoFilho(n, "SITUACAO"));
  auto& s = NFSe.Servico;
  s.ItemListaServico = TextoFilho(n, "ATIVIDADE");
  s.Discriminacao = ApQuebras(TextoFilho(n, "OBSERVACAO"), FpQuebradeLinha);
  auto& v = s.Valores;
  v.IssRetido = TextoFilho(n, "RETIDO") == "S" ? stRetencao : stNormal;
  v.Aliquota = NumeroDecimal(TextoFilho(n, "ALIQUOTAAPLICADA"));
  v.ValorDeducoes = ApValor(n, "DEDUCAO");
  v.valorOutrasRetencoes = ApValor(n, "IMPOSTO");
  v.ValorIssRetido = ApValor(n, "RETENCAO");
  v.ValorPis = ApValor(n, "PIS");
  v.ValorCofins = ApValor(n, "COFINS");
  v.ValorInss = ApValor(n, "INSS");
  v.ValorIr = ApValor(n, "IR");
  v.ValorCsll = ApValor(n, "CSLL");
  auto& t = NFSe.Tomador;
  t.IdentificacaoTomador.CpfCnpj = TextoFilho(n, "CPFCNPJ");
  t.IdentificacaoTomador.InscricaoEstadual = TextoFilho(n, "RGIE");
  t.RazaoSocial = TextoFilho(n, "NOMERAZAO");
  t.NomeFantasia = TextoFilho(n, "NOMEFANTASIA");
  t.Endereco.CodigoMunicipio = TextoFilho(n, "MUNICIPIO");
  t.Endereco.Bairro = TextoFilho(n, "BAIRRO");
  t.Endereco.CEP = TextoFilho(n, "CEP");
  t.Endereco.TipoLogradouro = TextoFilho(n, "PREFIXO");
  t.Endereco.Endereco = TextoFilho(n, "LOGRADOURO");
  t.Endereco.Complemento = TextoFilho(n, "COMPLEMENTO");
  t.Endereco.Numero = TextoFilho(n, "NUMERO");
  t.Contato.Email = TextoFilho(n, "EMAIL");
  const std::string venc = TextoFilho(n, "DATAVENCIMENTO");
  // The due date is optional in the layout. Missing or unreadable text becomes 0, and the
  // exception stays here so the rest of the RPS is still accepted.
  try {
    NFSe.Vencimento = venc.empty() ? 0 : XmlBase::LerDataHora(venc, "DD/MM/YYYY");
  } catch (const std::exception&) {
    NFSe.Vencimento = 0;
  }
  return true;
}

// ---- Provider ---------------------------------------------------------------------------------------------

void TNFSeProviderAssessorPublico::DefinirPadroes() {
  // The base settings come first, because the assignments below are meant to replace them.
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = meLoteAssincrono;
  g.DetalharServico = true;
  g.Autenticacao().RequerCertificado = false;
  // No certificate is asked for; the user and password are what GetDadosUsuario puts into each
  // request.
  g.Autenticacao().RequerLogin = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.ConsultarLote = s.ConsultarNfse = s.CancelarNfse = true;
  g.Particularidades.PermiteMaisDeUmServico = true;
  // The lot is queried by its number, which is why MontarPedidoConsultaLoteRps insists on
  // NumeroLote and not on the protocol.
  GetConfigMsgDados().UsarNumLoteConsLote = true;
  AplicarNameSpaceMensagens("");
  GetConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderAssessorPublico::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_AssessorPublico>(*this, aNFSe);
}

std::unique_ptr<TNFSeRClass> TNFSeProviderAssessorPublico::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_AssessorPublico>(*this, aNFSe);
}

std::unique_ptr<TNFSeXWebservice> TNFSeProviderAssessorPublico::NovoClienteWebService(TMetodo aMetodo) {
  const std::string url = proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo());
  return std::make_unique<TNFSeXWebserviceAssessorPublico>(Componente(), aMetodo, url, "POST", "text/xml");
}

// Takes only the content of the root and wraps it in a bare NOTA, which drops an XML declaration
// and root attributes that could not stand inside the lot. A document without a root gives an
// empty NOTA.
std::string TNFSeProviderAssessorPublico::AjustarRpsParaLote(const std::string& aXml) {
  dfe::TXmlDocument doc;
  doc.LoadFromXml(aXml);
  TXmlNode* r = doc.Root();
  return "<NOTA>" + (r ? r->InnerXml() : std::string()) + "</NOTA>";
}

// Opens NFSE and leaves it open: the result ends after IDENTIFICACAO, and each caller must append
// "</NFSE>". Dentro is joined as it is, after the template has been filled, so it has to arrive as
// finished XML with its own values already put in.
std::string TNFSeProviderAssessorPublico::Identificacao(const std::string& Dentro) {
  return PreencherModelo("<NFSE><IDENTIFICACAO><INSCRICAO>%IM%</INSCRICAO>", {{"IM", Configuracoes().Geral().Emitente.InscMun}}) +
         Dentro + "</IDENTIFICACAO>";
}

// The lot header needs the month and year of the notes, which are cut out of the DATAEMISSAO text
// in its fixed form dd/mm/yyyy: "15/03/2024" has the month at position 3 and the year at position
// 6, giving "03" and "2024". If the text is too short for a part, that part is sent as zeros.
// Changing the date format in kApNota would break these positions.
void TNFSeProviderAssessorPublico::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  const std::string data = NFSeXConversao::ExtrairTextoDoElemento(Params.Xml, "DATAEMISSAO", false, true);
  const int mes = data.size() >= 5 ? ApInt(data.substr(3, 2)) : 0;
  const int ano = data.size() >= 10 ? ApInt(data.substr(6, 4)) : 0;
  char mm[8], aaaa[8];
  std::snprintf(mm, sizeof mm, "%02d", mes);
  std::snprintf(aaaa, sizeof aaaa, "%04d", ano);
  Response.ArquivoEnvio =
      PreencherModelo("<NFSE><IDENTIFICACAO><MESCOMP>%M%</MESCOMP><ANOCOMP>%A%</ANOCOMP><INSCRICAO>%IM%</INSCRICAO>"
                      "<VERSAO>1.00</VERSAO></IDENTIFICACAO>",
                      {{"M", mm}, {"A", aaaa}, {"IM", Configuracoes().Geral().Emitente.InscMun}}) +
      "<NOTAS>" + Params.Xml + "</NOTAS></NFSE>";
}

void TNFSeProviderAssessorPublico::MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  // Leaves before ArquivoEnvio is set, so the response holds the error and no request text.
  if (Response.NumeroLote.empty()) return AdicionarErro(Response, "X111");
  Response.ArquivoEnvio =
      Identificacao(PreencherModelo("<LOTE>%L%</LOTE>", {{"L", Response.NumeroLote}})) + "</NFSE>";
}

// A note is located by lot and sequence together, not by its number alone: NumeroIniNFSe is sent
// as SEQUENCIA. Lot 12 and number 7 give LOTE 12 and SEQUENCIA 7.
void TNFSeProviderAssessorPublico::MontarPedidoConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaNFSe;
  if (inf.NumeroLote.empty()) return AdicionarErro(Response, "X111");
  if (inf.NumeroIniNFSe.empty()) return AdicionarErro(Response, "X108");
  Response.Metodo = tmConsultarNFSe;
  Response.ArquivoEnvio = Identificacao(PreencherModelo("<LOTE>%L%</LOTE><SEQUENCIA>%S%</SEQUENCIA>",
                                                        {{"L", inf.NumeroLote}, {"S", inf.NumeroIniNFSe}})) +
                          "</NFSE>";
}

void TNFSeProviderAssessorPublico::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  // The checks stop at the first missing value, so a request lacking several reports one error at
  // a time. The note to cancel is named by RPS number and lot; the reason travels as OBSERVACAO.
  if (inf.NumeroRps == 0) return AdicionarErro(Response, "X102");
  if (inf.NumeroLote.empty()) return AdicionarErro(Response, "X111");
  if (inf.MotCancelamento.empty()) return AdicionarErro(Response, "X110");
  Response.ArquivoEnvio =
      Identificacao(PreencherModelo("<LOTE>%L%</LOTE><SEQUENCIA>%S%</SEQUENCIA><OBSERVACAO>%M%</OBSERVACAO>",
                                    {{"L", inf.NumeroLote}, {"S", std::to_string(inf.NumeroRps)}, {"M", inf.MotCancelamento}})) +
      "</NFSE>";
}

void TNFSeProviderAssessorPublico::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                                        const std::string& AListTag, const std::string& AMessageTag) {
  if (!Raiz) return;
  // Without a list tag, or when that list is not found, the messages are sought directly under
  // Raiz. LerRespostaCancelaNFSe uses this by passing the NFSE node itself and an empty tag.
  TXmlNode* lista = AListTag.empty() ? nullptr : FilhoExato(Raiz, AListTag.c_str());
  if (!lista) lista = Raiz;
  for (TXmlNode* m : lista->Childrens().FindAll(AMessageTag)) {
    auto& e = Response.Erros.New();
    // Only the text is filled, as the message has no code element that is read here.
    e.Descricao = TextoFilho(m, "ERRO");
  }
}

// Mensagem has two shapes: a nested NFSE with INCONSISTENCIA entries, or plain text that is the
// protocol. The raw reply is searched for the tag to tell them apart, and in the second case the
// trimmed text becomes Protocolo.
void TNFSeProviderAssessorPublico::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    TXmlNode* m = FilhoExato(raiz, "Mensagem");
    if (!m) return proprio::ErroMotor(Response, "X999", "resposta sem o elemento Mensagem");
    if (Response.ArquivoRetorno.find("<INCONSISTENCIA>") != std::string::npos)
      ColetarMensagens(m, Response, "NFSE", "INCONSISTENCIA");
    else
      Response.Protocolo = std::string(qv::text::Apara(m->Content()));
  });
}

// Common reader of both queries. Messages are collected first, then the notes, so a reply that
// carries both gives errors and stored notes.
void TNFSeProviderAssessorPublico::LerNotas(TNFSeWebserviceResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    TXmlNode* m = FilhoExato(raiz, "Mensagem");
    if (!m) return proprio::ErroMotor(Response, "X999", "resposta sem o elemento Mensagem");
    ColetarMensagens(m, Response, "NFSE", "INCONSISTENCIA");
    TXmlNode* nfse = FilhoExato(m, "NFSE");
    const auto notas = nfse ? nfse->Childrens().FindAll("NOTA") : dfe::TXmlNodeArray{};
    if (notas.empty()) {
      // The general "nothing found" error is added only if the system gave no reason of its own.
      if (Response.Erros.Count() == 0) AdicionarErro(Response, "X203");
      return;
    }
    auto& lista = Componente().NotasFiscais();
    for (TXmlNode* n : notas) {
      // Each note is kept as its own NOTA document, matched by COD and SEQUENCIA. LerXml accepts
      // that form, because it takes the root as the note when there is no NOTA below it.
      GravarArquivoNota(GuardarNotaRetornada(TextoFilho(n, "COD"), TextoFilho(n, "SEQUENCIA"), n->OuterXml()));
    }
  });
}

void TNFSeProviderAssessorPublico::LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) { LerNotas(Response); }
void TNFSeProviderAssessorPublico::LerRespostaConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  LerNotas(Response);
}

void TNFSeProviderAssessorPublico::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    TXmlNode* m = FilhoExato(raiz, "Mensagem");
    // The NFSE node is accepted both inside Mensagem and directly under the root.
    TXmlNode* nfse = m ? FilhoExato(m, "NFSE") : FilhoExato(raiz, "NFSE");
    if (nfse) ColetarMensagens(nfse, Response, "", "INCONSISTENCIA");
  });
}

// ---- Client -----------------------------------------------------------------------------------------------

std::string TNFSeXWebserviceAssessorPublico::GetDadosUsuario() {
  const auto& e = FPConfiguracoes.Geral().Emitente;
  // A hash depends on bytes, so the password is converted to Windows-1252 first: "ç" is one byte
  // (E7) there but two (C3 A7) in UTF-8, and the digests would differ. The hexadecimal result is
  // sent in lower case.
  const std::string md5 = qv::text::Minusculas(
      FPDFeOwner.SSL().CalcHash(qv::text::Utf8ParaWindows1252(e.WSSenha), DFeUtil::dgstMD5, TSSLHashOutput::outHexa));
  return PreencherModelo("<nfse:Usuario>%U%</nfse:Usuario><nfse:Senha>%S%</nfse:Senha>", {{"U", e.WSUser}, {"S", md5}});
}

// Common path of the four services, which differ only in the number of the operation. FPMsgOrig
// keeps the request as it was before escaping.
std::string TNFSeXWebserviceAssessorPublico::Executa(int Operacao, const std::string& AMSG) {
  FPMsgOrig = AMSG;
  // The request travels as the text of Webxml: escaped whole, so the service's one unescaping gives back the
  // values as they were ("&amp;" of a name stays an escaped "&").
  const std::string corpo = "<nfse:Nfse.Execute><nfse:Operacao>" + std::to_string(Operacao) + "</nfse:Operacao>" +
                            GetDadosUsuario() + "<nfse:Webxml>" + dfeAuxiliar::EscaparXML(AMSG) + "</nfse:Webxml>"
                            "</nfse:Nfse.Execute>";
  // The nfse prefix used throughout the body is declared by this last argument; without it the
  // envelope would not be well-formed for a namespace-aware parser.
  return Executar("nfseaction/ANFSE.Execute", corpo, {}, {"xmlns:nfse=\"nfse\""});
}

// Operation codes: 1 sends a lot, 2 cancels, 3 queries a lot, 4 queries a note. The header
// argument is ignored in all four.
std::string TNFSeXWebserviceAssessorPublico::Recepcionar(const std::string&, const std::string& AMSG) { return Executa(1, AMSG); }
std::string TNFSeXWebserviceAssessorPublico::Cancelar(const std::string&, const std::string& AMSG) { return Executa(2, AMSG); }
std::string TNFSeXWebserviceAssessorPublico::ConsultarLote(const std::string&, const std::string& AMSG) { return Executa(3, AMSG); }
std::string TNFSeXWebserviceAssessorPublico::ConsultarNFSe(const std::string&, const std::string& AMSG) { return Executa(4, AMSG); }

// The order matters: after the base class has treated the reply, the document inside it is
// unescaped ("&lt;NFSE&gt;" becomes "<NFSE>"), and only then can an XML declaration that was
// hidden in the escaped text be found and removed.
std::string TNFSeXWebserviceAssessorPublico::TratarXmlRetornado(const std::string& aXML) {
  std::string r = unidades::DecodificarEntidades(TNFSeXWebserviceSoap11::TratarXmlRetornado(aXML));
  r = qv::text::SemDeclaracaoXml(r);
  return XmlBase::RemoverCaracteresDesnecessarios(r);
}

}  // namespace nfse::provider
