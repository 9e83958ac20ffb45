// The ABRASF v2 provider: the emission message in its shapes, the reply of a synchronous batch stored into
// the notes, the message lists sorted into errors and alerts, and the services the layout does not have.
#include "nfse/provider/abrasf/NFSeProviderABRASFv2.h"

#include "engines/core/DFeException.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/provider/abrasf/NFSeR_ABRASFv2.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NotasFiscais.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <tuple>

namespace {

using namespace abrasf2_teste;
using ::testing::HasSubstr;
using ::testing::Not;

// The layout as a unit takes it: its writer and reader, and no client (nothing here is sent).
class ProvedorAbrasf2 : public TNFSeProviderABRASFv2 {
 public:
  using TNFSeProviderABRASFv2::LerRespostaCancelaNFSe;
  using TNFSeProviderABRASFv2::LerRespostaConsultaLoteRps;
  using TNFSeProviderABRASFv2::LerRespostaConsultaNFSe;
  using TNFSeProviderABRASFv2::LerRespostaConsultaNFSeporRps;
  using TNFSeProviderABRASFv2::LerRespostaEmite;
  using TNFSeProviderABRASFv2::LerRespostaSubstituiNFSe;
  using TNFSeProviderABRASFv2::MontarPedidoCancelaNFSe;
  using TNFSeProviderABRASFv2::MontarPedidoConsultaLoteRps;
  using TNFSeProviderABRASFv2::MontarPedidoConsultaNFSe;
  using TNFSeProviderABRASFv2::MontarPedidoConsultaNFSeporRps;
  using TNFSeProviderABRASFv2::MontarPedidoSubstituiNFSe;
  using TNFSeProviderABRASFv2::ValidarXmlContraSchema;
  using TNFSeProviderABRASFv2::MontarPedidoConsultaSituacao;
  using TNFSeProviderABRASFv2::MontarPedidoGerarToken;
  using TNFSeProviderABRASFv2::TNFSeProviderABRASFv2;

 protected:
  // Each call builds a fresh writer, bound to this provider and to the one note passed in by
  // reference.
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& n) override { return std::make_unique<TNFSeW_ABRASFv2>(*this, n); }
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& n) override { return std::make_unique<TNFSeR_ABRASFv2>(*this, n); }
  // Throws instead of building a client, so a test that strays into the sending step gets an
  // exception and no connection is opened. The tests stay clear of it by calling the build and
  // read steps directly.
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo) override {
    throw dfe::EDFeException("sem cliente");
  }
};

// The component under test, with its provider factory overridden to supply the class above. It
// keeps the provider under its concrete type, so the fixture reaches the methods exposed there
// without a cast.
class Componente : public TMotorNFSeX {
 public:
  std::shared_ptr<ProvedorAbrasf2> provedor;

 protected:
  INFSeXProviderRef CriarProvider() override {
    // Each new provider replaces the stored one. A raw pointer taken from provedor before that has
    // to be fetched again, as the tests that choose a municipality do.
    provedor = TNFSeXProvider::Criar<ProvedorAbrasf2>(this);
    return provedor;
  }
};

// Holds one component and its provider for a single test. GoogleTest builds a new fixture object
// per test, so provider flags, namespaces and notes changed in one test do not reach the next.
class Abrasf2 : public ::testing::Test {
 public:
  void SetUp() override {
    // The folder name carries the name of the running test, so two tests do not share files even
    // when they run side by side.
    pasta = ssltest::PastaTemp() + "/abrasf2-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what a run that ended before TearDown may have left behind.
    std::filesystem::remove_all(pasta);
    comp.Configuracoes().Arquivos().SetPathSalvar(pasta);
    comp.Configuracoes().Arquivos().Salvar = false;
    comp.Configuracoes().Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    comp.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    // This CNPJ and the registration below are repeated as literals in the expected messages, also
    // run together inside the cancellation Id, so a change here means changing those too.
    comp.Configuracoes().Geral().Emitente.CNPJ = "11222333000181";
    comp.Configuracoes().Geral().Emitente.InscMun = "12345";
    // Has to come before the next line: choosing the provider is what leads to CriarProvider, and
    // until then provedor is empty.
    comp.SetProvedor(proFuturize, ve202);
    p = comp.provedor.get();
    // Schema checking is off so that the tests compare message text without needing schema files.
    // The last test switches it on again.
    p->GetConfigSchemas().Validar = false;
  }
  void TearDown() override { std::filesystem::remove_all(pasta); }

  // Adds a copy of the base note and changes just its RPS number. The reference points into the
  // component's collection, so the assignment fills the stored note itself. The number shows up
  // later in Ids such as Dec_1A and is what replies are matched on.
  void AdicionarNota(const char* numero) {
    auto& n = comp.NotasFiscais().New().NFSe();
    n = NotaBase();
    n.IdentificacaoRps.Numero = numero;
  }
  // Builds an emission message from the notes now in the component. The reference returned is to
  // the component's own response, which the next call clears and refills, so check one result
  // before asking for another.
  TNFSeEmiteResponse& Gerar(const std::string& lote, TmodoEnvio modo) {
    auto& r = comp.WebService().Gerar;
    r.Clear();
    r.NumeroLote = lote;
    r.ModoEnvio = modo;
    p->GeraLote();
    return r;
  }
  // Flattens a message list into one string, so that a single comparison covers the count, the
  // order, the codes and the texts. One entry E4 with the text Falhou gives "E4:Falhou;", and an
  // empty list gives an empty string.
  std::string Codigos(const TNFSeEventoCollection& l) {
    std::string s;
    for (int i = 0; i < l.Count(); ++i) s += l[i].Codigo + ":" + l[i].Descricao + ";";
    return s;
  }

