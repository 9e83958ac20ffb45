/*
 * Exercises a title through a motor that runs on a test bank, so its setters can be seen taking
 * widths, permitted codes and defaults from the bank, the beneficiary and the attached printout. A
 * refused value raises an error, while a missing Pix detail is reported in the QR data. Dates, day
 * counts and Pix fields are read back after a related value changes. Two further groups need no
 * motor: copying a web service answer, and turning occurrence kinds into names and back.
 */
#include "bankslips/Titulo.h"

#include "bankslips/BoletoFCClass.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/tests/BancoTeste.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;

// The order of the members is part of the setup: C++ initialises them as declared, so the motor
// exists first, then the bank kind is chosen, then the title is created.
class TituloTest : public ::testing::Test {
 protected:
  TMotorBoleto boletos{teste::kFabricaTeste};
  // Exists for its initialiser, which selects the bank between the two members around it.
  // SetTipoCobranca supplies no value for the member, so the comma operator yields true.
  bool itau = (boletos.Banco().SetTipoCobranca(TTipoCobranca::cobItau), true);
  // The title belongs to the motor's list; this is a reference to it, valid as long as the motor
  // keeps that title.
  TTitulo& titulo = boletos.CriarTituloNaLista();
};

// Separators are dropped and zeros fill the left up to eleven places: "98.765-4" becomes 987654,
// then 00000987654. An empty number becomes eleven zeros.
TEST_F(TituloTest, NossoNumeroKeepsItsDigitsAtTheBanksLength) {
  titulo.SetNossoNumero("98.765-4");
  EXPECT_EQ(titulo.NossoNumero(), "00000987654");
  titulo.SetNossoNumero("");
  EXPECT_EQ(titulo.NossoNumero(), "00000000000");
  titulo.SetNossoNumero("12345678901");
  // Twelve digits are refused rather than cut, and the number stored before the failed call stays.
  EXPECT_EQ(teste::Erro([&] { titulo.SetNossoNumero("123456789012"); }), "Tamanho Máximo do Nosso Número é: 11");
  EXPECT_EQ(titulo.NossoNumero(), "12345678901");
}

// Name (59) and city (60) are mandatory fields of a BR Code: without the beneficiary's city the bank's
// location is kept, no code is built and the slip says why.
TEST_F(TituloTest, ThePixCodeIsBuiltOnlyWithTheBeneficiarysNameAndCity) {
  boletos.Cedente().Nome = "Loja Teste";
  TBoletoPIXQRCode& qr = titulo.QrCode();
  qr.PIXQRCodeDinamico("https://pix.example/qr/v2/1", "TXID0001ABCDEFGHIJKLMNOPQRSTUV", titulo);
  // A missing city raises no error: emv stays empty, falta carries the reason, and the url is
  // stored all the same.
  EXPECT_TRUE(qr.emv.empty());
  EXPECT_EQ(qr.falta, "Cidade do beneficiário é obrigatória para o Pix do boleto");
  EXPECT_EQ(qr.url, "https://pix.example/qr/v2/1");
  boletos.Cedente().Cidade = "Vitória";
  qr.PIXQRCodeDinamico("https://pix.example/qr/v2/1", "TXID0001ABCDEFGHIJKLMNOPQRSTUV", titulo);
  EXPECT_TRUE(qr.falta.empty());
  // Field 60 is written as id, two-digit length and value, so "6007Vitoria" is the city in seven
  // characters, with the accent of "Vitória" removed.
  EXPECT_NE(qr.emv.find("6007Vitoria"), std::string::npos);
  // The object already holds a good code here, so this also shows that a failed rebuild clears the
  // earlier emv instead of leaving it to be printed.
  boletos.Cedente().Nome.clear();
  qr.PIXQRCodeDinamico("https://pix.example/qr/v2/1", "TXID0001ABCDEFGHIJKLMNOPQRSTUV", titulo);
  EXPECT_EQ(qr.falta, "Nome do beneficiário é obrigatório para o Pix do boleto");
  EXPECT_TRUE(qr.emv.empty());
}

// " 9 " is trimmed and filled to "009", and "12345" is cut to its first three digits. "1A" is not
// a number and "0" is kept as it is, so neither is filled.
TEST_F(TituloTest, WalletNumbersTakeTheBanksWidthOtherCodesStay) {
  struct {
    const char* dado;
    const char* guardado;
  } casos[] = {{" 9 ", "009"}, {"1A", "1A"}, {"0", "0"}, {"12345", "123"}, {"017", "017"}};
  for (const auto& c : casos) {
    titulo.SetCarteira(c.dado);
    EXPECT_EQ(titulo.Carteira(), c.guardado) << c.dado;
  }
}

