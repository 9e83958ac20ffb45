// Simple's note and service: the Nota written from its table (observation in slices of a hundred, items,
// taxation codes) and read back; then on HTTPS against the local service: a batch issued with the login
// block, queried by RPS, number and period, cancelled, the service's return texts as errors and the checks
// before sending.
#include "nfse/provider/proprio/Simple.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "standins/FakeSimple.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace simple_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The base RPS for the layout and service tests, with one item. The CNPJ and the service code are
// punctuated on purpose: the writer must give 11222333000181 and 1401. The rps argument lets a
// batch hold distinct numbers.
TNFSe NotaSi(const std::string& rps = "15") {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissao = dfe::EncodeDateTime(2026, 1, 5, 10, 0, 0);
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
  n.Servico.Valores.ValorServicos = Currency::FromInt(100);
  n.Tomador.RazaoSocial = "Ana & Filhos";
  // New appends to the note's list and returns the new item by reference, so filling i fills the
  // note itself.
  auto& i = n.Servico.ItemServico.New();
  i.ItemListaServico = "14.01";
  i.CodigoCnae = "4520001";
  i.Descricao = "Conserto";
  i.ValorUnitario = i.ValorTotal = Currency::FromInt(100);
  return n;
}

// Writes and reads notes without a service. The component is still needed, because writer and
// reader take their provider from it and the schema check uses its SSL object.
class LayoutSi : public ::testing::Test {
 protected:
  void SetUp() override {
    proprias::RegistrarUnidadesProprias();
    const std::string arq = ssltest::PastaTemp() + "/simple-layout.ini";
    // The section name is the municipality code handed to PrepararNoServico below, and its
    // Provedor key is what ties that code to Simple.
    ssltest::GravarArquivo(arq, "[9100270]\r\nNome=Camboriu\r\nUF=SC\r\nProvedor=Simple\r\n");
    nfsex_teste::PrepararNoServico(c, arq, 9100270);
    // A plain pointer that owns nothing: it is good as long as c keeps its provider, and both live
    // for one test.
    prov = c.Provider().get();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can dereference
    // prov freely.
    ASSERT_NE(prov, nullptr);
  }
  std::string Escrever(TNFSe& n) {
    TNFSeW_Simple w(*prov, n);
    w.GerarXml();
    return w.Document().Xml();
  }
  TMotorNFSeX c;
  INFSeXProvider* prov = nullptr;
};

