// The national provider against the local national service over HTTPS: a DPS issued and its NFS-e stored,
// the note queried by key and its DANFSe saved as PDF, a cancellation event signed and registered, the
// events, the DF-e and the municipal parameters read back, and what the service refuses.
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/nacional/tests/NotaNacional.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace nacional_teste {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

std::string Codigos(const TNFSeEventoCollection& l) {
  std::string s;
  for (int i = 0; i < l.Count(); ++i) s += l[i].Codigo + ": " + l[i].Descricao + "\n";
  return s;
}

class ServicoNacionalFake : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    // One folder per process: the suite's tests run side by side, each with its own service and registry.
    pasta = new std::string(ssltest::PastaTemp() + "/fake-nacional-" + std::to_string(::getpid()));
    std::filesystem::remove_all(*pasta);
    std::filesystem::create_directories(*pasta);
    servico.Iniciar(*pasta, 9140,
                    {{"municipio.ini", "[/SefinNacional]\nestilo=rest\nnacional=1\nesquemas=" + kEsquemas + "\n"}});
  }
  static void TearDownTestSuite() {
    servico.Parar();
    std::filesystem::remove_all(*pasta);
    delete pasta;
  }

  void SetUp() override {
    servico.fake->esquece();
    const std::string base = "https://127.0.0.1:" + std::to_string(servico.porta) + "/SefinNacional";
    const std::string urls = "HomRecepcionar=" + base + "\r\nProRecepcionar=" + base + "\r\n";
    ssltest::GravarArquivo(*pasta + "/servicos.ini", "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=PadraoNacional\r\n"
                                                     "Versao=1.00\r\n" + urls + "[PadraoNacional]\r\n" + urls);
    nfsex_teste::PrepararNoServico(c, *pasta + "/servicos.ini", 3550308, [&](TConfiguracoesNFSe& conf) {
      conf.WebServices().Ambiente = dfeConversao::taHomologacao;
      conf.Geral().MontarPathSchema = false;
      conf.Arquivos().SetPathSchemas(kEsquemas);
      conf.Arquivos().PathNFSe = *pasta + "/notas";
    });
    c.provedor->GetConfigSchemas().Validar = true;
  }

  // Issues the note and answers its key.
  std::string Emitir() {
    c.NotasFiscais().Clear();
    c.NotasFiscais().New().NFSe() = NotaNacional();
    c.Emitir("1", meUnitario);
    return c.WebService().Emite.Link;
  }

  static std::string* pasta;
  static nfsex_teste::ServicoMunicipal servico;
  ComponenteNacional c;
};
std::string* ServicoNacionalFake::pasta = nullptr;
nfsex_teste::ServicoMunicipal ServicoNacionalFake::servico;

TEST_F(ServicoNacionalFake, IssuesTheDpsAndStoresTheNote) {
  const std::string chave = Emitir();
  const auto& e = c.WebService().Emite;
  ASSERT_EQ(e.Erros.Count(), 0) << Codigos(e.Erros) << e.ArquivoRetorno;
  EXPECT_TRUE(e.Sucesso);
  ASSERT_EQ(chave.size(), 50u) << chave;
  EXPECT_EQ(e.idNota, "DPS355030821122233300018100001000000000000042");
  EXPECT_EQ(e.NumeroNota, "1");
  const auto pedidos = servico.fake->pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].metodo, "POST");
  EXPECT_EQ(pedidos[0].caminho, "/SefinNacional/nfse");
  EXPECT_THAT(pedidos[0].cabecalhos.find("content-type")->second, HasSubstr("application/json"));
  EXPECT_THAT(pedidos[0].corpo, StartsWith("{\"dpsXmlGZipB64\":\""));
  ASSERT_EQ(c.NotasFiscais().Count(), 1u);
  const auto& nota = c.NotasFiscais()[0];
  EXPECT_THAT(nota.XmlNfse(), HasSubstr("<infNFSe Id=\"NFS" + chave + "\">"));
  EXPECT_EQ(nota.NFSe().Numero, "1");
  EXPECT_EQ(nota.NFSe().CodigoVerificacao, chave);
  EXPECT_EQ(nota.NFSe().IdentificacaoRps.Numero, "42");

  // The same DPS a second time: the service's own error object, no success.
  Emitir();
  const auto& r = c.WebService().Emite;
  EXPECT_FALSE(r.Sucesso);
  ASSERT_GE(r.Erros.Count(), 1) << r.ArquivoRetorno;
  EXPECT_EQ(r.Erros[0].Codigo, "E0014");
  EXPECT_THAT(r.Erros[0].Descricao, HasSubstr(chave));
}

