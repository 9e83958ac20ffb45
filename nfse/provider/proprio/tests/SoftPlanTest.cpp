// SoftPlan's documents and service: the RPS and its substitute written from their tables, valid against the
// layout's schemas, the issued note read back; then on HTTPS against the local service: the OAuth token
// obtained by a form body (nothing secret in any address), a signed note issued, queried by number and
// downloaded, replaced by a signed substitute and cancelled with a signed document, the service's refusals,
// the checks before sending, and no secret or token in any file the exchange saved.
#include "nfse/provider/proprio/SoftPlan.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "standins/FakeSoftPlan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace softplan_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Serves both sides of the suite: the layout tests validate against these schemas, and the HTTPS
// suite hands the same folder to the local service as its "esquemas" setting.
const std::string kPastaEsquema = std::string(QV_PROPRIO_DATA) + "/schemas/SoftPlan";

// A complete note whose values reappear literally in the expectations of the tests below, so a
// change here must be matched there. The amounts agree with each other: 2.5 percent of 1000 is the
// tax of 25. Callers vary the RPS number, which is also what the service's log shows as "nota 1
// 15".
TNFSe NotaSf(const std::string& rps = "15") {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.DataEmissao = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  // The ampersand here and the angle brackets in the customer's name make the writer prove its
  // escaping: they must come out as "&amp;" and "&lt;...&gt;".
  n.OutrasInformacoes = "Pedido 7 & 8";
  n.Servico.CFPS = "9201";
  auto& v = n.Servico.Valores;
  v.ValorServicos = v.BaseCalculo = Currency::FromInt(1000);
  v.ValorIss = Currency::FromInt(25);
  auto& t = n.Tomador;
  // Punctuated on purpose, like the phone number further down: the document must hold the bare
  // digits, 11444777000161 and 4833334444.
  t.IdentificacaoTomador.CpfCnpj = "11.444.777/0001-61";
  t.RazaoSocial = "Cliente <Sul>";
  t.Endereco.Endereco = "Rua A";
  t.Endereco.Numero = "10";
  t.Endereco.Bairro = "Centro";
  t.Endereco.CodigoMunicipio = "4205407";
  t.Endereco.xMunicipio = "Florianopolis";
  t.Endereco.UF = "SC";
  t.Endereco.CEP = "88010000";
  t.Contato.Email = "cliente@example.test";
  t.Contato.Telefone = "(48) 3333-4444";
  auto& i = n.Servico.ItemServico.New();
  // The rate is held as a percentage and written as a fraction with four decimals, so 2.5 becomes
  // 0.0250 in the document.
  i.Aliquota = 2.5;
  i.BaseCalculo = i.ValorTotal = i.ValorUnitario = Currency::FromInt(1000);
  i.CodServ = "1401";
  i.Descricao = "Conserto";
  i.CodigoCnae = "3314";
  i.Quantidade = 1;
  return n;
}

// Writes notes with the SoftPlan writer and checks them without reaching a service. The component
// and the provider come from the base fixture, and the provider pointer is borrowed from the
// component, so it must not be used after it.
class LayoutSf : public proprio_teste::LayoutProprio {
 protected:
  // If the registry section yields no provider, the assertion inside Preparar fails fatally and
  // googletest skips the test body, which is why Escrever can dereference the provider without a
  // check of its own.
  void SetUp() override { Preparar("SoftPlan", 9100370, "Florianopolis", "SC"); }
  // Returns the document and the writer's alerts, one a line. The note is taken by non-const
  // reference because the writer also sets its InfID.ID. The authorisation key has to be set
  // before GerarXml, since it ends up in the document as numeroAEDF.
  std::pair<std::string, std::string> Escrever(TNFSe& n) {
    TNFSeW_SoftPlan w(*prov, n);
    w.ChaveAutoriz = "1234567";
    w.GerarXml();
    return {w.Document().Xml(), proprio_teste::Alertas(w)};
  }
  // Asks two independent validators, the engine's own and xmllint, so that a leniency in one does
  // not hide a bad document. Both checks are non-fatal, so a failure shows the verdict of each.
  // xmllint has to be on the path, otherwise its check fails.
  void Valida(const std::string& xml, const std::string& esquema) {
    std::string msg;
    EXPECT_TRUE(c.SSL().Validar(xml, kPastaEsquema + "/" + esquema, msg)) << msg << "\n" << xml;
    EXPECT_TRUE(proprio_teste::XmllintAceita(xml, kPastaEsquema + "/" + esquema)) << xml;
  }
};

