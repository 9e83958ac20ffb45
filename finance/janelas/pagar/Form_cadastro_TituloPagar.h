#pragma once
// TForm_cadastro_TituloPagar: "Cadastro de Títulos a Pagar". The search lists the company's titles
// with their totals; Space marks open or paid titles of one status. Titles are entered one by one
// or as instalments, edited while open, paid (payment mode: one row per marked title, with its
// discount and surcharge sub-rows, each confirmed OK or X, all saved in one batch), written off,
// and paid titles of one supplier get their receipt.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <QStringList>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "finance/pagar/PagamentoTituloPagar.h"
#include "finance/pagar/TituloPagar.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace qv::finance {

class SeletorFiltro;
class TBarraPaginaTitulos;
struct TPesquisaPlanoContas;
class TFiltroPeriodoTitulos;

class TForm_cadastro_TituloPagar : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_cadastro_TituloPagar(QWidget* parent = nullptr);
  ~TForm_cadastro_TituloPagar() override;

  bool AntesDePesquisar() override;
  void CarregaPesquisa(qv::core::TClasseBase& objeto) override;
  void AposPesquisar() override;
  // Reads the search's next page onto the list.
  void MaisTitulos();
  // "Exibindo 500 de 66.667 títulos".
  QString TextoPagina() const;
  // The captions of the filters the last search used, those shown; and the current title's description.
  QStringList FiltrosAtivos() const;
  // The issuing-bank filter by the bank's code: its name shown, false when no bank has it; a code
  // below 1 clears it.
  bool SetFiltroBanco(std::int64_t codigo);
  // The title's supplier by its typed external code, or the supplier look-up when nothing is typed:
  // sets the supplier and its default chart entry. False when the look-up was closed; a code no
  // supplier has raises "Fornecedor não encontrado" with the name cleared.
  bool FiltrarFornecedorDados(const QString& digitado);
  // The search panel's supplier filter.
  SeletorFiltro& FiltroFornecedor() { return *fornecedorFiltro_; }
  // The chart entry chosen in the chart search for the title edited; none (code below 1) clears it.
  void DefinePlanoTitulo(const TPesquisaPlanoContas& plano);
  // The title's cost centre by its code, or through the look-up over the active centres when the
  // code is empty or nobody has it; the code editor shows the centre chosen.
  void PesquisaCentroCusto(const QString& digitado);
  void MostraCodigoCentroCusto();
  // The issuing bank of the title by its code (Enter), or through its look-up (the ellipsis, or a code
  // no bank has); Enter on an empty code clears it.
  void PesquisaBanco(const QString& digitado, bool lista);
  QString DescricaoTitulo() const;
  void Inserindo() override;
  bool AntesDeEditar() override;
  void cxPageControl1Change() override;
  void Incluir() override;
  // In payment mode the ribbon's save and cancel act on the payment.
  void Gravar() override;
  void CancelaEdicao() override;

  // ---- marking and totals ----
  // Marks or unmarks the current title; false, with the refusal shown, when it may not be marked.
  bool MarcaAtual();
  std::vector<std::int64_t> Marcados() const { return {marcados_.begin(), marcados_.end()}; }
  void CalculaTotais();
  QString TotalAPagar() const;
  QString TotalVencido() const;
  QString TotalSelecionado() const;

  // ---- payment mode ----
  void BT_PAGARClick();
  void btnConfirmarClick();
  // False when the user declined the partial payments' question (payment mode stays).
  bool SalvaPagamento();
  void CancelaPagamento();
  bool ModoPagamento() const { return modoPagamento_; }
  std::vector<LinhaPagamento>& LinhasPagamento() { return linhas_; }
  void SelecionaLinhaPagamento(int linha);
  void MostraLinhasPagamento();
  QTableWidget* GradePagamento() const { return gradePagamento_; }
  // The period filter: by due date or by title date, from `inicio` to `fim`.
  void SetPeriodo(bool porVencimento, const QDate& inicio, const QDate& fim);
  QWidget* PaginaPagamento() const { return paginaPagamento_; }

  // ---- single actions ----
  void BaixarClick();
  // The cheque for the current open title (no title marked).
  void blbGerarChequePagarClick();
  void ImprimeRecibo();
  // Prints the marked titles; returns the PDF written when the user asked for one.
  std::filesystem::path btnImprimirClick();
  // Where the PDF goes: by default a save dialog proposing `proposto`; empty when it was closed.
  // Tests answer it here.
  void SetEscolheArquivoPdf(std::function<std::filesystem::path(const std::filesystem::path& proposto)> f) {
    escolheArquivoPdf_ = std::move(f);
  }

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  void MontaPagamento();
  void LinhaParaEditores();
  void EditoresParaLinha();
  void AtualizaBotoes();
  void PreparaLinhasPesquisa();
  void MostraFiltrosAtivos();
  void VerificaDataPagamento();
  bool TituloRepetido();

  // The search as last run, read a page at a time, and the whole search's figures.
  std::string sqlPesquisa_;
  TTituloPagar::TotaisPesquisa totaisPesquisa_;
  qv::core::PosicaoPagina posicaoPagina_;  // after the last row read
  TBarraPaginaTitulos* barraPagina_ = nullptr;
  std::set<std::int64_t> marcados_;
  std::map<std::int64_t, std::int64_t> fornecedorMarcado_;  // title -> supplier
  std::string statusMarcados_;
  bool modoPagamento_ = false;
  std::vector<LinhaPagamento> linhas_;
  int linhaAtual_ = -1;
  qv::data::DataSet cdsContas_;
  qv::data::DataSet cdsCentros_;
  qv::data::DataSet cdsCentrosTitulo_;
  qv::data::DataSet cdsPlanos_;
  qv::data::DataSet cdsOrigens_;
  QWidget* grupoTitulos_ = nullptr;

  QComboBox* cbStatus_ = nullptr;
  std::unique_ptr<SeletorFiltro> fornecedorFiltro_;
  TFiltroPeriodoTitulos* periodo_ = nullptr;
  QLabel* lblTotalPagar_ = nullptr;
  QLabel* lblTotalVencido_ = nullptr;
  QLabel* lblTotalSelecionado_ = nullptr;
  QLabel* lblFiltroSituacao_ = nullptr;
  QLabel* lblFiltroPeriodo_ = nullptr;
  QLabel* lblFiltroFornecedor_ = nullptr;
  QLineEdit* edDescricaoTitulo_ = nullptr;
  QLineEdit* edtCodCentroCusto_ = nullptr;
  QCheckBox* chkBanco_ = nullptr;
  QLineEdit* edBanco_ = nullptr;
  QLabel* lblNomeBanco_ = nullptr;
  QWidget* grupoValores_ = nullptr;
  QToolButton* btPagar_ = nullptr;
  QToolButton* btRecibo_ = nullptr;
  QToolButton* btImprimir_ = nullptr;
  QToolButton* btCheque_ = nullptr;
  QCheckBox* chkDiaFixo_ = nullptr;
  QSpinBox* spDiaFixo_ = nullptr;

  QWidget* paginaPagamento_ = nullptr;
  QTableWidget* gradePagamento_ = nullptr;
  QDateEdit* dtPagamento_ = nullptr;
  QComboBox* cbConta_ = nullptr;
  QLabel* lblSaldo_ = nullptr;
  QComboBox* cbCentro_ = nullptr;
  QLineEdit* edPlano_ = nullptr;
  QLineEdit* edDesconto_ = nullptr;
  QLineEdit* edAcrescimo_ = nullptr;
  QCheckBox* chkParcial_ = nullptr;
  QLineEdit* edValorPago_ = nullptr;
  QLabel* lblTotaisPagamento_ = nullptr;
  std::int64_t planoAtual_ = 0;
  std::function<std::filesystem::path(const std::filesystem::path&)> escolheArquivoPdf_;
};

}  // namespace qv::finance
