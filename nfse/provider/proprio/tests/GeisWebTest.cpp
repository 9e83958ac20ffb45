// GeisWeb's RPS and its service: the RPS written from its table (valid, inside its batch, against the
// layout's schema) and the note read back; then, on HTTPS with the client certificate against the local
// service, the signed batch sent synchronously under the municipality's URN, the batch and a note queried,
// the note's PDF link asked for and the note cancelled; the service's refusal and the checks before sending.
#include "nfse/provider/proprio/GeisWeb.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/ProviderManager.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "platform/text/Texto.h"
#include "standins/FakeGeisWeb.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace geisweb_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Two fixtures carry the tests. Escrita holds a bare component and the provider fetched for it,
// and works on XML text with no service behind it: a note is written, wrapped in a batch for the
// schema, or read back. GeisWebHttps starts one local service for the whole suite; a test there
// builds its own engine, lets Preparar give it a municipality and notes, and then calls it as a
// program would. Later calls lean on earlier ones, since a link, a query or a cancellation needs a
// note that the batch has already had numbered.
const std::string kEsquemas = std::string(QV_PROPRIO_DATA) + "/schemas";
const std::string kPastaEsquema = kEsquemas + "/GeisWeb/1.00";
// Expected twice in a signed batch, on EnviaLoteRps and again on the Rps inside it, because an Rps
// has to stand as a document by itself when its signature is checked.
const std::string kNs = "http://www.geisweb.net.br/xsd/envio_lote_rps.xsd";

// The values are picked so that the writer's conversions show: the leading zero of "0123" is lost
// (123), the point of "14.01" goes (1401), the time 10:30 is dropped (05/01/2026) and the & is
// escaped. A change here has to be carried into the exact XML expected by
// RpsWrittenWholeValidAndReadBack.
TNFSe NotaGw(const std::string& rps = "0123") {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.DataEmissao = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  // Comes out as Regime 2. A regime without a code in the layout is tried separately, with
  // retNenhum.
  n.RegimeEspecialTributacao = retMicroempresarioIndividual;
  auto& v = n.Servico.Valores;
  v.ValorServicos = v.BaseCalculo = Currency::FromInt(100);
  v.Aliquota = 2;
  // Lands in OutrosImpostos, outside Servico. The other four taxes there are left unset and are
  // still written, as 0.00.
  v.ValorInss = Currency::FromInt(10);
  n.Servico.ItemListaServico = "14.01";
  n.Servico.Discriminacao = "Conserto & ajuste";
  n.Servico.MunicipioPrestacaoServico = "Cajamar";
  n.Servico.CodigoMunicipio = "9100266";
  n.Servico.UFPrestacao = "SP";
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "123";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
  n.Tomador.RazaoSocial = "Ana";
  n.Tomador.Endereco.Endereco = "Rua A";
  n.Tomador.Endereco.Numero = "1";
  n.Tomador.Endereco.Bairro = "Centro";
  n.Tomador.Endereco.CodigoMunicipio = "9100266";
  n.Tomador.Endereco.UF = "SP";
  n.Tomador.Endereco.CEP = "07750000";
  return n;
}

// The provider is made on comp, so comp is declared first: members are destroyed in reverse order
// and prov goes before the component it was given.
struct Escrita {
  nfsex_base::ComponenteBase comp;
  std::shared_ptr<TNFSeXProvider> prov;
  Escrita() {
    comp.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    // The factories have to be registered before GetProvider is asked for proGeisWeb.
    proprias::RegistrarUnidadesProprias();
    // The cast gives null both when no provider comes back and when it is of another family, which
    // is why the tests assert prov before using it.
    prov = std::dynamic_pointer_cast<TNFSeXProvider>(TNFSeXProviderManager::GetProvider(comp, proGeisWeb, ve100));
  }
  // Returns the XML and the alerts as a pair. Line breaks at the end are cut so that the text can
  // be compared whole and put inside a batch.
  std::pair<std::string, std::string> Escrever(TNFSe& n) {
    std::string xml, alertas;
    prov->GerarXml(n, xml, alertas);
    while (!xml.empty() && (xml.back() == '\n' || xml.back() == '\r')) xml.pop_back();
    return {xml, alertas};
  }
  TNFSe Ler(const std::string& xml) { return proprio_teste::LidoPeloProvedor(*prov, xml); }
  // The schema is the batch's, so the RPS is wrapped in a minimal EnviaLoteRps with a CNPJ and
  // batch number 1. The text must begin at its Rps element, as an XML declaration is not allowed
  // in the middle of a document. On failure msg holds the validator's reason.
  bool Valido(const std::string& rps, std::string& msg) {
    const std::string lote = "<EnviaLoteRps xmlns=\"" + kNs + "\"><CnpjCpf>11222333000181</CnpjCpf><NumeroLote>1"
                             "</NumeroLote>" + rps + "</EnviaLoteRps>";
    return comp.SSL().Validar(lote, kPastaEsquema + "/envio_lote_rps.xsd", msg);
  }
};

