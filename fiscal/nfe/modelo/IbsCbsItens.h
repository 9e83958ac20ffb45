#pragma once
// Each note's line takes its IBS/CBS codes where it has none: its product's (the CST and the
// classification the product register gives its sales, the selective tax's codes and rate, a fuel's
// IBS and CBS per unit) under the rule of the line's operation (a transfer, an export, a gift take
// their own: calc::ClassificacaoPorOperacao). Every origin's note and the window's pass through here
// before their figures are computed, so none computes them on its own.

namespace qv::data {
class DataSet;
}

namespace qv::nfe {

// The items of `itens` with no CST of the IBS/CBS take theirs, reading in one request every product
// still missing; a line with no product (or a product with none registered) takes the law's general
// rule (000 / 000001). Nothing is read inside a read batch: the lines are then left for the next pass.
void ClassificaItensIbsCbs(const qv::data::DataSet& dados, qv::data::DataSet& itens);

}  // namespace qv::nfe
