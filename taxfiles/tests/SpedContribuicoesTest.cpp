// The SPED Contribuições resource against the "db" fixture, as the workstations of a head office and
// of its branch reach it: each company's month read back by the register tables of the Guia Prático da
// EFD-Contribuições (leiaute 006: fields, kinds, sizes, decimals, required fields, levels and parents;
// the one description the writer reads too) and equal to its golden file; a substitute filing; the regime the
// company's register gives; and the two files joined by the unifier without a register left out.
#include "server/tests/SementeArquivosFiscais.h"
#include "taxfiles/unifier/UnificadorSpedContribuicoes.h"
#include "tests/support/GuiaEfd.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace spedcontribuicoestest {

using qvtest::efd::Arquivo;
using qvtest::efd::Leiaute;
using qvtest::fiscal::Semente;

// The Guia Prático's register tables as the second reading writes them from its text, apart from the program's.
const Leiaute& LeiauteContribuicoes() { return qvtest::efd::GuiaContribuicoes(); }

const std::vector<char> kBlocos = {'0', 'A', 'C', 'D', 'F', 'I', 'M', 'P', '1', '9'};

Arquivo LeSped(const std::string& corpo) { return qvtest::efd::LeArquivoEfd(corpo, LeiauteContribuicoes(), kBlocos); }

std::string Golden(const std::string& nome) {
  std::ifstream in(std::string(QV_PROJETO) + "/server/tests/data/" + nome, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Troca(std::string t, const std::string& de, const std::string& para) {
  for (std::size_t p = t.find(de); p != std::string::npos; p = t.find(de, p + para.size())) t.replace(p, de.size(), para);
  return t;
}

std::vector<std::string> Linhas(const std::string& corpo) {
  std::vector<std::string> l;
  std::istringstream in(corpo);
  for (std::string s; std::getline(in, s);) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    l.push_back(s);
  }
  return l;
}

// A company of the pair: its own session, register and month.
struct Estabelecimento : Semente {
  std::string cliente, fornecedor;
  void Prepara(const qvtest::ServerEnv& env, const std::string& cnpj, const std::string& razao, int regime) {
    Inicia(env);
    Empresa(cnpj);
    Contador();
    Owner("UPDATE public.empresa SET emp_ds_razao = '" + razao + "', emp_cd_tipoimposto = " + std::to_string(regime) +
          " WHERE emp_cd_empresa = " + e_);
  }
  void Limpa() {
    if (env_ && !e_.empty())
      qvtest::ownerSql(*env_, "DELETE FROM public.spedcontribuicoes WHERE spc_cd_empresa = " + e_);
    Semente::Limpa();
  }
  std::string Pedido(int mes, int ano, int finalidade) const {
    return "Spedcontribuicoes/" + e_ + "/" + std::to_string(mes) + "/" + std::to_string(ano) + "/" +
           std::to_string(finalidade) + "/" + std::to_string(usuario_) + "/7";
  }
};

class SpedContribuicoes : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER(env);
    matriz_.Prepara(*env, "11.111.111/0001-91", "MATRIZ LTDA", 2);
    filial_.Prepara(*env, "11.111.111/0002-72", "FILIAL LTDA", 2);
  }
  void TearDown() override {
    matriz_.Limpa();
    filial_.Limpa();
  }
  // March 2024. The head office: an NF-e of two loaves of 100,00, an inbound note of flour without
  // PIS/COFINS, an NFC-e of one loaf of 10,00; its CFOP register books the sales (5102) to its revenue
  // account and the purchases (1102) to its stock. The branch: an NF-e of milk of 50,00, its CFOPs
  // booked to no account.
  void Marco() {
    auto& m = matriz_;
    m.cliente = m.Pessoa("22.222.222/0001-91", "SP", 3550308);
    m.fornecedor = m.Pessoa("33.333.333/0001-91", "MG", 3106200);
    m.ContaDoCfop("5102", m.Conta("3.1.1.02", "RECEITA DE VENDAS", "'2024-02-20'"));
    m.ContaDoCfop("1102", m.Conta("1.1.3.01", "ESTOQUE DE MERCADORIAS", "NULL"));
    const std::string pao = m.Produto(10, "PAO"), farinha = m.Produto(30, "FARINHA");
    m.pisCofinsBasicos_ = true;
    m.NFe(1, "05", m.cliente, {{pao, 243, 2, 100, 18}});
    m.pisCofinsBasicos_ = false;
    m.NotaEntrada(900, "03", m.fornecedor, {{farinha, std::stoi(m.Cfop("1102")), 10, 500, 0}});
    m.pisCofinsBasicos_ = true;
    m.NFCe(1, "10", {{pao, std::stoi(m.Cfop("5102")), 1, 10, 18}});
    auto& f = filial_;
    f.cliente = f.Pessoa("44.444.444/0001-91", "SP", 3550308);
    const std::string leite = f.Produto(20, "LEITE");
    f.pisCofinsBasicos_ = true;
    f.NFe(7, "06", f.cliente, {{leite, 243, 1, 50, 18}});
  }
  Estabelecimento matriz_, filial_;
};

