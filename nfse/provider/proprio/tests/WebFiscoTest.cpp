// The WebFisco family's note record and service: the record written from its table (every element typed and
// in the order of the layout's schema, the homologation numbers in place of the issuer's) and read back;
// then each of the five members on HTTPS against the local service: the note issued, queried by RPS and by
// number and cancelled, "OK" as the only success, the homologation action path, the checks made before
// sending, and no password in any file the exchange saved.
#include "nfse/provider/proprio/UnidadesProprias.h"
#include "nfse/provider/proprio/WebFisco.h"

#include "engines/core/DFeException.h"
#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "platform/text/Texto.h"
#include "standins/FakeWebFisco.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace webfisco_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Valido checks the record against EnvNfe.xsd in this folder, and the suite hands the same folder
// to the local service in its settings, so both sides work from one set of schemas.
// QV_PROPRIO_DATA has to be a string literal macro supplied to the compilation.
const std::string kPastaEsquema = std::string(QV_PROPRIO_DATA) + "/schemas/WebFisco";

// Base note for the writing and service tests. The expected fragments are traced from its values,
// so a change here must be carried into them: the RPS number comes out as ctr, the item's 100 as
// val 100.00, and the issue date as 05/01/2026.
TNFSe NotaWf(const std::string& rps = "123") {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.DataEmissao = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  // Outside Simples Nacional the record is expected with iteser1 empty and alqser1 at 0.00; the
  // "homologacao simples" case turns this around and expects the item's 14.01 and 2.00 there.
  n.OptanteSimplesNacional = snNao;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
  n.Prestador.Endereco.CodigoMunicipio = "9100250";
  // Incidence and service municipality are equal on purpose, one as a number and the other as
  // text: that equality is what gives loc its 0000.
  n.Servico.MunicipioIncidencia = 9100250;
  n.Servico.CodigoMunicipio = "9100250";
  n.Servico.ItemListaServico = "14.01";
  auto& v = n.Servico.Valores;
  v.ValorServicos = Currency::FromInt(100);
  v.ValorIss = Currency::FromInt(2);
  v.Aliquota = 2;
  v.IssRetido = stNormal;
  n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  // The ampersand is there to prove escaping: the record must carry it as an entity inside cnpjn.
  n.Tomador.RazaoSocial = "Ana & Filhos";
  n.Tomador.Endereco.UF = "MT";
  auto& i = n.Servico.ItemServico.New();
  i.ItemListaServico = "14.01";
  i.Descricao = "Conserto";
  i.Aliquota = 2;
  i.ValorUnitario = Currency::FromInt(100);
  return n;
}

