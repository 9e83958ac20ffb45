#pragma once
// The small dialogs of the order window: the progress status ("Alteração Status Andamento Pedido")
// and the shipping data ("Dados de Envio do Pedido") of the selected order, each written alone; and
// the markup calculator the NF-e window opens for an item ("Calcular Valor por Markup").

#include "core/gui/DialogoEntrada.h"

#include "platform/data/DataSet.h"

class QButtonGroup;
class QPushButton;

namespace qv::core::gui {
class DbNumberEdit;
}

namespace qv::vendas {

class TForm_Cadastro_Pedido;

using qv::core::gui::TDialogoEntrada;

class TForm_Input_Status_Andamento_Pedido : public TDialogoEntrada {
  Q_OBJECT
 public:
  explicit TForm_Input_Status_Andamento_Pedido(QWidget* parent = nullptr);
  ~TForm_Input_Status_Andamento_Pedido() override;
  // The row of the order: its key and current status (outside 6..8 no item is chosen).
  void Carrega(std::int64_t codigo, int statusAndamento);
  void AtualizaStatusAndamentoPedido();

  qv::data::DataSet cdsdados;
  QButtonGroup* rgStatusAndamento = nullptr;
  bool vStatusAndamentoAtualizado = false;
};

class TForm_Input_Dados_Envio_Pedido : public TDialogoEntrada {
  Q_OBJECT
 public:
  explicit TForm_Input_Dados_Envio_Pedido(QWidget* parent = nullptr);
  ~TForm_Input_Dados_Envio_Pedido() override;
  // Reads the order's shipping code and date into the row, left in edit.
  void Carrega(std::int64_t codigo);
  void AtualizaDadosEnvioPedido();

  qv::data::DataSet cdsdados;
  bool vDadosEnvioAtualizado = false;
};

class TForm_Calculo_ValorViaMarkup : public TDialogoEntrada {
  Q_OBJECT
 public:
  explicit TForm_Calculo_ValorViaMarkup(QWidget* parent = nullptr);
  ~TForm_Calculo_ValorViaMarkup() override;
  // VALOR := CUSTO × (100 + MARKUP) / 100, both taken to four decimals first.
  void CalculaValorVenda();

  qv::data::DataSet cdsCalculo;
  qv::core::gui::DbNumberEdit* edtMarkup = nullptr;
  bool vExporta = false;

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;
};


// The window's two buttons: open the dialog on the selected order and refresh the list after a write.
void AlteraStatusAndamento(TForm_Cadastro_Pedido& janela);
void AlteraDadosEnvio(TForm_Cadastro_Pedido& janela);

}  // namespace qv::vendas
