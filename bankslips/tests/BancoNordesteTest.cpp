/*
 * Checks Banco do Nordeste's slips from the printed fields and barcode to the 400-column
 * remittance, the return file and the code tables. The fixture holds one engine with bank and
 * beneficiary set; its helper adds titles to the engine's list, and the tests pass that list
 * through GerarRemessaStream or replace it through LerRetorno. Whole files are compared with
 * golden ones, and single columns after that, so that a failure names the field that moved. The
 * round trip feeds a remittance back as a settled return, tying the writer to the reader.
 */
#include "bankslips/bancos/BancoNordeste.h"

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

class BancoNordesteTest : public ::testing::Test {
 protected:
  BancoNordesteTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoDoNordeste);
    teste::BeneficiarioTeste(boletos);
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  // Appends a title to the engine's own list and returns it from there, so a test changes the very
  // title the remittance will write. The document and company numbers follow the nosso número as
  // typed: "1" gives NF-1 and SEU-1.
  TTitulo& Titulo(std::string_view nossoNumero, std::string_view carteira, Currency valor) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira(carteira);
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = "NF-" + std::string(nossoNumero);
    t.SeuNumero = "SEU-" + std::string(nossoNumero);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(valor);
    teste::PagadorTeste(t.Sacado);
    t.Sacado.Cidade = "Fortaleza";
    t.Sacado.UF = "CE";
    return t;
  }

  TMotorBoleto boletos;
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(BancoNordesteTest, OperationTypeDigitAndBarcode) {
  // Wallet as typed against the operation type printed for it. Wallets may share a type (1 and 4
  // give 21, 2 and 5 give 41), one is a letter, and 03 comes out as it went in.
  struct {
    const char* carteira;
    const char* tipo;
  } carteiras[] = {{"1", "21"}, {"4", "21"}, {"2", "41"}, {"5", "41"}, {"6", "31"}, {"I", "51"}, {"03", "03"}};
  for (const auto& c : carteiras) {
    TTitulo& t = Titulo("1", c.carteira, Currency::FromInt(1));
    EXPECT_EQ(banco.MontarCampoCarteira(t), c.tipo) << c.carteira;
  }
  TTitulo& t = Titulo("1234567", "6", Currency::FromInt(100));
  EXPECT_EQ(t.Carteira(), "06");
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "1234567-9");
  const std::string barras = banco.MontarCodigoBarras(t);
  // Bank 004 and currency 9, check digit 2, due factor 1016, value 0000010000, then the bank's 25
  // positions: agency 1234, account 0012345 with digit 6, nosso número 1234567 with digit 9, type
  // 31 and 000. The factor is 1016 because FEBRABAN's count went back to 1000 on 22 February 2025,
  // 16 days before the due date.
  EXPECT_EQ(barras, "00492101600000100001234001234561234567931000");
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "1234 / 0012345-6");
  t.SetNossoNumero("42");
  // Agrees with modulo 11, weights growing from 2 at the right: 2x2 + 4x3 = 16, remainder 5, 11 -
  // 5 = 6.
  EXPECT_EQ(banco.CalcularDigitoVerificador(t), "6");
}

