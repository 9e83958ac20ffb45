// The provider-engine driver over saved notes of a company of São José do Alegre, against the local
// municipal service on HTTPS, the local application server and PostgreSQL: the issue written back
// into the note, a refused RPS shown in the municipality's words, the query by RPS and the
// cancellation.
#include "fiscal/services/nfse/NFSeXUtil.h"

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "fiscal/engine/ssl/DFeHttpCurl.h"
#include "fiscal/nfe/envio/tests/EmissorNFeTeste.h"
#include "fiscal/services/nfse/NFSe.h"
#include "nfse/provider/abrasf/Unidades.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/ui/FakeUiService.h"
#include "reports/Consulta.h"
#include "server/fakes/FakeNFSe.h"
#include "tests/support/TestEnv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace qv::servicos {
namespace {

using qv::core::GatewaySQL;
using qv::data::Date;
using qv::data::Variant;
using ::testing::HasSubstr;

std::string Ler(const std::string& caminho) {
  std::ifstream f(caminho);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The local municipal service with the routes scripts/run serves, once for the process.
nfsex_teste::ServicoMunicipal& Municipio() {
  static nfsex_teste::ServicoMunicipal* s = [] {
    auto* m = new nfsex_teste::ServicoMunicipal;
    const std::string pasta = ssltest::PastaTemp() + "/municipio-nfse";
    std::filesystem::create_directories(pasta);
    // And an address whose answer is a web page instead of the service's reply.
    m->Iniciar(pasta, 9601, {{"municipio.ini", Ler(QV_NFSE_FAKE_DIR "/municipios.ini") +
                                                   "\n[/quebrado]\nestilo=soap11\ncertificado=0\ndesfecho=PaginaHtml\n"}});
    return m;
  }();
  return *s;
}

class NFSeXUtilServidorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_nfsex_envio");
    dao_ = con_->dao.get();
    qv::core::TDAOConexao::SetInstancia(dao_);
    empresa_ = qvnettest::NovaEmpresa(961000);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    e_ = std::to_string(empresa_);
    qv::datamodel::RegistraMapeamento();
    RegistraClassesNFSe();
    // As the program's start does.
    nfse::provider::unidades::RegistrarUnidades();
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    emissor_.Prepara(con_->root, *dao_, empresa_,
                     {{"CODMUNICIPIO", std::to_string(municipio_)}, {"UF", uf_}, {"IM", "12345"}});
    // The registry of the installation pointing at the municipal service; its certificate trusted.
    auto& m = Municipio();
    std::ofstream(con_->root / "Conf" / "ZIRoNFSeXServicos.ini")
        << std::regex_replace(Ler(QV_NFSE_FAKE_DIR "/servicos.ini"), std::regex("\\{porta\\}"), std::to_string(m.porta));
    dfe::TDFeHttpCurl::SetArquivoCA(ssltest::PastaTemp() + "/municipio-nfse/cert.pem");
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    cfg.NFSe().Setambiente(2);
    cfg.MontaJsonSecao("NFSE");
    cfg.Salva();

    qvtest::ownerSql(*env_, qvnettest::InsereRede(empresa_));
    tomador_ = Dono("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, pes_cd_empresa) VALUES "
                    "('CLINICA SAO JOSE', 1, " + e_ + ", " + e_ + ") RETURNING pes_cd_pessoa");
    servico_ = Dono("INSERT INTO servico (tse_ds_descricao, tse_ds_municipal, tse_cd_empresa) VALUES ('CONSULTORIA', "
                    "'0107', " + e_ + ") RETURNING tse_cd_servico");
    cnae_ = Dono("INSERT INTO cnae (cae_cd_cnaetipo, cae_cd_empresa) VALUES (6201501, " + e_ +
                 ") RETURNING cae_cd_cnae");
    TNFSeXUtil::SetPedeMotivo([] { return std::optional<std::pair<int, std::string>>({2, "Serviço não prestado"}); });
  }
  void TearDown() override {
    TNFSeXUtil::SetPedeMotivo({});
    if (GatewaySQL().EmTransacao()) GatewaySQL().RollbackWeb();
    emissor_.Desfaz();
    qv::reports::TConsulta::SetFonteAmbiente({});
    sessao_.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  std::string Dono(const std::string& sql) {
    const auto r = qvtest::ownerSql(*env_, sql);
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
  }
  std::string Valor(const std::string& sql) {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute(sql, ds, "Teste");
    return ds.IsEmpty() ? std::string() : ds.Fields(0).AsString();
  }
  std::string Coluna(const TNFSe& n, const std::string& coluna) {
    return Valor("SELECT " + coluna + " FROM nfs WHERE nfs_cd_nota_fiscal_servico = " + n.GetCampo("CODIGO").AsString());
  }
  // A note of RPS `rps` issued in 2024 with two lines of the service register, saved as the window
  // saves it and read back.
  std::unique_ptr<TNFSe> Nota(int rps, int numero = 0) {
    qv::data::DataSet linhas;
    qv::core::TClasseBase("TNFSeItem").CriaCamposCDS(linhas, true);
    linhas.CreateDataSet();
    for (double valor : {100.0, 50.0}) {
      linhas.Append();
      for (auto [campo, v] : std::initializer_list<std::pair<const char*, Variant>>{
               {"CODIGO", Variant(0)}, {"CODSERVICO", std::stoll(servico_)}, {"CNAE", std::stoll(cnae_)},
               {"QUANTIDADE", 1}, {"VALORSERVICO", valor}, {"VALORDEDUCAO", 0.0}, {"BASECALCULO", valor},
               {"ALIQUOTA", 5.0}, {"VALORISS", valor / 20}, {"VALORLIQUIDO", valor}, {"ISSRETIDO", "N"}})
        linhas.FieldByName(campo).SetValue(v);
      linhas.Post();
    }
    TNFSe n;
    for (auto [campo, v] : std::initializer_list<std::pair<const char*, Variant>>{
             {"NUMERO", numero ? numero : rps}, {"SERIE", "1"}, {"SERIERPS", "1"}, {"NUMERORPS", rps},
             {"DATAEMISSAO", Date(2024, 6, 25)}, {"NATUREZA", 1}, {"CODTOMADOR", std::stoll(tomador_)},
             {"CODPAIS", 0}, {"CODMUNICIPIO", municipio_}, {"LOCALDESTINOOPER", 1}, {"TIPONFSE", 0},
             {"AMBIENTE", 2}, {"SITUACAO", 0}, {"ISSRETIDO", "N"}, {"VALORSERVICO", 150.0},
             {"VALORLIQUIDO", 150.0}})
      n.SetCampo(campo, v);
    GatewaySQL().AbreTransacaoWeb();
    n.RodaGenerator();
    n.preencheItens("TNFSeItem", linhas);
    n.Insere();
    EXPECT_TRUE(GatewaySQL().ComiteWeb("TNFSe"));
    auto lida = std::make_unique<TNFSe>();
    EXPECT_TRUE(lida->Read(n.GetCampo("CODIGO").AsString()));
    return lida;
  }
  // The requests the service got for the RPS of that number.
  std::vector<qvfakes::FakeNFSe::Pedido> Pedidos(const std::string& numero) {
    std::vector<qvfakes::FakeNFSe::Pedido> r;
    for (const auto& p : Municipio().fake->pedidos())
      if (p.mensagem.find("<Numero>" + numero + "</Numero>") != std::string::npos &&
          p.mensagem.find("11222333000181") != std::string::npos)
        r.push_back(p);
    return r;
  }
  std::string Textos() {
    std::string t;
    for (const auto& b : ui_->boxes())
      if (!b.text.startsWith("Certificado válido até")) t += b.text.toStdString() + "\n";
    return t;
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  qv::core::TDAOConexao* dao_ = nullptr;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao_;
  qvenviotest::EmissorNFe emissor_;
  qv::ui::ScopedFakeUi ui_;
  std::int64_t empresa_ = 0;
  std::string e_, tomador_, servico_, cnae_;
  int municipio_ = 3163201;
  std::string uf_ = "MG";
};

// A company of Serra, whose municipality the engine sends in its own way and asks for the RPS as it is.
class NFSeXUtilServidorSerraTest : public NFSeXUtilServidorTest {
 protected:
  NFSeXUtilServidorSerraTest() {
    municipio_ = 3205002;
    uf_ = "ES";
  }
};

TEST_F(NFSeXUtilServidorTest, IssuesOneRpsQueriesItByYearAndNumberAndCancelsIt) {
  const int rps = static_cast<int>(900000 + empresa_ % 90000);
  auto nota = Nota(rps);
  {
    TNFSeXUtil d;
    EXPECT_EQ(d.ModoEnvio(), nfse::provider::meUnitario);
    d.Enviar(*nota);
  }
  EXPECT_EQ(Coluna(*nota, "nfs_cd_situacao"), "2") << Textos();
  const std::string numero = Coluna(*nota, "nfs_ds_numero_nfs");
  EXPECT_FALSE(numero.empty());
  EXPECT_THAT(Coluna(*nota, "nfs_tx_xml"), HasSubstr("<Numero>" + numero + "</Numero>"));
  EXPECT_FALSE(Coluna(*nota, "nfs_ds_protocolo").empty());
  EXPECT_NE(Coluna(*nota, "nfs_cd_lote"), "");
  EXPECT_THAT(Textos(), HasSubstr("Nota Numero: " + numero));
  const auto envio = Pedidos(std::to_string(rps));
  ASSERT_FALSE(envio.empty());
  EXPECT_EQ(envio[0].acao, "http://nfse.abrasf.org.br/GerarNfse");
  EXPECT_THAT(envio[0].mensagem, HasSubstr("<ValorServicos>150.00</ValorServicos>"));

  // Sent once: a second send is refused before anything goes out.
  ui_->clear();
  auto lida = std::make_unique<TNFSe>();
  ASSERT_TRUE(lida->Read(nota->GetCampo("CODIGO").AsString()));
  TNFSeXUtil().Enviar(*lida);
  EXPECT_THAT(Textos(), HasSubstr("NFS-e já emitida."));
  EXPECT_EQ(Pedidos(std::to_string(rps)).size(), envio.size());

  // The query asks for the RPS by its year and eleven digits.
  ui_->clear();
  TNFSeXUtil().ConsultaNFSePorRPS(*lida, true);
  EXPECT_EQ(Pedidos("2024" + std::string(11 - std::to_string(rps).size(), '0') + std::to_string(rps)).size(), 1u)
      << Textos();
  // The municipality finds it under that number: the note stays authorised with its number.
  EXPECT_EQ(Textos().find("Não Localizada"), std::string::npos) << Textos();
  EXPECT_EQ(Coluna(*nota, "nfs_cd_situacao"), "2");
  EXPECT_EQ(Coluna(*nota, "nfs_ds_numero_nfs"), numero);

  // Cancelled with "Serviço não prestado": accepted, the note kept cancelled.
  ui_->clear();
  ASSERT_TRUE(lida->Read(nota->GetCampo("CODIGO").AsString()));
  EXPECT_TRUE(TNFSeXUtil().Cancelar(*lida)) << Textos();
  EXPECT_EQ(Coluna(*nota, "nfs_cd_situacao"), "3");
  EXPECT_THAT(Textos(), HasSubstr("Numero da NFSe: " + numero));
  EXPECT_THAT(Pedidos(numero).back().mensagem, HasSubstr("<CodigoCancelamento>2</CodigoCancelamento>"));
  EXPECT_THROW(TNFSeXUtil().Cancelar(*lida), qv::core::AppError);

  // A note the record still holds authorised but the municipality already cancelled: refused in
  // its words, the record left as it was.
  qvtest::ownerSql(*env_, "UPDATE nfs SET nfs_cd_situacao = 2 WHERE nfs_cd_nota_fiscal_servico = " +
                              nota->GetCampo("CODIGO").AsString());
  ASSERT_TRUE(lida->Read(nota->GetCampo("CODIGO").AsString()));
  ui_->clear();
  EXPECT_FALSE(TNFSeXUtil().Cancelar(*lida));
  EXPECT_THAT(Textos(), HasSubstr("Código: E79; Erro: "));
  EXPECT_EQ(Coluna(*nota, "nfs_cd_situacao"), "2");
}

TEST_F(NFSeXUtilServidorTest, TheNoteIsFilledFromTheRecordItsLinesTakerAndIntermediary) {
  qvtest::ownerSql(*env_, "UPDATE pessoa SET pes_fl_tipopessoa = 'J', pes_ds_email = 'clinica@example.com', "
                          "pes_ds_telefone1 = '3534561234' WHERE pes_cd_pessoa = " + tomador_);
  Dono("INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj, pju_ds_inscricaoestadual, pju_ds_inscricaomunicipal, "
       "pju_ds_razaosocial) VALUES (" + tomador_ + ", '11.444.777/0001-61', '0620001', '998877', 'CLINICA SAO JOSE "
       "LTDA') RETURNING pju_cd_pessoa");
  const std::string inter = Dono("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, pes_cd_empresa, "
                                 "pes_fl_tipopessoa) VALUES ('JOSE CORRETOR', 2, " + e_ + ", " + e_ +
                                 ", 'F') RETURNING pes_cd_pessoa");
  Dono("INSERT INTO pessoa_fisica (pfi_cd_pessoa, pfi_ds_cpf) VALUES (" + inter + ", '123.456.789-09') "
       "RETURNING pfi_cd_pessoa");
  const int rps = static_cast<int>(500000 + empresa_ % 90000);
  auto nota = Nota(rps);
  nota->SetCampo("CODINTERMEDIARIO", Variant(std::stoll(inter)));
  nota->SetCampo("OBSERVACAO", Variant("ENTREGA EM JUNHO"));
  TNFSeXUtil d;
  d.PreencheNFSe(*nota);
  ASSERT_EQ(d.NFSe().NotasFiscais().Count(), 1);
  const auto& n = d.NFSe().NotasFiscais()[0].NFSe();
  using namespace nfse::provider;
  EXPECT_EQ(n.IdentificacaoRps.Numero, std::to_string(rps));
  EXPECT_EQ(n.IdentificacaoRps.Serie, "1");
  EXPECT_EQ(n.Producao, snNao);
  EXPECT_EQ(n.StatusRps, srNormal);
  EXPECT_EQ(n.RegimeEspecialTributacao, retEstimativa);
  EXPECT_EQ(n.OptanteSimplesNacional, snNao);
  EXPECT_EQ(n.OutrasInformacoes, "ENTREGA EM JUNHO");
  EXPECT_EQ(n.OrgaoGerador.CodigoMunicipio, "3163201");
  EXPECT_EQ(n.OrgaoGerador.Uf, "MG");
  EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
  EXPECT_EQ(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal, "12345");
  EXPECT_EQ(n.Prestador.RazaoSocial, "EMPRESA TESTE LTDA");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "11444777000161");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.InscricaoEstadual, "0620001");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.InscricaoMunicipal, "998877");
  EXPECT_EQ(n.Tomador.RazaoSocial, "CLINICA SAO JOSE");
  EXPECT_EQ(n.Tomador.Contato.Email, "clinica@example.com");
  EXPECT_EQ(n.Tomador.Contato.Telefone, "3534561234");
  EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, "");
  EXPECT_EQ(n.Tomador.Endereco.CodigoPais, 1058);
  EXPECT_EQ(n.Intermediario.RazaoSocial, "JOSE CORRETOR");
  EXPECT_EQ(n.Intermediario.Identificacao.CpfCnpj, "12345678909");
  const auto& v = n.Servico.Valores;
  EXPECT_EQ(v.ValorServicos, qv::data::Currency::FromDouble(150));
  EXPECT_EQ(v.ValorIss, qv::data::Currency::FromDouble(7.5));
  EXPECT_EQ(v.ValorLiquidoNfse, qv::data::Currency::FromDouble(150));
  EXPECT_EQ(v.IssRetido, stNormal);
  EXPECT_EQ(v.ValorIssRetido, qv::data::Currency::FromDouble(0));
  EXPECT_DOUBLE_EQ(v.Aliquota, 5.0);
  EXPECT_EQ(n.Servico.CodigoTributacaoMunicipio, "0107");
  EXPECT_EQ(n.Servico.Discriminacao, "CONSULTORIA");
  EXPECT_EQ(n.Servico.CodigoCnae, "6201501");
  EXPECT_EQ(n.Servico.CodigoMunicipio, "3163201");
  EXPECT_EQ(n.Servico.CodigoPais, 1058);
  ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
  EXPECT_EQ(n.Servico.ItemServico[1].CodServ, "0107");
  EXPECT_EQ(n.Servico.ItemServico[1].CodLCServ, "0107");
  EXPECT_EQ(n.Servico.ItemServico[1].ValorUnitario, qv::data::Currency::FromDouble(50));
  EXPECT_EQ(n.Servico.ItemServico[1].Descricao, "CONSULTORIA ");
}

