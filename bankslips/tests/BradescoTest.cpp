/*
 * Checks Bradesco's billing from title to file and back, in CNAB 400 and CNAB 240, and the banks
 * that reuse its layout under other numbers or headers. One fixture holds an engine set to
 * Bradesco and adds titles to it; a second, derived from it, builds CNAB 400 returns column by
 * column. Remittances are compared with golden files and by column; returns are read into the same
 * or another engine, whose list then holds the titles read. Bank, layout and beneficiary are state
 * of the engine, so they must be set before the call that depends on them.
 */
#include "bankslips/bancos/BancoBradesco.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Titulo.h"
#include "bankslips/tests/ArquivosTeste.h"
#include "bankslips/tests/BancoTeste.h"
#include "bankslips/tests/support/BancoFalso.h"
#include "platform/text/Texto.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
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

class BradescoTest : public ::testing::Test {
 protected:
  BradescoTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBradesco);
    teste::BeneficiarioTeste(boletos);
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  // SeuNumero is the document number with SEU- before it, so a record that takes one
  // identification for the other shows it.
  TTitulo& Titulo(std::string_view nossoNumero, std::string_view documento, Date vencimento,
                      Currency valor) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("09");
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = std::string(documento);
    t.SeuNumero = "SEU-" + std::string(documento);
    t.SetVencimento(vencimento);
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(valor);
    teste::PagadorTeste(t.Sacado);
    return t;
  }

  // Three titles: a registration with fine, discount, interest and guarantor; a write-off; a registration with
  // messages, second discount and NF-e key.
  void TresTitulos() {
    // Tests pick these titles by position, [1] being the write-off, and the golden files fix their
    // order and values. The protest date lies 5 days after the due date, which the CNAB 400 record
    // and segment P both write as 05.
    TTitulo& a = Titulo("1", "NF-1001", Date(2025, 3, 10), Currency::FromInt(100));
    a.PercentualMulta = 2;
    a.ValorMoraJuros = 0.33;
    a.DataMoraJuros = Date(2025, 3, 11);
    a.ValorDesconto = Currency::FromInt(5);
    a.DataDesconto = Date(2025, 3, 5);
    a.TipoDesconto = TTipoDesconto::tdValorFixoAteDataInformada;
    a.SetDataProtesto(Date(2025, 3, 15));
    TSacadoAvalista& g = a.Sacado.SacadoAvalista;
    g.NomeAvalista = "Maria Souza Comércio";
    g.Pessoa = TPessoaBoleto::pJuridica;
    g.CNPJCPF = "11.222.333/0001-81";
    g.Logradouro = "Av Paulista";
    g.Numero = "1000";
    g.Bairro = "Bela Vista";
    g.CEP = "01310-100";
    g.Cidade = "São Paulo";
    g.UF = "SP";
    // FromRaw counts ten-thousandths: 502500 is 50.25, and the next title's 12345600 is 1234.56.
    TTitulo& b = Titulo("2", "NF-1002", Date(2025, 3, 20), Currency::FromRaw(502500));
    b.OcorrenciaOriginal.Tipo = T::toRemessaBaixar;
    TTitulo& c = Titulo("10", "NF-1003", Date(2025, 4, 1), Currency::FromRaw(12345600));
    c.Mensagem = {"Referente a março", "Não receber após 30 dias", "Juros de 1% ao mês"};
    c.TipoDesconto2 = TTipoDesconto::tdValorFixoAteDataInformada;
    c.ValorDesconto2 = Currency::FromInt(2);
    c.DataDesconto2 = Date(2025, 3, 25);
    // The 44 digits of the key go after column 400, which makes this title's CNAB 400 record 444
    // wide.
    c.CriarNFeNaLista().ChaveNFe = "35250311222333000181550010000010031000010030";
  }

  TMotorBoleto boletos;
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(BradescoTest, NossoNumeroDigitIsModulo11WithP) {
  // The digit is a modulo 11 over wallet 09 and the eleven-digit number, with weights 2 to 7 from
  // the right. The 9 weighs 7 and gives 63. Number 1 sums 63 + 2 = 65, remainder 10, digit 11 - 10
  // = 1; number 2 sums 67, remainder 1, written P; number 10 sums 66, remainder 0, written 0.
  struct {
    const char* nn;
    const char* digito;
    int soma;
  } casos[] = {{"1", "1", 65}, {"2", "P", 67}, {"10", "0", 66}, {"5", "4", 0}};
  for (const auto& c : casos) {
    TTitulo& t = Titulo(c.nn, "X", Date(2025, 3, 10), Currency::FromInt(100));
    EXPECT_EQ(banco.CalcularDigitoVerificador(t), c.digito) << c.nn;
    // A soma of 0 marks a case whose sum is not compared. SomaDigitos is read right after its own
    // calculation, before the next title's digit is computed.
    if (c.soma) {
      EXPECT_EQ(banco.BancoClass().Modulo().SomaDigitos, c.soma) << c.nn;
    }
  }
  // The loop added one title per case, so [1] is number 2, the one whose digit is P.
  EXPECT_EQ(banco.MontarCampoNossoNumero(*boletos.ListadeBoletos()[1]), "09/00000000002-P");
  EXPECT_EQ(banco.LocalPagamento(), "Pagar preferencialmente nas agências do BRADESCO");
}

