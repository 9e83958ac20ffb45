#pragma once
// "Faturamento de Controle Viagens": the company's trips not yet invoiced of a period (and of a
// client or a sender), marked and invoiced together into one receivable title of their sum. A
// double click shows a trip's information ("Informações").

#include <QDialog>
#include <QWidget>
#include <memory>

#include "platform/data/DataSet.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
class TButtonEdit;
}  // namespace qv::core::gui

namespace qv::frota {

namespace controleviagens {
struct ClassificacaoFatura;
}

// The cost centre and the chart-of-accounts entry of a trip's title, asked with the house's look-ups
// where the company keeps them (an active cost centre, an income entry of the chart): a title saved
// without them is only refused at its receipt or its slip's return. False when the user gave up.
bool PerguntaClassificacaoFatura(controleviagens::ClassificacaoFatura& classificacao);

class TForm_FaturamentoControleViagens : public QWidget {
  Q_OBJECT
 public:
  explicit TForm_FaturamentoControleViagens(QWidget* parent = nullptr);
  ~TForm_FaturamentoControleViagens() override;

  void Pesquisar();
  void MarcarTodos(bool marca);
  // Flips the current row's mark.
  void Alterna();
  void Faturar();
  void MostraInformacoes();
  // The person pickers: the look-up window over clients ("Cliente") or suppliers ("Fornecedor").
  void EscolheCliente();
  void EscolheFornecedor();

  qv::data::DataSet cdsViagens;
  QDateEdit* dtInicial = nullptr;
  QDateEdit* dtFinal = nullptr;
  qv::core::gui::TButtonEdit* edtCliente = nullptr;
  qv::core::gui::TButtonEdit* edtFornecedor = nullptr;
  QLabel* lblTotal = nullptr;
  QTableView* grade = nullptr;
  std::int64_t codCliente = 0;
  std::int64_t codFornecedor = 0;

 protected:
  // Enter moves to the next control, Esc back to the previous one.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Soma();
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
};

// "Informações": a trip's date, first driver, goods value (total less freight), freight, whether
// the goods are the company's own, and its goods lines.
class TForm_InformacoesRomaneio : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_InformacoesRomaneio(QWidget* parent = nullptr);
  ~TForm_InformacoesRomaneio() override;
  std::int64_t codigoRomaneio = 0;
  void Carrega();

  qv::data::DataSet cdsItens;
  QLineEdit* edtData = nullptr;
  QLineEdit* edtMotorista = nullptr;
  QLineEdit* edtTotalMercadorias = nullptr;
  QLineEdit* edtFrete = nullptr;
  class QCheckBox* chkMercadoriaPropria = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
};

}  // namespace qv::frota
