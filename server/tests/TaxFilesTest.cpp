// The tax-file resources against the "db" fixture, as a workstation of a company reaches them: the
// Sintegra file of a seeded month read back by the position tables of the Manual de Orientação do
// Convênio ICMS 57/95 (the one description the writer reads too), the manual's worked lines byte for
// byte, record 70's freight modality by its taker, the history row, two generations of
// one company one after the other; the monthly package's entries, its 204, its mail and a server
// without a mail account.
#include "server/tests/OwnServer.h"
#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"
#include "tests/support/Zip.h"

#include <cctype>
#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/text/Leiaute.h"
#include "platform/text/Texto.h"
#include "standins/Fakes.h"
#include "server/tests/SementeArquivosFiscais.h"

namespace {

using qvtest::fiscal::Semente;
using LinhasSintegra = std::vector<std::string>;

// A line read by the manual's table of its register as the program holds it
// (platform/text/LeiautesFiscais.cpp): its fields from column 1 in their widths; a numeric field
// that is not all digits fails the test.
using RegistroSintegra = std::map<std::string, std::string>;
RegistroSintegra LeRegistro(const std::string& linha) {
  RegistroSintegra r;
  const auto& registros = qv::text::leiaute::Sintegra().registros;
  const auto it = registros.find(linha.substr(0, 2));
  if (it == registros.end()) return r;
  std::size_t p = 0;
  for (const auto& c : it->second.campos) {
    const std::string v = linha.substr(p, static_cast<std::size_t>(c.tamanho));
    p += static_cast<std::size_t>(c.tamanho);
    if (c.tipo == qv::text::TipoCampo::Numerico) EXPECT_TRUE(qv::text::TodosDigitos(v)) << c.nome << " is numeric: \"" << v << "\" in " << linha;
    r[c.nome] = v;
  }
  EXPECT_EQ(p, 126u) << "every layout covers 126 columns";
  return r;
}

// The file's lines: every one 126 characters and CR LF, the last one too.
LinhasSintegra LinhasDoArquivo(const std::string& corpo) {
  LinhasSintegra l;
  std::size_t i = 0;
  while (i < corpo.size()) {
    const auto fim = corpo.find("\r\n", i);
    EXPECT_NE(fim, std::string::npos) << "every line ends with CR LF";
    if (fim == std::string::npos) break;
    l.push_back(corpo.substr(i, fim - i));
    EXPECT_EQ(l.back().size(), 126u) << l.back();
    i = fim + 2;
  }
  return l;
}

std::int64_t Numero(const std::string& v) { return std::stoll(v); }

// The register 90 read by its rule: CNPJ and IE, then (type, count) pairs up to column 125, the last
// column the count of 90 lines.
std::map<std::string, std::int64_t> Totais90(const LinhasSintegra& linhas) {
  std::map<std::string, std::int64_t> t;
  for (const auto& l : linhas) {
    if (l.substr(0, 2) != "90") continue;
    EXPECT_EQ(l.substr(125, 1), "1");
    for (std::size_t p = 30; p + 10 <= 125 && l.substr(p, 2) != "  "; p += 10) t[l.substr(p, 2)] = Numero(l.substr(p + 2, 8));
  }
  return t;
}

class TaxFiles : public ::testing::Test, protected Semente {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER(env);
    Inicia(*env);
  }
  void TearDown() override { Limpa(); }
};

std::vector<std::string> NomesZip(const std::string& zip) {
  std::vector<std::string> n;
  for (const auto& [nome, conteudo] : qvtest::MembrosZip(zip)) n.push_back(nome);
  return n;
}