TEST(EscritorGeisWeb, RpsWrittenWholeValidAndReadBack) {
  Escrita e;
  ASSERT_NE(e.prov, nullptr);
  TNFSe n = NotaGw();
  const auto [xml, alertas] = e.Escrever(n);
  // Compared whole, so the order of the elements counts as well as their values. 5 January tells
  // day from month: 05/01/2026 is day first.
  EXPECT_EQ(xml,
            "<Rps xmlns=\"" + kNs + "\"><IdentificacaoRps><NumeroRps>123</NumeroRps></IdentificacaoRps>"
            "<DataEmissao>05/01/2026</DataEmissao><Servico><Valores><ValorServicos>100.00</ValorServicos>"
            "<BaseCalculo>100.00</BaseCalculo><Aliquota>2.00</Aliquota></Valores><CodigoServico>1401</CodigoServico>"
            "<TipoLancamento>N</TipoLancamento><Discriminacao>Conserto &amp; ajuste</Discriminacao>"
            "<MunicipioPrestacaoServico>Cajamar</MunicipioPrestacaoServico></Servico><PrestadorServico>"
            "<IdentificacaoPrestador><CnpjCpf>11222333000181</CnpjCpf><InscricaoMunicipal>123</InscricaoMunicipal>"
            "<Regime>2</Regime></IdentificacaoPrestador></PrestadorServico><TomadorServico><IdentificacaoTomador>"
            "<CnpjCpf>11144477735</CnpjCpf></IdentificacaoTomador><RazaoSocial>Ana</RazaoSocial><Endereco><Rua>Rua A"
            "</Rua><Numero>1</Numero><Bairro>Centro</Bairro><Cidade>9100266</Cidade><Estado>SP</Estado><Cep>07750000"
            "</Cep></Endereco></TomadorServico><OrgaoGerador><CodigoMunicipio>9100266</CodigoMunicipio><Uf>SP</Uf>"
            "</OrgaoGerador><OutrosImpostos><Pis>0.00</Pis><Cofins>0.00</Cofins><Csll>0.00</Csll><Irrf>0.00</Irrf>"
            "<Inss>10.00</Inss></OutrosImpostos></Rps>");
  std::string msg;
  EXPECT_TRUE(e.Valido(xml, msg)) << msg;
  {  // a number that is no integer goes as 0; no regime of the layout is an empty element and an alert
    TNFSe m = NotaGw("12A");
    m.RegimeEspecialTributacao = retNenhum;
    const auto [x2, a2] = e.Escrever(m);
    EXPECT_THAT(x2, HasSubstr("<NumeroRps>0</NumeroRps>"));
    EXPECT_THAT(x2, HasSubstr("<Regime></Regime>"));
    EXPECT_THAT(a2, HasSubstr("Regime"));
    // The schema lets through both the 0 and the empty Regime, so validation would not reveal the
    // missing regime; the alert checked above does.
    EXPECT_TRUE(e.Valido(x2, msg)) << msg;
  }
  const TNFSe lida = e.Ler(xml);
  // Reading back does not restore what writing dropped: the number stays 123, the item 1401
  // without its point, and the issue date falls at midnight.
  EXPECT_EQ(lida.IdentificacaoRps.Numero, "123");
  EXPECT_EQ(lida.Servico.ItemListaServico, "1401");
  EXPECT_EQ(lida.Servico.Discriminacao, "Conserto & ajuste");
  EXPECT_EQ(lida.DataEmissao, dfe::EncodeDateTime(2026, 1, 5, 0, 0, 0));
}

