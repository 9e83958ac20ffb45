// The provider base through a provider derived from it, against the local municipal service over HTTPS:
// the fixed pipelines (limits, modes, the stop at the first failing step, connection faults, schemas, the
// status and the outcome on every exit), the request helpers and signing, and the code tables.
#include "nfse/provider/core/NFSeXProviderBase.h"

#include "engines/core/DFeConversao.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "standins/FakeNFSe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace nfsex_base_test {

using namespace nfse::provider;
using nfsex_base::ComponenteBase;
using nfsex_base::ProvedorBaseDeTeste;
namespace fs = std::filesystem;

const std::string kEnvelope11 = "http://schemas.xmlsoap.org/soap/envelope/";

// Reads a whole file byte for byte. A file that does not exist gives an empty text, so a check on
// its content fails instead of raising.
std::string Ler(const std::string& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The codes in list order, so one comparison covers number, order and content of the errors or
// warnings.
std::vector<std::string> Codigos(const TNFSeEventoCollection& l) {
  std::vector<std::string> r;
  for (int i = 0; i < l.Count(); ++i) r.push_back(l[i].Codigo);
  return r;
}

// One municipal service runs for the whole suite, while the component, the provider and the output
// folder are new for each test. The service's list of requests therefore keeps growing from test
// to test, and tests compare counts taken before and after a call.
class ProvedorBase : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    // The folder's path must exist before Iniciar, which receives it together with the reply
    // files. The port is read back afterwards because Url needs it.
    pasta = new std::string(ssltest::PastaTemp() + "/fake-nfse-base");
    servico.Iniciar(*pasta, 9116,
                    {{"sucesso.xml", "<soap:Envelope xmlns:soap=\"" + kEnvelope11 +
                                         "\"><soap:Body><Resposta><Protocolo>{protocolo}</Protocolo></Resposta>"
                                         "</soap:Body></soap:Envelope>"},
                     {"municipio.ini", "[/ws]\nestilo=soap11\nmodelo=sucesso.xml\n"
                                       "[/falha]\nestilo=soap11\ndesfecho=falha500soap11\ncodigo=soap:Server\n"
                                       "mensagem=Lote invalido\n"}});
    fake = servico.fake;
    porta = servico.porta;
  }
  static void TearDownTestSuite() {
    servico.Parar();
    // Frees the text holding the path; the files on disk stay.
    delete pasta;
  }

  void SetUp() override {
    const auto& cert = ssltest::Padrao();
    auto& conf = comp.Configuracoes();
    conf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    conf.Geral().SetSSLHttpLib(TSSLHttpLib::httpWinHttp);
    conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    conf.WebServices().Salvar = false;
    conf.Certificados().SetDadosPFX(cert.pfx);
    conf.Certificados().SetSenha(cert.senha);
    // A folder named after the test, emptied first, so a file left by an earlier run cannot
    // satisfy a check.
    saida = ssltest::PastaTemp() + "/base-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(saida);
    fs::create_directories(saida);
    conf.Arquivos().SetPathSalvar(saida);
    conf.Arquivos().SetPathSchemas(saida + "/schemas");
    conf.Geral().MontarPathSchema = false;
    // Hooked up before the provider is selected. It records each status the component passes
    // through, so a test can also show that a status was not reached.
    comp.OnStatusChange = [this](dfe::TMotorDFe&) { estados.push_back(comp.Status()); };
    p = &comp.Selecionar();
    p->url = Url("/ws");
    // Off by default, because the tests give no schema files; the schema test switches it on
    // itself.
    p->ConfigSchemas().Validar = false;
  }

  static std::string Url(const std::string& caminho) { return "https://127.0.0.1:" + std::to_string(porta) + caminho; }
  static std::size_t Pedidos() { return fake->pedidos().size(); }
  // Appends notes with RPS numbers from 1 and does not clear the list, so a test that calls it
  // more than once has to clear first.
  void Notas(int n) {
    for (int i = 0; i < n; ++i) comp.NotasFiscais().New().NFSe().IdentificacaoRps.Numero = std::to_string(i + 1);
  }
  // The response object also carries the request: lot number and mode are set on it before Emite
  // runs. The component keeps the same object between calls, so Clear must come first or old
  // errors would remain.
  TNFSeEmiteResponse& Emite(const std::string& lote, TmodoEnvio modo) {
    auto& r = comp.WebService().Emite;
    r.Clear();
    r.NumeroLote = lote;
    r.ModoEnvio = modo;
    return r;
  }

  ComponenteBase comp;
  // Points into comp, which owns the provider; it has to be fetched again after the municipality
  // changes.
  ProvedorBaseDeTeste* p = nullptr;
  std::string saida;
  std::vector<TStatusMotorNFSeClassico> estados;
  static inline nfsex_teste::ServicoMunicipal servico;
  static inline qvfakes::FakeNFSe* fake = nullptr;
  static inline std::string* pasta = nullptr;
  static inline int porta = 0;
};

