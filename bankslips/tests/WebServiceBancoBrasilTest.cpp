// Banco do Brasil's charging API and its older SOAP registration against the loopback stand-in: the requests as the bank receives them
// (method, path, query, bearer, JSON members in order), the answers and refusals mapped back, the list in
// pages, the slip's Pix, and a title registered, paid and read back as settled.
#include "bankslips/ws/BoletoWBancoBrasilAPI.h"
#include "bankslips/ws/BoletoWBancoBrasil.h"
#include "bankslips/ws/BoletoWS.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/tests/ServicoFalso.h"
#include "standins/FakeBancoBrasil.h"

#include <gtest/gtest.h>

#include <functional>


namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;
using T = TTipoOcorrencia;

// "000", the agreement 1234567 and the title number 12345 in ten digits: the twenty-digit number
// under which the bank knows the default title.
const std::string kNumero = "00012345670000012345";

class BancoBrasilWSTest : public ::testing::Test {
 protected:
  BancoBrasilWSTest() {
    const std::string pasta = teste::ServidorConfiavel("bb", 8911);
    banco = std::make_unique<qvfakes::FakeBancoBrasil>(pasta + "/cert.pem", pasta + "/key.pem", "", "cliente-bb",
                                                       "segredo-bb", "chave-app", "1234567");
    // The server has to be running before the address is built, because start() is what tells the
    // port.
    const int porta = banco->start();
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoDoBrasilAPI);
    teste::BeneficiarioTeste(boletos);
    TCedente& c = boletos.Cedente();
    c.Convenio = "1234567";
    c.Modalidade = "35";
    c.CedenteWS.ClientID = "cliente-bb";
    c.CedenteWS.ClientSecret = "segredo-bb";
    c.CedenteWS.Scope = "cobrancas.boletos-requisicao";
    c.CedenteWS.KeyUser = "chave-app";
    boletos.Configuracoes().WebService.URLServidor = "https://127.0.0.1:" + std::to_string(porta);
  }

  // The defaults are tied to the expected values: "12345" is the number inside kNumero, and the
  // lower-case "nf-42" shows up as "NF-42" in the request body.
  TTitulo& Titulo(const std::string& nn = "12345", const std::string& doc = "nf-42") {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("17");
    t.SetNossoNumero(nn);
    t.NumeroDocumento = doc;
    teste::TituloEnviado(t);
    return t;
  }

  // The operation is engine-wide configuration and not an argument of the send, so it has to be
  // set before each call. The result is the engine's own verdict; a refusal made before sending
  // arrives as an exception, which tests catch with teste::Erro.
  bool Enviar(TOperacao op) {
    boletos.Configuracoes().WebService.Operacao = op;
    return boletos.Enviar();
  }
  // Returns a copy of the latest request. At least one must have been received, as back() on an
  // empty list is undefined.
  qvfakes::FakeBancoBrasil::Pedido Ultimo() const { return banco->pedidos().back(); }
  const TBoletoListaRejeicao& Rejeicoes(const TTitulo& t) const { return t.RetornoWeb.ListaRejeicao(); }

  TMotorBoleto boletos;
  std::unique_ptr<qvfakes::FakeBancoBrasil> banco;
};

