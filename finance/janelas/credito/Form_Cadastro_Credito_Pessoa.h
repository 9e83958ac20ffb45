#pragma once
// TForm_Cadastro_Credito_Pessoa: "Cadastro Crédito Pessoa", the hand-made customer credits: money
// received into an account that the client may spend later. A credit is never edited: a wrong one
// is cancelled (its movement reversed, a negative counter-entry beside it) and typed again.

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;

namespace qv::finance {

class TForm_Cadastro_Credito_Pessoa : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Credito_Pessoa(QWidget* parent = nullptr);
  ~TForm_Cadastro_Credito_Pessoa() override;

  bool AntesDePesquisar() override;
  void Inserindo() override;
  void Incluir() override;
  bool Excluir() override;

  // The client of the credit by its code (Enter); "" clears it.
  void PesquisaCliente(const QString& codigo);
  // The client filter by its code.
  void PesquisaClienteFiltro(const QString& codigo);

  QCheckBox* FiltroData() const { return chkData_; }
  QCheckBox* FiltroCliente() const { return chkCliente_; }

 private:
  void CancelaCredito();

  qv::data::DataSet cdsContas_, cdsCentros_, cdsPlanos_;
  QCheckBox* chkData_ = nullptr;
  QDateEdit* dtInicio_ = nullptr;
  QDateEdit* dtFim_ = nullptr;
  QCheckBox* chkCliente_ = nullptr;
  QLineEdit* edtClienteFiltro_ = nullptr;
  QLineEdit* edtNomeClienteFiltro_ = nullptr;
  std::int64_t clienteFiltro_ = 0;
};

}  // namespace qv::finance
