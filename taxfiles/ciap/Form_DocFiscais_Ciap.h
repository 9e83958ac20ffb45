#pragma once
// TForm_DocFiscais_Ciap: "Ciap", the company's CIAP entries. The list (filtered by type, movement and
// asset) leads to the entry's page, where the asset, its function, cost centre, account and E111 code
// are chosen and the inbound note items that make up its credit are taken from a note, on a page of
// their own, each with its CIAP value; "Concluir Ativo" concludes an asset in production.

#include <cstdint>
#include <memory>
#include <string>

#include <QDialog>

#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::arquivosfiscais {

class TCiap;

class TForm_DocFiscais_Ciap : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_DocFiscais_Ciap(QWidget* parent = nullptr, qv::data::Date hoje = qv::data::Date::Hoje());
  ~TForm_DocFiscais_Ciap() override;

  void Pesquisa();
  void BT_INSERIRClick();
  void BT_EDITARClick();
  void BT_EXCLUIRClick();
  void ConcluirAtivoClick();
  void btnSalvarClick();
  void btnCancelarClick();
  void btnAddAtivoImobilizadoClick();
  void btnPesquisaDocumentoClick();
  void btnSalvarItensAtivoImobilizadoClick();
  void SaiItensNota();
  // Space in the note's grid: the current item's mark inverted, and the next item current.
  void InverteMarcaItemNota();
  // The page shown: 0 list, 1 entry, 2 note items.
  int Pagina() const;

  qv::data::DataSet cdsPesquisa;     // the list
  qv::data::DataSet cdsEdicao;       // the entry
  qv::data::DataSet cdsItem;         // its items
  qv::data::DataSet cdsItemEdicao;   // the looked-up note's items
  qv::data::DataSet cdsCentroCusto;

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  QHBoxLayout* MontaBarra();
  QWidget* MontaLista();
  QWidget* MontaEntrada();
  QWidget* MontaItensNota();
  void MontaDados();
  void Liga(QPushButton* b, void (TForm_DocFiscais_Ciap::*acao)());
  void AlternaFiltro();
  void MarcaTodos(bool marcado);
  void ModoEdicao(bool editando);
  void RegraTipo();
  void RegraTravaItens();
  void Totaliza();
  void EdicaoParaTela();
  void TelaParaEdicao();
  // The entry's asset: by the typed code, or the search window (button).
  void PesquisaAtivo(bool porBotao);
  // The list panel's asset, looked up the same way; its key kept for the search.
  void PesquisaAtivoFiltro(bool porBotao);
  void LimpaAtivoFiltro();
  void PesquisaPlanoContas();
  void PesquisaAjuste();
  // The note's supplier: by the typed code, or the search window (button, or a code no supplier has).
  void PesquisaFornecedor(bool porBotao);
  void LimpaFornecedor();

  qv::data::Date hoje_;
  bool incluindo_ = false, alterando_ = false;
  std::unique_ptr<TCiap> objeto_;
  QStackedWidget* paginas_ = nullptr;
  QPushButton *BT_INSERIR = nullptr, *BT_EDITAR = nullptr, *BT_EXCLUIR = nullptr, *btnPesquisar = nullptr,
              *blbOperacaoModulo = nullptr, *btnSalvar = nullptr, *btnCancelar = nullptr;
  QGroupBox* filtro_ = nullptr;
  QComboBox* cbTipoFiltro = nullptr;
  QCheckBox* ckFiltrarMovimento = nullptr;
  QDateEdit *edInicio = nullptr, *edFim = nullptr;
  QCheckBox* ckFiltrarAtivo = nullptr;
  QLineEdit *edtAtivoFiltro = nullptr, *edtNomeAtivoFiltro = nullptr;
  QPushButton* btnPesquisaAtivoFiltro = nullptr;
  std::int64_t ativoFiltro_ = 0;  // the panel's asset key, 0 for none
  QTableView* grdPesquisa = nullptr;
  QLineEdit *edtAtivo = nullptr, *edtNomeAtivo = nullptr, *edtFuncao = nullptr, *edtPlano = nullptr,
            *edtNomePlano = nullptr, *edtAjuste = nullptr, *edtDescAjuste = nullptr;
  QDateEdit *edMovimento = nullptr, *edConclusao = nullptr;
  QLabel* lbConclusao = nullptr;
  QComboBox *cbCentroCusto = nullptr, *cbTipo = nullptr;
  QLabel* lbTotal = nullptr;
  QPushButton *btnPesquisaAtivo = nullptr, *btnAddAtivoImobilizado = nullptr, *btnExcluirAtivoImobilizado = nullptr,
              *btnExcluirTodosAtivoImobilizado = nullptr;
  QTableView* grdItens = nullptr;
  QLineEdit *edtNumeroNotaEntrada = nullptr, *edtbtnCodexFornecedor = nullptr, *edtNomeFornecedor = nullptr;
  std::int64_t fornecedor_ = 0;  // the chosen supplier's key, 0 for none
  QTableView* grdItensNota = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloPesquisa_, modeloItens_, modeloItensNota_;
};

}  // namespace qv::arquivosfiscais
