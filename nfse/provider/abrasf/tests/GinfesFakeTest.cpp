// Ginfes against the local municipal service: the asynchronous batch signed and accepted with a protocol,
// its situation polled from "2" to "4", and its notes stored into the batch's notes; the header, the batch
// and the queries as the written version 3 schemas take them.
#include "nfse/provider/abrasf/Ginfes.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "platform/text/Texto.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace ginfes_fake_teste {

using namespace abrasf2_teste;
using ::testing::HasSubstr;

// Sends a batch through the Ginfes provider to a fake service on the local machine, follows it
// until its note is stored, and validates the messages received against schema files with xmllint.
// A single Emitir leads to four requests: the batch, two situation queries and the query for the
// notes. The service is started once with scripted replies, each built by Resposta; Preparar then
// writes its address list from the port in use and adds one NotaBase note. The component here
// differs from the engine only in always creating the Ginfes provider.
class ComponenteGinfes : public TMotorNFSeX {
 protected:
  INFSeXProviderRef CriarProvider() override { return TNFSeXProvider::Criar<TNFSeProviderGinfes>(this); }
};

// A reply of the service: the answer escaped in "return" under the operation's response.
std::string Resposta(const std::string& operacao, const std::string& xml) {
  // Escaping lets the answer keep its own XML declaration, which could not stand as markup in the
  // middle of an envelope. The operation name is used for both the opening and the closing tag, so
  // the two cannot differ.
  return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns1:" + operacao +
         "Response xmlns:ns1=\"http://homologacao.ginfes.com.br\"><return>" + XmlBase::EscaparTags(xml) +
         "</return></ns1:" + operacao + "Response></soap:Body></soap:Envelope>";
}

// Only the situation varies between replies. The batch number 8 is the one the test passes to
// Emitir.
std::string Situacao(const char* s) {
  return Resposta("ConsultarSituacaoLoteRpsV3",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ns3:ConsultarSituacaoLoteRpsResposta "
                  "xmlns:ns3=\"http://www.ginfes.com.br/servico_consultar_situacao_lote_rps_resposta_v03.xsd\">"
                  "<ns3:NumeroLote>8</ns3:NumeroLote><ns3:Situacao>" + std::string(s) +
                  "</ns3:Situacao></ns3:ConsultarSituacaoLoteRpsResposta>");
}

