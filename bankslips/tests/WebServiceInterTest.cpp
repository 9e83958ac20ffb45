// Banco Inter's charge API against its loopback stand-in: version 2 for a plain slip and version 3 (with
// its detail right after the registration) for a slip with Pix; the list followed page by page; refusals
// read from "violacoes"; and titles registered, paid and read back as settled.
#include "bankslips/ws/BoletoWInterAPI.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/tests/ServicoFalso.h"
#include "standins/FakeInter.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;

class InterWSTest : public ::testing::Test {
 protected:
  InterWSTest() {
    const std::string pasta = teste::ServidorConfiavel("inter", 8918);
    banco = std::make_unique<qvfakes::FakeInter>(pasta + "/cert.pem", pasta + "/key.pem", "cliente-inter", "segredo-inter");
    const int porta = banco->start();
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoInter);
    teste::BeneficiarioTeste(boletos);
    TCedente& c = boletos.Cedente();
    c.CedenteWS.ClientID = "cliente-inter";
    c.CedenteWS.ClientSecret = "segredo-inter";
    c.CedenteWS.Scope = "boleto-cobranca.read boleto-cobranca.write";
    boletos.Configuracoes().WebService.URLServidor = "https://127.0.0.1:" + std::to_string(porta);
  }

  TTitulo& Titulo(const std::string& seu = "SEU-1") {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("112");
    t.SetNossoNumero("123");
    t.NumeroDocumento = "NF-" + seu;
    t.SeuNumero = seu;
    teste::TituloEnviado(t);
    return t;
  }

  bool Enviar(TOperacao op) {
    boletos.Configuracoes().WebService.Operacao = op;
    return boletos.Enviar();
  }
  qvfakes::FakeInter::Pedido Ultimo() const { return banco->pedidos().back(); }

  TMotorBoleto boletos;
  std::unique_ptr<qvfakes::FakeInter> banco;
};

TEST_F(InterWSTest, V2RegistroComoOBancoRecebeEDetalheLiquidado) {
  TTitulo& t = Titulo();
  t.CodigoMoraJuros = TCodigoJuros::cjIsento;
  t.ValorMoraJuros = 1;
  t.DataDesconto = Date(2025, 3, 1);
  t.TipoDesconto = TTipoDesconto::tdValorFixoAteDataInformada;
  t.ValorDesconto = Currency::FromInt(5);
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  const auto pedidos = banco->pedidos();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].corpo,
            "client_id=cliente-inter&client_secret=segredo-inter&scope=boleto-cobranca.read boleto-cobranca.write"
            "&grant_type=client_credentials");
  EXPECT_EQ(pedidos[1].caminho, "/cobranca/v2/boletos");
  EXPECT_EQ(pedidos[1].authorization, "Bearer inter-1");
  EXPECT_EQ(pedidos[1].corpo,
            R"({"seuNumero":"SEU-1","valorNominal":150.5,"dataVencimento":"2025-03-10","numDiasAgenda":0,)"
            R"("desconto1":{"data":"2025-03-01","codigoDesconto":"VALORFIXODATAINFORMADA","valor":5.0,"taxa":0},)"
            R"("mora":{"codigoMora":"ISENTO","taxa":0,"valor":0},"pagador":{"cpfCnpj":"12345678909","tipoPessoa":"FISICA","nome":"João da Silva",)"
            R"("endereco":"Rua das Flores","numero":"100","complemento":"Ap 12","bairro":"Centro","cep":"01310100",)"
            R"("cidade":"Sao Paulo","uf":"SP","telefone":"0","email":""}})");
  const TBoletoDadosRet& d = t.RetornoWeb.DadosRet;
  EXPECT_EQ(d.IDBoleto.NossoNum, "00000000001");
  EXPECT_EQ(d.TituloRet.SeuNumero, "SEU-1");
  EXPECT_EQ(d.IDBoleto.CodBarras.size(), 44u);

  // The detail by the own number in 11 digits, then settled once paid.
  t.SetNossoNumero("1");
  ASSERT_TRUE(banco->pagar("SEU-1"));
  ASSERT_TRUE(Enviar(TOperacao::tpConsultaDetalhe));
  EXPECT_EQ(Ultimo().caminho, "/cobranca/v2/boletos/00000000001");
  EXPECT_EQ(d.TituloRet.EstadoTituloCobranca, "PAGO");
  EXPECT_EQ(d.TituloRet.ValorPago, Currency::FromDouble(150.50));
  EXPECT_EQ(d.TituloRet.Vencimento, Date(2025, 3, 10));

  EXPECT_FALSE(Enviar(TOperacao::tpBaixa));
  EXPECT_EQ(Ultimo().caminho, "/cobranca/v2/boletos/00000000001/cancelar");
  EXPECT_EQ(Ultimo().corpo, R"({"motivoCancelamento":"PAGODIRETOAOCLIENTE"})");
  ASSERT_EQ(t.RetornoWeb.ListaRejeicao().size(), 1u);
  EXPECT_EQ(t.RetornoWeb.ListaRejeicao()[0].Mensagem, "cobrança já paga ou cancelada de situacao Valor :PAGO");
  EXPECT_EQ(teste::Erro([&] { Enviar(TOperacao::tpAltera); }),
            "Erro: TBoletoW_Inter_APIOperação ALTERA_BOLETO não Implementado para este Banco");
}