TEST_F(BradescoTest, BarcodeAndLineOfATitle) {
  TTitulo& t = Titulo("1", "X", Date(2025, 3, 10), Currency::FromInt(100));
  const std::string barras = banco.MontarCodigoBarras(t);
  // The parts are bank 237, currency 9, check digit 5, due factor 1016, 100.00 as 0000010000 and
  // the free field. The factor counts days, so a due date one day later gives 1017. The check
  // digit is a modulo 11 over the other 43 digits, with weights 2 to 9 from the right: the sum is
  // 347, remainder 6, and 11 - 6 = 5.
  EXPECT_EQ(barras, "23795101600000100001234090000000000100123450");
  const std::string linha = banco.MontarLinhaDigitavel(barras, &t);
  // The typed line rearranges the barcode and adds check digits of its own, so it must convert
  // back to the same 44 digits. Without punctuation it equals what the ITF25 converter builds.
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(linha), barras);
  EXPECT_EQ(qv::text::SoDigitos(linha), banco.ConverterCodigoBarrasITF25ParaLinhaDigitavel(barras));
  // An agency typed with its digit gives its first four digits.
  boletos.Cedente().SetAgencia("1234-5");
  EXPECT_EQ(banco.BancoClass().DefineCampoLivreCodigoBarras(t).substr(0, 4), "1234");
}

TEST_F(BradescoTest, FinePercentInColumns66To70) {
  // A failed dynamic_cast to a reference throws std::bad_cast, so the test ends here if the engine
  // holds another bank class.
  TBancoBradesco& b = dynamic_cast<TBancoBradesco&>(banco.BancoClass());
  TTitulo& t = Titulo("1", "X", Date(2025, 3, 10), Currency::FromInt(100));
  t.PercentualMulta = 2;
  std::string r = b.MontarRegistroTransacao400(t, {});
  // Offset 65 is column 66: 2 stands before a percentage, and 0200 is 2.00 percent.
  EXPECT_EQ(r.substr(65, 5), "20200");
  TTitulo& f = Titulo("3", "Y", Date(2025, 3, 10), Currency::FromInt(250));
  f.PercentualMulta = 5;
  f.MultaValorFixo = true;
  // A fixed fine becomes a percentage of the title's value: 5 on 250 is 2, which gives the same
  // five columns as the title above.
  EXPECT_DOUBLE_EQ(b.ConverterMultaPercentual(f), 2);
  EXPECT_EQ(b.MontarRegistroTransacao400(f, {}).substr(65, 5), "20200");
  // A title of no value has nothing to take a percentage of; the conversion has to answer 0
  // instead of dividing by zero.
  f.SetValorDocumento(Currency());
  EXPECT_DOUBLE_EQ(b.ConverterMultaPercentual(f), 0);
}

TEST_F(BradescoTest, GoldenCnab400Remittance) {
  TresTitulos();
  std::ostringstream saida;
  boletos.NomeArqRemessa = "CB100301.REM";
  boletos.DirArqRemessa = "remessas";
  // The returned path joins directory and name, while the bytes go to the stream.
  const std::string caminho = boletos.GerarRemessaStream(1, saida);
  EXPECT_EQ(caminho, "remessas/CB100301.REM");
  const std::string bytes = saida.str();
  EXPECT_EQ(bytes, LeArquivo("bradesco-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  ASSERT_EQ(r.size(), 7u);
  // Header, a title with its guarantor record, a write-off, a title with messages and its NF-e key, trailer.
  const std::size_t larguras[] = {400, 400, 400, 400, 444, 400, 400};
  const char tipos[] = {'0', '1', '7', '1', '1', '2', '9'};
  for (std::size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].size(), larguras[i]) << i;
    EXPECT_EQ(r[i][0], tipos[i]) << i;
    // The five literal zeros suit up to nine records; a tenth would need one zero fewer to keep
    // six digits.
    EXPECT_EQ(r[i].substr(394, 6), "00000" + std::to_string(i + 1)) << i;
  }
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  EXPECT_EQ(r[1].substr(70, 12), "000000000011");   // nosso número and digit
  EXPECT_EQ(r[1].substr(108, 2), "01");
  EXPECT_EQ(r[1].substr(156, 4), "0605");           // protest 5 days after the due date
  // Interest of 0.33 is written in cents over thirteen digits. The field checked next is the first
  // discount's limit date, as ddmmyy.
  EXPECT_EQ(r[1].substr(160, 13), "0000000000033");
  EXPECT_EQ(r[1].substr(173, 6), "050325");
  // Windows-1252 bytes: "JOÃO DA SILVA".
  EXPECT_EQ(r[1].substr(234, 13), "JOAO DA SILVA");
  // The guarantor's CNPJ is padded to fifteen digits and followed by two blanks.
  EXPECT_EQ(r[1].substr(334, 17), "011222333000181  ");
  EXPECT_EQ(r[2].substr(46, 8), "01310100");
  EXPECT_EQ(r[2].substr(54, 20), "SAO PAULO           ");
  EXPECT_EQ(r[3].substr(108, 2), "02");
  EXPECT_EQ(r[4].substr(400), "35250311222333000181550010000010031000010030");
  // The title's first message is not in this type 2 record, which begins with the second.
  EXPECT_EQ(r[5].substr(1, 17), "NAO RECEBER APOS ");
  // The second discount is its limit date, 250325, followed by 2.00 as thirteen digits in cents.
  EXPECT_EQ(r[5].substr(321, 19), "2503250000000000200");
}