// Each case starts from a new NotaSf, so a change made by one does not leak into the next. The
// substitute case also proves what is left out: setting NfseSubstituida changes the root element
// and drops the amounts, the dates and the rate.
TEST_F(LayoutSf, NoteAndSubstituteWrittenFromTheirTables) {
  // An empty "nota" leaves the base note as it is. An empty "alerta" demands that the writer raise
  // no alert and that the document pass its schema; any other value must appear among the alerts,
  // and the schema check is skipped.
  struct Caso {
    const char* nome;
    std::function<void(TNFSe&)> nota;
    std::vector<const char*> contem, naoContem;
    const char* alerta;
  };
  // Many expected fragments span several neighbouring elements, so they fix the order and
  // adjacency of the elements and not just their values. Adding an element between two of them
  // breaks the case even when both are still written.
  const Caso casos[] = {
      {"ordinaria", {},
       {"<xmlProcessamentoNfpse><bairroTomador>Centro</bairroTomador><baseCalculo>1000.00</baseCalculo><cfps>9201"
        "</cfps><codigoMunicipioTomador>4205407</codigoMunicipioTomador><codigoPostalTomador>88010000<",
        "<dadosAdicionais>Pedido 7 &amp; 8</dadosAdicionais><dataEmissao>2026-01-05</dataEmissao>",
        "<identificacao>15</identificacao><identificacaoTomador>11444777000161</identificacaoTomador><itensServico>"
        "<itemServico><aliquota>0.0250</aliquota><baseCalculo>1000.0000</baseCalculo><cst>1401</cst>"
        "<descricaoServico>Conserto</descricaoServico><idCNAE>3314</idCNAE><quantidade>1.00</quantidade>",
        "<numeroAEDF>1234567</numeroAEDF><numeroEnderecoTomador>10<", "<razaoSocialTomador>Cliente &lt;Sul&gt;<",
        "<telefoneTomador>4833334444</telefoneTomador><ufTomador>SC</ufTomador><valorISSQN>25.00</valorISSQN>"},
       {"paisTomador", "nuNotaFiscal", "complementoEnderecoTomador"}, ""},
      {"pais e telefone longo",
       [](TNFSe& n) {
         // The base note leaves the country code unset, and the first case checks that paisTomador
         // is then absent; a code given here makes the element appear.
         n.Tomador.Endereco.CodigoPais = 1058;
         // Eleven digits once the punctuation is gone, one more than the base note's ten, which is
         // enough to raise the alert on telefoneTomador.
         n.Tomador.Contato.Telefone = "(48) 99999-4444";
       },
       {"<paisTomador>1058</paisTomador>", "<telefoneTomador>48999994444</telefoneTomador>"}, {}, "telefoneTomador"},
      {"substituta", [](TNFSe& n) { n.NfseSubstituida = "123"; },
       {"<xmlProcessamentoNfpseSubstituta><bairroTomador>Centro</bairroTomador><codigoPostalTomador>",
        "<itensServico><itemServico><descricaoServico>Conserto</descricaoServico></itemServico></itensServico>",
        "<numeroAEDF>1234567</numeroAEDF><numeroEnderecoTomador>10</numeroEnderecoTomador><nuNotaFiscal>123"
        "</nuNotaFiscal><razaoSocialTomador>"},
       {"<cfps>", "<dataEmissao>", "<aliquota>", "<valorISSQN>", "<baseCalculo>", "<ufTomador>"}, ""},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    TNFSe n = NotaSf();
    // A std::function built from empty braces tests false, and calling it would throw
    // std::bad_function_call, hence the check.
    if (k.nota) k.nota(n);
    const auto [xml, alertas] = Escrever(n);
    proprio_teste::ConfereTrechos(xml, k.contem, k.naoContem);
    if (*k.alerta) EXPECT_THAT(alertas, HasSubstr(k.alerta));
    else EXPECT_EQ(alertas, "");
    // The identifier is taken from the RPS number, for a substitute as well as for an ordinary
    // note.
    EXPECT_EQ(n.InfID.ID, "15");
    // An over-long phone is written all the same: the service's schema then refuses it.
    if (!*k.alerta)
      Valida(xml, n.NfseSubstituida.empty() ? "xmlProcessamentoNfpse.xsd" : "xmlProcessamentoNfpseSubstituta.xsd");
  }
}

