// A received service note against the local application server: saved with its line and its three
// instalments in one batch, read back with both lists, refused whole when the server refuses one
// title, and deleted with its lines while only its still-open titles are written off.
#include "fiscal/services/entrada/NFSEntrada.h"

#include <memory>
#include <string>

#include "core/base/Erros.h"
#include "core/data/ClasseDeCima.h"
#include "core/data/GatewaySQL.h"
#include "core/data/RegistroClasses.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "fiscal/services/entrada/PapeisEntrada.h"
#include "fiscal/services/entrada/RegrasNFSEntrada.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/http/HttpClient.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

namespace qv::servicos {
namespace {

using qv::core::GatewaySQL;
using qv::data::Currency;
using qv::data::DataSet;
using qv::data::Date;
using qv::data::Variant;

class NFSEntradaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_nfsentrada_db");
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::datamodel::RegistraMapeamento();
    RegistraClassesNFSEntrada();
    // The payables as the program has them: finance's class, registered on finance's floor (above this
    // room's) and installed in this room's role, so the note reaches them only through the role.
    const auto titulo = [] {
      return std::make_unique<qv::core::TClasseBase>("TTituloPagar",
                                                     qv::core::andares::OndeChamada{"finance/pagar/TituloPagar.cpp"});
    };
    qv::core::TRegistroClasses::RegistraComoDe("finance/pagar/TituloPagar.cpp", "TTituloPagar", titulo);
    qv::core::TClasseDeCima<PapelTituloPagar>::Instala(titulo);
    empresa_ = qvnettest::NovaEmpresa(720000);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    e_ = std::to_string(empresa_);
    qvtest::ownerSql(*env_, qvnettest::InsereRede(empresa_));
    fornecedor_ = Dono("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, pes_cd_empresa, "
                       "pes_fl_fornecedor) VALUES ('TRANSPORTADORA', 1, " + e_ + ", " + e_ +
                       ", 'S') RETURNING pes_cd_pessoa");
    qv::core::TClasseBase("TNFSEntradaItem").CriaCamposCDS(linhas_, true);
    linhas_.CreateDataSet();
    qv::core::TClasseBase("TTituloPagar").CriaCamposCDS(titulos_, true);
    titulos_.CreateDataSet();
  }
  void TearDown() override {
    if (GatewaySQL().EmTransacao()) GatewaySQL().RollbackWeb();
    sessao_.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  std::string Dono(const std::string& sql) {
    const auto r = qvtest::ownerSql(*env_, sql);
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
  }
  std::string Valor(const std::string& sql) {
    DataSet ds;
    con_->dao->SQLOpenExecute(sql, ds, "Teste");
    std::string s;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      for (int i = 0; i < ds.FieldCount(); ++i) s += (i ? " " : "") + ds.Fields(i).AsString();
      s += ";";
    }
    return s;
  }

  static void Linha(DataSet& cds, std::initializer_list<std::pair<const char*, Variant>> valores) {
    cds.Append();
    for (const auto& [campo, v] : valores) cds.FieldByName(campo).SetValue(v);
    cds.Post();
  }