// An exact half goes to the even cent: 10.125 gives 10.12 and 10.135 gives 10.14. Anything above
// the half goes up, so 10.1251 gives 10.13. The sign does not change the rule.
TEST_F(TituloTest, FaceValueIsRoundedToCentsByTheAbntRule) {
  struct {
    const char* dado;
    const char* guardado;
  } casos[] = {{"10.125", "10.12"}, {"10.135", "10.14"}, {"10.1251", "10.13"}, {"-10.135", "-10.14"},
               {"10.1249", "10.12"}};
  for (const auto& c : casos) {
    // Amounts come from text because a tie such as 10.135 has no exact binary floating-point form.
    titulo.SetValorDocumento(*Currency::Parse(c.dado));
    EXPECT_EQ(titulo.ValorDocumento(), *Currency::Parse(c.guardado)) << c.dado;
  }
}

TEST_F(TituloTest, InterestAndGenerationCodesMustBeTheBanks) {
  titulo.SetCodigoMora("");  // already empty: nothing to check
  titulo.SetCodigoMora("1");
  const std::string recusado = "Código de Mora/Juros informado não é permitido para este banco!";
  EXPECT_EQ(teste::Erro([&] { titulo.SetCodigoMora("3"); }), recusado);
  // Emptying a code that holds "1" is a change, so it is checked and refused, unlike the empty
  // value set over an empty one above.
  EXPECT_EQ(teste::Erro([&] { titulo.SetCodigoMora(""); }), recusado);
  EXPECT_EQ(titulo.CodigoMora(), "1");

  EXPECT_EQ(titulo.CodigoGeracao(), "2");
  EXPECT_EQ(teste::Erro([&] { titulo.SetCodigoGeracao("ABC"); }), "Código de Geração Inválido!");
  // The same "ABC" that was just refused is accepted once the bank issues the slip, so the check
  // depends on the beneficiary's setting at the time of the call.
  boletos.Cedente().ResponEmissao = TResponEmissao::tbBancoEmite;
  titulo.SetCodigoGeracao("ABC");
  EXPECT_EQ(titulo.CodigoGeracao(), "ABC");
}

// 7 March 2025 is a Friday, so five business days run from Monday 10 to Friday 14.
TEST_F(TituloTest, ProtestDateAndDaysFollowTheDueDate) {
  const Date sexta(2025, 3, 7);
  titulo.SetVencimento(sexta);
  titulo.SetTipoDiasProtesto(TTipoDiasIntrucao::diUteis);
  titulo.SetDiasDeProtesto(5);
  EXPECT_EQ(titulo.DataProtesto(), Date(2025, 3, 14));

  // A date given on a Saturday, in business days, is the Monday; the count follows the date.
  titulo.SetDataProtesto(Date(2025, 3, 15));
  EXPECT_EQ(titulo.DataProtesto(), Date(2025, 3, 17));
  // The business days after the 7th are 10, 11, 12, 13, 14 and 17, which makes six.
  EXPECT_EQ(titulo.DiasDeProtesto(), 6);
  // A count of zero does not clear a protest date that is already set; date and count both stay.
  titulo.SetDiasDeProtesto(0);
  EXPECT_EQ(titulo.DataProtesto(), Date(2025, 3, 17));
  EXPECT_EQ(titulo.DiasDeProtesto(), 6);

  // Calendar days, and a new due date moving the count of a fixed date.
  titulo.SetTipoDiasNegativacao(TTipoDiasIntrucao::diCorridos);
  titulo.SetDiasDeNegativacao(10);
  EXPECT_EQ(titulo.DataNegativacao(), Date(2025, 3, 17));
  // Both dates remain on the 17th while the due date moves to Monday 10. That leaves seven
  // calendar days for one count and five business days (11, 12, 13, 14, 17) for the other.
  titulo.SetVencimento(Date(2025, 3, 10));
  EXPECT_EQ(titulo.DiasDeNegativacao(), 7);
  EXPECT_EQ(titulo.DiasDeProtesto(), 5);

  // Without a due date nothing is derived.
  TTitulo& outro = boletos.CriarTituloNaLista();
  outro.SetDiasDeProtesto(3);
  EXPECT_TRUE(outro.DataProtesto().IsZero());
}