TEST_F(BancoNordesteTest, GoldenRemittance) {
  TTitulo& a = Titulo("1", "6", Currency::FromInt(100));
  a.PercentualMulta = 12.5;
  a.MultaValorFixo = true;
  a.SetDataProtesto(Date(2025, 3, 15));
  a.Mensagem = {"Referente a março", "segunda"};
  a.ValorMoraJuros = 0.33;
  TTitulo& b = Titulo("2", "I", Currency::FromRaw(502500));
  b.OcorrenciaOriginal.Tipo = T::toRemessaBaixar;
  b.EspecieDoc = "ND";
  b.Instrucao1 = "6";
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  const std::string bytes = saida.str();
  EXPECT_EQ(bytes, LeArquivo("nordeste.rem"));
  const std::vector<std::string> r = Registros(bytes);
  ASSERT_EQ(r.size(), 4u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 400u) << i;
  // substr counts from 0 and file columns from 1: this is columns 27-40.
  EXPECT_EQ(r[0].substr(26, 14), "12340000123456");
  EXPECT_EQ(r[1].substr(31, 2), "12");  // a fixed fine of 12.50 on 100.00
  EXPECT_EQ(r[1].substr(62, 8), "00000019");
  EXPECT_EQ(r[1].substr(107, 3), "401");
  EXPECT_EQ(r[1].substr(147, 2), "01");
  EXPECT_EQ(r[1].substr(351, 17), "REFERENTE A MARCO");  // upper-cased whole
  // Protest on 15 March is five days after the due date of the 10th: 05, then a 0.
  EXPECT_EQ(r[1].substr(391, 3), "050");
  EXPECT_EQ(r[2].substr(108, 2), "02");
  EXPECT_EQ(r[2].substr(147, 2), "11");
  EXPECT_EQ(r[2].substr(156, 4), "0600");
  EXPECT_EQ(r[2].substr(351, 40), std::string(40, ' '));
  EXPECT_EQ(r[2].substr(391, 3), "990");  // no protest
  EXPECT_EQ(r[3].substr(394), "000004");

  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(teste::Erro([&] { boletos.GerarLinhasRemessa(2); }), "Não permitido para o layout deste banco.");
}

TEST_F(BancoNordesteTest, ReturnWithFlagColumns) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 9, "02RETORNO").Coloca(27, 40, "12340000123456").Coloca(47, 76, "EMPRESA TESTE LTDA")
      .Coloca(77, 94, "004B. DO NORDESTE").Coloca(95, 100, "110325").Coloca(109, 113, "00042")
      .Coloca(120, 125, "120325");
  // Builds a detail with the reason flags, columns 280-356, at 0; a coluna other than 0 then
  // raises one of them. A reason is its column less 279: 280 is reason 1 and 356 is reason 77.
  const auto detalhe = [](std::string_view ocorrencia, std::string_view nn, int coluna) {
    teste::TLinhaRetorno d(400);
    d.Coloca(1, 17, "10211222333000181").Coloca(38, 62, "SEU-1").Coloca(63, 69, nn).Coloca(108, 108, "4")
        .Coloca(109, 110, ocorrencia).Coloca(111, 116, "110325").Coloca(117, 126, "NF-1").Coloca(147, 152, "100325")
        .Numero(153, 165, 10000).Numero(254, 266, 10033).Numero(267, 279, 33).Coloca(280, 356, std::string(77, '0'));
    if (coluna) d.Coloca(coluna, coluna, "1");
    return d;
  };
  teste::TLinhaRetorno pago = detalhe("06", "0000001", 297);
  // The credit date of a settled title lies inside the flag columns and overwrites the 1 put in
  // 297. Read as a flag, the date's own 1 in column 296 would be reason 17, so the title has to
  // come back without reasons.
  pago.Coloca(296, 301, "130325");
  teste::TLinhaRetorno recusado = detalhe("51", "0000002", 280);
  recusado.Coloca(356, 356, "1");
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9");
  const std::string arquivo = teste::RetornoInteiro(h.Linha() + "\r\n" + pago.Linha() + "\r\n" + recusado.Linha() +
                                                    "\r\n" + t.Linha() + "\r\n");
  EXPECT_EQ(arquivo, LeArquivo("nordeste.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  EXPECT_EQ(boletos.DataCreditoLanc, Date(2025, 3, 12));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 2u);
  const TTitulo& p = *lista[0];
  EXPECT_EQ(p.OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
  EXPECT_EQ(p.OcorrenciaOriginal.Descricao(), "06-Liquidação normal");
  EXPECT_EQ(p.DataCredito, Date(2025, 3, 13));
  EXPECT_TRUE(p.DescricaoMotivoRejeicaoComando.empty());
  EXPECT_EQ(p.ValorRecebido, Currency::FromRaw(1003300));
  // The 4 of column 108 is read as wallet 4. The remittance writes that same 4 for wallet 6, so
  // the column does not bring a 6 back.
  EXPECT_EQ(p.Carteira(), "04");
  const TTitulo& r = *lista[1];
  EXPECT_EQ(r.OcorrenciaOriginal.Tipo, T::toRetornoRegistroRecusado);
  EXPECT_EQ(r.DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"01-Falta valor do IOC.", "77-Dias vencidos superior ao prazo de devolução."}));
  EXPECT_TRUE(r.MotivoRejeicaoComando.empty());
  EXPECT_EQ(boletos.Cedente().ContaDigito, "6");

  boletos.Cedente().SetCNPJCPF("11444777000161");
  // With another CNPJ on the beneficiary the same file is refused. This stays last because it
  // changes the beneficiary that the read above needs.
  EXPECT_NE(teste::Erro([&] { boletos.LerRetorno(arquivo); }), "(nenhum)");
}

