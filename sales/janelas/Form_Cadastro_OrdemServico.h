#pragma once
// TForm_Cadastro_OrdemServico: "Ordem de Serviço", the window of the service orders. Its search page
// lists the company's orders (every order at opening) and filters them by number alone, or by
// client, vehicle plate, status and the emission and delivery periods; an overdue delivery shows red.

#include <cstdint>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QWidget;

namespace qv::vendas {

struct FiltroOrdemServico;

class TForm_Cadastro_OrdemServico : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_OrdemServico(QWidget* parent = nullptr);
  ~TForm_Cadastro_OrdemServico() override;

  // The filters as the panel holds them; a filter switched on without its value raises its message.
  bool Pesquisar() override;
  // "Filtrar": the filter defaults (open orders of the last 15 days), then the panel shown or hidden.
  void Filtrar();
  bool FiltroVisivel() const;
  // "&Excluir": the list's order, unless finished, after the confirmation.
  bool Excluir() override;
  // "Finalizar Ordem Serviço" and "Reabrir O.S não Faturadas" on the list's order; the list is
  // searched again and put back on it, also after a refusal. An empty list does nothing.
  void FinalizarOrdemServico();
  void ReabrirOrdemServico();
  // "Faturar": the list's order, as stored now, through the service orders' receipt screen; refused
  // when there is none, it was received, its total is 0 or the cash receipt is not configured.
  void Faturar();

 private:
  void MontaFiltros();
  FiltroOrdemServico FiltroDaTela() const;
  void MontaOpcoes();
  // `acao` on the list's order under `espera`, then the list searched again on the same order.
  void MudaStatusDaLinha(const char* espera, void (*acao)(std::int64_t));

  QWidget* painelFiltros_ = nullptr;
  QComboBox* cmbStatus_ = nullptr;
  QCheckBox* cbEmissao_ = nullptr;
  QDateEdit* dtEmissaoInicio_ = nullptr;
  QDateEdit* dtEmissaoFim_ = nullptr;
  QCheckBox* cbNumero_ = nullptr;
  QLineEdit* edtNumero_ = nullptr;
  QCheckBox* cbDestinatario_ = nullptr;
  QLineEdit* edtDestinatario_ = nullptr;
  QCheckBox* cbEntrega_ = nullptr;
  QDateEdit* dtEntregaInicio_ = nullptr;
  QDateEdit* dtEntregaFim_ = nullptr;
  QCheckBox* cbPlaca_ = nullptr;
  QLineEdit* edtPlaca_ = nullptr;
};

}  // namespace qv::vendas
