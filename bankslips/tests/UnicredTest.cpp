#include "bankslips/bancos/BancoUnicredRS.h"
#include "bankslips/bancos/BancoUnicredSC.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/REVuRirovu.h"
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
using T = TZIRoTipoOcorrencia;

class UnicredTest : public ::testing::Test {
 protected:
  UnicredTest() {
    banco.SetTipoCobranca(TZIRoTipoCobranca::cobUnicredRS);
    teste::BeneficiarioTeste(boletos);
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  TZIRoTitulo& Titulo(std::string_view carteira, std::string_view nossoNumero, Currency valor) {
    TZIRoTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira(carteira);
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = "NF-" + std::string(nossoNumero);
    t.SeuNumero = "S-" + std::string(nossoNumero);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(valor);
    teste::PagadorTeste(t.Sacado);
    t.Sacado.Cidade = "Porto Alegre";
    t.Sacado.UF = "RS";
    return t;
  }

  std::string Remessa(int numero = 1) {
    std::ostringstream saida;
    boletos.GerarRemessaStream(numero, saida);
    std::string bytes = saida.str();
    if (boletos.LayoutRemessa == TZIRoLayoutRemessa::c240 && bytes.size() > 157) bytes.replace(151, 6, "000000");
    return bytes;
  }

  TREVuRirovu boletos;
  TZIRoBanco& banco = boletos.Banco();
};

TEST_F(UnicredTest, Wallet009ComposesTheNossoNumero) {
  TZIRoTitulo& t = Titulo("9", "1", Currency::FromInt(100));
  EXPECT_EQ(t.Carteira(), "009");
  EXPECT_EQ(banco.CalcularDigitoVerificador(t), "0");  // sum 56, remainder 1
  EXPECT_EQ(banco.BancoClass().Modulo().Documento, "090000000001");
  EXPECT_EQ(banco.BancoClass().Modulo().SomaDigitos, 56);
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "09/0000000001-0");
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "1234-5/0012345-6");
  const std::string barras = banco.MontarCodigoBarras(t);
  EXPECT_EQ(barras.substr(19), "1234000012345600000000010");
  EXPECT_EQ(barras.size(), 44u);
  EXPECT_EQ(barras.substr(19, 4), "1234");
  EXPECT_EQ(barras.substr(23, 10), "0000123456");
  EXPECT_EQ(barras.substr(33), "00000000010");
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  const std::vector<std::string> r = Registros(Remessa());
  EXPECT_EQ(r[1].substr(21, 3), "009");
  EXPECT_EQ(r[1].substr(67, 15), "000000000000010");
  EXPECT_EQ(r[1].substr(192, 11), "00000000010");
  boletos.LayoutRemessa = TZIRoLayoutRemessa::c240;
  EXPECT_EQ(Registros(Remessa())[2].substr(56, 2), "00");
}

TEST_F(UnicredTest, Cnab240NumbersThreeRecordsToATitle) {
  boletos.LayoutRemessa = TZIRoLayoutRemessa::c240;
  Titulo("21", "1", Currency::FromInt(150));
  TZIRoTitulo& multa = Titulo("21", "2", Currency::FromInt(150));
  multa.PercentualMulta = 2;
  multa.CodigoMulta = TZIRoCodigoMulta::cmValorFixo;
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("unicred-240.rem"));
  const std::vector<std::string> r = Registros(bytes);
  ASSERT_EQ(r.size(), 9u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  EXPECT_EQ(r[0].substr(58, 14), "00000004567890");  // the beneficiary code in the account's place
  EXPECT_EQ(r[2].substr(8, 6), "00001P");
  EXPECT_EQ(r[3].substr(8, 6), "00002Q");
  EXPECT_EQ(r[4].substr(8, 6), "00004P");            // no R for the first title: its number stays unused
  EXPECT_EQ(r[5].substr(8, 6), "00005Q");
  EXPECT_EQ(r[6].substr(8, 6), "00006R");
  EXPECT_EQ(r[6].substr(65, 1), "1");
  EXPECT_EQ(r[6].substr(74, 15), "000000000000300");  // 2 % of 150.00 as an amount
  EXPECT_EQ(r[7].substr(17, 6), "000008");
  EXPECT_EQ(r[8].substr(23, 6), "000010");
  multa.CodigoMulta = TZIRoCodigoMulta::cmPercentual;
  EXPECT_EQ(Registros(Remessa())[6].substr(74, 15), "000000000000200");
}

