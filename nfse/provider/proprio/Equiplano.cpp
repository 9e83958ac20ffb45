/*
 * Exchanges service notes with the Equiplano system: it writes a note as rps XML, wraps batches
 * and queries in "es:" messages, sends them over SOAP 1.1 and reads the replies back. Writing runs
 * constexpr tables whose lambdas read a small context struct. Request builders fill ArquivoEnvio
 * or record an error and return; reply readers run inside LerResposta, which owns the parsed
 * document and sets Sucesso. MontarXmlNfse joins a returned note with its RPS into the compNfse
 * shape that TNFSeR_Equiplano reads. DefinirPadroes must run before a message is built, because
 * FpCodigoCidade goes out as idEntidade.
 */
#include "nfse/provider/proprio/Equiplano.h"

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
using proprio::EscreverGrupo;
using proprio::FilhoExato;
using proprio::PreencherModelo;
using proprio::TElemento;
using proprio::TextoFilho;
using qv::data::Currency;

// ---- Layout ------------------------------------------------------------------------------------------------

struct NotaEq {
  // The context handed to the table lambdas. Both members are references, so the struct is meant
  // to live no longer than the GerarXml call that builds it; the provider is there for code
  // conversions that depend on its tables.
  INFSeXProvider& p;
  const TNFSe& n;
};
// The values of one "servico" element, filled either from the note's totals or from one item, so
// that the same tables serve both cases. The description is held by reference and must outlive the
// struct.
struct ServicoEq {
  const TNFSe& n;
  int item, subItem;
  Currency valor;
  double aliquota;
  Currency base, iss;
  const std::string& descricao;
};

Variant TextoEq(std::string s) { return Variant(std::move(s)); }
Variant DigitosEq(std::string_view s) { return Variant(qv::text::SoDigitos(s)); }
// Shortcut to the note's amounts, used by the totals, retentions and discount tables.
const TValores& VEq(const NotaEq& c) { return c.n.Servico.Valores; }

// "14.01" -> 14 and 1, "01.05" -> 1 and 5, "140101" -> 14 and 1: four digits or more carry a two-digit item.
std::pair<int, int> ItemESubItemEq(const std::string& codigo) {
  // Punctuation goes first, so "14.01" and "1401" are treated alike.
  const std::string d = qv::text::SoDigitos(codigo);
  // Going through a number strips the leading zero: "01.05" becomes "0105", then 105, and is split
  // as "1" and "05", giving 1 and 5. Text without digits becomes 0 and is refused below.
  const long long n = qv::text::LeInteiro<long long>(d).value_or(0);
  const std::string s = std::to_string(n);
  if (n < 10)
    throw dfe::EDFeException("Código do serviço sem subitem: \"" + codigo + "\"");
  // From 1000 up the item takes two digits and the subitem the next two: 1401 gives "14" and "01".
  // Digits after the fourth are ignored.
  if (n > 999) return {qv::text::LeInteiro<int>(s.substr(0, 2)).value_or(0), qv::text::LeInteiro<int>(s.substr(2, 2)).value_or(0)};
  // Between 10 and 999 the item is the first digit and the rest is the subitem, so both "1.5" (15)
  // and "1.05" (105) give 1 and 5.
  return {qv::text::LeInteiro<int>(s.substr(0, 1)).value_or(0), qv::text::LeInteiro<int>(s.substr(1, 2)).value_or(0)};
}

// The elements that open the rps, before the customer. A row holds the tag, the type, the minimum
// and maximum length, the occurrence and the lambda that fetches the value; the lambdas capture
// nothing, which is what lets the table be constexpr.
constexpr TElemento<NotaEq> kCabecalhoEq[] = {
    {"nrRps", tcInt, 1, 15, 1,
     [](const NotaEq& c) {
       // The number is written as an integer: separators and leading zeros disappear, and a number
       // without digits goes out as 0.
       const std::string d = qv::text::SoDigitos(c.n.IdentificacaoRps.Numero);
       return Variant(qv::text::LeInteiro<long long>(d).value_or(0));
     },
     "Número do RPS"},
    {"nrEmissorRps", tcStr, 1, 1, 1, [](const NotaEq& c) { return TextoEq(c.n.IdentificacaoRps.Serie); }, "Série do RPS"},
    {"dtEmissaoRps", tcDatHor, 19, 19, 1, [](const NotaEq& c) { return dfe::Data(c.n.DataEmissao); },
     "Data e Hora de Emissão"},
    {"stRps", tcStr, 1, 1, 1, [](const NotaEq&) { return TextoEq("1"); }},
    {"tpTributacao", tcStr, 1, 1, 1,
     [](const NotaEq& c) { return TextoEq(NFSeXConversao::NaturezaOperacaoToStr(c.n.NaturezaOperacao)); }},
    {"nrCidadeIbgeServico", tcStr, 0, 7, 0, [](const NotaEq& c) { return TextoEq(c.n.Servico.CodigoMunicipio); }},
    {"isIssRetido", tcStr, 1, 1, 1, [](const NotaEq& c) { return TextoEq(c.p.SituacaoTributariaToStr(VEq(c).IssRetido)); }},
};

// The customer's document group. The number keeps digits only, while the foreign document travels
// as typed in its own element.
constexpr TElemento<NotaEq> kDocumentoEq[] = {
    {"nrDocumento", tcStr, 1, 14, 1, [](const NotaEq& c) { return DigitosEq(c.n.Tomador.IdentificacaoTomador.CpfCnpj); }},
    {"tpDocumento", tcStr, 1, 1, 1,
     [](const NotaEq& c) {
       // A filled foreign document wins and gives "3", whatever the other field holds. Otherwise
       // 14 digits mean a CNPJ and give "2", and any other length, an empty one included, gives
       // "1".
       const auto& id = c.n.Tomador.IdentificacaoTomador;
       if (!qv::text::Apara(id.DocEstrangeiro).empty()) return TextoEq("3");
       return TextoEq(qv::text::SoDigitos(id.CpfCnpj).size() == 14 ? "2" : "1");
     }},
    {"dsDocumentoEstrangeiro", tcStr, 0, 20, 1,
     [](const NotaEq& c) { return TextoEq(c.n.Tomador.IdentificacaoTomador.DocEstrangeiro); }},
};

