/*
 * Checks the NF-e XML reader, TNFeR, against stored documents and small ones built inline. Ler
 * reads a text into a TNFe and Reescrever writes that TNFe out again, so a golden document that
 * passes through both must come back byte for byte. The remaining tests pin down single rules:
 * which protocol is attached, what each layout version reads, which defaults fill absent fields,
 * and which malformed input is refused with which message. Most of them alter a golden document
 * with Substituir or wrap fragments with Documento.
 */
#include "engines/nfe/NFeR.h"

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeW.h"
#include "engines/nfe/ProcNFe.h"
#include "engines/core/ssl/Signature.h"
#include "engines/core/dfe/tests/DecimaisDoLeiaute.h"
#include "engines/nfe/tests/RespostasTestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace nfe::testes_leitor {

using teste::Fixture;

// Fills the caller's document through the reference the reader holds. The assertion ends just this
// helper, not the calling test, while an exception from the reader goes on up to the test.
void Ler(TNFe& n, const std::string& xml) {
  TNFeR r(n);
  r.Leitor().Arquivo = xml;
  ASSERT_TRUE(r.LerXml());
}

// The CSRT is the issuer's secret, a setting of the writer and never part of the document; the
// golden documents were written with this test value.
constexpr const char* kCSRTDeTeste = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";

std::string Reescrever(TNFe& n) {
  TNFeW w(n);
  // An idCSRT of 0 means the document has no CSRT. Otherwise the writer needs the secret again,
  // since the document read does not hold it and the output could not match the golden one.
  if (n.infRespTec.idCSRT != 0) {
    w.IdCSRT = n.infRespTec.idCSRT;
    w.CSRT = kCSRTDeTeste;
  }
  w.GerarXml();
  std::string alertas;
  for (const auto& a : w.Gerador().ListaDeAlertas) alertas += a + "\n";
  // Expects no alerts, and joins them so that a failure prints each one. EXPECT is used because
  // the function returns a value, which a fatal assertion does not allow.
  EXPECT_EQ(alertas, "");
  return w.Gerador().ArquivoFormatoXML;
}

// Replaces the first occurrence only. The assertion matters: a pattern that no longer matches the
// fixture would otherwise leave the document unchanged, and the test would check nothing.
void Substituir(std::string& s, const std::string& de, const std::string& para) {
  const std::size_t p = s.find(de);
  ASSERT_NE(p, std::string::npos) << de;
  s.replace(p, de.size(), para);
}

// ---- Round trip of the writer's golden documents ----------------------------------------------

class NFeRIdaEVolta : public ::testing::TestWithParam<const char*> {};

TEST_P(NFeRIdaEVolta, LidoEEscritoDeNovoDaOsMesmosBytes) {
  const std::string golden = Fixture(GetParam());
  // Catches an empty fixture here, before it turns into a misleading reader error.
  ASSERT_FALSE(golden.empty());
  TNFe n;
  Ler(n, golden);
  EXPECT_EQ(Reescrever(n), golden);
}

INSTANTIATE_TEST_SUITE_P(Golden, NFeRIdaEVolta,
                         ::testing::Values("nfe55-icms-normal.xml", "nfe55-icms-partilha-repasse.xml",
                                           "nfe55-icms-simples.xml", "nfe55-icms-monofasico.xml",
                                           "nfce65-simples.xml", "nfe55-autorizada.xml"));

TEST(NFeR, ProtocoloDeOutraChaveNaoEAnexado) {
  std::string golden = Fixture("nfe55-autorizada.xml");
  // The new key differs from the note's in its numeric code and check digit alone, 1-12345678-2
  // against 1-40137057-8, so a comparison of issuer, series or number would not notice it.
  Substituir(golden, "<chNFe>35240511222333000181550010000043211401370578</chNFe>",
             "<chNFe>35240511222333000181550010000043211123456782</chNFe>");
  TNFe n;
  // Planted beforehand to show that a protocol of another key leaves procNFe as it was, neither
  // filled nor cleared.
  n.procNFe().xMotivo = "anterior";
  Ler(n, golden);
  EXPECT_EQ(n.procNFe().nProt, "");
  EXPECT_EQ(n.procNFe().xMotivo, "anterior");
  // Without a protocol the document is written back as the bare NFe it holds.
  const std::string nfe = golden.substr(golden.find("<NFe "), golden.find("</NFe>") + 6 - golden.find("<NFe "));
  EXPECT_EQ(Reescrever(n), nfe);
}