  std::string pasta;
  Componente comp;
  // Not an owner: the component holds the provider through its shared pointer.
  ProvedorAbrasf2* p = nullptr;
};

TEST_F(Abrasf2, SynchronousBatchOfTwoWithTheDefaults) {
  AdicionarNota("1");
  AdicionarNota("2");
  // The batch number 15 returns in the message both as the Id Lote_15 and as NumeroLote, while
  // QuantidadeRps comes from the two notes added above.
  const auto& r = Gerar("15", meLoteSincrono);
  ASSERT_EQ(r.Erros.Count(), 0) << Codigos(r.Erros);
  const std::string ns(NameSpaceAbrasfV2());
  EXPECT_THAT(r.ArquivoEnvio,
              ::testing::StartsWith("<EnviarLoteRpsSincronoEnvio xmlns=\"" + ns +
                                    "\"><LoteRps Id=\"Lote_15\" versao=\"2.00\"><NumeroLote>15</NumeroLote>"
                                    "<CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
                                    "<InscricaoMunicipal>12345</InscricaoMunicipal><QuantidadeRps>2</QuantidadeRps>"
                                    "<ListaRps><Rps><InfDeclaracaoPrestacaoServico Id=\"Dec_1A\"><Rps>"));
  // The second RPS follows the first directly and declares no namespace of its own, since it
  // inherits the one on the root.
  EXPECT_THAT(r.ArquivoEnvio, HasSubstr("</Rps><Rps><InfDeclaracaoPrestacaoServico Id=\"Dec_2A\">"));
  EXPECT_THAT(r.ArquivoEnvio, ::testing::EndsWith("</ListaRps></LoteRps></EnviarLoteRpsSincronoEnvio>"));
  // Building the batch also leaves the header text in the configuration, with the same version and
  // namespace as the message.
  EXPECT_EQ(p->GetConfigMsgDados().DadosCabecalho,
            "<cabecalho versao=\"2.00\" xmlns=\"" + ns + "\"><versaoDados>2.00</versaoDados></cabecalho>");
}

TEST_F(Abrasf2, PrefixedMessageWithASecondNamespace) {
  auto& m = p->GetConfigMsgDados();
  m.Prefixo = "nfse";
  // The messages and the RPS get different namespaces here. The first is then bound to the prefix
  // and the second becomes the default, so the root and LoteRps carry the prefix while the
  // elements inside them go without.
  m.LoteRpsSincrono.xmlns = "urn:teste:mensagens";
  m.LoteRps.xmlns = "urn:teste:mensagens";
  m.XmlRps.xmlns = "urn:teste:tipos";
  // With this flag the CNPJ and the registration are wrapped in a Prestador element. In the
  // default shape of the previous test they stand directly under LoteRps.
  p->GetConfigMsgDados().GerarPrestadorLoteRps = true;
  AdicionarNota("1");
  const auto& r = Gerar("15", meLoteSincrono);
  ASSERT_EQ(r.Erros.Count(), 0) << Codigos(r.Erros);
  EXPECT_THAT(r.ArquivoEnvio,
              ::testing::StartsWith("<nfse:EnviarLoteRpsSincronoEnvio xmlns:nfse=\"urn:teste:mensagens\" "
                                    "xmlns=\"urn:teste:tipos\"><nfse:LoteRps Id=\"Lote_15\" versao=\"2.00\">"
                                    "<NumeroLote>15</NumeroLote><Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj>"
                                    "</CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal></Prestador>"
                                    "<QuantidadeRps>1</QuantidadeRps><ListaRps><Rps><InfDeclaracaoPrestacaoServico"));
  EXPECT_THAT(r.ArquivoEnvio, ::testing::EndsWith("</ListaRps></nfse:LoteRps></nfse:EnviarLoteRpsSincronoEnvio>"));
}

TEST_F(Abrasf2, UnitaryEmissionHoldsTheRpsAndChecksItsLimits) {
  // A minimum of two with a single note shows that the lower limit does not hold back a unitary
  // emission, which carries one RPS.
  p->GetConfigGeral().NumMinRpsEnviar = 2;
  AdicionarNota("1");
  const auto& r = Gerar("15", meUnitario);
  ASSERT_EQ(r.Erros.Count(), 0) << Codigos(r.Erros);
  EXPECT_THAT(r.ArquivoEnvio, ::testing::StartsWith("<GerarNfseEnvio xmlns=\"" + NameSpaceAbrasfV2() +
                                                    "\"><Rps><InfDeclaracaoPrestacaoServico"));
  EXPECT_THAT(r.ArquivoEnvio, ::testing::EndsWith("</Rps></GerarNfseEnvio>"));
  AdicionarNota("2");
  // This is the same object as r, now refilled. The collection holds two notes at this point, one
  // above the limit of the unitary mode.
  const auto& r2 = Gerar("15", meUnitario);
  EXPECT_THAT(Codigos(r2.Erros), HasSubstr("X003:Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2"));
  // A refused request leaves the message empty, so there is nothing that could be sent by mistake.
  EXPECT_EQ(r2.ArquivoEnvio, "");
  comp.NotasFiscais().Clear();
  // An empty batch number and an empty collection at once: both codes are expected, so the checks
  // go on after the first failure and gather what they find.
  const auto& r3 = Gerar("", meLoteSincrono);
  EXPECT_THAT(Codigos(r3.Erros), HasSubstr("X111:"));
  EXPECT_THAT(Codigos(r3.Erros), HasSubstr("X002:"));
}

