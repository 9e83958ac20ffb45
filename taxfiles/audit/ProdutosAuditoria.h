#pragma once
// What the tax-audit windows read from the application server and the local caches: the products
// available to an audit (with their tax keys), the pending products of the company, the code
// tables the service's codes are translated with, and the company's regime and state.

#include <cstdint>
#include <string>
#include <vector>

#include "taxfiles/audit/AuditoriaTributos.h"

namespace qv::data {
class DataSet;
}

namespace qv::arquivosfiscais {

// The filter of a search for available products.
struct FiltroProdutos {
  enum Tipo { Grupo, IntervaloCodigo, Todos, Codigos } tipo = Todos;
  std::int64_t grupo = 0;
  std::int64_t codigoInicial = 0, codigoFinal = 0;  // CODIGOEXTERNO between, inclusive
  std::vector<std::int64_t> codigos;                // CODIGO in
};

// The company's products matching the filter, ordered by description, as audit rows (their
// service fields empty, marker "N").
std::vector<LinhaAuditoria> PesquisaProdutoDisponivel(const FiltroProdutos& filtro);

// The simulator's data of the listed products (codes as text).
std::vector<TProdutosSimulador> PesquisaProdutoDadosSimulador(const std::vector<std::int64_t>& codigos);
std::vector<TProdutosSimulador> DadosSimulador(const std::vector<LinhaAuditoria>& linhas);

// The keys of the products the company has pending.
std::vector<std::int64_t> ProdutosPendentes(std::int64_t empresa);

// The CST, CSOSN, CST PIS/COFINS, NCM, nature-of-revenue and CEST tables from the install root's
// Auxiliares cache, and the CFOP list from the server.
TabelasCodigos CarregaTabelasCodigos();

// The company's TIPOIMPOSTO (3: Simples Nacional), its CNPJ as stored and its state.
struct DadosEmpresaAuditoria {
  int tipoImposto = 0;
  std::string cnpj;
  std::string uf;
};
DadosEmpresaAuditoria LeDadosEmpresaAuditoria(std::int64_t empresa);

// The network's groups of products for the picker (CODIGO, DESCRICAO), read as a list that follows
// the register.
void LeGruposProdutos(qv::data::DataSet& grupos);

}  // namespace qv::arquivosfiscais
