/*
 * Covers a bank whose title number depends on the length of the beneficiary's agreement, from the
 * stored number through barcode and typed line to remittances and returns in both layouts.
 * Fixtures build on each other: the base one makes titles, the CNAB 240 one adds complete titles
 * and the CNAB 400 one reuses those under the other layout, while two more run related charge
 * kinds. One table of worked cases serves several tests. The agreement belongs to the engine, not
 * the title, so it must be set before a number and still hold when that number is composed.
 */
#include "bankslips/bancos/BancoBrasil.h"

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
using teste::LeArquivo;
using teste::Registros;

// The beneficiary of the engine's tests (agency 1234-5, account 0012345-6) under Banco do Brasil's kinds.
class BancoBrasilTest : public ::testing::Test {
 protected:
  // Derived fixtures pass their own kind, which is set before the beneficiary is filled in; the
  // beneficiary is the same for them all.
  explicit BancoBrasilTest(TTipoCobranca tipo = TTipoCobranca::cobBancoDoBrasil) {
    boletos.Banco().SetTipoCobranca(tipo);
    teste::BeneficiarioTeste(boletos);
  }

  // 150,50 due on 10 March 2025 (factor 1016).
  TTitulo& Titulo(std::string_view convenio, std::string_view carteira, std::string_view nossoNumero) {
    // The agreement comes before the wallet and the number, because setting a number needs both
    // and is refused without them. It is one value for the whole engine, so a test composes a
    // title's number before it makes a title under another agreement.
    boletos.Cedente().Convenio = std::string(convenio);
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira(carteira);
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = "NF-" + std::string(nossoNumero);
    t.SetVencimento(Date(2025, 3, 10));
    t.SetValorDocumento(Currency::FromDouble(150.50));
    return t;
  }

  TMotorBoleto boletos;
};

// The first three fields are the input. The others are expected results in the order they arise:
// the number as stored, zero-filled; joined with the agreement; as printed with its digit; the
// barcode; and the digits of the typed line.
struct Composicao {
  const char* convenio;
  const char* carteira;
  const char* nossoNumero;
  const char* guardado;
  const char* composto;
  const char* impresso;
  const char* barras;
  const char* linha;
};

// Barcodes and lines worked by hand from the bank's free-field shapes: agreement of 4 digits, of 6 with a short
// number, of 6 with wallet 16 and the 17-digit free number, of 7. The nosso número is the agreement and the
// title's own sequence (4 + 7, 6 + 5, 7 + 10 digits; digit modulo 11 with weights 9 to 2 from the right, the
// remainder itself, 10 as "X"); the free field is the agreement's number, agency, account and wallet (4 or 6),
// or six zeros, the 17-digit number and the wallet (7).
constexpr Composicao kComposicoes[] = {
    {"1234", "18", "55", "0000055", "12340000055", "12340000055-0", "00195101600000150501234000005512340001234518",
     "00191234050000551234800012345187510160000015050"},
    {"123456", "18", "123", "00123", "12345600123", "12345600123-4", "00198101600000150501234560012312340001234518",
     "00191234546001231234800012345187810160000015050"},
    {"123456", "16", "12345678901", "00000012345678901", "00000012345678901", "00000012345678901",
     "00197101600000150501234560000001234567890121", "00191234546000000123445678901211710160000015050"},
    {"1234567", "17", "12345", "0000012345", "12345670000012345", "12345670000012345",
     "00195101600000150500000001234567000001234517", "00190000090123456700400012345179510160000015050"},
    // Agreement 123456, wallet 11: each number its own slip (1 weighs 106, remainder 7; 12345 weighs 212, 3).
    {"123456", "11", "1", "00001", "12345600001", "12345600001-7", "00193101600000150501234560000112340001234511",
     "00191234546000011234600012345112310160000015050"},
    {"123456", "11", "12345", "12345", "12345612345", "12345612345-3",
     "00197101600000150501234561234512340001234511", "00191234546123451234300012345112710160000015050"},
    // Agreement 1234567: the ten digits of the sequence, all of them.
    {"1234567", "17", "8877665544", "8877665544", "12345678877665544", "12345678877665544",
     "00196101600000150500000001234567887766554417", "00190000090123456788977665544175610160000015050"},
};