class GinfesFake : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    pasta = new std::string(ssltest::PastaTemp() + "/fake-ginfes");
    // The RPS identification sits directly in InfNfse, unlike in the ABRASF v2 replies, and names
    // RPS 15 of series A as NotaBase does. The elements use two prefixes, neither of which is
    // expected in the stored XML.
    const std::string lote = Resposta(
        "ConsultarLoteRpsV3",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ns3:ConsultarLoteRpsResposta xmlns:ns3=\"urn:r\" "
        "xmlns:ns4=\"http://www.ginfes.com.br/tipos_v03.xsd\"><ns3:ListaNfse><ns3:CompNfse><ns4:Nfse><ns4:InfNfse>"
        "<ns4:Numero>{numero}</ns4:Numero><ns4:CodigoVerificacao>{codigoVerificacao}</ns4:CodigoVerificacao>"
        "<ns4:DataEmissao>2026-01-05T10:31:00</ns4:DataEmissao><ns4:IdentificacaoRps><ns4:Numero>15</ns4:Numero>"
        "<ns4:Serie>A</ns4:Serie><ns4:Tipo>1</ns4:Tipo></ns4:IdentificacaoRps></ns4:InfNfse></ns4:Nfse>"
        "</ns3:CompNfse></ns3:ListaNfse></ns3:ConsultarLoteRpsResposta>");
    // Reception checks the signature on LoteRps. Both queries share one path and are told apart by
    // their message: the situation query gets "2" and then "4" in sequence, the batch query gets
    // the notes. Changing that sequence changes the number of requests the test counts.
    servico.Iniciar(
        *pasta, 9123,
        {{"recepcao.xml",
          Resposta("RecepcionarLoteRpsV3",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ns3:EnviarLoteRpsResposta xmlns:ns3=\"urn:r\">"
                   "<ns3:NumeroLote>8</ns3:NumeroLote><ns3:DataRecebimento>2026-01-05T10:30:30</ns3:DataRecebimento>"
                   "<ns3:Protocolo>{protocolo}</ns3:Protocolo></ns3:EnviarLoteRpsResposta>")},
         {"sit-2.xml", Situacao("2")},
         {"sit-4.xml", Situacao("4")},
         {"lote.xml", lote},
         {"municipio.ini",
          "[/ginfes/recepcao]\nestilo=soap11\nelemento=arg1\n"
          "assinado=LoteRps http://www.ginfes.com.br/servico_enviar_lote_rps_envio_v03.xsd\nmodelo=recepcao.xml\n"
          "[/ginfes/consultas]\nestilo=soap11\nelemento=arg1\nmodelo=lote.xml\n"
          "seq.ConsultarSituacaoLoteRpsEnvio=sit-2.xml,sit-4.xml\nse.ConsultarLoteRpsEnvio=lote.xml\n"}});
  }
  static void TearDownTestSuite() {
    servico.Parar();
    delete pasta;
  }

  void Preparar(ComponenteGinfes& c) {
    const std::string base = "https://127.0.0.1:" + std::to_string(servico.porta);
    // The situation and batch queries have separate keys but the same address, matching the single
    // consultas section of the service.
    ssltest::GravarArquivo(*pasta + "/servicos.ini",
                           "[3548708]\r\nNome=Sao Carlos\r\nUF=SP\r\nProvedor=Ginfes\r\nVersao=1.00\r\n"
                           "HomRecepcionar=" + base + "/ginfes/recepcao\r\n"
                           "HomConsultarSituacao=" + base + "/ginfes/consultas\r\n"
                           "HomConsultarLote=" + base + "/ginfes/consultas\r\n");
    // The callback sets the homologation environment, to go with the Hom addresses above, and
    // gives the issuer the same municipal registration, "12345", as the note's provider.
    nfsex_teste::PrepararNoServico(c, *pasta + "/servicos.ini", 3548708, [&](TConfiguracoesNFSe& conf) {
      conf.WebServices().Ambiente = dfeConversao::taHomologacao;
      conf.Geral().Emitente.InscMun = "12345";
    });
    c.NotasFiscais().New().NFSe() = NotaBase();
  }

  // The document against the written version 3 schema file, by xmllint.
  static bool NoEsquemaV3(const std::string& xml, const std::string& esquema) {
    // The file is named after the schema, so a second check against the same schema overwrites the
    // first document.
    const std::string arq = *pasta + "/v3-" + esquema + ".xml";
    ssltest::GravarArquivo(arq, xml);
    const std::string cmd = "xmllint --noout --schema " + std::string(QV_ABRASF_DATA) + "/esquemas/ginfes-v3/" +
                            esquema + "_v03.xsd " + arq + " >/dev/null 2>&1";
    // Only exit status 0 counts as valid. The output is discarded, so a missing tool or schema
    // file also gives false; callers print the message themselves.
    return std::system(cmd.c_str()) == 0;
  }

  static std::string* pasta;
  static nfsex_teste::ServicoMunicipal servico;
};
std::string* GinfesFake::pasta = nullptr;
nfsex_teste::ServicoMunicipal GinfesFake::servico;

