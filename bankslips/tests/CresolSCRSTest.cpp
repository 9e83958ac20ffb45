/*
 * Checks the Cresol SCRS bank through a whole billing engine: printed slip fields, the CNAB 400
 * remittance, the texts of rejection reasons and the reading of a return. The fixture owns one
 * engine with a fixed beneficiary and file date; tests add titles to it, then write or read files.
 * Golden files pin the bytes, and the offset checks after them tell which field moved. Engine
 * settings last through a test, so a changed layout or agreement holds for the lines after it.
 */
#include "bankslips/bancos/BancoCresolSCRS.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/tests/ArquivosTeste.h"
#include "bankslips/tests/BancoTeste.h"
#include "bankslips/tests/support/BancoFalso.h"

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

class CresolSCRSTest : public ::testing::Test {
 protected:
  CresolSCRSTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoCresolSCRS);
    teste::BeneficiarioTeste(boletos);
    // Set after the shared helper, so these values stand whatever it filled in. The header carries
    // the agreement zero-padded to twenty columns, and a return has to bring the same one.
    boletos.Cedente().Convenio = "4567890";
    boletos.Cedente().Nome = "Cresol Ltd";
    // A fixed file date keeps the golden bytes the same on whatever day the test runs; the
    // comparison masks nothing.
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  TTitulo& Titulo(std::string_view nossoNumero, Currency valor) {
    TTitulo& t = teste::TituloTeste(boletos, nossoNumero, valor, Date(2025, 3, 10), Date(2025, 2, 20));
    return t;
  }

  std::string Remessa() { return teste::RemessaTeste(boletos); }

  TMotorBoleto boletos;
  // Bound before the constructor body picks the bank, so it relies on the engine keeping one bank
  // object through SetTipoCobranca. It must stay declared below the engine, because members are
  // initialised in declaration order.
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(CresolSCRSTest, BarcodeAndPrintFields) {
  TTitulo& t = Titulo("2", Currency::FromInt(100));
  // The digit is modulus 11 over wallet and number, 0900000000002, with weights 2 to 7 from the
  // right: 9*7 + 2*2 = 67, remainder 1, which leaves 10 and prints as P.
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "09/00000000002-P");
  const std::string barras = banco.MontarCodigoBarras(t);
  EXPECT_EQ(barras.substr(0, 4), "2379");
  // The free field is 25 digits: agency 1234, wallet 09, number 00000000002, account 0012345 and a
  // closing 0. The check digits of agency and account stay out.
  EXPECT_EQ(barras.substr(19), "1234090000000000200123450");
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "1234-5/0012345-6");
}

