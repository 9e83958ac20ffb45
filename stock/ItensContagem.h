#pragma once
// The lines of a count or pre-count as their item panel writes them: one line per product, a product
// scanned again adds to its line. The count and pre-count windows share these rules.

#include <cstdint>
#include <string>

namespace qv::data {
class DataSet;
}

namespace qv::estoque {

// What the panel holds when "&Salvar" saves a line.
struct LinhaDigitada {
  std::int64_t produto = 0;
  std::int64_t codigoExterno = 0;
  std::string nome;
  std::int64_t unidade = 0;
  double quantidade = 0;
};

// Adding (`incluindo`): the product's line grows by 1 with "Salvar Quantidade Única", else by the typed
// quantity (a new line starts from 0); altering: the line takes the typed quantity. The dataset has
// CODPRODUTO, CODIGOEXPRODUTO, NOMEPRODUTO, CODUNIDADESAIDA and QUANTIDADE.
void SalvaLinhaContagem(qv::data::DataSet& itens, const LinhaDigitada& linha, bool incluindo,
                        bool quantidadeUnica);

// "Cont. Total Estoque": every product of `estoque` (CODIGO, CODEXPRODUTO, DESCRICAO, QUANTIDADEATUAL) adds
// its current quantity to its line (negative quantities count as 0); products without a line get one.
void SomaEstoqueTotal(qv::data::DataSet& itens, qv::data::DataSet& estoque);

}  // namespace qv::estoque