TEST_F(ProvedorBase, DefaultsAndAddressesOfTheBase) {
  EXPECT_EQ(p->ConfigGeral().NumMaxRpsEnviar, 50);
  EXPECT_EQ(p->ConfigGeral().NumMaxRpsGerar, 1);
  EXPECT_EQ(p->ConfigGeral().Identificador, "Id");
  EXPECT_EQ(p->ConfigSchemas().GerarNFSe, "nfse.xsd");
  EXPECT_EQ(p->ConfigSchemas().Teste, "nfse.xsd");
  EXPECT_EQ(p->ConfigMsgDados().CancelarNFSe.InfElemento, "InfPedidoCancelamento");
  EXPECT_TRUE(p->ConfigAssinar().IncluirURI);
  // A municipality without a registry section gives empty addresses for every method.
  for (TMetodo m : {tmRecepcionar, tmGerar, tmConsultarSeqRps, tmGerarLote, tmTodos})
    EXPECT_EQ(p->ObterUrlServico(m), "") << int(m);
  // The municipality's system names the folder: Futurize 2.02.
  comp.Configuracoes().Geral().SetCodigoMunicipio(3163201);
  // Changing the municipality can change the provider, so the pointer taken in SetUp is not used
  // any further.
  p = comp.provedor.get();
  const std::string esquemas = comp.Configuracoes().Arquivos().PathSchemas();
  EXPECT_EQ(p->GetSchemaPath(), esquemas + "Futurize/2.02/");
  // Addresses from the registry text the component keeps: the environment picks the set.
  comp.Configuracoes().WebServices().Params = {"[3163201]", "ProRecepcionar=https://p/rec",
                                               "HomRecepcionar=https://h/rec", "Params=SubVersao:1"};
  // The registry text was given after the provider was selected, so the defaults are set again for
  // it to take effect.
  p->DefinirPadroes();
  comp.Configuracoes().WebServices().Ambiente = dfeConversao::taProducao;
  EXPECT_EQ(p->ObterUrlServico(tmRecepcionar), "https://p/rec");
  // Cancelling has no address of its own in the text and gets the one of Recepcionar.
  EXPECT_EQ(p->ObterUrlServico(tmCancelarNFSe), "https://p/rec");
  comp.Configuracoes().WebServices().Ambiente = dfeConversao::taHomologacao;
  // The environment is looked at when the address is asked for: it changed without another
  // DefinirPadroes.
  EXPECT_EQ(p->ObterUrlServico(tmRecepcionar), "https://h/rec");
  // Batch generation has no fallback address, which fits a step that sends nothing.
  EXPECT_EQ(p->ObterUrlServico(tmGerarLote), "");
  EXPECT_EQ(p->ConfigGeral().Params().ValorParametro("SubVersao"), "1");
  // A provider cannot exist without its component; the constructor raises at once instead of
  // failing at a later use.
  EXPECT_THROW(ProvedorBaseDeTeste(nullptr), dfe::EDFeException);
  EXPECT_EQ(ssltest::Mensagem([] { ProvedorBaseDeTeste x(nullptr); }), "Componente MotorNFSeX não informado");
}

// One emission: the lot and notes given, the modes of request and provider, the limits, and the
// errors or the service call expected. maxRps is the limit the response must report.
struct CasoEmissao {
  const char* nome;
  std::string lote;
  int notas;
  TmodoEnvio modoPedido;
  TmodoEnvio modoProvedor;
  int maxEnviar;
  int minEnviar;
  std::vector<std::string> erros;
  std::string servico;  // the transport operation, empty when nothing is sent
  int maxRps;
};

