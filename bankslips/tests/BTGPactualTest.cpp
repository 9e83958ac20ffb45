/*
 * Checks the BTG Pactual rules of the slip engine from end to end: check digits, barcode and
 * printed fields, the CNAB 240 remittance, the reading of a return, and a trip from one to the
 * other. The tests add titles to the fixture's engine, generate or read a file, then compare whole
 * files with golden ones and column ranges with literals. Offsets given to substr count from 0,
 * while the ranges of the return builders and the column maps count from 1 and include both ends.
 * The layout and the beneficiary belong to the engine, so a change to them holds for the rest of
 * that test.
 */
#include "bankslips/bancos/BancoBTGPactual.h"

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

#include <string>
#include <vector>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;
using teste::LeArquivo;
using teste::Registros;
using T = TTipoOcorrencia;

// GoogleTest builds the fixture anew for each test, so titles, counters and layout changes of one
// test do not reach the next.
class BTGPactualTest : public ::testing::Test {
 protected:
  // The agreement number is set after the shared beneficiary data, so this value stands whatever
  // the helper writes. The fixed file date keeps the generated headers equal to the golden file.
  BTGPactualTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBTGPactual);
    teste::BeneficiarioTeste(boletos);
    boletos.Cedente().Convenio = "4567890";
    boletos.DataArquivo = Date(2024, 3, 10);
    boletos.LayoutRemessa = TLayoutRemessa::c240;
  }

  // The due date, 10 March 2024, is the base of the day counts expected below. Tests keep the
  // returned reference while they add more titles, so a title must stay where it is when the list
  // grows.
  TTitulo& Titulo(std::string_view nossoNumero, Currency valor) {
    TTitulo& t = teste::TituloTeste(boletos, nossoNumero, valor, Date(2024, 3, 10), Date(2024, 2, 20));
    t.SetCarteira("1");
    t.Sacado.Cidade = "Curitiba";
    t.Sacado.UF = "PR";
    return t;
  }

  // The remittance with the time of writing blanked out.
  std::string Remessa() {
    std::string bytes = teste::RemessaTeste(boletos);
    // Columns 152 to 157 of the first record come from the clock and would make each run differ
    // from the golden file. A text too short to hold them is returned unchanged and fails in the
    // comparisons instead.
    if (bytes.size() > 157) bytes.replace(151, 6, "000000");
    return bytes;
  }

  // Must be declared before banco: members are initialised in declaration order, and banco is
  // bound by a call on this engine.
  TMotorBoleto boletos;
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(BTGPactualTest, DigitBarcodeAndPrintedFields) {
  // The bank's examples: wallet 01.
  TTitulo& t = Titulo("1", Currency::FromInt(100));
  // The expected digits agree with a modulo 11 over the wallet 01 and the eleven-digit nosso
  // número, with weights 2 to 7 from the right. Number 1 sums 2 + 7 = 9, giving 11 - 9 = 2; number
  // 2 sums 11, remainder 0, giving 0; number 8 sums 16 + 7 = 23, remainder 1, which is printed as
  // P.
  EXPECT_EQ(banco.CalcularDigitoVerificador(t), "2");
  EXPECT_EQ(banco.CalcularDigitoVerificador(Titulo("2", Currency::FromInt(1))), "0");
  TTitulo& p = Titulo("8", Currency::FromInt(1));
  EXPECT_EQ(banco.MontarCampoNossoNumero(p), "001/00000000008-P");
  const std::string barras = banco.MontarCodigoBarras(t);
  ASSERT_EQ(barras.size(), 44u);
  EXPECT_EQ(barras.substr(0, 4), "2089");
  // The last 25 digits split into 1234, the wallet 01, the nosso número 00000000001, then 0012345
  // and a closing 0.
  EXPECT_EQ(barras.substr(19), "1234010000000000100123450");
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "1234/4567890");
  // A wallet with a letter has no place in a numeric barcode: the engine must raise an error that
  // names the wallet and the title.
  t.SetCarteira("A1");
  EXPECT_NE(teste::Erro([&] { banco.MontarCodigoBarras(t); }).find("Carteira \"A1\" do título NF-1"),
            std::string::npos);
}