TEST_F(ServicoNacionalFake, QueriesTheNoteTheDpsAndTheDanfse) {
  const std::string chave = Emitir();
  ASSERT_EQ(chave.size(), 50u) << Codigos(c.WebService().Emite.Erros);
  c.NotasFiscais().Clear();
  c.ConsultarNFSePorChave(chave);
  const auto& q = c.WebService().ConsultaNFSe;
  ASSERT_EQ(q.Erros.Count(), 0) << Codigos(q.Erros);
  EXPECT_TRUE(q.Sucesso);
  ASSERT_EQ(c.NotasFiscais().Count(), 1u);
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().Numero, "1");

  c.ConsultarDPSPorChave("DPS355030821122233300018100001000000000000042");
  const auto& d = c.WebService().ConsultaNFSeporRps;
  ASSERT_EQ(d.Erros.Count(), 0) << Codigos(d.Erros);
  EXPECT_EQ(d.idNota, chave);

  c.ObterDANFSE(chave);
  const auto& pdf = c.WebService().ConsultaNFSe;
  ASSERT_EQ(pdf.Erros.Count(), 0) << Codigos(pdf.Erros);
  const auto pedidos = servico.fake->pedidos();
  EXPECT_EQ(pedidos.back().caminho, "/SefinNacional/danfse/" + chave);
  EXPECT_EQ(pedidos.back().metodo, "GET");
  const std::string arquivo =
      c.Configuracoes().Arquivos().GetPathNFSe(c.Configuracoes().Geral().Emitente.CNPJ) + "/" + chave + "-nfse.pdf";
  std::ifstream in(arquivo, std::ios::binary);
  ASSERT_TRUE(in) << arquivo;
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_THAT(ss.str(), StartsWith("%PDF-"));

  c.ConsultarNFSePorChave(std::string(50, '9'));
  const auto& nenhuma = c.WebService().ConsultaNFSe;
  EXPECT_FALSE(nenhuma.Sucesso);
  ASSERT_GE(nenhuma.Erros.Count(), 1);
  EXPECT_EQ(nenhuma.Erros[0].Codigo, "E2220");
}

