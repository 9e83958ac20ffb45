#pragma once
// A company ready to send CT-e against the local authority (HTTPS on loopback with the client
// certificate, the 4.00 package and the signature checked there), the local application server
// and PostgreSQL: its certificate, CT-e section in homologation, row, and a road CT-e of one NF-e
// saved and read back whole.
#include "fiscal/cte/envio/CteOSUtils.h"
#include "fiscal/cte/envio/CteUtils.h"

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/integracao/Dominio.h"
#include "core/net/Authorization.h"
#include "core/net/Configuracao.h"
#include "engines/cte/CTe.h"  // before the component, whose names it brings in
#include "engines/cte/Conhecimentos.h"
#include "engines/cte/MotorCTe.h"
#include "fiscal/cte/registro/Cte.h"
#include "fiscal/cte/modelo/CTeEmMontagem.h"
#include "fiscal/cte/registro/CteOS.h"
#include "fiscal/cte/envio/tests/InstalacaoCTe.h"
#include "fiscal/seguros/tests/SeguroAtmDaEmpresa.h"
#include "standins/FakeSeguros.h"
#include "standins/Fakes.h"
#include "fiscal/nfe/envio/tests/EmissorNFeTeste.h"
#include "standins/FakeSefazCTe.h"

#include "core/data/tests/GradeTeste.h"
#include "core/net/Email.h"
#include "core/net/tests/ContaEmailLocal.h"
#include "engines/core/DFeUtil.h"
#include "platform/text/Arquivo.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/ui/FakeUiService.h"
#include "reports/Consulta.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace qv::cte::teste {

namespace fs = std::filesystem;
using qv::data::Variant;

// The CT-e services of one local authority for the whole test program.
struct AutoridadeCte {
  AutoridadeCte() : pasta(ssltest::PastaTemp() + "/autoridade-cte-driver"), cte(QV_CTE_SCHEMAS) {
    fs::create_directories(pasta);
    const auto servidor = ssltest::ServidorLoopback(7451);
    ssltest::GravarArquivo(pasta + "/cert.pem", servidor.certPem);
    ssltest::GravarArquivo(pasta + "/chave.pem", servidor.chavePem);
    ssltest::GravarArquivo(pasta + "/clientes.pem", ssltest::Padrao().certPem);
    sefaz = std::make_unique<qvfakes::FakeSefaz>(pasta + "/cert.pem", pasta + "/chave.pem", pasta + "/clientes.pem",
                                                 pasta + "/nfe");
    cte.instala(*sefaz);
    porta = sefaz->start();
  }
  std::string pasta;
  qvfakes::AutoridadeCTe cte;
  std::unique_ptr<qvfakes::FakeSefaz> sefaz;
  int porta = 0;
};

inline AutoridadeCte& Sefaz() {
  static AutoridadeCte a;
  return a;
}

class CteEnvioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_cte_envio");
    dao_ = con_->dao.get();
    qv::core::TDAOConexao::SetInstancia(dao_);
    empresa_ = qvnettest::NovaEmpresa(710000);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    qv::datamodel::RegistraMapeamento();
    RegistraClassesCte();
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    emissor_.Prepara(con_->root, *dao_, empresa_, {{"RNTRC", "1234567"}, {"TAF", "123456789012"}});
    InstalaAutoridadeCte();
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    cfg.CTe().Setambiente(2);
    cfg.CTeOS().Setambiente(2);
    cfg.MontaJsonSecao("CTE");
    cfg.MontaJsonSecao("CTEOS");
    cfg.Salva();
  }
  void TearDown() override {
    emissor_.Desfaz();
    qv::reports::TConsulta::SetFonteAmbiente({});
    sessao_.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  // The authority's CT-e addresses and the CT-e package where the installation keeps them.
  void InstalaAutoridadeCte() {
    auto& a = Sefaz();
    a.cte.esquece();
    TDFeHttpCurl::SetArquivoCA(a.pasta + "/cert.pem");
    InstalaServicosCTe(con_->root, a.porta, QV_CTE_SCHEMAS);
  }

  void Executa(const std::string& sql) {
    if (!qvnettest::EscreveReferencia(sql)) dao_->SQLOpenExecute(sql, true, nullptr, "Teste");
  }
  std::string Valor(const std::string& sql) {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute(sql, ds, "Teste");
    return ds.IsEmpty() ? std::string() : ds.Fields(0).AsString();
  }

  // A company of the person register, a contributor, with its main address.
  Variant Pessoa(const char* nome, const char* cnpj, int municipio, const char* uf) {
    return PessoaContribuinte(empresa_, nome, cnpj, municipio, uf);
  }

  // A road CT-e from São Paulo to Curitiba of one NF-e, saved and read back whole.
  std::unique_ptr<TCte> NovoCte(int numero) {
    TCte c;
    // A CFOP row of this company's own, above the shipped table's keys.
    const std::string cfop = std::to_string(empresa_);
    Executa("INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao) VALUES (" + cfop +
            ", '6.353', 'PRESTACAO DE SERVICO DE TRANSPORTE') ON CONFLICT DO NOTHING");
    const std::string cst = Valor("SELECT cst_cd_cst FROM auxiliares.cst WHERE cst_ds_cst = '00' LIMIT 1");
    EXPECT_FALSE(cst.empty()) << "CST 00 in the shipped table";
    for (const auto& [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
             {"NUMERO", Variant(numero)}, {"SERIE", Variant(1)}, {"AMBIENTE", Variant(2)},
             {"CODIGONUMERICOCTE", Variant(10000000 + numero)},
             {"DATAHORAEMISAO", Variant(AgoraNaEmpresa())}, {"VERSAOPROC", Variant("Quorvane 1.0")},
             {"MODAL", Variant(1)}, {"TIPOCTE", Variant(0)}, {"TIPOSERVICO", Variant(0)},
             {"TOMADORSERVICO", Variant(0)}, {"TIPODATAPERIODO", Variant(0)}, {"TIPOHORA", Variant(0)},
             {"CODCSTORIGEM", Variant(0)}, {"FORMAPAGAMENTO", Variant(0)}, {"CODMUNINI", Variant(3550308)},
             {"CODMUNFIM", Variant(4106902)}, {"CODCFOP", Variant(std::stoll(cfop.empty() ? "0" : cfop))},
             {"CST", Variant(std::stoll(cst.empty() ? "0" : cst))}, {"VALORFRETE", Variant(1234.56)},
             {"VALORTOTAL", Variant(1234.56)}, {"VALORRECEBER", Variant(1234.56)}, {"BCICMS", Variant(1234.56)},
             {"ALIQUOTAICMS", Variant(12.0)}, {"VALORICMS", Variant(148.15)}, {"VALORCARGA", Variant(5000.0)},
             {"VALORAVERBACAO", Variant(5000.0)}, {"PRODUTOPREDOMINANTE", Variant("ELETRONICOS")},
             {"CODREMETENTE", remetente_}, {"CODDESTINATARIO", destinatario_}, {"STATUS", Variant("N")}})
      c.SetCampo(k, v);
    c.RodaGenerator();
    c.preencheItens("TCTeNFe", *qv::core::teste::GradeDaClasse(
                                   "TCTeNFe", {{{"CHAVENFE", Variant("35240411222333000181550010000000011123456789")}}}));
    c.preencheItens("TCTeQuantidadeCarga",
                    *qv::core::teste::GradeDaClasse("TCTeQuantidadeCarga", {{{"QUANTIDADE", Variant(150.5)},
                                                                             {"UNIDADE", Variant(1)},
                                                                             {"TIPOMEDIDA", Variant("PESO BRUTO")}}}));
    c.Insere();
    return Rele(c);
  }
  // A correction letter of one field of the CT-e, not registered; its key.
  std::string NovaCarta(const TCte& cte) {
    TCTeCartaDeCorrecao carta;
    carta.SetCampo("CODCTE", cte.GetCampo("CODIGO"));
    carta.SetCampo("SEQUENCIA", Variant(1));
    carta.SetCampo("DATAHORA", Variant(AgoraNaEmpresa()));
    carta.SetCampo("STATUS", Variant(0));
    auto item = qv::core::TRegistroClasses::CriaOuGenerica("TInformacoesCorrecao");
    item->SetCampo("GRUPO", Variant("compl"));
    item->SetCampo("CAMPO", Variant("xObs"));
    item->SetCampo("VALOR", Variant("ENTREGAR NA DOCA 3"));
    carta.AddItem(std::move(item));
    carta.Insere("CODIGO", "CODCARTACORRECAO");
    return carta.GetCampo("CODIGO").AsString();
  }
  // A passenger CT-e OS from São Paulo to Curitiba for the sender company as taker, saved and read
  // back whole.
  std::unique_ptr<TCTeOS> NovoCteOS(int numero) {
    const std::string cfop = std::to_string(empresa_ + 1);
    Executa("INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao) VALUES (" + cfop +
            ", '6.357', 'PRESTACAO DE SERVICO DE TRANSPORTE DE PASSAGEIROS') ON CONFLICT DO NOTHING");
    const std::string cst = Valor("SELECT cst_cd_cst FROM auxiliares.cst WHERE cst_ds_cst = '00' LIMIT 1");
    TCTeOS c;
    for (const auto& [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
             {"NUMERO", Variant(numero)}, {"SERIE", Variant("1")}, {"AMBIENTE", Variant(2)}, {"MODELO", Variant(67)},
             {"CODIGONUMERICOCTE", Variant(20000000 + numero)},
             {"DATAHORAEMISAO", Variant(AgoraNaEmpresa())},
             {"DATAHORAVIAGEM", Variant(AgoraNaEmpresa())}, {"TIPOFRETAMENTO", Variant(1)},
             {"TIPOCTE", Variant(0)}, {"TIPOSERVICO", Variant(0)}, {"CODCSTORIGEM", Variant(0)},
             {"CODMUNINI", Variant(3550308)}, {"CODMUNFIM", Variant(4106902)}, {"CODTOMADOR", remetente_},
             {"CODCFOP", Variant(std::stoll(cfop))}, {"CST", Variant(std::stoll(cst.empty() ? "0" : cst))},
             {"VALORFRETE", Variant(3000.0)}, {"VALORTOTAL", Variant(3000.0)}, {"VALORRECEBER", Variant(3000.0)},
             {"BCICMS", Variant(3000.0)}, {"ALIQUOTAICMS", Variant(12.0)}, {"VALORICMS", Variant(360.0)},
             {"RESPONSAVELSEGURO", Variant(0)}, {"SEGURADORA", Variant("SEGURADORA SA")},
             {"NUMAPOLICE", Variant("123456")}, {"SERVICO", Variant("TRANSPORTE DE PASSAGEIROS")},
             {"QUANTIDADE", Variant(40.0)}, {"STATUS", Variant("N")}})
      c.SetCampo(k, v);
    c.Insere();
    auto r = std::make_unique<TCTeOS>();
    EXPECT_TRUE(r->Read(c.GetCampo("CODIGO").AsString()));
    return r;
  }
  std::unique_ptr<TCte> Rele(const TCte& c) {
    auto r = std::make_unique<TCte>();
    EXPECT_TRUE(r->Read(c.GetCampo("CODIGO").AsString()));
    return r;
  }
  std::string Textos() {
    std::string t;
    for (const auto& b : ui_->boxes()) t += b.text.toStdString() + "\n";
    return t;
  }
  static int Recepcoes() {
    int n = 0;
    for (const auto& p : Sefaz().cte.pedidos()) n += p.servico == "CTeRecepcaoSincV4";
    return n;
  }
  // The company's integrated insurance through ATM at `seguros`; the network settings it replaced.
  qv::core::ConfiguracaoRede SeguroAtm(qvfakes::FakeSeguros& seguros) { return qvsegurostest::SeguroAtm(empresa_, seguros); }
  // The program's web API at the local `api`, logged in, and the company's accountant using the
  // accounting integration when `contador`; the network settings it replaced.
  qv::core::ConfiguracaoRede WebApiLocal(qvfakes::FakeWebApi& api, bool contador = true) {
    const auto antes = qv::core::ConfiguracaoRedeAtual();
    auto rede = antes;
    rede.webApiUrl = "http://127.0.0.1:" + std::to_string(api.start());
    qv::core::SetConfiguracaoRede(rede);
    qv::core::GetAuthorization().CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
    if (contador) UsaDominio();
    return antes;
  }
  void UsaDominio() {
    qv::core::TClasseBase c("TContador");
    qvnettest::ContadorComDominio(c, empresa_);
  }
  // The company's mail account on the local SMTP sink at `porta`.
  static void ContaEmailLocal(int porta, const char* remetente) { qvnettest::ContaEmailLocal(porta, remetente); }
  void Pessoas() {
    remetente_ = Pessoa("REMETENTE", "04.252.011/0001-10", 3550308, "SP");
    destinatario_ = Pessoa("DESTINATARIO", "11.444.777/0001-61", 4106902, "PR");
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  qv::core::TDAOConexao* dao_ = nullptr;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao_;
  qvenviotest::EmissorNFe emissor_;
  qv::ui::ScopedFakeUi ui_;
  std::int64_t empresa_ = 0;
  Variant remetente_, destinatario_;
};

}  // namespace qv::cte::teste