// With no fine and no message a title writes only segments P and Q. With the two headers and two
// trailers that makes six records, four of them in the batch.
TEST_F(BTGPactualTest, OneTitleIsFourRecordsOfTheBatchAndSixOfTheFile) {
  TTitulo& t = Titulo("1", Currency::FromInt(100));
  t.EspecieDoc = "dm";
  t.SetDataProtesto(Date(2024, 3, 15));
  const std::vector<std::string> r = Registros(Remessa());
  ASSERT_EQ(r.size(), 6u);
  for (const auto& l : r) EXPECT_EQ(l.size(), 240u);
  EXPECT_EQ(r[2].substr(13, 1), "P");
  EXPECT_EQ(r[2].substr(106, 2), "02");
  // Protest code 1 and 05 days: 15 March less the due date of 10 March.
  EXPECT_EQ(r[2].substr(220, 3), "105");
  EXPECT_EQ(r[3].substr(13, 1), "Q");
  EXPECT_EQ(r[4].substr(17, 6), "000004");
  // Seventeen digits with two implied decimals: 10000 is 100.00.
  EXPECT_EQ(r[4].substr(29, 17), "00000000000010000");
  EXPECT_EQ(r[5].substr(17, 12), "000001000006");
  // The counters start again for the next file.
  EXPECT_EQ(Registros(Remessa())[4].substr(17, 6), "000004");
}

