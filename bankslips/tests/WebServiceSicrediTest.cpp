// Sicredi's two slip APIs against their loopback stand-in: the version setting choosing between them, each
// request as the bank receives it (token or transaction key, headers in order, body), the changes and
// instructions, the refusals that send nothing, the answers and rejections read, and a title registered, paid
// and read back as settled.
#include "bankslips/ws/BoletoWSicredi.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/tests/ServicoFalso.h"
#include "bankslips/ws/BoletoWS.h"
#include "platform/text/Texto.h"
#include "standins/FakeSicredi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;
using T = TTipoOcorrencia;
using C = TComplementoOcorrenciaOutrosDados;

std::string Hoje(char sep = '/') {
  const Date d = Date::Hoje();
  char b[16];
  std::snprintf(b, sizeof b, "%02d%c%02d%c%04d", d.Dia(), sep, d.Mes(), sep, d.Ano());
  return b;
}

// The cooperative 0100, post 02 and beneficiary 12345 of the bank's worked example.
class SicrediWS : public ::testing::Test {
 protected:
  explicit SicrediWS(const char* versao) {
    pasta = teste::ServidorConfiavel("sicredi", 8920);
    banco = std::make_unique<qvfakes::FakeSicredi>(
        pasta + "/cert.pem", pasta + "/key.pem",
        qvfakes::FakeSicredi::Conta{"usuario-coop", "senha forte&1", "chave-api", "0100", "02", "12345"});
    const int porta = banco->start();
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobSicred);
    teste::BeneficiarioSicredi(boletos);
    TCedente& c = boletos.Cedente();
    c.CedenteWS.ClientID = "usuario-coop";
    c.CedenteWS.ClientSecret = "senha forte&1";
    c.CedenteWS.KeyUser = "chave-api";
    c.CedenteWS.Scope = "cobranca";
    TWebService& ws = boletos.Configuracoes().WebService;
    ws.VersaoDF = versao;
    ws.URLServidor = "https://127.0.0.1:" + std::to_string(porta);
    TArquivos& a = boletos.Configuracoes().Arquivos;
    a.LogNivel = TNivelLog::logParanoico;
    a.PathGravarRegistro = pasta;
    a.OnGravarLog = [this](const std::string& texto, bool& tratado) {
      log.push_back(texto);
      tratado = true;
    };
  }

  TTitulo& Titulo(const std::string& nn = "123") {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("1");
    t.SetNossoNumero(nn);
    t.NumeroDocumento = "NF-" + nn;
    t.SeuNumero = "SEU-" + nn;
    teste::TituloEnviado(t);
    return t;
  }

  std::string NN(const TTitulo& t) { return qv::text::SoDigitos(boletos.Banco().MontarCampoNossoNumero(t)); }

  bool Enviar(TOperacao op) {
    boletos.Configuracoes().WebService.Operacao = op;
    return boletos.Enviar();
  }

  // The header lines of the last slip request, as logged (secrets masked).
  std::string UltimoCabecalho() const {
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->rfind("Header:\r\n", 0) == 0) return *it;
    return {};
  }

  // No secret of the exchange reached the log in the clear.
  void LogSemSegredos(const std::vector<std::string>& segredos) const {
    ASSERT_FALSE(log.empty());
    for (const std::string& l : log)
      for (const std::string& s : segredos) EXPECT_EQ(l.find(s), std::string::npos) << l;
  }

  std::string pasta;
  TMotorBoleto boletos;
  std::unique_ptr<qvfakes::FakeSicredi> banco;
  std::vector<std::string> log;
};

class SicrediV2WSTest : public SicrediWS {
 protected:
  SicrediV2WSTest() : SicrediWS("v2") {}
};

class SicrediEcommWSTest : public SicrediWS {
 protected:
  SicrediEcommWSTest() : SicrediWS("") {}
};

