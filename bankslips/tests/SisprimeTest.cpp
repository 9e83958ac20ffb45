/*
 * Checks the slip engine set to one bank type, number 084: the check digit, barcode and printed
 * fields, the 400-column remittance, the return file, and the errors for input it refuses. The
 * fixture prepares one engine and beneficiary; tests add titles, generate the file and cut fixed
 * columns out of its records, and two of them also compare a complete file with a stored sample.
 * The round trip turns a remittance into a settled return and reads it with a second engine.
 * Offsets given to substr start at 0 while the return builder counts columns from 1, so column 157
 * is offset 156.
 */
#include "bankslips/bancos/BancoUniprimeNortePR.h"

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

// Google Test builds a new fixture for each test, so titles, layout or agreement number changed in
// one test do not reach the next.
class SisprimeTest : public ::testing::Test {
 protected:
  SisprimeTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobUniprimeNortePR);
    teste::BeneficiarioTeste(boletos);
    // A return must carry this agreement number. ArquivoSisprime writes it zero-filled to 20
    // digits, and an engine set to 999 refuses that file.
    boletos.Cedente().Convenio = "4567890";
    // A fixed file date keeps the header constant (100325), which the byte comparison with the
    // stored remittance depends on.
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  // Adds a title to the engine's list, where Remessa picks it up. Tests hold the returned
  // reference while adding further titles, so a title must keep its address as the list grows.
  // City and state are set here because the golden test checks both in the detail's last columns.
  TTitulo& Titulo(std::string_view nossoNumero, Currency valor) {
    TTitulo& t = teste::TituloTeste(boletos, nossoNumero, valor, Date(2025, 3, 10), Date(2025, 2, 20));
    t.Sacado.Cidade = "Curitiba";
    t.Sacado.UF = "PR";
    return t;
  }

  std::string Remessa() { return teste::RemessaTeste(boletos); }

  TMotorBoleto boletos;
  // Must stay below boletos: members are initialised in declaration order, and Banco() needs an
  // engine that is already constructed.
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(SisprimeTest, DigitBarcodeAndPrintedFields) {
  TTitulo& t = Titulo("123", Currency::FromInt(100));
  // The expected digits fit modulo 11 over wallet 09 plus the eleven-digit number, weights 2 to 7
  // from the right. For 123 the sum is 6+6+4+63=79, remainder 2, digit 9. For 2 it is 67,
  // remainder 1, which gives the letter P; for 7 it is 77, remainder 0, digit 0.
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "09/00000000123-9");
  EXPECT_EQ(banco.CalcularDigitoVerificador(Titulo("2", Currency::FromInt(1))), "P");
  EXPECT_EQ(banco.CalcularDigitoVerificador(Titulo("7", Currency::FromInt(1))), "0");
  const std::string barras = banco.MontarCodigoBarras(t);
  ASSERT_EQ(barras.size(), 44u);
  EXPECT_EQ(barras.substr(0, 4), "0849");
  // The 25 free digits are agency 1234, wallet 09, number 00000000123, account 0012345 and a
  // closing 0.
  EXPECT_EQ(barras.substr(19), "1234090000000012300123450");
  // The typed line holds the barcode's data in another order with extra check digits, so
  // converting it back must give the same 44 digits.
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "1234-5/0012345-6");
}