TEST_F(BTGPactualTest, GoldenRemittanceWithMessagesAndFine) {
  TTitulo& a = Titulo("1", Currency::FromInt(100));
  // Eight messages, to fill segment R (two lines) and segment S (five lines) and leave one over.
  a.Mensagem = {"Linha um", "Linha dois", "Linha três", "4", "5", "6", "7", "oitava"};
  a.PercentualMulta = 2;
  a.DataMulta = Date(2024, 3, 11);
  a.ValorMoraJuros = 0.33;
  a.DataMoraJuros = Date(2024, 3, 11);
  a.SetCodigoMora("1");
  a.ValorDesconto = Currency::FromInt(5);
  a.DataDesconto = Date(2024, 3, 5);
  a.DataBaixa = Date(2024, 4, 9);
  a.Sacado.SacadoAvalista.CNPJCPF = "11.222.333/0001-81";
  a.Sacado.SacadoAvalista.Pessoa = TPessoaBoleto::pJuridica;
  a.Sacado.SacadoAvalista.NomeAvalista = "Avalista Ltda";
  // Raw currency carries four decimals, so 502500 is 50.25.
  TTitulo& b = Titulo("2", Currency::FromRaw(502500));
  b.Mensagem = {"Só uma"};
  b.EspecieDoc = "XX";
  b.CaracTitulo = TCaracTitulo::tcDescontada;
  b.OcorrenciaOriginal.Tipo = T::toRemessaSustarProtesto;
  b.Sacado.Numero.clear();
  TTitulo& c = Titulo("8", Currency::FromInt(50));
  c.PercentualMulta = 10;
  c.MultaValorFixo = true;
  boletos.Cedente().TipoInscricao = TPessoaBoleto::pOutras;
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("btg-240.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // Title a takes P, Q, R and S, while b and c take P, Q and R: ten segments, two headers and two
  // trailers. A wrong count stops the test here, before the indexes below run past the vector.
  ASSERT_EQ(r.size(), 14u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  // Another kind of beneficiary goes by its document: fourteen digits are a company.
  EXPECT_EQ(r[0].substr(0, 32), "20800000         211222333000181");
  EXPECT_EQ(r[0].substr(102, 30), "BANCO BTG PACTUAL S.A.        ");
  EXPECT_EQ(r[0].substr(142, 29), "110032024000000000001103" "01600");
  EXPECT_EQ(r[1].substr(0, 18), "20800011R01  060 2");
  EXPECT_EQ(r[1].substr(183, 24), "00000000" "10032024" "00000000");
  const std::string& p = r[2];
  EXPECT_EQ(p.substr(0, 17), "2080001300001P 01");
  EXPECT_EQ(p.substr(37, 25), "00000000001         12122");
  EXPECT_EQ(p.substr(117, 33), "1" "11032024" "000000000000033" "1" "05032024");
  // Code 3 with 00 days is no protest; code 1 with 030 days is the write-off, 9 April being 30
  // days after 10 March.
  EXPECT_EQ(p.substr(220, 20), "3001030" "09" "0000000000" " ");
  EXPECT_EQ(r[3].substr(73, 40), "RUA DAS FLORES, 100                     ");
  EXPECT_EQ(r[3].substr(153, 16), "2011222333000181");
  const std::string& mr = r[4];
  EXPECT_EQ(mr.substr(13, 1), "R");
  // Fine code 2 is a percentage, so 200 reads as 2.00 per cent. The fixed fine of title c uses
  // code 1, where 1000 reads as 10.00.
  EXPECT_EQ(mr.substr(65, 24), "2" "11032024" "000000000000200");
  EXPECT_EQ(mr.substr(99, 80), "LINHA UM" + std::string(32, ' ') + "LINHA DOIS" + std::string(30, ' '));
  // Lines 3 to 7 go in segment S; the eighth is not written.
  EXPECT_EQ(r[5].substr(13, 5), "S 012");
  EXPECT_EQ(r[5].substr(18, 10), "LINHA TRES");
  EXPECT_EQ(r[5].substr(178, 40), "7" + std::string(39, ' '));
  EXPECT_EQ(r[6].substr(13, 4), "P 11");
  EXPECT_EQ(r[6].substr(57, 1), "4");
  EXPECT_EQ(r[6].substr(106, 2), "99");
  // With the house number empty, the comma before it goes too.
  EXPECT_EQ(r[7].substr(73, 15), "RUA DAS FLORES ");
  EXPECT_EQ(r[7].substr(153, 16), "0" + std::string(15, '0'));
  EXPECT_EQ(r[8].substr(99, 80), "SO UMA" + std::string(74, ' '));
  // A fixed fine without messages: segment R with blank messages.
  EXPECT_EQ(r[11].substr(13, 1), "R");
  EXPECT_EQ(r[11].substr(65, 24), "1" "00000000" "000000000001000");
  EXPECT_EQ(r[11].substr(99, 80), std::string(80, ' '));
  // Twelve records in the batch, and a total of 200.25 from 100.00, 50.25 and 50.00.
  EXPECT_EQ(r[12].substr(17, 29), "000012" "000000" "00000000000020025");
  EXPECT_EQ(r[13].substr(17, 18), "000001" "000014" "000000");
}

// Builds a return with one T and U pair for each occurrence and its ten columns of reasons. The
// counter n runs over both segments, so the pairs number 1 and 2, 3 and 4, and so on.
std::string Retorno240(const std::vector<std::pair<std::string, std::string>>& titulos) {
  teste::TLinhaRetorno h(240);
  h.Coloca(1, 8, "20800000").Coloca(18, 32, "211222333000181").Coloca(73, 102, "EMPRESA TESTE LTDA")
      .Coloca(143, 151, "211032024").Coloca(158, 163, "000042");
  teste::TLinhaRetorno lote(240);
  lote.Coloca(1, 9, "20800011T");
  std::string arquivo = h.Linha() + "\r\n" + lote.Linha() + "\r\n";
  int n = 0;
  for (const auto& [ocorrencia, motivos] : titulos) {
    teste::TLinhaRetorno t(240);
    t.Coloca(1, 8, "20800013").Numero(9, 13, ++n).Coloca(14, 17, "T " + ocorrencia).Coloca(39, 40, "01")
        .Coloca(47, 57, "00000000008").Coloca(58, 58, "1").Coloca(59, 73, "NF-8").Coloca(74, 81, "10032024")
        .Numero(82, 96, 10000).Coloca(106, 130, "SEU-8").Coloca(214, 223, motivos);
    teste::TLinhaRetorno u(240);
    u.Coloca(1, 8, "20800013").Numero(9, 13, ++n).Coloca(14, 17, "U " + ocorrencia).Numero(78, 92, 10000)
        .Coloca(146, 153, "12032024").Coloca(158, 165, "11032024");
    arquivo += t.Linha() + "\r\n" + u.Linha() + "\r\n";
  }
  teste::TLinhaRetorno fl(240);
  fl.Coloca(1, 8, "20800015");
  teste::TLinhaRetorno fa(240);
  fa.Coloca(1, 8, "20899999");
  return arquivo + fl.Linha() + "\r\n" + fa.Linha() + "\r\n";
}

TEST_F(BTGPactualTest, ReturnOccurrencesAndReasons) {
  // Reasons are read two digits at a time: 0633000000 gives 06 and 33, and the 00 pairs yield
  // nothing. In the third title 21 has no text for occurrence 28, yet keeps its place as an empty
  // string.
  const std::string arquivo =
      teste::RetornoInteiro(Retorno240({{"06", "0633000000"}, {"03", "0890000000"}, {"28", "0421000000"}}));
  EXPECT_EQ(arquivo, LeArquivo("btg-240.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 3u);
  // The nosso número from columns 47-57, the occurrence date from 158-165.
  EXPECT_EQ(lista[0]->NossoNumero(), "00000000008");
  EXPECT_EQ(lista[0]->DataOcorrencia, Date(2024, 3, 11));
  EXPECT_EQ(lista[0]->OcorrenciaOriginal.Descricao(), "06 – Liquidação");
  EXPECT_EQ(lista[0]->DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"06-Por Meio Eletrônico", "33-Liquidação na Internet (Home banking)"}));
  EXPECT_EQ(lista[1]->DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"08-Nosso Número Inválido", "90-Outros motivos"}));
  EXPECT_EQ(lista[2]->DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"04-Tarifa de Protesto", ""}));

  TBancoClass& c = banco.BancoClass();
  EXPECT_EQ(c.CodOcorrenciaToTipo(0), T::toTipoOcorrenciaNenhum);
  EXPECT_EQ(c.CodOcorrenciaToTipo(1), T::toRetornoOutrasOcorrencias);
  EXPECT_EQ(c.CodOcorrenciaToTipo(66), T::toRetornoOutrasOcorrencias);
  // The two tables are not inverses: code 62 is read as this type, while the type is written as
  // 63.
  EXPECT_EQ(c.CodOcorrenciaToTipo(62), T::toRetornoTituloSustadoJudicialmente);
  EXPECT_EQ(c.TipoOcorrenciaToCod(T::toRetornoTituloSustadoJudicialmente), "63");
  EXPECT_EQ(c.TipoOcorrenciaToCod(T::toRetornoProtestado), "");
  EXPECT_EQ(c.TipoOcorrenciaToDescricao(T::toRetornoRecebimentoInstrucaoConcederDesconto), "");
  EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 20), "");
  EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(T::toRetornoProtestado, 1), "");

  // Kept last, because the layout change would affect the generation and reading above.
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  const std::string so240 = "Não permitido para o layout CNAB400 deste banco.";
  EXPECT_EQ(teste::Erro([&] { Remessa(); }), so240);
  TBancoClass& bc = banco.BancoClass();
  EXPECT_EQ(teste::Erro([&] { bc.LerRetorno400({std::string(400, ' ')}); }), so240);
}