// Builds one text row; Expr is evaluated inside the lambda, so it must reach the note through the
// parameter named c. The macro is undefined right after the table.
#define QV_EQ_TOMADOR(Tag, Min, Max, Ocorr, Expr) {Tag, tcStr, Min, Max, Ocorr, [](const NotaEq& c) { return TextoEq(Expr); }}
// The customer's own fields, written after the documento group. The postcode is the one field
// reduced to digits here; the telephone goes out as typed.
constexpr TElemento<NotaEq> kTomadorEq[] = {
    QV_EQ_TOMADOR("nmTomador", 1, 80, 1, c.n.Tomador.RazaoSocial),
    QV_EQ_TOMADOR("dsEmail", 1, 80, 0, c.n.Tomador.Contato.Email),
    QV_EQ_TOMADOR("nrInscricaoEstadual", 1, 20, 0, c.n.Tomador.IdentificacaoTomador.InscricaoEstadual),
    QV_EQ_TOMADOR("nrInscricaoMunicipal", 1, 20, 0, c.n.Tomador.IdentificacaoTomador.InscricaoMunicipal),
    QV_EQ_TOMADOR("dsEndereco", 1, 40, 1, c.n.Tomador.Endereco.Endereco),
    QV_EQ_TOMADOR("nrEndereco", 0, 10, 1, c.n.Tomador.Endereco.Numero),
    QV_EQ_TOMADOR("dsComplemento", 0, 60, 1, c.n.Tomador.Endereco.Complemento),
    QV_EQ_TOMADOR("nmBairro", 0, 25, 1, c.n.Tomador.Endereco.Bairro),
    QV_EQ_TOMADOR("nrCidadeIbge", 0, 7, 1, c.n.Tomador.Endereco.CodigoMunicipio),
    QV_EQ_TOMADOR("nmUf", 0, 2, 1, c.n.Tomador.Endereco.UF),
    QV_EQ_TOMADOR("nmPais", 0, 40, 1, c.n.Tomador.Endereco.xPais),
    QV_EQ_TOMADOR("nrCep", 0, 15, 1, qv::text::SoDigitos(c.n.Tomador.Endereco.CEP)),
    QV_EQ_TOMADOR("nrTelefone", 0, 20, 1, c.n.Tomador.Contato.Telefone),
};
#undef QV_EQ_TOMADOR

// The service's elements are split into two tables because the optional deducao group has to fall
// between vlAliquota and vlBaseCalculo.
constexpr TElemento<ServicoEq> kServicoAntesEq[] = {
    {"nrServicoItem", tcInt, 1, 2, 1, [](const ServicoEq& s) { return Variant(s.item); }},
    {"nrServicoSubItem", tcInt, 1, 2, 1, [](const ServicoEq& s) { return Variant(s.subItem); }},
    {"vlServico", tcDe2, 1, 15, 1, [](const ServicoEq& s) { return Variant(s.valor); }},
    {"vlAliquota", tcDe2, 1, 6, 1, [](const ServicoEq& s) { return Variant(s.aliquota); }},
};
// The deduction and its justification form one group; GerarXml writes it when the deduction is
// above zero.
constexpr TElemento<ServicoEq> kDeducaoEq[] = {
    {"vlDeducao", tcDe2, 1, 15, 1, [](const ServicoEq& s) { return Variant(s.n.Servico.Valores.ValorDeducoes); }},
    {"dsJustificativaDeducao", tcStr, 1, 255, 1,
     [](const ServicoEq& s) { return TextoEq(s.n.Servico.Valores.JustificativaDeducao); }},
};
// The elements that follow the place of the deduction. For a note with several items these values
// are the item's own.
constexpr TElemento<ServicoEq> kServicoDepoisEq[] = {
    {"vlBaseCalculo", tcDe2, 1, 15, 1, [](const ServicoEq& s) { return Variant(s.base); }},
    {"vlIssServico", tcDe2, 1, 15, 1, [](const ServicoEq& s) { return Variant(s.iss); }},
    {"dsDiscriminacaoServico", tcStr, 1, 1024, 1, [](const ServicoEq& s) { return TextoEq(s.descricao); }},
};

constexpr TElemento<NotaEq> kTotaisEq[] = {
    {"vlTotalRps", tcDe2, 1, 15, 1, [](const NotaEq& c) { return Variant(VEq(c).ValorServicos); }},
    {"vlLiquidoRps", tcDe2, 1, 15, 1, [](const NotaEq& c) { return Variant(VEq(c).ValorLiquidoNfse); }},
};

// Builds one amount or rate row from the name of a TValores member. The column type is the same
// two-decimal one for both; only the maximum length differs, 15 for amounts and 6 for rates.
#define QV_EQ_RET(Tag, Max, Campo) {Tag, tcDe2, 1, Max, 1, [](const NotaEq& c) { return Variant(VEq(c).Campo); }}
// The retentions group. Here "vlIss" carries the retained ISS, not the ISS of the services, which
// goes out as vlIssServico.
constexpr TElemento<NotaEq> kRetencoesEq[] = {
    QV_EQ_RET("vlCofins", 15, ValorCofins),          QV_EQ_RET("vlCsll", 15, ValorCsll),
    QV_EQ_RET("vlInss", 15, ValorInss),              QV_EQ_RET("vlIrrf", 15, ValorIr),
    QV_EQ_RET("vlPis", 15, ValorPis),                QV_EQ_RET("vlIss", 15, ValorIssRetido),
    QV_EQ_RET("vlAliquotaCofins", 6, AliquotaCofins), QV_EQ_RET("vlAliquotaCsll", 6, AliquotaCsll),
    QV_EQ_RET("vlAliquotaInss", 6, AliquotaInss),    QV_EQ_RET("vlAliquotaIrrf", 6, AliquotaIr),
    QV_EQ_RET("vlAliquotaPis", 6, AliquotaPis),
};
#undef QV_EQ_RET

// The last column is a condition: the discount is written when it is above zero. It has a table of
// its own because it comes after the retencoes group.
constexpr TElemento<NotaEq> kDescontoEq[] = {
    {"vlDesconto", tcDe2, 1, 15, 1, [](const NotaEq& c) { return Variant(VEq(c).DescontoIncondicionado); }, "",
     nullptr, [](const NotaEq& c) { return VEq(c).DescontoIncondicionado > Currency(); }},
};

// ---- Reading -----------------------------------------------------------------------------------------------

dfe::TDateTime DataHoraEq(TXmlNode* no, const char* tag) {
  // A missing date and an unreadable one both give 0. Swallowing the error matters: thrown
  // further, one bad date would abort the reading of a note or turn a whole reply into an X999
  // error.
  const std::string s = TextoFilho(no, tag);
  if (s.empty()) return 0;
  try {
    return XmlBase::LerDataHora(s);
  } catch (const std::exception&) {
    return 0;
  }
}
// Amounts pass through NumeroDecimal and then become Currency, so that the sums and the comparison
// with zero in LerXmlRps work on Currency values.
Currency MoedaEq(TXmlNode* no, const char* tag) {
  return qv::data::ValorDoCampo(proprio::NumeroDecimal(TextoFilho(no, tag)), tag);
}
double NumeroEq(TXmlNode* no, const char* tag) { return proprio::NumeroDecimal(TextoFilho(no, tag)); }