// Feeds the reader a note as the service returns it, with details the writer does not produce: a
// decimal comma, a lower-case code and a link escaped twice.
TEST(LeitorGeisWeb, NoteOfAReply) {
  Escrita e;
  ASSERT_NE(e.prov, nullptr);
  const TNFSe n = e.Ler(
      "<Nfse><IdentificacaoNfse><NumeroNfse>9</NumeroNfse><CodigoVerificacao>V9</CodigoVerificacao><NumeroRps>123"
      "</NumeroRps></IdentificacaoNfse><DataLancamento>06/01/2026</DataLancamento><Regime>6</Regime><Servico>"
      "<Valores><ValorServicos>500.00</ValorServicos><IssRetido>50,00</IssRetido></Valores><TipoLancamento>c"
      "</TipoLancamento></Servico><OutrosImpostos><Inss>100.00</Inss></OutrosImpostos><LinkConsulta>"
      "https://g/n?a=1&amp;amp;b=2</LinkConsulta></Nfse>");
  EXPECT_EQ(n.Numero, "9");
  EXPECT_EQ(n.CodigoVerificacao, "V9");
  // The one sign of cancellation in this reply is TipoLancamento, and its "c" is in lower case, so
  // the reader must not depend on the case.
  EXPECT_EQ(n.SituacaoNfse, snCancelado);
  EXPECT_EQ(n.RegimeEspecialTributacao, retOutros);
  // The reply has no net value; it is worked out as 500.00 less the 50,00 of ISS withheld and the
  // 100.00 of INSS, which is 350. The comma in 50,00 must be read as the decimal mark for this to
  // hold.
  EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Currency::FromInt(350));
  // Parsing the XML turns &amp;amp; into &amp; and the reader has to decode once more to reach the
  // plain & of a usable link.
  EXPECT_EQ(n.Link, "https://g/n?a=1&b=2");
  EXPECT_EQ(n.dhRecebimento, dfe::EncodeDateTime(2026, 1, 6, 0, 0, 0));
}

// ---- The service -------------------------------------------------------------------------------------------

class GeisWebHttps : public proprio_teste::SuiteProprio {
 public:
  // Runs once for the suite, so the tests share the service and its folder. The service has two
  // addresses with different outcomes: the test environment's "modelo" accepts, while production's
  // "cajamar" is set to refuse with E45.
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-geisweb");
    const std::string gw = "estilo=soap11\nusuario=11222333000181\nesquemas=" + kPastaEsquema + "\n";
    // The port is this suite's own; the Giap suite uses 9132.
    servico.Iniciar(*pasta, 9131,
                    {{"municipio.ini",
                      "[/homologacao/modelo/webservice/GeisWebServiceImpl.php]\ngeisweb=urn:www.geisweb.net.br/"
                      "homologacao/modelo/webservice/GeisWebServiceImpl.php\n" + gw +
                          "[/producao/cajamar/webservice/GeisWebServiceImpl.php]\ngeisweb=urn:www.geisweb.net.br/"
                          "producao/cajamar/webservice/GeisWebServiceImpl.php\ndesfecho=rejeicao\ncodigo=E45\n"
                          "mensagem=Aliquota invalida\n" + gw}});
  }
  // Gives the engine a registry row for the municipality, the issuer's data and the notes. The row
  // holds both environments' addresses, and producao decides which is used, and with it whether
  // the service accepts or refuses. The tests pass a different municipality code for each engine.
  void Preparar(TMotorNFSeX& c, int municipio, bool producao, int notas = 1) {
    // AliasCidade is the name that must turn up in the production URN and SOAP action; the test
    // environment has "modelo" in its place.
    const std::string arq = Registro(
        "[" + std::to_string(municipio) + "]\r\nNome=Cajamar\r\nUF=SP\r\nProvedor=GeisWeb\r\nParams=AliasCidade:cajamar"
        "\r\nProRecepcionar=" + Base() + "/producao/cajamar/webservice/GeisWebServiceImpl.php\r\nHomRecepcionar=" + Base() +
        "/homologacao/modelo/webservice/GeisWebServiceImpl.php\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [&](TConfiguracoesNFSe& conf) {
      // Given with punctuation on purpose: the requests are expected to carry 11222333000181,
      // digits alone.
      conf.Geral().Emitente.CNPJ = "11.222.333/0001-81";
      conf.Arquivos().SetPathSchemas(kEsquemas);
      conf.WebServices().Ambiente = producao ? dfeConversao::taProducao : dfeConversao::taHomologacao;
    });
    // The RPS numbers run upwards from 123, so two notes are 123 and 124.
    for (int i = 0; i < notas; ++i) c.NotasFiscais().New().NFSe() = NotaGw(std::to_string(123 + i));
  }
  // The k-th RPS of the batch was signed as a document of its own (its reference is the whole document): it
  // is checked by xmlsec1 as such.
  bool AssinaturaConfere(const std::string& lote, int k) {
    std::size_t ini = 0;
    // k counts from 1. The space in "<Rps " keeps the search to the element that has attributes,
    // and ini + 1 moves past the one found before: for k = 2 the second pass starts just after the
    // first Rps opens.
    for (int i = 0; i < k; ++i) ini = lote.find("<Rps ", ini + 1);
    const std::size_t fim = lote.find("</Rps>", ini);
    if (ini == std::string::npos || fim == std::string::npos) return false;
    const std::string arq = *pasta + "/rps-" + std::to_string(k) + ".xml";
    // The 6 is the length of "</Rps>". The bytes are saved exactly as sent, since any reformatting
    // would change the digest.
    ssltest::GravarArquivo(arq, lote.substr(ini, fim + 6 - ini));
    // With --insecure xmlsec1 checks the digest and the signature but not the certificate's chain.
    // Any exit code but 0 counts as failure, including that of a missing program.
    return std::system(("xmlsec1 --verify --insecure " + arq + " >/dev/null 2>&1").c_str()) == 0;
  }
};