TEST_F(BradescoTest, GoldenCnab240Remittance) {
  TresTitulos();
  // The layout counts when the remittance is generated, so it can be switched after the titles
  // exist.
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  TTitulo& baixa = *boletos.ListadeBoletos()[1];
  // Segment P carries this as a number of days, not as a date: 010 after the due date.
  baixa.DataBaixa = baixa.Vencimento().AddDias(10);
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  std::string bytes = saida.str();
  // The file header's time of writing is the clock's.
  ASSERT_GT(bytes.size(), 157u);
  // Columns 152-157 change with the clock, so they are zeroed before the comparison. The size is
  // asserted first because replace throws when its offset lies past the end.
  bytes.replace(151, 6, "000000");
  EXPECT_EQ(bytes, LeArquivo("bradesco-240.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // File and batch headers; P, Q, R (fine); P, Q; P, Q, R (second discount); batch and file trailers.
  const char* segmentos = "PQRPQPQR";
  ASSERT_EQ(r.size(), 12u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  for (std::size_t i = 0; i < 8; ++i) {
    // Segment numbers run on from one title to the next, 00001 to 00008, and the segment letter
    // follows at column 14.
    EXPECT_EQ(r[i + 2].substr(8, 6), std::string("0000") + std::to_string(i + 1) + segmentos[i]) << i;
  }
  EXPECT_EQ(r[2].substr(220, 3), "105");   // protest in calendar days, 5
  EXPECT_EQ(r[5].substr(220, 7), "3001010");  // no protest; written off 10 days after the due date
  EXPECT_EQ(r[3].substr(128, 8), "01310100");
  // Segment R carries the fine: 2 for a percentage, the day after the due date as ddmmyyyy, and
  // 2.00 as fifteen digits.
  EXPECT_EQ(r[4].substr(65, 24), "211032025000000000000200");
  // Eight segments plus the batch's header and trailer make 10; the file's own header and trailer
  // bring the total to 12.
  EXPECT_EQ(r[10].substr(17, 6), "000010");
  EXPECT_EQ(r[11].substr(23, 6), "000012");
  EXPECT_EQ(r[0].substr(163, 8), "08406250");
  EXPECT_EQ(r[1].substr(13, 3), "042");
}

TEST_F(BradescoTest, AFailedRemittanceLeavesNoCountersToTheNext) {
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  Titulo("1", "NF-1", Date(2025, 3, 10), Currency::FromInt(100));
  TTitulo& falha = Titulo("2", "NF-2", Date(2025, 3, 10), Currency::FromInt(100));
  // 120 needs three digits where the field has two. The failure belongs to the second title, so
  // the first one's segments must not be counted again in the next run.
  falha.SetDiasDeProtesto(120);
  EXPECT_EQ(teste::Erro([&] { boletos.GerarLinhasRemessa(1); }), "DiasDeProtesto não cabe em 2 dígitos no título NF-2: 120");
  falha.SetDiasDeProtesto(5);
  const std::vector<std::string> linhas = boletos.GerarLinhasRemessa(2);
  // The last line holds both trailers joined by CRLF, so the file trailer begins at 240 + 2 = 242.
  // Its 8 records are the batch's 6 and the two of the file.
  const std::string trailers = linhas.back();
  EXPECT_EQ(trailers.substr(17, 6), "000006");       // P, Q, P, Q and the two batch records
  EXPECT_EQ(trailers.substr(242 + 23, 6), "000008");
}

// The INI's RemoveAcentos asks for what every remittance is: its texts without accents, whatever it says.
TEST_F(BradescoTest, RemittanceWithoutAccents) {
  TresTitulos();
  std::string arquivos[2];
  // The flag doubles as the array index, 0 or 1. Both files come from the same titles in the same
  // engine, so equality also needs a remittance to leave its titles unchanged.
  for (const bool remove : {false, true}) {
    boletos.RemoveAcentosArqRemessa = remove;
    std::ostringstream saida;
    boletos.GerarRemessaStream(1, saida);
    arquivos[remove] = saida.str();
  }
  EXPECT_EQ(arquivos[0], arquivos[1]);
  const std::vector<std::string> r = Registros(arquivos[0]);
  EXPECT_EQ(r[1].substr(234, 13), "JOAO DA SILVA");
  EXPECT_EQ(r[5].substr(1, 17), "NAO RECEBER APOS ");
}

TEST_F(BradescoTest, CodeTablesFollowTheLayout) {
  TBancoClass& b = banco.BancoClass();
  // The bank class is fetched once and follows each switch of the engine's layout. Code 15
  // therefore means one type here and another under CNAB 400, and the same protest instruction
  // changes from 46 to 20.
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(b.CodOcorrenciaToTipo(46), T::toRetornoRecebimentoInstrucaoSustarProtesto);
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoRecebimentoInstrucaoSustarProtesto),
            "46-Instrução para Cancelar Protesto Confirmada");
  EXPECT_EQ(b.CodOcorrenciaToTipo(15), T::toRetornoBaixadoFrancoPagamento);
  EXPECT_EQ(b.CodOcorrenciaToTipo(48), T::toRemessaTransferenciaCarteira);
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaConcederDesconto), "07");
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoRecebimentoInstrucaoSustarProtesto), "20");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoRecebimentoInstrucaoSustarProtesto),
            "20-Confirmação Recebimento Instrução Sustação de Protesto");
  EXPECT_EQ(b.CodOcorrenciaToTipo(15), T::toRetornoLiquidadoEmCartorio);
  // Code 99 is read as the other occurrences, and that type is described as 02, so going from code
  // to type and back does not restore the code.
  EXPECT_EQ(b.CodOcorrenciaToTipo(99), T::toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaConcederDesconto), "01");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaBaixar), "02");
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(68), T::toRemessaAcertarRateioCredito);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(50), T::toRemessaRegistrar);
  // A one-digit reason finds the same text as its two-digit form, and letters match in either
  // case, as p1 does below. A reason with no text gets the code itself and "Outros Motivos".
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoComandoRecusado, "1"), "01-Código do Banco inválido");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoComandoRecusado, "01"), "01-Código do Banco inválido");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoComandoRecusado, "XY"), "XY - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaRejeitada, "77"),
            "70-Transferência para desconto não permitido para a carteira");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroConfirmado, "p1"), "P1-Registrado com QR CODE PIX");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, "07"), "Agência\\Conta\\Dígito inválido");
  // The fee reasons the bank words in its own returns, and the others as its returns word them.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, "55"), "55-BIFAX");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, "12"), "12-Tarifa de registro");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, "109"), "109 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoVencimentoAlterado, "P8"),
            "P8-Alteração não Permitida - QR CODE Pago ou Cancelado");
}