TEST_F(SicrediV2WSTest, RegistroComoOBancoRecebeEAResposta) {
  boletos.Cedente().CedenteWS.IndicadorPix = true;
  TTitulo& t = Titulo();
  t.EspecieDoc = "NP";
  t.SetDataProtesto(Date(2025, 3, 15));
  t.SetDiasDeNegativacao(30);
  t.TipoDesconto = TTipoDesconto::tdPercentualAteDataInformada;
  t.DataDesconto2 = Date(2025, 3, 1);
  t.ValorDesconto2 = Currency::FromInt(2);
  t.DataDesconto3 = Date(2025, 3, 5);
  t.ValorDesconto3 = Currency::FromDouble(1.5);
  t.ValorDesconto = Currency::FromInt(9);  // no date: not sent
  t.ValorMoraJuros = 0.5;
  t.SetCodigoMora("B");
  t.PercentualMulta = 2;
  t.Sacado.Fone = "11999990000";
  t.Mensagem = {std::string(100, 'x'), "dois", "tres", "quatro", "cinco", "seis"};
  t.Informativo = {"Referente a março"};
  TSacadoAvalista& g = t.Sacado.SacadoAvalista;
  g.NomeAvalista = "Maria Souza";
  g.CNPJCPF = "11.222.333/0001-81";
  g.Cidade = "Curitiba";
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  const auto pedidos = banco->pedidos();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].caminho, "/sb/auth/openapi/token");
  EXPECT_EQ(pedidos[0].corpo, "username=usuario-coop&password=senha+forte%261&scope=cobranca&grant_type=password");
  EXPECT_EQ(pedidos[0].cabecalho("Authorization"), "");
  EXPECT_EQ(pedidos[0].cabecalho("context"), "COBRANCA");
  const auto& p = pedidos[1];
  EXPECT_EQ(p.metodo, "POST");
  EXPECT_EQ(p.caminho, "/sb/cobranca/boleto/v1/boletos");
  EXPECT_EQ(p.cabecalho("Authorization"), "Bearer sicredi-1");
  EXPECT_EQ(UltimoCabecalho(), "Header:\r\nAccept: application/json\r\nAuthorization: ***\r\nx-api-key: ***\r\n"
                               "posto: 02\r\ncooperativa: 0100");
  const std::string nn = NN(t);
  EXPECT_EQ(nn, "252001230");
  EXPECT_EQ(p.corpo,
            R"({"tipoCobranca":"HIBRIDO","codigoBeneficiario":"12345","especieDocumento":"NOTA_PROMISSORIA",)"
            R"("nossoNumero":"252001230","seuNumero":"SEU-123","dataVencimento":"2025-03-10","diasProtestoAuto":5,)"
            R"("diasNegativacaoAuto":30,"valor":150.5,"tipoDesconto":"PERCENTUAL","valorDesconto2":2.0,)"
            R"("dataDesconto2":"2025-03-01","valorDesconto3":1.5,"dataDesconto3":"2025-03-05","tipoJuros":"PERCENTUAL",)"
            R"("juros":0.5,"multa":2.0,"pagador":{"tipoPessoa":"PESSOA_FISICA","documento":"12345678909",)"
            R"("nome":"João da Silva","endereco":"Rua das Flores 100","cidade":"Sao Paulo","uf":"SP","cep":"01310100",)"
            R"("telefone":"11999990000"},"beneficiarioFinal":{"tipoPessoa":"PESSOA_JURIDICA","documento":"11222333000181",)"
            R"("nome":"Maria Souza","cidade":"Curitiba"},"mensagens":[")" +
                std::string(80, 'x') + R"(","dois","tres","quatro"],"informativos":["Referente a março"]})");
  const TBoletoDadosRet& d = t.RetornoWeb.DadosRet;
  EXPECT_TRUE(t.RetornoWeb.ListaRejeicao().empty());
  EXPECT_EQ(d.IDBoleto.NossoNum, nn);
  EXPECT_EQ(d.IDBoleto.CodBarras, boletos.Banco().MontarCodigoBarras(t));
  EXPECT_EQ(d.TituloRet.LinhaDig, d.IDBoleto.LinhaDig);
  EXPECT_EQ(d.TituloRet.TxId, "SICREDI" + nn);
  EXPECT_EQ(d.TituloRet.EMV.rfind("000201", 0), 0u);
  LogSemSegredos({"senha", "chave-api", "sicredi-1"});

  // The same number again is the bank's "error" answer; a payer without a document its "erros" list.
  boletos.LimparTitulos();
  TTitulo& outra = Titulo();
  EXPECT_FALSE(Enviar(TOperacao::tpInclui));
  ASSERT_EQ(outra.RetornoWeb.ListaRejeicao().size(), 1u);
  EXPECT_EQ(outra.RetornoWeb.ListaRejeicao()[0].Codigo, "400");
  EXPECT_EQ(outra.RetornoWeb.ListaRejeicao()[0].Versao, "Bad Request");
  EXPECT_EQ(outra.RetornoWeb.ListaRejeicao()[0].Mensagem, "Nosso número já cadastrado");
  EXPECT_EQ(outra.RetornoWeb.DadosRet.IDBoleto.NossoNum, "");
  boletos.LimparTitulos();
  TTitulo& sem = Titulo("124");
  sem.Sacado.CNPJCPF.clear();
  EXPECT_FALSE(Enviar(TOperacao::tpInclui));
  ASSERT_EQ(sem.RetornoWeb.ListaRejeicao().size(), 1u);
  EXPECT_EQ(sem.RetornoWeb.ListaRejeicao()[0].Codigo, "422");
  EXPECT_EQ(sem.RetornoWeb.ListaRejeicao()[0].Mensagem, "pagador.documento inválido");
}

