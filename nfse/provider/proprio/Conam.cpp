/*
 * Turns notes into numbered registers (Reg20, Reg30, Reg90), sends them to a SOAP service in
 * asynchronous batches and reads the replies back. The writer builds one Reg20Item per note from a
 * table of elements; the provider cuts those items out and wraps them with login, tax regime and
 * totals. The client posts the message and normalises the answer before the provider's LerResposta
 * methods read it. Sending yields a protocol, which the status and batch queries require; the
 * batch query hands each returned Reg20 on to be stored as a note. One tax table, kTributosConam,
 * drives the writing, counting and reading of Reg30.
 */
#include "nfse/provider/proprio/Conam.h"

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
#include "platform/text/Texto.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace nfse::provider {

namespace conam_layout {

using enum XmlBase::TTipoCampo;
using dfe::TXmlNode;
using dfe::Variant;
using proprio::EscreverElementos;
using proprio::NumeroDecimal;
using proprio::PreencherModelo;
using proprio::TElemento;
using proprio::TextoFilho;
using qv::data::Currency;

// Chosen by GerarXml from the taker's document field, which may hold the word CONSUMIDOR or
// EXTERIOR instead of a number. The kind then decides the taker's city, state, CEP, phone and
// municipal registration in the table below.
enum class TomadorConam { Comum, Consumidor, Exterior };

// What the table's functions receive: the note plus values worked out once per note, so that the
// functions need no captures. It holds the note by reference and must not outlive it.
struct NotaConam {
  const TNFSe& n;
  TomadorConam tipo;
  // For an ordinary taker documento holds digits only; for the other two kinds it keeps the word
  // itself, which then goes out in CpfCnpTom.
  std::string documento, munPrestador, munTomador, quebra;
};

// Apostrophes become spaces before the upper-casing: "d'Oeste" is sent as "D OESTE".
std::string MunicipioConam(std::string s) {
  qv::text::TrocaTodos(s, "'", " ");
  return qv::text::Maiusculas(s);
}

// A semicolon in the text stands for a line break and is sent as the configured marker: with the
// marker "||", "a;b" goes out as "a||b". An existing marker in the text is left alone.
std::string TextoComQuebras(std::string s, const std::string& quebra) {
  qv::text::TrocaTodos(s, ";", quebra);
  return s;
}

// Keeps the last eight digits, which drops the area code and any ninth digit: "(11) 98765-4321"
// becomes "87654321". Eight digits or fewer go whole, and a CONSUMIDOR taker gets an empty phone.
std::string TelefoneConam(const NotaConam& c) {
  if (c.tipo == TomadorConam::Consumidor) return {};
  const std::string d = qv::text::SoDigitos(c.n.Tomador.Contato.Telefone);
  return d.size() > 8 ? d.substr(d.size() - 8) : d;
}

// Taking a std::string lets table expressions be literals, strings or a mix of both in a
// conditional, while the Variant is built from a std::string in each case.
Variant TxC(std::string s) { return Variant(std::move(s)); }

// Condition attached to the LocPre rows of the table, so that the place of service is written for
// llpPrestador alone.
bool NoPrestador(const NotaConam& c) { return c.n.LogradouLocalPrestacaoServico == llpPrestador; }

// Shorthand for rows without a condition. The lambda has no captures, so it converts to a plain
// function pointer and the table can be constexpr; Expr can therefore use nothing but c and names
// of namespace scope. The trailing literal is glued to the optional description, which leaves an
// empty string when none is given.
#define QV_CONAM_TEXTO(Tag, Min, Max, Expr, ...) \
  {Tag, tcStr, Min, Max, 1, [](const NotaConam& c) { return TxC(Expr); }, "" __VA_ARGS__}
// An amount's maximum counts its decimal mark as well.
#define QV_CONAM_VALOR(Tag, Max, Expr) {Tag, tcDe2, 1, Max + 1, 1, [](const NotaConam& c) { return Variant(Expr); }}

// One row per element of Reg20Item: tag, type, size limits, occurrence, value and, for some rows,
// a description and a condition. The tags keep uneven spellings such as TipoLogtom and
// SiglaUFLocpre, and LerXmlRps looks them up exactly so; change a tag in both places. The Email2
// and Email3 conditions also guard the index: email[1] is touched only when the list has two
// entries.
constexpr TElemento<NotaConam> kRpsConam[] = {
    QV_CONAM_TEXTO("TipoNFS", 1, 3, c.n.IdentificacaoRps.Tipo == trRPS ? "RPS" : "RPC"),
    QV_CONAM_TEXTO("NumRps", 1, 9, c.n.IdentificacaoRps.Numero, "Número do RPS"),
    QV_CONAM_TEXTO("SerRps", 1, 3, c.n.IdentificacaoRps.Serie.empty() ? "001" : c.n.IdentificacaoRps.Serie,
                   "Série do RPS"),
    QV_CONAM_TEXTO("DtEmi", 1, 10, dfe::FormatDateTime("dd/mm/yyyy", c.n.DataEmissaoRps)),
    QV_CONAM_TEXTO("RetFonte", 1, 3, c.n.Servico.Valores.IssRetido == stNormal ? "NAO" : "SIM"),
    QV_CONAM_TEXTO("CodSrv", 1, 5, c.n.Servico.ItemListaServico),
    QV_CONAM_TEXTO("DiscrSrv", 1, 4000, TextoComQuebras(c.n.Servico.Discriminacao, c.quebra)),
    QV_CONAM_VALOR("VlNFS", 16, c.n.Servico.Valores.ValorServicos),
    QV_CONAM_VALOR("VlDed", 16, c.n.Servico.Valores.ValorDeducoes),
    QV_CONAM_TEXTO("DiscrDed", 1, 4000, TextoComQuebras(c.n.Servico.Valores.JustificativaDeducao, c.quebra)),
    QV_CONAM_VALOR("VlBasCalc", 16, c.n.Servico.Valores.BaseCalculo),
    QV_CONAM_VALOR("AlqIss", 5, c.n.Servico.Valores.Aliquota),
    QV_CONAM_VALOR("VlIss", 16, c.n.Servico.Valores.ValorIss),
    QV_CONAM_VALOR("VlIssRet", 16, c.n.Servico.Valores.ValorIssRetido),
    QV_CONAM_TEXTO("CpfCnpTom", 1, 14, c.documento),
    QV_CONAM_TEXTO("RazSocTom", 1, 60, c.n.Tomador.RazaoSocial),
    QV_CONAM_TEXTO("TipoLogtom", 1, 10, c.n.Tomador.Endereco.TipoLogradouro),
    QV_CONAM_TEXTO("LogTom", 1, 60, c.n.Tomador.Endereco.Endereco),
    QV_CONAM_TEXTO("NumEndTom", 1, 10, c.n.Tomador.Endereco.Numero),
    QV_CONAM_TEXTO("ComplEndTom", 1, 60, c.n.Tomador.Endereco.Complemento),
    QV_CONAM_TEXTO("BairroTom", 1, 60, c.n.Tomador.Endereco.Bairro),
    QV_CONAM_TEXTO("MunTom", 1, 60,
                   c.tipo == TomadorConam::Consumidor ? c.munPrestador
                   : c.tipo == TomadorConam::Exterior ? std::string("EXTERIOR")
                                                      : c.munTomador),
    QV_CONAM_TEXTO("SiglaUFTom", 2, 2,
                   c.tipo == TomadorConam::Consumidor ? c.n.Prestador.Endereco.UF
                   : c.tipo == TomadorConam::Exterior ? std::string("EX")
                                                      : c.n.Tomador.Endereco.UF),
    QV_CONAM_TEXTO("CepTom", 1, 8,
                   c.tipo == TomadorConam::Comum ? qv::text::SoDigitos(c.n.Tomador.Endereco.CEP) : "00000000"),
    QV_CONAM_TEXTO("Telefone", 1, 10, TelefoneConam(c)),
    QV_CONAM_TEXTO("InscricaoMunicipal", 1, 20,
                   c.tipo == TomadorConam::Comum ? c.n.Tomador.IdentificacaoTomador.InscricaoMunicipal : ""),
    // The place of service: only when it is the provider's own address.
    {"TipoLogLocPre", tcStr, 1, 10, 1, [](const NotaConam& c) { return TxC(c.n.Prestador.Endereco.TipoLogradouro); },
     "", nullptr, NoPrestador},
    {"LogLocPre", tcStr, 1, 60, 1, [](const NotaConam& c) { return TxC(c.n.Prestador.Endereco.Endereco); }, "",
     nullptr, NoPrestador},
    {"NumEndLocPre", tcStr, 1, 10, 1, [](const NotaConam& c) { return TxC(c.n.Prestador.Endereco.Numero); }, "",
     nullptr, NoPrestador},
    {"ComplEndLocPre", tcStr, 1, 60, 1, [](const NotaConam& c) { return TxC(c.n.Prestador.Endereco.Complemento); },
     "", nullptr, NoPrestador},
    {"BairroLocPre", tcStr, 1, 60, 1, [](const NotaConam& c) { return TxC(c.n.Prestador.Endereco.Bairro); }, "",
     nullptr, NoPrestador},
    {"MunLocPre", tcStr, 1, 60, 1, [](const NotaConam& c) { return TxC(c.munPrestador); }, "", nullptr, NoPrestador},
    {"SiglaUFLocpre", tcStr, 2, 2, 1, [](const NotaConam& c) { return TxC(c.n.Prestador.Endereco.UF); }, "", nullptr,
     NoPrestador},
    // Eight characters at most: a CEP stored with its hyphen would not fit, so only its digits go.
    {"CepLocPre", tcStr, 1, 8, 1,
     [](const NotaConam& c) { return TxC(qv::text::SoDigitos(c.n.Prestador.Endereco.CEP)); }, "", nullptr,
     NoPrestador},
    QV_CONAM_TEXTO("Email1", 1, 120, c.n.Tomador.Contato.Email),
    {"Email2", tcStr, 1, 120, 1, [](const NotaConam& c) { return TxC(c.n.email[0].emailCC); }, "", nullptr,
     [](const NotaConam& c) { return c.n.email.Count() >= 1; }},
    {"Email3", tcStr, 1, 120, 1, [](const NotaConam& c) { return TxC(c.n.email[1].emailCC); }, "", nullptr,
     [](const NotaConam& c) { return c.n.email.Count() >= 2; }},
};
#undef QV_CONAM_TEXTO
#undef QV_CONAM_VALOR

// The federal taxes, in the order the system lists them.
struct TributoConam {
  // Written as TributoSigla and compared exactly, case included, when a record is read back.
  const char* sigla;
  // Pointers to members of TValores, applied as v.*t.aliquota, so that one loop serves all taxes
  // for reading as well as writing.
  double TValores::*aliquota;
  Currency TValores::*valor;
};
// A new row is picked up by RegistrosReg30, GerarReg30 and LerReg30 without further work. The sums
// in LerReg30 and MontarPedidoEmite name the five values one by one and need the new tax added by
// hand.
constexpr TributoConam kTributosConam[] = {
    {"PIS", &TValores::AliquotaPis, &TValores::ValorPis},
    {"COFINS", &TValores::AliquotaCofins, &TValores::ValorCofins},
    {"CSLL", &TValores::AliquotaCsll, &TValores::ValorCsll},
    {"INSS", &TValores::AliquotaInss, &TValores::ValorInss},
    {"IR", &TValores::AliquotaIr, &TValores::ValorIr},
};

// Counts the Reg30Item elements a note will have, so its test must stay the same as the one in
// GerarReg30: the batch trailer reports the sum as QtdReg30. With PIS at 0.65, COFINS at 3 and the
// rest at zero the result is 2; a tax with a value but no rate is not counted.
int RegistrosReg30(const TValores& v) {
  int n = 0;
  for (const auto& t : kTributosConam) n += v.*t.aliquota > 0 ? 1 : 0;
  return n;
}

// The text passes through NumeroDecimal before it becomes a Currency; the tag serves both to find
// the element and to accompany the conversion.
Currency ValorC(TXmlNode* no, const char* tag) {
  return qv::data::ValorDoCampo(NumeroDecimal(TextoFilho(no, tag)), tag);
}

// For elements that carry a date without a time: midnight is supplied as the time.
dfe::TDateTime DataC(TXmlNode* no, const char* tag) { return proprio::DataHoraBr(TextoFilho(no, tag), "00:00:00"); }

// Turns the configured marker back into CR LF. It does not restore the semicolon that
// TextoComQuebras replaced, so a text written and read again comes back with real line breaks.
// With no marker configured there is nothing to search for and the text is returned as it is.
std::string SemQuebras(const std::string& s, const std::string& quebra) {
  return quebra.empty() ? s : abrasf::TrocarSemCaixa(s, quebra, "\r\n");
}

// Reads the taker fields that both kinds of record share. The caller names the document's tag,
// because its spelling differs between them; LerXmlRps adds the fields that it alone reads.
void LerTomadorConam(TXmlNode* r, TDadosTomador& t, const char* documento) {
  t.RazaoSocial = TextoFilho(r, "RazSocTom");
  t.IdentificacaoTomador.CpfCnpj = TextoFilho(r, documento);
  t.Endereco.Endereco = TextoFilho(r, "LogTom");
  t.Endereco.Numero = TextoFilho(r, "NumEndTom");
  t.Endereco.Complemento = TextoFilho(r, "ComplEndTom");
  t.Endereco.Bairro = TextoFilho(r, "BairroTom");
  t.Endereco.xMunicipio = TextoFilho(r, "MunTom");
  t.Endereco.UF = TextoFilho(r, "SiglaUFTom");
  t.Endereco.CEP = TextoFilho(r, "CepTom");
}

// The record of a node: the node itself when it is a Reg20Item, else its first child of that name.
TXmlNode* RegistroConam(TXmlNode* no) {
  if (!no) return nullptr;
  // The node is itself the record when the XML came from GerarXml, which makes Reg20Item the root.
  // In a batch reply the stored XML starts at Reg20, and the record is its child.
  if (no->LocalName() == "Reg20Item") return no;
  return no->Childrens().FindAnyNs("Reg20Item");
}

}  // namespace conam_layout
using namespace conam_layout;

