/*
 * Checks Banco Safra's slips in both file layouts: 240 columns with segments P, Q, R, T and U, and
 * 400 columns with one line per title. Remittances are written from titles in the fixture's engine
 * and compared with golden files, then by column; returns are built by column, compared with
 * golden files and read into titles. The two round trips turn a remittance into a settled return
 * and read it with a second engine, so the titles sent are still there to compare with. The
 * beneficiary's company code has to agree with the 400-column return's header.
 */
#include "bankslips/bancos/BancoSafra.h"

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
using teste::LeArquivo;
using teste::Registros;
using T = TTipoOcorrencia;

// The agency typed as four digits, 1234, as a beneficiary set up before choosing the bank keeps it.
class BancoSafraTest : public ::testing::Test {
 protected:
  // The agency is set while another bank is current, the account once more after the change to
  // Safra. Swapping these steps would change what the tests cover: the writers must bring four
  // agency digits to five, as 12340 in the 240-column file and 01234 in the 400-column file, the
  // barcode and the printed field.
  BancoSafraTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBradesco);
    teste::BeneficiarioTeste(boletos);
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoSafra);
    boletos.Cedente().CodigoCedente = "4567890";
    boletos.Cedente().SetConta("12345");
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  TTitulo& Titulo(std::string_view nossoNumero, Currency valor) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("1");
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = "NF-" + std::string(nossoNumero);
    t.SeuNumero = "SEU-" + std::string(nossoNumero);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.DataProcessamento = Date(2025, 2, 20);
    t.SetValorDocumento(valor);
    teste::PagadorTeste(t.Sacado);
    t.Sacado.Cidade = "São Paulo";
    t.Sacado.UF = "SP";
    return t;
  }

  // A registration with a protest in business days over a user's instruction 7, and a write-off.
  void DoisTitulos() {
    // Title a is due on Monday 10 March, and the fifth business day after it is Monday the 17th,
    // the protest date given. Title b is worth 50.25, since FromRaw counts ten-thousandths, so the
    // two add up to the 150.25 of the trailers.
    TTitulo& a = Titulo("1", Currency::FromInt(100));
    a.Instrucao1 = "7";
    a.SetDataProtesto(Date(2025, 3, 17));
    a.SetTipoDiasProtesto(TTipoDiasIntrucao::diUteis);
    a.SetDiasDeProtesto(5);
    a.PercentualMulta = 2;
    a.DataMulta = Date(2025, 3, 11);
    a.Mensagem = {"Referente a março"};
    TTitulo& b = Titulo("2", Currency::FromRaw(502500));
    b.OcorrenciaOriginal.Tipo = T::toRemessaBaixar;
  }

  TMotorBoleto boletos;
  // Has to stay below boletos: members are initialised in declaration order, and this one is taken
  // from the engine.
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(BancoSafraTest, DigitBarcodeAndPrintedFields) {
  TTitulo& t = Titulo("1", Currency::FromInt(100));
  EXPECT_EQ(banco.CalcularDigitoVerificador(t), "9");
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "000000001");
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "01234 / 000123456");
  const std::string barras = banco.MontarCodigoBarras(t);
  // After bank 422, currency 9, check digit 5, factor 1016 and the value come 7, agency 01234,
  // account and digit 000123456, nosso número 000000001 and 2. The nosso número's own digit, 9, is
  // not part of it.
  EXPECT_EQ(barras, "42295101600000100007012340001234560000000012");
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  t.SetNossoNumero("123456789");
  // Nine digits run past the weights 2 to 9, and the leftmost starts again at 2: 9x2 + 8x3 + 7x4 +
  // 6x5 + 5x6 + 4x7 + 3x8 + 2x9 + 1x2 = 202, remainder 4, 11 - 4 = 7.
  EXPECT_EQ(banco.CalcularDigitoVerificador(t), "7");
}