// The manual's worked lines (one NF-e of 1.000,00 at 18 %, two units, and 5 units worth 250,00 in
// the closing of 31/12/2023), byte for byte.
TEST_F(TaxFiles, SintegraWritesTheManualsWorkedLines) {
  Empresa();
  const std::string cliente = Pessoa("22.222.222/0001-91", "SP", 3550308);
  const std::string pao = Produto(10, "PÃO FRANCÊS");
  NFe(123, "05", cliente, {{pao, 243, 2, 1000, 18}});
  const std::string fechamento = Fechamento(pao, 5, 50);
  const auto r = Get(Sintegra(1, fechamento), sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  const LinhasSintegra l = LinhasDoArquivo(r.corpo);
  ASSERT_EQ(l.size(), 7u) << r.corpo;
  EXPECT_EQ(l[0], "1012345678000195123456785016  PADARIA SAO JOAO LTDA              SAO PAULO                     "
                  "SP00000000002024030120240331331");
  EXPECT_EQ(l[2], "5022222222000191ISENTO        20240305SP551  0001235102P0000000100000000000010000000000000180000000"
                  "00000000000000000000001800N");
  EXPECT_EQ(l[3], "5422222222000191551  0001235102000001" "10            " "00000002000" "000000100000"
                  "000000000000" "000000100000" "000000000000" "000000000000" "1800");
  EXPECT_EQ(l[4], "742023123110            00000000050000000000025000112345678000195123456785016  SP" +
                      std::string(45, ' '));
  EXPECT_EQ(l[6], "9012345678000195123456785016  5000000001540000000174000000017500000001990000000" "7" +
                      std::string(125 - 80, ' ') + "1");
  const RegistroSintegra onze = LeRegistro(l[1]), setentaECinco = LeRegistro(l[5]);
  EXPECT_EQ(onze.at("TIPO"), "11");
  EXPECT_EQ(onze.at("CEP"), "01001000");
  EXPECT_EQ(setentaECinco.at("PRODUTO"), "10            ");
  EXPECT_EQ(setentaECinco.at("DESCRICAO"), "PAO FRANCES" + std::string(42, ' '));
}

// Most companies' names pass the manual's 35 columns of record 10: the manual lets a name, an address
// and a description be abbreviated, so the file carries their first characters where a code or a number
// that does not fit stops it. Read back by the manual's columns: 10 NOME (35), 11 BAIRRO (15) and
// LOGRADOURO (34), 75 DESCRICAO (53), each its text's first characters in capitals without accents.
TEST_F(TaxFiles, SintegraKeepsTheFirstCharactersOfANameAnAddressAndADescriptionLongerThanTheirColumns) {
  Empresa();
  Owner("UPDATE public.empresa SET emp_ds_razao = 'Distribuidora de Materiais de Construção São Bento', "
        "emp_ds_bairro = 'Jardim das Palmeiras', emp_ds_logradouro = 'Avenida Presidente Juscelino Kubitschek de "
        "Oliveira' WHERE emp_cd_empresa = " + e_);
  const std::string cliente = Pessoa("22.222.222/0001-91", "SP", 3550308);
  const std::string pao = Produto(10, "Pão de forma integral com castanhas e sementes, pacote 500 g");
  NFe(123, "05", cliente, {{pao, 243, 2, 1000, 18}});
  const auto r = Get(Sintegra(1, Fechamento(pao, 5, 50)), sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  const LinhasSintegra l = LinhasDoArquivo(r.corpo);
  std::map<std::string, RegistroSintegra> lidos;
  for (const std::string& linha : l) lidos.emplace(linha.substr(0, 2), LeRegistro(linha));
  ASSERT_TRUE(lidos.count("10") && lidos.count("11") && lidos.count("75")) << r.corpo;
  EXPECT_EQ(lidos["10"].at("NOME"), "DISTRIBUIDORA DE MATERIAIS DE CONST");
  EXPECT_EQ(lidos["10"].at("MUNICIPIO"), "SAO PAULO" + std::string(30 - 9, ' '));
  EXPECT_EQ(lidos["11"].at("BAIRRO"), "JARDIM DAS PALM");
  EXPECT_EQ(lidos["11"].at("LOGRADOURO"), "AVENIDA PRESIDENTE JUSCELINO KUBIT");
  EXPECT_EQ(lidos["11"].at("NUMERO"), "00100");
  EXPECT_EQ(lidos["75"].at("DESCRICAO"), "PAO DE FORMA INTEGRAL COM CASTANHAS E SEMENTES, PACOT");
}

// The month of every document (SementeArquivosFiscais.h) by the manual: the NF-e with ST for Minas
// Gerais in 50 (1.132,00: goods and ST) and in 53 (base 1.400,00, 132,00 retained), the DIFAL sale to
// Rio de Janeiro in 50 by its consumer's CPF zero-filled; no CF-e SAT (not among the manual's models);
// the two CT-e taken in 70, by the manual's record 70: field 02 the carrier's CNPJ ("CNPJ do emitente do
// documento, no caso de aquisição de serviço"), 04 the service's use (its entry), 06-09 model 57, series
// 1, no sub-series, number, 10 the taker's CFOP 1353, 11-15 the values, 16 the freight's modality (1 CIF
// for a sale's freight the company bore, 2 FOB for a purchase's), 17 "N" in force; 90 counting each type
// and the 11 lines (10, 11, two 50, 53, two 54, two 70, 75, 90).
TEST_F(TaxFiles, SintegraOfTheMonthOfEveryDocument) {
  const auto m = Completo();
  const auto r = Get(Sintegra(1, "0"), sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  const LinhasSintegra l = LinhasDoArquivo(r.corpo);
  std::map<std::string, std::vector<RegistroSintegra>> porTipo;
  for (const auto& linha : l) porTipo[linha.substr(0, 2)].push_back(LeRegistro(linha));
  ASSERT_EQ(porTipo["50"].size(), 2u);
  EXPECT_EQ(porTipo["50"][0].at("CNPJ"), "33333333000191");
  EXPECT_EQ(porTipo["50"][0].at("UF"), "MG");
  EXPECT_EQ(porTipo["50"][0].at("VALOR_TOTAL"), "0000000113200");
  EXPECT_EQ(porTipo["50"][1].at("CNPJ"), "00011144477735");
  EXPECT_EQ(porTipo["50"][1].at("UF"), "RJ");
  ASSERT_EQ(porTipo["53"].size(), 1u);
  EXPECT_EQ(l[4], "5333333333000191ISENTO        20240305MG551  0000106403P" "0000000140000" "0000000013200"
                  "0000000000000" "N " + std::string(29, ' '));
  std::vector<std::string> transportes;
  for (const auto& linha : l)
    if (linha.substr(0, 2) == "70") transportes.push_back(linha);
  const std::string zeros14(14, '0');
  EXPECT_EQ(transportes, (std::vector<std::string>{
                             "7055555555000191ISENTO        20240314PR571  0003211353" "0000000020000" + zeros14 +
                                 zeros14 + zeros14 + zeros14 + "1N",
                             "7055555555000191ISENTO        20240315PR571  0003221353" "0000000010000" + zeros14 +
                                 zeros14 + zeros14 + zeros14 + "2N"}));
  EXPECT_EQ(Totais90(l),
            (std::map<std::string, std::int64_t>{{"50", 2}, {"53", 1}, {"54", 2}, {"70", 2}, {"75", 1}, {"99", 11}}));
}

// Record 70, field 16 of the Manual de Orientação do Convênio ICMS 57/95, "Modalidade do frete": 1 CIF,
// 2 FOB, 0 OUTROS; the party the EFD's D100 (IND_FRT) names, by the Guia Prático's table: a CT-e the
// company issued to a sender who takes the service (toma 0) is CIF, one to its recipient (toma 3) FOB,
// one to any other taker (the dispatcher 1, the receiver 2, another 4) neither.
TEST_F(TaxFiles, SintegraRecord70TakesTheFreightModalityFromTheTaker) {
  Empresa();
  const std::string cliente = Pessoa("22.222.222/0001-91", "SP", 3550308);
  const struct {
    int toma;
    std::string modalidade;
  } casos[] = {{0, "1"}, {3, "2"}, {1, "0"}, {2, "0"}, {4, "0"}};
  std::vector<std::string> esperadas;
  int numero = 0;
  for (const auto& c : casos) {
    ++numero;
    CteEmitido(numero, "1" + std::to_string(numero), cliente, 100, c.toma);
    esperadas.push_back(c.modalidade);
  }
  const auto r = Get(Sintegra(1, "0"), sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  std::vector<std::string> modalidades;
  for (const auto& linha : LinhasDoArquivo(r.corpo))
    if (linha.substr(0, 2) == "70") modalidades.push_back(LeRegistro(linha).at("MODALIDADE_FRETE"));
  EXPECT_EQ(modalidades, esperadas) << "takers sender, recipient, dispatcher, receiver, another";
}

// A note with IPI and ST goes to both 51 and 53, a note with IPI alone to 51 only: by the manual each
// register lists its documents in their order, and every 51 line comes before the first 53.
TEST_F(TaxFiles, SintegraPutsTheIpiAndTheStOfOneNoteInTheirOwnRegisters) {
  Empresa();
  const std::string cliente = Pessoa("33.333.333/0001-91", "MG", 3106200);
  const std::string p = Produto(10, "PAO");
  NFe(20, "05", cliente, {{p, 243, 10, 1000, 12, Cst("10"), 1400, 132, 50}});
  NFe(21, "06", cliente, {{p, 243, 1, 500, 12, "1", 0, 0, 30}});
  const auto r = Get(Sintegra(1, "0"), sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  const LinhasSintegra l = LinhasDoArquivo(r.corpo);
  std::vector<std::string> tipos;
  std::map<std::string, std::vector<RegistroSintegra>> porTipo;
  for (const auto& linha : l) {
    if (tipos.empty() || tipos.back() != linha.substr(0, 2)) tipos.push_back(linha.substr(0, 2));
    porTipo[linha.substr(0, 2)].push_back(LeRegistro(linha));
  }
  EXPECT_EQ(std::count(tipos.begin(), tipos.end(), "51"), 1) << "the 51 lines together";
  EXPECT_EQ(std::count(tipos.begin(), tipos.end(), "53"), 1) << "the 53 lines together";
  ASSERT_EQ(porTipo["51"].size(), 2u);
  EXPECT_EQ(porTipo["51"][0].at("NUMERO"), "000020");
  EXPECT_EQ(Numero(porTipo["51"][0].at("IPI")), 5000);
  EXPECT_EQ(porTipo["51"][1].at("NUMERO"), "000021");
  EXPECT_EQ(porTipo["51"][1].at("DATA"), "20240306");
  EXPECT_EQ(Numero(porTipo["51"][1].at("IPI")), 3000);
  EXPECT_EQ(Numero(porTipo["51"][1].at("VALOR_TOTAL")), 53000) << "the note's total by CFOP, its IPI in it";
  ASSERT_EQ(porTipo["53"].size(), 1u);
  EXPECT_EQ(porTipo["53"][0].at("NUMERO"), "000020");
  EXPECT_EQ(Numero(porTipo["53"][0].at("BASE_ST")), 140000);
  EXPECT_EQ(Numero(porTipo["53"][0].at("ICMS_RETIDO")), 13200);
  EXPECT_EQ(Totais90(l).at("51"), 2);
  EXPECT_EQ(Totais90(l).at("53"), 1);
}

// A note whose items' CFOPs and rates interleave: by the manual, record 50 takes one line per CFOP and
// rate with their sums, in that order, and record 54 each item under its number, in the note's order.
TEST_F(TaxFiles, SintegraSumsANotesLinesByCfopAndRateAndListsItsItemsByNumber) {
  Empresa();
  const std::string cliente = Pessoa("33.333.333/0001-91", "MG", 3106200);
  const std::string p = Produto(10, "PAO");
  const int venda = std::stoi(Cfop("5102")), st = std::stoi(Cfop("5405"));
  NFe(30, "05", cliente, {{p, venda, 1, 100, 18}, {p, st, 1, 40, 0}, {p, venda, 2, 50, 18}, {p, venda, 1, 30, 12}});
  const auto r = Get(Sintegra(1, "0"), sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  std::map<std::string, std::vector<RegistroSintegra>> porTipo;
  for (const auto& linha : LinhasDoArquivo(r.corpo)) porTipo[linha.substr(0, 2)].push_back(LeRegistro(linha));
  struct Linha50 {
    std::string cfop, aliquota;
    std::int64_t valor, base, icms;
  };
  // The ICMS of each item is its value at its rate, to the cent (18% of 100 and of 50; 12% of 30).
  const Linha50 esperadas50[] = {{"5102", "1200", 3000, 3000, 360}, {"5102", "1800", 15000, 15000, 2700},
                                 {"5405", "0000", 4000, 0, 0}};
  ASSERT_EQ(porTipo["50"].size(), std::size(esperadas50));
  for (std::size_t k = 0; k < std::size(esperadas50); ++k) {
    const auto& l = porTipo["50"][k];
    const auto& e = esperadas50[k];
    EXPECT_EQ(l.at("CFOP"), e.cfop) << "line " << k;
    EXPECT_EQ(l.at("ALIQUOTA"), e.aliquota) << "line " << k;
    EXPECT_EQ(Numero(l.at("VALOR_TOTAL")), e.valor) << "line " << k;
    EXPECT_EQ(Numero(l.at("BASE_ICMS")), e.base) << "line " << k;
    EXPECT_EQ(Numero(l.at("ICMS")), e.icms) << "line " << k;
  }
  const std::pair<std::string, std::string> esperados54[] = {{"001", "5102"}, {"002", "5405"}, {"003", "5102"},
                                                             {"004", "5102"}};
  ASSERT_EQ(porTipo["54"].size(), std::size(esperados54));
  for (std::size_t k = 0; k < std::size(esperados54); ++k) {
    EXPECT_EQ(porTipo["54"][k].at("ITEM"), esperados54[k].first);
    EXPECT_EQ(porTipo["54"][k].at("CFOP"), esperados54[k].second) << "item " << esperados54[k].first;
  }
  EXPECT_EQ(Numero(porTipo["54"][2].at("VALOR")), 5000) << "the third item's value";
}

// A month of two NF-e at two rates, one inbound note and one closing, read by the manual's tables.
TEST_F(TaxFiles, SintegraOfASeededMonthFollowsTheManual) {
  Empresa("98.765.432/0001-98");
  const std::string cliente = Pessoa("22.222.222/0001-91", "SP", 3550308);
  const std::string fornecedor = Pessoa("33.333.333/0001-91", "MG", 3106200);
  const std::string a = Produto(10, "PAO"), b = Produto(20, "LEITE"), c = Produto(30, "CAFE"), d = Produto(40, "SAL");
  NFe(1, "05", cliente, {{a, 243, 2, 1000, 18}, {b, 243, 1, 300, 12}, {c, 243, 4, 100.5, 18}});
  NFe(2, "20", cliente, {{b, 243, 10, 250, 12}});
  NFe(3, "21", cliente, {{a, 243, 1, 99, 18}}, "C");  // cancelled: one line with no values (rate neither), no items
  const std::string nota = Owner(
      "INSERT INTO public.nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, nen_cd_fornecedor, nen_dt_entrada, "
      "nen_dt_emissao, nen_cd_modelo, nen_cd_cfop, nen_vl_nota) VALUES (" + e_ + ", 555, 2, " + fornecedor +
      ", '2024-03-10', '2024-03-08', 55, 2102, 400) RETURNING nen_cd_nota_entrada");
  Owner("INSERT INTO public.notaentrada_item (nei_cd_nota_entrada, nei_cd_controleitem, nei_cd_produto, nei_cd_cfop, "
        "nei_cd_cst, nei_cd_cstorigem, nei_cd_unidade, nei_qt_quantidade, nei_vl_unitario, nei_vl_totalliquido, "
        "nei_vl_bcicms, nei_pc_icms, nei_vl_icms) VALUES (" + nota + ", 1, " + c + ", 2102, 1, 1, " + unidade_ +
        ", 8, 50, 400, 400, 7, 28)");
  const std::string fechamento = Fechamento(d, 3, 2);

  const auto r = Get(Sintegra(1, fechamento), sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  const LinhasSintegra l = LinhasDoArquivo(r.corpo);
  std::map<std::string, std::vector<RegistroSintegra>> porTipo;
  std::string anterior = "00";
  for (const auto& linha : l) {
    EXPECT_GE(linha.substr(0, 2), anterior) << "registers ordered by type";
    anterior = linha.substr(0, 2);
    porTipo[anterior].push_back(LeRegistro(linha));
  }
  // 50: per document, CFOP and rate, the sums the documents carry.
  std::map<std::string, std::int64_t> valor, base, icms;
  for (const auto& r50 : porTipo["50"]) {
    const std::string chave = r50.at("NUMERO") + "/" + r50.at("CFOP") + "/" + r50.at("ALIQUOTA") + "/" + r50.at("SITUACAO");
    EXPECT_EQ(valor.count(chave), 0u) << "one line per CFOP and rate: " << chave;
    valor[chave] = Numero(r50.at("VALOR_TOTAL"));
    base[chave] = Numero(r50.at("BASE_ICMS"));
    icms[chave] = Numero(r50.at("ICMS"));
  }
  EXPECT_EQ(valor, (std::map<std::string, std::int64_t>{{"000001/5102/1200/N", 30000},
                                                         {"000001/5102/1800/N", 110050},
                                                         {"000002/5102/1200/N", 25000},
                                                         {"000003/5102/0000/S", 0},
                                                         {"000555/2102/0700/N", 40000}}));
  EXPECT_EQ(icms["000001/5102/1800/N"], 19809) << "18 % of 1.100,50";
  EXPECT_EQ(base["000555/2102/0700/N"], 40000);
  for (const auto& r50 : porTipo["50"]) {
    EXPECT_EQ(r50.at("EMITENTE"), r50.at("NUMERO") == "000555" ? "T" : "P");
    if (r50.at("NUMERO") == "000555") {
      EXPECT_EQ(r50.at("UF"), "MG");
      EXPECT_EQ(r50.at("DATA"), "20240310") << "a received note is dated by its entry";
    }
  }
  // 54: one line per item of the documents in force.
  std::vector<std::string> itens;
  for (const auto& r54 : porTipo["54"]) itens.push_back(r54.at("NUMERO") + "/" + r54.at("ITEM") + "/" + r54.at("PRODUTO"));
  EXPECT_EQ(itens, (std::vector<std::string>{"000001/001/10            ", "000001/002/20            ",
                                             "000001/003/30            ", "000555/001/30            ",
                                             "000002/001/20            "}));
  EXPECT_EQ(Numero(porTipo["54"][2].at("QUANTIDADE")), 4000) << "three decimals";
  // 74 with the closing; 75 once per product the file names, the closing's too.
  ASSERT_EQ(porTipo["74"].size(), 1u);
  EXPECT_EQ(porTipo["74"][0].at("PRODUTO"), "40            ");
  EXPECT_EQ(Numero(porTipo["74"][0].at("VALOR")), 600);
  std::set<std::string> produtos;
  for (const auto& r75 : porTipo["75"]) EXPECT_TRUE(produtos.insert(r75.at("PRODUTO")).second) << r75.at("PRODUTO");
  EXPECT_EQ(produtos, (std::set<std::string>{"10            ", "20            ", "30            ", "40            "}));
  // 90: every type counted, and every line.
  const auto totais = Totais90(l);
  for (const auto& [tipo, registros] : porTipo)
    if (tipo != "10" && tipo != "11" && tipo != "90") EXPECT_EQ(totais.at(tipo), static_cast<std::int64_t>(registros.size())) << tipo;
  EXPECT_EQ(totais.at("99"), static_cast<std::int64_t>(l.size()));

  // Without a closing there is no 74, and the closing's product leaves 75.
  const auto semFechamento = LinhasDoArquivo(Get(Sintegra(1, "0"), sessao_).corpo);
  for (const auto& linha : semFechamento) {
    EXPECT_NE(linha.substr(0, 2), "74");
    if (linha.substr(0, 2) == "75") EXPECT_NE(LeRegistro(linha).at("PRODUTO"), "40            ");
  }

  // Purpose 4 (the window's "5-Desfazimento") is the manual's code 5; each file leaves its history row.
  const auto desfazimento = LinhasDoArquivo(Get(Sintegra(4, "0"), sessao_).corpo);
  EXPECT_EQ(LeRegistro(desfazimento[0]).at("FINALIDADE"), "5");
  EXPECT_EQ(Owner("SELECT string_agg(sin_dt_sintegra || ' ' || sin_fl_finalidade || ' ' || sin_cd_usuario || ' ' || "
                  "sin_cd_maquina || ' ' || (sin_dt_geracao = (now() AT TIME ZONE coalesce(public.fuso_da_empresa(sin_cd_empresa), current_setting('TimeZone')))::date), ',' ORDER BY sin_cd_sintegra) FROM "
                  "public.sintegra WHERE sin_cd_empresa = " + e_),
            "2024-03-01 1 " + std::to_string(usuario_) + " 7 true,2024-03-01 1 " + std::to_string(usuario_) +
                " 7 true,2024-03-01 4 " + std::to_string(usuario_) + " 7 true");
}

TEST_F(TaxFiles, RequestsAreCheckedBeforeAnythingIsRead) {
  Empresa("98.765.432/0001-98");
  auto r = Get("sintegra/" + e_ + "/13/2024/1/0/" + std::to_string(usuario_) + "/7", sessao_);
  EXPECT_EQ(r.status, 400);
  EXPECT_EQ(r.erro, "segmento 2 (mes) inválido: \"13\"");
  EXPECT_EQ(Get("sintegra/" + e_ + "/3/2024", sessao_).status, 400);
  // Another company's session asks for this company's file.
  const std::string outra = qvtest::sessionOfCompany(*env_, empresa_ + 1, empresa_ + 1);
  r = Get(Sintegra(1, "0"), outra);
  EXPECT_EQ(r.status, 403);
  EXPECT_EQ(r.erro, "O arquivo fiscal só pode ser pedido para a empresa da sessão.");
  EXPECT_EQ(Get(Sintegra(1, "0"), "").status, 401) << "no logged session";
  r = Get("Spedcontribuicoes/" + e_ + "/2/2024/3/" + std::to_string(usuario_) + "/7", sessao_);
  EXPECT_EQ(r.status, 400);
  EXPECT_EQ(r.erro, "segmento 4 (finalidade) inválido: \"3\"");
  // A closing that is not the company's is none: register 74 cannot be built.
  r = Get(Sintegra(1, "999999999"), sessao_);
  EXPECT_EQ(r.status, 422);
  EXPECT_NE(r.erro.find("registro 74"), std::string::npos) << r.erro;
}

// Two generations of one company: the second waits until the first let go of the company's kind, held
// here by a transaction of the test's as a generation holds it (its row locked and written), and then
// reads again in a snapshot of after that one's end, answering the file.
TEST_F(TaxFiles, ASecondSintegraOfTheCompanyWaitsForTheFirst) {
  Empresa("98.765.432/0001-98");
  Owner("INSERT INTO sigilo.geracao_em_curso (gec_nr_tipo, gec_cd_empresa) VALUES (165001, " + e_ + ") ON CONFLICT DO NOTHING");
  PGconn* trava = PQconnectdb(env_->pgDsn.c_str());
  ASSERT_EQ(PQstatus(trava), CONNECTION_OK);
  PQclear(PQexec(trava, ("BEGIN; UPDATE sigilo.geracao_em_curso SET gec_nr_vezes = gec_nr_vezes + 1 WHERE gec_nr_tipo = 165001 "
                         "AND gec_cd_empresa = " + e_).c_str()));
  auto pedido = std::async(std::launch::async, [&] { return Get(Sintegra(1, "0"), sessao_); });
  bool esperando = false;
  for (int i = 0; i < 600 && !esperando; ++i) {
    esperando = Owner("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND query LIKE '%trava_geracao(165001, " +
                      e_ + ")%'") == "1";
    if (!esperando) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(esperando) << "the request waits on the company's generation";
  EXPECT_EQ(pedido.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  PQclear(PQexec(trava, "COMMIT"));
  EXPECT_EQ(pedido.get().status, 200);
  PQfinish(trava);
}

// A company whose key is past 2^31 (as a shared server's keys come to be) gets its Sintegra file and
// its monthly package as any other company does, its generations locked as its own.
class TaxFilesAlem32Bits : public ::testing::Test, protected Semente {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER(env);
    Inicia(*env, (std::int64_t{1} << 31) + 1650000);
  }
  void TearDown() override { Limpa(); }
};

TEST_F(TaxFilesAlem32Bits, TheTaxFilesAndThePackageOfACompanyPast32Bits) {
  ASSERT_GT(empresa_, std::int64_t{1} << 31);
  Completo();
  const auto sintegra = Get(Sintegra(1, "0"), sessao_);
  ASSERT_EQ(sintegra.status, 200) << sintegra.erro;
  EXPECT_EQ(Totais90(LinhasDoArquivo(sintegra.corpo)).at("50"), 2);
  Documentos();
  const auto pacote = Get(Pacote("20240301", "20240331", 1, 1, "True/True/False/False/True/False/True/True"), sessao_);
  EXPECT_EQ(pacote.status, 200) << pacote.erro;
}

// ---- the monthly package ----
TEST_F(TaxFiles, ThePackageHoldsTheEnvironmentsDocumentsInTheirFolders) {
  Documentos();
  const std::string todos = "True/True/False/False/True/False/True/True";
  auto r = Get(Pacote("20240301", "20240331", 1, 1, todos), sessao_);
  ASSERT_EQ(r.status, 200) << r.erro;
  EXPECT_EQ(NomesZip(r.corpo), (std::vector<std::string>{"NFCe/" + Chave('3') + ".xml", "NFe/" + Chave('1') + ".xml",
                                                      "NFe/" + Chave('2') + "-evento.xml", "NFe/" + Chave('2') + ".xml",
                                                      "NotasEntrada/" + Chave('5') + ".xml", "Relatorios/Monofasicos.csv",
                                                      "Relatorios/Registro_Entradas_P1.csv"}));
  const auto membros = qvtest::MembrosZip(r.corpo);
  EXPECT_EQ(membros.at("NFe/" + Chave('2') + ".xml"), "<nfeProc>2</nfeProc>") << "kept as Base64, written as XML";
  // An entry carries its document's day: 20 March 2024 as a DOS date.
  const auto local = r.corpo.find("NFe/" + Chave('2') + ".xml");
  ASSERT_NE(local, std::string::npos);
  const std::size_t cabecalho = r.corpo.rfind("PK\x03\x04", local);
  const unsigned dosData = static_cast<unsigned char>(r.corpo[cabecalho + 12]) |
                           static_cast<unsigned char>(r.corpo[cabecalho + 13]) << 8;
  EXPECT_EQ(dosData, ((2024u - 1980u) << 9) | (3u << 5) | 20u);
  // Split by day; the same data gives the same bytes.
  const std::string nfe = "True/False/False/False/False/False/False/False";
  r = Get(Pacote("20240301", "20240331", 1, 0, nfe), sessao_);
  EXPECT_EQ(NomesZip(r.corpo), (std::vector<std::string>{"NFe/05-03-2024/" + Chave('1') + ".xml",
                                                      "NFe/20-03-2024/" + Chave('2') + "-evento.xml",
                                                      "NFe/20-03-2024/" + Chave('2') + ".xml"}));
  EXPECT_EQ(Get(Pacote("20240301", "20240331", 1, 0, nfe), sessao_).corpo, r.corpo);
  EXPECT_EQ(Get(Pacote("20240401", "20240430", 1, 1, todos), sessao_).status, 204) << "a period without XML";
  EXPECT_EQ(Get(Pacote("20240301", "20240415", 1, 1, todos), sessao_).status, 400) << "a period within one month";
}

// By e-mail, through a server of the test's own and a mail sink: the server's account mails only
// the addresses the company registered (its own, its accountant's, its users'), within its network's
// mails of the day, with no text the company typed; a server without an account refuses.
class PacotePorEmail : public qvtest::OwnServer, protected Semente {
 protected:
  void TearDown() override {
    if (smtp_) smtp_->stop();
    if (!pasta_.empty()) std::filesystem::remove_all(pasta_);
    Limpa();
    OwnServer::TearDown();
  }
  std::string PorEmail(const std::string& endereco = "contador@exemplo.com.br") const {
    std::string codificado;
    for (char c : endereco) codificado += c == '@' ? std::string("%40") : std::string(1, c);
    return Pacote("20240301", "20240331", 0, 1, "True/False/False/False/False/False/False/False") +
           "?email=" + codificado;
  }
  // A server of the test's own mailing into a sink, over the test's company with its documents.
  void ComCorreio(const qvtest::ServerEnv& env) {
    pasta_ = std::filesystem::temp_directory_path() / qvtest::uniqueName("qv_correio_pacote");
    std::filesystem::create_directories(pasta_);
    smtp_ = std::make_unique<qvfakes::FakeSmtp>(pasta_);
    auto c = settings(env);
    c.mail.host = "127.0.0.1";
    c.mail.port = smtp_->start();
    c.mail.security = "none";
    c.mail.from = "sistema@quorvane.test";
    start(c);
    Inicia(env);
    Documentos();
  }
  // A message's text with its quoted-printable parts (RFC 2045 6.7) decoded: soft breaks dropped,
  // =XX back to its byte.
  static std::string Texto(const std::string& arquivo) {
    std::ifstream in(arquivo);
    const std::string eml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string corpo;
    for (std::size_t i = 0; i < eml.size(); ++i) {
      if (eml[i] == '=' && i + 2 < eml.size() && eml[i + 1] == '\r' && eml[i + 2] == '\n') {
        i += 2;
      } else if (eml[i] == '=' && i + 2 < eml.size() && std::isxdigit(static_cast<unsigned char>(eml[i + 1])) &&
                 std::isxdigit(static_cast<unsigned char>(eml[i + 2]))) {
        corpo += static_cast<char>(std::stoi(eml.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        corpo += eml[i];
      }
    }
    return corpo;
  }
  // Today in Brasília, the day a network's mails count in.
  std::string DiaDaEmpresa() const { return "(now() AT TIME ZONE '<-03>3')::date"; }
  std::string pasta_;
  std::unique_ptr<qvfakes::FakeSmtp> smtp_;
};

TEST_F(PacotePorEmail, MailsOnlyTheCompanysOwnAddressesWithNoTextItTyped) {
  QV_REQUIRE_SERVER(env);
  ComCorreio(*env);
  // A name set to a spam line: a registered address may still be anyone's, so no mail carries it.
  Owner("UPDATE public.empresa SET emp_ds_razao = 'GANHE DINHEIRO <a href=x>clique</a>' WHERE emp_cd_empresa = " + e_);
  for (int k = 0; k < 30; ++k) {
    const auto r = Get(PorEmail("alvo" + std::to_string(k) + "@fora.test"), sessao_, port, "teste", "segredo");
    EXPECT_EQ(r.status, 422) << k << " " << r.erro;
    EXPECT_NE(r.erro.find("cadastrados na empresa"), std::string::npos) << r.erro;
  }
  EXPECT_EQ(smtp_->messages().size(), 0u) << "no outside address is mailed";
  EXPECT_EQ(Owner("SELECT coalesce(sum(cor_nr_envios), 0) FROM sigilo.correio_rede_dia WHERE cor_cd_rede = " + e_), "0")
      << "a refused address counts nothing";

  // The company's own address, as typed (case aside); its accountant's once registered; a user's.
  EXPECT_EQ(Get(PorEmail("Padaria@Exemplo.com.br"), sessao_, port, "teste", "segredo").status, 200);
  EXPECT_EQ(Get(PorEmail(), sessao_, port, "teste", "segredo").status, 422) << "no accountant yet";
  Contador();
  EXPECT_EQ(Get(PorEmail(), sessao_, port, "teste", "segredo").status, 200);
  const auto usuario = [&](const std::string& login, const std::string& excluido, const std::string& email) {
    Owner("INSERT INTO public.usuario (usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_fl_status, usu_fl_excluido, "
          "usu_ds_email) VALUES ('" + login + "', '" + login + e_ + "', " + e_ + ", 'S', '" + excluido + "', '" + email +
          "')");
  };
  usuario("SAIU", "S", "antigo@exemplo.com.br");
  EXPECT_EQ(Get(PorEmail("antigo@exemplo.com.br"), sessao_, port, "teste", "segredo").status, 422) << "a deleted user's";
  usuario("GERENTE", "N", "caixa@exemplo.com.br; gerente@exemplo.com.br");
  EXPECT_EQ(Get(PorEmail("gerente@exemplo.com.br"), sessao_, port, "teste", "segredo").status, 200);
  const auto mensagens = smtp_->messages();
  ASSERT_EQ(mensagens.size(), 3u);
  for (const auto& m : mensagens) {
    const std::string corpo = Texto(m);
    EXPECT_EQ(corpo.find("GANHE"), std::string::npos) << corpo;
    EXPECT_EQ(corpo.find("clique"), std::string::npos) << corpo;
    EXPECT_NE(corpo.find("CNPJ " + Owner("SELECT regexp_replace(emp_ds_cnpj, '\\D', '', 'g') FROM public.empresa WHERE emp_cd_empresa = " + e_)),
              std::string::npos)
        << corpo;
    EXPECT_NE(corpo.find("Reply-To: padaria@exemplo.com.br"), std::string::npos);
    EXPECT_NE(corpo.find(".zip"), std::string::npos);
  }
  EXPECT_NE(Texto(mensagens[0]).find("RCPT TO:<Padaria@Exemplo.com.br>"), std::string::npos);
  EXPECT_EQ(Owner("SELECT cor_nr_envios FROM sigilo.correio_rede_dia WHERE cor_cd_rede = " + e_ +
                  " AND cor_dt_dia = " + DiaDaEmpresa()),
            "3");
}

// The network's mails of the day are bounded (Budgets.h: 50), for every server over the database:
// the count lives there. Past it, 429 with the wait until the day ends, and nothing is sent.
TEST_F(PacotePorEmail, PastTheNetworksMailsOfTheDayAnswers429WithRetryAfter) {
  QV_REQUIRE_SERVER(env);
  ComCorreio(*env);
  Owner("INSERT INTO sigilo.correio_rede_dia (cor_cd_rede, cor_dt_dia, cor_nr_envios) VALUES (" + e_ +
        ", " + DiaDaEmpresa() + ", 49)");
  EXPECT_EQ(Get(PorEmail("padaria@exemplo.com.br"), sessao_, port, "teste", "segredo").status, 200) << "the 50th";
  httplib::Client http(env->host, port);
  http.set_basic_auth("teste", "segredo");
  const auto r = http.Get(env->prefix() + PorEmail("padaria@exemplo.com.br"), {{"SecaoID", sessao_}});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 429);
  const long espera = std::stol("0" + r->get_header_value("Retry-After"));
  EXPECT_GT(espera, 0);
  EXPECT_LE(espera, 25 * 3600) << "at most until the next day";
  EXPECT_NE(r->body.find("e-mails do dia"), std::string::npos) << r->body;
  EXPECT_EQ(smtp_->messages().size(), 1u);
}

TEST_F(PacotePorEmail, AServerWithoutAMailAccountAnswers503) {
  QV_REQUIRE_SERVER(env);
  start(settings(*env));
  Inicia(*env);
  Documentos();
  const auto r = Get(PorEmail(), sessao_, port, "teste", "segredo");
  EXPECT_EQ(r.status, 503);
  EXPECT_EQ(r.erro, "O servidor não tem conta de e-mail para enviar o pacote.");
}

}  // namespace

namespace {

// Every mail the server sends goes through the reservation: the one SMTP call of the server is
// ServerMail's, and every source that sends through it reserves first. A new sender of mail is
// found here without being named.
TEST(CorreioDoServidor, EverySenderReservesItsMailFirst) {
  const std::filesystem::path servidor = std::filesystem::path(QV_PROJETO) / "server";
  int remetentes = 0;
  for (const auto& f : std::filesystem::recursive_directory_iterator(servidor)) {
    if (!f.is_regular_file() || f.path().extension() != ".cpp") continue;
    if (f.path().string().find("/tests/") != std::string::npos) continue;
    std::ifstream in(f.path());
    const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (f.path().filename() != "ServerMail.cpp")
      EXPECT_EQ(texto.find("smtpSend("), std::string::npos) << f.path() << " sends around the reservation";
    if (f.path().filename() == "ServerMail.cpp" || texto.find("sendMail(") == std::string::npos) continue;
    ++remetentes;
    EXPECT_NE(texto.find("reserveMail("), std::string::npos) << f.path() << " sends without reserving";
  }
  EXPECT_GE(remetentes, 2) << "the monthly package and the recovery codes send mail";
}

}  // namespace
