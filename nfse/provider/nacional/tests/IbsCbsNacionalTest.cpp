// The reform in the national NFS-e: the annexes' tables as the program reads them (checked against rows of the
// published annexes VII and VIII, copied here), the place of the operation, the platform's values worked by
// hand from the layout's formulas, and the DPS's IBSCBS group written, valid against the schema written from
// the layout, and read back.
#include "nfse/provider/nacional/IbsCbsNFSe.h"
#include "nfse/provider/nacional/NFSeW_PadraoNacional.h"
#include "nfse/provider/nacional/NFSeR_PadraoNacional.h"
#include "nfse/provider/nacional/tests/NotaNacional.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace nacional_teste {
namespace {

namespace rtc = nfse::ibscbs;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(TabelasIbsCbsNacional, IndicatorsAndTheirPlacesAsAnnexViiPublishesThem) {
  // Annex VII: 26 indicators; each row's code, place and kind of operation as published.
  EXPECT_EQ(rtc::Indicadores().size(), 26u);
  struct Caso {
    const char* codigo;
    const char* local;
    rtc::Local onde;
  };
  const Caso casos[] = {
      {"020101", "Localidade do imóvel (1)", rtc::Local::Imovel},
      {"030103", "Endereço do destinatário", rtc::Local::Destinatario},
      {"050102", "Endereço do adquirente", rtc::Local::Adquirente},
      {"050104", "Endereço diverso do fornecedor, adquirente ou destinatário", rtc::Local::Diverso},
      {"070101", "Endereço fornecido para entrega", rtc::Local::Entrega},
      {"100301", "Local do domicílio principal do adquirente (3)", rtc::Local::DomicilioAdquirente},
      {"100401", "Local do domicílio principal do destinatário (6)", rtc::Local::DomicilioDestinatario},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    const auto* i = rtc::IndicadorDe(c.codigo);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->local, c.local);
    EXPECT_EQ(i->onde, c.onde);
  }
  EXPECT_EQ(rtc::IndicadorDe("050102")->operacao, "Serviço prestado fisicamente sobre bem móvel material");
  EXPECT_EQ(rtc::IndicadorDe("050102")->inciso, "Inc. V");
  EXPECT_EQ(rtc::IndicadorDe("010100"), nullptr);
}

TEST(TabelasIbsCbsNacional, TheCorrelationAsAnnexViiiListsIt) {
  // 14.01 / 1.2001.10.00: "050101;local da prestação;000001" and three rows more of 050102 to 050104.
  const auto* c = rtc::CorrelacaoDe("14.01", "1.2001.10.00");
  ASSERT_NE(c, nullptr);
  EXPECT_THAT(c->indicadores, ElementsAre("050101", "050102", "050103", "050104"));
  EXPECT_THAT(c->classificacoes, ElementsAre("000001"));
  // The national tax code and the NBS's digits find the same row.
  EXPECT_EQ(rtc::CorrelacaoDe("140100", "120011000"), c);
  // 01.01 / 1.1502.90.00 is followed by two rows naming only the classifications 200043 and 200044; the NBS
  // under it (1.1503.00.00) names its own.
  EXPECT_THAT(rtc::ClassificacoesDoServico("01.01", "1.1502.90.00"), ElementsAre("000001", "200043", "200044"));
  EXPECT_THAT(rtc::ClassificacoesDoServico("01.01", "1.1503.00.00"), ElementsAre("000001"));
  // 03.03 / 1.1805.31.00: the annex wrote its indicator as 20101.
  EXPECT_THAT(rtc::CorrelacaoDe("03.03", "1.1805.31.00")->indicadores, ElementsAre("020101"));
  // What a service takes: the listed places of its operation, the others of the same operation and, under
  // art. 11, X, the same without charge; never another operation's.
  EXPECT_TRUE(rtc::IndicadorAdmitido("14.01", "1.2001.10.00", "050102"));
  EXPECT_FALSE(rtc::IndicadorAdmitido("14.01", "1.2001.10.00", "100301"));
  EXPECT_THAT(rtc::IndicadoresDoServico("01.01", "1.1502.10.00"), ElementsAre("100301", "100302", "100401"));
  EXPECT_TRUE(rtc::IndicadoresDoServico("14.01", "1.1502.10.00").empty());
  EXPECT_EQ(rtc::NbsComPontos("120011000"), "1.2001.10.00");
  EXPECT_EQ(rtc::NbsDigitos("1.2001.10.00"), "120011000");
  EXPECT_EQ(rtc::NbsComPontos("12001100"), "");
}

