#pragma once
// A company of a provider-engine municipality against the local municipal service on HTTPS, the
// local application server and PostgreSQL: its certificate, its NFS-e settings in homologation, the
// installation's registry pointing at the service, a taker, a service and a CNAE of its own.

#include "fiscal/services/nfse/NFSeUtil.h"
#include "fiscal/services/nfse/NFSeXUtil.h"

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "fiscal/nfe/envio/tests/EmissorNFeTeste.h"
#include "fiscal/services/nfse/NFSe.h"
#include "nfse/provider/abrasf/Unidades.h"
#include "nfse/provider/nacional/Registro.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/FakeUiService.h"
#include "reports/Consulta.h"
#include "standins/FakeNFSe.h"
#include "tests/support/TestEnv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace qv::servicos::teste {

using qv::core::GatewaySQL;
using qv::data::Date;
using qv::data::Variant;
using ::testing::HasSubstr;

inline std::string Ler(const std::string& caminho) {
  std::ifstream f(caminho);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The local municipal service with the routes scripts/run serves, once for the process.
inline nfsex_teste::ServicoMunicipal& Municipio() {
  static nfsex_teste::ServicoMunicipal* s = [] {
    auto* m = new nfsex_teste::ServicoMunicipal;
    const std::string pasta = ssltest::PastaTemp() + "/municipio-nfse";
    std::filesystem::create_directories(pasta);
    // The national platform's schemas where scripts/run finds them beside the personality, and its rates of
    // the IBS and the CBS: from 2027 the IBS of the state and of the municipality at 0.05 % each (LC 214/2025,
    // art. 344) and the CBS at 8.8 % (the development installation's, of no act).
    std::string personalidade = std::regex_replace(Ler(QV_NFSE_FAKE_DIR "/municipios.ini"), std::regex("esquemas=\\.\\./"),
                                                   "esquemas=" QV_NFSE_FAKE_DIR "/../");
    personalidade = std::regex_replace(personalidade, std::regex("nacional=1\n"), "nacional=1\naliquotas=aliquotas.csv\n");
    // And an address whose answer is a web page instead of the service's reply.
    m->Iniciar(pasta, 9601,
               {{"aliquotas.csv", "tributo;uf;municipio;inicio;fim;aliquota;ato\n"
                                  "IBSUF;;;2027-01-01;;0.0500;LC 214/2025, art. 344\n"
                                  "IBSMUN;;;2027-01-01;;0.0500;LC 214/2025, art. 344\n"
                                  "CBS;;;2027-01-01;;8.8000;desenvolvimento\n"},
                {"municipio.ini",
                 personalidade + "\n[/quebrado]\nestilo=soap11\ncertificado=0\ndesfecho=PaginaHtml\n"}});
    return m;
  }();
  return *s;
}

class NFSeServidorFixture : public ::testing::Test {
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
    if (nacional_) nfse::provider::nacional::RegistrarPadraoNacional();
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    emissor_.Prepara(con_->root, *dao_, empresa_,
                     {{"CODMUNICIPIO", std::to_string(municipio_)}, {"UF", uf_}, {"IM", "12345"}});
    // The registry of the installation pointing at the municipal service; its certificate trusted.
    auto& m = Municipio();
    std::ofstream(con_->root / "Conf" / "NFSeXServicos.ini")
        << std::regex_replace(Ler(QV_NFSE_FAKE_DIR "/servicos.ini"), std::regex("\\{porta\\}"), std::to_string(m.porta));
    // And the classic engine's parameter files, as the installation brings them.
    const auto arqIni = qv::os::InstallRoot::DFe() / "NFSe" / "ArqINI";
    std::filesystem::create_directories(arqIni);
    for (const char* nome : {"Cidades.ini", "WebISSv2.ini"})
      std::ofstream(arqIni / nome) << std::regex_replace(Ler(std::string(QV_NFSE_FAKE_DIR "/classico/") + nome),
                                                         std::regex("\\{porta\\}"), std::to_string(m.porta));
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
    TNFSeUtil::SetAguardar([this](unsigned ms) { pausas_.push_back(ms); });
    TNFSeXUtil::SetPedeMotivo([] { return std::optional<std::pair<int, std::string>>({2, "Serviço não prestado"}); });
  }
  void TearDown() override {
    TNFSeXUtil::SetPedeMotivo({});
    TNFSeUtil::SetAguardar({});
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
               {"ALIQUOTA", 5.0}, {"VALORISS", valor / 20}, {"VALORLIQUIDO", valor}, {"ISSRETIDO", "N"},
               // The service's NBS: 1.1503.00.00, design and development of IT networks (the shipped table).
               {"CODIGONBS", 115030000}})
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
  // The company in Santa Maria, on the national standard (from a derived fixture's constructor).
  void NoPadraoNacional() {
    municipio_ = 4316907;
    uf_ = "RS";
    nacional_ = true;
  }

  int municipio_ = 3163201;
  std::string uf_ = "MG";
  bool nacional_ = false;
  std::vector<unsigned> pausas_;  // the classic engine's waits, counted instead of slept
};

}  // namespace qv::servicos::teste