// ---- Writer -----------------------------------------------------------------------------------------------

bool TNFSeW_Conam::GerarXml() {
  // The defaults come first so that the decimal comma and the line break marker set next stand
  // over them.
  DefinirPadroes();
  Opcoes().DecimalChar = ',';
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  ListaDeAlertas.clear();
  Document().Clear();
  // Trimmed before the comparison, so blanks around the word do no harm. The comparison is
  // case-sensitive: "Consumidor" counts as an ordinary document.
  const std::string documento(qv::text::Apara(NFSe.Tomador.IdentificacaoTomador.CpfCnpj));
  const TomadorConam tipo = documento == "CONSUMIDOR" ? TomadorConam::Consumidor
                            : documento == "EXTERIOR" ? TomadorConam::Exterior
                                                      : TomadorConam::Comum;
  // The values are given in the order in which NotaConam declares its fields. Punctuation is
  // removed for an ordinary taker only ("123.456.789-09" gives "12345678909"); doing the same to
  // EXTERIOR would leave nothing.
  const NotaConam c{NFSe, tipo, tipo == TomadorConam::Comum ? qv::text::SoDigitos(documento) : documento,
                    MunicipioConam(NFSe.Prestador.Endereco.xMunicipio), MunicipioConam(NFSe.Tomador.Endereco.xMunicipio),
                    FpAOwner.ConfigGeral().QuebradeLinha};
  auto raiz = CriarElemento("Reg20Item");
  EscreverElementos<NotaConam>(*this, *raiz, "#1", kRpsConam, c);
  // Reg30 goes inside Reg20Item, after its fields. The count is checked first so that a note
  // without federal taxes gets no empty group.
  if (RegistrosReg30(NFSe.Servico.Valores) > 0) raiz->AppendChild(GerarReg30());
  // The document takes ownership here; raiz is empty afterwards and must not be used.
  Document().SetRoot(std::move(raiz));
  return true;
}