TEST(TabelasIbsCbsNacional, ThePlaceOfTheOperationFollowsItsIndicator) {
  const rtc::Partes p{3205002, 3550308, 3304557, 3106200};
  EXPECT_EQ(rtc::LocalDaOperacao(*rtc::IndicadorDe("050101"), p), 3205002);
  EXPECT_EQ(rtc::LocalDaOperacao(*rtc::IndicadorDe("050102"), p), 3550308);
  EXPECT_EQ(rtc::LocalDaOperacao(*rtc::IndicadorDe("030103"), p), 3304557);
  EXPECT_EQ(rtc::LocalDaOperacao(*rtc::IndicadorDe("050104"), p), 3106200);
  EXPECT_EQ(rtc::LocalDaOperacao(*rtc::IndicadorDe("100301"), p), 3550308);
  EXPECT_EQ(rtc::LocalDaOperacao(*rtc::IndicadorDe("020201"), p), 3106200);
  EXPECT_EQ(rtc::LocalDaOperacao(*rtc::IndicadorDe("100302"), p), 3304557);
}

// The layout's formulas (annex VI, infNFSe/IBSCBS), worked by hand: vBC = vServ - descIncond - vCalcReeRepRes -
// vCalcDedRedIBSCBS - vISSQN (- vPIS - vCOFINS until 2026); pAliqEfet = p x (1 - pRedAliq) x (1 - pRedutor);
// v = vBC x pAliqEfet; vIBSTot = vIBSUF + vIBSMun; vTotNF = vLiq (2026), vLiq + vCBS + vIBSTot (from 2027).
TEST(TabelasIbsCbsNacional, TheValuesAsTheLayoutDefinesThem) {
  rtc::Entrada e;
  e.ano = 2027;
  e.vServ = C("1000.00");
  e.vISSQN = C("50.00");
  e.vLiq = C("1000.00");
  // 2027: IBS of the state and of the municipality 0.05 % each (LC 214/2025, art. 344), the CBS 8.8 % (the
  // development installation's rate: no act has fixed 2027's yet).
  e.pIBSUF = C("0.05");
  e.pIBSMun = C("0.05");
  e.pCBS = C("8.80");
  auto v = rtc::Calcula(e);
  // vBC 1000 - 50 = 950.00; IBS 950 x 0.05 % = 0.475, to cents by the ABNT rule 0.48 each; CBS 83.60.
  EXPECT_EQ(v.vBC, C("950.00"));
  EXPECT_EQ(v.uf.efetiva, C("0.05"));
  EXPECT_EQ(v.uf.valor, C("0.48"));
  EXPECT_EQ(v.mun.valor, C("0.48"));
  EXPECT_EQ(v.cbs.valor, C("83.60"));
  EXPECT_EQ(v.vIBSTot, C("0.96"));
  EXPECT_EQ(v.vTotNF, C("1084.56"));

  // A classification reducing both by 60 % (200029, annex III's health services): 8.8 x 0.4 = 3.52 % and
  // 0.05 x 0.4 = 0.02 %; 950 x 3.52 % = 33.44, 950 x 0.02 % = 0.19.
  e.reduz = true;
  e.reducaoIbs = e.reducaoCbs = C("60");
  v = rtc::Calcula(e);
  EXPECT_TRUE(v.cbs.reduz);
  EXPECT_EQ(v.cbs.efetiva, C("3.52"));
  EXPECT_EQ(v.cbs.valor, C("33.44"));
  EXPECT_EQ(v.uf.efetiva, C("0.02"));
  EXPECT_EQ(v.uf.valor, C("0.19"));
  EXPECT_EQ(v.vTotNF, C("1033.82"));

  // 2026: the test rates (CBS 0.9 %, IBS of the state 0.1 %, of the municipality 0), the PIS and COFINS out of
  // the base, and the total the net value alone: vBC = 1000 - 50 - 6.50 - 30.00 = 913.50; CBS 8.2215 -> 8.22,
  // IBS 0.9135 -> 0.91.
  rtc::Entrada t;
  t.ano = 2026;
  t.vServ = C("1000.00");
  t.vISSQN = C("50.00");
  t.vPIS = C("6.50");
  t.vCOFINS = C("30.00");
  t.vLiq = C("1000.00");
  t.pIBSUF = C("0.10");
  t.pCBS = C("0.90");
  v = rtc::Calcula(t);
  EXPECT_EQ(v.vBC, C("913.50"));
  EXPECT_EQ(v.cbs.valor, C("8.22"));
  EXPECT_EQ(v.uf.valor, C("0.91"));
  EXPECT_EQ(v.mun.valor, C("0.00"));
  EXPECT_EQ(v.vTotNF, C("1000.00"));

  // Reimbursements and deductions leave the base; a deferral of 40 % is vIBSUF x pDifUF.
  e = {};
  e.ano = 2027;
  e.vServ = C("1000.00");
  e.vReeRepRes = C("200.00");
  e.vDedRed = C("100.00");
  e.pCBS = C("8.80");
  e.diferimento = true;
  e.pDifCBS = C("40");
  v = rtc::Calcula(e);
  EXPECT_EQ(v.vBC, C("700.00"));
  EXPECT_EQ(v.cbs.valor, C("61.60"));
  EXPECT_EQ(v.cbs.diferido, C("24.64"));
}

