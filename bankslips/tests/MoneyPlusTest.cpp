/*
 * Checks the MoneyPlus bank class through one engine: digit and barcode, both versions of the CNAB
 * 400 remittance, the CNAB 240 segments, and returns read back into titles. Tests add titles to
 * the engine's list, then Remessa writes the whole list in whichever layout and version are set at
 * that moment, so those settings must come before the call. Golden files pin the full bytes, and
 * the column checks beside them show which field moved when one differs.
 */
#include "bankslips/bancos/BancoBradescoMoneyPlus.h"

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

class MoneyPlusTest : public ::testing::Test {
 protected:
  // SetTipoCobranca picks the bank class that the tests reach through banco. The fixed file date
  // keeps the golden bytes the same from day to day.
  MoneyPlusTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobMoneyPlus);
    teste::BeneficiarioTeste(boletos);
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  TTitulo& Titulo(std::string_view nossoNumero, Currency valor) {
    TTitulo& t = teste::TituloTeste(boletos, nossoNumero, valor, Date(2025, 3, 10), Date(2025, 2, 20));
    t.Sacado.Cidade = "Curitiba";
    t.Sacado.UF = "PR";
    return t;
  }

  // The remittance with the CNAB 240 header's time of writing blanked out.
  std::string Remessa() {
    // Six characters replace six, at columns 152 to 157, so the later columns keep their places.
    // The size check keeps the replacement inside the text, and CNAB 400 output passes through
    // unchanged.
    std::string bytes = teste::RemessaTeste(boletos);
    if (boletos.LayoutRemessa == TLayoutRemessa::c240 && bytes.size() > 157) bytes.replace(151, 6, "000000");
    return bytes;
  }

  TMotorBoleto boletos;
  TBancoBoleto& banco = boletos.Banco();
};

// The expected digits fit modulo 11 with weights 2 to 7 from the right over wallet 09 and the
// eleven-digit number. For 123 the sum is 79, the remainder 2 and the digit 9. For 2 the sum is 67
// and the remainder 1, which is printed as P. For 7 the sum is 77 and the remainder 0, which gives
// 0.
TEST_F(MoneyPlusTest, DigitBarcodeAndPrintedFields) {
  TTitulo& t = Titulo("123", Currency::FromInt(100));
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "09/00000000123-9");
  EXPECT_EQ(banco.CalcularDigitoVerificador(Titulo("2", Currency::FromInt(1))), "P");
  EXPECT_EQ(banco.CalcularDigitoVerificador(Titulo("7", Currency::FromInt(1))), "0");
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "1234 / 12345-6");
  const std::string barras = banco.MontarCodigoBarras(t);
  ASSERT_EQ(barras.size(), 44u);
  EXPECT_EQ(barras.substr(0, 4), "2749");
  // The 25 digits are agency 1234, wallet 09, number 00000000123, account 0012345 and a closing 0.
  // The number's own digit is left out, so a P never has to go into the barcode.
  EXPECT_EQ(barras.substr(19), "1234090000000012300123450");
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
}

