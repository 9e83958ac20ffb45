/*
 * Drives the boleto engine as HSBC in both directions: titles become printed fields, barcodes and
 * CNAB 400 remittances, and bank returns become titles with occurrences, reasons and amounts. The
 * fixture holds one engine with a fixed beneficiary, and each test adds its own titles or builds
 * return lines column by column. Generated text is compared whole with stored files first, then by
 * slices, so a failure points to a field. The wallet decides nearly everything about a number, so
 * it has to be set before the number.
 */
#include "bankslips/bancos/BancoHSBC.h"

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

// Agency 1234, account 12345-6, agreement 12345, beneficiary code 1234567.
class BancoHSBCTest : public ::testing::Test {
 protected:
  // Beneficiary values are chosen so their layouts differ visibly: account 12345 with digit 6
  // becomes 1234506 in the "CSB" free field but 0123456 at the end of the remittance header.
  // DataArquivo is fixed so that the text compared with the stored remittance does not depend on
  // the day of the run.
  BancoHSBCTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobHSBC);
    TCedente& c = boletos.Cedente();
    c.Nome = "Empresa Teste Ltda";
    c.SetAgencia("1234");
    c.AgenciaDigito = "0";
    c.SetConta("12345");
    c.ContaDigito = "6";
    c.Convenio = "12345";
    c.CodigoCedente = "1234567";
    c.SetCNPJCPF("11222333000181");
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  // Returns a reference into the engine's list. The list holds pointers, so earlier references
  // such as cnr stay usable after more titles are created.
  TTitulo& Titulo(std::string_view carteira, std::string_view nossoNumero, Currency valor) {
    TTitulo& t = boletos.CriarTituloNaLista();
    // Must come before SetNossoNumero, which throws when no wallet is set and pads by wallet: "42"
    // becomes 00042 under "CSB", while "12345" becomes 0000000012345 under "CNR".
    t.SetCarteira(carteira);
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = "NF-" + std::string(nossoNumero);
    t.SeuNumero = "SEU-" + std::string(nossoNumero);
    // Expected values depend on this date: 1 March 2024 is day 61 of the year, and it gives the
    // due factor 9642 in the barcode.
    t.SetVencimento(Date(2024, 3, 1));
    t.DataDocumento = Date(2024, 2, 20);
    t.SetValorDocumento(valor);
    teste::PagadorTeste(t.Sacado);
    t.Sacado.Cidade = "Curitiba";
    t.Sacado.UF = "PR";
    return t;
  }

  TMotorBoleto boletos;
  // Declared after boletos because members are initialised in declaration order and this reference
  // binds into it. It binds before the constructor body selects HSBC, so tests ask it for
  // BancoClass() only afterwards.
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(BancoHSBCTest, WalletsNumbersAndBarcodes) {
  // Three digits for the day of the year, then the last digit of the year: 31 + 29 + 1 = 061, and
  // 4 for 2024. An empty date gives four zeros rather than an error.
  EXPECT_EQ(TBancoHSBC::CalcularDataJuliana(Date(2024, 3, 1)), "0614");
  EXPECT_EQ(TBancoHSBC::CalcularDataJuliana(Date()), "0000");
  TTitulo& cnr = Titulo("CNR", "12345", Currency::FromInt(100));
  EXPECT_EQ(cnr.NossoNumero(), "0000000012345");
  // The printed number carries a three-digit suffix after the dash; the barcode below takes the
  // thirteen digits without it.
  EXPECT_EQ(banco.MontarCampoNossoNumero(cnr), "0000000012345-547");
  EXPECT_EQ(banco.MontarCampoCodigoCedente(cnr), "1234567");
  const std::string barras = banco.MontarCodigoBarras(cnr);
  // Reads as bank 399, currency 9, check digit 1, due factor 9642 and value 0000010000 in cents.
  // The free field follows: beneficiary 1234567, number 0000000012345, day-of-year date 0614 and a
  // closing 2.
  EXPECT_EQ(barras, "39991964200000100001234567000000001234506142");
  EXPECT_EQ(barras.substr(39), "06142");
  // Typing the printed line back must rebuild the same 44 digits, so the regrouping and the extra
  // check digits of that line lose nothing.
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &cnr)), barras);

  TTitulo& csb = Titulo("CSB", "42", Currency::FromInt(100));
  EXPECT_EQ(csb.NossoNumero(), "00042");
  // Agreement 12345, number 00042 and check digit 7, joined without separators.
  EXPECT_EQ(banco.MontarCampoNossoNumero(csb), "12345000427");
  EXPECT_EQ(banco.MontarCampoCodigoCedente(csb), "1234-1234567");
  // Twenty-five digits: the printed number 12345000427, agency 1234, account 12345 with its digit
  // widened to 06, then 001.
  EXPECT_EQ(banco.BancoClass().DefineCampoLivreCodigoBarras(csb), "1234500042712341234506001");
  // After a "CSB" title a "CNR" one still takes thirteen digits.
  cnr.SetNossoNumero("1234567890123");
  EXPECT_EQ(cnr.NossoNumero(), "1234567890123");

  // A wallet typed "1" is kept as "001": the barcode refuses it, the printed fields take the "CNR" form.
  TTitulo& um = Titulo("1", "1", Currency::FromInt(100));
  EXPECT_EQ(um.Carteira(), "001");
  EXPECT_EQ(teste::Erro([&] { banco.MontarCodigoBarras(um); }),
            "Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\"");
  EXPECT_EQ(banco.MontarCampoCodigoCedente(um), "1234567");

  // Created directly on the engine because the Titulo helper always sets a wallet first, which
  // would hide this error.
  TTitulo& semCarteira = boletos.CriarTituloNaLista();
  EXPECT_EQ(teste::Erro([&] { semCarteira.SetNossoNumero("1"); }),
            "Banco HSBC requer que a carteira seja informada antes do Nosso Número.");
}