// The line-break text of the provider read back as CR LF, case ignored.
std::string QuebrasEq(const std::string& s, const std::string& quebra) {
  // With no break text configured there is nothing to look for, and the description is returned
  // untouched.
  return quebra.empty() ? s : abrasf::TrocarSemCaixa(s, quebra, "\r\n");
}

// Pads on the left and cuts to two characters: "1" gives "01", an empty text gives "00", and of a
// longer text the first two characters stay.
std::string DoisDigitosEq(const std::string& s) {
  const std::string r = s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
  return r.substr(0, 2);
}

// The content of the first element of that local name, case ignored, its tags dropped; empty when none.
std::string ConteudoDoPrimeiroEq(const std::string& xml, const std::string& nome) {
  // Names are searched in the lower-case copy, but the content is cut from the original with the
  // same offsets. This relies on Minusculas keeping the length of the text.
  const std::string baixo = qv::text::Minusculas(xml);
  const std::string alvo = qv::text::Minusculas(nome);
  for (std::size_t i = baixo.find('<'); i != std::string::npos; i = baixo.find('<', i + 1)) {
    // A closing tag has its "/" right after "<", so its name comes out empty and can't match; this
    // keeps the loop on opening tags.
    std::size_t fimNome = baixo.find_first_of(" />\t\r\n", i + 1);
    if (fimNome == std::string::npos) break;
    std::string tag = baixo.substr(i + 1, fimNome - i - 1);
    // The prefix is dropped for the comparison, so "es:rps" matches "rps".
    if (const auto dois = tag.find(':'); dois != std::string::npos) tag = tag.substr(dois + 1);
    if (tag != alvo) continue;
    const std::size_t ini = baixo.find('>', i);
    // A self-closing element has no content. Testing the character before ">" catches "<rps/>" and
    // "<rps />" alike.
    if (ini == std::string::npos || baixo[ini - 1] == '/') return {};
    // The closing tag is sought with the prefix kept: content opened by "<es:rps" ends at
    // "</es:rps". The first such tag ends it, so the element must not hold another of its own
    // name.
    const std::string nomeCompleto = baixo.substr(i + 1, fimNome - i - 1);
    const std::size_t fim = baixo.find("</" + nomeCompleto, ini);
    return fim == std::string::npos ? std::string() : xml.substr(ini + 1, fim - ini - 1);
  }
  return {};
}

}  // namespace

// Builds the rps document in the order the layout asks for: header, customer, services, totals,
// retentions, discount. The tables hold the single elements, and the nested groups are placed
// between them by hand.
bool TNFSeW_Equiplano::GerarXml() {
  DefinirPadroes();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  // The writer may be used again, so the alerts and the document of a previous run are dropped
  // before anything is written.
  ListaDeAlertas.clear();
  Document().Clear();
  // The identifier joins the number's digits and the series: number 12 and series "1" give "121".
  NFSe.InfID.ID = qv::text::SoDigitos(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;

  const NotaEq c{FpAOwner, NFSe};
  auto raiz = CriarElemento("rps");
  // The namespace is set on the root only when the configuration has one; the batch later removes
  // it in AjustarRpsParaLote.
  if (const std::string& ns = FpAOwner.ConfigMsgDados().XmlRps.xmlns; !ns.empty()) raiz->SetNamespace(ns);
  EscreverElementos<NotaEq>(*this, *raiz, "#1", kCabecalhoEq, c);

  const auto& tom = NFSe.Tomador;
  // The customer is optional as a whole: without both a document and a name the tomador element is
  // left out, rather than sent half filled.
  if (!tom.IdentificacaoTomador.CpfCnpj.empty() && !tom.RazaoSocial.empty()) {
    auto t = CriarElemento("tomador");
    // The document group must be appended before the table runs, since it comes first inside
    // tomador.
    t->AppendChild(EscreverGrupo<NotaEq>(*this, "documento", "#1", kDocumentoEq, c));
    EscreverElementos<NotaEq>(*this, *t, "#1", kTomadorEq, c);
    raiz->AppendChild(std::move(t));
  }

  auto lista = CriarElemento("listaServicos");
  const auto& v = NFSe.Servico.Valores;
  // Appends one service to the list. The lambda holds lista by reference, so it may not be called
  // once the list has been moved into the root.
  const auto servico = [&](const ServicoEq& s) {
    auto e = CriarElemento("servico");
    EscreverElementos<ServicoEq>(*this, *e, "#1", kServicoAntesEq, s);
    if (v.ValorDeducoes > Currency()) e->AppendChild(EscreverGrupo<ServicoEq>(*this, "deducao", "#1", kDeducaoEq, s));
    EscreverElementos<ServicoEq>(*this, *e, "#1", kServicoDepoisEq, s);
    lista->AppendChild(std::move(e));
  };
  const auto& itens = NFSe.Servico.ItemServico;
  // With no item or a single one, the service is written from the note's own totals, rate and
  // description; the item's values are not read. From two items on, there is one servico for each.
  if (itens.Count() < 2) {
    const auto [item, sub] = ItemESubItemEq(NFSe.Servico.ItemListaServico);
    servico({NFSe, item, sub, v.ValorServicos, v.Aliquota, v.BaseCalculo, v.ValorIss, NFSe.Servico.Discriminacao});
  } else {
    for (int i = 0; i < itens.Count(); ++i) {
      const auto& it = itens[i];
      // An item without a code of its own takes the note's service code. A code too short to hold
      // a subitem throws here and stops the whole document.
      const auto [item, sub] = ItemESubItemEq(it.CodServ.empty() ? NFSe.Servico.ItemListaServico : it.CodServ);
      servico({NFSe, item, sub, it.ValorUnitario, it.Aliquota, it.BaseCalculo, it.ValorISS, it.Descricao});
    }
  }
  raiz->AppendChild(std::move(lista));
  EscreverElementos<NotaEq>(*this, *raiz, "#1", kTotaisEq, c);
  raiz->AppendChild(EscreverGrupo<NotaEq>(*this, "retencoes", "#1", kRetencoesEq, c));
  EscreverElementos<NotaEq>(*this, *raiz, "#1", kDescontoEq, c);
  // The root is handed over last, when it is complete; raiz is empty from here on.
  Document().SetRoot(std::move(raiz));
  return true;
}

// Loads the text, picks the reader for a note or an RPS and frees the document afterwards, so no
// node pointer may be kept past this call. An empty text throws instead of returning false.
bool TNFSeR_Equiplano::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  Arquivo = std::string(qv::text::Apara(Arquivo));
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  // The kind is told by the text and not by the root element: "nfse" in lower case anywhere in it
  // selects the note reader.
  tpXML = Arquivo.find("nfse") != std::string::npos ? txmlNFSe : txmlRPS;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  Document().Clear();
  return r;
}

