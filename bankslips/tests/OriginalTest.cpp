/*
 * Tests Banco Original's digits, barcode, CNAB 400 remittance and return through a single engine.
 * The fixture fills the beneficiary by hand, because the operation number and the agency feed the
 * barcode, the header and the printed fields that the tests compare. Two tests build their return
 * differently: one places fields column by column to reach refusals and errors, the other derives
 * it from a remittance and reads it with a second engine.
 */
#include "bankslips/bancos/BancoOriginal.h"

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

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;
using T = TTipoOcorrencia;

class OriginalTest : public ::testing::Test {
 protected:
  // Operacao is the value to watch here: 7654321 appears in the barcode, in the remittance header
  // and in what the round trip reads back. DataArquivo is not set, which is why the golden test
  // has to blank the header's date.
  OriginalTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoOriginal);
    TCedente& c = boletos.Cedente();
    c.Nome = "Empresa Teste Ltda";
    c.TipoInscricao = TPessoaBoleto::pJuridica;
    c.SetCNPJCPF("11222333000181");
    c.SetAgencia("0001");
    c.AgenciaDigito = "3";
    c.SetConta("1234567");
    c.ContaDigito = "8";
    c.Operacao = "7654321";
    c.CodigoCedente = "ORIG1";
  }
  // SeuNumero and NumeroDocumento differ on purpose, "SEU-1" against "DOC-SEU-1", so that a check
  // can tell which of the two a column carries.
  TTitulo& Titulo(std::string_view nossoNumero, std::string_view seu) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("109");
    t.SetNossoNumero(nossoNumero);
    t.SeuNumero = std::string(seu);
    t.NumeroDocumento = "DOC-" + std::string(seu);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(Currency::FromInt(100));
    teste::PagadorTeste(t.Sacado);
    return t;
  }
  TMotorBoleto boletos;
};

// The expected digits fit modulo 10 with weights 2 and 1 alternating from the right over agency
// 0001, wallet 109 and the ten-digit number, adding the digits of each product. Number 1 sums to
// 14 and gives 6, number 2 sums to 16 and gives 4, and number 10 sums to 13 and gives 7.
TEST_F(OriginalTest, DigitsOfThePartAndTheBarcode) {
  struct {
    const char* nn;
    const char* digito;
  } casos[] = {{"1", "6"}, {"2", "4"}, {"10", "7"}};
  for (const auto& c : casos) EXPECT_EQ(boletos.Banco().CalcularDigitoVerificador(Titulo(c.nn, "X")), c.digito) << c.nn;
  // Each case added a title to the list, so index 0 is the one with number 1.
  TTitulo& t = *boletos.ListadeBoletos()[0];
  EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(t), "00013/109/0000000001-6");
  EXPECT_EQ(boletos.Banco().BancoClass().MontarCampoCodigoCedente(t), "00013/ORIG1");
  const std::string barras = boletos.Banco().MontarCodigoBarras(t);
  // Agency, wallet, operation, number and digit fill the 25 positions. The agency goes in without
  // its digit 3, unlike in the printed fields above.
  EXPECT_EQ(barras.substr(19), "0001" "109" "7654321" "0000000001" "6");
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(boletos.Banco().MontarLinhaDigitavel(barras, &t)), barras);
  // A part number of zeros counts as not given, and the barcode is refused.
  TTitulo& zeros = Titulo("0", "Z");
  EXPECT_EQ(teste::Erro([&] { boletos.Banco().MontarCodigoBarras(zeros); }),
            "Banco ORIGINAL:: Nosso Número não Informado");
}

TEST_F(OriginalTest, GoldenRemittance) {
  TTitulo& a = Titulo("1", "SEU-1");
  a.Mensagem = {"Primeira linha", "Segunda linha"};
  a.PercentualMulta = 2;
  a.SetDiasDeProtesto(5);
  TTitulo& b = Titulo("2", "SEU-2");
  b.EspecieDoc = "dm";
  b.PercentualMulta = 3.5;
  b.MultaValorFixo = true;
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  std::string bytes = saida.str();
  // The replacement below needs these columns to exist; stopping here gives a clear failure
  // instead of an exception or altered text.
  ASSERT_GT(bytes.size(), 100u);
  bytes.replace(94, 6, "000000");  // the header's day is the day it is written
  EXPECT_EQ(bytes, teste::LeArquivo("original-400.rem"));
  const std::vector<std::string> r = teste::Registros(bytes);
  // Header, first detail, its message record, second detail and trailer. The second title has no
  // message and so adds no record.
  ASSERT_EQ(r.size(), 5u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].substr(394), "00000" + std::to_string(i + 1)) << i;
  EXPECT_EQ(r[0].substr(26, 20), "090000137654321     ");
  EXPECT_EQ(r[1].substr(62, 11), "00000000016");
  // Code 2 marks a percentage, and 2 % is written in hundredths as 200. The fixed 3.50 of the
  // second title is 350 under code 1.
  EXPECT_EQ(r[1].substr(89, 16), "2" "0000000000200" "01");
  // Five days to protest give instruction 00 here and 05 at columns 392 to 393. The title without
  // protest gets instruction 10.
  EXPECT_EQ(r[1].substr(156, 2), "00");
  EXPECT_EQ(r[1].substr(391, 2), "05");
  EXPECT_EQ(r[2].substr(0, 16), "20PRIMEIRA LINHA");
  EXPECT_EQ(r[2].substr(140, 207), std::string(207, ' '));
  // A fixed fine goes as its amount under code 1; an unknown species is "99" (the comparison is exact).
  EXPECT_EQ(r[3].substr(89, 14), "1" "0000000000350");
  EXPECT_EQ(r[3].substr(147, 2), "99");
  EXPECT_EQ(r[3].substr(156, 2), "10");
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(teste::Erro([&] { boletos.GerarLinhasRemessa(1); }), "Não permitido para o layout deste banco.");
}

