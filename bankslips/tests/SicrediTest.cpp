/*
 * Exercises the Sicredi bank class through the billing engine: titles go out as CNAB 400 or CNAB
 * 240 remittances, and returns in both layouts are read back into titles. The fixture builds one
 * beneficiary with fixed dates, the tests add titles to the engine's list, and the bank reference
 * works on that same engine, so a change to the beneficiary or the layout takes effect on the next
 * call. Golden files pin whole outputs byte for byte, while the substring checks beside them show
 * which field moved. Substring offsets count from 0, whereas the return builders use the layout's
 * columns, counted from 1.
 */
#include "bankslips/bancos/BancoSicredi.h"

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

#include <filesystem>
#include <fstream>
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

// The cooperative 0100, post 02, code 12345 of the bank's worked example.
class SicrediTest : public ::testing::Test {
 protected:
  // The file date is fixed because it is written into the header (20250310 in the CNAB 400 file),
  // and the golden comparison would otherwise change from day to day. Modalidade "1" is the charge
  // kind that leads the barcode's free field; tests that need kind 3 overwrite it.
  SicrediTest() {
    banco.SetTipoCobranca(TTipoCobranca::cobSicred);
    teste::BeneficiarioSicredi(boletos);
    boletos.Cedente().Modalidade = "1";
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  // Adds a title to the engine's list and returns a reference to it, so changes made by the caller
  // reach the next remittance. The document date lies in 2024 and the due date in 2025 on purpose:
  // the 24 that leads the bank's number can then only come from the document date.
  TTitulo& Titulo(std::string_view nossoNumero, std::string_view documento, Currency valor) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("1");
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = std::string(documento);
    t.SeuNumero = "S-" + std::string(documento);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2024, 12, 20);
    t.SetValorDocumento(valor);
    teste::PagadorTeste(t.Sacado);
    // The accent matters: the remittance checks expect SAO PAULO, so they also cover the removal
    // of accents and the change to upper case.
    t.Sacado.Cidade = "São Paulo";
    t.Sacado.UF = "SP";
    return t;
  }

  // A registration with fine, protest 3 days after the due date, a message, an informative line, a guarantor
  // and a second discount; a write-off with a message.
  void DoisTitulos() {
    TTitulo& a = Titulo("123", "NF-1001", Currency::FromInt(100));
    a.PercentualMulta = 2;
    a.ValorMoraJuros = 0.33;
    // Three days after the due date of 10 March. CNAB 400 writes it as 0603 (instruction 06, 03
    // days) and CNAB 240 as 103.
    a.SetDataProtesto(Date(2025, 3, 13));
    a.Mensagem = {"Não receber após o vencimento"};
    a.Informativo = {"Referente a março"};
    a.ValorDesconto2 = Currency::FromInt(2);
    a.DataDesconto2 = Date(2025, 3, 1);
    TSacadoAvalista& g = a.Sacado.SacadoAvalista;
    g.NomeAvalista = "Maria Souza";
    g.Pessoa = TPessoaBoleto::pJuridica;
    g.CNPJCPF = "11.222.333/0001-81";
    g.Logradouro = "Av Paulista";
    g.Numero = "1000";
    g.CEP = "01310-100";
    g.Cidade = "São Paulo";
    g.UF = "SP";
    // Raw currency counts ten-thousandths, so 502500 is 50.25.
    TTitulo& b = Titulo("124", "NF-1002", Currency::FromRaw(502500));
    b.OcorrenciaOriginal.Tipo = T::toRemessaBaixar;
    // This message must produce no record: in the CNAB 400 file the write-off's detail is followed
    // directly by the trailer.
    b.Mensagem = {"não vai"};
  }

  // Generates remittance number 1 in the current layout and splits it into records. An exception
  // from the generator passes through, which the refusal checks rely on, and the titles stay in
  // the list, so a test can change one and call this again.
  std::vector<std::string> Remessa() {
    std::ostringstream saida;
    boletos.GerarRemessaStream(1, saida);
    return Registros(saida.str());
  }

  // Declared before the reference below, because members are initialised in declaration order and
  // that reference is bound to the bank inside this engine.
  TMotorBoleto boletos;
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(SicrediTest, NossoNumeroFreeFieldAndBarcodeOfTheWorkedExample) {
  TTitulo& t = Titulo("123", "X", Currency::FromInt(100));
  t.DataDocumento = Date(2024, 1, 15);
  // The digit is a modulo 11 over agency 0100, post 02, code 12345, year 24, byte 2 and sequence
  // 00123. With weights 2 to 9 from the right the sum is 147, the remainder 4, and 11 - 4 = 7.
  EXPECT_EQ(banco.CalcularDigitoVerificador(t), "7");
  EXPECT_EQ(banco.BancoClass().Modulo().Documento, "0100021234524200123");
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "24/200123-7");
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "0100.02.12345");
  const std::string barras = banco.MontarCodigoBarras(t);
  // Reads as bank 748, currency 9, check digit 8, due factor 1016, value 0000010000 in cents, then
  // 25 digits of free field. The factor restarted at 1000 on 22 February 2025, and 10 March is 16
  // days later.
  EXPECT_EQ(barras, "74898101600000100001124200123701000212345100");
  // The free field: charge kind 1, wallet 1, the bank's number with its digit 242001237, agency
  // 0100, post 02, code 12345 and the closing 100.
  EXPECT_EQ(barras.substr(19), "1124200123701000212345100");
  // Converting the typed line back must give the same barcode, which checks the rearranged blocks
  // without spelling out the line.
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  EXPECT_EQ(banco.LocalPagamento(), "Pagável preferencialmente nas cooperativas de crédito do Sicredi");

  // A bank-issued title takes year and byte from its generation code; until the bank numbers it, no barcode.
  boletos.Cedente().ResponEmissao = TResponEmissao::tbBancoEmite;
  // Year 25 and byte 2. The document date is still in 2024, so the 25 expected below shows that
  // the generation code takes precedence; the check digit is left out of that comparison.
  t.SetCodigoGeracao("252");
  EXPECT_EQ(banco.MontarCampoNossoNumero(t).substr(0, 9), "25/200123");
  t.SetNossoNumero("");
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "");
  EXPECT_EQ(teste::Erro([&] { banco.MontarCodigoBarras(t); }),
            "Título X sem nosso número: o Sicredi ainda não numerou o título que emite");
  // Charge kind 3 leads the free field.
  boletos.Cedente().ResponEmissao = TResponEmissao::tbCliEmite;
  // The number was emptied above and has to be restored before a free field can be built.
  t.SetNossoNumero("123");
  boletos.Cedente().Modalidade = " 3 ";
  // The spaces around the 3 must not reach the free field, which starts with kind 3 and wallet 1.
  // Casting to a reference throws std::bad_cast if the engine holds another bank's class, instead
  // of giving a null pointer.
  EXPECT_EQ(dynamic_cast<DAZUvEvariZidarar&>(banco.BancoClass()).CampoLivre(t).substr(0, 2), "31");
}