TEST_F(ProvedorBase, EmissionLimitsAndModesChooseTheServiceOrStopBeforeBuilding) {
  // The mode of the request wins; meAutomatico leaves the choice to the provider, and when both
  // are automatic the call goes to GerarNFSe. The first row breaks two rules at once, no lot
  // number and 2 notes with a maximum of 1, and both errors are reported in that order. The
  // minimum of 3 stops a batch of one note with X005 but not the unitary mode, whose maximum is 1,
  // the value of NumMaxRpsGerar.
  const std::vector<CasoEmissao> casos = {
      {"sem lote e acima do maximo", "", 2, meAutomatico, meLoteAssincrono, 1, 1, {"X111", "X003"}, "", 1},
      {"unitario abaixo do minimo", "7", 1, meUnitario, meLoteAssincrono, 50, 3, {}, "GerarNFSe:7", 1},
      {"lote abaixo do minimo", "7", 1, meLoteAssincrono, meAutomatico, 50, 3, {"X005"}, "", 50},
      {"automatico nos dois", "8", 2, meAutomatico, meAutomatico, 50, 1, {}, "GerarNFSe:8", 50},
      {"sincrono pedido ganha do provedor", "9", 1, meLoteSincrono, meLoteAssincrono, 50, 1, {},
       "RecepcionarSincrono:9", 50},
      {"assincrono do provedor", "10", 1, meAutomatico, meLoteAssincrono, 50, 1, {}, "Recepcionar:10", 50},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Notes add up across calls, so without this the second row would already be sent 3 of them.
    comp.NotasFiscais().Clear();
    Notas(c.notas);
    // The test provider's records of steps and of transport calls also carry over from row to row.
    p->passos.clear();
    p->chamadas.clear();
    p->ConfigGeral().ModoEnvio = c.modoProvedor;
    p->ConfigGeral().NumMaxRpsEnviar = c.maxEnviar;
    p->ConfigGeral().NumMinRpsEnviar = c.minEnviar;
    auto& r = Emite(c.lote, c.modoPedido);
    const auto antes = Pedidos();
    p->Emite();
    EXPECT_EQ(Codigos(r.Erros), c.erros);
    EXPECT_EQ(r.MaxRps, c.maxRps);
    EXPECT_EQ(comp.Status(), stNFSeIdle);
    if (c.servico.empty()) {
      // The build step is entered, and the limits stop the work inside it: no transport call, no
      // request at the service and no later step.
      EXPECT_EQ(p->passos, std::vector<std::string>{"MontarEmite"});
      EXPECT_TRUE(p->chamadas.empty());
      EXPECT_EQ(Pedidos(), antes);
      EXPECT_FALSE(r.Sucesso);
    } else {
      EXPECT_EQ(p->chamadas, std::vector<std::string>{c.servico});
      // The reading step comes last, and the reply it worked on stays in ArquivoRetorno.
      EXPECT_EQ(p->passos.back(), "LerEmite");
      EXPECT_TRUE(r.Sucesso);
      EXPECT_NE(r.ArquivoRetorno.find("<Protocolo>"), std::string::npos) << r.ArquivoRetorno;
    }
  }
  // The table's text ends open, just before the number of the limit.
  EXPECT_EQ(DescricaoErroNFSe("X003"), "Conjunto de RPS transmitidos (máximo de ");
}

// A SOAP fault and a refused connection take the same way out: one X999 error, no success, and the
// status back to idle.
TEST_F(ProvedorBase, AFailingTransportGivesOneConnectionErrorAndKeepsTheEnvelopes) {
  Notas(1);
  for (const std::string caminho : {"/falha", "recusa"}) {
    SCOPED_TRACE(caminho);
    // A port nobody listens on refuses the connection; /falha answers a SOAP fault.
    p->url = caminho == "recusa" ? "https://127.0.0.1:1/ws" : Url(caminho);
    p->passos.clear();
    // SetUp and the previous round left statuses here; the count at the end must cover this call
    // alone.
    estados.clear();
    auto& r = Emite("5", meLoteAssincrono);
    p->Emite();
    // An assertion and not an expectation, as the first error is read on the next lines.
    ASSERT_EQ(r.Erros.Count(), 1);
    EXPECT_EQ(r.Erros[0].Codigo, "X999");
    EXPECT_TRUE(r.Erros[0].Descricao.starts_with("Erro de Conexão: ")) << r.Erros[0].Descricao;
    // Something must follow the fixed prefix, so that the cause reaches the caller.
    EXPECT_GT(r.Erros[0].Descricao.size(), std::string("Erro de Conexão: ").size());
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(comp.Status(), stNFSeIdle);
    // What was to be sent stays available after the failure.
    EXPECT_NE(r.EnvelopeEnvio.find("<EnviarLoteRpsEnvio>"), std::string::npos);
    // The reading step was not entered, as there is no reply to read.
    EXPECT_EQ(p->passos.back(), "Construido");
    // The waiting status is for a batch that was delivered, so a failed send must not pass through
    // it.
    EXPECT_EQ(std::count(estados.begin(), estados.end(), stNFSeAguardaProcesso), 0);
  }
}

