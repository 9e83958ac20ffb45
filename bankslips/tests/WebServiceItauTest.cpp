// Itaú's charge API against its loopback stand-in: the version that picks it, the registration with and
// without Pix as the bank receives it, the bank's refusals, changes and write-offs, and a title registered,
// paid and read back as settled.
#include "bankslips/ws/BoletoWItauAPI.h"

#include "bankslips/ws/BoletoWItau.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/tests/ServicoFalso.h"
#include "bankslips/ws/BoletoWS.h"
#include "standins/FakeItau.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;
using T = TTipoOcorrencia;

class ItauWSTest : public ::testing::Test {
 protected:
  ItauWSTest() {
    const std::string pasta = teste::ServidorConfiavel("itau", 8916);
    banco = std::make_unique<qvfakes::FakeItau>(pasta + "/cert.pem", pasta + "/key.pem", "cliente-itau", "segredo-itau",
                                                "005700123456");
    const int porta = banco->start();
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobItau);
    teste::BeneficiarioTeste(boletos);
    TCedente& c = boletos.Cedente();
    c.SetAgencia("57");
    c.SetConta("12345");
    c.ContaDigito = "6";
    c.CedenteWS.ClientID = "cliente-itau";
    c.CedenteWS.ClientSecret = "segredo-itau";
    c.PIX.Chave = " chave@pix.com ";
    TWebService& ws = boletos.Configuracoes().WebService;
    ws.VersaoDF = "v2";
    ws.URLServidor = "https://127.0.0.1:" + std::to_string(porta);
  }

  TTitulo& Titulo(const std::string& nn = "1234") {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("109");
    t.SetNossoNumero(nn);
    t.NumeroDocumento = "NF-" + nn;
    teste::TituloEnviado(t);
    t.SetValorDocumento(Currency::FromInt(150));
    return t;
  }

  bool Enviar(TOperacao op) {
    boletos.Configuracoes().WebService.Operacao = op;
    return boletos.Enviar();
  }
  qvfakes::FakeItau::Pedido Ultimo() const { return banco->pedidos().back(); }

  TMotorBoleto boletos;
  std::unique_ptr<qvfakes::FakeItau> banco;
};

TEST_F(ItauWSTest, VersaoEscolheOCliente) {
  const std::pair<const char*, const char*> casos[] = {
      {"v2", "TBoletoW_Itau_API"}, {"V2", "TBoletoW_Itau_API"}, {"V1", "TBoletoW_Itau"}, {"", "TBoletoW_Itau"}};
  Titulo();
  for (const auto& [versao, classe] : casos) {
    boletos.Configuracoes().WebService.VersaoDF = versao;
    TBoletoWS ws(boletos);
    try {
      ws.Enviar();
    } catch (const std::exception&) {
    }
    EXPECT_EQ(ws.BoletoWSClass().ClassName(), classe) << versao;
  }
}

