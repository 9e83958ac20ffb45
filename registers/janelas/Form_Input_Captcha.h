#pragma once
// The captcha dialog of the Receita Federal's CNPJ enquiry: the picture the enquiry service gives, the
// text the user reads from it, and the enquiry run with both, filling the person window's look-up
// record. TConsultaCaptchaJanela is the captcha source the program registers for the person window.

#include <QDialog>

#include "registers/PesquisaDadosCnpjReceita.h"

class QLabel;
class QLineEdit;

namespace qv::registers {

class TForm_Input_Captcha : public QDialog {
 public:
  TForm_Input_Captcha(TDadosConsultaPessoa& dados, TConsultaReceitaCaptcha servico, QWidget* parent = nullptr);
  // A new picture, the text emptied and the focus on it; false (the failure told) when none came.
  bool AtualizaCaptcha();
  // "Ok": the enquiry with the text typed; the record filled when it found the company.
  void Confirma();

 private:
  TDadosConsultaPessoa& dados_;
  TConsultaReceitaCaptcha servico_;
  CaptchaReceita captcha_;
  QLabel* imagem_ = nullptr;
  QLineEdit* texto_ = nullptr;
};

// Shows the dialog over the active window: true when the enquiry filled the record's name.
class TConsultaCaptchaJanela : public IConsultaCnpjCaptcha {
 public:
  bool Consulta(TDadosConsultaPessoa& dados) override;
};

}  // namespace qv::registers
