/*
 * Checks how the engine numbers, prints, sends and reads back Banco da Amazônia slips, by
 * comparing literal strings and stored golden files. The fixture sets up one engine and a helper
 * that adds titles to it; the tests then ask the bank object for barcodes, file names, remittances
 * and returns. Wallet, agreement and layout drive the results, so a test sets them on the shared
 * engine before it makes a title, writes a file or looks up a code. The remittance tests blank the
 * one part of the output that depends on the clock before they compare bytes.
 */
#include "bankslips/bancos/BancoAmazonia.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/tests/ArquivosTeste.h"
#include "bankslips/tests/BancoTeste.h"
#include "bankslips/tests/support/BancoFalso.h"
#include "platform/text/Texto.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;
using teste::Erro;
using teste::LeArquivo;
using teste::Registros;
using T = TTipoOcorrencia;

// Agency 123-4, account 0012345-6, under Banco da Amazônia.
class AmazoniaTest : public ::testing::Test {
 protected:
  // The shared beneficiary data goes in first, so the agency, digit and agreement set after it are
  // the ones that remain. Agency 123 with digit 4 and agreement 1234 are what open the free field
  // of a wallet 005 barcode: 1234 1234.
  AmazoniaTest() {
    teste::BeneficiarioTeste(boletos);
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoDaAmazonia);
    boletos.Cedente().SetAgencia("123");
    boletos.Cedente().AgenciaDigito = "4";
    boletos.Cedente().Convenio = "1234";
    boletos.DataArquivo = Date(2025, 3, 5);
  }

  // 150,50 due on 10 March 2025 (factor 1016).
  TTitulo& Titulo(std::string_view carteira, std::string_view nossoNumero) {
    // The engine's list holds the title and the caller gets a reference into it, so titles made in
    // one test pile up in creation order.
    TTitulo& t = boletos.CriarTituloNaLista();
    // The stored width of the number follows the wallet and the agreement (16, 10 or 20 digits),
    // so both are in place before the number is set.
    t.SetCarteira(carteira);
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = "NF-" + std::string(nossoNumero);
    t.SeuNumero = "SEU-" + std::string(nossoNumero);
    // The due-date factor restarted at 1000 on 22 February 2025; 10 March is 16 days later, hence
    // 1016.
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(Currency::FromDouble(150.50));
    teste::PagadorTeste(t.Sacado);
    return t;
  }

  // GoogleTest builds a new fixture for each test, so titles, layout and agreement changed in one
  // test do not reach another.
  TMotorBoleto boletos;
};

// One row per case: the agreement and wallet to set, then the length of the stored number, the
// number as printed, the 44-digit barcode and the 47-digit typed line. A null barcode means the
// slip must be refused, and the typed line is then not read.
struct SlipAmazonia {
  const char* convenio;
  const char* carteira;
  std::size_t tamanho;
  const char* impresso;
  const char* barras;
  const char* linha;
};

// Number 123: a four-digit agreement prints its digit; a six-digit one stores ten digits and prints none;
// wallet 001 carries the due date instead.
constexpr SlipAmazonia kSlipsAmazonia[] = {
    {"1234", "005", 16, "0000000000000123.0", "00393101600000150501234123400000000000001238",
     "00391234192340000000800000012385310160000015050"},
    {"123456", "005", 10, "0000000123", nullptr, nullptr},
    {"1234", "001", 20, "00000000000000000123", "00392101600000150501234000012310032500000000",
     "00391234010001231003325000000007210160000015050"},
};