TEST_F(BancoHSBCTest, GoldenRemittanceOfRegisteredTitles) {
  TTitulo& a = Titulo("CSB", "42", Currency::FromInt(100));
  a.Instrucao1 = "15";
  // No date is set for the fine itself, so the record takes DataMoraJuros. The rate goes out with
  // two implied decimals: 2 % is 0200.
  a.PercentualMulta = 2;
  a.DataMoraJuros = Date(2024, 3, 2);
  // Five days after the due date of 1 March. The record stores that interval, not the date, as the
  // 05 in "059" at columns 392-394.
  a.SetDataProtesto(Date(2024, 3, 6));
  a.Sacado.SacadoAvalista.NomeAvalista = "Avalista Ltda";
  TTitulo& b = Titulo("CSB", "43", Currency::FromRaw(502500));
  b.OcorrenciaOriginal.Tipo = T::toRemessaConcederAbatimento;
  b.ValorAbatimento = Currency::FromInt(5);
  b.EspecieDoc = "DP";
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  const std::string bytes = saida.str();
  EXPECT_EQ(bytes, LeArquivo("hsbc.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // Header, two titles and trailer. It is an assertion because the slices below index these
  // records.
  ASSERT_EQ(r.size(), 4u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 400u) << i;
  // substr counts from zero, so this is columns 27-44: 0, agency 1234, 55, agency 1234 again, then
  // the account and its single digit padded to 0123456.
  EXPECT_EQ(r[0].substr(26, 18), "012345512340123456");
  EXPECT_EQ(r[1].substr(62, 17), "12345000427000000");
  EXPECT_EQ(r[1].substr(205, 13), "020324" "0200   ");  // fine from the interest date, 2 %
  EXPECT_EQ(r[1].substr(351, 13), "AVALISTA LTDA");
  EXPECT_EQ(r[1].substr(391, 3), "059");
  EXPECT_EQ(r[2].substr(108, 2), "04");
  EXPECT_EQ(r[2].substr(147, 2), "01");
  // The same thirteen columns that hold the date and rate of the fine in the first title hold the
  // rebate here: 5.00 as 500 cents.
  EXPECT_EQ(r[2].substr(205, 13), "0000000000500");
  EXPECT_EQ(r[2].substr(391, 3), "  9");  // no protest

  // A "CNR" title is a slip without registration: it names itself and nothing is written.
  Titulo("CNR", "7", Currency::FromInt(10)).NumeroDocumento = "NF-CNR";
  EXPECT_EQ(teste::Erro([&] { boletos.GerarLinhasRemessa(2); }),
            "Carteira CNR é de títulos sem registro: o título NF-CNR não vai em remessa");
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  // The "CNR" title is still listed, yet the message is about the layout, so under c240 the layout
  // refusal is the one reported.
  EXPECT_EQ(teste::Erro([&] { boletos.GerarLinhasRemessa(3); }), "Não permitido para o layout deste banco.");
}

// Four details for the same title differ only in occurrence and reasons, and each becomes its own
// list entry. Columns given to Coloca and Numero are one-based and inclusive, unlike the substr
// offsets used elsewhere.
TEST_F(BancoHSBCTest, Cnab400ReturnReasons) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 26, "02RETORNO01COBRANCA").Coloca(28, 31, "1234").Coloca(38, 44, "1234506")
      .Coloca(47, 76, "EMPRESA TESTE LTDA").Coloca(77, 94, "399HSBC").Coloca(95, 100, "110325")
      .Coloca(109, 119, "00001234567").Coloca(120, 125, "120325").Coloca(389, 393, "00042");
  // Amounts are in cents: 10000 is 100.00 and the 350 at 241-253 is a discount of 3.50. Reasons
  // fill ten columns as two-digit codes, so "0007" is read as 00 and 07.
  const auto detalhe = [](std::string_view ocorrencia, std::string_view motivos) {
    teste::TLinhaRetorno d(400);
    d.Coloca(1, 17, "11411222333000181").Coloca(38, 62, "SEU-42").Coloca(108, 108, "1")
        .Coloca(109, 110, ocorrencia).Coloca(111, 116, "110325").Coloca(117, 126, "NF-42").Coloca(127, 137, "12345000427")
        .Coloca(147, 152, "010324").Numero(153, 165, 10000).Numero(241, 253, 350).Numero(254, 266, 10000)
        .Coloca(319, 328, motivos);
    return d.Linha();
  };
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9");
  const std::string arquivo =
      teste::RetornoInteiro(h.Linha() + "\r\n" + detalhe("02", "") + "\r\n" + detalhe("06", "") + "\r\n" +
                            detalhe("03", "") + "\r\n" + detalhe("03", "0007") + "\r\n" + t.Linha() + "\r\n");
  EXPECT_EQ(arquivo, LeArquivo("hsbc.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  EXPECT_EQ(boletos.DataCreditoLanc, Date(2025, 3, 12));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 4u);
  // Blank reasons are read as code 00, and its text depends on the occurrence: accepted for 02,
  // paid in cash for 06, "Sem Motivo" for 03.
  EXPECT_EQ(lista[0]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"00-Ocorrência aceita"});
  EXPECT_EQ(lista[1]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"00-Título pago com dinheiro"});
  EXPECT_EQ(lista[2]->MotivoRejeicaoComando, std::vector<std::string>{"00"});
  EXPECT_EQ(lista[2]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"Sem Motivo"});
  EXPECT_EQ(lista[3]->MotivoRejeicaoComando, (std::vector<std::string>{"00", "07"}));
  EXPECT_EQ(lista[3]->DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"Sem Motivo", "Agência\\Conta\\Dígito inválido"}));
  EXPECT_EQ(lista[1]->OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
  // The wallet comes as "1", kept "001": the number takes the thirteen digits of a "CNR" one.
  EXPECT_EQ(lista[1]->NossoNumero(), "0012345000427");
  EXPECT_EQ(lista[1]->ValorRecebido, Currency::FromInt(100));
  // HSBC's CNAB 400 return (its "CNR" and registered layouts alike): the discount granted at 241-253.
  EXPECT_EQ(lista[1]->ValorDesconto, Currency::FromDouble(3.50));

  // The reading above accepted 1234567 against 00001234567 in the header, so leading zeros do not
  // matter. A different code makes LerRetorno throw, quoting the header's value with its zeros.
  boletos.Cedente().CodigoCedente = "7654321";
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo); }),
            "Cedente do arquivo inválido\r\rInformado = 7654321\rEsperado = 00001234567");
}