// A Bradesco CNAB 400 return as the bank lays it out: header, details, trailer.
class RetornoBradescoTest : public BradescoTest {
 protected:
  // Columns 95-100, 109-113 and 380-385 become the file's date, its number 42 and the credit date.
  // Columns 27-46 hold the beneficiary's code padded to twenty digits, and a file whose code
  // differs from the engine's is refused.
  teste::TLinhaRetorno Header() {
    teste::TLinhaRetorno h(400);
    h.Coloca(1, 26, "02RETORNO01COBRANCA").Coloca(27, 46, "00000000000004567890").Coloca(47, 76, "EMPRESA TESTE LTDA")
        .Coloca(77, 94, "237BRADESCO").Coloca(95, 100, "110325").Coloca(109, 113, "00042").Coloca(380, 385, "120325")
        .Numero(395, 400, 1);
    return h;
  }
  // The sequence starts at 2, as the header is record 1. Columns 21-37 read 0, wallet 009, agency
  // 01234, account 0012345 and digit 6. Amounts are in cents: 10000 for the title, 190 for the
  // fee, and 10033 paid, which is the title plus 33 of interest.
  teste::TLinhaRetorno Detalhe(std::string_view ocorrencia, std::string_view nossoNumero, std::string_view motivos,
                                int sequencia) {
    teste::TLinhaRetorno d(400);
    d.Coloca(1, 3, "102").Coloca(4, 17, "11222333000181").Coloca(21, 37, "00090123400123456")
        .Coloca(38, 62, "SEU-1").Coloca(71, 81, nossoNumero).Coloca(109, 110, ocorrencia).Coloca(111, 116, "110325")
        .Coloca(117, 126, "NF-1001").Coloca(147, 152, "100325").Numero(153, 165, 10000).Coloca(166, 172, "2370123")
        .Numero(176, 188, 190).Numero(254, 266, 10033).Numero(267, 279, 33).Coloca(296, 301, "120325")
        .Coloca(319, 328, motivos).Numero(395, 400, sequencia);
    return d;
  }
  // Details come as finished strings, so a test can pass a shortened record or one of another
  // type. The trailer's sequence number is the number of details plus 2, for the header and the
  // trailer itself.
  std::string Arquivo(const std::vector<std::string>& detalhes) {
    std::string s = Header().Linha() + "\r\n";
    for (const auto& d : detalhes) s += d + "\r\n";
    teste::TLinhaRetorno t(400);
    t.Coloca(1, 7, "9201237").Numero(395, 400, static_cast<long long>(detalhes.size()) + 2);
    return teste::RetornoInteiro(s + t.Linha() + "\r\n");
  }
};

TEST_F(RetornoBradescoTest, DetailsBecomeTitlesWithOccurrencesAndReasons) {
  // A type 4 record adds its Pix address and identification to the title of the detail before it,
  // so the seven records between header and trailer give six titles.
  teste::TLinhaRetorno pix(400);
  pix.Coloca(1, 1, "4").Coloca(29, 105, "qrpix.bradesco.com.br/qr/v2/3f1c").Coloca(106, 140, "TXID0001ABCDEFGHIJKLMNOPQRSTUV");
  // The reading fills QrCode(), and a Pix BR Code has a field for the receiver's city, so the
  // beneficiary's city and postal code are set before it.
  boletos.Cedente().Cidade = "SAO PAULO";
  boletos.Cedente().CEP = "01310100";
  boletos.LerRetorno(teste::RetornoInteiro(
      Arquivo({Detalhe("06", "00000000001", "00", 2).Linha(), pix.Linha(),
               Detalhe("03", "00000000002", "0845P1    ", 4).Linha(),
               Detalhe("19", "00000000003", "", 5).Coloca(295, 295, "A").Linha(),
               Detalhe("19", "00000000004", "", 6).Coloca(295, 295, "X").Linha(),
               Detalhe("02", "00000000005", "  ", 7).Linha(), Detalhe("  ", "00000000006", "", 8).Linha()})));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 6u);
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  EXPECT_EQ(boletos.DataCreditoLanc, Date(2025, 3, 12));
  const TTitulo& pago = *lista[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
  EXPECT_EQ(pago.OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
  EXPECT_EQ(pago.NossoNumero(), "00000000001");
  EXPECT_EQ(pago.Carteira(), "09");
  EXPECT_EQ(qv::text::Apara(pago.SeuNumero), "SEU-1");
  EXPECT_EQ(pago.Vencimento(), Date(2025, 3, 10));
  EXPECT_EQ(pago.ValorDocumento(), Currency::FromInt(100));
  // Both amounts come from columns 254-266 here, whereas segment U of CNAB 240 has separate
  // columns for them.
  EXPECT_EQ(pago.ValorPago, Currency::FromRaw(1003300));
  EXPECT_EQ(pago.ValorRecebido, Currency::FromRaw(1003300));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(19000));
  EXPECT_DOUBLE_EQ(pago.ValorMoraJuros, 0.33);
  EXPECT_EQ(pago.DataCredito, Date(2025, 3, 12));
  EXPECT_EQ(pago.Liquidacao.Banco, 237);
  EXPECT_EQ(pago.MotivoRejeicaoComando, std::vector<std::string>{"00"});
  EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando, std::vector<std::string>{"00-Título pago com dinheiro"});
  TTitulo& comPix = *lista[0];
  EXPECT_EQ(comPix.QrCode().txId, "TXID0001ABCDEFGHIJKLMNOPQRSTUV");
  EXPECT_NE(comPix.QrCode().emv.find("qrpix.bradesco.com.br/qr/v2/3f1c"), std::string::npos);

  const TTitulo& recusado = *lista[1];
  EXPECT_EQ(recusado.OcorrenciaOriginal.Tipo, T::toRetornoRegistroRecusado);
  // The field splits into two-character reasons, and the blank pairs at its end are dropped. P1
  // has a text for a confirmed registration but none for a refused one, so it gets the general
  // wording.
  EXPECT_EQ(recusado.MotivoRejeicaoComando, (std::vector<std::string>{"08", "45", "P1"}));
  EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"Nosso número inválido", "Nome cedente não informado", "P1 - Outros Motivos"}));
  EXPECT_EQ(lista[2]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"A - Aceito"});
  // For occurrence 19 the reason is the single character of column 295. X keeps its letter in the
  // list of reasons, yet its text is the one of a discarded instruction.
  EXPECT_EQ(lista[3]->MotivoRejeicaoComando, std::vector<std::string>{"X"});
  EXPECT_EQ(lista[3]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"D - Desprezado"});
  // Occurrence 2 records its first reason even when blank; a blank occurrence records "00" with "Sem Motivo".
  EXPECT_EQ(lista[4]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"00-Ocorrência aceita"});
  EXPECT_EQ(lista[5]->MotivoRejeicaoComando, std::vector<std::string>{"00"});
  EXPECT_EQ(lista[5]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"Sem Motivo"});
}

