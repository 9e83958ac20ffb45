#pragma once
// TForm_Movimento_Perda_Produto ("Cadastro de perda por produto"): searches, enters, changes and
// deletes product losses, creates a loss of every product with free stock in one step, and hands
// the marked losses to the NF-e window as an NF-e of loss. TForm_Movimento_Perda_Produto_selecao
// asks the date, reason and code range of that step.

#include <QDialog>

#include "platform/data/DataSet.h"
#include "stock/movimentos/janelas/JanelaMovimento.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace qv::estoque {

class TForm_Movimento_Perda_Produto_selecao : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Movimento_Perda_Produto_selecao(QWidget* parent = nullptr);
  QDateTimeEdit* data = nullptr;
  QLineEdit* motivo = nullptr;
  QRadioButton* total = nullptr;
  QRadioButton* intervalo = nullptr;
  QSpinBox* inicio = nullptr;
  QSpinBox* fim = nullptr;
};

class TForm_Movimento_Perda_Produto : public JanelaMovimento {
  Q_OBJECT
 public:
  explicit TForm_Movimento_Perda_Produto(QWidget* parent = nullptr);
  ~TForm_Movimento_Perda_Produto() override;

  qv::data::DataSet cdsPesquisa;
  qv::data::DataSet cdsDados;
  int vTotalFiltrados = 0;
  int vTotalSelecionados = 0;
  bool Alterando = false;
  bool Incluindo = false;

  void PesquisaPerda();
  void BT_INSERIRClick();
  void BT_EDITARClick();
  void BT_EXCLUIRClick();
  void Adicionar();
  // The product of the code typed (the search window when none has it).
  void InformaProduto(const QString& codigo);
  void SetItem(double quantidade, double custo, const QString& motivo);
  bool btnSalvarProdutoPerdaClick();
  void btnSalvarClick();
  void Cancelar();
  // Space on the search grid.
  void AlternaMarca();
  void MarcarTodos();
  void DesmarcarTodos();
  void GerarPerdaTodosProdutos(std::int64_t inicio, std::int64_t fim, const QDate& data, const QString& motivo);
  void GerarNFe();
  QString ContadorTotal() const;
  QString ContadorSelecionados() const;

 private:
  void AtualizaContadores();
  std::vector<std::int64_t> Marcados() const;

  std::int64_t codigoEditado_ = 0;
  bool incluindoItem_ = false;
  std::int64_t produto_ = 0;

  QToolButton* btnInserir_ = nullptr;
  QToolButton* btnAlterar_ = nullptr;
  QToolButton* btnExcluir_ = nullptr;
  QToolButton* btnPesquisar_ = nullptr;
  QToolButton* btnOpcoes_ = nullptr;
  QToolButton* btnSalvar_ = nullptr;
  QToolButton* btnCancelar_ = nullptr;
  QLabel* lblTotal_ = nullptr;
  QLabel* lblSelecionados_ = nullptr;
  QGroupBox* filtros_ = nullptr;
  QComboBox* gerouNFe_ = nullptr;
  QCheckBox* cbData_ = nullptr;
  QDateEdit* inicio_ = nullptr;
  QDateEdit* fim_ = nullptr;
  QCheckBox* cbNome_ = nullptr;
  QLineEdit* nome_ = nullptr;
  QTableView* gradePesquisa_ = nullptr;
  QGroupBox* grupoDados_ = nullptr;
  QLineEdit* codigo_ = nullptr;
  QLineEdit* nomeProduto_ = nullptr;
  QDoubleSpinBox* quantidade_ = nullptr;
  QDateEdit* dataPerda_ = nullptr;
  QLineEdit* motivo_ = nullptr;
  QDoubleSpinBox* custo_ = nullptr;
  QWidget* botoesItem_ = nullptr;
  QWidget* botoesLista_ = nullptr;
  QToolButton* btnAdicionar_ = nullptr;
  QToolButton* btnExcluirItem_ = nullptr;
  QTableView* gradeDados_ = nullptr;
};

}  // namespace qv::estoque