TEST_F(BancoBrasilWSTest, RegistroComoOBancoRecebeEAResposta) {
  TTitulo& t = Titulo();
  // The API takes days and not a date: 20 March less the due date of 10 March gives
  // quantidadeDiasProtesto 10.
  t.SetDataProtesto(Date(2025, 3, 20));
  t.TipoDesconto = TTipoDesconto::tdValorAntecipacaoDiaCorrido;
  t.DataDesconto = Date(2025, 3, 1);
  // This amount does not reach the body: a discount per day of anticipation goes out as type 3
  // with its date alone. The second discount is a percentage, type 2, and does send its 2.0.
  t.ValorDesconto = Currency::FromInt(1);
  t.TipoDesconto2 = TTipoDesconto::tdPercentualAteDataInformada;
  t.DataDesconto2 = Date(2025, 3, 5);
  t.ValorDesconto2 = Currency::FromInt(2);
  t.CodigoMoraJuros = TCodigoJuros::cjTaxaMensal;
  t.ValorMoraJuros = 1.5;
  t.DataMulta = Date(2025, 3, 11);
  t.PercentualMulta = 2;
  // The two lines are joined with no separator, upper-cased, and lose the characters º and ç while
  // accented vowels stay, which gives "REFERENTE À NOTAN 42 Á".
  t.Mensagem = {"Referente à nota", "nº 42 çá"};
  t.Instrucao1 = "nao receber";
  // Instrucao2 is left empty on purpose: its place is still joined in, hence the two spaces in
  // "NAO RECEBER  APOS VENCIMENTO".
  t.Instrucao3 = "apos vencimento";
  t.Sacado.SacadoAvalista.CNPJCPF = "11.222.333/0001-81";
  t.Sacado.SacadoAvalista.NomeAvalista = "Avalista SA";
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));

  const auto pedidos = banco->pedidos();
  // A single send makes two requests: the token first, then the registration that carries it as
  // bearer.
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].caminho, "/oauth/token");  // homologation: the grant in the body
  EXPECT_EQ(pedidos[0].corpo, "grant_type=client_credentials&scope=cobrancas.boletos-requisicao");
  const auto& p = pedidos[1];
  EXPECT_EQ(p.metodo, "POST");
  EXPECT_EQ(p.caminho, "/cobrancas/v2/boletos");
  EXPECT_EQ(p.consulta, "gw-dev-app-key=chave-app");
  EXPECT_EQ(p.authorization, "Bearer bb-1");
  EXPECT_EQ(p.contentType, "application/json");
  // The whole text is compared, so the order of members and the number formats count too.
  // Registration numbers and postal code are JSON numbers: punctuation is stripped and a leading
  // zero disappears, 01310-100 becoming 1310100. Amounts keep at least one decimal, as in 150.5
  // and 0.0.
  EXPECT_EQ(p.corpo,
            R"({"numeroConvenio":1234567,"numeroCarteira":17,"numeroVariacaoCarteira":35,"codigoModalidade":1,)"
            R"("dataEmissao":"20.02.2025","dataVencimento":"10.03.2025","valorOriginal":150.5,"valorAbatimento":0.0,)"
            R"("quantidadeDiasProtesto":10,"codigoAceite":"N","codigoTipoTitulo":2,"descricaoTipoTitulo":"DM",)"
            R"("indicadorPermissaoRecebimentoParcial":"S","numeroTituloBeneficiario":"NF-42",)"
            R"("campoUtilizacaoBeneficiario":"REFERENTE À NOTAN 42 Á",)"
            R"("numeroTituloCliente":"00012345670000012345","mensagemBloquetoOcorrencia":"NAO RECEBER  APOS VENCIMENTO",)"
            R"("desconto":{"tipo":3,"dataExpiracao":"01.03.2025"},)"
            R"("segundoDesconto":{"tipo":2,"dataExpiracao":"05.03.2025","porcentagem":2.0},)"
            R"("jurosMora":{"tipo":2,"porcentagem":1.5},"multa":{"tipo":2,"data":"11.03.2025","porcentagem":2.0},)"
            R"("pagador":{"tipoInscricao":1,"numeroInscricao":12345678909,"nome":"João da Silva",)"
            R"("endereco":"Rua das Flores 100","cep":1310100,"cidade":"Sao Paulo","bairro":"Centro","uf":"SP"},)"
            R"("beneficiarioFinal":{"tipoInscricao":2,"numeroInscricao":11222333000181,"nome":"Avalista SA"},)"
            R"("indicadorPix":"N"})");
  EXPECT_EQ(t.CodigoMora(), "2");  // set from the interest kind

  const TBoletoDadosRet& d = t.RetornoWeb.DadosRet;
  EXPECT_TRUE(Rejeicoes(t).empty());
  EXPECT_EQ(d.IDBoleto.NossoNum, kNumero);
  // The bank's barcode must equal the one computed locally from the same title; a difference would
  // mean that the two sides disagree on amount, due date or number.
  EXPECT_EQ(d.IDBoleto.CodBarras, boletos.Banco().MontarCodigoBarras(t));
  EXPECT_EQ(d.TituloRet.LinhaDig, d.IDBoleto.LinhaDig);
  EXPECT_EQ(d.TituloRet.NossoNumeroCorrespondente, "12345");
  EXPECT_EQ(d.TituloRet.Modalidade, 35);
  EXPECT_EQ(d.TituloRet.Contrato, "9876543");
  EXPECT_EQ(d.TituloRet.EMV, "");

  // Again: the bank refuses the number in its "erros" items, and the members are not read.
  boletos.LimparTitulos();
  TTitulo& outra = Titulo();
  EXPECT_FALSE(Enviar(TOperacao::tpInclui));
  ASSERT_EQ(Rejeicoes(outra).size(), 1u);
  EXPECT_EQ(Rejeicoes(outra)[0].Codigo, "4874915");
  EXPECT_EQ(Rejeicoes(outra)[0].Mensagem, "Nosso Número já incluído anteriormente.");
  EXPECT_EQ(Rejeicoes(outra)[0].Ocorrencia, "CA4874915");
  EXPECT_EQ(outra.RetornoWeb.DadosRet.IDBoleto.NossoNum, "");
}

// Refused before anything is sent: an operation the API lacks, a payer whose alphanumeric CNPJ the bank's
// number field cannot hold, a list without a situation.
TEST_F(BancoBrasilWSTest, RecusasAntesDeEnviar) {
  TTitulo& t = Titulo();
  // The class name runs straight into the message because that is how the text is composed; the
  // comparison is exact, so a space added there would fail the test.
  EXPECT_EQ(teste::Erro([&] { Enviar(TOperacao::tpCancelar); }),
            "Erro: TBoletoW_BancoBrasil_APIOperação CANCELAR_BOLETO não Implementado para este Banco");
  EXPECT_EQ(teste::Erro([&] { Enviar(TOperacao::tpTicket); }),
            "Erro: TBoletoW_BancoBrasil_APIOperação GERA_TICKET não Implementado para este Banco");
  t.Sacado.Pessoa = TPessoaBoleto::pJuridica;
  t.Sacado.CNPJCPF = "12.ABC.345/01DE-35";
  const std::string erro = teste::Erro([&] { Enviar(TOperacao::tpInclui); });
  // Only the start of the message is searched for: it must name the field and the title, so that
  // the user can find which payer to correct.
  EXPECT_NE(erro.find("TBoletoW_BancoBrasil_API: o campo numeroInscricao do pagador do título nf-42"),
            std::string::npos)
      << erro;
  // Emptying the list shows that the query does not need a title; what stops it is the missing
  // situation in the filter.
  boletos.LimparTitulos();
  EXPECT_EQ(teste::Erro([&] { Enviar(TOperacao::tpConsulta); }),
            "Erro: TBoletoW_BancoBrasil_API Obrigatório informar o indicadorSituacao diferente de isbNenhum. ");
  // Not even a token was asked for, so all the refusals above came before the first request.
  EXPECT_TRUE(banco->pedidos().empty());
}

