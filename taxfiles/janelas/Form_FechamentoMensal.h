#pragma once
// TForm_FechamentoMensal: "Fechamento Mensal", the month's package of the company's fiscal documents
// (their stored XML) and management reports for the accountant, assembled by the application server.
// The period is a month or a range within one month; the package comes back as a zip under the
// company's folder, or the server mails it (to the company, its accountant or another address).

#include <functional>
#include <memory>
#include <string>

#include <QDialog>

#include "platform/data/DateTime.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QStackedWidget;

namespace qv::arquivosfiscais {

class TListaFechamentos;

class TForm_FechamentoMensal : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_FechamentoMensal(QWidget* parent = nullptr, qv::data::Date hoje = qv::data::Date::Hoje());
  ~TForm_FechamentoMensal() override;

  // The recipient manifest's refresh of the period checks (the quiet TMDeUtils query).
  std::function<void()> AtualizaMDe;

  // The accountant's e-mail, read when the window opened; empty without one.
  const std::string& EmailContador() const { return emailContador_; }
  // Which documents are ticked, in the list's order.
  bool Marcado(int indice) const;
  // "Separar Xml's por dia": 0 ticked, 1 not.
  int TipoSeparacao() const;

  void btnGerarClick();

 private:
  void FormShow();
  void AtualizaInventario();
  void rgEmailChange();

  qv::data::Date hoje_;
  std::string emailContador_;
  QButtonGroup* rgTipodeData = nullptr;
  QStackedWidget* CardPanel1 = nullptr;
  QComboBox* cbMes = nullptr;
  QSpinBox* sedAno = nullptr;
  QDateEdit* dtpDataInicial = nullptr;
  QDateEdit* dtpDataFinal = nullptr;
  QButtonGroup* rgRetorno = nullptr;
  QGroupBox* grupoDestinatario = nullptr;
  QButtonGroup* rgEmail = nullptr;
  QLineEdit* edtEmail = nullptr;
  QListWidget* clbTipo = nullptr;
  QCheckBox* cbXmlPorDia = nullptr;
  QGroupBox* ckRegistro74 = nullptr;
  QComboBox* lcbFechamentoEstoque = nullptr;
  std::unique_ptr<TListaFechamentos> fechamentos_;
};

}  // namespace qv::arquivosfiscais
