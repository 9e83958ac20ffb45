// SigISSWeb's document and service: the note written from its table, valid against the layout's schema, the
// issued note and the RPS read back; then on HTTPS against the local service: a login by a JSON body, a note
// issued with the bearer token, a cancellation whose reason travels as one encoded path segment, the token
// kept through a failed login, the checks before sending, and no password or token in any saved file.
#include "nfse/provider/proprio/SigISSWeb.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "standins/FakeSigISSWeb.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace sigissweb_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Both halves use this folder: the layout tests validate against notafiscal.xsd inside it, and the
// service suite hands it to the fake as its esquemas setting. The client's output and the fake's
// own checks are thus held to one set of schemas.
const std::string kPastaEsquema = std::string(QV_PROPRIO_DATA) + "/schemas/SigISSWeb";

// The note that the SigISSWeb tests start from; callers change what they need afterwards. It
// leaves the phone blank, so fone_destinatario must be missing from the CNPJ case, and leaves
// Numero blank, so it stays an RPS until the service numbers it.
TNFSe NotaSw(const std::string& rps = "31") {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.IdentificacaoRps.Serie = "A";
  n.verAplic = "Quorvane";
  n.DataEmissao = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
  // The line break tests a conversion: the writer must turn it into ";", giving "Conserto;de
  // bomba", and the reader turns ";" back into CR LF.
  n.Servico.Discriminacao = "Conserto\nde bomba";
  n.Servico.ItemListaServico = "1401";
  auto& v = n.Servico.Valores;
  // One amount in all three fields keeps the sums consistent: 250 at 2.5 percent is 6.25, the ISS
  // set below. They are written with a decimal comma, as 250,00, 2,50 and 6,25.
  v.ValorServicos = v.ValorLiquidoNfse = v.BaseCalculo = Currency::FromInt(250);
  v.Aliquota = 2.5;
  v.ValorIss = Currency::FromDouble(6.25);
  auto& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "11444777000161";
  t.IdentificacaoTomador.InscricaoEstadual = "ISENTO";
  t.IdentificacaoTomador.InscricaoMunicipal = "5544";
  // Two traps in one name. The layout tests expect "Conceicao &amp; Filhos", accents stripped and
  // the ampersand escaped; the service test turns RetirarAcentos off and expects the accents to
  // arrive.
  t.RazaoSocial = "Conceição & Filhos";
  t.Endereco.Endereco = "Rua B";
  t.Endereco.Numero = "7";
  t.Endereco.Complemento = "Fundos";
  t.Endereco.Bairro = "Centro";
  t.Endereco.CEP = "13400000";
  t.Endereco.xMunicipio = "Piracicaba";
  t.Endereco.UF = "SP";
  t.Endereco.xPais = "Brasil";
  t.Contato.Email = "c@example.test";
  return n;
}

// Works without a network: notes are written and read directly through the layout's writer and
// reader. The inherited prov and c are the provider and the component that the tests use.
class LayoutSw : public proprio_teste::LayoutProprio {
 protected:
  // Runs before each test, because writer and reader are both built on *prov and need the provider
  // chosen first.
  void SetUp() override { Preparar("SigISSWeb", 9100377, "Piracicaba", "SP"); }
  // Returns the XML and the alerts of the same writer run, so a test can match a warning to the
  // very text that caused it. GerarXml has to come before both reads.
  std::pair<std::string, std::string> Escrever(TNFSe& n) {
    TNFSeW_SigISSWeb w(*prov, n);
    w.GerarXml();
    return {w.Document().Xml(), proprio_teste::Alertas(w)};
  }
};

