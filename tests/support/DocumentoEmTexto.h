#pragma once
// A document being built (a note, a CT-e) written out as text, dataset by dataset and field by field,
// with what differs from run to run masked, and its comparison with a golden file: a window's path
// and the builder's path with no window are held to the same file.
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/data/DataSet.h"

namespace qvtest {

// Every field of every row, in the dataset's order; dates and the fields `mascarados` (the run's keys
// and clock readings) masked when set, and the fields `doAbridor` (what the window gives on opening,
// a number its numbering dialog asks for) masked whether set or not.
inline std::string LinhasEmTexto(const char* nome, qv::data::DataSet& d, const std::set<std::string>& mascarados,
                                 const std::set<std::string>& doAbridor = {}) {
  std::ostringstream s;
  int n = 0;
  for (d.First(); !d.Eof(); d.Next()) {
    s << "[" << nome << " " << ++n << "]\n";
    for (int i = 0; i < d.FieldCount(); ++i) {
      const auto& f = d.Fields(i);
      std::string v = f.IsNull() ? "<nulo>" : f.AsString();
      using qv::data::TFieldType;
      const auto t = f.DataType();
      if (doAbridor.contains(f.FieldName()))
        v = "<" + f.FieldName() + " de quem abre>";
      else if (!f.IsNull() && (t == TFieldType::ftDate || t == TFieldType::ftDateTime || t == TFieldType::ftTime))
        v = "<data>";
      else if (!f.IsNull() && mascarados.contains(f.FieldName()))
        v = "<" + f.FieldName() + ">";
      s << f.FieldName() << "=" << v << "\n";
    }
  }
  return s.str();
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

}  // namespace qvtest
