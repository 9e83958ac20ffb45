/*
 * Checks slips of Banco Sofisa that are issued through Santander: the slip carries number 33, the
 * remittance 637, and a return is accepted under either. The fixture prepares an engine with a
 * fixed file date; tests add titles and compare digits, barcode, 400-column records and stored
 * samples. Return files are built by column to check occurrences, reasons and beneficiary data,
 * and the 240-column layout must be refused in both directions. The last test answers a remittance
 * as settled and reads it with a second engine.
 */
#include "bankslips/bancos/BancoSofisaSantander.h"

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
using teste::Registros;
using T = TTipoOcorrencia;

class SofisaSantanderTest : public ::testing::Test {
 protected:
  SofisaSantanderTest() {
    banco.SetTipoCobranca(TTipoCobranca::cobBancoSofisaSantander);
    teste::BeneficiarioTeste(boletos);
    // Fills the header's columns 27-46, padded with blanks to 20.
    boletos.Cedente().CodigoTransmissao = "123400004567890";
    // Supplies the wallet on the slip: title wallet 4 reads there as 0101, and the barcode ends in
    // 101.
    boletos.Cedente().Modalidade = "101";
    // With the date fixed the complete file can be compared byte by byte, with no column blanked
    // first.
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  TTitulo& Titulo(std::string_view carteira, std::string_view nossoNumero) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira(carteira);
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = "NF-" + std::string(nossoNumero);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(Currency::FromInt(100));
    teste::PagadorTeste(t.Sacado);
    return t;
  }

  // Generates from the titles now in the list and splits the result into records. Tests that need
  // the raw bytes for a stored sample use the stream directly.
  std::vector<std::string> Remessa() {
    std::ostringstream saida;
    boletos.GerarRemessaStream(1, saida);
    return Registros(saida.str());
  }

  TMotorBoleto boletos;
  // Bound to the engine above, so it has to be declared after it; the constructor body already
  // uses it.
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(SofisaSantanderTest, SlipUnderSantandersNumber) {
  EXPECT_EQ(banco.Numero(), 33);
  EXPECT_EQ(banco.NumeroCorrespondente(), 637);
  TTitulo& t = Titulo("4", "1234567");
  // 12 digits weigh: 000001234567 sums 112, remainder 2.
  EXPECT_EQ(banco.CalcularDigitoVerificador(t), "9");
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "000001234567 9");
  EXPECT_EQ(t.Carteira(), "0101");
  EXPECT_EQ(Titulo("1", "6").NossoNumero(), "000000000006");
  // The sum is 6*2=12, remainder 1. Subtracting from 11 would give 10, which is not a single
  // digit, so 0 is used.
  EXPECT_EQ(banco.CalcularDigitoVerificador(*boletos.ListadeBoletos()[1]), "0");  // remainder 1
  const std::string barras = banco.MontarCodigoBarras(t);
  EXPECT_EQ(barras.substr(0, 4), "0339");
  // Due factor 1016, amount 0000010000, a 9, beneficiary 4567890, number with digit 0000012345679,
  // a 0 and modality 101. The skipped fifth digit is the barcode's own check digit.
  EXPECT_EQ(barras.substr(5), "101600000100009456789000000123456790101");
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "1234-5/4567890");
  // Without an agency digit the agency is left out altogether and just the beneficiary's code is
  // printed.
  boletos.Cedente().AgenciaDigito.clear();
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "4567890");
}

TEST_F(SofisaSantanderTest, Cnab400DetailAndMessages) {
  TTitulo& a = Titulo("4", "1");
  a.SetDataProtesto(Date(2025, 3, 15));
  a.PercentualMulta = 2;
  a.DataMulta = Date(2025, 3, 13);
  a.Mensagem = {"Primeira", "Segunda"};
  TTitulo& b = Titulo("102", "2");
  // With the first instruction taken, the protest date of this title adds no 06: the detail
  // carries 0200, and generating sets Instrucao2 to 00. Title a, with no instruction of its own,
  // gets 06 in the first place.
  b.Instrucao1 = "02";
  b.SetDataProtesto(Date(2025, 3, 15));
  b.Mensagem = {"1", "2", "3", "4", "5", "6", "7"};
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  EXPECT_EQ(saida.str(), teste::LeArquivo("sofisa-santander-400.rem"));
  const std::vector<std::string> r = Registros(saida.str());
  ASSERT_EQ(r.size(), 6u);  // header, detail and messages twice, trailer
  for (std::size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].size(), 400u) << i;
    // The five fixed zeros give six digits only while there are fewer than ten records.
    EXPECT_EQ(r[i].substr(394), "00000" + std::to_string(i + 1)) << i;
  }
  EXPECT_EQ(r[0].substr(26, 20), "123400004567890     ");
  EXPECT_EQ(r[0].substr(76, 18), "637BANCO SOFISA SA");
  // Number 1 has the sum 1*2=2, so its digit is 11-2=9, the last character of the 24.
  EXPECT_EQ(r[1].substr(62, 24), "000000000000000000000019");
  // That is a 2, then 0000000020000, then 03.
  EXPECT_EQ(r[1].substr(89, 16), "2000000002000003");       // fine 2 % in four decimals, 3 days after
  EXPECT_EQ(r[1].substr(107, 3), "401");
  EXPECT_EQ(r[1].substr(139, 11), "0330000001N");
  EXPECT_EQ(r[1].substr(156, 4), "0600");
  EXPECT_EQ(r[1].substr(391, 3), "050");
  EXPECT_EQ(r[2].substr(0, 2), "20");
  EXPECT_EQ(r[2].substr(2, 69), "PRIMEIRA" + std::string(61, ' '));
  EXPECT_EQ(r[2].substr(140, 254), std::string(254, ' '));
  // Wallet 102 travels as code 5, where title a has 4.
  EXPECT_EQ(r[3].substr(107, 1), "5");
  EXPECT_EQ(r[3].substr(142, 5), "12345");
  EXPECT_EQ(r[3].substr(156, 4), "0200");
  // The fifth slot starts at 2+4*69=278. Title b has seven lines, and the last two are dropped.
  EXPECT_EQ(r[4].substr(278, 69), "5" + std::string(68, ' '));  // the first five lines only
  EXPECT_EQ(a.Instrucao1, "06");
  EXPECT_EQ(b.Instrucao2, "00");
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(teste::Erro([&] { Remessa(); }), "Não permitido para o layout deste banco.");
}

