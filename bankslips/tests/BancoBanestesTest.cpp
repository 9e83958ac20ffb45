/*
 * Runs one bank's slip rules through the engine: the check digits, key and barcode of a title, the
 * CNAB 240 and CNAB 400 remittances, the returns in both layouts, and the code tables. The fixture
 * fills an engine with a fixed beneficiary and file date, and the tests add titles to it, generate
 * records and compare them with stored files and with single columns. Column checks use zero-based
 * offsets, while return lines are built with one-based inclusive columns. Some tests change the
 * beneficiary midway, so their later steps depend on the earlier ones.
 */
#include "bankslips/bancos/BancoBanestes.h"

#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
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

// Agency 123, account 00012345678, no modality (charge type 4).
class BancoBanestesTest : public ::testing::Test {
 protected:
  // The bank kind is chosen first, then the beneficiary it works with. The file date is pinned so
  // that the generated bytes can be compared with stored files on any day.
  BancoBanestesTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBanestes);
    TCedente& c = boletos.Cedente();
    c.Nome = "Empresa Teste Ltda";
    c.SetAgencia("123");
    c.SetConta("00012345678");
    c.ContaDigito = "9";
    c.SetCNPJCPF("11222333000181");
    boletos.DataArquivo = Date(2025, 3, 10);
  }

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
    t.Sacado.Cidade = "Vitória";
    t.Sacado.UF = "ES";
    return t;
  }

  // Wallets 01, 11 and 13: a discount, a simple and a pledged title.
  void TresTitulos() {
    TTitulo& a = Titulo("1", "01", Currency::FromInt(100));
    a.SetCodigoMora("1");
    a.ValorMoraJuros = 0.33;
    a.DataMoraJuros = Date(2025, 3, 11);
    a.PercentualMulta = 2;
    a.DataMulta = Date(2025, 3, 11);
    a.Mensagem = {"Linha 1", "Linha 2", "Linha 3", "Linha 4", "Linha 5", "Linha 6", "Linha 7"};
    a.SetDataProtesto(Date(2025, 3, 15));
    // FromRaw counts ten-thousandths: 502500 is 50.25 and 12345600 is 1234.56, which the batch
    // totals of the CNAB 240 test expect as 5025 and 123456 cents.
    TTitulo& b = Titulo("2", "11", Currency::FromRaw(502500));
    b.EspecieDoc = "FAT";
    b.SetCodigoMora("3");
    b.DataMoraJuros = Date(2025, 3, 11);
    b.DataBaixa = Date(2025, 3, 20);
    TTitulo& c = Titulo("3", "13", Currency::FromRaw(12345600));
    c.EspecieDoc = "BP";
    c.Sacado.CEP = "29000-000";
  }

  TMotorBoleto boletos;
  // Must stay below the engine: members are initialised in declaration order, and this reference
  // binds to a part of boletos.
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(BancoBanestesTest, DigitsKeyAndBarcode) {
  TTitulo& t = Titulo("12345678", "11", Currency::FromInt(100));
  TBancoBanestes& b = dynamic_cast<TBancoBanestes&>(banco.BancoClass());
  // Both digits are modulo 11 with weights rising from 2 at the right. The eight digits sum to
  // 156, remainder 2, so 11 - 2 = 9; with that 9 appended the sum is 210, remainder 1, and the
  // resulting 10 is written as 0.
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "12345678-90");
  // The key is 12345678 (number), 00012345678 (account), 4 (charge type), 021 (bank) and two check
  // digits, 25 in all. Doubling every second digit of the first 23 from the right, less 9 when
  // above 9, sums to 80 and gives 0; weights 2 to 7 over the 24 digits then sum to 371, remainder
  // 8, and give 3.
  EXPECT_EQ(b.CalcularCampoASBACE(t), "1234567800012345678402103");
  const std::string barras = banco.MontarCodigoBarras(t);
  EXPECT_EQ(barras, "02197101600000100001234567800012345678402103");
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  EXPECT_EQ(b.ASBACE(), "1234 5678 0001 2345 6784 0210 3");
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "123/00012345678");
  struct {
    const char* nn;
    const char* digitos;
  } casos[] = {{"1", "91"}, {"2", "72"}, {"3", "53"}};
  // Short numbers are weighed as if zero-filled: 1 gives 11 - 2 = 9, then 9·2 + 1·3 = 21,
  // remainder 10, so the second digit is 1.
  for (const auto& c : casos) {
    t.SetNossoNumero(c.nn);
    EXPECT_EQ(banco.CalcularDigitoVerificador(t), c.digitos) << c.nn;
  }
  // A modality is the key's charge type; an account too short for its eleven digits refuses the key.
  boletos.Cedente().Modalidade = "2";
  t.SetNossoNumero("12345678");
  EXPECT_EQ(b.CalcularCampoASBACE(t).substr(19, 4), "2021");
  boletos.Cedente().SetConta("ABC");
  // Erro gives back the message of what the call throws, or "(nenhum)" when nothing is thrown, so
  // this asks for a refusal without fixing its wording.
  EXPECT_NE(teste::Erro([&] { banco.MontarCodigoBarras(t); }), "(nenhum)");
}

