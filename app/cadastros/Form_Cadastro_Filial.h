#pragma once
// The branch a network's administrator registers: the company with its first user and that user's
// password, in one action of the server, so no company exists without a user who can log in. With
// the password left blank the user's e-mail takes a first code, which "Esqueci minha senha" at the
// login takes. The branch joins this workstation's company list.

#include <QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv::app {

class TForm_Cadastro_Filial : public QDialog {
 public:
  explicit TForm_Cadastro_Filial(QWidget* parent = nullptr);

  // The branch the last "Cadastrar" made; 0 before one.
  std::int64_t EmpresaCadastrada() const { return empresa_; }

 private:
  void Cadastrar();
  void AtualizaBotao();

  QLineEdit* edtCNPJ_;
  QLineEdit* edtRazao_;
  QLineEdit* edtFantasia_;
  QLineEdit* edtNome_;
  QLineEdit* edtLogin_;
  QLineEdit* edtSenha_;
  QLineEdit* edtConfirma_;
  QLineEdit* edtEmail_;
  QLabel* lblAviso_;
  QPushButton* btnCadastrar_;
  std::int64_t empresa_ = 0;
};

}  // namespace qv::app