// An agreement of eight digits: the client's number is "000", the agreement in seven digits and the ten of the
// title, and seven cannot hold it; its first seven would number the title under another agreement. Refused before
// anything is sent, naming it.
TEST_F(BancoBrasilWSTest, ConvenioDeOitoDigitos) {
  boletos.Cedente().Convenio = "12345678";
  Titulo();
  EXPECT_EQ(teste::Erro([&] { Enviar(TOperacao::tpInclui); }),
            "Erro: Convênio não cabe em 7 dígitos no título nf-42: 12345678");
  EXPECT_TRUE(banco->pedidos().empty());
}

// Registered, paid at the counter and read back settled; written off and read back with the reason; the
// settled one cannot be written off.
TEST_F(BancoBrasilWSTest, RegistradoPagoEDetalheLiquidado) {
  TTitulo& t = Titulo();
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  ASSERT_TRUE(banco->pagar(kNumero, 150.50));
  ASSERT_TRUE(Enviar(TOperacao::tpConsultaDetalhe));
  EXPECT_EQ(Ultimo().metodo, "GET");
  EXPECT_EQ(Ultimo().caminho, "/cobrancas/v2/boletos/" + kNumero);
  EXPECT_EQ(Ultimo().consulta, "gw-dev-app-key=chave-app&numeroConvenio=1234567");
  // A reference into the title, not a copy: it shows whatever the latest answer wrote.
  const TBoletoTituloRet& r = t.RetornoWeb.DadosRet.TituloRet;
  EXPECT_EQ(r.CodigoEstadoTituloCobranca, "6");
  EXPECT_EQ(r.EstadoTituloCobranca, "LIQUIDADO");
  EXPECT_EQ(r.ValorPago, Currency::FromDouble(150.50));
  EXPECT_EQ(r.Vencimento, Date(2025, 3, 10));
  EXPECT_EQ(r.DataDocumento, Date(2025, 2, 20));
  EXPECT_EQ(r.NumeroDocumento, "NF-42");
  EXPECT_EQ(r.Modalidade, 35);  // a text read as a number
  EXPECT_EQ(r.DataRegistro, Date::Hoje());
  EXPECT_EQ(t.RetornoWeb.DadosRet.IDBoleto.CodBarras, boletos.Banco().MontarCodigoBarras(t));

  // The slip is already settled at the bank, so the write-off is refused. back() picks the newest
  // rejection of the title.
  EXPECT_FALSE(Enviar(TOperacao::tpBaixa));
  EXPECT_EQ(Rejeicoes(t).back().Mensagem, "Título já liquidado ou baixado.");

  boletos.LimparTitulos();
  TTitulo& outra = Titulo("777", "nf-43");
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  ASSERT_TRUE(Enviar(TOperacao::tpBaixa));
  EXPECT_EQ(Ultimo().caminho, "/cobrancas/v2/boletos/00012345670000000777/baixar");
  EXPECT_EQ(Ultimo().corpo, R"({"numeroConvenio":1234567})");
  // The write-off answer already carries the date; the reason text comes only with the detail
  // query below.
  EXPECT_EQ(outra.RetornoWeb.DadosRet.TituloRet.DataBaixa, Date::Hoje());
  ASSERT_TRUE(Enviar(TOperacao::tpConsultaDetalhe));
  EXPECT_EQ(outra.RetornoWeb.DadosRet.TituloRet.EstadoTituloCobranca, "BAIXADO POR SOLICITAÇÃO");
}