// Covers three inputs: an issued note, the RPS produced by the writer, and a document whose kind
// is decided by a text inside a value.
TEST_F(LayoutSf, IssuedNoteAndRpsRead) {
  TNFSe n;
  TNFSeR_SoftPlan r(*prov, n);
  r.Arquivo =
      "<xmlNfpse><numeroSerie>77</numeroSerie><codigoVerificacao>AB12</codigoVerificacao><dataEmissao>2026-01-05"
      "</dataEmissao><statusNFPSe>100</statusNFPSe><valorISSQN>50</valorISSQN><valorTotalServicos>1000"
      "</valorTotalServicos><homologacao>True</homologacao><identificacao>15</identificacao><dadosAdicionais>Um;dois"
      "</dadosAdicionais><itensServico><itemServico><aliquota>0.025</aliquota><codigoCNAE>3314</codigoCNAE>"
      "<descricaoServico>A;B</descricaoServico><valorTotal>1000</valorTotal></itemServico></itensServico></xmlNfpse>";
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(n.Numero, "77");
  EXPECT_EQ(n.CodigoVerificacao, "AB12");
  // The status is kept as the number the document gives, with no translation to another scale.
  EXPECT_EQ(n.Situacao, 100);
  EXPECT_EQ(n.DataEmissao, dfe::EncodeDateTime(2026, 1, 5, 0, 0, 0));
  EXPECT_EQ(n.Producao, snSim);  // the match is exact: "True" is no test note
  // In an issued note valorISSQN is read as tax withheld, so it is taken off the net value: 1000
  // less 50 gives 950, while the note's total stays at 1000.
  EXPECT_EQ(n.Servico.Valores.ValorIssRetido, Currency::FromInt(50));
  EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Currency::FromInt(950));
  EXPECT_EQ(n.Servico.Valores.ValorTotalNotaFiscal, Currency::FromInt(1000));
  // The semicolon stands for a line break in free text, here and in the item's description; the
  // reader turns each into CR LF.
  EXPECT_EQ(n.OutrasInformacoes, "Um\r\ndois");
  ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
  // The reader keeps the fraction as the document has it, 0.025, and does not turn it into a
  // percentage.
  EXPECT_DOUBLE_EQ(n.Servico.ItemServico[0].Aliquota, 0.025);
  EXPECT_EQ(n.Servico.ItemServico[0].CodigoCnae, "3314");
  EXPECT_EQ(n.Servico.ItemServico[0].Descricao, "A\r\nB");

  // The RPS this writer writes comes back; a text naming "xmlNfpse" only in a value is read as a note.
  TNFSe escrita = NotaSf();
  const std::string rps = Escrever(escrita).first;
  TNFSe lida;
  TNFSeR_SoftPlan l(*prov, lida);
  l.Arquivo = rps;
  ASSERT_TRUE(l.LerXml());
  EXPECT_EQ(l.tpXML, txmlRPS);
  EXPECT_EQ(lida.IdentificacaoRps.Numero, "15");
  // Escaping is undone on the way back, so the name equals the one NotaSf set, brackets included.
  EXPECT_EQ(lida.Tomador.RazaoSocial, "Cliente <Sul>");
  EXPECT_EQ(lida.Servico.Valores.ValorIss, Currency::FromInt(25));
  EXPECT_EQ(lida.Servico.ItemServico.Count(), 1);
  TNFSe outra;
  TNFSeR_SoftPlan o(*prov, outra);
  o.Arquivo = "<xmlProcessamentoNfpse><dadosAdicionais>ver xmlNfpse</dadosAdicionais><homologacao>true</homologacao>"
              "</xmlProcessamentoNfpse>";
  ASSERT_TRUE(o.LerXml());
  EXPECT_EQ(o.tpXML, txmlNFSe);
  // The counterpart of the "True" above: in lower case the value matches and the note counts as a
  // test one.
  EXPECT_EQ(outra.Producao, snNao);
}

