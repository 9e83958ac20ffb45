/*
 * Checks slips of Banco Sofisa that are issued through Itaú: files carry number 637 and Sofisa's
 * name, while the bank class keeps Itaú's 341. The fixture prepares an engine and a beneficiary,
 * and tests add titles, generate 400-column records and compare fixed columns and stored samples.
 * Return files are built by column and read back, including one under Itaú's own number that must
 * be refused. The last test sends two titles, has them answered as settled and reads the answer
 * with a second engine.
 */
#include "bankslips/bancos/BancoSofisaItau.h"

#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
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

class SofisaItauTest : public ::testing::Test {
 protected:
  SofisaItauTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoSofisaItau);
    TCedente& c = boletos.Cedente();
    c.Nome = "Empresa Teste Ltda";
    c.TipoInscricao = TPessoaBoleto::pJuridica;
    c.SetCNPJCPF("11222333000181");
    c.SetAgencia("0057");
    c.SetConta("12345");
    c.ContaDigito = "6";
    // Identifies the beneficiary in the files: it is written in the header and in the details, and
    // a return read back delivers it as CodigoCedente.
    c.CodigoTransmissao = "TRANSM0001";
  }
  // Wallet 109 is the default because remittance refuses others; a test passes another one to
  // provoke that error.
  TTitulo& Titulo(std::string_view carteira = "109") {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira(carteira);
    t.SetNossoNumero("123");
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

TEST_F(SofisaItauTest, DetailOf400ColumnsWithMessagesAndProtest) {
  TTitulo& t = Titulo();
  t.SetDataProtesto(Date(2025, 3, 15));
  t.PercentualMulta = 2.5;
  t.Mensagem = {"um", "dois"};
  // The lines checked by column come from this first run, the bytes compared with the sample from
  // the second. Generating stores the protest instruction in the title, so the second run starts
  // from a changed title and must still match.
  std::vector<std::string> r = boletos.GerarLinhasRemessa(1);
  std::ostringstream arquivo;
  boletos.GerarRemessaStream(1, arquivo);
  // The header carries the day it is written.
  std::string bytes = arquivo.str();
  // Blanks columns 95-100, the date. The size check keeps replace from throwing on a short result,
  // so a failure appears as a plain mismatch.
  if (bytes.size() > 102) bytes.replace(94, 6, "000000");
  EXPECT_EQ(bytes, teste::LeArquivo("sofisa-itau-400.rem"));
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].substr(26, 20), "TRANSM0001          ");
  EXPECT_EQ(r[0].substr(76, 18), "637BANCO SOFISA SA");
  // Lines are held as UTF-8, where an accented letter takes two bytes. In Windows-1252 one byte is
  // one column, which the offsets below rely on.
  const std::string d = qv::text::Utf8ParaWindows1252(r[1]);
  // Without an NF-e key the detail is a CNAB 400 record of 400 columns.
  ASSERT_EQ(d.size(), 400u);
  EXPECT_EQ(d.substr(0, 37), "10211222333000181TRANSM0001          ");
  EXPECT_EQ(d.substr(73, 13), "0000000000123");
  // A 2, then 2.5% in thirteen digits with four decimals (0000000025000), then 00.
  EXPECT_EQ(d.substr(89, 16), "2000000002500000");
  // Wallet 109 travels as code 4, followed by occurrence 01.
  EXPECT_EQ(d.substr(107, 3), "401");
  EXPECT_EQ(d.substr(156, 4), "0600");            // the protest instruction went in the empty first one
  EXPECT_EQ(t.Instrucao1, "06");
  // Starts with 05, the days from the due date to the protest date.
  EXPECT_EQ(d.substr(391, 3), "050");
  EXPECT_EQ(d.substr(234, 14), "JOAO DA SILVA ");
  EXPECT_EQ(d.substr(351, 14), "JOAO DA SILVA ");
  EXPECT_EQ(r[2].substr(0, 6), "20UM  ");
  // Message slots are 69 columns wide after the two-character prefix: 2+69=71.
  EXPECT_EQ(r[2].substr(71, 4), "DOIS");
  EXPECT_EQ(r[2].substr(140, 254), std::string(254, ' '));
  EXPECT_EQ(r[2].substr(394), "000003");

  // As a fixed amount the same 2.5 is written with two decimals (250 and not 25000); the leading 2
  // stays.
  t.MultaValorFixo = true;
  t.CriarNFeNaLista().ChaveNFe = "3525";
  r = boletos.GerarLinhasRemessa(1);
  const std::string comChave = qv::text::Utf8ParaWindows1252(r[1]);
  EXPECT_EQ(comChave.substr(89, 14), "20000000000250");
  // The key is added behind column 400 and filled with blanks to 44 characters.
  EXPECT_EQ(comChave.substr(400), "3525" + std::string(40, ' '));
}

TEST_F(SofisaItauTest, OnlyWallet109AndCnab400) {
  Titulo("112");
  EXPECT_EQ(teste::Erro([&] { boletos.GerarLinhasRemessa(1); }),
            "Carteira não permitida, aceita por enquanto apenas carteira 109(Código 4).");
  // The wallet has to be valid again, so that the next error can be put down to the layout alone.
  boletos.ListadeBoletos()[0]->SetCarteira("109");
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(teste::Erro([&] { boletos.GerarLinhasRemessa(1); }), "Não permitido para o layout deste banco.");
}