// Each company's month by the guide's tables, then byte for byte against its golden file; the
// month's history row.
TEST_F(SpedContribuicoes, EachEstablishmentsMonthFollowsTheGuideAndItsGoldenFile) {
  Marco();
  for (auto* x : {&matriz_, &filial_}) {
    const auto r = x->Get(x->Pedido(3, 2024, 1), x->sessao_);
    ASSERT_EQ(r.status, 200) << r.erro;
    LeSped(r.corpo);
    const bool matriz = x == &matriz_;
    std::string esperado = Golden(matriz ? "spedcontribuicoes_matriz_marco_2024.txt" : "spedcontribuicoes_filial_marco_2024.txt");
    ASSERT_FALSE(esperado.empty());
    esperado = Troca(esperado, "{CLIENTE}", x->cliente);
    if (matriz) esperado = Troca(esperado, "{FORNECEDOR}", x->fornecedor);
    EXPECT_EQ(r.corpo, esperado) << (matriz ? "matriz" : "filial");
    EXPECT_EQ(x->Owner("SELECT spc_dt_sped || ' ' || spc_cd_finalidade || ' ' || spc_cd_usuario || ' ' || spc_cd_maquina "
                       "|| ' ' || (spc_dt_geracao = (now() AT TIME ZONE coalesce(public.fuso_da_empresa(spc_cd_empresa), current_setting('TimeZone')))::date) FROM public.spedcontribuicoes WHERE spc_cd_empresa = " +
                       x->e_),
              "2024-03-01 1 " + std::to_string(x->usuario_) + " 7 true");
  }
}