// Each case is the base note plus one change, checked three ways: expected and forbidden
// fragments, the alerts, and the schema. Covering company, person and no document shows how the
// taker's document decides which tags appear.
TEST_F(LayoutSw, NoteCasesWrittenFromTheTable) {
  struct Caso {
    const char* nome;
    // May be left empty, as in the CNPJ case, which uses the base note unchanged. Calling an empty
    // std::function throws, hence the test before the call in the loop.
    std::function<void(TNFSe&)> nota;
    // A fragment in contem often spans several neighbouring tags, so it fixes their order as well
    // as their values. naoContem holds bare tag names that must not occur anywhere in the note.
    std::vector<const char*> contem, naoContem;
  };
  // Adjacent literals join into one fragment; a comma starts the next. The document drives the
  // result: 14 digits give pessoa_destinatario J, 11 give F, and none gives exterior_dest 1 with
  // the document, person type and both registration tags dropped, although the base note does fill
  // the registrations.
  const Caso casos[] = {
      {"CNPJ",
       {},
       {"<notafiscal><cnpj_cpf_prestador>11222333000181</cnpj_cpf_prestador><exterior_dest>0</exterior_dest>"
        "<cnpj_cpf_destinatario>11444777000161</cnpj_cpf_destinatario><pessoa_destinatario>J</pessoa_destinatario>"
        "<ie_destinatario>ISENTO</ie_destinatario><im_destinatario>5544</im_destinatario>"
        "<razao_social_destinatario>Conceicao &amp; Filhos<",
        "<valor_nf>250,00</valor_nf><deducao>0,00</deducao><valor_servico>250,00</valor_servico><data_emissao>05/01/2026"
        "</data_emissao><forma_de_pagamento></forma_de_pagamento><descricao>Conserto;de bomba</descricao>",
        "<cancelada>N</cancelada><iss_retido>N</iss_retido><aliq_iss>2,50</aliq_iss><valor_iss>6,25</valor_iss>"
        "<bc_pis>250,00</bc_pis>",
        "<sistema_gerador>Quorvane</sistema_gerador><serie_rps>A</serie_rps><rps>31</rps></notafiscal>"},
       {"fone_destinatario"}},
      {"CPF, retido fora",
       [](TNFSe& n) {
         n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
         n.Tomador.Contato.Telefone = "1933334444";
         // Written as iss_retido F, where the base note gives N. This F is unrelated to the F of
         // pessoa_destinatario in the same case, which comes from the CPF.
         n.Servico.Valores.IssRetido = stRetidoForaMunicipio;
       },
       {"<pessoa_destinatario>F</pessoa_destinatario>", "<fone_destinatario>1933334444</fone_destinatario>",
        "<iss_retido>F</iss_retido>"},
       {}},
      {"sem documento",
       [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj.clear(); },
       {"<exterior_dest>1</exterior_dest><razao_social_destinatario>"},
       {"cnpj_cpf_destinatario", "pessoa_destinatario", "ie_destinatario", "im_destinatario"}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    // Built anew on each turn, so a change made by one case cannot leak into the next.
    TNFSe n = NotaSw();
    if (k.nota) k.nota(n);
    const auto [xml, alertas] = Escrever(n);
    proprio_teste::ConfereTrechos(xml, k.contem, k.naoContem);
    // The payment form goes empty in every note, with its alert.
    EXPECT_THAT(alertas, HasSubstr("forma_de_pagamento"));
    EXPECT_THAT(alertas, HasSubstr("Nenhum valor informado"));
    std::string msg;
    // The same text goes to two validators, the engine's own and xmllint, so that a schema rule
    // one of them reads differently still shows up. Validar fills msg, which is printed on
    // failure.
    EXPECT_TRUE(c.SSL().Validar(xml, kPastaEsquema + "/notafiscal.xsd", msg)) << msg;
    EXPECT_TRUE(proprio_teste::XmllintAceita(xml, kPastaEsquema + "/notafiscal.xsd")) << xml;
  }
}

// Three steps: a hand-written issued note is read, a note is written and read back, then the
// taxation codes are converted. The first text carries a number and is reported as txmlNFSe; the
// second, fresh from the writer, has none and is reported as txmlRPS.
TEST_F(LayoutSw, IssuedNoteRpsAndConversionsRead) {
  TNFSe n;
  TNFSeR_SigISSWeb r(*prov, n);
  // Arquivo is the reader's input and must be filled before LerXml.
  r.Arquivo =
      "<notafiscal><numero_nf>12</numero_nf><serie>E</serie><codigo>C12</codigo><pessoa_prestador>J</pessoa_prestador>"
      "<exterior_dest>1</exterior_dest><data_emissao>05/01/2026</data_emissao><descricao>Um;dois</descricao>"
      "<valor_nf>1.000,00</valor_nf><iss_retido>F</iss_retido><bc_pis>100,00</bc_pis><valor_pis>1,00</valor_pis>"
      "<valor_inss>2,00</valor_inss><rps>31</rps></notafiscal>";
  // An ASSERT, since the field checks below would mean nothing on a note that was not read.
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.tpXML, txmlNFSe);
  EXPECT_EQ(n.Numero, "12");
  EXPECT_EQ(n.SeriePrestacao, "E");
  EXPECT_EQ(n.CodigoVerificacao, "C12");
  // pessoa_prestador J becomes a company of the municipality, while the taker's type follows
  // exterior_dest 1 and becomes a company from abroad, though the text has no taker document.
  EXPECT_EQ(n.Prestador.IdentificacaoPrestador.Tipo, tpPJdoMunicipio);
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.Tipo, tpPJforaPais);
  // The layout carries a date without a time, so the reader yields midnight. The 10:30 that NotaSw
  // sets would not survive a round trip.
  EXPECT_EQ(n.DataEmissao, dfe::EncodeDateTime(2026, 1, 5, 0, 0, 0));
  EXPECT_EQ(n.Servico.Discriminacao, "Um\r\ndois");
  EXPECT_EQ(n.Servico.Valores.IssRetido, stRetidoForaMunicipio);
  // The last base read is bc_inss, absent: the base stays zero.
  EXPECT_EQ(n.Servico.Valores.BaseCalculo, Currency());
  // The sum of the federal withholdings present: valor_pis 1,00 plus valor_inss 2,00 gives 3.
  EXPECT_EQ(n.Servico.Valores.RetencoesFederais, Currency::FromInt(3));
  // "1.000,00" has a dot for thousands and a comma for decimals. Taking the dot as the decimal
  // point would give 1 instead of 1000.
  EXPECT_EQ(n.ValoresNfse.ValorLiquidoNfse, Currency::FromInt(1000));
  EXPECT_EQ(n.IdentificacaoRps.Numero, "31");

  // The round trip. Withholding and CPF are changed from the base note so that the values read
  // back are not simply the defaults of an empty TNFSe.
  TNFSe escrita = NotaSw();
  escrita.Servico.Valores.IssRetido = stRetidoForaMunicipio;
  escrita.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
  TNFSe lida;
  TNFSeR_SigISSWeb l(*prov, lida);
  l.Arquivo = Escrever(escrita).first;
  ASSERT_TRUE(l.LerXml());
  EXPECT_EQ(l.tpXML, txmlRPS);
  EXPECT_EQ(lida.Tomador.IdentificacaoTomador.Tipo, tpPF);
  EXPECT_EQ(lida.Servico.Valores.IssRetido, stRetidoForaMunicipio);
  // In contrast to the issued note above, the base comes back whole here, as the 250 that was
  // written.
  EXPECT_EQ(lida.Servico.Valores.BaseCalculo, Currency::FromInt(250));
  // The ampersand is unescaped again, but the accents were dropped at writing and cannot be
  // recovered by the reader.
  EXPECT_EQ(lida.Tomador.RazaoSocial, "Conceicao & Filhos");
  EXPECT_EQ(lida.Numero, "");

  bool ok = true;
  EXPECT_EQ(prov->TributacaoToStr(ttMEI), "9");
  EXPECT_EQ(prov->TributacaoDescricao(ttExigibilidadeSusp), "3 - Exigibilidade Susp.Dec.J/Proc.A");
  // ok is an output that callers must look at, for the returned value alone does not reveal a bad
  // code: "6" is known and leaves ok true, while "12" is unknown, sets it false and still returns
  // ttIsentaISS.
  EXPECT_EQ(prov->StrToTributacao(ok, "6"), ttTributavelSN);
  EXPECT_TRUE(ok);
  EXPECT_EQ(prov->StrToTributacao(ok, "12"), ttIsentaISS);
  EXPECT_FALSE(ok);
}

