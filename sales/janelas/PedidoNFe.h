#pragma once
// The order window's NF-e: "Gerar NF-e" turns the selected billed order into a new, unsaved NF-e on
// the NF-e window; "Gerar NFe Varios Pedidos" marks several received orders of one recipient and
// turns them into one NF-e. Both build the note with no window (TConstrutorNFe on a TNFeEmMontagem)
// and then open the NF-e window on it for the user's review; the orders are linked to the note only
// when the user saves it there.

#include <cstdint>
#include <string>

#include "sales/nfe/NFePedido.h"

class QMenu;
class QWidget;

namespace qv::vendas {

// Closes the window a note is built from once the building ends, also after an error; the NF-e
// window opens it again when it closes.
class FechaAoConcluir {
 public:
  explicit FechaAoConcluir(QWidget* janela) : janela_(janela) {}
  ~FechaAoConcluir();
  FechaAoConcluir(const FechaAoConcluir&) = delete;
  FechaAoConcluir& operator=(const FechaAoConcluir&) = delete;

 private:
  QWidget* janela_;
};

class TForm_Cadastro_Pedido;

// The two menu entries, the marking bar and the space key of the search grid.
void InstalaNFePedido(TForm_Cadastro_Pedido& janela, QMenu* menu);

// "Gerar NF-e" on the selected search row: the note built (MontaNFePedido), then the NF-e window
// opened on it for the user's review.
void GeraNFePedido(TForm_Cadastro_Pedido& janela);

// ---- several orders ----
// True when every listed order is normal, received, without a fiscal document and of the first
// row's recipient (also for an empty list).
bool ValidaPesquisaGerarNFeVariosPedidos(TForm_Cadastro_Pedido& janela);
// "Gerar NFe Varios Pedidos": validates the list and enters the marking mode with no row marked.
void EntraMarcacaoVariosPedidos(TForm_Cadastro_Pedido& janela);
void HabilitaBotoesVariosPedidosNFe(TForm_Cadastro_Pedido& janela, bool habilita);
// A new search of the list ends the marking mode when it is on (its marks go with the old rows).
void SaiMarcacaoVariosPedidos(TForm_Cadastro_Pedido& janela);
void MarcaDesmarcaTodosRegistros(TForm_Cadastro_Pedido& janela, bool marcar);
// Flips the current row's mark and moves to the next row, while the marking bar is shown.
void SelecionaMarcado(TForm_Cadastro_Pedido& janela);
// The marking bar's "Gerar NF-e": the marked orders' key list, then the fill.
void GeraNFeMarcados(TForm_Cadastro_Pedido& janela);
// One NF-e of the orders of the key list "(15, 16)".
void GerarNFeVariosPedidos(TForm_Cadastro_Pedido& janela, const std::string& codigosPedido);

}  // namespace qv::vendas
