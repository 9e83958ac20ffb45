#include "sales/EfeitosPedidoNFe.h"

#include <memory>
#include <string>
#include <vector>

#include "core/data/Dao.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/registro/EfeitosNFe.h"
#include "fiscal/nfe/registro/NFe.h"
#include "sales/Pedido.h"
#include "stock/ControleEstoqueReserva.h"
#include "stock/DocumentoEstoque.h"

namespace qv::vendas {

namespace {

using qv::data::Variant;

// The order's TIPODOCUMENTO when its fiscal document is an NF-e.
constexpr int kDocumentoNFe = 1;

bool ViaPedido(const qv::nfe::TNFe& nfe) { return nfe.GetCampo("NFEVIAPEDIDO").AsString() == "S"; }

// The order billed by this note, read whole (0 when none).
std::int64_t PedidoDaNota(const qv::nfe::TNFe& nfe, TPedido& pedido) {
  // The key alone first, over the order's mapping; the order is then read whole.
  qv::core::TClasseBase busca("TPedido");
  const std::string sql = busca.ConverteClasseToSQL(
      " SELECT TPedido.CODIGO FROM TPedido WHERE TPedido.TIPODOCUMENTO = " + std::to_string(kDocumentoNFe) +
      " AND TPedido.CODDOCUMENTO = " + std::to_string(nfe.GetCampo("CODIGO").AsInt64()) +
      " AND TPedido.CODEMPRESA = " + std::to_string(qv::core::EmpresaLogada()));
  const auto codigo = qv::core::GatewaySQL().ValorImediato(sql, "TPedido").TryInt64().value_or(0);
  if (codigo <= 0 || !pedido.Read(std::to_string(codigo))) return 0;
  return codigo;
}

// The order goes back to "not billed": no fiscal document, progress 4. Written through a plain class
// of the order's table, so none of the order's own hooks run (they would move its reserve again).
struct PedidoSemGatilhos : qv::core::TClasseBase {
  PedidoSemGatilhos() : TClasseBase("TPedido") {}
};

void LiberaPedidos(const qv::nfe::TNFe& nfe) {
  constexpr int kIgual = static_cast<int>(qv::core::tcIgual);
  qv::core::TDao<PedidoSemGatilhos>::Update(
      {"TIPODOCUMENTO", "STATUSANDAMENTO", "CODDOCUMENTO"}, {Variant(0), Variant(4), Variant(0)},
      {"CODDOCUMENTO", "CODEMPRESA"}, {kIgual, kIgual},
      {nfe.GetCampo("CODIGO"), Variant(qv::core::EmpresaLogada())}, false);
}

class EfeitosPedido : public qv::nfe::IEfeitosNFe {
 public:
  void NaTransicao(qv::nfe::TNFe& nfe, std::string_view) override {
    const std::string status = nfe.GetCampo("STATUS").AsString();
    if ((status == "A" || status == "C") && !(EmpresaRegimeMei() && ViaPedido(nfe))) {
      TPedido pedido;
      if (PedidoDaNota(nfe, pedido) > 0) {
        qv::estoque::TDocumentoClasse doc(pedido);
        doc.ComLista(qv::estoque::kItens, pedido.ListItem());
        qv::estoque::TControleEstoqueReserva::BaixaEstoque(qv::estoque::Pedido{doc}, status);
      }
    }
    // A denied note can never be sent again either: its orders would otherwise stay locked to it.
    if ((status == "C" || status == "I" || status == "D") && ViaPedido(nfe)) LiberaPedidos(nfe);
  }
  void NaExclusao(qv::nfe::TNFe& nfe) override {
    if (ViaPedido(nfe)) LiberaPedidos(nfe);
  }
};

// The consignment or service order a note was made from can make another one once the note is
// cancelled, voided, denied or deleted. Class-level updates: the documents' hooks (the
// consignment's reserve) have nothing to do with the link.
struct ConsignacaoSemGatilhos : qv::core::TClasseBase {
  ConsignacaoSemGatilhos() : TClasseBase("TConsignacao") {}
};
struct OrdemServicoSemGatilhos : qv::core::TClasseBase {
  OrdemServicoSemGatilhos() : TClasseBase("TOrdemServico") {}
};

template <class Documento>
void Libera(const qv::nfe::TNFe& nfe, std::vector<std::string> campos, std::vector<Variant> valores,
            const char* campoNota) {
  constexpr int kIgual = static_cast<int>(qv::core::tcIgual);
  qv::core::TDao<Documento>::Update(campos, valores, {campoNota, "CODEMPRESA"}, {kIgual, kIgual},
                                    {nfe.GetCampo("CODIGO"), Variant(qv::core::EmpresaLogada())}, false);
}

void LiberaOrigens(const qv::nfe::TNFe& nfe) {
  if (nfe.GetCampo("NFEVIACONSIGNACAO").AsString() == "S")
    Libera<ConsignacaoSemGatilhos>(nfe, {"GEROUNFE", "CODNFE"}, {Variant("N"), Variant(0)}, "CODNFE");
  if (nfe.GetCampo("NFEVIAORDEMSERVICO").AsString() == "S")
    Libera<OrdemServicoSemGatilhos>(nfe, {"CODNFEGERADA"}, {Variant(0)}, "CODNFEGERADA");
}

class EfeitosOrigens : public qv::nfe::IEfeitosNFe {
 public:
  void NaTransicao(qv::nfe::TNFe& nfe, std::string_view) override {
    const std::string status = nfe.GetCampo("STATUS").AsString();
    if (status == "C" || status == "I" || status == "D") LiberaOrigens(nfe);
  }
  void NaExclusao(qv::nfe::TNFe& nfe) override { LiberaOrigens(nfe); }
};

}  // namespace

void RegistraEfeitosPedidoNFe() {
  qv::nfe::RegistraEfeitosNFe("pedido", std::make_shared<EfeitosPedido>());
  qv::nfe::RegistraEfeitosNFe("consignacao", std::make_shared<EfeitosOrigens>());
}

}  // namespace qv::vendas
