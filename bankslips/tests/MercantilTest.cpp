/*
 * Drives one engine set to Banco Mercantil from the part number to the barcode, the CNAB 400
 * remittance and the return, and checks what it writes by column and against golden files. The
 * fixture builds a fresh engine for each test, and its titles stay in that engine's list, which
 * the generator walks. The long test feeds its own remittance into a simulated return, which a
 * second engine reads, so the two lists can be compared title by title. The last test looks up the
 * occurrence tables directly.
 */
#include "bankslips/bancos/BancoMercantil.h"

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

class MercantilTest : public ::testing::Test {
 protected:
  // The file date is fixed so that the generated bytes match the golden file on any day the test
  // runs.
  MercantilTest() {
    banco.SetTipoCobranca(TTipoCobranca::cobBancoMercantil);
    teste::BeneficiarioTeste(boletos);
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  // Both identifiers derive from the part number: "123" gives SeuNumero "123" and NumeroDocumento
  // "NF-123". City and state are set after PagadorTeste so that these values are the ones that
  // stay. The engine's list holds the title, and the caller gets a reference to change it further.
  TTitulo& Titulo(std::string_view carteira, std::string_view nossoNumero, Currency valor) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira(carteira);
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = "NF-" + std::string(nossoNumero);
    t.SeuNumero = std::string(nossoNumero);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(valor);
    teste::PagadorTeste(t.Sacado);
    t.Sacado.Cidade = "Belo Horizonte";
    t.Sacado.UF = "MG";
    return t;
  }

  TMotorBoleto boletos;
  // This reference is bound from boletos, so boletos has to be declared first; in the other order
  // Banco() would be called on an engine not yet constructed.
  TBancoBoleto& banco = boletos.Banco();
};

// The expected digits fit modulo 11 with weights 2 to 9 from the right over agency, modality,
// wallet and number. For 1234, 22, 01 and 000123 the sum is 84, the remainder 7 and the digit 4.
// An empty modality and " 7" both print as 22, while "11" is kept.
TEST_F(MercantilTest, NossoNumeroOfAgencyModalityAndWallet) {
  struct {
    const char* agencia;
    const char* modalidade;
    const char* carteira;
    const char* nn;
    const char* digito;
    const char* impresso;
  } casos[] = {
      {"1234", "", "01", "123", "4", "220100012340"},
      {"0001", " 7", "06", "1", "2", "220600000120"},
      {"1234", "11", "01", "123", "", "110100012300"},
  };
  for (const auto& c : casos) {
    boletos.Cedente().SetAgencia(c.agencia);
    boletos.Cedente().Modalidade = c.modalidade;
    TTitulo& t = Titulo(c.carteira, c.nn, Currency::FromInt(100));
    const std::string digito = banco.CalcularDigitoVerificador(t);
    // An empty digit in the table means the digit itself is not pinned; the printed field must
    // still end with whatever was calculated.
    if (*c.digito) {
      EXPECT_EQ(digito, c.digito) << c.agencia;
    }
    EXPECT_EQ(banco.MontarCampoNossoNumero(t), std::string(c.impresso).substr(0, 10) + digito) << c.agencia;
  }
  EXPECT_EQ(banco.MontarCampoCodigoCedente(*boletos.ListadeBoletos()[0]), "1234-5/4567890");
  TTitulo& t = *boletos.ListadeBoletos()[0];
  boletos.Cedente().SetAgencia("1234");
  // The last case left modality 11 on the beneficiary, and the barcode below expects 22, so it is
  // cleared first.
  boletos.Cedente().Modalidade = "";
  const std::string barras = banco.MontarCodigoBarras(t);
  // The free field splits into agency 1234, number and digit 22010001234, the nine digits
  // 456789000 and the discount flag.
  EXPECT_EQ(barras.substr(19), "1234220100012344567890002");  // no discount: "2"
  EXPECT_EQ(barras.substr(0, 4), "3899");
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  t.ValorDesconto = Currency::FromInt(1);
  EXPECT_EQ(banco.MontarCodigoBarras(t).back(), '0');
}

