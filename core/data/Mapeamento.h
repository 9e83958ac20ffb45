#pragma once
// IMapeamento: the mapping look-ups the record layer needs. The data model implements it and
// registers its instance at start, so the core does not depend on the data model.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/Campos.h"

namespace qv::core {

class IMapeamento {
 public:
  virtual ~IMapeamento() = default;
  // A copy of the class's descriptors in mapping order, values Null; the class name is matched
  // ignoring ASCII case, and "TCONSULTA" receives every descriptor. Unknown class: empty list.
  virtual std::vector<TCampos> GetCamposClasse(std::string_view nomeClasse) const = 0;
  // Exact, case-sensitive class name; unknown classes get {2, ""}.
  virtual TProperty GetGeneratorClasse(std::string_view nomeClasse) const = 0;
  // True when the class (exact name) has descriptors; class-level SQL is rewritten only for these.
  virtual bool ClasseMapeada(std::string_view nomeClasse) const = 0;
  // The columns of a physical table that hold secrets (descriptors marked Sigiloso), lower case.
  // The table is matched ignoring ASCII case and any schema ("public.usuario" and "usuario" alike);
  // a table the mapping does not know, or without secrets, has none.
  virtual const std::vector<std::string>& ColunasSigilosas(std::string_view tabela) const;
};

// The registered mapping; before any registration an empty mapping that knows no class.
const IMapeamento& Mapeamento();
// Installs the program's mapping (at start, before any domain object is created). The SQL gate
// (core/net, below this layer) is handed a look-up of the registered mapping's secret columns.
void SetMapeamento(std::shared_ptr<const IMapeamento> mapeamento);

}  // namespace qv::core