TEST_F(NFSeXUtilServidorTest, AnAnswerThatCannotBeReadLeavesTheNoteSentWithItsBatch) {
  std::ofstream(con_->root / "Conf" / "ZIRoNFSeXServicos.ini")
      << "[3163201]\nNome=Sao Jose do Alegre\nUF=MG\nProvedor=Futurize\nVersao=2.02\nHomRecepcionar=https://127.0.0.1:"
      << Municipio().porta << "/quebrado\n";
  auto nota = Nota(static_cast<int>(400000 + empresa_ % 90000));
  std::string falha;
  try {
    TNFSeXUtil().Enviar(*nota);
  } catch (const std::exception& e) {
    falha = e.what();
  }
  EXPECT_EQ(falha, "");
  EXPECT_EQ(Coluna(*nota, "nfs_cd_situacao"), "1") << Textos();
  EXPECT_NE(Coluna(*nota, "nfs_cd_lote"), "");
  EXPECT_THAT(Textos(), HasSubstr("Lote em processamento. Aguarde alguns segundos e consulte a nota."));
}

TEST_F(NFSeXUtilServidorTest, ARefusedRpsShowsTheMunicipalityLinesAndLeavesTheNoteAsItWas) {
  const int rps = static_cast<int>(800000 + empresa_ % 90000);
  auto primeira = Nota(rps);
  TNFSeXUtil().Enviar(*primeira);
  ASSERT_EQ(Coluna(*primeira, "nfs_cd_situacao"), "2") << Textos();
  // Another note sent under the RPS the municipality already issued: refused as such.
  auto segunda = Nota(rps + 1);
  segunda->SetCampo("NUMERORPS", Variant(Coluna(*primeira, "nfs_cd_numero_rps")));
  ui_->clear();
  TNFSeXUtil().Enviar(*segunda);
  EXPECT_THAT(Textos(), HasSubstr("Código: E10; Erro: "));
  EXPECT_THAT(Textos(), HasSubstr("; Correção: "));
  EXPECT_EQ(Coluna(*segunda, "nfs_cd_situacao"), "0");
  EXPECT_EQ(Coluna(*segunda, "nfs_tx_xml"), "");
  EXPECT_EQ(Coluna(*segunda, "nfs_ds_numero_nfs"), "");
}