// ---- The service ------------------------------------------------------------------------------------------

const char* const kSenha = "se\"nh\\a<9>";

// Runs the whole engine over HTTPS against a local fake. The fake is started once and shared by
// the tests of this suite, so its record of requests and events builds up; a test that counts
// requests calls esquece first.
class SigISSWebHttps : public proprio_teste::SuiteProprio {
 public:
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-sigissweb");
    // The password goes into the ini raw, with its quote, backslash and angle brackets. A login
    // passes only if the JSON body decodes to exactly this text.
    const std::string sw = std::string("estilo=rest\ncertificado=0\nsigissweb=1\nusuario=12345678\nsenha=") + kSenha +
                           "\nesquemas=" + kPastaEsquema + "\n";
    // Two routes with the same settings. The second adds desfecho and mensagem in front of them,
    // so a login works there too and it is the note that gets refused.
    servico.Iniciar(*pasta, 9377,
                    {{"municipio.ini", "[/sigissweb]\n" + sw + "[/sigissweb-rejeita]\ndesfecho=rejeicao\n"
                                       "mensagem=Servico nao permitido\n" + sw}});
  }
  // Gives the component a municipality whose address points at one route of the fake, then the
  // login data. Each test component here uses its own municipality code; senha can be replaced to
  // provoke a failed login.
  void Preparar(TMotorNFSeX& c, int municipio, const std::string& rota = "/sigissweb",
                const std::string& senha = kSenha) {
    const std::string arq =
        Registro(proprio_teste::Secao(municipio, "Piracicaba", "SP", "SigISSWeb") + "HomRecepcionar=" + Base() +
                 rota + "/\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [&](TConfiguracoesNFSe& conf) {
      // Punctuated on purpose: the fake knows the user as 12345678, so the provider has to strip
      // the signs before it logs in.
      conf.Geral().Emitente.WSUser = "123.456-78";
      conf.Geral().Emitente.WSSenha = senha;
      // The section written above gives its address under HomRecepcionar, so the environment has
      // to be homologation for calls to reach the fake.
      conf.WebServices().Ambiente = dfeConversao::taHomologacao;
    });
  }
  // Reaches TokenAtual, which the tests call on the concrete class. The cast gives null for any
  // other provider, and the result is dereferenced at once, so call this after Preparar.
  static TNFSeProviderSigISSWeb& Provedor(TMotorNFSeX& c) {
    return *dynamic_cast<TNFSeProviderSigISSWeb*>(c.Provider().get());
  }
  // Header names are looked up in lower case. An absent header and an empty one both come back as
  // "", so a test for "" means that no token was sent, whichever way.
  static std::string Autorizacao(const qvfakes::FakeNFSe::Pedido& p) {
    const auto i = p.cabecalhos.find("authorization");
    return i == p.cabecalhos.end() ? std::string() : i->second;
  }
  // Compares the complete event text, not a part of it, and looks through everything the route has
  // recorded so far.
  static bool Viu(const std::string& rota, const std::string& evento) {
    const auto e = servico.fake->servicoSigISSWeb(rota)->Eventos();
    return std::find(e.begin(), e.end(), evento) != e.end();
  }
};