TEST_F(BancoBrasilTest, ComposesTheNumberAndFreeFieldByAgreementLength) {
  TBancoBrasil& bb = dynamic_cast<TBancoBrasil&>(boletos.Banco().BancoClass());
  for (const Composicao& c : kComposicoes) {
    SCOPED_TRACE(std::string(c.convenio) + "/" + c.carteira + "/" + c.nossoNumero);
    // Titles pile up in the list as the loop runs; each is composed while its own agreement is
    // still the engine's.
    TTitulo& t = Titulo(c.convenio, c.carteira, c.nossoNumero);
    EXPECT_EQ(t.NossoNumero(), c.guardado);
    EXPECT_EQ(bb.MontarNossoNumeroConvenio(t), c.composto);
    // In the first case 55 is stored as 0000055 and joined to 1234. Weighing 12340000055 gives
    // 143, which is 13·11, so the remainder and the printed digit are 0.
    EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(t), c.impresso);
    // The first barcode reads 001, 9, check digit 5, factor 1016, 0000015050 cents, then the free
    // field 1234 0000055 1234 00012345 18.
    const std::string barras = boletos.Banco().MontarCodigoBarras(t);
    EXPECT_EQ(barras, c.barras);
    const std::string linha = boletos.Banco().MontarLinhaDigitavel(barras, &t);
    EXPECT_EQ(qv::text::SoDigitos(linha), c.linha);
    // The typed line rearranges the barcode and adds check digits of its own; converting it back
    // shows that no barcode digit was lost.
    EXPECT_EQ(LinhaDigitavelParaCodigoBarras(linha), barras);
  }
  // With the free 17-digit number the field ends in 21 instead of the wallet 16, and agency and
  // account are left out: 6 + 17 + 2 = 25 digits.
  EXPECT_EQ(std::string(kComposicoes[2].barras).substr(19), "1234560000001234567890121");
}

TEST_F(BancoBrasilTest, LengthFollowsAgreementWalletAndNumber) {
  struct Caso {
    const char* convenio;
    const char* carteira;
    const char* numero;
    int tamanho;
  };
  // The agreement's length gives the base size: 7 for 4 digits, 5 for 5 or 6 digits, 10 for 7 or 8
  // digits. Two cases give 17: an 11-digit number with a 6-digit agreement on wallet 18, but not
  // on 11, and a 17-digit number that begins with its own 7-digit agreement.
  constexpr Caso kCasos[] = {
      {"1234", "18", "1", 7},           {"12345", "18", "1", 5},        {"123456", "17", "1", 5},
      {"123456", "11", "1", 5},         {"123456", "18", "12345678901", 17}, {"123456", "11", "12345678901", 5},
      {"1234567", "17", "1", 10},       {"1234567", "17", "123456789012", 10}, {"1234567", "16", "123456789012", 10},
      {"1234567", "17", "12345670000000042", 17}, {"1234567", "17", "99999990000000042", 10},
      {"12345678", "17", "1", 10},
  };
  for (const Caso& c : kCasos) {
    // Changing the agreement is enough here; no title is needed, since the size is asked for a
    // wallet and number passed in directly.
    boletos.Cedente().Convenio = c.convenio;
    EXPECT_EQ(boletos.Banco().CalcularTamMaximoNossoNumero(c.carteira, c.numero), c.tamanho)
        << c.convenio << "/" << c.carteira << "/" << c.numero;
  }
  // A number that does not fit its sequence is refused, naming the limit: cut, it would be another title's
  // (998877665544 and 8877665544 would give one slip; 123456 on a 6-digit agreement would be 12345600000).
  EXPECT_EQ(teste::Erro([&] { Titulo("1234567", "17", "998877665544"); }), "Tamanho Máximo do Nosso Número é: 10");
  EXPECT_EQ(teste::Erro([&] { Titulo("123456", "11", "123456"); }), "Tamanho Máximo do Nosso Número é: 5");
  // Zeros in front are no digits of the number.
  EXPECT_EQ(Titulo("123456", "11", "0000000012345").NossoNumero(), "12345");
  // A number of 17 that holds its agreement is the whole composition.
  TTitulo& completo = Titulo("1234567", "17", "12345670000000042");
  EXPECT_EQ(dynamic_cast<TBancoBrasil&>(boletos.Banco().BancoClass()).MontarNossoNumeroConvenio(completo),
            "12345670000000042");
}

TEST_F(BancoBrasilTest, DigitPrintsTheRemainderAndXForTen) {
  // 1234 0000002 weighs 2·9 + 4·2 + 3·9 + 2·8 + 1·7 = 76, remainder 10; 1234 0000007 leaves 0.
  EXPECT_EQ(boletos.Banco().CalcularDigitoVerificador(Titulo("1234", "18", "2")), "X");
  EXPECT_EQ(boletos.Banco().CalcularDigitoVerificador(Titulo("1234", "18", "7")), "0");
  // This makes a second title numbered 2 under the same agreement; a repeated number is not
  // refused when it is set.
  EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(Titulo("1234", "18", "2")), "12340000002-X");
}

TEST_F(BancoBrasilTest, RefusesWhatCannotBeNumberedOrPaid) {
  TTitulo& t = boletos.CriarTituloNaLista();
  t.SetCarteira("18");
  // Each title lacks one thing: t has a wallet but no agreement, semCarteira an agreement but no
  // wallet. Later t, with both in place, meets the size check: eight digits against a limit of
  // seven.
  EXPECT_EQ(teste::Erro([&] { t.SetNossoNumero("55"); }),
            "Banco do Brasil requer que o Convênio do Cedente seja informado.");
  boletos.Cedente().Convenio = "1234";
  TTitulo& semCarteira = boletos.CriarTituloNaLista();
  EXPECT_EQ(teste::Erro([&] { semCarteira.SetNossoNumero("55"); }),
            "Banco do Brasil requer que a carteira seja informada antes do Nosso Número.");
  EXPECT_EQ(teste::Erro([&] { t.SetNossoNumero("12345678"); }), "Tamanho Máximo do Nosso Número é: 7");
  // A one-character wallet leaves a free field of 24 digits: refused, never printed.
  TTitulo& curta = Titulo("1234", "X", "55");
  curta.NumeroDocumento = "NF-9";
  // The message must hold the title's document number, which tells the user which title failed.
  // "(nenhum)", the result when nothing is thrown, does not contain it and fails the check too.
  EXPECT_NE(teste::Erro([&] { boletos.Banco().MontarCodigoBarras(curta); }).find("NF-9"), std::string::npos);
}

