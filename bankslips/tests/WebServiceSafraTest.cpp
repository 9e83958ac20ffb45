// Banco Safra's slip API against its loopback stand-in: the password-grant token, the registration as the
// bank receives it, the "violacoes" of a refusal, the list read back, and a title registered, paid and listed
// as settled.
#include "bankslips/ws/BoletoWSafra.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/tests/ServicoFalso.h"
#include "platform/data/Base64.h"
#include "standins/FakeSafra.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;

class SafraWSTest : public ::testing::Test {
 protected:
  SafraWSTest() {
    const std::string pasta = teste::ServidorConfiavel("safra", 8912);
    banco = std::make_unique<qvfakes::FakeSafra>(pasta + "/cert.pem", pasta + "/key.pem", "cliente-safra",
                                                 "senha forte&1", "usuario-api", "01234", "123456");
    const int porta = banco->start();
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoSafra);
    teste::BeneficiarioTeste(boletos);
    TCedente& c = boletos.Cedente();
    c.CedenteWS.ClientID = "cliente-safra";
    c.CedenteWS.ClientSecret = "senha forte&1";
    c.CedenteWS.KeyUser = "usuario-api";
    c.CedenteWS.Scope = "boletos";
    boletos.Configuracoes().WebService.URLServidor = "https://127.0.0.1:" + std::to_string(porta);
  }

  TTitulo& Titulo(const std::string& nn = "4242") {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetNossoNumero(nn);
    t.NumeroDocumento = "NF-" + nn;
    t.SeuNumero = "SEU-" + nn + "-COM-MAIS-DE-DEZ";
    teste::TituloEnviado(t);
    t.Sacado.Email = "joao.da.silva@exemplo.com.br";
    return t;
  }

  bool Enviar(TOperacao op) {
    boletos.Configuracoes().WebService.Operacao = op;
    return boletos.Enviar();
  }

  TMotorBoleto boletos;
  std::unique_ptr<qvfakes::FakeSafra> banco;
};

TEST_F(SafraWSTest, RegistroComoOBancoRecebeEAResposta) {
  TTitulo& t = Titulo();
  t.DataDesconto = Date(2025, 3, 1);
  t.ValorDesconto = Currency::FromDouble(7.4567);
  t.DataDesconto3 = Date(2025, 3, 5);
  t.ValorDesconto3 = Currency::FromInt(2);
  t.ValorDesconto2 = Currency::FromInt(9);  // no date: not sent
  t.SetValorDocumento(Currency::FromInt(200));
  t.PercentualMulta = 5;
  t.MultaValorFixo = true;
  t.DataMulta = Date(2025, 3, 11);
  t.ValorMoraJuros = 1;
  t.DataMoraJuros = Date(2025, 3, 11);
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  const auto pedidos = banco->pedidos();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].caminho, "/gateway/v1/oauth2/token");
  EXPECT_EQ(pedidos[0].corpo,
            "client_id=cliente-safra&username=usuario-api&password=senha+forte%261&refresh_token=&grant_type=password");
  EXPECT_EQ(pedidos[0].authorization, "Basic " + qv::data::base64::Encode("cliente-safra:senha forte&1"));
  const auto& p = pedidos[1];
  EXPECT_EQ(p.metodo, "POST");
  EXPECT_EQ(p.caminho, "/gateway/cobrancas/v1/boletos");
  EXPECT_EQ(p.authorization, "Bearer safra-1");
  EXPECT_EQ(p.correlacao, TBoletoW_Safra::kCorrelacao);
  EXPECT_EQ(p.corpo,
            R"({"agencia":"01234","conta":"123456","Documento":{"numero":"000004242","numeroCliente":"SEU-4242-C",)"
            R"("diasDevolucao":90,"especie":"01","dataVencimento":"2025-03-10","valor":200.0,"codigoMoeda":9,)"
            R"("quantidadeDiasProtesto":0,"campoLivre":"","fidc":0,"danfe":"","valorAbatimento":0.0,)"
            R"("desconto":{"data":"2025-03-01","valor":7.46,"data3":"2025-03-05","valor3":2.0,"tipoDesconto":1},)"
            R"("multa":{"dataMulta":"2025-03-11","taxaMulta":2.5,"dataJuros":"2025-03-11","taxaJuros":1.0},)"
            R"("pagador":{"nome":"João da Silva","tipoPessoa":"F","numeroDocumento":"12345678909",)"
            R"("email":"joao.da.silva@","endereco":{"logradouro":"Rua das Flores, 100, Ap 12","bairro":"Centro",)"
            R"("cidade":"Sao Paulo","uf":"SP","cep":"01310100"}},"mensagem":{"posicao":1,"mensagem":""}}})");
  const TBoletoDadosRet& d = t.RetornoWeb.DadosRet;
  EXPECT_TRUE(t.RetornoWeb.ListaRejeicao().empty());
  EXPECT_EQ(d.IDBoleto.NossoNum, "000004242");
  EXPECT_EQ(d.IDBoleto.CodBarras, boletos.Banco().MontarCodigoBarras(t));
  EXPECT_EQ(d.TituloRet.LinhaDig, d.IDBoleto.LinhaDig);

  // The same number again, for a payer without a document: two "violacoes", two rejections, still true.
  boletos.LimparTitulos();
  TTitulo& outra = Titulo();
  outra.Sacado.CNPJCPF.clear();
  EXPECT_FALSE(Enviar(TOperacao::tpInclui));
  const auto& rej = outra.RetornoWeb.ListaRejeicao();
  ASSERT_EQ(rej.size(), 2u);
  EXPECT_EQ(rej[0].Codigo, "400");
  EXPECT_EQ(rej[0].Versao, "Documento");
  EXPECT_EQ(rej[0].Mensagem, "Documento inválido de numeroDocumento Valor :");
  EXPECT_EQ(rej[1].Mensagem, "Nosso número já registrado de numero Valor :000004242");
  EXPECT_EQ(outra.RetornoWeb.DadosRet.IDBoleto.NossoNum, "");
}