TEST_F(CresolSCRSTest, GoldenRemittance) {
  TTitulo& a = Titulo("2", Currency::FromInt(200));
  a.PercentualMulta = 5;
  // Turns the 5 above from a percentage into an amount, which the remittance converts back into a
  // percentage of the title's value.
  a.MultaValorFixo = true;
  a.Mensagem = {"um", "dois"};
  a.CarteiraEnvio = TCarteiraEnvio::tceCedente;
  // A value of zero would be the divisor when the fixed fine becomes a percentage, so this title
  // proves the record still comes out, with 0000 as its rate.
  TTitulo& b = Titulo("7", Currency::FromInt(0));
  b.PercentualMulta = 5;
  b.MultaValorFixo = true;
  b.EspecieDoc = "DAM";
  b.OcorrenciaOriginal.Tipo = T::toRemessaCancelarInstrucaoProtesto;
  b.Sacado.Pessoa = TPessoaBoleto::pOutras;
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("cresol-scrs-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // Header, detail and message record of the first title, detail of the second, trailer. The
  // second title has no messages and so gets no type 2 record.
  ASSERT_EQ(r.size(), 5u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 400u) << i;
  // A name of ten characters stands at the right of its thirty columns.
  EXPECT_EQ(r[0].substr(26, 50), "00000000000004567890" + std::string(20, ' ') + "CRESOL LTD");
  EXPECT_EQ(r[0].substr(76, 18), "237BRADESCO       ");
  EXPECT_EQ(r[0].substr(100, 17), std::string(10, ' ') + "0000001");
  // After the blanks come 0, wallet 009, agency 01234, account 0012345 and its digit 6. substr
  // counts from 0, so these are columns 21 to 37.
  EXPECT_EQ(r[1].substr(0, 37), "1" + std::string(19, ' ') + "0009012340012345" "6");
  EXPECT_EQ(r[1].substr(62, 20), "   20250" "00000000002P");  // a fine of 5.00 on 200.00 is 2.5%
  EXPECT_EQ(r[1].substr(92, 1), "2");
  EXPECT_EQ(r[1].substr(108, 2), "01");
  EXPECT_EQ(r[1].substr(147, 3), "02 ");
  EXPECT_EQ(r[1].substr(218, 2), "01");
  ASSERT_EQ(r[2][0], '2');
  EXPECT_EQ(r[2].substr(321, 38), std::string(38, '0'));
  // The message record repeats wallet, agency, account and own number with its digit, which ties
  // it to its title, and ends in its own sequence number.
  EXPECT_EQ(r[2].substr(359, 41), "       009012340012345600000000002P000003");
  // A fixed fine on a title of no value is no percentage.
  EXPECT_EQ(r[3].substr(65, 5), "20000");
  EXPECT_EQ(r[3].substr(108, 2), "11");
  EXPECT_EQ(r[3].substr(147, 2), "28");
  EXPECT_EQ(r[3].substr(218, 2), "99");
  EXPECT_EQ(r[4], "9" + std::string(393, ' ') + "000005");

  // Comes last because the layout stays switched on the engine.
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(teste::Erro([&] { Remessa(); }), "CNAB 240 não implementado para esse Banco!");
}

TEST_F(CresolSCRSTest, ReasonTable) {
  TBancoClass& b = banco.BancoClass();
  // The occurrence chooses the table, so one code can have two texts: 05 is an invalid movement
  // code on a refused command but unidentified on a write-off. Codes outside a table keep their
  // characters before a general text, even two blanks.
  struct {
    T tipo;
    const char* codigo;
    const char* texto;
  } casos[] = {
      {T::toRetornoRegistroRecusado, "A5", "A5-Registro Rejeitado - Título já Liquidado"},
      {T::toRetornoComandoRecusado, "5", "05-Código de Movimento Inválido"},
      {T::toRetornoRegistroRecusado, "XY", "XY - Outros Motivos"},
      {T::toRetornoRegistroRecusado, "  ", "   - Outros Motivos"},
      {T::toRetornoRegistroConfirmado, "00", "00-Ocorrência aceita, entrada confirmada"},
      {T::toRetornoBaixaRejeitada, "07", "07-Agência\\Conta\\Dígito inválidos"},
      {T::toRetornoBaixaRejeitada, "09", "09 - Outros Motivos"},
      {T::toRetornoLiquidado, "34", "34-Liquidado Office Banking"},
      {T::toRetornoBaixado, "05", "05 - Motivos não identificados"},
      {T::toRetornoEntradaNegativacaoRejeitada, "S1", "S1 – Rejeitado pela empresa de negativação parceira."},
      {T::toRetornoEntradaNegativacaoRejeitada, "S2", "S2 - Motivos não identificados"},
      {T::toRetornoOcorrenciasDoSacado, "116", "116-Sacado aceita/reconhece o faturamento"},
      {T::toRetornoRecebimentoInstrucaoProtestar, "D", "D-Desprezado"},
  };
  for (const auto& c : casos) EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(c.tipo, std::string_view(c.codigo)), c.texto)
      << c.codigo;
  EXPECT_TRUE(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaRejeitada, std::string_view("77")).starts_with("77-"));
  // A plain int picks another overload, which has no text for 77 here although the text overload
  // above has one. That is why the table's codes are passed as string_view.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaRejeitada, 77), "");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaCancelarInstrucaoProtestoBaixa), "10");
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(11), T::toRemessaCancelarInstrucaoProtesto);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(18), T::toRemessaRegistrar);
}

