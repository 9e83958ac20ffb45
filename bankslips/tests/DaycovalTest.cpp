/*
 * Checks Daycoval through a billing engine: digit and barcode, the CNAB 400 remittance with its
 * message and invoice records, the remittance file name, and returns. The fixture sets up the
 * beneficiary by hand and its helper adds ready titles to the engine's list. Remittances are read
 * in two ways, as lines for the field checks and as a stream for the golden bytes. The batch
 * layout version is a setting of the bank that moves fields inside the detail, so its checks come
 * after those of the default version.
 */
#include "bankslips/bancos/BancoDaycoval.h"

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

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;
using T = TTipoOcorrencia;

class DaycovalTest : public ::testing::Test {
 protected:
  DaycovalTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobDaycoval);
    TCedente& c = boletos.Cedente();
    c.Nome = "Empresa Teste Ltda";
    c.TipoInscricao = TPessoaBoleto::pJuridica;
    c.SetCNPJCPF("11222333000181");
    c.SetAgencia("0001");
    c.AgenciaDigito = "9";
    c.SetConta("1234567");
    c.ContaDigito = "8";
    // Returns are checked against this code at header columns 27 to 46, so an engine that reads
    // them has to hold the same one.
    c.CodigoCedente = "CED123";
    // Fills seven digits of the barcode's free field and has to be that long.
    c.Operacao = "7654321";
  }
  // The default number has all ten digits, which shows below how the remittance cuts it.
  TTitulo& Titulo(std::string_view carteira = "121", std::string_view nossoNumero = "1234567890") {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira(carteira);
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = "NF-1";
    t.SeuNumero = "SEU-1";
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(Currency::FromInt(100));
    teste::PagadorTeste(t.Sacado);
    return t;
  }
  TMotorBoleto boletos;
};

TEST_F(DaycovalTest, DigitBarcodeAndPrintedFields) {
  TTitulo& t = Titulo("116", "123");
  TBancoClass& b = boletos.Banco().BancoClass();
  EXPECT_EQ(b.DefineComposicaoNossoNumero(t), "1160000000123");
  t.SetCarteira("109");
  // Wallet 109 puts the agency in front of wallet and number, while 116 above goes without it. The
  // number is padded to ten digits in both.
  EXPECT_EQ(b.DefineComposicaoNossoNumero(t), "00011090000000123");
  const std::string digito = boletos.Banco().CalcularDigitoVerificador(t);
  EXPECT_EQ(digito, CalculaDigito("00011090000000123", TFamiliaDigito::F));
  EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(t), "109/0000000123-" + digito);
  EXPECT_EQ(b.MontarCampoCodigoCedente(t), "0001-9/1234567-8");
  const std::string barras = boletos.Banco().MontarCodigoBarras(t);
  // 4 of agency, 3 of wallet, 7 of operation, 10 of number and 1 digit make the 25 of the free
  // field.
  EXPECT_EQ(barras.substr(19), "00011097654321" "0000000123" + digito);
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(boletos.Banco().MontarLinhaDigitavel(barras, &t)), barras);
  // A short operation is not padded: the free field would come to 21 digits instead of 25, and
  // building the barcode fails.
  boletos.Cedente().Operacao = "123";
  EXPECT_NE(teste::Erro([&] { boletos.Banco().MontarCodigoBarras(t); }).find("código de barras inválido"),
            std::string::npos);
}

