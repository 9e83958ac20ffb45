// The arithmetic and checks of a received service note by tables: line total and taxes, the note's
// totals, the line rules, the CT-e key against number and series, and the instalments of a title.
#include "fiscal/services/entrada/RegrasNFSEntrada.h"

#include <string>

#include "core/base/API.h"

#include <gtest/gtest.h>

namespace qv::servicos {
namespace {

using qv::data::Currency;
using qv::data::Date;

std::string Dinheiro(Currency c) { return c.Formata(2); }

TEST(RegrasNFSEntradaTest, LineTotalAndTheNoteTotals) {
  LinhaNFSEntrada l;
  l.bruto = 100, l.frete = 10, l.outros = 5, l.desconto = 15;
  CalculaTotal(l);
  EXPECT_DOUBLE_EQ(l.total, 100);
  // Bases count in the totals only where they are above 0.
  l.iss.base = 50, l.iss.aliquota = 5;
  CalculaISS(l);
  LinhaNFSEntrada sem;
  sem.bruto = sem.total = 20;
  sem.iss.valor = 7;  // without a base it is not summed
  const auto t = SomaTotais({l});
  EXPECT_EQ(Dinheiro(t.bruto) + " " + Dinheiro(t.desconto) + " " + Dinheiro(t.liquido) + " " + Dinheiro(t.bcIss) +
                " " + Dinheiro(t.iss),
            "115,00 15,00 100,00 50,00 2,50");
  const auto dois = SomaTotais({l, sem});
  EXPECT_EQ(Dinheiro(dois.liquido) + " " + Dinheiro(dois.iss), "120,00 2,50");
}

TEST(RegrasNFSEntradaTest, TaxesBySituationAndTheAbntRounding) {
  // PIS key 28 clears and locks; key 11 with no base takes the line total and the company's rate.
  ImpostoLinha pis{28, 40, 3, 1.2, true};
  CalculaPisCofins(pis, 100, 1.65);
  EXPECT_EQ(pis.base + pis.aliquota + pis.valor, 0);
  EXPECT_FALSE(pis.editavel);
  pis = {11, 0, 0, 0, false};
  CalculaPisCofins(pis, 100, 1.65);
  EXPECT_DOUBLE_EQ(pis.base, 100);
  EXPECT_DOUBLE_EQ(pis.valor, 1.65);
  EXPECT_TRUE(pis.editavel);
  ImpostoLinha nenhum{0, 10, 1, 1, true};
  CalculaPisCofins(nenhum, 100, 1.65);
  EXPECT_FALSE(nenhum.editavel);

  struct Caso {
    int cst;
    double base, aliquota, valor;
  } casos[] = {{1, 100, 12, 12}, {11, 33.5, 3, 1.0}, {10, 50.25, 2, 1.0}, {4, 100, 12, 0}, {0, 100, 12, 0}};
  for (const auto& c : casos) {
    LinhaNFSEntrada l;
    l.icms = {c.cst, c.base, c.aliquota, 0, true};
    CalculaICMS(l);
    EXPECT_DOUBLE_EQ(l.icms.valor, c.valor) << "key " << c.cst;
    EXPECT_EQ(l.icms.editavel, c.valor != 0) << "key " << c.cst;
  }
  // The ABNT rule on the second decimal: an exact half keeps it even.
  struct Arredonda {
    double v, r;
  } abnt[] = {{1.005, 1.00}, {1.015, 1.02}, {1.0051, 1.01}, {1.0049, 1.00}};
  for (const auto& a : abnt) EXPECT_DOUBLE_EQ(qv::core::API::Arredonda(a.v), a.r) << a.v;
}

TEST(RegrasNFSEntradaTest, LineRulesInOrderAndModel66Warnings) {
  LinhaNFSEntrada l;
  l.total = 10;
  struct Caso {
    int modelo, regime;
    std::int64_t lst, natureza;
    int pis;
    double total;
    std::string comeca;
    bool pergunta;
  } casos[] = {
      {0, 1, 0, 5, 1, 10, "Nota fiscal de serviço modelo 0 \r\nFavor lançar um produto", false},
      {0, 1, 7, 0, 1, 10, "Nota fiscal de serviço modelo 0 \r\nFavor informar a natureza", false},
      {0, 3, 7, 0, 11, 10, "Modelo \"0 - Nota fiscal de Serviço eletrônica\"", false},
      {0, 3, 7, 0, 1, 10, "", false},
      {57, 1, 0, 0, 17, 10, "Modelo \"57 - Conhecimento de transporte eletrônico\"", true},
      {57, 1, 0, 3, 17, 0, "Valor do item inválido\r\nInforme um valor positivo!", false},
      {8, 1, 0, 0, 11, 0.01, "", false},
  };
  for (const auto& c : casos) {
    l.codigoLst = c.lst, l.natureza = c.natureza, l.pis.cst = c.pis, l.total = c.total;
    const auto r = ConfereLinha(c.modelo, c.regime, l);
    EXPECT_EQ(r.texto.substr(0, c.comeca.size()), c.comeca) << c.modelo << " " << c.pis;
    EXPECT_EQ(r.texto.empty(), c.comeca.empty()) << c.modelo << " " << c.pis;
    EXPECT_EQ(r.pergunta, c.pergunta) << c.modelo << " " << c.pis;
  }

  LinhaNFSEntrada e;
  e.origem = 0;
  e.icms = {0, 0, 0.5, 0, true};
  EXPECT_EQ(AvisosModelo66(e),
            "Campo(s) apresentado(s) podem apresentar erro nos arquivos fiscais\r - Cst de Origem. \r - Cst de Icms. "
            "\r - Bc Icms. \r - Alíquota de Icms. \r");
  e.origem = 1;
  e.icms = {4, 0, 0, 0, true};  // a situation without base or rate to check
  EXPECT_EQ(AvisosModelo66(e), "");

  EXPECT_EQ(ModelosNFSEntrada().size(), 26u);
  EXPECT_EQ(FiltroNaturezas(3), "CODIGO = 3 or CODIGO = 5 or CODIGO = 6 or CODIGO = 7 or CODIGO = 13 or CODIGO = 15 ");
  EXPECT_EQ(FiltroNaturezas(3, 6), "CODIGO = 1 or CODIGO = 2 or CODIGO = 4 or CODIGO = 13");
  EXPECT_EQ(FiltroNaturezas(1, 0), FiltroNaturezas(3));
}

TEST(RegrasNFSEntradaTest, CteKeyAgainstNumberAndSeries) {
  // UF 35, 2406, CNPJ, model 57, series 001, number 000001234, emission 1, code, check digit.
  const std::string chave = "3524061122233300018157001000001234112345678" "0";
  EXPECT_EQ(ConfereChaveCTe(chave, " 1234 ", "1"), "");
  EXPECT_EQ(ConfereChaveCTe(chave, "000001234", "001"),
            " - Número do Ct-e Inválido. Número correto: 1234\r - Série do CT-e Inválido. Série correta: 1\r");
  EXPECT_EQ(ConfereChaveCTe(chave, "1235", "1"), " - Número do Ct-e Inválido. Número correto: 1234\r");
}

TEST(RegrasNFSEntradaTest, InstalmentsSplitTheValueOverCalendarMonths) {
  struct Caso {
    const char* valor;
    int n;
    Date primeiro;
    std::string esperado;
  } casos[] = {
      {"100", 3, Date(2024, 1, 31), "31/01/2024 1 33,33|29/02/2024 2 33,33|31/03/2024 3 33,34|"},
      {"100", 3, Date(2023, 1, 31), "31/01/2023 1 33,33|28/02/2023 2 33,33|31/03/2023 3 33,34|"},
      {"0,05", 2, Date(2024, 12, 15), "15/12/2024 1 0,02|15/01/2025 2 0,03|"},
      {"250", 1, Date(2024, 5, 10), "10/05/2024 1 250,00|"},
  };
  for (const auto& c : casos) {
    std::string s;
    Currency soma;
    for (const auto& p : GeraParcelas(*Currency::Parse(c.valor), c.n, c.primeiro)) {
      s += p.vencimento.ToString() + " " + std::to_string(p.parcela) + " " + Dinheiro(p.valor) + "|";
      soma += p.valor;
    }
    EXPECT_EQ(s, c.esperado);
    EXPECT_EQ(soma, *Currency::Parse(c.valor));
  }

  EXPECT_EQ(CamposInvalidosTitulo("", Currency()),
            "Campo(s) informado(s) inválido(s). Deseja continuar sem salvar os dados de contas a pagar?\r - Número do "
            "título. \r - Valor do título. \r");
  EXPECT_EQ(CamposInvalidosTitulo("12", Currency::FromInt(5)), "");
}

// A carrier's CT-e as the register writes it: the phone patterns of the people register, the
// postal code as CEP "NNNNN-NNN", the CNPJ mask, and the entry CFOP of the CFOP table (first digit
// 1 within the state, 2 from another, the rest of the code kept).
TEST(RegrasNFSEntradaTest, ACarriersPhonePostalCodeCnpjNameAndCfop) {
  const std::pair<const char*, const char*> fones[] = {
      {"2733334444", "(27)3333-4444"},     {"27999998888", "(27)99999-8888"}, {"027999998888", "(27)99999-8888"},
      {"279999988881", "(27)99999-8888"}, {"273334444", "(27)3334-444"},     {"", ""}};
  for (const auto& [fone, esperado] : fones) EXPECT_EQ(TelefoneTransportador(fone), esperado) << fone;
  EXPECT_EQ(CepTransportador(1310100), "01310-100");
  EXPECT_EQ(CepTransportador(29100000), "29100-000");
  EXPECT_EQ(CnpjFormatado("11222333000181"), "11.222.333/0001-81");
  EXPECT_EQ(MaiusculasAscii("transportes são joão ltda"), "TRANSPORTES SãO JOãO LTDA");
  EXPECT_EQ(CfopEntradaCTe(5353, false), "1.353");
  EXPECT_EQ(CfopEntradaCTe(5353, true), "2.353");
  EXPECT_EQ(CfopEntradaCTe(6353, true), "2.353");
}

// IND_NAT_FRT of the EFD-Contribuições' D101/D105 for a CT-e the company took, by its sender and
// recipient against the company (CNPJ root 11.111.111): 0 "operações de vendas, com ônus suportado
// pelo estabelecimento vendedor" when the company sent the goods to someone else; 4 "transferência de
// produtos acabados entre estabelecimentos" to a branch of its own; 2 "operações de compras" when it
// received them; 9 "outras" when neither, or with no CNPJ of the company to compare.
TEST(RegrasNFSEntradaTest, TheFreightsNatureByWhoSentAndWhoReceived) {
  const struct {
    const char *empresa, *remetente, *destinatario;
    int esperado;
  } casos[] = {
      {"11.111.111/0001-91", "11111111000191", "22222222000191", 0},
      {"11.111.111/0001-91", "11111111000191", "11111111000272", 4},
      {"11.111.111/0001-91", "33333333000191", "11111111000272", 2},
      {"11.111.111/0001-91", "33333333000191", "22222222000191", 9},
      {"", "11111111000191", "22222222000191", 9},
  };
  for (const auto& c : casos)
    EXPECT_EQ(NaturezaFreteCTe(c.empresa, c.remetente, c.destinatario), c.esperado) << c.remetente << " " << c.destinatario;
}

}  // namespace
}  // namespace qv::servicos
