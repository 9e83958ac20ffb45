// The ABRASF v1 RPS writer: the tree of a common note with the defaults, the elements the counts leave out
// or move, the taker's groups by what it holds, and the RPS read back by the v1 reader.
#include "nfse/provider/abrasf/NFSeR_ABRASFv1.h"
#include "nfse/provider/abrasf/NFSeW_ABRASFv1.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace abrasf2_teste;
using ::testing::HasSubstr;
using ::testing::Not;

// What one writing produces: the markup without its final line break, and the writer's alerts, one
// per line.
struct Escrito {
  std::string xml;
  std::string alertas;
};

// Writes n with a new v1 writer. The adjustment runs before GerarXml because the occurrence counts
// must be in place when the tree is built; an empty function leaves the defaults.
Escrito Escrever(Ambiente& a, TNFSe& n, const std::function<void(TNFSeW_ABRASFv1&)>& ajuste = {}) {
  TNFSeW_ABRASFv1 w(*a.prov, n);
  if (ajuste) ajuste(w);
  w.GerarXml();
  // Line ends after the root are cut so that a whole-text comparison does not depend on how the
  // document closes its output.
  std::string xml = w.Document().Xml();
  while (!xml.empty() && (xml.back() == '\n' || xml.back() == '\r')) xml.pop_back();
  std::string alertas;
  for (const auto& s : w.ListaDeAlertas) alertas += s + "\n";
  return {xml, alertas};
}

// Fixes the full text, so a moved, added or missing element fails the test, then reads that text
// back to show that writer and reader agree.
TEST(EscritorAbrasf1, DefaultTreeOfACommonNoteReadsBack) {
  Ambiente a;
  TNFSe n = NotaBase();
  const auto r = Escrever(a, n);
  // The Id joins number 15 and series A after the Rps_ prefix. Amounts the note does not hold,
  // such as PIS, have no element at all, and the line break of the description is written as a
  // bar.
  EXPECT_EQ(r.xml,
            "<Rps><InfRps Id=\"Rps_15A\"><IdentificacaoRps><Numero>15</Numero><Serie>A</Serie><Tipo>1</Tipo>"
            "</IdentificacaoRps><DataEmissao>2026-01-05T10:30:00</DataEmissao><NaturezaOperacao>1</NaturezaOperacao>"
            "<OptanteSimplesNacional>2</OptanteSimplesNacional><IncentivadorCultural>2</IncentivadorCultural>"
            "<Status>1</Status><Servico><Valores><ValorServicos>1000.00</ValorServicos><IssRetido>2</IssRetido>"
            "<ValorIss>50.00</ValorIss><Aliquota>5.0000</Aliquota></Valores>"
            "<ItemListaServico>01.05</ItemListaServico><Discriminacao>Linha 1|Linha 2</Discriminacao>"
            "<CodigoMunicipio>3163201</CodigoMunicipio></Servico>"
            "<Prestador><Cnpj>11222333000181</Cnpj><InscricaoMunicipal>12345</InscricaoMunicipal></Prestador>"
            "<Tomador><IdentificacaoTomador><CpfCnpj><Cnpj>11444777000161</Cnpj></CpfCnpj></IdentificacaoTomador>"
            "<RazaoSocial>Cliente Ltda</RazaoSocial><Endereco><Endereco>Rua A</Endereco><Numero>10</Numero>"
            "<Bairro>Centro</Bairro><CodigoMunicipio>3163201</CodigoMunicipio><Uf>MG</Uf><Cep>37000000</Cep>"
            "</Endereco></Tomador></InfRps></Rps>");
  EXPECT_EQ(r.alertas, "");

  TNFSe lida;
  TNFSeR_ABRASFv1 leitor(*a.prov, lida);
  // The text must be assigned before LerXml, which works on Arquivo.
  leitor.Arquivo = r.xml;
  leitor.LerXml();
  EXPECT_EQ(leitor.tpXML, txmlRPS);
  EXPECT_EQ(lida.IdentificacaoRps.Numero, "15");
  EXPECT_EQ(lida.DataEmissao, n.DataEmissao);
  EXPECT_EQ(lida.Servico.Valores.ValorServicos, Currency::FromInt(1000));
  // The bar written above comes back as a carriage return and line feed, so the description
  // survives the round trip.
  EXPECT_EQ(lida.Servico.Discriminacao, "Linha 1\r\nLinha 2");
  EXPECT_EQ(lida.Tomador.Endereco.CEP, "37000000");
}