// Takes one query through the four outcomes of the schema step: not checked, refused, schema file
// missing, and service not offered.
TEST_F(ProvedorBase, SchemaStepValidatesRefusesOrWarns) {
  fs::create_directories(saida + "/schemas");
  // The schema allows just this root element with one Protocolo, and the query's message does not
  // match it.
  ssltest::GravarArquivo(saida + "/schemas/situacao.xsd",
                         "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                         "<xs:element name=\"ConsultaSituacaoEnvio\"><xs:complexType><xs:sequence>"
                         "<xs:element name=\"Protocolo\" type=\"xs:string\"/></xs:sequence></xs:complexType>"
                         "</xs:element></xs:schema>");
  auto& r = comp.WebService().ConsultaSituacao;
  const auto rodar = [&] {
    // Clear also empties the protocol, which is why it is set again for each round.
    r.Clear();
    r.Protocolo = "P1";
    p->chamadas.clear();
    p->ConsultaSituacao();
  };
  // Off: the schema that would refuse is never read.
  p->ConfigSchemas().ConsultarSituacao = "situacao.xsd";
  rodar();
  EXPECT_EQ(r.Erros.Count(), 0);
  EXPECT_EQ(r.Alertas.Count(), 0);
  EXPECT_EQ(p->chamadas.size(), 1u);

  // The same message and schema as before; now that checking is on, the request stops before the
  // transport.
  p->ConfigSchemas().Validar = true;
  rodar();
  ASSERT_EQ(Codigos(r.Erros), std::vector<std::string>{"X800"});
  EXPECT_TRUE(r.Erros[0].Descricao.starts_with("Erro de Validação: ")) << r.Erros[0].Descricao;
  // The prefix takes 21 bytes, since its two accented letters need two each in UTF-8. A longer
  // text holds the validator's own message.
  EXPECT_GT(r.Erros[0].Descricao.size(), 21u);
  EXPECT_TRUE(p->chamadas.empty());
  EXPECT_FALSE(r.Sucesso);

  // A schema the installation lacks: a warning that names it, and the request goes.
  p->ConfigSchemas().ConsultarSituacao = "faltando.xsd";
  rodar();
  EXPECT_EQ(r.Erros.Count(), 0);
  ASSERT_EQ(Codigos(r.Alertas), std::vector<std::string>{"X800"});
  // The warning names the file, so the installation can be completed; unlike an error it does not
  // hold the request back.
  EXPECT_NE(r.Alertas[0].Descricao.find("faltando.xsd"), std::string::npos);
  EXPECT_EQ(p->chamadas.size(), 1u);

  // "***": the provider lacks the service; nothing is sent.
  p->ConfigSchemas().ConsultarSituacao = "***";
  // Counted at the service itself, which shows that nothing left the program.
  const auto antes = Pedidos();
  rodar();
  ASSERT_EQ(Codigos(r.Erros), std::vector<std::string>{"X001"});
  EXPECT_EQ(r.Erros[0].Descricao, "Serviço não implementado pelo Provedor.");
  EXPECT_EQ(Pedidos(), antes);
}

TEST_F(ProvedorBase, OutcomeAndStatusOnEveryExit) {
  // A reader that records an error after the send succeeded: no success beside an error.
  p->aoLer = [](TNFSeWebserviceResponse& r) {
    // The reader claims success and records an error; the pipeline settles the outcome after
    // reading, and the error counts for more.
    r.Sucesso = true;
    r.Erros.New().Codigo = "E10";
  };
  auto& r = comp.WebService().ConsultaLoteRps;
  r.Clear();
  r.Protocolo = "77";
  p->ConsultaLoteRps();
  EXPECT_FALSE(r.Sucesso);
  EXPECT_EQ(comp.Status(), stNFSeIdle);
  EXPECT_EQ(p->chamadas, std::vector<std::string>{"ConsultarLote:77"});

  // A build step that raises: the exception reaches the caller and the status is idle again.
  p->aoLer = nullptr;
  p->aoMontar = [](TNFSeWebserviceResponse&) { throw std::runtime_error("falhou"); };
  // The status is put back while the exception passes through. Otherwise the component would look
  // busy after the caller has handled it.
  EXPECT_THROW(p->ConsultaLoteRps(), std::runtime_error);
  EXPECT_EQ(comp.Status(), stNFSeIdle);
}

