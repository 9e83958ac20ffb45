#pragma once
// TForm_Cadastro_ProdutoXML: "Cadastro Produtos", a supplier's new products registered in one go.
// The caller appends one proposed product per row to cdsDados and shows the window; the user
// corrects the rows one by one or applies one value to every marked row, and "Salvar" checks the
// marked rows (every row when none is marked) against the company's tax regime, reserves their
// missing keys in one block and inserts those products in one batch, or none of them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <QDialog>
#include <QStringList>

#include "platform/data/DataSet.h"

class QComboBox;
class QPushButton;
class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
class TTokenEdit;
}  // namespace qv::core::gui

namespace qv::registers {

class TForm_Cadastro_ProdutoXML : public QDialog {
  Q_OBJECT
 public:
  // The bulk kinds of "Tipo", in the list's order.
  enum Tipo {
    kGrupo, kCfopEntrada, kCstEntrada, kCfopSaida, kCstSaida, kCsosnSaida, kCstPisCofinsSaida,
    kCstPisCofinsEntrada, kTipoProduto, kUnidadeEntrada, kUnidadeSaida, kGerarReferencia, kMarca, kTag
  };

  explicit TForm_Cadastro_ProdutoXML(QWidget* parent = nullptr);
  ~TForm_Cadastro_ProdutoXML() override;

  // The grid layout's file: Conf/Grid/Cadastro_ProdutoXML.ini of the install root.
  static std::string ArquivoLayout();
  void AfterShow();
  void GravaLayout() const;

  void cbTipoPropertiesChange();
  // "Aplicar a todos Selcionados": false when no value was chosen.
  bool cxButton2Click();
  // The rows to save (the marked ones, or all when none is) checked against the regime's rules;
  // the first failing one is shown with the grid on its row.
  bool ValidaDados();
  // "Salvar": true once the rows to save are inserted and the window closed.
  bool btnSalvarClick();
  void btnCancelarClick();
  void MarcaTodas(bool marcado);
  // Space in the grid: toggles the current row's mark, posts it and moves to the next row.
  // Toggles the current row's mark; the space bar moves on to the next row (`avanca`), a click stays.
  void MarcaLinha(bool avanca = true);

  // What a change of `campo` typed in the grid does to the current row (entry CFOP defaults,
  // entry CST marked as changed, PIS/COFINS pairs kept equal).
  void CampoMudou(std::string_view campo);
  // A new reference for the current row, at the current time.
  void GeraReferenciaLinha();
  // The description asked again until it is not blank; cancel keeps the old one.
  void EditaDescricao();
  // The revenue natures of the row's exit CST; the pick, or none.
  void EscolheNaturezaReceita();

  // The row's tags joined with the chosen ones, each name once, in the order first met.
  static std::string MesclaTags(std::string_view tags, std::string_view escolhidas);

  // The company's tax regime (the session's) and the regime of its company row.
  int RegimeTributario = 0;
  int RegimeEmpresa = 0;

  qv::data::DataSet cdsDados;
  qv::data::DataSet cdsAnp, cdsUnidade, cdsCfopSaida, cdsCfopEntrada, cdsCstOrigem, cdsCst, cdsCstPisEntrada,
      cdsCstPisSaida, cdsCstCofinsEntrada, cdsCstCofinsSaida, cdsCsosn, cdsNcm, cdsCest, cdsProdutoTipo,
      cdsNaturezaReceita, cdsGrupo, cdsMarca, cdsTags;

  QComboBox* cbTipo = nullptr;
  QComboBox* cblselecao = nullptr;
  qv::core::gui::TTokenEdit* tedtSelecaotags = nullptr;
  QPushButton* cxButton2 = nullptr;
  QTableView* grProdutosxmlDBTableviewProduto = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  // However the window ends (Cancelar, a save, the title bar), its grid layout is stored.
  void done(int resultado) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void CarregaListas();
  void MontaGrade();
  void AplicaNaLinha(int tipo, const qv::data::Variant& valor);
  void ConfereNaturezaReceita(std::int64_t cstPis);
  // The first failing check of the current row: the message and its kind; empty when it passes.
  std::pair<std::string, int> ValidaLinha();
  bool SoMarcadas() const;
  bool ASalvar(bool soMarcadas) const;
  qv::data::DataSet* ListaDoTipo(int tipo);

  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
  bool layoutRestaurado_ = false;
  QStringList tags_;
};

}  // namespace qv::registers