// Each case changes the common note, the counts or both, and looks for one fragment that must
// appear and one that must not. Count 1 writes PIS even at 0.00, yet it cannot force a special
// regime that the note lacks.
TEST(EscritorAbrasf1, WhatTheCountsAndTheDataLeaveOutOrMove) {
  struct Caso {
    const char* nome;
    // Called without a test for emptiness, so every case must supply it; an empty std::function
    // would throw.
    std::function<void(TNFSe&)> nota;
    // May stay empty. In the retained ISS case, -1 suppresses the first position although the
    // amount is 50.00, and 0 lets the second one write it, which moves the element behind the net
    // amount.
    std::function<void(TNFSeW_ABRASFv1&)> ajuste;
    // Fragments often span neighbouring elements to pin the order too. Country 249 is expected as
    // 0249, padded to four digits, and the replaced number N-7 as 7, digits only.
    const char* tem;
    // Searched in the whole text, not just near the expected fragment: the semicolon case
    // therefore also rules out any escaped entity in the document.
    const char* naoTem;
  } casos[] = {
      {"only the service value", [](TNFSe& n) { n.Servico.Valores = TValores{}; n.Servico.Valores.ValorServicos = Currency::FromInt(10); }, {},
       "<Valores><ValorServicos>10.00</ValorServicos><IssRetido>1</IssRetido></Valores>", "<ValorPis>"},
      {"PIS always", [](TNFSe& n) { n.Servico.Valores = TValores{}; }, [](TNFSeW_ABRASFv1& w) { w.NrOcorrValorPis = 1; },
       "<ValorPis>0.00</ValorPis>", "<ValorCofins>"},
      {"retained ISS after the net", [](TNFSe& n) { n.Servico.Valores.ValorIssRetido = Currency::FromInt(50); n.Servico.Valores.ValorLiquidoNfse = Currency::FromInt(950); },
       [](TNFSeW_ABRASFv1& w) { w.NrOcorrValorISSRetido_1 = -1; w.NrOcorrValorISSRetido_2 = 0; },
       "<ValorLiquidoNfse>950.00</ValorLiquidoNfse><ValorIssRetido>50.00</ValorIssRetido>", "<ValorIss>50.00</ValorIss><ValorIssRetido>"},
      {"semicolons become the configured break", [](TNFSe& n) { n.Servico.Discriminacao = "a;b;c"; }, {},
       "<Discriminacao>a|b|c</Discriminacao>", ";"},
      {"taker with only an e-mail", [](TNFSe& n) { n.Tomador = TDadosTomador{}; n.Tomador.Contato.Email = "a@b.com"; }, {},
       "<Tomador><Contato><Email>a@b.com</Email></Contato></Tomador>", "<RazaoSocial>"},
      {"taker abroad", [](TNFSe& n) { n.Tomador.Endereco.UF = "EX"; n.Tomador.Endereco.CodigoMunicipio = "9999999"; n.Tomador.Endereco.CodigoPais = 249; }, {},
       "<Uf>EX</Uf><CodigoPais>0249</CodigoPais>", "<IdentificacaoTomador>"},
      {"no country for a Brazilian municipality", [](TNFSe& n) { n.Tomador.Endereco.CodigoPais = 1058; }, {},
       "<Uf>MG</Uf><Cep>", "<CodigoPais>"},
      {"replaced RPS without number", [](TNFSe& n) { n.RpsSubstituido.Serie = "B"; }, {}, "<Status>1</Status><Servico>", "<RpsSubstituido>"},
      {"replaced RPS", [](TNFSe& n) { n.RpsSubstituido.Numero = "N-7"; n.RpsSubstituido.Serie = "B"; }, {},
       "<RpsSubstituido><Numero>7</Numero><Serie>B</Serie><Tipo>1</Tipo></RpsSubstituido>", "<RpsSubstituido><Numero>N"},
      {"no special regime", [](TNFSe& n) { n.RegimeEspecialTributacao = retNenhum; },
       [](TNFSeW_ABRASFv1& w) { w.NrOcorrRegimeEspecialTributacao = 1; }, "<NaturezaOperacao>", "<RegimeEspecialTributacao>"},
  };
  for (const auto& c : casos) {
    // A fresh environment and note per case keep one case's changes out of the next.
    Ambiente a;
    TNFSe n = NotaBase();
    c.nota(n);
    const auto r = Escrever(a, n, c.ajuste);
    EXPECT_THAT(r.xml, HasSubstr(c.tem)) << c.nome;
    EXPECT_THAT(r.xml, Not(HasSubstr(c.naoTem))) << c.nome;
  }
}

// An empty series is still written as an empty element, but raises an alert that names the field
// and the reason. Clearing the configured Identificador makes InfRps lose its Id attribute.
TEST(EscritorAbrasf1, EmptySeriesAndTheIdentifier) {
  Ambiente a;
  TNFSe n = NotaBase();
  n.IdentificacaoRps.Serie.clear();
  auto r = Escrever(a, n);
  EXPECT_THAT(r.xml, HasSubstr("<Serie></Serie>"));
  EXPECT_THAT(r.alertas, HasSubstr("Série do RPS"));
  EXPECT_THAT(r.alertas, HasSubstr("Nenhum valor informado"));
  a.prov->ConfigGeral().Identificador.clear();
  // The same note is written again, so the only difference from the first writing is the cleared
  // setting.
  r = Escrever(a, n);
  EXPECT_THAT(r.xml, HasSubstr("<Rps><InfRps><IdentificacaoRps>"));
}

}  // namespace
