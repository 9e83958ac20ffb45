/*
 * Prints one document to a PDF in a single pass: it declares an in-memory dataset, lets the query
 * layer fill it for `codigo`, lays its rows out in five columns and renders them to disk. A
 * document without lines, or a folder that cannot be made, ends in an AppError before the renderer
 * is reached.
 */
#include "stock/janelas/ImpressaoControleUsoConsumo.h"

#include <string>

#include "core/base/Erros.h"
#include "platform/data/DataSet.h"
#include "platform/report/ReportRenderer.h"
#include "reports/Consulta.h"
#include "reports/framework/Relatorio.h"
#include "reports/framework/RelatorioPadrao.h"

namespace qv::estoque {

void SalvaControleUsoConsumoPdf(std::int64_t codigo, const std::filesystem::path& arquivo) {
  using qv::core::TFieldType;
  // The view's columns, in its order, under the names the layout binds.
  qv::data::DataSet cds;
  for (const char* c : {"CODIGO", "CODEXTERNO", "RETIRADOPOR", "CODEXTERNORETIRADOPOR"})
    cds.AddFieldDef(c, TFieldType::ftInteger);
  cds.AddFieldDef("NOMERETIRADOPOR", TFieldType::ftString, 60);
  cds.AddFieldDef("DESCRICAO", TFieldType::ftString, 80);
  cds.AddFieldDef("DATAINCLUSAO", TFieldType::ftDate);
  cds.AddFieldDef("OBSERVACAO", TFieldType::ftMemo);
  cds.AddFieldDef("CODPRODUTO", TFieldType::ftInteger);
  cds.AddFieldDef("CODEXTERNOPRODUTO", TFieldType::ftInteger);
  cds.AddFieldDef("NOMEPRODUTO", TFieldType::ftString, 120);
  cds.AddFieldDef("QUANTIDADE", TFieldType::ftFloat);
  cds.CreateDataSet();
  qv::reports::TConsulta().ImprimirControleUsoConsumo(cds, codigo);
  if (!cds.Active() || cds.IsEmpty()) throw qv::core::AppError("Controle de uso e consumo sem itens para imprimir.");
  cds.First();
  // The number shown is the first row's CODEXTERNO, not the `codigo` used for the query, so this
  // read has to follow the check for rows.
  const std::string titulo = "Controle de Uso e Consumo Nº " + cds.FieldByName("CODEXTERNO").AsString();
  qv::reports::TRelatorio r;
  r.def = qv::reports::ppRelatorio(titulo);
  qv::reports::Colunas(r.def, {{"Descrição", "DESCRICAO", 3},
                               {"Retirado Por", "NOMERETIRADOPOR", 3},
                               {"Código", "CODEXTERNOPRODUTO", 1},
                               {"Produto", "NOMEPRODUTO", 4},
                               {"Quantidade", "QUANTIDADE", 1, "#,0.000", report::Align::Right}});
  r.linhas = qv::reports::LinhasDe(cds);
  r.empresa = qv::reports::LinhaEmpresa();
  std::error_code erro;
  // With an error_code the call reports failure in `erro` instead of throwing, and an existing
  // folder is no error. A bare file name has no parent path and skips this.
  if (arquivo.has_parent_path()) std::filesystem::create_directories(arquivo.parent_path(), erro);
  if (erro) throw qv::core::AppError("Não foi possível criar a pasta " + arquivo.parent_path().string() + ".");
  report::RenderPdf({&r.Montado()}, arquivo.string());
}

}  // namespace qv::estoque
