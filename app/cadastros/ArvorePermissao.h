#pragma once
// The permission tree of the user window: modules, their windows and the windows' actions, each
// node granted (1) or refused (2), built from a permission dataset and written back into it.

#include <cstdint>

class QTreeWidget;
class QTreeWidgetItem;

namespace qv::data {
class DataSet;
}

namespace qv::app {

class TArvorePermissao {
 public:
  static constexpr int kConcedida = 1;
  static constexpr int kNegada = 2;

  static int Estado(const QTreeWidgetItem& no);
  static void DefineEstado(QTreeWidgetItem& no, int estado);

  // Clears the tree and builds it from the rows in order: a module node for each new module, a
  // window node for each new window, an action node for every row; then every parent is recomputed
  // from its children (refused when any child is refused), children first.
  static void Monta(QTreeWidget& arvore, qv::data::DataSet& cds);
  // A click on the state image or Space: the node and everything below it switch; only its own
  // parent is recomputed.
  static void Alterna(QTreeWidgetItem& no);
  // Every action node's state into its own row (the row it was built from: window code and action
  // code), with the user's key; module and window nodes carry no row of their own.
  static void Grava(QTreeWidget& arvore, qv::data::DataSet& cds, std::int64_t pUsuario);
  // "Consultar" and "Alterar" of "Usuários" granted, so the last active user of a company can
  // always reach the user window.
  static void GaranteJanelaUsuarios(qv::data::DataSet& cds);
};

}  // namespace qv::app
