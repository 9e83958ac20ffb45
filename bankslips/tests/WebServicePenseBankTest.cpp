// Pense Bank's slip API against its loopback stand-in: the fixed bearer, the registration as the bank
// receives it, the changes it has services for (and the refusal of any other), the bank's refusals, and a
// title registered, paid and queried as settled.
#include "bankslips/ws/BoletoWPenseBank.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/tests/ServicoFalso.h"
#include "standins/FakePenseBank.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;
using T = TTipoOcorrencia;

class PenseBankWSTest : public ::testing::Test {
 protected:
  PenseBankWSTest() {
    const std::string pasta = teste::ServidorConfiavel("pense", 8913);
    banco = std::make_unique<qvfakes::FakePenseBank>(pasta + "/cert.pem", pasta + "/key.pem", "token-fixo-pense");
    const int porta = banco->start();
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobPenseBankAPI);
    teste::BeneficiarioTeste(boletos);
    TCedente& c = boletos.Cedente();
    c.Convenio = "1234567";
    c.CedenteWS.ClientID = "token-fixo-pense";
    c.CedenteWS.KeyUser = "x-cnpj-sh: 11222333000181";
    boletos.Configuracoes().WebService.URLServidor = "https://127.0.0.1:" + std::to_string(porta);
  }

  TTitulo& Titulo(const std::string& especie = "DM") {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("17");
    t.SetNossoNumero("12345");
    t.NumeroDocumento = "nf-42";
    t.SeuNumero = "SEU-42";
    t.EspecieDoc = especie;
    teste::TituloEnviado(t);
    return t;
  }

  bool Enviar(TOperacao op) {
    boletos.Configuracoes().WebService.Operacao = op;
    return boletos.Enviar();
  }
  qvfakes::FakePenseBank::Pedido Ultimo() const { return banco->pedidos().back(); }

  TMotorBoleto boletos;
  std::unique_ptr<qvfakes::FakePenseBank> banco;
};

TEST_F(PenseBankWSTest, RegistroComoOBancoRecebeEAResposta) {
  TTitulo& t = Titulo();
  t.SetCodigoMora("2");
  t.ValorMoraJuros = 1.5;
  t.DataMulta = Date(2025, 3, 11);  // no rate: kind 3
  t.TipoDesconto = TTipoDesconto::tdPercentualAteDataInformada;
  t.DataDesconto = Date(2025, 3, 1);
  t.ValorDesconto = Currency::FromInt(2);
  t.Mensagem = {"pagar", "ate o vencimento"};
  boletos.Cedente().CedenteWS.IndicadorPix = true;
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  const auto p = Ultimo();
  EXPECT_EQ(banco->pedidos().size(), 1u);  // no token request: the token is the client id
  EXPECT_EQ(p.metodo, "POST");
  EXPECT_EQ(p.caminho, "/Boleto");
  EXPECT_EQ(p.authorization, "Bearer token-fixo-pense");
  EXPECT_EQ(p.cabecalhoChave, "x-cnpj-sh: 11222333000181");
  EXPECT_EQ(p.corpo,
            R"({"idexterno":"SEU-42","dataEmissao":"20/02/2025","dataVencimento":"10/03/2025","valorOriginal":150.5,)"
            R"("valorAbatimento":0.0,"codigoAceite":"N","codigoTipoTitulo":2,"descricaoTipoTitulo":"DM",)"
            R"("indicadorPermissaoRecebimentoParcial":"S","numeroTituloBeneficiario":"NF-42",)"
            R"("campoUtilizacaoBeneficiario":"PAGAR ATE O VENCIMENTO","numeroTituloCliente":"12345670000012345",)"
            R"("mensagemBloquetoOcorrencia":"","desconto":{"tipo":2,"dataExpiracao":"01.03.2025","porcentagem":2.0},)"
            R"("jurosMora":{"tipo":2,"porcentagem":1.5},"multa":{"tipo":3,"data":"11.03.2025"},)"
            R"("pagador":{"tipoInscricao":1,"numeroInscricao":"12345678909","nome":"João da Silva",)"
            R"("endereco":"Rua das Flores 100","cep":1310100,"cidade":"Sao Paulo","bairro":"Centro","uf":"SP",)"
            R"("telefone":"","email":""},"cnpjSh":"x-cnpj-sh: 11222333000181","pix":true,"emailGeracao":false,"sms":false})");
  const TBoletoDadosRet& d = t.RetornoWeb.DadosRet;
  EXPECT_EQ(d.IDBoleto.IDBoleto, "1001");
  EXPECT_EQ(d.IDBoleto.NossoNum, "12345670000012345");
  EXPECT_EQ(d.IDBoleto.CodBarras, boletos.Banco().MontarCodigoBarras(t));
  EXPECT_EQ(d.IDBoleto.URLPDF, "https://boleto.pensebank.com.br/1001.pdf");
  EXPECT_EQ(d.TituloRet.TxId, "PENSE1001");
  EXPECT_EQ(d.TituloRet.EMV.rfind("000201", 0), 0u);
  EXPECT_EQ(d.TituloRet.SeuNumero, "SEU-42");

  // The same slip again: the status and the bank's message.
  ASSERT_FALSE(Enviar(TOperacao::tpInclui));
  ASSERT_EQ(t.RetornoWeb.ListaRejeicao().size(), 1u);
  EXPECT_EQ(t.RetornoWeb.ListaRejeicao()[0].Codigo, "409");
  EXPECT_EQ(t.RetornoWeb.ListaRejeicao()[0].Mensagem, "Boleto já registrado: NF-42");
}