// ---- The service ------------------------------------------------------------------------------------------

const char* const kSenha = "p&ss=w+rd %1";
// Holds no character that percent-encoding would alter, so the searches for leaks look for it in
// one form, unlike the password and the secret phrase.
const char* const kCliente = "cliente-sc-77";
// The slash, question mark and hash have a meaning of their own in an address, so the value
// arrives whole only if it is encoded. The leak checks therefore look for both the raw text and
// its "%2F" form.
const char* const kSegredo = "segredo/?#9x";

// Runs the component against the local HTTPS service, which is started once for the whole suite
// and keeps its notes and its request log from one test to the next. Tests that count requests
// call esquece() first.
class SoftPlanHttps : public proprio_teste::SuiteProprio {
 public:
  // The folder must exist as a string before the service starts, since the service is given it;
  // the base class stops the service and deletes the string at the end. The three routes share one
  // set of credentials and differ in their scripted outcome: normal, rejection or an HTML page.
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-softplan");
    const std::string sf = std::string("estilo=rest\nusuario=ana.sc\nsenha=") + kSenha + "\nsoftplan=" + kCliente +
                           "\nsegredo.softplan=" + kSegredo + "\nim.softplan=98765\nesquemas=" + kPastaEsquema + "\n";
    servico.Iniciar(*pasta, 9370,
                    {{"municipio.ini", "[/softplan/api/v1]\n" + sf + "[/softplan-rejeita/api/v1]\ndesfecho=rejeicao\n"
                                       "mensagem=CFPS nao permitido\n" + sf + "[/softplan-html/api/v1]\ndesfecho=html\n" + sf}});
  }
  // Sets a component up for one municipality with the credentials the local service expects.
  // Passing another route selects a scripted outcome. Each call writes a registry file of its own,
  // so a test can prepare several components.
  void Preparar(TMotorNFSeX& c, int municipio, const std::string& rota = "/softplan/api/v1",
                const std::string& senha = kSenha) {
    // Secao ends with a line break, so the address joins the same section. The key is the one for
    // the test environment and goes with the taHomologacao set below; the port is read from the
    // running service.
    const std::string arq =
        Registro(proprio_teste::Secao(municipio, "Florianopolis", "SC", "SoftPlan") + "HomRecepcionar=" + Base() +
                 rota + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [&](TConfiguracoesNFSe& conf) {
      auto& e = conf.Geral().Emitente;
      e.WSUser = "ana.sc";
      e.WSSenha = senha;
      e.WSChaveAcesso = kCliente;
      e.WSFraseSecr = kSegredo;
      e.WSChaveAutoriz = "1234567";
      // Punctuated to show that the provider strips it: the addresses requested later end in
      // 98765.
      e.InscMun = "98.765";
      conf.WebServices().Ambiente = dfeConversao::taHomologacao;
    });
  }
  // The reference belongs to the component and lasts no longer than its provider. The cast result
  // is used unchecked, so the component must have been prepared with a SoftPlan section.
  static TNFSeProviderSoftPlan& Provedor(TMotorNFSeX& c) {
    return *dynamic_cast<TNFSeProviderSoftPlan*>(c.Provider().get());
  }
  // The document was signed as a whole: xmlsec1 checks it as such.
  bool AssinaturaConfere(const std::string& doc) {
    // Shares its counter with Registro, so every file written by the suite has a distinct number.
    const std::string arq = *pasta + "/assinado-" + std::to_string(++arquivos) + ".xml";
    ssltest::GravarArquivo(arq, doc);
    // True only when xmlsec1 exits with zero; if the tool is not installed the shell's error code
    // makes this false. The --insecure option leaves the certificate chain out of the verdict,
    // which is then about the signature alone.
    return std::system(("xmlsec1 --verify --insecure " + arq + " >/dev/null 2>&1").c_str()) == 0;
  }
  // Header names are looked up in lower case. The placeholder keeps a missing header distinct from
  // a bearer header whose token is empty.
  static std::string Autorizacao(const qvfakes::FakeNFSe::Pedido& p) {
    const auto i = p.cabecalhos.find("authorization");
    return i == p.cabecalhos.end() ? std::string("(nenhum)") : i->second;
  }
};

