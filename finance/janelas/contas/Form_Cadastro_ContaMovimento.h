#pragma once
// TForm_Cadastro_ContaMovimento: "Movimento de Conta", the statement of one account. It lists the
// account's movements in a period with their net total and the account's balance, posts manual
// credits and debits, makes transfers between two accounts (a debit and its twin credit in one
// batch), reverses a movement and prints the listed rows.

#include <optional>
#include <string>

#include "core/data/PaginaPesquisa.h"
#include "core/forms/BarraPagina.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

namespace qv::core::gui {
class DbLookupCombo;
}

namespace qv::finance {

// Net of the listed movements: credits added, debits subtracted, reversed rows and their
// counter-movements left out.
qv::data::Currency TotalConsultadoMovimentos(qv::data::DataSet& cds);
// Why a movement of that kind and reversal mark may not be reversed from the statement; none when
// it may.
std::optional<std::string> RecusaEstornoMovimento(const std::string& tipoDocumento, const std::string& estornado);

class TForm_Cadastro_ContaMovimento : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_ContaMovimento(QWidget* parent = nullptr);
  ~TForm_Cadastro_ContaMovimento() override;

  bool Pesquisar() override;
  // The statement reads its search a page at a time, the latest movements first; the total
  // consulted and the footer's count are the whole search's.
  void CarregaPesquisa(qv::core::TClasseBase& objeto) override;
  void MaisMovimentos();
  QString TextoPagina() const;
  void Editar() override;
  bool DepoisDeDeEditar() override;
  bool AntesDeComitar() override;
  void Incluir() override;

  void btnTranferenciaClick();
  void btnEstornarClick();
  void btnPesquisaPlanoContasClick();
  void VisualizarDetalhes1Click();
  void dxBarLargeButton1Click();
  void btnCancelarClick();
  void cxPageControl1Change() override;

  // What tests and the printout read.
  QString TextoConsultado() const;
  QString TextoDisponivel() const;
  QString TextoConta() const;
  QCheckBox* FiltroConta() const { return chkConta_; }
  QComboBox* ContaFiltro() const { return cbConta_; }
  QCheckBox* FiltroData() const { return chkData_; }
  QDateEdit* DataInicio() const { return dtInicio_; }
  QDateEdit* DataFim() const { return dtFim_; }
  QCheckBox* FiltroDescricao() const { return chkDescricao_; }
  QLineEdit* DescricaoFiltro() const { return edDescricao_; }
  QComboBox* ContaDestino() const { return cbDestino_; }
  QLabel* SaldoOrigem() const { return lblSaldoConta_; }
  QLabel* SaldoDestino() const { return lblSaldoDestino_; }
  bool PaginaTransferencia() const;
  // The page's balance label text and colour for a balance (blue above 0, red otherwise).
  static void MostraSaldo(QLabel* rotulo, std::optional<qv::data::Currency> saldo);
  // The rows of the printout "Movimento de Conta Filtrados" and its header texts.
  struct Impressao {
    QString descricao, conta, data, total;
  };
  Impressao CabecalhoImpressao() const;

 private:
  void CalculaTotalConsultado();
  void AtualizaSaldoOrigem();
  void AtualizaSaldoConta();
  void AtualizaSaldoDestino();
  void ValidaTransferenciaConta();
  void IniciaTransferencia();
  void EstornaMovimentoSelecionado();
  void SelecionaPlanoContas();
  void ImprimeFiltrados();
  std::int64_t ContaDoFiltro() const;
  std::int64_t ContaDoRegistro() const;
  // The company's chart entry "3.01.001" that transfers are booked to.
  std::pair<std::int64_t, std::string> PlanoTransferencia() const;

  // Fills the printed kind and reversal texts of the rows.
  static void PreparaLinhas(qv::data::DataSet& linhas);

  bool IsTranferencia = false;
  std::string sqlPesquisa_;
  std::int64_t quantidadePesquisa_ = 0;
  qv::data::Currency totalPesquisa_;
  qv::core::forms::TBarraPagina* barraPagina_ = nullptr;
  qv::core::PosicaoPagina posicaoPagina_;  // after the last row read
  qv::data::DataSet cdsContas_;
  qv::data::DataSet cdsContasOrigem_;
  qv::data::DataSet cdsContasDestino_;
  qv::data::DataSet cdsCentros_;
  QCheckBox* chkConta_ = nullptr;
  QComboBox* cbConta_ = nullptr;
  QCheckBox* chkData_ = nullptr;
  QDateEdit* dtInicio_ = nullptr;
  QDateEdit* dtFim_ = nullptr;
  QCheckBox* chkDescricao_ = nullptr;
  QLineEdit* edDescricao_ = nullptr;
  QToolButton* btnTranferencia_ = nullptr;
  QWidget* grupoMovimento_ = nullptr;
  QLabel* lblConta_ = nullptr;
  QLabel* lblConsultado_ = nullptr;
  QLabel* lblDisponivel_ = nullptr;
  QStackedWidget* paginas_ = nullptr;
  QWidget* cxTabSheet1_ = nullptr;
  QWidget* cxTabSheet2_ = nullptr;
  qv::core::gui::DbLookupCombo* cbContaManual_ = nullptr;
  qv::core::gui::DbLookupCombo* cbOrigem_ = nullptr;
  QComboBox* cbDestino_ = nullptr;
  QLabel* cxLabel4_ = nullptr;
  QLabel* lblSaldoConta_ = nullptr;
  QLabel* lblSaldoDestino_ = nullptr;
};

}  // namespace qv::finance