TEST_F(BancoSafraTest, GoldenCnab240Remittance) {
  DoisTitulos();
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  boletos.DataCreditoLanc = Date(2025, 3, 7);
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  std::string bytes = saida.str();
  // The replace below needs these bytes; std::string::replace throws when its position lies past
  // the end.
  ASSERT_GT(bytes.size(), 157u);
  // Columns 152-157 of a CNAB 240 file header carry the time of generation, which differs from run
  // to run. Zeros of the same length make the bytes comparable with the golden file.
  bytes.replace(151, 6, "000000");
  EXPECT_EQ(bytes, LeArquivo("safra-240.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // Headers; P, Q and R of the registration, numbered in a row; the write-off's P alone; trailers.
  ASSERT_EQ(r.size(), 8u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  const char* numeros[] = {"00001P", "00002Q", "00003R", "00004P"};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(r[i + 2].substr(8, 6), numeros[i]) << i;
  EXPECT_EQ(r[0].substr(52, 5), "12340");
  EXPECT_EQ(r[2].substr(17, 5), "12340");
  // Safra's CNAB 240 (file layout 087, lot 045): the lot header's file date at 192-199, credits' date at 200-207.
  EXPECT_EQ(r[1].substr(191, 16), "1003202507032025");
  EXPECT_EQ(r[2].substr(106, 2), "02");  // DM
  EXPECT_EQ(r[2].substr(220, 3), "205");  // business days, five of them
  // The 7 given by the user does not survive the protest in business days: the title ends with 2,
  // the same 2 that leads the 205 in segment P.
  EXPECT_EQ(boletos.ListadeBoletos()[0]->Instrucao1, "2");
  // The write-off has no protest: 3, and no days.
  EXPECT_EQ(r[5].substr(220, 3), "300");
  // Segment R's fine: 2 for a percentage, from 11032025, and 2 % with two decimals as 200 in 15
  // columns.
  EXPECT_EQ(r[4].substr(65, 24), "211032025000000000000200");
  // The lot counts its own header and trailer: 1 + 4 segments + 1 = 6. The file trailer adds the
  // file's header and itself, which makes 8.
  EXPECT_EQ(r[6].substr(17, 6), "000006");
  EXPECT_EQ(r[6].substr(23, 23), "000002" "00000000000015025");
  EXPECT_EQ(r[7].substr(23, 6), "000008");

  // Species of neither list are refused; a code of the list goes as it is.
  boletos.ListadeBoletos()[1]->EspecieDoc = "12";
  // The species was set on the second title and shows in entry 2, whereas r[2] above was the first
  // title's P. The entries of GerarLinhasRemessa therefore do not match the 240-column records one
  // for one.
  EXPECT_EQ(boletos.GerarLinhasRemessa(2)[2].substr(106, 2), "12");
  boletos.ListadeBoletos()[1]->EspecieDoc = "XX";
  EXPECT_EQ(teste::Erro([&] { boletos.GerarLinhasRemessa(3); }), "Espécie de documento informada incorretamente!");
}

TEST_F(BancoSafraTest, GoldenCnab400Remittance) {
  DoisTitulos();
  std::ostringstream saida;
  boletos.GerarRemessaStream(7, saida);
  const std::string bytes = saida.str();
  EXPECT_EQ(bytes, LeArquivo("safra-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  ASSERT_EQ(r.size(), 4u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 400u) << i;
  EXPECT_EQ(r[0].substr(26, 14), "01234000123456");
  EXPECT_EQ(r[1].substr(17, 5), "01234");
  EXPECT_EQ(r[1].substr(147, 2), "01");  // DM
  EXPECT_EQ(r[1].substr(391, 3), "007");
  EXPECT_EQ(r[2].substr(108, 2), "02");
  // Columns 369-394: two titles, 150.25 in cents, and the file number 7 given to
  // GerarRemessaStream, which the detail repeats in 392-394.
  EXPECT_EQ(r[3].substr(368, 26), "00000002" "000000000015025" "007");
}

TEST_F(BancoSafraTest, ReturnsIntoTitles) {
  teste::TLinhaRetorno h(240);
  h.Coloca(1, 8, "42200000").Coloca(19, 32, "11222333000181").Coloca(73, 102, "EMPRESA TESTE LTDA")
      .Coloca(143, 151, "211032025").Coloca(158, 163, "000042");
  teste::TLinhaRetorno lote(240);
  lote.Coloca(1, 8, "42200011");
  // Segment T carries the title's identity, due date, face value and reasons; amounts paid and
  // dates come from the U that follows it. The reasons fill 214-223 as five codes of two
  // characters.
  const auto t = [](std::string_view ocorrencia, std::string_view nn, std::string_view motivos) {
    teste::TLinhaRetorno l(240);
    l.Coloca(1, 8, "42200013").Coloca(14, 14, "T").Coloca(16, 17, ocorrencia).Coloca(38, 46, nn).Coloca(58, 58, "1")
        .Coloca(59, 73, "NF-1").Coloca(74, 81, "10032025").Numero(82, 96, 10000).Coloca(214, 223, motivos);
    return l.Linha();
  };
  teste::TLinhaRetorno u(240);
  // 138-145 is the occurrence date and 146-153 the credit date, here zeros, which must be read as
  // no date.
  u.Coloca(1, 8, "42200013").Coloca(14, 14, "U").Numero(78, 92, 10000).Coloca(138, 153, "1103202500000000");
  // The settled title's U is dated by its credit at 146-153.
  teste::TLinhaRetorno creditado = u;
  creditado.Coloca(146, 153, "12032025");
  teste::TLinhaRetorno fim(240);
  fim.Coloca(1, 8, "42299999");
  // The first U comes before a T has opened a title. The reader must pass over it: the list ends
  // with two titles, and the first takes its 100.00 from its own U.
  const std::string arquivo = teste::RetornoInteiro(h.Linha() + "\r\n" + lote.Linha() + "\r\n" + u.Linha() + "\r\n" +
                                                    t("03", "000000001", "AB  03") + "\r\n" + u.Linha() + "\r\n" +
                                                    t("06", "000000002", "15") + "\r\n" + creditado.Linha() + "\r\n" +
                                                    fim.Linha() + "\r\n");
  EXPECT_EQ(arquivo, LeArquivo("safra-240.ret"));
  boletos.LerRetorno(arquivo);
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 2u);
  // "AB  03" is cut into AB, a blank pair and 03, and the blank pair is dropped. AB is no number
  // and gets the text of reason 000, so codes and descriptions stay side by side.
  EXPECT_EQ(lista[0]->MotivoRejeicaoComando, (std::vector<std::string>{"AB", "03"}));
  EXPECT_EQ(lista[0]->DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"000 - Outros Motivos", "003-CARTEIRA TRÊS INVÁLIDA PARA TIPO DE MOEDA"}));
  EXPECT_EQ(lista[0]->ValorPago, Currency::FromInt(100));
  EXPECT_EQ(lista[0]->DataOcorrencia, Date(2025, 3, 11));
  EXPECT_TRUE(lista[0]->DataCredito.IsZero());
  // The settled title's reason 15 still has its entry, with an empty text.
  EXPECT_EQ(lista[1]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{""});
  EXPECT_EQ(lista[1]->DataCredito, Date(2025, 3, 12));

  teste::TLinhaRetorno h4(400);
  h4.Coloca(1, 9, "02RETORNO").Coloca(27, 40, "00000004567890").Coloca(47, 76, "EMPRESA TESTE LTDA")
      .Coloca(77, 79, "422").Coloca(95, 100, "110325").Coloca(392, 394, "007");
  // One return line. The reason has three digits in 105-107, the wallet is the 1 before the
  // occurrence in 108-110, and a due date of 000000 stands for none.
  const auto d = [](std::string_view ocorrencia, std::string_view motivo, std::string_view vencimento) {
    teste::TLinhaRetorno l(400);
    l.Coloca(1, 3, "102").Coloca(18, 30, "0123400012345").Coloca(31, 31, "6").Coloca(63, 71, "000000001")
        .Coloca(105, 107, motivo).Coloca(108, 110, "1" + std::string(ocorrencia)).Coloca(111, 116, "110325")
        .Coloca(147, 152, vencimento).Numero(153, 165, 10000).Numero(254, 266, 10000).Coloca(296, 301, "120325");
    return l.Linha();
  };
  teste::TLinhaRetorno t4(400);
  t4.Coloca(1, 1, "9");
  const std::string arquivo400 = teste::RetornoInteiro(h4.Linha() + "\r\n" + d("03", "011", "100325") + "\r\n" +
                                                       d("06", "011", "000000") + "\r\n" + t4.Linha() + "\r\n");
  EXPECT_EQ(arquivo400, LeArquivo("safra-400.ret"));
  // The engine that has just read 240 columns takes the 400-column file with no setting changed,
  // and its titles replace the earlier ones: two again, not four.
  boletos.LerRetorno(arquivo400);
  ASSERT_EQ(boletos.ListadeBoletos().size(), 2u);
  const TTitulo& recusado = *boletos.ListadeBoletos()[0];
  EXPECT_EQ(recusado.MotivoRejeicaoComando, std::vector<std::string>{"011"});
  EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando, std::vector<std::string>{"011-NOSSO NÚMERO FORA DA FAIXA"});
  const TTitulo& pago = *boletos.ListadeBoletos()[1];
  // The same 011 that explains a refusal in the first line is not taken as a reason when the title
  // is settled.
  EXPECT_TRUE(pago.MotivoRejeicaoComando.empty());
  EXPECT_TRUE(pago.Vencimento().IsZero());
  EXPECT_EQ(pago.DataCredito, Date(2025, 3, 12));
  EXPECT_EQ(boletos.NumeroArquivo, 7);

  boletos.Cedente().CodigoCedente = "999";
  // The header's 00000004567890 is checked against the beneficiary's code, so 999 makes the file
  // another company's. The code is changed after the reads that need it.
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo400); }), "Código da Empresa do arquivo inválido");
  TBancoClass& b = banco.BancoClass();
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoProtestado), "02-ENTRADA CONFIRMADA");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 150), "150 - Outros Motivos");
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(16), T::toRemessaCobrarJurosMora);
}