TEST_F(DaycovalTest, DetailMessagesAndNFeRecordsByThrees) {
  TTitulo& t = Titulo();
  t.Mensagem = {"um", "dois", "tres", "quatro", "cinco", "seis"};
  // Seven notes at three to a record need three records, the last holding a single note. Its key
  // is kept short to show the padding.
  for (int i = 1; i <= 7; ++i) {
    TDadosNFeBoleto& n = t.CriarNFeNaLista();
    n.NumNFe = std::to_string(i);
    n.ValorNFe = Currency::FromInt(i);
    n.EmissaoNFe = Date(2025, 2, i);
    n.ChaveNFe = i == 7 ? "123" : std::string(44, static_cast<char>('0' + i));
  }
  // Lower case on purpose; the species is still found and written as 01.
  t.EspecieDoc = "dm";
  const std::vector<std::string> r = boletos.GerarLinhasRemessa(1);
  std::ostringstream arquivo;
  boletos.GerarRemessaStream(1, arquivo);
  // The header carries the day it is written.
  std::string bytes = arquivo.str();
  // The length test comes first because replace throws when its position lies beyond the end, and
  // a short output should fail in the comparison below.
  if (bytes.size() > 102) bytes.replace(94, 6, "000000");
  EXPECT_EQ(bytes, teste::LeArquivo("daycoval-400.rem"));
  // Header, detail, message, three NF-e records, trailer.
  ASSERT_EQ(r.size(), 7u);
  for (std::size_t i = 0; i < r.size(); ++i) {
    // These lines are UTF-8, where an accented letter takes more than one byte, so the width of
    // 400 holds only after conversion to Windows-1252.
    EXPECT_EQ(qv::text::Utf8ParaWindows1252(r[i]).size(), 400u) << i;
    EXPECT_EQ(r[i].substr(r[i].size() - 6), "00000" + std::to_string(i + 1)) << i;
  }
  // Only the last eight digits of 1234567890 fit the field, so the leading 12 is lost.
  EXPECT_EQ(r[1].substr(62, 21), "34567890" + std::string(13, ' '));
  EXPECT_EQ(r[1].substr(107, 3), "601");
  EXPECT_EQ(r[1].substr(147, 2), "01");
  EXPECT_EQ(r[2].substr(0, 5), "20UM ");
  EXPECT_EQ(r[2].substr(209, 6), "QUATRO");
  // Four messages of 69 columns each end at column 278. The fifth and sixth find no room, and the
  // rest stays blank up to the sequence number.
  EXPECT_EQ(r[2].substr(278, 116), std::string(116, ' '));
  // A note takes 80 columns: number 15, value 13, date 8 and key 44. The next ones therefore start
  // at columns 82 and 162.
  EXPECT_EQ(r[3].substr(0, 29), "41              0000000000100");
  EXPECT_EQ(r[3].substr(81, 1), "2");
  EXPECT_EQ(r[3].substr(161, 1), "3");
  EXPECT_EQ(r[5].substr(1, 1), "7");
  // The short key is filled with zeros on the left to 44 digits, and the two unused places after
  // it stay blank.
  EXPECT_EQ(r[5].substr(37, 44), std::string(41, '0') + "123");
  EXPECT_EQ(r[5].substr(81, 160), std::string(160, ' '));

  boletos.Banco().SetLayoutVersaoLote(4);
  t.NumeroDocumento.clear();
  t.EspecieDoc = "NP";
  const std::vector<std::string> v4 = boletos.GerarLinhasRemessa(1);
  // Version 4 carries the number at columns 71 to 83, zero-padded to thirteen, instead of at 63.
  EXPECT_EQ(v4[1].substr(70, 13), "00000" "34567890");
  EXPECT_EQ(v4[1].substr(107, 1), "4");
  // With the document number cleared above, the title's SeuNumero takes its place.
  EXPECT_EQ(v4[1].substr(110, 10), "SEU-1     ");
  EXPECT_EQ(v4[1].substr(147, 2), "NP");
  boletos.Banco().SetLayoutVersaoLote(3);
  EXPECT_EQ(boletos.GerarLinhasRemessa(1)[1].substr(107, 1), "3");
}

TEST_F(DaycovalTest, FileNameTakesTheNextCounter) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qv-daycoval-remessas";
  // Clears what an interrupted run may have left, since any extra file would shift the counter.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  boletos.DirArqRemessa = dir.string();
  const std::string dia = Date::Hoje().Formata("ddmm");
  // The temporary stream closes at the end of the statement, so the file exists before the name is
  // worked out. With counters 1 and 2 taken for today, 3 is next.
  std::ofstream(dir / ("2HQ" + dia + "1.txt")) << "x";
  std::ofstream(dir / ("2HQ" + dia + "2.txt")) << "x";
  EXPECT_EQ(boletos.Banco().BancoClass().CalcularNomeArquivoRemessa(), (dir / ("2HQ" + dia + "3.txt")).string());
  std::filesystem::remove_all(dir);
}

