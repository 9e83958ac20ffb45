/*
 * Lays out the input of a commission calculation by writing rows straight into the tables with
 * SQL, without the program's own classes. The helpers are tied by keys: Vendedor returns a
 * person's key and remembers the commission table made for it, ProdutoNaTabela looks that table up
 * again, and Venda joins seller and products in one order. Sellers and products therefore come
 * before the percentages and orders that name them. TearDown follows the links from the dependent
 * end, items before orders and employees before their tables, then hands over to the base class.
 */
#pragma once
// The commission tests' fixture: the receivables' set-up plus sales orders (generated already, or
// sold with items by a seller whose employee record names a commission table), removed with the
// test's company.

#include <map>
#include <string>
#include <vector>

#include "finance/receber/tests/ReceberTeste.h"

namespace qv::finance::teste {

class ComissaoDbTest : public ReceberDbTest {
 protected:
  void TearDown() override {
    // An exception from a delete is swallowed, so the base class's TearDown still runs after it;
    // the deletes that were to follow are skipped.
    if (dao_) {
      try {
        // Items are found through their orders and employees through their people, so each must go
        // while the rows its subselect reads still exist.
        Executa({"DELETE FROM pedido_item WHERE pei_cd_pedido IN (SELECT ped_cd_pedido FROM pedido WHERE "
                 "ped_cd_empresa = " + E() + ")",
                 "DELETE FROM pedido WHERE ped_cd_empresa = " + E(),
                 "DELETE FROM funcionario WHERE fun_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa WHERE "
                 "pes_cd_empresa = " + E() + ")",
                 "DELETE FROM comissao_dados WHERE cod_cd_empresa = " + E()});
        // Products are written without a company, so they are deleted by the keys kept in Produto,
        // after the order items that name them.
        for (const auto& p : produtos_) Insere("DELETE FROM produto WHERE pro_cd_produto = " + p);
      } catch (...) {
      }
    }
    ReceberDbTest::TearDown();
  }

  // A seller (an employee) on a commission table: kind 1 with its own cash and term percentages,
  // or kind 2 with the rows given by ProdutoNaTabela.
  std::int64_t Vendedor(const std::string& nome, int tipo, const char* avista = "0", const char* aprazo = "0") {
    // The table goes in first because the employee row needs its key. Vendedor("ANA", 1, "2", "3")
    // makes 'TABELA ANA' with 2 percent cash and 3 percent term; the percentages are spliced in as
    // SQL numbers.
    const auto tabela = Insere("INSERT INTO comissao_dados (cod_ds_descricao, cod_cd_funcao, cod_cd_comissao_tipo, "
                               "cod_cd_empresa, cod_vl_percent_avista, cod_vl_percent_prazo) VALUES ('TABELA " + nome +
                               "', 1, " + std::to_string(tipo) + ", " + E() + ", " + avista + ", " + aprazo +
                               ") RETURNING cod_cd_comissao_dados");
    const auto pessoa = Insere("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede, pes_fl_funcionario) "
                               "VALUES ('" + nome + "', " + E() + ", " + E() + ", 'S') RETURNING pes_cd_pessoa");
    Insere("INSERT INTO funcionario (fun_cd_pessoa, fun_cd_comissao) VALUES (" + pessoa + ", " + tabela + ")");
    tabelas_[std::stoll(pessoa)] = tabela;
    return std::stoll(pessoa);
  }
  // The seller must come from Vendedor: for an unknown one the map yields an empty text, and the
  // INSERT is no longer valid SQL.
  void ProdutoNaTabela(std::int64_t vendedor, std::int64_t produto, const char* avista, const char* aprazo) {
    Insere("INSERT INTO comissao_dados_produto (cdp_cd_comissao_dados, cdp_cd_produto, cdp_vl_percent_avista, "
           "cdp_vl_percent_aprazo) VALUES (" + tabelas_[vendedor] + ", " + std::to_string(produto) + ", " + avista +
           ", " + aprazo + ")");
  }
  std::int64_t Produto(const std::string& nome, int codigo) {
    produtos_.push_back(Insere("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_cd_rede, pro_fl_ativo) "
                               "VALUES ('" + nome + "', " + std::to_string(codigo) + ", " + E() +
                               ", 'S') RETURNING pro_cd_produto"));
    return std::stoll(produtos_.back());
  }
  // An order not generated yet, issued on `emissao` ("2026-11-03"), cash (0) or term (1), with
  // one item per (product, net value).
  std::int64_t Venda(int numero, std::int64_t vendedor, const std::string& emissao, int prazo,
                     std::vector<std::pair<std::int64_t, std::string>> itens, const char* status = "N") {
    const auto pedido = Insere("INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido, ped_dt_emissao, "
                               "ped_cd_vendedor, ped_cd_avistaaprazo, ped_fl_status, ped_fl_geroucomissao) VALUES (" +
                               E() + ", " + std::to_string(numero) + ", '" + emissao + "', " +
                               std::to_string(vendedor) + ", " + std::to_string(prazo) + ", '" + status +
                               "', 'N') RETURNING ped_cd_pedido");
    int ordem = 0;
    // Items are numbered from 1 in the order given. The quantity is 1, so one value serves as both
    // unit and net value: {{p, "100"}, {q, "50"}} gives item 1 of 100 and item 2 of 50.
    for (const auto& [produto, valor] : itens)
      Insere("INSERT INTO pedido_item (pei_cd_pedido, pei_cd_ordem, pei_cd_produto, pei_vl_quantidade, "
             "pei_vl_valorunitario, pei_vl_valorliquido, pei_vl_custounitario, pei_vl_custototal, pei_fl_cancelado, "
             "pei_fl_alteraestoque) VALUES (" + pedido + ", " + std::to_string(++ordem) + ", " +
             std::to_string(produto) + ", 1, " + valor + ", " + valor + ", 0, 0, 'N', 'N')");
    return std::stoll(pedido);
  }

  // An order already marked as generated ('S'), without seller or items.
  std::int64_t Pedido(int numero) {
    return std::stoll(Insere("INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido, ped_dt_emissao, ped_fl_geroucomissao) "
                             "VALUES (" + E() + ", " + std::to_string(numero) + ", current_date, 'S') RETURNING "
                             "ped_cd_pedido"));
  }

 private:
  std::vector<std::string> produtos_;
  std::map<std::int64_t, std::string> tabelas_;
};

}  // namespace qv::finance::teste