// One run through a note's life, in which every step relies on the state left by the one before:
// issuing creates note 1, the substitution replaces it by note 2, and note 2 is then cancelled.
// Steps cannot be reordered or removed alone.
TEST_F(SoftPlanHttps, TokenThenIssueQueryDownloadSubstituteAndCancel) {
  TMotorNFSeX c;
  Preparar(c, 9100371);
  c.NotasFiscais().New().NFSe() = NotaSf();
  {  // before any token call the bearer is empty, and the service refuses the note
    // Clears the request log, so the count of one below refers to this attempt alone.
    servico.fake->esquece();
    c.Emitir("1", meUnitario);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Codigo, "invalid_token");
    const auto pedidos = servico.fake->pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    // With no token the header is the scheme followed by nothing, so it is trimmed before the
    // comparison.
    EXPECT_EQ(std::string(qv::text::Apara(Autorizacao(pedidos[0]))), "Bearer");
  }
  c.GerarToken();
  const auto& t = c.WebService().GerarToken;
  ASSERT_TRUE(t.Sucesso) << Erros(t);
  EXPECT_THAT(t.Token, StartsWith("SPT"));
  EXPECT_EQ(Provedor(c).TokenAtual(), t.Token);
  // A copy, so the comparisons further down do not depend on what later calls do to the response.
  const std::string token = t.Token;

  // Sends the same note that was refused above, still in the list; the token is the one thing that
  // has changed.
  c.Emitir("1", meUnitario);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  EXPECT_EQ(e.NumeroNota, "1");
  EXPECT_EQ(e.CodigoVerificacao, "V1");
  EXPECT_EQ(e.Data, dfe::EncodeDateTime(2026, 1, 5, 0, 0, 0));
  EXPECT_TRUE(AssinaturaConfere(e.ArquivoEnvio)) << e.ArquivoEnvio;
  // The reply's RPS number finds the note sent: the list keeps one note, confirmed.
  ASSERT_EQ(c.NotasFiscais().Count(), 1u);
  EXPECT_TRUE(c.NotasFiscais()[0].Confirmada);
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().Numero, "1");
  auto pedidos = servico.fake->pedidos();
  EXPECT_EQ(Autorizacao(pedidos.back()), "Bearer " + token);
  EXPECT_THAT(pedidos.back().corpo, HasSubstr("<numeroAEDF>1234567</numeroAEDF>"));
  EXPECT_TRUE(pedidos.back().comCertificado);

  c.ConsultarNFSePorNumero("1");
  const auto& q = c.WebService().ConsultaNFSe;
  ASSERT_TRUE(q.Sucesso) << Erros(q);
  EXPECT_EQ(q.CodigoVerificacao, "V1");
  // The query brings the time as well, while the reply to the issue gave the date alone, read as
  // midnight.
  EXPECT_EQ(q.Data, dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0));
  // The note's XML came by the download, which replaced the JSON answer.
  EXPECT_THAT(q.ArquivoRetorno, StartsWith("<xmlNfpse><numeroSerie>1</numeroSerie>"));
  // The last request is the download. Its path carries the service's identifier 500, not the note
  // number 1, followed by the municipal registration.
  EXPECT_EQ(servico.fake->pedidos().back().caminho, "/softplan/api/v1/consultas/notas/xml/500/98765");

  // Removes the note already issued, leaving the substitute as the sole entry in the list.
  c.NotasFiscais().Clear();
  c.NotasFiscais().New().NFSe() = NotaSf("16");
  // This field makes the writer choose the substitute document, and its value becomes nuNotaFiscal
  // there.
  c.NotasFiscais()[0].NFSe().NfseSubstituida = "1";
  c.SubstituirNFSe("1", "", "1", "Valor errado", "", "V1");
  const auto& s = c.WebService().SubstituiNFSe;
  ASSERT_TRUE(s.Sucesso) << Erros(s);
  EXPECT_EQ(s.NumeroNota, "2");
  EXPECT_THAT(s.ArquivoEnvio, HasSubstr("<nuNotaFiscal>1</nuNotaFiscal>"));
  EXPECT_TRUE(AssinaturaConfere(s.ArquivoEnvio)) << s.ArquivoEnvio;

  // After a substitution, a plain cancellation is still signed (the local service refuses it unsigned).
  TInfCancelamento k;
  k.NumeroNFSe = "2";
  k.CodVerificacao = "V2";
  k.MotCancelamento = "Servico nao prestado";
  c.CancelarNFSe(k);
  const auto& x = c.WebService().CancelaNFSe;
  ASSERT_TRUE(x.Sucesso) << Erros(x);
  EXPECT_EQ(x.DataCanc, dfe::EncodeDateTime(2026, 1, 6, 0, 0, 0));
  EXPECT_EQ(x.DescSituacao, "Servico nao prestado");
  EXPECT_TRUE(AssinaturaConfere(x.ArquivoEnvio)) << x.ArquivoEnvio;
  // The same request repeated: the service now knows the note as cancelled and refuses it, which
  // shows that the first call took effect there.
  c.CancelarNFSe(k);
  const auto& x2 = c.WebService().CancelaNFSe;
  EXPECT_FALSE(x2.Sucesso);
  ASSERT_EQ(x2.Erros.Count(), 1) << Erros(x2);
  EXPECT_EQ(x2.Erros[0].Descricao, "Nota fiscal ja cancelada");
  // The service's own log confirms the exchange from the other side. Each entry is searched for by
  // itself, so their order is not checked.
  const auto eventos = servico.fake->servicoSoftPlan("/softplan/api/v1")->Eventos();
  for (const char* ev : {"nota 1 15", "consulta 1", "xml 500", "substitui 1 2", "cancela 2 Servico nao prestado",
                         "recusa Nota fiscal ja cancelada"})
    EXPECT_NE(std::find(eventos.begin(), eventos.end(), ev), eventos.end()) << ev;

  // The grant went as a form body: no address the local service saw holds any credential.
  const auto todos = servico.fake->pedidos();
  // Guards against an empty proof: without a recorded token request, the searches below would pass
  // without having looked at the one that carries the credentials.
  bool viuToken = false;
  for (const auto& p : todos) {
    viuToken = viuToken || p.caminho.ends_with("/autenticacao/oauth/token");
    // The password and the phrase are searched for both raw and percent-encoded, because an
    // address would normally carry the encoded form.
    for (const std::string& segredo : {std::string(kSenha), std::string("p%26ss"), std::string(kSegredo),
                                       std::string("segredo%2F"), std::string(kCliente), std::string("ana.sc"),
                                       token}) {
      EXPECT_THAT(p.caminho, Not(HasSubstr(segredo)));
      EXPECT_THAT(p.consulta, Not(HasSubstr(segredo)));
    }
  }
  EXPECT_TRUE(viuToken);
}

