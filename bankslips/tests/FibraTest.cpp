/*
 * Checks Banco Fibra through a billing engine: wallet spellings, barcode, the CNAB 400 remittance
 * with invoice and guarantor records, and returns. The fixture fixes the beneficiary and its
 * helper adds titles to the engine's list, where the order of creation is the order of the
 * records. Wallets have a three-digit spelling for the slip and a one-character spelling for the
 * file, and a title may carry either. The golden files pin whole outputs, and the checks beside
 * them name the fields.
 */
#include "bankslips/bancos/BancoFibra.h"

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

class FibraTest : public ::testing::Test {
 protected:
  FibraTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoFibra);
    TCedente& c = boletos.Cedente();
    c.Nome = "Empresa Teste Ltda";
    c.TipoInscricao = TPessoaBoleto::pJuridica;
    c.SetCNPJCPF("11222333000181");
    c.SetAgencia("0001");
    c.SetConta("123456789");
    // Goes into the barcode's free field as its seven middle digits.
    c.Operacao = "7654321";
    // A return must show this code at header columns 27 to 46 or reading stops.
    c.CodigoCedente = "FIBRA01";
  }
  TTitulo& Titulo(std::string_view carteira, std::string_view nossoNumero) {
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

TEST_F(FibraTest, WalletsUnderTheirTwoSpellings) {
  // D and 110 are one wallet, as 6 and 121 are another. The title keeps the short spelling, yet
  // digit, printed number and barcode all use 110.
  TTitulo& d = Titulo("D", "123");
  const std::string digito = boletos.Banco().CalcularDigitoVerificador(d);
  EXPECT_EQ(digito, CalculaDigito("0001" "110" "0000000123", TFamiliaDigito::F));
  EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(d), "110/0000000123-" + digito);
  // Agency 0001, wallet 110, operation 7654321, ten digits of number and the check digit add up to
  // the 25 of the free field.
  EXPECT_EQ(boletos.Banco().BancoClass().DefineCampoLivreCodigoBarras(d), "0001" "110" "7654321" "0000000123" + digito);
  const std::string barras = boletos.Banco().MontarCodigoBarras(d);
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(boletos.Banco().MontarLinhaDigitavel(barras, &d)), barras);
  // Each of these calls also adds a title to the engine's list. The first title is used again
  // afterwards, so references to titles have to survive the list's growth.
  EXPECT_EQ(TBancoFibra::DefineCarteiraBoleto(Titulo("6", "1")), "121");
  EXPECT_EQ(TBancoFibra::DefineCarteiraRemessa(Titulo("121", "1")), "6");
  // The fixture sets no digits for agency and account, and the printed code then leaves out the
  // dashes too.
  EXPECT_EQ(boletos.Banco().BancoClass().MontarCampoCodigoCedente(d), "0001/123456789");
  EXPECT_EQ(boletos.Banco().OrientacoesBanco().at(0), "TÍTULO CEDIDO AO BANCO FIBRA SA A SER PAGO APENAS POR ESTE BOLETO.");
}

TEST_F(FibraTest, GoldenRemittanceWithNFeAndGuarantor) {
  TTitulo& a = Titulo("110", "1");
  // Four notes at three to a record fill one record and put note 1004 alone in a second.
  for (int i = 1; i <= 4; ++i) {
    TDadosNFeBoleto& n = a.CriarNFeNaLista();
    n.NumNFe = std::to_string(1000 + i);
    n.ValorNFe = Currency::FromInt(25);
    n.EmissaoNFe = Date(2025, 2, 20);
    n.ChaveNFe = std::string(44, static_cast<char>('0' + i));
  }
  a.Sacado.SacadoAvalista.NomeAvalista = "Maria";
  // The document is what earns the guarantor a type 5 record. The second title's guarantor has
  // only a name, which goes into the detail at column 352 and adds no record.
  a.Sacado.SacadoAvalista.CNPJCPF = "11444777000161";
  a.Sacado.SacadoAvalista.Pessoa = TPessoaBoleto::pJuridica;
  TTitulo& b = Titulo("121", "2");
  b.Sacado.SacadoAvalista.NomeAvalista = "Sem documento";
  b.PercentualMulta = 2;
  // One day after the due date of 10 March; the record carries that distance in days, not the
  // date.
  b.DataMulta = Date(2025, 3, 11);
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  std::string bytes = saida.str();
  // Stops before the replace below, which would throw on an output shorter than its position.
  ASSERT_GT(bytes.size(), 100u);
  bytes.replace(94, 6, "000000");  // the header's day is the day it is written
  EXPECT_EQ(bytes, teste::LeArquivo("fibra-400.rem"));
  const std::vector<std::string> r = teste::Registros(bytes);
  // Header; detail, two NF-e records, guarantor; detail; trailer.
  const char tipos[] = {'0', '1', '4', '4', '5', '1', '9'};
  // The count has to match the list of types above, which the loop reads by the same index.
  ASSERT_EQ(r.size(), 7u);
  for (std::size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].size(), 400u) << i;
    EXPECT_EQ(r[i][0], tipos[i]) << i;
    EXPECT_EQ(r[i].substr(394), "00000" + std::to_string(i + 1)) << i;
  }
  EXPECT_EQ(r[1].substr(107, 1), "D");
  EXPECT_EQ(r[1].substr(89, 16), "0" + std::string(13, '0') + "00");
  // Unused note places are not blank as a whole: 15 blanks for the number, then 65 zeros for
  // value, date and key (13 + 8 + 44).
  EXPECT_EQ(r[3].substr(81, 160), std::string(15, ' ') + std::string(65, '0') + std::string(15, ' ') + std::string(65, '0'));
  EXPECT_EQ(r[3].substr(1, 15), "1004           ");
  // 02 marks a company, followed by the fourteen digits of its CNPJ.
  EXPECT_EQ(r[4].substr(121, 16), "0211444777000161");
  EXPECT_EQ(r[5].substr(107, 1), "6");
  // Flag 1, then 2% with two decimals in thirteen columns, then 01 day. The first title has no
  // fine and carries zeros throughout.
  EXPECT_EQ(r[5].substr(89, 16), "1" "0000000000200" "01");
  EXPECT_EQ(r[5].substr(351, 13), "SEM DOCUMENTO");
  // Kept for the end, since the layout stays switched.
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(teste::Erro([&] { boletos.GerarLinhasRemessa(1); }), "Não implementado CNAB240");
}