TEST_F(SicrediTest, RemittanceNamesTenADay) {
  // The name has eight characters: the code zero-filled to five, one character for the month and
  // two digits for the day. October is O and December D, since two digits would not fit; March is
  // simply 3.
  EXPECT_EQ(DAZUvEvariZidarar::NomeArquivoDoDia("123", Date(2025, 10, 5)), "00123O05");
  EXPECT_EQ(DAZUvEvariZidarar::NomeArquivoDoDia("12345", Date(2025, 12, 31)), "12345D31");
  EXPECT_EQ(DAZUvEvariZidarar::NomeArquivoDoDia("7", Date(2025, 3, 1)), "000073" "01");
  // The process id keeps test processes that run at the same time out of each other's folder,
  // where a stray file would shift the expected extension.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("sicredi-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  boletos.DirArqRemessa = dir.string();
  // The name follows today's date and not the fixture's DataArquivo, so the expected base is
  // computed from today as well.
  const std::string base = DAZUvEvariZidarar::NomeArquivoDoDia("12345", Date::Hoje());
  EXPECT_EQ(banco.CalcularNomeArquivoRemessa(), (dir / (base + ".crm")).string());
  // Takes the first nine names of the day. Each temporary stream closes at the end of its
  // statement, so the files are on disk before the next name is asked for.
  for (const char* extensao : {".crm", ".rm2", ".rm3", ".rm4", ".rm5", ".rm6", ".rm7", ".rm8", ".rm9"}) {
    std::ofstream(dir / (base + extensao)) << "x";
  }
  // The tenth name ends in 0, keeping the extension at three characters. Once that file exists
  // too, the next request must throw rather than reuse a name.
  EXPECT_EQ(banco.CalcularNomeArquivoRemessa(), (dir / (base + ".rm0")).string());
  std::ofstream(dir / (base + ".rm0")) << "x";
  EXPECT_EQ(teste::Erro([&] { banco.CalcularNomeArquivoRemessa(); }),
            "Número máximo de 10 arquivos de remessa alcançado");
  std::filesystem::remove_all(dir);
}

