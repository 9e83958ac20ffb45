#pragma once
// TForm_Cadastro_Sintegra: "Sintegra", where the month's Sintegra file is asked of the application
// server. It shows month, year, purpose and the inventory closing of register 74, runs the period
// checks, starts the request on its worker thread and closes; the file lands under the company's
// folder and a notice says so. It also shows the company's earlier Sintegra files.

#include <cstdint>
#include <memory>
#include <string>

#include <QDialog>

#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace qv::arquivosfiscais {

class TListaFechamentos;
class TPainelGeracaoAnterior;

// January's file looks for the closing of 31 December of the year before.
inline constexpr const char* kSemFechamentoDezembro = "Nenhum fechamento localizado para o mês de dezembro!";

// What the user is told before the file is asked for when the company's name, as register 10 writes
// it (capitals, no accents), is longer than the field the layout gives it: the file keeps its first
// characters. Empty when it fits.
std::string AvisoNomeCortadoSintegra(std::string_view razao);

class TForm_Cadastro_Sintegra : public QDialog {
  Q_OBJECT
 public:
  // `hoje` decides the default period (the month before it).
  explicit TForm_Cadastro_Sintegra(QWidget* parent = nullptr, qv::data::Date hoje = qv::data::Date::Hoje());
  ~TForm_Cadastro_Sintegra() override;

  int Mes() const;
  int Ano() const;
  // The purpose sent: the chosen one's position plus one ("5-Desfazimento" sends 4).
  int Finalidade() const;
  // The closing sent: the look-up's when "Registro 74" is checked, else 0.
  std::int64_t Fechamento() const;
  // The closing the look-up stands on, checked or not.
  std::int64_t FechamentoEscolhido() const;
  // The caption of "Sintegra Anterior", with the date of the file shown.
  std::string TituloAnterior() const;

  void cxButton1Click();  // "Gerar"
  void btAnteriorClick();
  void btProximoClick();

  qv::data::DataSet cdsSintegra;

 private:
  void FormCreate();
  void EscolheFechamento(bool mudouMes);
  void MostraHistorico();

  qv::data::Date hoje_;
  QComboBox* cbMes = nullptr;
  QSpinBox* sedAno = nullptr;
  QButtonGroup* rgFinalidade = nullptr;
  QGroupBox* ckRegistro74 = nullptr;
  QComboBox* lcbFechamentoEstoque = nullptr;
  QLabel* lblSemFechamento = nullptr;
  TPainelGeracaoAnterior* cxGroupBox3 = nullptr;
  std::unique_ptr<TListaFechamentos> fechamentos_;
};

}  // namespace qv::arquivosfiscais
