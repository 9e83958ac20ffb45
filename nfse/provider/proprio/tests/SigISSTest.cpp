// SigISS's note and service, versions 1.00, 1.01 and 1.03: the GerarNota document written from each
// version's table, the returned note, mirror and RPS read back, the reply's typing removed and a bare "&"
// read; then on HTTPS against the local service: each version issues, queries and cancels, with its own
// cancellation and (1.03) query, the service's messages as errors or alerts and the checks before sending.
#include "nfse/provider/proprio/SigISS.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "standins/FakeSigISS.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace sigiss_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Base note for all three versions. Its values are chosen to show conversions: "14.01" loses its
// point, the date is written as separate day, month and year, and tpPJforaMunicipio becomes taker
// type 4.
TNFSe NotaSg(const std::string& rps = "123") {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissaoRps = dfe::EncodeDateTime(2026, 1, 5, 0, 0, 0);
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "4455";
  n.Servico.CodigoTributacaoMunicipio = "14.01";
  n.Servico.Discriminacao = "Conserto & ajuste";
  n.Servico.CodigoMunicipio = "3550308";
  // Value and base are the same amount, so both tags are expected to read 1500,0000.
  n.Servico.Valores.ValorServicos = n.Servico.Valores.BaseCalculo = Currency::FromInt(1500);
  n.Servico.Valores.Aliquota = 2;
  n.Tomador.IdentificacaoTomador.Tipo = tpPJforaMunicipio;
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11.444.777/0001-61";
  n.Tomador.RazaoSocial = "Ana <Filhos>";
  return n;
}

// Writes and reads without a network. Preparar must run first in each test, because the writers
// and readers take the provider it stores.
class LayoutSg : public ::testing::Test {
 protected:
  // The version is part of the file name, so set-ups for different versions don't overwrite each
  // other's file.
  void Preparar(const char* versao) {
    proprias::RegistrarUnidadesProprias();
    const std::string arq = ssltest::PastaTemp() + "/sigiss-layout-" + versao + ".ini";
    ssltest::GravarArquivo(arq, std::string("[9100276]\r\nNome=Sig\r\nUF=SP\r\nProvedor=SigISS\r\nVersao=") + versao + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, 9100276);
    prov = c.Provider().get();
    ASSERT_NE(prov, nullptr);
  }
  // The table written is chosen by the writer class W, not by the version given to Preparar: one
  // provider prepared as 1.00 serves the writers of all three versions. Usuario is a CPF that
  // reaches the document only in 1.03.
  template <class W>
  std::string Escrever(TNFSe& n) {
    W w(*prov, n);
    w.Usuario = "111.444.777-35";
    w.Senha = "s3nh<4";
    w.GerarXml();
    return w.Document().Xml();
  }
  TNFSe Ler(const std::string& xml) { return proprio_teste::Lido<TNFSeR_SigISS>(*prov, xml); }
  TMotorNFSeX c;
  // Not owned: it points to the provider held by c and is null until Preparar has run.
  INFSeXProvider* prov = nullptr;
};