TEST_F(MoneyPlusTest, GoldenCnab400OfBothVersions) {
  boletos.Cedente().ResponEmissao = TResponEmissao::tbCliEmite;
  TTitulo& a = Titulo("2", Currency::FromInt(200));
  a.MultaValorFixo = true;
  // With MultaValorFixo set, this 5 is an amount in money and not a rate.
  a.PercentualMulta = 5;
  a.Mensagem = {"Primeira linha", "Segunda linha"};
  a.CriarNFeNaLista().ChaveNFe = std::string(44, '7');
  a.Sacado.SacadoAvalista.Pessoa = TPessoaBoleto::pJuridica;
  a.Sacado.SacadoAvalista.CNPJCPF = "11.222.333/0001-81";
  a.Sacado.SacadoAvalista.NomeAvalista = "Avalista Ltda";
  a.Sacado.SacadoAvalista.Logradouro = "Rua do Avalista 9";
  a.Sacado.SacadoAvalista.CEP = "80010000";
  a.Sacado.SacadoAvalista.Cidade = "Curitiba";
  a.Sacado.SacadoAvalista.UF = "PR";
  TTitulo& b = Titulo("123", Currency::FromRaw(502500));
  b.OcorrenciaOriginal.Tipo = T::toRemessaCancelarInstrucaoProtesto;
  const std::string v1 = Remessa();
  // The same titles are written a second time, so the first generation must leave them unchanged.
  // The golden file holds both outputs, one after the other.
  banco.BancoClass().LayoutVersaoArquivo = 2;
  const std::string v2 = Remessa();
  EXPECT_EQ(v1 + v2, LeArquivo("moneyplus-400.rem"));
  const std::vector<std::string> r = Registros(v1);
  // Header, first detail, its message record, second detail and trailer. The guarantor adds no
  // record in this version, because it goes into the detail itself.
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].substr(76, 34), "274MONEYPLUS      100325        MX");
  // An NF-e key makes the detail 444 characters.
  EXPECT_EQ(r[1].size(), 444u);
  // The key follows column 400, so the columns before it keep their positions. The second title
  // has no key and stays at 400.
  EXPECT_EQ(r[1].substr(400), std::string(44, '7'));
  EXPECT_EQ(r[3].size(), 400u);
  EXPECT_EQ(r[1].substr(0, 37), "1" + std::string(20, '0') + "009" "01234" "0012345" "6");
  // A fixed fine of 5.00 on 200.00 is 2.5 %.
  EXPECT_EQ(r[1].substr(62, 20), "000" "2" "0250" "00000000002" "P");
  EXPECT_EQ(r[1].substr(92, 18), "2N" + std::string(11, ' ') + "2  01");
  // The guarantor is 2 for a company, then the CNPJ without its punctuation, then the first letter
  // of the name. Version 2 puts the first message line in these same columns, which is why the
  // guarantor needs a record of its own there.
  EXPECT_EQ(r[1].substr(334, 16), "211222333000181A");
  ASSERT_EQ(r[2][0], '2');
  EXPECT_EQ(r[3].substr(108, 2), "19");
  const std::vector<std::string> s = Registros(v2);
  ASSERT_EQ(s.size(), 6u);
  // Version 2: the bank's number, "01" as the wallet code, no instructions, the first message line; and
  // the guarantor record after the message record.
  EXPECT_EQ(s[1].substr(62, 3), "274");
  EXPECT_EQ(s[1].substr(92, 18), std::string(13, ' ') + " 0101");
  EXPECT_EQ(s[1].substr(156, 4), "    ");
  EXPECT_EQ(s[1].substr(334, 60), "PRIMEIRA LINHA" + std::string(46, ' '));
  ASSERT_EQ(s[3][0], '7');
  // Type 7, 45 columns of street, 8 of CEP, 20 of city and 2 of state make the 76 characters.
  EXPECT_EQ(s[3].substr(0, 76), "7RUA DO AVALISTA 9" + std::string(28, ' ') + "80010000CURITIBA            PR");
  EXPECT_EQ(s[3].substr(366), "009" "01234" "0012345" "6" "00000000002" "P" "000004");
  // The guarantor record pushes the second title's detail from index 3 to index 4.
  EXPECT_EQ(s[4][0], '1');
}