TEST_F(Abrasf2, RepliesSortedIntoErrorsAndAlerts) {
  struct Caso {
    const char* nome;
    const char* xml;
    const char* erros;
    const char* alertas;
  } casos[] = {
      {"alert code, dropped empty message",
       "<EnviarLoteRpsResposta><Protocolo>P9</Protocolo><ListaMensagemRetorno>"
       "<MensagemRetorno><Codigo>L000</Codigo><Mensagem>Aviso</Mensagem></MensagemRetorno>"
       "<MensagemRetorno><Codigo>E160</Codigo><Mensagem></Mensagem></MensagemRetorno>"
       "<MensagemRetorno><Codigo>E10</Codigo><Mensagem>RPS já informado</Mensagem><Correcao>Outro</Correcao>"
       "</MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsResposta>",
       "E10:RPS já informado;", "L000:Aviso;"},
      {"alert list whatever the code",
       "<EnviarLoteRpsResposta><ListaMensagemAlertaRetorno><MensagemRetorno><Codigo>E99</Codigo>"
       "<Mensagem>Só aviso</Mensagem></MensagemRetorno></ListaMensagemAlertaRetorno></EnviarLoteRpsResposta>",
       "", "E99:Só aviso;"},
      {"a lone message under the root",
       "<EnviarLoteRpsResposta><MensagemRetorno><Codigo>E4</Codigo><Mensagem>Falhou</Mensagem></MensagemRetorno>"
       "</EnviarLoteRpsResposta>",
       "E4:Falhou;", ""},
  };
  // The cases share the component's response, hence the Clear before each one. Without it the
  // messages of one case would be counted in the next.
  for (const auto& c : casos) {
    auto& r = comp.WebService().Emite;
    r.Clear();
    r.ModoEnvio = meLoteAssincrono;
    // Starts as true so that a false afterwards can come just from the reading.
    r.Sucesso = true;
    r.ArquivoRetorno = c.xml;
    p->LerRespostaEmite(r);
    // In the first case three messages come in and two remain: L000 goes to the alerts, E160 is
    // dropped for its empty text and E10 becomes an error. In the second the list decides, so E99
    // is an alert in spite of its E.
    EXPECT_EQ(Codigos(r.Erros), c.erros) << c.nome;
    EXPECT_EQ(Codigos(r.Alertas), c.alertas) << c.nome;
    // Alerts alone do not spoil the success. The second case ends true with one alert, and the
    // other two end false because of their error.
    EXPECT_EQ(r.Sucesso, std::string(c.erros).empty()) << c.nome;
  }
  auto& r = comp.WebService().Emite;
  // The last reply had no Protocolo, so the P9 of the first case must not have survived the
  // clearing.
  EXPECT_EQ(r.Protocolo, "");
  r.Clear();
  r.Sucesso = true;
  // The Clear above emptied ArquivoRetorno, so this reads a reply with no content at all. It is
  // reported as an error of its own and does not throw.
  p->LerRespostaEmite(r);
  EXPECT_EQ(Codigos(r.Erros), "X201:WebService retornou um XML vazio.;");
  EXPECT_FALSE(r.Sucesso);
}

TEST_F(Abrasf2, SynchronousReplyStoresEachNoteAndStopsAtAMissingInfNfse) {
  AdicionarNota("1");
  AdicionarNota("2");
  auto& r = comp.WebService().Emite;
  r.Clear();
  r.ModoEnvio = meLoteSincrono;
  // The order is deliberate: RPS 2 first, then an entry without InfNfse, then RPS 1. It shows both
  // that notes are matched by RPS number and that reading ends at the bad entry.
  r.ArquivoRetorno = "<EnviarLoteRpsSincronoResposta><ListaNfse>" + CompNfse("501", "2") +
                     "<CompNfse><Nfse><Outro/></Nfse></CompNfse>" + CompNfse("502", "1") +
                     "</ListaNfse></EnviarLoteRpsSincronoResposta>";
  p->LerRespostaEmite(r);
  // Just the code is compared exactly. The rest of the text need only name the element that was
  // not found.
  EXPECT_EQ(Codigos(r.Erros).substr(0, 5), "X999:");
  EXPECT_THAT(Codigos(r.Erros), HasSubstr("InfNfse"));
  EXPECT_FALSE(r.Sucesso);
  // What was read before the failure is kept: the summary of 501 stays although the reply as a
  // whole has failed.
  ASSERT_EQ(r.Resumos.Count(), 1);
  EXPECT_EQ(r.Resumos[0].NumeroNota, "501");
  EXPECT_EQ(r.Resumos[0].NumeroRps, "2");
  EXPECT_EQ(r.NumeroNota, "501");
  EXPECT_EQ(r.CodigoVerificacao, "V501");
  // The note of RPS 2 holds its NFS-e; the one of RPS 1 was never reached.
  EXPECT_THAT(comp.NotasFiscais()[1].XmlNfse(), HasSubstr("<Numero>501</Numero>"));
  // RPS 1 sits at index 0 and its NFS-e came after the bad entry. Matching by position would have
  // put 501 here instead.
  EXPECT_EQ(comp.NotasFiscais()[0].XmlNfse(), "");
  // The NFS-e was stored into the note that was already there, so the collection has not grown.
  EXPECT_EQ(comp.NotasFiscais().Count(), 2u);

  r.Clear();
  r.ModoEnvio = meLoteSincrono;
  // A list that is present but empty gives X203, while a reply with no list, as in the unitary
  // case below, gives X202. The two codes must stay distinct.
  r.ArquivoRetorno = "<EnviarLoteRpsSincronoResposta><ListaNfse/></EnviarLoteRpsSincronoResposta>";
  p->LerRespostaEmite(r);
  EXPECT_EQ(Codigos(r.Erros), "X203:Não foi retornado nenhuma NFSe.;");
  EXPECT_FALSE(r.Sucesso);
  r.Clear();
  r.ModoEnvio = meUnitario;
  r.ArquivoRetorno = "<GerarNfseResposta/>";
  p->LerRespostaEmite(r);
  EXPECT_EQ(Codigos(r.Erros), "X202:Lista de NFSe não encontrada! (ListaNfse);");
}