// One note through the three writers. Besides the values, it checks that each version leaves out
// tags that belong to another, and two of the documents are validated against their schemas.
TEST_F(LayoutSg, EachVersionsTable) {
  Preparar("1.00");
  {
    TNFSe n = NotaSg();
    const std::string xml = Escrever<TNFSeW_SigISS>(n);
    // The ID is the RPS number filled with zeros on the left, followed by the series: 123 and A.
    EXPECT_EQ(n.InfID.ID, "00000000000123A");
    // The long fragments fix the order of the tags too. Amounts have a decimal comma and four
    // places, and tags without a value, such as crc and rps_substituido, are still written empty.
    for (const char* t :
         {"<GerarNota xmlns=\"urn:sigiss_ws\"><DescricaoRps><ccm>4455</ccm><cnpj>11222333000181</cnpj><senha>s3nh&lt;4"
          "</senha><crc></crc><crc_estado></crc_estado><servico>1401</servico><situacao>tp</situacao><valor>"
          "1500,0000</valor><base>1500,0000</base><descricaoNF>Conserto &amp; ajuste</descricaoNF><tomador_tipo>4<",
          "<tomador_razao>Ana &lt;Filhos&gt;</tomador_razao>",
          "<rps_num>123</rps_num><rps_serie>A</rps_serie><rps_tipo>1</rps_tipo><rps_dia>05</rps_dia><rps_mes>01"
          "</rps_mes><rps_ano>2026</rps_ano><rps_substituido></rps_substituido><outro_municipio>3550308<",
          "<pis>0,0000</pis>"})
      EXPECT_THAT(xml, HasSubstr(t));
    // Tags of other versions: aliquota_simples and dia_prest_servico appear in the 1.01 document
    // below, and cpf in the 1.03 one.
    for (const char* t : {"aliquota_simples", "id_sis_legado", "dia_prest_servico", "tomador_ramal", "<cpf>"})
      EXPECT_THAT(xml, Not(HasSubstr(t)));
    std::string msg;
    EXPECT_TRUE(c.SSL().Validar(xml, std::string(QV_PROPRIO_DATA) + "/schemas/SigISS/GerarNota-100.xsd", msg)) << msg;
    // With this type the 1.01 writer leaves out the RPS number. The same note object is reused, so
    // the changes made here come after the 1.00 checks.
    n.IdentificacaoRps.Tipo = trNFConjugada;
    n.Servico.Valores.AliquotaSN = 4.5;
    const std::string conj = Escrever<TNFSeW_SigISS101>(n);
    EXPECT_THAT(conj, Not(HasSubstr("rps_num")));
    EXPECT_THAT(conj, HasSubstr("<aliquota_simples>4,5000</aliquota_simples>"));
    // The note sets no date but DataEmissaoRps, so the day and month of the service come from it:
    // 05 and 01.
    EXPECT_THAT(conj, HasSubstr("<dia_prest_servico>05</dia_prest_servico><mes_prest_servico>01<"));
  }
  {
    // A fresh note, without the type and rate changed above.
    TNFSe n = NotaSg();
    n.Servico.CodigoPais = 1058;
    const std::string xml = Escrever<TNFSeW_SigISS103>(n);
    // In 1.03 the CPF follows the CNPJ, and the rate stands before the service with two places
    // (2,00), while amounts keep four.
    EXPECT_THAT(xml, HasSubstr("<cnpj>11222333000181</cnpj><cpf>11144477735</cpf><senha>s3nh&lt;4</senha><aliquota>"
                               "2,00</aliquota><servico>1401</servico>"));
    EXPECT_THAT(xml, HasSubstr("<base>1500,0000</base><cod_municipio_prestacao_servico>3550308<"));
    EXPECT_THAT(xml, HasSubstr("<cod_pais_prestacao_servico>1058<"));
    std::string msg;
    EXPECT_TRUE(c.SSL().Validar(xml, std::string(QV_PROPRIO_DATA) + "/schemas/SigISS/GerarNota-103.xsd", msg)) << msg;
    // Tags of the earlier tables that 1.03 must not carry. The place of the service goes in
    // cod_municipio_prestacao_servico instead of outro_municipio.
    for (const char* t : {"<pis>", "<crc>", "tomador_fantasia", "outro_municipio", "retencao_iss"})
      EXPECT_THAT(xml, Not(HasSubstr(t)));
  }
}

