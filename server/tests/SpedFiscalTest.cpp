// The SPED Fiscal resource against the "db" fixture, as a workstation of a company reaches it: a
// seeded month read back by the register tables of the Guia Prático da EFD ICMS/IPI (leiaute 018:
// fields, kinds, sizes, decimals, required fields, levels and parents; the one description the writer
// reads too) and equal to its golden file; a month of every model found in its registers by the guides'
// field numbers; the keys, the documents and the values each file refuses; the assessment of E110 by the guide's arithmetic with the balance a month
// carries into the next; block H of the chosen closing; the registers each option adds.
#include "server/taxfiles/TaxFileGenerator.h"
#include "server/taxfiles/VerificacaoArquivo.h"
#include "platform/text/Leiaute.h"
#include "server/tests/SementeArquivosFiscais.h"
#include "tests/support/GuiaEfd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using qvtest::efd::Arquivo;
using qvtest::efd::Leiaute;
using qvtest::fiscal::Semente;
using MesCompleto = Semente::MesCompleto;

// The Guia Prático's register tables as the second reading writes them from its text, apart from the program's.
const Leiaute& LeiauteIcmsIpi() { return qvtest::efd::GuiaIcmsIpi(); }

const std::vector<char> kBlocos = {'0', 'B', 'C', 'D', 'E', 'G', 'H', 'K', '1', '9'};

Arquivo LeSped(const std::string& corpo) { return qvtest::efd::LeArquivoEfd(corpo, LeiauteIcmsIpi(), kBlocos); }
// The EFD-Contribuições by its Guia Prático's tables.
Arquivo LeContribuicoes(const std::string& corpo) {
  return qvtest::efd::LeArquivoEfd(corpo, qvtest::efd::GuiaContribuicoes(), {'0', 'A', 'C', 'D', 'F', 'I', 'M', 'P', '1', '9'});
}

std::string CampoDe(const Arquivo& a, const std::string& reg, std::size_t campo, std::size_t ocorrencia = 0) {
  const auto l = a.De(reg);
  if (ocorrencia >= l.size() || campo >= l[ocorrencia].size()) return "<sem " + reg + ">";
  return l[ocorrencia][campo];
}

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

class SpedFiscal : public ::testing::Test, protected Semente {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER(env);
    Inicia(*env);
  }
  void TearDown() override { Limpa(); }
  // March 2024's three files, as a workstation asks for them, the EFD-Contribuições' history row they
  // leave taken away.
  std::tuple<Resposta, Resposta, Resposta> OsTres() {
    auto fiscal = Get(PedidoSped(3, 2024, 1, "0", 1), sessao_);
    auto contribuicoes = Get("Spedcontribuicoes/" + e_ + "/3/2024/1/" + std::to_string(usuario_) + "/7", sessao_);
    auto sintegra = Get(Sintegra(1, "0"), sessao_);
    Owner("DELETE FROM public.spedcontribuicoes WHERE spc_cd_empresa = " + e_);
    return {std::move(fiscal), std::move(contribuicoes), std::move(sintegra)};
  }
  // The seeded month of the golden file: February 2024 of the worked company.
  struct Mes {
    std::string cliente, fornecedor, pao, fechamento;
  };
  Mes Fevereiro() {
    Empresa();
    Contador();
    Configuracao("{\"codreceita\": \"046-2\"}");
    Mes m;
    m.cliente = Pessoa("22.222.222/0001-91", "SP", 3550308);
    m.fornecedor = Pessoa("33.333.333/0001-91", "MG", 3106200);
    m.pao = Produto(10, "PÃO FRANCÊS");
    const std::string leite = Produto(20, "LEITE"), farinha = Produto(30, "FARINHA");
    const std::string forno = Produto(50, "FORNO INDUSTRIAL", 8);
    mes_ = "2024-02";
    const std::string nota = NotaEntrada(900, "03", m.fornecedor,
                                         {{forno, std::stoi(Cfop("2551")), 1, 40000, 12},
                                          {farinha, std::stoi(Cfop("2102")), 10, 1000, 7}});
    // The note names its nature of operation by its header's CFOP.
    Owner("UPDATE public.nota_entrada SET nen_cd_cfop = " + Cfop("2102") + " WHERE nen_cd_nota_entrada = " + nota);
    // The CFOP register books the flour's purchases (2102) to the stock account.
    ContaDoCfop("2102", Conta("1.1.3.01", "ESTOQUE DE MERCADORIAS", "'2024-01-15'"));
    // The flour carries a document adjustment: third character 0 (another credit), fourth 0 (own operations).
    Owner("INSERT INTO auxiliares.ajuste_apuracao_diferencial (aad_cd_aad, aad_ds_codigo, aad_ds_descricao) VALUES (" +
          e_ + ", 'SP00000001', 'CRÉDITO DA ENTRADA DE FARINHA') ON CONFLICT DO NOTHING");
    Owner("UPDATE public.notaentrada_item SET nei_cd_ajusteapuracao = " + e_ + ", nei_vl_bcicms_ajuste = 1000, "
          "nei_pc_icms_ajuste = 1, nei_vl_icms_ajuste = 10, nei_vl_outros_ajuste = 0 WHERE nei_cd_nota_entrada = " +
          nota + " AND nei_cd_controleitem = 2");
    NFe(1, "05", m.cliente, {{m.pao, 243, 100, 79900, 18}, {leite, 243, 50, 20000, 0, Cst("40")}});
    NFCe(1, "10", {{m.pao, std::stoi(Cfop("5102")), 1, 100, 18}});
    m.fechamento = Fechamento(m.pao, 5, 50);
    Ciap(0, "2024-02-03", forno, {{nota, 1, forno, 4800}});
    return m;
  }
};

