/*
 * Checks both ends of the CSC administration exchange: TAdmCSCNFCe has to write the exact request
 * for each operation, and TRetAdmCSCNFCe has to read answers with codes, without codes and of
 * another kind.
 */
#include "engines/nfe/AdmCSCNFCe.h"

#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"
#include "engines/nfe/tests/RespostasTestUtil.h"

#include <gtest/gtest.h>

#include <regex>

namespace nfe::testes_admcsc {

using nfe::teste::Fixture;

TEST(AdmCSCNFCe, PedidosPorOperacao) {
  TAdmCSCNFCe a;
  a.tpAmb = TpcnTipoAmbiente::taHomologacao;
  a.raizCNPJ = "11222333";
  a.indOP = TpcnIndOperacao::ioRevogaCSC;
  // Written with six digits: 2 becomes 000002.
  a.idCsc = 2;
  a.codigoCsc = "0123456789ABCDEF";
  ASSERT_TRUE(a.GerarXML());
  EXPECT_EQ(a.Gerador().ArquivoFormatoXML,
            "<admCscNFCe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><tpAmb>2</tpAmb><indOp>3</indOp>"
            "<raizCNPJ>11222333</raizCNPJ><dadosCsc><idCsc>000002</idCsc><codigoCsc>0123456789ABCDEF</codigoCsc>"
            "</dadosCsc></admCscNFCe>");

  // The code set above is still in the object, so this shows that the group depends on the
  // operation and not on whether the fields are filled.
  for (TpcnIndOperacao op : {TpcnIndOperacao::ioConsultaCSC, TpcnIndOperacao::ioNovoCSC}) {
    a.indOP = op;
    ASSERT_TRUE(a.GerarXML());
    EXPECT_EQ(a.Gerador().ArquivoFormatoXML.find("dadosCsc"), std::string::npos);
  }

  // Seven digits instead of eight: GerarXML answers false, yet the text is still written with the
  // value as given.
  a.raizCNPJ = "1122233";
  EXPECT_FALSE(a.GerarXML());
  EXPECT_NE(a.Gerador().ArquivoFormatoXML.find("<raizCNPJ>1122233</raizCNPJ>"), std::string::npos);
  EXPECT_TRUE(std::regex_match(a.ObterNomeArquivo(), std::regex("[0-9]{14}-ped-csc\\.xml")));
}

TEST(RetAdmCSCNFCe, RespostasComCodigosESemCodigos) {
  TRetAdmCSCNFCe r;
  r.Leitor().Arquivo = Fixture("retAdmCscNFCe-dois.xml");
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.cStat, 150);
  EXPECT_EQ(r.indOP, TpcnIndOperacao::ioConsultaCSC);
  ASSERT_EQ(r.dadosCsc.Count(), 2);
  EXPECT_EQ(r.dadosCsc[0].idCsc, 1);
  EXPECT_EQ(r.dadosCsc[1].codigoCsc, "FEDCBA9876543210");

  TRetAdmCSCNFCe s;
  s.Leitor().Arquivo = Fixture("retAdmCscNFCe-rejeicao.xml");
  ASSERT_TRUE(s.LerXml());
  EXPECT_EQ(s.cStat, 462);
  EXPECT_EQ(s.indOP, TpcnIndOperacao::ioRevogaCSC);
  // A rejection still yields one item, with 0 and empty text, so a caller cannot take the count as
  // proof that a code came back.
  ASSERT_EQ(s.dadosCsc.Count(), 1);
  EXPECT_EQ(s.dadosCsc[0].idCsc, 0);
  EXPECT_EQ(s.dadosCsc[0].codigoCsc, "");

  TRetAdmCSCNFCe t;
  // Another service's root element has to be refused rather than read as an empty answer.
  t.Leitor().Arquivo = "<retConsStatServ/>";
  EXPECT_FALSE(t.LerXml());
}

}  // namespace nfe::testes_admcsc
