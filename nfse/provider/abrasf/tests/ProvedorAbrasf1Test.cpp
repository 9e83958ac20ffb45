// The ABRASF v1 provider: every request in its plain and prefixed shapes, the batch's checks, the replies of
// the asynchronous flow (protocol, situation, the batch's notes) and of the cancellation, and the services
// the layout does not have.
#include "nfse/provider/abrasf/NFSeProviderABRASFv1.h"

#include "nfse/provider/abrasf/NFSeR_ABRASFv1.h"
#include "nfse/provider/abrasf/NFSeW_ABRASFv1.h"
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"

#include "engines/core/DFeException.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "platform/text/Texto.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

namespace {

using namespace nfse::provider;
using ::testing::HasSubstr;

// The layout as a unit takes it, with an RPS text of its own so the messages show around a known RPS.
class ProvedorAbrasf1 : public TNFSeProviderABRASFv1 {
 public:
  using TNFSeProviderABRASFv1::TNFSeProviderABRASFv1;
// Under the public label, each expansion makes the build, sign and read stages of one service
// callable from a test, so a stage can run by itself on a response the test has filled. R comes
// with the list and is not used.
#define QV_USA(S, R)                                    \
  using TNFSeProviderABRASFv1::MontarPedido##S;     \
  using TNFSeProviderABRASFv1::AssinarPedido##S;    \
  using TNFSeProviderABRASFv1::LerResposta##S;
  QV_NFSE_GRUPOS(QV_USA)
#undef QV_USA

  using TNFSeProviderABRASFv1::ValidarXmlContraSchema;
  // The layout's own writer in place of the known RPS text.
  bool EscritorReal = false;

  // Writes a minimal RPS whose text is known in advance, so the expected requests can be compared
  // whole. The flag hands the call back to the layout's writer for the tests that need a complete
  // RPS.
  bool GerarXml(const TNFSe& n, std::string& xml, std::string& alertas) override {
    if (EscritorReal) return TNFSeProviderABRASFv1::GerarXml(n, xml, alertas);
    const auto& m = GetConfigMsgDados();
    // The prefix counts only when both the type prefix and the RPS namespace are set. With ns4 and
    // urn:tipos T is "ns4:"; with either one empty T is empty and the namespace is declared as the
    // default one.
    const std::string T = m.PrefixoTS.empty() || m.XmlRps.xmlns.empty() ? "" : m.PrefixoTS + ":";
    const std::string& num = n.IdentificacaoRps.Numero;
    // The text carries its own namespace declaration and a line break before the closing Rps. The
    // batch tests expect neither, so they also prove that the batch takes both out when it embeds
    // the RPS.
    xml = "<" + T + "Rps xmlns" + (T.empty() ? "" : ":" + m.PrefixoTS) + "=\"" + m.XmlRps.xmlns + "\"><" + T +
          "InfRps Id=\"R" + num + "\"><" + T + "Numero>" + num + "</" + T + "Numero></" + T + "InfRps>\r\n</" + T +
          "Rps>";
    // The alerts are left untouched, so this path can neither refuse a note nor warn about it.
    return true;
  }

 protected:
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& n) override { return std::make_unique<TNFSeW_ABRASFv1>(*this, n); }
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& n) override { return std::make_unique<TNFSeR_ABRASFv1>(*this, n); }
  // No client can be created: a test of this fixture that went as far as sending would stop with
  // this exception instead of reaching a network.
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo) override {
    throw dfe::EDFeException("sem cliente");
  }
};

// Keeps a typed handle on the provider it creates, since the base works through the interface and
// the tests need the stages and the flag of the derived class.
class Componente : public TMotorNFSeX {
 public:
  std::shared_ptr<ProvedorAbrasf1> provedor;

 protected:
  INFSeXProviderRef CriarProvider() override {
    // The field and the returned reference share one provider. A second creation would replace the
    // field, so a raw pointer taken from it earlier has to be taken again.
    provedor = TNFSeXProvider::Criar<ProvedorAbrasf1>(this);
    return provedor;
  }
};

const std::string kNs(NameSpaceAbrasfV1());

// Drives the provider stage by stage with no service behind it: a test fills one of the
// component's responses, calls a build, sign or read method on p, and checks the same response
// afterwards. The responses belong to the component, so they must be cleared between uses.
class Abrasf1 : public ::testing::Test {
 public:
  void SetUp() override {
    // The folder bears the test's name, so tests running side by side do not share files. It is
    // removed first as well as at the end, because an aborted run leaves its files behind.
    pasta = ssltest::PastaTemp() + "/abrasf1-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(pasta);
    comp.Configuracoes().Arquivos().SetPathSalvar(pasta);
    comp.Configuracoes().Arquivos().Salvar = false;
    // The two identifiers are punctuated on purpose: the requests below carry the CNPJ as
    // 11222333000181 but keep the registration as 12.345, dot included.
    comp.Configuracoes().Geral().Emitente.CNPJ = "11.222.333/0001-81";
    comp.Configuracoes().Geral().Emitente.InscMun = "12.345";
    // This creates the provider through CriarProvider. Until it has run comp.provedor is null, so
    // p and the provider settings below must come after it.
    comp.SetProvedor(proGinfes, ve100);
    p = comp.provedor.get();
    // The cancellation request writes this code as its CodigoMunicipio.
    p->GetConfigGeral().CodIBGE = "3548708";
    // Validation is off by default for this fixture; the schema test is the one that turns it on
    // again.
    p->GetConfigSchemas().Validar = false;
  }
  void TearDown() override { std::filesystem::remove_all(pasta); }