TEST_F(MercantilTest, GoldenCnab400RemittanceAndItsReturn) {
  TTitulo& a = Titulo("01", "123", Currency::FromInt(100));
  a.PercentualMulta = 2;
  a.Sacado.SacadoAvalista.NomeAvalista = "Maria Souza";
  TTitulo& b = Titulo("01", "124", Currency::FromRaw(502500));
  b.OcorrenciaOriginal.Tipo = T::toRemessaBaixar;
  b.Instrucao1 = "6";
  std::ostringstream saida;
  boletos.GerarRemessaStream(7, saida);
  const std::string bytes = saida.str();
  EXPECT_EQ(bytes, LeArquivo("mercantil-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  ASSERT_EQ(r.size(), 4u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 400u) << i;
  EXPECT_EQ(r[0].substr(381, 19), "01600   00007000001");
  // Reads as 1, 09, fine code 2, 0000000000200 (2.00 in hundredths) and 11/03/25.
  EXPECT_EQ(r[1].substr(0, 23), "10920000000000200110325");  // fine 2 % from the day after the due date
  EXPECT_EQ(r[1].substr(62, 15), "123422010001234");
  EXPECT_EQ(r[1].substr(108, 2), "01");
  // Without a fine the code and rate are zeros, yet the date is still written.
  EXPECT_EQ(r[2].substr(0, 23), "10000000000000000110325");
  EXPECT_EQ(r[2].substr(108, 2), "02");
  EXPECT_EQ(r[2].substr(156, 4), "6000");
  EXPECT_EQ(r[3].substr(394), "000004");
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(teste::Erro([&] { boletos.GerarLinhasRemessa(1); }), "Não permitido para o layout deste banco.");

  // The bank's return, read by the engine's reader with this bank's table.
  teste::TMapaBanco400 m;
  // Map columns count from 1 and include both ends, whereas substr counts from 0. Columns 63 to 77
  // of the detail hold 123422010001234, so 69 to 70 are wallet 01 and 71 to 76 are 000123, without
  // the digit in 77.
  m.numero = "389";
  m.nome = "MERCANTIL";
  m.remessa.nossoNumero = {71, 76};
  m.remessa.seuNumero = {38, 62};
  m.remessa.numeroDocumento = {111, 120};
  m.remessa.vencimento = {121, 126};
  m.remessa.valor = {127, 139};
  m.remessa.carteira = {69, 70};
  m.retorno.nossoNumero = {71, 76};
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
  m.retorno.conta = {30, 39};
  m.retorno.contaDigito = {40, 40};
  m.retorno.motivos = {319, 328};
  TMotorBoleto leitor;
  leitor.Banco().SetTipoCobranca(TTipoCobranca::cobBancoMercantil);
  // This engine was given no beneficiary, so it is told to take the one in the file.
  leitor.LeCedenteRetorno = true;
  const std::string retorno = teste::RetornoInteiro(teste::RetornoDaRemessa400(bytes, m, "06", Date(2025, 3, 12)));
  EXPECT_EQ(retorno, LeArquivo("mercantil-400.ret"));
  leitor.LerRetorno(retorno);
  ASSERT_EQ(leitor.ListadeBoletos().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const TTitulo& lido = *leitor.ListadeBoletos()[i];
    EXPECT_EQ(lido.OcorrenciaOriginal.Descricao(), "06-Liquidado") << i;
    // Titles are paired by position, so the reader must keep the order of the remittance.
    EXPECT_EQ(lido.NossoNumero(), boletos.ListadeBoletos()[i]->NossoNumero()) << i;
    EXPECT_EQ(lido.Carteira(), "01") << i;
    EXPECT_EQ(lido.ValorPago, boletos.ListadeBoletos()[i]->ValorDocumento()) << i;
    EXPECT_EQ(lido.DataCredito, Date(2025, 3, 12)) << i;
  }
}

TEST_F(MercantilTest, OccurrenceTables) {
  TBancoClass& b = banco.BancoClass();
  EXPECT_EQ(b.CodOcorrenciaToTipo(85), T::toRetornoBaixaPorProtesto);
  // An unlisted code gives toTipoOcorrenciaNenhum. In the other direction, a type without a code
  // gives an empty code and the bare description "00-".
  EXPECT_EQ(b.CodOcorrenciaToTipo(99), T::toTipoOcorrenciaNenhum);
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoDebitoEmConta), "23");
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoOutrasOcorrencias), "");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoChequePendenteCompensacao), "16-Liquidado com cheque a compensar");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias), "00-");
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(90), T::toRemessaOutrasAlteracoes);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(3), T::toRemessaRegistrar);
}

}  // namespace
