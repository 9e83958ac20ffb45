#pragma once
// The sales turnover: what came in (purchase invoices and entry NF-e), what went out (authorised
// exit NF-e and billed orders, less returns) and what is in stock, per product or per brand, group
// or tag set, with the sales as a share of the entries in quantity and value.
#include "platform/data/Variant.h"

#include <cstdint>
#include <string>

namespace qv::data {
class DataSet;
}

namespace qv::reports {

struct TPeriodo {
  qv::data::DateTime Inicio;
  qv::data::DateTime Fim;
  bool Filtrar = false;
};

struct TGiroVendaInput {
  std::int64_t Marca = 0;  // internal keys; 0: no filter
  std::int64_t Produto = 0;
  std::int64_t Grupo = 0;
  std::string TagsExclusivas;    // every one required, comma-separated
  std::string TagsAlternativas;  // at least one required
  TPeriodo Periodo;
};

// One statement per grouping; its twelve columns: codigo, descricao, quantidade_entrada,
// quantidade_vendida, quantidade_atual, valor_total_entrada, custo_medio, valor_total_saida,
// preco_medio, lucro_vendas, giro_quantidade, giro_valor.
class TGiroVendaSqls {
 public:
  static std::string SqlProduto(const TGiroVendaInput& in);
  static std::string SqlMarca(const TGiroVendaInput& in);
  static std::string SqlGrupo(const TGiroVendaInput& in);
  static std::string SqlTags(const TGiroVendaInput& in);
  static std::string SqlTagsAgrupadas(const TGiroVendaInput& in);

 private:
  static std::string SqlTabelaProduto(const TGiroVendaInput& in);
  static std::string SqlDevolucao(const TPeriodo& p);
  static std::string SqlEntradas(const TPeriodo& p);
  static std::string SqlSaidas(const TPeriodo& p);
  static std::string SqlEstoque();
  static std::string SqlBase(const TGiroVendaInput& in);
  static std::string SqlJoins(bool filtrar);
  static std::string SqlAgregados();
  static std::string SqlAgrupado(const TGiroVendaInput& in, const std::string& cte, const std::string& colunas,
                                 const std::string& juncao, const std::string& fim);
};

// Checks the filters (raising std::runtime_error with the user's text) before anything is asked.
class TGiroVendaUseCase {
 public:
  static void PorProduto(const TGiroVendaInput& in, qv::data::DataSet& dados);
  static void PorMarca(const TGiroVendaInput& in, qv::data::DataSet& dados);
  static void PorGrupo(const TGiroVendaInput& in, qv::data::DataSet& dados);
  static void PorTags(const TGiroVendaInput& in, qv::data::DataSet& dados);
  static void PorTagsAgrupadas(const TGiroVendaInput& in, qv::data::DataSet& dados);

 private:
  static void ValidaFiltro(const TGiroVendaInput& in);
  static void Executa(const std::string& sql, qv::data::DataSet& dados);
};

}  // namespace qv::reports
