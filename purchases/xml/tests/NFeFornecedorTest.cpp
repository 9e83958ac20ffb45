/*
 * Makes signed supplier notes with NotaFornecedor, passes them through LeNFeFornecedor and
 * compares what is read, refused or recalculated with fixed expectations. Options and the ajusta
 * callback shape a note before it is signed; most refusal cases edit the finished text instead or
 * switch off a part of it. The entry rules change a note in place, so their test keeps each
 * reading untouched and applies every company's rules to a fresh copy. The two closing tests call
 * the key and supplier-link functions directly, without a file.
 */
#include "purchases/xml/NFeFornecedor.h"

#include <gtest/gtest.h>

#include <string>

#include "purchases/xml/tests/NFeFornecedorTeste.h"

namespace qv::compras {
namespace {

using qv::data::Currency;
using teste::NotaFornecedor;
using teste::OpcoesNotaFornecedor;

// The fixture's default recipient, 44555666000172, with its punctuation: an accepted note also
// shows that the reader matches the two forms.
constexpr const char* kEmpresa = "44.555.666/0001-72";

Currency D(double v) { return Currency::FromDouble(v); }

// Gives the refusal's message, or a fixed mark for an accepted note, so one string comparison
// covers both. Only ENFeFornecedor is caught: another exception escapes and fails the test instead
// of passing for a refusal.
std::string Motivo(const std::string& texto) {
  try {
    LeNFeFornecedor(texto, kEmpresa);
  } catch (const ENFeFornecedor& e) {
    return e.what();
  }
  return "(aceito)";
}

TEST(NFeFornecedor, ReadsTheSuppliersSignedAuthorisedNote) {
  OpcoesNotaFornecedor o;
  o.itens = 2;
  // NotaFornecedor runs this before signing, so the signature covers these edits; made on the
  // finished text they would count as an alteration.
  o.ajusta = [](::nfe::TNFe& n) {
    auto& p = n.Det[0].Prod;
    p.CFOP = "5405";
    p.cEANTrib = "7891234567895";
    auto& l = p.rastro.New();
    l.nLote = "L1";
    l.qLote = Currency::FromInt(2);
    l.dFab = dfe::EncodeDate(2024, 1, 2);
    l.dVal = dfe::EncodeDate(2025, 1, 2);
    n.Cobr.Dup.New().nDup = "001";
    n.Cobr.Dup[0].dVenc = dfe::EncodeDate(2024, 6, 17);
    n.Cobr.Dup[0].vDup = Currency::FromDouble(200.50);
  };
  std::string chave;
  const auto nota = LeNFeFornecedor(NotaFornecedor(o, &chave), kEmpresa);
  EXPECT_EQ(nota.chave, chave);
  EXPECT_EQ(nota.protocolo, "135240000000123");
  EXPECT_EQ(nota.numero, 4321);
  EXPECT_EQ(nota.serie, 1);
  EXPECT_EQ(nota.emitente.documento, "11222333000181");
  EXPECT_EQ(nota.emitente.UF, "SP");
  ASSERT_EQ(nota.itens.size(), 2u);
  const auto& i = nota.itens[0];
  EXPECT_EQ(i.CFOP, "5.405");
  EXPECT_EQ(i.cProd, "P1");
  EXPECT_EQ(i.cEANTrib, "7891234567895");
  EXPECT_EQ(i.xProd, "PRODUTO DE TESTE 1 & CIA <A>");
  EXPECT_EQ(i.CST, "00");
  EXPECT_EQ(i.vProd, D(100.25));
  ASSERT_EQ(i.lotes.size(), 1u);
  EXPECT_EQ(i.lotes[0].nLote, "L1");
  ASSERT_EQ(nota.duplicatas.size(), 1u);
  EXPECT_EQ(nota.duplicatas[0].nDup, "001");
  EXPECT_EQ(nota.duplicatas[0].vDup, D(200.50));
  // The supplier's exit CFOP 5.405 (register key 303) enters as 1.403 (key 47).
  EXPECT_EQ(calc::ConverteCfopEntrada(303), 47);
}

TEST(NFeFornecedor, RefusesWhatMustNotBecomeAnInvoice) {
  const std::string boa = NotaFornecedor({});
  std::string duas = boa;
  {
    // Two NF-e in one file: the second document appended inside the same wrapper.
    const std::string nfe = boa.substr(boa.find("<NFe"), boa.find("</NFe>") + 6 - boa.find("<NFe"));
    // The copy lands after the protocol, still inside the wrapper. The XML stays well formed, so
    // the refusal has to come from counting the notes.
    duas.insert(duas.find("</nfeProc>"), nfe);
  }
  OpcoesNotaFornecedor outra;
  outra.destinatario = "99888777000166";
  OpcoesNotaFornecedor semProtocolo;
  semProtocolo.protocolo = false;
  OpcoesNotaFornecedor denegada;
  // NotaFornecedor writes the same "Autorizado" text for any cStat, so only the code 110 tells
  // this protocol from a good one.
  denegada.cStat = 110;
  std::string alterada = boa;
  // One digit changes after signing, at the same 18 characters. The XML stays well formed, and the
  // signed digest is what gives the change away.
  alterada.replace(alterada.find("PRODUTO DE TESTE 1"), 18, "PRODUTO DE TESTE 9");
  // The note's own declaration is cut off up to its "?>", since a second one would make the XML
  // malformed for another reason. The entity is declared but never used: declaring it must be
  // enough for the refusal.
  const std::string entidade =
      "<?xml version=\"1.0\"?><!DOCTYPE nfeProc [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
      boa.substr(boa.find("?>") + 2);
  const struct {
    const char* caso;
    std::string texto;
    std::string motivo;
  } casos[] = {
      {"duas NF-e", duas, "O arquivo contém 2 NF-e; importe um arquivo com uma única nota."},
      {"outro destinatário", NotaFornecedor(outra),
       "A NF-e não é destinada a esta empresa (destinatário 99888777000166)."},
      {"sem protocolo", NotaFornecedor(semProtocolo), "A NF-e não possui protocolo de autorização de uso."},
      {"protocolo de denegação", NotaFornecedor(denegada), "A NF-e não possui protocolo de autorização de uso."},
      {"assinatura", alterada, "A assinatura da NF-e não confere: o arquivo foi alterado depois de emitido."},
      {"entidade", entidade, kArquivoNFeInvalido},
      {"não é NF-e", "<?xml version=\"1.0\"?><pedido><item>1</item></pedido>", kArquivoNFeInvalido},
      {"vazio", "", kArquivoNFeInvalido},
  };
  for (const auto& c : casos) EXPECT_EQ(Motivo(c.texto), c.motivo) << c.caso;
  // The unedited note passes, which ties the refusals above to what each case changed and not to
  // the shared base.
  EXPECT_EQ(Motivo(boa), "(aceito)");
  // Authorised out of time is authorised.
  OpcoesNotaFornecedor fora;
  fora.cStat = 150;
  EXPECT_EQ(Motivo(NotaFornecedor(fora)), "(aceito)");
}

TEST(NFeFornecedor, EntryRulesOfTheCompany) {
  OpcoesNotaFornecedor o;
  o.itens = 3;
  o.ajusta = [](::nfe::TNFe& n) {
    auto& a = n.Det[0];
    a.Prod.qCom = Currency::FromInt(3);
    a.Prod.vUnCom = 10;
    a.Prod.vProd = Currency::FromInt(30);
    a.Imposto.ICMS.orig = ::nfe::TpcnOrigemMercadoria::oeEstrangeiraImportacaoDireta;
    a.Imposto.ICMS.CST = ::nfe::TpcnCSTIcms::cst20;
    a.Imposto.ICMS.pRedBC = Currency::FromInt(30);
    a.Imposto.IPI.vIPI = Currency::FromInt(10);
    auto& b = n.Det[1];
    b.Imposto.ICMS.orig = ::nfe::TpcnOrigemMercadoria::oeEstrangeiraImportacaoDiretaSemSimilar;
    n.Det[2].Imposto.ICMS.CST = ::nfe::TpcnCSTIcms::cst20;
    n.Det[2].Imposto.ICMS.pRedBC = Currency::FromInt(100);
    n.Total.ICMSTot.vIPI = Currency::FromInt(10);
  };
  const auto lida = LeNFeFornecedor(NotaFornecedor(o), kEmpresa);
  // A supplier in Simples Nacional writes CSOSN and the credit it grants.
  OpcoesNotaFornecedor simples;
  simples.ajusta = [](::nfe::TNFe& n) {
    n.Emit.CRT = ::nfe::TpcnCRT::crtSimplesNacional;
    auto& icms = n.Det[0].Imposto.ICMS;
    icms.CSOSN = ::nfe::TpcnCSOSNIcms::csosn101;
    icms.pCredSN = Currency::FromDouble(2.5);
    icms.vCredICMSSN = Currency::FromDouble(2.51);
  };
  const auto lidaSimples = LeNFeFornecedor(NotaFornecedor(simples), kEmpresa);

  // A trading company outside Simples Nacional in Espírito Santo, regime 2.
  auto nota = lida;
  AplicaRegrasEntrada(nota, {kEmpresa, 2, 0, "ES"});
  const auto& a = nota.itens[0];
  // Origin 1, imported directly by the supplier, becomes 2 for the buyer, who acquires it on the
  // domestic market; the second item goes from 6 to 7 likewise.
  EXPECT_EQ(a.origemEntrada, 2);
  // (30 of goods + 10 of IPI) / 3 = 13.33. The line total stays 40: rebuilt from the rounded price
  // it would be 39.99.
  EXPECT_EQ(a.valorUnitario, D(13.33));
  EXPECT_EQ(a.valorTotal, D(40));
  EXPECT_EQ(a.valorTotalLiquido, D(40));
  EXPECT_EQ(a.ipi, Currency());
  EXPECT_EQ(a.percentualRedBc, D(70));  // the kept share
  EXPECT_FALSE(a.reducaoTotal);
  EXPECT_EQ(nota.itens[1].origemEntrada, 7);
  auto ns = lidaSimples;
  AplicaRegrasEntrada(ns, {kEmpresa, 2, 0, "ES"});
  EXPECT_EQ(ns.itens[0].CSOSN, "101");
  EXPECT_EQ(ns.itens[0].CST, "");
  ASSERT_TRUE(ns.itens[0].ajusteCredito);
  EXPECT_EQ(ns.itens[0].ajusteCredito->CODIGOEXAJAAPURACAO, "ES10000107");
  EXPECT_EQ(ns.itens[0].ajusteCredito->ALIQUOTAICMSAJUSTEAPURACAO, D(2.5));
  EXPECT_EQ(ns.itens[0].ajusteCredito->VALORICMSAJUSTEAPURACAO, D(2.51));
  // Starts again from the reading, so the ES adjustment cannot linger. The regime is still 2: only
  // the state differs.
  ns = lidaSimples;
  AplicaRegrasEntrada(ns, {kEmpresa, 2, 0, "SP"});
  EXPECT_FALSE(ns.itens[0].ajusteCredito);
  // A reduction of 100 leaves 100 - 100 = 0 of the base and sets the flag; the first item, reduced
  // by 30, keeps 70 without it.
  EXPECT_TRUE(nota.itens[2].reducaoTotal);
  EXPECT_EQ(nota.itens[2].percentualRedBc, Currency());
  // The IPI now sits in the cost of the goods: its total drops to zero as the products' total
  // grows by the same 10, so it is not counted twice.
  EXPECT_EQ(nota.totais.totalIpi, Currency());
  EXPECT_EQ(nota.totais.totalProdutos, lida.totais.vProd + D(10));

  // Simples Nacional keeps the origin and the IPI apart; another state gets no adjustment.
  nota = lida;
  AplicaRegrasEntrada(nota, {kEmpresa, 3, 0, "SP"});
  EXPECT_EQ(nota.itens[0].origemEntrada, 1);
  EXPECT_EQ(nota.itens[1].origemEntrada, 6);
  EXPECT_EQ(nota.itens[0].valorUnitario, D(10));
  EXPECT_EQ(nota.itens[0].ipi, D(10));
  EXPECT_EQ(nota.totais.totalIpi, D(10));
  EXPECT_EQ(nota.totais.totalProdutos, lida.totais.vProd);
}

// The supplier's IBS, CBS and IS of each line and of the note, as its file writes them (the fixture's
// figures are worked by hand from the law's rates, see AjustaReforma2027). The presumed credit in
// suspensive condition is its own element, vCredPresCondSus, in the line's group and in the totals:
// the file's text is checked to carry it there, as the layout has it, before it is read.
TEST(NFeFornecedor, ReadsEveryIbsCbsFigureOfTheLinesAndTotals) {
  OpcoesNotaFornecedor o;
  o.itens = 3;
  o.ajusta = teste::AjustaReforma2027;
  const std::string xml = NotaFornecedor(o);
  // The raw text is checked first because a writer and a reader sharing the same wrong element
  // name would still agree on the values.
  EXPECT_NE(xml.find("<gIBSCredPres><pCredPres>1.0000</pCredPres><vCredPresCondSus>2.00</vCredPresCondSus>"),
            std::string::npos);
  EXPECT_NE(xml.find("<vCredPres>0.00</vCredPres><vCredPresCondSus>2.00</vCredPresCondSus></gIBS>"), std::string::npos);
  const auto nota = LeNFeFornecedor(xml, kEmpresa);
  EXPECT_EQ(nota.finalidade, 1);
  ASSERT_EQ(nota.itens.size(), 3u);
  const auto& a = nota.itens[0].ibscbs;
  EXPECT_EQ(a.CST, "000");
  EXPECT_EQ(a.cClassTrib, "000001");
  EXPECT_EQ(a.vBC, D(746.25));
  EXPECT_EQ(a.uf.aliquota, D(0.05));
  EXPECT_EQ(a.uf.efetiva, D(0.05));
  EXPECT_EQ(a.uf.valor, D(0.37));
  EXPECT_EQ(a.mun.valor, D(0.37));
  // The sum of the two rounded parts, 0.37 + 0.37. Taking 0.10 % of 746.25 at once gives 0.74625,
  // which would round to 0.75.
  EXPECT_EQ(a.vIBS, D(0.74));
  EXPECT_EQ(a.cbs.aliquota, D(8.80));
  EXPECT_EQ(a.cbs.valor, D(65.67));
  const auto& b = nota.itens[1].ibscbs;
  EXPECT_EQ(b.cClassTrib, "200034");
  EXPECT_EQ(b.uf.reducao, D(60));
  // 0.05 less 60 % is 0.02, and 8.80 less 60 % is 3.52; 500.00 × 3.52 % gives the 17.60.
  EXPECT_EQ(b.uf.efetiva, D(0.02));
  EXPECT_EQ(b.cbs.efetiva, D(3.52));
  EXPECT_EQ(b.cbs.valor, D(17.60));
  EXPECT_EQ(b.vIBS, D(0.20));
  const auto& c = nota.itens[2].ibscbs;
  EXPECT_EQ(c.CST, "410");
  EXPECT_EQ(c.vBC, D(0));
  EXPECT_EQ(c.cCredPres, "01");
  EXPECT_EQ(c.vBCCredPres, D(200));
  EXPECT_EQ(c.pCredPresIBS, D(1));
  EXPECT_EQ(c.vCredPresIBS, D(2));
  EXPECT_TRUE(c.condSusIBS);
  EXPECT_EQ(c.vCredPresCBS, D(6));
  EXPECT_FALSE(c.condSusCBS);
  const auto& t = nota.totais;
  EXPECT_EQ(t.vBCIBSCBS, D(1246.25));
  EXPECT_EQ(t.vIBSUF, D(0.47));
  EXPECT_EQ(t.vIBSMun, D(0.47));
  EXPECT_EQ(t.vIBS, D(0.94));
  EXPECT_EQ(t.vCBS, D(83.27));
  // The IBS credit is suspensive, so its 2.00 appears only in the total of that kind; the CBS
  // credit is not, and goes to the plain one.
  EXPECT_EQ(t.vCredPresIBS, D(0));
  EXPECT_EQ(t.vCredPresCondSusIBS, D(2));
  EXPECT_EQ(t.vCredPresCBS, D(6));
  EXPECT_EQ(t.vNF, D(1446.25));
  EXPECT_EQ(t.vNFTot, D(1530.46));
}

// The issuer is the 14 digits after the key's first six: 352405, then 11222333000181. A CPF has 11
// digits and takes three zeros in front, 00012345678909, as in the last case. True means that the
// issuer is someone else.
TEST(NFeFornecedor, AvulsaComparesTheIssuerInsideTheKey) {
  const std::string chave = "35240511222333000181550010000043211123456780";
  EXPECT_FALSE(NotaAvulsa(chave, "11.222.333/0001-81"));
  EXPECT_TRUE(NotaAvulsa(chave, "99.888.777/0001-66"));
  EXPECT_TRUE(NotaAvulsa(chave, "123.456.789-09"));
  EXPECT_FALSE(NotaAvulsa("35240500012345678909550010000043211123456780", "123.456.789-09"));
}

TEST(NFeFornecedor, ASupplierCodeNeverMatchesTheLinkOfALongerCode) {
  const std::vector<calc::VinculoFornecedor> v{{"123", "7891234567895"}, {"12", ""}};
  // The result is a position in the list, -1 for none. Link 0 begins with 12 but is another code,
  // so the exact one at 1 wins.
  EXPECT_EQ(calc::LocalizaVinculo(v, "12", "", false), 1);
  EXPECT_EQ(calc::LocalizaVinculo({{"123", ""}}, "12", "", false), -1);
  // Code 123 equals that of link 0, yet with the last argument true the barcode must agree too,
  // and this one lacks its final 5.
  EXPECT_EQ(calc::LocalizaVinculo(v, "123", "789123456789", true), -1);
}

}  // namespace
}  // namespace qv::compras
