// Open titles of a bank account become stored slips: numbers, copies and one commit, or nothing.
#include <cstdio>
#include <set>
#include <sstream>
#include <thread>
#include <typeinfo>

#include "bankslips/Banco.h"
#include "bankslips/RegrasConta.h"
#include "bankslips/MotorBoleto.h"
#include "finance/boletos/BoletoController.h"
#include "finance/boletos/BoletoUtil.h"
#include "finance/boletos/tests/BoletoTeste.h"
#include "platform/text/Texto.h"

namespace qv::finance::boletos {
namespace {

using GeracaoBoletoTest = teste::BoletoDbTest;

TEST_F(GeracaoBoletoTest, ThreeOpenTitlesBecomeSlipsNumberedFromTheAccountsCounterInOneCommit) {
  const auto conta = ContaBoleto();
  const auto ana = Cliente("ANA", "111.444.777-35"), bia = Cliente("BIA", "529.982.247-25");
  const auto t1 = NovoTitulo(ana, "100", "NF-1"), t2 = NovoTitulo(bia, "50", "NF-2"), t3 = NovoTitulo(ana, "10", "NF-3");
  auto titulos = Titulos({t1, t2, t3});
  TBoletoUtil driver(conta);
  driver.GeraBoleto(titulos);
  const int largura = driver.GetTamanhoNossoNumero();  // Bradesco's, once the bank is set up
  ASSERT_EQ(largura, 11);

  auto numero = [&](int n) { return std::string(largura - 2, '0') + std::to_string(n); };
  const std::string comum = " BRADESCO 237 1234 0012345-6 ";
  EXPECT_EQ(Boletos(), std::to_string(t1) + " " + numero(42) + comum + "ANA 11144477735 102.50 400 A N 31/03/2025 1\n" +
                           std::to_string(t2) + " " + numero(43) + comum + "BIA 52998224725 52.50 400 A N 31/03/2025 1\n" +
                           std::to_string(t3) + " " + numero(44) + comum + "ANA 11144477735 12.50 400 A N 31/03/2025 1");
  EXPECT_EQ(NossosNumerosTitulos(), numero(42) + "\n" + numero(43) + "\n" + numero(44));
  EXPECT_EQ(titulos[0]->GetCampo("NOSSONUMERO").AsString(), numero(42));
  EXPECT_EQ(Ultimo(conta), "44");
  // The titles' client, joined through the title, and the slip's interest and dates.
  EXPECT_EQ(Valor("SELECT to_char(bol_vl_mora_juros, 'FM0.00') || ' ' || to_char(bol_dt_mora_juros, 'DD/MM') || ' ' "
                  "|| to_char(bol_dt_limite_pagamento, 'DD/MM') || ' ' || coalesce(bol_dt_protesto::text, '-') || ' ' "
                  "|| bol_cd_mora || ' ' || bol_fl_aceite || ' ' || bol_tx_mensagem FROM financeiro.boleto WHERE "
                  "bol_cd_seu_numero = " + std::to_string(t1)),
            "0.50 01/04 30/04 - 1 1 NAO RECEBER APOS 30 DIAS");

  // A title that already has its number keeps it; generating again for it numbers nothing new.
  TBoletoUtil outra(conta);
  auto denovo = Titulos({t2});
  outra.GeraBoleto(denovo);
  EXPECT_EQ(Ultimo(conta), "44");
  EXPECT_EQ(Valor("SELECT count(*) FROM financeiro.boleto WHERE bol_ds_nosso_numero = '" + numero(43) +
                  "' AND bol_cd_empresa = " + E()),
            "2");
}

TEST_F(GeracaoBoletoTest, AFailureAfterTheSecondTitleStoresNothing) {
  const auto conta = ContaBoleto();
  const auto ana = Cliente("ANA", "111.444.777-35");
  const auto t1 = NovoTitulo(ana, "100", "NF-1"), t2 = NovoTitulo(ana, "50", "NF-2"), t3 = NovoTitulo(ana, "10", "NF-3");
  // The third title carries a number wider than the bank takes.
  Executa({"UPDATE titulo_receber SET tre_ds_nosso_numero = '123456789012' WHERE tre_cd_titulo_receber = " +
           std::to_string(t3)});
  auto titulos = Titulos({t1, t2, t3});
  TBoletoUtil driver(conta);
  const std::string falha = Falha([&] { driver.GeraBoleto(titulos); });
  EXPECT_EQ(falha, "Tamanho Máximo do Nosso Número é: " + std::to_string(driver.GetTamanhoNossoNumero()) + " ");
  EXPECT_EQ(Boletos(), "");
  EXPECT_EQ(NossosNumerosTitulos(), "-\n-\n123456789012");
  EXPECT_EQ(Ultimo(conta), "41");
}

// Both workstations read the account's counter before either stored its slips; they store one after
// the other, or at the same time from threads of their own (the server's row lock makes one wait for
// the other, which then finds the counter moved). Either way one stores and the other nothing.
TEST_F(GeracaoBoletoTest, TwoWorkstationsOnOneAccountOneStoresAndTheOtherIsRefusedWhole) {
  const auto ana = Cliente("ANA", "111.444.777-35");
  for (const bool aoMesmoTempo : {false, true}) {
    const auto conta = ContaBoleto();
    const auto t1 = NovoTitulo(ana, "100", "NF-1"), t2 = NovoTitulo(ana, "50", "NF-2");
    TBoletoUtil primeira(conta), segunda(conta);
    auto lista1 = Titulos({t1});
    auto lista2 = Titulos({t2});
    std::string falhas[2];
    if (aoMesmoTempo) {
      std::thread a([&] { falhas[0] = Falha([&] { primeira.GeraBoleto(lista1); }); });
      std::thread b([&] { falhas[1] = Falha([&] { segunda.GeraBoleto(lista2); }); });
      a.join();
      b.join();
    } else {
      falhas[0] = Falha([&] { primeira.GeraBoleto(lista1); });
      falhas[1] = Falha([&] { segunda.GeraBoleto(lista2); });
      EXPECT_EQ(falhas[0], "gerou");
    }
    EXPECT_EQ((falhas[0] == "gerou") + (falhas[1] == "gerou"), 1) << falhas[0] << " | " << falhas[1];
    const std::string recusa = (falhas[0] == "gerou" ? falhas[1] : falhas[0]) + mensagens_;
    EXPECT_NE(recusa.find("Outra estação gerou boletos nesta conta. Gere novamente."), std::string::npos) << recusa;
    mensagens_.clear();
    const auto recusado = falhas[0] == "gerou" ? t2 : t1;
    EXPECT_EQ(Valor("SELECT count(*) || ' ' || max(bol_ds_nosso_numero) FROM financeiro.boleto WHERE "
                    "bol_cd_seu_numero IN (" + std::to_string(t1) + ", " + std::to_string(t2) + ")"),
              "1 00000000042");
    EXPECT_EQ(Valor("SELECT coalesce(tre_ds_nosso_numero, '-') FROM titulo_receber WHERE tre_cd_titulo_receber = " +
                    std::to_string(recusado)),
              "-");
    EXPECT_EQ(Ultimo(conta), "42");
  }
}

TEST_F(GeracaoBoletoTest, ABankTheDriverCannotServeIsRefusedBeforeAnyWrite) {
  const auto conta = ContaBoleto("999", "BANCO SEM BOLETO");
  const auto t = NovoTitulo(Cliente("ANA", "111.444.777-35"), "100", "NF-1");
  auto titulos = Titulos({t});
  TBoletoUtil driver(conta);
  // The refusal names the bank and where an account's bank is chosen.
  EXPECT_EQ(Falha([&] { driver.GeraBoleto(titulos); }),
            "Banco 999 - BANCO SEM BOLETO TESTE não suportado para boletos. Escolha na conta (Cadastro › Contas) um "
            "dos bancos que emitem boletos.");
  EXPECT_EQ(Boletos(), "");
  EXPECT_EQ(NossosNumerosTitulos(), "-");
  EXPECT_EQ(Ultimo(conta), "41");
}

TEST_F(GeracaoBoletoTest, AnAccountWithoutItsKindOfTitleIsRefusedNamingTheFieldAsTheAccountShowsIt) {
  const auto conta = ContaBoleto();
  Executa({"UPDATE financeiro.boleto_configuracao SET cbl_ds_especie_titulo = NULL WHERE cbl_cd_conta = " +
           std::to_string(conta)});
  auto titulos = Titulos({NovoTitulo(Cliente("ANA", "111.444.777-35"), "100", "NF-1")});
  TBoletoUtil driver(conta);
  EXPECT_EQ(Falha([&] { driver.GeraBoleto(titulos); }),
            "\"Espécie Título\" não informada na conta do boleto. Informe-a em Cadastro › Contas, aba Inf. Título.");
  EXPECT_EQ(Boletos(), "");
  EXPECT_EQ(Ultimo(conta), "41");
}

// A fresh installation ships one bank row for each bank the driver issues slips for, numbered and
// named as the engine prints them on the slip (FEBRABAN's three-digit clearing code); the name shown
// carries the accents the engine's, written into the files, leaves out ("CAIXA ECONÔMICA FEDERAL").
TEST_F(GeracaoBoletoTest, TheShippedBanksAreTheOnesTheDriverServesAsTheEngineNamesThem) {
  using qv::boleto::TTipoCobranca;
  std::set<TTipoCobranca> servidos;
  for (int codigo = 1; codigo < 1000; ++codigo) {
    const auto tipo = TBoletoController::ConverteCompensacaoToTipoCobranca(std::to_string(codigo));
    if (tipo != TTipoCobranca::cobNenhum) servidos.insert(tipo);
  }
  std::set<TTipoCobranca> enviados;
  const std::string linhas = Linhas("SELECT ban_ds_numero || '|' || ban_ds_nome FROM auxiliares.banco WHERE "
                                    "ban_cd_banco < 1000 AND ban_cd_banco::text = ltrim(ban_ds_numero, '0') ORDER BY 1");
  std::istringstream leitura(linhas);
  for (std::string linha; std::getline(leitura, linha);) {
    const std::string numero = linha.substr(0, linha.find('|')), nome = linha.substr(linha.find('|') + 1);
    const auto tipo = TBoletoController::ConverteCompensacaoToTipoCobranca(numero);
    ASSERT_NE(tipo, TTipoCobranca::cobNenhum) << linha;
    qv::boleto::TMotorBoleto motor;
    motor.Banco().SetTipoCobranca(tipo);
    EXPECT_EQ(numero.size(), 3u) << linha;
    EXPECT_EQ(std::stoi(numero), motor.Banco().Numero()) << linha;
    EXPECT_EQ(qv::text::RetirarAcentos(nome), qv::text::Maiusculas(motor.Banco().Nome())) << linha;
    enviados.insert(tipo);
  }
  EXPECT_EQ(enviados, servidos) << linhas;
  // What the driver serves is the engine factory's offered rows, each reached by its bank's number.
  std::set<TTipoCobranca> ofertados;
  for (const auto& linha : qv::boleto::FabricaBancos())
    if (linha.ofertado) ofertados.insert(linha.tipo);
  EXPECT_EQ(servidos, ofertados);
}

TEST_F(GeracaoBoletoTest, TheModuleOfAnAccountOrBankRecordByItsCode) {
  const auto caixa = ContaBoleto("104", "CAIXA"), banestes = ContaBoleto("021", "BANESTES");
  Insere("UPDATE financeiro.boleto_configuracao SET cbl_cd_cnab = 240 WHERE cbl_cd_conta = " + std::to_string(banestes));
  // The bank's table the module serves, by its name, and whether it is the bank's CNAB 240 one.
  auto tabela = [](const auto& m) -> std::string {
    if (!m) return "nenhum";
    const auto& d = dynamic_cast<const TBoletoUtil&>(*m);
    return std::string(d.Regras().nome) + (d.Layout240() ? " 240" : " 400");
  };
  EXPECT_EQ(tabela(TBoletoController::GetModuloBancario(caixa, TTipoConsulta::tcConta)), "Caixa 400");
  EXPECT_EQ(tabela(TBoletoController::GetModuloBancario(banestes, TTipoConsulta::tcConta)), "Banestes 240");
  // A bank record has no layout: Banestes' 400 module.
  EXPECT_EQ(tabela(TBoletoController::GetModuloBancario(std::stoll(bancos_.back()), TTipoConsulta::tcBanco)),
            "Banestes 400");
  EXPECT_EQ(tabela(TBoletoController::ModuloDaConta(banestes)), "Banestes 240");
  EXPECT_EQ(tabela(TBoletoController::ModuloDaConta(caixa)), "Caixa 400");
}

TEST_F(GeracaoBoletoTest, AnAccountWithoutSlipSettingsCannotMakeADriver) {
  const auto conta = NovaConta("SEM CONFIGURACAO");
  EXPECT_EQ(Falha([&] { TBoletoUtil driver(conta); }),
            "Erro ao ler configurações Não foi possível localizar as configurações necessárias ao boleto nesta conta.");
}

// Every offered row of the engine's factory through an account made as the register makes it: the account of
// the bank's number generates a stored slip of that bank (its FEBRABAN number and the engine's name), numbered
// from the account's counter, with the issue fee.
TEST_F(GeracaoBoletoTest, EveryOfferedFactoryRowIssuesASlipFromItsAccount) {
  using qv::boleto::TTipoCobranca;
  const auto ana = Cliente("ANA", "111.444.777-35");
  for (const auto& linha : qv::boleto::FabricaBancos()) {
    if (!linha.ofertado) continue;
    qv::boleto::TMotorBoleto motor;
    motor.Banco().SetTipoCobranca(linha.tipo);
    char numero[8];
    std::snprintf(numero, sizeof numero, "%03d", motor.Banco().Numero());
    const auto conta = ContaBoleto(numero, linha.classe);
    // The wallet a bank's layout names where it takes no number ("RG" Caixa's SIGCB, "CSB" HSBC's); BRB's
    // modality; an agreement and a beneficiary code for the banks that compose them into the number (the
    // layouts' fields, not the program's answers).
    const char* carteira = linha.tipo == TTipoCobranca::cobCaixaEconomica ? "RG"
                           : linha.tipo == TTipoCobranca::cobHSBC         ? "CSB"
                                                                              : "1";
    Insere(std::string("UPDATE financeiro.boleto_configuracao SET cbl_ds_carteira = '") + carteira +
           "', cbl_cd_variacao = 1, cbl_ds_convenio = '1234567', cbl_ds_cedente = '123456' WHERE cbl_cd_conta = " +
           std::to_string(conta));
    // The ASBACE banks' agencies are three digits.
    if (motor.Banco().TamanhoAgencia() < 4)
      Insere("UPDATE conta SET con_cd_agencia = 123 WHERE con_cd_conta = " + std::to_string(conta));
    const auto titulo = NovoTitulo(ana, "100", "NF-1");
    auto titulos = Titulos({titulo});
    try {
      TBoletoUtil driver(conta);
      driver.GeraBoleto(titulos);
    } catch (const std::exception& e) {
      ADD_FAILURE() << linha.classe << ": " << e.what();
      continue;
    }
    EXPECT_EQ(Valor("SELECT bol_ds_compensacao_banco || ' ' || bol_ds_banco || ' ' || to_char(bol_vl_documento, "
                    "'FM9990.00') || ' ' || (bol_ds_nosso_numero::numeric = 42) FROM financeiro.boleto WHERE "
                    "bol_cd_seu_numero = " + std::to_string(titulo)),
              std::string(numero) + " " + motor.Banco().Nome() + " 102.50 true")
        << linha.classe;
  }
}

}  // namespace
}  // namespace qv::finance::boletos
