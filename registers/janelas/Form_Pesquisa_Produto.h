#pragma once
// The product look-up of every document line: one active product found by code, description,
// reference, barcode or unit, narrowed by tags and group, and handed back to TPesquisa; and the
// variant picker of a product with a grid.

#include <QDialog>

#include <cstdint>
#include <memory>

#include "core/gui/Pesquisa.h"
#include "platform/data/DataSet.h"
#include "core/data/PaginaPesquisa.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace qv::core::forms {
class TBarraPagina;
}

namespace qv::core::gui {
class DataSetTableModel;
class TTokenEdit;
}  // namespace qv::core::gui

namespace qv::reports {
class TConsulta;
}

namespace qv::registers {

class TForm_Pesquisa_Produto : public QDialog, public qv::core::gui::IJanelaPesquisaClasse {
  Q_OBJECT
 public:
  explicit TForm_Pesquisa_Produto(QWidget* parent = nullptr);
  ~TForm_Pesquisa_Produto() override;

  void SetObjetoPesquisaClasse(qv::core::TClasseBase* objeto) override { ObjetoPesquisaClasse = objeto; }
  qv::core::TRespostaForm Resposta() const override { return FResposta; }
  qv::core::TClasseBase* Retorno() const override { return ObjetoRetorno; }

  // Fills cdsPesquisa with the first page of the chosen filter's products (the footer counts them
  // all); a missing value raises the message of its filter.
  void BuscarDados();
  // "Mais produtos": the next page of the last search onto the list.
  void MaisProdutos();
  QString TextoPagina() const;
  // Closes with the current row's product read into the given object; nothing on an empty grid.
  void Confirmar();
  void btnCancelarClick();
  // The group by its code, or through the group look-up (also when the code is not found).
  void PesquisaGrupo(const QString& codigo, bool abreJanela);
  void AbasteceTokensComTags();

  qv::data::DataSet cdsPesquisa;
  qv::data::DataSet cdsTags;
  QComboBox* cmbFiltros = nullptr;
  QLineEdit* edtDescricao = nullptr;
  QCheckBox* cbFiltraTag = nullptr;
  qv::core::gui::TTokenEdit* tedtPesquisaTags = nullptr;
  QCheckBox* cbFiltraGrupo = nullptr;
  QLineEdit* edtbtnCodExGrupo = nullptr;
  QToolButton* btnGrupo = nullptr;
  QLineEdit* edtDescricaoGrupo = nullptr;
  QPushButton* btnPesquisar = nullptr;
  QPushButton* btnConfirmar = nullptr;
  QPushButton* btnCancelar = nullptr;
  QTableView* cxGrid = nullptr;
  std::int64_t CodigoGrupo = 0;  // the remembered group's key

  qv::core::TRespostaForm FResposta = qv::core::rfNenhuma;
  qv::core::TClasseBase* ObjetoPesquisaClasse = nullptr;
  qv::core::TClasseBase* ObjetoRetorno = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void cbFiltraTagClick();
  void cbFiltraGrupoClick();
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
  // The last search, its filters kept for the next pages, and how many products it finds.
  std::unique_ptr<qv::reports::TConsulta> consulta_;
  std::int64_t totalPesquisa_ = 0;
  bool totalParcial_ = false;  // counted only up to totalPesquisa_
  qv::core::PosicaoPagina posicaoPagina_;  // after the last row read
  qv::core::forms::TBarraPagina* barraPagina_ = nullptr;
};

// "Selecione a Grade": the active variants of CODPRODUTO; OK leaves the chosen one current.
class TForm_input_ProdutoGrade : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_input_ProdutoGrade(QWidget* parent = nullptr);
  ~TForm_input_ProdutoGrade() override;

  std::int64_t CODPRODUTO = 0;
  qv::data::DataSet cdsProduto_Grade;
  void Carrega();
  // OK with a current row; nothing on an empty list.
  void Selecionar();
  QTableView* Grade() const { return grid_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QTableView* grid_ = nullptr;
  QPushButton* btnSelecionar_ = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
};

}  // namespace qv::registers