TEST(NFeR, EntreVariosProtocolosTomaODaChave) {
  std::string xml = Fixture("nfe55-autorizada.xml");
  const std::string outro =
      "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>35240511222333000181550010000043211123456782</chNFe>"
      "<nProt>999</nProt><cStat>100</cStat></infProt></protNFe>";
  // Goes in right after the note, ahead of its real protocol, so a reader that took the first one
  // would return 999.
  Substituir(xml, "</NFe>", "</NFe>" + outro);
  TNFe n;
  Ler(n, xml);
  const TProcNFe& p = n.procNFe();
  EXPECT_EQ(p.nProt, "135240000000001");
  EXPECT_EQ(p.cStat, 100);
  EXPECT_EQ(p.xMotivo, "Autorizado o uso da NF-e");
  EXPECT_EQ(p.verAplic, "SP_NFE_PL009_V4");
  EXPECT_EQ(p.dhRecbto, dfe::EncodeDateTime(2024, 5, 17, 10, 31, 0));
}

// ---- Small documents ----------------------------------------------------------------------------

// A minimal document of the given version; `corpo` goes inside infNFe after ide.
std::string Documento(const std::string& versao, const std::string& ide, const std::string& corpo,
                      const std::string& id = "NFe35240511222333000181550010000043211401370578") {
  // The pieces are joined as they are, without escaping, so callers can also pass broken markup,
  // an empty version or an Id without digits.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
         "<infNFe versao=\"" + versao + "\" Id=\"" + id + "\"><ide>" + ide + "</ide>" + corpo + "</infNFe></NFe>";
}

TEST(NFeR, DescricaoComEntidadesFicaTextoENuncaMarcacao) {
  TNFe n;
  Ler(n, Documento("4.00", "<tpNF>1</tpNF>",
                   "<det nItem=\"1\"><prod><xProd>PARAFUSO &lt;5mm&gt; &amp; PORCA</xProd></prod></det>"
                   "<det nItem=\"2\"><prod><xProd><![CDATA[<det nItem=\"9\"><prod>]]></xProd></prod></det>"));
  // Two, not three: the det tag inside the CDATA section is text and must not be counted as an
  // item.
  ASSERT_EQ(n.Det.Count(), 2);
  EXPECT_EQ(n.Det[0].Prod.xProd, "PARAFUSO <5mm> & PORCA");
  EXPECT_EQ(n.Det[1].Prod.nItem, 2);
  EXPECT_EQ(n.Det[1].Prod.xProd, "<det nItem=\"9\"><prod>");
}

TEST(NFeR, DocumentoComDTDOuEntidadeExternaERecusado) {
  const std::string xxe =
      "<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
      "<NFe><infNFe versao=\"4.00\" Id=\"NFe3524\"><ide><natOp>&x;</natOp></ide></infNFe></NFe>";
  TNFe n;
  TNFeR r(n);
  r.Leitor().Arquivo = xxe;
  // Refused as what it is, not as a note without its Id.
  try {
    r.LerXml();
    ADD_FAILURE() << "read";
  } catch (const EDFeException& e) {
    EXPECT_EQ(std::string(e.what()).rfind("O documento NF-e traz uma declaração de tipo de documento (DOCTYPE)", 0), 0u)
        << e.what();
  }
  // The entity was not expanded, and nothing of the note was taken before the refusal.
  EXPECT_EQ(n.Ide.natOp, "");
}

TEST(NFeR, AspasSimplesEItensForaDeOrdem) {
  std::string xml =
      "<NFe><infNFe versao='4.00' Id='NFe35240511222333000181550010000043211401370578'><ide><tpNF>1</tpNF></ide>"
      "<det nItem='3'><prod><cProd>C</cProd></prod></det>"
      "<det nItem='1'><prod><cProd>A</cProd></prod></det>"
      "<det nItem='2'><prod><cProd>B</cProd></prod></det><total/></infNFe></NFe>";
  TNFe n;
  Ler(n, xml);
  // Items keep the order of the document and are not sorted by nItem: number 3 comes first and
  // stays at index 0. The attributes are in single quotes, which XML allows as well.
  ASSERT_EQ(n.Det.Count(), 3);
  EXPECT_EQ(n.Det[0].Prod.nItem, 3);
  EXPECT_EQ(n.Det[0].Prod.cProd, "C");
  EXPECT_EQ(n.Det[1].Prod.nItem, 1);
  EXPECT_EQ(n.Det[2].Prod.cProd, "B");
}