// Every block prepares its own component for a different municipality, so no token or
// configuration passes from one to the next.
TEST_F(SoftPlanHttps, RefusalsRepliesAndChecksBeforeSending) {
  {  // two RPS: refused before any request
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, 9100372);
    c.NotasFiscais().New().NFSe() = NotaSf("15");
    c.NotasFiscais().New().NFSe() = NotaSf("16");
    c.Emitir("1", meUnitario);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Codigo, "X003");
    EXPECT_THAT(e.Erros[0].Descricao, HasSubstr("(máximo de 1 RPS) excedido. Quantidade atual: 2"));
    // a cancellation without reason, queries without their number: each its own check
    TInfCancelamento k;
    // The cancellation data is entirely empty, yet the missing reason is the single error
    // reported.
    c.CancelarNFSe(k);
    ASSERT_EQ(c.WebService().CancelaNFSe.Erros.Count(), 1);
    EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X110");
    c.ConsultarNFSePorNumero("");
    ASSERT_EQ(c.WebService().ConsultaNFSe.Erros.Count(), 1);
    EXPECT_EQ(c.WebService().ConsultaNFSe.Erros[0].Codigo, "X108");
    c.ConsultarDFe(std::string("4205407"));
    ASSERT_EQ(c.WebService().ConsultarDFe.Erros.Count(), 1);
    EXPECT_EQ(c.WebService().ConsultarDFe.Erros[0].Codigo, "X128");
    // and without the key the system requires, that alone is told, before anything is built
    c.Configuracoes().Geral().Emitente.WSChaveAutoriz.clear();
    // The reason is still missing, but X125 comes alone: the check of the key goes first and ends
    // the call.
    c.CancelarNFSe(k);
    ASSERT_EQ(c.WebService().CancelaNFSe.Erros.Count(), 1);
    EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X125");
    // and its secret phrase, which the token's request carries: an empty one is refused naming it.
    c.Configuracoes().Geral().Emitente.WSFraseSecr.clear();
    // The key is still empty from the step above, so getting X135 alone shows that the phrase is
    // checked before the key, and both before the reason.
    c.CancelarNFSe(k);
    ASSERT_EQ(c.WebService().CancelaNFSe.Erros.Count(), 1);
    EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X135");
    EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Descricao, "Emitente.WSFraseSecr não informada.");
    // Together with the reset at the top of the block, this proves that none of these refusals
    // reached the service.
    EXPECT_TRUE(servico.fake->pedidos().empty());
  }
  {  // a failed token call reports the service's error and keeps the token obtained before
    TMotorNFSeX c;
    Preparar(c, 9100373);
    c.GerarToken();
    ASSERT_TRUE(c.WebService().GerarToken.Sucesso) << Erros(c.WebService().GerarToken);
    const std::string antes = Provedor(c).TokenAtual();
    // Changes the password but not the issuer, so the token obtained before remains the current
    // one for it.
    c.Configuracoes().Geral().Emitente.WSSenha = "errada-123";
    c.GerarToken();
    const auto& t = c.WebService().GerarToken;
    EXPECT_FALSE(t.Sucesso);
    ASSERT_EQ(t.Erros.Count(), 1) << Erros(t);
    EXPECT_EQ(t.Erros[0].Codigo, "X999");
    // The service's error name becomes the description and its explanation becomes the correction,
    // under the general code X999.
    EXPECT_EQ(t.Erros[0].Descricao, "invalid_grant");
    EXPECT_EQ(t.Erros[0].Correcao, "Usuario ou senha invalidos");
    EXPECT_EQ(Provedor(c).TokenAtual(), antes);
    c.NotasFiscais().New().NFSe() = NotaSf();
    c.Emitir("1", meUnitario);
    // The kept token is still accepted, so a failed renewal does not stop the component from
    // issuing.
    EXPECT_TRUE(c.WebService().Emite.Sucesso) << Erros(c.WebService().Emite);
    // The token belongs to the issuer it was issued to: another issuer on the same component has none.
    c.Configuracoes().Geral().Emitente.CNPJ = "11444777000161";
    // The issuer is taken from the configuration at the moment of asking, so changing the CNPJ is
    // enough to hide the token, with no new call.
    EXPECT_EQ(Provedor(c).TokenAtual(), "");
  }
  {  // an HTML page for a token: "X212" with the page as the correction
    TMotorNFSeX c;
    Preparar(c, 9100374, "/softplan-html/api/v1");
    c.GerarToken();
    const auto& t = c.WebService().GerarToken;
    EXPECT_FALSE(t.Sucesso);
    ASSERT_EQ(t.Erros.Count(), 1) << Erros(t);
    EXPECT_EQ(t.Erros[0].Codigo, "X212");
    EXPECT_THAT(t.Erros[0].Correcao, HasSubstr("Servico em manutencao"));
    EXPECT_EQ(t.Token, "");
  }
  {  // a scripted rejection: the reply's message; a query of an unknown number downloads identifier 0
    TMotorNFSeX c;
    Preparar(c, 9100375, "/softplan-rejeita/api/v1");
    c.GerarToken();
    // The scripted rejection affects the issue, not the token, so authentication has to succeed
    // here before the refusal can be tested.
    ASSERT_TRUE(c.WebService().GerarToken.Sucesso) << Erros(c.WebService().GerarToken);
    c.NotasFiscais().New().NFSe() = NotaSf();
    c.Emitir("1", meUnitario);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Descricao, "CFPS nao permitido");
    c.ConsultarNFSePorNumero("99");
    EXPECT_TRUE(c.WebService().ConsultaNFSe.Sucesso) << Erros(c.WebService().ConsultaNFSe);
    EXPECT_EQ(servico.fake->pedidos().back().caminho, "/softplan-rejeita/api/v1/consultas/notas/xml/0/98765");
    // The failed download leaves its error in the ConsultarDFe response, while the query that
    // started it still reports success. A caller who wants to know whether the XML arrived has to
    // look at both.
    EXPECT_EQ(c.WebService().ConsultarDFe.Erros[0].Codigo, "X203");
    // a cancellation answered in JSON: the member's code and text
    TInfCancelamento k;
    k.NumeroNFSe = "5";
    k.CodVerificacao = "V5";
    k.MotCancelamento = "Teste";
    c.Configuracoes().Geral().Emitente.CNPJ = "11444777000161";  // no token for this issuer: refused in JSON
    c.CancelarNFSe(k);
    const auto& x = c.WebService().CancelaNFSe;
    EXPECT_FALSE(x.Sucesso);
    ASSERT_EQ(x.Erros.Count(), 1) << Erros(x);
    EXPECT_EQ(x.Erros[0].Codigo, "invalid_token");
    EXPECT_EQ(x.Erros[0].Descricao, "Token de acesso invalido");
  }
}

