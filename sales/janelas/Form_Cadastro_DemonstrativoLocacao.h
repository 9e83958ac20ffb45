#pragma once
// TForm_Cadastro_DemonstrativoLocacao: "Demonstrativo de Locação", the company's rental statements:
// searched, typed, filled from a picking page of consignments (one by number or all of a period,
// each with its amounts by payment form), saved in one batch, deleted and printed.

#include <memory>

#include <QWidget>

#include "platform/data/DataSet.h"
#include "platform/report/Report.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QWidget;

namespace qv::core::gui {
class DataSetTableModel;
}
namespace qv::ui {
class RibbonGroup;
}

namespace qv::vendas {

class TDemonstrativoLocacao;

class TForm_Cadastro_DemonstrativoLocacao : public QWidget {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_DemonstrativoLocacao(QWidget* parent = nullptr);
  ~TForm_Cadastro_DemonstrativoLocacao() override;

  // The five datasets: statements found, the one being edited, its items, the picking list and
  // the printout's rows.
  qv::data::DataSet cdsPesquisa, cdsDados, cdsItens, cdsExportarConsignacao, cdsImpressao;
  bool Incluindo = false;
  bool Alterando = false;
  int QtdSelecionados = 0;

  QTabWidget* Paginas() const { return paginas_; }
  QWidget* AbaPesquisa() const { return tsPesquisa_; }
  QWidget* AbaDados() const { return tsDados_; }
  QWidget* AbaExportar() const { return tsExportar_; }

  bool Pesquisar();
  void BT_INSERIRClick();
  void BT_EDITARClick();
  void BT_EXCLUIRClick();
  void btnSalvarClick();
  void btnCancelarClick();
  void Imprimir();
  void btnIncluirConsignacaoClick();
  void btnExcluirItemClick();
  void btnExcluirTodosItensClick();
  void rbIndividualClick();
  void rbPeriodoClick();
  // Enter in the number box (or, with `botao`, the search window over the company's consignments):
  // the consignment found, its key kept in the box's Tag.
  void PesquisaConsignacao(bool botao);
  void FiltraConsignacaoExortacaoIndividual();
  void FiltraConsignacaoExortacaoPeriodo();
  // The space bar on the picking row: its mark flips and the cursor moves to the next row.
  void MarcaLinha();
  void btnMarcarTodosClick();
  void btnLimpaDadosPesquisadosClick();
  void btnEnviarExportarConsignacaoClick();
  void btnCancelarExportarConsignacaoClick();

  // The printout of the current statement's rows (as in cdsImpressao).
  report::Report MontaImpressao() const;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void MontaFaixa();
  void MontaPesquisa();
  void MontaDados();
  void MontaExportar();
  void ModoEdicao(bool editando);
  void LimpaNumero();
  void AdicionaAoPicking(qv::data::DataSet& achados, bool porPeriodo);
  void Gravar();

  std::unique_ptr<TDemonstrativoLocacao> demonstrativo_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> mPesquisa_, mItens_, mExportar_;
  qv::ui::RibbonGroup *grpNavegacao_ = nullptr, *grpEdicao_ = nullptr, *grpOpcoes_ = nullptr, *grpFiltro_ = nullptr;
  QTabWidget* paginas_ = nullptr;
  QWidget *tsPesquisa_ = nullptr, *tsDados_ = nullptr, *tsExportar_ = nullptr;
  QWidget* painelFiltro_ = nullptr;
  QCheckBox *cbFiltraCodigo_ = nullptr, *cbFiltraDescricao_ = nullptr;
  QLineEdit *edtFiltroCodigo_ = nullptr, *edtFiltroDescricao_ = nullptr;
  QLineEdit* edtDescricao_ = nullptr;
  QDateEdit *dtInicio_ = nullptr, *dtFim_ = nullptr;
  QRadioButton *rbIndividual_ = nullptr, *rbPeriodo_ = nullptr;
  QWidget *painelIndividual_ = nullptr, *painelPeriodo_ = nullptr;
  QLineEdit *edtNumero_ = nullptr, *edtNomeDestinatario_ = nullptr;
  qint64 tagNumero_ = 0;
  QDateEdit *dtPeriodoInicio_ = nullptr, *dtPeriodoFim_ = nullptr;
  QTableView *gradePesquisa_ = nullptr, *gradeItens_ = nullptr, *gradeExportar_ = nullptr;
};

}  // namespace qv::vendas
