// Which bank module an account gets, and what each module offers and understands.
#include <typeinfo>

#include <gtest/gtest.h>

#include "bankslips/Enumeracoes.h"
#include "core/base/Erros.h"
#include "finance/boletos/BoletoController.h"
#include "finance/boletos/BoletoUtil.h"

namespace qv::finance::boletos {
namespace {

using qv::boleto::TZIRoTipoCobranca;
using enum qv::boleto::TZIRoTipoOcorrencia;
using enum qv::boleto::TZIRoTipoCobranca;


TEST(ModuloBancarioTest, TheModuleFollowsTheBankAndOnlyBanestesLooksAtTheLayout) {
  struct Caso {
    const char* compensacao;
    const char* cnab;
    const std::type_info& classe;
  };
  const Caso casos[] = {
      {"104", "240", typeid(TCaixa240)},   {"104", "400", typeid(TCaixa240)}, {"104", "", typeid(TCaixa240)},
      {"021", "240", typeid(TBanestes240)}, {"21", "400", typeid(TBanestes400)}, {"21", "", typeid(TBanestes400)},
      {"237", "240", typeid(TBoletoUtil)},  {"", "400", typeid(TBoletoUtil)},    {"abc", "", typeid(TBoletoUtil)},
      {"999", "400", typeid(TBoletoUtil)}};
  for (const auto& c : casos) {
    const auto m = TBoletoController::GetModuloBancario(c.compensacao, "QUALQUER", c.cnab);
    const IModuloBancario& r = *m;
    EXPECT_TRUE(typeid(r) == c.classe) << c.compensacao << " " << c.cnab << ": " << typeid(r).name();
  }
}

// The codes are FEBRABAN's as the engine maps them (8, 33 and 353 are Santander's; 053 is not): the program
// keeps no map of its own, so a kind the engine does not offer, or a bank whose kind depends on the wallet,
// issues no slip.
TEST(ModuloBancarioTest, ClearingCodesOfTheProgramsBanks) {
  const std::pair<const char*, TZIRoTipoCobranca> casos[] = {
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
  ASSERT_EQ(ocorrencias.size(), 91u);
  EXPECT_EQ(ocorrencias.front(), (std::pair<std::string, std::string>{"0", "REMESSA REGISTRAR"}));
  EXPECT_EQ(ocorrencias.back(), (std::pair<std::string, std::string>{"90", "REMESSA BOLETO HIBRIDO"}));
  ASSERT_EQ(m.EspecieTitulo().size(), 10u);
  EXPECT_EQ(m.EspecieTitulo()[3].second, "NOTA PROMISSÓRIA");
  EXPECT_EQ(m.TipoDesconto().size(), 8u);
  EXPECT_EQ(m.TipoCobranca().back(), (std::pair<std::string, std::string>{"8", "DIRETA ESPECIAL"}));
  EXPECT_EQ(m.InfCarteira(), "Não Preencher");
  EXPECT_EQ(m.InfDesconto(), "Valor do desconto que deverá ser concedido.");
}

TEST(ModuloBancarioTest, BanestesListsAndHintsAsTheBankWritesThem) {
  TBanestes240 b240;
  TBanestes400 b400;
  const auto especies = b400.EspecieTitulo();
  ASSERT_EQ(especies.size(), 26u);
  EXPECT_EQ(especies[0].second, "CH - Cheque");
  EXPECT_EQ(especies[1].second, "DM – Duplicata Mercantil");
  EXPECT_EQ(especies[19].second, "AP - Apólice");
  EXPECT_EQ(especies[25], (std::pair<std::string, std::string>{"Outros", "Outros"}));
  EXPECT_EQ(b240.EspecieTitulo(), especies);
  EXPECT_TRUE(b240.TipoCobranca().empty());
  EXPECT_EQ(b240.TipoCarteira(), (CodigosModuloBancario{{"1", "Simples"}, {"3", "Caucionada"}}));
  EXPECT_EQ(b240.TipoDesconto(), (CodigosModuloBancario{{"1", "Valor Fixo Até a Data Informada"}}));
  EXPECT_EQ(b400.TipoMulta().back(), (std::pair<std::string, std::string>{"3", "Isento"}));
  EXPECT_EQ(b240.TipoMora(), (CodigosModuloBancario{{"1", "Valor do dia"}, {"2", "Taxa mensal"}, {"3", "Isento"}}));
  ASSERT_EQ(b400.TipoMora().size(), 3u);
  EXPECT_EQ(b400.TipoMora()[0].second, "Indica que o  Valor da Mora contém o valor diário a ser cobrado por atraso");
  EXPECT_EQ(b400.TipoMora()[2].first, "9");
  EXPECT_EQ(b240.TipoOcorrencia(),
            (CodigosModuloBancario{{"1", "Entrada de Títulos"}, {"2", "Pedido de Baixa"},
                                   {"4", "Concessão de Abatimento"}, {"5", "Cancelamento de Abatimento"},
                                   {"6", "Alteração de Vencimento"}, {"9", "Protestar"}}));
  EXPECT_EQ(b400.TipoOcorrencia()[0], (std::pair<std::string, std::string>{"1", "Remessa"}));
  EXPECT_EQ(b400.TipoOcorrencia()[3].second, "Cancelamento de Abatimento Concedido");
  EXPECT_EQ(b400.InfMora(), "Identificação do tipo de pagamento de juros de mora.\n");
  EXPECT_EQ(b240.InfMulta(), "Identificação do critério de pagamento de pena pecuniária,\n"
                             "a ser aplicada pelo atraso do pagamento do título de cobrança.\n");
  EXPECT_EQ(b400.InfDesconto(),
            "Para 'Valor Fixo Até a Data Informada' e 'Percentual Até a Data Informada'\n"
            "será obrigatório à informação da Data.\n"
            "Para o código 'Cancelamento de Desconto', somente será válido para o\n"
            "código de movimento '31' - Alteração de Dados.\n");
  EXPECT_EQ(b400.InfCarteira(), "Não Preencher");
}

TEST(ModuloBancarioTest, CaixaListsAndHints) {
  TCaixa240 c;
  ASSERT_EQ(c.EspecieTitulo().size(), 28u);
  EXPECT_EQ(c.EspecieTitulo()[8].second, "NCE Nota de Crédito à Exportação");
  EXPECT_EQ(c.EspecieTitulo().back(), (std::pair<std::string, std::string>{"OU", "OU Outros"}));
  const auto movimentos = c.TipoOcorrencia();
  ASSERT_EQ(movimentos.size(), 12u);
  EXPECT_EQ(movimentos[7].second, "Protestar (transferir de Devolução para Protesto)");
  EXPECT_EQ(movimentos[10], (std::pair<std::string, std::string>{"13", "Dispensar Cobrança de Juros de Mora"}));
  EXPECT_EQ(movimentos.back(), (std::pair<std::string, std::string>{"31", "Alteração de Outros Dados"}));
  EXPECT_EQ(c.TipoMora().back(), (std::pair<std::string, std::string>{"3", "ISENTO"}));
  EXPECT_EQ(c.TipoMulta().size(), 2u);
  EXPECT_TRUE(c.TipoCarteira().empty());
  EXPECT_EQ(c.TipoCobranca(), (CodigosModuloBancario{{"1", "COBRANÇA SIMPLES"}, {"3", "COBRANÇA CAUCIONADA"},
                                                      {"4", "COBRANÇA DESCONTADA"}}));
  EXPECT_EQ(c.TipoDesconto(), TBoletoUtil().TipoDesconto());
  EXPECT_EQ(c.InfCarteira(), "Carteira \"RG\" Registrada ou \"SR\" Sem Registro");
  EXPECT_EQ(c.InfMora(), TBoletoUtil().InfMora());
}

TEST(ModuloBancarioTest, MovementCodesEachBankReads) {
  struct Caso {
    std::unique_ptr<IModuloBancario> m;
    const char* codigo;
    qv::boleto::TZIRoTipoOcorrencia tipo;
  };
  std::vector<Caso> casos;
  auto caso = [&](auto m, const char* codigo, auto tipo) {
    casos.push_back({std::make_unique<decltype(m)>(), codigo, tipo});
  };
  caso(TBoletoUtil(), "09", toRemessaProtestar);
  caso(TBoletoUtil(), "9", toRemessaRegistrar);  // the base reads text: "9" is not "09"
  caso(TBoletoUtil(), "31", toRemessaAlterarNomeEnderecoSacado);
  caso(TBoletoUtil(), "", toRemessaRegistrar);
  caso(TBanestes400(), "02", toRemessaBaixar);
  caso(TBanestes400(), "7", toRemessaAlterarUsoEmpresa);
  caso(TBanestes400(), "15", toRemessaAlterarJurosMora);
  caso(TBanestes400(), "34", toRemessaBaixaporPagtoDiretoCedente);
  caso(TBanestes240(), "7", toRemessaConcederDesconto);
  caso(TBanestes240(), "10", toRemessaCancelarInstrucaoProtestoBaixa);
  caso(TCaixa240(), "12", toRemessaRegistrar);
  caso(TCaixa240(), "11", toRemessaCancelarInstrucaoProtesto);
  caso(TCaixa240(), "99", toRemessaRegistrar);
  for (const auto& c : casos) EXPECT_EQ(c.m->GetTipoOcorrenciaRemessa(c.codigo), c.tipo) << c.codigo;
}

TEST(ModuloBancarioTest, MovementCodesABankCannotTakeAreRefused) {
  auto mensagem = [](const IModuloBancario& m, const char* codigo) {
    try {
      m.GetTipoOcorrenciaRemessa(codigo);
    } catch (const qv::core::AppError& e) {
      return e.Mensagem();
    }
    return std::string("aceito");
  };
  EXPECT_EQ(mensagem(TBanestes400(), "75"), "Código de Movimento Remessa inválido para o Banestes: 75");
  EXPECT_EQ(mensagem(TBanestes400(), "76"), "Código de Movimento Remessa inválido para o Banestes: 76");
  EXPECT_EQ(mensagem(TBanestes240(), "11"), "Código de Movimento Remessa inválido para o Banestes: 11");
  EXPECT_EQ(mensagem(TBanestes240(), ""), "Configuração do boleto inválida: Código de Movimento Remessa = ");
  EXPECT_EQ(mensagem(TCaixa240(), "1a"), "Configuração do boleto inválida: Código de Movimento Remessa = 1a");
}

}  // namespace
}  // namespace qv::finance::boletos
