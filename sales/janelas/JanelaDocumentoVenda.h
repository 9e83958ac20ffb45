#pragma once
// TJanelaDocumentoVenda: what the sales document windows (order, quotation) share: the items grid
// with its buttons, the panel where one item is entered at a time, the running quantity of each
// product in the document and the panel's steps both take alike. Each document lays its own header
// and decides pricing, stock and saving of an item with its own policy.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "sales/PrecoPedido.h"

class QCheckBox;
class QDateEdit;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
}
namespace qv::ui {
class EsperaAberta;
}
namespace qv::registers {
class TPessoaEndereco;
}

namespace qv::vendas {

// What tells one document's item panel from another's.
struct DescricaoPainelItens {
  const char* titulo = "";      // the items group's caption
  const char* nomeGrupo = "";   // and its object name
  std::vector<std::string> colunas;  // the grid's columns
  const char* rotuloPreco = "";  // the caption beside the unit price
  const char* rotuloValor = "";  // the caption beside the item's value
  const char* nomeEstoque = "";  // the stock editor's object name
  int colunasNome = 4;           // the panel columns the product's name spans
  std::vector<std::string> editaveis;  // the grid's cells a user may type into
};

class TJanelaDocumentoVenda : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TJanelaDocumentoVenda(QWidget* parent = nullptr);
  ~TJanelaDocumentoVenda() override;

  // ---- item panel ----
  virtual void IncluirItem();
  virtual void AlterarItem() = 0;
  virtual void ExcluirItem() = 0;
  virtual void SalvarItem() = 0;
  virtual void CancelaItem();
  virtual void PesquisaProduto() = 0;
  bool AlterandoItem = false;
  double AlterandoItemQuantidadeAntesAlterar = 0;
  bool PainelItemAberto() const;
  // A value typed into a cell of the items grid is in the row; `anterior` is what it held. The
  // document prices the row again, or puts the old value back with the reason.
  virtual void ItemAlteradoNaGrade(int linha, const std::string& campo, const qv::data::Variant& anterior) {}

 protected:
  // The items group at the foot of the data page, its buttons tied to the steps above; answers the
  // panel's layout, where a document places widgets of its own.
  QGridLayout* MontaPainelItens(const DescricaoPainelItens& d);
  virtual void ExibeDadosItem(bool exibe) = 0;

  virtual void LimpaDadosProduto();
  // The stock free for sale beside the line (none known: nothing free), a quantity as the house shows
  // one: "1.234,50", never the machine's "0.00".
  void MostraEstoque(std::optional<double> livre);
  // "…" beside the product's code: the product chosen by name, then taken as its code typed would be.
  void BuscaProduto();
  // The quantity a line takes when its product is chosen: the one the user typed before choosing it,
  // or 1. A line's figures follow what was typed, whichever of the product and the quantity came first.
  double QuantidadeDaLinha() const;
  double QuantidadeNoDocumento(std::int64_t produto) const;
  // The current item row as the pricing sees it, and back (the document's own discount share column).
  virtual ItemPreco ItemAtual() const = 0;
  virtual void GravaItemAtual(const ItemPreco& item) = 0;
  // Shows the free stock of the product at the principal location.
  virtual void Estoque(std::int64_t produto, std::int64_t grade) = 0;
  // That free stock, less what the document holds: from the read that went with the typed code's look-up
  // when it is this product's, without a grade, and not yet used; else read now.
  std::optional<double> EstoqueParaVenda(std::int64_t produto, std::int64_t grade, double quantidadeNoDocumento);
  // Opens the panel on the selected item for a change, its quantity out of the running total.
  ItemPreco AbreItemSelecionado();
  // Looks up the product whose code the panel holds and writes its columns into the row; false when
  // the code was empty (the row starts over) or no single product has it (said to the user). The
  // wait it opens stays open in `espera` for the rest of the caller's work.
  bool ConsultaProdutoDigitado(std::optional<qv::ui::EsperaAberta>& espera);
  // The grade of a product sold by grade, from its dialog: the row takes the grade and its text, the
  // price and cost the grade's. False when no grade was chosen (the look-up ends there).
  bool EscolheGrade(std::int64_t produto, ProdutoConsultado& consultado);
  // The item's refusal, if any: the row keeps what was typed, the editor at fault takes the focus
  // and the user is told.
  bool ItemRecusado(ItemPreco& item, std::int64_t produto);
  // Prices every item again with the document's policy, writes them back and fills the header totals
  // of `t` (its discount the header's); the discount refused, if any. Nothing while an item is open
  // or when there is no document. The items end on the first.
  std::optional<AvisoDesconto> SomaItens(TotaisPedido& t, const PoliticaPreco& politica);
  // The search's issue date filter: created where a document creates its filters, laid on `linha`.
  void CriaFiltroData();
  void PoeFiltroData(QGridLayout* grade, int linha);
  // Writes the totals the two documents share into the header, which goes into edit.
  void GravaTotais(const TotaisPedido& t);
  // A change of recipient is refused while items carry discounts of their own: said to the user, the
  // code typed goes back to the previous one.
  bool DestinatarioBloqueado();
  bool ExisteDescontoItem() const;
  // The recipient's addresses offered for the delivery; the one picked goes to the header and its label.
  void EscolheEnderecoEntrega();
  virtual void EnderecoEntregaEscolhido(const qv::registers::TPessoaEndereco& endereco);