  // The CT-e 1234 of series 1 with one freight line and the note's net value in three instalments.
  void Nota(TNFSEntrada& n) {
    for (auto [campo, v] : std::initializer_list<std::pair<const char*, Variant>>{
             {"NUMERO", "1234"}, {"SERIE", "1"}, {"MODELO", 57}, {"DATAEMISSAO", Date(2024, 1, 30)},
             {"DATAENTRADA", Date(2024, 1, 31)}, {"CODFORNECEDOR", std::stoll(fornecedor_)}, {"CODCFOP", 1},
             {"CODEMPRESA", empresa_}, {"CODMUNINI", 3550308}, {"CODMUNFIM", 3304557},
             {"CHAVE", "35240611222333000181570010000012341123456780"}, {"TOTALLIQUIDO", Currency::FromInt(100)}})
      n.SetCampo(campo, v);
    linhas_.EmptyDataSet();
    Linha(linhas_, {{"CODIGO", Variant(0)}, {"CONTROLE", 1}, {"DESCRICAO", "FRETE"}, {"CODCFOP", 1},
                    {"VALORBRUTO", Currency::FromInt(100)}, {"VALORFRETE", Currency::FromInt(10)},
                    {"OUTROSVALORES", Currency::FromInt(5)}, {"DESCONTO", Currency::FromInt(15)},
                    {"VALORTOTAL", Currency::FromInt(100)}, {"CSTPIS", 11}, {"CSTCOFINS", 11}});
    titulos_.EmptyDataSet();
    for (const auto& p : GeraParcelas(Currency::FromInt(100), 3, Date(2024, 1, 31)))
      Linha(titulos_, {{"CODIGO", Variant(0)}, {"CODEMPRESA", empresa_}, {"CODFORNECEDOR", std::stoll(fornecedor_)},
                       {"NUMEROTITULO", "1234"}, {"DESCRICAO", "REFERENTE À NOTA FISCAL DE NÚMERO:1234"},
                       {"PAGO", "N"}, {"STATUS", "A"}, {"TIPODOCUMENTO", 3}, {"VENCIMENTO", p.vencimento},
                       {"DATATITULO", Date(2024, 1, 31)}, {"VALOR", p.valor}, {"PARCELA", p.parcela},
                       {"NUMPARCELAS", 3}});
  }
  // The window's save: the key, the lines, the titles and the note in one batch.
  bool Salva(TNFSEntrada& n) {
    GatewaySQL().AbreTransacaoWeb();
    n.SetCampo("CODIGO", Variant(n.PegaFaixaGenerator(1).front()));
    n.preencheItens("TNFSEntradaItem", linhas_);
    n.preencheContasPagar("TTituloPagar", titulos_);
    n.Insere();
    try {
      return GatewaySQL().ComiteWeb("TNFSEntrada");
    } catch (const std::exception&) {
      if (GatewaySQL().EmTransacao()) GatewaySQL().RollbackWeb();
      return false;
    }
  }
  std::string Titulos(const std::string& nota) {
    return Valor("SELECT tpg_dt_vencimento, tpg_vl_titulo_pagar::numeric(9,2)::text, tpg_cd_parcela, tpg_fl_tipodocumento, "
                 "tpg_cd_origemdocumento, tpg_fl_pago, tpg_fl_status, coalesce(tpg_ds_motivobaixa, '-') FROM "
                 "titulo_pagar WHERE tpg_cd_documentogerador = " + nota + " AND tpg_cd_empresa = " + e_ +
                 " ORDER BY tpg_cd_parcela");
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao_;
  std::int64_t empresa_ = 0;
  std::string e_, fornecedor_;
  DataSet linhas_, titulos_;
};

TEST_F(NFSEntradaTest, SavedWithLinesAndTitlesInOneBatchThenDeletedWritingOffTheOpenTitles) {
  TNFSEntrada n;
  Nota(n);
  // The note's key, which its titles name, then the note, its line and its three titles with their
  // keys: two requests.
  const auto antes = qv::platform::httpTrafego();
  ASSERT_TRUE(Salva(n));
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 2u);
  const std::string k = n.GetCampo("CODIGO").AsString();
  // The municipalities land crossed, and read back as written.
  EXPECT_EQ(Valor("SELECT nse_ds_numero, nse_ds_serie, nse_cd_cmunfim, nse_cd_cmunini FROM nfsentrada WHERE "
                  "nse_cd_nes = " + k),
            "1234 1 3550308 3304557;");
  EXPECT_EQ(Valor("SELECT nsi_cd_controle, nsi_vl_valortotal::numeric(9,2)::text FROM nfsentrada_item WHERE nsi_cd_nse = " +
                  k),
            "1 100.00;");
  EXPECT_EQ(Titulos(k), "31/01/2024 33.33 1 4 2 N A -;29/02/2024 33.33 2 4 2 N A -;31/03/2024 33.34 3 4 2 N A -;");

