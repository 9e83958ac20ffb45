#pragma once
// The receipt screens: "Recebimento Pedido" and its twins share one window over TRecebimento; a
// twin is its document's table (PerfilRecebimento) and caption, not a copy.

#include <memory>
#include <optional>

#include <QDialog>

#include "finance/Recibo.h"
#include "sales/Faturamento.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::vendas {

class TForm_Recebimento : public QDialog {
  Q_OBJECT
 public:
  TForm_Recebimento(const PerfilRecebimento& perfil, const QString& titulo, QWidget* parent = nullptr);
  ~TForm_Recebimento() override;

  // The opening steps: the document, the ICMS-ST question, the pre-payments, the totals.
  void IniciaRecebimento(std::int64_t codigo);
  // The opening's reads of that document (the pickers' lists when still empty, the document, its
  // terms), queued: inside the caller's read batch they join its request, and the next
  // IniciaRecebimento of that document takes them as read.
  void LeParaRecebimento(std::int64_t codigo);
  TRecebimento& Recebimento() { return recebimento_; }
  // "Receber": true when the receipt was written (the screen then closes).
  bool Receber();
  void CalculaTotalizadores();
  // The tab of a payment form, or -1 when the document does not take it.
  int IndiceAba(AbaPagamento aba) const;
  // Escape, "Cancelar" and closing the screen: once a payment was entered, asks before dropping it.
  void reject() override;

 protected:
  // The screen opens with the cash value ready to type: a focus given before the dialog is shown
  // does not survive its showing.
  void showEvent(QShowEvent* e) override;

 private:
  // Its two halves: the reads (queued inside a read batch) and the pickers filled from them.
  void LeContasCentros();
  void MostraContasCentros();
  // The document LeParaRecebimento queued (0: none) and whether the lists came with it.
  std::int64_t lidoPara_ = 0;
  bool listasLidas_ = false;
  // The grid of a tab: (field, caption) columns.
  QTableView* Grade(QWidget* pai, qv::data::DataSet& ds,
                    std::vector<std::pair<std::string, QString>> colunas);
  QWidget* AbaCartao();
  QWidget* AbaCrediario();
  QWidget* AbaCheque();
  QWidget* AbaCredito();
  QWidget* AbaCarteiras();
  QWidget* AbaTransferencia();
  void Recarrega();
  // Applies the chosen crediário term to the entry fields.
  void PreencheDadosCrediarioSelecionado();

  TRecebimento recebimento_;
  std::vector<std::unique_ptr<qv::core::gui::DataSetTableModel>> modelos_;
  std::vector<QTableView*> grades_;
  qv::data::DataSet cdsContaDestino_, cdsComboCentroCusto_;
  QLabel* lblTotal_ = nullptr;
  QLabel* lblRecebido_ = nullptr;
  QLabel* lblRestante_ = nullptr;
  QLabel* lblCartao_ = nullptr;
  QLabel* lblCrediario_ = nullptr;
  QLabel* lblCheque_ = nullptr;
  QLabel* lblCredito_ = nullptr;
  QLabel* lblPagDigital_ = nullptr;
  QLineEdit* edtDinheiro_ = nullptr;
  QTabWidget* abas_ = nullptr;
  QLineEdit* edtAdministradora_ = nullptr;
  QSpinBox* edtParcelasCartao_ = nullptr;
  QLineEdit* edtAutorizacao_ = nullptr;
  QLineEdit* edtValorCartao_ = nullptr;
  QLineEdit* edtValorCrediario_ = nullptr;
  QSpinBox* edtParcelasCrediario_ = nullptr;
  QSpinBox* edtDiasCrediario_ = nullptr;
  QDateEdit* edtVencimento_ = nullptr;
  QComboBox* cmbTipoCrediario_ = nullptr;
  QComboBox* lcbPrazo_ = nullptr;
  QLineEdit* edtValorCredito_ = nullptr;
  QComboBox* cmbTipoTransf_ = nullptr;
  QLineEdit* edtValorTransf_ = nullptr;
  QComboBox* cmbConta_ = nullptr;
  QComboBox* cmbCentro_ = nullptr;
  QLineEdit* edtPlano_ = nullptr;
  // What the screen showed when it opened, to tell entered payments from the document's own.
  QString dinheiroInicial_;
  Currency recebidoInicial_;
};

class TForm_Recebimento_Pedido : public TForm_Recebimento {
  Q_OBJECT
 public:
  explicit TForm_Recebimento_Pedido(QWidget* parent = nullptr);
};

// "Recebimento Consignação": after the receipt it offers a printed receipt of the money taken now.
class TForm_Recebimento_Consignacao : public TForm_Recebimento {
  Q_OBJECT
 public:
  explicit TForm_Recebimento_Consignacao(QWidget* parent = nullptr);
};

class TForm_Recebimento_OrdemServico : public TForm_Recebimento {
  Q_OBJECT
 public:
  explicit TForm_Recebimento_OrdemServico(QWidget* parent = nullptr);
};

// The consignment's receipt of what was paid in cash, by card, transfer or Pix, naming the
// crediário left to pay; nothing when none of that was paid.
std::optional<qv::finance::TRecibo> ReciboConsignacao(TRecebimento& r);

}  // namespace qv::vendas