TEST_F(RetornoBradescoTest, AnotherBeneficiarysReturnIsRefusedOrTaken) {
  const std::string arquivo = Arquivo({Detalhe("02", "00000000001", "00", 2).Linha()});
  // Code and account are each enough to refuse the file: first the code alone is wrong, then, with
  // the code restored, the account alone.
  boletos.Cedente().CodigoCedente = "999";
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo); }), "Código da Empresa do arquivo inválido");
  boletos.Cedente().CodigoCedente = "4567890";
  boletos.Cedente().SetConta("0054321");
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo); }),
            "Agencia: 1234 \\ Conta: 0012345 do arquivo não correspondem aos dados do Cedente!");
  // Neither refused reading may leave a title behind.
  EXPECT_TRUE(boletos.ListadeBoletos().empty());

  // Read by a component set to another bank: refused, or taken over with LeCedenteRetorno.
  TMotorBoleto outro{teste::kFabricaTeste};
  outro.Banco().SetTipoCobranca(TTipoCobranca::cobItau);
  EXPECT_EQ(teste::Erro([&] { outro.LerRetorno(arquivo); }), "Arquivo de retorno de banco diferente do Cedente");
  TMotorBoleto assume;
  // This engine was given neither bank nor beneficiary. The bank comes from the 237 of the header,
  // the code keeps its twenty digits, and the CNPJ gains its punctuation.
  assume.LeCedenteRetorno = true;
  assume.LerRetorno(arquivo);
  EXPECT_EQ(assume.Banco().TipoCobranca(), TTipoCobranca::cobBradesco);
  EXPECT_EQ(assume.Cedente().Conta(), "0012345");
  EXPECT_EQ(assume.Cedente().CodigoCedente, "00000000000004567890");
  EXPECT_EQ(assume.Cedente().CNPJCPF(), "11.222.333/0001-81");
  ASSERT_EQ(assume.ListadeBoletos().size(), 1u);
}

TEST_F(RetornoBradescoTest, AShortReturnIsRefusedNotOverread) {
  // One record of full width is still refused, because the file has to end with a type 9 record.
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(Header().Linha()); }),
            "Arquivo de retorno incompleto: o arquivo termina na linha 1 sem o trailer (registro 9)");
  // A detail cut short is a file cut short: nothing of it is read.
  EXPECT_EQ(
      teste::Erro([&] { boletos.LerRetorno(Arquivo({Detalhe("02", "00000000001", "00", 2).Linha().substr(0, 40)})); }),
      "Arquivo de retorno incompleto: linha 2 tem 40 caracteres, esperado 400");
  EXPECT_TRUE(boletos.ListadeBoletos().empty());
}