TEST_F(ItauWSTest, RegistroComoOBancoRecebeEAResposta) {
  TTitulo& t = Titulo();
  t.PercentualMulta = 2;  // no date: kind 03 and nothing else
  t.Instrucao1 = "0905";
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  const auto pedidos = banco->pedidos();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].caminho, "/api/jwt");
  EXPECT_EQ(pedidos[0].corpo, "grant_type=client_credentials&client_id=cliente-itau&client_secret=segredo-itau");
  const auto& p = pedidos[1];
  EXPECT_EQ(p.metodo, "POST");
  EXPECT_EQ(p.caminho, "/itau-ep9-gtw-cash-management-ext-v2/v2/boletos");
  EXPECT_EQ(p.authorization, "Bearer itau-1");
  EXPECT_EQ(p.apikey, "cliente-itau");
  EXPECT_EQ(p.correlacao, "cliente-itau");
  EXPECT_EQ(p.corpo,
            R"({"data":{"etapa_processo_boleto":"validacao","codigo_canal_operacao":"API",)"
            R"("beneficiario":{"id_beneficiario":"005700123456"},"dado_boleto":{"descricao_instrumento_cobranca":"boleto",)"
            R"("tipo_boleto":"à vista","codigo_carteira":109,"valor_total_titulo":"00000000000015000","codigo_especie":"01",)"
            R"("valor_abatimento":"00000000000000000","data_emissao":"2025-02-20","indicador_pagamento_parcial":"True",)"
            R"("quantidade_maximo_parcial":0,"desconto_expresso":"False","pagador":{"pessoa":{"nome_pessoa":"João da Silva",)"
            R"("tipo_pessoa":{"codigo_tipo_pessoa":"F","numero_cadastro_pessoa_fisica":"12345678909"}},)"
            R"("endereco":{"nome_logradouro":"Rua das Flores 100","nome_bairro":"Centro","nome_cidade":"Sao Paulo",)"
            R"("sigla_UF":"SP","numero_CEP":"01310100"}},"dados_individuais_boleto":[{"numero_nosso_numero":"00001234",)"
            R"("data_vencimento":"2025-03-10","valor_titulo":"00000000000015000","texto_uso_beneficiario":"0",)"
            R"("texto_seu_numero":"00001234"}],"multa":{"codigo_tipo_multa":"03"},)"
            R"("desconto":[{"codigo_tipo_desconto":"00"}],"recebimento_divergente":{"codigo_tipo_autorizacao":"01",)"
            R"("codigo_tipo_recebimento":"P"},"instrucao_cobranca":[{"codigo_instrucao_cobranca":"09",)"
            R"("quantidade_dias_apos_vencimento":"05"}]}}})");
  const TBoletoDadosRet& d = t.RetornoWeb.DadosRet;
  EXPECT_TRUE(t.RetornoWeb.ListaRejeicao().empty());
  EXPECT_EQ(d.IDBoleto.NossoNum, "00001234");
  EXPECT_EQ(d.IDBoleto.CodBarras, boletos.Banco().MontarCodigoBarras(t));
  EXPECT_EQ(d.TituloRet.ValorDocumento, Currency::FromInt(150));
  EXPECT_EQ(d.TituloRet.Sacado.CNPJCPF, "12345678909");

  // Production (whose paths the stand-in does not serve): "efetivacao" in what was sent.
  boletos.LimparTitulos();
  TTitulo& producao = Titulo("5678");
  boletos.Configuracoes().WebService.Ambiente = dfeConversao::taProducao;
  EXPECT_FALSE(Enviar(TOperacao::tpInclui));
  EXPECT_NE(producao.RetornoWeb.JSONEnvio.find(R"("etapa_processo_boleto":"efetivacao")"), std::string::npos);

  // The same number again in the sandbox: "codigo", "mensagem" and one rejection per field.
  boletos.Configuracoes().WebService.Ambiente = dfeConversao::taHomologacao;
  boletos.LimparTitulos();
  TTitulo& outra = Titulo();
  EXPECT_FALSE(Enviar(TOperacao::tpInclui));
  EXPECT_EQ(outra.RetornoWeb.CodRetorno, "400");
  EXPECT_EQ(outra.RetornoWeb.MsgRetorno, "Campos inválidos");
  ASSERT_EQ(outra.RetornoWeb.ListaRejeicao().size(), 1u);
  EXPECT_EQ(outra.RetornoWeb.ListaRejeicao()[0].Mensagem, "Nosso número já utilizado");
  EXPECT_EQ(outra.RetornoWeb.ListaRejeicao()[0].Valor, "00001234");
}

// With Pix: the Pix base, only the correlation header beside the bearer, "simulacao" in the sandbox, and the
// QR code read back.
TEST_F(ItauWSTest, PixSoComCorrelacao) {
  boletos.Cedente().CedenteWS.IndicadorPix = true;
  TTitulo& t = Titulo();
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  const auto p = Ultimo();
  EXPECT_EQ(p.caminho, "/itau-ep9-gtw-pix-recebimentos-conciliacoes-v2-ext/v2/boletos_pix");
  EXPECT_FALSE(p.temApikey);
  EXPECT_EQ(p.correlacao, "cliente-itau");
  EXPECT_EQ(p.corpo.rfind(R"({"etapa_processo_boleto":"simulacao","beneficiario":)", 0), 0u) << p.corpo;
  EXPECT_NE(p.corpo.find(R"("dados_qrcode":{"chave":"chave@pix.com"}})"), std::string::npos);
  EXPECT_EQ(t.RetornoWeb.DadosRet.TituloRet.TxId, "ITAU10900001234");
  EXPECT_EQ(t.RetornoWeb.DadosRet.TituloRet.EMV.rfind("000201", 0), 0u);
  EXPECT_EQ(t.QrCode().emv, t.RetornoWeb.DadosRet.TituloRet.EMV);
}

