#pragma once
// A note being built, written out as text field by field (header, items, payments, instalments) with
// what differs from run to run masked, and its comparison with a golden file: the windows' path and
// the builders' path with no window compare with the same file.
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "fiscal/nfe/modelo/NFeEmMontagem.h"
#include "platform/data/DataSet.h"

namespace qv::nfe::teste {

// What differs from run to run: the keys the fixture rows took, the clock, the user and version.
inline const std::set<std::string>& CamposDaExecucao() {
  static const std::set<std::string> campos = {
      "CODDESTINATARIO", "CODIGOEXTERNO", "CODPRODUTO", "CODIGOEXTERNOPRODUTO", "LOCALESTOQUE", "CODEMPRESA",
      "NUMEROTITULO",    "HORAEMISSAO",   "HORASAIDAENTRADA", "VERSAOPROC", "NFEVERSAOQUORVANE", "USUARIO"};
  return campos;
}

// Every field of every row, in the dataset's order; dates, the run's keys and clock readings masked.
inline std::string LinhasEmTexto(const char* nome, qv::data::DataSet& d) {
  std::ostringstream s;
  int n = 0;
  for (d.First(); !d.Eof(); d.Next()) {
    s << "[" << nome << " " << ++n << "]\n";
    for (int i = 0; i < d.FieldCount(); ++i) {
      const auto& f = d.Fields(i);
      std::string v = f.IsNull() ? "<nulo>" : f.AsString();
      const auto t = f.DataType();
      if (!f.IsNull() && (t == qv::core::ftDate || t == qv::core::ftDateTime || t == qv::core::ftTime))
        v = "<data>";
      else if (!f.IsNull() && CamposDaExecucao().contains(f.FieldName()))
        v = "<" + f.FieldName() + ">";
      s << f.FieldName() << "=" << v << "\n";
    }
  }
  return s.str();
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

// `obtido` against the golden file `pasta`/`nome`; on a difference this run's text is left in the
// test's temporary folder for a person to compare.
inline void ComparaComGolden(const std::string& pasta, const std::string& nome, const std::string& obtido) {
  const std::string arquivo = pasta + "/" + nome;
  std::ifstream in(arquivo);
  std::stringstream esperado;
  esperado << in.rdbuf();
  if (obtido != esperado.str()) std::ofstream(::testing::TempDir() + nome) << obtido;
  ASSERT_TRUE(in.good() || !esperado.str().empty()) << "golden file missing: " << arquivo;
  EXPECT_EQ(obtido, esperado.str()) << arquivo << " (this run's note in " << ::testing::TempDir() + nome << ")";
}

}  // namespace qv::nfe::teste