TEST_F(BancoNordesteTest, RoundTripToSettled) {
  Titulo("1", "6", Currency::FromInt(100));
  Titulo("2", "1", Currency::FromRaw(502500));
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  teste::TMapaBanco400 m;
  m.numero = "004";
  m.nome = "B. DO NORDESTE";
  // Where the remittance keeps nosso número, company number, document, due date, value and wallet,
  // in that order. The document moves to 117-126 in the return, where 111-116 hold the occurrence
  // date.
  m.remessa = {{63, 69}, {38, 62}, {111, 120}, {121, 126}, {127, 139}, {108, 108}};
  m.retorno.nossoNumero = {63, 69};
  m.retorno.seuNumero = {38, 62};
  m.retorno.numeroDocumento = {117, 126};
  m.retorno.ocorrencia = {109, 110};
  m.retorno.dataOcorrencia = {111, 116};
  m.retorno.vencimento = {147, 152};
  m.retorno.valor = {153, 165};
  m.retorno.valorPago = {254, 266};
  m.retorno.dataCredito = {296, 301};
  m.retorno.carteira = {108, 108};
  m.retorno.agencia = {18, 22};
  m.retorno.conta = {23, 29};
  m.retorno.contaDigito = {30, 30};
  m.retorno.motivos = {280, 289};
  std::vector<std::string> linhas = Registros(teste::RetornoDaRemessa400(saida.str(), m, "06", Date(2025, 3, 12)));
  // The bank writes the beneficiary's document in its details.
  std::string retorno;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    // Columns 2-17: 02 and the 14 digits of the CNPJ. Sixteen characters replace sixteen, so later
    // columns stay in place; header and trailer are passed over.
    if (i > 0 && i + 1 < linhas.size()) linhas[i].replace(1, 16, "0211222333000181");
    retorno += linhas[i] + "\r\n";
  }
  boletos.LerRetorno(retorno);
  const auto& lista = boletos.ListadeBoletos();
  // Two titles and not four: the titles read take the place of those sent.
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[1]->OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
  EXPECT_EQ(lista[1]->NossoNumero(), "0000002");
  EXPECT_EQ(lista[1]->ValorRecebido, Currency::FromRaw(502500));
  EXPECT_EQ(lista[1]->DataCredito, Date(2025, 3, 12));
  EXPECT_TRUE(lista[1]->DescricaoMotivoRejeicaoComando.empty());
}

TEST_F(BancoNordesteTest, CodeTables) {
  TBancoClass& b = banco.BancoClass();
  EXPECT_EQ(b.CodOcorrenciaToTipo(15), T::toRetornoBaixaAutomatica);
  EXPECT_EQ(b.CodOcorrenciaToTipo(3), T::toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(19), T::toRemessaCancelarInstrucaoProtesto);
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 15), "15-Título pago com cheque");
  // 325 - 279 = 46. Column 300 is reason 21, which gets the general text, and 357 is one past the
  // last flag.
  EXPECT_EQ(TBancoNordeste::MotivoRejeicaoColuna(325), "46-Proibido Taxa – Multa p/ Correspondente.");
  EXPECT_EQ(TBancoNordeste::MotivoRejeicaoColuna(300), "21 - Outros Motivos");
  EXPECT_EQ(TBancoNordeste::MotivoRejeicaoColuna(357), "");
}

}  // namespace