// Registered, paid, and the detail read as settled; a write-off of the settled slip refused by the bank; the
// write-off takes the filter's wallet; a list without a title refused until the filter names a wallet.
TEST_F(ItauWSTest, RegistradoPagoEDetalheLiquidado) {
  TTitulo& t = Titulo();
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  ASSERT_TRUE(banco->pagar("00001234"));
  ASSERT_TRUE(Enviar(TOperacao::tpConsultaDetalhe));
  EXPECT_EQ(Ultimo().consulta, "id_beneficiario=005700123456&codigo_carteira=109&nosso_numero=00001234");
  const TBoletoTituloRet& r = t.RetornoWeb.DadosRet.TituloRet;
  EXPECT_EQ(r.EstadoTituloCobranca, "BAIXA POR TER SIDO LIQUIDADO");
  EXPECT_EQ(r.CodigoEstadoTituloCobranca, "06");
  EXPECT_EQ(r.ValorPago, Currency::FromInt(150));
  EXPECT_EQ(r.DataBaixa, Date::Hoje());
  EXPECT_EQ(r.Vencimento, Date(2025, 3, 10));

  boletos.Configuracoes().WebService.Filtro.carteira = 109;
  EXPECT_FALSE(Enviar(TOperacao::tpBaixa));
  EXPECT_EQ(Ultimo().metodo, "PATCH");
  EXPECT_EQ(Ultimo().caminho, "/itau-ep9-gtw-cash-management-ext-v2/v2/boletos/00570012345610900001234/baixa");
  EXPECT_EQ(Ultimo().corpo, "{}");

  boletos.LimparTitulos();
  boletos.Configuracoes().WebService.Filtro.carteira = 0;
  const std::size_t antes = banco->pedidos().size();
  const std::string erro = teste::Erro([&] { Enviar(TOperacao::tpConsulta); });
  EXPECT_NE(erro.find("TBoletoW_Itau_API Obrigatório informar a carteira do filtro"), std::string::npos) << erro;
  EXPECT_LE(banco->pedidos().size(), antes + 1);  // at most the token
  boletos.Configuracoes().WebService.Filtro.carteira = 109;
  ASSERT_TRUE(Enviar(TOperacao::tpConsulta));
  ASSERT_EQ(boletos.ListaConsultaRetornoWeb.size(), 1u);
  EXPECT_EQ(boletos.ListaConsultaRetornoWeb[0]->DadosRet.TituloRet.CodigoEstadoTituloCobranca, "06");
}

// A change of the due date, and the changes refused before sending.
TEST_F(ItauWSTest, AlteracoesERecusas) {
  TTitulo& t = Titulo();
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  t.OcorrenciaOriginal.Tipo = T::toRemessaAlterarVencimento;
  t.SetVencimento(Date(2025, 3, 20));
  ASSERT_TRUE(Enviar(TOperacao::tpAltera));
  EXPECT_EQ(Ultimo().caminho, "/itau-ep9-gtw-cash-management-ext-v2/v2/boletos/00570012345610900001234/data_vencimento");
  EXPECT_EQ(Ultimo().corpo, R"({"data_vencimento":"2025-03-20"})");
  const std::size_t antes = banco->pedidos().size();
  t.OcorrenciaOriginal.Tipo = T::toRemessaProtestar;
  EXPECT_EQ(teste::Erro([&] { Enviar(TOperacao::tpAltera); }), "Erro: DiasDeProtesto obrigatório !");
  t.OcorrenciaOriginal.Tipo = T::toRemessaAlterarDesconto;
  EXPECT_EQ(teste::Erro([&] { Enviar(TOperacao::tpAltera); }), "Erro: Valor do desconto é obrigatório\r\n");
  EXPECT_EQ(teste::Erro([&] { Enviar(TOperacao::tpPIXCriar); }),
            "Erro: TBoletoW_Itau_APIOperação PIX_CRIAR não Implementado para este Banco");
  EXPECT_EQ(banco->pedidos().size(), antes);
}

