#pragma once
// The pickers of a statement line's row: one of the movements the server proposed, or a new
// account movement recorded from the line.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>

#include "finance/consolidacao/ModelosConsolidacao.h"
#include "platform/data/DataSet.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace qv::finance {

class TContaMovimento;

// "Seleção de movimento de conta": the line's candidates by date, then code; a double click or
// "Selecionar" hands the chosen code to `onSelect` and closes. Closing otherwise calls nothing.
class TSelecionaContaMovimento : public QDialog {
  Q_OBJECT

 public:
  TSelecionaContaMovimento(const TConsolidationMovement& pConsolidation, std::function<void(std::int64_t)> onSelect,
                           QWidget* parent = nullptr);
  static void ShowForm(const TConsolidationMovement& pConsolidation, const std::function<void(std::int64_t)>& onSelect);
  void Seleciona();
  QTableWidget* grade = nullptr;

 private:
  std::function<void(std::int64_t)> FonSelect;
};

// "Adicionar Conta Movimento": a new movement of the line's date, type and value, in the company's
// account that matches the statement's bank and number. Once it is stored the window closes and
// hands it to `onSelect`, so a link that fails afterwards never leads to a second movement.
class TAdicionaContaMovimento : public QDialog {
  Q_OBJECT

 public:
  TAdicionaContaMovimento(const TConsolidationMovement& pConsolidation, QWidget* parent = nullptr);
  ~TAdicionaContaMovimento() override;
  static void ShowForm(const TConsolidationMovement& pConsolidation,
                       const std::function<void(const TContaMovimento&)>& onSelect);

  void PesquisaPlanoContas();
  void SetPlanoContas(std::int64_t codigo, const std::string& codigoPlano, const std::string& nome);
  // Checks and stores the movement; false (the window stays) when the account, chart entry or cost
  // centre is missing.
  bool Confirma();
  void ExibeSaldo();
  const TContaMovimento* Gravado() const { return gravado_.get(); }

  QLineEdit* edtDescricao = nullptr;
  QComboBox* lcbConta = nullptr;
  QComboBox* lcbCentroCusto = nullptr;
  QLineEdit* edtCodigoPlano = nullptr;
  QLineEdit* edtNomePlano = nullptr;
  QPlainTextEdit* edtObs = nullptr;
  QLabel* lblSaldo = nullptr;

 private:
  std::string tipo_;  // "C" or "D"
  std::string data_;
  qv::data::Currency valor_;
  std::int64_t plano_ = 0;
  qv::data::DataSet cdsPesquisa, cdsComboCentroCusto;
  std::unique_ptr<TContaMovimento> gravado_;
};

}  // namespace qv::finance