TEST_F(BancoBrasilTest, PrintedBeneficiaryAndWallet) {
  TTitulo& t = Titulo("1234", "18", "55");
  EXPECT_EQ(boletos.Banco().MontarCampoCodigoCedente(t), "1234-5/12345-6");
  EXPECT_EQ(boletos.Banco().MontarCampoCarteira(t), "18");
  boletos.Cedente().Modalidade = "019";
  EXPECT_EQ(boletos.Banco().MontarCampoCarteira(t), "18/019");
  boletos.Cedente().AgenciaDigito.clear();
  EXPECT_EQ(teste::Erro([&] { boletos.Banco().BancoClass().EhObrigatorioAgenciaDV(); }),
            "Dígito da agência não informado");
}

TEST_F(BancoBrasilTest, OccurrenceAndReasonTablesByLayout) {
  using T = TTipoOcorrencia;
  TBancoBoleto& banco = boletos.Banco();
  // The same engine answers from other tables when the layout changes, so the layout must be set
  // before each group of lookups: liquidation without registration is 17 here and 05 in CNAB 400.
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(banco.CodOcorrenciaToTipo(6), T::toRetornoLiquidado);
  EXPECT_EQ(banco.TipoOcorrenciaToDescricao(T::toRetornoLiquidado), "06 – Liquidação");
  EXPECT_EQ(banco.CodOcorrenciaToTipo(99), T::toRetornoOutrasOcorrencias);
  EXPECT_EQ(banco.TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias), "02 – Entrada confirmada");
  EXPECT_EQ(banco.TipoOcorrenciaToCod(T::toRetornoLiquidadoSemRegistro), "17");
  EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaAutomatica, 14), "14-Protestado");
  EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaAutomatica, 3), "03-No próprio banco");
  // A reason without its own text can end in an empty string, as 20 does here, or in "Outros
  // Motivos" with its number, as 5 does for a confirmed entry. The occurrence decides which.
  EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaAutomatica, 20), "");
  EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroConfirmado, 5), "05 - Outros Motivos");
  // Number 101 has the text that the CNAB 240 return test expects for reason A1.
  EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 101),
            "Rejeição da alteração do número controle do participante");
  EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, 19), "19-Tarifa Sobre Arquivo mensal (Em Ser)");
  EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, 21), "");
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  // Code 23 is shared: reading it gives toRetornoEncaminhadoACartorio, while
  // toRetornoEntradaEmCartorio is also written as 23. Going from type to code and back may
  // therefore end in another type.
  EXPECT_EQ(banco.CodOcorrenciaToTipo(23), T::toRetornoEncaminhadoACartorio);
  EXPECT_EQ(banco.TipoOcorrenciaToCod(T::toRetornoEntradaEmCartorio), "23");
  EXPECT_EQ(banco.TipoOcorrenciaToCod(T::toRetornoLiquidadoSemRegistro), "05");
  EXPECT_EQ(banco.TipoOcorrenciaToCod(T::toRetornoChequePendenteCompensacao), "46");
  EXPECT_EQ(banco.TipoOcorrenciaToDescricao(T::toRetornoTituloPagoEmCheque),
            "46-Título pago com cheque, aguardando compensação");
  // Reason 55 has a text of its own for a refused command; for a requested write-off it falls back
  // to the general one.
  EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(T::toRetornoComandoRecusado, 55),
            "55-Novo vencimento fora dos limites da carteira");
  EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaSolicitada, 55), "55 - Outros Motivos");
  EXPECT_EQ(banco.CodOcorrenciaToTipoRemessa(40), T::toRemessaAlterarModalidade);
}