TEST_F(BancoBanestesTest, GoldenCnab240RemittanceTotalsPerWallet) {
  TresTitulos();
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  std::string bytes = saida.str();
  ASSERT_GT(bytes.size(), 157u);
  // The six digits of the header's time of writing come from the clock, so they are overwritten
  // before comparing. The size check above keeps the offset inside the string.
  bytes.replace(151, 6, "000000");
  EXPECT_EQ(bytes, LeArquivo("banestes-240.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // File header, batch header, twelve segments, batch trailer and file trailer. Title n, counted
  // from 0, therefore has its segment P at index 2 + 4n.
  ASSERT_EQ(r.size(), 16u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  // Three titles: segments 00001 to 00012, P, Q, R and S each.
  for (int i = 0; i < 12; ++i) {
    const std::string n = std::to_string(i + 1);
    EXPECT_EQ(r[i + 2].substr(8, 6), std::string(5 - n.size(), '0') + n + "PQRS"[i % 4]) << i;
  }
  EXPECT_EQ(r[2].substr(57, 1), "1");
  EXPECT_EQ(r[2].substr(106, 2), "02");
  EXPECT_EQ(r[6].substr(106, 2), "18");  // FAT
  EXPECT_EQ(r[10].substr(106, 2), "99");  // BP
  EXPECT_EQ(r[10].substr(57, 1), "3");
  EXPECT_EQ(r[2].substr(117, 24), "111032025000000000000033");
  EXPECT_EQ(r[6].substr(117, 9), "300000000");  // mora code 3 writes no date
  // Read these as 0, 05, 2, 000 and 0, 00, 1, 010. The first title's protest date is five days
  // past its due date and it has no write-off date; the second has a write-off date ten days past
  // its due date.
  EXPECT_EQ(r[2].substr(220, 7), "0052000");
  EXPECT_EQ(r[6].substr(220, 7), "0001010");
  // Segment Q 129-136: the payer's CEP, its eight digits (a masked CEP was cut to "29000-00").
  EXPECT_EQ(r[11].substr(128, 8), "29000000");
  EXPECT_EQ(r[4].substr(99, 80), std::string("LINHA 1") + std::string(33, ' ') + "LINHA 2" + std::string(33, ' '));
  EXPECT_EQ(r[5].substr(178, 7), "LINHA 5");
  EXPECT_EQ(r[5].substr(218), std::string(22, ' '));
  const std::string& lote = r[14];
  EXPECT_EQ(lote.substr(17, 6), "000014");
  // These groups are a six-digit title count and seventeen digits of cents: wallet 11 at 23,
  // wallet 13 at 75 and wallet 01 at 101.
  EXPECT_EQ(lote.substr(23, 23), "000001" + std::string("00000000000005025"));
  EXPECT_EQ(lote.substr(75, 23), "000001" + std::string("00000000000123456"));
  EXPECT_EQ(lote.substr(101, 23), "000001" + std::string("00000000000010000"));

  // Wallet 3 is pledged too; the next remittance counts only its own titles.
  boletos.LimparTitulos();
  Titulo("4", "3", Currency::FromInt(10));
  // The last element starts with the batch trailer: four segments and the two batch records make
  // 6. The zero count at 23 shows that the wallet 11 title of the earlier remittance is not
  // carried over.
  const std::string trailers = boletos.GerarLinhasRemessa(2).back();
  EXPECT_EQ(trailers.substr(17, 6), "000006");
  EXPECT_EQ(trailers.substr(75, 6), "000001");
  EXPECT_EQ(trailers.substr(23, 6), "000000");
}

TEST_F(BancoBanestesTest, GoldenCnab400Remittance) {
  TresTitulos();
  // Bank emission and the third title's instruction are added to the shared titles here. No layout
  // is chosen, so the engine's default, CNAB 400, applies.
  boletos.Cedente().ResponEmissao = TResponEmissao::tbBancoEmite;
  boletos.ListadeBoletos()[2]->Instrucao1 = "1";
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  const std::string bytes = saida.str();
  EXPECT_EQ(bytes, LeArquivo("banestes-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  ASSERT_EQ(r.size(), 5u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 400u) << i;
  EXPECT_EQ(r[0].substr(26, 11), "00123456789");  // the account from its second digit, and its digit
  EXPECT_EQ(r[1].substr(62, 10), "0000000191");
  EXPECT_EQ(r[2].substr(107, 1), "1");  // wallet 11
  EXPECT_EQ(r[1].substr(142, 7), "0000021");
  EXPECT_EQ(r[1].substr(156, 5), "P6050");  // protest in 5 days; interest per day
  EXPECT_EQ(r[3].substr(156, 4), "0100");
  EXPECT_EQ(r[1].substr(92, 15), std::string(15, '0'));
}

TEST_F(BancoBanestesTest, Cnab240ReturnDatesAccountsAndKinds) {
  const auto header = [](std::string_view data, std::string_view conta) {
    teste::TLinhaRetorno h(240);
    h.Coloca(1, 8, "02100000").Coloca(18, 18, "2").Coloca(19, 32, "11222333000181").Coloca(59, 70, conta)
        .Coloca(73, 102, "EMPRESA TESTE LTDA").Coloca(143, 151, "2" + std::string(data));
    return h.Linha();
  };
  teste::TLinhaRetorno lote(240);
  lote.Coloca(1, 9, "02100011T");
  teste::TLinhaRetorno t(240);
  // The due date is all nines, and the ten reason columns hold 08, 48, a blank pair, 17 and 02.
  // The blank pair gives no entry in the expected list, so 17 follows 48 directly.
  t.Coloca(1, 8, "02100013").Coloca(14, 14, "T").Coloca(16, 17, "03").Coloca(38, 45, "00000001").Coloca(58, 58, "1")
      .Coloca(59, 73, "NF-1").Coloca(74, 81, "99999999").Numero(82, 96, 10000).Coloca(106, 130, "SEU-1")
      .Coloca(133, 133, "2").Coloca(135, 148, "11444777000161").Coloca(214, 223, "0848  1702");
  teste::TLinhaRetorno u(240);
  u.Coloca(1, 8, "02100013").Coloca(14, 14, "U").Numero(78, 92, 10033).Coloca(138, 145, "12032025");
  teste::TLinhaRetorno fim(240);
  fim.Coloca(1, 8, "02199999");
  const auto arquivo = [&](std::string_view data, std::string_view conta) {
    return teste::RetornoInteiro(header(data, conta) + "\r\n" + lote.Linha() + "\r\n" + t.Linha() + "\r\n" + u.Linha() +
                                 "\r\n" + fim.Linha() + "\r\n");
  };
  EXPECT_EQ(arquivo("11032025", "000012345678"), LeArquivo("banestes-240.ret"));
  boletos.LerRetorno(arquivo("11032025", "000012345678"));
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 1u);
  const TTitulo& r = *lista[0];
  EXPECT_EQ(r.OcorrenciaOriginal.Tipo, T::toRetornoRegistroRecusado);
  EXPECT_EQ(r.MotivoRejeicaoComando, (std::vector<std::string>{"08", "48", "17"}));
  EXPECT_EQ(r.DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"NOSSO NÚMERO INVÁLIDO", "CEP INVÁLIDO",
                                      "DATA DE VENCIMENTO ANTERIOR A DATA DE EMISSÃO"}));
  EXPECT_EQ(r.EspecieDoc, "DM");
  EXPECT_EQ(r.Sacado.CNPJCPF, "11444777000161");
  EXPECT_EQ(r.Vencimento(), Date(2025, 3, 11));  // an impossible due date takes the file's
  EXPECT_EQ(r.ValorPago, Currency::FromRaw(1003300));
  EXPECT_EQ(r.DataOcorrencia, Date(2025, 3, 12));

  // A header date that is no day is today; the account must be the beneficiary's.
  boletos.LerRetorno(arquivo("31022024", "000012345678"));
  EXPECT_EQ(boletos.DataArquivo, Date::Hoje());
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo("11032025", "000000012345")); }),
            "Conta do arquivo inválida.");
  // Taking the beneficiary from the file: the account read as the number it is.
  boletos.LeCedenteRetorno = true;
  boletos.LerRetorno(arquivo("11032025", "000000012345"));
  EXPECT_EQ(NumeroDoTexto(boletos.Cedente().Conta()), 12345u);
  EXPECT_EQ(boletos.Cedente().Conta(), "00000012345");
}