TEST_F(Abrasf2, ServicesTheLayoutDoesNotHaveRaiseAndLeaveTheComponentIdle) {
  TNFSeConsultaSituacaoResponse s;
  TNFSeGerarTokenResponse t;
  for (const auto& chamar : std::vector<std::function<void()>>{[&] { p->MontarPedidoConsultaSituacao(s); },
                                                               [&] { p->MontarPedidoGerarToken(t); }}) {
    // A busy status is set first, so that finding the component idle afterwards proves that the
    // refused call reset it.
    comp.SetStatus(stNFSeRecepcao);
    try {
      chamar();
      // FAIL returns from the test function, so the status check below is reached only when the
      // exception was thrown.
      FAIL() << "no exception";
    } catch (const dfe::EDFeException& e) {
      EXPECT_STREQ(e.what(), "Serviço não implementado para este provedor.");
    }
    // The exception must not leave the component marked as receiving, or it would look busy after
    // a call that did nothing.
    EXPECT_EQ(comp.Status(), stNFSeIdle);
  }
}

TEST_F(Abrasf2, QueryRequests) {
  // The leading space belongs to the string, because it is joined straight after the element name.
  const std::string ns = " xmlns=\"" + NameSpaceAbrasfV2() + "\"";
  const std::string prestador =
      "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal>"
      "</Prestador>";
  {
    TNFSeConsultaLoteRpsResponse r;
    // Without a protocol the request stops at the check and no message is built.
    p->MontarPedidoConsultaLoteRps(r);
    EXPECT_EQ(Codigos(r.Erros), "X101:Número do Protocolo não informado.;");
    EXPECT_EQ(r.ArquivoEnvio, "");
    r.Clear();
    r.Protocolo = "P9";
    r.NumeroLote = "15";
    // With this flag the batch number is written after the protocol.
    p->GetConfigMsgDados().UsarNumLoteConsLote = true;
    p->MontarPedidoConsultaLoteRps(r);
    EXPECT_EQ(r.ArquivoEnvio, "<ConsultarLoteRpsEnvio" + ns + ">" + prestador +
                                  "<Protocolo>P9</Protocolo><NumeroLote>15</NumeroLote></ConsultarLoteRpsEnvio>");
  }
  {
    TNFSeConsultaNFSeporRpsResponse r;
    p->MontarPedidoConsultaNFSeporRps(r);
    EXPECT_EQ(Codigos(r.Erros), "X102:Número do RPS não informado.;");
    r.Clear();
    r.NumeroRps = "15";
    r.SerieRps = "A";
    r.TipoRps = "1";
    p->MontarPedidoConsultaNFSeporRps(r);
    // The RPS identification comes before the provider here, whereas the batch query starts with
    // the provider. The comparison is of the whole text, so it fixes the order as well.
    EXPECT_EQ(r.ArquivoEnvio, "<ConsultarNfseRpsEnvio" + ns +
                                  "><IdentificacaoRps><Numero>15</Numero><Serie>A</Serie><Tipo>1</Tipo>"
                                  "</IdentificacaoRps>" + prestador + "</ConsultarNfseRpsEnvio>");
  }
  // One query: filtro fills the filters, contem must appear in the message, and naoContem must
  // not, or is null when there is nothing to rule out.
  struct Caso {
    const char* nome;
    std::function<void(TInfConsultaNFSe&)> filtro;
    bool finalSempre;
    TMetodo metodo;
    const char* contem;
    const char* naoContem;
  } casos[] = {
      {"equal numbers: start only",
       [](TInfConsultaNFSe& i) {
         i.tpConsulta = tcPorFaixa;
         // Equal start and end with the flag off: the end number is left out of the message.
         i.NumeroIniNFSe = i.NumeroFinNFSe = "00123";
       },
       false, tmConsultarNFSePorFaixa,
       "<ConsultarNfseFaixaEnvio xmlns", "NumeroNfseFinal"},
      {"equal numbers, end asked", [](TInfConsultaNFSe& i) { i.NumeroIniNFSe = i.NumeroFinNFSe = "7"; }, true,
       tmConsultarNFSePorFaixa,
       "<Faixa><NumeroNfseInicial>7</NumeroNfseInicial><NumeroNfseFinal>7</NumeroNfseFinal></Faixa><Pagina>1</Pagina>",
       nullptr},
      {"range in digits",
       [](TInfConsultaNFSe& i) {
         // The type says period, yet the expected method is the range query, so the note numbers
         // given below prevail over it.
         i.tpConsulta = tcPorPeriodo;
         i.NumeroIniNFSe = "00123";
         // The end number is reduced to its digits, 12.3 becoming 123, while the start keeps its
         // leading zeros. Although both come to 123, the end is still written with the flag off.
         i.NumeroFinNFSe = "12.3";
       },
       false, tmConsultarNFSePorFaixa,
       "<NumeroNfseInicial>00123</NumeroNfseInicial><NumeroNfseFinal>123</NumeroNfseFinal>", nullptr},
      {"services rendered with one date: no period",
       [](TInfConsultaNFSe& i) {
         i.tpConsulta = tcServicoPrestado;
         // DataFinal is left unset on purpose. A period needs both dates, so PeriodoEmissao is
         // omitted altogether and not written half filled.
         i.DataInicial = dfe::EncodeDate(2026, 1, 1);
         i.CNPJTomador = "11444777000161";
       },
       false, tmConsultarNFSeServicoPrestado,
       "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal>"
       "</Prestador><Tomador><CpfCnpj><Cnpj>11444777000161</Cnpj></CpfCnpj></Tomador><Pagina>1</Pagina>",
       "PeriodoEmissao"},
      {"services taken: asker, period and provider",
       [](TInfConsultaNFSe& i) {
         // The roles turn round for services taken: the configured company becomes the Consulente,
         // and Prestador holds the CNPJ given in the filter.
         i.tpConsulta = tcServicoTomado;
         i.DataInicial = dfe::EncodeDate(2026, 1, 1);
         i.DataFinal = dfe::EncodeDate(2026, 1, 31);
         i.CNPJPrestador = "11444777000161";
         // A page that is given goes into the message. The cases that leave it alone get page 1.
         i.Pagina = 2;
       },
       false, tmConsultarNFSeServicoTomado,
       "<Consulente><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal>"
       "</Consulente><PeriodoEmissao><DataInicial>2026-01-01</DataInicial><DataFinal>2026-01-31</DataFinal>"
       "</PeriodoEmissao><Prestador><CpfCnpj><Cnpj>11444777000161</Cnpj></CpfCnpj></Prestador><Pagina>2</Pagina>",
       nullptr},
  };
  for (const auto& c : casos) {
    TNFSeConsultaNFSeResponse r;
    c.filtro(*r.InfConsultaNFSe);
    // Set on every pass, since the provider is shared by the cases and would otherwise keep the
    // value of the previous one.
    p->GetConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = c.finalSempre;
    p->MontarPedidoConsultaNFSe(r);
    EXPECT_EQ(r.Erros.Count(), 0) << c.nome;
    EXPECT_EQ(r.Metodo, c.metodo) << c.nome;
    EXPECT_THAT(r.ArquivoEnvio, HasSubstr(c.contem)) << c.nome;
    // The guard is needed because HasSubstr builds a string from its argument, which may not be
    // null.
    if (c.naoContem) {
      EXPECT_THAT(r.ArquivoEnvio, Not(HasSubstr(c.naoContem))) << c.nome;
    }
  }
  TNFSeConsultaNFSeResponse r;
  r.InfConsultaNFSe->tpConsulta = tcPorCodigoVerificacao;
  // The layout has no query by verification code, so it is reported as an error in the response
  // and not thrown, unlike the two services in the earlier test.
  p->MontarPedidoConsultaNFSe(r);
  EXPECT_EQ(Codigos(r.Erros), "X001:Serviço não implementado pelo Provedor.;");
  EXPECT_EQ(r.Metodo, tmConsultarNFSe);
  EXPECT_EQ(r.ArquivoEnvio, "");
}

