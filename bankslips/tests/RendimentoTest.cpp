/*
 * Checks bank 633's printed numbers, bar code, CNAB 400 remittance and CNAB 400 return through the
 * component itself. The fixture sets bank, beneficiary, company code and file date, and the tests
 * then add titles to its list or read a return into it. Remittance and return texts are compared
 * whole with stored files, and slices of single records then show what each column range holds.
 * Slices count from 0 while the return builder counts columns from 1, so substr(62, 11) is columns
 * 63 to 73. Reading a return replaces the listed titles, so the round trip reads into a second
 * component.
 */
#include "bankslips/bancos/BancoRendimento.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/tests/ArquivosTeste.h"
#include "bankslips/tests/BancoTeste.h"
#include "bankslips/tests/support/BancoFalso.h"
#include "platform/text/Texto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;
using teste::LeArquivo;
using teste::Registros;
using T = TTipoOcorrencia;

// The company code the bank gives: agency 1234 and account 0012345 ahead of three more digits.
constexpr const char* kEmpresaRendimento = "12340012345600";

class RendimentoTest : public ::testing::Test {
 protected:
  // The company code is set after BeneficiarioTeste so that this value stands whatever the helper
  // fills in. The fixed file date keeps the header's 100325, and with it the stored remittance,
  // the same on every run.
  RendimentoTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoRendimento);
    teste::BeneficiarioTeste(boletos);
    boletos.Cedente().CodigoCedente = kEmpresaRendimento;
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  // The list holds pointers, so a returned reference stays usable while further titles are added,
  // which the tests rely on. Protest days count from the due date set here, 10/03/2025.
  TTitulo& Titulo(std::string_view nossoNumero, Currency valor) {
    TTitulo& t = teste::TituloTeste(boletos, nossoNumero, valor, Date(2025, 3, 10), Date(2025, 2, 20));
    t.Sacado.Cidade = "Curitiba";
    t.Sacado.UF = "PR";
    return t;
  }

  std::string Remessa() { return teste::RemessaTeste(boletos); }

  TMotorBoleto boletos;
  // Bound to the member above, so boletos must stay declared first: members are initialised in
  // declaration order.
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(RendimentoTest, DigitBarcodeAndPrintedFields) {
  TTitulo& t = Titulo("123", Currency::FromInt(100));
  EXPECT_EQ(t.Carteira(), "09");
  EXPECT_EQ(t.NossoNumero(), "00000000123");
  // Weights 2 to 7, repeated from the right over 09 and 00000000123, sum to 79; the remainder by
  // 11 is 2, and 11 - 2 gives the digit 9.
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "09/00000000123-9");
  // Remainder 1 is "P", remainder 0 is "0".
  EXPECT_EQ(banco.CalcularDigitoVerificador(Titulo("2", Currency::FromInt(1))), "P");
  // With the same weights, number 2 sums to 67, remainder 1, and number 7 to 77, remainder 0.
  // Subtracting from 11 would give 10 and 11, neither a single digit, hence the two special cases.
  EXPECT_EQ(banco.CalcularDigitoVerificador(Titulo("7", Currency::FromInt(1))), "0");
  const std::string barras = banco.MontarCodigoBarras(t);
  ASSERT_EQ(barras.size(), 44u);
  EXPECT_EQ(barras.substr(0, 4), "6339");
  // The 25 free positions are agency 1234, carteira 09, the 11 digits of the nosso número, account
  // 0012345 and a closing 0.
  EXPECT_EQ(barras.substr(19), "1234090000000012300123450");
  // The typed line reorders the bar code and adds check digits, so converting it back must restore
  // the same 44 digits.
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "1234-5/0012345-6");
  EXPECT_EQ(banco.BancoClass().GetLocalPagamento(), "Pagar preferencialmente nas agências do RENDIMENTO");
}