TEST_F(SicrediTest, GoldenCnab400Remittance) {
  DoisTitulos();
  boletos.NomeArqRemessa = "12345310.crm";
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  const std::string bytes = saida.str();
  EXPECT_EQ(bytes, LeArquivo("sicredi-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // Header; detail, messages, informative, guarantor, second discount; the write-off's detail alone; trailer.
  ASSERT_EQ(r.size(), 8u);
  // The expected start of each record, in file order. The informative record needs two characters,
  // 5E, and the rfind call at position 0 below is a starts-with test.
  const char* tipos[] = {"0", "1", "2", "5E", "6", "7", "1", "9"};
  for (std::size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].size(), 400u) << i;
    EXPECT_EQ(r[i].rfind(tipos[i], 0), 0u) << i;
    // The last six characters number the records from 1 across the whole file. The fixed prefix of
    // five zeros holds only while there are fewer than ten records.
    EXPECT_EQ(r[i].substr(394), "00000" + std::to_string(i + 1)) << i;
  }
  // Beneficiary code 12345 followed directly by the 14 digits of the CNPJ.
  EXPECT_EQ(r[0].substr(26, 19), "1234511222333000181");
  EXPECT_EQ(r[0].substr(94, 8), "20250310");
  EXPECT_EQ(r[1].substr(0, 4), "1AAA");
  EXPECT_EQ(r[1].substr(16, 3), "AAA");               // discount kind and interest code A
  EXPECT_EQ(r[1].substr(47, 9), "242001237");
  EXPECT_EQ(r[1].substr(148, 2), "AN");
  EXPECT_EQ(r[1].substr(156, 4), "0603");             // protest 3 days after the due date
  EXPECT_EQ(r[1].substr(218, 2), "10");               // a person, REG "A"
  // For charge kind 1 the city and state share the 40-character address field. Kind 3 keeps them
  // out of it and writes them near the end of the record, as the next test checks.
  EXPECT_EQ(r[1].substr(274, 40), "RUA DAS FLORES,100,CENTRO,SAO PAULO,SP  ");
  // After generation the same letters stand on the title in the list, not just in the file, so
  // code that goes on using these titles meets them there.
  EXPECT_EQ(boletos.ListadeBoletos()[0]->EspecieDoc, "A");
  EXPECT_EQ(boletos.ListadeBoletos()[0]->CodigoMora(), "A");
  EXPECT_EQ(r[2].substr(21, 29), "NAO RECEBER APOS O VENCIMENTO");
  EXPECT_EQ(r[3].substr(19, 20), "01REFERENTE A MARCO ");
  EXPECT_EQ(r[6].substr(108, 2), "02");
  // Record type 9, then 1, the bank 748 and the beneficiary code.
  EXPECT_EQ(r[7].substr(0, 10), "9174812345");
}

// Covers charge kind 3, which appears in the detail as C where kind 1 gives A, and the limits on
// the days until protest: two days write no instruction, three write 03, and 120 are refused.
TEST_F(SicrediTest, ChargeKindCAndDayCountsThatDoNotFit) {
  boletos.Cedente().Modalidade = "3";
  TTitulo& t = Titulo("1", "A", Currency::FromInt(100));
  // Set so that the blanks expected at offset 156 prove something: with only two days to the
  // protest, even an explicit 06 is not written.
  t.Instrucao1 = "06";
  t.SetDataProtesto(Date(2025, 3, 12));  // two days: no protest instruction
  std::vector<std::string> r = Remessa();
  EXPECT_EQ(r[1].substr(0, 4), "1C A");
  EXPECT_EQ(r[1].substr(56, 22), " B             N      ");
  EXPECT_EQ(r[1].substr(149, 1), " ");
  EXPECT_EQ(r[1].substr(156, 4), "    ");
  EXPECT_EQ(r[1].substr(192, 4), "    ");
  EXPECT_EQ(r[1].substr(196, 22), std::string(22, '0'));
  EXPECT_EQ(r[1].substr(219, 1), " ");
  EXPECT_EQ(r[1].substr(274, 40), "RUA DAS FLORES,100,CENTRO               ");
  EXPECT_EQ(r[1].substr(334, 27), "SAO PAULO                SP");
  // 120 days do not fit the protest's two digits: refused rather than written as 12.
  boletos.Cedente().Modalidade = "1";
  // 8 July is 120 days after 10 March: 21 left in March, 30 in April, 31 in May, 30 in June and 8
  // in July.
  t.SetDataProtesto(Date(2025, 7, 8));
  EXPECT_EQ(teste::Erro([&] { Remessa(); }), "DiasDeProtesto não cabe em 2 dígitos no título A: 120");
}

