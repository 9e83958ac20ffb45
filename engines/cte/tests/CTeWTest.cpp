/*
 * Checks what writing a CT-e as XML gives: the text, the alerts and the changes made to the
 * document itself. The parameterized test compares each case with stored files, then reads the
 * text back and writes it again; the others fill a fixture, alter a few fields and look for
 * fragments. Writing is not read-only: GerarXml fills in the Id, the check digit and the CSRT hash
 * and prunes autXML, so several tests inspect the document afterwards. The time zone mode lives
 * outside the document, so SetUp and Escrever set it before writing.
 */
#include "engines/cte/CTeR.h"
#include "engines/cte/CTeW.h"
#include "engines/cte/tests/CTeCasos.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/Gerador.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace cte {
namespace {

using namespace teste;

// A file that does not open reads as empty text, so a missing golden XML shows up as a text
// difference.
std::string Ler(const std::string& caminho) {
  std::ifstream f(caminho, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void Gravar(const std::string& caminho, const std::string& texto) {
  std::ofstream f(caminho, std::ios::binary);
  f << texto;
}

// Each alert ends in a line break, so a case without alerts matches an empty .alerts file.
std::string Alertas(const TGerador& g) {
  std::string r;
  for (const std::string& a : g.ListaDeAlertas) r += a + "\n";
  return r;
}

class CTeWOuro : public ::testing::TestWithParam<Caso> {
 protected:
  void SetUp() override {
    dfeAuxiliar::ObterTimeZoneConf().SetModoDeteccao(dfeAuxiliar::tzPCN);
  }
};

// Byte-exact text and alert lines; QV_CTE_ATUALIZAR=1 writes the files afresh.
TEST_P(CTeWOuro, TextoEAlertasIguaisAoOuroEReescritaIgual) {
  const Caso& caso = GetParam();
  TCTe c;
  caso.preencher(c);
  TCTeW w(c);
  w.GerarXml();
  const std::string xml = w.Gerador().ArquivoFormatoXML;
  const std::string alertas = Alertas(w.Gerador());
  const std::string base = std::string(QV_CTE_TEST_DATA) + "/" + caso.nome;
  // The variable only has to exist, whatever its value. The comparisons below then read what was
  // just written, so in such a run only the round trip can still fail.
  if (std::getenv("QV_CTE_ATUALIZAR")) {
    Gravar(base + ".xml", xml);
    Gravar(base + ".alerts", alertas);
  }
  EXPECT_EQ(xml, Ler(base + ".xml"));
  EXPECT_EQ(alertas, Ler(base + ".alerts"));

  // Read back and written again, the text is the same.
  TCTe lido;
  // Reads the text just written, not the golden file, so the round trip is judged even when the
  // golden comparison fails.
  TCTeR r(lido);
  r.Arquivo = xml;
  r.LerXml();
  TCTeW w2(lido);
  w2.GerarXml();
  EXPECT_EQ(w2.Gerador().ArquivoFormatoXML, xml);
}

INSTANTIATE_TEST_SUITE_P(Casos, CTeWOuro, ::testing::ValuesIn(Casos()), NomeDoCaso());

}  // namespace
}  // namespace cte

namespace cte {
namespace {

using namespace teste;

// Takes the document by non-const reference because callers check what the writer changed in it.
std::string Escrever(TCTe& c, std::vector<std::string>* alertas = nullptr) {
  dfeAuxiliar::ObterTimeZoneConf().SetModoDeteccao(dfeAuxiliar::tzPCN);
  TCTeW w(c);
  w.GerarXml();
  if (alertas) *alertas = w.Gerador().ListaDeAlertas;
  return w.Gerador().ArquivoFormatoXML;
}

TEST(CTeW, ChavesDosModelosEIdEscritosDeVolta) {
  struct Linha {
    int modelo;
    std::string chave;
  };
  // cUF 35, 2024-04, CNPJ 11222333000181, series 1, number 1, tpEmis 1, code 40137057.
  for (const Linha& l : {Linha{57, "35240411222333000181570010000000011401370574"},
                         Linha{67, "35240411222333000181670010000000011401370577"}}) {
    TCTe c;
    if (l.modelo == 67) PreencherCTeOS(c); else PreencherCTe(c);
    // Zeroed so that the digit checked below must come from the writer. Weighting the first 43
    // digits 2 to 9 from the right gives 447 for model 57, remainder 7 by 11, digit 4; model 67
    // gives 455, remainder 4, digit 7.
    c.ide.cDV = 0;
    Escrever(c);
    EXPECT_EQ(c.infCTe.Id, "CTe" + l.chave);
    EXPECT_EQ(c.ide.cDV, l.chave.back() - '0');
    EXPECT_EQ(c.ide.cCT, 40137057);
  }
  // Here the sum is 485, which leaves 1; 11 - 1 = 10 does not fit one digit, so the key ends in 0.
  EXPECT_EQ(DFeUtil::GerarChaveAcesso(35, dfe::EncodeDate(2024, 4, 10), "11222333000181", 1, 1, 1, 12345678, 58),
            "35240411222333000181580010000000011123456780");
}

TEST(CTeW, HashCSRTDaChaveNoResponsavelTecnico) {
  TCTe c;
  PreencherCTe(c);
  // The CSRT and its number belong to the writer, so Escrever, which makes its own, cannot serve.
  // The hash covers the key: changing a fixture field that enters the key changes the expected
  // value.
  TCTeW w(c);
  w.IdCSRT = 1;
  w.CSRT = "0123456789ABCDEF";
  w.GerarXml();
  EXPECT_EQ(c.infRespTec.hashCSRT, "d4zuZL4cmm6RCul6unA6+nCU2yw=");
  EXPECT_NE(w.Gerador().ArquivoFormatoXML.find("<idCSRT>001</idCSRT><hashCSRT>d4zuZL4cmm6RCul6unA6+nCU2yw=</hashCSRT>"),
            std::string::npos);
}

TEST(CTeW, OnzeObsContEscritasComUmAlerta) {
  TCTe c;
  PreencherCTe(c);
  c.Compl.ObsCont.Clear();
  for (int i = 0; i < 11; ++i) {
    TObsContCollectionItem& o = c.Compl.ObsCont.New();
    o.xCampo = "C\"" + std::to_string(i);  // the attribute is escaped
    o.xTexto = "T" + std::to_string(i);
  }
  std::vector<std::string> alertas;
  const std::string xml = Escrever(c, &alertas);
  ASSERT_EQ(alertas.size(), 1u);
  EXPECT_EQ(alertas[0],
            "TAG:<compl> ID:#091/ObsCont(Observações de interesse do Contribuinte) - Número de ocorrências maior que o "
            "máximo permitido - Máximo 10.");
  // Index 10 is the eleventh item: passing the limit raises an alert but drops nothing.
  EXPECT_NE(xml.find("<ObsCont xCampo=\"C&quot;10\"><xTexto>T10</xTexto></ObsCont>"), std::string::npos);
}

TEST(CTeW, EmitenteDeCNPJAlfanumericoNaChaveENoId) {
  TCTe c;
  PreencherCTe(c);
  c.emit.CNPJ = "12.ABC.345/01DE-35";
  std::vector<std::string> alertas;
  const std::string xml = Escrever(c, &alertas);
  EXPECT_TRUE(alertas.empty()) << alertas.front();
  // After the prefix, 6 + 12 + 26 = 44 characters: letters may stand only in the first twelve of
  // the CNPJ, not in its two check digits.
  EXPECT_TRUE(std::regex_match(c.infCTe.Id, std::regex("CTe[0-9]{6}[A-Z0-9]{12}[0-9]{26}"))) << c.infCTe.Id;
  EXPECT_EQ(c.infCTe.Id.substr(0, 23), "CTe35240412ABC34501DE35");
  EXPECT_TRUE(DFeUtil::ValidarChave(c.infCTe.Id.substr(3)));
  EXPECT_NE(xml.find("<CNPJ>12ABC34501DE35</CNPJ>"), std::string::npos);
}

// The package asks for dhCont and xJust whenever the form is not the normal one.
TEST(CTeW, ContingenciaEscritaForaDaEmissaoNormal) {
  struct Linha {
    dfeConversao::TpcnTipoEmissao tpEmis;
    bool escrito;
  };
  for (const Linha& l : {Linha{dfeConversao::teNormal, false}, Linha{dfeConversao::teFSDA, true},
                         Linha{dfeConversao::teSVCSP, true}, Linha{dfeConversao::teSVCRS, true}}) {
    TCTe c;
    PreencherCTe(c);
    c.ide.tpEmis = l.tpEmis;
    c.ide.dhCont = dfe::EncodeDateTime(2024, 4, 10, 9, 0, 0);
    c.ide.xJust = "FALHA NA COMUNICACAO COM A SEFAZ";
    const std::string xml = Escrever(c);
    // Both fields are filled in every case, so the normal form shows them left out, not merely
    // empty. The closing tag in the searched text fixes them as the last of ide.
    EXPECT_EQ(xml.find("<dhCont>2024-04-10T09:00:00-03:00</dhCont><xJust>FALHA NA COMUNICACAO COM A SEFAZ</xJust></ide>") !=
                  std::string::npos,
              l.escrito)
        << static_cast<int>(l.tpEmis);
  }
}

TEST(CTeW, DownloadersQueRepetemUmaParteSaem) {
  TCTe c;
  PreencherCTe(c);
  c.autXML.New().CNPJCPF = "11222333000181";      // the issuer
  c.autXML.New().CNPJCPF = "04.252.011/0001-10";  // the sender
  c.autXML.New().CNPJCPF = "33000167000101";
  c.autXML.New().CNPJCPF = "33000167000101";      // twice
  const std::string xml = Escrever(c);
  // The document's own list shrinks from four to one; the punctuated CNPJ goes too, so punctuation
  // does not hide a match.
  ASSERT_EQ(c.autXML.Count(), 1);
  EXPECT_EQ(c.autXML[0].CNPJCPF, "33000167000101");
  EXPECT_NE(xml.find("<autXML><CNPJ>33000167000101</CNPJ></autXML><infRespTec>"), std::string::npos);
}

TEST(CTeW, RNTRCIsentoOuDigitos) {
  struct Linha {
    std::string rntrc, escrito;
    bool alerta;
  };
  // Only the exact word is kept; other text is cut to its digits. With blanks around it the word
  // leaves no digits, hence an empty element and an alert.
  for (const Linha& l : {Linha{"ISENTO", "<RNTRC>ISENTO</RNTRC>", false},
                         Linha{"1234-5678", "<RNTRC>12345678</RNTRC>", false},
                         Linha{" ISENTO ", "<RNTRC/>", true}}) {
    TCTe c;
    PreencherCTe(c);
    c.infCTeNorm.rodo.RNTRC = l.rntrc;
    std::vector<std::string> alertas;
    const std::string xml = Escrever(c, &alertas);
    EXPECT_NE(xml.find(l.escrito), std::string::npos) << l.rntrc;
    EXPECT_EQ(alertas.size(), l.alerta ? 1u : 0u) << l.rntrc;
  }
}

}  // namespace
}  // namespace cte
