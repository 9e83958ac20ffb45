#pragma once
// A company ready to send NF-e against the local state authority: the local application server and
// PostgreSQL, a certificate in the store, the company's configuration, its row, a cloud-storage fake
// and the authority on loopback with TLS and a client certificate. Records are saved, read back
// whole; tests that do not register the recipient and the products hand their texts in.

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/PadroesConfiguracao.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeVariant.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "engines/core/ssl/DFeWinCrypt.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "fiscal/nfe/envio/NFeUtils.h"
#include "fiscal/nfe/envio/tests/EmissorNFeTeste.h"
#include "fiscal/nfe/registro/IbsCbsNota.h"
#include "fiscal/nfe/registro/NFe.h"
#include "fiscal/nfe/registro/tests/NFeFixture.h"
#include "platform/data/DataSet.h"
#include "platform/ui/FakeUiService.h"
#include "reports/Consulta.h"
#include "standins/FakeSefaz.h"
#include "standins/Fakes.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

namespace qvenviotest {

namespace fs = std::filesystem;
using qv::data::Variant;
using qv::nfe::TNFe;
using namespace qvnfetest;

class NFeEnvioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_nfe_envio");
    dao_ = con_->dao.get();
    qv::core::TDAOConexao::SetInstancia(dao_);
    empresa_ = qvnettest::NovaEmpresa(700000);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    qv::datamodel::RegistraMapeamento();
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    emissor_.Prepara(con_->root, *dao_, empresa_);