// Expects the shape MontarXmlNfse writes: an nfse element below the root, with the note's fields
// and the RPS fields side by side in it. Without that element only the normal status and the link
// are set.
bool TNFSeR_Equiplano::LerXmlNfse(TXmlNode* Raiz) {
  NFSe.SituacaoNfse = snNormal;
  if (TXmlNode* nfse = Raiz->Childrens().FindAnyNs("nfse")) {
    NFSe.Numero = TextoFilho(nfse, "nrNfse");
    NFSe.CodigoVerificacao = TextoFilho(nfse, "cdAutenticacao");
    NFSe.DataEmissao = DataHoraEq(nfse, "dtEmissaoNfs");
    // The RPS fields are direct children of nfse, so the same node serves as the RPS.
    LerXmlRps(nfse);
    // The mere presence of the cancellation element marks the note as cancelled, even when its
    // date can't be read and stays 0.
    if (TXmlNode* canc = nfse->Childrens().FindAnyNs("cancelamento")) {
      NFSe.NfseCancelamento.DataHora = DataHoraEq(canc, "dtCancelamento");
      NFSe.MotivoCancelamento = TextoFilho(canc, "dsCancelamento");
      NFSe.SituacaoNfse = snCancelado;
    }
  }
  LerCampoLink();
  return true;
}

// Reads the RPS fields below the given node, which is the rps root or the nfse element of a
// returned note. Absent groups are skipped.
bool TNFSeR_Equiplano::LerXmlRps(TXmlNode* No) {
  auto& n = NFSe;
  auto& v = n.Servico.Valores;
  bool ok = false;
  n.IdentificacaoRps.Numero = TextoFilho(No, "nrRps");
  n.IdentificacaoRps.Serie = TextoFilho(No, "nrEmissorRps");
  n.DataEmissaoRps = DataHoraEq(No, "dtEmissaoRps");
  n.NaturezaOperacao = NFSeXConversao::StrToNaturezaOperacao(ok, TextoFilho(No, "tpTributacao"));
  v.IssRetido = FpAOwner.StrToSituacaoTributaria(ok, TextoFilho(No, "isIssRetido"));
  // Provisional value: when the services list is present, the total is computed again from its
  // items.
  v.ValorServicos = MoedaEq(No, "vlTotalRps");
  v.ValorLiquidoNfse = MoedaEq(No, "vlLiquidoRps");

  if (TXmlNode* t = No->Childrens().FindAnyNs("tomador")) {
    auto& tom = n.Tomador;
    tom.RazaoSocial = TextoFilho(t, "nmTomador");
    tom.Contato.Email = TextoFilho(t, "dsEmail");
    tom.Contato.Telefone = TextoFilho(t, "nrTelefone");
    tom.IdentificacaoTomador.InscricaoEstadual = TextoFilho(t, "nrInscricaoEstadual");
    tom.IdentificacaoTomador.InscricaoMunicipal = TextoFilho(t, "nrInscricaoMunicipal");
    auto& e = tom.Endereco;
    e.Endereco = TextoFilho(t, "dsEndereco");
    e.Numero = TextoFilho(t, "nrEndereco");
    e.Complemento = TextoFilho(t, "dsComplemento");
    e.Bairro = TextoFilho(t, "nmBairro");
    e.CodigoMunicipio = TextoFilho(t, "nrCidadeIbge");
    e.UF = TextoFilho(t, "nmUf");
    e.xPais = TextoFilho(t, "nmPais");
    e.CEP = TextoFilho(t, "nrCep");
    std::string uf, nome;
    // The code is turned into a number only when it is all digits; otherwise the lookup runs with
    // 0.
    const bool numero = !e.CodigoMunicipio.empty() && qv::text::TodosDigitos(e.CodigoMunicipio);
    BuscarMunicipioNoIni(numero ? qv::text::LeInteiro<int>(e.CodigoMunicipio).value_or(0) : 0, uf, nome);
    // The layout carries the city's code but not its name, so the name comes from the lookup. The
    // state given in the XML has priority, and the lookup fills it only when it is empty.
    e.xMunicipio = nome;
    if (e.UF.empty()) e.UF = uf;
    if (TXmlNode* d = t->Childrens().FindAnyNs("documento")) {
      tom.IdentificacaoTomador.CpfCnpj = TextoFilho(d, "nrDocumento");
      tom.IdentificacaoTomador.DocEstrangeiro = TextoFilho(d, "dsDocumentoEstrangeiro");
    }
  }

  if (TXmlNode* lista = No->Childrens().FindAnyNs("listaServicos")) {
    auto& s = n.Servico;
    for (TXmlNode* e : lista->Childrens().FindAllAnyNs("servico")) {
      auto& i = s.ItemServico.New();
      // The layout has no quantity, so each service counts as one and its total equals its unit
      // value.
      i.Quantidade = 1;
      // The reverse of ItemESubItemEq: item 14 and subitem 1 become "14.01", item 1 and subitem 5
      // become "01.05".
      i.ItemListaServico = DoisDigitosEq(TextoFilho(e, "nrServicoItem")) + "." + DoisDigitosEq(TextoFilho(e, "nrServicoSubItem"));
      i.ValorUnitario = MoedaEq(e, "vlServico");
      i.Aliquota = NumeroEq(e, "vlAliquota");
      if (TXmlNode* d = e->Childrens().FindAnyNs("deducao")) {
        i.ValorDeducoes = MoedaEq(d, "vlDeducao");
        i.xJustDeducao = TextoFilho(d, "dsJustificativaDeducao");
      }
      i.BaseCalculo = MoedaEq(e, "vlBaseCalculo");
      i.ValorISS = MoedaEq(e, "vlIssServico");
      i.Descricao = QuebrasEq(TextoFilho(e, "dsDiscriminacaoServico"), FpQuebradeLinha);
      i.ValorTotal = Currency::FromDouble(i.Quantidade * i.ValorUnitario.ToDouble());
    }
    // The note's values are rebuilt from the items, so they have to start at zero. Two services of
    // 100.00 and 50.00 give a total of 150.00, whatever vlTotalRps said.
    v.ValorServicos = Currency();
    v.Aliquota = 0;
    v.BaseCalculo = Currency();
    v.ValorIss = Currency();
    s.Discriminacao.clear();
    for (int k = 0; k < s.ItemServico.Count(); ++k) {
      const auto& i = s.ItemServico[k];
      // A note has room for one service code and one rate, and takes them from the first item.
      if (k == 0) {
        s.ItemListaServico = i.ItemListaServico;
        v.Aliquota = i.Aliquota;
      }
      v.ValorServicos = v.ValorServicos + Currency::FromDouble(i.ValorUnitario.ToDouble() * i.Quantidade);
      v.BaseCalculo = v.BaseCalculo + i.BaseCalculo;
      v.ValorIss = v.ValorIss + i.ValorISS;
      // The descriptions are joined in list order with no separator between them.
      s.Discriminacao += i.Descricao;
    }
    s.Discriminacao = QuebrasEq(s.Discriminacao, FpQuebradeLinha);
  }

  if (TXmlNode* r = No->Childrens().FindAnyNs("retencoes")) {
    v.ValorCofins = MoedaEq(r, "vlCofins");
    v.ValorCsll = MoedaEq(r, "vlCsll");
    v.ValorInss = MoedaEq(r, "vlInss");
    v.ValorIr = MoedaEq(r, "vlIrrf");
    v.ValorPis = MoedaEq(r, "vlPis");
    v.ValorIssRetido = MoedaEq(r, "vlIss");
    v.AliquotaCofins = NumeroEq(r, "vlAliquotaCofins");
    v.AliquotaCsll = NumeroEq(r, "vlAliquotaCsll");
    v.AliquotaInss = NumeroEq(r, "vlAliquotaInss");
    v.AliquotaIr = NumeroEq(r, "vlAliquotaIrrf");
    v.AliquotaPis = NumeroEq(r, "vlAliquotaPis");
    // Sum of the five federal retentions. The retained ISS stays out because it is subtracted
    // separately in the net value below.
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
  }
  // Has to be read before the net and total values, since both subtract it.
  v.DescontoIncondicionado = MoedaEq(No, "vlDesconto");
  // The net value sent by the system is kept, and it is computed only when missing or zero.
  // Services of 1000.00, federal retentions of 46.50, retained ISS of 20.00 and an unconditional
  // discount of 10.00 give 923.50.
  if (v.ValorLiquidoNfse == Currency())
    v.ValorLiquidoNfse = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido -
                         v.DescontoIncondicionado - v.DescontoCondicionado;
  // The note's total takes off the discounts but not the retentions: with the same figures it is
  // 990.00.
  v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
  return true;
}

