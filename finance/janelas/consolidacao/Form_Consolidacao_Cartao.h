#pragma once
// "Consolidação de Cartão": the acquirer's receipt file is uploaded to the web API, which matches
// each payment with the company's card receivables; the user keeps or drops each match, types the
// remittance, chart entry and cost centre, and receives the chosen cards in one batch, each posting
// its movement. A workbook of the file's history may be saved at the end.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "finance/consolidacao/ModelosConsolidacao.h"
#include "finance/janelas/consolidacao/PaginasConsolidacao.h"
#include "finance/receber/RecebimentoCartao.h"
#include "platform/data/DataSet.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class QVBoxLayout;

namespace qv::core {
class TAuthorization;
}

namespace qv::finance {

// A row of the card list: the acquirer's payment on the left, the company's card on the right and
// the check between them; a click on the check flips it and tells the window.
class TComponenteListaCartao;

class TForm_Consolidacao_Cartao : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_Consolidacao_Cartao(QWidget* parent = nullptr);
  ~TForm_Consolidacao_Cartao() override;

  // Step 1: the file dialog (or EscolheArquivo), then the upload and the walk of its answer.
  void UpdateCsvFile();
  void CarregaArquivo(const std::string& caminho);
  // Step 2 → 3: the chosen cards become receipt rows; "Nenhum cartão foi selecionado" without any.
  void CarregaRecebimento();
  void AplicaEmTodos();
  void LimpaAplicacao();
  void SetPlanoContaAplicar(std::int64_t codigo, const QString& codigoPlano, const QString& nome);
  // Receives the rows in one batch; "Dados Inválidos!" when one lacks its remittance, chart entry or
  // cost centre. Then step 4 and the offer of the history workbook.
  void RecebeCartoes();
  void ExportaHistorico();
  void VoltaInicio();  // step 4 → 1
  void VoltaPasso(int passo);

  int Passo() const;  // 1 to 4
  // The row toggle: the entry's card chosen or dropped, "Total selecionado:" following it.
  void AlternaCartao(int entrada);
  int QtdLinhas() const { return static_cast<int>(componentes_.size()); }
  TLinhaConsolidacao* Linha(int i) const;  // a row of step 2
  QString TextoTotalSelecionado() const;
  QString TextoTotalConciliar() const;
  QString TextoTotalBruto() const;
  QString TextoTotalLiquido() const;
  std::vector<receber::LinhaRecebivel>& Recebimento() { return recebimento_; }
  // Values typed on the step 3 grid, as the grid's editors write them.
  void EditaRemessa(int linha, std::int64_t remessa);
  void EditaPlano(int linha, std::int64_t plano);
  void EditaCentro(int linha, std::int64_t centro);

  QLineEdit* edtRemessa = nullptr;
  QComboBox* lcbCentrodeCusto = nullptr;
  QLineEdit* edtCodPlanoConta = nullptr;
  QLineEdit* edtNomePlanoConta = nullptr;
  QTableWidget* grRecebimento = nullptr;

  // The dialogs a test answers instead of a person: the file to upload, the folder of the workbook
  // (empty: cancelled). The program's own dialogs when unset.
  std::function<QString()> EscolheArquivo;
  std::function<QString()> EscolhePasta;
  // A session other than the program's, for tests.
  void UsaSessao(qv::core::TAuthorization* sessao) { sessao_ = sessao; }
  // The workbook last written ("" before any).
  const std::string& UltimaPlanilha() const { return ultimaPlanilha_; }

 private:
  void LimpaComponentes();
  void MostraTotais();
  void MostraRecebimento();

  QStackedWidget* cartoes_ = nullptr;
  ListaDeLinhas lista_;
  QLabel* lblTotalBruto_ = nullptr;
  QLabel* lblTotalLiquido_ = nullptr;

  std::vector<TConsolidation> FListaCartoes;
  std::map<std::int64_t, std::size_t> FCartoesSelecionados;  // card id → entry
  std::map<std::int64_t, std::size_t> FNaoConsolidados;
  std::map<std::int64_t, std::size_t> FConsolidados;
  std::vector<std::size_t> FNaoEncontrado;  // payments without a card, and repeated cards
  std::vector<TComponenteListaCartao*> componentes_;
  qv::data::Currency FTotalizador, FConsolidadoTotalizado;
  std::vector<receber::LinhaRecebivel> recebimento_;
  std::vector<qv::data::Currency> taxaPercentual_;  // the fee rate of each receipt row
  std::int64_t planoAplicar_ = 0;
  bool preenchendo_ = false;
  qv::data::DataSet cdsComboCentroCusto, cdsComboplanocontas;
  qv::core::TAuthorization* sessao_ = nullptr;
  std::string ultimaPlanilha_;
};

}  // namespace qv::finance
