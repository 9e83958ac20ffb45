#pragma once
// "Fidelização de cliente": the customers' point balances, paged as the user scrolls or searched,
// one customer's movements and the programme's settings, all kept by the maker's loyalty service.
// It opens the points windows (whose closing reloads the first page) and the product lists.

#include <QDialog>

#include <string>
#include <vector>

#include "integrations/fidelidade/ClienteFidelidade.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;
class QTimer;

namespace qv::fidelidade {

class TForm_Cadastro_Fidelidade : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_Cadastro_Fidelidade(QWidget* dono = nullptr);

  // One tick of the paging timer: the next page once the top visible row reaches its mark.
  void tmrPaginacaoTimer();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Abre();
  void CarregaPaginaSaldos();
  void PesquisaSaldos(const std::string& texto);
  void MostraSaldos();
  void CarregaMovimentos(long long personId);
  void CarregaConfiguracao();
  void MostraConfiguracao();
  void AplicaConfiguracao();
  void AjustaCamposConfiguracao();
  void AbreSaldo(int linha);
  void Volta();
  // Opens a points window modally; whatever happened in it, the balances start over at page 1.
  void AbrePontos(QDialog* janela);

  std::vector<cliente::TPontos> saldos_;
  std::vector<cliente::TFidelidade> movimentos_;
  std::vector<cliente::TConfiguracao> configuracoes_;  // the last is the one the editors show
  long long FNextPage = 1;
  // Rows of a search are no page of all balances: the paging waits until the pages are shown again.
  bool pesquisaMostrada_ = false;
  bool aberta_ = false;

  QStackedWidget* paginas_ = nullptr;
  QWidget* pagSaldos_ = nullptr;
  QWidget* pagConfiguracao_ = nullptr;
  QWidget* pagMovimentos_ = nullptr;
  QTableWidget* grdSaldos_ = nullptr;
  QTableWidget* grdMovimentos_ = nullptr;
  QLineEdit* edtPesquisa_ = nullptr;
  QTimer* tmrPaginacao_ = nullptr;
  QButtonGroup* rgAtivoPor_ = nullptr;
  QButtonGroup* rgTipoResgate_ = nullptr;
  QCheckBox* chkPontosExpiram_ = nullptr;
  QLineEdit* edtDiasVencimento_ = nullptr;
  QLineEdit* edtMaxPontos_ = nullptr;
  QLineEdit* edtValorPontuacao_ = nullptr;
  QLineEdit* edtTaxaConversao_ = nullptr;
  QLabel* lblAvisoResgate_ = nullptr;
};

}  // namespace qv::fidelidade