TEST_F(SicrediTest, GoldenCnab240RemittanceWithAndWithoutPixKey) {
  DoisTitulos();
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  std::string bytes = saida.str();
  // The replacement below covers offsets 151 to 156, so a shorter output must stop the test here.
  ASSERT_GT(bytes.size(), 157u);
  // These six characters are the generation time in the CNAB 240 file header. They differ from run
  // to run, so they are zeroed before the comparison with the golden file.
  bytes.replace(151, 6, "000000");
  EXPECT_EQ(bytes, LeArquivo("sicredi-240.rem"));
  std::vector<std::string> r = Registros(bytes);
  // File header, batch header, segments P, Q and R for each of the two titles, batch trailer and
  // file trailer.
  ASSERT_EQ(r.size(), 10u);
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(r[i + 2].substr(8, 6), "0000" + std::to_string(i + 1) + "PQR"[i % 3]) << i;
  EXPECT_EQ(r[2].substr(37, 20), "24200123700000000000");
  EXPECT_EQ(r[2].substr(220, 3), "103");  // protest 3 days after
  EXPECT_EQ(r[3].substr(73, 40), "RUA DAS FLORES, 100                     ");
  // The batch trailer counts its own batch: two headers and trailers plus six segments make 8. The
  // file trailer counts every record, hence 10.
  EXPECT_EQ(r[8].substr(17, 6), "000008");
  EXPECT_EQ(r[9].substr(23, 6), "000010");

  // A Pix key on the beneficiary adds one segment Y after each title's R. The file grows from 10
  // to 12 records, and the second title's P moves from sequence 4 to 5.
  boletos.Cedente().PIX.Chave = "pix@empresa.com.br";
  boletos.ListadeBoletos()[0]->RetornoWeb.DadosRet.TituloRet.TxId = "txid0001";
  std::ostringstream comPix;
  boletos.GerarRemessaStream(2, comPix);
  r = Registros(comPix.str());
  ASSERT_EQ(r.size(), 12u);
  EXPECT_EQ(r[5].substr(8, 11), "00004Y 0104");
  EXPECT_EQ(r[5].substr(81, 18), "pix@empresa.com.br");  // the key keeps its case
  EXPECT_EQ(r[5].substr(158, 8), "txid0001");
  // Sicredi's CNAB 240 (file layout 081): segment Y-04 (Pix) always carries movement "01", also beside the
  // write-off's P, which carries "02".
  EXPECT_EQ(r[6].substr(8, 9), "00005P 02");
  EXPECT_EQ(r[9].substr(8, 11), "00008Y 0104");
  EXPECT_EQ(r[10].substr(17, 6), "000010");
  EXPECT_EQ(r[11].substr(23, 6), "000012");
}

// A Sicredi CNAB 400 return.
std::string Retorno400(std::string_view codigo, const std::vector<teste::TLinhaRetorno>& detalhes) {
  // Builds header, details and trailer in fixed columns. The code argument lands in columns 27 to
  // 31, which lets a test compare it with the beneficiary's own code.
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 26, "02RETORNO01COBRANCA").Coloca(27, 31, codigo).Coloca(32, 45, "11222333000181")
      .Coloca(77, 94, "748SICREDI").Coloca(95, 102, "20250311").Coloca(111, 117, "0000042").Numero(395, 400, 1);
  std::string s = h.Linha() + "\r\n";
  for (const auto& d : detalhes) s += d.Linha() + "\r\n";
  teste::TLinhaRetorno t(400);
  // The trailer's sequence number counts the header and itself besides the details, so four
  // details give 6.
  t.Coloca(1, 5, "91748").Numero(395, 400, static_cast<long long>(detalhes.size()) + 2);
  return teste::RetornoInteiro(s + t.Linha() + "\r\n");
}

