#pragma once
// TForm_PixCobranca ("Pix Cobrança"): the Tovanel bills of the maker's web API, listed by period
// (issue or due date), status, customer and bill code. Space marks the bills awaiting payment,
// grouped by customer; the marked ones are printed, mailed or saved as one PDF per customer, the
// current one refreshed, written off or refunded. Every action that changes bills lists them again.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "finance/janelas/pix/TovanelCobranca.h"
#include "platform/data/DataSet.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::finance::pix {

class TForm_PixCobranca : public QWidget {
  Q_OBJECT
 public:
  explicit TForm_PixCobranca(QWidget* parent = nullptr);
  ~TForm_PixCobranca() override;

  qv::data::DataSet cdsDados;

  // The filter of the boxes; the search with it ("&Pesquisa" checks the boxes first).
  TPixFilterModel MontaFiltro() const;
  void CarregaCobrancas(const TPixFilterModel& filtro);
  void btnPesquisaClick();
  // Space on the current row.
  void MarcaAtual();
  void btnAtualizarClick();
  void btnBaixarClick();
  void btnEstornarClick();
  void btnImprimirClick();
  void btnEnviaEmailClick();
  void btnSalvarPdfClick();
  // Enter in the customer code box; the box's search button.
  void BuscaCliente(bool porBotao);
  // Makes row `linha` (0-based) current.
  void Posiciona(int linha);

  // customer identification -> the transactions of the customer's marked bills, in marking order
  const std::map<std::string, std::vector<std::string>>& Marcados() const { return listClientes_; }
  std::int64_t PessoaFiltrada() const { return personId_; }

  QComboBox* cbStatus = nullptr;
  QCheckBox* cbFiltraPessoa = nullptr;
  QLineEdit* edtCodExPessoa = nullptr;
  QPushButton* btnBuscaPessoa = nullptr;
  QLineEdit* edtNomePessoa = nullptr;
  QRadioButton* rbEmissao = nullptr;
  QRadioButton* rbVencimento = nullptr;
  QDateEdit* dtInicio = nullptr;
  QDateEdit* dtFim = nullptr;
  QCheckBox* cbFiltraTitulo = nullptr;
  QLineEdit* edtCodTitulo = nullptr;
  QPushButton* btnPesquisa = nullptr;
  QTableView* grid = nullptr;
  QPushButton* btnEstornar = nullptr;
  QPushButton* btnAtualizar = nullptr;
  QPushButton* btnBaixar = nullptr;
  QPushButton* btnImprimir = nullptr;
  QPushButton* btnEnviaEmail = nullptr;
  QPushButton* btnSalvarPdf = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void AtualizaEstadoBotoes();
  // Receives the open title of each paid bill (its second code) and says which it received.
  void QuitaPagas(const std::vector<TPixModel>& lista);
  void LimpaSelecao();
  void AtualizaStatusMarcados();
  std::vector<std::string> TransacoesMarcadas() const;
  std::string Atual(const char* campo) const;
  // Runs `f`, then clears the marks and searches again, whether `f` failed or not.
  template <class F>
  void EPesquisaDeNovo(F&& f);

  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
  std::map<std::string, std::vector<std::string>> listClientes_;
  std::vector<std::string> ordemClientes_;  // customers in order of first mark
  std::int64_t personId_ = 0;
};

}  // namespace qv::finance::pix
