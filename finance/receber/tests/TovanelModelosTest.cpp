// What travels to the Pix provider and back: members in order, empty texts dropped, kind codes,
// the login data's checks and the replies' reading.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/Erros.h"
#include "finance/receber/TovanelModelos.h"
#include "finance/receber/TransferenciaBancariaTovanel.h"
#include "finance/tests/MensagemDeFalha.h"

namespace qv::finance {
namespace {

using qv::data::Currency;

using qv::finance::teste::MensagemDeFalha;

TEST(TovanelModelos, KindTextsGiveTheProvidersCodes) {
  using T = TipoTovanel;
  const struct {
    T tipo;
    const char* texto;
    const char* codigo;
  } casos[] = {
      {T::Desconto, "01 Percentual até a data", "PERCENTUAL_ATE_DATA"},
      {T::Desconto, "00 Valor fixo", "VALOR_FIXO"},
      {T::Desconto, "05 Percentual antecipação dia útil", "PERCENTUAL_ANTECIPACAO_DIA_UTIL"},
      {T::Desconto, "06 fora da tabela", ""},  // six codes: none for 6
      {T::Desconto, "", ""},
      {T::Juros, "   ", ""},
      {T::Juros, "xx qualquer", "VALOR_DIAS_CORRIDOS"},
      {T::Juros, "07 Percentual ano dias úteis", "PERCENTUAL_ANO_DIAS_UTEIS"},
      {T::Multa, " 01 Percentual", "VALOR_FIXO"},  // cut as stored: the first piece is empty
      {T::Reducao, " 01 Percentual", "VALOR_PERCENTUAL"},  // trimmed first
      {T::Multa, "1", "VALOR_PERCENTUAL"},
      {T::Reducao, "02 fora", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(CodigoTipoTovanel(c.tipo, c.texto), c.codigo) << c.texto;
}

TEST(TovanelModelos, TheLoginBodyNeverCarriesThePixKeyAndNamesTheFirstMissingValue) {
  const TUsuarioLoginPdv login("12345678000195", "CONTA-1", "CAIXA01", "chave@empresa.com.br");
  EXPECT_EQ(login.ToJsonString(), R"({"cnpj":"12345678000195","conta":"CONTA-1","pdv":"CAIXA01"})");
  EXPECT_NO_THROW(login.Valida());
  const struct {
    TUsuarioLoginPdv login;
    const char* texto;
  } casos[] = {
      {{" ", "", "", ""}, "Cnpj não encontrado!"},
      {{"1", "C", "  ", "K"}, "Pdv não encontrado!"},
      {{"1", "", "P", "K"}, "Conta Tovanel não encontrada! Configure os dados Tovanel"},
      {{"1", "C", "P", " "}, "Chave Pix não encontrada! Configure os dados Tovanel"},
  };
  for (const auto& c : casos) EXPECT_EQ(MensagemDeFalha([&] { c.login.Valida(); }), c.texto);
  // The request is not built on missing login data.
  EXPECT_EQ(MensagemDeFalha([] { TTovanelInformacao({"1", "", "P", "K"}, qv::app::TConfiguracaoTovanel()); }),
            "Conta Tovanel não encontrada! Configure os dados Tovanel");
}

TEST(TovanelModelos, TheQrRequestDropsEmptyTextsAndCarriesAChargeOnlyWithAPayer) {
  qv::app::TConfiguracaoTovanel cfg;
  cfg.SetJuros(1.5);
  cfg.SetDesconto(2.25);
  cfg.SetTipoDesconto("01 Percentual até a data");
  cfg.SetTipoMulta("01 Percentual");
  TTovanelInformacao info({"12345678000195", "CONTA-1", "CAIXA01", "chave@empresa.com.br"}, cfg);
  EXPECT_EQ(MensagemDeFalha([&] { info.SetValor(Currency::FromDouble(0.89)); }), "Valor deve ser maior ou igual a R$ 0,90");
  EXPECT_EQ(MensagemDeFalha([&] { info.SetValor(Currency::FromDouble(0.90)); }), "(sem falha)");
  info.SetValor(Currency::FromDouble(150.5));
  info.informacoesGerador = R"({"id_usuario":7})";
  info.mensagemPagador = "Quorvane";
  info.referenciaExterna = "9b2f4c1e-0000-4000-8000-000000000001";
  EXPECT_EQ(info.ToJsonString(),
            R"({"informacoesGerador":"{\"id_usuario\":7}","mensagemPagador":"Quorvane",)"
            R"("referenciaExterna":"9b2f4c1e-0000-4000-8000-000000000001","valor":150.5,)"
            R"("chavePix":"chave@empresa.com.br","conta":"CONTA-1"})");

  // A payer and a due date: the charge goes last, its empty texts dropped (the kinds left unset
  // among them), one discount on the last due date with the configured value.
  info.expiracao = 600;
  auto& c = info.Cobranca();
  EXPECT_EQ(MensagemDeFalha([&] { c.SetCep("29.100-00"); }), "CEP 2910000 inválido!");
  EXPECT_EQ(MensagemDeFalha([&] { c.SetNome(std::string(201, 'A')); }), "Nome deve ter no máximo 200");
  EXPECT_EQ(MensagemDeFalha([&] { c.SetCpfCnpj("111.111.111-11"); }), "CPF/CNPJ inválido!");
  c.SetCep("29.100-000");
  c.SetNome("  MARIA DA SILVA ");
  c.SetCpfCnpj("529.982.247-25");
  c.SetEmail("  Maria@Exemplo.com.BR ");
  c.SetEmail("não é e-mail");  // ignored: the valid address stays
  c.SetVencimento(qv::data::DateTime(qv::data::Date(2026, 3, 1), {}));
  c.SetVencimento(qv::data::DateTime(qv::data::Date(2026, 3, 3), qv::data::Time(12, 0, 0)));
  const auto j = nlohmann::ordered_json::parse(info.ToJsonString());
  EXPECT_EQ(j.begin().key(), "expiracao");
  EXPECT_EQ((--j.end()).key(), "cobranca");
  EXPECT_EQ(j["cobranca"].dump(),
            R"({"cep":"29100000","cpfCnpj":"52998224725","email":"maria@exemplo.com.br","juros":1.5,)"
            R"("multa":0.0,"nome":"MARIA DA SILVA","reducao":0.0,"tipoDesconto":"PERCENTUAL_ATE_DATA",)"
            R"("tipoMulta":"VALOR_PERCENTUAL",)"
            R"("vencimento":"2026-03-03T12:00:00.000Z","descontos":[{"data":"2026-03-03T12:00:00.000Z","valor":2.25}]})");
}

TEST(TovanelModelos, RepliesAreReadIgnoringCaseAndTheStatusDecides) {
  const auto t = TTovanelTransacao::FromJson(
      R"({"STATUS":"Cancelada","cancelada":false,"valorBruto":10.5,"valorliquido":10,"taxa":0.5,)"
      R"("dataHora":"2026-03-03T12:00:00-03:00","desconhecido":1})");
  EXPECT_TRUE(t.Cancelada());
  EXPECT_FALSE(t.Aprovada());
  EXPECT_EQ(t.valorbruto.ToString(), "10.5");
  EXPECT_EQ(t.dataHora, "2026-03-03T15:00:00.000Z");
  EXPECT_TRUE(TTovanelTransacao::FromJson(R"({"status":"Aprovada","cancelada":true})").Aprovada());
  EXPECT_EQ(TTovanelTransacao::FromJson(R"({"dataHora":"2026-03-03T12:00:00.000Z"})").dataHora,
            "2026-03-03T12:00:00.000Z");
  EXPECT_EQ(MensagemDeFalha([] { TTovanelTransacao::FromJson("[1]"); }), "A resposta da Tovanel não é um objeto JSON.");
  EXPECT_EQ(MensagemDeFalha([] { TTovanelQrCode::FromJson("<html>"); }), "A resposta da Tovanel não é um objeto JSON.");
  const auto tipos = ListaTiposDeJson(R"([{"id":1,"descricao":"Valor fixo"},{"ID":12,"Descricao":"Percentual",)"
                                      R"("quantidadeMaximaDesconto":3}])");
  ASSERT_EQ(tipos.size(), 2u);
  EXPECT_EQ(tipos[1].Id, 12);
  EXPECT_EQ(tipos[1].Descricao, "Percentual");
  EXPECT_EQ(tipos[1].QuantidadeMaximaDesconto, 3);
  // A code past what an int holds, or no whole number, refuses the list naming the field (it read through a
  // double, 1.9 as 1 and one past the range as 0); the lowest int reads.
  EXPECT_EQ(MensagemDeFalha([] { ListaTiposDeJson(R"([{"id":2147483648,"descricao":"X"}])"); }),
            "O campo id tem o valor \"2147483648\", que não é um número inteiro entre -2147483648 e 2147483647.");
  EXPECT_EQ(MensagemDeFalha([] { ListaTiposDeJson(R"([{"id":1.9}])"); }),
            "O campo id tem o valor \"1.9\", que não é um número inteiro entre -2147483648 e 2147483647.");
  EXPECT_EQ(ListaTiposDeJson(R"([{"id":-2147483648}])").at(0).Id, -2147483647 - 1);
  EXPECT_EQ(MensagemDeFalha([] { ListaTiposDeJson("{}"); }), "A resposta da Tovanel não é uma lista de objetos JSON.");
}

// A transfer's whole-number fields take a JSON number that is whole and fits them (2e0 is 2; a 64-bit id
// keeps all its digits); 5e87 or 9.9 refuse the answer naming the field; a text leaves it empty, as a field the
// answer lacks.
TEST(TovanelModelos, ATransfersNumbersPastTheirFieldsAreRefusedNamingThem) {
  EXPECT_EQ(MensagemDeFalha([] { TTransferenciaBancariaTovanel::FromJson(R"({"contaId":5e87})"); }),
            "O campo contaId tem o valor \"5e+87\", que não é um número inteiro entre -9223372036854775808 e "
            "9223372036854775807.");
  EXPECT_EQ(MensagemDeFalha([] { TTransferenciaBancariaTovanel::FromJson(R"({"tipo":9.9})"); })
                .rfind("O campo tipo tem o valor \"9.9\"", 0),
            0u);
  const auto lido = TTransferenciaBancariaTovanel::FromJson(R"({"autorizacao":"A1","valor":12.5,"contaId":"7"})");
  EXPECT_EQ(lido.ContaId, 0);
  EXPECT_EQ(lido.Autorizacao, "A1");
  EXPECT_EQ(lido.Valor.ToString(), "12.5");
  const auto dentro = TTransferenciaBancariaTovanel::FromJson(R"({"contaId":9007199254740993,"tipo":2e0})");
  EXPECT_EQ(dentro.ContaId, 9007199254740993);
  EXPECT_EQ(dentro.Tipo, 2);
  EXPECT_EQ(MensagemDeFalha([] { TTransferenciaBancariaTovanel::FromJson(R"({"tipo":2147483648})"); })
                .rfind("O campo tipo tem o valor \"2147483648\"", 0),
            0u);
}

// A token is given up one second before its stated lifetime ends; without a lifetime (or with 0 or
// 1 second) it is never valid.
TEST(TovanelModelos, ATokenIsGivenUpAtItsLastSecond) {
  auto agora = TTovanelToken::Relogio::time_point{} + std::chrono::hours(10);
  TTovanelToken::SetRelogio([&] { return agora; });
  const auto t = TTovanelToken::FromJson(R"({"accessToken":"A","expiracao":3600})");
  agora += std::chrono::milliseconds(3598999);
  EXPECT_TRUE(t.IsValid());
  agora += std::chrono::milliseconds(1);
  EXPECT_FALSE(t.IsValid());
  for (const char* sem : {R"({"accessToken":"A"})", R"({"accessToken":"A","expiracao":1})"})
    EXPECT_FALSE(TTovanelToken::FromJson(sem).IsValid()) << sem;
  // A lifetime of thousands of years is still one: valid now. One no integer holds is no lifetime (the
  // fuzzing's reply had 3.6e65 seconds): the reply is refused naming it.
  EXPECT_TRUE(TTovanelToken::FromJson(R"({"accessToken":"A","expiracao":100000000000})").IsValid());
  for (const char* fora : {R"({"accessToken":"A","expiracao":3.6e65})", R"({"accessToken":"A","expiracao":-1e300})",
                           R"({"accessToken":"A","expiracao":9223372036854775808})",
                           R"({"accessToken":"A","expiracao":3600.5})"})
    EXPECT_EQ(MensagemDeFalha([&] { TTovanelToken::FromJson(fora); }).rfind("O campo expiracao tem o valor ", 0), 0u)
        << fora;
  TTovanelToken::SetRelogio({});
}

}  // namespace
// 200,000 levels of arrays (400 KB): the depth at which whatever walks the value (a copy, dump(), the
// masking of secrets) overflows the stack without sanitizers (20,000 with them).
const std::string kAninhado = std::string(200'000, '[') + std::string(200'000, ']');

// A reply whose member nests 200,000 deep is no reply (its text was a member's dump(), recursing once a level).
TEST(TovanelModelos, ARepliesNestingPastTheBoundIsNoObject) {
  EXPECT_EQ(MensagemDeFalha([] { TTovanelTransacao::FromJson(R"({"status":)" + kAninhado + "}"); }),
            "A resposta da Tovanel não é um objeto JSON.");
  EXPECT_EQ(TTovanelTransacao::FromJson(R"({"status":[["Aprovada"]]})").status, R"([["Aprovada"]])");
}

}  // namespace qv::finance
