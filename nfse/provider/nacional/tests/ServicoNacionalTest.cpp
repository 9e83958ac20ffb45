// The national provider against the local national service over HTTPS: a DPS issued and its NFS-e stored,
// the note queried by key and its DANFSe saved as PDF, a cancellation event signed and registered, the
// events, the DF-e and the municipal parameters read back, and what the service refuses. The reform's group:
// a DPS of 4 January 2027 for a repair done at the taker's in another municipality authorised with the IBS
// and the CBS the layout defines, worked by hand from the rates of 2027, its returned group valid against the
// schema written from the layout and read back by the engine; and the annex VI rules refusing a DPS broken one
// way at a time, each with its code and message as the annex publishes them (copied here from
// anexo-vi-regras-dps.csv and anexo-vi-regras-nfse.csv).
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

// The repair of a machine (LC 116 item 14.01, NBS 1.2001.10.00) by a provider of São Paulo at its taker's in
// Rio de Janeiro, 4 January 2027: R$ 1,000.00, ISS 5 %.
TNFSe NotaDe2027() {
  TNFSe n = NotaNacional();
  n.IdentificacaoRps.Numero = "77";
  n.DataEmissao = dfe::EncodeDateTime(2027, 1, 4, 10, 30, 0);
  n.Competencia = dfe::EncodeDate(2027, 1, 4);
  n.Servico.ItemListaServico = "140101";
  n.Servico.CodigoNBS = "120011000";
  n.Servico.Discriminacao = "Manutenção de máquina no estabelecimento do cliente";
  auto& g = n.IBSCBS;
  g.cIndOp = "050102";
  g.CST = "000";
  g.cClassTrib = "000001";
  return n;
}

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
                    {{"aliquotas.csv", kAliquotasDeTeste},
                     {"municipio.ini", "[/SefinNacional]\nestilo=rest\nnacional=1\nesquemas=" + kEsquemas +
                                           "\naliquotas=aliquotas.csv\n"}});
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

  // Issues the note and answers the service's reply.
  const TNFSeEmiteResponse& EmitirNota(const TNFSe& nota) {
    c.NotasFiscais().Clear();
    c.NotasFiscais().New().NFSe() = nota;
    c.Emitir("1", meUnitario);
    return c.WebService().Emite;
  }

  // Issues the note and answers its key.
  std::string Emitir() {
    c.NotasFiscais().Clear();
    c.NotasFiscais().New().NFSe() = ComGrupoIbsCbs(NotaNacional());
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

TEST_F(ServicoNacionalFake, ComputesTheIbsAndTheCbsOfTheNoteAtTheTakersMunicipality) {
  const auto& e = EmitirNota(NotaDe2027());
  ASSERT_TRUE(e.Sucesso) << Codigos(e.Erros) << e.ArquivoRetorno;
  ASSERT_EQ(c.NotasFiscais().Count(), 1u);
  const std::string nfse = c.NotasFiscais()[0].XmlNfse();
  // The group the platform returns, taken out of the note, against the schema of the layout's group.
  const std::size_t inicio = nfse.find("<IBSCBS>"), fim = nfse.find("</IBSCBS>");
  ASSERT_NE(inicio, std::string::npos) << nfse;
  const std::string grupo = "<IBSCBS xmlns=\"http://www.sped.fazenda.gov.br/nfse\">" +
                            nfse.substr(inicio + 8, fim - inicio - 8) + "</IBSCBS>";
  if (TemFerramenta("xmllint")) EXPECT_EQ(Xmllint(grupo, "NFSeIBSCBS_v1.00.xsd", "nfse-ibscbs.xml"), "OK") << grupo;
  // The DPS the platform took carries its group, valid against the DPS's schema.
  const std::size_t dps = nfse.find("<DPS");
  ASSERT_NE(dps, std::string::npos);
  const std::string declarada = nfse.substr(dps, nfse.find("</DPS>") + 6 - dps);
  EXPECT_THAT(declarada, HasSubstr("<IBSCBS><finNFSe>0</finNFSe><indFinal>0</indFinal><cIndOp>050102</cIndOp>"));
  if (TemFerramenta("xmllint")) {
    EXPECT_EQ(Xmllint(declarada, "DPS_v1.00.xsd", "dps-da-nfse.xml"), "OK");
  }

  // Worked by hand: the ISS base 1,000.00 and its 5 %, 50.00; the IBS/CBS base 1,000.00 - 50.00 = 950.00;
  // 050102 places the operation at the taker's address, Rio de Janeiro (3304557), whose rates of 2027 are
  // the country's; 950 x 0.05 % = 0.475, 0.48 by the ABNT rule, for the state and the municipality each;
  // 950 x 8.8 % = 83.60; the total 1,000.00 + 83.60 + 0.96 = 1,084.56.
  const auto& g = c.NotasFiscais()[0].NFSe().infNFSe.IBSCBS;
  EXPECT_TRUE(g.Lido);
  EXPECT_EQ(g.cLocalidadeIncid, 3304557);
  EXPECT_EQ(g.xLocalidadeIncid, "Rio de Janeiro");
  EXPECT_EQ(g.vBC, C("950.00"));
  EXPECT_EQ(g.uf.aliquota, C("0.05"));
  EXPECT_EQ(g.uf.efetiva, C("0.05"));
  EXPECT_FALSE(g.uf.reduz);
  EXPECT_EQ(g.uf.valor, C("0.48"));
  EXPECT_EQ(g.mun.aliquota, C("0.05"));
  EXPECT_EQ(g.mun.valor, C("0.48"));
  EXPECT_EQ(g.cbs.aliquota, C("8.80"));
  EXPECT_EQ(g.cbs.efetiva, C("8.80"));
  EXPECT_EQ(g.cbs.valor, C("83.60"));
  EXPECT_EQ(g.vIBSTot, C("0.96"));
  EXPECT_EQ(g.vTotNF, C("1084.56"));
  EXPECT_THAT(nfse, HasSubstr("<vISSQN>50.00</vISSQN><vLiq>1000.00</vLiq>"));
}

// A Simples Nacional optant owes the group from 2027 only: its DPS of 30 December 2026 goes without it, its
// DPS of 4 January 2027 does not.
TEST_F(ServicoNacionalFake, TheSimplesNacionalOwesTheGroupFrom2027) {
  TNFSe antes = NotaNacional();
  antes.OptanteSN = osnOptanteMEEPP;
  antes.DataEmissao = dfe::EncodeDateTime(2026, 12, 30, 9, 0, 0);
  antes.Competencia = dfe::EncodeDate(2026, 12, 30);
  const auto& e = EmitirNota(antes);
  EXPECT_TRUE(e.Sucesso) << Codigos(e.Erros);
  EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), ::testing::Not(HasSubstr("<IBSCBS>")));
  TNFSe depois = NotaDe2027();
  depois.IdentificacaoRps.Numero = "78";
  depois.OptanteSN = osnOptanteMEEPP;
  depois.IBSCBS = {};
  const auto& r = EmitirNota(depois);
  EXPECT_FALSE(r.Sucesso);
  ASSERT_GE(r.Erros.Count(), 1);
  EXPECT_EQ(r.Erros[0].Codigo, "E0901");
}