TEST_F(BradescoTest, Cnab240ReturnSegmentsTAndU) {
  teste::TLinhaRetorno h(240);
  h.Coloca(1, 8, "23700000").Coloca(18, 32, "211222333000181").Coloca(53, 58, "012345")
      .Coloca(73, 102, "EMPRESA TESTE LTDA").Coloca(143, 151, "211032025").Coloca(158, 163, "000042");
  // Builds the start of a segment: bank 237, batch 0001, record type 3, the segment's number and
  // its letter at column 14.
  const auto segmento = [](char s, int n) {
    teste::TLinhaRetorno l(240);
    l.Coloca(1, 8, "23700013").Numero(9, 13, n).Coloca(14, 14, std::string(1, s));
    return l;
  };
  // A segment U completes the T before it. This one has no T, and its 999.99 must not reach the
  // title that follows.
  teste::TLinhaRetorno uSolto = segmento('U', 1);
  uSolto.Numero(78, 92, 99999);
  // The reasons start at column 214 and split into 00, blanks and A1, of which only A1 is kept.
  // Column 58 has to be a digit; 1 is read as tcSimples.
  teste::TLinhaRetorno t = segmento('T', 2);
  t.Coloca(16, 17, "06").Coloca(39, 40, "09").Coloca(46, 56, "00000000001").Coloca(58, 58, "1")
      .Coloca(59, 73, "NF-1001").Coloca(74, 81, "10032025").Numero(82, 96, 10000).Coloca(106, 130, "SEU-1")
      .Numero(199, 213, 190).Coloca(214, 223, "00  A1");
  teste::TLinhaRetorno u = segmento('U', 3);
  // In cents these are 33 of interest, 10033 paid and 9843 credited, which is the paid amount less
  // the fee of 190 from segment T. The two dates are those of the occurrence and of the credit,
  // one day apart so that a swap shows.
  u.Numero(18, 32, 33).Numero(78, 92, 10033).Numero(93, 107, 9843).Coloca(138, 145, "12032025").Coloca(146, 153, "13032025");
  // A segment T with no U after it still gives a title, and 0815 gives it two reasons.
  teste::TLinhaRetorno rejeitado = segmento('T', 4);
  rejeitado.Coloca(16, 17, "26").Coloca(46, 56, "00000000002").Coloca(58, 58, "1").Coloca(214, 217, "0815");
  teste::TLinhaRetorno trailer(240);
  trailer.Coloca(1, 8, "23799999");
  boletos.LerRetorno(teste::RetornoInteiro(h.Linha() + "\r\n" + uSolto.Linha() + "\r\n" + t.Linha() + "\r\n" +
                                           u.Linha() + "\r\n" + rejeitado.Linha() + "\r\n" + trailer.Linha() + "\r\n"));
  // Nothing in this test has set c240: the reading takes the layout from the file and leaves it in
  // the engine.
  EXPECT_EQ(boletos.LayoutRemessa, TLayoutRemessa::c240);
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 2u);
  const TTitulo& pago = *lista[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
  EXPECT_EQ(pago.NossoNumero(), "00000000001");
  EXPECT_EQ(pago.Carteira(), "09");
  EXPECT_EQ(qv::text::Apara(pago.NumeroDocumento), "NF-1001");
  EXPECT_EQ(pago.Vencimento(), Date(2025, 3, 10));
  EXPECT_EQ(pago.ValorDocumento(), Currency::FromInt(100));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(19000));
  EXPECT_EQ(pago.ValorPago, Currency::FromRaw(1003300));  // the loose U before it is not added
  EXPECT_EQ(pago.ValorRecebido, Currency::FromRaw(984300));
  EXPECT_DOUBLE_EQ(pago.ValorMoraJuros, 0.33);
  EXPECT_EQ(pago.DataOcorrencia, Date(2025, 3, 12));
  EXPECT_EQ(pago.DataCredito, Date(2025, 3, 13));
  EXPECT_EQ(pago.CaracTitulo, TCaracTitulo::tcSimples);
  // "00" and blanks are no reasons; Bradesco keeps no texts for CNAB 240 reasons.
  EXPECT_EQ(pago.MotivoRejeicaoComando, std::vector<std::string>{"A1"});
  EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando, std::vector<std::string>{""});
  EXPECT_EQ(lista[1]->OcorrenciaOriginal.Descricao(), "26-Instrução Rejeitada");
  EXPECT_EQ(lista[1]->MotivoRejeicaoComando, (std::vector<std::string>{"08", "15"}));

  // A segment T whose characteristic is not a digit stops the reading, naming its line.
  rejeitado.Coloca(58, 58, "X");
  EXPECT_EQ(teste::Erro([&] {
              boletos.LerRetorno(teste::RetornoInteiro(h.Linha() + "\r\n" + t.Linha() + "\r\n" + rejeitado.Linha() +
                                                       "\r\n" + trailer.Linha()));
            }),
            "Linha 4 do retorno: característica do título não numérica na coluna 58: \"X\"");
  // The valid title read before the bad segment is not kept either.
  EXPECT_TRUE(boletos.ListadeBoletos().empty());
  // Another beneficiary's CNPJ: refused, or taken with the file's beneficiary.
  h.Coloca(19, 32, "11444777000161");
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(teste::RetornoInteiro(h.Linha() + "\r\n" + trailer.Linha())); }),
            "CNPJ\\CPF: 11444777000161 do arquivo não corresponde aos dados do Cedente!");
  // The same kind of file is now accepted and its name, CNPJ and agency replace the engine's.
  // Columns 53-58 hold 01234 and digit 5, and the agency is stored as 1234.
  boletos.LeCedenteRetorno = true;
  boletos.LerRetorno(teste::RetornoInteiro(h.Linha() + "\r\n" + t.Linha() + "\r\n" + trailer.Linha()));
  EXPECT_EQ(boletos.Cedente().CNPJCPF(), "11.444.777/0001-61");
  EXPECT_EQ(boletos.Cedente().Nome, "EMPRESA TESTE LTDA");
  EXPECT_EQ(boletos.Cedente().Agencia(), "1234");
  EXPECT_EQ(boletos.ListadeBoletos().size(), 1u);
}

TEST_F(BradescoTest, AReturnBelongsToTheBeneficiaryByAgencyAndAccountOrCode) {
  TBancoClass& b = banco.BancoClass();
  EXPECT_TRUE(b.ValidarDadosRetorno("01234", "12345"));      // agency as a number, the account's last digits
  EXPECT_TRUE(b.ValidarDadosRetorno("1234", "0012345"));
  // Erro answers "(nenhum)" when nothing is thrown, so this asks only for some refusal: 22345 is
  // not how account 0012345 ends.
  EXPECT_NE(teste::Erro([&] { b.ValidarDadosRetorno("1234", "22345"); }), "(nenhum)");
  // With the last argument true, the second is compared with the beneficiary's code, 4567890, and
  // not with the account.
  EXPECT_TRUE(b.ValidarDadosRetorno("1234", "0004567890", {}, true));  // agency and code as numbers
  EXPECT_EQ(teste::Erro([&] { b.ValidarDadosRetorno("1234", "4567891", {}, true); }),
            "Agencia: 1234 \\ Conta: 4567891 do arquivo não correspondem aos dados do Cedente!");
  EXPECT_TRUE(b.ValidarDadosRetorno({}, {}, "11222333000181"));
  // Empty values are not compared, so a call with nothing to check passes.
  EXPECT_TRUE(b.ValidarDadosRetorno({}, {}));
  boletos.LeCedenteRetorno = true;
  // Agency, account and document all differ from the engine's, yet LeCedenteRetorno lets them pass
  // because the file's beneficiary is to be taken.
  EXPECT_TRUE(b.ValidarDadosRetorno("9999", "1", "00000000000000"));
}