TEST_F(BTGPactualTest, RoundTripToSettled) {
  Titulo("1", Currency::FromInt(100));
  Titulo("8", Currency::FromRaw(502500));
  // Tells the simulated bank where the remittance's segment P holds each value and where the
  // return's segments T and U must receive it.
  teste::TMapaBanco240 m;
  m.carteira = "01";
  m.p.nossoNumero = {38, 48};
  m.p.numeroDocumento = {63, 77};
  m.p.vencimento = {78, 85};
  m.p.valor = {86, 100};
  m.p.seuNumero = {196, 220};
  m.t.nossoNumero = {47, 57};
  m.t.carteira = {39, 40};
  m.t.numeroDocumento = {59, 73};
  m.t.vencimento = {74, 81};
  m.t.valor = {82, 96};
  m.t.seuNumero = {106, 130};
  m.u.dataOcorrencia = {158, 165};
  std::string retorno = teste::RetornoDaRemessa240(Remessa(), m, "06", Date(2024, 3, 12));
  // The bank gives back each title's characteristic.
  std::vector<std::string> linhas = Registros(retorno);
  retorno.clear();
  for (auto& l : linhas) {
    // Column 14 names the segment and column 58 takes the characteristic. The size is tested
    // first, so a short line is never indexed.
    if (l.size() == 240 && l[13] == 'T') l[57] = '1';
    if (!l.empty()) retorno += l + "\r\n";
  }
  // A second engine, so that what is compared can only have come from the return.
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBTGPactual);
  teste::BeneficiarioTeste(lidos);
  lidos.LayoutRemessa = TLayoutRemessa::c240;
  lidos.LerRetorno(retorno);
  teste::ConfereLiquidados(lidos, boletos, Date(2024, 3, 12),
                           [](const TTitulo& lido, const TTitulo& enviado, std::size_t) {
                             EXPECT_EQ(lido.NossoNumero(), enviado.NossoNumero());
                             EXPECT_EQ(lido.DataOcorrencia, Date(2024, 3, 12));
                             // The return pads the number to its 15 columns, hence the trim.
                             EXPECT_EQ(qv::text::Apara(lido.NumeroDocumento), enviado.NumeroDocumento);
                           });
}

}  // namespace