// One paid title whose wallet, occurrence and reasons vary. Amounts are in cents: 10033 received
// is the 10000 due plus 33 of interest. The record mixes two date forms, ddmmyy for the occurrence
// and due dates and yyyymmdd for the credit.
teste::TLinhaRetorno Detalhe400(std::string_view carteira, std::string_view ocorrencia, std::string_view motivos) {
  teste::TLinhaRetorno d(400);
  d.Coloca(1, 1, "1").Coloca(14, 14, carteira).Coloca(48, 56, "242001236").Coloca(109, 110, ocorrencia)
      .Coloca(111, 116, "110325").Coloca(117, 126, "S-NF-1001").Coloca(147, 152, "100325").Numero(153, 165, 10000)
      .Coloca(175, 175, "C").Numero(254, 266, 10033).Numero(267, 279, 33).Coloca(295, 295, "D")
      .Coloca(319, 328, motivos).Coloca(329, 336, "20250312");
  return d;
}

TEST_F(SicrediTest, Cnab400ReturnReasonsAndProtestAnswer) {
  const std::string arquivo =
      teste::RetornoInteiro(Retorno400("12345", {Detalhe400("A", "06", "00000000  "), Detalhe400("A", "19", ""),
                                                 Detalhe400("3", "03", "03"), Detalhe400("A", "03", "03000000")}));
  EXPECT_EQ(arquivo, LeArquivo("sicredi-400.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 4u);
  const TTitulo& pago = *lista[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Descricao(), "06-Liquidação");
  // The field holds 242001236. Dropping the last digit leaves 24200123, which is zero-filled to
  // nine characters.
  EXPECT_EQ(pago.NossoNumero(), "024200123");  // the digit is left out
  EXPECT_EQ(pago.EspecieDoc, "NP");
  EXPECT_EQ(pago.ValorRecebido, Currency::FromRaw(1003300));
  EXPECT_EQ(pago.DataCredito, Date(2025, 3, 12));
  EXPECT_EQ(pago.MotivoRejeicaoComando, std::vector<std::string>{"00"});  // the first group always stands
  EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando, std::vector<std::string>{"00-Ocorrência aceita, liquidação normal"});
  // Occurrence 19 came with no reasons; its answer is the single letter in column 295, here D.
  EXPECT_EQ(lista[1]->MotivoRejeicaoComando, std::vector<std::string>{"D"});
  EXPECT_EQ(lista[1]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"D - Desprezado"});
  EXPECT_EQ(lista[2]->NossoNumero(), "242001236");  // another wallet: the whole number, one reason
  // The record does hold 100325 in the due date columns, but for this wallet the title keeps an
  // empty date.
  EXPECT_EQ(lista[2]->Vencimento(), Date());
  // Reasons are read in pairs: 03000000 gives 03, and the groups of zeros after the first are
  // dropped.
  EXPECT_EQ(lista[3]->MotivoRejeicaoComando, std::vector<std::string>{"03"});
  EXPECT_EQ(lista[3]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"03 - Outros Motivos"});
  // The titles just read hold nine-character numbers, yet the limit must be back at 5, or
  // remittances made later by the same engine would work with the reader's limit.
  EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 5);
  EXPECT_EQ(boletos.Cedente().CNPJCPF(), "11.222.333/0001-81");
  EXPECT_EQ(boletos.Cedente().Agencia(), "");

  boletos.LerNossoNumeroCompleto = true;
  boletos.Cedente().CodigoCedente = "12345";
  boletos.LerRetorno(arquivo);
  // With the full number requested, the digit is kept and no leading zero is needed.
  EXPECT_EQ(boletos.ListadeBoletos()[0]->NossoNumero(), "242001236");
  boletos.Cedente().CodigoCedente = "54321";
  // The file names code 12345, so a beneficiary with 54321 must refuse it. The check after this
  // one makes sure that the number limit is restored even when reading ends in an exception.
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo); }), "Agência\\Conta do arquivo inválido");
  EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 5);
}