TEST_F(BradescoTest, RoundTripThroughTheFakeBank) {
  TresTitulos();
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  // The write-off comes back as settled too, since the occurrence is the same for the whole file.
  // Guarantor and message records give no titles, so three are read.
  const std::string pagos = teste::RetornoDaRemessa400(saida.str(), teste::MapaBradesco400(), "06", Date(2025, 3, 12));
  TMotorBoleto leitor;
  leitor.Banco().SetTipoCobranca(TTipoCobranca::cobBradesco);
  // Without the sender's code, agency and account the reader would refuse the return as another
  // beneficiary's.
  leitor.Cedente().CodigoCedente = "4567890";
  leitor.Cedente().SetAgencia("1234");
  leitor.Cedente().SetConta("0012345");
  leitor.LerRetorno(pagos);
  const auto& lista = leitor.ListadeBoletos();
  ASSERT_EQ(lista.size(), 3u);
  for (std::size_t i = 0; i < lista.size(); ++i) {
    const TTitulo& enviado = *boletos.ListadeBoletos()[i];
    const TTitulo& lido = *lista[i];
    EXPECT_EQ(lido.OcorrenciaOriginal.Tipo, T::toRetornoLiquidado) << i;
    EXPECT_EQ(lido.NossoNumero(), enviado.NossoNumero()) << i;
    EXPECT_EQ(lido.Carteira(), enviado.Carteira()) << i;
    EXPECT_EQ(lido.ValorDocumento(), enviado.ValorDocumento()) << i;
    EXPECT_EQ(lido.ValorPago, enviado.ValorDocumento()) << i;
    EXPECT_EQ(lido.Vencimento(), enviado.Vencimento()) << i;
    EXPECT_EQ(qv::text::Apara(lido.SeuNumero), enviado.SeuNumero) << i;
    EXPECT_EQ(lido.DataCredito, Date(2025, 3, 12)) << i;
  }
  const std::string registrados =
      teste::RetornoDaRemessa400(saida.str(), teste::MapaBradesco400(), "02", Date(2025, 3, 11));
  // A second reading into the same engine replaces the list: there are three titles again, now
  // confirmed and with nothing paid.
  leitor.LerRetorno(registrados);
  ASSERT_EQ(leitor.ListadeBoletos().size(), 3u);
  EXPECT_EQ(leitor.ListadeBoletos()[2]->OcorrenciaOriginal.Descricao(), "02-Entrada Confirmada");
  EXPECT_EQ(leitor.ListadeBoletos()[2]->ValorPago, Currency());
}

TEST_F(BradescoTest, AthenaWritesItsDetailUnderItsOwnHeader) {
  TresTitulos();
  // The bank is switched after the titles were created under Bradesco. Number and name stay
  // Bradesco's, while the remittance header below names another bank.
  banco.SetTipoCobranca(TTipoCobranca::cobBancoAthenaBradesco);
  EXPECT_EQ(banco.Numero(), 237);
  EXPECT_EQ(banco.Nome(), "BRADESCO");
  std::ostringstream saida;
  boletos.GerarRemessaStream(7, saida);
  const std::vector<std::string> r = Registros(saida.str());
  // The guarantor's and the messages' records are not written.
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].substr(76, 18), "000ATHENABANCO    ");
  // The remittance number passed above, 7, is written over seven digits.
  EXPECT_EQ(r[0].substr(110, 7), "0000007");
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(r[i].substr(20, 17), std::string(17, '0')) << i;
    EXPECT_EQ(r[i].substr(394, 6), "00000" + std::to_string(i + 1)) << i;
  }
  // A title without an NF-e key has the 400 columns of every CNAB 400 record; the one with it 444, the key at
  // 401-444 as Bradesco's manual places it.
  EXPECT_EQ(r[1].size(), 400u);
  ASSERT_EQ(r[3].size(), 444u);
  EXPECT_EQ(r[3].substr(400), "35250311222333000181550010000010031000010030");
  EXPECT_EQ(r[4].substr(394), "000005");
}

TEST_F(BradescoTest, QiTechAndUy3AreBradescoUnderTheirNumbers) {
  banco.SetTipoCobranca(TTipoCobranca::cobBancoUY3);
  TTitulo& t = Titulo("1", "X", Date(2025, 3, 10), Currency::FromInt(100));
  EXPECT_EQ(banco.Nome(), "UY3");
  EXPECT_EQ(banco.MontarCodigoBarras(t).substr(0, 3), "457");
  // The free field and the number's own digit below are the same as under Bradesco for this title;
  // the bank number at the start is what changes.
  EXPECT_EQ(banco.MontarCodigoBarras(t).substr(19), "1234090000000000100123450");
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "09/00000000001-1");
  banco.SetTipoCobranca(TTipoCobranca::cobBancoQITechSCD);
  EXPECT_EQ(banco.Numero(), 329);
  EXPECT_EQ(banco.LocalPagamento(), "Pagável preferencialmente na QI SCD");
  TBancoClass& qi = banco.BancoClass();
  // Fee and write-off reasons have texts that name QI Tech, while reason 01 of a refused command
  // keeps Bradesco's wording.
  EXPECT_EQ(qi.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, "110"), "110-Tarifa reg/pagto QI Tech");
  EXPECT_EQ(qi.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, "13"), "13-Tarifa título pago no QI Tech");
  EXPECT_EQ(qi.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaRejeitada, "42"),
            "42-Código para baixa/devolução via TeleQI Tech inválido");
  EXPECT_EQ(qi.CodMotivoRejeicaoToDescricao(T::toRetornoComandoRecusado, "01"), "01-Código do Banco inválido");
  // Its returns carry 329.
  std::string cabecalho(400, ' ');
  // A header alone is enough for this refusal. It has no trailer either, but the message is about
  // the bank, so the bank is compared before completeness.
  cabecalho.replace(0, 9, "02RETORNO");
  cabecalho.replace(76, 3, "237");
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(cabecalho); }), "Arquivo de retorno de banco diferente do Cedente");
}

