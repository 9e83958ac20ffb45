#pragma once
// TForm_Cadastro_Bem_OrdemServico: "Cadastro de Bem", the customers' equipment and vehicles that
// service orders are opened for: search by code, description or plate with optional filters, a
// page per asset kind, clone for another owner and the owner look-up.

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QStackedWidget;

namespace qv::vendas {

class TForm_Cadastro_Bem_OrdemServico : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Bem_OrdemServico(QWidget* parent = nullptr);
  ~TForm_Cadastro_Bem_OrdemServico() override;

  bool Pesquisar() override;
  void CarregaPesquisa(qv::core::TClasseBase& objeto) override;
  void Inserindo() override;
  bool DepoisDeDeEditar() override;

  // Empties the other kind's fields and shows the page of the asset's kind (only while editing).
  void AlteraTabTipoBem();
  void btnClonarClick();
  void cmbFiltrosPropertiesEditValueChanged();
  // The typed owner code (Enter); an empty code changes nothing.
  void PesquisaCliente(const QString& codigo);

  qv::data::DataSet cdsTipoCombustivel;
  qv::data::DataSet cdsTiposBem;

 private:
  QComboBox* cmbFiltros_ = nullptr;
  QLineEdit* edtFiltro_ = nullptr;
  QCheckBox* cbKm_ = nullptr;
  QCheckBox* cbCombustivel_ = nullptr;
  QCheckBox* cbCor_ = nullptr;
  QCheckBox* cbCliente_ = nullptr;
  QLineEdit* edtKm_ = nullptr;
  QComboBox* cmbCombustivel_ = nullptr;
  QLineEdit* edtCor_ = nullptr;
  QLineEdit* edtCliente_ = nullptr;
  QWidget* btnCliente_ = nullptr;
  QLineEdit* edtCodCliente_ = nullptr;
  QStackedWidget* paginasTipo_ = nullptr;
};

}  // namespace qv::vendas