  TNFSEntrada lida;
  ASSERT_TRUE(lida.Read(k));
  EXPECT_EQ(lida.GetCampo("CODMUNINI").AsInt64(), 3550308);
  EXPECT_EQ(lida.ListNFSEntradaItem.size(), 1u);
  EXPECT_EQ(lida.ListContasPagar.size(), 3u);

  // The first instalment paid elsewhere stays as it is.
  Dono("UPDATE titulo_pagar SET tpg_fl_pago = 'S', tpg_fl_status = 'P' WHERE tpg_cd_documentogerador = " + k +
       " AND tpg_cd_parcela = 1 AND tpg_cd_empresa = " + e_);
  GatewaySQL().AbreTransacaoWeb();
  ASSERT_TRUE(lida.Apagar());
  ASSERT_TRUE(GatewaySQL().ComiteWeb("TNFSEntrada"));
  EXPECT_EQ(Valor("SELECT count(*) FROM nfsentrada WHERE nse_cd_nes = " + k) +
                Valor("SELECT count(*) FROM nfsentrada_item WHERE nsi_cd_nse = " + k),
            "0;0;");
  EXPECT_EQ(Titulos(k), "31/01/2024 33.33 1 4 2 S P -;"
                        "29/02/2024 33.33 2 4 2 S B EXCLUSÃO ENTRADA DE NOTAS - NFSE;"
                        "31/03/2024 33.34 3 4 2 S B EXCLUSÃO ENTRADA DE NOTAS - NFSE;");
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_pagar WHERE tpg_cd_documentogerador = " + k +
                  " AND tpg_fl_status = 'B' AND tpg_vl_pago = 0 AND tpg_dt_pagamento = current_date"),
            "2;");
}

TEST_F(NFSEntradaTest, ARefusedTitleSavesNothing) {
  TNFSEntrada primeira;
  Nota(primeira);
  ASSERT_TRUE(Salva(primeira));
  const std::string usado = Valor("SELECT min(tpg_cd_titulo_pagar) FROM titulo_pagar WHERE tpg_cd_documentogerador = " +
                                  primeira.GetCampo("CODIGO").AsString());
  // The server refuses the second note's last title (its key is taken): the note and its line go too.
  TNFSEntrada segunda;
  Nota(segunda);
  titulos_.Last();
  titulos_.Edit();
  titulos_.FieldByName("CODIGO").SetValue(Variant(std::stoll(usado.substr(0, usado.size() - 1))));
  titulos_.Post();
  EXPECT_FALSE(Salva(segunda));
  const std::string k = segunda.GetCampo("CODIGO").AsString();
  EXPECT_EQ(Valor("SELECT count(*) FROM nfsentrada WHERE nse_cd_nes = " + k) +
                Valor("SELECT count(*) FROM nfsentrada_item WHERE nsi_cd_nse = " + k) +
                Valor("SELECT count(*) FROM titulo_pagar WHERE tpg_cd_documentogerador = " + k),
            "0;0;0;");

  // A title that does not validate stops the fill before anything is sent.
  TNFSEntrada terceira;
  Nota(terceira);
  titulos_.First();
  titulos_.Edit();
  titulos_.FieldByName("NUMEROTITULO").SetValue(Variant(""));
  titulos_.Post();
  EXPECT_THROW(
      {
        try {
          terceira.preencheContasPagar("TTituloPagar", titulos_);
        } catch (const qv::core::AppError& e) {
          EXPECT_NE(std::string(e.what()).find("Erro no preenchimento da NFS-e"), std::string::npos) << e.what();
          throw;
        }
      },
      qv::core::AppError);
}

}  // namespace
}  // namespace qv::servicos
