#include "engines/core/comp/MotorDFe.h"

#include "engines/core/DFeException.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace motordfetest {

// A document kind as the NF-e component is: its model name and its schema for the status service.
class TComponenteNFe : public TMotorDFe {
 public:
  std::string GetNomeModeloDFe() override { return "NFe"; }
  std::string GetNameSpaceURI() override { return "http://www.portalfiscal.inf.br/nfe"; }
  std::string NomeServicoToNomeSchema(const std::string& s) override {
    return s == "NfeStatusServico" && comSchema ? "consStatServ" : "";
  }
  bool comSchema = false;
};

void Configurar(TMotorDFe& c) {
  c.Configuracoes().WebServices().ResourceName = "NFeServicos";
  c.Configuracoes().Arquivos().SetIniServicos(std::string(QV_COMP_TEST_DATA) + "/NFeServicos.ini");
}

std::string Mensagem(const std::function<void()>& f) { return ssltest::Mensagem(f); }

}  // namespace motordfetest
using namespace motordfetest;

TEST(DFeServicos, VersionChoiceNamespaceAndAction) {
  TComponenteNFe c;
  Configurar(c);
  struct Caso {
    double pedida;
    double achada;
    std::string fimUrl;
  } casos[] = {{4.00, 4.00, "/ws/NFeStatusServico4"},
               {3.50, 3.10, "/ws/NfeStatusServico2"},
               {3.00, 3.00, "/ws/NfeStatusServicoAntigo"}};
  for (const auto& k : casos) {
    double v = k.pedida;
    std::string url, servico, acao;
    c.LerServicoDeParams("NFe", "SP", dfeConversao::taHomologacao, "NfeStatusServico", v, url, servico, acao);
    EXPECT_DOUBLE_EQ(v, k.achada);
    EXPECT_TRUE(url.ends_with(k.fimUrl)) << url;
    if (k.pedida == 4.00) {
      EXPECT_EQ(servico, "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
      EXPECT_EQ(acao, "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF");
    }
  }
}

TEST(DFeServicos, UsarRedirectsAndItsErrors) {
  TComponenteNFe c;
  Configurar(c);
  double v = 4.00;
  std::string url, servico, acao;
  // An empty value counts as absent, so the section's "Usar" applies.
  c.LerServicoDeParams("NFe", "SP", dfeConversao::taHomologacao, "NfeConsultaCadastro", v, url, servico, acao);
  EXPECT_TRUE(url.ends_with("/ws/svrs/CadConsultaCadastro4")) << url;
  EXPECT_EQ(acao, "*");
  EXPECT_TRUE(c.LerURLDeParams("NFe", "RS", dfeConversao::taHomologacao, "NfeStatusServico", 4.00)
                  .ends_with("/ws/svrs/NfeStatusServico4"));

  EXPECT_EQ(Mensagem([&] { c.LerURLDeParams("NFe", "AC", dfeConversao::taHomologacao, "NfeStatusServico", 4.00); }),
            "Redirecionamento circular detectado: Sessão \"NFe_AC_H\" no arquivo \"NFeServicos\"");
  EXPECT_EQ(Mensagem([&] { c.LerURLDeParams("NFe", "MG", dfeConversao::taHomologacao, "NfeStatusServico", 4.00); }),
            "Sessão \"NFe_XX_H\", não encontrada no arquivo \"NFeServicos\"");
  EXPECT_EQ(Mensagem([&] { c.LerURLDeParams("NFe", "RS", dfeConversao::taHomologacao, "NfeInutilizacao", 4.00); }),
            "URL para o serviço \"NfeInutilizacao\" não encontrada na sessão \"NFe_SVRS_H\" no arquivo "
            "\"NFeServicos\"");
  EXPECT_EQ(Mensagem([&] { c.LerURLDeParams("", "SP", dfeConversao::taHomologacao, "NfeStatusServico", 4.00); }),
            "ModeloDFe não pode ser vazio");
  EXPECT_EQ(Mensagem([&] { c.LerURLDeParams("NFe", "", dfeConversao::taHomologacao, "NfeStatusServico", 4.00); }),
            "UF não pode ser vazia");
}

TEST(DFeServicos, MissingTableFallsBackToTheRegisteredResource) {
  TComponenteNFe c;
  c.Configuracoes().WebServices().ResourceName = "RecursoDeTeste";
  c.Configuracoes().Arquivos().SetIniServicos("/nao/existe.ini");
  EXPECT_EQ(Mensagem([&] { c.CarregarParamsIni(); }), "Recurso não encontrado: RecursoDeTeste");
  dfeRecursos::Registrar("recursodeteste", "[NFe_SP_P]\nNfeStatusServico_4.00=https://exemplo/ws\n");
  EXPECT_EQ(c.LerURLDeParams("NFe", "SP", dfeConversao::taProducao, "NfeStatusServico", 4.00), "https://exemplo/ws");
}

TEST(DFeSchemas, HighestVersionNotAboveTheAskedOneIgnoringCase) {
  const std::string pasta = ssltest::PastaTemp() + "/schemas/";
  fs::create_directories(pasta);
  ssltest::GravarArquivo(pasta + "consStatServ_v3.10.xsd", "x");
  ssltest::GravarArquivo(pasta + "ConsStatServ_v4.00.XSD", "x");
  TComponenteNFe c;
  c.Configuracoes().Arquivos().SetPathSchemas(pasta);
  struct Caso {
    double pedida, achada;
    std::string arquivo;
  } casos[] = {{4.00, 4.00, "ConsStatServ_v4.00.XSD"}, {3.50, 3.10, "consStatServ_v3.10.xsd"}, {3.00, 0, ""}};
  for (const auto& k : casos) {
    double v = k.pedida;
    std::string arq;
    c.LocalizarArquivoSchema("consStatServ", v, arq);
    EXPECT_DOUBLE_EQ(v, k.achada);
    EXPECT_EQ(arq, k.arquivo.empty() ? "" : pasta + k.arquivo);
  }

  // The schema files then decide the version the address look-up settles on.
  Configurar(c);
  c.comSchema = true;
  EXPECT_DOUBLE_EQ(c.LerVersaoDeParams("NFe", "SP", dfeConversao::taHomologacao, "NfeStatusServico", 3.50), 3.10);

  const std::string vazia = ssltest::PastaTemp() + "/semschemas/";
  fs::create_directories(vazia);
  c.Configuracoes().Arquivos().SetPathSchemas(vazia);
  double v = 4.0;
  std::string arq;
  EXPECT_EQ(Mensagem([&] { c.LocalizarArquivoSchema("consStatServ", v, arq); }),
            "Nenhum arquivo de Schema encontrado na pasta: \r\n" + vazia);
}

// A file named for XML holds a document: other text goes under the extension of what it is, an empty one
// leaves no file.
TEST(DFeGravar, OneDeclarationForXmlAndNoneForOtherText) {
  const std::string pasta = ssltest::PastaTemp() + "/gravar/";
  TMotorDFe c;
  c.Configuracoes().Arquivos().SetPathSalvar(pasta);
  const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  struct Caso {
    std::string conteudo;
    bool utf8;
    std::string esperado;
    const char* extensao = ".xml";
  } casos[] = {
      {"<a>1</a>", true, decl + "<a>1</a>"},
      {decl + "<a>2</a>", true, decl + "<a>2</a>"},
      {"<?xml version=\"1.0\"?><a>3</a>", true, "<?xml version=\"1.0\"?><a>3</a>"},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE7</a>", false, decl + "<a>\xC3\xA7</a>"},
      {"<a>\xE7<-><-></a>", false, decl + "<a>\xC3\xA7</a>"},
      {"<a>\xC3\xA7</a>", false, decl + "<a>\xC3\xA7</a>"},
      {"texto simples", true, "texto simples", ".txt"},
      {"1|2|3", false, "1|2|3", ".txt"},
      {decl + "{\"a\":\"\xC3\xA7\"}", true, "{\"a\":\"\xC3\xA7\"}", ".json"},
      {decl + "<a>1</a><b>2</b>", true, "<a>1</a><b>2</b>", ".txt"},
  };
  int n = 0;
  for (const auto& k : casos) {
    const std::string nome = "arq" + std::to_string(++n);
    ASSERT_TRUE(c.Gravar(nome + ".xml", k.conteudo, "", k.utf8));
    EXPECT_EQ(qv::text::LeArquivo(pasta + nome + k.extensao).value_or(""), k.esperado) << n;
    if (std::string(k.extensao) != ".xml") EXPECT_FALSE(fs::exists(pasta + nome + ".xml")) << n;
  }
  // Nothing to keep: no file, and one there before stays as it was.
  ASSERT_TRUE(c.Gravar("vazio.xml", "<?xml version=\"1.0\"?>\r\n", "", true));
  EXPECT_FALSE(fs::exists(pasta + "vazio.xml"));
  ASSERT_TRUE(c.Gravar("arq1.xml", "", "", true));
  EXPECT_EQ(qv::text::LeArquivo(pasta + "arq1.xml").value_or(""), decl + "<a>1</a>");
  // A folder in the name wins over aPath.
  ASSERT_TRUE(c.Gravar(pasta + "sub/dentro.xml", "<b/>", "/nao/usado"));
  EXPECT_TRUE(fs::exists(pasta + "sub/dentro.xml"));
}

TEST(DFeGravar, FailuresGoThroughGerarException) {
  TMotorDFe c;
  EXPECT_EQ(Mensagem([&] { c.Gravar("", "<a/>"); }), "Erro ao salvar.\r\nNome de arquivo não informado");
  std::vector<std::string> log;
  c.OnGerarLog = [&](const std::string& linha, bool& tratado) {
    log.push_back(linha);
    tratado = true;
  };
  EXPECT_FALSE(c.Gravar("/proc/nao/pode/arq.xml", "<a/>"));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].starts_with("ERRO: Erro ao salvar.\r\n")) << log[0];
}

TEST(MotorDFe, GerarExceptionTextAndHandledLog) {
  TMotorDFe c;
  const std::runtime_error causa("causa");
  EXPECT_EQ(Mensagem([&] { c.GerarException("", &causa); }), "\r\ncausa");
  EXPECT_EQ(Mensagem([&] { c.GerarException("falhou", &causa); }), "falhou\r\ncausa");
  std::string linha;
  c.OnGerarLog = [&](const std::string& l, bool& t) {
    linha = l;
    t = true;
  };
  EXPECT_NO_THROW(c.GerarException("tratada"));
  EXPECT_EQ(linha, "ERRO: tratada");
}

TEST(MotorDFe, ConfiguredTimeFollowsTheStateOffset) {
  TMotorDFe c;
  auto& ws = c.Configuracoes().WebServices();
  ws.TimeZoneConf.SetModoDeteccao(dfeAuxiliar::tzPCN);
  ws.SetUF("SP");
  const double sp = DFeUtil::ObterDataHoraFusoConfigurado(c);
  ws.SetUF("AM");
  const double am = DFeUtil::ObterDataHoraFusoConfigurado(c);
  EXPECT_NEAR((sp - am) * 24, 1.0, 0.01);
}