TEST_F(Abrasf2, CancellationRequest) {
  // The municipality selects its provider again: the one of this suite, made afresh.
  comp.Configuracoes().Geral().SetCodigoMunicipio(3163201);
  // The pointer taken in SetUp refers to the provider that has just been replaced, so it must be
  // fetched again before use.
  p = comp.provedor.get();
  ASSERT_NE(p, nullptr);
  TNFSeCancelaNFSeResponse r;
  p->MontarPedidoCancelaNFSe(r);
  EXPECT_EQ(Codigos(r.Erros), "X108:Número da NFSe não informado.;");
  r.Clear();
  r.InfCancelamento->NumeroNFSe = "501";
  r.InfCancelamento->CodCancelamento = "2";
  p->MontarPedidoCancelaNFSe(r);
  const std::string ns = "xmlns=\"" + NameSpaceAbrasfV2() + "\"";
  // The Id joins the CNPJ 11222333000181, the registration 12345 and the note number 501 after
  // Canc_. The namespace is repeated on InfPedidoCancelamento, and CodigoMunicipio is the code
  // chosen at the top of the test.
  EXPECT_EQ(r.ArquivoEnvio,
            "<CancelarNfseEnvio " + ns + "><Pedido><InfPedidoCancelamento Id=\"Canc_1122233300018112345501\" " + ns +
                "><IdentificacaoNfse><Numero>501</Numero><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
                "<InscricaoMunicipal>12345</InscricaoMunicipal><CodigoMunicipio>3163201</CodigoMunicipio>"
                "</IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento></Pedido>"
                "</CancelarNfseEnvio>");
  r.Clear();
  r.InfCancelamento->NumeroNFSe = "501";
  r.InfCancelamento->CodCancelamento = "2";
  // From here on the series is required. The filters are the same as in the request that passed
  // above, so X112 is due to this flag alone.
  p->GetConfigGeral().CancPreencherSerieNfse = true;
  p->MontarPedidoCancelaNFSe(r);
  EXPECT_EQ(Codigos(r.Erros), "X112:Série da NFSe não informada.;");
  EXPECT_EQ(r.ArquivoEnvio, "");
  r.Clear();
  r.InfCancelamento->NumeroNFSe = "501";
  r.InfCancelamento->CodCancelamento = "2";
  // The spaces around the series must be gone in the message, which expects a plain A.
  r.InfCancelamento->SerieNFSe = " A ";
  r.InfCancelamento->MotCancelamento = "Erro de valor";
  p->GetConfigGeral().CancPreencherMotivo = true;
  // The prefix goes on the root and on MotivoCancelamento, while Pedido and InfPedidoCancelamento
  // stay without it. The series flag set earlier is still in force.
  p->GetConfigMsgDados().Prefixo = "nfse";
  p->MontarPedidoCancelaNFSe(r);
  EXPECT_THAT(r.ArquivoEnvio, HasSubstr("<Numero>501</Numero><Serie>A</Serie><CpfCnpj>"));
  EXPECT_THAT(r.ArquivoEnvio,
              HasSubstr("<CodigoCancelamento>2</CodigoCancelamento><nfse:MotivoCancelamento>Erro de valor"
                        "</nfse:MotivoCancelamento></InfPedidoCancelamento></Pedido></nfse:CancelarNfseEnvio>"));
}