TEST(TabelasIbsCbsNacional, DueFrom2026AndForTheSimplesFrom2027) {
  EXPECT_FALSE(rtc::Devido(20251231, false));
  EXPECT_TRUE(rtc::Devido(20260101, false));
  EXPECT_FALSE(rtc::Devido(20261231, true));
  EXPECT_TRUE(rtc::Devido(20270101, true));
}

class EscritorIbsCbs : public ::testing::Test {
 public:
  void SetUp() override {
    comp.Configuracoes().Arquivos().Salvar = false;
    comp.SetProvedor(proPadraoNacional, ve100);
    p = comp.provedor.get();
  }
  std::string Escrever(TNFSe n) {
    TNFSeW_PadraoNacional w(*p, n);
    w.VersaoNFSe = ve100;
    w.Ambiente = XmlBase::TTipoAmbiente::taHomologacao;
    w.GerarXml();
    return w.Document().Xml();
  }
  ComponenteNacional comp;
  ProvedorNacional* p = nullptr;
};

// A DPS with every part of the group the program fills: the indicator, a government purchase with its kind of
// operation and the notes it refers to, the recipient, a property, a reimbursement of each kind and a
// deduction, the CST, classification, regular taxation and deferral.
TNFSe NotaCompleta() {
  TNFSe n = NotaNacional();
  auto& g = n.IBSCBS;
  g.finNFSe = 0;
  g.indFinal = 1;
  g.cIndOp = "020201";
  g.tpOper = 2;
  g.refNFSe = {std::string(50, '1'), std::string(50, '2')};
  g.tpEnteGov = 4;
  g.indDest = 1;
  g.dest.Identificacao.CpfCnpj = "52998224725";
  g.dest.RazaoSocial = "Destinataria Ltda";
  g.dest.Endereco.CodigoMunicipio = "3106200";
  g.dest.Endereco.CEP = "30130010";
  g.dest.Endereco.Endereco = "Avenida Afonso Pena";
  g.dest.Endereco.Numero = "100";
  g.dest.Endereco.Bairro = "Centro";
  g.imovel.inscImobFisc = "123";
  g.imovel.cCIB = "ABCD1234";
  auto& d = g.ReeRepRes.New();
  d.tipoChaveDFe = 2;
  d.chaveDFe = std::string(44, '3');
  d.fornec.Identificacao.CpfCnpj = "11444777000161";
  d.fornec.RazaoSocial = "Fornecedor";
  d.dtEmiDoc = dfe::EncodeDate(2026, 1, 2);
  d.dtCompDoc = dfe::EncodeDate(2026, 1, 2);
  d.tpReeRepRes = 1;
  d.vlrReeRepRes = C("100.00");
  auto& o = g.ReeRepRes.New();
  o.nDoc = "Recibo 7";
  o.xDoc = "Despesa de viagem";
  o.dtEmiDoc = o.dtCompDoc = dfe::EncodeDate(2026, 1, 3);
  o.tpReeRepRes = 99;
  o.xTpReeRepRes = "Passagem";
  o.vlrReeRepRes = C("20.50");
  auto& ded = g.DedRed.New();
  ded.tpDedRedIBSCBS = 1;
  ded.vlrDedRedIBSCBS = C("30.00");
  g.CST = "550";
  g.cClassTrib = "550001";
  g.CSTReg = "000";
  g.cClassTribReg = "000001";
  g.diferimento = true;
  g.pDifUF = g.pDifMun = g.pDifCBS = C("100");
  return n;
}