  // The search button at the end of a person's code editor (object name `nome`): while the header is
  // edited it opens the generic look-up over the persons whose role `papel` is "S"; the pick's
  // external code goes into the editor and `depois` runs the document's own look-up of that code.
  void BotaoPesquisaPessoa(QLineEdit* editor, const char* nome, const char* papel, std::function<void()> depois);

  // The quantity editor takes the looked-up product's sale unit: whole numbers from 1, or decimals
  // from 0.01 for a unit sold in fractions; a unit the cached table lacks leaves it as it is.
  void AplicaUnidade(std::int64_t codUnidade);

  // Every item priced again for the header's price table and payment type (the product read again;
  // items whose product is gone keep their price). The totals are the caller's.
  void RecalculaPrecosItens();

  // Asks, deletes the selected item and numbers the rest again; the deleted item's number, or 0 when
  // nothing was deleted. The totals and the position are the caller's.
  int RemoveItemSelecionado();

  qv::data::DataSet cdsProduto;
  // The stock per location read with the typed code's look-up, and its product (0 once used).
  qv::data::DataSet cdsEstoqueDigitado_;
  std::int64_t produtoEstoqueDigitado_ = 0;
  // The units of measure of the auxiliary cache, loaded on the first look-up.
  qv::data::DataSet cdsUnidadeMedida;
  std::map<std::int64_t, double> quantidades_;  // running quantities per product
  double estoqueMostrado_ = 0;

  QCheckBox* chkData_ = nullptr;
  QDateEdit* dtInicio_ = nullptr;
  QDateEdit* dtFim_ = nullptr;
  QLineEdit* edtDestinatario = nullptr;
  QLabel* lblEndereco_ = nullptr;
  QTableView* gridItens_ = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloItens_;
  QGroupBox* gbDadosItem_ = nullptr;
  QLineEdit* edtCodProduto_ = nullptr;
  QLabel* lblNomeProduto_ = nullptr;
  QLineEdit* edtPrecoProduto_ = nullptr;
  QDoubleSpinBox* edtQtdProduto_ = nullptr;
  QLineEdit* edtDescontoItem_ = nullptr;
  QLabel* lblValorItem_ = nullptr;
  QLineEdit* edtEstoque_ = nullptr;
  QPushButton* btnIncluirItem_ = nullptr;
  QPushButton* btnAlterarItem_ = nullptr;
  QPushButton* btnExcluirItem_ = nullptr;
  QPushButton* btnSalvarItem_ = nullptr;
  QPushButton* btnCancelarItem_ = nullptr;
};

}  // namespace qv::vendas