TEST_F(Abrasf2, CancellationReply) {
  struct Caso {
    const char* nome;
    const char* xml;
    const char* sucesso;
    const char* situacao;
    const char* erros;
  } casos[] = {
      {"confirmed with a date",
       "<CancelarNfseResposta><RetCancelamento><NfseCancelamento><Confirmacao><Pedido>"
       "<InfPedidoCancelamento Id=\"C1\"><IdentificacaoNfse><Numero>501</Numero><CpfCnpj><Cnpj>11222333000181</Cnpj>"
       "</CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal><CodigoMunicipio>3163201</CodigoMunicipio>"
       "</IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento></Pedido>"
       "<DataHora>2026-01-06T09:00:00</DataHora></Confirmacao></NfseCancelamento></RetCancelamento>"
       "</CancelarNfseResposta>",
       "Sim", "Cancelado", ""},
      {"no confirmation element, no date",
       "<CancelarNfseResposta><RetCancelamento><NfseCancelamento><Pedido><InfPedidoCancelamento Id=\"C1\">"
       "<CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento></Pedido></NfseCancelamento>"
       "</RetCancelamento></CancelarNfseResposta>",
       "", "", ""},
      {"refused",
       "<CancelarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo>"
       "<Mensagem>Nota já cancelada</Mensagem></MensagemRetorno></ListaMensagemRetorno></CancelarNfseResposta>",
       "", "", "E79:Nota já cancelada;X209:Retorno do Cancelamento não encontrado.;"},
  };
  // A fresh response for each case, so no confirmation or error is carried from one to the next.
  for (const auto& c : casos) {
    TNFSeCancelaNFSeResponse r;
    r.Sucesso = true;
    r.ArquivoRetorno = c.xml;
    p->LerRespostaCancelaNFSe(r);
    EXPECT_EQ(r.RetCancelamento->Sucesso, c.sucesso) << c.nome;
    EXPECT_EQ(r.RetCancelamento->Situacao, c.situacao) << c.nome;
    // A refusal gives two errors in this order: the one sent by the service, then X209, because
    // the reply has no cancellation block.
    EXPECT_EQ(Codigos(r.Erros), c.erros) << c.nome;
    // The second case is a success without confirmation: the reply was read without error, but
    // with no date the Sucesso and Situacao of the cancellation stay empty. The two kinds of
    // success must be told apart.
    EXPECT_EQ(r.Sucesso, std::string(c.erros).empty()) << c.nome;
    // The refused reply has no order in it, so there is no Id or code to compare.
    if (std::string(c.erros).empty()) {
      EXPECT_EQ(r.RetCancelamento->Pedido.InfID.ID, "C1") << c.nome;
      EXPECT_EQ(r.RetCancelamento->Pedido.CodigoCancelamento, "2") << c.nome;
    }
  }
}

TEST_F(Abrasf2, QueryRepliesStoreTheNotesAndMarkEachOnItsOwn) {
  AdicionarNota("1");
  AdicionarNota("2");
  {
    TNFSeConsultaNFSeporRpsResponse r;
    // Two notes in a reply that is about a single RPS: the first one is taken, and RPS 1 at index
    // 0 stays without its NFS-e.
    r.ArquivoRetorno = "<ConsultarNfseRpsResposta>" + CompNfse("501", "2") + CompNfse("502", "1") +
                       "</ConsultarNfseRpsResposta>";
    p->LerRespostaConsultaNFSeporRps(r);
    EXPECT_EQ(r.Erros.Count(), 0) << Codigos(r.Erros);
    EXPECT_TRUE(r.Sucesso);
    EXPECT_EQ(r.NumeroNota, "501");
    EXPECT_EQ(r.CodigoVerificacao, "V501");
    EXPECT_THAT(comp.NotasFiscais()[1].XmlNfse(), HasSubstr("<Numero>501</Numero>"));
    EXPECT_EQ(comp.NotasFiscais()[0].XmlNfse(), "");
  }
  {
    std::string cancelada = CompNfse("601", "1");
    // Puts the cancellation just inside the end of the note, by counting back the 11 characters of
    // the closing tag. This relies on the text from CompNfse ending exactly with that tag.
    cancelada.insert(cancelada.size() - std::string("</CompNfse>").size(),
                     "<NfseCancelamento><Confirmacao><DataHora>2026-01-06T09:00:00</DataHora></Confirmacao>"
                     "</NfseCancelamento>");
    TNFSeConsultaLoteRpsResponse r;
    // The cancelled note comes first on purpose. In the opposite order, marks leaking from one
    // note to the next would go unnoticed.
    r.ArquivoRetorno = "<ConsultarLoteRpsResposta><SituacaoLoteRps>4</SituacaoLoteRps><ListaNfse>" + cancelada +
                       CompNfse("602", "2") + "</ListaNfse></ConsultarLoteRpsResposta>";
    p->LerRespostaConsultaLoteRps(r);
    EXPECT_EQ(r.Erros.Count(), 0) << Codigos(r.Erros);
    EXPECT_EQ(r.Situacao, "4");
    ASSERT_EQ(r.Resumos.Count(), 2);
    // The second note carries no cancellation: the first one's marks do not pass to it.
    EXPECT_EQ(r.DataCanc, 0);
    EXPECT_EQ(r.DescSituacao, "");
    // The fields of the response follow the last note read. The data of each note is in the
    // summaries.
    EXPECT_EQ(r.NumeroNota, "602");
  }
  {
    TNFSeConsultaLoteRpsResponse r;
    // The status comes here in an element named Situacao and not SituacaoLoteRps, and both are
    // accepted. It is read even though the empty list makes the reply fail.
    r.ArquivoRetorno = "<ConsultarLoteRpsResposta><Situacao>2</Situacao><ListaNfse/></ConsultarLoteRpsResposta>";
    p->LerRespostaConsultaLoteRps(r);
    EXPECT_EQ(r.Situacao, "2");
    EXPECT_EQ(Codigos(r.Erros), "X203:Não foi retornado nenhuma NFSe.;");
    EXPECT_FALSE(r.Sucesso);
  }
  {
    // The services-taken reply may hold its notes straight under the root; the range reply may not.
    TNFSeConsultaNFSeResponse r;
    r.InfConsultaNFSe->tpConsulta = tcServicoTomado;
    r.ArquivoRetorno = "<ConsultarNfseServicoTomadoResposta>" + CompNfse("701", "9") +
                       "</ConsultarNfseServicoTomadoResposta>";
    p->LerRespostaConsultaNFSe(r);
    EXPECT_EQ(r.Erros.Count(), 0) << Codigos(r.Erros);
    // The component held two notes before this reply and holds one after it, so this query
    // replaces the collection and does not add to it.
    ASSERT_EQ(comp.NotasFiscais().Count(), 1u);
    r.Clear();
    r.InfConsultaNFSe->tpConsulta = tcPorFaixa;
    r.ArquivoRetorno = "<ConsultarNfseFaixaResposta>" + CompNfse("701", "9") + "</ConsultarNfseFaixaResposta>";
    p->LerRespostaConsultaNFSe(r);
    EXPECT_EQ(Codigos(r.Erros), "X202:Lista de NFSe não encontrada! (ListaNfse);");
  }
}

