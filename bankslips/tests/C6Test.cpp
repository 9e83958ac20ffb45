/*
 * Exercises one bank's CNAB 400 slips through the engine: printed fields and barcode, remittance
 * bytes, the reading of returns, and a full loop from remittance to settled titles. The fixture
 * selects the bank and fills a beneficiary, the tests add titles or build a return, and the
 * results are compared with literal columns and stored golden files. Offsets given to substr count
 * from zero, while Coloca, Numero and the column maps count from one with both ends included.
 * Golden files are compared byte for byte, so a changed fixture value shows up there as well.
 */
#include "bankslips/bancos/BancoC6.h"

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

#include <functional>

#include <string>
#include <vector>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;
using teste::LeArquivo;
using teste::Registros;
using T = TTipoOcorrencia;

class C6Test : public ::testing::Test {
 protected:
  C6Test() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoC6);
    teste::BeneficiarioTeste(boletos);
    TCedente& c = boletos.Cedente();
    c.Logradouro = "Av. Brasil";
    c.NumeroRes = "500";
    c.Cidade = "Curitiba";
    c.UF = "PR";
    c.CEP = "80010-000";
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  TTitulo& Titulo(std::string_view nossoNumero, Currency valor) {
    TTitulo& t = teste::TituloTeste(boletos, nossoNumero, valor, Date(2025, 3, 10), Date(2025, 2, 20));
    t.Sacado.Cidade = "Curitiba";
    t.Sacado.UF = "PR";
    return t;
  }

  std::string Remessa() { return teste::RemessaTeste(boletos); }

  TMotorBoleto boletos;
  // Bound while the members are initialised, before the constructor body selects the bank, so
  // boletos has to stay declared above it. The tests reach the selected bank through this same
  // reference.
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(C6Test, DigitBarcodeAndPrintedFields) {
  TTitulo& t = Titulo("123", Currency::FromInt(100));
  EXPECT_EQ(t.NossoNumero(), "0000000123");
  // The digits agree with modulus 11 over wallet and number, with weights 2 to 7 repeating from
  // the right. Under wallet 09, number 123 gives 3*2 + 2*3 + 1*4 + 9*6 = 70, remainder 4, and 11 -
  // 4 = 7. Number 1 gives 2 + 54 = 56, remainder 1; 11 - 1 = 10 does not fit one digit, so "P"
  // stands for it.
  EXPECT_EQ(banco.CalcularDigitoVerificador(t), "7");
  EXPECT_EQ(banco.CalcularDigitoVerificador(Titulo("1", Currency::FromInt(1))), "P");
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "0000000123");
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "1234 / 4567890");
  // The beneficiary numbers its titles: "4"; the bank does: "3".
  boletos.Cedente().ResponEmissao = TResponEmissao::tbCliEmite;
  const std::string barras = banco.MontarCodigoBarras(t);
  ASSERT_EQ(barras.size(), 44u);
  EXPECT_EQ(barras.substr(0, 4), "3369");
  // The free field fills the last 25 of the 44 positions: twelve for the zero-filled beneficiary
  // code, ten for the number, two for the wallet and one telling who issues the slip.
  EXPECT_EQ(barras.substr(19), "000004567890" "0000000123" "09" "4");
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  boletos.Cedente().ResponEmissao = TResponEmissao::tbBancoEmite;
  EXPECT_EQ(banco.MontarCodigoBarras(t).substr(43), "3");
}