TEST_F(ProvedorBase, NFSeQueryPrefixFromNumbersOrDates) {
  auto& r = comp.WebService().ConsultaNFSe;
  r.Clear();
  // The method alone is enough: the query type is derived from it, as checked below.
  r.Metodo = tmConsultarNFSePorFaixa;
  r.InfConsultaNFSe->NumeroIniNFSe = "12";
  r.InfConsultaNFSe->NumeroFinNFSe = "abc";
  r.InfConsultaNFSe->Pagina = 3;
  p->ConsultaNFSe();
  // First number, last number and page take 15, 15 and 6 digits, 36 together. "12" becomes
  // thirteen zeros and 12, "abc" counts as 0, and page 3 is 000003.
  const std::string prefixo = std::string(13, '0') + "12" + std::string(15, '0') + "000003";
  ASSERT_EQ(prefixo.size(), 36u);
  EXPECT_EQ(p->chamadas, std::vector<std::string>{"ConsultarNFSePorFaixa:" + prefixo});
  EXPECT_EQ(r.InfConsultaNFSe->tpConsulta, tcPorFaixa);

  p->chamadas.clear();
  r.Clear();
  r.InfConsultaNFSe->DataInicial = dfe::EncodeDate(2026, 1, 5);
  r.InfConsultaNFSe->DataFinal = dfe::EncodeDate(2026, 2, 6);
  p->ConsultaNFSe();
  // With dates and no numbers the prefix is the two dates as year, month and day, and no page is
  // added.
  EXPECT_EQ(p->chamadas, std::vector<std::string>{"ConsultarNFSe:2026010520260206"});
}

// A query by period is signed according to the switch of the range query, ConsultarNFSePorFaixa,
// and not that of the plain query. Each switch is tried alone to keep the two apart.
TEST_F(ProvedorBase, PeriodQuerySignsWithTheRangeElement) {
  p->ConfigAssinar().ConsultarNFSePorFaixa = true;
  // Signing needs the name of the element to sign, and it must be the one the request has.
  p->ConfigMsgDados().ConsultarNFSePorFaixa.DocElemento = "ConsultaNFSeEnvio";
  auto& r = comp.WebService().ConsultaNFSe;
  r.Clear();
  r.InfConsultaNFSe->tpConsulta = tcPorPeriodo;
  r.ArquivoEnvio.clear();
  p->ConsultaNFSe();
  EXPECT_EQ(r.Erros.Count(), 0);
  EXPECT_NE(r.ArquivoEnvio.find("<Signature"), std::string::npos) << r.ArquivoEnvio;
  p->ConfigAssinar().ConsultarNFSePorFaixa = false;
  p->ConfigAssinar().ConsultarNFSe = true;
  // Clear also removes the signed request of the first round, so the search below looks at the new
  // one.
  r.Clear();
  r.InfConsultaNFSe->tpConsulta = tcPorPeriodo;
  p->ConsultaNFSe();
  EXPECT_EQ(r.ArquivoEnvio.find("<Signature"), std::string::npos) << "the plain query's switch is not the range's";
}

TEST_F(ProvedorBase, BatchGenerationSavesTheFileAndSendsNothing) {
  Notas(2);
  p->url.clear();  // a client would raise
  // Batch generation has its own response object, apart from the one of Emite.
  auto& r = comp.WebService().Gerar;
  r.Clear();
  r.NumeroLote = "31";
  r.ModoEnvio = meLoteAssincrono;
  const auto antes = Pedidos();
  p->GeraLote();
  EXPECT_EQ(r.Erros.Count(), 0);
  EXPECT_EQ(Pedidos(), antes);
  EXPECT_TRUE(p->chamadas.empty());
  // The file is named after the lot and lies in the save folder. It is written although saving of
  // the web service files is switched off in SetUp.
  EXPECT_EQ(r.NomeArq, comp.Configuracoes().Arquivos().PathSalvar() + "31-env-lot.xml");
  EXPECT_NE(Ler(r.NomeArq).find("<NumeroLote>31</NumeroLote>"), std::string::npos);
  EXPECT_EQ(comp.Status(), stNFSeIdle);
}

TEST_F(ProvedorBase, SubstitutionStopsOnTheCancellationsErrors) {
  p->aoMontar = [](TNFSeWebserviceResponse& r) {
    // The hook runs for each response that is built. It spares the substitution's own, so the
    // error lands on the cancellation built on the way.
    if (dynamic_cast<TNFSeSubstituiNFSeResponse*>(&r) == nullptr) r.Erros.New().Codigo = "X108";
  };
  auto& r = comp.WebService().SubstituiNFSe;
  r.Clear();
  p->SubstituiNFSe();
  // The cancellation's error is handed on to the substitution's response, the one the caller
  // reads.
  EXPECT_EQ(Codigos(r.Erros), std::vector<std::string>{"X108"});
  EXPECT_TRUE(p->chamadas.empty());
  EXPECT_EQ(comp.Status(), stNFSeIdle);
}

// ---- Helpers and signing -------------------------------------------------------------------------------