// The steps build on one another: the issue is refused without a token, the login obtains one, the
// same note is issued, then cancelled, then cancelled again to be refused. Changing the order
// breaks the expected numbers and codes.
TEST_F(SigISSWebHttps, IssueBeforeLoginThenLoginIssueAndCancel) {
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, 9100378);
  // Accents kept: the note's bytes must then follow its declaration.
  c.Configuracoes().Geral().RetirarAcentos = false;
  c.NotasFiscais().New().NFSe() = NotaSw();
  {  // no login yet: the token header goes empty, and the plain-text refusal is the error
    c.Emitir("1", meUnitario);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Codigo, "");
    EXPECT_EQ(e.Erros[0].Descricao, "Autorizacao ausente");
    const auto pedidos = servico.fake->pedidos();
    // Exactly one request: the provider does not log in by itself when it has no token. GerarToken
    // is a separate call that the user must make first.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(Autorizacao(pedidos[0]), "");
  }
  c.GerarToken();
  const auto& t = c.WebService().GerarToken;
  ASSERT_TRUE(t.Sucesso) << Erros(t);
  // The whole text, its word included, is the token and the header of the next calls.
  EXPECT_THAT(t.Token, StartsWith("Bearer SWT"));
  // The token lives in two places, the response of the call and the provider, which reads its own
  // copy for later requests.
  EXPECT_EQ(Provedor(c).TokenAtual(), t.Token);
  auto pedidos = servico.fake->pedidos();
  // Built by the serializer: the password's quote and backslash escaped, the user's digits only.
  EXPECT_EQ(pedidos.back().corpo, "{\"login\":\"12345678\",\"senha\":\"se\\\"nh\\\\a<9>\"}");
  EXPECT_EQ(Autorizacao(pedidos.back()), "");

  // The note refused earlier is still in the list, so it is sent again without being added a
  // second time.
  c.Emitir("1", meUnitario);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  EXPECT_EQ(e.NumeroNota, "1");
  EXPECT_EQ(e.CodigoVerificacao, "C1");
  EXPECT_EQ(e.Data, dfe::EncodeDateTime(2026, 1, 5, 0, 0, 0));
  EXPECT_TRUE(c.NotasFiscais()[0].Confirmada);
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().Numero, "1");
  pedidos = servico.fake->pedidos();
  EXPECT_EQ(Autorizacao(pedidos.back()), t.Token);
  EXPECT_THAT(pedidos.back().corpo, StartsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><notafiscal>"));
  // Written in the code its declaration names, the name reaches the service as typed.
  EXPECT_TRUE(Viu("/sigissweb", "nota 1 Conceição & Filhos"));

  TInfCancelamento k;
  k.NumeroNFSe = "1";
  k.SerieNFSe = "E";
  // Each sign here would change the address if sent raw: "/" starts a new path segment, "?" the
  // query, "%" an escape. The event below must show the text unchanged, which proves it was
  // encoded and decoded the same number of times.
  k.MotCancelamento = "Erro/duplicado? sim & 100%";
  c.CancelarNFSe(k);
  const auto& x = c.WebService().CancelaNFSe;
  ASSERT_TRUE(x.Sucesso) << Erros(x);
  EXPECT_EQ(x.Protocolo, "P1");
  EXPECT_EQ(x.Situacao, "2");
  EXPECT_TRUE(Viu("/sigissweb", "cancela 1 E Erro/duplicado? sim & 100%"));
  pedidos = servico.fake->pedidos();
  EXPECT_EQ(pedidos.back().metodo, "GET");
  EXPECT_EQ(Autorizacao(pedidos.back()), t.Token);
  c.CancelarNFSe(k);
  ASSERT_EQ(c.WebService().CancelaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "E20");
  EXPECT_FALSE(c.WebService().CancelaNFSe.Sucesso);
}

