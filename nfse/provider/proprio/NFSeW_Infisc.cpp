/*
 * Builds the Infisc "NFS-e" XML for one note, in version 1.00 or 1.01, chosen by the writer class
 * in use. Most of the layout is data: constexpr tables pair each tag with its type, limits, a
 * lambda that reads the value and often a condition on the version or amount. GerarXml wraps the
 * note, an address, an item, an expense or an instalment in a small context struct and runs the
 * matching tables over it, in document order. The defaults must be set and the reference key
 * stored in the note before the first table is written. The ISS sums gathered in the item loop
 * feed the total group afterwards.
 */
#include "nfse/provider/proprio/NFSeW_Infisc.h"

#include "engines/core/DFeDateTime.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <cstdlib>

namespace nfse::provider {

namespace escrita_infisc {

using enum XmlBase::TTipoCampo;
using dfe::Variant;
using proprio::EscreverElementos;
using proprio::EscreverGrupo;
using proprio::TElemento;
using qv::data::Currency;

// Context passed to the note-level tables. It holds a reference, so the note must outlive it, and
// the two flags are worked out once in GerarXml so that the rows need not test the version or the
// tax regime themselves.
struct NotaInf {
  const TNFSe& n;
  bool v101;
  bool simples;
};
// Lets the provider's and the taker's address share one row type, although their tables differ in
// which rows are required and in the country.
struct EnderecoInf {
  const TEndereco& e;
};
// Keeps a reference to the NotaInf as well as the item, because item rows also depend on the
// version, the Simples flag and the note's municipality. Both must stay alive while the item is
// written.
struct ItemInf {
  const NotaInf& c;
  const TItemServicoCollectionItem& i;
};

// Short wrappers that give every lambda the same Variant return type. Amounts go through InfV as
// Currency, while rates and quantities go through InfD as double.
Variant InfT(std::string s) { return Variant(std::move(s)); }
Variant InfV(Currency v) { return Variant(v); }
Variant InfD(double v) { return Variant(v); }

// Row conditions: a row that ends in one of these four belongs to a single version, and a row
// without a condition is common to both. They are captureless functions so that they fit in a
// constexpr table.
bool InfSo100(const NotaInf& c) { return !c.v101; }
bool InfSo101(const NotaInf& c) { return c.v101; }
bool InfISo100(const ItemInf& s) { return !s.c.v101; }
bool InfISo101(const ItemInf& s) { return s.c.v101; }
// Gives 1 for a Simples note and 0 otherwise. The item's vBCISS, pISS and vISS rows use it, in the
// slot before the condition.
std::int16_t InfSimples(const ItemInf& s) { return s.c.simples ? 1 : 0; }

// Trimmed, then "0"-filled on the left to n characters, or cut to its first n.
std::string InfEsquerda(std::string_view s, std::size_t n) {
  std::string t(qv::text::Apara(s));
  // With n = 3, "7" becomes "007". With n = 9, "1234567890" becomes "123456789", losing its last
  // digit. The subtraction is reached only when the text is shorter than n, so the unsigned result
  // cannot wrap.
  return t.size() >= n ? t.substr(0, n) : std::string(n - t.size(), '0') + t;
}

// Consecutive pieces of at most n characters (code points, not bytes).
std::vector<std::string> InfPedacos(const std::string& s, std::size_t n) {
  std::vector<std::string> r;
  std::size_t ini = 0, conta = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // UTF-8 continuation bytes have the form 10xxxxxx. Skipping them means a cut can fall only on
    // the first byte of a character, so an accented letter is never split between two pieces.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    // The cut is made on reaching character n + 1, not after character n. For "ação" with n = 2,
    // the third character starts at byte 3, so bytes 0 to 2 ("aç") are stored and the next piece
    // starts there.
    if (conta == n) {
      r.push_back(s.substr(ini, i - ini));
      ini = i;
      conta = 0;
    }
    ++conta;
  }
  // Adds the last piece, full or short. An empty text has no tail and gives an empty vector, so
  // callers must not take front() without checking.
  if (ini < s.size()) r.push_back(s.substr(ini));
  return r;
}

// State abbreviation to two-digit code, used for the first two characters of the reference key.
// The abbreviations are upper case and are compared exactly.
constexpr const char* kInfUfs[][2] = {{"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"},
                                   {"TO", "17"}, {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"},
                                   {"PE", "26"}, {"AL", "27"}, {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"},
                                   {"RJ", "33"}, {"SP", "35"}, {"PR", "41"}, {"SC", "42"}, {"RS", "43"}, {"MS", "50"},
                                   {"MT", "51"}, {"GO", "52"}, {"DF", "53"}};

// Reduces the special regimes to three codes. Whatever is not listed, Simples Nacional included,
// falls to "1", so a new enumerator gets "1" too unless it is given its own case.
std::string InfRegimeTrib(TnfseRegimeEspecialTributacao r) {
  switch (r) {
    case retNenhum:
    case retLucroReal:
    case retLucroPresumido: return "3";
    case retMicroempresarioEmpresaPP: return "2";
    default: return "1";
  }
}

// Identification rows, in the order they appear in the document. refNF is read from the note, so
// GerarXml has to store the key there first. In "hh:nn" the minutes are "nn", since "mm" stands
// for the month in this format style. Cancellation differs by version: 1.00 writes a constant "N"
// in anulada, and 1.01 derives cancelada from StatusRps.
constexpr TElemento<NotaInf> kInfId[] = {
    {"cNFS-e", tcInt, 1, 9, 1, [](const NotaInf& c) { return Variant(c.n.cNFSe); }},
    {"natOp", tcStr, 1, 50, 1, [](const NotaInf& c) { return InfT(NFSeXConversao::NaturezaOperacaoToStr(c.n.NaturezaOperacao)); },
     "", nullptr, InfSo100},
    {"mod", tcStr, 1, 2, 1, [](const NotaInf& c) { return InfT(c.n.ModeloNFSe); }},
    {"serie", tcStr, 1, 2, 1, [](const NotaInf& c) { return InfT(c.n.SeriePrestacao); }},
    {"nNFS-e", tcStr, 1, 9, 1, [](const NotaInf& c) { return InfT(c.n.Numero); }},
    {"dEmi", tcStr, 1, 10, 1, [](const NotaInf& c) { return InfT(dfe::FormatDateTime("yyyy-mm-dd", c.n.DataEmissao)); }},
    {"hEmi", tcStr, 1, 10, 1, [](const NotaInf& c) { return InfT(dfe::FormatDateTime("hh:nn", c.n.DataEmissao)); }},
    {"tpNF", tcStr, 1, 1, 1, [](const NotaInf&) { return InfT("1"); }},
    {"cMunFG", tcStr, 1, 7, 1, [](const NotaInf& c) { return InfT(c.n.Servico.CodigoMunicipio); }, "", nullptr, InfSo100},
    {"refNF", tcStr, 1, 39, 1, [](const NotaInf& c) { return InfT(c.n.refNF); }},
    {"tpEmis", tcStr, 1, 1, 1, [](const NotaInf& c) { return InfT(NFSeXConversao::TipoEmissaoToStr(c.n.TipoEmissao)); }},
    {"anulada", tcStr, 1, 1, 1, [](const NotaInf&) { return InfT("N"); }, "", nullptr, InfSo100},
    {"cancelada", tcStr, 1, 1, 1, [](const NotaInf& c) { return InfT(c.n.StatusRps == srCancelado ? "S" : "N"); }, "", nullptr,
     InfSo101},
    {"canhoto", tcStr, 1, 1, 1, [](const NotaInf& c) { return InfT(NFSeXConversao::CanhotoToStr(c.n.Canhoto)); }, "", nullptr,
     InfSo101},
    {"ambienteEmi", tcStr, 1, 1, 1, [](const NotaInf& c) { return InfT(c.n.Producao == snSim ? "1" : "2"); }, "", nullptr, InfSo101},
    {"formaEmi", tcStr, 1, 1, 1, [](const NotaInf&) { return InfT("2"); }, "", nullptr, InfSo101},
    {"empreitadaGlobal", tcStr, 1, 1, 1,
     [](const NotaInf& c) { return InfT(NFSeXConversao::EmpreitadaGlobalToStr(c.n.EmpreitadaGlobal)); }, "", nullptr, InfSo101},
};

// The provider's rows are split in two because the "end" address group sits between them. A row
// moved from one table to the other changes sides of the address in the output.
constexpr TElemento<NotaInf> kInfEmitAntes[] = {
    {"CNPJ", tcStr, 1, 14, 1, [](const NotaInf& c) { return InfT(c.n.Prestador.IdentificacaoPrestador.CpfCnpj); }},
    {"xNome", tcStr, 1, 100, 1, [](const NotaInf& c) { return InfT(c.n.Prestador.RazaoSocial); }},
    {"xFant", tcStr, 1, 60, 0, [](const NotaInf& c) { return InfT(c.n.Prestador.NomeFantasia); }},
    {"IM", tcStr, 1, 15, 1, [](const NotaInf& c) { return InfT(c.n.Prestador.IdentificacaoPrestador.InscricaoMunicipal); }},
    {"xEmail", tcStr, 1, 50, 0, [](const NotaInf& c) { return InfT(c.n.Prestador.Contato.Email); }, "", nullptr, InfSo101},
    {"xSite", tcStr, 1, 50, 0, [](const NotaInf& c) { return InfT(c.n.Prestador.Contato.xSite); }, "", nullptr, InfSo101},
};

// Rows that follow the provider's address.
constexpr TElemento<NotaInf> kInfEmitDepois[] = {
    {"fone", tcStr, 1, 100, 1, [](const NotaInf& c) { return InfT(c.n.Prestador.Contato.Telefone); }},
    {"IE", tcStr, 1, 15, 0, [](const NotaInf& c) { return InfT(c.n.Prestador.IdentificacaoPrestador.InscricaoEstadual); }},
    {"regimeTrib", tcStr, 1, 1, 1, [](const NotaInf& c) { return InfT(InfRegimeTrib(c.n.RegimeEspecialTributacao)); }},
};

// Provider's address. Only the complement has a minimum occurrence of 0, and the country code and
// name come from the note, unlike in the taker's table.
constexpr TElemento<EnderecoInf> kInfEnd[] = {
    {"xLgr", tcStr, 1, 100, 1, [](const EnderecoInf& e) { return InfT(e.e.Endereco); }},
    {"nro", tcStr, 1, 15, 1, [](const EnderecoInf& e) { return InfT(e.e.Numero); }},
    {"xCpl", tcStr, 1, 100, 0, [](const EnderecoInf& e) { return InfT(e.e.Complemento); }},
    {"xBairro", tcStr, 1, 100, 1, [](const EnderecoInf& e) { return InfT(e.e.Bairro); }},
    {"cMun", tcStr, 1, 7, 1, [](const EnderecoInf& e) { return InfT(e.e.CodigoMunicipio); }},
    {"xMun", tcStr, 1, 60, 1, [](const EnderecoInf& e) { return InfT(e.e.xMunicipio); }},
    {"UF", tcStr, 1, 2, 1, [](const EnderecoInf& e) { return InfT(e.e.UF); }},
    {"CEP", tcStr, 1, 8, 1, [](const EnderecoInf& e) { return InfT(e.e.CEP); }},
    {"cPais", tcInt, 1, 10, 1, [](const EnderecoInf& e) { return Variant(e.e.CodigoPais); }},
    {"xPais", tcStr, 1, 100, 1, [](const EnderecoInf& e) { return InfT(e.e.xPais); }},
};

// The taker's address always says Brazil, whatever country the note holds.
constexpr TElemento<EnderecoInf> kInfEnder[] = {
    {"xLgr", tcStr, 1, 100, 0, [](const EnderecoInf& e) { return InfT(e.e.Endereco); }},
    {"nro", tcStr, 1, 15, 0, [](const EnderecoInf& e) { return InfT(e.e.Numero); }},
    {"xCpl", tcStr, 1, 100, 0, [](const EnderecoInf& e) { return InfT(e.e.Complemento); }},
    {"xBairro", tcStr, 1, 100, 0, [](const EnderecoInf& e) { return InfT(e.e.Bairro); }},
    {"cMun", tcStr, 1, 7, 0, [](const EnderecoInf& e) { return InfT(e.e.CodigoMunicipio); }},
    {"xMun", tcStr, 1, 60, 0, [](const EnderecoInf& e) { return InfT(e.e.xMunicipio); }},
    {"UF", tcStr, 1, 2, 0, [](const EnderecoInf& e) { return InfT(e.e.UF); }},
    {"CEP", tcStr, 1, 8, 0, [](const EnderecoInf& e) { return InfT(e.e.CEP); }},
    {"cPais", tcInt, 1, 10, 0, [](const EnderecoInf&) { return Variant(1058); }},
    {"xPais", tcStr, 1, 100, 0, [](const EnderecoInf&) { return InfT("Brasil"); }},
};

// CPF and CNPJ read the same field, and the two conditions are exact opposites, so one and only
// one row applies. The test is on the length of the stored text: 11 characters select CPF, and any
// other length, an empty text included, selects CNPJ.
constexpr TElemento<NotaInf> kInfTomAntes[] = {
    {"CPF", tcStr, 1, 11, 1, [](const NotaInf& c) { return InfT(c.n.Tomador.IdentificacaoTomador.CpfCnpj); }, "", nullptr,
     [](const NotaInf& c) { return c.n.Tomador.IdentificacaoTomador.CpfCnpj.size() == 11; }},
    {"CNPJ", tcStr, 1, 14, 1, [](const NotaInf& c) { return InfT(c.n.Tomador.IdentificacaoTomador.CpfCnpj); }, "", nullptr,
     [](const NotaInf& c) { return c.n.Tomador.IdentificacaoTomador.CpfCnpj.size() != 11; }},
    {"xNome", tcStr, 1, 100, 0, [](const NotaInf& c) { return InfT(c.n.Tomador.RazaoSocial); }},
};

// Rows that follow the taker's address, or follow the name directly when no address group is
// written.
constexpr TElemento<NotaInf> kInfTomDepois[] = {
    {"xEmail", tcStr, 1, 100, 0, [](const NotaInf& c) { return InfT(c.n.Tomador.Contato.Email); }},
    {"IE", tcStr, 1, 15, 0, [](const NotaInf& c) { return InfT(c.n.Tomador.IdentificacaoTomador.InscricaoEstadual); }},
    {"IM", tcStr, 1, 15, 0, [](const NotaInf& c) { return InfT(c.n.Tomador.IdentificacaoTomador.InscricaoMunicipal); }},
    {"fone", tcStr, 1, 100, 0, [](const NotaInf& c) { return InfT(c.n.Tomador.Contato.Telefone); }},
};

// Construction site, written only when its street is filled. The address and country rows
// therefore have a minimum occurrence of 1, while the four registration numbers at the end are
// optional.
constexpr TElemento<NotaInf> kInfObra[] = {
    {"xLogObra", tcStr, 1, 100, 1, [](const NotaInf& c) { return InfT(c.n.ConstrucaoCivil.Endereco.Endereco); }},
    {"xComplObra", tcStr, 1, 100, 1, [](const NotaInf& c) { return InfT(c.n.ConstrucaoCivil.Endereco.Complemento); }},
    {"vNumeroObra", tcStr, 1, 6, 1, [](const NotaInf& c) { return InfT(c.n.ConstrucaoCivil.Endereco.Numero); }},
    {"xBairroObra", tcStr, 1, 100, 1, [](const NotaInf& c) { return InfT(c.n.ConstrucaoCivil.Endereco.Bairro); }},
    {"xCepObra", tcStr, 1, 8, 1, [](const NotaInf& c) { return InfT(c.n.ConstrucaoCivil.Endereco.CEP); }},
    {"cCidadeObra", tcStr, 1, 7, 1, [](const NotaInf& c) { return InfT(c.n.ConstrucaoCivil.Endereco.CodigoMunicipio); }},
    {"xCidadeObra", tcStr, 1, 60, 1, [](const NotaInf& c) { return InfT(c.n.ConstrucaoCivil.Endereco.xMunicipio); }},
    {"xUfObra", tcStr, 1, 2, 1, [](const NotaInf& c) { return InfT(c.n.ConstrucaoCivil.Endereco.UF); }},
    {"cPaisObra", tcInt, 1, 10, 1, [](const NotaInf& c) { return Variant(c.n.ConstrucaoCivil.Endereco.CodigoPais); }},
    {"xPaisObra", tcStr, 1, 100, 1, [](const NotaInf& c) { return InfT(c.n.ConstrucaoCivil.Endereco.xPais); }},
    {"numeroArt", tcStr, 1, 12, 0, [](const NotaInf& c) { return InfT(c.n.ConstrucaoCivil.Art); }},
    {"numeroCei", tcStr, 1, 12, 0, [](const NotaInf& c) { return InfT(c.n.ConstrucaoCivil.nCei); }},
    {"numeroProj", tcStr, 1, 15, 0, [](const NotaInf& c) { return InfT(c.n.ConstrucaoCivil.nProj); }},
    {"numeroMatri", tcStr, 1, 15, 0, [](const NotaInf& c) { return InfT(c.n.ConstrucaoCivil.nMatri); }},
};

// Shortens the carrier rows: each expression reads the carrier as t, and each row has a minimum
// occurrence of 1, as the group is opened only when the carrier's CPF or CNPJ is present.
#define QV_TR(Tag, Tipo, Min, Max, Expr) {Tag, Tipo, Min, Max, 1, [](const NotaInf& c) { const auto& t = c.n.Transportadora; return Expr; }}
constexpr TElemento<NotaInf> kInfTransportadora[] = {
    QV_TR("xNomeTrans", tcStr, 1, 100, InfT(t.xNomeTrans)),
    QV_TR("xCpfCnpjTrans", tcStr, 1, 14, InfT(t.xCpfCnpjTrans)),
    QV_TR("xInscEstTrans", tcStr, 1, 15, InfT(t.xInscEstTrans)),
    QV_TR("xPlacaTrans", tcStr, 1, 7, InfT(t.xPlacaTrans)),
    QV_TR("xEndTrans", tcStr, 1, 100, InfT(t.xEndTrans)),
    QV_TR("cMunTrans", tcInt, 1, 7, Variant(t.cMunTrans)),
    QV_TR("xMunTrans", tcStr, 1, 60, InfT(t.xMunTrans)),
    QV_TR("xUfTrans", tcStr, 1, 2, InfT(t.xUFTrans)),
    QV_TR("cPaisTrans", tcInt, 1, 4, Variant(t.cPaisTrans)),
    QV_TR("xPaisTrans", tcStr, 1, 100, InfT(t.xPaisTrans)),
    QV_TR("vTipoFreteTrans", tcInt, 1, 1, Variant(qv::text::LeInteiro<int>(NFSeXConversao::FreteToStr(t.vTipoFreteTrans)).value_or(0))),
};
#undef QV_TR

// Appends the service list code to the description when there is one: "Consultoria" with code
// "1.01" becomes "Consultoria (Class.: 1.01)". Without a code the description is returned
// unchanged.
std::string InfDescricaoServico(const TItemServicoCollectionItem& i) {
  return i.ItemListaServico.empty() ? i.Descricao : i.Descricao + " (Class.: " + i.ItemListaServico + ")";
}

// Main rows of an item. vUnit appears twice with opposite conditions, because 1.00 takes three
// decimals and 1.01 four. vBCISS is left out when the item has an ISSST amount; in 1.01 the base
// then goes into the ISSST group as vBCST. GerarXml appends the retentions to this same "serv"
// element, after these rows.
constexpr TElemento<ItemInf> kInfServ[] = {
    {"cServ", tcStr, 1, 2, 1, [](const ItemInf& s) { return InfT(s.i.CodServ); }},
    {"cLCServ", tcStr, 1, 2, 1, [](const ItemInf& s) { return InfT(s.i.CodLCServ); }, "", nullptr, InfISo101},
    {"xServ", tcStr, 1, 120, 1, [](const ItemInf& s) { return InfT(InfDescricaoServico(s.i)); }},
    {"localTributacao", tcStr, 1, 4, 1, [](const ItemInf& s) { return InfT(std::to_string(s.c.n.Servico.MunicipioIncidencia)); },
     "", nullptr, InfISo101},
    {"localVerifResServ", tcStr, 1, 4, 1, [](const ItemInf&) { return InfT("1"); }, "", nullptr, InfISo101},
    {"uTrib", tcStr, 1, 6, 1, [](const ItemInf& s) { return InfT(s.i.Unidade); }},
    {"qTrib", tcDe2, 1, 15, 1, [](const ItemInf& s) { return InfD(s.i.Quantidade); }},
    {"vUnit", tcDe3, 1, 15, 1, [](const ItemInf& s) { return InfV(s.i.ValorUnitario); }, "", nullptr, InfISo100},
    {"vUnit", tcDe4, 1, 15, 1, [](const ItemInf& s) { return InfV(s.i.ValorUnitario); }, "", nullptr, InfISo101},
    {"vServ", tcDe2, 1, 15, 0, [](const ItemInf& s) { return InfV(s.i.ValorTotal); }},
    {"vDesc", tcDe2, 1, 15, 0, [](const ItemInf& s) { return InfV(s.i.DescontoIncondicionado); }},
    {"vDed", tcDe2, 1, 15, 0, [](const ItemInf& s) { return InfV(s.i.ValorDeducoes); }, "", nullptr, InfISo101},
    {"vBCISS", tcDe2, 1, 15, 0, [](const ItemInf& s) { return InfV(s.i.BaseCalculo); }, "", InfSimples,
     [](const ItemInf& s) { return s.i.ValorISSST == 0; }},
    {"pISS", tcDe2, 1, 15, 0, [](const ItemInf& s) { return InfD(s.i.Aliquota); }, "", InfSimples},
    {"vISS", tcDe2, 1, 15, 0, [](const ItemInf& s) { return InfV(s.i.ValorISS); }, "", InfSimples},
    {"pRed", tcDe2, 1, 15, 0, [](const ItemInf& s) { return InfD(s.i.AliqReducao); }},
    {"vRed", tcDe2, 1, 15, 0, [](const ItemInf& s) { return InfV(s.i.ValorReducao); }},
};

// The item's retentions, each block only with its amount; version 1.00 labels them, 1.01 gives base and rate.
#define QV_RET(Tag, Tipo, Expr, Cond) {Tag, Tipo, 1, Tipo == tcStr ? 100 : 15, 1, [](const ItemInf& s) { return Expr; }, "", nullptr, [](const ItemInf& s) { return Cond; }}
// The conditions test the retained amount, not the base or the rate, so a tax with a zero amount
// leaves no trace. With ValorPIS = 6.50, 1.01 writes vBCPISPASEP, pRetPISPASEP and vRetPISPASEP,
// while 1.00 writes the "Retenção PIS" label and vRetLei10833-PIS-PASEP. INSS has no label row in
// 1.00, and its vRetINSS is shared by both versions.
constexpr TElemento<ItemInf> kInfRetencoes[] = {
    QV_RET("vBCINSS", tcDe2, InfV(s.i.ValorBCINSS), s.c.v101 && s.i.ValorINSS > 0),
    QV_RET("pRetINSS", tcDe2, InfD(s.i.AliqRetINSS), s.c.v101 && s.i.ValorINSS > 0),
    QV_RET("vRetINSS", tcDe2, InfV(s.i.ValorINSS), s.i.ValorINSS > 0),
    QV_RET("vBCRetIR", tcDe2, InfV(s.i.ValorBCRetIRRF), s.c.v101 && s.i.ValorIRRF > 0),
    QV_RET("pRetIR", tcDe2, InfD(s.i.AliqRetIRRF), s.c.v101 && s.i.ValorIRRF > 0),
    QV_RET("vRetIR", tcDe2, InfV(s.i.ValorIRRF), s.c.v101 && s.i.ValorIRRF > 0),
    QV_RET("xRetIRF", tcStr, InfT("Retenção IRRF"), !s.c.v101 && s.i.ValorIRRF > 0),
    QV_RET("vRetIRF", tcDe2, InfV(s.i.ValorIRRF), !s.c.v101 && s.i.ValorIRRF > 0),
    QV_RET("vBCCOFINS", tcDe2, InfV(s.i.ValorBCCOFINS), s.c.v101 && s.i.ValorCOFINS > 0),
    QV_RET("pRetCOFINS", tcDe2, InfD(s.i.AliqRetCOFINS), s.c.v101 && s.i.ValorCOFINS > 0),
    QV_RET("vRetCOFINS", tcDe2, InfV(s.i.ValorCOFINS), s.c.v101 && s.i.ValorCOFINS > 0),
    QV_RET("vBCCSLL", tcDe2, InfV(s.i.ValorBCCSLL), s.c.v101 && s.i.ValorCSLL > 0),
    QV_RET("pRetCSLL", tcDe2, InfD(s.i.AliqRetCSLL), s.c.v101 && s.i.ValorCSLL > 0),
    QV_RET("vRetCSLL", tcDe2, InfV(s.i.ValorCSLL), s.c.v101 && s.i.ValorCSLL > 0),
    QV_RET("vBCPISPASEP", tcDe2, InfV(s.i.ValorBCPIS), s.c.v101 && s.i.ValorPIS > 0),
    QV_RET("pRetPISPASEP", tcDe2, InfD(s.i.AliqRetPIS), s.c.v101 && s.i.ValorPIS > 0),
    QV_RET("vRetPISPASEP", tcDe2, InfV(s.i.ValorPIS), s.c.v101 && s.i.ValorPIS > 0),
    QV_RET("xRetLei10833-PIS-PASEP", tcStr, InfT("Retenção PIS"), !s.c.v101 && s.i.ValorPIS > 0),
    QV_RET("vRetLei10833-PIS-PASEP", tcDe2, InfV(s.i.ValorPIS), !s.c.v101 && s.i.ValorPIS > 0),
    QV_RET("xRetLei10833-COFINS", tcStr, InfT("Retenção COFINS"), !s.c.v101 && s.i.ValorCOFINS > 0),
    QV_RET("vRetLei10833-COFINS", tcDe2, InfV(s.i.ValorCOFINS), !s.c.v101 && s.i.ValorCOFINS > 0),
    QV_RET("xRetLei10833-CSLL", tcStr, InfT("Retenção CSLL"), !s.c.v101 && s.i.ValorCSLL > 0),
    QV_RET("vRetLei10833-CSLL", tcDe2, InfV(s.i.ValorCSLL), !s.c.v101 && s.i.ValorCSLL > 0),
};
#undef QV_RET

// Written only for items with ValorISSST above zero. In 1.00 vISSST is the one row that applies;
// 1.01 adds the base, the rate and a constant zero reduction.
constexpr TElemento<ItemInf> kInfISSST[] = {
    {"vRedBCST", tcDe2, 1, 15, 1, [](const ItemInf&) { return InfV(Currency()); }, "", nullptr, InfISo101},
    {"vBCST", tcDe2, 1, 15, 0, [](const ItemInf& s) { return InfV(s.i.BaseCalculo); }, "", nullptr, InfISo101},
    {"pISSST", tcDe2, 1, 5, 0, [](const ItemInf& s) { return InfD(s.i.AliqISSST); }, "", nullptr, InfISo101},
    {"vISSST", tcDe2, 1, 15, 0, [](const ItemInf& s) { return InfV(s.i.ValorISSST); }},
};

// vServ and vtNF carry the same amount, but only vtNF has a minimum occurrence of 1, so it stands
// even where a zero vServ may be omitted. The Ret and ISS groups, and vtLiqFaturas in 1.01, are
// appended after these rows.
constexpr TElemento<NotaInf> kInfTotal[] = {
    {"vReemb", tcDe2, 1, 15, 1, [](const NotaInf&) { return InfV(Currency()); }, "", nullptr, InfSo100},
    {"vServ", tcDe2, 1, 15, 0, [](const NotaInf& c) { return InfV(c.n.Servico.Valores.ValorServicos); }},
    {"vDesc", tcDe2, 1, 15, 0, [](const NotaInf& c) { return InfV(c.n.Servico.Valores.DescontoIncondicionado); }},
    {"vOutro", tcDe2, 1, 15, 0, [](const NotaInf& c) { return InfV(c.n.Servico.Valores.OutrosDescontos); }, "", nullptr, InfSo100},
    {"vtNF", tcDe2, 1, 15, 1, [](const NotaInf& c) { return InfV(c.n.Servico.Valores.ValorServicos); }},
    {"vtLiq", tcDe2, 1, 15, 1, [](const NotaInf& c) { return InfV(c.n.Servico.Valores.ValorLiquidoNfse); }},
};

// Expands to two rows for one tax: the text label, for 1.00 only, and the amount, for both
// versions. Both need the amount to be above zero, so with ValorIr = 15 version 1.00 gets xRetIRF
// and vRetIR, and 1.01 gets vRetIR alone.
#define QV_TOTRET(Rotulo, Texto, Tag, Campo)                                                                  \
  {Rotulo, tcStr, 1, 100, 1, [](const NotaInf&) { return InfT(Texto); }, "", nullptr,                             \
   [](const NotaInf& c) { return !c.v101 && c.n.Servico.Valores.Campo > 0; }},                                 \
  {Tag, tcDe2, 1, 15, 1, [](const NotaInf& c) { return InfV(c.n.Servico.Valores.Campo); }, "", nullptr,         \
   [](const NotaInf& c) { return c.n.Servico.Valores.Campo > 0; }}
// Unlike the item table, the amount tags here are the same in both versions; only the labels
// depend on the version.
constexpr TElemento<NotaInf> kInfRet[] = {
    QV_TOTRET("xRetIRF", "Retenção IRRF", "vRetIR", ValorIr),
    QV_TOTRET("xRetLei10833-PIS-PASEP", "Retenção PIS", "vRetPISPASEP", ValorPis),
    QV_TOTRET("xRetLei10833-COFINS", "Retenção COFINS", "vRetCOFINS", ValorCofins),
    QV_TOTRET("xRetLei10833-CSLL", "Retenção CSLL", "vRetCSLL", ValorCsll),
    QV_TOTRET("xRetINSS", "Retenção INSS", "vRetINSS", ValorInss),
};
#undef QV_TOTRET

// Context of one expense, written in version 1.01 only.
struct DespesaInf {
  const TDespesaCollectionItem& d;
};
constexpr TElemento<DespesaInf> kInfDespesa[] = {
    {"nItemDesp", tcStr, 1, 100, 1, [](const DespesaInf& d) { return InfT(d.d.nItemDesp); }},
    {"xDesp", tcStr, 1, 100, 1, [](const DespesaInf& d) { return InfT(d.d.xDesp); }},
    {"dDesp", tcDat, 1, 15, 1, [](const DespesaInf& d) { return dfe::Data(d.d.dDesp); }},
    {"vDesp", tcDe2, 1, 15, 1, [](const DespesaInf& d) { return InfV(d.d.vDesp); }},
};

// Context of one instalment. The field i is its position counted from 1, which becomes nItem in
// the 1.01 table; the 1.00 table does not use it.
struct ParcelaInf {
  const TParcelasCollectionItem& p;
  int i;
};
constexpr TElemento<ParcelaInf> kInfFat[] = {
    {"nItem", tcStr, 1, 9, 1, [](const ParcelaInf& p) { return InfT(std::to_string(p.i)); }},
    {"nFat", tcStr, 1, 9, 1, [](const ParcelaInf& p) { return InfT(p.p.Parcela); }},
    {"dVenc", tcDat, 1, 10, 1, [](const ParcelaInf& p) { return dfe::Data(p.p.DataVencimento); }},
    {"vFat", tcDe2, 1, 15, 1, [](const ParcelaInf& p) { return InfV(p.p.Valor); }},
};
// Version 1.00 form of an instalment: no position, and a constant bBol of "2".
constexpr TElemento<ParcelaInf> kInfDup[] = {
    {"nDup", tcStr, 1, 9, 1, [](const ParcelaInf& p) { return InfT(p.p.Parcela); }},
    {"dVenc", tcDat, 1, 10, 1, [](const ParcelaInf& p) { return dfe::Data(p.p.DataVencimento); }},
    {"vDup", tcDe2, 1, 15, 1, [](const ParcelaInf& p) { return InfV(p.p.Valor); }},
    {"bBol", tcStr, 1, 1, 1, [](const ParcelaInf&) { return InfT("2"); }},
};

// Most repetitions of one tag accepted without an alert. It does not cut the lists: a group with
// 1000 entries is still written in full.
constexpr int kInfMaxOcorrencias = 999;

}  // namespace escrita_infisc
using namespace escrita_infisc;

// Joins state code (2), provider's document (14), model, series (3), number (9) and cNFSe (9). RS,
// 12345678000195, model "90", series "s1", number 57 and cNFSe 1234 give 43, 12345678000195, 90,
// 0S1, 000000057 and 000001234, or 39 characters, the maximum of refNF. The model is neither
// padded nor cut, so the total length depends on it.
std::string ChaveReferenciaInfisc(const TNFSe& n) {
  // Stays in place when the state matches no table entry; it also has two characters, so the later
  // parts keep their positions.
  std::string uf = "-1";
  for (const auto& [sigla, codigo] : kInfUfs)
    if (n.Prestador.Endereco.UF == sigla) uf = codigo;
  return uf + InfEsquerda(qv::text::SoDigitos(n.Prestador.IdentificacaoPrestador.CpfCnpj), 14) + n.ModeloNFSe +
         InfEsquerda(qv::text::Maiusculas(n.SeriePrestacao), 3) + InfEsquerda(n.Numero, 9) + InfEsquerda(std::to_string(n.cNFSe), 9);
}

// The qualified call names the version that would run here anyway, as a virtual call in a
// constructor does not reach a derived class.
TNFSeW_Infisc::TNFSeW_Infisc(INFSeXProvider& AOwner, TNFSe& ANFSe) : TNFSeWClass(AOwner, ANFSe) {
  TNFSeW_Infisc::DefinirPadroes();
}

void TNFSeW_Infisc::DefinirPadroes() {
  TNFSeWClass::DefinirPadroes();
  FPVersao = ve100;
}

// By now the base constructor has already set 1.00, so this second call is what leaves a new
// object at 1.01.
TNFSeW_Infisc101::TNFSeW_Infisc101(INFSeXProvider& AOwner, TNFSe& ANFSe) : TNFSeW_Infisc(AOwner, ANFSe) {
  TNFSeW_Infisc101::DefinirPadroes();
}

void TNFSeW_Infisc101::DefinirPadroes() {
  TNFSeW_Infisc::DefinirPadroes();
  // Must come after the inherited defaults, which set ve100.
  FPVersao = ve101;
}

bool TNFSeW_Infisc::GerarXml() {
  // A virtual call, so a 1.01 writer gets ve101 here. It has to run before v101 is read from
  // FPVersao, and it resets the version on each run.
  DefinirPadroes();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  // Alerts and document are emptied so that a second call on the same writer does not carry over
  // the results of the first.
  ListaDeAlertas.clear();
  Document().Clear();
  auto raiz = CriarElemento("NFS-e");
  NFSe.InfID.ID = NFSe.Numero;
  // Changes the note itself, not a copy: the identifier and the key remain in it after the call.
  // kInfId reads refNF, so this must come before the "Id" group.
  NFSe.refNF = ChaveReferenciaInfisc(NFSe);

  const bool v101 = FPVersao == ve101;
  // Either the special regime or the Simples option is enough to mark the note as Simples.
  const NotaInf c{NFSe, v101, NFSe.RegimeEspecialTributacao == retSimplesNacional || NFSe.OptanteSimplesNacional == snSim};
  auto inf = CriarElemento("infNFSe");
  inf->SetAttribute("versao", FpAOwner.ConfigWebServices().VersaoDados);
  inf->AppendChild(EscreverGrupo<NotaInf>(*this, "Id", "#1", kInfId, c));

  // The group has the same content rules in both versions but a different name. Children are
  // appended in schema order: first rows, address, last rows.
  auto emit = EscreverGrupo<NotaInf>(*this, v101 ? "prest" : "emit", "#1", kInfEmitAntes, c);
  emit->AppendChild(EscreverGrupo<EnderecoInf>(*this, "end", "#1", kInfEnd, {NFSe.Prestador.Endereco}));
  EscreverElementos<NotaInf>(*this, *emit, "#1", kInfEmitDepois, c);
  inf->AppendChild(std::move(emit));

  auto tom = EscreverGrupo<NotaInf>(*this, "TomS", "#1", kInfTomAntes, c);
  // The street decides for the whole address: without it no "ender" group is written, even if the
  // city or CEP is filled.
  if (!NFSe.Tomador.Endereco.Endereco.empty())
    tom->AppendChild(EscreverGrupo<EnderecoInf>(*this, "ender", "#1", kInfEnder, {NFSe.Tomador.Endereco}));
  EscreverElementos<NotaInf>(*this, *tom, "#1", kInfTomDepois, c);
  // Place of taxation as name and state, for example "Caxias do Sul-RS". Version 1.01 gives the
  // municipality's code instead, in localTributacao and infAdicLT.
  if (!v101 && NFSe.Servico.MunicipioIncidencia != 0) {
    std::string uf, nome;
    BuscarMunicipioNoIni(NFSe.Servico.MunicipioIncidencia, uf, nome);
    // AdicionarCampo may return no element, so its result is tested before being moved into the
    // parent, here and in the other single fields below.
    if (auto p = AdicionarCampo(tcStr, "#1", "Praca", 1, 60, 1, InfT(nome + "-" + uf))) tom->AppendChild(std::move(p));
  }
  inf->AppendChild(std::move(tom));

  if (!NFSe.ConstrucaoCivil.Endereco.Endereco.empty())
    inf->AppendChild(EscreverGrupo<NotaInf>(*this, "dadosDaObra", "#1", kInfObra, c));
  if (!NFSe.Transportadora.xCpfCnpjTrans.empty())
    inf->AppendChild(EscreverGrupo<NotaInf>(*this, "transportadora", "#1", kInfTransportadora, c));

  // The sums are members, so they must return to zero before the loop or a second call would add
  // to the previous totals.
  FPdTotBCISS = FPdTotISS = Currency();
  const auto& itens = NFSe.Servico.ItemServico;
  for (int i = 0; i < itens.Count(); ++i) {
    const ItemInf s{c, itens[i]};
    auto det = CriarElemento("det");
    if (auto n = AdicionarCampo(tcStr, "#1", "nItem", 1, 2, 1, InfT(std::to_string(i + 1)))) det->AppendChild(std::move(n));
    auto serv = EscreverGrupo<ItemInf>(*this, "serv", "#1", kInfServ, s);
    // Every item counts towards the sums, including those whose vBCISS row was left out. Two items
    // with bases 100 and 50 give a vBCISS of 150 in the total.
    FPdTotBCISS += itens[i].BaseCalculo;
    FPdTotISS += itens[i].ValorISS;
    EscreverElementos<ItemInf>(*this, *serv, "#1", kInfRetencoes, s);
    det->AppendChild(std::move(serv));
    if (itens[i].ValorISSST > 0) det->AppendChild(EscreverGrupo<ItemInf>(*this, "ISSST", "#1", kInfISSST, s));
    inf->AppendChild(std::move(det));
  }
  // Only raises an alert when the count is above the maximum: 999 passes, 1000 is reported.
  // Generation goes on in both cases.
  const auto limite = [this](int quantos, const char* tag) {
    if (quantos > kInfMaxOcorrencias)
      AdicionarAlerta("#54", tag, "",
                      "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(kInfMaxOcorrencias));
  };
  limite(itens.Count(), "det");

  if (v101 && NFSe.Despesa.Count() > 0) {
    auto despesas = CriarElemento("despesas");
    for (int i = 0; i < NFSe.Despesa.Count(); ++i)
      despesas->AppendChild(EscreverGrupo<DespesaInf>(*this, "despesa", "#1", kInfDespesa, {NFSe.Despesa[i]}));
    limite(NFSe.Despesa.Count(), "despesa");
    inf->AppendChild(std::move(despesas));
  }

  auto total = EscreverGrupo<NotaInf>(*this, "total", "#1", kInfTotal, c);
  const auto& v = NFSe.Servico.Valores;
  // Avoids an empty Ret group when nothing was retained; inside it, each tax is tested again on
  // its own.
  if (v.ValorIr + v.ValorPis + v.ValorCofins + v.ValorCsll + v.ValorInss > 0)
    total->AppendChild(EscreverGrupo<NotaInf>(*this, "Ret", "#1", kInfRet, c));
  if (v101)
    if (auto n = AdicionarCampo(tcDe2, "#1", "vtLiqFaturas", 1, 15, 0, InfV(v.ValorLiquidoNfse))) total->AppendChild(std::move(n));
  // The ISS element is appended whatever the retention type, and stays empty for a type other than
  // the two below. Normal ISS uses the sums of the items, while retained ISS uses the note's own
  // service and retained amounts, under the ST tags.
  auto iss = CriarElemento("ISS");
  const auto campo = [&](const char* tag, Currency valor) {
    if (auto n = AdicionarCampo(tcDe2, "#1", tag, 1, 15, 0, InfV(valor))) iss->AppendChild(std::move(n));
  };
  if (v.IssRetido == stNormal) {
    campo("vBCISS", FPdTotBCISS);
    campo("vISS", FPdTotISS);
  } else if (v.IssRetido == stRetencao) {
    campo("vBCSTISS", v.ValorServicos);
    campo("vSTISS", v.ValorIssRetido);
  }
  total->AppendChild(std::move(iss));
  inf->AppendChild(std::move(total));

  const auto& parcelas = NFSe.CondicaoPagamento.Parcelas;
  if (parcelas.Count() > 0) {
    // Both versions read the same instalments; the version picks the group name, the entry name
    // and the table, and these three must change together.
    auto grupo = CriarElemento(v101 ? "faturas" : "cobr");
    for (int i = 0; i < parcelas.Count(); ++i) {
      const ParcelaInf p{parcelas[i], i + 1};
      grupo->AppendChild(v101 ? EscreverGrupo<ParcelaInf>(*this, "fat", "#1", kInfFat, p)
                              : EscreverGrupo<ParcelaInf>(*this, "dup", "#1", kInfDup, p));
    }
    limite(parcelas.Count(), v101 ? "fat" : "dup");
    inf->AppendChild(std::move(grupo));
  }

  const std::string& outras = NFSe.OutrasInformacoes;
  if (!v101) {
    // A text of blanks only produces no group. The test also guarantees that the text is not
    // empty, which front() below depends on.
    if (!qv::text::Apara(outras).empty()) {
      auto obs = CriarElemento("Observacoes");
      const auto pedacos = InfPedacos(outras, 100);
      if (auto n = AdicionarCampo(tcStr, "#1", "xinf", 1, 100, 1, InfT(pedacos.front()))) obs->AppendChild(std::move(n));
      inf->AppendChild(std::move(obs));
    }
  } else {
    if (auto n = AdicionarCampo(tcStr, "#1", "infAdicLT", 1, 100, 1, InfT(std::to_string(NFSe.Servico.MunicipioIncidencia))))
      inf->AppendChild(std::move(n));
    // The text is spread over repeated infAdic elements: 600 characters make pieces of 250, 250
    // and 100. An empty text gives no pieces and so no element.
    for (const auto& p : InfPedacos(outras, 250))
      if (auto n = AdicionarCampo(tcStr, "#1", "infAdic", 1, 100, 1, InfT(p))) inf->AppendChild(std::move(n));
  }

  raiz->AppendChild(std::move(inf));
  // Ownership of the tree passes to the document here, so everything must already be attached to
  // the root. The result is true even when alerts were added, so a caller that cares about them
  // has to look at the alert list.
  Document().SetRoot(std::move(raiz));
  return true;
}

}  // namespace nfse::provider