TEST_F(Abrasf2, Substitution) {
  TNFSeSubstituiNFSeResponse r;
  // Without the cancellation order the request stops with X107.
  p->MontarPedidoSubstituiNFSe(r);
  EXPECT_EQ(Codigos(r.Erros), "X107:Pedido de Cancelamento não informado.;");
  AdicionarNota("16");
  r.Clear();
  // The order is taken as ready XML and appears unchanged ahead of the new RPS. The Id of the
  // substitution, Sub_16, comes from the RPS number of the note.
  r.PedCanc = "<Pedido><InfPedidoCancelamento Id=\"C1\"/></Pedido>";
  p->MontarPedidoSubstituiNFSe(r);
  ASSERT_EQ(r.Erros.Count(), 0) << Codigos(r.Erros);
  EXPECT_THAT(r.ArquivoEnvio,
              ::testing::StartsWith("<SubstituirNfseEnvio xmlns=\"" + NameSpaceAbrasfV2() +
                                    "\"><SubstituicaoNfse Id=\"Sub_16\"><Pedido><InfPedidoCancelamento Id=\"C1\"/>"
                                    "</Pedido><Rps><InfDeclaracaoPrestacaoServico"));
  r.Clear();
  r.ArquivoRetorno = "<SubstituirNfseResposta><RetSubstituicao><NfseSubstituida>" + CompNfse("501", "15") +
                     "</NfseSubstituida><NfseSubstituidora>" + CompNfse("502", "16") +
                     "</NfseSubstituidora></RetSubstituicao></SubstituirNfseResposta>";
  p->LerRespostaSubstituiNFSe(r);
  EXPECT_EQ(r.Erros.Count(), 0) << Codigos(r.Erros);
  EXPECT_EQ(r.NumNotaSubstituida, "501");
  EXPECT_EQ(r.NumNotaSubstituidora, "502");
  // The verification code is the one of the replaced note, 501, and not that of its substitute.
  EXPECT_EQ(r.CodigoVerificacao, "V501");
  r.Clear();
  // A NfseSubstituida with no note inside is an error, even though the block itself is present.
  r.ArquivoRetorno =
      "<SubstituirNfseResposta><RetSubstituicao><NfseSubstituida/></RetSubstituicao></SubstituirNfseResposta>";
  p->LerRespostaSubstituiNFSe(r);
  EXPECT_EQ(Codigos(r.Erros), "X203:Não foi retornado nenhuma NFSe.;");
  EXPECT_FALSE(r.Sucesso);
}