// Each change goes to its own path with its own body, and the write-off with an empty object; all carry the
// beneficiary header and read the bank's movement date.
TEST_F(SicrediV2WSTest, AlteracoesEBaixa) {
  boletos.Configuracoes().WebService.Ambiente = dfeConversao::taProducao;
  TTitulo& t = Titulo();
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  EXPECT_EQ(banco->pedidos()[0].caminho, "/auth/openapi/token");
  t.DataDesconto = Date(2025, 3, 2);
  t.ValorDesconto = Currency::FromInt(3);
  t.DataDesconto3 = Date(2025, 3, 4);
  t.ValorDesconto3 = Currency::FromInt(1);
  t.ValorMoraJuros = 0.25;
  t.SetVencimento(Date(2025, 4, 1));
  const struct {
    T tipo;
    C comp;
    const char* caminho;
    const char* corpo;
  } casos[] = {
      {T::toRemessaAlterarVencimento, C::TCompDesconto, "/data-vencimento", R"({"dataVencimento":"2025-04-01"})"},
      {T::toRemessaAlterarOutrosDados, C::TCompDesconto, "/desconto", R"({"valorDesconto1":3.0,"valorDesconto3":1.0})"},
      {T::toRemessaAlterarOutrosDados, C::TCompJurosDia, "/juros", R"({"valorouPercentual":0.25})"},
      {T::toRemessaAlterarOutrosDados, C::TCompDataLimiteDesconto, "/data-desconto",
       R"({"data1":"2025-03-02","data3":"2025-03-04"})"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caminho);
    t.OcorrenciaOriginal.Tipo = c.tipo;
    t.OcorrenciaOriginal.ComplementoOutrosDados = c.comp;
    t.RetornoWeb = TBoletoRetornoWS();
    ASSERT_TRUE(Enviar(TOperacao::tpAltera));
    const auto p = banco->pedidos().back();
    EXPECT_EQ(p.metodo, "PATCH");
    EXPECT_EQ(p.caminho, "/cobranca/boleto/v1/boletos/252001230" + std::string(c.caminho));
    EXPECT_EQ(p.corpo, c.corpo);
    EXPECT_EQ(p.cabecalho("codigoBeneficiario"), "12345");
    EXPECT_EQ(t.RetornoWeb.DadosRet.TituloRet.NossoNumero, "252001230");
    EXPECT_EQ(t.RetornoWeb.DadosRet.TituloRet.DataMovimento, Date::Hoje());
  }
  ASSERT_TRUE(Enviar(TOperacao::tpBaixa));
  const auto p = banco->pedidos().back();
  EXPECT_EQ(p.caminho, "/cobranca/boleto/v1/boletos/252001230/baixa");
  EXPECT_EQ(p.corpo, "{}");
  EXPECT_EQ(UltimoCabecalho(), "Header:\r\nAccept: application/json\r\nAuthorization: ***\r\nx-api-key: ***\r\n"
                               "posto: 02\r\ncooperativa: 0100\r\ncodigoBeneficiario: 12345");
  const TBoletoTituloRet& r = t.RetornoWeb.DadosRet.TituloRet;
  EXPECT_EQ(r.DataBaixa, Date::Hoje());
  EXPECT_EQ(r.HoraBaixa.size(), 8u);
  EXPECT_EQ(r.HoraBaixa[2], ':');
}

// What the builder refuses, with its class name, before anything goes out.
TEST_F(SicrediV2WSTest, RecusasAntesDeEnviar) {
  const std::string k = "Erro: TBoletoW_Sicredi_APIV2";
  const struct {
    TOperacao op;
    std::function<void(TTitulo&, TMotorBoleto&)> prepara;
    std::string erro;
  } casos[] = {
      {TOperacao::tpPIXCriar, {}, k + "Operação PIX_CRIAR não Implementado para este Banco"},
      {TOperacao::tpAltera, [](TTitulo& t, TMotorBoleto&) { t.OcorrenciaOriginal.Tipo = T::toRemessaProtestar; },
       k + "Operação RequisicaoAltera/Operação/tpAltera para ocorrência " +
           std::to_string(static_cast<int>(T::toRemessaProtestar)) + " não Implementado para este Banco"},
      {TOperacao::tpAltera,
       [](TTitulo& t, TMotorBoleto&) {
         t.OcorrenciaOriginal.Tipo = T::toRemessaAlterarOutrosDados;
         t.OcorrenciaOriginal.ComplementoOutrosDados = C::TCompCarteiraCobranca;
       },
       k + "Operação RequisicaoAltera/Operação/tpAltera para ocorrência 31 - Complemento - 5 não Implementado para este Banco"},
      // The per-day anticipation supersedes the dated discounts.
      {TOperacao::tpAltera,
       [](TTitulo& t, TMotorBoleto&) {
         t.OcorrenciaOriginal.Tipo = T::toRemessaAlterarOutrosDados;
         t.DataDesconto = Date(2025, 3, 1);
         t.ValorDesconto = Currency::FromInt(1);
         t.ValorDescontoAntDia = Currency::FromInt(1);
       },
       k + "Para requisições de alteração de desconto é necessário informar ao menos um dos campo de desconto!"},
      {TOperacao::tpAltera,
       [](TTitulo& t, TMotorBoleto&) {
         t.OcorrenciaOriginal.Tipo = T::toRemessaAlterarOutrosDados;
         t.OcorrenciaOriginal.ComplementoOutrosDados = C::TCompDataLimiteDesconto;
         t.DataDesconto = Date(2000, 1, 1);
         t.ValorDesconto = Currency::FromInt(1);
       },
       k + " Para requisições de alteração de data desconto é necessário informar ao menos um dos campo de data desconto!"},
      {TOperacao::tpConsulta,
       [](TTitulo&, TMotorBoleto& b) {
         b.LimparTitulos();
         b.Configuracoes().WebService.Filtro.indicadorSituacao = TIndicadorSituacaoBoleto::isbAberto;
       },
       k + " Informar somente situação baixados. "},
      {TOperacao::tpConsultaDetalhe, [](TTitulo&, TMotorBoleto& b) { b.Cedente().CodigoCedente.clear(); },
       k + " Obrigatório informar o codigoCedente. "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.erro);
    boletos.LimparTitulos();
    TTitulo& t = Titulo();
    if (c.prepara) c.prepara(t, boletos);
    EXPECT_EQ(teste::Erro([&] { Enviar(c.op); }), c.erro);
    boletos.Cedente().CodigoCedente = "12345";
  }
  EXPECT_TRUE(banco->pedidos().empty());
}