TEST_F(BancoBrasilTest, Cnab240ReturnSegmentsTAndU) {
  boletos.Cedente().Convenio = "1234567";
  teste::TLinhaRetorno h(240);
  h.Coloca(1, 3, "001").Coloca(8, 8, "0").Coloca(18, 18, "2").Coloca(19, 32, "11222333000181")
      .Coloca(33, 41, "001234567").Coloca(143, 143, "2").Coloca(144, 151, "11032025").Numero(158, 163, 42);
  const auto segmento = [](const char* letra, const char* ocorrencia) {
    teste::TLinhaRetorno l(240);
    l.Coloca(1, 3, "001").Coloca(8, 8, "3").Coloca(14, 14, letra).Coloca(16, 17, ocorrencia);
    return l;
  };
  // A segment U before any T has no title to complete. It must neither add an entry nor leave its
  // 999.99 on the title that follows.
  teste::TLinhaRetorno uSolto = segmento("U", "06");
  uSolto.Numero(93, 107, 99999);
  teste::TLinhaRetorno t = segmento("T", "06");
  t.Coloca(38, 57, "12345670000000001").Coloca(58, 58, "7").Coloca(59, 73, "NF-1").Coloca(74, 81, "10032025")
      .Numero(82, 96, 15050).Coloca(106, 130, "SEU-1").Numero(199, 213, 250);
  // Banco do Brasil's CNAB 240 return (FEBRABAN 240 v. 10.x, segment U): the liquidation code is the U's own
  // 16-17, here unlike its T's so that the two are told apart.
  teste::TLinhaRetorno u = segmento("U", "17");
  // Amounts are in cents: 15050 face value plus 33 interest is 15083 paid, and less the 250 tariff
  // of segment T it is 14833 received. The zeros at 138-145 stand for an absent occurrence date.
  u.Numero(18, 32, 33).Numero(78, 92, 15083).Numero(93, 107, 14833).Coloca(138, 145, "00000000")
      .Coloca(146, 153, "13032025");
  teste::TLinhaRetorno recusado = segmento("T", "03");
  recusado.Coloca(38, 57, "12345670000000002").Coloca(58, 58, "7").Coloca(214, 217, "A103");
  teste::TLinhaRetorno trailer(240);
  trailer.Coloca(1, 3, "001").Coloca(8, 8, "3").Coloca(14, 14, "T");  // the last line is never a title
  // The golden return (also a seed of the readers' fuzz target) is this file.
  const std::string arquivo =
      teste::RetornoInteiro(h.Linha() + "\r\n" + uSolto.Linha() + "\r\n" + t.Linha() + "\r\n" + u.Linha() + "\r\n" +
                            recusado.Linha() + "\r\n" + trailer.Linha() + "\r\n");
  EXPECT_EQ(arquivo, LeArquivo("bb-240.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 2u);
  const TTitulo& pago = *lista[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, TTipoOcorrencia::toRetornoLiquidado);
  // The seven agreement digits are taken off the 17-digit number, leaving the ten that a title
  // stores.
  EXPECT_EQ(pago.NossoNumero(), "0000000001");
  EXPECT_EQ(pago.Carteira(), "07");
  EXPECT_EQ(pago.Vencimento(), Date(2025, 3, 10));
  EXPECT_EQ(pago.ValorDocumento(), Currency::FromDouble(150.50));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromDouble(2.50));
  EXPECT_EQ(pago.ValorPago, Currency::FromDouble(150.83));
  EXPECT_EQ(pago.ValorRecebido, Currency::FromDouble(148.33));
  EXPECT_DOUBLE_EQ(pago.ValorMoraJuros, 0.33);
  EXPECT_TRUE(pago.DataOcorrencia.IsZero());
  EXPECT_EQ(pago.DataCredito, Date(2025, 3, 13));
  EXPECT_EQ(pago.CodigoLiquidacao, "17");
  EXPECT_EQ(lista[1]->OcorrenciaOriginal.Tipo, TTipoOcorrencia::toRetornoRegistroRecusado);
  // A103 splits into A1 and 03, so reasons cannot be handled as plain numbers.
  EXPECT_EQ(lista[1]->MotivoRejeicaoComando, (std::vector<std::string>{"A1", "03"}));
  EXPECT_EQ(lista[1]->DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"Rejeição da alteração do número controle do participante",
                                      "03-Código do segmento inválido"}));
  EXPECT_EQ(boletos.Banco().TamanhoMaximoNossoNum(), 10);
}