// ---- Provider ----------------------------------------------------------------------------------------------

namespace {

// "3" is processed with success and "4" with warnings: the pairing the system's answers follow, and that of
// the classic engine for the same municipalities; the descriptions go with the codes, not with a list order.
constexpr TCodigo<TSituacaoLoteRps> kSituacaoLoteEq[] = {{sLoteNaoProcessado, "1"},
                                                        {sLoteProcessadoErro, "2"},
                                                        {sLoteProcessadoSucesso, "3"},
                                                        {sLoteProcessadoAviso, "4"}};
// Keyed by the same enum values as the codes: LerRespostaConsultaSituacao turns stLote into the
// enum and the enum into this text, so "3" reads as "Lote Processado com Sucesso".
constexpr TCodigo<TSituacaoLoteRps> kSituacaoLoteDescrEq[] = {{sLoteNaoProcessado, "Lote Não Processado"},
                                                             {sLoteProcessadoErro, "Lote Processado com Erro"},
                                                             {sLoteProcessadoSucesso, "Lote Processado com Sucesso"},
                                                             {sLoteProcessadoAviso, "Lote Processado com Aviso"}};

}  // namespace

// Sets what this provider supports and how its messages are named. The names given here have to
// agree with the elements the request builders below write by hand.
void TNFSeProviderEquiplano::DefinirPadroes() {
  // The general defaults come first, so that the assignments below override them.
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.ModoEnvio = meLoteAssincrono;
  // The city's code comes from the provider's parameters; the batch and the queries send it as
  // idEntidade.
  FpCodigoCidade = g.Params().ValorParametro("CodigoCidade");
  g.DetalharServico = true;
  g.Particularidades.PermiteMaisDeUmServico = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.ConsultarSituacao = s.ConsultarLote = s.ConsultarRps = s.ConsultarNfse = s.CancelarNfse = true;

  auto& a = GetConfigAssinar();
  // Signing is switched on for the batch, the four queries and the cancellation.
  a.LoteRps = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSe = a.CancelarNFSe = true;

  AplicarNameSpaceMensagens(kNameSpaceEquiplano);
  auto& m = GetConfigMsgDados();
  // The same prefix is written literally in EmbrulharPedidoEmite and PedidoEq; a change here has
  // to be made there too.
  m.Prefixo = "es";
  m.UsarNumLoteConsLote = true;
  m.DadosCabecalho = "1";
  // Names the root element of a message and the element inside it. In every message below, the
  // second is the root's first child.
  const auto doc = [](TDocElement& d, const char* documento, const char* info) {
    d.DocElemento = documento;
    d.InfElemento = info;
  };
  doc(m.LoteRps, "enviarLoteRpsEnvio", "lote");
  doc(m.ConsultarSituacao, "esConsultarSituacaoLoteRpsEnvio", "prestador");
  doc(m.ConsultarLote, "esConsultarLoteRpsEnvio", "prestador");
  doc(m.ConsultarNFSeRps, "esConsultarNfsePorRpsEnvio", "rps");
  doc(m.ConsultarNFSe, "esConsultarNfseEnvio", "prestador");
  doc(m.CancelarNFSe, "esCancelarNfseEnvio", "prestador");

  AplicarSchemaUnico("***");
  auto& e = GetConfigSchemas();
  // Assigned after AplicarSchemaUnico, so that these names for the single operations are the ones
  // that remain.
  e.Recepcionar = "esRecepcionarLoteRpsEnvio_v01.xsd";
  e.ConsultarSituacao = "esConsultarSituacaoLoteRpsEnvio_v01.xsd";
  e.ConsultarLote = "esConsultarLoteRpsEnvio_v01.xsd";
  e.ConsultarNFSeRps = "esConsultarNfsePorRpsEnvio_v01.xsd";
  e.ConsultarNFSe = "esConsultarNfseEnvio_v01.xsd";
  e.CancelarNFSe = "esCancelarNfseEnvio_v01.xsd";

  auto& t = Tabelas();
  // The conversion tables refer to constexpr arrays at namespace scope, which live as long as the
  // program.
  t.SituacaoLoteRps.Linhas = kSituacaoLoteEq;
  t.SituacaoLoteRpsDescr.Linhas = kSituacaoLoteDescrEq;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderEquiplano::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_Equiplano>(*this, aNFSe);
}

std::unique_ptr<TNFSeRClass> TNFSeProviderEquiplano::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_Equiplano>(*this, aNFSe);
}

std::unique_ptr<TNFSeXWebservice> TNFSeProviderEquiplano::NovoClienteWebService(TMetodo aMetodo) {
  // The address is resolved for the method and the configured environment before the client is
  // created.
  const std::string url = proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo());
  return std::make_unique<TNFSeXWebserviceEquiplano>(Componente(), aMetodo, url, "POST", "text/xml");
}