TEST_F(SigISSWebHttps, FailedLoginKeepsTheTokenRefusalsAndChecks) {
  {
    TMotorNFSeX c;
    Preparar(c, 9100379);
    c.GerarToken();
    ASSERT_TRUE(c.WebService().GerarToken.Sucesso) << Erros(c.WebService().GerarToken);
    // A copy taken before the second login, so the comparison below has the earlier token whatever
    // the provider does with its own.
    const std::string antes = Provedor(c).TokenAtual();
    // Changed on the live component, without another Preparar, so the provider and the token it
    // holds stay in place.
    c.Configuracoes().Geral().Emitente.WSSenha = "outra-senha";
    c.GerarToken();
    const auto& t = c.WebService().GerarToken;
    EXPECT_FALSE(t.Sucesso);
    ASSERT_EQ(t.Erros.Count(), 1) << Erros(t);
    EXPECT_EQ(t.Erros[0].Descricao, "Usuario ou senha invalidos");
    // The failed response reports no token while the provider keeps the old one. The issue below
    // then shows that the service still accepts it.
    EXPECT_EQ(t.Token, "");
    EXPECT_EQ(Provedor(c).TokenAtual(), antes);
    c.NotasFiscais().New().NFSe() = NotaSw();
    c.Emitir("1", meUnitario);
    EXPECT_TRUE(c.WebService().Emite.Sucesso) << Erros(c.WebService().Emite);
  }
  {  // a scripted rejection: the service's code and text
    TMotorNFSeX c;
    Preparar(c, 9100376, "/sigissweb-rejeita");
    c.GerarToken();
    ASSERT_TRUE(c.WebService().GerarToken.Sucesso) << Erros(c.WebService().GerarToken);
    c.NotasFiscais().New().NFSe() = NotaSw();
    c.Emitir("1", meUnitario);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Codigo, "E10");
    EXPECT_EQ(e.Erros[0].Descricao, "Servico nao permitido");
  }
  // The blocks above did send requests. From here on every call must be stopped beforehand, and
  // the last line of the test expects an empty record.
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, 9100375);
  c.NotasFiscais().New().NFSe() = NotaSw("31");
  c.NotasFiscais().New().NFSe() = NotaSw("32");
  // Two notes in unit mode, whose limit is one RPS, give X003 with both numbers in its text.
  c.Emitir("1", meUnitario);
  ASSERT_EQ(c.WebService().Emite.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().Emite.Erros[0].Codigo, "X003");
  EXPECT_THAT(c.WebService().Emite.Erros[0].Descricao, HasSubstr("1 RPS) excedido. Quantidade atual: 2"));
  // Each row fills one more field, which shows the order of the checks: number X108, series X112,
  // reason X110. The first row lacks all three yet gives a single error, so checking stops at the
  // first gap.
  const struct {
    const char *numero, *serie, *motivo, *codigo;
  } cancelamentos[] = {{"", "", "", "X108"}, {"1", "", "", "X112"}, {"1", "E", "", "X110"}};
  for (const auto& k : cancelamentos) {
    TInfCancelamento inf;
    inf.NumeroNFSe = k.numero;
    inf.SerieNFSe = k.serie;
    inf.MotCancelamento = k.motivo;
    c.CancelarNFSe(inf);
    ASSERT_EQ(c.WebService().CancelaNFSe.Erros.Count(), 1) << k.codigo;
    EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, k.codigo);
  }
  c.Configuracoes().Geral().Emitente.WSUser.clear();
  c.GerarToken();
  ASSERT_EQ(c.WebService().GerarToken.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().GerarToken.Erros[0].Codigo, "X119");
  EXPECT_TRUE(servico.fake->pedidos().empty());
}