TEST_F(AmazoniaTest, NumberBarcodeAndLinePerWalletAndAgreement) {
  for (const SlipAmazonia& s : kSlipsAmazonia) {
    SCOPED_TRACE(std::string(s.convenio) + "/" + s.carteira);
    // Set before the title is made, because the agreement decides how many digits the number gets.
    boletos.Cedente().Convenio = s.convenio;
    TTitulo& t = Titulo(s.carteira, "123");
    EXPECT_EQ(t.NossoNumero().size(), s.tamanho);
    EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(t), s.impresso);
    // The free field gives the agreement four digits: a six-digit one has no slip of this layout, where its
    // first four would name another beneficiary.
    if (!s.barras) {
      EXPECT_EQ(Erro([&] { boletos.Banco().MontarCodigoBarras(t); }),
                "Convênio não cabe em 4 dígitos no título NF-123: 123456");
      continue;
    }
    // For 1234/005 the barcode reads 003, 9, check digit 3, factor 1016, value 0000015050, then
    // the free field: agency 1234, agreement 1234, the number in 16 digits and a closing 8. For
    // wallet 001 the free field holds 0000123 followed by the due date as 100325.
    const std::string barras = boletos.Banco().MontarCodigoBarras(t);
    EXPECT_EQ(barras, s.barras);
    // The line is formatted for print, so its punctuation is dropped before the digits are
    // compared.
    EXPECT_EQ(qv::text::SoDigitos(boletos.Banco().MontarLinhaDigitavel(barras, &t)), s.linha);
  }
  EXPECT_EQ(boletos.Banco().MontarCampoCodigoCedente(*boletos.ListadeBoletos().front()), "123-4 / 12345-6");
  // Without an agreement the title cannot even be made: the error comes out of the helper, before
  // a barcode is asked for.
  boletos.Cedente().Convenio.clear();
  EXPECT_EQ(Erro([&] { Titulo("005", "1"); }), "Banco da Amazônia requer que o número do convênio seja informado.");
}

// The digit is 11 minus the remainder: remainder 5 gives 6, remainder 1 gives 10, which is written
// X, and remainder 0 gives 0 instead of 11.
TEST_F(AmazoniaTest, DigitOfTheWeightStringPrintsXForRemainderOne) {
  struct Caso {
    const char* nossoNumero;
    const char* resto;
    const char* digito;
  };
  for (const Caso& c : {Caso{"500123", "1", "X"}, Caso{"1400123", "0", "0"}, Caso{"300123", "5", "6"}}) {
    TTitulo& t = Titulo("005", c.nossoNumero);
    EXPECT_EQ(TBancoAmazonia::Modulo11NossoNumero(t.NossoNumero()), c.resto) << c.nossoNumero;
    EXPECT_EQ(boletos.Banco().CalcularDigitoVerificador(t), c.digito) << c.nossoNumero;
  }
}

TEST_F(AmazoniaTest, RemittanceFileNameCountsItsExtension) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("amz-" + std::to_string(::getpid()));
  // A .001 left behind by an interrupted run would push the first name on to .002, so the
  // directory starts empty. The process id in its name keeps parallel runs apart.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  boletos.DirArqRemessa = dir.string();
  boletos.DataArquivo = Date(2024, 3, 5);
  boletos.Cedente().CodigoCedente = "123";
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  const std::string primeiro = boletos.Banco().CalcularNomeArquivoRemessa();
  EXPECT_EQ(primeiro, (dir / "VAN_AMZ202403050000000123_CNAB240REM.001").string());
  // The temporary stream closes at the end of the statement, so .001 is on disk when the next name
  // is worked out and the counter moves to .002.
  std::ofstream(primeiro) << "x";
  EXPECT_EQ(boletos.Banco().CalcularNomeArquivoRemessa(), (dir / "VAN_AMZ202403050000000123_CNAB240REM.002").string());
  std::filesystem::remove_all(dir);
}