// Builds one Reg30Item for each tax with a positive rate, in table order. GerarXml calls it only
// when at least one such tax exists, since it would otherwise return an empty Reg30.
std::unique_ptr<dfe::TXmlNode> TNFSeW_Conam::GerarReg30() {
  auto reg30 = CriarElemento("Reg30");
  const auto& v = NFSe.Servico.Valores;
  for (const auto& t : kTributosConam) {
    // Written as a negated "greater than", so that a rate that is not a number is skipped too,
    // just as RegistrosReg30 does not count it.
    if (!(v.*t.aliquota > 0)) continue;
    auto item = CriarElemento("Reg30Item");
    // AdicionarCampo can return null, so each result is tested before it is moved into the item.
    if (auto no = AdicionarCampo(tcStr, "#1", "TributoSigla", 1, 6, 1, Variant(std::string(t.sigla))))
      item->AppendChild(std::move(no));
    if (auto no = AdicionarCampo(tcDe2, "#1", "TributoAliquota", 1, 6, 1, Variant(v.*t.aliquota)))
      item->AppendChild(std::move(no));
    // The limit of 17 is the 16 used for the amounts of Reg20Item plus the decimal mark; the
    // rate's 6 is 5 plus 1 in the same way.
    if (auto no = AdicionarCampo(tcDe2, "#1", "TributoValor", 1, 17, 1, Variant(v.*t.valor)))
      item->AppendChild(std::move(no));
    reg30->AppendChild(std::move(item));
  }
  return reg30;
}

// ---- Reader -----------------------------------------------------------------------------------------------

bool TNFSeR_Conam::LerXml() {
  // Set before either reader runs: both pass it to SemQuebras when they read the service
  // description.
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  // An empty input and a parsed document without a root both end in an exception. A document that
  // merely lacks the expected record does not: the readers return true and leave the record's
  // fields unread.
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  // The trimmed text replaces the member itself, and the search for the note number below runs on
  // that same text.
  Arquivo = std::string(qv::text::Apara(Arquivo));
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  // Both an issued note and an RPS are a Reg20Item: only the issued one carries its number.
  tpXML = Arquivo.find("<NumNf") != std::string::npos ? txmlNFSe : txmlRPS;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  // Frees the tree that raiz and the nodes found from it point into, so whatever the readers keep
  // must be copied out of the nodes before this point.
  Document().Clear();
  return r;
}

// Works back from each TributoSigla to the two fields its table row points at. Without a Reg30 the
// note's tax fields stay as they were.
void TNFSeR_Conam::LerReg30(TXmlNode* Registro) {
  TXmlNode* reg30 = proprio::FilhoExato(Registro, "Reg30");
  if (!reg30) return;
  auto& v = NFSe.Servico.Valores;
  for (TXmlNode* item : reg30->Childrens().FindAll("Reg30Item")) {
    const std::string sigla = TextoFilho(item, "TributoSigla");
    // A code that matches no row is passed over without an error.
    for (const auto& t : kTributosConam)
      if (sigla == t.sigla) {
        v.*t.aliquota = NumeroDecimal(TextoFilho(item, "TributoAliquota"));
        v.*t.valor = ValorC(item, "TributoValor");
      }
    // Recomputed after each item from all five values, so the total is complete once the last item
    // is read. A Reg30 without items leaves it untouched.
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
  }
}