// A change by occurrence: a new due date as the bank takes it; a second discount alone.
TEST_F(BancoBrasilWSTest, AlteracaoPorOcorrencia) {
  TTitulo& t = Titulo();
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  // The occurrence decides which members the change carries. The title still holds all its other
  // data, yet only the new due date is sent.
  t.OcorrenciaOriginal.Tipo = T::toRemessaAlterarVencimento;
  t.SetVencimento(Date(2025, 3, 20));
  ASSERT_TRUE(Enviar(TOperacao::tpAltera));
  EXPECT_EQ(Ultimo().metodo, "PATCH");
  EXPECT_EQ(Ultimo().caminho, "/cobrancas/v2/boletos/" + kNumero);
  EXPECT_EQ(Ultimo().corpo,
            R"({"numeroConvenio":1234567,"indicadorNovaDataVencimento":"S","alteracaoData":{"novaDataVencimento":"20.03.2025"}})");
  EXPECT_EQ(t.RetornoWeb.DadosRet.Comprovante.Data.GetDate(), Date::Hoje());
  ASSERT_TRUE(Enviar(TOperacao::tpConsultaDetalhe));
  EXPECT_EQ(t.RetornoWeb.DadosRet.TituloRet.Vencimento, Date(2025, 3, 20));
  // The due date is part of the barcode, so after the change both sides must arrive at a new one:
  // the factor for 10 March is 1016, for 20 March 1026.
  EXPECT_EQ(t.RetornoWeb.DadosRet.IDBoleto.CodBarras, boletos.Banco().MontarCodigoBarras(t));

  t.OcorrenciaOriginal.Tipo = T::toRemessaAlterarDesconto;
  // Only the second discount is filled in. The body must then hold no member for the first one,
  // instead of sending it as zero.
  t.TipoDesconto2 = TTipoDesconto::tdValorFixoAteDataInformada;
  t.ValorDesconto2 = Currency::FromInt(3);
  t.DataDesconto2 = Date(2025, 3, 8);
  ASSERT_TRUE(Enviar(TOperacao::tpAltera));
  EXPECT_EQ(Ultimo().corpo,
            R"({"numeroConvenio":1234567,"indicadorAlterarDesconto":"S","alteracaoDesconto":{"tipoSegundoDesconto":1,)"
            R"("novoValorSegundoDesconto":3.0,"novaDataLimiteSegundoDesconto":"08.03.2025"}})");
}

// The list: the filter as the query, the payer's CPF split 9 + 2, pages followed by the next index.
TEST_F(BancoBrasilWSTest, ListaEmPaginas) {
  // One send registers the whole list, here three titles; with pages of two records that makes a
  // full page and a last one with a single record.
  for (const char* nn : {"1", "2", "3"}) Titulo(nn, std::string("d") + nn);
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  boletos.LimparTitulos();
  banco->tamanhoPagina(2);
  // A reference to the engine's own filter, so the index set later for the second page is seen by
  // the next send without copying anything back.
  TBoletoWSFiltroConsulta& f = boletos.Configuracoes().WebService.Filtro;
  f.indicadorSituacao = TIndicadorSituacaoBoleto::isbCancelado;  // goes as "A"
  f.cnpjCpfPagador = "123.456.789-09";
  f.dataVencimento.DataInicio = Date(2025, 3, 1);
  f.dataVencimento.DataFinal = Date(2025, 3, 31);
  ASSERT_TRUE(Enviar(TOperacao::tpConsulta));
  // The agency and the account padded to twelve digits come from the beneficiary, not from the
  // filter.
  EXPECT_EQ(Ultimo().consulta,
            "gw-dev-app-key=chave-app&indicadorSituacao=A&agenciaBeneficiario=1234&contaBeneficiario=000000012345&"
            "cpfPagador=123456789&digitoCPFPagador=09&dataInicioVencimento=01.03.2025&dataFimVencimento=31.03.2025");
  auto& lista = boletos.ListaConsultaRetornoWeb;
  ASSERT_EQ(lista.size(), 2u);
  // The continuation is a property of the page but is copied to each of its records, so a caller
  // can read it from whichever one it holds.
  for (const auto& r : lista) {
    EXPECT_TRUE(r->indicadorContinuidade);
    EXPECT_EQ(r->proximoIndice, 2);
  }
  EXPECT_EQ(lista[1]->DadosRet.TituloRet.NossoNumero, "00012345670000000002");
  EXPECT_EQ(lista[1]->DadosRet.TituloRet.NossoNumeroCorrespondente, "2");
  EXPECT_EQ(lista[0]->DadosRet.TituloRet.ValorDocumento, Currency::FromDouble(150.50));
  // The caller drives the paging: the index from the previous answer goes into the filter, and the
  // same query is sent again.
  f.indiceContinuidade = lista[0]->proximoIndice;
  // The first page is removed so that the count below can only be that of the second: three slips
  // less two leaves one.
  lista.clear();
  ASSERT_TRUE(Enviar(TOperacao::tpConsulta));
  EXPECT_NE(Ultimo().consulta.find("&indice=2"), std::string::npos);
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_FALSE(lista[0]->indicadorContinuidade);
  EXPECT_EQ(lista[0]->DadosRet.TituloRet.Carteira, "17");
}

// The slip's Pix: created, queried, cancelled.
TEST_F(BancoBrasilWSTest, PixCriarConsultarCancelar) {
  TTitulo& t = Titulo();
  // The Pix belongs to a registered slip, so the registration must come first.
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  ASSERT_TRUE(Enviar(TOperacao::tpPIXCriar));
  EXPECT_EQ(Ultimo().caminho, "/cobrancas/v2/boletos/" + kNumero + "/gerar-pix");
  EXPECT_EQ(Ultimo().corpo, R"({"numeroConvenio":1234567})");
  const TBoletoTituloRet& r = t.RetornoWeb.DadosRet.TituloRet;
  EXPECT_EQ(r.TxId, "BOLETO" + kNumero);
  // rfind with position 0 is a prefix test: it looks at the start of the text and nowhere else.
  EXPECT_EQ(r.EMV.rfind("000201", 0), 0u);
  // Copied because r refers to the live title: after the query, r.EMV holds the new answer, and
  // comparing it with itself would prove nothing.
  const std::string emv = r.EMV;
  ASSERT_TRUE(Enviar(TOperacao::tpPIXConsultar));
  EXPECT_EQ(Ultimo().metodo, "GET");
  EXPECT_EQ(Ultimo().consulta, "gw-dev-app-key=chave-app&numeroConvenio=1234567");
  EXPECT_EQ(r.EMV, emv);
  EXPECT_EQ(r.NossoNumero, kNumero);
  ASSERT_TRUE(Enviar(TOperacao::tpPIXCancelar));
  EXPECT_EQ(Ultimo().caminho, "/cobrancas/v2/boletos/" + kNumero + "/cancelar-pix");
  EXPECT_EQ(r.EMV, "");
}

