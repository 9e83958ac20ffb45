/*
 * Fills a caller's note from one quote in a fixed order: the origin goes first, because the
 * defaults given to Inicia are read by its type, and the single item follows.
 */
#include "program/tests/salas/origem-nfse/NFSeDoOrcamento.h"

#include "program/tests/salas/origem-nfse/OrigemNFSeOrcamento.h"

namespace qv::amostra {

void MontaNFSeDoOrcamento(std::int64_t codigo, const std::string& servico, const std::string& valor,
                          qv::servicos::TNFSeEmMontagem& nota) {
  nota.origem = {OrigemNFSeOrcamento(), codigo};
  nota.Inicia(qv::servicos::LePadroesNovaNFSe(nota.origem.tipo), 0);
  nota.IncluiItem({{"CONTROLE", "1"}, {"DESCRICAOSERVICO", servico}, {"QUANTIDADE", "1"}, {"VALORSERVICO", valor},
                   {"ALIQUOTA", "5"}, {"ISSRETIDO", "N"}});
}

}  // namespace qv::amostra