// Covers a full note, a note with no items, and a hand-written text read back. The last is not the
// writer's output, because it holds values the writer does not give here, such as sSituacao 2.
TEST_F(LayoutSi, NoteWrittenAndRead) {
  TNFSe n = NotaSi();
  // 250 characters make slices of 100, 100 and 50. A different letter in each shows where the cuts
  // fall: sObservacao3 must start with c, and there must be no sObservacao4.
  n.OutrasInformacoes = std::string(100, 'a') + std::string(100, 'b') + std::string(50, 'c');
  n.StatusRps = srCancelado;
  // Written as sTributacao P. The exempt variant used further down has no letter in this layout
  // and leaves the tag empty.
  n.TipoTributacaoRPS = ttTribforaMun;
  const std::string xml = Escrever(n);
  // Fragments run across neighbouring tags to pin their order. iNota is 0 because no number has
  // been issued yet, and iLinhas is the item count padded to two digits.
  for (const char* t : {"<Nota><sRetorno></sRetorno><sContribuinte>11222333000181</sContribuinte><iRecibo>15</iRecibo>"
                        "<dDataRecibo>2026-01-05</dDataRecibo><iNota>0</iNota><sSerie>A</sSerie>",
                        "<sSituacao>C</sSituacao><sSt>N</sSt><sTributacao>P</sTributacao><nValorTotal>100.00"
                        "</nValorTotal><nValorIss>0.00</nValorIss>",
                        "<tTomador><sNomeTomador>Ana &amp; Filhos</sNomeTomador><sTipoTomador></sTipoTomador></tTomador>"
                        "<iLinhas>01</iLinhas>",
                        "<Itens><iSequencia>1</iSequencia><iServico>1401</iServico><sCNAE>4520001</sCNAE>",
                        "</sObservacao2><sObservacao3>ccccc"})
    EXPECT_THAT(xml, HasSubstr(t));
  EXPECT_THAT(xml, Not(HasSubstr("sObservacao4")));
  std::string msg;
  EXPECT_TRUE(c.SSL().Validar(xml, std::string(QV_PROPRIO_DATA) + "/schemas/Simple/Nota.xsd", msg)) << msg;
  TNFSe vazio = NotaSi();
  // With no items the count becomes 00 and tItens is still written, empty. An empty observation
  // likewise leaves one empty sObservacao1 instead of no tag.
  vazio.Servico.ItemServico.Clear();
  vazio.TipoTributacaoRPS = ttTribforaMunIsento;
  const std::string v = Escrever(vazio);
  EXPECT_THAT(v, HasSubstr("<sTributacao></sTributacao>"));
  EXPECT_THAT(v, HasSubstr("<iLinhas>00</iLinhas><nIrAliquota>"));
  EXPECT_THAT(v, HasSubstr("<tItens></tItens><sObservacao1></sObservacao1></Nota>"));

  TNFSe r;
  TNFSeR_Simple leitor(*prov, r);
  // Built for the derived values: the first item has no quantity, the second holds nothing but a
  // CNAE, and the observation is split over two tags.
  leitor.Arquivo = "<Nota><iNota>7</iNota><sSituacao>2</sSituacao><nValorTotal>90.00</nValorTotal><tItens><Itens>"
                   "<iServico>1401</iServico><sCNAE>1</sCNAE><nValorServico>30.00</nValorServico><nValorTotal>90.00"
                   "</nValorTotal></Itens><Itens><sCNAE>3</sCNAE></Itens></tItens><sObservacao1>Um;</sObservacao1>"
                   "<sObservacao2>dois</sObservacao2></Nota>";
  leitor.LerXml();
  EXPECT_EQ(r.Numero, "7");
  // The reader takes "2" as cancelled, while the writer above marked a cancelled RPS with C.
  EXPECT_EQ(r.SituacaoNfse, snCancelado);
  ASSERT_EQ(r.Servico.ItemServico.Count(), 2);
  // Derived, as the text carries no quantity: total 90.00 divided by unit value 30.00 gives 3.
  EXPECT_DOUBLE_EQ(r.Servico.ItemServico[0].Quantidade, 3);
  // The service's CNAE is overwritten by each item in turn, so the last one, 3, remains and not
  // the 1 of the first.
  EXPECT_EQ(r.Servico.CodigoCnae, "3");
  // The slices are joined first, into "Um;dois", and the ";" then becomes a line break.
  EXPECT_EQ(r.OutrasInformacoes, "Um\r\ndois");
}

// Drives the whole engine over HTTPS against one fake shared by the suite, so requests of earlier
// tests stay on record until esquece is called.
class SimpleHttps : public proprio_teste::SuiteProprio {
 public:
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-simple");
    // The password holds "<" and "&" so that the login block is accepted only if the client
    // escapes it correctly in the XML.
    const std::string si = "estilo=soap11\ncertificado=0\nsimple=778\nusuario=ana\nsenha=s3nh<&4\nesquemas=" +
                           std::string(QV_PROPRIO_DATA) + "/schemas/Simple\n";
    // The rejecting route repeats the settings of the normal one after its two extra keys, so the
    // login passes and the batch itself is refused.
    servico.Iniciar(*pasta, 9135, {{"municipio.ini", "[/simple/ws]\n" + si + "[/simple/rejeita]\ndesfecho=rejeicao\n"
                                                     "mensagem=Servico nao cadastrado\n" + si}});
  }
  // Points the municipality's homologation address at the given route and fills the issuer. The
  // registration 778, user and password must match the values the fake was started with.
  void Preparar(TMotorNFSeX& c, const std::string& rota) {
    const std::string arq = Registro("[9100270]\r\nNome=Camboriu\r\nUF=SC\r\nProvedor=Simple\r\nHomRecepcionar=" +
                                     Base() + rota + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, 9100270, [&](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.CNPJ = "11.222.333/0001-81";
      conf.Geral().Emitente.InscMun = "778";
      conf.Geral().Emitente.WSUser = "ana";
      conf.Geral().Emitente.WSSenha = "s3nh<&4";
      conf.WebServices().Ambiente = dfeConversao::taHomologacao;
    });
  }
};

