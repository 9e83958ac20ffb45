#pragma once
// TForm_Movimento_ControleUsoConsumo: "Controle de Uso e Consumo", goods of the company's own use taken by
// an employee. A line's product must have use-and-consumption stock; the lines of one product and location
// never take more than the location holds plus what the document took there when it was opened.

#include <cstdint>
#include <filesystem>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace qv::estoque {

class TForm_Movimento_ControleUsoConsumo : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Movimento_ControleUsoConsumo(QWidget* parent = nullptr);
  ~TForm_Movimento_ControleUsoConsumo() override;

  bool Pesquisar() override;
  void Inserindo() override;
  void Editando() override;
  void Incluir() override;
  void Gravar() override;
  void CancelaEdicao() override;
  // "&Alterar" and "&Excluir" over an empty list say what they lack.
  bool AntesDeEditar() override;
  bool Excluir() override;

  // "I&ncluir Item", the product look-up by code, the item panel's "Salvar" and "E&xcluir Item".
  void IncluirItem();
  // The product by its code, or (`porBotao`) from the look-up over the active use-and-consumption ones.
  void PesquisaProduto(const QString& codigo, bool porBotao = false);
  void SalvarItem();
  void ExcluirItem();
  // "Retirado Por": the employee by the typed code, or from the look-up window (its button, or a code
  // no employee has); an empty code clears the employee.
  void PesquisaFuncionario(const QString& codigo, bool porBotao = false);
  // The search's employee: by the typed code, or from the look-up window when none is typed or found.
  void PesquisaFuncionarioFiltro(const QString& codigo);
  // The filter defaults every showing and hiding of the filter panel applies.
  void LimpaFiltros();
  // "Imprimir": the listed document's printout as a PDF under the install root's Arquivos folder; its path.
  std::filesystem::path ImprimirControle();

  qv::data::DataSet cdsEstoqueProduto;
  // The units of measure (the install's auxiliary table): whether a unit takes fractions.
  qv::data::DataSet cdsUnidadeMedida;

 private:
  void PreparaGravacao();
  void MostraEstoqueLocal();
  void AplicaUnidade(std::int64_t unidade);
  // The item panel open over a new line, or closed: while it is open the header and the lines wait.
  void MostraPainelItem(bool aberto);

  void ExibeAbaPesquisa(bool pExibe) override;
  void MarcaNumero(bool ligado);
  // The constructor's steps: the search filter, and the data tab's header and items.
  void MontaFiltros();
  void MontaDadosControle(QVBoxLayout& pagina);
  void MontaItens(QVBoxLayout& pagina);

  std::int64_t produto_ = 0;
  QCheckBox* chkNumero_ = nullptr;
  QCheckBox* chkRetirado_ = nullptr;
  QCheckBox* chkDescricao_ = nullptr;
  QCheckBox* chkData_ = nullptr;
  QLineEdit* filtroNumero_ = nullptr;
  QLineEdit* filtroCodRetirado_ = nullptr;
  QLineEdit* filtroNomeRetirado_ = nullptr;
  QWidget* filtroBuscaRetirado_ = nullptr;
  std::int64_t filtroRetirado_ = 0;
  bool painelPosto_ = false;
  QLineEdit* filtroDescricao_ = nullptr;
  QDateEdit* filtroInicio_ = nullptr;
  QDateEdit* filtroFim_ = nullptr;
  QDateEdit* dedtInclusao_ = nullptr;
  QTabWidget* paginas_ = nullptr;
  QWidget* dadosGerais_ = nullptr;
  QWidget* cabecalho_ = nullptr;
  QWidget* grade_ = nullptr;
  QWidget* btnIncluirItem_ = nullptr;
  QLineEdit* edtDescricao_ = nullptr;
  QLineEdit* edtCodRetirado_ = nullptr;
  QLineEdit* edtNomeRetirado_ = nullptr;
  QPlainTextEdit* memObservacao_ = nullptr;
  QWidget* painelItem_ = nullptr;
  QLineEdit* edtCodProduto_ = nullptr;
  QLineEdit* edtNomeProduto_ = nullptr;
  QComboBox* cmbLocal_ = nullptr;
  QLineEdit* edtEstoque_ = nullptr;
  QDoubleSpinBox* edtQuantidade_ = nullptr;
};

}  // namespace qv::estoque