std::string TNFSeProviderEquiplano::AjustarRpsParaLote(const std::string& aXml) {
  // Rewraps the content in a bare rps element: the root's attributes, its namespace and any prefix
  // go, since the RPS becomes part of listaRps. "<rps xmlns=...><nrRps>1</nrRps></rps>" becomes
  // "<rps><nrRps>1</nrRps></rps>".
  return "<rps>" + ConteudoDoPrimeiroEq(aXml, "rps") + "</rps>";
}

// The batch and the queries describe the issuer differently. For the batch it returns bare fields,
// CNPJ first, because the caller still adds the tax option and the entity before closing
// prestador. For the queries it returns the complete element, registration first.
std::string TNFSeProviderEquiplano::Prestador(bool CnpjPrimeiro) {
  const auto& emit = Configuracoes().Geral().Emitente;
  const std::string cnpj = qv::text::SoDigitos(emit.CNPJ), im = qv::text::SoDigitos(emit.InscMun);
  return CnpjPrimeiro
             ? PreencherModelo("<nrCnpj>%Cnpj%</nrCnpj><nrInscricaoMunicipal>%IM%</nrInscricaoMunicipal>",
                               {{"Cnpj", cnpj}, {"IM", im}})
             : PreencherModelo("<prestador><nrInscricaoMunicipal>%IM%</nrInscricaoMunicipal><cnpj>%Cnpj%</cnpj>"
                               "<idEntidade>%Entidade%</idEntidade></prestador>",
                               {{"IM", im}, {"Cnpj", cnpj}, {"Entidade", FpCodigoCidade}});
}

void TNFSeProviderEquiplano::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  // Without a batch number the request isn't built; the error is the only result.
  if (Response.NumeroLote.empty()) return proprio::ErroMotor(Response, "X111");
  auto& notas = Componente().NotasFiscais();
  // The batch has one flag for all its notes, taken from the first one; with no notes loaded it is
  // empty.
  const std::string optante = notas.Count() > 0 ? SimNaoToStr(notas[0].NFSe().OptanteSimplesNacional) : std::string();
  // qtRps is the number of loaded notes, so Params.Xml has to hold exactly those notes.
  Response.ArquivoEnvio =
      PreencherModelo("<es:enviarLoteRpsEnvio xmlns:es=\"%Ns%\"><lote><nrLote>%Lote%</nrLote><qtRps>%Qt%</qtRps>"
                      "<nrVersaoXml>1</nrVersaoXml><prestador>",
                      {{"Ns", kNameSpaceEquiplano}, {"Lote", Response.NumeroLote}, {"Qt", std::to_string(notas.Count())}}) +
      Prestador(true) +
      PreencherModelo("<isOptanteSimplesNacional>%Optante%</isOptanteSimplesNacional><idEntidade>%Entidade%"
                      "</idEntidade></prestador><listaRps>",
                      {{"Optante", optante}, {"Entidade", FpCodigoCidade}}) +
      Params.Xml + "</listaRps></lote></es:enviarLoteRpsEnvio>";
}

namespace {
// A query's message: the operation element in the system's namespace around the given content.
std::string PedidoEq(const char* Elemento, const std::string& Conteudo) {
  // Only the root carries the prefix; the content is unprefixed and so belongs to no namespace.
  return PreencherModelo("<es:%E% xmlns:es=\"%Ns%\">", {{"E", Elemento}, {"Ns", kNameSpaceEquiplano}}) + Conteudo +
         "</es:" + Elemento + ">";
}
}  // namespace

void TNFSeProviderEquiplano::MontarPedidoConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) {
  // Either key is enough. When both are missing both errors are recorded, so the user learns of
  // the two ways to ask.
  if (Response.Protocolo.empty() && Response.NumeroLote.empty()) {
    proprio::ErroMotor(Response, "X101");
    return proprio::ErroMotor(Response, "X111");
  }
  // The protocol has priority; the batch number is sent only when there is no protocol.
  Response.ArquivoEnvio = PedidoEq(
      "esConsultarSituacaoLoteRpsEnvio",
      Prestador(false) + (Response.Protocolo.empty()
                              ? PreencherModelo("<nrLoteRps>%L%</nrLoteRps>", {{"L", Response.NumeroLote}})
                              : PreencherModelo("<nrProtocolo>%P%</nrProtocolo>", {{"P", Response.Protocolo}})));
}

void TNFSeProviderEquiplano::MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  // Same rule as the status query: protocol first, batch number as the alternative, two errors
  // when neither is given.
  if (Response.Protocolo.empty() && Response.NumeroLote.empty()) {
    proprio::ErroMotor(Response, "X101");
    return proprio::ErroMotor(Response, "X111");
  }
  Response.ArquivoEnvio = PedidoEq(
      "esConsultarLoteRpsEnvio",
      Prestador(false) + (Response.Protocolo.empty()
                              ? PreencherModelo("<nrLoteRps>%L%</nrLoteRps>", {{"L", Response.NumeroLote}})
                              : PreencherModelo("<nrProtocolo>%P%</nrProtocolo>", {{"P", Response.Protocolo}})));
}

void TNFSeProviderEquiplano::MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  if (Response.NumeroRps.empty()) return proprio::ErroMotor(Response, "X102");
  // The query goes out with a fixed issuer series of 1; only the RPS number comes from the
  // response object.
  Response.ArquivoEnvio =
      PedidoEq("esConsultarNfsePorRpsEnvio",
             PreencherModelo("<rps><nrRps>%R%</nrRps><nrEmissorRps>1</nrEmissorRps></rps>", {{"R", Response.NumeroRps}}) +
                 Prestador(false));
}

void TNFSeProviderEquiplano::MontarPedidoConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaNFSe;
  if (inf.NumeroIniNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  // A query by number travels as the general note query, so the method is set to match the
  // message. Only the initial number is sent, not a range.
  Response.Metodo = tmConsultarNFSe;
  Response.ArquivoEnvio =
      PedidoEq("esConsultarNfseEnvio",
             Prestador(false) + PreencherModelo("<nrNfse>%N%</nrNfse>", {{"N", inf.NumeroIniNFSe}}));
}

void TNFSeProviderEquiplano::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  // The checks stop at the first missing value: with neither number nor reason, only X108 is
  // reported.
  if (inf.NumeroNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  if (inf.MotCancelamento.empty()) return proprio::ErroMotor(Response, "X110");
  Response.ArquivoEnvio =
      PedidoEq("esCancelarNfseEnvio",
             Prestador(false) + PreencherModelo("<nrNfse>%N%</nrNfse><dsMotivoCancelamento>%M%</dsMotivoCancelamento>",
                                                {{"N", inf.NumeroNFSe}, {"M", inf.MotCancelamento}}));
}

// ---- Replies ----------------------------------------------------------------------------------------------

