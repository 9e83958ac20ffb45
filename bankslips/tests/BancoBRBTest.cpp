/*
 * Checks the BRB rules of the slip engine: the 25-digit ASBACE key and the barcode built on it,
 * the 400-column remittance, the reading of the bank's return, and a trip from one to the other.
 * The fixture supplies an engine with its beneficiary and a helper that adds titles; each test
 * then generates or reads text and compares it with golden files and fixed columns. Generating a
 * remittance can write back into the titles, so the order of the steps within a test matters. The
 * clock's time is blanked before a golden comparison.
 */
#include "bankslips/bancos/BancoBRB.h"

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

// Agency 58 (three digits at the bank), account 123456-7, modality 1.
class BancoBRBTest : public ::testing::Test {
 protected:
  // No layout is chosen here, so the 400-column files below come from the engine's default.
  BancoBRBTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBRB);
    TCedente& c = boletos.Cedente();
    c.Nome = "Empresa Teste Ltda";
    c.SetAgencia("58");
    c.AgenciaDigito = "0";
    c.SetConta("123456");
    c.ContaDigito = "7";
    c.Modalidade = "1";
    c.SetCNPJCPF("11222333000181");
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  // Due on 10 March 2025, the base of the protest and payment-limit days below. The seu número is
  // derived from the document number, so NF-1 gives SEU-NF-1.
  TTitulo& Titulo(std::string_view nossoNumero, std::string_view documento, Currency valor) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = std::string(documento);
    t.SeuNumero = "SEU-" + std::string(documento);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(valor);
    teste::PagadorTeste(t.Sacado);
    t.Sacado.Cidade = "Brasília";
    t.Sacado.UF = "DF";
    return t;
  }

  // Declared ahead of banco, which is bound to a part of this engine while the fixture is being
  // constructed.
  TMotorBoleto boletos;
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(BancoBRBTest, KeyBarcodeAndPrintedFields) {
  TTitulo& t = Titulo("42", "X", Currency::FromInt(100));
  // The key functions belong to the bank's own class. A cast to a reference throws if the engine
  // chose another class, which fails the test at once.
  TBancoBRB& brb = dynamic_cast<TBancoBRB&>(banco.BancoClass());
  // The two-digit agency is zero-filled to three; the nosso número counts its significant digits only.
  EXPECT_EQ(brb.MontarChaveASBACE(t), "0000581234567100004207078");
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "100004207078");
  const std::string barras = banco.MontarCodigoBarras(t);
  // After 070, the currency 9 and the check digit 6 come the due factor 1016 and the value
  // 0000010000. FEBRABAN's factor restarted at 1000 on 22 February 2025, and 10 March is 16 days
  // later.
  EXPECT_EQ(barras, "07096101600000100000000581234567100004207078");
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "000-058.123.456-7");
  // Only the first 23 characters are weighed.
  EXPECT_EQ(TBancoBRB::CalculaDigitosChaveASBACE("000058123456710000420709999"), "78");

  // The key has six places for the number, so seven significant digits must be refused rather than
  // cut.
  t.SetNossoNumero("1234567");
  EXPECT_EQ(teste::Erro([&] { brb.MontarChaveASBACE(t); }),
            "Nosso número com mais de 6 dígitos na chave ASBACE do BRB no título X: 1234567");
  // The title still carries its seven-digit number, so the message also shows that the modality is
  // tested first.
  boletos.Cedente().Modalidade = " ";
  EXPECT_EQ(teste::Erro([&] { banco.MontarCodigoBarras(t); }), "Campo Modalidade não informado, impossível continuar.");
}

