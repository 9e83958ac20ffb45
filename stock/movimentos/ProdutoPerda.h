#pragma once
// TProdutoPerda: a quantity of one product lost on a date, with its reason and unit cost. A loss
// writes no stock line: while it has no NF-e the stock free for sale leaves it out, and the NF-e of
// loss moves the goods out through its own lines; from then on the loss is read only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/ClasseBase.h"

namespace qv::estoque {

class TProdutoPerda : public qv::core::TClasseBase {
 public:
  TProdutoPerda();
  void AntesDeInserir() override;
};

// One loss as the window enters it.
struct Perda {
  std::int64_t CODPRODUTO = 0;
  double QUANTIDADE = 0;
  double CUSTO = 0;
  qv::data::Date DATAPERDA;
  std::string MOTIVO;
};

namespace perdas {

// The checks of the item panel, in order: "Produto não encontrado!", "Quantidade inválida!",
// "Custo deve ser Maior do que 0!"; empty when the loss may be posted.
std::string ValidaItem(const Perda& p);

// Every loss in one batch under "TProdutoPerda": all stored or none.
void Incluir(const std::vector<Perda>& perdas);
// Rewrites a loss without NF-e in a batch of its own; one with NF-e is refused.
void Gravar(std::int64_t codigo, const Perda& p);
// Deletes the losses in one batch; refused whole ("Perda já gerou NF-e.Exclusão não permitida.")
// when any of them already has its NF-e.
void Excluir(const std::vector<std::int64_t>& codigos);

// A loss of the whole available quantity of every product of the code range (0 and 0: every
// product) that has stock free; nothing is stored when none has. Returns how many were stored.
std::vector<Perda> PerdasDoEstoqueDisponivel(std::int64_t inicio, std::int64_t fim, const qv::data::Date& data,
                                             const std::string& motivo);
int GerarPerdaTodosProdutos(std::int64_t inicio, std::int64_t fim, const qv::data::Date& data,
                            const std::string& motivo);

// The marks of the search list: at most 600 rows are marked by "Marcar Todos", only losses
// without NF-e, and only while no more than 650 are marked already.
constexpr int kLimiteMarcacao = 600;
constexpr int kLimiteMarcarTodos = 650;
struct MarcaPerda {
  bool gerouNFe = false;
  bool marcado = false;
};
// "Marcar Todos": from the first row, every loss without NF-e until 600 are marked; nothing while
// more than 650 are marked. Returns the number of marked rows.
int MarcarTodos(std::vector<MarcaPerda>& linhas, int marcados);

}  // namespace perdas

}  // namespace qv::estoque
