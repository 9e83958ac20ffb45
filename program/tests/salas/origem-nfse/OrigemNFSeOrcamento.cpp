#include "program/tests/salas/origem-nfse/OrigemNFSeOrcamento.h"

namespace qv::amostra {

qv::servicos::TipoOrigemNFSe OrigemNFSeOrcamento() {
  // The note has no column of its own for quotes. The quote keeps its note in its order column, as
  // this room chose, and is marked through a plain record of its table (no factory).
  static const qv::servicos::DescricaoOrigemNFSe d{
      .nome = "Orçamento",
      .marcaNaNota = nullptr,
      .classe = "TOrcamento",
      .campoNota = "CODPEDIDO",
      .recusa = "Orçamento já possui NFS-e!",
      .espera = "Atualizando orçamento, aguarde...",
      .esperaLibera = "Liberando orçamento, aguarde...",
      .janela = "TForm_Cadastro_Orcamento",
  };
  static const auto tipo = qv::servicos::RegistraOrigemNFSe(d);
  return tipo;
}

}  // namespace qv::amostra