// The older gateway (any version but v2): one slip as the bank receives it, with "access_token", the key
// and the identifier lines; the answer read into both the slip's identification and its title; a refusal's
// details as rejections; no list.
TEST_F(ItauWSTest, GatewayAntigoComoOBancoRecebe) {
  boletos.Configuracoes().WebService.VersaoDF = "V1";
  TCedente& c = boletos.Cedente();
  c.CedenteWS.KeyUser = "chave-itau";
  c.CedenteWS.Scope = "readonly";
  TTitulo& t = Titulo();
  t.CodigoMoraJuros = TCodigoJuros::cjIsento;
  t.Instrucao1 = " 0905 ";
  t.Instrucao2 = "09";
  t.PercentualMulta = 2.5;
  t.DataMulta = Date(2025, 3, 11);
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  const auto pedidos = banco->pedidos();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].caminho, "/identity/connect/token");
  EXPECT_EQ(pedidos[0].corpo, "grant_type=client_credentials&scope=readonly");
  const auto& p = pedidos[1];
  EXPECT_EQ(p.caminho, "/router-gateway-app/public/codigo_barras/registro");
  EXPECT_EQ(p.corpo,
            R"({"tipo_ambiente":1,"tipo_registro":1,"tipo_cobranca":1,"tipo_produto":"00006","subproduto":"00008",)"
            R"("beneficiario":{"cpf_cnpj_beneficiario":"11222333000181","agencia_beneficiario":"0057",)"
            R"("conta_beneficiario":"0012345","digito_verificador_conta_beneficiario":"6"},)"
            R"("identificador_titulo_empresa":"NF-1234","uso_banco":"","titulo_aceite":"S","pagador":{)"
            R"("cpf_cnpj_pagador":"12345678909","nome_pagador":"João da Silva","logradouro_pagador":"Rua das Flores 100",)"
            R"("bairro_pagador":"Centro","cidade_pagador":"Sao Paulo","uf_pagador":"SP","cep_pagador":"01310100"},)"
            R"("tipo_carteira_titulo":109,"moeda":{"codigo_moeda_cnab":"09"},"nosso_numero":"00001234",)"
            R"("digito_verificador_nosso_numero":")" + boletos.Banco().CalcularDigitoVerificador(t) +
            R"(","data_vencimento":"2025-03-10","valor_cobrado":"00000000000015000","seu_numero":"","especie":"01",)"
            R"("data_emissao":"2025-02-20","tipo_pagamento":3,"indicador_pagamento_parcial":true,)"
            R"("quantidade_pagamento_parcial":0,"instrucao_cobranca_1":"09","quantidade_dias_1":"05",)"
            R"("instrucao_cobranca_2":"09","juros":{"tipo_juros":5},"multa":{"tipo_multa":2,"data_multa":"2025-03-11",)"
            R"("percentual_multa":"000000250000"},"grupo_desconto":[{"tipo_desconto":0}],)"
            R"("recebimento_divergente":{"tipo_autorizacao_recebimento":"1"}})");
  EXPECT_EQ(t.CodigoMora(), "5");
  const TBoletoDadosRet& d = t.RetornoWeb.DadosRet;
  EXPECT_EQ(d.IDBoleto.CodBarras, boletos.Banco().MontarCodigoBarras(t));
  EXPECT_EQ(d.TituloRet.CodBarras, d.IDBoleto.CodBarras);
  EXPECT_EQ(d.TituloRet.NossoNumero, "00001234");
  EXPECT_EQ(d.TituloRet.ValorDocumento, Currency::FromInt(150));
  EXPECT_EQ(d.TituloRet.Vencimento, Date(2025, 3, 10));

  EXPECT_FALSE(Enviar(TOperacao::tpInclui));
  EXPECT_EQ(t.RetornoWeb.CodRetorno, "400");
  EXPECT_EQ(t.RetornoWeb.OriRetorno, "Erro de validação");
  ASSERT_EQ(t.RetornoWeb.ListaRejeicao().size(), 1u);
  EXPECT_EQ(t.RetornoWeb.ListaRejeicao()[0].Campo, "nosso_numero");
  EXPECT_EQ(t.RetornoWeb.ListaRejeicao()[0].Mensagem, "Nosso número já registrado");

  EXPECT_EQ(teste::Erro([&] { Enviar(TOperacao::tpBaixa); }),
            "Erro: TBoletoW_ItauOperação BAIXA_BOLETO não Implementado para este Banco");
}

TEST(ItauRetornoTest, ErrosELista) {
  TMotorBoleto boletos;
  boletos.Banco().SetTipoCobranca(TTipoCobranca::cobItau);
  boletos.Configuracoes().WebService.Operacao = TOperacao::tpInclui;
  TTitulo& t = boletos.CriarTituloNaLista();
  TRetornoEnvio_Itau_API r(boletos);
  r.HTTPResultCode = 400;
  r.FRetWS = R"({"codigo_erro":"1","mensagem_erro":"Falha geral"})";
  EXPECT_TRUE(r.RetornoEnvio(0));
  ASSERT_EQ(t.RetornoWeb.ListaRejeicao().size(), 1u);
  EXPECT_EQ(t.RetornoWeb.ListaRejeicao()[0].Codigo, "1");

  boletos.LimparTitulos();
  boletos.Configuracoes().WebService.Operacao = TOperacao::tpConsulta;
  r.HTTPResultCode = 503;
  r.FRetWS = "";
  EXPECT_TRUE(r.RetornoEnvio(0));
  ASSERT_EQ(boletos.ListaConsultaRetornoWeb.back()->ListaRejeicao().size(), 1u);
  EXPECT_EQ(boletos.ListaConsultaRetornoWeb.back()->ListaRejeicao()[0].Versao, "ERRO INTERNO ITAU");
  r.HTTPResultCode = 200;
  r.FRetWS = R"({"data":[]})";
  EXPECT_TRUE(r.RetornoEnvio(0));
  EXPECT_EQ(boletos.ListaConsultaRetornoWeb.back()->ListaRejeicao()[0].Mensagem, "Lista de retorno vazia!");
}

}  // namespace