// Holds a component and the provider selected in it, which is what the writer and the reader need
// to run without a service. prov is borrowed from comp, so it must not be used once this object is
// gone.
struct Escrita {
  nfsex_base::ComponenteBase comp;
  nfsex_base::ProvedorBaseDeTeste* prov = nullptr;
  Escrita() {
    comp.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    prov = &comp.Selecionar();
  }
  // The credentials, the city hall's number and the environment are not part of the note, so they
  // are set on the writer, and before GerarXml, which builds the text from them. Returns the XML
  // first and the writer's alerts second.
  std::pair<std::string, std::string> Escrever(TNFSe& n, bool homologacao = false) {
    TNFSeW_WebFisco w(*prov, n);
    w.Usuario = "ana";
    w.Senha = "s3nh4";
    w.CNPJPrefeitura = "01.234.567/0001-89";
    w.Ambiente = homologacao ? XmlBase::TTipoAmbiente::taHomologacao : XmlBase::TTipoAmbiente::taProducao;
    w.GerarXml();
    return proprio_teste::XmlEAlertas(w);
  }
  // The record with the prefixes its SOAP envelope declares, against the layout's schema.
  bool Valido(std::string xml, std::string& msg) {
    // Position 7 is just past "<EnvNfe" (one bracket and six letters), so the declarations land
    // inside the root tag. The text must therefore begin with the root, with nothing ahead of it.
    // Without them the xsi and xsd prefixes in the typed elements would be undeclared and
    // validation could not pass. The argument is a copy, so the caller's XML keeps its form.
    xml.insert(7, " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"");
    return comp.SSL().Validar(xml, kPastaEsquema + "/EnvNfe.xsd", msg);
  }
  TNFSe Ler(const std::string& xml) { return proprio_teste::Lido<TNFSeR_WebFisco>(*prov, xml); }
};

// Each case changes the base note, writes it, looks for fragments and validates the result. Many
// fragments run across several neighbouring elements, so they pin the order as well as the values.
// The end of the test shows that the schema check can also fail.
TEST(EscritorWebFisco, RecordCasesTypedAndInTheSchemasOrder) {
  struct Caso {
    const char* nome;
    bool homologacao;
    // Empty for the cases that use the base note as it stands; the loop tests it before calling,
    // since calling an empty std::function throws.
    std::function<void(TNFSe&)> nota;
    std::vector<const char*> contem, naoContem;
  };
  const Caso casos[] = {
      {"producao", false, {},
       {"<EnvNfe><usuario xsi:type=\"xsd:string\">ana</usuario><pass xsi:type=\"xsd:string\">s3nh4</pass>"
        "<prf xsi:type=\"xsd:string\">01.234.567/0001-89</prf><usr xsi:type=\"xsd:string\">11.222.333/0001-81</usr>"
        "<ctr xsi:type=\"xsd:string\">123</ctr>",
        "<cnpjn xsi:type=\"xsd:string\">Ana &amp; Filhos</cnpjn>", "<dat xsi:type=\"xsd:string\">05/01/2026</dat>",
        "<loc xsi:type=\"xsd:string\">0000</loc><ret xsi:type=\"xsd:string\">NAO</ret>",
        "<txt xsi:type=\"xsd:string\">Conserto</txt><val xsi:type=\"xsd:string\">100.00</val>",
        "<iteser1 xsi:type=\"xsd:string\"></iteser1>", "<alqser1 xsi:type=\"xsd:string\">0.00</alqser1>",
        "<ssrecbr xsi:type=\"xsd:string\">0.00</ssrecbr><ssanexo xsi:type=\"xsd:string\"></ssanexo>",
        "<sslimite xsi:type=\"xsd:string\">NAO</sslimite><descoutros xsi:type=\"xsd:string\"></descoutros>",
        "<f12v xsi:type=\"xsd:string\"></f12v></EnvNfe>"}},
      {"homologacao", true, {},
       {"<prf xsi:type=\"xsd:string\">00.000.000/0000-00</prf><usr xsi:type=\"xsd:string\">22.222.222/0001-91</usr>"}},
      {"homologacao simples", true,
       [](TNFSe& n) {
         n.OptanteSimplesNacional = snSim;
         n.Prestador.ValorReceitaBruta = Currency::FromInt(50000);
         n.Prestador.Anexo = "III";
         n.Prestador.DataInicioAtividade = dfe::EncodeDateTime(2020, 3, 1, 0, 0, 0);
       },
       {"<usr xsi:type=\"xsd:string\">11.111.111/0001-91</usr>", "<iteser1 xsi:type=\"xsd:string\">14.01</iteser1>",
        "<alqser1 xsi:type=\"xsd:string\">2.00</alqser1>", "<valser1 xsi:type=\"xsd:string\">100.00</valser1>",
        "<ssrecbr xsi:type=\"xsd:string\">50000.00</ssrecbr><ssanexo xsi:type=\"xsd:string\">III</ssanexo>"
        "<ssdtini xsi:type=\"xsd:string\">01/03/2020</ssdtini>"}},
      {"fora do municipio e retido", false,
       [](TNFSe& n) {
         // One off the service's municipality, so loc is no longer 0000. The code expected there
         // is the service's 9100250, not this incidence code.
         n.Servico.MunicipioIncidencia = 9100251;
         n.Servico.Valores.IssRetido = stRetencao;
         // Written with two decimals, 12.50; the base note has no such discount and expects
         // descoutros present but empty.
         n.Servico.Valores.OutrosDescontos = Currency::FromDouble(12.5);
       },
       {"<loc xsi:type=\"xsd:string\">9100250</loc><ret xsi:type=\"xsd:string\">SIM</ret>",
        "<descoutros xsi:type=\"xsd:string\">12.50</descoutros>"}},
      {"substituicao nao e retencao", false, [](TNFSe& n) { n.Servico.Valores.IssRetido = stSubstituicao; },
       {"<ret xsi:type=\"xsd:string\">NAO</ret>"}},
      {"cinco itens", false,
       [](TNFSe& n) {
         // These four follow the base note's 14.01, making five items. The slots fill in order:
         // 14.01, 1.01, then 2.02 in item3. The case expects item4 to be empty and the codes 3.03
         // and 4.04 to appear nowhere in the record.
         for (const char* c : {"1.01", "2.02", "3.03", "4.04"}) {
           auto& i = n.Servico.ItemServico.New();
           i.ItemListaServico = c;
           i.ValorUnitario = Currency::FromInt(10);
         }
       },
       {"<item3 xsi:type=\"xsd:string\">2.02</item3>", "<val3 xsi:type=\"xsd:string\">10.00</val3>",
        "<item4 xsi:type=\"xsd:string\"></item4>"},
       {"3.03", "4.04"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new component and a new base note for each case keep one case's changes out of the next.
    Escrita e;
    TNFSe n = NotaWf();
    if (c.nota) c.nota(n);
    const auto [xml, alertas] = e.Escrever(n, c.homologacao);
    proprio_teste::ConfereTrechos(xml, c.contem, c.naoContem);
    std::string msg;
    EXPECT_TRUE(e.Valido(xml, msg)) << msg;
  }
  Escrita e;
  TNFSe n = NotaWf();
  const std::string xml = e.Escrever(n).first;
  std::string msg;
  // Negative control: sslimite is taken out of a record that was valid, and the schema must now
  // refuse it. The replaced text has to match the written element exactly; if the writer's form
  // changed, nothing would be removed and the expectation below would fail.
  std::string semElemento = xml;
  qv::text::TrocaTodos(semElemento, "<sslimite xsi:type=\"xsd:string\">NAO</sslimite>", "");
  EXPECT_FALSE(e.Valido(semElemento, msg));
  // Without a service item there is no description to send: the writing stops and says why.
  TNFSe semItens = NotaWf();
  semItens.Servico.ItemServico.Clear();
  // The exception has to come out of Escrever itself, so no half-written record is returned to the
  // caller.
  EXPECT_THROW(e.Escrever(semItens), dfe::EDFeException);
}

TEST(LeitorWebFisco, QueriedNoteAndRecordRead) {
  Escrita e;
  const TNFSe n = e.Ler(
      "<item><okk>OK</okk><nfenumero>7</nfenumero><nfedata>2026-01-05</nfedata><nfehora>10:32:00</nfehora>"
      "<nfeautenticacao>AUT7</nfeautenticacao><nfestatus>sim</nfestatus><nfenumerorps>123</nfenumerorps>"
      "<nfelink>https://x/nfe.php?n=7&amp;amp;c=1</nfelink><nfevalor>100,50</nfevalor><nfevalpis>0.65</nfevalpis>"
      "<nfevalcofins>3.00</nfevalcofins><nfevaldescincondicional>0.50</nfevaldescincondicional>"
      "<nfenumfatura1>1</nfenumfatura1><nfedatfatura1>2026-02-05</nfedatfatura1><nfevalfatura1>50.25"
      "</nfevalfatura1><nfenumfatura2>2</nfenumfatura2><nfevalfatura2>50.25</nfevalfatura2>"
      "<nfeitemserv1>14.01</nfeitemserv1><nfevalserv1>100.50</nfevalserv1><nfedescricaoservicos>Um|dois"
      "</nfedescricaoservicos></item>");
  EXPECT_EQ(n.Numero, "7");
  // nfestatus answers whether the note is cancelled, so its "sim" means cancelled and not active.
  EXPECT_EQ(n.SituacaoNfse, snCancelado);
  EXPECT_EQ(n.IdentificacaoRps.Numero, "123");
  // Date and time arrive in two elements and are joined into one moment.
  EXPECT_EQ(n.DataEmissao, dfe::EncodeDateTime(2026, 1, 5, 10, 32, 0));
  // The service's 100,50 has a decimal comma while the other amounts use a point; both forms must
  // be read.
  EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Currency::FromDouble(100.5));
  // Sum of the federal withholdings in the answer: 0.65 of PIS and 3.00 of COFINS.
  EXPECT_EQ(n.Servico.Valores.RetencoesFederais, Currency::FromDouble(3.65));
  // The 100.50 of the note less the 0.50 of unconditional discount.
  EXPECT_EQ(n.Servico.Valores.ValorTotalNotaFiscal, Currency::FromInt(100));
  // The second instalment has a number and a value but no date, and still counts.
  ASSERT_EQ(n.CondicaoPagamento.Parcelas.Count(), 2);
  EXPECT_EQ(n.CondicaoPagamento.Parcelas[0].Valor, Currency::FromDouble(50.25));
  ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
  EXPECT_EQ(n.Servico.ItemServico[0].ValorTotal, Currency::FromDouble(100.5));

  // The record this layout writes reads back as the RPS it is, though its root holds "Nfe".
  const TNFSe rps = e.Ler("<EnvNfe><ctr>9</ctr><ret>SIM</ret><item1>1.01</item1><val1>5.00</val1><item2>2.02"
                          "</item2><txt>Texto</txt><dat>05/01/2026</dat></EnvNfe>");
  EXPECT_EQ(rps.IdentificacaoRps.Numero, "9");
  EXPECT_EQ(rps.Servico.Valores.IssRetido, stRetencao);
  // item2 has no val2 beside it; the item code alone is enough to make an item.
  ASSERT_EQ(rps.Servico.ItemServico.Count(), 2);
  // The record has a single txt for the whole note, and the first item receives it as its
  // description.
  EXPECT_EQ(rps.Servico.ItemServico[0].Descricao, "Texto");
  EXPECT_EQ(rps.DataEmissao, dfe::EncodeDateTime(2026, 1, 5, 0, 0, 0));
}

// ---- The service, every member ----------------------------------------------------------------------------

class WebFiscoHttps : public proprio_teste::SuiteProprio {
 public:
  // Runs once for the suite, so all its tests share one service and its request log; a test that
  // reads the log clears it first. The units are registered here because the engines pick their
  // provider among them.
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-webfisco");
    const std::string wf = "estilo=soap11\ncertificado=0\nwebfisco=1\nusuario=ana\nsenha=s3nh4\nesquemas=" + kPastaEsquema + "\n";
    std::string ini;
    // Two sections per member: the normal route, and "/ok", scripted to refuse with the text "ok".
    // The second exists to show that success depends on the exact case of the answer.
    for (const char* m : {"WebFisco", "Facundo", "FGMaiss", "PriMax", "Sam"})
      ini += std::string("[/") + m + "/issqn/wservice]\n" + wf + "[/" + m + "/ok]\ndesfecho=rejeicao\nmensagem=ok\n" + wf;
    servico.Iniciar(*pasta, 9130, {{"municipio.ini", ini}});
  }
  // The municipality of the member: its generation, query and cancellation addresses on the local service.
  void Preparar(TMotorNFSeX& c, const std::string& membro, int municipio, const std::string& rota, bool producao,
                const std::string& senha = "s3nh4") {
    const std::string base = Base() + "/" + membro + rota;
    // Production and homologation get the same address, so any difference between the paths
    // requested in the two environments comes from the provider and not from this registration.
    const std::string arq = Registro("[" + std::to_string(municipio) + "]\r\nNome=Fisco\r\nUF=MT\r\nProvedor=" + membro +
                                     "\r\nProRecepcionar=" + base + "\r\nHomRecepcionar=" + base + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [&](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.CNPJ = "11.222.333/0001-81";
      conf.Geral().Emitente.WSUser = "ana";
      conf.Geral().Emitente.WSSenha = senha;
      conf.Geral().CNPJPrefeitura = "01.234.567/0001-89";
      conf.WebServices().Ambiente = producao ? dfeConversao::taProducao : dfeConversao::taHomologacao;
    });
    // One note per engine, always with RPS 123, which is the number the queries and the
    // cancellation by RPS ask for.
    c.NotasFiscais().New().NFSe() = NotaWf();
  }
};

TEST_F(WebFiscoHttps, EveryMemberIssuesQueriesAndCancels) {
  // Counts up from 9100250 to 9100254, one code per member; the later tests start at 9100260, so
  // each engine has a municipality of its own.
  int municipio = 9100250;
  for (const char* membro : {"WebFisco", "Facundo", "FGMaiss", "PriMax", "Sam"}) {
    SCOPED_TRACE(membro);
    // Without this, pedidos()[0] would still be the first request of the previous member.
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, membro, municipio++, "/issqn/wservice", false);
    EXPECT_EQ(c.Provider()->ConfigGeral().ModoEnvio, meUnitario);
    c.Emitir("1", meUnitario);
    const auto& e = c.WebService().Emite;
    // ASSERT leaves the whole test function, so a failure here also skips the members after this
    // one; SCOPED_TRACE names the one that failed.
    ASSERT_TRUE(e.Sucesso) << Erros(e);
    EXPECT_EQ(e.Situacao, "OK");
    const auto pedidos = servico.fake->pedidos();
    ASSERT_GE(pedidos.size(), 1u);
    EXPECT_THAT(pedidos[0].acao, HasSubstr("/issqn/wservice/wsnfe_teste_homologacao.php/EnvNfe"));
    EXPECT_THAT(pedidos[0].corpo, HasSubstr("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""));

    c.ConsultarNFSePorRps("123", "", "");
    const auto& r = c.WebService().ConsultaNFSeporRps;
    ASSERT_TRUE(r.Sucesso) << Erros(r);
    EXPECT_EQ(r.NumeroNota, "1");
    EXPECT_EQ(r.CodigoVerificacao, "AUT1");
    // The query also updates the note held in the component's list, beyond filling the response.
    EXPECT_EQ(c.NotasFiscais()[0].NFSe().Numero, "1");

    TInfCancelamento canc;
    canc.NumeroNFSe = "1";
    canc.MotCancelamento = "Erro & engano";
    c.CancelarNFSe(canc);
    // k and the later k2 refer to the same response of the engine, so everything about the first
    // cancellation must be checked before the second call replaces it.
    const auto& k = c.WebService().CancelaNFSe;
    ASSERT_TRUE(k.Sucesso) << Erros(k);
    EXPECT_EQ(k.RetCancelamento->Sucesso, "SIM");
    // The address returned is what marks the cancellation as done, and it must come back decoded,
    // with a plain "&" between its parameters.
    EXPECT_EQ(k.RetCancelamento->Link, "https://nfe.example.test/nfe.php?n=1&c=AUT1");
    // The complete event list: the note was taken as homologation and cancelled once. The query
    // leaves no event.
    EXPECT_THAT(servico.fake->servicoWebFisco("/" + std::string(membro) + "/issqn/wservice")->Eventos(),
                ElementsAre("nota 123 homologacao", "cancela 1"));
    // Cancelled again: the service's text is no address, so no success and its text is the error.
    c.CancelarNFSe(canc);
    const auto& k2 = c.WebService().CancelaNFSe;
    EXPECT_FALSE(k2.Sucesso);
    EXPECT_EQ(k2.RetCancelamento->Sucesso, "NÃO");
    EXPECT_EQ(k2.RetCancelamento->MsgCanc, "Nota ja cancelada");
    EXPECT_EQ(k2.RetCancelamento->Link, "");
  }
}

TEST_F(WebFiscoHttps, OnlyOkIsSuccessAndProductionSendsTheIssuersNumbers) {
  {  // "ok" in another case is the service's refusal
    TMotorNFSeX c;
    Preparar(c, "Sam", 9100260, "/ok", false);
    c.Emitir("1", meUnitario);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    // The refusal's text must become one error and nothing more.
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Descricao, "ok");
  }
  {  // production: the generation's own path and the issuer's numbers, which the service takes there
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, "WebFisco", 9100261, "/issqn/wservice", true);
    c.Emitir("2", meUnitario);
    const auto& e = c.WebService().Emite;
    ASSERT_TRUE(e.Sucesso) << Erros(e);
    const auto pedidos = servico.fake->pedidos();
    ASSERT_GE(pedidos.size(), 1u);
    EXPECT_THAT(pedidos[0].acao, HasSubstr("/issqn/wservice/wsnfeenvia.php/EnvNfe"));
    // The counterpart of the homologation case: the issuer's own number must go out here, not the
    // substitute.
    EXPECT_THAT(pedidos[0].corpo, HasSubstr("<usr xsi:type=\"xsd:string\">11.222.333/0001-81</usr>"));
  }
}