  // Only the RPS number is filled, which is the one field the known RPS text reads.
  void AdicionarNota(const std::string& numero) {
    comp.NotasFiscais().New().NFSe().IdentificacaoRps.Numero = numero;
  }
  // Returns the component's own response, not a copy: a second call clears and refills what an
  // earlier reference sees. The fields are set after Clear so that nothing of the previous batch
  // remains.
  TNFSeEmiteResponse& Emitir(const std::string& lote, TmodoEnvio modo = meLoteAssincrono) {
    auto& r = comp.WebService().Emite;
    r.Clear();
    r.NumeroLote = lote;
    r.ModoEnvio = modo;
    // The batch limits are given by hand because the build stage is called directly. They are the
    // 50 and the 1 that the messages X003 and X005 quote.
    r.MaxRps = 50;
    r.MinRps = 1;
    p->MontarPedidoEmite(r);
    return r;
  }
  // Sets up two namespaces: ns3 for the message elements and ns4 for the types inside them. The
  // same message namespace goes to the send, the queries and the cancellation, while ns4 is bound
  // through the RPS namespace.
  void Prefixos() {
    auto& m = p->GetConfigMsgDados();
    m.Prefixo = "ns3";
    m.PrefixoTS = "ns4";
    m.LoteRps.xmlns = m.ConsultarSituacao.xmlns = m.ConsultarLote.xmlns = m.ConsultarNFSeRps.xmlns =
        m.ConsultarNFSe.xmlns = m.CancelarNFSe.xmlns = "urn:mensagens";
    m.XmlRps.xmlns = "urn:tipos";
  }
  // Joins the list as code, colon, description and semicolon, in order, so one comparison checks
  // codes, texts, order and count. An empty list gives an empty string, which is how a case states
  // that it expects no error.
  static std::string Codigos(const TNFSeEventoCollection& l) {
    std::string s;
    for (int i = 0; i < l.Count(); ++i) s += l[i].Codigo + ":" + l[i].Descricao + ";";
    return s;
  }

  std::string pasta;
  Componente comp;
  ProvedorAbrasf1* p = nullptr;
};

TEST_F(Abrasf1, DefaultsAndTheHeader) {
  const auto& g = p->GetConfigGeral();
  EXPECT_EQ(g.ModoEnvio, meLoteAssincrono);
  // The batch flow depends on this default: the situation is asked for before the notes. The range
  // query being off agrees with the X001 that the query test gets for tcPorFaixa.
  EXPECT_TRUE(g.ConsultaSitLote);
  EXPECT_FALSE(g.ConsultaPorFaixa);
  EXPECT_EQ(p->GetConfigMsgDados().CancelarNFSe.xmlns, kNs);
  EXPECT_EQ(p->GetConfigMsgDados().DadosCabecalho,
            "<cabecalho versao=\"1.00\" xmlns=\"" + kNs + "\"><versaoDados>1.00</versaoDados></cabecalho>");
}

TEST_F(Abrasf1, BatchWithOneDefaultNamespaceAndNoPrefixes) {
  AdicionarNota("1");
  AdicionarNota("2");
  const auto& r = Emitir("15");
  ASSERT_EQ(r.Erros.Count(), 0) << Codigos(r.Erros);
  // The namespace stands once, on the root, and the two RPS follow each other without their own
  // declaration or line break. The batch Id is the lot number after "Lote_", and the quantity is
  // the number of notes added.
  EXPECT_EQ(r.ArquivoEnvio,
            "<EnviarLoteRpsEnvio xmlns=\"" + kNs +
                "\"><LoteRps Id=\"Lote_15\"><NumeroLote>15</NumeroLote><Cnpj>11222333000181</Cnpj>"
                "<InscricaoMunicipal>12.345</InscricaoMunicipal><QuantidadeRps>2</QuantidadeRps><ListaRps>"
                "<Rps><InfRps Id=\"R1\"><Numero>1</Numero></InfRps></Rps><Rps><InfRps Id=\"R2\"><Numero>2</Numero></InfRps></Rps>"
                "</ListaRps></LoteRps></EnviarLoteRpsEnvio>");
}

TEST_F(Abrasf1, BatchWithBothPrefixesAndTwoNamespaces) {
  Prefixos();
  AdicionarNota("7");
  const auto& r = Emitir("3");
  ASSERT_EQ(r.Erros.Count(), 0) << Codigos(r.Erros);
  // The split between prefixes is visible here: the root and LoteRps take ns3, while the contents
  // of LoteRps, down to the RPS, take ns4. Both namespaces are declared on the root, so the RPS
  // inside needs no declaration.
  EXPECT_EQ(r.ArquivoEnvio,
            "<ns3:EnviarLoteRpsEnvio xmlns:ns3=\"urn:mensagens\" xmlns:ns4=\"urn:tipos\"><ns3:LoteRps Id=\"Lote_3\">"
            "<ns4:NumeroLote>3</ns4:NumeroLote><ns4:Cnpj>11222333000181</ns4:Cnpj>"
            "<ns4:InscricaoMunicipal>12.345</ns4:InscricaoMunicipal><ns4:QuantidadeRps>1</ns4:QuantidadeRps>"
            "<ns4:ListaRps><ns4:Rps><ns4:InfRps Id=\"R7\"><ns4:Numero>7</ns4:Numero></ns4:InfRps></ns4:Rps>"
            "</ns4:ListaRps></ns3:LoteRps></ns3:EnviarLoteRpsEnvio>");
  // A type prefix without an RPS namespace prefixes nothing.
  p->GetConfigMsgDados().XmlRps.xmlns.clear();
  // ns4 is still configured at this point, yet the lot number comes out bare. A prefix with no
  // namespace bound to it would make the message ill-formed for a namespace-aware parser.
  EXPECT_THAT(Emitir("3").ArquivoEnvio, HasSubstr("<NumeroLote>3</NumeroLote>"));
}

