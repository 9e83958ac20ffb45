// The tax audit's rules as tables: the code a product is sent under (GS1 EAN-13 check digit, weights
// 1 and 3 from the left), how an answered code finds its row, the translation of the rule's codes
// into keys of the code tables (CEST without its points, CFOP written "1.102", nature of revenue
// under the exit CST only), the ICMS rate rule, the compatibility flag and the painted cells.
#include "taxfiles/audit/AuditoriaTributos.h"

#include <gtest/gtest.h>

namespace qv::arquivosfiscais {
namespace {

TEST(AuditoriaTributos, CodeSentPerBarcode) {
  struct Caso {
    const char* barras;
    const char* enviado;
  } casos[] = {
      {"", "15"},                           // no barcode: the key
      {"7891234567895", "7891234567895"},   // check digit 5 (sum 135)
      {"7891234567890", "230"},             // wrong check digit: the external code
      {"012345678905", "012345678905"},     // 0012345678905 is a valid EAN-13: sent as stored
      {"ABC123", "230"},                    // no number: an invalid EAN, the audit goes on
      {"17891234567892", "230"},            // a 14-digit GTIN is no EAN-13
  };
  for (const auto& c : casos) EXPECT_EQ(CodigoEnviado(c.barras, 15, 230), c.enviado) << c.barras;
}

LinhaAuditoria Linha(std::int64_t codigo, std::int64_t externo, std::string barras) {
  LinhaAuditoria l;
  l.CODIGO = codigo;
  l.CODIGOEXTERNO = externo;
  l.CODBARRAS = std::move(barras);
  l.DESCRICAO = "P" + std::to_string(codigo);
  return l;
}

TEST(AuditoriaTributos, AnswersMatchTheCodeEachRowWasSentUnder) {
  std::vector<LinhaAuditoria> linhas = {
      Linha(15, 230, "7891234567890"),   // 0: invalid EAN, sent as "230"
      Linha(230, 231, "7891234567895"),  // 1: key 230, sent under its barcode
      Linha(1520, 9, "012345678905"),    // 2: key 1520, sent under its barcode
      Linha(40, 1520, "1"),              // 3: sent as "1520" (its external code)
      Linha(50, 77, "2"),                // 4: sent as "77"
      Linha(77, 5, ""),                  // 5: sent as "77" too
      Linha(3000000001, 6, ""),          // 6: a key past 2^31, sent as "3000000001"
  };
  TAcessoImendes a;
  MontaEnvioRegrasFiscais(linhas, a, "12.345.678/0001-90", 3);
  struct Caso {
    const char* codigo;
    int linha;
  } casos[] = {
      {"07891234567895", 1},  // the barcode as a 14-digit GTIN
      {"7891234567895", -1},  // the bare barcode matches nothing
      {"00012345678905", 2},
      {"230", 0},             // product A's rule, never product B's (key 230)
      {"1520", 3},            // the row sent as "1520", not the one whose key is 1520
      {"77", -1},             // sent for two rows: neither
      {"99999999", -1},
      {"3000000001", 6},      // the key as sent
      {"00003000000001", 6},  // the key of ten digits answered as a GTIN
  };
  for (const auto& c : casos) EXPECT_EQ(LinhaDoCodigo(linhas, c.codigo), c.linha) << c.codigo;
}

TabelasCodigos Tabelas() {
  TabelasCodigos t;
  t.cst = {{1, "00"}, {3, "20"}, {6, "60"}, {10, "70"}};
  t.csosn = {{2, "102"}, {5, "500"}};
  t.cstpis = {{4, "04"}, {6, "06"}, {50, "50"}, {70, "70"}};
  t.ncm = {{900, "22030000"}};
  t.cest = {{300, "0302100"}};
  t.cfop = {{11, "1.102"}, {14, "1.403"}, {54, "5.405"}};
  t.natureza = {{7, "04", "101"}, {8, "06", "101"}};
  return t;
}

TProdutoRetornoRegras Regra() {
  TProdutoRetornoRegras r;
  r.Ncm = "22030000";
  r.Cest = "03.021.00";
  r.CstPisCofinsEntrada = "70";
  r.CstPisCofinsSaida = "06";
  r.NatReceita = "101";
  r.CstIcms = "60";
  r.Csosn = "500";
  r.IcmsAliquota = 18;
  r.CfopEntrada = "1102";
  r.CfopSaida = "5405";
  return r;
}

TEST(AuditoriaTributos, RuleCodesBecomeTableKeys) {
  LinhaAuditoria l;
  AplicaRegra(l, Regra(), Tabelas(), 17);
  EXPECT_EQ(l.NCMAPI, 900);
  EXPECT_EQ(l.CESTAPI, 300);  // looked up as 0302100
  EXPECT_EQ(l.CSTAPI, 6);     // "60"
  EXPECT_EQ(l.CSOSNAPI, 5);
  EXPECT_EQ(l.CSTPISCOFINSENTRADAAPI, 70);
  EXPECT_EQ(l.CSTPISCOFINSSAIDAAPI, 6);
  EXPECT_EQ(l.NATRECEITAISENTAAPI, 8);  // "101" under exit CST 06, not the 04 row
  EXPECT_EQ(l.CFOPENTRADAAPI, 11);      // "1.102"
  EXPECT_EQ(l.CFOPSAIDAAPI, 54);
  EXPECT_EQ(l.LOCALIZADORETORNO, "S");

  // Codes missing from the tables: NCM, CEST and nature become 0, the others keep what they held.
  auto r = Regra();
  r.Ncm = "99999999";
  r.Cest = "99.999.99";
  r.CstPisCofinsSaida = "50";  // nature 101 exists only under 04 and 06
  r.CstIcms = "51";
  r.CfopSaida = "5999";
  AplicaRegra(l, r, Tabelas(), 17);
  EXPECT_EQ(l.NCMAPI, 0);
  EXPECT_EQ(l.CESTAPI, 0);
  EXPECT_EQ(l.NATRECEITAISENTAAPI, 0);
  EXPECT_EQ(l.CSTAPI, 6);
  EXPECT_EQ(l.CFOPSAIDAAPI, 54);
  EXPECT_EQ(CfopComPonto("1102"), "1.102");
}

TEST(AuditoriaTributos, RateRule) {
  struct Caso {
    const char* cst;
    double aliquota, reducao, interna;
    double aliqApi, redApi;
  } casos[] = {
      {"20", 7, 41.67, 17, 17, 58.33},  // key 3: the effective 7 % is the internal rate
      {"70", 7, 41.67, 17, 17, 58.33},  // key 10 alike
      {"00", 7, 41.67, 17, 7, 0},       // key 1: as answered, no reduction
      {"20", 12, 8.04, 17, 12, 91.96},  // 100 − 8,04 at two decimals, not 91.96000000000001
      {"20", 7, 0, 18, 18, 100},        // a state whose internal rate is 18
  };
  for (const auto& c : casos) {
    auto r = Regra();
    r.CstIcms = c.cst;
    r.IcmsAliquota = c.aliquota;
    r.ReducaoBcIcms = c.reducao;
    LinhaAuditoria l;
    AplicaRegra(l, r, Tabelas(), c.interna);
    EXPECT_EQ(l.ALIQICMSAPI, c.aliqApi) << c.cst << " " << c.reducao;
    EXPECT_EQ(l.REDBCICMSAPI, c.redApi) << c.cst << " " << c.reducao;
  }
  EXPECT_EQ(AliquotaInterna("SP=18; RJ=20", "RJ"), 20);
  EXPECT_EQ(AliquotaInterna("SP=18; RJ=20", "MG"), 17);
  EXPECT_EQ(AliquotaInterna("", "SP"), 17);
}

LinhaAuditoria Compativel() {
  LinhaAuditoria l;
  l.CST = l.CSTAPI = 6;
  l.ALIQICMS = l.ALIQICMSAPI = 18;
  l.REDBCICMS = l.REDBCICMSAPI = 0;
  l.CFOPENTRADA = l.CFOPENTRADAAPI = 11;
  l.CFOPSAIDA = l.CFOPSAIDAAPI = 54;
  l.CSTPISCOFINSENTRADA = l.CSTPISCOFINSENTRADAAPI = 70;
  l.CSTPISCOFINSSAIDA = l.CSTPISCOFINSSAIDAAPI = 6;
  l.NCM = l.NCMAPI = 900;
  l.CEST = l.CESTAPI = 300;
  l.NATRECEITAISENTA = l.NATRECEITAISENTAAPI = 8;
  l.CSOSN = l.CSOSNAPI = 5;
  return l;
}

std::vector<ColunaTributo> Pintadas(const LinhaAuditoria& l) {
  std::vector<ColunaTributo> v;
  for (int c = 0; c <= static_cast<int>(ColunaTributo::REDBCICMS); ++c)
    if (CelulaDivergente(l, static_cast<ColunaTributo>(c))) v.push_back(static_cast<ColunaTributo>(c));
  return v;
}

TEST(AuditoriaTributos, CompatibilityFlagAndPaintedCells) {
  auto l = Compativel();
  EXPECT_TRUE(DadosCompativeisComImendes(l));
  EXPECT_TRUE(Pintadas(l).empty());

  l.CSOSNAPI = 2;  // CSOSN takes no part in the flag
  EXPECT_TRUE(DadosCompativeisComImendes(l));
  EXPECT_TRUE(Pintadas(l).empty());

  l.ALIQICMSAPI = 17.5;  // 18 vs 17,5: incompatible; the rate cell and the differing CSOSN painted
  EXPECT_FALSE(DadosCompativeisComImendes(l));
  EXPECT_EQ(Pintadas(l), (std::vector<ColunaTributo>{ColunaTributo::ALIQICMS, ColunaTributo::CSOSN}));

  l = Compativel();
  l.ALIQICMSAPI = 18.0;
  l.REDBCICMS = 91.96;
  l.REDBCICMSAPI = 100 - 8.04;  // the same rate in binary doubles
  EXPECT_TRUE(DadosCompativeisComImendes(l));

  l = Compativel();
  l.NCMAPI = 0;
  l.CESTAPI = 301;
  EXPECT_EQ(Pintadas(l), (std::vector<ColunaTributo>{ColunaTributo::CEST, ColunaTributo::NCM}));
}

TEST(AuditoriaTributos, RequestHeaderFromTheCompanyAndItsSettings) {
  std::vector<LinhaAuditoria> linhas = {Linha(1, 2, "")};
  linhas[0].DESCRICAO = "  AÇÚCAR CRISTAL 1KG  ";
  TAcessoImendes a;
  a.regimetributario = 1;
  a.faixaenquadramento = 101;
  a.cnaeauditoria = 4711302;
  a.regimeespecial = "S";
  a.uf = "PR";
  struct Caso {
    int tipo;
    const char* regime;
  } casos[] = {{1, "P"}, {2, "R"}, {3, "S"}, {4, ""}, {0, ""}};
  for (const auto& c : casos)
    EXPECT_EQ(MontaEnvioRegrasFiscais(linhas, a, "12.345.678/0001-90", c.tipo).Cabecalho.regimeTrib, c.regime);
  const auto e = MontaEnvioRegrasFiscais(linhas, a, "12.345.678/0001-90", 3);
  EXPECT_EQ(e.Cabecalho.cnpj, "12345678000190");
  EXPECT_EQ(e.Cabecalho.cnae, "4711302");
  EXPECT_EQ(e.Cabecalho.crt, 1);
  EXPECT_EQ(e.Cabecalho.codFaixa, 101);
  EXPECT_EQ(e.Cabecalho.amb, 2);
  ASSERT_EQ(e.Uf.size(), 1u);
  EXPECT_EQ(e.Uf[0].Uf, "PR");
  EXPECT_EQ(e.Produto[0].descricao, "ACUCAR CRISTAL 1KG");
  EXPECT_EQ(e.Produto[0].refeicao, "N");
  // The vendor's own company is sent as its replacement.
  EXPECT_EQ(MontaEnvioRegrasFiscais(linhas, a, "12.345.678/0001-90", 3, "12.345.678/0001-90", "98.765.432/0001-10")
                .Cabecalho.cnpj,
            "98765432000110");
  EXPECT_EQ(MontaEnvioRegrasFiscais(linhas, a, "11.111.111/0001-11", 3, "12.345.678/0001-90", "98.765.432/0001-10")
                .Cabecalho.cnpj,
            "11111111000111");
}

TEST(AuditoriaTributos, PendingNotice) {
  EXPECT_EQ(AvisoPendentes(5, 3, 2),
            "Existem alguns produtos pendentes na consulta. A visualização dos produtos pendentes esta disponível na "
            "opção Painel Tributos - Produtos Pendentes \rTotal Enviados:5\rTotal Recebidos:3\rTotal Pendentes:2");
}

}  // namespace
}  // namespace qv::arquivosfiscais
