#pragma once
// The commission tables of the sellers' functions: TComissaoDados (the table: kind 1 holds one cash
// and one term percentage, kind 2 a pair per product in TComissaoDadosProduto rows), the replication
// of typed percentages over the listed products, and the saves of a new and of an edited table,
// each in one batch.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/ClasseBase.h"

namespace qv::data {
class DataSet;
}

namespace qv::vendas {

class TComissaoDados : public qv::core::TClasseBase {
 public:
  TComissaoDados();
  // The table belongs to the logged company.
  void AntesDeInserir() override;
  // Only the logged company's tables are read.
  void AntesDePesquisar() override;
  // The product rows to write; rows without a key get keys reserved in one server call.
  void preencheItens(std::string_view classeItem, qv::data::DataSet& cds);
  // Both percentages of every row of `cds` for this table in one server call (queued in an open
  // batch): rows with a CODIGO are updated, the others inserted for their CODPRODUTOCOMISSAODADOS.
  // False, with the reason in Erro(), when it could not be sent.
  bool AtualizaDadosComissaoProdutos(qv::data::DataSet& cds);
};

// The product list of a table (0: a new one) of the company, of one group when given: CODIGO,
// CODCOMISSAODADOS, CODPRODUTOCOMISSAODADOS, CODIGOEXTERNOPRODUTO, NOMEPRODUTO, PERCENTCOMISSAOAVISTA,
// PERCENTCOMISSAOAPRAZO, CODGRUPO and ALTERADO "N" (fields defined when the dataset has none).
void ListaProdutosComissao(qv::data::DataSet& produtos, std::int64_t empresa, std::int64_t tabela,
                           std::optional<std::int64_t> grupo);

// "Replicar": the cash (`aVista`) and term (`aPrazo`) percentages typed over the listed products (of
// `grupo` only, when given). A zero leaves its column alone; both zero replicate nothing. Replicated
// rows are marked ALTERADO "S". Answers the message to show and its kind.
struct TResultadoReplicacao {
  bool aviso = false;  // a warning; otherwise an information
  std::string mensagem;
  int linhas = 0;
};
TResultadoReplicacao ReplicaComissoes(qv::data::DataSet& produtos, double aVista, double aPrazo,
                                      std::optional<std::int64_t> grupo);

// A new table from the header row and, for kind 2, one row per listed product. Answers its key.
std::int64_t IncluiComissao(const qv::data::DataSet& cabecalho, qv::data::DataSet& produtos);
// An edited table, read (and locked) as `tabela`: the header's changes, and for kind 2 the rows
// marked ALTERADO "S" (updated, or inserted when they have no key yet); the lock is released with
// the save. One batch; any failure stores nothing.
void GravaComissao(qv::core::TClasseBase& tabela, const qv::data::DataSet& cabecalho, qv::data::DataSet& produtos);

void RegistraClassesComissao();

}  // namespace qv::vendas
