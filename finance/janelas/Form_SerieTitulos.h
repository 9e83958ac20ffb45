#pragma once
// The two windows that generate receivable titles for many clients at once: the monthly fees
// ("Inclusão de Mensalidades") and the annuities ("Inclusão de Anuidade"). Both pick a month, list
// what would be generated with a mark per row, and write the marked rows in one statement; the
// base holds the month, the marked grid and the buttons, each window its list and its messages.

#include <vector>

#include <QDialog>

#include "core/base/Tipos.h"
#include "finance/receber/GeracaoTitulos.h"
#include "platform/ui/UiService.h"

class QComboBox;
class QPushButton;
class QTableWidget;

namespace qv::finance {

class TFormSerieTitulos : public QDialog {
  Q_OBJECT
 public:
  QComboBox* Mes() const { return cmbMes_; }
  QTableWidget* Grade() const { return grade_; }
  qv::core::TRespostaForm RespostaForm = qv::core::TRespostaForm::rfNenhuma;

  void MarcarTodos();
  void DesmarcarTodos();
  int QtdSelecionados() const;

 protected:
  TFormSerieTitulos(QWidget* parent, const char* objeto, const char* titulo, const char* gerar,
                    const QStringList& colunas);
  // The month chosen (1..12), 0 for a text that is no month name.
  int MesEscolhido() const;
  // Replaces the rows: one text per column after the mark, every row marked.
  void Preenche(const std::vector<QStringList>& linhas);
  bool Marcada(int linha) const;
  void SetMarcada(int linha, bool marcada);
  void Informa(qv::ui::MessageKind tipo, const char* texto);
  bool Pergunta(const char* texto);

  virtual void Gerar() = 0;
  virtual void Confirmar() = 0;
  virtual void Cancelar() = 0;

 private:
  QComboBox* cmbMes_ = nullptr;
  QTableWidget* grade_ = nullptr;
};

class TForm_Cadastro_MensalidadeTituloReceber : public TFormSerieTitulos {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_MensalidadeTituloReceber(QWidget* parent = nullptr);
  // Whether any client is marked to pay a monthly fee; otherwise warns "Não existe clientes marcados
  // com a opção de gerar mensalidade." (the opener then does not show the window).
  bool PegaClientesGeraMensalidade();
  void Gerar() override;      // "Gerar"
  void Confirmar() override;  // "Confirmar": writes the marked fees and closes
  void Cancelar() override;   // "Cancelar"

 private:
  std::vector<TituloProposto> mensalidades_;
};

class TForm_Cadastro_Anuidade_Titulo_Receber : public TFormSerieTitulos {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Anuidade_Titulo_Receber(QWidget* parent = nullptr);
  void Gerar() override;      // "Buscar Clientes"
  void Confirmar() override;  // "Confirmar": twelve titles per marked client
  void Cancelar() override;   // "Cancelar"

 private:
  std::vector<ClienteAnuidade> clientes_;
  int mes_ = 0;
};

}  // namespace qv::finance
