/*
 * Checks the Banco Alfa slip support: digits and barcode, the 400-column remittance with its
 * message record, return reading with the occurrence and reason tables, and a round trip from sent
 * to settled. The fixture keeps one engine with this bank and a shared test beneficiary, and its
 * helpers wrap the common title and remittance builders. Remittance and return text is compared
 * with golden files first and then field by field, with zero-based offsets when cutting and
 * one-based columns when building. The 240 layout appears just once, to show that it is refused.
 */
#include "bankslips/bancos/BancoAlfa.h"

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

class AlfaTest : public ::testing::Test {
 protected:
  AlfaTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoAlfa);
    teste::BeneficiarioTeste(boletos);
    boletos.Cedente().Operacao = "OP-77";
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  // Adds a title due on 10 March 2025. Its wallet is 09 until a test sets another, and the check
  // digit depends on that wallet.
  TTitulo& Titulo(std::string_view nossoNumero, Currency valor) {
    return teste::TituloTeste(boletos, nossoNumero, valor, Date(2025, 3, 10), Date(2025, 2, 20));
  }

  std::string Remessa() { return teste::RemessaTeste(boletos); }

  TMotorBoleto boletos;
  // Must stay below boletos, since it is bound to the bank inside it.
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(AlfaTest, DigitsBarcodeAndPrintedFields) {
  TTitulo& t = Titulo("123", Currency::FromInt(100));
  EXPECT_EQ(t.NossoNumero(), "00000000123");
  auto& alfa = banco.BancoClass();
  // Wallet 21 weighs "00" ahead of the number, wallet 09 itself.
  EXPECT_EQ(alfa.DefineComposicaoNossoNumero(t), "0900000000123");
  // The digits agree with modulo 11 and weights 2 to 7 repeating from the right. For 0900000000123
  // the sum is 6 + 6 + 4 + 63 = 79, remainder 2, digit 11 - 2 = 9. With "00" in front the sum is
  // 16, remainder 5, digit 6.
  EXPECT_EQ(banco.CalcularDigitoVerificador(t), "9");
  TTitulo& w21 = Titulo("123", Currency::FromInt(100));
  w21.SetCarteira("21");
  EXPECT_EQ(alfa.DefineComposicaoNossoNumero(w21), "0000000000123");
  EXPECT_EQ(banco.CalcularDigitoVerificador(w21), "6");
  // Remainder 1 and remainder 0 are both "0".
  EXPECT_EQ(banco.CalcularDigitoVerificador(Titulo("2", Currency::FromInt(1))), "0");
  EXPECT_EQ(banco.CalcularDigitoVerificador(Titulo("7", Currency::FromInt(1))), "0");

  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "0000000123-9");
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "1234/00123456");
  const std::string barras = banco.MontarCodigoBarras(t);
  ASSERT_EQ(barras.size(), 44u);
  EXPECT_EQ(barras.substr(0, 4), "0259");
  // Free field: agency 1234, wallet 09, ten digits of the number with its check digit 9, account
  // 0123456 and a closing 0. The number itself is kept with eleven digits, so its first one has no
  // place here.
  EXPECT_EQ(barras.substr(19), "1234090000000123901234560");
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  EXPECT_EQ(alfa.GetLocalPagamento(), "Pagável em qualquer Banco, mesmo após o vencimento.");
  // A number the bank gives later: zeros and "0" in the free field.
  boletos.Cedente().ResponEmissao = TResponEmissao::tbBancoEmite;
  EXPECT_EQ(banco.MontarCodigoBarras(t).substr(25, 11), "00000000000");
  // Eleven digits do not fit the barcode's ten: refused, not wrapped.
  boletos.Cedente().ResponEmissao = TResponEmissao::tbCliEmite;
  t.SetNossoNumero("12345678901");
  EXPECT_EQ(banco.MontarCampoNossoNumero(t).substr(0, 11), "12345678901");
  EXPECT_FALSE(teste::Erro([&] { banco.MontarCodigoBarras(t); }).empty());
}

