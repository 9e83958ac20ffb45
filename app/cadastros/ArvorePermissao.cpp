/*
 * Turns permission rows, one per action, into a three-level tree of check boxes and writes the
 * boxes back to the rows. A node's state lives only in the check state of its first column. Monta
 * must run before Grava, because it stores on each action node the two codes by which Grava finds
 * the row again. GaranteJanelaUsuarios changes rows and not nodes: run after Monta it does not
 * show in the tree, and a later Grava writes the nodes' states over it.
 */
#include "app/cadastros/ArvorePermissao.h"

#include <QTreeWidget>

#include <functional>

#include "platform/data/DataSet.h"

namespace qv::app {

namespace arvore_detail {

// The row a node was built from: window code and action code (0 on module and window nodes).
constexpr int kPapelForm = Qt::UserRole + 1;
constexpr int kPapelRotina = Qt::UserRole + 2;

// The window code is matched against CODFORM and the two action codes against CODROTINA.
constexpr int kJanelaUsuarios = 603;
constexpr int kAcaoConsultar = 1;
constexpr int kAcaoAlterar = 3;

// Only the text "1" grants; anything else, empty text included, reads as refused.
int Grant(const std::string& texto) { return texto == "1" ? TArvorePermissao::kConcedida : TArvorePermissao::kNegada; }

// One refused child is enough: states 1, 1, 2 give 2. A node without children would come out
// granted, so it must not be called on an action node.
void RecalculaPai(QTreeWidgetItem& pai) {
  int estado = TArvorePermissao::kConcedida;
  for (int i = 0; i < pai.childCount(); ++i)
    if (TArvorePermissao::Estado(*pai.child(i)) == TArvorePermissao::kNegada) estado = TArvorePermissao::kNegada;
  TArvorePermissao::DefineEstado(pai, estado);
}

// Every node below the top level, parents before their children.
void EmOrdem(QTreeWidget& arvore, const std::function<void(QTreeWidgetItem&)>& visita) {
  // A std::function, because the lambda has to call itself by name.
  std::function<void(QTreeWidgetItem&)> desce = [&](QTreeWidgetItem& no) {
    for (int i = 0; i < no.childCount(); ++i) {
      visita(*no.child(i));
      desce(*no.child(i));
    }
  };
  for (int i = 0; i < arvore.topLevelItemCount(); ++i) desce(*arvore.topLevelItem(i));
}

}  // namespace arvore_detail

using namespace arvore_detail;

int TArvorePermissao::Estado(const QTreeWidgetItem& no) {
  // A partly checked box also counts as refused.
  return no.data(0, Qt::CheckStateRole).toInt() == Qt::Checked ? kConcedida : kNegada;
}

void TArvorePermissao::DefineEstado(QTreeWidgetItem& no, int estado) {
  no.setData(0, Qt::CheckStateRole, estado == kConcedida ? Qt::Checked : Qt::Unchecked);
}

// Each row is compared only with the one before it, so rows must come grouped by module and then
// by window. A name that returns after another one gets a second node.
void TArvorePermissao::Monta(QTreeWidget& arvore, qv::data::DataSet& cds) {
  arvore.clear();
  QTreeWidgetItem* modulo = nullptr;
  QTreeWidgetItem* janela = nullptr;
  std::string moduloAnterior, janelaAnterior;
  // An empty module name in the first row would equal the empty moduloAnterior and leave modulo
  // null; this flag forces the first node.
  bool primeira = true;
  for (cds.First(); !cds.Eof(); cds.Next()) {
    const std::string nomeModulo = cds.FieldByName("NOME_MODULO").AsString();
    const std::string descricao = cds.FieldByName("DESCRICAOFORM").AsString();
    const int grant = Grant(cds.FieldByName("PERMISSAO").AsString());
    if (primeira || nomeModulo != moduloAnterior) {
      modulo = new QTreeWidgetItem(&arvore, {QString::fromStdString(nomeModulo)});
      DefineEstado(*modulo, grant);
      // Without this, a module whose first window has the same description as the last window of
      // the previous module would add its actions there.
      janela = nullptr;
    } else if (grant == kNegada) {
      DefineEstado(*modulo, kNegada);
    }
    if (!janela || descricao != janelaAnterior) janela = new QTreeWidgetItem(modulo, {QString::fromStdString(descricao)});
    // Provisional: each row overwrites it, so actions refused then granted leave the window
    // granted until the final pass makes it refused.
    DefineEstado(*janela, grant);
    auto* acao = new QTreeWidgetItem(janela, {QString::fromStdString(cds.FieldByName("NOME_ACAO").AsString())});
    DefineEstado(*acao, grant);
    acao->setData(0, kPapelForm, QVariant::fromValue<qlonglong>(cds.FieldByName("CODFORM").AsInteger()));
    acao->setData(0, kPapelRotina, QVariant::fromValue<qlonglong>(cds.FieldByName("CODROTINA").AsInteger()));
    moduloAnterior = nomeModulo;
    janelaAnterior = descricao;
    primeira = false;
  }
  cds.First();
  // Children before their parents, so a module reflects its windows as they finally are.
  std::function<void(QTreeWidgetItem&)> recalcula = [&](QTreeWidgetItem& no) {
    // Action nodes keep the state taken from their row.
    if (no.childCount() == 0) return;
    for (int i = 0; i < no.childCount(); ++i) recalcula(*no.child(i));
    RecalculaPai(no);
  };
  for (int i = 0; i < arvore.topLevelItemCount(); ++i) recalcula(*arvore.topLevelItem(i));
}

void TArvorePermissao::Alterna(QTreeWidgetItem& no) {
  // The new state is fixed before anything changes and applied to the whole branch. A window
  // refused because of one action therefore becomes granted with all its actions.
  const int novo = Estado(no) == kNegada ? kConcedida : kNegada;
  std::function<void(QTreeWidgetItem&)> aplica = [&](QTreeWidgetItem& n) {
    DefineEstado(n, novo);
    for (int i = 0; i < n.childCount(); ++i) aplica(*n.child(i));
  };
  aplica(no);
  // Nodes higher up keep their state. Grava takes its values from action nodes alone, so the
  // stored permissions do not depend on it.
  if (no.parent()) RecalculaPai(*no.parent());
}

void TArvorePermissao::Grava(QTreeWidget& arvore, qv::data::DataSet& cds, std::int64_t pUsuario) {
  EmOrdem(arvore, [&](QTreeWidgetItem& no) {
    // Modules and windows have children and no stored codes, so they are passed over.
    if (no.childCount() > 0 || !no.data(0, kPapelForm).isValid()) return;
    const qlonglong form = no.data(0, kPapelForm).toLongLong(), rotina = no.data(0, kPapelRotina).toLongLong();
    // A node whose row is no longer in the dataset is skipped; no row is added for it.
    if (!cds.Locate("CODFORM;CODROTINA", {qv::data::Variant(std::int64_t{form}), qv::data::Variant(std::int64_t{rotina})}))
      return;
    cds.Edit();
    cds.FieldByName("PERMISSAO").SetAsString(Estado(no) == kConcedida ? "1" : "2");
    // Every row found gets the user's key, even when its permission did not change.
    cds.FieldByName("CODUSUARIO").SetValue(qv::data::Variant(pUsuario));
    cds.Post();
  });
  cds.First();
}

void TArvorePermissao::GaranteJanelaUsuarios(qv::data::DataSet& cds) {
  for (cds.First(); !cds.Eof(); cds.Next()) {
    const auto rotina = cds.FieldByName("CODROTINA").AsInteger();
    if (cds.FieldByName("CODFORM").AsInteger() != kJanelaUsuarios || (rotina != kAcaoConsultar && rotina != kAcaoAlterar))
      continue;
    // Rows already granted are not put into edit.
    if (cds.FieldByName("PERMISSAO").AsString() != "2") continue;
    cds.Edit();
    cds.FieldByName("PERMISSAO").SetAsString("1");
    cds.Post();
  }
  cds.First();
}

}  // namespace qv::app