// Registered, paid, read back as settled by its detail and in the day's list; an unknown number is the
// bank's empty 404.
TEST_F(SicrediV2WSTest, RegistradoPagoEConsultadoComoLiquidado) {
  TTitulo& t = Titulo();
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  ASSERT_TRUE(banco->pagar("252001230"));
  ASSERT_TRUE(Enviar(TOperacao::tpConsultaDetalhe));
  EXPECT_EQ(banco->pedidos().back().metodo, "GET");
  EXPECT_EQ(banco->pedidos().back().consulta, "codigoBeneficiario=12345&nossoNumero=252001230");
  const TBoletoTituloRet& r = t.RetornoWeb.DadosRet.TituloRet;
  EXPECT_EQ(r.EstadoTituloCobranca, "LIQUIDADO");
  EXPECT_EQ(r.CodigoEstadoTituloCobranca, "6");
  EXPECT_EQ(r.ValorPago, Currency::FromDouble(150.50));
  EXPECT_EQ(r.DataBaixa, Date::Hoje());
  EXPECT_EQ(r.Vencimento, Date(2025, 3, 10));
  EXPECT_EQ(r.Sacado.CNPJCPF, "12345678909");

  boletos.LimparTitulos();
  TBoletoWSFiltroConsulta& f = boletos.Configuracoes().WebService.Filtro;
  f.indicadorSituacao = TIndicadorSituacaoBoleto::isbBaixado;
  f.dataMovimento.DataInicio = Date::Hoje();
  ASSERT_TRUE(Enviar(TOperacao::tpConsulta));
  EXPECT_EQ(banco->pedidos().back().caminho, "/sb/cobranca/boleto/v1/boletos/liquidados/dia");
  EXPECT_EQ(banco->pedidos().back().consulta, "codigoBeneficiario=12345&dia=" + Hoje());
  EXPECT_EQ(banco->pedidos().back().cabecalho("Content-Type"), "application/x-www-form-urlencoded");
  auto& lista = boletos.ListaConsultaRetornoWeb;
  ASSERT_EQ(lista.size(), 1u);
  const TBoletoTituloRet& l = lista[0]->DadosRet.TituloRet;
  EXPECT_EQ(l.NossoNumero, "252001230");
  EXPECT_EQ(l.SeuNumero, "SEU-123");
  EXPECT_EQ(l.ValorPago, Currency::FromDouble(150.50));
  EXPECT_EQ(l.DataBaixa, Date::Hoje());
  EXPECT_EQ(l.Mensagem, std::vector<std::string>{"COMPE"});

  Titulo("999");
  EXPECT_TRUE(Enviar(TOperacao::tpConsultaDetalhe) == false);
  const auto& rej = boletos.ListadeBoletos()[0]->RetornoWeb.ListaRejeicao();
  ASSERT_EQ(rej.size(), 1u);
  EXPECT_EQ(rej[0].Codigo, "404");
  EXPECT_EQ(rej[0].Mensagem, "NÃO ENCONTRADO. O servidor não conseguiu encontrar o recurso solicitado.");
}