bool TNFSeR_Conam::LerXmlNfse(TXmlNode* No) {
  // Set before the record is looked for, so a note whose record is not found still ends up as
  // normal.
  NFSe.SituacaoNfse = snNormal;
  TXmlNode* r = RegistroConam(No);
  // When there is no Reg20Item, a CompNfse child is taken as the record, and the fields are then
  // looked up in it under the same tags.
  if (!r && No) r = No->Childrens().FindAnyNs("CompNfse");
  if (!r) return true;
  auto& n = NFSe;
  n.Numero = TextoFilho(r, "NumNf");
  n.SeriePrestacao = TextoFilho(r, "SerNf");
  // Only the exact code "2" marks the note as cancelled; another code or an absent element leaves
  // it normal.
  if (TextoFilho(r, "SitNf") == "2") n.SituacaoNfse = snCancelado;
  n.MotivoCancelamento = TextoFilho(r, "MotivoCncNf");
  std::string emissao = TextoFilho(r, "DtEmi");
  // DtEmiNf is the second choice. If both are empty, the issue date and Competencia keep their
  // earlier values.
  if (emissao.empty()) emissao = TextoFilho(r, "DtEmiNf");
  if (!emissao.empty()) n.DataEmissao = n.Competencia = proprio::DataHoraBr(emissao, "00:00:00");
  n.DataEmissaoRps = DataC(r, "DtEmiRps");
  {
    // Date and time share one element and are split at the first space: "10/05/2024 14:30:00"
    // gives "10/05/2024" and "14:30:00". Without a space the whole text is the date and the time
    // is midnight.
    const std::string gerada = TextoFilho(r, "DtHrGerNf");
    const auto espaco = gerada.find(' ');
    n.dhRecebimento = proprio::DataHoraBr(gerada.substr(0, espaco),
                                          espaco == std::string::npos ? "00:00:00" : gerada.substr(espaco + 1));
    // A date that comes out as zero is replaced by the current moment, so the receipt time is not
    // left at zero.
    if (n.dhRecebimento == 0) n.dhRecebimento = dfe::Agora();
  }
  n.IdentificacaoRps.Numero = TextoFilho(r, "NumRps");
  n.IdentificacaoRps.Serie = TextoFilho(r, "SerRps");
  // The ID joins the digits of the RPS number and the series unchanged: number "123" and series
  // "001" give "123001".
  n.InfID.ID = qv::text::SoDigitos(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
  n.CodigoVerificacao = TextoFilho(r, "CodVernf");
  n.OptanteSimplesNacional = TextoFilho(r, "TipoTribPre") == "SN" ? snSim : snNao;
  // Slashes with only blanks between them are a date left unfilled and are treated like an empty
  // element, so the adhesion date is not overwritten.
  if (const std::string d = TextoFilho(r, "DtAdeSN"); !d.empty() && d != "/  /")
    n.DataOptanteSimplesNacional = proprio::DataHoraBr(d, "00:00:00");
  auto& p = n.Prestador;
  p.RazaoSocial = TextoFilho(r, "RazSocPre");
  p.IdentificacaoPrestador.CpfCnpj = TextoFilho(r, "CpfCnpjPre");
  p.IdentificacaoPrestador.InscricaoEstadual = TextoFilho(r, "IEPr");
  p.IdentificacaoPrestador.InscricaoMunicipal = TextoFilho(r, "CodCadBic");
  p.Endereco.Endereco = TextoFilho(r, "LogPre");
  p.Endereco.Numero = TextoFilho(r, "NumEndPre");
  p.Endereco.Bairro = TextoFilho(r, "BairroPre");
  p.Endereco.Complemento = TextoFilho(r, "ComplEndPre");
  p.Endereco.xMunicipio = TextoFilho(r, "MunPre");
  p.Endereco.CEP = TextoFilho(r, "CepPre");
  p.Endereco.UF = TextoFilho(r, "SiglaUFPre");
  auto& s = n.Servico;
  // The line breaks are restored first, because ExtrairItensDaDiscriminacao is given the restored
  // text.
  s.Discriminacao = SemQuebras(TextoFilho(r, "DiscrSrv"), FpQuebradeLinha);
  ExtrairItensDaDiscriminacao(s.Discriminacao);
  s.ItemListaServico = TextoFilho(r, "CodSrv");
  s.xItemListaServico = DescricaoDoItemServico(s.ItemListaServico);
  auto& v = s.Valores;
  // Both amounts are read ahead because the withheld ISS decides several of the fields below.
  const Currency retido = ValorC(r, "VlIssRet"), servicos = ValorC(r, "VlNFS");
  auto& vn = n.ValoresNfse;
  // The withheld ISS is taken off: services of 1000.00 with 50.00 withheld leave a net value of
  // 950.00. With nothing withheld, net and gross are the same.
  vn.ValorLiquidoNfse = retido > Currency() ? servicos - retido : servicos;
  vn.BaseCalculo = ValorC(r, "VlBasCalc");
  vn.Aliquota = NumeroDecimal(TextoFilho(r, "AlqIss"));
  vn.ValorIss = ValorC(r, "VlIss");
  v.ValorServicos = vn.ValorLiquidoNfse;
  v.BaseCalculo = vn.BaseCalculo;
  v.Aliquota = vn.Aliquota;
  v.ValorIssRetido = retido;
  // The issued note's retention flag is derived from the amount, whereas LerXmlRps takes it from
  // the RetFonte element.
  v.IssRetido = retido > Currency() ? stRetencao : stNormal;
  // When ISS is withheld, the service's own ISS is zero and the amount sits in ValorIssRetido;
  // ValoresNfse keeps the ISS as the record states it.
  v.ValorIss = retido > Currency() ? Currency() : vn.ValorIss;
  v.ValorDeducoes = ValorC(r, "VlDed");
  v.JustificativaDeducao = TextoFilho(r, "DiscrDed");
  // The returned note spells the taker's document CpfCnpjTom, the RPS CpfCnpTom.
  LerTomadorConam(r, n.Tomador, "CpfCnpjTom");
  v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
  LerReg30(r);
  // A link the note already has is kept.
  if (n.Link.empty()) LerCampoLink();
  return true;
}

bool TNFSeR_Conam::LerXmlRps(TXmlNode* No) {
  TXmlNode* r = RegistroConam(No);
  // Without a record the note is left unchanged and the read still counts as done.
  if (!r) return true;
  auto& n = NFSe;
  // Only the exact text "RPS" gives trRPS. The writer sends "RPC" for every other type, and that
  // comes back as trNone.
  n.IdentificacaoRps.Tipo = TextoFilho(r, "TipoNFS") == "RPS" ? trRPS : trNone;
  n.IdentificacaoRps.Numero = TextoFilho(r, "NumRps");
  n.IdentificacaoRps.Serie = TextoFilho(r, "SerRps");
  // An absent date leaves both the RPS date and Competencia as they were.
  if (const std::string d = TextoFilho(r, "DtEmi"); !d.empty())
    n.DataEmissaoRps = n.Competencia = proprio::DataHoraBr(d, "00:00:00");
  auto& s = n.Servico;
  s.ItemListaServico = TextoFilho(r, "CodSrv");
  s.Discriminacao = SemQuebras(TextoFilho(r, "DiscrSrv"), FpQuebradeLinha);
  ExtrairItensDaDiscriminacao(s.Discriminacao);
  auto& v = s.Valores;
  // The reverse of the writer's choice: only "NAO" means no retention, and any other text, an
  // empty one included, gives stRetencao.
  v.IssRetido = TextoFilho(r, "RetFonte") == "NAO" ? stNormal : stRetencao;
  v.ValorServicos = ValorC(r, "VlNFS");
  v.ValorDeducoes = ValorC(r, "VlDed");
  v.JustificativaDeducao = TextoFilho(r, "DiscrDed");
  v.BaseCalculo = ValorC(r, "VlBasCalc");
  v.Aliquota = NumeroDecimal(TextoFilho(r, "AlqIss"));
  // Unlike LerXmlNfse, this keeps the ISS as written even when some of it is withheld.
  v.ValorIss = ValorC(r, "VlIss");
  v.ValorIssRetido = ValorC(r, "VlIssRet");
  auto& t = n.Tomador;
  LerTomadorConam(r, t, "CpfCnpTom");
  t.IdentificacaoTomador.InscricaoMunicipal = TextoFilho(r, "InscricaoMunicipal");
  t.Endereco.TipoLogradouro = TextoFilho(r, "TipoLogtom");
  t.Contato.Telefone = TextoFilho(r, "Telefone");
  t.Contato.Email = TextoFilho(r, "Email1");
  auto& p = n.Prestador.Endereco;
  // Must come after LerTomadorConam, since the next line compares this street with the taker's:
  // equal streets give llpTomador, different ones llpPrestador.
  p.Endereco = TextoFilho(r, "LogLocPre");
  n.LogradouLocalPrestacaoServico = p.Endereco != t.Endereco.Endereco ? llpPrestador : llpTomador;
  p.TipoLogradouro = TextoFilho(r, "TipoLogLocPre");
  p.Numero = TextoFilho(r, "NumEndLocPre");
  p.Complemento = TextoFilho(r, "ComplEndLocPre");
  p.Bairro = TextoFilho(r, "BairroLocPre");
  p.xMunicipio = TextoFilho(r, "MunLocPre");
  p.UF = TextoFilho(r, "SiglaUFLocpre");
  p.CEP = TextoFilho(r, "CepLocPre");
  // Email1 went to the taker's contact; these two are copy addresses. Only filled ones are
  // appended, so a record with Email3 alone puts that address in the first free entry of the list.
  for (const char* tag : {"Email2", "Email3"})
    if (std::string e = TextoFilho(r, tag); !e.empty()) n.email.New().emailCC = std::move(e);
  v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
  LerReg30(r);
  return true;
}

// ---- Provider ---------------------------------------------------------------------------------------------

namespace conam_layout {

// Pairs each batch status with the code the service uses for it. It works together with the next
// table, which pairs the same status with its description, so a status added to one is needed in
// the other.
constexpr TCodigo<TSituacaoLoteRps> kSituacaoConam[] = {{sLoteNaoProcessado, "1"},
                                                        {sLoteEmProcessamento, "2"},
                                                        {sLoteProcessadoErro, "3"},
                                                        {sLoteProcessadoAviso, "4"},
                                                        {sLoteProcessadoSucesso, "5"}};
constexpr TCodigo<TSituacaoLoteRps> kSituacaoDescrConam[] = {{sLoteNaoProcessado, "Aguardando Processamento"},
                                                             {sLoteEmProcessamento, "Em Processamento"},
                                                             {sLoteProcessadoErro, "Lote Processado com Erro"},
                                                             {sLoteProcessadoAviso, "Lote Processado com Aviso"},
                                                             {sLoteProcessadoSucesso, "Lote Processado com Sucesso"}};

// The text between the first opening tag of that local name (any case, any prefix) and its closing tag.
std::string ConteudoDoRegistro(const std::string& xml, const std::string& nome) {
  // The search runs on an upper-case copy while the result is cut from the original, which relies
  // on both having the same length, position for position.
  const std::string m = qv::text::Maiusculas(xml), alvo = qv::text::Maiusculas(nome);
  for (std::size_t i = m.find('<'); i != std::string::npos; i = m.find('<', i + 1)) {
    // A name ends at a blank, a slash or ">". For a closing tag the slash comes first, the name is
    // empty and the tag is passed over. "<nfe:Reg20Item>" gives NFE:REG20ITEM, of which the part
    // after the colon is compared.
    const std::size_t fimNome = m.find_first_of(" />\t\r\n", i + 1);
    if (fimNome == std::string::npos) break;
    std::string tag = m.substr(i + 1, fimNome - i - 1);
    if (const auto dois = tag.find(':'); dois != std::string::npos) tag = tag.substr(dois + 1);
    if (tag != alvo) continue;
    const std::size_t abre = m.find('>', i);
    // An element closed in its own opening tag has no content and yields an empty text, the same
    // answer as for a name that is not found.
    if (abre == std::string::npos || m[abre - 1] == '/') return {};
    // The first closing tag of that name ends the content; nested elements of the same name are
    // not balanced. Tags of other names, such as those of Reg30 inside the item, are stepped over.
    for (std::size_t f = m.find("</", abre); f != std::string::npos; f = m.find("</", f + 2)) {
      std::string fecho = m.substr(f + 2, m.find('>', f) - f - 2);
      if (const auto dois = fecho.find(':'); dois != std::string::npos) fecho = fecho.substr(dois + 1);
      // "<Reg20Item><A>x</A></Reg20Item>" gives "<A>x</A>": the content without the element's own
      // tags or attributes.
      if (fecho == alvo) return xml.substr(abre + 1, f - abre - 1);
    }
    return {};
  }
  return {};
}

}  // namespace conam_layout

// Formats an amount with two decimals and no thousands separator, working in whole cents so that
// the digits come from integer division. 1234.5 becomes 123450 cents and then "1234,50".
std::string TNFSeProviderConam::ValorConam(double Valor, char Decimal) {
  const long long centavos = std::llround(std::fabs(Valor) * 100);
  const long long inteiro = centavos / 100, fracao = centavos % 100;
  // The sign depends on the rounded cents: -0.001 rounds to zero and gets no minus.
  std::string r = centavos > 0 && Valor < 0 ? "-" : "";
  // A zero integer part is left out: 0.5 becomes ",50" and zero becomes ",00".
  if (inteiro > 0) r += std::to_string(inteiro);
  r += Decimal;
  // Keeps two decimals when the cents are below ten: 7 cents are written as 07.
  if (fracao < 10) r += '0';
  return r + std::to_string(fracao);
}

void TNFSeProviderConam::DefinirPadroes() {
  // The inherited defaults are set first, and the lines below then override them for this service.
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.Identificador.clear();
  // In memory this is two backslashes, the other two being C++ escapes. The writer puts the marker
  // in place of semicolons and the reader turns it back into line breaks.
  g.QuebradeLinha = "\\\\";
  g.UseCertificateHTTP = false;
  // Sending returns a protocol rather than the finished notes; these are fetched later by the
  // batch query.
  g.ModoEnvio = meLoteAssincrono;
  g.ConsultaNFSe = false;
  g.Autenticacao().RequerCertificado = false;
  // Identification is by user and password instead of a certificate; Login reports either one when
  // it is missing.
  g.Autenticacao().RequerLogin = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.ConsultarSituacao = s.ConsultarLote = s.ConsultarRps = s.ConsultarLinkNfse =
      s.CancelarNfse = true;
  AplicarNameSpaceMensagens("");
  GetConfigSchemas().Validar = false;
  // These two tables serve the status query: the first turns the service's code into a status, the
  // second turns the status into its description.
  Tabelas().SituacaoLoteRps.Linhas = kSituacaoConam;
  Tabelas().SituacaoLoteRpsDescr.Linhas = kSituacaoDescrConam;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderConam::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_Conam>(*this, aNFSe);
}

std::unique_ptr<TNFSeRClass> TNFSeProviderConam::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_Conam>(*this, aNFSe);
}