// Every decimal field of an imported NF-e is read from its text by its schema's form or the document is refused
// naming the field: an exponent, trailing letters, a comma, a sign, a digit or a place past the field's size and
// forty digits are no amounts (read through a double they were 0, 100000, 12.5 or a rounded number); the largest
// value of a field's form a double holds comes back written as it was planted. The fields' forms are the shipped
// schema's, not the reader's.
TEST(NFeR, CadaDecimalLidoDoTextoOuRecusadoNomeandoOCampo) {
  const auto esquema = dfe::teste::DecimaisDaPasta(QV_NFE_SCHEMAS);
  // Guards against a schema folder that yields few or no fields, with which the loop below would
  // pass without testing much.
  ASSERT_GT(esquema.size(), 100u);
  for (const char* nome : {"nfe55-icms-normal.xml", "nfe55-icms-partilha-repasse.xml", "nfe55-icms-monofasico.xml"}) {
    // Shared by the two lambdas: reading replaces the document with a new one, and writing uses
    // the one read last. Writing therefore needs a reading before it, and no value carries over
    // from one planted text to the next.
    std::unique_ptr<TNFe> n;
    dfe::teste::ConfereDecimais(
        "NF-e", nome, Fixture(nome), esquema,
        [&](const std::string& xml) {
          n = std::make_unique<TNFe>();
          TNFeR r(*n);
          r.Leitor().Arquivo = xml;
          r.LerXml();
        },
        [&] {
          // Repeats the steps of Reescrever without its expectation that the writer raises no
          // alerts.
          TNFeW w(*n);
          if (n->infRespTec.idCSRT != 0) {
            w.IdCSRT = n->infRespTec.idCSRT;
            w.CSRT = kCSRTDeTeste;
          }
          w.GerarXml();
          return w.Gerador().ArquivoFormatoXML;
        });
  }
}

// An enumeration's text is one of its values or the document is refused naming the field; an absent one takes
// the layout's default as before.
TEST(NFeR, EnumeracaoForaDaListaRecusadaNomeandoOCampo) {
  const std::string golden = Fixture("nfe55-icms-normal.xml");
  // The bad values are close to good ones: "1e5" and "0A" start with a digit, so a conversion that
  // stopped at the first odd character would let them through.
  for (const auto& [campo, de, para] : {std::tuple<const char*, const char*, const char*>{"tpAmb", "<tpAmb>1</tpAmb>", "<tpAmb>1e5</tpAmb>"},
                                        {"finNFe", "<finNFe>1</finNFe>", "<finNFe>9</finNFe>"},
                                        {"tpNF", "<tpNF>1</tpNF>", "<tpNF>x</tpNF>"},
                                        {"CST", "<CST>00</CST>", "<CST>0A</CST>"}}) {
    std::string xml = golden;
    Substituir(xml, de, para);
    TNFe n;
    TNFeR r(n);
    r.Leitor().Arquivo = xml;
    try {
      r.LerXml();
      ADD_FAILURE() << campo << " lido fora da lista";
    } catch (const dfe::EConversao& e) {
      EXPECT_EQ(std::string(e.what()).rfind(std::string("O campo ") + campo + " tem o valor", 0), 0u) << e.what();
    }
  }
  std::string semAmbiente = golden;
  // An empty element counts as absent, and the default for tpAmb is production.
  Substituir(semAmbiente, "<tpAmb>1</tpAmb>", "<tpAmb></tpAmb>");
  TNFe n;
  Ler(n, semAmbiente);
  EXPECT_EQ(n.Ide.tpAmb, taProducao);
}

