#pragma once
// The order window's NF-e: "Gerar NF-e" turns the selected billed order into a new, unsaved NF-e on
// the NF-e window; "Gerar NFe Varios Pedidos" marks several received orders of one recipient and
// turns them into one NF-e. Both build the note with no window (TConstrutorNFe on a TNFeEmMontagem)
// and then open the NF-e window on it for the user's review; the orders are linked to the note only
// when the user saves it there.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/data/Currency.h"

class QMenu;
class QWidget;

namespace qv::data {
class DataSet;
}
namespace qv::core {
class TClasseBase;
}
namespace qv::nfe {
struct TNFeEmMontagem;
}

namespace qv::vendas {

// What the sales documents' NF-e fills read of the company and its configuration.
inline constexpr const char* kSimplesNFeVenda =
    "DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL,  NÃO GERA DIREITO A CRÉDITO FISCAL DE IPI E "
    "ICMS.\r\n";
struct RegrasNFeVenda {
  int tipoImposto = 1;
  std::string ufEmpresa;
  qv::data::Currency aliquotaPis;
  qv::data::Currency aliquotaCofins;
  bool usaDesconto = true;  // utilizadescontogerarnfe "S"
  std::string observacao;   // observacaogeral
};
RegrasNFeVenda LeRegrasNFeVenda();
// The note's additional information: the Simples Nacional sentence in regime 3, the general
// observation and the reference to the document it came from.
std::string InformacaoComplementarNFeVenda(const RegrasNFeVenda& r, const std::string& referencia);

// The item row's taxable unit and quantity, written from a document line of `quantidade` units of
// its product: a product taxed by another unit counts its QUANTIDADETRIBUTADA of it per unit sold
// (12 × 3 → 36), any other its sold unit and quantity; and the product's current cost.
void GravaUnidadeTributadaECusto(qv::data::DataSet& itens, const qv::core::TClasseBase& linha,
                                 qv::data::Currency quantidade);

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
// The NF-e of the billed order `codigo` for the person of external code `destinatario`, built into
// `nota` with no window: header defaults, recipient, payments and invoice, items with their taxes
// and the totals. The ST CFOP question opens over `dono`. False (told to the user) without a recipient.
bool MontaNFePedido(std::int64_t codigo, std::int64_t destinatario, qv::nfe::TNFeEmMontagem& nota, QWidget* dono);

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
// The one NF-e of the orders of `lista` ("(15, 16)") for the person of external code `destinatario`,
// built into `nota` with no window: items in query order, each order's freight once, payments summed
// per code. `aoComecar` runs once there are items and the building starts. False (told to the user)
// without items or recipient, or when the user kept a note being typed.
bool MontaNFeVariosPedidos(const std::string& lista, std::int64_t destinatario, qv::nfe::TNFeEmMontagem& nota,
                           const std::function<void()>& aoComecar = {});
// One NF-e of the orders of the key list "(15, 16)".
void GerarNFeVariosPedidos(TForm_Cadastro_Pedido& janela, const std::string& codigosPedido);

}  // namespace qv::vendas