TEST_F(Abrasf1, BatchChecksRunTogetherAndBuildNothing) {
  // The expected text serves twice: as the error list, and as the sign of whether a request may
  // exist. An empty text means the request must have been built.
  struct Caso {
    const char* nome;
    int notas;
    const char* lote;
    TmodoEnvio modo;
    const char* erros;
  } casos[] = {
      {"no lot, no note", 0, "", meLoteAssincrono,
       "X111:Número do Lote não informado.;X002:Nenhum RPS adicionado ao componente.;"
       "X005:Conjunto de RPS transmitidos (mínimo de 1 RPS). Quantidade atual: 0;"},
      {"one over the maximum", 51, "1", meLoteAssincrono,
       "X003:Conjunto de RPS transmitidos (máximo de 50 RPS) excedido. Quantidade atual: 51;"},
      {"exactly the maximum", 50, "1", meLoteAssincrono, ""},
      {"synchronous", 1, "1", meLoteSincrono, "X001:Serviço não implementado pelo Provedor.;"},
      {"unitary", 1, "1", meUnitario, "X001:Serviço não implementado pelo Provedor.;"},
  };
  for (const auto& c : casos) {
    // The cases share one component. Without this the case of exactly 50 notes would start with
    // the 51 of the case before it and count 101.
    comp.NotasFiscais().Clear();
    for (int i = 1; i <= c.notas; ++i) AdicionarNota(std::to_string(i));
    const auto& r = Emitir(c.lote, c.modo);
    EXPECT_EQ(Codigos(r.Erros), c.erros) << c.nome;
    // The text is turned into a string so that its contents are compared; comparing the bare
    // pointer with a literal would compare addresses.
    EXPECT_EQ(r.ArquivoEnvio.empty(), std::string(c.erros) != "") << c.nome;
  }
}

TEST_F(Abrasf1, QueryRequests) {
  // The same provider group is expected in all three queries of this test, built from the issuer's
  // settings and not from the response.
  const std::string prestador = "<Prestador><Cnpj>11222333000181</Cnpj><InscricaoMunicipal>12.345</InscricaoMunicipal></Prestador>";
  auto& s = comp.WebService().ConsultaSituacao;
  s.Clear();
  p->MontarPedidoConsultaSituacao(s);
  EXPECT_EQ(Codigos(s.Erros), "X101:Número do Protocolo não informado.;");
  s.Clear();
  s.Protocolo = "PR1";
  p->MontarPedidoConsultaSituacao(s);
  EXPECT_EQ(s.ArquivoEnvio, "<ConsultarSituacaoLoteRpsEnvio xmlns=\"" + kNs + "\">" + prestador +
                                "<Protocolo>PR1</Protocolo></ConsultarSituacaoLoteRpsEnvio>");

  // Only the number is required. The series is not filled below, and the request is still built
  // with an empty Serie element instead of being refused.
  auto& rps = comp.WebService().ConsultaNFSeporRps;
  rps.Clear();
  p->MontarPedidoConsultaNFSeporRps(rps);
  EXPECT_EQ(Codigos(rps.Erros), "X102:Número do RPS não informado.;");
  rps.Clear();
  rps.NumeroRps = "9";
  rps.TipoRps = "1";
  p->MontarPedidoConsultaNFSeporRps(rps);
  EXPECT_EQ(rps.ArquivoEnvio, "<ConsultarNfseRpsEnvio xmlns=\"" + kNs +
                                  "\"><IdentificacaoRps><Numero>9</Numero><Serie></Serie><Tipo>1</Tipo>"
                                  "</IdentificacaoRps>" + prestador + "</ConsultarNfseRpsEnvio>");

  auto& q = comp.WebService().ConsultaNFSe;
  q.Clear();
  q.InfConsultaNFSe->tpConsulta = tcPorPeriodo;
  // Only the digits of the number go out, so N-12 becomes 12. The 2 in the intermediary's name
  // shows that the name is not filtered that way.
  q.InfConsultaNFSe->NumeroIniNFSe = "N-12";
  // The final date is left unset, which is what keeps the period out of this request; the schema
  // test fills both dates.
  q.InfConsultaNFSe->DataInicial = dfe::EncodeDate(2026, 1, 2);
  q.InfConsultaNFSe->CNPJInter = "11444777000161";
  q.InfConsultaNFSe->RazaoInter = "Inter 2 Ltda";
  p->MontarPedidoConsultaNFSe(q);
  // One date alone sends no period.
  EXPECT_EQ(q.ArquivoEnvio, "<ConsultarNfseEnvio xmlns=\"" + kNs + "\">" + prestador +
                                "<NumeroNfse>12</NumeroNfse><IntermediarioServico><RazaoSocial>Inter 2 Ltda"
                                "</RazaoSocial><CpfCnpj><Cnpj>11444777000161</Cnpj></CpfCnpj>"
                                "</IntermediarioServico></ConsultarNfseEnvio>");
  // The range query is refused, but the response still tells which service was asked for: Metodo
  // is set although no request is built.
  q.Clear();
  q.InfConsultaNFSe->tpConsulta = tcPorFaixa;
  p->MontarPedidoConsultaNFSe(q);
  EXPECT_EQ(Codigos(q.Erros), "X001:Serviço não implementado pelo Provedor.;");
  EXPECT_EQ(q.Metodo, tmConsultarNFSePorFaixa);
  EXPECT_EQ(q.ArquivoEnvio, "");
}

