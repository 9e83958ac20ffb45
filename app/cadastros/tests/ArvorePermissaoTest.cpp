// The permission tree of the user window: building, switching and writing back, on a small
// catalogue.
#include "app/cadastros/ArvorePermissao.h"

#include <QApplication>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>

#include "app/permissao/Permissao.h"
#include "platform/data/DataSet.h"

using qv::app::TArvorePermissao;
using qv::app::TPermissao;

namespace {

// One permission row of the test catalogue. The grant is the PERMISSAO text: "1" is granted and
// "2" is refused.
struct Linha {
  const char* modulo;
  int form;
  const char* janela;
  int acao;
  const char* nomeAcao;
  const char* grant;
};

// Creates the dataset's columns, then adds each row through CarregaForm and overwrites its
// PERMISSAO with the wanted grant. The Edit relies on the cursor standing on the row just added. A
// failed ASSERT leaves this function but not the calling test.
void Carrega(qv::data::DataSet& ds, std::initializer_list<Linha> linhas) {
  TPermissao::CriaCamposPermissao(ds, 200);
  for (const auto& l : linhas) {
    ASSERT_TRUE(TPermissao::CarregaForm(0, l.modulo, std::to_string(l.form), l.janela, "Form", std::to_string(l.acao),
                                        l.nomeAcao, ds));
    ds.Edit();
    ds.FieldByName("PERMISSAO").SetAsString(l.grant);
    ds.Post();
  }
}

// "Módulo/Janela/Ação" -> node.
QTreeWidgetItem* No(QTreeWidget& t, const QString& caminho) {
  // Goes down one level for each part of the path, starting at the top-level items while atual is
  // null. Texts are compared whole, so "Alterar" passes over "Alterar Estoque"; a part without a
  // match ends the search with nullptr.
  const QStringList partes = caminho.split('/');
  QTreeWidgetItem* atual = nullptr;
  for (const QString& p : partes) {
    QTreeWidgetItem* achado = nullptr;
    const int n = atual ? atual->childCount() : t.topLevelItemCount();
    for (int i = 0; i < n && !achado; ++i) {
      auto* c = atual ? atual->child(i) : t.topLevelItem(i);
      if (c->text(0) == p) achado = c;
    }
    if (!achado) return nullptr;
    atual = achado;
  }
  return atual;
}

// A single action starts refused, "Inserir" of "Usuários". "Alterar Estoque" stands before
// "Alterar" on purpose: a search by the beginning of the name would stop at the wrong row.
const std::initializer_list<Linha> kCatalogo = {
    {"Cadastro", 1, "Pessoas", 1, "Consultar", "1"},   {"Cadastro", 1, "Pessoas", 2, "Inserir", "1"},
    {"Cadastro", 2, "Produtos", 1, "Consultar", "1"},  {"Cadastro", 2, "Produtos", 3, "Alterar Estoque", "1"},
    {"Cadastro", 2, "Produtos", 4, "Alterar", "1"},    {"Utilitários", 603, "Usuários", 1, "Consultar", "1"},
    {"Utilitários", 603, "Usuários", 2, "Inserir", "2"}, {"Utilitários", 603, "Usuários", 3, "Alterar", "1"},
};

}  // namespace