// Empty answers: 404 and 503 have the bank's texts; any other failing status is one "HTTP_Code=" rejection
// and a failure; a refusal with "error" reads statusCode, error and message.
TEST_F(BancoBrasilWSTest, RespostasVaziasEErro) {
  TTitulo& t = Titulo();
  struct Caso {
    int status;
    std::string codigo, mensagem, versao;
    bool ok;
  };
  const Caso casos[] = {
      {404, "404", "NÃO ENCONTRADO. O servidor não conseguiu encontrar o recurso solicitado.", "", false},
      {503, "503",
       "SERVIÇO INDISPONÍVEL. O servidor está impossibilitado de lidar com a requisição no momento. Tente mais tarde.",
       "ERRO INTERNO BB", false},
      {500, "", "HTTP_Code=500", "", false},
  };
  for (const Caso& c : casos) {
    // The previous answer is cleared in each round; otherwise its rejection could still be in the
    // list when exactly one is expected.
    t.RetornoWeb = {};
    banco->falharProxima(c.status, "");
    EXPECT_EQ(Enviar(TOperacao::tpConsultaDetalhe), c.ok) << c.status;
    ASSERT_EQ(Rejeicoes(t).size(), 1u) << c.status;
    EXPECT_EQ(Rejeicoes(t)[0].Codigo, c.codigo);
    EXPECT_EQ(Rejeicoes(t)[0].Mensagem, c.mensagem);
    EXPECT_EQ(Rejeicoes(t)[0].Versao, c.versao);
  }
  t.RetornoWeb = {};
  boletos.Cedente().CedenteWS.KeyUser = "outra";
  EXPECT_FALSE(Enviar(TOperacao::tpConsultaDetalhe));
  ASSERT_EQ(Rejeicoes(t).size(), 1u);
  EXPECT_EQ(Rejeicoes(t)[0].Codigo, "401");
  EXPECT_EQ(Rejeicoes(t)[0].Versao, "Unauthorized");
  EXPECT_EQ(Rejeicoes(t)[0].Mensagem, "gw-dev-app-key inválida");
}

TEST(BancoBrasilRetornoTest, NossoNumeroCorrespondenteEDatas) {
  // From the twenty digits only the last ten are kept, without their leading zeros. Ten zeros
  // still leave one "0", and a text of seventeen digits, not the expected length, gives an empty
  // result.
  EXPECT_EQ(TRetornoEnvio_BancoBrasil_API::TrataNossoNumero("00012345670000012345"), "12345");
  EXPECT_EQ(TRetornoEnvio_BancoBrasil_API::TrataNossoNumero("00012345670000000000"), "0");
  EXPECT_EQ(TRetornoEnvio_BancoBrasil_API::TrataNossoNumero("12345670000012345"), "");
  TMotorBoleto boletos;
  boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoDoBrasilAPI);
  boletos.Configuracoes().WebService.Operacao = TOperacao::tpConsultaDetalhe;
  TTitulo& t = boletos.CriarTituloNaLista();
  // The answer reader is used on its own: status and body are set by hand where a send would have
  // filled them, and RetornoEnvio(0) applies them to the first title of the list.
  TRetornoEnvio_BancoBrasil_API r(boletos);
  r.HTTPResultCode = 200;
  r.FRetWS = R"({"dataVencimentoTituloCobranca":"10.13.2025","dataEmissaoTituloCobranca":"20.02.2025",)"
             R"("codigoEstadoTituloCobranca":6,"codigoTipoBaixaTitulo":99})";
  EXPECT_TRUE(r.RetornoEnvio(0));
  EXPECT_EQ(t.RetornoWeb.DadosRet.TituloRet.Vencimento, Date());  // month 13: no date
  EXPECT_EQ(t.RetornoWeb.DadosRet.TituloRet.DataDocumento, Date(2025, 2, 20));
  EXPECT_EQ(t.RetornoWeb.DadosRet.TituloRet.EstadoTituloCobranca, "LIQUIDADO");  // 99 keeps the state's text
  // A 400 whose "erros" is empty and "error" blank reads the members.
  t.RetornoWeb = {};
  // The status alone does not make a failure here: with no error content in the body, a 400 is
  // read like a normal answer and RetornoEnvio returns true.
  r.HTTPResultCode = 400;
  r.FRetWS = R"({"erros":[],"error":"","numeroTituloCedenteCobranca":"X1"})";
  EXPECT_TRUE(r.RetornoEnvio(0));
  EXPECT_TRUE(t.RetornoWeb.ListaRejeicao().empty());
  EXPECT_EQ(t.RetornoWeb.DadosRet.TituloRet.NumeroDocumento, "X1");
  // Only the message's own three members: no occurrence.
  t.RetornoWeb = {};
  // The status is still 400 from above. The item lacks the occurrence member, so Ocorrencia must
  // stay empty, and the rejection is recorded although the call returns true.
  r.FRetWS = R"({"erros":[{"codigoMensagem":"123","versaoMensagem":"2","textoMensagem":"Falhou"}]})";
  EXPECT_TRUE(r.RetornoEnvio(0));
  ASSERT_EQ(t.RetornoWeb.ListaRejeicao().size(), 1u);
  EXPECT_EQ(t.RetornoWeb.ListaRejeicao()[0].Codigo, "123");
  EXPECT_EQ(t.RetornoWeb.ListaRejeicao()[0].Ocorrencia, "");
}