TEST_F(ProvedorBase, IdentifiersAndSmallElements) {
  // The attribute comes with a leading space, ready to be put straight behind a tag name.
  EXPECT_EQ(p->GerarIdLote("15"), " Id=\"Lote_15\"");
  // The digits are the CNPJ, 123 and 9 run together without separators.
  EXPECT_EQ(p->GerarIdCancelamento("11222333000181", "123", "9"), " Id=\"Canc_112223330001811239\"");
  EXPECT_EQ(TNFSeXProvider::MontarTagCpfCnpj("123.456.789-09", "tc:"), "<tc:Cpf>12345678909</tc:Cpf>");
  EXPECT_EQ(TNFSeXProvider::MontarTagCpfCnpj("11.222.333/0001-81"), "<Cnpj>11222333000181</Cnpj>");
  // Without any digits no element is written, not even an empty one.
  EXPECT_EQ(TNFSeXProvider::MontarTagCpfCnpj("./-"), "");
  p->ConfigWebServices().VersaoDados = "2.02";
  EXPECT_EQ(p->MontarCabecalho("urn:n"),
            "<cabecalho versao=\"\" xmlns=\"urn:n\"><versaoDados>2.02</versaoDados></cabecalho>");
  // With no identifier name configured, the whole attribute is left out.
  p->ConfigGeral().Identificador.clear();
  EXPECT_EQ(p->GerarIdLote("15"), "");
  EXPECT_EQ(p->GerarIdCancelamento("1", "2", "3"), "");

  EXPECT_EQ(p->GerarIdAssinatura("<X Id=abc>", "X", "Id"), "") << "no signature value: the XML is not read";
  p->ConfigAssinar().IdSignatureValue = "Ass_";
  // The id is taken from X although A comes first with its own, and Id is assumed when the
  // attribute's name is given empty.
  EXPECT_EQ(p->GerarIdAssinatura("<A Id=\"1\"/><X Id=\"r9\"/>", "X", ""), " Id=\"Ass_r9\"");

  const std::string rps = "<Rps xmlns=\"http://www.abrasf.org.br/nfse.xsd\" Id=\"r\"><InfRps>1</InfRps>"
                          "<Signature>s</Signature></Rps>";
  // Just the start tag of the RPS loses its attributes; the content and the signature stay as they
  // are.
  EXPECT_EQ(p->AjustarRpsParaLote(rps), "<Rps><InfRps>1</InfRps><Signature>s</Signature></Rps>");
  p->ConfigMsgDados().PrefixoTS = "tc";
  // The prefixed start tag closes with its own name, or the batch would not parse.
  EXPECT_EQ(p->AjustarRpsParaLote(rps), "<tc:Rps><InfRps>1</InfRps><Signature>s</Signature></tc:Rps>");
  // An RPS that already has the prefix does not get it a second time.
  EXPECT_EQ(p->AjustarRpsParaLote("<tc:Rps Id=\"r\"><InfRps>1</InfRps></tc:Rps>"), "<tc:Rps><InfRps>1</InfRps></tc:Rps>");
}

TEST_F(ProvedorBase, SigningFailuresBecomeSigningErrors) {
  // The signature's id prefix makes the signing step look up the element's Id, which fails below
  // on the missing quote.
  p->ConfigAssinar().ConsultarSituacao = true;
  p->ConfigAssinar().IdSignatureValue = "Ass_";
  auto& r = comp.WebService().ConsultaSituacao;
  r.Clear();
  // The request's element has its Id unquoted.
  const std::string xml = "<ConsultarSituacaoLoteRpsEnvio Id=s1><P>1</P></ConsultarSituacaoLoteRpsEnvio>";
  r.ArquivoEnvio = xml;
  p->AssinarComElemento(r, true, p->ConfigMsgDados().ConsultarSituacao, "ConsultarSituacaoLoteRpsEnvio", "");
  ASSERT_EQ(Codigos(r.Erros), std::vector<std::string>{"X801"});
  EXPECT_EQ(r.Erros[0].Descricao, "Erro ao Assinar: Não encontrei início do URI: aspas inicial");
  // A failed signing leaves the request as it was, not half changed.
  EXPECT_EQ(r.ArquivoEnvio, xml);

  // An expired certificate is refused before anything is signed.
  ssltest::Opcoes o;
  // A validity of minus one day makes a certificate that has already ended.
  o.diasValidade = -1;
  const auto vencido = ssltest::Gerar(o);
  comp.Configuracoes().Certificados().SetDadosPFX(vencido.pfx);
  comp.Configuracoes().Certificados().SetSenha(vencido.senha);
  // The expiry is looked at because this is on; the XML is well formed this time, so the
  // certificate is the sole cause of the error.
  comp.Configuracoes().Certificados().VerificarValidade = true;
  r.Clear();
  r.ArquivoEnvio = "<Rps><InfRps Id=\"r1\">1</InfRps></Rps>";
  p->AssinarComElemento(r, true, p->ConfigMsgDados().XmlRps, "Rps", "InfRps");
  ASSERT_EQ(Codigos(r.Erros), std::vector<std::string>{"X801"});
  EXPECT_NE(r.Erros[0].Descricao.find("Data de Validade do Certificado já expirou: "), std::string::npos)
      << r.Erros[0].Descricao;
  EXPECT_EQ(r.ArquivoEnvio.find("Signature"), std::string::npos);
}

