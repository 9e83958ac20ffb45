#pragma once
// TForm_Cadastro_PlanoConta: "Cadastro de Planos de Conta", the receipt and payment branches of the
// company's financial chart as a tree, where accounts are added at the second and third level,
// edited, and leaf accounts deleted.

#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "platform/data/DataSet.h"

class QLabel;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv::core {
class TClasseBase;
}
namespace qv::core::gui {
class DbCheckBox;
class DbLookupCombo;
}

namespace qv::finance {

// The code proposed for a new child at `nivel` below `pai`, from the company's codes.
std::string GeraProximoCodigoPlano(const std::vector<std::string>& codigos, int nivel, const std::string& pai);

class TForm_Cadastro_PlanoConta : public QWidget {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_PlanoConta(QWidget* parent = nullptr);
  ~TForm_Cadastro_PlanoConta() override;

  void Pesquisar();
  void Novo();
  void Editar();
  void Gravar();
  void Excluir();
  void CancelaEdicao();
  // Selects the node whose code is `codigo` ("" for the top node).
  bool SelecionaCodigo(const std::string& codigo);
  // The accounting-chart account of the credit (or debit) side: the one whose code the user typed, or
  // the one chosen in the look-up window when none was typed or none has that code.
  void PesquisaPlanoContabil(bool credito, bool pelaJanela);

  QTreeWidget* Arvore() const { return tv_; }
  QToolButton* BotaoInserir() const { return btInserir_; }
  QToolButton* BotaoAlterar() const { return btAlterar_; }
  QToolButton* BotaoExcluir() const { return btExcluir_; }
  bool EmEdicao() const;
  QString Status() const;
  qv::data::DataSet cdsEdit;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void MontaArvore();
  void MontaFilhos(QTreeWidgetItem* no, const std::string& codigo, int nivel);
  void tvChange();
  void HabilitaBotoes(bool temFilhos);
  void AjustaEditores();
  void ModoEdicao(bool edicao);
  void GrupoDreMudou();
  std::string CodigoSelecionado() const;
  int NivelSelecionado() const;

  qv::data::DataSet cdsLista_;
  qv::data::DataSet cdsGrupoDre_;
  qv::data::DataSet cdsGrupoResultado_;
  std::unique_ptr<qv::core::TClasseBase> ObjetoEdit;
  bool Incluindo = false;
  std::string codigoReseleciona_;
  bool montando_ = false;
  bool mostrada_ = false;
  QTreeWidget* tv_ = nullptr;
  QStackedWidget* paginas_ = nullptr;
  QWidget* painel_ = nullptr;
  QWidget* grupoArvore_ = nullptr;
  QWidget* grupoEdicao_ = nullptr;
  QToolButton* btInserir_ = nullptr;
  QToolButton* btAlterar_ = nullptr;
  QToolButton* btExcluir_ = nullptr;
  QLabel* status_ = nullptr;
  qv::core::gui::DbLookupCombo* lcbGrupoDre_ = nullptr;
  qv::core::gui::DbLookupCombo* lcbGrupoResultado_ = nullptr;
  QWidget* linhaDre_ = nullptr;
  QWidget* linhaResultado_ = nullptr;
  qv::core::gui::DbCheckBox* chkApuraDre_ = nullptr;
  qv::core::gui::DbCheckBox* chkDespesa_ = nullptr;
  QWidget* grpContabil_ = nullptr;
};

}  // namespace qv::finance