// The registration body's edge rules, built without sending.
TEST_F(SicrediV2WSTest, CorpoDoRegistroCasosDeBorda) {
  TBoletoWS ws(boletos);
  TBoletoW_Sicredi_APIV2 envio(ws);
  boletos.Configuracoes().WebService.Operacao = TOperacao::tpInclui;
  const struct {
    std::function<void(TTitulo&)> prepara;
    std::vector<std::string> tem, naoTem;
  } casos[] = {
      {[](TTitulo& t) { t.EspecieDoc = "dmi"; }, {R"("especieDocumento":"DUPLICATA_MERCANTIL_INDICACAO")"}, {}},
      {[](TTitulo& t) { t.EspecieDoc = "P"; }, {R"("especieDocumento":"CARTAO_CREDITO")"}, {}},
      {[](TTitulo& t) { t.Sacado.CNPJCPF = "1234567890123"; }, {R"("tipoPessoa":"PESSOA_JURIDICA")"}, {}},
      {[](TTitulo& t) { t.SetDataProtesto(Date(2025, 3, 7)); }, {R"("diasProtestoAuto":-3)"}, {}},
      {[](TTitulo& t) {
         t.DataDesconto = Date(2000, 1, 1);
         t.ValorDesconto = Currency::FromInt(1);
       },
       {R"("valor":150.5,"pagador")"}, {"tipoDesconto"}},
      {[](TTitulo& t) {
         t.DataDesconto = Date(2025, 3, 1);
         t.ValorDesconto = Currency::FromInt(1);
         t.ValorDescontoAntDia = Currency::FromDouble(0.1);
       },
       {R"("descontoAtencipado":0.1)"}, {"valorDesconto1", "tipoDesconto"}},
      {[](TTitulo& t) { t.ValorMoraJuros = 1; }, {R"("tipoJuros":"VALOR","juros":1.0)", R"("tipoCobranca":"NORMAL")"},
       {"diasProtestoAuto", "multa", "mensagens", "beneficiarioFinal", "telefone"}},
  };
  for (const auto& c : casos) {
    boletos.LimparTitulos();
    TTitulo& t = Titulo();
    c.prepara(t);
    envio.FTitulo = &t;
    teste::ConfereTrechos(envio.GerarRemessa(), c.tem, c.naoTem);
  }
}

// Answers read without the bank: a list of three, bare dates, the empty 503 and a failing empty answer, and a
// body that is no JSON.
TEST_F(SicrediV2WSTest, LeituraDasRespostas) {
  boletos.Configuracoes().WebService.Operacao = TOperacao::tpConsulta;
  TRetornoEnvio_Sicredi_APIV2 leitor(boletos);
  leitor.HTTPResultCode = 200;
  leitor.FRetWS = R"({"hasNext":true,"items":[{"nossoNumero":"1","dataPagamento":"2025-03-10","valorLiquidado":10.123456},)"
                  R"({"nossoNumero":"2","dataPagamento":"2025-03-11T08:09:10"},{"nossoNumero":"3"}]})";
  ASSERT_TRUE(leitor.RetornoEnvio(0));
  auto& lista = boletos.ListaConsultaRetornoWeb;
  ASSERT_EQ(lista.size(), 3u);
  EXPECT_TRUE(lista[0]->indicadorContinuidade);
  EXPECT_FALSE(lista[1]->indicadorContinuidade);
  EXPECT_EQ(lista[0]->HTTPResultCode, 200);
  EXPECT_FALSE(lista[0]->JSON.empty());
  EXPECT_TRUE(lista[1]->JSON.empty());
  EXPECT_EQ(lista[0]->DadosRet.TituloRet.HoraBaixa, "::");
  EXPECT_EQ(lista[0]->DadosRet.TituloRet.ValorPago, Currency::FromDouble(10.1235));
  EXPECT_EQ(lista[1]->DadosRet.TituloRet.HoraBaixa, "08:09:10");
  EXPECT_EQ(lista[2]->DadosRet.TituloRet.NossoNumero, "3");

  // An empty refusal of the list keeps the send's message.
  lista.clear();
  leitor.HTTPResultCode = 400;
  leitor.FRetWS.clear();
  leitor.Msg = "HTTP_Code=400 Bad Request";
  ASSERT_TRUE(leitor.RetornoEnvio(0));
  ASSERT_EQ(lista.size(), 1u);
  ASSERT_EQ(lista[0]->ListaRejeicao().size(), 1u);
  EXPECT_EQ(lista[0]->ListaRejeicao()[0].Codigo, "400");
  EXPECT_EQ(lista[0]->ListaRejeicao()[0].Mensagem, "HTTP_Code=400 Bad Request");

  boletos.Configuracoes().WebService.Operacao = TOperacao::tpConsultaDetalhe;
  TTitulo& t = Titulo();
  const struct {
    int status;
    const char* corpo;
    bool resultado;
    const char* codigo;
    const char* mensagem;
  } casos[] = {
      {503, "", true, "503",
       "SERVIÇO INDISPONÍVEL. O servidor está impossibilitado de lidar com a requisição no momento. Tente mais tarde."},
      {500, "", false, "", "HTTP_Code=500"},
      {200, "<html>", false, nullptr, nullptr},
      {200, R"({"situacao":"baixado por solicitacao","dataBaixa":"2025-03-12T10:11:12"})", true, nullptr, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.corpo);
    t.RetornoWeb = TBoletoRetornoWS();
    leitor.HTTPResultCode = c.status;
    leitor.FRetWS = c.corpo;
    EXPECT_EQ(leitor.RetornoEnvio(0), c.resultado);
    const auto& rej = t.RetornoWeb.ListaRejeicao();
    ASSERT_EQ(rej.size(), c.codigo ? 1u : 0u);
    if (c.codigo) {
      EXPECT_EQ(rej[0].Codigo, c.codigo);
      EXPECT_EQ(rej[0].Mensagem, c.mensagem);
    }
  }
  const TBoletoTituloRet& r = t.RetornoWeb.DadosRet.TituloRet;
  EXPECT_EQ(r.EstadoTituloCobranca, "BAIXADO POR SOLICITACAO");
  EXPECT_EQ(r.CodigoEstadoTituloCobranca, "7");
  EXPECT_EQ(r.DataBaixa, Date(2025, 3, 12));
  EXPECT_EQ(r.HoraBaixa, "10:11:12");
}

