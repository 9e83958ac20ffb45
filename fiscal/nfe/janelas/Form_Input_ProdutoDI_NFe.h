#pragma once
// TForm_Input_ProdutoDI_NFe: "Produto DI". The goods of an import declaration file, each to be
// linked to a product (or registered in one go through the bulk product window), valued in reais
// at the declaration's dollar rate: weight, freight, insurance and surcharge shares, CIF, import
// tax, the unit value of the note and the expenses. The caller fills both datasets (or hands the
// read file to PreencheDoArquivo), shows it modally and, on OK, builds the NF-e items from cdsItens.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/data/DataSet.h"

class QTableView;
class QLineEdit;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::nfe {

struct ArquivoDI;

class TForm_Input_ProdutoDI_NFe : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_Input_ProdutoDI_NFe(QWidget* parent = nullptr);
  ~TForm_Input_ProdutoDI_NFe() override;

  qv::data::DataSet cdsDados;
  qv::data::DataSet cdsItens;

  // The header row and one good per `mercadoria` from the file, then both calculations.
  // `exportador` fills CODIGOEXPORTADOR and CODIGOFABRICANTE.
  void PreencheDoArquivo(const ArquivoDI& di, const std::string& exportador);
  void CalculaValores();
  void CalculaValoresItens();
  // "Recalcula": both calculations.
  void Recalcula();
  // Links the current good to an active product: chosen in the product search (`pesquisa`), or
  // read by key (`porCodigo`) or by external code. False (the good unchanged) when none is found.
  bool VinculaProduto(const std::string& valor, bool pesquisa, bool porCodigo);
  // "Cadastra Produtos ": the unlinked goods proposed as new products in the bulk product window;
  // the ones saved there are linked back by sequence.
  void CadastraProdutos();
  QTableView* Grade() const { return grade_; }
  QLineEdit* EdDollar() const { return edDollar_; }

  // The bulk product window is opened by name; tests replace how it is shown (true: saved).
  static void SetExibeCadastroProdutos(std::function<bool(QDialog&)> f);

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  void Monta();
  QTableView* grade_ = nullptr;
  QLineEdit* edDollar_ = nullptr;
  // Set while a link is written, so only the user's typing in "Código" starts a look-up.
  bool vinculando_ = false;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
};

}  // namespace qv::nfe