TEST_F(ProvedorBase, SignedRpsVerifiesWithXmlsec) {
  // The batch builder signs each RPS when the provider asks; the signed RPS is checked by xmlsec1.
  p->ConfigAssinar().Rps = true;
  Notas(1);
  // Generating the batch is enough for signing, so this test needs no request to the service.
  auto& r = comp.WebService().Gerar;
  r.Clear();
  r.NumeroLote = "3";
  r.ModoEnvio = meLoteAssincrono;
  p->GeraLote();
  // The text after << is evaluated just when the check fails, so reading the first error is valid
  // there.
  ASSERT_EQ(r.Erros.Count(), 0) << r.Erros[0].Descricao;
  // The note keeps its RPS as signed. The copy in the batch has lost its start tag's attributes,
  // so this one is given to the outside tool.
  const std::string rps = comp.NotasFiscais()[0].XmlRps;
  ASSERT_NE(rps.find("<Signature"), std::string::npos) << rps;
  const std::string arq = saida + "/rps-assinado.xml";
  ssltest::GravarArquivo(arq, rps);
  // xmlsec1 comes with scripts/setup: its absence fails here rather than passing unverified.
  const std::string cmd = "xmlsec1 --verify --id-attr:Id InfRps --insecure " + arq + " >/dev/null 2>&1";
  // xmlsec1 is told that Id on InfRps is an identifier, as nothing in the XML declares it and the
  // signature's reference would not be found. Exit status 0 means the signature verified; the
  // certificate's chain is not part of this check.
  EXPECT_EQ(std::system(cmd.c_str()), 0) << rps;
  // In the batch the RPS keeps its signature behind a bare start tag.
  const std::string lote = Ler(r.NomeArq);
  EXPECT_NE(lote.find("<ListaRps><Rps><InfRps Id=\"Rps_1\">"), std::string::npos) << lote;
  EXPECT_NE(lote.find("</Signature></Rps></ListaRps>"), std::string::npos) << lote;
}

// ---- Code tables ---------------------------------------------------------------------------------------

TEST_F(ProvedorBase, CodeTablesOfTheBaseAndAUnitsReplacement) {
  bool ok = false;
  EXPECT_EQ(p->StrToTributacao(ok, "t"), ttTributavel);
  EXPECT_TRUE(ok);
  // An unknown code falls back to ttIsentaISS, a real member, so the caller has to look at the
  // flag.
  EXPECT_EQ(p->StrToTributacao(ok, "z"), ttIsentaISS);
  EXPECT_FALSE(ok);
  // rtPrestador has no code in the base table, and the empty text reads back as rtNenhum; this
  // member does not survive the round trip.
  EXPECT_EQ(p->ResponsavelRetencaoToStr(rtPrestador), "");
  EXPECT_EQ(p->StrToResponsavelRetencao(ok, ""), rtNenhum);
  EXPECT_TRUE(ok);
  EXPECT_EQ(p->StrToResponsavelRetencao(ok, "2"), rtIntermediario);
  EXPECT_EQ(p->StrToSimNao(ok, ""), snNao);
  EXPECT_EQ(p->SimNaoToStr(snNao), "2");
  EXPECT_EQ(p->TipoRPSToStr(trNone), "0");
  EXPECT_EQ(p->RegimeEspecialTributacaoToStr(retMovimentoMensal), "");
  EXPECT_EQ(p->RegimeEspecialTributacaoDescricao(retNenhum), "");
  EXPECT_TRUE(p->NaturezaOperacaoDescricao(no114).starts_with("104 - "));
  EXPECT_EQ(p->NaturezaOperacaoDescricao(no104), "");
  EXPECT_EQ(p->SituacaoLoteRpsToDescr(sLoteProcessadoSucesso), "Lote Processado com Sucesso");
  EXPECT_EQ(p->SimNaoDescricao(snNao), "Não");

  // A unit's own codes for one family leave the others as the base gives them.
  static constexpr TCodigo<TnfseSimNao> kSimNao[] = {{snSim, "S"}, {snNao, "N"}};
  // Writing and reading have separate tables. Replacing one alone would make the provider write
  // codes that it reads differently.
  p->Tabelas().SimNaoEscrita.Linhas = kSimNao;
  p->Tabelas().SimNaoLeitura.Linhas = kSimNao;
  EXPECT_EQ(p->SimNaoToStr(snSim), "S");
  // Letter case is ignored for a provider's own rows as well.
  EXPECT_EQ(p->StrToSimNao(ok, "n"), snNao);
  EXPECT_EQ(p->TipoRPSToStr(trRPS), "1");
}