// Searches what the component saved during a token request and an issue, the two exchanges in
// which the credentials and the token travel.
TEST_F(SoftPlanHttps, NoSavedFileHoldsASecretOrTheToken) {
  TMotorNFSeX c;
  Preparar(c, 9100376);
  // Saving must be on before the token is requested, otherwise the exchange that carries the
  // credentials would leave no file to examine.
  const std::string salvos = SalvarTudo(c, "salvos");
  c.GerarToken();
  ASSERT_TRUE(c.WebService().GerarToken.Sucesso) << Erros(c.WebService().GerarToken);
  const std::string token = c.WebService().GerarToken.Token;
  c.NotasFiscais().New().NFSe() = NotaSf();
  c.Emitir("1", meUnitario);
  ASSERT_TRUE(c.WebService().Emite.Sucesso) << Erros(c.WebService().Emite);
  const auto arquivos = proprio_teste::Salvos(salvos);
  for (const auto& [arquivo, texto] : arquivos) {
    // A fragment of the password is enough, in raw and encoded form, so a file holding just part
    // of it fails too.
    for (const std::string& segredo : {std::string("p&ss"), std::string("p%26ss"), std::string(kSegredo),
                                       std::string("segredo%2F"), std::string(kCliente), token})
      EXPECT_THAT(texto, Not(HasSubstr(segredo))) << arquivo;
  }
  // Without this the loop would pass on an empty folder; more than two files must have been
  // examined.
  EXPECT_GT(arquivos.size(), 2u);
}

}  // namespace softplan_teste
