// Sicoob's charge API against its loopback stand-in: the sandbox's fixed token and the client id, bodies as
// one object inside an array, each item's status read as a rejection, and a title registered, paid and read
// back as settled.
#include "bankslips/ws/BoletoWBancoob.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/tests/ServicoFalso.h"
#include "standins/FakeSicoob.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;
using T = TTipoOcorrencia;

constexpr const char* kToken = "1301865f-c6bc-38f3-9f49-666dbcfc59c3";

class BancoobWSTest : public ::testing::Test {
 protected:
  BancoobWSTest() {
    const std::string pasta = teste::ServidorConfiavel("sicoob", 8917);
    banco = std::make_unique<qvfakes::FakeSicoob>(pasta + "/cert.pem", pasta + "/key.pem", kToken, "cliente-sicoob", 123456);
    const int porta = banco->start();
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoob);
    teste::BeneficiarioTeste(boletos);
    TCedente& c = boletos.Cedente();
    c.CodigoCedente = "123456";
    c.Modalidade = "01";
    c.CedenteWS.ClientID = "cliente-sicoob";
    TWebService& ws = boletos.Configuracoes().WebService;
    ws.TokenHomologacao = kToken;
    ws.URLServidor = "https://127.0.0.1:" + std::to_string(porta);
  }

  TTitulo& Titulo(const std::string& nn = "2") {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("1");
    t.SetNossoNumero(nn);
    t.NumeroDocumento = "NF-" + nn;
    teste::TituloEnviado(t);
    return t;
  }

  bool Enviar(TOperacao op) {
    boletos.Configuracoes().WebService.Operacao = op;
    return boletos.Enviar();
  }
  qvfakes::FakeSicoob::Pedido Ultimo() const { return banco->pedidos().back(); }
  std::int64_t Enviado(const TTitulo& t) {
    return std::stoll(qv::text::SoDigitos(boletos.Banco().MontarCampoNossoNumero(t)));
  }

  TMotorBoleto boletos;
  std::unique_ptr<qvfakes::FakeSicoob> banco;
};

TEST_F(BancoobWSTest, RegistroEmListaComoOBancoRecebe) {
  TTitulo& t = Titulo();
  t.CodigoMoraJuros = TCodigoJuros::cjIsento;
  t.PercentualMulta = 2;
  t.DataMoraJuros = Date(2025, 3, 11);  // the fine's date when it has none of its own
  t.TipoDesconto = TTipoDesconto::tdValorAntecipacaoDiaCorrido;
  t.DataDesconto = Date(2025, 3, 1);
  t.DataDesconto2 = Date(2025, 3, 5);
  t.ValorDesconto2 = Currency::FromInt(3);
  t.Instrucao2 = "sem a primeira: nenhuma mensagem";
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  const auto p = Ultimo();
  EXPECT_EQ(banco->pedidos().size(), 1u);  // the sandbox's token: no token request
  EXPECT_EQ(p.metodo, "POST");
  EXPECT_EQ(p.caminho, "/sicoob/sandbox/cobranca-bancaria/v2/boletos");
  EXPECT_EQ(p.authorization, std::string("Bearer ") + kToken);
  EXPECT_EQ(p.clientId, "cliente-sicoob");
  const std::string fuso = DataHoraComFusoLocal(Date(2025, 3, 10)).substr(19);
  const std::string nn = std::to_string(Enviado(t));
  const std::string digitos = qv::text::SoDigitos(boletos.Banco().MontarCampoNossoNumero(t));
  EXPECT_EQ(p.corpo,
            R"([{"numeroContrato":123456,"modalidade":1,"numeroContaCorrente":123456,"especieDocumento":"DM",)"
            R"("dataEmissao":"2025-02-20T00:00:00)" + fuso + R"(","nossoNumero":)" + nn +
            R"(,"seuNumero":"NF-2","identificacaoBoletoEmpresa":")" + digitos +
            R"(","identificacaoEmissaoBoleto":2,"identificacaoDistribuicaoBoleto":2,"valor":150.5,)"
            R"("dataVencimento":"2025-03-10T00:00:00)" + fuso + R"(","numeroParcela":1,"aceite":false,)"
            R"("dataSegundoDesconto":"2025-03-05T00:00:00)" + fuso + R"(","valorSegundoDesconto":3.0,)"
            R"("tipoJurosMora":3,"valorJurosMora":0,"tipoMulta":2,"dataMulta":"2025-03-11T00:00:00)" + fuso +
            R"(","valorMulta":2.0,"pagador":{"numeroCpfCnpj":"12345678909","nome":"João da Silva",)"
            R"("endereco":"Rua das Flores 100","bairro":"Centro","cidade":"Sao Paulo","cep":"01310100","uf":"SP"},)"
            R"("gerarPdf":false,"codigoCadastrarPIX":0}])");
  EXPECT_EQ(t.CodigoMora(), "3");
  const TBoletoDadosRet& d = t.RetornoWeb.DadosRet;
  EXPECT_TRUE(t.RetornoWeb.ListaRejeicao().empty());
  EXPECT_EQ(d.IDBoleto.NossoNum, nn);
  EXPECT_EQ(d.TituloRet.ValorDocumento, Currency::FromDouble(150.50));
  EXPECT_EQ(d.IDBoleto.CodBarras.size(), 44u);

  // The same number again: the item's own status, one rejection and no data.
  boletos.LimparTitulos();
  TTitulo& outra = Titulo();
  EXPECT_TRUE(Enviar(TOperacao::tpInclui));  // 207: the bank answers each item
  ASSERT_EQ(outra.RetornoWeb.ListaRejeicao().size(), 1u);
  EXPECT_EQ(outra.RetornoWeb.ListaRejeicao()[0].Codigo, "400");
  EXPECT_EQ(outra.RetornoWeb.ListaRejeicao()[0].Mensagem, "Nosso número já cadastrado");
  EXPECT_EQ(outra.RetornoWeb.DadosRet.IDBoleto.NossoNum, "");
}

