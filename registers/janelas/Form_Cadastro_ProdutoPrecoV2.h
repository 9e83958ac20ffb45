#pragma once
// "Cadastro Tabela de Preco": a named list of products with a cash and an instalment price, filled
// one product or a whole group at a time, repriced in bulk by the six adjustment kinds; a save
// sends only the rows added, changed or removed.

#include <cstdint>
#include <memory>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv::core::gui {
class DataSetTableModel;
class TButtonEdit;
}  // namespace qv::core::gui

namespace qv::registers {

class TForm_Cadastro_ProdutoPrecoV2 : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_ProdutoPrecoV2(QWidget* parent = nullptr);
  ~TForm_Cadastro_ProdutoPrecoV2() override;

  bool Pesquisar() override;
  void Novo() override;
  bool DepoisDeDeEditar() override;
  void AlteraItem() override;

  // The product of the individual inclusion by its code (active products only); with
  // `pelaPesquisa` the shared search opens.
  void PesquisaProduto(const QString& codigo, bool pelaPesquisa);
  void IncluirIndividual();
  void IncluirProdutosGrupo();
  void AtualizaModoInclusao();
  void MarcaLinha(bool marcado);
  void MarcaTodos();
  void DesmarcaTodos();
  void AplicarAjuste();
  void ExcluiItensMarcados();
  void ExcluiTodos();

  qv::data::DataSet cdscombogrupo;
  QRadioButton* rbIndividual = nullptr;
  QRadioButton* rbGrupo = nullptr;
  qv::core::gui::TButtonEdit* edtbtnCodProduto = nullptr;
  QLineEdit* edtNomeProduto = nullptr;
  QComboBox* lcbGrupo = nullptr;
  QGroupBox* gbDadosAjuste = nullptr;
  QComboBox* cmbTiposAjustes = nullptr;
  QLineEdit* edtValorTiposAjustes = nullptr;
  QRadioButton* rbAjutasPrecoAvista = nullptr;
  QRadioButton* rbAjutasPrecoAprazo = nullptr;
  QRadioButton* rbAjudaAmbosValores = nullptr;
  int QtdSelecionados = 0;

 private:
  void AcrescentaLinha(std::int64_t produto, const qv::core::Variant& codigoExterno, const std::string& nome,
                       double preco, double custo);
  bool JaInserido(std::int64_t produto);
  void MostraAjuste();
  void MarcaOld(const qv::core::Variant& codigo);

  std::int64_t produtoEscolhido_ = 0;
  double precoEscolhido_ = 0, custoEscolhido_ = 0;
  QWidget* painelIndividual_ = nullptr;
  QWidget* painelGrupo_ = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloItens_;
};

}  // namespace qv::registers
