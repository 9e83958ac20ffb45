// Bauhaus: the RPS JSON in the layout's member order, and on HTTPS against the local REST service (which
// refuses a request without the issuer's key) the note issued, queried by GET with its RPS number and
// cancelled; the service's coded message read as the error.
#include "nfse/provider/proprio/Bauhaus.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bauhaus_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::HasSubstr;

// Sample note with values that need conversion on the way to JSON: numbers kept as text, a CPF
// with punctuation, a series and a postal code that are not plain numbers, and a name with quotes
// and "&".
TNFSe Nota() {
  TNFSe n;
  n.IdentificacaoRps.Numero = "15";
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissaoRps = dfe::EncodeDate(2026, 1, 5);
  n.Servico.CodigoMunicipio = "4314902";
  n.Servico.Valores.IssRetido = stRetencao;
  n.Servico.Valores.ValorServicos = Currency::FromInt(100);
  n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  n.Tomador.IdentificacaoTomador.Tipo = tpPF;
  n.Tomador.RazaoSocial = "Ana \"A\" & B";
  n.Tomador.Endereco.CEP = "90000-000";
  auto& i = n.Servico.ItemServico.New();
  i.Descricao = "Conserto";
  i.Quantidade = 2;
  i.ValorUnitario = Currency::FromInt(50);
  return n;
}

// GerarXml is the entry point for this layout too, but the result is read from ConteudoTxt because
// it is JSON.
TEST(EscritorBauhaus, RpsJsonInTheLayoutsOrder) {
  nfsex_base::ComponenteBase comp;
  auto& prov = comp.Selecionar();
  TNFSe n = Nota();
  TNFSeW_Bauhaus w(prov, n);
  w.GerarXml();
  const std::string j = w.ConteudoTxt();
  // The municipality is text in the note and a bare number here, and stRetencao becomes "S". The
  // match starts at the opening brace, so it also fixes the order of the first members.
  EXPECT_THAT(j, HasSubstr("{\"DadosNota\":{\"MunicipioPrestacao\":4314902,\"NaturezaOperacao\":1,\"IssRetido\":\"S\""));
  // Series "A" and a postal code with a dash are no numbers: 0, as the system takes them.
  EXPECT_THAT(j, HasSubstr("\"Rps\":{\"Numero\":15,\"Serie\":0,\"Tipo\":1,\"DataEmissao\":\"2026-01-05\"}"));
  EXPECT_THAT(j, HasSubstr("\"Cep\":0"));
  // Quotes and "&" in a name are the serializer's business.
  EXPECT_THAT(j, HasSubstr("\"RazaoSocial\":\"Ana \\\"A\\\" & B\""));
  // Unidade is "UN" although the note sets no unit. Quantity and price keep a decimal place even
  // when whole: 2.0 and 50.0.
  EXPECT_THAT(j, HasSubstr("\"Servicos\":[{\"Unidade\":\"UN\",\"Quantidade\":2.0,\"Descricao\":\"Conserto\",\"ValorUnitario\":50.0}]"));
}

class BauhausHttps : public proprio_teste::SuiteProprio {
 public:
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-bauhaus");
    // Settings shared by the four routes. The cabecalho line names the header that a request must
    // bring.
    const std::string rest = "estilo=rest\ncertificado=0\ncabecalho=Authorization\ncontentType=application/json\n";
    // The JSON files are the canned answers, and each section of municipio.ini picks one through
    // modelo. A new answer therefore needs both its file and a section naming it. {numero} is
    // filled in by the service, so the issuing test asks just for a number that is not empty.
    servico.Iniciar(
        *pasta, 9129,
        {{"gerar.json", "{\"DadosNfse\":{\"Numero\":\"{numero}\",\"Mensagem\":\"Nota gerada\"}}"},
         {"consultar.json", "{\"DadosNfse\":{\"NumeroNfse\":\"9\",\"CodigoValidacao\":\"V9\",\"LinkNfse\":"
                            "\"https://b/?n=9&amp;v=V9\",\"SituacaoNfse\":\"2\",\"DataEmissao\":\"2026-01-05T10:31:00\","
                            "\"Cancelamento\":{\"Data\":\"2026-01-06\"},\"Rps\":{\"Numero\":\"15\",\"Serie\":\"0\"}}}"},
         {"cancelar.json", "{\"DadosNfse\":{\"Numero\":\"9\",\"DataCancelamento\":\"2026-01-06\"}}"},
         {"rejeita.json", "{\"Message\":{\"Code\":\"ERRO-123\",\"Message\":\"Aliquota invalida\",\"MessageDev\":\"\","
                          "\"Detail\":\"Veja\",\"DetailDev\":\"\",\"DetailError\":[\"A\",\"B\"]}}"},
         {"municipio.ini", "[/ws/services/gerar]\n" + rest + "modelo=gerar.json\n[/ws/services/consultar]\n" + rest +
                               "modelo=consultar.json\n[/ws/services/cancelar]\n" + rest + "modelo=cancelar.json\n"
                               "[/ws/rejeita/gerar]\n" + rest + "modelo=rejeita.json\n"}});
  }
  // Every operation has its own address under raiz, unlike the providers with a single endpoint.
  // The /ws/rejeita root has just a gerar section, so it serves the refused issue and nothing
  // else.
  void Preparar(TMotorNFSeX& c, const std::string& raiz, const std::string& chave = "chave-123") {
    const std::string b = Base() + raiz;
    const std::string arq = Registro("[4314902]\r\nNome=Porto Alegre\r\nUF=RS\r\nProvedor=Bauhaus\r\nHomRecepcionar=*\r\n"
                                     "HomGerarNFSe=" + b + "/gerar\r\nHomConsultarNFSeRps=" + b + "/consultar\r\n"
                                     "HomCancelarNFSe=" + b + "/cancelar\r\n");
    nfsex_teste::PrepararNoServico(c, arq, 4314902, [&](TConfiguracoesNFSe& conf) {
      // Travels as the Authorization header. The municipal registration set below it goes into the
      // body of the cancellation.
      conf.Geral().Emitente.WSChaveAutoriz = chave;
      conf.Geral().Emitente.InscMun = "77";
    });
    c.NotasFiscais().New().NFSe() = Nota();
  }
};

