/*
 * Exercises one bank's rules from the title to the settled return: wallet codes, check digit and
 * barcode, then the 400-column remittance and the return read back. Expected files are compared
 * byte for byte, and single columns are checked besides, so that a difference points to a field.
 * The columns given to substr count from 0, those given to Coloca from 1 with both ends included.
 * The last test feeds a remittance from one engine, turned into a return, to a second engine and
 * compares the titles of the two.
 */
#include "bankslips/bancos/BancoIndustrialBrasil.h"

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

class IndustrialBrasilTest : public ::testing::Test {
 protected:
  // These values reappear in the expected texts: agency 0001 with digit 2 prints as 00012,
  // Operacao fills part of the barcode's free field, and CodigoCedente is what a return file must
  // carry to be accepted.
  IndustrialBrasilTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoIndustrialBrasil);
    TCedente& c = boletos.Cedente();
    c.Nome = "Empresa Teste Ltda";
    c.TipoInscricao = TPessoaBoleto::pJuridica;
    c.SetCNPJCPF("11222333000181");
    c.SetAgencia("0001");
    c.AgenciaDigito = "2";
    c.SetConta("1234567");
    c.ContaDigito = "8";
    c.Operacao = "7654321";
    c.CodigoCedente = "IND001";
  }
  // Adds a title of 150.00 due on 10 March. The amount and the due date are the base of the fine
  // and of the protest days checked in the remittance.
  TTitulo& Titulo(std::string_view carteira, std::string_view nossoNumero) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira(carteira);
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = "NF-1";
    t.SeuNumero = "SEU-1";
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(Currency::FromInt(150));
    teste::PagadorTeste(t.Sacado);
    return t;
  }
  TMotorBoleto boletos;
};

TEST_F(IndustrialBrasilTest, WalletsDigitAndBarcode) {
  TTitulo& t = Titulo("110", "123");
  const std::string digito = boletos.Banco().CalcularDigitoVerificador(t);
  // The digit covers agency, wallet and the number padded to ten figures, joined here as one
  // literal.
  EXPECT_EQ(digito, CalculaDigito("0001" "110" "0000000123", TFamiliaDigito::F));
  EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(t), "00012/110/0000000123-" + digito);
  EXPECT_EQ(boletos.Banco().BancoClass().MontarCampoCodigoCedente(t), "00012/IND001");
  TTitulo& d = Titulo("D", "123");
  // Wallet D counts as 110 inside the free field, whose first 14 figures are agency (4), wallet
  // (3) and Operacao (7). The printed number below refuses the same title, because it accepts only
  // the numeric codes.
  EXPECT_EQ(boletos.Banco().BancoClass().DefineCampoLivreCodigoBarras(d).substr(0, 14), "0001" "110" "7654321");
  EXPECT_EQ(TBancoIndustrialBrasil::DefineCarteiraBoleto(Titulo("6", "1")), "121");
  EXPECT_EQ(teste::Erro([&] { boletos.Banco().MontarCampoNossoNumero(d); }),
            "Carteira Inválida.\r\nUtilize \"121 ou 110\"");
  const std::string barras = boletos.Banco().MontarCodigoBarras(t);
  // Turning the typed line back into a barcode must return the same digits, which checks both
  // conversions at once.
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(boletos.Banco().MontarLinhaDigitavel(barras, &t)), barras);
}

TEST_F(IndustrialBrasilTest, GoldenRemittance) {
  // The first title carries all the extras, and so yields three records. The second has only a
  // fine and yields one.
  TTitulo& a = Titulo("110", "1");
  a.PercentualMulta = 2;
  a.MultaValorFixo = true;
  a.SetDataProtesto(Date(2025, 3, 15));
  a.Sacado.SacadoAvalista.NomeAvalista = "Maria";
  a.Sacado.SacadoAvalista.CNPJCPF = "12345678909";
  a.Sacado.SacadoAvalista.Pessoa = TPessoaBoleto::pFisica;
  a.CriarNFeNaLista().ChaveNFe = std::string(44, '3');
  TTitulo& b = Titulo("D", "2");
  b.PercentualMulta = 2;
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  std::string bytes = saida.str();
  // Stops the test before the header's date is replaced, since replace throws when the text is
  // shorter than column 94.
  ASSERT_GT(bytes.size(), 100u);
  bytes.replace(94, 6, "000000");  // the header's day is the day it is written
  EXPECT_EQ(bytes, teste::LeArquivo("industrial-400.rem"));
  const std::vector<std::string> r = teste::Registros(bytes);
  // Header; detail, guarantor, NF-e; detail; trailer.
  const char tipos[] = {'0', '1', '5', '4', '1', '9'};
  ASSERT_EQ(r.size(), 6u);
  for (std::size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].size(), 400u) << i;
    EXPECT_EQ(r[i][0], tipos[i]) << i;
    EXPECT_EQ(r[i].substr(394), "00000" + std::to_string(i + 1)) << i;
  }
  // With a guarantor the record opens with his document, padded to 14 figures, and the kind 03.
  // The second detail, without one, opens with 102.
  EXPECT_EQ(r[1].substr(0, 17), "103" "00012345678909");
  // A fine marked as fixed is written as money: 2% of 150.00 is 3.00, or 300 in cents. The other
  // title sends the rate itself with four decimals, 2.0000 as 20000, under code 2.
  EXPECT_EQ(r[1].substr(89, 16), "1" "0000000000300" "01");
  EXPECT_EQ(r[1].substr(107, 1), "4");
  EXPECT_EQ(r[1].substr(156, 2), "00");
  // Five days lie between the due date of 10 March and the protest date of 15 March.
  EXPECT_EQ(r[1].substr(391, 2), "05");
  EXPECT_EQ(r[1].substr(351, 30), std::string(25, ' ') + "MARIA");
  EXPECT_EQ(r[2].substr(121, 2), "03");
  EXPECT_EQ(r[4].substr(0, 3), "102");
  EXPECT_EQ(r[4].substr(89, 14), "2" "0000000020000");
  EXPECT_EQ(r[4].substr(107, 1), "0");
  EXPECT_EQ(r[4].substr(156, 2), "10");
}