TEST_F(SicrediTest, Cnab240ReturnWithPixAndACutFile) {
  teste::TLinhaRetorno h(240);
  h.Coloca(1, 8, "74800000").Coloca(19, 32, "11222333000181").Coloca(33, 37, "12345").Coloca(54, 58, "01002")
      .Coloca(59, 71, "0000000123456").Coloca(73, 102, "EMPRESA TESTE LTDA").Coloca(143, 151, "211032025")
      .Coloca(158, 163, "000042");
  teste::TLinhaRetorno lote(240);
  lote.Coloca(1, 9, "74800011R").Coloca(200, 207, "12032025");
  // Fills what the detail segments share: bank, batch and record type in columns 1 to 8, the
  // sequence in 9 to 13 and the segment letter in 14.
  const auto segmento = [](char s, int n) {
    teste::TLinhaRetorno l(240);
    l.Coloca(1, 8, "74800013").Numero(9, 13, n).Coloca(14, 14, std::string(1, s));
    return l;
  };
  teste::TLinhaRetorno t = segmento('T', 1);
  // The reasons in columns 214 to 223 are 61, a blank pair and 12. The blank pair must be skipped
  // without ending the list.
  t.Coloca(16, 17, "06").Coloca(38, 46, "242001236").Coloca(58, 58, "1").Coloca(59, 73, "NF-1001")
      .Coloca(74, 81, "10032025").Numero(82, 96, 10000).Coloca(106, 130, "S-NF-1001").Coloca(133, 148, "1000012345678909")
      .Coloca(149, 188, "JOAO DA SILVA").Coloca(214, 223, "61  12");
  // Carries the paid amount and the occurrence date but leaves the credit date blank, which
  // exercises the fallback checked below.
  teste::TLinhaRetorno u = segmento('U', 2);
  u.Numero(78, 92, 10000).Coloca(138, 145, "12032025");
  teste::TLinhaRetorno y = segmento('Y', 3);
  y.Coloca(82, 158, "qrpix.sicredi.com.br/qr/v2/cobv/77").Coloca(159, 193, "TXIDSICREDI01");
  teste::TLinhaRetorno trailer(240);
  trailer.Coloca(1, 8, "74899999");
  // Joins the chosen lines in the given order, so that the same records can form both the complete
  // file and the one without segment U.
  const auto arquivo = [&](std::initializer_list<const teste::TLinhaRetorno*> linhas) {
    std::string s;
    for (const auto* l : linhas) s += l->Linha() + "\r\n";
    return teste::RetornoInteiro(s);
  };
  const std::string completo = teste::RetornoInteiro(arquivo({&h, &lote, &t, &u, &y, &trailer}));
  EXPECT_EQ(completo, LeArquivo("sicredi-240.ret"));
  boletos.LerRetorno(completo);
  // Comes from the batch header, columns 200 to 207, not from a title.
  EXPECT_EQ(boletos.DataCreditoLanc, Date(2025, 3, 12));
  ASSERT_EQ(boletos.ListadeBoletos().size(), 1u);
  TTitulo& pago = *boletos.ListadeBoletos()[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Descricao(), "06-Liquidação");
  EXPECT_EQ(pago.NossoNumero(), "024200123");
  EXPECT_EQ(pago.ValorPago, Currency::FromInt(100));
  EXPECT_EQ(pago.DataCredito, Date(2025, 3, 12));  // no credit date: the occurrence's
  EXPECT_EQ(pago.QrCode().txId, "TXIDSICREDI01");
  EXPECT_EQ(pago.MotivoRejeicaoComando, (std::vector<std::string>{"61", "12"}));
  EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"61 - Liquidação PIX ", "12 - Outros motivos"}));
  EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 5);

  // A segment T among the last lines has no segment U to read: refused, naming its line.
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo({&h, &lote, &t, &trailer})); }),
            "Linha 3 do retorno: segmento T sem o segmento U na linha seguinte");
  // The refusal above happened in the middle of a batch, and the limit must still have been
  // restored.
  EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 5);
  boletos.Cedente().CodigoCedente = "54321";
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(completo); }),
            "Agencia: 0100 \\ Conta: 12345 do arquivo não correspondem aos dados do Cedente!");
}