TEST_F(Abrasf1, CancellationWithoutAndWithIdentifier) {
  auto& c = comp.WebService().CancelaNFSe;
  c.Clear();
  c.InfCancelamento->NumeroNFSe = "77";
  // The note's number is filled and the cancellation code is not, so X109 is the only complaint;
  // the number alone is not enough to build.
  p->MontarPedidoCancelaNFSe(c);
  EXPECT_EQ(Codigos(c.Erros), "X109:Código de Cancelamento não informado.;");

  // The argument is the whole attribute text with its leading space, or nothing, so one expected
  // request covers both forms of InfPedidoCancelamento.
  const auto pedido = [&](const std::string& id) {
    return "<ns3:CancelarNfseEnvio xmlns:ns3=\"urn:mensagens\" xmlns:ns4=\"urn:tipos\"><ns3:Pedido>"
           "<ns4:InfPedidoCancelamento" + id + "><ns4:IdentificacaoNfse><ns4:Numero>77</ns4:Numero>"
           "<ns4:Cnpj>11222333000181</ns4:Cnpj><ns4:InscricaoMunicipal>12.345</ns4:InscricaoMunicipal>"
           "<ns4:CodigoMunicipio>3548708</ns4:CodigoMunicipio></ns4:IdentificacaoNfse>"
           "<ns4:CodigoCancelamento>2</ns4:CodigoCancelamento></ns4:InfPedidoCancelamento></ns3:Pedido>"
           "</ns3:CancelarNfseEnvio>";
  };
  Prefixos();
  // The Id joins "Canc_", the CNPJ 11222333000181, the digits of the registration 12345 and the
  // note number 77. The dot of 12.345 is dropped here while the InscricaoMunicipal element of the
  // same request keeps it.
  for (const auto& [identificador, id] : {std::pair<std::string, std::string>{"", ""},
                                          {"Id", " Id=\"Canc_112223330001811234577\""}}) {
    // The setting holds the attribute's name, and an empty name leaves the attribute out
    // altogether.
    p->GetConfigGeral().Identificador = identificador;
    c.Clear();
    c.InfCancelamento->NumeroNFSe = "77";
    c.InfCancelamento->CodCancelamento = "2";
    p->MontarPedidoCancelaNFSe(c);
    EXPECT_EQ(c.ArquivoEnvio, pedido(id)) << identificador;
  }
  // With this on, a cancellation that was accepted a moment ago with the same number and code is
  // refused for lack of a reason.
  p->GetConfigGeral().CancPreencherMotivo = true;
  c.Clear();
  c.InfCancelamento->NumeroNFSe = "77";
  c.InfCancelamento->CodCancelamento = "2";
  p->MontarPedidoCancelaNFSe(c);
  EXPECT_EQ(Codigos(c.Erros), "X110:Motivo do Cancelamento não informado.;");
}

// Each value derives from the note's number, so a test can tell which note it got: 501 gives Id
// N501 and verification code V501. The rps argument is the number used to match the note to one in
// the component.
std::string CompNfse(const std::string& numero, const std::string& rps) {
  return "<CompNfse><Nfse><InfNfse Id=\"N" + numero + "\"><Numero>" + numero + "</Numero><CodigoVerificacao>V" +
         numero + "</CodigoVerificacao><DataEmissao>2026-01-05T10:30:00</DataEmissao><IdentificacaoRps><Numero>" +
         rps + "</Numero><Serie>A</Serie></IdentificacaoRps></InfNfse></Nfse></CompNfse>";
}

TEST_F(Abrasf1, AsynchronousFlowReplies) {
  auto& e = comp.WebService().Emite;
  e.Clear();
  // The reply is prefixed while the provider is configured without prefixes, so this also checks
  // that the elements are found whatever prefix the service uses.
  e.ArquivoRetorno = "<ns3:EnviarLoteRpsResposta xmlns:ns3=\"urn:m\"><ns3:NumeroLote>15</ns3:NumeroLote>"
                     "<ns3:DataRecebimento>2026-01-05T10:31:00</ns3:DataRecebimento>"
                     "<ns3:Protocolo>PR9</ns3:Protocolo></ns3:EnviarLoteRpsResposta>";
  p->LerRespostaEmite(e);
  EXPECT_TRUE(e.Sucesso);
  EXPECT_EQ(e.Protocolo, "PR9");
  EXPECT_GT(e.Data, 0);

  // In the last case the reply claims situation 4 but brings a message. The message wins and the
  // situation becomes 3, so a batch with errors is not reported as processed with success.
  struct Sit {
    const char* xml;
    const char* situacao;
    const char* descricao;
  } sits[] = {
      {"<R><NumeroLote>15</NumeroLote><Situacao>2</Situacao></R>", "2", "Lote Não Processado"},
      {"<R><Situacao>4</Situacao></R>", "4", "Lote Processado com Sucesso"},
      {"<R><Situacao>4</Situacao><ListaMensagemRetornoLote><MensagemRetorno><Codigo>E1</Codigo><Mensagem>Falha"
       "</Mensagem></MensagemRetorno><MensagemRetorno><Codigo>E2</Codigo><Mensagem/></MensagemRetorno>"
       "</ListaMensagemRetornoLote></R>",
       "3", "Lote Processado com Erro"},
  };
  auto& s = comp.WebService().ConsultaSituacao;
  for (const auto& c : sits) {
    s.Clear();
    s.ArquivoRetorno = c.xml;
    p->LerRespostaConsultaSituacao(s);
    EXPECT_EQ(s.Situacao, c.situacao) << c.xml;
    EXPECT_EQ(s.DescSituacao, c.descricao) << c.xml;
  }
  // The response is cleared in each round, so this sees the errors of the last reply alone. Its E2
  // has an empty text and is not recorded, which leaves E1.
  EXPECT_EQ(Codigos(s.Erros), "E1:Falha;");

  // The batch's notes: one CompNfse wrapping two, a second with a non-numeric RPS matched by its number.
  AdicionarNota("1");
  AdicionarNota("2");
  AdicionarNota("");
  // This note has no RPS number but already knows its own number, 503. The reply gives X as that
  // note's RPS, so the number is what ties the two together.
  comp.NotasFiscais()[2].NFSe().Numero = "503";
  auto& l = comp.WebService().ConsultaLoteRps;
  l.Clear();
  // Renames the wrapper of a note by cutting it off: the opening CompNfse tag has 10 characters
  // and the closing one 11, so the content starts at 10 and is 21 shorter than the whole.
  const auto tc = [](std::string x) { return "<tcCompNfse>" + x.substr(10, x.size() - 21) + "</tcCompNfse>"; };
  // Note 501 belongs to RPS 2 and note 502 to RPS 1, the reverse of the order in the component.
  // Storing by position would put them the wrong way round and fail the checks below.
  l.ArquivoRetorno = "<ConsultarLoteRpsResposta><ListaNfse><CompNfse>" + tc(CompNfse("501", "2")) +
                     tc(CompNfse("502", "1")) + "</CompNfse>" + CompNfse("503", "X") +
                     "</ListaNfse></ConsultarLoteRpsResposta>";
  p->LerRespostaConsultaLoteRps(l);
  ASSERT_EQ(l.Erros.Count(), 0) << Codigos(l.Erros);
  EXPECT_TRUE(l.Sucesso);
  // The reply has no situation element of its own; 4 is what a batch whose notes were read ends
  // with.
  EXPECT_EQ(l.Situacao, "4");
  ASSERT_EQ(l.Resumos.Count(), 3);
  // There is one summary per note, but the response has a single verification code, and it ends
  // with that of the last note read.
  EXPECT_EQ(l.CodigoVerificacao, "V503");
  EXPECT_THAT(comp.NotasFiscais()[1].XmlNfse(), HasSubstr("<Numero>501</Numero>"));
  EXPECT_THAT(comp.NotasFiscais()[0].XmlNfse(), HasSubstr("<Numero>502</Numero>"));
  EXPECT_THAT(comp.NotasFiscais()[2].XmlNfse(), HasSubstr("<Numero>503</Numero>"));
  // The three notes were matched and filled in place; an unmatched one would have been added and
  // raised this count.
  EXPECT_EQ(comp.NotasFiscais().Count(), 3u);

  // The situation is the reply's own once it is read, "3" when it never was.
  struct Falha {
    const char* xml;
    const char* erros;
    const char* situacao;
  } falhas[] = {
      {"", "X201:WebService retornou um XML vazio.;", "3"},
      {"<R><SituacaoLoteRps>2</SituacaoLoteRps></R>", "X202:Lista de NFSe não encontrada! (ListaNfse);", "2"},
      {"<R><ListaNfse/></R>", "X203:Não foi retornado nenhuma NFSe.;", ""},
      {"<R><ListaNfse><CompNfse><Nfse/></CompNfse></ListaNfse></R>", "X203:Não foi retornado nenhuma NFSe.;", ""},
      {"<R><ListaMensagemRetorno><MensagemRetorno><Codigo>E4</Codigo><Mensagem>Lote com erro</Mensagem>"
       "</MensagemRetorno></ListaMensagemRetorno></R>", "E4:Lote com erro;", "3"},
  };
  for (const auto& f : falhas) {
    l.Clear();
    l.ArquivoRetorno = f.xml;
    p->LerRespostaConsultaLoteRps(l);
    EXPECT_EQ(Codigos(l.Erros), f.erros) << f.xml;
    EXPECT_FALSE(l.Sucesso) << f.xml;
    EXPECT_EQ(l.Situacao, f.situacao) << f.xml;
  }
  l.Clear();
  // The reply is cut off before its closing tags. The parser's failure must come back as an entry
  // in the error list, not as an exception; its wording is the parser's, so only the beginning is
  // compared.
  l.ArquivoRetorno = "<R><ListaNfse>";
  p->LerRespostaConsultaLoteRps(l);
  EXPECT_THAT(Codigos(l.Erros), ::testing::StartsWith("X999:Erro de Conexão: "));
  EXPECT_THAT(Codigos(l.Erros), ::testing::Not(::testing::HasSubstr("Erro de Conexão: Erro de Conexão")))
      << "the code's own text once";
}

