/*
 * Checks the Banco Votorantim slip rules: printed number and barcode, the 400-column remittance,
 * the return with its reasons, and a round trip from one to the other. The fixture fills the
 * beneficiary by hand, and the titles it creates differ only in number and document unless a test
 * changes them. Remittances are written to a stream and compared with a stored file after the
 * header's day is masked; returns are built column by column, or derived from a remittance through
 * a column map, and read back into the engine's title list.
 */
#include "bankslips/bancos/BancoVotorantim.h"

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
using T = TTipoOcorrencia;

class VotorantimTest : public ::testing::Test {
 protected:
  VotorantimTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoVotorantim);
    TCedente& c = boletos.Cedente();
    c.Nome = "Empresa Teste Ltda";
    c.TipoInscricao = TPessoaBoleto::pJuridica;
    c.SetCNPJCPF("11222333000181");
    c.SetAgencia("1234");
    c.AgenciaDigito = "0";
    c.SetConta("98765");
    c.ContaDigito = "4";
    c.Convenio = "7654321";
    c.CodigoCedente = "12345";
  }
  // The title is added to the engine's list and stays there, so each call in a test adds one more
  // record to the remittance.
  TTitulo& Titulo(std::string_view nossoNumero, std::string_view documento) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("1");
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = std::string(documento);
    t.SeuNumero = "SEU-" + std::string(documento);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(Currency::FromInt(100));
    teste::PagadorTeste(t.Sacado);
    return t;
  }
  TMotorBoleto boletos;
};

TEST_F(VotorantimTest, NossoNumeroBarcodeAndPrintedFields) {
  TTitulo& t = Titulo("12345", "NF-1");
  EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(t), "000012345");
  // The 25 positions are the agreement in ten digits, a fixed 500, the title number in ten and a
  // closing 00. The printed number above has nine digits and no check digit.
  EXPECT_EQ(boletos.Banco().BancoClass().DefineCampoLivreCodigoBarras(t), "0007654321" "500" "0000012345" "00");
  const std::string barras = boletos.Banco().MontarCodigoBarras(t);
  EXPECT_EQ(barras.substr(0, 3), "655");
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(boletos.Banco().MontarLinhaDigitavel(barras, &t)), barras);
  EXPECT_EQ(boletos.Banco().BancoClass().MontarCampoCodigoCedente(t), "01234 / " "0000098765" "4");
  // Remainder 1 of modulo 11 prints "0", remainder 0 prints "1".
  struct {
    const char* nn;
    const char* digito;
  } casos[] = {{"6", "0"}, {"14", "1"}, {"1", "9"}};
  for (const auto& c : casos)
    EXPECT_EQ(boletos.Banco().CalcularDigitoVerificador(Titulo(c.nn, "X")), c.digito) << c.nn;
}

TEST_F(VotorantimTest, GoldenRemittance) {
  TTitulo& a = Titulo("12345", "NF-1");
  a.OcorrenciaOriginal.Tipo = T::toRemessaProrrogarVencimento;
  // The blanks are deliberate: the kind is trimmed before lookup, so " DS " still yields "08". The
  // unknown "XX" on the second title falls back to "01".
  a.EspecieDoc = " DS ";
  a.SetDiasDeProtesto(5);
  TTitulo& b = Titulo("12346", "NF-2");
  b.Sacado.Pessoa = TPessoaBoleto::pOutras;
  b.EspecieDoc = "XX";
  std::ostringstream saida;
  boletos.GerarRemessaStream(7, saida);
  std::string bytes = saida.str();
  // Guards the replace below, which needs all six date columns to exist.
  ASSERT_GT(bytes.size(), 105u);
  bytes.replace(99, 6, "000000");  // the header's day is the day it is written
  EXPECT_EQ(bytes, teste::LeArquivo("votorantim-400.rem"));
  const std::vector<std::string> r = teste::Registros(bytes);
  ASSERT_EQ(r.size(), 4u);
  // A single digit after five zeros is enough while the file has fewer than ten records: header,
  // two titles and trailer make four.
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].substr(394), "00000" + std::to_string(i + 1)) << i;
  // The number passed to GerarRemessaStream ends the header as three digits, after "CL".
  EXPECT_EQ(r[0].substr(389, 5), "CL007");
  // Title number in ten digits, wallet in three (001) and occurrence 06, the extension of the due
  // date. Title b keeps the default occurrence, 01.
  EXPECT_EQ(r[1].substr(62, 15), "0000012345" "001" "06");
  EXPECT_EQ(r[1].substr(114, 2), "08");
  EXPECT_EQ(r[1].substr(374, 2), "05");
  EXPECT_EQ(r[2].substr(75, 2), "01");
  EXPECT_EQ(r[2].substr(114, 2), "01");
  // A payer who is neither a person nor a company is written with registration type 03.
  EXPECT_EQ(r[2].substr(195, 2), "03");
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(teste::Erro([&] { boletos.GerarLinhasRemessa(1); }), "CNAB 240 não implementado.");
}