TEST_F(NFSeXUtilServidorSerraTest, AQueryByTheRpsFindsTheNoteAuthorisedAndLaterCancelled) {
  const int rps = static_cast<int>(700000 + empresa_ % 90000);
  auto nota = Nota(rps);
  TNFSeXUtil d;
  EXPECT_EQ(d.ModoEnvio(), nfse::provider::meAutomatico);
  d.Enviar(*nota);
  ASSERT_EQ(Coluna(*nota, "nfs_cd_situacao"), "2") << Textos();
  const std::string numero = Coluna(*nota, "nfs_ds_numero_nfs");

  struct Caso {
    bool cancela;
    const char* situacao;
    const char* texto;
  } casos[] = {{false, "2", "Situação da NFSe: Autorizada"}, {true, "3", "Situação da NFSe: Cancelada"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.situacao);
    auto lida = std::make_unique<TNFSe>();
    ASSERT_TRUE(lida->Read(nota->GetCampo("CODIGO").AsString()));
    if (c.cancela) {
      ASSERT_TRUE(TNFSeXUtil().Cancelar(*lida)) << Textos();
      // What a query finds, from a note the record no longer says is cancelled.
      qvtest::ownerSql(*env_, "UPDATE nfs SET nfs_cd_situacao = 2, nfs_ds_protocolo = '' WHERE "
                              "nfs_cd_nota_fiscal_servico = " + nota->GetCampo("CODIGO").AsString());
      ASSERT_TRUE(lida->Read(nota->GetCampo("CODIGO").AsString()));
    }
    ui_->clear();
    TNFSeXUtil().ConsultaNFSePorRPS(*lida, true);
    EXPECT_EQ(Coluna(*nota, "nfs_cd_situacao"), c.situacao) << Textos();
    EXPECT_EQ(Coluna(*nota, "nfs_ds_numero_nfs"), numero);
    EXPECT_FALSE(Coluna(*nota, "nfs_ds_protocolo").empty());
    EXPECT_THAT(Textos(), HasSubstr(c.texto));
  }
  // Asked for by the RPS number as it is.
  EXPECT_GE(Pedidos(std::to_string(rps)).size(), 3u);
}