// The version setting: "v2" in any case picks the current API, anything else the e-commerce one.
TEST(SicrediVersaoWSTest, VersaoEscolheOCliente) {
  for (const auto& [versao, classe] : {std::pair{"v2", "TBoletoW_Sicredi_APIV2"}, {"V2", "TBoletoW_Sicredi_APIV2"},
                                       {"V1", "TBoletoW_Sicredi_APIECOMM"}, {"", "TBoletoW_Sicredi_APIECOMM"},
                                       {"1.2", "TBoletoW_Sicredi_APIECOMM"}}) {
    TMotorBoleto b;
    b.Banco().SetTipoCobranca(TTipoCobranca::cobSicred);
    teste::BeneficiarioTeste(b);
    b.Configuracoes().WebService.VersaoDF = versao;
    b.Configuracoes().WebService.Operacao = TOperacao::tpPIXCriar;
    b.CriarTituloNaLista();
    EXPECT_EQ(teste::Erro([&] { b.Enviar(); }),
              std::string("Erro: ") + classe + "Operação PIX_CRIAR não Implementado para este Banco")
        << versao;
  }
}

TEST_F(SicrediEcommWSTest, RegistroComChaveDeTransacao) {
  TTitulo& t = Titulo();
  t.EspecieDoc = "DSI";
  t.Instrucao1 = std::string(99, 'a') + " ";
  t.Instrucao2 = std::string(50, 'b');
  t.Instrucao3 = std::string(40, 'c');
  t.DataDesconto = Date(2025, 3, 1);
  t.ValorDesconto = Currency::FromInt(3);
  t.ValorDesconto2 = Currency::FromInt(9);  // no date: not sent
  t.TipoDesconto = TTipoDesconto::tdValorFixoAteDataInformada;
  t.ValorAbatimento = Currency::FromInt(1);
  t.SetCodigoMora("A");
  t.ValorMoraJuros = 0.1;
  t.Sacado.SacadoAvalista.CNPJCPF = "11222333000181";
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  const auto pedidos = banco->pedidos();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].caminho, "/sicredi-cobranca-ws-ecomm-api/ecomm/v1/boleto/autenticacao");
  EXPECT_EQ(pedidos[0].cabecalho("token"), "usuario-coop");
  EXPECT_EQ(pedidos[0].corpo, "");
  const auto& p = pedidos[1];
  EXPECT_EQ(p.metodo, "POST");
  EXPECT_EQ(p.caminho, "/sicredi-cobranca-ws-ecomm-api/ecomm/v1/boleto/emissao");
  EXPECT_EQ(UltimoCabecalho(), "Header:\r\nAccept: application/json\r\ntoken: ***");
  EXPECT_EQ(p.cabecalho("token"), "chave-1");
  // 100 + 50 + 40 characters joined by blanks: the first 165, upper-cased.
  const std::string mensagem = std::string(99, 'A') + "  " + std::string(50, 'B') + " " + std::string(13, 'C');
  EXPECT_EQ(p.corpo,
            R"({"agencia":"0100","posto":"02","cedente":"12345","especieDocumento":"J","dataVencimento":"10/03/2025",)"
            R"("valor":150.5,"mensagem":")" + mensagem +
                R"(","descontoAntecipado":1.0,"tipoDesconto":"A","valorDesconto1":3.0,"dataDesconto1":"01/03/2025",)"
                R"("tipoJuros":"A","juros":0.1,"tipoPessoa":1,"cpfCnpj":"12345678909","nome":"João da Silva",)"
                R"("endereco":"Rua das Flores 100","cep":"01310100","cidade":"Sao Paulo","uf":"SP","telefone":"0",)"
                R"("email":"","codigoSacadorAvalista":"000","seuNumero":"00123","nossoNumero":"252001230"})");
  EXPECT_EQ(mensagem.size(), 165u);
  const TBoletoDadosRet& d = t.RetornoWeb.DadosRet;
  EXPECT_TRUE(t.RetornoWeb.ListaRejeicao().empty());
  EXPECT_EQ(d.IDBoleto.CodBarras, boletos.Banco().MontarCodigoBarras(t));
  EXPECT_EQ(d.TituloRet.NossoNumero, "252001230");
  LogSemSegredos({"usuario-coop", "chave-1"});

  // A new key for every send; the bank's "codigo" answer a rejection.
  EXPECT_FALSE(Enviar(TOperacao::tpInclui));
  EXPECT_EQ(banco->pedidos().back().cabecalho("token"), "chave-2");
  ASSERT_EQ(t.RetornoWeb.ListaRejeicao().size(), 1u);
  EXPECT_EQ(t.RetornoWeb.ListaRejeicao()[0].Codigo, "0014");
  EXPECT_EQ(t.RetornoWeb.ListaRejeicao()[0].Versao, "nossoNumero");
  EXPECT_EQ(t.RetornoWeb.ListaRejeicao()[0].Mensagem, "Nosso número já existe");
}

