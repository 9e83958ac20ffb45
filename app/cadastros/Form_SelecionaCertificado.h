#pragma once
// TForm_SelecionaCertificado ("Selecione Certificado"): the company's digital certificate chosen
// among those of the certificate store, one panel per certificate with its holder, tax number,
// serial number and expiry. Every certificate of the store is listed; one the password does not
// open, or without a tax number, is shown with the reason and not offered. With none offered,
// "Confirmar" stays disabled.

#include <QDialog>

#include <string>

#include "platform/data/DataSet.h"

class QListWidget;
class QPushButton;

namespace qv::app {

class TForm_SelecionaCertificado : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_SelecionaCertificado(QWidget* parent = nullptr);
  ~TForm_SelecionaCertificado() override;

  // serie, razaosocial, cnpj, validade (date), certificadora, motivo (why it is not offered; empty
  // when it is).
  qv::data::DataSet cdsCertificado;
  // Builds the panels from the dataset (after the opener filled it).
  void MontaLista();
  QListWidget* Lista() const { return lista_; }
  QPushButton* Confirmar() const { return confirmar_; }

  // Reads the store with the certificate password `senha`, shows the dialog and, on "Confirmar",
  // gives the chosen serial number and expiry ("yyyy-mm-dd"); false (both unchanged) on cancel.
  // A store that cannot be read raises.
  static bool Seleciona(const std::string& senha, std::string& serie, std::string& vencimento, QWidget* dono = nullptr);

 private:
  QListWidget* lista_ = nullptr;
  QPushButton* confirmar_ = nullptr;
};

}  // namespace qv::app
