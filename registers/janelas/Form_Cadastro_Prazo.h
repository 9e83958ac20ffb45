#pragma once
// TForm_Cadastro_Prazo ("Cadastro de Prazos"): payment terms. The payment form decides cash or
// instalments; the instalment group shows the fields its first-due-date rule uses; one term per
// company, form and kind may be the default, and leaving the default is confirmed.

#include <memory>
#include <string>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "platform/data/DataSet.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace qv::data {
class Date;
}

namespace qv::registers {

class TForm_Cadastro_Prazo : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Prazo(QWidget* parent = nullptr);
  ~TForm_Cadastro_Prazo() override;

  void Inserindo() override;
  bool DepoisDeDeEditar() override;
  void InsereItem() override;
  void AlteraItem() override;
  void AposPesquisar() override;

  // The explanation of the first-due-date rule (0 from the issue date, 1 a fixed day of the
  // month), with example dates counted from `hoje`.
  static std::string HintPrevisaoPrimeira(int regra, const qv::data::Date& hoje);

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;

 public:
  qv::data::DataSet cdsFormaPagamento;
  qv::data::DataSet cdsTipoPagamento;
  qv::data::DataSet cdsPrevisaoPrimeira;

 private:
  class Observador;
  // Form chosen: the kind follows it; then the instalment group and its fields are shown or hidden.
  void FormaPagamentoMudou();
  void AtualizaGrupoParcelas();
  // The default flag changed since the term was opened: refuses a second default, confirms
  // leaving it. Throws SilentAbort when nothing is to be saved.
  void ConfirmaPadrao();

  std::string padraoAberto_ = "N";
  std::unique_ptr<Observador> observador_;
  QLineEdit* descricao_ = nullptr;
  QWidget* tipoPagamento_ = nullptr;
  QWidget* rotuloTipoPagamento_ = nullptr;
  QGroupBox* grupoParcelas_ = nullptr;
  QLabel* imgPrevisao_ = nullptr;
  QWidget* linhas_[3] = {nullptr, nullptr, nullptr};  // intervalo, primeira, dia do mês (editor and label)
  QWidget* rotulos_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace qv::registers