// Only registration and the list: anything else is refused before a byte goes out.
TEST_F(SafraWSTest, OutrasOperacoesRecusadas) {
  Titulo();
  for (const auto& [op, nome] : {std::pair{TOperacao::tpBaixa, "BAIXA_BOLETO"}, {TOperacao::tpAltera, "ALTERA_BOLETO"},
                                 {TOperacao::tpConsultaDetalhe, "CONSULTA_BOLETO_DETALHE"}})
    EXPECT_EQ(teste::Erro([&] { Enviar(op); }),
              std::string("Erro: TBoletoW_SafraOperação ") + nome + " não Implementado para este Banco");
  EXPECT_TRUE(banco->pedidos().empty());
}

// Registered, paid, and the list of that number read back as settled; the sandbox sends the agency and
// account empty; an unknown number is the bank's 404 refusal.
TEST_F(SafraWSTest, RegistradoPagoEListadoComoPago) {
  TTitulo& t = Titulo();
  t.SeuNumero = "SEU-4242";
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  ASSERT_TRUE(banco->pagar("000004242"));
  ASSERT_TRUE(Enviar(TOperacao::tpConsulta));
  EXPECT_EQ(banco->pedidos().back().metodo, "GET");
  EXPECT_EQ(banco->pedidos().back().consulta, "agencia=&conta=&numero=000004242&numeroCliente=SEU-4242");
  auto& lista = boletos.ListaConsultaRetornoWeb;
  ASSERT_EQ(lista.size(), 1u);
  const TBoletoTituloRet& r = lista[0]->DadosRet.TituloRet;
  EXPECT_EQ(r.EstadoTituloCobranca, "PAGO");
  EXPECT_EQ(r.ValorPago, Currency::FromDouble(150.50));
  EXPECT_EQ(r.DataBaixa, Date::Hoje());
  EXPECT_EQ(r.Vencimento, Date(2025, 3, 10));
  EXPECT_EQ(r.NossoNumero, "000004242");
  EXPECT_EQ(r.Sacado.CNPJCPF, "12345678909");

  lista.clear();
  boletos.LimparTitulos();
  Titulo("999");
  ASSERT_FALSE(Enviar(TOperacao::tpConsulta));
  ASSERT_EQ(lista.size(), 1u);
  ASSERT_EQ(lista[0]->ListaRejeicao().size(), 1u);
  EXPECT_EQ(lista[0]->ListaRejeicao()[0].Mensagem, "Boleto não encontrado");
}

}  // namespace