TEST_F(DaycovalTest, ReturnWithReasons) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 19, "02RETORNO01COBRANCA").Coloca(27, 46, "CED123").Coloca(47, 76, "EMPRESA TESTE LTDA")
      .Coloca(77, 79, "707").Coloca(95, 100, "110325").Coloca(109, 113, "00009");
  // Builds a detail from an occurrence and up to four reasons of two characters. Column 108 comes
  // first in the joined text, then the occurrence at 109 and the date at 111.
  const auto detalhe = [](std::string_view ocorrencia, std::string_view motivos) {
    teste::TLinhaRetorno d(400);
    d.Coloca(1, 17, "10211222333000181").Coloca(38, 62, "SEU-1").Coloca(63, 70, "34567890").Coloca(83, 85, "121")
        .Coloca(108, 116, std::string("1") + std::string(ocorrencia) + "110325").Coloca(117, 126, "NF-1")
        .Coloca(147, 152, "100325").Numero(153, 165, 10000).Numero(254, 266, 10000).Coloca(378, 385, motivos);
    return d.Linha();
  };
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9");
  const std::string arquivo =
      teste::RetornoInteiro(h.Linha() + "\r\n" + detalhe("06", "") + "\r\n" + detalhe("03", "1500AB") + "\r\n" +
                            detalhe("16", "77") + "\r\n" + t.Linha() + "\r\n");
  EXPECT_EQ(arquivo, teste::LeArquivo("daycoval-400.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.NumeroArquivo, 9);
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 3u);
  EXPECT_EQ(lista[0]->OcorrenciaOriginal.Descricao(), "06 Liquidação Normal");
  // The file brings eight digits and the title pads them to ten, so the 12 cut off in a remittance
  // does not come back.
  EXPECT_EQ(lista[0]->NossoNumero(), "0034567890");
  EXPECT_EQ(lista[0]->ValorRecebido, Currency::FromInt(100));
  EXPECT_EQ(lista[0]->CaracTitulo, TCaracTitulo::tcSimples);
  // "1500AB" splits into 15, 00 and AB; the 00 between them gives no reason. A code outside the
  // table, such as 77 below, still gets a general text.
  EXPECT_EQ(lista[1]->DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"15-37", "AB-Nossa Carteira inválida"}));
  EXPECT_EQ(lista[2]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"77-Motivo desconhecido"});
  EXPECT_EQ(boletos.Banco().BancoClass().TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias),
            "02 Entrada Confirmada");

  boletos.Cedente().CodigoCedente = "OUTRO";
  EXPECT_EQ(teste::Erro([&] {
              boletos.LerRetorno(teste::RetornoInteiro(h.Linha() + "\r\n" + detalhe("06", "") + "\r\n" + t.Linha()));
            }),
            "Código da Empresa do arquivo inválido.");
}

TEST_F(DaycovalTest, RoundTripToSettled) {
  // Numbers of eight digits: the detail carries no more.
  Titulo("121", "12345678");
  Titulo("121", "87654321").SetValorDocumento(Currency::FromRaw(502500));
  std::ostringstream remessa;
  boletos.GerarRemessaStream(1, remessa);
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobDaycoval);
  // The code alone is enough for the reading engine; the rest of the beneficiary is left unset.
  lidos.Cedente().CodigoCedente = "CED123";
  lidos.LerRetorno(teste::RetornoDaRemessa400(remessa.str(), teste::MapaDaycoval400(), "06", Date(2025, 3, 12)));
  // The return dates the credit at 296-301, as the bank's CNAB 400 return layout places it.
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12), [&](const TTitulo& t, const TTitulo& enviado, std::size_t) {
    EXPECT_EQ(t.NossoNumero(), enviado.NossoNumero());
    EXPECT_EQ(t.Carteira(), enviado.Carteira());
    EXPECT_EQ(t.CaracTitulo, TCaracTitulo::tcSimples);
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "06 Liquidação Normal");
    EXPECT_EQ(t.DataOcorrencia, Date(2025, 3, 12));
    // Return fields come padded to their column width, hence the trim.
    EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.SeuNumero);
    EXPECT_EQ(qv::text::Apara(t.NumeroDocumento), enviado.NumeroDocumento);
    EXPECT_TRUE(t.MotivoRejeicaoComando.empty());
  });
}

}  // namespace