TEST_F(Abrasf1, NoteOfOneRpsWithoutItsInformationIsAnError) {
  auto& r = comp.WebService().ConsultaNFSeporRps;
  r.Clear();
  // The component holds no note at this point, so the one in the reply is added to it, and the
  // response takes its Id and verification code.
  r.ArquivoRetorno = "<R>" + CompNfse("601", "4") + "</R>";
  p->LerRespostaConsultaNFSeporRps(r);
  EXPECT_TRUE(r.Sucesso);
  EXPECT_EQ(r.idNota, "N601");
  EXPECT_EQ(r.CodigoVerificacao, "V601");
  ASSERT_EQ(comp.NotasFiscais().Count(), 1u);
  r.Clear();
  // The note's wrapper is present but InfNfse is not, so there is nothing to identify the note by.
  r.ArquivoRetorno = "<R><CompNfse><Nfse><Outro/></Nfse></CompNfse></R>";
  p->LerRespostaConsultaNFSeporRps(r);
  EXPECT_THAT(Codigos(r.Erros), HasSubstr("X999"));
  EXPECT_FALSE(r.Sucesso);
  // The note stored from the first reply is gone as well, and the unreadable one has not taken its
  // place.
  EXPECT_EQ(comp.NotasFiscais().Count(), 0u);
}

TEST_F(Abrasf1, CancellationReply) {
  auto& c = comp.WebService().CancelaNFSe;
  c.Clear();
  // The short form of the confirmation: a date directly under Confirmacao, with neither the
  // request nor a Sucesso element. It still counts as cancelled, and the fields the reply does not
  // bring stay empty.
  c.ArquivoRetorno = "<CancelarNfseResposta><Cancelamento><Confirmacao><DataHoraCancelamento>2026-01-06T08:00:00"
                     "</DataHoraCancelamento></Confirmacao></Cancelamento></CancelarNfseResposta>";
  p->LerRespostaCancelaNFSe(c);
  EXPECT_TRUE(c.Sucesso);
  EXPECT_EQ(c.RetCancelamento->Situacao, "Cancelado");
  EXPECT_EQ(c.RetCancelamento->Sucesso, "");
  EXPECT_EQ(c.RetCancelamento->Pedido.IdentificacaoNfse.Numero, "");

  c.Clear();
  // The long form repeats the request inside the confirmation and moves the date into
  // InfConfirmacaoCancelamento. Here the returned Id, note number and Sucesso are filled from the
  // reply.
  c.ArquivoRetorno = "<CancelarNfseResposta><Cancelamento><Confirmacao Id=\"C1\"><Pedido><InfPedidoCancelamento"
                     " Id=\"Canc_1\"><IdentificacaoNfse><Numero>77</Numero><Cnpj>11222333000181</Cnpj>"
                     "</IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento>"
                     "</Pedido><InfConfirmacaoCancelamento><Sucesso>true</Sucesso><DataHora>2026-01-06T08:00:00"
                     "</DataHora></InfConfirmacaoCancelamento></Confirmacao></Cancelamento></CancelarNfseResposta>";
  p->LerRespostaCancelaNFSe(c);
  EXPECT_EQ(c.RetCancelamento->Sucesso, "true");
  EXPECT_EQ(c.RetCancelamento->Situacao, "Cancelado");
  EXPECT_EQ(c.RetCancelamento->Pedido.InfID.ID, "Canc_1");
  EXPECT_EQ(c.RetCancelamento->Pedido.IdentificacaoNfse.Numero, "77");

  // The two errors tell how far the reply went: X209 when Cancelamento itself is missing, X204
  // when it is there without a confirmation.
  for (const auto& [xml, erros] :
       {std::pair<const char*, const char*>{"<R/>", "X209:Retorno do Cancelamento não encontrado.;"},
        {"<R><Cancelamento/></R>", "X204:Confirmação do Cancelamento não encontrada.;"}}) {
    c.Clear();
    c.ArquivoRetorno = xml;
    p->LerRespostaCancelaNFSe(c);
    EXPECT_EQ(Codigos(c.Erros), erros);
    EXPECT_FALSE(c.Sucesso);
  }
}