// Builds a return of one title. The parameters are the bank number at 77-79, the occurrence,
// written after wallet code 4, and up to four two-character reasons at 378-385.
std::string Retorno(std::string_view banco, std::string_view ocorrencia, std::string_view motivos) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 26, "02RETORNO01COBRANCA").Coloca(47, 76, "EMPRESA TESTE LTDA").Coloca(77, 79, banco)
      .Coloca(95, 100, "110325").Numero(395, 400, 1);
  teste::TLinhaRetorno d(400);
  d.Coloca(1, 3, "102").Coloca(4, 17, "11222333000181").Coloca(38, 62, "SEU-1").Coloca(63, 73, "00000000001")
      .Coloca(95, 106, "000000777777").Coloca(108, 110, "4" + std::string(ocorrencia)).Coloca(111, 116, "110325")
      .Coloca(117, 126, "NF-1").Coloca(147, 152, "100325").Numero(153, 165, 10000).Coloca(169, 173, "12345")
      .Coloca(174, 175, "12").Numero(254, 266, 10000).Coloca(378, 385, motivos).Coloca(386, 391, "120325")
      .Numero(395, 400, 2);
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9").Numero(395, 400, 3);
  return h.Linha() + "\r\n" + d.Linha() + "\r\n" + t.Linha() + "\r\n";
}

TEST_F(SofisaSantanderTest, ReturnOfEitherNumber) {
  // The reasons are cut in pairs: 03, 00, 12 and blanks. Zeros and blanks are skipped, which
  // leaves 03 and 12, and 12 has no wording for this occurrence.
  const std::string recusado = teste::RetornoInteiro(Retorno("033", "03", "030012  "));
  EXPECT_EQ(recusado, teste::LeArquivo("sofisa-santander-400.ret"));
  boletos.LerRetorno(recusado);
  ASSERT_EQ(boletos.ListadeBoletos().size(), 1u);
  const TTitulo& t = *boletos.ListadeBoletos()[0];
  EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "Entrada Rejeitada - ver motivo");
  EXPECT_EQ(t.MotivoRejeicaoComando, (std::vector<std::string>{"03", "12"}));
  EXPECT_EQ(t.DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"03 CEP inválido – Não temos cobrador – Cobrador não Localizado",
                                      "?? Código de motivo não reconhecido!"}));
  EXPECT_EQ(t.NossoNumero(), "000000000001");
  EXPECT_EQ(t.Carteira(), "0004");
  EXPECT_EQ(t.EspecieDoc, "DS");
  EXPECT_EQ(t.DataCredito, Date(2025, 3, 12));
  EXPECT_EQ(boletos.Cedente().Agencia(), "1234");
  // The account set by the fixture is gone after reading, as the beneficiary's data now come from
  // the file.
  EXPECT_EQ(boletos.Cedente().Conta(), "");

  // 637 is read as 33 is; with LeCedenteRetorno the component takes the bank from the file.
  boletos.LeCedenteRetorno = true;
  boletos.LerRetorno(Retorno("637", "10", "00000000"));
  EXPECT_EQ(banco.TipoCobranca(), TTipoCobranca::cobBancoSofisaSantander);
  // Taken from the list again after the second reading; t above belongs to the first one.
  const TTitulo& pago = *boletos.ListadeBoletos()[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
  // Occurrence 10 is read as a settlement, and that kind answers with code 06, so the file's own
  // code is not kept.
  EXPECT_EQ(pago.OcorrenciaOriginal.CodigoBanco(), "06");
  EXPECT_TRUE(pago.MotivoRejeicaoComando.empty());
  EXPECT_EQ(pago.ValorRecebido, Currency::FromInt(100));

  TBancoSofisaSantander& b = dynamic_cast<TBancoSofisaSantander&>(banco.BancoClass());
  // The wording depends on the occurrence as well as the code. A settlement has no reasons and
  // gives empty text, even for 03, which is known for a refused entry.
  EXPECT_EQ(b.MotivoRejeicao(T::toRetornoRemessaRejeitada, "AB"),
            "AB Serviço de \"0\" ou \"5\" e banco cobrador <> zeros");
  EXPECT_EQ(b.MotivoRejeicao(T::toRetornoBaixaRejeitada, "08"), "08 Solicitação de baixa para título em float");
  EXPECT_EQ(b.MotivoRejeicao(T::toRetornoInstrucaoRejeitada, "99"), "99 Ocorrência desconhecida na remessa");
  EXPECT_EQ(b.MotivoRejeicao(T::toRetornoLiquidado, "03"), "");
  EXPECT_EQ(teste::Erro([&] { b.TipoOcorrenciaToCod(T::toRetornoOutrasOcorrencias); }),
            "Código de tipo de ocorrência indeterminado!");
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(98), T::toRemessaNaoProtestar);
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(teste::Erro([&] { b.CodOcorrenciaToTipo(2); }), "Código de ocorrência não implementado para c240!");
  EXPECT_EQ(teste::Erro([&] { b.TipoOcorrenciaToDescricao(T::toRetornoLiquidado); }), "c240 não implementado!");
  std::vector<std::string> outro = Registros(Retorno("341", "02", ""));
  // Back to 400 columns first, so that the refusal comes from bank number 341 and not from the
  // layout.
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  EXPECT_EQ(teste::Erro([&] { b.LerRetorno400(outro); }), "não é um arquivo de retorno do Banco Sofisa");
}