TEST_F(AlfaTest, GoldenRemittanceWithMessageRecord) {
  TTitulo& a = Titulo("123", Currency::FromInt(100));
  // The message record starts with the second line. The first, "Não vai", is not in it, so a title
  // needs at least two lines to get that record.
  a.Mensagem = {"Não vai", "Após o vencimento, multa de 2%", "Juros de 1% ao mês"};
  a.SetDataProtesto(Date(2025, 3, 20));
  a.Sacado.SacadoAvalista.CNPJCPF = "11.222.333/0001-81";
  a.Sacado.SacadoAvalista.NomeAvalista = "Avalista Ltda";
  TTitulo& b = Titulo("2", Currency::FromRaw(502500));
  b.SetCarteira("21");
  b.Mensagem = {"Só uma linha"};
  b.EspecieDoc = "XY";
  b.OcorrenciaOriginal.Tipo = T::toRemessaSustarProtestoManterCarteira;
  boletos.Cedente().ContaDigito = "X";
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("alfa-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // Header, detail and message record of the first title, detail of the second, trailer.
  ASSERT_EQ(r.size(), 5u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 400u) << i;
  EXPECT_EQ(r[0].substr(76, 18), "025BANCO ALFA S.A.");
  EXPECT_EQ(r[0].substr(107, 3), " 32");
  // A letter account digit goes as it is in the detail and as "0" in the message record.
  EXPECT_EQ(r[1].substr(0, 37), "1" + std::string(19, ' ') + "0009" "01234" "0012345" "X");
  EXPECT_EQ(r[1].substr(62, 20), "02500000" "00000000123" "9");
  EXPECT_EQ(r[1].substr(92, 12), "2 OP-77     ");
  EXPECT_EQ(r[1].substr(108, 2), "01");
  EXPECT_EQ(r[1].substr(147, 3), "01N");
  // Instruction 06 with 10 days, counted from the due date of 10 March to the protest date of 20
  // March.
  EXPECT_EQ(r[1].substr(156, 4), "0610");
  EXPECT_EQ(r[1].substr(274, 40), "RUA DAS FLORES 100 AP 12                ");
  EXPECT_EQ(r[1].substr(334, 15), "011222333000181");
  EXPECT_EQ(r[1].substr(351, 13), "AVALISTA LTDA");
  ASSERT_EQ(r[2][0], '2');
  EXPECT_EQ(r[2].substr(1, 30), "APOS O VENCIMENTO, MULTA DE 2%");
  EXPECT_EQ(r[2].substr(81, 18), "JUROS DE 1% AO MES");
  // Message slots take 80 bytes from offset 1. Two of the four are used, so the other 160 bytes
  // are blank.
  EXPECT_EQ(r[2].substr(161, 160), std::string(160, ' '));
  EXPECT_EQ(r[2].substr(366, 34), "009" "01234" "0012345" "0" "00000000123" "9" "000003");
  // One message line writes no message record.
  EXPECT_EQ(r[3][0], '1');
  EXPECT_EQ(r[3].substr(21, 3), "021");
  // Number 2 has digit 7 here, not the 0 it has in wallet 09: with wallet 21 the sum is just 4,
  // and 11 - 4 = 7.
  EXPECT_EQ(r[3].substr(70, 12), "000000000027");
  EXPECT_EQ(r[3].substr(108, 2), "19");
  // The unknown species "XY" becomes 99 in this bank's file.
  EXPECT_EQ(r[3].substr(147, 2), "99");
  EXPECT_EQ(r[4], "9" + std::string(393, ' ') + "000005");

  // The bank numbers the title: eleven zeros and "0".
  boletos.Cedente().ResponEmissao = TResponEmissao::tbBancoEmite;
  EXPECT_EQ(Registros(Remessa())[1].substr(70, 12), std::string(12, '0'));
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(teste::Erro([&] { Remessa(); }), "Não permitido para o layout deste banco.");
}

// Builds a return file with one detail for each pair of occurrence and reasons. The details share
// the same title, number 123 with digit 9 in columns 71 to 82, so results can be told apart by
// their position in the list. The reason field holds up to five two-digit codes.
std::string ArquivoAlfa(const std::vector<std::pair<std::string, std::string>>& detalhes) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 26, "02RETORNO01COBRANCA").Coloca(27, 46, "00000000000004567890")
      .Coloca(47, 76, "EMPRESA TESTE LTDA").Coloca(77, 94, "025BANCO ALFA S.A.").Coloca(95, 100, "110325")
      .Coloca(109, 113, "00042");
  std::string arquivo = h.Linha() + "\r\n";
  for (const auto& [ocorrencia, motivos] : detalhes) {
    teste::TLinhaRetorno d(400);
    d.Coloca(1, 17, "10211222333000181").Coloca(22, 37, "0090123400123456").Coloca(38, 62, "SEU-1")
        .Coloca(71, 82, "000000001239").Coloca(109, 110, ocorrencia).Coloca(111, 116, "110325")
        .Coloca(117, 126, "NF-1").Coloca(147, 152, "100325").Numero(153, 165, 10000).Coloca(319, 328, motivos);
    arquivo += d.Linha() + "\r\n";
  }
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9");
  return arquivo + t.Linha() + "\r\n";
}