// A token is kept for the issuer it was issued for; a failed call or one without a token never replaces it,
// and the configured key stands in only where no token was obtained.
TEST_F(ProvedorBase, TokensKeptPerIssuer) {
  // A reference into the configuration: the issuer is read from here at each call, so changing
  // these fields switches the issuer.
  auto& e = comp.Configuracoes().Geral().Emitente;
  e.CNPJ = "11.222.333/0001-81";
  e.InscMun = "123";
  TNFSeGerarTokenResponse r;
  r.Sucesso = true;
  r.Token = "token-da-primeira";
  p->GuardarTokenObtido(r);
  r.Sucesso = false;
  // A failed call can leave other text in the token field; the success flag keeps it from being
  // stored.
  r.Token = "texto da recusa";
  p->GuardarTokenObtido(r);
  r.Sucesso = true;
  // A call that succeeded without a token must not wipe out the one already kept.
  r.Token.clear();
  p->GuardarTokenObtido(r);
  EXPECT_EQ(p->TokenAtual(), "token-da-primeira");

  e.WSChaveAutoriz = "chave-configurada";
  // The first pair changes the municipal registration alone, the second the CNPJ alone, which
  // shows that both belong to the key.
  for (const auto& [cnpj, im] : {std::pair{"11222333000181", "124"}, std::pair{"44555666000199", "123"}}) {
    SCOPED_TRACE(std::string(cnpj) + " " + im);
    e.CNPJ = cnpj;
    e.InscMun = im;
    EXPECT_EQ(p->TokenAtual(), "");
    EXPECT_EQ(p->TokenAtualOuConfigurado(), "chave-configurada");
  }
  // Stored under the issuer the loop left in place, the second company.
  p->GuardarTokenObtido(std::string("token-da-segunda"));
  // The same company, its CNPJ written with or without punctuation.
  e.CNPJ = "11222333000181";
  e.InscMun = "123";
  // The kept token comes before the configured key, which was used just above for the issuers
  // without one.
  EXPECT_EQ(p->TokenAtualOuConfigurado(), "token-da-primeira");
  auto segredos = p->SegredosObtidos();
  // Sorted because the order in which the tokens are returned is not part of what is checked.
  std::sort(segredos.begin(), segredos.end());
  EXPECT_EQ(segredos, (std::vector<std::string>{"token-da-primeira", "token-da-segunda"}));
}

// A failed call's log line hides the tokens kept, as it hides the configured secrets.
// Neither the log line nor the error the caller reads of a failed call holds a kept token or an address's
// query value.
TEST_F(ProvedorBase, NoLogLineNorErrorHoldsAKeptTokenOrAQueryValue) {
  const std::string token = "token-obtido-0123456789";
  p->GuardarTokenObtido(token);
  std::vector<std::string> log;
  // Collects the log lines the component gives out during the failed call.
  comp.OnGerarLog = [&](const std::string& linha, bool&) { log.push_back(linha); };
  // The token stands in the path and another value in the query, so the address itself would carry
  // both into a connection message. Port 1 refuses the connection.
  p->url = "https://127.0.0.1:1/ws/" + token + "?chave=K-9";
  Notas(1);
  auto& r = Emite("5", meLoteAssincrono);
  p->Emite();
  ASSERT_EQ(r.Erros.Count(), 1);
  EXPECT_EQ(r.Erros[0].Descricao.find("token-obtido"), std::string::npos) << r.Erros[0].Descricao;
  EXPECT_EQ(r.Erros[0].Descricao.find("K-9"), std::string::npos) << r.Erros[0].Descricao;
  // Without any line the loop below would pass while checking nothing.
  ASSERT_FALSE(log.empty());
  for (const auto& l : log) EXPECT_EQ(l.find("token-obtido"), std::string::npos) << l;
  std::string todos;
  for (const auto& l : log) todos += l;
  // The lines are joined because the failure may be logged in any of them; it must still be
  // reported, with the token left out.
  EXPECT_NE(todos.find("ERRO: "), std::string::npos) << todos;
}

}  // namespace nfsex_base_test
