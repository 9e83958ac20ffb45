/*
 * Puts a window under test on live tables and lets a test compare what it shows with what was
 * stored. SetUp installs the connection, permission check, classes and mapping as process-wide
 * state, then creates the tables from that same mapping. A test adds rows with Insere, opens its
 * window with Abre and reads the tables directly with Conta. TearDown closes the window while the
 * connection still exists, drops the tables and clears the shared state.
 */
#pragma once
// The set-up shared by the register-window tests: a sample class with its detail class, each on a
// table of its own created from the mapping, the real gate to the local server, the scripted UI
// service and a permission check that refuses what a test asks it to.

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/Mapeamento.h"
#include "core/data/RegistroClasses.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Permissao.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "datamodel/MigracaoMapeamento.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FakeUiService.h"
#include "platform/ui/Ribbon.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <set>

namespace qv::core::forms::teste {

constexpr const char* kClasse = "TAmostraCadastro";
constexpr const char* kClasseItem = "TAmostraItem";

class TAmostraCadastro : public TClasseBase {
 public:
  TAmostraCadastro() : TClasseBase(kClasse) {}
};

class TAmostraItem : public TClasseBase {
 public:
  TAmostraItem() : TClasseBase(kClasseItem) {}
};

class PermissaoTeste : public gui::IPermissao {
 public:
  bool VerificaPermissao(std::string_view form, std::string_view acao, bool) override {
    // Noted before it is answered, so a refused request is listed too, as form/action.
    pedidos.push_back(std::string(form) + "/" + std::string(acao));
    return !negadas.contains(std::string(acao));
  }
  // Matched by action alone: "Inserir" here refuses it on every form, and an empty set allows
  // everything.
  std::set<std::string> negadas;
  std::vector<std::string> pedidos;
};

inline TCampos Campo(const std::string& tabela, const char* prop, const char* descricao, const char* col,
                     TFieldType tipo, int size = 0, bool req = false, bool key = false,
                     const char* classe = kClasse) {
  // The size is cut to 8 bits, so it must stay within 0 to 255: 300 would arrive as 44.
  return qv::datamodel::CriaCampo(classe, prop, descricao, col, tipo, tabela, static_cast<std::uint8_t>(size), req,
                                  key, teNaoDefinido, "", "", 0, "", "", "", false);
}

// The sample classes draw their keys from their tables' sequences, so a saved record knows its key.
class MapeamentoAmostra : public IMapeamento {
 public:
  MapeamentoAmostra(std::shared_ptr<qv::datamodel::TMapeamento> base, std::string sequencia, std::string sequenciaItem)
      : base_(std::move(base)), sequencia_(std::move(sequencia)), sequenciaItem_(std::move(sequenciaItem)) {}
  std::vector<TCampos> GetCamposClasse(std::string_view n) const override { return base_->GetCamposClasse(n); }
  TProperty GetGeneratorClasse(std::string_view n) const override {
    // nextval takes a number for good: a save that is rolled back leaves a gap, so tests must not
    // count on consecutive keys.
    if (n == kClasse) return {2, "select nextval('" + sequencia_ + "')"};
    if (n == kClasseItem) return {2, "select nextval('" + sequenciaItem_ + "')"};
    return base_->GetGeneratorClasse(n);
  }
  bool ClasseMapeada(std::string_view n) const override { return base_->ClasseMapeada(n); }

 private:
  std::shared_ptr<qv::datamodel::TMapeamento> base_;
  std::string sequencia_;
  std::string sequenciaItem_;
};

class CadastroTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_forms_db");
    dao_ = con_->dao.get();
    TDAOConexao::SetInstancia(dao_);
    gui::InstalaServicosGui();
    permissao_ = std::make_shared<PermissaoTeste>();
    gui::SetPermissao(permissao_);
    TRegistroClasses::Registra<TAmostraCadastro>(kClasse);
    TRegistroClasses::Registra<TAmostraItem>(kClasseItem);