TEST_F(NFSeXUtilServidorSerraTest, ANoteLeftSentIsQueriedFirstAndSentAgainOnlyWhenTheMunicipalityLacksIt) {
  struct Caso {
    bool jaEmitida;
    std::size_t pedidosDoReenvio;  // what the send asks of the service: the query, and the issue when needed
  } casos[] = {{true, 1}, {false, 2}};
  int rps = static_cast<int>(600000 + empresa_ % 90000);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.jaEmitida);
    auto nota = Nota(++rps);
    if (c.jaEmitida) {
      TNFSeXUtil().Enviar(*nota);
      ASSERT_EQ(Coluna(*nota, "nfs_cd_situacao"), "2") << Textos();
    }
    qvtest::ownerSql(*env_, "UPDATE nfs SET nfs_cd_situacao = 1, nfs_ds_numero_nfs = NULL, nfs_tx_xml = NULL "
                            "WHERE nfs_cd_nota_fiscal_servico = " + nota->GetCampo("CODIGO").AsString());
    auto lida = std::make_unique<TNFSe>();
    ASSERT_TRUE(lida->Read(nota->GetCampo("CODIGO").AsString()));
    const auto antes = Pedidos(std::to_string(rps)).size();
    ui_->clear();
    TNFSeXUtil().Enviar(*lida);
    EXPECT_EQ(Coluna(*nota, "nfs_cd_situacao"), "2") << Textos();
    EXPECT_FALSE(Coluna(*nota, "nfs_ds_numero_nfs").empty());
    EXPECT_EQ(Pedidos(std::to_string(rps)).size() - antes, c.pedidosDoReenvio);
  }
}

}  // namespace
}  // namespace qv::servicos
