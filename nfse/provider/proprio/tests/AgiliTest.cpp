// Agili: the RPS written from its table with its parameters and negative codes, a returned note read back,
// and, on HTTPS against the local service, a batch of two RPS posted as plain XML with the municipality's
// CNPJ and the issuer's access key, queried by protocol, by RPS and by number range, a single note issued,
// the note cancelled; the service's message list is the errors, and what it needs missing sends nothing.
#include "nfse/provider/proprio/Agili.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProviderBase.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace agili_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::HasSubstr;
using ::testing::Not;

// The ampersand is deliberate test data: the key must appear in the XML as &amp;, which the
// expected texts below check.
const std::string kChave = "0123456789abcdef0123456789AB&CDE";
const std::string kEsquema = std::string(QV_PROPRIO_DATA) + "/schemas/Agili/nfse_v_1.00.xsd";

// The base note the tests start from and then alter. Its amounts agree with each other: one item
// of 1 x 200 gives a service value of 200, and 2 percent of that is the ISS of 4. A change to any
// value here moves the literal texts expected further down.
TNFSe NotaAgili(const std::string& rps = "15") {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissao = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "4455";
  n.Tomador.RazaoSocial = "Cliente & Filhos";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11444777000161";
  n.Tomador.Endereco.Endereco = "Rua C";
  n.Tomador.Endereco.Numero = "9";
  n.Tomador.Endereco.CodigoMunicipio = "5103403";
  n.Tomador.Endereco.UF = "MT";
  // Country and municipality make this a domestic customer; the foreign case changes only the UF
  // to "EX".
  n.Tomador.Endereco.CodigoPais = 1058;
  n.Tomador.Endereco.CEP = "78000-000";
  n.Servico.CodigoCnae = "6201501";
  n.Servico.MunicipioIncidencia = 5103403;
  n.Servico.Valores.ValorServicos = Currency::FromInt(200);
  n.Servico.Valores.BaseCalculo = Currency::FromInt(200);
  n.Servico.Valores.Aliquota = 2;
  n.Servico.Valores.ValorIss = Currency::FromInt(4);
  n.Servico.Valores.ValorLiquidoNfse = Currency::FromInt(200);
  n.Servico.Valores.IssRetido = stNormal;
  auto& i = n.Servico.ItemServico.New();
  // The semicolon must reach the XML as it is; the first case expects "Linha 1;Linha 2" in the
  // item's description.
  i.Descricao = "Linha 1;Linha 2";
  i.CodigoCnae = "6201501";
  // Written without a dot here, it is expected as 7.01 in the XML and comes back from the reader
  // as 07.01.
  i.CodServ = "0701";
  i.Quantidade = 1;
  i.ValorUnitario = Currency::FromInt(200);
  return n;
}

// The provider of an Agili municipality as the manager makes it, with the municipality's parameters.
struct Unidade {
  TMotorNFSeX c;
  // Points into the provider owned by c, so it is valid only as long as this object lives. It
  // stays null if the provider made is of another type.
  TNFSeXProvider* p = nullptr;
  explicit Unidade(const std::string& params = {}) {
    proprias::RegistrarUnidadesProprias();
    const std::string arq = ssltest::PastaTemp() + "/agili-" + std::to_string(std::rand()) + ".ini";
    // The register entry has no service URLs, which is enough for writing and reading without a
    // connection. The params text goes in unchanged as the Params line.
    ssltest::GravarArquivo(arq, "[9100211]\r\nNome=Cuiaba\r\nUF=MT\r\nProvedor=Agili\r\nParams=" + params + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, 9100211);
    p = dynamic_cast<TNFSeXProvider*>(c.Provider().get());
  }
  std::pair<std::string, std::string> Escrever(TNFSe& n) {
    TNFSeW_Agili w(*p, n);
    // The key must be set before GerarXml, which writes it as ChaveDigital.
    w.ChaveAcesso = kChave;
    w.GerarXml();
    // Gives back the XML first and the alerts second, so a test can check a warning without losing
    // the document it came with.
    return proprio_teste::XmlEAlertas(w);
  }
};