std::unique_ptr<TNFSeXWebservice> TNFSeProviderConam::NovoClienteWebService(TMetodo aMetodo) {
  return std::make_unique<TNFSeXWebserviceConam>(
      Componente(), aMetodo, proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo()),
      "POST", "text/xml");
}

// Builds the Login block that every request embeds. On false an error has already been added to
// the response and Xml is untouched, so the caller just returns. ComVersao adds the version inside
// the block; the link query asks for it, while the batch request writes its own Versao outside the
// block.
bool TNFSeProviderConam::Login(TNFSeWebserviceResponse& Response, std::string& Xml, bool ComVersao) {
  const auto& e = Configuracoes().Geral().Emitente;
  if (e.WSUser.empty()) return AdicionarErro(Response, "X119"), false;
  if (e.WSSenha.empty()) return AdicionarErro(Response, "X120"), false;
  // The user code and password reach the message escaped: a password holding "&" or "<" stays a value.
  Xml = PreencherModelo("<Login><CodigoUsuario>%U%</CodigoUsuario><CodigoContribuinte>%S%</CodigoContribuinte>",
                        {{"U", e.WSUser}, {"S", e.WSSenha}}) +
        (ComVersao ? "<Versao>2.00</Versao>" : "") + "</Login>";
  return true;
}