TEST_F(BancoBRBTest, GoldenRemittance) {
  // Interest and a fine; a payment limit with protest; modality 3 writes no nosso número.
  TTitulo& a = Titulo("42", "NF-1", Currency::FromInt(100));
  a.ValorMoraJuros = 0.33;
  a.PercentualMulta = 2;
  a.ValorDesconto = Currency::FromInt(5);
  a.DataDesconto = Date(2025, 3, 5);
  TTitulo& b = Titulo("43", "NF-2", Currency::FromRaw(502500));
  b.EspecieDoc = "np";
  b.DataLimitePagto = Date(2025, 3, 20);
  b.SetDataProtesto(Date(2025, 3, 15));
  b.Instrucao1 = "77";
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  std::string bytes = saida.str();
  // Guards the replace below, which covers offsets 27 to 32.
  ASSERT_GT(bytes.size(), 33u);
  bytes.replace(27, 6, "000000");  // the header's time of writing is the clock's
  EXPECT_EQ(bytes, LeArquivo("brb.rem"));
  const std::vector<std::string> r = Registros(bytes);
  ASSERT_EQ(r.size(), 4u);
  // The bank's header fields, the record as wide as the others.
  EXPECT_EQ(r[0], "DCB001075058123456720250310000000000003" + std::string(361, ' '));
  EXPECT_EQ(r[1].size(), 400u);
  EXPECT_EQ(r[3].size(), 400u);
  EXPECT_EQ(r[3].substr(394), "000004");
  EXPECT_EQ(r[1].substr(96, 15), "BRASILIA       ");  // in capitals, the accent off
  EXPECT_EQ(r[1].substr(144, 2), "21");
  EXPECT_EQ(r[1].substr(153, 4), "0050");
  EXPECT_EQ(r[1].substr(209, 12), "100004207078");
  // Interest of 0.33 is written as 33 in the last fourteen digits, after the code 50.
  EXPECT_EQ(r[1].substr(221, 16), "5000000000000033");
  // Code 53 followed by the discount date, 5 March 2025, as ddmmyyyy.
  EXPECT_EQ(r[1].substr(251, 10), "5305032025");
  // The last five digits are the fine, 2.00 per cent.
  EXPECT_EQ(r[1].substr(275, 13), "0100030000200");
  EXPECT_EQ(r[2].substr(144, 2), "22");
  // Protest first; the payment limit moves to the second pair.
  EXPECT_EQ(r[2].substr(275, 8), "09059410");
  // The title held 77 before: generating the remittance replaced its first instruction, and that
  // change stays in the title for the next file.
  EXPECT_EQ(boletos.ListadeBoletos()[1]->Instrucao1, "09");

  boletos.Cedente().Modalidade = "3";
  boletos.Cedente().Convenio = "12";
  std::ostringstream outra;
  boletos.GerarRemessaStream(2, outra);
  const std::vector<std::string> m3 = Registros(outra.str());
  EXPECT_EQ(m3[1].substr(209, 12), std::string(12, '0'));
  // With an agreement number, these four columns carry it, filled with blanks; the first file,
  // with none set, has 0050 there.
  EXPECT_EQ(m3[1].substr(153, 4), "12  ");
  EXPECT_EQ(m3[1].size(), 400u);

  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(teste::Erro([&] { boletos.GerarLinhasRemessa(3); }), "Não permitido para o layout deste banco.");
}