void TNFSeProviderEquiplano::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                                  const std::string& AListTag, const std::string& AMessageTag) {
  // Copies the system's messages into the response's errors. A null root is accepted and adds
  // nothing.
  if (!Raiz) return;
  TXmlNode* lista = Raiz->Childrens().FindAnyNs(AListTag);
  // Messages placed directly below the root, without the list around them, are collected as well.
  for (TXmlNode* m : (lista ? lista : Raiz)->Childrens().FindAllAnyNs(AMessageTag)) {
    auto& e = Response.Erros.New();
    e.Codigo = TextoFilho(m, "cdMensagem");
    e.Descricao = TextoFilho(m, "dsMensagem");
    e.Correcao.clear();
  }
}

// The frame shared by the reply readers: it parses the text, collects the system's errors and
// calls ler with the root only when there are none. The document lives inside this call, so ler
// must copy what it needs from the nodes. Readers report failure by adding an error, not by a
// return value.
template <class R, class F>
void TNFSeProviderEquiplano::LerResposta(R& Response, F&& ler) {
  if (Response.ArquivoRetorno.empty()) {
    proprio::ErroMotor(Response, "X201");
    Response.Sucesso = false;
    return;
  }
  try {
    dfe::TXmlDocument doc;
    doc.LoadFromXml(Response.ArquivoRetorno);
    TXmlNode* raiz = doc.Root();
    if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
    if (TXmlNode* m = raiz->Childrens().FindAnyNs("mensagemRetorno"))
      ColetarMensagens(m, Response, "listaErros", "erro");
    if (Response.Erros.Count() == 0) ler(raiz);
  } catch (const std::exception& ex) {
    proprio::ErroMotor(Response, "X999", ex.what());
  }
  // Set last and from the error count alone, so that errors added by ler count too.
  Response.Sucesso = Response.Erros.Count() == 0;
}

namespace {
// A reply without the element its service answers with is no success: the error names the element.
void SemElementoEq(TNFSeWebserviceResponse& Response, TXmlNode* raiz, const char* elemento) {
  // The text joins the root's local name and the missing element, as in "... sem o elemento
  // protocolo"; a null root is named "Resposta".
  auto& e = Response.Erros.New();
  e.Codigo = "X999";
  e.Descricao = std::string(raiz ? raiz->LocalName() : std::string("Resposta")) + " sem o elemento " + elemento;
}
}  // namespace

void TNFSeProviderEquiplano::GuardarNota(TNotaFiscal& Nota, const std::string& Retorno) {
  // The RPS as sent has priority over the note's stored XML. The joined document is attached to
  // the note first, and the result of that step is what gets written to file.
  const std::string xml = Nota.XmlRps.empty() ? Nota.XmlNfse() : Nota.XmlRps;
  GravarArquivoNota(GuardarXmlNotaRetornada(&Nota, MontarXmlNfse(xml, Retorno)));
}

void TNFSeProviderEquiplano::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  LerResposta(Response, [&](TXmlNode* raiz) {
    TXmlNode* p = raiz->Childrens().FindAnyNs("protocolo");
    // SemElementoEq returns nothing, so this return just leaves the lambda; LerResposta then finds
    // the error and clears Sucesso.
    if (!p) return SemElementoEq(Response, raiz, "protocolo");
    Response.Data = DataHoraEq(p, "dtRecebimento");
    Response.Protocolo = TextoFilho(p, "nrProtocolo");
  });
}

void TNFSeProviderEquiplano::LerRespostaConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) {
  LerResposta(Response, [&](TXmlNode* raiz) {
    Response.NumeroLote = TextoFilho(raiz, "nrLoteRps");
    Response.Situacao = TextoFilho(raiz, "stLote");
    bool ok = false;
    const TSituacaoLoteRps s = StrToSituacaoLoteRps(ok, Response.Situacao);
    // An unknown code isn't an error: it stays in Situacao as received, with an empty description.
    Response.DescSituacao = ok ? SituacaoLoteRpsToDescr(s) : std::string();
    if (Response.Situacao.empty()) SemElementoEq(Response, raiz, "stLote");
  });
}

void TNFSeProviderEquiplano::LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  LerResposta(Response, [&](TXmlNode* raiz) {
    auto& notas = Componente().NotasFiscais();
    // The reply comes in one of two shapes: a single nfse below the root, handled here, or a
    // listaNfse with several.
    if (TXmlNode* nfse = raiz->Childrens().FindAnyNs("nfse")) {
      Response.NumeroNota = TextoFilho(nfse, "nrNfse");
      Response.CodigoVerificacao = TextoFilho(nfse, "cdAutenticacao");
      Response.Data = DataHoraEq(nfse, "dtEmissaoNfs");
      Response.NumeroRps = TextoFilho(nfse, "nrRps");
      if (notas.Count() > 0) {
        auto& ultima = notas[notas.Count() - 1];
        // Only the last loaded note is compared, and it is saved when its RPS number matches the
        // reply. The whole reply can be passed because it holds a single nfse.
        if (ultima.NFSe().IdentificacaoRps.Numero == Response.NumeroRps) GuardarNota(ultima, Response.ArquivoRetorno);
      }
      return;
    }
    TXmlNode* lista = raiz->Childrens().FindAnyNs("listaNfse");
    if (!lista) return SemElementoEq(Response, raiz, "listaNfse");
    const auto entradas = lista->Childrens().FindAllAnyNs("nfse");
    // A list without notes is reported with its own code, apart from the case of a missing list.
    if (entradas.empty()) return proprio::ErroMotor(Response, "X203");
    for (TXmlNode* e : entradas) {
      auto& r = Response.Resumos.New();
      r.NumeroRps = TextoFilho(e, "nrRps");
      r.CodigoVerificacao = TextoFilho(e, "cdAutenticacao");
      r.NumeroNota = TextoFilho(e, "nrNfse");
      r.Data = DataHoraEq(e, "dtEmissaoNfs");
      for (std::size_t i = 0; i < notas.Count(); ++i)
        if (notas[i].NFSe().IdentificacaoRps.Numero == r.NumeroRps) {
          // The entry's own XML is passed and not the whole reply: MontarXmlNfse takes the first
          // nfse it finds, and every note would otherwise receive the data of the first entry.
          GuardarNota(notas[i], e->OuterXml());
          // The first loaded note with that RPS number takes the entry; the resumo is added
          // whether or not one matches.
          break;
        }
    }
  });
}