TEST_F(SofisaSantanderTest, Cnab240ReturnIsRefusedBeforeAnyTitleIsRead) {
  // A file header, lot header and segments T and U of Santander's number (033 at 1-3, FEBRABAN's 240 layout):
  // the bank reads no CNAB 240 return, so none of its titles may reach the list.
  const auto linha = [](std::string_view inicio) {
    std::string l(inicio);
    l.resize(240, '0');
    return l;
  };
  // The T and U segments carry occurrence 06 and would describe a title if they were read, which
  // gives the empty list below its meaning.
  const std::vector<std::string> arquivo{linha("03300000"), linha("03300011R01"), linha("0330001300001T 06"),
                                         linha("0330001300002U 06"), linha("03300015"), linha("03399999")};
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(teste::Erro([&] { banco.BancoClass().LerRetorno240(arquivo); }),
            "Leitura de retorno padrão CNAB 240 não implementada para Sofisa AutBank!");
  EXPECT_TRUE(boletos.ListadeBoletos().empty());
}

TEST_F(SofisaSantanderTest, RoundTripToSettled) {
  Titulo("4", "1").SeuNumero = "SEU-1";
  TTitulo& b = Titulo("4", "2");
  b.SeuNumero = "SEU-2";
  b.SetValorDocumento(Currency::FromRaw(502500));
  std::ostringstream remessa;
  boletos.GerarRemessaStream(1, remessa);
  // The number's last eleven digits come back at 63-73; the bank names the beneficiary's document and its agency.
  teste::TMapaBanco400 m;
  m.numero = "637";
  m.nome = "BANCO SOFISA SA";
  // The number field ends at column 86 with the check digit; 75-85 are the eleven digits before
  // it.
  m.remessa.nossoNumero = {75, 85};
  m.remessa.carteira = {108, 108};
  m.retorno.nossoNumero = {63, 73};
  m.retorno.carteira = {108, 108};
  m.retorno.motivos = {378, 385};
  m.retorno.dataCredito = {386, 391};
  // Columns the reader leaves alone.
  m.retorno.agencia = {18, 22};
  m.retorno.conta = {23, 29};
  m.retorno.contaDigito = {30, 30};
  m.copiaDaRemessa = {2, 37};
  // The agency does not come from the remittance. This constant supplies it, and the last two
  // checks look for it as 1234 and 5.
  m.constantes = {{{169, 173}, "12345"}};
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoSofisaSantander);
  teste::BeneficiarioTeste(lidos);
  lidos.LerRetorno(teste::RetornoDaRemessa400(remessa.str(), m, "06", Date(2025, 3, 12)));
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [&](const TTitulo& t, const TTitulo& enviado, std::size_t) {
                             EXPECT_EQ(t.NossoNumero(), enviado.NossoNumero());
                             // Checked against a fixed value and not the title sent: the return
                             // has just code 4, which is read as four digits.
                             EXPECT_EQ(t.Carteira(), "0004");
                             EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.SeuNumero);
                             EXPECT_EQ(qv::text::Apara(t.NumeroDocumento), enviado.NumeroDocumento);
                             EXPECT_TRUE(t.MotivoRejeicaoComando.empty());
                           });
  EXPECT_EQ(lidos.Cedente().Agencia(), "1234");
  EXPECT_EQ(lidos.Cedente().AgenciaDigito, "5");
}

}  // namespace