    tabela_ = qvtest::uniqueName("qv_amo");
    tabelaItem_ = qvtest::uniqueName("qv_ami");
    // NOME is the master's one required field besides the key, so an empty name makes a save fail;
    // BLOQUEADO holds 'S' while a record is being edited.
    mapa_ = std::make_shared<qv::datamodel::TMapeamento>(std::vector<TCampos>{
        Campo(tabela_, "CODIGO", "Código", "amo_cd", ftInteger, 0, true, true),
        Campo(tabela_, "NOME", "Nome", "amo_nm", ftString, 40, true),
        Campo(tabela_, "CIDADE", "Cidade", "amo_cidade", ftString, 30),
        Campo(tabela_, "VALOR", "Valor", "amo_vl", ftCurrency),
        Campo(tabela_, "DATA", "Data", "amo_dt", ftDate),
        Campo(tabela_, "CODEMPRESA", "Empresa", "amo_cd_empresa", ftInteger),
        Campo(tabela_, "BLOQUEADO", "Bloqueado", "bloqueado", ftString, 1),
        Campo(tabelaItem_, "CODIGO", "Código", "ami_cd", ftInteger, 0, true, true, kClasseItem),
        Campo(tabelaItem_, "CODAMOSTRA", "Amostra", "ami_cd_amo", ftInteger, 0, true, false, kClasseItem),
        Campo(tabelaItem_, "DESCRICAO", "Descrição", "ami_ds", ftString, 30, true, false, kClasseItem),
    });
    // Must name the sequences the DDL below creates, and be in place before the first Insere asks
    // for a key.
    SetMapeamento(
        std::make_shared<MapeamentoAmostra>(mapa_, tabela_ + "_amo_cd_seq", tabelaItem_ + "_ami_cd_seq"));
    // DDL is the schema owner's: the server's SQL role may not run it.
    std::string ddl;
    // Each grant carries its own leading semicolon, as the text is appended after the last GRANT,
    // which has none.
    std::string direitos;
    for (const auto& s : qv::datamodel::GeraDDLMapeamento(*mapa_)) {
      ddl += s + ";\n";
      const std::string sequencia = "CREATE SEQUENCE IF NOT EXISTS ";
      // What follows the prefix is taken as the name: "CREATE SEQUENCE IF NOT EXISTS s" adds a
      // grant on s, which the server's role needs to call nextval.
      if (s.rfind(sequencia, 0) == 0) direitos += "; GRANT USAGE ON SEQUENCE " + s.substr(sequencia.size()) + " TO quorvane_sql";
    }
    // A rule only the server knows, to make a save fail at the commit.
    ddl += "ALTER TABLE " + tabela_ + " ADD CONSTRAINT " + tabela_ + "_vl CHECK (amo_vl >= 0);\n";
    // A table of no class, and its key's sequence, are reached by no role but the owner's: the test
    // gives their rights itself.
    ddl += "GRANT ALL ON " + tabela_ + ", " + tabelaItem_ + " TO PUBLIC" + direitos;
    qvtest::ownerSql(*qvtest::serverEnv(), ddl);
  }

  void TearDown() override {
    janela_.reset();
    // Null when SetUp stopped before connecting, and then there is nothing to drop.
    if (dao_) {
      try {
        // One DROP for both tables, so a foreign key between them does not block it; IF EXISTS
        // covers a test that dropped the detail table itself. A failure is swallowed so the resets
        // below still run.
        qvtest::ownerSql(*qvtest::serverEnv(), "DROP TABLE IF EXISTS " + tabela_ + ", " + tabelaItem_ +
                                                   "; DROP SEQUENCE IF EXISTS " + tabela_ + "_amo_cd_seq, " +
                                                   tabelaItem_ + "_ami_cd_seq");
      } catch (...) {
      }
    }
    gui::SetPermissao(nullptr);
    qv::ui::setErrorHandler({});
    SetNotificador({});
    SetMapeamento(nullptr);
    // Cleared before con_ goes, or the global pointer would outlive its object.
    TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  std::int64_t Insere(const char* nome, const char* cidade, double valor, Date data) {
    TAmostraCadastro a;
    a.SetCampo("NOME", nome);
    a.SetCampo("CIDADE", cidade);
    a.SetCampo("VALOR", valor);
    a.SetCampo("DATA", data);
    a.Insere();
    // The key was drawn during the insert; 0 means the record came back without one.
    return a.GetCampo("CODIGO").TryInt64().value_or(0);
  }

  // The condition goes into the SQL as written, so "true" counts the whole table and the caller
  // must double any quote inside a text.
  std::int64_t Conta(const std::string& condicao, bool itens = false) {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute("SELECT count(*) FROM " + (itens ? tabelaItem_ : tabela_) + " WHERE " + condicao, ds,
                         "Teste");
    return ds.Fields(0).AsInteger();
  }

  // A shown window that has run its first search.
  template <class J>
  J& Abre() {
    auto j = std::make_unique<J>();
    // Taken before the move empties j; good until janela_ is replaced or reset.
    J& r = *j;
    janela_ = std::move(j);
    janela_->resize(900, 560);
    janela_->show();
    QApplication::processEvents();
    QApplication::processEvents();
    return r;
  }

  void Seleciona(TForm_heranca_cadastro_Ribbon& j, std::int64_t chave) {
    // A failed ASSERT leaves only this helper: the test is marked failed but goes on with whatever
    // row is current.
    ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(chave)}));
  }

  QString Caixas() {
    QString r;
    for (const auto& b : ui_->boxes()) r += b.text + u'|';
    return r;
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  TDAOConexao* dao_ = nullptr;
  // Shared with the installed check, so a test can change negadas while its window is open.
  std::shared_ptr<PermissaoTeste> permissao_;
  std::shared_ptr<qv::datamodel::TMapeamento> mapa_;
  std::string tabela_;
  std::string tabelaItem_;
  qv::ui::ScopedFakeUi ui_;
  std::unique_ptr<QWidget> janela_;
};

}  // namespace qv::core::forms::teste