TEST_F(SofisaItauTest, ReturnOfCorrespondent637) {
  teste::TLinhaRetorno h(400);
  // Columns 27-38 hold agency 0057, two zeros, account 12345 and its digit 6.
  h.Coloca(1, 26, "02RETORNO01COBRANCA").Coloca(27, 38, "005700123456").Coloca(47, 76, "EMPRESA TESTE LTDA")
      .Coloca(77, 94, "637BANCO SOFISA SA").Coloca(95, 100, "110325");
  teste::TLinhaRetorno d(400);
  d.Coloca(1, 17, "10211222333000181").Coloca(18, 37, "TRANSM0001").Coloca(63, 70, "00000123")
      .Coloca(83, 85, "109").Coloca(109, 110, "24").Coloca(147, 152, "100325").Numero(153, 165, 10000);
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9");
  const std::string arquivo = teste::RetornoInteiro(h.Linha() + "\r\n" + d.Linha() + "\r\n" + t.Linha() + "\r\n");
  EXPECT_EQ(arquivo, teste::LeArquivo("sofisa-itau-400.ret"));
  boletos.LerRetorno(arquivo);
  TBancoClass& b = boletos.Banco().BancoClass();
  // The file names bank 637, yet the class still answers as 341 when the reading is over.
  EXPECT_EQ(b.Numero, 341);
  EXPECT_EQ(boletos.Cedente().CodigoCedente, "TRANSM0001");
  ASSERT_EQ(boletos.ListadeBoletos().size(), 1u);
  const TTitulo& titulo = *boletos.ListadeBoletos()[0];
  EXPECT_EQ(titulo.OcorrenciaOriginal.Tipo, T::toRetornoRecebimentoInstrucaoNaoProtestar);
  // Each kind reads in Sofisa's own words.
  EXPECT_EQ(titulo.OcorrenciaOriginal.Descricao(), "24-Confirma recebimento de ordem de não protestar");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoDadosAlterados), "05-Campo Livre Alterado");

  // Itaú's own return is another bank's here, and the number comes back either way.
  h.Coloca(77, 79, "341");
  // Only the number has changed; the header still bears Sofisa's name, so the name alone does not
  // get a file accepted.
  EXPECT_EQ(teste::Erro([&] { b.LerRetorno400({h.Linha(), d.Linha(), t.Linha()}); }),
            "não é um arquivo de retorno do BANCO SOFISA SA");
  EXPECT_EQ(b.Numero, 341);

  const auto& sofisa = dynamic_cast<const TBancoSofisaItau&>(b);
  // Reasons are found in lower case too. What an unlisted code gives depends on the occurrence:
  // empty text for a refused write-off, a general wording for a settlement.
  EXPECT_EQ(sofisa.CodMotivoRejeicaoToDescricaoSofisa(T::toRetornoRegistroRecusado, "ab"),
            "Serviço de \"0\" ou \"5\" e banco cobrador <> zeros");
  EXPECT_EQ(sofisa.CodMotivoRejeicaoToDescricaoSofisa(T::toRetornoBaixaRejeitada, "07"), "");
  EXPECT_EQ(sofisa.CodMotivoRejeicaoToDescricaoSofisa(T::toRetornoLiquidado, "07"), "07 - Outros Motivos");
}

TEST_F(SofisaItauTest, RoundTripToSettled) {
  Titulo().SetNossoNumero("123");
  TTitulo& b = Titulo();
  b.SetNossoNumero("124");
  b.SeuNumero = "SEU-2";
  b.SetValorDocumento(Currency::FromRaw(502500));
  std::ostringstream remessa;
  boletos.GerarRemessaStream(1, remessa);
  // Itaú answers for Sofisa on its own columns: the agency and account in the header, the beneficiary's
  // document and transmission code in each detail as they went, the number's last eight digits at 63-70.
  teste::TMapaBanco400 m = teste::MapaItau400();
  m.numero = "637";
  m.nome = "BANCO SOFISA SA";
  m.cabecalhoBeneficiario = "005700123456";
  // The last eight of the thirteen digits at columns 74-86; the return has room for no more.
  m.remessa.nossoNumero = {79, 86};
  m.remessa.carteira = {108, 108};
  m.retorno.carteira = {108, 108};
  m.copiaDaRemessa = {2, 37};
  // The remittance holds just the wallet's code 4, so the return needs 109 written in separately.
  m.constantes = {{{83, 85}, "109"}};
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoSofisaItau);
  // No transmission code is given to this engine, so the one checked below must come from the
  // file.
  lidos.Cedente().SetAgencia("0057");
  lidos.Cedente().SetConta("12345");
  lidos.Cedente().SetCNPJCPF("11222333000181");
  lidos.LerRetorno(teste::RetornoDaRemessa400(remessa.str(), m, "06", Date(2025, 3, 12)));
  EXPECT_EQ(lidos.Cedente().CodigoCedente, "TRANSM0001");
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [&](const TTitulo& t, const TTitulo& enviado, std::size_t) {
                             // Compared as numbers, since eight digits come back and the zero fill
                             // may differ from the title sent.
                             EXPECT_EQ(NumeroDoTexto(t.NossoNumero()), NumeroDoTexto(enviado.NossoNumero()));
                             EXPECT_EQ(t.Carteira(), "109");
                             EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.SeuNumero);
                           });
}

}  // namespace