TEST(EscritorAgili, CasesOfTheLayout) {
  // One row of the table: the municipality's parameters, a change to the base note, the fragments
  // that must and must not appear, and an optional alert. An empty nota leaves the base note as it
  // is.
  struct Caso {
    const char* nome;
    const char* params;
    std::function<void(TNFSe&)> nota;
    std::vector<std::string> contem, naoContem;
    const char* alerta = nullptr;
  };
  const Caso casos[] = {
      {"comum", "", {},
       {"<Rps xmlns=\"http://www.agili.com.br/nfse_v_1.00.xsd\"><InfDeclaracaoPrestacaoServico><IdentificacaoPrestador>"
        "<ChaveDigital>0123456789abcdef0123456789AB&amp;CDE</ChaveDigital><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>",
        "<IdentificacaoRps><Numero>15</Numero><Serie>A</Serie><Tipo>-2</Tipo></IdentificacaoRps><DataEmissao>2026-01-05"
        "</DataEmissao>",
        "<RazaoSocial>Cliente &amp; Filhos</RazaoSocial><LocalEndereco>1</LocalEndereco><Endereco>",
        "<OptanteSimplesNacional>0</OptanteSimplesNacional><OptanteMEISimei>0</OptanteMEISimei><ISSQNRetido>0"
        "</ISSQNRetido><CodigoCnaeAtividadeEconomica>62.0.1-5.01</CodigoCnaeAtividadeEconomica><ExigibilidadeISSQN>"
        "<Codigo>-1</Codigo></ExigibilidadeISSQN><MunicipioIncidencia><CodigoMunicipioIBGE>5103403",
        "<ValorISSQNRecolher>4.00</ValorISSQNRecolher><ValorDeducaoConstCivil>0.00</ValorDeducaoConstCivil>",
        "<DadosServico><Discriminacao>Linha 1;Linha 2</Discriminacao><CodigoCnae>62.0.1-5.01</CodigoCnae>"
        "<ItemLei116>7.01</ItemLei116><Quantidade>1.0000</Quantidade>",
        "</ListaServico><Versao>1.00</Versao>"},
       {"<RegimeEspecialTributacao>", "<ResponsavelISSQN>"}},
      {"nome da atividade", "NomeTagAtividadeEconomica:ItemLei116AtividadeEconomica", {},
       {"<ItemLei116AtividadeEconomica>62.0.1-5.01</ItemLei116AtividadeEconomica>"}},
      {"sem cnae e item", "NaoGerarTag:ItemLei116,CodigoCnae", {}, {}, {"<CodigoCnae>", "<ItemLei116>"}},
      {"tomador vazio", "",
       [](TNFSe& n) {
         // With the customer wiped out the element must still be written, only empty.
         n.Tomador = {};
       },
       {"<DadosTomador></DadosTomador>"}},
      {"tomador exterior", "", [](TNFSe& n) { n.Tomador.Endereco.UF = "EX"; },
       {"<LocalEndereco>2</LocalEndereco><EnderecoExterior><Descricao>Rua C</Descricao>"}, {"<IdentificacaoTomador>"}},
      {"retido e regime", "",
       [](TNFSe& n) {
         // Withholding is what brings in ResponsavelISSQN, which the first case requires to be
         // absent. The regime is set along with it and must come out as code -6.
         n.Servico.Valores.IssRetido = stRetencao;
         n.RegimeEspecialTributacao = retMicroempresarioEmpresaPP;
       },
       {"<RegimeEspecialTributacao><Codigo>-6</Codigo></RegimeEspecialTributacao>", "<ISSQNRetido>1</ISSQNRetido>"
        "<ResponsavelISSQN><Codigo>-1</Codigo></ResponsavelISSQN>"}},
      {"mei", "", [](TNFSe& n) { n.OptanteMEISimei = snSim; }, {"<OptanteMEISimei>1</OptanteMEISimei>"},
       {"<MunicipioIncidencia>", "<ValorISSQNRecolher>"}},
      {"item vazio", "", [](TNFSe& n) { n.Servico.ItemServico[0].CodServ.clear(); }, {"<ItemLei116>0</ItemLei116>"}},
      {"onze itens", "",
       [](TNFSe& n) {
         // Ten copies added to the existing item make eleven, one over the limit of 10. The excess
         // must raise the alert, yet the XML still goes through both schema checks below.
         for (int k = 0; k < 10; ++k) n.Servico.ItemServico.New() = n.Servico.ItemServico[0];
       },
       {}, {}, "DadosServico() - Número de ocorrências maior que o máximo permitido - Máximo 10"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new unit for each row, so the parameters of one case cannot leak into the next.
    Unidade u(c.params);
    ASSERT_NE(u.p, nullptr);
    TNFSe n = NotaAgili();
    // Calling an empty std::function throws, hence the test for rows that change nothing.
    if (c.nota) c.nota(n);
    const auto [xml, alertas] = u.Escrever(n);
    proprio_teste::ConfereTrechos(xml, c.contem, c.naoContem);
    if (c.alerta) { EXPECT_THAT(alertas, HasSubstr(c.alerta)); }
    // The engine's validator and xmllint both take the RPS.
    std::string msg;
    // The validator's message and the whole XML are printed on failure, as the case name alone
    // would not show which element broke the schema.
    EXPECT_TRUE(u.c.SSL().Validar(xml, kEsquema, msg)) << msg << xml;
    const std::string arq = ssltest::PastaTemp() + "/agili-" + std::to_string(std::rand()) + ".xml";
    ssltest::GravarArquivo(arq, xml);
    // Needs xmllint on the path; without it the shell returns a nonzero status and every case
    // fails here. Its own output is discarded, so rerun it by hand to see the reason.
    EXPECT_EQ(std::system(("xmllint --noout --schema " + kEsquema + " " + arq + " >/dev/null 2>&1").c_str()), 0) << xml;
  }
}

TEST(LeitorAgili, TheWritersRpsReadsBack) {
  Unidade u;
  TNFSe n = NotaAgili();
  // Withholding is switched on so that the reader has an amount to place in ValorIssRetido.
  n.Servico.Valores.IssRetido = stRetencao;
  n.Servico.ExigibilidadeISS = exiISSFixo;
  const std::string xml = u.Escrever(n).first;
  TNFSe l;
  TNFSeR_Agili r(*u.p, l);
  r.Arquivo = xml;
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(l.IdentificacaoRps.Numero, "15");
  // The base note never sets the type; the writer puts -2, and the reader must turn that code back
  // into trRPS.
  EXPECT_EQ(l.IdentificacaoRps.Tipo, trRPS);
  EXPECT_EQ(l.Tomador.RazaoSocial, "Cliente & Filhos");
  EXPECT_EQ(l.Tomador.IdentificacaoTomador.CpfCnpj, "11444777000161");
  EXPECT_EQ(l.Servico.ItemListaServico, "07.01");
  EXPECT_EQ(l.Servico.Valores.IssRetido, stRetencao);
  // The base note fills only ValorIss with 4. Since the tax is withheld, the reader must also
  // report that 4 as the withheld amount.
  EXPECT_EQ(l.Servico.Valores.ValorIssRetido, Currency::FromInt(4));
  // The fixed ISS is written as its code but reads as the default.
  EXPECT_EQ(l.Servico.ExigibilidadeISS, exiExigivel);
  ASSERT_EQ(l.Servico.ItemServico.Count(), 1);
  // The total is not set in the base note either; 200 is what 1 x 200 gives.
  EXPECT_EQ(l.Servico.ItemServico[0].ValorTotal, Currency::FromInt(200));
}

class AgiliHttps : public proprio_teste::SuiteProprio {
 public:
  // Runs once for the whole suite, so the tests share one local service together with its record
  // of requests.
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-agili");
    // The settings common to both routes. They carry no section header, so they can be appended
    // after either one below; the user is the municipality's CNPJ that Preparar configures, and
    // the password is the issuer's key.
    const std::string s = "estilo=rest\ncertificado=0\nagili=1\nusuario=03533064000146\nsenha=" + kChave + "\nesquemas=" + kEsquema + "\n";
    // The route picks the outcome: /agili/ok accepts, while /agili/rejeita answers with code -150
    // and its message.
    servico.Iniciar(*pasta, 9274,
                    {{"municipio.ini", "[/agili/ok]\n" + s + "[/agili/rejeita]\ndesfecho=rejeicao\ncodigo=-150\nmensagem=Aliquota invalida\n" + s}});
  }
  // Sets up one component against the given route. Each caller passes a municipality code of its
  // own, and the notes are numbered from 15 up, so the default two are RPS 15 and 16.
  void Preparar(TMotorNFSeX& c, int municipio, const std::string& rota, int notas = 2) {
    const std::string url = Base() + rota;
    std::string reg = "[" + std::to_string(municipio) + "]\r\nNome=Cuiaba\r\nUF=MT\r\nProvedor=Agili\r\n";
    // All seven operations share one URL, so the service can tell them apart only by the message
    // body.
    for (const char* k : {"Recepcionar", "GerarNFSe", "ConsultarLote", "ConsultarNFSeRps", "ConsultarNFSe",
                          "CancelarNFSe", "SubstituirNFSe"})
      reg += std::string("Hom") + k + "=" + url + "\r\n";
    nfsex_teste::PrepararNoServico(c, Registro(reg), municipio, [](TConfiguracoesNFSe& conf) {
      // Given with punctuation on purpose: the requests are expected to carry the bare digits
      // 11222333000181.
      conf.Geral().Emitente.CNPJ = "11.222.333/0001-81";
      conf.Geral().Emitente.InscMun = "4455";
      conf.Geral().Emitente.WSChaveAcesso = kChave;
    });
    // This value is expected in UnidadeGestora at the head of each issuing request.
    c.Configuracoes().Geral().CNPJPrefeitura = "03533064000146";
    for (int i = 0; i < notas; ++i) c.NotasFiscais().New().NFSe() = NotaAgili(std::to_string(15 + i));
  }
};