// Each occurrence's instruction as the bank receives it; one it has no command for sends the four base keys,
// which the bank refuses.
TEST_F(SicrediEcommWSTest, InstrucoesEBaixa) {
  TTitulo& t = Titulo();
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  t.ValorAbatimento = Currency::FromInt(2);
  t.ValorDesconto = Currency::FromInt(3);
  t.ValorMoraJuros = 0.2;
  t.DataDesconto = Date(2025, 3, 5);
  const std::string base = R"({"agencia":"0100","posto":"02","cedente":"12345","nossoNumero":"252001230")";
  const struct {
    T tipo;
    std::string resto;
  } casos[] = {
      {T::toRemessaConcederAbatimento, R"(,"instrucaoComando":"CONCESSAO_ABATIMENTO","complementoInstrucao":null,"valor1":2.0})"},
      {T::toRemessaCancelarAbatimento, R"(,"instrucaoComando":"CANCELAMENTO_ABATIMENTO_CONCEDIDO","complementoInstrucao":null})"},
      {T::toRemessaAlterarDesconto, R"(,"instrucaoComando":"ALTERACAO_OUTROS_DADOS","complementoInstrucao":"DESCONTO","valor1":3.0})"},
      {T::toRemessaAlterarVencimento, R"(,"instrucaoComando":"ALTERACAO_VENCIMENTO","complementoInstrucao":null,)"
                                      R"("tipoVencimento":"DATA_ESPECIFICA","data1":"10/03/2025"})"},
      {T::toRemessaCancelarInstrucaoProtesto, R"(,"instrucaoComando":"SUSTAR_PROTESTO_BAIXAR_TITULO","complementoInstrucao":null})"},
      {T::toRemessaAlterarSeuNumero, R"(,"instrucaoComando":"ALTERACAO_SEU_NUMERO","complementoInstrucao":null,"seuNumero":"SEU-123"})"},
      {T::toRemessaCobrarJurosMora, R"(,"instrucaoComando":"ALTERACAO_OUTROS_DADOS","complementoInstrucao":"JUROS_DIA","valor1":0.2})"},
      {T::toRemessaNaoConcederDesconto, R"(,"instrucaoComando":"ALTERACAO_OUTROS_DADOS",)"
                                        R"("complementoInstrucao":"DATA_LIMITE_CONCESSAO_DESCONTO","data1":"05.03.2025"})"},
      {T::toRemessaNegativacaoSemProtesto, R"(,"indicadorNegativar":"S"})"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.resto);
    t.OcorrenciaOriginal.Tipo = c.tipo;
    t.RetornoWeb = TBoletoRetornoWS();
    EXPECT_TRUE(Enviar(TOperacao::tpAltera));
    EXPECT_EQ(banco->pedidos().back().caminho, "/sicredi-cobranca-ws-ecomm-api/ecomm/v1/boleto/comandoInstrucao");
    EXPECT_EQ(banco->pedidos().back().corpo, base + c.resto);
    EXPECT_TRUE(t.RetornoWeb.ListaRejeicao().empty());
  }
  t.OcorrenciaOriginal.Tipo = T::toRemessaAlterarMulta;
  EXPECT_FALSE(Enviar(TOperacao::tpAltera));
  EXPECT_EQ(banco->pedidos().back().corpo, base + "}");
  ASSERT_EQ(t.RetornoWeb.ListaRejeicao().size(), 1u);
  EXPECT_EQ(t.RetornoWeb.ListaRejeicao()[0].Versao, "instrucaoComando");

  ASSERT_TRUE(Enviar(TOperacao::tpBaixa));
  EXPECT_EQ(banco->pedidos().back().corpo,
            base + R"(,"instrucaoComando":"PEDIDO_BAIXA","complementoInstrucao":null})");
}