// Generates and stores each note's XML, gathers the totals and then joins login, header, items and
// trailer into one message. On an error it returns with ArquivoEnvio not set.
void TNFSeProviderConam::MontarPedidoEmite(TNFSeEmiteResponse& Response) {
  auto& notas = Componente().NotasFiscais();
  const int total = static_cast<int>(notas.Count());
  if (total < 1) AdicionarErro(Response, "X002");
  if (total > Response.MaxRps)
    AdicionarErro(Response, "X003",
                  std::to_string(Response.MaxRps) + " RPS) excedido. Quantidade atual: " + std::to_string(total));
  // Returns only after both count checks, and before notas[0] is used further down, which needs at
  // least one note.
  if (Response.Erros.Count() > 0) return;
  std::string itens;
  dfe::TDateTime inicio = 0, fim = 0;
  Currency servicos, deducoes, iss, issRetido, tributos;
  int reg30 = 0;
  for (int i = 0; i < total; ++i) {
    TNotaFiscal& nota = notas[i];
    const TNFSe& n = nota.NFSe();
    // Line breaks are removed from this local copy alone, so that the items go out as one unbroken
    // text.
    std::string xml = nota.GerarXML();
    qv::text::TrocaTodos(xml, "\r", "");
    qv::text::TrocaTodos(xml, "\n", "");
    GravarArquivoRps(nota);
    // The first note sets both ends of the period. Starting from the initial zero, no date would
    // ever be earlier. Notes of the 12th, 3rd and 20th give a period from the 3rd to the 20th.
    if (i == 0) inicio = fim = n.DataEmissao;
    if (n.DataEmissao < inicio) inicio = n.DataEmissao;
    if (n.DataEmissao > fim) fim = n.DataEmissao;
    const auto& v = n.Servico.Valores;
    // Counted with the same function that decides whether the note has a Reg30, so the trailer
    // matches the items sent.
    reg30 += RegistrosReg30(v);
    servicos += v.ValorServicos;
    deducoes += v.ValorDeducoes;
    iss += v.ValorIss;
    issRetido += v.ValorIssRetido;
    tributos += v.ValorIr + v.ValorCofins + v.ValorPis + v.ValorInss + v.ValorCsll;
    // Only the inner content is taken and put between plain tags, which leaves behind whatever
    // surrounds the item in the generated XML and any attributes of its opening tag.
    itens += "<Reg20Item>" + ConteudoDoRegistro(xml, "Reg20Item") + "</Reg20Item>";
  }
  std::string login;
  // The login is checked after the loop, so the notes' XML has already been generated and saved
  // when a missing user or password stops the request.
  if (!Login(Response, login)) return;
  // The header has room for one tax regime, and it is taken from the first note; the regime of the
  // other notes has no influence on it.
  const TNFSe& primeira = notas[0].NFSe();
  std::string regime;
  // A note under Simples Nacional is always type 4, whatever its ExigibilidadeISS, and brings its
  // adhesion date and rate along.
  if (primeira.OptanteSimplesNacional == snSim) {
    regime = PreencherModelo("<TipoTrib>4</TipoTrib><DtAdeSN>%D%</DtAdeSN><AlqIssSN_IP>%A%</AlqIssSN_IP>",
                             {{"D", dfe::FormatDateTime("dd/mm/yyyy", primeira.DataOptanteSimplesNacional)},
                              {"A", ValorConam(primeira.Servico.Valores.AliquotaSN, ',')}});
  } else {
    // Several statuses share a code: exemption, immunity and non-incidence are all 2, and both
    // kinds of suspension are 3. A status not listed leaves the header without a TipoTrib element.
    switch (primeira.Servico.ExigibilidadeISS) {
      case exiExigivel: regime = "<TipoTrib>1</TipoTrib>"; break;
      case exiNaoIncidencia:
      case exiIsencao:
      case exiImunidade: regime = "<TipoTrib>2</TipoTrib>"; break;
      case exiSuspensaDecisaoJudicial:
      case exiSuspensaProcessoAdministrativo: regime = "<TipoTrib>3</TipoTrib>"; break;
      case exiExportacao: regime = "<TipoTrib>5</TipoTrib>"; break;
      default: break;
    }
  }
  const auto valor = [](const Currency& c) { return ValorConam(c.ToDouble(), ','); };
  // Login, regime and items are joined outside the templates because they are already markup, and
  // PreencherModelo escapes the values it inserts. Year and month come from the earliest issue
  // date, even when the period runs into another month.
  Response.ArquivoEnvio =
      "<Sdt_processarpsin>" + login +
      PreencherModelo("<SDTRPS><Ano>%Ano%</Ano><Mes>%Mes%</Mes><CPFCNPJ>%Cnpj%</CPFCNPJ><DTIni>%Ini%</DTIni>"
                      "<DTFin>%Fim%</DTFin>",
                      {{"Ano", dfe::FormatDateTime("yyyy", inicio)},
                       {"Mes", dfe::FormatDateTime("mm", inicio)},
                       {"Cnpj", Configuracoes().Geral().Emitente.CNPJ},
                       {"Ini", dfe::FormatDateTime("dd/mm/yyyy", inicio)},
                       {"Fim", dfe::FormatDateTime("dd/mm/yyyy", fim)}}) +
      regime + "<Versao>2.00</Versao><Reg20>" + itens + "</Reg20>" +
      PreencherModelo("<Reg90><QtdRegNormal>%Q%</QtdRegNormal><ValorNFS>%S%</ValorNFS><ValorISS>%I%</ValorISS>"
                      "<ValorDed>%D%</ValorDed><ValorIssRetTom>%R%</ValorIssRetTom><QtdReg30>%T%</QtdReg30>"
                      "<ValorTributos>%V%</ValorTributos></Reg90></SDTRPS></Sdt_processarpsin>",
                      {{"Q", std::to_string(total)},
                       {"S", valor(servicos)},
                       {"I", valor(iss)},
                       {"D", valor(deducoes)},
                       {"R", valor(issRetido)},
                       {"T", std::to_string(reg30)},
                       {"V", valor(tributos)}});
}