TEST_F(GeisWebHttps, SignedBatchQueriesLinkAndCancellation) {
  TMotorNFSeX c;
  Preparar(c, 9100266, false, 2);
  c.Emitir("42", meLoteSincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  // With two notes in the batch, the response's own number and link are those of the last one; the
  // notes themselves are checked further down.
  EXPECT_EQ(e.NumeroNota, "2");
  EXPECT_EQ(e.Link, "https://geis.example.test/nfse?n=2&v=V2");
  // X800 is the engine's code for a request outside its schema, as the seven-digit page shows in
  // the last test. Here it is looked for among the alerts, even though the batch succeeded.
  for (int i = 0; i < e.Alertas.Count(); ++i) EXPECT_NE(e.Alertas[i].Codigo, "X800") << e.Alertas[i].Descricao;
  const auto pedidos = servico.fake->pedidos();
  ASSERT_GE(pedidos.size(), 1u);
  EXPECT_TRUE(pedidos[0].comCertificado);
  // The action is the municipality's URN, then # and the operation's name.
  EXPECT_EQ(pedidos[0].acao, "urn:www.geisweb.net.br/homologacao/modelo/webservice/GeisWebServiceImpl.php#EnviaLoteRps");
  EXPECT_THAT(e.ArquivoEnvio, HasSubstr("<EnviaLoteRps xmlns=\"" + kNs + "\"><CnpjCpf>11222333000181</CnpjCpf>"
                                        "<NumeroLote>42</NumeroLote><Rps xmlns=\"" + kNs + "\">"));
  EXPECT_TRUE(AssinaturaConfere(e.ArquivoEnvio, 1)) << e.ArquivoEnvio;
  EXPECT_TRUE(AssinaturaConfere(e.ArquivoEnvio, 2)) << e.ArquivoEnvio;
  // The reply's numbers must reach the engine's own notes in batch order: the first RPS became
  // note 1 and the second note 2 with code V2.
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().Numero, "1");
  EXPECT_EQ(c.NotasFiscais()[1].NFSe().CodigoVerificacao, "V2");

  c.ConsultarLoteRps("", "42");
  const auto& l = c.WebService().ConsultaLoteRps;
  EXPECT_TRUE(l.Sucesso) << Erros(l);
  EXPECT_THAT(l.ArquivoEnvio, HasSubstr("<Consulta><CnpjCpfPrestador>11222333000181</CnpjCpfPrestador><NumeroLote>42"));

  TInfConsultaLinkNFSe link;
  link.NumeroNFSe = "1";
  // The note's number alone is not enough for the PDF link: without the taker's CPF or CNPJ the
  // engine answers X127. The same structure succeeds once that is filled in.
  c.ConsultarLinkNFSe(link);
  ASSERT_GE(c.WebService().ConsultaLinkNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().ConsultaLinkNFSe.Erros[0].Codigo, "X127");
  link.CnpjCpfToma = "11144477735";
  c.ConsultarLinkNFSe(link);
  const auto& k = c.WebService().ConsultaLinkNFSe;
  ASSERT_TRUE(k.Sucesso) << Erros(k);
  EXPECT_EQ(k.Link, "https://geis.example.test/pdf/1");

  TInfCancelamento canc;
  canc.NumeroNFSe = "1";
  c.CancelarNFSe(canc);
  const auto& x = c.WebService().CancelaNFSe;
  ASSERT_TRUE(x.Sucesso) << Erros(x);
  EXPECT_EQ(x.NumeroLote, "42");
  // Cancelling also marks the engine's own copy of the note, found by its number.
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().SituacaoNfse, snCancelado);
  // The repeat shows that the service remembers the first cancellation, and that its code and
  // message come through unchanged.
  c.CancelarNFSe(canc);
  const auto& x2 = c.WebService().CancelaNFSe;
  EXPECT_FALSE(x2.Sucesso);
  ASSERT_GE(x2.Erros.Count(), 1) << Erros(x2);
  EXPECT_EQ(x2.Erros[0].Codigo, "E8");
  EXPECT_EQ(x2.Erros[0].Descricao, "NFS-e ja cancelada");
}

