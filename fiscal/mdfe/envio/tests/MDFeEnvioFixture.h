#pragma once
// A company ready to send MDF-e against the local authority (HTTPS on loopback with the client
// certificate, the 3.00b package and the signature checked there), the local application server
// and PostgreSQL: its certificate, MDF-e section in homologation, row, a vehicle and a driver of
// its registers, and road manifests saved and read back whole.
#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/PapeisCadastro.h"
#include "core/data/ClasseDeCima.h"
#include "core/data/tests/GradeTeste.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "fiscal/mdfe/modelo/PreencheMDFe.h"
#include "fiscal/mdfe/registro/MDFe.h"
#include "fiscal/nfe/envio/tests/EmissorNFeTeste.h"
#include "platform/ui/FakeUiService.h"
#include "reports/Consulta.h"
#include "standins/FakeSefazMDFe.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace qv::mdfe::teste {

namespace fs = std::filesystem;
using qv::data::Variant;

// The MDF-e services beside the NF-e ones on the process's one local authority.
struct AutoridadeMDFe {
  AutoridadeMDFe() : mdfe(QV_MDFE_SCHEMAS) { qvenviotest::Sefaz().sefaz->serve(mdfe.tabela()); }
  qvfakes::FakeSefazMDFe mdfe;
  int porta = qvenviotest::Sefaz().porta;
};

inline AutoridadeMDFe& Sefaz() {
  static AutoridadeMDFe a;
  return a;
}

class MDFeEnvioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_mdfe_envio");
    dao_ = con_->dao.get();
    qv::core::TDAOConexao::SetInstancia(dao_);
    empresa_ = qvnettest::NovaEmpresa(730000);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    qv::datamodel::RegistraMapeamento();
    RegistraClassesMDFe();
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    emissor_.Prepara(con_->root, *dao_, empresa_, {{"RNTRC", "1234567"}});
    InstalaAutoridadeMDFe();
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    cfg.MDFe().Setambiente(2);
    cfg.MontaJsonSecao("MDFE");
    cfg.Salva();
    Cadastros();
  }
  void TearDown() override {
    if (dao_) {
      const std::string e = std::to_string(empresa_);
      // The documents went through authorisation: only the owner's road takes them away, their lines
      // with them.
      try {
        qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "DELETE FROM mdfe WHERE mdf_cd_empresa = " + e +
                                                            "; DELETE FROM nfe WHERE nfe_cd_empresa = " + e +
                                                            "; DELETE FROM cte WHERE cte_cd_empresa = " + e);
      } catch (...) {
      }
      for (const std::string& sql :
           {"DELETE FROM veiculo WHERE vei_cd_empresa = " + e,
            "DELETE FROM pessoa_fisica WHERE pfi_cd_pessoa = " + motorista_.AsString(),
            "DELETE FROM pessoa WHERE pes_cd_pessoa = " + motorista_.AsString()}) {
        try {
          Executa(sql);
        } catch (...) {
        }
      }
    }
    emissor_.Desfaz();
    qv::reports::TConsulta::SetFonteAmbiente({});
    sessao_.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  // The authority's MDF-e addresses and the MDF-e package where the installation keeps them.
  void InstalaAutoridadeMDFe() {
    auto& a = Sefaz();
    a.mdfe.esquece();
    const std::string u = "https://127.0.0.1:" + std::to_string(a.porta) + "/mdfe/";
    std::ofstream(con_->root / "Conf" / "MDFeServicos.ini")
        << "[MDFe_SP_H]\nUsar=MDFe_SVRS_H\n[MDFe_SVRS_H]\n"
        << "MDFeStatusServico_3.00=" << u << "MDFeStatusServico\n"
        << "RecepcaoEvento_3.00=" << u << "MDFeRecepcaoEvento\n"
        << "MDFeConsNaoEnc_3.00=" << u << "MDFeConsNaoEnc\n"
        << "MDFeRecepcaoSinc_3.00=" << u << "MDFeRecepcaoSinc\n"
        << "MDFeConsultaProtocolo_3.00=" << u << "MDFeConsulta\n"
        << "MDFeRecepcao_3.00=" << u << "MDFeRecepcao\n"
        << "MDFeRetRecepcao_3.00=" << u << "MDFeRetRecepcao\n"
        << "MDFeDistDFeInt_3.00=" << u << "MDFeDistribuicaoDFe\n"
        << "URL-QRCode=https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode\n";
    const fs::path esquemas = con_->root / "DFe" / "Schemas" / "MDFe";
    fs::remove(esquemas);
    fs::create_directories(esquemas.parent_path());
    fs::create_directory_symlink(QV_MDFE_SCHEMAS, esquemas);
  }

  void Executa(const std::string& sql) {
    if (!qvnettest::EscreveReferencia(sql)) dao_->SQLOpenExecute(sql, true, nullptr, "Teste");
  }
  std::string Valor(const std::string& sql) {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute(sql, ds, "Teste");
    return ds.IsEmpty() ? std::string() : ds.Fields(0).AsString();
  }

  // A traction vehicle of the company's own and a driver of the person register.
  void Cadastros() {
    const auto v = qv::core::TClasseDeCima<qv::app::PapelVeiculo>::Cria();
    for (const auto& [k, x] : std::initializer_list<std::pair<const char*, Variant>>{
             {"PLACA", Variant("ABC1D23")}, {"RENAVAM", Variant("123456789")}, {"TARA", Variant(8000)},
             {"CAPACIDADEKG", Variant(20000)}, {"CAPACIDADEM3", Variant(60)}, {"PROPRIO", Variant("P")},
             {"TIPORODADO", Variant(3)}, {"TIPOCARROCERIA", Variant(2)}, {"CODUF", Variant(35)},
             {"TRACIONADO", Variant(1)}, {"CODEMPRESA", Variant(empresa_)}})
      v->SetCampo(k, x);
    v->Insere();
    veiculo_ = v->GetCampo("CODIGO");
    qv::core::TClasseBase p("TPessoa");
    p.SetCampo("NOME", Variant("JOAO DA ESTRADA"));
    p.SetCampo("CODEMPRESA", Variant(empresa_));
    p.SetCampo("REDE", Variant(empresa_));
    p.SetCampo("TIPOPESSOA", Variant("F"));
    p.Insere();
    motorista_ = p.GetCampo("CODIGO");
    qv::core::TClasseBase pf("TPessoaFisica");
    pf.SetCampo("CODPESSOA", motorista_);
    pf.SetCampo("CPF", Variant("123.456.789-09"));
    pf.Insere();
  }

  // A road manifest from São Paulo to Curitiba of one CT-e, as the window saves it, read back.
  std::unique_ptr<TMDFe> NovoManifesto(int numero) {
    TMDFe m;
    const auto agora = qv::data::DateTime::Agora();
    for (const auto& [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
             {"NUMERO", Variant(numero)}, {"SERIE", Variant(1)}, {"AMBIENTE", Variant(2)},
             {"CODIGONUMERICOMDFE", Variant(30000000 + numero)}, {"DATAHORAEMISSAO", Variant(agora)},
             {"DATAHORASAIDA", Variant(agora)}, {"TIPOEMITENTE", Variant(0)}, {"TIPOTRANSPORTADOR", Variant(0)},
             {"TIPOMODALIDATE", Variant(1)}, {"VERSAOPROC", Variant("Quorvane 1.0")},
             {"CODMUNINI", Variant(3550308)}, {"CODMUNFIM", Variant(4106902)}, {"VALORCARGA", Variant(5000.0)},
             {"QUANTIDADECARGA", Variant(150.0)}, {"UNIDADE", Variant(1)}, {"POSSUEPRODUTOPREDOMINANTE", Variant("S")},
             {"STATUS", Variant("N")}})
      m.SetCampo(k, v);
    m.RodaGenerator();
    using qv::core::teste::GradeDaClasse;
    m.preencheItens("TMDFeVeiculo", *GradeDaClasse("TMDFeVeiculo", {{{"CODVEICULO", veiculo_}, {"PRINCIPAL", "S"}}}));
    m.preencheItens("TMDFeMotorista", *GradeDaClasse("TMDFeMotorista", {{{"CODMOTORISTA", motorista_}}}));
    m.preencheItens("TMDFeProdutoPredominante",
                    *GradeDaClasse("TMDFeProdutoPredominante",
                                   {{{"TIPOCARGA", 5}, {"DESCRICAOPRODUTO", "ELETRONICOS"}, {"INFORMALOTACAO", "N"}}}));
    const std::string chaveCte = "35261211222333000181570010000000111123456780";
    const auto cte = qvtest::ownerSql(*env_, "INSERT INTO cte (cte_cd_empresa, cte_cd_nct, cte_ds_chave) VALUES (" +
                                                 std::to_string(empresa_) + ", " + std::to_string(numero) + ", '" +
                                                 chaveCte + "') RETURNING cte_cd_cte");
    m.preencheItensCTE("TMDFeCTe",
                       *GradeDaClasse("TMDFeCTe", {{{"CODCTE", Variant(std::stoll(cte.front().front()))},
                                                    {"NUMEROCTE", numero},
                                                    {"CHAVECTE", chaveCte},
                                                    {"CONTROLE", 1}}}),
                       {});
    m.Insere();
    return Rele(m);
  }
  std::unique_ptr<TMDFe> Rele(const TMDFe& m) {
    auto r = std::make_unique<TMDFe>();
    EXPECT_TRUE(r->Read(m.GetCampo("CODIGO").AsString()));
    return r;
  }
  std::string Letra(const TMDFe& m) {
    return Valor("SELECT mdf_fl_status FROM mdfe WHERE mdf_cd_mdf = " + m.GetCampo("CODIGO").AsString());
  }
  // What the user was shown, but the fixture certificate's expiry warning each driver gives.
  // The kind of the box whose text holds `trecho` (the last such box).
  std::optional<qv::ui::MessageKind> Tipo(const std::string& trecho) {
    std::optional<qv::ui::MessageKind> tipo;
    for (const auto& b : ui_->boxes())
      if (b.text.toStdString().find(trecho) != std::string::npos) tipo = b.kind;
    return tipo;
  }
  std::string Textos() {
    std::string t;
    for (const auto& b : ui_->boxes())
      if (!b.text.startsWith("Certificado válido até")) t += b.text.toStdString() + "\n";
    return t;
  }
  // An authorised manifest of this number, stored as the send leaves it (the driver's tests define
  // it: the model's tests link no driver).
  std::unique_ptr<TMDFe> Autorizado(int numero);

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  qv::core::TDAOConexao* dao_ = nullptr;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao_;
  qvenviotest::EmissorNFe emissor_;
  qv::ui::ScopedFakeUi ui_;
  std::int64_t empresa_ = 0;
  Variant veiculo_, motorista_;
};

}  // namespace qv::mdfe::teste
