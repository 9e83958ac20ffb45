#pragma once
// TForm_Cadastro_Comissao: "Cadastro de Comissão", the company's commission tables. A kind-1 table
// holds one cash and one term percentage; a kind-2 table ("Produto Individual") a pair per product,
// typed in the grid or replicated over the listed products (of one group, when filtered).

#include <memory>
#include <vector>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "platform/data/DataSet.h"
#include "sales/Comissao.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
class DbLookupCombo;
class DbNumberEdit;
}  // namespace qv::core::gui

namespace qv::vendas {

class TForm_Cadastro_Comissao : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Comissao(QWidget* parent = nullptr);
  ~TForm_Cadastro_Comissao() override;

  bool Pesquisar() override;
  void Inserindo() override;
  void Editando() override;
  void Incluir() override;
  void Gravar() override;
  void CancelaEdicao() override;

  // The kind chosen: shows the header percentages (1) or the products page (2).
  void AjustaTipoComissao();
  void PesquisaProdutosComissao();
  void Replicar();

  qv::data::DataSet cdsProdutos;
  qv::data::DataSet cdsFuncao, cdsTipo, cdsGrupo;
  QCheckBox* cbFiltraCodigoComissao = nullptr;
  QLineEdit* edtFiltroCodigo = nullptr;
  QCheckBox* cbFiltraDescricao = nullptr;
  QLineEdit* edtFiltroDescricao = nullptr;
  QCheckBox* cbFiltrarGrupo = nullptr;
  QComboBox* cmbGrupo = nullptr;
  QLineEdit* edtReplicaAVista = nullptr;
  QLineEdit* edtReplicaAPrazo = nullptr;
  QPushButton* btnPesquisarProdutos = nullptr;
  QTableView* gridProdutos = nullptr;

 private:
  void MostraPercentuais(bool tipo1);
  double NumeroDe(QLineEdit* e) const;

  QWidget* percentuais_ = nullptr;
  QWidget* paginaProdutos_ = nullptr;
  QTabWidget* abasProdutos_ = nullptr;
  qv::core::gui::DbLookupCombo* cmbFuncao_ = nullptr;
  qv::core::gui::DbLookupCombo* cmbTipo_ = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloProdutos_;
  // The replications since the list was read, repeated by the server when the edited table is saved.
  std::vector<TReplicacaoComissao> replicacoes_;
};

}  // namespace qv::vendas
