#pragma once
// The two windows that move a customer's points at the loyalty service: the points entry (credit,
// with an optional expiry at the end of a day) and the redemption (a debit the balance must cover).
// Both choose a client by code or through the look-up and show the client's current balance.

#include <QDate>
#include <QDialog>

#include <string>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace qv::fidelidade {

class TForm_Pontos_Fidelidade : public QDialog {
  Q_OBJECT

 protected:
  TForm_Pontos_Fidelidade(QWidget* dono, bool baixa, QDate hoje);

 private:
  void PesquisaCliente(const QString& texto, bool porBotao);
  void SemCliente();
  void MostraSaldo(long long codigo);
  void Confirma();
  void ExpirarMudou(bool marcado);

  const bool baixa_;
  const QDate hoje_;
  long long cliente_ = 0;  // the client's key; 0: none chosen
  long long saldo_ = 0;
  QLineEdit* edtCodCliente_ = nullptr;
  QLineEdit* edtNomeCliente_ = nullptr;
  QLineEdit* edtPontos_ = nullptr;
  QPlainTextEdit* edtObservacao_ = nullptr;
  QLabel* lblSaldo_ = nullptr;
  QCheckBox* chkExpirar_ = nullptr;
  QDateEdit* edtDataExpiracao_ = nullptr;
};

class TForm_Cadastro_Pontos_Fidelidade : public TForm_Pontos_Fidelidade {
  Q_OBJECT

 public:
  explicit TForm_Cadastro_Pontos_Fidelidade(QWidget* dono = nullptr, QDate hoje = QDate::currentDate())
      : TForm_Pontos_Fidelidade(dono, false, hoje) {}
};

class TForm_Baixa_Pontos_Fidelidade : public TForm_Pontos_Fidelidade {
  Q_OBJECT

 public:
  explicit TForm_Baixa_Pontos_Fidelidade(QWidget* dono = nullptr, QDate hoje = QDate::currentDate())
      : TForm_Pontos_Fidelidade(dono, true, hoje) {}
};

}  // namespace qv::fidelidade