void TNFSeProviderConam::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                              const std::string& AListTag, const std::string& AMessageTag) {
  if (!Raiz) return;
  // Called with the item name first and the group's second.
  TXmlNode* grupo = Raiz->Childrens().FindAnyNs(AMessageTag);
  // When the group element is absent, the messages are looked for directly under the root.
  for (TXmlNode* m : (grupo ? grupo : Raiz)->Childrens().FindAllAnyNs(AListTag)) {
    const std::string id = TextoFilho(m, "Id");
    // These two codes report success and leave no trace in the response.
    if (id == "OK" || id == "EXITO") continue;
    // "Arquivo Aceito" is an acceptance notice and goes to the alerts; any other code, an empty
    // one included, counts as an error.
    auto& item = id == "Arquivo Aceito" ? Response.Alertas.New() : Response.Erros.New();
    item.Codigo = id;
    item.Descricao = TextoFilho(m, "Description");
  }
}

void TNFSeProviderConam::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "Message", "Messages");
    // This protocol is what MontarPedidoConsultaSituacao and MontarPedidoConsultaLoteRps need
    // later; both refuse to run without it.
    Response.Protocolo = TextoFilho(raiz, "Protocolo");
  });
}

void TNFSeProviderConam::MontarPedidoConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) {
  if (Response.Protocolo.empty()) return AdicionarErro(Response, "X101");
  std::string login;
  if (!Login(Response, login)) return;
  // The login block follows the protocol here, whereas in the batch and cancellation requests it
  // comes first.
  Response.ArquivoEnvio = PreencherModelo("<Sdt_consultaprotocoloin><Protocolo>%P%</Protocolo>",
                                          {{"P", Response.Protocolo}}) +
                          login + "</Sdt_consultaprotocoloin>";
}

void TNFSeProviderConam::LerRespostaConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "Message", "Messages");
    // The reply's own protocol replaces the one that was asked about, and becomes empty when the
    // element is missing.
    Response.Protocolo = TextoFilho(raiz, "PrtCSerRps");
    Response.Situacao = TextoFilho(raiz, "PrtXSts");
    bool ok = false;
    // The code goes through both status tables: "4" gives sLoteProcessadoAviso, and that gives
    // "Lote Processado com Aviso".
    Response.DescSituacao = SituacaoLoteRpsToDescr(StrToSituacaoLoteRps(ok, Response.Situacao));
  });
}

void TNFSeProviderConam::MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  if (Response.Protocolo.empty()) return AdicionarErro(Response, "X101");
  std::string login;
  if (!Login(Response, login)) return;
  Response.ArquivoEnvio = PreencherModelo("<Sdt_consultanotasprotocoloin><Protocolo>%P%</Protocolo>",
                                          {{"P", Response.Protocolo}}) +
                          login + "</Sdt_consultanotasprotocoloin>";
}

// Collects the messages, then stores each returned note and adds a summary of it to the response.
void TNFSeProviderConam::LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "Message", "Messages");
    TXmlNode* lista = raiz->Childrens().FindAnyNs("XML_Notas");
    // A reply without a list of notes may still have brought messages, so this alone adds no
    // error; a list that is present but empty does.
    if (!lista) return;
    const auto registros = lista->Childrens().FindAllAnyNs("Reg20");
    if (registros.empty()) return AdicionarErro(Response, "X203");
    auto& notas = Componente().NotasFiscais();
    for (TXmlNode* reg20 : registros) {
      TXmlNode* item = reg20->Childrens().FindAnyNs("Reg20Item");
      // The RPS number is the key for finding the loaded note, so an entry without one is skipped.
      if (!item || !item->Childrens().FindAnyNs("NumRps")) continue;
      // The whole Reg20 is handed over, not just the item: RegistroConam finds the Reg20Item
      // inside it. The summary below is then filled from the note instead of the raw nodes.
      TNotaFiscal& nota = GuardarXmlNotaRetornada(notas.FindByRps(TextoFilho(item, "NumRps")), reg20->OuterXml());
      const TNFSe& n = nota.NFSe();
      auto& r = Response.Resumos.New();
      r.NumeroNota = n.Numero;
      r.Data = n.DataEmissao;
      r.Link = n.Link;
      r.CodigoVerificacao = n.CodigoVerificacao;
      r.Situacao = std::to_string(n.Situacao);
      GravarArquivoNota(nota);
    }
  });
}

// Identifies the note by month and year, RPS and note number with their series. The checks stop at
// the first missing value, so one error is reported at a time.
void TNFSeProviderConam::MontarPedidoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaLinkNFSe;
  if (inf.Competencia == 0) return AdicionarErro(Response, "X131");
  if (inf.NumeroNFSe.empty()) return AdicionarErro(Response, "X108");
  if (inf.SerieNFSe.empty()) return AdicionarErro(Response, "X112");
  if (inf.NumeroRps == 0) return AdicionarErro(Response, "X102");
  if (inf.SerieRps.empty()) return AdicionarErro(Response, "X103");
  std::string login;
  if (!Login(Response, login, true)) return;
  // Month and year go out as plain numbers: May is "5" here, while the batch header formats it as
  // "05".
  const auto competencia = dfe::DecodeDateTime(inf.Competencia);
  Response.ArquivoEnvio =
      "<SDT_IMPRESSAO_IN>" + login +
      PreencherModelo("<Nota><Competencia_Mes>%M%</Competencia_Mes><Competencia_Ano>%A%</Competencia_Ano>"
                      "<RPS_Serie>%SR%</RPS_Serie><RPS_Numero>%NR%</RPS_Numero><Nota_Serie>%SN%</Nota_Serie>"
                      "<Nota_Numero>%NN%</Nota_Numero></Nota></SDT_IMPRESSAO_IN>",
                      {{"M", std::to_string(competencia.mes)},
                       {"A", std::to_string(competencia.ano)},
                       {"SR", inf.SerieRps},
                       {"NR", std::to_string(inf.NumeroRps)},
                       {"SN", inf.SerieNFSe},
                       {"NN", inf.NumeroNFSe}});
}

void TNFSeProviderConam::LerRespostaConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) {
  // Declared outside the callback so that it stays false when the callback never runs, for
  // instance because the reply could not be read.
  bool sucesso = false;
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    sucesso = qv::text::Maiusculas(TextoFilho(raiz, "Sucesso")) == "TRUE";
    // Messages are collected only on failure; a successful reply goes straight to the link.
    if (!sucesso) return ColetarMensagens(raiz, Response, "Message", "Messages");
    TXmlNode* lista = raiz->Childrens().FindAnyNs("Lista_Notas");
    if (!lista) return;
    const auto notas = lista->Childrens().FindAllAnyNs("Nota");
    if (notas.empty()) return AdicionarErro(Response, "X203");
    // The request asks for a single note, so only the first entry is read.
    Response.Link = TextoFilho(notas.front(), "LinkImpressao");
  });
  // A reply saying it failed is no success, even with no message to tell why.
  if (!sucesso) Response.Sucesso = false;
}