// Registered, paid, and the detail read as settled with the payment of its history; the write-off of the
// settled slip refused by the bank; a list query refused before sending.
TEST_F(BancoobWSTest, RegistradoPagoEDetalheLiquidado) {
  TTitulo& t = Titulo();
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  ASSERT_TRUE(banco->pagar(Enviado(t)));
  ASSERT_TRUE(Enviar(TOperacao::tpConsultaDetalhe));
  EXPECT_EQ(Ultimo().metodo, "GET");
  EXPECT_EQ(Ultimo().consulta, "numeroContrato=123456&modalidade=1&nossoNumero=" + std::to_string(Enviado(t)));
  const TBoletoTituloRet& r = t.RetornoWeb.DadosRet.TituloRet;
  EXPECT_EQ(r.EstadoTituloCobranca, "Liquidado");
  EXPECT_EQ(r.CodigoEstadoTituloCobranca, "6");
  EXPECT_EQ(r.ValorPago, Currency::FromDouble(150.50));
  EXPECT_EQ(r.DataBaixa, Date::Hoje());
  EXPECT_EQ(r.Vencimento, Date(2025, 3, 10));

  EXPECT_TRUE(Enviar(TOperacao::tpBaixa));
  EXPECT_EQ(Ultimo().metodo, "PATCH");
  EXPECT_EQ(Ultimo().caminho, "/sicoob/sandbox/cobranca-bancaria/v2/boletos/baixa");
  EXPECT_EQ(Ultimo().corpo, R"([{"numeroContrato":123456,"modalidade":1,"nossoNumero":)" + std::to_string(Enviado(t)) +
                                R"(,"seuNumero":"NF-2"}])");
  ASSERT_FALSE(t.RetornoWeb.ListaRejeicao().empty());
  EXPECT_EQ(t.RetornoWeb.ListaRejeicao().back().Mensagem, "Boleto liquidado ou baixado");

  const std::size_t antes = banco->pedidos().size();
  EXPECT_EQ(teste::Erro([&] { Enviar(TOperacao::tpConsulta); }),
            "Erro: TBoletoW_BancoobOperação CONSULTA_BOLETO não Implementado para este Banco");
  EXPECT_EQ(banco->pedidos().size(), antes);

  boletos.LimparTitulos();
  TTitulo& desconhecido = Titulo("99");
  EXPECT_FALSE(Enviar(TOperacao::tpConsultaDetalhe));
  ASSERT_EQ(desconhecido.RetornoWeb.ListaRejeicao().size(), 1u);
  EXPECT_EQ(desconhecido.RetornoWeb.ListaRejeicao()[0].Mensagem, "Boleto não encontrado");
}

TEST_F(BancoobWSTest, NovoVencimento) {
  TTitulo& t = Titulo();
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  t.OcorrenciaOriginal.Tipo = T::toRemessaAlterarVencimento;
  t.SetVencimento(Date(2025, 3, 20));
  ASSERT_TRUE(Enviar(TOperacao::tpAltera));
  EXPECT_EQ(Ultimo().caminho, "/sicoob/sandbox/cobranca-bancaria/v2/boletos/prorrogacoes/data-vencimento");
  EXPECT_EQ(Ultimo().corpo.rfind("[{", 0), 0u);
  ASSERT_TRUE(Enviar(TOperacao::tpConsultaDetalhe));
  EXPECT_EQ(t.RetornoWeb.DadosRet.TituloRet.Vencimento, Date(2025, 3, 20));
}

TEST(BancoobValorTest, ValorAposCifrao) {
  const std::pair<const char*, double> casos[] = {
      {"Liquidação R$ 1.234,56", 1234.56}, {"R$150.5", 150.5}, {"Sem valor", 0}, {"R$ abc", 0}};
  for (const auto& [texto, valor] : casos) EXPECT_DOUBLE_EQ(ValorAposCifrao(texto), valor) << texto;
}

}  // namespace
