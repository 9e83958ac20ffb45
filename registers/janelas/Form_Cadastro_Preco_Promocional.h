#pragma once
// "Preço Promocional": promotions of a product for a period and a daily window, as a price or a
// percentage off; inserted, cloned and deleted, never edited, and refused when they meet a stored
// promotion of the same product.

#include <cstdint>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv::core::gui {
class DbCheckBox;
class DbNumberEdit;
class TButtonEdit;
}  // namespace qv::core::gui

namespace qv::registers {

class TForm_Cadastro_Preco_Promocional : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Preco_Promocional(QWidget* parent = nullptr);
  ~TForm_Cadastro_Preco_Promocional() override;

  void PesquisaPromocoes();
  void NovaPromocao();
  void ClonarPromocao();
  // The validations in their order, then the insertion in one batch; a refusal writes nothing.
  void SalvarPromocao();
  // The data page's product by its code (the search when the code finds nothing or `pelaPesquisa`);
  // an empty code clears the product.
  void PesquisaProduto(const QString& codigo, bool pelaPesquisa);
  // The search filter's product, in the same way.
  void PesquisaProdutoPesquisa(const QString& codigo, bool pelaPesquisa);
  void AtualizaTipoDesconto();

  bool Pesquisar() override;
  void Novo() override;
  void Incluir() override;

  qv::data::DataSet cdsdadospromocionaisproduto;
  QCheckBox* cbFiltrarData = nullptr;
  QDateEdit* edtDataInicioPesquisa = nullptr;
  QDateEdit* edtDataFimPesquisa = nullptr;
  QCheckBox* cbFiltrarProduto = nullptr;
  qv::core::gui::TButtonEdit* edtbtnCodExProdutoPesquisa = nullptr;
  QLineEdit* edtNomeProdutoPesquisa = nullptr;
  qv::core::gui::TButtonEdit* edtbtnCodexProduto = nullptr;
  qv::core::gui::DbCheckBox* cbDescPercentPromocional = nullptr;
  qv::core::gui::DbNumberEdit* edtValorPromocional = nullptr;
  QLineEdit* edtPercDescPromocional = nullptr;
  std::int64_t CodigoProdutoPesquisa = 0;

 private:
  void FiltroPadrao();
  void AbasteceTemporarioValidacaoProdutoPromocional();
  void PoeDados(const char* campo, const qv::core::Variant& valor);

  QLabel* rotuloValor_ = nullptr;
  QLabel* rotuloPercentual_ = nullptr;
};

}  // namespace qv::registers
