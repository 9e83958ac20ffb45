// The sales reports the maker's web API renders: returns per seller, and the products sold in the
// last three months (the period is the service's own).
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

namespace qv::reports {

using qv::data::Variant;

ReportDef DefRelDevolucoesPorVendedor() {
  constexpr const char* kPeriodo = "grpPeriodoDevolucao";
  constexpr const char* kVendedor = "cbFiltrarVendedor";
  FiltroDef vendedor = Pesquisa(kVendedor, "Filtrar Vendedor", "edtCodVendedor", "edtNomeVendedor", "TPessoa");
  vendedor.fixos = {{"FUNCIONARIO", Variant("S")}};
  return DefRelatorio("TForm_Rel_Devolucoes_Por_Vendedor", "Devoluções por Vendedor")
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período Devolução"))
      .filtro(Radio("rgTipoRelatorio", "Tipo Relatório", {{"Sintético", "SYNTHETIC"}, {"Analítico", "DETAILED"}}, 0, 2))
      .filtro(std::move(vendedor))
      // A ticked seller without a code is no number to send.
      .coletaErrosEmCaixa("Devoluções por Vendedor", "??")
      .checa(CodigoInvalido(kVendedor, {}).falha, "Vendedor não informado!")
      .variante(VarianteWeb("/report/return-by-seller", "Devoluções por vendedor",
                            {WebPeriodo("date", kPeriodo),
                             Web(FormaWeb::Equal, "typeDocument", ValorRadio("rgTipoRelatorio")),
                             // The seller's external code, as typed in the box.
                             Web(FormaWeb::Equal, "sellerCode", CodigoDigitado(kVendedor), Marcado(kVendedor))}))
      .build();
}

ReportDef DefPedidosUltimos3Meses() {
  constexpr const char* kProduto = "cbFiltrarProduto";
  constexpr const char* kGrupo = "cbFiltrarGrupo";
  // A blank code opens the search window, as the button does.
  FiltroDef produto = Pesquisa(kProduto, "Filtrar Produto", "edtCodProduto", "edtDescProduto", "TProduto", "DESCRICAO");
  produto.enterVazioAbre = true;
  FiltroDef grupo = Pesquisa(kGrupo, "Filtrar Grupo", "edtCodGrupo", "edtDescGrupo", "TGrupo", "DESCRICAO");
  grupo.enterVazioAbre = true;
  return DefRelatorio("TForm_Pedidos_Ultimos_3_Meses", "Produtos vendidos nos últimos 3 meses")
      .filtro(std::move(produto))
      .filtro(std::move(grupo))
      .validaAntesOcupado()
      .coletaErrosEmCaixa("Produtos vendidos nos últimos 3 meses", "??")
      .checa(ChaveInvalida(kProduto, {}).falha, "Produto não informado!")
      .checa(ChaveInvalida(kGrupo, {}).falha, "Grupo não informado!")
      .variante(VarianteWeb("/report/sales-last-3months", "Produtos vendidos nos últimos 3 meses",
                            {Web(FormaWeb::Equal, "productCode", ChaveOuZero(kProduto), Marcado(kProduto)),
                             Web(FormaWeb::Equal, "group", ChaveOuZero(kGrupo), Marcado(kGrupo))}))
      .build();
}

}  // namespace qv::reports