TEST_F(BancoBrasilTest, Cnab400ReturnInTheSevenCharacterLayout) {
  // The agreement starts with six digits so that the 1234567 read from columns 150-156 of the
  // header is seen to replace it. That replacement needs LeCedenteRetorno; columns 41-46 hold
  // zeros in this layout.
  boletos.Cedente().Convenio = "123456";
  boletos.LeCedenteRetorno = true;
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 11, "02RETORNO01").Coloca(27, 30, "1234").Coloca(31, 31, "5").Coloca(32, 39, "00012345")
      .Coloca(40, 40, "6").Coloca(41, 46, "000000").Coloca(47, 76, "EMPRESA TESTE LTDA").Coloca(77, 79, "001")
      .Coloca(95, 100, "110325").Numero(101, 107, 7).Coloca(150, 156, "1234567").Coloca(395, 400, "000001");
  teste::TLinhaRetorno d(400);
  d.Coloca(1, 1, "7").Coloca(39, 63, "SEU-1").Coloca(71, 80, "0000000001").Coloca(107, 108, "17")
      .Coloca(109, 110, "06").Coloca(111, 116, "120325").Coloca(117, 126, "NF-1").Coloca(147, 152, "100325")
      .Numero(153, 165, 15050).Numero(254, 266, 15083).Coloca(176, 181, "130325");
  teste::TLinhaRetorno recusado(400);
  recusado.Coloca(1, 1, "1").Coloca(71, 80, "0000000002").Coloca(87, 88, "55").Coloca(107, 108, "17")
      .Coloca(109, 110, "03").Coloca(176, 181, "000000");
  teste::TLinhaRetorno trailer(400);
  trailer.Coloca(1, 1, "9");
  const std::string arquivo = teste::RetornoInteiro(h.Linha() + "\r\n" + d.Linha() + "\r\n" + recusado.Linha() +
                                                    "\r\n" + trailer.Linha() + "\r\n");
  EXPECT_EQ(arquivo, LeArquivo("bb-400.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.Cedente().Convenio, "1234567");
  EXPECT_EQ(boletos.NumeroArquivo, 7);
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0]->NossoNumero(), "0000000001");
  EXPECT_EQ(lista[0]->OcorrenciaOriginal.Tipo, TTipoOcorrencia::toRetornoLiquidado);
  EXPECT_EQ(lista[0]->CodigoLiquidacao, "06");
  EXPECT_EQ(lista[0]->ValorRecebido, Currency::FromDouble(150.83));
  EXPECT_EQ(lista[0]->DataCredito, Date(2025, 3, 13));
  EXPECT_EQ(lista[1]->OcorrenciaOriginal.Tipo, TTipoOcorrencia::toRetornoComandoRecusado);
  EXPECT_EQ(lista[1]->DescricaoMotivoRejeicaoComando,
            std::vector<std::string>{"55-Novo vencimento fora dos limites da carteira"});
  EXPECT_TRUE(lista[1]->DataCredito.IsZero());
}

// Banco do Brasil's CNAB 400 return of a seven-character agreement (type 7 details) puts the participant's
// control number at 39-63, one column further than the six-character layout's 38-62.
TEST_F(BancoBrasilTest, TheSevenCharacterReturnGivesTheControlNumberAt39To63) {
  boletos.Cedente().Convenio = "123456";
  boletos.LeCedenteRetorno = true;
  boletos.LerRetorno(LeArquivo("bb-400.ret"));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 2u);
  // The field is kept at its full 25 characters, untrimmed, so a read that began one column off
  // would shift the text and fail here.
  EXPECT_EQ(lista[0]->SeuNumero, "SEU-1" + std::string(20, ' '));
  EXPECT_EQ(qv::text::Apara(lista[0]->NumeroDocumento), "NF-1");
}

class BancoBrasil240Test : public BancoBrasilTest {
 protected:
  // This runs after the base constructor and adds what remittances need. The fixed date keeps the
  // file comparable with the stored one, and the modality 19 is written in the header as 019.
  BancoBrasil240Test() {
    boletos.LayoutRemessa = TLayoutRemessa::c240;
    boletos.DataArquivo = Date(2025, 3, 5);
    boletos.Cedente().Modalidade = "19";
  }

  TTitulo& Completo(std::string_view nossoNumero) {
    TTitulo& t = Titulo("1234567", "17", nossoNumero);
    t.SeuNumero = "SEU-" + std::string(nossoNumero);
    t.DataDocumento = Date(2025, 2, 20);
    teste::PagadorTeste(t.Sacado);
    t.Sacado.Cidade = "Sao Paulo";
    t.Sacado.UF = "SP";
    return t;
  }

  // Three titles, the middle one sent by the bank to the payer's e-mail.
  void TresTitulos() {
    TTitulo& a = Completo("1");
    a.ValorMoraJuros = 0.33;
    a.DataMoraJuros = Date(2025, 3, 11);
    a.PercentualMulta = 2;
    a.DataMulta = Date(2025, 3, 11);
    a.EspecieDoc = "NP";
    TTitulo& b = Completo("2");
    b.CarteiraEnvio = TCarteiraEnvio::tceBancoEmail;
    b.Sacado.Email = "joao@exemplo.com.br";
    b.DataBaixa = b.Vencimento().AddDias(30);
    TTitulo& c = Completo("3");
    c.OcorrenciaOriginal.Tipo = TTipoOcorrencia::toRemessaBaixar;
    // The same thirty days as on the second title, but with a write-off command, for which the
    // test expects the days field to stay blank.
    c.DataBaixa = c.Vencimento().AddDias(30);
    c.CodigoNegativacao = TCodigoNegativacao::cnNegativar;
    c.SetDataNegativacao(Date(2025, 3, 20));
    c.SetDiasDeNegativacao(10);
  }

  std::string Remessa() {
    std::ostringstream saida;
    boletos.GerarRemessaStream(1, saida);
    std::string bytes = saida.str();
    // The file header's time of writing is the clock's.
    if (bytes.size() > 157) bytes.replace(151, 6, "000000");
    return bytes;
  }
};