TEST_F(BancoBRBTest, ReturnIntoTitles) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 9, "02RETORNO").Coloca(77, 79, "070").Coloca(95, 102, "11032025");
  // Builds one detail record; only the occurrence and the nosso número vary, so differences
  // between the titles come from these two.
  const auto detalhe = [](std::string_view ocorrencia, std::string_view nn) {
    teste::TLinhaRetorno d(400);
    d.Coloca(1, 1, "1").Coloca(71, 82, nn).Coloca(93, 105, "SEU-NF-1").Coloca(109, 110, ocorrencia)
        .Coloca(111, 118, "11032025").Coloca(129, 140, "NF-1").Coloca(149, 156, "10032025").Numero(157, 169, 10000)
        .Numero(206, 218, 33).Numero(258, 270, 10033).Coloca(300, 307, "00000000");
    return d.Linha();
  };
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9");
  const std::string arquivo = teste::RetornoInteiro(h.Linha() + "\r\n" + detalhe("06", "100004207078") + "\r\n" +
                                                    detalhe("00", "100004307050") + "\r\n" +
                                                    detalhe("XX", "100004407089") + "\r\n" + t.Linha() + "\r\n");
  EXPECT_EQ(arquivo, LeArquivo("brb.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 3u);
  EXPECT_EQ(lista[0]->OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
  EXPECT_EQ(lista[0]->NossoNumero(), "100004207078");
  // 10033 in the file has two implied decimals: 100.33, or 1003300 in raw currency of four
  // decimals.
  EXPECT_EQ(lista[0]->ValorRecebido, Currency::FromRaw(1003300));
  EXPECT_DOUBLE_EQ(lista[0]->ValorMoraJuros, 0.33);
  EXPECT_EQ(lista[0]->Vencimento(), Date(2025, 3, 10));
  // The detail's columns 300 to 307 are zeros, which must leave the date empty.
  EXPECT_TRUE(lista[0]->DataBaixa.IsZero());
  EXPECT_EQ(lista[1]->OcorrenciaOriginal.Tipo, T::toRetornoBaixadoPorDevolucao);
  EXPECT_EQ(lista[2]->OcorrenciaOriginal.Tipo, T::toRetornoBaixadoPorDevolucao);  // not a number: 0
  EXPECT_EQ(banco.BancoClass().CodOcorrenciaToTipo(5), T::toRetornoLiquidadoSemRegistro);
  EXPECT_EQ(banco.BancoClass().CodOcorrenciaToTipo(9), T::toRetornoLiquidado);
  EXPECT_EQ(banco.BancoClass().CodOcorrenciaToTipo(3), T::toRetornoOutrasOcorrencias);

  // The refusal begins with this file name, so it is set first. The record has the full 400
  // columns, so only its REMESSA in place of RETORNO is at fault.
  boletos.NomeArqRetorno = "brb.ret";
  const std::vector<std::string> outro =
      teste::Registros(teste::RetornoInteiro("02REMESSA" + std::string(391, ' ') + "\r\n"));
  EXPECT_EQ(teste::Erro([&] { banco.LerRetorno400(outro); }), "brb.retnão é um arquivo de retorno do BRB");
}

TEST_F(BancoBRBTest, RoundTripToSettled) {
  Titulo("42", "NF-1", Currency::FromInt(100));
  Titulo("43", "NF-2", Currency::FromRaw(502500));
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  // The remittance's details start "01" and carry no document number; the return writes dates of eight digits.
  teste::TMapaBanco400 m;
  m.numero = "070";
  m.nome = "BRB";
  // Lets the simulated bank recognise the remittance's details, which it must turn into return
  // records.
  m.tipoDetalhe = '0';
  m.formatoData = "ddmmyyyy";
  m.remessa.nossoNumero = {210, 221};
  m.remessa.seuNumero = {123, 135};
  m.remessa.numeroDocumento = {158, 169};
  m.remessa.vencimento = {188, 195};
  m.remessa.valor = {197, 209};
  m.remessa.carteira = {136, 136};
  m.retorno.nossoNumero = {71, 82};
  m.retorno.seuNumero = {93, 105};
  m.retorno.numeroDocumento = {129, 140};
  m.retorno.ocorrencia = {109, 110};
  m.retorno.dataOcorrencia = {111, 118};
  m.retorno.vencimento = {149, 156};
  m.retorno.valor = {157, 169};
  m.retorno.valorPago = {258, 270};
  m.retorno.dataCredito = {300, 307};
  // Columns the bank's reader leaves alone.
  m.retorno.carteira = {340, 340};
  m.retorno.agencia = {341, 345};
  m.retorno.conta = {346, 352};
  m.retorno.contaDigito = {353, 353};
  m.retorno.motivos = {360, 369};
  TMotorBoleto lidos;
  // Only the bank is set: this reader must manage without any beneficiary data.
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBRB);
  lidos.LerRetorno(teste::RetornoDaRemessa400(saida.str(), m, "06", Date(2025, 3, 12)));
  EXPECT_EQ(lidos.DataArquivo, Date(2025, 3, 12));
  // The bank's return has no credit date per title: the write-off date is the day it was paid.
  teste::ConfereLiquidados(lidos, boletos, Date(), [&](const TTitulo& t, const TTitulo& enviado, std::size_t) {
    EXPECT_EQ(t.DataBaixa, Date(2025, 3, 12));
    EXPECT_EQ(t.DataOcorrencia, Date(2025, 3, 12));
    // The return carries the twelve-digit printed form, not the short number typed into the title,
    // so the sent title is formatted before the comparison.
    EXPECT_EQ(t.NossoNumero(), boletos.Banco().MontarCampoNossoNumero(enviado));
    EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.SeuNumero);
    EXPECT_EQ(t.ValorDocumento(), enviado.ValorDocumento());
  });
}

}  // namespace
