/*
 * Writes one note as a "tbnfd" root holding a single "nfd": header fields, instalments, service
 * items, then transport, withholdings and the receipt's data. Fields read from the note as a whole
 * sit in LinhaCampo tables written by EscreverLinhas, while instalments and items have row types
 * whose readers take one element, and GerarXml loops over those itself. The helper functions at
 * the top derive the values that need a choice, such as the person type, the city and the
 * competence. The generator's prefix changes on the way, so the order of the group calls matters.
 */
#include "nfse/classic/NFSeW_SMARAPD.h"

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/LeituraRegras.h"
#include "platform/text/Texto.h"

namespace nfse::classic {

namespace {

using namespace dfeConversao;
using dfe::Variant;
using T = ProvedorTracos;

// The code is compared as exact text, so a formatted variant would not count as foreign. Both the
// person type and the city name depend on this test.
bool TomadorEstrangeiroSmarapd(const TNFSe& n) { return n.Tomador.Endereco.CodigoMunicipio == "9999999"; }

// Foreign is tested first, so a foreign taker gets "O" whatever document it has. Otherwise
// punctuation is stripped and 11 digits give "F"; any other length, including an empty document,
// gives "J".
std::string TipoPessoaSmarapd(const TNFSe& n) {
  if (TomadorEstrangeiroSmarapd(n)) return "O";
  return qv::text::SoDigitos(n.Tomador.IdentificacaoTomador.CpfCnpj).size() == 11 ? "F" : "J";
}

// A code that is not a number names the system's default city.
std::string CidadeDoTomadorSmarapd(const TNFSe& n) {
  // This must come before the lookup: "9999999" is all digits and would otherwise be looked up as
  // a municipality code.
  if (TomadorEstrangeiroSmarapd(n)) return n.Tomador.Endereco.xMunicipio;
  const std::string& codigo = n.Tomador.Endereco.CodigoMunicipio;
  // Stripping must leave the code unchanged: "3550308" passes, while "35-50308" or an empty code
  // falls back to 3202405.
  const bool numero = !codigo.empty() && qv::text::SoDigitos(codigo) == codigo;
  return pnfsConversao::CodigoIBGEToNomeUF(numero ? leitura::InteiroOuZero(codigo) : 3202405);
}

// The competence as SmarAPD's schema takes it, month and year in six digits ("052024"): from "05/2024" as the
// notes hold it, or from a date.
std::string FatorGeradorSmarapd(const TNFSe& n) {
  // "05/2024" becomes "052024" and is returned at once. "15/05/2024" leaves eight digits, so it
  // goes on to the date reading, which gives "052024" as well.
  const std::string digitos = qv::text::SoDigitos(n.Competencia);
  if (digitos.size() == 6) return digitos;
  try {
    if (const dfe::TDateTime d = leitura::DataDoSistema(n.Competencia); d != 0) return dfe::FormatDateTime("mmyyyy", d);
  } catch (const std::exception&) {
  }
  // Reached when the date reads as zero or its conversion throws: the bare digits are returned,
  // and the row's 6-to-6 size applies to them.
  return digitos;
}

// `n` is the name every row's expression uses for the note, and nothing is captured, so a reader
// can't depend on the writer's state.
#define V(expr) [](const TNFSe& n, const T&) -> Variant { return expr; }
#define VAL(campo) V(n.Servico.Valores.campo)
// Removes punctuation before the size limits apply: a formatted CNPJ has 18 characters, but its 14
// digits fit the 14 allowed.
#define DIG(expr) V(qv::text::SoDigitos(expr))

// The system's fields carry neither alert ids nor descriptions, and all are required.
const LinhaCampo kCabecalhoSmarapd[] = {
    {tcStr, "", "numeronfd", 1, 12, 1, V(std::string("0")), ""},
    {tcStr, "", "codseriedocumento", 1, 12, 1, V(n.IdentificacaoRps.Serie), ""},
    {tcStr, "", "codnaturezaoperacao", 1, 12, 1, V(pnfsConversao::NaturezaOperacaoToStr(n.NaturezaOperacao)), ""},
    {tcStr, "", "codigocidade", 1, 12, 1, V(std::string("3")), ""},
    {tcStr, "", "inscricaomunicipalemissor", 1, 11, 1, V(n.Prestador.InscricaoMunicipal), ""},
    {tcDatVcto, "", "dataemissao", 1, 21, 1, V(n.DataEmissao), ""},
    {tcStr, "", "razaotomador", 1, 120, 1, V(n.Tomador.RazaoSocial), ""},
    {tcStr, "", "tppessoa", 1, 120, 1, V(TipoPessoaSmarapd(n)), ""},
    {tcStr, "", "nomefantasiatomador", 1, 120, 1, V(n.Tomador.RazaoSocial), ""},
    {tcStr, "", "enderecotomador", 1, 50, 1, V(n.Tomador.Endereco.Endereco), ""},
    {tcStr, "", "numeroendereco", 1, 50, 1, V(n.Tomador.Endereco.Numero), ""},
    {tcStr, "", "cidadetomador", 1, 50, 1, V(CidadeDoTomadorSmarapd(n)), ""},
    {tcStr, "", "estadotomador", 1, 50, 1, V(n.Tomador.Endereco.UF), ""},
    {tcStr, "", "paistomador", 1, 50, 1, V(n.Tomador.Endereco.xPais), ""},
    {tcStr, "", "fonetomador", 1, 60, 1, V(n.Tomador.Contato.Telefone), ""},
    {tcStr, "", "faxtomador", 0, 60, 1, V(std::string()), ""},
    {tcStr, "", "ceptomador", 1, 8, 1, DIG(n.Tomador.Endereco.CEP), ""},
    {tcStr, "", "bairrotomador", 1, 50, 1, V(n.Tomador.Endereco.Bairro), ""},
    {tcStr, "", "emailtomador", 1, 60, 1, V(n.Tomador.Contato.Email), ""},
    {tcStr, "", "cpfcnpjtomador", 1, 14, 1, DIG(n.Tomador.IdentificacaoTomador.CpfCnpj), ""},
    {tcStr, "", "inscricaoestadualtomador", 1, 14, 1, DIG(n.Tomador.IdentificacaoTomador.InscricaoEstadual), ""},
    {tcStr, "", "inscricaomunicipaltomador", 1, 14, 1, DIG(n.Tomador.IdentificacaoTomador.InscricaoMunicipal), ""},
    {tcStr, "", "observacao", 1, 500, 1, V(n.OutrasInformacoes), ""},
};

// An instalment's reader takes the instalment, not the note, so LinhaCampo doesn't fit. There is
// no minimum size here because the loop passes 1 for every row.
struct LinhaFaturaSmarapd {
  TpcnTipoCampo tipo;
  const char* tag;
  std::int16_t max;
  Variant (*valor)(const TParcelasCollectionItem&);
};
const LinhaFaturaSmarapd kFaturaSmarapd[] = {
    {tcStr, "numfatura", 12, [](const TParcelasCollectionItem& p) -> Variant { return std::to_string(p.Parcela); }},
    {tcDatVcto, "vencimentofatura", 12, [](const TParcelasCollectionItem& p) -> Variant { return p.DataVencimento; }},
    {tcDe2, "valorfatura", 12, [](const TParcelasCollectionItem& p) -> Variant { return p.Valor; }},
};

// The readers also receive the item's position, which none of these rows uses. The unit price
// keeps four decimals, the quantity and the rate two.
const LinhaItemServico kServicoSmarapd[] = {
    {tcDe2, "quantidade", 1, 15, [](const TItemServicoCollectionItem& i, int) -> Variant { return i.Quantidade; }},
    {tcStr, "descricao", 1, 255, [](const TItemServicoCollectionItem& i, int) -> Variant { return i.Descricao; }},
    {tcStr, "codatividade", 1, 20, [](const TItemServicoCollectionItem& i, int) -> Variant { return i.CodLCServ; }},
    {tcDe4, "valorunitario", 1, 15, [](const TItemServicoCollectionItem& i, int) -> Variant { return i.ValorUnitario; }},
    {tcDe2, "aliquota", 1, 15, [](const TItemServicoCollectionItem& i, int) -> Variant { return i.Aliquota; }},
};

// Amounts of a declared maximum of 2: written whole, each with its size alert.
const LinhaCampo kTransporteERetencoesSmarapd[] = {
    {tcStr, "", "razaotransportadora", 1, 255, 1, V(n.Transportadora.xNomeTrans), ""},
    {tcStr, "", "cpfcnpjtransportadora", 1, 20, 1, DIG(n.Transportadora.xCpfCnpjTrans), ""},
    {tcStr, "", "enderecotransportadora", 1, 255, 1, V(n.Transportadora.xEndTrans), ""},
    {tcStr, "", "tipofrete", 1, 255, 1, V(std::string("2")), ""},
    {tcStr, "", "quantidade", 0, 255, 1, V(std::string()), ""},
    {tcStr, "", "especie", 0, 255, 1, V(std::string()), ""},
    {tcStr, "", "pesoliquido", 1, 255, 1, V(std::string("0")), ""},
    {tcStr, "", "pesobruto", 1, 255, 1, V(std::string("0")), ""},
    {tcDe2, "", "pis", 1, 15, 1, VAL(ValorPis), ""},
    {tcDe2, "", "cofins", 1, 15, 1, VAL(ValorCofins), ""},
    {tcDe2, "", "csll", 1, 15, 1, VAL(ValorCsll), ""},
    {tcDe2, "", "irrf", 1, 15, 1, VAL(ValorIr), ""},
    {tcDe2, "", "inss", 1, 15, 1, VAL(ValorInss), ""},
    {tcStr, "", "descdeducoesconstrucao", 1, 500, 1, VAL(JustificativaDeducao), ""},
    {tcDe2, "", "totaldeducoesconstrucao", 1, 15, 1, VAL(ValorDeducoes), ""},
    {tcStr, "", "tributadonomunicipio", 1, 5, 1,
     V(std::string(n.Tomador.Endereco.CodigoMunicipio == n.PrestadorServico.Endereco.CodigoMunicipio ? "true" : "false")),
     ""},
    {tcStr, "", "numerort", 1, 15, 1, V(n.IdentificacaoRps.Numero), ""},
    {tcStr, "", "codigoseriert", 1, 2, 1, V(std::string("17")), ""},
    {tcDatVcto, "", "dataemissaort", 1, 21, 1, V(n.DataEmissaoRps), ""},
    {tcStr, "", "fatorgerador", 6, 6, 1, V(FatorGeradorSmarapd(n)), "",
     [](const T&, const TNFSe& n) -> std::int16_t { return n.Competencia.empty() ? -1 : 1; }},
};

#undef DIG
#undef VAL
#undef V

}  // namespace

bool TNFSeW_SMARAPD::GerarXml() {
  // The alerts of an earlier write with this writer are kept and count for this one's result.
  Gerador.ArquivoFormatoXML.clear();
  // The prefix applies to the root alone: it is set here, cleared before "nfd" and set again
  // before the root is closed.
  Gerador.Prefixo = Prefixo4;
  // Amounts take a decimal comma, so 1234.5 in a two-decimal field becomes "1234,50".
  Gerador.Opcoes.DecimalChar = ',';
  Gerador.Opcoes.QuebraLinha = QuebradeLinha;
  // The root is opened without attributes, and this drops any value an earlier use left behind.
  Atributo.clear();

  const ProvedorTracos& t = TracosDoProvedor();
  Gerador.wGrupo("tbnfd");
  // The ID is stored in the note itself, so writing the document changes the note.
  NFSe->InfID.ID = leitura::IdDoRps(NFSe->IdentificacaoRps);
  Gerador.Prefixo.clear();
  Gerador.wGrupo("nfd");
  EscreverLinhas(Gerador, kCabecalhoSmarapd, *NFSe, t);
  const TParcelasCollection& parcelas = NFSe->CondicaoPagamento.Parcelas;
  // The schema's list of instalments holds at least one: a note paid at once has none.
  if (parcelas.Count() > 0) Gerador.wGrupo("tbfatura");
  for (int i = 0; i < parcelas.Count(); ++i) {
    Gerador.wGrupo("fatura");
    // Every row is required, with a minimum size of 1.
    for (const LinhaFaturaSmarapd& l : kFaturaSmarapd)
      Gerador.wCampo(l.tipo, "", l.tag, 1, l.max, 1, l.valor(parcelas.Items(i)), "");
    Gerador.wGrupo("/fatura");
  }
  // Repeats the condition of the opening call; the two must stay the same or the tags no longer
  // balance.
  if (parcelas.Count() > 0) Gerador.wGrupo("/tbfatura");
  // Unlike "tbfatura", this group is opened and closed even when the note has no items.
  Gerador.wGrupo("tbservico");
  const TItemServicoCollection& itens = NFSe->Servico.ItemServico;
  // The withholding belongs to the note's values, not to an item, so it is worked out once and
  // repeated in each "servico". Just stRetencao gives "true".
  const std::string retido = NFSe->Servico.Valores.IssRetido == stRetencao ? "true" : "false";
  for (int i = 0; i < itens.Count(); ++i) {
    Gerador.wGrupo("servico");
    for (const LinhaItemServico& l : kServicoSmarapd)
      Gerador.wCampo(l.tipo, "", l.tag, l.min, l.max, 1, l.valor(itens.Items(i), i + 1), "");
    // Written after the table's rows because its value can't come from an item's reader.
    Gerador.wCampo(tcStr, "", "impostoretido", 1, 5, 1, retido, "");
    Gerador.wGrupo("/servico");
  }
  Gerador.wGrupo("/tbservico");
  EscreverLinhas(Gerador, kTransporteERetencoesSmarapd, *NFSe, t);
  Gerador.wGrupo("/nfd");
  // Restored after "/nfd" and before "/tbnfd", so that the root's closing tag carries the same
  // prefix as its opening one.
  Gerador.Prefixo = Prefixo4;
  Gerador.wGrupo("/tbnfd");
  return ConcluirDocumento();
}

}  // namespace nfse::classic