// The older SOAP registration, on the same stand-in.
class BancoBrasilSoapWSTest : public BancoBrasilWSTest {
 protected:
  // Runs after the base constructor, which has set up the server and the beneficiary, and changes
  // just the bank variant and the user key. With the key empty, codigoChaveUsuario goes out as
  // eight zeros.
  BancoBrasilSoapWSTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoDoBrasilWS);
    boletos.Cedente().CedenteWS.KeyUser.clear();
  }
};

TEST_F(BancoBrasilSoapWSTest, RegistroComoOBancoRecebeEAResposta) {
  TTitulo& t = Titulo();
  t.SeuNumero = "SEU-42";
  t.EspecieDoc = "DM";
  t.DataDesconto = Date(2025, 3, 1);
  t.ValorDesconto = Currency::FromDouble(2.5);
  // The kind says how ValorDesconto is read: 2.5 becomes a percentage and goes to
  // percentualDescontoTitulo with four decimals, and no discount amount is sent.
  t.TipoDesconto = TTipoDesconto::tdPercentualAteDataInformada;
  t.CodigoMoraJuros = TCodigoJuros::cjTaxaMensal;
  t.ValorMoraJuros = 1;
  t.PercentualMulta = 3;
  // Turns PercentualMulta into an amount: the 3 goes out as penalty type 1 with valorMultaTitulo
  // 3.00 instead of a percentage.
  t.MultaValorFixo = true;
  t.DataMulta = Date(2025, 3, 11);
  t.Mensagem = {"Nao receber apos", "o vencimento"};
  t.Sacado.Fone = "1133334444";
  t.Sacado.SacadoAvalista.NomeAvalista = "Maria Souza";
  t.Sacado.SacadoAvalista.Pessoa = TPessoaBoleto::pJuridica;
  t.Sacado.SacadoAvalista.CNPJCPF = "11.222.333/0001-81";
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  const auto pedidos = banco->pedidos();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].caminho, "/oauth/token");
  // Here the grant travels in the query with an empty body, where the charging API sends the same
  // text in the body.
  EXPECT_EQ(pedidos[0].consulta, "grant_type=client_credentials&scope=cobrancas.boletos-requisicao");
  EXPECT_EQ(pedidos[0].corpo, "");
  const auto& p = pedidos[1];
  EXPECT_EQ(p.metodo, "POST");
  EXPECT_EQ(p.caminho, "/registrarBoleto");
  EXPECT_EQ(p.authorization, "Bearer bb-1");
  EXPECT_EQ(p.contentType, "text/xml; charset=utf-8");
  // Compared as one string, so the order of the elements counts. Unlike the JSON request, values
  // are plain text: the postal code keeps its leading zero, the amount is 150.50 with two
  // decimals, and the message lines are joined by a space with their case kept.
  EXPECT_EQ(p.corpo,
            "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:sch=\"" +
                std::string(TBoletoW_BancoBrasil::kNsRegistro) +
                "\"><soapenv:Header/><soapenv:Body><sch:requisicao><sch:numeroConvenio>1234567</sch:numeroConvenio>"
                "<sch:numeroCarteira>17</sch:numeroCarteira><sch:numeroVariacaoCarteira>35</sch:numeroVariacaoCarteira>"
                "<sch:codigoModalidadeTitulo>1</sch:codigoModalidadeTitulo>"
                "<sch:dataEmissaoTitulo>20.02.2025</sch:dataEmissaoTitulo>"
                "<sch:dataVencimentoTitulo>10.03.2025</sch:dataVencimentoTitulo>"
                "<sch:valorOriginalTitulo>150.50</sch:valorOriginalTitulo><sch:codigoTipoDesconto>2</sch:codigoTipoDesconto>"
                "<sch:dataDescontoTitulo>01.03.2025</sch:dataDescontoTitulo>"
                "<sch:percentualDescontoTitulo>2.5000</sch:percentualDescontoTitulo>"
                "<sch:valorAbatimentoTitulo>0.00</sch:valorAbatimentoTitulo><sch:codigoTipoJuroMora>2</sch:codigoTipoJuroMora>"
                "<sch:percentualJuroMoraTitulo>1.00</sch:percentualJuroMoraTitulo><sch:codigoTipoMulta>1</sch:codigoTipoMulta>"
                "<sch:dataMultaTitulo>11.03.2025</sch:dataMultaTitulo><sch:valorMultaTitulo>3.00</sch:valorMultaTitulo>"
                "<sch:codigoAceiteTitulo>N</sch:codigoAceiteTitulo><sch:codigoTipoTitulo>2</sch:codigoTipoTitulo>"
                "<sch:textoDescricaoTipoTitulo>DM</sch:textoDescricaoTipoTitulo>"
                "<sch:indicadorPermissaoRecebimentoParcial>S</sch:indicadorPermissaoRecebimentoParcial>"
                "<sch:textoNumeroTituloBeneficiario>SEU-42</sch:textoNumeroTituloBeneficiario>"
                "<sch:textoCampoUtilizacaoBeneficiario>4567890</sch:textoCampoUtilizacaoBeneficiario>"
                "<sch:codigoTipoContaCaucao>0</sch:codigoTipoContaCaucao>"
                "<sch:textoNumeroTituloCliente>00012345670000012345</sch:textoNumeroTituloCliente>"
                "<sch:textoMensagemBloquetoOcorrencia>Nao receber apos o vencimento</sch:textoMensagemBloquetoOcorrencia>"
                "<sch:codigoTipoInscricaoPagador>1</sch:codigoTipoInscricaoPagador>"
                "<sch:numeroInscricaoPagador>12345678909</sch:numeroInscricaoPagador>"
                "<sch:nomePagador>Joao da Silva</sch:nomePagador><sch:textoEnderecoPagador>Rua das Flores</sch:textoEnderecoPagador>"
                "<sch:numeroCepPagador>01310100</sch:numeroCepPagador><sch:nomeMunicipioPagador>Sao Paulo</sch:nomeMunicipioPagador>"
                "<sch:nomeBairroPagador>Centro</sch:nomeBairroPagador><sch:siglaUfPagador>SP</sch:siglaUfPagador>"
                "<sch:textoNumeroTelefonePagador>1133334444</sch:textoNumeroTelefonePagador>"
                "<sch:codigoTipoInscricaoAvalista>2</sch:codigoTipoInscricaoAvalista>"
                "<sch:numeroInscricaoAvalista>11222333000181</sch:numeroInscricaoAvalista>"
                "<sch:nomeAvalistaTitulo>Maria Souza</sch:nomeAvalistaTitulo>"
                "<sch:codigoChaveUsuario>00000000</sch:codigoChaveUsuario>"
                "<sch:codigoTipoCanalSolicitacao>5</sch:codigoTipoCanalSolicitacao></sch:requisicao></soapenv:Body>"
                "</soapenv:Envelope>");
  const TBoletoRetornoWS& r = t.RetornoWeb;
  EXPECT_EQ(r.CodRetorno, "0");
  EXPECT_EQ(r.DadosRet.IDBoleto.NossoNum, kNumero);
  EXPECT_EQ(r.DadosRet.IDBoleto.CodBarras.size(), 44u);
  EXPECT_EQ(r.DadosRet.IDBoleto.LinhaDig.size(), 47u);
  EXPECT_EQ(r.DadosRet.ControleNegocial.CodRetorno, "9876543");
  EXPECT_EQ(r.DadosRet.ControleNegocial.OriRetorno, "123456789");
  EXPECT_EQ(r.Header.Operacao, TOperacao::tpInclui);
  // What is kept as sent is only the requisicao element: the slice runs from its opening tag up to
  // the end of the SOAP body, leaving the envelope out.
  EXPECT_EQ(r.JSONEnvio, p.corpo.substr(p.corpo.find("<sch:requisicao>"), p.corpo.find("</soapenv:Body>") -
                                                                            p.corpo.find("<sch:requisicao>")));

  // The same number again: the bank's refusal in its "resposta".
  boletos.LimparTitulos();
  TTitulo& outra = Titulo();
  // The send counts as successful although the bank refuses the slip. In this service the refusal
  // shows only in CodRetorno, so the true result says no more than that an answer was read; the
  // charging API returns false in the same situation.
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  EXPECT_EQ(outra.RetornoWeb.CodRetorno, "92");
  EXPECT_EQ(outra.RetornoWeb.OriRetorno, "CBRSR004");
  EXPECT_EQ(outra.RetornoWeb.MsgRetorno, "?Nosso numero ja incluido anteriormente.");
  EXPECT_EQ(outra.RetornoWeb.DadosRet.Excecao, "4");
  EXPECT_EQ(outra.RetornoWeb.DadosRet.IDBoleto.NossoNum, "");
}