TEST_F(SisprimeTest, GoldenRemittance) {
  TTitulo& a = Titulo("2", Currency::FromInt(100));
  a.SetDiasDeProtesto(10);
  a.PercentualMulta = 2;
  a.Mensagem = {"Não receber após 30 dias", "Multa de 2%"};
  TTitulo& b = Titulo("123", Currency::FromRaw(502500));
  b.Instrucao1 = "99";
  b.EspecieDoc = "REC";
  b.CarteiraEnvio = TCarteiraEnvio::tceBanco;
  // Goes out as occurrence 19 at offset 108, where title a, a plain registration, has 01.
  b.OcorrenciaOriginal.Tipo = T::toRemessaCancelarInstrucaoProtesto;
  TTitulo& c = Titulo("7", Currency::FromInt(50));
  c.SetDiasDeNegativacao(20);
  TTitulo& d = Titulo("8", Currency::FromInt(50));
  d.Instrucao1 = "6";
  d.SetTipoDiasProtesto(TTipoDiasIntrucao::diUteis);
  d.SetDiasDeProtesto(10);
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("sisprime-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // Header, detail of a, message record of a, details of b, c and d, trailer. Only a has messages,
  // so r[3] is already title b.
  ASSERT_EQ(r.size(), 7u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 400u) << i;
  EXPECT_EQ(r[0].substr(76, 41), "084SISPRIME       100325        MX0000001");
  EXPECT_EQ(r[1].substr(0, 37), "1" + std::string(19, ' ') + "0009" "01234" "0012345" "6");
  // Bank 084, then 2 and 0200 for a fine of 2% with two decimals, then the eleven-digit number and
  // its digit P.
  EXPECT_EQ(r[1].substr(62, 20), "084" "2" "0200" "00000000002" "P");
  EXPECT_EQ(r[1].substr(82, 28), std::string(10, ' ') + "2" + std::string(15, ' ') + "01");
  // Ten calendar days of protest.
  EXPECT_EQ(r[1].substr(156, 4), "0110");
  EXPECT_EQ(r[1].substr(192, 13), std::string(13, ' '));
  EXPECT_EQ(r[1].substr(274, 40), "RUA DAS FLORES 100 AP 12                ");
  EXPECT_EQ(r[1].substr(334, 66), "CENTRO" + std::string(14, ' ') + "CURITIBA" + std::string(30, ' ') + "PR000002");
  // The message record carries the first line too; the slots of lines 3 and 4 are blank.
  ASSERT_EQ(r[2][0], '2');
  // Text is written in capitals without accents. Message slots are 80 columns wide, so lines start
  // at offsets 1, 81, 161 and 241.
  EXPECT_EQ(r[2].substr(1, 24), "NAO RECEBER APOS 30 DIAS");
  EXPECT_EQ(r[2].substr(81, 11), "MULTA DE 2%");
  EXPECT_EQ(r[2].substr(161), std::string(233, ' ') + "000003");
  EXPECT_EQ(r[3].substr(92, 1), "1");
  EXPECT_EQ(r[3].substr(108, 2), "19");
  EXPECT_EQ(r[3].substr(147, 2), "05");
  EXPECT_EQ(r[3].substr(156, 4), "9900");
  // A negativation after 20 days; an instruction of no days writes zeros.
  EXPECT_EQ(r[4].substr(156, 4), "0720");
  EXPECT_EQ(r[5].substr(156, 4), "0000");
  EXPECT_EQ(r[6], "9" + std::string(393, ' ') + "000007");
}

TEST_F(SisprimeTest, ProtestDaysOutsideFiveToFiftyFiveAreRefused) {
  TTitulo& t = Titulo("2", Currency::FromInt(100));
  const std::string mensagem = "O número de dias a protestar / negativar deve ser mínimo 05 a máximo 55 dias";
  // The nearest values outside the range; 5 and 55 themselves are within it.
  for (const int dias : {4, 56}) {
    t.SetDiasDeProtesto(dias);
    EXPECT_EQ(teste::Erro([&] { Remessa(); }), mensagem) << dias;
  }
  // The loop leaves 56 days of protest behind. Without this reset that value could raise the same
  // message, and the limit on negativation would go untested.
  t.SetDiasDeProtesto(0);
  t.SetDiasDeNegativacao(3);
  EXPECT_EQ(teste::Erro([&] { Remessa(); }), mensagem);
  // Business days count Monday to Friday: 5 of them from a Monday end on the next Monday.
  t.SetDiasDeNegativacao(0);
  t.SetTipoDiasProtesto(TTipoDiasIntrucao::diUteis);
  t.SetDiasDeProtesto(5);
  // Instruction 02 with 05 days; calendar days use instruction 01, as in 0110 for ten days.
  EXPECT_EQ(Registros(Remessa())[1].substr(156, 4), "0205");
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(teste::Erro([&] { Remessa(); }), "Não permitido para o layout deste banco.");
}

// Builds a header, one detail per pair and a trailer, each record ending in CRLF. The details
// differ only in occurrence and reasons; the reasons fill columns 319-328 as five two-digit codes.
std::string ArquivoSisprime(const std::vector<std::pair<std::string, std::string>>& detalhes) {
  teste::TLinhaRetorno h(400);
  // Columns 109-113 come back as file number 42, and 380-385 as the credit date of the entry.
  h.Coloca(1, 26, "02RETORNO01COBRANCA").Coloca(27, 46, "00000000000004567890")
      .Coloca(47, 76, "EMPRESA TESTE LTDA").Coloca(77, 94, "084SISPRIME").Coloca(95, 100, "110325")
      .Coloca(109, 113, "00042").Coloca(380, 385, "120325");
  std::string arquivo = h.Linha() + "\r\n";
  for (const auto& [ocorrencia, motivos] : detalhes) {
    teste::TLinhaRetorno d(400);
    // The adjacent literals join into twelve characters: the number and its check digit. The A in
    // column 295 stands in each detail, but shows up as a reason just for occurrence 19.
    d.Coloca(1, 17, "10211222333000181").Coloca(22, 37, "0090123400123456").Coloca(38, 62, "SEU-1")
        .Coloca(71, 82, "00000000123" "9").Coloca(109, 110, ocorrencia).Coloca(111, 116, "110325")
        .Coloca(117, 126, "NF-1").Coloca(147, 152, "100325").Numero(153, 165, 10000).Coloca(295, 295, "A")
        .Coloca(319, 328, motivos);
    arquivo += d.Linha() + "\r\n";
  }
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9");
  return arquivo + t.Linha() + "\r\n";
}

TEST_F(SisprimeTest, ReturnOccurrencesAndReasons) {
  // A leading 00 is read by occurrence: cash payment for 06, accepted for 02, no reason for 03.
  // Zeros after the last real code add nothing, so 0027760000 gives three reasons and not five.
  const std::string arquivo = teste::RetornoInteiro(ArquivoSisprime(
      {{"19", "0000000000"}, {"06", "0000000000"}, {"03", "0000000000"}, {"27", "7799000000"}, {"02", "0027760000"}}));
  EXPECT_EQ(arquivo, LeArquivo("sisprime-400.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  EXPECT_EQ(boletos.DataCreditoLanc, Date(2025, 3, 12));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 5u);
  EXPECT_EQ(lista[0]->NossoNumero(), "00000000123");
  EXPECT_EQ(lista[0]->MotivoRejeicaoComando, std::vector<std::string>{"A"});
  EXPECT_EQ(lista[0]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"A - Aceito"});
  EXPECT_EQ(lista[1]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"00-Título pago com dinheiro"});
  EXPECT_EQ(lista[2]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"Sem Motivo"});
  EXPECT_EQ(lista[3]->DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"70-Transferência para desconto não permitido para a carteira",
                                      "99 - Outros Motivos"}));
  // The bank's own wording, and a code it does not word though the shared table has it.
  EXPECT_EQ(lista[4]->DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"00-Ocorrência aceita", "27-Valor/taxa de juros mora inválido",
                                      "76 - Outros Motivos"}));

  std::string letras = arquivo;
  // A record takes 402 bytes with its CRLF, so this offset (1122) is column 319 of the third line,
  // the first reason of the second detail.
  letras.replace(2 * 402 + 318, 2, "AB");
  EXPECT_NE(teste::Erro([&] { boletos.LerRetorno(letras); }).find("Linha 3 do retorno: motivo não numérico"),
            std::string::npos);
  boletos.Cedente().Convenio = "999";
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo); }), "Código da Empresa do arquivo inválido");

  TBancoClass& c = banco.BancoClass();
  EXPECT_EQ(c.TipoOcorrenciaToCod(T::toRetornoRecebimentoInstrucaoSustarProtesto), "20");
  // The code written for a kind depends on the layout: 20 with 400 columns, 46 with 240. Looking
  // up 20 still finds the same kind after the switch.
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(c.TipoOcorrenciaToCod(T::toRetornoRecebimentoInstrucaoSustarProtesto), "46");
  EXPECT_EQ(c.TipoOcorrenciaToDescricao(T::toRetornoRecebimentoInstrucaoSustarProtesto),
            "46-Instrução para Cancelar Protesto Confirmada");
  EXPECT_EQ(c.CodOcorrenciaToTipo(20), T::toRetornoRecebimentoInstrucaoSustarProtesto);
  EXPECT_EQ(c.CodOcorrenciaToTipoRemessa(20), T::toRemessaRegistrar);
  EXPECT_EQ(c.CodOcorrenciaToTipoRemessa(68), T::toRemessaAcertarRateioCredito);
  EXPECT_EQ(c.TipoOcorrenciaToCodRemessa(T::toRemessaBaixar), "01");
}

TEST_F(SisprimeTest, RoundTripToSettled) {
  Titulo("123", Currency::FromInt(100));
  Titulo("2", Currency::FromRaw(502500));
  // The return is laid out on Bradesco's columns; only the bank's number and name are replaced.
  teste::TMapaBanco400 m = teste::MapaBradesco400();
  m.numero = "084";
  m.nome = "SISPRIME";
  const std::string retorno = teste::RetornoDaRemessa400(Remessa(), m, "06", Date(2025, 3, 12));
  // A second engine, so what is compared below can have come only from the return file.
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobUniprimeNortePR);
  teste::BeneficiarioTeste(lidos);
  lidos.Cedente().Convenio = "4567890";
  lidos.LerRetorno(retorno);
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [](const TTitulo& lido, const TTitulo& enviado, std::size_t) {
                             EXPECT_EQ(lido.NossoNumero(), enviado.NossoNumero());
                             EXPECT_EQ(lido.Carteira(), enviado.Carteira());
                             EXPECT_EQ(qv::text::Apara(lido.SeuNumero), enviado.SeuNumero);
                             EXPECT_EQ(lido.OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
                           });
}

}  // namespace