TEST_F(IndustrialBrasilTest, ReturnChecksTheBeneficiaryCode) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 19, "02RETORNO01COBRANCA").Coloca(47, 76, "EMPRESA TESTE LTDA").Coloca(77, 79, "604")
      .Coloca(95, 100, "110325");
  teste::TLinhaRetorno d(400);
  // Builds a rejected title. Of the reason field 000500 only 05 is kept, as the zero pairs carry
  // no reason, and 15000 is 150.00 in cents.
  d.Coloca(1, 17, "10211222333000181").Coloca(18, 37, "IND001").Coloca(38, 62, "SEU-1").Coloca(63, 72, "0000000001")
      .Coloca(83, 85, "110").Coloca(108, 110, "103").Coloca(111, 116, "110325").Coloca(117, 126, "NF-1")
      .Coloca(147, 152, "100325").Numero(153, 165, 15000).Coloca(174, 175, "01").Coloca(378, 383, "000500");
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9");
  const std::string arquivo = teste::RetornoInteiro(h.Linha() + "\r\n" + d.Linha() + "\r\n" + t.Linha() + "\r\n");
  // Ties the line built here to the stored sample, so neither can change without the other.
  EXPECT_EQ(arquivo, teste::LeArquivo("industrial-400.ret"));
  boletos.LerRetorno(arquivo);
  ASSERT_EQ(boletos.ListadeBoletos().size(), 1u);
  const TTitulo& r = *boletos.ListadeBoletos()[0];
  EXPECT_EQ(r.OcorrenciaOriginal.Descricao(), "03–Entrada Rejeitada");
  EXPECT_EQ(r.MotivoRejeicaoComando, std::vector<std::string>{"05"});
  EXPECT_EQ(r.DescricaoMotivoRejeicaoComando,
            std::vector<std::string>{"05 - Data de Vencimento inválida ou fora do prazo mínimo"});
  EXPECT_EQ(r.EspecieDoc, "DM");
  TBancoClass& b = boletos.Banco().BancoClass();
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, "25"),
            "25 - CNPJ ou CPF do sacado inválido (aceito com restrições)");
  // A code missing from the table still gets a text, with the number kept in front.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, "23"), "23 - Outros motivos");
  // The file's code is quoted with the blanks of its 20-column field, though the padded IND001 was
  // accepted above, so padding doesn't count in the comparison.
  boletos.Cedente().CodigoCedente = "OUTRO";
  EXPECT_EQ(teste::Erro([&] {
              boletos.LerRetorno(teste::RetornoInteiro(h.Linha() + "\r\n" + d.Linha() + "\r\n" + t.Linha()));
            }),
            "O Código de cedente do arquivo IND001               não é o mesmo do componente OUTRO.");
}

TEST_F(IndustrialBrasilTest, RoundTripToSettled) {
  Titulo("110", "1");
  // 502500 raw is 50.25, an amount with cents and unlike the first title's, so mixed-up records
  // would show.
  Titulo("121", "2").SetValorDocumento(Currency::FromRaw(502500));
  std::ostringstream remessa;
  boletos.GerarRemessaStream(1, remessa);
  const teste::TMapaBanco400& m = teste::MapaIndustrialBrasil400();
  // The second engine knows only the bank and the beneficiary code, without which the return is
  // refused. Its titles can come from the file alone.
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoIndustrialBrasil);
  lidos.Cedente().CodigoCedente = "IND001";
  lidos.LerRetorno(teste::RetornoDaRemessa400(remessa.str(), m, "06", Date(2025, 3, 12)));
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [&](const TTitulo& t, const TTitulo& enviado, std::size_t) {
                             EXPECT_EQ(t.NossoNumero(), enviado.NossoNumero());
                             // Text fields come back filled with blanks to their column width, so
                             // they are trimmed before the comparison.
                             EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.SeuNumero);
                             EXPECT_EQ(qv::text::Apara(t.NumeroDocumento), enviado.NumeroDocumento);
                           });
}

}  // namespace