// The request's edge rules, built without sending.
TEST_F(BancoBrasilSoapWSTest, CorpoCasosDeBorda) {
  TBoletoWS ws(boletos);
  TBoletoW_BancoBrasil envio(ws);
  // Each case prepares a fresh title, then lists fragments that must and must not appear. A
  // discount kind and date without an amount go out as type 0 with no date; adding 1.00 makes it
  // type 3. A penalty rate without its date is type 0 with no penalty members, the kind "dm" in
  // lower case is not recognised and gives 0, and an untouched title omits its optional elements.
  const struct {
    std::function<void(TTitulo&)> prepara;
    std::vector<std::string> tem, naoTem;
  } casos[] = {
      {[](TTitulo& t) {
         t.TipoDesconto = TTipoDesconto::tdValorAntecipacaoDiaUtil;
         t.DataDesconto = Date(2025, 3, 1);
       },
       {"<sch:codigoTipoDesconto>0</sch:codigoTipoDesconto><sch:valorAbatimentoTitulo>"}, {"dataDescontoTitulo"}},
      {[](TTitulo& t) {
         t.TipoDesconto = TTipoDesconto::tdValorAntecipacaoDiaUtil;
         t.DataDesconto = Date(2025, 3, 1);
         t.ValorDesconto = Currency::FromInt(1);
       },
       {"<sch:codigoTipoDesconto>3</sch:codigoTipoDesconto>", "<sch:valorDescontoTitulo>1.00</sch:valorDescontoTitulo>"},
       {"percentualDescontoTitulo"}},
      {[](TTitulo& t) { t.PercentualMulta = 2; },
       {"<sch:codigoTipoMulta>0</sch:codigoTipoMulta><sch:codigoAceiteTitulo>"}, {"MultaTitulo"}},
      {[](TTitulo& t) { t.EspecieDoc = "dm"; }, {"<sch:codigoTipoTitulo>0</sch:codigoTipoTitulo>"}, {}},
      {[](TTitulo&) {},
       {"<sch:valorJuroMoraTitulo>0.00</sch:valorJuroMoraTitulo>"},
       {"textoNumeroTelefonePagador", "Avalista", "textoMensagemBloquetoOcorrencia", "quantidadeDiaProtesto"}},
  };
  boletos.Configuracoes().WebService.Operacao = TOperacao::tpInclui;
  for (const auto& c : casos) {
    boletos.LimparTitulos();
    TTitulo& t = Titulo();
    c.prepara(t);
    // The request builder works on a bare pointer. It has to be set again after each
    // LimparTitulos, since the title it pointed to is no longer in the list.
    envio.FTitulo = &t;
    teste::ConfereTrechos(envio.GerarRemessa(), c.tem, c.naoTem);
  }
  // An eight-digit agreement: its first seven digits.
  boletos.Cedente().Convenio = "12345678";
  boletos.LimparTitulos();
  // Ten digits fill the title's part of the number completely, so the result is "000", 1234567 and
  // 9876543210 with no padding. The charging API refuses this agreement instead.
  envio.FTitulo = &Titulo("9876543210");
  EXPECT_NE(envio.GerarRemessa().find("<sch:textoNumeroTituloCliente>00012345679876543210</sch:textoNumeroTituloCliente>"),
            std::string::npos);
}