TEST_F(FibraTest, ReturnAndTables) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 19, "02RETORNO01COBRANCA").Coloca(27, 46, "FIBRA01").Coloca(47, 76, "EMPRESA TESTE LTDA")
      .Coloca(77, 79, "224").Coloca(95, 100, "110325");
  teste::TLinhaRetorno d(400);
  // The occurrence stands at columns 90 and 91 here, and the reason is free text in 241 to 380,
  // not a list of codes.
  d.Coloca(1, 3, "114").Coloca(38, 62, "SEU-1").Coloca(63, 72, "0000000001").Coloca(90, 91, "03")
      .Coloca(111, 116, "110325").Coloca(117, 126, "NF-1").Coloca(147, 152, "100325").Numero(153, 165, 10000)
      .Coloca(166, 172, "2240001").Coloca(174, 175, "DM").Coloca(241, 380, "CEP INVALIDO");
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9");
  const std::string arquivo = teste::RetornoInteiro(h.Linha() + "\r\n" + d.Linha() + "\r\n" + t.Linha() + "\r\n");
  EXPECT_EQ(arquivo, teste::LeArquivo("fibra-400.ret"));
  boletos.LerRetorno(arquivo);
  ASSERT_EQ(boletos.ListadeBoletos().size(), 1u);
  const TTitulo& r = *boletos.ListadeBoletos()[0];
  EXPECT_EQ(r.OcorrenciaOriginal.Descricao(), "03-Entrada Rejeitada");
  EXPECT_EQ(qv::text::Apara(r.DescricaoMotivoRejeicaoComando.at(0)), "CEP INVALIDO");
  // The file says DM and the title receives the numeric code.
  EXPECT_EQ(r.EspecieDoc, "01");
  EXPECT_EQ(r.Liquidacao.Banco, 224);
  EXPECT_EQ(boletos.Cedente().TipoInscricao, TPessoaBoleto::pJuridica);
  TBancoClass& b = boletos.Banco().BancoClass();
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoBaixaSimples), "09-Baixa Automática");
  // Codes depend on the direction: 09 asks for protest in a remittance, while in a return it is
  // the automatic write-off above.
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaProtestar), "09");
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(3), T::toRemessaRegistrar);
  boletos.Cedente().CodigoCedente = "OUTRO";
  EXPECT_EQ(teste::Erro([&] {
              boletos.LerRetorno(teste::RetornoInteiro(h.Linha() + "\r\n" + d.Linha() + "\r\n" + t.Linha()));
            }),
            "Convênio: FIBRA01 do arquivo não correspondem aos dados do Cedente!");
}

TEST_F(FibraTest, RoundTripToSettled) {
  Titulo("110", "1");
  Titulo("121", "2").SetValorDocumento(Currency::FromRaw(502500));
  std::ostringstream remessa;
  boletos.GerarRemessaStream(1, remessa);
  // The remittance writes the document at 38-62 and the seu número at 111-120.
  const teste::TMapaBanco400& m = teste::MapaFibra400();
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoFibra);
  lidos.Cedente().CodigoCedente = "FIBRA01";
  lidos.LerRetorno(teste::RetornoDaRemessa400(remessa.str(), m, "06", Date(2025, 3, 12)));
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [&](const TTitulo& t, const TTitulo& enviado, std::size_t) {
                             EXPECT_EQ(t.NossoNumero(), enviado.NossoNumero());
                             // The two numbers arrive crossed: the return reads SeuNumero from the
                             // columns where the remittance wrote the document number, and the
                             // other way round.
                             EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.NumeroDocumento);
                             EXPECT_EQ(qv::text::Apara(t.NumeroDocumento), enviado.SeuNumero);
                           });
}

}  // namespace