TEST_F(EscritorIbsCbs, TheGroupAsTheLayoutOrdersItValidAndReadBack) {
  const std::string xml = Escrever(NotaCompleta());
  EXPECT_THAT(xml, HasSubstr("</valores><IBSCBS><finNFSe>0</finNFSe><indFinal>1</indFinal><cIndOp>020201</cIndOp>"
                             "<tpOper>2</tpOper><gRefNFSe><refNFSe>" + std::string(50, '1') + "</refNFSe><refNFSe>" +
                             std::string(50, '2') + "</refNFSe></gRefNFSe><tpEnteGov>4</tpEnteGov><indDest>1</indDest>"
                             "<dest><CPF>52998224725</CPF><xNome>Destinataria Ltda</xNome><end><endNac><cMun>3106200</cMun>"));
  EXPECT_THAT(xml, HasSubstr("<imovel><inscImobFisc>123</inscImobFisc><cCIB>ABCD1234</cCIB></imovel><valores><gReeRepRes>"
                             "<documentos><dFeNacional><tipoChaveDFe>2</tipoChaveDFe><chaveDFe>"));
  EXPECT_THAT(xml, HasSubstr("<docOutro><nDoc>Recibo 7</nDoc><xDoc>Despesa de viagem</xDoc></docOutro><dtEmiDoc>2026-01-03"
                             "</dtEmiDoc><dtCompDoc>2026-01-03</dtCompDoc><tpReeRepRes>99</tpReeRepRes><xTpReeRepRes>"
                             "Passagem</xTpReeRepRes><vlrReeRepRes>20.50</vlrReeRepRes></documentos></gReeRepRes>"
                             "<gDedRedIBSCBS><tpDedRedIBSCBS>01</tpDedRedIBSCBS><vlrDedRedIBSCBS>30.00</vlrDedRedIBSCBS>"
                             "</gDedRedIBSCBS><trib><gIBSCBS><CST>550</CST><cClassTrib>550001</cClassTrib><gTribRegular>"
                             "<CSTReg>000</CSTReg><cClassTribReg>000001</cClassTribReg></gTribRegular><gDif><pDifUF>100.00"
                             "</pDifUF>"));
  if (TemFerramenta("xmllint")) {
    EXPECT_EQ(Xmllint(xml, "DPS_v1.00.xsd", "dps-ibscbs.xml"), "OK");
    // And a DPS without the group, as before the reform.
    EXPECT_EQ(Xmllint(Escrever(NotaNacional()), "DPS_v1.00.xsd", "dps-sem-ibscbs.xml"), "OK");
  }
  EXPECT_THAT(Escrever(NotaNacional()), Not(HasSubstr("IBSCBS")));

  TNFSe lida;
  TNFSeR_PadraoNacional r(*p, lida);
  r.Arquivo = xml;
  ASSERT_TRUE(r.LerXml());
  const auto& g = lida.IBSCBS;
  EXPECT_EQ(g.cIndOp, "020201");
  EXPECT_EQ(g.indFinal, 1);
  EXPECT_EQ(g.tpOper, 2);
  EXPECT_THAT(g.refNFSe, ElementsAre(std::string(50, '1'), std::string(50, '2')));
  EXPECT_EQ(g.tpEnteGov, 4);
  EXPECT_EQ(g.indDest, 1);
  EXPECT_EQ(g.dest.Identificacao.CpfCnpj, "52998224725");
  EXPECT_EQ(g.dest.Endereco.CodigoMunicipio, "3106200");
  EXPECT_EQ(g.imovel.cCIB, "ABCD1234");
  ASSERT_EQ(g.ReeRepRes.Count(), 2);
  EXPECT_EQ(g.ReeRepRes[0].chaveDFe, std::string(44, '3'));
  EXPECT_EQ(g.ReeRepRes[0].fornec.Identificacao.CpfCnpj, "11444777000161");
  EXPECT_EQ(g.ReeRepRes[1].xTpReeRepRes, "Passagem");
  EXPECT_EQ(g.ReeRepRes[1].vlrReeRepRes, C("20.50"));
  ASSERT_EQ(g.DedRed.Count(), 1);
  EXPECT_EQ(g.DedRed[0].vlrDedRedIBSCBS, C("30.00"));
  EXPECT_EQ(g.CST, "550");
  EXPECT_EQ(g.cClassTribReg, "000001");
  EXPECT_TRUE(g.diferimento);
  EXPECT_EQ(g.pDifCBS, C("100"));
}

}  // namespace
}  // namespace nacional_teste