TEST_F(GinfesFake, BatchProtocolSituationAndNotes) {
  servico.fake->esquece();
  ComponenteGinfes c;
  Preparar(c);
  c.Emitir("8", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  // Stops here on an error, since the requests and the protocol used below would not be there to
  // check.
  ASSERT_EQ(e.Erros.Count(), 0) << e.Erros[0].Codigo << " " << e.Erros[0].Descricao << "\n" << e.ArquivoRetorno;
  EXPECT_TRUE(e.Sucesso);
  ASSERT_FALSE(e.Protocolo.empty());
  // The emission polls the batch itself: its situation until it is processed, then its notes.
  const auto pedidos = servico.fake->pedidos();
  // One batch, two situation queries and one query for the notes. The count is fatal because index
  // 3 is read below.
  ASSERT_EQ(pedidos.size(), 4u);
  EXPECT_TRUE(pedidos[0].comCertificado);
  EXPECT_TRUE(pedidos[0].assinaturaValida);
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("<ns1:RecepcionarLoteRpsV3 xmlns:ns1=\"http://homologacao.ginfes.com.br\">"));
  EXPECT_THAT(pedidos[0].mensagem, HasSubstr("<ns3:EnviarLoteRpsEnvio"));
  // The first of these is answered "2" and the second "4", which ends the polling. Both must carry
  // the protocol that the reception returned.
  for (int i : {1, 2}) {
    EXPECT_THAT(pedidos[i].corpo, HasSubstr("<ns1:ConsultarSituacaoLoteRpsV3"));
    EXPECT_THAT(pedidos[i].mensagem, HasSubstr("<ns3:Protocolo>" + e.Protocolo + "</ns3:Protocolo>"));
  }
  EXPECT_THAT(pedidos[3].corpo, HasSubstr("<ns1:ConsultarLoteRpsV3"));
  EXPECT_EQ(c.WebService().ConsultaSituacao.Situacao, "4");
  const auto& l = c.WebService().ConsultaLoteRps;
  ASSERT_EQ(l.Erros.Count(), 0) << l.Erros[0].Codigo << " " << l.Erros[0].Descricao << "\n" << l.ArquivoRetorno;
  EXPECT_EQ(l.Situacao, "4");
  ASSERT_FALSE(l.NumeroNota.empty());
  // Still one note: the returned NFS-e went into the note that was sent, and was not added as
  // another.
  ASSERT_EQ(c.NotasFiscais().Count(), 1u);
  // The reply had InfNfse and Numero under a prefix; the stored XML has them without it.
  EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<InfNfse><Numero>" + l.NumeroNota + "</Numero>"));
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().Numero, l.NumeroNota);

  // Each message in its service's namespace with the types in theirs: the batch element in the first, its
  // content in the second, which the schemas tell apart.
  EXPECT_TRUE(NoEsquemaV3(pedidos[0].mensagem, "servico_enviar_lote_rps_envio")) << pedidos[0].mensagem;
  EXPECT_TRUE(NoEsquemaV3(pedidos[1].mensagem, "servico_consultar_situacao_lote_rps_envio")) << pedidos[1].mensagem;
  EXPECT_TRUE(NoEsquemaV3(pedidos[3].mensagem, "servico_consultar_lote_rps_envio")) << pedidos[3].mensagem;
  // Counter-check: only the batch element's prefix is swapped, in its opening and closing tags,
  // and the same schema must now refuse the message. It means something because the unchanged
  // message passed just above.
  std::string trocado = pedidos[0].mensagem;
  qv::text::TrocaTodos(trocado, "ns3:LoteRps", "ns4:LoteRps");
  EXPECT_FALSE(NoEsquemaV3(trocado, "servico_enviar_lote_rps_envio"));
  // The header travels as escaped text inside arg0. Both tags must be found before cutting, since
  // the positions feed substr; the 6 is the length of "<arg0>".
  const auto a = pedidos[0].corpo.find("<arg0>"), b = pedidos[0].corpo.find("</arg0>");
  ASSERT_TRUE(a != std::string::npos && b != std::string::npos) << pedidos[0].corpo;
  std::string cabecalho = pedidos[0].corpo.substr(a + 6, b - a - 6);
  // Turns the escaped header back into markup so that xmllint can parse it. Only these three
  // entities are undone.
  qv::text::TrocaTodos(cabecalho, "&lt;", "<");
  qv::text::TrocaTodos(cabecalho, "&gt;", ">");
  qv::text::TrocaTodos(cabecalho, "&quot;", "\"");
  EXPECT_TRUE(NoEsquemaV3(cabecalho, "cabecalho")) << cabecalho;
}

}  // namespace ginfes_fake_teste