TEST_F(SigISSWebHttps, NoSavedFileHoldsThePasswordOrTheToken) {
  TMotorNFSeX c;
  Preparar(c, 9100374);
  // Saving has to be switched on before the login, or the files of the request that carries the
  // password would not be examined.
  const std::string salvos = SalvarTudo(c, "salvos");
  c.GerarToken();
  ASSERT_TRUE(c.WebService().GerarToken.Sucesso) << Erros(c.WebService().GerarToken);
  // Drops the seven characters of "Bearer ", so the token is found even where a file holds it
  // without that word.
  const std::string token = c.WebService().GerarToken.Token.substr(7);
  c.NotasFiscais().New().NFSe() = NotaSw();
  c.Emitir("1", meUnitario);
  ASSERT_TRUE(c.WebService().Emite.Sucesso) << Erros(c.WebService().Emite);
  const auto arquivos = proprio_teste::Salvos(salvos);
  for (const auto& [arquivo, texto] : arquivos) {
    // The password is searched in two spellings: se\"nh as JSON escapes it, and nh\a as typed. One
    // alone would miss the other, since JSON doubles the backslash.
    for (const std::string& segredo : {std::string("se\\\"nh"), std::string("nh\\a"), token})
      EXPECT_THAT(texto, Not(HasSubstr(segredo))) << arquivo;
  }
  // With no files the loop above would pass without checking anything.
  EXPECT_GT(arquivos.size(), 2u);
}

}  // namespace sigissweb_teste