// The same reader takes three kinds of document: a query's return, a note mirror and an RPS.
TEST_F(LayoutSg, ReturnedNoteMirrorAndRpsRead) {
  Preparar("1.00");
  // ISSRetido holds an amount here: 2,50 marks the tax as withheld and is taken off the net value,
  // 100,00 - 2,50 = 97,50. The issue date keeps the day and drops 10:32. The link is escaped
  // twice, so one "&" is left only after decoding twice.
  const TNFSe n = Ler(
      "<RetornoConsulta><DadosNota><nota>7</nota><autenticidade>AUT7</autenticidade><dt_conversao>05-Jan-2026 10:32"
      "</dt_conversao><StatusNFe>Cancelada</StatusNFe><valor>100,00</valor><ISSRetido>2,50</ISSRetido><descricao>"
      "Um;dois</descricao><LinkImpressao>https://x/?a=1&amp;amp;b=2</LinkImpressao></DadosNota></RetornoConsulta>");
  EXPECT_EQ(n.Numero, "7");
  EXPECT_EQ(n.SituacaoNfse, snCancelado);
  EXPECT_EQ(n.DataEmissao, dfe::EncodeDateTime(2026, 1, 5, 0, 0, 0));
  EXPECT_EQ(n.Servico.Valores.IssRetido, stRetencao);
  EXPECT_EQ(n.Servico.Valores.ValorIssRetido, Currency::FromDouble(2.5));
  EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Currency::FromDouble(97.5));
  EXPECT_EQ(n.Servico.Discriminacao, "Um\r\ndois");
  EXPECT_EQ(n.Link, "https://x/?a=1&b=2");
  // The same tag may hold a word instead of an amount: NAO means not withheld, with a value of
  // zero.
  const TNFSe nao = Ler("<x><DadosNota><ISSRetido>NAO</ISSRetido></DadosNota></x>");
  EXPECT_EQ(nao.Servico.Valores.IssRetido, stNormal);
  EXPECT_EQ(nao.Servico.Valores.ValorIssRetido, Currency());

  // The mirror uses a decimal point and true or false for the withholding. Its TomadorRazaoSocial
  // is read into NomeFantasia.
  const TNFSe e = Ler("<EspelhoNfse><Nfse><DadosNfse><ValorServicos>80.00</ValorServicos><TomadorRazaoSocial>Bia"
                      "</TomadorRazaoSocial><IssRetido>false</IssRetido></DadosNfse></Nfse></EspelhoNfse>");
  EXPECT_EQ(e.Servico.Valores.ValorServicos, Currency::FromInt(80));
  EXPECT_EQ(e.Tomador.NomeFantasia, "Bia");
  EXPECT_EQ(e.Servico.Valores.IssRetido, stNormal);

  // The reverse of the writer's codes: "is" becomes tsIsenta, taker type 2 becomes tpPF, and the
  // three date tags are joined into one date.
  const TNFSe r = Ler("<Rps><DescricaoRps><situacao>is</situacao><tomador_tipo>2</tomador_tipo><rps_num>9</rps_num>"
                      "<valor>10,0000</valor><rps_dia>05</rps_dia><rps_mes>01</rps_mes><rps_ano>2026</rps_ano>"
                      "</DescricaoRps></Rps>");
  EXPECT_EQ(r.SituacaoTrib, tsIsenta);
  EXPECT_EQ(r.Tomador.IdentificacaoTomador.Tipo, tpPF);
  EXPECT_EQ(r.IdentificacaoRps.Numero, "9");
  EXPECT_EQ(r.DataEmissaoRps, dfe::EncodeDateTime(2026, 1, 5, 0, 0, 0));

  // Namespace and type attributes go. A lone "&" becomes "&amp;", but "&amp;" and "&#10;" stay as
  // they are, since escaping them again would change the text.
  EXPECT_EQ(TNFSeProviderSigISS::AjustarXmlRetorno(
                "<a xmlns:ns1=\"urn:sigiss_ws\"><b xsi:type=\"xsd:string\">A & B &amp; C &#10;</b></a>"),
            "<a><b>A &amp; B &amp; C &#10;</b></a>");
}

// ---- The service ------------------------------------------------------------------------------------------