TEST_F(ServicoNacionalFake, CancellationEventAndItsQueries) {
  const std::string chave = Emitir();
  ASSERT_EQ(chave.size(), 50u) << Codigos(c.WebService().Emite.Erros);
  const std::size_t antes = servico.fake->pedidos().size();
  TInfEvento ev;
  auto& pe = ev.pedRegEvento;
  pe.tpAmb = 2;
  pe.verAplic = "Quorvane 1.0";
  pe.dhEvento = dfe::EncodeDateTime(2026, 1, 6, 9, 0, 0);
  pe.chNFSe = chave;
  pe.nPedRegEvento = 1;
  pe.tpEvento = teCancelamento;
  pe.cMotivo = 1;
  pe.xMotivo = "Erro na emissao do documento";
  c.EnviarEvento(ev);
  const auto& r = c.WebService().EnviarEvento;
  ASSERT_EQ(r.Erros.Count(), 0) << Codigos(r.Erros) << r.ArquivoRetorno;
  EXPECT_TRUE(r.Sucesso);
  EXPECT_EQ(r.idEvento, chave + "101101001");
  EXPECT_EQ(r.tpEvento, teCancelamento);
  EXPECT_EQ(r.idNota, chave);
  auto pedidos = servico.fake->pedidos();
  ASSERT_EQ(pedidos.size(), antes + 1);
  EXPECT_EQ(pedidos.back().caminho, "/SefinNacional/nfse/" + chave + "/eventos");
  const std::string pedido = Inflado(pedidos.back().corpo, "pedidoRegistroEventoXmlGZipB64");
  EXPECT_THAT(pedido, HasSubstr("<infPedReg Id=\"PRE" + chave + "101101001\">"));
  EXPECT_THAT(pedido, HasSubstr("<CNPJAutor>11222333000181</CNPJAutor><chNFSe>" + chave +
                                "</chNFSe><nPedRegEvento>001</nPedRegEvento><e101101><xDesc>"));
  EXPECT_THAT(pedido, HasSubstr("<cMotivo>1</cMotivo><xMotivo>Erro na emissao do documento</xMotivo></e101101>"));
  if (TemFerramenta("xmlsec1")) {
    EXPECT_EQ(Xmlsec(pedido, "infPedReg", "evento-assinado.xml"), "OK");
  }
  if (TemFerramenta("xmllint")) {
    EXPECT_EQ(Xmllint(pedido, "pedRegEvento_v1.00.xsd", "evento.xml"), "OK");
  }

  // A second cancellation of the same note is refused.
  c.EnviarEvento(ev);
  EXPECT_FALSE(c.WebService().EnviarEvento.Sucesso);
  EXPECT_THAT(Codigos(c.WebService().EnviarEvento.Erros), HasSubstr("E0840"));

  c.ConsultarEvento(chave, teCancelamento, 2);
  EXPECT_EQ(servico.fake->pedidos().back().caminho, "/SefinNacional/nfse/" + chave + "/eventos/101101/002");
  EXPECT_THAT(Codigos(c.WebService().ConsultarEvento.Erros), HasSubstr("E2230"));
  // One event by its sequence comes encoded twice; all events of the note, once.
  c.ConsultarEvento(chave, teCancelamento, 1);
  const auto& um = c.WebService().ConsultarEvento;
  ASSERT_EQ(um.Erros.Count(), 0) << Codigos(um.Erros);
  ASSERT_EQ(um.Resumos.Count(), 1);
  EXPECT_EQ(um.Resumos[0].ChaveDFe, chave);
  EXPECT_THAT(um.Resumos[0].TipoDoc, StartsWith("Evento de Cancelamento"));
  EXPECT_EQ(um.idEvento, chave + "101101001");
  c.ConsultarEvento(chave, teNenhum);
  EXPECT_EQ(servico.fake->pedidos().back().caminho, "/SefinNacional/nfse/" + chave + "/eventos");
  EXPECT_EQ(c.WebService().ConsultarEvento.Erros.Count(), 0) << Codigos(c.WebService().ConsultarEvento.Erros);
  EXPECT_EQ(c.WebService().ConsultarEvento.nSeqEvento, 1);
  // The key alone asks for every event too, not for an event of sequence 1 and no type.
  c.ConsultarEvento(chave);
  EXPECT_EQ(servico.fake->pedidos().back().caminho, "/SefinNacional/nfse/" + chave + "/eventos");
  EXPECT_EQ(c.WebService().ConsultarEvento.Erros.Count(), 0) << Codigos(c.WebService().ConsultarEvento.Erros);
}