// The seeded month (an NF-e out, an inbound note with a CIAP asset item, an NFC-e, the closing of
// 31/12/2023, one ready asset) read by the guide's tables, then byte for byte against its golden file.
TEST_F(SpedFiscal, TheSeededMonthFollowsTheGuideAndItsGoldenFile) {
  const Mes m = Fevereiro();
  const auto r = Get(PedidoSped(2, 2024, 1, m.fechamento, 1), sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  const Arquivo a = LeSped(r.corpo);
  EXPECT_EQ(CampoDe(a, "0000", 1), "018") << "leiaute 018 for 2024";
  EXPECT_EQ(CampoDe(a, "0000", 2), "0") << "purpose 1 is the original file";
  // The oven (CFOP 2551, 40.000,00 at 12 %: ICMS 4.800,00) is credited through the CIAP alone (G125, in
  // 48 parcels of 100,00), so by the "enfoque do declarante" its lines carry no ICMS: C170 and C190 of
  // 2551 have base and ICMS 0, the note's C100 only the flour's (base 1.000,00, ICMS 70,00), and E110's
  // VL_TOT_CREDITOS is the sum of the entries' C190 VL_ICMS, 70,00 + 0.
  using L = std::vector<std::vector<std::string>>;
  L c190Forno;
  std::int64_t icmsDasEntradas = 0;
  for (const auto& l : a.De("C190")) {
    if (l.at(2) == "2551") c190Forno.push_back(l);
    if (l.at(2)[0] >= '1' && l.at(2)[0] <= '3') icmsDasEntradas += std::stoll(l.at(6));
  }
  EXPECT_EQ(c190Forno, (L{{"C190", "000", "2551", "12", "40000", "0", "0", "0", "0", "0", "0", ""}}));
  EXPECT_EQ(CampoDe(a, "C170", 12, 0) + " " + CampoDe(a, "C170", 14, 0), "0 0") << "the oven's C170";
  EXPECT_EQ(CampoDe(a, "C100", 20, 0) + " " + CampoDe(a, "C100", 21, 0), "1000 70") << "the note's VL_BC_ICMS, VL_ICMS";
  EXPECT_EQ(CampoDe(a, "E110", 5), "70");
  EXPECT_EQ(icmsDasEntradas, 70);
  EXPECT_EQ(CampoDe(a, "G125", 4), "4800") << "the oven's ICMS in the CIAP (VL_IMOB_ICMS_OP)";
  std::string esperado = Golden("spedfiscal_fevereiro_2024.txt");
  ASSERT_FALSE(esperado.empty());
  esperado = Troca(Troca(esperado, "{CLIENTE}", m.cliente), "{FORNECEDOR}", m.fornecedor);
  EXPECT_EQ(r.corpo, esperado);
  // The history row of the month, with no balance to carry.
  EXPECT_EQ(Owner("SELECT spd_dt_sped || ' ' || spd_cd_finalidade || ' ' || spd_vl_saldocredor::numeric(18,2) || ' ' || "
                  "(spd_dt_geracao = (now() AT TIME ZONE coalesce(public.fuso_da_empresa(spd_cd_empresa), current_setting('TimeZone')))::date) FROM public.spedfiscal WHERE spd_cd_empresa = " + e_),
            "2024-02-01 1 0.00 true");
}

// An inbound note's item and an issued CT-e are booked to the account the company's CFOP register
// gives their CFOP, in C170's COD_CTA (field 37) and D100's (field 23); 0500 describes each account
// named once (DT_ALT, COD_NAT_CC, IND_CTA, NIVEL, COD_CTA, NOME_CTA), in the codes' order: the asset's
// account, which the CIAP's 0300 and the oven's CFOP both name, once. The NF-e goes by C190 only, so
// its CFOP's account is left out.
TEST_F(SpedFiscal, EachLineIsBookedToItsCfopsAccount) {
  const Mes m = Fevereiro();
  const std::string cte = Owner(
      "INSERT INTO public.cte (cte_cd_empresa, cte_fl_ambiente, cte_cd_mod, cte_cd_serie, cte_cd_nct, cte_dt_dhemi, "
      "cte_cd_cfop, cte_vl_vtprest) VALUES (" + e_ + ", 1, 57, 1, 5, '2024-02-15 09:00', " + Cfop("5353") +
      ", 1000) RETURNING cte_cd_cte");
  Owner("UPDATE public.cte SET cte_ds_chave = '" + ChaveDaEmpresa("57", 5) + "', cte_fl_status = 'A' WHERE cte_cd_cte = " + cte);
  ContaDoCfop("5353", Conta("3.1.1.05", "RECEITA DE FRETES", "NULL"));
  ContaDoCfop("2551", Owner("SELECT pcc_cd_pcc FROM public.plano_contas_contabil WHERE pcc_cd_empresa = " + e_ +
                            " AND pcc_ds_codigo_plano = '1.2.3.01'"));
  ContaDoCfop("5102", Conta("3.1.1.02", "RECEITA DE VENDAS", "NULL"));
  const auto r = Get(PedidoSped(2, 2024, 1, m.fechamento, 1), sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  const Arquivo a = LeSped(r.corpo);
  EXPECT_EQ(CampoDe(a, "C170", 36, 0), "1.2.3.01") << "the oven, CFOP 2551";
  EXPECT_EQ(CampoDe(a, "C170", 36, 1), "1.1.3.01") << "the flour, CFOP 2102";
  EXPECT_EQ(CampoDe(a, "D100", 22), "3.1.1.05") << "the CT-e, CFOP 5353";
  EXPECT_EQ(a.De("0500"),
            (std::vector<std::vector<std::string>>{
                {"0500", "15012024", "04", "A", "4", "1.1.3.01", "ESTOQUE DE MERCADORIAS"},
                {"0500", "02012024", "01", "A", "4", "1.2.3.01", "Máquinas e equipamentos"},
                {"0500", "02012024", "04", "A", "4", "3.1.1.05", "RECEITA DE FRETES"}}));
}

// The document adjustments by their code's third and fourth characters (Tabela 5.3): 3-5 with own
// operations (fourth 0 or 3-8) are debits, 0-2 credits; ST (fourth 1), DIFAL (2) and a code without
// reflex (third 9) go out as C197 but stay out of E110. Each code used is told once in 0460.
TEST_F(SpedFiscal, DocumentAdjustmentsSumInE110ByTheirCode) {
  Empresa();
  Contador();
  Configuracao("{\"codreceita\": \"046-2\"}");
  const std::string fornecedor = Pessoa("33.333.333/0001-91", "MG", 3106200);
  const std::string a = Produto(10, "PAO");
  mes_ = "2024-04";
  const int c = std::stoi(Cfop("2102"));
  const std::string nota = NotaEntrada(9, "06", fornecedor, {{a, c, 1, 100, 0}, {a, c, 1, 100, 0}, {a, c, 1, 100, 0},
                                                            {a, c, 1, 100, 0}, {a, c, 1, 100, 0}});
  const struct {
    const char* codigo;
    int icms;
  } casos[] = {{"SP30000001", 7}, {"SP40080001", 11}, {"SP20030001", 13}, {"SP01000001", 17}, {"SP92000001", 19}};
  int k = 0;
  for (const auto& caso : casos) {
    // Keys of their own, apart from the one the seeded month gives each company.
    const std::string chave = std::to_string(1000000 + std::stoll(e_) * 10 + (++k));
    Owner("INSERT INTO auxiliares.ajuste_apuracao_diferencial (aad_cd_aad, aad_ds_codigo, aad_ds_descricao) VALUES (" +
          chave + ", '" + caso.codigo + "', 'AJUSTE " + caso.codigo + "') ON CONFLICT DO NOTHING");
    Owner("UPDATE public.notaentrada_item SET nei_cd_ajusteapuracao = " + chave + ", nei_vl_icms_ajuste = " +
          std::to_string(caso.icms) + " WHERE nei_cd_nota_entrada = " + nota + " AND nei_cd_controleitem = " +
          std::to_string(k));
  }
  const auto r = Get(PedidoSped(4, 2024, 1, "0", 1), sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  const Arquivo f = LeSped(r.corpo);
  EXPECT_EQ(f.De("0460").size(), 5u);
  EXPECT_EQ(f.De("C195").size(), 5u);
  EXPECT_EQ(f.De("C197").size(), 5u);
  EXPECT_EQ(CampoDe(f, "E110", 2), "18") << "VL_AJ_DEBITOS: 7 + 11";
  EXPECT_EQ(CampoDe(f, "E110", 6), "13") << "VL_AJ_CREDITOS";
  EXPECT_EQ(CampoDe(f, "E110", 10), "5") << "VL_SLD_APURADO: 18 - 13";
}

// E110 by the guide: debits 10.000,00, credits 7.000,00 and 4.000,00 carried in leave nothing to pay
// and 1.000,00 to carry; the next month starts from it; a balance typed by hand survives regeneration.
TEST_F(SpedFiscal, TheAssessmentCarriesItsBalanceIntoTheNextMonth) {
  Empresa();
  Contador();
  const std::string cliente = Pessoa("22.222.222/0001-91", "SP", 3550308);
  const std::string fornecedor = Pessoa("33.333.333/0001-91", "MG", 3106200);
  const std::string a = Produto(10, "PAO");
  mes_ = "2024-04";
  NFe(1, "05", cliente, {{a, 243, 1, 50000, 20}});
  NotaEntrada(9, "06", fornecedor, {{a, std::stoi(Cfop("2102")), 1, 70000, 10}});
  Owner("INSERT INTO public.spedfiscal (spd_cd_empresa, spd_dt_sped, spd_vl_saldocredor, spd_fl_modificadomanualmente) "
        "VALUES (" + e_ + ", '2024-03-01', 4000, 0)");

  const auto e110 = [](const Arquivo& f) {
    const auto l = f.De("E110");
    return l.empty() ? std::vector<std::string>() : l[0];
  };
  auto abril = LeSped(Get(PedidoSped(4, 2024, 1, "0", 1), sessao_).corpo);
  // Fields: 2 debits, 6 credits, 10 previous balance, 11 balance due, 13 to pay, 14 to carry.
  auto l = e110(abril);
  ASSERT_EQ(l.size(), 15u);
  EXPECT_EQ(l[1], "10000");
  EXPECT_EQ(l[5], "7000");
  EXPECT_EQ(l[9], "4000");
  EXPECT_EQ(l[10], "0");
  EXPECT_EQ(l[12], "0");
  EXPECT_EQ(l[13], "1000");
  EXPECT_TRUE(abril.De("E116").empty()) << "nothing to pay";
  EXPECT_EQ(Owner("SELECT spd_vl_saldocredor::numeric(18,2) FROM public.spedfiscal WHERE spd_cd_empresa = " + e_ +
                  " AND spd_dt_sped = '2024-04-01'"),
            "1000.00");

  auto maio = LeSped(Get(PedidoSped(5, 2024, 1, "0", 1), sessao_).corpo);
  EXPECT_EQ(e110(maio).at(9), "1000") << "May starts from April's balance";

  // A balance typed for April is kept when April is generated again, and May starts from it.
  Owner("UPDATE public.spedfiscal SET spd_vl_saldocredor = 1234.56, spd_fl_modificadomanualmente = 1 WHERE "
        "spd_cd_empresa = " + e_ + " AND spd_dt_sped = '2024-04-01'");
  EXPECT_EQ(Get(PedidoSped(4, 2024, 2, "0", 1), sessao_).status, 200);
  EXPECT_EQ(Owner("SELECT count(*) || ' ' || max(spd_vl_saldocredor)::numeric(18,2) || ' ' || max(spd_cd_finalidade) "
                  "FROM public.spedfiscal WHERE spd_cd_empresa = " + e_ + " AND spd_dt_sped = '2024-04-01'"),
            "1 1234.56 2");
  maio = LeSped(Get(PedidoSped(5, 2024, 1, "0", 1), sessao_).corpo);
  EXPECT_EQ(e110(maio).at(9), "1234,56");
}

// Block H of the chosen closing and reason; none without a closing; the substitute file's purpose.
TEST_F(SpedFiscal, BlockHHoldsTheChosenClosing) {
  const Mes m = Fevereiro();
  Owner("INSERT INTO public.estoque_inventario_item (efi_cd_estoque_inventario, efi_cd_produto, efi_vl_custo, "
        "efi_vl_quantidadeperiodo, efi_vl_quantidadeatual) SELECT " + m.fechamento + ", pro_cd_produto, 2.5, 4, 4 FROM "
        "public.produto WHERE pro_cd_rede = " + e_ + " AND pro_cd_codigo_externo = 20");
  auto f = LeSped(Get(PedidoSped(2, 2024, 1, m.fechamento, 1), sessao_).corpo);
  EXPECT_EQ(CampoDe(f, "H005", 1), "31122023") << "the closing's date";
  EXPECT_EQ(CampoDe(f, "H005", 2), "260") << "250,00 + 4 x 2,50";
  EXPECT_EQ(CampoDe(f, "H005", 3), "01");
  EXPECT_EQ(f.De("H010").size(), 2u);
  f = LeSped(Get(PedidoSped(2, 2024, 1, m.fechamento, 3), sessao_).corpo);
  EXPECT_EQ(CampoDe(f, "H005", 3), "03") << "reason 3, Baixa cadastral ou Paralisação";
  for (const char* nenhum : {"0", "-1"}) {
    f = LeSped(Get(PedidoSped(2, 2024, 1, nenhum, 1), sessao_).corpo);
    EXPECT_EQ(CampoDe(f, "H001", 1), "1") << nenhum;
    EXPECT_TRUE(f.De("H005").empty()) << nenhum;
  }
  f = LeSped(Get(PedidoSped(2, 2024, 2, "0", 1), sessao_).corpo);
  EXPECT_EQ(CampoDe(f, "0000", 2), "1") << "purpose 2 is the substitute file";
  // A closing that is not there cannot make block H.
  const auto r = Get(PedidoSped(2, 2024, 1, "999999999", 1), sessao_);
  EXPECT_EQ(r.status, 422);
  EXPECT_NE(r.erro.find("bloco H"), std::string::npos) << r.erro;
}

// Each option adds its registers, and switched off removes them.
TEST_F(SpedFiscal, EachOptionAddsAndRemovesItsRegisters) {
  Empresa();
  Contador();
  const std::string cliente = Pessoa("22.222.222/0001-91", "SP", 3550308);
  const std::string a = Produto(10, "PAO");
  // A card sale in March 2021 and in March 2024, through an administrator whose acquirer is the client.
  const std::string adm = Owner(
      "INSERT INTO public.administradora (adm_ds_administradora, adm_cd_conta_credito, adm_cd_fornecedor, "
      "adm_fl_tipo_cartao, adm_fl_ativo, adm_cd_empresa) VALUES ('VISA', 1, " + cliente + ", 'C', 'S', " + e_ +
      ") RETURNING adm_cd_administradora");
  for (const char* dia : {"2021-03-10", "2024-03-10"})
    Owner("INSERT INTO public.cartao (car_dt_movimento, car_dt_bompara, car_cd_parcela, car_cd_quantidadeparcela, "
          "car_vl_valor, car_cd_empresa, car_cd_administradora, car_ds_numerodocumento) VALUES ('" + std::string(dia) +
          "', '" + dia + "', 1, 1, 150, " + e_ + ", " + adm + ", '1')");
  mes_ = "2024-03";
  NFe(1, "05", cliente, {{a, 243, 1, 1000, 18}});
  const std::string fechamento = Owner(
      "INSERT INTO public.estoque_inventario (esi_dt_inclusao, esi_dt_data, esi_cd_empresa) VALUES ('2024-04-01', "
      "'2024-03-31', " + e_ + ") RETURNING esi_cd_estoque_inventario");
  Owner("INSERT INTO public.estoque_inventario_item (efi_cd_estoque_inventario, efi_cd_produto, efi_vl_custo, "
        "efi_vl_quantidadeperiodo, efi_vl_quantidadeatual) VALUES (" + fechamento + ", " + a + ", 2, 3, 3)");

  struct Caso {
    const char* opcao;
    int ano;
    std::vector<std::string> registros;
  };
  const auto tem = [](const Arquivo& f, const std::string& reg) { return !f.De(reg).empty(); };
  for (const Caso& c : std::vector<Caso>{{"rK", 2024, {"K100", "K200"}},
                                         {"r1400", 2024, {"1400"}},
                                         {"r1600", 2024, {"1601"}},
                                         {"r1600", 2021, {"1600"}},
                                         {"r1700", 2024, {"1700"}},
                                         {"apuracao", 2024, {"E500", "E510", "E520"}}}) {
    for (const std::string valor : {"1", "\"1\"", "true", "0"}) {
      Configuracao(std::string("{\"codreceita\": \"046-2\", \"") + c.opcao + "\": " + valor + "}");
      const auto r = Get(PedidoSped(3, c.ano, 1, "0", 1), sessao_);
      ASSERT_EQ(r.status, 200) << r.erro;
      const Arquivo f = LeSped(r.corpo);
      for (const auto& reg : c.registros) EXPECT_EQ(tem(f, reg), valor != "0") << c.opcao << " " << valor << " " << reg;
    }
  }
  Configuracao("{\"codreceita\": \"046-2\", \"r1600\": 1, \"r1700\": 1, \"r1400\": 1}");
  const Arquivo f = LeSped(Get(PedidoSped(3, 2024, 1, "0", 1), sessao_).corpo);
  EXPECT_EQ(CampoDe(f, "1601", 1), cliente) << "the acquirer is a participant of 0150";
  EXPECT_EQ(CampoDe(f, "1601", 3), "150");
  EXPECT_EQ(CampoDe(f, "1010", 5), "S") << "IND_VA with 1400";
  EXPECT_EQ(CampoDe(f, "1010", 7), "S") << "IND_CART with 1601";
  EXPECT_EQ(CampoDe(f, "1010", 8), "S") << "IND_FORM with 1700";
  EXPECT_EQ(CampoDe(LeSped(Get(PedidoSped(3, 2021, 1, "0", 1), sessao_).corpo), "0000", 1), "015") << "leiaute 015 for 2021";

  // Block B only for the Federal District.
  Configuracao("{\"codreceita\": \"046-2\", \"rB\": 1}");
  EXPECT_TRUE(LeSped(Get(PedidoSped(3, 2024, 1, "0", 1), sessao_).corpo).De("B470").empty()) << "a company of São Paulo";
  MudaDeEstado(5300108, "0730000100109");
  auto df = LeSped(Get(PedidoSped(3, 2024, 1, "0", 1), sessao_).corpo);
  EXPECT_EQ(CampoDe(df, "B001", 1), "0");
  EXPECT_EQ(df.De("B470").size(), 1u);
  Configuracao("{\"codreceita\": \"046-2\", \"rB\": 0}");
  df = LeSped(Get(PedidoSped(3, 2024, 1, "0", 1), sessao_).corpo);
  EXPECT_EQ(CampoDe(df, "B001", 1), "1");
}

// The month of every document (SementeArquivosFiscais.h), register by register by the Guia Prático
// (leiaute 018): values worked out here from the seeded documents.
//  - ST: the NF-e to Minas Gerais retains 132,00 (base 1.400,00 at 18 % less the sale's 12 % of 1.000,00):
//    C190 VL_OPR 1.132,00 (the goods and the ST); E200 MG, E210 VL_RETENCAO_ST = VL_SLD_DEV_ANT_ST =
//    VL_ICMS_RECOL_ST 132,00; E250 "999" (ST to another state) by GNRE 100099, due the 10th of April.
//  - DIFAL: the sale of 500,00 to a consumer of Rio de Janeiro: C101 FCP 10,00, DIFAL 40,00, origin 0;
//    E300 RJ, E310 debits, balance and due of 40,00 and of FCP 10,00; E316 "000" 40,00 (GNRE 100102) and
//    "006" 10,00 (GNRE 100129).
//  - CF-e SAT, São Paulo summing them by equipment and day: C860 for numbers 123 to 124 (124 cancelled,
//    in the range only), C890 per CST, CFOP and rate of 123: 24,00 at 18 % (4,32) and 6,00 of CST 060.
//  - CIAP: 480,00 of ICMS, parcel 10,00, third parcel (SI). Outputs 1.662,00 (1.132 + 500 + 24 + 6), taxed
//    1.656,00 (CST 060 is not): IND_PER_SAI 0,99638989, ICMS_APROP 9,96. The two earlier months' files
//    went out before the entry: G126 of January (no outputs: 0) and of February (1.000,00 taxed of
//    1.000,00: index 1, 10,00); SOM_ICMS_OC 10,00.
//  - E110: debits 120,00 + 60,00 + 4,32 = 184,32; E111 of the asset's code 9,96 + 10,00 = 19,96 (other
//    credits, code's fourth character 2); 164,36 to pay; E116 COD_REC 046-2 from São Paulo's table, the
//    company's options holding none.
TEST_F(SpedFiscal, TheMonthOfEveryDocumentWritesEachAssessment) {
  const MesCompleto m = Completo();
  const auto r = Get(PedidoSped(3, 2024, 1, "0", 1), sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  const Arquivo a = LeSped(r.corpo);
  using L = std::vector<std::vector<std::string>>;
  const auto com = [&](const std::string& reg, std::size_t campo, const std::string& valor) {
    L l;
    for (const auto& x : a.De(reg))
      if (x.size() > campo && x[campo] == valor) l.push_back(x);
    return l;
  };
  // Each NF-e's C100 carries its key (CHV_NFE, field 09): 35 São Paulo, 2403, the company's CNPJ, 55,
  // series 001, its number, way of issue 1, its code and the modulus 11 digit.
  const auto c100 = com("C100", 4, "55");
  ASSERT_EQ(c100.size(), 2u);
  EXPECT_EQ(c100[0].at(7) + " " + c100[0].at(8), "10 " + ChaveDe("35", "2024-03", "12.345.678/0001-95", "55", 1, 10));
  EXPECT_EQ(c100[1].at(7) + " " + c100[1].at(8), "11 " + ChaveDe("35", "2024-03", "12.345.678/0001-95", "55", 1, 11));
  EXPECT_EQ(com("C190", 2, "6403"), (L{{"C190", "010", "6403", "12", "1132", "1000", "120", "1400", "132", "0", "0", ""}}));
  EXPECT_EQ(a.De("C101"), (L{{"C101", "10", "40", "0"}}));
  EXPECT_EQ(a.De("C860"), (L{{"C860", "59", "900000102", "12032024", "123", "124"}}));
  EXPECT_EQ(a.De("C890"), (L{{"C890", "000", "5102", "18", "24", "24", "4,32", ""}, {"C890", "060", "5405", "0", "6", "0", "0", ""}}));
  EXPECT_TRUE(a.De("C800").empty()) << "São Paulo takes the summary";
  EXPECT_EQ(a.De("E110").at(0).at(1), "184,32") << "VL_TOT_DEBITOS";
  EXPECT_EQ(a.De("E111"), (L{{"E111", "SP029999", "CIAP DO FORNO", "19,96"}}));
  EXPECT_EQ(a.De("E110").at(0).at(7), "19,96") << "VL_TOT_AJ_CREDITOS";
  EXPECT_EQ(a.De("E116"), (L{{"E116", "000", "164,36", "10042024", "046-2", "", "", "", "", "032024"}}));
  EXPECT_EQ(a.De("E200"), (L{{"E200", "MG", "01032024", "31032024"}}));
  EXPECT_EQ(a.De("E210"), (L{{"E210", "1", "0", "0", "0", "0", "0", "132", "0", "0", "132", "0", "132", "0", "0"}}));
  EXPECT_EQ(a.De("E250"), (L{{"E250", "999", "132", "10042024", "100099", "", "", "", "", "032024"}}));
  EXPECT_EQ(a.De("E300"), (L{{"E300", "RJ", "01032024", "31032024"}}));
  EXPECT_EQ(a.De("E310"), (L{{"E310", "1", "0", "40", "0", "0", "0", "40", "0", "40", "0", "0", "0", "10", "0", "0", "0",
                              "10", "0", "10", "0", "0"}}));
  EXPECT_EQ(a.De("E316"), (L{{"E316", "000", "40", "10042024", "100102", "", "", "", "", "032024"},
                             {"E316", "006", "10", "10042024", "100129", "", "", "", "", "032024"}}));
  EXPECT_EQ(a.De("G110"), (L{{"G110", "01032024", "31032024", "480", "10", "1656", "1662", "0,99638989", "9,96", "10"}}));
  EXPECT_EQ(a.De("G125"), (L{{"G125", "1", "01032024", "SI", "480", "0", "0", "0", "3", "10"}}));
  EXPECT_EQ(a.De("G126"), (L{{"G126", "01012024", "31012024", "1", "10", "0", "0", "0", "0"},
                             {"G126", "01022024", "29022024", "2", "10", "1000", "1000", "1", "10"}}));
  // The order the guide gives block E: the own ICMS, then each state's ST, then its DIFAL.
  std::vector<std::string> ordemE;
  for (const auto& reg : a.Registros())
    if (!reg.empty() && reg[0] == 'E') ordemE.push_back(reg);
  EXPECT_EQ(ordemE, (std::vector<std::string>{"E001", "E100", "E110", "E111", "E116", "E200", "E210", "E250", "E300",
                                               "E310", "E316", "E316", "E990"}));

  // A state outside the summary's takes the CF-e one by one: Rio de Janeiro (IE 1234567-4).
  MudaDeEstado(3304557, "12345674");
  // Its revenue code is the company's own, typed in its options: the program's table holds São Paulo's.
  Configuracao("{\"codreceita\": \"031-1\"}");
  const Arquivo rj = LeSped(Get(PedidoSped(3, 2024, 1, "0", 1), sessao_).corpo);
  const std::string chave123 = ChaveCfe(123), chave124 = ChaveCfe(124);
  // C800's CNPJ_CPF (field 09): "Esse campo não deve ser informado", though the CF-e names its consumer's CPF.
  EXPECT_EQ(rj.De("C800"), (L{{"C800", "59", "00", "123", "12032024", "30", "0", "0", "", "900000102", chave123,
                               "0", "30", "0", "4,32", "0", "0"},
                              {"C800", "59", "02", "124", "", "", "", "", "", "900000102", chave124, "", "", "", "", "", ""}}));
  EXPECT_EQ(rj.De("C850"), (L{{"C850", "000", "5102", "18", "24", "24", "4,32", ""}, {"C850", "060", "5405", "0", "6", "0", "0", ""}}));
  EXPECT_TRUE(rj.De("C860").empty());
}

// The same month's EFD-Contribuições (the company on the non-cumulative regime) credits its two CT-e
// taken by whose goods they carried, D101 (PIS) and D105 (COFINS) by the Guia Prático da
// EFD-Contribuições: the 14th's, the freight of a sale the company bears as seller, IND_NAT_FRT 0
// ("operações de vendas, com ônus suportado pelo estabelecimento vendedor") on storage and freight in
// sales, NAT_BC_CRED 07 (Tabela 4.3.7); the 15th's, a purchase's, 2 ("operações de compras, com
// crédito") on a service taken as an input, 03. CST 50, 1,65 % and 7,6 %: 200,00 gives 3,30 and 15,20,
// 100,00 gives 1,65 and 7,60.
TEST_F(SpedFiscal, TheMonthOfEveryDocumentCreditsTheSalesFreightAsTheSellers) {
  Completo();
  Owner("UPDATE public.empresa SET emp_cd_tipoimposto = 2 WHERE emp_cd_empresa = " + e_);
  const auto r = Get("Spedcontribuicoes/" + e_ + "/3/2024/1/" + std::to_string(usuario_) + "/7", sessao_);
  Owner("DELETE FROM public.spedcontribuicoes WHERE spc_cd_empresa = " + e_);
  ASSERT_EQ(r.status, 200) << r.erro;
  // The file's lines as they stand, "|REG|field|...|" (its layout is read whole by the EFD-Contribuições
  // tests); each of the register's lines split at its pipes.
  using L = std::vector<std::vector<std::string>>;
  const auto de = [&](const std::string& reg) {
    L linhas;
    std::istringstream in(r.corpo);
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      if (l.rfind("|" + reg + "|", 0) != 0) continue;
      std::vector<std::string> campos;
      for (std::size_t i = 1, j; (j = l.find('|', i)) != std::string::npos; i = j + 1) campos.push_back(l.substr(i, j - i));
      linhas.push_back(campos);
    }
    return linhas;
  };
  EXPECT_EQ(de("D101"), (L{{"D101", "0", "200", "50", "07", "200", "1,65", "3,3", ""},
                           {"D101", "2", "100", "50", "03", "100", "1,65", "1,65", ""}}));
  EXPECT_EQ(de("D105"), (L{{"D105", "0", "200", "50", "07", "200", "7,6", "15,2", ""},
                           {"D105", "2", "100", "50", "03", "100", "7,6", "7,6", ""}}));
}

// An importer of the United States, the recipient of an export NF-e (CFOP 7.102), is a participant
// of 0150 by the Guia Prático da EFD ICMS/IPI: COD_PAIS (field 04) the Central Bank's code of its country
// (the table of item 3.2.1, 2496 for the United States), and CNPJ, CPF, IE and COD_MUN (fields 05-08),
// which are a Brazilian participant's, left empty.
TEST_F(SpedFiscal, AForeignParticipantIsIn0150WithItsCountrysCode) {
  const Mes m = Fevereiro();
  const std::string importador = Owner("INSERT INTO public.pessoa (pes_ds_nome, pes_cd_rede, pes_cd_empresa) VALUES "
                                       "('ACME IMPORTS', " + e_ + ", " + e_ + ") RETURNING pes_cd_pessoa");
  Owner("INSERT INTO public.pessoa_endereco (end_cd_pessoa, end_ds_descricao, end_ds_logradouro, end_cd_numero, "
        "end_ds_bairro, end_ds_cep, end_ds_uf, end_cd_pais, end_fl_endereco_principal) VALUES (" + importador +
        ", 'P', 'FIFTH AVENUE', 350, 'MANHATTAN', '10118', 'EX', 2496, true)");
  NFe(2, "06", importador, {{m.pao, std::stoi(Cfop("7102")), 10, 5000, 0, Cst("41")}});
  const auto r = Get(PedidoSped(2, 2024, 1, m.fechamento, 1), sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  const Arquivo a = LeSped(r.corpo);
  std::vector<std::string> linha;
  for (const auto& l : a.De("0150"))
    if (l.at(1) == importador) linha = l;
  ASSERT_FALSE(linha.empty()) << "the importer in 0150\n" << r.corpo;
  EXPECT_EQ(linha.at(2), "ACME IMPORTS");
  EXPECT_EQ(linha.at(3), "2496");
  EXPECT_EQ(linha.at(4) + "|" + linha.at(5) + "|" + linha.at(6) + "|" + linha.at(7), "|||");
  EXPECT_EQ(linha.at(9) + " " + linha.at(10) + " " + linha.at(12), "FIFTH AVENUE 350 MANHATTAN");
  // The Brazilian customer of the same month keeps Brazil's code.
  for (const auto& l : a.De("0150"))
    if (l.at(1) == m.cliente) EXPECT_EQ(l.at(3), "1058");
}

// Nothing goes out with a number whose check digits fail: each case names its document or person, the
// register and the field, and leaves no history row.
TEST_F(SpedFiscal, ANumberWithWrongCheckDigitsIsRefusedBeforeAnythingIsWritten) {
  const Mes m = Fevereiro();
  struct Caso {
    const char* conserta;
    const char* estraga;
    const char* esperado;
  };
  const std::string p = "UPDATE public.pessoa_juridica SET pju_ds_cnpj = ";
  const Caso casos[] = {
      {"UPDATE public.empresa SET emp_ds_cnpj = '12.345.678/0001-95'", "UPDATE public.empresa SET emp_ds_cnpj = '12.345.678/0001-90'",
       "a empresa (registro 0000, campo CNPJ)"},
      {"UPDATE public.empresa SET emp_ds_inscricaoestadual = '123.456.785.016'",
       "UPDATE public.empresa SET emp_ds_inscricaoestadual = '123.456.789.012'", "a empresa (registro 0000, campo IE)"},
      {"UPDATE public.empresa SET emp_cd_municipio = 3550308", "UPDATE public.empresa SET emp_cd_municipio = 3550309",
       "a empresa (registro 0000, campo COD_MUN)"},
      {"UPDATE public.contador SET con_ds_cpf = '123.456.789-09'", "UPDATE public.contador SET con_ds_cpf = '123.456.789-00'",
       "o contador da empresa (registro 0100, campo CPF)"},
      {"", "", ""},
  };
  for (const Caso& c : casos) {
    if (!*c.estraga) break;
    Owner(std::string(c.estraga) + (std::string(c.estraga).find("contador") != std::string::npos
                                         ? " WHERE con_cd_empresa = " + e_
                                         : " WHERE emp_cd_empresa = " + e_));
    const auto r = Get(PedidoSped(2, 2024, 1, m.fechamento, 1), sessao_);
    EXPECT_EQ(r.status, 422) << c.esperado;
    EXPECT_NE(r.erro.find(c.esperado), std::string::npos) << r.erro;
    Owner(std::string(c.conserta) + (std::string(c.conserta).find("contador") != std::string::npos
                                          ? " WHERE con_cd_empresa = " + e_
                                          : " WHERE emp_cd_empresa = " + e_));
  }
  // A participant's CNPJ, its IE for its state, and a document's key.
  Owner(p + "'33.333.333/0001-00' WHERE pju_cd_pessoa = " + m.fornecedor);
  auto r = Get(PedidoSped(2, 2024, 1, m.fechamento, 1), sessao_);
  EXPECT_NE(r.erro.find("o participante " + m.fornecedor + " (CLIENTE) (registro 0150, campo CNPJ)"), std::string::npos)
      << r.erro;
  Owner(p + "'33.333.333/0001-91', pju_ds_inscricaoestadual = '062.307.904/0082' WHERE pju_cd_pessoa = " + m.fornecedor);
  r = Get(PedidoSped(2, 2024, 1, m.fechamento, 1), sessao_);
  EXPECT_NE(r.erro.find("(registro 0150, campo IE)"), std::string::npos) << r.erro;
  Owner(p + "'33.333.333/0001-91', pju_ds_inscricaoestadual = NULL WHERE pju_cd_pessoa = " + m.fornecedor);
  Owner("UPDATE public.nfe SET nfe_ds_chaveacesso = '" + std::string(44, '8') + "' WHERE nfe_cd_empresa = " + e_);
  r = Get(PedidoSped(2, 2024, 1, m.fechamento, 1), sessao_);
  EXPECT_NE(r.erro.find("o documento NF-e modelo 55 série 1 nº 1 de 05/02/2024 (registro C100, campo CHV_NFE)"),
            std::string::npos) << r.erro;
  EXPECT_EQ(Owner("SELECT count(*) FROM public.spedfiscal WHERE spd_cd_empresa = " + e_), "0") << "no history row";
}

// Each key is conferred with its document's record, as the Guia Prático confers CHV_NFE and CHV_CTE:
// the key's own layout (cUF 2, AAMM 4, the issuer's CNPJ 14, model 2, series 3, number 9, way of
// issue 1, code 8, digit 1) against the model, series and number, the issuer (the company for its own
// note, the supplier for a received one), and for its own the state (35, São Paulo) and the month of
// issue; an authorised note of its own without a key is refused. Every case names the document, its
// register and the field.
TEST_F(SpedFiscal, EachKeyIsConferredWithItsDocument) {
  Empresa();
  Contador();
  const std::string cliente = Pessoa("22.222.222/0001-91", "SP", 3550308);
  const std::string fornecedor = Pessoa("33.333.333/0001-91", "MG", 3106200);
  const std::string pao = Produto(10, "PAO");
  mes_ = "2024-04";
  const std::string nfe = NFe(7, "05", cliente, {{pao, 243, 1, 1000, 18}});
  const std::string nota = NotaEntrada(900, "06", fornecedor, {{pao, std::stoi(Cfop("2102")), 1, 100, 12}});
  const std::string cte = Owner(
      "INSERT INTO public.cte (cte_cd_empresa, cte_fl_ambiente, cte_cd_mod, cte_cd_serie, cte_cd_nct, cte_dt_dhemi, "
      "cte_cd_cfop, cte_vl_vtprest) VALUES (" + e_ + ", 1, 57, 1, 5, '2024-04-15 09:00', " + Cfop("5353") +
      ", 1000) RETURNING cte_cd_cte");
  const std::string nfeCerta = ChaveDaEmpresa("55", 7), cteCerta = ChaveDaEmpresa("57", 5),
                    notaCerta = ChaveDoFornecedor(fornecedor, 900);
  Owner("UPDATE public.cte SET cte_ds_chave = '" + cteCerta + "', cte_fl_status = 'A' WHERE cte_cd_cte = " + cte);
  ASSERT_EQ(Get(PedidoSped(4, 2024, 1, "0", 1), sessao_).status, 200) << "the right keys pass";
  const Arquivo certo = LeSped(Get(PedidoSped(4, 2024, 1, "0", 1), sessao_).corpo);
  EXPECT_EQ(CampoDe(certo, "C100", 8, 0), nfeCerta) << "C100's CHV_NFE: the NF-e of the 5th";
  EXPECT_EQ(CampoDe(certo, "C100", 8, 1), notaCerta) << "the note received on the 6th";
  EXPECT_EQ(CampoDe(certo, "D100", 9), cteCerta) << "D100's CHV_CTE";

  const std::string daNfe = "o documento NF-e modelo 55 série 1 nº 7 de 05/04/2024 (registro C100, campo CHV_NFE) ";
  const std::string daNota = "o documento nota de entrada modelo 55 série 1 nº 900 de 06/04/2024 (registro C100, campo CHV_NFE) ";
  const std::string doCte = "o documento CT-e modelo 57 série 1 nº 5 de 15/04/2024 (registro D100, campo CHV_CTE) ";
  const std::string outroCnpj = ChaveDe("35", "2024-04", "44.444.444/0001-91", "55", 1, 7);
  const std::string modelo77 = ChaveDe("31", "2024-04", "33.333.333/0001-91", "77", 1, 900);
  const struct {
    std::string tabela, coluna, chave, certa, documento, esperado;
  } casos[] = {
      {"nfe", "nfe_ds_chaveacesso", "", nfeCerta, nfe, daNfe + "não tem a chave de acesso"},
      {"nfe", "nfe_ds_chaveacesso", ChaveDaEmpresa("55", 8), nfeCerta, nfe,
       daNfe + "tem a chave de acesso " + ChaveDaEmpresa("55", 8) + ", em que o número é 000000008, e o documento tem "
               "000000007."},
      {"nfe", "nfe_ds_chaveacesso", ChaveDe("35", "2024-03", "12.345.678/0001-95", "55", 1, 7), nfeCerta, nfe,
       daNfe + "tem a chave de acesso " + ChaveDe("35", "2024-03", "12.345.678/0001-95", "55", 1, 7) +
           ", em que o ano e mês de emissão é 2403, e o documento tem 2404."},
      {"nfe", "nfe_ds_chaveacesso", outroCnpj, nfeCerta, nfe,
       daNfe + "tem a chave de acesso " + outroCnpj + ", em que o CNPJ do emitente é 44444444000191, e o documento "
               "tem 12345678000195."},
      {"nfe", "nfe_ds_chaveacesso", ChaveDe("33", "2024-04", "12.345.678/0001-95", "55", 1, 7), nfeCerta, nfe,
       daNfe + "tem a chave de acesso " + ChaveDe("33", "2024-04", "12.345.678/0001-95", "55", 1, 7) +
           ", em que a UF do emitente é 33, e o documento tem 35."},
      {"nota_entrada", "nen_ds_chave", modelo77, notaCerta, nota,
       daNota + "tem a chave de acesso " + modelo77 + ", em que o modelo é 77, e o documento tem 55."},
      {"cte", "cte_ds_chave", "", cteCerta, cte, doCte + "não tem a chave de acesso"},
  };
  for (const auto& c : casos) {
    const std::string onde = c.tabela == "nfe"            ? " WHERE nfe_cd_nfe = "
                             : c.tabela == "nota_entrada" ? " WHERE nen_cd_nota_entrada = "
                                                          : " WHERE cte_cd_cte = ";
    Owner("UPDATE public." + c.tabela + " SET " + c.coluna + " = '" + c.chave + "'" + onde + c.documento);
    const auto r = Get(PedidoSped(4, 2024, 1, "0", 1), sessao_);
    EXPECT_EQ(r.status, 422) << c.esperado;
    EXPECT_NE(r.erro.find(c.esperado), std::string::npos) << r.erro;
    Owner("UPDATE public." + c.tabela + " SET " + c.coluna + " = '" + c.certa + "'" + onde + c.documento);
  }
}

// D100's IND_FRT (field 17) of the CT-e the company issued, by the Guia Prático's table ("0 -
// Contratação do frete por conta do Remetente (CIF); 1 - ... do Destinatário (FOB); 2 - ... de
// Terceiros") from each CT-e's own taker: the sender (toma 0), the recipient (3), another (4).
TEST_F(SpedFiscal, EachCTeIssuedCarriesTheFreightIndicatorOfItsTaker) {
  Empresa();
  Contador();
  mes_ = "2024-04";
  for (const auto& [numero, toma] : {std::pair{5, 0}, std::pair{6, 3}, std::pair{7, 4}}) {
    const std::string cte = Owner(
        "INSERT INTO public.cte (cte_cd_empresa, cte_fl_ambiente, cte_cd_mod, cte_cd_serie, cte_cd_nct, cte_dt_dhemi, "
        "cte_cd_cfop, cte_vl_vtprest, cte_cd_toma) VALUES (" + e_ + ", 1, 57, 1, " + std::to_string(numero) +
        ", '2024-04-15 09:00', " + Cfop("5353") + ", 1000, " + std::to_string(toma) + ") RETURNING cte_cd_cte");
    Owner("UPDATE public.cte SET cte_ds_chave = '" + ChaveDaEmpresa("57", numero) + "', cte_fl_status = 'A' WHERE "
          "cte_cd_cte = " + cte);
  }
  const auto r = Get(PedidoSped(4, 2024, 1, "0", 1), sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  const Arquivo a = LeSped(r.corpo);
  EXPECT_EQ(CampoDe(a, "D100", 16, 0), "0") << "the sender took CT-e 5";
  EXPECT_EQ(CampoDe(a, "D100", 16, 1), "1") << "the recipient took CT-e 6";
  EXPECT_EQ(CampoDe(a, "D100", 16, 2), "2") << "another took CT-e 7";
}

// Every CT-e the company took goes to D100 ("todos os contribuintes adquirentes"), by the Guia Prático's
// D100 (25 fields): IND_OPER 0 (aquisição), IND_EMIT 1 (terceiros), the carrier as COD_PART (and in 0150),
// its key, DT_DOC the issue and DT_A_P the entry, VL_DOC, IND_FRT by the freight's nature (0 a sale's, on
// the sender; 1 a purchase's, on the recipient), VL_SERV and its ICMS; with D190 (CST 000, CFOP 1353,
// the rate, VL_OPR, base and ICMS) and its ICMS of 12,00 in E110's VL_TOT_CREDITOS (field 06).
TEST_F(SpedFiscal, EveryCTeTakenGoesToD100WithItsAnalyticLinesAndCredit) {
  Empresa();
  Contador();
  const std::string carrier = Pessoa("55.555.555/0001-91", "PR", 4106902);
  mes_ = "2024-04";
  CteTomado(321, "14", carrier, 200, 0);
  const std::string comIcms = CteTomado(322, "15", carrier, 100, 2);
  Owner("UPDATE public.nfsentrada SET nse_vl_bcicms = 100, nse_vl_icms = 12 WHERE nse_cd_nes = " + comIcms);
  Owner("UPDATE public.nfsentrada_item SET nsi_vl_bcicms = 100, nsi_vl_aliquotaicms = 12, nsi_vl_icms = 12, "
        "nsi_cd_csticms = " + Cst("00") + ", nsi_cd_cstorigem = 1 WHERE nsi_cd_nse = " + comIcms);
  const auto r = Get(PedidoSped(4, 2024, 1, "0", 1), sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  const Arquivo a = LeSped(r.corpo);
  using L = std::vector<std::vector<std::string>>;
  const std::string k1 = ChaveDoFornecedor(carrier, 321, "57"), k2 = ChaveDoFornecedor(carrier, 322, "57");
  EXPECT_EQ(a.De("D100"), (L{{"D100", "0", "1", carrier, "57", "00", "1", "", "321", k1, "14042024", "14042024", "0", "",
                              "200", "0", "0", "200", "0", "0", "0", "", "", "", ""},
                             {"D100", "0", "1", carrier, "57", "00", "1", "", "322", k2, "15042024", "15042024", "0", "",
                              "100", "0", "1", "100", "100", "12", "0", "", "", "", ""}}));
  EXPECT_EQ(a.De("D190"), (L{{"D190", "000", "1353", "0", "200", "0", "0", "0", ""},
                             {"D190", "000", "1353", "12", "100", "100", "12", "0", ""}}));
  EXPECT_EQ(CampoDe(a, "E110", 5), "12") << "VL_TOT_CREDITOS";
  bool naLista = false;
  for (const auto& l : a.De("0150")) naLista = naLista || l.at(1) == carrier;
  EXPECT_TRUE(naLista) << "the carrier in 0150";
}

// The registers of an EFD file and their counts, as its lines hold them; false where block 9's 9900
// lines do not count them, or 9999 the lines (the Guia Prático's block 9, in both EFD files).
std::map<std::string, int> RegistrosConferidos(const std::string& corpo, bool& confere) {
  std::map<std::string, int> contados, declarados;
  std::istringstream in(corpo);
  int linhas = 0;
  std::string total;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.size() < 6 || l[0] != '|') continue;
    ++linhas;
    const std::string reg = l.substr(1, 4);
    ++contados[reg];
    std::vector<std::string> f;
    for (std::size_t i = 1, j; (j = l.find('|', i)) != std::string::npos; i = j + 1) f.push_back(l.substr(i, j - i));
    if (reg == "9900" && f.size() >= 3) declarados[f[1]] = std::stoi(f[2]);
    if (reg == "9999" && f.size() >= 2) total = f[1];
  }
  confere = contados == declarados && total == std::to_string(linhas);
  return contados;
}

// A month of every document kind of blocks C and D the company keeps (own NF-e in force, cancelled
// and denied, a received NF-e, NFC-e in force and cancelled, CF-e SAT in force and cancelled, CT-e and
// CT-e OS issued, CT-e taken) through the three files. Each file is answered, block 9 counts its
// registers, and each register the layouts require of these documents is there: SPED Fiscal (Guia
// Prático da EFD ICMS/IPI) 0000, 0001, 0005, 0100, 0150, 0190, 0200, C100 with C170 of the received
// note and C190, C860/C890 (São Paulo's CF-e summary), D100 with D190 of each CT-e issued and taken, E100,
// E110, G110, 9900, 9999; EFD-Contribuições 0000, 0110, 0140, 0150, C010, C100, C170, C175, D010, D100
// with D101/D105, D200 with D201/D205, M200, M600, 9999; Sintegra (Convênio 57/95) 10, 11, 50, 54, 70,
// 75 and 90.
TEST_F(SpedFiscal, AMonthOfEveryDocumentKindOfBlocksCAndDGoesThroughTheThreeFiles) {
  const MesCompleto m = Completo();
  Owner("UPDATE public.empresa SET emp_cd_tipoimposto = 2 WHERE emp_cd_empresa = " + e_);
  const std::string cliente = Pessoa("22.222.222/0001-91", "SP", 3550308);
  const std::string produto = Produto(11, "BOLO");
  NFe(12, "07", cliente, {{produto, std::stoi(Cfop("5102")), 1, 100, 18}}, "C");
  NFe(13, "07", cliente, {{produto, std::stoi(Cfop("5102")), 1, 100, 18}}, "D");
  NFCe(5, "08", {{produto, std::stoi(Cfop("5102")), 1, 30, 18}});
  const std::string nfceCancelada = NFCe(6, "08", {{produto, std::stoi(Cfop("5102")), 1, 30, 18}});
  Owner("UPDATE public.nfce SET nfc_fl_status = 'C' WHERE nfc_cd_nfce = " + nfceCancelada);
  NotaEntrada(901, "09", m.clienteMg, {{produto, std::stoi(Cfop("2102")), 2, 50, 12}});
  CteEmitido(5, "15", cliente, 1000);
  CteOsEmitido(8, "16", cliente, 500);

  const auto [fiscal, contribuicoes, sintegra] = OsTres();
  ASSERT_EQ(fiscal.status, 200) << fiscal.erro;
  ASSERT_EQ(contribuicoes.status, 200) << contribuicoes.erro;
  ASSERT_EQ(sintegra.status, 200) << sintegra.erro;
  LeSped(fiscal.corpo);  // read by the Guia's register tables: levels, parents, fields
  const auto faltam = [](const std::map<std::string, int>& ha, const std::vector<std::string>& exigidos) {
    std::vector<std::string> f;
    for (const auto& r : exigidos)
      if (!ha.count(r)) f.push_back(r);
    return f;
  };
  bool confere = false;
  const auto sped = RegistrosConferidos(fiscal.corpo, confere);
  EXPECT_TRUE(confere) << "SPED Fiscal's block 9";
  EXPECT_EQ(faltam(sped, {"0000", "0001", "0005", "0100", "0150", "0190", "0200", "C100", "C170", "C190", "C860", "C890",
                          "D100", "D190", "E100", "E110", "G110", "9900", "9999"}),
            std::vector<std::string>{});
  // Every document has its C100 or D100: NF-e 10, 11, 12 and 13, the NFC-e 5 and 6, the notes received
  // (900 of January is not this month's) 901; the CT-e 5, the CT-e OS 8 and the CT-e taken 321 and 322.
  EXPECT_EQ(sped.at("C100"), 7);
  EXPECT_EQ(sped.at("D100"), 4);
  const auto contrib = RegistrosConferidos(contribuicoes.corpo, confere);
  EXPECT_TRUE(confere) << "EFD-Contribuições' block 9";
  EXPECT_EQ(faltam(contrib, {"0000", "0110", "0140", "0150", "C010", "C100", "C170", "C175", "D010", "D100", "D101",
                             "D105", "D200", "D201", "D205", "M200", "M600", "9999"}),
            std::vector<std::string>{});
  std::set<std::string> registros;
  std::istringstream in(sintegra.corpo);
  for (std::string l; std::getline(in, l);)
    if (l.size() >= 2) registros.insert(l.substr(0, 2));
  for (const char* r : {"10", "11", "50", "54", "70", "75", "90"}) EXPECT_TRUE(registros.count(r)) << "Sintegra " << r;

  // Where the state takes the CF-e one by one (Rio de Janeiro), C800 field 11 (CHV_CFE) carries the key of
  // each, the cancelled one's too (the Guia's exception for COD_SIT 02 keeps it): one without is refused.
  MudaDeEstado(3304557, "12345674");
  Owner("UPDATE public.sat SET sat_ds_chaveacesso = '' WHERE sat_cd_empresa = " + e_ + " AND sat_cd_numero = 124");
  const auto semChave = Get(PedidoSped(3, 2024, 1, "0", 1), sessao_);
  EXPECT_EQ(semChave.status, 422);
  EXPECT_NE(semChave.erro.find("o documento CF-e SAT modelo 59 série 900000102 nº 124 de 12/03/2024 (registro C800, "
                               "campo CHV_CFE) não tem a chave de acesso"),
            std::string::npos)
      << semChave.erro;
}

// A document whose key the month holds and the written file lacks is named before the file goes: a
// key is a field of its own, 44 digits between pipes, not a part of another field.
TEST(EscritaDasChaves, ADocumentTheFileLeftOutIsNamed) {
  const std::string k = "35240312345678000195570010000000051200000051";
  const std::map<std::string, std::string> chaves{{k, "o documento CT-e modelo 57 série 1 nº 5 (registro D100, campo CHV_CTE)"}};
  EXPECT_NO_THROW(qvserver::verificacao::Escritas(chaves, "|0000|x|\r\n|D100|1|0||57|00|1||5|" + k + "|15032024|\r\n"));
  // Left out, and inside a longer field of digits.
  for (const std::string arquivo : {std::string("|0000|x|\r\n|D001|1|\r\n"), "|C100|1|0||55|00|1|5|" + k + "9|\r\n"}) {
    try {
      qvserver::verificacao::Escritas(chaves, arquivo);
      ADD_FAILURE() << arquivo;
    } catch (const qvserver::GenerationRefused& e) {
      EXPECT_EQ(std::string(e.what()), "Nenhum arquivo foi gerado: o documento CT-e modelo 57 série 1 nº 5 (registro D100, "
                                       "campo CHV_CTE) é do período e não foi escrito no arquivo (chave de acesso " + k + ").");
    }
  }
}

// One rule for every document of a key's model in both EFD files, as the Guia Prático da EFD ICMS/IPI
// and the EFD-Contribuições layout fill C100 field 09 (CHV_NFE: "obrigatório ... NF-e de emissão própria
// ou de terceiros"; exceptions 1 and 2, cancelled and denied documents, keep REG, IND_OPER, IND_EMIT,
// COD_MOD, COD_SIT, SER, NUM_DOC and CHV_NFE) and D100 field 10 (CHV_CTE, the CT-e taken): a cancelled or
// denied NF-e of its own, a cancelled NFC-e, a received note and a CT-e taken without a key are refused,
// and a CT-e taken's key is conferred with it (check digit, number) as a received note's (its month).
TEST_F(SpedFiscal, EveryDocumentOfAKeysModelCarriesItsConferredKeyInBothEfdFiles) {
  Empresa();
  Contador();
  Owner("UPDATE public.empresa SET emp_cd_tipoimposto = 2 WHERE emp_cd_empresa = " + e_);
  const std::string cliente = Pessoa("22.222.222/0001-91", "SP", 3550308);
  const std::string fornecedor = Pessoa("33.333.333/0001-91", "MG", 3106200);
  const std::string carrier = Pessoa("55.555.555/0001-91", "PR", 4106902);
  const std::string pao = Produto(10, "PAO");
  mes_ = "2024-04";
  NFe(7, "05", cliente, {{pao, 243, 1, 1000, 18}});
  const std::string cancelada = NFe(8, "05", cliente, {{pao, 243, 1, 1000, 18}}, "C");
  const std::string denegada = NFe(9, "05", cliente, {{pao, 243, 1, 1000, 18}}, "D");
  const std::string nfce = NFCe(3, "08", {{pao, std::stoi(Cfop("5102")), 1, 100, 18}});
  Owner("UPDATE public.nfce SET nfc_fl_status = 'C' WHERE nfc_cd_nfce = " + nfce);
  const std::string nota = NotaEntrada(900, "06", fornecedor, {{pao, std::stoi(Cfop("2102")), 1, 100, 12}});
  const std::string tomado = CteTomado(321, "14", carrier, 200, 2);
  const std::string contribuicoes = "Spedcontribuicoes/" + e_ + "/4/2024/1/" + std::to_string(usuario_) + "/7";
  const std::string fiscal = PedidoSped(4, 2024, 1, "0", 1);
  const auto ambos = [&] {
    const auto a = Get(fiscal, sessao_), b = Get(contribuicoes, sessao_);
    Owner("DELETE FROM public.spedcontribuicoes WHERE spc_cd_empresa = " + e_);
    return std::pair{a, b};
  };
  {
    const auto [f, c] = ambos();
    ASSERT_EQ(f.status, 200) << f.erro;
    ASSERT_EQ(c.status, 200) << c.erro;
  }
  const std::string certaDoTomado = ChaveDoFornecedor(carrier, 321, "57");
  std::string digitoErrado = certaDoTomado;
  digitoErrado.back() = digitoErrado.back() == '9' ? '0' : static_cast<char>(digitoErrado.back() + 1);
  const std::string numeroErrado = ChaveDoFornecedor(carrier, 322, "57");
  mes_ = "2024-03";
  const std::string mesErrado = ChaveDoFornecedor(fornecedor, 900);
  mes_ = "2024-04";
  const std::string semChave = "não tem a chave de acesso";
  const struct {
    std::string tabela, chaveColuna, codigoColuna, documento, chave, esperado;
    bool naFiscal, naContribuicoes;
  } casos[] = {
      {"nfe", "nfe_ds_chaveacesso", "nfe_cd_nfe", cancelada, "",
       "o documento NF-e modelo 55 série 1 nº 8 de 05/04/2024 (registro C100, campo CHV_NFE) " + semChave, true, true},
      {"nfe", "nfe_ds_chaveacesso", "nfe_cd_nfe", denegada, "",
       "o documento NF-e modelo 55 série 1 nº 9 de 05/04/2024 (registro C100, campo CHV_NFE) " + semChave, true, true},
      {"nfce", "nfc_ds_chaveacesso", "nfc_cd_nfce", nfce, "",
       "o documento NFC-e modelo 65 série 1 nº 3 de 08/04/2024 (registro C100, campo CHV_NFE) " + semChave, true, true},
      {"nota_entrada", "nen_ds_chave", "nen_cd_nota_entrada", nota, "",
       "o documento nota de entrada modelo 55 série 1 nº 900 de 06/04/2024 (registro C100, campo CHV_NFE) " + semChave,
       true, true},
      {"nota_entrada", "nen_ds_chave", "nen_cd_nota_entrada", nota, mesErrado,
       "o documento nota de entrada modelo 55 série 1 nº 900 de 06/04/2024 (registro C100, campo CHV_NFE) tem a chave "
       "de acesso " + mesErrado + ", em que o ano e mês de emissão é 2403, e o documento tem 2404.",
       true, true},
      {"nfsentrada", "nse_ds_chave", "nse_cd_nes", tomado, "",
       "o documento CT-e tomado modelo 57 série 1 nº 321 de 14/04/2024 (registro D100, campo CHV_CTE) " + semChave,
       true, true},
      {"nfsentrada", "nse_ds_chave", "nse_cd_nes", tomado, digitoErrado,
       "o documento CT-e tomado modelo 57 série 1 nº 321 de 14/04/2024 (registro D100, campo CHV_CTE) tem a chave de "
       "acesso " + digitoErrado + ", que não confere com o seu dígito.",
       true, true},
      {"nfsentrada", "nse_ds_chave", "nse_cd_nes", tomado, numeroErrado,
       "o documento CT-e tomado modelo 57 série 1 nº 321 de 14/04/2024 (registro D100, campo CHV_CTE) tem a chave de "
       "acesso " + numeroErrado + ", em que o número é 000000322, e o documento tem 000000321.",
       true, true},
  };
  for (const auto& c : casos) {
    const std::string onde = " WHERE " + c.codigoColuna + " = " + c.documento;
    const std::string antes = Owner("SELECT " + c.chaveColuna + " FROM public." + c.tabela + onde);
    Owner("UPDATE public." + c.tabela + " SET " + c.chaveColuna + " = '" + c.chave + "'" + onde);
    const auto [f, k] = ambos();
    if (c.naFiscal) {
      EXPECT_EQ(f.status, 422) << "SPED Fiscal: " << c.esperado;
      EXPECT_NE(f.erro.find(c.esperado), std::string::npos) << f.erro;
    }
    if (c.naContribuicoes) {
      EXPECT_EQ(k.status, 422) << "EFD-Contribuições: " << c.esperado;
      EXPECT_NE(k.erro.find(c.esperado), std::string::npos) << k.erro;
    }
    Owner("UPDATE public." + c.tabela + " SET " + c.chaveColuna + " = '" + antes + "'" + onde);
  }
}

// A third party's key names its issuer's state in its first two digits (the IBGE's code, cUF, of the
// NF-e and CT-e manuals' key layout), conferred as an own document's is: a CT-e taken from a carrier of
// Paraná (41) and an NF-e received from a supplier of Minas Gerais (31) whose keys say São Paulo (35) are
// refused in the three files, naming the document, before any file is written.
TEST_F(SpedFiscal, AThirdPartysKeyIsConferredWithItsIssuersState) {
  Empresa();
  Contador();
  Owner("UPDATE public.empresa SET emp_cd_tipoimposto = 2 WHERE emp_cd_empresa = " + e_);
  const std::string fornecedor = Pessoa("33.333.333/0001-91", "MG", 3106200);
  const std::string carrier = Pessoa("55.555.555/0001-91", "PR", 4106902);
  const std::string pao = Produto(10, "PAO");
  mes_ = "2024-03";
  const std::string nota = NotaEntrada(900, "06", fornecedor, {{pao, std::stoi(Cfop("2102")), 1, 100, 12}});
  const std::string tomado = CteTomado(321, "14", carrier, 200, 2);
  const struct {
    std::string tabela, chaveColuna, codigoColuna, documento, chave, registroEfd, campoEfd, nome, uf;
  } casos[] = {
      {"nfsentrada", "nse_ds_chave", "nse_cd_nes", tomado, ChaveDe("35", mes_, "55.555.555/0001-91", "57", 1, 321), "D100",
       "CHV_CTE", "CT-e tomado modelo 57 série 1 nº 321 de 14/03/2024", "41"},
      {"nota_entrada", "nen_ds_chave", "nen_cd_nota_entrada", nota, ChaveDe("35", mes_, "33.333.333/0001-91", "55", 1, 900),
       "C100", "CHV_NFE", "nota de entrada modelo 55 série 1 nº 900 de 06/03/2024", "31"},
  };
  const std::string contribuicoes = "Spedcontribuicoes/" + e_ + "/3/2024/1/" + std::to_string(usuario_) + "/7";
  for (const auto& c : casos) {
    const std::string onde = " WHERE " + c.codigoColuna + " = " + c.documento;
    const std::string antes = Owner("SELECT " + c.chaveColuna + " FROM public." + c.tabela + onde);
    Owner("UPDATE public." + c.tabela + " SET " + c.chaveColuna + " = '" + c.chave + "'" + onde);
    const std::string porque = "tem a chave de acesso " + c.chave + ", em que a UF do emitente é 35, e o documento tem " +
                               c.uf + ".";
    for (const auto& [arquivo, registro] :
         {std::pair{PedidoSped(3, 2024, 1, "0", 1), c.registroEfd + ", campo " + c.campoEfd},
          std::pair{contribuicoes, c.registroEfd + ", campo " + c.campoEfd},
          std::pair{Sintegra(1, "0"), std::string(c.registroEfd == "D100" ? "70" : "50") + ", campo CHV"}}) {
      const auto r = Get(arquivo, sessao_);
      EXPECT_EQ(r.status, 422) << arquivo;
      EXPECT_NE(r.erro.find("o documento " + c.nome + " (registro " + registro + ") " + porque), std::string::npos)
          << arquivo << ": " << r.erro;
    }
    Owner("UPDATE public." + c.tabela + " SET " + c.chaveColuna + " = '" + antes + "'" + onde);
  }
  EXPECT_EQ(Get(PedidoSped(3, 2024, 1, "0", 1), sessao_).status, 200) << "each key as its issuer's state gives it";
  Owner("DELETE FROM public.spedcontribuicoes WHERE spc_cd_empresa = " + e_);
}

// A taken service note of a model identified by its key (a CT-e OS, model 67), which the Sintegra writes
// in no record, still has its key conferred with its issuer's state (the key's first two digits, the
// IBGE code of the carrier's state, PR 41); where two keys fail, the refusal names the first by issue
// date, and the other once the first is put right.
TEST_F(SpedFiscal, TheSintegraConfersTheKeyOfATakenCteOsAndNamesTheFirstKeyThatFails) {
  Empresa();
  Contador();
  const std::string fornecedor = Pessoa("33.333.333/0001-91", "MG", 3106200);
  const std::string carrier = Pessoa("55.555.555/0001-91", "PR", 4106902);
  const std::string pao = Produto(10, "PAO");
  mes_ = "2024-03";
  const std::string nota = NotaEntrada(900, "06", fornecedor, {{pao, std::stoi(Cfop("2102")), 1, 100, 12}});
  const std::string os = CteTomado(321, "14", carrier, 200, 2);
  const std::string chaveDaNota = Owner("SELECT nen_ds_chave FROM public.nota_entrada WHERE nen_cd_nota_entrada = " + nota);
  const std::string chaveOs = ChaveDe("35", mes_, "55.555.555/0001-91", "67", 1, 321);
  const std::string chaveDaNotaErrada = ChaveDe("35", mes_, "33.333.333/0001-91", "55", 1, 900);
  Owner("UPDATE public.nfsentrada SET nse_cd_modelo = 67, nse_ds_chave = '" + chaveOs + "' WHERE nse_cd_nes = " + os);
  Owner("UPDATE public.nota_entrada SET nen_ds_chave = '" + chaveDaNotaErrada + "' WHERE nen_cd_nota_entrada = " + nota);
  auto r = Get(Sintegra(1, "0"), sessao_);
  EXPECT_EQ(r.status, 422);
  EXPECT_NE(r.erro.find("o documento nota de entrada modelo 55 série 1 nº 900 de 06/03/2024 (registro 50, campo CHV) "
                        "tem a chave de acesso " + chaveDaNotaErrada + ", em que a UF do emitente é 35, e o documento "
                        "tem 31."),
            std::string::npos)
      << r.erro;
  Owner("UPDATE public.nota_entrada SET nen_ds_chave = '" + chaveDaNota + "' WHERE nen_cd_nota_entrada = " + nota);
  r = Get(Sintegra(1, "0"), sessao_);
  EXPECT_EQ(r.status, 422);
  EXPECT_NE(r.erro.find("o documento CT-e OS tomado modelo 67 série 1 nº 321 de 14/03/2024 (registro 70, campo CHV) "
                        "tem a chave de acesso " + chaveOs + ", em que a UF do emitente é 35, e o documento tem 41."),
            std::string::npos)
      << r.erro;
  Owner("UPDATE public.nfsentrada SET nse_ds_chave = '" + ChaveDe("41", mes_, "55.555.555/0001-91", "67", 1, 321) +
        "' WHERE nse_cd_nes = " + os);
  r = Get(Sintegra(1, "0"), sessao_);
  EXPECT_EQ(r.status, 200) << r.erro;
  EXPECT_EQ(r.corpo.find("\r\n70"), std::string::npos) << "a CT-e OS has no record of the manual";
}

// The Guia Prático da EFD-Contribuições keeps the CF-e SAT per equipment and day: C860 (COD_MOD 59,
// NR_SAT, DT_DOC, DOC_INI and DOC_FIM, the cancelled 124 within the range), under it the revenue of the
// CF-e in force summed by CFOP, situation and rate in C870 (REG, COD_ITEM, CFOP, VL_ITEM, VL_DESC,
// CST_PIS, VL_BC_PIS, ALIQ_PIS, VL_PIS, CST_COFINS, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS, COD_CTA: CST 01
// at 1,65 % and 7,6 %; CST 06, rate zero) and C880 (by quantity: CST 03, 10 units at 0,10 and 0,50).
// C800 and its C810 are not for the PVA's bookkeeping ("não disponível para escrituração no PVA"), so the
// file has none. Their revenue enters block M as the notes' does: M210's VL_REC_BRT at the basic rate,
// the CST 06 revenue in M400/M410 (NAT_REC 999, the table's other revenue).
TEST_F(SpedFiscal, TheEfdContribuicoesCarriesTheMonthsCfeSat) {
  Empresa();
  Contador();
  Owner("UPDATE public.empresa SET emp_cd_tipoimposto = 2 WHERE emp_cd_empresa = " + e_);
  mes_ = "2024-03";
  Cfe(123, "12", "A",
      {{"5102", "000", 18, 100, 18, "01"}, {"5102", "040", 0, 50, 0, "06"}, {"5405", "060", 0, 20, 0, "03", 10, 0.1}});
  Cfe(124, "12", "C", {{"5102", "000", 18, 10, 1.80, "01"}});
  const auto r = Get("Spedcontribuicoes/" + e_ + "/3/2024/1/" + std::to_string(usuario_) + "/7", sessao_);
  Owner("DELETE FROM public.spedcontribuicoes WHERE spc_cd_empresa = " + e_);
  ASSERT_EQ(r.status, 200) << r.erro;
  const Arquivo a = LeContribuicoes(r.corpo);
  using L = std::vector<std::vector<std::string>>;
  EXPECT_EQ(a.De("C860"), (L{{"C860", "59", kSat, "12032024", "123", "124"}}));
  EXPECT_EQ(a.De("C870"), (L{{"C870", "", "5102", "100", "", "01", "100", "1,65", "1,65", "01", "100", "7,6", "7,6", ""},
                              {"C870", "", "5102", "50", "", "06", "0", "0", "0", "06", "0", "0", "0", ""}}));
  EXPECT_EQ(a.De("C880"), (L{{"C880", "", "5405", "20", "", "03", "10", "0,1", "1", "03", "10", "0,5", "5", ""}}));
  for (const char* reg : {"C800", "C810", "C820"}) EXPECT_TRUE(a.De(reg).empty()) << reg;
  ASSERT_EQ(a.De("M210").size(), 1u);
  EXPECT_EQ(a.De("M210")[0].at(1) + " " + a.De("M210")[0].at(2), "01 100") << "COD_CONT and VL_REC_BRT";
  EXPECT_EQ(a.De("M400"), (L{{"M400", "06", "50", "", ""}}));
  EXPECT_EQ(a.De("M410"), (L{{"M410", "999", "50", "", ""}}));
}

// ---- where each model goes, by the Guias Práticos and the Sintegra manual (not the program's tables) ----
// A document found in a file: a line of its register whose fields (numbered as the guide numbers them, 01
// being REG; for the Sintegra, the manual's first column and width) hold what identifies it, and the line
// after it one of the registers the guide hangs under it (none where the register stands alone).
struct Onde {
  std::string registro;
  std::vector<std::pair<int, std::string>> campos;  // field number (or first column), value
  std::vector<std::string> filhos;                  // the registers one of which follows it
};
struct NoArquivo {
  std::string nome;
  std::optional<Onde> fiscal, contribuicoes, sintegra;  // none: the file has no register for its model
};

// The EFD line of `o` (fields from 01, REG) and the register after it, or "" when none is found.
std::string AchaEfd(const std::vector<std::string>& linhas, const Onde& o) {
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    std::vector<std::string> f;
    for (std::size_t p = 1, q; p < linhas[i].size(); p = q + 1) {
      q = linhas[i].find('|', p);
      if (q == std::string::npos) break;
      f.push_back(linhas[i].substr(p, q - p));
    }
    if (f.empty() || f[0] != o.registro) continue;
    bool igual = true;
    for (const auto& [n, v] : o.campos) igual = igual && static_cast<std::size_t>(n) <= f.size() && f[n - 1] == v;
    if (!igual) continue;
    if (o.filhos.empty()) return o.registro;
    const std::string seguinte = i + 1 < linhas.size() ? linhas[i + 1].substr(1, 4) : "";
    return std::find(o.filhos.begin(), o.filhos.end(), seguinte) != o.filhos.end() ? o.registro + ">" + seguinte : "";
  }
  return "";
}
// The Sintegra line of `o` (columns from 1, by the manual; a field's value as wide as it is).
std::string AchaSintegra(const std::vector<std::string>& linhas, const Onde& o, const std::vector<int>& larguras) {
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    if (linhas[i].substr(0, 2) != o.registro) continue;
    bool igual = true;
    for (std::size_t k = 0; k < o.campos.size(); ++k)
      igual = igual && linhas[i].substr(static_cast<std::size_t>(o.campos[k].first - 1),
                                        static_cast<std::size_t>(larguras[k])) == o.campos[k].second;
    if (igual) return o.registro;
  }
  return "";
}
std::vector<std::string> LinhasDe(const std::string& corpo) {
  std::vector<std::string> l;
  for (std::size_t i = 0, f; (f = corpo.find("\r\n", i)) != std::string::npos; i = f + 2) l.push_back(corpo.substr(i, f - i));
  return l;
}

// A month of one document of every model the program issues or takes, in the three files: the NF-e it
// issued, the NFC-e, the CF-e SAT, the CT-e and the CT-e OS it issued, the NFS-e it issued, the NF-e it
// received, the CT-e it took and the service it took. Each is found in the register its guide gives its
// model (EFD ICMS/IPI: C100 with C190 or C170, C860 for São Paulo's CF-e, D100 with D190; EFD-Contribuições:
// C100 with C170 or C175, C860 with C870, D100 with D101, D200 with D201, A100 with A170; Sintegra: 50 and
// 70), by the fields that identify it there; the models a file's publication has no register for are in
// none of its lines (the services in the ICMS files; the NFC-e, CF-e and CT-e OS in the Sintegra, whose
// manual lists none of them). Then the three files read back by the layouts' checker, with its counts.
TEST_F(SpedFiscal, AMonthOfEveryModelIsFoundInItsRegistersOfTheThreeFiles) {
  Empresa();
  Contador();
  Owner("UPDATE public.empresa SET emp_cd_tipoimposto = 2 WHERE emp_cd_empresa = " + e_);
  mes_ = "2024-03";
  const std::string cliente = Pessoa("22.222.222/0001-91", "SP", 3550308);
  const std::string fornecedor = Pessoa("33.333.333/0001-91", "MG", 3106200);
  const std::string carrier = Pessoa("55.555.555/0001-91", "PR", 4106902);
  const std::string pao = Produto(10, "PAO");
  const int venda = std::stoi(Cfop("5102"));
  NFe(41, "04", cliente, {{pao, venda, 2, 100, 18}});
  NFCe(42, "05", {{pao, venda, 1, 30, 18}});
  Cfe(43, "06", "A", {{"5102", "000", 18, 20, 3.6, "01"}});
  CteEmitido(44, "07", cliente, 300);
  CteOsEmitido(45, "08", cliente, 500);
  const std::string nfse = Owner(
      "INSERT INTO public.nfs (nfs_cd_empresa, nfs_fl_ambiente, nfs_cd_numero, nfs_cd_serie, nfs_ds_numero_nfs, "
      "nfs_cd_situacao, nfs_dt_emissao, nfs_cd_tomador, nfs_vl_servico, nfs_vl_iss) VALUES (" + e_ + ", 1, 46, '1', '46', 0, "
      "'2024-03-09', " + cliente + ", 400, 20) RETURNING nfs_cd_nota_fiscal_servico");
  Owner("INSERT INTO public.nfs_item (nsi_cd_nota_fiscal_servico, nsi_cd_controle, nsi_vl_servico) VALUES (" + nfse +
        ", 1, 400)");
  Owner("UPDATE public.nfs SET nfs_cd_situacao = 2 WHERE nfs_cd_nota_fiscal_servico = " + nfse);
  NotaEntrada(47, "10", fornecedor, {{pao, std::stoi(Cfop("2102")), 5, 50, 12}});
  CteTomado(48, "11", carrier, 200, 2);
  const std::string tomada = Owner(
      "INSERT INTO public.nfsentrada (nse_cd_empresa, nse_cd_modelo, nse_ds_serie, nse_ds_numero, nse_dt_emissao, "
      "nse_dt_entrada, nse_cd_codfornecedor, nse_vl_servico, nse_vl_servico_liquido, nse_vl_iss) VALUES (" + e_ +
      ", 0, 'A', '49', '2024-03-12', '2024-03-12', " + fornecedor + ", 150, 150, 7.5) RETURNING nse_cd_nes");
  Owner("INSERT INTO public.nfsentrada_item (nsi_cd_nse, nsi_cd_controle, nsi_ds_descricao, nsi_vl_valorbruto) VALUES (" +
        tomada + ", 1, 'SUPORTE', 150)");

  const auto [fiscal, contribuicoes, sintegra] = OsTres();
  ASSERT_EQ(fiscal.status, 200) << fiscal.erro;
  ASSERT_EQ(contribuicoes.status, 200) << contribuicoes.erro;
  ASSERT_EQ(sintegra.status, 200) << sintegra.erro;

  // The Sintegra's identifying fields, by the manual's columns: 50 and 70 have the model at 41 (2), the
  // series at 43 (3 in 50, 1 in 70) and the number at 46 (6).
  const std::vector<int> larguras50 = {2, 3, 6}, larguras70 = {2, 1, 6};
  const auto nota = [](const char* emit, const char* mod, const std::string& ser, const char* num,
                       std::vector<std::string> filhos, std::vector<std::pair<int, std::string>> mais = {}) {
    Onde o{"C100", {{3, emit}, {5, mod}, {7, ser}, {8, num}}, std::move(filhos)};
    o.campos.insert(o.campos.end(), mais.begin(), mais.end());
    return o;
  };
  const auto transporte = [](const char* emit, const char* mod, const char* num, std::vector<std::string> filhos) {
    return Onde{"D100", {{3, emit}, {5, mod}, {7, "1"}, {9, num}}, std::move(filhos)};
  };
  const std::vector<NoArquivo> documentos = {
      {"NF-e 41", nota("0", "55", "1", "41", {"C190"}), nota("0", "55", "1", "41", {"C170"}),
       Onde{"50", {{41, "55"}, {43, "1  "}, {46, "000041"}}, {}}},
      {"NFC-e 42", nota("0", "65", "1", "42", {"C190"}), nota("0", "65", "1", "42", {"C175"}), std::nullopt},
      {"CF-e 43", Onde{"C860", {{2, "59"}, {3, kSat}, {4, "06032024"}, {5, "43"}, {6, "43"}}, {"C890"}},
       Onde{"C860", {{2, "59"}, {3, kSat}, {4, "06032024"}, {5, "43"}, {6, "43"}}, {"C870", "C880"}}, std::nullopt},
      {"CT-e 44", transporte("0", "57", "44", {"D190"}),
       Onde{"D200", {{2, "57"}, {4, "1"}, {6, "44"}, {7, "44"}}, {"D201"}}, Onde{"70", {{41, "57"}, {43, "1"}, {46, "000044"}}, {}}},
      {"CT-e OS 45", transporte("0", "67", "45", {"D190"}), Onde{"D200", {{2, "67"}, {4, "1"}, {6, "45"}, {7, "45"}}, {"D201"}},
       std::nullopt},
      {"NFS-e 46", std::nullopt, Onde{"A100", {{3, "0"}, {6, "1"}, {8, "46"}}, {"A170"}}, std::nullopt},
      {"nota de entrada 47", nota("1", "55", "1", "47", {"C170"}, {{4, fornecedor}}),
       nota("1", "55", "1", "47", {"C170"}, {{4, fornecedor}}), Onde{"50", {{41, "55"}, {43, "1  "}, {46, "000047"}}, {}}},
      {"CT-e tomado 48", transporte("1", "57", "48", {"D190"}), Onde{"D100", {{3, "1"}, {5, "57"}, {7, "1"}, {9, "48"}}, {"D101"}},
       Onde{"70", {{41, "57"}, {43, "1"}, {46, "000048"}}, {}}},
      {"serviço tomado 49", std::nullopt, Onde{"A100", {{3, "1"}, {4, fornecedor}, {6, "A"}, {8, "49"}}, {"A170"}},
       std::nullopt},
  };
  const auto lf = LinhasDe(fiscal.corpo), lc = LinhasDe(contribuicoes.corpo), ls = LinhasDe(sintegra.corpo);
  for (const NoArquivo& d : documentos) {
    if (d.fiscal) EXPECT_NE(AchaEfd(lf, *d.fiscal), "") << d.nome << " in SPED Fiscal's " << d.fiscal->registro;
    if (d.contribuicoes)
      EXPECT_NE(AchaEfd(lc, *d.contribuicoes), "") << d.nome << " in the EFD-Contribuições' " << d.contribuicoes->registro;
    if (d.sintegra)
      EXPECT_NE(AchaSintegra(ls, *d.sintegra, d.sintegra->registro == "50" ? larguras50 : larguras70), "")
          << d.nome << " in the Sintegra's " << d.sintegra->registro;
  }
  // What a file's publication keeps no register for is in none of its lines: no service in the ICMS/IPI
  // file (no A block, no ISS), no model 65, 59 or 67 in the Sintegra's 50 and 70.
  for (const auto& l : lf) EXPECT_NE(l.substr(0, 2), "|A") << l;
  for (const auto& l : ls)
    if (l.substr(0, 2) == "50" || l.substr(0, 2) == "70")
      for (const char* m : {"65", "59", "67"}) EXPECT_NE(l.substr(40, 2), m) << l;
  std::set<std::string> tipos;
  for (const auto& l : ls) tipos.insert(l.substr(0, 2));
  EXPECT_EQ(tipos, (std::set<std::string>{"10", "11", "50", "54", "70", "75", "90"}));

  // The three files by the layouts' checker (the one description the writers read): every line's register
  // known, each field fitting; and the EFD files by the test's reader of levels, parents and block 9.
  long linhas = 0, campos = 0;
  const std::pair<const qv::text::leiaute::Leiaute*, const std::string*> arquivos[] = {
      {&qv::text::leiaute::EfdIcmsIpi(), &fiscal.corpo},
      {&qv::text::leiaute::EfdContribuicoes(), &contribuicoes.corpo},
      {&qv::text::leiaute::Sintegra(), &sintegra.corpo}};
  for (const auto& [leiaute, corpo] : arquivos) {
    const auto c = qv::text::leiaute::ConfereArquivo(*leiaute, *corpo);
    EXPECT_EQ(c.achados, std::vector<std::string>{}) << leiaute->nome;
    linhas += c.linhas, campos += c.campos;
    std::cout << "[ leiaute ] " << leiaute->nome << ": " << c.linhas << " lines, " << c.porRegistro.size()
              << " registers, " << c.campos << " fields checked, " << c.achados.size() << " findings" << std::endl;
  }
  std::cout << "[ leiautes ] 3 files: " << linhas << " lines, " << campos << " fields checked" << std::endl;
  LeSped(fiscal.corpo);
  LeContribuicoes(contribuicoes.corpo);
}

// A value wider than its field in the layout is refused through the server, naming the register and the
// field, in each file, where the old writers let it run past its size or cut it: the accountant's telephone
// with the country code, 12 digits (0100's FONE takes 11 in both EFD files), and, for the Sintegra, the
// company's postal code typed with a digit too many (11's CEP takes 8), a number the manual does not let
// be abbreviated, where the product's name of 54 characters goes by its first 53 (75's DESCRICAO).
TEST_F(SpedFiscal, AValueWiderThanItsFieldIsRefusedNamingItInEachFile) {
  Empresa();
  Contador();
  Owner("UPDATE public.empresa SET emp_cd_tipoimposto = 2 WHERE emp_cd_empresa = " + e_);
  Owner("UPDATE public.contador SET con_ds_telefone1 = '551144445555' WHERE con_cd_empresa = " + e_);
  mes_ = "2024-03";
  const std::string fornecedor = Pessoa("33.333.333/0001-91", "MG", 3106200);
  const std::string pao = Produto(10, std::string(54, 'P'));
  NotaEntrada(47, "10", fornecedor, {{pao, std::stoi(Cfop("2102")), 5, 50, 12}});
  const std::string fone = "o registro 0100, campo 11 (FONE), tem \"551144445555\", de 12 caracteres, e o campo leva até 11 ";
  // The postal code goes wrong after the EFD files, whose 0005 comes before the 0100.
  const struct {
    std::string antes, caminho, esperado;
  } casos[] = {
      {"", PedidoSped(3, 2024, 1, "0", 1), fone + "no leiaute da EFD ICMS/IPI."},
      {"", "Spedcontribuicoes/" + e_ + "/3/2024/1/" + std::to_string(usuario_) + "/7", fone + "no leiaute da EFD-Contribuições."},
      {"UPDATE public.empresa SET emp_ds_cep = '12345-6789' WHERE emp_cd_empresa = " + e_, Sintegra(1, "0"),
       "o registro 11, campo 6 (CEP), tem \"123456789\", de 9 caracteres, e o campo leva até 8 no leiaute do Sintegra."},
  };
  for (const auto& c : casos) {
    if (!c.antes.empty()) Owner(c.antes);
    const auto r = Get(c.caminho, sessao_);
    EXPECT_EQ(r.status, 422) << c.caminho;
    EXPECT_EQ(r.erro, "Nenhum arquivo foi gerado: " + c.esperado) << c.caminho;
  }
  EXPECT_EQ(Owner("SELECT count(*) FROM public.spedcontribuicoes WHERE spc_cd_empresa = " + e_), "0") << "no history";
}

// A name longer than its Guia's size goes into the EFD by its first characters, accents and all (each
// character whole), where a code or a number that does not fit stops the file: the company's trade name
// takes 80 characters in its record and 60 in 0005's FANTASIA, read back by the guide's table.
TEST_F(SpedFiscal, ANameLongerThanItsFieldGoesIntoTheEfdByItsFirstCharacters) {
  Empresa();
  Contador();
  Owner("UPDATE public.empresa SET emp_ds_fantasia = 'Distribuidora de Materiais de Construção e Ferragens São Bento "
        "do Sul' WHERE emp_cd_empresa = " + e_);
  mes_ = "2024-03";
  const std::string fornecedor = Pessoa("33.333.333/0001-91", "MG", 3106200);
  NotaEntrada(47, "10", fornecedor, {{Produto(10, "PAO"), std::stoi(Cfop("2102")), 5, 50, 12}});
  const auto fiscal = Get(PedidoSped(3, 2024, 1, "0", 1), sessao_);
  ASSERT_EQ(fiscal.status, 200) << fiscal.erro;
  EXPECT_EQ(CampoDe(LeSped(fiscal.corpo), "0005", 1), "Distribuidora de Materiais de Construção e Ferragens São Ben");
}

// A document of a model the file has a register for by its guide, and that the file would not write,
// refuses the file naming it: an electricity bill received (model 06, the Guia's C500) is a document of
// the month for both EFD files, which write no C500, while the Sintegra's 50 takes it.
TEST_F(SpedFiscal, ADocumentTheFileWouldLeaveOutRefusesItNamingIt) {
  Empresa();
  Contador();
  Owner("UPDATE public.empresa SET emp_cd_tipoimposto = 2 WHERE emp_cd_empresa = " + e_);
  mes_ = "2024-03";
  const std::string fornecedor = Pessoa("33.333.333/0001-91", "MG", 3106200);
  const std::string pao = Produto(10, "PAO");
  const std::string nota = NotaEntrada(47, "10", fornecedor, {{pao, std::stoi(Cfop("2102")), 5, 50, 12}});
  Owner("UPDATE public.nota_entrada SET nen_cd_modelo = 6, nen_ds_chave = '' WHERE nen_cd_nota_entrada = " + nota);
  const std::string esperado = "Nenhum arquivo foi gerado: o documento nota de entrada modelo 06 série 1 nº 47 de "
                               "10/03/2024 é do período, e o arquivo não tem registro para o seu modelo (06).";
  for (const std::string& caminho :
       {PedidoSped(3, 2024, 1, "0", 1), "Spedcontribuicoes/" + e_ + "/3/2024/1/" + std::to_string(usuario_) + "/7"}) {
    const auto r = Get(caminho, sessao_);
    EXPECT_EQ(r.status, 422) << caminho;
    EXPECT_EQ(r.erro, esperado) << caminho;
  }
  EXPECT_EQ(Get(Sintegra(1, "0"), sessao_).status, 200);
}

// The Sintegra manual (Convênio ICMS 57/95) takes the electricity, communication and telecommunication
// bills (models 06, 21, 22) in record 50 on entries alone: a telecommunication note the company issued
// goes to the issuer's record 76, which the file does not keep, so it is named and no file goes, where
// the one received stays in 50 (EMITENTE T, model 22 at column 41).
TEST_F(SpedFiscal, TheSintegraWritesTheBillsOfModels06To22InRecord50OnEntriesAlone) {
  Empresa();
  Contador();
  mes_ = "2024-03";
  const std::string cliente = Pessoa("22.222.222/0001-91", "SP", 3550308);
  const std::string fornecedor = Pessoa("33.333.333/0001-91", "MG", 3106200);
  const std::string pao = Produto(10, "PAO");
  const std::string recebida = NotaEntrada(48, "10", fornecedor, {{pao, std::stoi(Cfop("2102")), 5, 50, 12}});
  Owner("UPDATE public.nota_entrada SET nen_cd_modelo = 22, nen_ds_chave = '' WHERE nen_cd_nota_entrada = " + recebida);
  const auto so = Get(Sintegra(1, "0"), sessao_);
  ASSERT_EQ(so.status, 200) << so.erro;
  bool em50 = false;
  for (const std::string& l : LinhasDe(so.corpo))
    em50 = em50 || (l.substr(0, 2) == "50" && l.substr(40, 2) == "22" && l.substr(45, 6) == "000048" && l[55] == 'T');
  EXPECT_TRUE(em50) << so.corpo;
  NFe(49, "11", cliente, {{pao, 243, 1, 100, 18}}, "A", "nfe_cd_modelo = 22, nfe_ds_chaveacesso = ''");
  const auto r = Get(Sintegra(1, "0"), sessao_);
  EXPECT_EQ(r.status, 422) << r.corpo;
  EXPECT_NE(r.erro.find("modelo 22 série 1 nº 49 de 11/03/2024 é do período, e o arquivo não tem registro para o seu "
                        "modelo (22)"),
            std::string::npos)
      << r.erro;
}

// Of several wrong keys the refusal names the first document by its date, whatever the order the
// documents are read in: the NF-e of the 20th comes before the note received on the 25th (issued on the
// 6th) in both EFD files' order of their records, both carry a wrong key, and the one named is the note's.
TEST_F(SpedFiscal, OfSeveralWrongKeysTheFirstDocumentByDateIsNamed) {
  Empresa();
  Contador();
  Owner("UPDATE public.empresa SET emp_cd_tipoimposto = 2 WHERE emp_cd_empresa = " + e_);
  const std::string cliente = Pessoa("22.222.222/0001-91", "SP", 3550308);
  const std::string fornecedor = Pessoa("33.333.333/0001-91", "MG", 3106200);
  const std::string pao = Produto(10, "PAO");
  mes_ = "2024-04";
  const std::string nfe = NFe(7, "20", cliente, {{pao, 243, 1, 1000, 18}});
  const std::string nota = NotaEntrada(900, "06", fornecedor, {{pao, std::stoi(Cfop("2102")), 1, 100, 12}});
  const std::string modelo77 = ChaveDe("31", "2024-04", "33.333.333/0001-91", "77", 1, 900);
  Owner("UPDATE public.nfe SET nfe_ds_chaveacesso = '" + ChaveDaEmpresa("55", 17) + "' WHERE nfe_cd_nfe = " + nfe);
  Owner("UPDATE public.nota_entrada SET nen_ds_chave = '" + modelo77 + "', nen_dt_entrada = '2024-04-25' WHERE "
        "nen_cd_nota_entrada = " + nota);
  for (const std::string& caminho :
       {PedidoSped(4, 2024, 1, "0", 1), "Spedcontribuicoes/" + e_ + "/4/2024/1/" + std::to_string(usuario_) + "/7"}) {
    const auto r = Get(caminho, sessao_);
    EXPECT_EQ(r.status, 422) << caminho;
    EXPECT_NE(r.erro.find("o documento nota de entrada modelo 55 série 1 nº 900 de 06/04/2024 (registro C100, campo "
                          "CHV_NFE) tem a chave de acesso " + modelo77 + ", em que o modelo é 77, e o documento tem 55."),
              std::string::npos)
        << caminho << ": " << r.erro;
  }
}

// A document's total that its lines do not make is refused, naming it.
TEST_F(SpedFiscal, ADocumentWhoseLinesDoNotMakeItsTotalIsRefused) {
  Empresa();
  Contador();
  const std::string cliente = Pessoa("22.222.222/0001-91", "SP", 3550308);
  const std::string pao = Produto(10, "PAO");
  mes_ = "2024-04";
  NFe(7, "05", cliente, {{pao, 243, 1, 1000, 18}}, "A", "nfe_vl_totalnota = 1000.01");
  const auto r = Get(PedidoSped(4, 2024, 1, "0", 1), sessao_);
  EXPECT_EQ(r.status, 422);
  EXPECT_NE(r.erro.find("NF-e modelo 55 série 1 nº 7 de 05/04/2024 (C100, campo VL_DOC) tem o total de 1.000,01, e os "
                        "seus itens somam 1.000,00"),
            std::string::npos)
      << r.erro;
}

TEST_F(SpedFiscal, AFileWithoutItsAccountantIsRefused) {
  Empresa();
  const auto r = Get(PedidoSped(3, 2024, 1, "0", 1), sessao_);
  EXPECT_EQ(r.status, 422);
  EXPECT_NE(r.erro.find("contador"), std::string::npos) << r.erro;
  Contador();
  EXPECT_EQ(Get(PedidoSped(3, 2012, 1, "0", 1), sessao_).status, 422) << "before the layouts this writer knows";
  EXPECT_EQ(Get("SpedFiscal/" + e_ + "/3/2024/3/0/1/1/7", sessao_).status, 400) << "purpose 3 is none";
}

}  // namespace