class SigISSHttps : public proprio_teste::SuiteProprio {
 public:
  // One route for each version and one that rejects, all with the same credentials. Versions 1.00
  // and 1.01 share a namespace and 1.03 has its own.
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-sigiss");
    // The service's "usuario" is the municipal registration 4455, which Preparar sets as InscMun,
    // and not the CPF set as WSUser.
    const std::string sg = "estilo=soap11\ncertificado=0\nusuario=4455\nsenha=s3nh<4\ncnpj.sigiss=11.222.333/0001-81\n"
                           "esquemas=" + std::string(QV_PROPRIO_DATA) + "/schemas/SigISS\n";
    servico.Iniciar(*pasta, 9134,
                    {{"municipio.ini", "[/sigiss/v100]\nsigiss=urn:sigiss_ws\n" + sg + "[/sigiss/v101]\nsigiss=urn:sigiss_ws\n" +
                                           sg + "[/sigiss/v103]\nsigiss=http://sigiss.example.test/ws/v1_03\n" + sg +
                                           "[/sigiss/rejeita]\nsigiss=urn:sigiss_ws\ndesfecho=rejeicao\nmensagem=Servico invalido\n" + sg}});
  }
  // Registers a municipality with the given version and points the component at a route. The two
  // must match, because each route expects the namespace of its version.
  void Preparar(TMotorNFSeX& c, int municipio, const std::string& versao, const std::string& rota) {
    // Must equal the "sigiss" value of the route being called.
    const std::string acao = versao == "1.03" ? "http://sigiss.example.test/ws/v1_03" : "urn:sigiss_ws";
    const std::string arq = Registro("[" + std::to_string(municipio) + "]\r\nNome=Sig\r\nUF=SP\r\nProvedor=SigISS\r\nVersao=" +
                                     versao + "\r\nHomRecepcionar=" + Base() + rota + "\r\nHomSoapAction=" + acao + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [&](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.CNPJ = "11.222.333/0001-81";
      conf.Geral().Emitente.InscMun = "4455";
      conf.Geral().Emitente.WSUser = "111.444.777-35";
      conf.Geral().Emitente.WSSenha = "s3nh<4";
      conf.WebServices().Ambiente = dfeConversao::taHomologacao;
    });
  }
};

// The same steps for each version; the branches mark where 1.03 differs in its query and its
// cancellation.
TEST_F(SigISSHttps, EachVersionIssuesQueriesAndCancels) {
  struct Versao {
    const char* versao;
    const char* rota;
    int municipio;
  };
  for (const Versao& v : {Versao{"1.00", "/sigiss/v100", 9100277}, Versao{"1.01", "/sigiss/v101", 9100278},
                          Versao{"1.03", "/sigiss/v103", 9100279}}) {
    SCOPED_TRACE(v.versao);
    // Starts each version with no recorded requests from the one before.
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, v.municipio, v.versao, v.rota);
    c.NotasFiscais().New().NFSe() = NotaSg();
    c.Emitir("1", meUnitario);
    const auto& e = c.WebService().Emite;
    ASSERT_TRUE(e.Sucesso) << Erros(e);
    EXPECT_EQ(e.NumeroNota, "1");
    EXPECT_EQ(e.Protocolo, "AUT1");
    EXPECT_EQ(e.Link, "https://sigiss.example.test/nota?n=1&c=AUT1");
    // "Sem erros" beside a process text is no error.
    EXPECT_EQ(e.Erros.Count(), 0);

    c.ConsultarNFSePorNumero("1");
    const auto& r = c.WebService().ConsultaNFSe;
    ASSERT_TRUE(r.Sucesso) << Erros(r);
    EXPECT_EQ(r.NumeroNota, "1");
    EXPECT_EQ(r.CodigoVerificacao, "AUT1");
    EXPECT_EQ(r.NumeroRps, "123");
    const auto pedidos = servico.fake->pedidos();
    ASSERT_FALSE(pedidos.empty());
    // The action ends the same way in every version, although the content differs: 1.03 wraps its
    // query in ConsultarNfseServicoPrestado.
    EXPECT_THAT(pedidos.back().acao, testing::EndsWith("#ConsultarNotaPrestador"));
    if (std::string(v.versao) == "1.03")
      EXPECT_THAT(r.ArquivoEnvio, HasSubstr("<ConsultarNfseServicoPrestado xmlns=\"http://www.sigiss.com.br/ws/v1_03\">"));
    else
      EXPECT_EQ(c.NotasFiscais()[0].NFSe().Prestador.RazaoSocial, "Oficina & Cia");

    TInfCancelamento k;
    k.NumeroNFSe = "1";
    // Reason and code are both filled so that one request serves every version. The event shows
    // which was sent: the text in 1.00 and 1.01, the code 2 in 1.03.
    k.MotCancelamento = "Erro & engano";
    k.CodCancelamento = "2";
    c.CancelarNFSe(k);
    const auto& x = c.WebService().CancelaNFSe;
    ASSERT_TRUE(x.Sucesso) << Erros(x);
    EXPECT_EQ(x.NumeroNota, "1");
    // The test asks for one query, but two are listed: the engine itself queries the note again
    // after a cancellation.
    EXPECT_THAT(servico.fake->servicoSigISS(v.rota)->Eventos(),
                ElementsAre("nota 1 123", "consulta 1",
                            std::string("cancela 1 ") + (std::string(v.versao) == "1.03" ? "2" : "Erro & engano"),
                            "consulta 1"));
    if (std::string(v.versao) == "1.03") { EXPECT_THAT(x.ArquivoEnvio, Not(HasSubstr("motivo"))); }
  }
}

