#pragma once
// TForm_EmiteRecibo: "Emissão de Recibos", a numbered receipt of money received ("Recebemos de")
// or paid ("Pagamos à"), with the amount in words, printed or saved as PDF, with an optional
// copy "VIA DO CLIENTE".

#include <optional>
#include <string>

#include <QWidget>

#include "finance/Recibo.h"
#include "platform/data/DataSet.h"
#include "platform/report/Report.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace report {
struct PrintOptions;
}

namespace qv::finance {

// What the printed receipt shows, as the window holds it at print time.
struct TDadosRecibo {
  std::int64_t numero = 0;
  qv::data::Currency valor;
  std::string cliente;
  std::string valorExtenso;
  std::string referente;
  bool recebimento = true;
  bool viaCliente = false;
  std::string data;  // the city line's date, dd/mm/yyyy
};

// The plain receipt, one copy or two, with the company's block and its logo when the install
// root has Imagens/Logo.png.
report::Report MontaRecibo(const TDadosRecibo& d);
// The bytes of the install root's Imagens/Logo.png; empty when there is none.
std::string LogoRelatorio();
// The consignment receipt: the consignment's header, the company, totals and products of
// `consignacao` (one row per product, the header repeated on each), then the receipt's text.
report::Report MontaReciboConsignacao(const TDadosRecibo& d, const qv::data::DataSet& consignacao);

class TForm_EmiteRecibo : public QWidget {
  Q_OBJECT
 public:
  explicit TForm_EmiteRecibo(QWidget* parent = nullptr);

  void SetRecibo(const TRecibo& recibo);
  const std::optional<TRecibo>& Recibo() const { return recibo_; }

  // The receipt as typed on the screen; a number that is not a whole number is refused.
  TDadosRecibo Dados() const;
  void SalvaPdf(const std::string& arquivo) const;
  // To the printer (or the file the options name); false when the print dialog was cancelled.
  bool Imprime(const report::PrintOptions& opcoes) const;

  QLineEdit* Numero() const { return Edit1_; }
  QLineEdit* NomeCliente() const { return Edit4_; }
  QLineEdit* ValorExtenso() const { return Edit2_; }
  QLabel* RotuloNome() const { return Label6_; }
  QCheckBox* ViaCliente() const { return chkViaCliente_; }

 public slots:
  void cxButton2Click();  // "&Imprimir"
  void cxCurrencyEdit1Exit();

 private:
  void AtualizaValorExtenso();

  // Filled by a consignment caller before the window opens; empty for the plain receipt.
 public:
  qv::data::DataSet cdsReciboConsignacao;

 private:
  report::Report Monta() const;
  std::optional<TRecibo> recibo_;
  QLineEdit* Edit1_ = nullptr;
  QLineEdit* cxCurrencyEdit1_ = nullptr;
  QLabel* Label6_ = nullptr;
  QLineEdit* Edit4_ = nullptr;
  QLineEdit* Edit2_ = nullptr;
  QPlainTextEdit* cxMemo1_ = nullptr;
  QLabel* Label17_ = nullptr;
  QCheckBox* chkViaCliente_ = nullptr;
  QPushButton* cxButton2_ = nullptr;
};

}  // namespace qv::finance