TEST_F(C6Test, GoldenRemittanceOf400Characters) {
  boletos.Cedente().ResponEmissao = TResponEmissao::tbCliEmite;
  TTitulo& a = Titulo("1", Currency::FromInt(1000));
  a.SetCarteira("20");
  // A message of 100 characters: 30 in the detail, 70 in the message record.
  const std::string trinta = "Nao receber apos o vencimento";  // 29 and the blank that joins
  // The strings are joined by one blank and then cut by position: 29 + 1 + 70 = 100 characters.
  // This title therefore takes two records, and the file has five: header, detail, message,
  // detail, trailer.
  a.Mensagem = {trinta, std::string(70, 'x')};
  a.CodigoMoraJuros = TCodigoJuros::cjTaxaMensal;
  a.ValorMoraJuros = 3;
  a.DataMoraJuros = Date(2025, 3, 11);
  a.PercentualMulta = 2;
  a.DataMulta = Date(2025, 3, 11);
  a.Sacado.Email = "joao@example.com";
  TTitulo& b = Titulo("123", Currency::FromRaw(502500));
  b.Mensagem = {"Curta"};
  b.TipoPagamento = TTipo_Pagamento::tpNao_Aceita_Valor_Divergente;
  // With its own number empty, the title falls back on the document number; the 25 columns checked
  // in r[3] read NF-123.
  b.SeuNumero.clear();
  b.OcorrenciaOriginal.Tipo = T::toRemessaBaixaporPagtoDiretoCedente;
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("c6-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  ASSERT_EQ(r.size(), 5u);
  for (const std::size_t i : {0u, 1u, 2u, 3u, 4u}) EXPECT_EQ(r[i].size(), 400u) << i;
  EXPECT_EQ(r[0].substr(0, 46), "01REMESSA01COBRANCA       000004567890        ");
  EXPECT_EQ(r[0].substr(76, 3), "336");
  EXPECT_EQ(r[0].substr(108, 12), "000000123456");
  EXPECT_EQ(r[0].substr(386), "00000001000001");
  EXPECT_EQ(r[1].substr(0, 29), "102" "11222333000181" "000000123456");
  // Column 63 is a fixed zero here, columns 64 to 73 hold the number and column 74 its digit.
  // Under wallet 20, number 1 sums to 1*2 + 0*6 + 2*7 = 16, remainder 5, hence 11 - 5 = 6.
  EXPECT_EQ(r[1].substr(62, 12), "0" "0000000001" "6");
  EXPECT_EQ(r[1].substr(82, 3), "336");
  EXPECT_EQ(r[1].substr(106, 4), "2001");
  // 3 % a month on 1,000.00 is 1.00 a day.
  EXPECT_EQ(r[1].substr(160, 13), "0000000000100");
  EXPECT_EQ(r[1].substr(351, 30), "NAO RECEBER APOS O VENCIMENTO ");
  EXPECT_EQ(r[1].substr(381, 13), "202 11032500 ");
  ASSERT_EQ(r[2][0], '2');
  EXPECT_EQ(r[2].substr(1, 80), std::string(70, 'X') + std::string(10, ' '));
  EXPECT_EQ(r[2].substr(365, 35), "NF-1      " "100325" "0000000100000" "000003");
  // A message of 30 characters or fewer writes no message record; other wallets "000".
  EXPECT_EQ(r[3].substr(37, 25), "NF-123" + std::string(19, ' '));
  EXPECT_EQ(r[3].substr(82, 3), "000");
  EXPECT_EQ(r[3].substr(108, 2), "34");
  EXPECT_EQ(r[3].substr(351, 30), "CURTA" + std::string(25, ' '));
  EXPECT_EQ(r[4], "9" + std::string(393, ' ') + "000005");
  // The titles keep their messages: a second remittance is the same file.
  EXPECT_EQ(a.Mensagem.size(), 2u);
  EXPECT_EQ(Remessa(), bytes);

  // Modalidade "2" empties the header's account: the twelve columns that read 000000123456 above
  // become zeros.
  boletos.Cedente().Modalidade = "2";
  EXPECT_EQ(Registros(Remessa())[0].substr(108, 12), std::string(12, '0'));
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(teste::Erro([&] { Remessa(); }), "Não permitido para o layout deste banco.");
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  // What a 400-column detail has no field for is refused, naming the title and what it asks, not sent without it.
  const std::pair<std::function<void(TTitulo&)>, const char*> alem[] = {
      {[](TTitulo& t) { t.ValorDesconto2 = Currency::FromInt(5); }, "um segundo desconto"},
      {[](TTitulo& t) { t.ValorDesconto3 = Currency::FromInt(5); }, "um terceiro desconto"},
      {[](TTitulo& t) { t.QtdePagamentoParcial = 2; }, "pagamentos parciais"},
      {[](TTitulo& t) { t.ValorMinPagamento = Currency::FromInt(500); }, "uma faixa de valores para o pagamento divergente"},
      {[](TTitulo& t) { t.TipoPagamento = TTipo_Pagamento::tpSomente_Valor_Minimo; },
       "uma faixa de valores para o pagamento divergente"},
  };
  for (const auto& [pede, o] : alem) {
    // In the first round a and b are still in the list and must pass, since the error names NF-9.
    // The later rounds start from a cleared list, so a request left by one case cannot raise the
    // error expected of the next.
    TTitulo& t = Titulo("9", Currency::FromInt(100));
    pede(t);
    EXPECT_EQ(teste::Erro([&] { Remessa(); }),
              std::string("O título NF-9 pede ") + o + ", que o registro de 400 posições da remessa CNAB 400 do C6 Bank não leva");
    boletos.LimparTitulos();
  }
}

// Builds a return of one header, one detail for each pair of occurrence and reasons, and a
// trailer, with every line closed by CRLF. The reasons fill columns 378 to 383, room for three
// codes of two characters.
std::string ArquivoC6(const std::vector<std::pair<std::string, std::string>>& detalhes) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 19, "02RETORNO01COBRANCA").Coloca(47, 76, "EMPRESA TESTE LTDA").Coloca(77, 79, "336")
      .Coloca(125, 130, "110325");
  std::string arquivo = h.Linha() + "\r\n";
  for (const auto& [ocorrencia, motivos] : detalhes) {
    teste::TLinhaRetorno d(400);
    d.Coloca(1, 17, "10211222333000181").Coloca(18, 37, "4567890").Coloca(38, 62, "SEU-1")
        .Coloca(63, 72, "0000000123").Coloca(107, 110, "01" + ocorrencia).Coloca(111, 116, "110325")
        .Coloca(117, 126, "NF-1").Coloca(147, 152, "100325").Numero(153, 165, 10000).Coloca(174, 175, "12")
        .Numero(254, 266, 10000).Coloca(296, 301, "120325").Coloca(378, 383, motivos);
    arquivo += d.Linha() + "\r\n";
  }
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9");
  return arquivo + t.Linha() + "\r\n";
}