    qv::nfe::TNFeUtils::SetComplementador([](const TNFe& n, qv::nfe::TComplementosNFe& c) { Complementa(n, c); });
  }

  void TearDown() override {
    qv::nfe::TNFeUtils::SetComplementador({});
    CnpjInvalido().clear();
    emissor_.Desfaz();
    qv::reports::TConsulta::SetFonteAmbiente({});
    sessao_.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  // The certificate in the store and in the company's configuration.
  void InstalaCertificado(const ssltest::Certificado& c) { qvenviotest::InstalaCertificado(con_->root, empresa_, c); }

  // Texts of the recipient and the products, as their registers will join them.
  // Records whose recipient's CNPJ is wrong (a business rule of the document).
  static std::set<std::string>& CnpjInvalido() {
    static std::set<std::string> s;
    return s;
  }
  static void Complementa(const TNFe& n, qv::nfe::TComplementosNFe& c) {
    const std::pair<const char*, const char*> dest[] = {
        {"CNPJDESTINATARIO", "11.444.777/0001-61"}, {"IEJURIDICADESTINATARIO", "110042490114"},
        {"NOMERAZAOSOCIAL", "CLIENTE TESTE SA"},    {"ENDERECODESTINATARIO", "RUA A"},
        {"NUMEROENDDESTINATARIO", "10"},            {"BAIRRODESTINATARIO", "CENTRO"},
        {"CODCIDADEDESTINATARIO", "3550308"},       {"CIDADEDESTINATARIO", "SAO PAULO"},
        {"UFDESTINATARIO", "SP"},                   {"CEPDESTINATARIO", "01001-000"},
        {"CODPAISDESTINATARIO", "1058"},            {"PAISDESTINATARIO", "BRASIL"}};
    for (const auto& [k, v] : dest) c.Define(n, k, Variant(v));
    if (CnpjInvalido().count(n.GetCampo("CODIGO").AsString()))
      c.Define(n, "CNPJDESTINATARIO", Variant("11.444.777/0001-62"));
    for (const auto& i : n.ListItem) {
      c.Define(*i, "CODIGOEXTERNOPRODUTO", Variant("100" + i->GetCampo("CONTROLEITEM").AsString()));
      c.Define(*i, "NOMEPRODUTO", Variant("PRODUTO DE TESTE " + i->GetCampo("CONTROLEITEM").AsString()));
      c.Define(*i, "NCMPRODUTO", Variant("61091000"));
    }
  }

  // A sale within the state of `itens` items of 2 x 50.00 (ICMS 18 %), summed, paid in cash, with the
  // IBS/CBS of its day; saved and read back whole.
  std::unique_ptr<TNFe> NovaNota(int itens = 1, int numero = 0) {
    TNFe n;
    Cabecalho(n);
    if (numero) n.SetCampo("NUMERONFE", Variant(numero));
    n.SetCampo("CODEMPRESA", Variant(empresa_));
    n.SetCampo("NATUREZAOPERACAO", Variant("VENDA"));
    n.SetCampo("INDFINAL", Variant(0));
    n.SetCampo("MODALIDADEFRETE", Variant(9));
    n.SetCampo("VERSAOPROC", Variant("Quorvane 1.0"));
    // Stamped as the program stamps a note: on the clock of the company's state (São Paulo).
    const qv::data::DateTime agora = dfe::Data(dfeAuxiliar::AgoraNaUF("SP")).AsDateTime();
    n.SetCampo("HORAEMISSAO", Variant(agora.GetTime().ToString()));
    const qv::data::DateTime hoje(agora.GetDate(), qv::data::Time());
    n.SetCampo("DATAHORAEMISSAO", Variant(hoje));
    n.SetCampo("DATAHORASAIDAENTRADA", Variant(hoje));
    Itens(n, itens);
    for (auto& i : n.ListItem) i->SetCampo("INDICADORTOTAL", Variant(1));
    for (const char* t : {"TOTALBCICMS", "TOTALPRODUTOS", "TOTALNOTA"}) n.SetCampo(t, Reais(10000 * itens));
    n.SetCampo("TOTALICMS", Reais(1800 * itens));
    auto pg = Linha("TNFeFormaPagamento");
    pg->SetCampo("TIPOPAGAMENTO", Variant("01"));
    pg->SetCampo("VALOR", Reais(10000 * itens));
    n.ListFormaPagamentoNFe.push_back(pg);
    // The reform's taxes of the note's day, as the program gives a note it builds.
    qv::nfe::CalculaIbsCbsDaNota(n);
    n.Insere();
    auto lida = std::make_unique<TNFe>();
    EXPECT_TRUE(lida->Read(n.GetCampo("CODIGO").AsString()));
    return lida;
  }

  std::unique_ptr<TNFe> Rele(const TNFe& n) {
    auto r = std::make_unique<TNFe>();
    EXPECT_TRUE(r->Read(n.GetCampo("CODIGO").AsString()));
    return r;
  }

  // A company of the person register with its registration and, unless `endereco` is false, its main
  // address in Sao Paulo.
  Variant PessoaDoCadastro(const char* nome = "CLIENTE DO CADASTRO", const char* cnpj = "11.444.777/0001-61",
                           bool endereco = true) {
    qv::core::TClasseBase pessoa("TPessoa");
    pessoa.SetCampo("NOME", Variant(nome));
    pessoa.SetCampo("CODEMPRESA", Variant(empresa_));
    pessoa.SetCampo("REDE", Variant(empresa_));
    pessoa.SetCampo("TIPOPESSOA", Variant("J"));
    pessoa.Insere();
    const auto codigo = pessoa.GetCampo("CODIGO");
    qv::core::TClasseBase pj("TPessoaJuridica");
    pj.SetCampo("CODPESSOA", codigo);
    pj.SetCampo("CNPJ", Variant(cnpj));
    pj.SetCampo("INSCRICAOESTADUAL", Variant("110042490114"));
    pj.SetCampo("RAZAOSOCIAL", Variant(std::string(nome) + " SA"));
    pj.Insere();
    if (!endereco) return codigo;
    qv::core::TClasseBase end("TPessoaEndereco");
    for (auto [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
             {"CODPESSOA", codigo}, {"DESCRICAO", Variant("PRINCIPAL")}, {"LOGRADOURO", Variant("RUA DO CADASTRO")},
             {"NUMERO", Variant(77)}, {"BAIRRO", Variant("CENTRO")}, {"CEP", Variant("01001-000")},
             {"CODMUNICIPIO", Variant(3550308)}, {"UF", Variant("SP")}})
      end.SetCampo(k, v);
    end.Insere();
    return codigo;
  }

  // A product of the register with its NCM (and ex-TIPI), CEST, barcode and external code.
  Variant ProdutoDoCadastro() {
    const int ncm = NcmDosTestes(*dao_);
    // A row of its own, out of the others' way; reference data, the owner's to write.
    qvtest::ownerSql(*qvtest::serverEnv(), "INSERT INTO auxiliares.cest (ces_cd_cest, ces_ds_cest, ces_ds_ncm) VALUES (" +
                                               std::to_string(empresa_) + ", '2806300', '6109') ON CONFLICT DO NOTHING");
    // A group of its own: group 1 is whichever test made the run's first one, and goes with it.
    qv::core::TClasseBase grupo("TGrupo");
    grupo.SetCampo("DESCRICAO", Variant("VESTUARIO"));
    grupo.SetCampo("CODEMPRESA", Variant(empresa_));
    grupo.SetCampo("REDE", Variant(empresa_));
    grupo.Insere();
    qv::core::TClasseBase p("TProduto");
    for (auto [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
             {"CODIGOEXTERNO", Variant(4321)}, {"DESCRICAO", Variant("CAMISETA DE ALGODAO")},
             {"CODIGOBARRAS", Variant("7891234567895")}, {"PRECO", Variant(50.0)}, {"CUSTO", Variant(20.0)},
             {"ATIVO", Variant("S")}, {"DATACADASTRO", Variant(qv::data::Date::Hoje())},
             {"CODUNIDADEENTRADA", Variant(1)}, {"CODUNIDADESAIDA", Variant(1)}, {"CODGRUPO", grupo.GetCampo("CODIGO")},
             {"FATOR", Variant(1.0)}, {"CODCFOPENTRADA", Variant(1)}, {"CODCFOPSAIDA", Variant(243)},
             {"CODORIGEMCSTENTRADA", Variant(1)}, {"CODORIGEMCSTSAIDA", Variant(1)}, {"CODCSTENTRADA", Variant(1)},
             {"ALIQUOTAICMS", Variant(18.0)}, {"CODNCM", Variant(ncm)}, {"CODCEST", Variant(empresa_)},
             {"REDE", Variant(empresa_)}, {"CODEMPRESA", Variant(empresa_)}, {"FATORMULTDIV", Variant("M")},
             {"PERCENTUALREDBC", Variant(0.0)}, {"TIPO", Variant(0)}, {"GERAPRODUCAOAUTOMATICA", Variant("N")}})
      p.SetCampo(k, v);
    p.Insere();
    return p.GetCampo("CODIGO");
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  qv::core::TDAOConexao* dao_ = nullptr;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao_;
  EmissorNFe emissor_;
  qv::ui::ScopedFakeUi ui_;
  int empresa_ = 0;
};

}  // namespace qvenviotest
