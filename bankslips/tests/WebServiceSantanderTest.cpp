// Santander's older slip registration against its loopback stand-in, over TLS with the beneficiary's client
// certificate: a ticket asked for, then the slip registered against it, and the bank's refusals read back.
#include "bankslips/ws/BoletoWSantander.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/tests/ServicoFalso.h"
#include "bankslips/ws/RetornoJSON.h"
#include "bankslips/ws/BoletoWSantanderAPI.h"
#include "standins/FakeSantanderAPI.h"
#include "standins/FakeSantanderSoap.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;

class SantanderSoapTest : public ::testing::Test {
 protected:
  SantanderSoapTest() {
    const std::string pasta = teste::ServidorConfiavel("santander-soap", 8915);
    ssltest::GravarArquivo(pasta + "/clientes.pem", ssltest::Padrao().certPem);
    banco = std::make_unique<qvfakes::FakeSantanderSoap>(pasta + "/cert.pem", pasta + "/key.pem",
                                                         pasta + "/clientes.pem", "EST01");
    const int porta = banco->start();
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobSantander);
    teste::BeneficiarioTeste(boletos);
    boletos.Cedente().CedenteWS.ClientID = "EST01";
    TWebService& ws = boletos.Configuracoes().WebService;
    ws.SetSSLCryptLib(dfe::TSSLCryptLib::cryOpenSSL);
    ws.SetDadosPFX(ssltest::Padrao().pfx);
    ws.SetSenha(ssltest::Padrao().senha);
    ws.URLServidor = "https://127.0.0.1:" + std::to_string(porta);
  }

  TTitulo& Titulo() {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.NumeroDocumento = "123";
    t.SetParcela(2);
    teste::TituloEnviado(t);
    return t;
  }

  bool Enviar(TOperacao op) {
    boletos.Configuracoes().WebService.Operacao = op;
    return boletos.Enviar();
  }

  TMotorBoleto boletos;
  std::unique_ptr<qvfakes::FakeSantanderSoap> banco;
};

TEST_F(SantanderSoapTest, TicketERegistroComoOBancoRecebe) {
  TTitulo& t = Titulo();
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
  const TBoletoDadosRet& d = t.RetornoWeb.DadosRet;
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
  TTitulo& t = Titulo();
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

// The charge-management API (interface version V1): registration as the bank receives it, the rules it
// refuses before sending, and a paid slip's detail taken from three requests joined in one array.
class SantanderAPITest : public ::testing::Test {
 protected:
  SantanderAPITest() {
    const std::string pasta = teste::ServidorConfiavel("santander-api", 8919);
    banco = std::make_unique<qvfakes::FakeSantanderAPI>(pasta + "/cert.pem", pasta + "/key.pem", "app-santander",
                                                        "segredo-santander", "ws-1", "3567206");
    const int porta = banco->start();
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobSantander);
    teste::BeneficiarioTeste(boletos);
    TCedente& c = boletos.Cedente();
    c.Convenio = "3567206";
    c.CedenteWS.ClientID = "app-santander";
    c.CedenteWS.ClientSecret = "segredo-santander";
    c.CedenteWS.KeyUser = "ws-1";
    TWebService& ws = boletos.Configuracoes().WebService;
    ws.VersaoDF = "v1";
    ws.URLServidor = "https://127.0.0.1:" + std::to_string(porta);
  }

  TTitulo& Titulo() {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("101");
    t.SetNossoNumero("1234567");
    t.NumeroDocumento = "NF-1";
    teste::TituloEnviado(t);
    t.Sacado.CEP = "1310100";  // seven digits: one zero in front
    t.CodigoMoraJuros = TCodigoJuros::cjTaxaMensal;
    t.ValorMoraJuros = 1;
    return t;
  }

  bool Enviar(TOperacao op) {
    boletos.Configuracoes().WebService.Operacao = op;
    return boletos.Enviar();
  }

  TMotorBoleto boletos;
  std::unique_ptr<qvfakes::FakeSantanderAPI> banco;
};