TEST_F(RetornoBradescoTest, BocomBbmWritesUnderBradescoAndReadsAs107) {
  banco.SetTipoCobranca(TTipoCobranca::cobBancoBocomBBM);
  // Two numbers are in play: remittances are written under 237 and returns are read as 107. A
  // reading has to leave 237 in place whether it succeeds or fails, which is why Numero() is
  // checked after both.
  EXPECT_EQ(banco.Numero(), 237);
  EXPECT_EQ(banco.NumeroCorrespondente(), 107);
  EXPECT_EQ(banco.OrientacoesBanco(),
            std::vector<std::string>{"Crédito cedido ao BANCO BOCOM BBM S/A. Pagamento somente por este boleto."});
  TTitulo& a = Titulo("1", "NF-1", Date(2025, 3, 10), Currency::FromInt(250));
  a.SeuNumero.clear();
  // A fixed 5 on 250 is 2 percent, so the record carries 237, 2 and 0200; the other title's 2.5
  // percent gives 0250.
  a.PercentualMulta = 5;
  a.MultaValorFixo = true;
  a.Sacado.SacadoAvalista.NomeAvalista = "Cessionaria SA";
  TTitulo& b = Titulo("2", "", Date(2025, 3, 10), Currency::FromInt(100));
  b.SeuNumero = "SEU-2";
  b.PercentualMulta = 2.5;
  b.Mensagem = {"uma", "duas", "tres"};
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  const std::vector<std::string> r = Registros(saida.str());
  ASSERT_EQ(r.size(), 6u);  // header, 1 + 7, 1 + 2, trailer
  // The company name in the header is the guarantor of the first title, which also appears in that
  // title's record.
  EXPECT_EQ(r[0].substr(46, 14), "CESSIONARIA SA");
  EXPECT_EQ(r[0].substr(76, 11), "237BRADESCO");
  EXPECT_EQ(r[0].substr(100, 10), "        MX");
  // An empty SeuNumero is replaced by the document number here, and in the second title an empty
  // document number by SeuNumero.
  EXPECT_EQ(r[1].substr(37, 4), "NF-1");
  EXPECT_EQ(r[1].substr(62, 8), "23720200");
  EXPECT_EQ(r[1].substr(334, 15), std::string(15, '0'));
  EXPECT_EQ(r[1].substr(351, 14), "CESSIONARIA SA");
  EXPECT_EQ(r[2][0], '7');
  EXPECT_EQ(r[3].substr(62, 8), "23720250");
  EXPECT_EQ(r[3].substr(110, 5), "SEU-2");
  EXPECT_EQ(r[4].substr(0, 5), "2DUAS");
  EXPECT_EQ(teste::Erro([&] {
              boletos.LayoutRemessa = TLayoutRemessa::c240;
              boletos.GerarLinhasRemessa(1);
            }),
            "Não permitido para o layout deste banco.");
  // The refused call left c240 set in the engine, so the layout is put back by hand for the rest
  // of the test.
  boletos.LayoutRemessa = TLayoutRemessa::c400;

  // Its returns come as bank 107; one that says 237 is refused and the bank stays Bradesco's.
  std::string arquivo = Arquivo({Detalhe("03", "00000000001", "0977", 2).Linha()});
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo); }), "não é um arquivo de retorno do BoComBBM");
  EXPECT_EQ(banco.Numero(), 237);
  EXPECT_EQ(banco.Nome(), "BRADESCO");
  arquivo.replace(76, 3, "107");
  // The two titles written above are gone after this reading; the list holds just the one from the
  // file.
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(banco.Numero(), 237);
  ASSERT_EQ(boletos.ListadeBoletos().size(), 1u);
  const TTitulo& t = *boletos.ListadeBoletos()[0];
  EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "03-Entrada Rejeitada");
  EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, (std::vector<std::string>{"Nosso número duplicado", "77 - Outros Motivos"}));
  TBancoClass& bbm = banco.BancoClass();
  // Reason 77 has a text for a refused write-off, but none for the refused registration read
  // above.
  EXPECT_EQ(bbm.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaRejeitada, "77"),
            "70-Transferência para desconto não permitido para a carteira");
  EXPECT_EQ(bbm.CodOcorrenciaToTipo(46), T::toRetornoOutrasOcorrencias);
  // These tables differ from Bradesco's own: the other occurrences have no code, where Bradesco
  // gives 02; fee 55 has another text; and P1 of a confirmed registration, known to Bradesco, gets
  // the general wording.
  EXPECT_EQ(bbm.TipoOcorrenciaToCod(T::toRetornoOutrasOcorrencias), "");
  EXPECT_EQ(bbm.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, "107"), "107-Extrato de protesto");
  EXPECT_EQ(bbm.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, "55"), "55-Tarifa tentativa cons déb aut");
  EXPECT_EQ(bbm.CodMotivoRejeicaoToDescricao(T::toRetornoComandoRecusado, "98"),
            "98-Inclusão Bloqueada face a determinação Judicial");
  EXPECT_EQ(bbm.CodMotivoRejeicaoToDescricao(T::toRetornoComandoRecusado, "45"), "45-Nome do Pagador não informado");
  EXPECT_EQ(bbm.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroConfirmado, "4"),
            "04-Código do movimentação não permitido para a carteira");
  EXPECT_EQ(bbm.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroConfirmado, "P1"), "P1 - Outros Motivos");
}

}  // namespace