TEST_F(AmazoniaTest, Cnab240GoldenAndNoCnab400) {
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  TTitulo& a = Titulo("005", "123");
  a.Sacado.NomeSacado = "JOSÉ";
  a.ValorMoraJuros = 0.33;
  a.DataMoraJuros = Date(2024, 5, 11);
  // Banco da Amazônia's CNAB 240 (file layout 090) codes every fine "2" in segment R, also one of a fixed amount.
  a.PercentualMulta = 2;
  a.MultaValorFixo = true;
  // Three days after the due date, which the segment P check below expects as 2 03, followed by 2
  // 000 for a title with no write-off date.
  a.SetDataProtesto(Date(2025, 3, 13));
  a.EspecieDoc = "DM";
  TTitulo& b = Titulo("005", "124");
  // Ten days after the due date gives 1 10, and the write-off thirty days after it gives 1 030,
  // together 1101030.
  b.SetDataProtesto(Date(2025, 3, 20));
  b.DataBaixa = b.Vencimento().AddDias(30);
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  std::string bytes = saida.str();
  // Columns 152-157 of the file header hold the time of generation, which differs from run to run.
  // Six characters replace six, so the later offsets stay put.
  bytes.replace(151, 6, "000000");
  EXPECT_EQ(bytes, LeArquivo("amazonia-240.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // File header, batch header, segments P, Q and R for two titles, batch trailer and file trailer:
  // 1 + 1 + 6 + 1 + 1. The batch trailer counts 8, since it leaves out the two file records.
  ASSERT_EQ(r.size(), 10u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(r[i + 2].substr(8, 6), "0000" + std::to_string(i + 1) + "PQRPQR"[i]);
  EXPECT_EQ(r[8].substr(17, 6), "000008");
  EXPECT_EQ(r[9].substr(23, 12), "000010      ");
  EXPECT_EQ(r[0].substr(163, 3), "090");
  EXPECT_EQ(r[0].substr(191, 16), "REMESSA-PRODUCAO");
  // The number loses its leading zeros before its digit; the payer right-aligned without accents.
  EXPECT_EQ(r[2].substr(37, 21), "1230                5");
  EXPECT_EQ(r[2].substr(106, 2), "02");
  EXPECT_EQ(r[2].substr(220, 7), "2032000");
  EXPECT_EQ(r[5].substr(220, 7), "1101030");
  EXPECT_EQ(r[3].substr(33, 40), std::string(36, ' ') + "JOSE");
  // Fine code 2, then the date 11052024, which is the interest date set above, then 2,00 in
  // fifteen digits with two decimals.
  EXPECT_EQ(r[4].substr(65, 24), "211052024000000000000200");

  EXPECT_EQ(r[7].substr(65, 24), std::string(24, '0'));  // no fine

  boletos.LayoutRemessa = TLayoutRemessa::c400;
  EXPECT_EQ(Erro([&] { boletos.GerarRemessaStream(1, saida); }), "CNAB 400 não implementado.");
}

// Wallet 001 numbers its titles in twenty digits; a bank set to numbers of twenty digits says "000003" at 30-35
// of its file trailer.
TEST_F(AmazoniaTest, Cnab240GoldenOfTwentyDigitNumbers) {
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  Titulo("001", "123");
  EXPECT_EQ(Titulo("001", "124").NossoNumero(), "00000000000000000124");
  // Must come before the file is written: in the test above, without this call, the same trailer
  // columns are blank.
  boletos.Banco().SetTamanhoMaximoNossoNum(20);
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  std::string bytes = saida.str();
  bytes.replace(151, 6, "000000");
  EXPECT_EQ(bytes, LeArquivo("amazonia-240-20.rem"));
  const std::vector<std::string> r = Registros(bytes);
  ASSERT_EQ(r.size(), 10u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  EXPECT_EQ(r[9].substr(0, 35), "00399999         000001000010000003");
  EXPECT_EQ(r[9].substr(35), std::string(205, ' '));
}

TEST_F(AmazoniaTest, Cnab240ReturnWithBancoDoBrasilReasons) {
  teste::TLinhaRetorno h(240);
  // Columns are one-based and inclusive, as in the bank's layout, while the substr calls in this
  // file count from zero.
  h.Coloca(1, 3, "003").Coloca(8, 8, "0").Coloca(18, 18, "1").Coloca(19, 32, "11222333000181")
      .Coloca(33, 52, "00000000000000001234").Coloca(143, 143, "2").Coloca(144, 151, "11032025").Numero(158, 163, 5);
  const auto segmento = [](const char* letra, const char* ocorrencia) {
    teste::TLinhaRetorno l(240);
    l.Coloca(1, 3, "003").Coloca(8, 8, "3").Coloca(14, 14, letra).Coloca(16, 17, ocorrencia);
    return l;
  };
  teste::TLinhaRetorno t = segmento("T", "02");
  // Column 58 carries the wallet as the single digit 5, read back as 005. The four characters at
  // 214-217 are cut in pairs, so A111 gives the reasons A1 and 11; A1 is not a number and is
  // described as 00.
  t.Coloca(38, 57, "0000000000000123").Coloca(58, 58, "5").Coloca(59, 73, "NF-123").Coloca(74, 81, "10032025")
      .Numero(82, 96, 15050).Coloca(214, 217, "A111");
  teste::TLinhaRetorno u = segmento("U", "02");
  u.Numero(78, 92, 15050).Numero(93, 107, 99).Coloca(146, 153, "12032025");
  teste::TLinhaRetorno fim(240);
  fim.Coloca(1, 3, "003").Coloca(8, 8, "9");
  const std::string arquivo =
      teste::RetornoInteiro(h.Linha() + "\r\n" + t.Linha() + "\r\n" + u.Linha() + "\r\n" + fim.Linha() + "\r\n");
  // Ties the stored file to the columns spelled out above, so a change to either one shows here.
  EXPECT_EQ(arquivo, LeArquivo("amazonia-240.ret"));
  boletos.LerRetorno(arquivo);
  // The person type follows column 18 of the header, where 1 means a natural person, even though
  // the number beside it has the fourteen digits of a company.
  EXPECT_EQ(boletos.Cedente().TipoInscricao, TPessoaBoleto::pFisica);
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 1u);
  const TTitulo& titulo = *lista[0];
  EXPECT_EQ(titulo.OcorrenciaOriginal.Descricao(), "02 – Entrada confirmada");
  EXPECT_EQ(titulo.Carteira(), "005");
  EXPECT_EQ(titulo.NossoNumero(), "0000000000000123");
  EXPECT_EQ(titulo.MotivoRejeicaoComando, (std::vector<std::string>{"A1", "11"}));
  EXPECT_EQ(titulo.DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"00-Por meio magnético", "11-Por via convencional"}));
  EXPECT_EQ(titulo.ValorPago, Currency::FromDouble(150.50));
  EXPECT_EQ(titulo.ValorRecebido, Currency::FromDouble(0.99));
  EXPECT_EQ(titulo.DataCredito, Date(2025, 3, 12));
  EXPECT_EQ(boletos.Banco().TamanhoMaximoNossoNum(), 10);

  // The beneficiary's own number no longer matches the header's, so the same file that was just
  // read is now refused.
  boletos.Cedente().SetCNPJCPF("12345678909");
  EXPECT_EQ(Erro([&] { boletos.LerRetorno(arquivo); }), "CNPJ\\CPF do arquivo inválido");
}

TEST_F(AmazoniaTest, Cnab240RoundTripToSettled) {
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  for (const char* n : {"123", "124"}) Titulo("005", n);
  std::ostringstream remessa;
  boletos.GerarRemessaStream(1, remessa);
  const std::string retorno =
      teste::RetornoDaRemessa240(remessa.str(), teste::MapaAmazonia240(), "06", Date(2025, 3, 12));
  // A second engine with an empty list, so whatever it holds after reading came from the return
  // and not from the titles that were sent.
  TMotorBoleto banco;
  teste::BeneficiarioTeste(banco);
  banco.Banco().SetTipoCobranca(TTipoCobranca::cobBancoDaAmazonia);
  banco.Cedente().Convenio = "1234";
  banco.LerRetorno(retorno);
  EXPECT_EQ(banco.DataArquivo, Date(2025, 3, 12));
  // The sent number loses its first zero to make room for the digit: 0000000000000123 with digit 0
  // comes back as 0000000000001230, still sixteen long.
  teste::ConfereLiquidados(banco, boletos, Date(2025, 3, 12),
                           [&](const TTitulo& t, const TTitulo& enviado, std::size_t) {
                             // The bank names the title by the number followed by its digit, as the remittance wrote it.
                             EXPECT_EQ(t.NossoNumero(), enviado.NossoNumero().substr(1) + boletos.Banco().CalcularDigitoVerificador(enviado));
                             EXPECT_EQ(t.Carteira(), enviado.Carteira());
                             // Fixed-width columns come back padded with blanks, so the text is
                             // trimmed before it is compared.
                             EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.SeuNumero);
                             EXPECT_EQ(qv::text::Apara(t.NumeroDocumento), enviado.NumeroDocumento);
                           });
}