TEST(NFeR, FalhasDeIdentificacaoEDeConversao) {
  struct Caso {
    std::string xml;
    std::string mensagem;
  };
  // An expected message ending in ": " is compared as a prefix, because the parser's own detail
  // follows it; the others must match in full. An Id of just "NFe", with no digits, counts as no
  // Id, and a version that is no number counts as no version.
  const Caso casos[] = {
      {Documento("4.00", "", "", "NFe"), "Não encontrei o atributo: Id"},
      {"<NFe><ide/></NFe>", "Não encontrei o atributo: Id"},
      // A text that is no XML says why, naming the document, not that it lacks an Id.
      {"isto não é XML", "O documento NF-e não é um XML válido: esperada uma marca de abertura, '<' não encontrado."},
      {Documento("4.00", "", "<det nItem=\"1\"><prod>") , "O documento NF-e não é um XML válido: linha 1: "},
      {Documento("", "", ""), "Não encontrei o atributo: versao"},
      {Documento("quatro", "", ""), "Não encontrei o atributo: versao"},
  };
  for (const Caso& c : casos) {
    TNFe n;
    TNFeR r(n);
    r.Leitor().Arquivo = c.xml;
    try {
      r.LerXml();
      ADD_FAILURE() << c.xml;
    } catch (const EDFeException& e) {
      if (c.mensagem.ends_with(": "))
        EXPECT_EQ(std::string(e.what()).rfind(c.mensagem, 0), 0u) << e.what();
      else
        EXPECT_EQ(e.what(), c.mensagem) << c.xml;
    }
  }

  TNFe n;
  TNFeR r(n);
  r.Leitor().Arquivo = Documento("4.00", "", "<det nItem=\"1\"/><det nItem=\"x\"/>");
  EXPECT_THROW(r.LerXml(), dfe::EConversao);
  // The first item stays in the document although the second one failed: a refused reading leaves
  // the TNFe partly filled, so it should not be used afterwards.
  EXPECT_EQ(n.Det.Count(), 1);
  r.Leitor().Arquivo = Documento("4.00", "<dhEmi>2024-13-45T10:00:00-03:00</dhEmi>", "");
  EXPECT_THROW(r.LerXml(), dfe::EConversao);
}

TEST(NFeR, PadroesDeGruposAusentesEDeCampos) {
  TNFe n;
  // A value from before, to show that a delivery group without cPais sets the field to 0 and does
  // not leave the old one.
  n.Entrega.cPais = 7;
  Ler(n, Documento("4.00", "<cNF>00000000</cNF><mod>65</mod><tpNF>1</tpNF>",
                   "<emit><CPF>12345678909</CPF><enderEmit><xLgr>RUA</xLgr></enderEmit></emit>"
                   "<entrega><CNPJ>11222333000181</CNPJ><xLgr>RUA B</xLgr></entrega>"
                   "<infNFeSupl><qrCode><![CDATA[https://exemplo/qr?chNFe=1&tpAmb=2]]></qrCode></infNFeSupl>"));
  // A code made of zeros is read as -2, not as 0.
  EXPECT_EQ(n.Ide.cNF, -2);
  EXPECT_EQ(n.Ide.modelo, 65);
  EXPECT_EQ(n.Emit.CNPJCPF, "12345678909");
  // The issuer's country falls back to Brazil, 1058, while the delivery address below, equally
  // without a country, gets 0.
  EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
  EXPECT_EQ(n.Emit.EnderEmit.xPais, "BRASIL");
  EXPECT_EQ(n.Entrega.cPais, 0);
  EXPECT_EQ(n.Entrega.CNPJCPF, "11222333000181");
  EXPECT_EQ(n.Dest.indIEDest, TpcnindIEDest::inNaoContribuinte);
  EXPECT_EQ(n.infNFeSupl.qrCode, "https://exemplo/qr?chNFe=1&tpAmb=2");
  EXPECT_EQ(n.signature().DigestValue, "");
  EXPECT_EQ(n.signature().SignatureValue, "");
  EXPECT_EQ(n.signature().X509Certificate, "");
  EXPECT_EQ(n.signature().URI, "");
  EXPECT_EQ(n.procNFe().nProt, "");
}