TEST_F(BancoBanestesTest, Cnab400ReturnReceivedNetOfTariff) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 9, "02RETORNO").Coloca(27, 37, "12345678").Coloca(47, 76, "EMPRESA TESTE LTDA").Coloca(77, 79, "021")
      .Coloca(95, 100, "110325");
  const auto detalhe = [](std::string_view ocorrencia, std::string_view especie, std::string_view motivos) {
    teste::TLinhaRetorno d(400);
    d.Coloca(1, 17, "10211222333000181").Coloca(38, 62, "SEU-1").Coloca(63, 70, "00000001").Coloca(83, 84, "04")
        .Coloca(108, 108, "1").Coloca(109, 110, ocorrencia).Coloca(111, 116, "120325").Coloca(117, 126, "NF-1")
        .Coloca(147, 152, "100325").Numero(156, 165, 10000).Coloca(174, 175, especie).Numero(176, 188, 250)
        .Numero(254, 266, 10000).Coloca(319, 328, motivos);
    return d.Linha();
  };
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9");
  const std::string arquivo =
      teste::RetornoInteiro(h.Linha() + "\r\n" + detalhe("06", "21", "") + "\r\n" + detalhe("03", "  ", "03") + "\r\n" +
                            detalhe("03", "39", "") + "\r\n" + t.Linha() + "\r\n");
  EXPECT_EQ(arquivo, LeArquivo("banestes-400.ret"));
  boletos.LerRetorno(arquivo);
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 3u);
  EXPECT_EQ(lista[0]->OcorrenciaOriginal.Descricao(), "06-Liquidação");
  // 100.00 paid less the 2.50 tariff is 97.50.
  EXPECT_EQ(lista[0]->ValorRecebido, Currency::FromRaw(975000));
  EXPECT_EQ(lista[0]->DataBaixa, Date(2025, 3, 12));
  EXPECT_EQ(lista[0]->Carteira(), "01");
  EXPECT_EQ(lista[0]->EspecieDoc, "DM");
  EXPECT_EQ(lista[1]->EspecieDoc, "99");
  EXPECT_EQ(lista[2]->EspecieDoc, "DV");
  // The ten reason columns are split into five pairs; blank pairs are kept as 00 but add no
  // description.
  EXPECT_EQ(lista[1]->MotivoRejeicaoComando, (std::vector<std::string>{"03", "00", "00", "00", "00"}));
  EXPECT_EQ(lista[1]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"CÓDIGO DE SEGMENTO INVÁLIDO"});
  EXPECT_EQ(boletos.Cedente().Conta(), "00012345678");

  // The account changes after a successful read, so the same bytes now fail, and the refusal comes
  // from the comparison with the beneficiary.
  boletos.Cedente().SetConta("99999999999");
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo); }), "Agência\\Conta do arquivo inválido");
}

