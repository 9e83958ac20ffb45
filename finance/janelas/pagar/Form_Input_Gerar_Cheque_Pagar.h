#pragma once
// TForm_Input_Gerar_Cheque_Pagar: "Dados Cheque a Pagar", the cheque that pays one open payable
// title: the payee is the title's supplier, the amount its value; saving inserts the cheque and
// marks the title paid by it in one batch (the money moves when the cheque is paid).

#include <cstdint>
#include <memory>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace qv::finance {

class TTituloPagar;

class TForm_Input_Gerar_Cheque_Pagar : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Input_Gerar_Cheque_Pagar(QWidget* parent = nullptr);
  ~TForm_Input_Gerar_Cheque_Pagar() override;

  // Reads the title and fills the cheque from it.
  void CarregaTitulo(std::int64_t codTitulo);
  // The payee and the bank by their codes; false when none matches.
  bool PesquisaFavorecido(std::int64_t codigoExterno);
  bool PesquisaBanco(const std::string& compensacao);
  // Checks and saves; false (with the warning shown) when a field is missing.
  bool Salvar();
  bool ChequeSalvo() const { return salvo_; }

  QLineEdit* Campo(const char* nome) const;
  QDateEdit* BomPara() const { return bomPara_; }
  QPlainTextEdit* Observacao() const { return observacao_; }

 private:
  std::int64_t codTitulo_ = 0;
  std::int64_t codFavorecido_ = 0;
  std::int64_t codBanco_ = 0;
  bool salvo_ = false;
  QLineEdit* codFavorecidoEd_ = nullptr;
  QLabel* nomeFavorecido_ = nullptr;
  QComboBox* tipoPessoa_ = nullptr;
  QLineEdit* cpfCnpj_ = nullptr;
  QDateEdit* movimento_ = nullptr;
  QCheckBox* terceiro_ = nullptr;
  QLineEdit* emissor_ = nullptr;
  QLineEdit* banco_ = nullptr;
  QLabel* nomeBanco_ = nullptr;
  QLineEdit* agencia_ = nullptr;
  QLineEdit* conta_ = nullptr;
  QDateEdit* bomPara_ = nullptr;
  QLineEdit* valor_ = nullptr;
  QLineEdit* numero_ = nullptr;
  QPlainTextEdit* observacao_ = nullptr;
};

}  // namespace qv::finance
