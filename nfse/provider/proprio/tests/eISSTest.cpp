// eISS on HTTPS against the local REST service: the token call with the access key, the batch of two RPS
// as one Base64 object of two "NotaFiscal" sent with the bearer token (the service refuses a batch without
// it), and a token reply holding a message read as an error with no token.
#include "nfse/provider/proprio/UnidadesProprias.h"
#include "nfse/provider/proprio/eISS.h"

#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "platform/data/Base64.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace eiss_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::HasSubstr;

// Only the RPS number changes between calls, so two notes made here differ in nothing else. The
// accents and quotes in the customer's name and the dash in the postal code are deliberate,
// because the first test asserts what each becomes in the JSON. The single item of 1 x 80 adds up
// to the same 80 as ValorServicos.
TNFSe Nota(const std::string& rps) {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.IdentificacaoRps.Serie = "1";
  n.DataEmissao = n.DataEmissaoRps = dfe::EncodeDateTime(2026, 3, 5, 10, 0, 0);
  n.Servico.ItemListaServico = "14.01";
  n.Servico.Valores.ValorServicos = Currency::FromInt(80);
  n.Prestador.Endereco.CodigoMunicipio = "3550308";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
  n.Tomador.IdentificacaoTomador.Tipo = tpPF;
  n.Tomador.RazaoSocial = "José \"Zé\" Ação";
  n.Tomador.Endereco.CodigoMunicipio = "3550308";
  n.Tomador.Endereco.CEP = "01000-000";
  auto& i = n.Servico.ItemServico.New();
  i.Quantidade = 1;
  i.ValorUnitario = Currency::FromInt(80);
  i.Descricao = "Manutenção";
  return n;
}

// The fake service is started once for the whole suite and shared by both tests, while each test
// builds its own TMotorNFSeX, so a token obtained in one is not carried into the other.
class eISSHttps : public proprio_teste::SuiteProprio {
 public:
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-eiss");
    // Both lines end in a newline because further keys are concatenated straight after them in
    // each section.
    const std::string rest = "estilo=rest\ncertificado=0\n";
    // Each section name is a request path and its "modelo" names the reply file. The same token
    // call therefore has two outcomes: the plain path answers the bare text TOKEN-XYZ, and the
    // path under /rejeita answers a JSON object with a filled message. The batch path answers an
    // empty message, which the first test expects to count as success.
    servico.Iniciar(*pasta, 9130,
                    {{"token.txt", "TOKEN-XYZ"},
                     {"vazio.json", "{\"message\":\"\"}"},
                     {"recusa.json", "{\"message\":\"Chave de acesso invalida\"}"},
                     {"municipio.ini", "[/Api/Integracao/Token]\n" + rest + "contentType=text/plain\nmodelo=token.txt\n"
                                       "[/Api/Importacao/NotaFiscal/Prestador]\n" + rest +
                                       "cabecalho=Authorization\ncontentType=application/json\nmodelo=vazio.json\n"
                                       "[/rejeita/Api/Integracao/Token]\n" + rest +
                                       "contentType=application/json\nmodelo=recusa.json\n"}});
  }
  // `raiz` is appended to the service's base URL, so "" reaches the accepting paths and "/rejeita"
  // the refusing one. The section name 3550308 has to match the city code handed to
  // PrepararNoServico.
  void Preparar(TMotorNFSeX& c, const std::string& raiz) {
    const std::string arq =
        Registro("[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=eISS\r\nHomRecepcionar=" + Base() + raiz + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, 3550308, [](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.WSChaveAcesso = "chave-9";
    });
  }
};

TEST_F(eISSHttps, TokenThenTwoRpsInOneBase64Batch) {
  // The service outlives a single test, so its record is cleared first; otherwise the count of two
  // requests below could include calls from another test.
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, "");
  // The token has to be requested before Emitir. The test never passes it on by hand: the engine
  // itself must carry it from this reply into the batch's Authorization header.
  c.GerarToken();
  const auto& t = c.WebService().GerarToken;
  ASSERT_TRUE(t.Sucesso) << Erros(t);
  EXPECT_EQ(t.Token, "TOKEN-XYZ");
  c.NotasFiscais().New().NFSe() = Nota("15");
  c.NotasFiscais().New().NFSe() = Nota("16");
  c.Emitir("3", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);

  const auto pedidos = servico.fake->pedidos();
  // This is an ASSERT because the lines below index both entries; a shorter list would be read
  // past its end.
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].corpo, "{\"AccessKey\":\"chave-9\",\"Documento\":\"11222333000181\",\"CodigoCidade\":\"3550308\"}");
  EXPECT_EQ(pedidos[0].cabecalhos.count("authorization"), 0u);
  EXPECT_EQ(pedidos[1].cabecalhos.find("authorization")->second, "Bearer TOKEN-XYZ");
  // Decode is the strict variant, so a body wrapped in quotes or in a JSON object would give
  // nullopt here instead of being decoded around the extra characters.
  const auto lote = qv::data::base64::Decode(pedidos[1].corpo);
  ASSERT_TRUE(lote);
  const auto j = nlohmann::json::parse(*lote);
  ASSERT_EQ(j["Notas"].size(), 2u);
  EXPECT_EQ(j["Notas"][0]["NotaFiscal"]["Correlacao"], "15");
  EXPECT_EQ(j["Notas"][1]["NotaFiscal"]["Correlacao"], "16");
  // Accents go out plain; quotes are the serializer's; a postal code with a dash is 0.
  EXPECT_EQ(j["Notas"][0]["NotaFiscal"]["Tomador"]["Nome"], "Jose \"Ze\" Acao");
  EXPECT_EQ(j["Notas"][0]["NotaFiscal"]["Tomador"]["Documento"]["Tipo"], "1");
  EXPECT_EQ(j["Notas"][0]["NotaFiscal"]["Tomador"]["Endereco"]["Cep"], 0);
  // The month comes from the 5 March date set in Nota and is compared as a number, not as the text
  // "03".
  EXPECT_EQ(j["Notas"][0]["NotaFiscal"]["MesPrestacao"], 3);
}

TEST_F(eISSHttps, TokenReplyWithAMessageIsAnErrorAndNoToken) {
  TMotorNFSeX c;
  Preparar(c, "/rejeita");
  c.GerarToken();
  const auto& t = c.WebService().GerarToken;
  EXPECT_FALSE(t.Sucesso);
  // The count must hold before Erros[0] is read.
  ASSERT_EQ(t.Erros.Count(), 1) << Erros(t);
  // The reply carries only a message and no code, so X999 is filled in on the client side.
  EXPECT_EQ(t.Erros[0].Codigo, "X999");
  EXPECT_EQ(t.Erros[0].Descricao, "Chave de acesso invalida");
  EXPECT_EQ(t.Token, "");
}

}  // namespace eiss_teste