TEST_F(OriginalTest, ReturnReasonsAndTables) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 19, "02RETORNO01COBRANCA").Coloca(47, 76, "EMPRESA TESTE LTDA").Coloca(77, 79, "212")
      .Coloca(95, 100, "110325");
  teste::TLinhaRetorno d(400);
  // Column 108 holds 1 and the occurrence 03 starts at 109, so "103" spans two fields. The reasons
  // at 378 to 383 are read in pairs.
  d.Coloca(1, 17, "10211222333000181").Coloca(26, 37, "7654321").Coloca(38, 62, "DOC-1").Coloca(63, 72, "0000000001")
      .Coloca(83, 85, "109").Coloca(108, 110, "103").Coloca(111, 116, "110325").Coloca(117, 126, "SEU-1")
      .Coloca(147, 152, "100325").Numero(153, 165, 10000).Coloca(174, 175, "12").Coloca(378, 383, "AB0014");
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9");
  const std::string arquivo = teste::RetornoInteiro(h.Linha() + "\r\n" + d.Linha() + "\r\n" + t.Linha() + "\r\n");
  EXPECT_EQ(arquivo, teste::LeArquivo("original-400.ret"));
  boletos.LerRetorno(arquivo);
  ASSERT_EQ(boletos.ListadeBoletos().size(), 1u);
  const TTitulo& r = *boletos.ListadeBoletos()[0];
  EXPECT_EQ(r.OcorrenciaOriginal.Descricao(), "03–Entrada Rejeitada");
  // "AB0014" splits into AB, 00 and 14, and the 00 is dropped even though it stands between two
  // reasons. Reasons may be letters, so they are kept as text.
  EXPECT_EQ(r.MotivoRejeicaoComando, (std::vector<std::string>{"AB", "14"}));
  EXPECT_EQ(r.DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"AB - Serviço de \"0\" ou \"5\" e banco cobrador <> zeros",
                                      "14 - Registro em duplicidade"}));
  EXPECT_EQ(r.EspecieDoc, "DS");
  EXPECT_EQ(r.CaracTitulo, TCaracTitulo::tcSimples);
  TBancoClass& b = boletos.Banco().BancoClass();
  EXPECT_EQ(b.CodOcorrenciaToTipo(7), T::toTipoOcorrenciaNenhum);
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toTipoOcorrenciaNenhum), "Outras ocorrências");
  // A single digit is padded to two before the lookup, so "7" becomes 07. Under a settlement, as
  // in the last of these checks, the same kind of lookup gives an empty text.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, "7"), "07 - Outros motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, "XY"), "XY - Outros motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, "23"), "23 - Outros motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, "23"), "");

  // Another beneficiary's return does not replace the component's titles.
  boletos.Cedente().SetCNPJCPF("11444777000161");
  // The CNPJ in the file is compared with the engine's beneficiary, and a difference ends the read
  // with an exception.
  EXPECT_EQ(teste::Erro([&] {
              boletos.LerRetorno(teste::RetornoInteiro(h.Linha() + "\r\n" + d.Linha() + "\r\n" + t.Linha()));
            }),
            "CNPJ\\CPF: 11222333000181 do arquivo não corresponde aos dados do Cedente!");
  d.Coloca(108, 108, "X");
  // The engine still holds the other CNPJ, so this flag lets the read get past that comparison;
  // the error that ends it is then the one about column 108.
  boletos.LeCedenteRetorno = true;
  EXPECT_NE(teste::Erro([&] {
              boletos.LerRetorno(teste::RetornoInteiro(h.Linha() + "\r\n" + d.Linha() + "\r\n" + t.Linha()));
            }).find("coluna 108"),
            std::string::npos);
}

TEST_F(OriginalTest, RoundTripToSettled) {
  Titulo("1", "SEU-1");
  Titulo("2", "SEU-2").SetValorDocumento(Currency::FromRaw(502500));
  std::ostringstream remessa;
  boletos.GerarRemessaStream(1, remessa);
  // Another bank's column map is reused, with just the number and name changed to this bank's.
  teste::TMapaBanco400 m = teste::MapaIndustrialBrasil400();
  m.numero = "212";
  m.nome = "BANCO ORIGINAL";
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoOriginal);
  // The CNPJ has to match the one in the return. Operacao is left unset, so the value checked at
  // the end can come from nowhere but the file.
  lidos.Cedente().SetCNPJCPF("11222333000181");
  lidos.LerRetorno(teste::RetornoDaRemessa400(remessa.str(), m, "06", Date(2025, 3, 12)));
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [&](const TTitulo& t, const TTitulo& enviado, std::size_t) {
                             EXPECT_EQ(t.NossoNumero(), enviado.NossoNumero());
                             // The reader takes columns 38-62 as the document and 117-126 as the seu número.
                             EXPECT_EQ(qv::text::Apara(t.NumeroDocumento), enviado.SeuNumero);
                             // Both columns come back with SeuNumero; the "DOC-" text of the sent
                             // title is not expected in either.
                             EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.SeuNumero);
                           });
  // The operation the remittance named comes back as the beneficiary's.
  EXPECT_EQ(lidos.Cedente().Operacao, "7654321");
}

}  // namespace