TEST_F(AmazoniaTest, Cnab400ReturnAndTables) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 9, "02RETORNO").Coloca(27, 30, "0123").Coloca(32, 39, "00012345").Coloca(77, 79, "003")
      .Coloca(95, 100, "110325").Numero(101, 107, 4);
  teste::TLinhaRetorno pago(400);
  pago.Coloca(1, 1, "1").Coloca(63, 73, " 0000000124").Coloca(81, 82, "00").Coloca(107, 108, "05").Coloca(109, 110, "07")
      .Coloca(147, 152, "100325").Numero(153, 165, 15050).Numero(254, 266, 15050);
  teste::TLinhaRetorno recusado(400);
  recusado.Coloca(1, 1, "1").Coloca(63, 73, " 0000000125").Coloca(81, 82, "67").Coloca(107, 108, "05")
      .Coloca(109, 110, "03");
  teste::TLinhaRetorno fim(400);
  fim.Coloca(1, 1, "9");
  // A six-digit agreement makes the numbers ten digits long, which is the width expected of the
  // titles read below.
  boletos.Cedente().Convenio = "123456";
  boletos.LerRetorno(teste::RetornoInteiro(h.Linha() + "\r\n" + pago.Linha() + "\r\n" + recusado.Linha() + "\r\n" +
                                           fim.Linha() + "\r\n"));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0]->OcorrenciaOriginal.Descricao(), "07-Liquidação por Conta");
  EXPECT_EQ(lista[0]->NossoNumero(), "0000000124");
  EXPECT_EQ(lista[1]->OcorrenciaOriginal.Descricao(), "03-Comando recusado");
  EXPECT_EQ(lista[1]->MotivoRejeicaoComando, std::vector<std::string>{"67"});
  // The reason code is kept even when the reader finds no text for it; an empty description takes
  // its place, so the two lists stay paired.
  EXPECT_EQ(lista[1]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{""});

  TBancoBoleto& b = boletos.Banco();
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoComandoRecusado, 67), "67-Título/carne rejeitado");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaSolicitada, 15), "15-Protestado");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 9), "09-Liquidação em cartório");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, 4), "04-Tarifa de Protesto");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoTipoCobrancaAlterado, 52),
            "52-Reembolso de título vendor ou descontado");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 1), "");
  EXPECT_EQ(b.CodOcorrenciaToTipo(97), T::toRetornoDespesasSustacaoProtesto);
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoDespesasSustacaoProtesto), "97");
  // The two lookups are not inverses here: code 1 falls into the catch-all type, and that type is
  // written back as 02.
  EXPECT_EQ(b.CodOcorrenciaToTipo(1), T::toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoOutrasOcorrencias), "02");
  // The reason tables depend on the layout in force at the time of the call: reason 15 of a
  // write-off reads Protestado above and Título Excluído once the layout is CNAB 240.
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaSolicitada, 15), "15-Título Excluído");
}

}  // namespace