// Registered, paid, and read back settled by its detail and by the list of the day's settlements; the list
// filters as the bank's query string; refusals before sending; a refused master token.
TEST_F(SicrediEcommWSTest, RegistradoPagoEConsultado) {
  TTitulo& t = Titulo();
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  ASSERT_TRUE(banco->pagar("252001230"));
  ASSERT_TRUE(Enviar(TOperacao::tpConsultaDetalhe));
  EXPECT_EQ(banco->pedidos().back().consulta, "agencia=0100&posto=02&cedente=12345&nossoNumero=252001230");
  const TBoletoTituloRet& r = t.RetornoWeb.DadosRet.TituloRet;
  EXPECT_EQ(r.EstadoTituloCobranca, "LIQUIDADO");
  EXPECT_EQ(r.ValorPago, Currency::FromDouble(150.50));
  EXPECT_EQ(r.DataCredito, Date::Hoje());
  EXPECT_EQ(r.Vencimento, Date(2025, 3, 10));

  boletos.LimparTitulos();
  TBoletoWSFiltroConsulta& f = boletos.Configuracoes().WebService.Filtro;
  f.indicadorSituacao = TIndicadorSituacaoBoleto::isbBaixado;
  f.dataMovimento = {Date::Hoje(), Date::Hoje()};
  ASSERT_TRUE(Enviar(TOperacao::tpConsulta));
  EXPECT_EQ(banco->pedidos().back().consulta, "agencia=0100&posto=02&cedente=12345&tipoData=DATA_LIQUIDACAO&dataInicio=" +
                                                  Hoje() + "&dataFim=" + Hoje());
  auto& lista = boletos.ListaConsultaRetornoWeb;
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]->DadosRet.TituloRet.NossoNumero, "252001230");
  EXPECT_EQ(lista[0]->DadosRet.TituloRet.DataRegistro, Date::Hoje());
  EXPECT_EQ(lista[0]->DadosRet.TituloRet.ValorPago, Currency::FromDouble(150.50));

  lista.clear();
  f.indicadorSituacao = TIndicadorSituacaoBoleto::isbAberto;
  f.dataVencimento = {Date(2025, 3, 1), Date(2025, 3, 31)};
  f.dataRegistro = {Date(2025, 1, 1), Date(2025, 1, 31)};
  Enviar(TOperacao::tpConsulta);
  EXPECT_EQ(banco->pedidos().back().consulta,
            "agencia=0100&posto=02&cedente=12345&tipoData=DATA_VENCIMENTO&dataInicio=01/03/2025&dataFim=31/03/2025"
            "&tipoData=DATA_EMISSAO&dataInicio=01/01/2025&dataFim=31/01/2025");
  lista.clear();
  f.indicadorSituacao = TIndicadorSituacaoBoleto::isbNenhum;
  EXPECT_FALSE(Enviar(TOperacao::tpConsulta));
  EXPECT_EQ(banco->pedidos().back().consulta, "agencia=0100&posto=02&cedente=12345&");
  ASSERT_EQ(lista.size(), 1u);
  ASSERT_EQ(lista[0]->ListaRejeicao().size(), 1u);
  EXPECT_EQ(lista[0]->ListaRejeicao()[0].Codigo, "0030");

  const std::size_t enviados = banco->pedidos().size();
  {
    TBoletoWS ws(boletos);
    TBoletoW_Sicredi_APIECOMM envio(ws);
    boletos.Cedente().SetConta("");
    EXPECT_EQ(teste::Erro([&] { envio.GerarRemessa(); }),
              "TBoletoW_Sicredi_APIECOMM Obrigatório informar o contaBeneficiario. ");
    boletos.Cedente().SetConta("12345");
  }
  Titulo();
  EXPECT_EQ(teste::Erro([&] { Enviar(TOperacao::tpPIXCancelar); }),
            "Erro: TBoletoW_Sicredi_APIECOMMOperação PIX_CANCELAR não Implementado para este Banco");
  EXPECT_EQ(banco->pedidos().size(), enviados);
  boletos.Cedente().CedenteWS.ClientID = "outro";
  EXPECT_EQ(teste::Erro([&] { Enviar(TOperacao::tpConsultaDetalhe); }),
            "Erro: TBoletoW_Sicredi_APIECOMMErro ao gerar token de Autenticação: Código: -E0010\r"
            "Token de acesso inválido\rParametro: token");
}

// Answers read without the bank: an object where the query reads an array, and a "codigo" under a status the
// bank does not use for refusals.
TEST_F(SicrediEcommWSTest, LeituraDasRespostas) {
  TRetornoEnvio_Sicredi_APIECOMM leitor(boletos);
  TTitulo& t = Titulo();
  boletos.Configuracoes().WebService.Operacao = TOperacao::tpConsultaDetalhe;
  leitor.HTTPResultCode = 200;
  leitor.FRetWS = R"({"nossoNumero":"1"})";
  EXPECT_FALSE(leitor.RetornoEnvio(0));
  boletos.Configuracoes().WebService.Operacao = TOperacao::tpInclui;
  leitor.HTTPResultCode = 500;
  leitor.FRetWS = R"({"codigo":"9999","mensagem":"falha"})";
  EXPECT_TRUE(leitor.RetornoEnvio(0));
  EXPECT_TRUE(t.RetornoWeb.ListaRejeicao().empty());
}

}  // namespace