TEST_F(C6Test, ReturnOccurrencesAndReasons) {
  const std::string arquivo = teste::RetornoInteiro(ArquivoC6({{"03", "AB0012"}, {"06", "000000"}, {"32", "000000"}}));
  EXPECT_EQ(arquivo, LeArquivo("c6-400.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 3u);
  EXPECT_EQ(lista[0]->NossoNumero(), "0000000123");
  EXPECT_EQ(lista[0]->Carteira(), "01");
  EXPECT_EQ(lista[0]->EspecieDoc, "DS");
  // The reason field is read in pairs and "00" counts as no reason: "AB0012" leaves AB and 12, and
  // "000000" in the next title leaves an empty list. Letters are accepted in a reason.
  EXPECT_EQ(lista[0]->MotivoRejeicaoComando, (std::vector<std::string>{"AB", "12"}));
  EXPECT_EQ(lista[1]->OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
  EXPECT_TRUE(lista[1]->MotivoRejeicaoComando.empty());
  EXPECT_EQ(lista[1]->DataCredito, Date(2025, 3, 12));
  EXPECT_EQ(lista[2]->OcorrenciaOriginal.Tipo, T::toRetornoBaixaPorProtesto);

  TBancoClass& c = banco.BancoClass();
  EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 9024),
            "9024-Identificação do título inválida");
  // A reason missing from the table of its occurrence is still shown, filled to four digits and
  // with blanks around the hyphen. The table depends on the occurrence: 9219 is known for a
  // partial settlement, 9210 is not.
  EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 1234), "1234 - Outros Motivos");
  EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 7), "0007 - Outros Motivos");
  EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaPorProtesto, 9203), "9203-Baixa protestado");
  EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 9250),
            "9250-Tipo de autorização para recebimento de valor divergente inválido");
  EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 9253), "9253 - Outros Motivos");
  EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidadoParcialmente, 9219), "9219-Liquidação por conta");
  EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidadoParcialmente, 9210), "9210 - Outros Motivos");
  EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(T::toRetornoBaixadoViaArquivo, 0), "0000-Baixa comandada cliente arquivo");
  EXPECT_EQ(c.TipoOcorrenciaToDescricao(T::toRetornoProtestado), "02-Entrada Confirmada");
  EXPECT_EQ(c.CodOcorrenciaToTipoRemessa(90), T::toRemessaOutrasAlteracoes);

  boletos.Cedente().CodigoCedente = "999";
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo); }),
            "O Código de cedente do arquivo 4567890              não é o mesmo do componente 999.");
  // The code is put back so that the next read gets past the beneficiary check and fails on the
  // damaged column.
  boletos.Cedente().CodigoCedente = "4567890";
  std::string letra = arquivo;
  // A line takes 402 bytes with its CRLF, so index 402 + 107 is column 108 of the second line: the
  // wallet "01" becomes "0X".
  letra[402 + 107] = 'X';
  EXPECT_NE(teste::Erro([&] { boletos.LerRetorno(letra); }).find("Linha 2 do retorno"), std::string::npos);
}

TEST_F(C6Test, RoundTripToSettled) {
  Titulo("123", Currency::FromInt(100));
  Titulo("2", Currency::FromRaw(502500));
  teste::TMapaBanco400 m = teste::MapaBradesco400();
  m.numero = "336";
  m.nome = "C6BANK";
  // The number sits one column further right in the remittance than in the return, so each
  // direction needs its own range.
  m.remessa.nossoNumero = {64, 73};
  m.retorno.nossoNumero = {63, 72};
  m.remessa.carteira = m.retorno.carteira = {107, 108};
  m.retorno.agencia = {18, 22};
  m.retorno.conta = {23, 29};
  m.retorno.contaDigito = {30, 30};
  std::string retorno = teste::RetornoDaRemessa400(Remessa(), m, "06", Date(2025, 3, 12));
  // The bank's details carry the beneficiary code.
  std::vector<std::string> linhas = Registros(retorno);
  retorno.clear();
  for (auto& l : linhas) {
    // Only details are changed. The code and 13 blanks replace exactly 20 characters from column
    // 18, which keeps the record at 400 columns.
    if (l.starts_with('1')) l.replace(17, 20, "4567890" + std::string(13, ' '));
    if (!l.empty()) retorno += l + "\r\n";
  }
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoC6);
  teste::BeneficiarioTeste(lidos);
  lidos.LerRetorno(retorno);
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [](const TTitulo& lido, const TTitulo& enviado, std::size_t) {
                             EXPECT_EQ(lido.NossoNumero(), enviado.NossoNumero());
                             EXPECT_EQ(lido.Carteira(), enviado.Carteira());
                             EXPECT_EQ(qv::text::Apara(lido.SeuNumero), enviado.SeuNumero);
                           });
}

}  // namespace