TEST_F(BancoBanestesTest, Cnab400RoundTripToSettled) {
  TresTitulos();
  boletos.Cedente().ResponEmissao = TResponEmissao::tbBancoEmite;
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  teste::TMapaBanco400 m;
  m.numero = "021";
  m.nome = "BANESTES";
  // The bank names the beneficiary's account in its header without the remittance's leading digit or its digit.
  m.cabecalhoBeneficiario = "12345678";
  // The ranges are positional, so their order counts. They match the return's in width: the amount
  // is taken from the ten columns 130-139 because 156-165 holds ten.
  m.remessa = {{63, 72}, {38, 62}, {111, 120}, {121, 126}, {130, 139}, {108, 108}};
  m.retorno.nossoNumero = {63, 72};
  m.retorno.seuNumero = {38, 62};
  m.retorno.numeroDocumento = {117, 126};
  m.retorno.ocorrencia = {109, 110};
  m.retorno.dataOcorrencia = {111, 116};
  m.retorno.vencimento = {147, 152};
  m.retorno.valor = {156, 165};
  m.retorno.valorPago = {254, 266};
  m.retorno.dataCredito = {296, 301};
  m.retorno.carteira = {108, 108};
  m.retorno.agencia = {18, 22};
  m.retorno.conta = {23, 29};
  m.retorno.contaDigito = {30, 30};
  m.retorno.motivos = {319, 328};
  std::vector<std::string> linhas = Registros(teste::RetornoDaRemessa400(saida.str(), m, "06", Date(2025, 3, 12)));
  // Each detail carries the beneficiary's document.
  for (std::size_t i = 1; i + 1 < linhas.size(); ++i) linhas[i].replace(1, 16, "0211222333000181");
  std::string retorno;
  for (const auto& l : linhas)
    if (!l.empty()) retorno += l + "\r\n";

  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBanestes);
  lidos.Cedente().SetConta("00012345678");
  lidos.Cedente().SetCNPJCPF("11222333000181");
  lidos.LerRetorno(retorno);
  EXPECT_EQ(lidos.DataArquivo, Date(2025, 3, 12));
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [&](const TTitulo& t, const TTitulo& enviado, std::size_t) {
                             // The number comes back eight digits as the key weighs it, its two digits apart.
                             EXPECT_EQ(t.NossoNumero(), enviado.NossoNumero().substr(0, 8));
                             EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.SeuNumero);
                             EXPECT_EQ(qv::text::Apara(t.NumeroDocumento), enviado.NumeroDocumento);
                             EXPECT_EQ(t.ValorDocumento(), enviado.ValorDocumento());
                           });
}