// Version 3: the registration answers a request code only, and the detail asked for right after fills the
// slip and its Pix; paid, the detail reads it received.
TEST_F(InterWSTest, V3RegistroSeguidoDoDetalhe) {
  boletos.Cedente().CedenteWS.IndicadorPix = true;
  TTitulo& t = Titulo();
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  const auto pedidos = banco->pedidos();
  ASSERT_EQ(pedidos.size(), 3u);
  EXPECT_EQ(pedidos[1].metodo, "POST");
  EXPECT_EQ(pedidos[1].caminho, "/cobranca/v3/cobrancas");
  EXPECT_EQ(pedidos[2].metodo, "GET");
  EXPECT_EQ(pedidos[2].caminho, "/cobranca/v3/cobrancas/692f003b-63d3-3da3-4108-000000000001");
  EXPECT_EQ(boletos.Configuracoes().WebService.Operacao, TOperacao::tpInclui);
  EXPECT_EQ(t.NossoNumeroCorrespondente, "692f003b-63d3-3da3-4108-000000000001");
  const TBoletoTituloRet& r = t.RetornoWeb.DadosRet.TituloRet;
  EXPECT_EQ(r.NossoNumero, "00000000001");
  EXPECT_EQ(r.EstadoTituloCobranca, "A_RECEBER");
  EXPECT_EQ(r.EMV.rfind("000201", 0), 0u);
  EXPECT_EQ(t.QrCode().emv, r.EMV);

  ASSERT_TRUE(banco->pagar("SEU-1"));
  ASSERT_TRUE(Enviar(TOperacao::tpConsultaDetalhe));
  EXPECT_EQ(r.EstadoTituloCobranca, "RECEBIDO");
  EXPECT_EQ(r.DataBaixa, Date::Hoje());
  EXPECT_EQ(r.ValorPago, Currency::FromDouble(150.50));

  // Without its request code a Pix slip cannot be named.
  t.NossoNumeroCorrespondente.clear();
  bool recusou = false;
  try {
    Enviar(TOperacao::tpBaixa);
  } catch (const std::exception& e) {
    recusou = std::string(e.what()).find("Boleto PIX necessário informar codigoSolicitacao") != std::string::npos;
  }
  EXPECT_TRUE(recusou);
}

// The list: the filter as the query, pages followed by the next index until the last.
TEST_F(InterWSTest, ListaEmPaginas) {
  for (const char* s : {"A", "B", "C"}) Titulo(s);
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  boletos.LimparTitulos();
  banco->tamanhoPagina(2);
  TBoletoWSFiltroConsulta& f = boletos.Configuracoes().WebService.Filtro;
  f.indicadorSituacao = TIndicadorSituacaoBoleto::isbAberto;
  f.dataVencimento.DataInicio = Date(2025, 3, 1);
  f.dataVencimento.DataFinal = Date(2025, 3, 31);
  f.dataRegistro.DataInicio = Date(2025, 2, 1);
  f.dataRegistro.DataFinal = Date(2025, 2, 28);
  ASSERT_TRUE(Enviar(TOperacao::tpConsulta));
  EXPECT_EQ(Ultimo().consulta,
            "itensPorPagina=1000&filtrarDataPor=VENCIMENTO&situacao=EMABERTO,VENCIDO&dataInicial=2025-03-01"
            "&dataFinal=2025-03-31&ordenarPor=DATAVENCIMENTO&filtrarDataPor=EMISSAO&situacao=EMABERTO,VENCIDO"
            "&dataInicial=2025-02-01&dataFinal=2025-02-28&ordenarPor=DATASITUACAO");
  auto& lista = boletos.ListaConsultaRetornoWeb;
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_TRUE(lista[0]->indicadorContinuidade);
  EXPECT_EQ(lista[0]->proximoIndice, 1);
  f.indiceContinuidade = lista[0]->proximoIndice;
  lista.clear();
  ASSERT_TRUE(Enviar(TOperacao::tpConsulta));
  EXPECT_NE(Ultimo().consulta.find("&paginaAtual=1&"), std::string::npos);
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_FALSE(lista[0]->indicadorContinuidade);
  EXPECT_EQ(lista[0]->DadosRet.TituloRet.SeuNumero, "C");
}

TEST_F(InterWSTest, RecusaEmViolacoes) {
  TTitulo& t = Titulo();
  t.SetValorDocumento(Currency::FromInt(1));
  EXPECT_FALSE(Enviar(TOperacao::tpInclui));
  ASSERT_EQ(t.RetornoWeb.ListaRejeicao().size(), 1u);
  EXPECT_EQ(t.RetornoWeb.ListaRejeicao()[0].Versao, "body");
  EXPECT_EQ(t.RetornoWeb.ListaRejeicao()[0].Mensagem.rfind("deve ser maior ou igual a 2.5 de valorNominal Valor :", 0), 0u);
}

}  // namespace
