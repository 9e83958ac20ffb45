/*
 * Writes count lines into a dataset holding one line per product. A shared helper finds or appends
 * the product's line and leaves it open, then the two public functions fill its fields, work out
 * the quantity and post it. The quantity has to be read after the helper has run: a new line
 * starts at 0, an existing one carries what was counted so far.
 */
#include "stock/ItensContagem.h"

#include <algorithm>

#include "platform/data/DataSet.h"

namespace qv::estoque {

namespace {

// The product's line in edit, or a new line (quantity 0) appended.
void LinhaDoProduto(qv::data::DataSet& itens, std::int64_t produto) {
  if (itens.Locate("CODPRODUTO", {qv::data::Variant(produto)})) {
    itens.Edit();
    return;
  }
  itens.Append();
  itens.FieldByName("CODPRODUTO").SetValue(produto);
  itens.FieldByName("QUANTIDADE").SetValue(0.0);
}

}  // namespace

void SalvaLinhaContagem(qv::data::DataSet& itens, const LinhaDigitada& linha, bool incluindo, bool quantidadeUnica) {
  LinhaDoProduto(itens, linha.produto);
  itens.FieldByName("CODIGOEXPRODUTO").SetValue(linha.codigoExterno);
  itens.FieldByName("NOMEPRODUTO").SetValue(linha.nome);
  itens.FieldByName("CODUNIDADESAIDA").SetValue(linha.unidade);
  auto& q = itens.FieldByName("QUANTIDADE");
  // With 3 on the line and 2 typed, altering gives 2, adding gives 5, and adding with
  // quantidadeUnica gives 4.
  if (!incluindo)
    q.SetValue(linha.quantidade);
  else
    q.SetValue(q.AsFloat() + (quantidadeUnica ? 1.0 : linha.quantidade));
  itens.Post();
}

void SomaEstoqueTotal(qv::data::DataSet& itens, qv::data::DataSet& origem) {
  itens.DisableControls();
  for (origem.First(); !origem.Eof(); origem.Next()) {
    LinhaDoProduto(itens, origem.FieldByName("CODIGO").AsInteger());
    itens.FieldByName("CODIGOEXPRODUTO").SetValue(origem.FieldByName("CODEXPRODUTO").AsInteger());
    itens.FieldByName("NOMEPRODUTO").SetValue(origem.FieldByName("DESCRICAO").AsString());
    auto& q = itens.FieldByName("QUANTIDADE");
    q.SetValue(q.AsFloat() + std::max(0.0, origem.FieldByName("QUANTIDADEATUAL").AsFloat()));
    itens.Post();
  }
  itens.EnableControls();
  itens.First();
}

}  // namespace qv::estoque