void TNFSeProviderEquiplano::LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  LerResposta(Response, [&](TXmlNode* raiz) {
    TXmlNode* nfse = raiz->Childrens().FindAnyNs("nfse");
    if (!nfse) return SemElementoEq(Response, raiz, "nfse");
    Response.NumeroNota = TextoFilho(nfse, "nrNfse");
    Response.CodigoVerificacao = TextoFilho(nfse, "cdAutenticacao");
    Response.Data = DataHoraEq(nfse, "dtEmissaoNfs");
    Response.NumeroRps = TextoFilho(nfse, "nrRps");
    // The cancellation data are optional and filled only when the note carries them.
    if (TXmlNode* c = nfse->Childrens().FindAnyNs("cancelamento")) {
      Response.Cancelamento->DataHora = DataHoraEq(c, "dtCancelamento");
      Response.Cancelamento->Motivo = TextoFilho(c, "dsCancelamento");
    }
    auto& notas = Componente().NotasFiscais();
    if (notas.Count() > 0) {
      auto& ultima = notas[notas.Count() - 1];
      // As in the batch query, the last loaded note receives the reply if its RPS number is the
      // one returned.
      if (ultima.NFSe().IdentificacaoRps.Numero == Response.NumeroRps) GuardarNota(ultima, Response.ArquivoRetorno);
    }
  });
}

void TNFSeProviderEquiplano::LerRespostaConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  LerResposta(Response, [&](TXmlNode* raiz) {
    if (!raiz->Childrens().FindAnyNs("listaNfse")) return SemElementoEq(Response, raiz, "listaNfse");
    const auto entradas = raiz->Childrens().FindAllAnyNs("nfse");
    if (entradas.empty()) return proprio::ErroMotor(Response, "X203");
    auto& notas = Componente().NotasFiscais();
    for (TXmlNode* e : entradas) {
      const std::string rps = TextoFilho(e->Childrens().FindAnyNs("nfse"), "nrRps");
      // Without an RPS number the entry can't be matched to a loaded note, so it is passed over.
      if (rps.empty()) continue;
      GravarArquivoNota(GuardarXmlNotaRetornada(notas.FindByRps(rps), e->OuterXml()));
    }
  });
}

void TNFSeProviderEquiplano::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  LerResposta(Response, [&](TXmlNode* raiz) {
    // The text of "sucesso" is kept as received; an absent or empty element is what becomes an
    // error.
    Response.RetCancelamento->Situacao = TextoFilho(raiz, "sucesso");
    Response.RetCancelamento->DataHora = DataHoraEq(raiz, "dtCancelamento");
    if (Response.RetCancelamento->Situacao.empty()) SemElementoEq(Response, raiz, "sucesso");
  });
}

// Joins the note's fields from the reply with the full content of the RPS in one nfse element.
// With a reply of nrNfse 7, cdAutenticacao AB, nrEmissorRps 1 and nrRps 12, the first two are kept
// and the RPS content follows them.
std::string TNFSeProviderEquiplano::MontarXmlNfse(const std::string& XmlRps, const std::string& Retorno) {
  const std::string r = ConteudoDoPrimeiroEq(XmlRps, "rps");
  std::string n = ConteudoDoPrimeiroEq(Retorno, "nfse");
  // The reply repeats the RPS identification, which the appended RPS already has. Cutting at both
  // tags works in either order: whatever follows the earlier one is dropped.
  if (const auto i = n.find("<nrEmissorRps"); i != std::string::npos) n.resize(i);
  if (const auto i = n.find("<nrRps"); i != std::string::npos) n.resize(i);
  return std::string("<compNfse xmlns=\"") + kNameSpaceEquiplano + "\"><nfse>" + n + r + "</nfse></compNfse>";
}

// ---- Client -----------------------------------------------------------------------------------------------

std::string TNFSeXWebserviceEquiplano::Chamar(const char* Operacao, const std::string& Cabecalho,
                                                 const std::string& Msg) {
  // The message is kept as it was before escaping.
  FPMsgOrig = Msg;
  // Escaped whole, "&" included: a value holding "&" or "<" is already an entity in the message, and a
  // service reading the element's text would otherwise get it back as markup.
  const std::string xml = dfeAuxiliar::EscaparXML(Msg);
  const std::string op = std::string("es") + Operacao;
  // The version and the message travel as text in two elements of the operation; the header
  // argument supplies the version.
  const std::string corpo = "<ser:" + op + "><ser:nrVersaoXml>" + dfeAuxiliar::EscaparXML(Cabecalho) +
                            "</ser:nrVersaoXml><ser:xml>" + xml + "</ser:xml></ser:" + op + ">";
  // The reply element follows the operation's name: "esConsultarNfse" is answered in
  // "esConsultarNfseResposta". Sending a batch is the exception, answered in
  // "esEnviarLoteRpsResposta".
  std::string resposta = op;
  // The reply elements drop the "Lote" of the sending operation's name.
  if (resposta == "esRecepcionarLoteRps") resposta = "esEnviarLoteRps";
  return Executar("urn:" + op, corpo, {"return", resposta + "Resposta"},
                  {std::string("xmlns:ser=\"") + kNameSpaceServicoEquiplano + "\""});
}

// The operations pass their name without the "es", which Chamar puts in front both in the body and
// in the SOAP action.
std::string TNFSeXWebserviceEquiplano::Recepcionar(const std::string& C, const std::string& M) {
  return Chamar("RecepcionarLoteRps", C, M);
}
std::string TNFSeXWebserviceEquiplano::ConsultarSituacao(const std::string& C, const std::string& M) {
  return Chamar("ConsultarSituacaoLoteRps", C, M);
}
std::string TNFSeXWebserviceEquiplano::ConsultarLote(const std::string& C, const std::string& M) {
  return Chamar("ConsultarLoteRps", C, M);
}
std::string TNFSeXWebserviceEquiplano::ConsultarNFSePorRps(const std::string& C, const std::string& M) {
  return Chamar("ConsultarNfsePorRps", C, M);
}
std::string TNFSeXWebserviceEquiplano::ConsultarNFSe(const std::string& C, const std::string& M) {
  return Chamar("ConsultarNfse", C, M);
}
std::string TNFSeXWebserviceEquiplano::Cancelar(const std::string& C, const std::string& M) {
  return Chamar("CancelarNfse", C, M);
}

// Turns the SOAP reply into plain XML that LerResposta can parse. The order matters, since the
// later steps work on tags that exist only after the entities are decoded.
std::string TNFSeXWebserviceEquiplano::TratarXmlRetornado(const std::string& aXML) {
  std::string r = XmlBase::RemoverCaracteresDesnecessarios(TNFSeXWebserviceSoap11::TratarXmlRetornado(aXML));
  // The inner document arrives escaped as text; decoding makes it real markup.
  r = unidades::DecodificarEntidades(r);
  // The document that was escaped inside "return" brings its declaration into the middle of the reply.
  if (const auto ini = r.find("<?xml"); ini != std::string::npos)
    if (const auto fim = r.find("?>", ini); fim != std::string::npos) r.erase(ini, fim + 2 - ini);
  r = XmlBase::RemoverEspacosEntreTags(r);
  // Removing prefixes also serves MontarXmlNfse, which looks for "<nrRps" and "<nrEmissorRps" as
  // literal text.
  return XmlBase::RemoverPrefixosDesnecessarios(r);
}

}  // namespace nfse::provider