TEST_F(AgiliHttps, BatchQueriesSingleNoteAndCancellation) {
  TMotorNFSeX c;
  Preparar(c, 9100212, "/agili/ok");
  // The asynchronous batch is followed by the component's own query, so this one call fills both
  // the Emite and the ConsultaLoteRps results checked below.
  c.Emitir("42", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  EXPECT_EQ(e.Protocolo, "PA1");
  const auto pedidos = servico.fake->pedidos();
  // At least the batch and one query must have arrived. The fatal assertion stops the test here
  // before pedidos[0] is read from a list that may be empty.
  ASSERT_GE(pedidos.size(), 2u);
  EXPECT_THAT(pedidos[0].corpo,
              HasSubstr("<EnviarLoteRpsEnvio xmlns=\"http://www.agili.com.br/nfse_v_1.00.xsd\"><UnidadeGestora>"
                        "03533064000146</UnidadeGestora><LoteRps><NumeroLote>42</NumeroLote><IdentificacaoPrestador>"
                        "<ChaveDigital>0123456789abcdef0123456789AB&amp;CDE</ChaveDigital><CpfCnpj><Cnpj>11222333000181"
                        "</Cnpj></CpfCnpj><InscricaoMunicipal>4455</InscricaoMunicipal></IdentificacaoPrestador>"
                        "<QuantidadeRps>2</QuantidadeRps><ListaRps><DeclaracaoPrestacaoServico>"));
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("</ListaRps></LoteRps><Versao>1.00</Versao></EnviarLoteRpsEnvio>"));
  // The body has to begin straight at the envelope, without an XML declaration.
  EXPECT_THAT(pedidos[0].corpo, Not(HasSubstr("<?xml")));
  // The component's batch query by protocol stores each note on its RPS.
  const auto& lote = c.WebService().ConsultaLoteRps;
  EXPECT_TRUE(lote.Sucesso) << Erros(lote);
  EXPECT_EQ(lote.Situacao, "-4");
  EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<Numero>1</Numero><CodigoAutenticidade>AUT1"));
  // The second RPS must get the second note, which shows that the replies are matched to their
  // notes and not all stored on the first.
  EXPECT_EQ(c.NotasFiscais()[1].NFSe().Numero, "2");

  // Asks for the second RPS of the batch; "-2" is the same type code the writer puts in the XML.
  c.ConsultarNFSePorRps("16", "A", "-2");
  EXPECT_TRUE(c.WebService().ConsultaNFSeporRps.Sucesso) << Erros(c.WebService().ConsultaNFSeporRps);
  EXPECT_EQ(c.WebService().ConsultaNFSeporRps.NumeroRps, "16");
  c.ConsultarNFSePorFaixa("1", "2");
  EXPECT_TRUE(c.WebService().ConsultaNFSe.Sucesso) << Erros(c.WebService().ConsultaNFSe);

  TInfCancelamento canc;
  canc.NumeroNFSe = "1";
  canc.CodCancelamento = "1";
  // The reason holds the characters XML reserves, so the cancellation succeeds only if they are
  // escaped on the way out.
  canc.MotCancelamento = "Erro & <digitacao>";
  c.CancelarNFSe(canc);
  const auto& k = c.WebService().CancelaNFSe;
  EXPECT_TRUE(k.Sucesso) << Erros(k);
  EXPECT_EQ(k.Protocolo, "C1");
  // The same note is cancelled a second time to provoke a refusal. Code, and also the suggested
  // correction, must come through from the service's message list.
  c.CancelarNFSe(canc);
  ASSERT_GE(c.WebService().CancelaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "-142");
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Correcao, "Verifique");

  TMotorNFSeX u;
  // A second component with a single note, for the operation that issues without a batch.
  Preparar(u, 9100213, "/agili/ok", 1);
  u.Emitir("43", meUnitario);
  const auto& g = u.WebService().Emite;
  ASSERT_TRUE(g.Sucesso) << Erros(g);
  // Read from the end of the record, because the requests of the batch part above are still in it.
  EXPECT_THAT(servico.fake->pedidos().back().corpo,
              HasSubstr("<GerarNfseEnvio xmlns=\"http://www.agili.com.br/nfse_v_1.00.xsd\"><UnidadeGestora>03533064000146"
                        "</UnidadeGestora><DeclaracaoPrestacaoServico>"));
  // The single note's envelope must not close with a version of its own, unlike the batch envelope
  // checked above.
  EXPECT_THAT(servico.fake->pedidos().back().corpo, Not(HasSubstr("<Versao>1.00</Versao></GerarNfseEnvio>")));
  // The batch took numbers 1 and 2 from the same service, so this note is the third. Running this
  // part without the batch would change the number.
  EXPECT_EQ(u.NotasFiscais()[0].NFSe().Numero, "3");
}

