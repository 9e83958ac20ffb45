#pragma once
// The frame the stock movement windows share: a ribbon strip of actions, a search page and a data
// page switched by the window (their tabs hidden), grids over datasets, the product look-up by code
// or bar code with the product search window as fall-back, and Enter/Escape moving between fields.

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTableView;
class QTabWidget;
class QToolButton;
class QCheckBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;

namespace qv::data {
class DataSet;
}
namespace qv::core {
class TClasseBase;
}
namespace qv::core::gui {
class DataSetTableModel;
}
namespace qv::ui {
class RibbonGroup;
}

namespace qv::estoque {

class JanelaMovimento : public QWidget {
  Q_OBJECT
 public:
  JanelaMovimento(const QString& nome, const QString& titulo, QWidget* parent = nullptr);
  ~JanelaMovimento() override;

  QWidget* PaginaPesquisa() const { return pesquisa_; }
  QWidget* PaginaDados() const { return dados_; }
  bool NaPaginaDados() const;
  void MostraPesquisa();
  void MostraDados();

  // A button of the "Ações" group, run inside the error guard.
  QToolButton* Botao(const QString& nome, const QString& legenda, std::function<void()> acao);
  // A plain button of a page (same guard).
  static QToolButton* BotaoSimples(QWidget* pai, const QString& nome, const QString& legenda,
                                   std::function<void()> acao);
  // A read-only grid over the dataset's fields (empty: every visible field).
  QTableView* Grade(QWidget* pai, const QString& nome, qv::data::DataSet& cds, std::vector<std::string> campos = {});

  // The product of this external code (or bar code); the search window when none has it or the
  // code is empty and `janelaSeVazio`; nullptr when nothing was chosen.
  static std::unique_ptr<qv::core::TClasseBase> BuscaProduto(const QString& codigo, bool codigoBarras,
                                                             bool janelaSeVazio = false);
  // A filter group of a period: the check box that turns it on and the dates, read only while it
  // is off.
  struct Periodo {
    QGroupBox* grupo = nullptr;
    QCheckBox* marca = nullptr;
    QDateEdit* inicio = nullptr;
    QDateEdit* fim = nullptr;
  };
  static Periodo FiltroPeriodo(QWidget* pai, const QString& titulo, const QString& marca);
  // A caption in (linha, coluna) of the grid and its field beside it.
  static void Rotulo(QGridLayout* grade, int linha, int coluna, const QString& rotulo, QWidget* campo);
  // A question answered Yes.
  static bool Pergunta(const QString& texto);
  // A warning box.
  static void Aviso(const QString& texto);
  // "Deseja realmente cancelar a operação?"
  static bool ConfirmaCancelamento();

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* e) override;
  // Closing over a movement being typed asks first; "Não" keeps the window and what was typed.
  void closeEvent(QCloseEvent* e) override;

  // The search run once the window is first painted (not while it opened in edit mode).
  void PesquisaAoMostrar(std::function<void()> pesquisa) { pesquisaInicial_ = std::move(pesquisa); }
  // Space on the grid marks or unmarks its current row.
  void MarcaComEspaco(QTableView* grade, std::function<void()> alterna);

  // Browse mode shows the search page and the `navegacao` buttons; edit mode the data page and the
  // `edicao` buttons. The item panel: its fields and buttons while an item is entered, else the list
  // buttons and the item grid.
  void DefineModos(std::vector<QWidget*> navegacao, std::vector<QWidget*> edicao);
  void DefinePainelItem(QWidget* campos, QWidget* botoesItem, QWidget* botoesLista, QWidget* grade);
  void ModoEdicao(bool editando);
  void PainelItem(bool aberto);
  bool Editando() const { return editando_; }

 private:
  std::vector<QWidget*> navegacao_;
  std::vector<QWidget*> edicao_;
  QWidget* painelCampos_ = nullptr;
  QWidget* painelBotoesItem_ = nullptr;
  QWidget* painelBotoesLista_ = nullptr;
  QWidget* painelGrade_ = nullptr;
  bool editando_ = false;
  bool mostrada_ = false;
  std::function<void()> pesquisaInicial_;
  QTableView* gradeMarcavel_ = nullptr;
  std::function<void()> alternaMarca_;
  qv::ui::RibbonGroup* acoes_ = nullptr;
  QTabWidget* abas_ = nullptr;
  QWidget* pesquisa_ = nullptr;
  QWidget* dados_ = nullptr;
  std::vector<std::unique_ptr<qv::core::gui::DataSetTableModel>> modelos_;
};

}  // namespace qv::estoque