TEST_F(TituloTest, DefaultsComeFromTheBankAndTheBeneficiary) {
  EXPECT_EQ(titulo.LocalPagamento, "Pagar preferencialmente nas agências do BANCO TESTE");
  EXPECT_EQ(titulo.EspecieDoc, "DM");
  EXPECT_EQ(titulo.CarteiraEnvio, TCarteiraEnvio::tceCedente);
  EXPECT_EQ(titulo.OcorrenciaOriginal.Tipo, TTipoOcorrencia::toRemessaRegistrar);
  EXPECT_EQ(titulo.OcorrenciaOriginal.Descricao(), "");
  titulo.Sacado.SetAvalista("Fulano");
  EXPECT_EQ(titulo.Sacado.SacadoAvalista.NomeAvalista, "Fulano");
  EXPECT_TRUE(titulo.QrCode().emv.empty());
  // CriarNFeNaLista adds the entry to the title and returns it for filling, so no separate step is
  // needed to attach it.
  titulo.CriarNFeNaLista().NumNFe = "123";
  EXPECT_EQ(titulo.ListaDadosNFe.size(), 1u);
}

// Missing URL or TXID is an error of the call and is thrown, unlike the missing name or city,
// which falta reports.
TEST_F(TituloTest, DynamicPixNeedsUrlAndTxid) {
  EXPECT_EQ(teste::Erro([&] { titulo.QrCode().PIXQRCodeDinamico("", "abc", titulo); }), "URL e TXID é obrigatório!");
  boletos.Cedente().Nome = "EMPRESA TESTE";
  boletos.Cedente().Cidade = "SAO PAULO";
  boletos.Cedente().CEP = "1310100";
  titulo.QrCode().PIXQRCodeDinamico("https://pix.example.com.br/qr/v2/cobv/9d36b84f", "TX1", titulo);
  EXPECT_EQ(titulo.QrCode().txId, "TX1");
  // The seven-digit CEP gets its leading zero back: field 61, length 08, then 01310100.
  EXPECT_NE(titulo.QrCode().emv.find("610801310100"), std::string::npos) << titulo.QrCode().emv;
  EXPECT_NE(titulo.QrCode().emv.find("pix.example.com.br/qr/v2/cobv/9d36b84f"), std::string::npos);
}

TEST_F(TituloTest, ABookletKeepsTheInstalmentWithinItsCount) {
  titulo.SetParcela(3);
  titulo.SetTotalParcelas(2);  // no printout: accepted
  TBoletoFCClass carne;
  carne.LayOut = TBolLayOut::lCarne;
  boletos.SetBoletoFC(&carne);
  // With the booklet attached, both setters check against the other stored value: instalment 4
  // exceeds the total of 2, and a total of 1 is below the stored instalment 3.
  EXPECT_EQ(teste::Erro([&] { titulo.SetParcela(4); }),
            "Número da Parcela Atual deve ser menor que o Total de Parcelas do Carnê");
  EXPECT_EQ(teste::Erro([&] { titulo.SetTotalParcelas(1); }),
            "Número da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê");
  // The total has to grow first, since instalment 5 would be refused against a total of 2. An
  // instalment equal to the total is accepted.
  titulo.SetTotalParcelas(5);
  titulo.SetParcela(5);
  EXPECT_EQ(titulo.Parcela(), 5);
  carne.LayOut = TBolLayOut::lPadrao;
  titulo.SetParcela(9);
  EXPECT_EQ(titulo.Parcela(), 9);
  // The motor outlives the local printout object, so the pointer is detached before carne goes out
  // of scope.
  boletos.SetBoletoFC(nullptr);
}

TEST_F(TituloTest, PixDataFallsBackToTheWebAnswer) {
  // A reference into the title's own stored answer, so writing here stands for what a service call
  // would have left behind.
  TBoletoTituloRet& web = titulo.RetornoWeb.DadosRet.TituloRet;
  web.EMV = "000201WEB";
  web.URL = "https://pix.example.com.br/loc/1";
  web.TxId = "TXWEB";
  EXPECT_EQ(titulo.QrCode().emv, "000201WEB");
  EXPECT_EQ(titulo.QrCode().url, "https://pix.example.com.br/loc/1");
  EXPECT_EQ(titulo.QrCode().txId, "TXWEB");
  // Pix data of its own wins.
  titulo.QrCode().emv = "000201PROPRIO";
  web.EMV = "000201OUTRO";
  EXPECT_EQ(titulo.QrCode().emv, "000201PROPRIO");
}