// Every request, and the RPS alone, against the written layout schemas: through the engine's schema step
// and through xmllint, so that neither the engine's validator nor the schema agrees with itself alone.
TEST_F(Abrasf2, RequestsValidAgainstTheWrittenSchemas) {
  const std::string esquemas = std::string(QV_ABRASF_DATA) + "/esquemas/";
  comp.Configuracoes().Geral().MontarPathSchema = false;
  comp.Configuracoes().Arquivos().SetPathSchemas(esquemas);
  p->GetConfigSchemas().Validar = true;
  comp.Configuracoes().Geral().SetCodigoMunicipio(3163201);
  p = comp.provedor.get();
  // Choosing the municipality made a new provider with its own configuration, so the flag set on
  // the previous one has to be set again.
  p->GetConfigSchemas().Validar = true;
  struct Caso {
    std::string nome, xml;
    TMetodo metodo;
  };
  std::vector<Caso> casos;
  // Rebuilds the notes for one emission mode and records the message with the method whose schema
  // step is to check it. In the batch modes the second note also has an intermediary and a
  // replaced RPS, so those optional parts go through the schemas too.
  const auto lote = [&](TmodoEnvio modo, TMetodo metodo, const char* nome) {
    comp.NotasFiscais().Clear();
    AdicionarNota("1");
    if (modo != meUnitario) {
      AdicionarNota("2");
      comp.NotasFiscais()[1].NFSe().Intermediario.RazaoSocial = "Agencia";
      comp.NotasFiscais()[1].NFSe().RpsSubstituido.Numero = "9";
      comp.NotasFiscais()[1].NFSe().RpsSubstituido.Serie = "A";
    }
    // The message is copied into the case, because the next call to Gerar clears the response it
    // came from.
    casos.push_back({nome, Gerar("15", modo).ArquivoEnvio, metodo});
  };
  lote(meLoteAssincrono, tmRecepcionar, "asynchronous batch");
  lote(meLoteSincrono, tmRecepcionarSincrono, "synchronous batch");
  lote(meUnitario, tmGerar, "unitary");
  // Uses the note left by the unitary call just above, whose XmlRps was filled while the message
  // was built. It must stay after that call and before the notes are cleared.
  casos.push_back({"RPS alone", comp.NotasFiscais()[0].XmlRps, tmGerar});
  {
    TNFSeConsultaLoteRpsResponse r;
    r.Protocolo = "P9";
    p->MontarPedidoConsultaLoteRps(r);
    casos.push_back({"batch query", r.ArquivoEnvio, tmConsultarLote});
    TNFSeConsultaNFSeporRpsResponse q;
    q.NumeroRps = "15";
    q.SerieRps = "A";
    q.TipoRps = "1";
    p->MontarPedidoConsultaNFSeporRps(q);
    casos.push_back({"query by RPS", q.ArquivoEnvio, tmConsultarNFSePorRps});
  }
  // The three types run with the same numbers, dates and customer CNPJ, so one loop covers their
  // request elements.
  for (auto [tipo, metodo, nome] : {std::tuple{tcPorFaixa, tmConsultarNFSePorFaixa, "range"},
                                   std::tuple{tcServicoPrestado, tmConsultarNFSeServicoPrestado, "rendered"},
                                   std::tuple{tcServicoTomado, tmConsultarNFSeServicoTomado, "taken"}}) {
    TNFSeConsultaNFSeResponse r;
    r.InfConsultaNFSe->tpConsulta = tipo;
    r.InfConsultaNFSe->NumeroIniNFSe = "1";
    r.InfConsultaNFSe->NumeroFinNFSe = "9";
    r.InfConsultaNFSe->DataInicial = dfe::EncodeDate(2026, 1, 1);
    r.InfConsultaNFSe->DataFinal = dfe::EncodeDate(2026, 1, 31);
    r.InfConsultaNFSe->CNPJTomador = "11444777000161";
    p->MontarPedidoConsultaNFSe(r);
    casos.push_back({nome, r.ArquivoEnvio, metodo});
  }
  TNFSeCancelaNFSeResponse c;
  c.InfCancelamento->NumeroNFSe = "501";
  c.InfCancelamento->CodCancelamento = "2";
  p->MontarPedidoCancelaNFSe(c);
  casos.push_back({"cancellation", c.ArquivoEnvio, tmCancelarNFSe});
  comp.NotasFiscais().Clear();
  AdicionarNota("16");
  TNFSeSubstituiNFSeResponse s;
  // Cuts the order out of the cancellation message built above, so that the substitution is
  // checked with a real one. The 9 is the length of the closing tag, which has to be kept. If
  // there were no Pedido, substr would throw and end the test.
  const std::string pedido = c.ArquivoEnvio.substr(c.ArquivoEnvio.find("<Pedido>"));
  s.PedCanc = pedido.substr(0, pedido.find("</Pedido>") + 9);
  p->MontarPedidoSubstituiNFSe(s);
  casos.push_back({"substitution", s.ArquivoEnvio, tmSubstituirNFSe});

  int i = 0;
  for (const auto& caso : casos) {
    // An empty message means that its builder refused the data. Stopping here shows that, instead
    // of a confusing schema error later.
    ASSERT_FALSE(caso.xml.empty()) << caso.nome;
    // An emission response merely carries the text here. The method passed with it tells the
    // schema step which message it is looking at.
    TNFSeEmiteResponse r;
    r.ArquivoEnvio = caso.xml;
    p->ValidarXmlContraSchema(r, caso.metodo);
    EXPECT_EQ(Codigos(r.Erros), "") << caso.nome << "\n" << caso.xml;
    // Alerts count as well, so a schema step that only warned would not pass. The condition avoids
    // indexing an empty list when the failure text is built.
    EXPECT_EQ(r.Alertas.Count(), 0) << caso.nome << " " << (r.Alertas.Count() ? r.Alertas[0].Descricao : "");
    // The counter gives each message its own file, so a later one does not overwrite an earlier
    // one.
    const std::string arq = pasta + "/msg" + std::to_string(i++) + ".xml";
    ssltest::GravarArquivo(arq, caso.xml);
    const std::string cmd = "xmllint --noout --schema " + esquemas + "nfse.xsd " + arq + " >/dev/null 2>&1";
    // A zero status requires xmllint to be installed and reachable by the shell. Its output is
    // discarded, so the message itself is printed on failure for running the check by hand.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << caso.nome << "\n" << caso.xml;
  }
  // A broken message is refused by both.
  TNFSeEmiteResponse r;
  // Well formed and in the right namespace, but with an element that the schema does not allow
  // there, so the refusal has to come from the schema and not from parsing.
  r.ArquivoEnvio = "<GerarNfseEnvio xmlns=\"" + NameSpaceAbrasfV2() + "\"><Outro/></GerarNfseEnvio>";
  p->ValidarXmlContraSchema(r, tmGerar);
  EXPECT_THAT(Codigos(r.Erros), HasSubstr("X800:"));
  ssltest::GravarArquivo(pasta + "/quebrada.xml", r.ArquivoEnvio);
  const std::string cmd = "xmllint --noout --schema " + esquemas + "nfse.xsd " + pasta + "/quebrada.xml >/dev/null 2>&1";
  EXPECT_NE(std::system(cmd.c_str()), 0);
}

}  // namespace
