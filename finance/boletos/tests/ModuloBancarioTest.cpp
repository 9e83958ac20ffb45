// Which bank module an account gets, and what each module offers and understands.
#include <gtest/gtest.h>

#include "bankslips/Enumeracoes.h"
#include "bankslips/RegrasConta.h"
#include "core/base/Erros.h"
#include "finance/boletos/BoletoController.h"
#include "finance/boletos/BoletoUtil.h"

namespace qv::finance::boletos {
namespace {

using qv::boleto::TTipoCobranca;
using enum qv::boleto::TTipoOcorrencia;
using enum qv::boleto::TTipoCobranca;


// Checks which bank rules a clearing code and a layout lead to, and the lists, hints and movement
// codes those rules give. The first two tests go through TBoletoController, from the code as text
// to a module or a bank kind. The others build TBoletoUtil directly from a kind and a layout, or
// with no arguments for the base rules that serve when no bank has its own. No database or fixture
// is used, so the tests share no state and can run in any order.
TEST(ModuloBancarioTest, TheModuleFollowsTheBankAndOnlyBanestesLooksAtTheLayout) {
  // The bank's table (by its name) and its interest list's first code: Banestes' CNAB 240 list counts from 1,
  // its 400 list from 0 (the bank's layouts), the base's and Caixa's whatever the layout.
  struct Caso {
    // Given as text, with or without leading zeros; it may be empty or not a number at all.
    const char* compensacao;
    // An empty layout stands for an account that has none; for Banestes it leads to the same list
    // as "400".
    const char* cnab;
    // Empty for the base table, which has no bank name.
    const char* banco;
    const char* primeiraMora;
  };
  // Each bank is tried with several layouts. Caixa keeps "1" in all three, while Banestes gives
  // "1" for "240" and "0" for "400" or none. A bank without a table of its own (237), an unknown
  // number, letters and an empty code all end at the base.
  const Caso casos[] = {
      {"104", "240", "Caixa", "1"},    {"104", "400", "Caixa", "1"}, {"104", "", "Caixa", "1"},
      {"021", "240", "Banestes", "1"}, {"21", "400", "Banestes", "0"}, {"21", "", "Banestes", "0"},
      {"237", "240", "", "0"},         {"", "400", "", "0"},           {"abc", "", "", "0"},
      {"999", "400", "", "0"}};
  for (const auto& c : casos) {
    // The same bank name goes with every row, so only the code and the layout can make the results
    // differ.
    const auto m = TBoletoController::GetModuloBancario(c.compensacao, "QUALQUER", c.cnab);
    // The lists and the table belong to TBoletoUtil; as a cast to a reference, it throws
    // std::bad_cast if the module is of another class.
    const auto& d = dynamic_cast<const TBoletoUtil&>(*m);
    // The name is a C string: STREQ compares the characters, where EXPECT_EQ would compare the
    // addresses.
    EXPECT_STREQ(d.Regras().nome, c.banco) << c.compensacao << " " << c.cnab;
    EXPECT_EQ(d.TipoMora().front().first, c.primeiraMora) << c.compensacao << " " << c.cnab;
  }
}

// The codes are FEBRABAN's as the engine maps them (8, 33 and 353 are Santander's; 053 is not): the program
// keeps no map of its own, so a kind the engine does not offer, or a bank whose kind depends on the wallet,
// issues no slip.
TEST(ModuloBancarioTest, ClearingCodesOfTheProgramsBanks) {
  // Leading zeros do not count ("001" and "1" are one bank), but the whole text must be a number:
  // "23x" gives cobNenhum and is not cut down to 23. An empty code gives cobNenhum too, without an
  // exception.
  const std::pair<const char*, TTipoCobranca> casos[] = {
      {"001", cobBancoDoBrasil}, {"1", cobBancoDoBrasil}, {"004", cobBancoDoNordeste}, {"008", cobSantander},
      {"033", cobSantander},     {"33", cobSantander},    {"53", cobNenhum},           {"353", cobSantander},
      {"077", cobNenhum},        {"637", cobNenhum},      {"643", cobNenhum},
      {"021", cobBanestes},      {"041", cobBanrisul},    {"070", cobBRB},             {"104", cobCaixaEconomica},
      {"237", cobBradesco},      {"341", cobItau},        {"389", cobBancoMercantil},  {"399", cobHSBC},
      {"748", cobSicred},        {"756", cobBancoob},     {"999", cobNenhum},          {"abc", cobNenhum},
      {"", cobNenhum},           {"23x", cobNenhum}};
  for (const auto& [codigo, tipo] : casos)
    EXPECT_EQ(TBoletoController::ConverteCompensacaoToTipoCobranca(codigo), tipo) << codigo;
}

TEST(ModuloBancarioTest, TheBaseDriverOffersTheEngineOccurrencesAndTheSharedLists) {
  TBoletoUtil m;
  const auto ocorrencias = m.TipoOcorrencia();
  // Codes "0" to "90" make 91 entries. The size is asserted first because front and back below are
  // undefined on an empty list.
  ASSERT_EQ(ocorrencias.size(), 91u);
  EXPECT_EQ(ocorrencias.front(), (std::pair<std::string, std::string>{"0", "REMESSA REGISTRAR"}));
  EXPECT_EQ(ocorrencias.back(), (std::pair<std::string, std::string>{"90", "REMESSA BOLETO HÍBRIDO"}));
  ASSERT_EQ(m.EspecieTitulo().size(), 10u);
  EXPECT_EQ(m.EspecieTitulo()[3].second, "NOTA PROMISSÓRIA");
  EXPECT_EQ(m.TipoDesconto().size(), 8u);
  EXPECT_EQ(m.TipoCobranca().back(), (std::pair<std::string, std::string>{"8", "DIRETA ESPECIAL"}));
  // The wallet typed goes into the barcode and the remittance: the help says what to type.
  EXPECT_EQ(m.InfCarteira(), "Carteira de cobrança do convênio, como o banco a informou (ex.: 17)");
  EXPECT_EQ(m.InfDesconto(), "Valor do desconto que deverá ser concedido.");
}

TEST(ModuloBancarioTest, BanestesListsAndHintsAsTheBankWritesThem) {
  const TBoletoUtil b240(cobBanestes, "240");
  const TBoletoUtil b400(cobBanestes, "400");
  const auto especies = b400.EspecieTitulo();
  // Stops here if the list is short, since the entries below are read by position, up to 25.
  ASSERT_EQ(especies.size(), 26u);
  EXPECT_EQ(especies[0].second, "CH - Cheque");
  // This entry has a long dash where its neighbours have a hyphen; the texts are compared byte for
  // byte, so the two are not interchangeable.
  EXPECT_EQ(especies[1].second, "DM – Duplicata Mercantil");
  EXPECT_EQ(especies[19].second, "AP - Apólice");
  // The one entry whose code is the same word as its text, and the longest code tried here; an
  // account stores it as it stands.
  EXPECT_EQ(especies[25], (std::pair<std::string, std::string>{"Outros", "Outros"}));
  // The species do not depend on the layout, unlike the interest list and the occurrence texts
  // below.
  EXPECT_EQ(b240.EspecieTitulo(), especies);
  EXPECT_TRUE(b240.TipoCobranca().empty());
  EXPECT_EQ(b240.TipoCarteira(), (CodigosModuloBancario{{"1", "Simples"}, {"3", "Caucionada"}}));
  EXPECT_EQ(b240.TipoDesconto(), (CodigosModuloBancario{{"1", "Valor Fixo Até a Data Informada"}}));
  EXPECT_EQ(b400.TipoMulta().back(), (std::pair<std::string, std::string>{"3", "Isento"}));
  EXPECT_EQ(b240.TipoMora(), (CodigosModuloBancario{{"1", "Valor do dia"}, {"2", "Taxa mensal"}, {"3", "Isento"}}));
  // Both layouts have three interest codes, but they do not mean the same: the list ends at "3" in
  // the 240 and at "9" in the 400, so a code kept from one layout cannot simply be read in the
  // other.
  ASSERT_EQ(b400.TipoMora().size(), 3u);
  EXPECT_EQ(b400.TipoMora()[0].second, "Indica que o Valor da Mora contém o valor diário a ser cobrado por atraso");
  EXPECT_EQ(b400.TipoMora()[2].first, "9");
  EXPECT_EQ(b240.TipoOcorrencia(),
            (CodigosModuloBancario{{"1", "Entrada de Títulos"}, {"2", "Pedido de Baixa"},
                                   {"4", "Concessão de Abatimento"}, {"5", "Cancelamento de Abatimento"},
                                   {"6", "Alteração de Vencimento"}, {"9", "Protestar"}}));
  // The same code "1" is "Entrada de Títulos" in the 240 list and "Remessa" here: the codes agree,
  // the wording is each layout's own.
  EXPECT_EQ(b400.TipoOcorrencia()[0], (std::pair<std::string, std::string>{"1", "Remessa"}));
  EXPECT_EQ(b400.TipoOcorrencia()[3].second, "Cancelamento de Abatimento Concedido");
  EXPECT_EQ(b400.InfMora(), "Identificação do tipo de pagamento de juros de mora.\n");
  EXPECT_EQ(b240.InfMulta(), "Identificação do critério de pagamento de pena pecuniária,\n"
                             "a ser aplicada pelo atraso do pagamento do título de cobrança.\n");
  // The line breaks, including the last one, are part of the hint and are compared with it.
  EXPECT_EQ(b400.InfDesconto(),
            "Para 'Valor Fixo Até a Data Informada' e 'Percentual Até a Data Informada'\n"
            "será obrigatório à informação da Data.\n"
            "Para o código 'Cancelamento de Desconto', somente será válido para o\n"
            "código de movimento '31' - Alteração de Dados.\n");
  EXPECT_EQ(b400.InfCarteira(), "Não Preencher");
}

TEST(ModuloBancarioTest, CaixaListsAndHints) {
  const TBoletoUtil c(cobCaixaEconomica, "240");
  ASSERT_EQ(c.EspecieTitulo().size(), 28u);
  EXPECT_EQ(c.EspecieTitulo()[8].second, "NCE Nota de Crédito à Exportação");
  EXPECT_EQ(c.EspecieTitulo().back(), (std::pair<std::string, std::string>{"OU", "OU Outros"}));
  const auto movimentos = c.TipoOcorrencia();
  // The codes have gaps, so position and code drift apart: "13" sits at position 10 and "31" at
  // 11, the last of the twelve.
  ASSERT_EQ(movimentos.size(), 12u);
  EXPECT_EQ(movimentos[7].second, "Protestar (transferir de Devolução para Protesto)");
  EXPECT_EQ(movimentos[10], (std::pair<std::string, std::string>{"13", "Dispensar Cobrança de Juros de Mora"}));
  EXPECT_EQ(movimentos.back(), (std::pair<std::string, std::string>{"31", "Alteração de Outros Dados"}));
  EXPECT_EQ(c.TipoMora().back(), (std::pair<std::string, std::string>{"3", "ISENTO"}));
  EXPECT_EQ(c.TipoMulta().size(), 2u);
  EXPECT_TRUE(c.TipoCarteira().empty());
  EXPECT_EQ(c.TipoCobranca(), (CodigosModuloBancario{{"1", "COBRANÇA SIMPLES"}, {"3", "COBRANÇA CAUCIONADA"},
                                                      {"4", "COBRANÇA DESCONTADA"}}));
  // The discounts its rule takes: none, an amount or a rate up to a date.
  const auto base = TBoletoUtil().TipoDesconto();
  // The expected list is cut from the base's first three entries, so Caixa's must match them in
  // code, text and order; a change to the start of the base list shows up here.
  EXPECT_EQ(c.TipoDesconto(), CodigosModuloBancario(base.begin(), base.begin() + 3));
  EXPECT_EQ(c.InfCarteira(), "Carteira \"RG\" Registrada ou \"SR\" Sem Registro");
  // For the interest hint Caixa gives the base's text, though its interest list is its own.
  EXPECT_EQ(c.InfMora(), TBoletoUtil().InfMora());
}

TEST(ModuloBancarioTest, MovementCodesEachBankReads) {
  struct Caso {
    // The case owns its module, which therefore lives until the loop at the end has asked it for
    // the code.
    std::unique_ptr<IModuloBancario> m;
    const char* codigo;
    qv::boleto::TTipoOcorrencia tipo;
  };
  std::vector<Caso> casos;
  // Builds a module for each row, so the same code can be put to different banks and layouts side
  // by side.
  auto caso = [&](TTipoCobranca banco, const char* cnab, const char* codigo, auto tipo) {
    casos.push_back({std::make_unique<TBoletoUtil>(banco, cnab), codigo, tipo});
  };
  caso(cobNenhum, "", "09", toRemessaProtestar);
  caso(cobNenhum, "", "9", toRemessaRegistrar);  // the base reads text: "9" is not "09"
  caso(cobNenhum, "", "31", toRemessaAlterarNomeEnderecoSacado);
  caso(cobNenhum, "", "", toRemessaRegistrar);
  // Banestes reads the code as a number, so "02" and "7" are both understood, where the base tells
  // "09" from "9".
  caso(cobBanestes, "400", "02", toRemessaBaixar);
  caso(cobBanestes, "400", "7", toRemessaAlterarUsoEmpresa);
  caso(cobBanestes, "400", "15", toRemessaAlterarJurosMora);
  caso(cobBanestes, "400", "34", toRemessaBaixaporPagtoDiretoCedente);
  // The same "7" that changes the company's own field in the 400 grants a discount in the 240: the
  // layout has to be known before a code can be read.
  caso(cobBanestes, "240", "7", toRemessaConcederDesconto);
  caso(cobBanestes, "240", "10", toRemessaCancelarInstrucaoProtestoBaixa);
  // Caixa takes a number outside its list, such as "12" or "99", as a plain registration; Banestes
  // refuses one, as the next test shows.
  caso(cobCaixaEconomica, "240", "12", toRemessaRegistrar);
  caso(cobCaixaEconomica, "240", "11", toRemessaCancelarInstrucaoProtesto);
  caso(cobCaixaEconomica, "240", "99", toRemessaRegistrar);
  for (const auto& c : casos) EXPECT_EQ(c.m->GetTipoOcorrenciaRemessa(c.codigo), c.tipo) << c.codigo;
}

TEST(ModuloBancarioTest, MovementCodesABankCannotTakeAreRefused) {
  // Returns the refusal's text, or "aceito" when the code was taken, so a wrongly accepted code
  // fails with a readable difference. Only AppError is caught; another exception would end the
  // test as a failure.
  auto mensagem = [](const IModuloBancario& m, const char* codigo) {
    try {
      m.GetTipoOcorrenciaRemessa(codigo);
    } catch (const qv::core::AppError& e) {
      return e.Mensagem();
    }
    return std::string("aceito");
  };
  // Two refusals are told apart. A number the layout does not have, such as "75" in the 400 or
  // "11" in the 240, is named as invalid for the bank.
  EXPECT_EQ(mensagem(TBoletoUtil(cobBanestes, "400"), "75"), "Código de Movimento Remessa inválido para o Banestes: 75");
  EXPECT_EQ(mensagem(TBoletoUtil(cobBanestes, "400"), "76"), "Código de Movimento Remessa inválido para o Banestes: 76");
  EXPECT_EQ(mensagem(TBoletoUtil(cobBanestes, "240"), "11"), "Código de Movimento Remessa inválido para o Banestes: 11");
  // Text that is not a whole number, empty or "1a", is reported as a wrong setting instead. Caixa
  // does this too, although it lets unknown numbers through: "1a" is not read as 1.
  EXPECT_EQ(mensagem(TBoletoUtil(cobBanestes, "240"), ""), "Configuração do boleto inválida: Código de Movimento Remessa = ");
  EXPECT_EQ(mensagem(TBoletoUtil(cobCaixaEconomica, "240"), "1a"), "Configuração do boleto inválida: Código de Movimento Remessa = 1a");
}

}  // namespace
}  // namespace qv::finance::boletos