TEST_F(GeisWebHttps, ProductionUrnRefusalAndQueryFilters) {
  {  // production: the municipality's alias in the URN and the SOAP action; the service's refusal as the error
    // Clears the requests recorded so far, so that pedidos[0] below is this block's batch.
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, 9100267, true);
    c.Emitir("7", meLoteSincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_GE(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Codigo, "E45");
    EXPECT_EQ(e.Erros[0].Descricao, "Aliquota invalida");
    const auto pedidos = servico.fake->pedidos();
    ASSERT_GE(pedidos.size(), 1u);
    EXPECT_THAT(pedidos[0].acao, HasSubstr("urn:www.geisweb.net.br/producao/cajamar/webservice/"));
    // The URN is also the namespace of the envelope's geis prefix, so it has to follow the
    // municipality in the body as well as in the action.
    EXPECT_THAT(pedidos[0].corpo, HasSubstr("xmlns:geis=\"urn:www.geisweb.net.br/producao/cajamar/"));
  }
  TMotorNFSeX c;
  Preparar(c, 9100268, false);
  // Returns the request that was built and leaves the outcome unchecked, as these cases are about
  // the filters alone. One date serves as both ends of the period, and 0 stands for no date.
  const auto consulta = [&](const std::string& ini, const std::string& fim, dfe::TDateTime de) {
    TInfConsultaNFSe inf;
    inf.tpConsulta = tcPorNumero;
    inf.NumeroIniNFSe = ini;
    inf.NumeroFinNFSe = fim;
    inf.DataInicial = inf.DataFinal = de;
    c.ConsultarNFSeGenerico(inf);
    return c.WebService().ConsultaNFSe.ArquivoEnvio;
  };
  // Equal ends mean one note: 5 to 5 goes in NumeroNfse and the range stays empty. Unused filters
  // are still written, as empty elements.
  EXPECT_THAT(consulta("5", "5", 0), HasSubstr("<NumeroNfse>5</NumeroNfse><DtInicial></DtInicial><DtFinal></DtFinal>"
                                               "<NumeroInicial></NumeroInicial><NumeroFinal></NumeroFinal><Pagina>1"));
  // Different ends go as a range, 5 to 9, and NumeroNfse is left empty.
  EXPECT_THAT(consulta("5", "9", 0), HasSubstr("<NumeroNfse></NumeroNfse><DtInicial></DtInicial><DtFinal></DtFinal>"
                                               "<NumeroInicial>5</NumeroInicial><NumeroFinal>9</NumeroFinal>"));
  // Once a date is given, Pagina follows straight after the provider's data: neither the numbers
  // nor the dates are written.
  EXPECT_THAT(consulta("5", "9", dfe::EncodeDateTime(2026, 1, 5, 0, 0, 0)),
              HasSubstr("</CnpjCpfPrestador><Pagina>1</Pagina>"));
}