// Building and switching treat the module differently. While building, a refused window makes its
// module refused. Switching an action recomputes the window but leaves the module: "Cadastro"
// stays 1 after "Pessoas" turns 2, and "Utilitários" stays 2 after its one window turns 1.
// Switching a module goes down through everything below it.
TEST(ArvorePermissao, BuildsSwitchesAndRecomputesAsTheCasesSay) {
  struct Caso {
    const char* nome;
    const char* alterna;  // node switched after building; nullptr: none
    std::map<QString, int> esperado;
  } casos[] = {
      {"after building a window with a refused action is refused, and so its module", nullptr,
       {{"Cadastro", 1}, {"Cadastro/Pessoas", 1}, {"Utilitários", 2}, {"Utilitários/Usuários", 2},
        {"Utilitários/Usuários/Inserir", 2}, {"Utilitários/Usuários/Alterar", 1}}},
      {"one action of a fully granted window: the action and the window refused, the module as it was",
       "Cadastro/Pessoas/Inserir",
       {{"Cadastro/Pessoas/Inserir", 2}, {"Cadastro/Pessoas", 2}, {"Cadastro/Pessoas/Consultar", 1}, {"Cadastro", 1}}},
      {"a module switches every window and action below it", "Utilitários",
       {{"Utilitários", 1}, {"Utilitários/Usuários", 1}, {"Utilitários/Usuários/Inserir", 1},
        {"Utilitários/Usuários/Consultar", 1}}},
      {"a window's last refused action granted grants the window", "Utilitários/Usuários/Inserir",
       {{"Utilitários/Usuários", 1}, {"Utilitários/Usuários/Inserir", 1}, {"Utilitários", 2}}},
  };
  for (const auto& c : casos) {
    // The dataset and the tree are made anew for each case, so one switch doesn't carry over into
    // the next.
    qv::data::DataSet ds;
    Carrega(ds, kCatalogo);
    QTreeWidget t;
    TArvorePermissao::Monta(t, ds);
    if (c.alterna) TArvorePermissao::Alterna(*No(t, QString::fromUtf8(c.alterna)));
    for (const auto& [caminho, estado] : c.esperado) {
      auto* no = No(t, caminho);
      ASSERT_NE(no, nullptr) << c.nome << ": " << caminho.toStdString();
      EXPECT_EQ(TArvorePermissao::Estado(*no), estado) << c.nome << ": " << caminho.toStdString();
    }
  }
}

TEST(ArvorePermissao, WritesEachActionIntoItsOwnRowWithTheUsersKey) {
  qv::data::DataSet ds;
  Carrega(ds, kCatalogo);
  QTreeWidget t;
  TArvorePermissao::Monta(t, ds);
  // "Alterar" after "Alterar Estoque": each node keeps its own row, not the first whose name begins alike.
  TArvorePermissao::Alterna(*No(t, "Cadastro/Produtos/Alterar"));
  TArvorePermissao::Alterna(*No(t, "Utilitários/Usuários/Inserir"));
  // Grava copies the tree's states back to the rows and puts 42 into CODUSUARIO of each. The two
  // switches above turn {2, 4} from "1" to "2" and {603, 2} from "2" to "1"; {2, 3} and {1, 1}
  // keep their "1".
  TArvorePermissao::Grava(t, ds, 42);
  std::map<std::pair<std::int64_t, std::int64_t>, std::string> grants;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    grants[{ds.FieldByName("CODFORM").AsInteger(), ds.FieldByName("CODROTINA").AsInteger()}] =
        ds.FieldByName("PERMISSAO").AsString();
    EXPECT_EQ(ds.FieldByName("CODUSUARIO").AsInteger(), 42);
  }
  EXPECT_EQ((grants[{2, 4}]), "2");
  EXPECT_EQ((grants[{2, 3}]), "1");
  EXPECT_EQ((grants[{603, 2}]), "1");
  EXPECT_EQ((grants[{1, 1}]), "1");
}

TEST(ArvorePermissao, TheLastUserKeepsConsultarAndAlterarOfUsuarios) {
  qv::data::DataSet ds;
  Carrega(ds, {{"Utilitários", 603, "Usuários", 1, "Consultar", "2"}, {"Utilitários", 603, "Usuários", 2, "Inserir", "2"},
               {"Utilitários", 603, "Usuários", 3, "Alterar", "2"}, {"Cadastro", 1, "Pessoas", 1, "Consultar", "2"}});
  // All four rows start refused. Actions 1 and 3 of window 603 come back granted, while its
  // "Inserir" stays refused, and so does action 1 of window 1, which shares the number but not the
  // window.
  TArvorePermissao::GaranteJanelaUsuarios(ds);
  std::vector<std::string> r;
  for (ds.First(); !ds.Eof(); ds.Next()) r.push_back(ds.FieldByName("PERMISSAO").AsString());
  EXPECT_EQ(r, (std::vector<std::string>{"1", "2", "1", "2"}));
}