TEST_F(RendimentoTest, GoldenRemittance) {
  TTitulo& a = Titulo("123", Currency::FromInt(200));
  // A fixed fine of 10.00 on 200.00 is 5 % with four decimals.
  a.MultaValorFixo = true;
  a.PercentualMulta = 10;
  a.SetDataProtesto(Date(2025, 3, 15));
  a.Mensagem = {"um", "Linha dois", "Linha três", "quatro", "cinco", "seis"};
  a.Sacado.SacadoAvalista.NomeAvalista = "Avalista Ltda";
  // Raw amounts carry four decimals: 502500 is 50.25.
  TTitulo& b = Titulo("2", Currency::FromRaw(502500));
  b.Mensagem = {"só uma"};
  b.SetDataProtesto(b.Vencimento());
  b.EspecieDoc = "OU";
  b.CaracTitulo = TCaracTitulo::tcVinculada;
  b.Sacado.Pessoa = TPessoaBoleto::pOutras;
  b.OcorrenciaOriginal.Tipo = T::toRemessaDevTransferenciaCarteira;
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("rendimento-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // Header, first title, its message record, second title, trailer.
  ASSERT_EQ(r.size(), 5u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 400u) << i;
  EXPECT_EQ(r[0].substr(0, 46), "01REMESSA01COBRANCA       12340012345600      ");
  EXPECT_EQ(r[0].substr(76, 24), "633RENDIMENTO     100325");
  EXPECT_EQ(r[0].substr(394), "000001");
  EXPECT_EQ(r[1].substr(0, 31), "101" "11222333000181" "12340012345600");
  // The nosso número columns go out as zeros although the title has number 123.
  EXPECT_EQ(r[1].substr(62, 11), std::string(11, '0'));
  EXPECT_EQ(r[1].substr(89, 21), "2" "0000000050000" "01  101");
  EXPECT_EQ(r[1].substr(110, 10), "NF-123    ");
  EXPECT_EQ(r[1].substr(139, 11), "6330000001N");
  // The protest date leaves these columns at 0000; only the day count further right shows it.
  EXPECT_EQ(r[1].substr(156, 4), "0000");
  EXPECT_EQ(r[1].substr(274, 40), "RUA DAS FLORES 100 AP 12                ");
  EXPECT_EQ(r[1].substr(351, 13), "AVALISTA LTDA");
  // The detail's sequence takes seven digits, and five protest days go at 392-393.
  EXPECT_EQ(r[1].substr(391), "050000002");
  // Lines 2 to 5 of the message; the sixth is dropped.
  EXPECT_EQ(r[2].substr(0, 12), "20LINHA DOIS");
  // Each message line has 80 columns, so the texts start at offsets 2, 82, 162 and 242, in
  // capitals and without accents.
  EXPECT_EQ(r[2].substr(82, 10), "LINHA TRES");
  EXPECT_EQ(r[2].substr(242, 5), "CINCO");
  EXPECT_EQ(r[2].substr(322), std::string(72, ' ') + "000003");
  // A protest on the due date writes no days; one message line writes no message record.
  EXPECT_EQ(r[3].substr(0, 3), "104");
  // No fine gives a 0 and a zero amount. The linked characteristic writes 2 in column 108, and the
  // transfer occurrence writes 24 in 109-110.
  EXPECT_EQ(r[3].substr(89, 21), "0" "0000000000000" "01  224");
  EXPECT_EQ(r[3].substr(147, 2), "99");
  EXPECT_EQ(r[3].substr(391), "000000004");
  EXPECT_EQ(r[4], "9" + std::string(393, ' ') + "000005");
}

TEST_F(RendimentoTest, OtherCharacteristicsAndCnab240AreRefused) {
  Titulo("1", Currency::FromInt(10)).CaracTitulo = TCaracTitulo::tcDescontada;
  const std::string erro = teste::Erro([&] { Remessa(); });
  EXPECT_NE(erro.find("Característica do título NF-1"), std::string::npos) << erro;
  // Restores an accepted characteristic, so that the refusal below comes from the layout.
  boletos.ListadeBoletos()[0]->CaracTitulo = TCaracTitulo::tcSimples;
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(teste::Erro([&] { Remessa(); }), "Não permitido para o layout deste banco.");
}

// Builds a return with one detail per pair of occurrence code and eight-column reason, between a
// header and a trailer. The details differ in nothing else, so differences between the titles read
// come from those two fields.
std::string ArquivoRendimento(const std::vector<std::pair<std::string, std::string>>& detalhes) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 19, "02RETORNO01COBRANCA").Coloca(27, 40, kEmpresaRendimento).Coloca(47, 76, "EMPRESA TESTE LTDA")
      .Coloca(77, 89, "633RENDIMENTO").Coloca(95, 100, "110325").Coloca(109, 113, "00042");
  std::string arquivo = h.Linha() + "\r\n";
  for (const auto& [ocorrencia, motivo] : detalhes) {
    teste::TLinhaRetorno d(400);
    d.Coloca(1, 17, "10211222333000181").Coloca(38, 62, "SEU-1").Coloca(63, 71, "000000123").Coloca(108, 108, "9")
        .Coloca(109, 110, ocorrencia).Coloca(111, 116, "110325").Coloca(117, 126, "NF-1").Coloca(147, 152, "100325")
        .Numero(153, 165, 10000).Numero(254, 266, 10000).Coloca(296, 301, "120325").Coloca(378, 385, motivo);
    arquivo += d.Linha() + "\r\n";
  }
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9");
  return teste::RetornoInteiro(arquivo + t.Linha() + "\r\n");
}