TEST_F(PenseBankWSTest, EspecieComoNumero) {
  for (const auto& [especie, codigo] : {std::pair{"DM", "2"}, {"99", "99"}, {"XYZ", "0"}, {"dm", "0"}}) {
    boletos.LimparTitulos();
    Titulo(especie);
    Enviar(TOperacao::tpInclui);
    const std::string corpo = Ultimo().corpo;
    EXPECT_NE(corpo.find(std::string("\"codigoTipoTitulo\":") + codigo + ","), std::string::npos) << especie;
  }
}

// The changes the bank has services for go to them; any other is refused before a byte goes out.
TEST_F(PenseBankWSTest, AlteracoesEARecusaDasOutras) {
  TTitulo& t = Titulo();
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  t.OcorrenciaOriginal.Tipo = T::toRemessaAlterarVencimento;
  t.SetVencimento(Date(2025, 3, 20));
  ASSERT_TRUE(Enviar(TOperacao::tpAltera));
  EXPECT_EQ(Ultimo().caminho, "/BoletoProrrogacao");
  EXPECT_EQ(Ultimo().corpo, R"({"idboleto":"nf-42","dataVencimento":"20/03/2025","numeroTituloCliente":"0000012345"})");
  t.OcorrenciaOriginal.Tipo = T::toRemessaProtestar;
  t.SetDiasDeProtesto(5);
  ASSERT_TRUE(Enviar(TOperacao::tpAltera));
  EXPECT_EQ(Ultimo().caminho, "/BoletoProtesto");
  EXPECT_EQ(Ultimo().corpo, R"({"idboleto":"nf-42","numeroTituloCliente":"0000012345","quantidadeDiasProtesto":5})");
  const std::size_t antes = banco->pedidos().size();
  t.OcorrenciaOriginal.Tipo = T::toRemessaConcederAbatimento;
  EXPECT_EQ(teste::Erro([&] { Enviar(TOperacao::tpAltera); }),
            "Erro: TBoletoW_PenseBank_APIOperação ALTERA_BOLETO não Implementado para este Banco");
  EXPECT_EQ(teste::Erro([&] { Enviar(TOperacao::tpPIXCriar); }),
            "Erro: TBoletoW_PenseBank_APIOperação PIX_CRIAR não Implementado para este Banco");
  EXPECT_EQ(banco->pedidos().size(), antes);
}

// Registered, paid and queried as settled; a write-off of the settled slip is the bank's refusal; an
// empty 503 on the query is the fixed rejection.
TEST_F(PenseBankWSTest, RegistradoPagoEConsultadoComoLiquidado) {
  Titulo();
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  boletos.LimparTitulos();
  Titulo().NumeroDocumento = "NF-43";
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  ASSERT_TRUE(banco->pagar("NF-42"));
  boletos.LimparTitulos();
  TTitulo& t = Titulo();
  t.NumeroDocumento = "NF-42";
  ASSERT_TRUE(Enviar(TOperacao::tpConsulta));
  EXPECT_EQ(Ultimo().metodo, "GET");
  EXPECT_EQ(Ultimo().corpo, "");
  auto& lista = boletos.ListaConsultaRetornoWeb;
  ASSERT_EQ(lista.size(), 1u);
  const TBoletoTituloRet& r = lista[0]->DadosRet.TituloRet;
  EXPECT_EQ(r.EstadoTituloCobranca, "LIQUIDADO");
  EXPECT_EQ(r.ValorPago, Currency::FromDouble(150.50));
  EXPECT_EQ(r.Vencimento, Date(2025, 3, 10));
  EXPECT_EQ(lista[0]->DadosRet.IDBoleto.IDBoleto, "1001");

  EXPECT_FALSE(Enviar(TOperacao::tpBaixa));
  EXPECT_EQ(t.RetornoWeb.ListaRejeicao().back().Mensagem, "Boleto já liquidado ou baixado");

  lista.clear();
  banco->falharProxima(503, "");
  EXPECT_TRUE(Enviar(TOperacao::tpConsulta) == false);
  ASSERT_EQ(lista.size(), 1u);
  ASSERT_EQ(lista[0]->ListaRejeicao().size(), 1u);
  EXPECT_EQ(lista[0]->ListaRejeicao()[0].Versao, "ERRO INTERNO BB");
  EXPECT_EQ(lista[0]->ListaRejeicao()[0].Ocorrencia, "ERRO INTERNO nos servidores do Banco.");
}

// A list element without a due date stops the reading after the elements before it.
TEST(PenseBankRetornoTest, ListaParaNaDataInvalida) {
  TMotorBoleto boletos;
  boletos.Banco().SetTipoCobranca(TTipoCobranca::cobPenseBankAPI);
  boletos.Configuracoes().WebService.Operacao = TOperacao::tpConsulta;
  TRetornoEnvio_PenseBank_API r(boletos);
  r.HTTPResultCode = 200;
  r.FRetWS = R"({"boletos":[{"idboleto":1,"dataVencimentoTituloCobranca":"10/03/2025"},)"
             R"({"idboleto":2,"dataVencimentoTituloCobranca":""},{"idboleto":3}]})";
  EXPECT_FALSE(r.RetornoEnvio(0));
  ASSERT_EQ(boletos.ListaConsultaRetornoWeb.size(), 2u);
  EXPECT_EQ(boletos.ListaConsultaRetornoWeb[0]->DadosRet.TituloRet.Vencimento, Date(2025, 3, 10));
}

}  // namespace
