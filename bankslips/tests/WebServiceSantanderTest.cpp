// Santander's older slip registration against its loopback stand-in, over TLS with the beneficiary's client
// certificate: a ticket asked for, then the slip registered against it, and the bank's refusals read back.
#include "bankslips/ws/BoletoWSantander.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/tests/ServicoFalso.h"
#include "server/fakes/FakeSantanderSoap.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::boleto;
using qv::data::Date;

class SantanderSoapTest : public ::testing::Test {
 protected:
  SantanderSoapTest() {
    const std::string pasta = teste::ServidorConfiavel("santander-soap", 8915);
    ssltest::GravarArquivo(pasta + "/clientes.pem", ssltest::Padrao().certPem);
    banco = std::make_unique<qvfakes::FakeSantanderSoap>(pasta + "/cert.pem", pasta + "/key.pem",
                                                         pasta + "/clientes.pem", "EST01");
    const int porta = banco->start();
    boletos.Banco().SetTipoCobranca(TZIRoTipoCobranca::cobSantander);
    teste::BeneficiarioTeste(boletos);
    boletos.Cedente().CedenteWS.ClientID = "EST01";
    TZIRoWebService& ws = boletos.Configuracoes().WebService;
    ws.SetSSLCryptLib(dfe::TSSLCryptLib::cryOpenSSL);
    ws.SetDadosPFX(ssltest::Padrao().pfx);
    ws.SetSenha(ssltest::Padrao().senha);
    ws.URLServidor = "https://127.0.0.1:" + std::to_string(porta);
  }

  TZIRoTitulo& Titulo() {
    TZIRoTitulo& t = boletos.CriarTituloNaLista();
    t.NumeroDocumento = "123";
    t.SetParcela(2);
    teste::TituloEnviado(t);
    return t;
  }

  bool Enviar(TOperacao op) {
    boletos.Configuracoes().WebService.Operacao = op;
    return boletos.Enviar();
  }

  TREVuRirovu boletos;
  std::unique_ptr<qvfakes::FakeSantanderSoap> banco;
};

TEST_F(SantanderSoapTest, TicketERegistroComoOBancoRecebe) {
  TZIRoTitulo& t = Titulo();
  ASSERT_TRUE(Enviar(TOperacao::tpTicket));
  EXPECT_EQ(banco->pedidos().back().caminho, "/dl-ticket-services/TicketEndpointService");
  EXPECT_EQ(banco->pedidos().back().soapAction, "GERA_TICKET");
  EXPECT_EQ(banco->pedidos().back().corpo,
            "<soapenv:Envelope xmlns:impl=\"http://impl.webservice.dl.app.bsbr.altec.com/\" "
            "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" ><soapenv:Header/><soapenv:Body>"
            "</soapenv:Body></soapenv:Envelope>");
  EXPECT_EQ(t.RetornoWeb.CodRetorno, "0");
  const std::string ticket = t.RetornoWeb.DadosRet.ControleNegocial.Retorno;
  EXPECT_EQ(ticket, "TK1");

  t.Mensagem = {ticket};
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  const auto p = banco->pedidos().back();
  EXPECT_EQ(p.caminho, "/ymbsrv/CobrancaV3EndpointService");
  EXPECT_EQ(p.soapAction, "INCLUI_BOLETO");
  EXPECT_EQ(p.corpo,
            "<soapenv:Envelope xmlns:impl=\"http://impl.webservice.v3.ymb.app.bsbr.altec.com/\" "
            "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" ><soapenv:Header/><soapenv:Body>"
            "<impl:registraTitulo><dto><dtNsu>20022025</dtNsu><estacao>EST01</estacao><nsu>1232</nsu>"
            "<ticket>TK1</ticket><tpAmbiente>T</tpAmbiente></dto></impl:registraTitulo>"
            "</soapenv:Body></soapenv:Envelope>");
  const TREVuRirovuDadosRet& d = t.RetornoWeb.DadosRet;
  EXPECT_EQ(d.ControleNegocial.NSU, "1232");
  EXPECT_EQ(d.Excecao, "");
  EXPECT_EQ(d.IDBoleto.NossoNum, "0000000001232");
  EXPECT_EQ(d.IDBoleto.CodBarras.size(), 44u);

  // The same nsu again: the bank's refusal in "descricaoErro".
  t.Mensagem = {banco->emitirTicket()};
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  EXPECT_EQ(t.RetornoWeb.DadosRet.Excecao, "00020-NSU JA UTILIZADO");
}

// Without the beneficiary's client certificate the bank's TLS refuses the connection.
TEST_F(SantanderSoapTest, SemCertificadoDoClienteNaoHaConexao) {
  TZIRoTitulo& t = Titulo();
  t.Mensagem = {banco->emitirTicket()};
  boletos.Configuracoes().WebService.SetDadosPFX("");
  bool falhou = false;
  try {
    falhou = !Enviar(TOperacao::tpInclui);
  } catch (const std::exception&) {
    falhou = true;
  }
  EXPECT_TRUE(falhou);
  EXPECT_TRUE(banco->pedidos().empty());
}

}  // namespace
