/*
 * Checks the Banese rules of the slip engine: check digit, ASBACE key and printed fields,
 * remittances in both CNAB 400 and CNAB 240, returns in both layouts, and the code tables. Most
 * file tests start from the same two titles, one to be registered and one to be written off, and
 * compare the result with a golden file before looking at single columns. The engine's layout
 * decides which file is written and which code table answers, so tests set it before the calls
 * that depend on it. Reading a return also checks that it belongs to the beneficiary held by the
 * engine.
 */
#include "bankslips/bancos/BancoBanese.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/tests/ArquivosTeste.h"
#include "bankslips/tests/BancoTeste.h"
#include "bankslips/tests/support/BancoFalso.h"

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

// Agency 12, account 12345678-9.
class BancoBaneseTest : public ::testing::Test {
 protected:
  // The beneficiary code and the document are compared with the returns read below; a test that
  // changes either expects a refusal.
  BancoBaneseTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBanese);
    TCedente& c = boletos.Cedente();
    c.Nome = "Empresa Teste Ltda";
    c.SetAgencia("12");
    c.SetConta("12345678");
    c.ContaDigito = "9";
    c.CodigoCedente = "123456";
    c.SetCNPJCPF("11222333000181");
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  // Wallet 11 and the due date of 10 March 2025 are the base of the values expected below, such as
  // protest and write-off days.
  TTitulo& Titulo(std::string_view nossoNumero, std::string_view documento, Currency valor) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("11");
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = std::string(documento);
    t.SeuNumero = "SEU-" + std::string(documento);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(valor);
    teste::PagadorTeste(t.Sacado);
    t.Sacado.Cidade = "Aracaju";
    t.Sacado.UF = "SE";
    return t;
  }

  // A title with protest, interest and a fine; a write-off with instructions of its own.
  void DoisTitulos() {
    // Added first, so it is index 0 of the list and the first detail of each file. The protest
    // falls 5 days after the due date.
    TTitulo& a = Titulo("42", "NF-1", Currency::FromInt(100));
    a.SetDataProtesto(Date(2025, 3, 15));
    a.ValorMoraJuros = 0.33;
    a.DataMoraJuros = Date(2025, 3, 11);
    a.PercentualMulta = 2;
    TTitulo& b = Titulo("43", "NF-2", Currency::FromRaw(502500));
    // The write-off comes 10 days after the due date and has no protest, fine or interest, so it
    // exercises the default values of those columns.
    b.OcorrenciaOriginal.Tipo = T::toRemessaBaixar;
    b.Instrucao1 = "6";
    b.Instrucao2 = "12";
    b.DataBaixa = Date(2025, 3, 20);
  }

  // Has to precede banco, whose initialiser already uses this engine.
  TMotorBoleto boletos;
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(BancoBaneseTest, DigitKeyBarcodeAndPrintedFields) {
  TTitulo& t = Titulo("42", "X", Currency::FromInt(100));
  TBancoBanese& banese = dynamic_cast<TBancoBanese&>(banco.BancoClass());
  // The check digits agree with a modulo 11, weights 2 to 9 from the right, over agency 12 and the
  // eight-digit number. For 42 the sum is 16 + 7 = 23, remainder 1, digit 0; for 43 it is 18 + 7 =
  // 25, remainder 3, digit 8; for 2 it is 4 + 7 = 11, remainder 0, digit 0.
  struct {
    const char* nn;
    const char* digito;
    const char* impresso;
    const char* chave;
  } casos[] = {
      {"42", "0", "000000420", "1212345678900000042004761"},
      {"43", "8", "000000438", "1212345678900000043804761"},
      // The key's modulo-11 remainder of 1 raises its first digit from 0 to 1.
      {"2", "0", "000000020", "1212345678900000002004718"},
  };
  // Each key is agency 12, account 123456789, the number with its digit, bank 047 and two check
  // digits. For number 2 the modulo 10 gives 0, and the modulo 11 sum of 265 leaves 1; raising
  // that 0 to 1 adds 2, so 267 leaves 3 and the second digit is 8.
  for (const auto& c : casos) {
    t.SetNossoNumero(c.nn);
    EXPECT_EQ(banco.CalcularDigitoVerificador(t), c.digito) << c.nn;
    EXPECT_EQ(banco.MontarCampoNossoNumero(t), c.impresso) << c.nn;
    EXPECT_EQ(banese.CalcularCampoASBACE(t), c.chave) << c.nn;
  }
  // The loop ended on number 2, so the title goes back to 42 before the barcode is built.
  t.SetNossoNumero("42");
  const std::string barras = banco.MontarCodigoBarras(t);
  EXPECT_EQ(barras, "04797101600000100001212345678900000042004761");
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  // ASBACE() takes no title: it shows the key last built, here by the barcode above, in groups of
  // four. Its 25 digits and 6 spaces make the 31 characters checked next.
  EXPECT_EQ(banese.ASBACE(), "1212 3456 7890 0000 0420 0476 1");
  EXPECT_EQ(banese.ASBACE().size(), 31u);
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "12/123456789");
  // Nine digits and the check digit are ten, past the printed field and the key: refused, where the first nine
  // would name another number.
  t.SetNossoNumero("987654321");
  EXPECT_EQ(teste::Erro([&] { banco.MontarCampoNossoNumero(t); }),
            "Nosso Número com o seu dígito não cabe em 9 dígitos no título X: 9876543216");
}