TEST_F(BancoBrasil240Test, GoldenRemittanceNumbersSegmentsAcrossTheEmailRecord) {
  TresTitulos();
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("bb-240.rem"));
  const std::vector<std::string> r = Registros(bytes);
  ASSERT_EQ(r.size(), 14u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  // One letter per record: the second title, sent by e-mail, has an extra S, so the third title's
  // P is number 8.
  const char* segmentos = "PQRPQRSPQR";
  for (std::size_t i = 0; i < 10; ++i)
    EXPECT_EQ(r[i + 2].substr(8, 6), (i + 1 < 10 ? "0000" : "000") + std::to_string(i + 1) + segmentos[i]) << i;
  // Ten segments plus the batch header and trailer make 12; with the file's own two records the
  // total is 14.
  EXPECT_EQ(r[12].substr(17, 6), "000012");
  EXPECT_EQ(r[13].substr(23, 6), "000014");
  // Version 030 with its "CSP" and "000", batch version 020; agreement, "0014", wallet and variation.
  EXPECT_EQ(r[0].substr(163, 3), "030");
  EXPECT_EQ(r[0].substr(222, 6), "CSP000");
  EXPECT_EQ(r[1].substr(13, 3), "020");
  EXPECT_EQ(r[0].substr(32, 18), "001234567001417019");
  // Segment P: composed number without digit, species NP as 12, protest off, write-off days only for "01".
  EXPECT_EQ(r[2].substr(37, 20), "12345670000000001   ");
  EXPECT_EQ(r[2].substr(106, 2), "12");
  // Generating the file also changes the title: its species NP is replaced by the code 12.
  EXPECT_EQ(boletos.ListadeBoletos()[0]->EspecieDoc, "12");
  EXPECT_EQ(r[2].substr(117, 24), "111032025000000000000033");
  // The closing 030 is the second title's write-off, thirty days after its due date. The third
  // title carries command 02, so its closing days are blank, while the 10 in its field is the days
  // of negativation.
  EXPECT_EQ(r[5].substr(220, 7), "3000030");
  EXPECT_EQ(r[9].substr(15, 2), "02");
  EXPECT_EQ(r[9].substr(220, 7), "8100   ");
  EXPECT_EQ(r[5].substr(60, 2), "22");
  EXPECT_EQ(r[3].substr(128, 8), "01310100");
  EXPECT_EQ(r[4].substr(65, 24), "211032025000000000000200");
  EXPECT_EQ(r[8].substr(17, 3), "800");
  EXPECT_EQ(r[8].substr(20, 19), "JOAO@EXEMPLO.COM.BR");
}

TEST_F(BancoBrasil240Test, LayoutVersionAndHomologation) {
  Completo("1");
  // Version 87 changes more than its own columns: the batch version becomes 045 instead of 020,
  // and CSP000 is left blank. The homologation mark TS goes in the batch header, while the same
  // columns of the file header stay blank.
  boletos.Banco().SetLayoutVersaoArquivo(87);
  boletos.Homologacao = true;
  const std::vector<std::string> r = Registros(Remessa());
  EXPECT_EQ(r[0].substr(163, 3), "087");
  EXPECT_EQ(r[0].substr(222, 6), "      ");
  EXPECT_EQ(r[1].substr(13, 3), "045");
  EXPECT_EQ(r[1].substr(51, 2), "TS");
  EXPECT_EQ(r[0].substr(50, 2), "  ");
}

TEST_F(BancoBrasil240Test, BankNumbersItsWalletsAndEveryHeaderRestartsTheCount) {
  boletos.Cedente().ResponEmissao = TResponEmissao::tbBancoEmite;
  TTitulo& t = Completo("0");
  t.CarteiraEnvio = TCarteiraEnvio::tceBancoEmail;
  // A remittance that failed after its e-mail segment leaves nothing for the next one to count.
  boletos.Banco().GerarRegistroHeader240(1);
  boletos.Banco().GerarRegistroTransacao240(t);
  const std::vector<std::string> r = Registros(Remessa());
  // When the bank numbers the title, the twenty columns of the number hold zeros instead of the
  // agreement and sequence.
  EXPECT_EQ(r[2].substr(37, 20), std::string(20, '0'));
  EXPECT_EQ(r[2].substr(60, 2), "13");
  EXPECT_EQ(r[5].substr(8, 6), "00004S");
  EXPECT_EQ(r[6].substr(17, 6), "000006");
  EXPECT_EQ(r[7].substr(23, 6), "000008");
}

class BancoBrasil400Test : public BancoBrasil240Test {
 protected:
  // The CNAB 240 fixture is inherited for its complete titles. Its constructor has already chosen
  // CNAB 240 by now, so the layout must be replaced here.
  BancoBrasil400Test() { boletos.LayoutRemessa = TLayoutRemessa::c400; }

  std::vector<std::string> Linhas() {
    std::ostringstream saida;
    boletos.GerarRemessaStream(1, saida);
    return Registros(saida.str());
  }
};