// First a rejection by the service, then calls on version 1.03 that the component must stop before
// sending.
TEST_F(SigISSHttps, RefusalsAndChecksBeforeSending) {
  {
    TMotorNFSeX c;
    Preparar(c, 9100289, "1.00", "/sigiss/rejeita");
    c.NotasFiscais().New().NFSe() = NotaSg();
    c.Emitir("1", meUnitario);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    // The configured message arrives as the process text and is kept in Correcao, while Descricao
    // holds the general error.
    EXPECT_EQ(e.Erros[0].Codigo, "E1");
    EXPECT_EQ(e.Erros[0].Descricao, "Nota nao processada");
    EXPECT_EQ(e.Erros[0].Correcao, "Servico invalido");
  }
  // Forgets the rejected GerarNota request, which the loop at the end would otherwise find.
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, 9100289, "1.03", "/sigiss/v103");
  c.NotasFiscais().New().NFSe() = NotaSg();
  // A second note is what makes meUnitario fail with X003.
  c.NotasFiscais().New().NFSe() = NotaSg("124");
  c.Emitir("1", meUnitario);
  ASSERT_GE(c.WebService().Emite.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().Emite.Erros[0].Codigo, "X003");
  TInfCancelamento k;
  k.NumeroNFSe = "1";
  // Only the reason is given. Version 1.03 cancels by code, so the missing CodCancelamento is
  // refused with X109.
  k.MotCancelamento = "Erro";
  c.CancelarNFSe(k);
  ASSERT_EQ(c.WebService().CancelaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X109");
  // Cleared after the other two calls, so that their errors don't come from missing credentials.
  c.Configuracoes().Geral().Emitente.WSUser.clear();
  c.ConsultarNFSePorNumero("1");
  EXPECT_EQ(c.WebService().ConsultaNFSe.Erros[0].Codigo, "X119");
  // Nothing refused here was sent (the engine's query after a cancellation may be).
  for (const auto& p : servico.fake->pedidos()) {
    // Comparing only the end of the action makes the check independent of the version's namespace.
    EXPECT_THAT(p.acao, Not(testing::EndsWith("#GerarNota")));
    EXPECT_THAT(p.acao, Not(testing::EndsWith("#CancelarNota")));
  }
}

}  // namespace sigiss_teste
