#pragma once
// What the two products-per-order windows share: their filter names, look-ups, query filters and
// the shape of their layouts (a group with its totals over the order lines).
#include "reports/framework/RelatorioDeclarativo.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv::reports::produtos_pedido {

using Totais = std::vector<std::pair<std::string, std::string>>;

inline constexpr const char* kTipoData = "rgTipoData";
inline constexpr const char* kPeriodo = "grpPeriodo";
inline constexpr const char* kVinculo = "rgDocumentoVinculado";
inline constexpr const char* kAgrupar = "rgAgrupar";
inline constexpr const char* kFinanceiro = "rgStatusFinanceiro";
inline constexpr const char* kDestinatario = "cbFiltraDestinatario";
inline constexpr const char* kGrupo = "cbFiltraGrupo";
inline constexpr const char* kProduto = "cbFiltraProduto";
inline constexpr const char* kPdv = "cbFiltraPdv";
inline constexpr const char* kVendedor = "cbFiltraVendedor";
inline constexpr const char* kTurno = "chkFiltraTurno";
inline constexpr const char* kCancelados = "chkIncluirProdutoCancelados";
inline constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
inline constexpr const char* kQuant3 = "#,0.000;-#,0.000";

struct OpcoesLayout {
  std::string titulo = "Relação Produtos Por Pedido";
  bool paisagem = false;
  std::vector<TColuna> colunas;
  std::string campoGrupo;   // the group break
  std::string mostra;       // what its header shows
  bool junto = false;       // a group kept on one page
  Totais rodape;            // the group footer's totals ("" field: the row count)
  std::string formatoQuantidadeGrupo;  // the quantity sum's format there; empty: as the number comes
  std::optional<Totais> resumo;        // the summary's totals; none: no summary
  std::string formatoQuantidadeResumo;
};

report::DataReport Layout(const OpcoesLayout& o);

// The common look-ups, with their object names.
FiltroDef Destinatario();
FiltroDef Grupo();
FiltroDef Produto();
FiltroDef Pdv();
FiltroDef Vendedor();

// The filters both windows send: period by issue or opening day, company, linked document,
// financial status, recipient, group, product, terminal, seller, shift and the cancelled lines.
std::vector<Ligacao> Ligacoes();

std::vector<CampoDef> Valores();
std::vector<CampoDef> Junta(std::vector<CampoDef> a, const std::vector<CampoDef>& b);

}  // namespace qv::reports::produtos_pedido