// Wraps the details in a header and a trailer. Coloca takes first and last column counted from 1,
// unlike substr; columns 27 to 46 must match the engine's agreement or the file is refused.
std::string ArquivoCresol(const std::vector<teste::TLinhaRetorno>& detalhes) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 9, "02RETORNO").Coloca(27, 46, "00000000000004567890").Coloca(47, 76, "CRESOL LTD")
      .Coloca(77, 94, "237BRADESCO").Coloca(95, 100, "110325").Coloca(109, 113, "00042");
  std::string arquivo = h.Linha() + "\r\n";
  for (const auto& d : detalhes) arquivo += d.Linha() + "\r\n";
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9");
  return arquivo + t.Linha() + "\r\n";
}

// Only the occurrence and the reasons vary. Columns 319 to 328 hold five reasons of two
// characters, and the amount 10000 has two implied decimals, so it is 100.00.
teste::TLinhaRetorno DetalheCresol(std::string_view ocorrencia, std::string_view motivos) {
  teste::TLinhaRetorno d(400);
  d.Coloca(1, 17, "10211222333000181").Coloca(22, 37, "0090123400123456").Coloca(38, 62, "SEU-1")
      .Coloca(71, 81, "00000000002").Coloca(109, 110, ocorrencia).Coloca(111, 116, "110325")
      .Numero(153, 165, 10000).Coloca(319, 328, motivos);
  return d;
}

TEST_F(CresolSCRSTest, ReturnReasons) {
  const std::string arquivo = teste::RetornoInteiro(ArquivoCresol(
      {DetalheCresol("03", "00  120000"), DetalheCresol("XX", "A5    0000"), DetalheCresol("06", "0000000000")}));
  EXPECT_EQ(arquivo, LeArquivo("cresol-scrs-400.ret"));
  boletos.LerRetorno(arquivo);
  const auto& l = boletos.ListadeBoletos();
  ASSERT_EQ(l.size(), 3u);
  // "00  120000" splits into 00, blank, 12, 00, 00. Blanks are skipped and 00 counts only in the
  // first pair, which leaves 00 and 12.
  EXPECT_EQ(l[0]->MotivoRejeicaoComando, (std::vector<std::string>{"00", "12"}));
  EXPECT_EQ(l[0]->DescricaoMotivoRejeicaoComando[0], "Sem Motivo");
  EXPECT_TRUE(l[0]->DescricaoMotivoRejeicaoComando[1].starts_with("12"));
  // An occurrence that is no number reads as code 0 and stops nothing.
  EXPECT_EQ(l[1]->OcorrenciaOriginal.Tipo, T::toRetornoOutrasOcorrencias);
  EXPECT_EQ(l[1]->MotivoRejeicaoComando, (std::vector<std::string>{"A5"}));
  EXPECT_EQ(l[2]->MotivoRejeicaoComando, (std::vector<std::string>{"00"}));
  EXPECT_EQ(l[2]->DescricaoMotivoRejeicaoComando[0], "00-Ocorrência aceita, liquidação normal");
  // The company code is the agreement's.
  boletos.Cedente().Convenio = "999";
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo); }), "Código da Empresa do arquivo inválido");
  // With this flag the agreement 999 no longer stops the file. The name is taken from the header,
  // as its capitals show, while the beneficiary code set below is kept.
  boletos.LeCedenteRetorno = true;
  boletos.Cedente().CodigoCedente = "321";
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.Cedente().CodigoCedente, "321");
  EXPECT_EQ(boletos.Cedente().Nome, "CRESOL LTD");
}

TEST_F(CresolSCRSTest, RoundTripToSettled) {
  Titulo("2", Currency::FromInt(100));
  Titulo("7", Currency::FromRaw(502500));
  // A copy, so the changed name reaches no other user of the shared map.
  teste::TMapaBanco400 m = teste::MapaBradesco400();
  m.nome = "BRADESCO";
  const std::string retorno = teste::RetornoDaRemessa400(Remessa(), m, "06", Date(2025, 3, 12));
  // A second engine starts without titles, so whatever is compared below came out of the return.
  // It needs the same agreement for the file to be accepted.
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoCresolSCRS);
  teste::BeneficiarioTeste(lidos);
  lidos.Cedente().Convenio = "4567890";
  lidos.LerRetorno(retorno);
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [](const TTitulo& lido, const TTitulo& enviado, std::size_t) {
                             EXPECT_EQ(lido.NossoNumero(), enviado.NossoNumero());
                             EXPECT_EQ(lido.Carteira(), "09");
                           });
}

}  // namespace
