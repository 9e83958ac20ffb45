#pragma once
// TForm_Utilitario_Tabelas_Oficiais (Utilitários › Tabelas Oficiais): the national tables the server
// holds (CFOP, CST, NCM, CEST, ...) with what was last loaded into each, and the load of a newer
// official file into one of them by a user who holds the right ("Carregar") on a server its owner
// runs. The file goes whole or not at all: a faulty line refuses it, named, and nothing changes; what
// a load added, changed and took out of force is shown, the confirmation and the result saying what that
// table's load does (the server's words: a whole table takes out of force the codes it lacks, a rates file
// adds its rows). A rate of the IBS or the CBS no act has fixed yet is shown above the list.

#include <string>

#include <nlohmann/json.hpp>

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace qv::app {

class TForm_Utilitario_Tabelas_Oficiais : public QWidget {
  Q_OBJECT
 public:
  explicit TForm_Utilitario_Tabelas_Oficiais(QWidget* dono = nullptr);

  // Reads the list from the server and shows it.
  void Lista();
  // The load of the file named in the window into the chosen table, after the user confirms it; a
  // refusal raises with the server's text.
  void Carrega();

  QTableWidget* Grade() const { return grade_; }
  QComboBox* Tabela() const { return cmbTabela_; }
  QLineEdit* Arquivo() const { return edtArquivo_; }
  QPlainTextEdit* Resultado() const { return memResultado_; }
  QLabel* Avisos() const { return lblAvisos_; }
  QPushButton* BotaoCarregar() const { return btnCarregar_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Procura();
  void MostraFormatos();
  // The list's row of the table the combo names.
  nlohmann::json TabelaEscolhida() const;

  nlohmann::json lista_;
  QLabel* lblAvisos_ = nullptr;
  QTableWidget* grade_ = nullptr;
  QComboBox* cmbTabela_ = nullptr;
  QLabel* lblFormatos_ = nullptr;
  QLineEdit* edtArquivo_ = nullptr;
  QPushButton* btnProcurar_ = nullptr;
  QPushButton* btnCarregar_ = nullptr;
  QLabel* lblMotivo_ = nullptr;
  QPlainTextEdit* memResultado_ = nullptr;
  bool listada_ = false;
};

}  // namespace qv::app