TEST(NFeR, Versao200UsaDatasAntigasEDeixaOsPagamentos) {
  TNFe n;
  // Added before reading to tell two cases apart: version 2.00 ignores the pag group, so this
  // payment of 5 must survive and the 1.00 in the text must not appear.
  n.pag.New().vPag = Currency::FromInt(5);
  Ler(n, Documento("2.00",
                   "<dEmi>2012-03-04</dEmi><dSaiEnt>2012-03-05</dSaiEnt><hSaiEnt>08:09:10</hSaiEnt>"
                   "<NFref><refNFP><cUF>35</cUF><AAMM>1203</AAMM><CPF>12345678909</CPF><IE>ISENTO</IE>"
                   "<mod>04</mod><serie>1</serie><nNF>7</nNF></refNFP></NFref>",
                   "<pag><tPag>01</tPag><vPag>1.00</vPag></pag>"));
  EXPECT_EQ(n.infNFe.Versao, 2.0);
  EXPECT_EQ(n.Ide.dEmi, dfe::EncodeDate(2012, 3, 4));
  EXPECT_EQ(n.Ide.dSaiEnt, dfe::EncodeDate(2012, 3, 5));
  EXPECT_EQ(n.Ide.hSaiEnt, dfe::EncodeTime(8, 9, 10));
  ASSERT_EQ(n.Ide.NFref.Count(), 1);
  // The leading zero of "04" is lost: the model is read as a number and stored as text.
  EXPECT_EQ(n.Ide.NFref[0].RefNFP.modelo, "4");
  EXPECT_EQ(n.Ide.NFref[0].RefNFP.CNPJCPF, "12345678909");
  ASSERT_EQ(n.pag.Count(), 1);
  EXPECT_EQ(n.pag[0].vPag, Currency::FromInt(5));

  TNFe n3;
  // From version 3.10 the same kind of group is read, and the issue date comes from dhEmi with its
  // time.
  Ler(n3, Documento("3.10", "<dhEmi>2015-01-02T03:04:05-02:00</dhEmi>",
                    "<pag><tPag>03</tPag><vPag>2.50</vPag><card><tBand>01</tBand></card></pag>"));
  // The local time is kept as written; the offset of -02:00 does not shift it.
  EXPECT_EQ(n3.Ide.dEmi, dfe::EncodeDateTime(2015, 1, 2, 3, 4, 5));
  ASSERT_EQ(n3.pag.Count(), 1);
  EXPECT_EQ(n3.pag[0].tPag, TpcnFormaPagamento::fpCartaoCredito);
  EXPECT_EQ(n3.pag[0].tBand, TpcnBandeiraCartao::bcVisa);
}

TEST(NFeR, VariantesDoICMSEIPISemGrupo) {
  struct Caso {
    std::string icms;
    TpcnCSTIcms cst;
  };
  // The CST text alone does not decide the value; the group around it does. A 60 gives cstRep60
  // inside ICMSST but cst60 inside ICMS60. ICMSSN102 has a CSOSN and no CST, so the CST stays
  // empty.
  const Caso casos[] = {
      {"<ICMSPart><orig>0</orig><CST>10</CST></ICMSPart>", TpcnCSTIcms::cstPart10},
      {"<ICMSPart><orig>0</orig><CST>90</CST></ICMSPart>", TpcnCSTIcms::cstPart90},
      {"<ICMSST><orig>0</orig><CST>60</CST></ICMSST>", TpcnCSTIcms::cstRep60},
      {"<ICMSST><orig>0</orig><CST>41</CST></ICMSST>", TpcnCSTIcms::cstRep41},
      {"<ICMS60><orig>0</orig><CST>60</CST></ICMS60>", TpcnCSTIcms::cst60},
      {"<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>", TpcnCSTIcms::cstVazio},
  };
  for (const Caso& c : casos) {
    TNFe n;
    Ler(n, Documento("4.00", "<tpNF>1</tpNF>",
                     "<det nItem=\"1\"><imposto><ICMS>" + c.icms + "</ICMS><IPI><cEnq>999</cEnq></IPI></imposto></det>"));
    ASSERT_EQ(n.Det.Count(), 1);
    EXPECT_EQ(n.Det[0].Imposto.ICMS.CST, c.cst) << c.icms;
    // An IPI with just cEnq, and no group that states a CST, reads as ipi03.
    EXPECT_EQ(n.Det[0].Imposto.IPI.CST, TpcnCstIpi::ipi03);
  }
}

TEST(NFeR, SetXMLStringPreencheODocumento) {
  TNFe n;
  n.SetXMLString(Fixture("nfce65-simples.xml"));
  EXPECT_EQ(n.Ide.modelo, 65);
  EXPECT_EQ(n.Det.Count(), 2);
  // SetXMLString passes on the reader's exception: this text has no infNFe and so no Id.
  EXPECT_THROW(n.SetXMLString("<NFe/>"), EDFeException);
}

}  // namespace nfe::testes_leitor