// Sends two titles, turns the remittance into a return in which both are settled, and reads it
// with a second engine. Nothing can match merely because it was already in memory: whatever is
// compared has travelled through the file.
TEST_F(SicrediTest, Cnab240RoundTripToSettled) {
  Titulo("123", "NF-1001", Currency::FromInt(100));
  Titulo("124", "NF-1002", Currency::FromRaw(502500));
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  teste::TMapaBanco240 m = teste::MapaFebraban240();
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobSicred);
  lidos.Cedente().SetAgencia("0100");
  lidos.Cedente().CodigoCedente = "12345";
  lidos.Cedente().SetCNPJCPF("11222333000181");
  lidos.LayoutRemessa = TLayoutRemessa::c240;
  // The bank's return header names the beneficiary's code where the remittance's leaves blanks.
  std::string retorno = teste::RetornoDaRemessa240(saida.str(), m, "06", Date(2025, 3, 12));
  // Columns 33 to 37 of the file header. Five characters replace five, so all later columns stay
  // in place.
  retorno.replace(32, 5, "12345");
  lidos.LerRetorno(retorno);
  EXPECT_EQ(lidos.DataArquivo, Date(2025, 3, 12));
  // The shared helper checks the settlement and calls the lambda for what is specific to Sicredi.
  // For the first title, 24/200123-7 becomes 242001237, is cut to 24200123 and gets a leading
  // zero.
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [&](const TTitulo& t, const TTitulo& enviado, std::size_t) {
                             // The year, the issuer and the sequence without the digit, zero-filled to the nine
                             // characters the reader holds.
                             EXPECT_EQ(t.NossoNumero(),
                                       "0" + qv::text::SoDigitos(banco.MontarCampoNossoNumero(enviado)).substr(0, 8));
                             EXPECT_EQ(t.Carteira(), enviado.Carteira());
                             EXPECT_EQ(t.NumeroDocumento, enviado.NumeroDocumento);
                             EXPECT_EQ(t.SeuNumero, enviado.SeuNumero);
                             EXPECT_EQ(t.DataOcorrencia, Date(2025, 3, 12));
                           });
}

// The bank class consults the engine's current layout on each call, so the same code or type gives
// different answers once LayoutRemessa changes. The layout therefore has to be set before a table
// is used.
TEST_F(SicrediTest, CodeTablesFollowTheLayout) {
  TBancoClass& b = banco.BancoClass();
  EXPECT_EQ(b.CodOcorrenciaToTipo(27), T::toRetornoBaixaRejeitada);
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoBaixaRejeitada), "27");
  // An unknown code is not refused but becomes the catch-all type, whose description is that of
  // code 02. Code to type and back is thus not a round trip for every value.
  EXPECT_EQ(b.CodOcorrenciaToTipo(99), T::toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoInstrucaoRejeitada, "ZZ"), "ZZ - Motivos não identificados");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoInstrucaoRejeitada, "99"), "99 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroConfirmado, "00"),
            "00-Ocorrência aceita, entrada confirmada");
  EXPECT_EQ(b.CompOcorrenciaOutrosDadosToCodigo(TComplementoOcorrenciaOutrosDados::TCompCarteiraCobranca), "F");
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(b.CodOcorrenciaToTipo(27), T::toRetornoAlteracaoUsoCedente);
  EXPECT_EQ(b.CodOcorrenciaToTipo(10), T::toRetornoBaixadoInstAgencia);
  // Code 10 was read into this type, but the type is written as 02: in CNAB 240, too, the two
  // directions are separate tables.
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoBaixadoInstAgencia), "02");
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoIntensaoPagamento), "91");
  // The number in a description need not be the code: this type's code is 91, while its text
  // starts with 07.
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoIntensaoPagamento), "07-Intenção de pagamento");
  // The same reason code means different things under different occurrences, so the occurrence
  // type must be passed with it.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixado, "12"), "12 - Decurso prazo - cliente");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, "12"), "12 - Outros motivos");
  // In CNAB 240 an unknown reason gives an empty text, where CNAB 400 answers with the code and a
  // generic sentence. A single digit such as 7 is looked up as 07.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoInstrucaoRejeitada, "Z9"), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoInstrucaoRejeitada, "7"), "07 - Agência/Conta/DV inválido");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, "A6"),
            "A6 -  Código do Convenente Inválido ou Encerrado");
  EXPECT_EQ(b.TipoDescontoToString(TTipoDesconto::tdNaoConcederDesconto), "0");
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  // No discount is the letter A in CNAB 400 and the digit 0 in CNAB 240. Switching back on the
  // same object shows that the layout is not remembered from an earlier call.
  EXPECT_EQ(b.TipoDescontoToString(TTipoDesconto::tdNaoConcederDesconto), "A");
}

}  // namespace
