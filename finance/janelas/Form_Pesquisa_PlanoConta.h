#pragma once
// TForm_Pesquisa_PlanoConta: "Pesquisa Plano de Contas", a tree of the finance chart of accounts
// from which the user picks a third-level entry.

#include "core/gui/DialogoEntrada.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv::finance {

// What the search hands to its caller; code 0 when nothing was chosen.
struct TPesquisaPlanoContas {
  std::int64_t CodigoPlanoConta = 0;
  std::string DsCodigoPlanoConta;
  std::string DescricaoPlanoConta;
};

class TForm_Pesquisa_PlanoConta : public qv::core::gui::TDialogoEntrada {
  Q_OBJECT
  // What a caller that opened the window by name reads after it closes (0 / empty: nothing chosen).
  Q_PROPERTY(qlonglong codigoPlanoConta READ codigoPlanoConta)
  Q_PROPERTY(QString codigoPlano READ codigoPlano)
  Q_PROPERTY(QString descricaoPlanoConta READ descricaoPlanoConta)

 public:
  // For a caller that opened the window by name: clears the result and searches the kind.
  Q_INVOKABLE void PesquisaTipo(const QString& tipo) {
    LimpaResultado();
    Pesquisar(tipo.toStdString());
  }
  qlonglong codigoPlanoConta() const { return vCodigoPlanoConta; }
  QString codigoPlano() const { return QString::fromStdString(vDsCodigoPlanoConta); }
  QString descricaoPlanoConta() const { return QString::fromStdString(vDescricaoPlanoConta); }

  explicit TForm_Pesquisa_PlanoConta(QWidget* parent = nullptr);

  // Creates the window, searches with the kind ("S" outflows, "E" inflows, anything else all),
  // shows it modally and hands the result to `aoSelecioar`, also when the user cancelled.
  // `enunciado`, when given, says above the tree what the entry is chosen for.
  static void ShowForm(const std::string& tipo, const std::function<void(const TPesquisaPlanoContas&)>& aoSelecioar,
                       const std::string& enunciado = {});
  // Loads the company's chart and builds the tree.
  Q_INVOKABLE void Pesquisar(const std::string& pTipoPesquisa);
  // For callers that open the window by name: identifier, dotted code and description of the
  // chosen entry ("0", "", "" when none).
  Q_INVOKABLE QStringList Resultado() const;

  std::int64_t vCodigoPlanoConta = 0;
  std::string vDsCodigoPlanoConta;
  std::string vDescricaoPlanoConta;

  QTreeWidget* Arvore() const { return tv_; }
  // Makes the entry of that dotted code the current one, as a click on its node does.
  bool SelecionaCodigo(const std::string& codigo);

 public slots:
  void btnSelecionarClick();
  void btnCancelarClick();

 protected:
  // Enter moves to the next control, Esc to the previous one.

 private:
  struct Entrada {
    std::int64_t codigo = 0;
    std::string codigoPlano;
    std::string descricao;
    std::int64_t pai = 0;
    std::int64_t nivel = 0;
  };
  void CarregaDados();
  void CarregaNivel(QTreeWidgetItem* pNodePai, const std::string& codigoPai, std::int64_t pNivel);
  QTreeWidgetItem* NovoNo(QTreeWidgetItem* pai, std::size_t entrada);
  void tvChange();
  void LimpaResultado();

  std::vector<Entrada> entradas_;  // in dotted-code order
  int atual_ = -1;
  bool carregando_ = false;
  QTreeWidget* tv_ = nullptr;
  QPushButton* btnSelecionar_ = nullptr;
  QPushButton* btnCancelar_ = nullptr;
};

}  // namespace qv::finance
