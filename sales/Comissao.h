#pragma once
// The commission tables of the sellers' functions: TComissaoDados (the table: kind 1 holds one cash
// and one term percentage, kind 2 a pair per product in TComissaoDadosProduto rows), the replication
// of typed percentages over the listed products, and the saves of a new and of an edited table,
// each in one batch.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/ClasseBase.h"

namespace qv::data {
class DataSet;
}

namespace qv::vendas {

// One "Replicar" as the server repeats it at the save: the percentages (none: the column is left as
// it is) over the products of a group, or of the whole list.
struct TReplicacaoComissao {
  std::optional<std::int64_t> grupo;
  std::optional<double> aVista, aPrazo;
};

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
  // One replication over this table's rows, by the server (queued in an open batch).
  void ReplicaComissaoDadosProduto(const TReplicacaoComissao& replicacao);
};

// The product list of a table (0: a new one) of the company, of one group when given: CODIGO,
// CODCOMISSAODADOS, CODPRODUTOCOMISSAODADOS, CODIGOEXTERNOPRODUTO, NOMEPRODUTO, PERCENTCOMISSAOAVISTA,
// PERCENTCOMISSAOAPRAZO, CODGRUPO and ALTERADO "N" (fields defined when the dataset has none).
void ListaProdutosComissao(qv::data::DataSet& produtos, std::int64_t empresa, std::int64_t tabela,
                           std::optional<std::int64_t> grupo);

// "Replicar": the cash (`aVista`) and term (`aPrazo`) percentages typed over the listed products (of
// `grupo` only, when given). A zero leaves its column alone; both zero replicate nothing. Replicated
// rows are marked ALTERADO "S", unless typed into ("D"): those keep their mark, so the save sends
// their values after the server's replication. Answers the message to show and its kind, and the
// replication done, for the save of an edited table.
struct TResultadoReplicacao {
  bool aviso = false;  // a warning; otherwise an information
  std::string mensagem;
  int linhas = 0;
  std::optional<TReplicacaoComissao> replicacao;
};
TResultadoReplicacao ReplicaComissoes(qv::data::DataSet& produtos, double aVista, double aPrazo,
                                      std::optional<std::int64_t> grupo);

// A new table from the header row and, for kind 2, one row per listed product. Answers its key.
std::int64_t IncluiComissao(const qv::data::DataSet& cabecalho, qv::data::DataSet& produtos);
// An edited table, read (and locked) as `tabela`: the header's changes, and for kind 2 the
// replications done since it was listed, repeated by the server over the table's rows, then the rows
// typed into (ALTERADO "D": updated, or inserted when they have no key yet); the lock is released
// with the save. One batch; any failure stores nothing.
void GravaComissao(qv::core::TClasseBase& tabela, const qv::data::DataSet& cabecalho, qv::data::DataSet& produtos,
                   const std::vector<TReplicacaoComissao>& replicacoes = {});

void RegistraClassesComissao();

}  // namespace qv::vendas