// A substitute filing says so in 0000 and rewrites the month's one history row; a presumed-profit
// company is cumulative; a Simples Nacional company files none; periods before the layout are refused.
TEST_F(SpedContribuicoes, PurposeAndRegimeSetTheOpeningRegisters) {
  Marco();
  auto& m = matriz_;
  ASSERT_EQ(m.Get(m.Pedido(3, 2024, 1), m.sessao_).status, 200);
  auto r = m.Get(m.Pedido(3, 2024, 2), m.sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  Arquivo a = LeSped(r.corpo);
  EXPECT_EQ(a.De("0000").at(0).at(2), "1") << "purpose 2 is a substitute filing";
  EXPECT_EQ(m.Owner("SELECT count(*) || ' ' || max(spc_cd_finalidade) FROM public.spedcontribuicoes WHERE "
                    "spc_cd_empresa = " + m.e_),
            "1 2");
  // Lucro presumido (1): cumulative, the detailed accrual regime; the loaves' PIS is code 51.
  m.Owner("UPDATE public.empresa SET emp_cd_tipoimposto = 1 WHERE emp_cd_empresa = " + m.e_);
  r = m.Get(m.Pedido(3, 2024, 1), m.sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  a = LeSped(r.corpo);
  EXPECT_EQ(a.De("0110").at(0), (std::vector<std::string>{"0110", "2", "", "1", "9"}));
  ASSERT_EQ(a.De("M210").size(), 1u);
  EXPECT_EQ(a.De("M210")[0][1], "51");
  EXPECT_EQ(a.De("M200")[0][8], "1,82") << "cumulative total: 110,00 at 1,65 %";
  EXPECT_EQ(a.De("M205").at(0), (std::vector<std::string>{"M205", "12", "810902", "1,82"}));
  struct Caso {
    int regime, mes, ano;
    const char* erro;
  } casos[] = {
      {3, 3, 2024, "A empresa é do Simples Nacional, que não entrega o SPED Contribuições."},
      {0, 3, 2024, "O SPED Contribuições precisa do regime de PIS/COFINS da empresa (lucro presumido ou real): o "
                   "cadastro da empresa não o tem."},
      {2, 12, 2019, "O SPED Contribuições só é gerado para períodos a partir de janeiro de 2020."},
  };
  for (const auto& c : casos) {
    m.Owner("UPDATE public.empresa SET emp_cd_tipoimposto = " + std::to_string(c.regime) + " WHERE emp_cd_empresa = " +
            m.e_);
    r = m.Get(m.Pedido(c.mes, c.ano, 1), m.sessao_);
    EXPECT_EQ(r.status, 422) << c.erro;
    EXPECT_EQ(r.erro, c.erro);
  }
}

// The head office's and the branch's files, as the server wrote them, joined by the unifier: nothing
// is left out, and each establishment's documents stay under its C010.
TEST_F(SpedContribuicoes, TheTwoFilesUnifyWithoutADroppedRegister) {
  Marco();
  // The branch's point of sale: a CF-e SAT of 30,00 (PIS and COFINS at the basic rates), whose C860 and
  // C870 go with the branch's C010.
  filial_.Cfe(77, "13", "A", {{"5102", "000", 18, 30, 5.4, "01"}});
  const auto rm = matriz_.Get(matriz_.Pedido(3, 2024, 1), matriz_.sessao_);
  const auto rf = filial_.Get(filial_.Pedido(3, 2024, 1), filial_.sessao_);
  ASSERT_EQ(rm.status, 200) << rm.erro;
  ASSERT_EQ(rf.status, 200) << rf.erro;
  qv::taxfiles::unifier::TUnificadorSpedContribuicoes u;
  u.LeArquivoSped(Linhas(rm.corpo), 'M');
  u.LeArquivoSped(Linhas(rf.corpo), 'F');
  u.JuntaGruposD();
  u.ConferePeriodo();
  u.ConfereOrigens();
  u.UnificaBlocoM();
  EXPECT_TRUE(u.RegistrosNaoUnificados().empty()) << u.ListaNaoUnificados();
  qv::taxfiles::unifier::TOpcoesUnificacao op;
  op.gerarApuracaoBlocoM = false;
  std::string texto;
  for (const auto& l : u.GeraLinhas(op)) texto += l + "\r\n";
  const Arquivo a = LeSped(texto);
  EXPECT_EQ(a.De("C010").size(), 2u);
  EXPECT_EQ(a.De("C100").size(), 4u);
  ASSERT_EQ(a.De("C860").size(), 1u);
  EXPECT_EQ(a.De("C860")[0][4] + "-" + a.De("C860")[0][5], "77-77") << "DOC_INI and DOC_FIM";
  EXPECT_EQ(a.De("C870").size(), 1u);
  EXPECT_EQ(a.De("0140").size(), 2u);
  EXPECT_EQ(a.De("0500").size(), 2u) << "the head office's two accounts";
  // PIS of the head office's 110,00 and of the branch's 50,00 and 30,00 of its CF-e, each at 1,65 %:
  // 1,65 + 0,17 + 1,32.
  ASSERT_EQ(a.De("M200").size(), 1u);
  EXPECT_EQ(a.De("M200")[0][1], "3,14");
}

// A carrier's CT-e of 1.000,00 with its PIS and COFINS: D010 of the establishment, D200 of the one
// number, D201/D205 at the non-cumulative basic rates (1,65 % and 7,6 %), and the freight's revenue in
// M210/M610.
TEST_F(SpedContribuicoes, TheCarriersCTeGoAsD200WithTheirContributions) {
  auto& m = matriz_;
  const std::string cte = m.Owner(
      "INSERT INTO public.cte (cte_cd_empresa, cte_fl_ambiente, cte_cd_mod, cte_cd_serie, cte_cd_nct, cte_dt_dhemi, "
      "cte_cd_cfop, cte_vl_vtprest, cte_vl_pis, cte_vl_cofins) VALUES (" + m.e_ + ", 1, 57, 1, 5, '2024-03-15 09:00', " +
      m.Cfop("5353") + ", 1000, 16.5, 76) RETURNING cte_cd_cte");
  m.Owner("UPDATE public.cte SET cte_ds_chave = '" + m.ChaveDaEmpresa("57", 5) + "', cte_fl_status = 'A' WHERE cte_cd_cte = " +
          cte);
  const auto r = m.Get(m.Pedido(3, 2024, 1), m.sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  const Arquivo a = LeSped(r.corpo);
  using L = std::vector<std::vector<std::string>>;
  EXPECT_EQ(a.De("D010"), (L{{"D010", "11111111000191"}}));
  EXPECT_EQ(a.De("D200"), (L{{"D200", "57", "00", "1", "", "5", "5", "5353", "15032024", "1000", "0"}}));
  EXPECT_EQ(a.De("D201"), (L{{"D201", "01", "1000", "1000", "1,65", "16,5", ""}}));
  EXPECT_EQ(a.De("D205"), (L{{"D205", "01", "1000", "1000", "7,6", "76", ""}}));
  EXPECT_EQ(a.De("M210"), (L{{"M210", "01", "1000", "1000", "0", "0", "1000", "1,65", "", "", "16,5", "0", "0", "0", "0",
                              "16,5"}}));
  EXPECT_EQ(a.De("M600").at(0).at(12), "76");
}

// A carrier's CT-e the head office took (a received note of model 57, as the CT-e import stores it: its
// header, key, CFOP 1353 and one "TRANSPORTE" item of 300,00 with ICMS of 36,00 and PIS/COFINS situation
// 50) beside a CT-e it issued. By the guide's D100 (23 fields), D101 and D105 (9 each): the taker's
// entry (IND_OPER 0, IND_EMIT 1), the carrier as participant (also in 0150), emission and entry dates,
// freight of a purchase (IND_FRT 1 "por conta do destinatário", IND_NAT_FRT 2 "compras, gerando
// crédito"; a nature not kept is a purchase's, as D101 takes it) with a credit on an input service (NAT_BC_CRED 03): 300,00 x 1,65 % = 4,95 and x 7,6 % =
// 22,80, booked to the CFOP's account. D100 comes before D200 under the one D010, and the credits reach
// M100/M105 and M500/M505, taken whole against the issued CT-e's 16,50 and 76,00 of contribution.
TEST_F(SpedContribuicoes, TheCTeTakenGoAsD100WithTheirCredits) {
  auto& m = matriz_;
  const std::string carrier = m.Pessoa("55.555.555/0001-91", "PR", 4106902);
  const std::string fretes = m.Conta("4.1.2.04", "FRETES SOBRE COMPRAS", "NULL");
  m.ContaDoCfop("1353", fretes);
  const std::string cst = "(SELECT cpi_cd_cstpis FROM auxiliares.cstpis WHERE cpi_ds_cstpis = '50' ORDER BY 1 LIMIT 1)";
  const std::string cstCofins =
      "(SELECT cco_cd_cstcofins FROM auxiliares.cstcofins WHERE cco_ds_cstcofins = '50' ORDER BY 1 LIMIT 1)";
  // The carrier's key, its check digit by modulus 11 (weights 2 to 9 from the right).
  const std::string chave = "41240355555555000191570010000003211000003212";
  const std::string tomado = m.Owner(
      "INSERT INTO public.nfsentrada (nse_cd_empresa, nse_cd_modelo, nse_ds_serie, nse_ds_sub_serie, nse_ds_numero, "
      "nse_ds_chave, nse_dt_emissao, nse_dt_entrada, nse_cd_codfornecedor, nse_cd_cfop, nse_vl_servico, "
      "nse_vl_servico_liquido, nse_vl_bcicms, nse_vl_icms) VALUES (" + m.e_ + ", 57, '1', '1', '321', '" + chave +
      "', '2024-03-14', '2024-03-15', " + carrier + ", " + m.Cfop("1353") + ", 300, 300, 300, 36) RETURNING nse_cd_nes");
  m.Owner("INSERT INTO public.nfsentrada_item (nsi_cd_nse, nsi_cd_controle, nsi_ds_descricao, nsi_vl_valorbruto, "
          "nsi_cd_cfop, nsi_vl_bcicms, nsi_vl_aliquotaicms, nsi_vl_icms, nsi_cd_cstpis, nsi_vl_bcpis, nsi_vl_aliquotapis, "
          "nsi_cd_cstcofins, nsi_vl_bccofins, nsi_vl_aliquotacofins) VALUES (" + tomado + ", 1, 'TRANSPORTE', 300, " +
          m.Cfop("1353") + ", 300, 12, 36, " + cst + ", 300, 1.65, " + cstCofins + ", 300, 7.6)");
  const std::string cte = m.Owner(
      "INSERT INTO public.cte (cte_cd_empresa, cte_fl_ambiente, cte_cd_mod, cte_cd_serie, cte_cd_nct, cte_dt_dhemi, "
      "cte_cd_cfop, cte_vl_vtprest, cte_vl_pis, cte_vl_cofins) VALUES (" + m.e_ + ", 1, 57, 1, 5, '2024-03-15 09:00', " +
      m.Cfop("5353") + ", 1000, 16.5, 76) RETURNING cte_cd_cte");
  m.Owner("UPDATE public.cte SET cte_ds_chave = '" + m.ChaveDaEmpresa("57", 5) + "', cte_fl_status = 'A' WHERE cte_cd_cte = " +
          cte);
  const auto r = m.Get(m.Pedido(3, 2024, 1), m.sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  const Arquivo a = LeSped(r.corpo);
  using L = std::vector<std::vector<std::string>>;
  EXPECT_EQ(a.De("D100"), (L{{"D100", "0", "1", carrier, "57", "00", "1", "", "321", chave, "14032024", "15032024", "0",
                              "", "300", "0", "1", "300", "300", "36", "0", "", "4.1.2.04"}}));
  EXPECT_EQ(a.De("D101"), (L{{"D101", "2", "300", "50", "03", "300", "1,65", "4,95", "4.1.2.04"}}));
  EXPECT_EQ(a.De("D105"), (L{{"D105", "2", "300", "50", "03", "300", "7,6", "22,8", "4.1.2.04"}}));
  std::vector<std::string> ordemD;
  for (const auto& l : Linhas(r.corpo))
    if (l.size() > 5 && l[1] == 'D') ordemD.push_back(l.substr(1, 4));
  EXPECT_EQ(ordemD, (std::vector<std::string>{"D001", "D010", "D100", "D101", "D105", "D200", "D201", "D205", "D990"}));
  bool noCadastro = false;
  for (const auto& l : a.De("0150")) noCadastro = noCadastro || (l.at(1) == carrier && l.at(4) == "55555555000191");
  EXPECT_TRUE(noCadastro) << "the carrier among the participants";
  EXPECT_EQ(a.De("0500"), (L{{"0500", "02012024", "04", "A", "4", "4.1.2.04", "FRETES SOBRE COMPRAS", "", ""}}));
  EXPECT_EQ(a.De("M100"), (L{{"M100", "101", "0", "300", "1,65", "", "", "4,95", "0", "0", "0", "4,95", "0", "4,95", "0"}}));
  EXPECT_EQ(a.De("M105"), (L{{"M105", "03", "50", "300", "", "", "300", "", "", ""}}));
  EXPECT_EQ(a.De("M500"), (L{{"M500", "101", "0", "300", "7,6", "", "", "22,8", "0", "0", "0", "22,8", "0", "22,8", "0"}}));
  EXPECT_EQ(a.De("M505"), (L{{"M505", "03", "50", "300", "", "", "300", "", "", ""}}));
  EXPECT_EQ(a.De("M200").at(0).at(2), "4,95") << "VL_TOT_CRED_DESC";
  EXPECT_EQ(a.De("M600").at(0).at(2), "22,8") << "VL_TOT_CRED_DESC";
  // Joined with the branch's month, nothing is left out: the head office's carrier takes its "AA" prefix.
  const auto rf = filial_.Get(filial_.Pedido(3, 2024, 1), filial_.sessao_);
  ASSERT_EQ(rf.status, 200) << rf.erro;
  qv::taxfiles::unifier::TUnificadorSpedContribuicoes u;
  u.LeArquivoSped(Linhas(r.corpo), 'M');
  u.LeArquivoSped(Linhas(rf.corpo), 'F');
  u.JuntaGruposD();
  u.ConferePeriodo();
  u.ConfereOrigens();
  u.UnificaBlocoM();
  EXPECT_TRUE(u.RegistrosNaoUnificados().empty()) << u.ListaNaoUnificados();
  qv::taxfiles::unifier::TOpcoesUnificacao op;
  op.gerarApuracaoBlocoM = false;
  std::string texto;
  for (const auto& l : u.GeraLinhas(op)) texto += l + "\r\n";
  const Arquivo unificado = LeSped(texto);
  ASSERT_EQ(unificado.De("D100").size(), 1u);
  EXPECT_EQ(unificado.De("D100")[0].at(3), "AA" + carrier);
  EXPECT_EQ(unificado.De("D101"), a.De("D101"));
  EXPECT_EQ(unificado.De("D105"), a.De("D105"));
}

// Each CT-e taken is credited by whose goods it carried, as kept with the note (IND_NAT_FRT of D101 and
// D105, Tabela 4.3.7's NAT_BC_CRED): a sale's freight the company bears as seller (0, "operações de
// vendas, com ônus suportado pelo estabelecimento vendedor") is storage and freight in sales (07); a
// sale's freight the buyer bears (1, "... suportado pelo adquirente") is not the seller's 07, so the
// credit its CST takes is another operation's (13); a purchase's (2, "operações de compras", with
// credit) a service taken as an input (03); a transfer between the company's establishments (4)
// another operation with credit (13). 200,00, 120,00, 100,00 and 150,00 at 1,65 % and 7,6 % (PIS 3,30,
// 1,98, 1,65, 2,48 half away from zero; COFINS 15,20, 9,12, 7,60, 11,40); M105 and M505 one line per
// nature of credit, in their codes' order.
TEST_F(SpedContribuicoes, EachCTeTakenIsCreditedByWhoseGoodsItCarried) {
  auto& m = matriz_;
  const std::string carrier = m.Pessoa("55.555.555/0001-91", "PR", 4106902);
  m.CteTomado(321, "14", carrier, 200, 0);
  m.CteTomado(324, "14", carrier, 120, 1);
  m.CteTomado(322, "15", carrier, 100, 2);
  m.CteTomado(323, "16", carrier, 150, 4);
  const auto r = m.Get(m.Pedido(3, 2024, 1), m.sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  const Arquivo a = LeSped(r.corpo);
  using L = std::vector<std::vector<std::string>>;
  EXPECT_EQ(a.De("D101"), (L{{"D101", "0", "200", "50", "07", "200", "1,65", "3,3", ""},
                             {"D101", "1", "120", "50", "13", "120", "1,65", "1,98", ""},
                             {"D101", "2", "100", "50", "03", "100", "1,65", "1,65", ""},
                             {"D101", "4", "150", "50", "13", "150", "1,65", "2,48", ""}}));
  EXPECT_EQ(a.De("D105"), (L{{"D105", "0", "200", "50", "07", "200", "7,6", "15,2", ""},
                             {"D105", "1", "120", "50", "13", "120", "7,6", "9,12", ""},
                             {"D105", "2", "100", "50", "03", "100", "7,6", "7,6", ""},
                             {"D105", "4", "150", "50", "13", "150", "7,6", "11,4", ""}}));
  EXPECT_EQ(a.De("M105"), (L{{"M105", "03", "50", "100", "", "", "100", "", "", ""},
                             {"M105", "07", "50", "200", "", "", "200", "", "", ""},
                             {"M105", "13", "50", "270", "", "", "270", "", "", ""}}));
  EXPECT_EQ(a.De("M505").size(), 3u);
  // D100's IND_FRT (field 17) by the table the Guia Prático da EFD ICMS/IPI gives the same field: the
  // freight on the account of the sender (0, CIF) for the company's sale and its transfer, of the
  // recipient (1, FOB) for the sale whose freight the buyer bears and for the purchase.
  std::vector<std::string> indFrt;
  for (const auto& l : a.De("D100")) indFrt.push_back(l.at(16));
  EXPECT_EQ(indFrt, (std::vector<std::string>{"0", "1", "1", "0"})) << "CT-e 321, 324, 322 and 323";
}

// Each note's item and each CT-e is booked to the account the company's CFOP register gives its CFOP,
// in the last field of C170 (COD_CTA, field 37), C175's field 17 and D201/D205's field 7; block 0 describes each
// account named once in 0500 (DT_ALT the last change, else the inclusion; COD_NAT_CC, IND_CTA, NIVEL,
// COD_CTA, NOME_CTA; COD_CTA_REF and CNPJ_EST empty), in the codes' order. A CFOP without an account
// leaves the field empty (the branch's golden file), and an account no line names is left out. Lines:
// the head office's month of the golden file (NF-e 5102, inbound note 1102, NFC-e 5102) and a CT-e 5353.
TEST_F(SpedContribuicoes, EachLineIsBookedToItsCfopsAccountAndBlock0DescribesIt) {
  Marco();
  auto& m = matriz_;
  m.ContaDoCfop("5353", m.Conta("3.1.1.05", "RECEITA DE FRETES", "NULL"));
  m.ContaDoCfop("1403", m.Conta("1.1.3.09", "ESTOQUE SUBSTITUICAO", "NULL"));
  const std::string cte = m.Owner(
      "INSERT INTO public.cte (cte_cd_empresa, cte_fl_ambiente, cte_cd_mod, cte_cd_serie, cte_cd_nct, cte_dt_dhemi, "
      "cte_cd_cfop, cte_vl_vtprest, cte_vl_pis, cte_vl_cofins) VALUES (" + m.e_ + ", 1, 57, 1, 5, '2024-03-15 09:00', " +
      m.Cfop("5353") + ", 1000, 0, 0) RETURNING cte_cd_cte");
  m.Owner("UPDATE public.cte SET cte_ds_chave = '" + m.ChaveDaEmpresa("57", 5) + "', cte_fl_status = 'A' WHERE cte_cd_cte = " +
          cte);
  const auto r = m.Get(m.Pedido(3, 2024, 1), m.sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  const Arquivo a = LeSped(r.corpo);
  using L = std::vector<std::vector<std::string>>;
  std::vector<std::string> contas;
  for (const auto& l : a.De("C170")) contas.push_back(l.back());
  EXPECT_EQ(contas, (std::vector<std::string>{"1.1.3.01", "3.1.1.02"})) << "the inbound note of the 3rd, the NF-e of the 5th";
  ASSERT_EQ(a.De("C175").size(), 1u);
  EXPECT_EQ(a.De("C175")[0].at(16), "3.1.1.02") << "the NFC-e of the 10th, CFOP 5102 (COD_CTA, field 17)";
  EXPECT_EQ(a.De("D201"), (L{{"D201", "49", "1000", "0", "0", "0", "3.1.1.05"}}));
  EXPECT_EQ(a.De("D205"), (L{{"D205", "49", "1000", "0", "0", "0", "3.1.1.05"}}));
  EXPECT_EQ(a.De("0500"), (L{{"0500", "02012024", "04", "A", "4", "1.1.3.01", "ESTOQUE DE MERCADORIAS", "", ""},
                             {"0500", "20022024", "04", "A", "4", "3.1.1.02", "RECEITA DE VENDAS", "", ""},
                             {"0500", "02012024", "04", "A", "4", "3.1.1.05", "RECEITA DE FRETES", "", ""}}));
}

// A note of several items carries the sums of all of them in its C100 (the guide's VL_MERC, field 16;
// VL_BC_ICMS, 21; VL_ICMS, 22), on whichever of its rows the header is written from: an NF-e of
// 100,00 and 250,00 at 18 % is 350 of goods, 350 of base and 63 of ICMS (whole values go without
// decimals, as the golden files have them), and one C170 an item.
TEST_F(SpedContribuicoes, ANoteOfSeveralItemsCarriesTheirSumsInItsC100) {
  auto& m = matriz_;
  m.cliente = m.Pessoa("22.222.222/0001-91", "SP", 3550308);
  const std::string pao = m.Produto(10, "PAO"), bolo = m.Produto(20, "BOLO");
  m.pisCofinsBasicos_ = true;
  m.NFe(1, "05", m.cliente, {{pao, 243, 2, 100, 18}, {bolo, 243, 1, 250, 18}});
  const auto r = m.Get(m.Pedido(3, 2024, 1), m.sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  const Arquivo a = LeSped(r.corpo);
  ASSERT_EQ(a.De("C100").size(), 1u);
  const std::vector<std::string> c100 = a.De("C100").at(0);
  EXPECT_EQ(c100.at(15), "350") << "VL_MERC";
  EXPECT_EQ(c100.at(20), "350") << "VL_BC_ICMS";
  EXPECT_EQ(c100.at(21), "63") << "VL_ICMS";
  EXPECT_EQ(a.De("C170").size(), 2u);
}

// The month's service notes as block A, each line as the guide's A100 and A170 lay it out: an NFS-e the
// head office issued of 1.000,00 with PIS and COFINS at the non-cumulative basic rates (1,65 % and
// 7,6 %), a cancelled one that keeps only what identifies it, and a service taken (model 0) of 200,00
// whose PIS/COFINS situation 50 is a credit on an input service (nature 03, bought in the country).
// The services become 0200 items of kind 09 with their federal list item; the revenue reaches M210,
// and the credit (3,30 of PIS, 15,20 of COFINS on the 200,00) is taken against the month's contribution
// in M100/M105 and M500/M505, leaving 13,20 and 60,80 to pay. Each note is booked to an account of the
// company's chart, which its items name in COD_CTA and block 0 describes in 0500 (the date of its last
// change, else of its inclusion); an account no written record names is left out.
TEST_F(SpedContribuicoes, TheServiceNotesGoAsA100AndA170WithTheirCredits) {
  auto& m = matriz_;
  m.cliente = m.Pessoa("22.222.222/0001-91", "SP", 3550308);
  m.fornecedor = m.Pessoa("33.333.333/0001-91", "MG", 3106200);
  const std::string cst = "(SELECT cpi_cd_cstpis FROM auxiliares.cstpis WHERE cpi_ds_cstpis = '%' ORDER BY 1 LIMIT 1)";
  const std::string cstCofins =
      "(SELECT cco_cd_cstcofins FROM auxiliares.cstcofins WHERE cco_ds_cstcofins = '%' ORDER BY 1 LIMIT 1)";
  const auto com = [](std::string t, const char* codigo) { return Troca(t, "%", codigo); };
  const std::string servico = m.Owner(
      "INSERT INTO public.servico (tse_cd_codigo_externo, tse_ds_descricao, tse_cd_servicotipo, tse_cd_empresa, "
      "tse_fl_issretido) VALUES (501, 'MANUTENCAO DE SISTEMAS', 107, " + m.e_ + ", 'N') RETURNING tse_cd_servico");
  const std::string receita = m.Conta("3.1.1.01", "RECEITA DE SERVICOS", "'2024-02-10'");
  const std::string terceiros = m.Conta("4.1.2.03", "SERVICOS DE TERCEIROS", "NULL");
  m.Conta("4.1.2.04", "FRETES", "NULL");
  const auto nfse = [&](int numero, const char* dia, int situacao) {
    const std::string n = m.Owner(
        "INSERT INTO public.nfs (nfs_cd_empresa, nfs_fl_ambiente, nfs_cd_numero, nfs_cd_serie, nfs_ds_numero_nfs, "
        "nfs_cd_situacao, nfs_dt_emissao, nfs_cd_tomador, nfs_vl_servico, nfs_vl_iss, nfs_cd_plano_contas_contabil) "
        "VALUES (" + m.e_ + ", 1, " + std::to_string(numero) + ", '1', '" + std::to_string(numero) + "', 0, '2024-03-" +
        dia + "', " + m.cliente + ", 1000, 50, " + receita + ") RETURNING nfs_cd_nota_fiscal_servico");
    m.Owner("INSERT INTO public.nfs_item (nsi_cd_nota_fiscal_servico, nsi_cd_controle, nsi_cd_codigoservico, "
            "nsi_vl_servico, nsi_cd_cstpis, nsi_vl_bcpis, nsi_vl_aliquotapis, nsi_cd_cstcofins, nsi_vl_bccofins, "
            "nsi_vl_aliquotacofins) VALUES (" + n + ", 1, " + servico + ", 1000, " + com(cst, "01") + ", 1000, 1.65, " +
            com(cstCofins, "01") + ", 1000, 7.6)");
    m.Owner("UPDATE public.nfs SET nfs_cd_situacao = " + std::to_string(situacao) + " WHERE nfs_cd_nota_fiscal_servico = " + n);
  };
  nfse(12, "20", 2);
  nfse(13, "21", 3);
  const std::string tomada = m.Owner(
      "INSERT INTO public.nfsentrada (nse_cd_empresa, nse_cd_modelo, nse_ds_serie, nse_ds_numero, nse_dt_emissao, "
      "nse_dt_entrada, nse_cd_codfornecedor, nse_vl_servico, nse_vl_servico_liquido, nse_vl_iss, "
      "nse_cd_plano_contas_contabil) VALUES (" + m.e_ + ", 0, 'A', '555', '2024-03-10', '2024-03-11', " + m.fornecedor +
      ", 200, 200, 10, " + terceiros + ") RETURNING nse_cd_nes");
  m.Owner("INSERT INTO public.nfsentrada_item (nsi_cd_nse, nsi_cd_controle, nsi_ds_descricao, nsi_vl_valorbruto, "
          "nsi_cd_servicotipo, nsi_cd_cstpis, nsi_vl_bcpis, nsi_vl_aliquotapis, nsi_cd_cstcofins, nsi_vl_bccofins, "
          "nsi_vl_aliquotacofins) VALUES (" + tomada + ", 1, 'SUPORTE', 200, 107, " + com(cst, "50") + ", 200, 1.65, " +
          com(cstCofins, "50") + ", 200, 7.6)");
  const auto r = m.Get(m.Pedido(3, 2024, 1), m.sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  const Arquivo a = LeSped(r.corpo);
  const std::string c = m.cliente, f = m.fornecedor;
  using L = std::vector<std::vector<std::string>>;
  EXPECT_EQ(a.De("A010"), (L{{"A010", "11111111000191"}}));
  EXPECT_EQ(a.De("A100"),
            (L{{"A100", "1", "0", c, "00", "1", "", "12", "", "20032024", "", "1000", "9", "0", "1000", "16,5", "1000", "76",
                "0", "0", "50"},
               {"A100", "1", "0", "", "02", "1", "", "13", "", "21032024", "", "", "", "", "", "", "", "", "", "", ""},
               {"A100", "0", "1", f, "00", "A", "", "555", "", "10032024", "", "200", "9", "0", "200", "3,3", "200",
                "15,2", "0", "0", "10"}}));
  EXPECT_EQ(a.De("A170"),
            (L{{"A170", "1", "S501", "", "1000", "0", "", "", "01", "1000", "1,65", "16,5", "01", "1000", "7,6", "76",
                "3.1.1.01", ""},
               {"A170", "1", "LC01.07", "SUPORTE", "200", "0", "03", "0", "50", "200", "1,65", "3,3", "50", "200", "7,6",
                "15,2", "4.1.2.03", ""}}));
  EXPECT_EQ(a.De("0500"), (L{{"0500", "10022024", "04", "A", "4", "3.1.1.01", "RECEITA DE SERVICOS", "", ""},
                             {"0500", "02012024", "04", "A", "4", "4.1.2.03", "SERVICOS DE TERCEIROS", "", ""}}));
  const std::string suporte = "Suporte técnico em informática, inclusive instalação, configuração e manutenção de "
                              "programas de computação e bancos de dados.";
  EXPECT_EQ(a.De("0200"), (L{{"0200", "LC01.07", suporte, "", "", "", "09", "", "", "", "01.07", ""},
                             {"0200", "S501", "MANUTENCAO DE SISTEMAS", "", "", "", "09", "", "", "", "01.07", ""}}));
  EXPECT_EQ(a.De("0150").size(), 2u);
  EXPECT_EQ(a.De("M210"), (L{{"M210", "01", "1000", "1000", "0", "0", "1000", "1,65", "", "", "16,5", "0", "0", "0", "0",
                              "16,5"}}));
  EXPECT_EQ(a.De("M100"), (L{{"M100", "101", "0", "200", "1,65", "", "", "3,3", "0", "0", "0", "3,3", "0", "3,3", "0"}}));
  EXPECT_EQ(a.De("M105"), (L{{"M105", "03", "50", "200", "", "", "200", "", "", ""}}));
  EXPECT_EQ(a.De("M200"), (L{{"M200", "16,5", "3,3", "0", "13,2", "0", "0", "13,2", "0", "0", "0", "0", "13,2"}}));
  EXPECT_EQ(a.De("M205"), (L{{"M205", "08", "691201", "13,2"}}));
  EXPECT_EQ(a.De("M500"), (L{{"M500", "101", "0", "200", "7,6", "", "", "15,2", "0", "0", "0", "15,2", "0", "15,2", "0"}}));
  EXPECT_EQ(a.De("M505"), (L{{"M505", "03", "50", "200", "", "", "200", "", "", ""}}));
  EXPECT_EQ(a.De("M600"), (L{{"M600", "76", "15,2", "0", "60,8", "0", "0", "60,8", "0", "0", "0", "0", "60,8"}}));
}

// Revenue at a zero rate (situation 06) goes to M400/M410 and M800/M810 by the nature of revenue the
// product's register gives, 999 ("other revenue") for a product without one: rice of 50,00 with
// nature 101 and beans of 20,00 without.
TEST_F(SpedContribuicoes, RevenueWithoutContributionGoesByItsNature) {
  auto& m = matriz_;
  m.cliente = m.Pessoa("22.222.222/0001-91", "SP", 3550308);
  const std::string arroz = m.Produto(40, "ARROZ"), feijao = m.Produto(41, "FEIJAO");
  m.Owner("INSERT INTO auxiliares.natureza_receita (nre_cd_natureza_receita, nre_ds_natureza_receita, nre_ds_descricao) "
          "VALUES (" + m.e_ + ", '101', 'ARROZ') ON CONFLICT DO NOTHING");
  m.Owner("UPDATE public.produto SET pro_cd_codnaturezareceita = " + m.e_ + " WHERE pro_cd_produto = " + arroz);
  m.pisCofinsBasicos_ = true;
  // Typed ("G") while its items take the zero rate, then processed.
  const std::string nfe = m.NFe(3, "07", m.cliente, {{arroz, 243, 1, 50, 18}, {feijao, 243, 1, 20, 18}}, "G");
  m.Owner("UPDATE public.nfe_item SET nit_cd_cstpis = (SELECT cpi_cd_cstpis FROM auxiliares.cstpis WHERE cpi_ds_cstpis = "
          "'06' ORDER BY 1 LIMIT 1), nit_cd_cstcofins = (SELECT cco_cd_cstcofins FROM auxiliares.cstcofins WHERE "
          "cco_ds_cstcofins = '06' ORDER BY 1 LIMIT 1), nit_vl_bcpis = 0, nit_vl_bccofins = 0, nit_vl_pis = 0, "
          "nit_vl_cofins = 0, nit_pc_aliquotapis = 0, nit_pc_aliquotacofins = 0 WHERE nit_cd_nfe = " + nfe);
  m.Owner("UPDATE public.nfe SET nfe_fl_status = 'A' WHERE nfe_cd_nfe = " + nfe);
  const auto r = m.Get(m.Pedido(3, 2024, 1), m.sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  const Arquivo a = LeSped(r.corpo);
  using L = std::vector<std::vector<std::string>>;
  for (const char* p : {"M4", "M8"}) {
    EXPECT_EQ(a.De(std::string(p) + "00"), (L{{std::string(p) + "00", "06", "70", "", ""}})) << p;
    EXPECT_EQ(a.De(std::string(p) + "10"),
              (L{{std::string(p) + "10", "101", "50", "", ""}, {std::string(p) + "10", "999", "20", "", ""}}))
        << p;
  }
  EXPECT_TRUE(a.De("M210").empty()) << "nothing taxed";
}

// Revenue without the contribution booked to two accounts: one M400/M800 per situation and account
// (COD_CTA, field 4), each M410/M810 under it naming the same account; both accounts in 0500.
TEST_F(SpedContribuicoes, RevenueWithoutContributionIsSplitByItsAccount) {
  auto& m = matriz_;
  m.cliente = m.Pessoa("22.222.222/0001-91", "SP", 3550308);
  const std::string arroz = m.Produto(40, "ARROZ"), feijao = m.Produto(41, "FEIJAO");
  m.ContaDoCfop("5102", m.Conta("3.1.1.02", "RECEITA DE VENDAS", "NULL"));
  m.ContaDoCfop("5405", m.Conta("3.1.1.03", "RECEITA DE VENDAS COM ST", "NULL"));
  m.pisCofinsBasicos_ = true;
  const std::string nfe =
      m.NFe(3, "07", m.cliente, {{arroz, 243, 1, 50, 18}, {feijao, std::stoi(m.Cfop("5405")), 1, 20, 18}}, "G");
  m.Owner("UPDATE public.nfe_item SET nit_cd_cstpis = (SELECT cpi_cd_cstpis FROM auxiliares.cstpis WHERE cpi_ds_cstpis = "
          "'06' ORDER BY 1 LIMIT 1), nit_cd_cstcofins = (SELECT cco_cd_cstcofins FROM auxiliares.cstcofins WHERE "
          "cco_ds_cstcofins = '06' ORDER BY 1 LIMIT 1), nit_vl_bcpis = 0, nit_vl_bccofins = 0, nit_vl_pis = 0, "
          "nit_vl_cofins = 0, nit_pc_aliquotapis = 0, nit_pc_aliquotacofins = 0 WHERE nit_cd_nfe = " + nfe);
  m.Owner("UPDATE public.nfe SET nfe_fl_status = 'A' WHERE nfe_cd_nfe = " + nfe);
  const auto r = m.Get(m.Pedido(3, 2024, 1), m.sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  const Arquivo a = LeSped(r.corpo);
  using L = std::vector<std::vector<std::string>>;
  for (const std::string p : {"M4", "M8"}) {
    EXPECT_EQ(a.De(p + "00"), (L{{p + "00", "06", "50", "3.1.1.02", ""}, {p + "00", "06", "20", "3.1.1.03", ""}})) << p;
    EXPECT_EQ(a.De(p + "10"), (L{{p + "10", "999", "50", "3.1.1.02", ""}, {p + "10", "999", "20", "3.1.1.03", ""}}))
        << p;
  }
  EXPECT_EQ(a.De("0500").size(), 2u);
}

}  // namespace spedcontribuicoestest