TEST_F(ServicoNacionalFake, RefusesWhatAnnexViRefusesWithItsCodeAndMessage) {
  struct Caso {
    const char* nome;
    std::function<void(TNFSe&)> quebra;
    const char* codigo;
    const char* mensagem;
  };
  const auto reembolso = [](TNFSe& n, const char* valor) {
    auto& d = n.IBSCBS.ReeRepRes.New();
    d.nDoc = "Recibo";
    d.xDoc = "Despesa reembolsada";
    d.dtEmiDoc = d.dtCompDoc = dfe::EncodeDate(2027, 1, 2);
    d.tpReeRepRes = 4;
    d.vlrReeRepRes = C(valor);
  };
  const Caso casos[] = {
      {"a provider's DPS of 2027 without the group", [](TNFSe& n) { n.IBSCBS = {}; }, "E0901",
       "Código indicador da operação inexistente."},
      {"an indicator no table has", [](TNFSe& n) { n.IBSCBS.cIndOp = "999999"; }, "E0901",
       "Código indicador da operação inexistente."},
      {"an indicator the service's NBS does not take", [](TNFSe& n) { n.IBSCBS.cIndOp = "100301"; }, "EXXX",
       "Código indicador da operação indevido para os serviços informados."},
      {"a classification of another CST", [](TNFSe& n) { n.IBSCBS.cClassTrib = "200029"; }, "E0959",
       "cClassTrib não pertence ao grupo CST indicado em CSTReg."},
      {"a classification the NFS-e does not take (000002, a road's exploration)",
       [](TNFSe& n) { n.IBSCBS.cClassTrib = "000002"; }, "E0958",
       "cClassTrib para IBS/CBS incorreto para operação de prestação de serviços."},
      {"a reimbursement above the service's value", [&](TNFSe& n) { reembolso(n, "1200.00"); }, "E0953",
       "O valor reembolso, repasse e ressarcimento deve ser menor ou igual ao valor do serviço prestado."},
      {"reimbursements that together reach the service's value",
       [&](TNFSe& n) {
         reembolso(n, "600.00");
         reembolso(n, "400.00");
       },
       "E1534",
       "O valor objeto de reembolso, repasse ou ressarcimento já tributados que não integram da base de cálculo do "
       "ISSQN, do IBS e da CBS (vCalcReeRepRes) deve ser menor que o valor do serviço prestado."},
      {"a kind of operation where no government buys", [](TNFSe& n) { n.IBSCBS.tpOper = 1; }, "E0904",
       "Código do tipo de Operação (tpOper) não pode ser informado quando não se tratar de uma compra governamental "
       "ou um dos serviços da LC 116/2003 listados: 25.05; 15.09; 17.12; 10.05."},
  };
  int numero = 100;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    TNFSe n = NotaDe2027();
    n.IdentificacaoRps.Numero = std::to_string(++numero);
    caso.quebra(n);
    const auto& e = EmitirNota(n);
    EXPECT_FALSE(e.Sucesso);
    ASSERT_GE(e.Erros.Count(), 1) << e.ArquivoRetorno;
    EXPECT_EQ(e.Erros[0].Codigo, caso.codigo) << Codigos(e.Erros);
    EXPECT_EQ(e.Erros[0].Descricao, caso.mensagem);
  }
}

// The place the indicator names must be in the DPS: a taker without its address leaves 050102 nowhere.
TEST_F(ServicoNacionalFake, RefusesAnOperationWhosePlaceTheDpsDoesNotGive) {
  TNFSe n = NotaDe2027();
  n.Tomador.Endereco = {};
  const auto& e = EmitirNota(n);
  EXPECT_FALSE(e.Sucesso);
  ASSERT_GE(e.Erros.Count(), 1);
  EXPECT_EQ(e.Erros[0].Codigo, "EXXX");
  EXPECT_THAT(e.Erros[0].Descricao, HasSubstr("Código da localidade de incidência inválido."));
  EXPECT_THAT(e.Erros[0].Descricao, HasSubstr("Endereço do adquirente"));
}

}  // namespace
}  // namespace nacional_teste
