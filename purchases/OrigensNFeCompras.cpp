#include "purchases/OrigensNFeCompras.h"

#include "purchases/ProdutoTransferenciaNotaEntrada.h"

namespace qv::compras {

qv::nfe::TipoOrigemNFe OrigemNFeProdutoTransfNotaEntrada() {
  // A transfer whose note is cancelled, voided, denied or deleted may be issued again.
  static const qv::nfe::DescricaoOrigemNFe d{
      .nome = "Transferência de Produto Via Nota",
      .marcaNaNota = "NFEVIAPRODUTOTRANSFNOTAENTRADA",
      .classe = "TProdutoTransferenciaNotaEntrada",
      .campoNota = "CODNFE",
      .fixos = {},
      .campoTemNota = "CODNFE",
      .flag = false,
      .empresa = false,
      .espera = "Atualizando dados produto transferência, aguarde...",
      .recusa = "Transferência de produto já possui NF-e. A NF-e não foi gravada.",
      .liberaSemNota = true,
      .janela = "TForm_Movimento_Produto_Transferencia_NotaEntrada",
      .fabrica =
          [] { return std::unique_ptr<qv::core::TClasseBase>(std::make_unique<TProdutoTransferenciaNotaEntrada>()); },
  };
  static const auto tipo = qv::nfe::RegistraOrigemNFe(d);
  return tipo;
}

}  // namespace qv::compras