TEST_F(AgiliHttps, RefusalsAndMissingInput) {
  {
    TMotorNFSeX c;
    Preparar(c, 9100214, "/agili/rejeita");
    c.Emitir("7", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    // Exactly one error is expected, so the service's refusal must neither be doubled nor joined
    // by one from the component.
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Codigo, "-150");
    EXPECT_EQ(e.Erros[0].Descricao, "Aliquota invalida");
  }
  // Clears the record of the refused batch above. That batch really was sent, and its
  // EnviarLoteRpsEnvio would make the loop at the end fail.
  servico.fake->esquece();
  {  // one RPS is no batch; a range without its end and a cancellation without reason send nothing
    TMotorNFSeX c;
    Preparar(c, 9100215, "/agili/ok", 1);
    c.Emitir("8", meLoteAssincrono);
    ASSERT_GE(c.WebService().Emite.Erros.Count(), 1);
    // X005 comes from the component, before any batch goes out.
    EXPECT_EQ(c.WebService().Emite.Erros[0].Codigo, "X005");
    c.ConsultarNFSePorFaixa("1", "");
    ASSERT_EQ(c.WebService().ConsultaNFSe.Erros.Count(), 1);
    EXPECT_EQ(c.WebService().ConsultaNFSe.Erros[0].Codigo, "X106");
    TInfCancelamento canc;
    canc.NumeroNFSe = "1";
    canc.CodCancelamento = "1";
    // Number and code are given and only the reason is left out, so X110 can be put down to that
    // one field.
    c.CancelarNFSe(canc);
    EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X110");
    // The error codes alone would not prove that nothing left the component, so the service's
    // record is searched for a batch, a cancellation or a range with an empty end.
    for (const auto& p : servico.fake->pedidos()) {
      EXPECT_THAT(p.corpo, Not(HasSubstr("<EnviarLoteRpsEnvio")));
      EXPECT_THAT(p.corpo, Not(HasSubstr("<CancelarNfseEnvio")));
      EXPECT_THAT(p.corpo, Not(HasSubstr("<NumeroNfseFinal></NumeroNfseFinal>")));
    }
  }
}

}  // namespace agili_teste