TEST_F(UnicredTest, Cnab400RemittanceAndItsReturn) {
  TZIRoTitulo& a = Titulo("9", "1", Currency::FromInt(100));
  a.Mensagem = {"Primeira", "Segunda"};
  a.SetDataProtesto(Date(2025, 3, 15));
  Titulo("9", "2", Currency::FromRaw(502500)).OcorrenciaOriginal.Tipo = T::toRemessaNaoProtestar;
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("unicred-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  ASSERT_EQ(r.size(), 5u);  // header, detail and messages, detail, trailer
  EXPECT_EQ(r[0].substr(76, 10), "091UNICRED");
  EXPECT_EQ(r[0].substr(107, 3), "113");
  EXPECT_EQ(r[1].substr(0, 37), "1012345000000012345600090123400123456");
  EXPECT_EQ(r[1].substr(156, 4), "0605");
  EXPECT_EQ(r[1].substr(173, 6), "000000");
  EXPECT_EQ(r[2][0], '2');
  EXPECT_EQ(r[3].substr(108, 2), "10");

  teste::TMapaBanco400 m;
  m.numero = "091";
  m.nome = "UNICRED";
  m.remessa.nossoNumero = {72, 81};
  m.remessa.seuNumero = {38, 62};
  m.remessa.numeroDocumento = {111, 120};
  m.remessa.vencimento = {121, 126};
  m.remessa.valor = {127, 139};
  m.remessa.carteira = {22, 24};
  m.retorno.nossoNumero = {71, 80};
  m.retorno.seuNumero = {38, 62};
  m.retorno.numeroDocumento = {117, 126};
  m.retorno.ocorrencia = {109, 110};
  m.retorno.dataOcorrencia = {111, 116};
  m.retorno.vencimento = {147, 152};
  m.retorno.valor = {153, 165};
  m.retorno.valorPago = {254, 266};
  m.retorno.dataCredito = {296, 301};
  m.retorno.carteira = {22, 24};
  m.retorno.agencia = {26, 29};
  m.retorno.conta = {30, 41};
  m.retorno.contaDigito = {42, 42};
  m.retorno.motivos = {319, 328};
  TREVuRirovu leitor;
  leitor.Banco().SetTipoCobranca(TZIRoTipoCobranca::cobUnicredRS);
  leitor.LeCedenteRetorno = true;
  leitor.LerRetorno(teste::RetornoDaRemessa400(bytes, m, "06", Date(2025, 3, 12)));
  ASSERT_EQ(leitor.ListadeBoletos().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const TZIRoTitulo& lido = *leitor.ListadeBoletos()[i];
    EXPECT_EQ(lido.OcorrenciaOriginal.Descricao(), "06-Liquidação Normal") << i;
    EXPECT_EQ(lido.NossoNumero(), boletos.ListadeBoletos()[i]->NossoNumero()) << i;
    EXPECT_EQ(lido.Carteira(), "009") << i;
    EXPECT_EQ(lido.ValorPago, boletos.ListadeBoletos()[i]->ValorDocumento()) << i;
    EXPECT_EQ(lido.DescricaoMotivoRejeicaoComando, std::vector<std::string>{"00-Titulo pago com dinheiro"}) << i;
  }
}

TEST_F(UnicredTest, CodeTablesFollowTheLayout) {
  TZIRoBancoClass& b = banco.BancoClass();
  EXPECT_EQ(b.CodOcorrenciaToTipo(5), T::toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoLiquidadoParcialmente), "02-Entrada Confirmada");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaCancelarInstrucaoProtestoBaixa), "18");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 44), "44-Agencia cedente nao prevista");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixadoViaArquivo, 10), "10=Baixa comandada pelo cliente");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoDesagendamentoDebitoAutomatico, 0), "00 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoVencimentoAlterado, 3), "03 - Outros Motivos");
  boletos.LayoutRemessa = TZIRoLayoutRemessa::c240;
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaCancelarInstrucaoProtestoBaixa), "25");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 99), "99 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 27), "27–Valor de juros inválido");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 150), "15 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 99), "");
  TZIRoTitulo& t = Titulo("9", "1", Currency::FromInt(100));
  t.CodigoMoraJuros = TZIRoCodigoJuros::cjIsento;
  EXPECT_EQ(b.DefineCodigoMoraJuros(t), "5");
}

TEST_F(UnicredTest, UnicredScIssuesThroughBradesco) {
  banco.SetTipoCobranca(TZIRoTipoCobranca::cobUnicredSC);
  EXPECT_EQ(banco.Numero(), 237);
  TZIRoTitulo& t = Titulo("109", "2", Currency::FromInt(100));
  // Remainder 1 prints "0", not Bradesco's "P".
  EXPECT_EQ(banco.CalcularDigitoVerificador(t), "0");
  EXPECT_EQ(banco.BancoClass().Modulo().SomaDigitos, 67);
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "09/00000000002-0");
  const std::string barras = banco.MontarCodigoBarras(t);
  EXPECT_EQ(barras.substr(19), "1234090000000000200123450");
  t.EspecieDoc = " NP ";
  t.Mensagem = {"Mensagem de exemplo"};
  const std::vector<std::string> r = Registros(Remessa());
  ASSERT_EQ(r.size(), 3u);  // one message line: no type 2 record
  EXPECT_EQ(r[0].substr(76, 11), "237BRADESCO");
  EXPECT_EQ(r[0].substr(107, 3), " MX");
  EXPECT_EQ(r[1].substr(20, 17), "00090123400123456");
  EXPECT_EQ(r[1].substr(70, 12), "000000000020");
  EXPECT_EQ(r[1].substr(147, 2), "02");
  EXPECT_EQ(r[1].substr(314, 12), "MENSAGEM DE ");
  EXPECT_EQ(r[1].substr(173, 6), "000000");
  boletos.Cedente().ResponEmissao = TZIRoResponEmissao::tbBancoEmite;
  EXPECT_EQ(Registros(Remessa())[1].substr(70, 12), "000000000000");
}

}  // namespace
