#pragma once
// A note being built (header, items, payments, instalments) written out as text field by field with
// what differs from run to run masked, for the golden file both the NF-e window's path and the
// builders' path with no window are held to.
#include <set>
#include <string>

#include "fiscal/nfe/modelo/NFeEmMontagem.h"
#include "platform/data/DataSet.h"
#include "tests/support/DocumentoEmTexto.h"

namespace qv::nfe::teste {

// What differs from run to run: the keys the fixture rows took, the clock, the user and version.
inline const std::set<std::string>& CamposDaExecucao() {
  static const std::set<std::string> campos = {
      "CODDESTINATARIO", "CODIGOEXTERNO", "CODPRODUTO", "CODIGOEXTERNOPRODUTO", "LOCALESTOQUE", "CODEMPRESA",
      "NUMEROTITULO",    "HORAEMISSAO",   "HORASAIDAENTRADA", "VERSAOPROC", "NFEVERSAOQUORVANE", "USUARIO"};
  return campos;
}

using qvtest::ComparaComGolden;

inline std::string LinhasEmTexto(const char* nome, qv::data::DataSet& d) {
  return qvtest::LinhasEmTexto(nome, d, CamposDaExecucao());
}

// The note's four datasets (a built note, or the NF-e window's own, which holds the same ones).
inline std::string NotaEmTexto(qv::data::DataSet& dados, qv::data::DataSet& itens, qv::data::DataSet& pagamentos,
                               qv::data::DataSet& duplicatas) {
  return LinhasEmTexto("nota", dados) + LinhasEmTexto("item", itens) + LinhasEmTexto("pagamento", pagamentos) +
         LinhasEmTexto("duplicata", duplicatas);
}
inline std::string NotaEmTexto(TNFeEmMontagem& m) {
  return NotaEmTexto(m.cdsDados, m.cdsItens, m.cdsFormaPagamento, m.cdsDuplicata);
}

}  // namespace qv::nfe::teste
