#pragma once
// "Importar Títulos": three steps over a workbook made from the published template: choose the
// file; review its rows, each marked valid or not with its errors; send the valid ones to the
// maker's web API. Nothing is written to the application server here.

#include <QDialog>

#include <memory>
#include <string>

#include "platform/data/DataSet.h"

class QLabel;
class QStackedWidget;
class QTableView;
class QToolButton;
class QWidget;

namespace qv::core {
class TAuthorization;
}
namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::finance {

class TForm_Importa_Planilha : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_Importa_Planilha(QWidget* parent = nullptr);
  ~TForm_Importa_Planilha() override;

  // The upload picture: the file dialog, then CarregaPlanilha.
  void AbrePlanilha();
  // Reads the workbook; with rows it moves to step 2. A refusal is shown and the window stays.
  void CarregaPlanilha(const std::string& arquivo);
  // The send picture: asks, then sends the valid rows (Enviar) and moves to step 3.
  void EnviarClick();
  void Enviar();
  void Voltar();  // the back arrow: step 1
  void AlternaPainel();  // grid double-click: the side panel opens or closes
  void lblModeloClick();

  // A session other than the program's, for tests.
  void UsaSessao(qv::core::TAuthorization* sessao) { sessao_ = sessao; }

  int Passo() const;  // 1, 2 or 3
  bool PainelAberto() const;
  qv::data::DataSet cdsDados;

  QStackedWidget* cartoes = nullptr;
  QTableView* grade = nullptr;
  QWidget* painelRegistro = nullptr;
  QToolButton* imgEnviar = nullptr;  // step 1's upload picture
  QToolButton* btnEnviar = nullptr;  // step 2's send picture
  QToolButton* btnVoltar = nullptr;
  QLabel* lblModelo = nullptr;

 private:
  void MostraRegistro();
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
  QLabel* registro_ = nullptr;
  qv::core::TAuthorization* sessao_ = nullptr;
};

}  // namespace qv::finance
