/*
 * Describes to the note's register the three stock documents an NF-e can come from: which class
 * and fields to mark, what to write there, and the messages and window that go with them. Each
 * function holds its description and the registered type in local statics, so the first call
 * registers and later calls answer the same type.
 */
#include "stock/OrigensNFeEstoque.h"

#include "stock/ContagemEstoque.h"

namespace qv::estoque {

// Losses and returns are the stock movements' records, below which this library stands: they are
// marked through plain records of their tables.
qv::nfe::TipoOrigemNFe OrigemNFeProdutoPerda() {
  // GEROUNFE is both the field set to 'S' and the one named in campoTemNota, with flag true; the
  // product return names the note's key field there instead, with flag false.
  static const qv::nfe::DescricaoOrigemNFe d{
      .nome = "Perda de Produto",
      .marcaNaNota = "NFEVIAPRODUTOPERDA",
      .classe = "TProdutoPerda",
      .campoNota = "CODNFE",
      .fixos = {{"GEROUNFE", "'S'"}},
      .campoTemNota = "GEROUNFE",
      .flag = true,
      .empresa = true,
      .espera = "Atualizando dados perda, aguarde...",
      .recusa = "Perda de produto já possui NF-e. A NF-e não foi gravada.",
      .janela = "TForm_Movimento_Perda_Produto",
  };
  static const auto tipo = qv::nfe::RegistraOrigemNFe(d);
  return tipo;
}

qv::nfe::TipoOrigemNFe OrigemNFeProdutoDevolucao() {
  static const qv::nfe::DescricaoOrigemNFe d{
      .nome = "Devolução de Produto",
      .marcaNaNota = "NFEVIAPRODUTODEVOLUCAO",
      .classe = "TProdutoDevolucao",
      .campoNota = "CODNFE",
      .fixos = {},
      .campoTemNota = "CODNFE",
      .flag = false,
      .empresa = true,
      .espera = "Atualizando dados devolução, aguarde...",
      .recusa = "Devolução de produto já possui NF-e. A NF-e não foi gravada.",
      .janela = "TForm_Movimento_Devolucao_Produto",
  };
  static const auto tipo = qv::nfe::RegistraOrigemNFe(d);
  return tipo;
}

// campoNota and campoTemNota stay empty because the note's key has two possible fields,
// CODNFEENTRADA and CODNFESAIDA. fabrica makes the record a TContagemEstoque rather than a plain
// TClasseBase.
qv::nfe::TipoOrigemNFe OrigemNFeContagemEstoque() {
  // A count takes the note of its entry or of its exit adjustment, by the note's direction.
  static const qv::nfe::DescricaoOrigemNFe d{
      .nome = "Contagem de Estoque",
      .marcaNaNota = "NFEVIACONTAGEMESTOQUE",
      .classe = "TContagemEstoque",
      .campoNota = "",
      .fixos = {{"STATUS", "'J'"}},
      .campoTemNota = "",
      .flag = false,
      .empresa = false,
      .espera = "Atualizando contagem de estoque, aguarde...",
      .recusa = "Contagem de estoque já possui NF-e deste tipo. A NF-e não foi gravada.",
      .campoNotaEntrada = "CODNFEENTRADA",
      .campoNotaSaida = "CODNFESAIDA",
      .janela = "TForm_Movimento_Contagem_Estoque",
      .fabrica = [] { return std::unique_ptr<qv::core::TClasseBase>(std::make_unique<TContagemEstoque>()); },
  };
  static const auto tipo = qv::nfe::RegistraOrigemNFe(d);
  return tipo;
}

}  // namespace qv::estoque
