// Domain objects written and read through the real gate, the local application server and
// PostgreSQL. Each test maps its classes onto tables of its own, created from the mapping itself.
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/Mapeamento.h"
#include "core/net/Configuracao.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "datamodel/MigracaoMapeamento.h"
#include "platform/data/DataSet.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

using namespace qv::core;
using namespace qv::datamodel;

namespace {

TCampos F(const std::string& classe, const char* prop, const char* col, TFieldType tipo, const std::string& tabela,
          int size = 0, bool req = false, bool key = false) {
  return CriaCampo(classe, prop, prop, col, tipo, tabela, static_cast<std::uint8_t>(size), req, key, teNaoDefinido,
                   "", "", 0, "", "", "", false);
}

class ClasseBaseServidorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_datamodel_db");
    dao_ = con_->dao.get();
    TDAOConexao::SetInstancia(dao_);
    SetNotificador([this](TMensagem, const std::string& m, const std::string& d) { mensagens_.push_back(m + " " + d); });

    // TRede draws keys from its sequence (by rule, from the table name); TPermissao has none and
    // takes the highest key plus one; TPermissaoPorUsuario reads the same table by a non-unique key.
    cab_ = qvnettest::UniqueName("qv_cab");
    itm_ = qvnettest::UniqueName("qv_itm");
    mapa_ = std::make_shared<TMapeamento>(std::vector<TCampos>{
        F("TRede", "CODIGO", "cab_cd", ftInteger, cab_, 0, true, true),
        F("TRede", "CODEMPRESA", "cab_cd_empresa", ftInteger, cab_),
        F("TRede", "DESCRICAO", "cab_ds", ftString, cab_, 30, true),
        F("TRede", "VALOR", "cab_vl", ftCurrency, cab_),
        F("TRede", "EXCLUIDO", "cab_fl_excluido", ftString, cab_, 1),
        F("TRede", "BLOQUEADO", "bloqueado", ftString, cab_, 1),
        F("TPermissao", "CODIGO", "itm_cd", ftInteger, itm_, 0, true, true),
        F("TPermissao", "CODUSUARIO", "itm_cd_cab", ftInteger, itm_, 0, true),
        F("TPermissao", "PERMISSAO", "itm_ds", ftString, itm_, 20, true),
        F("TPermissaoPorUsuario", "CODUSUARIO", "itm_cd_cab", ftInteger, itm_, 0, true, true),
        F("TPermissaoPorUsuario", "PERMISSAO", "itm_ds", ftString, itm_, 20),
    });
    SetMapeamento(mapa_);
    // DDL is the schema owner's: the server's SQL role may not run it.
    std::string ddl;
    for (const auto& s : GeraDDLMapeamento(*mapa_)) ddl += s + ";\n";
    qvtest::ownerSql(*qvtest::serverEnv(), ddl);
  }

  void TearDown() override {
    if (dao_) {
      try {
        qvtest::ownerSql(*qvtest::serverEnv(), "DROP TABLE IF EXISTS " + cab_ + ", " + itm_ +
                                                   "; DROP SEQUENCE IF EXISTS " + cab_ + "_cab_cd_seq, " + itm_ +
                                                   "_itm_cd_seq");
      } catch (...) {
      }
    }
    SetNotificador({});
    TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  std::int64_t Conta(const std::string& condicao) {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute("SELECT count(*) FROM " + itm_ + " WHERE " + condicao, ds, "Teste");
    return ds.Fields(0).AsInteger();
  }

  std::unique_ptr<TClasseBase> NovaRedeComPermissoes(std::initializer_list<const char*> permissoes) {
    auto rede = std::make_unique<TClasseBase>("TRede");
    rede->SetCampo("DESCRICAO", "O'Brien; --");
    rede->SetCampo("VALOR", Currency::FromRaw(1234567));
    for (const char* p : permissoes) {
      auto item = std::make_shared<TClasseBase>("TPermissao");
      item->SetCampo("PERMISSAO", p);
      rede->AddItem(item);
    }
    rede->Insere("CODIGO", "CODUSUARIO");
    return rede;
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  TDAOConexao* dao_ = nullptr;
  std::vector<std::string> mensagens_;
  std::shared_ptr<TMapeamento> mapa_;
  std::string cab_, itm_;
};

TEST_F(ClasseBaseServidorTest, InsertWithItemsInOneBatchThenReadBack) {
  auto rede = NovaRedeComPermissoes({"Inserir", "Alterar", "Excluir"});
  const std::string chave = rede->GetCampo("CODIGO").AsString();
  ASSERT_NE(chave, "0");
  // Three items of one batch got three distinct keys computed by the server.
  EXPECT_EQ(Conta("itm_cd_cab = " + chave), 3);
  qv::data::DataSet ds;
  dao_->SQLOpenExecute("SELECT count(DISTINCT itm_cd) FROM " + itm_, ds, "Teste");
  EXPECT_EQ(ds.Fields(0).AsInteger(), 3);

  TClasseBase lida("TRede");
  ASSERT_TRUE(lida.Read(chave));
  EXPECT_EQ(lida.GetCampo("DESCRICAO").AsString(), "O'Brien; --");
  EXPECT_EQ(lida.GetCampo("VALOR").AsCurrency().Raw(), 1234567);
  EXPECT_EQ(lida.GetCampo("CODEMPRESA"), Variant(1));  // stamped with the logged company

  TClasseBase nada("TRede");
  EXPECT_FALSE(nada.Read("999999"));
}

TEST_F(ClasseBaseServidorTest, ReadRaisesWhenAKeyMatchesTwoRows) {
  auto rede = NovaRedeComPermissoes({"A", "B"});
  TClasseBase porUsuario("TPermissaoPorUsuario");
  EXPECT_THROW(porUsuario.Read(rede->GetCampo("CODIGO").AsString()), AppError);
  TClasseBase um("TPermissaoPorUsuario");
  um.SetFiltro("PERMISSAO", tcIgual, "B");
  EXPECT_TRUE(um.Read());
  EXPECT_EQ(um.GetCampo("PERMISSAO").AsString(), "B");
}

TEST_F(ClasseBaseServidorTest, UpdateOfItemsAloneIsWritten) {
  auto rede = NovaRedeComPermissoes({"A", "B"});
  const std::string chave = rede->GetCampo("CODIGO").AsString();

  TClasseBase lida("TRede");
  ASSERT_TRUE(lida.Read(chave));
  TClasseBase consulta("TPermissao");
  consulta.SetFiltro("CODUSUARIO", tcIgual, lida.GetCampo("CODIGO"));
  TListaObjetos atuais = consulta.BDToList();
  ASSERT_EQ(atuais.size(), 2u);
  for (const auto& i : atuais) lida.AddItemOld(i);
  // Keep A (changed), drop B, add C.
  auto a = std::make_shared<TClasseBase>("TPermissao");
  for (const auto& i : atuais)
    if (i->GetCampo("PERMISSAO").AsString() == "A") {
      a->CarregaLinha({i->GetCampo("CODIGO"), i->GetCampo("CODUSUARIO"), Variant("A2")}, false);
    }
  auto c = std::make_shared<TClasseBase>("TPermissao");
  c->SetCampo("PERMISSAO", "C");
  lida.AddItem(a);
  lida.AddItem(c);
  lida.Atualiza("CODIGO", "CODUSUARIO");

  EXPECT_EQ(Conta("itm_cd_cab = " + chave), 2);
  EXPECT_EQ(Conta("itm_ds = 'A2'"), 1);
  EXPECT_EQ(Conta("itm_ds = 'B'"), 0);
  EXPECT_EQ(Conta("itm_ds = 'C'"), 1);
}

TEST_F(ClasseBaseServidorTest, SoftDeleteHidesTheRowAndDeleteRemovesIt) {
  auto rede = NovaRedeComPermissoes({"A"});
  const std::string chave = rede->GetCampo("CODIGO").AsString();
  TClasseBase lida("TRede");
  ASSERT_TRUE(lida.Read(chave));
  EXPECT_FALSE(lida.Apagar());
  TClasseBase depois("TRede");
  EXPECT_FALSE(depois.Read(chave));  // the fixed EXCLUIDO filter hides it

  TClasseBase item("TPermissao");
  item.SetFiltro("CODUSUARIO", tcIgual, lida.GetCampo("CODIGO"));
  ASSERT_TRUE(item.Read());
  EXPECT_TRUE(item.Apagar());
  EXPECT_EQ(Conta("itm_cd_cab = " + chave), 0);
}

TEST_F(ClasseBaseServidorTest, LockIsRefusedWhileAnotherWorkstationHoldsIt) {
  auto rede = NovaRedeComPermissoes({});
  const std::string chave = rede->GetCampo("CODIGO").AsString();
  TClasseBase primeira("TRede"), segunda("TRede");
  ASSERT_TRUE(primeira.Read(chave));
  ASSERT_TRUE(segunda.Read(chave));
  primeira.SetBloqueado(true);
  EXPECT_THROW(segunda.SetBloqueado(true), AppError);
  primeira.SetBloqueado(false);
  segunda.SetBloqueado(true);
  EXPECT_TRUE(segunda.Bloqueado());
}

}  // namespace