TEST_F(VotorantimTest, ReturnWithReasonsAndTables) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 19, "02RETORNO01COBRANCA").Coloca(27, 36, "0000012345").Coloca(77, 79, "655")
      .Coloca(100, 105, "110325").Coloca(395, 400, "000042");
  // Columns 99-102 join wallet 01 and occurrence 03. The reasons at 367-374 are four pairs, 05,
  // 00, 23 and 00; zero pairs are dropped wherever they stand, leaving two entries. Kind 08 is
  // turned back into "DS", and a credit date of six zeros reads as no date.
  teste::TLinhaRetorno d(400);
  d.Coloca(1, 17, "10211222333000181").Coloca(38, 62, "SEU-1").Coloca(63, 72, "0000012345").Coloca(99, 102, "0103")
      .Coloca(111, 116, "110325").Coloca(117, 126, "NF-1").Coloca(147, 152, "100325").Numero(153, 165, 10000)
      .Coloca(174, 175, "08").Coloca(296, 301, "000000").Coloca(367, 374, "05002300");
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9");
  const std::string arquivo = teste::RetornoInteiro(h.Linha() + "\r\n" + d.Linha() + "\r\n" + t.Linha() + "\r\n");
  EXPECT_EQ(arquivo, teste::LeArquivo("votorantim-400.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  ASSERT_EQ(boletos.ListadeBoletos().size(), 1u);
  const TTitulo& r = *boletos.ListadeBoletos()[0];
  EXPECT_EQ(r.OcorrenciaOriginal.Descricao(), "03-ENTRADA REJEITADA");
  EXPECT_EQ(r.MotivoRejeicaoComando, (std::vector<std::string>{"05", "23"}));
  EXPECT_EQ(r.DescricaoMotivoRejeicaoComando, (std::vector<std::string>{"005-CEP NÃO NUMÉRICO OU INVÁLIDO",
                                                                        "023-NOSSO NÚMERO JÁ REGISTRADO OU INVÁLIDO"}));
  EXPECT_EQ(r.EspecieDoc, "DS");
  EXPECT_TRUE(r.DataCredito.IsZero());

  TBancoClass& b = boletos.Banco().BancoClass();
  // An unlisted reason gets a generic text only for occurrences that have a reason table; a
  // settlement has none and gives an empty text.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 99), "099 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 5), "");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias), "02-ENTRADA CONFIRMADA");
  // Code 18 shares its occurrence type with code 24, so the description that comes back carries
  // the other number.
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(b.CodOcorrenciaToTipo(18)),
            "24-CONFIRMAÇÃO DE ALTERAÇÃO DE DIAS PARA BAIXA AUTOMÁTICA");
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(18), T::toRemessaCancelarInstrucaoProtestoBaixa);

  boletos.Cedente().CodigoCedente = "999";
  // The last line goes in without a line break here; the reading still gets as far as the
  // beneficiary check, whose message quotes the code found in the file.
  EXPECT_EQ(teste::Erro([&] {
              boletos.LerRetorno(teste::RetornoInteiro(h.Linha() + "\r\n" + d.Linha() + "\r\n" + t.Linha()));
            }),
            "Código do Cedente do arquivo inválido 0000012345");
}

TEST_F(VotorantimTest, RoundTripToSettled) {
  Titulo("1", "NF-1");
  Titulo("2", "NF-2").SetValorDocumento(Currency::FromRaw(502500));
  std::ostringstream remessa;
  boletos.GerarRemessaStream(1, remessa);
  // The remittance's own columns; the return names the beneficiary's code in its header, the wallet and the
  // occurrence at 99-102.
  teste::TMapaBanco400 m;
  m.numero = "655";
  m.nome = "BANCO VOTORANTIM";
  m.cabecalhoBeneficiario = "0000012345";
  m.remessa.nossoNumero = {63, 72};
  m.remessa.numeroDocumento = {78, 87};
  m.remessa.vencimento = {88, 93};
  m.remessa.valor = {94, 106};
  // Only the last two of the three wallet digits at 73-75 are taken, since the return has two
  // columns for it.
  m.remessa.carteira = {74, 75};
  m.retorno.nossoNumero = {63, 72};
  m.retorno.carteira = {99, 100};
  m.retorno.ocorrencia = {101, 102};
  m.retorno.dataCredito = {296, 301};
  // Columns the reader leaves alone.
  m.retorno.motivos = {381, 390};
  m.retorno.agencia = {330, 334};
  m.retorno.conta = {335, 341};
  m.retorno.contaDigito = {342, 342};
  // A second engine with just the bank and the beneficiary code reads the return, so every value
  // compared below must have come from the file and not from the titles that were sent.
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoVotorantim);
  lidos.Cedente().CodigoCedente = "12345";
  lidos.LerRetorno(teste::RetornoDaRemessa400(remessa.str(), m, "06", Date(2025, 3, 12)));
  const auto& lista = lidos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 2u);
  for (std::size_t i = 0; i < lista.size(); ++i) {
    SCOPED_TRACE(i);
    const TTitulo& t = *lista[i];
    // Paired by position: the return keeps the order of the remittance, and the count asserted
    // above keeps the index within both lists.
    const TTitulo& enviado = *boletos.ListadeBoletos()[i];
    // The bank's reader keeps what was paid as the amount paid.
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t.ValorPago, enviado.ValorDocumento());
    EXPECT_EQ(t.ValorDocumento(), enviado.ValorDocumento());
    EXPECT_EQ(t.Vencimento(), enviado.Vencimento());
    EXPECT_EQ(t.DataCredito, Date(2025, 3, 12));
    EXPECT_EQ(t.NossoNumero(), enviado.NossoNumero());
    EXPECT_EQ(t.Carteira(), enviado.Carteira());
    // The company's identification at 38-62 comes back as it went: the title's seu número.
    EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.SeuNumero);
    // The document comes back from 117-126 as the remittance wrote it at 78-87, zero-padded.
    EXPECT_EQ(qv::text::Apara(t.NumeroDocumento), "000000" + enviado.NumeroDocumento);
  }
}

}  // namespace