TEST_F(Abrasf1, SubstitutionAndOtherServicesRaiseAndLeaveTheComponentIdle) {
  TNFSeSubstituiNFSeResponse s;
  TNFSeEnviarEventoResponse ev;
  // The component is first put in a busy state, since otherwise the idle state checked afterwards
  // would prove nothing. It is set again before the second service for the same reason.
  comp.SetStatus(stNFSeRecepcao);
  EXPECT_THROW(p->MontarPedidoSubstituiNFSe(s), dfe::EDFeException);
  // The substitution leaves its error in the response before raising, so a caller that catches the
  // exception still finds X001 there.
  EXPECT_EQ(Codigos(s.Erros), "X001:Serviço não implementado pelo Provedor.;");
  EXPECT_EQ(comp.Status(), stNFSeIdle);
  comp.SetStatus(stNFSeRecepcao);
  try {
    p->MontarPedidoEnviarEvento(ev);
    FAIL() << "no exception";
  } catch (const dfe::EDFeException& e) {
    EXPECT_STREQ(e.what(), "Serviço não implementado para este provedor.");
  }
  EXPECT_EQ(comp.Status(), stNFSeIdle);
}

TEST_F(Abrasf1, RequestsValidAgainstTheWrittenSchema) {
  const std::string esquemas = std::string(QV_ABRASF_DATA) + "/esquemas/v1/";
  comp.Configuracoes().Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  comp.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  comp.Configuracoes().Geral().MontarPathSchema = false;
  comp.Configuracoes().Arquivos().SetPathSchemas(esquemas);
  // Validation comes back on together with the real writer: the known RPS text has nothing but an
  // Id and a number, whereas these notes are filled from NotaBase.
  p->GetConfigSchemas().Validar = true;
  p->EscritorReal = true;
  struct Caso {
    std::string nome, xml;
    TMetodo metodo;
  };
  // Each case keeps its own copy of the request text, because the responses are reused and cleared
  // as the following requests are built.
  std::vector<Caso> casos;
  for (const char* numero : {"1", "2"}) {
    auto& n = comp.NotasFiscais().New().NFSe();
    n = abrasf2_teste::NotaBase();
    n.IdentificacaoRps.Numero = numero;
  }
  // The second note also fills the optional groups, the substituted RPS and the intermediary, so
  // the schema sees an RPS with them and one without.
  comp.NotasFiscais()[1].NFSe().RpsSubstituido.Numero = "9";
  comp.NotasFiscais()[1].NFSe().Intermediario.RazaoSocial = "Agencia";
  comp.NotasFiscais()[1].NFSe().Intermediario.Identificacao.CpfCnpj = "11444777000161";
  casos.push_back({"batch", Emitir("15").ArquivoEnvio, tmRecepcionar});
  // Taken after the batch is built, as the note's RPS text does not exist before that; moving this
  // above Emitir would leave the case empty.
  casos.push_back({"RPS alone", comp.NotasFiscais()[1].XmlRps, tmRecepcionar});
  auto& s = comp.WebService().ConsultaSituacao;
  s.Clear();
  s.Protocolo = "P1";
  p->MontarPedidoConsultaSituacao(s);
  casos.push_back({"situation", s.ArquivoEnvio, tmConsultarSituacao});
  auto& l = comp.WebService().ConsultaLoteRps;
  l.Clear();
  l.Protocolo = "P1";
  p->MontarPedidoConsultaLoteRps(l);
  casos.push_back({"batch query", l.ArquivoEnvio, tmConsultarLote});
  auto& r = comp.WebService().ConsultaNFSeporRps;
  r.Clear();
  r.NumeroRps = "1";
  r.SerieRps = "A";
  r.TipoRps = "1";
  p->MontarPedidoConsultaNFSeporRps(r);
  casos.push_back({"query by RPS", r.ArquivoEnvio, tmConsultarNFSePorRps});
  auto& q = comp.WebService().ConsultaNFSe;
  q.Clear();
  q.InfConsultaNFSe->tpConsulta = tcPorPeriodo;
  q.InfConsultaNFSe->NumeroIniNFSe = "5";
  // With both dates given the period is part of the message, the counterpart of the single date in
  // the query test.
  q.InfConsultaNFSe->DataInicial = dfe::EncodeDate(2026, 1, 1);
  q.InfConsultaNFSe->DataFinal = dfe::EncodeDate(2026, 1, 31);
  q.InfConsultaNFSe->CNPJTomador = "11444777000161";
  p->MontarPedidoConsultaNFSe(q);
  casos.push_back({"query", q.ArquivoEnvio, tmConsultarNFSe});
  auto& c = comp.WebService().CancelaNFSe;
  c.Clear();
  c.InfCancelamento->NumeroNFSe = "77";
  c.InfCancelamento->CodCancelamento = "2";
  p->MontarPedidoCancelaNFSe(c);
  casos.push_back({"cancellation", c.ArquivoEnvio, tmCancelarNFSe});
  int i = 0;
  for (const auto& caso : casos) {
    // An empty text means the build was refused. Stopping here points at the request concerned
    // instead of at a confusing validation error.
    ASSERT_FALSE(caso.xml.empty()) << caso.nome;
    // A new response for each case, so that the errors of one message are not counted against the
    // next.
    TNFSeEmiteResponse v;
    v.ArquivoEnvio = caso.xml;
    p->ValidarXmlContraSchema(v, caso.metodo);
    EXPECT_EQ(Codigos(v.Erros), "") << caso.nome << "\n" << caso.xml;
    const std::string arq = pasta + "/msg" + std::to_string(i++) + ".xml";
    ssltest::GravarArquivo(arq, caso.xml);
    // A second opinion from outside the engine, against the same schema folder. xmllint must be on
    // the path, because the shell also returns a non-zero status when it cannot find the command.
    const std::string cmd = "xmllint --noout --schema " + esquemas + "nfse.xsd " + arq + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << caso.nome << "\n" << caso.xml;
  }
  // A message out of the layout's order is refused by both.
  TNFSeEmiteResponse v;
  // The protocol stands alone, without the Prestador group the schema requires in front of it. The
  // text is well-formed, so a refusal can only come from the schema.
  v.ArquivoEnvio = "<ConsultarLoteRpsEnvio xmlns=\"" + kNs + "\"><Protocolo>1</Protocolo></ConsultarLoteRpsEnvio>";
  p->ValidarXmlContraSchema(v, tmConsultarLote);
  EXPECT_THAT(Codigos(v.Erros), HasSubstr("X800:"));
  ssltest::GravarArquivo(pasta + "/quebrada.xml", v.ArquivoEnvio);
  EXPECT_NE(std::system(("xmllint --noout --schema " + esquemas + "nfse.xsd " + pasta + "/quebrada.xml >/dev/null 2>&1").c_str()), 0);
}