TEST_F(BancoHSBCTest, RoundTripToSettled) {
  Titulo("CSB", "42", Currency::FromInt(100));
  Titulo("CSB", "43", Currency::FromRaw(502500));
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  teste::TMapaBanco400 m;
  m.numero = "399";
  m.nome = "HSBC";
  // The bank's header names the account in five digits and its digit in two.
  m.cabecalhoBeneficiario = "012345512341234506";
  // In the remittance the bank's number sits at 63-73, but the return carries it at 127-137, which
  // the remittance uses for the amount. Remittance and return columns therefore have to be mapped
  // separately.
  m.remessa = {{63, 73}, {38, 62}, {111, 120}, {121, 126}, {127, 139}, {108, 108}};
  m.retorno.nossoNumero = {127, 137};
  m.retorno.seuNumero = {38, 62};
  m.retorno.numeroDocumento = {117, 126};
  m.retorno.ocorrencia = {109, 110};
  m.retorno.dataOcorrencia = {111, 116};
  m.retorno.vencimento = {147, 152};
  m.retorno.valor = {153, 165};
  m.retorno.valorPago = {254, 266};
  m.retorno.carteira = {108, 108};
  m.retorno.motivos = {319, 328};
  // Columns the reader of registered titles leaves alone.
  m.retorno.dataCredito = {83, 88};
  m.retorno.agencia = {18, 22};
  m.retorno.conta = {23, 29};
  m.retorno.contaDigito = {30, 30};
  std::vector<std::string> linhas = Registros(teste::RetornoDaRemessa400(saida.str(), m, "06", Date(2025, 3, 12)));
  // The header carries the beneficiary's code and the day the credit is posted; the details its document.
  linhas[0].replace(108, 17, "00001234567120325");
  // Starts after the header and stops before the last record, since those do not carry the
  // beneficiary's document at columns 2-17.
  for (std::size_t i = 1; i + 1 < linhas.size(); ++i) linhas[i].replace(1, 16, "1411222333000181");
  std::string retorno;
  for (const auto& l : linhas)
    if (!l.empty()) retorno += l + "\r\n";

  // A second engine with no titles, so what is compared comes from the return text. ContaDigito is
  // left unset here, which shows that the "06" checked below was taken from the header.
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobHSBC);
  lidos.Cedente().SetAgencia("1234");
  lidos.Cedente().SetConta("12345");
  lidos.Cedente().CodigoCedente = "1234567";
  lidos.Cedente().SetCNPJCPF("11222333000181");
  lidos.LerRetorno(retorno);
  EXPECT_EQ(lidos.DataArquivo, Date(2025, 3, 12));
  // A registered title's credit is posted on the header's day, not dated in its detail.
  EXPECT_EQ(lidos.DataCreditoLanc, Date(2025, 3, 12));
  EXPECT_EQ(lidos.Cedente().ContaDigito, "06");
  teste::ConfereLiquidados(lidos, boletos, Date(), [&](const TTitulo& t, const TTitulo& enviado, std::size_t) {
    // Sent as the eleven digits 12345000427, the number comes back under wallet 001 and is padded
    // to thirteen, hence the two zeros in front.
    EXPECT_EQ(t.NossoNumero(), "00" + qv::text::SoDigitos(boletos.Banco().MontarCampoNossoNumero(enviado)));
    EXPECT_EQ(t.Carteira(), "001");
    EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.SeuNumero);
    EXPECT_EQ(qv::text::Apara(t.NumeroDocumento), enviado.NumeroDocumento);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, std::vector<std::string>{"00-Título pago com dinheiro"});
  });
}