// One continuous story: two RPS are issued, looked up, and the first note is cancelled twice. The
// later steps need the notes that the batch created.
TEST_F(SimpleHttps, BatchIssuedQueriedAndCancelled) {
  TMotorNFSeX c;
  Preparar(c, "/simple/ws");
  c.NotasFiscais().New().NFSe() = NotaSi("15");
  c.NotasFiscais().New().NFSe() = NotaSi("16");
  c.Emitir("1", meLoteSincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  EXPECT_THAT(e.ArquivoEnvio, HasSubstr("<tNota><Nota><sRetorno>"));
  const auto pedidos = servico.fake->pedidos();
  ASSERT_FALSE(pedidos.empty());
  // The login block follows the notes inside the same message. The password is escaped once:
  // s3nh<&4 becomes s3nh&lt;&amp;4.
  EXPECT_THAT(pedidos.back().corpo, HasSubstr("</tNota><iCMC>778</iCMC><sLogin>ana</sLogin><sSenha>s3nh&lt;&amp;4"));

  c.ConsultarNFSePorRps("16", "A", "1");
  // Success matters before looking at the request: the service must have found RPS 16, the second
  // of the batch. The query has no date to give, so dDataRecibo goes empty.
  ASSERT_TRUE(c.WebService().ConsultaNFSeporRps.Sucesso) << Erros(c.WebService().ConsultaNFSeporRps);
  EXPECT_THAT(servico.fake->pedidos().back().corpo, HasSubstr("<iRPS>16</iRPS><sCPFCNPJ>11222333000181</sCPFCNPJ>"
                                                              "<dDataRecibo></dDataRecibo>"));
  c.ConsultarNFSePorPeriodo(dfe::EncodeDateTime(2026, 1, 1, 0, 0, 0), dfe::EncodeDateTime(2026, 1, 31, 0, 0, 0));
  ASSERT_TRUE(c.WebService().ConsultaNFSe.Sucesso) << Erros(c.WebService().ConsultaNFSe);

  TInfCancelamento k;
  k.NumeroNFSe = "1";
  k.SerieNFSe = "A";
  // The ampersand must survive the trip: the event checked at the end of the test holds the reason
  // as typed.
  k.MotCancelamento = "Erro & engano";
  c.CancelarNFSe(k);
  ASSERT_TRUE(c.WebService().CancelaNFSe.Sucesso) << Erros(c.WebService().CancelaNFSe);
  // Cancelled again: the header says no, and the item's text is the error.
  c.CancelarNFSe(k);
  const auto& k2 = c.WebService().CancelaNFSe;
  EXPECT_FALSE(k2.Sucesso);
  ASSERT_GE(k2.Erros.Count(), 1);
  EXPECT_EQ(k2.Erros[0].Descricao, "Nota ja cancelada");
  EXPECT_THAT(servico.fake->servicoSimple("/simple/ws")->Eventos(),
              testing::Contains("cancela 1 Erro & engano"));
}

// First a refusal that comes from the service, then refusals made by the engine before anything is
// sent. The two are told apart by the fake's record, cleared in between.
TEST_F(SimpleHttps, RefusalsAndChecksBeforeSending) {
  {
    TMotorNFSeX c;
    Preparar(c, "/simple/rejeita");
    c.NotasFiscais().New().NFSe() = NotaSi();
    c.Emitir("1", meLoteSincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Descricao, "Servico nao cadastrado");
  }
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, "/simple/ws");
  // A query by number range is not offered for this layout, so the engine answers X115 without a
  // request.
  c.ConsultarNFSePorFaixa("1", "5");
  ASSERT_EQ(c.WebService().ConsultaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().ConsultaNFSe.Erros[0].Codigo, "X115");
  // The same object is completed step by step: with the number alone the series is missing, X112;
  // with the series added the reason is missing, X110.
  TInfCancelamento k;
  k.NumeroNFSe = "1";
  c.CancelarNFSe(k);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X112");
  k.SerieNFSe = "A";
  c.CancelarNFSe(k);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X110");
  c.ConsultarNFSePorRps("", "", "");
  EXPECT_EQ(c.WebService().ConsultaNFSeporRps.Erros[0].Codigo, "X102");
  // Nothing refused here was sent (the engine's query after a cancellation may be).
  for (const auto& p : servico.fake->pedidos())
    for (const char* op : {"CancelarNota", "ListarNotas", "ConsultaNotaporRPS"}) EXPECT_THAT(p.corpo, Not(HasSubstr(op)));
}

}  // namespace simple_teste