TEST_F(BancoBrasil400Test, InstructionsFromTheProtestDate) {
  // campo is the two instructions at columns 157-160 and dias the day count at 392-393. Four days
  // are written as 04 with no count; ten go out as 06 with the count 10, in the second slot for
  // calendar days and in the first for working days. An instruction already given stays and gets
  // no count.
  struct Caso {
    const char* i1;
    const char* i2;
    int diasAteProtesto;
    TTipoDiasIntrucao tipo;
    const char* campo;
    const char* dias;
  };
  // Due on Monday 10 March 2025; ten calendar days to the protest are eight working days.
  constexpr Caso kCasos[] = {
      {"00", "00", 0, TTipoDiasIntrucao::diCorridos, "0000", "  "},
      {"", "", 4, TTipoDiasIntrucao::diCorridos, "0400", "  "},
      {"", "", 10, TTipoDiasIntrucao::diCorridos, "0006", "10"},
      {"", "", 10, TTipoDiasIntrucao::diUteis, "0600", "10"},
      {"10", "", 10, TTipoDiasIntrucao::diCorridos, "1000", "  "},
  };
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(std::string(c.i1) + "/" + c.i2 + "/" + std::to_string(c.diasAteProtesto));
    boletos.LimparTitulos();
    TTitulo& t = Completo("1");
    t.Instrucao1 = c.i1;
    t.Instrucao2 = c.i2;
    if (c.diasAteProtesto > 0) {
      t.SetTipoDiasProtesto(c.tipo);
      t.SetDataProtesto(t.Vencimento().AddDias(c.diasAteProtesto));
    }
    const std::vector<std::string> r = Linhas();
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[1].substr(156, 4), c.campo);
    EXPECT_EQ(r[1].substr(391, 2), c.dias);
  }
  boletos.LimparTitulos();
  TTitulo& protesto = Completo("2");
  protesto.Instrucao1 = "88";
  protesto.Instrucao2 = "06";
  protesto.SetDiasDeProtesto(5);
  // Instruction 88 stays in the first slot. The 06 in the second is replaced by 00, in the title
  // as well as in the file, while the five days are still written.
  std::vector<std::string> r = Linhas();
  EXPECT_EQ(r[1].substr(156, 4), "8800");
  EXPECT_EQ(protesto.Instrucao2, "00");
  EXPECT_EQ(r[1].substr(391, 2), "05");
  // The days of negativation take the place of the five protest days.
  protesto.SetDiasDeNegativacao(15);
  r = Linhas();
  EXPECT_EQ(r[1].substr(391, 2), "15");
  // Both are set again because the earlier generation changed Instrucao2 to 00. Equal instructions
  // then stop the file.
  protesto.Instrucao1 = "06";
  protesto.Instrucao2 = "06";
  EXPECT_EQ(teste::Erro([&] { Linhas(); }), "A Instrução1 não pode ser igual a Instrução2.");
}

TEST_F(BancoBrasil400Test, AgreementLengthChoosesTheLayout) {
  Completo("1");
  std::vector<std::string> r = Linhas();
  // A seven-digit agreement goes to columns 130-136 of the header, leaving zeros in 41-46, and
  // gives a detail of type 7 with the 17-digit number. The detail is followed by a fine record,
  // which takes a sequence number of its own.
  ASSERT_EQ(r.size(), 4u);
  for (const std::string& l : r) EXPECT_EQ(l.size(), 400u);
  EXPECT_EQ(r[0].substr(40, 6), "000000");
  EXPECT_EQ(r[0].substr(129, 7), "1234567");
  EXPECT_EQ(r[1].substr(0, 1), "7");
  EXPECT_EQ(r[1].substr(31, 7), "1234567");
  EXPECT_EQ(r[1].substr(63, 17), "12345670000000001");
  EXPECT_EQ(r[1].substr(394, 6), "000002");
  // The fine record: no fine, the write-off days blank.
  EXPECT_EQ(r[2].substr(0, 25), "5999000000000000000000   ");
  EXPECT_EQ(r[2].substr(394, 6), "000003");
  EXPECT_EQ(r[3].substr(0, 1), "9");
  EXPECT_EQ(r[3].substr(394, 6), "000004");

  boletos.LimparTitulos();
  // Six digits put the agreement back in columns 41-46 and give a detail of type 1, with eleven
  // digits of number and a check digit.
  TTitulo& t = Titulo("123456", "18", "123");
  t.ValorDesconto = Currency::FromInt(5);
  r = Linhas();
  EXPECT_EQ(r[0].substr(40, 6), "123456");
  EXPECT_EQ(r[0].substr(107, 287), std::string(287, ' '));
  EXPECT_EQ(r[1].substr(0, 1), "1");
  EXPECT_EQ(r[1].substr(31, 6), "123456");
  // Composed number and its digit 4 (see the barcode cases); a discount without date writes 777777.
  EXPECT_EQ(r[1].substr(62, 12), "123456001234");
  EXPECT_EQ(r[1].substr(173, 6), "777777");
}