TEST(RetornoWSTest, AssignCopiesIntoAndAppendsRejections) {
  TBoletoRetornoWS origem, destino;
  EXPECT_TRUE(destino.ListaRejeicao().empty());
  EXPECT_FALSE(destino.indicadorContinuidade);
  origem.CodRetorno = "200";
  origem.JSON = "{}";
  origem.JSONEnvio = "{\"pedido\":1}";
  origem.proximoIndice = 7;
  origem.Header.Usuario = "u";
  origem.DadosRet.IDBoleto.NossoNum = "123";
  origem.DadosRet.TituloRet.Sacado.NomeSacado = "PAGADOR";
  origem.DadosRet.TituloRet.Mensagem = {"linha 1", "linha 2"};
  origem.DadosRet.TituloRet.ValorDocumento = Currency::FromInt(100);
  origem.DadosRet.TituloRet.valorAbatimentoTituloCobranca = Currency::FromInt(5);
  origem.DadosRet.TituloRet.CodigoOcorrenciaCartorio = "C1";
  origem.CriarRejeicaoLista().Mensagem = "primeira";
  origem.CriarRejeicaoLista().Mensagem = "segunda";
  // The target is given values of its own beforehand, so that a field Assign leaves alone can be
  // told from one it copies, and appended rejections from replaced ones.
  destino.CriarRejeicaoLista().Mensagem = "antiga";
  destino.JSONEnvio = "meu";
  destino.DadosRet.TituloRet.CodigoOcorrenciaCartorio = "C0";
  destino.Assign(origem);
  ASSERT_EQ(destino.ListaRejeicao().size(), 3u);
  EXPECT_EQ(destino.ListaRejeicao()[0].Mensagem, "antiga");
  EXPECT_EQ(destino.ListaRejeicao()[1].Mensagem, "primeira");
  EXPECT_EQ(destino.ListaRejeicao()[2].Mensagem, "segunda");
  EXPECT_EQ(destino.CodRetorno, "200");
  EXPECT_EQ(destino.JSON, "{}");
  // The sent JSON stays the target's own. The rebate and the registry occurrence code below are
  // likewise not taken over, although the source has both.
  EXPECT_EQ(destino.JSONEnvio, "meu");
  EXPECT_EQ(destino.proximoIndice, 7);
  EXPECT_EQ(destino.Header.Usuario, "u");
  EXPECT_EQ(destino.DadosRet.IDBoleto.NossoNum, "123");
  EXPECT_EQ(destino.DadosRet.TituloRet.Sacado.NomeSacado, "PAGADOR");
  EXPECT_EQ(destino.DadosRet.TituloRet.Mensagem.size(), 2u);
  EXPECT_EQ(destino.DadosRet.TituloRet.ValorDocumento, Currency::FromInt(100));
  EXPECT_EQ(destino.DadosRet.TituloRet.valorAbatimentoTituloCobranca, Currency());
  EXPECT_EQ(destino.DadosRet.TituloRet.CodigoOcorrenciaCartorio, "C0");
  // The copy is its own: changing the source leaves it.
  origem.DadosRet.TituloRet.Mensagem.clear();
  EXPECT_EQ(destino.DadosRet.TituloRet.Mensagem.size(), 2u);
}

// The remittance kinds occupy values 0 to 90 and toRetornoAbatimentoCancelado follows at 91. A
// kind added to the list changes the counts here, and one added among the first 91 also moves that
// value.
TEST(TipoOcorrenciaTest, NamesComeFromTheOneList) {
  EXPECT_EQ(kQtdTiposOcorrencia, 345);
  EXPECT_EQ(kQtdTiposOcorrenciaRemessa, 91);
  for (int i = 0; i < kQtdTiposOcorrencia; ++i) {
    const auto tipo = static_cast<TTipoOcorrencia>(i);
    const std::string_view nome = NomeTipoOcorrencia(tipo);
    // Compares two truth values, so it fails both for a remittance name outside the first 91 and
    // for another name inside them.
    EXPECT_EQ(nome.substr(0, 9) == "toRemessa", i < kQtdTiposOcorrenciaRemessa) << nome;
    EXPECT_EQ(TipoOcorrenciaDoNome(nome), tipo) << nome;
  }
  EXPECT_EQ(NomeTipoOcorrencia(TTipoOcorrencia::toTipoOcorrenciaNenhum), "toTipoOcorrenciaNenhum");
  EXPECT_EQ(static_cast<int>(TTipoOcorrencia::toRetornoAbatimentoCancelado), 91);
  EXPECT_FALSE(TipoOcorrenciaDoNome("toRemessaInexistente"));
}

}  // namespace