TEST_F(MoneyPlusTest, GoldenCnab240NumbersEachTitlesSegments) {
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  Titulo("2", Currency::FromInt(100));
  TTitulo& b = Titulo("123", Currency::FromRaw(502500));
  // With SeuNumero empty, segment P carries the document number NF-123 in its place.
  b.SeuNumero.clear();
  b.DataBaixa = Date(2025, 3, 20);
  b.OcorrenciaOriginal.Tipo = T::toRemessaCancelarInstrucaoProtesto;
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("moneyplus-240.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // Two headers, segments P, Q and R for each of the two titles, and two trailers.
  ASSERT_EQ(r.size(), 10u);
  for (const auto& l : r) EXPECT_EQ(l.size(), 240u);
  EXPECT_EQ(r[0].substr(163, 8), "08406250");
  EXPECT_EQ(r[1].substr(13, 3), "042");
  EXPECT_EQ(r[2].substr(8, 6), "00001P");
  EXPECT_EQ(r[2].substr(37, 20), "009" "00000" "00000000002" "P");
  // The second title's segments are 4 to 6.
  EXPECT_EQ(r[5].substr(8, 9), "00004P 11");
  EXPECT_EQ(r[5].substr(195, 25), "NF-123" + std::string(19, ' '));
  // The write-off code 1 is followed by 010, the ten days from the due date, 10/03, to DataBaixa,
  // 20/03.
  EXPECT_EQ(r[5].substr(223, 4), "1010");
  EXPECT_EQ(r[6].substr(8, 6), "00005Q");
  EXPECT_EQ(r[6].substr(128, 8), "01310100");
  EXPECT_EQ(r[7].substr(8, 6), "00006R");
  // The batch trailer counts its own header, the six segments and itself, which makes 8.
  EXPECT_EQ(r[8].substr(17, 6), "000008");
}

TEST_F(MoneyPlusTest, ReturnIntoOccurrencesAndReasons) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 26, "02RETORNO01COBRANCA").Coloca(27, 46, "00000000000004567890")
      .Coloca(47, 76, "EMPRESA TESTE LTDA").Coloca(77, 94, "274MONEYPLUS").Coloca(95, 100, "110325");
  std::string arquivo = h.Linha() + "\r\n";
  // Reasons come as five pairs of digits. "7799000000" gives two reasons and the zero pairs after
  // them add none. With "0000000000" under occurrence 06 the first 00 still counts, as payment in
  // cash, so zeros cannot simply be skipped.
  for (const auto& [ocorrencia, motivos] : std::vector<std::pair<std::string, std::string>>{
           {"27", "7799000000"}, {"06", "0000000000"}, {"28", "1300000000"}}) {
    teste::TLinhaRetorno d(400);
    // Columns 22 to 37 hold the same wallet, agency, account and digit that the remittance writes
    // there.
    d.Coloca(1, 17, "10211222333000181").Coloca(22, 37, "0090123400123456").Coloca(38, 62, "SEU-1")
        .Coloca(71, 82, "00000000123" "9").Coloca(109, 116, ocorrencia + "110325").Coloca(117, 126, "NF-1")
        .Coloca(147, 152, "100325").Numero(153, 165, 10000).Coloca(319, 328, motivos);
    arquivo += d.Linha() + "\r\n";
  }
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9");
  arquivo = teste::RetornoInteiro(arquivo + t.Linha() + "\r\n");
  EXPECT_EQ(arquivo, LeArquivo("moneyplus-400.ret"));
  boletos.LerRetorno(arquivo);
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 3u);
  EXPECT_EQ(lista[0]->OcorrenciaOriginal.Tipo, T::toRetornoBaixaRejeitada);
  EXPECT_EQ(lista[0]->DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"70-Transferência para desconto não permitido para a carteira",
                                      "99 - Outros Motivos"}));
  EXPECT_EQ(lista[1]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"00-Título pago com dinheiro"});
  EXPECT_EQ(lista[2]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"13-Tarifa título pago no Bradesco"});
}

// The class looks up its tables by the engine's layout at the time of each call, so the same
// reference c answers differently after LayoutRemessa changes. Code 15 is a settlement at the
// notary in CNAB 400 and a write-off in CNAB 240.
TEST_F(MoneyPlusTest, TablesByLayoutAndTheRoundTrip) {
  TBancoClass& c = banco.BancoClass();
  EXPECT_EQ(c.CodOcorrenciaToTipo(15), T::toRetornoLiquidadoEmCartorio);
  EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaRejeitada, 77),
            "70-Transferência para desconto não permitido para a carteira");
  EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, 13), "13-Tarifa título pago no Bradesco");
  // A reason missing from the table keeps its number in front of a general text.
  EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroConfirmado, 27), "27 - Outros Motivos");
  EXPECT_EQ(c.TipoOcorrenciaToCodRemessa(T::toRemessaCancelarInstrucaoProtesto), "19");
  EXPECT_EQ(c.CodOcorrenciaToTipoRemessa(20), T::toRemessaRegistrar);
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(c.CodOcorrenciaToTipo(15), T::toRetornoBaixadoFrancoPagamento);
  EXPECT_EQ(c.TipoOcorrenciaToCodRemessa(T::toRemessaCancelarInstrucaoProtesto), "11");
  EXPECT_EQ(c.TipoOcorrenciaToCodRemessa(T::toRemessaProtestoFinsFalimentares), "01");

  // The lookups above left the engine in CNAB 240, while the map below describes 400 columns.
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  Titulo("123", Currency::FromInt(100));
  Titulo("2", Currency::FromRaw(502500));
  teste::TMapaBanco400 m = teste::MapaBradesco400();
  m.numero = "274";
  m.nome = "MONEYPLUS";
  m.remessa.seuNumero = {38, 52};
  const std::string retorno = teste::RetornoDaRemessa400(Remessa(), m, "06", Date(2025, 3, 12));
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobMoneyPlus);
  // The reading engine gets the same beneficiary as the writer, so that the return counts as its
  // own.
  teste::BeneficiarioTeste(lidos);
  lidos.LerRetorno(retorno);
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [](const TTitulo& lido, const TTitulo& enviado, std::size_t) {
                             EXPECT_EQ(lido.NossoNumero(), enviado.NossoNumero());
                             // The value read from a fixed-width column may carry padding, so it
                             // is trimmed before the comparison.
                             EXPECT_EQ(qv::text::Apara(lido.SeuNumero), enviado.SeuNumero);
                             EXPECT_EQ(lido.OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
                           });
}

}  // namespace