TEST_F(ServicoNacionalFake, DistributionByNsuAndByKeyAndTheParameters) {
  const std::string chave = Emitir();
  ASSERT_EQ(chave.size(), 50u) << Codigos(c.WebService().Emite.Erros);
  c.NotasFiscais().Clear();
  // The list finds the note by the provider's document as the DPS carries it: digits only.
  c.NotasFiscais().New().NFSe() = NotaNacional();
  c.NotasFiscais()[0].NFSe().Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
  c.ConsultarDFe(0);
  const auto& d = c.WebService().ConsultarDFe;
  ASSERT_EQ(d.Erros.Count(), 0) << Codigos(d.Erros) << d.ArquivoRetorno;
  EXPECT_EQ(d.Situacao, "DOCUMENTOS_LOCALIZADOS");
  ASSERT_GE(d.Resumos.Count(), 1);
  EXPECT_EQ(d.Resumos[0].NSU, 1);
  EXPECT_EQ(d.Resumos[0].TipoDoc, "NFSE");
  EXPECT_EQ(d.Resumos[0].ChaveDFe, chave);
  EXPECT_EQ(servico.fake->pedidos().back().caminho, "/SefinNacional/DFe/0");
  // The note of the DPS found by provider, series and number holds the returned NFS-e.
  ASSERT_EQ(c.NotasFiscais().Count(), 1u);
  EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr(chave));

  c.ConsultarDFe(chave);
  EXPECT_EQ(servico.fake->pedidos().back().caminho, "/SefinNacional/NFSe/" + chave + "/Eventos");
  EXPECT_EQ(c.WebService().ConsultarDFe.Erros.Count(), 0) << Codigos(c.WebService().ConsultarDFe.Erros);

  c.ConsultarDFe(99);
  EXPECT_EQ(c.WebService().ConsultarDFe.Situacao, "NENHUM_DOCUMENTO_LOCALIZADO");
  EXPECT_EQ(c.WebService().ConsultarDFe.Resumos.Count(), 0);

  c.ConsultarParametros(pmConvenio, "010101", dfe::EncodeDate(2026, 1, 5));
  const auto& p = c.WebService().ConsultarParam;
  EXPECT_EQ(servico.fake->pedidos().back().caminho, "/SefinNacional/parametros_municipais/3550308/convenio");
  ASSERT_EQ(p.Erros.Count(), 0) << Codigos(p.Erros);
  EXPECT_THAT(p.Parametros, ::testing::Contains("Aderente ao Ambiente Nacional: 1"));
  EXPECT_EQ(p.Parametros.front(), "Mensagem: Parametros do municipio 3550308");
  c.ConsultarParametros(pmAliquota, "010101", dfe::EncodeDate(2026, 1, 5));
  EXPECT_EQ(servico.fake->pedidos().back().caminho,
            "/SefinNacional/parametros_municipais/3550308/01.01.01.000/01-05-2026/aliquota");
  EXPECT_THAT(c.WebService().ConsultarParam.Parametros, ::testing::Contains("Data Inicial: 2026-01-01"));
}

// What the service checks itself, with the engine's own checks out of the way: a DPS without its
// signature and one outside the layout come back as the service's error objects.
TEST_F(ServicoNacionalFake, RefusesAnUnsignedDpsAndOneOutsideTheLayout) {
  struct Caso {
    const char* nome;
    std::function<void(TNFSe&)> nota;
    bool assina;
    const char* codigo;
  };
  const Caso casos[] = {
      {"unsigned", [](TNFSe&) {}, false, "E0714"},
      {"service code of four digits", [](TNFSe& n) { n.Servico.ItemListaServico = "0101"; }, true, "E1235"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    c.provedor->GetConfigSchemas().Validar = false;
    c.provedor->GetConfigAssinar().RpsGerarNFSe = caso.assina;
    c.NotasFiscais().Clear();
    auto& n = c.NotasFiscais().New().NFSe();
    n = NotaNacional();
    caso.nota(n);
    c.Emitir("1", meUnitario);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_GE(e.Erros.Count(), 1) << e.ArquivoRetorno;
    EXPECT_EQ(e.Erros[0].Codigo, caso.codigo) << Codigos(e.Erros);
  }
}

}  // namespace
}  // namespace nacional_teste