// Each query as the engine builds it is held to its schema by the engine's validator and by xmllint; one
// outside its schema, sent with the engine's check off, is refused by the service.
TEST_F(GeisWebHttps, QueriesHeldToTheirSchemas) {
  TMotorNFSeX c;
  Preparar(c, 9100382, false, 1);
  c.Emitir("43", meLoteSincrono);
  ASSERT_TRUE(c.WebService().Emite.Sucesso) << Erros(c.WebService().Emite);
  // Takes the number the service gave, so that the queries below ask for a note it knows.
  const std::string numero = c.NotasFiscais()[0].NFSe().Numero;
  // Holds a response to three checks: success, no schema alert from the engine, and xmllint's own
  // verdict on the request as sent. The second validator keeps the test from resting on the
  // engine's word alone.
  const auto confere = [&](const TNFSeWebserviceResponse& r, const std::string& esquema) {
    EXPECT_TRUE(r.Sucesso) << esquema << ": " << Erros(r);
    for (int i = 0; i < r.Alertas.Count(); ++i) EXPECT_NE(r.Alertas[i].Codigo, "X800") << r.Alertas[i].Descricao;
    const std::string arq = *pasta + "/pedido-" + esquema + ".xml";
    ssltest::GravarArquivo(arq, r.ArquivoEnvio);
    EXPECT_EQ(std::system(("xmllint --noout --schema " + kPastaEsquema + "/" + esquema + " " + arq + " >/dev/null 2>&1")
                              .c_str()),
              0)
        << r.ArquivoEnvio;
  };
  c.ConsultarLoteRps("", "43");
  confere(c.WebService().ConsultaLoteRps, "consulta_lote_rps.xsd");
  TInfConsultaNFSe q;
  q.tpConsulta = tcPorNumero;
  q.NumeroIniNFSe = numero;
  c.ConsultarNFSeGenerico(q);
  confere(c.WebService().ConsultaNFSe, "consulta_nfse.xsd");
  TInfConsultaLinkNFSe link;
  link.NumeroNFSe = numero;
  // Punctuated on purpose; the request built from it must still satisfy the schema.
  link.CnpjCpfToma = "111.444.777-35";
  c.ConsultarLinkNFSe(link);
  confere(c.WebService().ConsultaLinkNFSe, "baixa_nfse_pdf.xsd");
  TInfCancelamento canc;
  canc.NumeroNFSe = numero;
  c.CancelarNFSe(canc);
  confere(c.WebService().CancelaNFSe, "cancela_nfse.xsd");

  // A query that names no page (0) asks for the first, which the schema counts from.
  q.Pagina = 0;
  // By now the note is cancelled, and confere still expects the query to succeed.
  c.ConsultarNFSeGenerico(q);
  EXPECT_THAT(c.WebService().ConsultaNFSe.ArquivoEnvio, HasSubstr("<Pagina>1</Pagina>"));
  confere(c.WebService().ConsultaNFSe, "consulta_nfse.xsd");

  // A page of seven digits is outside the schema: the engine stops it, and the service refuses it when it gets it.
  q.Pagina = 1000000;
  const auto antes = servico.fake->pedidos().size();
  c.ConsultarNFSeGenerico(q);
  const auto& r = c.WebService().ConsultaNFSe;
  ASSERT_GE(r.Erros.Count(), 1);
  EXPECT_EQ(r.Erros[0].Codigo, "X800") << Erros(r);
  // The count has not moved, so the request was stopped before it left the engine.
  EXPECT_EQ(servico.fake->pedidos().size(), antes);
  // Turns off the check that has just given X800, so that the same query now travels to the
  // service. It stays off for the rest of this test.
  c.Provider()->ConfigSchemas().Validar = false;
  {
    // The braces limit this object to the one query that is meant to be refused for its layout.
    const qvfakes::esquemas::RecusaEsperada foraDoEsquema;
    c.ConsultarNFSeGenerico(q);
  }
  const auto& f = c.WebService().ConsultaNFSe;
  EXPECT_FALSE(f.Sucesso);
  ASSERT_GE(f.Erros.Count(), 1) << Erros(f);
  // E5 is the service's code, where the engine's own check gave X800: this time the refusal came
  // from the other side.
  EXPECT_EQ(f.Erros[0].Codigo, "E5");
  EXPECT_THAT(f.Erros[0].Descricao, HasSubstr("Pedido fora do layout"));
}

}  // namespace geisweb_teste