TEST_F(BancoBrasil400Test, GoldenRemittancesOfBothAgreementLayouts) {
  TresTitulos();
  std::ostringstream sete;
  boletos.GerarRemessaStream(1, sete);
  EXPECT_EQ(sete.str(), LeArquivo("bb-400.rem"));
  std::vector<std::string> r = Registros(sete.str());
  // Header, detail and fine record for each of the first two titles, a detail alone for the
  // write-off, and the trailer: 1 + 2 + 2 + 1 + 1.
  ASSERT_EQ(r.size(), 7u);
  EXPECT_EQ(r[1].substr(0, 1), "7");
  EXPECT_EQ(r[5].substr(108, 2), "02");

  boletos.LimparTitulos();
  for (const char* n : {"1", "2"}) {
    TTitulo& t = Titulo("123456", "18", n);
    teste::PagadorTeste(t.Sacado);
    t.DataDocumento = Date(2025, 2, 20);
  }
  boletos.ListadeBoletos()[1]->PercentualMulta = 2;
  std::ostringstream seis;
  boletos.GerarRemessaStream(2, seis);
  EXPECT_EQ(seis.str(), LeArquivo("bb-400-6.rem"));
  r = Registros(seis.str());
  ASSERT_EQ(r.size(), 6u);
  for (const std::string& l : r) EXPECT_EQ(l.size(), 400u);
  EXPECT_EQ(r[1].substr(0, 1), "1");
  // The 2 in the fourth place goes with the fine of 2 percent; the title without a fine in the
  // layout test has 9 there.
  EXPECT_EQ(r[4].substr(0, 4), "5992");
}

TEST_F(BancoBrasil400Test, RoundTripThroughTheBankToSettled) {
  for (const char* n : {"1", "2"}) Completo(n);
  std::ostringstream remessa;
  boletos.GerarRemessaStream(1, remessa);
  TMotorBoleto banco;
  banco.Banco().SetTipoCobranca(TTipoCobranca::cobBancoDoBrasil);
  teste::BeneficiarioTeste(banco);
  // The reading engine gets the same agreement but no titles, so the titles compared below are the
  // ones it read.
  banco.Cedente().Convenio = "1234567";
  banco.LerRetorno(teste::RetornoDaRemessa400(remessa.str(), teste::MapaBancoBrasil400(), "06", Date(2025, 3, 12)));
  teste::ConfereLiquidados(banco, boletos, Date(2025, 3, 12),
                           [&](const TTitulo& t, const TTitulo& enviado, std::size_t) {
                             EXPECT_EQ(t.NossoNumero(), enviado.NossoNumero());
                             EXPECT_EQ(t.Carteira(), enviado.Carteira());
                             EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.SeuNumero);
                             EXPECT_EQ(qv::text::Apara(t.NumeroDocumento), enviado.NumeroDocumento);
                             EXPECT_EQ(t.ValorDocumento(), enviado.ValorDocumento());
                           });
}

class BancoBrasilAPITest : public BancoBrasilTest {
 protected:
  BancoBrasilAPITest() : BancoBrasilTest(TTipoCobranca::cobBancoDoBrasilAPI) {}
};

TEST_F(BancoBrasilAPITest, PrefixesTheNumberAndRelaxesTheDigits) {
  TTitulo& t = Titulo("1234567", "17", "12345");
  EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(t), "00012345670000012345");
  // Entry 3 has the same agreement, wallet and number, so this kind must give the very same
  // barcode.
  EXPECT_EQ(boletos.Banco().MontarCodigoBarras(t), kComposicoes[3].barras);
  EXPECT_EQ(boletos.Banco().MontarCampoCodigoCedente(t), "1234/12345");
  boletos.Cedente().AgenciaDigito.clear();
  boletos.Cedente().ContaDigito.clear();
  // Both checks run in one call: the first to throw would put its message in place of "(nenhum)".
  EXPECT_EQ(teste::Erro([&] {
              boletos.Banco().BancoClass().EhObrigatorioAgenciaDV();
              boletos.Banco().BancoClass().EhObrigatorioContaDV();
            }),
            "(nenhum)");
}

class PenseBankTest : public BancoBrasilTest {
 protected:
  PenseBankTest() : BancoBrasilTest(TTipoCobranca::cobPenseBankAPI) {}
};

TEST_F(PenseBankTest, BarcodesOfBancoDoBrasilUnderItsOwnName) {
  EXPECT_EQ(boletos.Banco().Nome(), "Pense Bank");
  for (const Composicao& c : kComposicoes) {
    SCOPED_TRACE(c.convenio);
    TTitulo& t = Titulo(c.convenio, c.carteira, c.nossoNumero);
    EXPECT_EQ(boletos.Banco().MontarCodigoBarras(t), c.barras);
    EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(t), c.impresso);
  }
  TTitulo& t = Titulo("1234", "18", "55");
  // Agency and account are printed without their digits, unlike the base kind's 1234-5/12345-6.
  EXPECT_EQ(boletos.Banco().MontarCampoCodigoCedente(t), "1234/12345");
  boletos.Cedente().Convenio.clear();
  // The agreement is checked each time a number is set, even on a title numbered before, and the
  // message carries this kind's own name.
  EXPECT_EQ(teste::Erro([&] { t.SetNossoNumero("1"); }), "Pense Bank requer que o Convênio do Cedente seja informado.");
}

}  // namespace