// The beneficiary as the bank knows it, reading its returns.
void BeneficiarioSafra(TMotorBoleto& b) {
  // Repeats the fixture's company code and account for an engine of its own. The code must stay
  // equal to the one in the return's header, or the 400-column file is refused.
  teste::BeneficiarioTeste(b);
  b.Banco().SetTipoCobranca(TTipoCobranca::cobBancoSafra);
  b.Cedente().CodigoCedente = "4567890";
  b.Cedente().SetConta("12345");
}

TEST_F(BancoSafraTest, Cnab400RoundTripToSettled) {
  Titulo("1", Currency::FromInt(100));
  Titulo("2", Currency::FromRaw(502500));
  std::ostringstream saida;
  boletos.GerarRemessaStream(7, saida);
  teste::TMapaBanco400 m;
  m.numero = "422";
  m.nome = "BANCO SAFRA";
  // The header names the beneficiary by its company code.
  m.cabecalhoBeneficiario = "00000004567890";
  // The first set of columns says where the remittance has each value, the retorno members where
  // the return must show it.
  m.remessa = {{63, 71}, {38, 62}, {111, 120}, {121, 126}, {127, 139}, {108, 108}};
  m.retorno.nossoNumero = {63, 71};
  m.retorno.seuNumero = {38, 62};
  m.retorno.numeroDocumento = {117, 126};
  m.retorno.ocorrencia = {109, 110};
  m.retorno.dataOcorrencia = {111, 116};
  m.retorno.vencimento = {147, 152};
  m.retorno.valor = {153, 165};
  m.retorno.valorPago = {254, 266};
  m.retorno.dataCredito = {296, 301};
  m.retorno.carteira = {108, 108};
  m.retorno.motivos = {319, 328};
  // Columns the reader leaves alone: the agency and account come from the remittance's own columns below.
  m.retorno.agencia = {72, 76};
  m.retorno.conta = {77, 83};
  m.retorno.contaDigito = {84, 84};
  const std::vector<std::string> remessa = Registros(saida.str());
  std::vector<std::string> linhas = Registros(teste::RetornoDaRemessa400(saida.str(), m, "06", Date(2025, 3, 12)));
  // The loop below indexes remessa by the position in linhas, so both need the same number of
  // lines.
  ASSERT_EQ(linhas.size(), remessa.size());
  // Each detail names the beneficiary as its remittance detail did: document, agency, account and digit.
  for (std::size_t i = 1; i + 1 < linhas.size(); ++i) linhas[i].replace(1, 30, remessa[i].substr(1, 30));
  std::string retorno;
  for (const auto& l : linhas)
    if (!l.empty()) retorno += l + "\r\n";

  // A second engine reads the file, because reading into boletos would replace the sent titles
  // that the comparison needs.
  TMotorBoleto lidos;
  BeneficiarioSafra(lidos);
  lidos.LerRetorno(retorno);
  EXPECT_EQ(lidos.DataArquivo, Date(2025, 3, 12));
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [&](const TTitulo& t, const TTitulo& enviado, std::size_t) {
                             // Sent as "1" and read back from nine columns as 000000001, so the
                             // comparison is with the printed form of the number.
                             EXPECT_EQ(t.NossoNumero(), boletos.Banco().MontarCampoNossoNumero(enviado));
                             EXPECT_EQ(t.Carteira(), enviado.Carteira());
                             // The company and document numbers come from fixed-width columns, so
                             // they are trimmed before being compared with the values sent.
                             EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.SeuNumero);
                             EXPECT_EQ(qv::text::Apara(t.NumeroDocumento), enviado.NumeroDocumento);
                           });
}

TEST_F(BancoSafraTest, Cnab240RoundTripToSettled) {
  Titulo("1", Currency::FromInt(100));
  Titulo("2", Currency::FromRaw(502500));
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  teste::TMapaBanco240 m = teste::MapaFebraban240();
  TMotorBoleto lidos;
  BeneficiarioSafra(lidos);
  lidos.LerRetorno(teste::RetornoDaRemessa240(saida.str(), m, "06", Date(2025, 3, 12)));
  // The return's own date, not the 10 March of the remittance it was made from.
  EXPECT_EQ(lidos.DataArquivo, Date(2025, 3, 12));
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [&](const TTitulo& t, const TTitulo& enviado, std::size_t) {
                             EXPECT_EQ(t.NossoNumero(), enviado.NossoNumero());
                             EXPECT_EQ(t.Carteira(), enviado.Carteira());
                             EXPECT_EQ(t.DataOcorrencia, Date(2025, 3, 12));
                             EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.SeuNumero);
                             EXPECT_EQ(qv::text::Apara(t.NumeroDocumento), enviado.NumeroDocumento);
                           });
}

}  // namespace