// Only registration: anything else is refused before a byte goes out; a refused token names the bank's reason.
TEST_F(BancoBrasilSoapWSTest, RecusasEToken) {
  Titulo();
  EXPECT_EQ(teste::Erro([&] { Enviar(TOperacao::tpBaixa); }),
            "Erro: TBoletoW_BancoBrasilOperação BAIXA_BOLETO não Implementado para este Banco");
  EXPECT_TRUE(banco->pedidos().empty());
  // A wrong secret still costs one request, the token call, and the registration never follows. An
  // empty secret, further down, is caught locally, so the count stays at one.
  boletos.Cedente().CedenteWS.ClientSecret = "errado";
  EXPECT_EQ(teste::Erro([&] { Enviar(TOperacao::tpInclui); }),
            "Erro: TBoletoW_BancoBrasilErro ao gerar token de Autenticação: HTTP_Code=401 Erro=Credenciais inválidas");
  ASSERT_EQ(banco->pedidos().size(), 1u);
  EXPECT_EQ(banco->pedidos()[0].caminho, "/oauth/token");
  boletos.Cedente().CedenteWS.ClientSecret.clear();
  EXPECT_EQ(teste::Erro([&] { Enviar(TOperacao::tpInclui); }), "Erro: Client_Secret não Informado");
  EXPECT_EQ(banco->pedidos().size(), 1u);
}

// Registered through SOAP, paid at the counter, and read back settled through the charging API.
TEST_F(BancoBrasilSoapWSTest, RegistradoPagoEConsultadoPelaAPI) {
  TTitulo& t = Titulo();
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  // Checked apart from the send, whose true result does not tell whether the bank accepted the
  // slip.
  ASSERT_EQ(t.RetornoWeb.CodRetorno, "0");
  ASSERT_TRUE(banco->pagar(kNumero, 150.50));
  boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoDoBrasilAPI);
  boletos.Cedente().CedenteWS.KeyUser = "chave-app";
  ASSERT_TRUE(Enviar(TOperacao::tpConsultaDetalhe));
  EXPECT_EQ(Ultimo().caminho, "/cobrancas/v2/boletos/" + kNumero);
  const TBoletoTituloRet& r = t.RetornoWeb.DadosRet.TituloRet;
  EXPECT_EQ(r.EstadoTituloCobranca, "LIQUIDADO");
  EXPECT_EQ(r.ValorPago, Currency::FromDouble(150.50));
  EXPECT_EQ(r.Vencimento, Date(2025, 3, 10));
}

}  // namespace