TEST_F(BancoHSBCTest, Cnab240ReturnAndTables) {
  teste::TLinhaRetorno h(240);
  h.Coloca(1, 8, "39900000").Coloca(53, 57, "01234").Coloca(59, 71, "0000000123456").Coloca(73, 102, "EMPRESA")
      .Coloca(143, 151, "211032025").Coloca(158, 163, "000042");
  teste::TLinhaRetorno lote(240);
  lote.Coloca(1, 8, "39900011").Coloca(18, 33, "2011222333000181");
  teste::TLinhaRetorno t(240);
  t.Coloca(1, 8, "39900013").Coloca(14, 17, "T 06").Coloca(38, 50, "0000000012345").Coloca(58, 58, "2")
      .Coloca(59, 73, "NF-1").Coloca(74, 81, "01032024").Numero(82, 96, 10000).Coloca(97, 104, "00001234")
      .Coloca(214, 217, "0015");
  teste::TLinhaRetorno u(240);
  // Segment U completes the T before it: 10000 cents paid, then two dates, 2 March and 3 March
  // 2024. The second is the credit date checked below.
  u.Coloca(1, 8, "39900013").Coloca(14, 14, "U").Numero(78, 92, 10000).Coloca(138, 153, "0203202403032024");
  // A title paid at another bank: HSBC's segment T names the paying bank at 97-99 and its agency at 100-104.
  teste::TLinhaRetorno outro = t;
  // Copied from the first segment T, so the two titles differ only in the paying bank and agency:
  // 237 and 04567.
  outro.Coloca(97, 104, "23704567");
  teste::TLinhaRetorno fim(240);
  fim.Coloca(1, 8, "39999999");
  boletos.Cedente().CodigoCedente = "123456";
  const std::string arquivo =
      teste::RetornoInteiro(h.Linha() + "\r\n" + lote.Linha() + "\r\n" + t.Linha() + "\r\n" + u.Linha() + "\r\n" +
                            outro.Linha() + "\r\n" + u.Linha() + "\r\n" + fim.Linha() + "\r\n");
  EXPECT_EQ(arquivo, LeArquivo("hsbc-240.ret"));
  boletos.LerRetorno(arquivo);
  // Four detail lines give two titles, because each T and the U after it fill the same one.
  ASSERT_EQ(boletos.ListadeBoletos().size(), 2u);
  const TTitulo& p = *boletos.ListadeBoletos()[0];
  // No paying bank (zeros) is HSBC itself.
  EXPECT_EQ(p.Liquidacao.Banco, 399);
  EXPECT_EQ(boletos.ListadeBoletos()[1]->Liquidacao.Banco, 237);
  EXPECT_EQ(boletos.ListadeBoletos()[1]->Liquidacao.Agencia, "04567");
  // The four columns 214-217 hold "0015", split into two-digit reasons 00 and 15.
  EXPECT_EQ(p.MotivoRejeicaoComando, (std::vector<std::string>{"00", "15"}));
  EXPECT_EQ(p.DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"00-Título pago com dinheiro", "15-Título pago com cheque"}));
  EXPECT_EQ(p.ValorPago, Currency::FromInt(100));
  EXPECT_EQ(p.DataCredito, Date(2024, 3, 3));

  TBancoClass& b = banco.BancoClass();
  // The tables are not inverses: the paid-by-cheque type is written as 16, but 16 is read as plain
  // settlement, so a trip through the code loses the distinction.
  EXPECT_EQ(b.CodOcorrenciaToTipo(16), T::toRetornoLiquidado);
  EXPECT_EQ(b.CodOcorrenciaToTipo(99), T::toRetornoRegistroRecusado);
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoTituloPagoEmCheque), "16");
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoRecebimentoInstrucaoAlterarDados), "22");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(31), T::toRemessaOutrasOcorrencias);
}

}  // namespace