TEST_F(BancoBanestesTest, CodeTables) {
  TBancoClass& b = banco.BancoClass();
  EXPECT_EQ(b.CodOcorrenciaToTipo(10), T::toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoDesagendamentoDebitoAutomatico),
            "35-Confirmação do Cancelamento do Débito Automático Agendado");
  // The remittance code depends on the layout at the time of the call: a discount is 07 in CNAB
  // 240 and 12 in CNAB 400. The layout must therefore be set before each pair of lookups.
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaConcederDesconto), "07");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaAlterarSeuNumero), "01");
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaConcederDesconto), "12");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaAlterarSeuNumero), "08");
  struct {
    T tipo;
    int codigo;
    const char* texto;
  } motivos[] = {
      {T::toRetornoRegistroRecusado, 87, "87 - Outros Motivos"},
      {T::toRetornoLiquidado, 5, "COMPENSAÇÃO CONVENCIONAL"},
      {T::toRetornoBaixado, 14, "PROTESTADO"},
      {T::toRetornoTarifaOcorrencias, 19, "TARIFA SOBRE ARQUIVO MENSAL"},
      {T::toRetornoOutrasOcorrencias, 20, ""},
      {T::toRetornoOutrasOcorrencias, 99, "OUTROS MOTIVOS"},
      {T::toRetornoProtestado, 1, ""},
  };
  // The occurrence selects the reason table. Under the catch-all type, 99 has a text while 20
  // gives an empty string, so a code without a text does not fall back to the general one.
  for (const auto& m : motivos) EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), m.texto) << m.codigo;
}

}  // namespace