TEST_F(BancoBaneseTest, GoldenCnab400Remittance) {
  DoisTitulos();
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  const std::string bytes = saida.str();
  // Compared without blanking anything, unlike the CNAB 240 file, whose header carries the time of
  // writing.
  EXPECT_EQ(bytes, LeArquivo("banese-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  ASSERT_EQ(r.size(), 4u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 400u) << i;
  EXPECT_EQ(r[0].substr(26, 11), "00012345678");
  EXPECT_EQ(r[0].substr(76, 11), "047BANESE  ");
  EXPECT_EQ(r[1].substr(62, 10), "0000004200");
  // The closing 200 is the fine of 2.00 per cent.
  EXPECT_EQ(r[1].substr(72, 10), "1000000200");
  // Column 108 takes the first digit of wallet 11, and the movement code 01 follows; the write-off
  // has 02 there.
  EXPECT_EQ(r[1].substr(107, 3), "101");
  // Protest after the due date: "P6" and its days in place of the instructions.
  EXPECT_EQ(r[1].substr(156, 4), "P605");
  EXPECT_EQ(r[1].substr(160, 13), "0000000000033");
  EXPECT_EQ(r[2].substr(108, 2), "02");
  // The instructions 6 and 12 are each written in two digits, so 6 becomes 06.
  EXPECT_EQ(r[2].substr(156, 5), "06129");
  // The street fills its columns and the number follows at once, with no separator in this layout.
  EXPECT_EQ(r[2].substr(274, 17), "RUA DAS FLORES100");
  EXPECT_EQ(r[3].substr(394), "000004");
}

TEST_F(BancoBaneseTest, GoldenCnab240RemittanceNumbersEachRecord) {
  DoisTitulos();
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  // Segment P's 196-220 is numeric in this layout: a seu número of letters is refused, never zero-filled into
  // another.
  EXPECT_EQ(teste::Erro([&] { boletos.GerarLinhasRemessa(3); }),
            "Seu Número só leva dígitos neste leiaute no título NF-1: SEU-NF-1");
  boletos.ListadeBoletos()[0]->SeuNumero = "1001";
  boletos.ListadeBoletos()[1]->SeuNumero = "1002";
  std::ostringstream saida;
  boletos.GerarRemessaStream(3, saida);
  std::string bytes = saida.str();
  ASSERT_GT(bytes.size(), 157u);
  // Blanks the time of writing in the file header, which the size test above guarantees is there.
  bytes.replace(151, 6, "000000");
  EXPECT_EQ(bytes, LeArquivo("banese-240.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // Two headers, segments P, Q and R for both titles, and two trailers. The write-off has its
  // segment R although it carries no fine.
  ASSERT_EQ(r.size(), 10u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  // FEBRABAN's "Nº Seqüencial do Registro no Lote": each record of the lot its own number.
  const char* esperados[] = {"00001P", "00002Q", "00003R", "00004P", "00005Q", "00006R"};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(r[i + 2].substr(8, 6), esperados[i]) << i;
  EXPECT_EQ(r[0].substr(191, 20), "    REMESSA-PRODUCAO");
  EXPECT_EQ(r[2].substr(220, 7), "1052060");  // protest 5 days, no write-off: kept 60 days
  // Code 3 with 00 days is no protest; code 1 with 010 days is the write-off, 20 March less 10
  // March.
  EXPECT_EQ(r[5].substr(220, 7), "3001010");
  EXPECT_EQ(r[4].substr(65, 24), "211032025000000000000200");  // fine from the day after the due date
  // Eight records in the lot, counting its header and trailer, then two titles.
  EXPECT_EQ(r[8].substr(17, 12), "000008000002");
  // 150.25, the sum of 100.00 and 50.25.
  EXPECT_EQ(r[8].substr(29, 17), "00000000000015025");
  EXPECT_EQ(r[9].substr(23, 6), "000010");
  // The next remittance numbers from 1 again.
  const std::vector<std::string> outra = boletos.GerarLinhasRemessa(4);
  EXPECT_EQ(outra[1].substr(8, 5), "00001");
}

TEST_F(BancoBaneseTest, Cnab240ReturnWithChannelsAndReasons) {
  teste::TLinhaRetorno h(240);
  h.Coloca(1, 3, "047").Coloca(53, 57, "00012").Coloca(59, 64, "123456").Coloca(73, 102, "EMPRESA TESTE LTDA")
      .Coloca(143, 143, "2").Coloca(158, 163, "000042");
  teste::TLinhaRetorno lote(240);
  // The years in these dates are written 0025 and must be read as 2025, as the expected file and
  // credit dates show.
  lote.Coloca(1, 8, "04700011").Coloca(18, 18, "2").Coloca(19, 33, "011222333000181")
      .Coloca(192, 199, "11030025").Coloca(200, 207, "12030025");
  // One segment T; the parameters are the columns whose handling differs between the two titles.
  const auto t = [](std::string_view ocorrencia, std::string_view seu, std::string_view banco, std::string_view canal) {
    teste::TLinhaRetorno l(240);
    l.Coloca(1, 8, "04700013").Coloca(14, 14, "T").Coloca(16, 17, ocorrencia).Coloca(40, 41, "11")
        .Coloca(42, 56, "000000042").Coloca(59, 69, "NF-1").Coloca(74, 81, "10030025").Numero(82, 96, 10000)
        .Coloca(97, 99, banco).Coloca(100, 104, "01234").Coloca(106, 130, seu).Coloca(149, 188, "JOAO DA SILVA")
        .Numero(199, 213, 190).Coloca(214, 217, canal);
    return l.Linha();
  };
  // Written twice into the file: before the first T, where there is no title for it to complete,
  // and after it, where it gives the amount paid and the credit date.
  teste::TLinhaRetorno u(240);
  u.Coloca(1, 8, "04700013").Coloca(14, 14, "U").Numero(78, 92, 10033).Coloca(138, 145, "12032025")
      .Coloca(146, 153, "13032025");
  teste::TLinhaRetorno w(240);
  // Segment W brings further reasons, here 19, for the title of the T before it.
  w.Coloca(1, 8, "04700013").Coloca(14, 14, "W").Coloca(16, 17, "03").Coloca(29, 30, "19");
  teste::TLinhaRetorno trailer(240);
  trailer.Coloca(1, 8, "04799999");
  const std::string arquivo = teste::RetornoInteiro(
      h.Linha() + "\r\n" + lote.Linha() + "\r\n" + u.Linha() + "\r\n" + t("06", "000000", "000", "0202") + "\r\n" +
      u.Linha() + "\r\n" + t("03", "SEU-NF-1", "047", "08  ") + "\r\n" + w.Linha() + "\r\n" + trailer.Linha() + "\r\n");
  EXPECT_EQ(arquivo, LeArquivo("banese-240.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  // The file header built here has no date; this one comes from the lot header's columns 192 to
  // 199, and the credit date from the next eight.
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  EXPECT_EQ(boletos.DataCreditoLanc, Date(2025, 3, 12));
  const auto& lista = boletos.ListadeBoletos();
  // The U that precedes any T must not create a title, so there are two and not three.
  ASSERT_EQ(lista.size(), 2u);
  const TTitulo& pago = *lista[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
  EXPECT_EQ(pago.OcorrenciaOriginal.Descricao(), "06-Liquidação");
  // For a settlement the four columns 0202 hold no rejection reasons but two codes, the channel
  // and the form of payment.
  EXPECT_EQ(pago.CodigoLiquidacao, "02");
  EXPECT_EQ(pago.CodigoLiquidacaoDescricao, "Casa Lotérica");
  EXPECT_EQ(pago.Liquidacao.FormaPagto, "Cheque");
  // The file gives the bank as 000; with this lottery-shop channel it is read as 104. The other
  // title's 047 is kept as it stands.
  EXPECT_EQ(pago.Liquidacao.Banco, 104);
  // A seu número of zeros counts as absent and the nosso número takes its place. The document
  // number follows it too, although the segment carries NF-1.
  EXPECT_EQ(pago.SeuNumero, "000000042");
  EXPECT_EQ(pago.NumeroDocumento, "000000042");
  // Banese's CNAB 240 return (file layout 101, lot 060): the wallet at 40-41 of segment T.
  EXPECT_EQ(pago.Carteira(), "11");
  EXPECT_EQ(pago.Vencimento(), Date(2025, 3, 10));
  EXPECT_EQ(pago.ValorPago, Currency::FromRaw(1003300));
  EXPECT_EQ(pago.DataCredito, Date(2025, 3, 13));
  const TTitulo& recusado = *lista[1];
  EXPECT_EQ(recusado.Liquidacao.Banco, 47);
  // The 8 comes from the title's own segment T and the 19 from segment W, in the order of the
  // file.
  EXPECT_EQ(recusado.MotivoRejeicaoComando, (std::vector<std::string>{"8", "19"}));
  EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"NOSSO NÚMERO INVÁLIDO",
                                      "TÍTULOS A CARGO DE BANCOS CORRESPONDENTES COM VENCIMENTO INFERIOR A XX DIAS"}));

  boletos.Cedente().CodigoCedente = "999";
  // Erro gives "(nenhum)" when nothing is thrown, so this asks only that a return for beneficiary
  // 123456 be refused by an engine set to 999.
  EXPECT_NE(teste::Erro([&] { boletos.LerRetorno(arquivo); }), "(nenhum)");
}

TEST_F(BancoBaneseTest, Cnab400ReturnRoundTrip) {
  DoisTitulos();
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  teste::TMapaBanco400 m;
  m.numero = "047";
  m.nome = "BANESE";
  // Aggregate initialisation goes by position, so these ranges depend on the order in which the
  // map declares its members: nosso número, seu número, document, due date, value and wallet.
  m.remessa = {{63, 70}, {38, 62}, {111, 120}, {121, 126}, {130, 139}, {108, 108}};
  m.retorno.nossoNumero = {63, 70};
  m.retorno.seuNumero = {38, 62};
  m.retorno.numeroDocumento = {117, 126};
  m.retorno.ocorrencia = {109, 110};
  m.retorno.dataOcorrencia = {111, 116};
  m.retorno.vencimento = {147, 152};
  m.retorno.valor = {156, 165};
  m.retorno.valorPago = {254, 266};
  m.retorno.dataCredito = {296, 301};
  m.retorno.carteira = {108, 108};
  m.retorno.agencia = {18, 22};
  m.retorno.conta = {23, 29};
  m.retorno.contaDigito = {30, 30};
  m.retorno.motivos = {386, 395};
  std::string retorno = teste::RetornoDaRemessa400(saida.str(), m, "06", Date(2025, 3, 12));
  // The bank writes the beneficiary's document in its details.
  std::vector<std::string> linhas = Registros(retorno);
  // Overwrites columns 2 to 17 with the type 02 and the fourteen-digit document, which the reader
  // compares with the beneficiary's. The bounds leave out the header and the trailer, and i + 1
  // avoids the wrap of size() - 1 on an empty vector.
  for (std::size_t i = 1; i + 1 < linhas.size(); ++i) linhas[i].replace(1, 16, "0211222333000181");
  retorno.clear();
  for (const auto& l : linhas)
    if (!l.empty()) retorno += l + "\r\n";
  retorno = teste::RetornoInteiro(retorno);
  EXPECT_EQ(retorno, LeArquivo("banese-400.ret"));
  boletos.LerRetorno(retorno);
  const auto& lista = boletos.ListadeBoletos();
  // The engine already held the two titles it had sent; still two after reading means the return
  // replaced the list instead of adding to it.
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0]->OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
  EXPECT_EQ(lista[0]->NossoNumero(), "000000042");
  // Its CNAB 400 return gives the wallet's first digit at 108, as the remittance wrote it.
  EXPECT_EQ(lista[0]->Carteira(), "01");
  EXPECT_EQ(lista[0]->DataBaixa, Date(2025, 3, 12));
  EXPECT_EQ(lista[1]->ValorRecebido, Currency::FromRaw(502500));
  // A blank reason area reads as four zero codes without texts.
  EXPECT_EQ(lista[1]->MotivoRejeicaoComando, (std::vector<std::string>{"00", "00", "00", "00"}));
  EXPECT_TRUE(lista[1]->DescricaoMotivoRejeicaoComando.empty());
  EXPECT_EQ(boletos.Cedente().Conta(), "012345678");

  boletos.Cedente().SetCNPJCPF("11444777000161");
  // The same text was accepted a moment ago; only the beneficiary's document has changed.
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(retorno); }), "CNPJ\\CPF do arquivo inválido");
}

TEST_F(BancoBaneseTest, CodeTables) {
  TBancoClass& b = banco.BancoClass();
  // The tables depend on the layout, so the same type and the same code 35 are asked under both
  // layouts, with different answers.
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoOcorrenciasDoSacado), "29-Ocorrência do Sacado");
  EXPECT_EQ(b.CodOcorrenciaToTipo(35), T::toRetornoDesagendamentoDebitoAutomatico);
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoOcorrenciasDoSacado), "02-Entrada Confirmada");
  EXPECT_EQ(b.CodOcorrenciaToTipo(35), T::toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.CodOcorrenciaToTipo(98), T::toRetornoProtestado);
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoRemessaRejeitada), "99");
  struct {
    T tipo;
    int codigo;
    const char* texto;
  } motivos[] = {
      {T::toRetornoBaixado, 9, "COMANDADA BANCO"},
      {T::toRetornoBaixado, 15, "TÍTULO EXCLUÍDO"},
      {T::toRetornoBaixado, 3, "03 - Outros Motivos"},
      {T::toRetornoRegistroRecusado, 1, "CÓDIGO DO BANCO INVÁLIDO"},
      {T::toRetornoEntradaRejeitadaCarne, 68, "DÉBITO AUTOMÁTICO AGENDADO"},
      {T::toRetornoRegistroRecusado, 69, "69 - Outros Motivos"},
      {T::toRetornoLiquidado, 7, "DEPOIS DE FERIADO LOCAL"},
      {T::toRetornoTarifaOcorrencias, 2, "TARIFA DE MANUTENÇÃO DE TÍTULO VENCIDA"},
      {T::toRetornoTarifaOcorrencias, 20, "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"},
      {T::toRetornoVencimentoAlterado, 1, ""},
  };
  for (const auto& m : motivos) EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), m.texto) << m.codigo;
  EXPECT_EQ(TBancoBanese::CodigoLiquidacao_Descricao(8), "Em Cartório");
  EXPECT_EQ(TBancoBanese::CodigoLiquidacao_Descricao(1), "");
}

}  // namespace