// Requires the note, its RPS, the value and the reason; the first one missing ends the method with
// its error. A value of zero counts as missing.
void TNFSeProviderConam::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  if (inf.NumeroNFSe.empty()) return AdicionarErro(Response, "X108");
  if (inf.SerieNFSe.empty()) return AdicionarErro(Response, "X112");
  if (inf.NumeroRps == 0) return AdicionarErro(Response, "X102");
  if (inf.SerieRps.empty()) return AdicionarErro(Response, "X103");
  if (inf.ValorNFSe == Currency()) return AdicionarErro(Response, "X113");
  if (inf.MotCancelamento.empty()) return AdicionarErro(Response, "X110");
  std::string login;
  if (!Login(Response, login)) return;
  // The value uses a point as its decimal mark here, unlike the comma of the batch request: 1234.5
  // is sent as "1234.50".
  Response.ArquivoEnvio =
      "<Sdt_cancelanfe>" + login +
      PreencherModelo("<Nota><SerieNota>%SN%</SerieNota><NumeroNota>%NN%</NumeroNota><SerieRPS>%SR%</SerieRPS>"
                      "<NumeroRps>%NR%</NumeroRps><ValorNota>%V%</ValorNota><MotivoCancelamento>%M%"
                      "</MotivoCancelamento><PodeCancelarGuia>S</PodeCancelarGuia></Nota></Sdt_cancelanfe>",
                      {{"SN", inf.SerieNFSe},
                       {"NN", inf.NumeroNFSe},
                       {"SR", inf.SerieRps},
                       {"NR", std::to_string(inf.NumeroRps)},
                       {"V", ValorConam(inf.ValorNFSe.ToDouble(), '.')},
                       {"M", inf.MotCancelamento}});
}

void TNFSeProviderConam::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "Message", "Messages");
    Response.Protocolo = TextoFilho(raiz, "PrtCSerRps");
  });
}

// ---- Client -----------------------------------------------------------------------------------------------

std::string TNFSeXWebserviceConam::Chamar(const std::string& Operacao, const std::string& Corpo,
                                              const std::string& Resposta) {
  // The path leads from the operation's reply element to the part the provider reads. The print
  // link has one level more, because its document sits inside Xml_saida.
  std::vector<std::string> caminho{Resposta};
  if (Resposta == "Xml_saida") caminho.push_back("SDT_IMPRESSAO_OUT");
  // The operation name appears both in the action and in the element around the body, so one
  // argument keeps the two in step. The nfe prefix used there is declared in the last argument.
  return Executar("NFeaction/AWS_NFE." + Operacao,
                  "<nfe:ws_nfe." + Operacao + ">" + Corpo + "</nfe:ws_nfe." + Operacao + ">", caminho,
                  {"xmlns:nfe=\"NFe\""});
}

std::string TNFSeXWebserviceConam::Recepcionar(const std::string&, const std::string& AMSG) {
  // The message is kept as the provider built it, before the operation's wrapper is added. The
  // unnamed first parameter is not used.
  FPMsgOrig = AMSG;
  return Chamar("PROCESSARPS", AMSG, "Sdt_processarpsout");
}

std::string TNFSeXWebserviceConam::ConsultarSituacao(const std::string&, const std::string& AMSG) {
  FPMsgOrig = AMSG;
  return Chamar("CONSULTAPROTOCOLO", AMSG, "Sdt_consultaprotocoloout");
}

std::string TNFSeXWebserviceConam::ConsultarLote(const std::string&, const std::string& AMSG) {
  FPMsgOrig = AMSG;
  return Chamar("CONSULTANOTASPROTOCOLO", AMSG, "Sdt_consultanotasprotocoloout");
}

std::string TNFSeXWebserviceConam::ConsultarLinkNFSe(const std::string&, const std::string& AMSG) {
  // Stored before the escaping below, so the kept original stays readable XML.
  FPMsgOrig = AMSG;
  // The message travels as the text of Xml_entrada, escaped whole: escaping only its tags would leave an
  // "&" the message escaped bare in the document the service unescapes.
  return Chamar("IMPRESSAOLINKNFSE", "<nfe:Xml_entrada>" + dfeAuxiliar::EscaparXML(AMSG) + "</nfe:Xml_entrada>",
                "Xml_saida");
}

std::string TNFSeXWebserviceConam::Cancelar(const std::string&, const std::string& AMSG) {
  FPMsgOrig = AMSG;
  // The reply element does not follow the operation's name as in the other calls, so it cannot be
  // derived from it.
  return Chamar("CANCELANOTAELETRONICA", AMSG, "Sdt_retornocancelanfe");
}

// Brings every answer to one plain form: the SOAP envelope goes first, a document embedded as text
// is then opened up, and the text clean-up runs over the result.
std::string TNFSeXWebserviceConam::TratarXmlRetornado(const std::string& aXML) {
  std::string r = ExtrairCorpoSoap(aXML);
  // The print link's answer is a document escaped inside Xml_saida: the parser unescapes it exactly once, so
  // an "&" the document escaped itself stays escaped. Decoding every entity by hand would turn a "&lt;"
  // written in a message's text into markup.
  if (r.find("Xml_saida") != std::string::npos) {
    try {
      dfe::TXmlDocument doc;
      doc.LoadFromXml(r);
      TXmlNode* raiz = doc.Root();
      // Once the envelope is gone, Xml_saida may be the root itself or a direct child of it; both
      // are accepted.
      TXmlNode* saida = !raiz ? nullptr : raiz->LocalName() == "Xml_saida" ? raiz : raiz->Childrens().FindAnyNs("Xml_saida");
      if (saida) {
        std::string interno = saida->Content();
        // An XML declaration is only allowed at the start of a document, so the embedded one must
        // go before the text is placed inside other elements. With "<?xml" at 0 and "?>" at 19, 21
        // characters are erased, the closing mark included.
        if (const auto ini = interno.find("<?xml"); ini != std::string::npos)
          if (const auto fim = interno.find("?>", ini); fim != std::string::npos) interno.erase(ini, fim + 2 - ini);
        // The added root keeps Xml_saida one level down, where the path given by Chamar starts.
        r = "<Resposta><Xml_saida>" + interno + "</Xml_saida></Resposta>";
      }
    } catch (const std::exception&) {
      // Left as it came: the reader reports what does not read.
    }
  }
  r = proprio::DecodificarLetras(r);
  // Handles answers that did not pass through the block above and may still carry a declaration of
  // their own.
  if (const auto ini = r.find("<?xml"); ini != std::string::npos)
    if (const auto fim = r.find("?>", ini); fim != std::string::npos) r.erase(ini, fim + 2 - ini);
  r = XmlBase::RemoverEspacosEntreTags(r);
  r = XmlBase::RemoverCaracteresDesnecessarios(r);
  r = XmlBase::RemoverPrefixosDesnecessarios(r);
  // Comes last so that it also covers bare ampersands produced by the decoding and clean-up steps
  // before it.
  return proprio::EscaparEComercialSolto(r);
}

}  // namespace nfse::provider