TEST_F(WebFiscoHttps, ChecksBeforeSendingStopAtTheFirst) {
  servico.fake->esquece();
  {  // no RPS number: only X102, though the user is missing too
    TMotorNFSeX c;
    Preparar(c, "PriMax", 9100262, "/issqn/wservice", false);
    // Cleared after Preparar, since that sets it. With two things missing, a single error shows
    // the checks stop at the first.
    c.Configuracoes().Geral().Emitente.WSUser.clear();
    c.ConsultarNFSePorRps("", "", "");
    const auto& r = c.WebService().ConsultaNFSeporRps;
    ASSERT_EQ(r.Erros.Count(), 1) << Erros(r);
    EXPECT_EQ(r.Erros[0].Codigo, "X102");
  }
  {  // the number given, no password: only X120
    TMotorNFSeX c;
    Preparar(c, "PriMax", 9100263, "/issqn/wservice", false, "");
    c.ConsultarNFSePorRps("123", "", "");
    const auto& r = c.WebService().ConsultaNFSeporRps;
    ASSERT_EQ(r.Erros.Count(), 1) << Erros(r);
    EXPECT_EQ(r.Erros[0].Codigo, "X120");
  }
  // Must stay ahead of the next block: it proves that both refused queries ended before anything
  // was sent, and the cancellation below does go to the service.
  EXPECT_TRUE(servico.fake->pedidos().empty());
  {  // cancelling by RPS when both are given; neither given is X134
    TMotorNFSeX c;
    Preparar(c, "PriMax", 9100264, "/issqn/wservice", false);
    TInfCancelamento canc;
    // Both identifiers are given and the RPS wins: ctr carries 123 with tipo 2, and the note
    // number 9 is left aside. Only the request is checked, not the service's answer.
    canc.NumeroRps = 123;
    canc.NumeroNFSe = "9";
    canc.MotCancelamento = "Erro";
    c.CancelarNFSe(canc);
    EXPECT_THAT(c.WebService().CancelaNFSe.ArquivoEnvio,
                HasSubstr("<ctr xsi:type=\"xsd:string\">123</ctr><tipo xsi:type=\"xsd:string\">2</tipo>"));
    TInfCancelamento nada;
    nada.MotCancelamento = "Erro";
    c.CancelarNFSe(nada);
    ASSERT_GE(c.WebService().CancelaNFSe.Erros.Count(), 1);
    EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X134");
  }
}

TEST_F(WebFiscoHttps, NoSavedFileHoldsThePassword) {
  TMotorNFSeX c;
  Preparar(c, "Facundo", 9100265, "/issqn/wservice", false);
  // Saving has to be switched on before the first call, or the exchange would leave no files to
  // search.
  const std::string salvos = SalvarTudo(c, "salvos");
  c.Emitir("3", meUnitario);
  ASSERT_TRUE(c.WebService().Emite.Sucesso) << Erros(c.WebService().Emite);
  c.ConsultarNFSePorRps("123", "", "");
  const auto arquivos = proprio_teste::Salvos(salvos);
  for (const auto& [arquivo, texto] : arquivos) {
    EXPECT_THAT(texto, Not(HasSubstr("s3nh4"))) << arquivo;
  }
  // Keeps the test from passing on an empty folder, where the loop above would check nothing.
  EXPECT_GT(arquivos.size(), 0u);
}

}  // namespace webfisco_teste