TEST_F(SantanderAPITest, RegistroRegrasEDetalheDeTresPedidos) {
  TTitulo& t = Titulo();
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  const auto p = banco->pedidos().back();
  EXPECT_EQ(p.caminho, "/collection_bill_management/v2/workspaces/ws-1/bank_slips");
  EXPECT_EQ(p.chave, "app-santander");
  const std::string hoje = wsjson::TextoIso(Date::Hoje());
  EXPECT_EQ(p.corpo,
            R"({"nsuCode":")" + t.NossoNumero() + R"(","environment":"PRODUCAO","nsuDate":")" + hoje +
            R"(","covenantCode":"3567206","bankNumber":")" + t.NossoNumero() +
            R"(","clientNumber":"NF-1","dueDate":"2025-03-10","issueDate":")" + hoje +
            R"(","nominalValue":"150.50","payer":{"name":"João da Silva","documentType":"CPF",)"
            R"("documentNumber":"12345678909","address":"Rua das Flores 100","neighborhood":"Centro","city":"Sao Paulo",)"
            R"("state":"SP","zipCode":"01310-100"},"documentKind":"DUPLICATA_MERCANTIL","finePercentage":"0",)"
            R"("fineQuantityDays":"0","interestPercentage":"1.00","protestType":"SEM_PROTESTO","paymentType":"REGISTRO"})");
  EXPECT_EQ(t.RetornoWeb.DadosRet.IDBoleto.NossoNum, t.NossoNumero());
  EXPECT_EQ(t.RetornoWeb.DadosRet.TituloRet.ValorDocumento, Currency::FromDouble(150.50));

  // Paid, the detail of a Pix slip takes the slip, its list entry and its settlement, joined in one array.
  ASSERT_TRUE(banco->pagar(t.NossoNumero()));
  boletos.Cedente().CedenteWS.IndicadorPix = true;
  const std::size_t antes = banco->pedidos().size();
  ASSERT_TRUE(Enviar(TOperacao::tpConsultaDetalhe));
  std::vector<std::string> consultas;
  for (std::size_t i = antes; i < banco->pedidos().size(); ++i)
    if (banco->pedidos()[i].caminho.find("/bills") != std::string::npos) consultas.push_back(banco->pedidos()[i].consulta);
  EXPECT_EQ(consultas, (std::vector<std::string>{"tipoConsulta=bankslip",
                                                 "beneficiaryCode=3567206&bankNumber=" + t.NossoNumero(),
                                                 "tipoConsulta=settlement"}));
  EXPECT_TRUE(boletos.Cedente().CedenteWS.IndicadorPix);
  EXPECT_EQ(boletos.Configuracoes().WebService.Filtro.indicadorSituacao, TIndicadorSituacaoBoleto::isbNenhum);
  const TBoletoTituloRet& r = t.RetornoWeb.DadosRet.TituloRet;
  EXPECT_EQ(r.EstadoTituloCobranca, "LIQUIDADO");
  EXPECT_EQ(r.ValorPago, Currency::FromDouble(150.50));
  EXPECT_EQ(r.DataBaixa, Date::Hoje());
  EXPECT_EQ(r.CodigoEstadoTituloCobranca, "LIQUIDADO");
  EXPECT_EQ(r.EMV.rfind("000201", 0), 0u);

  // Rules the bank refuses are refused before anything is sent.
  const std::size_t depois = banco->pedidos().size();
  boletos.Cedente().CedenteWS.IndicadorPix = false;
  t.CodigoMoraJuros = TCodigoJuros::cjValorDia;
  EXPECT_EQ(teste::Erro([&] {
              try {
                Enviar(TOperacao::tpInclui);
              } catch (const std::runtime_error& e) {
                throw EBoletoException(e.what());
              }
            }),
            "Permitido apenas taxa mensal de juros");
  EXPECT_EQ(banco->pedidos().size(), depois);
}

// An answer without a body is one rejection by its status.
TEST(SantanderAPIRetornoTest, SemCorpoPorStatus) {
  TMotorBoleto boletos;
  boletos.Banco().SetTipoCobranca(TTipoCobranca::cobSantander);
  boletos.Configuracoes().WebService.Operacao = TOperacao::tpConsultaDetalhe;
  TTitulo& t = boletos.CriarTituloNaLista();
  TRetornoEnvio_Santander_API r(boletos);
  r.HTTPResultCode = 401;
  r.FRetWS = "[   ]";
  EXPECT_TRUE(r.RetornoEnvio(0));
  ASSERT_EQ(t.RetornoWeb.ListaRejeicao().size(), 1u);
  EXPECT_EQ(t.RetornoWeb.ListaRejeicao()[0].Mensagem, "Não autorizado/Autenticado");
  EXPECT_EQ(t.RetornoWeb.ListaRejeicao()[0].Ocorrencia, "401 - Não autorizado/Autenticado");
}

}  // namespace
