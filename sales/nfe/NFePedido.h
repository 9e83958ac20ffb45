#pragma once
// A sales order's NF-e, built with no window: "Gerar NF-e" on one billed order and "Gerar NFe Varios
// Pedidos" on several received orders of one recipient fill a TNFeEmMontagem through the NF-e
// builder (fiscal/nfe/modelo/ConstrutorNFe.h); the order window then opens the NF-e window on it
// (sales/janelas/PedidoNFe.h). The orders are linked to the note only when the user saves it there.

#include <cstdint>
#include <functional>
#include <string>

#include "fiscal/nfe/modelo/RespostasMontagem.h"
#include "platform/data/Currency.h"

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

// The NF-e of the billed order `codigo` for the person of external code `destinatario`, built into
// `nota` with no window: header defaults, recipient, payments and invoice, items with their taxes
// and the totals. The ST CFOP question goes to `respostas`. False (told to the user) without a recipient.
bool MontaNFePedido(std::int64_t codigo, std::int64_t destinatario, qv::nfe::TNFeEmMontagem& nota,
                    qv::nfe::TRespostasMontagem& respostas = qv::nfe::RespostasInstaladas());

// The one NF-e of the orders of `lista` ("(15, 16)") for the person of external code `destinatario`,
// built into `nota` with no window: items in query order, each order's freight once, payments summed
// per code. `aoComecar` runs once there are items and the building starts. False (told to the user)
// without items or recipient, or when the user kept a note being typed.
bool MontaNFeVariosPedidos(const std::string& lista, std::int64_t destinatario, qv::nfe::TNFeEmMontagem& nota,
                           const std::function<void()>& aoComecar = {},
                           qv::nfe::TRespostasMontagem& respostas = qv::nfe::RespostasInstaladas());
}  // namespace qv::vendas
