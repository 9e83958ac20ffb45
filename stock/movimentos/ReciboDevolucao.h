#pragma once
// The receipt of a credited return: one row per returned product, the total of the save and its
// words on every row, kept as JSON with the stored receipt so that it can be printed again.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/Currency.h"

namespace qv::estoque {

struct LinhaRecibo {
  qv::data::Currency VALORCREDITO;
  std::string NOMECLIENTE;
  std::int64_t NUMERORECIBO = 0;
  std::string DESCRICAORECIBO;
  std::string VALOREXTENSO;
  std::int64_t CODIGOPRODUTO = 0;
  std::string NOMEPRODUTO;
  double QUANTIDADEPRODUTO = 0;
  qv::data::Currency VALORPRODUTO;
  std::int64_t CODIGORICIBO = 0;
};

struct ReciboDevolucao {
  std::vector<LinhaRecibo> linhas;
  qv::data::Currency total;
  std::string nomeCliente;  // as entered, for the plain receipt
  std::int64_t numero = 0;
};

namespace recibos {

// A name as the receipt prints it: mask characters removed and special characters replaced.
std::string NomeLimpo(const std::string& nome);
// "DEV. PRODUTO CRÉDITO CLIENTE: " + name + CR LF + "CRÉDITO PESSOAL VIA DEV. PRODUTO".
std::string Descricao(const std::string& nome);
// Adds the total of the rows to every row, with its words in upper case.
void Totaliza(ReciboDevolucao& r);
// {"dadosrecibo":[{...}]}: the ten pairs of each row in their fixed order.
std::string Json(const ReciboDevolucao& r);
// The rows of a stored JSON text; a text of another shape raises the parser's error.
ReciboDevolucao DeJson(const std::string& json);
// Stores the receipt (TProdutoDevolucaoRecibo) in the caller's open batch.
void Armazena(const ReciboDevolucao& r, std::int64_t cliente);
// Marks a stored receipt discarded in a batch of its own.
void Descarta(std::int64_t codigo);

}  // namespace recibos

}  // namespace qv::estoque