TEST_F(AlfaTest, ReturnOccurrencesAndReasons) {
  const std::string arquivo = teste::RetornoInteiro(
      ArquivoAlfa({{"03", "0900000000"}, {"32", "4886000000"}, {"28", "0400000000"}, {"77", "0100000000"}}));
  EXPECT_EQ(arquivo, LeArquivo("alfa-400.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(banco.BancoClass().TamanhoAgencia, 5);
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 4u);
  EXPECT_EQ(lista[0]->NossoNumero(), "00000000123");
  EXPECT_EQ(lista[0]->OcorrenciaOriginal.Descricao(), "03-Entrada Rejeitada");
  // Reasons are read in pairs and "00" is skipped, so "0900000000" leaves one entry and
  // "4886000000" two.
  EXPECT_EQ(lista[0]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"09– Nosso número duplicado"});
  EXPECT_EQ(lista[1]->OcorrenciaOriginal.Tipo, T::toRetornoInstrucaoRejeitada);
  EXPECT_EQ(lista[1]->DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"48- CEP Inválido", "86- Seu número inválido"}));
  // The text depends on the occurrence too: 04 under occurrence 28 is a charge. An unknown
  // occurrence such as 77 is still read, with the general "Outros Motivos" text.
  EXPECT_EQ(lista[2]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"04- Tarifa de protesto"});
  EXPECT_EQ(lista[3]->OcorrenciaOriginal.Tipo, T::toRetornoOutrasOcorrencias);
  EXPECT_EQ(lista[3]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"01 - Outros Motivos"});

  // Another bank's file is refused, and the agency is five digits again.
  std::string outro = arquivo;
  // Offset 76 is column 77, where the header has the bank's number.
  outro.replace(76, 3, "237");
  EXPECT_FALSE(teste::Erro([&] { boletos.LerRetorno(outro); }).empty());
  // Checked again after the refused file, because a failed read must also leave the agency size at
  // five.
  EXPECT_EQ(banco.BancoClass().TamanhoAgencia, 5);

  TBancoClass& c = banco.BancoClass();
  EXPECT_EQ(c.TipoOcorrenciaToDescricao(T::toRetornoRegistroConfirmado), "02-Entrada Confirmada");
  // Here a type without a text of its own gets the text of a confirmed entry and raises no error.
  EXPECT_EQ(c.TipoOcorrenciaToDescricao(T::toRetornoProtestado), "02-Entrada Confirmada");
  EXPECT_EQ(c.TipoOcorrenciaToDescricao(T::toRetornoTituloEmSer), "11-Em Ser – Arquivo de títulos pendentes");
  EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroConfirmado, 0), "00-Ocorrência aceita");
  EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaRejeitada, 7), "07- Agência\\Conta\\Dígito inválidos");
  EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(T::toRetornoProtestado, 7), "07 - Outros Motivos");
  EXPECT_EQ(c.CodOcorrenciaToTipoRemessa(18), T::toRemessaSustarProtestoBaixarTitulo);
  EXPECT_EQ(c.CodOcorrenciaToTipoRemessa(3), T::toRemessaRegistrar);
  EXPECT_EQ(c.TipoOcorrenciaToCodRemessa(T::toRemessaAlterarOutrosDados), "31");
  // Likewise, cancelling a discount goes out as 01, the code that the plain first title has in the
  // golden remittance.
  EXPECT_EQ(c.TipoOcorrenciaToCodRemessa(T::toRemessaCancelarDesconto), "01");
}

TEST_F(AlfaTest, RoundTripToSettled) {
  Titulo("123", Currency::FromInt(100));
  Titulo("2", Currency::FromRaw(502500));
  // Starts from the Bradesco column map and replaces the bank's number and name, which the reader
  // needs to accept the file as its own.
  teste::TMapaBanco400 m = teste::MapaBradesco400();
  m.numero = "025";
  m.nome = "BANCO ALFA S.A.";
  const std::string retorno = teste::RetornoDaRemessa400(Remessa(), m, "06", Date(2025, 3, 12));
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoAlfa);
  // The reading engine gets the same test beneficiary as the sending one, but none of its titles.
  teste::BeneficiarioTeste(lidos);
  lidos.LerRetorno(retorno);
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [](const TTitulo& lido, const TTitulo& enviado, std::size_t) {
                             EXPECT_EQ(lido.NossoNumero(), enviado.NossoNumero());
                             EXPECT_EQ(lido.Carteira(), enviado.Carteira());
                             // SeuNumero is trimmed because it is read from a fixed-width field,
                             // while the sent value has no padding.
                             EXPECT_EQ(qv::text::Apara(lido.SeuNumero), enviado.SeuNumero);
                             EXPECT_EQ(lido.OcorrenciaOriginal.Descricao(), "06-Liquidação normal");
                           });
}

}  // namespace