// Each signed message checked outside the engine: xmlsec1 finds the signed group by its Id and verifies it
// with the certificate the signature carries.
TEST_F(Abrasf1, SignedMessagesVerifiedByXmlsec1) {
  // The shell's own lookup decides whether the tool exists; without it the test is skipped, not
  // failed.
  if (std::system("command -v xmlsec1 >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmlsec1 not installed";
  const auto& cert = ssltest::Padrao();
  auto& conf = comp.Configuracoes();
  conf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  conf.Certificados().SetDadosPFX(cert.pfx);
  conf.Certificados().SetSenha(cert.senha);
  conf.Certificados().VerificarValidade = false;
  auto& a = p->GetConfigAssinar();
  // The batch and the cancellation are the two messages signed here, which is why each case below
  // names one signed group.
  a.LoteRps = a.CancelarNFSe = true;
  p->EscritorReal = true;
  auto& n = comp.NotasFiscais().New().NFSe();
  n = abrasf2_teste::NotaBase();
  struct Caso {
    std::string nome, xml, grupo;
  };
  std::vector<Caso> casos;
  auto& lote = Emitir("15");
  // Signing replaces the text in the same response, so the copy for the case must be taken after
  // this call.
  p->AssinarPedidoEmite(lote);
  casos.push_back({"batch", lote.ArquivoEnvio, "LoteRps"});
  auto& c = comp.WebService().CancelaNFSe;
  c.Clear();
  c.InfCancelamento->NumeroNFSe = "77";
  c.InfCancelamento->CodCancelamento = "2";
  p->MontarPedidoCancelaNFSe(c);
  p->AssinarPedidoCancelaNFSe(c);
  casos.push_back({"cancellation", c.ArquivoEnvio, "InfPedidoCancelamento"});
  int i = 0;
  for (const auto& caso : casos) {
    ASSERT_THAT(caso.xml, HasSubstr("<Signature")) << caso.nome << Codigos(lote.Erros) << Codigos(c.Erros);
    const std::string arq = pasta + "/assinada" + std::to_string(i++) + ".xml";
    ssltest::GravarArquivo(arq, caso.xml);
    // No DTD declares Id as an identifier, so xmlsec1 has to be told which element carries it, or
    // the signature's reference finds nothing. With --insecure the certificate's chain is not
    // checked: the test is about the signature matching the content, not about who issued the
    // certificate.
    const std::string cmd = "xmlsec1 --verify --id-attr:Id " + caso.grupo + " --insecure " + arq + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << caso.nome << "\n" << caso.xml;
    // The same text with one figure changed no longer verifies.
    std::string alterado = caso.xml;
    // The search lands on a figure inside the signed group. Its first digit is then overwritten
    // with 9, so lot 15 becomes 95 and note 77 becomes 97, and the digest no longer matches.
    const std::size_t pos = alterado.find(caso.nome == "batch" ? "<NumeroLote>15" : "<Numero>77");
    ASSERT_NE(pos, std::string::npos) << caso.xml;
    alterado.replace(alterado.find('>', pos) + 1, 1, "9");
    ssltest::GravarArquivo(arq, alterado);
    // The altered text was written over the same file, so the same command now checks it.
    EXPECT_NE(std::system(cmd.c_str()), 0) << caso.nome;
  }
}

// ---- A plain version 1 system on the local municipal service ------------------------------------------------

class ComponentePlanoV1 : public TMotorNFSeX {
 public:
  // The wait between polls does nothing, so repeated situation queries do not slow the test down.
  ComponentePlanoV1() { Aguardar = [](unsigned) {}; }

 protected:
  INFSeXProviderRef CriarProvider() override {
    // The provider takes its whole behaviour from the plain version 1 unit passed here; no class
    // specific to a municipality is involved.
    return TNFSeXProvider::Criar<unidades::TProvedorDeclarativoAbrasfV1>(this, unidades::kAbrasfV1Plano);
  }
};

// The plain unit: the batch goes out asynchronously in the CDATA pair, its situation is polled from "2" to
// "4" and the notes the service issued come back into the batch's notes; the note is found by its RPS and
// cancelled; the same RPS sent again is refused at processing.
TEST(Abrasf1PlanoNoServico, BatchSituationAndNotesThenTheSameRpsRefused) {
  // The process number keeps runs at the same time from deleting each other's folder.
  const std::string pasta = ssltest::PastaTemp() + "/fake-abrasf1-" + std::to_string(::getpid());
  std::filesystem::remove_all(pasta);
  std::filesystem::create_directories(pasta);
  nfsex_teste::ServicoMunicipal servico;
  servico.Iniciar(pasta, 9151, {{"municipio.ini", "[/abrasf1]\nestilo=soap11\nabrasf=2\nembrulho=marcacao\n"}});
  const std::string base = "https://127.0.0.1:" + std::to_string(servico.porta) + "/abrasf1";
  // The section is the municipality's code and must be the one given to PrepararNoServico. Only
  // the address for sending is registered, and the queries and the cancellation reach the service
  // through it too.
  ssltest::GravarArquivo(pasta + "/servicos.ini", "[3548708]\r\nNome=Sao Carlos\r\nUF=SP\r\nProvedor=Ginfes\r\n"
                                                  "Versao=1.00\r\nHomRecepcionar=" + base + "\r\n");
  // Each round has a new component but the service stays up, so in the second round it already
  // knows RPS 15. That memory is what causes the refusal.
  for (int vez = 0; vez < 2; ++vez) {
    ComponentePlanoV1 c;
    nfsex_teste::PrepararNoServico(c, pasta + "/servicos.ini", 3548708, [](TConfiguracoesNFSe& conf) {
      conf.WebServices().Ambiente = dfeConversao::taHomologacao;
      conf.Geral().Emitente.InscMun = "12345";
    });
    c.NotasFiscais().New().NFSe() = abrasf2_teste::NotaBase();
    // In this mode the call goes on by itself to the situation and the batch query, so their
    // responses can be read right after it.
    c.Emitir("8", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    // The text after the comparison is evaluated only on failure, so the first error is not
    // indexed when the list is empty.
    ASSERT_EQ(e.Erros.Count(), 0) << e.Erros[0].Codigo << " " << e.Erros[0].Descricao << "\n" << e.ArquivoRetorno;
    ASSERT_FALSE(e.Protocolo.empty());
    const auto& l = c.WebService().ConsultaLoteRps;
    if (vez == 0) {
      EXPECT_EQ(c.WebService().ConsultaSituacao.Situacao, "4");
      ASSERT_EQ(l.Erros.Count(), 0) << l.Erros[0].Codigo << " " << l.Erros[0].Descricao << "\n" << l.ArquivoRetorno;
      ASSERT_EQ(c.NotasFiscais().Count(), 1u);
      EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<IdentificacaoRps><Numero>15</Numero>"));
      EXPECT_FALSE(c.NotasFiscais()[0].NFSe().Numero.empty());
      c.ConsultarNFSePorRps("15", "A", "1");
      const auto& r = c.WebService().ConsultaNFSeporRps;
      EXPECT_TRUE(r.Sucesso) << (r.Erros.Count() ? r.Erros[0].Descricao : "") << "\n" << r.ArquivoRetorno;
      TInfCancelamento canc;
      // The number is the one the service issued and the batch query stored, so it is read back
      // from the note and not written into the test.
      canc.NumeroNFSe = c.NotasFiscais()[0].NFSe().Numero;
      canc.CodCancelamento = "2";
      c.CancelarNFSe(canc);
      const auto& k = c.WebService().CancelaNFSe;
      EXPECT_TRUE(k.Sucesso) << (k.Erros.Count() ? k.Erros[0].Descricao : "") << "\n" << k.ArquivoRetorno;
    } else {
      // The second send is accepted and gets a protocol like the first. The repeated RPS shows
      // only here, as situation 3, when the batch is processed.
      EXPECT_EQ(c.WebService().ConsultaSituacao.Situacao, "3");
      EXPECT_FALSE(c.WebService().ConsultaSituacao.Sucesso && l.Sucesso);
    }
  }
  // The list holds the requests of both rounds in order of arrival, so the first entry is the
  // first batch sent.
  const auto pedidos = servico.fake->pedidos();
  ASSERT_FALSE(pedidos.empty());
  EXPECT_THAT(pedidos[0].mensagem, HasSubstr("<EnviarLoteRpsEnvio"));
  EXPECT_THAT(pedidos[0].mensagem, HasSubstr("<InfRps"));
  const std::string ns = unidades::NameSpaceAbrasfV2Ws();
  EXPECT_EQ(pedidos[0].acao, ns + "/RecepcionarLoteRps");
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("xmlns:nfse=\"" + ns + "\""));
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("<nfse:RecepcionarLoteRpsRequest><nfseCabecMsg><![CDATA[<cabecalho"));
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("</nfseCabecMsg><nfseDadosMsg><![CDATA[<EnviarLoteRpsEnvio"));
  std::vector<std::string> acoes;
  // Drops the namespace in front of each action and keeps the slash and the operation, such as
  // /ConsultarLoteRps. An action shorter than the namespace would make substr throw.
  for (const auto& p : pedidos) acoes.push_back(p.acao.substr(ns.size()));
  // Each operation only has to appear somewhere: polling can repeat the situation query, so
  // neither the count nor the position is fixed.
  for (const char* acao : {"/ConsultarSituacaoLoteRps", "/ConsultarLoteRps", "/ConsultarNfsePorRps", "/CancelarNfse"})
    EXPECT_NE(std::find(acoes.begin(), acoes.end(), acao), acoes.end()) << acao;
  // The service is stopped before the folder holding its files is removed.
  servico.Parar();
  std::filesystem::remove_all(pasta);
}

}  // namespace