namespace {

// The server migrated the program's mapping at start: mapped tables exist with every mapped
// column, also tables that the hand-written schema had created with only a few of them.
TEST_F(ClasseBaseServidorTest, TheServerCreatedTheProgramsMappedTables) {
  RegistraMapeamento();
  // The NF-e classes read through every joined code text and person column.
  for (const char* classe : {"TUsuario", "TEmpresaConfiguracao", "TPermissao", "TVersaoAuxiliares", "TCnae", "TRede",
                             "TNFe", "TNFeItem", "TNFeItemImportacao", "TNFeItemImportacaoAdicao",
                             "TNFeItemRastreabilidade", "TNFeItemExportacao", "TNFeItemVeiculosNovos", "TNFeDuplicata",
                             "TNFeReferenciada", "TNFeFormaPagamento", "TNFeInutilizada", "TCartaCorrecaoNFe"}) {
    TClasseBase obj(classe);
    obj.SetFiltro("CODIGO", tcIgual, -1);
    EXPECT_FALSE(obj.Read()) << classe;
  }
}

}  // namespace

namespace {

TEST_F(ClasseBaseServidorTest, HostileSearchTextsAreSearchedForNotExecuted) {
  NovaRedeComPermissoes({});
  struct Caso {
    const char* texto;
    int linhas;
  };
  for (const Caso& c : {Caso{"O'Brien; --", 1}, Caso{"o'brien", 0}, Caso{"%", 1}, Caso{"x\\'; DROP TABLE usuario; --", 0},
                        Caso{"x\\u0027; DELETE FROM usuario", 0}, Caso{"a\nb", 0}}) {
    TClasseBase busca("TRede");
    busca.SetFiltro("DESCRICAO", tcLike, c.texto);
    qv::data::DataSet ds;
    EXPECT_TRUE(busca.BDToClientDataset(ds, true)) << c.texto;
    EXPECT_EQ(ds.RecordCount(), c.linhas) << c.texto;
    if (c.linhas == 1) {
      EXPECT_EQ(ds.FieldByName("DESCRICAO").AsString(), "O'Brien; --");
    }
  }
  qv::data::DataSet usuarios;
  dao_->SQLOpenExecute("SELECT count(*) FROM usuario", usuarios, "Teste");
  EXPECT_EQ(usuarios.RecordCount(), 1);
}

}  // namespace