TEST_F(BauhausHttps, IssuesQueriesByRpsAndCancels) {
  // The service is shared by the tests of the suite, so older requests are cleared for the exact
  // count of three below.
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, "/ws/services");
  c.Emitir("1", meUnitario);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  EXPECT_FALSE(e.NumeroNota.empty());

  // Series and type are passed in but do not travel: the query recorded below is NumeroRps=15
  // alone.
  c.ConsultarNFSePorRps("15", "A", "1");
  const auto& r = c.WebService().ConsultaNFSeporRps;
  ASSERT_TRUE(r.Sucesso) << Erros(r);
  EXPECT_EQ(r.NumeroNota, "9");
  // The JSON answer carries the link with "&amp;", which is decoded to "&" here.
  EXPECT_EQ(r.Link, "https://b/?n=9&v=V9");
  // Situation "2" in the answer is turned into this text, and DataCanc comes from the date inside
  // Cancelamento.
  EXPECT_EQ(r.DescSituacao, "Cancelada");
  EXPECT_EQ(dfe::FormatDateTime("dd/mm/yyyy", r.DataCanc), "06/01/2026");

  TInfCancelamento canc;
  canc.NumeroNFSe = "9";
  canc.MotCancelamento = "Erro \"grave\"";
  c.CancelarNFSe(canc);
  const auto& k = c.WebService().CancelaNFSe;
  EXPECT_TRUE(k.Sucesso) << Erros(k);

  // Requests are listed in the order sent: 0 is the issue, 1 the query, 2 the cancellation.
  const auto pedidos = servico.fake->pedidos();
  ASSERT_EQ(pedidos.size(), 3u);
  EXPECT_EQ(pedidos[0].metodo, "POST");
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("{\"DadosNota\":{"));
  EXPECT_EQ(pedidos[1].metodo, "GET");
  EXPECT_EQ(pedidos[1].caminho, "/ws/services/consultar");
  EXPECT_EQ(pedidos[1].consulta, "NumeroRps=15");
  EXPECT_EQ(pedidos[1].corpo, "");
  // Header names are looked up in lower case, although the service's settings spell it
  // Authorization.
  EXPECT_EQ(pedidos[1].cabecalhos.find("authorization")->second, "chave-123");
  // The whole body is compared, so an extra or moved member fails. Note number and registration
  // are text in the settings and numbers here.
  EXPECT_EQ(pedidos[2].corpo,
            "{\"DadosNota\":{\"Numero\":9,\"Cancelamento\":{\"Motivo\":\"Erro \\\"grave\\\"\"},\"Prestador\":"
            "{\"InscricaoMunicipal\":77}}}");
}

// Each block builds its own component, so no response or loaded note carries over from one check
// to the next.
TEST_F(BauhausHttps, RefusalsAndChecks) {
  {  // the service's coded message
    TMotorNFSeX c;
    Preparar(c, "/ws/rejeita");
    c.Emitir("1", meUnitario);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    // The service sent "ERRO-123"; the code keeps the part after the dash.
    EXPECT_EQ(e.Erros[0].Codigo, "123");
    EXPECT_EQ(e.Erros[0].Descricao, "Aliquota invalida");
    // Detail comes first, and the DetailError entries follow in reverse: "A", "B" end as B, then
    // A.
    EXPECT_EQ(e.Erros[0].Correcao, "Veja\r\rB\rA");
  }
  {  // a number holding "#" and a blank stays the query's value instead of cutting the address
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, "/ws/services");
    c.ConsultarNFSePorRps("15#2 b", "A", "1");
    // The service records the query already decoded. An unescaped "#" would start a fragment, and
    // "2 b" would never have reached it.
    EXPECT_EQ(servico.fake->pedidos().at(0).consulta, "NumeroRps=15#2 b");
    EXPECT_EQ(servico.fake->pedidos().at(0).caminho, "/ws/services/consultar");
  }
  {  // no reason: nothing sent
    // Needed for the emptiness check below, since the blocks above left requests behind.
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, "/ws/services");
    TInfCancelamento canc;
    canc.NumeroNFSe = "9";
    c.CancelarNFSe(canc);
    const auto& k = c.WebService().CancelaNFSe;
    ASSERT_EQ(k.Erros.Count(), 1);
    EXPECT_EQ(k.Erros[0].Codigo, "X110");
    EXPECT_TRUE(servico.fake->pedidos().empty());
  }
}

}  // namespace bauhaus_teste