TEST_F(RendimentoTest, ReturnOccurrencesAndReasons) {
  const std::string arquivo = teste::RetornoInteiro(ArquivoRendimento(
      {{"03", "00000046"}, {"16", "00000038"}, {"15", "00000077"}, {"06", "00000000"}, {"02", "00000005"}}));
  EXPECT_EQ(arquivo, LeArquivo("rendimento-400.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 5u);
  // The nine digits of the file come back padded to eleven, and the carteira's single 9 as 09.
  EXPECT_EQ(lista[0]->NossoNumero(), "00000000123");
  EXPECT_EQ(lista[0]->Carteira(), "09");
  EXPECT_EQ(lista[0]->MotivoRejeicaoComando, std::vector<std::string>{"00000046"});
  EXPECT_EQ(lista[0]->DescricaoMotivoRejeicaoComando,
            std::vector<std::string>{"46-Título enviado fora da faixa de Nosso Número, estipulada para o cliente"});
  EXPECT_EQ(lista[1]->OcorrenciaOriginal.Descricao(), "16-Instrução Rejeitada");
  EXPECT_EQ(lista[1]->DescricaoMotivoRejeicaoComando,
            std::vector<std::string>{
                "Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"});
  // Reason 77 has no text of its own under occurrence 15, so a general wording with the number in
  // three digits takes its place.
  EXPECT_EQ(lista[2]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"077 - Outros Motivos"});
  // A reason field of zeros means no reason, so nothing is added to the list.
  EXPECT_TRUE(lista[3]->MotivoRejeicaoComando.empty());
  EXPECT_EQ(lista[3]->DataCredito, Date(2025, 3, 12));
  // An occurrence with no reasons of its own words none.
  EXPECT_EQ(lista[4]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{""});

  // A header and a trailer only: no titles.
  const std::vector<std::string> linhas = Registros(arquivo);
  // Records 1 to 5 are the details, which leaves 0 as the header and 6 as the trailer.
  boletos.LerRetorno(teste::RetornoInteiro(linhas[0] + "\r\n" + linhas[6] + "\r\n"));
  EXPECT_TRUE(boletos.ListadeBoletos().empty());
  // The header's columns 27-40 still hold the fixture's code, so the beneficiary no longer matches
  // the file.
  boletos.Cedente().CodigoCedente = "999";
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo); }), "Código da Empresa do arquivo inválido.");

  TBancoClass& c = banco.BancoClass();
  EXPECT_EQ(c.TipoOcorrenciaToDescricao(T::toRetornoTituloEmSer), "");
  EXPECT_EQ(c.TipoOcorrenciaToDescricao(T::toRetornoProtestado), "02-Entrada Confirmada");
  EXPECT_EQ(c.TipoOcorrenciaToDescricao(T::toRetornoBaixaPorProtesto), "40-Tarifa de Entrada (debitada na Liquidação) ");
  EXPECT_EQ(c.CodOcorrenciaToTipoRemessa(47), T::toRemessaAlterarValorTitulo);
  EXPECT_EQ(c.CodOcorrenciaToTipoRemessa(20), T::toRemessaRegistrar);
  EXPECT_EQ(c.TipoOcorrenciaToCodRemessa(T::toRemessaBaixar), "01");
}

TEST_F(RendimentoTest, RoundTripToSettled) {
  Titulo("123", Currency::FromInt(100));
  Titulo("2", Currency::FromRaw(502500));
  // Starts from Bradesco's column map and overrides the places where this bank differs.
  teste::TMapaBanco400 m = teste::MapaBradesco400();
  m.numero = "633";
  m.nome = "RENDIMENTO";
  m.remessa.seuNumero = m.remessa.numeroDocumento = {111, 119};
  m.remessa.nossoNumero = m.retorno.nossoNumero = {63, 71};
  m.remessa.carteira = m.retorno.carteira = {108, 108};
  const std::string retorno = teste::RetornoDaRemessa400(Remessa(), m, "06", Date(2025, 3, 12));
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoRendimento);
  teste::BeneficiarioTeste(lidos);
  // The reader needs the same company code as the sender, or the return is refused before any
  // title is compared.
  lidos.Cedente().CodigoCedente = kEmpresaRendimento;
  lidos.LerRetorno(retorno);
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [](const TTitulo& lido, const TTitulo& enviado, std::size_t) {
                             EXPECT_EQ(lido.NumeroDocumento, enviado.NumeroDocumento);
                             EXPECT_EQ(lido.OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
                           });
}

}  // namespace
